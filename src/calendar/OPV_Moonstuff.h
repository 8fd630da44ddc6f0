#pragma once
#include "base/DateTime.h"
#include "base/Exceptions.h"

#include <QChar>
#include <QString>

#include <optional>

namespace opv {

class TReader;
class TWriter;

// The place whose sun and moon times the calendar shows. Longitudes count west positive, so
// eastern places are negative; the offset is added to Central European time.
struct TOrtslage
{
    QString FName;
    double FLaenge = 0; // degrees, west positive
    double FBreite = 0; // degrees, north positive
    double FOffset = 0; // hours
};

// The program-wide place, kept with the options ("Lage"), "Kassel" until the options or a
// print package set another. A value the options file holds outside the globe or not as a
// number gives Kassel's value instead.
TOrtslage Ortslage();
void SetzeOrtslage(const TOrtslage &place);
void SetzeStandardOrtslage();

// Raised when a body neither rises nor sets within the asked day.
class E_NoRiseSet : public Exception
{
public:
    E_NoRiseSet();
};

// Trigonometry in degrees.
double NormWinkel(double degrees);
double SinG(double degrees);
double CosG(double degrees);
double TanG(double degrees);
double ArcSinG(double value);
double ArcCosG(double value);
double ArcTanG(double value);
double ArcTan2G(double y, double x);

double JulianischesDatum(TDateTime date);
TDateTime DatumAusJD(double julianDay);
// Greenwich mean sidereal time in degrees at the instant.
double Sternzeit(TDateTime date);

// A body's place in the sky at an instant; angles in degrees, nutation in arc seconds.
struct TGestirnPosition
{
    double FLaenge = 0; // apparent ecliptic longitude
    double FBreite = 0; // ecliptic latitude
    double FEntfernungKm = 0;
    double FRektaszension = 0;
    double FDeklination = 0;
    double FParallaxe = 0; // equatorial horizontal parallax
    double FNutationLaenge = 0; // in longitude
    double FNutationSchiefe = 0; // in obliquity
};

// Nutation in longitude and obliquity in arc seconds for Julian centuries since J2000.
void Nutation(double centuries, double &inLongitude, double &inObliquity);
TGestirnPosition SonnenPosition(double julianDay);
TGestirnPosition MondPosition(double julianDay);
double MondEntfernung(double julianDay);
// Right ascension and declination as seen from the place (longitude west positive).
void Topozentrisch(TGestirnPosition &position, double laenge, double breite, double julianDay);

enum TGestirn { gSonne, gMond };
enum TEreignis { eAufgang, eUntergang, eDurchgang };

// The instant (universal time) of the event between dayStart and one day later, dayStart
// being an instant in universal time; raises E_NoRiseSet when none falls inside.
TDateTime
AufUntergang(TGestirn body, TEreignis event, double laenge, double breite, TDateTime dayStart);

// Central European time with summer time from 01:00 UT of its first day to 01:00 UT of its
// last day, plus the place's offset.
bool IstSommerzeit(TDateTime universal);
TDateTime LokaleZeit(TDateTime universal, double offsetHours);
// The instant in universal time at which the local day begins.
TDateTime LokaleMitternacht(TDateTime day, double offsetHours);

// Events of the local day (whole date number) at the program-wide place's offset, in
// universal time.
TDateTime SonnenAufgang(double laenge, double breite, TDateTime day);
TDateTime SonnenUntergang(double laenge, double breite, TDateTime day);
TDateTime MondAufgang(double laenge, double breite, TDateTime day);
TDateTime MondUntergang(double laenge, double breite, TDateTime day);

QString MondAufUntergang(uint16_t day, uint16_t month, uint16_t year);
QString SonnenAufUntergang(uint16_t day, uint16_t month, uint16_t year);

// The instant (dynamical time, taken as universal) of phase kind (0 new, 1 first quarter,
// 2 full, 3 last quarter) of lunation k, counted from the new moon of 6 January 2000.
double Mondphase(int kind, double k);
TDateTime NaechsteMondphase(int kind, TDateTime date);

// A phase as a day cell shows it: local date, local time of day, kind "0".."3".
struct TMondphase
{
    TDateTime FDatum = 0;
    TDateTime FZeit = 0;
    QChar FArt;
};

// Fills the phase list over a wide range of years; later requests outside it extend it.
void BerechneMondphasen();
std::optional<TMondphase> FindeMondphase(uint16_t day, uint16_t month, uint16_t year);
// The phase kind falling on the local day, or a null character.
QChar MondphaseAm(uint16_t day, uint16_t month, uint16_t year);
// Every phase whose local time falls in the years, in order.
std::vector<TMondphase> MondphasenIn(int fromYear, int toYear);

void LeseOrtslage(TReader &reader);
void SchreibeOrtslage(TWriter &writer);

} // namespace opv
