/*
 * Exercises the calendar's free periods: school holidays, personal vacations and the display
 * settings of the vacation categories. The file tests build the expected bytes by hand from tagged
 * values, let the list classes read or write them in a temporary data folder, and compare the
 * result byte for byte. A period stores its start and end as day, month and year; UpdateStartEnde
 * derives from them the marks FMarkStart and FMarkEnde, which must be brought up to date before
 * Enthaelt or painting is asked. Several tests also check that a refused file leaves the list as
 * it was.
 */
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_Urlaub.h"

#include "CalendarTestSupport.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_TerminGruppen.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// Builds a tagged 64-bit integer: the byte 19, then the eight value bytes with the lowest first.
// 0xFF336699 becomes 19, 99 66 33 FF, 00 00 00 00 (value bytes in hex). Colours arrive as
// uint32_t, so widening fills the upper half with zeros and not with a sign.
QByteArray VInt64(int64_t value)
{
    QByteArray out(1, char(19));
    for (int i = 0; i < 8; ++i)
        out += char((uint64_t(value) >> (8 * i)) & 0xFF);
    return out;
}

using test::D;

// GoogleTest builds a new fixture for each TEST_F, so every test of this group starts with its own
// folder and no file of one test reaches the next.
class Periods : public ::testing::Test
{
protected:
    // The gross range test depends on this year: 20 May 2024 has to count as free for the marks to
    // run past the weekend.
    GermanHolidays FHolidays {2024, DE_HE};
    TempDataFolder FFolder;
};

// The common values of a period as the files store them.
QByteArray PeriodValues(const char *name,
                        int sd,
                        int sm,
                        int sy,
                        int ed,
                        int em,
                        int ey,
                        bool brutto,
                        bool shown,
                        uint32_t colour)
{
    // The order is name, start as day, month, year, end likewise, gross flag, shown flag, colour.
    // SFerien.pvd3 and Urlaube.pvd3 both begin an entry this way and differ in what follows: state
    // and kind there, group, category and three flags here.
    return Cat({VStr(name), VInt(sd), VInt(sm), VInt(sy), VInt(ed), VInt(em), VInt(ey),
                VBool(brutto), VBool(shown), VInt64(colour)});
}

} // namespace

// Monday to Friday before Whit Monday 2024 (20 May): the marks take in the weekend before and
// the weekend and holiday after.
TEST_F(Periods, GrossRangeSpansAdjoiningFreeDays)
{
    TFerienInfo info(DE_HE);
    info.SetStartDate(D(2024, 5, 13));
    info.SetEndeDate(D(2024, 5, 17));
    info.FBrutto = true;
    // The marks are derived values, so the test calls this after each change of FBrutto and before
    // it looks at them.
    info.UpdateStartEnde();
    EXPECT_EQ(info.FMarkStart, D(2024, 5, 11));
    EXPECT_EQ(info.FMarkEnde, D(2024, 5, 20));
    // The last marked day still belongs to the period: 20 May is in, 21 May is out.
    EXPECT_TRUE(info.Enthaelt(D(2024, 5, 20)));
    EXPECT_FALSE(info.Enthaelt(D(2024, 5, 21)));
    // Going back to net shrinks the marks to 13 and 17 May, so a new calculation has to start from
    // the stored dates and not from the earlier, wider marks.
    info.FBrutto = false;
    info.UpdateStartEnde();
    EXPECT_EQ(info.FMarkStart, D(2024, 5, 13));
    EXPECT_EQ(info.FMarkEnde, D(2024, 5, 17));
}

TEST_F(Periods, UnsetOrHiddenPeriodsMarkNothing)
{
    TFerienInfo unset(DE_HE);
    unset.SetEndeDate(D(2024, 5, 17));
    // Month 0 stands for a start that is not set. The end date is valid, yet FMarkStart becomes 0
    // and even the end day itself is not contained.
    unset.FStartMonat = 0;
    unset.UpdateStartEnde();
    EXPECT_EQ(unset.FMarkStart, 0);
    EXPECT_FALSE(unset.Enthaelt(D(2024, 5, 17)));
    TFerienInfo hidden(DE_HE);
    hidden.SetStartDate(D(2024, 5, 13));
    hidden.SetEndeDate(D(2024, 5, 17));
    // Both dates are complete here, so the flag alone accounts for the empty marks; 15 May would
    // otherwise lie in the middle of the period.
    hidden.FAnzeigen = false;
    hidden.UpdateStartEnde();
    EXPECT_EQ(hidden.FMarkStart, 0);
    EXPECT_EQ(hidden.FMarkEnde, 0);
    EXPECT_FALSE(hidden.Enthaelt(D(2024, 5, 15)));
    // Parts that name no day (31 February) mark nothing either.
    TFerienInfo impossible(DE_HE);
    // The parts are written directly because SetStartDate takes a finished date and could not
    // express 31 February.
    impossible.FStartTag = 31;
    impossible.FStartMonat = 2;
    impossible.FStartJahr = 2024;
    impossible.UpdateStartEnde();
    EXPECT_EQ(impossible.FMarkStart, 0);
}

namespace {

// A school holiday file of the year: every state gets the same fields.
QByteArray ImportFile(int year, const QString &fields, const char *lineEnd = "\n")
{
    // Sixteen codes, one line each in the file. The count of 16 * 7 in the import test rests on
    // this number.
    static const char *const states[] = {"BW", "BY", "BE", "BB", "HB", "HH", "HE", "MV",
                                         "NI", "NW", "RP", "SL", "SN", "ST", "SH", "TH"};
    // The first line carries the year, as in "2025;Schulferien"; each state line is the code, a
    // semicolon and the fields. The line end also follows the last state, so the file closes with
    // a line break.
    QByteArray text = QByteArray::number(year) + ";Schulferien" + lineEnd;
    for (const char *state : states)
        text += QByteArray(state) + ";" + fields.toLatin1() + lineEnd;
    return text;
}

// Nine fields, numbered from 0. Fields 1 and 4 are empty and yield no period, which leaves seven
// per state. Field 0 starts in December of the year before the file's year, and field 8 ends in
// January of the year after.
const char *const Fields2025
    = "23.12-03.01;;03.03-07.03;14.04-25.04;;10.06-20.06;07.07-15.08;27.10-31.10;22.12-09.01";

} // namespace

TEST_F(Periods, ImportTakesAYearWhole)
{
    TSchulferien ferien;
    FFolder.Put(QStringLiteral("sf.pvsf"), ImportFile(2025, QString::fromLatin1(Fields2025)));
    // The second argument is the question whether an existing year may be replaced. The list is
    // still empty, so no answer is needed and an empty function will do.
    ASSERT_EQ(ferien.Import(FFolder.Path(QStringLiteral("sf.pvsf")), {}), sfieNoError);
    // Seven filled fields for each of sixteen states make 112 entries.
    EXPECT_EQ(ferien.Count(), 16 * 7);
    // A period counts for the year in which it starts, so the file for 2025 also brings in 2024
    // through field 0.
    EXPECT_EQ(ferien.Jahre(), (std::vector<int> {2024, 2025}));
    // Field 0: the Christmas holiday that began in the year before.
    const TFerienInfo *christmas = ferien.GetInfo(DE_HE, 2024, faWeihnachten);
    ASSERT_NE(christmas, nullptr);
    EXPECT_EQ(christmas->StartDate(), D(2024, 12, 23));
    EXPECT_EQ(christmas->EndeDate(), D(2025, 1, 3));
    EXPECT_EQ(christmas->FName, QStringLiteral("Weihnachten"));
    // Field 8: this year's, ending in the next.
    const TFerienInfo *next = ferien.GetInfo(DE_BY, 2025, faWeihnachten);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->EndeDate(), D(2026, 1, 9));
    // A period within one year is named with that year; one that crosses New Year gets both, as
    // the next line shows.
    EXPECT_EQ(ferien.GetInfo(DE_BY, 2025, faSommer)->NameUndJahr(), QStringLiteral("Sommer 2025"));
    EXPECT_EQ(next->NameUndJahr(), QStringLiteral("Weihnachten 2025/2026"));
    EXPECT_TRUE(ferien.IstInFerien(DE_TH, D(2025, 8, 1)));
    // 15 August 2025 is a Friday. The 18th is the Monday after it and stays outside even if the
    // weekend were counted in.
    EXPECT_FALSE(ferien.IstInFerien(DE_TH, D(2025, 8, 18)));
    // An empty field creates no entry at all, so the lookup gives nullptr and callers have to
    // check for it.
    EXPECT_EQ(ferien.GetInfo(DE_TH, 2025, faWinter), nullptr);
}

TEST_F(Periods, ImportRefusesBeforeChangingAnything)
{
    TSchulferien ferien;
    const QString path = FFolder.Path(QStringLiteral("sf.pvsf"));
    FFolder.Put(QStringLiteral("sf.pvsf"), ImportFile(2025, QString::fromLatin1(Fields2025)));
    ASSERT_EQ(ferien.Import(path, {}), sfieNoError);
    // Count and summer end are noted before the refused imports and compared after each one.
    const int32_t count = ferien.Count();
    const TDateTime summerEnd = ferien.GetInfo(DE_NW, 2025, faSommer)->EndeDate();

    // The new files move the summer end from 15 to 22 August. If a refused import had taken over
    // even a part of such a file, the end date could show it although the count stayed the same.
    const QString changed
        = QString::fromLatin1(Fields2025).replace(QLatin1String("15.08"), QLatin1String("22.08"));
    QString lastWrong = changed;
    const struct
    {
        QByteArray bytes;
        TSFImportError expected;
    } cases[] = {
        // A trailing ";" makes ten fields.
        {ImportFile(2025, changed + QLatin1Char(';')), sfieWrongFile},
        // 31 February does not exist, in the last state's line only.
        {ImportFile(2025, changed).replace("TH;23.12-03.01;;03.03", "TH;23.12-03.01;;31.02"),
         sfieWrongFile},
        {ImportFile(2025, changed) + "XX;\n", sfieWrongFile},
        {ImportFile(1999, changed), sfieWrongFile},
        {ImportFile(2025, changed).replace("NW;", "NX;"), sfieWrongFile},
        {QByteArray(70 * 1024, ' '), sfieWrongFile},
        // Already present, and the user declines.
        {ImportFile(2025, changed, "\r\n"), sfieNoImport},
    };
    for (const auto &c : cases) {
        FFolder.Put(QStringLiteral("sf.pvsf"), c.bytes);
        // The answer is no for 2025 and yes for other years. The damaged files for 2025 still have
        // to report sfieWrongFile, so a defect takes precedence over the user's refusal.
        EXPECT_EQ(ferien.Import(path, [](int year) { return year != 2025; }), c.expected);
        EXPECT_EQ(ferien.Count(), count);
        EXPECT_EQ(ferien.GetInfo(DE_NW, 2025, faSommer)->EndeDate(), summerEnd);
    }
    // A file that cannot be opened has its own result, apart from one that opens but has wrong
    // content.
    EXPECT_EQ(ferien.Import(FFolder.Path(QStringLiteral("fehlt.pvsf")), {}), sfieReadError);
    // Yes replaces the year in place, with a final line break and Windows line ends.
    FFolder.Put(QStringLiteral("sf.pvsf"), ImportFile(2025, changed, "\r\n"));
    // The count stays at 112 because the old entries go before the new ones come. That includes
    // the Christmas holidays that began in 2024; keeping those would leave 16 entries too many.
    EXPECT_EQ(ferien.Import(path, [](int) { return true; }), sfieNoError);
    EXPECT_EQ(ferien.Count(), count);
    EXPECT_EQ(ferien.GetInfo(DE_NW, 2025, faSommer)->EndeDate(), D(2025, 8, 22));
}

TEST_F(Periods, SchoolHolidayFileRoundTrips)
{
    TSchulferien ferien;
    // The entry is handed to the list by AddInfo and is not deleted here.
    auto *info = new TFerienInfo(DE_SN);
    info->FName = QStringLiteral("Herbst");
    info->FFerienArt = faHerbst;
    info->SetStartDate(D(2024, 10, 7));
    info->SetEndeDate(D(2024, 10, 19));
    info->FFarbe = 0xFF336699u;
    ferien.AddInfo(info);
    ferien.Write();
    const QByteArray bytes = FFolder.Get(QStringLiteral("SFerien.pvd3"));
    // After the magic come two numbers, the second being the count of entries; the vacation file
    // further down has 2 there for its two entries. The marks are not part of the file.
    EXPECT_EQ(bytes,
              Cat({VStr("@PVD_FERIEN@"), VInt(1), VInt(1),
                   PeriodValues("Herbst", 7, 10, 2024, 19, 10, 2024, false, true, 0xFF336699u),
                   VInt(DE_SN), VInt(faHerbst)}));
    TSchulferien again;
    ASSERT_TRUE(again.Read());
    ASSERT_EQ(again.Count(), 1);
    // The test does not call UpdateStartEnde after Read, so reading has to derive the marks
    // itself.
    EXPECT_EQ(again.Items(0)->FMarkEnde, D(2024, 10, 19));
    EXPECT_EQ(again.Jahre(), std::vector<int> {2024});
    again.Write();
    EXPECT_EQ(FFolder.Get(QStringLiteral("SFerien.pvd3")), bytes);

    // A day 32 or a state beyond the sixteen: nothing taken over.
    const QByteArray cases[] = {
        Cat({VStr("@PVD_FERIEN@"), VInt(1), VInt(1),
             PeriodValues("X", 32, 10, 2024, 19, 10, 2024, false, true, 0xFF000000u), VInt(DE_SN),
             VInt(faHerbst)}),
        Cat({VStr("@PVD_FERIEN@"), VInt(1), VInt(1),
             PeriodValues("X", 1, 10, 2024, 19, 10, 2024, false, true, 0xFF000000u), VInt(16),
             VInt(faHerbst)}),
        Cat({VStr("@PVD_FERIEN@"), VInt(1), VInt(1),
             PeriodValues("X", 1, 10, 2024, 19, 10, 2024, false, true, 0xFF000000u), VInt(DE_SN),
             VInt(9)}),
    };
    // The third file fails through kind 9. In all three the magic and the header are in order, so
    // the refusal has to come from checking the values of the entry.
    for (const QByteArray &bad : cases) {
        FFolder.Put(QStringLiteral("SFerien.pvd3"), bad);
        EXPECT_FALSE(again.Read());
        ASSERT_EQ(again.Count(), 1);
        // The damaged files also hold one entry each, so the count could not tell the two apart.
        // The name can: it has to be the earlier "Herbst" and not "X".
        EXPECT_EQ(again.Items(0)->FName, QStringLiteral("Herbst"));
    }
}

TEST_F(Periods, VacationFileAndOldFormat)
{
    // The older file: Int (unused), category, name, start, end, shown, GDI colour.
    FFolder.Put(QStringLiteral("FerienUrlaub.dcl"),
                Cat({VInt(2),     VInt(7),        VInt(ukUrlaub2), VStr("Sylt"),   VInt(1),
                     VInt(7),     VInt(2024),     VInt(14),        VInt(7),        VInt(2024),
                     VBool(true), VInt(0x0000FF), VInt(0),         VInt(ukSonst1), VStr("Kur"),
                     VInt(2),     VInt(9),        VInt(2024),      VInt(20),       VInt(9),
                     VInt(2024),  VBool(false),   VInt(0x00FF00)}));
    // The folder holds only the older file, so Read has to fall back on it.
    TUrlaube urlaube;
    ASSERT_TRUE(urlaube.Read());
    ASSERT_EQ(urlaube.Count(), 2);
    const TUrlaubInfo *sylt = urlaube.Items(0);
    EXPECT_EQ(sylt->FName, QStringLiteral("Sylt"));
    // An older record has no group and no gross flag. The entry goes to the standard group and
    // stays net.
    EXPECT_EQ(sylt->FGruppe, StandardGruppe());
    EXPECT_EQ(sylt->FKategorie, ukUrlaub2);
    // A GDI colour keeps red in its lowest byte, so 0x0000FF turns into 0xFFFF0000 with full
    // opacity in front.
    EXPECT_EQ(sylt->FFarbe, 0xFFFF0000u);
    EXPECT_FALSE(sylt->FBrutto);
    EXPECT_TRUE(urlaube.IstInUrlaub(StandardGruppe(), ukUrlaub2, D(2024, 7, 10)));
    EXPECT_FALSE(urlaube.IstInUrlaub(StandardGruppe(), ukUrlaub1, D(2024, 7, 10)));
    // 10 September lies within "Kur", 2 to 20 September, but that entry is stored as not shown and
    // therefore does not count.
    EXPECT_FALSE(urlaube.IstInUrlaub(StandardGruppe(), ukSonst1, D(2024, 9, 10)));
    EXPECT_EQ(sylt->NameUndZeit(), QStringLiteral("Sylt [01.07.2024 - 14.07.2024]"));
    // Reading the older file does not create the new one; that takes the Write below.
    EXPECT_FALSE(QFile::exists(FFolder.Path(QStringLiteral("Urlaube.pvd3"))));

    urlaube.Write();
    const QByteArray bytes = FFolder.Get(QStringLiteral("Urlaube.pvd3"));
    // This compares the header and the first entry. The second entry is covered by the reading and
    // writing again below, which has to give the same bytes.
    EXPECT_TRUE(bytes.startsWith(
        Cat({VStr("@PVD_URLAUB@"), VInt(1), VInt(2),
             PeriodValues("Sylt", 1, 7, 2024, 14, 7, 2024, false, true, 0xFFFF0000u), VInt(0),
             VInt(ukUrlaub2), VBool(true), VBool(false), VBool(false)})));
    TUrlaube again;
    ASSERT_TRUE(again.Read());
    again.Write();
    EXPECT_EQ(FFolder.Get(QStringLiteral("Urlaube.pvd3")), bytes);
}

TEST_F(Periods, DamagedOldVacationFileTakesNothing)
{
    // The count announces two entries. "Sylt" is complete, and the data end after the first number
    // of the second entry.
    FFolder.Put(QStringLiteral("FerienUrlaub.dcl"),
                Cat({VInt(2), VInt(7), VInt(ukUrlaub2), VStr("Sylt"), VInt(1), VInt(7), VInt(2024),
                     VInt(14), VInt(7), VInt(2024), VBool(true), VInt(0x0000FF), VInt(0)}));
    TUrlaube urlaube;
    urlaube.AddInfo(new TUrlaubInfo(StandardGruppe(), ukFerien1));
    EXPECT_FALSE(urlaube.Read());
    // The sound first record must not be added before the second has been read, or the count would
    // be 2.
    EXPECT_EQ(urlaube.Count(), 1);
}

TEST_F(Periods, PaintFillsWithThePeriodsOrTheOtherColour)
{
    TUrlaube urlaube;
    auto *info = new TUrlaubInfo(StandardGruppe(), ukUrlaub1);
    info->SetStartDate(D(2024, 3, 4));
    info->SetEndeDate(D(2024, 3, 8));
    info->FFarbe = 0xFF00FF00u;
    // The vacation's form of this call is given country and state, whereas a school holiday gets
    // its state in the constructor.
    info->UpdateStartEnde(st_DE, DE_HE);
    urlaube.AddInfo(info);
    QImage image(30, 10, QImage::Format_ARGB32);
    // White shows where nothing was painted.
    image.fill(0xFFFFFFFFu);
    {
        // The block ends the painter before the pixels are read from the image.
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        // Colour 0 asks for the period's own colour, any other value given here replaces it. 5
        // March becomes green, 6 March red, and 9 March, one day past the end, stays white.
        urlaube.PaintZeitraum(graphics, TGPRectF {0, 0, 10, 10}, StandardGruppe(), ukUrlaub1, 5, 3,
                              2024, 0);
        urlaube.PaintZeitraum(graphics, TGPRectF {10, 0, 10, 10}, StandardGruppe(), ukUrlaub1, 6, 3,
                              2024, 0xFFFF0000u);
        urlaube.PaintZeitraum(graphics, TGPRectF {20, 0, 10, 10}, StandardGruppe(), ukUrlaub1, 9, 3,
                              2024, 0xFFFF0000u);
    }
    EXPECT_EQ(image.pixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(15, 5), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(25, 5), 0xFFFFFFFFu);
}

TEST(DayPeriodSettings, ColourFormByLayoutVersion)
{
    TTagFerienInfos infos;
    infos.GetItems(ukUrlaub3).FAnzeigen = true;
    infos.GetItems(ukUrlaub3).FFarbe = 0xFF123456u;
    TMemoryStream stream;
    {
        // The writer ends with this block, so the stream is looked at after writing is complete.
        TWriter writer(stream, 1024);
        infos.Write(writer);
    }
    // The first category was not changed, so the stream has to begin with the standard values. The
    // colour takes the 64-bit form.
    const QByteArray standard = Cat(
        {VBool(false), VInt(0), VInt(6), VInt(6), VInt(6), VBool(false), VInt64(0xFF9ACD32u)});
    EXPECT_TRUE(stream.Bytes().startsWith(standard));
    {
        // The version in force while reading decides the form of the colour. The scope limits it
        // to this block, so the reading as version 12 below sets its own.
        TLeseVersionScope version(ProgLayoutVersion, ProgDateiVersion);
        TTagFerienInfos again;
        // After writing, the stream stands at its end and has to be wound back.
        stream.seek(0);
        TReader reader(stream, 1024);
        again.Read(reader);
        EXPECT_EQ(again.GetItems(ukUrlaub3).FFarbe, 0xFF123456u);
        EXPECT_TRUE(again.GetItems(ukUrlaub3).FAnzeigen);
    }
    // Before version 13 the colour is a GDI colour: 0x0000FF is red.
    QByteArray old;
    // One equal record per category, with the colour as a plain integer. The four numbers 1 to 4
    // fill the cell, and the last of them is Bottom.
    for (int i = 0; i < UKategorieAnzahl; ++i)
        old += Cat({VBool(true), VInt(1), VInt(2), VInt(3), VInt(4), VBool(true), VInt(0x0000FF)});
    TLeseVersionScope version(12);
    TMemoryStream oldStream(old);
    TReader reader(oldStream, 1024);
    TTagFerienInfos fromOld;
    fromOld.Read(reader);
    EXPECT_EQ(fromOld.GetItems(ukSonst4).FFarbe, 0xFFFF0000u);
    EXPECT_EQ(fromOld.GetItems(ukSonst4).FZelle.Bottom, 4);
}

// A deleted group leaves its vacations to the standard group, and the file says so at once.
TEST_F(Periods, DeletedGroupHandsItsVacationsOn)
{
    TTerminGruppe *gruppe = TerminGruppen().AddGruppe(QStringLiteral("Familie"));
    TUrlaube urlaube;
    urlaube.AddInfo(new TUrlaubInfo(gruppe, ukUrlaub1));
    urlaube.AddInfo(new TUrlaubInfo(StandardGruppe(), ukUrlaub2));
    EXPECT_EQ(urlaube.CountGruppe(gruppe), 1);
    // The vacations hold a pointer to their group, so they are moved first and the group is
    // deleted after that.
    urlaube.DeleteGruppe(gruppe);
    TerminGruppen().DelGruppe(gruppe);
    EXPECT_EQ(urlaube.CountGruppe(StandardGruppe()), 2);
    TUrlaube again;
    // The test never calls Write itself. That this succeeds shows DeleteGruppe has written the
    // file.
    ASSERT_TRUE(again.Read());
    EXPECT_EQ(again.CountGruppe(StandardGruppe()), 2);
}
