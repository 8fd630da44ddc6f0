#pragma once
// The picture of a picture fill: the fill model holds picture settings through this adapter,
// which the picture side hands it at start-up.
#include "pictures/BildInfo.h"
#include "shapes/FillTypes.h"

namespace opv {

class TBildFuellung : public TFillPicture
{
public:
    explicit TBildFuellung(bool PicOwner = false);

    void _Read(TReader &Reader, int32_t Version, bool VignettenInfos) override;
    void _Write(TWriter &Writer, bool VignettenInfos) const override;
    void Assign(const TFillPicture &Source) override;
    void LoadFromFile(const QString &Filename) override;
    void Paint(TMyGraphics *Graphics,
               const TGPRectF &OutRect,
               bool Preview,
               bool ZeigeStreifen) override;
    QString Pfad() const override { return FBild.FPfad; }
    void SetPfad(const QString &Value) override { FBild.FPfad = Value; }

    TBildInfo &Bild() { return FBild; }
    const TBildInfo &Bild() const { return FBild; }

private:
    TBildInfo FBild;
};

// Hands the fill model the maker of picture fill pictures.
void RegisterBildFuellung();

} // namespace opv
