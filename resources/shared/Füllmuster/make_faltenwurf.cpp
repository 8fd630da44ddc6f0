// Writes "Faltenwurf hell.jpg", the picture of the default texture pattern: light cloth falling in
// soft folds, seamless in both directions so that it repeats without edges.
//
// Build and run (in this folder):
//   g++ -std=c++20 -O2 -fPIC make_faltenwurf.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/mf
//   /tmp/mf "Faltenwurf hell.jpg"
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int Size = 512;
constexpr double TwoPi = 2 * M_PI;

// A wave across the tile; whole frequencies keep it seamless.
struct Wave
{
    int Fx, Fy;
    double Amplitude, Phase;
};

// The folds hang mostly downwards (small vertical frequency), bent by a slow warp.
const Wave Folds[] = {
    {3, 0, 1.00, 0.3}, {5, 1, 0.55, 1.9}, {7, -1, 0.35, 4.1}, {2, 1, 0.60, 2.6},
    {11, 1, 0.15, 0.7}, {4, -1, 0.40, 5.3}, {9, 2, 0.12, 3.3},
};
const Wave Warp[] = {{1, 1, 0.9, 0.0}, {0, 2, 0.7, 1.2}, {2, -1, 0.5, 2.2}, {1, 3, 0.25, 4.4}};

double Height(double u, double v)
{
    double warp = 0;
    for (const Wave &w : Warp)
        warp += w.Amplitude * std::sin(TwoPi * (w.Fx * u + w.Fy * v) + w.Phase);
    double h = 0;
    for (const Wave &f : Folds) {
        const double s = std::sin(TwoPi * (f.Fx * u + f.Fy * v) + f.Phase + warp);
        // Folds are rounder on the crest than in the valley.
        h += f.Amplitude * (s > 0 ? std::sqrt(s) : -s * s);
    }
    return h;
}

// A fixed hash, so the fine grain of the weave is the same at every run.
double Grain(int x, int y)
{
    uint32_t n = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return double(n ^ (n >> 16)) / 4294967295.0 - 0.5;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file.jpg>\n", argv[0]);
        return 2;
    }
    std::vector<double> height(size_t(Size) * Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            height[size_t(y) * Size + x] = Height(double(x) / Size, double(y) / Size);
    const auto at = [&](int x, int y) {
        return height[size_t((y + Size) % Size) * Size + size_t((x + Size) % Size)];
    };
    // Light from the upper left, a little in front.
    const double lx = -0.45, ly = -0.55, lz = 0.70;
    const double strength = 9.0;
    QImage image(Size, Size, QImage::Format_RGB32);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const double dx = (at(x + 1, y) - at(x - 1, y)) * strength * Size / 512.0 / 2;
            const double dy = (at(x, y + 1) - at(x, y - 1)) * strength * Size / 512.0 / 2;
            const double length = std::sqrt(dx * dx + dy * dy + 1);
            const double diffuse = std::max(0.0, (-dx * lx - dy * ly + lz) / length);
            const double shade = 0.55 + 0.45 * diffuse + 0.02 * Grain(x, y);
            const auto channel = [&](double base) {
                return int(std::clamp(base * shade, 0.0, 255.0));
            };
            image.setPixel(x, y, qRgb(channel(255), channel(248), channel(236)));
        }
    }
    return image.save(QString::fromLocal8Bit(argv[1]), "JPEG", 90) ? 0 : 1;
}
