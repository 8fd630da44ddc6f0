#pragma once
#include "base/Basics.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace opv {

class TGPMatrix;
class TGPPen;
class TGPGraphics;
class TGPFontFamily;
class TGPStringFormat;

// The flatness the layer uses when none is given: curves are replaced by chords that stay
// within a quarter of a unit of the exact curve.
inline constexpr float FlatnessDefault = 0.25f;

// Replaces the cubic Bezier p[0]..p[3] by chords that deviate at most flatness from the curve,
// by halving the parameter interval until each piece is flat enough. Appends the end points of
// the chords (not p[0]) to out. The same input always gives the same points.
void FlattenBezier(const TGPPointF p[4], float flatness, std::vector<TGPPointF> &out);

// The figures of a path (points and point types) flattened with flatness into closed polygons,
// for the area tests of paths and regions.
using TGPPolygon = std::vector<QPointF>;
std::vector<TGPPolygon> FlattenToPolygons(const std::vector<TGPPointF> &points,
                                          const std::vector<uint8_t> &types,
                                          float flatness);
// Whether (x, y) lies inside the polygons under the fill mode. Left and top edges of an area
// belong to it, right and bottom edges do not, so areas that adjoin never share a point.
bool PolygonsContain(const std::vector<TGPPolygon> &polygons,
                     FillMode fillMode,
                     double x,
                     double y);

// A sequence of figures made of lines and cubic Beziers, kept as points and one-byte point
// types (start, line, Bezier, with the close, marker and dash-mode flags), so that figures,
// markers and point runs survive every operation exactly as stored.
class TGPGraphicsPath : public TGdiplusBase
{
public:
    explicit TGPGraphicsPath(FillMode fillMode = FillModeAlternate);
    TGPGraphicsPath(const TGPPointF *points,
                    const uint8_t *types,
                    int32_t count,
                    FillMode fillMode = FillModeAlternate);
    TGPGraphicsPath(const TGPPoint *points,
                    const uint8_t *types,
                    int32_t count,
                    FillMode fillMode = FillModeAlternate);
    // A path holding the polygon Points; the polygon's status becomes the object's status.
    TGPGraphicsPath(std::span<const TGPPointF> Points, FillMode fillMode);
    TGPGraphicsPath(const TGPRectF &Rect, FillMode fillMode);
    explicit TGPGraphicsPath(const TGPGraphicsPath *path);
    ~TGPGraphicsPath() override;

    // Always a new path; a failure of the copy is stored in this object.
    std::unique_ptr<TGPGraphicsPath> Clone();

    Status Reset();
    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();
    Status SetMarker();
    Status ClearMarkers();
    Status Reverse();

    FillMode GetFillMode();
    Status SetFillMode(FillMode fillmode);

    Status GetPathData(TPathData &pathData);
    Status GetLastPoint(TGPPointF &lastPoint);
    TGPPointF GetLastPoint();
    int32_t GetPointCount();
    Status GetPathTypes(uint8_t *types, int32_t count);
    Status GetPathPoints(TGPPointF *points, int32_t count);
    Status GetPathPoints(TGPPoint *points, int32_t count);

    Status AddLine(float x1, float y1, float x2, float y2);
    Status AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    Status AddLine(const TGPPointF &pt1, const TGPPointF &pt2);
    Status AddLine(const TGPPoint &pt1, const TGPPoint &pt2);
    Status AddLines(const TGPPointF *points, int32_t count);
    Status AddLines(const TGPPoint *points, int32_t count);
    Status AddLinesF(std::span<const TGPPointF> points);
    Status AddLinesI(std::span<const TGPPoint> points);

    // Pen-like building: AddMoveTo adds the zero-length line P-P; AddLineTo and AddBezierTo
    // start at the path's last point.
    Status AddMoveTo(const TGPPointF &P);
    Status AddMoveTo(const TGPPoint &P);
    Status AddMoveTo(float X, float Y);
    Status AddMoveTo(int32_t X, int32_t Y);
    Status AddLineTo(const TGPPointF &P);
    Status AddLineTo(const TGPPoint &P);
    Status AddLineTo(float X, float Y);
    Status AddLineTo(int32_t X, int32_t Y);
    Status AddBezierTo(const TGPPointF &pt2, const TGPPointF &pt3, const TGPPointF &pt4);

    Status AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status
    AddArc(int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle);
    Status AddArc(const TGPRectF &rect, float startAngle, float sweepAngle);
    Status AddArc(const TGPRect &rect, float startAngle, float sweepAngle);
    // The rectangle's raw X, Y, width and height.
    Status AddArc(const IRectF &rect, float startAngle, float sweepAngle);
    // A quarter circle of radius size about the centre (x, y), from startAngle on.
    Status AddArc90(float x, float y, float size, float startAngle);
    Status AddArc90(int32_t x, int32_t y, int32_t size, float startAngle);

    Status
    AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    Status AddBezier(int32_t x1,
                     int32_t y1,
                     int32_t x2,
                     int32_t y2,
                     int32_t x3,
                     int32_t y3,
                     int32_t x4,
                     int32_t y4);
    Status AddBezier(const TGPPointF &pt1,
                     const TGPPointF &pt2,
                     const TGPPointF &pt3,
                     const TGPPointF &pt4);
    Status
    AddBezier(const TGPPoint &pt1, const TGPPoint &pt2, const TGPPoint &pt3, const TGPPoint &pt4);
    Status AddBeziers(const TGPPointF *points, int32_t count);
    Status AddBeziers(const TGPPoint *points, int32_t count);
    Status AddBeziers(std::span<const TGPPointF> points);

    // Cardinal splines; the default tension is 0.5.
    Status AddCurve(const TGPPointF *points, int32_t count);
    Status AddCurve(const TGPPointF *points, int32_t count, float tension);
    Status AddCurve(const TGPPointF *points,
                    int32_t count,
                    int32_t offset,
                    int32_t numberOfSegments,
                    float tension);
    Status AddCurve(const TGPPoint *points, int32_t count);
    Status AddCurve(const TGPPoint *points, int32_t count, float tension);
    Status AddCurve(const TGPPoint *points,
                    int32_t count,
                    int32_t offset,
                    int32_t numberOfSegments,
                    float tension);
    Status AddClosedCurve(const TGPPointF *points, int32_t count);
    Status AddClosedCurve(const TGPPointF *points, int32_t count, float tension);
    Status AddClosedCurve(const TGPPoint *points, int32_t count);
    Status AddClosedCurve(const TGPPoint *points, int32_t count, float tension);

    Status AddRectangle(const TGPRectF &rect);
    Status AddRectangle(const TGPRect &rect);
    Status AddRectangle(const TRect &rect);
    Status AddRectangle(const IRectF &rect); // raw
    Status AddRectangles(const TGPRectF *rects, int32_t count);
    Status AddRectangles(const TGPRect *rects, int32_t count);

    // The outline of DrawRoundRect as one closed figure.
    Status AddRoundRect(const TGPRectF &Rect, float RoundW, float RoundH);
    Status AddRoundRect(const TGPRect &Rect, int32_t RoundW, int32_t RoundH);
    Status AddRoundRect(const TRect &Rect, int32_t RoundW, int32_t RoundH);
    Status AddRoundRect(const IRectF &Rect, float RoundW, float RoundH); // normalised

    Status AddEllipse(float x, float y, float width, float height);
    Status AddEllipse(int32_t x, int32_t y, int32_t width, int32_t height);
    Status AddEllipse(const TGPRectF &rect);
    Status AddEllipse(const TGPRect &rect);
    Status AddEllipse(const IRectF &rect); // raw

    Status AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status
    AddPie(int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle);
    Status AddPie(const TGPRectF &rect, float startAngle, float sweepAngle);
    Status AddPie(const TGPRect &rect, float startAngle, float sweepAngle);
    Status AddPie(const IRectF &rect, float startAngle, float sweepAngle); // raw

    Status AddPolygon(const TGPPointF *points, int32_t count);
    Status AddPolygon(const TGPPoint *points, int32_t count);
    Status AddPolygon(std::span<const TGPPointF> points);
    Status AddPolygonF(std::span<const TGPPointF> points);
    Status AddPolygonI(std::span<const TGPPoint> points);

    // addingPath may be absent. connect joins its first figure to this path's open last figure.
    Status AddPath(const TGPGraphicsPath *addingPath, bool connect);
    // Adds a copy of addingPath moved by Pos; addingPath is not changed.
    Status AddPath(const TGPGraphicsPath *addingPath, const TGPPointF &Pos, bool connect);

    // The outlines of the glyphs of text laid out as by DrawString. length -1 takes the whole
    // text; family and format may be absent. An origin lays out in the unbounded rectangle
    // (origin, 0, 0).
    Status AddString(const QString &string_,
                     int32_t length,
                     const TGPFontFamily *family,
                     int32_t style,
                     float emSize,
                     const TGPPointF &origin,
                     const TGPStringFormat *format);
    Status AddString(const QString &string_,
                     int32_t length,
                     const TGPFontFamily *family,
                     int32_t style,
                     float emSize,
                     const TGPPoint &origin,
                     const TGPStringFormat *format);
    Status AddString(const QString &string_,
                     int32_t length,
                     const TGPFontFamily *family,
                     int32_t style,
                     float emSize,
                     const TGPRectF &layoutRect,
                     const TGPStringFormat *format);
    Status AddString(const QString &string_,
                     int32_t length,
                     const TGPFontFamily *family,
                     int32_t style,
                     float emSize,
                     const TGPRect &layoutRect,
                     const TGPStringFormat *format);
    Status AddString(const QString &string_,
                     int32_t length,
                     const TGPFontFamily *family,
                     int32_t style,
                     float emSize,
                     const IRectF &layoutRect, // normalised
                     const TGPStringFormat *format);

    // An absent matrix leaves the path unchanged and returns Ok.
    Status Transform(const TGPMatrix *matrix);
    Status Translate(float DeltaX, float DeltaY);
    Status RotateAt(float angle, const TGPPointF &center);
    Status RotateAtCenter(float angle);

    // The box of all points (Bezier control points included) after matrix; with a pen the box
    // of the area the pen covers.
    Status
    GetBounds(TGPRectF &bounds, const TGPMatrix *matrix = nullptr, const TGPPen *pen = nullptr);
    Status
    GetBounds(TGPRect &bounds, const TGPMatrix *matrix = nullptr, const TGPPen *pen = nullptr);
    // Empties bounds first; it receives a new rectangle only when the call succeeds.
    Status
    GetBounds(IRectF &bounds, const TGPMatrix *matrix = nullptr, const TGPPen *pen = nullptr);

    Status Flatten(const TGPMatrix *matrix = nullptr, float flatness = FlatnessDefault);
    Status
    Widen(const TGPPen *pen, const TGPMatrix *matrix = nullptr, float flatness = FlatnessDefault);
    Status Outline(const TGPMatrix *matrix = nullptr, float flatness = FlatnessDefault);
    // destPoints: three (parallelogram) or four (quadrilateral: top left, top right, bottom
    // left, bottom right) points onto which srcRect is mapped.
    Status Warp(const TGPPointF *destPoints,
                int32_t count,
                const TGPRectF &srcRect,
                const TGPMatrix *matrix = nullptr,
                WarpMode warpMode = WarpModePerspective,
                float flatness = FlatnessDefault);
    Status Warp(const TGPPointF *destPoints,
                int32_t count,
                const IRectF &srcRect, // raw
                const TGPMatrix *matrix = nullptr,
                WarpMode warpMode = WarpModePerspective,
                float flatness = FlatnessDefault);

    bool IsVisible(float x, float y, const TGPGraphics *g = nullptr);
    bool IsVisible(const TGPPointF &point, const TGPGraphics *g = nullptr);
    bool IsVisible(int32_t x, int32_t y, const TGPGraphics *g = nullptr);
    bool IsVisible(const TGPPoint &point, const TGPGraphics *g = nullptr);
    bool IsOutlineVisible(float x, float y, const TGPPen *pen, const TGPGraphics *g = nullptr);
    bool
    IsOutlineVisible(const TGPPointF &point, const TGPPen *pen, const TGPGraphics *g = nullptr);
    bool IsOutlineVisible(int32_t x, int32_t y, const TGPPen *pen, const TGPGraphics *g = nullptr);
    bool IsOutlineVisible(const TGPPoint &point, const TGPPen *pen, const TGPGraphics *g = nullptr);

    // The stored model, for the other classes of the layer.
    const std::vector<TGPPointF> &PathPoints() const { return FPoints; }
    const std::vector<uint8_t> &PathTypes() const { return FTypes; }
    FillMode PathFillMode() const { return FFillMode; }
    bool HasNativePath() const { return FHasNative; }

    // The path for drawing with Qt: Beziers as cubics, closed figures closed, fill rule from the
    // fill mode (alternate: odd-even, winding: winding).
    QPainterPath ToPainterPath() const;
    // Appends Qt's path as figures of this path: moveTo starts a figure, lineTo adds a line,
    // cubicTo three Bezier points; a figure that returns to its start is marked closed.
    void AppendPainterPath(const QPainterPath &path, bool connect = false);

private:
    friend class TGPGraphicsPathIterator;

    // Common forms of the Add operations; they report InvalidParameter without a native path.
    Status CheckNative();
    // Appends points of one open figure: the first point starts a figure unless the current one
    // is open, in which case it joins it (and is dropped when equal to the last point).
    void AppendOpen(const TGPPointF *points, size_t count, uint8_t firstType, uint8_t type);
    void AppendBezierRun(const std::vector<TGPPointF> &points);
    // Appends a closed figure that always starts anew.
    void AppendClosed(const TGPPointF *points, const uint8_t *types, size_t count);
    void CloseLastFigure();
    static std::vector<TGPPointF> ToFloat(const TGPPoint *points, int32_t count);

    std::vector<TGPPointF> FPoints;
    std::vector<uint8_t> FTypes;
    FillMode FFillMode = FillModeAlternate;
    // The next added point starts a figure (after StartFigure, CloseFigure, a closed shape).
    bool FNewFigure = true;
    // False after a failed create: every operation then fails with InvalidParameter.
    bool FHasNative = true;
};

// Walks a path's figures, markers and runs of one point type. It works on a copy of the path's
// data taken at creation, so later changes of the path do not disturb the walk.
class TGPGraphicsPathIterator : public TGdiplusBase
{
public:
    explicit TGPGraphicsPathIterator(const TGPGraphicsPath *path);
    ~TGPGraphicsPathIterator() override;

    int32_t NextSubpath(int32_t &startIndex, int32_t &endIndex, bool &isClosed);
    int32_t NextSubpath(TGPGraphicsPath *path, bool &isClosed);
    int32_t NextPathType(uint8_t &pathType, int32_t &startIndex, int32_t &endIndex);
    int32_t NextMarker(int32_t &startIndex, int32_t &endIndex);
    int32_t NextMarker(TGPGraphicsPath *path);
    int32_t GetCount();
    int32_t GetSubpathCount();
    bool HasCurve();
    void Rewind();
    int32_t Enumerate(TGPPointF *points, uint8_t *types, int32_t count);
    int32_t CopyData(TGPPointF *points, uint8_t *types, int32_t startIndex, int32_t endIndex);

private:
    struct TIteratorData
    {
        std::vector<TGPPointF> Points;
        std::vector<uint8_t> Types;
        FillMode Mode = FillModeAlternate;
        int32_t SubpathStart = 0; // first point of the current figure
        int32_t SubpathEnd = -1; // last point of the current figure
        int32_t NextSubpathIndex = 0;
        int32_t NextTypeIndex = 0;
        int32_t NextMarkerIndex = 0;
    };
    // Fills path (reset first) with the points first..last.
    void CopyToPath(TGPGraphicsPath *path, int32_t first, int32_t last) const;

    std::unique_ptr<TIteratorData> nativeIterator;
};

} // namespace opv
