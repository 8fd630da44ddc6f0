#include "fields/FeldRahmen.h"

#include "gdiplus/MyGDIPOBJ_Image.h"

namespace opv {

TGPImage *TRSMetaInfo::Image() const { return FImage.get(); }

void TFeldRahmen::PaintSymbolRahmen(TMyGraphics *, const TGPRectF &R) { FInnerRect = R; }
void TFeldRahmen::PaintSymbolZeichen(TMyGraphics *, const TGPRectF &R) { FInnerRect = R; }
void TFeldRahmen::PaintSymbolGrafik(TMyGraphics *, const TGPRectF &R) { FInnerRect = R; }

} // namespace opv
