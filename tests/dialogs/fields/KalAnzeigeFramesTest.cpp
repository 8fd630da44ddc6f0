// The docked panel's calendar list with the heads, grid, empty cells and name frames: real
// frames in place of the stand-ins, one undo entry per change, the kind's rules inside them.
#include "dialogs/fields/KalAnzeigeFrames.h"

#include "KalPanelTestSupport.h"

#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/KalenderFrames.h"
#include "dialogs/fields/OPV_Frame_KalGitter.h"
#include "dialogs/fields/OPV_Frame_KalKoepfe.h"
#include "dialogs/fields/OPV_Frame_KalLeereZellen.h"
#include "dialogs/fields/OPV_Frame_KalNamen.h"
#include "document/KalZellTeile.h"
#include "fields/SeitenFelder.h"
#include "props/EigenschaftFra.h"
#include "props/EigenschaftenFra.h"
#include "props/OPV_Eigenschaften.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

class KalAnzeigeFramesTest : public test::KalPanelFixture
{
};

TEST_F(KalAnzeigeFramesTest, ListHoldsTheRealFrames)
{
    EXPECT_NE(Frame<TFraKalSpaltenKoepfe>("FraKalSpaltenKoepfe"), nullptr);
    EXPECT_NE(Frame<TFraKalZeilenKoepfe>("FraKalZeilenKoepfe"), nullptr);
    EXPECT_NE(Frame<TFraKalGitter>("FraKalGitter"), nullptr);
    EXPECT_NE(Frame<TFraKalLeereZellen>("FraKalLeereZellen"), nullptr);
    EXPECT_NE(Frame<TFraKalTagesdatum>("FraKalTagesdatum"), nullptr);
    EXPECT_NE(Frame<TFraKalWochentage>("FraKalWochentage"), nullptr);
    EXPECT_NE(Frame<TFraKalKalenderWochen>("FraKalKalenderWochen"), nullptr);
    EXPECT_NE(Frame<TFraKalMonatsnamen>("FraKalMonatsnamen"), nullptr);
}

// An edit in an open group is one undo entry "(Angezeigte Infos geändert)".
TEST_F(KalAnzeigeFramesTest, AnEditIsOneUndoEntry)
{
    auto *feld = Kalender(ktMonatBlock1);
    Gruppe("FraKalGitter")->SetOpen(true);
    Gruppe("FraKalSpaltenKoepfe")->SetOpen(true);
    FModell->ShowProps(feld);
    auto *gitter = Frame<TFraKalGitter>("FraKalGitter");
    ASSERT_NE(gitter, nullptr);
    ASSERT_TRUE(gitter->isVisible());
    EXPECT_EQ(gitter->Feld(), feld);
    const bool vorher = feld->HGitter().Anzeigen;
    gitter->CBHorzGitter->click();
    EXPECT_NE(feld->HGitter().Anzeigen, vorher);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("(Angezeigte Infos geändert)")));
    auto *koepfe = Frame<TFraKalSpaltenKoepfe>("FraKalSpaltenKoepfe");
    ASSERT_NE(koepfe, nullptr);
    koepfe->CBTrennKurz->click();
    EXPECT_EQ(undo.UndoCount(), 2);
}

// The planners set their own gaps and text direction of month names; the corner box of the
// empty cells shows only with both heads.
TEST_F(KalAnzeigeFramesTest, KindRulesInsideTheFrames)
{
    auto *gitter = Frame<TFraKalGitter>("FraKalGitter");
    auto *monate = Frame<TFraKalMonatsnamen>("FraKalMonatsnamen");
    auto *leer = Frame<TFraKalLeereZellen>("FraKalLeereZellen");
    ASSERT_TRUE(gitter && monate && leer);
    auto *planer = Kalender(ktFamPlaner);
    FModell->ShowProps(planer);
    EXPECT_FALSE(gitter->PnAbstaende->Enabled());
    EXPECT_FALSE(monate->GBRichtung->Enabled());
    auto *block = Kalender(ktMonatBlock1);
    block->FSpKopf = true;
    block->FZeKopf = false;
    FModell->ShowProps(block);
    EXPECT_TRUE(gitter->PnAbstaende->Enabled());
    EXPECT_TRUE(monate->GBRichtung->Enabled());
    EXPECT_TRUE(leer->CBLZFuelleKopf->isHidden());
    block->FZeKopf = true;
    FModell->ShowProps(block);
    EXPECT_FALSE(leer->CBLZFuelleKopf->isHidden());
}

} // namespace
} // namespace opv
