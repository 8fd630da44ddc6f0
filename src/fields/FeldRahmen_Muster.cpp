#include "fields/FeldRahmen.h"

#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QRect>

namespace opv {

void TFeldRahmen::PaintMusterRahmen(TMyGraphics *, const TGPRectF &) { }

void AddMusterSeiteH(TGPGraphicsPath &, const TGPRectF &, bool, float, float, float, float,
                     const TRMusterInfo &) { }
void AddMusterSeiteV(TGPGraphicsPath &, const TGPRectF &, bool, float, float, float, float,
                     const TRMusterInfo &) { }
void PaintMusterVorschau(TOrvCanvas &, const QRect &, const TRMusterInfo &) { }

} // namespace opv
