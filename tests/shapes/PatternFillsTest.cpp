/*
 * Checks how TPatternFill steps through its colour list, paints with it and stores it in a stream.
 * The order of calls matters in the cursor tests, because asking for a colour or brush can move
 * the index that the next call starts from. The stream tests spell out the stored fields one by
 * one and either compare them with what Write gives or feed them to Read, where a refused stream
 * must throw and leave the earlier colours in place. Painting is judged by single pixels on a
 * white ground.
 */
#include "shapes/PatternFills.h"

#include "FillTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

std::vector<ARGB> Colours(const TPatternFill &fill)
{
    std::vector<ARGB> colours;
    for (int32_t i = 0; i < fill.ColorCount(); ++i)
        colours.push_back(fill.GetFillColors(i));
    return colours;
}

TEST(PatternFill, NewFillIsABlendWithOrchidAndLightRoseInItsList)
{
    TPatternFill fill;
    EXPECT_EQ(fill.FFillType, pftBlending);
    EXPECT_EQ(Colours(fill), (std::vector<ARGB> {0xFFBA55D3u, 0xFFFFE4E1u}));
    fill.FFillType = pftMultiColor;
    // Each call returns the colour at the cursor and moves on, so with two colours the third call
    // is back at the first.
    EXPECT_EQ(fill.CurrentColor(), 0xFFBA55D3u);
    EXPECT_EQ(fill.CurrentColor(), 0xFFFFE4E1u);
    EXPECT_EQ(fill.CurrentColor(), 0xFFBA55D3u);
    EXPECT_EQ(fill.Repeats(), 2);
    EXPECT_EQ(fill.GetFillColors(2), 0x00FFFFFFu);
}

TEST(PatternFill, LineByLineKeepsTheBrushUntilTheLineMoves)
{
    TPatternFill fill(0xFF000001u);
    fill.AddColor(0xFF000002u);
    fill.AddColor(0xFF000003u);
    fill.FLineByLine = true;
    // With FLineByLine set, asking for the brush doesn't move the cursor; that is left to
    // NextLineIdx.
    TGPBrush *first = fill.CurrentBrush();
    EXPECT_EQ(fill.CurrentBrush(), first);
    fill.NextLineIdx(1);
    EXPECT_NE(fill.CurrentBrush(), first);
    EXPECT_EQ(fill.ColorIdx(), 1);
    fill.NextLineIdx(1);
    fill.NextLineIdx(1); // beyond the last: back to 0
    EXPECT_EQ(fill.ColorIdx(), 0);
    fill.NextLineIdx(-1); // below 0: the last
    EXPECT_EQ(fill.ColorIdx(), 2);
    fill.NextLineIdx(0);
    EXPECT_EQ(fill.ColorIdx(), 2);
    // ResetColorIdx clamps where NextLineIdx wraps: with three colours 99 gives the last index, 2,
    // and -4 gives 0.
    fill.ResetColorIdx(99);
    EXPECT_EQ(fill.ColorIdx(), 2);
    fill.ResetColorIdx(-4);
    EXPECT_EQ(fill.ColorIdx(), 0);
}

TEST(PatternFill, EditingTheListKeepsTheBrushesInStep)
{
    TPatternFill fill(0xFFAAAAAAu);
    fill.DeleteColor(0);
    for (ARGB colour : {0xA0u, 0xB0u, 0xC0u, 0xD0u})
        fill.AddColor(colour);
    // The colour is taken out first and then put at index 2 of what is left, so A0 B0 C0 D0
    // becomes B0 C0 A0 D0.
    fill.MoveColor(0, 2);
    EXPECT_EQ(Colours(fill), (std::vector<ARGB> {0xB0u, 0xC0u, 0xA0u, 0xD0u}));
    fill.InsertColor(4, 0xE0u);
    fill.SetFillColors(0, 0xFF00FF00u);
    fill.FFillType = pftMultiColor;
    // This moves the cursor off 0, so the 0 expected below comes from deleting a colour and not
    // from the start.
    fill.CurrentBrush();
    fill.DeleteColor(4); // the last one
    EXPECT_EQ(fill.ColorIdx(), 0);
    // The brush at 0 paints the colour at 0.
    test::TPixelSurface surface(10, 10);
    // The other colours have alpha 0, so a brush list out of step with the colours would leave the
    // pixel white.
    fill.Fill(&surface.Graphics(), TGPRectF {0, 0, 10, 10}, false, nullptr);
    EXPECT_EQ(surface.Pixel(5, 5), 0xFF00FF00u);
    EXPECT_THROW(fill.DeleteColor(9), EListError);
}

// An empty colour list must neither index an empty array nor divide by its length: the cursor
// calls give no brush and transparent white, painting and the preview draw nothing.
TEST(PatternFill, AnEmptyColourListPaintsNothingAndEndsEveryCall)
{
    TPatternFill fill(0xFF112233u);
    fill.DeleteColor(0);
    EXPECT_EQ(fill.CurrentBrush(), nullptr);
    EXPECT_EQ(fill.CurrentColor(), 0x00FFFFFFu);
    fill.NextLineIdx(-1);
    fill.NextLineIdx(1);
    EXPECT_EQ(fill.ColorIdx(), 0);
    fill.FRandomColors = true;
    EXPECT_EQ(fill.CurrentBrush(), nullptr);
    test::TPixelSurface surface(60, 30);
    fill.Fill(&surface.Graphics(), TGPRectF {0, 0, 60, 30}, false, nullptr);
    EXPECT_EQ(surface.Pixel(30, 15), 0xFFFFFFFFu);
    QImage box(60, 30, QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::white);
    QPainter painter(&box);
    fill.FRandomColors = false;
    fill.DrawInfoBox(&painter, box.rect());
    painter.end();
    EXPECT_EQ(box.pixel(30, 15), 0xFFFFFFFFu);
}

TEST(PatternFill, InfoBoxOfThirtyColoursIn200PixelsDrawsTwentyBandsOfTen)
{
    TPatternFill fill(0xFF000000u);
    // Shared evenly, 30 colours would get under 7 of the 200 pixels each, so the bands stay 10
    // wide and the first 20 colours show. Band 3 is read at x = 35 and has blue 24.
    for (int i = 1; i < 30; ++i)
        fill.AddColor(0xFF000000u | ARGB(i * 8));
    QImage box(200, 40, QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::white);
    QPainter painter(&box);
    fill.DrawInfoBox(&painter, box.rect());
    painter.end();
    for (int band = 0; band < 20; ++band)
        EXPECT_EQ(box.pixel(band * 10 + 5, 20), 0xFF000000u | QRgb(band * 8)) << band;
}

TEST(PatternFill, StoresEveryValueAndReadsTheSameBytesBack)
{
    TPatternFill fill(bfRectM, 0xFF102030u, 0x40506070u);
    fill.FFillType = pftHatched;
    fill.FHatchInfo = TGPHatchInfo(17, 0xFF0000FFu, 0x00000000u);
    fill.AddColor(0x80FFFFFFu);
    fill.FRandomColors = true;
    fill.FTilt = true;
    fill.FColorRange = rcrDark;
    fill.FGrayAllowed = true;
    // The expected bytes are spelled out by hand, so a change of order that Write and Read share
    // is noticed too. The two default colours stand ahead of the added one.
    const QByteArray expected = Written([](TWriter &w) {
        w.WriteInteger(int32_t(pftHatched));
        TBlendInfo(bfRectM, 0xFF102030u, 0x40506070u).Write(w);
        w.WriteInteger(int64_t(0)); // no texture
        w.WriteInteger(int64_t(0));
        TGPHatchInfo(17, 0xFF0000FFu, 0x00000000u).Write(w);
        w.WriteInteger(3);
        // An opaque colour is above INT32_MAX, so it's written as a 64-bit value to stay positive.
        for (ARGB colour : {0xFFBA55D3u, 0xFFFFE4E1u, 0x80FFFFFFu})
            w.WriteInteger(int64_t(colour));
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteBoolean(true);
        w.WriteInteger(int32_t(rcrDark));
        w.WriteBoolean(true);
    });
    EXPECT_EQ(Written([&](TWriter &w) { fill.Write(w); }), expected);
    ReadFrom(expected, [&](TReader &r) {
        TPatternFill read(r);
        EXPECT_EQ(Written([&](TWriter &w) { read.Write(w); }), expected);
    });
}

TEST(PatternFill, FilesUpToVersion28HoldNoColourClass)
{
    TLeseVersionScope version(23, 28);
    TPatternFill source;
    // Set to something other than rcrAll, so that the rcrAll expected below can't come from the
    // source.
    source.FColorRange = rcrBright;
    QByteArray bytes = Written([&](TWriter &w) { source.Write(w); });
    bytes.chop(3); // the form of those files ends before class and gray flag
    ReadFrom(bytes, [](TReader &r) {
        TPatternFill read(r);
        EXPECT_EQ(read.FColorRange, rcrAll);
        EXPECT_FALSE(read.FGrayAllowed);
        EXPECT_EQ(r.BytesLeft(), 0);
    });
}

TEST(PatternFill, AColourCountBeyondTheStreamIsRefusedAndNothingTaken)
{
    const QByteArray bytes = Written([](TWriter &w) {
        w.WriteInteger(int32_t(pftMultiColor));
        TBlendInfo().Write(w);
        w.WriteInteger(int64_t(0));
        w.WriteInteger(int64_t(0));
        TGPHatchInfo().Write(w);
        // A million colours are announced and one follows. The count has to be refused before any
        // colour enters the fill, which keeps its own list.
        w.WriteInteger(1000000);
        w.WriteInteger(int64_t(0xFF000000u));
    });
    TPatternFill fill(0xFF445566u);
    EXPECT_THROW(ReadFrom(bytes, [&](TReader &r) { fill.Read(r); }), EReadError);
    EXPECT_EQ(Colours(fill), std::vector<ARGB> {0xFF445566u});
    EXPECT_EQ(fill.FFillType, pftMultiColor);
}

class PatternFillKindTest : public ::testing::TestWithParam<int32_t>
{
};

TEST_P(PatternFillKindTest, AKindOutsideTheKindsIsRefusedAndNothingTaken)
{
    // Apart from the kind this is a complete stream, so the kind is the only reason to refuse it.
    const QByteArray bytes = Written([](TWriter &w) {
        w.WriteInteger(GetParam());
        TBlendInfo().Write(w);
        w.WriteInteger(int64_t(0));
        w.WriteInteger(int64_t(0));
        TGPHatchInfo().Write(w);
        w.WriteInteger(1);
        w.WriteInteger(int64_t(0xFF000000u));
        for (int i = 0; i < 3; ++i)
            w.WriteBoolean(false);
        w.WriteInteger(int32_t(rcrAll));
        w.WriteBoolean(false);
    });
    TPatternFill fill(0xFF445566u);
    EXPECT_THROW(ReadFrom(bytes, [&](TReader &r) { fill.Read(r); }), EReadError);
    EXPECT_EQ(fill.FFillType, pftMultiColor);
    EXPECT_EQ(Colours(fill), std::vector<ARGB> {0xFF445566u});
}

INSTANTIATE_TEST_SUITE_P(StoredKinds,
                         PatternFillKindTest,
                         ::testing::Values(-1, 6, 7, 255, 1000000, INT32_MIN, INT32_MAX));

TEST(PatternFill, SolidnessByKind)
{
    // The second blend colour has alpha 0x80, so what lies behind the area would show through and
    // the blend isn't solid.
    TPatternFill fill(bfVert, 0xFF000000u, 0x80000000u);
    EXPECT_FALSE(fill.IsSolidFill());
    fill.FFillType = pftTexture;
    EXPECT_TRUE(fill.IsSolidFill());
    EXPECT_TRUE(fill.CanTilt());
    fill.FFillType = pftNone;
    EXPECT_FALSE(fill.IsSolidFill());
    fill.FFillType = pftMultiColor;
    fill.FRandomColors = true;
    EXPECT_TRUE(fill.HasRandom());
}

} // namespace
} // namespace opv
