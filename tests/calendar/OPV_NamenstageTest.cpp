/*
 * Checks the name-day list in three ways: the text collected for a day, the bytes written to disk,
 * and how reading copes with an absent, damaged or shipped file. Name builds an entry in memory
 * and Record builds the bytes the same entry must have on disk, so the format is checked against
 * an independent description. The file tests create a TempDataFolder before the first Read or
 * Write, because the list looks for its file there.
 */
#include "calendar/OPV_Namenstage.h"

#include "CalendarTestSupport.h"
#include "base/ProgIdentity.h"
#include "base/SortList.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// The entry is created with new and handed straight to Add; the tests keep no pointer and never
// delete it themselves. Day comes before month here, whereas Record takes the month first.
TNamenstag *
Name(uint16_t day, uint16_t month, int32_t index, bool female, const char *name, bool shown = true)
{
    auto *item = new TNamenstag;
    item->FTag = day;
    item->FMonat = month;
    item->FIndex = index;
    item->FWeiblich = female;
    item->FName = QString::fromUtf8(name);
    item->FAnzeigen = shown;
    return item;
}

// Parameters follow the order of the fields on disk: month, day, index, female flag, name, shown
// flag. The file starts with the entry count, which the caller puts in front.
QByteArray
Record(uint16_t month, uint16_t day, int32_t index, bool female, const char *name, bool shown)
{
    return Cat({VInt(month), VInt(day), VInt(index), VBool(female), VStr(name), VBool(shown)});
}

// A day with Anna (female, 1), Paul (male, 2) and Clara (female, 3); neighbours on either side
// so that a walk past the day's end would show.
void FillSample(TNamenstage &days)
{
    // Clara goes in before Anna and Paul although her index is 3, so the expected "Anna, Paul,
    // Clara" proves that entries are ordered by index and not by the order of the Add calls.
    days.Add(Name(3, 5, 1, false, "Zacharias"));
    days.Add(Name(4, 5, 3, true, "Clara"));
    days.Add(Name(4, 5, 1, true, "Anna"));
    days.Add(Name(4, 5, 2, false, "Paul"));
    days.Add(Name(5, 5, 1, true, "Berta"));
}

} // namespace

// One call of GetText for 4 May with its expected result. A dieErsten of 0 means no limit.
struct NamenTextCase
{
    TNTArten arten;
    TNTReihenfolge reihenfolge;
    bool alphabetisch;
    int32_t dieErsten;
    const char *expected;
};

class NamenstageText : public ::testing::TestWithParam<NamenTextCase>
{
};

TEST_P(NamenstageText, CollectsTheNamesOfTheDay)
{
    TNamenstage days;
    FillSample(days);
    const NamenTextCase &c = GetParam();
    EXPECT_EQ(days.GetText(4, 5, c.arten, c.reihenfolge, c.alphabetisch, c.dieErsten),
              QString::fromUtf8(c.expected));
}

// The limit counts differently by order. In list order a limit of 2 gives two names in all, "Anna,
// Paul". With women before men a limit of 1 applies to each sex, so Anna and Paul both appear and
// only Clara is dropped.
INSTANTIATE_TEST_SUITE_P(
    AnnaPaulClara,
    NamenstageText,
    ::testing::Values(NamenTextCase {ntaAlle, ntrWieListe, false, 0, "Anna, Paul, Clara"},
                      NamenTextCase {ntaAlle, ntrMdannW, false, 0, "Paul, Anna, Clara"},
                      NamenTextCase {ntaWeibliche, ntrWieListe, false, 1, "Anna"},
                      NamenTextCase {ntaAlle, ntrWdannM, true, 0, "Anna, Clara, Paul"},
                      NamenTextCase {ntaMaennlich, ntrWieListe, false, 0, "Paul"},
                      NamenTextCase {ntaAlle, ntrWieListe, false, 2, "Anna, Paul"},
                      NamenTextCase {ntaAlle, ntrWdannM, false, 1, "Anna, Paul"},
                      NamenTextCase {ntaWeibliche, ntrWieListe, true, 0, "Anna, Clara"}));

// Both entries carry the female flag, Severus too, so the pass over the men finds nothing. Whether
// that empty pass comes last or first, it must not add a comma of its own. A day without entries
// gives an empty text.
TEST(Namenstage, OnlyFemaleNamesHaveNoTrailingSeparator)
{
    TNamenstage days;
    days.Add(Name(1, 2, 1, true, "Brigitta"));
    days.Add(Name(1, 2, 2, true, "Severus"));
    EXPECT_EQ(days.GetText(1, 2, ntaAlle, ntrWdannM, false, 0),
              QStringLiteral("Brigitta, Severus"));
    EXPECT_EQ(days.GetText(1, 2, ntaAlle, ntrMdannW, false, 0),
              QStringLiteral("Brigitta, Severus"));
    EXPECT_EQ(days.GetText(2, 2, ntaAlle, ntrWdannM, false, 0), QString());
}

// In list order the walk stops at the hidden second entry, so "Dritter" is lost although it is
// shown itself.
TEST(Namenstage, AHiddenNameEndsTheDay)
{
    TNamenstage days;
    days.Add(Name(9, 9, 1, false, "Erster"));
    days.Add(Name(9, 9, 2, false, "Versteckt", false));
    days.Add(Name(9, 9, 3, false, "Dritter"));
    EXPECT_EQ(days.GetText(9, 9, ntaAlle, ntrWieListe, false, 0), QStringLiteral("Erster"));
    TStrings strings;
    days.FillStrings(strings, 9, 9);
    // FillStrings does not stop at the hidden entry: it lists all three, and Objects hands back
    // the entry behind a row. Row 1 is therefore "Versteckt", and once it is deleted the remaining
    // two are collected, here alphabetically.
    EXPECT_EQ(strings.Count(), 3);
    days.Delete(static_cast<TNamenstag *>(strings.Objects(1)));
    EXPECT_EQ(days.GetText(9, 9, ntaAlle, ntrWieListe, true, 0), QStringLiteral("Dritter, Erster"));
}

TEST(Namenstage, FileRoundTripsByteExact)
{
    TempDataFolder folder;
    TNamenstage days;
    FillSample(days);
    days.Write();
    const QByteArray bytes = folder.Get(QStringLiteral("Namenstage.pvd4"));
    // Expected order is month, day, index, which again differs from the order of adding: Clara was
    // added second and is written fourth.
    EXPECT_EQ(bytes,
              Cat({VInt(5), Record(5, 3, 1, false, "Zacharias", true),
                   Record(5, 4, 1, true, "Anna", true), Record(5, 4, 2, false, "Paul", true),
                   Record(5, 4, 3, true, "Clara", true), Record(5, 5, 1, true, "Berta", true)}));
    TNamenstage again;
    ASSERT_TRUE(again.Read());
    EXPECT_EQ(again.Count(), 5);
    // Writing what was read must give the same bytes, so no field may be lost or changed by Read.
    again.Write();
    EXPECT_EQ(folder.Get(QStringLiteral("Namenstage.pvd4")), bytes);
}

TEST(Namenstage, MissingEverywhereReadsNothing)
{
    TempDataFolder folder;
    // Read falls back to the list in the shared folder when the data folder has none, so that copy
    // has to go as well before the read can fail.
    QFile::remove(SharedFolder() + QStringLiteral("Namenstage.pvd4"));
    TNamenstage days;
    EXPECT_FALSE(days.Read());
    EXPECT_EQ(days.Count(), 0);
}

// A file that breaks off or announces more names than it can hold takes nothing over and is
// kept aside by the next write.
TEST(Namenstage, DamagedFileTakesNothingOver)
{
    TempDataFolder folder;
    const QByteArray whole = Cat(
        {VInt(2), Record(1, 1, 1, true, "Maria", true), Record(1, 2, 1, false, "Basilius", true)});
    // Three kinds of damage: the last record cut short by 4 bytes, a count of 100000000 followed
    // by a single record, and a month of 70000. The last is above 65535, the most a uint16_t
    // holds; cut down to 16 bits it would pass as 4464 unnoticed.
    const QByteArray cases[] = {
        whole.left(whole.size() - 4), Cat({VInt(100000000), Record(1, 1, 1, true, "Maria", true)}),
        Cat({VInt(1), Cat({VInt(70000), VInt(1), VInt(1), VBool(true), VStr("X"), VBool(true)})})};
    for (const QByteArray &bytes : cases) {
        TNamenstage days;
        // An entry already in the list shows whether a failed read clears or mixes the contents;
        // Adam must be the only one left.
        days.Add(Name(24, 12, 1, false, "Adam"));
        folder.Put(QStringLiteral("Namenstage.pvd4"), bytes);
        EXPECT_FALSE(days.Read());
        ASSERT_EQ(days.Count(), 1);
        EXPECT_EQ(days.Items(0)->FName, QStringLiteral("Adam"));
        days.Write();
        EXPECT_EQ(folder.Get(QStringLiteral("Namenstage.pvd4.defekt")), bytes);
    }
}

// The list the program ships, installed into the shared folder, reaches the data folder on the
// first read and says what its source text says.
TEST(Namenstage, ShippedListIsCopiedAndRead)
{
    TempDataFolder folder;
    const QString shared = SharedFolder() + QStringLiteral("Namenstage.pvd4");
    QDir().mkpath(SharedFolder());
    // QFile::copy does not overwrite, so a file left in the shared folder would make the copy
    // below fail.
    QFile::remove(shared);
    ASSERT_TRUE(QFile::copy(QStringLiteral(OPV_RESOURCES_DIR "/shared/Namenstage.pvd4"), shared));
    TNamenstage days;
    ASSERT_TRUE(days.Read());
    EXPECT_TRUE(QFile::exists(folder.Path(QStringLiteral("Namenstage.pvd4"))));
    QFile source(QStringLiteral(OPV_RESOURCES_DIR "/shared/Namenstage.txt"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&source);
    // Maps a date such as "6.1" to its names in the order of the source lines. The map sorts its
    // keys as text, which does no harm since the dates are looked up one by one.
    QMap<QString, QStringList> expected;
    int count = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        // Column 0 is the date and column 2 the name; column 1 is not compared.
        expected[cells[0]] << cells[2];
        ++count;
    }
    EXPECT_EQ(days.Count(), count);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QStringList date = it.key().split(QLatin1Char('.'));
        // List order without a limit must give the source's names in their source order. A hidden
        // entry would cut the text short and fail here.
        EXPECT_EQ(days.GetText(uint16_t(date[0].toInt()), uint16_t(date[1].toInt()), ntaAlle,
                               ntrWieListe, false, 0),
                  it.value().join(QStringLiteral(", ")))
            << it.key().toStdString();
    }
    // Two days written out by hand, so that a mistake in parsing the source cannot hide an equal
    // mistake in the list. The second also checks that an umlaut survives.
    EXPECT_EQ(days.GetText(6, 1, ntaAlle, ntrWieListe, false, 0),
              QStringLiteral("Kaspar, Melchior, Balthasar"));
    EXPECT_EQ(days.GetText(24, 8, ntaAlle, ntrWieListe, false, 0), QStringLiteral("Bartholomäus"));
    QFile::remove(shared);
}
