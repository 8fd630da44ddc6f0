/*
 * Gives TBild a narrower face: constructors that start from cleared settings, a record format that
 * includes the vignette, and painting calls that fill in the flags for preview and stripes.
 */
#include "pictures/BildInfo.h"

namespace opv {

TBildInfo::TBildInfo(bool PicOwner)
    : TBild(PicOwner)
{
    Clear();
}

TBildInfo::TBildInfo(const TBildInfo &Source)
    : TBild(Source.PicOwner())
{
    Clear();
    Assign(Source);
}

TBildInfo::TBildInfo(TReader &Reader, int32_t FileVers, bool PicOwner)
    : TBild(PicOwner)
{
    Clear();
    Read(Reader, FileVers);
}

void TBildInfo::Read(TReader &Reader, int32_t UnitVers)
{
    // Read and Write must pass the same vignette flag, or the reader would lose its place in the
    // stream.
    _Read(Reader, UnitVers, true);
}

void TBildInfo::Write(TWriter &Writer) const
{
    _Write(Writer, true);
}

void TBildInfo::PaintBild(TMyGraphics *G, const TGPRectF &OutRect)
{
    Paint(G, OutRect, false, false);
}

void TBildInfo::PaintBild(
    TMyGraphics *G, const TGPRectF &OutRect, TRectAlign HAlign, TRectAlign VAlign, float Angle)
{
    Paint(G, OutRect, HAlign, VAlign, Angle, false, false);
}

void TBildInfo::PaintBild(TMyGraphics *G, const TGPRectF &OutRect, bool Preview)
{
    Paint(G, OutRect, Preview, false);
}

} // namespace opv
