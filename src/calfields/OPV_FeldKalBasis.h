#pragma once
// The common base of the calendar fields that show days in cells (the month and year grid and the
// week calendar): their own text font or the area's, the spacing of the cells, the grid lines
// between them, the texts that separate several names in one cell and the list of the day cells
// painted last.
#include "document/FelderBasis.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <memory>

namespace opv {

class TFontInfo;
class TGPFont;
class TMyGraphics;
class TInfoTrenner;
class TLinienInfo;
class TZellInfos;

class TFeldKalBasis : public TFeldFlaeche
{
public:
    TFeldKalBasis(
        TFeldType Typ, TLayoutBereich *Bereich, float PosX, float PosY, TPreview *Preview);
    TFeldKalBasis(const TFeldKalBasis &Source,
                  TCopyKind Kind,
                  float OffsetX = 0,
                  float OffsetY = 0);
    ~TFeldKalBasis() override;

    // The area's current font while the field uses it, else the field's own.
    const TFontInfo &TextFontInfo() const;
    // Writing always goes into the field's own font.
    void SetTextFontInfo(const TFontInfo &Value);
    // The area's current font; the field's own without an area.
    const TFontInfo &ParentFontInfo() const;
    TFontInfo &DefinedFontInfo() const { return *FFontInfo; }
    bool UseParentFont() const { return FUseParentFont; }
    void SetUseParentFont(bool Value) { FUseParentFont = Value; }
    float ZellenBreite() const { return FZellenBreite; }
    float ZellenHoehe() const { return FZellenHoehe; }
    float SpAbstand() const { return FSpAbstand; }
    void SetSpAbstand(float Value) { FSpAbstand = Value; }
    float ZeAbstand() const { return FZeAbstand; }
    void SetZeAbstand(float Value) { FZeAbstand = Value; }
    TInfoTrenner &InfoTrenner() const { return *FInfoTrenner; }
    TLinienInfo &HGitter() const { return *FHGitter; }
    TLinienInfo &VGitter() const { return *FVGitter; }
    TZellInfos &ZellInfos() const { return *FZellInfos; }

protected:
    // The font, the use-parent flag, both grid lines and the separator texts; the spacing is the
    // derived kinds' to copy, as they store it at their own place.
    void CopyKalBasisValues(const TFeldKalBasis &Source);

    std::unique_ptr<TFontInfo> FFontInfo;
    bool FUseParentFont = true;
    std::unique_ptr<TZellInfos> FZellInfos;
    TGPRectF FInnerRect;
    TGPRectF FTageRect;
    float FZellenBreite = 0;
    float FZellenHoehe = 0;
    float FSpaltenBreite = 0;
    float FSpAbstand = 0;
    float FZeAbstand = 0;
    std::unique_ptr<TInfoTrenner> FInfoTrenner;
    std::unique_ptr<TLinienInfo> FHGitter;
    std::unique_ptr<TLinienInfo> FVGitter;
};

// Writes the text of a day content into its rectangle, as every day cell of the calendar fields
// does: turned by Angle about the rectangle's centre (a quarter turn runs it along the other
// side), on one line where it fits, else broken at its marks "¦" and then "¬" with a hyphen
// shown at the break; the marks themselves are never drawn. With Ganz a word without marks that
// is wider than the rectangle gets a font small enough to stand whole, so that no number or name
// is cut.
void PaintZellenText(TMyGraphics &Graphics,
                     const QString &Text,
                     const TGPFont *Font,
                     ARGB Farbe,
                     TGPRectF Rect,
                     StringAlignment AlignmentH,
                     StringAlignment AlignmentV,
                     float Angle,
                     bool Ganz);

} // namespace opv
