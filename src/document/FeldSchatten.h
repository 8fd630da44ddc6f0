#pragma once
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/GdiPEffects.h"

namespace opv {

class TGPGraphicsPath;
class TMyGraphics;
class TReader;
class TWriter;

enum TSchattenArt { saKeine, saSchatten, saGluehen, saVerlauf };

// Whether and how a drop shadow, a glow or a soft coloured edge surrounds a field's outline.
class TFeldSchatten
{
public:
    void Assign(const TFeldSchatten &Source);
    // Path is the field's outline on a surface turned by Angle degrees.
    void Paint(TMyGraphics &Graphics, const TGPGraphicsPath &Path, float Angle) const;
    void Write(TWriter &Writer) const;
    // A failing read leaves the settings as they were.
    void Read(TReader &Reader);

    TSchattenArt FSchattenArt = saKeine;
    TGPShadowDirection FSchattenRichtung = sdBottomRight;
    float FBreite = 20; // tenths of a millimetre
    ARGB FSchattenFarbe = 0xCC808080u;
    ARGB FGluehFarbe = 0xCCC0C0C0u;
    ARGB FVerlaufFarbe = 0xFF0000FFu;
    bool FHarterSchatten = false;
};

} // namespace opv
