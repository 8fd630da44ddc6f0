#pragma once

namespace opv {

// The brush styles of the platform's canvas: plain, none, or one of six hatches.
enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
inline constexpr int BrushStyleCount = 8;

} // namespace opv
