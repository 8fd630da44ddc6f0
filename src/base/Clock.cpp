#include "base/Clock.h"

namespace opv {

namespace {
TClock::TNowSource &NowSource()
{
    static TClock::TNowSource source;
    return source;
}

uint32_t RandSeed = 0;
} // namespace

QDateTime TClock::Now()
{
    const auto &source = NowSource();
    return source ? source() : QDateTime::currentDateTime();
}

QDate TClock::Today()
{
    return Now().date();
}

TDateTime TClock::NowValue()
{
    return QDateTimeToDateTime(Now());
}

void TClock::SetSource(TNowSource source)
{
    NowSource() = std::move(source);
}

void TRandom::SetSeed(uint32_t seed)
{
    RandSeed = seed;
}

uint32_t TRandom::Seed()
{
    return RandSeed;
}

void TRandom::Randomize()
{
    RandSeed = static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch());
}

uint32_t TRandom::Step()
{
    RandSeed = RandSeed * 134775813u + 1u;
    return RandSeed;
}

int32_t TRandom::Next(int32_t range)
{
    if (range <= 0)
        return 0;
    // The high bits of the product are the well mixed ones.
    return static_cast<int32_t>((uint64_t(Step()) * uint64_t(uint32_t(range))) >> 32);
}

double TRandom::NextFloat()
{
    return Step() / 4294967296.0;
}

} // namespace opv
