#pragma once
#include <cmath>
#include <cstdint>

namespace opv {

// Rounds to the nearest integer with halves to the even neighbour (the program's rounding
// everywhere unless a rule says otherwise).
inline int64_t Round(double value)
{
    return static_cast<int64_t>(std::nearbyint(value));
}

// Rounds to a 32-bit integer with halves to even.
inline int32_t RoundInt(double value)
{
    return static_cast<int32_t>(std::nearbyint(value));
}

// Cuts the fraction off, towards zero.
inline int64_t Trunc(double value)
{
    return static_cast<int64_t>(std::trunc(value));
}

// The fraction of a value, with the value's sign.
inline double Frac(double value)
{
    return value - std::trunc(value);
}

} // namespace opv
