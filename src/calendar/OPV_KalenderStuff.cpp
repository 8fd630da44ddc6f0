// Calendar arithmetic: weekdays, weeks, shifting dates, Easter, Advent, the clock change and the
// dates and names of the built-in special days.
#include "calendar/OPV_KalenderStuff.h"

#include "base/Exceptions.h"

#include <array>

namespace opv {

namespace {

// -1 means that the first weekday has not been read yet; afterwards it holds 0 = Monday to 6 =
// Sunday.
int GErsterWochentag = -1;

// The remainder in C++ takes the sign of the dividend, so -1 % 7 is -1. Adding 7 and reducing
// again brings it into 0 to 6: -1 becomes 6, -6 becomes 1.
int Mod7(int value)
{
    return ((value % 7) + 7) % 7;
}

} // namespace

uint8_t ErsterWochentag()
{
    // Read on first use; a value already set through SetErsterWochentag is not negative and so is
    // kept.
    if (GErsterWochentag < 0)
        LeseErsterWochentag();
    return uint8_t(GErsterWochentag);
}

void LeseErsterWochentag(const QLocale &locale)
{
    // Qt counts 1 = Monday ... 7 = Sunday, the program 0 = Monday ... 6 = Sunday.
    GErsterWochentag = int(locale.firstDayOfWeek()) - 1;
    // An unexpected value falls back to Monday. It also keeps the number from staying negative,
    // which would make ErsterWochentag read the locale again on the next call.
    if (GErsterWochentag < 0 || GErsterWochentag > 6)
        GErsterWochentag = 0;
}

void SetErsterWochentag(uint8_t value)
{
    GErsterWochentag = value % 7;
}

QDate KalenderDatum(TDateTime value)
{
    // The fraction is the time of day; the whole days count from the epoch.
    return DateEpoch().addDays(qint64(value));
}

// Takes year, month, day, while most functions here take the day first. An impossible date such as
// 30 February ends in EConvertError instead of an invalid QDate that later arithmetic would carry
// along.
QDate DatumAus(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        throw EConvertError(
            QStringLiteral("'%1.%2.%3' ist kein gültiges Datum").arg(day).arg(month).arg(year));
    return date;
}

// Turns Qt's 1 = Monday to 7 = Sunday into 1 = Sunday to 7 = Saturday: Sunday gives 7 % 7 + 1 = 1,
// Monday 2. The Sunday searches below rely on Sunday being 1.
int DayOfWeek(const QDate &date)
{
    return date.dayOfWeek() % 7 + 1;
}

int DayOfWeek(TDateTime date)
{
    return DayOfWeek(KalenderDatum(date));
}

int IsoWochentag(const QDate &date)
{
    return date.dayOfWeek();
}

// The column of the date in a week that begins on the set first weekday, 0 to 6. With weeks from
// Sunday (6), a Sunday gives 7 - 1 - 6 = 0, and a Monday -6, which Mod7 turns into 1.
int WochentagIndex(uint16_t day, uint16_t month, uint16_t year)
{
    const QDate date(year, month, day);
    // An invalid date gives 0 as well, so the result alone does not tell it from the first day of
    // the week.
    if (!date.isValid())
        return 0;
    return Mod7(IsoWochentag(date) - 1 - ErsterWochentag());
}

int WochentagAbMontag(uint16_t day, uint16_t month, uint16_t year)
{
    // Adding the first weekday back undoes the shift of WochentagIndex. A Tuesday in weeks from
    // Sunday has index 2, and (2 + 6) % 7 = 1, the same as in weeks from Monday.
    return (WochentagIndex(day, month, year) + ErsterWochentag()) % 7;
}

int WochentagAbMontagDT(TDateTime date)
{
    return IsoWochentag(KalenderDatum(date)) - 1;
}

// The reverse of WochentagIndex: from a column to the weekday with 0 = Monday. With weeks from
// Sunday, column 0 gives 6 and column 1 gives 0.
int WoTagIndexAbsolut(int index)
{
    return Mod7(index + ErsterWochentag());
}

bool IstSchaltjahr(int year)
{
    // Full centuries are leap years only when 400 divides them: 2000 is one, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int TageImMonat(uint16_t month, uint16_t year)
{
    static constexpr std::array<int, 12> days {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table access below; a month outside 1 to 12 has 0 days.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IstSchaltjahr(year) ? 29 : days[size_t(month - 1)];
}

// Adds the lengths of the months before to the day, so 1 January is 1 and 1 March 2024 is 1 + 31 +
// 29 = 61. The day itself is not checked. Mind the order of the parameters: year, month, day.
int TagDesJahres(uint16_t year, uint16_t month, uint16_t day)
{
    int result = day;
    for (uint16_t m = 1; m < month; ++m)
        result += TageImMonat(m, year);
    return result;
}

// The ISO week number without the year it belongs to. Around New Year that can be a neighbouring
// year: 1 January 2021 gives 53, the last week of 2020. An invalid date throws in DatumAus.
int KalenderWoche(uint16_t day, uint16_t month, uint16_t year)
{
    return DatumAus(year, month, day).weekNumber();
}

namespace {

QDate MontagDerWoche1(int year)
{
    // 4 January always lies in week 1.
    const QDate fourth(year, 1, 4);
    // Goes back to the Monday of that week, which may lie in the old year: 4 January 2020 is a
    // Saturday (6), so 5 days back give 30 December 2019.
    return fourth.addDays(1 - fourth.dayOfWeek());
}

} // namespace

// The Monday of an ISO week. A week that the year does not have gives the Monday of week 1 of the
// next year.
QDate KalenderWocheBeginn(int week, int year)
{
    const QDate monday = MontagDerWoche1(year).addDays(7 * qint64(week - 1));
    int weekYear = 0;
    // Asks the computed Monday for its own week and week year; both must match the request. For
    // week 53 of 2021 the Monday is 3 January 2022, which belongs to week 1 of 2022, so the
    // fallback applies.
    if (week < 1 || monday.weekNumber(&weekYear) != week || weekYear != year)
        return MontagDerWoche1(year + 1);
    return monday;
}

int KalenderWocheMonat(int week, int year)
{
    // The Thursday decides, as it lies in the month that holds at least four days of the week.
    // Week 1 of 2020 begins on 30 December 2019, but its Thursday is 2 January, so the month is 1.
    return KalenderWocheBeginn(week, year).addDays(3).month();
}

void DatumAusKalenderWoche(
    int year, int week, int isoWeekday, uint16_t &day, uint16_t &month, uint16_t &yearOut)
{
    // Unlike KalenderWocheBeginn, this does not check the week but counts on over the end of the
    // year. The resulting year can differ from the one given: week 1, Monday of 2020 is 30
    // December 2019, so callers need yearOut.
    const QDate date = MontagDerWoche1(year).addDays(7 * qint64(week - 1) + isoWeekday - 1);
    day = uint16_t(date.day());
    month = uint16_t(date.month());
    yearOut = uint16_t(date.year());
}

void DatumVerschieben(uint16_t day,
                      uint16_t month,
                      uint16_t year,
                      int days,
                      uint16_t &newDay,
                      uint16_t &newMonth,
                      uint16_t &newYear)
{
    // A negative count goes back. An invalid start date throws here, before any of the results is
    // written.
    const QDate date = DatumAus(year, month, day).addDays(days);
    newDay = uint16_t(date.day());
    newMonth = uint16_t(date.month());
    newYear = uint16_t(date.year());
}

void DatumPlusTage(uint16_t &day, uint16_t &month, uint16_t &year, uint32_t days)
{
    // The same variables serve as input and output. This works because DatumVerschieben takes the
    // start date by value. The count passes through int and has to fit into it.
    DatumVerschieben(day, month, year, int(days), day, month, year);
}

void DatumMinusTage(uint16_t &day, uint16_t &month, uint16_t &year, uint32_t days)
{
    DatumVerschieben(day, month, year, -int(days), day, month, year);
}

// Negative months go back. A day that was cut is not restored by a later step: 31 January 2023
// plus one month is 28 February, and another month from there gives 28 March.
void DatumPlusMonate(uint16_t day,
                     uint16_t month,
                     uint16_t year,
                     int months,
                     uint16_t &newDay,
                     uint16_t &newMonth,
                     uint16_t &newYear)
{
    // QDate::addMonths cuts the day to the target month, as the rule asks.
    const QDate date = DatumAus(year, month, day).addMonths(months);
    newDay = uint16_t(date.day());
    newMonth = uint16_t(date.month());
    newYear = uint16_t(date.year());
}

// ---- Movable feasts ------------------------------------------------------------------------

void OsterSonntag(int year, uint16_t &day, uint16_t &month)
{
    // Day 0 tells the caller that the year is outside 326 to 2498; OsterSonntagDatum turns it into
    // an exception.
    day = 0;
    month = 0;
    if (year < 326 || year > 2498)
        return;
    // The two constants of Gauss's Easter formula. They hold for the whole Julian period and then
    // for spans of one or more centuries of the Gregorian calendar.
    int m, n;
    // 1582 still counts as Julian, as the change of calendar came in October, after Easter.
    if (year <= 1582) {
        m = 15, n = 6;
    } else if (year <= 1699) {
        m = 22, n = 2;
    } else if (year <= 1799) {
        m = 23, n = 3;
    } else if (year <= 1899) {
        m = 23, n = 4;
    } else if (year <= 2099) {
        m = 24, n = 5;
    } else if (year <= 2199) {
        m = 24, n = 6;
    } else if (year <= 2299) {
        m = 25, n = 0;
    } else if (year <= 2399) {
        m = 26, n = 1;
    } else {
        m = 25, n = 1;
    }
    const int a = year % 19, b = year % 4, c = year % 7;
    // The days from 21 March to the Easter full moon; e then leads on to the Sunday after it. For
    // 2024, a = 10, b = 0 and c = 1, so d = 214 % 30 = 4, e = 33 % 7 = 5, and 22 + 4 + 5 is 31
    // March.
    const int d = (19 * a + m) % 30;
    const int e = (2 * b + 4 * c + 6 * d + n) % 7;
    int result = 22 + d + e;
    month = 3;
    if (result > 31) {
        // The same day counted in April, 22 + d + e - 31. For 2025, d = 23 and e = 6 give 20
        // April.
        result = d + e - 9;
        month = 4;
    }
    // First exception of the formula: 26 April moves a week forward to the 19th, as in 1981 with d
    // = 29 and e = 6. It needs no test of the year, because d does not reach 29 with the Julian
    // constants.
    if (month == 4 && result == 26)
        result = 19;
    // Second exception, for the Gregorian calendar: 25 April becomes the 18th when d is 28 and a
    // is above 10. In 1954, a = 16, d = 28 and e = 6 lead here.
    if (month == 4 && result == 25 && a > 10 && d == 28 && year >= 1583)
        result = 18;
    day = uint16_t(result);
}

TDateTime OsterSonntagDatum(int year)
{
    uint16_t day, month;
    OsterSonntag(year, day, month);
    // Stops years that the formula does not cover. The feasts counted from Easter pass through
    // here and so throw for the same years.
    if (day == 0)
        throw EConvertError(
            QStringLiteral("Das Osterdatum lässt sich nur für die Jahre 326 bis 2498 berechnen, "
                           "nicht für das Jahr %1.")
                .arg(year));
    return DateToDateTime(DatumAus(year, month, day));
}

TDateTime KarfreitagDatum(int year)
{
    return OsterSonntagDatum(year) - 2;
}

TDateTime AschermittwochDatum(int year)
{
    // Forty days of fasting plus the six Sundays that do not count as such. Easter on 31 March
    // 2024 gives 14 February.
    return OsterSonntagDatum(year) - 46;
}

TDateTime ChristiHimmelfahrtDatum(int year)
{
    // The fortieth day with Easter Sunday counted as the first, hence 39, a Thursday.
    return OsterSonntagDatum(year) + 39;
}

TDateTime PfingstsonntagDatum(int year)
{
    return OsterSonntagDatum(year) + 49;
}

TDateTime FronleichnamDatum(int year)
{
    // The Thursday after Trinity Sunday: 56 days to that Sunday and 4 more.
    return OsterSonntagDatum(year) + 60;
}

TDateTime ErsterAdvent(int year)
{
    const QDate christmasEve = DatumAus(year, 12, 24);
    // The fourth Advent is the last Sunday up to and including 24 December, and the first is 21
    // days before it. If the 24th is a Sunday (1), 21 days back give 3 December; if it is a
    // Saturday (7), 27 days back give 27 November.
    return DateToDateTime(christmasEve.addDays(-DayOfWeek(christmasEve) - 20));
}

TDateTime TotensonntagDatum(int year)
{
    return ErsterAdvent(year) - 7;
}

namespace {

// lastDay must be the last day of the month, as the search runs backwards from it by 0 to 6 days.
// 31 October 2024 is a Thursday (5), so 4 days back give the 27th.
QDate LetzterSonntag(int year, int month, int lastDay)
{
    const QDate last = DatumAus(year, month, lastDay);
    return last.addDays(1 - DayOfWeek(last));
}

// Drops the year. For the feasts here nothing is lost, since their offsets from Easter and Advent
// stay within the year asked for.
void TagMonat(TDateTime date, uint16_t &day, uint16_t &month)
{
    const QDate d = KalenderDatum(date);
    day = uint16_t(d.day());
    month = uint16_t(d.month());
}

} // namespace

TDateTime SommerzeitBeginn(int year)
{
    return DateToDateTime(LetzterSonntag(year, 3, 31));
}

TDateTime SommerzeitEnde(int year)
{
    // Summer time ended in September up to 1995 and has ended in October since 1996.
    return DateToDateTime(year <= 1995 ? LetzterSonntag(year, 9, 30)
                                       : LetzterSonntag(year, 10, 31));
}

void Karfreitag(int year, uint16_t &day, uint16_t &month)
{
    // The date is computed before TagMonat writes, so day and month keep their values when the
    // year is refused. The same holds for the other feasts below that depend on Easter.
    TagMonat(KarfreitagDatum(year), day, month);
}
void Aschermittwoch(int year, uint16_t &day, uint16_t &month)
{
    TagMonat(AschermittwochDatum(year), day, month);
}
void ChristiHimmelfahrt(int year, uint16_t &day, uint16_t &month)
{
    TagMonat(ChristiHimmelfahrtDatum(year), day, month);
}
void Pfingstsonntag(int year, uint16_t &day, uint16_t &month)
{
    TagMonat(PfingstsonntagDatum(year), day, month);
}
void Fronleichnam(int year, uint16_t &day, uint16_t &month)
{
    TagMonat(FronleichnamDatum(year), day, month);
}
void ErsterAdventTM(int year, uint16_t &day, uint16_t &month)
{
    TagMonat(ErsterAdvent(year), day, month);
}
void Totensonntag(int year, uint16_t &day, uint16_t &month)
{
    TagMonat(TotensonntagDatum(year), day, month);
}
void SommerzeitBeginnTM(int year, uint16_t &day, uint16_t &month)
{
    TagMonat(SommerzeitBeginn(year), day, month);
}
void SommerzeitEndeTM(int year, uint16_t &day, uint16_t &month)
{
    TagMonat(SommerzeitEnde(year), day, month);
}

void NterSonntag(
    int n, uint16_t startDay, uint16_t startMonth, int year, uint16_t &day, uint16_t &month)
{
    QDate date = DatumAus(year, startMonth, startDay);
    // Goes on to the first Sunday, and a start day that is a Sunday counts itself. 1 May 2024 is a
    // Wednesday (4), so Mod7(-3) = 4 gives 5 May, and n = 2 gives the 12th.
    date = date.addDays(Mod7(1 - DayOfWeek(date)));
    // An n below 2 gives the first Sunday. A large n runs on into the next month, as nothing ties
    // the result to the start month.
    if (n >= 2)
        date = date.addDays(7 * (n - 1));
    day = uint16_t(date.day());
    month = uint16_t(date.month());
}

// ---- Built-in special days -----------------------------------------------------------------

namespace {

// The German names with their break marks: "¬" a possible break, "¦" a preferred one.
const std::array<const char *, FeiertagAnzahl> &FeiertagNamen()
{
    // FeiertagName uses the TFeiertag value as the index, so the order must follow the
    // enumeration, and a new day needs its name at the same position. Too few names would leave
    // null pointers at the end of the array. The empty first entry keeps the place of ftAnwender.
    static const std::array<const char *, FeiertagAnzahl> names {
        "",
        "Neu¬jahr",
        "Hl. 3 Kö¬nige",
        "Va¬len¦¬tins¬tag",
        "Wei¬ber¦¬fast¬nacht",
        "Ro¬sen¦¬mon¬tag",
        "Fa¬sching",
        "Ascher¦¬mitt¬woch",
        "Welt¬¦frau¬en¬tag",
        "Jo¬sephs¬tag",
        "Palm¬¦sonn¬tag",
        "Kar¬frei¬tag",
        "Os¬ter¦¬sonn¬tag",
        "Os¬ter¦¬mon¬tag",
        "Mai¬fei¬er¬tag",
        "Eu¬ro¬pa¬tag",
        "Mut¬ter¬tag",
        "Christi Him¬mel¬fahrt",
        "Pfingst¦¬sonn¬tag",
        "Pfingst¦¬mon¬tag",
        "Fron¬¦leich¬nam",
        "Peter und Paul",
        "Mariä Him¬mel¬fahrt",
        "Tag d. dt. Ein¬heit",
        "Ern¬te¦¬dank¬fest",
        "Re¬for¬ma¦¬ti¬ons¬tag",
        "Al¬ler¦¬hei¬li¬gen",
        "Mar¬tins¬tag",
        "Volks¬¦trau¬er¬tag",
        "Buß- und Bet¬tag",
        "To¬ten¬¦sonn¬tag",
        "1. Ad¬vent",
        "Ni¬ko¬laus",
        "Mariä Emp¬fäng¬nis",
        "2. Ad¬vent",
        "3. Ad¬vent",
        "4. Ad¬vent",
        "Hei¬lig¦¬abend",
        "1. Weih¬¦nachts¬tag",
        "2. Weih¬¦nachts¬tag",
        "Sil¬ves¬ter",
        "Be¬ginn d. Som¬mer¬zeit",
        "En¬de d. Som¬mer¬zeit",
        "Früh¬lings¦¬an¬fang",
        "Som¬mer¦¬an¬fang",
        "Herbst¦¬an¬fang",
        "Win¬ter¦¬an¬fang",
        "Grün¦¬don¬ners¬tag",
        "Staats¦¬feier¬tag",
        "Flo¬rian",
        "Ru¬pert",
        "Tag d. Volks¬¦ab¬stim¬mung",
        "Na¬ti¬onal¬¦fei¬er¬tag",
        "Leo¬pold",
        "Berch¬tolds¦¬tag",
        "Bun¬des¦¬fei¬er",
        "Al¬ter Si¬lves¬ter",
        "St. Aga¬tha",
        "Al¬te Fas¬nacht",
        "Ve¬re¦¬nen¬tag",
        "Dank-,Buss- und Bet¬tag",
        "Mariä Ge¬burt",
        "Licht¬mess",
        "Lux. Na¬tion¬al¦¬fei¬er¬tag",
        // The Dutch day has been the King's Day since 2014.
        "Kö¬nigs¬tag",
        "To¬ten¦¬ge¬den¬ken",
        "Be¬frei¦¬ungs¬tag",
        "Ni¬ko¬laus¦¬a¬bend",
        "Bel. Na¬tio¬nal¦¬fei¬er¬tag",
        "Waf¬fen¦¬still¬stand",
        "Fest¬tag der flä¬mi¬schen Ge¬mein¬schaft",
        "Fest¬tag der fran¬zösi¬schen Ge¬mein¬schaft",
        "Fest¬tag der deut¬schen Ge¬mein¬schaft",
        "Buß- und Bet¬tag",
        "Tag der Ver¬fas¬sung",
        "Tag des Sie¬ges",
        "Franz. Na¬tio¬nal¦¬fei¬er¬tag",
        "En¬de des 1. Welt¦¬krie¬ges",
        "Ver¬fas¦¬sungs¬tag",
        "Pol. Un¬ab¬häng¬ig¦¬keits¬tag",
        "Ge¬denk¬tag der Ver¬stoßen¬en So¬lda¬ten",
        "Ge¬denk¬tag der Op¬fer des Mas¬sa¬kers von Katyn",
        "Jahre¬stag des Po¬se¬ner Auf¬tandes",
        "Tag der So¬li¬dar¬it¬ät und Frei¬heit",
        "Tag der na¬ti¬on¬al¬en Bil¬dung",
        "Tag des Pa¬pstes Jo¬han¬nes Paul II.",
        "Kriegs¬ende / Tag des Sie¬ges",
        "Tag der Sla¬wen¬a¬pos¬tel Kyrill und Method",
        "Jan Hus Tag",
        "Tag der tsche¬chischen Staat¬lich¬keit",
        "Tag der Ent¬ste¬hung ei¬nes selb¬stän¬di¬gen tsche¬chos¬lo¬wa¬kischen Staates",
        "Tag des Kamp¬fes für Frei¬heit und De¬mo¬kra¬tie",
        "Tag des Ge¬den¬kens an die Op¬fer des Holo¬causts und Ver¬brechen ge¬gen die "
        "Men¬schlich¬keit",
        "Tag des Bei¬tritts zur NATO",
        "Tag der Bil¬dung",
        "Mai¬auf¬stand des tsche¬chi¬schen Vol¬kes",
        "Tag der Fa¬mi¬lien",
        "Tag der Ver¬nich¬tung von Lidice",
        "Tag der Op¬fer des kom¬munis¬tischen Re¬gimes",
        "Tag der Kriegs¬ve¬te¬ranen",
        "Nä¬fel¬ser Fahrt",
    };
    return names;
}

} // namespace

QString FeiertagName(TFeiertag feiertag, bool withoutMarks)
{
    // The user's own days have no built-in name; the second test keeps the index within the table.
    if (feiertag == ftAnwender || int(feiertag) >= FeiertagAnzahl)
        return QString();
    const QString name = QString::fromUtf8(FeiertagNamen()[feiertag]);
    return withoutMarks ? OhneTrennzeichen(name) : name;
}

// Gives a text its break marks back if it is exactly the built-in name without them. A text that
// the user has changed comes back as it is.
QString FeiertagTrennText(TFeiertag feiertag, const QString &text)
{
    if (feiertag == ftAnwender || int(feiertag) >= FeiertagAnzahl)
        return text;
    if (FeiertagName(feiertag, true) == text)
        return FeiertagName(feiertag, false);
    return text;
}

// Writes day and month of the special day in the given year. For ftAnwender, and for a value
// without a case, both stay untouched, so the caller should set them beforehand.
void FeiertagDatum(TFeiertag feiertag, int year, uint16_t &day, uint16_t &month)
{
    auto fixed = [&](int d, int m) {
        day = uint16_t(d);
        month = uint16_t(m);
    };
    auto fromDate = [&](TDateTime date) {
        TagMonat(date, day, month);
    };
    // Offsets count in days from Easter Sunday, so multiples of 7 are Sundays. These days throw
    // for years outside 326 to 2498, while the fixed ones work for any year.
    auto easter = [&](int offset) {
        fromDate(OsterSonntagDatum(year) + offset);
    };
    auto advent = [&](int offset) {
        fromDate(ErsterAdvent(year) + offset);
    };

    switch (feiertag) {
    case ftAnwender:
        return;
    case ftNeujahr:
        return fixed(1, 1);
    case ftDreiKoenige:
        return fixed(6, 1);
    case ftValentinstag:
        return fixed(14, 2);
    case ftWeiberfastnacht:
        // The Thursday before Ash Wednesday, which is at -46.
        return easter(-52);
    case ftRosenmontag:
        return easter(-48);
    case ftFasching:
        return easter(-47);
    case ftAschermittwoch:
        return easter(-46);
    case ftWelfrauentag:
        return fixed(8, 3);
    case ftJosephstag:
        return fixed(19, 3);
    case ftPalmsonntag:
        return easter(-7);
    case ftKarfreitag:
        return easter(-2);
    case ftOstersonntag:
        return easter(0);
    case ftOstermontag:
        return easter(1);
    case ftMaifeiertag:
        return fixed(1, 5);
    case ftEuropatag:
        return fixed(5, 5);
    case ftMuttertag:
        return NterSonntag(2, 1, 5, year, day, month);
    case ftChristiHimmelfahrt:
        return easter(39);
    case ftPfinstsonntag:
        return easter(49);
    case ftPfinstmontag:
        return easter(50);
    case ftFronleichnam:
        return easter(60);
    case ftPeterUndPaul:
        return fixed(29, 6);
    case ftMariaeHimmelfahrt:
        return fixed(15, 8);
    case ftDeutscheEinheit:
        return fixed(3, 10);
    case ftErntedankfest:
        return NterSonntag(1, 1, 10, year, day, month);
    case ftReformationstag:
        return fixed(31, 10);
    case ftAllerheiligen:
        return fixed(1, 11);
    case ftMartinstag:
        return fixed(11, 11);
    case ftVolkstrauertag:
        return advent(-14);
    case ftBussUndBettag:
        // The Wednesday before Totensonntag, which is at -7. With the first Advent on 1 December
        // 2024 this is 20 November.
        return advent(-11);
    case ftTotensonntag:
        return advent(-7);
    case ftAdvent1:
        return advent(0);
    case ftNikolaus:
        return fixed(6, 12);
    case ftMariaeEmpfaengnis:
        return fixed(8, 12);
    case ftAdvent2:
        return advent(7);
    case ftAdvent3:
        return advent(14);
    case ftAdvent4:
        // In years when 24 December is a Sunday, such as 2023, this is the same date as
        // ftHeiligabend.
        return advent(21);
    case ftHeiligabend:
        return fixed(24, 12);
    case ftWeihnachtstag1:
        return fixed(25, 12);
    case ftWeihnachtstag2:
        return fixed(26, 12);
    case ftSilvester:
        return fixed(31, 12);
    case ftSommerzeitBeginn:
        return fromDate(SommerzeitBeginn(year));
    case ftSommerzeitEnde:
        return fromDate(SommerzeitEnde(year));
    case ftFruehling:
        // The four seasons begin on fixed days here; the equinox or solstice of the year is not
        // computed.
        return fixed(20, 3);
    case ftSommer:
        return fixed(21, 6);
    case ftHerbst:
        return fixed(23, 9);
    case ftWinter:
        return fixed(21, 12);
    case ftGruendonnerstag:
        return easter(-3);
    case ftAT_Staatsfeiertag:
        return fixed(1, 5);
    case ftAT_Florian:
        return fixed(4, 5);
    case ftAT_Rupert:
        return fixed(24, 9);
    case ftAT_Volksabstimmung:
        return fixed(10, 10);
    case ftAT_Nationalfeiertag:
        return fixed(26, 10);
    case ftAT_Leopold:
        return fixed(15, 11);
    case ftCH_Berchtoldstag:
        return fixed(2, 1);
    case ftCH_Bundesfeier:
        return fixed(1, 8);
    case ftCH_AlterSilvester:
        return fixed(13, 1);
    case ftCH_StAgatha:
        return fixed(5, 2);
    case ftCH_AlteFasnacht:
        // The Sunday after Ash Wednesday, four days on from -46.
        return easter(-42);
    case ftCH_Verenentag:
        return fixed(1, 9);
    // The federal day of thanksgiving is the third Sunday of September; counting from 31 August
    // would put it a week early whenever 31 August is a Sunday.
    case ftCH_DankBussBet:
        return NterSonntag(3, 1, 9, year, day, month);
    case ftLI_MariaeGeburt:
        return fixed(8, 9);
    case ftLI_Lichtmess:
        return fixed(2, 2);
    case ftLU_NatFeiertag:
        return fixed(23, 6);
    case ftNL_Koenigentag: {
        // King's Day since 2014: 27 April, or 26 April when the 27th is a Sunday; before it the
        // Queen's Day on 30 April, or 29 April when the 30th is a Sunday.
        const int d = year >= 2014 ? 27 : 30;
        return fixed(DayOfWeek(DatumAus(year, 4, d)) == 1 ? d - 1 : d, 4);
    }
    case ftNL_TotenGedenken:
        return fixed(4, 5);
    case ftNL_Befreiungstag:
        return fixed(5, 5);
    case ftNL_Nikolausabend:
        return fixed(5, 12);
    case ftBE_Nationalfeiertag:
        return fixed(21, 7);
    case ftBE_Waffenstillstand:
        return fixed(11, 11);
    case ftBE_TagDerFlamen:
        return fixed(11, 7);
    case ftBE_TagDerFranzosen:
        return fixed(27, 9);
    case ftBE_TagDerDeutschen:
        return fixed(15, 11);
    case ftDK_BussUndBettag:
        // The fourth Friday after Easter: 5 days to the first one and three weeks more.
        return easter(26);
    case ftDK_Verfassungstag:
        return fixed(5, 6);
    case ftFR_TagDesSieges:
        return fixed(8, 5);
    case ftFR_Nationalfeiertag:
        return fixed(14, 7);
    case ftFR_Ende1Weltkrieg:
        return fixed(11, 11);
    case ftPL_Verfassungstag:
        return fixed(3, 5);
    case ftPL_Unabhaengig:
        return fixed(11, 11);
    case ftPL_VerstSoldaten:
        return fixed(1, 3);
    case ftPL_MassakerJatyn:
        return fixed(13, 4);
    case ftPL_PosenerAufstand:
        return fixed(28, 6);
    case ftPL_SoliUndFreiheit:
        return fixed(31, 8);
    case ftPL_NationaleBildung:
        return fixed(14, 10);
    case ftPL_TagDesPapstes:
        return fixed(16, 10);
    case ftCZ_Kriegsende:
        return fixed(8, 5);
    case ftCZ_KyrillUndMethod:
        return fixed(5, 7);
    case ftCZ_JanHusTag:
        return fixed(6, 7);
    case ftCZ_Staatlichkeit:
        return fixed(28, 9);
    case ftCZ_Entstehungstag:
        return fixed(28, 10);
    case ftCZ_Freiheit:
        return fixed(17, 11);
    case ftCZ_Holocaust:
        return fixed(27, 1);
    case ftCZ_NatoBeitritt:
        return fixed(12, 3);
    case ftCZ_Bildungstag:
        return fixed(7, 4);
    case ftCZ_MaiAuftstand:
        return fixed(5, 5);
    case ftCZ_Familientag:
        return fixed(15, 5);
    case ftCZ_LidiceTag:
        return fixed(10, 6);
    case ftCZ_TagDerOpfen:
        return fixed(27, 6);
    case ftCZ_Kriegsveteranen:
        return fixed(11, 11);
    case ftCH_NaefelserFahrt: {
        // The first Thursday of April, a week later when that is Maundy Thursday.
        const QDate first = DatumAus(year, 4, 1);
        // Days from 1 April to the first Thursday, 0 if it is one itself. A Friday (5) gives (4 -
        // 5 + 7) % 7 = 6, so 7 April.
        const QDate thursday = first.addDays((4 - IsoWochentag(first) + 7) % 7);
        // In 2021 Easter was on 4 April, so Maundy Thursday and the first Thursday were both 1
        // April, and the result is 8 April.
        const QDate maundyThursday = KalenderDatum(OsterSonntagDatum(year) - 3);
        return fromDate(
            DateToDateTime(thursday == maundyThursday ? thursday.addDays(7) : thursday));
    }
    }
}

} // namespace opv
