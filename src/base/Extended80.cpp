#include "base/Extended80.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace opv {

namespace {

constexpr int ExtendedBias = extended80::Bias;
constexpr uint16_t ExtendedMaxExponent = 0x7FFF;

struct TUnpacked
{
    bool Negative = false;
    uint16_t Exponent = 0; // biased, 15 bits
    uint64_t Significand = 0;
};

TUnpacked Unpack(const TExtended80 &bytes)
{
    TUnpacked value;
    uint16_t top;
    std::memcpy(&value.Significand, bytes.data(), 8);
    std::memcpy(&top, bytes.data() + 8, 2);
    value.Significand = qFromLittleEndian(value.Significand);
    top = qFromLittleEndian(top);
    value.Negative = (top & 0x8000) != 0;
    value.Exponent = top & 0x7FFF;
    return value;
}

// The layout of an IEEE binary format with a hidden integer bit.
struct TTargetFormat
{
    int Precision; // significant bits including the hidden one
    int ExponentBits;
    int Bias;
};

// Rounds the extended value to the target format and returns the target's bit pattern.
uint64_t Narrow(const TExtended80 &bytes, const TTargetFormat &format)
{
    const TUnpacked value = Unpack(bytes);
    const int fractionBits = format.Precision - 1;
    const uint64_t signBit = uint64_t(value.Negative) << (fractionBits + format.ExponentBits);
    const uint64_t maxExponentField = (uint64_t(1) << format.ExponentBits) - 1;
    const uint64_t infinity = signBit | (maxExponentField << fractionBits);

    if (value.Exponent == ExtendedMaxExponent) {
        const uint64_t payload = value.Significand & 0x7FFFFFFFFFFFFFFFull;
        if (payload == 0)
            return infinity;
        uint64_t fraction = payload >> (64 - format.Precision);
        if (fraction == 0) // payload only in bits the target cannot hold: keep it a NaN
            fraction = uint64_t(1) << (fractionBits - 1);
        return infinity | fraction;
    }
    if (value.Significand == 0)
        return signBit;

    // Normalise so that bit 63 is set: value = significand * 2^(exponent2 - 63).
    const int leadingZeros = std::countl_zero(value.Significand);
    const unsigned __int128 significand
        = static_cast<unsigned __int128>(value.Significand << leadingZeros);
    const int exponent2 = (value.Exponent == 0 ? 1 : value.Exponent) - ExtendedBias - leadingZeros;

    const int minExponent = 1 - format.Bias;
    const int maxExponent = format.Bias;
    const bool subnormal = exponent2 < minExponent;
    const int shift = (64 - format.Precision) + (subnormal ? minExponent - exponent2 : 0);
    if (shift >= 127)
        return signBit;

    const unsigned __int128 one = 1;
    unsigned __int128 kept = significand >> shift;
    const unsigned __int128 remainder = significand & ((one << shift) - 1);
    const unsigned __int128 half = one << (shift - 1);
    if (remainder > half || (remainder == half && (kept & 1)))
        ++kept;

    if (subnormal) {
        // A carry into the hidden bit's place yields the smallest normal number, which is
        // exactly what this bit pattern means.
        return signBit | static_cast<uint64_t>(kept);
    }
    int exponent = exponent2;
    if (kept == (one << format.Precision)) {
        kept >>= 1;
        ++exponent;
    }
    if (exponent > maxExponent)
        return infinity;
    const uint64_t fraction = static_cast<uint64_t>(kept) & ((uint64_t(1) << fractionBits) - 1);
    return signBit | (uint64_t(exponent + format.Bias) << fractionBits) | fraction;
}

} // namespace

TExtended80 extended80::FromDoubleRare(double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    TUnpacked result;
    result.Negative = (bits >> 63) != 0;
    const int exponentField = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & 0xFFFFFFFFFFFFFull;

    if (exponentField == 0x7FF) {
        result.Exponent = ExtendedMaxExponent;
        result.Significand = 0x8000000000000000ull | (fraction << 11);
    } else if (exponentField == 0) {
        if (fraction != 0) {
            const int leadingZeros = std::countl_zero(fraction);
            result.Significand = fraction << leadingZeros;
            // fraction * 2^-1074 = (fraction << lz) * 2^(-1074 - lz); bit 63 carries 2^exponent2.
            const int exponent2 = -1074 + 63 - leadingZeros;
            result.Exponent = static_cast<uint16_t>(exponent2 + ExtendedBias);
        }
    } else {
        result.Exponent = static_cast<uint16_t>(exponentField - 1023 + ExtendedBias);
        result.Significand = 0x8000000000000000ull | (fraction << 11);
    }
    return extended80::Pack(result.Significand,
                            uint16_t(result.Exponent | (result.Negative ? 0x8000 : 0)));
}

uint64_t extended80::NarrowRare(const TExtended80 &bytes, int precision, int exponentBits, int bias)
{
    return Narrow(bytes, TTargetFormat {precision, exponentBits, bias});
}

} // namespace opv
