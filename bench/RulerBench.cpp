// The paragraph ruler over a rich edit: one repaint (the paragraph format read, the scale, 20 tab
// marks, the default ticks and the handles drawn, the drawing copied) of a ruler 600 pixels wide.
#include "text/MyRichEdit.h"

#include <QApplication>
#include <QImage>
#include <QTextCursor>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

void BM_RulerRepaintTwentyStops(benchmark::State &state)
{
    QWidget host;
    host.resize(640, 200);
    auto *ruler = new TRichParaFormat(&host);
    ruler->FScreenLogPixels = 96;
    auto *edit = new TMyRichEdit(&host);
    edit->setGeometry(0, 30, 620, 170);
    edit->setPlainText(QStringLiteral("Spalte\tSpalte\tSpalte\tSpalte"));
    QList<uint32_t> words;
    for (int stop = 0; stop < 20; ++stop)
        words.append(
            RichEditTabWord(400 * (stop + 1), TTabJustify(stop % 4), TTabFiller(stop % 6)));
    QTextBlockFormat format;
    SetRichEditTabWords(format, words);
    SetRichEditIndent(format, repFirstTwips, 567);
    SetRichEditIndent(format, repLeftTwips, 283);
    edit->textCursor().mergeBlockFormat(format);
    host.show();
    QApplication::processEvents();
    ruler->SetAssociate(edit);
    ruler->setGeometry(0, 0, ruler->TextWidth(), 30);
    QImage target(ruler->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        ruler->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_RulerRepaintTwentyStops)->Unit(benchmark::kMicrosecond);

} // namespace
