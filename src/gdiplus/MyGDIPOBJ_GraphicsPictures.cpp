/*
 * Draws images and cached bitmaps on a graphics surface and hands the records of a metafile to a
 * callback. The DrawImage overloads turn their arguments into floats, a source box in image pixels
 * and a destination rectangle or three-point parallelogram. From these a transform from source box
 * to world is built, and DrawImageCore joins it to the surface's own transforms, prepares the
 * shared painter and lets the image paint itself. The native state must pass CheckNative before it
 * is dereferenced, so the helpers rely on their callers for that. The EnumerateMetafile overloads
 * share one walker and paint nothing.
 */
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include "gdiplus/MyGDIPOBJ_GraphicsNative.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QImage>

#include <cmath>
#include <vector>

namespace opv {

// ---- Pictures ----

Status TGPGraphics::DrawCachedBitmap(const TGPCachedBitmap *cb, int32_t x, int32_t y)
{
    // This has to come before nativeGraphics is dereferenced below. The code from CheckNative goes
    // to SetStatus, while the caller gets InvalidParameter whatever that code was.
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!cb || cb->CachedImage().isNull())
        return SetStatus(InvalidParameter);
    TGraphicsNative &native = *nativeGraphics;
    // A cached bitmap is drawn pixel for pixel: only a moving transform is allowed.
    const QTransform toDevice = native.WorldToDevice();
    // Qt orders the transform types by complexity, so anything above TxTranslate scales, rotates,
    // shears or projects. The page unit and page scale are part of WorldToDevice: an identity
    // world transform with a page scale that yields a factor of 2 is refused as well.
    if (toDevice.type() > QTransform::TxTranslate)
        return SetStatus(WrongState);
    // The translation is applied to the point here, and the result is rounded to whole pixels when
    // it is painted: x = 10 under a shift of 2.6 gives 12.6, which goes through RoundInt.
    const QPointF device = toDevice.map(QPointF(x, y));
    // Only Base is given to the painter, because the point is already in device space; passing
    // WorldToDevice too would apply the translation twice.
    native.Prepare(native.Base);
    return SetStatus(cb->Paint(*native.Painter, RoundInt(device.x()), RoundInt(device.y())));
}

// The common end of the image drawing. The caller must have checked the native state and the
// image, since both are dereferenced here without a test. unitToWorld starts from a box that
// begins at (0, 0) and is as large as the absolute source size in pixels, not from a square of
// side 1.
Status TGPGraphics::DrawImageCore(TGPImage *image,
                                  const QTransform &unitToWorld,
                                  const QRectF &sourcePixels,
                                  const TGPImageAttributes *imageAttributes,
                                  DrawImageAbort callback,
                                  void *callbackData)
{
    // The callback is asked once, before the painter is touched, and is not asked again here while
    // the image paints. A true answer leaves the surface as it was.
    if (callback && callback(callbackData))
        return SetStatus(Aborted);
    // An empty source counts as success with nothing to draw. Both callers in this layer test for
    // it earlier as well, because they divide by the box size.
    if (sourcePixels.width() == 0 || sourcePixels.height() == 0)
        return Ok;
    TGraphicsNative &native = *nativeGraphics;
    // Pictures cover whole pixels: an unscaled picture at whole coordinates lands on the
    // pixels exactly, without the half-pixel blur of a shifted copy.
    native.Prepare(unitToWorld * native.WorldToDevice() * native.Base);
    // The destination is the same box unitToWorld was built for, so its size is positive. A
    // negative extent stays in sourcePixels only: a source width of -20 gives a destination 20
    // wide, and Paint still receives the -20.
    const QRectF destination(0, 0, std::abs(sourcePixels.width()), std::abs(sourcePixels.height()));
    return SetStatus(image->Paint(*native.Painter, destination, sourcePixels, imageAttributes,
                                  InterpolationMode(native.State.Interpolation)));
}

namespace {

// Maps the source box (0, 0, width, height) onto the destination rectangle; a negative extent
// mirrors.
QTransform BoxToRect(const QSizeF &source, const QRectF &destination)
{
    // The scale comes first, so that the offset is not scaled. A 100 by 50 source onto the
    // rectangle (10, 20, 200, 100) gives a factor of 2 both ways, and (50, 25) lands on (110, 70).
    // With x = 210 and width -200 the factor is -2, so the left edge lands on 210 and the right
    // edge on 10. The source extents must not be zero.
    return QTransform::fromScale(destination.width() / source.width(),
                                 destination.height() / source.height())
        * QTransform::fromTranslate(destination.x(), destination.y());
}

// The points are the images of the box's top left, top right and bottom left corners, in that
// order; exactly these three are read. The fourth corner follows as points[1] + points[2] -
// points[0]. The source extents must not be zero.
QTransform BoxToParallelogram(const QSizeF &source, const TGPPointF *points)
{
    // The first pair is the step for one source pixel to the right, the second the step for one
    // pixel down. A 10 by 20 box onto (0, 0), (30, 0), (10, 40) gives the steps (3, 0) and (0.5,
    // 2), so the corner (10, 20) lands on (40, 40).
    return QTransform((points[1].X - points[0].X) / source.width(),
                      (points[1].Y - points[0].Y) / source.width(),
                      (points[2].X - points[0].X) / source.height(),
                      (points[2].Y - points[0].Y) / source.height(), points[0].X, points[0].Y);
}

} // namespace

// Converts a source rectangle from srcUnit to pixels of the image. It only returns its status and
// leaves recording it to the caller; on failure sourcePixels is untouched. Negative extents pass
// through with their sign. The image must not be null.
Status TGPGraphics::SourceToPixels(TGPImage *image,
                                   float srcx,
                                   float srcy,
                                   float srcwidth,
                                   float srcheight,
                                   Unit_ srcUnit,
                                   QRectF &sourcePixels)
{
    // Pixels need no conversion, so for UnitPixel the factors stay at 1 and the image's resolution
    // is not asked for.
    double factorX = 1.0;
    double factorY = 1.0;
    if (srcUnit != UnitPixel) {
        const double dpiX = image->HorizontalResolution();
        const double dpiY = image->VerticalResolution();
        // The image's own resolution counts here, not that of the surface, and the printer flag is
        // false because the source is a picture whatever the surface may be.
        factorX = UnitToDevicePixels(srcUnit, dpiX, false);
        factorY = UnitToDevicePixels(srcUnit, dpiY, false);
        // UnitDisplay is refused for a source even when its factor is positive, although it is
        // valid as a page unit. The test on the factors also stops units or resolutions that yield
        // no usable size.
        if (srcUnit == UnitDisplay || factorX <= 0 || factorY <= 0)
            return InvalidParameter;
    }
    // Position and size are scaled alike: with a factor of 200 on x, srcx 0.5 and srcwidth 1.5
    // become 100 and 300 pixels.
    sourcePixels = QRectF(srcx * factorX, srcy * factorY, srcwidth * factorX, srcheight * factorY);
    return Ok;
}

Status TGPGraphics::DrawImage(TGPImage *image, const TGPPointF &point)
{
    return DrawImage(image, point.X, point.Y);
}

// Draws the whole picture with its top left corner at (x, y) in world coordinates. The size is
// worked out in inches, turned into device pixels and then divided by the page factors, so the
// page unit and page scale do not change it; the world and container transforms still do.
Status TGPGraphics::DrawImage(TGPImage *image, float x, float y)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!image || !image->HasImage())
        return SetStatus(InvalidParameter);
    TGPRectF bounds;
    Unit_ unit = UnitPixel;
    // The origin of the bounds is passed on as the source origin below, so a picture whose bounds
    // do not start at zero is still drawn whole.
    const Status status = image->GetBounds(bounds, unit);
    if (status != Ok)
        return SetStatus(status);
    // At the picture's own physical size.
    const TGraphicsNative &native = *nativeGraphics;
    QSizeF inches;
    if (image->GetType() == ImageTypeMetafile) {
        // There are 2540 of these to the inch, so a metafile 5080 wide measures 2 inches. A
        // metafile is sized by this alone, not by pixel counts and resolution.
        inches = image->PhysicalSize() / 2540.0; // hundredths of a millimetre
    } else {
        // A resolution that is zero or negative is replaced by 96, which also keeps the division
        // below from running into zero.
        const double dpiX = image->HorizontalResolution() > 0 ? image->HorizontalResolution() : 96;
        const double dpiY = image->VerticalResolution() > 0 ? image->VerticalResolution() : 96;
        inches = QSizeF(image->GetWidth() / dpiX, image->GetHeight() / dpiY);
    }
    // The same product as in PageTransform: device pixels for one page unit. WorldToDevice will
    // multiply by it when the image is painted, so it is divided out of the size here.
    const double pageX = UnitToDevicePixels(native.State.PageUnit, native.DpiX, native.Printer)
        * native.State.PageScale;
    const double pageY = UnitToDevicePixels(native.State.PageUnit, native.DpiY, native.Printer)
        * native.State.PageScale;
    // For example, 300 pixels at 150 dpi are 2 inches, or 192 device pixels on a 96 dpi surface.
    // With a page factor of 2 the width becomes 96 units, which the page transform turns back into
    // 192.
    const double width = inches.width() * native.DpiX / pageX;
    const double height = inches.height() * native.DpiY / pageY;
    return DrawImage(image, TGPRectF {x, y, float(width), float(height)}, bounds.X, bounds.Y,
                     bounds.Width, bounds.Height, UnitPixel);
}

Status TGPGraphics::DrawImage(TGPImage *image, const TGPPoint &point)
{
    return DrawImage(image, float(point.X), float(point.Y));
}

// The float overload does the work. A float holds whole numbers exactly up to 16777216; larger
// coordinates may be rounded.
Status TGPGraphics::DrawImage(TGPImage *image, int32_t x, int32_t y)
{
    return DrawImage(image, float(x), float(y));
}

// Stretches the whole picture to rect. The proportions are not kept, a negative width or height
// mirrors, and a zero one draws nothing and still returns Ok.
Status TGPGraphics::DrawImage(TGPImage *image, const TGPRectF &rect)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!image || !image->HasImage())
        return SetStatus(InvalidParameter);
    TGPRectF bounds;
    Unit_ unit = UnitPixel;
    const Status status = image->GetBounds(bounds, unit);
    if (status != Ok)
        return SetStatus(status);
    return DrawImage(image, rect, bounds.X, bounds.Y, bounds.Width, bounds.Height, UnitPixel);
}

Status TGPGraphics::DrawImage(TGPImage *image, float x, float y, float width, float height)
{
    return DrawImage(image, TGPRectF {x, y, width, height});
}

Status TGPGraphics::DrawImage(TGPImage *image, const TGPRect &rect)
{
    return DrawImage(image, GPRectToGPRectF(rect));
}

Status TGPGraphics::DrawImage(TGPImage *image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return DrawImage(image, TGPRectF {float(x), float(y), float(width), float(height)});
}

// The interface is tested first because its getters are called to build the rectangle. The native
// state and the image are checked further down the chain.
Status TGPGraphics::DrawImage(TGPImage *image, const IRectF &rect)
{
    if (!rect)
        return SetStatus(InvalidParameter);
    return DrawImage(image,
                     TGPRectF {rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight()});
}

// Shared by the overloads that take destination points. It relies on them to have checked the
// native state and the image, but checks the points itself.
Status TGPGraphics::DrawImageToParallelogram(TGPImage *image,
                                             const TGPPointF *destPoints,
                                             int32_t count,
                                             const QRectF &sourcePixels,
                                             const TGPImageAttributes *imageAttributes,
                                             DrawImageAbort callback,
                                             void *callbackData)
{
    // The points are judged before the source, so a wrong count fails even when there is nothing
    // to draw. Three points are drawn, four are reported as NotImplemented, and other counts are
    // invalid.
    if (!destPoints || (count != 3 && count != 4))
        return SetStatus(InvalidParameter);
    if (count == 4)
        return SetStatus(NotImplemented);
    // This must come before the division by the box in BoxToParallelogram. It also means that the
    // callback is not asked about an empty source.
    if (sourcePixels.width() == 0 || sourcePixels.height() == 0)
        return Ok;
    // The box is taken without its sign to match the destination in DrawImageCore. With a width of
    // -10 and points at x 0 and 30, a signed box would give a factor of -3 and put the picture on
    // -30 to 0 instead of 0 to 30.
    const QSizeF box(std::abs(sourcePixels.width()), std::abs(sourcePixels.height()));
    return DrawImageCore(image, BoxToParallelogram(box, destPoints), sourcePixels, imageAttributes,
                         callback, callbackData);
}

// Fits the whole picture into the parallelogram. destPoints and count are passed on unchecked and
// are tested in DrawImageToParallelogram.
Status TGPGraphics::DrawImage(TGPImage *image, const TGPPointF *destPoints, int32_t count)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!image || !image->HasImage())
        return SetStatus(InvalidParameter);
    TGPRectF bounds;
    Unit_ unit = UnitPixel;
    const Status status = image->GetBounds(bounds, unit);
    if (status != Ok)
        return SetStatus(status);
    return DrawImageToParallelogram(image, destPoints, count, ToQRectF(bounds), nullptr, nullptr,
                                    nullptr);
}

Status TGPGraphics::DrawImage(TGPImage *image, const TGPPoint *destPoints, int32_t count)
{
    // The array is read right here, so null and empty input cannot wait for the later test of the
    // points.
    if (!destPoints || count <= 0)
        return SetStatus(InvalidParameter);
    std::vector<TGPPointF> points;
    // All count points are read before the limit on the count is applied, so count must not exceed
    // the real length of the array, even for a call that will be refused.
    for (int32_t i = 0; i < count; ++i)
        points.push_back(GPPointToPointF(destPoints[i]));
    return DrawImage(image, points.data(), count);
}

// Draws a part of the picture at its physical size, with its top left corner at (x, y). The size
// is derived as for the whole picture, only from the part's pixels.
Status TGPGraphics::DrawImage(TGPImage *image,
                              float x,
                              float y,
                              float srcx,
                              float srcy,
                              float srcwidth,
                              float srcheight,
                              Unit_ srcUnit)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!image || !image->HasImage())
        return SetStatus(InvalidParameter);
    QRectF source;
    // SourceToPixels fails with InvalidParameter alone, so the recorded and the returned status
    // agree here.
    if (SetStatus(SourceToPixels(image, srcx, srcy, srcwidth, srcheight, srcUnit, source)) != Ok)
        return InvalidParameter;
    // The part at its physical size.
    const TGraphicsNative &native = *nativeGraphics;
    // Divided out of the size below for the same reason as when drawing the whole picture: the
    // page transform will bring it back in.
    const double pageX = UnitToDevicePixels(native.State.PageUnit, native.DpiX, native.Printer)
        * native.State.PageScale;
    const double pageY = UnitToDevicePixels(native.State.PageUnit, native.DpiY, native.Printer)
        * native.State.PageScale;
    const double width = source.width() / image->HorizontalResolution() * native.DpiX / pageX;
    const double height = source.height() / image->VerticalResolution() * native.DpiY / pageY;
    // The source is in pixels by now, so it goes on as UnitPixel; passing srcUnit again would
    // convert it twice.
    return DrawImage(image, TGPRectF {x, y, float(width), float(height)}, float(source.x()),
                     float(source.y()), float(source.width()), float(source.height()), UnitPixel);
}

Status TGPGraphics::DrawImage(TGPImage *image,
                              int32_t x,
                              int32_t y,
                              int32_t srcx,
                              int32_t srcy,
                              int32_t srcwidth,
                              int32_t srcheight,
                              Unit_ srcUnit)
{
    return DrawImage(image, float(x), float(y), float(srcx), float(srcy), float(srcwidth),
                     float(srcheight), srcUnit);
}

// The overloads with a position or a destination rectangle all end here. The source is turned into
// pixels, and destRect stays in world coordinates, since DrawImageCore adds the way to the device.
Status TGPGraphics::DrawImage(TGPImage *image,
                              const TGPRectF &destRect,
                              float srcx,
                              float srcy,
                              float srcwidth,
                              float srcheight,
                              Unit_ srcUnit,
                              const TGPImageAttributes *imageAttributes,
                              DrawImageAbort callback,
                              void *callbackData)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!image || !image->HasImage())
        return SetStatus(InvalidParameter);
    QRectF source;
    if (SetStatus(SourceToPixels(image, srcx, srcy, srcwidth, srcheight, srcUnit, source)) != Ok)
        return InvalidParameter;
    // An empty source would make BoxToRect divide by zero, and an empty destination would flatten
    // the picture to nothing. Either returns Ok without asking the callback.
    if (source.width() == 0 || source.height() == 0 || destRect.Width == 0 || destRect.Height == 0)
        return Ok;
    // Only the destination's sign goes into the transform. The source's sign is dropped from the
    // box and reaches the image through source.
    const QSizeF box(std::abs(source.width()), std::abs(source.height()));
    return DrawImageCore(image, BoxToRect(box, ToQRectF(destRect)), source, imageAttributes,
                         callback, callbackData);
}

Status TGPGraphics::DrawImage(TGPImage *image,
                              const IRectF &destRect,
                              float srcx,
                              float srcy,
                              float srcwidth,
                              float srcheight,
                              Unit_ srcUnit,
                              const TGPImageAttributes *imageAttributes,
                              DrawImageAbort callback,
                              void *callbackData)
{
    // Tested before the getters are called; the rest of the arguments are checked by the overload
    // that takes a TGPRectF.
    if (!destRect)
        return SetStatus(InvalidParameter);
    return DrawImage(
        image,
        TGPRectF {destRect->GetX(), destRect->GetY(), destRect->GetWidth(), destRect->GetHeight()},
        srcx, srcy, srcwidth, srcheight, srcUnit, imageAttributes, callback, callbackData);
}

Status TGPGraphics::DrawImage(TGPImage *image,
                              const TGPRect &destRect,
                              int32_t srcx,
                              int32_t srcy,
                              int32_t srcwidth,
                              int32_t srcheight,
                              Unit_ srcUnit,
                              const TGPImageAttributes *imageAttributes,
                              DrawImageAbort callback,
                              void *callbackData)
{
    return DrawImage(image, GPRectToGPRectF(destRect), float(srcx), float(srcy), float(srcwidth),
                     float(srcheight), srcUnit, imageAttributes, callback, callbackData);
}

// Fits a part of the picture into a parallelogram. The source is converted before the points are
// looked at, so with four points a bad srcUnit gives InvalidParameter, while a good one gets as
// far as NotImplemented.
Status TGPGraphics::DrawImage(TGPImage *image,
                              const TGPPointF *destPoints,
                              int32_t count,
                              float srcx,
                              float srcy,
                              float srcwidth,
                              float srcheight,
                              Unit_ srcUnit,
                              const TGPImageAttributes *imageAttributes,
                              DrawImageAbort callback,
                              void *callbackData)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!image || !image->HasImage())
        return SetStatus(InvalidParameter);
    QRectF source;
    if (SetStatus(SourceToPixels(image, srcx, srcy, srcwidth, srcheight, srcUnit, source)) != Ok)
        return InvalidParameter;
    return DrawImageToParallelogram(image, destPoints, count, source, imageAttributes, callback,
                                    callbackData);
}

Status TGPGraphics::DrawImage(TGPImage *image,
                              const TGPPoint *destPoints,
                              int32_t count,
                              int32_t srcx,
                              int32_t srcy,
                              int32_t srcwidth,
                              int32_t srcheight,
                              Unit_ srcUnit,
                              const TGPImageAttributes *imageAttributes,
                              DrawImageAbort callback,
                              void *callbackData)
{
    // As in the overload without a source rectangle, the points are copied here and need this test
    // first; that there are three of them is checked later.
    if (!destPoints || count <= 0)
        return SetStatus(InvalidParameter);
    std::vector<TGPPointF> points;
    for (int32_t i = 0; i < count; ++i)
        points.push_back(GPPointToPointF(destPoints[i]));
    return DrawImage(image, points.data(), count, float(srcx), float(srcy), float(srcwidth),
                     float(srcheight), srcUnit, imageAttributes, callback, callbackData);
}

// ---- Metafile records ----

namespace {

// Walks the records of an enhanced metafile; the destination is not needed, since the records
// are handed to the callback rather than drawn.
Status WalkRecords(const TGPMetafile *metafile, EnumerateMetafileProc callback, void *callbackData)
{
    // A missing metafile or callback is refused before any record is read. The function has no
    // surface to record a status on, so its caller does that.
    if (!metafile || !callback)
        return InvalidParameter;
    // The lambda refers to this function's own parameters, so it must not be kept beyond this
    // call.
    return metafile->EnumerateRecords(
        [&](int32_t recordType, uint32_t dataSize, const uint8_t *data) {
            // EnumerateRecords supplies type, size and data but no flags, so the second argument
            // is 0 for every record. The data pointer is passed on as received, without a copy,
            // and the callback's answer goes back to EnumerateRecords.
            return callback(recordType, 0, dataSize, data, callbackData);
        });
}

} // namespace

// The single way from the EnumerateMetafile overloads to the records. The native state is required
// although nothing is painted, so on a surface without one the callback is not called.
Status TGPGraphics::WalkMetafileRecords(const TGPMetafile *metafile,
                                        EnumerateMetafileProc callback,
                                        void *callbackData)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    return SetStatus(WalkRecords(metafile, callback, callbackData));
}

// destPoint and imageAttributes are not read. A callback that needs the position has to get it
// through callbackData.
Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPointF &destPoint,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPoint &destPoint,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPRectF &destRect,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPRect &destRect,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

// destRect is not dereferenced, so a null interface makes no difference here, unlike in DrawImage.
Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const IRectF &destRect,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

// Neither destPoints nor count is looked at, so null points and other counts than three do not
// stop the walk.
Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPointF *destPoints,
                                      int32_t count,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPoint *destPoints,
                                      int32_t count,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

// srcRect and srcUnit do not filter the records: the callback gets the same ones as from the
// overload without a source rectangle.
Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPointF &destPoint,
                                      const TGPRectF &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPointF &destPoint,
                                      const IRectF &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPoint &destPoint,
                                      const TGPRect &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPRectF &destRect,
                                      const TGPRectF &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

// Neither interface is dereferenced, so either may be null, and the walk covers the records
// whatever the two rectangles hold.
Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const IRectF &destRect,
                                      const IRectF &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPRect &destRect,
                                      const TGPRect &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPointF *destPoints,
                                      int32_t count,
                                      const TGPRectF &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPointF *destPoints,
                                      int32_t count,
                                      const IRectF &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

// The integer points and rectangle need no conversion to floats, as DrawImage does it, because
// they are not used in the walk.
Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPoint *destPoints,
                                      int32_t count,
                                      const TGPRect &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

} // namespace opv
