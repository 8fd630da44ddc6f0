/*
 * Checks the layout's base classes: the order of sheet kinds, finding areas by point or address,
 * page removal, bleed arithmetic, copying and turned painting. Each test builds its own layout,
 * adds pages and reaches the areas through them, so nothing carries over between tests except the
 * global active area, which the last test sets and clears. Lengths are tenths of a millimetre on a
 * sheet of 2970 by 2100 with bleeds of 50.
 */
#include "document/LayoutBasis.h"

#include "DocumentTestSupport.h"

#include "document/EditorState.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::TTestLayout;
using test::TTestSeite;

TEST(LayoutBasis, SheetKindsAreKeptNewestFirst)
{
    TTestLayout layout;
    for (TBlattArt art : {0, 1, 2})
        layout.AddBlattArt(art);
    ASSERT_EQ(layout.BlattArten().size(), 3u);
    EXPECT_EQ(layout.BlattArten()[0]->BlattArt(), 2);
    EXPECT_EQ(layout.BlattArten()[1]->BlattArt(), 1);
    EXPECT_EQ(layout.BlattArten()[2]->BlattArt(), 0);
    EXPECT_EQ(layout.GetBlatt(1), layout.BlattArten()[1].get());
}

TEST(LayoutBasis, AreasAreSortedByTypeAndFoundByPoint)
{
    TTestLayout layout;
    TTestSeite *seite = layout.AddPage(0);
    EXPECT_EQ(seite->GetBereiche(0)->FBereichTyp, 0);
    // SetValues takes top, left, height, width, so the two areas lie one above the other and meet
    // at 1050.
    seite->GetBereiche(0)->SetValues(0, 0, 1050, 2970);
    seite->GetBereiche(1)->SetValues(1050, 0, 1050, 2970);
    EXPECT_EQ(seite->GetBereich(10, 1050), seite->GetBereiche(0)); // shared edge: first area
    EXPECT_EQ(seite->GetBereich(10, 1051), seite->GetBereiche(1));
    // A point outside both areas still gives the first one, whereas an index past the end gives
    // null.
    EXPECT_EQ(seite->GetBereich(-5, 3000), seite->GetBereiche(0));
    EXPECT_EQ(seite->GetBereiche(2), nullptr);
}

TEST(LayoutBasis, WithoutBleedsThePrintedSheetIsTheSheet)
{
    TTestLayout layout;
    EXPECT_FLOAT_EQ(layout.DruckBreite(), 2970);
    const TGPRectF r {10, 20, 30, 40};
    // The sides are named, yet the rectangle stays as it is while bleeds are off.
    const TGPRectF out = layout.RectOhneAnschnitte(r, TAnschnSeiten {asLinks, asOben}, false);
    EXPECT_FLOAT_EQ(out.X, 10);
    EXPECT_FLOAT_EQ(out.Width, 30);
    layout.FAnschnitte = true;
    // A bleed goes off both ends: 2970 - 2 * 50 and 2100 - 2 * 50.
    EXPECT_FLOAT_EQ(layout.DruckBreite(), 2870);
    EXPECT_FLOAT_EQ(layout.DruckHoehe(), 2000);
    EXPECT_FLOAT_EQ(layout.GetBlattRect().X, 50);
}

TEST(LayoutBasis, InnerAndGridRectanglesLoseTheBleedsOfTheirSides)
{
    TTestLayout layout;
    layout.FAnschnitte = true;
    TLayoutBereich *bereich = layout.AddPage(0)->GetBereiche(0);
    bereich->SetValues(0, 0, 2100, 2970);
    bereich->FAnschnSeiten = TAnschnSeiten {asLinks, asOben};
    const TGPRectF inner = bereich->GetInnerRect();
    // Bleed 50 plus margin 100. The width loses one bleed and two margins: 2970 - 50 - 200 = 2720;
    // the height likewise: 2100 - 50 - 200 = 1850.
    EXPECT_FLOAT_EQ(inner.X, 150);
    EXPECT_FLOAT_EQ(inner.Y, 150);
    EXPECT_FLOAT_EQ(inner.Width, 2720);
    EXPECT_FLOAT_EQ(inner.Height, 1850);
    TGPRectF grid = bereich->GetGitterRect();
    EXPECT_FLOAT_EQ(grid.X, 50);
    EXPECT_FLOAT_EQ(grid.Width, 2920);
    // Shown turned, the left and top bleeds lie at the right and bottom, so the origin returns to
    // 0 while the size stays reduced.
    bereich->FFlipShow = true;
    grid = bereich->GetGitterRect();
    EXPECT_FLOAT_EQ(grid.X, 0);
    EXPECT_FLOAT_EQ(grid.Y, 0);
    EXPECT_FLOAT_EQ(grid.Width, 2920);
    EXPECT_FLOAT_EQ(grid.Height, 2050);
}

TEST(LayoutBasis, DeletingAPageRenumbersThoseBehindIt)
{
    TTestLayout layout;
    for (int i = 0; i < 3; ++i)
        layout.AddPage(0);
    TLayoutBlatt *blatt = layout.GetBlatt(0);
    // Ownership passes to the caller, which keeps the pointer valid for the second removal below;
    // that one finds no such page and returns empty.
    std::unique_ptr<TLayoutBasisSeite> taken = blatt->DelSeite(blatt->GetSeite(1));
    ASSERT_TRUE(taken);
    ASSERT_EQ(blatt->AnzSeiten(), 2);
    EXPECT_EQ(blatt->GetSeite(0)->FIndex, 0);
    EXPECT_EQ(blatt->GetSeite(1)->FIndex, 1);
    EXPECT_FALSE(blatt->DelSeite(taken.get()));
}

TEST(LayoutBasis, AnAddressNamingNoAreaGivesArea1OfPage0)
{
    TTestLayout layout;
    // The fallback needs a page to fall back on, so an empty layout gives null.
    EXPECT_EQ(layout.GetBereich(0, 0, 0), nullptr);
    TTestSeite *first = layout.AddPage(0);
    TTestSeite *second = layout.AddPage(0);
    layout.AddPage(2);
    EXPECT_EQ(layout.GetBereich(0, 1, 1), second->GetBereiche(1));
    // In turn: a missing page, a missing sheet kind, a missing area, and negative values
    // throughout.
    for (const auto &[art, index, typ] : {std::tuple {0, 5, 0}, {7, 0, 0}, {0, 1, 6}, {-1, -1, -1}})
        EXPECT_EQ(layout.GetBereich(art, index, typ), first->GetBereiche(0))
            << art << " " << index << " " << typ;
}

TEST(LayoutBasis, CopyFromTakesMarginsAndFillButNotThePlace)
{
    TTestLayout layout;
    TTestSeite *seite = layout.AddPage(0);
    TLayoutBereich *a = seite->GetBereiche(0);
    TLayoutBereich *b = seite->GetBereiche(1);
    a->SetValues(10, 20, 30, 40);
    a->FRndLinks = 7;
    a->Fuellung()->Reset(0xFF112233u, true);
    b->CopyFrom(*a);
    EXPECT_FLOAT_EQ(b->FRndLinks, 7);
    EXPECT_TRUE(b->Fuellung()->DoFill());
    EXPECT_FLOAT_EQ(b->FOffsetX, 0);
    // Switching off the source's fill must not reach the copy, so the two can't share one fill
    // object.
    a->Fuellung()->SetDoFill(false);
    EXPECT_TRUE(b->Fuellung()->DoFill());
}

// Paints a mark at the area's top left; turned areas show it at the opposite corner.
TEST(LayoutBasis, FlippedAreasPaintTheirFieldsTurnedUnlessOneAreaIsEdited)
{
    TTestLayout layout;
    TLayoutBereich *bereich = layout.AddPage(0)->GetBereiche(0);
    bereich->SetValues(0, 0, 100, 200);
    // Paints on a fresh image and reports whether the mark shows at the top left and at the bottom
    // right. Turned by 180 degrees, the 20 by 10 mark covers 180 to 200 by 90 to 100, which
    // includes (195, 95).
    const auto paintOnce = [&](bool flip, TLayoutBereich *edited) {
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        bereich->FFlipShow = flip;
        SetAktBereich(edited);
        bereich->PaintFliped(&graphics, [](TMyGraphics *g) {
            TGPSolidBrush brush(0xFFFF0000u);
            g->FillRectangle(&brush, 0.0f, 0.0f, 20.0f, 10.0f);
        });
        // Cleared after each run, as the global would otherwise outlast the layout that owns the
        // area.
        SetAktBereich(nullptr);
        painter.end();
        return std::pair {image.pixel(5, 5) == qRgb(255, 0, 0),
                          image.pixel(195, 95) == qRgb(255, 0, 0)};
    };
    EXPECT_EQ(paintOnce(false, nullptr), std::pair(true, false));
    EXPECT_EQ(paintOnce(true, nullptr), std::pair(false, true));
    // While this very area is the active one, it is painted upright in spite of its flip flag.
    EXPECT_EQ(paintOnce(true, bereich), std::pair(true, false));
}

} // namespace
} // namespace opv
