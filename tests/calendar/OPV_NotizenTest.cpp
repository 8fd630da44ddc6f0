/*
 * Checks the notes and pictures attached to single calendar days: lookup by day, order by date,
 * removal of past entries, painting, and the bytes stored in a layout. Entries are created with
 * new and handed to their list, which keeps that very object, so the tests go on changing and
 * comparing it through the pointer. Round trips are judged by writing again and comparing bytes,
 * which covers fields that are not checked one by one. Tests that depend on today replace the
 * clock through HeuteNotiz.
 */
#include "calendar/OPV_Notizen.h"

#include "CalendarTestSupport.h"
#include "base/Clock.h"
#include "base/SortList.h"
#include "pictures/BildInfo.h"
#include "calendar/OPV_TagBilder.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// A fixed today for the life of the object.
class HeuteNotiz
{
public:
    // The clock's source is shared by the whole process. The object needs a name in the test,
    // since an unnamed temporary would be destroyed, and the clock reset, at the end of its own
    // statement.
    explicit HeuteNotiz(const QDate &today)
    {
        TClock::SetSource([today] { return QDateTime(today, QTime(12, 0)); });
    }
    // An empty function takes the fixed source away again, also when an ASSERT leaves the test
    // early.
    ~HeuteNotiz() { TClock::SetSource({}); }
};

// The caller hands the note to AddNotiz or has to delete it. Lines within the text are separated
// by '\r'.
TNotizInfo *NeueNotiz(TDateTime datum, const char *text)
{
    auto *notiz = new TNotizInfo;
    notiz->FDatum = datum;
    notiz->FText = QString::fromUtf8(text);
    return notiz;
}

} // namespace

TEST(DayNotes, FoundByTheirDayAlone)
{
    TNotizen notizen;
    // The note carries a time, 14:00 as the fraction 14/24, and is still found by midnight of its
    // day and by 0.9 of that day: only the whole part of the date counts.
    notizen.AddNotiz(NeueNotiz(EncodeDate(2024, 5, 5) + 14.0 / 24, "Mai\rzweite Zeile"));
    notizen.AddNotiz(NeueNotiz(EncodeDate(2024, 5, 7), "Später"));
    ASSERT_NE(notizen.FindNotiz(EncodeDate(2024, 5, 5)), nullptr);
    EXPECT_EQ(notizen.FindNotiz(EncodeDate(2024, 5, 5) + 0.9)->FText,
              QStringLiteral("Mai\rzweite Zeile"));
    EXPECT_EQ(notizen.FindNotiz(EncodeDate(2024, 5, 6)), nullptr);
    EXPECT_EQ(notizen.GetNotizText(7, 5, 2024), QStringLiteral("Später"));
    // 31 February does not exist; the lookup answers with an empty text instead of failing.
    EXPECT_EQ(notizen.GetNotizText(31, 2, 2024), QString());
    TStrings strings;
    notizen.FillStrings(strings);
    ASSERT_EQ(strings.Count(), 2);
    // The list row shows the text up to the first '\r' only, so "zweite Zeile" is missing.
    EXPECT_EQ(strings.Strings(0), QStringLiteral("05.05.2024: Mai"));
}

TEST(DayNotes, OldOnesAreThoseBeforeToday)
{
    // The clock stands at noon, so the note dated midnight of 14 June lies twelve hours back and
    // is still not old. The one at 0.99 of 13 June is less than a day back and is old: days are
    // compared, not times.
    const HeuteNotiz today(QDate(2024, 6, 14));
    TNotizen notizen;
    notizen.AddNotiz(NeueNotiz(EncodeDate(2024, 6, 14), "heute"));
    EXPECT_FALSE(notizen.HatAlteDaten());
    notizen.AddNotiz(NeueNotiz(EncodeDate(2024, 6, 13) + 0.99, "gestern"));
    EXPECT_TRUE(notizen.HatAlteDaten());
    notizen.DelOldNotizen();
    ASSERT_EQ(notizen.Count(), 1);
    EXPECT_EQ(notizen.Items(0)->FText, QStringLiteral("heute"));
    // A new note is for tomorrow.
    EXPECT_EQ(TNotizInfo().FDatum, EncodeDate(2024, 6, 15));
}

TEST(DayNotes, LayoutBytesRoundTripAndCopiesAreDeep)
{
    TNotizen notizen;
    TNotizInfo *notiz = NeueNotiz(EncodeDate(2024, 5, 5), "Text");
    notiz->FSArtEigen = true;
    notiz->FSArt = QStringLiteral("DejaVu Sans");
    notiz->FSGroesseEigen = true;
    notiz->FSGroesse = 12.5f;
    notiz->FSStyleEigen = true;
    notiz->FSStyle = TFontStyles {fsBold};
    notiz->FSFarbe = 0xFF123456u;
    notiz->FFuellung->Reset(ARGB(0xFFFFEEDDu), true);
    notizen.AddNotiz(notiz);
    // Added second but dated earlier, so it comes first in the list and in the bytes. The fully
    // set note is therefore Items(1) below.
    notizen.AddNotiz(NeueNotiz(EncodeDate(2023, 1, 1), "davor"));
    const QByteArray bytes = Written([&](TWriter &writer) { notizen.Write(writer); });
    // Count, then the earlier note first: its date as an extended value.
    EXPECT_EQ(bytes.left(3), Cat({VInt(2), QByteArray(1, char(5))}));

    TNotizen read;
    const qint64 left = ReadFrom(bytes, [&](TReader &reader) { read.Read(reader); });
    // Nothing may be left over: in a layout, other data could follow, and a reader that stops
    // early or late would misread it.
    EXPECT_EQ(left, 0);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Items(1)->FSArt, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(read.Items(1)->FSGroesse, 12.5f);
    EXPECT_TRUE(read.Items(1)->FSStyle.Contains(fsBold));
    EXPECT_EQ(Written([&](TWriter &writer) { read.Write(writer); }), bytes);

    TNotizen copy;
    copy.Assign(notizen);
    // The fill is held by pointer. If the copy shared it, changing the fill of one note would
    // change the other.
    EXPECT_NE(copy.Items(1)->FFuellung.get(), notizen.Items(1)->FFuellung.get());
    EXPECT_EQ(Written([&](TWriter &writer) { copy.Write(writer); }), bytes);

    // A damaged record leaves the notes as they were.
    QByteArray damaged = bytes;
    // Three bytes short, the last record breaks off inside. Read reports this by throwing, and the
    // two notes read before must still be there.
    damaged.truncate(bytes.size() - 3);
    ReadFrom(damaged, [&](TReader &reader) { EXPECT_ANY_THROW(read.Read(reader)); });
    EXPECT_EQ(read.Count(), 2);
    // A count of 5000 with no record behind it has to fail in the same way.
    ReadFrom(Cat({VInt(5000)}), [&](TReader &reader) { EXPECT_ANY_THROW(read.Read(reader)); });
    EXPECT_EQ(read.Count(), 2);
}

// The cell's fill, and the text in the field's colour unless the note has its own.
TEST(DayNotes, FillAndTextColour)
{
    TNotizen notizen;
    // Block characters cover their cells completely, so the pixel in the middle of the field has
    // the pure text colour and no blended edge.
    TNotizInfo *notiz = NeueNotiz(EncodeDate(2024, 5, 5), "█████");
    notiz->FFuellung->Reset(ARGB(0xFFFFE0E0u), true);
    notiz->FSFarbe = 0xFF0000FFu;
    notizen.AddNotiz(notiz);
    const TGPFontInfo font(QStringLiteral("DejaVu Sans"), 20, 0xFF00C000u);
    // Each call starts from a white image and paints the fill before the text, which would
    // otherwise be covered.
    const auto paint = [&] {
        QImage image(200, 60, QImage::Format_ARGB32);
        image.fill(0xFFFFFFFFu);
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        notizen.FillCellPart(graphics, TGPRectF {0, 0, 200, 60}, EncodeDate(2024, 5, 5));
        notizen.PaintText(graphics, font, QStringLiteral("anders"), TGPRectF {0, 0, 200, 60},
                          StringAlignmentCenter, StringAlignmentCenter, 0, 5, 5, 2024);
        return image;
    };
    QImage image = paint();
    // The corner is clear of the centred text and shows the fill; the middle shows the font's
    // green.
    EXPECT_EQ(image.pixel(2, 2), 0xFFFFE0E0u);
    EXPECT_EQ(image.pixel(100, 30), 0xFF00C000u);
    // FSFarbe was blue from the start but counts only once this switch is on. The note is changed
    // through the pointer and needs no second AddNotiz.
    notiz->FSFarbeEigen = true;
    image = paint();
    EXPECT_EQ(image.pixel(100, 30), 0xFF0000FFu);
}

TEST(DayPictures, ExtraDayAndRoundTrip)
{
    TTagBilder bilder;
    auto *bild = new TTagBildInfo;
    bild->FDatum = EncodeDate(2024, 5, 1);
    bild->FName = QStringLiteral("Mai");
    // The bytes need not decode as an image, since the test compares only their hash code and
    // never paints them.
    bild->BildInfo->LoadBitmap(QByteArray("not a real picture"));
    bild->BildInfo->FRahmen = true;
    bilder.AddBild(bild);
    // The last argument names a further day of the same month to try. For 3 May there is no
    // picture with 0, but with 1 the picture of 1 May is found. For 3 June the same 1 means 1
    // June, which has none.
    EXPECT_EQ(bilder.GetBildInfo(3, 5, 2024, 0), nullptr);
    EXPECT_EQ(bilder.GetBildInfo(3, 5, 2024, 1), bild->BildInfo.get());
    EXPECT_EQ(bilder.GetBildInfo(1, 5, 2024, 0), bild->BildInfo.get());
    EXPECT_EQ(bilder.GetBildInfo(3, 6, 2024, 1), nullptr);
    TStrings strings;
    bilder.FillStrings(strings);
    EXPECT_EQ(strings.Strings(0), QStringLiteral("01.05.2024: Mai"));

    const QByteArray bytes = Written([&](TWriter &writer) { bilder.Write(writer); });
    TTagBilder read;
    // The picture's record in its present form; the bytes stay in the layout's picture pool.
    constexpr int32_t BildRecordVersion = 32;
    ReadFrom(bytes, [&](TReader &reader) { read.Read(reader, BildRecordVersion); });
    ASSERT_EQ(read.Count(), 1);
    EXPECT_TRUE(read.Items(0)->BildInfo->FRahmen);
    ASSERT_NE(read.Items(0)->BildInfo->MemBild(), nullptr);
    // Equal hash codes show that the entry read back refers to the same picture data.
    EXPECT_EQ(read.Items(0)->BildInfo->MemBild()->HashCode(), bild->BildInfo->MemBild()->HashCode());
    EXPECT_EQ(Written([&](TWriter &writer) { read.Write(writer); }), bytes);
    TTagBilder copy;
    copy.Assign(bilder);
    EXPECT_EQ(Written([&](TWriter &writer) { copy.Write(writer); }), bytes);

    // One day after the picture's date, so the copy's only entry is old and the list ends up
    // empty.
    const HeuteNotiz today(QDate(2024, 5, 2));
    EXPECT_TRUE(copy.HatAlteDaten());
    copy.DelOldBilder();
    EXPECT_EQ(copy.Count(), 0);
}

// After an entry's day changed, Einordnen puts it where its new day belongs: lookups by day find
// it and the list stays in date order.
TEST(DayNotes, AMovedNoteIsOrderedAgain)
{
    TNotizen notizen;
    TNotizInfo *erste = NeueNotiz(EncodeDate(2024, 5, 1), "Erste");
    notizen.AddNotiz(erste);
    notizen.AddNotiz(NeueNotiz(EncodeDate(2024, 5, 3), "Zweite"));
    notizen.AddNotiz(NeueNotiz(EncodeDate(2024, 5, 5), "Dritte"));
    // Changing the date alone leaves the entry at its old place; Einordnen has to follow before
    // the list is searched by day again.
    erste->FDatum = EncodeDate(2024, 5, 9);
    notizen.Einordnen(erste);
    ASSERT_EQ(notizen.Count(), 3);
    // The same object has moved to the end. It was neither copied nor replaced, so pointers to it
    // stay valid.
    EXPECT_EQ(notizen.Items(2), erste);
    EXPECT_EQ(notizen.FindNotiz(EncodeDate(2024, 5, 9)), erste);
    EXPECT_EQ(notizen.FindNotiz(EncodeDate(2024, 5, 1)), nullptr);
    EXPECT_NE(notizen.FindNotiz(EncodeDate(2024, 5, 3)), nullptr);
    EXPECT_TRUE(notizen.Enthaelt(erste));
    TStrings strings;
    notizen.FillStrings(strings);
    EXPECT_EQ(strings.Strings(0), QStringLiteral("03.05.2024: Zweite"));
}
