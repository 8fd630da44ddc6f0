// The tiles pattern: one tile kind of the tile unit, held and forwarded to.
#include "shapes/PatternTypes.h"

#include "base/TypedStream.h"
#include "gdiplus/GPOneThreadPaint.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/PatternTiles.h"

namespace opv {

TPatternTiles::TPatternTiles()
    : TPatternBasic(ptTiles, false)
    , FTile(TPatternTileBasic::Create(pttRechteck))
{
}

TPatternTiles::TPatternTiles(TReader &Reader)
    : TPatternBasic(ptTiles, false)
{
    Read(Reader);
}

TPatternTiles::TPatternTiles(const TPatternBasic &Source)
    : TPatternBasic(ptTiles, false)
{
    if (const auto *tiles = dynamic_cast<const TPatternTiles *>(&Source)) {
        AssignBase(Source);
        FTile = tiles->FTile->Clone();
    } else {
        FTile = TPatternTileBasic::Create(pttRechteck);
    }
}

TPatternTiles::TPatternTiles(const TPatternTileBasic &Tile)
    : TPatternBasic(ptTiles, false)
    , FTile(Tile.Clone())
{
}

TPatternTiles::~TPatternTiles() = default;

void TPatternTiles::Read(TReader &Reader)
{
    TPatternBasic::Read(Reader);
    FTile = TPatternTileBasic::Load(Reader);
}

void TPatternTiles::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    FTile->Write(Writer);
}

void TPatternTiles::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    // A lattice of hundreds of mid-sized tiles and joints: none is worth handing its parts to
    // other threads.
    PaintInOneThread(*Graphics, [this, Graphics, &OutRect] { FTile->Draw(Graphics, OutRect); });
}

void TPatternTiles::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    FTile->Draw(Graphics, OutRect, FillBasic);
}

} // namespace opv
