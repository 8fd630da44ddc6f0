#include "calendar/OPV_FeiertageHelper.h"

#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/SortList.h"
#include "calendar/CalendarTestSupport.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The built-in holidays of all countries and a layout selection of the test's own.
class FeiertageHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Feiertage().Clear();
        Feiertage().StandardFeiertageAlle();
        // New holidays hold no dates until the collection computes a year.
        BerechneFeiertage(2025, true);
        SetAktLayoutFeiertage(&FAuswahl);
    }
    void TearDown() override
    {
        SetAktLayoutFeiertage(nullptr);
        FTHFeiertage().Clear();
    }

    void Waehle(int index, TStaat staat, TOrgEinheit einheit = OE_XY, bool anzAndere = false)
    {
        TLHFeiertagInfo &info = FAuswahl.GetInfo(index);
        info.FAnzStaat = staat;
        info.FNurOrgEinh = einheit != OE_XY;
        info.FAnzOrgEinh = einheit;
        info.FAnzAndere = anzAndere;
    }
    void Baue(uint16_t jahr) { AktualisiereFeiertage(jahr, true); }

    // The day entries of one kind on a day.
    std::vector<const TFTHFeiertag *> Eintraege(uint16_t tag, uint16_t monat, bool sondertag)
    {
        std::vector<const TFTHFeiertag *> result;
        const TFTHFeiertage &lookup = FTHFeiertage();
        for (int32_t i = lookup.FindeTag(tag, monat); i < lookup.Count(); ++i) {
            const TFTHFeiertag *eintrag = lookup.Eintrag(i);
            if (eintrag->FTag != tag || eintrag->FMonat != monat)
                break;
            if (eintrag->FSondertag == sondertag)
                result.push_back(eintrag);
        }
        return result;
    }

    TLayoutFeiertage FAuswahl;
};

TEST_F(FeiertageHelperTest, SharedEpiphanyNamesBothCountries)
{
    Waehle(0, st_DE, DE_BY);
    Waehle(1, st_AT);
    Baue(2025);
    EXPECT_TRUE(FTHFeiertage().MultiNat());
    EXPECT_FALSE(FTHFeiertage().MultiOE());
    const auto eintraege = Eintraege(6, 1, false);
    ASSERT_EQ(eintraege.size(), 1u);
    EXPECT_EQ(eintraege[0]->Count(), 2);
    EXPECT_EQ(FeiertagText(6, 1, QStringLiteral("/")), QStringLiteral("Hl. 3 Kö¬nige (DE, AT)"));
    QList<int32_t> kuerzel;
    FTHFeiertage().FuelleKuerzel(kuerzel, EncodeDate(2025, 1, 6), EncodeDate(2025, 1, 6), true,
                                 false);
    EXPECT_EQ(kuerzel, QList<int32_t>({StaatOEKey(st_DE, OE_XY), StaatOEKey(st_AT, OE_XY)}));
}

TEST_F(FeiertageHelperTest, OtherRegionsOfSaxonyGetTheOtherFill)
{
    Waehle(0, st_DE, DE_SN, true);
    Baue(2025);
    // Corpus Christi 2025 is 19 June; it does not apply in Saxony.
    const auto fronleichnam = Eintraege(19, 6, false);
    ASSERT_EQ(fronleichnam.size(), 1u);
    ASSERT_EQ(fronleichnam[0]->Count(), 1);
    EXPECT_EQ(fronleichnam[0]->Info(0)->FFuellung, FAuswahl.GetInfo(0).FFuelAndere.get());
    EXPECT_TRUE(FTHFeiertage().IstArbeitstag(19, 6));
    // The Day of Prayer and Repentance, 19 November 2025, is Saxony's own day off.
    const auto busstag = Eintraege(19, 11, false);
    ASSERT_EQ(busstag.size(), 1u);
    EXPECT_EQ(busstag[0]->Info(0)->FFuellung, FAuswahl.GetInfo(0).FFuelStaat.get());
    EXPECT_FALSE(FTHFeiertage().IstArbeitstag(19, 11));

    TStrings sonstige;
    FTHFeiertage().GetSonstige(sonstige, FAuswahl, EncodeDate(2025, 6, 19), EncodeDate(2025, 6, 19),
                               true, false);
    ASSERT_EQ(sonstige.Count(), 1);
    EXPECT_TRUE(sonstige.Strings(0).contains(QStringLiteral("BY = ")));
    EXPECT_EQ(sonstige.Objects(0), FAuswahl.GetInfo(0).FFuelAndere.get());
}

TEST_F(FeiertageHelperTest, GeneralSpecialDayWithoutSelection)
{
    Baue(2025);
    EXPECT_EQ(SondertagText(14, 2, QStringLiteral("/")), QStringLiteral("Va¬len¦¬tins¬tag"));
    EXPECT_NE(SondertagAm(14, 2), nullptr);
    EXPECT_EQ(FeiertagAm(0, 2), nullptr);
}

TEST_F(FeiertageHelperTest, SharedNewYearBelongsToTheCountryThatMadeIt)
{
    Waehle(0, st_DE);
    Waehle(1, st_AT);
    Baue(2025);
    const TFeiertagInfo *deutsch = FTHFeiertage().GetFeiertagInfo(st_DE, OE_XY, 1, 1);
    ASSERT_NE(deutsch, nullptr);
    EXPECT_EQ(deutsch->FStaat, st_DE);
    EXPECT_EQ(deutsch->FFeiertag, ftNeujahr);
    EXPECT_EQ(FTHFeiertage().GetFeiertagInfo(st_AT, OE_XY, 1, 1), nullptr);
}

struct WerktagCase
{
    const char *name;
    TOrgEinheit einheit;
    uint16_t tag;
    uint16_t monat;
    bool arbeitstag;
};

class FeiertageArbeitstagTest : public FeiertageHelperTest,
                                public ::testing::WithParamInterface<WerktagCase>
{
};

// Christmas Eve is a public holiday that counts as a working day. Limiting the first selection to
// a state must not make it (or any nationwide working-day holiday) a day off; the state's own
// holidays become days off there.
TEST_P(FeiertageArbeitstagTest, OnlyTheStatesOwnHolidaysBecomeDaysOff)
{
    const WerktagCase &c = GetParam();
    Waehle(0, st_DE, c.einheit);
    Baue(2025);
    EXPECT_EQ(FTHFeiertage().IstArbeitstag(c.tag, c.monat), c.arbeitstag);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle,
    FeiertageArbeitstagTest,
    ::testing::Values(WerktagCase {"ChristmasEveLimited", DE_BY, 24, 12, true},
                      WerktagCase {"ChristmasEveWholeCountry", OE_XY, 24, 12, true},
                      WerktagCase {"ChristmasDayLimited", DE_BY, 25, 12, false},
                      WerktagCase {"CorpusChristiInBavaria", DE_BY, 19, 6, false},
                      WerktagCase {"CorpusChristiWholeCountry", OE_XY, 19, 6, true},
                      WerktagCase {"AllSaintsInSaxony", DE_SN, 1, 11, true}),
    [](const auto &info) { return std::string(info.param.name); });

struct SondertagCase
{
    const char *name;
    TOrgEinheit einheit;
    uint16_t tag;
    uint16_t monat;
    uint16_t jahr; // one where the day falls on a weekday
};

class FeiertageSondertagTest : public FeiertageHelperTest,
                               public ::testing::WithParamInterface<SondertagCase>
{
};

// The days of the Austrian states' patrons are special days kept in one state: shown there, but
// working days, in the lookup as in the holiday itself.
TEST_P(FeiertageSondertagTest, AStatesSpecialDayStaysAWorkingDay)
{
    const SondertagCase &c = GetParam();
    Waehle(0, st_AT);
    const int imLand = ArbeitstageImMonat(c.monat, c.jahr, false);
    Waehle(0, st_AT, c.einheit);
    Baue(c.jahr);
    const TFeiertagInfo *info = Feiertage().GetSondertag(st_AT, c.tag, c.monat);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IstFeiertag(c.einheit));
    EXPECT_FALSE(info->IstFreierTag(c.einheit));
    EXPECT_TRUE(FTHFeiertage().IstArbeitstag(c.tag, c.monat));
    EXPECT_EQ(ArbeitstageImMonat(c.monat, c.jahr, false), imLand);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle,
    FeiertageSondertagTest,
    ::testing::Values(SondertagCase {"FlorianInUpperAustria", AT_OB, 4, 5, 2027},
                      SondertagCase {"MartinInBurgenland", AT_BL, 11, 11, 2027},
                      SondertagCase {"PlebisciteInCarinthia", AT_KN, 10, 10, 2025},
                      SondertagCase {"LeopoldInLowerAustria", AT_NI, 15, 11, 2027},
                      SondertagCase {"LeopoldInVienna", AT_WI, 15, 11, 2027},
                      SondertagCase {"RupertInSalzburg", AT_SB, 24, 9, 2027}),
    [](const auto &info) { return std::string(info.param.name); });

// The working days of every month of every country and unit against the table written from the
// holiday laws, with the first selection limited to the unit: Monday to Friday less the days off.
TEST_F(FeiertageHelperTest, WorkingDaysOfEveryRegionAgreeWithTheLaw)
{
    for (const test::TGesetzlicheFreieTage &gesetz : test::GesetzlicheFreieTage()) {
        Waehle(0, gesetz.Staat, gesetz.Einheit);
        Baue(uint16_t(gesetz.Jahr));
        for (int monat = 1; monat <= 12; ++monat) {
            int erwartet = 0;
            for (QDate tag(gesetz.Jahr, monat, 1); tag.month() == monat; tag = tag.addDays(1))
                erwartet += tag.dayOfWeek() <= 5 ? 1 : 0;
            for (const QDate &frei : gesetz.Tage)
                erwartet -= frei.month() == monat && frei.dayOfWeek() <= 5 ? 1 : 0;
            EXPECT_EQ(ArbeitstageImMonat(uint16_t(monat), uint16_t(gesetz.Jahr), false), erwartet)
                << gesetz.Region.toStdString() << " " << gesetz.Jahr << "-" << monat;
        }
    }
}

// Outside Easter's years the conversion error reaches the caller of every question; the lookup
// keeps the year it was built for instead of an empty one claiming the new year.
TEST_F(FeiertageHelperTest, AYearWithoutEasterRaisesAndKeepsTheBuiltYear)
{
    Waehle(0, st_DE);
    Baue(2025);
    EXPECT_THROW(AktualisiereFeiertage(2499, false), EConvertError);
    EXPECT_EQ(FTHFeiertage().AktJahr(), 2025);
    EXPECT_THROW(AktualisiereFeiertage(2499, false), EConvertError) << "asked again";
    EXPECT_THROW(ArbeitstageImMonat(1, 2499, false), EConvertError);
    EXPECT_THROW(FeiertagTextDatum(QStringLiteral("/"), EncodeDate(2499, 1, 1)), EConvertError);
    int tage = 0;
    EXPECT_THROW(FeiertagInWoche(st_DE, OE_XY, true, true, true, EncodeDate(325, 6, 1), tage),
                 EConvertError);
    TStrings liste;
    EXPECT_THROW(FuelleFeiertagListe(true, false, false, liste, false, false, true, false,
                                     EncodeDate(2499, 12, 31), EncodeDate(2499, 1, 1)),
                 EConvertError);
    EXPECT_EQ(liste.Count(), 0);
    // The year built before still answers: Easter Monday 2025 is 21 April.
    EXPECT_FALSE(FTHFeiertage().IstArbeitstag(21, 4));
    EXPECT_EQ(ArbeitstageImMonat(5, 2025, false), 20);
}

TEST_F(FeiertageHelperTest, WorkingDaysOfMay2025InGermany)
{
    Waehle(0, st_DE);
    // 22 weekdays less 1 May and Ascension Day (29 May).
    EXPECT_EQ(ArbeitstageImMonat(5, 2025, false), 20);
    // Saturdays 3, 10, 17, 24 and 31 May count too.
    EXPECT_EQ(ArbeitstageImMonat(5, 2025, true), 25);
}

TEST_F(FeiertageHelperTest, ThreeSelectionsPaintThreeStripsSideBySide)
{
    FAuswahl.SetDefault();
    Waehle(0, st_DE);
    Waehle(1, st_AT);
    Waehle(2, st_CH);
    for (int i = 0; i < 3; ++i)
        FAuswahl.GetInfo(i).FFuelStaat->SetDoFill(true);
    Baue(2025);
    QImage image(100, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        FTHFeiertage().FillFeiertag(&graphics, TGPRectF {0, 0, 100, 40}, 1, 1);
    }
    const QRgb salmon = 0xFFFA8072, orange = 0xFFFFA500, goldenrod = 0xFFDAA520;
    for (int y : {2, 20, 37}) {
        EXPECT_EQ(image.pixel(2, y), salmon);
        EXPECT_EQ(image.pixel(31, y), salmon);
        EXPECT_EQ(image.pixel(35, y), orange);
        EXPECT_EQ(image.pixel(64, y), orange);
        EXPECT_EQ(image.pixel(68, y), goldenrod);
        EXPECT_EQ(image.pixel(98, y), goldenrod);
    }
}

TEST_F(FeiertageHelperTest, TwoStatesNameTheUnitsOfTheirOwnHolidays)
{
    Waehle(0, st_DE, DE_BY);
    Waehle(1, st_DE, DE_SN);
    Baue(2025);
    EXPECT_FALSE(FTHFeiertage().MultiNat());
    EXPECT_TRUE(FTHFeiertage().MultiOE());
    // A day off of the first selection's state names the shown state where it applies.
    EXPECT_EQ(FeiertagText(6, 1, QStringLiteral("/")), QStringLiteral("Hl. 3 Kö¬nige (BY)"));
    EXPECT_FALSE(FTHFeiertage().IstArbeitstag(6, 1));
    // Saxony's day is a working day of the first selection and names where it applies.
    EXPECT_EQ(FeiertagText(19, 11, QStringLiteral("/")), QStringLiteral("Buß- und Bet¬tag (SN)"));
    EXPECT_TRUE(FTHFeiertage().IstArbeitstag(19, 11));
    EXPECT_EQ(FeiertagText(1, 1, QStringLiteral("/")), QStringLiteral("Neu¬jahr"));
}

TEST_F(FeiertageHelperTest, CellHigherThanWideIsStackedFromTheTop)
{
    FAuswahl.SetDefault();
    Waehle(0, st_DE);
    Waehle(1, st_AT);
    for (int i = 0; i < 2; ++i)
        FAuswahl.GetInfo(i).FFuelStaat->SetDoFill(true);
    Baue(2025);
    QImage image(40, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        FTHFeiertage().FillFeiertag(&graphics, TGPRectF {0, 0, 40, 100}, 1, 1);
    }
    EXPECT_EQ(image.pixel(20, 2), 0xFFFA8072u);
    EXPECT_EQ(image.pixel(20, 48), 0xFFFA8072u);
    EXPECT_EQ(image.pixel(20, 52), 0xFFFFA500u);
    EXPECT_EQ(image.pixel(20, 98), 0xFFFFA500u);
}

TEST_F(FeiertageHelperTest, HolidayInTheWeekOfTheDate)
{
    Waehle(0, st_DE);
    int tage = 0;
    EXPECT_TRUE(FeiertagInWoche(st_DE, OE_XY, false, false, false, EncodeDate(2024, 10, 2), tage));
    EXPECT_EQ(tage, -1);
    // The week of 14 October 2024 has no German holiday.
    EXPECT_FALSE(FeiertagInWoche(st_DE, OE_XY, true, true, true, EncodeDate(2024, 10, 16), tage));
}

TEST_F(FeiertageHelperTest, ListOfTheMonthWithDates)
{
    Waehle(0, st_DE);
    Baue(2025);
    TStrings liste;
    FTHFeiertage().FuelleListe(liste, EncodeDate(2025, 12, 20), EncodeDate(2025, 12, 31), false,
                               true, true, false, true, false);
    ASSERT_EQ(liste.Count(), 3);
    EXPECT_EQ(liste.Strings(0), QStringLiteral("24.12. Hei¬lig¦¬abend"));
    EXPECT_EQ(liste.Strings(1), QStringLiteral("25.12. 1. Weih¬¦nachts¬tag"));
}

} // namespace
} // namespace opv
