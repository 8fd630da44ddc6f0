#include "base/Extended80.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace opv {

// On x86-64 the compiler's long double is the x87 format, an independent oracle for the codec.
static_assert(std::numeric_limits<long double>::digits == 64, "tests need the x87 long double");

namespace {

TExtended80 FromLongDouble(long double value)
{
    TExtended80 bytes{};
    std::memcpy(bytes.data(), &value, bytes.size());
    return bytes;
}

template<class T>
auto Bits(T value)
{
    if constexpr (sizeof(T) == 8)
        return std::bit_cast<uint64_t>(value);
    else
        return std::bit_cast<uint32_t>(value);
}

} // namespace

TEST(Extended80Test, WidensEveryKindOfDoubleExactly)
{
    const double cases[] = {0.0, -0.0, 1.0, -1.5, 0.1, 1e308, -1e-300,
                            std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min() * 12345,
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double value : cases) {
        EXPECT_EQ(DoubleToExtended(value), FromLongDouble(value)) << value;
        EXPECT_EQ(Bits(ExtendedToDouble(DoubleToExtended(value))), Bits(value)) << value;
    }
}

TEST(Extended80Test, KnownBytesOfOne)
{
    const TExtended80 one = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_EQ(DoubleToExtended(1.0), one);
    EXPECT_EQ(ExtendedToDouble(one), 1.0);
}

TEST(Extended80Test, NaNsStayNaNsAndKeepTheirPayload)
{
    const double quiet = std::numeric_limits<double>::quiet_NaN();
    const double payload = std::bit_cast<double>(uint64_t(0x7FF4000000000123));
    for (double value : {quiet, -quiet, payload}) {
        EXPECT_EQ(Bits(ExtendedToDouble(DoubleToExtended(value))), Bits(value));
        EXPECT_TRUE(std::isnan(ExtendedToSingle(DoubleToExtended(value))));
    }
}

TEST(Extended80Test, FloatsRoundTripThroughTheExtendedForm)
{
    const float cases[] = {0.0f, -0.0f, 0.1f, -3.75f, 1e38f, 1e-38f,
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::infinity()};
    for (float value : cases)
        EXPECT_EQ(Bits(ExtendedToSingle(DoubleToExtended(value))), Bits(value)) << value;
}

// Random extended values over the whole exponent range, including those that round to
// subnormals, overflow or underflow, narrowed as the hardware narrows them: once, to even.
TEST(Extended80Test, NarrowsLikeTheHardwareForRandomValues)
{
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<int> exponents(0, 0x7FFE);
    std::uniform_int_distribution<int> nearTargets(-200, 200);
    for (int i = 0; i < 200000; ++i) {
        uint64_t significand = random();
        if (i % 3 == 0) // make ties and near-ties frequent
            significand &= ~uint64_t(0x7FF) << (i % 5);
        int exponent;
        switch (i % 4) {
        case 0: exponent = exponents(random); break;
        case 1: exponent = 16383 - 1022 + nearTargets(random) - 60; break; // double subnormals
        case 2: exponent = 16383 - 126 + nearTargets(random) / 4 - 30; break; // float subnormals
        default: exponent = 16383 + 1023 + nearTargets(random) / 8; break;   // double overflow
        }
        if (exponent != 0)
            significand |= uint64_t(1) << 63;
        TExtended80 bytes{};
        std::memcpy(bytes.data(), &significand, 8);
        const uint16_t top = static_cast<uint16_t>(exponent | ((i & 1) ? 0x8000 : 0));
        std::memcpy(bytes.data() + 8, &top, 2);
        long double oracle;
        std::memcpy(&oracle, bytes.data(), 10);

        ASSERT_EQ(Bits(ExtendedToDouble(bytes)), Bits(static_cast<double>(oracle)))
            << std::hex << significand << " exp " << exponent;
        ASSERT_EQ(Bits(ExtendedToSingle(bytes)), Bits(static_cast<float>(oracle)))
            << std::hex << significand << " exp " << exponent;
    }
}

} // namespace opv
