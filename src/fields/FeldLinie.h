#pragma once
// The line field: a horizontal line, a vertical line or a rectangular frame of lines across the
// field, with a background colour or blend and an optional pattern of small repeated shapes.
#include "document/FelderBasis.h"
#include "graphics/GPBlendFills.h"

#include <QString>

#include <vector>

namespace opv {

class TMyGraphics;
class TReader;
class TWriter;

enum TLinienType { ltRahmen, ltHLinie, ltVLinie };
enum TMusterType { mtKeins, mtRechteck, mtOval, mtRaute, mtSechseck, mtSchraeg1, mtSchraeg2 };

// Red to yellow and yellow to red, left to right, opaque (GDI colours 00BBGGRR).
TColorInfo LinienHintergrundStandard();
TColorInfo LinienMusterStandard();

// What a line looks like; the field holds these values, and the property panel paints its pattern
// samples from them without a field.
struct TLinienWerte
{
    TLinienType FLinienType = ltHLinie;
    // Thickness in tenths of a millimetre.
    float FDicke = 50;
    // The background is painted under a pattern too.
    bool FHintergrund = true;
    TColorInfo FHFuellung = LinienHintergrundStandard();
    bool FMuster = false;
    TMusterType FMusterType = mtKeins;
    TColorInfo FMFuellung = LinienMusterStandard();
    // Pattern height in percent of the thickness, element length and gap in percent of that height.
    int32_t FMDicke = 100;
    int32_t FMLaenge = 200;
    int32_t FMAbstand = 200;
};

// The shortest step from one pattern element to the next: denser patterns cannot be told apart
// on any sheet and would cost one path element each.
inline constexpr double MinMusterSchritt = 0.1;

// The element rectangles of a pattern in its band Band (the line's band at the pattern's height
// or width): along a horizontal band from the left edge (from the right when Reverse) for as long
// as an element starts inside; along a vertical band the rounded count of whole steps, centred.
// A step of no length gives none; a step below MinMusterSchritt is taken as that.
std::vector<TGPRectF>
HorzMusterElemente(const TLinienWerte &Werte, const TGPRectF &Band, bool Reverse);
std::vector<TGPRectF>
VertMusterElemente(const TLinienWerte &Werte, const TGPRectF &Band, bool Reverse);

// The line of the values' kind across OutRect: a band for a line, four bands for a frame.
void PaintLinie(TMyGraphics *Graphics, const TGPRectF &OutRect, const TLinienWerte &Werte);
// One horizontal band LineRect of a line within OutRect, its pattern running from the left
// (from the right when Reverse); InFrame paints the background as a blend even when it is plain.
void PaintHorzLine(TMyGraphics *Graphics,
                   const TLinienWerte &Werte,
                   const TGPRectF &OutRect,
                   bool Reverse,
                   bool InFrame,
                   bool Pattern,
                   const TGPRectF &LineRect);
// One vertical band: whole pattern elements only, their run centred in the band.
void PaintVertLine(TMyGraphics *Graphics,
                   const TLinienWerte &Werte,
                   const TGPRectF &OutRect,
                   bool Reverse,
                   bool InFrame,
                   bool Pattern,
                   const TGPRectF &LineRect);

class TFeldLinie : public TFeldBasis, public TLinienWerte
{
public:
    TFeldLinie(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    TFeldLinie(const TFeldLinie &Source, TCopyKind Kind, float OffsetX = 0, float OffsetY = 0);
    ~TFeldLinie() override;

    QString GetTypeName() const override;
    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis &Source) override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;

    // The line into OutRect, relative to the field's centre; a field without extent paints nothing.
    void PaintLine(TMyGraphics *Graphics, const TGPRectF &OutRect) const;
    void PaintHorzLine(TMyGraphics *Graphics,
                       const TGPRectF &OutRect,
                       bool Reverse,
                       bool InFrame,
                       bool Pattern,
                       const TGPRectF &LineRect) const;
    void PaintVertLine(TMyGraphics *Graphics,
                       const TGPRectF &OutRect,
                       bool Reverse,
                       bool InFrame,
                       bool Pattern,
                       const TGPRectF &LineRect) const;
};

// Makes the kind known to the field collection.
void RegisterFeldLinie();

} // namespace opv
