#include "base/Clock.h"

#include <mutex>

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

namespace {

// Reading the local time asks the C library for the time zone, which looks at the zone file on
// every call, and documents ask for today's date for every record they make. The date is kept
// until the local midnight that ends it, and for a minute at most, so that a change of the time
// zone shows within a minute.
QDate ClockSystemToday()
{
    static std::mutex lock;
    static QDate today;
    static qint64 validFromMs = 0;
    static qint64 validToMs = 0;
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    const std::lock_guard guard(lock);
    if (today.isValid() && nowMs >= validFromMs && nowMs < validToMs)
        return today;
    today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    constexpr qint64 KeptMs = 60 * 1000;
    validFromMs = nowMs;
    validToMs = qMin(QDateTime(today.addDays(1), QTime(0, 0)).toMSecsSinceEpoch(), nowMs + KeptMs);
    return today;
}

} // namespace

QDate TClock::Today()
{
    const auto &source = NowSource();
    return source ? source().date() : ClockSystemToday();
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
