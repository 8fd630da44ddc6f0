#pragma once
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/OPV_Notizen.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_TagBilder.h"
#include "calendar/TagInhalte.h"
#include "calendar/TagRaster.h"
#include "document/KalZellTeile.h"
#include "document/LineStuff.h"
#include "document/OPV_FamPlanerStuff.h"
#include "document/OPV_KalPlanerStuff.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"
#include "text/TextInfo.h"

#include <array>
#include <utility>

namespace opv {

// The parts a grid field owns, held in one block with the values of a new field.
struct TFeldKalenderTeile
{
    // The headings' fonts start as HeadingFont.
    explicit TFeldKalenderTeile(const TFontInfo &HeadingFont);

    TNotizen Notizen;
    TTagBilder Bilder;
    TKopfInfo SpKopfInfo {100.0f};
    TKopfInfo ZeKopfInfo {300.0f};
    THandLine RaHandLinie {10, 10.0f};
    TTagGitterLinien TagGitterLinien;
    TTagInhaltInfos TagInhaltInfos;
    TTagFerienInfos TagFerienInfos;
    TTagFerienInfo TagSchulFerien;
    TTagPersonenInfos TagPersonenInfos;
    TTagResInfos TagResInfos;
    TZellFuellung LZFuellung;
    TFontInfo MonatFontInfo;
    TTextInfo MonatTextInfo;
    TFontInfo KWFontInfo;
    TTextInfo KWTextInfo;
    TFontInfo WoTagFontInfo;
    TTextInfo WoTagTextInfo;
    TFontInfo TagDaFontInfo;
    TTextInfo TagDaTextInfo;
    TKopfZeile MB1KWKopfZeile {100.0f};
    TFamPlanerInfos FamPlaInfos;
    TKalPlanerInfos KalPlaInfos;
    // One fill per year digit, digit 1 at index 0.
    std::array<TFillInfo, 4> DKJahrTextFill;
    std::array<TFillInfo, 4> DKJahrHintergr;
    // One fill per empty square A to M of the 5 x 5 design, A at index 0.
    std::array<TFillInfo, 13> DK5x5EmptyFill;
    TFontInfo DK5x5JahrFont;
    TFillInfo DK6u6JahrFill;
};

} // namespace opv
