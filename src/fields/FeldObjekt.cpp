#include "fields/FeldObjekt.h"

#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QIODevice>

namespace opv {

TFeldObjekt::TFeldObjekt(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldFlaeche(ftObjekt, Bereich, PosX, PosY, Preview)
{
}

TFeldObjekt::TFeldObjekt(const TFeldObjekt &Source)
    : TFeldObjekt(nullptr, nullptr, 0, 0)
{
    CopyObjektValues(Source);
}

TFeldObjekt::TFeldObjekt(const TFeldObjekt &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldFlaeche(Source, Kind, OffsetX, OffsetY)
{
    CopyObjektValues(Source);
}

TFeldObjekt::~TFeldObjekt() = default;

void TFeldObjekt::_Read(TReader &Reader) { TFeldFlaeche::_Read(Reader); }
void TFeldObjekt::_Write(TWriter &Writer) const { TFeldFlaeche::_Write(Writer); }
void TFeldObjekt::CopyValues(const TFeldBasis &Source) { TFeldFlaeche::CopyValues(Source); }
void TFeldObjekt::Paint(TMyGraphics *Graphics) { TFeldFlaeche::Paint(Graphics); }
void TFeldObjekt::PaintOnBitmap(TMyGraphics *Graphics) { TFeldFlaeche::PaintOnBitmap(Graphics); }
void TFeldObjekt::_ReadObject(QIODevice &) { }
void TFeldObjekt::_WriteObject(QIODevice &) const { }
void TFeldObjekt::_ReadObject(TReader &) { }
void TFeldObjekt::_WriteObject(TWriter &) const { }
void TFeldObjekt::SetStretch(bool Value) { FStretch = Value; }
void TFeldObjekt::SetObjekt(const TOleObjekt &Value) { FObjekt = Value; }
void TFeldObjekt::ObjektChanged() { FObjImage.reset(); }
void TFeldObjekt::PaintObjekt(TMyGraphics *, const TGPRectF &, float) { }

void TFeldObjekt::CopyObjektValues(const TFeldObjekt &Source)
{
    FObjekt = Source.FObjekt;
    FStretch = Source.FStretch;
    FAbstand = Source.FAbstand;
}

void TFeldObjekt::DrawObjekt(TMyGraphics *, const TGPRectF &, float) { }

void RegisterFeldObjekt() { }

} // namespace opv
