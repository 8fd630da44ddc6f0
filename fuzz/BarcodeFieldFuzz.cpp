// The barcode field's record after its tag, read under the versions of the stream the first byte
// names (the current form, or the older one of whole margins, GDI colours and the older font). A
// refused record raises one of the program's exceptions; an accepted one writes out in a form
// that reads back to the same bytes, and paints its symbol into a small surface.
#include "FuzzSupport.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "fields/OPV_FeldStrichcode.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <utility>

using namespace opv;

namespace {

// Layout and file versions of the forms the reader tells apart.
constexpr std::array<std::pair<int32_t, int32_t>, 4> StrichcodeFuzzVersionen {
    {{ProgLayoutVersion, ProgDateiVersion}, {23, 29}, {13, 13}, {12, 12}}};

// The field at a tenth of its size; the code is cut to 200 characters so that one run stays
// short, as longer codes only repeat the same drawing.
void StrichcodeFuzzPaint(TFeldStrichcode &Feld)
{
    Feld.SetText(Feld.Text().left(200));
    QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFFu);
    QPainter painter(&image);
    {
        TMyGraphics graphics(&painter, false, true);
        graphics.TranslateTransform(30, 20);
        graphics.ScaleTransform(0.1f, 0.1f);
        fuzz::Refusable(
            [&] { Feld.PaintStrichcode(&graphics, TGPRectF {-300, -200, 600, 400}); });
    }
    painter.end();
}

} // namespace

void fuzz::PrepareTarget() { }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    const auto [lv, fv] = StrichcodeFuzzVersionen[choice.Which % StrichcodeFuzzVersionen.size()];
    TFeldStrichcode feld(nullptr, nullptr, 0, 0);
    bool gelesen = false;
    {
        TLeseVersionScope scope(lv, fv);
        gelesen = fuzz::ReadAll(choice.Rest, [&](TReader &reader) { feld._Read(reader); });
    }
    if (!gelesen)
        return 0;
    fuzz::CheckFeldRoundTrip(feld);
    StrichcodeFuzzPaint(feld);
    return 0;
}
