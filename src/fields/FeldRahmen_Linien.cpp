#include "fields/FeldRahmen.h"

#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QPainter>
#include <QRect>

namespace opv {

void TFeldRahmen::PaintLinienRahmen(TMyGraphics *, const TGPRectF &R) { FInnerRect = R; }

void BuildLinienPath(TGPGraphicsPath &, const TGPRectF &, int32_t, float) { }
void BuildInnenPath(TGPGraphicsPath &, const TGPRectF &, int32_t, float, float) { }
void PaintEckAkzente(TMyGraphics *, const TGPRectF &, TGPBrush &, bool, float) { }
void DrawEcke(QPainter &, const QRect &, int32_t) { }

} // namespace opv
