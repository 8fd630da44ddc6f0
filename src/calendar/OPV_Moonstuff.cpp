/*
 * Computes sun and moon positions, rise, transit and set times and moon phases from periodic
 * series, and turns them into local times for a place. Angles are in degrees, longitudes count
 * positive to the west, and instants are fractional days in universal time until LokaleZeit
 * converts them. A rise or set goes from LokaleMitternacht to AufUntergang, which interpolates
 * between three daily positions. Phases come from Mondphase and are collected in one locked list
 * that grows on demand. The place lives in the options, and its hour offset decides where a local
 * day begins and ends.
 */
#include "calendar/OPV_Moonstuff.h"

#include "base/Clock.h"
#include "base/Optionen.h"
#include "base/Rounding.h"
#include "base/TypedStream.h"
#include "calendar/OPV_KalenderStuff.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <mutex>
#include <vector>

namespace opv {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rad = Pi / 180.0;
constexpr double JdOfDateZero = 2415018.5; // 30 December 1899, 0 h
constexpr double J2000 = 2451545.0;
constexpr double OneSecond = 1.0 / 86400.0;

// An angle brought into one turn; cheaper than fmod and exact enough for arguments of a few
// million degrees.
double Reduziert(double degrees)
{
    // 725° becomes 5° and -30° becomes 330°, because floor rounds towards minus infinity where a
    // cast would round towards zero.
    return degrees - 360.0 * std::floor(degrees / 360.0);
}

double Centuries(double julianDay)
{
    return (julianDay - J2000) / 36525.0;
}

// The powers e^(i·k·a) of an angle for k = -N..N: a periodic term's sine and cosine come out of
// a few complex products instead of a trigonometric call per term, which keeps a day's rise
// and set of the moon cheap enough to compute per day cell.
template<int N> class TVielfache
{
public:
    // Fills the array from the middle outwards: index N holds e^0 = 1, and each step to the right
    // multiplies by the base once more. The base has length 1, so the conjugate of a power is its
    // inverse and gives the negative multiple for free.
    explicit TVielfache(double degrees)
    {
        const std::complex<double> base = std::polar(1.0, Reduziert(degrees) * Rad);
        FPowers[N] = 1.0;
        for (int k = 1; k <= N; ++k) {
            FPowers[N + k] = FPowers[N + k - 1] * base;
            FPowers[N - k] = std::conj(FPowers[N + k]);
        }
    }
    // k must lie in -N..N, so N has to be at least the largest multiple, in absolute value, in the
    // tables the object serves. A new table row with a larger multiple needs a larger N.
    const std::complex<double> &operator[](int k) const { return FPowers[N + k]; }

private:
    std::array<std::complex<double>, 2 * N + 1> FPowers;
};

// Periodic terms of the nutation: multiples of D, M, M', F, Ω; longitude and obliquity
// coefficients in 0.0001" with their change per century.
struct TNutationTerm
{
    int8_t d, m, mp, f, o;
    double psi, psiT, eps, epsT;
};

// The first row means -171996 · 0.0001", about -17.2", times the sine of Ω in longitude, and 92025
// · 0.0001", about 9.2", times its cosine in obliquity.
const TNutationTerm NutationTerms[31] = {
    {0, 0, 0, 0, 1, -171996, -174.2, 92025, 8.9},
    {-2, 0, 0, 2, 2, -13187, -1.6, 5736, -3.1},
    {0, 0, 0, 2, 2, -2274, -0.2, 977, -0.5},
    {0, 0, 0, 0, 2, 2062, 0.2, -895, 0.5},
    {0, 1, 0, 0, 0, 1426, -3.4, 54, -0.1},
    {0, 0, 1, 0, 0, 712, 0.1, -7, 0},
    {-2, 1, 0, 2, 2, -517, 1.2, 224, -0.6},
    {0, 0, 0, 2, 1, -386, -0.4, 200, 0},
    {0, 0, 1, 2, 2, -301, 0, 129, -0.1},
    {-2, -1, 0, 2, 2, 217, -0.5, -95, 0.3},
    {-2, 0, 1, 0, 0, -158, 0, 0, 0},
    {-2, 0, 0, 2, 1, 129, 0.1, -70, 0},
    {0, 0, -1, 2, 2, 123, 0, -53, 0},
    {2, 0, 0, 0, 0, 63, 0, 0, 0},
    {0, 0, 1, 0, 1, 63, 0.1, -33, 0},
    {2, 0, -1, 2, 2, -59, 0, 26, 0},
    {0, 0, -1, 0, 1, -58, -0.1, 32, 0},
    {0, 0, 1, 2, 1, -51, 0, 27, 0},
    {-2, 0, 2, 0, 0, 48, 0, 0, 0},
    {0, 0, -2, 2, 1, 46, 0, -24, 0},
    {2, 0, 0, 2, 2, -38, 0, 16, 0},
    {0, 0, 2, 2, 2, -31, 0, 13, 0},
    {0, 0, 2, 0, 0, 29, 0, 0, 0},
    {-2, 0, 1, 2, 2, 29, 0, -12, 0},
    {0, 0, 0, 2, 0, 26, 0, 0, 0},
    {-2, 0, 0, 2, 0, -22, 0, 0, 0},
    {0, 0, -1, 2, 1, 21, 0, -10, 0},
    {0, 2, 0, 0, 0, 17, -0.1, 0, 0},
    {2, 0, -1, 0, 1, 16, 0, -8, 0},
    {-2, 2, 0, 2, 2, -16, 0.1, 7, 0},
    {0, 1, 0, 0, 1, -15, 0, 9, 0},
};

// The moon's longitude (0.000001°) and distance (0.001 km) terms over D, M, M', F.
struct TMondTerm
{
    // m also picks the power of the eccentricity factor in MondSummen: rows with ±1 are multiplied
    // by E, rows with ±2 by its square.
    int8_t d, m, mp, f;
    // l goes with the sine of the argument, r with its cosine.
    int32_t l, r;
};

// In the first row 6288774 millionths give about 6.289° times sin M' for the longitude, and
// -20905355 thousandths give about -20905 km times cos M' for the distance. A zero in either
// column means that the row serves the other sum only.
const TMondTerm MondLaengeTerms[60] = {
    {0, 0, 1, 0, 6288774, -20905355},
    {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},
    {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},
    {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},
    {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},
    {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},
    {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},
    {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},
    {1, 1, 0, 0, 4987, -16675},
    {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},
    {4, 0, 0, 0, 3861, -11650},
    {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},
    {2, 0, -1, 2, -2602, 0},
    {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},
    {2, -2, 0, 0, 2236, -9884},
    {0, 1, 2, 0, -2120, 5751},
    {0, 2, 0, 0, -2069, 0},
    {2, -2, -1, 0, 2048, -4950},
    {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},
    {4, -1, -1, 0, 1215, -3958},
    {0, 0, 2, 2, -1110, 0},
    {3, 0, -1, 0, -892, 3258},
    {2, 1, 1, 0, -810, 2616},
    {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},
    {2, 2, -1, 0, -700, 2354},
    {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0},
    {4, 0, 1, 0, 549, -1423},
    {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},
    {1, 0, -2, 0, -487, -1739},
    {2, 1, 0, -2, -399, 0},
    {0, 0, 2, -2, -381, -4421},
    {1, 1, 1, 0, 351, 0},
    {3, 0, -2, 0, -340, 0},
    {4, 0, -3, 0, 330, 0},
    {2, -1, 2, 0, 327, 0},
    {0, 2, 1, 0, -323, 1165},
    {1, 1, -1, 0, 299, 0},
    {2, 0, 3, 0, 294, 0},
    {2, 0, -1, -2, 0, 8752},
};

// The moon's latitude terms (0.000001°) over D, M, M', F.
const TMondTerm MondBreiteTerms[60] = {
    {0, 0, 0, 1, 5128122, 0}, {0, 0, 1, 1, 280602, 0},  {0, 0, 1, -1, 277693, 0},
    {2, 0, 0, -1, 173237, 0}, {2, 0, -1, 1, 55413, 0},  {2, 0, -1, -1, 46271, 0},
    {2, 0, 0, 1, 32573, 0},   {0, 0, 2, 1, 17198, 0},   {2, 0, 1, -1, 9266, 0},
    {0, 0, 2, -1, 8822, 0},   {2, -1, 0, -1, 8216, 0},  {2, 0, -2, -1, 4324, 0},
    {2, 0, 1, 1, 4200, 0},    {2, 1, 0, -1, -3359, 0},  {2, -1, -1, 1, 2463, 0},
    {2, -1, 0, 1, 2211, 0},   {2, -1, -1, -1, 2065, 0}, {0, 1, -1, -1, -1870, 0},
    {4, 0, -1, -1, 1828, 0},  {0, 1, 0, 1, -1794, 0},   {0, 0, 0, 3, -1749, 0},
    {0, 1, -1, 1, -1565, 0},  {1, 0, 0, 1, -1491, 0},   {0, 1, 1, 1, -1475, 0},
    {0, 1, 1, -1, -1410, 0},  {0, 1, 0, -1, -1344, 0},  {1, 0, 0, -1, -1335, 0},
    {0, 0, 3, 1, 1107, 0},    {4, 0, 0, -1, 1021, 0},   {4, 0, -1, 1, 833, 0},
    {0, 0, 1, -3, 777, 0},    {4, 0, -2, 1, 671, 0},    {2, 0, 0, -3, 607, 0},
    {2, 0, 2, -1, 596, 0},    {2, -1, 1, -1, 491, 0},   {2, 0, -2, 1, -451, 0},
    {0, 0, 3, -1, 439, 0},    {2, 0, 2, 1, 422, 0},     {2, 0, -3, -1, 421, 0},
    {2, 1, -1, 1, -366, 0},   {2, 1, 0, 1, -351, 0},    {4, 0, 0, 1, 331, 0},
    {2, -1, 1, 1, 315, 0},    {2, -2, 0, -1, 302, 0},   {0, 0, 1, 3, -283, 0},
    {2, 1, 1, -1, -229, 0},   {1, 1, 0, -1, 223, 0},    {1, 1, 0, 1, 223, 0},
    {0, 1, -2, -1, -220, 0},  {2, 1, -1, -1, -220, 0},  {1, 0, 1, 1, -185, 0},
    {2, -1, -2, -1, 181, 0},  {0, 1, 2, 1, -177, 0},    {4, 0, -2, -1, 176, 0},
    {4, -1, -1, -1, 166, 0},  {1, 0, 1, -1, -164, 0},   {4, 0, 1, -1, 132, 0},
    {1, 0, -1, -1, -119, 0},  {4, -1, 0, -1, 115, 0},   {2, -2, 0, 1, 107, 0},
};

// A phase term: coefficient in days, multiples of M, M', F, Ω and the power of E it carries.
struct TPhasenTerm
{
    double c;
    // e is kept apart from m because the two do not always agree: the new moon row {-0.00007, 2,
    // 1, 0, 0, 0} has 2M in its argument but carries no power of E.
    int8_t m, mp, f, o, e;
};

// Mondphase walks this table and the two below through a plain pointer with a fixed count of 25,
// so their length and that count must change together. The first row alone shifts a new moon by up
// to 0.4072 days, nearly ten hours, from its mean instant.
const TPhasenTerm NeumondTerms[25] = {
    {-0.40720, 0, 1, 0, 0, 0}, {0.17241, 1, 0, 0, 0, 1},    {0.01608, 0, 2, 0, 0, 0},
    {0.01039, 0, 0, 2, 0, 0},  {0.00739, -1, 1, 0, 0, 1},   {-0.00514, 1, 1, 0, 0, 1},
    {0.00208, 2, 0, 0, 0, 2},  {-0.00111, 0, 1, -2, 0, 0},  {-0.00057, 0, 1, 2, 0, 0},
    {0.00056, 1, 2, 0, 0, 1},  {-0.00042, 0, 3, 0, 0, 0},   {0.00042, 1, 0, 2, 0, 1},
    {0.00038, 1, 0, -2, 0, 1}, {-0.00024, -1, 2, 0, 0, 1},  {-0.00017, 0, 0, 0, 1, 0},
    {-0.00007, 2, 1, 0, 0, 0}, {0.00004, 0, 2, -2, 0, 0},   {0.00004, 3, 0, 0, 0, 0},
    {0.00003, 1, 1, -2, 0, 0}, {0.00003, 0, 2, 2, 0, 0},    {-0.00003, 1, 1, 2, 0, 0},
    {0.00003, -1, 1, 2, 0, 0}, {-0.00002, -1, 1, -2, 0, 0}, {-0.00002, 1, 3, 0, 0, 0},
    {0.00002, 0, 4, 0, 0, 0},
};

const TPhasenTerm VollmondTerms[25] = {
    {-0.40614, 0, 1, 0, 0, 0}, {0.17302, 1, 0, 0, 0, 1},    {0.01614, 0, 2, 0, 0, 0},
    {0.01043, 0, 0, 2, 0, 0},  {0.00734, -1, 1, 0, 0, 1},   {-0.00515, 1, 1, 0, 0, 1},
    {0.00209, 2, 0, 0, 0, 2},  {-0.00111, 0, 1, -2, 0, 0},  {-0.00057, 0, 1, 2, 0, 0},
    {0.00056, 1, 2, 0, 0, 1},  {-0.00042, 0, 3, 0, 0, 0},   {0.00042, 1, 0, 2, 0, 1},
    {0.00038, 1, 0, -2, 0, 1}, {-0.00024, -1, 2, 0, 0, 1},  {-0.00017, 0, 0, 0, 1, 0},
    {-0.00007, 2, 1, 0, 0, 0}, {0.00004, 0, 2, -2, 0, 0},   {0.00004, 3, 0, 0, 0, 0},
    {0.00003, 1, 1, -2, 0, 0}, {0.00003, 0, 2, 2, 0, 0},    {-0.00003, 1, 1, 2, 0, 0},
    {0.00003, -1, 1, 2, 0, 0}, {-0.00002, -1, 1, -2, 0, 0}, {-0.00002, 1, 3, 0, 0, 0},
    {0.00002, 0, 4, 0, 0, 0},
};

// Both quarters share this table; Mondphase then applies a further correction whose sign differs
// between them.
const TPhasenTerm ViertelTerms[25] = {
    {-0.62801, 0, 1, 0, 0, 0}, {0.17172, 1, 0, 0, 0, 1},    {-0.01183, 1, 1, 0, 0, 1},
    {0.00862, 0, 2, 0, 0, 0},  {0.00804, 0, 0, 2, 0, 0},    {0.00454, -1, 1, 0, 0, 1},
    {0.00204, 2, 0, 0, 0, 2},  {-0.00180, 0, 1, -2, 0, 0},  {-0.00070, 0, 1, 2, 0, 0},
    {-0.00040, 0, 3, 0, 0, 0}, {-0.00034, -1, 2, 0, 0, 1},  {0.00032, 1, 0, 2, 0, 1},
    {0.00032, 1, 0, -2, 0, 1}, {-0.00028, 2, 1, 0, 0, 2},   {0.00027, 1, 2, 0, 0, 1},
    {-0.00017, 0, 0, 0, 1, 0}, {-0.00005, -1, 1, -2, 0, 0}, {0.00004, 0, 2, 2, 0, 0},
    {-0.00004, 1, 1, 2, 0, 0}, {0.00004, -2, 1, 0, 0, 0},   {0.00003, 1, 1, -2, 0, 0},
    {0.00003, 3, 0, 0, 0, 0},  {0.00002, 0, 2, -2, 0, 0},   {0.00002, -1, 1, 2, 0, 0},
    {-0.00002, 1, 3, 0, 0, 0},
};

// The additional corrections of every phase: argument = a + b·k (the first also − 0.009173 T²),
// coefficient in days.
struct TPhasenKorrektur
{
    double a, b, c;
};

// The first entry must stay first, since Mondphase recognises the one with the T² part by its
// index. Its 0.000325 days are about 28 seconds, the largest of these corrections.
const TPhasenKorrektur PhasenKorrekturen[14] = {
    {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
    {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
    {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
    {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
    {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
};

double Polynom(double t, std::initializer_list<double> coefficients)
{
    // Horner's scheme from the highest power down, with the coefficients listed from the constant
    // upwards: {1, 2, 3} at t = 2 runs through 3, then 3 · 2 + 2 = 8, then 8 · 2 + 1 = 17.
    double sum = 0;
    for (auto it = std::rbegin(coefficients); it != std::rend(coefficients); ++it)
        sum = sum * t + *it;
    return sum;
}

// Ecliptic to equatorial coordinates with the true obliquity.
void Aequatorial(TGestirnPosition &position, double centuries)
{
    // The parts are in arc seconds until the division by 3600: 84381.448" is about 23.439°. The
    // nutation in obliquity must already be in position.
    const double obliquity = (84381.448 + Polynom(centuries, {0, -46.815, -0.00059, 0.001813})
                              + position.FNutationSchiefe)
        / 3600.0;
    const double lambda = position.FLaenge;
    const double beta = position.FBreite;
    // The two-argument arctangent finds the right quadrant but answers between -180 and 180, so
    // NormWinkel brings the right ascension into one turn.
    position.FRektaszension = NormWinkel(
        ArcTan2G(SinG(lambda) * CosG(obliquity) - TanG(beta) * SinG(obliquity), CosG(lambda)));
    position.FDeklination
        = ArcSinG(SinG(beta) * CosG(obliquity) + CosG(beta) * SinG(obliquity) * SinG(lambda));
}

} // namespace

// ---- place ----

namespace {

// The negative longitude means east of Greenwich, in keeping with AufUntergang and Topozentrisch,
// which subtract the longitude from the sidereal time.
const TOrtslage StandardOrt {QStringLiteral("Kassel"), -9.483, 51.317, 0};

bool GueltigeLage(double laenge, double breite, double offset)
{
    // An offset beyond a day would turn dates into nonsense far outside the calendar.
    return std::isfinite(laenge) && std::isfinite(breite) && std::isfinite(offset)
        && std::abs(laenge) <= 180 && std::abs(breite) <= 90 && std::abs(offset) <= 24;
}

} // namespace

// Checks at each call, because SetzeOrtslage stores what it is given and the options can be
// changed elsewhere. If one of the three numbers is out of range the whole standard place is
// returned, name included, so that the stored name is not paired with Kassel's coordinates.
TOrtslage Ortslage()
{
    const TOptionen &options = Optionen();
    if (!GueltigeLage(options.Laenge, options.Breite, options.Offset))
        return StandardOrt;
    return TOrtslage {options.Ort, options.Laenge, options.Breite, options.Offset};
}

void SetzeOrtslage(const TOrtslage &place)
{
    TOptionen &options = Optionen();
    options.Ort = place.FName;
    options.Laenge = place.FLaenge;
    options.Breite = place.FBreite;
    options.Offset = place.FOffset;
}

void SetzeStandardOrtslage()
{
    SetzeOrtslage(StandardOrt);
}

// Derives from Exception, which lets ZeitText catch it and show dashes. Callers of SonnenAufgang
// and its siblings have to handle it themselves.
E_NoRiseSet::E_NoRiseSet()
    : Exception(QStringLiteral("No rises or sets calculable"))
{
}

// ---- trigonometry in degrees ----

double NormWinkel(double degrees)
{
    // fmod keeps the sign of its argument: -390 gives -30, which the next step lifts to 330.
    double value = std::fmod(degrees, 360.0);
    if (value < 0)
        value += 360.0;
    // Adding 360 to a tiny negative value such as -1e-20 rounds to exactly 360, which would fall
    // outside the range from 0 up to but not including 360.
    return value >= 360.0 ? 0.0 : value;
}

double SinG(double degrees)
{
    return std::sin(degrees * Rad);
}
double CosG(double degrees)
{
    return std::cos(degrees * Rad);
}
double TanG(double degrees)
{
    return std::tan(degrees * Rad);
}
double ArcSinG(double value)
{
    // Rounding can push a computed sine slightly past 1, for which asin gives NaN; the clamp makes
    // it 90° instead.
    return std::asin(std::clamp(value, -1.0, 1.0)) / Rad;
}
double ArcCosG(double value)
{
    return std::acos(std::clamp(value, -1.0, 1.0)) / Rad;
}
double ArcTanG(double value)
{
    return std::atan(value) / Rad;
}
double ArcTan2G(double y, double x)
{
    return std::atan2(y, x) / Rad;
}

// ---- time ----

double JulianischesDatum(TDateTime date)
{
    // The Gregorian calendar begins on 15 October 1582.
    if (date < EncodeDate(1582, 10, 15))
        return 0;
    // The constant ends in .5 because Julian days begin at noon: day 36526.5, noon on 1 January
    // 2000, gives 2451545.0, the value of J2000.
    return date + JdOfDateZero;
}

// Gives 0 before the Gregorian calendar, matching JulianischesDatum. Code that needs an unbroken,
// ordered scale subtracts JdOfDateZero itself, as Lunationen does.
TDateTime DatumAusJD(double julianDay)
{
    const double date = julianDay - JdOfDateZero;
    if (date < EncodeDate(1582, 10, 15))
        return 0;
    return date;
}

// Takes a day count, not a Julian day, and returns the mean sidereal time at Greenwich in degrees.
// The factor just above 360 is the earth's turn against the stars in one day, so the value gains
// almost a degree from one midnight to the next.
double Sternzeit(TDateTime date)
{
    const double jd = date + JdOfDateZero;
    const double t = Centuries(jd);
    return NormWinkel(280.46061837 + 360.98564736629 * (jd - J2000) + 0.000387933 * t * t
                      - t * t * t / 38710000.0);
}

// ---- positions ----

void Nutation(double centuries, double &inLongitude, double &inObliquity)
{
    const double t = centuries;
    const TVielfache<2> d(Polynom(t, {297.85036, 445267.111480, -0.0019142, 1.0 / 189474}));
    const TVielfache<2> m(Polynom(t, {357.52772, 35999.050340, -0.0001603, -1.0 / 300000}));
    const TVielfache<2> mp(Polynom(t, {134.96298, 477198.867398, 0.0086972, 1.0 / 56250}));
    const TVielfache<2> f(Polynom(t, {93.27191, 483202.017538, -0.0036825, 1.0 / 327270}));
    const TVielfache<2> o(Polynom(t, {125.04452, -1934.136261, 0.0020708, 1.0 / 450000}));
    double psi = 0;
    double eps = 0;
    for (const TNutationTerm &term : NutationTerms) {
        // Multiplying complex numbers of length 1 adds their angles, so this one product holds the
        // whole argument of the term: the imaginary part is its sine, used for the longitude, the
        // real part its cosine, used for the obliquity.
        const std::complex<double> arg
            = d[term.d] * m[term.m] * mp[term.mp] * f[term.f] * o[term.o];
        psi += (term.psi + term.psiT * t) * arg.imag();
        eps += (term.eps + term.epsT * t) * arg.real();
    }
    // Both results leave in arc seconds; callers divide by 3600 for degrees.
    inLongitude = psi * 0.0001;
    inObliquity = eps * 0.0001;
}

TGestirnPosition SonnenPosition(double julianDay)
{
    const double t = Centuries(julianDay);
    const double m = Polynom(t, {357.5291, 35999.0503, -0.0001559, -0.00000048});
    // The equation of centre, the difference between the true and the mean anomaly. Added to m it
    // gives the true anomaly for the distance, added to l0 the true longitude.
    const double c = (1.9146 - 0.004817 * t - 0.000014 * t * t) * SinG(m)
        + (0.019993 - 0.000101 * t) * SinG(2 * m) + 0.00029 * SinG(3 * m);
    const double l0 = Polynom(t, {280.46645, 36000.76983, 0.0003032});
    const double e = Polynom(t, {0.016708617, -0.000042037, -0.0000001236});
    const double distanceAU = 1.000001018 * (1 - e * e) / (1 + e * CosG(m + c));

    TGestirnPosition position;
    Nutation(t, position.FNutationLaenge, position.FNutationSchiefe);
    // Aberration by the distance, nutation from the full series: the short forms of both
    // (-0.00569 - 0.00478 sin Ω) would count each a second time.
    position.FLaenge
        = NormWinkel(l0 + c - 0.005691611 / distanceAU + position.FNutationLaenge / 3600.0);
    position.FBreite = 0;
    position.FEntfernungKm = distanceAU * 149597869.0;
    // 8.794" is the parallax at one astronomical unit; it shrinks as the distance grows.
    position.FParallaxe = ArcSinG(SinG(8.794 / 3600.0) / distanceAU);
    // Has to come last, as it reads the longitude, the latitude and the nutation in obliquity set
    // above.
    Aequatorial(position, t);
    return position;
}

namespace {

struct TMondSummen
{
    double longitude, latitude, distanceKm;
};

TMondSummen MondSummen(double t)
{
    const double lp
        = Polynom(t, {218.3164591, 481267.88134236, -0.0013268, 1.0 / 538841, -1.0 / 65194000});
    // The template sizes follow the two moon tables, which use multiples of up to 4 for D and M',
    // 2 for M and 3 for F.
    const TVielfache<4> d(
        Polynom(t, {297.8502042, 445267.1115168, -0.00163, 1.0 / 545868, -1.0 / 113065000}));
    const TVielfache<2> m(Polynom(t, {357.5291092, 35999.0502909, -0.0001536, 1.0 / 24490000}));
    const TVielfache<4> mp(
        Polynom(t, {134.9634114, 477198.8676313, 0.008997, 1.0 / 69699, -1.0 / 14712000}));
    const double fDegrees
        = Polynom(t, {93.2720993, 483202.0175273, -0.0034029, -1.0 / 3526000, 1.0 / 863310000});
    const TVielfache<3> f(fDegrees);
    const double a1 = 119.75 + 131.849 * t;
    const double a2 = 53.09 + 479264.29 * t;
    const double a3 = 313.45 + 481266.484 * t;
    // Accounts for the slowly shrinking eccentricity of the earth's orbit. Only terms with the
    // sun's anomaly M carry it, once per multiple, so the factor is chosen by the absolute value
    // of m.
    const double e = 1 - 0.002516 * t - 0.0000074 * t * t;
    const double eFactor[3] = {1, e, e * e};

    double sumL = 0;
    double sumR = 0;
    for (const TMondTerm &term : MondLaengeTerms) {
        const std::complex<double> arg = d[term.d] * m[term.m] * mp[term.mp] * f[term.f];
        const double factor = eFactor[std::abs(term.m)];
        sumL += term.l * factor * arg.imag();
        sumR += term.r * factor * arg.real();
    }
    double sumB = 0;
    for (const TMondTerm &term : MondBreiteTerms) {
        const std::complex<double> arg = d[term.d] * m[term.m] * mp[term.mp] * f[term.f];
        sumB += term.l * eFactor[std::abs(term.m)] * arg.imag();
    }
    // The object mp keeps only powers, so the plain angle is worked out again here. Its
    // coefficients must stay equal to those of mp.
    const double mpDegrees
        = Polynom(t, {134.9634114, 477198.8676313, 0.008997, 1.0 / 69699, -1.0 / 14712000});
    sumL += 3958 * SinG(a1) + 1962 * SinG(lp - fDegrees) + 318 * SinG(a2);
    sumB += -2235 * SinG(lp) + 382 * SinG(a3) + 175 * SinG(a1 - fDegrees)
        + 175 * SinG(a1 + fDegrees) + 127 * SinG(lp - mpDegrees) - 115 * SinG(lp + mpDegrees);
    // The sums are in millionths of a degree and in metres. The longitude is returned unreduced
    // and may amount to many turns; MondPosition normalises it after adding the nutation.
    return {lp + sumL / 1e6, sumB / 1e6, 385000.56 + sumR / 1000.0};
}

} // namespace

TGestirnPosition MondPosition(double julianDay)
{
    const double t = Centuries(julianDay);
    const TMondSummen sums = MondSummen(t);
    TGestirnPosition position;
    Nutation(t, position.FNutationLaenge, position.FNutationSchiefe);
    position.FLaenge = NormWinkel(sums.longitude + position.FNutationLaenge / 3600.0);
    position.FBreite = sums.latitude;
    position.FEntfernungKm = sums.distanceKm;
    // The angle under which the earth's equatorial radius appears from the moon, about 0.95° at
    // 385000 km.
    position.FParallaxe = ArcSinG(6378.14 / sums.distanceKm);
    Aequatorial(position, t);
    return position;
}

// Leaves out the nutation and the change of coordinates, which do not affect the distance.
double MondEntfernung(double julianDay)
{
    return MondSummen(Centuries(julianDay)).distanceKm;
}

// Moves right ascension and declination from the earth's centre to an observer at sea level. The
// ecliptic coordinates, distance and parallax in position stay geocentric, and a second call on
// the same position would apply the shift twice.
void Topozentrisch(TGestirnPosition &position, double laenge, double breite, double julianDay)
{
    // Allows for the flattened earth: rhoSin and rhoCos are the observer's distances from the
    // equatorial plane and from the axis, in equatorial radii.
    const double u = ArcTanG(0.99330562 * TanG(breite));
    const double rhoSin = 0.99664719 * SinG(u);
    const double rhoCos = CosG(u);
    const double parallax = position.FParallaxe;
    // Sternzeit wants a day count, hence the step back from the Julian day.
    const double hourAngle = Sternzeit(julianDay - JdOfDateZero) - laenge - position.FRektaszension;
    const double denominator
        = CosG(position.FDeklination) - rhoCos * SinG(parallax) * CosG(hourAngle);
    const double deltaAlpha = ArcTan2G(-rhoCos * SinG(parallax) * SinG(hourAngle), denominator);
    position.FDeklination = ArcTan2G(
        (SinG(position.FDeklination) - rhoSin * SinG(parallax)) * CosG(deltaAlpha), denominator);
    position.FRektaszension = NormWinkel(position.FRektaszension + deltaAlpha);
}

// ---- rising and setting ----

namespace {

// Quadratic interpolation through three values one day apart, with n as the fraction of a day
// after y2. Right ascension jumps from 360 to 0, so a difference beyond 100 is taken for such a
// jump: 346, 359, 12 gives 13 and 13 rather than 13 and -347. At n = 0.5 the result is then 365.5,
// so the caller has to reduce it.
double Interpoliere3(double y1, double y2, double y3, double n)
{
    auto wrapped = [](double difference) {
        if (difference > 100)
            return difference - 360;
        if (difference < -100)
            return difference + 360;
        return difference;
    };
    const double a = wrapped(y2 - y1);
    const double b = wrapped(y3 - y2);
    return y2 + n / 2 * (a + b + n * (b - a));
}

// Rise and set of one day, and the next day's, share the positions at the day boundaries; a
// small cache per thread keeps a year of day cells from computing each six times. Instants are
// taken to the millisecond so that the same boundary reached by other arithmetic hits.
TGestirnPosition GestirnPosition(TGestirn body, double julianDay)
{
    struct TEintrag
    {
        TGestirn body;
        int64_t msecs;
        TGestirnPosition position;
    };
    thread_local std::array<TEintrag, 8> cache {};
    thread_local size_t next = 0;
    thread_local size_t filled = 0;
    const int64_t msecs = int64_t(std::llround(julianDay * MSecsPerDay));
    // Only entries already written are compared; a zeroed one could otherwise pass for a result at
    // instant 0.
    for (size_t i = 0; i < filled; ++i)
        if (cache[i].msecs == msecs && cache[i].body == body)
            return cache[i].position;
    // The position is computed from the rounded instant, not from the one passed in, so the result
    // does not depend on which caller filled the entry.
    const double exact = double(msecs) / MSecsPerDay;
    TEintrag &entry = cache[next];
    entry = {body, msecs, body == gSonne ? SonnenPosition(exact) : MondPosition(exact)};
    // The array is used as a ring in which the oldest entry is overwritten. With the eighth write
    // next returns to 0 and filled becomes 8, where max holds it from then on.
    next = (next + 1) % cache.size();
    filled = std::max(filled, next == 0 ? cache.size() : next);
    return entry.position;
}

// Brings an angle above -180 and up to 180, the shorter way round: 350 becomes -10.
double Winkel180(double degrees)
{
    const double value = NormWinkel(degrees);
    return value > 180 ? value - 360 : value;
}

} // namespace

// dayStart is a universal instant, usually from LokaleMitternacht, and the result lies within the
// 24 hours from there. The transit is estimated first, shifted by the hour angle at the horizon,
// and then refined step by step. A span without the event throws E_NoRiseSet. For the moon that is
// ordinary even at middle latitudes: it rises some 50 minutes later each day, so now and then a
// day has no rise.
TDateTime
AufUntergang(TGestirn body, TEreignis event, double laenge, double breite, TDateTime dayStart)
{
    const double jd = dayStart + JdOfDateZero;
    auto position = [body](double julianDay) {
        return GestirnPosition(body, julianDay);
    };
    // Geocentric positions: the moon's standard altitude already holds its parallax.
    const TGestirnPosition p1 = position(jd - 1);
    const TGestirnPosition p2 = position(jd);
    const TGestirnPosition p3 = position(jd + 1);
    // The altitude of the body's centre at the moment of rise or set. The sun's value covers
    // refraction and half its disc. For the moon the parallax outweighs both: 0.7275 · 0.95 -
    // 0.5667 gives about +0.12°.
    const double h0 = body == gSonne ? -0.8333 : 0.7275 * p2.FParallaxe - 0.5667;
    const double theta0 = Sternzeit(dayStart);

    // Whether the body crosses the horizon at all is judged with its declination at the day's
    // upper and then lower culmination: near the edge of the polar seasons the declination of
    // midnight decides wrongly, and close to polar day the crossing lies by the lower one.
    double transit = (p2.FRektaszension + laenge - theta0) / 360.0;
    // Keeps the fraction of the day, also for a negative value: -0.25 becomes 0.75.
    transit -= std::floor(transit);
    auto cosHourAngle = [&](double m) {
        const double declination
            = Interpoliere3(p1.FDeklination, p2.FDeklination, p3.FDeklination, m);
        return (SinG(h0) - SinG(breite) * SinG(declination)) / (CosG(breite) * CosG(declination));
    };
    // The cosine of the hour angle at the horizon. Below -1 the body stays up all day, above 1 it
    // stays down, and only in between is there a crossing.
    double cosH0 = cosHourAngle(transit);
    if (event != eDurchgang && (cosH0 < -1 || cosH0 > 1))
        cosH0 = cosHourAngle(transit < 0.5 ? transit + 0.5 : transit - 0.5);
    if (event != eDurchgang && (cosH0 < -1 || cosH0 > 1))
        throw E_NoRiseSet();
    const double h0Angle = event == eDurchgang ? 0 : ArcCosG(cosH0);
    // The rise lies before the transit, the set after it. With an hour angle of 90° and a transit
    // at 0.5 the guesses are 0.25 and 0.75.
    double first = transit
        - (event == eAufgang         ? h0Angle
               : event == eUntergang ? -h0Angle
                                     : 0)
            / 360;
    first -= std::floor(first);

    // A first guess near the day's edge may belong to the neighbouring day's event while this
    // day's lies just across the edge: try the guess a day earlier and later as well.
    for (const double start : {first, first - 1, first + 1}) {
        double m = start;
        bool converged = false;
        // A start ends when a correction drops below one second. One that has not settled after
        // thirty steps is given up, and the next start is tried.
        for (int step = 0; step < 30 && !converged; ++step) {
            const double theta = theta0 + 360.985647 * m;
            const double alpha
                = Interpoliere3(p1.FRektaszension, p2.FRektaszension, p3.FRektaszension, m);
            const double delta
                = Interpoliere3(p1.FDeklination, p2.FDeklination, p3.FDeklination, m);
            // The signed form makes a transit take the shorter way: an hour angle of -10° moves m
            // forward by 10/360 of a day, where 350° would move it back by almost a whole one.
            const double hourAngle = Winkel180(theta - laenge - alpha);
            double correction;
            if (event == eDurchgang) {
                correction = -hourAngle / 360;
            } else {
                const double altitude = ArcSinG(SinG(breite) * SinG(delta)
                                                + CosG(breite) * CosG(delta) * CosG(hourAngle));
                // Near the meridian the altitude hardly changes, so the slope goes towards 0 and
                // the division would give a huge step. Leaving the loop keeps converged false, and
                // the next start gets its turn.
                const double slope = 360 * CosG(delta) * CosG(breite) * SinG(hourAngle);
                if (std::abs(slope) < 1e-9)
                    break;
                // A Newton step: the remaining height above the horizon altitude, divided by the
                // rate at which the altitude changes with m.
                correction = (altitude - h0) / slope;
            }
            // Half a day at most per step, so that a shallow slope cannot throw the guess days
            // away, where the interpolation no longer holds.
            correction = std::clamp(correction, -0.5, 0.5);
            m += correction;
            converged = std::abs(correction) < OneSecond;
        }
        // The upper limit is excluded: an event exactly at the end of the span belongs to the next
        // one and is not reported for both.
        if (converged && m >= 0 && m < 1)
            return dayStart + m;
    }
    throw E_NoRiseSet();
}

bool IstSommerzeit(TDateTime universal)
{
    // Straight from the day count: a date-time conversion would consult the machine's zone.
    const int year = DateEpoch().addDays(int64_t(std::floor(universal))).year();
    const double oneHour = 1.0 / 24;
    // Both limits are taken at 01:00 universal time, when Europe's clocks change: 02:00 standard
    // time in spring and 03:00 summer time in autumn. The first instant counts as summer time, the
    // last no longer does.
    return universal >= SommerzeitBeginn(year) + oneHour
        && universal < SommerzeitEnde(year) + oneHour;
}

TDateTime LokaleZeit(TDateTime universal, double offsetHours)
{
    // The fixed 1 is Central European Time, so an offset of 0 turns 12:00 universal into 13:00 in
    // January and 14:00 in July.
    return universal + (1 + offsetHours + (IstSommerzeit(universal) ? 1 : 0)) / 24.0;
}

TDateTime LokaleMitternacht(TDateTime day, double offsetHours)
{
    // Returns the universal instant at which the local day begins. With offset 0, 1 July would
    // begin at 23:00 universal on the day before; the instant an hour earlier already lies in
    // summer time, so 22:00 is right. On the day the clocks go forward, 22:00 the evening before
    // is still standard time, and 23:00 stands.
    const double standard = std::floor(day) - (1 + offsetHours) / 24.0;
    return IstSommerzeit(standard - 1.0 / 24) ? standard - 1.0 / 24 : standard;
}

namespace {

TDateTime TagesEreignis(TGestirn body, TEreignis event, double laenge, double breite, TDateTime day)
{
    // The coordinates come from the caller but the limits of the day from the stored place, so for
    // distant coordinates the event is still sought within the local day of Ortslage.
    return AufUntergang(body, event, laenge, breite, LokaleMitternacht(day, Ortslage().FOffset));
}

// "hh:nn" of the local time of an event, or "--:--" when there is none that day.
QString ZeitText(TGestirn body, TEreignis event, TDateTime day)
{
    const TOrtslage place = Ortslage();
    try {
        const TDateTime universal = AufUntergang(body, event, place.FLaenge, place.FBreite,
                                                 LokaleMitternacht(day, place.FOffset));
        const double local = LokaleZeit(universal, place.FOffset);
        // Rounding can reach 86400000 just before midnight, which would print as 24:00; the clamp
        // holds it at 23:59. The minutes are cut off, not rounded.
        const int64_t msecs = std::clamp<int64_t>(
            int64_t(Round((local - std::floor(local)) * MSecsPerDay)), 0, 86399999);
        return QStringLiteral("%1:%2")
            .arg(msecs / 3600000, 2, 10, QLatin1Char('0'))
            .arg(msecs / 60000 % 60, 2, 10, QLatin1Char('0'));
    } catch (const Exception &) {
        return QStringLiteral("--:--");
    }
}

QString
AufUntergangText(const QString &prefix, TGestirn body, uint16_t day, uint16_t month, uint16_t year)
{
    const QDate date(year, month, day);
    // Impossible dates such as 30 February and years before 1583 get the dashes at once and never
    // reach the calculation.
    if (!date.isValid() || year < 1583)
        return prefix + QStringLiteral("--:-- - --:--");
    const TDateTime value = DateToDateTime(date);
    return prefix + ZeitText(body, eAufgang, value) + QStringLiteral(" - ")
        + ZeitText(body, eUntergang, value);
}

} // namespace

// This function and the three below it return universal time and throw E_NoRiseSet when the local
// day has no such event. LokaleZeit turns the result into clock time.
TDateTime SonnenAufgang(double laenge, double breite, TDateTime day)
{
    return TagesEreignis(gSonne, eAufgang, laenge, breite, day);
}
TDateTime SonnenUntergang(double laenge, double breite, TDateTime day)
{
    return TagesEreignis(gSonne, eUntergang, laenge, breite, day);
}
TDateTime MondAufgang(double laenge, double breite, TDateTime day)
{
    return TagesEreignis(gMond, eAufgang, laenge, breite, day);
}
TDateTime MondUntergang(double laenge, double breite, TDateTime day)
{
    return TagesEreignis(gMond, eUntergang, laenge, breite, day);
}

QString MondAufUntergang(uint16_t day, uint16_t month, uint16_t year)
{
    return AufUntergangText(QStringLiteral("M: "), gMond, day, month, year);
}

QString SonnenAufUntergang(uint16_t day, uint16_t month, uint16_t year)
{
    return AufUntergangText(QStringLiteral("S: "), gSonne, day, month, year);
}

// ---- moon phases ----

double Mondphase(int kind, double lunation)
{
    // kind is 0 for new moon, 1 for first quarter, 2 for full moon and 3 for last quarter, each a
    // quarter of a lunation after the one before. Lunation 0 with kind 0 is the new moon of 6
    // January 2000; earlier ones have negative numbers. The result is a Julian day, not a day
    // count.
    const double k = lunation + kind / 4.0;
    // About 1236.85 lunations make a century, so t is in centuries like the argument of the other
    // series.
    const double t = k / 1236.85;
    const double t2 = t * t;
    const double jde = 2451550.09765 + 29.530588853 * k + 0.0001337 * t2 - 0.00000015 * t2 * t
        + 0.00000000073 * t2 * t2;
    const double mDegrees = 2.5534 + 29.10535669 * k - 0.0000218 * t2 - 0.00000011 * t2 * t;
    const double mpDegrees = 201.5643 + 385.81693528 * k + 0.1017438 * t2 + 0.00001239 * t2 * t
        - 0.000000058 * t2 * t2;
    const double fDegrees = 160.7108 + 390.67050274 * k - 0.0016341 * t2 - 0.00000227 * t2 * t
        + 0.000000011 * t2 * t2;
    const double oDegrees = 124.7746 - 1.5637558 * k + 0.0020691 * t2 + 0.00000215 * t2 * t;
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double eFactor[3] = {1, e, e * e};
    const TVielfache<3> m(mDegrees);
    const TVielfache<4> mp(mpDegrees);
    const TVielfache<2> f(fDegrees);
    const TVielfache<1> o(oDegrees);

    // The table is chosen once, and kinds 1 and 3 both take the quarter terms.
    const TPhasenTerm *terms = kind == 0 ? NeumondTerms : kind == 2 ? VollmondTerms : ViertelTerms;
    double sum = 0;
    for (int i = 0; i < 25; ++i) {
        const TPhasenTerm &term = terms[i];
        const std::complex<double> arg = m[term.m] * mp[term.mp] * f[term.f] * o[term.o];
        sum += term.c * eFactor[term.e] * arg.imag();
    }
    if (kind == 1 || kind == 3) {
        // m[-1] is the conjugate of m[1], so its product with mp[1] stands for the angle M' - M.
        const double w = 0.00306 - 0.00038 * e * m[1].real() + 0.00026 * mp[1].real()
            - 0.00002 * (mp[1] * m[-1]).real() + 0.00002 * (mp[1] * m[1]).real()
            + 0.00002 * f[2].real();
        // The same amount delays a first quarter and advances a last quarter.
        sum += kind == 1 ? w : -w;
    }
    for (int i = 0; i < 14; ++i) {
        const TPhasenKorrektur &correction = PhasenKorrekturen[i];
        double argument = correction.a + correction.b * k;
        if (i == 0)
            argument -= 0.009173 * t2;
        sum += correction.c * SinG(Reduziert(argument));
    }
    return jde + sum;
}

TDateTime NaechsteMondphase(int kind, TDateTime date)
{
    auto phaseNear = [kind](TDateTime near) {
        // Rounds to the nearest lunation number counted from 1 January 2000, which is good enough
        // as a start because the loop below compares the real instants.
        const double k = std::nearbyint((near - EncodeDate(2000, 1, 1)) / 36525.0 * 1236.85);
        return DatumAusJD(Mondphase(kind, k));
    };
    // Starts four weeks early and goes on in steps of 28 days. That is less than a lunation of
    // about 29.53 days, so k grows by at most one per step and no phase is passed over: the result
    // is the first one at or after date.
    TDateTime probe = date - 28;
    TDateTime phase = phaseNear(probe);
    while (phase < date) {
        probe += 28;
        phase = phaseNear(probe);
    }
    return phase;
}

namespace {

struct TPhasenZeit
{
    // Kept in universal time, so the list stays usable when the place or its offset changes; Lokal
    // converts on the way out.
    TDateTime universal;
    int kind;
};

// The program-wide phase list: instants of whole lunations [FErste, FLetzte], in order. The
// zoom thread reads it while the main thread may extend it, hence the lock.
struct TPhasenListe
{
    std::mutex FLock;
    std::vector<TPhasenZeit> FPhasen;
    // 0 and -1 form an empty range, so the first call of Umfasse builds the list from nothing.
    int FErste = 0;
    int FLetzte = -1;

    static std::vector<TPhasenZeit> Lunationen(int from, int to)
    {
        std::vector<TPhasenZeit> phases;
        phases.reserve(size_t(std::max(0, to - from + 1)) * 4);
        // Four phases per lunation in time order. The epoch is subtracted directly because
        // DatumAusJD gives 0 before 15 October 1582: such a 0 ahead of the large negative day
        // counts of 1583 would break the ascending order the binary search needs.
        for (int k = from; k <= to; ++k)
            for (int kind = 0; kind < 4; ++kind)
                phases.push_back({Mondphase(kind, k) - JdOfDateZero, kind});
        return phases;
    }

    // Call with the lock held.
    void Umfasse(int from, int to)
    {
        constexpr int Chunk = 124; // about ten years
        if (FLetzte < FErste) {
            FPhasen = Lunationen(from, to);
            FErste = from;
            FLetzte = to;
            return;
        }
        // Grows by at least one chunk, so that leafing back month by month does not compute anew
        // each time: a list starting at -300 that is asked for -301 is extended to -424. The
        // insertion moves the entries, so no iterator into FPhasen may be kept across a call.
        if (from < FErste) {
            const int first = std::min(from, FErste - Chunk);
            std::vector<TPhasenZeit> front = Lunationen(first, FErste - 1);
            FPhasen.insert(FPhasen.begin(), front.begin(), front.end());
            FErste = first;
        }
        // The same towards the end: a list ending at 1000 that is asked for 1001 is extended to
        // 1124.
        if (to > FLetzte) {
            const int last = std::max(to, FLetzte + Chunk);
            std::vector<TPhasenZeit> back = Lunationen(FLetzte + 1, last);
            FPhasen.insert(FPhasen.end(), back.begin(), back.end());
            FLetzte = last;
        }
    }
};

TPhasenListe &PhasenListe()
{
    // Built on the first call, which the language makes safe for several threads; the lock inside
    // guards what follows.
    static TPhasenListe list;
    return list;
}

int LunationVor(TDateTime date)
{
    // Counts from the mean new moon of 6 January 2000. 1 January 2000 lies 5.6 days before it and
    // gives -1, where a cast without floor would give 0. The true new moon can be hours away from
    // the mean one, so FindeMondphase and MondphasenIn ask for a spare lunation on either side.
    return int(std::floor((date + JdOfDateZero - 2451550.09765) / 29.530588853));
}

// Phases are kept for the years 1583 to 9999, inside the Gregorian calendar.
bool PhasenJahr(int year)
{
    return year >= 1583 && year <= 9999;
}

TMondphase Lokal(const TPhasenZeit &phase, double offsetHours)
{
    const TDateTime local = LokaleZeit(phase.universal, offsetHours);
    const double day = std::floor(local);
    // Splits the instant into the day and the time within it, and gives the kind as a character
    // from '0' to '3'.
    return {day, local - day, QChar(u'0' + phase.kind)};
}

} // namespace

void BerechneMondphasen()
{
    const int year = TClock::Today().year();
    TPhasenListe &list = PhasenListe();
    std::lock_guard<std::mutex> lock(list.FLock);
    list.FLetzte = -1;
    // Covers fifty years on either side of the current year, cut to 1583 and 9999. The extra
    // lunation takes in phases up to the end of the last December.
    list.Umfasse(LunationVor(EncodeDate(std::max(1583, year - 50), 1, 1)),
                 LunationVor(EncodeDate(std::min(9999, year + 50), 12, 31)) + 1);
}

std::optional<TMondphase> FindeMondphase(uint16_t day, uint16_t month, uint16_t year)
{
    const QDate date(year, month, day);
    if (!date.isValid() || !PhasenJahr(year))
        return std::nullopt;
    const double offset = Ortslage().FOffset;
    const TDateTime value = DateToDateTime(date);
    const TDateTime start = LokaleMitternacht(value, offset);
    // Worked out on its own instead of adding 24 hours to start, as the days on which the clocks
    // change have 23 or 25.
    const TDateTime end = LokaleMitternacht(value + 1, offset);

    TPhasenListe &list = PhasenListe();
    std::lock_guard<std::mutex> lock(list.FLock);
    list.Umfasse(LunationVor(start) - 1, LunationVor(end) + 1);
    const auto found = std::lower_bound(
        list.FPhasen.begin(), list.FPhasen.end(), start,
        [](const TPhasenZeit &phase, TDateTime instant) { return phase.universal < instant; });
    // The search yields the first phase not before the start of the day, which counts only if it
    // also lies before the end. Phases are about a week apart, so a day holds at most one.
    if (found == list.FPhasen.end() || found->universal >= end)
        return std::nullopt;
    return Lokal(*found, offset);
}

QChar MondphaseAm(uint16_t day, uint16_t month, uint16_t year)
{
    const std::optional<TMondphase> phase = FindeMondphase(day, month, year);
    // A null character means no phase on that day and differs from '0', the new moon.
    return phase ? phase->FArt : QChar();
}

std::vector<TMondphase> MondphasenIn(int fromYear, int toYear)
{
    std::vector<TMondphase> result;
    // Years outside the range are cut off rather than refused: 1500 to 1600 gives the phases of
    // 1583 to 1600, and a span wholly outside gives an empty result.
    fromYear = std::max(fromYear, 1583);
    toYear = std::min(toYear, 9999);
    if (fromYear > toYear)
        return result;
    const double offset = Ortslage().FOffset;
    const TDateTime start = LokaleMitternacht(EncodeDate(fromYear, 1, 1), offset);
    // Steps one day past 31 December instead of encoding 1 January of the following year, so 9999
    // needs no year 10000.
    const TDateTime end = LokaleMitternacht(EncodeDate(toYear, 12, 31) + 1, offset);
    TPhasenListe &list = PhasenListe();
    std::lock_guard<std::mutex> lock(list.FLock);
    list.Umfasse(LunationVor(start) - 1, LunationVor(end) + 1);
    for (const TPhasenZeit &phase : list.FPhasen)
        if (phase.universal >= start && phase.universal < end)
            result.push_back(Lokal(phase, offset));
    return result;
}

// ---- place record ----

void LeseOrtslage(TReader &reader)
{
    // The record is read and checked in a local value, so that an invalid one throws before the
    // options are touched. The order of the fields is that of SchreibeOrtslage.
    TOrtslage place;
    place.FName = reader.ReadString();
    place.FLaenge = reader.ReadFloat();
    place.FBreite = reader.ReadFloat();
    place.FOffset = reader.ReadFloat();
    if (!GueltigeLage(place.FLaenge, place.FBreite, place.FOffset))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    SetzeOrtslage(place);
}

void SchreibeOrtslage(TWriter &writer)
{
    // Goes through Ortslage, so values out of range are written as the standard place and the
    // record passes the check in LeseOrtslage.
    const TOrtslage place = Ortslage();
    writer.WriteString(place.FName);
    writer.WriteFloat(place.FLaenge);
    writer.WriteFloat(place.FBreite);
    writer.WriteFloat(place.FOffset);
}

} // namespace opv
