#include "calfields/OPV_FeldKalBasis.h"

#include "document/KalZellTeile.h"
#include "document/LayoutBasis.h"
#include "text/FontInfo.h"

namespace opv {

TFeldKalBasis::TFeldKalBasis(
    TFeldType Typ, TLayoutBereich *Bereich, float PosX, float PosY, TPreview *Preview)
    : TFeldFlaeche(Typ, Bereich, PosX, PosY, Preview)
    , FFontInfo(std::make_unique<TFontInfo>())
    , FZellInfos(std::make_unique<TZellInfos>())
    , FInfoTrenner(std::make_unique<TInfoTrenner>())
    , FHGitter(std::make_unique<TLinienInfo>(true))
    , FVGitter(std::make_unique<TLinienInfo>(true))
{
    if (Bereich)
        FFontInfo->Assign(Bereich->GetCurrentFontInfo());
}

TFeldKalBasis::TFeldKalBasis(const TFeldKalBasis &Source,
                             TCopyKind Kind,
                             float OffsetX,
                             float OffsetY)
    : TFeldFlaeche(Source, Kind, OffsetX, OffsetY)
    , FFontInfo(std::make_unique<TFontInfo>())
    , FZellInfos(std::make_unique<TZellInfos>())
    , FInfoTrenner(std::make_unique<TInfoTrenner>())
    , FHGitter(std::make_unique<TLinienInfo>(true))
    , FVGitter(std::make_unique<TLinienInfo>(true))
{
    CopyKalBasisValues(Source);
}

TFeldKalBasis::~TFeldKalBasis() = default;

const TFontInfo &TFeldKalBasis::TextFontInfo() const
{
    return FUseParentFont ? ParentFontInfo() : *FFontInfo;
}

void TFeldKalBasis::SetTextFontInfo(const TFontInfo &Value)
{
    FFontInfo->Assign(Value);
}

const TFontInfo &TFeldKalBasis::ParentFontInfo() const
{
    return FBereich ? FBereich->GetCurrentFontInfo() : *FFontInfo;
}

void TFeldKalBasis::CopyKalBasisValues(const TFeldKalBasis &Source)
{
    FFontInfo->Assign(*Source.FFontInfo);
    FUseParentFont = Source.FUseParentFont;
    FHGitter->Assign(*Source.FHGitter);
    FVGitter->Assign(*Source.FVGitter);
    FInfoTrenner->Assign(*Source.FInfoTrenner);
}

} // namespace opv
