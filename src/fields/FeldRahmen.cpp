#include "fields/FeldRahmen.h"

#include "base/TypedStream.h"
#include "document/Felder.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "pictures/OPV_Bilder.h"
#include "shapes/Fuellungen.h"

namespace opv {

TRSMetaInfo::TRSMetaInfo(const QByteArray &EMF, int32_t Width, int32_t Height)
    : FEMF(EMF)
    , FHeight(Height)
    , FWidth(Width)
{
}

TRSMetaInfo::TRSMetaInfo(TReader &) { }

TRSMetaInfo::TRSMetaInfo(const TRSMetaInfo &Source)
    : FEMF(Source.FEMF)
    , FHeight(Source.FHeight)
    , FWidth(Source.FWidth)
{
}

TRSMetaInfo::~TRSMetaInfo() = default;

void TRSMetaInfo::Write(TWriter &) const { }

TFeldRahmen::TFeldRahmen(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldBasis(Bereich, PosX, PosY, Preview)
    , FInnerFill(std::make_unique<TFillInfo>(false, frtNone))
    , FBild(std::make_unique<TBild>())
    , FRSFontChar(std::make_unique<TRSFontChar>())
{
    SetFeldType(ftDynRahmen);
    FCanRotate = true;
    CalcRects();
}

TFeldRahmen::TFeldRahmen(const TFeldRahmen &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldBasis(Source, Kind, OffsetX, OffsetY)
    , FInnerFill(std::make_unique<TFillInfo>(false, frtNone))
    , FBild(std::make_unique<TBild>())
    , FRSFontChar(std::make_unique<TRSFontChar>())
{
}

TFeldRahmen::~TFeldRahmen() = default;

QString TFeldRahmen::GetTypeName() const { return QStringLiteral("Linien-Rahmen"); }
void TFeldRahmen::_Read(TReader &Reader) { TFeldBasis::_Read(Reader); }
void TFeldRahmen::_ReadPrint(TReader &Reader) { _Read(Reader); }
void TFeldRahmen::_Write(TWriter &Writer) const { TFeldBasis::_Write(Writer); }
void TFeldRahmen::CopyValues(const TFeldBasis &Source) { TFeldBasis::CopyValues(Source); }
bool TFeldRahmen::HasFilling() const { return false; }
void TFeldRahmen::NewFilling(const QString &) { }
void TFeldRahmen::Paint(TMyGraphics *) { }
void TFeldRahmen::PaintOnBitmap(TMyGraphics *) { }
void TFeldRahmen::UpdateUsedResources() { }
QStringList TFeldRahmen::GetUsedFonts() const { return {}; }
void TFeldRahmen::CopyRahmenValues(const TFeldRahmen &) { }
void TFeldRahmen::PaintRahmen(TMyGraphics *, const TGPRectF &) { }
void TFeldRahmen::PaintInnen(TMyGraphics *, const TGPRectF &) { }
void TFeldRahmen::SetBilderRahmenName(const QString &Value) { FRMusterName = Value; }
void TFeldRahmen::ChangeLinienInfosSize(int32_t) { }
void TFeldRahmen::ChangeMusterInfosSize(int32_t) { }
void TFeldRahmen::CreateMetaInfoH(const QByteArray &, int32_t, int32_t) { }
void TFeldRahmen::CreateMetaInfoV(const QByteArray &, int32_t, int32_t) { }
void TFeldRahmen::FreeMetaInfoV() { }
void TFeldRahmen::ReadRahmen(TReader &) { }
void TFeldRahmen::ReadRahmenAlt(TReader &) { }

// Registers only once the field reads, writes and paints.
void RegisterFeldRahmen() { }

} // namespace opv
