#pragma once
// A drawing object for drawing in logical units (device pixels, tenths or hundredths of a
// millimetre): every coordinate is converted to device pixels and drawn on an output canvas.
// Output goes into a 24-bit tile bitmap, rendered tile by tile so that a large picture needs
// bounded memory, or straight onto a printer's painter, optionally turned by 180 degrees.
#include "base/Basics.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/FontStuff.h"
#include "graphics/GPBlendFills.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace opv {

enum TMapMode { mmPixel, mmLoMetric, mmHiMetric };

// The pen styles of the platform's pens, in its order.
enum TCanvasPenStyle {
    cpsSolid,
    cpsDash,
    cpsDot,
    cpsDashDot,
    cpsDashDotDot,
    cpsClear,
    cpsInsideFrame
};

// Extended pen styles: a dash style of TCanvasPenStyle in the low nibble combined with an end cap
// and a join (the platform's values, so stored styles keep their meaning).
inline constexpr uint32_t PenEndCapRound = 0x0000;
inline constexpr uint32_t PenEndCapSquare = 0x0100;
inline constexpr uint32_t PenEndCapFlat = 0x0200;
inline constexpr uint32_t PenJoinRound = 0x0000;
inline constexpr uint32_t PenJoinBevel = 0x1000;
inline constexpr uint32_t PenJoinMiter = 0x2000;

// The results of the clip operations, in the platform's order: an error, an empty clip, a clip of
// one rectangle, a clip of several.
enum TRegionResult { rrError, rrNullRegion, rrSimpleRegion, rrComplexRegion };

// How polygons are filled where their outline crosses itself.
enum TPolyFillMode { pfmAlternate = 1, pfmWinding = 2 };

enum TCanvasOrientation { coLeftToRight, coRightToLeft };

// The raster operations of the stretch copies. Anything but a plain copy works only on a tile
// bitmap (a printer cannot combine with what it has printed); elsewhere it paints nothing.
enum TRasterOp { ropSrcCopy, ropSrcPaint, ropSrcAnd, ropSrcInvert, ropNotSrcCopy, ropDstInvert };

// Path and pen operations on a platform canvas: a painter drawing in device pixels without
// smoothing. While a path is open (BeginPath to EndPath) the line operations add to the path
// instead of drawing.
class TMyCanvas
{
public:
    explicit TMyCanvas(QPainter *Painter);

    QPainter *Handle() const { return FPainter; }

    QPen Pen() const;
    void SetPen(const QPen &Pen);
    QBrush Brush() const;
    void SetBrush(const QBrush &Brush);
    QFont Font() const;
    void SetFont(const QFont &Font);
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Color) { FFontColor = Color; }
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(const TPoint &Pos) { FPenPos = Pos; }
    TRect ClipRect() const;
    int32_t TextFlags = 0;
    TRasterOp CopyMode = ropSrcCopy;
    TCanvasOrientation CanvasOrientation = coLeftToRight;

    void BeginPath();
    void CloseFigure();
    void EndPath();
    bool PathOpen() const { return FPathOpen; }
    const QPainterPath &Path() const { return FPath; }
    void StrokePath();
    void FillPath();
    void StrokeAndFillPath();
    // The closed path as a region; the path is used up.
    QRegion PathToRegion();

    // Width in device pixels; 0 is the thinnest line.
    void UsePen(int32_t Width, TColor Color, TCanvasPenStyle Style);
    // A geometric pen with a solid brush of the colour; ExtStyle combines a dash style with an
    // end cap and a join.
    void UsePen(int32_t Width, TColor Color, uint32_t ExtStyle);

    void MoveTo(int32_t X, int32_t Y);
    void LineTo(int32_t X, int32_t Y);
    void Polyline(const QList<QPoint> &Points);
    void PolylineTo(const QList<QPoint> &Points);
    void PolyBezier(const QList<QPoint> &Points);
    void PolyBezierTo(const QList<QPoint> &Points);
    void Polygon(const QList<QPoint> &Points, TPolyFillMode FillMode = pfmAlternate);
    void PolyPolygon(const QList<QPoint> &Points,
                     const QList<int32_t> &Counts,
                     TPolyFillMode FillMode = pfmAlternate);
    // Rectangles and ellipses with the right and bottom edges just outside, as TRect counts them.
    void Rectangle(const TRect &Rect);
    void RoundRect(const TRect &Rect, int32_t EllipseWidth, int32_t EllipseHeight);
    void Ellipse(const TRect &Rect);
    void Arc(const TRect &Rect, const QPoint &Start, const QPoint &End);
    void Chord(const TRect &Rect, const QPoint &Start, const QPoint &End);
    void Pie(const TRect &Rect, const QPoint &Start, const QPoint &End);
    void FillRect(const TRect &Rect);
    void FillRect(const TRect &Rect, const QBrush &Brush);
    void FrameRect(const TRect &Rect);
    void DrawFocusRect(const TRect &Rect);
    // Text with its top-left corner at (X, Y) in the canvas font and font colour.
    void TextOut(int32_t X, int32_t Y, const QString &Text);
    QSize TextExtent(const QString &Text) const;

    // Selects a font turned by Angle (tenths of a degree); TextOut then draws turned.
    TRotatedFontSelection SelectRotationFont(const QFont &Font, int32_t Angle);
    void RestoreRotationFont(const TRotatedFontSelection &Old);
    bool FontRotated() const { return FRotated; }

private:
    void AddArc(QPainterPath &Path,
                const TRect &Rect,
                const QPoint &Start,
                const QPoint &End,
                bool MoveToStart) const;
    // A line added to the path without a figure open starts one at the pen position.
    void StartFigure();
    static bool ThinPen(const QPen &Pen);
    void StrokeOutline(const QPainterPath &Path);
    // Fills with the brush, then outlines with the pen.
    void DrawShape(const QPainterPath &Path);
    // A closed figure or an arc: added to the open path as a finished figure, else drawn
    // (filled and outlined, or only outlined).
    void AddOrDraw(const QPainterPath &Shape);
    void AddOrStroke(const QPainterPath &Outline);

    QPainter *FPainter = nullptr;
    QPainterPath FPath;
    bool FPathOpen = false;
    bool FFigureOpen = false;
    TPoint FPenPos;
    TColor FFontColor = 0;
    bool FRotated = false;
    TRotatedFontSelection FRotation;
};

// A drawing in logical units onto a tile bitmap or a printer. Without an open drawing every
// drawing operation does nothing and every measure is 0.
class TOrvCanvas
{
public:
    // Reads the machine's physical memory for the tile budget.
    explicit TOrvCanvas(TMapMode MapMode);
    // The tile budget taken from the given physical memory in bytes.
    TOrvCanvas(TMapMode MapMode, uint64_t PhysicalMemory);
    ~TOrvCanvas();
    TOrvCanvas(const TOrvCanvas &) = delete;
    TOrvCanvas &operator=(const TOrvCanvas &) = delete;

    // The machine's physical memory in bytes (0 when the system does not tell).
    static uint64_t SystemPhysicalMemory();
    // The largest tile in bytes whatever the machine: what a 32-bit memory figure allowed.
    static constexpr int64_t MaxBufSize = int64_t(512) * 1024 * 1024;

    // Conversions of unit values (U) and pixel values (P).
    int32_t UnitToPx(double U) const;
    int32_t PxToUnit(double P) const;
    void UnitToPx(QList<QPoint> &Points) const;
    void PxToUnit(QList<QPoint> &Points) const;
    int32_t GetX(int32_t U) const;
    int32_t GetY(int32_t U) const;
    QPoint GetPt(const TPoint &P) const;
    QPoint GetPt(int32_t X, int32_t Y) const;
    TRect GetR(const TRect &R) const;
    QList<QPoint> GetPts(const QList<QPoint> &Points) const;
    void LPtoDP(TPoint &P) const;
    void LPtoDP(TRect &R) const;
    void LPtoDP(QList<QPoint> &Points) const;
    TPoint GetLP(const TPoint &P) const;
    void DPtoLP(TPoint &P) const;
    void DPtoLP(TRect &R) const;
    void DPtoLP(QList<QPoint> &Points) const;
    TRect GetLRect(const TRect &R) const;

    // Memory drawing; the short forms put the drawing's left and top at 0 or at the rectangle's
    // corner. A resolution of 0 or less, or a drawing without pixels, opens nothing.
    void BeginDraw(int32_t Width, int32_t Height, TColor Background, int32_t Resolution);
    void BeginDraw(int32_t Left,
                   int32_t Top,
                   TColor Background,
                   int32_t Resolution,
                   int32_t Height,
                   int32_t Width);
    void BeginDraw(const TRect &Rect, int32_t Resolution, TColor Background);
    void EndDraw();
    // Copies the tile bitmap into Rect (device pixels of Canvas), then closes.
    void EndDraw(QPainter &Canvas, const TRect &Rect);
    void EndDraw(QPainter &Canvas, const QRect &Rect);
    // Copies the current tile onto Target (drawing in TargetMode) and moves to the next tile;
    // whether another tile remains.
    bool NextTile(QPainter &Target, TMapMode TargetMode, bool Grey, bool Turned);

    // Straight onto the printer's painter, whose device gives the resolution.
    void BeginPrint(QPainter &Printer, int32_t Width, int32_t Height, bool Turned);
    void BeginPrint(QPainter &Printer, const TRect &Rect, bool Turned);
    void BeginPrint(
        QPainter &Printer, int32_t Left, int32_t Top, int32_t Width, int32_t Height, bool Turned);
    void EndPrint();

    bool HasHandle() const { return FOutCanvas != nullptr; }
    QPoint CenterTo(const TRect &Rect);
    QPoint GetViewportOrg() const { return QPoint(FOutOffsetX, FOutOffsetY); }
    QPoint SetViewportOrg(const QPoint &P);
    QPoint GetWindowOrg() const { return QPoint(FLogOffsetX, FLogOffsetY); }
    QPoint SetWindowOrg(const QPoint &P);

    TMyCanvas *OutCanvas() const { return FOutCanvas.get(); }
    // The tile bitmap of memory drawing (null outside one).
    const QImage &Bitmap() const { return FBitmap; }
    int64_t BufSize() const { return FBufSize; }
    int64_t LineLen() const { return FLineLen; }
    TMapMode MapMode() const { return FMapMode; }
    int32_t TileLeft() const;
    int32_t TileTop() const;
    int32_t TileWidth() const { return FTileWidth; }
    int32_t TileHeight() const { return FTileHeight; }
    int32_t TileSizeX() const { return FTileSizeX; }
    int32_t TileSizeY() const { return FTileSizeY; }
    int32_t HorzTiles() const { return FHorzTiles; }
    int32_t VertTiles() const { return FVertTiles; }
    int64_t TileCount() const { return int64_t(FHorzTiles) * FVertTiles; }
    bool DirectPrint() const { return FDirectPrint; }
    bool Flipped() const { return FFlipped; }
    int32_t OutDPI() const { return FOutDPI; }
    int32_t MaxPixelX() const { return FMaxPixelX; }
    int32_t MaxPixelY() const { return FMaxPixelY; }

    // Passed through to the output canvas.
    TRect ClipRect() const;
    QPainter *Handle() const;
    TCanvasOrientation CanvasOrientation() const;
    TPoint PenPos() const;
    void SetPenPos(const TPoint &Pos);
    int32_t TextFlags() const;
    void SetTextFlags(int32_t Flags);
    QBrush Brush() const;
    void SetBrush(const QBrush &Brush);
    TRasterOp CopyMode() const;
    void SetCopyMode(TRasterOp Mode);
    QFont Font() const;
    // Takes the font and sizes it for the output by its point size.
    void SetFont(const QFont &Font);
    QPen Pen() const;
    void SetPen(const QPen &Pen);

    // Clipping in device regions.
    void SaveClipRgn();
    void RestoreClipRgn();
    void ClearClipRgns();
    int32_t SavedClipRgnCount() const { return int32_t(FClipRgns.size()); }
    TRegionResult IntersectClipRect(const TRect &Rect);
    TRegionResult IntersectClipRect(const TRect &Rect, double Angle);
    TRegionResult IntersectClipRgn(const QRegion &Rgn);
    QRegion CreateEllipticRgn(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) const;
    QRegion CreateEllipticRgnIndirect(const TRect &Rect) const;
    QRegion CreatePolygonRgn(const QList<QPoint> &Points, TPolyFillMode FillMode) const;
    QRegion CreatePolyPolygonRgn(const QList<QPoint> &Points,
                                 TPolyFillMode FillMode,
                                 const QList<int32_t> &Counts) const;
    QRegion CreateRectRgnIndirect(const TRect &Rect) const;
    QRegion CreateRoundRectRgn(int32_t Left,
                               int32_t Top,
                               int32_t Right,
                               int32_t Bottom,
                               int32_t EllipseWidth,
                               int32_t EllipseHeight) const;
    QRegion
    CreateRoundRectRgn(const TRect &Rect, int32_t EllipseWidth, int32_t EllipseHeight) const;

    // Fills and pictures.
    void FillRect(const TRect &Rect);
    void FillRect(const TRect &Rect, TColor Color);
    void FillRect(const TRect &Rect, TColor Color, uint8_t Alpha);
    // Bitmap tiles at their size in 96 dots per inch, side by side from the rectangle's top-left
    // corner, clipped to the region, the rectangle or the winding polygon.
    void BitmapFill(const QRegion &Rgn, const TRect &Rect, const QImage &Bitmap);
    void BitmapFill(const TRect &Rect, const QImage &Bitmap);
    void BitmapFill(const QList<QPoint> &Points, const QImage &Bitmap, const TRect &Rect);
    void BlendFillRgn(const QRegion &Rgn,
                      const TRect &Rect,
                      TColor Color1,
                      TColor Color2,
                      TBlendFillType Fill,
                      int32_t Steps = 255,
                      int32_t Density = 1);
    void BlendFillRgn(const QRegion &Rgn,
                      const TRect &Rect,
                      const TColorInfo &Info,
                      int32_t Steps = 255,
                      int32_t Density = 1);
    void BlendFillRect(const TRect &RgnRect,
                       const TRect &Rect,
                       TColor Color1,
                       TColor Color2,
                       TBlendFillType Fill,
                       int32_t Steps = 255,
                       int32_t Density = 1);
    void BlendFillRect(const TRect &RgnRect,
                       const TRect &Rect,
                       const TColorInfo &Info,
                       int32_t Steps = 255,
                       int32_t Density = 1);
    void BlendFillPolygon(const QList<QPoint> &Points,
                          const TRect &Rect,
                          TColor Color1,
                          TColor Color2,
                          TBlendFillType Fill,
                          int32_t Steps = 255,
                          int32_t Density = 1);
    void BlendFillPolygon(const QList<QPoint> &Points,
                          const TRect &Rect,
                          const TColorInfo &Info,
                          int32_t Steps = 255,
                          int32_t Density = 1);
    // A 24-bit bitmap of the converted rectangle's size, with the output's pixels under it when
    // WithBackground (white elsewhere).
    QImage CreateBitmap(const TRect &Rect, bool WithBackground) const;
    // Rect in device pixels.
    void DrawTransparentBitmap(const TRect &Rect,
                               const QImage &Bitmap,
                               TColor TransparentColor,
                               bool UseTransparency);
    void DrawRotateBitmap(const TPoint &Center,
                          const QImage &Bitmap,
                          TColor TransparentColor,
                          bool UseTransparency,
                          double Angle);
    void DrawRotateBitmap(const TRect &Rect,
                          const QImage &Bitmap,
                          TColor TransparentColor,
                          bool UseTransparency,
                          double Angle);
    void
    DrawRotateBitmap(const TPoint &Center, const QImage &Bitmap, double Angle, const QImage &Mask);
    void
    DrawRotateBitmap(const TRect &Rect, const QImage &Bitmap, double Angle, const QImage &Mask);
    // Source rectangles in the source's own pixels scaled like units.
    void
    StretchBlt(const TRect &Dest, const QImage &Source, const TRect &SourceRect, TRasterOp Rop);
    void StretchBlt(int32_t X,
                    int32_t Y,
                    int32_t Width,
                    int32_t Height,
                    const QImage &Source,
                    int32_t SourceX,
                    int32_t SourceY,
                    int32_t SourceWidth,
                    int32_t SourceHeight,
                    TRasterOp Rop);
    // Source and mask positions in pixels; white mask pixels leave the destination as it is.
    void TransparentStretchBlt(const TRect &Dest,
                               const QImage &Source,
                               const TRect &SourceRect,
                               const QImage &Mask,
                               const QPoint &MaskPos);
    void CopyRect(const TRect &Dest, const QImage &Source, const TRect &SourcePixels);
    void
    BrushCopy(const TRect &Dest, const QImage &Source, const TRect &SourcePixels, TColor Color);
    void Draw(int32_t X, int32_t Y, const QImage &Picture);
    void StretchDraw(const TRect &Rect, const QImage &Picture);

    // Text.
    void TextOut(int32_t X, int32_t Y, const QString &Text);
    void TextRect(const TRect &Rect, int32_t X, int32_t Y, const QString &Text);
    void ExtTextOut(int32_t X, int32_t Y, const QString &Text, const TRect *Rect, bool Clipped);
    QSize TextExtent(const QString &Text) const;
    int32_t TextWidth(const QString &Text) const;
    int32_t TextHeight(const QString &Text) const;
    // Draws into the converted rectangle (Qt alignment and text flags); with CalcRect only
    // measures. Rect comes back in units; the result is the text height in units.
    int32_t DrawText(const QString &Text, TRect &Rect, int32_t Format, bool CalcRect = false);
    void DrawMultiFontText(const TRect &Rect,
                           const QStringList &Texts,
                           TTextLayout VertAlign,
                           TAlignment HorzAlign,
                           const QList<QFont> &Fonts);
    void ResizeFont(double PointSize);
    TRotatedFontSelection SetRotationFont(const QFont &Font, int32_t Angle);
    void RestoreNormalFont(const TRotatedFontSelection &Old);

    // Shapes and paths.
    void MoveTo(int32_t X, int32_t Y);
    void MoveTo(const TPoint &P);
    void LineTo(int32_t X, int32_t Y);
    void LineTo(const TPoint &P);
    void Polyline(const QList<QPoint> &Points);
    void PolylineTo(const QList<QPoint> &Points);
    void Polygon(const QList<QPoint> &Points);
    void PolyPolygon(const QList<QPoint> &Points, const QList<int32_t> &Counts);
    void PolyBezier(const QList<QPoint> &Points);
    void PolyBezierTo(const QList<QPoint> &Points);
    void Rectangle(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
    void Rectangle(const TRect &Rect);
    void RoundRect(int32_t Left,
                   int32_t Top,
                   int32_t Right,
                   int32_t Bottom,
                   int32_t EllipseWidth,
                   int32_t EllipseHeight);
    void RoundRect(const TRect &Rect, int32_t EllipseWidth, int32_t EllipseHeight);
    void Ellipse(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
    void Ellipse(const TRect &Rect);
    void Arc(const TRect &Rect, const TPoint &Start, const TPoint &End);
    void Chord(const TRect &Rect, const TPoint &Start, const TPoint &End);
    void Pie(const TRect &Rect, const TPoint &Start, const TPoint &End);
    void FrameRect(const TRect &Rect);
    void DrawFocusRect(const TRect &Rect);
    // Fills the area of the colour under the point (device pixels of the tile) with the brush.
    void FloodFill(int32_t X, int32_t Y, TColor Color);
    void RotatedRectangle(const TRect &Rect, double Angle);
    void BeginPath();
    void CloseFigure();
    void EndPath();
    void StrokePath();
    void UsePen(int32_t Width, TColor Color, TCanvasPenStyle Style);
    void UsePen(int32_t Width, TColor Color, uint32_t ExtStyle);
    void Refresh();
    bool HandleAllocated() const { return HasHandle(); }
    // Device pixels of the tile; clNone without a drawing.
    TColor GetPixel(int32_t X, int32_t Y) const;
    void SetPixel(int32_t X, int32_t Y, TColor Color);

    // The corners of Rect turned by Angle degrees about its centre, top-left, top-right,
    // bottom-right, bottom-left, and the first again when Closed.
    static QList<QPoint> TurnedRect(const TRect &Rect, double Angle, bool Closed);

private:
    void SetFactors(int32_t Resolution);
    bool SetDrawingSize(int32_t Width, int32_t Height);
    void CalcTileSize();
    void ApplyViewport();
    QRegion CurrentClip() const;
    void SelectClip(const QRegion &Rgn);
    void TileBitmaps(const TRect &Rect, const QImage &Bitmap);
    // Raster work straight on the tile's pixels, with the tile's painter closed meanwhile.
    void ModifyTile(const std::function<void(QImage &)> &Change);
    void ClearTile();
    QRegion TurnedClip(const QPoint &Center, const QSize &Size, double Angle) const;

    QImage FBitmap;
    std::unique_ptr<QPainter> FTilePainter;
    QPainter *FPrinter = nullptr;
    int64_t FBufSize = 0;
    int64_t FLineLen = 0;
    bool FDirectPrint = false;
    QTransform FSavedTransform;
    // The printer's mapping while printing: turned by 180 degrees or none.
    QTransform FBaseTransform;
    bool FFlipped = false;
    int32_t FTileWidth = 0;
    int32_t FTileHeight = 0;
    int32_t FTileSizeX = 0;
    int32_t FTileSizeY = 0;
    int32_t FTilePosX = 0;
    int32_t FTilePosY = 0;
    int32_t FHorzTiles = 0;
    int32_t FVertTiles = 0;
    std::unique_ptr<TMyCanvas> FOutCanvas;
    TMapMode FMapMode = mmPixel;
    // An empty saved region stands for no clipping.
    std::vector<QRegion> FClipRgns;
    int32_t FOutDPI = 0;
    double FUnitToPx = 1;
    double FPxToUnit = 1;
    double FFSToPx = 1;
    int32_t FMaxWidth = 0;
    int32_t FMaxHeight = 0;
    int32_t FMaxPixelX = 0;
    int32_t FMaxPixelY = 0;
    int32_t FLogOffsetX = 0;
    int32_t FLogOffsetY = 0;
    int32_t FOutOffsetX = 0;
    int32_t FOutOffsetY = 0;
    QRgb FBackground = 0xFFFFFFFF;
};

} // namespace opv
