#include "text/GPEnvelopeText.h"

#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <gtest/gtest.h>

#include "support/TrueTypeTables.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace opv {
namespace {

LOGFONTA EnvelopeTestFont(const char *Name, int32_t Em)
{
    LOGFONTA font;
    font.lfHeight = -Em;
    font.lfWeight = 400;
    const QByteArray name(Name);
    std::copy(name.begin(), name.end(), font.lfFaceName.begin());
    return font;
}

TGPRectF EnvelopeTestBounds(TGPGraphicsPath &Path)
{
    TGPRectF r;
    Path.GetBounds(r);
    return r;
}

// Advances, left bearings and kerning of a TrueType and a CFF face against the files' own tables.
TEST(EnvelopeText, GlyphMetricsMatchTheFontTables)
{
    const struct
    {
        const char *Family;
        const char *File;
        bool Cff;
    } faces[] = {{"Liberation Sans", test::LiberationSansPath, false},
                 {"Liberation Serif", test::LiberationSerifPath, false},
                 {"Nimbus Sans", test::NimbusSansCffPath, true}};
    const int32_t em = 1000;
    for (const auto &face : faces) {
        if (!QFile::exists(face.File))
            continue;
        const test::TrueTypeTables tables(face.File);
        ASSERT_TRUE(tables.IsValid()) << face.File;
        EXPECT_EQ(tables.HasTable("CFF "), face.Cff) << face.File;
        TGPGraphicsText text;
        ASSERT_TRUE(text.SetFont(EnvelopeTestFont(face.Family, em), true)) << face.Family;
        const double scale = double(em) / tables.UnitsPerEm();
        for (char16_t c : u"AVWaegLT1") {
            if (c == 0)
                break;
            EXPECT_EQ(text.GlyphAdvance(0, c), std::nearbyint(tables.Advance(c) * scale))
                << face.Family << " " << char(c);
            // The family is installed under several foundry tags (upright CFF faces under one,
            // slanted under another, Type 1 files under a third): each face must still come
            // from its own file, or its outlines lean (V would start at 185 of 1000, not 30).
            const TGlyphData *glyph = text.LoadGlyph(c);
            TGPGraphicsPath outline(&glyph->Path());
            EXPECT_NEAR(EnvelopeTestBounds(outline).X, tables.LeftSideBearing(c) * scale, 0.6)
                << face.Family << " " << char(c);
        }
        // Whole-unit kerning of the pairs the kern table holds.
        for (const char16_t *pair : {u"AV", u"AT", u"LT", u"Te", u"AA"}) {
            const int kern = tables.Kerning(pair[0], pair[1]);
            EXPECT_EQ(text.GlyphAdvance(pair[0], pair[1]) - text.GlyphAdvance(0, pair[1]),
                      std::nearbyint(kern * scale))
                << face.Family;
        }
    }
    const test::TrueTypeTables sans(test::LiberationSansPath);
    EXPECT_NE(sans.Kerning(u'A', u'V'), 0); // the table does kern, so the check above bites
}

TEST(EnvelopeText, CubicOutlinesOfCffFacesStayCubic)
{
    if (!QFile::exists(test::NimbusSansCffPath))
        GTEST_SKIP() << "no CFF face installed";
    TGPGraphicsText text;
    // The family is installed by several foundries (Type 1 and CFF); the layer takes the CFF one.
    ASSERT_TRUE(text.SetFont(EnvelopeTestFont("Nimbus Sans", 500), true));
    TGPGraphicsPath path(&text.LoadGlyph(u'O')->Path());
    const auto &types = path.PathTypes();
    EXPECT_TRUE(std::any_of(types.begin(), types.end(), [](uint8_t t) {
        return (t & PathPointTypePathTypeMask) == PathPointTypeBezier;
    }));
    // y runs down: the letter stands above its baseline.
    EXPECT_LT(EnvelopeTestBounds(path).Y, 0);
}

TEST(EnvelopeText, GraphicsTextPutsTheBaselineAnAscentBelowTheOrigin)
{
    TGPGraphicsText text;
    ASSERT_TRUE(text.SetFont(EnvelopeTestFont("Liberation Sans", 100), true));
    TGPGraphicsPath path;
    EXPECT_EQ(text.GetGraphicsText(path, QStringLiteral("Hx"), TGPPointF {10, 20}), 4);
    const TGPRectF r = EnvelopeTestBounds(path);
    EXPECT_NEAR(r.Y + r.Height, 20 + text.Ascent(), 0.5); // H and x sit on the baseline
    // One part per glyph.
    TGPGraphicsPathIterator iterator(&path);
    int parts = 0;
    for (TGPGraphicsPath part; iterator.NextMarker(&part) > 0; part.Reset())
        ++parts;
    EXPECT_EQ(parts, 2);
}

// A drawing-layer font gives the face at its em in device units on the surface.
TEST(EnvelopeText, FontOfTheDrawingLayerSetsItsDeviceEm)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    TGPGraphics graphics(&image);
    const double dpi = graphics.GetDpiY();
    const struct
    {
        float Size;
        Unit_ Unit;
        int32_t Style;
        int32_t Em;
    } cases[] = {{50, UnitPixel, FontStyleRegular, 50},
                 {36, UnitPoint, FontStyleBold, int32_t(std::nearbyint(36 * dpi / 72))},
                 {10, UnitMillimeter, FontStyleItalic, int32_t(std::nearbyint(10 * dpi / 25.4))}};
    for (const auto &c : cases) {
        TGPFont font(QStringLiteral("Arial"), c.Size, c.Style, c.Unit);
        TGPGraphicsText fromFont;
        ASSERT_TRUE(fromFont.SetFont(graphics, font, true)) << c.Em;
        LOGFONTA record = EnvelopeTestFont("Liberation Sans", c.Em);
        record.lfWeight = c.Style & FontStyleBold ? 700 : 400;
        record.lfItalic = c.Style & FontStyleItalic ? 1 : 0;
        TGPGraphicsText fromRecord;
        ASSERT_TRUE(fromRecord.SetFont(record, true));
        EXPECT_EQ(fromFont.Ascent(), fromRecord.Ascent()) << c.Em;
        for (char16_t ch : {u'W', u'i', u'g'})
            EXPECT_EQ(fromFont.GlyphAdvance(0, ch), fromRecord.GlyphAdvance(0, ch)) << c.Em;
        EXPECT_EQ(fromFont.LoadGlyph(u'g')->BlackBox().Y, fromRecord.LoadGlyph(u'g')->BlackBox().Y);
    }
}

TEST(EnvelopeText, BreakClasses)
{
    const TGPBlockText block;
    const struct
    {
        char16_t Previous, Char;
        int32_t Class;
    } cases[] = {{u'a', u'\n', 4}, {u'-', u'\n', 4}, {u'a', u'\r', 5},      {u'-', u'a', 3},
                 {u'/', u' ', 3},  {u'a', u' ', 7},  {u'a', u'\u00A6', 11}, {u'a', u'b', 0}};
    for (const auto &c : cases)
        EXPECT_EQ(block.BreakClass(c.Previous, c.Char), c.Class) << int(c.Char);
    EXPECT_EQ(block.BreakClassAt(QStringLiteral("a-b"), 3), 3);
}

TEST(EnvelopeText, LineHeightFactorOneIsAscentDescentAndLeading)
{
    TGPBlockText block;
    ASSERT_TRUE(block.SetFont(EnvelopeTestFont("Liberation Sans", 100), true));
    TGPGraphicsPath path;
    float lineHeight = 1;
    block.GetBlockText(path, QStringLiteral("a"), TGPRectF {0, 0, 500, 500}, btjustLeft,
                       StringAlignmentNear, lineHeight);
    EXPECT_EQ(lineHeight, float(block.Ascent() + block.Descent() + block.ExternalLeading()));
    // No factor makes the pitch vanish.
    lineHeight = 0;
    block.GetBlockText(path, QStringLiteral("a\r\nb"), TGPRectF {0, 0, 500, 500}, btjustLeft,
                       StringAlignmentNear, lineHeight);
    EXPECT_GE(lineHeight, 1);
}

TEST(EnvelopeText, HardJustificationFillsEveryLine)
{
    TGPBlockText block;
    ASSERT_TRUE(block.SetFont(EnvelopeTestFont("Liberation Sans", 50), true));
    TGPGraphicsPath path;
    float lineHeight = 1;
    TGPRectF bounds;
    const float width = 400;
    block.GetBlockText(path,
                       QStringLiteral("Ein Text, der in mehrere Zeilen bricht und sie fuellt."),
                       TGPRectF {0, 0, width, 1000}, btjustHard, StringAlignmentNear, false, false,
                       false, QString(), bounds, lineHeight);
    // Every line but the last runs from the left edge to the right edge.
    const int lines = int(std::lround(bounds.Height / lineHeight));
    ASSERT_GE(lines, 3);
    for (int line = 0; line < lines - 1; ++line) {
        TGPGraphicsPath probe(&path);
        TGPGraphicsPath clip;
        const float top = bounds.Y + line * lineHeight;
        float left = 1e9f, right = -1e9f;
        for (const TGPPointF &p : probe.PathPoints())
            if (p.Y >= top && p.Y < top + lineHeight * 0.8f) {
                left = std::min(left, p.X);
                right = std::max(right, p.X);
            }
        EXPECT_NEAR(left, 0, 6) << line;
        EXPECT_NEAR(right, width, 6) << line;
    }
}

TEST(EnvelopeText, SoftBreakIsInvisibleUnlessBroken)
{
    TGPBlockText block;
    ASSERT_TRUE(block.SetFont(EnvelopeTestFont("Liberation Sans", 50), true));
    float lineHeight = 1;
    TGPGraphicsPath plain, marked;
    block.GetBlockText(plain, QStringLiteral("Wortteil"), TGPRectF {0, 0, 1000, 500}, btjustLeft,
                       StringAlignmentNear, lineHeight);
    block.GetBlockText(marked, QStringLiteral("Wort\u00A6teil"), TGPRectF {0, 0, 1000, 500},
                       btjustLeft, StringAlignmentNear, lineHeight);
    ASSERT_EQ(plain.PathPoints().size(), marked.PathPoints().size());
    for (size_t i = 0; i < plain.PathPoints().size(); ++i) {
        EXPECT_EQ(plain.PathPoints()[i].X, marked.PathPoints()[i].X);
        EXPECT_EQ(plain.PathPoints()[i].Y, marked.PathPoints()[i].Y);
    }
    // Too narrow for the whole word: it breaks at the mark and shows a hyphen.
    const float wortWidth = block.GlyphAdvance(0, u'W') + block.GlyphAdvance(u'W', u'o')
        + block.GlyphAdvance(u'o', u'r') + block.GlyphAdvance(u'r', u't');
    TGPGraphicsPath broken;
    block.GetBlockText(broken, QStringLiteral("Wort\u00A6teil"),
                       TGPRectF {0, 0, wortWidth + block.GlyphAdvance(0, u'-') + 2, 500},
                       btjustLeft, StringAlignmentNear, lineHeight);
    TGPGraphicsPath hyphenated;
    block.GetBlockText(hyphenated, QStringLiteral("Wort-\r\nteil"), TGPRectF {0, 0, 1000, 500},
                       btjustLeft, StringAlignmentNear, lineHeight);
    EXPECT_EQ(broken.GetPointCount(), hyphenated.GetPointCount());
}

TEST(EnvelopeText, LayoutAlwaysProgressesAndEmptyFillsDrawNothing)
{
    TGPBlockText block;
    ASSERT_TRUE(block.SetFont(EnvelopeTestFont("Liberation Sans", 50), true));
    float lineHeight = 1;
    TGPRectF bounds;
    // Narrower than any letter: every line still takes one.
    TGPGraphicsPath narrow;
    EXPECT_EQ(block.GetBlockText(narrow, QStringLiteral("Wort"), TGPRectF {0, 0, 3, 1000},
                                 btjustLeft, StringAlignmentNear, false, false, false, QString(),
                                 bounds, lineHeight),
              4);
    EXPECT_GT(bounds.Height, 3 * lineHeight);
    // Text fill of blanks only, and of nothing, ends at once with nothing drawn.
    for (const QString &text : {QString(), QStringLiteral("   "), QStringLiteral("\u00A6")}) {
        TGPGraphicsPath path;
        block.GetBlockText(path, text, TGPRectF {0, 0, 300, 300}, btjustFull, StringAlignmentNear,
                           false, false, true, QString(), bounds, lineHeight);
        EXPECT_EQ(path.GetPointCount(), 0);
    }
}

TEST(EnvelopeText, TextFillRepeatsUntilTheBlockIsFull)
{
    TGPBlockText block;
    ASSERT_TRUE(block.SetFont(EnvelopeTestFont("Liberation Sans", 40), true));
    float lineHeight = 1;
    TGPRectF bounds;
    TGPGraphicsPath path;
    block.GetBlockText(path, QStringLiteral("Eins\r\nZwei"), TGPRectF {0, 0, 600, 400}, btjustFull,
                       StringAlignmentNear, false, false, true, QStringLiteral(" \u00B7 "), bounds,
                       lineHeight);
    EXPECT_GT(bounds.Height, 400 - 2 * lineHeight);
    EXPECT_LE(bounds.Height, 400 + lineHeight);
}

// The strips of a circle are the chords at the line's top and baseline, whichever is shorter.
TEST(EnvelopeText, StripsOfACircleAreItsChords)
{
    const float cx = 500, cy = 500, r = 400;
    TGPGraphicsPath circle;
    circle.AddEllipse(cx - r, cy - r, 2 * r, 2 * r);
    const TGPEnvelopeText envelope(circle, 0.05f);
    auto halfChord = [&](float y) {
        return std::sqrt(std::max(0.0f, r * r - (y - cy) * (y - cy)));
    };
    const float ascent = 60;
    for (float top = 120; top < 820; top += 70) {
        TBTStrips strips;
        envelope.ScanEnvelope(top, ascent, 0, strips);
        ASSERT_EQ(strips.size(), 1u) << top;
        const float half = std::min(halfChord(top), halfChord(top + ascent));
        EXPECT_NEAR(strips[0].m_x, cx - half, 0.5f) << top;
        EXPECT_NEAR(strips[0].m_len, 2 * half, 1.0f) << top;
        EXPECT_FLOAT_EQ(strips[0].m_y, top + ascent);
    }
    // A line whose top lies above the circle has no strip.
    TBTStrips none;
    envelope.ScanEnvelope(cy - r - 10, ascent, 0, none);
    EXPECT_TRUE(none.empty());
}

// The marker parts (glyphs) of a text path, as boxes.
std::vector<TGPRectF> EnvelopeTestGlyphBoxes(TGPGraphicsPath &Path)
{
    std::vector<TGPRectF> boxes;
    TGPGraphicsPathIterator iterator(&Path);
    for (TGPGraphicsPath part; iterator.NextMarker(&part) > 0; part.Reset())
        boxes.push_back(EnvelopeTestBounds(part));
    return boxes;
}

// The glyph boxes of a text laid into a block of Width (top aligned) in Liberation Sans at Em;
// LineHeight receives the pitch.
std::vector<TGPRectF> EnvelopeTestBlockGlyphs(
    const QString &Text, float Width, int32_t Em, TBTJustification Justification, float &LineHeight)
{
    TGPBlockText block;
    EXPECT_TRUE(block.SetFont(EnvelopeTestFont("Liberation Sans", Em), true));
    TGPGraphicsPath path;
    LineHeight = 1;
    block.GetBlockText(path, Text, TGPRectF {0, 0, Width, 2000}, Justification, StringAlignmentNear,
                       LineHeight);
    return EnvelopeTestGlyphBoxes(path);
}

// A word wider than its line is not squeezed until its letters overlap: in a block it overflows
// with its natural spacing, as left-aligned text does.
TEST(EnvelopeText, FullJustificationNeverOverlapsAnOverlongWord)
{
    const QString text = QStringLiteral("Kalenderblattsammlung und noch ein paar Worte dazu");
    std::vector<TGPRectF> glyphs[2];
    const TBTJustification modes[] = {btjustLeft, btjustFull};
    float lineHeight = 1;
    for (int m = 0; m < 2; ++m)
        glyphs[m] = EnvelopeTestBlockGlyphs(text, 300, 60, modes[m], lineHeight);
    ASSERT_GT(glyphs[0].size(), 21u);
    ASSERT_EQ(glyphs[0].size(), glyphs[1].size());
    for (size_t i = 0; i < 21; ++i) // "Kalenderblattsammlung"
        EXPECT_NEAR(glyphs[1][i].X, glyphs[0][i].X, 0.01) << i;
    EXPECT_GT(glyphs[1][20].X + glyphs[1][20].Width, 300); // it does overflow
}

// Full justification squeezes a longer line only within its margin of 1 %: otherwise it breaks
// where left-aligned text breaks, and stretches the shorter line instead.
TEST(EnvelopeText, FullJustificationBreaksLikeLeftAlignmentBeyondTheSqueezeMargin)
{
    const QString text = QStringLiteral(
        "Orvak's Plenvo setzt Blocktext aus den Umrissen der Schrift, mit Unterschneidung und "
        "Trennstellen wie Kalenderblatt.");
    for (float width : {300.0f, 420.0f, 555.0f}) {
        std::vector<int> perLine[2];
        const TBTJustification modes[] = {btjustLeft, btjustFull};
        for (int m = 0; m < 2; ++m) {
            float lineHeight = 1;
            for (const TGPRectF &g :
                 EnvelopeTestBlockGlyphs(text, width, 40, modes[m], lineHeight)) {
                const size_t line = size_t(std::max(0.0f, (g.Y + g.Height / 2) / lineHeight));
                if (perLine[m].size() <= line)
                    perLine[m].resize(line + 1, 0);
                ++perLine[m][line];
                if (m == 1) {
                    EXPECT_LE(g.X + g.Width, width + 0.5) << width;
                }
            }
        }
        EXPECT_EQ(perLine[1], perLine[0]) << width;
    }
}

// In an envelope a word too wide for a strip moves down to a strip that takes it whole.
TEST(EnvelopeText, WordTooWideForAStripMovesToAWiderOne)
{
    // A narrow tower on a wide base.
    const TGPPointF outline[] = {{450, 0},    {550, 0}, {550, 300}, {1000, 300},
                                 {1000, 700}, {0, 700}, {0, 300},   {450, 300}};
    TGPGraphicsPath form;
    form.AddPolygon(outline, 8);
    for (bool hard : {false, true}) {
        TGPEnvelopeText envelope(form, 0.25f);
        ASSERT_TRUE(envelope.SetFont(EnvelopeTestFont("Liberation Sans", 60), true));
        TGPGraphicsPath text;
        float lineHeight = 1;
        envelope.GetEnvelopeText(text, QStringLiteral("Kalenderblatt Plenvo"), hard, false, false,
                                 QString(), lineHeight);
        const std::vector<TGPRectF> glyphs = EnvelopeTestGlyphBoxes(text);
        if (hard) {
            // Hard justification breaks anywhere, so the tower takes letters too.
            EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(),
                                    [](const TGPRectF &g) { return g.Y < 300; }));
            continue;
        }
        ASSERT_EQ(glyphs.size(), 19u);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            EXPECT_GE(glyphs[i].Y, 300 - 1) << i;
            EXPECT_GE(glyphs[i].X, -1) << i;
            EXPECT_LE(glyphs[i].X + glyphs[i].Width, 1001) << i;
            // Letters of a word follow each other without overlapping.
            if (i > 0 && i != 13 && glyphs[i].Y < glyphs[i - 1].Y + glyphs[i - 1].Height) {
                EXPECT_GT(glyphs[i].X + glyphs[i].Width / 2, glyphs[i - 1].X + glyphs[i - 1].Width)
                    << i;
            }
        }
    }
}

TEST(EnvelopeText, EnvelopeTextStaysInsideItsOutline)
{
    TGPGraphicsPath circle;
    circle.AddEllipse(0.0f, 0.0f, 800.0f, 800.0f);
    TGPEnvelopeText envelope(circle, 0.25f);
    ASSERT_TRUE(envelope.SetFont(EnvelopeTestFont("Liberation Sans", 60), true));
    TGPGraphicsPath text;
    float lineHeight = 1;
    envelope.GetEnvelopeText(text, QStringLiteral("Text in einem Kreis, Zeile um Zeile."), false,
                             false, true, QStringLiteral(" \u00B7 "), lineHeight);
    ASSERT_GT(text.GetPointCount(), 100);
    TGPGraphicsPath flat(&text);
    flat.Flatten(nullptr, 0.25f);
    for (const TGPPointF &p : flat.PathPoints())
        EXPECT_LT(std::hypot(p.X - 400.0, p.Y - 400.0), 400.0 + 15) << p.X << "," << p.Y;
}

} // namespace
} // namespace opv
