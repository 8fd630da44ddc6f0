// Layers while fields are moved or sized: the page is split at the current field into what lies
// behind it and what lies in front, each painted once, and the selected fields follow the mouse as
// pictures of their own.
#include "document/Layers.h"

#include "document/EditorState.h"
#include "document/LayoutBasis.h"

#include <cstddef>

namespace opv {

namespace {

// The fields between From and To (not included) that are neither selected nor of another area,
// each painted as its area shows it.
void LayerPaintRange(const std::vector<TFeldBasis *> &Felder,
                     size_t From,
                     size_t To,
                     TMyGraphics *Graphics,
                     const TLayoutBereich *Bereich)
{
    for (size_t i = From; i < To; ++i) {
        TFeldBasis *feld = Felder[i];
        if (feld->Selected() || (Bereich && feld->Bereich() != Bereich))
            continue;
        if (const TLayoutBereich *eigener = feld->Bereich())
            eigener->PaintFliped(Graphics, [feld](TMyGraphics *G) { feld->Paint(G); });
        else
            feld->Paint(Graphics);
    }
}

// Where the layer splits into behind and in front: after the current field, or after the last
// field when the current field lies in another layer (nothing of this layer is then painted
// twice, nor left out).
size_t LayerSplit(const TLayer &Layer)
{
    const int32_t index = Layer.IndexOfFeld(AktFeld());
    return index < 0 ? size_t(Layer.Count()) : size_t(index) + 1;
}

} // namespace

void TLayer::CreateMoveBitmaps(TMyGraphics *Graphics)
{
    if (!FSichtbar)
        return;
    for (TFeldBasis *feld : FFelder)
        feld->CreateMoveBitmap(Graphics, false);
}

void TLayer::FreeMoveBitmaps()
{
    if (!FSichtbar)
        return;
    for (TFeldBasis *feld : FFelder)
        feld->FreeMoveBitmap();
}

void TLayer::PaintMoveBitmaps(TMyGraphics *Graphics, float Zoom)
{
    for (TFeldBasis *feld : FFelder)
        feld->PaintMoveBitmap(Graphics, Zoom);
}

void TLayer::PaintMoveBitmaps(TMyGraphics *Graphics, const TLayoutBereich *Bereich, float Zoom)
{
    for (TFeldBasis *feld : FFelder)
        if (feld->Bereich() == Bereich)
            feld->PaintMoveBitmap(Graphics, Zoom);
}

void TLayer::PaintBackground(TMyGraphics *Graphics, const TLayoutBereich *Bereich)
{
    if (FSichtbar)
        LayerPaintRange(FFelder, 0, LayerSplit(*this), Graphics, Bereich);
}

void TLayer::PaintForeground(TMyGraphics *Graphics, const TLayoutBereich *Bereich)
{
    if (FSichtbar)
        LayerPaintRange(FFelder, LayerSplit(*this), FFelder.size(), Graphics, Bereich);
}

void TLayer::PaintMarks(bool Drehen)
{
    if (!FSichtbar)
        return;
    for (TFeldBasis *feld : FFelder)
        if (feld->Selected())
            feld->PaintMarks(Drehen);
}

void TLayer::PaintMarks(const TLayoutBereich *Bereich, bool Drehen)
{
    if (!FSichtbar)
        return;
    for (TFeldBasis *feld : FFelder)
        if (feld->Selected() && feld->Bereich() == Bereich)
            feld->PaintMarks(Drehen);
}

void TLayers::PaintBackground(TMyGraphics *Graphics, const TLayoutBereich *Bereich)
{
    SetEntwurfZeichnen(Entwurfsansicht() && !AusgabeAktiv());
    for (const auto &layer : FLayers) {
        if (layer.get() == FAktLayer) {
            layer->PaintBackground(Graphics, Bereich);
            return;
        }
        layer->Paint(Graphics, Bereich);
    }
}

void TLayers::PaintForeground(TMyGraphics *Graphics, const TLayoutBereich *Bereich)
{
    SetEntwurfZeichnen(Entwurfsansicht() && !AusgabeAktiv());
    bool oben = false;
    for (const auto &layer : FLayers) {
        if (oben)
            layer->Paint(Graphics, Bereich);
        else if (layer.get() == FAktLayer) {
            layer->PaintForeground(Graphics, Bereich);
            oben = true;
        }
    }
}

void TLayers::GetAlignLines(const TFeldBasis *AktFeld,
                            const TGPRectF &AktRect,
                            TAlignLines &Lines) const
{
    for (const auto &layer : FLayers)
        layer->GetAlignLines(AktFeld, AktRect, Lines);
}

} // namespace opv
