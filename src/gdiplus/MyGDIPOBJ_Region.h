#pragma once
#include "gdiplus/MyGDIPAPI.h"

#include <QByteArray>
#include <QPainterPath>
#include <QRegion>

#include <memory>
#include <vector>

namespace opv {

class TGPGraphics;
class TGPGraphicsPath;
class TGPMatrix;

// Half the edge of the square that stands for an infinite region wherever an area is needed.
inline constexpr float RegionInfiniteExtent = 4194304.0f;

// An area for clipping, hit tests and filling. The region keeps how it was built (rectangles,
// paths, the empty and the infinite area, combined by union, intersection, xor, exclusion and
// complement), so hit tests are exact and an infinite region stays infinite.
class TGPRegion : public TGdiplusBase
{
public:
    // The infinite region.
    TGPRegion();
    explicit TGPRegion(const TGPRectF &rect);
    explicit TGPRegion(const TGPRect &rect);
    explicit TGPRegion(const IRectF &rect); // normalised
    explicit TGPRegion(const TGPGraphicsPath *path);
    // From the bytes GetData wrote (this layer's own format, see GetData).
    TGPRegion(const uint8_t *regionData, int32_t size);
    // From a device region (the platform's region handle is a QRegion here).
    explicit TGPRegion(const QRegion &hRgn);
    ~TGPRegion() override;

    // None when no region can be made from hRgn.
    static std::unique_ptr<TGPRegion> FromHRGN(const QRegion &hRgn);

    // Always a new region; a failure of the copy is stored in this object.
    std::unique_ptr<TGPRegion> Clone();

    Status MakeInfinite();
    Status MakeEmpty();

    // The region's description as bytes: "OPVR", a version byte, then the tree of rectangles,
    // paths and combinations (little-endian floats and integers).
    uint32_t GetDataSize();
    Status GetData(uint8_t *buffer, uint32_t bufferSize, uint32_t *sizeFilled = nullptr);

    Status Intersect(const TGPRect &rect);
    Status Intersect(const TGPRectF &rect);
    Status Intersect(const IRectF &rect); // normalised
    Status Intersect(const TGPGraphicsPath *path);
    Status Intersect(const TGPRegion *region);
    Status Union(const TGPRect &rect);
    Status Union(const TGPRectF &rect);
    Status Union(const IRectF &rect); // normalised
    Status Union(const TGPGraphicsPath *path);
    Status Union(const TGPRegion *region);
    Status Xor_(const TGPRect &rect);
    Status Xor_(const TGPRectF &rect);
    Status Xor_(const IRectF &rect); // normalised
    Status Xor_(const TGPGraphicsPath *path);
    Status Xor_(const TGPRegion *region);
    Status Exclude(const TGPRect &rect);
    Status Exclude(const TGPRectF &rect);
    Status Exclude(const IRectF &rect); // normalised
    Status Exclude(const TGPGraphicsPath *path);
    Status Exclude(const TGPRegion *region);
    // The part of the argument outside this region.
    Status Complement(const TGPRect &rect);
    Status Complement(const TGPRectF &rect);
    Status Complement(const IRectF &rect); // normalised
    Status Complement(const TGPGraphicsPath *path);
    Status Complement(const TGPRegion *region);

    Status Translate(float dx, float dy);
    Status Translate(int32_t dx, int32_t dy);
    Status Transform(const TGPMatrix *matrix);

    // g must be given (InvalidParameter otherwise); the bounds are in world units.
    Status GetBounds(TGPRect &rect, const TGPGraphics *g);
    Status GetBounds(TGPRectF &rect, const TGPGraphics *g);
    // Empties rect first; it receives a new rectangle only when the call succeeds.
    Status GetBounds(IRectF &rect, const TGPGraphics *g);
    // The region in device pixels of g; an infinite region gives the square of the infinite
    // extent, a failure an empty region.
    QRegion GetHRGN(const TGPGraphics *g);
    bool IsEmpty(const TGPGraphics *g);
    bool IsInfinite(const TGPGraphics *g);

    bool IsVisible(float x, float y, const TGPGraphics *g = nullptr);
    bool IsVisible(const TGPPointF &point, const TGPGraphics *g = nullptr);
    bool IsVisible(int32_t x, int32_t y, const TGPGraphics *g = nullptr);
    bool IsVisible(const TGPPoint &point, const TGPGraphics *g = nullptr);
    // True when any part of the rectangle lies in the region.
    bool IsVisible(float x, float y, float width, float height, const TGPGraphics *g = nullptr);
    bool IsVisible(const TGPRectF &rect, const TGPGraphics *g = nullptr);
    bool
    IsVisible(int32_t x, int32_t y, int32_t width, int32_t height, const TGPGraphics *g = nullptr);
    bool IsVisible(const TGPRect &rect, const TGPGraphics *g = nullptr);
    bool IsVisible(const IRectF &rect, const TGPGraphics *g = nullptr); // raw

    bool Equals(const TGPRegion *region, const TGPGraphics *g);

    // The region as horizontal bands of rectangles after matrix (which must be given),
    // rasterised on whole units.
    uint32_t GetRegionScansCount(const TGPMatrix *matrix);
    // rects may be absent to ask for the count only.
    Status GetRegionScans(const TGPMatrix *matrix, TGPRectF *rects, int32_t &count);
    Status GetRegionScans(const TGPMatrix *matrix, TGPRect *rects, int32_t &count);

    // The area for Qt (an infinite region as the square of +-RegionInfiniteExtent).
    QPainterPath ToPainterPath() const;
    bool IsInfiniteRegion() const;
    bool IsEmptyRegion() const;
    bool HasNativeRegion() const { return nativeRegion != nullptr; }

    // The tree the region is built from; public only so that the source file can name it.
    struct TRegionNode;

private:
    TGPRegion(std::unique_ptr<TRegionNode> native, Status status);
    Status Combine(std::unique_ptr<TRegionNode> other, CombineMode mode);
    Status CombineRect(const TGPRectF &rect, CombineMode mode);
    Status CombinePath(const TGPGraphicsPath *path, CombineMode mode);
    Status CombineRegion(const TGPRegion *region, CombineMode mode);
    bool ContainsPoint(float x, float y) const;
    QRegion Rasterise(const QTransform &transform) const;

    std::unique_ptr<TRegionNode> nativeRegion;
};

} // namespace opv
