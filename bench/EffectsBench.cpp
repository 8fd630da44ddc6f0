// Each picture effect at full strength on a 4000 x 3000 bitmap (the argument is the ordinal of
// the effect); blur and noise also at a quarter of the pixels, to show that they grow linearly
// with the picture.
#include "base/Clock.h"
#include "graphics/GPBmpStuff.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

using namespace opv;

std::unique_ptr<TGPBitmap> PhotoLike(int width, int height)
{
    auto bitmap = std::make_unique<TGPBitmap>(width, height, PixelFormat32bppARGB);
    BitmapData data;
    const TGPRect rect {0, 0, width, height};
    bitmap->LockBits(rect, ImageLockModeWrite, PixelFormat32bppARGB, data);
    for (int y = 0; y < height; ++y) {
        auto *row = static_cast<uint8_t *>(data.Scan0) + y * data.Stride;
        for (int x = 0; x < width; ++x) {
            row[4 * x] = uint8_t(x * 7 + y);
            row[4 * x + 1] = uint8_t((x ^ y) * 3);
            row[4 * x + 2] = uint8_t(y * 5 - x);
            row[4 * x + 3] = 255;
        }
    }
    bitmap->UnlockBits(data);
    return bitmap;
}

void BM_BildEffekt(benchmark::State &state)
{
    const auto effekt = static_cast<TBildEffekt>(state.range(0));
    const int width = int(state.range(1));
    const int height = width * 3 / 4;
    auto bitmap = PhotoLike(width, height);
    TRandom::SetSeed(1);
    for (auto _ : state)
        ApplyBildEffekt(bitmap.get(), effekt, 100);
    state.SetItemsProcessed(int64_t(state.iterations()) * width * height);
}

void AllEffects(benchmark::internal::Benchmark *b)
{
    for (int e = beSepiaMono; e <= beSolarize; ++e)
        b->Args({e, 4000});
    for (int e : {beGaussianBlur, beSplitBlur, beMonoNoise, beColorNoise})
        b->Args({e, 2000});
}

BENCHMARK(BM_BildEffekt)->Apply(AllEffects)->Unit(benchmark::kMillisecond)->MinTime(0.3);

// The pixel effects that the picture pipeline does not reach, and the colour matrix copy.
enum TOtherEffect { oeContrast, oeGrayFade, oeFade, oeClear, oeColorMatrix };

void BM_PixelEffect(benchmark::State &state)
{
    const auto effect = static_cast<TOtherEffect>(state.range(0));
    auto bitmap = PhotoLike(4000, 3000);
    TGPColorMatrix matrix;
    matrix.Saturation(0.5f);
    matrix.Brightness(0.1f);
    for (auto _ : state) {
        switch (effect) {
        case oeContrast:
            ContrastBitmap(bitmap.get(), 100);
            break;
        case oeGrayFade:
            GrayFadeBitmap(bitmap.get(), 128);
            break;
        case oeFade:
            FadeBitmap(bitmap.get(), 128);
            break;
        case oeClear:
            ClearBitmapToColor(bitmap.get(), 0xFF336699u);
            break;
        case oeColorMatrix:
            benchmark::DoNotOptimize(matrix.CreateBitmap(bitmap.get(), PixelFormat32bppARGB));
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 4000 * 3000);
}

BENCHMARK(BM_PixelEffect)
    ->DenseRange(oeContrast, oeColorMatrix)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);

// The colour matrix pass alone, on a picture handed over and taken back each round: opaque or
// with every alpha (the argument). The matrix turns the channels round and inverts them, so that
// the picture keeps its many colours round after round instead of settling to one.
void BM_ColorMatrixPass(benchmark::State &state)
{
    const bool translucent = state.range(0) != 0;
    QImage picture(4000, 3000, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = translucent ? (x + y) & 0xFF : 255;
            row[x] = qPremultiply(qRgba(x * 7 + y, (x ^ y) * 3, y * 5 - x, alpha));
        }
    }
    ColorMatrix matrix;
    matrix.m[0][1] = matrix.m[1][2] = matrix.m[2][0] = -1;
    matrix.m[3][3] = matrix.m[4][4] = 1;
    matrix.m[4][0] = matrix.m[4][1] = matrix.m[4][2] = 1;
    TGPImageAttributes attributes;
    attributes.SetColorMatrix(matrix);
    for (auto _ : state) {
        picture = attributes.Apply(std::move(picture), ColorAdjustTypeBitmap);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 4000 * 3000);
}

BENCHMARK(BM_ColorMatrixPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.3);

} // namespace
