#include "document/LayoutVorschau.h"

#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// Clears the switch however the paint routine ends.
class TVorschauRendernScope
{
public:
    TVorschauRendernScope() { SetVorschauRendern(true); }
    ~TVorschauRendernScope() { SetVorschauRendern(false); }
    TVorschauRendernScope(const TVorschauRendernScope &) = delete;
    TVorschauRendernScope &operator=(const TVorschauRendernScope &) = delete;
};

} // namespace

void WriteLayoutVorschau(TWriter &Writer, const TFeldPaintRoutine &Paint, const TLayoutBasis &Owner)
{
    const int32_t breitePx = std::max(1, int32_t(std::nearbyint(Owner.FBreite / 5)));
    const int32_t hoehePx = std::max(1, int32_t(std::nearbyint(Owner.FHoehe / 5)));
    TGPBitmap bitmap(breitePx, hoehePx, PixelFormat16bppRGB565);
    {
        TMyGraphics graphics(&bitmap);
        // One page unit is a tenth of a millimetre drawn at a fifth of a pixel. A new bitmap has
        // the screen's resolution; its own is taken so that the page fills it exactly.
        const float dpi = graphics.GetDpiX() > 0 ? graphics.GetDpiX() : ScreenPixelsPerInch();
        const float faktor = 25.4f / dpi / 5;
        graphics.SetFaktor(faktor);
        graphics.SetPageUnit(UnitMillimeter);
        graphics.SetPageScale(faktor);
        graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.Clear(0xFFFFFFFFu);
        const TVorschauRendernScope scope;
        if (Paint)
            Paint(&graphics);
    }
    Writer.WriteBoolean(true);
    WriteBitmapBinary(Writer, &bitmap, pkPng, 100);
}

void SkipLayoutVorschau(TReader &Reader)
{
    if (Reader.ReadBoolean())
        Reader.SkipValue();
}

} // namespace opv
