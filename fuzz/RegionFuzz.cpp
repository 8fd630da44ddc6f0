// Region data as the layer stores it: a region made from the bytes answers its questions, and
// its own bytes make a region that stores the same bytes again.
#include "FuzzSupport.h"

#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Region.h"

#include <QImage>

#include <vector>

using namespace opv;

namespace {

std::vector<uint8_t> Stored(TGPRegion &region)
{
    std::vector<uint8_t> bytes(region.GetDataSize());
    uint32_t filled = 0;
    OPV_FUZZ_CHECK(region.GetData(bytes.data(), uint32_t(bytes.size()), &filled) == Ok);
    OPV_FUZZ_CHECK(filled == bytes.size());
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TGPRegion region(data, int32_t(size));
    if (region.GetLastStatus() != Ok)
        return 0;
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    TGPGraphics graphics(&image);
    TGPRectF bounds;
    region.GetBounds(bounds, &graphics);
    region.IsEmpty(&graphics);
    region.IsInfinite(&graphics);
    region.IsVisible(0.5f, 0.5f);
    region.IsVisible(bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2);
    region.IsVisible(TGPRectF {-10, -10, 20, 20});
    region.ToPainterPath();

    const std::vector<uint8_t> stored = Stored(region);
    TGPRegion again(stored.data(), int32_t(stored.size()));
    OPV_FUZZ_CHECK(again.GetLastStatus() == Ok);
    OPV_FUZZ_CHECK(Stored(again) == stored);
    return 0;
}
