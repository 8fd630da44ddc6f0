#pragma once
// The outline of a region made of axis-parallel rectangles, as edges: what a highlighted
// selection over several lines is framed with.
#include "gdiplus/MyGDIPAPI.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

class TGPBitmap;
class TGPGraphicsPath;
class TGPPen;
class TGPRegion;
class TMyGraphics;

enum TLineDirection { ldRight, ldDown, ldLeft, ldUp };

// One axis-parallel edge.
class TLine
{
public:
    TLine(float Sx, float Sy, float Ex, float Ey);
    void ChangeHorzLine(float Sx, float Ex);
    void ChangeVertLine(float Sy, float Ey);

    float StartX() const { return FStartX; }
    float StartY() const { return FStartY; }
    float EndeX() const { return FEndeX; }
    float EndeY() const { return FEndeY; }
    bool Horizontal() const { return FHorizontal; }
    TLineDirection Direction() const { return FDirection; }

private:
    void UpdateDirection();

    float FStartX;
    float FStartY;
    float FEndeX;
    float FEndeY;
    bool FHorizontal = false;
    TLineDirection FDirection = ldRight;
};

class TLines
{
public:
    TLines();
    ~TLines();
    TLines(const TLines &) = delete;
    TLines &operator=(const TLines &) = delete;

    void Clear() { FLines.clear(); }
    int32_t Count() const { return int32_t(FLines.size()); }
    const TLine &Line(int32_t Index) const { return *FLines.at(size_t(Index)); }
    // The region's scan rectangles, each a clockwise loop, with the shared borders taken out.
    void AddRegion(const TGPRegion &Region);
    // The same from rectangles given directly.
    void AddRects(const std::vector<TGPRectF> &Rects);
    void DrawOutline(TMyGraphics &Graphics, TGPPen &Pen) const;
    // Every edge in red with an arrow at its end, to show the directions.
    void DrawTestLines(TMyGraphics &Graphics) const;
    // The chained edges as a path in fractions of the bitmap's size; edges not joined to the first
    // chain stay in the list.
    void GetPath(const TGPBitmap &Bitmap, TGPGraphicsPath &Path);
    void GetPath(float Width, float Height, TGPGraphicsPath &Path);

private:
    void AddHorzLine(float Sx, float Ex, float Y);
    void AddVertLine(float X, float Sy, float Ey);
    void AddRect(const TGPRectF &Rect);
    int32_t FindOverlap(int32_t Index) const;
    int32_t FindTouching(float X, float Y, bool &AtStart) const;
    void RemoveInnerEdges();

    std::vector<std::unique_ptr<TLine>> FLines;
};

void DrawRegionOutline(TMyGraphics &Graphics, TGPPen &Pen, const TGPRegion &Region);

} // namespace opv
