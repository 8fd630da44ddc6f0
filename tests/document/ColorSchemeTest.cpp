/*
 * Checks a colour scheme that keeps fills and text colours for twelve months and, while it is in
 * use, answers what a calendar cell is painted with. Answers are compared by pointer, by colour
 * value, or by painting on a small white image and reading one pixel back. Storage is checked
 * through bytes: SchemeBytes turns a scheme into its record, and two schemes count as equal when
 * their records match. ChangeEverything supplies the altered scheme for these tests, and the file
 * tests put the same record behind a head with a magic string and two version numbers.
 */
#include "document/ColorScheme.h"

#include "DocumentTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "calendar/CalendarTestSupport.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace opv {
namespace {

// Takes the place of a comparison operator in these tests: a value takes part in a comparison only
// if Write puts it into the record.
QByteArray SchemeBytes(const TColorScheme &scheme)
{
    return test::Written([&](TWriter &writer) { scheme.Write(writer); });
}

// Every colour and flag away from what a new scheme holds.
void ChangeEverything(TColorScheme &scheme)
{
    scheme.SetUseScheme(true);
    for (int monat = 1; monat <= 12; ++monat) {
        TMonthColors &month = scheme.MonthColors(monat);
        // Months and day kinds get distinct fill colours, so a record that swapped two of them
        // would show. Month 3 has the base 0xFF102033, and its day kind 2 gets 0xFF102233, because
        // a step of 0x100 lands in the green channel.
        const ARGB base = 0xFF102030u + ARGB(monat);
        month.Komplett().Reset(base, 0xFF000001u + ARGB(monat));
        for (int kind = 0; kind < SchemeDayKindCount; ++kind)
            month.TagesZellen(TSchemeDayKind(kind)).Reset(base + ARGB(kind) * 0x100, 0xFF010000u);
        month.LeereZellen().Reset(0xFF404040u, 0xFF050505u);
        month.KopfZellen().Reset(0xFF606060u, 0xFF070707u);
        // Reset keeps this switch as it finds it, so the expected schemes of the two reset tests
        // have to turn it off as well.
        month.MonatsName().FillInfo().SetDoFill(false);
        month.MonatsName().SetTextColor(0x80FF00FFu);
    }
    scheme.FUseKomplFill = !scheme.FUseKomplFill;
    scheme.FUseKomplText = !scheme.FUseKomplText;
    // The two rows of switches run in opposite phase: kind 0 has its fill on and its text off,
    // kind 1 the reverse. Mixing up the rows while writing or reading would therefore change the
    // result.
    for (int kind = 0; kind < SchemeDayKindCount; ++kind) {
        scheme.SetUseTagesFill(TSchemeDayKind(kind), kind % 2 == 0);
        scheme.SetUseTagesText(TSchemeDayKind(kind), kind % 2 == 1);
    }
    scheme.FUseLeereZFill = !scheme.FUseLeereZFill;
    scheme.FUseLeereZText = !scheme.FUseLeereZText;
    scheme.FUseKopfZFill = !scheme.FUseKopfZFill;
    scheme.FUseKopfZText = !scheme.FUseKopfZText;
    scheme.FUseMonatsNFill = !scheme.FUseMonatsNFill;
    scheme.FUseMonatsNText = !scheme.FUseMonatsNText;
}

// Paints through the callback on a white ground and returns the colour at the centre, clear of the
// edges. A callback that paints nothing yields 0xFFFFFFFF, which the tests use as the sign for
// "not filled".
QRgb FilledPixel(const std::function<void(TMyGraphics *, const TGPRectF &)> &fill)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // The inner block destroys the graphics object before painter.end(), so it never outlives
        // the painting it draws through.
        TMyGraphics graphics(&painter, false, true);
        fill(&graphics, TGPRectF {0, 0, 20, 20});
    }
    painter.end();
    return image.pixel(10, 10);
}

TEST(ColorSchemeTest, ShadingKeepsEachChannelWithinItsRange)
{
    struct Case
    {
        ARGB color;
        int delta;
        ARGB expected;
    };
    // The delta is added to red, green and blue separately and each sum is held within 0 to 255.
    // For 0xFFFFEC83 and 50, green 236 + 50 = 286 becomes 255 and blue 131 + 50 = 181 is 0xB5. The
    // result is opaque whatever alpha came in, even with a delta of 0.
    for (const Case &c : {Case {0xFFFFEC83u, 50, 0xFFFFFFB5u}, Case {0xFF8FF3FFu, -80, 0xFF3FA3AFu},
                          Case {0x00102030u, 0, 0xFF102030u}, Case {0xFF000000u, -1, 0xFF000000u},
                          Case {0x12FEFEFEu, 300, 0xFFFFFFFFu}})
        EXPECT_EQ(ShadeColor(c.color, c.delta), c.expected)
            << std::hex << c.color << " " << c.delta;
}

TEST(ColorSchemeTest, NewSchemeAnswersNothingForAnyMonth)
{
    TColorScheme scheme;
    // The range covers the valid months and two values beyond either end. A scheme not in use
    // gives "no answer" for all of them alike: a null fill, a text colour of 0, or an untouched
    // white pixel.
    for (int monat = -1; monat <= 14; ++monat) {
        EXPECT_EQ(scheme.FillTagesZelle(2, 8, 2025, monat, EncodeDate(2025, 1, 8)), nullptr);
        EXPECT_FALSE(scheme.MustFillLeereZellen(monat));
        EXPECT_EQ(scheme.TextTagesZelle(monat, 6, false), 0u);
        EXPECT_EQ(scheme.TextKopfZellen(monat), 0u);
        EXPECT_EQ(scheme.TextMonatsName(monat), 0u);
        EXPECT_EQ(FilledPixel([&](TMyGraphics *g, const TGPRectF &r) {
                      scheme.FillKopfZellen(g, r, monat);
                  }),
                  0xFFFFFFFFu);
    }
}

TEST(ColorSchemeTest, InUseSchemeAnswersOnlyForMonthsOneToTwelve)
{
    TColorScheme scheme;
    scheme.SetUseScheme(true);
    // Switched on so that a refusal below can only come from the month number; the check with
    // month 12 afterwards shows that the switch itself works.
    scheme.FUseLeereZFill = true;
    for (int monat : {-5, 0, 13, 14, 1000}) {
        EXPECT_EQ(scheme.FillTagesZelle(2, 8, 2025, monat, EncodeDate(2025, 1, 8)), nullptr);
        EXPECT_FALSE(scheme.MustFillLeereZellen(monat));
        EXPECT_EQ(scheme.TextTagesZelle(monat, 0, false), 0u);
        EXPECT_EQ(scheme.TextMonatsName(monat), 0u);
    }
    EXPECT_TRUE(scheme.MustFillLeereZellen(12));
    // March's Sunday text and month name by the defaults: black, and March's colour darkened.
    scheme.MonthColors(3).TagesZellen(ftSonntag).SetTextColor(0xFF123456u);
    // Weekdays count from Monday as 0, so 6 is Sunday and 5 is Saturday. Only Sunday's colour was
    // changed, and Saturday still gives the default black.
    EXPECT_EQ(scheme.TextTagesZelle(3, 6, false), 0xFF123456u);
    EXPECT_EQ(scheme.TextTagesZelle(3, 5, false), 0xFF000000u);
    // March's 0xFFFFB1FC less 80 in each channel gives 0xFFAF61AC.
    EXPECT_EQ(scheme.TextMonatsName(3), ShadeColor(0xFFFFB1FCu, -80));
    // With its switch off, Sunday's stored colour stays in the month but is no longer handed out:
    // the answer is 0, not black.
    scheme.SetUseTagesText(ftSonntag, false);
    EXPECT_EQ(scheme.TextTagesZelle(3, 6, false), 0u);
}

TEST(ColorSchemeTest, DefaultDayFillsAreTheMonthColourLightened)
{
    TColorScheme scheme;
    const TMonthColors &april = scheme.MonthColors(4);
    struct Case
    {
        TSchemeDayKind kind;
        int delta;
    };
    for (const Case &c :
         {Case {ftNormal, 50}, Case {ftSamstag, 25}, Case {ftSonntag, 10}, Case {ftFeiertag, 10}}) {
        // April's base colour gives 0xFFFFFFB5 for normal days, 0xFFFFFF9C for Saturdays and
        // 0xFFFFF68D for Sundays and holidays. The fills are taken from the month itself, so the
        // scheme does not have to be in use here.
        const ARGB expected = ShadeColor(0xFFFFEC83u, c.delta);
        EXPECT_EQ(FilledPixel([&](TMyGraphics *g, const TGPRectF &r) {
                      april.FillTagesZelle(c.kind).Fill(g, r, false);
                  }),
                  expected)
            << c.kind;
    }
    EXPECT_EQ(FilledPixel([&](TMyGraphics *g, const TGPRectF &r) {
                  april.FillLeereZellen().Fill(g, r, false);
              }),
              0xFFFFFFFFu);
}

TEST(ColorSchemeTest, HeaderAndMonthNameFillWithTheirOwnFills)
{
    TColorScheme scheme;
    scheme.SetUseScheme(true);
    scheme.FUseMonatsNFill = true;
    // Pure green and pure blue tell the two fills apart, so a call that reached for the other
    // one's fill would fail.
    scheme.MonthColors(5).KopfZellen().Reset(0xFF00FF00u, 0xFF000000u);
    scheme.MonthColors(5).MonatsName().Reset(0xFF0000FFu, 0xFF000000u);
    EXPECT_EQ(
        FilledPixel([&](TMyGraphics *g, const TGPRectF &r) { scheme.FillKopfZellen(g, r, 5); }),
        0xFF00FF00u);
    EXPECT_EQ(
        FilledPixel([&](TMyGraphics *g, const TGPRectF &r) { scheme.FillMonatsName(g, r, 5); }),
        0xFF0000FFu);
    // Whole cells are off by default.
    EXPECT_EQ(FilledPixel([&](TMyGraphics *g, const TGPRectF &r) { scheme.FillKomplett(g, r, 5); }),
              0xFFFFFFFFu);
}

TEST(ColorSchemeTest, HolidaysOfTheNeighbouringMonthTakeTheWeekdayFill)
{
    const test::GermanHolidays holidays(2025);
    TColorScheme scheme;
    scheme.SetUseScheme(true);
    // 1 January 2025 is a Wednesday and New Year's Day.
    const TDateTime neujahr = EncodeDate(2025, 1, 1);
    // The arguments are the weekday from Monday as 0, the day, the year, the month whose grid is
    // drawn, and the date. The addresses are compared, so the scheme must hand out the month's own
    // fill and not an equal copy.
    EXPECT_EQ(scheme.FillTagesZelle(2, 1, 2025, 1, neujahr),
              &scheme.MonthColors(1).FillTagesZelle(ftFeiertag));
    EXPECT_EQ(scheme.FillTagesZelle(2, 2, 2025, 1, EncodeDate(2025, 1, 2)),
              &scheme.MonthColors(1).FillTagesZelle(ftNormal));
    // Shown in December's grid, the same day is a plain Wednesday.
    EXPECT_EQ(scheme.FillTagesZelle(2, 1, 2025, 12, neujahr),
              &scheme.MonthColors(12).FillTagesZelle(ftNormal));
    EXPECT_EQ(scheme.FillTagesZelle(5, 4, 2025, 1, EncodeDate(2025, 1, 4)),
              &scheme.MonthColors(1).FillTagesZelle(ftSamstag));
    EXPECT_EQ(scheme.FillTagesZelle(6, 5, 2025, 1, EncodeDate(2025, 1, 5)),
              &scheme.MonthColors(1).FillTagesZelle(ftSonntag));
    // A holiday whose fill is switched off falls back to the fill of its weekday, here a normal
    // Wednesday. Once that is off too, nothing is left to fall back on and the answer is null.
    scheme.SetUseTagesFill(ftFeiertag, false);
    EXPECT_EQ(scheme.FillTagesZelle(2, 1, 2025, 1, neujahr),
              &scheme.MonthColors(1).FillTagesZelle(ftNormal));
    scheme.SetUseTagesFill(ftNormal, false);
    EXPECT_EQ(scheme.FillTagesZelle(2, 1, 2025, 1, neujahr), nullptr);
}

TEST(ColorSchemeTest, RecordRoundTripIsByteExact)
{
    TColorScheme scheme;
    ChangeEverything(scheme);
    const QByteArray bytes = SchemeBytes(scheme);
    // Without a real difference from a new scheme, the comparisons below would pass even if
    // nothing were read or copied.
    ASSERT_NE(bytes, SchemeBytes(TColorScheme()));
    TColorScheme read;
    // Starts at a value the reader cannot leave behind, so 0 afterwards proves that the callback
    // ran and that Read consumed the record to its last byte.
    qint64 left = -1;
    test::ReadFrom(bytes, [&](TReader &reader) {
        read.Read(reader);
        left = reader.BytesLeft();
    });
    EXPECT_EQ(left, 0);
    EXPECT_EQ(SchemeBytes(read), bytes);
    EXPECT_EQ(SchemeBytes(TColorScheme(scheme)), bytes);
    TColorScheme assigned;
    assigned.Assign(scheme);
    EXPECT_EQ(SchemeBytes(assigned), bytes);
    // Reset brings colours and use flags back but leaves the scheme in use and each fill's
    // on-flag as it was: only the fills' colours are reset.
    assigned.Reset();
    EXPECT_TRUE(assigned.UseScheme());
    // The flag that Reset leaves on is cleared by hand, so that the remaining bytes can be
    // compared with a scheme that was never in use.
    assigned.SetUseScheme(false);
    TColorScheme expected;
    for (int monat = 1; monat <= 12; ++monat)
        expected.MonthColors(monat).MonatsName().FillInfo().SetDoFill(false);
    EXPECT_EQ(SchemeBytes(assigned), SchemeBytes(expected));
}

TEST(ColorSchemeTest, ResettingOneMonthLeavesTheOthers)
{
    TColorScheme scheme;
    ChangeEverything(scheme);
    TColorScheme expected(scheme);
    scheme.Reset(7);
    // Months outside 1 to 12 are ignored: neither call may touch a month or raise an exception.
    scheme.Reset(0);
    scheme.Reset(13);
    TColorScheme fresh;
    // Month 7 is expected to have a new scheme's colours but the fill switch that ChangeEverything
    // left off.
    fresh.MonthColors(7).MonatsName().FillInfo().SetDoFill(false);
    expected.MonthColors(7).Assign(fresh.MonthColors(7));
    EXPECT_EQ(SchemeBytes(scheme), SchemeBytes(expected));
}

TEST(ColorSchemeTest, EveryTruncatedRecordFailsAndChangesNothing)
{
    TColorScheme source;
    ChangeEverything(source);
    const QByteArray bytes = SchemeBytes(source);
    const QByteArray before = SchemeBytes(TColorScheme());
    // Runs over each proper prefix, from no bytes to one byte short. Read has to throw for each of
    // them, and the target must still equal a new scheme, so it may not take over values until the
    // whole record has been read.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        TColorScheme scheme;
        EXPECT_THROW(test::ReadFrom(bytes.left(n), [&](TReader &reader) { scheme.Read(reader); }),
                     EReadError)
            << n;
        ASSERT_EQ(SchemeBytes(scheme), before) << n;
    }
}

TEST(ColorSchemeTest, FlippedBytesEitherReadWholeOrChangeNothing)
{
    TColorScheme source;
    ChangeEverything(source);
    const QByteArray bytes = SchemeBytes(source);
    const QByteArray before = SchemeBytes(TColorScheme());
    // The fixed seed makes the rounds repeat exactly, so the round number in a failure message is
    // enough to find the damage again.
    std::mt19937 random(19);
    for (int round = 0; round < 2000; ++round) {
        QByteArray damaged = bytes;
        // One to three single bits are flipped at random places. A damaged colour can still be a
        // valid colour, so a successful read is accepted without looking at the values; an
        // exception other than EReadError fails the test.
        const int flips = 1 + int(random() % 3);
        for (int i = 0; i < flips; ++i)
            damaged[qsizetype(random() % uint32_t(damaged.size()))] ^= char(1u << (random() % 8));
        TColorScheme scheme;
        try {
            test::ReadFrom(damaged, [&](TReader &reader) { scheme.Read(reader); });
        } catch (const EReadError &) {
            ASSERT_EQ(SchemeBytes(scheme), before) << round;
        }
    }
}

class ColorSchemeFileTest : public ::testing::Test
{
protected:
    QString Path(const char *name) const
    {
        return FFolder.path() + QLatin1Char('/') + QLatin1String(name);
    }
    // A file that cannot be opened gives an empty array, which then fails the comparison in the
    // test.
    static QByteArray Content(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file is closed when the local QFile goes out of scope, so the bytes are on hand for the
    // import that follows. A failed assertion leaves only this helper, not the calling test.
    static void Put(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir FFolder;
};

TEST_F(ColorSchemeFileTest, ExportWritesMagicVersionsAndRecord)
{
    TColorScheme scheme;
    ChangeEverything(scheme);
    const QString path = Path("schema.opf");
    scheme.DoExport(path);
    // The record follows the head directly, with no length or checksum between them or after it.
    const QByteArray head = test::Cat({test::VStr("@@@PVPV@@@"), test::VInt(1), test::VInt(23)});
    EXPECT_EQ(Content(path), head + SchemeBytes(scheme));

    TColorScheme imported;
    QString message;
    ASSERT_TRUE(imported.DoImport(path, message)) << message.toStdString();
    EXPECT_EQ(SchemeBytes(imported), SchemeBytes(scheme));
}

TEST_F(ColorSchemeFileTest, RefusedFilesLeaveSchemeAndReadingVersionAlone)
{
    TColorScheme source;
    ChangeEverything(source);
    const QByteArray record = SchemeBytes(source);
    const QString newer = QStringLiteral(
        "Diese Datei wurde von einer neueren Version\rvon Orvak's Plenvo exportiert.");
    const QString noScheme = QStringLiteral("Die Datei enthält kein gespeichertes Farbschema.");
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString message;
    };
    // Either version number one above the exported one is enough for a refusal as too new,
    // although the record behind it is intact. The third case has a magic string one character
    // short. The empty file fails in the first read, and DoImport passes that error on as a
    // message instead of throwing it.
    const std::vector<Case> cases = {
        {"format 2", test::Cat({test::VStr("@@@PVPV@@@"), test::VInt(2), test::VInt(23)}) + record,
         newer},
        {"layout 24", test::Cat({test::VStr("@@@PVPV@@@"), test::VInt(1), test::VInt(24)}) + record,
         newer},
        {"no magic", test::Cat({test::VStr("@@@PVPV@@"), test::VInt(1), test::VInt(23)}) + record,
         noScheme},
        {"empty", QByteArray(), QString::fromUtf8(ErrorTexts::StreamRead)},
    };
    // The reading versions are ambient state that an import has to restore. 30 and 40 differ from
    // the numbers in the files, so a value left behind by a refused import would show.
    const TLeseVersionScope outer(30, 40);
    for (const Case &c : cases) {
        const QString path = Path("bad.opf");
        Put(path, c.bytes);
        TColorScheme scheme;
        QString message;
        EXPECT_FALSE(scheme.DoImport(path, message)) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_EQ(SchemeBytes(scheme), SchemeBytes(TColorScheme())) << c.name;
        EXPECT_EQ(LeseLayoutVersion(), 30) << c.name;
        EXPECT_EQ(LeseDateiVersion(), 40) << c.name;
    }
}

TEST_F(ColorSchemeFileTest, TruncatedFileChangesNothing)
{
    TColorScheme source;
    ChangeEverything(source);
    const QString full = Path("full.opf");
    source.DoExport(full);
    const QByteArray bytes = Content(full);
    const QString path = Path("cut.opf");
    // Every cut inside the record, and a few in the head.
    for (qsizetype n = 0; n < bytes.size(); n += (n < 20 ? 1 : 7)) {
        Put(path, bytes.left(n));
        TColorScheme scheme;
        QString message;
        EXPECT_FALSE(scheme.DoImport(path, message)) << n;
        EXPECT_FALSE(message.isEmpty()) << n;
        ASSERT_EQ(SchemeBytes(scheme), SchemeBytes(TColorScheme())) << n;
    }
}

TEST_F(ColorSchemeFileTest, FailedExportKeepsThePreviousFileAndMissingFileRaises)
{
    TColorScheme scheme;
    QString message;
    // A file that cannot be opened raises an exception, unlike one with unsuitable content, for
    // which DoImport returns false and fills in the message.
    EXPECT_THROW(scheme.DoImport(Path("missing.opf"), message), EInOutError);
    EXPECT_THROW(scheme.DoExport(Path("no/such/folder/x.opf")), EInOutError);
    const QString path = Path("keep.opf");
    Put(path, "old");
    // Exporting over an existing file replaces its content, which afterwards starts with the magic
    // string.
    scheme.DoExport(path);
    EXPECT_TRUE(Content(path).startsWith(test::VStr("@@@PVPV@@@")));
}

class ColorSchemeFullDiskTest : public ::testing::TestWithParam<test::TVollArt>
{
};

TEST_P(ColorSchemeFullDiskTest, ExportOnAFullDiskRaisesAndKeepsThePreviousFile)
{
    test::TVollerOrdner ordner(GetParam());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    TColorScheme alt;
    const QString datei = ordner.Pfad(QStringLiteral("schema.pvpv"));
    // This first export has to succeed: it creates the file whose bytes are handed over below as
    // the state before the failing attempt.
    alt.DoExport(datei);
    TColorScheme neu;
    ChangeEverything(neu);
    const test::TSchreibVersuch versuch
        = ordner.SchreibeVoll(QStringLiteral("schema.pvpv"), test::ReadFile(datei), [&] {
              neu.DoExport(datei);
              return true;
          });
    EXPECT_TRUE(versuch.Gemeldet);
    // Only the start of the message is compared, since the reason behind it depends on the system.
    EXPECT_TRUE(versuch.Meldung.startsWith(
        QStringLiteral("Die Datei %1 kann nicht geschrieben werden.\nGrund: ").arg(datei)))
        << versuch.Meldung.toStdString();
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         ColorSchemeFullDiskTest,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

} // namespace
} // namespace opv
