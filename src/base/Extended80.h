#pragma once
#include <array>
#include <cstdint>

namespace opv {

// The x87 80-bit extended float as stored in files: eight bytes of significand with an explicit
// integer bit, then the sign and the 15-bit exponent (bias 16383), little-endian.
using TExtended80 = std::array<uint8_t, 10>;

// Exact: every double (and so every float) has an extended form of the same value.
TExtended80 DoubleToExtended(double value);

// Narrow directly to 53 or 24 significant bits with halves to even, so that no value is rounded
// twice; overflow gives infinity, values below the smallest subnormal give a signed zero, and a
// NaN keeps the top bits of its payload.
double ExtendedToDouble(const TExtended80 &bytes);
float ExtendedToSingle(const TExtended80 &bytes);

} // namespace opv
