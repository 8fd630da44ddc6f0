#include "document/Hilfslinien.h"

#include "DocumentTestSupport.h"
#include "base/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

TEST(Gitter, CorrectsPointsByCaptureThenRaster)
{
    struct Case
    {
        bool sichtbar, einfangen, einrasten;
        float in, out;
    };
    for (const Case &c : {Case {true, true, false, 118, 100}, Case {true, true, false, 135, 150},
                          Case {true, true, false, 125, 125}, Case {true, true, true, 125, 100},
                          Case {true, false, true, 126, 150}, Case {false, true, true, 118, 118},
                          Case {true, false, false, 118, 118}}) {
        TGitter gitter(c.sichtbar);
        gitter.FEinfangen = c.einfangen;
        gitter.FEinrasten = c.einrasten;
        float x = c.in, y = c.in;
        gitter.KorrigierePos(x, y);
        EXPECT_FLOAT_EQ(x, c.out) << c.in << " " << c.einfangen << c.einrasten << c.sichtbar;
        EXPECT_FLOAT_EQ(y, c.out);
    }
}

TEST(Gitter, RemaindersWorkToAHundredthWithTheDividendsSign)
{
    EXPECT_FLOAT_EQ(GitterRest(118, 50), 18);
    EXPECT_FLOAT_EQ(GitterRest(-118, 50), -18);
    EXPECT_FLOAT_EQ(GitterRest(100.004f, 50), 0);
    EXPECT_FLOAT_EQ(GitterRest(12.5f, 0), 0);
}

TEST(Gitter, AGridReadAndClearedKeepsItsOffsets)
{
    TGitter source(true);
    source.FGVersatzX = 7;
    source.FRVersatzY = -3;
    source.FEinrasten = true;
    source.FRasterX = 25;
    const QByteArray bytes = Written([&](TWriter &w) { source.Write(w); });
    TGitter read(false);
    ReadFrom(bytes, [&](TReader &r) { read.Read(r); });
    EXPECT_EQ(Written([&](TWriter &w) { read.Write(w); }), bytes);
    read.Clear();
    EXPECT_FLOAT_EQ(read.FGVersatzX, 7);
    EXPECT_FLOAT_EQ(read.FRVersatzY, -3);
    EXPECT_FLOAT_EQ(read.FRasterX, 50);
    EXPECT_FALSE(read.FSichtbar);
}

TEST(Gitter, ADistanceOfZeroIsADamagedFile)
{
    TGitter source(true);
    source.FRasterX = 0;
    const QByteArray bytes = Written([&](TWriter &w) { source.Write(w); });
    TGitter read(true);
    EXPECT_THROW(ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), EReadError);
    EXPECT_FLOAT_EQ(read.FRasterX, 50);
}

} // namespace
} // namespace opv
