// The tile pages of the fill editor.
#include "FuellSeitenSupport.h"

#include "controls/ImgButtons.h"
#include "graphics/GPBlendFills.h"
#include "shapes/PatternFills.h"
#include "shapes/PatternTiles.h"

#include <functional>
#include <memory>

using namespace opv;
using namespace opv::test;

namespace {

// Wraps a float member of a concrete tile class in a reader that takes the base type, so that one
// table column can hold fields of different classes. The cast is to a reference: a tile of another
// class throws std::bad_cast instead of being read wrongly.
template<class K> std::function<float(const TPatternTileBasic &)> Feld(float K::*Member)
{
    return [Member](const TPatternTileBasic &T) {
        return dynamic_cast<const K &>(T).*Member;
    };
}

struct KachelnTest : FuellSeitenFixture
{
    // The editor opened on a tiles pattern of Kind.
    void OpenTile(const TPatternTileBasic &Tile)
    {
        // This pattern is a local and ends with the call, so nothing may go on using it once Open
        // has returned.
        const TPatternTiles tiles(Tile);
        Open(tiles);
    }
    // Hands out the base type. Tests that need a concrete tile cast the pointer and check it for
    // null before reading a member.
    const TPatternTileBasic *StoredTile() { return Stored<TPatternTiles>().Tile(); }
};

TEST_F(KachelnTest, EveryTilePageTurnsByItsButtonsAndStoresItsLengths)
{
    struct TSeite
    {
        // Also the index of the tile's page in PCKacheln, which the loop checks after opening.
        TPatternTileType Kind;
        // Names the row in a failure message too, because the kind alone would not do: pttSechseck
        // occurs twice.
        const char *Laenge;
        const char *Knopf;
        double Winkel;
        std::function<float(const TPatternTileBasic &)> Gelesen;
    };
    const TSeite seiten[] = {
        {pttRechteck, "FITReKachelBreite", "BtnTReDrehungP45", 45,
         Feld(&TPatternTileRechteck::FSizeX)},
        {pttRaute, "FITRaRautenHoehe", "BtnTRaDrehungM90", -90,
         Feld(&TPatternTileRaute::FRautenHoehe)},
        // The hexagon page keeps the spelling of its first two buttons.
        {pttSechseck, "FITSeGroesse", "BtnTSeDrerhungM90", -90,
         Feld(&TPatternTileSechseck::FGroesse)},
        {pttSechseck, "FITSeFugenBreite", "BtnTSeDrehungm45", -45,
         Feld(&TPatternTileSechseck::FFugenBreite)},
        {pttAchteck, "FITAcGroesse", "BtnTAcDrehung0", 0, Feld(&TPatternTileAchteck::FGroesse)},
        {pttEllenbogen, "FITElLaenge", "BtnTElDrehungP90", 90,
         Feld(&TPatternTileEllenbogen::FLaenge)},
        {pttParkett, "FITPaFugenbreite", "BtnTPaDrehungM45", -45,
         Feld(&TPatternTileParkett::FFugenBreite)},
    };
    for (const TSeite &s : seiten) {
        SCOPED_TRACE(s.Laenge);
        const std::unique_ptr<TPatternTileBasic> tile = TPatternTileBasic::Create(s.Kind);
        OpenTile(*tile);
        EXPECT_EQ(dialog->PCKacheln->currentIndex(), int(s.Kind));
        // Each row types the same 12 mm, so 120 tenths is expected whichever field the reader
        // picks.
        Type(s.Laenge, QStringLiteral("12"));
        Child<TImgSpeedBtn>(s.Knopf)->Click();
        const TPatternTileBasic *stored = StoredTile();
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->TileType(), s.Kind);
        EXPECT_NEAR(s.Gelesen(*stored), 120, 1e-4);
        EXPECT_NEAR(stored->TurnAngle(), s.Winkel, 1e-6);
        // One dialog serves all rows; the tile is unloaded so that the next row starts from its
        // own pattern.
        dialog->Unload();
    }
}

TEST_F(KachelnTest, OnlyTexturesAndHatchesOfVerticalStonesTurn)
{
    TPatternTileEllenbogen schraffiert;
    // The tilt box follows the fill type of the vertical stones: a hatch enables it here, a blend
    // leaves it disabled in the second half.
    schraffiert.FFuellungV->FFillType = pftHatched;
    OpenTile(schraffiert);
    EXPECT_TRUE(Child<QWidget>("CBTElKippenV")->isEnabled());
    Click("CBTElKippenV");
    const auto *stored = dynamic_cast<const TPatternTileEllenbogen *>(StoredTile());
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->FFuellungV->FTilt);
    dialog->Unload();

    TPatternTileEllenbogen verlauf;
    verlauf.FFuellungV->FFillType = pftBlending;
    OpenTile(verlauf);
    EXPECT_FALSE(Child<QWidget>("CBTElKippenV")->isEnabled());
}

TEST_F(KachelnTest, OffsetButtonsStoreTheirValueAsTheyGoDown)
{
    TPatternTileParkett parkett;
    OpenTile(parkett);
    // The value is stored when the button goes down, so a real mouse press is sent.
    QTest::mouseClick(Child<TImgSpeedBtn>("BtnTPaVersatzOben"), Qt::LeftButton);
    QTest::mouseClick(Child<TImgSpeedBtn>("BtnTPaHHVV"), Qt::LeftButton);
    const auto *stored = dynamic_cast<const TPatternTileParkett *>(StoredTile());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Versatz(), tpvOben);
    EXPECT_FALSE(stored->Horizontal());
    EXPECT_EQ(stored->FAnordnung, tpaHHVV);
    dialog->Unload();

    TPatternTileRechteck rechteck;
    OpenTile(rechteck);
    // A quarter is the offset a new rectangle tile comes with. Pressing 75 has to release this
    // button, since a tile has just one offset.
    EXPECT_TRUE(Child<TImgSpeedBtn>("BtnTReVersatz25")->Down());
    QTest::mouseClick(Child<TImgSpeedBtn>("BtnTReVersatz75"), Qt::LeftButton);
    EXPECT_FALSE(Child<TImgSpeedBtn>("BtnTReVersatz25")->Down());
    const auto *r = dynamic_cast<const TPatternTileRechteck *>(StoredTile());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->FVersatz, ptrvDreiViertel);
}

} // namespace
