#pragma once
// Lettering as one object per character: each character's outline with its boxes, built from a
// text path (one marker-delimited part per glyph), turned and shifted one by one, laid along a
// curve, filled with cycling colours, surrounded by a soft glow band, and summed up as line
// rectangles.
#include "gdiplus/GPTextEngine.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Text.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

class TGPFontFamily;
class TGPGraphics;
class TGPGraphicsPath;
class TGPRegion;
class TMyGraphics;

class TGPTextCharInfo
{
public:
    explicit TGPTextCharInfo(const TGPGraphicsPath &Path);
    // Turns and moves the caller's Path itself, then keeps a copy of it.
    TGPTextCharInfo(TGPGraphicsPath &Path, float Rotate, const TGPPointF &Offset);
    // Path around the origin, placed at Center turned by Rotate; the box takes LineRect's top
    // and height.
    TGPTextCharInfo(const TGPGraphicsPath &Path,
                    const TGPPointF &Center,
                    float Rotate,
                    const TGPRectF &LineRect);
    TGPTextCharInfo(const TGPGraphicsPath &Path, const TGPRectF &Bounds);
    ~TGPTextCharInfo();
    TGPTextCharInfo(const TGPTextCharInfo &) = delete;
    TGPTextCharInfo &operator=(const TGPTextCharInfo &) = delete;

    // Moves the character's centre to CharPos and turns it there by Angle; FCenter stays the
    // reference in the straight text.
    void MoveAndRotate(const TGPPointF &CharPos, float Angle);
    float HalfWidth() const { return FCenter.X - FCharRect.X; }

    // The character's hull, grown by Thickness, as rectangles added to Area (winding fill), and
    // its corner points: top and bottom of its leftmost and rightmost extreme columns.
    void AddOversized(TGPGraphicsPath &Area,
                      float Thickness,
                      TGPPointF &Ptl,
                      TGPPointF &Pbl,
                      TGPPointF &Ptr,
                      TGPPointF &Pbr) const;
    // The same hull without growth, merged into one outline, appended to BoundsPath.
    void AddBoundsPath(TGPGraphicsPath &BoundsPath,
                       float Thickness,
                       TGPPointF &Ptl,
                       TGPPointF &Pbl,
                       TGPPointF &Ptr,
                       TGPPointF &Pbr) const;
    void AddOversized(TMyGraphics &Graphics, ARGB Color, float Thickness) const;
    void DrawOversized(TMyGraphics &Graphics, ARGB Color, float Thickness) const;

    TGPGraphicsPath *CharPath() const { return FCharPath.get(); }
    const TGPRectF &CharRect() const { return FCharRect; }
    float Rotate() const { return FRotate; }
    void SetRotate(float Value) { FRotate = Value; }
    const TGPPointF &Center() const { return FCenter; }
    void SetCenter(const TGPPointF &Value) { FCenter = Value; }
    bool NewLine() const { return FNewLine; }
    void SetNewLine(bool Value) { FNewLine = Value; }

private:
    friend class TGPTextCharPaths;
    struct THullRun
    {
        float X0, X1, Top, Bottom;
    };
    struct TRowRun
    {
        float Y0, Y1, Left, Right;
    };
    void ScanHull(float Thickness,
                  std::vector<THullRun> &Columns,
                  std::vector<TRowRun> &Rows,
                  TGPPointF &Ptl,
                  TGPPointF &Pbl,
                  TGPPointF &Ptr,
                  TGPPointF &Pbr) const;

    std::unique_ptr<TGPGraphicsPath> FCharPath;
    float FRotate = 0;
    TGPRectF FCharRect {0, 0, 0, 0};
    TGPPointF FCenter {0, 0};
    bool FNewLine = false;
};

class TGPTextCharPaths
{
public:
    TGPTextCharPaths();
    // One character per marker-delimited part of TextPath.
    explicit TGPTextCharPaths(const TGPGraphicsPath &TextPath);
    // The parts turned and shifted by the cyclic lists; RotPath receives the changed text.
    TGPTextCharPaths(const TGPGraphicsPath &TextPath,
                     bool Rotate,
                     bool Offset,
                     const std::vector<float> &Rotates,
                     const TPointFDynArray &Offsets,
                     TGPGraphicsPath &RotPath);
    // Text along a curve, starting, ending or centred on it by Alignment.
    TGPTextCharPaths(const TGPGraphicsPath &Path,
                     const QString &Text,
                     const TGPFontFamily &Family,
                     float Size,
                     int32_t Style,
                     bool RotateChars,
                     TAlignment Alignment);
    ~TGPTextCharPaths();
    TGPTextCharPaths(const TGPTextCharPaths &) = delete;
    TGPTextCharPaths &operator=(const TGPTextCharPaths &) = delete;

    int32_t Count() const { return int32_t(FChars.size()); }
    // A negative value empties the list, a value at or above the count changes nothing, any other
    // cuts the list to that many characters.
    void SetCount(int32_t Value);
    TGPTextCharInfo *GetItems(int32_t Index) const { return FChars.at(size_t(Index)).get(); }

    void AddCharPath(const TGPGraphicsPath &CharPath,
                     const TGPPointF &CharPos,
                     float Angle,
                     const TGPRectF &LineRect);
    void TwistChars(bool DoRotate,
                    bool DoOffset,
                    const std::vector<float> &Rotates,
                    const TPointFDynArray &Offsets);
    void FillMultiColors(TGPGraphics &Graphics,
                         const TGPGraphicsPath &TextPath,
                         const TGPColors &Colors,
                         bool Oszilierend) const;
    void DrawGlowChars(
        TMyGraphics &Graphics, const TGPRectF &TxtRect, ARGB Color, float Thickness, float Offset);
    bool GetLineRects(std::vector<TGPRectF> &LineRects, bool TextBounds) const;
    void GetTextPath(TGPGraphicsPath &TextPath) const;
    void UpdateCharRects(const TGPGraphicsPath &TextPath);
    float TextLen() const;
    void DumpRects(TGPGraphics &Graphics) const;

    // The glyphs the text path is made of, where it is nothing but glyphs of faces laid out
    // straight (empty otherwise): devices that keep text get these rather than the outlines.
    std::vector<TGPPlacedGlyph> FPlainGlyphs;

    // How many collision steps the curve layout took to keep its characters apart.
    int64_t CollisionSteps() const { return FCollisionSteps; }

    // The glow area of the last DrawGlowChars, nullptr before the first.
    const TGPRegion *GlowRegion() const { return FRegion.get(); }
    // The glow area itself: every character's grown hull, neighbours of a line joined.
    void BuildGlowArea(TGPGraphicsPath &Area, float Thickness) const;

private:
    void AddFigures(const TGPGraphicsPath &TextPath);
    void AddTwistedFigures(const TGPGraphicsPath &TextPath,
                           bool Rotate,
                           bool Offset,
                           const std::vector<float> &Rotates,
                           const TPointFDynArray &Offsets,
                           TGPGraphicsPath &RotPath);
    void LayoutOnPath(const TGPGraphicsPath &Path,
                      const QString &Text,
                      const TGPFontFamily &Family,
                      float Size,
                      int32_t Style,
                      bool RotateChars,
                      TAlignment Alignment);

    std::vector<std::unique_ptr<TGPTextCharInfo>> FChars;
    std::unique_ptr<TGPRegion> FRegion;
    int64_t FCollisionSteps = 0;
};

// The index into a colour list of n colours for the i-th letter: cycling, or swinging back and
// forth (0, 1, ..., n - 1, n - 2, ..., 1, 0, 1, ...).
int32_t MultiColorIndex(int32_t Index, int32_t Count, bool Oszilierend);

} // namespace opv
