#pragma once
#include "gdiplus/MyGDIPAPI.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <vector>

class QBrush;
class QPainter;

// The text layout of the drawing layer: breaks a text into lines the way the drawing and
// measuring operations of the object layer need it, positions the glyphs, and draws, outlines and
// measures the result.
namespace opv {

class TGPFontFamily;
class TGPStringFormat;
struct TGPFontFace;

// One laid-out line. Coordinates are in the layout frame: x along the line, y down across lines;
// for horizontal text the frame is the world, for vertical text FrameToWorld turns it.
struct TGPTextLine
{
    int32_t First = 0; // index in the text of the line's first character
    int32_t Length = 0; // characters the line consumes, with trailing blanks and its break
    double Left = 0; // x where the line's text starts (after the padding)
    double Top = 0; // y of the line box
    double Width = 0; // advance of the shown text; trailing blanks only when measured
    double Baseline = 0; // y of the baseline
    bool Ellipsis = false; // the line ends in (or, trimmed as a path, holds) an ellipsis
    double EllipsisLeft = 0; // x where the ellipsis starts
};

// A text laid out in a rectangle with a font family, style, em size and string format.
struct TGPTextLayout
{
    QString Text;
    std::vector<TGPTextLine> Lines;
    std::vector<QGlyphRun> Runs; // glyphs positioned in the frame, fonts at EmSize
    std::vector<const TGPFontFace *> RunFaces; // per run the face its glyphs are of
    std::vector<QRectF> Decorations; // underline, strike-out and hotkey marks in the frame
    QTransform FrameToWorld; // identity for horizontal text
    TGPRectF LayoutRect;
    TGPRectF BoundingBox; // what measuring reports, in world units
    bool Clip = false; // drawing is clipped to ClipRect (world units)
    QRectF ClipRect;
    int32_t CodepointsFitted = 0;
    int32_t LinesFilled = 0;
    double EmSize = 0;
    double LineHeight = 0; // em size x line spacing / em height
    double Padding = 0; // space before and after each line: 1/6 em, or 0
    bool Valid = false; // false when the family has no usable face
    // The family has no face of the asked weight or slant: the glyphs are emboldened or slanted.
    bool SimulatedBold = false;
    bool SimulatedItalic = false;
    // Per character of Text: the line it was laid out on (-1: not shown), its left edge in the
    // frame and its advance (0 for characters that take no room, such as a hotkey prefix or
    // unmeasured trailing blanks).
    std::vector<int32_t> CharLine;
    std::vector<float> CharLeft;
    std::vector<float> CharWidth;
};

// Lays text out. A layout width or height of 0 (or less) leaves that direction unbounded; format
// may be nullptr for the generic default format.
TGPTextLayout LayoutString(const QString &text,
                           const TGPFontFamily &family,
                           int32_t style,
                           double emSizeWorld,
                           const TGPRectF &layoutRect,
                           const TGPStringFormat *format);

// Moves a horizontal layout of one line so that it draws as the same text laid out from a point
// at origin would: a text that fitted its rectangle wholly is placed there alike, only unclipped.
void PlaceLayoutAt(TGPTextLayout &layout, const TGPPointF &origin);

// Paints the layout with the brush under the painter's current transform (world to device).
void DrawLayout(QPainter &painter, const TGPTextLayout &layout, const QBrush &brush);
// The same for devices that keep text as text (PDF, printers): glyph runs whatever the painter's
// hints, so the words and their font travel with the page. Simulated faces have no glyphs of
// their own and are filled as outlines.
void DrawLayoutAsText(QPainter &painter, const TGPTextLayout &layout, const QBrush &brush);
// The layout always filled as outlines, clipped as drawn.
void FillLayoutOutline(QPainter &painter, const TGPTextLayout &layout, const QBrush &brush);

// One glyph placed in the world: DesignToWorld maps the pixels of DesignFont, which are the
// face's design units, onto world units. Lettering built glyph by glyph keeps these beside its
// outlines, so that devices that keep text can be given the glyphs themselves.
struct TGPPlacedGlyph
{
    QRawFont DesignFont;
    quint32 Glyph = 0;
    QTransform DesignToWorld;
};

// The layout's glyphs as placed glyphs; nothing when the layout shows more than its glyphs
// (underlines, strike-outs) or glyphs that are not a face's own (simulated faces).
std::vector<TGPPlacedGlyph> LayoutPlacedGlyphs(const TGPTextLayout &layout);
// Draws placed glyphs as glyph runs under the painter's transform (world to device): one run per
// stretch of glyphs of one font whose transforms differ only by where they put the glyph.
void DrawPlacedGlyphs(QPainter &painter,
                      const std::vector<TGPPlacedGlyph> &glyphs,
                      const QBrush &brush);
// The outlines of placed glyphs in world units (winding fill).
QPainterPath PlacedGlyphsOutline(const std::vector<TGPPlacedGlyph> &glyphs);

// The outlines of the laid-out glyphs and decorations in world units (winding fill).
QPainterPath LayoutOutline(const TGPTextLayout &layout);
// The same one glyph (or decoration) at a time, in layout order; glyphs without ink are left out.
std::vector<QPainterPath> LayoutGlyphOutlines(const TGPTextLayout &layout);

// One box per range: the bounds of the cells of its shown characters (empty when none is shown).
std::vector<TGPRectF> MeasureRanges(const TGPTextLayout &layout,
                                    const std::vector<TCharacterRange> &ranges);

// Per range the boxes of its characters, one per line the range touches, as a region of them.
std::vector<std::vector<TGPRectF>> MeasureRangeRects(const TGPTextLayout &layout,
                                                     const std::vector<TCharacterRange> &ranges);

} // namespace opv
