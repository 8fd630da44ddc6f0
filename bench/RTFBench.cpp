// The quantity text's RTF renderer: a 1,000-word text of two A4 pages drawn into an A4 picture at
// 150 dpi, and its parse and its layout apart.
#include "graphics/GdiPStuff_Graphics.h"
#include "text/RTFStuff.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// Paragraphs of 50 words with bold, italic, coloured and larger words among them, as the rich
// edit control writes them.
QByteArray ThousandWords()
{
    static const char *const Words[] = {"Kalender", "Termin",     "Feiertag",    "Woche",  "Monat",
                                        "Urlaub",   "Geburtstag", "Besprechung", "Ferien", "Jahr"};
    QByteArray rtf
        = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 "
          "Arial;}{\\f1\\fnil\\fcharset0 Times New Roman;}}\r\n{\\colortbl ;\\red200"
          "\\green0\\blue0;}\r\n\\viewkind4\\uc1";
    for (int paragraph = 0; paragraph < 20; ++paragraph) {
        rtf += paragraph % 2 ? "\\pard\\qj\\f0\\fs24 " : "\\pard\\f1\\fs26 ";
        for (int word = 0; word < 50; ++word) {
            const int n = paragraph * 50 + word;
            if (n % 13 == 0)
                rtf += "\\b " + QByteArray(Words[n % 10]) + "\\b0  ";
            else if (n % 17 == 0)
                rtf += "\\i\\cf1 " + QByteArray(Words[n % 10]) + "\\cf0\\i0  ";
            else
                rtf += QByteArray(Words[n % 10]) + ' ';
        }
        rtf += "\\par\r\n";
    }
    return rtf + "}\r\n";
}

struct A4Sheet
{
    A4Sheet()
        : Image(1240, 1754, QImage::Format_ARGB32_Premultiplied)
    {
        Image.setDotsPerMeterX(5906);
        Image.setDotsPerMeterY(5906);
        Image.fill(Qt::white);
    }
    QImage Image;
    // The A4 page less 20 mm margins, in tenths of a millimetre.
    const TGPRectF Rect {200, 200, 1700, 2570};
};

void BM_DrawRTFThousandWords(benchmark::State &state)
{
    const QByteArray rtf = ThousandWords();
    A4Sheet sheet;
    for (auto _ : state) {
        QPainter painter(&sheet.Image);
        TMyGraphics graphics(&painter, false, false);
        graphics.SetPageScale(0.1f);
        DrawRTF(&graphics, rtf, sheet.Rect, 0, 0);
    }
}
BENCHMARK(BM_DrawRTFThousandWords)->Unit(benchmark::kMillisecond);

void BM_ParseRTFThousandWords(benchmark::State &state)
{
    const QByteArray rtf = ThousandWords();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseRTF(rtf));
}
BENCHMARK(BM_ParseRTFThousandWords)->Unit(benchmark::kMicrosecond);

void BM_LayoutRTFThousandWords(benchmark::State &state)
{
    const TRTFDocument document = ParseRTF(ThousandWords());
    A4Sheet sheet;
    QPainter painter(&sheet.Image);
    TMyGraphics graphics(&painter, false, false);
    graphics.SetPageScale(0.1f);
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutRTFDocument(&graphics, document, sheet.Rect));
}
BENCHMARK(BM_LayoutRTFThousandWords)->Unit(benchmark::kMillisecond);

} // namespace
