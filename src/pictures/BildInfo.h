#pragma once
// The picture settings that fields and calendar items keep: the settings with their vignette,
// read and written as one record, and painted into a rectangle.
#include "pictures/OPV_Bilder.h"

namespace opv {

class TBildInfo : public TBild
{
public:
    explicit TBildInfo(bool PicOwner = false);
    // Takes the owner flag of the source.
    TBildInfo(const TBildInfo &Source);
    // Reads a record written under the given file version.
    TBildInfo(TReader &Reader, int32_t FileVers, bool PicOwner);
    TBildInfo &operator=(const TBildInfo &) = delete;

    void Read(TReader &Reader, int32_t UnitVers);
    void Write(TWriter &Writer) const;

    // Without preview and stripes.
    void PaintBild(TMyGraphics *G, const TGPRectF &OutRect);
    void PaintBild(
        TMyGraphics *G, const TGPRectF &OutRect, TRectAlign HAlign, TRectAlign VAlign, float Angle);
    void PaintBild(TMyGraphics *G, const TGPRectF &OutRect, bool Preview);
};

} // namespace opv
