/*
 * Draws and measures text in world units, by two routes. For strings, the text is cut to the
 * requested length, the font size is converted to world units, and LayoutString builds a layout
 * that is then painted, reported as a box with counts, or turned into regions for character
 * ranges. For driver strings, the caller supplies the positions, and DriverStringPaths works out
 * outlines, box and glyph run in one pass, so drawing and measuring agree. The shorter overloads
 * adapt their arguments and pass them on. Painting goes through the shared nativeGraphics, whose
 * Prepare is given the world-to-painter transform before the painter is used.
 */
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include "gdiplus/GPTextEngine.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_GraphicsNative.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Region.h"

#include <QGlyphRun>
#include <QPen>
#include <QRawFont>

#include <vector>

namespace opv {

namespace {

// Turns a requested length into one that fits the text. A negative length means the whole string,
// and one past the end is cut back: for a text of 5 units, -1 and 9 both give 5, 3 gives 3 and 0
// gives 0. Units are UTF-16 code units, so a surrogate pair counts as two.
int32_t TextLength(const QString &text, int32_t length)
{
    if (length < 0 || length > text.size())
        return int32_t(text.size());
    return length;
}

} // namespace

// ---- Text ----

double TGPGraphics::FontEmSizeInWorld(const TGPFont *font) const
{
    // Neither nativeGraphics nor font is checked here, so callers must have passed CheckNative and
    // their own font check first.
    const TGraphicsNative &native = *nativeGraphics;
    const Unit_ unit = font->FontUnit();
    // A size given in world units needs no conversion, whatever the page unit and scale are.
    if (unit == UnitWorld)
        return font->Size();
    // Fonts are sized in page units; the world transform then applies to the glyphs as to
    // everything else.
    const double fontPixels = font->Size()
        * (unit == UnitDisplay || unit == UnitPixel
               ? 1.0
               : UnitToDevicePixels(unit, native.DpiY, native.Printer));
    // Dividing the font's device pixels by the device pixels in one page unit leaves a size that
    // the page transform will bring back to the right height. If the font comes to 16 pixels and a
    // page unit to 1 pixel at a page scale of 2, the result is 16 / 2 = 8.
    const double pagePixels = UnitToDevicePixels(native.State.PageUnit, native.DpiY, native.Printer)
        * native.State.PageScale;
    // A page scale of zero or less would give a division by zero or a negative size, so the pixel
    // size is used as it is.
    return pagePixels > 0 ? fontPixels / pagePixels : fontPixels;
}

// The full form that the other DrawString overloads end up in. It lays the text out and leaves the
// painting to DrawStringLayout.
Status TGPGraphics::DrawString(const QString &string_,
                               int32_t length,
                               const TGPFont *font,
                               const TGPRectF &layoutRect,
                               const TGPStringFormat *stringFormat,
                               const TGPBrush *brush)
{
    // CheckNative's own answer goes to SetStatus, but the caller gets InvalidParameter for every
    // failure at this step. The other entry points that check the native object do the same.
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!font || !font->IsAvailable() || !brush || !brush->HasNativeBrush())
        return SetStatus(InvalidParameter);
    const QString text = string_.left(TextLength(string_, length));
    // Empty text counts as success, but only after the font and brush checks, so a null brush is
    // still reported for an empty string.
    if (text.isEmpty())
        return Ok;
    const TGPTextLayout layout = LayoutString(text, font->Family(), font->Style(),
                                              FontEmSizeInWorld(font), layoutRect, stringFormat);
    return DrawStringLayout(layout, brush);
}

// Paints a finished layout. It repeats the native and brush checks because it takes a layout by
// itself, for instance one filled by MeasureStringLayout, and cannot rely on DrawString having
// run.
Status TGPGraphics::DrawStringLayout(const TGPTextLayout &layout, const TGPBrush *brush)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!brush || !brush->HasNativeBrush())
        return SetStatus(InvalidParameter);
    if (!layout.Valid)
        return SetStatus(FontFamilyNotFound);
    TGraphicsNative &native = *nativeGraphics;
    const QTransform transform = native.WorldToPainter();
    // Prepare comes before the hint and the clip below, because those are set directly on the
    // painter and add to the state it leaves behind.
    native.Prepare(transform);
    native.Painter->setRenderHint(QPainter::Antialiasing, native.TextAntiAliased());
    QPainterPath paintArea;
    // A brush that covers a limited area narrows the painter's clip, so the glyphs show only
    // inside that area. Intersecting keeps the clip that is already in force.
    if (brush->PaintArea(paintArea))
        native.Painter->setClipPath(paintArea, Qt::IntersectClip);
    const QBrush textBrush = native.MakeBrush(*brush, transform);
    if (native.KeepsText()) {
        // Only a plain colour goes out as text: a PDF would paint other brushes into the
        // glyphs differently from the screen, so they stay outlines.
        if (brush->GetType() == BrushTypeSolidColor && paintArea.isEmpty())
            DrawLayoutAsText(*native.Painter, layout, textBrush);
        else
            FillLayoutOutline(*native.Painter, layout, textBrush);
    } else if (native.TextAntiAliased()) {
        DrawLayout(*native.Painter, layout, textBrush);
    } else {
        // Glyph images come smoothed from the font; one bit per pixel needs the outlines.
        native.Painter->save();
        // The layout's own clip also has to narrow an existing clip instead of replacing it, or
        // text could appear outside the graphics clip or the brush's paint area. With no clip
        // active, the layout rectangle becomes the clip.
        if (layout.Clip)
            native.Painter->setClipRect(layout.ClipRect,
                                        native.Painter->hasClipping() ? Qt::IntersectClip
                                                                      : Qt::ReplaceClip);
        native.Painter->fillPath(LayoutOutline(layout), textBrush);
        // The save was made after the paint area was clipped, so this undoes the layout rectangle
        // but leaves the paint area clip in place.
        native.Painter->restore();
    }
    // The paint area is still part of the painter's clip in all three branches above, so the
    // change is flagged for later drawing on the same painter.
    if (!paintArea.isEmpty())
        native.ClipDirty = true;
    return Ok;
}

// Accepts the rectangle as an interface pointer. A null one is rejected before it is dereferenced,
// and everything else is checked by the overload it forwards to.
Status TGPGraphics::DrawString(const QString &string_,
                               int32_t length,
                               const TGPFont *font,
                               const IRectF &layoutRect,
                               const TGPStringFormat *stringFormat,
                               const TGPBrush *brush)
{
    if (!layoutRect)
        return SetStatus(InvalidParameter);
    return DrawString(string_, length, font, layoutRect->GetGPRectF(), stringFormat, brush);
}

// The point becomes the corner of a rectangle with no width or height: (10, 20) is laid out in
// {10, 20, 0, 0}, with no string format.
Status TGPGraphics::DrawString(const QString &string_,
                               int32_t length,
                               const TGPFont *font,
                               const TGPPointF &origin,
                               const TGPBrush *brush)
{
    return DrawString(string_, length, font, TGPRectF {origin.X, origin.Y, 0, 0}, nullptr, brush);
}

Status TGPGraphics::DrawString(const QString &string_,
                               int32_t length,
                               const TGPFont *font,
                               const TGPPointF &origin,
                               const TGPStringFormat *stringFormat,
                               const TGPBrush *brush)
{
    return DrawString(string_, length, font, TGPRectF {origin.X, origin.Y, 0, 0}, stringFormat,
                      brush);
}

// Passing -1 as the length makes TextLength take the whole string; the two overloads that follow
// do likewise.
Status TGPGraphics::DrawString(const QString &String_,
                               const TGPFont *Font,
                               const TRect &LayoutRect,
                               const TGPStringFormat *StringFormat,
                               const TGPBrush *Brush)
{
    return DrawString(String_, -1, Font, RectToGPRectF(LayoutRect), StringFormat, Brush);
}

Status TGPGraphics::DrawString(const QString &String_,
                               const TGPFont *Font,
                               const TGPRectF &LayoutRect,
                               const TGPStringFormat *StringFormat,
                               const TGPBrush *Brush)
{
    return DrawString(String_, -1, Font, LayoutRect, StringFormat, Brush);
}

Status TGPGraphics::DrawString(const QString &String_,
                               const TGPFont *Font,
                               const IRectF &LayoutRect,
                               const TGPStringFormat *StringFormat,
                               const TGPBrush *Brush)
{
    return DrawString(String_, -1, Font, LayoutRect, StringFormat, Brush);
}

// Builds the layout without painting it, using the same text cut and em size as DrawString, so a
// measured layout matches the drawn one. Unlike DrawString, it lays out empty text too, so the
// caller still gets a box and counts for it.
Status TGPGraphics::MeasureStringLayout(const QString &string_,
                                        int32_t length,
                                        const TGPFont *font,
                                        const TGPRectF &layoutRect,
                                        const TGPStringFormat *stringFormat,
                                        TGPTextLayout &layout)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!font || !font->IsAvailable())
        return SetStatus(InvalidParameter);
    const QString text = string_.left(TextLength(string_, length));
    // The caller's layout is overwritten before its validity is known. After FontFamilyNotFound it
    // holds the invalid result, while the earlier failures leave it untouched.
    layout = LayoutString(text, font->Family(), font->Style(), FontEmSizeInWorld(font), layoutRect,
                          stringFormat);
    if (!layout.Valid)
        return SetStatus(FontFamilyNotFound);
    return Ok;
}

// Common core of the MeasureString overloads. The outputs are written only after the layout has
// succeeded, so a failure leaves the caller's values as they were, and either count pointer may be
// null when it is not wanted.
Status TGPGraphics::MeasureStringCore(const QString &string_,
                                      int32_t length,
                                      const TGPFont *font,
                                      const TGPRectF &layoutRect,
                                      const TGPStringFormat *stringFormat,
                                      TGPRectF &boundingBox,
                                      int32_t *codepointsFitted,
                                      int32_t *linesFilled)
{
    TGPTextLayout layout;
    const Status status
        = MeasureStringLayout(string_, length, font, layoutRect, stringFormat, layout);
    if (status != Ok)
        return status;
    boundingBox = layout.BoundingBox;
    if (codepointsFitted)
        *codepointsFitted = layout.CodepointsFitted;
    if (linesFilled)
        *linesFilled = layout.LinesFilled;
    return Ok;
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPRectF &layoutRect,
                                  const TGPStringFormat *stringFormat,
                                  TGPRectF &boundingBox,
                                  int32_t *codepointsFitted,
                                  int32_t *linesFilled)
{
    return MeasureStringCore(string_, length, font, layoutRect, stringFormat, boundingBox,
                             codepointsFitted, linesFilled);
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const IRectF &layoutRect,
                                  const TGPStringFormat *stringFormat,
                                  IRectF &boundingBox,
                                  int32_t *codepointsFitted,
                                  int32_t *linesFilled)
{
    // Clearing the result first means a failed call leaves a null box and not one from an earlier
    // measurement. A new rectangle object is created only on success.
    boundingBox.reset();
    if (!layoutRect)
        return SetStatus(InvalidParameter);
    TGPRectF box;
    const Status status = MeasureStringCore(string_, length, font, layoutRect->GetGPRectF(),
                                            stringFormat, box, codepointsFitted, linesFilled);
    if (status == Ok)
        boundingBox = TRectF::Create(box);
    return status;
}

// Measures inside a rectangle of the given size placed at (0, 0). Only the width and height of the
// box are returned, so any offset that alignment gives the box is lost, and on failure size keeps
// its old value.
Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPSizeF &layoutRectSize,
                                  const TGPStringFormat *stringFormat,
                                  TGPSizeF &size,
                                  int32_t *codepointsFitted,
                                  int32_t *linesFilled)
{
    TGPRectF box;
    const Status status = MeasureStringCore(
        string_, length, font, TGPRectF {0, 0, layoutRectSize.Width, layoutRectSize.Height},
        stringFormat, box, codepointsFitted, linesFilled);
    if (status == Ok)
        size = TGPSizeF {box.Width, box.Height};
    return status;
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPPointF &origin,
                                  const TGPStringFormat *stringFormat,
                                  TGPRectF &boundingBox)
{
    return MeasureStringCore(string_, length, font, TGPRectF {origin.X, origin.Y, 0, 0},
                             stringFormat, boundingBox, nullptr, nullptr);
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPPointF &origin,
                                  const TGPStringFormat *stringFormat,
                                  IRectF &boundingBox)
{
    boundingBox.reset();
    TGPRectF box;
    // The plain TGPRectF result selects the overload above, which does the measuring; the
    // interface object is made from it afterwards.
    const Status status = MeasureString(string_, length, font, origin, stringFormat, box);
    if (status == Ok)
        boundingBox = TRectF::Create(box);
    return status;
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPRectF &layoutRect,
                                  TGPRectF &boundingBox)
{
    return MeasureStringCore(string_, length, font, layoutRect, nullptr, boundingBox, nullptr,
                             nullptr);
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const IRectF &layoutRect,
                                  IRectF &boundingBox)
{
    // Goes to the overload that rejects a null layoutRect and clears boundingBox before measuring.
    return MeasureString(string_, length, font, layoutRect, nullptr, boundingBox);
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPPointF &origin,
                                  TGPRectF &boundingBox)
{
    return MeasureString(string_, length, font, origin, nullptr, boundingBox);
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPPointF &origin,
                                  IRectF &boundingBox)
{
    return MeasureString(string_, length, font, origin, nullptr, boundingBox);
}

// Fills one region for each character range stored in the string format. All arguments are
// validated before the first region is changed, so a bad range or null region leaves every region
// as it was.
Status TGPGraphics::MeasureCharacterRanges(const QString &string_,
                                           int32_t length,
                                           const TGPFont *font,
                                           const TGPRectF &layoutRect,
                                           const TGPStringFormat *stringFormat,
                                           int32_t regionCount,
                                           TGPRegion *const *regions)
{
    // Returns without calling SetStatus, so a count of zero or less does not touch the stored
    // status.
    if (regionCount <= 0)
        return InvalidParameter;
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!font || !font->IsAvailable() || !stringFormat || !stringFormat->NativeFormat() || !regions)
        return SetStatus(InvalidParameter);
    const std::vector<TCharacterRange> &ranges = stringFormat->NativeFormat()->ranges;
    // There must be at least as many regions as ranges. Extra ones are allowed and are neither
    // checked nor changed: with 2 ranges and 3 regions, the third is left alone.
    if (regionCount < int32_t(ranges.size()))
        return SetStatus(InvalidParameter);
    for (int32_t i = 0; i < int32_t(ranges.size()); ++i)
        if (!regions[i])
            return SetStatus(InvalidParameter);
    const QString text = string_.left(TextLength(string_, length));
    // Ranges are checked against the text after it was cut to length, not against the full string.
    // For a text of 5 units, First 3 with Length 2 fits exactly, while Length 3 ends at 6 and is
    // rejected.
    for (const TCharacterRange &range : ranges)
        if (range.First < 0 || range.Length < 0 || range.First + range.Length > text.size())
            return SetStatus(InvalidParameter);
    const TGPTextLayout layout = LayoutString(text, font->Family(), font->Style(),
                                              FontEmSizeInWorld(font), layoutRect, stringFormat);
    if (!layout.Valid)
        return SetStatus(FontFamilyNotFound);
    const std::vector<std::vector<TGPRectF>> boxes = MeasureRangeRects(layout, ranges);
    for (size_t i = 0; i < ranges.size(); ++i) {
        TGPRegion &region = *regions[i];
        // Emptying the region first drops its old contents, and it also means that a range with no
        // boxes ends up as an empty region.
        Status status = region.MakeEmpty();
        // A range can have several boxes, which are merged into one region. After the first
        // failing Union the remaining boxes are skipped, and regions filled for earlier ranges
        // stay filled.
        if (i < boxes.size())
            for (const TGPRectF &box : boxes[i])
                if (status == Ok)
                    status = region.Union(box);
        if (status != Ok)
            return SetStatus(status);
    }
    return Ok;
}

Status TGPGraphics::MeasureCharacterRanges(const QString &string_,
                                           int32_t length,
                                           const TGPFont *font,
                                           const IRectF &layoutRect,
                                           const TGPStringFormat *stringFormat,
                                           int32_t regionCount,
                                           TGPRegion *const *regions)
{
    // Tested before the rectangle, so a bad count leaves the stored status alone here too, even
    // when layoutRect is null.
    if (regionCount <= 0)
        return InvalidParameter;
    if (!layoutRect)
        return SetStatus(InvalidParameter);
    return MeasureCharacterRanges(string_, length, font, layoutRect->GetGPRectF(), stringFormat,
                                  regionCount, regions);
}

// Computes everything the driver string calls need in one loop over the glyphs. Each of glyphs,
// bounds and run may be null and is then skipped, which spares a measuring call the cost of
// building outlines. The matrix is already applied to glyphs and bounds, but not to run.
Status TGPGraphics::DriverStringPaths(const char16_t *text,
                                      int32_t length,
                                      const TGPFont *font,
                                      const TGPPointF *positions,
                                      int32_t flags,
                                      const TGPMatrix *matrix,
                                      QPainterPath *glyphs,
                                      TGPRectF *bounds,
                                      QGlyphRun *run)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!text || !positions || !font || !font->IsAvailable())
        return SetStatus(InvalidParameter);
    // A negative length means the text ends at a zero unit, so the caller must supply that
    // terminator.
    if (length < 0) {
        length = 0;
        while (text[length] != 0)
            ++length;
    }
    // Unlike DrawString, an empty driver string is an error.
    if (length == 0)
        return SetStatus(InvalidParameter);
    const TGPFontFace *face = font->Family().Face(font->Style());
    if (!face || !face->IsValid())
        return SetStatus(FontFamilyNotFound);

    const double emSize = FontEmSizeInWorld(font);
    const QRawFont &rawFont = face->designFont;
    // Converts the face's design units to world units. With an em size of 12 and an em height of
    // 2048, a design advance of 1024 becomes 1024 * 12 / 2048 = 6.
    const double scale = emSize / face->emHeight;
    QVector<quint32> glyphIndexes;
    // With this flag the input is characters, to be looked up in the font; without it, each 16-bit
    // unit already is a glyph index.
    if (flags & DriverStringOptionsCmapLookup) {
        glyphIndexes = rawFont.glyphIndexesForString(QString::fromUtf16(text, length));
    } else {
        for (int32_t i = 0; i < length; ++i)
            glyphIndexes.push_back(text[i]);
    }
    const QList<QPointF> advances = rawFont.advancesForGlyphIndexes(glyphIndexes);
    const double ascent = face->cellAscent * scale;
    const double descent = face->cellDescent * scale;
    // The first position is read in either mode, as the start of the pen.
    QPointF pen(positions[0].X, positions[0].Y);
    QRectF box;
    QPainterPath result;
    QList<QPointF> origins;
    for (int i = 0; i < glyphIndexes.size(); ++i) {
        // With realized advances only the first position counts and each glyph starts where the
        // previous one ended: from x = 10, advances of 6 and 8 put the glyphs at 10 and 16.
        // Otherwise positions must hold one entry for each glyph.
        const QPointF origin = (flags & DriverStringOptionsRealizedAdvance)
            ? pen
            : QPointF(positions[i].X, positions[i].Y);
        const double advance = i < advances.size() ? advances[i].x() * scale : 0.0;
        if (glyphs) {
            QPainterPath glyph = face->DesignOutline(glyphIndexes[i]);
            // Qt applies the left factor first, so the outline is scaled about its own origin and
            // then moved. The other order would scale the position as well.
            glyph = (QTransform::fromScale(scale, scale)
                     * QTransform::fromTranslate(origin.x(), origin.y()))
                        .map(glyph);
            result.addPath(glyph);
        }
        origins.push_back(origin);
        // The origin lies on the baseline, so the cell starts one ascent above it. Origin (10,
        // 50), advance 6, ascent 11 and descent 3 give a box at (10, 39) that is 6 wide and 14
        // high. The box starts out null, which united ignores, so the first cell sets it. It
        // covers font cells, not the inked shapes.
        box = box.united(QRectF(origin.x(), origin.y() - ascent, advance, ascent + descent));
        pen = origin + QPointF(advance, 0);
    }
    const QTransform extra = matrix ? matrix->NativeTransform() : QTransform();
    if (glyphs) {
        // Painter paths default to odd-even filling, which would leave holes where neighbouring
        // glyphs overlap.
        result.setFillRule(Qt::WindingFill);
        *glyphs = extra.map(result);
    }
    // Under a rotation or shear this is the upright rectangle around the transformed box, so it
    // can be larger than the text itself.
    if (bounds)
        *bounds = ToGPRectF(extra.mapRect(box));
    if (run) {
        // The same glyphs at the same origins; the matrix goes to the painter.
        run->setRawFont(face->AtPixelSize(emSize));
        run->setGlyphIndexes(glyphIndexes);
        run->setPositions(origins);
    }
    return Ok;
}

// Asks DriverStringPaths for outlines and glyph run together, before touching the painter, and
// then picks one of them. The run is used for a solid colour without a paint area where text is to
// be kept; the outlines serve all other cases.
Status TGPGraphics::DrawDriverString(const char16_t *text,
                                     int32_t length,
                                     const TGPFont *font,
                                     const TGPBrush *brush,
                                     const TGPPointF *positions,
                                     int32_t flags,
                                     const TGPMatrix *matrix)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!brush || !brush->HasNativeBrush())
        return SetStatus(InvalidParameter);
    QPainterPath glyphs;
    QGlyphRun run;
    const Status status
        = DriverStringPaths(text, length, font, positions, flags, matrix, &glyphs, nullptr, &run);
    if (status != Ok)
        return status;
    // Glyphs without any outline, such as spaces, leave nothing to paint, and that is a success.
    if (glyphs.isEmpty())
        return Ok;
    TGraphicsNative &native = *nativeGraphics;
    QPainterPath paintArea;
    if (native.KeepsText() && brush->GetType() == BrushTypeSolidColor
        && !brush->PaintArea(paintArea)) {
        const QTransform transform = native.WorldToPainter();
        native.Prepare(transform);
        const QTransform extra = matrix ? matrix->NativeTransform() : QTransform();
        // The run's positions do not include the matrix, so it is applied here, ahead of the world
        // transform. The outline branch below must not do this, since its path has been mapped
        // already.
        native.Painter->setTransform(extra * transform);
        // Qt paints glyph runs with the pen, so the brush has to be passed through one.
        native.Painter->setPen(QPen(native.MakeBrush(*brush, transform), 0));
        native.Painter->setBrush(Qt::NoBrush);
        native.Painter->drawGlyphRun(QPointF(0, 0), run);
        return Ok;
    }
    // The test above may have stopped before reaching PaintArea, so the area is asked for again.
    // Cutting the path itself, instead of clipping, leaves the painter's clip unchanged and needs
    // no ClipDirty.
    if (brush->PaintArea(paintArea))
        glyphs = glyphs.intersected(paintArea);
    const QTransform transform = native.WorldToPainter();
    native.Prepare(transform);
    native.Painter->setRenderHint(QPainter::Antialiasing, native.TextAntiAliased());
    native.Painter->fillPath(glyphs, native.MakeBrush(*brush, transform));
    return Ok;
}

// Paints glyphs that already carry their placement, so no font or layout is involved. An empty
// list succeeds without touching the painter.
Status TGPGraphics::DrawPlacedGlyphs(const std::vector<TGPPlacedGlyph> &glyphs,
                                     const TGPBrush *brush)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!brush || !brush->HasNativeBrush())
        return SetStatus(InvalidParameter);
    if (glyphs.empty())
        return Ok;
    TGraphicsNative &native = *nativeGraphics;
    QPainterPath paintArea;
    const bool plain = native.KeepsText() && brush->GetType() == BrushTypeSolidColor
        && !brush->PaintArea(paintArea);
    const QTransform transform = native.WorldToPainter();
    native.Prepare(transform);
    native.Painter->setRenderHint(QPainter::Antialiasing, native.TextAntiAliased());
    const QBrush textBrush = native.MakeBrush(*brush, transform);
    if (plain) {
        // The namespace qualifier is needed: inside this method the bare name would find the
        // member function and hide the free one.
        opv::DrawPlacedGlyphs(*native.Painter, glyphs, textBrush);
        return Ok;
    }
    QPainterPath outline = PlacedGlyphsOutline(glyphs);
    if (!paintArea.isEmpty())
        outline = outline.intersected(paintArea);
    native.Painter->fillPath(outline, textBrush);
    return Ok;
}

// Runs the same calculation as drawing but requests only the box. On failure boundingBox keeps its
// previous value.
Status TGPGraphics::MeasureDriverString(const char16_t *text,
                                        int32_t length,
                                        const TGPFont *font,
                                        const TGPPointF *positions,
                                        int32_t flags,
                                        const TGPMatrix *matrix,
                                        TGPRectF &boundingBox)
{
    return DriverStringPaths(text, length, font, positions, flags, matrix, nullptr, &boundingBox);
}

Status TGPGraphics::MeasureDriverString(const char16_t *text,
                                        int32_t length,
                                        const TGPFont *font,
                                        const TGPPointF *positions,
                                        int32_t flags,
                                        const TGPMatrix *matrix,
                                        IRectF &boundingBox)
{
    // Cleared up front, so unlike the overload above, a failure leaves a null box here.
    boundingBox.reset();
    TGPRectF box;
    const Status status
        = DriverStringPaths(text, length, font, positions, flags, matrix, nullptr, &box);
    if (status == Ok)
        boundingBox = TRectF::Create(box);
    return status;
}

} // namespace opv
