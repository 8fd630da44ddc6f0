#pragma once
// Opaque colours the drawing tests paint with and look for at known pixels.
#include "gdiplus/GPEnums.h"

#include <QColor>

namespace opv::test {

inline constexpr ARGB Black = 0xFF000000u;
inline constexpr ARGB White = 0xFFFFFFFFu;
inline constexpr ARGB Red = 0xFFFF0000u;
inline constexpr ARGB Green = 0xFF00FF00u;
inline constexpr ARGB Blue = 0xFF0000FFu;
inline constexpr QRgb MidGrey = 0xFF808080u;

} // namespace opv::test
