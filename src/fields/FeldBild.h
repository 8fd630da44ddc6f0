#pragma once
// The picture field: one photograph on the page, placed in the field by two alignments; the
// editor's alignment operations may work on the picture's rectangle instead of the field's.
#include "document/FelderBasis.h"
#include "graphics/GdiPStuff.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

namespace opv {

class TBildInfo;
struct TBildFehler;

class TFeldBild : public TFeldBasis
{
public:
    // An empty picture, centred, turnable, aligned by its picture.
    TFeldBild(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    // The clone (identifier kept) and the copy (identifier 0, moved) of the factory.
    TFeldBild(const TFeldBild &Source, TCopyKind Kind, float OffsetX = 0, float OffsetY = 0);
    ~TFeldBild() override;

    // A field made from a picture file or a bitmap: not new any more. None when nothing could
    // be read.
    static std::unique_ptr<TFeldBild> AusDatei(const QString &Dateiname,
                                               TLayoutBereich *Bereich,
                                               TPreview *Preview,
                                               float PosX,
                                               float PosY);
    static std::unique_ptr<TFeldBild> AusBitmap(const QImage &Bitmap,
                                                TLayoutBereich *Bereich,
                                                TPreview *Preview,
                                                float PosX,
                                                float PosY);

    TBildInfo &Bild() const { return *FBildInfo; }
    const TGPRectF &PicRect() const { return FPicRect; }
    // The alignments keep what a file stored, even a value no dialog offers, and write it back
    // as read; the getters give the nearest alignment there is, which is the one painted.
    TRectAlign HAlign() const { return NaechsteAusrichtung(FHAlign); }
    TRectAlign VAlign() const { return NaechsteAusrichtung(FVAlign); }
    void SetHAlign(TRectAlign Value) { FHAlign = Value; }
    void SetVAlign(TRectAlign Value) { FVAlign = Value; }
    bool AlignPic() const { return FAlignPic; }
    void SetAlignPic(bool Value) { FAlignPic = Value; }

    // The picture properties and alignments of another picture field, not its picture.
    void CopyProperties(const TFeldBild &Source);
    // False when the file could not be taken, with the reason in Fehler when given; the field
    // then keeps the picture it had.
    bool LoadFromFile(const QString &Dateiname, TBildFehler *Fehler = nullptr);

    // Paints the picture into a rectangle at an angle with the field's alignments.
    void PaintBild(TMyGraphics *G, const TGPRectF &R, float Angle);
    void UpdatePicFrame(TMyGraphics *G, const TGPRectF &OutRect);
    // The rectangle the picture takes inside OrgRect.
    void UpdatePicRect(const TGPRectF &OrgRect);
    void UpdatePicRect() { UpdatePicRect(FOrgRect); }
    // Whether the alignment operations answer by the picture: switched on and a picture
    // rectangle with an extent.
    bool AlignsToPicture() const;

    float GetAlignBottom() const override;
    float GetAlignCenterH() const override;
    float GetAlignCenterV() const override;
    float GetAlignHeight() const override;
    float GetAlignLeft() const override;
    float GetAlignRight() const override;
    float GetAlignTop() const override;
    float GetAlignWidth() const override;
    QString GetTypeName() const override;
    bool HasImage() const override;
    void PaintShadow(TMyGraphics *Graphics) override;
    void SetAlignBottom(float Value) override;
    void SetAlignCenterH(float Value) override;
    void SetAlignCenterV(float Value) override;
    void SetAlignHeight(float Value) override;
    void SetAlignLeft(float Value) override;
    void SetAlignRight(float Value) override;
    void SetAlignTop(float Value) override;
    void SetAlignWidth(float Value) override;
    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void ChangeWinRect(float X, float Y, float W, float H) override;
    void ChangePos(bool CanFlip, float DeltaX, float DeltaY) override;
    void ChangeSize(TSizeTypeSet SizeType, bool CanFlip, float DeltaX, float DeltaY) override;
    void CopyValues(const TFeldBasis &Source) override;
    void FreeMoveBitmap() override;
    QString GetText(int32_t AufnNr, int32_t Edit) const override;
    void DrawFocusRect(bool Scaling) override;
    void FreeImages(TLayoutBasisSeite *AktSeite) override;
    void MoveLeft(bool Shift) override;
    void MoveHCenter(bool Shift) override;
    void MoveRight(bool Shift) override;
    void MoveTop(bool Shift) override;
    void MoveVCenter(bool Shift) override;
    void MoveBottom(bool Shift) override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;
    void RemoveImagePathInfos() override;

private:
    void CopyBildValues(const TFeldBild &Source);
    // The picture's rectangle on the page for the field rectangle just computed.
    void AlignNachMove(void (TFeldBild::*Setter)(float), float Wert);

    std::unique_ptr<TBildInfo> FBildInfo;
    TRectAlign FHAlign = raCenter;
    TRectAlign FVAlign = raCenter;
    TGPRectF FPicRect;
    bool FAlignPic = true;
};

// The picture's proportions decide whether sizing one side of a field sizes the other too.
// Answers whether setting the width sets the height (Breite true) or setting the height sets the
// width, for the size mode ordinal and a picture wider than high or not.
bool BildGroesseKoppelt(int32_t PicSize, bool Quer, bool Breite);

// The picture's proportions as a width and height (not pixels); false without a picture.
bool BildPixelGroesse(TBildInfo &Bild, float &Breite, float &Hoehe);

// Makes the kind known to the field collection.
void RegisterFeldBild();

// Loads dropped or pasted files into a picture field: the first file, or the bitmap when no file is
// given; false when nothing could be read. A file that cannot be taken is named with its reason
// in a message, and the field keeps its picture.
bool LadeFeldBild(TFeldBasis &Feld, const QStringList &Dateien, const QImage &Bitmap);

} // namespace opv
