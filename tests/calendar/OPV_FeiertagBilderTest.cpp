/*
 * Checks the collection of holiday pictures: its stored form, its lookups, its tie to the holidays
 * and the pixels it paints. FeierBilder() and Feiertage() outlive a single test, so the fixture
 * sets both up anew each time and empties the pictures afterwards. Block and ReadBlock turn a
 * collection into bytes and back, and the tests set those bytes against streams built value by
 * value. The painting tests use pictures that belong to no collection and sample pixels of a
 * QImage.
 */
#include "calendar/OPV_FeiertagBilder.h"

#include "CalendarTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "pictures/BildInfo.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

class HolidayPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The holidays must be in place and dated before a picture can be tied to one, for
        // Holiday() looks them up by day and month. The TearDown before has emptied the pictures,
        // so this Clear() meets none that still point to a holiday.
        Feiertage().Clear();
        Feiertage().StandardFeiertageAlle();
        BerechneFeiertage(2024, true);
        SetDokumentStaat(st_DE);
        FeierBilder().Clear();
    }
    void TearDown() override { FeierBilder().Clear(); }

    static TFeiertagInfo *Holiday(uint16_t day, uint16_t month, bool special = false)
    {
        TFeiertagInfo *info = special ? Feiertage().GetSondertag(st_DE, day, month)
                                      : Feiertage().GetFeiertag(st_DE, day, month);
        EXPECT_NE(info, nullptr) << day << "." << month;
        return info;
    }

    TLeseVersionScope FVersion {ProgLayoutVersion, ProgDateiVersion};
};

// A 4 x 2 picture, red left half and blue right half, standing in for a metafile symbol.
QByteArray TwoColourPicture()
{
    QImage image(4, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, x < 2 ? 0xFFFF0000u : 0xFF0000FFu);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray Block(const TFeierBilder &pictures)
{
    TMemoryStream stream;
    {
        // The writer's scope ends before the bytes are taken, so that nothing is left behind in
        // its buffer.
        TWriter writer(stream, 1024);
        pictures.Write(writer);
    }
    return stream.Bytes();
}

void ReadBlock(TFeierBilder &pictures, const QByteArray &bytes)
{
    TMemoryStream stream(bytes);
    TReader reader(stream, 1024);
    pictures.Read(reader);
}

} // namespace

TEST_F(HolidayPictures, RoundTripKeepsOrderFlagsAndBytes)
{
    const QByteArray symbol = TwoColourPicture();
    auto *christmas = new TFeierBild(Holiday(25, 12));
    christmas->FSymbol = true;
    christmas->SetEMFImage(symbol);
    auto *newYear = new TFeierBild(Holiday(1, 1));
    TBildInfo settings;
    settings.LoadBitmap(QByteArray("bild-bytes"));
    settings.FKontrast = 12;
    newYear->SetBildInfo(&settings);
    // Christmas goes in first although its identifier is the higher one. The block must still
    // begin with New Year, which shows that writing sorts by identifier and not by insertion.
    FeierBilder().Add(christmas);
    FeierBilder().Add(newYear);
    ASSERT_LT(newYear->FFeiertag->IntID(), christmas->FFeiertag->IntID());

    const QByteArray bytes = Block(FeierBilder());
    // Identifier order, then the first record's fields: no symbol, no metafile, settings.
    EXPECT_TRUE(bytes.startsWith(Cat(
        {VInt(2), VInt(newYear->FFeiertag->IntID()), VBool(false), VBool(false), VBool(true)})));
    EXPECT_TRUE(bytes.contains(symbol));

    TFeierBilder again;
    ReadBlock(again, bytes);
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again.Items(1)->EMFImage(), symbol);
    EXPECT_TRUE(again.Items(1)->FSymbol);
    ASSERT_NE(again.Items(0)->BildInfo(), nullptr);
    EXPECT_EQ(again.Items(0)->BildInfo()->FKontrast, 12);
    EXPECT_EQ(Block(again), bytes);
}

TEST_F(HolidayPictures, UnknownHolidayIsDropped)
{
    // The block announces two records. Identifier 999999 has no holiday, yet its three flags must
    // be consumed, or New Year's identifier would be read from the wrong place.
    const QByteArray bytes
        = Cat({VInt(2), VInt(999999), VBool(true), VBool(false), VBool(false),
               VInt(Holiday(1, 1)->IntID()), VBool(false), VBool(false), VBool(false)});
    ReadBlock(FeierBilder(), bytes);
    ASSERT_EQ(FeierBilder().Count(), 1);
    EXPECT_EQ(FeierBilder().Items(0)->FFeiertag, Holiday(1, 1));
}

// A block that breaks off or announces a metafile without one leaves the pictures as they were.
TEST_F(HolidayPictures, DamagedBlockChangesNothing)
{
    FeierBilder().Add(new TFeierBild(Holiday(1, 1)));
    const int32_t id = Holiday(25, 12)->IntID();
    // The held picture is New Year's and the blocks name Christmas, so a record taken over too
    // early would show. The second case carries one complete record before it breaks off, and that
    // one must not be kept either.
    const QByteArray cases[] = {
        Cat({VInt(1), VInt(id), VBool(true), VBool(true), VStr("kein Metafile"), VBool(false)}),
        Cat({VInt(2), VInt(id), VBool(true), VBool(false), VBool(false), VInt(id)}),
        Cat({VInt(1000000), VInt(id)}),
    };
    for (const QByteArray &bytes : cases) {
        EXPECT_THROW(ReadBlock(FeierBilder(), bytes), EReadError);
        ASSERT_EQ(FeierBilder().Count(), 1);
        EXPECT_EQ(FeierBilder().Items(0)->FFeiertag, Holiday(1, 1));
    }
}

TEST_F(HolidayPictures, SecondDayComesFirst)
{
    auto *first = new TFeierBild(Holiday(25, 12));
    auto *second = new TFeierBild(Holiday(26, 12));
    FeierBilder().Add(first);
    FeierBilder().Add(second);
    // The third argument is a second day that wins over the first when it has a picture. With 26
    // its picture comes back; with 0, or with 27, for which no picture is held, the lookup falls
    // back to the 25th.
    EXPECT_EQ(FeierBilder().GetFeierBild(25, 12, 26, false), second);
    EXPECT_EQ(FeierBilder().GetFeierBild(25, 12, 0, false), first);
    EXPECT_EQ(FeierBilder().GetFeierBild(25, 12, 27, false), first);
    EXPECT_EQ(FeierBilder().GetFeierBild(2, 1, 0, false), nullptr);
    TStrings strings;
    FeierBilder().FillBildInfos(strings, false);
    EXPECT_EQ(strings.Count(), 2);
    // Holidays that already have a picture are left out of the choice, except the one passed in:
    // the 26th is missing, the 25th stays, and New Year, without a picture, is offered.
    FeierBilder().FillFeiertage(strings, Holiday(25, 12), false);
    EXPECT_GE(strings.IndexOfObject(Holiday(25, 12)), 0);
    EXPECT_LT(strings.IndexOfObject(Holiday(26, 12)), 0);
    EXPECT_GE(strings.IndexOfObject(Holiday(1, 1)), 0);
}

TEST_F(HolidayPictures, DeletingAHolidayDropsItsPictures)
{
    TFeiertagInfo *own = new TFeiertagInfo(st_DE, true);
    own->FName = QStringLiteral("Firmenjubiläum");
    Feiertage().AddInfo(own);
    FeierBilder().Add(new TFeierBild(own));
    FeierBilder().Add(new TFeierBild(Holiday(1, 1)));
    // The other picture shows that only those of the removed holiday go. own is not used after
    // this call.
    LoescheFeiertag(own);
    ASSERT_EQ(FeierBilder().Count(), 1);
    EXPECT_EQ(FeierBilder().Items(0)->FFeiertag, Holiday(1, 1));
}

// Pixels: a holiday picture set as a normal picture paints its picture settings into the
// rectangle by the alignments given (0 top, 2 bottom); the symbol flag with no metafile still
// paints nothing, whatever picture settings it carries.
TEST_F(HolidayPictures, PaintsItsPictureSettingsWhenNoSymbol)
{
    QImage blau(4, 2, QImage::Format_ARGB32);
    blau.fill(0xFF0000FFu);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    blau.save(&buffer, "PNG");
    TBildInfo settings;
    ASSERT_TRUE(settings.LoadBitmap(bytes));
    TFeierBild bild(Holiday(25, 12));
    bild.SetBildInfo(&settings);
    ASSERT_FALSE(bild.FSymbol);

    struct TFall
    {
        int VAlign;
        int Blau, Weiss; // rows in and outside the painted picture
    };
    // The 4 x 2 picture grows to 100 x 50 in the square. At the top it covers rows 0 to 49, so row
    // 25 is blue and row 75 white; at the bottom it covers rows 50 to 99 and the two swap.
    for (const TFall &f : {TFall {0, 25, 75}, TFall {2, 75, 25}}) {
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(0xFFFFFFFFu);
        {
            QPainter painter(&image);
            TMyGraphics graphics(&painter, false, true);
            bild.PaintBild(graphics, TGPRectF {0, 0, 100, 100}, 1, f.VAlign);
        }
        EXPECT_EQ(image.pixel(50, f.Blau), 0xFF0000FFu) << "vertical alignment " << f.VAlign;
        EXPECT_EQ(image.pixel(50, f.Weiss), 0xFFFFFFFFu) << "vertical alignment " << f.VAlign;
    }

    bild.FSymbol = true;
    QImage leer(50, 50, QImage::Format_ARGB32);
    leer.fill(0xFFFFFFFFu);
    {
        QPainter painter(&leer);
        TMyGraphics graphics(&painter, false, true);
        bild.PaintBild(graphics, TGPRectF {0, 0, 50, 50}, 1, 1);
    }
    EXPECT_EQ(leer.pixel(25, 25), 0xFFFFFFFFu);
}

// Pixels: the symbol fills the largest rectangle of its proportions, centred; a symbol without a
// metafile paints nothing.
TEST_F(HolidayPictures, PaintsTheSymbolScaledAndCentred)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    TFeierBild empty(Holiday(1, 1));
    empty.FSymbol = true;
    TFeierBild bild(Holiday(25, 12));
    bild.FSymbol = true;
    bild.SetEMFImage(TwoColourPicture());
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        empty.PaintBild(graphics, TGPRectF {0, 0, 100, 100}, 1, 1);
        bild.PaintBild(graphics, TGPRectF {0, 0, 100, 100}, 1, 1);
    }
    // 4 x 2 scaled to 100 x 50, centred: rows 25..75.
    EXPECT_EQ(image.pixel(50, 10), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(50, 90), 0xFFFFFFFFu);
    // Red and blue meet at column 50, so the colours are sampled well to either side of it.
    EXPECT_EQ(image.pixel(20, 50), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(80, 50), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(20, 30), 0xFFFF0000u);

    QImage blank(50, 50, QImage::Format_ARGB32);
    blank.fill(0xFFFFFFFFu);
    {
        QPainter painter(&blank);
        TMyGraphics graphics(&painter, false, true);
        empty.PaintBild(graphics, TGPRectF {0, 0, 50, 50}, 0, 0);
    }
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(blank.pixel(x, y), 0xFFFFFFFFu);
}
