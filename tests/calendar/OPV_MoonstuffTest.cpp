#include "calendar/OPV_Moonstuff.h"

#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/Optionen.h"
#include "base/TypedStream.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

using namespace opv;

namespace {

QString Fixture(const char *name)
{
    return test::FixturePath(QStringLiteral("calendar/") + QLatin1String(name));
}

QList<QStringList> ReadTable(const char *name)
{
    QFile file(Fixture(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << name;
    QList<QStringList> rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.isEmpty())
            rows.append(line.split(QLatin1Char('\t')));
    }
    return rows;
}

// Sets the program-wide place for one test and restores Kassel afterwards.
class PlaceScope
{
public:
    PlaceScope(double laenge, double breite, double offset = 0)
    {
        SetzeOrtslage(TOrtslage {QStringLiteral("Test"), laenge, breite, offset});
    }
    ~PlaceScope() { SetzeStandardOrtslage(); }
};

constexpr double NoEvent = std::numeric_limits<double>::quiet_NaN();

// Minutes after the local midnight (offset 0) at which the event falls, or NaN.
double EventMinutes(TGestirn body, TEreignis event, double laenge, double breite, TDateTime day)
{
    const TDateTime start = LokaleMitternacht(day, 0);
    try {
        return (AufUntergang(body, event, laenge, breite, start) - start) * 1440.0;
    } catch (const E_NoRiseSet &) {
        return NoEvent;
    }
}

double ParseMinutes(const QString &cell)
{
    return cell == QLatin1String("-") ? NoEvent : cell.toDouble();
}

} // namespace

// Every day of three years at three German places against PyEphem's almanac (its own theories
// and root finder): the sun within a minute, the moon within three, and a missing event exactly
// where the almanac has none between the local midnights.
TEST(MoonSunReference, RiseAndSetMatchAnIndependentAlmanac)
{
    const std::map<QString, std::pair<double, double>> places = {
        {QStringLiteral("Kassel"), {-9.483, 51.317}},
        {QStringLiteral("Hamburg"), {-10.0, 53.55}},
        {QStringLiteral("Muenchen"), {-11.575, 48.137}},
    };
    const QList<QStringList> rows = ReadTable("rise_set.txt");
    double worst[4] = {0, 0, 0, 0};
    int compared = 0;
    for (const QStringList &row : rows) {
        const auto place = places.find(row[0]);
        if (place == places.end())
            continue;
        const TDateTime day = DateToDateTime(QDate::fromString(row[1], Qt::ISODate));
        const struct
        {
            TGestirn body;
            TEreignis event;
            double tolerance;
        } events[4] = {{gSonne, eAufgang, 1.0},
                       {gSonne, eUntergang, 1.0},
                       {gMond, eAufgang, 3.0},
                       {gMond, eUntergang, 3.0}};
        for (int i = 0; i < 4; ++i) {
            const double expected = ParseMinutes(row[2 + i]);
            const double actual = EventMinutes(events[i].body, events[i].event, place->second.first,
                                               place->second.second, day);
            ASSERT_EQ(std::isnan(expected), std::isnan(actual))
                << row.join(QLatin1Char(' ')).toStdString() << " column " << i << " ours "
                << actual;
            if (std::isnan(expected))
                continue;
            worst[i] = std::max(worst[i], std::abs(actual - expected));
            ASSERT_NEAR(actual, expected, events[i].tolerance)
                << row.join(QLatin1Char(' ')).toStdString() << " column " << i;
            ++compared;
        }
    }
    EXPECT_GT(compared, 4000);
    std::printf("largest differences (min): sunrise %.2f sunset %.2f moonrise %.2f moonset %.2f\n",
                worst[0], worst[1], worst[2], worst[3]);
}

// At 70° N the sun stays up through early summer and below the horizon in midwinter.
TEST(MoonSunReference, PolarDayAndNightAt70North)
{
    int polar = 0;
    for (const QStringList &row : ReadTable("rise_set.txt")) {
        if (row[0] != QLatin1String("Tromsoe70"))
            continue;
        const TDateTime day = DateToDateTime(QDate::fromString(row[1], Qt::ISODate));
        for (int i = 0; i < 2; ++i) {
            const double expected = ParseMinutes(row[2 + i]);
            const double actual
                = EventMinutes(gSonne, i == 0 ? eAufgang : eUntergang, -18.96, 70.0, day);
            if (std::isnan(expected)) {
                ++polar;
                EXPECT_TRUE(std::isnan(actual)) << row[1].toStdString() << " " << actual;
            } else if (!std::isnan(actual)) {
                EXPECT_NEAR(actual, expected, 2.0) << row[1].toStdString();
            } else {
                // Only the days at the edge of the polar season may differ in whether the
                // last grazing event still counts.
                ADD_FAILURE() << "missing event on " << row[1].toStdString();
            }
        }
    }
    EXPECT_GT(polar, 200);
}

// Phases 2000-2060 in the list's local time against PyEphem's phases (in dynamical time, as
// the phase formula gives them): the same sequence of kinds, each within two minutes.
TEST(MoonSunReference, PhasesMatchAnIndependentEphemeris)
{
    PlaceScope place(-9.483, 51.317, 0);
    const QList<QStringList> rows = ReadTable("moon_phases.txt");
    const std::vector<TMondphase> phases = MondphasenIn(2000, 2060);
    ASSERT_EQ(phases.size(), size_t(rows.size()));
    const TDateTime epoch = EncodeDate(2000, 1, 1);
    double worst = 0;
    for (size_t i = 0; i < phases.size(); ++i) {
        const QStringList &row = rows[qsizetype(i)];
        const TDateTime expected = LokaleZeit(epoch + row[1].toDouble() / 86400.0, 0);
        EXPECT_EQ(phases[i].FArt, row[0][0]) << i;
        const double minutes = (phases[i].FDatum + phases[i].FZeit - expected) * 1440.0;
        worst = std::max(worst, std::abs(minutes));
        EXPECT_NEAR(minutes, 0, 2.0) << FormatDateTime(expected).toStdString();
    }
    std::printf("largest phase difference: %.2f min\n", worst);
}

// The moon's apparent position and the nutation against the same tables typed apart from the
// program (the npm package "astronomia"): a mistyped row shows far above these tolerances.
TEST(MoonSunReference, MoonPositionAndNutationMatchIndependentTables)
{
    const QList<QStringList> rows = ReadTable("moon_positions.txt");
    ASSERT_EQ(rows.size(), 71 * 12);
    for (const QStringList &row : rows) {
        const double jd = row[0].toDouble();
        const TGestirnPosition moon = MondPosition(jd);
        double longitude = moon.FLaenge - row[1].toDouble();
        longitude -= 360.0 * std::nearbyint(longitude / 360.0);
        EXPECT_NEAR(longitude, 0, 2e-8) << jd;
        EXPECT_NEAR(moon.FBreite, row[2].toDouble(), 2e-8) << jd;
        EXPECT_NEAR(moon.FEntfernungKm, row[3].toDouble(), 1e-3) << jd;
        EXPECT_NEAR(MondEntfernung(jd), row[3].toDouble(), 1e-3) << jd;
        EXPECT_NEAR(moon.FNutationLaenge, row[4].toDouble(), 2e-6) << jd;
        EXPECT_NEAR(moon.FNutationSchiefe, row[5].toDouble(), 2e-6) << jd;
    }
}

// The worked example of the lunar theory: 12 April 1992, 0 h.
TEST(MoonSunPositions, TextbookMoonExample)
{
    const TGestirnPosition moon = MondPosition(2448724.5);
    EXPECT_NEAR(moon.FLaenge, 133.167269, 2e-6);
    EXPECT_NEAR(moon.FBreite, -3.229127, 2e-6);
    EXPECT_NEAR(moon.FEntfernungKm, 368409.7, 0.1);
    EXPECT_NEAR(moon.FRektaszension, 134.688470, 2e-4);
    EXPECT_NEAR(moon.FDeklination, 13.768368, 2e-4);
}

// The worked example of the low-accuracy sun: 13 October 1992, 0 h.
TEST(MoonSunPositions, TextbookSunExample)
{
    const TGestirnPosition sun = SonnenPosition(2448908.5);
    EXPECT_NEAR(sun.FRektaszension, 198.38083, 5e-3);
    EXPECT_NEAR(sun.FDeklination, -7.78507, 5e-3);
}

struct PhaseDayCase
{
    uint16_t day, month, year;
    QChar kind;
};

class MondphaseAmTest : public ::testing::TestWithParam<PhaseDayCase>
{
};

TEST_P(MondphaseAmTest, FindsThePhaseOfTheLocalDay)
{
    const PhaseDayCase &c = GetParam();
    EXPECT_EQ(MondphaseAm(c.day, c.month, c.year), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    KnownDays,
    MondphaseAmTest,
    ::testing::Values(PhaseDayCase {21, 1, 2000, QChar(u'2')},
                      PhaseDayCase {14, 1, 2000, QChar(u'1')},
                      // The new moon of 6 January 2000, 19:14 local, lies inside the list.
                      PhaseDayCase {6, 1, 2000, QChar(u'0')},
                      PhaseDayCase {7, 1, 2000, QChar()},
                      PhaseDayCase {13, 7, 2022, QChar(u'2')},
                      PhaseDayCase {2, 1, 2022, QChar(u'0')},
                      // Far outside the first range: the list grows on demand.
                      PhaseDayCase {20, 1, 1900, QChar()},
                      PhaseDayCase {15, 1, 1900, QChar(u'2')},
                      PhaseDayCase {2, 12, 2199, QChar(u'2')},
                      // Outside the Gregorian years the list covers.
                      PhaseDayCase {1, 1, 1500, QChar()},
                      PhaseDayCase {31, 2, 2020, QChar()}));

// Summer time counts per instant: the full moon of 13 July 2022 is two hours after its
// computed time, the new moon of 2 January 2022 one hour.
TEST(MoonPhases, LocalTimeFollowsSummerTime)
{
    PlaceScope place(-9.483, 51.317, 0);
    const struct
    {
        uint16_t day, month, year;
        int kind;
        double hours;
    } cases[] = {{13, 7, 2022, 2, 2}, {2, 1, 2022, 0, 1}};
    for (const auto &c : cases) {
        const auto phase = FindeMondphase(c.day, c.month, c.year);
        ASSERT_TRUE(phase);
        const TDateTime computed = NaechsteMondphase(c.kind, EncodeDate(c.year, c.month, 1));
        EXPECT_NEAR((phase->FDatum + phase->FZeit - computed) * 24, c.hours, 1e-6);
        EXPECT_EQ(phase->FDatum, EncodeDate(c.year, c.month, c.day));
    }
}

TEST(MoonPhases, NextPhaseAfterADate)
{
    // PyEphem: full moon 21 January 2000 04:40:27 UT; the formula's dynamical time is about a
    // minute later.
    const TDateTime full = NaechsteMondphase(2, EncodeDate(2000, 1, 1));
    EXPECT_NEAR((full - (EncodeDate(2000, 1, 21) + EncodeTime(4, 40, 27, 0))) * 1440, 1.06, 0.2);
    EXPECT_GE(NaechsteMondphase(2, full), full);
    EXPECT_GT(NaechsteMondphase(2, full + 1e-3), full + 20);
}

struct TextCase
{
    double breite, offset;
    uint16_t day, month, year;
    double rise, set; // local clock minutes, NaN for none
};

class SonnenTextTest : public ::testing::TestWithParam<TextCase>
{
};

// "S: hh:nn - hh:nn" read back into clock minutes; NaN for "--:--".
double ClockMinutes(const QString &text)
{
    if (text == QLatin1String("--:--"))
        return NoEvent;
    return text.left(2).toInt() * 60 + text.mid(3, 2).toInt();
}

TEST_P(SonnenTextTest, ShowsLocalTimesOrDashes)
{
    const TextCase &c = GetParam();
    PlaceScope place(-9.483, c.breite, c.offset);
    const QString text = SonnenAufUntergang(c.day, c.month, c.year);
    ASSERT_EQ(text.size(), 16) << text.toStdString();
    ASSERT_TRUE(text.startsWith(QStringLiteral("S: "))) << text.toStdString();
    ASSERT_EQ(text.mid(8, 3), QStringLiteral(" - "));
    const double values[2] = {ClockMinutes(text.mid(3, 5)), ClockMinutes(text.mid(11, 5))};
    const double expected[2] = {c.rise, c.set};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(std::isnan(values[i]), std::isnan(expected[i])) << text.toStdString();
        if (!std::isnan(expected[i])) {
            EXPECT_NEAR(values[i], std::floor(expected[i]), 1.0) << text.toStdString();
        }
    }
}

// Kassel's times from the almanac table; on 31 March 2024 summer time begins at 01:00 UT, so
// both times of that day are summer time.
INSTANTIATE_TEST_SUITE_P(Kassel,
                         SonnenTextTest,
                         ::testing::Values(TextCase {51.317, 0, 21, 6, 2024, 305.9, 1302.1},
                                           TextCase {51.317, 1, 21, 6, 2024, 365.9, 1362.1},
                                           TextCase {51.317, 0, 31, 3, 2024, 419.0, 1194.2},
                                           TextCase {51.317, 0, 30, 3, 2024, 361.3, 1132.5},
                                           TextCase {80.0, 0, 21, 6, 2024, NoEvent, NoEvent},
                                           TextCase {80.0, 0, 21, 12, 2024, NoEvent, NoEvent},
                                           TextCase {51.317, 0, 30, 2, 2024, NoEvent, NoEvent}));

// The almanac has no moonrise at Kassel on 27 January 2000: it falls just after midnight.
TEST(MoonTexts, DayWithoutMoonrise)
{
    PlaceScope place(-9.483, 51.317, 0);
    const QString text = MondAufUntergang(27, 1, 2000);
    EXPECT_TRUE(text.startsWith(QStringLiteral("M: --:-- - "))) << text.toStdString();
    EXPECT_NEAR(ClockMinutes(text.mid(11, 5)), 676, 3) << text.toStdString();
}

TEST(MoonSunTime, SummerTimeRunsFromOneUniversal)
{
    const TDateTime start = EncodeDate(2024, 3, 31);
    const TDateTime end = EncodeDate(2024, 10, 27);
    const double hour = 1.0 / 24;
    EXPECT_FALSE(IstSommerzeit(start + hour - 1e-6));
    EXPECT_TRUE(IstSommerzeit(start + hour));
    EXPECT_TRUE(IstSommerzeit(end + hour - 1e-6));
    EXPECT_FALSE(IstSommerzeit(end + hour));
    // Midnight of the first summer day is still standard time, of the next day summer time.
    EXPECT_NEAR(LokaleMitternacht(start, 0), start - hour, 1e-9);
    EXPECT_NEAR(LokaleMitternacht(start + 1, 0), start + 1 - 2 * hour, 1e-9);
    EXPECT_NEAR(LokaleMitternacht(end, 0), end - 2 * hour, 1e-9);
    EXPECT_NEAR(LokaleMitternacht(end + 1, 2), end + 1 - 3 * hour, 1e-9);
}

TEST(MoonSunTime, JulianDayAndBack)
{
    EXPECT_DOUBLE_EQ(JulianischesDatum(EncodeDate(2000, 1, 1) + 0.5), 2451545.0);
    EXPECT_DOUBLE_EQ(JulianischesDatum(EncodeDate(1582, 10, 14)), 0.0);
    EXPECT_DOUBLE_EQ(JulianischesDatum(EncodeDate(1582, 10, 15)), 2299160.5);
    EXPECT_DOUBLE_EQ(DatumAusJD(2299160.0), 0.0);
    EXPECT_DOUBLE_EQ(DatumAusJD(2451545.0), EncodeDate(2000, 1, 1) + 0.5);
    // Sidereal time at 0 h UT of 10 April 1987: 13h 10m 46.3668s.
    EXPECT_NEAR(Sternzeit(EncodeDate(1987, 4, 10)), 197.693195, 1e-5);
    EXPECT_DOUBLE_EQ(NormWinkel(-30), 330.0);
    EXPECT_DOUBLE_EQ(NormWinkel(720), 0.0);
}

TEST(MoonSunPlace, RecordRoundTripsByteExact)
{
    PlaceScope place(-18.96, 69.65, 2);
    SetzeOrtslage(TOrtslage {QStringLiteral("Tromsø"), -18.96, 69.65, 2});
    TMemoryStream first;
    {
        TWriter writer(first, 256);
        SchreibeOrtslage(writer);
    }
    SetzeStandardOrtslage();
    first.seek(0);
    {
        TReader reader(first, 256);
        LeseOrtslage(reader);
    }
    EXPECT_EQ(Ortslage().FName, QStringLiteral("Tromsø"));
    EXPECT_DOUBLE_EQ(Ortslage().FLaenge, -18.96);
    EXPECT_DOUBLE_EQ(Ortslage().FBreite, 69.65);
    EXPECT_DOUBLE_EQ(Ortslage().FOffset, 2.0);
    TMemoryStream second;
    {
        TWriter writer(second, 256);
        SchreibeOrtslage(writer);
    }
    EXPECT_EQ(first.bytes(), second.bytes());
}

TEST(MoonSunPlace, ImpossiblePlacesAreReadErrorsAndChangeNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double cases[][3] = {{181, 50, 0}, {-10, 90.5, 0}, {-10, 50, 25},
                               {nan, 50, 0}, {-10, inf, 0},  {-10, 50, -inf}};
    for (const auto &c : cases) {
        TMemoryStream stream;
        {
            TWriter writer(stream, 256);
            writer.WriteString(QStringLiteral("Nirgendwo"));
            writer.WriteFloat(c[0]);
            writer.WriteFloat(c[1]);
            writer.WriteFloat(c[2]);
        }
        stream.seek(0);
        TReader reader(stream, 256);
        EXPECT_THROW(LeseOrtslage(reader), EReadError);
        EXPECT_EQ(Ortslage().FName, QStringLiteral("Kassel"));
        EXPECT_DOUBLE_EQ(Ortslage().FBreite, 51.317);
    }
}

// make artifacts: the tables a reader can hold against an almanac.
TEST(MoonSunArtifact, Tables)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    auto open = [&folder](const char *name, QFile &file) {
        file.setFileName(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
    };
    {
        QFile file;
        open("moon-sun-2027.txt", file);
        QTextStream out(&file);
        const struct
        {
            const char *name;
            double laenge, breite;
        } places[] = {{"Kassel", -9.483, 51.317},
                      {"Hamburg", -10.0, 53.55},
                      {"München", -11.575, 48.137},
                      {"Tromsø", -18.96, 69.65}};
        for (const auto &p : places) {
            PlaceScope place(p.laenge, p.breite, 0);
            for (QDate d(2027, 1, 1); d.year() == 2027; d = d.addDays(1)) {
                const uint16_t day = uint16_t(d.day()), month = uint16_t(d.month());
                const QChar phase = MondphaseAm(day, month, 2027);
                out << QString::fromUtf8(p.name) << '\t' << d.toString(QStringLiteral("dd.MM.yyyy"))
                    << '\t' << (phase.isNull() ? QStringLiteral("-") : QString(phase)) << '\t'
                    << SonnenAufUntergang(day, month, 2027) << '\t'
                    << MondAufUntergang(day, month, 2027) << '\n';
            }
        }
    }
    {
        QFile file;
        open("moon-phases.txt", file);
        QTextStream out(&file);
        PlaceScope place(-9.483, 51.317, 0);
        for (const TMondphase &phase : MondphasenIn(2000, 2060))
            out << DateTimeToQDateTime(phase.FDatum + phase.FZeit)
                       .toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                << ' ' << phase.FArt << '\n';
    }
    {
        QFile file;
        open("moon-positions.txt", file);
        QTextStream out(&file);
        for (int year = 1990; year <= 2060; ++year)
            for (int month = 1; month <= 12; ++month) {
                const double jd = JulianischesDatum(EncodeDate(year, month, 1));
                const TGestirnPosition moon = MondPosition(jd);
                out << QString::number(jd, 'f', 1) << '\t' << QString::number(moon.FLaenge, 'f', 8)
                    << '\t' << QString::number(moon.FBreite, 'f', 8) << '\t'
                    << QString::number(moon.FEntfernungKm, 'f', 3) << '\t'
                    << QString::number(moon.FNutationLaenge, 'f', 6) << '\t'
                    << QString::number(moon.FNutationSchiefe, 'f', 6) << '\n';
            }
    }
}

// Parallax pushes a body towards the horizon: seen from the equator a body setting due west
// moves further west by its parallax, and one on the meridian seen from 45° N moves south by
// about the parallax times the sine of the latitude.
TEST(MoonSunPositions, TopocentricShiftFollowsTheParallax)
{
    const double jd = 2460000.5;
    const double theta = Sternzeit(jd - 2415018.5);
    TGestirnPosition west;
    west.FParallaxe = 0.95;
    west.FRektaszension = NormWinkel(theta - 90.0); // hour angle 90° at longitude 0
    west.FDeklination = 0;
    Topozentrisch(west, 0, 0, jd);
    double shift = west.FRektaszension - NormWinkel(theta - 90.0);
    shift -= 360.0 * std::nearbyint(shift / 360.0);
    EXPECT_NEAR(shift, -0.95, 1e-3);
    EXPECT_NEAR(west.FDeklination, 0, 1e-9);

    TGestirnPosition south;
    south.FParallaxe = 0.95;
    south.FRektaszension = theta; // on the meridian
    south.FDeklination = 0;
    Topozentrisch(south, 0, 45, jd);
    EXPECT_NEAR(south.FRektaszension, theta, 1e-9);
    EXPECT_NEAR(south.FDeklination, -0.95 * std::sin(45.0 * 3.14159265358979 / 180), 5e-3);
}

// The place lives in the options: what the options file gives is what the texts use, and a
// value that is no place falls back to Kassel's instead of reaching the arithmetic.
TEST(MoonSunPlace, TakenFromTheOptions)
{
    PlaceScope place(-9.483, 51.317, 0);
    Optionen().Ort = QStringLiteral("Hamburg");
    Optionen().Laenge = -10.0;
    Optionen().Breite = 53.55;
    EXPECT_EQ(Ortslage().FName, QStringLiteral("Hamburg"));
    EXPECT_DOUBLE_EQ(Ortslage().FBreite, 53.55);
    Optionen().Breite = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Ortslage().FName, QStringLiteral("Kassel"));
    EXPECT_DOUBLE_EQ(Ortslage().FBreite, 51.317);
    Optionen().Breite = 53.55;
    Optionen().Offset = 1e300;
    EXPECT_DOUBLE_EQ(Ortslage().FOffset, 0.0);
    EXPECT_EQ(SonnenAufUntergang(21, 6, 2024).size(), 16);
}
