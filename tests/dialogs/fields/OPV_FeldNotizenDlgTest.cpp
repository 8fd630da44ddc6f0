// The notes field's frames and dialog, and the docked panel's notes and monthly pictures groups:
// loading and writing back, captions by the heading's place, the undo entries of the dialog and
// of the panel.
#include "dialogs/fields/OPV_FeldNotizenDlg.h"

#include "FeldFrameTestSupport.h"
#include "KalPanelTestSupport.h"
#include "TagListeTestSupport.h"

#include "base/Optionen.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/OPV_Frame_ObjKalBilder.h"
#include "dialogs/fields/OPV_Frame_ObjNotizen.h"
#include "dialogs/fields/SonderFeldDialoge.h"
#include "fields/FeldBild.h"
#include "fields/FeldNotizen.h"
#include "fields/OPV_FeldKalBilder.h"
#include "props/FeldDialoge.h"
#include "props/Frame_DlgButtons.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

TEST(FraObjNotizTest, LoadsAndWritesTheHeadingAndLines)
{
    TFeldNotizen feld(nullptr, nullptr, 0, 0);
    feld.FFesteGroesse = false;
    feld.FRelativ = 0.15f;
    feld.FUeberSchriftLage = ulOben;
    TFraObjNotiz frame;
    frame.show();
    frame.SetInfos(&feld);
    EXPECT_EQ(frame.IIUebRelativ->Value(), 15);
    EXPECT_TRUE(frame.IIUebRelativ->isEnabled());
    EXPECT_FALSE(frame.FIUebFest->isEnabled());
    test::Tippe(frame.IIUebRelativ, 8);
    EXPECT_FLOAT_EQ(feld.FRelativ, 0.08f);

    // The heading at the left: the size is a width now.
    EXPECT_EQ(frame.GBUebGroesse->title(), QStringLiteral("Höhe des Bereiches:"));
    QTest::mouseClick(frame.RBLageLinks, Qt::LeftButton);
    EXPECT_EQ(feld.FUeberSchriftLage, ulLinks);
    EXPECT_EQ(frame.GBUebGroesse->title(), QStringLiteral("Breite des Bereiches:"));
    EXPECT_EQ(frame.RBUebRelativ->text(), QStringLiteral("Relative Breite (in %):"));
    EXPECT_EQ(frame.RBUebFest->text(), QStringLiteral("Feste Breite (in mm):"));

    // The text is stored trimmed; lengths in tenths of a millimetre.
    frame.EdtText->setFocus();
    frame.EdtText->selectAll();
    QTest::keyClicks(frame.EdtText, QStringLiteral("  Notizen  "));
    EXPECT_EQ(feld.FText, QStringLiteral("Notizen"));
    test::Tippe(frame.FILinienDicke, QStringLiteral("0,3"));
    EXPECT_FLOAT_EQ(feld.FLinienDicke, 3.0f);

    // Loading a fixed size after a relative one switches the inputs.
    TFeldNotizen fest(nullptr, nullptr, 0, 0);
    fest.FFesteGroesse = true;
    fest.FFest = 120;
    frame.SetInfos(&fest);
    EXPECT_TRUE(frame.RBUebFest->isChecked());
    EXPECT_FALSE(frame.IIUebRelativ->isEnabled());
    EXPECT_DOUBLE_EQ(frame.FIUebFest->Value(), 12.0);
    frame.SetInfos(nullptr);
}

// The notes dialog records "neu" for a new field and "geändert" for another when taken over,
// nothing when discarded.
class NotizenDlgTest : public test::EditFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        RegisterSeitenFelder();
        RegisterSonderFeldDialoge();
    }
    void TearDown() override
    {
        UnregisterSonderFeldDialoge();
        test::EditFixture::TearDown();
    }
};

TEST_F(NotizenDlgTest, TakingOverRecordsAnUndoEntry)
{
    auto neu = std::make_unique<TFeldNotizen>(Bereich(1, 1), nullptr, 100, 100);
    neu->SetWidth(600);
    neu->SetHeight(400);
    neu->EndChanging();
    neu->FIstNeu = true;
    TFeldNotizen *feld = neu.get();
    AktiverLayer()->AddFeld(felder.Add(std::move(neu)));
    TDlgFeldNotizen &dlg = TDlgFeldNotizen::Instance();
    const auto oeffne = [&](const std::function<void()> &Antwort) {
        test::WennOben(&dlg, Antwort);
        return FeldDialogExecute(feld, nullptr, 0);
    };
    EXPECT_TRUE(oeffne([&] { dlg.FraDlgButtons->BtnUebernehmen->Click(); }));
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" neu")));
    EXPECT_FALSE(feld->FIstNeu);
    EXPECT_TRUE(oeffne([&] {
        test::Tippe(dlg.FraObjNotiz->FIAbstLinks, 3);
        dlg.FraDlgButtons->BtnUebernehmen->Click();
    }));
    ASSERT_EQ(undo.UndoCount(), 2);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" geändert")));
    EXPECT_FLOAT_EQ(feld->FAbstLinks, 30.0f);
    EXPECT_FALSE(oeffne([&] {
        test::Tippe(dlg.FraObjNotiz->FIAbstLinks, 5);
        dlg.FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_EQ(undo.UndoCount(), 2);
    EXPECT_FLOAT_EQ(feld->FAbstLinks, 30.0f);
    EXPECT_TRUE(HatFeldDialog(feld));
}

// The docked panel shows the notes and monthly pictures frames in their groups and records one
// entry per change, named after the group.
class SonderFeldPanelTest : public test::KalPanelFixture
{
};

TEST_F(SonderFeldPanelTest, NotesAndMonthlyPicturesGroupsRecordTheirEntries)
{
    auto notiz = std::make_unique<TFeldNotizen>(Bereich(1, 1), nullptr, 100, 100);
    notiz->SetWidth(400);
    notiz->SetHeight(300);
    notiz->EndChanging();
    TFeldNotizen *notizen = notiz.get();
    AktiverLayer()->AddFeld(felder.Add(std::move(notiz)));
    FModell->ShowProps(notizen);
    QApplication::processEvents();
    TFieldPropGroup *gruppe = FModell->FPropGrp_Notizen.Find(QStringLiteral("FraObjNotizen"));
    ASSERT_NE(gruppe, nullptr);
    EXPECT_EQ(gruppe->Caption(), QStringLiteral("Eigenschaften"));
    auto *frame = dynamic_cast<TFraObjNotizen *>(gruppe->Group()->PropFrame());
    ASSERT_NE(frame, nullptr);
    const int32_t vorher = undo.UndoCount();
    test::Tippe(frame->FraObjNotiz->FIAbstLinks, 7);
    EXPECT_FLOAT_EQ(notizen->FAbstLinks, 70.0f);
    ASSERT_EQ(undo.UndoCount(), vorher + 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("(Eigenschaften geändert)")));

    auto bilder = std::make_unique<TFeldKalBilder>(Bereich(1, 1), nullptr, 100, 100);
    bilder->SetWidth(400);
    bilder->SetHeight(300);
    bilder->EndChanging();
    TFeldKalBilder *kal = bilder.get();
    AktiverLayer()->AddFeld(felder.Add(std::move(bilder)));
    FModell->ShowProps(kal);
    QApplication::processEvents();
    TFieldPropGroup *bg = FModell->FPropGrp_KalBilder.Find(QStringLiteral("FraObjKalBilder"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->Caption(), QStringLiteral("Bilder/Grafiken"));
    auto *kframe = dynamic_cast<TFraObjKalBilder *>(bg->Group()->PropFrame());
    ASSERT_NE(kframe, nullptr);
    EXPECT_EQ(kframe->Feld(), kal);
    test::Tippe(kframe->IIOffset, 4);
    EXPECT_EQ(kal->MonOffset(), 4);
    ASSERT_EQ(undo.UndoCount(), vorher + 2);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("(Kalenderbilder geändert)")));
    // The notes frame, loaded last for the other field, records nothing for the one shown now.
    test::Tippe(frame->FraObjNotiz->FIAbstLinks, 9);
    QStringList texte;
    undo.FillUndoSteps(texte);
    EXPECT_EQ(undo.UndoCount(), vorher + 2) << texte.join("|").toStdString();
}

} // namespace
} // namespace opv
