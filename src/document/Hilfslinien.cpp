#include "document/Hilfslinien.h"

#include "base/Exceptions.h"
#include "base/Rounding.h"
#include "base/TypedStream.h"

#include <cmath>

namespace opv {

namespace {

// Distances of a grid must be positive and finite, or every correction divides by nothing.
float ReadDistance(TReader &Reader)
{
    const double value = Reader.ReadFloat();
    if (!std::isfinite(value) || value <= 0 || value > 1.0e6)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return float(value);
}

float ReadOffset(TReader &Reader)
{
    const double value = Reader.ReadFloat();
    if (!std::isfinite(value) || std::fabs(value) > 1.0e6)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return float(value);
}

void Korrigiere(float &V,
                float Gitter,
                float Versatz,
                float FangDelta,
                float Raster,
                float RVersatz,
                bool Einfangen,
                bool Einrasten)
{
    bool captured = false;
    if (Einfangen) {
        const float m = GitterRest(V - Versatz, Gitter);
        if (m <= FangDelta) {
            V -= m;
            captured = true;
        } else if (Gitter - m <= FangDelta) {
            V += Gitter - m;
            captured = true;
        }
    }
    if (Einrasten && !captured) {
        const float m = GitterRest(V - RVersatz, Raster);
        if (m <= Raster / 2)
            V -= m;
        else
            V += Raster - m;
    }
}

} // namespace

namespace {
TGitter *GAktGitter = nullptr;
} // namespace

TGitter *AktGitter()
{
    return GAktGitter;
}

void SetAktGitter(TGitter *Gitter)
{
    GAktGitter = Gitter;
}

float GitterRest(float V, float D)
{
    const int64_t v = Round(double(V) * 100);
    const int64_t d = Round(double(D) * 100);
    if (d == 0)
        return 0;
    return float(v % d) / 100;
}

TGitter::TGitter(bool Sichtbar)
    : FSichtbar(Sichtbar)
    , FNeuSichtbar(Sichtbar)
{
    Clear();
}

void TGitter::Clear()
{
    FGitterX = FGitterY = FRasterX = FRasterY = 50;
    FFangDeltaX = FFangDeltaY = 20;
    FEinfangen = false;
    FEinrasten = false;
    FSichtbar = FNeuSichtbar;
}

void TGitter::Assign(const TGitter &Source)
{
    const bool neuSichtbar = FNeuSichtbar;
    *this = Source;
    FNeuSichtbar = neuSichtbar;
}

void TGitter::Read(TReader &Reader)
{
    TGitter read(FNeuSichtbar);
    read.FGitterX = ReadDistance(Reader);
    read.FGitterY = ReadDistance(Reader);
    read.FGVersatzX = ReadOffset(Reader);
    read.FGVersatzY = ReadOffset(Reader);
    read.FSichtbar = Reader.ReadBoolean();
    read.FEinfangen = Reader.ReadBoolean();
    read.FFangDeltaX = ReadOffset(Reader);
    read.FFangDeltaY = ReadOffset(Reader);
    read.FRasterX = ReadDistance(Reader);
    read.FRasterY = ReadDistance(Reader);
    read.FRVersatzX = ReadOffset(Reader);
    read.FRVersatzY = ReadOffset(Reader);
    read.FEinrasten = Reader.ReadBoolean();
    Assign(read);
}

void TGitter::Write(TWriter &Writer) const
{
    for (const float v : {FGitterX, FGitterY, FGVersatzX, FGVersatzY})
        Writer.WriteFloat(v);
    Writer.WriteBoolean(FSichtbar);
    Writer.WriteBoolean(FEinfangen);
    for (const float v : {FFangDeltaX, FFangDeltaY, FRasterX, FRasterY, FRVersatzX, FRVersatzY})
        Writer.WriteFloat(v);
    Writer.WriteBoolean(FEinrasten);
}

void TGitter::KorrigierePos(float &X, float &Y) const
{
    if (!FSichtbar)
        return;
    Korrigiere(X, FGitterX, FGVersatzX, FFangDeltaX, FRasterX, FRVersatzX, FEinfangen, FEinrasten);
    Korrigiere(Y, FGitterY, FGVersatzY, FFangDeltaY, FRasterY, FRVersatzY, FEinfangen, FEinrasten);
}

} // namespace opv
