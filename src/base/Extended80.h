#pragma once
#include <QtEndian>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace opv {

// The x87 80-bit extended float as stored in files: eight bytes of significand with an explicit
// integer bit, then the sign and the 15-bit exponent (bias 16383), little-endian.
using TExtended80 = std::array<uint8_t, 10>;

namespace extended80 {

inline constexpr int Bias = 16383;

// The forms files hold nearly always (normal numbers and zeros of a double; values that came
// from a float or a double) are converted inline with a few shifts; the rest take these.
TExtended80 FromDoubleRare(double value);
uint64_t NarrowRare(const TExtended80 &bytes, int precision, int exponentBits, int bias);

inline TExtended80 Pack(uint64_t significand, uint16_t top)
{
    TExtended80 bytes;
    significand = qToLittleEndian(significand);
    top = qToLittleEndian(top);
    std::memcpy(bytes.data(), &significand, 8);
    std::memcpy(bytes.data() + 8, &top, 2);
    return bytes;
}

// The target's bit pattern when the value is normal in the target's range with no bit to round
// away; false otherwise.
template<int Precision, int ExponentBits, int TargetBias>
bool NarrowExact(const TExtended80 &bytes, uint64_t &result)
{
    uint64_t significand;
    uint16_t top;
    std::memcpy(&significand, bytes.data(), 8);
    std::memcpy(&top, bytes.data() + 8, 2);
    significand = qFromLittleEndian(significand);
    top = qFromLittleEndian(top);
    constexpr int roundedAway = 64 - Precision;
    const int exponent = int(top & 0x7FFF) - Bias;
    if ((significand >> 63) == 0 || (significand & ((uint64_t(1) << roundedAway) - 1)) != 0
        || exponent < 1 - TargetBias || exponent > TargetBias)
        return false;
    constexpr int fractionBits = Precision - 1;
    const uint64_t fraction = (significand >> roundedAway) & ((uint64_t(1) << fractionBits) - 1);
    result = (uint64_t(top >> 15) << (fractionBits + ExponentBits))
        | (uint64_t(exponent + TargetBias) << fractionBits) | fraction;
    return true;
}

} // namespace extended80

// Exact: every double (and so every float) has an extended form of the same value.
inline TExtended80 DoubleToExtended(double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const auto exponentField = unsigned(bits >> 52) & 0x7FF;
    const uint64_t fraction = bits & 0xFFFFFFFFFFFFFull;
    const auto sign = uint16_t((bits >> 63) << 15);
    if (exponentField != 0 && exponentField != 0x7FF)
        return extended80::Pack(0x8000000000000000ull | (fraction << 11),
                                uint16_t(sign | (exponentField - 1023 + extended80::Bias)));
    if (exponentField == 0 && fraction == 0)
        return extended80::Pack(0, sign);
    return extended80::FromDoubleRare(value);
}

// Narrow directly to 53 or 24 significant bits with halves to even, so that no value is rounded
// twice; overflow gives infinity, values below the smallest subnormal give a signed zero, and a
// NaN keeps the top bits of its payload.
inline double ExtendedToDouble(const TExtended80 &bytes)
{
    uint64_t bits;
    if (!extended80::NarrowExact<53, 11, 1023>(bytes, bits))
        bits = extended80::NarrowRare(bytes, 53, 11, 1023);
    return std::bit_cast<double>(bits);
}

inline float ExtendedToSingle(const TExtended80 &bytes)
{
    uint64_t bits;
    if (!extended80::NarrowExact<24, 8, 127>(bytes, bits))
        bits = extended80::NarrowRare(bytes, 24, 8, 127);
    return std::bit_cast<float>(static_cast<uint32_t>(bits));
}

} // namespace opv
