/*
 * Checks how guide lines name themselves and how a grid corrects points and moving fields, draws
 * itself and explains itself in the status bar. A drag begins with StartMoving or StartSizing on
 * the field; the grid then takes the mouse's step by reference and replaces it with the corrected
 * one. Meanwhile the field remembers a free position that follows the mouse uncorrected, so small
 * steps add up although the field stands still. Capture pulls only within a distance of a line,
 * whereas snapping goes to the nearest line. A hidden grid, or one with unusable values, must
 * leave steps, points and pictures alone.
 */
#include "document/Hilfslinien.h"

#include "DocumentTestSupport.h"
#include "HilfslinienTestSupport.h"
#include "base/Exceptions.h"
#include "controls/AppInterface.h"
#include "document/EditorState.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/ImagePixels.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

// A guide line's name is read in the status bar and the guide-line dialog: its numbers carry the
// decimal comma as every other number the user reads.
TEST(Fuehrungslinie, NamesItsPlaceWithDecimalCommas)
{
    // Places are in tenths of a millimetre, so 125 reads 12,50. At 0 degrees the name gives y only
    // (125, not the 30 in x), at 90 degrees x only, and at other angles both as x/y.
    struct Case
    {
        float drehung, x, y;
        const char *name;
    };
    for (const Case &c : {Case {0, 30, 125, "horizontal bei 12,50 mm"},
                          Case {90, 1234.5f, 0, "vertikal bei 123,45 mm"},
                          Case {45, 125, 30, "gedreht um 45,00° bei 12,50/3,00 mm"},
                          Case {-30, -25, 7, "gedreht um -30,00° bei -2,50/0,70 mm"},
                          Case {12.5f, 0, 0, "gedreht um 12,50° bei 0,00/0,00 mm"}}) {
        const TFuehrungslinie linie(nullptr, c.drehung, c.x, c.y);
        // The literals hold a degree sign, so they have to be decoded as UTF-8.
        EXPECT_EQ(linie.GetName(), QString::fromUtf8(c.name));
    }
}

TEST(Gitter, CorrectsPointsByCaptureThenRaster)
{
    struct Case
    {
        bool sichtbar, einfangen, einrasten;
        float in, out;
    };
    for (const Case &c : {Case {true, true, false, 118, 100}, Case {true, true, false, 135, 150},
                          Case {true, true, false, 125, 125}, Case {true, true, true, 125, 100},
                          Case {true, false, true, 126, 150}, Case {false, true, true, 118, 118},
                          Case {true, false, false, 118, 118},
                          // Left of and above the origin the lines lie as they do right of it.
                          Case {true, true, false, -30, -50}, Case {true, false, true, -30, -50},
                          Case {true, false, true, -10, 0}}) {
        TGitter gitter(c.sichtbar);
        gitter.FEinfangen = c.einfangen;
        gitter.FEinrasten = c.einrasten;
        // Both axes get the same value, so one expected result checks that x and y are treated
        // alike.
        float x = c.in, y = c.in;
        gitter.KorrigierePos(x, y);
        EXPECT_FLOAT_EQ(x, c.out) << c.in << " " << c.einfangen << c.einrasten << c.sichtbar;
        EXPECT_FLOAT_EQ(y, c.out);
    }
}

// The plain remainder keeps the sign of the dividend: 118 - 2 * 50 = 18, and -118 gives -18.
TEST(Gitter, RemaindersWorkToAHundredthWithTheDividendsSign)
{
    EXPECT_FLOAT_EQ(GitterRest(118, 50), 18);
    EXPECT_FLOAT_EQ(GitterRest(-118, 50), -18);
    // Rounded to hundredths this is 100.00, so a coordinate slightly off through float arithmetic
    // still counts as lying on the line.
    EXPECT_FLOAT_EQ(GitterRest(100.004f, 50), 0);
    // A distance of zero gives 0 instead of a division by zero. Infinite, undefined and huge
    // values below do the same; 3.0e38 is finite, but a hundred times as much no longer fits a
    // float.
    EXPECT_FLOAT_EQ(GitterRest(12.5f, 0), 0);
    EXPECT_FLOAT_EQ(GitterRest(std::numeric_limits<float>::infinity(), 50), 0);
    EXPECT_FLOAT_EQ(GitterRest(std::numeric_limits<float>::quiet_NaN(), 50), 0);
    EXPECT_FLOAT_EQ(GitterRest(3.0e38f, 50), 0);
    // GitterRestAb measures from the next line below, so the result is not negative: -118 lies 32
    // above -150.
    EXPECT_FLOAT_EQ(GitterRestAb(-118, 50), 32);
}

// Writing, reading and writing again must give the same bytes. Clear then puts the raster distance
// back from 25 to 50 and hides the grid, but leaves the offsets 7 and -3 as read.
TEST(Gitter, AGridReadAndClearedKeepsItsOffsets)
{
    TGitter source(true);
    source.FGVersatzX = 7;
    source.FRVersatzY = -3;
    source.FEinrasten = true;
    source.FRasterX = 25;
    const QByteArray bytes = Written([&](TWriter &w) { source.Write(w); });
    TGitter read(false);
    ReadFrom(bytes, [&](TReader &r) { read.Read(r); });
    EXPECT_EQ(Written([&](TWriter &w) { read.Write(w); }), bytes);
    read.Clear();
    EXPECT_FLOAT_EQ(read.FGVersatzX, 7);
    EXPECT_FLOAT_EQ(read.FRVersatzY, -3);
    EXPECT_FLOAT_EQ(read.FRasterX, 50);
    EXPECT_FALSE(read.FSichtbar);
}

// Writing accepts the zero; reading refuses it. The grid read into keeps its raster distance of
// 50, so the refused value is not stored.
TEST(Gitter, ADistanceOfZeroIsADamagedFile)
{
    TGitter source(true);
    source.FRasterX = 0;
    const QByteArray bytes = Written([&](TWriter &w) { source.Write(w); });
    TGitter read(true);
    EXPECT_THROW(ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), EReadError);
    EXPECT_FLOAT_EQ(read.FRasterX, 50);
}

// A grid of 50 with a capture distance of 20, shown.
TGitter &Gitter50(TGitter &gitter, bool einfangen, bool einrasten)
{
    // Sets just the two modes. Distances and visibility stay as the constructor left them, so the
    // caller decides by its argument whether the grid is shown.
    gitter.FEinfangen = einfangen;
    gitter.FEinrasten = einrasten;
    return gitter;
}

// Both modes are on and 118 is within reach of the line at 100, so only the missing visibility can
// stop a correction. All four ways in return false and leave the step as it was.
TEST(GitterFang, AHiddenGridNeitherCapturesNorSnaps)
{
    test::TFangSeite seite;
    TGitter gitter(false);
    Gitter50(gitter, true, true);
    auto feld = seite.Feld(118, 118, 100, 100);
    feld->StartMoving();
    float dx = 7, dy = -7;
    EXPECT_FALSE(gitter.FeldEinfangen(feld.get(), dx, dy));
    EXPECT_FALSE(gitter.FeldEinfangen(feld.get(), {stRight, stBottom}, dx, dy));
    EXPECT_FALSE(gitter.FeldEinfangenHorz(feld.get(), dx));
    EXPECT_FALSE(gitter.FeldEinfangenVert(feld.get(), dy));
    EXPECT_FLOAT_EQ(dx, 7);
    EXPECT_FLOAT_EQ(dy, -7);
    // The free position does not move either, although a step of 7 was passed in.
    EXPECT_FLOAT_EQ(feld->FMovePosX, 118);
    EXPECT_FALSE(gitter.ZeigeSnapPos());
}

TEST(GitterFang, SnappingToARasterOf50JumpsFromHalfARasterOn)
{
    // The reference lies on the raster at 100; each case is one move from there.
    struct Case
    {
        // The step from the mouse and the step the field may make. From 100, a step of 24 leads to
        // 124, nearest 100, so 0; 25 leads to 125 and already counts for 150, so 50. To the left
        // it is the mirror image: -25 gives -50. A step of -85 leads to 15, nearest 0, so -100.
        float dx, korrigiert;
    };
    // Fast drags go to the line nearest the free position.
    for (const Case &c :
         {Case {24, 0}, Case {25, 50}, Case {49, 50}, Case {-24, 0}, Case {-25, -50}, Case {50, 50},
          Case {-60, -50}, Case {60, 50}, Case {110, 100}, Case {-85, -100}}) {
        // A new field for each case, since the free position carries over from one call to the
        // next.
        test::TFangSeite seite;
        TGitter gitter(true);
        Gitter50(gitter, false, true);
        auto feld = seite.Feld(100, 100, 80, 80);
        feld->StartMoving();
        float dx = c.dx, dy = 0;
        gitter.FeldEinfangen(feld.get(), dx, dy);
        EXPECT_FLOAT_EQ(dx, c.korrigiert) << c.dx;
        EXPECT_FLOAT_EQ(feld->FMovePosX, 100 + c.dx) << "the free position follows the mouse";
    }
}

// From 0, a step of -30 is nearer to -50 than to 0, while -10 falls back to 0. Rounding towards
// zero would hold the field at the origin in the first case.
TEST(GitterFang, LeftOfTheOriginAFieldSnapsOnwardsToo)
{
    test::TFangSeite seite;
    TGitter gitter(true);
    Gitter50(gitter, false, true);
    auto feld = seite.Feld(0, 0, 80, 80);
    feld->StartMoving();
    float dx = -30, dy = -10;
    gitter.FeldEinfangen(feld.get(), dx, dy);
    EXPECT_FLOAT_EQ(dx, -50);
    EXPECT_FLOAT_EQ(dy, 0);
    // A field already on a line steps a full distance to the next one, not by 0. From -30 below,
    // the neighbours are -50 (step -20) and 0 (step 30).
    EXPECT_FLOAT_EQ(gitter.GetNextLeftRaster(feld.get(), true), -50);
    auto daneben = seite.Feld(-30, 0, 80, 80);
    EXPECT_FLOAT_EQ(gitter.GetNextLeftRaster(daneben.get(), true), -20);
    EXPECT_FLOAT_EQ(gitter.GetNextRightRaster(daneben.get(), true), 30);
}

// The field itself stays at 100 between the calls. The first step brings the free position to 110,
// nearest 100, so nothing moves. The second adds 15 to that, not to 100: 125 counts for 150, and
// the field moves 50 at once.
TEST(GitterFang, SmallStepsAddUpUntilTheFreePositionPassesHalfARaster)
{
    test::TFangSeite seite;
    TGitter gitter(true);
    Gitter50(gitter, false, true);
    auto feld = seite.Feld(100, 100, 80, 80);
    feld->StartMoving();
    float dy = 0;
    float dx = 10;
    gitter.FeldEinfangen(feld.get(), dx, dy);
    EXPECT_FLOAT_EQ(dx, 0);
    dx = 15; // the free position reaches 125
    gitter.FeldEinfangen(feld.get(), dx, dy);
    EXPECT_FLOAT_EQ(dx, 50);
}

// A step of 24 lies between the two rules: beyond the capture distance of 20, but below half a
// raster of 25. Capture alone passes it on, and snapping holds the field even with capture also
// switched on.
TEST(GitterFang, SnappingBeatsCapture)
{
    // Capture alone would let a move of 24 from a line through (more than 20 from it).
    for (const bool einrasten : {false, true}) {
        test::TFangSeite seite;
        TGitter gitter(true);
        Gitter50(gitter, true, einrasten);
        auto feld = seite.Feld(100, 100, 80, 80);
        feld->StartMoving();
        float dx = 24, dy = 0;
        gitter.FeldEinfangen(feld.get(), dx, dy);
        EXPECT_FLOAT_EQ(dx, einrasten ? 0 : 24);
    }
}

// From 130 the first step reaches 125, too far from 100 and 150. The second reaches 119, within 20
// of 100, so the field is pulled by -25. Then the free position runs on alone, to 95 and 85, while
// the field is held. At 75 it is 25 from both lines and the field jumps there.
TEST(GitterFang, CaptureHoldsAFieldOnALineAndLetsGoBeyondTheDistance)
{
    test::TFangSeite seite;
    TGitter gitter(true);
    Gitter50(gitter, true, false);
    auto feld = seite.Feld(130, 300, 80, 80);
    feld->StartMoving();
    // Each step: the mouse's movement, the field's corrected one, where its left edge is then.
    struct Step
    {
        float dx, korrigiert, links;
    };
    // A field that moves takes its snap position as its free position again.
    for (const Step &s : {Step {-5, -5, 125}, Step {-6, -25, 100}, Step {-5, 0, 100},
                          Step {-10, 0, 100}, Step {-10, -25, 75}}) {
        float dx = s.dx, dy = 0;
        gitter.FeldEinfangen(feld.get(), dx, dy);
        EXPECT_FLOAT_EQ(dx, s.korrigiert) << s.dx;
        // Applies the corrected step, as a drag would. A step of 0 leaves the free position
        // running; a real move resets it to where the field now stands.
        feld->ChangePos(false, dx, 0);
        EXPECT_FLOAT_EQ(feld->RotBounds().X, s.links) << s.dx;
    }
}

// The steps add up to 145, which is 5 from the line at 150. The corrected step therefore has to be
// 50, counted from the field's real place at 100, and not the 40 from the held free position.
TEST(GitterFang, AFastMoveFromACapturedPlaceLandsOnTheNextLine)
{
    test::TFangSeite seite;
    TGitter gitter(true);
    Gitter50(gitter, true, false);
    auto feld = seite.Feld(100, 300, 80, 80);
    feld->StartMoving();
    float dx = 10, dy = 0;
    gitter.FeldEinfangen(feld.get(), dx, dy); // held at 100, the free position at 110
    EXPECT_FLOAT_EQ(dx, 0);
    dx = 35; // the free position reaches 145, within 20 of the line at 150
    gitter.FeldEinfangen(feld.get(), dx, dy);
    feld->ChangePos(false, dx, 0);
    EXPECT_FLOAT_EQ(feld->RotBounds().X, 150);
}

TEST(GitterFang, SizingCapturesTheSizedEdgeButNeverATurnedField)
{
    test::TFangSeite seite;
    TGitter gitter(true);
    Gitter50(gitter, true, false);
    auto feld = seite.Feld(100, 100, 130, 80); // right edge at 230
    feld->StartSizing(haRight);
    float dx = 15, dy = 0;
    // Only the edges named in the set are captured. The right edge goes from 230 to 245, 5 short
    // of the line at 250, so the step grows from 15 to 20.
    EXPECT_TRUE(gitter.FeldEinfangen(feld.get(), {stRight}, dx, dy));
    EXPECT_FLOAT_EQ(dx, 20); // onto the line at 250
    auto gedreht = seite.Feld(100, 100, 130, 80);
    // The edges of a turned field do not run along the grid lines, so its step passes unchanged.
    gedreht->SetFldAngle(30);
    gedreht->StartSizing(haRight);
    // Set again, because the call above changed dx to 20.
    dx = 15;
    EXPECT_FALSE(gitter.FeldEinfangen(gedreht.get(), {stRight}, dx, dy));
    EXPECT_FLOAT_EQ(dx, 15);
}

// The results are distances to the next line, negative to the left and upwards. At 118 / 210 the
// snap position gives -18 and 32, -10 and 40. Without it the right edge 198 and the bottom edge
// 270 count, giving -48 and 2, -20 and 30. On a line, both ways are a full 50.
TEST(GitterFang, ArrowKeysStepToTheNextRasterLine)
{
    test::TFangSeite seite;
    TGitter gitter(true);
    struct Case
    {
        float x, y;
        bool snapPos;
        float links, rechts, oben, unten;
    };
    // A field of 80 x 60: without the snap position the right and bottom edges count.
    for (const Case &c :
         {Case {100, 200, true, -50, 50, -50, 50}, Case {118, 210, true, -18, 32, -10, 40},
          Case {118, 210, false, -48, 2, -20, 30}}) {
        auto feld = seite.Feld(c.x, c.y, 80, 60);
        EXPECT_FLOAT_EQ(gitter.GetNextLeftRaster(feld.get(), c.snapPos), c.links) << c.x;
        EXPECT_FLOAT_EQ(gitter.GetNextRightRaster(feld.get(), c.snapPos), c.rechts) << c.x;
        EXPECT_FLOAT_EQ(gitter.GetNextTopRaster(feld.get(), c.snapPos), c.oben) << c.y;
        EXPECT_FLOAT_EQ(gitter.GetNextBottomRaster(feld.get(), c.snapPos), c.unten) << c.y;
    }
}

// Puts one unusable value at a time into an otherwise working grid: a grid distance, a raster
// distance, an offset or a capture distance. Each must make the whole grid ineffective in
// dragging, point correction, snap display and drawing. 0.004 counts as zero because distances
// work to a hundredth.
TEST(GitterFang, ValuesNoDialogOffersLeaveTheGridInert)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float TGitter::*wert :
         {&TGitter::FGitterX, &TGitter::FRasterY, &TGitter::FGVersatzX, &TGitter::FFangDeltaY}) {
        for (const float v : {nan, inf, 0.004f, 0.0f, -0.004f}) {
            // Offsets and capture distances may be small, only not endless.
            if (std::isfinite(v) && (wert == &TGitter::FGVersatzX || wert == &TGitter::FFangDeltaY))
                continue;
            test::TFangSeite seite;
            TGitter gitter(true);
            Gitter50(gitter, true, true);
            gitter.*wert = v;
            EXPECT_FALSE(gitter.Wirksam()) << v;
            auto feld = seite.Feld(118, 118, 80, 80);
            feld->StartMoving();
            float dx = 3, dy = 3;
            EXPECT_FALSE(gitter.FeldEinfangen(feld.get(), dx, dy));
            EXPECT_FLOAT_EQ(dx, 3);
            float x = 118, y = 118;
            gitter.KorrigierePos(x, y);
            EXPECT_FLOAT_EQ(x, 118);
            EXPECT_FALSE(gitter.ZeigeSnapPos());
            QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::blue);
            {
                // The inner block ends the painter before the pixels are read.
                QPainter painter(&image);
                TMyGraphics g(&painter, false, true);
                gitter.DrawGitter(&g, {0, 0, 60, 60}, 100);
            }
            // Row 30 holds nothing but the background, so no line crossed it.
            EXPECT_EQ(test::RowColours(image, 30), std::set<QRgb> {qRgb(0, 0, 255)});
        }
    }
}

// Unlike a distance of exactly zero, this one is not refused on reading, so a file holding it
// still opens. The value is kept as read, and the grid simply has no effect.
TEST(GitterFang, AGridOfTinyDistanceReadFromAFileReadsButDoesNothing)
{
    TGitter source(true);
    source.FGitterX = 0.001f;
    source.FEinfangen = true;
    const QByteArray bytes = Written([&](TWriter &w) { source.Write(w); });
    TGitter read(true);
    ReadFrom(bytes, [&](TReader &r) { read.Read(r); });
    EXPECT_FLOAT_EQ(read.FGitterX, 0.001f);
    EXPECT_FALSE(read.Wirksam());
    EXPECT_FALSE(read.ZeigeSnapPos());
}

// Runs draw on a plain blue sheet with one pixel per sheet unit. The blue is not a colour of the
// grid, so a pixel that differs from it was drawn.
QImage GitterBild(const std::function<void(TMyGraphics &)> &draw)
{
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(40, 80, 200));
    QPainter painter(&image);
    TMyGraphics g(&painter, false, true);
    draw(g);
    return image;
}

// The offset of 10 moves the vertical lines to 10, 60, 110 and so on up to 260.
TEST(GitterZeichnen, GreyDotsOnWhiteLinesEveryDistanceOverTheVisibleRect)
{
    TGitter gitter(true);
    gitter.FGVersatzX = 10;
    // Zoom 100 gives lines two sheet units (here pixels) wide.
    const QImage image = GitterBild([&](TMyGraphics &g) {
        gitter.DrawGitter(&g, {0, 0, 300, 200}, 100);
    });
    const QRgb blau = qRgb(40, 80, 200);
    for (const int x : {60, 110, 260}) {
        std::set<QRgb> farben;
        // These rows lie between the horizontal lines at 0 and 50, so the colours found come from
        // the vertical line alone. Forcing the alpha bits makes the comparison depend on colour
        // only.
        for (int y = 5; y < 45; ++y)
            farben.insert(image.pixel(x, y) | 0xFF000000u);
        EXPECT_TRUE(farben.count(qRgb(255, 255, 255))) << x;
        EXPECT_TRUE(farben.count(qRgb(128, 128, 128))) << x;
        EXPECT_FALSE(farben.count(blau)) << x;
    }
    // Midway between the vertical lines at 10 and 60 and the horizontal ones at 0 and 50, so
    // nothing may be drawn here.
    EXPECT_EQ(image.pixel(35, 25) | 0xFF000000u, blau);
    EXPECT_EQ(image.pixel(85, 75) | 0xFF000000u, blau);
    // Horizontal lines have no offset: at 50, 100, 150.
    EXPECT_NE(image.pixel(35, 50) | 0xFF000000u, blau);
    EXPECT_NE(image.pixel(35, 150) | 0xFF000000u, blau);
    // At 400 % the lines are half a sheet unit wide: thinner than at 100 %.
    const QImage fein = GitterBild([&](TMyGraphics &g) {
        gitter.DrawGitter(&g, {0, 0, 300, 200}, 400);
    });
    int breit = 0, schmal = 0;
    // Counts the touched pixels around the line at 60. Pixels only partly covered count too, so
    // the test compares the two counts instead of expecting exact widths.
    for (int x = 55; x < 65; ++x) {
        breit += image.pixel(x, 25) != (blau | 0xFF000000u);
        schmal += fein.pixel(x, 25) != (blau | 0xFF000000u);
    }
    EXPECT_LT(schmal, breit);
}

// The number of lines follows from the visible rectangle and the distance. A huge number would
// block the view, and an infinite or undefined edge would give the loop no end, so in these cases
// nothing is drawn.
TEST(GitterZeichnen, AViewThatWouldNeedEndlesslyManyLinesGetsNone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    TGitter dicht(true);
    dicht.FGitterX = 0.05f; // a valid distance, 60000 lines across the sheet
    TGitter normal(true);
    struct Case
    {
        TGitter *gitter;
        TGPRectF sichtbar;
    };
    for (const Case &c :
         {Case {&dicht, {0, 0, 3000, 200}}, Case {&normal, {0, 0, inf, 200}},
          Case {&normal, {nan, 0, 300, 200}}, Case {&normal, {0, -inf, 300, 200}}}) {
        const QImage image
            = GitterBild([&](TMyGraphics &g) { c.gitter->DrawGitter(&g, c.sichtbar, 100); });
        // The vertical lines would cross row 25, so a row in plain background colour shows that
        // none was drawn.
        EXPECT_EQ(test::RowColours(image, 25), std::set<QRgb> {qRgb(40, 80, 200)});
    }
}

// The field's left edge at 100 meets a line, its top edge at 130 does not, so only the vertical
// line at 100 may appear, in dark red and white.
TEST(GitterZeichnen, OnlyTheLinesThroughTheSnapPositionAreTouched)
{
    test::TFangSeite seite;
    TGitter gitter(true);
    auto feld = seite.Feld(100, 130, 60, 40); // x on a line, y between lines
    const QImage image = GitterBild([&](TMyGraphics &g) {
        gitter.DrawTouched(&g, {0, 0, 300, 200}, 100, feld.get());
    });
    std::set<QRgb> farben;
    for (int y = 0; y < 200; ++y)
        farben.insert(image.pixel(100, y) | 0xFF000000u);
    EXPECT_TRUE(farben.count(qRgb(0x8B, 0, 0)));
    EXPECT_TRUE(farben.count(qRgb(255, 255, 255)));
    // 50 is a grid line as well, but the field does not touch it. The column being blank also
    // rules out horizontal lines, which would cross it.
    EXPECT_EQ(test::ColumnColours(image, 50), std::set<QRgb> {qRgb(40, 80, 200)});
    EXPECT_EQ(image.pixel(50, 130) | 0xFF000000u, qRgb(40, 80, 200));
    EXPECT_EQ(image.pixel(50, 150) | 0xFF000000u, qRgb(40, 80, 200));
    // The same field still touches the line, so the empty picture comes from the hidden grid
    // alone.
    gitter.FSichtbar = false;
    const QImage leer = GitterBild([&](TMyGraphics &g) {
        gitter.DrawTouched(&g, {0, 0, 300, 200}, 100, feld.get());
    });
    EXPECT_EQ(test::ColumnColours(leer, 100), std::set<QRgb> {qRgb(40, 80, 200)});
}

// The hint is appended to the caller's text only if a mode is on, and names the active ones; with
// both they are joined by a slash. With none, the text stays as it was, since there is nothing for
// the key to prevent.
TEST(GitterStatus, TheNoteNamesWhatShiftPrevents)
{
    struct Case
    {
        bool einfangen, einrasten;
        const char *text;
    };
    for (const Case &c :
         {Case {false, false, "Verschieben"},
          Case {true, false, "Verschieben ~Umschalt~ verhindert Einfangen."},
          Case {false, true, "Verschieben ~Umschalt~ verhindert Einrasten."},
          Case {true, true, "Verschieben ~Umschalt~ verhindert Einfangen/Einrasten."}}) {
        TGitter gitter(true);
        Gitter50(gitter, c.einfangen, c.einrasten);
        gitter.ZeigeStatus(QStringLiteral("Verschieben"));
        EXPECT_EQ(StatusText(), QString::fromUtf8(c.text));
    }
}

// The source is hidden and so is the clone, yet the clone has FNeuSichtbar set. Comparing the
// written bytes covers the stored values without listing them, so a newly stored value that Clone
// forgets shows up once a test sets it.
TEST(Gitter, ACloneIsVisibleWithEveryValue)
{
    TGitter gitter(false);
    gitter.FGitterX = 30;
    gitter.FRVersatzY = 4;
    gitter.FEinrasten = true;
    const auto clone = gitter.Clone();
    EXPECT_TRUE(clone->FSichtbar == gitter.FSichtbar);
    EXPECT_TRUE(clone->FNeuSichtbar);
    EXPECT_EQ(Written([&](TWriter &w) { clone->Write(w); }),
              Written([&](TWriter &w) { gitter.Write(w); }));
}

} // namespace
} // namespace opv
