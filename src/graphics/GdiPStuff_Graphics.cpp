/*
 * Opens a drawing surface on a painter, a printer or an image and supplies it with fonts, rounded
 * rectangles, rotations and shared pens, brushes and text formats. The constructors settle FFaktor
 * (millimetres per dot), FScreenPpi and the page unit, and the font methods compute their em sizes
 * from these. The FontChangeOrCreate methods work on a font pointer that the caller owns and
 * replace the font when it no longer meets their test. The shared drawing objects are built
 * together on the first request and live until GdiPStuffShutdown; the SetShared functions change
 * them in place, so whoever holds the pointer sees the new settings.
 */
#include "graphics/GdiPStuff_Graphics.h"

#include "graphics/GdiPStuff_FontInfo.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "gdiplus/MyGDIPOBJ_Region.h"
#include "graphics/OrvPrinters.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <numbers>

namespace opv {

float ScreenPixelsPerInch()
{
    // primaryScreen needs a GUI application. A program without an application object, with only a
    // QCoreApplication, or with no screen attached gets 96 instead.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return static_cast<float>(screen->logicalDotsPerInchX());
    }
    return 96.0f;
}

namespace detail {
// Undoes the save made in PrinterPainterInDevicePixels. The painter may have been ended while the
// surface lived, and an ended painter has no saved state left to restore, hence the isActive test.
TPainterStateGuard::~TPainterStateGuard()
{
    if (GuardedPainter && GuardedPainter->isActive())
        GuardedPainter->restore();
}
} // namespace detail

namespace {

// The printer's canvas maps its logical unit onto the page; the surface works in device pixels
// (its Faktor is taken from the printer's resolution), so only the translation to the sheet's
// corner is kept while the surface lives.
QPainter *PrinterPainterInDevicePixels(TPrinter &Printer)
{
    TPrinterCanvas &canvas = Printer.Canvas();
    canvas.Changing();
    QPainter *painter = canvas.Handle();
    if (painter && painter->isActive()) {
        // The page transform is read before it is replaced. With a scale of 0.5 and an offset of
        // (20, 30), only the shift by (20, 30) remains and one unit becomes one device pixel.
        const QTransform page = painter->transform();
        // This save is paired with the restore in the guard's destructor, so the canvas gets its
        // own mapping back once the surface is gone.
        painter->save();
        painter->setTransform(QTransform::fromTranslate(page.dx(), page.dy()));
    } else {
        // Null tells the guard that no state was saved, so its destructor restores nothing.
        painter = nullptr;
    }
    return painter;
}

} // namespace

// When the canvas yields no native graphics, its resolution cannot be asked and the screen's is
// used. The same figure serves FScreenPpi and the mapping, so both branches of PointEmSize agree
// on the resolution.
TMyGraphics::TMyGraphics(QPainter *Canvas, bool DoClear, bool InPixel)
    : TGPGraphics(Canvas)
{
    // The canvas's own resolution stands for the screen's: a widget reports the screen's, and a
    // picture painted like a screen keeps one page unit per pixel.
    const float dpi = HasNativeGraphics() ? GetDpiX() : ScreenPixelsPerInch();
    FScreenPpi = dpi;
    SetUpMapping(dpi, DoClear, InPixel);
}

// The guard has to be initialised before TGPGraphics, which is constructed on GuardedPainter and
// must find the transform already reduced to device pixels. Bases are destroyed in reverse order,
// so the painter's state is restored only after the graphics object is gone.
TMyGraphics::TMyGraphics(TPrinter &Printer, bool DoClear)
    : detail::TPainterStateGuard {PrinterPainterInDevicePixels(Printer)}
    , TGPGraphics(GuardedPainter)
{
    FScreenPpi = ScreenPixelsPerInch();
    // The mapping follows the printer while FScreenPpi keeps the screen's resolution. At 600 dots
    // per inch FFaktor is 25.4 / 600, about 0.042.
    SetUpMapping(static_cast<float>(Printer.XResolution()), DoClear, false);
}

// Bypasses SetUpMapping: the image is not cleared, no antialiasing hints are set here, and the
// page unit is pixels. FFaktor comes from the screen's resolution, not from the image's own.
TMyGraphics::TMyGraphics(TGPImage *image)
    : TGPGraphics(image)
{
    FScreenPpi = ScreenPixelsPerInch();
    FFaktor = 25.4f / FScreenPpi;
    SetPageUnit(UnitPixel);
}

TMyGraphics::~TMyGraphics() = default;

// Makes one page unit equal one dot of the given resolution. At 254 dots per inch FFaktor is 0.1,
// so a page unit is 0.1 mm, which is exactly one dot. With InPixel the page unit is the pixel
// itself, and FFaktor is still set because the font methods multiply by it.
void TMyGraphics::SetUpMapping(float dotsPerInch, bool DoClear, bool InPixel)
{
    // A resolution of zero or less would give an infinite or negative factor, so 96 takes its
    // place.
    FFaktor = 25.4f / (dotsPerInch > 0 ? dotsPerInch : 96.0f);
    if (InPixel) {
        SetPageUnit(UnitPixel);
    } else {
        SetPageUnit(UnitMillimeter);
        SetPageScale(FFaktor);
    }
    SetTextRenderingHint(TextRenderingHintAntiAlias);
    SetSmoothingMode(SmoothingModeAntiAlias);
    if (DoClear)
        Clear(0xFFFFFFFFu);
}

// The result is only meaningful together with the unit chosen from the same page-unit test:
// millimetres on a millimetre page, otherwise pixels. In the pixel case 12 points at 96 pixels per
// inch give 12 * 96 / 72 = 16.
float TMyGraphics::PointEmSize(double SizeInPt)
{
    if (GetPageUnit() == UnitMillimeter)
        return static_cast<float>(PtToMM10(SizeInPt) * FFaktor);
    return static_cast<float>(SizeInPt * FScreenPpi / 72.0);
}

// ---- Fonts -----------------------------------------------------------------------------------

TGPFont *TMyGraphics::CreateFont(const QString &FontName, float SizeInPt, bool Bold, bool Italic)
{
    return CreateFont(FontName, SizeInPt,
                      (Bold ? FontStyleBold : 0) | (Italic ? FontStyleItalic : 0));
}

TGPFont *TMyGraphics::CreateFont(const QString &FontName, float SizeInPt, TFontStyles Styles)
{
    return CreateFont(FontName, SizeInPt, GPFontStyleOf(Styles));
}

TGPFont *TMyGraphics::CreateFont(const QString &FontName, float SizeInPt, int32_t Style)
{
    // Must stay the same test as in PointEmSize, or the em size would be read in the wrong unit.
    const Unit_ unit = GetPageUnit() == UnitMillimeter ? UnitMillimeter : UnitPixel;
    return new TGPFont(FontName, PointEmSize(SizeInPt), Style, unit);
}

// The type of the size argument selects the overload: a float is multiplied by FFaktor without any
// conversion from points, while an int32_t is taken as points. Changing a variable's type at a
// call therefore changes the size of the text. The font is in millimetres whatever the page unit
// is.
TGPFont *TMyGraphics::CreateFont(const TGPFontFamily *FontFamily, float SizeInMM, int32_t Style)
{
    return new TGPFont(FontFamily, SizeInMM * FFaktor, Style, UnitMillimeter);
}

TGPFont *TMyGraphics::CreateFont(const TGPFontFamily *FontFamily, int32_t SizeInPt, int32_t Style)
{
    const Unit_ unit = GetPageUnit() == UnitMillimeter ? UnitMillimeter : UnitPixel;
    return new TGPFont(FontFamily, PointEmSize(SizeInPt), Style, unit);
}

// Ascent is scaled by FFaktor like the float size of CreateFont. The overload that takes a unit
// applies no factor and expects Ascent in that unit already.
TGPFont *TMyGraphics::CreateFontAscent(const TGPFontFamily *FontFamily, float Ascent, int32_t Style)
{
    return new TGPFont(FontFamily, AscentToEmSize(FontFamily, Style, Ascent) * FFaktor, Style,
                       UnitMillimeter);
}

TGPFont *TMyGraphics::CreateFontAscent(const TGPFontFamily *FontFamily,
                                       float Ascent,
                                       int32_t Style,
                                       Unit_ unit)
{
    return new TGPFont(FontFamily, AscentToEmSize(FontFamily, Style, Ascent), Style, unit);
}

// The size is used as it is, in pixels, independent of the surface's mapping. The style is checked
// against the family first, so that a family lacking the wanted face still gets one it has, if
// there is one among the four.
TGPFont *TMyGraphics::CreateFontPx(const QString &FontName, float SizeInPx, bool Bold, bool Italic)
{
    TGPFontFamily family(FontName);
    const int32_t italic = Italic ? FontStyleItalic : 0;
    const int32_t wanted = (Bold ? FontStyleBold : 0) + italic;
    int32_t style = wanted;
    if (!family.IsStyleAvailable(style)) {
        // The nearest face the family has: keep the one wanted attribute, then any plain face.
        const int32_t fallbacks[]
            = {FontStyleBold + italic, FontStyleItalic + (Bold ? FontStyleBold : 0),
               FontStyleRegular, FontStyleBold};
        // Italic is the last resort, kept when no candidate is available. If bold is wanted from a
        // family that has only bold italic and regular, the first candidate (1) fails and the
        // second (2 + 1 = 3) is taken before regular is tried.
        style = FontStyleItalic;
        for (int32_t candidate : fallbacks) {
            if (family.IsStyleAvailable(candidate)) {
                style = candidate;
                break;
            }
        }
    }
    return new TGPFont(&family, SizeInPx, style, UnitPixel);
}

// Finds the em size at which cell ascent minus cell descent is the same share of the cell ascent
// as Ascent is of the result. With a cell ascent of 2000 and a descent of 500 the ratio is 0.75,
// so an Ascent of 30 gives 40. Without a family or usable metrics Ascent comes back unchanged.
float AscentToEmSize(const TGPFontFamily *FontFamily, int32_t Style, float Ascent)
{
    if (!FontFamily)
        return Ascent;
    auto *family = const_cast<TGPFontFamily *>(FontFamily);
    const uint16_t cellAscent = family->GetCellAscent(Style);
    // A zero cell ascent would be the divisor of the ratio below.
    if (cellAscent == 0 || family->GetLastStatus() != Ok)
        return Ascent;
    const uint16_t cellDescent = family->GetCellDescent(Style);
    if (family->GetLastStatus() != Ok)
        return Ascent;
    const double ratio = (double(cellAscent) - double(cellDescent)) / double(cellAscent);
    // Equal ascent and descent make the ratio zero, which cannot be divided by.
    return ratio != 0 ? static_cast<float>(Ascent / ratio) : Ascent;
}

// ---- Font caching ----------------------------------------------------------------------------

namespace {

// The platform font's size in points; a font sized in pixels counts at the screen's resolution.
double FontSizeInPt(const QFont &Font)
{
    // A QFont holds its size either in points or in pixels and reports -1 for the other, so a
    // positive value shows which one was set. A font of 16 pixels on a 96 dpi screen counts as 12
    // points.
    if (Font.pointSizeF() > 0)
        return Font.pointSizeF();
    if (Font.pixelSize() > 0)
        return Font.pixelSize() * 72.0 / ScreenPixelsPerInch();
    return 0.0;
}

// Takes the pointer by reference and clears it, because the callers test it for null afterwards to
// decide whether a new font must be made.
void FreeFont(TGPFont *&GPFont)
{
    delete GPFont;
    GPFont = nullptr;
}

} // namespace

// In this group of overloads GPFont must be null or point to a font made with new, since it may be
// deleted here. The caller owns the result, and copies of the old pointer become invalid when the
// font is replaced.
void TMyGraphics::FontChangeOrCreate(TGPFont *&GPFont, const QFont &Font)
{
    FontChangeOrCreate(GPFont, Font, GPFontStyleOf(Font));
}

void TMyGraphics::FontChangeOrCreate(TGPFont *&GPFont, const QFont &Font, int32_t NewStyle)
{
    // Only the style is compared. A font of the same style is kept even if Font now has another
    // family or size, so a caller that changes those has to release the old font first.
    if (GPFont && GPFont->GetStyle() != NewStyle)
        FreeFont(GPFont);
    if (!GPFont)
        GPFont
            = new TGPFont(Font.family(), static_cast<float>(PtToMM10(FontSizeInPt(Font)) * FFaktor),
                          NewStyle, UnitMillimeter);
}

void TMyGraphics::FontChangeOrCreate(TGPFont *&GPFont, const QFont &Font, const QString &Fontname)
{
    // No comparison is made here: the font is rebuilt on each call, so a new name or size takes
    // effect at once.
    FreeFont(GPFont);
    GPFont = new TGPFont(Fontname, static_cast<float>(PtToMM10(FontSizeInPt(Font)) * FFaktor),
                         GPFontStyleOf(Font), UnitMillimeter);
}

void TMyGraphics::FontChangeOrCreate(TGPFont *&GPFont,
                                     const TGPFontFamily *FontFamily,
                                     int32_t NewSize,
                                     int32_t NewStyle)
{
    // Size and style are compared, the family is not. The exact float comparison works because
    // CreateFont computes the em size through the same PointEmSize; a change of mapping alters
    // that value and so leads to a new font.
    if (GPFont && (GPFont->GetStyle() != NewStyle || GPFont->GetSize() != PointEmSize(NewSize)))
        FreeFont(GPFont);
    if (!GPFont)
        GPFont = CreateFont(FontFamily, NewSize, NewStyle);
}

void TMyGraphics::FontChangeOrCreate(TGPFont *&GPFont,
                                     const QString &Fontname,
                                     int32_t NewSize,
                                     int32_t NewStyle)
{
    // Rounded to float before the comparison, because the font was created from a float; comparing
    // against the unrounded double could report a difference on each call.
    const auto emSize = static_cast<float>(PtToMM10(NewSize) * FFaktor);
    if (GPFont) {
        // The family reports the installed face a Windows name stands for, so the alias of the
        // name counts as equal too.
        QString familyName;
        const_cast<TGPFontFamily &>(GPFont->Family()).GetFamilyName(familyName);
        const bool sameName = familyName == Fontname || familyName == FontFamilyAlias(Fontname);
        if (GPFont->GetStyle() != NewStyle || GPFont->GetSize() != emSize || !sameName)
            FreeFont(GPFont);
    }
    if (!GPFont)
        GPFont = new TGPFont(Fontname, emSize, NewStyle, UnitMillimeter);
}

void TMyGraphics::FontChangeOrCreate(TGPFont *&GPFont, TGPFontInfo &FontInfo)
{
    FontChangeOrCreate(GPFont, FontInfo, FontInfo.GPStyle());
}

void TMyGraphics::FontChangeOrCreate(TGPFont *&GPFont,
                                     TGPFontInfo &FontInfo,
                                     const QString &Fontname)
{
    FreeFont(GPFont);
    GPFont = FontInfo.CreateFont(this, Fontname);
}

void TMyGraphics::FontChangeOrCreate(TGPFont *&GPFont, TGPFontInfo &FontInfo, int32_t NewStyle)
{
    if (GPFont && GPFont->GetStyle() != NewStyle)
        FreeFont(GPFont);
    if (!GPFont)
        GPFont = FontInfo.CreateFont(this);
}

// ---- Shapes ----------------------------------------------------------------------------------

Status TMyGraphics::DrawPath(const TGPPen *pen, const TGPGraphicsPath *path, const TGPPointF &Pos)
{
    // The path is about to be copied, so null is answered here before the copy constructor sees
    // it.
    if (!path)
        return InvalidParameter;
    // The shift is applied to a copy, which leaves the caller's path where it was and lets it be
    // drawn again at another position.
    TGPGraphicsPath moved(path);
    moved.Translate(Pos.X, Pos.Y);
    return DrawPath(pen, &moved);
}

Status
TMyGraphics::FillPath(const TGPBrush *brush, const TGPGraphicsPath *path, const TGPPointF &Pos)
{
    if (!path)
        return InvalidParameter;
    TGPGraphicsPath moved(path);
    moved.Translate(Pos.X, Pos.Y);
    return FillPath(brush, &moved);
}

Status TMyGraphics::DrawRoundedRect(
    const TGPPen *Pen, float X, float Y, float Width, float Height, float RX, float RY)
{
    // Eight separate pieces, as the frames of the program have always been drawn: dashes restart
    // on each piece.
    const float right = X + Width;
    const float bottom = Y + Height;
    // RX and RY are corner radii, so each arc gets a box of twice that size. With X 0, Width 100
    // and RX 10 the top edge runs from 10 to 90, and the arc box starting at 80 continues from 90
    // to the right edge at 100. The pieces go clockwise, and the first failure stops the drawing
    // and is returned.
    Status status = DrawLine(Pen, X + RX, Y, right - RX, Y);
    if (status == Ok)
        status = DrawArc(Pen, right - 2 * RX, Y, 2 * RX, 2 * RY, 270, 90);
    if (status == Ok)
        status = DrawLine(Pen, right, Y + RY, right, bottom - RY);
    if (status == Ok)
        status = DrawArc(Pen, right - 2 * RX, bottom - 2 * RY, 2 * RX, 2 * RY, 0, 90);
    if (status == Ok)
        status = DrawLine(Pen, right - RX, bottom, X + RX, bottom);
    if (status == Ok)
        status = DrawArc(Pen, X, bottom - 2 * RY, 2 * RX, 2 * RY, 90, 90);
    if (status == Ok)
        status = DrawLine(Pen, X, bottom - RY, X, Y + RY);
    if (status == Ok)
        status = DrawArc(Pen, X, Y, 2 * RX, 2 * RY, 180, 90);
    return status;
}

Status TMyGraphics::DrawRoundedRect(const TGPPen *Pen, const TGPRectF &Rect, float RX, float RY)
{
    return DrawRoundedRect(Pen, Rect.X, Rect.Y, Rect.Width, Rect.Height, RX, RY);
}

Status TMyGraphics::DrawRoundedRect(
    const TGPPen *Pen, int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t RX, int32_t RY)
{
    return DrawRoundedRect(Pen, float(X), float(Y), float(Width), float(Height), float(RX),
                           float(RY));
}

Status TMyGraphics::DrawRoundedRect(const TGPPen *Pen, const TGPRect &Rect, int32_t RX, int32_t RY)
{
    return DrawRoundedRect(Pen, Rect.X, Rect.Y, Rect.Width, Rect.Height, RX, RY);
}

Status
TMyGraphics::FillRoundRect(const TGPBrush *brush, const TGPRectF &Rect, float RoundW, float RoundH)
{
    TGPGraphicsPath path;
    RoundRectPathF(&path, Rect, RoundW, RoundH);
    return FillPath(brush, &path);
}

Status
TMyGraphics::FillRoundRect(const TGPBrush *brush, const IRectF &Rect, float RoundW, float RoundH)
{
    // IRectF is tested like a pointer and may be empty; it is dereferenced just below.
    if (!Rect)
        return InvalidParameter;
    return FillRoundRect(brush, Rect->GetGPRectF(), RoundW, RoundH);
}

Status TMyGraphics::FillRoundRect(const TGPBrush *brush,
                                  const TGPRect &Rect,
                                  int32_t RoundW,
                                  int32_t RoundH)
{
    TGPGraphicsPath path;
    RoundRectPath(&path, Rect, RoundW, RoundH);
    return FillPath(brush, &path);
}

Status
TMyGraphics::FillRoundRect(const TGPBrush *brush, const TRect &Rect, int32_t RoundW, int32_t RoundH)
{
    return FillRoundRect(brush, RectToGPRect(Rect), RoundW, RoundH);
}

Status TMyGraphics::FillRoundedRect(
    const TGPBrush *Brush, float X, float Y, float Width, float Height, float RX, float RY)
{
    TGPGraphicsPath2 path;
    path.AddRoundRect(X, Y, Width, Height, RX, RY);
    return FillPath(Brush, &path);
}

Status TMyGraphics::FillRoundedRect(const TGPBrush *Brush, const TGPRectF &Rect, float RX, float RY)
{
    return FillRoundedRect(Brush, Rect.X, Rect.Y, Rect.Width, Rect.Height, RX, RY);
}

// ---- Transforms ------------------------------------------------------------------------------

void TMyGraphics::RotateDeg(const TGPPointF &Center, float Angle)
{
    // Leaves the transform untouched for a zero angle.
    if (Angle == 0)
        return;
    // Prepended transforms reach a point in reverse order of the calls: first the centre is moved
    // to the origin, then the turn is made, then the centre is moved back. Swapping the two
    // translations would turn about a different point.
    TranslateTransform(Center.X, Center.Y, MatrixOrderPrepend);
    RotateTransform(Angle, MatrixOrderPrepend);
    TranslateTransform(-Center.X, -Center.Y, MatrixOrderPrepend);
}

void TMyGraphics::RotateRad(const TGPPointF &Center, double Angle)
{
    if (Angle != 0)
        RotateDeg(Center, static_cast<float>(Angle * 180.0 / std::numbers::pi));
}

// Cancels the turn held in the current transform but keeps its offset, because the
// counter-rotation is prepended and acts before the translation. The angle is read from the
// matrix, so this relies on a transform made of rotation and translation without scaling.
void TMyGraphics::NoRotation()
{
    TGPMatrix matrix;
    if (GetTransform(&matrix) != Ok)
        return;
    TMatrixArray m {};
    if (matrix.GetElements(m) != Ok)
        return;
    // The first element is the cosine of the angle. A value beyond 1 in magnitude makes acos
    // return NaN, and the transform is then left alone.
    const double angle = std::acos(double(m[0])) * 180.0 / std::numbers::pi;
    if (angle == 0 || std::isnan(angle))
        return;
    // acos yields only 0 to 180 degrees, so the sine in the second element supplies the direction.
    // After a turn by 30 the elements are about 0.87 and 0.5, and -30 is applied; after a turn by
    // -30 the sine is negative and +30 is applied.
    RotateTransform(static_cast<float>(m[1] < 0 ? angle : -angle), MatrixOrderPrepend);
}

TRect TMyGraphics::GetRegionRect(const TGPRegion *Region)
{
    // Starts at zero so that a null region gives an empty rectangle.
    TGPRect bounds {};
    if (Region)
        const_cast<TGPRegion *>(Region)->GetBounds(bounds, this);
    return GPRectToRect(bounds);
}

// ---- Shared drawing objects ------------------------------------------------------------------

namespace {

// Owns the shared drawing objects in one place, so they are created together and a single reset
// releases them all.
struct TSharedDrawingObjects
{
    std::unique_ptr<TGPPen> Pen;
    std::unique_ptr<TGPExtPen> ExtPen;
    std::unique_ptr<TGPSolidBrush> Brush;
    std::unique_ptr<TGPSolidBrush> BlackBrush;
    std::unique_ptr<TGPSolidBrush> WhiteBrush;
    std::unique_ptr<TGPSolidBrush> GreyBrush;
    std::unique_ptr<TGPHatchBrush> CheckerBrush;
    std::unique_ptr<TGPStringFormat> WordTrim;
    std::unique_ptr<TGPStringFormat> Centered;
    std::unique_ptr<TGPStringFormat> Typographic;
    std::unique_ptr<TGPFontFamily> ScratchFamily;
    std::unique_ptr<TGPFontFamily> Arial;
    std::unique_ptr<TGPImageAttributes> Grey;

    TSharedDrawingObjects()
    {
        Pen = std::make_unique<TGPPen>(0xFF000000u, 1.0f);
        ExtPen = std::make_unique<TGPExtPen>(0xFF000000u, 1.0f);
        Brush = std::make_unique<TGPSolidBrush>(ColorToGPColor(TColor(0)));
        BlackBrush = std::make_unique<TGPSolidBrush>(0xFF000000u);
        WhiteBrush = std::make_unique<TGPSolidBrush>(ColorToGPColor(TColor(0xFFFFFF)));
        GreyBrush = std::make_unique<TGPSolidBrush>(ColorToGPColor(TColor(0x808080)));
        CheckerBrush = std::make_unique<TGPHatchBrush>(HatchStyleLargeCheckerBoard, 0xFFA9A9A9u,
                                                       0xFFC0C0C0u);
        WordTrim = std::make_unique<TGPStringFormat>(0);
        WordTrim->SetTrimming(StringTrimmingWord);
        Centered = std::make_unique<TGPStringFormat>();
        Centered->SetAlignment(StringAlignmentCenter);
        Centered->SetLineAlignment(StringAlignmentCenter);
        // GenericTypographic hands out the library's own shared format. The clone belongs to this
        // structure, so it can be changed and deleted without touching that one.
        Typographic.reset(TGPStringFormat::GenericTypographic()->Clone());
        ScratchFamily = std::make_unique<TGPFontFamily>();
        Arial = std::make_unique<TGPFontFamily>(QStringLiteral("Arial"));
        Grey = std::make_unique<TGPImageAttributes>();
        ColorMatrix grey;
        // The rows are the input channels and the columns the outputs, so the red, green and blue
        // outputs all receive the same weighted sum. The weights add up to 1, which keeps white
        // white; pure red at 255 becomes about 77 in each of the three.
        const float weights[3] = {0.3f, 0.59f, 0.11f};
        for (int input = 0; input < 3; ++input)
            for (int output = 0; output < 4; ++output)
                grey.m[input][output] = weights[input];
        grey.m[3][3] = 1.0f;
        grey.m[4][4] = 1.0f;
        Grey->SetColorMatrix(grey, ColorMatrixFlagsDefault, ColorAdjustTypeDefault);
    }
};

// The holder is kept apart from the objects so that Shared can fill it on demand and
// GdiPStuffShutdown can empty it.
std::unique_ptr<TSharedDrawingObjects> &SharedObjectsHolder()
{
    static std::unique_ptr<TSharedDrawingObjects> holder;
    return holder;
}

TSharedDrawingObjects &Shared()
{
    auto &holder = SharedObjectsHolder();
    if (!holder) {
        // The library has to be running before the first pen or brush is constructed, so it is
        // started here if nobody has done so yet.
        if (!GdiplusStarted())
            GdiplusStartup();
        holder = std::make_unique<TSharedDrawingObjects>();
    }
    return *holder;
}

} // namespace

// As with the accessors that follow, the pointer is borrowed: it must not be deleted, and it is
// valid until GdiPStuffShutdown.
TGPPen *SharedPen()
{
    return Shared().Pen.get();
}
TGPExtPen *SharedExtPen()
{
    return Shared().ExtPen.get();
}
TGPSolidBrush *SharedBrush()
{
    return Shared().Brush.get();
}
TGPSolidBrush *SharedBlackBrush()
{
    return Shared().BlackBrush.get();
}
TGPSolidBrush *SharedWhiteBrush()
{
    return Shared().WhiteBrush.get();
}
TGPSolidBrush *SharedGreyBrush()
{
    return Shared().GreyBrush.get();
}
TGPHatchBrush *SharedCheckerBrush()
{
    return Shared().CheckerBrush.get();
}
TGPStringFormat *WordTrimFormat()
{
    return Shared().WordTrim.get();
}
TGPStringFormat *CenteredFormat()
{
    return Shared().Centered.get();
}
TGPStringFormat *TypographicFormat()
{
    return Shared().Typographic.get();
}
// One family object serves all callers, so what one of them puts into it lasts only until the next
// one uses it.
TGPFontFamily *ScratchFontFamily()
{
    return Shared().ScratchFamily.get();
}
TGPFontFamily *ArialFamily()
{
    return Shared().Arial.get();
}
TGPImageAttributes *GreyAttributes()
{
    return Shared().Grey.get();
}

int32_t GdiplusMajorVersion()
{
    return 6;
}

// Invalidates the pointers handed out by the accessors. A later accessor call builds a fresh set
// with the initial settings; the library itself is not shut down here.
void GdiPStuffShutdown()
{
    SharedObjectsHolder().reset();
}

// Reconfigures the one pen that SharedPen returns, so it should be called right before drawing:
// any later call changes the pen for earlier users too. Pen properties other than the four set
// here keep their previous values.
void SetSharedPen(ARGB Color, int32_t DashStyle_, float Width)
{
    TGPPen *pen = SharedPen();
    pen->SetColor(Color);
    pen->SetWidth(Width);
    pen->SetDashStyle(static_cast<DashStyle>(DashStyle_));
    pen->SetDashCap(DashCapFlat);
}

void SetSharedPenColor(TColor Color, int32_t DashStyle_, float Width)
{
    SetSharedPen(ColorToGPColor(Color), DashStyle_, Width);
}

// Works on a separate pen object, so settings made here do not disturb those of SetSharedPen.
void SetSharedExtPen(ARGB Color, TExtDashStyle ExtDashStyle, float Width)
{
    TGPExtPen *pen = SharedExtPen();
    pen->SetColor(Color);
    pen->SetWidth(Width);
    pen->SetExtDashStyle(ExtDashStyle);
    pen->SetDashCap(DashCapFlat);
}

} // namespace opv
