/*
 * Places groups of short texts first and draws them afterwards. The legend overloads taking a
 * QFont convert rectangle, font and colour step by step until they reach the TGPFont overloads,
 * which ask LayoutMultiColorText for the positions and then draw marker and text with the same
 * index. Positions, colours and patterns therefore go by the order of the texts. Circular text
 * also works in two stages: LayoutTextOnRings fills one TTextLine per ring through WrapCircleLine,
 * and DrawCircularText walks these rings inwards, turning the stored character widths into angles.
 * Both stages must use the same line height and radii, or lines would be drawn on circles they
 * were not measured for.
 */
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Hatch.h"
#include "graphics/GdiPStuff_Text.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QChar>

#include <algorithm>
#include <cmath>
#include <memory>

// The layouts of several short texts on the drawing surface: legends, mixed-font lines, text
// blocks and text on circles. Everything is measured through TextSize and TextWidth, in world
// units.
namespace opv {

namespace {

constexpr double Pi = 3.14159265358979323846;
// The character that marks text dropped at the end of a ring.
constexpr char16_t Ellipsis = 0x2026;

// A colour list may be shorter than the text list: an index outside it yields 0, the value for "no
// marker", so callers need no check of their own.
ARGB ColorAt(const std::vector<ARGB> &colors, qsizetype index)
{
    return index >= 0 && index < static_cast<qsizetype>(colors.size())
        ? colors[static_cast<size_t>(index)]
        : 0;
}

// Room left in a line of width lineWidth within width, given to the line as the justification
// asks.
float JustifyShift(StringAlignment justify, float width, float lineWidth)
{
    // Also used for heights. A line of 60 in a width of 100 moves by 20 when centred and by 40
    // when far. The result turns negative when the line is wider than the room: 120 in 100 gives
    // -10 centred, so it sticks out equally on both sides.
    switch (justify) {
    case StringAlignmentCenter:
        return (width - lineWidth) / 2;
    case StringAlignmentFar:
        return width - lineWidth;
    default:
        return 0;
    }
}

// The range is half open, from first up to but not including end, so closing a line that holds no
// texts changes nothing.
void ShiftLine(TTxtPos &positions, qsizetype first, qsizetype end, float dx)
{
    for (qsizetype k = first; k < end; ++k)
        positions[static_cast<size_t>(k)].X += dx;
}

void ShiftAllDown(TTxtPos &positions, float dy)
{
    for (TGPPointF &position : positions)
        position.Y += dy;
}

// Flows the texts into lines of OutRect's width: a coloured text takes its width plus Extra in
// front (its marker) and Extra behind; a new line starts where a text no longer fits or at
// BreakBefore.
void LayoutMultiColorText(TMyGraphics &graphics,
                          const TGPFont *font,
                          const TGPRectF &outRect,
                          const QStringList &texte,
                          const std::vector<ARGB> &colors,
                          float extra,
                          float lineHeight,
                          qsizetype breakBefore,
                          StringAlignment horzJustify,
                          StringAlignment vertJustify,
                          TTxtPos &txtPos)
{
    // One entry per text is made up front, whatever fits, because the drawing loops index this
    // array with the text's number unchecked.
    txtPos.assign(static_cast<size_t>(texte.size()), TGPPointF {});
    float x = 0;
    float y = 0;
    float lineWidth = 0;
    qsizetype first = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const float width = graphics.TextSize(texte[i], font).Width;
        const bool coloured = ColorAt(colors, i) != 0;
        // Only the marker's room in front counts for the fit; the gap behind may hang over the
        // edge. With a width of 40 and extra of 10, a coloured text needs 50 to fit but moves x on
        // by 60.
        const float length = coloured ? width + extra : width;
        if (x + length > outRect.Width || i == breakBefore) {
            // A line can be justified only once its full width is known, so its texts are first
            // placed from the left and shifted when the next line begins. This must happen before
            // first moves on to i.
            ShiftLine(txtPos, first, i, JustifyShift(horzJustify, outRect.Width, lineWidth));
            y += lineHeight;
            x = 0;
            first = i;
        }
        txtPos[static_cast<size_t>(i)] = TGPPointF {outRect.X + x, outRect.Y + y};
        const float advance = coloured ? length + extra : length;
        x += advance;
        lineWidth = i == first ? x : lineWidth + advance;
    }
    // No break follows the last line, so the loop never shifts it; without this call it would stay
    // at the left edge.
    ShiftLine(txtPos, first, texte.size(), JustifyShift(horzJustify, outRect.Width, lineWidth));
    // Here y is the top of the last line, so y + lineHeight is the height of the whole block.
    // Three lines of 16 give 32 + 16 = 48, and centring them in a height of 100 moves all texts
    // down by 26.
    if (vertJustify != StringAlignmentNear)
        ShiftAllDown(txtPos, JustifyShift(vertJustify, outRect.Height, y + lineHeight));
}

// What a legend adds to a path: the font's family and style, and its em in world units.
struct TPathFont
{
    TGPFontFamily family;
    int32_t style = FontStyleRegular;
    float emSize = 0;
};

void AddTextOutline(TGPGraphicsPath *path,
                    const TPathFont &pathFont,
                    const QString &text,
                    const TGPPointF &origin)
{
    // The length -1 stands for the whole string. A path takes family, style and em instead of a
    // font object, which is why TPathFont carries these three.
    path->AddString(text, -1, &pathFont.family, pathFont.style, pathFont.emSize, origin, nullptr);
}

// Without a font the result still exists, with regular style and an em of 0, so callers can
// dereference it. The size is divided by faktor to get world units, for example 24 at a factor of
// 2 gives 12; a factor of 0 leaves the size as it is.
std::unique_ptr<TPathFont> MakePathFont(const TGPFont *font, float faktor)
{
    auto pathFont = std::make_unique<TPathFont>();
    if (!font)
        return pathFont;
    const_cast<TGPFont *>(font)->GetFamily(&pathFont->family);
    pathFont->style = font->Style();
    pathFont->emSize = faktor != 0 ? font->Size() / faktor : font->Size();
    return pathFont;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Legends

void TMyGraphics::DrawMultiColorText(const TGPFont *Font,
                                     ARGB FontColor,
                                     const TGPRectF &OutRect,
                                     const QStringList &Texte,
                                     const std::vector<ARGB> &Colors,
                                     StringAlignment HorzJustify,
                                     StringAlignment VertJustify,
                                     bool Square,
                                     TGPGraphicsPath *Path)
{
    // One sample string sets the row height and, unless Square is set, the marker's width for all
    // texts, so rows stay evenly spaced whichever letters the texts contain.
    const TGPSizeF sample = TextSize(QStringLiteral("Xmmy"), Font);
    const float box = Square ? sample.Height : sample.Width;
    const float lineHeight = sample.Height;
    TTxtPos positions;
    // The -1 matches no index, so in this overload lines break only where a text no longer fits.
    LayoutMultiColorText(*this, Font, OutRect, Texte, Colors, box, lineHeight, -1, HorzJustify,
                         VertJustify, positions);
    // Created only when a path is wanted; each later use of *pathFont must stay behind the same
    // test of Path.
    std::unique_ptr<TPathFont> pathFont;
    if (Path)
        pathFont = MakePathFont(Font, Faktor());
    // One brush serves markers and texts in turn. Its colour is set before each use, so the
    // starting black never shows.
    TGPSolidBrush brush(ARGB(0xFF000000u));
    for (qsizetype i = 0; i < Texte.size(); ++i) {
        const TGPPointF at = positions[static_cast<size_t>(i)];
        const ARGB color = ColorAt(Colors, i);
        if (color != 0) {
            // The marker takes the middle half of its box in both directions. With a box of 20 and
            // a line height of 16 it starts 5 to the right and 4 down and measures 10 by 8.
            const TGPRectF marker {at.X + box / 4, at.Y + lineHeight / 4, box / 2, lineHeight / 2};
            brush.SetColor(color);
            FillRectangle(&brush, marker);
            if (Path)
                Path->AddRectangle(marker);
        }
        const TGPPointF origin {at.X + box, at.Y};
        brush.SetColor(FontColor);
        // The qualified name calls the base class's DrawString directly instead of an overload of
        // TMyGraphics. The text is drawn whether or not a path is given; the path receives its
        // outline in addition.
        TGPGraphics::DrawString(Texte[i], -1, Font, origin, &brush);
        if (Path)
            AddTextOutline(Path, *pathFont, Texte[i], origin);
    }
}

void TMyGraphics::DrawMultiColorText(const TGPFont *Font,
                                     ARGB FontColor,
                                     const TGPRectF &OutRect,
                                     const QStringList &Texte,
                                     const std::vector<ARGB> &Colors,
                                     const std::vector<HatchStyle> &Muster,
                                     StringAlignment HorzJustify,
                                     StringAlignment VertJustify,
                                     int32_t NewLineBefore,
                                     bool Square,
                                     TGPGraphicsPath *Path)
{
    const TGPSizeF sample = TextSize(QStringLiteral("mm"), Font);
    const float box = Square ? sample.Height : sample.Width;
    const float lineHeight = sample.Height;
    TTxtPos positions;
    // The extra room of 1.4 boxes must match the text offset used for origin below. NewLineBefore
    // is a zero-based text index at which a new line is forced; a negative value forces none.
    LayoutMultiColorText(*this, Font, OutRect, Texte, Colors, 1.4f * box, lineHeight, NewLineBefore,
                         HorzJustify, VertJustify, positions);
    std::unique_ptr<TPathFont> pathFont;
    if (Path)
        pathFont = MakePathFont(Font, Faktor());
    const TGPSolidBrush textBrush(FontColor);
    for (qsizetype i = 0; i < Texte.size(); ++i) {
        const TGPPointF at = positions[static_cast<size_t>(i)];
        // The marker spans 0.3 to 1.1 of the box, leaving 0.3 free on either side before the text
        // starts at 1.4. With a box of 20 it runs from 6 to 22 and the text begins at 28; in
        // height it covers the middle 80 percent of the line.
        const TGPRectF marker {at.X + 0.3f * box, at.Y + 0.1f * lineHeight, 0.8f * box,
                               0.8f * lineHeight};
        // The pattern list decides here whether a marker is drawn, so texts beyond its end get
        // none.
        if (i < static_cast<qsizetype>(Muster.size())) {
            FillRectHatch(this, marker, Muster[static_cast<size_t>(i)], ColorAt(Colors, i), ARGB(0),
                          false, false);
            if (Path)
                Path->AddRectangle(marker);
        }
        const TGPPointF origin {at.X + 1.4f * box, at.Y};
        TGPGraphics::DrawString(Texte[i], -1, Font, origin, &textBrush);
        if (Path)
            AddTextOutline(Path, *pathFont, Texte[i], origin);
    }
}

void TMyGraphics::DrawMultiColorText(const QFont &Font,
                                     TColor FontColor,
                                     const TRect &OutRect,
                                     const QStringList &Texte,
                                     const std::vector<ARGB> &Colors,
                                     StringAlignment HorzJustify,
                                     StringAlignment VertJustify,
                                     bool Square)
{
    // Converting the rectangle first selects the TGPRectF overload, which then does the font and
    // colour conversion in one place.
    DrawMultiColorText(Font, FontColor, RectToGPRectF(OutRect), Texte, Colors, HorzJustify,
                       VertJustify, Square);
}

void TMyGraphics::DrawMultiColorText(const QFont &Font,
                                     TColor FontColor,
                                     const TGPRectF &OutRect,
                                     const QStringList &Texte,
                                     const std::vector<ARGB> &Colors,
                                     StringAlignment HorzJustify,
                                     StringAlignment VertJustify,
                                     bool Square)
{
    // The font is built for the surface's current factor and lives only for this call. The nullptr
    // means that the QFont forms collect no outlines.
    const TGPFont font(Font, Faktor());
    DrawMultiColorText(&font, ColorToGPColor(FontColor), OutRect, Texte, Colors, HorzJustify,
                       VertJustify, Square, nullptr);
}

void TMyGraphics::DrawMultiColorText(const QFont &Font,
                                     TColor FontColor,
                                     const IRectF &OutRect,
                                     const QStringList &Texte,
                                     const std::vector<ARGB> &Colors,
                                     StringAlignment HorzJustify,
                                     StringAlignment VertJustify,
                                     bool Square)
{
    // A null rectangle becomes an empty one at the origin. Its width of 0 fits no text that has a
    // width, so each such text starts a line of its own.
    DrawMultiColorText(Font, FontColor, OutRect ? OutRect->GetGPRectF() : TGPRectF {}, Texte,
                       Colors, HorzJustify, VertJustify, Square);
}

void TMyGraphics::DrawMultiColorText(const QFont &Font,
                                     TColor FontColor,
                                     const TRect &OutRect,
                                     const QStringList &Texte,
                                     const std::vector<ARGB> &Colors,
                                     const std::vector<HatchStyle> &Muster,
                                     StringAlignment HorzJustify,
                                     StringAlignment VertJustify,
                                     int32_t NewLineBefore,
                                     bool Square)
{
    DrawMultiColorText(Font, FontColor, RectToGPRectF(OutRect), Texte, Colors, Muster, HorzJustify,
                       VertJustify, NewLineBefore, Square);
}

void TMyGraphics::DrawMultiColorText(const QFont &Font,
                                     TColor FontColor,
                                     const TGPRectF &OutRect,
                                     const QStringList &Texte,
                                     const std::vector<ARGB> &Colors,
                                     const std::vector<HatchStyle> &Muster,
                                     StringAlignment HorzJustify,
                                     StringAlignment VertJustify,
                                     int32_t NewLineBefore,
                                     bool Square)
{
    // Same conversion as in the legend without patterns; the patterns and the index of the forced
    // break pass through unchanged.
    const TGPFont font(Font, Faktor());
    DrawMultiColorText(&font, ColorToGPColor(FontColor), OutRect, Texte, Colors, Muster,
                       HorzJustify, VertJustify, NewLineBefore, Square, nullptr);
}

void TMyGraphics::DrawMultiColorText(const QFont &Font,
                                     TColor FontColor,
                                     const IRectF &OutRect,
                                     const QStringList &Texte,
                                     const std::vector<ARGB> &Colors,
                                     const std::vector<HatchStyle> &Muster,
                                     StringAlignment HorzJustify,
                                     StringAlignment VertJustify,
                                     int32_t NewLineBefore,
                                     bool Square)
{
    DrawMultiColorText(Font, FontColor, OutRect ? OutRect->GetGPRectF() : TGPRectF {}, Texte,
                       Colors, Muster, HorzJustify, VertJustify, NewLineBefore, Square);
}

// ---------------------------------------------------------------------------------------------
// Mixed fonts and text blocks

void TMyGraphics::DrawMultiFontText(const TGPRectF &OutRect,
                                    const QStringList &Texte,
                                    const std::vector<const TGPFont *> &Fonts,
                                    const std::vector<ARGB> &Colors,
                                    StringAlignment HorzJustify,
                                    StringAlignment VertJustify)
{
    const size_t count = static_cast<size_t>(Texte.size());
    // The three lists are read with one index, so unequal lengths end the call before anything is
    // drawn.
    if (Fonts.size() != count || Colors.size() != count)
        return;
    // A piece's trailing blank is the gap before the next piece ("Montag " + "1. Januar"), so it
    // is measured and drawn with the same format.
    TGPStringFormat format(TGPStringFormat::GenericTypographic());
    // The flag is added to those the typographic format already has, since plain assignment would
    // lose them.
    format.SetFormatFlags(format.GetFormatFlags() | StringFormatFlagsMeasureTrailingSpaces);
    std::vector<float> widths(count, 0.0f);
    std::vector<float> ascents(count, 0.0f);
    float totalWidth = 0;
    float maxAscent = 0;
    float maxDescent = 0;
    // The first pass only measures: the common baseline and the left edge depend on the sums and
    // maxima over all pieces, so nothing can be drawn before it ends.
    for (size_t i = 0; i < count; ++i) {
        const TGPFont *font = Fonts[i];
        TGPRectF box;
        MeasureString(Texte[static_cast<qsizetype>(i)], -1, font, TGPPointF {0, 0}, &format, box);
        widths[i] = box.Width;
        ascents[i] = font ? FontAscent(this, font, &font->Family()) : 0.0f;
        totalWidth += box.Width;
        maxAscent = std::max(maxAscent, ascents[i]);
        // What the measured height leaves below the ascent counts as descent. The two maxima are
        // kept apart because they may come from different pieces: 18 and 4 from one, 9 and 6 from
        // another give a line height of 24.
        maxDescent = std::max(maxDescent, box.Height - ascents[i]);
    }
    // Pieces of different sizes stand on one baseline; the line is as high as the largest
    // ascent over the largest descent.
    const float baseline
        = OutRect.Y + JustifyShift(VertJustify, OutRect.Height, maxAscent + maxDescent) + maxAscent;
    float x = OutRect.X + JustifyShift(HorzJustify, OutRect.Width, totalWidth);
    for (size_t i = 0; i < count; ++i) {
        const TGPSolidBrush brush(Colors[i]);
        // DrawString expects the top of the text, so each piece starts its own ascent above the
        // baseline. With the baseline at 50, ascents of 18 and 9 give tops of 32 and 41.
        TGPGraphics::DrawString(Texte[static_cast<qsizetype>(i)], -1, Fonts[i],
                                TGPPointF {x, baseline - ascents[i]}, &format, &brush);
        x += widths[i];
    }
}

// Computes positions only and draws nothing. BlockLen is room kept in front of each text, and
// TxtHeight serves both as line height and as the gap between neighbours on a line.
void TMyGraphics::GetMultiTextPos(const TGPFont *GPFont,
                                  const TGPRectF &OutRect,
                                  const QStringList &Texte,
                                  StringAlignment HorzJustify,
                                  StringAlignment VertJustify,
                                  float BlockLen,
                                  float TxtHeight,
                                  TPointFDynArray &TxtPos)
{
    // Replaces whatever the caller's array held, leaving exactly one entry per text.
    TxtPos.assign(static_cast<size_t>(Texte.size()), TGPPointF {});
    float x = 0;
    float y = 0;
    float lineWidth = 0;
    qsizetype first = 0;
    for (qsizetype i = 0; i < Texte.size(); ++i) {
        const float block = BlockLen + TextRect(Texte[i], GPFont, false).Width;
        // The gap behind the text is left out of the test, so a text may end exactly at the right
        // edge.
        if (x + block <= OutRect.Width) {
            TxtPos[static_cast<size_t>(i)] = TGPPointF {OutRect.X + x, OutRect.Y + y};
            x += block + TxtHeight;
            lineWidth += block + TxtHeight;
        } else {
            // The last text's gap is taken off again before justifying. With BlockLen 10,
            // TxtHeight 12 and texts of 30 and 40, lineWidth reaches 52 + 62 = 114 and the visible
            // line is 102; centring it in 122 shifts it by 10.
            ShiftLine(TxtPos, first, i,
                      JustifyShift(HorzJustify, OutRect.Width, lineWidth - TxtHeight));
            y += TxtHeight;
            first = i;
            TxtPos[static_cast<size_t>(i)] = TGPPointF {OutRect.X, OutRect.Y + y};
            x = block + TxtHeight;
            lineWidth = block + TxtHeight;
        }
    }
    // Justifies the last line, which no following break has closed.
    ShiftLine(TxtPos, first, Texte.size(),
              JustifyShift(HorzJustify, OutRect.Width, lineWidth - TxtHeight));
    // As y is the top of the last line, adding one TxtHeight gives the height of the block.
    if (VertJustify != StringAlignmentNear)
        ShiftAllDown(TxtPos, JustifyShift(VertJustify, OutRect.Height, TxtHeight + y));
}

// ---------------------------------------------------------------------------------------------
// Text on circles

int32_t LastWordBreak(const QString &Line)
{
    static const QString BreakCharacters = QStringLiteral(" -!%)?}]>°$({[<€");
    // Before these the line breaks, so they move to the next line (a space is dropped).
    static const QString BreakBefore = QStringLiteral(" $(<[{€");
    for (qsizetype i = Line.size() - 1; i >= 0; --i) {
        const QChar c = Line.at(i);
        if (!BreakCharacters.contains(c))
            continue;
        const auto position = static_cast<int32_t>(i + 1);
        return BreakBefore.contains(c) ? position - 1 : position;
    }
    return 0;
}

void WrapCircleLine(TMyGraphics *Graphics,
                    const TGPFont *Font,
                    const TGPStringFormat *Format,
                    std::vector<TTextLine> &Lines,
                    bool Umbruch,
                    float Length,
                    int32_t &Index,
                    const QString &Text)
{
    Q_UNUSED(Format);
    // tlText, tlWidths and sources grow and shrink together, one entry per character; taking
    // characters back relies on this.
    TTextLine line;
    // Where each character of the line came from, so that taking characters back returns to the
    // right place even when line feeds were skipped between them.
    std::vector<int32_t> sources;
    const auto textLength = static_cast<int32_t>(Text.size());
    while (Graphics && Index >= 1 && Index <= textLength) {
        const QChar c = Text.at(Index - 1);
        // Line feeds are skipped and only a carriage return ends a line, so a CR LF pair makes one
        // break: the CR ends this line and the next call passes over the LF.
        if (c == QChar(10)) {
            ++Index;
            continue;
        }
        if (c == QChar(13)) {
            ++Index;
            break;
        }
        const float width = Graphics->TextWidth(Font, QString(c));
        if (line.tlLength + width <= Length) {
            line.tlText.append(c);
            line.tlLength += width;
            line.tlWidths.push_back(width);
            sources.push_back(Index);
            ++Index;
            continue;
        }
        if (!Umbruch) {
            const QString ellipsis {QChar(Ellipsis)};
            const float ellipsisWidth = Graphics->TextWidth(Font, ellipsis);
            // The ellipsis replaces the last character that fitted, and the length changes by the
            // difference of the two widths. A length of 95 with a last width of 5 and an ellipsis
            // of 9 becomes 99.
            if (!line.tlText.isEmpty()) {
                line.tlLength += ellipsisWidth - line.tlWidths.back();
                line.tlWidths.back() = ellipsisWidth;
                line.tlText.back() = QChar(Ellipsis);
            } else if (ellipsisWidth <= Length) {
                // Not even the first character fits: the ellipsis alone tells that text is
                // missing.
                line.tlText = ellipsis;
                line.tlLength = ellipsisWidth;
                line.tlWidths.push_back(ellipsisWidth);
            }
            // The rest of the paragraph is dropped here; only text from the next carriage return
            // onwards can still reach a ring.
            while (Index <= textLength && Text.at(Index - 1) != QChar(13))
                ++Index;
            break;
        }
        // Without a break character the line keeps all that fitted and Index stays on the
        // character that did not, so a long word is split there.
        const int32_t keep = LastWordBreak(line.tlText);
        if (keep > 0) {
            // Taking back from the end leaves Index on the first character removed. For "ab cd"
            // with room for four characters, "ab c" shrinks to "ab" and Index goes from 5 to 3,
            // the space; the step below moves it to 4, so the next line starts with "c".
            while (static_cast<int32_t>(line.tlText.size()) > keep) {
                line.tlLength -= line.tlWidths.back();
                line.tlWidths.pop_back();
                Index = sources.back();
                sources.pop_back();
                line.tlText.chop(1);
            }
            if (Index <= textLength && Text.at(Index - 1) == QLatin1Char(' '))
                ++Index;
        }
        break;
    }
    // A line is added on every call, even an empty one. An empty paragraph thus keeps its ring,
    // and the lines stay in step with the radii.
    Lines.push_back(std::move(line));
}

void LayoutTextOnRings(TMyGraphics *Graphics,
                       const TGPFont *Font,
                       const TGPStringFormat *Format,
                       std::vector<TTextLine> &Lines,
                       bool Umbruch,
                       float EWinkel,
                       float SWinkel,
                       float Radius,
                       const QString &Text)
{
    if (!Graphics)
        return;
    const float lineHeight = Graphics->TextSize(QStringLiteral("Xy"), Font).Height;
    // A height that is not positive would never shrink the radius and the loop below would not
    // end; the negated test also catches NaN.
    if (!(lineHeight > 0) || Radius < lineHeight)
        return;
    int32_t index = 1;
    const auto textLength = static_cast<int32_t>(Text.size());
    do {
        // The room is the share of the circumference between the two angles, so it shrinks with
        // each ring. Radius 100 with SWinkel 180 and EWinkel 0 gives about 314; a ring 20 further
        // in gives about 251.
        const float room = static_cast<float>(Radius * 2 * Pi * (SWinkel - EWinkel) / 360);
        WrapCircleLine(Graphics, Font, Format, Lines, Umbruch, room, index, Text);
        // Index is 1-based, so a value above the length means that all text is used. If the rings
        // run out first, the remaining text is not laid out.
        if (index > textLength)
            break;
        Radius -= lineHeight;
    } while (Radius >= lineHeight);
}

void TMyGraphics::DrawCircularText(const TGPFont *Font,
                                   const TGPBrush *Brush,
                                   const TGPRectF &OutRect,
                                   const QString &Text,
                                   float SWinkel,
                                   float EWinkel,
                                   StringAlignment Alignment,
                                   bool Umgekehrt,
                                   bool Umbruch,
                                   TGPGraphicsPath *Path)
{
    const float cx = OutRect.X + OutRect.Width / 2;
    const float cy = OutRect.Y + OutRect.Height / 2;
    const float outerRadius = std::min(OutRect.Width, OutRect.Height) / 2;
    // Brings a positive end angle below the start, as the span is taken as SWinkel - EWinkel: 90
    // and 270 become 90 and -90, a span of 180.
    if (EWinkel > 0)
        EWinkel -= 360;
    // Must be the same sample and font as in LayoutTextOnRings, as the radius is reduced by this
    // height per line below.
    const float lineHeight = TextSize(QStringLiteral("Xy"), Font).Height;
    std::vector<TTextLine> lines;
    LayoutTextOnRings(this, Font, TGPStringFormat::GenericDefault(), lines, Umbruch, EWinkel,
                      SWinkel, outerRadius, Text);

    const GraphicsState state = Save();
    // With the origin at the circle's centre, each character needs only a rotation and a shift
    // along the radius.
    TranslateTransform(cx, cy);
    TGPStringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    // Reversed text has its bottom edge on the circle, other text its top edge, so in both cases
    // the characters lie inside the radius.
    if (Umgekehrt)
        format.SetLineAlignment(StringAlignmentFar);
    std::unique_ptr<TPathFont> pathFont;
    if (Path) {
        // The caller's path is emptied even when no line was laid out. Unlike in the legends, a
        // path here replaces the drawing: characters are either collected or drawn.
        Path->Reset();
        pathFont = MakePathFont(Font, Faktor());
    }

    double radius = outerRadius;
    for (const TTextLine &line : lines) {
        // The length of one degree shrinks with the radius, so the same text takes up more degrees
        // on an inner ring.
        const double perDegree = radius * 2 * Pi / 360;
        const double lengthInDegrees = perDegree > 0 ? line.tlLength / perDegree : 0;
        double angle;
        // Angles run clockwise from the positive x axis; normal text advances with growing angles,
        // reversed text with falling ones. With 180 and 0 and a line of 40 degrees, centred text
        // runs from 250 to 290 across the top, and reversed text from 110 to 70 across the bottom.
        switch (Alignment) {
        case StringAlignmentCenter:
            angle = Umgekehrt ? (EWinkel + SWinkel) / 2.0 + lengthInDegrees / 2
                              : (EWinkel + SWinkel) / 2.0 - lengthInDegrees / 2 + 180;
            break;
        case StringAlignmentFar:
            angle = Umgekehrt ? EWinkel + lengthInDegrees : EWinkel - lengthInDegrees;
            break;
        default:
            angle = SWinkel;
            break;
        }
        for (qsizetype i = 0; i < line.tlText.size(); ++i) {
            const double width = i < static_cast<qsizetype>(line.tlWidths.size())
                ? line.tlWidths[static_cast<size_t>(i)]
                : 0.0;
            // Half the width is applied before the character and half after it, because the format
            // centres each glyph on its position. A character taking 10 degrees from angle 250 is
            // drawn at 255 and leaves the angle at 260.
            const double halfStep = perDegree > 0 ? width / perDegree / 2 : 0;
            // Saved per character, as rotation and shift would otherwise add up from one glyph to
            // the next.
            const GraphicsState charState = Save();
            if (Umgekehrt) {
                angle -= halfStep;
                RotateTransform(static_cast<float>(angle - 90));
                TranslateTransform(0, static_cast<float>(radius));
            } else {
                angle += halfStep;
                RotateTransform(static_cast<float>(angle + 90));
                TranslateTransform(0, static_cast<float>(-radius));
            }
            const QString character(line.tlText.at(i));
            if (Path) {
                TGPGraphicsPath glyph;
                glyph.AddString(character, -1, &pathFont->family, pathFont->style, pathFont->emSize,
                                TGPPointF {0, 0}, &format);
                // AddString knows nothing of the surface's transform, so the glyph is moved to its
                // place on the circle by hand before it joins the path.
                TGPMatrix world;
                GetTransform(&world);
                glyph.Transform(&world);
                Path->AddPath(&glyph, false);
            } else {
                TGPGraphics::DrawString(character, -1, Font, TGPPointF {0, 0}, &format, Brush);
            }
            Restore(charState);
            angle += Umgekehrt ? -halfStep : halfStep;
        }
        radius -= lineHeight;
    }
    if (Path) {
        // The character transforms are undone by now, so the offset is that of the circle's
        // centre. Removing it leaves the outlines relative to that centre. This has to come before
        // the last Restore, which takes the shift to the centre away.
        TGPMatrix world;
        GetTransform(&world);
        Path->Translate(-world.OffsetX(), -world.OffsetY());
    }
    Restore(state);
}

void TMyGraphics::DrawCircularText(const TGPFont *Font,
                                   const TGPBrush *Brush,
                                   const TRect &OutRect,
                                   const QString &Text,
                                   float SWinkel,
                                   float EWinkel,
                                   StringAlignment Alignment,
                                   bool Umgekehrt,
                                   bool Umbruch,
                                   TGPGraphicsPath *Path)
{
    DrawCircularText(Font, Brush, RectToGPRectF(OutRect), Text, SWinkel, EWinkel, Alignment,
                     Umgekehrt, Umbruch, Path);
}

void TMyGraphics::DrawCircularText(const TGPFont *Font,
                                   const TGPBrush *Brush,
                                   const IRectF &OutRect,
                                   const QString &Text,
                                   float SWinkel,
                                   float EWinkel,
                                   StringAlignment Alignment,
                                   bool Umgekehrt,
                                   bool Umbruch,
                                   TGPGraphicsPath *Path)
{
    // A null rectangle becomes an empty one; its radius of 0 is below any positive line height, so
    // no line is laid out.
    DrawCircularText(Font, Brush, OutRect ? OutRect->GetGPRectF() : TGPRectF {}, Text, SWinkel,
                     EWinkel, Alignment, Umgekehrt, Umbruch, Path);
}

} // namespace opv
