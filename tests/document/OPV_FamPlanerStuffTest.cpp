/*
 * Checks the family planner's settings: their stream form, their copying, the column list and the
 * sizes worked out from them. The famPlanerMark functions move settings off their defaults, and
 * famPlanerBytes turns a planner into bytes, so comparing two byte arrays stands for comparing two
 * whole planners. Reading goes by the version set through TLeseVersionScope, which has to be in
 * place before Read is called. The size tests set a few rules, call UpdateSizes and then look at
 * the computed fields.
 */
#include "document/OPV_FamPlanerStuff.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "calendar/OPV_TerminGruppen.h"
#include "document/KalZellTeile.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"
#include "text/FontInfo.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace opv {
namespace {

QByteArray famPlanerBytes(const TFamPlanerInfos &Infos)
{
    return test::Written([&](TWriter &w) { Infos.Write(w); });
}

// A program-wide appointment group for the duration of a test.
class FamPlanerGruppe
{
public:
    // Adds the group to the program's shared list and keeps the pointer for the destructor, which
    // takes it out again. Tests declare this guard before the planners that point to the group, so
    // those are destroyed first.
    FamPlanerGruppe()
        : FGruppe(TerminGruppen().AddGruppe(QStringLiteral("Familie")))
    {
    }
    ~FamPlanerGruppe() { TerminGruppen().DelGruppe(FGruppe); }
    TTerminGruppe *FGruppe;
};

void famPlanerMarkFont(TFontInfo &Font, int Seed)
{
    Font.SetName(QStringLiteral("Liberation Serif"));
    Font.SetSize(7.5f + float(Seed));
    // The seed shifts size and colour and flips the use-colour flag between even and odd, so
    // mixed-up fonts show in the bytes. Halves such as 7.5 are exact in a float.
    Font.SetColor(0x80102030u + uint32_t(Seed));
    Font.SetUseName(true);
    Font.SetUseColor(Seed % 2 == 0);
    Font.SetUseSize(true);
}

void famPlanerMarkSpalte(TFamPlaSpalte &Spalte, int Seed, TTerminGruppe *Gruppe)
{
    Spalte.FUebText = QStringLiteral("Mitglied ä%1").arg(Seed);
    famPlanerMarkFont(Spalte.UebFont(), Seed);
    Spalte.UebFuellung().Reset(0xFF112233u + uint32_t(Seed), true);
    famPlanerMarkFont(Spalte.ZellFont(), Seed + 10);
    Spalte.FVerwGruppe = true;
    Spalte.FGruppe = Gruppe;
    // Each entry gets a different area, and the flag alternates. At k = 5 the area is {5, 1, 4,
    // 2}, with the right edge before the left: reading must give it back as stored, without
    // putting it in order.
    for (int k = 0; k < FamPlaInfoTypAnzahl; ++k)
        Spalte.ZellInfo(TFamPlaInfoTyp(k)) = {k % 2 == 0, TRect {k % 7, 1, 6 - k % 3, 2}};
    Spalte.FHorzEinheiten = 9 + Seed;
    Spalte.FVertEinheiten = 4;
}

// Every value away from what a new planner holds.
void famPlanerMarkAll(TFamPlanerInfos &Infos, TTerminGruppe *Gruppe)
{
    Infos.FMonate = 3;
    Infos.SetCount(2);
    for (int i = 0; i < Infos.Count(); ++i)
        famPlanerMarkSpalte(Infos.Spalte(i), i, Gruppe);
    Infos.FZeigeMonat = fpzmSpalte;
    // The mode picks either the relative or the fixed size, yet both are set: the stream carries
    // the unused one too, and its loss would go unnoticed if it still held its default.
    Infos.FMonGroesse = szgRelativ;
    Infos.FMonRelativ = 12.5f;
    Infos.FMonFest = 55.25f;
    Infos.MonFuellung().Reset(0xFF445566, true);
    Infos.FDatGroesse = szgFest;
    Infos.FDatRelativ = 11.0f;
    Infos.FDatFest = 310.5f;
    Infos.FZeiFuellen = true;
    Infos.ZeiFuellung().FuellArt = zfaWieAngegeben;
    Infos.ZeiFuellung().FuellungSa().Reset(0xFF778899, true);
    famPlanerMarkFont(Infos.SpKopfFont(), 3);
    Infos.FSpKHorzAusr = StringAlignmentFar;
    Infos.FSpKVertAusr = StringAlignmentNear;
    Infos.FSpKGroesse = szgFest;
    Infos.FSpKRelativ = 6.0f;
    Infos.FSpKFest = 120.0f;
    Infos.SpKFuellung().Reset(0xFFAABBCC, true);
    Infos.FZeigeJahr = true;
    Infos.FJahrHorzAusr = StringAlignmentNear;
    Infos.FJahrVertAusr = StringAlignmentFar;
    Infos.FHTLVwDicke = true;
    Infos.FHTLDicke = 7.5f;
    Infos.FHTLVwFarbe = true;
    Infos.FHTLFarbe = 0x80FF0000;
    Infos.FVTLVwDicke = true;
    Infos.FVTLDicke = 8.5f;
    Infos.FVTLVwFarbe = true;
    Infos.FVTLFarbe = 0x400000FF;
}

TEST(FamPlaner, EveryValueOffItsDefaultComesBackByteForByte)
{
    FamPlanerGruppe gruppe;
    TFamPlanerInfos infos;
    famPlanerMarkAll(infos, gruppe.FGruppe);
    const QByteArray bytes = famPlanerBytes(infos);
    // Without this check, mark functions that changed nothing would let the round trip pass.
    ASSERT_NE(bytes, famPlanerBytes(TFamPlanerInfos()));

    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    TFamPlanerInfos read;
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0);
    EXPECT_EQ(famPlanerBytes(read), bytes);
    ASSERT_EQ(read.Count(), 2);
    // The stream holds an identifier, not the pointer; Read finds the same group object through
    // it, which works only while the group exists.
    EXPECT_EQ(read.Spalte(1).FGruppe, gruppe.FGruppe);
    EXPECT_EQ(read.Spalte(1).FUebText, QStringLiteral("Mitglied ä1"));
    EXPECT_EQ(read.FHTLFarbe, 0x80FF0000u);
    EXPECT_EQ(read.FJahrVertAusr, StringAlignmentFar);
}

TEST(FamPlaner, EveryTruncationFailsAndLeavesThePlannerAsItWas)
{
    FamPlanerGruppe gruppe;
    TFamPlanerInfos infos;
    famPlanerMarkAll(infos, gruppe.FGruppe);
    const QByteArray bytes = famPlanerBytes(infos);
    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    TFamPlanerInfos read;
    // The same planner is the target for every length, so one snapshot is enough. A Read that
    // stored some values before failing would leave them behind and change its bytes.
    const QByteArray vorher = famPlanerBytes(read);
    for (qsizetype len = 0; len < bytes.size(); ++len) {
        EXPECT_THROW(test::ReadFrom(bytes.left(len), [&](TReader &r) { read.Read(r); }), EReadError)
            << len;
        ASSERT_EQ(famPlanerBytes(read), vorher) << len;
    }
}

TEST(FamPlaner, ReadingReplacesEveryValueAndColumnOfTheEarlierPlanner)
{
    FamPlanerGruppe gruppe;
    TFamPlanerInfos frisch;
    frisch.SetCount(1);
    const QByteArray bytes = famPlanerBytes(frisch);
    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    TFamPlanerInfos read;
    famPlanerMarkAll(read, gruppe.FGruppe);
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0);
    EXPECT_EQ(famPlanerBytes(read), bytes);
    EXPECT_EQ(read.Count(), 1);
}

// The planner's values up to the column count in the form of files before version 22, with
// the older alignment codes (horizontally 0 left, 1 right, 2 centre; vertically 0 top, 1 centre,
// 2 bottom).
void famPlanerWriteOld(TWriter &w, int32_t SpKH, int32_t SpKV, int32_t JahrH, int32_t JahrV)
{
    const TFamPlanerInfos neu;
    w.WriteInteger(2); // months
    w.WriteInteger(1); // month as a row
    w.WriteInteger(2); // fixed
    w.WriteFloat(10.0); // relative
    w.WriteFloat(80.0); // fixed size
    neu.MonFuellung().Write(w);
    w.WriteInteger(0);
    w.WriteFloat(10.0);
    w.WriteFloat(300.0);
    w.WriteBoolean(false);
    neu.ZeiFuellung().Write(w);
    neu.SpKopfFont().Write(w);
    w.WriteInteger(SpKH);
    w.WriteInteger(SpKV);
    w.WriteInteger(0);
    w.WriteFloat(5.0);
    w.WriteFloat(100.0);
    neu.SpKFuellung().Write(w);
    w.WriteBoolean(true);
    w.WriteInteger(JahrH);
    w.WriteInteger(JahrV);
    // The horizontal separators, then the vertical ones, each as own-thickness flag, thickness,
    // own-colour flag and colour.
    w.WriteBoolean(false);
    w.WriteFloat(6.0);
    w.WriteBoolean(false);
    // As an int32 this colour would be negative; widened to 64 bits it is written as the positive
    // 4278190080.
    w.WriteInteger(int64_t(0xFF000000));
    w.WriteBoolean(true);
    w.WriteFloat(4.0);
    w.WriteBoolean(false);
    w.WriteInteger(int64_t(0xFF000000));
}

struct FamPlanerAlignCase
{
    int32_t SpKH, SpKV, JahrH, JahrV;
    StringAlignment WantSpKH, WantSpKV, WantJahrH, WantJahrV;
};

class FamPlanerOldAlignment : public ::testing::TestWithParam<FamPlanerAlignCase>
{
};

TEST_P(FamPlanerOldAlignment, FilesBeforeVersion22HoldTheOlderCodes)
{
    const FamPlanerAlignCase &c = GetParam();
    const TFamPlaSpalte spalte;
    // famPlanerWriteOld stops before the columns, so the count of 1 and one column are added here;
    // without them Read would run out of data.
    const QByteArray bytes = test::Written([&](TWriter &w) {
        famPlanerWriteOld(w, c.SpKH, c.SpKV, c.JahrH, c.JahrV);
        w.WriteInteger(1);
        spalte.Write(w);
    });
    // Both numbers are below 22, so Read takes the older alignment codes.
    TLeseVersionScope version(20, 21);
    TFamPlanerInfos read;
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0);
    EXPECT_EQ(read.FSpKHorzAusr, c.WantSpKH);
    EXPECT_EQ(read.FSpKVertAusr, c.WantSpKV);
    EXPECT_EQ(read.FJahrHorzAusr, c.WantJahrH);
    EXPECT_EQ(read.FJahrVertAusr, c.WantJahrV);
    EXPECT_EQ(read.FMonate, 2);
    EXPECT_EQ(read.FZeigeMonat, fpzmZeile);
    EXPECT_EQ(read.FMonGroesse, szgFest);
    EXPECT_EQ(read.FMonFest, 80.0f);
    EXPECT_TRUE(read.FZeigeJahr);
    EXPECT_TRUE(read.FVTLVwDicke);
    EXPECT_EQ(read.FVTLDicke, 4.0f);
    EXPECT_EQ(read.Count(), 1);
}

// Across the three cases each of the four settings meets each code once. Code 1 shows why the two
// directions need separate conversions: it means Far horizontally but Center vertically, and 2 is
// the other way round.
INSTANTIATE_TEST_SUITE_P(
    Codes,
    FamPlanerOldAlignment,
    ::testing::Values(FamPlanerAlignCase {0, 0, 1, 2, StringAlignmentNear, StringAlignmentNear,
                                          StringAlignmentFar, StringAlignmentFar},
                      FamPlanerAlignCase {1, 1, 2, 0, StringAlignmentFar, StringAlignmentCenter,
                                          StringAlignmentCenter, StringAlignmentNear},
                      FamPlanerAlignCase {2, 2, 0, 1, StringAlignmentCenter, StringAlignmentFar,
                                          StringAlignmentNear, StringAlignmentCenter}));

TEST(FamPlaner, CountsBeyondTheBytesLeftOrValuesNoOneWritesAreRefused)
{
    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    const TFamPlanerInfos neu;
    QByteArray kopf = famPlanerBytes(neu);
    // The new planner ends with four columns; cut them off and announce more than fit.
    const QByteArray spalten = test::Written([&](TWriter &w) {
        w.WriteInteger(4);
        for (int i = 0; i < 4; ++i)
            neu.Spalte(i).Write(w);
    });
    // The chop below removes bytes by count alone, so the tail must really be the column block.
    // What is left ends just before the column count.
    ASSERT_TRUE(kopf.endsWith(spalten));
    kopf.chop(spalten.size());
    for (int32_t count : {-1, 1000, 1 << 30}) {
        const QByteArray bytes = kopf + test::Written([&](TWriter &w) { w.WriteInteger(count); });
        TFamPlanerInfos read;
        // A mark to recognise the target by: after the failed read it must still have its 7 months
        // and the four columns of a new planner.
        read.FMonate = 7;
        EXPECT_THROW(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), EReadError) << count;
        EXPECT_EQ(read.FMonate, 7);
        EXPECT_EQ(read.Count(), 4);
    }
    // A month display, size mode or alignment no version writes.
    QByteArray falsch = famPlanerBytes(neu);
    // Byte 2 is the type marker of the second integer and byte 3 its value, so only the value
    // changes and the stream stays well formed.
    falsch[3] = char(3); // the month display, right after the month count (2 bytes)
    TFamPlanerInfos read;
    // Running out of data raises EReadError too, so the message is compared to make sure the value
    // itself was refused.
    try {
        test::ReadFrom(falsch, [&](TReader &r) { read.Read(r); });
        FAIL() << "read a month display of 3";
    } catch (const EReadError &e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    }
}

TEST(FamPlaner, UnknownGroupsAreReadAsTheStandardGroup)
{
    FamPlanerGruppe andere;
    QByteArray bytes;
    {
        // The inner block ends the group's life after the column is written, leaving its
        // identifier in the bytes.
        FamPlanerGruppe gruppe;
        TFamPlaSpalte spalte;
        spalte.FGruppe = gruppe.FGruppe;
        bytes = test::Written([&](TWriter &w) { spalte.Write(w); });
    }
    // The group is gone: its identifier names no group.
    TFamPlaSpalte read;
    // The target starts on a live group that is not the standard one, so the expected result can
    // only come from Read replacing it.
    read.FGruppe = andere.FGruppe;
    TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0);
    EXPECT_EQ(read.FGruppe, StandardGruppe());
}

TEST(FamPlaner, AssignCopiesDeeplyAndCountAddsOrRemovesAtTheEnd)
{
    TFamPlanerInfos quelle;
    famPlanerMarkAll(quelle, StandardGruppe());
    TFamPlanerInfos kopie;
    kopie.Assign(quelle);
    EXPECT_EQ(famPlanerBytes(kopie), famPlanerBytes(quelle));
    // The mark functions had switched both fills on. Switching them off in the copy must not reach
    // the source, as it would if Assign shared the fill objects.
    kopie.Spalte(0).UebFuellung().Reset(0xFF000001, false);
    kopie.SpKFuellung().Reset(0xFF000002, false);
    EXPECT_TRUE(quelle.Spalte(0).UebFuellung().DoFill());
    EXPECT_TRUE(quelle.SpKFuellung().DoFill());

    TFamPlanerInfos planer;
    ASSERT_EQ(planer.Count(), 4);
    planer.Spalte(0).FUebText = QStringLiteral("erste");
    planer.SetCount(2);
    EXPECT_EQ(planer.Count(), 2);
    EXPECT_EQ(planer.Spalte(0).FUebText, QStringLiteral("erste"));
    planer.SetCount(5);
    EXPECT_EQ(planer.Count(), 5);
    EXPECT_TRUE(planer.Spalte(4).FUebText.isEmpty());
    // InsertSpalte returns the new column, so it can be filled in place. The planner now has six
    // columns; removing the first moves this one to index 0 and leaves five, which makes index 5
    // the first one past the end.
    planer.InsertSpalte(1).FUebText = QStringLiteral("neu");
    EXPECT_EQ(planer.Spalte(1).FUebText, QStringLiteral("neu"));
    planer.RemoveSpalte(0);
    EXPECT_EQ(planer.Spalte(0).FUebText, QStringLiteral("neu"));
    EXPECT_THROW(planer.RemoveSpalte(5), EListError);
}

// Sizes of the planner for an inner rectangle of 1000 × 3200 (January 2025 has 31 days,
// February 28).
struct FamPlanerSizeCase
{
    const char *Name;
    int Spalten;
    int Monate;
    TFamPlaZeigeMonat Zeige;
    TSpZeGroesse Mon, Dat, SpK;
    bool EigenH, EigenV;
    float Breite, Hoehe;
    // Widths of month column, date column and each planner column, then heights of heading, month
    // row and day row. WantMon is 0 without a month column, WantMonH is 0 without month rows.
    float WantMon, WantDat, WantSpa, WantSpK, WantMonH, WantZei;
};

class FamPlanerSizes : public ::testing::TestWithParam<FamPlanerSizeCase>
{
};

TEST_P(FamPlanerSizes, FollowTheSizeRules)
{
    const FamPlanerSizeCase &c = GetParam();
    TFamPlanerInfos infos;
    infos.SetCount(c.Spalten);
    infos.FMonate = c.Monate;
    infos.FZeigeMonat = c.Zeige;
    infos.FMonGroesse = c.Mon;
    infos.FMonRelativ = 10; // of the available extent
    infos.FMonFest = 50;
    infos.FDatGroesse = c.Dat;
    infos.FDatFest = 300;
    infos.FSpKGroesse = c.SpK;
    infos.FSpKFest = 100;
    infos.FHTLVwDicke = c.EigenH;
    infos.FVTLVwDicke = c.EigenV;
    // The corner at (10, 20) must not enter the sizes. 1 and 2025 are the first month and its
    // year, from which the days, and so the rows, are counted.
    infos.UpdateSizes(TGPRectF {10, 20, c.Breite, c.Hoehe}, 1, 2025);
    EXPECT_FLOAT_EQ(infos.FAktMonWidth, c.WantMon);
    EXPECT_FLOAT_EQ(infos.FAktDatWidth, c.WantDat);
    EXPECT_FLOAT_EQ(infos.FAktSpaWidth, c.WantSpa);
    EXPECT_FLOAT_EQ(infos.FAktSpKHeight, c.WantSpK);
    EXPECT_FLOAT_EQ(infos.FAktMonHeight, c.WantMonH);
    EXPECT_FLOAT_EQ(infos.FAktZeiHeight, c.WantZei);
    for (int i = 0; i < infos.Count(); ++i) {
        // A new column is 7 units wide and 3 high, so a 200 × 100 cell has units of about 28.57 ×
        // 33.33.
        EXPECT_FLOAT_EQ(infos.Spalte(i).FEinhBreite, c.WantSpa / 7);
        EXPECT_FLOAT_EQ(infos.Spalte(i).FEinhHoehe, c.WantZei / 3);
    }
}

// Separators and fixed or relative sizes come off first; the rest is shared evenly by the columns
// or day rows and the parts set to equal. MonthColumnRelative: 10 % of 1000 is 100, and the
// remaining 900 is split over the date and three columns, 225 each. MonthRowEqualHeadingFixed:
// 6200 less 100 leaves 6100 for 59 days and two month rows, 100 each. Own separators cost 6 for
// each month in height but 6 only once in width.
INSTANTIATE_TEST_SUITE_P(
    Rules,
    FamPlanerSizes,
    ::testing::Values(
        // Four columns, date equal: 1000 / 5; 31 days, heading equal: 3100 / 32... of 3200.
        FamPlanerSizeCase {"FourColumnsAllEqual", 4, 1, fpzmNein, szgGleich, szgGleich, szgGleich,
                           false, false, 1000, 3200, 0, 200, 200, 100, 0, 100},
        // January and February with month rows, all equal: 3200 / (59 + 2 + 1).
        FamPlanerSizeCase {"TwoMonthsWithRows", 4, 2, fpzmZeile, szgGleich, szgGleich, szgGleich,
                           false, false, 1000, 3200, 0, 200, 200, 3200.0f / 62, 3200.0f / 62,
                           3200.0f / 62},
        // Own separators: 3 × 6 from the height, 6 from the width.
        FamPlanerSizeCase {"OwnSeparators", 4, 3, fpzmNein, szgGleich, szgGleich, szgGleich, true,
                           true, 1006, 3200, 0, 200, 200, 3182.0f / 91, 0, 3182.0f / 91},
        FamPlanerSizeCase {"DateFixed", 4, 1, fpzmNein, szgGleich, szgFest, szgFest, false, false,
                           1100, 3200, 0, 300, 200, 100, 0, 100},
        FamPlanerSizeCase {"MonthColumnAllEqual", 3, 1, fpzmSpalte, szgGleich, szgGleich, szgGleich,
                           false, false, 1000, 3200, 200, 200, 200, 100, 0, 100},
        FamPlanerSizeCase {"MonthColumnRelative", 3, 1, fpzmSpalte, szgRelativ, szgGleich,
                           szgGleich, false, false, 1000, 3200, 100, 225, 225, 100, 0, 100},
        FamPlanerSizeCase {"MonthColumnEqualDateFixed", 3, 1, fpzmSpalte, szgGleich, szgFest,
                           szgGleich, false, false, 1100, 3200, 200, 300, 200, 100, 0, 100},
        FamPlanerSizeCase {"MonthAndDateFixed", 3, 1, fpzmSpalte, szgFest, szgFest, szgGleich,
                           false, false, 950, 3200, 50, 300, 200, 100, 0, 100},
        FamPlanerSizeCase {"MonthRowFixedHeadingEqual", 4, 1, fpzmZeile, szgFest, szgGleich,
                           szgGleich, false, false, 1000, 3250, 0, 200, 200, 100, 50, 100},
        FamPlanerSizeCase {"MonthRowEqualHeadingFixed", 4, 2, fpzmZeile, szgGleich, szgGleich,
                           szgFest, false, false, 1000, 6200, 0, 200, 200, 100, 100, 100},
        FamPlanerSizeCase {"MonthRowAndHeadingFixed", 4, 2, fpzmZeile, szgFest, szgGleich, szgFest,
                           false, false, 1000, 6100, 0, 200, 200, 100, 50, 100},
        // Nothing to share: no columns, no months, no units give sizes of 0, not infinities.
        FamPlanerSizeCase {"NoColumnsDateFixed", 0, 1, fpzmNein, szgGleich, szgFest, szgGleich,
                           false, false, 1000, 3200, 0, 300, 0, 100, 0, 100},
        // Month counts below one are held to one month: January's 31 days.
        FamPlanerSizeCase {"NoMonthsHeadingFixed", 4, 0, fpzmNein, szgGleich, szgGleich, szgFest,
                           false, false, 1000, 3200, 0, 200, 200, 100, 0, 100},
        FamPlanerSizeCase {"NegativeMonths", 4, -3, fpzmZeile, szgFest, szgGleich, szgFest, true,
                           false, 1000, 3200, 0, 200, 200, 100, 50, (3200.0f - 6 - 100 - 50) / 31}),
    [](const auto &info) { return std::string(info.param.Name); });

// Unit counts no dialog allows are held to 1 to 35.
TEST(FamPlaner, UnitCountsAreHeldToTheDialogsRange)
{
    TFamPlanerInfos infos;
    // A new planner gives columns of 200 and day rows of 100 here, as in the first size case.
    // Counts of 0 and -4 act as 1, which leaves the full 200 or 100 and avoids a division by zero;
    // 1000 acts as 35, about 5.71 per unit.
    infos.Spalte(0).FHorzEinheiten = 0;
    infos.Spalte(1).FVertEinheiten = 0;
    infos.Spalte(2).FHorzEinheiten = -4;
    infos.Spalte(3).FHorzEinheiten = 1000;
    infos.UpdateSizes(TGPRectF {0, 0, 1000, 3200}, 1, 2025);
    EXPECT_FLOAT_EQ(infos.Spalte(0).FEinhBreite, 200.0f);
    EXPECT_FLOAT_EQ(infos.Spalte(1).FEinhHoehe, 100.0f);
    EXPECT_FLOAT_EQ(infos.Spalte(2).FEinhBreite, 200.0f);
    EXPECT_FLOAT_EQ(infos.Spalte(3).FEinhBreite, 200.0f / 35);
}

struct FamPlanerInfoRectCase
{
    // Left, top, right and bottom in units counted from 0, with the last ones included: {2, 1, 3,
    // 1} is two units wide and one high.
    TRect Zelle;
    TGPRectF Want;
};

class FamPlanerInfoRect : public ::testing::TestWithParam<FamPlanerInfoRectCase>
{
};

TEST_P(FamPlanerInfoRect, LiesOnTheUnitGridClippedToIt)
{
    TFamPlaSpalte spalte; // 7 × 3 units
    spalte.FEinhBreite = 10;
    spalte.FEinhHoehe = 4;
    const TGPRectF r = spalte.GetInfoRect(TGPRectF {100, 200, 70, 12}, GetParam().Zelle);
    EXPECT_FLOAT_EQ(r.X, GetParam().Want.X);
    EXPECT_FLOAT_EQ(r.Y, GetParam().Want.Y);
    EXPECT_FLOAT_EQ(r.Width, GetParam().Want.Width);
    EXPECT_FLOAT_EQ(r.Height, GetParam().Want.Height);
}

// In the third case unit 2 starts at 100 + 2 × 10 = 120 and row 1 at 200 + 4 = 204. In the first,
// row 6 is cut to the last row, 2, which gives a height of 3 × 4 = 12. In the last, a right edge
// before the left, 5 to 3, gives a width of 0 and not a negative one.
INSTANTIATE_TEST_SUITE_P(
    Areas,
    FamPlanerInfoRect,
    ::testing::Values(FamPlanerInfoRectCase {TRect {6, 0, 6, 6}, TGPRectF {160, 200, 10, 12}},
                      FamPlanerInfoRectCase {TRect {0, 0, 6, 2}, TGPRectF {100, 200, 70, 12}},
                      FamPlanerInfoRectCase {TRect {2, 1, 3, 1}, TGPRectF {120, 204, 20, 4}},
                      FamPlanerInfoRectCase {TRect {5, 2, 3, 1}, TGPRectF {150, 208, 0, 0}}));

TEST(FamPlaner, CheckListHoldsTheTenCaptionsInOrder)
{
    QListWidget liste;
    FillFamPlaInfoTypListe(liste);
    // Stops the test on a wrong count, since item() returns null beyond the end of the list.
    ASSERT_EQ(liste.count(), FamPlaInfoTypAnzahl);
    EXPECT_EQ(liste.item(0)->text(), QStringLiteral("Schulferien"));
    EXPECT_EQ(liste.item(1)->text(), QStringLiteral("sonstige Ferien"));
    EXPECT_EQ(liste.item(5)->text(), QStringLiteral("Urlaub 4"));
    EXPECT_EQ(liste.item(9)->text(), QStringLiteral("Sonstiges 4"));
}

} // namespace
} // namespace opv
