/*
 * Draws the effect around a field's outline and streams its settings. Paint picks one of three
 * effects by kind: a drop shadow handed over whole, or a glow or coloured edge drawn as a soft
 * outline on a turned surface. Write and Read must keep the same order of values.
 */
#include "document/FeldSchatten.h"

#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"

namespace opv {

void TFeldSchatten::Assign(const TFeldSchatten &Source)
{
    *this = Source;
}

void TFeldSchatten::Paint(TMyGraphics &Graphics, const TGPGraphicsPath &Path, float Angle) const
{
    if (FSchattenArt == saKeine)
        return;
    // Made before the rotation and the clip below change the surface's state.
    const TGPGraphicsStateKeeper keeper(Graphics);
    if (FSchattenArt == saSchatten) {
        // The shadow call gets the angle itself, so this branch leaves before the surface is
        // turned.
        PaintPathShadow(Graphics, Path, FSchattenFarbe, Angle, FBreite, FSchattenRichtung,
                        !FHarterSchatten);
        return;
    }
    if (Angle != 0)
        Graphics.RotateTransform(-Angle);
    // Glow and edge lie only outside the outline, whatever the field paints inside it.
    Graphics.SetClip(&Path, CombineModeExclude);
    if (FSchattenArt == saGluehen)
        DrawSoftOutline(Graphics, Path, FGluehFarbe, FBreite, 0, true);
    else
        DrawSoftOutline(Graphics, Path, FVerlaufFarbe, FBreite, 0.2f, true);
}

void TFeldSchatten::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FSchattenArt));
    Writer.WriteInteger(int32_t(FSchattenRichtung));
    Writer.WriteFloat(FBreite);
    // Colours go out as 64 bits because an opaque one exceeds a signed 32-bit integer: 0xCC808080
    // is 3430973568.
    Writer.WriteInteger(int64_t(FSchattenFarbe));
    Writer.WriteInteger(int64_t(FGluehFarbe));
    Writer.WriteInteger(int64_t(FVerlaufFarbe));
    Writer.WriteBoolean(FHarterSchatten);
}

void TFeldSchatten::Read(TReader &Reader)
{
    // Values collect in a local object, assigned only after the last one is read.
    TFeldSchatten read;
    read.FSchattenArt = ReadOrdinal(Reader, saVerlauf);
    read.FSchattenRichtung = ReadOrdinal(Reader, sdTopRight);
    read.FBreite = Reader.ReadSingle();
    read.FSchattenFarbe = ARGB(uint64_t(Reader.ReadInt64()));
    read.FGluehFarbe = ARGB(uint64_t(Reader.ReadInt64()));
    read.FVerlaufFarbe = ARGB(uint64_t(Reader.ReadInt64()));
    read.FHarterSchatten = Reader.ReadBoolean();
    *this = read;
}

} // namespace opv
