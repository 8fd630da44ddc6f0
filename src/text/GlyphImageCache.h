#pragma once
// The editor's screen text: each glyph filled once per font, scale, quarter-pixel phase and colour
// into a small picture, then only copied into place. Filling the outlines of a page of text anew
// for every key costs many times more than the copies.
#include "gdiplus/MyGDIPAPI.h"

#include <cstdint>
#include <vector>

namespace opv {

class TGPGraphics;
class TMyFormTextFont;

// A glyph on a baseline: its font, character and origin's distance from the baseline's start, in
// world units.
struct TPlacedGlyph
{
    TMyFormTextFont *Font;
    char16_t Ch;
    float X;
};

// Draws the glyphs in Argb on the baseline starting at Origin. False, drawing nothing, when the
// surface's mapping turns or shears or it copies instead of blending; the caller fills the
// outlines then. Positions are rounded to a quarter pixel, so this is for the screen only.
bool DrawGlyphImages(TGPGraphics &Graphics,
                     const std::vector<TPlacedGlyph> &Glyphs,
                     TGPPointF Origin,
                     uint32_t Argb);

// The bytes of the pictures the cache holds; it starts over beyond 64 MB.
int64_t GlyphImageBytes();

} // namespace opv
