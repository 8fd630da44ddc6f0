/*
 * Pins down how TLineStyle is stored, read back and applied to pens. LineStyleBytes sends a style
 * through Write into a byte array; the reading tests feed such bytes to Read and compare both the
 * style and its bytes when written again. The last test stands apart and covers the nesting of the
 * printing flag.
 */
#include "graphics/LineStyle.h"

#include "base/Exceptions.h"
#include "graphics/OrvPrinters.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

using namespace opv;
using opv::test::ReadFrom;
using opv::test::Written;

namespace {

QByteArray LineStyleBytes(const TLineStyle &style)
{
    return Written([&](TWriter &writer) { style.Write(writer); });
}

} // namespace

TEST(LineStyle, WritesTheStoredFormByteForByte)
{
    // type 9 (true); type 19 with the colour as 64 bits; type 5 with the extended 5; type 2 with 0
    const QByteArray expected = QByteArray::fromHex("09"
                                                    "13" "0000ffff00000000"
                                                    "05" "00000000000000a00140"
                                                    "0200");
    // The colour takes the 64-bit form because 0xFFFF0000 lies above the largest signed 32-bit
    // value.
    EXPECT_EQ(LineStyleBytes(TLineStyle(0xFFFF0000, 5.0f, edsSolid, true)).toHex().toStdString(),
              expected.toHex().toStdString());
}

TEST(LineStyle, ColourWithoutAlphaTakesTheThirtyTwoBitForm)
{
    // With a zero alpha byte the colour fits a signed 32-bit integer: 8 for false, 4 for the type,
    // then the value with its lowest byte first.
    const QByteArray bytes = LineStyleBytes(TLineStyle(0x00FF0000, 1.0f, edsDot, false));
    ASSERT_GE(bytes.size(), 6);
    EXPECT_EQ(uint8_t(bytes[0]), 8);
    EXPECT_EQ(uint8_t(bytes[1]), 4);
    EXPECT_EQ(bytes.mid(2, 4).toHex(), QByteArray("0000ff00"));
}

TEST(LineStyle, RoundTripsEveryDashStyle)
{
    for (int style = 0; style < ExtDashStyleCount; ++style) {
        // Widths of 0.5, 1.5, 2.5 and so on are exact in binary, so the styles can be compared for
        // equality after reading.
        const TLineStyle written(0x80123456u + uint32_t(style), 0.5f + float(style),
                                 TExtDashStyle(style), style % 2 == 0);
        const QByteArray bytes = LineStyleBytes(written);
        TLineStyle read(0, 0, edsSolid, false);
        EXPECT_EQ(ReadFrom(bytes, [&](TReader &reader) { read.Read(reader); }), 0);
        EXPECT_EQ(read, written) << style;
        EXPECT_EQ(LineStyleBytes(read), bytes);
    }
}

TEST(LineStyle, AnUnknownDashStyleIsAReadErrorAndChangesNothing)
{
    QByteArray bytes = LineStyleBytes(TLineStyle(0xFF00FF00, 2.0f, edsDash21, true));
    // The dash style is the last byte stored, and ExtDashStyleCount is the first value past the
    // known ones.
    bytes[bytes.size() - 1] = char(ExtDashStyleCount);
    // Differs from the stored style in colour, width, dashes and flag, so a partial assignment
    // before the error would show.
    TLineStyle style(0xFF0000FF, 3.0f, edsDot, false);
    const TLineStyle before = style;
    EXPECT_THROW(ReadFrom(bytes, [&](TReader &reader) { style.Read(reader); }), EReadError);
    EXPECT_EQ(style, before);
}

TEST(LineStyle, PenCarriesColourWidthAndDashes)
{
    const TLineStyle style(0xFF336699, 4.0f, edsDash32, true);
    auto pen = style.CreatePen();
    ARGB colour = 0;
    pen->GetColor(colour);
    EXPECT_EQ(colour, 0xFF336699u);
    EXPECT_FLOAT_EQ(pen->GetWidth(), 4.0f);
    EXPECT_EQ(pen->GetExtDashStyle(), edsDash32);

    TGPExtPen other(0xFF000000, 1.0f);
    TLineStyle(0x80FFFFFF, 2.5f, edsDot, true).SetPen(other);
    other.GetColor(colour);
    EXPECT_EQ(colour, 0x80FFFFFFu);
    EXPECT_FLOAT_EQ(other.GetWidth(), 2.5f);
    EXPECT_EQ(other.GetExtDashStyle(), edsDot);
}

TEST(PrintingActive, ScopesNestAndRestore)
{
    EXPECT_FALSE(PrintingActive());
    {
        TPrintingActiveScope outer;
        EXPECT_TRUE(PrintingActive());
        {
            TPrintingActiveScope inner;
            EXPECT_TRUE(PrintingActive());
        }
        // Leaving the inner scope must not clear the flag while the outer one lives.
        EXPECT_TRUE(PrintingActive());
    }
    EXPECT_FALSE(PrintingActive());
}
