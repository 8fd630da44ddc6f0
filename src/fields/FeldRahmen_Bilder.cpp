#include "fields/FeldRahmen.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "text/FontInfo.h"

#include <array>

namespace opv {

namespace {

using TTrapez = std::array<TGPPointF, 4>;

// The band cut like a wooden picture frame: the mitres run from the outer to the inner corners.
struct TBilderRahmenTrapeze
{
    TTrapez Links;
    TTrapez Oben;
    TTrapez Rechts;
    TTrapez Unten;
};

TBilderRahmenTrapeze BilderRahmenTrapeze(const TGPRectF &R, float B)
{
    const float l = R.X;
    const float t = R.Y;
    const float r = R.X + R.Width;
    const float b = R.Y + R.Height;
    return {{{{l, t}, {l + B, t + B}, {l + B, b - B}, {l, b}}},
            {{{l, t}, {r, t}, {r - B, t + B}, {l + B, t + B}}},
            {{{r - B, t + B}, {r, t}, {r, b}, {r - B, b - B}}},
            {{{l + B, b - B}, {r - B, b - B}, {r, b}, {l, b}}}};
}

void FillTrapez(TMyGraphics *Graphics, const TGPBrush &Brush, const TTrapez &Trapez)
{
    Graphics->FillPolygon(&Brush, Trapez.data(), int32_t(Trapez.size()));
}

} // namespace

void TFeldRahmen::PaintBilderRahmen(TMyGraphics *Graphics, const TGPRectF &R)
{
    const float B = float(FRahmenBreite);
    FInnerRect = TGPRectF {R.X + B, R.Y + B, R.Width - 2 * B, R.Height - 2 * B};
    const TBilderRahmenTrapeze trapeze = BilderRahmenTrapeze(R, B);

    if (FRFuellung == fueVerlauf) {
        const TGPSolidBrush band(ColorToGPColor(FRFarbe));
        for (const TTrapez *trapez :
             {&trapeze.Links, &trapeze.Oben, &trapeze.Rechts, &trapeze.Unten})
            FillTrapez(Graphics, band, *trapez);
    } else if (FRFuellung == fueMuster && FRMusterImage) {
        TGPTextureBrush textur(FRMusterImage, WrapModeTile);
        FillTrapez(Graphics, textur, trapeze.Oben);
        FillTrapez(Graphics, textur, trapeze.Unten);
        // The grain of the wood runs along each side: the texture turns with the side.
        textur.RotateTransform(90, MatrixOrderPrepend);
        FillTrapez(Graphics, textur, trapeze.Links);
        FillTrapez(Graphics, textur, trapeze.Rechts);
    }

    if (FRBRahmenType == brtErhoben || FRBRahmenType == brtVertieft) {
        // Light from the top left: a raised band is bright there, a sunk one dark.
        const bool erhoben = FRBRahmenType == brtErhoben;
        const ARGB hell = erhoben ? 0x00FFFFFFu : 0x00000000u;
        const ARGB dunkel = erhoben ? 0x00000000u : 0x00FFFFFFu;
        FillTrapez(Graphics, TGPSolidBrush(ARGB(48u << 24) | hell), trapeze.Links);
        FillTrapez(Graphics, TGPSolidBrush(ARGB(64u << 24) | hell), trapeze.Oben);
        FillTrapez(Graphics, TGPSolidBrush(ARGB(48u << 24) | dunkel), trapeze.Rechts);
        FillTrapez(Graphics, TGPSolidBrush(ARGB(64u << 24) | dunkel), trapeze.Unten);
    }

    // The picture frame lies round its contents whatever FFuellInnen says.
    PaintInnen(Graphics, FInnerRect);
}

} // namespace opv
