/*
 * Provides a GDI+ style drawing surface on top of QPainter, with its state, transforms, clipping,
 * hit tests and the last step of path drawing. The settings live in nativeGraphics->State, which
 * Save and BeginContainer copy onto one shared stack and Restore and EndContainer copy back. Clip
 * areas are mapped to device coordinates when they are set, and setting ClipDirty asks for the
 * painter's clip to be applied again. Drawing goes from a world path through FillPainterPath or a
 * hairline stroke, after Prepare has set up the painter. A surface whose setup failed has no
 * nativeGraphics, and its calls then report InvalidParameter instead of drawing.
 */
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_GraphicsNative.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "gdiplus/MyGDIPOBJ_Region.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <iterator>
#include <optional>

namespace opv {

namespace {

// One flag, not a counter: after two starts, a single shutdown already makes GdiplusStarted return
// false.
bool LayerStarted = false;

// A square centred on the origin, reaching RegionInfiniteExtent in each direction. It gives "no
// limit" a finite shape that path subtraction and mapping can work with.
const QRectF InfiniteRect(-RegionInfiniteExtent,
                          -RegionInfiniteExtent,
                          2.0 * RegionInfiniteExtent,
                          2.0 * RegionInfiniteExtent);

// Used where an absent clip has to take part in path arithmetic or be handed out as a path.
QPainterPath InfinitePath()
{
    QPainterPath path;
    path.addRect(InfiniteRect);
    return path;
}

// Maps the rectangle corner by corner, so under a rotation it stays a turned parallelogram.
// QTransform::mapRect would give the larger upright bounding box instead.
QPainterPath PolygonPath(const QTransform &transform, const QRectF &rect)
{
    QPainterPath path;
    path.addPolygon(transform.map(QPolygonF(rect)));
    path.closeSubpath();
    return path;
}

// Whether the device point lies in the area, pixel centres on an edge counting as inside on the
// left and top and outside on the right and bottom.
bool AreaContains(const QPainterPath &area, const QPointF &point)
{
    QRectF rect;
    // For a rectangle spanning 0 to 10, x = 0 is inside and x = 10 is outside, so two rectangles
    // sharing an edge never both claim the same pixel.
    if (IsAxisRect(area, rect))
        return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top()
            && point.y() < rect.bottom();
    // The small shift to the right and down gives other outlines the same edge rule: a point
    // exactly on a left or top edge moves inside, one on a right or bottom edge moves outside.
    return area.contains(point + QPointF(1.0 / 64.0, 1.0 / 64.0));
}

// A path can hold elements and still cover nothing, such as a horizontal line whose bounds have
// zero height, so the bounds are tested as well.
bool AreaIsEmpty(const QPainterPath &area)
{
    return area.isEmpty() || area.boundingRect().isEmpty();
}
} // namespace

Status GdiplusStartup()
{
    LayerStarted = true;
    return Ok;
}

void GdiplusShutdown()
{
    // The text objects are released while GdiplusStarted still returns true; the flag drops only
    // afterwards.
    GdiplusFreeGenericTextObjects();
    LayerStarted = false;
}

bool GdiplusStarted()
{
    return LayerStarted;
}
// The typed null selects the overload with two devices; there is also one taking a device and a
// bool.
TGPGraphics::TGPGraphics(QPaintDevice *hdc)
    : TGPGraphics(hdc, static_cast<QPaintDevice *>(nullptr))
{
}

// Construction doesn't throw when Init fails. The half-made native object is dropped, lastResult
// becomes OutOfMemory, and later calls find nativeGraphics empty.
TGPGraphics::TGPGraphics(QPaintDevice *hdc, QPaintDevice *hdevice)
{
    auto native = std::make_unique<TGraphicsNative>();
    if (native->Init(hdc, hdevice))
        nativeGraphics = std::move(native);
    lastResult = nativeGraphics ? Ok : OutOfMemory;
}

TGPGraphics::TGPGraphics(QPaintDevice *hwnd, bool icm)
    : TGPGraphics(hwnd, static_cast<QPaintDevice *>(nullptr))
{
}

TGPGraphics::TGPGraphics(QPainter *canvas)
{
    auto native = std::make_unique<TGraphicsNative>();
    if (native->InitBorrowed(canvas))
        nativeGraphics = std::move(native);
    lastResult = nativeGraphics ? Ok : OutOfMemory;
}

TGPGraphics::TGPGraphics(TGPImage *image)
{
    lastResult = Ok;
    // With a null image the status stays Ok but there is no native state, so the first call that
    // goes through CheckNative gets InvalidParameter.
    if (!image)
        return;
    QPaintDevice *target = image->PaintTarget();
    auto native = std::make_unique<TGraphicsNative>();
    if (target && native->Init(target, nullptr)) {
        // A non-owning pointer: the image has to outlive this object, since AddMetafileComment
        // asks it for its type later on.
        native->Image = image;
        // The image's own resolution replaces the values left by Init, but only if both axes are
        // positive; otherwise neither is taken, so the two never come from different sources.
        if (image->HorizontalResolution() > 0 && image->VerticalResolution() > 0) {
            native->DpiX = image->HorizontalResolution();
            native->DpiY = image->VerticalResolution();
        }
        nativeGraphics = std::move(native);
    } else {
        lastResult = OutOfMemory;
    }
}

// Adopts a native state prepared by the caller and takes the status as given, without checking
// that the two agree.
TGPGraphics::TGPGraphics(std::unique_ptr<TGraphicsNative> native, Status status)
    : nativeGraphics(std::move(native))
{
    lastResult = status;
}

// Defined here, where TGraphicsNative is a complete type, because unique_ptr needs that to destroy
// it.
TGPGraphics::~TGPGraphics() = default;

// The factories don't return null when setup fails; the caller has to look at the object's status
// to find out.
std::unique_ptr<TGPGraphics> TGPGraphics::FromHDC(QPaintDevice *hdc)
{
    return std::make_unique<TGPGraphics>(hdc);
}

std::unique_ptr<TGPGraphics> TGPGraphics::FromHDC(QPaintDevice *hdc, QPaintDevice *hdevice)
{
    return std::make_unique<TGPGraphics>(hdc, hdevice);
}

std::unique_ptr<TGPGraphics> TGPGraphics::FromHWND(QPaintDevice *hwnd, bool icm)
{
    return std::make_unique<TGPGraphics>(hwnd, icm);
}

std::unique_ptr<TGPGraphics> TGPGraphics::FromImage(TGPImage *image)
{
    return std::make_unique<TGPGraphics>(image);
}

// The common guard. Methods pass its result through SetStatus before they dereference
// nativeGraphics.
Status TGPGraphics::CheckNative() const
{
    return nativeGraphics ? Ok : InvalidParameter;
}

void TGPGraphics::Flush(FlushIntention intention)
{
    // The raster painter writes straight into its device; nothing is queued.
    Q_UNUSED(intention);
}

QPainter *TGPGraphics::GetHDC()
{
    if (SetStatus(CheckNative()) != Ok)
        return nullptr;
    TGraphicsNative &native = *nativeGraphics;
    // A pending clip change has to reach the painter before save(), so that the caller paints
    // inside the current clip and the matching restore() comes back to it.
    if (native.ClipDirty)
        native.ApplyClip();
    // Each call adds one painter save level, counted in HdcDepth. ReleaseHDC takes one off, so
    // nested calls work as long as they are paired.
    native.Painter->save();
    ++native.HdcDepth;
    // The caller gets plain device drawing: the base transform without world or page mapping, no
    // anti-aliasing and source-over blending, whatever modes are set on this object.
    native.Painter->setTransform(native.Base);
    native.Painter->setRenderHint(QPainter::Antialiasing, false);
    native.Painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return native.Painter;
}

void TGPGraphics::ReleaseHDC(QPainter *hdc)
{
    if (SetStatus(CheckNative()) != Ok)
        return;
    TGraphicsNative &native = *nativeGraphics;
    // Refuses a foreign painter and a release without a matching GetHDC. Without this test,
    // restore() would pop a level that GetHDC didn't push.
    if (hdc != native.Painter || native.HdcDepth == 0) {
        SetStatus(InvalidParameter);
        return;
    }
    native.Painter->restore();
    --native.HdcDepth;
    // Forces the clip to be applied again before the next drawing, whatever was done to the
    // painter in between.
    native.ClipDirty = true;
}

std::vector<ARGB> TGPGraphics::GetHalftonePalette()
{
    static const ARGB StandardColors[16]
        = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
           0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
           0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    std::vector<ARGB> palette(std::begin(StandardColors), std::end(StandardColors));
    // Adds a 6 x 6 x 6 cube with channel steps of 51, from 0 to 255, giving 16 + 216 = 232
    // entries. The entry for r, g, b is at 16 + 36r + 6g + b, so r = 5 with g = b = 0 is at 196.
    // Black and white occur in both parts.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(MakeGPColor(uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)));
    return palette;
}

// ---- State, modes and units ----

Status TGPGraphics::SetRenderingOrigin(int32_t x, int32_t y)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    // DrawBuiltPath reads this when a hairline pen has a hatch brush, to decide where the pattern
    // starts.
    nativeGraphics->State.RenderingOrigin = QPoint(x, y);
    return Ok;
}

Status TGPGraphics::GetRenderingOrigin(int32_t &x, int32_t &y)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    x = nativeGraphics->State.RenderingOrigin.x();
    y = nativeGraphics->State.RenderingOrigin.y();
    return Ok;
}

Status TGPGraphics::SetCompositingMode(CompositingMode compositingMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (compositingMode != CompositingModeSourceOver
        && compositingMode != CompositingModeSourceCopy)
        return SetStatus(InvalidParameter);
    nativeGraphics->State.Compositing = compositingMode;
    return Ok;
}

CompositingMode TGPGraphics::GetCompositingMode()
{
    if (SetStatus(CheckNative()) != Ok)
        return CompositingModeSourceOver;
    return nativeGraphics->State.Compositing;
}

Status TGPGraphics::SetCompositingQuality(int32_t compositingQuality)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    // The quality arrives as a plain integer, so the range test keeps stray values out of the
    // state. The getter's CompositingQualityInvalid therefore means that there is no native
    // surface.
    if (compositingQuality < CompositingQualityDefault
        || compositingQuality > CompositingQualityAssumeLinear)
        return SetStatus(InvalidParameter);
    nativeGraphics->State.CompositingQuality_ = compositingQuality;
    return Ok;
}

int32_t TGPGraphics::GetCompositingQuality()
{
    if (SetStatus(CheckNative()) != Ok)
        return CompositingQualityInvalid;
    return nativeGraphics->State.CompositingQuality_;
}

Status TGPGraphics::SetTextRenderingHint(TextRenderingHint newMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (newMode < TextRenderingHintSystemDefault || newMode > TextRenderingHintClearTypeGridFit)
        return SetStatus(InvalidParameter);
    nativeGraphics->State.TextHint = newMode;
    return Ok;
}

TextRenderingHint TGPGraphics::GetTextRenderingHint()
{
    if (SetStatus(CheckNative()) != Ok)
        return TextRenderingHintSystemDefault;
    return nativeGraphics->State.TextHint;
}

Status TGPGraphics::SetTextContrast(uint32_t contrast)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    // Accepts 0 to 12; the value is unsigned, so the upper bound is the only one to test.
    if (contrast > 12)
        return SetStatus(InvalidParameter);
    nativeGraphics->State.TextContrast = contrast;
    return Ok;
}

uint32_t TGPGraphics::GetTextContrast()
{
    if (SetStatus(CheckNative()) != Ok)
        return 0;
    return nativeGraphics->State.TextContrast;
}

Status TGPGraphics::SetInterpolationMode(int32_t interpolationMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    // The range is checked before the names are translated, so a refused value leaves the earlier
    // mode in place.
    if (interpolationMode < InterpolationModeDefault
        || interpolationMode > InterpolationModeHighQualityBicubic)
        return SetStatus(InvalidParameter);
    // The quality names stand for concrete modes, and the getter reports those.
    if (interpolationMode == InterpolationModeDefault
        || interpolationMode == InterpolationModeLowQuality)
        interpolationMode = InterpolationModeBilinear;
    else if (interpolationMode == InterpolationModeHighQuality)
        interpolationMode = InterpolationModeHighQualityBicubic;
    nativeGraphics->State.Interpolation = interpolationMode;
    return Ok;
}

int32_t TGPGraphics::GetInterpolationMode()
{
    if (SetStatus(CheckNative()) != Ok)
        return InterpolationModeInvalid;
    return nativeGraphics->State.Interpolation;
}

Status TGPGraphics::SetSmoothingMode(int32_t smoothingMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (smoothingMode < SmoothingModeDefault || smoothingMode > SmoothingModeAntiAlias)
        return SetStatus(InvalidParameter);
    // Default and high speed mean no anti-aliasing, high quality means anti-aliasing; the
    // getter reports what is in effect.
    if (smoothingMode == SmoothingModeDefault || smoothingMode == SmoothingModeHighSpeed)
        smoothingMode = SmoothingModeNone;
    else if (smoothingMode == SmoothingModeHighQuality)
        smoothingMode = SmoothingModeAntiAlias;
    nativeGraphics->State.Smoothing = smoothingMode;
    return Ok;
}

int32_t TGPGraphics::GetSmoothingMode()
{
    if (SetStatus(CheckNative()) != Ok)
        return SmoothingModeInvalid;
    return nativeGraphics->State.Smoothing;
}

Status TGPGraphics::SetPixelOffsetMode(int32_t pixelOffsetMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (pixelOffsetMode < PixelOffsetModeDefault || pixelOffsetMode > PixelOffsetModeHalf)
        return SetStatus(InvalidParameter);
    nativeGraphics->State.PixelOffset = pixelOffsetMode;
    // The pixel offset affects where the clip lands on the painter, so the clip has to be applied
    // again even though its stored shape is unchanged.
    nativeGraphics->ClipDirty = true;
    return Ok;
}

int32_t TGPGraphics::GetPixelOffsetMode()
{
    if (SetStatus(CheckNative()) != Ok)
        return PixelOffsetModeInvalid;
    return nativeGraphics->State.PixelOffset;
}

Status TGPGraphics::SetPageUnit(Unit_ unit)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    // UnitWorld is refused as a page unit, which lets GetPageUnit return it as the answer for a
    // surface without native state.
    if (unit <= UnitWorld || unit > UnitMillimeter)
        return SetStatus(InvalidParameter);
    nativeGraphics->State.PageUnit = unit;
    return Ok;
}

Unit_ TGPGraphics::GetPageUnit()
{
    if (SetStatus(CheckNative()) != Ok)
        return UnitWorld;
    return nativeGraphics->State.PageUnit;
}

Status TGPGraphics::SetPageScale(float scale)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    // Written as a negated comparison so that NaN is refused too, as NaN > 0 is false; isfinite
    // then rules out infinity. Zero would make the page mapping impossible to invert. GetPageScale
    // returns 0 when there is no surface, a value that can't be set here.
    if (!(scale > 0.0f) || !std::isfinite(scale))
        return SetStatus(InvalidParameter);
    nativeGraphics->State.PageScale = scale;
    return Ok;
}

float TGPGraphics::GetPageScale()
{
    if (SetStatus(CheckNative()) != Ok)
        return 0.0f;
    return nativeGraphics->State.PageScale;
}

float TGPGraphics::GetDpiX()
{
    if (SetStatus(CheckNative()) != Ok)
        return 0.0f;
    return float(nativeGraphics->DpiX);
}

float TGPGraphics::GetDpiY()
{
    if (SetStatus(CheckNative()) != Ok)
        return 0.0f;
    return float(nativeGraphics->DpiY);
}

bool TGPGraphics::IsPrinter()
{
    // The && keeps nativeGraphics from being dereferenced when the check has failed.
    return SetStatus(CheckNative()) == Ok && nativeGraphics->Printer;
}

bool TGPGraphics::KeepsText()
{
    return SetStatus(CheckNative()) == Ok && nativeGraphics->KeepsText();
}

Status TGPGraphics::GetNearestColor(ARGB &color)
{
    // Every device drawn on here holds 32-bit colours, so every colour is its own nearest.
    return SetStatus(CheckNative());
}

GraphicsState TGPGraphics::Save()
{
    if (SetStatus(CheckNative()) != Ok)
        return 0;
    TGraphicsNative &native = *nativeGraphics;
    // Saved states and containers draw tokens from the same counter and share one stack. The
    // IsContainer flag, false here, stops EndContainer from accepting a token that came from Save.
    const uint32_t token = native.NextToken++;
    native.Stack.push_back(TGraphicsSaved {token, false, native.State});
    return token;
}

Status TGPGraphics::Restore(GraphicsState gstate)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    // Searches from the newest entry down. Restoring an outer token also drops whatever was pushed
    // after it: with tokens 5, 6 and 7 on the stack, restoring 5 removes all three. An unknown
    // token, or one from a container, changes nothing and still returns Ok.
    for (size_t i = native.Stack.size(); i-- > 0;) {
        if (native.Stack[i].Token == gstate && !native.Stack[i].IsContainer) {
            native.State = native.Stack[i].State;
            native.Stack.resize(i);
            native.ClipDirty = true;
            break;
        }
    }
    return Ok;
}

GraphicsContainer
TGPGraphics::BeginContainer(const TGPRectF &dstrect, const TGPRectF &srcrect, Unit_ unit)
{
    if (SetStatus(CheckNative()) != Ok)
        return 0;
    // The source size is a divisor below, so zero is refused. Negative sizes pass and mirror the
    // content.
    if (unit <= UnitWorld || unit > UnitMillimeter || srcrect.Width == 0 || srcrect.Height == 0) {
        SetStatus(InvalidParameter);
        return 0;
    }
    TGraphicsNative &native = *nativeGraphics;
    // The outer mapping and clip have to be read before the state is changed below, because both
    // are computed from that state.
    const QTransform outerWorldToDevice = native.WorldToDevice();
    const std::optional<QPainterPath> visible = native.EffectiveClip();
    const uint32_t token = native.NextToken++;
    native.Stack.push_back(TGraphicsSaved {token, true, native.State});

    const QTransform srcToDst = QTransform::fromTranslate(-srcrect.X, -srcrect.Y)
        * QTransform::fromScale(dstrect.Width / srcrect.Width, dstrect.Height / srcrect.Height)
        * QTransform::fromTranslate(dstrect.X, dstrect.Y);
    TGraphicsStateData &state = native.State;
    state.PageUnit = unit;
    state.PageScale = 1.0f;
    state.World = QTransform();
    state.Clip.reset();
    // The outer clip is kept apart from Clip, so that ResetClip or a replacing SetClip inside the
    // container cannot widen drawing beyond what was visible outside.
    state.ContainerClip = visible;
    state.ResetQuality();
    // QTransform products apply the left factor first. The inverse page transform, taken after the
    // new unit and scale are set, cancels the page step, so source units go straight through
    // srcToDst. With source (0, 0, 10, 10) and destination (100, 50, 20, 40), the point (5, 5) is
    // scaled by 2 and 4 to (10, 20) and moved to (110, 70) in outer world units.
    state.Container = native.PageTransform().inverted() * srcToDst * outerWorldToDevice;
    native.ClipDirty = true;
    return token;
}

GraphicsContainer
TGPGraphics::BeginContainer(const TGPRect &dstrect, const TGPRect &srcrect, Unit_ unit)
{
    return BeginContainer(GPRectToGPRectF(dstrect), GPRectToGPRectF(srcrect), unit);
}

GraphicsContainer
TGPGraphics::BeginContainer(const IRectF &dstrect, const IRectF &srcrect, Unit_ unit)
{
    // These rectangles are nullable handles, so both are tested before use. The 0 returned stands
    // for failure, as in the other overloads.
    if (!dstrect || !srcrect) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return BeginContainer(dstrect->GetGPRectF(), srcrect->GetGPRectF(), unit);
}

GraphicsContainer TGPGraphics::BeginContainer()
{
    if (SetStatus(CheckNative()) != Ok)
        return 0;
    TGraphicsNative &native = *nativeGraphics;
    // As in the overload with rectangles, the outer mapping and clip are taken before World and
    // Clip are reset.
    const QTransform outerWorldToDevice = native.WorldToDevice();
    const std::optional<QPainterPath> visible = native.EffectiveClip();
    const uint32_t token = native.NextToken++;
    native.Stack.push_back(TGraphicsSaved {token, true, native.State});

    // The container's world units are the outer world units; page unit and scale stay.
    TGraphicsStateData &state = native.State;
    state.World = QTransform();
    state.Clip.reset();
    state.ContainerClip = visible;
    state.ResetQuality();
    // The same construction without a source to destination step: after the page part cancels, a
    // fresh container draws exactly where the outer world coordinates would.
    state.Container = native.PageTransform().inverted() * outerWorldToDevice;
    native.ClipDirty = true;
    return token;
}

Status TGPGraphics::EndContainer(GraphicsContainer state)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    // The counterpart of Restore for container tokens. Saves and containers opened inside and left
    // open are discarded along with this entry, and an unmatched token is ignored with Ok.
    for (size_t i = native.Stack.size(); i-- > 0;) {
        if (native.Stack[i].Token == state && native.Stack[i].IsContainer) {
            native.State = native.Stack[i].State;
            native.Stack.resize(i);
            native.ClipDirty = true;
            break;
        }
    }
    return Ok;
}

Status TGPGraphics::AddMetafileComment(const uint8_t *data, uint32_t sizeData)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!data || sizeData == 0)
        return SetStatus(InvalidParameter);
    // Recorded metafiles are kept in a form without comment records; on other surfaces a
    // comment has nowhere to go and is dropped, as the platform does.
    if (nativeGraphics->Image && nativeGraphics->Image->GetType() == ImageTypeMetafile)
        return SetStatus(NotImplemented);
    return Ok;
}

// ---- Transforms ----

Status TGPGraphics::SetTransform(const TGPMatrix *matrix)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!matrix)
        return SetStatus(InvalidParameter);
    // ClipDirty stays as it is, because the clip is stored in device coordinates and doesn't move
    // with the world transform.
    nativeGraphics->State.World = matrix->NativeTransform();
    return Ok;
}

Status TGPGraphics::GetTransform(TGPMatrix *matrix)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!matrix)
        return SetStatus(InvalidParameter);
    const QTransform &world = nativeGraphics->State.World;
    // Only the six affine elements are handed over, narrowed from double to float, so a transform
    // read back can differ slightly from the one in use.
    return SetStatus(matrix->SetElements(float(world.m11()), float(world.m12()), float(world.m21()),
                                         float(world.m22()), float(world.dx()), float(world.dy())));
}

Status TGPGraphics::ResetTransform()
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    nativeGraphics->State.World = QTransform();
    return Ok;
}

namespace {

// The left factor acts on a point first. With a world that moves by 10 and a scale of 2,
// prepending takes x = 1 to 2 and then 12, while appending takes it to 11 and then 22. An unknown
// order leaves the world untouched.
Status Combine(QTransform &world, const QTransform &operation, MatrixOrder order)
{
    if (order == MatrixOrderPrepend)
        world = operation * world;
    else if (order == MatrixOrderAppend)
        world = world * operation;
    else
        return InvalidParameter;
    return Ok;
}

} // namespace

Status TGPGraphics::MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!matrix)
        return SetStatus(InvalidParameter);
    return SetStatus(Combine(nativeGraphics->State.World, matrix->NativeTransform(), order));
}

Status TGPGraphics::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    return SetStatus(
        Combine(nativeGraphics->State.World, QTransform::fromTranslate(dx, dy), order));
}

Status TGPGraphics::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    return SetStatus(Combine(nativeGraphics->State.World, QTransform::fromScale(sx, sy), order));
}

Status TGPGraphics::RotateTransform(float angle, MatrixOrder order)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    // The angle is in degrees; with the y axis pointing down, positive values turn clockwise.
    return SetStatus(Combine(nativeGraphics->State.World, QTransform().rotate(angle), order));
}

namespace {

// Expresses each coordinate space by its mapping to the device, so that two spaces can be linked
// through it. Returns false for a value outside the enumeration and leaves the transform alone.
bool SpaceToDevice(const TGPGraphics::TGraphicsNative &native,
                   CoordinateSpace space,
                   QTransform &transform)
{
    switch (space) {
    case CoordinateSpaceWorld:
        transform = native.WorldToDevice();
        return true;
    case CoordinateSpacePage:
        transform = native.PageToDevice();
        return true;
    case CoordinateSpaceDevice:
        transform = QTransform();
        return true;
    }
    return false;
}

} // namespace

Status TGPGraphics::TransformPoints(CoordinateSpace destSpace,
                                    CoordinateSpace srcSpace,
                                    TGPPointF *points,
                                    int32_t count)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    QTransform fromSource;
    QTransform fromDest;
    // Arguments are validated before the shortcut for equal spaces, so a null array or a bad space
    // is reported even when there is nothing to convert.
    if (!points || count <= 0 || !SpaceToDevice(*nativeGraphics, srcSpace, fromSource)
        || !SpaceToDevice(*nativeGraphics, destSpace, fromDest))
        return SetStatus(InvalidParameter);
    if (destSpace == srcSpace)
        return Ok;
    bool invertible = false;
    const QTransform toDest = fromDest.inverted(&invertible);
    if (!invertible)
        return SetStatus(InvalidParameter);
    // Goes from the source to the device and back into the destination. With a world to device
    // scale of 2, converting (3, 4) from world to device gives (6, 8). The failure checks come
    // before the loop, so on error the points are unchanged.
    const QTransform transform = fromSource * toDest;
    for (int32_t i = 0; i < count; ++i) {
        const QPointF mapped = transform.map(QPointF(points[i].X, points[i].Y));
        points[i] = TGPPointF {float(mapped.x()), float(mapped.y())};
    }
    return Ok;
}

Status TGPGraphics::TransformPoints(CoordinateSpace destSpace,
                                    CoordinateSpace srcSpace,
                                    TGPPoint *points,
                                    int32_t count)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    // Works on a float copy and converts to integers once at the end. If the conversion fails, the
    // caller's points keep their values.
    std::vector<TGPPointF> floats(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        floats[size_t(i)] = GPPointToPointF(points[i]);
    const Status status = TransformPoints(destSpace, srcSpace, floats.data(), count);
    if (status == Ok)
        for (int32_t i = 0; i < count; ++i)
            points[i] = GPPointFToGPPoint(floats[size_t(i)]);
    return status;
}

// ---- Clipping ----

Status
TGPGraphics::CombineDeviceClip(const QPainterPath &deviceArea, bool infinite, CombineMode mode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    // An empty optional means no clip, so everything is drawn; an optional holding an empty path
    // means that nothing is. Code that touches Clip has to keep the two apart.
    std::optional<QPainterPath> &clip = native.State.Clip;
    const QPainterPath current = clip ? *clip : InfinitePath();
    const QPainterPath area = infinite ? InfinitePath() : deviceArea;
    // On the x axis, a current clip of 0 to 10 and an area of 5 to 15 give: intersect 5 to 10,
    // union 0 to 15, xor 0 to 5 and 10 to 15, exclude 0 to 5, complement 10 to 15.
    switch (mode) {
    case CombineModeReplace:
        clip = infinite ? std::nullopt : std::optional<QPainterPath>(area);
        break;
    case CombineModeIntersect:
        // Intersecting with everything keeps the clip as it is, and intersecting "no clip" with an
        // area is just that area, which avoids path arithmetic against the huge square.
        if (!infinite)
            clip = clip ? clip->intersected(area) : area;
        break;
    case CombineModeUnion:
        // If either side is unlimited, so is the union, and the clip goes back to none.
        if (infinite || !clip)
            clip.reset();
        else
            clip = clip->united(area);
        break;
    case CombineModeXor:
        // Joins the parts that belong to exactly one of the two shapes. An absent clip takes part
        // as the large square held in current.
        clip = current.subtracted(area).united(area.subtracted(current));
        break;
    case CombineModeExclude:
        clip = current.subtracted(area);
        break;
    case CombineModeComplement:
        clip = area.subtracted(current);
        break;
    default:
        // Leaves before ClipDirty is set, as an unknown mode hasn't changed the clip.
        return SetStatus(InvalidParameter);
    }
    native.ClipDirty = true;
    return Ok;
}

Status TGPGraphics::SetClip(const TGPGraphics *g, CombineMode combineMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!g || !g->nativeGraphics)
        return SetStatus(InvalidParameter);
    // Takes the other surface's device clip as it stands, without either world transform, and
    // leaves out any limit set by a container there. An absent clip is passed on as infinite
    // rather than as an empty path, which would hide everything.
    const std::optional<QPainterPath> &other = g->nativeGraphics->State.Clip;
    return CombineDeviceClip(other ? *other : QPainterPath(), !other.has_value(), combineMode);
}

Status TGPGraphics::SetClip(const TGPRectF &rect, CombineMode combineMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    // The rectangle is fixed in device space under the transform in force now; later transform
    // changes don't move it. Normalizing turns x = 10 with width -4 into the span 6 to 10.
    return CombineDeviceClip(
        PolygonPath(nativeGraphics->WorldToDevice(), ToQRectF(rect).normalized()), false,
        combineMode);
}

Status TGPGraphics::SetClip(const IRectF &rect, CombineMode combineMode)
{
    if (!rect)
        return SetStatus(InvalidParameter);
    return SetClip(TGPRectF {rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight()},
                   combineMode);
}

Status TGPGraphics::SetClip(const TGPRect &rect, CombineMode combineMode)
{
    return SetClip(GPRectToGPRectF(rect), combineMode);
}

Status TGPGraphics::SetClip(const TGPGraphicsPath *path, CombineMode combineMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!path)
        return SetStatus(InvalidParameter);
    return CombineDeviceClip(nativeGraphics->WorldToDevice().map(path->ToPainterPath()), false,
                             combineMode);
}

Status TGPGraphics::SetClip(const TGPRegion *region, CombineMode combineMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!region || !region->HasNativeRegion())
        return SetStatus(InvalidParameter);
    // An infinite region skips the mapping, so replacing with it yields no clip at all instead of
    // a very large transformed shape.
    if (region->IsInfiniteRegion())
        return CombineDeviceClip(QPainterPath(), true, combineMode);
    return CombineDeviceClip(nativeGraphics->WorldToDevice().map(region->ToPainterPath()), false,
                             combineMode);
}

Status TGPGraphics::SetClip(const QRegion &hRgn, CombineMode combineMode)
{
    // A QRegion is taken as device coordinates already, so no world transform is applied. The
    // check for a native surface happens in CombineDeviceClip.
    QPainterPath area;
    area.addRegion(hRgn);
    return CombineDeviceClip(area, false, combineMode);
}

// The IntersectClip and ExcludeClip overloads just choose the combine mode; argument checks,
// mapping and status all come from the matching SetClip.
Status TGPGraphics::IntersectClip(const TGPRectF &rect)
{
    return SetClip(rect, CombineModeIntersect);
}

Status TGPGraphics::IntersectClip(const IRectF &rect)
{
    return SetClip(rect, CombineModeIntersect);
}

Status TGPGraphics::IntersectClip(const TGPRect &rect)
{
    return SetClip(rect, CombineModeIntersect);
}

Status TGPGraphics::IntersectClip(const TGPRegion *region)
{
    return SetClip(region, CombineModeIntersect);
}

Status TGPGraphics::ExcludeClip(const TGPRectF &rect)
{
    return SetClip(rect, CombineModeExclude);
}

Status TGPGraphics::ExcludeClip(const IRectF &rect)
{
    return SetClip(rect, CombineModeExclude);
}

Status TGPGraphics::ExcludeClip(const TGPRect &rect)
{
    return SetClip(rect, CombineModeExclude);
}

Status TGPGraphics::ExcludeClip(const TGPRegion *region)
{
    return SetClip(region, CombineModeExclude);
}

Status TGPGraphics::ResetClip()
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    // Clears the surface's own clip but leaves ContainerClip, so inside a container the outer
    // limit still holds.
    nativeGraphics->State.Clip.reset();
    nativeGraphics->ClipDirty = true;
    return Ok;
}

Status TGPGraphics::TranslateClip(float dx, float dy)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    if (native.State.Clip) {
        const QTransform toDevice = native.WorldToDevice();
        // Subtracting the mapped origin removes the translation and keeps scale and rotation. With
        // a scale of 2 and a shift of 100, dx = 3 maps to 106, the origin to 100, and the clip
        // moves by 6 pixels. Without a clip there is nothing to move.
        const QPointF delta = toDevice.map(QPointF(dx, dy)) - toDevice.map(QPointF(0, 0));
        native.State.Clip->translate(delta);
        native.ClipDirty = true;
    }
    return Ok;
}

Status TGPGraphics::TranslateClip(int32_t dx, int32_t dy)
{
    return TranslateClip(float(dx), float(dy));
}

Status TGPGraphics::GetClip(TGPRegion *region)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!region)
        return SetStatus(InvalidParameter);
    TGraphicsNative &native = *nativeGraphics;
    // The region starts out infinite and is then cut down to the clip, so an absent clip needs no
    // further work. If the transform can't be inverted below, the region has already become
    // infinite when the error is returned.
    Status status = region->MakeInfinite();
    if (status != Ok || !native.State.Clip)
        return SetStatus(status);
    bool invertible = false;
    const QTransform toWorld = native.WorldToDevice().inverted(&invertible);
    if (!invertible)
        return SetStatus(InvalidParameter);
    const QPainterPath worldClip = toWorld.map(*native.State.Clip);
    // Carries the fill rule over; with the other rule, overlapping parts of the clip could turn
    // into holes or holes could fill up.
    TGPGraphicsPath path(worldClip.fillRule() == Qt::WindingFill ? FillModeWinding
                                                                 : FillModeAlternate);
    path.AppendPainterPath(worldClip);
    status = region->Intersect(&path);
    return SetStatus(status);
}

Status TGPGraphics::GetClipBounds(TGPRectF &rect)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    bool invertible = false;
    const QTransform toWorld = native.WorldToDevice().inverted(&invertible);
    if (!invertible)
        return SetStatus(InvalidParameter);
    // Reports Clip alone, without a container's limit. A missing clip gives the large square seen
    // from world space, so its numbers vary with the transform. For a rotated clip the result is
    // the upright box around it.
    QRectF bounds = native.State.Clip ? toWorld.map(*native.State.Clip).boundingRect()
                                      : toWorld.mapRect(InfiniteRect);
    // Any clip without area is reported as an all-zero rectangle, not with the position it
    // happened to have.
    if (bounds.isEmpty())
        bounds = QRectF();
    rect = ToGPRectF(bounds);
    return Ok;
}

Status TGPGraphics::GetClipBounds(IRectF &rect)
{
    // Cleared first, so a failed call leaves a null handle and not an old rectangle. The overloads
    // filling a plain TGPRect leave the caller's value alone on failure.
    rect.reset();
    TGPRectF bounds;
    const Status status = GetClipBounds(bounds);
    if (status == Ok)
        rect = TRectF::Create(bounds);
    return status;
}

Status TGPGraphics::GetClipBounds(TGPRect &rect)
{
    TGPRectF bounds;
    const Status status = GetClipBounds(bounds);
    if (status == Ok)
        rect = GPRectFToGPRect(bounds);
    return status;
}

Status TGPGraphics::GetVisibleClipBounds(TGPRectF &rect)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    bool invertible = false;
    const QTransform toWorld = native.WorldToDevice().inverted(&invertible);
    if (!invertible)
        return SetStatus(InvalidParameter);
    // Starts from VisibleArea where GetClipBounds uses only Clip, so the result describes what can
    // actually be drawn on.
    const QPainterPath visible = native.VisibleArea();
    // Nothing visible is a normal result: a zero rectangle with Ok.
    if (AreaIsEmpty(visible)) {
        rect = TGPRectF {};
        return Ok;
    }
    rect = ToGPRectF(toWorld.map(visible).boundingRect());
    return Ok;
}

Status TGPGraphics::GetVisibleClipBounds(IRectF &rect)
{
    rect.reset();
    TGPRectF bounds;
    const Status status = GetVisibleClipBounds(bounds);
    if (status == Ok)
        rect = TRectF::Create(bounds);
    return status;
}

Status TGPGraphics::GetVisibleClipBounds(TGPRect &rect)
{
    TGPRectF bounds;
    const Status status = GetVisibleClipBounds(bounds);
    if (status == Ok)
        rect = GPRectFToGPRect(bounds);
    return status;
}

Status TGPGraphics::GetVisibleClipBounds(TRect &rect)
{
    TGPRect bounds;
    const Status status = GetVisibleClipBounds(bounds);
    if (status == Ok)
        rect = GPRectToRect(bounds);
    return status;
}

bool TGPGraphics::IsClipEmpty()
{
    if (SetStatus(CheckNative()) != Ok)
        return false;
    const std::optional<QPainterPath> &clip = nativeGraphics->State.Clip;
    // Without a clip the answer is false, as nothing is cut away. Only Clip is examined here;
    // IsVisibleClipEmpty looks at the whole visible area.
    return clip && AreaIsEmpty(*clip);
}

bool TGPGraphics::IsVisibleClipEmpty()
{
    if (SetStatus(CheckNative()) != Ok)
        return false;
    return AreaIsEmpty(nativeGraphics->VisibleArea());
}

bool TGPGraphics::IsVisible(float x, float y)
{
    if (SetStatus(CheckNative()) != Ok)
        return false;
    TGraphicsNative &native = *nativeGraphics;
    // The pixel whose centre is nearest decides.
    const QPointF device = native.WorldToDevice().map(QPointF(x, y));
    // Device point (9.6, 3.2) goes to pixel (10, 3). On a device spanning 0 to 10 that pixel is
    // already outside, because AreaContains excludes the right edge.
    const QPointF pixel(std::floor(device.x() + 0.5), std::floor(device.y() + 0.5));
    if (!AreaContains(RectPath(native.DeviceBounds), pixel))
        return false;
    const std::optional<QPainterPath> clip = native.EffectiveClip();
    // Without a clip, lying within the device bounds is enough.
    return !clip || AreaContains(*clip, pixel);
}

bool TGPGraphics::IsVisible(const TGPPointF &point)
{
    return IsVisible(point.X, point.Y);
}

bool TGPGraphics::IsVisible(int32_t x, int32_t y)
{
    return IsVisible(float(x), float(y));
}

bool TGPGraphics::IsVisible(const TGPPoint &point)
{
    return IsVisible(float(point.X), float(point.Y));
}

bool TGPGraphics::IsVisible(float x, float y, float width, float height)
{
    if (SetStatus(CheckNative()) != Ok)
        return false;
    TGraphicsNative &native = *nativeGraphics;
    // Negative sizes are normalized and the rectangle is mapped as a polygon, so under a rotation
    // its real outline is tested and not its bounding box.
    const QPainterPath area
        = PolygonPath(native.WorldToDevice(), QRectF(x, y, width, height).normalized());
    const QPainterPath visible = native.VisibleArea();
    // Shapes that merely share an edge have an intersection without area and count as not visible.
    return !AreaIsEmpty(visible) && !AreaIsEmpty(area.intersected(visible));
}

bool TGPGraphics::IsVisible(const TGPRectF &rect)
{
    return IsVisible(rect.X, rect.Y, rect.Width, rect.Height);
}

bool TGPGraphics::IsVisible(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return IsVisible(float(x), float(y), float(width), float(height));
}

bool TGPGraphics::IsVisible(const TGPRect &rect)
{
    return IsVisible(float(rect.X), float(rect.Y), float(rect.Width), float(rect.Height));
}

bool TGPGraphics::IsVisible(const IRectF &rect)
{
    if (!rect) {
        SetStatus(InvalidParameter);
        return false;
    }
    return IsVisible(rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

// ---- Drawing support ----

QTransform TGPGraphics::WorldToDeviceTransform() const
{
    // The const accessors in this section leave the status alone. Without a native surface they
    // fall back to neutral values: identity, the infinite path, null, zero or false.
    return nativeGraphics ? nativeGraphics->WorldToDevice() : QTransform();
}

QPainterPath TGPGraphics::DeviceClipPath() const
{
    if (!nativeGraphics)
        return InfinitePath();
    const std::optional<QPainterPath> clip = nativeGraphics->EffectiveClip();
    // Callers get a usable path in either case; a missing clip is returned as the large square and
    // not as an empty path, which would mean that nothing may be drawn.
    return clip ? *clip : InfinitePath();
}

QPaintDevice *TGPGraphics::NativeDevice() const
{
    return nativeGraphics ? nativeGraphics->Device : nullptr;
}

bool TGPGraphics::PaintsWithRasterEngine() const
{
    // The painter, or its engine when the painter isn't active, may be null, so both are tested
    // before the engine type is read.
    const QPaintEngine *engine = nativeGraphics && nativeGraphics->Painter
        ? nativeGraphics->Painter->paintEngine()
        : nullptr;
    return engine && engine->type() == QPaintEngine::Raster;
}

float TGPGraphics::DeviceDpiX() const
{
    return nativeGraphics ? float(nativeGraphics->DpiX) : 0.0f;
}

float TGPGraphics::DeviceDpiY() const
{
    return nativeGraphics ? float(nativeGraphics->DpiY) : 0.0f;
}

QTransform TGPGraphics::WorldToPixelTransform() const
{
    return nativeGraphics ? nativeGraphics->WorldToPainter() : QTransform();
}

bool TGPGraphics::AntiAliasedFills() const
{
    return nativeGraphics && nativeGraphics->AntiAliased();
}

Status TGPGraphics::DrawPixelImages(const std::vector<TPixelImage> &Images)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (Images.empty())
        return Ok;
    TGraphicsNative &native = *nativeGraphics;
    // An identity transform makes Pos count in painter pixels, so the images are neither scaled
    // nor moved by world and page settings.
    native.Prepare(QTransform());
    // Set after Prepare so that these images blend over the surface even if the compositing mode
    // is source copy. They are drawn in list order, later ones on top, and each Image pointer must
    // be valid.
    native.Painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const TPixelImage &image : Images)
        native.Painter->drawImage(image.Pos, *image.Image);
    return Ok;
}

Status TGPGraphics::FillPainterPath(const TGPBrush *brush, const QPainterPath &worldPath)
{
    // Relies on the caller having checked the native surface and the brush; nothing is tested
    // here. DrawBuiltPath and FillBuiltPath do so first.
    TGraphicsNative &native = *nativeGraphics;
    if (worldPath.isEmpty())
        return Ok;
    QPainterPath area = worldPath;
    QPainterPath paintArea;
    // Some brushes paint only a limited area. The path is cut down to it while both are still in
    // world coordinates.
    const bool limited = brush->PaintArea(paintArea);
    if (limited)
        area = area.intersected(paintArea);
    const QTransform transform = native.WorldToPainter();
    native.Prepare(transform);
    // Qt fills a turned rectangle as a parallelogram, several times faster than the same
    // rectangle as a general outline; upright rectangles keep the outline route and its pixels.
    QRectF worldRect;
    // A type above TxScale means rotation, shear or perspective. A rectangle turned by 30 degrees
    // takes this branch, while one merely scaled by 2 goes on to fillPath. The rectangle is passed
    // in world units, as the painter already holds the transform.
    if (!limited && transform.type() > QTransform::TxScale && IsAxisRect(area, worldRect)) {
        native.Painter->fillRect(worldRect, native.MakeBrush(*brush, transform));
        return Ok;
    }
    native.Painter->fillPath(area, native.MakeBrush(*brush, transform));
    return Ok;
}

Status TGPGraphics::FillPathAsClip(const TGPBrush *brush, const TGPGraphicsPath *path)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!brush || !brush->HasNativeBrush() || !path || !path->HasNativePath())
        return SetStatus(InvalidParameter);
    TGraphicsNative &native = *nativeGraphics;
    QPainterPath paintArea;
    // Hatch brushes and brushes with a limited paint area go through the ordinary fill, since the
    // code below handles neither the pattern's origin nor the cut to that area.
    if (brush->GetType() == BrushTypeHatchFill || brush->PaintArea(paintArea))
        return FillPath(brush, path);
    // ApplyClip's mapping: the outline is taken to the device first and placed by the aliased
    // half-pixel shift, so its edge pixels are those of the clip it stands for.
    const QPainterPath devicePath = native.WorldToDevice().map(path->ToPainterPath());
    if (devicePath.isEmpty())
        return Ok;
    const QTransform worldToPainter = native.WorldToPainter();
    const QTransform deviceToPainter = native.DeviceToPainter(false);
    native.Prepare(deviceToPainter);
    // The brush keeps its place in the world under the painter's other transform.
    QBrush qtBrush = brush->ToQBrush(worldToPainter);
    // The inverse undoes the transform the painter will apply. If world to painter scales by 2 and
    // device to painter adds 0.5, brush point 3 becomes 6, then 5.5, and painting brings it back
    // to 6, just where an ordinary fill puts it. Without this the pattern would be mapped twice.
    qtBrush.setTransform(qtBrush.transform() * worldToPainter * deviceToPainter.inverted());
    native.Painter->fillPath(devicePath, qtBrush);
    return Ok;
}

Status
TGPGraphics::DrawBuiltPath(const TGPPen *pen, const TGPGraphicsPath &path, Status buildStatus)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!pen || !pen->NativePen())
        return SetStatus(InvalidParameter);
    // The caller builds the path first and passes the outcome along, so a bad surface or pen is
    // reported ahead of a failed build.
    if (buildStatus != Ok)
        return SetStatus(buildStatus);
    TGraphicsNative &native = *nativeGraphics;
    if (path.PathPoints().empty())
        return Ok;
    const TGPBrush *brush = pen->PenBrush();
    if (!brush)
        return SetStatus(InvalidParameter);
    const QTransform transform = native.WorldToPainter();
    // Whether a pen counts as a hairline depends on its width on the device, so the same pen can
    // take this branch at one zoom level and the outline route at another.
    if (pen->IsHairline(native.WorldToDevice())) {
        native.Prepare(transform);
        QPen hairline = pen->HairlineQPen(transform);
        // A hatch pattern is anchored to the rendering origin and not to the path. The origin is
        // set after Prepare and before the stroke that uses it.
        if (brush->GetType() == BrushTypeHatchFill)
            native.Painter->setBrushOrigin(
                HatchBrushOrigin(transform, native.State.RenderingOrigin));
        native.Painter->strokePath(path.ToPainterPath(), hairline);
        return Ok;
    }
    // A wider pen becomes a filled shape: its outline is computed in world units and painted with
    // the pen's brush, so wide strokes share the fill code and its brush handling.
    QPainterPath outline = pen->StrokeOutline(path.PathPoints(), path.PathTypes());
    // A stroke that crosses itself covers some places twice. The odd-even rule would leave those
    // spots blank, while winding fills them.
    outline.setFillRule(Qt::WindingFill);
    return FillPainterPath(brush, outline);
}

Status
TGPGraphics::FillBuiltPath(const TGPBrush *brush, const TGPGraphicsPath &path, Status buildStatus)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    // Together with the surface check above, this meets the conditions FillPainterPath relies on.
    if (!brush || !brush->HasNativeBrush())
        return SetStatus(InvalidParameter);
    if (buildStatus != Ok)
        return SetStatus(buildStatus);
    return SetStatus(FillPainterPath(brush, path.ToPainterPath()));
}

} // namespace opv
