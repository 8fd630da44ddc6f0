/*
 * Checks the texts a TFeldText builds from the current date, the calendar's period, holidays and
 * appointments, and then how they are painted. The inputs are mostly program-wide: CurrentDate(),
 * a callback that supplies the surroundings, the holiday and appointment lists and the active
 * layout. The fixtures set these before a test and put back or detach what they changed, and tests
 * that add list entries remove them again. Builder tests compare strings directly; paint tests
 * draw through MaleFeld and Blatt into an image or a PDF and examine pixels, words or the text
 * laid out. The last group puts fields on the pages of a real calendar layout to see which year
 * they name.
 */
#include "calfields/OPV_FeldText.h"

#include "base/DateTime.h"
#include "base/ProgIdentity.h"
#include "base/SortList.h"
#include "calendar/CalendarTestSupport.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_Termine.h"
#include "calendar/OPV_TermineEinzel.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/PdfWords.h"
#include "support/TestEnvironment.h"
#include "text/FontInfo.h"
#include "text/TextInfo.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <ostream>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Roman numerals written out digit by digit from their own table of thousands, hundreds, tens and
// ones, independent of the program's table of 1 to 100.
QString TestRoman(int value)
{
    // Four entries limit the routine to values from 0 to 3999; anything larger reads past the
    // table.
    static const char *const thousands[] = {"", "M", "MM", "MMM"};
    static const char *const hundreds[]
        = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
    static const char *const tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
    static const char *const ones[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    // Each decimal place picks its own entry: 2024 gives "MM", nothing for the hundreds, "XX" and
    // "IV", together MMXXIV.
    return QString::fromLatin1(thousands[value / 1000]) + hundreds[(value / 100) % 10]
        + tens[(value / 10) % 10] + ones[value % 10];
}

// The page's date and the document's period for the life of a test.
class FeldTextBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CurrentDate() returns a reference to the date shared by the program, so the old value is
        // kept here and written back in TearDown.
        FAlt = CurrentDate();
        Setze(2025, 3);
        // The callback reads FUmgebung anew at each call, so a test can change the period or the
        // appointment group after SetUp and the builders see it at once.
        SetKalTextUmgebungQuelle([this] { return FUmgebung; });
    }
    void TearDown() override
    {
        // The callback holds this, so it has to be removed before the fixture is destroyed.
        SetKalTextUmgebungQuelle({});
        CurrentDate() = FAlt;
    }
    static void Setze(int jahr, int monat)
    {
        CurrentDate().Year = jahr;
        CurrentDate().Month = monat;
        // Takes the ISO week of the month's first day. 1 March 2025 is a Saturday in week 9, which
        // began on 24 February; the week periods tested below therefore start in the month before.
        CurrentDate().Week = QDate(jahr, monat, 1).weekNumber();
    }

    TKalTextUmgebung FUmgebung;
    TCurrentDate FAlt;
};

struct OffsetCase
{
    // Starting year and month, the offset in months, and the year and month that must be shown.
    int jahr, monat, offset, shownJahr, shownMonat;
};

class FeldTextOffsetTest : public FeldTextBuilderTest,
                           public ::testing::WithParamInterface<OffsetCase>
{
};

TEST_P(FeldTextOffsetTest, MonthOffsetsCarryWholeYearsBothWays)
{
    const OffsetCase &c = GetParam();
    // Replaces the date set by SetUp with the one of the case; the field reads it only when
    // ShownMonth and ShownYear are called.
    Setze(c.jahr, c.monat);
    TFeldText feld(nullptr, nullptr, 0, 0);
    feld.FMonOffset = c.offset;
    EXPECT_EQ(feld.ShownMonth(), c.shownMonat);
    EXPECT_EQ(feld.ShownYear(), c.shownJahr);
}

// The cases sit on the year boundaries, where division and remainder of negative numbers go wrong
// easily. January 2025 less 13 months is December 2023: one month back reaches December 2024,
// twelve more take off a whole year. An offset of -12 keeps the month and changes only the year.
INSTANTIATE_TEST_SUITE_P(Table,
                         FeldTextOffsetTest,
                         ::testing::Values(OffsetCase {2025, 1, -1, 2024, 12},
                                           OffsetCase {2025, 12, 13, 2027, 1},
                                           OffsetCase {2025, 5, 0, 2025, 5},
                                           OffsetCase {2025, 1, -12, 2024, 1},
                                           OffsetCase {2025, 1, -13, 2023, 12},
                                           OffsetCase {2025, 3, -27, 2022, 12},
                                           OffsetCase {2025, 12, 24, 2027, 12},
                                           OffsetCase {2025, 6, -30, 2022, 12}));

TEST_F(FeldTextBuilderTest, RomanYearsFrom2000To2100AgreeWithAnIndependentRoutine)
{
    for (int jahr = 2000; jahr <= 2100; ++jahr) {
        // Variable 11 is the Roman year, the same one "{RJ}" names in a free text. The arguments
        // behind the index are week, month and year.
        EXPECT_EQ(GetVariablenText(11, 1, 1, jahr), TestRoman(jahr)) << jahr;
        EXPECT_EQ(ErsetzeVariablen(QStringLiteral("<{RJ}>"), 1, 1, jahr),
                  QLatin1Char('<') + TestRoman(jahr) + QLatin1Char('>'));
    }
    // One year outside either end of the range the result falls back to ordinary digits.
    EXPECT_EQ(GetVariablenText(11, 1, 1, 1999), QStringLiteral("1999"));
    EXPECT_EQ(GetVariablenText(11, 1, 1, 2101), QStringLiteral("2101"));
    // The year field shows Roman numerals only within the same years.
    TFeldText feld(nullptr, nullptr, 0, 0);
    feld.FJahrRoem = true;
    Setze(2024, 6);
    EXPECT_EQ(feld.JahrText(), QStringLiteral("MMXXIV"));
    Setze(1999, 6);
    EXPECT_EQ(feld.JahrText(), QStringLiteral("1999"));
}

TEST_F(FeldTextBuilderTest, TheVariablesGiveTheirValues)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    // Week 7, September 2025.
    const Case cases[] = {
        {"{M}", "September"}, {"{M3}", "Sep"},
        {"{M2}", "Se"},       {"{M1}", "S"},
        {"{m}", "9"},         {"{0m}", "09"},
        {"{m.}", "9."},       {"{0m.}", "09."},
        {"{Rm}", "IX"},       {"{Rm.}", "IX."},
        {"{J}", "2025"},      {"{W}", "7"},
        {"{0W}", "07"},       {"{RW}", "VII"},
        {"{VM}", "Januar"},   {"{VJ}", "2000"},
        {"{BM}", "Dezember"}, {"{BJ}", "2000"},
        {"{ZR}", "2000"},     {"{M} {J} {M}", "September 2025 September"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ErsetzeVariablen(QString::fromUtf8(c.text), 7, 9, 2025),
                  QString::fromUtf8(c.expected))
            << c.text;
    // The valid indexes run from 0 to 22; the first one beyond gives an empty text and no error.
    EXPECT_EQ(GetVariablenText(23, 7, 9, 2025), QString());
    TStrings namen;
    GetVariablenNamen(namen);
    ASSERT_EQ(namen.Count(), 23);
    EXPECT_EQ(namen.Strings(1), QStringLiteral("Monatsname 3 Zeichen: (\"Sep\")"));
    // Each name carries its variable index in the object slot, as a number cast to a pointer and
    // not as an address. It must not be dereferenced or freed.
    EXPECT_EQ(namen.Objects(22), reinterpret_cast<void *>(intptr_t(22)));
}

// A free text is searched and replaced only: format characters stay exactly as typed.
TEST_F(FeldTextBuilderTest, AFreeTextKeepsFormatCharactersAsTyped)
{
    // Names are matched with regard to case, so {j} stays while both {J} are replaced. Passing the
    // text through a formatting function such as QString::arg would swallow the %1.
    EXPECT_EQ(ErsetzeVariablen(QStringLiteral("%1 %s %d %% {J} {j} {J}%n"), 7, 9, 2025),
              QStringLiteral("%1 %s %d %% 2025 {j} 2025%n"));
    TFeldText feld(nullptr, nullptr, 0, 0);
    feld.FVarTextText = QStringLiteral("%s-{m}-%1");
    EXPECT_EQ(feld.VariablenText(), QStringLiteral("%s-3-%1"));
}

TEST_F(FeldTextBuilderTest, ThePeriodOfTheCalendarInOneOrTwoLines)
{
    FUmgebung.StartMonat = 9;
    FUmgebung.StartJahr = 2025;
    FUmgebung.EndeMonat = 8;
    FUmgebung.EndeJahr = 2026;
    EXPECT_EQ(GetVariablenText(21, 1, 1, 2025), QStringLiteral("September 2025 - August 2026"));
    EXPECT_EQ(GetVariablenText(22, 1, 1, 2025), QStringLiteral("September 2025 -\r\nAugust 2026"));
    FUmgebung.EndeJahr = 2025;
    // Start and end now lie in the same year, and that alone brings the short form: the months are
    // still 9 and 8.
    EXPECT_EQ(GetVariablenText(21, 1, 1, 2025), QStringLiteral("2025"));
}

// The working days of every month 2025-2030 in two states against the table written from the
// holiday laws: Monday to Friday (or Saturday) less the statutory days off among them.
TEST_F(FeldTextBuilderTest, WorkingDayVariablesAgreeWithTheLawInTwoStates)
{
    for (const TOrgEinheit land : {DE_BY, DE_NW}) {
        // Lives for one pass of the outer loop and provides the holidays of that state; the
        // expected days come from the separate table, so the program is not compared with itself.
        const test::GermanHolidays holidays(2025, land);
        for (const test::TGesetzlicheFreieTage &gesetz : test::GesetzlicheFreieTage()) {
            if (gesetz.Einheit != land || gesetz.Jahr < 2025 || gesetz.Jahr > 2030)
                continue;
            for (int monat = 1; monat <= 12; ++monat) {
                int bisFreitag = 0;
                int bisSamstag = 0;
                // Counts day by day until the month changes. A day off on a Saturday lowers only
                // the second count, one on a Sunday neither. May 2025 in Bavaria has 22 days from
                // Monday to Friday and 5 Saturdays; 1 May and Ascension Day both fall on a
                // Thursday, which leaves 20 and 25.
                for (QDate tag(gesetz.Jahr, monat, 1); tag.month() == monat; tag = tag.addDays(1)) {
                    const bool frei = std::find(gesetz.Tage.begin(), gesetz.Tage.end(), tag)
                        != gesetz.Tage.end();
                    bisFreitag += tag.dayOfWeek() <= 5 && !frei ? 1 : 0;
                    bisSamstag += tag.dayOfWeek() <= 6 && !frei ? 1 : 0;
                }
                // The text must read "20/25" in that example. The week argument is a mere filler,
                // as both variables depend on month and year.
                const QString text
                    = ErsetzeVariablen(QStringLiteral("{A-}/{A+}"), 1, monat, gesetz.Jahr);
                EXPECT_EQ(text, QStringLiteral("%1/%2").arg(bisFreitag).arg(bisSamstag))
                    << gesetz.Region.toStdString() << " " << gesetz.Jahr << "-" << monat;
            }
        }
    }
}

TEST_F(FeldTextBuilderTest, ListPeriodsEndOnTheirLastDay)
{
    TFeldText feld(nullptr, nullptr, 0, 0);
    struct Case
    {
        bool wochen;
        int anzahl;
        QDate von, bis;
    };
    // March 2025; 1 March is a Saturday, the week base date the Monday before.
    const Case cases[] = {
        {false, 1, QDate(2025, 3, 1), QDate(2025, 3, 31)},
        {false, 2, QDate(2025, 3, 1), QDate(2025, 4, 30)},
        {false, 0, QDate(2025, 3, 1), QDate(2025, 3, 31)}, // held to one month
        {false, 99, QDate(2025, 3, 1), QDate(2026, 2, 28)}, // held to twelve
        {true, 1, QDate(2025, 2, 24), QDate(2025, 3, 2)},
        {true, 2, QDate(2025, 2, 24), QDate(2025, 3, 9)},
        {true, -5, QDate(2025, 2, 24), QDate(2025, 3, 2)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(feld.PeriodStart(c.wochen), c.von) << c.wochen << " " << c.anzahl;
        EXPECT_EQ(feld.PeriodEnd(c.wochen, c.anzahl), c.bis) << c.wochen << " " << c.anzahl;
    }
}

// A school holiday and an appointment beginning on 1 April belong to April: a month's list of
// March shows neither, as the holiday list shows no holiday of the next month.
TEST_F(FeldTextBuilderTest, OneMonthListsStopBeforeTheNextMonth)
{
    TFeldText feld(nullptr, nullptr, 0, 0);
    auto *maerz = new TFerienInfo(DE_BW);
    maerz->FName = QStringLiteral("Märzferien");
    maerz->SetStartDate(test::D(2025, 3, 10));
    maerz->SetEndeDate(test::D(2025, 3, 14));
    // The qualified name calls the version of TFerienUrlaub even if TFerienInfo has one of its
    // own. It follows the setting of both dates.
    maerz->TFerienUrlaub::UpdateStartEnde(st_DE, DE_BW);
    auto *april = new TFerienInfo(DE_BW);
    april->FName = QStringLiteral("Osterferien");
    // Begins one day after the period of March ends. A comparison that lets the first day of the
    // next month through would list it.
    april->SetStartDate(test::D(2025, 4, 1));
    april->SetEndeDate(test::D(2025, 4, 11));
    april->TFerienUrlaub::UpdateStartEnde(st_DE, DE_BW);
    Schulferien().AddInfo(maerz);
    Schulferien().AddInfo(april);
    QStringList texte;
    std::vector<ARGB> farben;
    feld.FerienEintraege(texte, farben);
    // The entries go out of the shared list before the check, so a failing comparison leaves
    // nothing behind for later tests.
    Schulferien().DeleteInfo(maerz);
    Schulferien().DeleteInfo(april);
    EXPECT_EQ(texte, QStringList {QStringLiteral("10. - 14. Märzferien")});

    TTerminGruppe gruppe(1, QStringLiteral("Test"));
    // Only the address is stored, so gruppe has to live until the appointment list has been built.
    FUmgebung.TerminGruppe = &gruppe;
    auto *termin = new TETerminInfo(&gruppe);
    termin->FText = QStringLiteral("Aprilscherz");
    termin->FBeginn = test::At(2025, 4, 1, 9);
    termin->FEnde = test::At(2025, 4, 1, 10);
    auto *vorher = new TETerminInfo(&gruppe);
    vorher->FText = QStringLiteral("Zahnarzt");
    vorher->FBeginn = test::At(2025, 3, 31, 8, 30);
    vorher->FEnde = test::At(2025, 3, 31, 9);
    ETermine().AddInfo(termin);
    ETermine().AddInfo(vorher);
    std::vector<HatchStyle> muster;
    // Starts at 0 so that the -1 expected at the end can only come from TerminEintraege.
    int32_t neueZeile = 0;
    feld.FTermWTermine = false;
    feld.TerminEintraege(texte, farben, muster, neueZeile);
    ETermine().DeleteInfo(termin);
    ETermine().DeleteInfo(vorher);
    // texte still held the school holiday from the first half, so the comparison also shows that
    // the builder replaces the list and does not append to it.
    EXPECT_EQ(texte, QStringList {QStringLiteral("31. 08:30 - 09:00 : Zahnarzt")});
    EXPECT_EQ(neueZeile, -1);
}

TEST_F(FeldTextBuilderTest, EntriesJoinIntoLinesWithLineFeedAndReturn)
{
    const QStringList eintraege {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // Widths are passed in and not measured, so the breaks can be worked out by hand: three
    // entries of 10 with two separators of 5 make 40, well within 100.
    const std::vector<float> breiten {10, 10, 10};
    const QString trenner = QStringLiteral(" • ");
    // Everything fits: one line joined by the separator.
    EXPECT_EQ(ListenZeilen(eintraege, breiten, trenner, 5, 100, false, true),
              QStringLiteral("a • b • c"));
    // One line each.
    EXPECT_EQ(ListenZeilen(eintraege, breiten, trenner, 5, 100, true, true),
              QStringLiteral("a\n\rb\n\rc"));
    // A line exactly as wide as the space: the holiday list breaks, the school holidays do not.
    EXPECT_EQ(ListenZeilen(eintraege, breiten, trenner, 5, 25, false, true),
              QStringLiteral("a\n\rb\n\rc"));
    // Two entries and a separator are 10 + 5 + 10 = 25, exactly the space given. The last argument
    // decides this tie: true breaks at equal width, false only beyond it. The third entry would
    // bring the line to 40 and breaks in both cases.
    EXPECT_EQ(ListenZeilen(eintraege, breiten, trenner, 5, 25, false, false),
              QStringLiteral("a • b\n\rc"));
}

TEST_F(FeldTextBuilderTest, WeekTextAndListNames)
{
    Setze(2025, 3);
    TFeldText feld(nullptr, nullptr, 0, 0);
    // March 2025 starts in week 9.
    EXPECT_EQ(feld.KalWocheText(), QStringLiteral("9. Woche"));
    feld.FKWoTextVorKW = true;
    feld.FKWoText = QStringLiteral("KW ");
    feld.FKWoOffset = 2;
    feld.FKWoFormat = tfZahl0;
    // Week 9 plus the offset of 2 gives 11. The format with a leading zero has no effect on a
    // number of two digits.
    EXPECT_EQ(feld.KalWocheText(), QStringLiteral("KW 11"));
    // The backslashes keep the question marks apart: where trigraphs are honoured, two of them
    // followed by > would turn into a closing brace.
    EXPECT_EQ(feld.GetText(0, 0), QStringLiteral("<\?\?\?>"));
    feld.FTextType = ttMon;
    EXPECT_EQ(feld.GetText(0, 0), QStringLiteral("<?Monats-Text?>"));
    PMonatsText text = NewMonatsText();
    text->mtText = QStringLiteral("März");
    // Index 2 is March, because the texts count from 0 while CurrentDate().Month counts from 1.
    feld.SetMonatsText(2, std::move(text));
    EXPECT_EQ(feld.GetText(0, 0), QStringLiteral("März"));
    feld.FTextType = ttVar;
    feld.FVarText = vtMonatJahr;
    EXPECT_EQ(feld.GetText(0, 0), QStringLiteral("März 2025"));
    feld.FVarText = vtFeiertag;
    // For a list kind GetText returns only the name of the list. The entries come from separate
    // builders such as FeiertagEintraege.
    EXPECT_EQ(feld.GetText(0, 0), QStringLiteral("Feier-/Sonder-/Festtage"));
    EXPECT_EQ(feld.DatumFormat(), QStringLiteral("dd."));
}

TEST_F(FeldTextBuilderTest, MovingMonthlyTextsShiftsTheOthers)
{
    TFeldText feld(nullptr, nullptr, 0, 0);
    for (int i = 0; i < 12; ++i) {
        PMonatsText text = NewMonatsText();
        // Each text is its own starting index, so the joined string shows the order directly.
        text->mtText = QString::number(i);
        feld.SetMonatsText(i, std::move(text));
    }
    const auto texte = [&feld] {
        QStringList out;
        for (int i = 0; i < 12; ++i)
            out << feld.GetMonatsText(i)->mtText;
        return out.join(QLatin1Char(','));
    };
    // Takes the text out at 0 and puts it in at 11; those between move down by one. The opposite
    // call must restore the starting order exactly.
    feld.MoveMonTexte(0, 11);
    EXPECT_EQ(texte(), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,0"));
    feld.MoveMonTexte(11, 0);
    EXPECT_EQ(texte(), QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11"));
    // Swaps two places and leaves the rest alone, unlike the move above.
    feld.ExchangeMonTexte(0, 5);
    EXPECT_EQ(feld.GetMonatsText(0)->mtText, QStringLiteral("5"));
    EXPECT_EQ(feld.GetMonatsText(12), nullptr);
    // An index past December has to be tolerated: reading gives null, and writing must not touch
    // memory behind the twelve places.
    feld.SetMonatsText(12, NewMonatsText());
}

// ----- painting -----

// Paints a field's text with its top left corner at x, y.
void MaleFeld(TMyGraphics &g, TFeldText &feld, float x, float y)
{
    const GraphicsState state = g.Save();
    // PaintFieldText expects the origin in the middle of the field, with a rectangle running from
    // minus half to plus half of its size. Save and Restore keep the shift from adding up when
    // several fields are painted one after another.
    g.TranslateTransform(x + feld.Width() / 2, y + feld.Height() / 2);
    const TGPRectF rect {-feld.Width() / 2, -feld.Height() / 2, feld.Width(), feld.Height()};
    feld.PaintFieldText(&g, rect, rect);
    g.Restore(state);
}

// A white picture of a sheet extent (tenths of a millimetre) at 2 pixels per millimetre, painted
// in sheet units as the page view paints.
QImage Blatt(float breite, float hoehe, const std::function<void(TMyGraphics &)> &male)
{
    // Ten sheet units make a millimetre and a millimetre gets 2 pixels, so 5 units fall on one
    // pixel: a field of 600 by 200 gives a picture of 120 by 40. The 2000 dots per metre state the
    // same resolution to Qt, which needs it for font sizes given in points.
    QImage bild(int(breite / 5), int(hoehe / 5), QImage::Format_ARGB32);
    bild.fill(Qt::white);
    bild.setDotsPerMeterX(2000);
    bild.setDotsPerMeterY(2000);
    QPainter painter(&bild);
    {
        TMyGraphics g(&painter, false, false);
        g.SetFaktor(0.1f);
        g.SetPageScale(0.1f);
        male(g);
    }
    painter.end();
    return bild;
}

class FeldTextPaintTest : public FeldTextBuilderTest
{
protected:
    void SetUp() override
    {
        // The base part has to run first, because it saves the date and installs the callback;
        // TearDown undoes things in the reverse order.
        FeldTextBuilderTest::SetUp();
        Feiertage().Clear();
        Feiertage().StandardFeiertageAlle();
        // Holidays are computed for 2027, which is why the tests that depend on them set their
        // date in that year.
        BerechneFeiertage(2027, true);
        FAuswahl.SetDefault();
        for (int i = 0; i < FAuswahl.Count(); ++i) {
            // Clears the country of each selection slot, so that only slots filled by Waehle add
            // names to a legend. Filling is switched on because the legend also returns the fill
            // of each entry.
            FAuswahl.GetInfo(i).FAnzStaat = st_XY;
            FAuswahl.GetInfo(i).FFuelStaat->SetDoFill(true);
        }
        SetAktLayoutFeiertage(&FAuswahl);
    }
    void TearDown() override
    {
        // The layout selection is a member of this fixture and known to the program by address
        // only, so it is detached before the fixture goes.
        SetAktLayoutFeiertage(nullptr);
        FTHFeiertage().Clear();
        FeldTextBuilderTest::TearDown();
    }
    void Waehle(int index, TStaat staat, TOrgEinheit einheit = OE_XY)
    {
        TLHFeiertagInfo &info = FAuswahl.GetInfo(index);
        info.FAnzStaat = staat;
        // OE_XY stands for no region: the slot then covers the whole country. With a region such
        // as DE_BY the selection is narrowed to it.
        info.FNurOrgEinh = einheit != OE_XY;
        info.FAnzOrgEinh = einheit;
    }
    static std::unique_ptr<TFeldText> Feld(TVarText art, float breite, float hoehe)
    {
        auto feld = std::make_unique<TFeldText>(nullptr, nullptr, 0, 0);
        feld->SetWidth(breite);
        feld->SetHeight(hoehe);
        feld->FTextType = ttVar;
        feld->FVarText = art;
        // The field has no parent here, so it gets a font of its own; a fixed family and size also
        // keep the line breaks repeatable.
        feld->SetUseParentFont(false);
        feld->DefinedFontInfo().SetName(QStringLiteral("Liberation Sans"));
        feld->DefinedFontInfo().SetSize(9);
        return feld;
    }
    TLayoutFeiertage FAuswahl;
};

TEST_F(FeldTextPaintTest, TheHolidayListHasNoHyphenationMarksAndBreaksWithLineFeedReturn)
{
    Waehle(0, st_AT);
    Setze(2027, 12);
    auto feld = Feld(vtFeiertag, 2000, 400);
    feld->FFeierZeile = true;
    QImage bild(400, 100, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    TMyGraphics g(&painter, false, true);
    MaleFeld(g, *feld, 0, 0);
    painter.end();
    // OutText holds what the last painting laid out, so it is read after MaleFeld; before that it
    // would not contain this list.
    const QString text = feld->OutText();
    // The names carry break marks ("Weih¬¦nachts¬tag"); the painted list none.
    EXPECT_TRUE(feld->FeiertagEintraege().join(QString()).contains(QChar(0x00AC)));
    EXPECT_TRUE(text.contains(QStringLiteral("1. Weihnachtstag"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(0x00AC)));
    EXPECT_FALSE(text.contains(QChar(0x00A6)));
    EXPECT_TRUE(text.contains(QStringLiteral("\n\r")));
    EXPECT_FALSE(text.contains(QStringLiteral("\r\n")));
}

TEST_F(FeldTextPaintTest, ALegendWithAllShowsNothingWithoutAHolidayInThePeriod)
{
    Waehle(0, st_DE);
    Waehle(1, st_AT);
    Setze(2027, 2); // February: no public holiday in either country
    auto feld = Feld(vtLandName, 1000, 300);
    QStringList texte;
    std::vector<TFillInfo *> fuellungen;
    // With the field's initial choice both countries appear although February has no holiday for
    // either, so the emptiness checked below comes from alnAlle.
    feld->LandNameEintraege(texte, fuellungen);
    ASSERT_EQ(texte.size(), 2);
    EXPECT_EQ(texte[0], QStringLiteral("= %1 (%2)").arg(StaatName(st_DE), StaatCode(st_DE)));
    EXPECT_NE(fuellungen[0], nullptr);
    feld->FLNAnzeige = alnAlle;
    // Both lists still hold two entries from the call before and must come back empty, not merely
    // unextended.
    feld->LandNameEintraege(texte, fuellungen);
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QLatin1Char('|')).toStdString();
    Setze(2027, 1); // New Year in both
    feld->LandNameEintraege(texte, fuellungen);
    EXPECT_EQ(texte.size(), 2);
    // The week of 6 to 12 December 2027 holds 8 December, a holiday in Austria only.
    Setze(2027, 12);
    feld->FLNAnzeige = alnAnzeige;
    feld->FLNWochen = true;
    // 1 December 2027 lies in week 48, from 29 November to 5 December. The week offset of 1 moves
    // the legend's period to week 49, from the 6th to the 12th.
    feld->FKWoOffset = 1;
    feld->LandNameEintraege(texte, fuellungen);
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].contains(StaatName(st_AT)));
}

// The count of pixels a field's text leaves on white, painted at 2 pixels per millimetre.
int DunklePixel(TFeldText &feld)
{
    const QImage bild
        = Blatt(feld.Width(), feld.Height(), [&feld](TMyGraphics &g) { MaleFeld(g, feld, 0, 0); });
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            dunkel += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
    return dunkel;
}

TEST_F(FeldTextPaintTest, AnEmptyFixedTextShowsItsMarkABlankTextNothing)
{
    auto feld = Feld(vtMonat, 600, 200);
    feld->FTextType = ttFix;
    // Large letters give enough dark pixels at this coarse resolution to stay clear of the limit
    // of 20.
    feld->DefinedFontInfo().SetSize(28);
    EXPECT_GT(DunklePixel(*feld), 20) << "an empty fixed text paints its mark";
    EXPECT_EQ(feld->OutText(), QStringLiteral("<\?\?\?>"));
    // Empty and blank are different cases: an empty text gets a visible mark so that the field can
    // be found, a text of spaces is taken as intended and leaves no mark.
    feld->SetText(QStringLiteral("   "));
    EXPECT_EQ(DunklePixel(*feld), 0);
    // A monthly text: the shown month's text, nothing for a month without one or a blank one.
    feld->FTextType = ttMon;
    PMonatsText text = NewMonatsText();
    text->mtText = QStringLiteral("März");
    feld->SetMonatsText(2, std::move(text));
    EXPECT_GT(DunklePixel(*feld), 20);
    feld->GetMonatsText(2)->mtText = QStringLiteral("  ");
    EXPECT_EQ(DunklePixel(*feld), 0) << "not even the characters laid out for the earlier text";
    feld->FMonOffset = 1;
    // March gets a visible text again before April is painted, so a fallback to the wrong month
    // would leave dark pixels. Painting shows nothing for a missing text, whereas GetText returns
    // the placeholder "<?Monats-Text?>".
    feld->GetMonatsText(2)->mtText = QStringLiteral("März");
    EXPECT_EQ(DunklePixel(*feld), 0) << "April has no text";
}

// A month's name printed to PDF is text: poppler reads it, inside the field, in an embedded font.
TEST_F(FeldTextPaintTest, APrintedMonthNameReadsInsideItsField)
{
    Setze(2027, 5);
    auto feld = Feld(vtMonat, 600, 200);
    feld->DefinedFontInfo().SetSize(28);
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pdf = ordner.filePath(QStringLiteral("monat.pdf"));
    const float links = 300;
    const float oben = 400;
    {
        QPdfWriter writer(pdf);
        // 254 dots per inch are 10 per millimetre, so a device dot equals one sheet unit. With
        // margins of 0 the field's corner then lies exactly at links and oben on the paper.
        writer.setResolution(254);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        {
            TMyGraphics g(&painter, false, false);
            g.SetFaktor(0.1f);
            g.SetPageScale(0.1f);
            MaleFeld(g, *feld, links, oben);
        }
        painter.end();
    }
    EXPECT_EQ(test::PdfText(pdf), QStringLiteral("Mai"));
    // In tenths of a millimetre.
    const std::vector<test::PdfWord> woerter = test::PdfWords(pdf, 254.0 / 72.0);
    ASSERT_EQ(woerter.size(), 1u);
    // The centre of the word is tested, not its box, as the box of a font may reach beyond the
    // letters that are visible.
    const QPointF mitte = woerter[0].Box.center();
    EXPECT_GT(mitte.x(), links);
    EXPECT_LT(mitte.x(), links + feld->Width());
    EXPECT_GT(mitte.y(), oben);
    EXPECT_LT(mitte.y(), oben + feld->Height());
    for (const test::PdfFont &font : test::PdfFonts(pdf))
        EXPECT_TRUE(font.Embedded) << font.Name.toStdString();
}

// Every variable kind and the legend with its boxes on one sheet:
// build/artifacts/calendar-texts.png.
TEST_F(FeldTextPaintTest, ArtifactCalendarTexts)
{
    Waehle(0, st_DE, DE_BY);
    Waehle(1, st_AT);
    Waehle(2, st_CH);
    Setze(2027, 5);
    // Setze chose week 17, that of 1 May. Week 20 runs from 17 to 23 May 2027 and is set
    // afterwards because Setze would overwrite it.
    CurrentDate().Week = 20;
    FUmgebung.StartMonat = 9;
    FUmgebung.StartJahr = 2026;
    FUmgebung.EndeMonat = 8;
    FUmgebung.EndeJahr = 2027;
    TTerminGruppe gruppe(1, QStringLiteral("Test"));
    FUmgebung.TerminGruppe = &gruppe;
    auto *termin = new TETerminInfo(&gruppe);
    termin->FText = QStringLiteral("Zahnarzt");
    termin->FBeginn = test::At(2027, 5, 12, 8, 30);
    termin->FEnde = test::At(2027, 5, 12, 9, 15);
    termin->FFarbe = 0xFF2E8B57u;
    ETermine().AddInfo(termin);
    auto *ferien = new TFerienInfo(DE_BY);
    ferien->FName = QStringLiteral("Pfingstferien");
    ferien->FFarbe = 0xFF4169E1u;
    ferien->SetStartDate(test::D(2027, 5, 18));
    ferien->SetEndeDate(test::D(2027, 5, 28));
    ferien->TFerienUrlaub::UpdateStartEnde(st_DE, DE_BY);
    Schulferien().AddInfo(ferien);
    FUmgebung.Bundesland = DE_BY;

    // A tile of the sheet: its caption and the changes to a fresh field. Each setup names only
    // what differs from the field that Feld returns, so the order of the tiles does not matter.
    struct Tafel
    {
        const char *caption;
        std::function<void(TFeldText &)> setup;
    };
    const Tafel tafeln[] = {
        {"Monat",
         [](TFeldText &f) {
             f.FVarText = vtMonat;
         }},
        {"Monat röm. mit Punkt",
         [](TFeldText &f) {
             f.FVarText = vtMonat;
             f.FMonatFormat = mfRoemP;
         }},
        {"Jahr röm.",
         [](TFeldText &f) {
             f.FVarText = vtJahr;
             f.FJahrRoem = true;
         }},
        {"Monat + Jahr (2 Zeilen)",
         [](TFeldText &f) {
             f.FVarText = vtMonatJahr;
             f.FJahrNeueZeile = true;
             f.FMonatGrossBst = true;
         }},
        {"Feiertage (2 Monate)",
         [](TFeldText &f) {
             f.FVarText = vtFeiertag;
             f.FFeierAnzahl = 2;
         }},
        {"Ferien / Urlaube",
         [](TFeldText &f) {
             f.FVarText = vtFerien;
         }},
        {"Sternzeichen",
         [](TFeldText &f) {
             f.FVarText = vtSZeichen;
             f.FSZZeitraum = true;
         }},
        {"Termine",
         [](TFeldText &f) {
             f.FVarText = vtTermine;
         }},
        {"Kalenderwoche",
         [](TFeldText &f) {
             f.FVarText = vtKWoche;
         }},
        {"Variablen",
         [](TFeldText &f) {
             f.FVarText = vtVariable;
             f.FVarTextText = QStringLiteral("{M3} {RJ} KW {0W} {A-}/{A+} %s {ZR}");
         }},
        {"Zyklische Termine",
         [](TFeldText &f) {
             f.FVarText = vtZTermine;
         }},
        {"Legende (Name/Abk.)",
         [](TFeldText &f) {
             f.FVarText = vtLandName;
         }},
        {"Legende breit, Abk.",
         [](TFeldText &f) {
             f.FVarText = vtLandName;
             f.FLNText = tlnAbkName;
             f.FLNFuellBreite = 2;
             f.FLNFuellRDicke = 3;
             f.FLNFuellRahmen = 0xFFC00000u;
         }},
        {"Fester Text",
         [](TFeldText &f) {
             f.FTextType = ttFix;
             f.SetText(QStringLiteral("Fest: %1 {J}"));
         }},
        {"Monatstext",
         [](TFeldText &f) {
             f.FTextType = ttMon;
             // Index 4 is May, the month set above; a text at another index would leave the tile
             // empty.
             PMonatsText text = NewMonatsText();
             text->mtText = QStringLiteral("Alles neu\r\nmacht der Mai");
             f.SetMonatsText(4, std::move(text));
         }},
    };
    const float zelleB = 900;
    const float zelleH = 420;
    const int spalten = 3;
    // Rounds up: 15 tiles in 3 columns give (15 + 2) / 3 = 5 rows, and a sixteenth tile would open
    // a sixth. The sheet grows with the table.
    const int zeilen = (int(std::size(tafeln)) + spalten - 1) / spalten;
    const QImage bild = Blatt(spalten * zelleB, zeilen * zelleH, [&](TMyGraphics &g) {
        TGPPen rahmen(0xFFB0B0B0u, 2);
        for (size_t i = 0; i < std::size(tafeln); ++i) {
            // Column from the remainder, row from the quotient. Tile 7 lies in column 1 and row 2,
            // at x = 900 and y = 840.
            const float x = float(i % spalten) * zelleB;
            const float y = float(i / spalten) * zelleH;
            g.DrawRectangle(&rahmen, TGPRectF {x, y, zelleB, zelleH});
            // The caption starts 360 units below the top of the tile. The field begins at 20 and
            // is 330 high, so it ends at 350 and does not run into the caption.
            g.DrawText(QString::fromUtf8(tafeln[i].caption),
                       TGPRectF {x + 10, y + zelleH - 60, zelleB - 20, 50}, 8, 0xFF606060u);
            auto feld = Feld(vtMonat, zelleB - 40, zelleH - 90);
            feld->TextInfo().FJustification = btjustLeft;
            tafeln[i].setup(*feld);
            MaleFeld(g, *feld, x + 20, y + 20);
        }
    });
    // Removed only now, since the lists are consulted while the tiles are being painted.
    ETermine().DeleteInfo(termin);
    Schulferien().DeleteInfo(ferien);
    // Looks at the middle of the first tile and asks only that it is not black; the sheet itself
    // is meant for the eye. It is saved only when an artifacts folder is given.
    EXPECT_GT(bild.pixelColor(bild.width() / 6, bild.height() / (2 * zeilen)).lightness(), 0);
    const QString folder = test::ArtifactsFolder();
    if (!folder.isEmpty())
        bild.save(QDir(folder).filePath(QStringLiteral("calendar-texts.png")));
}

// A printer for the layout that takes any sheet size and reports landscape throughout; setting the
// orientation has no effect.
class FeldTextTitelDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// A calendar of 2027: by months, turned into weeks as a week calendar field turns it, or turned
// after starting in March; the page shown last; what the year, month-and-year and "{VJ}" texts
// read on the title and special pages and on the calendar page.
struct TTitelFall
{
    const char *Name;
    int AnfangMonat;
    bool Wochen;
    TCurrentDate Gezeigt;
    const char *Titel;
    const char *Kalenderseite;
};

// GoogleTest finds this function through the namespace of TTitelFall and uses it to show the case
// in messages; without it the raw bytes of the struct would be printed.
void PrintTo(const TTitelFall &Fall, std::ostream *Aus)
{
    *Aus << Fall.Name;
}

class FeldTextTitelTest : public ::testing::TestWithParam<TTitelFall>
{
protected:
    void SetUp() override { FAlt = CurrentDate(); }
    void TearDown() override
    {
        // The calendar is a local of the test and ends with it, so the registered address is
        // cleared before another test can use it.
        SetFeldLayout(nullptr);
        CurrentDate() = FAlt;
    }
    TCurrentDate FAlt;
};

// The title and special pages name the calendar's year, the year its period was set to begin
// in, whichever page was shown last; in a calendar of weeks from the start of 2027 the first
// week is the last of 2026, and its page names 2026 and December as the week's Thursday does.
TEST_P(FeldTextTitelTest, TheTitleAndSpecialPagesNameTheCalendarsYear)
{
    const TTitelFall &fall = GetParam();
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat,
                             std::make_shared<FeldTextTitelDrucker>());
    TKalenderZeitraum &zeitraum = kalender.Zeitraum();
    zeitraum.FVerwSonderseite = true;
    zeitraum.FAnfangJahr = 2027;
    zeitraum.FAnfangMonat = uint16_t(fall.AnfangMonat);
    // Marks a period that begins with the year; the case starting in March must not carry it.
    zeitraum.FJahresanfang = fall.AnfangMonat == 1;
    // The end follows from the start fields set above, and turning the pages into weeks comes
    // after it, so this order has to stay.
    zeitraum.UpdateKalenderEnde();
    if (fall.Wochen)
        zeitraum.SeitenAufWochen(sz1Woche);
    SetFeldLayout(&kalender);
    // Set last, when the calendar is complete, to stand for the page shown before the texts are
    // asked for.
    CurrentDate() = fall.Gezeigt;
    const auto texte = [](TKalenderSeite *Seite) {
        // The page's area is handed to the field as its parent. This is the only difference
        // between the three calls below, so differing years can only come from the kind of page.
        TFeldText feld(Seite->Bereich1(), nullptr, 0, 0);
        feld.FTextType = ttVar;
        feld.FVarText = vtJahr;
        const QString jahr = feld.GetText(0, 0);
        feld.FVarText = vtMonatJahr;
        const QString monatJahr = feld.GetText(0, 0);
        // {VJ} is the year in which the period begins. It must read 2027 on calendar pages too,
        // even where the page itself names 2026 or 2028.
        feld.FVarText = vtVariable;
        feld.FVarTextText = QStringLiteral("{VJ}");
        return (jahr + QStringLiteral(" | ") + monatJahr + QStringLiteral(" | ")
                + feld.VariablenText())
            .toStdString();
    };
    EXPECT_EQ(texte(kalender.Titelseite()), fall.Titel);
    EXPECT_EQ(texte(kalender.Sonderseite()), fall.Titel);
    EXPECT_EQ(texte(kalender.GetKalenderSeite(0)), fall.Kalenderseite);
}

// 1 January 2027 is a Friday, so the first week runs from 28 December 2026 to 3 January and its
// Thursday is 31 December 2026: the calendar page names December 2026, the title January 2027. In
// the last case the shown date lies after the calendar's end, and only the calendar page follows
// it.
const TTitelFall TitelFaelle[] = {
    {"Wochen ab Jahresanfang, erste Woche",
     1,
     true,
     {2026, 12, 0, 53, 0},
     "2027 | Januar 2027 | 2027",
     "2026 | Dezember 2026 | 2027"},
    {"Wochen ab Jahresanfang, letzte Woche",
     1,
     true,
     {2027, 12, 0, 52, 0},
     "2027 | Januar 2027 | 2027",
     "2027 | Dezember 2027 | 2027"},
    {"Wochen ab März",
     3,
     true,
     {2027, 3, 0, 9, 0},
     "2027 | März 2027 | 2027",
     "2027 | März 2027 | 2027"},
    {"Monate, nach dem Ende",
     1,
     false,
     {2028, 3, 0, 9, 0},
     "2027 | Januar 2027 | 2027",
     "2028 | März 2028 | 2027"},
};

INSTANTIATE_TEST_SUITE_P(Kalender2027, FeldTextTitelTest, ::testing::ValuesIn(TitelFaelle));

} // namespace
} // namespace opv
