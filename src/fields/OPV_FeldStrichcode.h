#pragma once
// The barcode field: a linear barcode of one of nine types with an optional caption above or
// below it, on the field's background colour.
#include "document/FelderBasis.h"
#include "fields/BarCodeStuff.h"
#include "gdiplus/MyGDIPOBJ_Font.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace opv {

class TFontInfo;
class TMyGraphics;
class TReader;
class TWriter;

// Height over width of the nominal EAN symbols (25.91 by 37.29 mm and 21.31 by 26.73 mm).
inline constexpr float EAN13NormVerhaeltnis = 0.6948f;
inline constexpr float EAN8NormVerhaeltnis = 0.7972f;

class TFeldStrichcode : public TFeldBasis
{
public:
    TFeldStrichcode(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    // The clone (same identifier) and the copy (moved, no identifier) of the factory.
    TFeldStrichcode(const TFeldStrichcode &Source,
                    TCopyKind Kind,
                    float OffsetX = 0,
                    float OffsetY = 0);
    ~TFeldStrichcode() override;

    QString GetTypeName() const override;
    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis &Source) override;
    // Only the program's own field clipboard format carries barcode fields.
    bool IsSpecial() const override { return true; }
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;

    // Background, symbol and caption into OutRect (relative to the field centre), turned with
    // the field.
    void PaintStrichcode(TMyGraphics *Graphics, const TGPRectF &OutRect) const;

    // The text the symbol encodes: the caption without spaces (OhneBlanks) and without every
    // character of OhneTrenner.
    QString Code() const;
    // Code 128 in set C: always for bt128C, for bt128Auto when the code is digits only (an
    // empty code counts as that).
    bool UsesSet128C() const;

    const QString &Text() const { return FText; }
    void SetText(const QString &Value) { FText = Value; }
    // Kind, alignments and colours hold what a file stored, even values no dialog offers (a
    // damaged file must not cost the layout); they are written back as read and the getters give
    // the nearest valid value, which is what the field paints.
    TBarcodeType BarcodeType() const;
    void SetBarcodeType(TBarcodeType Value) { FBarcodeType = Value; }
    bool EANNormHoehe() const { return FEANNormHoehe; }
    void SetEANNormHoehe(bool Value) { FEANNormHoehe = Value; }
    TTextLayout EANVertLage() const;
    void SetEANVertLage(TTextLayout Value) { FEANVertLage = Value; }
    bool OhneBlanks() const { return FOhneBlanks; }
    void SetOhneBlanks(bool Value) { FOhneBlanks = Value; }
    const QString &OhneTrenner() const { return FOhneTrenner; }
    void SetOhneTrenner(const QString &Value) { FOhneTrenner = Value; }
    float HorzAbstand() const { return FHorzAbstand; }
    void SetHorzAbstand(float Value) { FHorzAbstand = Value; }
    float VertAbstand() const { return FVertAbstand; }
    void SetVertAbstand(float Value) { FVertAbstand = Value; }
    bool TextZeigen() const { return FTextZeigen; }
    void SetTextZeigen(bool Value) { FTextZeigen = Value; }
    bool TextOben() const { return FTextOben; }
    void SetTextOben(bool Value) { FTextOben = Value; }
    float TextAbstand() const { return FTextAbstand; }
    void SetTextAbstand(float Value) { FTextAbstand = Value; }
    TAlignment TextHorzAusr() const;
    void SetTextHorzAusr(TAlignment Value) { FTextHorzAusr = Value; }
    ARGB BarColor() const;
    void SetBarColor(ARGB Value) { FBarColor = Value; }
    ARGB BackColor() const;
    void SetBackColor(ARGB Value) { FBackColor = Value; }
    bool UseParentFont() const { return FUseParentFont; }
    void SetUseParentFont(bool Value) { FUseParentFont = Value; }

    // The field's own font.
    const TFontInfo &DefinedFont() const { return *FFontInfo; }
    // The current font of the field's area (the own font while the field lies in none).
    const TFontInfo &ParentFont() const;
    // The area's font while UseParentFont is set, else the own one; setting assigns the own one.
    const TFontInfo &TextFont() const;
    void SetTextFont(const TFontInfo &Value);

private:
    void CopyStrichcodeValues(const TFeldStrichcode &Source);
    // The symbol of the field's type into B; B becomes the rectangle the symbol occupies.
    void DrawSymbol(TMyGraphics *Graphics,
                    TGPBrush &Background,
                    TGPBrush &Bars,
                    TGPRectF &B,
                    const QString &Code) const;

    QString FText;
    int32_t FBarcodeType = btEAN13;
    bool FEANNormHoehe = true;
    int32_t FEANVertLage = tlCenter;
    bool FOhneBlanks = false;
    QString FOhneTrenner;
    float FHorzAbstand = 25;
    float FVertAbstand = 25;
    bool FTextZeigen = true;
    bool FTextOben = false;
    float FTextAbstand = 25;
    int32_t FTextHorzAusr = taCenter;
    int64_t FBarColor = 0xFF000000;
    int64_t FBackColor = 0xFFFFFFFF;
    std::unique_ptr<TFontInfo> FFontInfo;
    bool FUseParentFont = true;
};

// Makes the kind known to the field collection.
void RegisterFeldStrichcode();

} // namespace opv
