/*
 * Connects the fill model to the picture side by passing its calls on to one TBildInfo held by
 * value, so reading, writing and painting follow that class. RegisterBildFuellung supplies the
 * factory through which the fill model obtains these objects.
 */
#include "pictures/BildFuellung.h"

#include <memory>

namespace opv {

TBildFuellung::TBildFuellung(bool PicOwner)
    : FBild(PicOwner)
{
}

void TBildFuellung::_Read(TReader &Reader, int32_t Version, bool VignettenInfos)
{
    FBild._Read(Reader, Version, VignettenInfos);
}

void TBildFuellung::_Write(TWriter &Writer, bool VignettenInfos) const
{
    FBild._Write(Writer, VignettenInfos);
}

// A source of another class fails the cast and leaves this picture as it was, without an error.
void TBildFuellung::Assign(const TFillPicture &Source)
{
    // Every picture fill picture comes from the one maker below.
    if (const auto *quelle = dynamic_cast<const TBildFuellung *>(&Source))
        FBild.Assign(quelle->FBild);
}

void TBildFuellung::LoadFromFile(const QString &Filename)
{
    FBild.LoadFromFile(Filename);
}

void TBildFuellung::Paint(TMyGraphics *Graphics,
                          const TGPRectF &OutRect,
                          bool Preview,
                          bool ZeigeStreifen)
{
    FBild.Paint(Graphics, OutRect, Preview, ZeigeStreifen);
}

void RegisterBildFuellung()
{
    SetFillPictureMaker([](bool PicOwner) { return std::make_unique<TBildFuellung>(PicOwner); });
}

} // namespace opv
