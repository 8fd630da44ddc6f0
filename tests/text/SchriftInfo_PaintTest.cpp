/*
 * Exercises how TSchriftInfo lays out and paints lettering, partly by measurement and partly
 * through pictures to look at. Text passes through two steps that share a path and a bounds
 * rectangle: CreateTextChars places the characters, then PaintTextChars draws them, so the second
 * call needs the results of the first together with the same font, text info and angle. The first
 * two tests compare pixels or character rectangles with computed values. The other three draw
 * sheets of labelled cells and save them as PNG, and they skip themselves when no artifacts folder
 * is set.
 */
#include "text/SchriftInfo.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"
#include "text/GPEnvelopeText.h"
#include "text/GPTextStuff_CharPaths.h"
#include "text/TextInfo.h"

#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>

namespace opv {
namespace {

// Only the size varies between tests. CircleTextSitsOnItsRing builds its own TGPFont with the same
// family and bold style to measure a line, so a change here has to be repeated there.
TFontInfo LetteringTestFont(float Points)
{
    TFontInfo font;
    font.SetName(QStringLiteral("Liberation Sans"));
    font.SetSize(Points);
    font.SetBold(true);
    return font;
}

TGPPointF LetteringTestCentre(const TGPRectF &R)
{
    return TGPPointF {R.X + R.Width / 2, R.Y + R.Height / 2};
}

// Lays out and paints one text into a cell of the picture, with a caption under it.
void PaintCell(TMyGraphics &G,
               const TGPRectF &Cell,
               const QString &Caption,
               const QString &Text,
               const TSchriftInfo &Schrift,
               TTextInfo &TextInfo,
               float Points,
               float FldAngle = 0)
{
    const TFontInfo font = LetteringTestFont(Points);
    TGPGraphicsPath textPath;
    TGPRectF bounds;
    // The inset is 10 on the left, right and top, and the area ends 40 above the lower edge, which
    // leaves 6 units before the caption. A cell of 286 by 186 gives a text area of 266 by 136.
    const TGPRectF txt {Cell.X + 10, Cell.Y + 10, Cell.Width - 20, Cell.Height - 50};
    // This is the centre of the text area, not of the cell, and the same point goes to layout and
    // to painting.
    const TGPPointF centre = LetteringTestCentre(txt);
    auto chars = Schrift.CreateTextChars(G, Text, txt, font, TextInfo, FldAngle, textPath, centre,
                                         centre, bounds);
    Schrift.PaintTextChars(G, *chars, textPath, bounds, Cell, txt, font, TextInfo, FldAngle, 0,
                           centre, 0xFF203060);
    // Frame and caption are drawn last, so lettering that spills over the cell stays underneath
    // them.
    TGPPen frame(0xFFB0B0B0, 1);
    G.DrawRectangle(&frame, Cell);
    G.DrawText(Caption, TGPRectF {Cell.X + 4, Cell.Y + Cell.Height - 34, Cell.Width - 8, 30},
               0xFF000000, 11);
}

// Expects the artifacts folder to be set. Its callers skip beforehand when the folder is empty,
// because QDir takes an empty path as the current directory.
QString ArtifactFile(const char *Name)
{
    return QDir(test::ArtifactsFolder()).filePath(QString::fromLatin1(Name));
}

// Three colours over five letters have to repeat in order: letter 3 takes colour 3 % 3 = 0, red,
// and letter 4 takes green. Layout and painting are called here without PaintCell because the
// character rectangles are needed afterwards to find the pixels.
TEST(LetteringPaint, MultiColouredLettersKeepTheirPartsAndCycle)
{
    QImage picture(900, 220, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the background has to be set before anything is
    // painted.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    TMyGraphics g(&painter, false, true);
    TSchriftInfo schrift;
    schrift.FTextFuellung = tfMehrfarbig;
    schrift.FMehrfarben = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    TTextInfo info;
    info.FJustification = btjustLeft;
    const TFontInfo font = LetteringTestFont(40);
    TGPGraphicsPath textPath;
    TGPRectF bounds;
    const TGPRectF txt {10, 10, 880, 200};
    auto chars = schrift.CreateTextChars(g, QStringLiteral("IIIII"), txt, font, info, 0, textPath,
                                         {450, 110}, {450, 110}, bounds);
    // The loop below reads items 0 to 4 without a check of its own, so a wrong count has to end
    // the test here.
    ASSERT_EQ(chars->Count(), 5);
    schrift.PaintTextChars(g, *chars, textPath, bounds, txt, txt, font, info, 0, 0, {450, 110}, 0);
    painter.end();
    const QRgb expected[]
        = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 255, 0)};
    for (int32_t i = 0; i < 5; ++i) {
        const TGPPointF c = LetteringTestCentre(chars->GetItems(i)->CharRect());
        // The mask drops the alpha byte, so only red, green and blue are compared.
        EXPECT_EQ(picture.pixel(int(c.X), int(c.Y)) & 0xFFFFFF, expected[i] & 0xFFFFFF) << i;
    }
}

// The circle has its centre at (300, 300) and a radius of 250, half the width of the text
// rectangle. The centre of a letter has to lie half a line height inside that radius: with a line
// height of 20 it would be 240 away from the centre.
TEST(LetteringPaint, CircleTextSitsOnItsRing)
{
    // The picture is left unfilled because no pixel of it is read. The graphics object serves for
    // measuring and layout, and only the returned rectangles are checked.
    QImage picture(600, 600, QImage::Format_ARGB32);
    QPainter painter(&picture);
    TMyGraphics g(&painter, true, true);
    TSchriftInfo schrift;
    TTextInfo info;
    info.FTextRichtung = trKreisfoermig;
    const TFontInfo font = LetteringTestFont(20);
    for (TKreisTextArt art : {ktaHalbOben, ktaHalbUnten}) {
        info.FKreisTextArt = art;
        TGPGraphicsPath textPath;
        TGPRectF bounds;
        const TGPRectF txt {50, 50, 500, 500};
        auto chars = schrift.CreateTextChars(g, QStringLiteral("Orvak's Plenvo"), txt, font, info,
                                             0, textPath, {300, 300}, {300, 300}, bounds);
        // The text has 14 characters, but the space yields no item, so the index runs over the 13
        // visible ones.
        ASSERT_EQ(chars->Count(), 13);
        TGPFontFamily family(QStringLiteral("Liberation Sans"));
        TGPFont gpFont(&family, font.SizeMM(), FontStyleBold, UnitWorld);
        // Height of one line in the layout font. Family, size, unit and bold style have to match
        // that font, since the expected radius is derived from this value.
        const float ring = g.TextSize(QStringLiteral("Xy"), &gpFont).Height;
        for (int32_t i = 0; i < chars->Count(); ++i) {
            const TGPPointF c = LetteringTestCentre(chars->GetItems(i)->CharRect());
            EXPECT_NEAR(std::hypot(c.X - 300.0, c.Y - 300.0), 250 - ring / 2, 0.01) << i;
            // Upper half above the centre, lower half below it, read left to right.
            EXPECT_EQ(c.Y < 300, art == ktaHalbOben) << i;
            // X has to rise on both halves. On the upper half that means clockwise and on the
            // lower half counter-clockwise, so the two arts run round the circle in opposite
            // directions.
            if (i > 0) {
                EXPECT_GT(c.X, LetteringTestCentre(chars->GetItems(i - 1)->CharRect()).X) << i;
            }
        }
    }
    // Too long for one ring: without word break the line ends in an ellipsis; with it the rest
    // goes on the next ring, one ring step further in.
    info.FKreisTextArt = ktaHalbOben;
    // 23 characters with two spaces, which makes 21 letters when nothing is dropped.
    const QString longText = QStringLiteral("Orvak's Plenvo Kalender");
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    TGPFont gpFont(&family, font.SizeMM(), FontStyleBold, UnitWorld);
    const float ring = g.TextSize(QStringLiteral("Xy"), &gpFont).Height;
    for (bool wordBreak : {false, true}) {
        info.FWordBreak = wordBreak;
        TGPGraphicsPath textPath;
        TGPRectF bounds;
        auto chars = schrift.CreateTextChars(g, longText, TGPRectF {50, 50, 500, 500}, font, info,
                                             0, textPath, {300, 300}, {300, 300}, bounds);
        int32_t letters = 0, innerRings = 0;
        for (int32_t i = 0; i < chars->Count(); ++i) {
            const TGPPointF c = LetteringTestCentre(chars->GetItems(i)->CharRect());
            const double r = std::hypot(c.X - 300.0, c.Y - 300.0);
            // The number of ring steps between this letter and the outermost ring, rounded to a
            // whole number. With a ring height of 20 the outer letters lie at 240, so r = 220
            // gives k = 1. The next check puts the letter back on exactly that ring, so one that
            // sits between two rings fails.
            const double k = std::nearbyint((250 - ring / 2 - r) / ring);
            EXPECT_NEAR(r, 250 - ring / 2 - k * ring, 0.01) << i;
            ++letters;
            innerRings = std::max(innerRings, int32_t(k));
        }
        if (wordBreak) {
            EXPECT_EQ(letters, 21); // every letter, none dropped
            EXPECT_GT(innerRings, 0);
        } else {
            EXPECT_EQ(innerRings, 0);
            // Every returned item was counted, so the limit also covers whatever stands for the
            // ellipsis.
            EXPECT_LT(letters, 21);
        }
    }
}

// Draws 24 effects on one sheet. Apart from the saving nothing is asserted; the result is judged
// by eye.
TEST(LetteringPaint, ArtifactLetteringEffects)
{
    if (test::ArtifactsFolder().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    QImage picture(1500, 1000, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    TMyGraphics g(&painter, false, true);
    // Pairs a caption with the function that sets the fields of one effect. Set is given a newly
    // built TSchriftInfo, so an entry names only what differs from the defaults.
    struct TCell
    {
        QString Caption;
        std::function<void(TSchriftInfo &)> Set;
    };
    const std::vector<TCell> cells = {
        {QStringLiteral("Schatten"),
         [](TSchriftInfo &s) {
             s.FTextEffekt = teSchatten;
             s.FBreiteSchatten = 6;
         }},
        {QStringLiteral("Schatten weich"),
         [](TSchriftInfo &s) {
             s.FTextEffekt = teSchatten;
             s.FBreiteSchatten = 6;
             s.FWeicherEffekt = true;
         }},
        {QStringLiteral("Relief"),
         [](TSchriftInfo &s) {
             s.FTextEffekt = teRelief;
             s.FBreiteRelief = 3;
         }},
        {QStringLiteral("Gravur"),
         [](TSchriftInfo &s) {
             // The engraving has no width setting of its own here; it uses the same field as the
             // relief.
             s.FTextEffekt = teGravur;
             s.FBreiteRelief = 3;
         }},
        {QStringLiteral("Extrudiert"),
         [](TSchriftInfo &s) {
             s.FTextEffekt = teExtruiert;
             s.FBreiteExtrude = 12;
             s.FFarbeExtrude = 0xFF806000;
         }},
        {QStringLiteral("Glühen"),
         [](TSchriftInfo &s) {
             s.FTextEffekt = teGluehen;
             s.FBreiteGluehen = 10;
             s.FFarbeGluehen = 0xFFFFA000;
         }},
        {QStringLiteral("Füllung Verlauf (Text)"),
         [](TSchriftInfo &s) {
             s.FTextFuellung = tfFuellung;
             s.Fuellung()->Reset(bfVert, 0xFFFF0000, 0xFF0000FF, true);
         }},
        {QStringLiteral("Füllung je Zeichen"),
         [](TSchriftInfo &s) {
             s.FTextFuellung = tfFuellung;
             // This is the setting that sets the cell apart from the gradient before it: the fill
             // is applied to each character instead of once to the whole text.
             s.FTextRotFuellung = trfZeichen;
             s.Fuellung()->Reset(bfHorz, 0xFF00A000, 0xFFFFFF00, true);
         }},
        {QStringLiteral("Mehrfarbig, pendelnd"),
         [](TSchriftInfo &s) {
             s.FTextFuellung = tfMehrfarbig;
             s.FMehrfarben = {0xFFE00000, 0xFF00A000, 0xFF0000E0};
             // With three colours for six letters the list has to be used again. This flag makes
             // it swing back and forth, where MultiColouredLettersKeepTheirPartsAndCycle expects a
             // restart at the first colour.
             s.FMFFuellOsz = true;
         }},
        {QStringLiteral("Maske"),
         [](TSchriftInfo &s) {
             s.FTextFuellung = tfMaske;
         }},
        {QStringLiteral("Umriss"),
         [](TSchriftInfo &s) {
             s.FTextFuellung = tfOhne;
             s.FTextOutline = toOutline;
             s.FBreiteUL1 = 3;
             s.FFarbeUL1 = 0xFFD00000;
         }},
        {QStringLiteral("Doppelter Umriss"),
         [](TSchriftInfo &s) {
             s.FTextOutline = toDblOutline;
             s.FBreiteUL1 = 2;
             s.FBreiteUL2 = 3;
         }},
        {QStringLiteral("Leuchtender Umriss"),
         [](TSchriftInfo &s) {
             s.FTextOutline = toGlowing;
         }},
        {QStringLiteral("Umriss mehrfarbig"),
         [](TSchriftInfo &s) {
             s.FTextOutline = toMultiColor;
             s.FMehrfarbenUL = {0xFFE00000, 0xFF00A000, 0xFF0000E0};
             s.FBreiteUL1 = 3;
         }},
        {QStringLiteral("Hintergrund Glühen"),
         [](TSchriftInfo &s) {
             s.FTextHG = thGluehen;
             s.FFarbeHGGluehen = 0xFFFFC000;
         }},
        {QStringLiteral("Hintergrund dicker Umriss"),
         [](TSchriftInfo &s) {
             s.FTextHG = thOversized;
             s.FRelSizeHGOversized = 0.4f;
         }},
        {QStringLiteral("Rechteck"),
         [](TSchriftInfo &s) {
             s.FTextHG = thPolygon;
             s.FTextHGForm = sfRectangle;
         }},
        {QStringLiteral("Abgerundet"),
         [](TSchriftInfo &s) {
             s.FTextHG = thPolygon;
             s.FTextHGForm = sfRoundRect;
         }},
        {QStringLiteral("Abgeschrägt"),
         [](TSchriftInfo &s) {
             s.FTextHG = thPolygon;
             s.FTextHGForm = sfLeveled;
         }},
        {QStringLiteral("Sechseck"),
         [](TSchriftInfo &s) {
             s.FTextHG = thPolygon;
             s.FTextHGForm = sfHexagon;
         }},
        {QStringLiteral("Etikett rund"),
         [](TSchriftInfo &s) {
             s.FTextHG = thPolygon;
             s.FTextHGForm = sfRoundLabel;
         }},
        {QStringLiteral("Gewölbte Seiten"),
         [](TSchriftInfo &s) {
             s.FTextHG = thPolygon;
             s.FTextHGForm = sfRoundedSides;
         }},
        {QStringLiteral("Tanzende Buchstaben"),
         [](TSchriftInfo &s) {
             s.FCharRotate = true;
             // Four angles and three offsets serve a word of six letters, so both lists run out
             // before the word does.
             s.FCharRotates = {-15, 10, 20, -5};
             s.FCharOffset = true;
             s.FCharOffsets = {{0, -6}, {0, 6}, {0, 0}};
         }},
        {QStringLiteral("Gedreht 30°"),
         [](TSchriftInfo &) {
         }},
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        // The pitch of 296 by 196 leaves gaps of 10 between cells. Index 7 is column 2 in row 1
        // and starts at (602, 206). There is room for 25 cells; a sixth row would start at 990 and
        // run off the picture, which is 1000 high.
        const TGPRectF cell {float(10 + (i % 5) * 296), float(10 + (i / 5) * 196), 286, 186};
        // A new object for each cell keeps the settings of one effect out of the next. The
        // callback fills the rectangle it is given with one solid colour.
        TSchriftInfo schrift([](TMyGraphics *G, const TGPRectF &R, float) {
            TGPSolidBrush brush(0xFF6080C0);
            G->FillRectangle(&brush, R);
        });
        cells[i].Set(schrift);
        TTextInfo info;
        // Only the last cell is turned. Its Set is empty because the angle is an argument of the
        // layout and not a field set on TSchriftInfo. A new effect has to be inserted before that
        // entry, or it will be turned in its place.
        PaintCell(g, cell, cells[i].Caption, QStringLiteral("Plenvo"), schrift, info, 18,
                  i + 1 == cells.size() ? 30.0f : 0.0f);
    }
    painter.end();
    // save returns false when the file cannot be written, for example because the folder does not
    // exist, so a wrong folder fails the test while an unset one skips it.
    ASSERT_TRUE(picture.save(ArtifactFile("lettering-effects.png")));
}

// Shows the text directions. One default TSchriftInfo serves all cells, since only the TTextInfo
// changes from cell to cell.
TEST(LetteringPaint, ArtifactLetteringPaths)
{
    if (test::ArtifactsFolder().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    QImage picture(1500, 1240, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    TMyGraphics g(&painter, false, true);
    TSchriftInfo schrift;
    int cellIndex = 0;
    // Each call uses up a cell, so it may run only once per cell. The picture holds five rows of
    // five; the three circles and the two cells at the end take five places, which leaves 20 for
    // the entries of TextPfadTypen().
    auto next = [&]() {
        const int i = cellIndex++;
        return TGPRectF {float(10 + (i % 5) * 296), float(10 + (i / 5) * 246), 286, 236};
    };
    const std::pair<TKreisTextArt, QString> circles[]
        = {{ktaHalbOben, QStringLiteral("Kreis: obere Hälfte")},
           {ktaHalbUnten, QStringLiteral("Kreis: untere Hälfte")},
           {ktaVollkreis, QStringLiteral("Vollkreis 225° bis 45°")}};
    for (const auto &[art, caption] : circles) {
        TTextInfo info;
        info.FTextRichtung = trKreisfoermig;
        info.FKreisTextArt = art;
        info.FWordBreak = true; // what does not fit the outer ring goes on the next one
        PaintCell(g, next(), caption, QStringLiteral("Orvak's Plenvo Kalender"), schrift, info, 8);
    }
    for (const auto &entry : TextPfadTypen()) {
        // Kept in a variable because the text and the curve drawn after it need the same cell; a
        // second call of next() would move on.
        const TGPRectF cell = next();
        TTextInfo info;
        info.FTextRichtung = trGeschwungen;
        info.FTextPfadTyp = entry.Typ;
        // The text must be shorter than the curve, or its ends drop off.
        PaintCell(g, cell, entry.Caption.arg(3), QStringLiteral("Text auf dem Pfad"), schrift, info,
                  7);
        // Repeats the text area that PaintCell computes, so that the visible curve is the one the
        // text follows. The two insets have to be changed together.
        info.DrawPath(&g, TGPRectF {cell.X + 10, cell.Y + 10, cell.Width - 20, cell.Height - 50},
                      4);
    }
    {
        TTextInfo info;
        info.FTextRichtung = trSenkrecht;
        PaintCell(g, next(), QStringLiteral("Senkrecht"), QStringLiteral("ABC"), schrift, info, 14);
    }
    {
        TTextInfo info;
        info.FTextRichtung = trGedreht;
        info.FAngle = 30;
        PaintCell(g, next(), QStringLiteral("Gedreht 30°"), QStringLiteral("Gedreht"), schrift,
                  info, 20);
    }
    painter.end();
    ASSERT_TRUE(picture.save(ArtifactFile("lettering-paths.png")));
}

TEST(LetteringPaint, ArtifactLetteringEnvelopes)
{
    if (test::ArtifactsFolder().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    QImage picture(1500, 800, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    TMyGraphics g(&painter, false, true);
    TSchriftInfo schrift;
    // The broken bar marks a place where the word may be divided, and CR LF starts the second
    // paragraph.
    const QString text = QStringLiteral(
        "Orvak's Plenvo setzt Blocktext aus den Umrissen der Schrift, mit Unterschneidung und "
        "Trennstellen wie Kalender\u00A6blatt.\r\nZweiter Absatz.");
    const std::pair<TBTJustification, QString> justifications[]
        = {{btjustLeft, QStringLiteral("links")},
           {btjustCenter, QStringLiteral("zentriert")},
           {btjustRight, QStringLiteral("rechts")},
           {btjustFull, QStringLiteral("Blocksatz")},
           {btjustHard, QStringLiteral("harter Blocksatz")}};
    // The bound repeats the number of entries in justifications. Five cells end at 1480 in a
    // picture 1500 wide, so a sixth would not fit in this row.
    for (size_t i = 0; i < 5; ++i) {
        const TGPRectF cell {float(10 + i * 296), 10, 286, 376};
        TTextInfo info;
        info.FJustification = justifications[i].first;
        info.FAlignmentV = StringAlignmentNear;
        PaintCell(g, cell, justifications[i].second, text, schrift, info, 7);
    }
    // Text fill, then text in an ellipse, a star and a heart.
    auto envelopeCell = [&](const TGPRectF &Cell, const QString &Caption, TGPGraphicsPath &Form,
                            bool Fill) {
        TTextInfo info;
        info.FTextRichtung = trFormFuellung;
        info.FTextFill = Fill;
        const TFontInfo font = LetteringTestFont(6);
        TGPGraphicsPath textPath;
        TGPRectF bounds;
        // Unlike in PaintCell, the text area is the whole cell, and Form limits where the lines
        // may run. Fill also replaces the long paragraph with two short lines.
        auto chars = schrift.CreateTextChars(g, Fill ? QStringLiteral("Plenvo\r\nKalender") : text,
                                             Cell, Form, font, info, 0, textPath, bounds);
        TGPPen formPen(0xFF40A040, 1);
        // The outline is drawn before the letters, so they lie on top where they touch it.
        g.DrawPath(&formPen, &Form);
        schrift.PaintTextChars(g, *chars, textPath, bounds, Cell, Cell, font, info, 0, 0,
                               LetteringTestCentre(Cell), 0xFF203060);
        g.DrawText(Caption, TGPRectF {Cell.X + 4, Cell.Y + Cell.Height + 4, Cell.Width, 30},
                   0xFF000000, 11);
    };
    {
        TGPRectF cell {10, 410, 286, 330};
        TGPGraphicsPath box;
        box.AddRectangle(cell);
        envelopeCell(cell, QStringLiteral("Textfüllung \" · \""), box, true);
    }
    {
        TGPRectF cell {306, 410, 380, 330};
        TGPGraphicsPath ellipse;
        ellipse.AddEllipse(cell);
        envelopeCell(cell, QStringLiteral("Ellipse"), ellipse, false);
    }
    {
        TGPRectF cell {700, 410, 340, 330};
        TGPGraphicsPath star;
        std::vector<TGPPointF> points;
        for (int i = 0; i < 10; ++i) {
            // Y grows downwards, so -90 degrees is the top; the corners follow in steps of 36
            // degrees. Even ones lie at radius 170 and odd ones at 70: i = 0 gives (870, 415) and
            // i = 5 gives (870, 655).
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double r = i % 2 ? 70 : 170;
            points.push_back({float(870 + r * std::cos(a)), float(585 + r * std::sin(a))});
        }
        star.AddPolygon(points.data(), int32_t(points.size()));
        envelopeCell(cell, QStringLiteral("Stern"), star, false);
    }
    {
        TGPRectF cell {1060, 410, 400, 330};
        TGPGraphicsPath heart;
        // Two curves mirrored about x = 1260, the middle of the cell: the control points at 1000
        // and 1520 are both 260 away from it. The first runs from the tip at (1260, 740) to the
        // notch at (1260, 480), and the second leads from there back to the tip.
        heart.AddBezier(TGPPointF {1260, 740}, TGPPointF {1000, 560}, TGPPointF {1060, 380},
                        TGPPointF {1260, 480});
        heart.AddBezier(TGPPointF {1260, 480}, TGPPointF {1460, 380}, TGPPointF {1520, 560},
                        TGPPointF {1260, 740});
        heart.CloseFigure();
        envelopeCell(cell, QStringLiteral("Herz"), heart, false);
    }
    painter.end();
    ASSERT_TRUE(picture.save(ArtifactFile("lettering-envelopes.png")));
}

} // namespace
} // namespace opv
