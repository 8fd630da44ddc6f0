#pragma once
#include "base/Basics.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QPainterPath>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

class QGlyphRun;
class QImage;
class QPaintDevice;
class QPainter;

namespace opv {

class TGPBrush;
class TGPCachedBitmap;
class TGPFont;
class TGPFontFamily;
class TGPGraphicsPath;
struct TGPPlacedGlyph;
struct TGPTextLayout;
class TGPImage;
class TGPImageAttributes;
class TGPMatrix;
class TGPMetafile;
class TGPPen;
class TGPRegion;
class TGPStringFormat;

// Asked now and then while a picture is drawn; returning true stops the drawing (Aborted).
using DrawImageAbort = bool (*)(void *callbackData);
// Receives the records of a metafile one by one; returning false stops the walk.
using EnumerateMetafileProc = bool (*)(
    int32_t recordType, uint32_t flags, uint32_t dataSize, const uint8_t *data, void *callbackData);

// Start and stop of the drawing layer for the process. Start comes before any other part of the
// layer runs; stop frees the generic font families and string formats that exist (they are made
// again on the next request). Both may be called more than once.
Status GdiplusStartup();
void GdiplusShutdown();
bool GdiplusStarted();

// A drawing surface bound to a paint device, a borrowed painter or an image. Coordinates pass
// from world space (the world transform) to page space and from there (page unit, page scale and
// the device's resolution) to device pixels, whose centres lie on whole numbers as in the
// platform's drawing library. The clip is kept in device space, so later transform changes do
// not move it.
class TGPGraphics : public TGdiplusBase
{
public:
    // Stand-in for a device context: any paint device (widget, pixmap, image, printer); the
    // device must outlive the surface and must not be painted on by anyone else meanwhile.
    explicit TGPGraphics(QPaintDevice *hdc);
    // A device context drawn on (hdc) with the resolution of another device (hdevice), as for a
    // printer's canvas; hdevice may be absent.
    TGPGraphics(QPaintDevice *hdc, QPaintDevice *hdevice);
    // Stand-in for a window handle: the widget to draw on (inside its paint event). icm asks for
    // colour management, which has no effect here.
    TGPGraphics(QPaintDevice *hwnd, bool icm);
    // Stand-in for a canvas: the painter of a paint event, borrowed. Its transform and clip at
    // this moment are the surface's device space and device clip; its state is restored when
    // the surface goes.
    explicit TGPGraphics(QPainter *canvas);
    // Draws into the image; an absent image gives a surface without a native object and status
    // Ok. An image that cannot be drawn into (indexed pixels, a played metafile) fails.
    explicit TGPGraphics(TGPImage *image);
    ~TGPGraphics() override;

    static std::unique_ptr<TGPGraphics> FromHDC(QPaintDevice *hdc);
    static std::unique_ptr<TGPGraphics> FromHDC(QPaintDevice *hdc, QPaintDevice *hdevice);
    static std::unique_ptr<TGPGraphics> FromHWND(QPaintDevice *hwnd, bool icm = false);
    static std::unique_ptr<TGPGraphics> FromImage(TGPImage *image);

    void Flush(FlushIntention intention = FlushIntentionFlush);
    // A painter in device pixels with the surface's clip, for drawing that bypasses the world
    // transform; give it back with ReleaseHDC before drawing through the surface again.
    QPainter *GetHDC();
    void ReleaseHDC(QPainter *hdc);
    // The halftone palette: the 6 x 6 x 6 colour cube and the 16 standard colours.
    static std::vector<ARGB> GetHalftonePalette();

    // State, modes and units.
    Status SetRenderingOrigin(int32_t x, int32_t y);
    Status GetRenderingOrigin(int32_t &x, int32_t &y);
    Status SetCompositingMode(CompositingMode compositingMode);
    CompositingMode GetCompositingMode();
    Status SetCompositingQuality(int32_t compositingQuality);
    int32_t GetCompositingQuality();
    Status SetTextRenderingHint(TextRenderingHint newMode);
    TextRenderingHint GetTextRenderingHint();
    // 0 to 12.
    Status SetTextContrast(uint32_t contrast);
    uint32_t GetTextContrast();
    Status SetInterpolationMode(int32_t interpolationMode);
    int32_t GetInterpolationMode();
    Status SetSmoothingMode(int32_t smoothingMode);
    int32_t GetSmoothingMode();
    Status SetPixelOffsetMode(int32_t pixelOffsetMode);
    int32_t GetPixelOffsetMode();
    Status SetPageUnit(Unit_ unit);
    Unit_ GetPageUnit();
    Status SetPageScale(float scale);
    float GetPageScale();
    float GetDpiX();
    float GetDpiY();
    // Whether the graphics draws on a printer, where the display unit is 1/100 inch.
    bool IsPrinter();
    // Whether the device keeps text as text (PDF, printers) rather than as pixels.
    bool KeepsText();
    Status GetNearestColor(ARGB &color);

    GraphicsState Save();
    Status Restore(GraphicsState gstate);
    // The container maps srcrect (in unit) onto dstrect (in the present world units).
    GraphicsContainer BeginContainer(const TGPRectF &dstrect, const TGPRectF &srcrect, Unit_ unit);
    GraphicsContainer BeginContainer(const TGPRect &dstrect, const TGPRect &srcrect, Unit_ unit);
    GraphicsContainer BeginContainer(const IRectF &dstrect, const IRectF &srcrect, Unit_ unit);
    GraphicsContainer BeginContainer();
    Status EndContainer(GraphicsContainer state);
    Status AddMetafileComment(const uint8_t *data, uint32_t sizeData);

    // Transforms.
    Status SetTransform(const TGPMatrix *matrix);
    Status GetTransform(TGPMatrix *matrix);
    Status ResetTransform();
    Status MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    // Degrees, clockwise on the screen.
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);
    Status TransformPoints(CoordinateSpace destSpace,
                           CoordinateSpace srcSpace,
                           TGPPointF *points,
                           int32_t count);
    Status TransformPoints(CoordinateSpace destSpace,
                           CoordinateSpace srcSpace,
                           TGPPoint *points,
                           int32_t count);

    // Clipping.
    Status SetClip(const TGPGraphics *g, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const TGPRectF &rect, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const IRectF &rect, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const TGPRect &rect, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const TGPGraphicsPath *path, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const TGPRegion *region, CombineMode combineMode = CombineModeReplace);
    // hRgn in device pixels (the platform's region handle is a QRegion here).
    Status SetClip(const QRegion &hRgn, CombineMode combineMode = CombineModeReplace);
    Status IntersectClip(const TGPRectF &rect);
    Status IntersectClip(const IRectF &rect);
    Status IntersectClip(const TGPRect &rect);
    Status IntersectClip(const TGPRegion *region);
    Status ExcludeClip(const TGPRectF &rect);
    Status ExcludeClip(const IRectF &rect);
    Status ExcludeClip(const TGPRect &rect);
    Status ExcludeClip(const TGPRegion *region);
    Status ResetClip();
    Status TranslateClip(float dx, float dy);
    Status TranslateClip(int32_t dx, int32_t dy);
    // Fills region with the clip in world units.
    Status GetClip(TGPRegion *region);
    Status GetClipBounds(TGPRectF &rect);
    Status GetClipBounds(IRectF &rect);
    Status GetClipBounds(TGPRect &rect);
    Status GetVisibleClipBounds(TGPRectF &rect);
    Status GetVisibleClipBounds(IRectF &rect);
    Status GetVisibleClipBounds(TGPRect &rect);
    Status GetVisibleClipBounds(TRect &rect);
    bool IsClipEmpty();
    bool IsVisibleClipEmpty();
    bool IsVisible(int32_t x, int32_t y);
    bool IsVisible(const TGPPoint &point);
    bool IsVisible(int32_t x, int32_t y, int32_t width, int32_t height);
    bool IsVisible(const TGPRect &rect);
    bool IsVisible(float x, float y);
    bool IsVisible(const TGPPointF &point);
    bool IsVisible(float x, float y, float width, float height);
    bool IsVisible(const TGPRectF &rect);
    bool IsVisible(const IRectF &rect);

    // Outlines with a pen.
    Status DrawLine(const TGPPen *pen, float x1, float y1, float x2, float y2);
    Status DrawLine(const TGPPen *pen, const TGPPointF &pt1, const TGPPointF &pt2);
    Status DrawLine(const TGPPen *pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    Status DrawLine(const TGPPen *pen, const TGPPoint &pt1, const TGPPoint &pt2);
    Status DrawLine(const TGPPen *pen, const TPoint &pt1, const TPoint &pt2);
    Status DrawLines(const TGPPen *pen, const TGPPointF *points, int32_t count);
    Status DrawLines(const TGPPen *pen, const TGPPoint *points, int32_t count);
    Status DrawLinesF(const TGPPen *pen, const std::vector<TGPPointF> &points);
    Status DrawArc(const TGPPen *pen,
                   float x,
                   float y,
                   float width,
                   float height,
                   float startAngle,
                   float sweepAngle);
    Status DrawArc(const TGPPen *pen, const TGPRectF &rect, float startAngle, float sweepAngle);
    Status DrawArc(const TGPPen *pen, const IRectF &rect, float startAngle, float sweepAngle);
    Status DrawArc(const TGPPen *pen,
                   int32_t x,
                   int32_t y,
                   int32_t width,
                   int32_t height,
                   float startAngle,
                   float sweepAngle);
    Status DrawArc(const TGPPen *pen, const TGPRect &rect, float startAngle, float sweepAngle);
    Status DrawBezier(const TGPPen *pen,
                      float x1,
                      float y1,
                      float x2,
                      float y2,
                      float x3,
                      float y3,
                      float x4,
                      float y4);
    Status DrawBezier(const TGPPen *pen,
                      const TGPPointF &pt1,
                      const TGPPointF &pt2,
                      const TGPPointF &pt3,
                      const TGPPointF &pt4);
    Status DrawBezier(const TGPPen *pen,
                      int32_t x1,
                      int32_t y1,
                      int32_t x2,
                      int32_t y2,
                      int32_t x3,
                      int32_t y3,
                      int32_t x4,
                      int32_t y4);
    Status DrawBezier(const TGPPen *pen,
                      const TGPPoint &pt1,
                      const TGPPoint &pt2,
                      const TGPPoint &pt3,
                      const TGPPoint &pt4);
    Status DrawBeziers(const TGPPen *pen, const TGPPointF *points, int32_t count);
    Status DrawBeziers(const TGPPen *pen, const TGPPoint *points, int32_t count);
    Status DrawBeziers(const TGPPen *pen, const std::vector<TGPPointF> &points);
    Status DrawRectangle(const TGPPen *pen, const TGPRectF &rect);
    Status DrawRectangle(const TGPPen *pen, float x, float y, float width, float height);
    Status DrawRectangle(const TGPPen *pen, const TGPRect &rect);
    Status DrawRectangle(const TGPPen *pen, int32_t x, int32_t y, int32_t width, int32_t height);
    Status DrawRectangle(const TGPPen *pen, const IRectF &rect);
    Status DrawRectangle(const TGPPen *pen, const TRect &rect);
    Status DrawRectangles(const TGPPen *pen, const TGPRectF *rects, int32_t count);
    Status DrawRectangles(const TGPPen *pen, const TGPRect *rects, int32_t count);
    // Nine primitives (five lines, four arcs); the result is the status of the last line.
    Status DrawRoundRect(const TGPPen *Pen, const TGPRectF &Rect, float RoundW, float RoundH);
    Status DrawRoundRect(const TGPPen *Pen, const IRectF &Rect, float RoundW, float RoundH);
    Status DrawRoundRect(const TGPPen *Pen, const TGPRect &Rect, int32_t RoundW, int32_t RoundH);
    Status DrawRoundRect(const TGPPen *Pen, const TRect &Rect, int32_t RoundW, int32_t RoundH);
    Status DrawEllipse(const TGPPen *pen, const TGPRectF &rect);
    Status DrawEllipse(const TGPPen *pen, float x, float y, float width, float height);
    Status DrawEllipse(const TGPPen *pen, const TGPRect &rect);
    Status DrawEllipse(const TGPPen *pen, int32_t x, int32_t y, int32_t width, int32_t height);
    Status DrawEllipse(const TGPPen *pen, const IRectF &rect);
    Status DrawPie(const TGPPen *pen, const TGPRectF &rect, float startAngle, float sweepAngle);
    Status DrawPie(const TGPPen *pen,
                   float x,
                   float y,
                   float width,
                   float height,
                   float startAngle,
                   float sweepAngle);
    Status DrawPie(const TGPPen *pen, const TGPRect &rect, float startAngle, float sweepAngle);
    Status DrawPie(const TGPPen *pen,
                   int32_t x,
                   int32_t y,
                   int32_t width,
                   int32_t height,
                   float startAngle,
                   float sweepAngle);
    Status DrawPie(const TGPPen *pen, const IRectF &rect, float startAngle, float sweepAngle);
    Status DrawPolygon(const TGPPen *pen, const TGPPointF *points, int32_t count);
    Status DrawPolygon(const TGPPen *pen, const TGPPoint *points, int32_t count);
    Status DrawPolygonF(const TGPPen *pen, const std::vector<TGPPointF> &points);
    Status DrawPolygonI(const TGPPen *pen, const std::vector<TPoint> &points);
    Status DrawPath(const TGPPen *pen, const TGPGraphicsPath *path);
    Status DrawCurve(const TGPPen *pen, const TGPPointF *points, int32_t count);
    Status DrawCurve(const TGPPen *pen, const TGPPointF *points, int32_t count, float tension);
    Status DrawCurve(const TGPPen *pen,
                     const TGPPointF *points,
                     int32_t count,
                     int32_t offset,
                     int32_t numberOfSegments,
                     float tension = 0.5f);
    Status DrawCurve(const TGPPen *pen, const TGPPoint *points, int32_t count);
    Status DrawCurve(const TGPPen *pen, const TGPPoint *points, int32_t count, float tension);
    Status DrawCurve(const TGPPen *pen,
                     const TGPPoint *points,
                     int32_t count,
                     int32_t offset,
                     int32_t numberOfSegments,
                     float tension = 0.5f);
    Status DrawCurveF(const TGPPen *pen, const std::vector<TGPPointF> &points);
    Status DrawClosedCurve(const TGPPen *pen, const TGPPointF *points, int32_t count);
    Status
    DrawClosedCurve(const TGPPen *pen, const TGPPointF *points, int32_t count, float tension);
    Status DrawClosedCurve(const TGPPen *pen, const TGPPoint *points, int32_t count);
    Status DrawClosedCurve(const TGPPen *pen, const TGPPoint *points, int32_t count, float tension);

    // Fills with a brush.
    Status Clear(ARGB color);
    Status FillRectangle(const TGPBrush *brush, const TGPRectF &rect);
    Status FillRectangle(const TGPBrush *brush, float x, float y, float width, float height);
    Status FillRectangle(const TGPBrush *brush, const TGPRect &rect);
    Status
    FillRectangle(const TGPBrush *brush, int32_t x, int32_t y, int32_t width, int32_t height);
    Status FillRectangle(const TGPBrush *brush, const IRectF &rect);
    Status FillRectangle(const TGPBrush *brush, const TRect &rect);
    Status FillRectangles(const TGPBrush *brush, const TGPRectF *rects, int32_t count);
    Status FillRectangles(const TGPBrush *brush, const TGPRect *rects, int32_t count);
    Status FillPolygon(const TGPBrush *brush, const TGPPointF *points, int32_t count);
    Status
    FillPolygon(const TGPBrush *brush, const TGPPointF *points, int32_t count, FillMode fillMode);
    Status FillPolygon(const TGPBrush *brush, const TGPPoint *points, int32_t count);
    Status
    FillPolygon(const TGPBrush *brush, const TGPPoint *points, int32_t count, FillMode fillMode);
    Status FillPolygonF(const TGPBrush *brush,
                        const std::vector<TGPPointF> &points,
                        FillMode fillMode = FillModeAlternate);
    Status FillPolygonI(const TGPBrush *brush,
                        const std::vector<TPoint> &points,
                        FillMode fillMode = FillModeAlternate);
    Status FillEllipse(const TGPBrush *brush, const TGPRectF &rect);
    Status FillEllipse(const TGPBrush *brush, float x, float y, float width, float height);
    Status FillEllipse(const TGPBrush *brush, const TGPRect &rect);
    Status FillEllipse(const TGPBrush *brush, int32_t x, int32_t y, int32_t width, int32_t height);
    Status FillEllipse(const TGPBrush *brush, const IRectF &rect);
    Status FillPie(const TGPBrush *brush, const TGPRectF &rect, float startAngle, float sweepAngle);
    Status FillPie(const TGPBrush *brush,
                   float x,
                   float y,
                   float width,
                   float height,
                   float startAngle,
                   float sweepAngle);
    Status FillPie(const TGPBrush *brush, const TGPRect &rect, float startAngle, float sweepAngle);
    Status FillPie(const TGPBrush *brush,
                   int32_t x,
                   int32_t y,
                   int32_t width,
                   int32_t height,
                   float startAngle,
                   float sweepAngle);
    Status FillPie(const TGPBrush *brush, const IRectF &rect, float startAngle, float sweepAngle);
    Status FillPath(const TGPBrush *brush, const TGPGraphicsPath *path);
    // Paints the pixels a clip to path followed by a fill of a larger area with brush would paint,
    // at a fraction of the cost: the outline is laid on the device the way a clip is, and no clip
    // mask is built. Hatches, whose origin follows the world, are filled as by FillPath.
    Status FillPathAsClip(const TGPBrush *brush, const TGPGraphicsPath *path);
    Status FillClosedCurve(const TGPBrush *brush, const TGPPointF *points, int32_t count);
    Status FillClosedCurve(const TGPBrush *brush,
                           const TGPPointF *points,
                           int32_t count,
                           FillMode fillMode,
                           float tension = 0.5f);
    Status FillClosedCurve(const TGPBrush *brush, const TGPPoint *points, int32_t count);
    Status FillClosedCurve(const TGPBrush *brush,
                           const TGPPoint *points,
                           int32_t count,
                           FillMode fillMode,
                           float tension = 0.5f);
    Status FillRegion(const TGPBrush *brush, const TGPRegion *region);

    // Text. A length of -1 takes the whole text; font, format and brush may each be absent
    // (an absent font or brush fails with InvalidParameter, an absent format lays out with the
    // generic default rules). A layout width or height of 0 leaves that direction unbounded.
    // A text measured with MeasureStringLayout can be drawn from its layout without laying it
    // out again.
    Status MeasureStringLayout(const QString &string_,
                               int32_t length,
                               const TGPFont *font,
                               const TGPRectF &layoutRect,
                               const TGPStringFormat *stringFormat,
                               TGPTextLayout &layout);
    Status DrawStringLayout(const TGPTextLayout &layout, const TGPBrush *brush);
    Status DrawString(const QString &string_,
                      int32_t length,
                      const TGPFont *font,
                      const TGPRectF &layoutRect,
                      const TGPStringFormat *stringFormat,
                      const TGPBrush *brush);
    Status DrawString(const QString &string_,
                      int32_t length,
                      const TGPFont *font,
                      const IRectF &layoutRect,
                      const TGPStringFormat *stringFormat,
                      const TGPBrush *brush);
    Status DrawString(const QString &string_,
                      int32_t length,
                      const TGPFont *font,
                      const TGPPointF &origin,
                      const TGPBrush *brush);
    Status DrawString(const QString &string_,
                      int32_t length,
                      const TGPFont *font,
                      const TGPPointF &origin,
                      const TGPStringFormat *stringFormat,
                      const TGPBrush *brush);
    // Platform-string forms: the whole text.
    Status DrawString(const QString &String_,
                      const TGPFont *Font,
                      const TRect &LayoutRect,
                      const TGPStringFormat *StringFormat,
                      const TGPBrush *Brush);
    Status DrawString(const QString &String_,
                      const TGPFont *Font,
                      const TGPRectF &LayoutRect,
                      const TGPStringFormat *StringFormat,
                      const TGPBrush *Brush);
    Status DrawString(const QString &String_,
                      const TGPFont *Font,
                      const IRectF &LayoutRect,
                      const TGPStringFormat *StringFormat,
                      const TGPBrush *Brush);

    Status MeasureString(const QString &string_,
                         int32_t length,
                         const TGPFont *font,
                         const TGPRectF &layoutRect,
                         const TGPStringFormat *stringFormat,
                         TGPRectF &boundingBox,
                         int32_t *codepointsFitted = nullptr,
                         int32_t *linesFilled = nullptr);
    Status MeasureString(const QString &string_,
                         int32_t length,
                         const TGPFont *font,
                         const IRectF &layoutRect,
                         const TGPStringFormat *stringFormat,
                         IRectF &boundingBox,
                         int32_t *codepointsFitted = nullptr,
                         int32_t *linesFilled = nullptr);
    Status MeasureString(const QString &string_,
                         int32_t length,
                         const TGPFont *font,
                         const TGPSizeF &layoutRectSize,
                         const TGPStringFormat *stringFormat,
                         TGPSizeF &size,
                         int32_t *codepointsFitted = nullptr,
                         int32_t *linesFilled = nullptr);
    Status MeasureString(const QString &string_,
                         int32_t length,
                         const TGPFont *font,
                         const TGPPointF &origin,
                         const TGPStringFormat *stringFormat,
                         TGPRectF &boundingBox);
    Status MeasureString(const QString &string_,
                         int32_t length,
                         const TGPFont *font,
                         const TGPPointF &origin,
                         const TGPStringFormat *stringFormat,
                         IRectF &boundingBox);
    Status MeasureString(const QString &string_,
                         int32_t length,
                         const TGPFont *font,
                         const TGPRectF &layoutRect,
                         TGPRectF &boundingBox);
    Status MeasureString(const QString &string_,
                         int32_t length,
                         const TGPFont *font,
                         const IRectF &layoutRect,
                         IRectF &boundingBox);
    Status MeasureString(const QString &string_,
                         int32_t length,
                         const TGPFont *font,
                         const TGPPointF &origin,
                         TGPRectF &boundingBox);
    Status MeasureString(const QString &string_,
                         int32_t length,
                         const TGPFont *font,
                         const TGPPointF &origin,
                         IRectF &boundingBox);
    // regions: regionCount regions that receive the areas of the format's measurable ranges
    // in world units.
    Status MeasureCharacterRanges(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPRectF &layoutRect,
                                  const TGPStringFormat *stringFormat,
                                  int32_t regionCount,
                                  TGPRegion *const *regions);
    Status MeasureCharacterRanges(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const IRectF &layoutRect,
                                  const TGPStringFormat *stringFormat,
                                  int32_t regionCount,
                                  TGPRegion *const *regions);
    // Glyphs placed one by one at positions (their baseline origins); flags are the published
    // driver string options (DriverStringOptionsCmapLookup and the others).
    Status DrawDriverString(const char16_t *text,
                            int32_t length,
                            const TGPFont *font,
                            const TGPBrush *brush,
                            const TGPPointF *positions,
                            int32_t flags,
                            const TGPMatrix *matrix);
    // Glyphs placed in world units. On devices that keep text a plain colour draws them as
    // text; every other brush and device fills their outlines.
    Status DrawPlacedGlyphs(const std::vector<TGPPlacedGlyph> &glyphs, const TGPBrush *brush);
    Status MeasureDriverString(const char16_t *text,
                               int32_t length,
                               const TGPFont *font,
                               const TGPPointF *positions,
                               int32_t flags,
                               const TGPMatrix *matrix,
                               TGPRectF &boundingBox);
    Status MeasureDriverString(const char16_t *text,
                               int32_t length,
                               const TGPFont *font,
                               const TGPPointF *positions,
                               int32_t flags,
                               const TGPMatrix *matrix,
                               IRectF &boundingBox);

    // Pictures. A negative destination width or height mirrors the picture.
    Status DrawCachedBitmap(const TGPCachedBitmap *cb, int32_t x, int32_t y);
    Status DrawImage(TGPImage *image, const TGPPointF &point);
    Status DrawImage(TGPImage *image, float x, float y);
    Status DrawImage(TGPImage *image, const TGPPoint &point);
    Status DrawImage(TGPImage *image, int32_t x, int32_t y);
    Status DrawImage(TGPImage *image, const TGPRectF &rect);
    Status DrawImage(TGPImage *image, float x, float y, float width, float height);
    Status DrawImage(TGPImage *image, const TGPRect &rect);
    Status DrawImage(TGPImage *image, int32_t x, int32_t y, int32_t width, int32_t height);
    Status DrawImage(TGPImage *image, const IRectF &rect);
    // destPoints: three points (top left, top right, bottom left of a parallelogram).
    Status DrawImage(TGPImage *image, const TGPPointF *destPoints, int32_t count);
    Status DrawImage(TGPImage *image, const TGPPoint *destPoints, int32_t count);
    Status DrawImage(TGPImage *image,
                     float x,
                     float y,
                     float srcx,
                     float srcy,
                     float srcwidth,
                     float srcheight,
                     Unit_ srcUnit);
    Status DrawImage(TGPImage *image,
                     int32_t x,
                     int32_t y,
                     int32_t srcx,
                     int32_t srcy,
                     int32_t srcwidth,
                     int32_t srcheight,
                     Unit_ srcUnit);
    Status DrawImage(TGPImage *image,
                     const TGPRectF &destRect,
                     float srcx,
                     float srcy,
                     float srcwidth,
                     float srcheight,
                     Unit_ srcUnit,
                     const TGPImageAttributes *imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr,
                     void *callbackData = nullptr);
    Status DrawImage(TGPImage *image,
                     const IRectF &destRect,
                     float srcx,
                     float srcy,
                     float srcwidth,
                     float srcheight,
                     Unit_ srcUnit,
                     const TGPImageAttributes *imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr,
                     void *callbackData = nullptr);
    Status DrawImage(TGPImage *image,
                     const TGPRect &destRect,
                     int32_t srcx,
                     int32_t srcy,
                     int32_t srcwidth,
                     int32_t srcheight,
                     Unit_ srcUnit,
                     const TGPImageAttributes *imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr,
                     void *callbackData = nullptr);
    Status DrawImage(TGPImage *image,
                     const TGPPointF *destPoints,
                     int32_t count,
                     float srcx,
                     float srcy,
                     float srcwidth,
                     float srcheight,
                     Unit_ srcUnit,
                     const TGPImageAttributes *imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr,
                     void *callbackData = nullptr);
    Status DrawImage(TGPImage *image,
                     const TGPPoint *destPoints,
                     int32_t count,
                     int32_t srcx,
                     int32_t srcy,
                     int32_t srcwidth,
                     int32_t srcheight,
                     Unit_ srcUnit,
                     const TGPImageAttributes *imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr,
                     void *callbackData = nullptr);

    // Hands the records of an enhanced metafile to the callback in file order; the destination
    // and attributes are not needed for that. Metafiles without EMF records report what the
    // metafile's walk reports (NotImplemented); an absent metafile or callback InvalidParameter.
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPPointF &destPoint,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPPoint &destPoint,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPRectF &destRect,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPRect &destRect,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const IRectF &destRect,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPPointF *destPoints,
                             int32_t count,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPPoint *destPoints,
                             int32_t count,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPPointF &destPoint,
                             const TGPRectF &srcRect,
                             Unit_ srcUnit,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPPointF &destPoint,
                             const IRectF &srcRect,
                             Unit_ srcUnit,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPPoint &destPoint,
                             const TGPRect &srcRect,
                             Unit_ srcUnit,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPRectF &destRect,
                             const TGPRectF &srcRect,
                             Unit_ srcUnit,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const IRectF &destRect,
                             const IRectF &srcRect,
                             Unit_ srcUnit,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPRect &destRect,
                             const TGPRect &srcRect,
                             Unit_ srcUnit,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPPointF *destPoints,
                             int32_t count,
                             const TGPRectF &srcRect,
                             Unit_ srcUnit,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPPointF *destPoints,
                             int32_t count,
                             const IRectF &srcRect,
                             Unit_ srcUnit,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile,
                             const TGPPoint *destPoints,
                             int32_t count,
                             const TGPRect &srcRect,
                             Unit_ srcUnit,
                             EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);

    // For the other classes of the layer.
    bool HasNativeGraphics() const { return nativeGraphics != nullptr; }
    // World units to device pixels (world transform, page unit and scale, containers); the
    // identity without a native object.
    QTransform WorldToDeviceTransform() const;
    // The clip in device pixels; an infinite clip gives the square of +-4194304.
    QPainterPath DeviceClipPath() const;
    // The device drawn on and its resolution; none without a native object.
    QPaintDevice *NativeDevice() const;
    // Whether the drawing ends in Qt's raster engine: pictures in memory, and widgets through
    // their backing store.
    bool PaintsWithRasterEngine() const;
    float DeviceDpiX() const;
    float DeviceDpiY() const;
    // Pictures made ready for this surface's pixels: the mapping fills use from the world to the
    // painter, whether fills are smoothed, and copying such pictures to whole pixels of the
    // painter, unscaled, under the clip and blended over what is there. Screen text fills each
    // glyph once this way and then only copies it, many times faster than filling outlines.
    QTransform WorldToPixelTransform() const;
    bool AntiAliasedFills() const;
    struct TPixelImage
    {
        const QImage *Image;
        QPoint Pos;
    };
    Status DrawPixelImages(const std::vector<TPixelImage> &Images);

    struct TGraphicsNative;

protected:
    // For the constructors of derived classes that need to set things up themselves.
    TGPGraphics(std::unique_ptr<TGraphicsNative> native, Status status);

private:
    Status CheckNative() const;
    // Draws or fills the geometry a helper path receives; composite forms share these.
    Status FillPainterPath(const TGPBrush *brush, const QPainterPath &worldPath);
    Status DrawBuiltPath(const TGPPen *pen, const TGPGraphicsPath &path, Status buildStatus);
    Status FillBuiltPath(const TGPBrush *brush, const TGPGraphicsPath &path, Status buildStatus);
    Status CombineDeviceClip(const QPainterPath &deviceArea, bool infinite, CombineMode mode);
    Status DrawImageCore(TGPImage *image,
                         const QTransform &unitToWorld,
                         const QRectF &sourcePixels,
                         const TGPImageAttributes *imageAttributes,
                         DrawImageAbort callback,
                         void *callbackData);
    Status DrawImageToParallelogram(TGPImage *image,
                                    const TGPPointF *destPoints,
                                    int32_t count,
                                    const QRectF &sourcePixels,
                                    const TGPImageAttributes *imageAttributes,
                                    DrawImageAbort callback,
                                    void *callbackData);
    Status SourceToPixels(TGPImage *image,
                          float srcx,
                          float srcy,
                          float srcwidth,
                          float srcheight,
                          Unit_ srcUnit,
                          QRectF &sourcePixels);
    Status WalkMetafileRecords(const TGPMetafile *metafile,
                               EnumerateMetafileProc callback,
                               void *callbackData);
    double FontEmSizeInWorld(const TGPFont *font) const;
    Status MeasureStringCore(const QString &string_,
                             int32_t length,
                             const TGPFont *font,
                             const TGPRectF &layoutRect,
                             const TGPStringFormat *stringFormat,
                             TGPRectF &boundingBox,
                             int32_t *codepointsFitted,
                             int32_t *linesFilled);
    Status DriverStringPaths(const char16_t *text,
                             int32_t length,
                             const TGPFont *font,
                             const TGPPointF *positions,
                             int32_t flags,
                             const TGPMatrix *matrix,
                             QPainterPath *glyphs,
                             TGPRectF *bounds,
                             QGlyphRun *run = nullptr);

    std::unique_ptr<TGraphicsNative> nativeGraphics;
};

// Keeps the graphics state of a surface and restores it on every way out of a scope, also when
// drawing raises.
class TGPGraphicsStateKeeper
{
public:
    explicit TGPGraphicsStateKeeper(TGPGraphics &graphics)
        : FGraphics(graphics)
        , FState(graphics.Save())
    {
    }
    ~TGPGraphicsStateKeeper() { FGraphics.Restore(FState); }
    TGPGraphicsStateKeeper(const TGPGraphicsStateKeeper &) = delete;
    TGPGraphicsStateKeeper &operator=(const TGPGraphicsStateKeeper &) = delete;

private:
    TGPGraphics &FGraphics;
    GraphicsState FState;
};

} // namespace opv
