// Graphic fonts as ".oif" files (first byte even) and graphic text field records after their tag
// (first byte odd). A refused input reads as failure or raises one of the program's exceptions;
// an accepted one writes out in a form that reads back to the same bytes, and lays out and paints
// into a small surface.
#include "FuzzSupport.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "fields/FeldGrafikText.h"
#include "fields/GraphicFonts.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

using namespace opv;

namespace {

QByteArray GraphicFontFuzzBytes(TGraphicFont &Font)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Font.WriteToStream(buffer);
    return bytes;
}

bool GraphicFontFuzzRead(TGraphicFont &Font, const QByteArray &Bytes)
{
    QByteArray copy = Bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return Font.ReadFromStream(buffer);
}

void GraphicFontFuzzLayout(TGraphicFont &Font)
{
    const TGPRectF rect {0, 0, 400, 200};
    const QString text = QStringLiteral("Aa?ß 0\rÄz");
    for (int32_t alignment = 0; alignment < 3; ++alignment) {
        Font.CreateTextChars(rect, text, 10, alignment, alignment, 60);
        TGPGraphicsPath path;
        path.AddArc(rect, 180, 180);
        Font.CreateTextChars(path, alignment, true, 60, text, rect);
    }
}

void GraphicFontFuzzPaint(TFeldGrafikText &Feld)
{
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFFu);
    QPainter painter(&image);
    {
        TMyGraphics graphics(&painter, false, true);
        graphics.ScaleTransform(0.1f, 0.1f);
        fuzz::Refusable([&] { Feld.PaintGraphicText(&graphics, TGPRectF {0, 0, 400, 200}); });
    }
    painter.end();
}

} // namespace

void opv::fuzz::PrepareTarget()
{
    // Field records name fonts; the pool holds one small font to find.
    auto font = std::make_unique<TGraphicFont>();
    font->SetFilename(QStringLiteral("Fuzz"));
    QImage picture(4, 6, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    font->SetCharInfo(0, std::make_unique<TGFCharInfo>(png));
    font->UpdateFontMetrics();
    GraphicsFontsPool().AddNewFont(std::move(font));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TChoice choice = fuzz::Choose(data, size);
    if (choice.Which % 2 == 0) {
        TGraphicFont font;
        if (!GraphicFontFuzzRead(font, choice.Rest))
            return 0;
        const QByteArray written = GraphicFontFuzzBytes(font);
        TGraphicFont again;
        OPV_FUZZ_CHECK(GraphicFontFuzzRead(again, written));
        OPV_FUZZ_CHECK(GraphicFontFuzzBytes(again) == written);
        GraphicFontFuzzLayout(font);
        return 0;
    }
    const TLeseVersionScope current(ProgLayoutVersion, ProgDateiVersion);
    TFeldGrafikText feld(nullptr, nullptr, 0, 0);
    if (!fuzz::ReadAll(choice.Rest, [&](TReader &reader) { feld._Read(reader); }))
        return 0;
    // The record without its tag, as the field collection hands it over.
    const QByteArray written = fuzz::Written([&](TWriter &writer) { feld._Write(writer); }).mid(3);
    TFeldGrafikText again(nullptr, nullptr, 0, 0);
    OPV_FUZZ_CHECK(fuzz::ReadAll(written, [&](TReader &reader) { again._Read(reader); }));
    OPV_FUZZ_CHECK(fuzz::Written([&](TWriter &writer) { again._Write(writer); }).mid(3) == written);
    GraphicFontFuzzPaint(feld);
    return 0;
}
