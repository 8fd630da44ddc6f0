// The threads pattern: a texture of scattered threads, drawn once and tiled.
#include "shapes/PatternTypes.h"

#include "base/Clock.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "shapes/PatternTypes_Shared.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace opv {

using namespace pattern_detail;

namespace {

// A point turned about a centre, taken to whole pixels (halves to even).
void TurnThreadPoint(int32_t CenterX, int32_t CenterY, double Radians, int32_t &X, int32_t &Y)
{
    // Both offsets are taken before X or Y is overwritten, since each result needs both. The point
    // (140, 100) turned by 90 degrees about (100, 100) has the offsets 40 and 0 and lands on (100,
    // 140), which is downwards in a picture.
    const double dx = double(X) - CenterX;
    const double dy = double(Y) - CenterY;
    const double cosine = std::cos(Radians);
    const double sine = std::sin(Radians);
    X = CenterX + int32_t(std::nearbyint(cosine * dx - sine * dy));
    Y = CenterY + int32_t(std::nearbyint(sine * dx + cosine * dy));
}

} // namespace

TPatternThreads::TPatternThreads()
    : TPatternBasic(ptThreads, false)
{
    CreateTexture();
}

// Read ends with CreateTexture, so the texture is not drawn a second time here.
TPatternThreads::TPatternThreads(TReader &Reader)
    : TPatternBasic(ptThreads, false)
{
    Read(Reader);
}

// A source of another kind leaves the default settings and gets new threads. A threads source
// without a brush hands over its settings and then runs on to CreateTexture as well.
TPatternThreads::TPatternThreads(const TPatternBasic &Source)
    : TPatternBasic(ptThreads, false)
{
    if (const auto *threads = dynamic_cast<const TPatternThreads *>(&Source)) {
        AssignBase(Source);
        FBezier = threads->FBezier;
        FPatternSize = threads->FPatternSize;
        FAnzahl = threads->FAnzahl;
        FLaenge = threads->FLaenge;
        FDrehung = threads->FDrehung;
        FAbweichung = threads->FAbweichung;
        FRundung = threads->FRundung;
        FDicke = threads->FDicke;
        FZufall = threads->FZufall;
        FQuer = threads->FQuer;
        FFarben = threads->FFarben;
        // The copy shows the threads of its source: drawing them anew would give other random
        // threads and cost the drawing at four times the size.
        if (threads->FFillBrush && threads->FFillBrush->HasNativeBrush()) {
            FFillBrush = std::make_unique<TGPTextureBrush>(
                threads->FFillBrush->NativeBrush()->Clone(), Ok);
            FTextureSide = threads->FTextureSide;
            return;
        }
    }
    CreateTexture();
}

TPatternThreads::~TPatternThreads() = default;

void TPatternThreads::Read(TReader &Reader)
{
    TPatternBasic::Read(Reader);
    const bool bezier = Reader.ReadBoolean();
    const int32_t patternSize = Reader.ReadInteger();
    const int32_t anzahl = Reader.ReadInteger();
    const int32_t laenge = Reader.ReadInteger();
    const double drehung = Reader.ReadFloat();
    const int32_t abweichung = Reader.ReadInteger();
    const int32_t rundung = Reader.ReadInteger();
    const int32_t dicke = Reader.ReadInteger();
    const bool zufall = Reader.ReadBoolean();
    const bool quer = Reader.ReadBoolean();
    TGPColors farben;
    ReadGPColors(Reader, farben);
    // The thread settings are taken over after the last value is read, so a read that throws
    // midway leaves them as they were. The order of the reads must match Write.
    FBezier = bezier;
    FPatternSize = patternSize;
    FAnzahl = anzahl;
    FLaenge = laenge;
    FDrehung = drehung;
    FAbweichung = abweichung;
    FRundung = rundung;
    FDicke = dicke;
    FZufall = zufall;
    FQuer = quer;
    FFarben = std::move(farben);
    CreateTexture();
}

// After the base part come the settings but no pixels, so a pattern read back draws new random
// threads from them.
void TPatternThreads::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteBoolean(FBezier);
    Writer.WriteInteger(FPatternSize);
    Writer.WriteInteger(FAnzahl);
    Writer.WriteInteger(FLaenge);
    Writer.WriteFloat(FDrehung);
    Writer.WriteInteger(FAbweichung);
    Writer.WriteInteger(FRundung);
    Writer.WriteInteger(FDicke);
    Writer.WriteBoolean(FZufall);
    Writer.WriteBoolean(FQuer);
    WriteGPColors(Writer, FFarben);
}

ARGB TPatternThreads::GetFarbe(int32_t Index) const
{
    if (Index < 0 || Index >= FarbenAnzahl())
        return 0x00FFFFFF;
    return FFarben[size_t(Index)];
}

// This and the other changes to the colour list leave the brush alone; new colours show once
// CreateTexture has run.
void TPatternThreads::SetFarbe(int32_t Index, ARGB Value)
{
    if (Index >= 0 && Index < FarbenAnzahl())
        FFarben[size_t(Index)] = Value;
}

void TPatternThreads::AddFarbe(ARGB Color)
{
    FFarben.push_back(Color);
}

void TPatternThreads::DeleteFarbe(int32_t Index)
{
    if (Index >= 0 && Index < FarbenAnzahl())
        FFarben.erase(FFarben.begin() + Index);
}

// ToIndex counts in the finished list, after the removal: moving 0 to 2 in A B C D gives B C A D.
// The old last index stays valid, as it is then the end of the shortened list.
void TPatternThreads::MoveFarbe(int32_t FromIndex, int32_t ToIndex)
{
    const int32_t count = FarbenAnzahl();
    if (FromIndex < 0 || FromIndex >= count || ToIndex < 0 || ToIndex >= count)
        return;
    const ARGB colour = FFarben[size_t(FromIndex)];
    FFarben.erase(FFarben.begin() + FromIndex);
    FFarben.insert(FFarben.begin() + ToIndex, colour);
}

// Needs at least one colour, which PaintThreads checks before it calls a painting method.
ARGB TPatternThreads::ThreadColour() const
{
    // One colour takes no draw from the generator, so its pictures differ from a list's.
    if (FFarben.size() == 1)
        return FFarben.front();
    return FFarben[size_t(TRandom::Next(FarbenAnzahl()))];
}

QImage TPatternThreads::PaintThreads() const
{
    // A picture without pixels or threads without a colour draw nothing; sizes beyond the
    // threads page are drawn at its largest.
    if (FPatternSize < 1 || FFarben.empty())
        return QImage();
    // Four times the side gives CreateTexture pixels to average when it scales down: a size of 50,
    // if within the limit, is painted on 200 by 200.
    const int32_t side = 4 * std::min(FPatternSize, MaxPatternSize);
    QImage picture(side, side, QImage::Format_ARGB32);
    if (picture.isNull())
        return QImage();
    // A new QImage has undefined pixels; clearing them to alpha 0 keeps the gaps between threads
    // see-through.
    picture.fill(0x00000000u);
    if (FBezier)
        PaintCurvedThreads(picture);
    else
        PaintStraightThreads(picture);
    return picture;
}

// Each thread is a bundle of lines whose starts lie side by side. With FQuer the number is halved,
// one half laid out to the right and the other downwards before turning, so 41 threads become 20
// and 20.
void TPatternThreads::PaintStraightThreads(QImage &Picture) const
{
    const int32_t side = Picture.width();
    // The length is scaled up like the picture, but the thickness is not: four lines side by side
    // shrink to about one pixel of the texture.
    const int32_t reach = 4 * std::min(FLaenge, MaxLaenge);
    const int32_t anzahl = std::min(FAnzahl, MaxAnzahl);
    const int32_t dicke = std::min(FDicke, MaxDicke);
    const int32_t count = FQuer ? anzahl / 2 : anzahl;
    // An angle that is not finite would reach the conversion to whole numbers in TurnThreadPoint,
    // which is undefined for such values.
    const double base = std::isfinite(FDrehung) ? FDrehung * DegToRad : 0.0;
    // Every call draws anew. With FDrehung 30 and FAbweichung 10 the angles run from 30 to 39
    // degrees.
    const auto deviation = [&] {
        return base + TRandom::Next(FAbweichung) * DegToRad;
    };
    TThreadPixelData data {&Picture, 0};
    const auto plot = [&data](int32_t x, int32_t y) {
        ThreadPixelProc(x, y, data);
    };
    for (int32_t i = 0; i < count; ++i) {
        data.Color = ThreadColour();
        const int32_t x0 = TRandom::Next(side);
        const int32_t y0 = TRandom::Next(side);
        int32_t endX = x0 + TRandom::Next(reach);
        int32_t endY = y0;
        TurnThreadPoint(x0, y0, deviation(), endX, endY);
        for (int32_t j = 0; j < dicke; ++j) {
            WalkLine(x0, y0 + j, endX, endY, plot);
            // The end follows the start down by one pixel, which keeps the lines parallel. With
            // FZufall it is also turned about the next start, from where it stands, so the turns
            // add up from line to line.
            ++endY;
            if (FZufall)
                TurnThreadPoint(x0, y0 + j + 1, deviation(), endX, endY);
        }
    }
    if (!FQuer)
        return;
    for (int32_t i = 0; i < count; ++i) {
        data.Color = ThreadColour();
        const int32_t x0 = TRandom::Next(side);
        const int32_t y0 = TRandom::Next(side);
        int32_t endX = x0;
        int32_t endY = y0 + TRandom::Next(reach);
        TurnThreadPoint(x0, y0, deviation(), endX, endY);
        for (int32_t k = 0; k < dicke; ++k) {
            WalkLine(x0 + k, y0, endX, endY, plot);
            ++endX;
            if (FZufall)
                TurnThreadPoint(x0 + k + 1, y0, deviation(), endX, endY);
        }
    }
}

// Each thread is a cubic Bézier curve from a random start, with its end and both control points
// scattered to the right of it. FDrehung, FAbweichung, FDicke, FZufall and FQuer play no part.
void TPatternThreads::PaintCurvedThreads(QImage &Picture) const
{
    const int32_t side = Picture.width();
    const int32_t reach = 4 * std::min(FLaenge, MaxLaenge);
    const int32_t anzahl = std::min(FAnzahl, MaxAnzahl);
    TThreadPixelData data {&Picture, 0};
    for (int32_t i = 0; i < anzahl; ++i) {
        data.Color = ThreadColour();
        const int32_t x0 = TRandom::Next(side);
        const int32_t y0 = TRandom::Next(side);
        const auto curvePoint = [&](int32_t &x, int32_t &y) {
            x = x0 + TRandom::Next(reach);
            y = y0;
            // Half of FRundung is taken off to spread the angles to both sides: 40 gives -20 to 19
            // degrees.
            TurnThreadPoint(x0, y0, (TRandom::Next(FRundung) - FRundung / 2) * DegToRad, x, y);
        };
        int32_t x3 = 0, y3 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        curvePoint(x3, y3);
        curvePoint(x1, y1);
        curvePoint(x2, y2);
        // The curve is plotted as 201 single points, both ends included. Halfway, at step 100, the
        // four points weigh 0.125, 0.375, 0.375 and 0.125.
        for (int32_t step = 0; step <= 200; ++step) {
            const double t = step * 0.005;
            const double u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            ThreadPixelProc(int32_t(std::nearbyint(a * x0 + b * x1 + c * x2 + d * x3)),
                            int32_t(std::nearbyint(a * y0 + b * y1 + c * y2 + d * y3)), data);
        }
    }
}

void TPatternThreads::CreateTexture()
{
    // The old brush goes first, so a failure further down leaves the pattern drawing nothing
    // instead of showing outdated threads.
    FFillBrush.reset();
    FTextureSide = 0;
    const QImage picture = PaintThreads();
    if (picture.isNull())
        return;
    const int32_t side = picture.width() / 4;
    // Smooth scaling may return premultiplied pixels, while PixelFormat32bppARGB means plain ones,
    // hence the conversion. The bitmap uses this buffer directly, so pixels must outlive it.
    QImage pixels = picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
    // Over the pixels themselves, so that the alpha of the threads is kept; the brush copies them.
    TGPBitmap reduced(side, side, int32_t(pixels.bytesPerLine()), PixelFormat32bppARGB,
                      pixels.bits());
    auto brush = std::make_unique<TGPTextureBrush>(&reduced, WrapModeTile);
    if (brush->GetLastStatus() != Ok)
        return;
    FFillBrush = std::move(brush);
    FTextureSide = side;
}

void TPatternThreads::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (FFillBrush)
        Graphics->FillRectangle(FFillBrush.get(), OutRect);
}

} // namespace opv
