#pragma once
#include "base/Basics.h"
#include "base/TypedStream.h"
#include "graphics/GdiPStuff_Pen.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include <QFont>
#include <QString>

#include <cstdint>

class QPainter;

namespace opv {

class TGPBitmap;
class TGPBrush;
class TGPFont;
class TGPFontFamily;
class TGPFontInfo;
class TGPGraphicsPath;
class TGPHatchBrush;
class TGPImage;
class TGPImageAttributes;
class TGPPen;
class TGPRegion;
class TGPSolidBrush;
class TGPStringFormat;
class TPrinter;

// Points to tenths of a millimetre, the unit of the sheet geometry.
inline constexpr double PtToMM10(double points)
{
    return points * 254.0 / 72.0;
}

// The pixels per inch of the screen the program shows its windows on (96 without a screen).
float ScreenPixelsPerInch();

namespace detail {
// Keeps a borrowed painter's state around a surface that changes its transform before the
// surface takes it over; a base listed before TGPGraphics, so it restores after the surface has.
struct TPainterStateGuard
{
    QPainter *GuardedPainter = nullptr;
    ~TPainterStateGuard();
};
} // namespace detail

// The drawing surface everything of the program paints into. Its page unit is related to
// millimetres by Faktor, from which every font it creates is sized, so that text measures in the
// same unit as the sheet (tenths of a millimetre) whatever the zoom or device.
class TMyGraphics : private detail::TPainterStateGuard, public TGPGraphics
{
public:
    // On a canvas (a painter that is active on its device). InPixel selects pixel mode, else the
    // surface is in millimetre mode with one page unit per device pixel.
    TMyGraphics(QPainter *Canvas, bool DoClear, bool InPixel);
    // On the page of the running print job, in device pixels of the printable area.
    TMyGraphics(TPrinter &Printer, bool DoClear);
    // On an image, in pixel mode.
    explicit TMyGraphics(TGPImage *image);
    ~TMyGraphics() override;

    // Millimetres per page unit. Setting it only stores the number; the caller sets the page
    // scale to match.
    float Faktor() const { return FFaktor; }
    void SetFaktor(float value) { FFaktor = value; }

    // Fonts; each new font belongs to the caller.
    TGPFont *CreateFont(const QString &FontName, float SizeInPt, bool Bold, bool Italic);
    TGPFont *CreateFont(const QString &FontName, float SizeInPt, TFontStyles Styles);
    TGPFont *CreateFont(const QString &FontName, float SizeInPt, int32_t Style);
    TGPFont *CreateFont(const TGPFontFamily *FontFamily, float SizeInMM, int32_t Style);
    TGPFont *CreateFont(const TGPFontFamily *FontFamily, int32_t SizeInPt, int32_t Style);
    TGPFont *CreateFontAscent(const TGPFontFamily *FontFamily, float Ascent, int32_t Style);
    TGPFont *
    CreateFontAscent(const TGPFontFamily *FontFamily, float Ascent, int32_t Style, Unit_ unit);
    TGPFont *CreateFontPx(const QString &FontName, float SizeInPx, bool Bold, bool Italic);

    // Keep GPFont when it still fits, else free it and create a fitting one.
    void FontChangeOrCreate(TGPFont *&GPFont, const QFont &Font);
    void FontChangeOrCreate(TGPFont *&GPFont, const QFont &Font, int32_t NewStyle);
    void FontChangeOrCreate(TGPFont *&GPFont, const QFont &Font, const QString &Fontname);
    void FontChangeOrCreate(TGPFont *&GPFont,
                            const TGPFontFamily *FontFamily,
                            int32_t NewSize,
                            int32_t NewStyle);
    void FontChangeOrCreate(TGPFont *&GPFont,
                            const QString &Fontname,
                            int32_t NewSize,
                            int32_t NewStyle);
    void FontChangeOrCreate(TGPFont *&GPFont, TGPFontInfo &FontInfo);
    void FontChangeOrCreate(TGPFont *&GPFont, TGPFontInfo &FontInfo, const QString &Fontname);
    void FontChangeOrCreate(TGPFont *&GPFont, TGPFontInfo &FontInfo, int32_t NewStyle);

    // Shapes; the first failing status is returned.
    using TGPGraphics::DrawPath;
    using TGPGraphics::FillPath;
    Status DrawPath(const TGPPen *pen, const TGPGraphicsPath *path, const TGPPointF &Pos);
    Status FillPath(const TGPBrush *brush, const TGPGraphicsPath *path, const TGPPointF &Pos);
    Status DrawRoundedRect(
        const TGPPen *Pen, float X, float Y, float Width, float Height, float RX, float RY);
    Status DrawRoundedRect(const TGPPen *Pen, const TGPRectF &Rect, float RX, float RY);
    Status DrawRoundedRect(const TGPPen *Pen,
                           int32_t X,
                           int32_t Y,
                           int32_t Width,
                           int32_t Height,
                           int32_t RX,
                           int32_t RY);
    Status DrawRoundedRect(const TGPPen *Pen, const TGPRect &Rect, int32_t RX, int32_t RY);
    Status FillRoundRect(const TGPBrush *brush, const TGPRectF &Rect, float RoundW, float RoundH);
    Status FillRoundRect(const TGPBrush *brush, const IRectF &Rect, float RoundW, float RoundH);
    Status
    FillRoundRect(const TGPBrush *brush, const TGPRect &Rect, int32_t RoundW, int32_t RoundH);
    Status FillRoundRect(const TGPBrush *brush, const TRect &Rect, int32_t RoundW, int32_t RoundH);
    Status FillRoundedRect(
        const TGPBrush *Brush, float X, float Y, float Width, float Height, float RX, float RY);
    Status FillRoundedRect(const TGPBrush *Brush, const TGPRectF &Rect, float RX, float RY);

    // Transforms; the world transform holds only translations, rotations and the point mirror.
    void RotateDeg(const TGPPointF &Center, float Angle);
    void RotateRad(const TGPPointF &Center, double Angle);
    void NoRotation();
    TRect GetRegionRect(const TGPRegion *Region);

    // --- text drawing and measuring (GdiPStuff_Text.cpp) ---
    // Fonts given as a family take a size in world units (float) or in points (integer); such a
    // font is made for the one call. A platform font carries no colour, so overloads that need
    // one take it as a separate parameter.
    using TGPGraphics::DrawString;
    TGPRectF DrawString(const QString &Text,
                        const TGPFont *Font,
                        ARGB Color,
                        const TGPRectF &TxtRect,
                        StringAlignment HAlignment,
                        StringAlignment VAlignment);
    IRectF DrawString(const QString &Text,
                      const TGPFont *Font,
                      ARGB Color,
                      const IRectF &TxtRect,
                      StringAlignment HAlignment,
                      StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text,
                        const TGPFont *Font,
                        ARGB Color,
                        float X,
                        float Y,
                        StringAlignment HAlignment,
                        StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text,
                        const TGPFont *Font,
                        ARGB FontColor,
                        ARGB BkGrColor,
                        float X,
                        float Y,
                        StringAlignment HAlignment,
                        StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text,
                        const TGPFont *Font,
                        ARGB FontColor,
                        ARGB BkGrColor,
                        const TGPRectF &TxtRect,
                        StringAlignment HAlignment,
                        StringAlignment VAlignment);
    IRectF DrawString(const QString &Text,
                      const TGPFont *Font,
                      ARGB FontColor,
                      ARGB BkGrColor,
                      const IRectF &TxtRect,
                      StringAlignment HAlignment,
                      StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text,
                        const TGPFont *Font,
                        ARGB FontColor,
                        ARGB BkGrColor,
                        const TGPRectF &TxtRect,
                        const TGPStringFormat *StringFormat);
    TGPRectF DrawString(const QString &Text,
                        const TGPFontFamily *FontFamily,
                        float FontSizeInMM,
                        int32_t FontStyle,
                        ARGB Color,
                        const TGPRectF &TxtRect,
                        StringAlignment HAlignment,
                        StringAlignment VAlignment);
    IRectF DrawString(const QString &Text,
                      const TGPFontFamily *FontFamily,
                      float FontSizeInMM,
                      int32_t FontStyle,
                      ARGB Color,
                      const IRectF &TxtRect,
                      StringAlignment HAlignment,
                      StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text,
                        const TGPFontFamily *FontFamily,
                        float FontSizeInMM,
                        int32_t FontStyle,
                        ARGB FontColor,
                        ARGB BkGrColor,
                        const TGPRectF &TxtRect,
                        StringAlignment HAlignment,
                        StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text,
                        const TGPFontFamily *FontFamily,
                        float FontSizeInMM,
                        int32_t FontStyle,
                        ARGB Color,
                        const TGPRectF &TxtRect,
                        const TGPStringFormat *Format);
    TGPRectF DrawString(const QString &Text,
                        const TGPFontFamily *FontFamily,
                        int32_t FontSizeInPt,
                        int32_t FontStyle,
                        ARGB Color,
                        const TGPRectF &TxtRect,
                        StringAlignment HAlignment,
                        StringAlignment VAlignment);
    IRectF DrawString(const QString &Text,
                      const TGPFontFamily *FontFamily,
                      int32_t FontSizeInPt,
                      int32_t FontStyle,
                      ARGB Color,
                      const IRectF &TxtRect,
                      StringAlignment HAlignment,
                      StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text,
                        const TGPFontFamily *FontFamily,
                        int32_t FontSizeInPt,
                        int32_t FontStyle,
                        ARGB FontColor,
                        ARGB BkGrColor,
                        const TGPRectF &TxtRect,
                        StringAlignment HAlignment,
                        StringAlignment VAlignment);
    IRectF DrawString(const QString &Text,
                      const TGPFontFamily *FontFamily,
                      int32_t FontSizeInPt,
                      int32_t FontStyle,
                      ARGB FontColor,
                      ARGB BkGrColor,
                      const IRectF &TxtRect,
                      StringAlignment HAlignment,
                      StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text,
                        const TGPFontFamily *FontFamily,
                        int32_t FontSizeInPt,
                        int32_t FontStyle,
                        ARGB Color,
                        float X,
                        float Y,
                        StringAlignment HAlignment,
                        StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text,
                        const TGPFontFamily *FontFamily,
                        int32_t FontSizeInPt,
                        int32_t FontStyle,
                        ARGB Color,
                        const TGPRectF &TxtRect,
                        const TGPStringFormat *Format);

    // Centres the ink of the text (not its line box) on the point; a Background of 0 draws no box.
    TGPRectF DrawStringCentered(
        const QString &Text, const TGPFont *Font, ARGB Color, float X, float Y, ARGB Background);
    TGPRectF DrawStringCentered(const QString &Text,
                                const TGPFont *Font,
                                ARGB Color,
                                const TGPRectF &TxtRect,
                                ARGB Background);
    IRectF DrawStringCentered(const QString &Text,
                              const TGPFont *Font,
                              ARGB Color,
                              const IRectF &TxtRect,
                              ARGB Background);
    TGPRectF DrawStringCentered(const QString &Text,
                                TGPFontInfo &FontInfo,
                                const TGPRectF &TxtRect,
                                ARGB Background);

    // Draws with the baseline on Y and returns the width of the text.
    float DrawStringOnBaseline(const QString &Text,
                               const TGPFont *Font,
                               ARGB Color,
                               float X,
                               float Y,
                               StringAlignment HAlignment);
    float DrawStringOnBaseline(const QString &Text,
                               const TGPFontFamily *FontFamily,
                               float FontHeight,
                               int32_t FontStyle,
                               ARGB Color,
                               float X,
                               float Y,
                               StringAlignment HAlignment);
    float DrawStringOnBaseline(const QString &Text,
                               const TGPFontFamily *FontFamily,
                               const TGPFont *Font,
                               ARGB Color,
                               float X,
                               float Y,
                               StringAlignment HAlignment);

    // Centred both ways on an opaque white box that just covers the text; returns the box.
    TGPRectF
    DrawText(const QString &Text, const TGPRectF &OutRect, const TGPFont *Font, ARGB TextColor);
    TGPRectF DrawText(const QString &Text, const TGPRectF &OutRect, ARGB TextColor);
    TGPRectF
    DrawText(const QString &Text, const TGPRectF &OutRect, int32_t FontSizePt, ARGB TextColor);
    IRectF DrawText(const QString &Text, const IRectF &OutRect, ARGB TextColor);
    TGPRectF
    DrawText(const QString &Text, const TGPRectF &OutRect, ARGB TextColor, int32_t FontSize);
    IRectF DrawText(const QString &Text, const IRectF &OutRect, ARGB TextColor, int32_t FontSize);
    TGPRectF DrawText(const QString &Text, const TRect &OutRect, ARGB TextColor, int32_t FontSize);

    // Turned by Angle degrees about the centre of OutRect; returns the unturned bounding box.
    TGPRectF DrawRotateText(const TGPFont *Font,
                            ARGB Color,
                            const QString &Text,
                            const TGPRectF &OutRect,
                            const TGPStringFormat *StringFormat,
                            float Angle);
    TGPRectF DrawRotateText(const TGPFont *Font,
                            ARGB Color,
                            const QString &Text,
                            const TGPRectF &OutRect,
                            StringAlignment AlignmentH,
                            StringAlignment AlignmentV,
                            float Angle);
    TGPRectF DrawRotateText(const QFont &Font,
                            TColor Color,
                            const QString &Text,
                            const TRect &OutRect,
                            const TGPStringFormat *StringFormat,
                            float Angle);
    TGPRectF DrawRotateText(const QFont &Font,
                            ARGB Color,
                            const QString &Text,
                            const TGPRectF &OutRect,
                            const TGPStringFormat *StringFormat,
                            float Angle);
    IRectF DrawRotateText(const QFont &Font,
                          ARGB Color,
                          const QString &Text,
                          const IRectF &OutRect,
                          const TGPStringFormat *StringFormat,
                          float Angle);
    TGPRectF DrawRotateText(const QFont &Font,
                            TColor Color,
                            const QString &Text,
                            const TRect &OutRect,
                            StringAlignment AlignmentH,
                            StringAlignment AlignmentV,
                            float Angle);
    TGPRectF DrawRotateText(const QFont &Font,
                            ARGB Color,
                            const QString &Text,
                            const TGPRectF &OutRect,
                            StringAlignment AlignmentH,
                            StringAlignment AlignmentV,
                            float Angle);
    IRectF DrawRotateText(const QFont &Font,
                          ARGB Color,
                          const QString &Text,
                          const IRectF &OutRect,
                          StringAlignment AlignmentH,
                          StringAlignment AlignmentV,
                          float Angle);
    TGPRectF DrawRotateText(const QString &FontName,
                            float FontSize,
                            TFontStyles FontStyle,
                            ARGB Color,
                            const QString &Text,
                            const TGPRectF &OutRect,
                            StringAlignment AlignmentH,
                            StringAlignment AlignmentV,
                            float Angle);
    // As DrawRotateText, laid out in the bounds of the turned rectangle.
    TGPRectF DrawRotateTextRect(const TGPFont *Font,
                                ARGB Color,
                                const QString &Text,
                                const TGPRectF &OutRect,
                                const TGPStringFormat *StringFormat,
                                float Angle);
    TGPRectF DrawRotateTextRect(const TGPFont *Font,
                                ARGB Color,
                                const QString &Text,
                                const TGPRectF &OutRect,
                                StringAlignment AlignmentH,
                                StringAlignment AlignmentV,
                                float Angle);

    // Measuring without drawing.
    TGPRectF TextRect(const QString &Text, const TGPFont *Font, bool Typographic);
    TGPRectF
    TextRect(const QString &Text, const TGPFont *Font, const TGPRectF &TxtRect, bool Typographic);
    IRectF
    TextRect(const QString &Text, const TGPFont *Font, const IRectF &TxtRect, bool Typographic);
    TGPRectF TextRect(const QString &Text, const QFont &Font, bool Typographic);
    TGPRectF TextRect(const QString &Text,
                      const TGPFontFamily *FontFamily,
                      float FontSize,
                      int32_t FontStyle);
    TGPRectF TextRect(const QString &Text,
                      const TGPRectF &TxtRect,
                      const TGPFontFamily *FontFamily,
                      float FontSize,
                      int32_t FontStyle);
    TGPSizeF TextSize(const QString &Text, const TGPFont *Font);
    TGPSizeF TextSize(const QString &Text, const QFont &Font);
    TGPSizeF TextSize(const QString &Text,
                      const TGPFontFamily *FontFamily,
                      float FontSize,
                      int32_t FontStyle);
    // Width and height rounded up to whole units.
    TGPSize TextSize(const QString &Text,
                     const TGPFontFamily *FontFamily,
                     int32_t FontSizeInPt,
                     int32_t FontStyle);
    // Wrapped at MaxWidth.
    TGPSizeF TextSize(const QString &Text,
                      const TGPFont *Font,
                      float MaxWidth,
                      const TGPStringFormat *StringFormat);
    // One box per character, centred on Center; each box is also filled green on the surface.
    float TextSize(const QString &Text,
                   const TGPFont *Font,
                   TRectFDynArray &CharRects,
                   const TGPPointF &Center);
    // The right edge of the ink; trailing blanks count only in a text of nothing else.
    float TextWidth(const TGPFont *Font, const QString &Text);
    // Widths gets one entry per character, a space measured as the letter "l".
    float TextWidth(const TGPFont *Font, const QString &Text, std::vector<float> &Widths);
    // @@ text methods @@
    // --- text layouts (GdiPStuff_TextLayouts.cpp) ---
    // Colour legend: each text with a small marker of its colour in front (none for colour 0),
    // wrapped into lines and justified in OutRect. Colors is empty or has one entry per text.
    // With a path the markers and the text outlines are also added to it.
    void DrawMultiColorText(const TGPFont *Font,
                            ARGB FontColor,
                            const TGPRectF &OutRect,
                            const QStringList &Texte,
                            const std::vector<ARGB> &Colors,
                            StringAlignment HorzJustify,
                            StringAlignment VertJustify,
                            bool Square,
                            TGPGraphicsPath *Path);
    // Hatched legend: every text gets a marker hatched with its style of Muster; the text of
    // index NewLineBefore (-1: none) starts a new line.
    void DrawMultiColorText(const TGPFont *Font,
                            ARGB FontColor,
                            const TGPRectF &OutRect,
                            const QStringList &Texte,
                            const std::vector<ARGB> &Colors,
                            const std::vector<HatchStyle> &Muster,
                            StringAlignment HorzJustify,
                            StringAlignment VertJustify,
                            int32_t NewLineBefore,
                            bool Square,
                            TGPGraphicsPath *Path);
    void DrawMultiColorText(const QFont &Font,
                            TColor FontColor,
                            const TRect &OutRect,
                            const QStringList &Texte,
                            const std::vector<ARGB> &Colors,
                            StringAlignment HorzJustify,
                            StringAlignment VertJustify,
                            bool Square);
    void DrawMultiColorText(const QFont &Font,
                            TColor FontColor,
                            const TGPRectF &OutRect,
                            const QStringList &Texte,
                            const std::vector<ARGB> &Colors,
                            StringAlignment HorzJustify,
                            StringAlignment VertJustify,
                            bool Square);
    void DrawMultiColorText(const QFont &Font,
                            TColor FontColor,
                            const IRectF &OutRect,
                            const QStringList &Texte,
                            const std::vector<ARGB> &Colors,
                            StringAlignment HorzJustify,
                            StringAlignment VertJustify,
                            bool Square);
    void DrawMultiColorText(const QFont &Font,
                            TColor FontColor,
                            const TRect &OutRect,
                            const QStringList &Texte,
                            const std::vector<ARGB> &Colors,
                            const std::vector<HatchStyle> &Muster,
                            StringAlignment HorzJustify,
                            StringAlignment VertJustify,
                            int32_t NewLineBefore,
                            bool Square);
    void DrawMultiColorText(const QFont &Font,
                            TColor FontColor,
                            const TGPRectF &OutRect,
                            const QStringList &Texte,
                            const std::vector<ARGB> &Colors,
                            const std::vector<HatchStyle> &Muster,
                            StringAlignment HorzJustify,
                            StringAlignment VertJustify,
                            int32_t NewLineBefore,
                            bool Square);
    void DrawMultiColorText(const QFont &Font,
                            TColor FontColor,
                            const IRectF &OutRect,
                            const QStringList &Texte,
                            const std::vector<ARGB> &Colors,
                            const std::vector<HatchStyle> &Muster,
                            StringAlignment HorzJustify,
                            StringAlignment VertJustify,
                            int32_t NewLineBefore,
                            bool Square);
    // One line of pieces, each in its own font and colour; nothing when the counts differ.
    void DrawMultiFontText(const TGPRectF &OutRect,
                           const QStringList &Texte,
                           const std::vector<const TGPFont *> &Fonts,
                           const std::vector<ARGB> &Colors,
                           StringAlignment HorzJustify,
                           StringAlignment VertJustify);
    // Top-left positions of text blocks (BlockLen plus the text) flowed into OutRect; TxtHeight
    // is both the line height and the gap after each block. Draws nothing.
    void GetMultiTextPos(const TGPFont *GPFont,
                         const TGPRectF &OutRect,
                         const QStringList &Texte,
                         StringAlignment HorzJustify,
                         StringAlignment VertJustify,
                         float BlockLen,
                         float TxtHeight,
                         TPointFDynArray &TxtPos);
    // Text along concentric circles inside OutRect, from SWinkel to EWinkel (degrees, clockwise
    // from three o'clock); Umgekehrt reads it from the inside, Umbruch wraps at word breaks.
    // With a path the glyphs go into the path (origin at the centre) instead of the surface.
    void DrawCircularText(const TGPFont *Font,
                          const TGPBrush *Brush,
                          const TGPRectF &OutRect,
                          const QString &Text,
                          float SWinkel,
                          float EWinkel,
                          StringAlignment Alignment,
                          bool Umgekehrt,
                          bool Umbruch,
                          TGPGraphicsPath *Path);
    void DrawCircularText(const TGPFont *Font,
                          const TGPBrush *Brush,
                          const TRect &OutRect,
                          const QString &Text,
                          float SWinkel,
                          float EWinkel,
                          StringAlignment Alignment,
                          bool Umgekehrt,
                          bool Umbruch,
                          TGPGraphicsPath *Path);
    void DrawCircularText(const TGPFont *Font,
                          const TGPBrush *Brush,
                          const IRectF &OutRect,
                          const QString &Text,
                          float SWinkel,
                          float EWinkel,
                          StringAlignment Alignment,
                          bool Umgekehrt,
                          bool Umbruch,
                          TGPGraphicsPath *Path);
    // @@ text layout methods @@
    // @@ picture methods @@
    // --- pictures (GdiPStuff_PictureOps.cpp) ---
    // Keying takes out the near-white range (NearWhiteLow to NearWhiteHigh); grey goes through
    // the grey colour matrix. WMS keys the bitmap itself (it loses its near-white pixels for good)
    // in place of keying while drawing. Without a bitmap: InvalidParameter, nothing drawn.
    using TGPGraphics::DrawImage;
    Status DrawImage(TGPBitmap *Bitmap, const TGPRect &DestRect, bool GrayScale);
    Status DrawImage(
        TGPBitmap *Bitmap, const TGPRectF &DestRect, bool Transparent, bool GrayScale, bool WMS);
    Status DrawImage(TGPBitmap *Bitmap,
                     const TGPRectF &DestRect,
                     const TGPRectF &SrcRect,
                     Unit_ SrcUnit,
                     bool Transparent,
                     bool GrayScale,
                     bool WMS);
    // The whole image into the largest rectangle of its proportions centred in OutRect.
    Status DrawScaledImage(TGPImage *Image, const TGPRect &OutRect);
    Status DrawScaledImage(TGPImage *Image, const TGPRectF &OutRect);
    // As DrawScaledImage, giving the rectangle drawn into.
    TGPRectF PaintImage(TGPImage *Image, const TGPRectF &OutRect);
    IRectF PaintImage(TGPImage *Image, const IRectF &OutRect);
    // --- end of pictures ---

private:
    void SetUpMapping(float dotsPerInch, bool DoClear, bool InPixel);
    // The em size of a font of SizeInPt points in the present mode.
    float PointEmSize(double SizeInPt);

    float FFaktor = 0.0f;
    // The pixels per inch pixel-mode fonts are sized for.
    float FScreenPpi = 96.0f;
};

// The em size a font of the family and style needs for the given cell ascent without the
// internal leading.
float AscentToEmSize(const TGPFontFamily *FontFamily, int32_t Style, float Ascent);

// The drawing objects shared by all painting code of the program. They are made together on the
// first request (after the drawing layer's start) and live until GdiPStuffShutdown; painting runs
// on the main thread only, and every user sets what it needs before use.
TGPPen *SharedPen();
TGPExtPen *SharedExtPen();
TGPSolidBrush *SharedBrush();
TGPSolidBrush *SharedBlackBrush();
TGPSolidBrush *SharedWhiteBrush();
TGPSolidBrush *SharedGreyBrush();
TGPHatchBrush *SharedCheckerBrush();
TGPStringFormat *WordTrimFormat();
TGPStringFormat *CenteredFormat();
TGPStringFormat *TypographicFormat();
TGPFontFamily *ScratchFontFamily();
TGPFontFamily *ArialFamily();
TGPImageAttributes *GreyAttributes();
// The version the drawing layer behaves like; the picture code works round faults of versions
// below 6, which this layer does not have.
int32_t GdiplusMajorVersion();
// Frees the shared objects (they are made again on the next request).
void GdiPStuffShutdown();

void SetSharedPen(ARGB Color, int32_t DashStyle, float Width);
void SetSharedPenColor(TColor Color, int32_t DashStyle, float Width);
void SetSharedExtPen(ARGB Color, TExtDashStyle ExtDashStyle, float Width);

} // namespace opv
