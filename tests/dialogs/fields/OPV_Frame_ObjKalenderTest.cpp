// The calendar grid field's main frame, through its controls by object name: the kind and its
// sheet, the month the offset names, the values each sheet writes and the enabling it applies,
// the debounced head text, and loading that never writes.
#include "dialogs/fields/OPV_Frame_ObjKalender.h"

#include "../../props/FontTestFamilies.h"
#include "../../props/FrameTestSupport.h"

#include "base/ProgIdentity.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/AppInterface.h"
#include "controls/ColorStuff.h"
#include "controls/ExtDlg.h"
#include "controls/ExtDlgAnswers.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/KalZellTeile.h"
#include "document/OPV_FamPlanerStuff.h"
#include "document/OPV_KalPlanerStuff.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "props/FontFamilyBox.h"
#include "props/Frame_Fuellung3.h"
#include "props/SchriftenDlg.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace opv {
namespace {

class FraObjKalenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FAltesDatum = CurrentDate();
        CurrentDate().Month = 3;
        CurrentDate().Year = 2025;
        Frame.OnChanged = Changed.Handler();
        Frame.OnKalTypeChanged = KalType.Handler();
        Frame.OnStandard = Standard.Handler();
        Frame.OnSpalten = [this](QObject *, int32_t Anzahl) { Spalten.push_back(Anzahl); };
        Frame.OnZeilen = [this](QObject *, int32_t Anzahl) { Zeilen.push_back(Anzahl); };
        Anderes.setObjectName(QStringLiteral("Anderes"));
        Anderes.setParent(&Frame);
        Anderes.setGeometry(0, 0, 10, 10);
        Frame.show();
        QApplication::setActiveWindow(&Frame);
    }
    void TearDown() override { CurrentDate() = FAltesDatum; }

    template<class T> T *Child(const char *Name)
    {
        auto *child = Frame.findChild<T *>(QLatin1String(Name));
        EXPECT_NE(child, nullptr) << Name;
        return child;
    }
    void Type(TCustomInput *Input, const QString &Text)
    {
        QLineEdit *edit = Input->Edit();
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, Text);
    }
    void Leave()
    {
        Anderes.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Loads the field with the given kind and shows that kind's sheet.
    void Lade(TKalenderType Typ)
    {
        Feld->FKalenderType = Typ;
        Frame.SetInfos(Feld.get());
    }
    void Choose(TDataComboBox *Box, int32_t Value)
    {
        Box->SetValue(Value);
        emit Box->activated(Box->currentIndex());
    }

    TCurrentDate FAltesDatum;
    std::unique_ptr<TFeldKalender> Feld = std::make_unique<TFeldKalender>(nullptr, 0, 0, nullptr);
    TFraObjKalender Frame;
    QLineEdit Anderes;
    test::TFrameEventCount Changed;
    test::TFrameEventCount KalType;
    test::TFrameEventCount Standard;
    std::vector<int32_t> Spalten;
    std::vector<int32_t> Zeilen;
};

// The list holds the twenty kinds in the dialog's order, each with its ordinal.
TEST_F(FraObjKalenderTest, KindListInDisplayOrder)
{
    const int32_t reihenfolge[] = {0, 1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 17, 18, 7, 8, 9, 10, 11, 19};
    ASSERT_EQ(Frame.CBDarstArt->count(), 20);
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(Frame.CBDarstArt->GetValues(i), reihenfolge[i]) << i;
    EXPECT_EQ(Frame.CBDarstArt->itemText(7), QStringLiteral("Halber Monat"));
    EXPECT_EQ(Frame.CBDarstArt->itemText(19), QStringLiteral("Jahresübersicht mit besonderem Design"));
}

// A kind change writes only the kind, shows its sheet and raises the kind event once, no change
// event; all other settings stay.
TEST_F(FraObjKalenderTest, KindChangeRaisesOnlyTheKindEvent)
{
    Feld->FImmer31 = false;
    Feld->FDynGroesse = true;
    Lade(ktMonatSpalte1);
    EXPECT_EQ(Frame.AktSheet()->objectName(), QStringLiteral("TSMSpZe1"));
    EXPECT_TRUE(Frame.CBImmer31->text().startsWith(QStringLiteral("Es werden immer 31 Zeilen")));
    EXPECT_EQ(Frame.CBDynGroesse->text(), QStringLiteral("Die Zeilenhöhe ist variabel."));
    const TFeldKalender vorher(*Feld, TFeldBasis::ckClone);

    Choose(Frame.CBDarstArt, ktMonatZeile1);
    EXPECT_EQ(Feld->FKalenderType, ktMonatZeile1);
    EXPECT_EQ(KalType.Count, 1);
    EXPECT_EQ(Changed.Count, 0);
    EXPECT_TRUE(Frame.CBImmer31->text().startsWith(QStringLiteral("Es werden immer 31 Spalten")));
    EXPECT_EQ(Frame.CBDynGroesse->text(), QStringLiteral("Die Spaltenbreite ist variabel."));
    EXPECT_FALSE(Feld->FImmer31);
    EXPECT_TRUE(Feld->FDynGroesse);
    EXPECT_EQ(Feld->FMonatOffset, vorher.FMonatOffset);
    EXPECT_EQ(Feld->FDesignart, vorher.FDesignart);

    struct TFall
    {
        TKalenderType Typ;
        const char *Sheet;
        const char *Inner;
        int32_t Help;
    };
    const TFall faelle[] = {{ktMonatBlock1, "TSMBlock1", nullptr, 2143},
                            {ktMonatBlock2, "TSMBlock2", nullptr, 2144},
                            {ktMonatSpalte2, "TSMSpalte2", nullptr, 2141},
                            {ktMonatZeile2, "TSMZeile2", nullptr, 2142},
                            {ktMonatZeile3, "TSLeer", nullptr, 2138},
                            {ktMonateHorz1, "TSMonate", "TSNormal", 2133},
                            {ktMonateHorz2, "TSMonate", "TSMonateHorz2", 2133},
                            {ktMonateVert2, "TSMonate", "TSMonateVert2", 2133},
                            {ktMonateBlock1, "TSMonate", "TSMonBlock1", 2133},
                            {ktHalberMonat, "TSHMonat", nullptr, 2132},
                            {ktFamPlaner, "TSFamPlaner", nullptr, 2131},
                            {ktSchulferien, "TSKalPlaner", nullptr, 2148},
                            {ktDesign, "TSDesign", nullptr, 2151}};
    for (const TFall &fall : faelle) {
        Choose(Frame.CBDarstArt, fall.Typ);
        EXPECT_EQ(Frame.AktSheet()->objectName(), QLatin1String(fall.Sheet)) << fall.Typ;
        if (fall.Inner) {
            EXPECT_EQ(Frame.PCMonate->currentWidget()->objectName(), QLatin1String(fall.Inner));
        }
        EXPECT_EQ(Frame.HelpContext(), fall.Help);
    }
    EXPECT_EQ(Changed.Count, 0);
}

// The offset names the month it gives; offsets from a file far outside -12..23 carry whole years
// both ways instead of naming a month 0 or below.
TEST_F(FraObjKalenderTest, OffsetNamesItsMonthCarryingWholeYears)
{
    struct TFall
    {
        int32_t Monat;
        int32_t Jahr;
        int32_t Offset;
        int32_t ErwMonat;
        int32_t ErwJahr;
    };
    const TFall faelle[] = {{3, 2025, 0, 3, 2025},    {3, 2025, -3, 12, 2024},
                            {1, 2025, -12, 1, 2024},  {12, 2025, 23, 11, 2027},
                            {3, 2027, -40, 11, 2023}, {1, 2027, -13, 12, 2025},
                            {2, 2027, -25, 1, 2025},  {5, 2027, 60, 5, 2032}};
    for (const TFall &f : faelle)
        EXPECT_EQ(KalenderEntsprichtText(f.Monat, f.Jahr, f.Offset),
                  MonatName(f.ErwMonat) + QStringLiteral(" %1").arg(f.ErwJahr))
            << f.Monat << " " << f.Offset;

    Lade(ktMonatBlock1);
    EXPECT_EQ(Frame.TxtEntspricht->text(), MonatName(3) + QStringLiteral(" 2025"));
    Type(Frame.IIOffset, QStringLiteral("-3"));
    Leave();
    EXPECT_EQ(Feld->FMonatOffset, -3);
    EXPECT_EQ(Frame.TxtEntspricht->text(), MonatName(12) + QStringLiteral(" 2024"));
    EXPECT_EQ(Changed.Count, 1);
}

// Loading writes nothing, raises nothing, and shows stored values beyond a range held to it.
TEST_F(FraObjKalenderTest, LoadingWritesNothing)
{
    Feld->FMonatOffset = -40;
    Feld->MB1KWKopfZeile().Relativ = 50;
    Feld->FAnzMonate = 12;
    Feld->FMB1AnzSpalten = 30;
    Feld->KalPlaInfos().FMonRelativ = 0.4f;
    Feld->FDKMonBlkAbstProz = 0.9f;
    Feld->FZeilen = 6;
    Lade(ktMonateBlock1);
    EXPECT_EQ(Changed.Count, 0);
    EXPECT_EQ(KalType.Count, 0);
    EXPECT_EQ(Feld->FMonatOffset, -40);
    EXPECT_EQ(Frame.IIOffset->Value(), -12);
    EXPECT_EQ(Frame.TxtEntspricht->text(), MonatName(11) + QStringLiteral(" 2021"));
    EXPECT_FLOAT_EQ(Feld->MB1KWKopfZeile().Relativ, 50);
    EXPECT_EQ(Frame.IIMB1KWRelativ->Value(), 20);
    EXPECT_EQ(Feld->FMB1AnzSpalten, 30);
    EXPECT_EQ(Frame.IIMB1SpaAnzahl->Value(), 12);
    EXPECT_FLOAT_EQ(Feld->KalPlaInfos().FMonRelativ, 0.4f);
    EXPECT_FLOAT_EQ(Feld->FDKMonBlkAbstProz, 0.9f);
    EXPECT_EQ(Feld->FZeilen, 6);
    // Leaving a held input untouched writes nothing either.
    Frame.IIOffset->Edit()->setFocus();
    Leave();
    EXPECT_EQ(Feld->FMonatOffset, -40);
    EXPECT_EQ(Changed.Count, 0);
}

// A hidden frame waits until it is shown, then loads the field it was given last.
TEST_F(FraObjKalenderTest, HiddenFrameLoadsWhenShown)
{
    Frame.hide();
    Feld->FKalenderType = ktHalberMonat;
    Frame.SetInfos(Feld.get());
    EXPECT_TRUE(Frame.MustUpdate());
    EXPECT_NE(Frame.CBDarstArt->Value(), int32_t(ktHalberMonat));
    Frame.show();
    EXPECT_FALSE(Frame.MustUpdate());
    EXPECT_EQ(Frame.CBDarstArt->Value(), int32_t(ktHalberMonat));
    EXPECT_EQ(Frame.AktSheet()->objectName(), QStringLiteral("TSHMonat"));
    EXPECT_EQ(Changed.Count, 0);
}

// Month block sheets: six rows disable the shared-cell choice and keep it; the foreign-month
// colour follows "Es werden alle Zellen gefüllt:".
TEST_F(FraObjKalenderTest, MonthBlockSheets)
{
    Feld->FTageDoppelt = tdEnde;
    Lade(ktMonatBlock1);
    EXPECT_TRUE(Frame.RBMBlock1Zeilen5->isChecked());
    EXPECT_TRUE(Frame.RBMBlock1ImmerEnde->isChecked());
    Frame.RBMBlock1Zeilen6->click();
    EXPECT_EQ(Feld->FZeilen, 6);
    EXPECT_FALSE(Frame.RBMBlock1ImmerEnde->isEnabled());
    EXPECT_TRUE(Frame.RBMBlock1ImmerEnde->isChecked());
    EXPECT_EQ(Feld->FTageDoppelt, tdEnde);
    Frame.RBMBlock1Zeilen5->click();
    Frame.RBMBlock1AutoAnfang->click();
    EXPECT_EQ(Feld->FTageDoppelt, tdAutoA);
    Frame.CBMBlock1DynZeilenHoehe->click();
    EXPECT_TRUE(Feld->FDynZeilenHoehe);
    EXPECT_EQ(Changed.Count, 4);

    Feld->FNurMonat = true;
    Lade(ktMonatBlock2);
    EXPECT_FALSE(Frame.PnMBlock2Alles->Enabled());
    Frame.RBMBlock2Alles->click();
    EXPECT_FALSE(Feld->FNurMonat);
    EXPECT_TRUE(Frame.PnMBlock2Alles->Enabled());
    Frame.RBMB2SpaSechs->click();
    EXPECT_EQ(Feld->FMB2Spalten, msImmerSechs);
}

// One column, two columns: the enabling rules follow the ticks and the choice.
TEST_F(FraObjKalenderTest, ColumnSheetsEnabling)
{
    Feld->FImmer31 = false;
    Lade(ktMonatSpalte1);
    EXPECT_TRUE(Frame.CBDynGroesse->isEnabled());
    Frame.CBImmer31->click();
    EXPECT_TRUE(Feld->FImmer31);
    EXPECT_FALSE(Frame.CBDynGroesse->isEnabled());
    Frame.CBImmer31->click();
    EXPECT_TRUE(Frame.CBDynGroesse->isEnabled());

    Feld->FM2SUmbruch = m2sImmer16;
    Feld->FM2SKastenFest = true;
    Feld->FM2SZeilenFest = false;
    Lade(ktMonatSpalte2);
    EXPECT_FALSE(Frame.PnMSp2Variabel->Enabled());
    EXPECT_TRUE(Frame.CBMSp2ZeilenFest->isChecked());
    EXPECT_FALSE(Frame.CBMSp2ZeilenFest->isEnabled());
    Frame.RBMSp2Ausgl->click();
    EXPECT_EQ(Feld->FM2SUmbruch, m2sAusgl);
    EXPECT_TRUE(Frame.CBMSp2ZeilenFest->isEnabled());
    Frame.CBMSp2ZeilenFest->click();
    EXPECT_TRUE(Feld->FM2SZeilenFest);
    Frame.CBMSp2KastenFest->click();
    EXPECT_FALSE(Frame.CBMSp2ZeilenFest->isEnabled());
}

// Several months: lowering the count lowers the maximum side by side and keeps the stored value;
// 25 typed into "Relativ (in %):" is refused with the message naming 1 and 20.
TEST_F(FraObjKalenderTest, SeveralMonthsSheet)
{
    Feld->FAnzMonate = 12;
    Feld->FMB1AnzSpalten = 6;
    Feld->SetMB1KWZeigen(true);
    Feld->MB1KWKopfZeile().Groesse = kgRelativ;
    Feld->MB1KWKopfZeile().Relativ = 5;
    Lade(ktMonateBlock1);
    EXPECT_TRUE(Frame.IIMB1KWRelativ->isEnabled());
    EXPECT_FALSE(Frame.FIMB1KWFest->isEnabled());
    Type(Frame.IIMonate, QStringLiteral("4"));
    Leave();
    EXPECT_EQ(Feld->FAnzMonate, 4);
    EXPECT_EQ(Frame.IIMB1SpaAnzahl->Max(), 4);
    EXPECT_EQ(Feld->FMB1AnzSpalten, 6);
    const int32_t vorher = Changed.Count;

    QString titel;
    QString text;
    test::Answer(*Frame.MsgRangeError, [&](TExtDlgWindow &w) {
        titel = w.windowTitle();
        text = w.ShownText;
        w.done(mrOk);
    });
    Type(Frame.IIMB1KWRelativ, QStringLiteral("25"));
    Leave();
    QApplication::processEvents();
    EXPECT_EQ(titel, QStringLiteral("Fehlerhafter Wert!"));
    EXPECT_TRUE(text.contains(QStringLiteral("Der eingegeben Wert muss"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("zwischen 1 und 20 liegen!"))) << text.toStdString();
    EXPECT_FLOAT_EQ(Feld->MB1KWKopfZeile().Relativ, 5);
    EXPECT_EQ(Changed.Count, vorher);

    // Without the week row its height and separator are off.
    Frame.CPMB1KalWochen->CheckBox()->click();
    EXPECT_FALSE(Feld->MB1KWZeigen());
    EXPECT_FALSE(Frame.GBMB1KWBreite->Enabled());
    EXPECT_FALSE(Frame.IIMB1KWRelativ->isEnabled());
    EXPECT_FALSE(Frame.CPMB1KWTrennlinie->Enabled());
}

// Four quick letters into the head text store at once and give one report half a second after
// the last; a report still pending is delivered before the frame loads another field.
TEST_F(FraObjKalenderTest, HeadTextReportsOnceAfterTheLastKey)
{
    Feld->SetMB1KWZeigen(true);
    Feld->FMB1KWText.clear();
    Lade(ktMonateBlock1);
    Frame.EdtMB1KWText->setFocus();
    QTest::keyClicks(Frame.EdtMB1KWText, QStringLiteral("Wo.:"));
    EXPECT_EQ(Feld->FMB1KWText, QStringLiteral("Wo.:"));
    EXPECT_EQ(Changed.Count, 0);
    EXPECT_TRUE(Frame.TimerKWText->isActive());
    QTest::qWait(700);
    EXPECT_EQ(Changed.Count, 1);

    QTest::keyClicks(Frame.EdtMB1KWText, QStringLiteral("KW"));
    TFeldKalender anderes(nullptr, 0, 0, nullptr);
    Frame.OnChanged = [&](QObject *) {
        // The report comes while the frame still shows the field the text was typed for.
        ++Changed.Count;
        EXPECT_EQ(Frame.Feld(), Feld.get());
    };
    Frame.SetInfos(&anderes);
    EXPECT_EQ(Changed.Count, 2);
    EXPECT_EQ(Feld->FMB1KWText, QStringLiteral("Wo.:KW"));
    QTest::qWait(700);
    EXPECT_EQ(Changed.Count, 2);
}

// Half month: the chosen half's panel is on, the other off.
TEST_F(FraObjKalenderTest, HalfMonthSheet)
{
    Feld->FHMHaelfte2 = true;
    Lade(ktHalberMonat);
    EXPECT_FALSE(Frame.PnHMHaelfte1->Enabled());
    EXPECT_TRUE(Frame.PNHMHaelfte2->Enabled());
    Frame.RBHMHaelfte1->click();
    EXPECT_FALSE(Feld->FHMHaelfte2);
    EXPECT_TRUE(Frame.PnHMHaelfte1->Enabled());
    EXPECT_FALSE(Frame.PNHMHaelfte2->Enabled());
    Frame.CBHMFeb14->click();
    Frame.RBHMVertikal->click();
    EXPECT_TRUE(Feld->FHM1Feb14);
    EXPECT_TRUE(Feld->FHMVertikal);
    EXPECT_EQ(Changed.Count, 3);
}

// Family planner: three to five columns adds two and reports five; "in extra Spalte" relabels
// the size group, "nicht anzeigen" disables it.
TEST_F(FraObjKalenderTest, FamilyPlannerSheet)
{
    Feld->FamPlaInfos().SetCount(3);
    Feld->FamPlaInfos().FZeigeMonat = fpzmZeile;
    Lade(ktFamPlaner);
    EXPECT_EQ(Frame.GBFPMonGroesse->title(), QStringLiteral("Höhe der Monatszeile:"));
    Type(Frame.IIFPSpalten, QStringLiteral("5"));
    Leave();
    EXPECT_EQ(Feld->FamPlaInfos().Count(), 5);
    ASSERT_EQ(Spalten.size(), 1u);
    EXPECT_EQ(Spalten[0], 5);

    Frame.RBFPMonSpalte->click();
    EXPECT_EQ(Feld->FamPlaInfos().FZeigeMonat, fpzmSpalte);
    EXPECT_EQ(Frame.GBFPMonGroesse->title(), QStringLiteral("Breite der Monatsspalte:"));
    EXPECT_EQ(Frame.RBFPMonGleich->text(), QStringLiteral("Breite wie übrige Spalten"));
    EXPECT_EQ(Frame.RBFPMonRelativ->text(), QStringLiteral("Relative Breite (in %):"));
    EXPECT_EQ(Frame.RBFPMonFest->text(), QStringLiteral("Feste Breite (in mm):"));
    Frame.RBFPMonNein->click();
    EXPECT_FALSE(Frame.GBFPMonGroesse->Enabled());
    EXPECT_FALSE(Frame.CPFPMonFuellen->Enabled());
    EXPECT_EQ(Frame.GBFPMonGroesse->title(), QStringLiteral("Breite der Monatsspalte:"));

    // The columns frame's count comes back as the shown value, writing nothing.
    const int32_t vorher = Changed.Count;
    Frame.ZeigeSpalten(7);
    EXPECT_EQ(Frame.IIFPSpalten->Value(), 7);
    EXPECT_EQ(Feld->FamPlaInfos().Count(), 5);
    EXPECT_EQ(Changed.Count, vorher);
}

// Row fills: unticking the panel disables the single fill and the day kinds whatever radio is
// chosen; "Normal:" under "... wie angegeben:" fills the normal days and leaves the single fill.
TEST_F(FraObjKalenderTest, FamilyPlannerRowFills)
{
    TZellFuellung &fuellung = Feld->FamPlaInfos().ZeiFuellung();
    Feld->FamPlaInfos().FZeiFuellen = true;
    fuellung.FuellArt = zfaWieAngegeben;
    fuellung.Fuellung().SetDoFill(false);
    fuellung.FuellungNo().SetDoFill(false);
    Lade(ktFamPlaner);
    auto *tage = Child<TOrvGroupBox>("GBFPZeiWieAngegeben");
    auto *immer = Child<TOrvPanel>("PnFPZeiImmer");
    EXPECT_TRUE(tage->Enabled());
    EXPECT_FALSE(immer->Enabled());
    Child<QCheckBox>("CBFPZeiFuellenNo")->click();
    EXPECT_TRUE(fuellung.FuellungNo().DoFill());
    EXPECT_FALSE(fuellung.Fuellung().DoFill());
    Child<QRadioButton>("RBFPZeiImmer")->click();
    EXPECT_EQ(fuellung.FuellArt, zfaImmer);
    EXPECT_TRUE(immer->Enabled());
    EXPECT_FALSE(tage->Enabled());
    Child<TOrvCheckPanel>("CPFPZeiFuellen")->CheckBox()->click();
    EXPECT_FALSE(Feld->FamPlaInfos().FZeiFuellen);
    EXPECT_FALSE(immer->Enabled());
    EXPECT_FALSE(tage->Enabled());
    EXPECT_EQ(Changed.Count, 3);
}

// Month planner: months and arrangement enable each other's groups; a fixed month row of 12 mm
// goes to the month planner only; rows 30 and back to 1 report both counts.
TEST_F(FraObjKalenderTest, MonthPlannerSheet)
{
    Feld->KalPlaInfos().FMonate = 1;
    Feld->KalPlaInfos().FMonateVert = true;
    Lade(ktMonPlaner);
    EXPECT_FALSE(Frame.CBKPZeigeKuerzel->isEnabled());
    EXPECT_FALSE(Frame.GPKPMonAnordnung->Enabled());
    EXPECT_FALSE(Frame.GBKPHTrennlinie->Enabled());
    Type(Frame.IIKPMonate, QStringLiteral("2"));
    Leave();
    EXPECT_TRUE(Frame.GPKPMonAnordnung->Enabled());
    EXPECT_TRUE(Frame.GBKPHTrennlinie->Enabled());
    Frame.RBKPMonateHorz->click();
    EXPECT_FALSE(Feld->KalPlaInfos().FMonateVert);
    EXPECT_TRUE(Frame.GPKPMonAnordnung->Enabled());
    EXPECT_FALSE(Frame.GBKPHTrennlinie->Enabled());

    const float famFest = Feld->FamPlaInfos().FMonFest;
    Frame.CPKPZeigeMonat->CheckBox()->click();
    EXPECT_TRUE(Feld->KalPlaInfos().FZeigeMonat);
    Frame.RBKPMonFest->click();
    Type(Frame.FIKPMonFest, QStringLiteral("12"));
    Leave();
    EXPECT_EQ(Feld->KalPlaInfos().FMonGroesse, szgFest);
    EXPECT_FLOAT_EQ(Feld->KalPlaInfos().FMonFest, 120);
    EXPECT_FLOAT_EQ(Feld->FamPlaInfos().FMonFest, famFest);

    Type(Frame.IIKPZeilen, QStringLiteral("30"));
    Leave();
    Type(Frame.IIKPZeilen, QStringLiteral("1"));
    Leave();
    EXPECT_EQ(Feld->KalPlaInfos().Count(), 1);
    EXPECT_EQ(Zeilen, (std::vector<int32_t> {30, 1}));

    Choose(Frame.CBDarstArt, ktEinsatzplan);
    EXPECT_TRUE(Frame.CBKPZeigeKuerzel->isEnabled());
}

// The head fonts of the two planner sheets are their own: unticking "Farbe:" of the row heads
// disables only their colour box; ticking "Größe:" writes the flag into the row head font.
TEST_F(FraObjKalenderTest, PlannerHeadFontsAreSeparate)
{
    Feld->KalPlaInfos().ZeKopfFont().SetUseColor(true);
    Feld->FamPlaInfos().SpKopfFont().SetUseColor(true);
    Lade(ktMonPlaner);
    auto *zekFarbe = Child<QCheckBox>("CBKPZeKFarbe");
    auto *zekBox = Child<TOrvColorBox>("CBoxKPZeKFarbe");
    auto *spkBox = Child<TOrvColorBox>("CBoxFPSpKFarbe");
    EXPECT_TRUE(zekBox->Enabled());
    EXPECT_TRUE(spkBox->Enabled());
    zekFarbe->click();
    EXPECT_FALSE(Feld->KalPlaInfos().ZeKopfFont().UseColor());
    EXPECT_TRUE(Feld->FamPlaInfos().SpKopfFont().UseColor());
    EXPECT_FALSE(zekBox->Enabled());
    EXPECT_TRUE(spkBox->Enabled());
    EXPECT_EQ(Changed.Count, 1);
}

// The head alignments of each planner write their own values.
TEST_F(FraObjKalenderTest, PlannerHeadAlignments)
{
    Feld->KalPlaInfos().FZeKHorzAusr = StringAlignmentNear;
    Feld->KalPlaInfos().FDaKVertAusr = StringAlignmentNear;
    Feld->FamPlaInfos().FSpKHorzAusr = StringAlignmentCenter;
    Lade(ktEinsatzplan);
    auto *zekHorz = Child<TDataComboBox>("CBKPZeKHorzAusr");
    EXPECT_EQ(zekHorz->currentText(), QStringLiteral("Links"));
    zekHorz->setCurrentIndex(2);
    emit zekHorz->activated(2);
    EXPECT_EQ(Feld->KalPlaInfos().FZeKHorzAusr, StringAlignmentFar);
    auto *dakVert = Child<TDataComboBox>("CBKPDaKVertAusr");
    EXPECT_EQ(dakVert->currentText(), QStringLiteral("Oben"));
    dakVert->setCurrentIndex(2);
    emit dakVert->activated(2);
    EXPECT_EQ(Feld->KalPlaInfos().FDaKVertAusr, StringAlignmentFar);
    EXPECT_EQ(Feld->FamPlaInfos().FSpKHorzAusr, StringAlignmentCenter);
    EXPECT_EQ(Child<TDataComboBox>("CBFPSpKHorzAusr")->currentText(), QStringLiteral("Mitte"));
    EXPECT_EQ(Changed.Count, 2);
}

// Design sheet: each design kind shows its groups, stacked; percentages are fractions.
TEST_F(FraObjKalenderTest, DesignSheetGroupsAndFractions)
{
    Feld->FDesignart = daAnordnung_3x4;
    Lade(ktDesign);
    const auto sichtbar = [this](const char *Name) {
        return !Child<QWidget>(Name)->isHidden();
    };
    EXPECT_FALSE(sichtbar("GBJahreszahl"));
    EXPECT_TRUE(sichtbar("GBAussenAbst"));
    Choose(Frame.CBDesignart, daBlock_5x5);
    EXPECT_EQ(Feld->FDesignart, daBlock_5x5);
    EXPECT_TRUE(sichtbar("PnJahrPos5x5"));
    EXPECT_TRUE(sichtbar("GBFillEmpty"));
    struct TFall
    {
        TDesign5x5JahrPos Pos;
        bool Jahreszahl;
        bool Schrift;
    };
    for (const TFall &fall : {TFall {d5jpInnen, true, false}, TFall {d5jpAussen, true, false},
                              TFall {d5jpMitte, false, true}, TFall {d5jpOhne, false, false}}) {
        Choose(Frame.CBJahrPos5x5, fall.Pos);
        EXPECT_EQ(sichtbar("GBJahreszahl"), fall.Jahreszahl) << fall.Pos;
        EXPECT_EQ(sichtbar("GB5x5JahrFont"), fall.Schrift) << fall.Pos;
    }
    // Stacked one below the other with the gap after group boxes.
    auto *fill = Child<QWidget>("GBFillEmpty");
    auto *aussen = Child<QWidget>("GBAussenAbst");
    EXPECT_EQ(aussen->y(), fill->y() + fill->height() + 4);

    Choose(Frame.CBDesignart, daKalenderUhr);
    EXPECT_FALSE(Frame.PnFillRund->Enabled());
    EXPECT_TRUE(sichtbar("PnJahrInUhr"));
    EXPECT_TRUE(sichtbar("GBJahreszahl"));

    Child<QRadioButton>("RBMonBlkAbstRel")->click();
    Type(Child<TIntInput>("IIMonBlkAbstProz"), QStringLiteral("12"));
    Leave();
    EXPECT_FLOAT_EQ(Feld->FDKMonBlkAbstProz, 0.12f);
    Frame.SetInfos(nullptr);
    Frame.SetInfos(Feld.get());
    EXPECT_EQ(Child<TIntInput>("IIMonBlkAbstProz")->Value(), 12);
}

// Two strips: "horizontal" disables the order and clears both buttons, the stored order stays.
TEST_F(FraObjKalenderTest, StripsOrientationClearsTheOrder)
{
    Feld->FDesignart = daStreifen6u6;
    Feld->FDK6u6Vertikal = true;
    Feld->FDK6u6InZeilen = true;
    Lade(ktDesign);
    EXPECT_TRUE(Frame.RB6u6ZeilenSpalten->isChecked());
    EXPECT_TRUE(Frame.Pn6u6Reihenfolge->Enabled());
    Frame.RB6u6Horizontal->click();
    EXPECT_FALSE(Feld->FDK6u6Vertikal);
    EXPECT_TRUE(Feld->FDK6u6InZeilen);
    EXPECT_FALSE(Frame.Pn6u6Reihenfolge->Enabled());
    EXPECT_FALSE(Frame.RB6u6ZeilenSpalten->isChecked());
    EXPECT_FALSE(Frame.RB6u6SpaltenZeilen->isChecked());
    EXPECT_EQ(Changed.Count, 1);
}

// Changing the strips' year font keeps the style chosen where the new family offers it, else
// stores the family's first style.
TEST_F(FraObjKalenderTest, YearFontChangeKeepsTheStyleWhereOffered)
{
    Feld->FDesignart = daStreifen6u6;
    Lade(ktDesign);
    auto *namen = Child<TDataComboBox>("CB6u6JahrFont");
    // A family that offers bold to start from.
    QString start;
    for (int32_t i = 0; i < namen->count() && start.isEmpty(); ++i)
        if (TGPFontFamily(namen->itemText(i)).IsStyleAvailable(1))
            start = namen->itemText(i);
    ASSERT_FALSE(start.isEmpty());
    bool mitFett = false;
    bool ohneFett = false;
    for (int32_t i = 0; i < namen->count() && i < 80 && !(mitFett && ohneFett); ++i) {
        const QString name = namen->itemText(i);
        TGPFontFamily familie(name);
        const bool fett = familie.IsStyleAvailable(1);
        if (name == start || (fett && mitFett) || (!fett && ohneFett))
            continue;
        Feld->FDK6u6JahrFont = start;
        Feld->FDK6u6JahrStyle = TFontStyles {fsBold};
        Frame.SetInfos(Feld.get());
        namen->setCurrentIndex(i);
        emit namen->activated(i);
        EXPECT_EQ(Feld->FDK6u6JahrFont, name);
        int32_t erster = 0;
        while (erster < 4 && !familie.IsStyleAvailable(erster))
            ++erster;
        const int32_t erwartet = fett ? 1 : (erster < 4 ? erster : 0);
        const TFontStyles stil = Feld->FDK6u6JahrStyle;
        EXPECT_EQ((stil.Contains(fsBold) ? 1 : 0) | (stil.Contains(fsItalic) ? 2 : 0), erwartet)
            << name.toStdString();
        (fett ? mitFett : ohneFett) = true;
    }
    EXPECT_TRUE(mitFett);
}

// A field with a fixed year size loads with "fest:" even after one with "relativ:".
TEST_F(FraObjKalenderTest, FixedYearSizeLoadsAfterRelative)
{
    Feld->FDesignart = daBlock_4x4;
    Feld->FDKJahrSizeRel = true;
    Lade(ktDesign);
    EXPECT_TRUE(Frame.IIJahrSizeProz->isEnabled());
    TFeldKalender fest(nullptr, 0, 0, nullptr);
    fest.FKalenderType = ktDesign;
    fest.FDesignart = daBlock_4x4;
    fest.FDKJahrSizeRel = false;
    Frame.SetInfos(&fest);
    EXPECT_TRUE(Frame.RBJahrSizeFest->isChecked());
    EXPECT_FALSE(Child<TOrvPanel>("PnJahrSizeProz")->Enabled());
    EXPECT_EQ(Changed.Count, 0);
}

// The standard button only asks the host.
TEST_F(FraObjKalenderTest, StandardOnlyRaisesItsEvent)
{
    Lade(ktMonatBlock1);
    Frame.BtnStandard->click();
    EXPECT_EQ(Standard.Count, 1);
    EXPECT_EQ(Changed.Count, 0);
}

// The colour in the middle of a fill preview.
QRgb Mitte(QWidget &Vorschau)
{
    const QImage bild = Vorschau.grab().toImage();
    return bild.pixel(bild.width() / 2, bild.height() / 2) | 0xFF000000u;
}

// Every fill of the sheets: its preview shows the fill, its button and a double click on the
// preview open the fill editor on that very fill, and only an accepted editor is a change,
// after which the preview shows the new fill.
TEST_F(FraObjKalenderTest, FillPreviewsShowTheirFillAndTheirButtonsEditIt)
{
    using TFill = std::function<TFillInfo &(TFeldKalender &)>;
    using TZeigen = std::function<void(TFeldKalender &)>;
    struct TFall
    {
        TKalenderType Typ;
        const char *Name;
        TFill Fill;
        TZeigen Zeigen;
    };
    const auto design = [](TDesignarten Art) {
        return [Art](TFeldKalender &F) {
            F.FDesignart = Art;
            F.FDK5x5FillEmpty = true;
        };
    };
    const auto zeilen = [](TZellenFuellArt Art) {
        return [Art](TFeldKalender &F) {
            F.FamPlaInfos().FZeiFuellen = true;
            F.FamPlaInfos().ZeiFuellung().FuellArt = Art;
        };
    };
    const auto spalten = [](TZellenFuellArt Art) {
        return [Art](TFeldKalender &F) {
            F.KalPlaInfos().FSpaFuellen = true;
            F.KalPlaInfos().SpaFuellung().FuellArt = Art;
        };
    };
    const TFall faelle[] = {
        {ktFamPlaner, "FPMonFuellung",
         [](TFeldKalender &F) -> TFillInfo & { return F.FamPlaInfos().MonFuellung(); },
         [](TFeldKalender &F) {
             F.FamPlaInfos().FZeigeMonat = fpzmZeile;
         }},
        {ktFamPlaner,
         "FPSpKFuellung",
         [](TFeldKalender &F) -> TFillInfo & { return F.FamPlaInfos().SpKFuellung(); },
         {}},
        {ktFamPlaner, "FPZeiFuellung",
         [](TFeldKalender &F) -> TFillInfo & { return F.FamPlaInfos().ZeiFuellung().Fuellung(); },
         zeilen(zfaImmer)},
        {ktFamPlaner, "FPZeiFuellungSo",
         [](TFeldKalender &F) -> TFillInfo & { return F.FamPlaInfos().ZeiFuellung().FuellungSo(); },
         zeilen(zfaWieAngegeben)},
        {ktMonPlaner, "KPMonFuellung",
         [](TFeldKalender &F) -> TFillInfo & { return F.KalPlaInfos().MonFuellung(); },
         [](TFeldKalender &F) {
             F.KalPlaInfos().FZeigeMonat = true;
         }},
        {ktMonPlaner,
         "KPZeKFuellung",
         [](TFeldKalender &F) -> TFillInfo & { return F.KalPlaInfos().ZeKFuellung(); },
         {}},
        {ktEinsatzplan,
         "KPDaKFuellung",
         [](TFeldKalender &F) -> TFillInfo & { return F.KalPlaInfos().DaKFuellung(); },
         {}},
        {ktMonPlaner, "KPSpaFuellung",
         [](TFeldKalender &F) -> TFillInfo & { return F.KalPlaInfos().SpaFuellung().Fuellung(); },
         spalten(zfaImmer)},
        {ktResBelegung, "KPSpaFuellungFe",
         [](TFeldKalender &F) -> TFillInfo & { return F.KalPlaInfos().SpaFuellung().FuellungFe(); },
         spalten(zfaWieAngegeben)},
        {ktDesign, "JahrZiffer1Fuellung",
         [](TFeldKalender &F) -> TFillInfo & { return F.DKJahrTextFill(1); }, design(daBlock_4x4)},
        {ktDesign, "JahrFeld4Fuellung",
         [](TFeldKalender &F) -> TFillInfo & { return F.DKJahrHintergr(4); },
         design(daKalenderUhr)},
        {ktDesign, "5x5EmptyFillA",
         [](TFeldKalender &F) -> TFillInfo & { return F.DK5x5EmptyFill(0); }, design(daBlock_5x5)},
        {ktDesign, "5x5EmptyFillM",
         [](TFeldKalender &F) -> TFillInfo & { return F.DK5x5EmptyFill(12); }, design(daBlock_5x5)},
        {ktDesign, "6u6JahrFuellung",
         [](TFeldKalender &F) -> TFillInfo & { return F.DK6u6JahrFill(); }, design(daStreifen6u6)},
    };
    constexpr ARGB Alt = 0xFF2040C0u;
    constexpr ARGB Neu = 0xFFC04020u;
    TFillInfo *bearbeitet = nullptr;
    bool annehmen = false;
    TFraFuellung3::SetStandardDlgFuellungExecute([&](TFillInfo &Fill, TLayoutBereich *) {
        bearbeitet = &Fill;
        if (annehmen)
            Fill.SetBGColor(Neu);
        return annehmen;
    });
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        Frame.SetInfos(nullptr);
        Feld = std::make_unique<TFeldKalender>(nullptr, 0, 0, nullptr);
        if (fall.Zeigen)
            fall.Zeigen(*Feld);
        TFillInfo &fill = fall.Fill(*Feld);
        fill.Reset(Alt, true);
        Lade(fall.Typ);
        const QString name = QLatin1String(fall.Name);
        auto *vorschau = Frame.findChild<QWidget *>(QStringLiteral("PB") + name);
        auto *knopf = Frame.findChild<TImgSpeedBtn *>(QStringLiteral("Btn") + name);
        ASSERT_NE(vorschau, nullptr);
        ASSERT_NE(knopf, nullptr);
        EXPECT_TRUE(vorschau->isVisible());
        EXPECT_TRUE(knopf->isEnabled());
        EXPECT_EQ(Mitte(*vorschau), qRgb(0x20, 0x40, 0xC0));

        const int32_t vorher = Changed.Count;
        annehmen = false;
        bearbeitet = nullptr;
        QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_EQ(bearbeitet, &fill);
        EXPECT_EQ(Changed.Count, vorher);
        annehmen = true;
        bearbeitet = nullptr;
        QTest::mouseDClick(vorschau, Qt::LeftButton);
        EXPECT_EQ(bearbeitet, &fill);
        EXPECT_EQ(Changed.Count, vorher + 1);
        EXPECT_EQ(Mitte(*vorschau), qRgb(0xC0, 0x40, 0x20));
    }
    TFraFuellung3::SetStandardDlgFuellungExecute(nullptr);
}

// A tick switches its fill and enables its preview and button; a day kind's row also needs its
// group: the row stays disabled while the panel around it is off, whatever its own tick says.
TEST_F(FraObjKalenderTest, TicksSwitchTheirFillAndEnableItsPreviewAndButton)
{
    struct TFall
    {
        TKalenderType Typ;
        TDesignarten Design;
        const char *Tick;
        const char *Name;
        std::function<TFillInfo &(TFeldKalender &)> Fill;
    };
    const TFall faelle[] = {
        {ktDesign, daBlock_4x4, "CBJahrZiffer3", "JahrZiffer3Fuellung",
         [](TFeldKalender &F) -> TFillInfo & {
             return F.DKJahrTextFill(3);
         }},
        {ktDesign, daBlock_4x4, "CBJahrFeld2", "JahrFeld2Fuellung",
         [](TFeldKalender &F) -> TFillInfo & {
             return F.DKJahrHintergr(2);
         }},
        {ktDesign, daStreifen6u6, "CB6u6JahrFill", "6u6JahrFuellung",
         [](TFeldKalender &F) -> TFillInfo & {
             return F.DK6u6JahrFill();
         }},
        {ktMonPlaner, daBlock_4x4, "CBKPDaKFuellen", "KPDaKFuellung",
         [](TFeldKalender &F) -> TFillInfo & {
             return F.KalPlaInfos().DaKFuellung();
         }},
        {ktFamPlaner, daBlock_4x4, "CBFPZeiFuellenSa", "FPZeiFuellungSa",
         [](TFeldKalender &F) -> TFillInfo & {
             return F.FamPlaInfos().ZeiFuellung().FuellungSa();
         }},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Tick);
        Frame.SetInfos(nullptr);
        Feld = std::make_unique<TFeldKalender>(nullptr, 0, 0, nullptr);
        Feld->FDesignart = fall.Design;
        Feld->FamPlaInfos().FZeiFuellen = true;
        Feld->FamPlaInfos().ZeiFuellung().FuellArt = zfaWieAngegeben;
        TFillInfo &fill = fall.Fill(*Feld);
        fill.SetDoFill(false);
        Lade(fall.Typ);
        auto *tick = Child<QCheckBox>(fall.Tick);
        auto *vorschau
            = Frame.findChild<QWidget *>(QStringLiteral("PB%1").arg(QLatin1String(fall.Name)));
        auto *knopf = Frame.findChild<TImgSpeedBtn *>(
            QStringLiteral("Btn%1").arg(QLatin1String(fall.Name)));
        ASSERT_NE(tick, nullptr);
        ASSERT_NE(vorschau, nullptr);
        ASSERT_NE(knopf, nullptr);
        EXPECT_FALSE(tick->isChecked());
        EXPECT_FALSE(vorschau->isEnabled());
        EXPECT_FALSE(knopf->isEnabled());
        const int32_t vorher = Changed.Count;
        tick->click();
        EXPECT_TRUE(fill.DoFill());
        EXPECT_TRUE(vorschau->isEnabled());
        EXPECT_TRUE(knopf->isEnabled());
        EXPECT_EQ(Changed.Count, vorher + 1);
        if (fall.Typ == ktFamPlaner) {
            auto *panel = Child<TOrvCheckPanel>("CPFPZeiFuellen");
            panel->CheckBox()->click();
            EXPECT_FALSE(knopf->isEnabled());
            panel->CheckBox()->click();
            EXPECT_TRUE(knopf->isEnabled());
            tick->click();
            panel->CheckBox()->click();
            panel->CheckBox()->click();
            EXPECT_FALSE(knopf->isEnabled());
            tick->click();
        }
        tick->click();
        EXPECT_FALSE(fill.DoFill());
        EXPECT_FALSE(knopf->isEnabled());
    }
}

// The font button of the 5 x 5 year opens the font dialog on the year's font with the current
// year as sample; accepted, the group shows the new font and the frame reports one change.
TEST_F(FraObjKalenderTest, FiveByFiveYearFontButtonOpensTheFontDialog)
{
    Feld->FDesignart = daBlock_5x5;
    Feld->FDK5x5JahrPos = d5jpMitte;
    Feld->DK5x5JahrFont().SetName(QStringLiteral("Liberation Sans"));
    Feld->DK5x5JahrFont().SetSize(40.0f);
    Lade(ktDesign);
    ASSERT_NE(Frame.Btn5x5JahrFont, nullptr);
    EXPECT_TRUE(Frame.Btn5x5JahrFont->isVisible());
    QTimer::singleShot(0, [] {
        TDlgSchriften &dialog = DlgSchriften();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Schrift für Jahreszahl"));
        EXPECT_EQ(dialog.VorschauText(), QStringLiteral("2025"));
        EXPECT_TRUE(test::ChooseEntry(*dialog.CBFontname, QStringLiteral("Liberation Sans")));
        QTest::mouseClick(dialog.RBFett, Qt::LeftButton, {}, QPoint(5, 8));
        dialog.FIFontSize->SetValue(55.0);
        QTest::mouseClick(dialog.BtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(Frame.Btn5x5JahrFont, Qt::LeftButton);
    const TFontInfo &font = Feld->DK5x5JahrFont();
    EXPECT_EQ(font.Name(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(font.Bold());
    EXPECT_EQ(font.Size(), 55.0f);
    EXPECT_EQ(Child<TDataComboBox>("CB5x5JahrFont")->currentText(),
              QStringLiteral("Liberation Sans"));
    EXPECT_EQ(GetComboFontStyle(*Child<TDataComboBox>("CB5x5JahrStyle")), int32_t(FontStyleBold));
    EXPECT_DOUBLE_EQ(Child<TFloatInput>("FI5x5JahrSize")->Value(), 55.0);
    EXPECT_EQ(Changed.Count, 1);

    // Cancelled, nothing changes.
    QTimer::singleShot(0, [] {
        DlgSchriften().FIFontSize->SetValue(70.0);
        QTest::mouseClick(DlgSchriften().BtnCancel, Qt::LeftButton);
    });
    QTest::mouseClick(Frame.Btn5x5JahrFont, Qt::LeftButton);
    EXPECT_EQ(Feld->DK5x5JahrFont().Size(), 55.0f);
    EXPECT_EQ(Changed.Count, 1);
}

} // namespace
} // namespace opv
