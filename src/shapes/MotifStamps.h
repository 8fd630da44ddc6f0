#pragma once
// Repeated motifs that look alike wherever they stand, drawn once and copied.
#include "gdiplus/MyGDIPAPI.h"

#include <QImage>
#include <QPoint>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TGPGraphicsPath;
class TMyGraphics;

// Draws motifs of a pattern at their centres, in the order given. On a surface of pixels in
// memory each motif is drawn once per position within a pixel into a picture of its own (a
// stamp), and every motif at that position is a copy of the stamp, laid over what is there: a
// few drawings of a motif and hundreds of copies instead of hundreds of drawings. The motifs must
// look alike wherever they stand (no colour stepped from motif to motif, no fill tied to the
// sheet such as textures and hatches). A copy stands at most 1/256 pixel from where the motif
// would have been drawn, and its smoothed edge is laid on in one step instead of one per fill
// and outline, which may differ by a unit or two in a colour channel there. Other surfaces
// (printers, recordings, a turned or scaled painter, copying composition) get every motif drawn.
class TMotifStamps
{
public:
    // Draws one motif at Center on Graphics.
    using TPaint = std::function<void(TMyGraphics *Graphics, const TGPPointF &Center)>;
    // Adds the outline of the motif at Center to Path; everything the motif paints lies inside
    // it, or within OutlineWidth (world units) of it.
    using TOutline = std::function<void(const TGPPointF &Center, TGPGraphicsPath *Path)>;

    TMotifStamps(TMyGraphics &Graphics, float OutlineWidth, TPaint Paint, TOutline Outline);
    ~TMotifStamps();
    TMotifStamps(const TMotifStamps &) = delete;
    TMotifStamps &operator=(const TMotifStamps &) = delete;

    void Draw(const TGPPointF &Center);
    // Lays the copies still waiting onto the surface; to be called when the motifs are done.
    void Finish();

    // Whether copies are made, rather than every motif drawn.
    bool Stamping() const { return FStamping; }
    int32_t StampCount() const { return int32_t(FStamps.size()); }

    // Positions within a pixel told apart, per axis.
    static constexpr int32_t Phases = 256;
    // The largest stamp, and the most pixels of all stamps of a drawing; a motif beyond is
    // drawn every time.
    static constexpr int64_t MaxStampPixels = 512 * 512;
    static constexpr int64_t MaxStampsPixels = 4 * 1024 * 1024;

private:
    struct TStamp
    {
        int32_t PhaseX;
        int32_t PhaseY;
        // Too large a motif is drawn every time.
        bool Drawn = false;
        // Empty when the motif paints nothing (or is drawn).
        QImage Image;
        // Of the picture's corner, from the whole pixel of the motif's centre.
        QPoint Offset;
    };

    const TStamp &StampFor(const TGPPointF &Center, int32_t PhaseX, int32_t PhaseY, QPoint Whole);
    void DrawDirectly(const TGPPointF &Center);

    TMyGraphics &FGraphics;
    float FOutlineWidth;
    TPaint FPaint;
    TOutline FOutline;
    bool FStamping = false;
    QTransform FToPixel;
    int64_t FDrawn = 0;
    int64_t FStampPixels = 0;
    std::vector<std::unique_ptr<TStamp>> FStamps;
    struct TCopy
    {
        const QImage *Image;
        QPoint Pos;
    };
    std::vector<TCopy> FWaiting;
};

} // namespace opv
