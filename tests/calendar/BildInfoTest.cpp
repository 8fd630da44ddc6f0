/*
 * Checks that picture records survive writing and reading, by comparing whole byte strings instead
 * of going through the fields one at a time. Geschrieben turns a TBildInfo into bytes and Gelesen
 * turns bytes back into an object; the round trips read a written record as version 32 and expect
 * a second writing to give the same bytes. A record of version 13 is spelled out by hand, so its
 * conversion is tested without help from the writer. The identity values of TMemBild are tested
 * without a record.
 */
#include "calendar/BildInfo.h"

#include "CalendarTestSupport.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Cat;
using test::VBool;
using test::VInt;
using test::VStr;

QByteArray Geschrieben(const TBildInfo &bild)
{
    TMemoryStream stream;
    {
        // The inner block ends the writer's life before the bytes are taken, so nothing can still
        // be waiting in its 1024-byte buffer.
        TWriter writer(stream, 1024);
        bild.Write(writer);
    }
    return stream.Bytes();
}

// Also checks that the reader stops exactly at the end of the record, since a byte too few or too
// many would shift whatever follows it in a stream. The result is a copy of the object read, so
// the round trips go through the copy constructor as well.
TBildInfo Gelesen(const QByteArray &bytes, int32_t version, bool picOwner)
{
    TMemoryStream stream(bytes);
    TReader reader(stream, 1024);
    TBildInfo bild(reader, version, picOwner);
    EXPECT_EQ(reader.GetPosition(), bytes.size()) << "version " << version;
    return TBildInfo(bild);
}

TEST(BildInfoTest, CurrentRecordWithOwnPictureRoundTripsByteForByte)
{
    TBildInfo bild(true);
    bild.SetBild(QByteArray("\x89PNG\r\n\x1a\n-picture-bytes-", 23));
    bild.FPfad = QStringLiteral("/bilder/");
    bild.FDatei = QStringLiteral("Oma.png");
    bild.FRahmen = true;
    bild.FRahmenDicke = 2.5f;
    bild.FRahmenFarbe = 0x00FF8040;
    bild.FTransColor = 0xFF102030;
    bild.FVignette = true;
    bild.FVignetteFarbe = 0x80FFFFFF;
    bild.SetDeckung(40);
    bild.FVerlHorz = 0.125f;
    bild.FPicFull = false;
    bild.FPicPart[2] = 640;
    const QByteArray first = Geschrieben(bild);
    const TBildInfo wieder = Gelesen(first, 32, true);
    EXPECT_EQ(Geschrieben(wieder), first);
    ASSERT_NE(wieder.MemBild(), nullptr);
    EXPECT_EQ(wieder.MemBild()->FOrgImage, bild.MemBild()->FOrgImage);
    EXPECT_EQ(wieder.MemBild()->FHashCode, bild.MemBild()->FHashCode);
}

TEST(BildInfoTest, NewIdentityValuesTellEqualSizedPicturesApart)
{
    // Both arrays have 200 bytes and differ in the last one. The second pair has the same bytes in
    // another order, which a plain sum could not tell apart (97 + 98 either way).
    EXPECT_NE(TMemBild::IdentitaetVon(QByteArray(200, 'a')),
              TMemBild::IdentitaetVon(QByteArray(199, 'a') + 'b'));
    EXPECT_NE(TMemBild::IdentitaetVon("ab"), TMemBild::IdentitaetVon("ba"));
}

// A record of file version 13 as the program wrote it then: the picture as a counted block,
// integer colours, no key threshold, no opacity, the vignette with percents, no shares.
TEST(BildInfoTest, RecordOfVersion13IsConverted)
{
    // The frame thickness is a type byte 05 and ten little-endian bytes: exponent 0x4003 less the
    // bias 0x3FFF is 4, mantissa 0xA0 followed by zeros is 1.25, and 1.25 * 16 = 20.
    const QByteArray bytes = Cat(
        {VBool(true), VInt(3), QByteArray("xyz"), VStr("p/"), VStr("d.jpg"), VInt(1), VBool(false),
         VInt(0), VBool(true),
         // frame thickness as an extended float: 20.0
         QByteArray("\x05\x00\x00\x00\x00\x00\x00\x00\xA0\x03\x40", 11), VInt(0x1234), VBool(true),
         VInt(0x55),
         // whole picture, part, transparent, automatic, key colour
         VBool(true), VInt(1), VInt(2), VInt(3), VInt(4), VBool(true), VBool(false), VInt(0x0000FF),
         // grey, shares, contrast, brightness, saturation
         VBool(true), VInt(1), VInt(2), VInt(3), VInt(4), VInt(5), VInt(6),
         // effect, strength
         VInt(2), VInt(70),
         // vignette on, mode, colour (ARGB), factor, blend, 30 %, 60 %
         VBool(true), VInt(2), VInt(0x400000FF), VInt(5), VInt(3), VInt(30), VInt(60)});
    TMemoryStream stream(bytes);
    TReader reader(stream, 1024);
    TBildInfo bild(reader, 13, true);
    EXPECT_EQ(reader.GetPosition(), bytes.size());
    ASSERT_NE(bild.MemBild(), nullptr);
    EXPECT_EQ(bild.MemBild()->FOrgImage, QByteArray("xyz"));
    EXPECT_EQ(bild.MemBild()->FSize, 3);
    EXPECT_EQ(bild.FDatei, QStringLiteral("d.jpg"));
    EXPECT_FLOAT_EQ(bild.FRahmenDicke, 20.0f);
    EXPECT_EQ(bild.FRahmenFarbe, 0x1234);
    EXPECT_EQ(bild.FFuellFarbe, 0x55);
    EXPECT_EQ(bild.FPicPart[3], 4);
    EXPECT_EQ(bild.FTransColor, 0xFFFF0000u); // red TColor as opaque ARGB
    // The record has no threshold, opacity or shares, so 4 here, 255 for FDeckungsgrad and 0.25
    // for FVerlGleich do not come from its bytes.
    EXPECT_EQ(bild.FTransSchwelle, 4);
    EXPECT_EQ(bild.FSaettigung, 6);
    EXPECT_EQ(bild.FDeckungsgrad, 255);
    EXPECT_EQ(bild.FBildEffekt, 2);
    EXPECT_EQ(bild.FVignetteFarbe, 0x400000FFu); // from 13 on stored as ARGB
    EXPECT_EQ(bild.FProzDeckung, 30);
    EXPECT_EQ(bild.FProzTransparenz, 60);
    EXPECT_FLOAT_EQ(bild.FVerlGleich, 0.25f);
    EXPECT_TRUE(bild.FVerlAnders);

    // Written back in the current form, it reads the same values again.
    const QByteArray neu = Geschrieben(bild);
    const TBildInfo wieder = Gelesen(neu, 32, true);
    EXPECT_EQ(Geschrieben(wieder), neu);
    EXPECT_EQ(wieder.MemBild()->FOrgImage, QByteArray("xyz"));
}

TEST(BildInfoTest, ReferenceOfAPooledPictureIsKeptAsItIs)
{
    TBildInfo bild(false);
    bild.SetBild(QByteArray("bytes"));
    const QByteArray first = Geschrieben(bild);
    const TBildInfo wieder = Gelesen(first, 32, false);
    EXPECT_EQ(Geschrieben(wieder), first);
    // For an empty object just the start of the record is pinned down; what follows these three
    // values is left open.
    TBildInfo leer(true);
    EXPECT_TRUE(Geschrieben(leer).startsWith(Cat({VInt(0), VBool(true), VBool(false)})));
}

} // namespace
} // namespace opv
