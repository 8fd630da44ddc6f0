/*
 * Keeps recurring appointments sorted by text and turns their rules into dated occurrences.
 * RegelTage lists the days a rule hits in a span of years, Ausgeschlossen strikes out the
 * exceptions, and TWTermine sorts the rest by day into FBerechTage, which serves until a different
 * key is asked for. Lookups by day compute what they lack, whereas the two paint methods of
 * TWTermine read what was computed last, so BerechneTermine has to run before them. The
 * occurrences point at the pool's items without owning them. Bars are painted before texts, as the
 * texts use the places noted for the bars.
 */
#include "calendar/OPV_TermineWieder.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/Rounding.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_Urlaub.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Hatch.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

const char *const AlteDateiW = "Standard.dpvwt";
const char *const AlteKennungW = "@DPVWT@";
constexpr double EineMinuteW = 1.0 / 1440;

[[noreturn]] void Ungueltig()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

TDateTime Wert(const QDate &date)
{
    return DateToDateTime(date);
}

} // namespace

TDateTime LeseTerminDatum(TReader &reader)
{
    const double value = reader.ReadDate();
    if (!std::isfinite(value) || value < EncodeDate(1, 1, 1)
        || value >= EncodeDate(9999, 12, 31) + 1)
        Ungueltig();
    return value;
}

TDateTime LeseZeit(TReader &reader, bool extended)
{
    const double value = extended ? reader.ReadFloat() : reader.ReadDate();
    if (!std::isfinite(value) || std::abs(value) > 3000000)
        Ungueltig();
    return value;
}

// Enum values and narrow fields are read through here, so that the casts at the callers cannot cut
// a number short or yield a value outside the enum. Both bounds are allowed values; anything
// beyond them throws and ends the reading of the item.
int32_t LeseTerminZahl(TReader &reader, int32_t low, int32_t high)
{
    const int32_t value = reader.ReadInteger();
    if (value < low || value > high)
        Ungueltig();
    return value;
}

namespace {

int VergleicheTexte(const QString &a, const QString &b)
{
    return QString::localeAwareCompare(a.toLower(), b.toLower());
}

int VergleicheWTermine(const TWTerminInfo *a, const TWTerminInfo *b)
{
    return VergleicheTexte(a->FText, b->FText);
}

QString TerminText(const TWTerminInfo *info)
{
    return info->FText;
}

// Datum is compared by whole day first, which the binary search in TagBereich relies on. Within a
// day the kind of rule comes before the time, so a later appointment of a lower kind precedes an
// earlier one of a higher kind. The time is the appointment's own begin, so the continuation of a
// 22:00 item is still placed by 22:00 on the next day.
bool VorBerechTag(const TWBerechTag &x, const TWBerechTag &y)
{
    const double dx = std::floor(x.Datum);
    const double dy = std::floor(y.Datum);
    if (dx != dy)
        return dx < dy;
    const TWTerminInfo *a = x.Termin;
    const TWTerminInfo *b = y.Termin;
    if (a->FArt != b->FArt)
        return a->FArt < b->FArt;
    if (a->FGanztaegig != b->FGanztaegig)
        return a->FGanztaegig;
    if (!a->FGanztaegig && Uhrzeit(a->FBeginn) != Uhrzeit(b->FBeginn))
        return Uhrzeit(a->FBeginn) < Uhrzeit(b->FBeginn);
    return VergleicheTexte(a->FText, b->FText) < 0;
}

bool IstFeiertag(TStaat staat, TOrgEinheit orgEinh, const QDate &day)
{
    return IstFeiertagInGebiet(staat, orgEinh, Wert(day));
}

// The first step at or after the first day of the year: how many steps to skip from start.
int64_t SchritteBis(const QDate &start, const QDate &ziel, int64_t schritt)
{
    // Rounds up and never goes below zero. From 1 January 2024 to 1 January 2025 are 366 days; a
    // step of 14 makes (366 + 13) / 14 = 27 steps, landing on 13 January 2025. A start at or after
    // the target skips nothing, so no occurrence comes before the start.
    const int64_t tage = start.daysTo(ziel);
    return tage <= 0 ? 0 : (tage + schritt - 1) / schritt;
}

} // namespace

// ---- the appointment ----

TWTerminInfo::TWTerminInfo() = default;

TWTerminInfo::TWTerminInfo(TTerminGruppe *gruppe)
    : FGruppe(gruppe)
{
    const int year = TClock::Today().year();
    FFarbe = ColorToGPColor(RandomColor(128));
    FAbDatum = EncodeDate(year, 1, 1);
    FBisDatum = EncodeDate(year, 12, 31);
    FStartDatum = FAbDatum;
}

TWTerminInfo::TWTerminInfo(TTerminGruppe *gruppe, const TWTerminInfo &source)
{
    Assign(source);
    FGruppe = gruppe;
}

// Mirrors Write field by field; a field added to one without the other shifts everything behind
// it. The kind is stored as the number of its enum value, so reordering the enumerators would give
// stored appointments another rule.
TWTerminInfo::TWTerminInfo(TReader &reader)
{
    FGruppe = TerminGruppen().GetGruppe(reader.ReadInteger());
    FText = reader.ReadString();
    FAnzeigen = reader.ReadBoolean();
    FMarkieren = reader.ReadBoolean();
    FFarbe = LeseFarbe64(reader);
    FMuster = LeseTerminZahl(reader, 0, HatchStyleTotal);
    FZeitraum = reader.ReadBoolean();
    FAbDatum = LeseTerminDatum(reader);
    FBisDatum = LeseTerminDatum(reader);
    FBeginn = LeseZeit(reader, false);
    FEnde = LeseZeit(reader, false);
    FGanztaegig = reader.ReadBoolean();
    FEndeOffen = reader.ReadBoolean();
    FArt = TWTerminArt(LeseTerminZahl(reader, wtaJedenWoTag, wtaDerXWoTag));
    FXValue = reader.ReadInteger();
    FWTag = uint16_t(LeseTerminZahl(reader, 0, 0xFFFF));
    FTag = uint16_t(LeseTerminZahl(reader, 0, 0xFFFF));
    FMonat = uint16_t(LeseTerminZahl(reader, 0, 0xFFFF));
    FStartDatum = LeseTerminDatum(reader);
    for (bool &value : FAusgWoTag)
        value = reader.ReadBoolean();
    FAusgVorFT = reader.ReadBoolean();
    FAusgAnFT = reader.ReadBoolean();
    FAusgNachFT = reader.ReadBoolean();
    FAusgFerien = reader.ReadBoolean();
    for (bool &value : FAusgUrlaub)
        value = reader.ReadBoolean();
    // The count is checked against the bytes left before reserve, at two bytes for each number, so
    // a damaged count of a billion fails here instead of asking for gigabytes. A negative left
    // skips this part of the test.
    const int32_t count = reader.ReadInteger();
    const qint64 left = reader.BytesLeft();
    if (count < 0 || (left >= 0 && qint64(count) * 2 > left))
        Ungueltig();
    FAusgTage.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        FAusgTage.push_back(reader.ReadInteger());
}

std::unique_ptr<TWTerminInfo>
TWTerminInfo::CreateOld(TReader &reader, int32_t version, TTerminGruppe *gruppe)
{
    auto info = std::make_unique<TWTerminInfo>(gruppe);
    info->FText = reader.ReadString();
    info->FAnzeigen = reader.ReadBoolean();
    // The older record has one switch for a weekday, and it is Sunday's: the array is indexed by
    // Qt's weekday number less one, so Monday is 0 and Sunday 6.
    info->FAusgWoTag[6] = reader.ReadBoolean();
    info->FAusgAnFT = reader.ReadBoolean();
    info->FXValue = reader.ReadInteger();
    info->FArt = TWTerminArt(LeseTerminZahl(reader, wtaJedenWoTag, wtaDerXWoTag));
    // Zero marks a start that was not read. The kinds that count from a start read one in the
    // switch; the others leave the zero, which becomes 1 January 1899 further down.
    info->FStartDatum = 0;
    switch (info->FArt) {
    case wtaJedenWoTag:
        info->FStartDatum = LeseTerminDatum(reader);
        info->FWTag = uint16_t(LeseTerminZahl(reader, 0, 0xFFFF));
        break;
    case wtaAlleXTage:
    case wtaAlleXWochen:
    case wtaAlleXMonate:
        info->FStartDatum = LeseTerminDatum(reader);
        break;
    case wtaJedenXWoTag:
        info->FWTag = uint16_t(LeseTerminZahl(reader, 0, 0xFFFF));
        break;
    case wtaDerXWoTag:
        info->FWTag = uint16_t(LeseTerminZahl(reader, 0, 0xFFFF));
        info->FTag = uint16_t(LeseTerminZahl(reader, 0, 0xFFFF));
        info->FMonat = uint16_t(LeseTerminZahl(reader, 0, 0xFFFF));
        break;
    case wtaJedenXTag:
        break;
    }
    // Below version 2 the record ends here. Such an appointment becomes an all-day one with begin
    // and end both at noon, 0.5, so it does not count as running past midnight.
    if (version >= 2) {
        info->FMarkieren = reader.ReadBoolean();
        const TColor colour = reader.ReadInteger();
        const int32_t alpha = LeseTerminZahl(reader, 0, 255);
        info->FFarbe = AlphaColorToGPColor(uint8_t(alpha), colour);
        info->FMuster = LeseTerminZahl(reader, 0, HatchStyleTotal);
        info->FGanztaegig = reader.ReadBoolean();
        info->FBeginn = LeseZeit(reader, true);
        info->FEnde = LeseZeit(reader, true);
        info->FEndeOffen = reader.ReadBoolean();
    } else {
        info->FGanztaegig = true;
        info->FBeginn = info->FEnde = 0.5;
        info->FMuster = HatchStyleTotal;
    }
    if (info->FStartDatum == 0)
        info->FStartDatum = EncodeDate(1899, 1, 1);
    // The validity span is filled in but not applied, as FZeitraum is switched off: a start of 5
    // March 2010 gives 5 March to 31 December 2010, yet later occurrences still appear.
    info->FAbDatum = info->FStartDatum;
    info->FBisDatum = EncodeDate(KalenderDatum(info->FStartDatum).year(), 12, 31);
    info->FZeitraum = false;
    return info;
}

void TWTerminInfo::Assign(const TWTerminInfo &source)
{
    if (&source == this)
        return;
    *this = source;
}

void TWTerminInfo::Write(TWriter &writer) const
{
    writer.WriteInteger(FGruppe ? FGruppe->FIntID : 0);
    writer.WriteString(FText);
    writer.WriteBoolean(FAnzeigen);
    writer.WriteBoolean(FMarkieren);
    writer.WriteInteger(int64_t(FFarbe));
    writer.WriteInteger(FMuster);
    writer.WriteBoolean(FZeitraum);
    writer.WriteDate(FAbDatum);
    writer.WriteDate(FBisDatum);
    writer.WriteDate(FBeginn);
    writer.WriteDate(FEnde);
    writer.WriteBoolean(FGanztaegig);
    writer.WriteBoolean(FEndeOffen);
    writer.WriteInteger(int32_t(FArt));
    writer.WriteInteger(FXValue);
    writer.WriteInteger(int32_t(FWTag));
    writer.WriteInteger(int32_t(FTag));
    writer.WriteInteger(int32_t(FMonat));
    writer.WriteDate(FStartDatum);
    for (const bool value : FAusgWoTag)
        writer.WriteBoolean(value);
    writer.WriteBoolean(FAusgVorFT);
    writer.WriteBoolean(FAusgAnFT);
    writer.WriteBoolean(FAusgNachFT);
    writer.WriteBoolean(FAusgFerien);
    for (const bool value : FAusgUrlaub)
        writer.WriteBoolean(value);
    writer.WriteInteger(int32_t(FAusgTage.size()));
    for (const int32_t day : FAusgTage)
        writer.WriteInteger(day);
}

// Works on the bare values of a rule, so it needs no appointment. The days are appended to tage in
// ascending order as whole dates, and the vector is not cleared first. A rule that cannot be met,
// such as a step of 0, adds nothing and does not throw.
void RegelTage(TWTerminArt art,
               int32_t xValue,
               uint16_t wTag,
               uint16_t tag,
               uint16_t monat,
               TDateTime startDatum,
               uint16_t vonJahr,
               uint16_t bisJahr,
               std::vector<TDateTime> &tage)
{
    const bool weekdayValid = wTag >= 1 && wTag <= 7;
    const QDate first(vonJahr, 1, 1);
    switch (art) {
    case wtaJedenWoTag:
    case wtaAlleXTage:
    case wtaAlleXWochen: {
        if (xValue < 1 || (art == wtaJedenWoTag && !weekdayValid))
            return;
        QDate day = KalenderDatum(startDatum);
        // Moves the start forward to the wanted weekday, or leaves it when it has that weekday
        // already: from Wednesday (3) to Monday (1) are (1 - 3 + 7) % 7 = 5 days. The added 7
        // keeps the left side of % from being negative.
        if (art == wtaJedenWoTag)
            day = day.addDays((wTag - day.dayOfWeek() + 7) % 7);
        const int64_t step = art == wtaAlleXTage ? xValue : 7 * int64_t(xValue);
        day = day.addDays(SchritteBis(day, first, step) * step);
        for (; day.isValid() && day.year() <= bisJahr; day = day.addDays(step))
            tage.push_back(Wert(day));
        return;
    }
    case wtaAlleXMonate: {
        if (xValue < 1)
            return;
        const QDate start = KalenderDatum(startDatum);
        // Months counted from year 0, so that steps of more than twelve carry whole years.
        int64_t month = int64_t(start.year()) * 12 + start.month() - 1;
        const int64_t firstMonth = int64_t(vonJahr) * 12;
        // Rounds up to the first step that does not lie before vonJahr. Every 5 months from
        // November 2024 starts at month 24298; 2025 begins at 24300, the gap of 2 is rounded up to
        // 5, and 24303 is April 2025.
        if (month < firstMonth)
            month += (firstMonth - month + xValue - 1) / xValue * xValue;
        for (; month / 12 <= bisJahr; month += xValue) {
            const int year = int(month / 12);
            const int m = int(month % 12) + 1;
            // The day comes from the start and not from the previous occurrence, so a start on the
            // 31st gives 28 or 29 February and then 31 March again.
            tage.push_back(EncodeDate(
                year, m, std::min(start.day(), TageImMonat(uint16_t(m), uint16_t(year)))));
        }
        return;
    }
    case wtaJedenXTag:
        if (xValue < 1)
            return;
        // A day past the month's end falls on its last day, so 31 gives 30 April. Any value from
        // 31 up therefore means the last day of each month.
        for (int year = vonJahr; year <= bisJahr; ++year)
            for (int m = 1; m <= 12; ++m)
                tage.push_back(EncodeDate(
                    year, m, std::min(xValue, TageImMonat(uint16_t(m), uint16_t(year)))));
        return;
    case wtaJedenXWoTag:
        if (xValue < 1 || xValue > 5 || !weekdayValid)
            return;
        for (int year = vonJahr; year <= bisJahr; ++year)
            for (int m = 1; m <= 12; ++m) {
                const QDate firstDay(year, m, 1);
                // The first wanted weekday of the month plus whole weeks. The second Tuesday of
                // May 2025, which begins on a Thursday (4), is 1 + (2 - 4 + 7) % 7 + 7 = 13. A
                // fifth weekday that the month does not have is dropped by the test below and not
                // moved.
                const int day = 1 + (wTag - firstDay.dayOfWeek() + 7) % 7 + 7 * (xValue - 1);
                if (day <= firstDay.daysInMonth())
                    tage.push_back(EncodeDate(year, m, day));
            }
        return;
    case wtaDerXWoTag:
        // A day that no year has (31 April) gives nothing at all.
        if (xValue < 1 || !weekdayValid || !QDate(2000, monat, tag).isValid())
            return;
        for (int year = vonJahr; year <= bisJahr; ++year) {
            QDate day(year, monat, tag);
            if (!day.isValid())
                continue; // 29 February outside leap years
            // The anchor day itself counts when it has the wanted weekday: the first Monday for 1
            // September 2025, a Monday, is that very day. A late anchor can carry the result into
            // the next year, so a day may lie after bisJahr.
            day = day.addDays((wTag - day.dayOfWeek() + 7) % 7 + 7 * int64_t(xValue - 1));
            if (day.isValid())
                tage.push_back(Wert(day));
        }
        return;
    }
}

// Expects tag as a whole day. With alleAusnahmen false the hand-picked days and the school
// holidays do not exclude, which lets FuelleAusgTermine list days that are picked already so that
// they can be released again. The other exceptions hold either way.
bool TWTerminInfo::Ausgeschlossen(TStaat staat,
                                  TOrgEinheit orgEinh,
                                  const TTerminGruppe *gruppe,
                                  TDateTime tag,
                                  bool alleAusnahmen) const
{
    if (FZeitraum && (tag < std::floor(FAbDatum) || tag > FBisDatum))
        return true;
    const QDate day = KalenderDatum(tag);
    if (FAusgWoTag[size_t(day.dayOfWeek() - 1)])
        return true;
    // Before and after are seen from the appointment's day: with FAusgVorFT the day is struck out
    // when the next day is a holiday, so 24 December goes if 25 December is one.
    if ((FAusgVorFT && IstFeiertag(staat, orgEinh, day.addDays(1)))
        || (FAusgAnFT && IstFeiertag(staat, orgEinh, day))
        || (FAusgNachFT && IstFeiertag(staat, orgEinh, day.addDays(-1))))
        return true;
    for (int k = 0; k < UKategorieAnzahl; ++k)
        if (FAusgUrlaub[size_t(k)] && Urlaube().IstInUrlaub(gruppe, TUKategorie(k), tag))
            return true;
    return alleAusnahmen && (IstAusgTermin(tag) || (FAusgFerien && Schulferien().IstInFerien(tag)));
}

void TWTerminInfo::BerechneTermine(TStaat staat,
                                   TOrgEinheit orgEinh,
                                   const TTerminGruppe *gruppe,
                                   uint16_t vonJahr,
                                   uint16_t bisJahr,
                                   bool folgeTag,
                                   bool alleAusnahmen,
                                   bool immer,
                                   std::vector<TWBerechTag> &liste)
{
    if (FGruppe != gruppe || !(FAnzeigen || immer) || vonJahr < 1 || bisJahr > 9998
        || vonJahr > bisJahr)
        return;
    std::vector<TDateTime> tage;
    RegelTage(FArt, FXValue, FWTag, FTag, FMonat, FStartDatum, vonJahr, bisJahr, tage);
    // A begin later than the end means running past midnight: 22:00 to 02:00 gets a second entry
    // on the next day, flagged so that PaintZeitraum draws just the part after midnight. The
    // exceptions are tested for the first day only, and an excluded first day takes its
    // continuation with it.
    const bool ueberMitternacht = Uhrzeit(FBeginn) > Uhrzeit(FEnde);
    for (const TDateTime tag : tage) {
        if (Ausgeschlossen(staat, orgEinh, gruppe, tag, alleAusnahmen))
            continue;
        liste.push_back({tag, this, false});
        if (folgeTag && FMarkieren && !FGanztaegig && ueberMitternacht)
            liste.push_back({tag + 1, this, true});
    }
}

QString AusnahmeTagText(TDateTime day)
{
    const QDate date = KalenderDatum(day);
    QString text = FormatDate(date) + QStringLiteral(", ")
        + WoTagSprachName(SpracheDeutsch, tnKurz2, date.dayOfWeek() - 1);
    QString names = FeiertagTextDatum(QStringLiteral(", "), day);
    if (names.isEmpty())
        names = SondertagTextDatum(QStringLiteral(", "), day);
    if (!names.isEmpty())
        text += QStringLiteral(" (") + OhneTrennzeichen(names) + QLatin1Char(')');
    return text;
}

// FAusgTage holds whole day numbers, so datum should be a whole day as well; a time of 18:00,
// 0.75, would round up to the number of the next day.
bool TWTerminInfo::IstAusgTermin(TDateTime datum) const
{
    const int32_t day = int32_t(Round(datum));
    return std::find(FAusgTage.begin(), FAusgTage.end(), day) != FAusgTage.end();
}

// Lists the occurrences of the current and the next two years, for a hidden appointment too, since
// immer is passed as true. SetzteAusgTermine takes back the day number of a row, not its text.
void TWTerminInfo::FuelleAusgTermine(TStaat staat,
                                     TOrgEinheit orgEinh,
                                     std::vector<TAusgZeile> &zeilen)
{
    zeilen.clear();
    std::vector<TWBerechTag> liste;
    const int year = TClock::Today().year();
    BerechneTermine(staat, orgEinh, FGruppe, uint16_t(year), uint16_t(year + 2), false, false, true,
                    liste);
    std::stable_sort(liste.begin(), liste.end(), VorBerechTag);
    for (const TWBerechTag &entry : liste) {
        const QString text = AusnahmeTagText(entry.Datum);
        const int32_t number = int32_t(Round(entry.Datum));
        zeilen.push_back({text, number, IstAusgTermin(entry.Datum)});
    }
}

// Replaces the whole list by the picked rows, so a day that is not among zeilen is no exception
// afterwards. The collection does not notice the change; occurrences it has computed follow only
// after its ResetBerechnung.
void TWTerminInfo::SetzteAusgTermine(const std::vector<TAusgZeile> &zeilen)
{
    FAusgTage.clear();
    for (const TAusgZeile &zeile : zeilen)
        if (zeile.ausgelassen)
            FAusgTage.push_back(zeile.tag);
}

QString TWTerminInfo::GetTerminText() const
{
    if (FGanztaegig)
        return FText;
    return FormatTime(Uhrzeit(FBeginn)) + QStringLiteral(": ") + FText;
}

QString RegelText(TWTerminArt art,
                  int32_t xValue,
                  uint16_t wTag,
                  uint16_t tag,
                  uint16_t monat,
                  TDateTime startDatum)
{
    const QString weekday = WoTagName(wTag >= 1 && wTag <= 7 ? wTag - 1 : 0);
    const QString start = FormatDate(startDatum);
    switch (art) {
    case wtaJedenWoTag:
        return QStringLiteral("Jeden %1. %2 ab dem ").arg(xValue).arg(weekday) + start;
    case wtaAlleXTage:
        return QStringLiteral("Alle %1 Tage ab dem ").arg(xValue) + start;
    case wtaAlleXWochen:
        return QStringLiteral("Alle %1 Wochen ab dem ").arg(xValue) + start;
    case wtaAlleXMonate:
        return QStringLiteral("Alle %1 Monate ab dem ").arg(xValue) + start;
    case wtaJedenXTag:
        return QStringLiteral("Jede %1. des Monats").arg(xValue);
    case wtaJedenXWoTag:
        return QStringLiteral("Jeden %1. %2 des Monats").arg(xValue).arg(weekday);
    case wtaDerXWoTag:
        return QStringLiteral("Der %1. %2 nach dem %3.%4. jeden Jahres")
            .arg(xValue)
            .arg(weekday)
            .arg(tag)
            .arg(monat);
    }
    return QString();
}

QString GeltungsText(bool zeitraum, TDateTime abDatum, TDateTime bisDatum)
{
    if (!zeitraum)
        return QStringLiteral("ganzjährig");
    return FormatDate(abDatum) + QStringLiteral(" - ") + FormatDate(bisDatum);
}

QString TWTerminInfo::TerminArtText() const
{
    return RegelText(FArt, FXValue, FWTag, FTag, FMonat, FStartDatum);
}

QString TWTerminInfo::ZeitraumText() const
{
    return GeltungsText(FZeitraum, FAbDatum, FBisDatum);
}

// The fractions b and e are laid along inhRect: at a height of 240, a vertical bar from 0.25 to
// 0.75 starts 60 down and is 120 long. An all-day bar ignores both and fills the rectangle. The
// bar's place is answered even when markieren is off and nothing is painted, so that a text can
// still be put there.
TGPRectF ZeichneZeitBalken(TMyGraphics &graphics,
                           const TGPRectF &inhRect,
                           bool vertikal,
                           bool ganztaegig,
                           double b,
                           double e,
                           bool pfeil,
                           bool markieren,
                           int32_t muster,
                           ARGB farbe,
                           ARGB hatchFarbe,
                           bool spitzeAusBreite)
{
    const TGPGraphicsStateKeeper keeper(graphics);
    TGPRectF r = inhRect;
    if (!ganztaegig) {
        const float length = vertikal ? r.Height : r.Width;
        const float from = float(length * b);
        const float extent = float(length * e) - from;
        if (vertikal) {
            r.Y += from;
            r.Height = extent;
        } else {
            r.X += from;
            r.Width = extent;
        }
    }
    TGPGraphicsPath path;
    if (pfeil && !ganztaegig) {
        // The tip is 1/24 of the full rectangle and not of the bar, one hour if the rectangle
        // stands for a day, so long and short bars get the same tip. For vertical bars
        // spitzeAusBreite takes it from the width instead.
        const float tip = (vertikal && !spitzeAusBreite ? inhRect.Height : inhRect.Width) / 24;
        const float x = r.X, y = r.Y, w = r.Width, h = r.Height;
        const std::vector<TGPPointF> points = vertikal
            ? std::vector<TGPPointF> {{x, y},
                                      {x + w, y},
                                      {x + w, y + h - tip},
                                      {x + w / 2, y + h},
                                      {x, y + h - tip},
                                      {x, y}}
            : std::vector<TGPPointF> {
                {x, y}, {x + w - tip, y}, {x + w, y + h / 2}, {x + w - tip, y + h}, {x, y + h},
                {x, y}};
        path.AddLinesF(points);
        path.CloseFigure();
    } else {
        path.AddRectangle(r);
    }
    // Style 53 is the plain bar in the appointment's colour; other styles hatch on it.
    if (markieren && muster == HatchStyleTotal)
        FillPathHatch(&graphics, &path, HatchStyleSolidFill, farbe, farbe, false, false);
    else if (markieren)
        FillPathHatch(&graphics, &path, muster, hatchFarbe, farbe, false, false);
    return r;
}

void TWTerminInfo::PaintZeitraum(TMyGraphics &graphics,
                                 const TGPRectF &inhRect,
                                 bool vertikal,
                                 bool folgeTag,
                                 TTerminTextRects &textRects) const
{
    double b = Uhrzeit(FBeginn);
    double e = Uhrzeit(FEnde);
    bool arrow = false;
    // An appointment from 22:00 to 02:00 becomes two bars: about 0.917 to 1 on the first day and 0
    // to 0.083 on the next. The arrow belongs to the end, so the first of the two has none.
    if (b <= e) {
        arrow = FEndeOffen && e - b >= EineMinuteW - 1e-9;
    } else if (folgeTag) {
        b = 0;
        arrow = FEndeOffen && e >= EineMinuteW - 1e-9;
    } else {
        e = 1;
    }
    const TGPRectF r = ZeichneZeitBalken(graphics, inhRect, vertikal, FGanztaegig, b, e, arrow,
                                         FMarkieren, FMuster, FFarbe, 0xFF000000u);
    // The map holds one bar for each appointment, and a recurring one comes back on other days. A
    // later day's bar replaces the former, so a day's texts have to be painted before the next
    // day's bars go into the same textRects.
    if (!folgeTag)
        textRects.Merke(this, r);
}

void TWTerminInfo::PaintText(TMyGraphics &graphics,
                             const TGPFontInfo &fontInfo,
                             StringAlignment alignmentH,
                             StringAlignment alignmentV,
                             float angle,
                             const TTerminTextRects &textRects) const
{
    TGPFont *font = nullptr;
    graphics.FontChangeOrCreate(font, const_cast<TGPFontInfo &>(fontInfo));
    const std::unique_ptr<TGPFont> owned(font);
    if (owned)
        graphics.DrawRotateTextRect(owned.get(), fontInfo.Color(), GetTerminText(),
                                    textRects.Rect(this), alignmentH, alignmentV, -angle);
}

// ---- the collection ----

TWTermine::TWTermine()
    : TBerechneterBestand<TWTerminInfo>(QStringLiteral("WTermine.pvd3"),
                                        QStringLiteral("@PVD_WTERMINE@"),
                                        &VergleicheWTermine,
                                        &TerminText)
{
}

TWTermine::~TWTermine() = default;

void TWTermine::FuelleListe(TStrings &strings, const TTerminGruppe *terminGruppe) const
{
    strings.Clear();
    for (TWTerminInfo *info : FTermine) {
        if (info->FGruppe != terminGruppe)
            continue;
        QString text = info->FText;
        // An open end is shown as an arrow with three question marks, a fixed one as a dash with
        // the end time. The backslashes keep the question marks and the bracket from being read as
        // a trigraph.
        if (info->FGanztaegig)
            text += QStringLiteral(" (ganztägig)");
        else
            text += QStringLiteral(" (") + FormatTime(Uhrzeit(info->FBeginn)) + QStringLiteral(" -")
                + (info->FEndeOffen
                       ? QStringLiteral("> ?\?\?)")
                       : QLatin1Char(' ') + FormatTime(Uhrzeit(info->FEnde)) + QLatin1Char(')'));
        strings.AddObject(text, info);
    }
}

void TWTermine::BerechneTermine(TStaat staat,
                                TOrgEinheit orgEinh,
                                const TTerminGruppe *gruppe,
                                uint16_t vonJahr,
                                uint16_t bisJahr,
                                bool mitFolgeTag)
{
    // When the answer is no, SchonBerechnet has already emptied FBerechTage and noted the new key
    // as computed, so the list must be filled before this method returns.
    if (SchonBerechnet({gruppe, vonJahr, bisJahr, staat, orgEinh, mitFolgeTag}))
        return;
    // Needs a name and a place before the loop: an unnamed object would be destroyed at once and
    // put the year back before the holidays are asked for.
    const TFeiertagsJahrWahrer restore;
    for (TWTerminInfo *info : FTermine)
        info->BerechneTermine(staat, orgEinh, gruppe, vonJahr, bisJahr, mitFolgeTag, true, false,
                              FBerechTage);
    // The entries arrive appointment by appointment, so their days are mixed until sorted, and
    // TagBereich needs them in order. The stable sort leaves equal entries in the order of the
    // pool.
    std::stable_sort(FBerechTage.begin(), FBerechTage.end(), VorBerechTag);
}

std::pair<size_t, size_t> TWTermine::TagBereich(TDateTime day) const
{
    const double whole = std::floor(day);
    const auto first = std::lower_bound(
        FBerechTage.begin(), FBerechTage.end(), whole,
        [](const TWBerechTag &entry, double value) { return std::floor(entry.Datum) < value; });
    auto last = first;
    while (last != FBerechTage.end() && std::floor(last->Datum) == whole)
        ++last;
    return {size_t(first - FBerechTage.begin()), size_t(last - FBerechTage.begin())};
}

// A result with continuations also serves a caller who asks for none, but not the other way round.
// Otherwise three years are computed from jahr on: after 2024, lookups in 2025 and 2026 with the
// same group and region need no work, while 2023 computes anew and replaces them.
void TWTermine::BerechneFuerJahr(
    TStaat staat, TOrgEinheit orgEinh, const TTerminGruppe *gruppe, uint16_t jahr, bool mitFolgeTag)
{
    if (Deckt({gruppe, jahr, jahr, staat, orgEinh, true})
        || (!mitFolgeTag && Deckt({gruppe, jahr, jahr, staat, orgEinh, false})))
        return;
    BerechneTermine(staat, orgEinh, gruppe, jahr, uint16_t(jahr + 2), mitFolgeTag);
}

TWTerminInfo *TWTermine::GetTermin(TStaat staat,
                                   TOrgEinheit orgEinh,
                                   const TTerminGruppe *gruppe,
                                   uint16_t tag,
                                   uint16_t monat,
                                   uint16_t jahr)
{
    const QDate date(jahr, monat, tag);
    if (!date.isValid() || jahr > 9997)
        return nullptr;
    BerechneFuerJahr(staat, orgEinh, gruppe, jahr, true);
    const auto [first, last] = TagBereich(Wert(date));
    return first < last ? FBerechTage[first].Termin : nullptr;
}

QString TWTermine::GetTerminName(TStaat staat,
                                 TOrgEinheit orgEinh,
                                 const TTerminGruppe *gruppe,
                                 uint16_t tag,
                                 uint16_t monat,
                                 uint16_t jahr,
                                 const QString &trenner,
                                 bool keinTerminText,
                                 bool &hatTermine)
{
    QString result;
    const QDate date(jahr, monat, tag);
    if (!date.isValid() || jahr > 9997)
        return result;
    BerechneFuerJahr(staat, orgEinh, gruppe, jahr, true);
    const auto [first, last] = TagBereich(Wert(date));
    for (size_t i = first; i < last; ++i) {
        // Set before the text is held back, so a day with marked appointments alone reports true
        // with an empty text when keinTerminText is on. It is not set to false here, so the caller
        // starts with false.
        hatTermine = true;
        const TWTerminInfo *info = FBerechTage[i].Termin;
        if (keinTerminText && info->FMarkieren)
            continue;
        if (!result.isEmpty())
            result += trenner;
        result += info->FText;
    }
    return result;
}

void TWTermine::PaintText(TMyGraphics &graphics,
                          const TGPFontInfo &fontInfo,
                          StringAlignment alignmentH,
                          StringAlignment alignmentV,
                          float angle,
                          int tag,
                          int monat,
                          int jahr,
                          bool keinTerminText,
                          const TTerminTextRects &textRects) const
{
    const QDate date(jahr, monat, tag);
    if (!date.isValid())
        return;
    const auto [first, last] = TagBereich(Wert(date));
    for (size_t i = first; i < last; ++i) {
        const TWBerechTag &entry = FBerechTage[i];
        // A continuation gets no text, as the text belongs in the first day's bar, the only one
        // PaintZeitraum notes.
        if (entry.FolgeTag || (keinTerminText && entry.Termin->FMarkieren))
            continue;
        entry.Termin->PaintText(graphics, fontInfo, alignmentH, alignmentV, angle, textRects);
    }
}

void TWTermine::PaintZeitraum(TMyGraphics &graphics,
                              const TGPRectF &inhRect,
                              bool vertikal,
                              TDateTime datum,
                              TTerminTextRects &textRects) const
{
    const auto [first, last] = TagBereich(datum);
    for (size_t i = first; i < last; ++i)
        FBerechTage[i].Termin->PaintZeitraum(graphics, inhRect, vertikal, FBerechTage[i].FolgeTag,
                                             textRects);
}

// An error in any record empties items again, so the callers see either the complete file or
// nothing. The version read here decides how much CreateOld takes from each record; a wrong one
// would put the reader out of step for all that follow.
bool TWTermine::LeseAlt(const QString &path,
                        TTerminGruppe *gruppe,
                        std::vector<std::unique_ptr<TWTerminInfo>> &items)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    try {
        TReader reader(file, DataStreamBufferSize);
        if (reader.NextValue() != vaString || reader.ReadString() != QLatin1String(AlteKennungW))
            return false;
        const int32_t version = reader.ReadInteger();
        const int32_t count = reader.ReadInteger();
        if (count < 0)
            Ungueltig();
        for (int32_t i = 0; i < count; ++i)
            items.push_back(TWTerminInfo::CreateOld(reader, version, gruppe));
    } catch (const Exception &) {
        items.clear();
        return false;
    }
    return true;
}

bool TWTermine::Import(const QString &fileName, TTerminGruppe *terminGruppe)
{
    std::vector<std::unique_ptr<TWTerminInfo>> items;
    if (!LeseAlt(fileName, terminGruppe, items))
        return false;
    // The new appointments are missing from the occurrences computed so far, so these are dropped
    // and the next lookup computes them again.
    ResetBerechnung();
    for (std::unique_ptr<TWTerminInfo> &item : items)
        FTermine.Add(item.release());
    return true;
}

bool TWTermine::DateiFehlt()
{
    return UebernimmAlteDatei(QLatin1String(AlteDateiW), [](const QString &path, auto &items) {
        return LeseAlt(path, StandardGruppe(), items);
    });
}

TWTermine &WTermine()
{
    static TWTermine collection;
    return collection;
}

} // namespace opv
