#pragma once
#include <QCursor>

#include <cstdint>

namespace opv {

// The cursors of the editing tools under the numbers of the cursor table (base/ProgIdentity.h).
// Their pictures are drawn here; numbers outside the table give the arrow.

// Registers the cursors numbered first to last that the cursor table holds; each picture is drawn
// when it is first asked for.
void RegisterCursors(int32_t first, int32_t last);
bool CursorRegistered(int32_t number);
QCursor ScreenCursor(int32_t number);
// The picture of a registered cursor (a null image for other numbers), for tests and previews.
QImage CursorPicture(int32_t number);
void FreeCursors();

} // namespace opv
