#include "app/OPV_Main.h"

#include "FensterHeim.h"

#include "app/OPV_PaintingStuff.h"
#include "app/VorlagenSchreiber.h"
#include "app/ZentralDM.h"
#include "base/DateTime.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "controls/AppInterface.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/LayoutWindow.h"
#include "controls/Preview.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "editing/BefehlsEinstiege.h"
#include "editing/EditStuff.h"
#include "editing/OPV_EditStuff.h"
#include "editing/UndoRedoStuff.h"
#include "fields/FeldBild.h"
#include "fields/FeldGrafikText.h"
#include "fields/FeldRahmen.h"
#include "fields/GezeichneteGrafikschrift.h"
#include "fields/GraphicFonts.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"
#include "pictures/BildInfo.h"
#include "pictures/BilderPool.h"
#include "support/GrafikTextBild.h"
#include "support/ImagePixels.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace opv {
namespace {

// A started main window with a new document; the area fields are made on the shown page.
class FrmMainMausTest : public ::testing::Test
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
        FBereich = FFenster->AktKalenderSeite()->Bereich1();
        ASSERT_NE(FBereich, nullptr);
        Preview()->repaint();
    }

    void TearDown() override
    {
        FFenster.reset();
        SetLayoutGeaendert(false);
        Optionen() = FAltOptionen;
    }

    TLayoutWindow *Preview() const { return FFenster->Preview(); }
    TOPVEditHelper &Helfer() const { return *FFenster->EditHelfer(); }

    // An area field at a position relative to the area's top left corner.
    TFeldBasis *
    Flaeche(float X, float Y, float Breite, float Hoehe, TLayoutBereich *Bereich = nullptr)
    {
        TLayoutBereich *bereich = Bereich ? Bereich : FBereich;
        std::unique_ptr<TFeldBasis> neu = FeldKlasse(ftFlaeche)->Create(Preview()->Preview());
        neu->SetBereich(bereich);
        neu->SetPosX(X);
        neu->SetPosY(Y);
        neu->SetWidth(Breite);
        neu->SetHeight(Hoehe);
        neu->FIstNeu = false;
        neu->CalcRects();
        TFeldBasis *feld = FFenster->Felder().Add(std::move(neu));
        auto *seite = static_cast<TLayoutSeite *>(bereich->Seite());
        seite->Layers()->AktLayer()->AddFeld(feld);
        return feld;
    }

    // The page view's events in sheet units, as the layout window reports them.
    void Druecke(int32_t X, int32_t Y, TShiftState Shift = {}, TMouseButton Knopf = mbLeft)
    {
        Preview()->OnLayoutMouseDown(Preview(), Knopf, Shift | ssLeft, X, Y);
    }
    void Ziehe(int32_t X, int32_t Y, TShiftState Shift = {})
    {
        Preview()->OnLayoutMouseMove(Preview(), Shift | ssLeft, X, Y);
    }
    void Schwebe(int32_t X, int32_t Y, TShiftState Shift = {})
    {
        Preview()->OnLayoutMouseMove(Preview(), Shift, X, Y);
    }
    void Loese(int32_t X, int32_t Y, TShiftState Shift = {}, TMouseButton Knopf = mbLeft)
    {
        Preview()->OnLayoutMouseUp(Preview(), Knopf, Shift, X, Y);
    }
    void Klicke(int32_t X, int32_t Y, TShiftState Shift = {})
    {
        Schwebe(X, Y, Shift);
        Druecke(X, Y, Shift);
        Loese(X, Y, Shift);
    }
    static int32_t MitteX(const TFeldBasis *Feld)
    {
        return int32_t(Feld->WinRect().X + Feld->WinRect().Width / 2);
    }
    static int32_t MitteY(const TFeldBasis *Feld)
    {
        return int32_t(Feld->WinRect().Y + Feld->WinRect().Height / 2);
    }

    QTemporaryDir FOrdner;
    TOptionen FAltOptionen;
    std::unique_ptr<TFrmMain> FFenster;
    TLayoutBereich *FBereich = nullptr;
    test::TMeldungsWaechter FMeldungen;
};

// Moving at the centre and sizing at the lower right grip wait for more than 5 units.
TEST_F(FrmMainMausTest, ADragOfFiveUnitsNeitherMovesNorSizesSixStartsTheChange)
{
    TFeldBasis *feld = Flaeche(300, 300, 400, 300);
    Klicke(MitteX(feld), MitteY(feld));
    ASSERT_EQ(AktFeld(), feld);
    ASSERT_EQ(Helfer().SelCount(), 1);

    struct TFall
    {
        const char *Name;
        bool Ecke;
    };
    for (const TFall &fall : {TFall {"verschieben", false}, TFall {"Größe", true}}) {
        SCOPED_TRACE(fall.Name);
        const TGPRectF vorher = feld->WinRect();
        int32_t x = MitteX(feld);
        int32_t y = MitteY(feld);
        if (fall.Ecke) {
            // Just outside the corner, inside its grip.
            const QRect griff = feld->FMarks[mpBottomRight];
            ASSERT_FALSE(griff.isEmpty());
            x = griff.right();
            y = griff.bottom();
        }
        Schwebe(x, y);
        EXPECT_EQ(FFenster->HitArea(), fall.Ecke ? haBRight : haCenter);
        Druecke(x, y);
        Ziehe(x + 5, y - 5);
        EXPECT_EQ(feld->WinRect().X, vorher.X);
        EXPECT_EQ(feld->WinRect().Y, vorher.Y);
        EXPECT_EQ(feld->WinRect().Width, vorher.Width);
        EXPECT_EQ(feld->WinRect().Height, vorher.Height);
        Ziehe(x + 6, y);
        Loese(x + 6, y);
        if (fall.Ecke) {
            EXPECT_EQ(feld->WinRect().X, vorher.X);
            EXPECT_EQ(feld->WinRect().Width, vorher.Width + 6);
            EXPECT_EQ(feld->WinRect().Height, vorher.Height);
        } else {
            EXPECT_EQ(feld->WinRect().X, vorher.X + 6);
            EXPECT_EQ(feld->WinRect().Y, vorher.Y);
            EXPECT_EQ(feld->WinRect().Width, vorher.Width);
        }
        EXPECT_TRUE(LayoutGeaendert());
        SetLayoutGeaendert(false);
    }
}

// A fixed field stays where it is under a drag, and the document is not marked changed.
TEST_F(FrmMainMausTest, AFixedFieldIgnoresADrag)
{
    TFeldBasis *feld = Flaeche(300, 300, 400, 300);
    feld->FFixiert = true;
    const int32_t x = MitteX(feld);
    const int32_t y = MitteY(feld);
    Klicke(x, y);
    ASSERT_EQ(AktFeld(), feld);
    SetLayoutGeaendert(false);
    const TGPRectF vorher = feld->WinRect();
    Schwebe(x, y);
    Druecke(x, y);
    Ziehe(x + 40, y + 30);
    Loese(x + 40, y + 30);
    EXPECT_EQ(feld->WinRect().X, vorher.X);
    EXPECT_EQ(feld->WinRect().Y, vorher.Y);
    EXPECT_FALSE(LayoutGeaendert());
}

// With Ctrl on the centre the move waits for 11 units and then keeps to the axis chosen.
TEST_F(FrmMainMausTest, CtrlOnTheCentreLocksTheAxisAtElevenUnits)
{
    TFeldBasis *feld = Flaeche(300, 300, 400, 300);
    const int32_t x = MitteX(feld);
    const int32_t y = MitteY(feld);
    Klicke(x, y);
    ASSERT_EQ(AktFeld(), feld);
    const TGPRectF vorher = feld->WinRect();
    Schwebe(x, y, ssCtrl);
    Druecke(x, y, ssCtrl);
    Ziehe(x + 10, y + 10, ssCtrl);
    Ziehe(x - 10, y - 10, ssCtrl);
    EXPECT_EQ(feld->WinRect().X, vorher.X);
    EXPECT_EQ(feld->WinRect().Y, vorher.Y);
    Ziehe(x + 11, y + 10, ssCtrl);
    EXPECT_EQ(feld->WinRect().X, vorher.X + 11);
    EXPECT_EQ(feld->WinRect().Y, vorher.Y);
    // Once horizontal, a later vertical pull stays horizontal.
    Ziehe(x + 11, y + 40, ssCtrl);
    Loese(x + 11, y + 40, ssCtrl);
    EXPECT_EQ(feld->WinRect().X, vorher.X + 11);
    EXPECT_EQ(feld->WinRect().Y, vorher.Y);
}

// Shift+click adds an unselected field and removes a selected one; the current field stays, and
// the information panel counts the selection.
TEST_F(FrmMainMausTest, ShiftClickOnASelectedFieldRemovesItWithoutChangingTheCurrentField)
{
    TFeldBasis *erstes = Flaeche(100, 100, 200, 200);
    TFeldBasis *zweites = Flaeche(600, 100, 200, 200);
    Klicke(MitteX(erstes), MitteY(erstes));
    ASSERT_EQ(AktFeld(), erstes);
    auto *art = FFenster->findChild<QLabel *>(QStringLiteral("TxtArt"));
    auto *position = FFenster->findChild<QLabel *>(QStringLiteral("TxtPosition"));
    auto *box = FFenster->findChild<QGroupBox *>(QStringLiteral("GBFeldInfo"));
    ASSERT_NE(art, nullptr);
    ASSERT_NE(position, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(art->text(), erstes->GetTypeName());
    EXPECT_TRUE(StatusText().contains(QStringLiteral("auf Ebene ~") + AktiverLayer()->FName
                                      + QStringLiteral("~ ausgewählt.")))
        << StatusText().toStdString();
    EXPECT_EQ(position->text(),
              QLocale(QLocale::German).toString(erstes->AbsPosX() / 10.0, 'f', 1)
                  + QStringLiteral(" / ")
                  + QLocale(QLocale::German).toString(erstes->AbsPosY() / 10.0, 'f', 1));

    Klicke(MitteX(zweites), MitteY(zweites), ssShift);
    EXPECT_EQ(Helfer().SelCount(), 2);
    EXPECT_TRUE(zweites->Selected());
    EXPECT_EQ(AktFeld(), erstes);
    EXPECT_EQ(box->title(), QStringLiteral("2 Felder ausgewählt:"));

    Klicke(MitteX(zweites), MitteY(zweites), ssShift);
    EXPECT_EQ(Helfer().SelCount(), 1);
    EXPECT_FALSE(zweites->Selected());
    EXPECT_EQ(AktFeld(), erstes);
    EXPECT_EQ(art->text(), erstes->GetTypeName());
}

// A second click on a selected field that can turn switches its marks; a fixed one keeps them.
TEST_F(FrmMainMausTest, ClickingASelectedRotatableFieldSwitchesItsMarks)
{
    struct TFall
    {
        const char *Name;
        bool Fixiert;
    };
    for (const TFall &fall : {TFall {"drehbar", false}, TFall {"fixiert", true}}) {
        SCOPED_TRACE(fall.Name);
        TFeldBasis *feld = Flaeche(fall.Fixiert ? 700 : 100, 100, 200, 200);
        feld->FCanRotate = true;
        feld->FFixiert = fall.Fixiert;
        Klicke(MitteX(feld), MitteY(feld));
        ASSERT_EQ(AktFeld(), feld);
        EXPECT_FALSE(feld->FShowRotMarks);
        Klicke(MitteX(feld), MitteY(feld));
        EXPECT_EQ(feld->FShowRotMarks, !fall.Fixiert);
        Klicke(MitteX(feld), MitteY(feld));
        EXPECT_FALSE(feld->FShowRotMarks);
        // A double click opens the field and leaves the next click a single one.
        Preview()->OnLayoutDblClick(Preview());
        Druecke(MitteX(feld), MitteY(feld));
        Loese(MitteX(feld), MitteY(feld));
        EXPECT_FALSE(feld->FShowRotMarks);
        Klicke(MitteX(feld), MitteY(feld));
        EXPECT_EQ(feld->FShowRotMarks, !fall.Fixiert);
        Klicke(MitteX(feld), MitteY(feld));
    }
}

// A drag at a rotation mark turns the field about its centre, recorded once as a turn.
TEST_F(FrmMainMausTest, ADragAtARotationMarkTurnsTheField)
{
    ASSERT_NE(UndoRedo(), nullptr);
    TFeldBasis *feld = Flaeche(300, 300, 400, 300);
    feld->FCanRotate = true;
    Klicke(MitteX(feld), MitteY(feld));
    Klicke(MitteX(feld), MitteY(feld));
    ASSERT_TRUE(feld->FShowRotMarks);
    const QRect griff = feld->FMarks[mpTopRight];
    ASSERT_FALSE(griff.isEmpty());
    const int32_t x = griff.right();
    const int32_t y = griff.top();
    Schwebe(x, y);
    ASSERT_EQ(FFenster->HitArea(), haRotate);
    const int32_t schritte = UndoRedo()->UndoCount();
    Druecke(x, y);
    // A quarter turn about the centre.
    const TGPPointF mitte = feld->Center();
    const int32_t zielX = int32_t(mitte.X - (float(y) - mitte.Y));
    const int32_t zielY = int32_t(mitte.Y + (float(x) - mitte.X));
    Ziehe((x + zielX) / 2, (y + zielY) / 2 - 40);
    Ziehe(zielX, zielY);
    Loese(zielX, zielY);
    EXPECT_TRUE(feld->Rotated());
    EXPECT_NEAR(std::abs(feld->FldAngle()), 90, 2);
    EXPECT_EQ(UndoRedo()->UndoCount(), schritte + 1);
    EXPECT_TRUE(UndoRedo()->GetUndoText().contains(QStringLiteral("Drehung verändert")))
        << UndoRedo()->GetUndoText().toStdString();
    EXPECT_TRUE(LayoutGeaendert());
}

// A selection frame drawn by the real mouse selects the fields wholly inside it on the shown page,
// not one it cuts nor one of another page at the same place.
TEST_F(FrmMainMausTest, ASelectionFrameSelectsOnlyFieldsWhollyInsideAndOnTheShownPage)
{
    TFeldBasis *innen = Flaeche(200, 200, 150, 150);
    TFeldBasis *geschnitten = Flaeche(500, 200, 300, 150);
    // The title page lies outside the period: another page with areas of its own.
    TKalenderSeite *andere = FFenster->Kalender().GetSeiteVonIndex(-2);
    ASSERT_NE(andere, nullptr);
    ASSERT_NE(andere, FFenster->AktKalenderSeite());
    ASSERT_NE(andere->Bereich1(), nullptr);
    TFeldBasis *fremd = Flaeche(200, 200, 150, 150, andere->Bereich1());

    TPreview *preview = Preview()->Preview();
    const QTransform pixel = preview->SheetTransform(nullptr);
    const float x0 = FBereich->FPaintRect.X;
    const float y0 = FBereich->FPaintRect.Y;
    const QPoint start = pixel.map(QPointF(x0 + 150, y0 + 150)).toPoint();
    const QPoint ende = pixel.map(QPointF(x0 + 650, y0 + 400)).toPoint();
    ASSERT_NEAR(preview->MouseXToMM(start.x()), x0 + 150, 5);
    auto sende = [preview](QEvent::Type Typ, const QPoint &Punkt, Qt::MouseButton Knopf,
                           Qt::MouseButtons Knoepfe) {
        QMouseEvent event(Typ, QPointF(Punkt), preview->mapToGlobal(QPointF(Punkt)), Knopf, Knoepfe,
                          Qt::NoModifier);
        QApplication::sendEvent(preview, &event);
    };
    sende(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
    sende(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sende(QEvent::MouseMove, (start + ende) / 2, Qt::NoButton, Qt::LeftButton);
    sende(QEvent::MouseMove, ende, Qt::NoButton, Qt::LeftButton);
    sende(QEvent::MouseButtonRelease, ende, Qt::LeftButton, Qt::NoButton);

    EXPECT_TRUE(innen->Selected());
    EXPECT_FALSE(geschnitten->Selected());
    EXPECT_FALSE(fremd->Selected());
    EXPECT_EQ(Helfer().SelCount(), 1);
    EXPECT_EQ(AktFeld(), innen);
}

// A new area field: the press places it, the drag sizes it from its lower right corner, the
// release puts it on the active layer, records it as new and ends the new-field mode.
TEST_F(FrmMainMausTest, ANewAreaFieldPlacedByPressAndDragIsRecordedAndSelected)
{
    const int32_t felder = FFenster->Felder().Count();
    FFenster->SetNeuesFeld(ftFlaeche, crFeldFlaeche);
    const int32_t x = int32_t(FBereich->FPaintRect.X) + 200;
    const int32_t y = int32_t(FBereich->FPaintRect.Y) + 200;
    Druecke(x, y);
    Ziehe(x + 150, y + 100);
    Ziehe(x + 250, y + 120);
    Loese(x + 250, y + 120);
    ASSERT_EQ(FFenster->Felder().Count(), felder + 1);
    TFeldBasis *feld = AktFeld();
    ASSERT_NE(feld, nullptr);
    EXPECT_EQ(feld->FeldType(), ftFlaeche);
    EXPECT_TRUE(feld->Selected());
    EXPECT_EQ(Helfer().SelCount(), 1);
    EXPECT_GE(AktiverLayer()->IndexOfFeld(feld), 0);
    EXPECT_NEAR(feld->Width(), 250, 1);
    EXPECT_NEAR(feld->Height(), 120, 1);
    EXPECT_EQ(FFenster->NeuesFeld(), ftKeins);
    EXPECT_TRUE(LayoutGeaendert());
    ASSERT_NE(UndoRedo(), nullptr);
    EXPECT_TRUE(UndoRedo()->GetUndoText().contains(QStringLiteral("neu")))
        << UndoRedo()->GetUndoText().toStdString();
}

// The ink of a graphic text field painted at its size, a pixel per sheet unit, in the field's own
// picture: empty when nothing shows.
QRect GrafiktextTinte(TFeldGrafikText &Feld)
{
    Feld.ResetTextChars();
    return test::InkBounds(test::MaleGrafikText(Feld, int(Feld.Width()), int(Feld.Height())), 255);
}

// A new graphic text placed by a click holds its text "Grafiktext" at the default height whole,
// with room on every side; one the user drags keeps the size dragged, also where the text does
// not fit. In a process of its own, whose graphic font pool holds the shipped font alone.
TEST_F(FrmMainMausTest, ANewGraphicTextByAClickHoldsItsTextADraggedOneKeepsItsSize)
{
    QString ausgabe;
    EXPECT_TRUE(test::RunTestInChild(
        QStringLiteral("FrmMainMausTest.DISABLED_NeuerGrafiktextImKind"), {}, ausgabe))
        << ausgabe.toStdString();
}

TEST_F(FrmMainMausTest, DISABLED_NeuerGrafiktextImKind)
{
    GraphicsFontsPool().AddNewFont(ZeichneGrafikschrift());
    ASSERT_EQ(GraphicsFontsPool().Count(), 1);
    // The dialog of a new field is taken as accepted.
    SetzeEinstieg(QStringLiteral("TDlgFeldGrafikText"), [](TEinstiegsAufruf &Aufruf) {
        if (Aufruf.Feld->FIstNeu) {
            Aufruf.Feld->FIstNeu = false;
            UndoRedo()->AddUndoNew(QStringLiteral("neu"), Aufruf.Feld, true);
        }
        return true;
    });
    TPreview *seite = Preview()->Preview();
    const auto pixel = [&](float X, float Y) {
        const TRect r = seite->SheetRectToWinRect(
            Rect(int32_t(FBereich->FPaintRect.X + X), int32_t(FBereich->FPaintRect.Y + Y),
                 int32_t(FBereich->FPaintRect.X + X) + 1, int32_t(FBereich->FPaintRect.Y + Y) + 1));
        return QPoint(r.Left, r.Top);
    };
    struct TFall
    {
        const char *Name;
        float Breite; // dragged, in sheet units, leftwards and upwards when negative; 0 for a
                      // click
        float Hoehe;
    };
    for (const TFall &fall :
         {TFall {"Klick", 0, 0}, TFall {"300 x 300", 300, 300}, TFall {"900 x 250", 900, 250},
          TFall {"300 x 300 nach links oben", -300, -300}}) {
        SCOPED_TRACE(fall.Name);
        FFenster->Action("AcFelderGrafikText")->trigger();
        ASSERT_EQ(FFenster->NeuesFeld(), ftGrafikText);
        const QPoint von = pixel(600, 600);
        const QPoint nach = pixel(600 + fall.Breite, 600 + fall.Hoehe);
        QTest::mouseMove(seite, von);
        QTest::mousePress(seite, Qt::LeftButton, {}, von);
        for (int schritt = 1; schritt <= 4 && von != nach; ++schritt)
            QTest::mouseMove(seite, von + (nach - von) * schritt / 4);
        QTest::mouseRelease(seite, Qt::LeftButton, {}, nach);
        QApplication::processEvents();
        auto *feld = dynamic_cast<TFeldGrafikText *>(AktFeld());
        ASSERT_NE(feld, nullptr);
        EXPECT_FALSE(feld->FIstNeu);
        ASSERT_EQ(feld->Text(), QStringLiteral("Grafiktext"));
        if (fall.Breite != 0) {
            // The mouse lands on whole pixels: a unit or two either way.
            EXPECT_NEAR(feld->Width(), std::abs(fall.Breite), 4);
            EXPECT_NEAR(feld->Height(), std::abs(fall.Hoehe), 4);
            continue;
        }
        EXPECT_GE(feld->Width(), 500);
        EXPECT_GE(feld->Height(), 500);
        const QRect tinte = GrafiktextTinte(*feld);
        ASSERT_FALSE(tinte.isEmpty());
        // Nothing cut at the field's edges: room left and right, above and below.
        EXPECT_GT(tinte.left(), 0) << feld->Width();
        EXPECT_LT(tinte.right(), int(feld->Width()) - 1) << feld->Width();
        EXPECT_GT(tinte.top(), 0);
        EXPECT_LT(tinte.bottom(), int(feld->Height()) - 1);
    }
}

// The page view's picture as the user sees it (the sheet with the feedback drawn over it) and the
// sheet painted anew with every field's picture made again.
std::pair<QImage, QImage> GezeigtUndFrisch(TFrmMain &Fenster)
{
    TPreview *seite = Fenster.Preview()->Preview();
    QApplication::processEvents();
    const QImage gezeigt = seite->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int32_t i = 0; i < Fenster.Felder().Count(); ++i)
        Fenster.Felder().Items(i)->FreeShowBitmap();
    seite->PaintBuffer();
    return {gezeigt, seite->Buffer().convertToFormat(QImage::Format_RGB32)};
}

// A new text field placed by press and drag and given its text, dragged at its centre, sized at
// its lower right corner, the size undone and redone, then the field left: each step through the
// page view's own mouse events and the window's actions. The page view then shows exactly what
// the sheet painted anew shows: no dotted frame of an earlier place, no outline of the text.
void BearbeiteNeuenText(TFrmMain &Fenster, const QString &Artefakt)
{
    SetzeEinstieg(QStringLiteral("TDlgFeldText"), [](TEinstiegsAufruf &Aufruf) {
        auto *text = dynamic_cast<TFeldTextBasis *>(Aufruf.Feld);
        if (!text)
            return false;
        text->SetText(QStringLiteral("Hallo Welt"));
        if (text->FIstNeu) {
            text->FIstNeu = false;
            if (TUndoRedo *undo = UndoRedo())
                undo->AddUndoNew(QStringLiteral("neu"), text, true);
        }
        return true;
    });
    TPreview *seite = Fenster.Preview()->Preview();
    TLayoutBereich *bereich = Fenster.AktKalenderSeite()->Bereich1();
    const auto pixel = [&](float X, float Y) {
        const TRect r = seite->SheetRectToWinRect(
            Rect(int32_t(bereich->FPaintRect.X + X), int32_t(bereich->FPaintRect.Y + Y),
                 int32_t(bereich->FPaintRect.X + X) + 1, int32_t(bereich->FPaintRect.Y + Y) + 1));
        return QPoint(r.Left, r.Top);
    };
    const auto ziehe = [&](QPoint Von, QPoint Nach) {
        QTest::mouseMove(seite, Von);
        QTest::mousePress(seite, Qt::LeftButton, {}, Von);
        for (int schritt = 1; schritt <= 8; ++schritt)
            QTest::mouseMove(seite, Von + (Nach - Von) * schritt / 8);
        QTest::mouseRelease(seite, Qt::LeftButton, {}, Nach);
        QApplication::processEvents();
    };
    Fenster.Action("AcFelderText")->trigger();
    ziehe(pixel(300, 300), pixel(1300, 800));
    TFeldBasis *feld = AktFeld();
    ASSERT_NE(feld, nullptr);
    ASSERT_EQ(feld->FeldType(), ftText);
    const TGPRectF platz = feld->WinRect();
    const auto mitte = [&] {
        const TGPRectF r = feld->WinRect();
        return pixel(r.X + r.Width / 2 - bereich->FPaintRect.X,
                     r.Y + r.Height / 2 - bereich->FPaintRect.Y);
    };
    ziehe(mitte(), mitte() + QPoint(60, 40));
    EXPECT_NE(feld->WinRect().X, platz.X);
    const TGPRectF verschoben = feld->WinRect();
    // The lower right grip.
    const QRect griff = feld->FMarks[mpBottomRight];
    ASSERT_FALSE(griff.isEmpty());
    const QPoint ecke = pixel(float(griff.center().x()) - bereich->FPaintRect.X,
                              float(griff.center().y()) - bereich->FPaintRect.Y);
    ziehe(ecke, ecke + QPoint(50, 30));
    EXPECT_GT(feld->WinRect().Width, verschoben.Width);
    Fenster.Action("AcEditUndo")->trigger();
    QApplication::processEvents();
    Fenster.Action("AcEditRedo")->trigger();
    QApplication::processEvents();
    // Left: a click on the empty sheet.
    const QPoint leer = pixel(100, 1900);
    QTest::mouseMove(seite, leer);
    QTest::mouseClick(seite, Qt::LeftButton, {}, leer);
    ASSERT_EQ(AktFeld(), nullptr);

    const auto [gezeigt, frisch] = GezeigtUndFrisch(Fenster);
    ASSERT_EQ(gezeigt.size(), frisch.size());
    int64_t anders = 0;
    for (int y = 0; y < gezeigt.height(); ++y)
        for (int x = 0; x < gezeigt.width(); ++x)
            anders += gezeigt.pixel(x, y) != frisch.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(anders, 0) << "Pixel, die eine frisch gemalte Seite nicht hat";
    if (const QString ordner = test::ArtifactsFolder(); !Artefakt.isEmpty() && !ordner.isEmpty()) {
        QImage beide(gezeigt.width() * 2 + 8, gezeigt.height(), QImage::Format_RGB32);
        beide.fill(Qt::black);
        QPainter maler(&beide);
        maler.drawImage(0, 0, gezeigt);
        maler.drawImage(gezeigt.width() + 8, 0, frisch);
        maler.end();
        beide.save(QDir(ordner).filePath(Artefakt));
    }
    test::SetzeTestEinstiege();
}

TEST_F(FrmMainMausTest, AfterMoveSizeUndoAndRedoThePageShowsAFreshPaint)
{
    BearbeiteNeuenText(*FFenster, QString());
}

TEST_F(FrmMainMausTest, MainWindowAfterEditsArtifact)
{
    if (test::ArtifactsFolder().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    BearbeiteNeuenText(*FFenster, QStringLiteral("main-window-after-edits.png"));
}

// "Neuer Rahmen" and a press and drag on the page make a frame field of the dragged size,
// recorded as new on the active layer.
TEST_F(FrmMainMausTest, TheFrameCommandAndADragMakeAFrameField)
{
    const int32_t felder = FFenster->Felder().Count();
    QAction *rahmen = FFenster->Action("AcFelderRahmen");
    ASSERT_NE(rahmen, nullptr);
    EXPECT_EQ(rahmen->text(), QStringLiteral("Neuer &Rahmen"));
    ASSERT_TRUE(rahmen->isEnabled());
    rahmen->trigger();
    EXPECT_EQ(FFenster->NeuesFeld(), ftDynRahmen);
    const int32_t x = int32_t(FBereich->FPaintRect.X) + 200;
    const int32_t y = int32_t(FBereich->FPaintRect.Y) + 200;
    Druecke(x, y);
    Ziehe(x + 300, y + 150);
    Ziehe(x + 400, y + 250);
    Loese(x + 400, y + 250);
    ASSERT_EQ(FFenster->Felder().Count(), felder + 1);
    auto *feld = dynamic_cast<TFeldRahmen *>(AktFeld());
    ASSERT_NE(feld, nullptr);
    EXPECT_EQ(feld->FeldType(), ftDynRahmen);
    EXPECT_EQ(feld->RahmenType(), rtLinien);
    EXPECT_EQ(feld->LinienInfos().size(), 3u);
    EXPECT_NEAR(feld->Width(), 400, 1);
    EXPECT_NEAR(feld->Height(), 250, 1);
    EXPECT_GE(AktiverLayer()->IndexOfFeld(feld), 0);
    EXPECT_EQ(FFenster->NeuesFeld(), ftKeins);
    ASSERT_NE(UndoRedo(), nullptr);
    EXPECT_TRUE(UndoRedo()->GetUndoText().contains(QStringLiteral("neu")))
        << UndoRedo()->GetUndoText().toStdString();
}

// Ctrl with the arrow keys moves the selection by the step, Delete removes it.
TEST_F(FrmMainMausTest, CtrlArrowsMoveTheSelectionAndDeleteRemovesIt)
{
    TFeldBasis *feld = Flaeche(300, 300, 200, 200);
    Klicke(MitteX(feld), MitteY(feld));
    ASSERT_EQ(AktFeld(), feld);
    FFenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FFenster.get()));
    Preview()->Preview()->setFocus();
    const float x = feld->WinRect().X;
    const float y = feld->WinRect().Y;
    ASSERT_NE(UndoRedo(), nullptr);
    const int32_t schritte = UndoRedo()->UndoCount();
    // Ctrl stays down over the whole run (the test library's clicks would release it each time).
    auto taste = [this](QEvent::Type Typ, int Key, Qt::KeyboardModifiers Mods) {
        QKeyEvent event(Typ, Key, Mods);
        QApplication::sendEvent(Preview()->Preview(), &event);
    };
    taste(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    for (const int pfeil : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
        taste(QEvent::KeyPress, pfeil, Qt::ControlModifier);
        taste(QEvent::KeyRelease, pfeil, Qt::ControlModifier);
    }
    EXPECT_TRUE(MoveUndoDone());
    taste(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_FLOAT_EQ(feld->WinRect().X, x + 2 * MoveSizeStep());
    EXPECT_FLOAT_EQ(feld->WinRect().Y, y + MoveSizeStep());
    EXPECT_FALSE(MoveUndoDone());
    // The run of keys is one step; the next run records again.
    EXPECT_EQ(UndoRedo()->UndoCount(), schritte + 1);
    QTest::keyClick(Preview()->Preview(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(UndoRedo()->UndoCount(), schritte + 2);
    EXPECT_FLOAT_EQ(feld->WinRect().X, x + MoveSizeStep());

    // Shift tells what the arrows would do with the selection.
    QTest::keyPress(Preview()->Preview(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(StatusText().startsWith(QStringLiteral("~Umschalt~: ")))
        << StatusText().toStdString();
    EXPECT_TRUE(StatusText().endsWith(
        QStringLiteral(" mit Pfeiltasten Größe verändern. ~Klick~ auf Objekt erweitert Auwahl "
                       "bzw. entfernt Objekt daraus.")));
    QTest::keyRelease(Preview()->Preview(), Qt::Key_Shift, Qt::NoModifier);

    const int32_t felder = FFenster->Felder().Count();
    const int32_t id = feld->ID();
    QTest::keyClick(Preview()->Preview(), Qt::Key_Delete);
    EXPECT_EQ(FFenster->Felder().Count(), felder - 1);
    EXPECT_EQ(FFenster->Felder().Find(id), nullptr);
    EXPECT_EQ(AktFeld(), nullptr);
    EXPECT_EQ(Helfer().SelCount(), 0);
}

// Ctrl+Tab makes the next field of the active layer the only selected one, Ctrl+Shift+Tab the one
// before, round the ends.
TEST_F(FrmMainMausTest, CtrlTabStepsThroughTheActiveLayer)
{
    const int32_t vorhanden = AktiverLayer()->Count();
    TFeldBasis *erstes = Flaeche(100, 100, 200, 200);
    TFeldBasis *zweites = Flaeche(600, 100, 200, 200);
    Klicke(MitteX(erstes), MitteY(erstes));
    ASSERT_EQ(AktFeld(), erstes);
    FFenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FFenster.get()));
    Preview()->Preview()->setFocus();
    QTest::keyClick(Preview()->Preview(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(AktFeld(), zweites);
    EXPECT_EQ(Helfer().SelCount(), 1);
    EXPECT_FALSE(erstes->Selected());
    QTest::keyClick(Preview()->Preview(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(AktFeld(), erstes);
    QTest::keyClick(Preview()->Preview(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(Preview()->Preview(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(AktFeld(), AktiverLayer()->GetFeld(0)) << vorhanden;
}

// Guide lines record their steps through the window; a press on a line and a drag move it, and
// Delete takes the active line before any field.
TEST_F(FrmMainMausTest, GuideLinesRecordTheirStepsAndDeleteTakesTheActiveLineFirst)
{
    ASSERT_NE(UndoRedo(), nullptr);
    TFeldBasis *feld = Flaeche(100, 100, 200, 200);
    TFuehrungslinien *linien = AktFuehrungslinien();
    ASSERT_NE(linien, nullptr);
    linien->SetSichtbar(true);
    const int32_t seite = FFenster->AktKalenderSeite()->FSeitenID;
    const float x = FBereich->FPaintRect.X + 800;
    const float y = FBereich->FPaintRect.Y + 600;
    SetLayoutGeaendert(false);
    TFuehrungslinie *linie = linien->CreateNewLine(seite, 0, x, y);
    ASSERT_NE(linie, nullptr);
    EXPECT_EQ(UndoRedo()->GetUndoAction(), uaGuidelineNew);
    EXPECT_TRUE(LayoutGeaendert());
    const float vorher = linie->DrehPosY();

    Schwebe(int32_t(x), int32_t(vorher));
    Druecke(int32_t(x), int32_t(vorher));
    EXPECT_EQ(linien->AktLinie(), linie);
    Ziehe(int32_t(x), int32_t(vorher) + 2);
    Ziehe(int32_t(x), int32_t(vorher) + 50);
    EXPECT_TRUE(FFenster->Painter().FLineMoving);
    Loese(int32_t(x), int32_t(vorher) + 50);
    EXPECT_FALSE(FFenster->Painter().FLineMoving);
    EXPECT_NEAR(linie->DrehPosY(), vorher + 50, 1);
    EXPECT_EQ(UndoRedo()->GetUndoAction(), uaGuidelineChanged);

    FFenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FFenster.get()));
    Preview()->Preview()->setFocus();
    Klicke(MitteX(feld), MitteY(feld));
    linien->ActivateLine(linie->ID());
    QTest::keyClick(Preview()->Preview(), Qt::Key_Delete);
    EXPECT_EQ(linien->Count(), 0);
    EXPECT_EQ(UndoRedo()->GetUndoAction(), uaGuidelineDeleted);
    EXPECT_NE(FFenster->Felder().Find(feld->ID()), nullptr);
}

// A picture dropped on a filled area field replaces the fill once the question is answered, and
// the change is recorded.
TEST_F(FrmMainMausTest, APictureDroppedOnAFilledFieldBecomesItsFill)
{
    ASSERT_NE(UndoRedo(), nullptr);
    TFeldBasis *feld = Flaeche(100, 100, 300, 300);
    ASSERT_TRUE(feld->HasFilling());
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    const QString name = FOrdner.filePath(QStringLiteral("Fuellung.png"));
    ASSERT_TRUE(bild.save(name));
    const int32_t felder = FFenster->Felder().Count();
    Preview()->OnDropFiles(Preview(), {name}, TPoint {MitteX(feld), MitteY(feld)});
    ASSERT_EQ(FMeldungen.Texte.size(), 1);
    EXPECT_TRUE(FMeldungen.Texte.first().contains(
        QStringLiteral("Soll die aktuelle Füllung des ausgewählten Feldes")));
    EXPECT_EQ(FFenster->Felder().Count(), felder);
    EXPECT_EQ(UndoRedo()->GetUndoAction(), uaFieldChanged);
    EXPECT_TRUE(UndoRedo()->GetUndoText().contains(QStringLiteral("Füllung duch Bild ersetzt")))
        << UndoRedo()->GetUndoText().toStdString();
    EXPECT_TRUE(LayoutGeaendert());
}

// The picture kinds' classes taken out for a test that brings a stand-in of its own, and put
// back when it ends.
struct TOhneBildKlassen
{
    TOhneBildKlassen()
    {
        for (TFeldType typ : {ftBild, ftKalBilder}) {
            if (const TFeldKlasse *klasse = FeldKlasse(typ))
                FAlt.emplace_back(typ, *klasse);
            RegisterFeldKlasse(typ, {});
        }
    }
    ~TOhneBildKlassen()
    {
        for (const auto &[typ, klasse] : FAlt)
            RegisterFeldKlasse(typ, klasse);
    }
    std::vector<std::pair<TFeldType, TFeldKlasse>> FAlt;
};

// Pictures dropped on an empty spot become fields in rows until the area is full; without a
// picture kind nothing is made and nothing is asked.
TEST_F(FrmMainMausTest, DroppedPicturesFillRowsUntilTheAreaIsFull)
{
    const TOhneBildKlassen ohneBilder;
    QStringList dateien;
    for (int32_t i = 0; i < 20; ++i) {
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(Qt::red);
        const QString name = FOrdner.filePath(QStringLiteral("Bild%1.png").arg(i));
        ASSERT_TRUE(bild.save(name));
        dateien.append(name);
    }
    const TPoint punkt {int32_t(FBereich->FPaintRect.X + FBereich->FRndLinks),
                        int32_t(FBereich->FPaintRect.Y + FBereich->FRndOben)};
    const int32_t felder = FFenster->Felder().Count();
    Preview()->OnDropFiles(Preview(), dateien, punkt);
    EXPECT_EQ(FFenster->Felder().Count(), felder);
    EXPECT_TRUE(FMeldungen.Texte.isEmpty());

    // An area field stands in for the picture kind.
    RegisterFeldKlasse(ftBild, *FeldKlasse(ftFlaeche));
    Preview()->OnDropFiles(Preview(), dateien, punkt);
    RegisterFeldKlasse(ftBild, {});
    EXPECT_EQ(FMeldungen.Texte.size(), 1);
    const int32_t gemacht = FFenster->Felder().Count() - felder;
    EXPECT_GT(gemacht, 0);
    EXPECT_LT(gemacht, 20);
    const float unten = FBereich->FPaintRect.Y + FBereich->FPaintRect.Height - FBereich->FRndUnten;
    std::vector<TFeldBasis *> neue;
    for (int32_t i = 0; i < FFenster->Felder().Count(); ++i)
        if (FFenster->Felder().Items(i)->Bereich() == FBereich)
            neue.push_back(FFenster->Felder().Items(i));
    ASSERT_EQ(int32_t(neue.size()), gemacht);
    for (const TFeldBasis *feld : neue) {
        EXPECT_EQ(feld->Width(), 500);
        EXPECT_LE(feld->WinRect().Y + feld->WinRect().Height, unten);
        for (const TFeldBasis *anderes : neue) {
            const TGPRectF &a = feld->WinRect();
            const TGPRectF &b = anderes->WinRect();
            const bool ueberlappt = a.X < b.X + b.Width && b.X < a.X + a.Width
                && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
            EXPECT_TRUE(anderes == feld || !ueberlappt);
        }
    }
    EXPECT_EQ(AktFeld(), neue.back());
    EXPECT_TRUE(LayoutGeaendert());
}

// While the text rectangle is edited the page view neither selects nor takes files; the message
// 87D7 enables the action only for a current field that can edit its rectangle.
TEST_F(FrmMainMausTest, TheTextRectangleModeHoldsThePageView)
{
    TFeldBasis *feld = Flaeche(100, 100, 200, 200);
    QAction *rechteck = FFenster->Action("AcEditTextRect");
    ASSERT_NE(rechteck, nullptr);
    rechteck->setEnabled(true);
    FFenster->SendMainMessage(WM_CheckTextRect);
    EXPECT_FALSE(rechteck->isEnabled());

    rechteck->setEnabled(true);
    rechteck->trigger();
    EXPECT_TRUE(FFenster->TextRechteckModus());
    Klicke(MitteX(feld), MitteY(feld));
    EXPECT_EQ(AktFeld(), nullptr);
    EXPECT_FALSE(feld->Selected());
    bool annehmen = true;
    Preview()->OnAcceptFiles(Preview(), {}, annehmen);
    EXPECT_FALSE(annehmen);

    rechteck->trigger();
    EXPECT_FALSE(FFenster->TextRechteckModus());
    // Disabling the action ends the mode as well.
    rechteck->trigger();
    ASSERT_TRUE(FFenster->TextRechteckModus());
    rechteck->setEnabled(false);
    EXPECT_FALSE(FFenster->TextRechteckModus());
    EXPECT_FALSE(rechteck->isChecked());
    Klicke(MitteX(feld), MitteY(feld));
    EXPECT_EQ(AktFeld(), feld);
    FFenster->SendMainMessage(WM_CheckTextRect);
    EXPECT_EQ(rechteck->isEnabled(), feld->CanEditTextRect());
}

// Picture files on the clipboard become picture fields in rows from the area's margins after the
// question; without a picture kind nothing is asked and nothing made.
TEST_F(FrmMainMausTest, PicturesPastedFromTheClipboardBecomeFieldsInRows)
{
    const TOhneBildKlassen ohneBilder;
    ASSERT_NE(UndoRedo(), nullptr);
    QList<QUrl> urls;
    for (int32_t i = 0; i < 3; ++i) {
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(Qt::green);
        const QString name = FOrdner.filePath(QStringLiteral("Ablage%1.png").arg(i));
        ASSERT_TRUE(bild.save(name));
        urls.append(QUrl::fromLocalFile(name));
    }
    // A file that only claims to be a picture is passed over, and named with its reason.
    const QString falsch = FOrdner.filePath(QStringLiteral("Falsch.png"));
    {
        QFile datei(falsch);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("kein Bild");
    }
    urls.append(QUrl::fromLocalFile(falsch));
    auto *daten = new QMimeData;
    daten->setUrls(urls);
    QGuiApplication::clipboard()->setMimeData(daten);
    QAction *einfuegen = FFenster->Action("AcEditPasteBild");
    ASSERT_NE(einfuegen, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([einfuegen] { return einfuegen->isEnabled(); }, 2000));

    const int32_t felder = FFenster->Felder().Count();
    einfuegen->trigger();
    EXPECT_EQ(FFenster->Felder().Count(), felder);
    EXPECT_TRUE(FMeldungen.Texte.isEmpty());

    RegisterFeldKlasse(ftBild, *FeldKlasse(ftFlaeche));
    einfuegen->trigger();
    RegisterFeldKlasse(ftBild, {});
    ASSERT_EQ(FMeldungen.Texte.size(), 2);
    EXPECT_TRUE(FMeldungen.Texte.first().contains(
        QStringLiteral("„Falsch.png“: kein Bild bzw. unbekanntes Bildformat")))
        << FMeldungen.Texte.first().toStdString();
    EXPECT_TRUE(FMeldungen.Texte.last().contains(
        QStringLiteral("In der Zwischenablage befinden sich 3 Bilder.")))
        << FMeldungen.Texte.last().toStdString();
    ASSERT_EQ(FFenster->Felder().Count(), felder + 3);
    const TFeldBasis *erstes = FFenster->Felder().Items(felder);
    EXPECT_FLOAT_EQ(erstes->WinRect().X, FBereich->FPaintRect.X + FBereich->FRndLinks);
    EXPECT_FLOAT_EQ(erstes->WinRect().Y, FBereich->FPaintRect.Y + FBereich->FRndOben);
    EXPECT_EQ(AktFeld(), FFenster->Felder().Items(felder + 2));
    EXPECT_TRUE(UndoRedo()->GetUndoText().contains(QStringLiteral("neu (aus Zwischenablage)")))
        << UndoRedo()->GetUndoText().toStdString();
}

// Picture files dropped or pasted that hold no picture to take are named with their reasons in
// one message: nothing is made of them, and a picture field they are dropped on keeps its picture.
TEST_F(FrmMainMausTest, PictureFilesThatCannotBeTakenAreNamedWithTheirReasons)
{
    const QByteArray jpeg = test::SmallJpeg(64, 48);
    struct TFall
    {
        const char *Name;
        QByteArray Bytes;
        const char *Grund;
    };
    const TFall faelle[]
        = {{"riesig.png", test::PngHeaderOnly(30000, 30000),
            "zu groß (30000 × 30000 Pixel, höchstens 268 Megapixel)"},
           {"zufall.png", test::Noise(4096, 57), "kein Bild bzw. unbekanntes Bildformat"},
           {"halb.jpg", jpeg.left(jpeg.size() * 6 / 10), "beschädigt oder unvollständig"}};
    QImage foto(40, 30, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    std::unique_ptr<TFeldBild> neu
        = TFeldBild::AusBitmap(foto, FBereich, Preview()->Preview(), 100, 100);
    ASSERT_NE(neu, nullptr);
    auto *bildFeld = static_cast<TFeldBild *>(FFenster->Felder().Add(std::move(neu)));
    static_cast<TLayoutSeite *>(FBereich->Seite())->Layers()->AktLayer()->AddFeld(bildFeld);
    bildFeld->CalcRects();
    TMemBild *master = bildFeld->Bild().MemBild();
    ASSERT_NE(master, nullptr);
    const TPoint leer {int32_t(FBereich->FPaintRect.X + FBereich->FPaintRect.Width - 300),
                       int32_t(FBereich->FPaintRect.Y + FBereich->FPaintRect.Height - 300)};
    const TPoint aufFeld {MitteX(bildFeld), MitteY(bildFeld)};
    QAction *einfuegen = FFenster->Action("AcEditPasteBild");
    ASSERT_NE(einfuegen, nullptr);
    const int32_t felder = FFenster->Felder().Count();
    QStringList alle;
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const QString datei = FOrdner.filePath(QString::fromLatin1(fall.Name));
        test::WriteFile(datei, fall.Bytes);
        alle.append(datei);
        const QString erwartet
            = QStringLiteral("„%1“: %2")
                  .arg(QString::fromLatin1(fall.Name), QString::fromUtf8(fall.Grund));
        for (const TPoint &punkt : {leer, aufFeld}) {
            FMeldungen.Texte.clear();
            Preview()->OnDropFiles(Preview(), {datei}, punkt);
            ASSERT_EQ(FMeldungen.Texte.size(), 1);
            EXPECT_TRUE(FMeldungen.Texte.first().contains(erwartet))
                << FMeldungen.Texte.first().toStdString();
        }
        auto *daten = new QMimeData;
        daten->setUrls({QUrl::fromLocalFile(datei)});
        QGuiApplication::clipboard()->setMimeData(daten);
        ASSERT_TRUE(QTest::qWaitFor([einfuegen] { return einfuegen->isEnabled(); }, 2000));
        FMeldungen.Texte.clear();
        einfuegen->trigger();
        ASSERT_EQ(FMeldungen.Texte.size(), 1);
        EXPECT_TRUE(FMeldungen.Texte.first().contains(erwartet))
            << FMeldungen.Texte.first().toStdString();
        EXPECT_EQ(FFenster->Felder().Count(), felder);
        EXPECT_EQ(bildFeld->Bild().MemBild(), master);
    }
    // Several at once: one message names them all.
    FMeldungen.Texte.clear();
    Preview()->OnDropFiles(Preview(), alle, leer);
    ASSERT_EQ(FMeldungen.Texte.size(), 1);
    for (const TFall &fall : faelle)
        EXPECT_TRUE(FMeldungen.Texte.first().contains(QString::fromLatin1(fall.Name)));
    EXPECT_EQ(FFenster->Felder().Count(), felder);
    QGuiApplication::clipboard()->clear();
}

} // namespace
} // namespace opv
