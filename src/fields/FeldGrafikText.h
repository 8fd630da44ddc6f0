#pragma once
// The graphic text field: a text set in a graphic font, as a block of lines, as vertical letters
// or along an editable text path, with optional dancing characters.
#include "document/FelderBasis.h"
#include "fields/GraphicFonts.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TGPGraphicsPath;
class TTextInfo;

// Asked for another font when a record names one the pool does not have: the missing name and
// the field's text; the answer may be null. Without one the pool's first font is taken.
using TGrafikSchriftErsatz
    = std::function<TGraphicFont *(const QString &FontName, const QString &Text)>;
void SetGrafikSchriftErsatz(TGrafikSchriftErsatz Ersatz);

class TFeldGrafikText : public TFeldFlaeche
{
public:
    TFeldGrafikText(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    // The clone (identifier kept) and the copy (moved, new identifier).
    TFeldGrafikText(const TFeldGrafikText &Source,
                    TCopyKind Kind,
                    float OffsetX = 0,
                    float OffsetY = 0);
    ~TFeldGrafikText() override;

    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    bool CanEditTextPath() const override;
    void CopyValues(const TFeldBasis &Source) override;
    void FreeMoveBitmap() override;
    void DrawEditTextPath(TMyGraphics *Graphics, bool ShowText, float Scale) override;
    void DrawFocusRect(bool Scaling) override;
    void MoveLeft(bool Shift) override;
    void MoveHCenter(bool Shift) override;
    void MoveRight(bool Shift) override;
    void MoveTop(bool Shift) override;
    void MoveVCenter(bool Shift) override;
    void MoveBottom(bool Shift) override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;
    void ResetTextChars() override;
    QString GetText(int32_t AufnNr, int32_t Edit) const override;
    // A field made by a click takes, in place of the general default size, a size that holds
    // its text.
    void EndChanging(bool DoOffset) override;
    using TFeldFlaeche::EndChanging;
    // The size the laid-out text takes with the field's distance and outline around it; empty
    // without a font or text.
    TGPSizeF TextGroesse() const;

    // The text-path editor's mouse handling; MousePos in sheet units, Scale the view's scale.
    // The result of the move is the editor's cursor number (202 to 205, 0 for none).
    int32_t EditTextPathMouseMove(const TGPPointF &MousePos,
                                  bool AddPoint,
                                  bool DelPoint,
                                  float Scale) override;
    bool EditTextPathMouseDown(const TGPPointF &MousePos, bool AddPoint, bool DelPoint) override;
    void EditTextPathPointMove(const TGPPointF &MousePos) override;
    int32_t AktCtrlPoint() const { return FAktCtrlPoint; }

    // Paints the text into Rect (relative to the field centre).
    void PaintGraphicText(TMyGraphics *Graphics, const TGPRectF &Rect);
    // The glyphs as last laid out (null until painted).
    const TGraphicTextChars *TextChars() const { return FTextChars.get(); }

    const QString &Text() const { return FText; }
    void SetText(const QString &Value);
    TGraphicFont *GraphicFont() const { return FGraphicFont; }
    void SetGraphicFont(TGraphicFont *Value);
    float FontSize() const { return FFontSize; }
    void SetFontSize(float Value);
    float LineSpace() const { return FLineSpace; }
    void SetLineSpace(float Value);
    TTextInfo &TextInfo() const { return *FTextInfo; }
    bool CharRotate() const { return FCharRotate; }
    void SetCharRotate(bool Value);
    float CharMaxRotate() const { return FCharMaxRotate; }
    void SetCharMaxRotate(float Value) { FCharMaxRotate = Value; }
    const std::vector<float> &CharRotates() const { return FCharRotates; }
    void SetCharRotates(const std::vector<float> &Value);
    bool CharOffset() const { return FCharOffset; }
    void SetCharOffset(bool Value);
    float CharMaxOffsetX() const { return FCharMaxOffsetX; }
    void SetCharMaxOffsetX(float Value) { FCharMaxOffsetX = Value; }
    float CharMaxOffsetY() const { return FCharMaxOffsetY; }
    void SetCharMaxOffsetY(float Value) { FCharMaxOffsetY = Value; }
    const std::vector<TGPPointF> &CharOffsets() const { return FCharOffsets; }
    void SetCharOffsets(const std::vector<TGPPointF> &Value);

    // Editing of the two dancing lists.
    void CharOffsetsAdd(const TGPPointF &Offset);
    void CharOffsetsAnzahl(int32_t Anzahl);
    void CharOffsetsDelete(int32_t Index);
    void CharOffsetsInsert(const TGPPointF &Offset, int32_t Index);
    void CharOffsetsMove(int32_t FromIndex, int32_t ToIndex);
    void CharRotatesAdd(float Rotate);
    void CharRotatesAnzahl(int32_t Anzahl);
    void CharRotatesDelete(int32_t Index);
    void CharRotatesInsert(int32_t Index, float Rotate);
    void CharRotatesMove(int32_t FromIndex, int32_t ToIndex);

    TGPRectF FTextRect;

private:
    void AssignGrafikTextValues(const TFeldGrafikText &Source);
    // The glyphs of the text in Rect: a block, vertical letters or along the text path, with
    // the dancing lists added.
    std::unique_ptr<TGraphicTextChars> LayoutText(const TGPRectF &Rect, bool WholeLineOnPath);
    void AddDancing(TGraphicTextChars &Chars) const;

    // A new field shows its kind's name until the user gives it a text.
    QString FText = QStringLiteral("Grafiktext");
    TGraphicFont *FGraphicFont = nullptr;
    float FFontSize = 200;
    float FLineSpace = 10;
    std::unique_ptr<TTextInfo> FTextInfo;
    bool FCharRotate = false;
    float FCharMaxRotate = 10;
    std::vector<float> FCharRotates {-5.0f, 5.0f};
    bool FCharOffset = false;
    float FCharMaxOffsetX = 9.9f;
    float FCharMaxOffsetY = 9.9f;
    std::vector<TGPPointF> FCharOffsets {{0, 2}, {0, -2}};
    std::unique_ptr<TGraphicTextChars> FTextChars;
    std::unique_ptr<TGPGraphicsPath> FCharBounds;
    // The rectangle the glyphs were laid out in.
    TGPRectF FCharsRect;
    int32_t FAktCtrlPoint = -2;
};

// Makes the kind known to the field collection.
void RegisterFeldGrafikText();

} // namespace opv
