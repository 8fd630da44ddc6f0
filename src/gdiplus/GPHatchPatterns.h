#pragma once
#include "gdiplus/GPEnums.h"

#include <QImage>

#include <array>

// The 8 x 8 one-bit cells of the hatch brushes.
namespace opv {

// One cell: row 0 is the top row, bit 7 of a row the leftmost pixel; a set bit is foreground.
using THatchCell = std::array<uint8_t, 8>;

// The cell of a style; an unknown style gives an empty cell (all background).
const THatchCell &HatchCell(HatchStyle style);

// The cell in colours, Format_ARGB32_Premultiplied, 8 x 8 pixels.
QImage HatchCellImage(HatchStyle style, ARGB foreColor, ARGB backColor);

} // namespace opv
