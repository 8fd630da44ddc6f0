/*
 * Draws, turns and measures text for TMyGraphics, and adds a few plain functions for exact bounds
 * and font metrics. The overloads narrow down to a few working bodies: they turn sizes, platform
 * fonts, platform colours and IRectF objects into a TGPFont, an ARGB and a TGPRectF, then pass
 * them on. Those bodies measure with the same font, format and layout they draw with, so the box
 * they return shows where the unturned text lies. Brush and format come partly from shared
 * helpers, so colour and alignment have to be set right before use, and a background has to be
 * filled before the text goes over it.
 */
#include "graphics/GdiPStuff_Text.h"

#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Region.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace opv {

namespace {

// The largest layout extent a measurement may ask for; GDI+ takes it as unbounded.
constexpr float UnboundedExtent = 3.4028235e38f;

// A null rectangle object counts as an all-zero rectangle, so the IRectF overloads can be called
// without one and then lay out at the origin.
TGPRectF RectOf(const IRectF &rect)
{
    return rect ? rect->GetGPRectF() : TGPRectF {};
}

// The values are copied into a new object, so the caller's result is independent of the local box
// it was made from.
IRectF NewRectF(const TGPRectF &rect)
{
    IRectF result = TRectF::Create();
    result->AssignGPRectF(rect);
    return result;
}

// A rectangle at 100, 50 of size 40 by 20 has its centre at 120, 60.
TGPPointF CenterOf(const TGPRectF &rect)
{
    return TGPPointF {rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
}

// The object layer keeps its last status in the font, so its queries are not const.
float FontHeightOn(const TGPFont *font, TGPGraphics *graphics)
{
    // A missing font has height 0, which lets FontAscent return 0 for it without a check of its
    // own in the callers.
    return font ? const_cast<TGPFont *>(font)->GetHeight(graphics) : 0.0f;
}

// The format is not created here and callers must not free it. Both alignments are written on
// every call, so a caller never depends on what an earlier one left in the format. Use it before
// anything else asks for a different alignment.
TGPStringFormat *AlignedTypographicFormat(StringAlignment hAlignment, StringAlignment vAlignment)
{
    TGPStringFormat *format = TypographicFormat();
    format->SetAlignment(hAlignment);
    format->SetLineAlignment(vAlignment);
    return format;
}

// In contrast to AlignedTypographicFormat this makes a new format that belongs to the caller. Its
// trimming ends text that does not fit with an ellipsis at a character, not at a word.
std::unique_ptr<TGPStringFormat> EllipsisFormat(StringAlignment hAlignment,
                                                StringAlignment vAlignment)
{
    auto format = std::make_unique<TGPStringFormat>();
    format->SetAlignment(hAlignment);
    format->SetLineAlignment(vAlignment);
    format->SetTrimming(StringTrimmingEllipsisCharacter);
    return format;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Fonts made for one call

namespace {

// Multiplying by faktor turns the size from world units into the millimetres the font is made in:
// a size of 50 at a faktor of 0.1 makes a font of 5 mm. The font belongs to the caller and lives
// for one drawing or measuring call.
std::unique_ptr<TGPFont>
WorldFont(const TGPFontFamily *family, float sizeInWorld, int32_t style, float faktor)
{
    return std::make_unique<TGPFont>(family, sizeInWorld * faktor, style, UnitMillimeter);
}

// Same as WorldFont for a size in points: PtToMM10 converts it first, then faktor scales the
// result to the millimetres of the font. The product is narrowed to float only at the end.
std::unique_ptr<TGPFont>
PointFont(const TGPFontFamily *family, int32_t sizeInPt, int32_t style, float faktor)
{
    return std::make_unique<TGPFont>(family, static_cast<float>(PtToMM10(sizeInPt) * faktor), style,
                                     UnitMillimeter);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// DrawString

TGPRectF TMyGraphics::DrawString(const QString &Text,
                                 const TGPFont *Font,
                                 ARGB Color,
                                 const TGPRectF &TxtRect,
                                 StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    // The returned box is the measured extent of the text, not TxtRect. Drawing and measuring
    // share format and layout rectangle, so the alignment is already part of the box. The length
    // -1 stands for the whole string.
    TGPStringFormat *format = AlignedTypographicFormat(HAlignment, VAlignment);
    // The brush is shared, so its colour has to be set before each drawing; otherwise the text
    // takes the colour of its last user.
    SharedBrush()->SetColor(Color);
    TGPGraphics::DrawString(Text, -1, Font, TxtRect, format, SharedBrush());
    TGPRectF result;
    MeasureString(Text, -1, Font, TxtRect, format, result);
    return result;
}

IRectF TMyGraphics::DrawString(const QString &Text,
                               const TGPFont *Font,
                               ARGB Color,
                               const IRectF &TxtRect,
                               StringAlignment HAlignment,
                               StringAlignment VAlignment)
{
    // Forwards to the TGPRectF overload; a null TxtRect becomes the all-zero rectangle and the box
    // comes back as a new object.
    return NewRectF(DrawString(Text, Font, Color, RectOf(TxtRect), HAlignment, VAlignment));
}

TGPRectF TMyGraphics::DrawString(const QString &Text,
                                 const TGPFont *Font,
                                 ARGB Color,
                                 float X,
                                 float Y,
                                 StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    // Here the alignments work relative to a point instead of a rectangle: centred both ways, the
    // text lies around X, Y; with near alignment it starts there.
    TGPStringFormat *format = AlignedTypographicFormat(HAlignment, VAlignment);
    const TGPPointF origin {X, Y};
    SharedBrush()->SetColor(Color);
    TGPGraphics::DrawString(Text, -1, Font, origin, format, SharedBrush());
    TGPRectF result;
    MeasureString(Text, -1, Font, origin, format, result);
    return result;
}

TGPRectF TMyGraphics::DrawString(const QString &Text,
                                 const TGPFont *Font,
                                 ARGB FontColor,
                                 ARGB BkGrColor,
                                 float X,
                                 float Y,
                                 StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    TGPStringFormat *format = AlignedTypographicFormat(HAlignment, VAlignment);
    const TGPPointF origin {X, Y};
    TGPRectF result;
    // Measuring comes first because the box is needed for the background, which has to be on the
    // surface before the text.
    MeasureString(Text, -1, Font, origin, format, result);
    SharedBrush()->SetColor(BkGrColor);
    FillRectangle(SharedBrush(), result);
    // One brush serves both steps, so it is recoloured only after the box is filled.
    SharedBrush()->SetColor(FontColor);
    TGPGraphics::DrawString(Text, -1, Font, origin, format, SharedBrush());
    return result;
}

TGPRectF TMyGraphics::DrawString(const QString &Text,
                                 const TGPFont *Font,
                                 ARGB FontColor,
                                 ARGB BkGrColor,
                                 const TGPRectF &TxtRect,
                                 StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    // The alignments are put into the format before the call, and the overload taking a format
    // uses it unchanged for both measuring and drawing.
    return DrawString(Text, Font, FontColor, BkGrColor, TxtRect,
                      AlignedTypographicFormat(HAlignment, VAlignment));
}

IRectF TMyGraphics::DrawString(const QString &Text,
                               const TGPFont *Font,
                               ARGB FontColor,
                               ARGB BkGrColor,
                               const IRectF &TxtRect,
                               StringAlignment HAlignment,
                               StringAlignment VAlignment)
{
    // The inner call picks the overload for TGPRectF, since RectOf returns one; passing TxtRect
    // itself would call this method again without end.
    return NewRectF(
        DrawString(Text, Font, FontColor, BkGrColor, RectOf(TxtRect), HAlignment, VAlignment));
}

TGPRectF TMyGraphics::DrawString(const QString &Text,
                                 const TGPFont *Font,
                                 ARGB FontColor,
                                 ARGB BkGrColor,
                                 const TGPRectF &TxtRect,
                                 const TGPStringFormat *StringFormat)
{
    // The box filled with BkGrColor is the measured extent of the text, so the rest of TxtRect
    // keeps what was drawn there before. As the caller's format is used for both steps, the text
    // sits exactly on its box.
    TGPRectF result;
    MeasureString(Text, -1, Font, TxtRect, StringFormat, result);
    SharedBrush()->SetColor(BkGrColor);
    FillRectangle(SharedBrush(), result);
    SharedBrush()->SetColor(FontColor);
    TGPGraphics::DrawString(Text, -1, Font, TxtRect, StringFormat, SharedBrush());
    return result;
}

TGPRectF TMyGraphics::DrawString(const QString &Text,
                                 const TGPFontFamily *FontFamily,
                                 float FontSizeInMM,
                                 int32_t FontStyle,
                                 ARGB Color,
                                 const TGPRectF &TxtRect,
                                 StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    // The type of the size argument alone chooses the unit: a float is taken as a world size here,
    // an int32_t selects the overload in points. So 10.0f and 10 give different text heights, and
    // a double does not compile because both conversions rank the same.
    const auto font = WorldFont(FontFamily, FontSizeInMM, FontStyle, Faktor());
    return DrawString(Text, font.get(), Color, TxtRect, HAlignment, VAlignment);
}

IRectF TMyGraphics::DrawString(const QString &Text,
                               const TGPFontFamily *FontFamily,
                               float FontSizeInMM,
                               int32_t FontStyle,
                               ARGB Color,
                               const IRectF &TxtRect,
                               StringAlignment HAlignment,
                               StringAlignment VAlignment)
{
    // The font is made here rather than in the TGPRectF overload, so the call goes on to the
    // IRectF overload for a finished font, which also handles a null TxtRect.
    const auto font = WorldFont(FontFamily, FontSizeInMM, FontStyle, Faktor());
    return DrawString(Text, font.get(), Color, TxtRect, HAlignment, VAlignment);
}

TGPRectF TMyGraphics::DrawString(const QString &Text,
                                 const TGPFontFamily *FontFamily,
                                 float FontSizeInMM,
                                 int32_t FontStyle,
                                 ARGB FontColor,
                                 ARGB BkGrColor,
                                 const TGPRectF &TxtRect,
                                 StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    // The temporary font only has to outlive the nested call, which returns plain numbers and
    // keeps no reference to it.
    const auto font = WorldFont(FontFamily, FontSizeInMM, FontStyle, Faktor());
    return DrawString(Text, font.get(), FontColor, BkGrColor, TxtRect, HAlignment, VAlignment);
}

TGPRectF TMyGraphics::DrawString(const QString &Text,
                                 const TGPFontFamily *FontFamily,
                                 float FontSizeInMM,
                                 int32_t FontStyle,
                                 ARGB Color,
                                 const TGPRectF &TxtRect,
                                 const TGPStringFormat *Format)
{
    // With a format from the caller the alignments are whatever Format holds, so the shared
    // typographic format is not touched and the drawing is done here directly.
    const auto font = WorldFont(FontFamily, FontSizeInMM, FontStyle, Faktor());
    SharedBrush()->SetColor(Color);
    TGPGraphics::DrawString(Text, -1, font.get(), TxtRect, Format, SharedBrush());
    TGPRectF result;
    MeasureString(Text, -1, font.get(), TxtRect, Format, result);
    return result;
}

TGPRectF TMyGraphics::DrawString(const QString &Text,
                                 const TGPFontFamily *FontFamily,
                                 int32_t FontSizeInPt,
                                 int32_t FontStyle,
                                 ARGB Color,
                                 const TGPRectF &TxtRect,
                                 StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    // Point sizes differ from the float overloads only in how the font is made; from here on both
    // take the same path.
    const auto font = PointFont(FontFamily, FontSizeInPt, FontStyle, Faktor());
    return DrawString(Text, font.get(), Color, TxtRect, HAlignment, VAlignment);
}

IRectF TMyGraphics::DrawString(const QString &Text,
                               const TGPFontFamily *FontFamily,
                               int32_t FontSizeInPt,
                               int32_t FontStyle,
                               ARGB Color,
                               const IRectF &TxtRect,
                               StringAlignment HAlignment,
                               StringAlignment VAlignment)
{
    // The font in points is handed to the IRectF overload, which does the conversions of the
    // rectangle.
    const auto font = PointFont(FontFamily, FontSizeInPt, FontStyle, Faktor());
    return DrawString(Text, font.get(), Color, TxtRect, HAlignment, VAlignment);
}

TGPRectF TMyGraphics::DrawString(const QString &Text,
                                 const TGPFontFamily *FontFamily,
                                 int32_t FontSizeInPt,
                                 int32_t FontStyle,
                                 ARGB FontColor,
                                 ARGB BkGrColor,
                                 const TGPRectF &TxtRect,
                                 StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    // Measures, fills and draws in the overload with two colours; the size in points affects
    // nothing but the font.
    const auto font = PointFont(FontFamily, FontSizeInPt, FontStyle, Faktor());
    return DrawString(Text, font.get(), FontColor, BkGrColor, TxtRect, HAlignment, VAlignment);
}

IRectF TMyGraphics::DrawString(const QString &Text,
                               const TGPFontFamily *FontFamily,
                               int32_t FontSizeInPt,
                               int32_t FontStyle,
                               ARGB FontColor,
                               ARGB BkGrColor,
                               const IRectF &TxtRect,
                               StringAlignment HAlignment,
                               StringAlignment VAlignment)
{
    const auto font = PointFont(FontFamily, FontSizeInPt, FontStyle, Faktor());
    return DrawString(Text, font.get(), FontColor, BkGrColor, TxtRect, HAlignment, VAlignment);
}

TGPRectF TMyGraphics::DrawString(const QString &Text,
                                 const TGPFontFamily *FontFamily,
                                 int32_t FontSizeInPt,
                                 int32_t FontStyle,
                                 ARGB Color,
                                 float X,
                                 float Y,
                                 StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    // X and Y are the reference point of the alignments, not necessarily the top left corner of
    // the text.
    const auto font = PointFont(FontFamily, FontSizeInPt, FontStyle, Faktor());
    return DrawString(Text, font.get(), Color, X, Y, HAlignment, VAlignment);
}

TGPRectF TMyGraphics::DrawString(const QString &Text,
                                 const TGPFontFamily *FontFamily,
                                 int32_t FontSizeInPt,
                                 int32_t FontStyle,
                                 ARGB Color,
                                 const TGPRectF &TxtRect,
                                 const TGPStringFormat *Format)
{
    // Counterpart of the float overload with a format of the caller: Format alone decides
    // alignment, wrapping and trimming, and the same Format measures the returned box.
    const auto font = PointFont(FontFamily, FontSizeInPt, FontStyle, Faktor());
    SharedBrush()->SetColor(Color);
    TGPGraphics::DrawString(Text, -1, font.get(), TxtRect, Format, SharedBrush());
    TGPRectF result;
    MeasureString(Text, -1, font.get(), TxtRect, Format, result);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Centred, on a baseline, on a white box

TGPRectF TMyGraphics::DrawStringCentered(
    const QString &Text, const TGPFont *Font, ARGB Color, float X, float Y, ARGB Background)
{
    // The exact bounds are needed only for their height. They are measured with a format of their
    // own, so the shared typographic format is still free for the drawing below.
    TGPRectF bounds;
    MeasureStringExact(this, Text, Font, bounds);
    // Half the difference between font height and measured height moves the centre: with a font
    // height of 12 and bounds 10 high, the text is centred 1 unit below Y. If the bounds are
    // higher than the font, it moves up instead.
    const float y = Y + (FontHeightOn(Font, this) - bounds.Height) / 2;
    // A Background of 0 means no box at all, so the surface stays visible between the letters. Any
    // other value fills the measured box first.
    if (Background != 0)
        return DrawString(Text, Font, Color, Background, X, y, StringAlignmentCenter,
                          StringAlignmentCenter);
    return DrawString(Text, Font, Color, X, y, StringAlignmentCenter, StringAlignmentCenter);
}

TGPRectF TMyGraphics::DrawStringCentered(
    const QString &Text, const TGPFont *Font, ARGB Color, const TGPRectF &TxtRect, ARGB Background)
{
    // Only the centre of TxtRect is used. Its width and height neither wrap nor cut the text,
    // which may reach beyond the rectangle.
    const TGPPointF center = CenterOf(TxtRect);
    return DrawStringCentered(Text, Font, Color, center.X, center.Y, Background);
}

IRectF TMyGraphics::DrawStringCentered(
    const QString &Text, const TGPFont *Font, ARGB Color, const IRectF &TxtRect, ARGB Background)
{
    // Works out the centre and calls the overload for a point; a null TxtRect centres the text at
    // 0, 0.
    const TGPRectF rect = RectOf(TxtRect);
    return NewRectF(DrawStringCentered(Text, Font, Color, rect.X + rect.Width / 2,
                                       rect.Y + rect.Height / 2, Background));
}

TGPRectF TMyGraphics::DrawStringCentered(const QString &Text,
                                         TGPFontInfo &FontInfo,
                                         const TGPRectF &TxtRect,
                                         ARGB Background)
{
    // The font made by FontInfo belongs to this method and is freed after drawing, while the text
    // colour is read from FontInfo itself.
    const std::unique_ptr<TGPFont> font(FontInfo.CreateFont(this));
    return DrawStringCentered(Text, font.get(), FontInfo.Color(), TxtRect, Background);
}

namespace {

// Draws text so that its baseline lies on y and returns only the width. The alignment is done by
// moving the origin, because the generic typographic format is used as it is and must not be
// changed for one call.
float DrawOnBaseline(TMyGraphics &graphics,
                     const QString &text,
                     const TGPFont *font,
                     const TGPFontFamily *family,
                     ARGB color,
                     float x,
                     float y,
                     StringAlignment hAlignment)
{
    SharedBrush()->SetColor(color);
    // Layout starts at the top of the line, so the ascent is taken off y to bring the baseline
    // onto it. With y at 100 and an ascent of 9 the line starts at 91.
    TGPPointF origin {x, y - FontAscent(&graphics, font, family)};
    TGPRectF box;
    graphics.MeasureString(text, -1, font, origin, TGPStringFormat::GenericTypographic(), box);
    // Only the width is taken from the box, so it does not matter that the text was measured at
    // the origin before alignment. With x at 100 and a width of 40, centred text starts at 80 and
    // far-aligned text at 60.
    const float width = box.Width;
    if (hAlignment == StringAlignmentCenter)
        origin.X -= width / 2;
    else if (hAlignment == StringAlignmentFar)
        origin.X -= width;
    // The qualified name calls the drawing of the base class directly, past the overloads of
    // TMyGraphics that would set alignments of their own.
    graphics.TGPGraphics::DrawString(text, -1, font, origin, TGPStringFormat::GenericTypographic(),
                                     SharedBrush());
    return width;
}

} // namespace

float TMyGraphics::DrawStringOnBaseline(const QString &Text,
                                        const TGPFont *Font,
                                        ARGB Color,
                                        float X,
                                        float Y,
                                        StringAlignment HAlignment)
{
    // The family is needed for the ascent and is read from the font into a reused object. Without
    // a font it keeps its former content, which does no harm: FontAscent returns the height 0
    // before it looks at the family.
    TGPFontFamily *family = ScratchFontFamily();
    if (Font)
        const_cast<TGPFont *>(Font)->GetFamily(family);
    return DrawOnBaseline(*this, Text, Font, family, Color, X, Y, HAlignment);
}

float TMyGraphics::DrawStringOnBaseline(const QString &Text,
                                        const TGPFontFamily *FontFamily,
                                        float FontHeight,
                                        int32_t FontStyle,
                                        ARGB Color,
                                        float X,
                                        float Y,
                                        StringAlignment HAlignment)
{
    // FontHeight is a world size as in the float overloads of DrawString. The family is already
    // known here, so it goes straight to the ascent calculation.
    const auto font = WorldFont(FontFamily, FontHeight, FontStyle, Faktor());
    return DrawOnBaseline(*this, Text, font.get(), FontFamily, Color, X, Y, HAlignment);
}

float TMyGraphics::DrawStringOnBaseline(const QString &Text,
                                        const TGPFontFamily *FontFamily,
                                        const TGPFont *Font,
                                        ARGB Color,
                                        float X,
                                        float Y,
                                        StringAlignment HAlignment)
{
    // Font and FontFamily have to belong together: the height comes from the font, but the ratio
    // of ascent to line spacing comes from the family.
    return DrawOnBaseline(*this, Text, Font, FontFamily, Color, X, Y, HAlignment);
}

TGPRectF TMyGraphics::DrawText(const QString &Text,
                               const TGPRectF &OutRect,
                               const TGPFont *Font,
                               ARGB TextColor)
{
    // The text is centred both ways in OutRect, but only its measured box is painted white. Format
    // and brush are local, so the shared ones stay as they were.
    TGPStringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    TGPSolidBrush brush(ARGB(0xFFFFFFFFu));
    TGPRectF box;
    MeasureString(Text, -1, Font, OutRect, &format, box);
    FillRectangle(&brush, box);
    // The white box has to be filled before this change of colour, since the same brush then draws
    // the text.
    brush.SetColor(TextColor);
    TGPGraphics::DrawString(Text, -1, Font, OutRect, &format, &brush);
    return box;
}

// The division makes the font larger as Faktor gets smaller: at a Faktor of 0.5 it has 20 points.
TGPRectF TMyGraphics::DrawText(const QString &Text, const TGPRectF &OutRect, ARGB TextColor)
{
    // Ten points at a Faktor of one: the size deliberately follows the zoom of the surface.
    const TGPFont font(TGPFontFamily::GenericSansSerif(), 10.0f / Faktor(), FontStyleRegular,
                       UnitPoint);
    return DrawText(Text, OutRect, &font, TextColor);
}

TGPRectF TMyGraphics::DrawText(const QString &Text,
                               const TGPRectF &OutRect,
                               int32_t FontSizePt,
                               ARGB TextColor)
{
    // Mind the order of the last two arguments: a signed size followed by the colour selects this
    // overload, the colour followed by a signed size selects the one that looks at the page unit.
    // The font returned by CreateFont is freed here.
    const std::unique_ptr<TGPFont> font(
        CreateFont(TGPFontFamily::GenericSansSerif(), FontSizePt, int32_t(FontStyleRegular)));
    return DrawText(Text, OutRect, font.get(), TextColor);
}

IRectF TMyGraphics::DrawText(const QString &Text, const IRectF &OutRect, ARGB TextColor)
{
    // Uses the overload without a font size, so the text size depends on Faktor alone.
    return NewRectF(DrawText(Text, RectOf(OutRect), TextColor));
}

TGPRectF TMyGraphics::DrawText(const QString &Text,
                               const TGPRectF &OutRect,
                               ARGB TextColor,
                               int32_t FontSize)
{
    std::unique_ptr<TGPFont> font;
    // FontSize counts only while the page unit is the pixel, and is then a height in pixels. In
    // all other units the font has 10 / Faktor points, as in the overload without a size.
    if (GetPageUnit() == UnitPixel)
        font = std::make_unique<TGPFont>(TGPFontFamily::GenericSansSerif(),
                                         static_cast<float>(FontSize), FontStyleRegular, UnitPixel);
    else
        font = std::make_unique<TGPFont>(TGPFontFamily::GenericSansSerif(), 10.0f / Faktor(),
                                         FontStyleRegular, UnitPoint);
    TGPRectF box;
    MeasureString(Text, -1, font.get(), OutRect, CenteredFormat(), box);
    // The white brush is shared and must keep its colour, so the text gets a brush of its own
    // instead of recolouring this one.
    FillRectangle(SharedWhiteBrush(), box);
    const TGPSolidBrush brush(TextColor);
    TGPGraphics::DrawString(Text, -1, font.get(), OutRect, CenteredFormat(), &brush);
    return box;
}

IRectF
TMyGraphics::DrawText(const QString &Text, const IRectF &OutRect, ARGB TextColor, int32_t FontSize)
{
    // Converts the rectangle both ways; the rule for FontSize and the page unit is that of the
    // TGPRectF overload.
    return NewRectF(DrawText(Text, RectOf(OutRect), TextColor, FontSize));
}

TGPRectF
TMyGraphics::DrawText(const QString &Text, const TRect &OutRect, ARGB TextColor, int32_t FontSize)
{
    // A rectangle of the platform type is only converted, and the box still comes back in floating
    // point.
    return DrawText(Text, RectToGPRectF(OutRect), TextColor, FontSize);
}

// ---------------------------------------------------------------------------------------------
// Turned text

TGPRectF TMyGraphics::DrawRotateText(const TGPFont *Font,
                                     ARGB Color,
                                     const QString &Text,
                                     const TGPRectF &OutRect,
                                     const TGPStringFormat *StringFormat,
                                     float Angle)
{
    const TGPSolidBrush brush(Color);
    // Translation and rotation below change the surface for everything drawn after them, so the
    // state is saved first and restored at the end.
    const GraphicsState state = Save();
    TGPRectF result;
    // Measured before the surface is turned: the returned box describes the text as if Angle were
    // 0, not the area the turned text covers.
    MeasureString(Text, -1, Font, OutRect, StringFormat, result);
    TGPRectF layout = OutRect;
    // The text turns about the centre of OutRect. For a rectangle at 100, 50 of size 40 by 20 the
    // centre is 120, 60, so the layout moves to -20, -10 and the translation brings it back to its
    // place. Without the shift the text would swing about the origin of the surface. At angle 0
    // nothing has to be moved.
    if (Angle != 0) {
        const TGPPointF center = CenterOf(OutRect);
        layout.X -= center.X;
        layout.Y -= center.Y;
        TranslateTransform(center.X, center.Y);
        // The rotation has to follow the translation: transformations are prepended by default, so
        // the text is first turned about its own centre and then moved to the centre of OutRect.
        RotateTransform(Angle);
    }
    TGPGraphics::DrawString(Text, -1, Font, layout, StringFormat, &brush);
    Restore(state);
    return result;
}

TGPRectF TMyGraphics::DrawRotateText(const TGPFont *Font,
                                     ARGB Color,
                                     const QString &Text,
                                     const TGPRectF &OutRect,
                                     StringAlignment AlignmentH,
                                     StringAlignment AlignmentV,
                                     float Angle)
{
    // The format is made for this call and has to live until the nested call returns, as only a
    // plain pointer is passed on.
    const auto format = EllipsisFormat(AlignmentH, AlignmentV);
    return DrawRotateText(Font, Color, Text, OutRect, format.get(), Angle);
}

TGPRectF TMyGraphics::DrawRotateText(const QFont &Font,
                                     TColor Color,
                                     const QString &Text,
                                     const TRect &OutRect,
                                     const TGPStringFormat *StringFormat,
                                     float Angle)
{
    // Platform font, colour and rectangle are converted once here, and Faktor scales the font to
    // the surface. TColor and ARGB order their bytes differently, so the colour has to pass
    // through ColorToGPColor.
    const TGPFont font(Font, Faktor());
    return DrawRotateText(&font, ColorToGPColor(Color), Text, RectToGPRectF(OutRect), StringFormat,
                          Angle);
}

TGPRectF TMyGraphics::DrawRotateText(const QFont &Font,
                                     ARGB Color,
                                     const QString &Text,
                                     const TGPRectF &OutRect,
                                     const TGPStringFormat *StringFormat,
                                     float Angle)
{
    // The colour is an ARGB already and goes on unconverted; only the font has to be made.
    const TGPFont font(Font, Faktor());
    return DrawRotateText(&font, Color, Text, OutRect, StringFormat, Angle);
}

IRectF TMyGraphics::DrawRotateText(const QFont &Font,
                                   ARGB Color,
                                   const QString &Text,
                                   const IRectF &OutRect,
                                   const TGPStringFormat *StringFormat,
                                   float Angle)
{
    // A null OutRect becomes the all-zero rectangle, whose centre is the origin, so the text then
    // turns about 0, 0.
    const TGPFont font(Font, Faktor());
    return NewRectF(DrawRotateText(&font, Color, Text, RectOf(OutRect), StringFormat, Angle));
}

TGPRectF TMyGraphics::DrawRotateText(const QFont &Font,
                                     TColor Color,
                                     const QString &Text,
                                     const TRect &OutRect,
                                     StringAlignment AlignmentH,
                                     StringAlignment AlignmentV,
                                     float Angle)
{
    // This overload leads to the ellipsis format, while the one with a StringFormat leaves
    // trimming to the caller.
    const TGPFont font(Font, Faktor());
    return DrawRotateText(&font, ColorToGPColor(Color), Text, RectToGPRectF(OutRect), AlignmentH,
                          AlignmentV, Angle);
}

TGPRectF TMyGraphics::DrawRotateText(const QFont &Font,
                                     ARGB Color,
                                     const QString &Text,
                                     const TGPRectF &OutRect,
                                     StringAlignment AlignmentH,
                                     StringAlignment AlignmentV,
                                     float Angle)
{
    // The font lives on the stack until the drawing is done; the format is added by the overload
    // called here.
    const TGPFont font(Font, Faktor());
    return DrawRotateText(&font, Color, Text, OutRect, AlignmentH, AlignmentV, Angle);
}

IRectF TMyGraphics::DrawRotateText(const QFont &Font,
                                   ARGB Color,
                                   const QString &Text,
                                   const IRectF &OutRect,
                                   StringAlignment AlignmentH,
                                   StringAlignment AlignmentV,
                                   float Angle)
{
    // Returns the box of the unturned text, as the other overloads do, in a new rectangle object.
    const TGPFont font(Font, Faktor());
    return NewRectF(
        DrawRotateText(&font, Color, Text, RectOf(OutRect), AlignmentH, AlignmentV, Angle));
}

TGPRectF TMyGraphics::DrawRotateText(const QString &FontName,
                                     float FontSize,
                                     TFontStyles FontStyle,
                                     ARGB Color,
                                     const QString &Text,
                                     const TGPRectF &OutRect,
                                     StringAlignment AlignmentH,
                                     StringAlignment AlignmentV,
                                     float Angle)
{
    // An inch has 72 points and 254 tenths of a millimetre, so 12 points are 42.33 tenths; a
    // Faktor of 0.1 makes that 4.233 mm. The arithmetic runs in double and is narrowed once at the
    // end.
    const TGPFont font(FontName, static_cast<float>(FontSize * 254.0 / 72.0 * Faktor()),
                       GPFontStyleOf(FontStyle), UnitMillimeter);
    return DrawRotateText(&font, Color, Text, OutRect, AlignmentH, AlignmentV, Angle);
}

namespace {

// Gives the layout rectangle for text that is to be turned by angle degrees. RotatedBounds takes
// radians while RotateTransform takes degrees, hence the conversion here: 90 becomes about 1.571.
// At 0 the rectangle is returned exactly, without any rounding.
TGPRectF TurnedLayoutRect(const TGPRectF &outRect, float angle)
{
    if (angle == 0)
        return outRect;
    TGPRectF bounds;
    RotatedBounds(outRect, bounds, angle * M_PI / 180.0);
    return bounds;
}

} // namespace

TGPRectF TMyGraphics::DrawRotateTextRect(const TGPFont *Font,
                                         ARGB Color,
                                         const QString &Text,
                                         const TGPRectF &OutRect,
                                         const TGPStringFormat *StringFormat,
                                         float Angle)
{
    // Angle is used twice: first to replace OutRect by its turned bounds as the layout area, then
    // to turn the text about the centre of that area.
    return DrawRotateText(Font, Color, Text, TurnedLayoutRect(OutRect, Angle), StringFormat, Angle);
}

TGPRectF TMyGraphics::DrawRotateTextRect(const TGPFont *Font,
                                         ARGB Color,
                                         const QString &Text,
                                         const TGPRectF &OutRect,
                                         StringAlignment AlignmentH,
                                         StringAlignment AlignmentV,
                                         float Angle)
{
    // Trimming with an ellipsis is judged against the turned bounds, not against OutRect, because
    // they are the layout the text is given.
    const auto format = EllipsisFormat(AlignmentH, AlignmentV);
    return DrawRotateText(Font, Color, Text, TurnedLayoutRect(OutRect, Angle), format.get(), Angle);
}

// ---------------------------------------------------------------------------------------------
// Measuring

namespace {

// The typographic format measures tightly, whereas the default one adds some space at the ends of
// the text, so widths from the two must not be mixed. Both are generic objects of the library and
// must not be freed or changed.
const TGPStringFormat *GenericFormat(bool typographic)
{
    return typographic ? TGPStringFormat::GenericTypographic() : TGPStringFormat::GenericDefault();
}

} // namespace

TGPRectF TMyGraphics::TextRect(const QString &Text, const TGPFont *Font, bool Typographic)
{
    TGPRectF result;
    // Laid out at the origin without a rectangle, so no width limits the text and only its own
    // line breaks start new lines.
    MeasureString(Text, -1, Font, TGPPointF {0, 0}, GenericFormat(Typographic), result);
    return result;
}

TGPRectF TMyGraphics::TextRect(const QString &Text,
                               const TGPFont *Font,
                               const TGPRectF &TxtRect,
                               bool Typographic)
{
    TGPRectF result;
    // The width of TxtRect can wrap the text here, which makes the box higher than that of the
    // overload without a rectangle.
    MeasureString(Text, -1, Font, TxtRect, GenericFormat(Typographic), result);
    return result;
}

IRectF TMyGraphics::TextRect(const QString &Text,
                             const TGPFont *Font,
                             const IRectF &TxtRect,
                             bool Typographic)
{
    return NewRectF(TextRect(Text, Font, RectOf(TxtRect), Typographic));
}

TGPRectF TMyGraphics::TextRect(const QString &Text, const QFont &Font, bool Typographic)
{
    // The platform font has to be scaled by Faktor just as in the drawing overloads, or the
    // measured box would not match the drawn text.
    const TGPFont font(Font, Faktor());
    return TextRect(Text, &font, Typographic);
}

TGPRectF TMyGraphics::TextRect(const QString &Text,
                               const TGPFontFamily *FontFamily,
                               float FontSize,
                               int32_t FontStyle)
{
    // Always measures with the typographic format, which is also the one the DrawString overloads
    // with alignments use.
    const auto font = WorldFont(FontFamily, FontSize, FontStyle, Faktor());
    return TextRect(Text, font.get(), true);
}

TGPRectF TMyGraphics::TextRect(const QString &Text,
                               const TGPRectF &TxtRect,
                               const TGPFontFamily *FontFamily,
                               float FontSize,
                               int32_t FontStyle)
{
    const auto font = WorldFont(FontFamily, FontSize, FontStyle, Faktor());
    TGPRectF result;
    // Unlike the other TextRect overloads this one measures with WordTrimFormat, so its box can
    // differ from theirs for the same text and rectangle.
    MeasureString(Text, -1, font.get(), TxtRect, WordTrimFormat(), result);
    return result;
}

TGPSizeF TMyGraphics::TextSize(const QString &Text, const TGPFont *Font)
{
    // The position of the box is dropped; the typographic format keeps the extra space of the
    // default format out of the size.
    const TGPRectF box = TextRect(Text, Font, true);
    return TGPSizeF {box.Width, box.Height};
}

TGPSizeF TMyGraphics::TextSize(const QString &Text, const QFont &Font)
{
    const TGPFont font(Font, Faktor());
    return TextSize(Text, &font);
}

TGPSizeF TMyGraphics::TextSize(const QString &Text,
                               const TGPFontFamily *FontFamily,
                               float FontSize,
                               int32_t FontStyle)
{
    // A float size is a world size and gives an unrounded result; an int32_t size selects the
    // overload in points, which returns whole units.
    const auto font = WorldFont(FontFamily, FontSize, FontStyle, Faktor());
    return TextSize(Text, font.get());
}

TGPSize TMyGraphics::TextSize(const QString &Text,
                              const TGPFontFamily *FontFamily,
                              int32_t FontSizeInPt,
                              int32_t FontStyle)
{
    const auto font = PointFont(FontFamily, FontSizeInPt, FontStyle, Faktor());
    const TGPSizeF size = TextSize(Text, font.get());
    // Both sides are rounded up so that a whole-numbered area is never smaller than the text: 10.2
    // by 4.0 becomes 11 by 4.
    return TGPSize {static_cast<int32_t>(std::ceil(size.Width)),
                    static_cast<int32_t>(std::ceil(size.Height))};
}

TGPSizeF TMyGraphics::TextSize(const QString &Text,
                               const TGPFont *Font,
                               float MaxWidth,
                               const TGPStringFormat *StringFormat)
{
    TGPSizeF result;
    // Only the width is limited. Text longer than MaxWidth can wrap as StringFormat allows, and
    // the height grows with the number of lines.
    MeasureString(Text, -1, Font, TGPSizeF {MaxWidth, UnboundedExtent}, StringFormat, result);
    return result;
}

float TMyGraphics::TextSize(const QString &Text,
                            const TGPFont *Font,
                            TRectFDynArray &CharRects,
                            const TGPPointF &Center)
{
    // Fills CharRects with one rectangle per QChar, in text order, and returns the sum of their
    // widths. Former content is dropped, so an empty text leaves an empty list and a total of 0.
    CharRects.clear();
    TGPStringFormat format(TGPStringFormat::GenericTypographic());
    format.SetFormatFlags(StringFormatFlagsNoClip);
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    // The layout area has no size of its own; with centred alignment both ways the text lies
    // around the point Center.
    const TGPRectF layout {Center.X, Center.Y, 0, 0};
    float total = 0;
    // A format measures a limited number of ranges at once, so long texts go in portions of the
    // same layout.
    const int32_t length = static_cast<int32_t>(Text.size());
    for (int32_t first = 0; first < length; first += MaxMeasurableCharacterRanges) {
        // The last portion can be shorter: with a limit of 32 ranges, a text of 70 characters goes
        // in portions of 32, 32 and 6.
        const int32_t count = std::min(MaxMeasurableCharacterRanges, length - first);
        std::vector<TCharacterRange> ranges;
        // The regions are owned by this list, while the call needs an array of plain pointers.
        // Both lists live until the bounds are read, and growing the list moves only the owners,
        // not the regions.
        std::vector<std::unique_ptr<TGPRegion>> regions;
        std::vector<TGPRegion *> regionPointers;
        for (int32_t i = 0; i < count; ++i) {
            // Positions count from the start of the whole text, since the whole text is laid out
            // again for each portion. That keeps the rectangles of all portions in one common
            // layout.
            ranges.push_back(MakeCharacterRange(first + i, 1));
            regions.push_back(std::make_unique<TGPRegion>());
            regionPointers.push_back(regions.back().get());
        }
        format.SetMeasurableCharacterRanges(count, ranges.data());
        MeasureCharacterRanges(Text, -1, Font, layout, &format, count, regionPointers.data());
        for (TGPRegion *region : regionPointers) {
            TGPRectF bounds;
            region->GetBounds(bounds, this);
            CharRects.push_back(bounds);
            total += bounds.Width;
        }
    }
    return total;
}

float TMyGraphics::TextWidth(const TGPFont *Font, const QString &Text)
{
    TGPStringFormat format;
    const TCharacterRange range = MakeCharacterRange(0, static_cast<int32_t>(Text.size()));
    // Trailing spaces are normally left out of a measurement, so a text of nothing but blanks
    // would get no width. The flag is set for such texts only; spaces after visible characters
    // stay uncounted.
    if (Text.trimmed().isEmpty())
        format.SetFormatFlags(StringFormatFlagsMeasureTrailingSpaces);
    format.SetMeasurableCharacterRanges(1, &range);
    TGPRegion region;
    TGPRegion *regions[] = {&region};
    // The layout area is far larger than real text, so no line is wrapped and the range stays in
    // one piece.
    MeasureCharacterRanges(Text, -1, Font, TGPRectF {0, 0, 2147483648.0f, 2147483648.0f}, &format,
                           1, regions);
    TGPRectF bounds;
    region.GetBounds(bounds, this);
    // This is the right edge of the text counted from the start of the layout, including space
    // before the first character: bounds starting at 2 with a width of 30 give 32.
    return bounds.X + bounds.Width;
}

// Widths gets one entry per character, each measured alone. The returned width is measured on the
// whole text and need not equal their sum.
float TMyGraphics::TextWidth(const TGPFont *Font, const QString &Text, std::vector<float> &Widths)
{
    Widths.clear();
    Widths.reserve(static_cast<size_t>(Text.size()));
    for (const QChar character : Text) {
        // A space alone would measure as nothing, because trailing spaces are not counted, so the
        // narrow letter l stands in for it.
        const QString measured
            = character == QLatin1Char(' ') ? QStringLiteral("l") : QString(character);
        Widths.push_back(TextSize(measured, Font).Width);
    }
    return TextSize(Text, Font).Width;
}

// ---------------------------------------------------------------------------------------------
// Plain functions

void MeasureStringBounds(TMyGraphics *Graphics,
                         const QString &Text,
                         const TGPFont *Font,
                         const TGPRectF &LayoutRect,
                         TGPRectF &Bounds)
{
    // The result is cleared first, so a call without a surface leaves an empty box instead of the
    // caller's old values.
    Bounds = TGPRectF {};
    if (!Graphics)
        return;
    const TCharacterRange range = MakeCharacterRange(0, static_cast<int32_t>(Text.size()));
    TGPStringFormat format;
    const GraphicsState state = Graphics->Save();
    // Measured without the rotation of the surface, so the bounds fit upright text; the caller's
    // transformation comes back with Restore.
    Graphics->NoRotation();
    format.SetMeasurableCharacterRanges(1, &range);
    if (Text.trimmed().isEmpty())
        format.SetFormatFlags(StringFormatFlagsMeasureTrailingSpaces);
    TGPRegion region;
    TGPRegion *regions[] = {&region};
    Graphics->MeasureCharacterRanges(Text, -1, Font, LayoutRect, &format, 1, regions);
    // The bounds are read through Graphics and therefore have to be taken before its state is
    // restored.
    region.GetBounds(Bounds, Graphics);
    Graphics->Restore(state);
}

void MeasureStringExact(TMyGraphics *Graphics,
                        const QString &Text,
                        const TGPFont *Font,
                        TGPRectF &Bounds)
{
    // An unbounded layout keeps the text from being wrapped or cut, so the bounds depend on text
    // and font alone.
    MeasureStringBounds(Graphics, Text, Font, TGPRectF {0, 0, UnboundedExtent, UnboundedExtent},
                        Bounds);
}

// Without a surface the width is 0. The typographic format keeps the extra space of the default
// format out of the result.
float HyphenWidth(TGPGraphics *Graphics, const TGPFont *Font)
{
    if (!Graphics)
        return 0;
    TGPRectF box;
    Graphics->MeasureString(QStringLiteral("-"), 1, Font, TGPPointF {0, 0},
                            TGPStringFormat::GenericTypographic(), box);
    return box.Width;
}

float FontAscent(TGPGraphics *Graphics, const TGPFont *Font, const TGPFontFamily *Family)
{
    // The height on this surface is also the fallback where the family gives no usable metrics;
    // without a font it is 0.
    const float height = FontHeightOn(Font, Graphics);
    if (!Font || !Family)
        return height;
    // Styles of one family can have different metrics, so the face is chosen by the style of the
    // font. The test for a line spacing of 0 protects the division below.
    const TGPFontFace *face = Family->Face(const_cast<TGPFont *>(Font)->GetStyle());
    if (!face || !face->IsValid() || face->lineSpacing == 0)
        return height;
    // Ascent and line spacing are in the design units of the face, so their ratio scales the
    // height: 1500 of 2000 units at a height of 12 gives an ascent of 9.
    return static_cast<float>(face->cellAscent) * height / static_cast<float>(face->lineSpacing);
}

} // namespace opv
