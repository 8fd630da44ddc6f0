#include "controls/StdImages.h"

#include "base/Exceptions.h"
#include "controls/GlyphArt.h"

#include <QMap>

#include <memory>

namespace opv {

namespace {

constexpr int32_t StdKindCount = 87;

// The bitmaps the button glyph cache knows, by the kind whose picture each shows.
const std::pair<const char *, int32_t> CachedGlyphKinds[] = {
    {"BM_EXIT", 12}, {"BM_BACK", 11}, {"BM_HELP", 3}, {"BBOK", 1},    {"BBCANCEL", 2},
    {"BBHELP", 3},   {"BBYES", 4},    {"BBNO", 5},    {"BBCLOSE", 6}, {"BBABORT", 7},
    {"BBRETRY", 8},  {"BBIGNORE", 9}, {"BBALL", 10},
};

struct TDefButtons
{
    TMyImageList Enabled {18, 18};
    TMyImageList Disabled {18, 18};

    TDefButtons()
    {
        for (int32_t kind = 1; kind <= DefButtonsCount; ++kind) {
            Enabled.AddImage(PaintButtonGlyph(kind, 18));
            Disabled.AddImage(PaintDisabledButtonGlyph(kind, 18));
        }
    }
};

TDefButtons &DefButtons()
{
    static TDefButtons sets;
    return sets;
}

} // namespace

TDMStdImages::TDMStdImages()
{
    for (int32_t kind = 1; kind <= StdKindCount; ++kind) {
        StdImages22.AddImage(PaintButtonGlyph(kind, 22));
        StdImages32.AddImage(PaintButtonGlyph(kind, 32));
    }
    StdImages16.AddImage(PaintSmallGlyph(0, 16));
    StdImages16.AddImage(PaintSmallGlyph(1, 16));
}

TDMStdImages &DMStdImages()
{
    static TDMStdImages images;
    return images;
}

TMyImageList &DefButtonsEnabled()
{
    return DefButtons().Enabled;
}

TMyImageList &DefButtonsDisabled()
{
    return DefButtons().Disabled;
}

const QImage &GetButtonGlyph(const QString &ResName)
{
    static QMap<QString, QImage> cache;
    const QString name = ResName.toUpper();
    auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    for (const auto &[known, kind] : CachedGlyphKinds)
        if (name == QLatin1String(known))
            return *cache.insert(name, PaintButtonGlyph(kind, 18));
    throw Exception(QStringLiteral("Ressource %1 nicht gefunden").arg(ResName));
}

} // namespace opv
