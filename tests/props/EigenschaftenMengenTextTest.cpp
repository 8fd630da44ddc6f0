// The quantity text and the shape frame in the docked panel: their changes are undo entries with
// their texts, and a size change re-wraps the quantity text.
#include "props/Eigenschaften.h"

#include "editing/EditTestSupport.h"

#include "ShapeFrameSupport.h"
#include "controls/OrvGrids.h"
#include "fields/FeldMengenText.h"
#include "fields/FeldShape.h"
#include "props/EigenschaftenFra.h"
#include "props/Frame_ObjMengentext.h"
#include "props/Frame_ObjShape.h"
#include "props/OPV_Eigenschaften.h"
#include "shapes/GdiPExtDraw.h"

#include <QApplication>
#include <QTest>
#include <QTextCursor>

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Puts the model and its docked panel around an edit document, with the real quantity text and
// shape classes registered. The panel is expanded from the start, so ShowProps loads a field at
// once.
class EigenschaftenMengenTextTest : public test::EditFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        test::EnsureShapeThumbnails();
        // The class table outlives the test, so what it held for both kinds is copied first and
        // put back in TearDown. A kind without a class is kept as an empty entry.
        for (TFeldType typ : {ftMengenText, ftShape}) {
            const TFeldKlasse *alt = FeldKlasse(typ);
            FAlteKlassen.emplace_back(typ, alt ? *alt : TFeldKlasse {});
        }
        RegisterFeldMengenText();
        RegisterFeldShape();
        FDock = std::make_unique<QWidget>();
        FDock->resize(TFraEigenschaften::StreifenBreite, 2000);
        FPanel = TFraEigenschaften::DockTo(FDock.get());
        FModell = std::make_unique<TOPVFieldProps>();
        SetFieldProps(FModell.get());
        FModell->CreateGroups(FDock.get());
        FDock->show();
        FPanel->Expand();
    }
    void TearDown() override
    {
        // The model holds pointers to frames created inside the dock, so it goes before the dock
        // does.
        FModell.reset();
        FDock.reset();
        for (const auto &[typ, klasse] : FAlteKlassen)
            RegisterFeldKlasse(typ, klasse);
        test::EditFixture::TearDown();
    }
    template<class T> T *Neu()
    {
        auto feld = std::make_unique<T>(Bereich(1, 1), nullptr, 100, 100);
        feld->SetWidth(800);
        feld->SetHeight(400);
        feld->EndChanging();
        // The raw pointer is taken before the move: the collection then owns the field, while the
        // layer and the caller merely refer to it.
        T *raw = feld.get();
        felder.Add(std::move(feld));
        AktiverLayer()->AddFeld(raw);
        return raw;
    }

    std::vector<std::pair<TFeldType, TFeldKlasse>> FAlteKlassen;
    std::unique_ptr<QWidget> FDock;
    TFraEigenschaften *FPanel = nullptr;
    std::unique_ptr<TOPVFieldProps> FModell;
};

TEST_F(EigenschaftenMengenTextTest, TypedQuantityTextIsOneEntryRecordedBeforeAnotherFieldShows)
{
    auto *text = Neu<TFeldMengenText>();
    auto *zweites = Neu<TFeldMengenText>();
    FModell->ShowProps(text);
    TFraObjMengentext *frame = FModell->FFraObjMengentext;
    ASSERT_EQ(frame->Feld(), text);
    // Counted before typing, so the five keystrokes of "Menge" have to end up as a single entry.
    const int32_t vorher = undo.UndoCount();
    frame->REText->moveCursor(QTextCursor::End);
    QTest::keyClicks(frame->REText, QStringLiteral("Menge"));
    // Nothing has confirmed the typed text yet; showing the second field is what makes the panel
    // record it, and it must go to the first field.
    FModell->ShowProps(zweites);
    EXPECT_EQ(undo.UndoCount(), vorher + 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" (Text geändert)")));
    EXPECT_TRUE(QString::fromLatin1(text->MengenText()).contains(QStringLiteral("Menge")));
    EXPECT_FALSE(QString::fromLatin1(zweites->MengenText()).contains(QStringLiteral("Menge")));
    EXPECT_EQ(frame->Feld(), zweites);
}

TEST_F(EigenschaftenMengenTextTest, ASizeChangeReWrapsTheQuantityTextWhenTheMessageArrives)
{
    auto *text = Neu<TFeldMengenText>();
    FModell->ShowProps(text);
    TFraObjMengentext *frame = FModell->FFraObjMengentext;
    const int vorher = frame->REText->width();
    text->SetWidth(1600);
    ASSERT_TRUE(bool(FModell->Hooks.MengenTextUmbruch));
    FModell->Hooks.MengenTextUmbruch();
    // The hook only posts a message. The width is unchanged right after the call and grows once
    // the event loop has run, so code that needs the new wrapping at once can't rely on the hook
    // alone.
    EXPECT_EQ(frame->REText->width(), vorher);
    QApplication::processEvents();
    EXPECT_GT(frame->REText->width(), vorher);
}

TEST_F(EigenschaftenMengenTextTest, ARewrapStillPendingWhenTheFieldGoesNeverReachesIt)
{
    auto *text = Neu<TFeldMengenText>();
    FModell->ShowProps(text);
    TFraObjMengentext *frame = FModell->FFraObjMengentext;
    text->SetWidth(1600);
    FModell->Hooks.MengenTextUmbruch();
    const int vorher = frame->REText->width();
    // The field goes before the message arrives: the panel lets go of it, the frame re-wraps
    // while the field is still there, and the message finds nothing left to do.
    FModell->FeldGeht(text);
    const int danach = frame->REText->width();
    EXPECT_GT(danach, vorher);
    // Narrowing the field makes a late message visible: if it still re-wrapped for this field, the
    // editor's width would change from the value noted in danach.
    text->SetWidth(400);
    QApplication::processEvents();
    EXPECT_EQ(frame->REText->width(), danach);
}

TEST_F(EigenschaftenMengenTextTest, AShapeKindChosenInTheGridIsOneEntry)
{
    auto *shape = Neu<TFeldShape>();
    shape->SetOuterForm(esfRoundRect);
    FModell->ShowProps(shape);
    TFraObjShape *frame = FModell->FFraObjShape;
    ASSERT_EQ(frame->Feld(), shape);
    // Fixes the starting cell, so that the arrow key moves away from a known kind. The test asks
    // only that the kind differs afterwards, not which neighbour was reached.
    ASSERT_EQ(frame->BGOuterForm->Value(), NativeInt(esfRoundRect));
    const int32_t vorher = undo.UndoCount();
    frame->BGOuterForm->setFocus();
    QTest::keyClick(frame->BGOuterForm, Qt::Key_Right);
    EXPECT_NE(shape->OuterForm(), esfRoundRect);
    EXPECT_EQ(undo.UndoCount(), vorher + 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral(" (Äußere Form geändert)")));
}

} // namespace
} // namespace opv
