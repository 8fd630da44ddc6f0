#pragma once
// The notes field: a heading above, left or right of an area ruled for handwritten notes.

#include "document/FelderBasis.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

class TFontInfo;
class TGPGraphicsPath;
class TGPTextCharPaths;
class TMyGraphics;
class TReader;
class TSchriftInfo;
class TTextInfo;
class TWriter;

enum TUberschriftLage { ulOben, ulLinks, ulRechts };

// The ranges stored values are held to when painting: more lines than these would only come from
// a damaged file and take the painter minutes.
inline constexpr float NotizenMinAbstand = 10;
inline constexpr float NotizenMaxAbstand = 990;
inline constexpr int32_t NotizenMinAnzahl = 1;
inline constexpr int32_t NotizenMaxAnzahl = 100;

// Where a notes field puts its parts, relative to the field centre.
struct TNotizenAufteilung
{
    TGPRectF Innen;
    bool MitUeberschrift = false;
    TGPRectF Ueberschrift;
    TGPRectF Linien;
};

class TFeldNotizen : public TFeldFlaeche
{
public:
    TFeldNotizen(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    // A detached copy: no area, no view.
    explicit TFeldNotizen(const TFeldNotizen &Source);
    // The clone and the copy of the factory.
    TFeldNotizen(const TFeldNotizen &Source, TCopyKind Kind, float OffsetX = 0, float OffsetY = 0);
    ~TFeldNotizen() override;

    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis &Source) override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;
    void ResetTextChars() override;
    void UpdateUsedResources() override;

    // The area fill at the field's angle, then the notes into the rectangle (relative to the
    // field centre).
    void PaintNotizen(TMyGraphics *Graphics, const TGPRectF &OutRect);
    // The notes alone: heading, separating line and ruled lines.
    void PaintNotizenInhalt(TMyGraphics *Graphics, const TGPRectF &OutRect);

    // The parts laid into a rectangle, and the heights of the ruled lines in a ruled area; the
    // distance and the count are held to the dialog's ranges.
    TNotizenAufteilung Aufteilung(const TGPRectF &OutRect) const;
    std::vector<float> LinienLagen(const TGPRectF &Linien) const;

    // The area's current font.
    const TFontInfo &ParentFontInfo() const;
    TFontInfo &FontInfo() const { return *FFontInfo; }
    TSchriftInfo &SchriftInfo() const { return *FSchriftInfo; }
    TTextInfo &TextInfo() const { return *FTextInfo; }

    bool FZeigeUeberschrift = true;
    TUberschriftLage FUeberSchriftLage = ulOben;
    QString FText;
    bool FFesteGroesse = true;
    float FFest = 50;
    float FRelativ = 0.1f;
    float FUebHorzAbstand = 0;
    float FUebVertAbstand = 0;
    bool FTLAnzeigen = true;
    float FTLDicke = 2;
    uint32_t FTLFarbe = 0xFF808080;
    bool FUseParentFont = true;
    bool FLinienAnzeigen = true;
    bool FFesterAbstand = true;
    float FLinienFest = 40;
    int32_t FLinienAnzahl = 10;
    float FLinienDicke = 1;
    uint32_t FLinienFarbe = 0xFFC0C0C0;
    float FAbstLinks = 0;
    float FAbstOben = 0;
    float FAbstRechts = 0;
    float FAbstUnten = 0;

private:
    void CopyNotizenValues(const TFeldNotizen &Source);
    void PaintUeberschrift(TMyGraphics *Graphics, const TNotizenAufteilung &A);

    std::unique_ptr<TFontInfo> FFontInfo;
    std::unique_ptr<TSchriftInfo> FSchriftInfo;
    std::unique_ptr<TTextInfo> FTextInfo;
    std::unique_ptr<TGPGraphicsPath> FTextPath;
    std::unique_ptr<TGPTextCharPaths> FTextChars;
    TGPRectF FTextBounds;
    // The heading rectangle the cached characters were laid out in.
    TGPRectF FTextRechteck;
};

// Makes the kind known to the field collection.
void RegisterFeldNotizen();

} // namespace opv
