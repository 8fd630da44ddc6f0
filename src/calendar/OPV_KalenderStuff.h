#pragma once
#include "base/DateTime.h"
#include "base/Sets.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>

namespace opv {

class TStrings;

// ---- Weekday conventions -------------------------------------------------------------------
// Four counts of weekdays live side by side; each has its own helper so that no caller mixes
// them up:
//   DayOfWeek          the platform's count, 1 = Sunday ... 7 = Saturday (date rules)
//   IsoWochentag       ISO 8601, 1 = Monday ... 7 = Sunday (rule parameters)
//   WochentagAbMontag  0 = Monday ... 6 = Sunday (name tables)
//   WochentagIndex     0 ... 6 counted from the locale's first day of the week (grid columns)

// The first day of the week, 0 = Monday ... 6 = Sunday. Read once from the locale on first use.
uint8_t ErsterWochentag();
// Reads the first day of the week from a locale (the system's at start).
void LeseErsterWochentag(const QLocale &locale = QLocale::system());
// Tests put a fixed first day in place of the locale's.
void SetErsterWochentag(uint8_t value);

int DayOfWeek(const QDate &date);
int DayOfWeek(TDateTime date);
int IsoWochentag(const QDate &date);

int WochentagIndex(uint16_t day, uint16_t month, uint16_t year);
int WochentagAbMontag(uint16_t day, uint16_t month, uint16_t year);
int WochentagAbMontagDT(TDateTime date);
int WoTagIndexAbsolut(int index);

// The day of a date value, without the local-time conversion of DateTimeToDate (the calendar
// rules ask for it thousands of times a year).
QDate KalenderDatum(TDateTime value);

// The time of day of a date value, as a part of a day.
inline double Uhrzeit(TDateTime value)
{
    return value - std::floor(value);
}

// A date from day, month and year; raises EConvertError when they form no date.
QDate DatumAus(int year, int month, int day);

int KalenderWoche(uint16_t day, uint16_t month, uint16_t year);
int KalenderWocheMonat(int week, int year);
QDate KalenderWocheBeginn(int week, int year);
void DatumAusKalenderWoche(
    int year, int week, int isoWeekday, uint16_t &day, uint16_t &month, uint16_t &yearOut);
int TagDesJahres(uint16_t year, uint16_t month, uint16_t day);
int TageImMonat(uint16_t month, uint16_t year);
bool IstSchaltjahr(int year);

void DatumPlusTage(uint16_t &day, uint16_t &month, uint16_t &year, uint32_t days);
void DatumMinusTage(uint16_t &day, uint16_t &month, uint16_t &year, uint32_t days);
void DatumVerschieben(uint16_t day,
                      uint16_t month,
                      uint16_t year,
                      int days,
                      uint16_t &newDay,
                      uint16_t &newMonth,
                      uint16_t &newYear);
void DatumPlusMonate(uint16_t day,
                     uint16_t month,
                     uint16_t year,
                     int months,
                     uint16_t &newDay,
                     uint16_t &newMonth,
                     uint16_t &newYear);

// ---- Names and languages -------------------------------------------------------------------
enum TMonatFormat : int32_t { mfName, mfZahl, mfZahlP, mfZahl0, mfZahl0P, mfRoem, mfRoemP };
enum TMonatName : int32_t { mnKomplett, mnKurz3, mnKurz2, mnKurz1 };
enum TWoTagName : int32_t { tnKomplett, tnKurz3, tnKurz2, tnKurz1 };
enum TTagFormat : int32_t { tfZahl, tfZahl0, tfZahlR };
enum TKWFormat {
    kwfNurZahl,
    kwfNurZahl0,
    kwfKW,
    kwfKW0,
    kwfWoche,
    kwfWoche0,
    kwfZahlKW,
    kwfZahl0KW
};

// Language indices: 0 none, 1 as in the basic setting, 2..42 a language.
inline constexpr int SpracheKeine = 0;
inline constexpr int SpracheWieGrundeinstellung = 1;
inline constexpr int SpracheErste = 2;
inline constexpr int SpracheLetzte = 42;
inline constexpr int SpracheDeutsch = 2;
inline constexpr int SpracheEnglisch = 3;

// How month or weekday headings show names: which languages, in how many rows, joined by what.
struct TSprachenInfo
{
    int32_t siSprachen = 1;
    std::array<uint8_t, 8> siSprache {SpracheDeutsch, 0, 0, 0, 0, 0, 0, 0};
    int32_t siZeilen = 1;
    QString siTrenner = QStringLiteral("/");
};
const TSprachenInfo &StandardSprachenInfo();

// A set of language indices (0..63, of which 2..42 are used).
enum TSpracheBit : uint8_t {};
using TSprachen = TSet<TSpracheBit>;
TSprachen MonatSprachen();
TSprachen TagSprachen();
QString SprachName(int language);

QString TagText(int day, TTagFormat format);
QString ZahlText(int number, TTagFormat format);
QString TagMonatText(uint16_t day, uint16_t month);
QString TagMonatKurzText(uint16_t day, uint16_t month, bool withMonth, bool leadingZeros);
QString MonatText(
    int month, const TSprachenInfo &info, TMonatFormat format, bool upperCase, TMonatName length);
QString MonatName(int month, bool upperCase = false);
QString MonatZahlText(int month, TTagFormat format);
QString WoTagText(int weekday, const TSprachenInfo &info, TWoTagName length, bool upperCase);
QString WoTagName(int weekday, bool upperCase = false);
QString WoTagNameDeutsch(int weekday, bool upperCase = false);
QString MonatSprachName(int language, TMonatName length, int month);
QString WoTagSprachName(int language, TWoTagName length, int weekday);
QString RoemischeZahl(int number);
QString JahrRoemisch(int year);
QString KalenderWocheText(uint16_t day, uint16_t month, uint16_t year, int format);
QString OhneTrennzeichen(const QString &text);

void FuelleMonatSprachen(TStrings &strings, bool withNone, bool withBasic);
void FuelleTagSprachen(TStrings &strings, bool withNone, bool withBasic);
void SprachenListe(TStrings &strings, TSprachen languages, bool withNone, bool withBasic);

// ---- Movable feasts and clock change -------------------------------------------------------
// Day and month 0 outside the years 326..2498.
void OsterSonntag(int year, uint16_t &day, uint16_t &month);
// Easter Sunday and every day reckoned from it raise EConvertError outside those years.
TDateTime OsterSonntagDatum(int year);
TDateTime KarfreitagDatum(int year);
TDateTime AschermittwochDatum(int year);
TDateTime ChristiHimmelfahrtDatum(int year);
TDateTime PfingstsonntagDatum(int year);
TDateTime FronleichnamDatum(int year);
TDateTime ErsterAdvent(int year);
TDateTime TotensonntagDatum(int year);
TDateTime SommerzeitBeginn(int year);
TDateTime SommerzeitEnde(int year);
void Karfreitag(int year, uint16_t &day, uint16_t &month);
void Aschermittwoch(int year, uint16_t &day, uint16_t &month);
void ChristiHimmelfahrt(int year, uint16_t &day, uint16_t &month);
void Pfingstsonntag(int year, uint16_t &day, uint16_t &month);
void Fronleichnam(int year, uint16_t &day, uint16_t &month);
void ErsterAdventTM(int year, uint16_t &day, uint16_t &month);
void Totensonntag(int year, uint16_t &day, uint16_t &month);
void SommerzeitBeginnTM(int year, uint16_t &day, uint16_t &month);
void SommerzeitEndeTM(int year, uint16_t &day, uint16_t &month);
void NterSonntag(
    int n, uint16_t startDay, uint16_t startMonth, int year, uint16_t &day, uint16_t &month);

// ---- Built-in special days -----------------------------------------------------------------
enum TFeiertag : uint8_t {
    ftAnwender,
    ftNeujahr,
    ftDreiKoenige,
    ftValentinstag,
    ftWeiberfastnacht,
    ftRosenmontag,
    ftFasching,
    ftAschermittwoch,
    ftWelfrauentag,
    ftJosephstag,
    ftPalmsonntag,
    ftKarfreitag,
    ftOstersonntag,
    ftOstermontag,
    ftMaifeiertag,
    ftEuropatag,
    ftMuttertag,
    ftChristiHimmelfahrt,
    ftPfinstsonntag,
    ftPfinstmontag,
    ftFronleichnam,
    ftPeterUndPaul,
    ftMariaeHimmelfahrt,
    ftDeutscheEinheit,
    ftErntedankfest,
    ftReformationstag,
    ftAllerheiligen,
    ftMartinstag,
    ftVolkstrauertag,
    ftBussUndBettag,
    ftTotensonntag,
    ftAdvent1,
    ftNikolaus,
    ftMariaeEmpfaengnis,
    ftAdvent2,
    ftAdvent3,
    ftAdvent4,
    ftHeiligabend,
    ftWeihnachtstag1,
    ftWeihnachtstag2,
    ftSilvester,
    ftSommerzeitBeginn,
    ftSommerzeitEnde,
    ftFruehling,
    ftSommer,
    ftHerbst,
    ftWinter,
    ftGruendonnerstag,
    ftAT_Staatsfeiertag,
    ftAT_Florian,
    ftAT_Rupert,
    ftAT_Volksabstimmung,
    ftAT_Nationalfeiertag,
    ftAT_Leopold,
    ftCH_Berchtoldstag,
    ftCH_Bundesfeier,
    ftCH_AlterSilvester,
    ftCH_StAgatha,
    ftCH_AlteFasnacht,
    ftCH_Verenentag,
    ftCH_DankBussBet,
    ftLI_MariaeGeburt,
    ftLI_Lichtmess,
    ftLU_NatFeiertag,
    ftNL_Koenigentag,
    ftNL_TotenGedenken,
    ftNL_Befreiungstag,
    ftNL_Nikolausabend,
    ftBE_Nationalfeiertag,
    ftBE_Waffenstillstand,
    ftBE_TagDerFlamen,
    ftBE_TagDerFranzosen,
    ftBE_TagDerDeutschen,
    ftDK_BussUndBettag,
    ftDK_Verfassungstag,
    ftFR_TagDesSieges,
    ftFR_Nationalfeiertag,
    ftFR_Ende1Weltkrieg,
    ftPL_Verfassungstag,
    ftPL_Unabhaengig,
    ftPL_VerstSoldaten,
    ftPL_MassakerJatyn,
    ftPL_PosenerAufstand,
    ftPL_SoliUndFreiheit,
    ftPL_NationaleBildung,
    ftPL_TagDesPapstes,
    ftCZ_Kriegsende,
    ftCZ_KyrillUndMethod,
    ftCZ_JanHusTag,
    ftCZ_Staatlichkeit,
    ftCZ_Entstehungstag,
    ftCZ_Freiheit,
    ftCZ_Holocaust,
    ftCZ_NatoBeitritt,
    ftCZ_Bildungstag,
    ftCZ_MaiAuftstand,
    ftCZ_Familientag,
    ftCZ_LidiceTag,
    ftCZ_TagDerOpfen,
    ftCZ_Kriegsveteranen,
    // Days added later keep the ordinals above in files and come after them.
    ftCH_NaefelserFahrt
};
inline constexpr int FeiertagAnzahl = ftCH_NaefelserFahrt + 1;

// Day and month of a built-in day in a year; ftAnwender leaves them unchanged. Days reckoned
// from Easter raise EConvertError outside Easter's years.
void FeiertagDatum(TFeiertag feiertag, int year, uint16_t &day, uint16_t &month);
QString FeiertagName(TFeiertag feiertag, bool withoutMarks = false);
QString FeiertagTrennText(TFeiertag feiertag, const QString &text);

} // namespace opv
