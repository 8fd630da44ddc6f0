// The own picture format on one core: a 2000 x 1500 photo-like picture read from its file (goal
// under 250 ms), and the keystream of each generator in MB/s.
#include "pictures/OgfStuff.h"

#include <QBuffer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

namespace {

using namespace opv;

// Smooth light over the picture with the grain of a photo, so the payload packs as a photo
// does (a few megabytes), not as a drawing.
QImage OgfBenchFoto()
{
    QImage bild(2000, 1500, QImage::Format_RGB32);
    std::mt19937 zufall(4711);
    std::uniform_int_distribution<int> korn(-6, 6);
    for (int y = 0; y < bild.height(); ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const int r = (x * 255) / 2000 + korn(zufall);
            const int g = (y * 255) / 1500 + korn(zufall);
            const int b = ((x + y) * 255) / 3500 + korn(zufall);
            zeile[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return bild;
}

QByteArray OgfBenchDatei(uint8_t Version)
{
    TOGFImage ogf;
    ogf.SetImage(OgfBenchFoto());
    ogf.SetVersion(Version);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ogf.SaveToStream(buffer);
    return buffer.data();
}

void BM_OgfRead2000x1500(benchmark::State &state)
{
    const uint8_t version = uint8_t(state.range(0));
    QByteArray datei = OgfBenchDatei(version);
    for (auto _ : state) {
        QBuffer buffer(&datei);
        buffer.open(QIODevice::ReadOnly);
        TOGFImage ogf;
        ogf.LoadFromStream(buffer);
        benchmark::DoNotOptimize(ogf.Image().constBits());
    }
    state.counters["file_MB"] = double(datei.size()) / 1e6;
}
BENCHMARK(BM_OgfRead2000x1500)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OgfKeyStream(benchmark::State &state)
{
    const uint8_t version = uint8_t(state.range(0));
    QByteArray puffer(1 << 20, '\x5A');
    for (auto _ : state) {
        TOgfKeyStream key(version, 4711);
        key.Apply(puffer);
        benchmark::DoNotOptimize(puffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * puffer.size());
}
BENCHMARK(BM_OgfKeyStream)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
