// Pictures (PNG, JPEG, GIF, BMP, TIFF, EMF and the rest the layer decodes) from a stream: the
// header values, the stored properties, every frame, and a draw into a small bitmap.
#include "FuzzSupport.h"

#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <vector>

using namespace opv;

namespace {

// Drawing and each frame change convert or decode the whole picture again, which for the largest
// pictures is slow under the sanitizers but no fault: those are decoded once only.
constexpr uint64_t MaxDrawnPixels = uint64_t(1) << 22;

void Draw(TGPImage &image)
{
    TGPRectF bounds;
    Unit_ unit = UnitPixel;
    if (image.GetBounds(bounds, unit) != Ok)
        return;
    QImage target(32, 24, QImage::Format_ARGB32_Premultiplied);
    target.fill(0u);
    QPainter painter(&target);
    image.Paint(painter, QRectF(0, 0, 32, 24),
                QRectF(bounds.X, bounds.Y, bounds.Width, bounds.Height), nullptr,
                InterpolationModeDefault);
    painter.end();
}

void Properties(TGPImage &image)
{
    uint32_t total = 0;
    uint32_t count = 0;
    if (image.GetPropertySize(total, count) != Ok || count == 0)
        return;
    // PropertyItem records first, their values behind them: aligned like the records.
    std::vector<PropertyItem> items(total / sizeof(PropertyItem) + 1);
    image.GetAllPropertyItems(total, count, items.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer buffer;
    buffer.setData(fuzz::Bytes(data, size));
    buffer.open(QIODevice::ReadOnly);
    fuzz::Refusable([&] {
        std::unique_ptr<TGPImage> image = TGPImage::FromStream(&buffer);
        if (!image || image->GetLastStatus() != Ok)
            return;
        image->GetWidth();
        image->GetHeight();
        image->GetPixelFormat();
        Properties(*image);
        if (uint64_t(image->GetWidth()) * image->GetHeight() > MaxDrawnPixels)
            return;
        const uint32_t dimensions = image->GetFrameDimensionsCount();
        if (dimensions == 0) {
            Draw(*image);
            return;
        }
        std::vector<TGUID> ids(dimensions);
        image->GetFrameDimensionsList(ids.data(), dimensions);
        const uint32_t frames = std::min<uint32_t>(image->GetFrameCount(ids[0]), 4);
        for (uint32_t frame = 0; frame < std::max<uint32_t>(frames, 1); ++frame) {
            image->SelectActiveFrame(ids[0], frame);
            Draw(*image);
        }
    });
    return 0;
}
