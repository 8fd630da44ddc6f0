#include "output/BereichLayoutDlg.h"

#include "LayoutDlgTestSupport.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "document/LayoutSeite.h"
#include "editing/UndoRedoStuff.h"
#include "props/Frame_Fuellung3.h"
#include "props/Frame_Schrift.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace opv {
namespace {

using test::Gib;
using test::Kind;

class BereichLayoutDlgTest : public test::LayoutDlgTest
{
protected:
    void SetUp() override
    {
        test::LayoutDlgTest::SetUp();
        SetUndoRedo(&FUndo);
        TLayoutKalender &L = Layout(kfDIN_A4_Hochformat);
        FBereich = L.GetKalenderSeite(0)->Bereich1();
        FBereich->FRndLinks = 55;
        FBereich->FRndOben = 100;
    }
    void TearDown() override
    {
        TDlgBereichLayout::ShowModalHook = {};
        FreeDlgBereichLayout();
        SetUndoRedo(nullptr);
        test::LayoutDlgTest::TearDown();
    }
    QByteArray Bytes() const
    {
        return test::Written([this](TWriter &W) { FBereich->_Write(W); });
    }
    bool Zeige(bool AlleSeiten,
               const std::function<void(TDlgBereichLayout &)> &Setze,
               const TSetBereichLayout &Vorbereiten = {})
    {
        TDlgBereichLayout::ShowModalHook = [Setze](TDlgBereichLayout &Dialog) {
            Dialog.setResult(0);
            if (Setze)
                Setze(Dialog);
            if (Dialog.result() == 0)
                Dialog.BtnOK->click();
            return Dialog.result();
        };
        return DlgBereichLayout().Execute(FBereich, AlleSeiten, Vorbereiten);
    }

    TUndoRedo FUndo;
    TLayoutBereich *FBereich = nullptr;
};

TEST_F(BereichLayoutDlgTest, ShowsTheAreaAndWritesMarginsFontAndFillWithAnUndoEntry)
{
    const bool Uebernommen = Zeige(true, [](TDlgBereichLayout &D) {
        EXPECT_EQ(D.windowTitle(), QStringLiteral("Eigenschaften: Bereich 1"));
        EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, "FIRandLinks")->Value(), 5.5);
        EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, "FIRandOben")->Value(), 10.0);
        EXPECT_FALSE(Kind<QCheckBox>(D, "CBAlleSeiten")->isHidden());
        EXPECT_EQ(D.height(), 477);
        EXPECT_EQ(Kind<QRadioButton>(D, "RBFontParent")->text(), QStringLiteral("wie Blatt"));
        EXPECT_EQ(Kind<QPushButton>(D, "BtnBereich")->text(),
                  QStringLiteral("Übernehme Blattschrift"));
        Gib(D, "FIRandRechts", 12.3);
        Kind<QCheckBox>(D, "CBAlleSeiten")->setChecked(true);
        Kind<QRadioButton>(D, "RBFontDefined")->click();
    });
    ASSERT_TRUE(Uebernommen);
    EXPECT_FLOAT_EQ(FBereich->FRndRechts, 123.0f);
    EXPECT_FLOAT_EQ(FBereich->FRndLinks, 55.0f);
    EXPECT_FALSE(FBereich->FUseParentFont);
    EXPECT_TRUE(DlgBereichLayout().AlleSeiten());
    EXPECT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(LayoutGeaendert());
}

TEST_F(BereichLayoutDlgTest, DiscardingLeavesTheAreaAsItWas)
{
    const QByteArray Vorher = Bytes();
    const bool Uebernommen = Zeige(false, [](TDlgBereichLayout &D) {
        EXPECT_TRUE(Kind<QCheckBox>(D, "CBAlleSeiten")->isHidden());
        EXPECT_EQ(D.height(), 454);
        Gib(D, "FIRandUnten", 30);
        Kind<QRadioButton>(D, "RBFontDefined")->click();
        D.FraSchrift->FIFontSize->SetValue(33);
        D.FraSchrift->FIFontSize->OnChangeValue(D.FraSchrift->FIFontSize);
        D.FraFuellung->CPFuellung->SetChecked(!D.FraFuellung->CPFuellung->Checked());
        D.BtnCancel->click();
    });
    EXPECT_FALSE(Uebernommen);
    EXPECT_FALSE(DlgBereichLayout().AlleSeiten());
    EXPECT_EQ(Bytes(), Vorher);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(BereichLayoutDlgTest, ACallerPreparesTitleAndTexts)
{
    int Aufrufe = 0;
    Zeige(
        false,
        [](TDlgBereichLayout &D) {
            EXPECT_EQ(D.windowTitle(), QStringLiteral("Titelseite oben"));
            EXPECT_EQ(Kind<QRadioButton>(D, "RBFontParent")->text(), QStringLiteral("wie Bereich"));
            D.BtnCancel->click();
        },
        [&](TDlgBereichLayout &D, TLayoutBereich *B) {
            ++Aufrufe;
            EXPECT_EQ(B, FBereich);
            D.setWindowTitle(QStringLiteral("Titelseite oben"));
            D.FraSchrift->RBFontParent->setText(QStringLiteral("wie Bereich"));
        });
    EXPECT_EQ(Aufrufe, 1);
}

} // namespace
} // namespace opv
