// Readers of outside bytes on inputs far larger than the program writes: an ini file of the
// largest size accepted, a region twenty million pixels high and a tiny GIF on a huge canvas.
#include "base/MemoryStream.h"
#include "base/MyIniFile.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Region.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// Just under the 32 MB an ini file may have: one section of about 900,000 keys.
void BM_LoadLargestIniFile(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString fileName = folder.path() + QStringLiteral("/gross.ini");
    QByteArray bytes("[Viele]\r\n");
    for (int i = 0; bytes.size() < 32 * 1024 * 1024 - 64; ++i)
        bytes += "Schluessel" + QByteArray::number(i) + "=Wert " + QByteArray::number(i) + "\r\n";
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the ini file");
            return;
        }
    }
    for (auto _ : state) {
        TMemIniFile ini(fileName);
        benchmark::DoNotOptimize(ini.ValueExists(QStringLiteral("Viele"), QStringLiteral("x")));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_LoadLargestIniFile)->Unit(benchmark::kMillisecond);

void BM_ScansOfATallTriangle(benchmark::State &state)
{
    TGPGraphicsPath triangle;
    const TGPPointF corners[] = {{0, -1e7f}, {1e6f, 1e7f}, {-1e6f, 1e7f}};
    triangle.AddPolygon(corners, 3);
    TGPRegion region(&triangle);
    TGPMatrix identity;
    for (auto _ : state)
        benchmark::DoNotOptimize(region.GetRegionScansCount(&identity));
}
BENCHMARK(BM_ScansOfATallTriangle)->Unit(benchmark::kMillisecond);

// One red pixel on a 28,679 x 2,053 canvas, 35 bytes.
void BM_DecodeTinyGifOnAHugeCanvas(benchmark::State &state)
{
    QByteArray gif("GIF89a");
    char size[4];
    qToLittleEndian<uint16_t>(28679, size);
    qToLittleEndian<uint16_t>(2053, size + 2);
    gif.append(size, 4);
    gif += QByteArray("\x80\x00\x00\x11\x22\x33\xEE\x00\x00", 9);
    gif += QByteArray("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
    gif += QByteArray("\x02\x02\x4C\x01\x00\x3B", 6);
    for (auto _ : state) {
        TMemoryStream stream(gif);
        TGPBitmap bitmap(&stream);
        if (bitmap.GetLastStatus() != Ok) {
            state.SkipWithError("the GIF was not decoded");
            return;
        }
        benchmark::DoNotOptimize(bitmap.GetWidth());
    }
}
BENCHMARK(BM_DecodeTinyGifOnAHugeCanvas)->Unit(benchmark::kMillisecond);

} // namespace
