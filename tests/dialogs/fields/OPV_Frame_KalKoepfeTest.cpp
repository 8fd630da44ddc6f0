// The column and row heads frames: one description for both, each editing its own heading.
#include "dialogs/fields/OPV_Frame_KalKoepfe.h"

#include "../../controls/ExtDlgAnswers.h"
#include "../../props/FrameTestSupport.h"
#include "FeldFrameTestSupport.h"

#include "calfields/OPV_FeldKalender.h"
#include "controls/ColorStuff.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/KalZellFuellung.h"
#include "document/KalZellTeile.h"
#include "props/Frame_Fuellung3.h"
#include "shapes/Fuellungen.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

struct TKopfFall
{
    bool Spalten;
    const char *Kopf; // "SpKopf" / "ZeKopf"
    const char *K; // "SpK" / "ZeK"
    const char *Zeigen; // caption of the show box
    const char *Fest; // caption of the fixed size
};

const TKopfFall KopfFaelle[] = {
    {true, "SpKopf", "SpK", "Spaltenköpfe anzeigen:", "Feste Höhe (in mm):"},
    {false, "ZeKopf", "ZeK", "Zeilenköpfe anzeigen:", "Feste Breite (in mm):"},
};

void PrintTo(const TKopfFall &Fall, std::ostream *Os)
{
    *Os << Fall.Kopf;
}

class FraKalKoepfeTest : public ::testing::TestWithParam<TKopfFall>
{
protected:
    void SetUp() override
    {
        if (GetParam().Spalten)
            Frame = std::make_unique<TFraKalSpaltenKoepfe>();
        else
            Frame = std::make_unique<TFraKalZeilenKoepfe>();
        Frame->OnChanged = Geaendert.Handler();
        Frame->resize(420, 700);
        Frame->show();
        QApplication::setActiveWindow(Frame.get());
        Feld.FSpKopf = true;
        Feld.FZeKopf = true;
    }
    void TearDown() override { TFraFuellung3::SetStandardDlgFuellungExecute(nullptr); }
    TKopfInfo &Kopf() { return GetParam().Spalten ? Feld.SpKopfInfo() : Feld.ZeKopfInfo(); }
    template<class T> T *Ctl(const QString &Muster) const
    {
        const TKopfFall &f = GetParam();
        QString name = Muster;
        name.replace(QLatin1String("%1"), QLatin1String(f.Kopf))
            .replace(QLatin1String("%2"), QLatin1String(f.K));
        auto *w = Frame->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << Muster.toStdString();
        return w;
    }
    TFeldKalender Feld {nullptr, 0, 0, nullptr};
    std::unique_ptr<TFraKalKoepfe> Frame;
    test::TFrameEventCount Geaendert;
};

// Unticking the show box disables the size group and both panels at once; the values stay in
// the field and come back with the box, and only the frame's own heading is switched.
TEST_P(FraKalKoepfeTest, ShowBoxSwitchesTheGroupsAndKeepsTheValues)
{
    Kopf().Groesse = kgFest;
    Kopf().Fest = 37.0f;
    Frame->SetInfos(&Feld);
    auto *zeigen = Ctl<TMyCheckBox>(QStringLiteral("CB%1"));
    ASSERT_NE(zeigen, nullptr);
    EXPECT_EQ(zeigen->text(), QString::fromUtf8(GetParam().Zeigen));
    EXPECT_EQ(Ctl<TMyRadioButton>(QStringLiteral("RB%1Fest"))->text(),
              QString::fromUtf8(GetParam().Fest));
    EXPECT_TRUE(Ctl<TFloatInput>(QStringLiteral("FI%1Fest"))->isEnabled());
    EXPECT_DOUBLE_EQ(Frame->FIFest->Value(), 3.7);

    (zeigen)->click();
    EXPECT_FALSE(GetParam().Spalten ? Feld.FSpKopf : Feld.FZeKopf);
    EXPECT_TRUE(GetParam().Spalten ? Feld.FZeKopf : Feld.FSpKopf);
    EXPECT_FALSE(Frame->GBGroesse->Enabled());
    EXPECT_FALSE(Frame->CPTrennLinie->Enabled());
    EXPECT_FALSE(Frame->CPFuellen->Enabled());
    EXPECT_FALSE(Frame->FIFest->isEnabled());
    EXPECT_EQ(Geaendert.Count, 1);

    (zeigen)->click();
    EXPECT_TRUE(Frame->GBGroesse->Enabled());
    EXPECT_TRUE(Frame->FIFest->isEnabled());
    // The relative size stays disabled: it is not the chosen kind.
    EXPECT_FALSE(Frame->IIRelativ->isEnabled());
    EXPECT_EQ(Kopf().Groesse, kgFest);
    EXPECT_FLOAT_EQ(Kopf().Fest, 37.0f);
}

// Millimetres in, tenths stored; a relative size beyond 20 is refused with the range message.
TEST_P(FraKalKoepfeTest, SizesAreStoredInTenthsAndChecked)
{
    Kopf().Groesse = kgFest;
    Frame->SetInfos(&Feld);
    test::Tippe(Frame->FIFest, QStringLiteral("12,5"));
    EXPECT_FLOAT_EQ(Kopf().Fest, 125.0f);

    (Frame->RBRelativ)->click();
    EXPECT_EQ(Kopf().Groesse, kgRelativ);
    EXPECT_TRUE(Frame->IIRelativ->isEnabled());
    EXPECT_FALSE(Frame->FIFest->isEnabled());
    const float vorher = Kopf().Relativ;
    QString titel;
    QString text;
    test::Answer(*Frame->MsgRangeError, [&](TExtDlgWindow &w) {
        titel = w.windowTitle();
        text = w.ShownText;
        w.done(mrOk);
    });
    test::Tippe(Frame->IIRelativ, QStringLiteral("25"));
    QApplication::processEvents();
    EXPECT_EQ(titel, QStringLiteral("Fehlerhafter Wert!"));
    EXPECT_TRUE(text.contains(QStringLiteral("zwischen 1 und 20 liegen!"))) << text.toStdString();
    EXPECT_FLOAT_EQ(Kopf().Relativ, vorher);
}

// "... wie angegeben:" enables only the day kinds that are ticked; "... wie Tagesfeld" disables
// the single fill and the group. The holiday row is hidden but still loaded.
TEST_P(FraKalKoepfeTest, FillKindsEnableTheirFills)
{
    Kopf().Fuellen = true;
    Kopf().Fuellung.FuellArt = zfaImmer;
    Kopf().Fuellung.FuellungSa().SetDoFill(true);
    Kopf().Fuellung.FuellungNo().SetDoFill(false);
    Kopf().Fuellung.FuellungFe().SetDoFill(true);
    Frame->SetInfos(&Feld);
    TKalZellFuellung &f = *Frame->Fuellung;
    EXPECT_TRUE(f.PnFuellung->Enabled());
    EXPECT_FALSE(f.GBWieAngegeben->Enabled());
    EXPECT_FALSE(f.CBFuellen[3]->isVisible());
    EXPECT_TRUE(f.CBFuellen[3]->isChecked());

    (Ctl<TMyRadioButton>(QStringLiteral("RB%2WieAngegeben")))->click();
    EXPECT_EQ(Kopf().Fuellung.FuellArt, zfaWieAngegeben);
    EXPECT_FALSE(f.PnFuellung->Enabled());
    EXPECT_TRUE(f.GBWieAngegeben->Enabled());
    EXPECT_FALSE(Ctl<TOrvPanel>(QStringLiteral("Pn%2FuellungNo"))->Enabled());
    EXPECT_TRUE(Ctl<TOrvPanel>(QStringLiteral("Pn%2FuellungSa"))->Enabled());

    (Ctl<TMyCheckBox>(QStringLiteral("CB%2FuellenNo")))->click();
    EXPECT_TRUE(Kopf().Fuellung.FuellungNo().DoFill());
    EXPECT_TRUE(f.PnTagFuellung[0]->Enabled());

    (f.RBWieTagesfeld)->click();
    EXPECT_FALSE(f.PnFuellung->Enabled());
    EXPECT_FALSE(f.GBWieAngegeben->Enabled());
    EXPECT_FALSE(f.PnTagFuellung[1]->Enabled());
    EXPECT_EQ(Geaendert.Count, 3);
}

// Each fill button edits its own day kind's fill in place; a cancelled editor reports nothing.
TEST_P(FraKalKoepfeTest, FillButtonsEditTheirOwnFill)
{
    bool annehmen = false;
    TFillInfo *bearbeitet = nullptr;
    TFraFuellung3::SetStandardDlgFuellungExecute([&](TFillInfo &Fill, TLayoutBereich *) {
        bearbeitet = &Fill;
        return annehmen;
    });
    Kopf().Fuellen = true;
    Kopf().Fuellung.FuellArt = zfaWieAngegeben;
    Kopf().Fuellung.FuellungSo().SetDoFill(true);
    Kopf().Fuellung.FuellungSa().SetDoFill(false);
    Frame->SetInfos(&Feld);
    auto *sonntag = Ctl<TImgSpeedBtn>(QStringLiteral("Btn%2FuellungSo"));
    ASSERT_TRUE(sonntag->isEnabled());
    QTest::mouseClick(sonntag, Qt::LeftButton);
    EXPECT_EQ(bearbeitet, &Kopf().Fuellung.FuellungSo());
    EXPECT_EQ(Geaendert.Count, 0);
    annehmen = true;
    QTest::mouseDClick(Ctl<QWidget>(QStringLiteral("PB%2FuellungSo")), Qt::LeftButton);
    EXPECT_EQ(bearbeitet, &Kopf().Fuellung.FuellungSo());
    EXPECT_EQ(Geaendert.Count, 1);
    // The Saturday fill is not ticked: its button stays disabled.
    EXPECT_FALSE(Ctl<TImgSpeedBtn>(QStringLiteral("Btn%2FuellungSa"))->isEnabled());
}

// The separator's width and colour follow the panel and their own ticks; the colour chosen in
// the colour dialog is stored as ARGB.
TEST_P(FraKalKoepfeTest, SeparatorInputsFollowThePanelAndTheirTicks)
{
    Kopf().Trennlinie.Anzeigen = false;
    Kopf().Trennlinie.VerwDicke = true;
    Kopf().Trennlinie.VerwFarbe = true;
    Kopf().Trennlinie.Dicke = 6.0f;
    Frame->SetInfos(&Feld);
    EXPECT_FALSE(Frame->FITLDicke->isEnabled());
    EXPECT_FALSE(Frame->CBTLFarbe->Enabled());
    EXPECT_DOUBLE_EQ(Frame->FITLDicke->Value(), 0.6);
    Frame->CPTrennLinie->CheckBox()->click();
    EXPECT_TRUE(Kopf().Trennlinie.Anzeigen);
    EXPECT_TRUE(Frame->FITLDicke->isEnabled());
    EXPECT_TRUE(Frame->LbTLDicke->isEnabled());
    EXPECT_TRUE(Frame->CBTLFarbe->Enabled());
    Frame->CBTLVwDicke->click();
    EXPECT_FALSE(Kopf().Trennlinie.VerwDicke);
    EXPECT_FALSE(Frame->FITLDicke->isEnabled());
    {
        test::TFrameColorAnswer antwort(0xFF123456u);
        Frame->CBTLFarbe->BtnClick();
    }
    EXPECT_EQ(Kopf().Trennlinie.Farbe, 0xFF123456u);
    EXPECT_EQ(Geaendert.Count, 3);
}

// A hidden frame loads when shown; loading values beyond the inputs' ranges writes nothing.
TEST_P(FraKalKoepfeTest, HiddenFrameLoadsWhenShownAndLoadingWritesNothing)
{
    Frame->hide();
    Kopf().Groesse = TKopfGroesse(7);
    Kopf().Relativ = 25.0f;
    Kopf().Fest = 0.0f;
    Kopf().Trennlinie.Dicke = 80.0f;
    Frame->SetInfos(&Feld);
    EXPECT_TRUE(Frame->MustUpdate());
    Frame->show();
    EXPECT_FALSE(Frame->MustUpdate());
    EXPECT_FALSE(Frame->RBGleich->isChecked());
    EXPECT_FALSE(Frame->RBRelativ->isChecked());
    EXPECT_FALSE(Frame->RBFest->isChecked());
    EXPECT_EQ(Frame->IIRelativ->Value(), 20);
    EXPECT_FLOAT_EQ(Kopf().Relativ, 25.0f);
    EXPECT_FLOAT_EQ(Kopf().Fest, 0.0f);
    EXPECT_FLOAT_EQ(Kopf().Trennlinie.Dicke, 80.0f);
    EXPECT_EQ(Geaendert.Count, 0);
}

INSTANTIATE_TEST_SUITE_P(Koepfe,
                         FraKalKoepfeTest,
                         ::testing::ValuesIn(KopfFaelle),
                         [](const auto &Info) {
                             return std::string(Info.param.Spalten ? "Spalten" : "Zeilen");
                         });

} // namespace
} // namespace opv
