#include "fields/FeldRahmen.h"

namespace opv {

void TFeldRahmen::PaintBilderRahmen(TMyGraphics *, const TGPRectF &R) { FInnerRect = R; }

} // namespace opv
