// The frame field's record after its tag, read under the versions of the stream the first byte
// names (the current form, or the older ones of file versions 8 to 12 with and without the
// picture flags). A refused record raises one of the program's exceptions; an accepted one writes
// out in a form that reads back to the same bytes, and paints its frame into a small surface.
#include "FuzzSupport.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "fields/FeldRahmen.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/Strukturen.h"
#include "pictures/BildFuellung.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <utility>

using namespace opv;

namespace {

// Layout and file versions of the forms the reader tells apart.
constexpr std::array<std::pair<int32_t, int32_t>, 8> RahmenFuzzVersionen {
    {{ProgLayoutVersion, ProgDateiVersion},
     {23, 28},
     {13, 13},
     {12, 12},
     {10, 10},
     {9, 9},
     {8, 8},
     {7, 8}}};

// The frame at a tenth of its size.
void RahmenFuzzPaint(TFeldRahmen &Feld)
{
    QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFFu);
    QPainter painter(&image);
    {
        TMyGraphics graphics(&painter, false, true);
        graphics.TranslateTransform(30, 20);
        graphics.ScaleTransform(0.1f, 0.1f);
        fuzz::Refusable([&] { Feld.PaintRahmen(&graphics, TGPRectF {-300, -200, 600, 400}); });
    }
    painter.end();
}

} // namespace

void fuzz::PrepareTarget()
{
    CreateGPTextures();
    CreateStrukturen();
    RegisterBildFuellung();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    const auto [lv, fv] = RahmenFuzzVersionen[choice.Which % RahmenFuzzVersionen.size()];
    TFeldRahmen feld(nullptr, nullptr, 0, 0);
    bool gelesen = false;
    {
        TLeseVersionScope scope(lv, fv);
        gelesen = fuzz::ReadAll(choice.Rest, [&](TReader &reader) { feld._Read(reader); });
    }
    if (!gelesen)
        return 0;
    fuzz::CheckFeldRoundTrip(feld);
    RahmenFuzzPaint(feld);
    return 0;
}
