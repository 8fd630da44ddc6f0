#pragma once
// The monthly pictures field: one rectangle holding a picture for every month, showing the one of
// the month its page is shown or printed for. Each month's picture is a picture, metafile or
// object field of its own that lies on no page and only paints into this field's rectangle.
#include "document/FelderBasis.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace opv {

class TFeldBild;

class TFeldKalBilder : public TFeldFlaeche
{
public:
    static constexpr int32_t AnzBilder = 12;

    TFeldKalBilder(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    // The clone (identifier kept) and the copy (identifier 0, moved) of the factory.
    TFeldKalBilder(const TFeldKalBilder &Source, TCopyKind Kind, float OffsetX = 0,
                   float OffsetY = 0);
    ~TFeldKalBilder() override;

    // A field filled from picture files (by their month numbers or in order); not new any more.
    static std::unique_ptr<TFeldKalBilder> AusDateien(const QStringList &Dateien,
                                                      TLayoutBereich *Bereich,
                                                      TPreview *Preview,
                                                      float PosX,
                                                      float PosY);

    int32_t MonOffset() const { return FMonOffset; }
    void SetMonOffset(int32_t Value);
    // The picture field of a month index 0..11; none for an empty month or outside the range.
    TFeldBasis *Bilder(int32_t Index) const;
    // Takes the field (none empties the month); indices outside 0..11 are ignored.
    void SetBild(int32_t Index, std::unique_ptr<TFeldBasis> Feld);
    // Hands the month's field over and leaves the month empty (none outside the range).
    std::unique_ptr<TFeldBasis> TakeBild(int32_t Index);
    // The month 1..12 shown for the program's current month.
    int32_t AktMonat() const;
    // The month shown for a current month and an offset, any offset brought into 1..12.
    static int32_t GezeigterMonat(int32_t Monat, int32_t Offset);

    bool Empty() const;
    // The empty months' indices; true when there is one.
    bool GetUnusedMonths(std::vector<int32_t> &Liste) const;
    // The one-based numbers of the months not listed, joined by ", ".
    static QString ShowUsed(const std::vector<int32_t> &Liste);
    void ExchangeBilder(int32_t Source, int32_t Target);
    // Moves one month's picture to another and shifts the months between towards the freed place.
    void MoveBilder(int32_t Source, int32_t Target);
    // Every other month's picture field takes the picture properties of month From.
    void UpdateAlleBilder(int32_t From);
    // Fills an empty field as it is made from files: by the month numbers the names start with
    // when the first one has one, else in list order from January; at most twelve.
    void FuelleAusDateien(const QStringList &Dateien);
    // Files named by their month ("03-Berge.jpg"); others are left out. Answers the months set.
    int32_t LoadFromFiles(const QStringList &Dateien);
    // Files onto the listed months in order, or onto January, February, ... for an empty list.
    int32_t LoadFromFiles(const QStringList &Dateien, const std::vector<int32_t> &Monate);
    // Whether a file name starts with a month number and a dash.
    static bool IsIndexed(const QString &Dateiname);

    // Paints the area and the picture of month Monat (1..12) into OutRect.
    void PaintKalBilder(TMyGraphics *G, const TGPRectF &OutRect, int32_t Monat);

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
    void CopyValues(const TFeldBasis &Source) override;
    void FreeMoveBitmap() override;
    QString GetText(int32_t AufnNr, int32_t Edit) const override;
    void ChangePos(bool CanFlip, float DeltaX, float DeltaY) override;
    void ChangeSize(TSizeTypeSet SizeType, bool CanFlip, float DeltaX, float DeltaY) override;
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
    bool UseOLEObjects() const override;

    bool AlleBilder = false;

private:
    void CopyKalBilderValues(const TFeldKalBilder &Source);
    // The raster picture field of the month shown when it aligns by its picture, else none.
    TFeldBild *AktBildFeld() const;
    void UpdatePicRects();
    void AlignNachMove(void (TFeldKalBilder::*Setter)(float), float Wert);
    std::unique_ptr<TFeldBasis> FeldAusDatei(const QString &Datei) const;

    int32_t FMonOffset = 0;
    std::array<std::unique_ptr<TFeldBasis>, AnzBilder> FBilder;
    int32_t FBmpMonat = 0;
};

// Makes the kind known to the field collection.
void RegisterFeldKalBilder();

// Loads dropped or pasted files into a monthly pictures field: the files by their month numbers or
// in order; false when nothing could be read.
bool LadeFeldKalBilder(TFeldBasis &Feld, const QStringList &Dateien, const QImage &Bitmap);

} // namespace opv
