// The text editing modes of the real main window: "Textpfad bearbeiten" on a text field shows the
// path editor beside the locked window, the page view's mouse drags a curve point and the text
// follows, the page tab stays, and both editors' "Verwerfen" put everything back.
#include "app/OPV_Main.h"

#include "FensterHeim.h"

#include "base/Optionen.h"
#include "calfields/OPV_FeldText.h"
#include "controls/LayoutWindow.h"
#include "controls/MyTabCtrls.h"
#include "controls/Preview.h"
#include "dialogs/fields/EditTextPathFrm.h"
#include "dialogs/fields/EditTextRectFrm.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "editing/OPV_EditStuff.h"
#include "editing/UndoRedoStuff.h"
#include "fields/FeldShape.h"
#include "support/TestEnvironment.h"
#include "text/TextInfo.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

class FrmMainTextModusTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::RichteFensterProzessEin(); }

    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        FAltOptionen = Optionen();
        QString fehler;
        ASSERT_TRUE(test::RichteFensterHeimEin(
            FOrdner.path(), FOrdner.filePath(QStringLiteral("Vorlagen")), fehler))
            << fehler.toStdString();
        FFenster
            = std::make_unique<TFrmMain>(QStringList {QStringLiteral("opv"), QStringLiteral("-a")});
        ASSERT_TRUE(test::WarteAufStart(*FFenster));
        ASSERT_NE(FFenster->AktKalenderSeite(), nullptr);
        FFenster->Preview()->repaint();
    }

    void TearDown() override
    {
        FFenster.reset();
        SetLayoutGeaendert(false);
        Optionen() = FAltOptionen;
    }

    TLayoutWindow *Preview() const { return FFenster->Preview(); }

    template<class T> T *Neu(std::unique_ptr<T> Feld)
    {
        Feld->SetWidth(1200);
        Feld->SetHeight(500);
        Feld->FIstNeu = false;
        Feld->EndChanging();
        auto *feld = static_cast<T *>(FFenster->Felder().Add(std::move(Feld)));
        static_cast<TLayoutSeite *>(feld->Bereich()->Seite())->Layers()->AktLayer()->AddFeld(feld);
        return feld;
    }

    // A text along a curve of three points.
    TFeldText *Kurventext()
    {
        auto *feld = Neu(std::make_unique<TFeldText>(FFenster->AktKalenderSeite()->Bereich1(),
                                                     Preview()->Preview(), 300, 300));
        feld->SetText(QStringLiteral("Geschwungen"));
        feld->TextInfo().FTextRichtung = trGeschwungen;
        feld->TextInfo().FTextPfadTyp = tptKurve;
        feld->TextInfo().FCurvePts = {{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}};
        return feld;
    }

    void Waehle(TFeldBasis *Feld)
    {
        const TGPRectF r = Feld->WinRect();
        const int32_t x = int32_t(r.X + r.Width / 2);
        const int32_t y = int32_t(r.Y + r.Height / 2);
        Preview()->OnLayoutMouseMove(Preview(), {}, x, y);
        Preview()->OnLayoutMouseDown(Preview(), mbLeft, ssLeft, x, y);
        Preview()->OnLayoutMouseUp(Preview(), mbLeft, {}, x, y);
        FFenster->CheckItems();
        Preview()->repaint();
    }

    // The sheet point of a field point relative to its centre.
    static QPoint Blatt(const TFeldBasis &Feld, TGPPointF Relativ)
    {
        const TGPPointF null = Feld.PointToFieldCoords({0, 0});
        return {int(std::lround(Relativ.X - null.X)), int(std::lround(Relativ.Y - null.Y))};
    }

    void Ziehe(QPoint Von, QPoint Nach)
    {
        Preview()->OnLayoutMouseMove(Preview(), {}, Von.x(), Von.y());
        Preview()->OnLayoutMouseDown(Preview(), mbLeft, ssLeft, Von.x(), Von.y());
        Preview()->OnLayoutMouseMove(Preview(), ssLeft, Nach.x(), Nach.y());
        Preview()->OnLayoutMouseUp(Preview(), mbLeft, {}, Nach.x(), Nach.y());
    }

    QImage Seite()
    {
        Preview()->LayoutUpdate();
        Preview()->Preview()->repaint();
        return Preview()->Preview()->grab().toImage();
    }

    QTemporaryDir FOrdner;
    TOptionen FAltOptionen;
    std::unique_ptr<TFrmMain> FFenster;
};

TEST_F(FrmMainTextModusTest, ADraggedCurvePointReshapesTheTextAndVerwerfenPutsItBack)
{
    TFeldText *feld = Kurventext();
    Waehle(feld);
    ASSERT_EQ(AktFeld(), feld);
    QAction *pfad = FFenster->Action("AcEditTextPath");
    ASSERT_TRUE(pfad->isEnabled());
    const int32_t tab
        = FFenster->findChild<TOrvTabControl *>(QStringLiteral("TCPreview"))->TabIndex();
    const int32_t undos = UndoRedo()->UndoCount();
    const QImage normal = Seite();
    pfad->trigger();

    TFrmEditTextPath *editor = FFenster->FrmEditTextPath();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(),
              QStringLiteral("Verlauf des geschwungenen Textes bearbeiten:"));
    EXPECT_EQ(editor->pos(), FFenster->mapToGlobal(QPoint(412, 0)));
    EXPECT_TRUE(FFenster->TextPfadModus());
    EXPECT_FALSE(FFenster->menuBar()->isEnabled());
    // Another page tab is refused while the mode is on.
    auto *tabs = FFenster->findChild<TOrvTabControl *>(QStringLiteral("TCPreview"));
    if (tabs->Tabs().size() > 1) {
        tabs->SetTabIndex(tab == 0 ? 1 : 0);
        EXPECT_EQ(tabs->TabIndex(), tab);
    }

    const QImage vorher = Seite();
    ASSERT_GT(feld->FTextRect.Width, 0);
    const TGPRectF &r = feld->FTextRect;
    // Shift adds a point where the curve lies; the kind list counts it.
    const QPoint viertel = Blatt(*feld, {r.X + 0.25f * r.Width, r.Y + 0.5f * r.Height});
    QTest::keyPress(editor, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(editor->AddMode());
    Preview()->OnLayoutMouseMove(Preview(), {}, viertel.x(), viertel.y());
    EXPECT_EQ(FFenster->CursorNr(), 202);
    Preview()->OnLayoutMouseDown(Preview(), mbLeft, ssLeft, viertel.x(), viertel.y());
    Preview()->OnLayoutMouseUp(Preview(), mbLeft, {}, viertel.x(), viertel.y());
    EXPECT_EQ(feld->TextInfo().FCurvePts.size(), 4u);
    EXPECT_FALSE(editor->AddMode());
    EXPECT_EQ(FFenster->CursorNr(), 204);
    QTest::keyRelease(editor, Qt::Key_Shift);

    const QPoint mitte = Blatt(*feld, {r.X + 0.5f * r.Width, r.Y + 0.5f * r.Height});
    // Hovering over the inner point shows the move cursor.
    Preview()->OnLayoutMouseMove(Preview(), {}, mitte.x(), mitte.y());
    EXPECT_EQ(FFenster->CursorNr(), 204);
    Ziehe(mitte, mitte + QPoint(0, -150));
    const TGPPointF gezogen = feld->TextInfo().FCurvePts[2];
    EXPECT_NEAR(gezogen.X, 0.5f, 0.01f);
    EXPECT_LT(gezogen.Y, 0.5f - 100 / r.Height);
    const QImage danach = Seite();
    EXPECT_NE(vorher, danach) << "the text did not follow the point";

    editor->BtnVerwerfen->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(FFenster->TextPfadModus());
    EXPECT_TRUE(FFenster->menuBar()->isEnabled());
    EXPECT_FALSE(pfad->isChecked());
    const TPointFDynArray soll = {{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}};
    ASSERT_EQ(feld->TextInfo().FCurvePts.size(), soll.size());
    for (size_t i = 0; i < soll.size(); ++i) {
        EXPECT_EQ(feld->TextInfo().FCurvePts[i].X, soll[i].X);
        EXPECT_EQ(feld->TextInfo().FCurvePts[i].Y, soll[i].Y);
    }
    EXPECT_EQ(UndoRedo()->UndoCount(), undos);
    EXPECT_EQ(Seite(), normal);
}

// A Bézier path has no points to add or delete: Shift + click where the hidden plain curve
// runs and Ctrl + click on an inner support point change neither point list, the click on the
// support point still drags it, and the curve's count in the kind list stays.
TEST_F(FrmMainTextModusTest, PointModesLeaveBezierPathsAndTheHiddenCurveAlone)
{
    TFeldText *feld = Kurventext();
    // Four curve points, so that a deleted one would not be refused for the minimum of three.
    const TPointFDynArray kurve = {{0, 0.5f}, {0.3f, 0.5f}, {0.6f, 0.5f}, {1, 0.5f}};
    const TPointFDynArray bezier = {{0, 0.9f}, {0.3f, 0.1f}, {0.7f, 0.1f}, {1, 0.9f}};
    feld->TextInfo().FCurvePts = kurve;
    feld->TextInfo().FBezier4Pts = bezier;
    Waehle(feld);
    ASSERT_EQ(AktFeld(), feld);
    FFenster->Action("AcEditTextPath")->trigger();
    TFrmEditTextPath *editor = FFenster->FrmEditTextPath();
    ASSERT_TRUE(editor->isVisible());
    // The user picks the cubic Bézier kind in the editor's list.
    QComboBox *arten = editor->findChild<QComboBox *>(QStringLiteral("CBTextPfadTyp"));
    ASSERT_NE(arten, nullptr);
    const int zeile = arten->findData(int(tptBezier4));
    ASSERT_GE(zeile, 0);
    arten->setCurrentIndex(zeile);
    emit arten->activated(zeile);
    ASSERT_EQ(feld->TextInfo().FTextPfadTyp, tptBezier4);
    EXPECT_FALSE(editor->findChild<QWidget *>(QStringLiteral("PnAnkerpunkte"))->isEnabled());
    const QString kurvenText = arten->itemText(arten->findData(int(tptKurve)));
    Seite();
    ASSERT_GT(feld->FTextRect.Width, 0);
    const TGPRectF r = feld->FTextRect;
    const auto gleich = [](const TPointFDynArray &A, const TPointFDynArray &B) {
        if (A.size() != B.size())
            return false;
        for (size_t i = 0; i < A.size(); ++i)
            if (A[i].X != B[i].X || A[i].Y != B[i].Y)
                return false;
        return true;
    };
    const auto klicke = [&](QPoint P) {
        Preview()->OnLayoutMouseMove(Preview(), {}, P.x(), P.y());
        Preview()->OnLayoutMouseDown(Preview(), mbLeft, ssLeft, P.x(), P.y());
        Preview()->OnLayoutMouseUp(Preview(), mbLeft, {}, P.x(), P.y());
    };

    // Shift + click on the hidden curve, away from every Bézier point.
    const QPoint aufKurve = Blatt(*feld, {r.X + 0.45f * r.Width, r.Y + 0.5f * r.Height});
    QTest::keyPress(editor, Qt::Key_Shift, Qt::ShiftModifier);
    klicke(aufKurve);
    QTest::keyRelease(editor, Qt::Key_Shift);
    EXPECT_TRUE(gleich(feld->TextInfo().FCurvePts, kurve)) << "a point went into the hidden curve";
    EXPECT_TRUE(gleich(feld->TextInfo().FBezier4Pts, bezier));

    // Ctrl + click on the first inner support point: nothing is deleted, in neither list.
    const QPoint stuetze = Blatt(*feld, {r.X + 0.3f * r.Width, r.Y + 0.1f * r.Height});
    QTest::keyPress(editor, Qt::Key_Control, Qt::ControlModifier);
    Preview()->OnLayoutMouseMove(Preview(), {}, stuetze.x(), stuetze.y());
    EXPECT_EQ(FFenster->CursorNr(), 204);
    klicke(stuetze);
    QTest::keyRelease(editor, Qt::Key_Control);
    EXPECT_TRUE(gleich(feld->TextInfo().FCurvePts, kurve))
        << "a point of the hidden curve was deleted";
    EXPECT_TRUE(gleich(feld->TextInfo().FBezier4Pts, bezier));
    EXPECT_EQ(arten->itemText(arten->findData(int(tptKurve))), kurvenText);

    // The same press without a key moves the support point as before.
    Ziehe(stuetze, stuetze + QPoint(0, 60));
    EXPECT_GT(feld->TextInfo().FBezier4Pts[1].Y, 0.1f);
    EXPECT_TRUE(gleich(feld->TextInfo().FCurvePts, kurve));
    editor->BtnVerwerfen->click();
    EXPECT_TRUE(gleich(feld->TextInfo().FBezier4Pts, bezier));
}

TEST_F(FrmMainTextModusTest, TheRectangleEditorDragsAnEdgeAndVerwerfenRestoresItExactly)
{
    auto *feld = Neu(std::make_unique<TFeldShape>(FFenster->AktKalenderSeite()->Bereich1(),
                                                  Preview()->Preview(), 300, 300));
    feld->SetText(QStringLiteral("Form"));
    Waehle(feld);
    ASSERT_EQ(AktFeld(), feld);
    QAction *rechteck = FFenster->Action("AcEditTextRect");
    ASSERT_TRUE(rechteck->isEnabled());
    const TGPRectF alt = feld->OFPolygons().TextRect();
    const bool altStandard = feld->OFPolygons().StandardTR();
    rechteck->trigger();
    TFrmEditTextRect *editor = FFenster->FrmEditTextRect();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(),
              QStringLiteral("Ausgaberechteck für die Textausgabe bearbeiten:"));
    Seite();

    // The left edge of the text rectangle as last drawn: the first point from the field's left
    // along its middle line where the split cursor shows.
    const TGPRectF w = feld->WinRect();
    const int32_t y = int32_t(w.Y + w.Height / 2);
    int32_t kante = -1;
    for (int32_t x = int32_t(w.X) - 5; x < int32_t(w.X + w.Width / 2) && kante < 0; ++x) {
        Preview()->OnLayoutMouseMove(Preview(), {}, x, y);
        if (FFenster->CursorNr() == -14)
            kante = x;
    }
    ASSERT_GE(kante, 0) << "no edge under the mouse";
    Ziehe(QPoint(kante + 2, y), QPoint(kante + 200, y));
    EXPECT_GT(feld->OFPolygons().TextRect().X, alt.X);
    EXPECT_FALSE(feld->OFPolygons().StandardTR());
    editor->BtnCenter->click();
    SetLayoutGeaendert(false);
    editor->BtnVerwerfen->click();
    EXPECT_FALSE(FFenster->TextRechteckModus());
    EXPECT_EQ(feld->OFPolygons().TextRect().X, alt.X);
    EXPECT_EQ(feld->OFPolygons().TextRect().Y, alt.Y);
    EXPECT_EQ(feld->OFPolygons().TextRect().Width, alt.Width);
    EXPECT_EQ(feld->OFPolygons().TextRect().Height, alt.Height);
    EXPECT_EQ(feld->OFPolygons().StandardTR(), altStandard);
    EXPECT_FALSE(LayoutGeaendert());

    // "Übernehmen" keeps an edge dragged on the page and marks the document changed.
    rechteck->setChecked(false);
    rechteck->trigger();
    ASSERT_TRUE(editor->isVisible());
    Seite();
    editor->BtnFeldRand->click();
    editor->BtnUebernehmen->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(feld->OFPolygons().TextRect().Width, 1.0f);
    EXPECT_TRUE(LayoutGeaendert());
}

} // namespace
} // namespace opv
