/*
 * Exercises yearly festivals: reading and writing their file in the current and older forms, their
 * pictures and groups, and the dated occurrences computed from them. The file tests place
 * hand-built bytes in a temporary data folder, read them into a TFesttage and compare what it
 * writes. BerechneTermine turns the stored festivals into occurrences for a span of years, which
 * FindeTermin looks up and FuelleListe prints as lines. The tests of occurrences use the global
 * Festtage() and PTTermine(), so they clear the festivals first and must leave nothing behind for
 * the next test.
 */
#include "calendar/OPV_Festtage.h"

#include "CalendarTestSupport.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/SortList.h"
#include "pictures/BildInfo.h"
#include "calendar/OPV_TerminGruppen.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace opv {
namespace {

using test::Cat;
using test::TempDataFolder;
using test::VBool;
using test::VInt;
using test::VStr;

// Read and Write take no path; they use this name in the data folder, which is where the tests put
// and look for the file.
const QString FestDatei = QStringLiteral("Festtage.pvd3");

// A festival record of the current form without picture.
QByteArray Fest(const char *text,
                int32_t gruppe,
                int32_t monat,
                int32_t tag,
                bool verwJahr = false,
                int32_t jahr = 2000,
                bool einmalig = false,
                bool xMal = false)
{
    // Month comes before day in the file. The last two flags are false for a record without
    // picture; the version 1 test sets both and lets the picture's bytes follow.
    return Cat({VStr(text), VBool(true), VBool(false), VInt(gruppe), VInt(monat), VInt(tag),
                VBool(verwJahr), VInt(jahr), VBool(einmalig), VBool(xMal), VBool(false),
                VBool(false)});
}

// Takes the day before the month, the reverse of Fest. The fields are filled before AddInfo, so
// the festival enters the list with its name and date in place. The pointer returned still refers
// to the entry in the list, and tests go on to change it.
TFesttagInfo *NeuerFesttag(TFesttage &festtage, const QString &text, uint16_t tag, uint16_t monat)
{
    auto *info = new TFesttagInfo(StandardGruppe());
    info->SetText(text);
    info->FAktTag = tag;
    info->FAktMonat = monat;
    festtage.AddInfo(info);
    return info;
}

TEST(FesttageTest, FileRoundTripsByteForByte)
{
    TempDataFolder folder;
    // The header is magic, file version 3, picture version 32 and the count of 2.
    const QByteArray original
        = Cat({VStr("@PVD_FESTTAGE@"), VInt(3), VInt(32), VInt(2),
               Fest("Hoch\xC2\xACzeit", 0, 6, 12, true, 1990, false, true), Fest("Oma", 0, 3, 1)});
    // The mark makes the first text UTF-8: spell it in that form.
    QByteArray utf8 = original;
    // The long form is the byte 20, a length of four bytes and the text in UTF-8. The length
    // counts bytes, not characters: 4 for "Hoch", 2 for the mark and 4 for "zeit" make 10, or
    // 0x0A. "Oma" is plain ASCII and keeps the short form.
    utf8.replace(VStr("Hoch\xC2\xACzeit"),
                 Cat({QByteArray(1, char(20)), QByteArray("\x0A\0\0\0", 4),
                      QByteArray("Hoch\xC2\xACzeit")}));
    folder.Put(FestDatei, utf8);
    TFesttage festtage;
    ASSERT_TRUE(festtage.Read()) << festtage.Fehlertext().toStdString();
    ASSERT_EQ(festtage.Count(), 2);
    // The name is the text without its break marks; the text keeps them for display.
    EXPECT_EQ(festtage.GetNamen(0)->FName, QStringLiteral("Hochzeit"));
    EXPECT_EQ(festtage.GetNamen(0)->FText, QStringLiteral("Hoch¬zeit"));
    festtage.Write();
    // "Hochzeit" of 12 June still comes before "Oma" of 1 March, so the file does not follow the
    // order of dates.
    EXPECT_EQ(folder.Get(FestDatei), utf8);
}

// Names equal but for case keep their order through reading and writing, whichever order the
// file has; so does the date order of festivals on one day.
class FesttageGrossKleinTest : public ::testing::TestWithParam<std::vector<const char *>>
{
};
TEST_P(FesttageGrossKleinTest, WriteReadWriteGivesTheSameBytes)
{
    TempDataFolder folder;
    // "Aaron" sorts ahead of the names under test and takes index 0; hence the count is one higher
    // than the parameter's size and the lookups below use i + 1.
    QByteArray original = Cat({VStr("@PVD_FESTTAGE@"), VInt(3), VInt(32),
                               VInt(int32_t(GetParam().size()) + 1), Fest("Aaron", 0, 5, 5)});
    for (const char *name : GetParam())
        original += Fest(name, 0, 5, 5);
    folder.Put(FestDatei, original);
    // Each round reads what the round before wrote. A sort that swapped equal names on every pass
    // would show up here even if two passes cancelled each other out.
    for (int runde = 0; runde < 3; ++runde) {
        TFesttage festtage;
        ASSERT_TRUE(festtage.Read()) << festtage.Fehlertext().toStdString();
        for (size_t i = 0; i < GetParam().size(); ++i) {
            EXPECT_EQ(festtage.GetNamen(int32_t(i) + 1)->FName, GetParam()[i]) << runde;
            // All festivals fall on 5 May, so the order by date has nothing but the file's own
            // order to go by.
            EXPECT_EQ(festtage.GetItem(int32_t(i) + 1)->FName, GetParam()[i]) << runde;
        }
        festtage.Write();
        // A fatal check, since another round would start from a file that is already wrong.
        ASSERT_EQ(folder.Get(FestDatei), original) << "round " << runde;
    }
}
// The first two sets are mirror images: no fixed rule such as capitals first could satisfy both.
// The last set also repeats the same spelling, so whole duplicates have to survive.
INSTANTIATE_TEST_SUITE_P(
    Namen,
    FesttageGrossKleinTest,
    ::testing::Values(std::vector<const char *> {"anna", "Anna"},
                      std::vector<const char *> {"Anna", "anna"},
                      std::vector<const char *> {"ANNA", "anna", "Anna", "aNNa"},
                      std::vector<const char *> {"Opa", "opa", "Opa", "OPA", "opa"}));

TEST(FesttageTest, FestivalWithPictureRoundTrips)
{
    TempDataFolder folder;
    TFesttage festtage;
    TFesttagInfo *info = NeuerFesttag(festtage, QStringLiteral("Geburtstag"), 4, 7);
    // The flag and the picture object are set together, as in the other tests that expect a
    // picture.
    info->FVerwBild = true;
    info->BildInfo = std::make_unique<TBildInfo>(true);
    // These bytes are no real JPEG. The test needs them stored and returned unchanged, so loading
    // must not depend on decoding them.
    info->BildInfo->LoadBitmap(QByteArray("JPEG-bytes"));
    festtage.Write();
    const QByteArray first = folder.Get(FestDatei);

    TFesttage wieder;
    ASSERT_TRUE(wieder.Read());
    ASSERT_EQ(wieder.Count(), 1);
    TFesttagInfo *gelesen = wieder.GetItem(0);
    // Checked fatally because the next lines go through BildInfo, which is empty for a festival
    // without picture.
    ASSERT_TRUE(gelesen->ZeigeBild());
    EXPECT_EQ(gelesen->BildInfo->MemBild()->Bytes(), QByteArray("JPEG-bytes"));
    // The festival owns its picture and holds the one reference to it.
    EXPECT_EQ(gelesen->BildInfo->MemBild()->RefCount(), 1);
    wieder.Write();
    EXPECT_EQ(folder.Get(FestDatei), first);
}

// Version 1 has no picture version: its pictures are read as version 13 (a counted block of
// bytes, integer frame values) and the file is written back as version 3 with picture version 32.
TEST(FesttageTest, Version1IsReadWithPictureVersion13AndWrittenAsVersion3)
{
    TempDataFolder folder;
    // The picture's bytes are a count and the raw data, here 4 and "ABCD", followed by folder and
    // file name. The remaining values have to be complete and in this order, since no field
    // carries a name by which a reader could find its place again.
    const QByteArray bild13 = Cat({VBool(true),
                                   VInt(4),
                                   QByteArray("ABCD"),
                                   VStr("ordner/"),
                                   VStr("foto.jpg"),
                                   VInt(3),
                                   VBool(false),
                                   VInt(0),
                                   VBool(false),
                                   QByteArray("\x05\0\0\0\0\0\0\0\xA0\x02\x40", 11),
                                   VInt(0),
                                   VBool(false),
                                   VInt(0xFFFFFF),
                                   VBool(true),
                                   VInt(0),
                                   VInt(0),
                                   VInt(0),
                                   VInt(0),
                                   VBool(false),
                                   VBool(true),
                                   VInt(0),
                                   VBool(false),
                                   VInt(0),
                                   VInt(0),
                                   VInt(0),
                                   VInt(0),
                                   VInt(0),
                                   VInt(256),
                                   VInt(0),
                                   VInt(50),
                                   VBool(false),
                                   VInt(0),
                                   VInt(0x7F0000FF),
                                   VInt(5),
                                   VInt(17),
                                   VInt(100),
                                   VInt(100)});
    // This header has no picture version: the count follows the version number directly. The
    // current header has the picture version between them.
    const QByteArray alt
        = Cat({VStr("@PVD_FESTTAGE@"), VInt(1), VInt(1), VStr("Tauf\xC2\xACtag"), VBool(true),
               VBool(true), VInt(0), VInt(5), VInt(9), VBool(false), VInt(2001), VBool(false),
               VBool(false), VBool(true), VBool(true), bild13});
    folder.Put(FestDatei, alt);
    TFesttage festtage;
    ASSERT_TRUE(festtage.Read()) << festtage.Fehlertext().toStdString();
    ASSERT_EQ(festtage.Count(), 1);
    TFesttagInfo *info = festtage.GetItem(0);
    // Before version 3 no marks were stored: text and name are the stored string.
    EXPECT_EQ(info->FText, info->FName);
    ASSERT_TRUE(info->ZeigeBild());
    EXPECT_EQ(info->BildInfo->MemBild()->Bytes(), QByteArray("ABCD"));
    EXPECT_EQ(info->BildInfo->FDatei, QStringLiteral("foto.jpg"));
    EXPECT_FLOAT_EQ(info->BildInfo->FRahmenDicke, 10.0f);
    festtage.Write();
    const QByteArray neu = folder.Get(FestDatei);
    // The head now shows 3 and 32, so the next reading takes the current path for both record and
    // picture.
    EXPECT_TRUE(neu.startsWith(Cat({VStr("@PVD_FESTTAGE@"), VInt(3), VInt(32), VInt(1)})));
    TFesttage wieder;
    ASSERT_TRUE(wieder.Read());
    wieder.Write();
    // Once converted, the file has reached a stable form: reading and writing it again changes no
    // byte.
    EXPECT_EQ(folder.Get(FestDatei), neu);
    EXPECT_EQ(wieder.GetItem(0)->BildInfo->MemBild()->Bytes(), QByteArray("ABCD"));
}

TEST(FesttageTest, NewerVersionIsRefusedAndKeptUntouched)
{
    TempDataFolder folder;
    // Both numbers are higher than those written now, 3 and 32, while the file has no entries that
    // could fail for some other reason.
    const QByteArray neuer = Cat({VStr("@PVD_FESTTAGE@"), VInt(4), VInt(40), VInt(0)});
    folder.Put(FestDatei, neuer);
    TFesttage festtage;
    EXPECT_FALSE(festtage.Read());
    // The object remembers the refused reading. Without that, writing would replace the newer file
    // with an empty list.
    EXPECT_THROW(festtage.Write(), EWriteError);
    EXPECT_EQ(folder.Get(FestDatei), neuer);
}

// The old festival file: an 8-bit short string magic, version, count, old records.
QByteArray AlteDatei(int32_t version)
{
    // Builds two records, "Opa" on 14 February and "Anna" on 1 August. From version 3 a record has
    // one more number before the flags, and seven numbers after the name where version 2 has one
    // flag.
    QByteArray out = Cat({VStr("@DPVFT@"), VInt(version), VInt(2)});
    for (const auto &[name, monat, tag] : {std::tuple {"Opa", 2, 14}, std::tuple {"Anna", 8, 1}}) {
        out += VInt(17);
        if (version > 2)
            out += VInt(5);
        out += Cat({VBool(true), VBool(false), VStr(name)});
        if (version > 2) {
            for (int i = 0; i < 7; ++i)
                out += VInt(i);
        } else {
            out += VBool(true);
        }
        out += Cat({VInt(monat), VInt(tag)});
    }
    return out;
}

class AlteFesttagDateiTest : public ::testing::TestWithParam<int32_t>
{
};

// Runs for both old layouts. A reader that took the wrong branch would lose its place within the
// first record and could not deliver the names and dates checked here.
TEST_P(AlteFesttagDateiTest, IsConvertedOnceIntoTheStandardGroup)
{
    TempDataFolder folder;
    folder.Put(TFesttage::AlteDateiName, AlteDatei(GetParam()));
    TFesttage festtage;
    ASSERT_TRUE(festtage.Read());
    ASSERT_EQ(festtage.Count(), 2);
    // February comes before August, so index 0 is "Opa" in the order of dates.
    EXPECT_EQ(festtage.GetItem(0)->FName, QStringLiteral("Opa"));
    EXPECT_EQ(festtage.GetItem(0)->FAktMonat, 2);
    EXPECT_EQ(festtage.GetItem(0)->FAktTag, 14);
    EXPECT_EQ(festtage.GetItem(1)->FText, QStringLiteral("Anna"));
    // The old record names no group, so each festival goes to the standard group.
    EXPECT_EQ(festtage.GetItem(1)->FGruppe, StandardGruppe());
    // The new file was written at once.
    TFesttage wieder;
    // Write is never called here, so the file can only come from the conversion within Read.
    ASSERT_TRUE(QFile::exists(folder.Path(FestDatei)));
    ASSERT_TRUE(wieder.Read());
    EXPECT_EQ(wieder.Count(), 2);
}

// Versions 2 and 3 lie on either side of the "version > 2" branches in AlteDatei.
INSTANTIATE_TEST_SUITE_P(Versionen, AlteFesttagDateiTest, ::testing::Values(2, 3));

TEST(FesttageTest, DamagedOldFileAddsNothing)
{
    TempDataFolder folder;
    // Cutting three bytes damages the end of the second record and leaves "Opa" whole. The count
    // below still has to be 0, so records may be taken over only after all of them have been read.
    folder.Put(TFesttage::AlteDateiName, AlteDatei(3).chopped(3));
    TFesttage festtage;
    EXPECT_FALSE(festtage.Read());
    EXPECT_EQ(festtage.Count(), 0);
    // A failed conversion must not write the new file either.
    EXPECT_FALSE(QFile::exists(folder.Path(FestDatei)));
    // A long string as magic is not the old file's short string.
    folder.Put(QStringLiteral("import.dpvft"),
               Cat({QByteArray("\x0C\x07\0\0\0", 5), QByteArray("@DPVFT@"), VInt(2), VInt(0)}));
    // The seven characters of the magic are right and a version and a count of 0 follow; what
    // differs is the byte 0x0C and the four-byte length in front.
    EXPECT_FALSE(festtage.Import(folder.Path(QStringLiteral("import.dpvft")), StandardGruppe()));
}

TEST(FesttageTest, YearsSinceAndOnceOnly)
{
    TFesttagInfo info(StandardGruppe());
    info.SetText(QStringLiteral("Hoch¬zeit"));
    info.FAktMonat = 6;
    info.FAktTag = 12;
    info.FVerwJahr = true;
    info.FJahr = 2000;
    info.FXMal = true;
    // The number is the year asked for less FJahr: 2025 - 2000 = 25. The year of the event itself
    // and the years before it get no number, so neither "0." nor a negative count appears.
    EXPECT_EQ(info.GetText(2025), QStringLiteral("25. Hoch¬zeit"));
    EXPECT_EQ(info.GetText(2000), QStringLiteral("Hoch¬zeit"));
    EXPECT_EQ(info.GetText(1999), QStringLiteral("Hoch¬zeit"));

    info.FJahr = 2024;
    // With this flag the festival exists in FJahr alone: the same day is found in 2024 and not in
    // 2025.
    info.FEinmalig = true;
    EXPECT_TRUE(info.Found(StandardGruppe(), 12, 6, 2024));
    EXPECT_FALSE(info.Found(StandardGruppe(), 12, 6, 2025));
    // Day and year fit, but the group does not, and that is enough to refuse.
    EXPECT_FALSE(info.Found(KeineGruppe(), 12, 6, 2024));
}

TEST(FesttageTest, DeletingAGroupMovesItsFestivalsAndWritesOnlyWhenAnyMoved)
{
    TempDataFolder folder;
    TTerminGruppe *familie = TerminGruppen().AddGruppe(QStringLiteral("Familie"));
    TTerminGruppe *leer = TerminGruppen().AddGruppe(QStringLiteral("Leer"));
    TFesttage festtage;
    TFesttagInfo *info = NeuerFesttag(festtage, QStringLiteral("Papa"), 3, 3);
    info->FGruppe = familie;
    // No festival belongs to this group, so nothing moves and no file may appear.
    festtage.DeleteGruppe(leer);
    EXPECT_FALSE(QFile::exists(folder.Path(FestDatei)));
    festtage.DeleteGruppe(familie);
    // The pointer from before is still good: the festival changes its group and is not replaced by
    // a copy.
    EXPECT_EQ(info->FGruppe, StandardGruppe());
    EXPECT_TRUE(QFile::exists(folder.Path(FestDatei)));
    // The groups live in a global list and would be seen by later tests if they stayed. They go
    // after the festivals have let go of them.
    TerminGruppen().DelGruppe(familie);
    TerminGruppen().DelGruppe(leer);
}

TEST(FesttageTest, PictureOfAnotherDayOnlyWhenAsked)
{
    TFesttage festtage;
    TFesttagInfo *info = NeuerFesttag(festtage, QStringLiteral("Bild"), 2, 5);
    info->FVerwBild = true;
    info->BildInfo = std::make_unique<TBildInfo>(true);
    // The last argument decides whether another day's picture may stand in. With 0 the day has to
    // match, so 1 May finds nothing; with 2 it is given the picture of 2 May.
    EXPECT_EQ(festtage.GetBildInfo(StandardGruppe(), 2, 5, 2025, 0), info->BildInfo.get());
    EXPECT_EQ(festtage.GetBildInfo(StandardGruppe(), 1, 5, 2025, 0), nullptr);
    EXPECT_EQ(festtage.GetBildInfo(StandardGruppe(), 1, 5, 2025, 2), info->BildInfo.get());
}

TEST(FesttageTest, ListLinesAreInsertedBeforeTheFirstNotLaterDate)
{
    // FuelleListe and BerechneTermine have no list of festivals as argument, so the test has to
    // work on the global one.
    TFesttage &festtage = Festtage();
    festtage.Clear();
    NeuerFesttag(festtage, QStringLiteral("Drei"), 3, 5);
    NeuerFesttag(festtage, QStringLiteral("Zehn"), 10, 5);
    PTTermine().Reset();
    PTTermine().BerechneTermine(StandardGruppe(), 2025, 2027);
    // Two festivals in each of the three years 2025 to 2027.
    EXPECT_EQ(PTTermine().Count(), 6);

    TStrings liste;
    liste.Add(QStringLiteral("Maifeiertag"));
    // The range covers May 2025, so two of the six occurrences are added to the line already
    // there.
    PTTermine().FuelleListe(liste, EncodeDate(2025, 5, 1), EncodeDate(2025, 5, 31), true, true,
                            false);
    ASSERT_EQ(liste.Count(), 3);
    // "Drei" goes in ahead of "Maifeiertag". For "Zehn" the first line that is not later is
    // "03.05.", so it lands above that, and the later date ends up on top.
    EXPECT_EQ(liste.Strings(0), QStringLiteral("10.05. Zehn"));
    EXPECT_EQ(liste.Strings(1), QStringLiteral("03.05. Drei"));
    EXPECT_EQ(liste.Strings(2), QStringLiteral("Maifeiertag"));
    // Festivals and occurrences are both emptied, as both outlive the test.
    festtage.Clear();
    PTTermine().Reset();
}

TEST(FesttageTest, DeletedFestivalLeavesNoComputedOccurrenceBehind)
{
    TFesttage &festtage = Festtage();
    festtage.Clear();
    TFesttagInfo *info = NeuerFesttag(festtage, QStringLiteral("Weg"), 7, 7);
    PTTermine().BerechneTermine(StandardGruppe(), 2025, 2025);
    ASSERT_NE(PTTermine().FindeTermin(EncodeDate(2025, 7, 7)), nullptr);
    festtage.DeleteInfo(info);
    // Asked straight after the deletion with no Reset between: DeleteInfo itself has to remove the
    // occurrence, which would otherwise outlast its festival.
    EXPECT_EQ(PTTermine().FindeTermin(EncodeDate(2025, 7, 7)), nullptr);
    // Computing the same year again must not bring the festival back.
    PTTermine().BerechneTermine(StandardGruppe(), 2025, 2025);
    TStrings liste;
    PTTermine().FuelleListe(liste, EncodeDate(2025, 7, 1), EncodeDate(2025, 7, 31), true, true,
                            true);
    EXPECT_EQ(liste.Count(), 0);
}

TEST(FesttageTest, LeapDayFestivalsAreLeftOutInCommonYears)
{
    TFesttage &festtage = Festtage();
    festtage.Clear();
    NeuerFesttag(festtage, QStringLiteral("Schalttag"), 29, 2);
    PTTermine().Reset();
    PTTermine().BerechneTermine(StandardGruppe(), 2023, 2025);
    // Of 2023 to 2025 only 2024 has a 29 February. In the other two years the festival is dropped
    // and not moved to a neighbouring day.
    EXPECT_EQ(PTTermine().Count(), 1);
    EXPECT_NE(PTTermine().FindeTermin(EncodeDate(2024, 2, 29)), nullptr);
    festtage.Clear();
    PTTermine().Reset();
}

} // namespace
} // namespace opv
