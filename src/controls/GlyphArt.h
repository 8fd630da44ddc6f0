#pragma once
#include <QImage>

#include <cstdint>

class QPainter;

namespace opv {

// The program's own pictures for the button kinds and the message symbols, painted by code
// into images of any size: nothing is loaded, so every size is sharp.

// The glyph of the button kind with this ordinal (1 = bkOK ... 88 = bkSelectAll), in colour.
QImage PaintButtonGlyph(int32_t kindOrdinal, int32_t size);
// The same glyph in the engraved look of disabled classic buttons: a light copy one pixel down
// and right under a grey one.
QImage PaintDisabledButtonGlyph(int32_t kindOrdinal, int32_t size);
// The two small glyphs of the 16-pixel set: 0 a check mark, 1 a cross.
QImage PaintSmallGlyph(int32_t index, int32_t size);

// The 50 message symbols; the dialog draws 8 for errors, 19 for information, 25 for warnings and
// 45 for questions.
inline constexpr int32_t MessageSymbolCount = 50;
QImage PaintMessageSymbol(int32_t index, int32_t size);
// What a message symbol shows, for the contact sheet.
const char *MessageSymbolName(int32_t index);

} // namespace opv
