#include "text/GlyphImageCache.h"

#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "text/GPEnvelopeText.h"
#include "text/MyFormText_Fonts.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <bit>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace opv {

namespace glyphimages {

// Quarter pixels: below what the eye tells apart at editing sizes, and 16 pictures per glyph at
// most.
constexpr int Phases = 4;
// Enough for several fonts, sizes and colours of a whole alphabet; beyond either bound the cache
// starts over. Large sizes reach the bytes first: a glyph of 72 points on the editor's screen is
// a picture of some 50 KB.
constexpr size_t MaxImages = 8192;
constexpr qsizetype MaxBytes = qsizetype(64) << 20;

struct TKey
{
    TMyFormTextFont *Font;
    char16_t Ch;
    uint8_t PhaseX;
    uint8_t PhaseY;
    bool AntiAlias;
    uint32_t ScaleX;
    uint32_t ScaleY;
    uint32_t Argb;
    bool operator==(const TKey &) const = default;
};

struct TKeyHash
{
    size_t operator()(const TKey &Key) const
    {
        size_t h = std::hash<const void *>()(Key.Font);
        const auto mix = [&h](uint64_t v) {
            h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        };
        mix(uint64_t(Key.Ch) | uint64_t(Key.PhaseX) << 16 | uint64_t(Key.PhaseY) << 24
            | uint64_t(Key.AntiAlias) << 32);
        mix(uint64_t(Key.ScaleX) | uint64_t(Key.ScaleY) << 32);
        mix(Key.Argb);
        return h;
    }
};

struct TImage
{
    QImage Image; // null for a glyph without ink
    QPoint Offset; // of the picture's top left from the whole pixel holding the origin
};

class TCache
{
public:
    const TImage &Get(const TKey &Key, double ScaleX, double ScaleY)
    {
        const auto found = FImages.find(Key);
        if (found != FImages.end())
            return found->second;
        const TImage &made = FImages.emplace(Key, Make(Key, ScaleX, ScaleY)).first->second;
        FBytes += made.Image.sizeInBytes();
        return made;
    }

    // Starts over before a run of glyphs that might not fit: the pictures of one run must stay
    // while it is drawn, so a run may go past the bytes by its own pictures.
    void MakeRoom(size_t Glyphs)
    {
        if (FImages.size() + Glyphs > MaxImages || FBytes > MaxBytes) {
            FImages.clear();
            FBytes = 0;
        }
    }

    qsizetype Bytes() const { return FBytes; }
    std::mutex &Lock() { return FLock; }

private:
    static TImage Make(const TKey &Key, double ScaleX, double ScaleY)
    {
        TImage result;
        const TGlyphData &glyph = Key.Font->GetGlyphData(Key.Ch);
        const QPainterPath outline = glyph.Path().ToPainterPath();
        if (outline.isEmpty())
            return result;
        const QTransform place(ScaleX, 0, 0, ScaleY, double(Key.PhaseX) / Phases,
                               double(Key.PhaseY) / Phases);
        const QRectF box = place.mapRect(outline.controlPointRect());
        if (!box.isValid() || box.width() > 4096 || box.height() > 4096)
            return result;
        // One pixel more on each side for the smoothed edge.
        const int left = int(std::floor(box.left())) - 1;
        const int top = int(std::floor(box.top())) - 1;
        const int right = int(std::ceil(box.right())) + 1;
        const int bottom = int(std::ceil(box.bottom())) + 1;
        result.Image = QImage(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
        result.Image.fill(Qt::transparent);
        result.Offset = QPoint(left, top);
        QPainter painter(&result.Image);
        painter.setRenderHint(QPainter::Antialiasing, Key.AntiAlias);
        painter.setPen(Qt::NoPen);
        painter.setTransform(place * QTransform::fromTranslate(-left, -top));
        painter.fillPath(outline, QColor::fromRgba(Key.Argb));
        return result;
    }

    std::unordered_map<TKey, TImage, TKeyHash> FImages;
    qsizetype FBytes = 0;
    std::mutex FLock;
};

TCache &Cache()
{
    static TCache cache;
    return cache;
}

// A coordinate in quarter pixels, split into the whole pixel and the phase within it.
void Split(double Value, int &Whole, uint8_t &Phase)
{
    const long long quarters = std::llround(Value * Phases);
    const long long whole
        = quarters >= 0 ? quarters / Phases : -((-quarters + Phases - 1) / Phases);
    Whole = int(whole);
    Phase = uint8_t(quarters - whole * Phases);
}

} // namespace glyphimages

bool DrawGlyphImages(TGPGraphics &Graphics,
                     const std::vector<TPlacedGlyph> &Glyphs,
                     TGPPointF Origin,
                     uint32_t Argb)
{
    using namespace glyphimages;
    const QTransform mapping = Graphics.WorldToPixelTransform();
    if (mapping.type() > QTransform::TxScale
        || Graphics.GetCompositingMode() != CompositingModeSourceOver)
        return false;
    // Pictures are made at the single-precision scale of their key.
    const double scaleX = double(float(mapping.m11()));
    const double scaleY = double(float(mapping.m22()));
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || scaleX <= 0 || scaleY <= 0)
        return false;
    const bool antiAlias = Graphics.AntiAliasedFills();
    std::vector<TGPGraphics::TPixelImage> images;
    images.reserve(Glyphs.size());
    TCache &cache = Cache();
    const std::lock_guard<std::mutex> guard(cache.Lock());
    cache.MakeRoom(Glyphs.size());
    for (const TPlacedGlyph &glyph : Glyphs) {
        const QPointF at
            = mapping.map(QPointF(double(Origin.X) + double(glyph.X), double(Origin.Y)));
        // Far off the surface: nothing to see, and no whole pixel to hold it.
        if (!(std::abs(at.x()) < 1e7 && std::abs(at.y()) < 1e7))
            continue;
        TKey key {glyph.Font,
                  glyph.Ch,
                  0,
                  0,
                  antiAlias,
                  std::bit_cast<uint32_t>(float(scaleX)),
                  std::bit_cast<uint32_t>(float(scaleY)),
                  Argb};
        int x = 0;
        int y = 0;
        Split(at.x(), x, key.PhaseX);
        Split(at.y(), y, key.PhaseY);
        const TImage &image = cache.Get(key, scaleX, scaleY);
        if (!image.Image.isNull())
            images.push_back({&image.Image, QPoint(x, y) + image.Offset});
    }
    Graphics.DrawPixelImages(images);
    return true;
}

int64_t GlyphImageBytes()
{
    glyphimages::TCache &cache = glyphimages::Cache();
    const std::lock_guard<std::mutex> guard(cache.Lock());
    return cache.Bytes();
}

} // namespace opv
