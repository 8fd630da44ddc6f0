// The formatted text of 2,000 characters in several parts and paragraphs laid out for editing
// and drawn into the editor's bitmap, as every change in the editor does.
#include "graphics/GdiPStuff_Graphics.h"
#include "text/MyFormText.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

std::unique_ptr<TMyFormText> TwoThousandCharacters()
{
    auto text = std::make_unique<TMyFormText>(QStringLiteral("Liberation Sans"), 10, false, false);
    const QString sentence = QStringLiteral(
        "Tante Vera wartet am Tag der AVUS-Rennen auf Tatjana und den Donau¦dampfer. ");
    QString plain;
    while (plain.size() < 2000) {
        plain += sentence;
        if (plain.size() % 400 < sentence.size())
            plain += QStringLiteral("\r\n");
    }
    plain.truncate(2000);
    text->SetText(plain, btjustFull);
    // Some parts with their own attributes, as an edited text has them.
    for (int32_t p = 0; p < text->ParaCount(); ++p) {
        TMyFormTextParagraph *para = text->GetPara(p);
        TMyFormTextPart *first = para->GetPart(0);
        const QString all = first->GetTextString();
        const qsizetype cut = all.indexOf(u' ', 40);
        if (cut < 0)
            continue;
        first->SetText(all.left(cut), mfttSpace);
        auto *bold = new TMyFormTextPart(para, mfttParaEnd);
        bold->SetText(all.mid(cut + 1), mfttParaEnd);
        bold->SetBold(bsTrue);
        bold->SetUnderline(mftuSingle);
        para->Parts().Add(bold);
    }
    return text;
}

void BM_FormTextLayoutAndDraw2000(benchmark::State &state)
{
    const auto text = TwoThousandCharacters();
    QImage image(1200, 1600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        text->FormatText(1500, 2000);
        image.fill(Qt::white);
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        graphics.ScaleTransform(0.56f, 0.56f);
        text->DrawEditText(graphics);
    }
}
BENCHMARK(BM_FormTextLayoutAndDraw2000)->Unit(benchmark::kMillisecond);

// The layout alone, as every key typed in the editor formats the whole text again.
void BM_FormTextLayout2000(benchmark::State &state)
{
    const auto text = TwoThousandCharacters();
    for (auto _ : state)
        text->FormatText(1500, 2000);
}
BENCHMARK(BM_FormTextLayout2000)->Unit(benchmark::kMillisecond);

} // namespace
