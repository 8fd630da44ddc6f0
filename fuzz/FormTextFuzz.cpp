// The formatted text's stream as files and other programs hand it over: a stream the reader
// accepts writes out in a form that reads back to the same bytes, and lays out and paints with
// finite boxes; a refused one leaves the text as it was.
#include "FuzzSupport.h"

#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "text/MyFormText.h"

#include <QImage>
#include <QPainter>

#include <cmath>

using namespace opv;

void fuzz::PrepareTarget() { }

namespace {

bool ReadText(TMyFormText &Text, const QByteArray &Bytes)
{
    TMemoryStream stream(Bytes);
    TReader reader(stream, LayoutStreamBufferSize);
    return Text.Read(reader);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    TMyFormText text(QStringLiteral("Liberation Sans"), 10, false, false);
    text.SetOnVarRequest([](TMyFormText *, const QString &name, QString &value) { value = name; });
    text.SetOnFuncRequest([](TMyFormText *, const QString &func, QString &value) { value = func; });
    const QByteArray before = fuzz::Written([&](TWriter &writer) { text.Write(writer); });
    if (!ReadText(text, choice.Rest)) {
        OPV_FUZZ_CHECK(fuzz::Written([&](TWriter &writer) { text.Write(writer); }) == before);
        return 0;
    }
    const QByteArray written = fuzz::Written([&](TWriter &writer) { text.Write(writer); });
    TMyFormText again(QStringLiteral("Liberation Sans"), 10, false, false);
    OPV_FUZZ_CHECK(ReadText(again, written));
    OPV_FUZZ_CHECK(fuzz::Written([&](TWriter &writer) { again.Write(writer); }) == written);

    // The first byte picks the width and whether the text is laid out for editing.
    const float width = float(choice.Which % 64) * 20.0f;
    text.FormatText(width, 500);
    OPV_FUZZ_CHECK(std::isfinite(text.TextHeight()));
    QImage image(120, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        graphics.ScaleTransform(0.1f, 0.1f);
        if (choice.Which & 0x40)
            text.DrawEditText(graphics);
        else
            text.DrawText(graphics, TGPRectF {0, 0, width, 800}, StringAlignmentCenter, true);
    }
    return 0;
}
