// The docked panel's groups "Notizen" and "Bilder" of a calendar field: the day lists, loaded
// with the field, hidden for the design kind, and one undo entry per change.
#include "KalPanelTestSupport.h"
#include "TagListeTestSupport.h"

#include "controls/MyComboBox.h"
#include "dialogs/fields/OPV_Frame_KalBilder.h"
#include "dialogs/fields/OPV_Frame_KalTagNotizen.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Tag;

class KalTagListePanelTest : public test::KalPanelFixture
{
protected:
    test::TFesterTag Heute;
};

TEST_F(KalTagListePanelTest, TheGroupsHoldTheDayListsOfTheField)
{
    auto *feld = Kalender(ktMonatBlock1);
    test::NeueNotiz(*feld, Tag(6, 20), QStringLiteral("Notiz"));
    test::NeuesBild(*feld, Tag(6, 21), QStringLiteral("Bild"), 0xFF2060C0u);
    Gruppe("FraKalTagNotizen")->SetOpen(true);
    Gruppe("FraKalBilder")->SetOpen(true);
    FModell->ShowProps(feld);
    QApplication::processEvents();
    auto *notizen = Frame<TFraKalTagNotizen>("FraKalTagNotizen");
    auto *bilder = Frame<TFraKalBilder>("FraKalBilder");
    ASSERT_NE(notizen, nullptr);
    ASSERT_NE(bilder, nullptr);
    EXPECT_TRUE(Gruppe("FraKalTagNotizen")->Visible());
    EXPECT_TRUE(Gruppe("FraKalBilder")->Visible());
    EXPECT_EQ(notizen->Feld(), feld);
    EXPECT_EQ(test::ListenTexte(*notizen->LBEintraege),
              QStringList {QStringLiteral("20.06.2026: Notiz")});
    EXPECT_EQ(test::ListenTexte(*bilder->LBEintraege),
              QStringList {QStringLiteral("21.06.2026: Bild")});

    // Deleting the note is one undo entry of the panel's calendar text.
    const int32_t eintraege = undo.UndoCount();
    notizen->LBEintraege->setCurrentRow(0);
    test::Antworte(*notizen->DlgLoeschen, 1);
    notizen->BtnLoeschen->click();
    EXPECT_EQ(feld->Notizen().Count(), 0);
    ASSERT_EQ(undo.UndoCount(), eintraege + 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("(Angezeigte Infos geändert)")));

    // The design kind shows neither list.
    auto *design = Kalender(ktDesign);
    FModell->ShowProps(design);
    EXPECT_FALSE(Gruppe("FraKalTagNotizen")->Visible());
    EXPECT_FALSE(Gruppe("FraKalBilder")->Visible());
}

} // namespace
} // namespace opv
