/*
 * Checks the month planner's settings: storing and reading them, the links of its rows to persons
 * and resources, the row captions, copying, and the sizes worked out for a given area. The storage
 * tests write a planner to bytes, read it back under a set file version and compare by writing
 * again, so the byte form serves as the equality test for a whole planner. Reading must be all or
 * nothing: a failed read leaves the planner as it was. The size tests set the inputs, call
 * UpdateSizes and only then look at the FAkt values, which that call fills.
 */
#include "document/OPV_KalPlanerStuff.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_TerminGruppen.h"
#include "document/KalZellTeile.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"
#include "text/FontInfo.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

// Two planners count as equal here when these bytes are equal. A value that Write left out would
// go unnoticed, which is why some tests also look at single fields.
QByteArray kalPlanerBytes(const TKalPlanerInfos &Infos)
{
    return test::Written([&](TWriter &w) { Infos.Write(w); });
}

// A person and a resource in the program-wide collections for the duration of a test.
class KalPlanerEintraege
{
public:
    // The collections get the raw pointers, and the destructor takes the entries out through them
    // again without a delete of its own. Rows that name these entries fall back to the
    // placeholders once this object is gone.
    KalPlanerEintraege()
        : FPerson(new TPersonInfo(StandardGruppe()))
        , FRessource(new TRessource(StandardGruppe()))
    {
        FPerson->FAnzeige = QStringLiteral("Mama");
        FPerson->FKuerzel = QStringLiteral("M");
        Personen().AddPerson(FPerson);
        FRessource->FName = QStringLiteral("Auto");
        FRessource->FKuerzel = QStringLiteral("A");
        Ressourcen().AddInfo(FRessource);
    }
    ~KalPlanerEintraege()
    {
        Ressourcen().DelInfo(FRessource);
        Personen().DelPerson(FPerson);
    }
    TPersonInfo *FPerson;
    TRessource *FRessource;
};

// Seed moves size and colour so that no two fonts of a planner are alike: seed 0 gives size 8.5,
// seed 9 gives 17.5. Fonts read into the wrong place would then change the bytes.
void kalPlanerMarkFont(TFontInfo &Font, int Seed)
{
    Font.SetName(QStringLiteral("Liberation Mono"));
    Font.SetSize(8.5f + float(Seed));
    Font.SetColor(0x80203040u + uint32_t(Seed));
    Font.SetUseStyle(true);
    Font.SetUseColor(true);
}

// Gives the settings values that differ from one another where their type allows it, so that a
// skipped or swapped value shows up in the bytes. A new stored setting should be added here too,
// or the round trip tests it at its default only.
void kalPlanerMarkAll(TKalPlanerInfos &Infos, const KalPlanerEintraege &Eintraege)
{
    Infos.FKalPlanerInh = kpiResBelgung;
    Infos.FMonate = 3;
    Infos.FMonateVert = true;
    // The count comes first, since the loop fills the rows that exist at that point.
    Infos.SetCount(2);
    for (int i = 0; i < Infos.Count(); ++i) {
        TKalPlaZeile &zeile = Infos.Zeile(i);
        zeile.FZekText = QStringLiteral("Zeile ö%1").arg(i);
        kalPlanerMarkFont(zeile.ZekFont(), i);
        zeile.ZekFuellung().Reset(0xFF101010u + uint32_t(i), true);
        zeile.FFuellen = true;
        zeile.FFuellFarbe = 0x7F00FF00u + uint32_t(i);
        kalPlanerMarkFont(zeile.ZellFont(), i + 5);
        zeile.FHatInhalt = false;
        zeile.FPersonInfo = Eintraege.FPerson;
        zeile.FRessource = Eintraege.FRessource;
        // Row 0 gets DE_TH, the last state, and row 1 the one before it, DE_SH.
        zeile.FBundesland = TOrgEinheit(DE_TH - i);
    }
    Infos.FZeigeMonat = true;
    Infos.FMonGroesse = szgRelativ;
    Infos.FMonRelativ = 6.5f;
    Infos.FMonFest = 110.0f;
    Infos.MonFuellung().Reset(0xFF202020, true);
    Infos.FDatGroesse = szgFest;
    Infos.FDatRelativ = 7.5f;
    Infos.FDatFest = 120.0f;
    Infos.FZeigeKuerzel = true;
    kalPlanerMarkFont(Infos.ZeKopfFont(), 9);
    Infos.FZeKHorzAusr = StringAlignmentNear;
    Infos.FZeKVertAusr = StringAlignmentFar;
    Infos.FZeKGroesse = szgRelativ;
    Infos.FZeKRelativ = 8.0f;
    Infos.FZeKFest = 320.0f;
    Infos.ZeKFuellung().Reset(0xFF303030, true);
    Infos.FDaKMonat = true;
    Infos.FDaKJahr = true;
    Infos.FDaKHorzAusr = StringAlignmentFar;
    Infos.FDaKVertAusr = StringAlignmentNear;
    Infos.DaKFuellung().Reset(0xFF404040, true);
    Infos.FSpaFuellen = true;
    Infos.SpaFuellung().FuellArt = zfaImmer;
    Infos.FHTLVwDicke = true;
    Infos.FHTLDicke = 3.5f;
    Infos.FHTLVwFarbe = true;
    Infos.FHTLFarbe = 0x11223344;
    Infos.FVTLVwDicke = true;
    Infos.FVTLDicke = 4.5f;
    Infos.FVTLVwFarbe = true;
    Infos.FVTLFarbe = 0x55667788;
}

TEST(KalPlaner, EveryValueOffItsDefaultComesBackByteForByte)
{
    KalPlanerEintraege eintraege;
    TKalPlanerInfos infos;
    kalPlanerMarkAll(infos, eintraege);
    const QByteArray bytes = kalPlanerBytes(infos);
    // Guards the test itself: if the marking changed nothing, the round trip would prove nothing.
    ASSERT_NE(bytes, kalPlanerBytes(TKalPlanerInfos()));

    // Reading depends on the file version in force, so the scope has to be there before Read is
    // called and last until it is done.
    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    TKalPlanerInfos read;
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0);
    EXPECT_EQ(kalPlanerBytes(read), bytes);
    ASSERT_EQ(read.Count(), 2);
    // The same pointers come back because both entries are still in the collections while the
    // planner is read.
    EXPECT_EQ(read.Zeile(0).FPersonInfo, eintraege.FPerson);
    EXPECT_EQ(read.Zeile(1).FRessource, eintraege.FRessource);
    EXPECT_EQ(read.Zeile(1).FBundesland, DE_SH);
    EXPECT_FALSE(read.Zeile(1).FHatInhalt);
    EXPECT_EQ(read.FVTLFarbe, 0x55667788u);
}

TEST(KalPlaner, EveryTruncationFailsAndLeavesThePlannerAsItWas)
{
    KalPlanerEintraege eintraege;
    TKalPlanerInfos infos;
    kalPlanerMarkAll(infos, eintraege);
    const QByteArray bytes = kalPlanerBytes(infos);
    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    TKalPlanerInfos read;
    const QByteArray vorher = kalPlanerBytes(read);
    // Every length from 0 to one byte short of the whole is tried; the full length is left out
    // because it reads without an error.
    for (qsizetype len = 0; len < bytes.size(); ++len) {
        EXPECT_THROW(test::ReadFrom(bytes.left(len), [&](TReader &r) { read.Read(r); }), EReadError)
            << len;
        // An assertion rather than an expectation, as the same planner is used for all lengths and
        // one changed by a failed read would spoil the later rounds.
        ASSERT_EQ(kalPlanerBytes(read), vorher) << len;
    }
}

// The earlier planner has two rows and marked values, the stored one a single row and defaults.
// Anything left over from before, such as the second row, would make the bytes differ.
TEST(KalPlaner, ReadingReplacesEveryValueAndRowOfTheEarlierPlanner)
{
    KalPlanerEintraege eintraege;
    TKalPlanerInfos frisch;
    frisch.SetCount(1);
    const QByteArray bytes = kalPlanerBytes(frisch);
    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    TKalPlanerInfos read;
    kalPlanerMarkAll(read, eintraege);
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0);
    EXPECT_EQ(kalPlanerBytes(read), bytes);
    EXPECT_EQ(read.Count(), 1);
}

// The form of files before version 22, value by value, with the older alignment codes: row
// headings right/bottom (1, 2), the corner centre/top (2, 0).
TEST(KalPlaner, FilesBeforeVersion22HoldTheOlderAlignmentCodes)
{
    const TKalPlanerInfos neu;
    const TKalPlaZeile zeile;
    // Written by hand because Write gives only the present form. The order is the one Read
    // expects, so a value added or moved here shifts all that follow. Fills, fonts and the row
    // have their own Write.
    const QByteArray bytes = test::Written([&](TWriter &w) {
        w.WriteInteger(4); // school holidays
        w.WriteInteger(2);
        w.WriteBoolean(true);
        w.WriteBoolean(true);
        w.WriteInteger(0);
        w.WriteFloat(5.0);
        w.WriteFloat(100.0);
        neu.MonFuellung().Write(w);
        w.WriteInteger(2);
        w.WriteFloat(5.0);
        w.WriteFloat(90.0);
        w.WriteBoolean(true);
        neu.ZeKopfFont().Write(w);
        w.WriteInteger(1);
        w.WriteInteger(2);
        w.WriteInteger(2);
        w.WriteFloat(5.0);
        w.WriteFloat(250.0);
        neu.ZeKFuellung().Write(w);
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteInteger(2);
        w.WriteInteger(0);
        neu.DaKFuellung().Write(w);
        w.WriteBoolean(false);
        neu.SpaFuellung().Write(w);
        w.WriteBoolean(false);
        w.WriteFloat(6.0);
        w.WriteBoolean(false);
        w.WriteInteger(int64_t(0xFF000000));
        w.WriteBoolean(false);
        w.WriteFloat(6.0);
        w.WriteBoolean(false);
        w.WriteInteger(int64_t(0xFF000000));
        w.WriteInteger(1);
        zeile.Write(w);
    });
    // The second number, 21, lies just below version 22 and so selects the older alignment codes.
    TLeseVersionScope version(20, 21);
    TKalPlanerInfos read;
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0);
    EXPECT_EQ(read.FKalPlanerInh, kpiSchulfereien);
    EXPECT_EQ(read.FMonate, 2);
    EXPECT_TRUE(read.FMonateVert);
    EXPECT_EQ(read.FDatFest, 90.0f);
    // The older codes mean different things across and down: 2 is the centre horizontally but the
    // bottom vertically. Row headings with 1 and 2 thus become Far and Far, the corner with 2 and
    // 0 becomes Center and Near.
    EXPECT_EQ(read.FZeKHorzAusr, StringAlignmentFar);
    EXPECT_EQ(read.FZeKVertAusr, StringAlignmentFar);
    EXPECT_EQ(read.FZeKFest, 250.0f);
    EXPECT_EQ(read.FDaKHorzAusr, StringAlignmentCenter);
    EXPECT_EQ(read.FDaKVertAusr, StringAlignmentNear);
    EXPECT_EQ(read.Count(), 1);
}

// Read has to refuse a count before it relies on it: negative, or more rows than the remaining
// bytes can hold. A state outside the known range is refused as well.
TEST(KalPlaner, RowCountsBeyondTheBytesLeftAndUnknownStatesAreRefused)
{
    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    const TKalPlanerInfos neu;
    QByteArray kopf = kalPlanerBytes(neu);
    // The row block, a count of 4 and the four default rows, is rebuilt so that it can be cut off
    // the end of the planner's bytes. What remains ends right where a row count is expected.
    const QByteArray zeilen = test::Written([&](TWriter &w) {
        w.WriteInteger(4);
        for (int i = 0; i < 4; ++i)
            neu.Zeile(i).Write(w);
    });
    ASSERT_TRUE(kopf.endsWith(zeilen));
    kopf.chop(zeilen.size());
    // No row follows the count, so even 5000 is too many; 1 << 29 is 536870912 and would ask for a
    // huge allocation if taken at its word.
    for (int32_t count : {-2, 5000, 1 << 29}) {
        const QByteArray bytes = kopf + test::Written([&](TWriter &w) { w.WriteInteger(count); });
        TKalPlanerInfos read;
        // A value off its default, and read long before the row count, shows whether a failed read
        // has already changed the planner.
        read.FMonate = 9;
        EXPECT_THROW(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), EReadError) << count;
        EXPECT_EQ(read.FMonate, 9);
        EXPECT_EQ(read.Count(), 4);
    }
    // A state beyond the sixteen German ones.
    TKalPlaZeile zeile;
    QByteArray falsch = test::Written([&](TWriter &w) { zeile.Write(w); });
    // The state is the last value of a row: a type byte of 2, then the value in one byte. The
    // check makes sure that the line below changes the state and nothing else.
    ASSERT_EQ(falsch.at(falsch.size() - 2), char(2)); // one byte integer
    falsch[falsch.size() - 1] = char(DE_TH + 1);
    EXPECT_THROW(test::ReadFrom(falsch, [&](TReader &r) { zeile.Read(r); }), EReadError);
}

TEST(KalPlaner, UnknownPersonsAndResourcesBecomeTheEmptyOnes)
{
    // The inner block ends the entries' life before the reading starts, so the stored row refers
    // to a person and a resource that the collections no longer have.
    QByteArray bytes;
    {
        KalPlanerEintraege eintraege;
        TKalPlaZeile zeile;
        zeile.FPersonInfo = eintraege.FPerson;
        zeile.FRessource = eintraege.FRessource;
        bytes = test::Written([&](TWriter &w) { zeile.Write(w); });
    }
    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    TKalPlaZeile read;
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0);
    EXPECT_EQ(read.FPersonInfo, Personen().Platzhalter());
    EXPECT_EQ(read.FRessource, Ressourcen().Platzhalter());
}

// Nothing is called on the planner between the deletion and the checks, so the rows must be reset
// by the collection's deletion itself. Without that they would keep a dangling pointer. The row
// with the other person stays untouched.
TEST(KalPlaner, RowsFollowTheirPersonWhenTheCollectionDropsIt)
{
    KalPlanerEintraege eintraege;
    auto *zweite = new TPersonInfo(StandardGruppe());
    Personen().AddPerson(zweite);
    TKalPlanerInfos infos;
    infos.Zeile(0).FPersonInfo = zweite;
    infos.Zeile(1).FPersonInfo = eintraege.FPerson;
    Personen().DelPerson(zweite);
    EXPECT_EQ(infos.Zeile(0).FPersonInfo, Personen().Platzhalter());
    EXPECT_EQ(infos.Zeile(1).FPersonInfo, eintraege.FPerson);
}

// One row caption: the kind of content, whether short names are on, the row's own text, whether
// the row has content, and the caption expected from these.
struct KalPlanerNameCase
{
    TKalPlanerInh Inhalt;
    bool Kuerzel;
    const char *Text;
    bool HatInhalt;
    const char *Want;
};

class KalPlanerZeilenText : public ::testing::TestWithParam<KalPlanerNameCase>
{
};

TEST_P(KalPlanerZeilenText, IsTheOwnTextElseTheContentsName)
{
    // Person, resource and state are all set in each case, so only the kind of content decides
    // which name is used.
    const KalPlanerNameCase &c = GetParam();
    KalPlanerEintraege eintraege;
    TKalPlanerInfos infos;
    infos.FKalPlanerInh = c.Inhalt;
    infos.FZeigeKuerzel = c.Kuerzel;
    TKalPlaZeile &zeile = infos.Zeile(0);
    zeile.FZekText = QString::fromUtf8(c.Text);
    zeile.FHatInhalt = c.HatInhalt;
    zeile.FPersonInfo = eintraege.FPerson;
    zeile.FRessource = eintraege.FRessource;
    zeile.FBundesland = DE_HE;
    EXPECT_EQ(infos.ZeilenText(zeile), QString::fromUtf8(c.Want));
}

// A text of the row's own wins: "Eigen" is shown although the resource is "Auto". For
// kpiPersResBeleg the caption comes from the person, "M", not from the resource, "A". A row
// without content stays blank even with a resource set.
INSTANTIATE_TEST_SUITE_P(
    Contents,
    KalPlanerZeilenText,
    ::testing::Values(KalPlanerNameCase {kpiResBelgung, false, "", true, "Auto"},
                      KalPlanerNameCase {kpiResBelgung, true, "", true, "A"},
                      KalPlanerNameCase {kpiPersZeitplan, false, "", true, "Mama"},
                      KalPlanerNameCase {kpiPersResBeleg, true, "", true, "M"},
                      KalPlanerNameCase {kpiSchulfereien, true, "", true, "HE"},
                      KalPlanerNameCase {kpiSchulfereien, false, "", true, "Hessen"},
                      KalPlanerNameCase {kpiLeer, false, "", true, ""},
                      KalPlanerNameCase {kpiResBelgung, false, "Eigen", true, "Eigen"},
                      KalPlanerNameCase {kpiResBelgung, false, "", false, ""}));

TEST(KalPlaner, AssignCopiesEveryFillByValue)
{
    TKalPlanerInfos quelle;
    quelle.DaKFuellung().Reset(0xFF123456, true);
    quelle.Zeile(0).ZekFuellung().Reset(0xFF654321, true);
    TKalPlanerInfos kopie;
    kopie.Assign(quelle);
    EXPECT_EQ(kalPlanerBytes(kopie), kalPlanerBytes(quelle));
    // Changing the copy must leave the source alone; shared fills would turn the source's DoFill
    // to false here.
    kopie.DaKFuellung().Reset(0xFF000000, false);
    kopie.Zeile(0).ZekFuellung().Reset(0xFF000000, false);
    EXPECT_TRUE(quelle.DaKFuellung().DoFill());
    EXPECT_TRUE(quelle.Zeile(0).ZekFuellung().DoFill());

    kopie.SetCount(1);
    EXPECT_EQ(kopie.Count(), 1);
    // Growing from 1 to 3 and inserting one at the top gives 4 rows, so 3 is the last valid index
    // for the removal, which leaves 3 again. An index of -1 throws.
    kopie.SetCount(3);
    EXPECT_EQ(kopie.Count(), 3);
    kopie.InsertZeile(0).FZekText = QStringLiteral("oben");
    EXPECT_EQ(kopie.Zeile(0).FZekText, QStringLiteral("oben"));
    kopie.RemoveZeile(3);
    EXPECT_EQ(kopie.Count(), 3);
    EXPECT_THROW(kopie.RemoveZeile(-1), EListError);
}

// Sizes for four rows unless said; side by side months start in March 2025 (31, 30, 31 days),
// April 2025 has 30 days.
struct KalPlanerSizeCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char *Name;
    int Zeilen, Monate, Monat;
    bool Vert, ZeigeMonat;
    TSpZeGroesse ZeK, Mon, Dat;
    // Turn on the planner's own line thickness between blocks (EigenH) and between months side by
    // side (EigenV). The thickness itself stays at its default, the 6 in the sums below.
    bool EigenH, EigenV;
    float Breite, Hoehe;
    float WantZeK, WantSpa, WantMon, WantDat, WantZei;
};

class KalPlanerSizes : public ::testing::TestWithParam<KalPlanerSizeCase>
{
};

TEST_P(KalPlanerSizes, FollowTheSizeRules)
{
    const KalPlanerSizeCase &c = GetParam();
    TKalPlanerInfos infos;
    infos.SetCount(c.Zeilen);
    infos.FMonate = c.Monate;
    infos.FMonateVert = c.Vert;
    infos.FZeigeMonat = c.ZeigeMonat;
    infos.FZeKGroesse = c.ZeK;
    // The relative width is a percentage of the whole width: 10 of 3100 gives 310, which leaves
    // 2790 for 30 days, 93 each.
    infos.FZeKRelativ = 10;
    infos.FZeKFest = 300;
    infos.FMonGroesse = c.Mon;
    infos.FMonFest = 100;
    infos.FDatGroesse = c.Dat;
    infos.FDatFest = 100;
    infos.FHTLVwDicke = c.EigenH;
    infos.FVTLVwDicke = c.EigenV;
    // The area starts at 5, 5 rather than at the origin, so a size that wrongly included the
    // position would be off.
    infos.UpdateSizes(TGPRectF {5, 5, c.Breite, c.Hoehe}, c.Monat, 2025);
    EXPECT_FLOAT_EQ(infos.FAktZeKWidth, c.WantZeK);
    EXPECT_FLOAT_EQ(infos.FAktSpaWidth, c.WantSpa);
    EXPECT_FLOAT_EQ(infos.FAktMonHeight, c.WantMon);
    EXPECT_FLOAT_EQ(infos.FAktDatHeight, c.WantDat);
    EXPECT_FLOAT_EQ(infos.FAktZeiHeight, c.WantZei);
}

// Fixed parts are taken off first, then the equal parts share the rest. In the first case (3300 -
// 300) / 30 days gives 100, and 1000 over one date row and four rows gives 200. With two blocks
// each has 1000 high; less 100 for the month and 100 for the date, four rows get 200. In the last
// case a single block has April's 30 columns, not 31, and no separator: (900 - 200) / 4 is 175.
INSTANTIATE_TEST_SUITE_P(
    Rules,
    KalPlanerSizes,
    ::testing::Values(
        KalPlanerSizeCase {"OneMonthHeadingFixed", 4, 1, 4, false, false, szgFest, szgGleich,
                           szgGleich, false, false, 3300, 1000, 300, 100, 0, 200, 200},
        // 31 day columns per block; 2 × 6 taken from the height for three blocks.
        KalPlanerSizeCase {"ThreeBlocks", 4, 3, 4, true, false, szgGleich, szgGleich, szgGleich,
                           true, false, 3200, 1512, 100, 100, 0, 100, 100},
        // 3 × 6 taken from the width for 92 days side by side.
        KalPlanerSizeCase {"ThreeSideBySide", 4, 3, 3, false, false, szgGleich, szgGleich,
                           szgGleich, false, true, 9318, 500, 100, 100, 0, 100, 100},
        KalPlanerSizeCase {"TwoBlocksMonthAndDateFixed", 4, 2, 4, true, true, szgFest, szgFest,
                           szgFest, false, false, 3400, 2000, 300, 100, 100, 100, 200},
        KalPlanerSizeCase {"MonthRowAllEqual", 4, 1, 4, false, true, szgRelativ, szgGleich,
                           szgGleich, false, false, 3100, 600, 310, 93, 100, 100, 100},
        KalPlanerSizeCase {"MonthRowFixedDateEqual", 4, 1, 4, false, true, szgFest, szgFest,
                           szgGleich, false, false, 3300, 600, 300, 100, 100, 100, 100},
        KalPlanerSizeCase {"MonthRowEqualDateFixed", 4, 1, 4, false, true, szgFest, szgGleich,
                           szgFest, false, false, 3300, 600, 300, 100, 100, 100, 100},
        KalPlanerSizeCase {"DateRowFixedNoMonthRow", 4, 1, 4, false, false, szgFest, szgGleich,
                           szgFest, false, false, 3300, 900, 300, 100, 0, 100, 200},
        // Nothing to share: no rows, no months give sizes of 0, not infinities.
        KalPlanerSizeCase {"NoRowsDateFixed", 0, 1, 4, false, false, szgFest, szgGleich, szgFest,
                           false, false, 3300, 900, 300, 100, 0, 100, 0},
        // Month counts below one are held to one month: April's 30 days.
        KalPlanerSizeCase {"NoMonthsSideBySide", 4, 0, 4, false, false, szgFest, szgGleich,
                           szgGleich, false, false, 3300, 900, 300, 100, 0, 180, 180},
        KalPlanerSizeCase {"NoMonthsInBlocks", 4, 0, 4, true, true, szgFest, szgFest, szgFest, true,
                           false, 3300, 900, 300, 100, 100, 100, 175}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(KalPlaner, BlocksAreAsWideAsTheirColumnsAndAsHighAsTheirRows)
{
    TKalPlanerInfos infos;
    infos.FMonate = 3;
    infos.FMonateVert = true;
    infos.FZeigeMonat = true;
    infos.UpdateSizes(TGPRectF {0, 0, 3200, 1800}, 2, 2025);
    // Blocks stand below one another in a common grid, so February takes 31 columns too, although
    // it has 28 days.
    EXPECT_FLOAT_EQ(infos.MonBlkWidth(2, 2025), 31 * infos.FAktSpaWidth);
    EXPECT_FLOAT_EQ(3 * infos.MonBlkHeight(), 1800);
    infos.FMonateVert = false;
    // The sizes are kept from the last call, so changing the arrangement needs another UpdateSizes
    // before they are used. Side by side, February is 28 columns wide and a block takes the full
    // height.
    infos.UpdateSizes(TGPRectF {0, 0, 3200, 1800}, 2, 2025);
    EXPECT_FLOAT_EQ(infos.MonBlkWidth(2, 2025), 28 * infos.FAktSpaWidth);
    EXPECT_FLOAT_EQ(infos.MonBlkHeight(), 1800);
}

} // namespace
} // namespace opv
