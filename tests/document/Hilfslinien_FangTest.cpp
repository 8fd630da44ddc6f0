/*
 * Tests a page's guide lines: picking and dragging with the mouse, the undo entries, cursors and
 * status texts this causes, drawing, reading, and the capture of moving fields. Coordinates are
 * tenths of a millimetre with y growing downwards, so 700 is shown as 70,00 mm. IsHitLinie first
 * makes the line under the mouse active; Touched with the left button then starts the drag,
 * further calls continue it and EndMoving closes it. For a capture, the field's StartMoving and
 * the list's StartObjMoving come before FeldEinfangen, which rewrites the wished move. Hooks,
 * current area and current grid outlive a list, so the fixtures clear them.
 */
#include "document/Hilfslinien.h"

#include "DocumentTestSupport.h"
#include "HilfslinienTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/SortList.h"
#include "controls/AppInterface.h"
#include "document/EditorState.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/ImagePixels.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

// The status text expected once no line is active, be it after a deletion or after activating an
// ID that does not exist.
const QString KeineAuswahl
    = QStringLiteral("Keine Objekte ausgewählt. Klicken oder Ziehen um Objekte auszuwählen.");

// The status text of an active line at rest. The name comes without the "~Führunglinie:~" that
// GetBezeichnung puts in front; during a drag the action and that longer form are shown instead,
// and this hint returns after EndMoving.
QString Hinweis(const QString &name)
{
    return name
        + QStringLiteral(" ~Umschalt+Ziehen~ rotiert, ~Strg+Ziehen~ Drehpunk entlang Linie "
                         "verschieben, ~Entf~ löscht.");
}

// Guide lines on an A4 landscape page with every hook counted: a horizontal line at 70 mm, a
// vertical one at 120 mm and one turned by 30 degrees about (1000, 1000).
class FuehrungslinienFang : public ::testing::Test
{
protected:
    // The lines get the IDs 1, 2 and 3 in the order they are added, which the expected undo
    // entries rely on. NeueLinie records no undo entry, unlike CreateNewLine, so each test starts
    // with an empty undo list although the hooks are already set.
    void SetUp() override
    {
        TFuehrungslinienHooks hooks;
        // An entry reads "action page/line ID": a vertical drag of the first line on page 4
        // becomes "Vertikal verschieben 4/1". The page is just the number handed to Touched,
        // CreateNewLine or DeleteAktLinie.
        hooks.AddUndoGuidelineChanged
            = [this](const QString &aktion, int32_t seite, const TFuehrungslinie &linie) {
                  undo.push_back(aktion + QStringLiteral(" %1/%2").arg(seite).arg(linie.ID()));
              };
        hooks.AddUndoGuidelineNew = [this](int32_t seite, const TFuehrungslinie &linie) {
            undo.push_back(QStringLiteral("neu %1/%2").arg(seite).arg(linie.ID()));
        };
        hooks.AddUndoGuidelineDeleted = [this](int32_t seite, const TFuehrungslinie &linie) {
            undo.push_back(QStringLiteral("gelöscht %1/%2").arg(seite).arg(linie.ID()));
        };
        hooks.StartLineMoving = [this] {
            ++startMoving;
        };
        hooks.EndLineMoving = [this] {
            ++endMoving;
        };
        hooks.Repaint = [this] {
            ++repaints;
        };
        hooks.LayoutChanged = [this] {
            ++changes;
        };
        hooks.SetCursor = [this](int32_t nr) {
            cursor = nr;
        };
        // Reports the cursor last set through the hook above unless a test puts a nonzero number
        // into fremderCursor. That lets a test pretend that another cursor is showing, which the
        // list takes into account when it starts a drag or handles the Shift key.
        hooks.CursorNr = [this] {
            return fremderCursor ? fremderCursor : cursor;
        };
        SetFuehrungslinienHooks(hooks);
        liste.FSichtbar = true;
        liste.UpdatePosition({0, 0, 2970, 2100});
        h = liste.NeueLinie(0, 500, 700);
        v = liste.NeueLinie(90, 1200, 0);
        d = liste.NeueLinie(30, 1000, 1000);
    }
    // The hooks capture this fixture, so they have to go before it is destroyed. The current area
    // is cleared too, because a test may have set one that belongs to a page local to its body.
    void TearDown() override
    {
        SetFuehrungslinienHooks({});
        SetAktBereich(nullptr);
    }

    TFuehrungslinien liste;
    TFuehrungslinie *h = nullptr, *v = nullptr, *d = nullptr;
    std::vector<QString> undo;
    int startMoving = 0, endMoving = 0, repaints = 0, changes = 0;
    int32_t cursor = -1;
    int32_t fremderCursor = 0;
};

TEST_F(FuehrungslinienFang, TheCursorTellsWhatADragWouldDo)
{
    // The height of the 30 degree line at x = 2000: 1000 + 1000 * tan 30°, about 1577.
    const float aufD = d->YAt(2000);
    struct Case
    {
        float x, y;
        TShiftState shift;
        int32_t cursor;
    };
    // Without a button Touched only chooses the cursor. Shift gives the turning cursor 206 on the
    // flat and the upright line. The last case hits the horizontal line exactly at its rotation
    // point (500, 700), and there it gets 207 like the diagonal line, not the 209 it has at x =
    // 100.
    for (const Case &c :
         {Case {100, 702, {}, 209}, Case {100, 702, ssShift, 206}, Case {1201, 1500, {}, 208},
          Case {1201, 1500, ssShift, 206}, Case {2000, aufD, {}, 207}, Case {1003, 1002, {}, 207},
          Case {500, 700, {}, 207}}) {
        ASSERT_TRUE(liste.IsHitLinie(c.x, c.y)) << c.x;
        EXPECT_TRUE(liste.Touched(0, c.shift, c.x, c.y)) << c.x;
        EXPECT_EQ(cursor, c.cursor) << c.x << " " << c.y;
    }
    // Away from the active line: the default cursor.
    EXPECT_FALSE(liste.Touched(0, {}, 1500, 200));
    EXPECT_EQ(cursor, 0);
    EXPECT_TRUE(undo.empty());
}

TEST_F(FuehrungslinienFang, AHorizontalLineIsDraggedUpAndDownKeepingItsDistanceToTheMouse)
{
    // The press is 3 below the line at 700, and this distance is kept during the drag: the mouse
    // at 803 puts the line at 800, not at 803.
    ASSERT_TRUE(liste.IsHitLinie(500, 703));
    EXPECT_EQ(liste.AktLinie(), h);
    EXPECT_EQ(StatusText(), Hinweis(QStringLiteral("horizontal bei 70,00 mm")));
    EXPECT_TRUE(liste.Touched(4, ssLeft, 500, 703));
    EXPECT_EQ(liste.Aktion(), QStringLiteral("Vertikal verschieben"));
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0], QStringLiteral("Vertikal verschieben 4/1"));
    EXPECT_EQ(startMoving, 1);
    EXPECT_TRUE(liste.Touched(4, ssLeft, 900, 803));
    EXPECT_FLOAT_EQ(h->DrehPosY(), 800);
    // The mouse went 400 to the right, but a horizontal line dragged this way changes only its
    // height. Its end still reaches the right edge of the page at 2970.
    EXPECT_FLOAT_EQ(h->DrehPosX(), 500);
    EXPECT_FLOAT_EQ(h->Start().Y, 800);
    EXPECT_FLOAT_EQ(h->Ende().X, 2970);
    EXPECT_EQ(StatusText(),
              QStringLiteral("~Vertikal verschieben~: ~Führunglinie:~ horizontal bei 80,00 mm"));
    EXPECT_EQ(undo.size(), 1u) << "one undo entry per drag";
    EXPECT_TRUE(liste.EndMoving());
    EXPECT_EQ(endMoving, 1);
    EXPECT_EQ(StatusText(), Hinweis(QStringLiteral("horizontal bei 80,00 mm")));
    // A second EndMoving finds no drag to end: it returns false and does not call the
    // EndLineMoving hook again.
    EXPECT_FALSE(liste.EndMoving());
    EXPECT_EQ(endMoving, 1);
}

TEST_F(FuehrungslinienFang, ShiftAndDragTurnsTheLineTowardsTheMouse)
{
    ASSERT_TRUE(liste.IsHitLinie(800, 701));
    EXPECT_TRUE(liste.Touched(0, ssShift | ssLeft, 800, 701));
    EXPECT_TRUE(liste.Rotating());
    EXPECT_EQ(undo.at(0), QStringLiteral("Rotieren 0/1"));
    struct Case
    {
        float x, y, drehung;
        TLineType typ;
    };
    // The angle is that from the rotation point (500, 700) to the mouse, brought into the range
    // from -45 to 135 by half turns. (600, 800) is 100 right and 100 down, hence 45; (400, 700)
    // lies at 180 and becomes 0; (500, 600) lies straight above at -90 and becomes 90; (400, 800)
    // gives 135. The line type follows the angle at once.
    for (const Case &c : {Case {600, 800, 45, ltDiagonal}, Case {400, 700, 0, ltHorizontal},
                          Case {500, 600, 90, ltVertikal}, Case {400, 800, 135, ltDiagonal}}) {
        EXPECT_TRUE(liste.Touched(0, ssShift | ssLeft, c.x, c.y));
        EXPECT_FLOAT_EQ(h->Drehung(), c.drehung) << c.x << " " << c.y;
        EXPECT_EQ(h->LineType(), c.typ);
    }
    EXPECT_TRUE(
        StatusText().startsWith(QStringLiteral("~Rotieren~: ~Führunglinie:~ gedreht um 135,00°")));
}

// Which mouse coordinate counts depends on the slope. The other one is worked out from the line,
// so the rotation point cannot leave it however far away the mouse is.
TEST_F(FuehrungslinienFang, ControlAndDragMovesTheRotationPointAlongTheLine)
{
    const double t30 = std::tan(M_PI / 6);
    // A flat line: the point follows the mouse's x and stays on the line.
    ASSERT_TRUE(liste.IsHitLinie(1500, d->YAt(1500)));
    const TGPPointF start = d->Start();
    EXPECT_TRUE(liste.Touched(0, ssCtrl | ssLeft, 1500, d->YAt(1500)));
    EXPECT_EQ(liste.Aktion(), QStringLiteral("Drehpunkt verschieben"));
    EXPECT_FLOAT_EQ(d->DrehPosX(), 1500);
    EXPECT_NEAR(d->DrehPosY(), 1000 + 500 * t30, 0.01);
    // The mouse's y of 0 is ignored for this flat line: x = 1700 gives y = 1000 + 700 * tan 30°,
    // about 1404.
    EXPECT_TRUE(liste.Touched(0, ssCtrl | ssLeft, 1700, 0));
    EXPECT_FLOAT_EQ(d->DrehPosX(), 1700);
    EXPECT_NEAR(d->DrehPosY(), 1000 + 700 * t30, 0.01);
    // Start is where the line begins on the page. It must not change, since moving the rotation
    // point along the line alters neither its angle nor its course.
    EXPECT_NEAR(d->Start().Y, start.Y, 0.01) << "the line itself stays";
    liste.EndMoving();
    // A steep line and a vertical one: the point follows the mouse's y.
    TFuehrungslinie *steil = liste.NeueLinie(60, 2000, 1000);
    for (TFuehrungslinie *linie : {steil, v}) {
        const float y0 = linie == v ? 1000.0f : 1000.0f;
        const float x0 = linie->XAt(y0);
        ASSERT_TRUE(liste.IsHitLinie(linie == v ? 1200 : x0, y0));
        ASSERT_EQ(liste.AktLinie(), linie);
        EXPECT_TRUE(liste.Touched(0, ssCtrl | ssLeft, linie == v ? 1200 : x0, y0));
        // Here the mouse's x of 0 is ignored. At y = 1500 the 60 degree line is at x = 2000 + 500
        // / tan 60°, about 2289, while the vertical one stays at 1200.
        EXPECT_TRUE(liste.Touched(0, ssCtrl | ssLeft, 0, 1500));
        EXPECT_FLOAT_EQ(linie->DrehPosY(), 1500);
        if (linie == v)
            EXPECT_FLOAT_EQ(linie->DrehPosX(), 1200);
        else
            EXPECT_NEAR(linie->DrehPosX(), 2000 + 500 / std::tan(M_PI / 3), 0.01);
        liste.EndMoving();
    }
}

TEST_F(FuehrungslinienFang, ADiagonalLineMovesWithTheMouseAndTheMoveAllCursorTakesTheWholePoint)
{
    const float y = d->YAt(2000);
    ASSERT_TRUE(liste.IsHitLinie(2000, y));
    EXPECT_TRUE(liste.Touched(0, ssLeft, 2000, y));
    EXPECT_EQ(liste.Aktion(), QStringLiteral("Linie verschieben"));
    EXPECT_TRUE(liste.Touched(0, ssLeft, 2030, y + 20));
    // Two steps from the same press add up to the whole way of the mouse, 40 across and 20 down,
    // so the rotation point goes from (1000, 1000) to (1040, 1020).
    EXPECT_TRUE(liste.Touched(0, ssLeft, 2040, y + 20));
    EXPECT_FLOAT_EQ(d->DrehPosX(), 1040);
    EXPECT_FLOAT_EQ(d->DrehPosY(), 1020);
    liste.EndMoving();
    // With the move-all cursor a horizontal line moves sideways too.
    fremderCursor = crFLVerschieben;
    ASSERT_TRUE(liste.IsHitLinie(600, 703));
    EXPECT_TRUE(liste.Touched(0, ssLeft, 600, 703));
    EXPECT_TRUE(liste.Touched(0, ssLeft, 900, 803));
    EXPECT_FLOAT_EQ(h->DrehPosX(), 800);
    EXPECT_FLOAT_EQ(h->DrehPosY(), 800);
}

TEST_F(FuehrungslinienFang, ShiftChangesTheCursorOverTheActiveLineOnly)
{
    EXPECT_FALSE(liste.ShiftKeyDown()) << "no active line";
    ASSERT_TRUE(liste.IsHitLinie(100, 702));
    // Touched without a button sets the cursor for a horizontal line, the state to which
    // ShiftKeyUp goes back below.
    liste.Touched(0, {}, 100, 702);
    EXPECT_TRUE(liste.ShiftKeyDown());
    EXPECT_EQ(cursor, crFLDrehen);
    EXPECT_TRUE(liste.ShiftKeyUp());
    EXPECT_EQ(cursor, crFLHorizontal);
    fremderCursor = crFLVerschieben;
    // A value no cursor has, so that any call of the SetCursor hook would show. ShiftKeyDown still
    // returns true, as there is an active line, but leaves the cursor as it is.
    cursor = -1;
    EXPECT_TRUE(liste.ShiftKeyDown());
    EXPECT_EQ(cursor, -1) << "the move-all cursor stays";
    // A hidden list does not react to the key even though its line is still active.
    liste.FSichtbar = false;
    EXPECT_FALSE(liste.ShiftKeyUp());
}

TEST_F(FuehrungslinienFang, ANewLineIsPlacedThroughThePointOfTheShownArea)
{
    test::TFangSeite seite;
    // The area starts 50 down and 100 to the right on the page: SetValues takes the top before the
    // left. CreateNewLine gets a point relative to this area, so (400, 600) becomes (500, 650) on
    // the page.
    seite.bereich->SetValues(50, 100, 1000, 2970);
    SetAktBereich(seite.bereich);
    TFuehrungslinie *neu = liste.CreateNewLine(3, 90, 400, 600);
    EXPECT_EQ(liste.AktLinie(), neu);
    EXPECT_EQ(neu->ID(), 4);
    EXPECT_FLOAT_EQ(neu->DrehPosX(), 500);
    EXPECT_FLOAT_EQ(neu->DrehPosY(), 650);
    EXPECT_FLOAT_EQ(neu->Start().X, 500);
    // The line runs to the lower edge of the page at 2100, not just to the end of the area it was
    // created in.
    EXPECT_FLOAT_EQ(neu->Ende().Y, 2100);
    EXPECT_EQ(undo, std::vector<QString> {QStringLiteral("neu 3/4")});
    EXPECT_EQ(changes, 1);
    EXPECT_GE(repaints, 1);
    EXPECT_EQ(StatusText(), Hinweis(QStringLiteral("vertikal bei 50,00 mm")));
}

TEST_F(FuehrungslinienFang, DeletingNeedsAnActiveLine)
{
    SetStatusText(QStringLiteral("vorher"));
    // Without an active line nothing may happen: no undo entry, no LayoutChanged and no new status
    // text.
    EXPECT_FALSE(liste.DeleteAktLinie(2));
    EXPECT_EQ(liste.Count(), 3);
    EXPECT_TRUE(undo.empty());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(StatusText(), QStringLiteral("vorher"));
    // Makes the vertical line with ID 2 the active one, which DeleteAktLinie then removes.
    // Afterwards no line is active, so the pointer v of the fixture must not be used any more.
    ASSERT_TRUE(liste.IsHitLinie(1200, 50));
    EXPECT_TRUE(liste.DeleteAktLinie(2));
    EXPECT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.FindLine(2), nullptr);
    EXPECT_EQ(liste.AktLinie(), nullptr);
    EXPECT_EQ(undo, std::vector<QString> {QStringLiteral("gelöscht 2/2")});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(StatusText(), KeineAuswahl);
}

TEST_F(FuehrungslinienFang, TheListNamesEachLineWithTheLineAsItsObject)
{
    TStrings strings;
    liste.FillStrings(strings);
    ASSERT_EQ(strings.Count(), 3);
    EXPECT_EQ(strings.Strings(0), QStringLiteral("horizontal bei 70,00 mm"));
    EXPECT_EQ(strings.Strings(1), QStringLiteral("vertikal bei 120,00 mm"));
    EXPECT_EQ(strings.Strings(2), QStringLiteral("gedreht um 30,00° bei 100,00/100,00 mm"));
    EXPECT_EQ(strings.Objects(2), d);
    EXPECT_EQ(d->GetBezeichnung(),
              QStringLiteral("~Führunglinie:~ gedreht um 30,00° bei 100,00/100,00 mm"));
    // No line has the ID 77, so the call ends with no line selected and not with an error.
    liste.ActivateLine(77);
    EXPECT_EQ(StatusText(), KeineAuswahl);
}

TEST_F(FuehrungslinienFang, LinesBesideThePageAreNeitherDrawnHitNorCapturing)
{
    struct Case
    {
        float drehung, x, y;
        bool aufSeite;
    };
    // The edges belong to the page, so y = 2100 and x = 0 count as on it. For a turned line its
    // course decides, not its rotation point: the one through (-3000, 5000) at 30 degrees is
    // already at about 6732 when it reaches x = 0 and falls further, so it misses the page.
    for (const Case &c :
         {Case {0, 100, -100, false}, Case {0, 100, 2100, true}, Case {90, 4000, 100, false},
          Case {90, 0, 100, true}, Case {30, -3000, 5000, false}, Case {60, 5000, -500, false},
          Case {-40, 2900, 50, true}}) {
        TFuehrungslinien eigene;
        eigene.FSichtbar = true;
        eigene.UpdatePosition({0, 0, 2970, 2100});
        TFuehrungslinie *linie = eigene.NeueLinie(c.drehung, c.x, c.y);
        EXPECT_EQ(linie->AufSeite(), c.aufSeite) << c.drehung << " " << c.x << " " << c.y;
        // Builds the catch regions, which only lines on the page get.
        eigene.StartObjMoving();
        EXPECT_EQ(linie->RgnCatch().has_value(), c.aufSeite);
        // The middle between the two ends is a point that surely lies on the line, so a miss here
        // can only come from the line being beside the page.
        const TGPPointF mitte {(linie->Start().X + linie->Ende().X) / 2,
                               (linie->Start().Y + linie->Ende().Y) / 2};
        EXPECT_EQ(linie->IsHitLinie(mitte.X, mitte.Y), c.aufSeite) << c.drehung;
        // Drawn at a tenth of the size: nothing at all for a line beside the page.
        QImage image(300, 215, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            TMyGraphics g(&painter, false, true);
            g.ScaleTransform(0.1f, 0.1f);
            eigene.DrawLines(&g, nullptr, false);
        }
        bool gezeichnet = false;
        for (int y = 0; y < image.height() && !gezeichnet; ++y)
            gezeichnet = test::RowColours(image, y) != std::set<QRgb> {qRgb(0, 0, 0)};
        EXPECT_EQ(gezeichnet, c.aufSeite) << c.drehung;
    }
}

// Angles 180 degrees apart describe the same line, so NeueLinie can bring each one into the range
// from -45 to 135 without changing the line.
TEST(FuehrungslinienWinkel, EveryFiniteAngleLandsInTheKeptRange)
{
    TFuehrungslinien liste;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> weit(-1.0e7f, 1.0e7f);
    for (int i = 0; i < 2000; ++i) {
        // The first four rounds take extremes: two values near the limit of float, one where a
        // turn is far smaller than the spacing of floats, and a tiny negative one. The seed is
        // fixed, so the random rest is the same in each run.
        const float given
            = i < 4 ? std::array {3.0e38f, -3.0e38f, 1.0e20f, -1.0e-30f}[size_t(i)] : weit(random);
        TFuehrungslinie *linie = liste.NeueLinie(given, 0, 0);
        EXPECT_GE(linie->Drehung(), -45) << given;
        EXPECT_LE(linie->Drehung(), 135) << given;
        // The same line: the angles differ by whole half turns.
        const double rest = std::fmod(std::fmod(double(given), 180.0) - linie->Drehung(), 180.0);
        EXPECT_NEAR(std::fabs(rest) > 90 ? 180 - std::fabs(rest) : rest, 0, 1e-3) << given;
    }
    // Not a number has no direction to keep, so the line becomes horizontal.
    TFuehrungslinie *nan = liste.NeueLinie(std::numeric_limits<float>::quiet_NaN(), 0, 0);
    EXPECT_EQ(nan->Drehung(), 0);
    // The remainder of -180 by 180 is a negative zero. It must arrive as plain 0, since a kept
    // sign could show up in a printed angle.
    EXPECT_FALSE(std::signbit(liste.NeueLinie(-180, 0, 0)->Drehung()));
}

// A stored list with a single line whose angle is given and whose other values are fixed. The
// order and kinds of the values must match what Read takes under the version set by the test. The
// colours go out as 64-bit integers, because with full alpha they do not fit into a signed 32-bit
// one.
QByteArray LinienDatei(double drehung)
{
    return Written([&](TWriter &w) {
        w.WriteBoolean(true);
        w.WriteInteger(int64_t(0xFF0000FFu));
        w.WriteInteger(int64_t(0xFFFF0000u));
        w.WriteInteger(int64_t(0xFFFFA500u));
        w.WriteFloat(20);
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteBoolean(true);
        w.WriteFloat(500);
        w.WriteFloat(700);
        w.WriteFloat(drehung);
        w.WriteBoolean(true);
        w.WriteBoolean(true);
        w.WriteBoolean(false);
    });
}

TEST(FuehrungslinienWinkel, FarOffAnglesFromAFileAreTurnedBackAndNoNumberIsDamage)
{
    const TLeseVersionScope scope(16, 32);
    TFuehrungslinien liste;
    liste.UpdatePosition({0, 0, 2970, 2100});
    ReadFrom(LinienDatei(1.0e20 + 150), [&](TReader &r) { liste.Read(r); });
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_GE(liste.GetLinie(0)->Drehung(), -45);
    EXPECT_LE(liste.GetLinie(0)->Drehung(), 135);
    // -60 lies below the range and is turned by 180 to 120. Reading again replaces the line from
    // before, so the count stays 1.
    ReadFrom(LinienDatei(-60), [&](TReader &r) { liste.Read(r); });
    EXPECT_FLOAT_EQ(liste.GetLinie(0)->Drehung(), 120);
    // 1.0e300 is a finite double but far beyond float, so it is refused like infinity. Read must
    // not touch the existing list until all values have proved good.
    for (const double kaputt : {std::nan(""), HUGE_VAL, 1.0e300}) {
        EXPECT_THROW(ReadFrom(LinienDatei(kaputt), [&](TReader &r) { liste.Read(r); }), EReadError);
        ASSERT_EQ(liste.Count(), 1) << "the list read before stays";
        EXPECT_FLOAT_EQ(liste.GetLinie(0)->Drehung(), 120);
    }
}

TEST(FuehrungslinienBild, TheRotationPointIsAWhiteDiscWithADiscOfTheActiveColour)
{
    TFuehrungslinien liste;
    liste.SetAktFarbe(0xFF00A000u);
    TGPBitmap *punkt = liste.GetDrehPunkt();
    ASSERT_NE(punkt, nullptr);
    // Plain ARGB without premultiplied alpha, so that pixels can be compared directly with the
    // colour set above.
    const QImage bild = punkt->ToQImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(bild.width(), 21);
    EXPECT_EQ(bild.height(), 21);
    EXPECT_EQ(qAlpha(bild.pixel(0, 0)), 0);
    EXPECT_EQ(bild.pixel(10, 10), 0xFF00A000u);
    // The rim: white at the middle of each edge.
    const QRgb rand = bild.pixel(10, 0);
    // The rim is smoothed, so only limits are checked. A high red value tells white from the
    // active colour, which has no red.
    EXPECT_GT(qAlpha(rand), 100);
    EXPECT_GT(qGreen(rand), 200);
    EXPECT_GT(qRed(rand), 200);
    // The sizes go down as the zoom goes up, which keeps the disc and the pens about equally large
    // on the screen: at 200 the bitmap has 11 pixels instead of 21. It is fetched anew because it
    // depends on the zoom.
    liste.UpdateZoom(200);
    EXPECT_EQ(liste.GetDrehPunkt()->ToQImage().width(), 11);
    EXPECT_FLOAT_EQ(liste.WhitePen()->GetWidth(), 2.5f);
    EXPECT_FLOAT_EQ(liste.ALinePen()->GetWidth(), 1.5f);
    EXPECT_FLOAT_EQ(liste.TLinePen()->GetWidth(), 3);
}

// ----- capture of moving fields -----

class FuehrungslinienEinfangen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        liste.FSichtbar = true;
        liste.UpdatePosition({0, 0, 2970, 2100});
        v = liste.NeueLinie(90, 500, 0);
        h = liste.NeueLinie(0, 0, 800);
    }
    // A test may have made a grid local to its body the current one, so the pointer must not stay
    // behind.
    void TearDown() override { SetAktGitter(nullptr); }

    test::TFangSeite seite;
    TFuehrungslinien liste;
    TFuehrungslinie *v = nullptr, *h = nullptr;
};

TEST_F(FuehrungslinienEinfangen, ALeftEdgeOnAVerticalAndABottomEdgeOnAHorizontalLine)
{
    // The left edge is at 480, 20 before the vertical line at 500, and the bottom edge at 600 +
    // 190 = 790, 10 above the horizontal line at 800. The wished move of (5, 2) is therefore
    // widened to (20, 10), and the field lands on both lines.
    auto feld = seite.Feld(480, 600, 200, 190);
    feld->StartMoving();
    liste.StartObjMoving();
    float dx = 5, dy = 2;
    EXPECT_TRUE(liste.FeldEinfangen(feld.get(), dx, dy, false));
    EXPECT_EQ(liste.TouchPos(), tpBottomLeft);
    EXPECT_EQ(liste.TouchedVLine(), v);
    EXPECT_EQ(liste.TouchedHLine(), h);
    EXPECT_FLOAT_EQ(dx, 20);
    EXPECT_FLOAT_EQ(dy, 10);
    liste.EndObjMoving();
    EXPECT_FALSE(v->RgnCatch().has_value());
}

TEST_F(FuehrungslinienEinfangen, HiddenOrNotCapturingListsLeaveTheMoveAlone)
{
    // Each round switches off just one of the two options. The field and the move are those of the
    // test above, so with both options on it would be captured.
    for (const bool sichtbar : {false, true}) {
        liste.FSichtbar = sichtbar;
        liste.FEinfangen = !sichtbar;
        auto feld = seite.Feld(480, 600, 200, 190);
        feld->StartMoving();
        liste.StartObjMoving();
        float dx = 5, dy = 2;
        EXPECT_FALSE(liste.FeldEinfangen(feld.get(), dx, dy, false));
        EXPECT_FLOAT_EQ(dx, 5);
        EXPECT_FLOAT_EQ(dy, 2);
        EXPECT_EQ(liste.TouchPos(), tpNone);
    }
}

TEST_F(FuehrungslinienEinfangen, WithTheSnapPositionOptionOnlyThatPointIsCaptured)
{
    liste.FObjRastPunkt = true;
    auto feld = seite.Feld(480, 600, 200, 190);
    feld->FSnapHPos = shpCenter;
    feld->FSnapVPos = svpCenter; // the centre at (580, 695)
    feld->StartMoving();
    liste.StartObjMoving();
    // The move takes the left edge to 485, close to the line at 500, but the centre to 585, and
    // with FObjRastPunkt set only the centre counts.
    float dx = 5, dy = 0;
    liste.FeldEinfangen(feld.get(), dx, dy, false);
    EXPECT_EQ(liste.TouchedVLine(), nullptr) << "the left edge is near, the centre is not";
    EXPECT_FLOAT_EQ(dx, 5);
    TFuehrungslinie *nah = liste.NeueLinie(90, 600, 0);
    // The new line needs a catch region before it can capture. The centre is then 20 away from it,
    // hence the move of 20 below; dx is set again because FeldEinfangen writes its result into it.
    liste.StartObjMoving();
    feld->StartMoving();
    dx = 5;
    liste.FeldEinfangen(feld.get(), dx, dy, false);
    EXPECT_EQ(liste.TouchedVLine(), nah);
    EXPECT_EQ(liste.TouchPos(), tpMiddleCenter);
    EXPECT_FLOAT_EQ(dx, 20);
}

TEST_F(FuehrungslinienEinfangen, AFieldSlidesAlongADiagonalLineUntilShiftFreesIt)
{
    liste.FObjRastPunkt = true;
    TFuehrungslinie *schraeg = liste.NeueLinie(30, 1000, 1000);
    auto feld = seite.Feld(900, 895, 200, 190);
    feld->FSnapHPos = shpCenter;
    feld->FSnapVPos = svpCenter; // the centre 10 above the line
    feld->StartMoving();
    liste.StartObjMoving();
    float dx = 4, dy = 0;
    EXPECT_TRUE(liste.FeldEinfangen(feld.get(), dx, dy, false));
    EXPECT_EQ(liste.TouchedDLine(), schraeg);
    EXPECT_EQ(liste.TouchPos(), tpMiddleCenter);
    // The touch cross is where the centre lands, on the line.
    EXPECT_NEAR(liste.TouchPunkt().X, 1000 + dx, 1e-3);
    EXPECT_NEAR(liste.TouchPunkt().Y, 990 + dy, 1e-3);
    EXPECT_NEAR(schraeg->YAt(liste.TouchPunkt().X), liste.TouchPunkt().Y, 1e-2);
    // FeldEinfangen only works out the move. The caller has to apply it, or the next step would
    // start from the old position.
    feld->ChangePos(false, dx, dy);
    // Sliding: a move to the right goes down the line.
    dx = 10, dy = 0;
    EXPECT_TRUE(liste.FeldEinfangen(feld.get(), dx, dy, false));
    EXPECT_FLOAT_EQ(dx, 10);
    // The held centre follows the mouse's x, and y comes from the slope: 10 across makes about
    // 5.77 down, although no vertical move was wished.
    EXPECT_NEAR(dy, 10 * std::tan(M_PI / 6), 1e-3);
    EXPECT_NEAR(schraeg->YAt(liste.TouchPunkt().X), liste.TouchPunkt().Y, 1e-2);
    // Shift lets go; the field follows the mouse again.
    dx = 10, dy = 0;
    liste.FeldEinfangen(feld.get(), dx, dy, true);
    EXPECT_EQ(liste.TouchedDLine(), nullptr);
    EXPECT_EQ(liste.TouchPos(), tpNone);
}

TEST_F(FuehrungslinienEinfangen, AwayFromEveryLineTheFieldFollowsTheMouseStepByStep)
{
    auto feld = seite.Feld(1500, 1200, 100, 100);
    feld->StartMoving();
    liste.StartObjMoving();
    for (int schritt = 0; schritt < 3; ++schritt) {
        float dx = 7, dy = -3;
        // True does not mean captured: the call also returns it when no line is near and the
        // wished move goes through unchanged.
        EXPECT_TRUE(liste.FeldEinfangen(feld.get(), dx, dy, false));
        EXPECT_FLOAT_EQ(dx, 7) << schritt;
        EXPECT_FLOAT_EQ(dy, -3) << schritt;
        feld->ChangePos(false, dx, dy);
    }
    EXPECT_FLOAT_EQ(feld->RotBounds().X, 1521);
    // With a capturing grid the free direction goes through the grid.
    TGitter gitter(true);
    gitter.FEinfangen = true;
    SetAktGitter(&gitter);
    // Restarts the move at the current position, x = 1521. The wished 10 would lead to 1531, and
    // the grid line at 1550 makes 29 of it.
    feld->StartMoving();
    float dx = 10, dy = 0;
    liste.FeldEinfangen(feld.get(), dx, dy, false);
    EXPECT_FLOAT_EQ(dx, 29) << "captured by the grid line at 1550";
    feld->ChangePos(false, dx, dy);
    dx = 5; // held on the grid line: no move, and the free position runs on
    liste.FeldEinfangen(feld.get(), dx, dy, false);
    // The field stays at 1550 while the free position goes on to 1550 + 5 = 1555. Small steps are
    // thus not lost while the grid holds the field.
    EXPECT_FLOAT_EQ(dx, 0);
    EXPECT_FLOAT_EQ(feld->FMovePosX, 1555);
}

TEST(FuehrungslinienArtifact, GridTouchedLinesAndGuideLines)
{
    test::TFangSeite seite;
    TGitter gitter(true);
    gitter.FEinfangen = true;
    TFuehrungslinien liste;
    liste.FSichtbar = true;
    // The view's zoom, matching the picture's scale.
    liste.UpdateZoom(40);
    liste.UpdatePosition({0, 0, 2970, 2100});
    liste.NeueLinie(0, 0, 1400);
    TFuehrungslinie *senkrecht = liste.NeueLinie(90, 2200, 0);
    TFuehrungslinie *schraeg = liste.NeueLinie(-20, 1200, 900);
    liste.ActivateLine(schraeg->ID());
    // A field held by the vertical line with its right edge and sitting on the grid with its
    // left top corner.
    auto feld = seite.Feld(1900, 1300, 290, 250);
    feld->StartMoving();
    liste.StartObjMoving();
    float dx = 4, dy = 0;
    liste.FeldEinfangen(feld.get(), dx, dy, false);
    feld->ChangePos(false, dx, dy);
    EXPECT_EQ(liste.TouchedVLine(), senkrecht);

    const float scale = 0.4f;
    QImage image(int(2970 * scale), int(2100 * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(232, 240, 255));
    {
        QPainter painter(&image);
        TMyGraphics g(&painter, false, true);
        g.ScaleTransform(scale, scale);
        // Later calls paint over earlier ones: the half-covering field lies on the grid, the
        // touched grid lines lie on the field, and the touched guide lines come last so that
        // orange covers their normal blue.
        gitter.DrawGitter(&g, {0, 0, 2970, 2100}, 40);
        const TGPSolidBrush fuellung(0xC0FFC080u);
        g.FillRectangle(&fuellung, feld->RotBounds());
        gitter.DrawTouched(&g, {0, 0, 2970, 2100}, 40, feld.get());
        liste.DrawLines(&g, nullptr, false);
        liste.DrawTouched(&g);
    }
    // The vertical line touched in orange, the diagonal one active in red with its point.
    const auto farbe = [&](float x, float y, QRgb gesucht) {
        for (int py = int(y * scale) - 1; py <= int(y * scale) + 1; ++py)
            for (int px = int(x * scale) - 1; px <= int(x * scale) + 1; ++px)
                if (image.pixel(px, py) == gesucht)
                    return true;
        return false;
    };
    EXPECT_TRUE(farbe(2200, 300, qRgb(0xFF, 0xA5, 0)));
    EXPECT_FALSE(farbe(2200, 300, qRgb(0, 0, 0xFF)));
    EXPECT_TRUE(farbe(600, 1400, qRgb(0, 0, 0xFF)));
    EXPECT_TRUE(farbe(1200, 900, qRgb(0xFF, 0, 0)));
    EXPECT_TRUE(farbe(2500, schraeg->YAt(2500), qRgb(0xFF, 0, 0)));
    EXPECT_TRUE(farbe(500, 1300, qRgb(0x8B, 0, 0))) << "the grid line the field sits on";
    const QString folder = test::ArtifactsFolder();
    // The picture is only kept for viewing; with no folder given the test ends here, after all
    // colour checks.
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("guide-lines-grid.png"))));
}

} // namespace
} // namespace opv
