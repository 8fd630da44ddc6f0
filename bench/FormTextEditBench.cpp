// The formatted-text editor's work per key and per paste: a key typed into a text of 2,000
// characters, the text laid out again and drawn into the editor's bitmap (goal under 2 ms); and
// 10,000 characters pasted as plain text (goal under 0.5 s).
#include "graphics/GdiPStuff_Graphics.h"
#include "text/MyFormText.h"
#include "text/MyFormText_Caret.h"
#include "text/MyFormText_Fonts.h"
#include "text/MyFormText_Select.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace opv;

QString EditorBenchText(int Chars)
{
    const QString sentence
        = QStringLiteral("Tante Vera wartet am Tag der AVUS-Rennen auf Tatjana und den Dampfer. ");
    QString plain;
    while (plain.size() < Chars) {
        plain += sentence;
        if (plain.size() % 480 < sentence.size())
            plain += QStringLiteral("\r\n");
    }
    plain.truncate(Chars);
    return plain;
}

void BM_FormTextEditKeyTyped(benchmark::State &state)
{
    SetFormTextScreenDpi(96);
    TMyFormText text(QStringLiteral("Liberation Sans"), 10, false, false);
    text.SetText(EditorBenchText(2000), btjustLeft);
    text.FormatText(1500, 2000);
    TMyFormCaretPos caret(&text);
    caret.SetParaIdx(1);
    caret.SetCharCount(100);
    caret.UpdateCurrentPos();
    text.SelRange()->SetStartPos(caret);
    // The editor's bitmap at 150 % of the box.
    const int width = int(std::ceil(1500 / 254.0 * 96 * 1.5)) + 20;
    const int height = int(std::ceil(2000 / 254.0 * 96 * 1.5));
    QImage bitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    bitmap.setDotsPerMeterX(3780);
    bitmap.setDotsPerMeterY(3780);
    bool typeLetter = true;
    for (auto _ : state) {
        // A letter, then a backspace, so the text stays at its length; the caret lays the text
        // out again itself.
        caret.ProcessChar(typeLetter ? QChar(u'x') : QChar(8), true);
        typeLetter = !typeLetter;
        QPainter painter(&bitmap);
        TMyGraphics graphics(&painter, true, false);
        graphics.SetFaktor(0.15f);
        graphics.SetPageScale(0.15f);
        text.DrawEditText(graphics);
    }
}
BENCHMARK(BM_FormTextEditKeyTyped)->Unit(benchmark::kMillisecond);

void BM_FormTextEditPaste10000(benchmark::State &state)
{
    SetFormTextScreenDpi(96);
    auto *data = new QMimeData;
    data->setText(EditorBenchText(10000));
    QGuiApplication::clipboard()->setMimeData(data);
    for (auto _ : state) {
        state.PauseTiming();
        TMyFormText text(QStringLiteral("Liberation Sans"), 10, false, false);
        text.SetText(QStringLiteral("Vorher nachher"), btjustLeft);
        text.FormatText(1500, 2000);
        TMyFormCaretPos caret(&text);
        caret.SetCharCount(7);
        caret.UpdateCurrentPos();
        text.SelRange()->SetStartPos(caret);
        state.ResumeTiming();
        text.SelRange()->PasteFromClipboard();
        benchmark::DoNotOptimize(text.ParaCount());
    }
}
BENCHMARK(BM_FormTextEditPaste10000)->Unit(benchmark::kMillisecond);

} // namespace
