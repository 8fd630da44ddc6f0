#include "fields/FeldNotizen.h"

#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "text/FontInfo.h"
#include "text/GPTextStuff_CharPaths.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

namespace opv {

TFeldNotizen::TFeldNotizen(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldFlaeche(ftNotizen, Bereich, PosX, PosY, Preview)
    , FText(QStringLiteral("Notizen:"))
    , FFontInfo(std::make_unique<TFontInfo>())
    , FSchriftInfo(std::make_unique<TSchriftInfo>())
    , FTextInfo(std::make_unique<TTextInfo>())
    , FTextPath(std::make_unique<TGPGraphicsPath>())
{
}

TFeldNotizen::TFeldNotizen(const TFeldNotizen &Source)
    : TFeldNotizen(nullptr, nullptr, 0, 0)
{
    CopyNotizenValues(Source);
}

TFeldNotizen::TFeldNotizen(const TFeldNotizen &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldFlaeche(Source, Kind, OffsetX, OffsetY)
    , FFontInfo(std::make_unique<TFontInfo>())
    , FSchriftInfo(std::make_unique<TSchriftInfo>())
    , FTextInfo(std::make_unique<TTextInfo>())
    , FTextPath(std::make_unique<TGPGraphicsPath>())
{
    CopyNotizenValues(Source);
}

TFeldNotizen::~TFeldNotizen() = default;

void TFeldNotizen::_Read(TReader &Reader) { TFeldFlaeche::_Read(Reader); }
void TFeldNotizen::_Write(TWriter &Writer) const { TFeldFlaeche::_Write(Writer); }
void TFeldNotizen::CopyValues(const TFeldBasis &Source) { TFeldFlaeche::CopyValues(Source); }
void TFeldNotizen::Paint(TMyGraphics *Graphics) { TFeldFlaeche::Paint(Graphics); }
void TFeldNotizen::PaintOnBitmap(TMyGraphics *Graphics) { TFeldFlaeche::PaintOnBitmap(Graphics); }
void TFeldNotizen::ResetTextChars() { FTextChars.reset(); }
void TFeldNotizen::UpdateUsedResources() { TFeldFlaeche::UpdateUsedResources(); }
void TFeldNotizen::PaintNotizen(TMyGraphics *, const TGPRectF &) { }
void TFeldNotizen::PaintNotizenInhalt(TMyGraphics *, const TGPRectF &) { }
const TFontInfo &TFeldNotizen::ParentFontInfo() const { return *FFontInfo; }

void TFeldNotizen::CopyNotizenValues(const TFeldNotizen &Source)
{
    FText = Source.FText;
}

void RegisterFeldNotizen() { }

} // namespace opv
