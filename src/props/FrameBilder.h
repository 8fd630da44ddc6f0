#pragma once
// The small pictures of the outline, shadow and font frames' buttons, painted by the program itself.
#include <cstdint>

namespace opv {

class TMyImageList;

// The shadow directions of the data module's list, 22 pixels: 0 bottom-left, 1 top-right,
// 2 top-left, 3 bottom-right.
enum TSchattenBild : int32_t { sbUntenLinks, sbObenRechts, sbObenLinks, sbUntenRechts };
TMyImageList &SchattenBilder();

// The dash caps and the line positions, 22 pixels.
enum TLinienBild : int32_t {
    lbCapNormal,
    lbCapTriangle,
    lbCapRound,
    lbPosCenter,
    lbPosInner,
    lbPosOuter
};
TMyImageList &LinienBilder();

// The list of the picture of the buttons that open the font picker (SchriftKnopfBild), 22 pixels.
TMyImageList &SchriftKnopfBilder();
inline constexpr int32_t SchriftKnopfBild = 166;

} // namespace opv
