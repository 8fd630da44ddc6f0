#include "base/FloatText.h"

#include "base/AnsiCodec.h"

#include <cmath>

namespace opv {

namespace {

uint8_t LowByteOf(float value)
{
    // Values outside the 64-bit range (and NaN) have no integer part worth keeping; they give 0
    // instead of the undefined result of the conversion.
    const double truncated = std::trunc(static_cast<double>(value));
    if (!(truncated > -9.2e18 && truncated < 9.2e18))
        return 0;
    return static_cast<uint8_t>(static_cast<uint64_t>(static_cast<int64_t>(truncated)) & 0xFFu);
}

} // namespace

QByteArray AnsiTextFromFloats(std::span<const float> floats)
{
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(floats.size()));
    for (const float value : floats)
        bytes.append(static_cast<char>(LowByteOf(value)));
    return bytes;
}

QString TextFromFloats(std::span<const float> floats)
{
    return AnsiToString(AnsiTextFromFloats(floats));
}

} // namespace opv
