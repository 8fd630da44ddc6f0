#pragma once
#include "base/DateTime.h"

#include <cstdint>
#include <functional>

namespace opv {

// The one source of "now" and "today" of the program; tests put a fixed clock in its place.
class TClock
{
public:
    using TNowSource = std::function<QDateTime()>;

    static QDateTime Now();
    static QDate Today();
    static TDateTime NowValue();

    // An empty source returns to the system clock.
    static void SetSource(TNowSource source);
};

// The one seedable random generator of the program, so that effects and tests repeat.
// A linear congruential generator: seed = seed * 134775813 + 1 (mod 2^32).
class TRandom
{
public:
    static void SetSeed(uint32_t seed);
    static uint32_t Seed();
    // Seeds from the clock.
    static void Randomize();
    // A value from 0 to range-1; 0 for a range of 0 or below.
    static int32_t Next(int32_t range);
    // A value from 0 up to, not including, 1.
    static double NextFloat();

private:
    static uint32_t Step();
};

} // namespace opv
