#pragma once
// The quantity text field: a formatted running text kept as a rich-text document and drawn inside
// the field's area, aligned vertically and turned with the field. It also takes the place of the
// old text fields that held such a text.
#include "document/FelderBasis.h"

#include <QByteArray>
#include <QString>

namespace opv {

class TMyGraphics;
class TReader;
class TWriter;

// The document of a new field: one empty paragraph in Arial 10.
extern const char *const MengenTextLeer;

class TFeldMengenText : public TFeldFlaeche
{
public:
    TFeldMengenText(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    // Takes the place of an old text field Source: its place, area values, the vertical alignment
    // and rich text given. The caller hands over the identifier and frees Source.
    TFeldMengenText(const TFeldFlaeche &Source, StringAlignment AlignmentV, const QString &Text);
    TFeldMengenText(const TFeldMengenText &Source,
                    TCopyKind Kind,
                    float OffsetX = 0,
                    float OffsetY = 0);
    ~TFeldMengenText() override;

    QString GetTypeName() const override;
    void AdjustInnerRect(TGPRectF &Rect) const override;
    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis &Source) override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;
    // The fonts the rich text selects when laid out in the field.
    QStringList GetUsedFonts() const override;

    // The text into Rect, relative to the field's centre; a field without extent paints nothing.
    void PaintRichText(TMyGraphics *Graphics, const TGPRectF &Rect);

    // The document in the Windows code page, as the rich-text renderer reads it.
    const QByteArray &MengenText() const { return FMengenText; }
    void SetMengenText(const QByteArray &Value);
    StringAlignment AlignmentV() const { return FAlignmentV; }
    void SetAlignmentV(StringAlignment Value);

private:
    void CopyMengenTextValues(const TFeldMengenText &Source);

    QByteArray FMengenText;
    StringAlignment FAlignmentV = StringAlignmentNear;
};

// Makes the kind known to the field collection, and lets the collection replace old text fields
// holding a rich text by quantity text fields.
void RegisterFeldMengenText();

} // namespace opv
