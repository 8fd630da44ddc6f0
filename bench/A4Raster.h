// The area the drawing benchmarks fill: A4 in tenths of a millimetre at 150 dpi, as a print would.
#pragma once

namespace opv::bench {

constexpr float A4Width = 2100;
constexpr float A4Height = 2970;
constexpr float PixelsPerUnit = 150.0f / 254.0f;

} // namespace opv::bench
