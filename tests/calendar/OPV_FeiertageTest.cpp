/*
 * Tests the holiday collection from its built-in sets to its files. Built-in or hand-made holidays
 * go into a TFeiertage, BerechneDaten dates them for one year, and the tests then ask for days
 * off, texts or lists. For the file formats, Record4 and File4 spell out streams value by value;
 * Read takes them from a temporary data folder and ReadPrint from memory, and Bytes shows what
 * would be written back. Tests that read files fix the clock first, since reading dates the
 * holidays for the current year. A holiday that is added or changed gets its date with the next
 * BerechneDaten.
 */
#include "calendar/OPV_Feiertage.h"

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "calendar/CalendarTestSupport.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace opv;
using namespace opv::test;

namespace {

// Holidays are dated for "this year" when read; the tests fix it.
struct FixedToday
{
    // Declared first in a test, so it is destroyed last and the fixed day outlasts the collection.
    // The lambda keeps its own copy of the date. The default day is why files read below are dated
    // for 2026.
    explicit FixedToday(QDate today = QDate(2026, 12, 14))
    {
        TClock::SetSource([today] { return QDateTime(today, QTime(12, 0)); });
    }
    ~FixedToday() { TClock::SetSource({}); }
};

// Built-in days of a fresh collection: 227 numbered as they always were, then the days that
// became law later.
constexpr int AlteAnzahl = 227;
// Two German days, nine Swiss ones and one each for Luxembourg, Poland and the Czech Republic,
// which makes 241 with the 227. They are numbered behind the old ones, so a further day belongs in
// this number and in the count of its country.
constexpr int NeueAnzahl = 14;

// The days off (Monday to Saturday) of a country or unit in a year.
QStringList DaysOff(TFeiertage &feiertage, TStaat staat, TOrgEinheit unit, int year)
{
    feiertage.BerechneDaten(uint16_t(year));
    // The set puts the days in order and folds two holidays on one date into a single day off, as
    // the table lists dates and not names.
    std::set<QDate> days;
    for (int i = 0; i < feiertage.Count(); ++i) {
        const TFeiertagInfo *info = feiertage.GetNamen(i);
        if (info->FStaat != staat || !info->IstFreierTag(unit))
            continue;
        // A day that is not in force that year has day 0, which gives an invalid date and drops
        // out here.
        const QDate date(year, info->FAktMonat, info->FAktTag);
        if (date.isValid() && date.dayOfWeek() != Qt::Sunday)
            days.insert(date);
    }
    QStringList result;
    for (const QDate &date : days)
        result << date.toString(Qt::ISODate);
    return result;
}

// WritePrint gives the same bytes as the data file, so the result can be set against a file in the
// folder. The writer ends before the bytes are taken.
QByteArray Bytes(const TFeiertage &feiertage)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, DataStreamBufferSize);
        feiertage.WritePrint(writer);
    }
    return stream.Bytes();
}

// The writer stores an empty text as an empty wide string.
QByteArray LeererText()
{
    // The length is given because the zero bytes would otherwise end the literal after its first
    // byte.
    return QByteArray("\x12\0\0\0\0", 5);
}

// A record of the current format (version 4), spelled out value by value.
QByteArray Record4(const char *text,
                   int staat,
                   int feiertag,
                   bool sondertag,
                   int id,
                   bool werktag,
                   std::initializer_list<int> units,
                   int art,
                   int base,
                   int tage,
                   int xWoTag = 1,
                   int woTag = 1,
                   int ndMonat = 1,
                   int ndTag = 1,
                   int monat = 1,
                   int tag = 1)
{
    // The writer stores plain ASCII as a short string, anything else as UTF-8.
    const bool ascii = QByteArray(text) == QString::fromUtf8(text).toLatin1()
        && !QString::fromUtf8(text).contains(QChar(0xAC));
    // The last flag says whether the holiday is limited to units. It stands apart from the list
    // that follows, whose closing mark is written even when there are no units.
    QByteArray out = Cat({ascii ? VStr(text) : VUtf8(text), VBool(true), VBool(false), VInt(staat),
                          LeererText(), VInt(feiertag), VBool(sondertag), VInt(id), VBool(werktag),
                          VBool(units.size() > 0)});
    // Each unit is announced by true and the list closes with false: {DE_BW, DE_BY} becomes true,
    // BW, true, BY, false.
    for (int unit : units)
        out += VBool(true) + VInt(unit);
    out += VBool(false);
    // The order is part of the format. base is the identifier of another holiday, not its
    // position, and the month comes before the day: 7, 4 at the end means 4 July.
    for (int value : {art, base, tage, xWoTag, woTag, ndMonat, ndTag, monat, tag})
        out += VInt(value);
    return out;
}

QByteArray File4(std::initializer_list<QByteArray> records, int nextID, int version = 4)
{
    // The version argument changes only the number in the head; the records keep the layout of
    // version 4.
    QByteArray out = Cat({VStr("@PVD_FEIERTAGE@"), VInt(version), VInt(int(records.size()))});
    for (const QByteArray &record : records)
        out += record;
    return out + VInt(nextID);
}

} // namespace

// ---- Built-in sets -------------------------------------------------------------------------

TEST(Feiertage, WithoutAFileTheBuiltInSetsAreNumberedInTheirOrder)
{
    FixedToday today;
    TempDataFolder folder;
    TFeiertage feiertage;
    ASSERT_TRUE(feiertage.Read());
    ASSERT_EQ(feiertage.Count(), AlteAnzahl + NeueAnzahl);
    // Identifiers run from 1 to 241 without a gap, so the next one is 242. Layouts refer to these
    // numbers, which is why a day must not move when another is added.
    EXPECT_EQ(feiertage.NextID(), AlteAnzahl + NeueAnzahl + 1);
    EXPECT_EQ(feiertage.AktJahr(), 2026);
    for (int id = 1; id <= feiertage.Count(); ++id)
        ASSERT_NE(feiertage.GetInfo(id), nullptr) << id;
    // The identifiers that older layouts refer to keep their days.
    EXPECT_EQ(feiertage.GetInfo(1)->Feiertag(), ftValentinstag);
    EXPECT_EQ(feiertage.GetInfo(1)->Staat(), st_XY);
    // The 31 general days come first, so Germany starts at 32, and its 18 old days put Austria's
    // first at 50.
    EXPECT_EQ(feiertage.GetInfo(32)->Feiertag(), ftNeujahr);
    EXPECT_EQ(feiertage.GetInfo(32)->Staat(), st_DE);
    EXPECT_EQ(feiertage.GetInfo(50)->Feiertag(), ftNeujahr);
    EXPECT_EQ(feiertage.GetInfo(50)->Staat(), st_AT);
    EXPECT_EQ(feiertage.GetInfo(AlteAnzahl)->Feiertag(), ftCZ_Kriegsveteranen);
    EXPECT_EQ(feiertage.GetInfo(AlteAnzahl + 1)->Feiertag(), ftWelfrauentag);
    EXPECT_EQ(feiertage.GetInfo(AlteAnzahl + 1)->Staat(), st_DE);
    EXPECT_EQ(feiertage.GetInfo(AlteAnzahl + 12)->Feiertag(), ftKarfreitag);
    EXPECT_EQ(feiertage.GetInfo(AlteAnzahl + 12)->Staat(), st_CZ);
    EXPECT_EQ(feiertage.GetInfo(AlteAnzahl + 13)->Feiertag(), ftCH_NaefelserFahrt);
    EXPECT_EQ(feiertage.GetInfo(AlteAnzahl + NeueAnzahl)->FName, QStringLiteral("Bruder Klaus"));
    EXPECT_EQ(feiertage.GetInfo(AlteAnzahl + NeueAnzahl)->Staat(), st_CH);
    std::map<TStaat, int> perCountry;
    for (int i = 0; i < feiertage.Count(); ++i)
        ++perCountry[feiertage.GetNamen(i)->Staat()];
    // Written as old count plus later additions. The old counts add up to 227 and the additions to
    // 14, so both constants can be checked against this list.
    EXPECT_EQ(perCountry[st_XY], 31);
    EXPECT_EQ(perCountry[st_DE], 18 + 2);
    EXPECT_EQ(perCountry[st_AT], 25);
    EXPECT_EQ(perCountry[st_CH], 25 + 9);
    EXPECT_EQ(perCountry[st_LI], 17);
    EXPECT_EQ(perCountry[st_LU], 12 + 1);
    EXPECT_EQ(perCountry[st_NL], 16);
    EXPECT_EQ(perCountry[st_BE], 15);
    EXPECT_EQ(perCountry[st_DK], 13);
    EXPECT_EQ(perCountry[st_FR], 15);
    EXPECT_EQ(perCountry[st_PL], 19 + 1);
    EXPECT_EQ(perCountry[st_CZ], 21 + 1);
}

// Every country's and unit's days off in 2024 to 2030 against the table written from the
// holiday laws (tests/fixtures/calendar/make_public_holidays_table.py).
TEST(Feiertage, DaysOffAgreeWithTheLawFrom2024To2030)
{
    FixedToday today;
    TFeiertage feiertage;
    feiertage.StandardFeiertageAlle();
    std::set<QString> regions;
    const auto table = GesetzlicheFreieTage();
    for (const TGesetzlicheFreieTage &line : table) {
        QStringList expected;
        for (const QDate &day : line.Tage)
            expected << day.toString(Qt::ISODate);
        // Compared as lists, so the table's dates must stand in calendar order and without
        // Sundays, as DaysOff returns them.
        EXPECT_EQ(DaysOff(feiertage, line.Staat, line.Einheit, line.Jahr), expected)
            << line.Region.toStdString() << " " << line.Jahr;
        regions.insert(line.Region);
    }
    // 11 countries, 16 German states, 9 Austrian states and 26 cantons, seven years each.
    EXPECT_EQ(regions.size(), 11u + 16 + 9 + 26);
    // 62 regions times seven years make 434 lines. The count notices a region that lacks a year,
    // which the set of names above cannot.
    EXPECT_EQ(table.size(), 7u * (11 + 16 + 9 + 26));
}

TEST(Feiertage, SwissCatholicCantonsKeepTheImmaculateConceptionNotTheGermanRepentanceDay)
{
    TFeiertage feiertage;
    feiertage.StandardFeiertageAlle();
    feiertage.BerechneDaten(2027);
    // 17 November 2027 is the Wednesday of the German Day of Repentance, and the Swiss set must
    // have nothing on it. The Swiss day of prayer is a special day on the third Sunday of
    // September, the 19th in 2027.
    EXPECT_EQ(feiertage.GetFeiertagText(st_CH, 17, 11, QStringLiteral("/"), true), "");
    EXPECT_EQ(feiertage.GetFeiertagText(st_CH, 8, 12, QStringLiteral("/"), true),
              QStringLiteral("Mariä Empfängnis"));
    EXPECT_EQ(feiertage.GetSondertagText(st_CH, 19, 9, QStringLiteral("/"), true),
              QStringLiteral("Dank-,Buss- und Bettag"));
    EXPECT_EQ(feiertage.GetFeiertagText(st_FR, 14, 7, QStringLiteral("/"), true),
              QStringLiteral("Franz. Nationalfeiertag"));
    EXPECT_EQ(feiertage.GetSondertagText(st_BE, 11, 7, QStringLiteral("/"), true),
              QStringLiteral("Festtag der flämischen Gemeinschaft"));
    EXPECT_EQ(feiertage.GetFeiertagText(st_NL, 27, 4, QStringLiteral("/"), true),
              QStringLiteral("Königstag"));
    // Easter 2027 is 28 March; 23 April, 26 days later, is the Friday on which the Great Prayer
    // Day would fall.
    EXPECT_EQ(feiertage.GetFeiertagText(st_DK, 23, 4, QStringLiteral("/"), true), "")
        << "the Great Prayer Day is no holiday any more";
}

// Validity years and the rest-day rule live in the built-in table, not in the records: a file
// written before follows them and is written back as it was.
TEST(FeiertageDatei, RecordsOfAFileFollowTheLawOfTheirYear)
{
    FixedToday today;
    TempDataFolder folder;
    const QByteArray file = File4(
        {Record4("Heiligabend", st_PL, ftHeiligabend, false, 1, false, {}, ftaBerechnet, 0, 0),
         Record4("Stephanstag", st_CH, ftWeihnachtstag2, false, 2, true, {CH_AI, CH_GL},
                 ftaBerechnet, 0, 0)},
        3);
    folder.Put(TFeiertage::FeiertagDateiName, file);
    TFeiertage feiertage;
    ASSERT_TRUE(feiertage.Read()) << feiertage.Fehlertext().toStdString();
    const TFeiertagInfo *heiligabend = feiertage.GetInfo(1);
    const TFeiertagInfo *stephanstag = feiertage.GetInfo(2);
    struct Case
    {
        int Jahr;
        bool HeiligabendFrei;
        bool StephanstagInAI;
    };
    // 26 December 2026 is a Saturday, in 2028 a Tuesday: three rest days in a row.
    for (const Case c :
         {Case {2024, false, true}, Case {2025, true, true}, Case {2026, true, false},
          Case {2028, true, false}, Case {2029, true, true}}) {
        // 24 December counts in Poland from 2025 on; in 2024 its day is 0 and its text is gone. In
        // 2028 the 24th is a Sunday and the 25th a Monday, so the 26th would be the third rest day
        // and is not free in AI. In 2029 it is a Wednesday and free again. GL does not follow that
        // rule.
        feiertage.BerechneDaten(uint16_t(c.Jahr));
        EXPECT_EQ(feiertage.GetFeiertagText(st_PL, 24, 12, "/", true) == "Heiligabend",
                  c.HeiligabendFrei)
            << c.Jahr;
        EXPECT_EQ(heiligabend->FAktTag, c.HeiligabendFrei ? 24 : 0) << c.Jahr;
        EXPECT_EQ(stephanstag->IstFreierTag(CH_AI), c.StephanstagInAI) << c.Jahr;
        EXPECT_TRUE(stephanstag->IstFreierTag(CH_GL)) << c.Jahr;
    }
    // Five years have been computed by now, but dates and validity are no part of a record, so the
    // bytes must still be those of the file.
    EXPECT_EQ(Bytes(feiertage), file);
}

// Outside Easter's years the collection raises the conversion error and keeps the dates and the
// year it holds; without a rule reckoned from Easter every year has dates.
TEST(FeiertagRules, AYearWithoutEasterRaisesAndKeepsTheYearBefore)
{
    TFeiertage feiertage;
    feiertage.StandardFeiertageAlle();
    feiertage.BerechneDaten(2026);
    for (uint16_t jahr : {uint16_t(2499), uint16_t(325)}) {
        EXPECT_THROW(feiertage.BerechneDaten(jahr), EConvertError) << jahr;
        EXPECT_THROW(feiertage.BerechneAlleDaten(jahr, false), EConvertError) << jahr;
        // A question by date first moves the collection to that date's year, so it raises as well
        // instead of answering from 2026.
        EXPECT_THROW(feiertage.GetFeiertagText(st_DE, EncodeDate(jahr, 1, 1), "/", true),
                     EConvertError)
            << jahr;
        EXPECT_EQ(feiertage.AktJahr(), 2026);
        EXPECT_EQ(feiertage.GetFeiertagText(st_DE, 3, 4, "/", true), "Karfreitag");
        EXPECT_EQ(feiertage.GetFeiertagText(st_DE, 6, 4, "/", true), "Ostermontag");
    }
    // Neither New Year nor Advent depends on Easter, so 2499 can be computed. The first Sunday in
    // Advent of that year is 29 November.
    TFeiertage fest;
    fest.AddInfo(new TFeiertagInfo(st_DE, false, ftNeujahr, {}, true, true, false, {}));
    fest.AddInfo(new TFeiertagInfo(st_XY, true, ftAdvent1, {}, true, false, false, {}));
    fest.BerechneDaten(2499);
    EXPECT_EQ(fest.AktJahr(), 2499);
    EXPECT_EQ(fest.GetSondertagText(st_XY, 29, 11, "/", true), "1. Advent");
}

// ---- Rules ---------------------------------------------------------------------------------

TEST(FeiertagRules, XthWeekdayAfterADate)
{
    TFeiertage feiertage;
    auto *thanksgiving = new TFeiertagInfo(st_XY, true);
    // Weekday 4 is Thursday, counted from Monday as 1. 1 November 2025 is a Saturday; the
    // Thursdays after it are the 6th, 13th, 20th and 27th, and the fourth is taken.
    thanksgiving->FArt = ftaNachDem;
    thanksgiving->FNDTag = 1;
    thanksgiving->FNDMonat = 11;
    thanksgiving->FWoTag = 4;
    thanksgiving->FXWoTag = 4;
    feiertage.AddInfo(thanksgiving);
    feiertage.BerechneDaten(2025);
    EXPECT_EQ(QDate(2025, thanksgiving->FAktMonat, thanksgiving->FAktTag), QDate(2025, 11, 27));
    thanksgiving->FNDTag = 6; // a Thursday in 2025, which counts itself
    thanksgiving->FXWoTag = 1;
    // The same year again: the call must compute anew after a field has changed and not keep the
    // dates it has.
    feiertage.BerechneDaten(2025);
    EXPECT_EQ(QDate(2025, thanksgiving->FAktMonat, thanksgiving->FAktTag), QDate(2025, 11, 6));
}

TEST(FeiertagRules, ChainsOfBasesInAnyOrder)
{
    for (bool reversed : {false, true}) {
        TFeiertage feiertage;
        auto *neujahr = new TFeiertagInfo(st_XY, true, ftNeujahr, {}, true, false, true, {});
        auto *b = new TFeiertagInfo(st_XY, true);
        b->SetText(QStringLiteral("B"));
        b->FArt = ftaBasiertAuf;
        b->FBasiertAuf = neujahr;
        b->FTage = 5;
        auto *a = new TFeiertagInfo(st_XY, true);
        // The collection keeps its holidays by name, so A or Z puts the dependent day before or
        // behind B. The date has to be the same, whichever of them is reached first.
        a->SetText(reversed ? QStringLiteral("Z") : QStringLiteral("A"));
        a->FArt = ftaBasiertAuf;
        a->FBasiertAuf = b;
        a->FTage = 10;
        feiertage.AddInfo(neujahr);
        feiertage.AddInfo(b);
        feiertage.AddInfo(a);
        feiertage.BerechneDaten(2025);
        // 1 January plus 5 days is the 6th, and plus 10 more the 16th.
        EXPECT_EQ(QDate(2025, a->FAktMonat, a->FAktTag), QDate(2025, 1, 16));
        auto *goodFriday = new TFeiertagInfo(st_XY, true);
        goodFriday->FArt = ftaBasiertAuf;
        goodFriday->FBasiertAuf
            = new TFeiertagInfo(st_XY, true, ftOstersonntag, {}, true, false, true, {});
        feiertage.AddInfo(goodFriday->FBasiertAuf);
        // Offsets may be negative: Easter Sunday 2025 is 20 April, and two days before it is the
        // 18th.
        goodFriday->FTage = -2;
        feiertage.AddInfo(goodFriday);
        feiertage.BerechneDaten(2025);
        EXPECT_EQ(QDate(2025, goodFriday->FAktMonat, goodFriday->FAktTag), QDate(2025, 4, 18));
    }
}

// A circle of based-on rules can only come from a file; computing its dates must end.
TEST(FeiertagRules, ACircleOfBasesFromAFileEnds)
{
    FixedToday today;
    TempDataFolder folder;
    // A rests on B and B on A, while C rests on itself. Which dates come out is left open; each
    // just has to be a real day of 2027.
    folder.Put(TFeiertage::FeiertagDateiName,
               File4({Record4("A", st_XY, ftAnwender, true, 1, true, {}, ftaBasiertAuf, 2, 3),
                      Record4("B", st_XY, ftAnwender, true, 2, true, {}, ftaBasiertAuf, 1, 4),
                      Record4("C", st_XY, ftAnwender, true, 3, true, {}, ftaBasiertAuf, 3, 1)},
                     4));
    TFeiertage feiertage;
    ASSERT_TRUE(feiertage.Read());
    ASSERT_EQ(feiertage.Count(), 3);
    feiertage.BerechneDaten(2027);
    for (int id = 1; id <= 3; ++id) {
        const TFeiertagInfo *info = feiertage.GetInfo(id);
        EXPECT_TRUE(QDate(2027, info->FAktMonat, info->FAktTag).isValid()) << id;
    }
    // Written back unchanged: the circle is the user's data.
    EXPECT_EQ(Bytes(feiertage), folder.Get(TFeiertage::FeiertagDateiName));
}

TEST(FeiertagRules, DeletingABaseLeavesNoDanglingReference)
{
    TFeiertage feiertage;
    auto *base = new TFeiertagInfo(st_XY, true, ftNeujahr, {}, true, false, true, {});
    auto *based = new TFeiertagInfo(st_XY, true);
    based->FArt = ftaBasiertAuf;
    based->FBasiertAuf = base;
    based->FMonat = 1;
    feiertage.AddInfo(base);
    feiertage.AddInfo(based);
    // The pointer has to be cleared in the dependent day too, for the next BerechneDaten would
    // otherwise follow it to a holiday that is gone.
    feiertage.DeleteInfo(base);
    EXPECT_EQ(based->FBasiertAuf, nullptr);
    feiertage.BerechneDaten(2025);
    EXPECT_EQ(based->FAktTag, 1);
}

// ---- Files ---------------------------------------------------------------------------------

TEST(FeiertageDatei, ThreeRecordsAndTheNextIdentifier)
{
    FixedToday today;
    TempDataFolder folder;
    // In name order, as the collection writes them.
    const QByteArray bytes
        = File4({Record4("Danach", st_XY, ftAnwender, true, 7, true, {}, ftaBasiertAuf, 5, 2),
                 Record4("Fest", st_DE, ftAnwender, false, 5, true, {DE_BW, DE_BY}, ftaFestesDatum,
                         0, 0, 1, 1, 1, 1, 7, 4),
                 Record4("Neu¬jahr", st_DE, ftNeujahr, false, 2, false, {}, ftaBerechnet, 0, 0)},
                10);
    folder.Put(TFeiertage::FeiertagDateiName, bytes);
    TFeiertage feiertage;
    ASSERT_TRUE(feiertage.Read()) << feiertage.Fehlertext().toStdString();
    EXPECT_EQ(feiertage.Count(), 3);
    EXPECT_EQ(feiertage.NextID(), 10);
    // The records stand in name order, so the day with identifier 7 comes before its base 5, and
    // the link can only be made once the base has been read too. Its date is 4 July plus two days.
    EXPECT_EQ(feiertage.GetInfo(7)->FBasiertAuf, feiertage.GetInfo(5));
    EXPECT_EQ(feiertage.GetInfo(5)->GetOrgEinheiten(), "BW BY");
    EXPECT_EQ(feiertage.GetInfo(2)->FName, "Neujahr");
    EXPECT_EQ(QDate(2026, feiertage.GetInfo(7)->FAktMonat, feiertage.GetInfo(7)->FAktTag),
              QDate(2026, 7, 6));
    // Written back byte for byte.
    EXPECT_EQ(Bytes(feiertage), bytes);
    // The new holiday takes the stored next identifier, 10, and not 8, the one after the highest
    // in use, so a number given out once is not handed out again.
    auto *neu = new TFeiertagInfo(st_DE, false);
    feiertage.AddInfo(neu);
    EXPECT_EQ(neu->FIntID, 10);
}

TEST(FeiertageDatei, WritesAtomicallyAndReadsBackTheSame)
{
    FixedToday today;
    TempDataFolder folder;
    TFeiertage feiertage;
    ASSERT_TRUE(feiertage.Read());
    feiertage.Write();
    const QByteArray first = folder.Get(TFeiertage::FeiertagDateiName);
    ASSERT_FALSE(first.isEmpty());
    TFeiertage again;
    ASSERT_TRUE(again.Read());
    EXPECT_EQ(again.Count(), feiertage.Count());
    EXPECT_EQ(again.NextID(), feiertage.NextID());
    EXPECT_EQ(Bytes(again), first);
    // The folder holds the data file and nothing else, so no temporary file is left over from
    // writing.
    EXPECT_EQ(QDir(Optionen().RootPath).entryList(QDir::Files),
              QStringList {TFeiertage::FeiertagDateiName});
}

TEST(FeiertageDatei, ANewerFileIsRefusedAndNeverOverwritten)
{
    FixedToday today;
    TempDataFolder folder;
    // The record itself is in order; only version 5 makes the file unreadable. Such a file may
    // hold data this program cannot know, so it is locked and Write raises instead of replacing
    // it.
    const QByteArray newer
        = File4({Record4("X", st_DE, ftNeujahr, false, 1, false, {}, ftaBerechnet, 0, 0)}, 2, 5);
    folder.Put(TFeiertage::FeiertagDateiName, newer);
    TFeiertage feiertage;
    EXPECT_FALSE(feiertage.Read());
    EXPECT_EQ(feiertage.Fehlertext(), DatenDateiNeuereVersionText(TFeiertage::FeiertagDateiName));
    EXPECT_TRUE(feiertage.DateiGesperrt());
    // The program still shows the built-in holidays, but never writes them over the file.
    EXPECT_EQ(feiertage.Count(), AlteAnzahl + NeueAnzahl);
    EXPECT_THROW(feiertage.Write(), EWriteError);
    EXPECT_EQ(folder.Get(TFeiertage::FeiertagDateiName), newer);
}

TEST(FeiertageDatei, ADamagedFileAddsNoBuiltInSetOnTopAndGivesNoCollidingIdentifiers)
{
    FixedToday today;
    TempDataFolder folder;
    const QByteArray good = File4(
        {Record4("Eigener Tag", st_DE, ftAnwender, false, 300, true, {}, ftaFestesDatum, 0, 0)},
        301);
    folder.Put(TFeiertage::FeiertagDateiName, good);
    TFeiertage feiertage;
    ASSERT_TRUE(feiertage.Read());
    // Now the file breaks off in its second record.
    QByteArray damaged
        = File4({Record4("A", st_DE, ftNeujahr, false, 1, false, {}, ftaBerechnet, 0, 0),
                 Record4("B", st_DE, ftKarfreitag, false, 2, false, {}, ftaBerechnet, 0, 0)},
                3);
    // Small numbers take two bytes each. The 20 bytes are the next identifier and the nine rule
    // numbers of the second record, so the first record is whole and must still not be taken over.
    damaged.chop(20);
    folder.Put(TFeiertage::FeiertagDateiName, damaged);
    EXPECT_FALSE(feiertage.Read());
    EXPECT_EQ(feiertage.Fehlertext(), DatenDateiLesefehlerText(TFeiertage::FeiertagDateiName));
    ASSERT_EQ(feiertage.Count(), 1) << "the collection stays as it was";
    EXPECT_EQ(feiertage.GetNamen(0)->FIntID, 300);
    auto *neu = new TFeiertagInfo(st_DE, false);
    feiertage.AddInfo(neu);
    EXPECT_EQ(neu->FIntID, 301);

    // At start (an empty collection) the built-in sets stand in, numbered alone.
    TFeiertage atStart;
    // The same failure on an empty collection brings in the built-in sets, while a filled one is
    // kept as it is.
    EXPECT_FALSE(atStart.Read());
    EXPECT_EQ(atStart.Count(), AlteAnzahl + NeueAnzahl);
    std::set<int32_t> ids;
    for (int i = 0; i < atStart.Count(); ++i)
        EXPECT_TRUE(ids.insert(atStart.GetNamen(i)->FIntID).second);
    // Writing keeps the damaged file beside the new one.
    atStart.Write();
    // Unlike a file of a newer version, a damaged one may be replaced; its bytes go to a file with
    // .defekt behind the name.
    EXPECT_EQ(folder.Get(TFeiertage::FeiertagDateiName + QStringLiteral(".defekt")), damaged);
}

TEST(FeiertageDatei, AFileWithoutTheNextIdentifierBehindItsItemsIsDamaged)
{
    FixedToday today;
    TempDataFolder folder;
    QByteArray bytes
        = File4({Record4("A", st_DE, ftNeujahr, false, 1, false, {}, ftaBerechnet, 0, 0)}, 2);
    // The next identifier is 2 and takes two bytes, so just that number is cut off and the record
    // stays whole.
    bytes.chop(2);
    folder.Put(TFeiertage::FeiertagDateiName, bytes);
    TFeiertage feiertage;
    EXPECT_FALSE(feiertage.Read());
}

TEST(FeiertageDatei, VersionOneCountsItsNextIdentifier)
{
    FixedToday today;
    TempDataFolder folder;
    // Version 1: the records of version 3 and below, no next identifier behind them.
    auto old = [](const char *name, int feiertag, bool sondertag, int id) {
        // These records have no country, no region text and no unit list, so country and units
        // have to be worked out from the kind of day while reading.
        return Cat({VStr(name), VBool(true), VBool(false), VInt(feiertag), VBool(sondertag),
                    VInt(id), VBool(false), VInt(ftaBerechnet), VInt(0), VInt(0), VInt(1), VInt(1),
                    VInt(1), VInt(1), VInt(1), VInt(1)});
    };
    folder.Put(TFeiertage::FeiertagDateiName,
               Cat({VStr("@PVD_FEIERTAGE@"), VInt(1), VInt(2), old("Neujahr", ftNeujahr, false, 1),
                    old("Fronleichnam", ftFronleichnam, true, 2)}));
    TFeiertage feiertage;
    ASSERT_TRUE(feiertage.Read()) << feiertage.Fehlertext().toStdString();
    // The names of version 1 and 2 carry no break marks; the built-in ones are put back.
    EXPECT_EQ(feiertage.GetInfo(1)->FText, QStringLiteral("Neu¬jahr"));
    EXPECT_EQ(feiertage.GetInfo(1)->Staat(), st_DE);
    // An old special day on a regional German date becomes the German holiday and a general
    // special day with an identifier of its own above the file's.
    const TFeiertagInfo *fronleichnam = feiertage.GetInfo(2);
    EXPECT_EQ(fronleichnam->Staat(), st_DE);
    EXPECT_FALSE(fronleichnam->Sondertag());
    EXPECT_TRUE(fronleichnam->FIstWerktag);
    EXPECT_EQ(fronleichnam->GetOrgEinheiten(), "BW BY HE NW RP SL");
    // The highest identifier in the file is 2 and no next one is stored. Counting therefore goes
    // on at 3, which the split-off special day gets.
    const TFeiertagInfo *copy = feiertage.GetInfo(3);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Staat(), st_XY);
    EXPECT_TRUE(copy->Sondertag());
    EXPECT_FALSE(copy->FNurInOrgEinh);
    // The other countries' sets come behind them.
    EXPECT_EQ(feiertage.Count(), 3 + (AlteAnzahl - 31 - 18) + NeueAnzahl);
    // The old general and German sets are not added again, since the file stands in their place: 3
    // + 178 + 14 = 195 days. Austria, the first of the other sets, therefore starts at identifier
    // 4.
    EXPECT_EQ(feiertage.GetInfo(4)->Staat(), st_AT);
}

TEST(FeiertageDatei, OldDclFileIsConvertedOnce)
{
    FixedToday today;
    TempDataFolder folder;
    // "@DCL@" version 3: one public holiday (a user rule) and one special day.
    auto old = [](int feiertag, int id, const char *name, int art, int monat, int tag) {
        // Two lists follow the version, each behind its own count: public holidays, then special
        // days. Both records here carry the same flags, so the list they stand in decides their
        // kind, and Neujahr comes back as a special day.
        return Cat({VInt(feiertag), VInt(id), VBool(true), VBool(true), VStr(name), VInt(art),
                    VInt(0), VInt(0), VInt(1), VInt(1), VInt(1), VInt(1), VInt(monat), VInt(tag)});
    };
    folder.Put(TFeiertage::AlteDateiName,
               Cat({VStr("@DCL@"), VInt(3), VInt(1), old(ftAnwender, 40, "Stadtfest", 3, 7, 4),
                    VInt(1), old(ftNeujahr, 41, "Neujahr", 0, 1, 1)}));
    TFeiertage feiertage;
    ASSERT_TRUE(feiertage.Read()) << feiertage.Fehlertext().toStdString();
    const TFeiertagInfo *stadtfest = feiertage.GetInfo(40);
    ASSERT_NE(stadtfest, nullptr);
    EXPECT_EQ(stadtfest->FName, "Stadtfest");
    EXPECT_TRUE(stadtfest->FIstWerktag);
    EXPECT_FALSE(feiertage.GetInfo(41)->FIstWerktag);
    EXPECT_TRUE(feiertage.GetInfo(41)->Sondertag());
    // Identifiers stay above those of the old file.
    EXPECT_EQ(feiertage.NextID(), 42 + 31 + (AlteAnzahl - 31 - 18) + NeueAnzahl);
    // The highest old identifier is 41, so counting goes on at 42: 42 + 31 + 178 + 14 = 265. Read
    // has also written the data in the current format, which is what keeps the conversion from
    // being repeated.
    EXPECT_TRUE(QFile::exists(folder.Path(TFeiertage::FeiertagDateiName)));
}

TEST(FeiertageDatei, PrintPackageBodyRoundTrip)
{
    FixedToday today;
    TFeiertage source;
    source.StandardFeiertageAlle();
    const QByteArray bytes = Bytes(source);
    TMemoryStream stream(bytes);
    TFeiertage target;
    {
        TReader reader(stream, DataStreamBufferSize);
        ASSERT_TRUE(target.ReadPrint(reader));
    }
    EXPECT_EQ(target.Count(), source.Count());
    EXPECT_EQ(Bytes(target), bytes);
}

namespace {

// Reads what a data file would hold, but without a folder. A refused body gives false and leaves
// an empty collection empty; no built-in sets step in as they do with Read.
bool ReadBody(TFeiertage &feiertage, const QByteArray &bytes)
{
    TMemoryStream stream(bytes);
    TReader reader(stream, DataStreamBufferSize);
    return feiertage.ReadPrint(reader);
}

} // namespace

// Two holidays of one name and country repeating an identifier, and a day based on it: the first
// keeps the identifier and stays the base, the second gets the file's next identifier, and the
// collection then reads and writes back byte for byte.
TEST(FeiertageDatei, ARepeatedIdentifierIsGivenAnewAndTheBaseStaysTheFirst)
{
    FixedToday today;
    const QByteArray bytes
        = File4({Record4("Danach", st_DE, ftAnwender, false, 7, true, {}, ftaBasiertAuf, 49, 1),
                 Record4("Fest", st_DE, ftAnwender, false, 49, true, {}, ftaFestesDatum, 0, 0, 1, 1,
                         1, 1, 12, 24),
                 Record4("Fest", st_DE, ftAnwender, false, 49, true, {}, ftaFestesDatum, 0, 0, 1, 1,
                         1, 1, 12, 27)},
                60);
    TFeiertage feiertage;
    ASSERT_TRUE(ReadBody(feiertage, bytes)) << feiertage.Fehlertext().toStdString();
    ASSERT_EQ(feiertage.Count(), 3);
    const TFeiertagInfo *first = feiertage.GetInfo(49);
    const TFeiertagInfo *second = feiertage.GetInfo(60);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->FTag, 24);
    EXPECT_EQ(second->FTag, 27);
    EXPECT_EQ(feiertage.NextID(), 61);
    const TFeiertagInfo *danach = feiertage.GetInfo(7);
    // The dependent day comes before both in the file, so when its base is looked up, 49 must
    // still mean the first: 24 December plus one day is the 25th.
    EXPECT_EQ(danach->FBasiertAuf, first);
    EXPECT_EQ(QDate(2026, danach->FAktMonat, danach->FAktTag), QDate(2026, 12, 25));

    // These bytes differ from the input, since the second record now carries 60. From here on they
    // must be stable, as a second pass has nothing left to renumber.
    const QByteArray written = Bytes(feiertage);
    TFeiertage again;
    ASSERT_TRUE(ReadBody(again, written));
    EXPECT_EQ(again.GetInfo(7)->FBasiertAuf, again.GetInfo(49));
    EXPECT_EQ(again.GetInfo(49)->FTag, 24);
    EXPECT_EQ(Bytes(again), written);
}

// The inputs fuzzing found (behind the target's selector byte): two records of one name,
// country and identifier, alone and among the built-in sets. Read and written twice, the bytes
// stay the same.
TEST(FeiertageDatei, FilesRepeatingAnIdentifierReadAndWriteBackTheSame)
{
    FixedToday today;
    QFile gross(FixturePath(QStringLiteral("fuzz/data_file-dup-id.bin")));
    ASSERT_TRUE(gross.open(QIODevice::ReadOnly));
    for (const QByteArray &found :
         {QByteArray::fromHex(
              "00060f405056445f46454945525441474540020402021416000000312e2057656968c2acc2a66e6163"
              "687473c2ac746167090902041200000000022608023108080802000200020002010201020102010201"
              "02011416000000312e2057656968c2acc2a66e6163687473c2ac74616709090204120000000002270802"
              "3108080802000200020002010201020102010201020103f200"),
          gross.readAll()}) {
        SCOPED_TRACE(found.size());
        TFeiertage first;
        ASSERT_TRUE(ReadBody(first, found.mid(1)));
        std::set<int32_t> ids;
        // insert tells by second whether the number was new, so an identifier still held twice
        // fails here.
        for (int i = 0; i < first.Count(); ++i)
            EXPECT_TRUE(ids.insert(first.GetNamen(i)->FIntID).second);
        const QByteArray written = Bytes(first);
        TFeiertage second;
        ASSERT_TRUE(ReadBody(second, written));
        EXPECT_EQ(Bytes(second), written);
    }
}

// Identifiers are given one after the other; one beyond what any collection reaches, or a next
// identifier beyond it, marks the file as damaged (the identifiers still to give would not fit).
TEST(FeiertageDatei, IdentifiersBeyondAnyCollectionAreRefused)
{
    FixedToday today;
    const struct
    {
        int32_t Id;
        int32_t NextId;
        bool Gelesen;
    } faelle[] = {
        {TFeiertage::HoechsteKennung, TFeiertage::HoechsteKennung, true},
        {TFeiertage::HoechsteKennung + 1, 2, false},
        {2147483647, 2, false},
        {1, TFeiertage::HoechsteKennung + 1, false},
    };
    // The highest number is itself still allowed, as an identifier and as the next one. One above
    // it is refused on either side, even when the other value is harmless, and so is the largest
    // 32-bit number, past which counting would overflow.
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.Id);
        TFeiertage feiertage;
        EXPECT_EQ(ReadBody(feiertage,
                           File4({Record4("A", st_DE, ftNeujahr, false, fall.Id, false, {},
                                          ftaBerechnet, 0, 0)},
                                 fall.NextId)),
                  fall.Gelesen);
        EXPECT_EQ(feiertage.Count(), fall.Gelesen ? 1 : 0);
    }
}

// ---- The layout's selection ----------------------------------------------------------------

TEST(FeiertageLayout, UnusedIdentifiers)
{
    FixedToday today;
    TFeiertage feiertage;
    feiertage.StandardFeiertageAlle();
    // Lists the holidays that are not used, each number behind a true, with false at the end. 9999
    // belongs to no holiday; it is skipped and does not appear when the list is written again.
    const QByteArray selection
        = Cat({VBool(true), VInt(5), VBool(true), VInt(9), VBool(true), VInt(9999), VBool(false)});
    {
        TLeseVersionScope scope(18);
        TMemoryStream stream(selection);
        TReader reader(stream, DataStreamBufferSize);
        feiertage.ReadLayout(reader);
    }
    int unused = 0;
    for (int i = 0; i < feiertage.Count(); ++i)
        unused += feiertage.GetNamen(i)->FVerwenden ? 0 : 1;
    EXPECT_EQ(unused, 2);
    EXPECT_FALSE(feiertage.GetInfo(5)->FVerwenden);
    EXPECT_FALSE(feiertage.GetInfo(9)->FVerwenden);
    TMemoryStream out;
    {
        TWriter writer(out, DataStreamBufferSize);
        feiertage.WriteLayout(writer);
    }
    EXPECT_EQ(out.Bytes(), Cat({VBool(true), VInt(5), VBool(true), VInt(9), VBool(false)}));
    {
        TLeseVersionScope scope(17);
        // The stream is empty: a layout of version 17 has no such list, so nothing may be read,
        // and the days switched off before must be switched on again.
        TMemoryStream stream;
        TReader reader(stream, DataStreamBufferSize);
        feiertage.ReadLayout(reader);
    }
    EXPECT_TRUE(feiertage.GetInfo(5)->FVerwenden) << "layouts of version 17 use every holiday";
}

TEST(FeiertageLayout, TextsOfTheUsedHolidaysOnly)
{
    TFeiertage feiertage;
    feiertage.StandardFeiertageAlle();
    feiertage.BerechneDaten(2027);
    // 8 March 2027 in Germany: the Women's Day of Berlin and Mecklenburg-Western Pomerania.
    auto *second = new TFeiertagInfo(st_DE, false);
    second->SetText(QStringLiteral("Zwei¬ter"));
    second->FMonat = 3;
    second->FTag = 8;
    feiertage.AddInfo(second);
    // The added day takes part in the answers only once it has a date, so the year is computed
    // again although it has not changed.
    feiertage.BerechneDaten(2027);
    // The last argument set to true takes the break marks out; false returns the name with them,
    // as the next text shows.
    EXPECT_EQ(feiertage.GetFeiertagText(st_DE, 8, 3, QStringLiteral(" / "), true),
              QStringLiteral("Weltfrauentag / Zweiter"));
    second->FVerwenden = false;
    EXPECT_EQ(feiertage.GetFeiertagText(st_DE, 8, 3, QStringLiteral(" / "), false),
              QStringLiteral("Welt¬¦frau¬en¬tag"));
    EXPECT_EQ(feiertage.GetFeiertag(st_DE, 8, 3)->FFeiertag, ftWelfrauentag);
}

TEST(FeiertagInfo, Labels)
{
    TFeiertage feiertage;
    feiertage.StandardFeiertageAlle();
    feiertage.BerechneDaten(2027);
    const TFeiertagInfo *reformation = nullptr;
    for (int i = 0; i < feiertage.Count(); ++i)
        if (feiertage.GetNamen(i)->Feiertag() == ftReformationstag)
            reformation = feiertage.GetNamen(i);
    ASSERT_NE(reformation, nullptr);
    EXPECT_EQ(reformation->GetBezeichnung(true, true),
              QStringLiteral("31.10.: Reformationstag [DE: BB HB HH MV NI SN ST SH TH]"));
    EXPECT_EQ(reformation->GetBezeichnung(false, false),
              QStringLiteral("Reformationstag (31.10.) [BB HB HH MV NI SN ST SH TH]"));
    EXPECT_TRUE(reformation->IstFeiertag(DE_NI));
    EXPECT_FALSE(reformation->IstFeiertag(DE_BY));
    TStrings list;
    feiertage.FuelleListe(list, st_LU, false);
    EXPECT_EQ(list.Count(), 13);
    EXPECT_EQ(list.Strings(0), "Neujahr");
}

// ---- A year to read through (make artifacts) -----------------------------------------------

namespace {

// Writes one block for a country or unit: a title, its days off by date, and the working days of
// each month. The collection is left on the given year.
void WriteRegion(QTextStream &out, TFeiertage &feiertage, TStaat staat, TOrgEinheit unit, int year)
{
    QString title = StaatName(staat) + QStringLiteral(" (") + StaatCode(staat) + QLatin1Char(')');
    if (unit != OE_XY)
        title += QStringLiteral(" – ") + OrgEinheitName(unit) + QStringLiteral(" (")
            + OrgEinheitKuerzel(unit) + QLatin1Char(')');
    out << title << "\n" << QString(title.size(), QLatin1Char('=')) << "\n";
    feiertage.BerechneDaten(uint16_t(year));
    // A multimap keeps both names when two holidays fall on one date.
    std::multimap<QDate, QString> days;
    for (int i = 0; i < feiertage.Count(); ++i) {
        const TFeiertagInfo *info = feiertage.GetDatum(i);
        if (info->FStaat != staat || !info->IstFreierTag(unit))
            continue;
        const QDate date(year, info->FAktMonat, info->FAktTag);
        if (!date.isValid())
            continue; // not in force that year
        QString name = info->FName;
        if (!info->FLandName.isEmpty())
            name += QStringLiteral(" (") + OhneTrennzeichen(info->FLandName) + QLatin1Char(')');
        days.emplace(date, name);
    }
    for (const auto &[date, name] : days)
        out << "  " << date.toString(QStringLiteral("dd.MM.yyyy")) << "  "
            << WoTagNameDeutsch(date.dayOfWeek() - 1).left(2) << "  " << name << "\n";
    out << "  Arbeitstage Montag bis Freitag:";
    int total = 0;
    for (int month = 1; month <= 12; ++month) {
        int count = 0;
        for (QDate date(year, month, 1); date.month() == month; date = date.addDays(1)) {
            bool off = date.dayOfWeek() > 5;
            // off is a flag and not a count, so a day with two holidays, or a holiday on a
            // weekend, is taken from the working days just once.
            for (auto it = days.find(date); it != days.end() && it->first == date; ++it)
                off = true;
            count += off ? 0 : 1;
        }
        total += count;
        out << " " << MonatName(month).left(3) << " " << count;
    }
    out << "; Jahr " << total << "\n\n";
}

} // namespace

TEST(HolidayArtifacts, Year2027)
{
    // The content is not checked here; the test writes a list to be read by people, and is skipped
    // unless a folder for it is named.
    const QString folder = opv::test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    TFeiertage feiertage;
    feiertage.StandardFeiertageAlle();
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(QStringLiteral("holidays-2027.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&file);
    out << "Gesetzliche Feiertage (arbeitsfreie Tage) und Arbeitstage 2027\n"
        << "nach den eingebauten Feiertagssätzen; Sonntage sind stets arbeitsfrei.\n\n";
    for (TStaat staat :
         {st_DE, st_AT, st_CH, st_LI, st_LU, st_NL, st_BE, st_DK, st_FR, st_PL, st_CZ}) {
        WriteRegion(out, feiertage, staat, OE_XY, 2027);
        int first, last;
        // first and last have no start value, so they are read only after the call has returned
        // true. A country for which it returns false gets the whole-country block alone.
        if (OrgEinheitenBereich(staat, first, last))
            for (int unit = first; unit <= last; ++unit)
                WriteRegion(out, feiertage, staat, TOrgEinheit(unit), 2027);
    }
}

TEST(FeiertageLayout, CheckListKeepsTheChecksWhileTheListChanges)
{
    TFeiertage feiertage;
    feiertage.StandardFeiertageAlle();
    feiertage.BerechneDaten(2027);
    feiertage.PrepareFilling();
    QListWidget list;
    feiertage.FuelleListe(list, TStaaten {st_DE}, TOrgEinheiten {DE_BY}, true, false, false);
    // Nationwide days and those of Bavaria; not the Reformation Day of the north.
    ASSERT_EQ(list.count(), 15);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("01.01.: Neujahr"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("06.01.: Hl. 3 Könige [BW BY ST]"));
    list.item(0)->setCheckState(Qt::Unchecked);
    // Nothing between the two calls hands the cleared box over, so the refill itself has to carry
    // the checks across. Without a unit given, the 18 old and 2 later German days are all listed.
    feiertage.FuelleListe(list, TStaaten {st_DE}, {}, false, false, true);
    EXPECT_EQ(list.count(), 20);
    int unchecked = 0;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Unchecked) {
            ++unchecked;
            EXPECT_EQ(list.item(i)->text(), QStringLiteral("Neujahr (01.01.) [DE]"));
        }
    EXPECT_EQ(unchecked, 1);
}

TEST(Bundeslaender, UnitsIntoAListOfChecks)
{
    QListWidget list;
    FuelleOrgEinheitenLV(st_AT, list);
    ASSERT_EQ(list.count(), 9);
    EXPECT_EQ(list.item(0)->text(), "Burgenland (Bgld.)");
    EXPECT_EQ(list.item(8)->data(Qt::UserRole).toInt(), int(AT_WI));
    TFeiertagInfo info(st_AT, false);
    info.SetOrgEinheiten({AT_WI, AT_NI});
    // The names go by the holiday: SetBundeslaender puts its units into the list as checks, and
    // GetBundeslaender takes the checked rows back from the list into the holiday.
    info.SetBundeslaender(list);
    EXPECT_EQ(list.item(2)->checkState(), Qt::Checked);
    list.item(0)->setCheckState(Qt::Checked);
    info.GetBundeslaender(list);
    EXPECT_EQ(info.OrgEinheiten(), (TOrgEinheiten {AT_BL, AT_NI, AT_WI}));
}

TEST(FeiertagRules, TwentyNinthOfFebruaryInCommonYears)
{
    TFeiertage feiertage;
    auto *fixed = new TFeiertagInfo(st_XY, true);
    fixed->FMonat = 2;
    fixed->FTag = 29;
    auto *after = new TFeiertagInfo(st_XY, true);
    after->FArt = ftaNachDem;
    after->FNDMonat = 2;
    after->FNDTag = 29;
    after->FWoTag = 1;
    auto *based = new TFeiertagInfo(st_XY, true);
    based->FArt = ftaBasiertAuf;
    based->FBasiertAuf = fixed;
    based->FTage = 1;
    feiertage.AddInfo(fixed);
    feiertage.AddInfo(after);
    feiertage.AddInfo(based);
    feiertage.BerechneDaten(2027);
    EXPECT_EQ(fixed->FAktTag, 29) << "kept; no day of 2027 matches it";
    EXPECT_EQ(fixed->FAktMonat, 2);
    // The rules that start from it start from 28 February instead.
    EXPECT_EQ(QDate(2027, after->FAktMonat, after->FAktTag), QDate(2027, 3, 1));
    EXPECT_EQ(QDate(2027, based->FAktMonat, based->FAktTag), QDate(2027, 3, 1));
    feiertage.BerechneDaten(2028);
    // 29 February 2028 is a Tuesday, so the next Monday is 6 March, and the based day moves from
    // the 29th itself to 1 March. In 2027 both start from the 28th, a Sunday, and land on the same
    // 1 March.
    EXPECT_EQ(QDate(2028, after->FAktMonat, after->FAktTag), QDate(2028, 3, 6));
    EXPECT_EQ(QDate(2028, based->FAktMonat, based->FAktTag), QDate(2028, 3, 1));
}
