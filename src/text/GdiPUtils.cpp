/*
 * Turns rectangles into directed edges that run clockwise with y growing downwards, takes out
 * borders that two rectangles share, and draws the rest or chains it into a path. AddRegion reads
 * the scan rectangles and hands them to AddRects, which adds four edges for each and then has
 * RemoveInnerEdges cut bottom edges against top edges, told apart by direction. The edge list is
 * the shared state: drawing leaves it alone, while GetPath uses its edges up.
 */
#include "text/GdiPUtils.h"

#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "gdiplus/MyGDIPOBJ_Region.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <algorithm>

namespace opv {

TLine::TLine(float Sx, float Sy, float Ex, float Ey)
    : FStartX(Sx)
    , FStartY(Sy)
    , FEndeX(Ex)
    , FEndeY(Ey)
{
    UpdateDirection();
}

void TLine::UpdateDirection()
{
    // The comparison is exact, which holds because AddHorzLine passes one Y for both ends. A
    // horizontal edge without length counts as ldLeft.
    FHorizontal = FStartY == FEndeY;
    if (FHorizontal)
        FDirection = FStartX >= FEndeX ? ldLeft : ldRight;
    else
        FDirection = FStartY > FEndeY ? ldUp : ldDown;
}

void TLine::ChangeHorzLine(float Sx, float Ex)
{
    FStartX = Sx;
    FEndeX = Ex;
    UpdateDirection();
}

void TLine::ChangeVertLine(float Sy, float Ey)
{
    FStartY = Sy;
    FEndeY = Ey;
    UpdateDirection();
}

TLines::TLines() = default;
TLines::~TLines() = default;

void TLines::AddHorzLine(float Sx, float Ex, float Y)
{
    FLines.push_back(std::make_unique<TLine>(Sx, Y, Ex, Y));
}

void TLines::AddVertLine(float X, float Sy, float Ey)
{
    FLines.push_back(std::make_unique<TLine>(X, Sy, X, Ey));
}

void TLines::AddRect(const TGPRectF &Rect)
{
    // X 10, Y 20, width 30 and height 5 give r 40 and b 25: the top runs 10 to 40, the bottom 40
    // to 10. RemoveInnerEdges relies on these opposite directions.
    const float r = Rect.X + Rect.Width;
    const float b = Rect.Y + Rect.Height;
    AddHorzLine(Rect.X, r, Rect.Y);
    AddVertLine(r, Rect.Y, b);
    AddHorzLine(r, Rect.X, b);
    AddVertLine(Rect.X, b, Rect.Y);
}

void TLines::AddRegion(const TGPRegion &Region)
{
    auto &region = const_cast<TGPRegion &>(Region);
    TGPMatrix identity;
    int32_t count = int32_t(region.GetRegionScansCount(&identity));
    std::vector<TGPRectF> rects(size_t(std::max(0, count)));
    if (count > 0)
        region.GetRegionScans(&identity, rects.data(), count);
    rects.resize(size_t(std::max(0, count)));
    AddRects(rects);
}

void TLines::AddRects(const std::vector<TGPRectF> &Rects)
{
    // Rectangles without area add no edges. The removal afterwards covers the whole list,
    // including edges of earlier calls.
    for (const TGPRectF &rect : Rects)
        if (rect.Width > 0 && rect.Height > 0)
            AddRect(rect);
    RemoveInnerEdges();
}

int32_t TLines::FindOverlap(int32_t Index) const
{
    const TLine &bottom = *FLines[size_t(Index)];
    const float bLeft = std::min(bottom.StartX(), bottom.EndeX());
    const float bRight = std::max(bottom.StartX(), bottom.EndeX());
    // The search starts behind Index, so a bottom edge meets a top edge only if the lower
    // rectangle was added after the upper one.
    for (size_t j = size_t(Index) + 1; j < FLines.size(); ++j) {
        const TLine &other = *FLines[j];
        if (other.Direction() != ldRight || other.StartY() != bottom.StartY())
            continue;
        // Edges that only meet at a point share no border: they both stay.
        const float overlap = std::min(bRight, other.EndeX()) - std::max(bLeft, other.StartX());
        if (overlap > 0)
            return int32_t(j);
    }
    return -1;
}

void TLines::RemoveInnerEdges()
{
    int32_t i = 0;
    while (i < Count()) {
        if (FLines[size_t(i)]->Direction() != ldLeft || !FLines[size_t(i)]->Horizontal()) {
            ++i;
            continue;
        }
        const int32_t j = FindOverlap(i);
        if (j < 0) {
            ++i;
            continue;
        }
        // Copies, because both edges are erased from the list below while their ends are still
        // needed.
        const TLine bottom = *FLines[size_t(i)];
        const TLine top = *FLines[size_t(j)];
        const float y = bottom.StartY();
        // What the two do not share, each running as the outline around it runs.
        std::vector<std::unique_ptr<TLine>> rest;
        // A bottom from 40 to 10 and a top from 20 to 60 share 20 to 40. What remains is 20 to 10,
        // still running left, and 40 to 60, still running right.
        if (top.StartX() != bottom.EndeX())
            rest.push_back(std::make_unique<TLine>(top.StartX(), y, bottom.EndeX(), y));
        if (bottom.StartX() != top.EndeX())
            rest.push_back(std::make_unique<TLine>(bottom.StartX(), y, top.EndeX(), y));
        // j lies behind i, so the changes at j leave i valid. After the last erase i is not
        // advanced: the next edge has moved there, and remainders that run left are tested again.
        FLines.erase(FLines.begin() + j);
        FLines.insert(FLines.begin() + j, std::make_move_iterator(rest.begin()),
                      std::make_move_iterator(rest.end()));
        FLines.erase(FLines.begin() + i);
    }
}

void TLines::DrawOutline(TMyGraphics &Graphics, TGPPen &Pen) const
{
    for (const auto &line : FLines)
        Graphics.DrawLine(&Pen, line->StartX(), line->StartY(), line->EndeX(), line->EndeY());
}

void TLines::DrawTestLines(TMyGraphics &Graphics) const
{
    TGPPen pen(0xFFFF0000u, 3);
    pen.SetEndCap(LineCapArrowAnchor);
    DrawOutline(Graphics, pen);
}

int32_t TLines::FindTouching(float X, float Y, bool &AtStart) const
{
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TLine &line = *FLines[i];
        if (line.StartX() == X && line.StartY() == Y) {
            AtStart = true;
            return int32_t(i);
        }
        if (line.EndeX() == X && line.EndeY() == Y) {
            AtStart = false;
            return int32_t(i);
        }
    }
    return -1;
}

void TLines::GetPath(const TGPBitmap &Bitmap, TGPGraphicsPath &Path)
{
    auto &bitmap = const_cast<TGPBitmap &>(Bitmap);
    GetPath(float(bitmap.GetWidth()), float(bitmap.GetHeight()), Path);
}

void TLines::GetPath(float Width, float Height, TGPGraphicsPath &Path)
{
    Path.Reset();
    if (FLines.empty() || !(Width > 0) || !(Height > 0))
        return;
    // Taken out of the list first, so the chain cannot find its own first edge again. Each further
    // edge is erased once walked, which ends the loop; a second call starts with what is left.
    std::unique_ptr<TLine> first = std::move(FLines.front());
    FLines.erase(FLines.begin());
    Path.StartFigure();
    Path.AddLine(first->StartX() / Width, first->StartY() / Height, first->EndeX() / Width,
                 first->EndeY() / Height);
    float x = first->EndeX();
    float y = first->EndeY();
    for (;;) {
        bool atStart = true;
        const int32_t next = FindTouching(x, y, atStart);
        if (next < 0)
            break;
        const TLine &line = *FLines[size_t(next)];
        // An edge met at its end is walked backwards. The far point is copied before the erase
        // below destroys the edge.
        const float ex = atStart ? line.EndeX() : line.StartX();
        const float ey = atStart ? line.EndeY() : line.StartY();
        Path.AddLine(x / Width, y / Height, ex / Width, ey / Height);
        x = ex;
        y = ey;
        FLines.erase(FLines.begin() + next);
    }
    Path.CloseFigure();
}

void DrawRegionOutline(TMyGraphics &Graphics, TGPPen &Pen, const TGPRegion &Region)
{
    TLines lines;
    lines.AddRegion(Region);
    lines.DrawOutline(Graphics, Pen);
}

} // namespace opv
