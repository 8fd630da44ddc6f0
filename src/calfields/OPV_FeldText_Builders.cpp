// The computed texts of the calendar text field: the page's month, year and week, the text
// variables, and the lists of holidays, school holidays, zodiac signs, appointments and regions.
#include "calfields/OPV_FeldText.h"

#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "base/SortList.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_Sternzeichen.h"
#include "calendar/OPV_Termine.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "calendar/OPV_Urlaub.h"
#include "calendar/ZellTexte.h"
#include "document/LayoutBasis.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"
#include "text/TextInfo.h"

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// One row per variable. The row's position is the variable's index, and GetVariablenText switches
// on that same number, so a row inserted or moved here needs its case moved with it.
struct TFeldTextVariable
{
    // Read as Latin-1 by VariablenToken, so a token has to stay within that character set.
    const char *Token;
    // Read as UTF-8 because several captions hold umlauts. Where a caption contains "%s",
    // GetVariablenNamen hands it on unreplaced.
    const char *Caption;
};

// In this order: every token is looked for once, the table's order decides nothing else.
const TFeldTextVariable FeldTextVariablen[VariablenAnzahl] = {
    {"{M}", "Monatsname (\"September\")"},
    {"{M3}", "Monatsname 3 Zeichen: (\"Sep\")"},
    {"{M2}", "Monatsname 2 Zeichen: (\"Se\")"},
    {"{M1}", "Monatsname 1 Zeichen: (\"S\")"},
    {"{m}", "Monatszahl (\"9\")"},
    {"{0m}", "Monatszahl 2-stellig (\"09\")"},
    {"{m.}", "Monatszahl mit Punkt (\"9.\")"},
    {"{0m.}", "Monatszahl 2-stellig mit Punkt (\"09.\")"},
    {"{Rm}", "röm. Monatszahl (\"IX\")"},
    {"{Rm.}", "röm. Monatszahl mit Punkt (\"IX.\")"},
    {"{J}", "Jahreszahl (\"%s\")"},
    {"{RJ}", "röm. Jahreszahl (\"%s\")"},
    {"{W}", "Kalenderwoche (\"%s\")"},
    {"{0W}", "Kalenderwoche 2-stellig (\"%s\")"},
    {"{RW}", "röm. Kalenderwoche (\"%s\")"},
    {"{A-}", "Arbeitstage, Samstag ist arbeitsfrei"},
    {"{A+}", "Arbeitstage, Samstag ist Arbeitstag"},
    {"{VM}", "Monat mit dem der Kalender beginnt"},
    {"{VJ}", "Jahr mit dem der Kalender beginnt"},
    {"{BM}", "Monat mit dem der Kalender endet"},
    {"{BJ}", "Jahr mit dem der Kalender endet"},
    {"{ZR}", "Zeitraum des Kalenders (eine Zeile)"},
    {"{ZR-}", "Zeitraum des Kalenders (zwei Zeilen)"},
};

// Offsets beyond a few hundred years come from a damaged file; they are held there so no sum of
// them overflows and every date stays one the calendar rules can form.
constexpr int32_t FeldTextMaxMonatOffset = 12 * 1000;
// At 7 days a week this bounds the shift to 371000 days either way.
constexpr int32_t FeldTextMaxWochenOffset = 53 * 1000;
// The periods of the lists, as the dialogs offer them.
constexpr int32_t FeldTextMaxPeriode = 12;

// Pads with a leading zero to at least two digits: 9 becomes "09", 12 stays "12", and a longer
// number is not cut.
QString FeldTextZweistellig(int32_t Zahl)
{
    return QStringLiteral("%1").arg(Zahl, 2, 10, QLatin1Char('0'));
}

// Roman numerals are used for 2000 to 2100 only; any other year comes out in digits even when
// Roemisch is set, so 1999 gives "1999".
QString FeldTextJahr(int32_t Jahr, bool Roemisch)
{
    return Roemisch && Jahr >= 2000 && Jahr <= 2100 ? JahrRoemisch(Jahr) : QString::number(Jahr);
}

// The periods are computed with QDate, while the calendar lists called below take TDateTime.
TDateTime FeldTextDT(const QDate &Datum)
{
    return DateToDateTime(Datum);
}

// Holds a count of months or weeks within 1 to 12, so 0 or a negative count still yields one
// period and 40 yields twelve.
int32_t FeldTextPeriode(int32_t Anzahl)
{
    return std::clamp(Anzahl, 1, FeldTextMaxPeriode);
}

} // namespace

// ----- the variables -----

void GetVariablenNamen(TStrings &Strings)
{
    Strings.Clear();
    // The object slot carries the index itself cast to a pointer, not an address. It must be cast
    // back to an integer and never dereferenced or freed; entry 0 reads as a null pointer.
    for (int32_t i = 0; i < VariablenAnzahl; ++i)
        Strings.AddObject(QString::fromUtf8(FeldTextVariablen[i].Caption),
                          reinterpret_cast<void *>(intptr_t(i)));
}

QString VariablenToken(int32_t Index)
{
    return Index >= 0 && Index < VariablenAnzahl
        ? QString::fromLatin1(FeldTextVariablen[Index].Token)
        : QString();
}

// Indexes 0 to 16 are answered from the three numbers passed in; 17 to 22 describe the calendar's
// period and are read from KalTextUmgebung. The case numbers follow the rows of FeldTextVariablen.
QString GetVariablenText(int32_t Index, int32_t Woche, int32_t Monat, int32_t Jahr)
{
    switch (Index) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const QString name = MonatName(Monat);
        // Index 1, 2 and 3 keep 3, 2 and 1 characters: for "September" that is "Sep", "Se" and
        // "S".
        return Index == 0 ? name : name.left(4 - Index);
    }
    case 4:
        return QString::number(Monat);
    case 5:
        return FeldTextZweistellig(Monat);
    case 6:
        return QString::number(Monat) + QLatin1Char('.');
    case 7:
        return FeldTextZweistellig(Monat) + QLatin1Char('.');
    case 8:
        return RoemischeZahl(Monat);
    case 9:
        return RoemischeZahl(Monat) + QLatin1Char('.');
    case 10:
        return QString::number(Jahr);
    case 11:
        // Shares the year range of JahrText, so a year outside it appears in digits here too.
        return FeldTextJahr(Jahr, true);
    case 12:
        return QString::number(Woche);
    case 13:
        return FeldTextZweistellig(Woche);
    case 14:
        return RoemischeZahl(Woche);
    case 15:
    case 16:
        // Checked before the casts to uint16_t below, where a negative or too large number would
        // wrap round to a different month or year.
        if (Monat < 1 || Monat > 12 || Jahr < 1 || Jahr > 9999)
            return QString();
        try {
            // The last argument is true for "{A+}" (index 16), which counts Saturdays as working
            // days, and false for "{A-}" (index 15).
            return QString::number(
                ArbeitstageImMonat(uint16_t(Monat), uint16_t(Jahr), Index == 16));
        } catch (const EConvertError &) {
            // Outside the years of Easter there are no holidays to count against.
            return QString();
        }
    default:
        break;
    }
    // Turns away negative indexes and those past the table, so the switch below sees 17 to 22 only
    // and its default stands for 21 and 22.
    if (Index < 17 || Index >= VariablenAnzahl)
        return QString();
    // Fetched this late so that the variables above do not ask the document for its values.
    const TKalTextUmgebung umgebung = KalTextUmgebung();
    switch (Index) {
    case 17:
        return MonatName(umgebung.StartMonat);
    case 18:
        return QString::number(umgebung.StartJahr);
    case 19:
        return MonatName(umgebung.EndeMonat);
    case 20:
        return QString::number(umgebung.EndeJahr);
    default:
        // A calendar that begins and ends in the same year is named by that year alone, without
        // months. From September 2024 to August 2025 the two forms give "September 2024 - August
        // 2025" and the same text with a line break in place of the blank after the dash.
        if (umgebung.StartJahr == umgebung.EndeJahr)
            return QString::number(umgebung.StartJahr);
        return MonatName(umgebung.StartMonat) + QLatin1Char(' ')
            + QString::number(umgebung.StartJahr) + QLatin1Char(' ')
            + (Index == 21 ? QStringLiteral("- ") : QStringLiteral("-\r\n"))
            + MonatName(umgebung.EndeMonat) + QLatin1Char(' ') + QString::number(umgebung.EndeJahr);
    }
}

// Works through the table token by token on one growing result. The closing brace is part of each
// token, so "{M}" does not match inside "{M3}", nor "{ZR}" inside "{ZR-}".
QString ErsetzeVariablen(const QString &Text, int32_t Woche, int32_t Monat, int32_t Jahr)
{
    QString result = Text;
    for (int32_t i = 0; i < VariablenAnzahl; ++i) {
        const QString token = VariablenToken(i);
        // Case decides between "{M}", the name, and "{m}", the number. Testing first means that a
        // value, such as the count of working days, is computed only for tokens the text holds.
        if (result.contains(token, Qt::CaseSensitive))
            result.replace(token, GetVariablenText(i, Woche, Monat, Jahr), Qt::CaseSensitive);
    }
    return result;
}

// Fills lines greedily: x holds the width of the current line so far, and each entry either joins
// it behind the separator or opens the next line. Entries are not split, so one wider than the
// line still stands whole on a line of its own.
QString ListenZeilen(const QStringList &Eintraege,
                     const std::vector<float> &Breiten,
                     const QString &Trenner,
                     float TrennerBreite,
                     float VerfuegbareBreite,
                     bool JederEigeneZeile,
                     bool Bis)
{
    QString text;
    float x = 0;
    for (qsizetype i = 0; i < Eintraege.size(); ++i) {
        // An entry without a measured width counts as 0 instead of reading past the end of the
        // vector.
        const float w = size_t(i) < Breiten.size() ? Breiten[size_t(i)] : 0;
        // The first entry is taken without any width check, so the text cannot begin with a line
        // break or a separator.
        if (i == 0) {
            text = Eintraege[i];
            x = w;
            continue;
        }
        const float neu = x + TrennerBreite + w;
        const bool umbruch
            = JederEigeneZeile || (Bis ? neu >= VerfuegbareBreite : neu > VerfuegbareBreite);
        if (umbruch) {
            // The separator is dropped at a break, so the new line's width restarts at the entry
            // alone.
            text += QStringLiteral("\n\r") + Eintraege[i];
            x = w;
        } else {
            text += Trenner + Eintraege[i];
            x = neu;
        }
    }
    return text;
}

// Converts the date into a running count of months, adds the offset and splits the sum again.
// January 2024 with offset -1: 2024 * 12 + 0 - 1 = 24287, which is year 2023 and remainder 11,
// thus December 2023.
void VerschobenerMonat(
    int32_t AktMonat, int32_t AktJahr, int32_t Offset, int32_t &Monat, int32_t &Jahr)
{
    // The sum is formed in 64 bits, so AktJahr * 12 cannot overflow before the division.
    const int64_t index = int64_t(AktJahr) * 12 + (AktMonat - 1)
        + std::clamp(Offset, -FeldTextMaxMonatOffset, FeldTextMaxMonatOffset);
    // Floor division, so months before January borrow whole years however far back they go.
    const int64_t jahr = index >= 0 ? index / 12 : -((-index + 11) / 12);
    Jahr = int32_t(jahr);
    // Because the division rounds down, the remainder lies between 0 and 11 and the month between
    // 1 and 12, also for a negative index.
    Monat = int32_t(index - jahr * 12) + 1;
}

// ----- the page's date -----

void TFeldText::SeitenMonat(int32_t &Monat, int32_t &Jahr) const
{
    // The title, special and cover pages (negative indexes) stand for the whole calendar. The
    // current date there is whatever page was shown or printed last; in a calendar of weeks from
    // the start of a year even the first page's year may be the year before the calendar's.
    const TLayoutBasisSeite *seite = Seite();
    if (seite && seite->FIndex < 0) {
        const TKalTextUmgebung umgebung = KalTextUmgebung();
        Monat = umgebung.KalenderMonat;
        Jahr = umgebung.KalenderJahr;
        return;
    }
    // Also taken by a field that has no page, where Seite() returns null.
    Monat = CurrentDate().Month;
    Jahr = CurrentDate().Year;
}

// Applies FMonOffset to the page's month and keeps the month of the result. The year carried over
// by the same step is returned by ShownYear, so both must start from SeitenMonat and use the same
// offset.
int32_t TFeldText::ShownMonth() const
{
    int32_t aktMonat = 0;
    int32_t aktJahr = 0;
    SeitenMonat(aktMonat, aktJahr);
    int32_t monat = 0;
    int32_t jahr = 0;
    VerschobenerMonat(aktMonat, aktJahr, FMonOffset, monat, jahr);
    return monat;
}

// The year belonging to ShownMonth, not simply the page's year: on a page for December 2024 an
// offset of 1 gives 2025.
int32_t TFeldText::ShownYear() const
{
    int32_t aktMonat = 0;
    int32_t aktJahr = 0;
    SeitenMonat(aktMonat, aktJahr);
    int32_t monat = 0;
    int32_t jahr = 0;
    VerschobenerMonat(aktMonat, aktJahr, FMonOffset, monat, jahr);
    return jahr;
}

// The base week before the field's own shift. FKWoOffset is not included; ShownWeek and
// PeriodStart add it themselves and have to clamp it alike, or the week number and the lists would
// drift apart.
QDate TFeldText::WeekBaseDate() const
{
    return SeitenWochenMontag();
}

int32_t TFeldText::ShownWeek() const
{
    const QDate basis = WeekBaseDate();
    // An invalid base gives week 0, a number no real week has, and it is passed on to the texts as
    // it is.
    if (!basis.isValid())
        return 0;
    const int32_t offset
        = std::clamp(FKWoOffset, -FeldTextMaxWochenOffset, FeldTextMaxWochenOffset);
    // Moves the date and then asks for its ISO week, since adding to the week number would fail at
    // the turn of the year. From Monday 23 December 2024, week 52, an offset of 1 reaches 30
    // December, which is week 1.
    return basis.addDays(7 * int64_t(offset)).weekNumber();
}

// The list kinds share this start: weeks begin at the base Monday shifted by FKWoOffset, months at
// the first of the month shifted by FMonOffset. An invalid date means there is no period, and
// callers must test for it.
QDate TFeldText::PeriodStart(bool Wochen) const
{
    if (Wochen) {
        const QDate basis = WeekBaseDate();
        const int32_t offset
            = std::clamp(FKWoOffset, -FeldTextMaxWochenOffset, FeldTextMaxWochenOffset);
        return basis.isValid() ? basis.addDays(7 * int64_t(offset)) : QDate();
    }
    // QDate knows no year 0, so such a year also ends in an invalid date.
    return QDate(ShownYear(), ShownMonth(), 1);
}

// Builds on PeriodStart with the same Wochen flag, so start and end always count in the same unit.
// An invalid start gives an invalid end.
QDate TFeldText::PeriodEnd(bool Wochen, int32_t Anzahl) const
{
    const QDate start = PeriodStart(Wochen);
    if (!start.isValid())
        return QDate();
    // Two weeks from a Monday end after 7 * 2 - 1 = 13 days, on a Sunday. Months start on the
    // first, so addMonths has no day to shorten: 1 January plus 3 months is 1 April, less a day 31
    // March.
    const int32_t anzahl = FeldTextPeriode(Anzahl);
    // The end is the last day of the period: a month from 1 March ends on 31 March.
    return Wochen ? start.addDays(7 * anzahl - 1) : start.addMonths(anzahl).addDays(-1);
}

// Describes the format as a pattern, from "d." up to "dd.mm.". DatumText does not read this
// pattern but passes the same two flags on, so a change to the format has to be made in both.
QString TFeldText::DatumFormat() const
{
    QString format = FDatumVornullen ? QStringLiteral("dd.") : QStringLiteral("d.");
    if (FDatumAuchMonat)
        format += FDatumVornullen ? QStringLiteral("mm.") : QStringLiteral("m.");
    return format;
}

QString TFeldText::DatumText(const QDate &Datum) const
{
    return TagMonatKurzText(uint16_t(Datum.day()), uint16_t(Datum.month()), FDatumAuchMonat,
                            FDatumVornullen);
}

// ----- single texts -----

QString TFeldText::MonatsText() const
{
    // The language of the month names is asked from the document at each call. The "{M}" variables
    // differ here: they call MonatName with the month number alone.
    return MonatText(ShownMonth(), KalTextUmgebung().MonSprachen, FMonatFormat, FMonatGrossBst,
                     FMonatName);
}

QString TFeldText::JahrText() const
{
    return FeldTextJahr(ShownYear(), FJahrRoem);
}

QString TFeldText::KalWocheText() const
{
    // Number and text are joined without a blank, so FKWoText has to bring its own. The default ".
    // Woche" behind 12 reads "12. Woche"; set in front of the number, it needs a different text.
    const QString zahl = ZahlText(ShownWeek(), FKWoFormat);
    if (FKWoText.isEmpty())
        return zahl;
    return FKWoTextVorKW ? FKWoText + zahl : zahl + FKWoText;
}

QString TFeldText::VariablenText() const
{
    // Week and month are shifted independently, by FKWoOffset and FMonOffset, so a text that uses
    // both may name a week outside the named month.
    return ErsetzeVariablen(FVarTextText, ShownWeek(), ShownMonth(), ShownYear());
}

// Single texts are built here and handed to PaintEinText, while each list kind has a painter of
// its own. The last argument of PaintEinText is the month whose scheme colour applies.
void TFeldText::PaintVar(TMyGraphics *Graphics, const TGPRectF &OutRect, const TGPRectF &TextRect)
{
    switch (FVarText) {
    case vtMonat:
        PaintEinText(Graphics, OutRect, TextRect, MonatsText(), ShownMonth());
        break;
    case vtJahr:
        PaintEinText(Graphics, OutRect, TextRect, JahrText(), ShownMonth());
        break;
    case vtMonatJahr:
        PaintEinText(Graphics, OutRect, TextRect,
                     MonatsText() + (FJahrNeueZeile ? QStringLiteral("\r\n") : QStringLiteral(" "))
                         + JahrText(),
                     ShownMonth());
        break;
    case vtFeiertag:
        PaintFeiertage(Graphics, OutRect, TextRect);
        break;
    case vtFerien:
        PaintFerien(Graphics, OutRect, TextRect);
        break;
    case vtSZeichen:
        PaintSternzeichen(Graphics, TextRect);
        break;
    case vtTermine:
        PaintTermine(Graphics, TextRect);
        break;
    case vtKWoche:
        // Month 0 leaves the week without a colour of the scheme.
        PaintEinText(Graphics, OutRect, TextRect, KalWocheText(), 0);
        break;
    case vtVariable:
        PaintEinText(Graphics, OutRect, TextRect, VariablenText(), ShownMonth());
        break;
    case vtZTermine:
        PaintZTermine(Graphics, TextRect);
        break;
    case vtLandName:
        PaintLandName(Graphics, TextRect);
        break;
    }
}

// ----- holidays -----

QStringList TFeldText::FeiertagEintraege() const
{
    // Start and end must come from the same Wochen flag, here FFeierWochen; the other lists each
    // have a flag and count of their own.
    const QDate von = PeriodStart(FFeierWochen);
    const QDate bis = PeriodEnd(FFeierWochen, FFeierAnzahl);
    QStringList eintraege;
    if (!von.isValid() || !bis.isValid())
        return eintraege;
    TStrings liste;
    try {
        // The period's end is passed before its start. Both have the same type, so the compiler
        // would not notice them swapped.
        FuelleFeiertagListe(FFeierTage, FSonderTage, FFestTage, liste, FFeierZusammen,
                            FDatumVornullen, FDatumAuchMonat, FZeigeOrgEinh, FeldTextDT(bis),
                            FeldTextDT(von));
    } catch (const EConvertError &) {
        // Whatever the list received before the exception is dropped; the caller sees a period
        // without holidays.
        return eintraege;
    }
    for (int32_t i = 0; i < liste.Count(); ++i)
        eintraege.append(liste.Strings(i));
    return eintraege;
}

void TFeldText::PaintFeiertage(TMyGraphics *Graphics,
                               const TGPRectF &OutRect,
                               const TGPRectF &TextRect)
{
    const QStringList eintraege = FeiertagEintraege();
    QString text;
    if (!eintraege.isEmpty()) {
        // Widths have to be measured with the same text font the list is painted in, or the breaks
        // would not match the painted lines.
        const std::unique_ptr<TGPFont> font(TextFont().CreateFont(Graphics));
        // With one entry per line no separator is ever painted, so none is measured.
        const QString trenner = FFeierZeile ? QString() : FFeierTrenner;
        QString gemessen = trenner;
        // Hyphens replace the blanks in the measured copy only: " • " is measured as "-•-", but
        // joined into the text with its blanks.
        gemessen.replace(QLatin1Char(' '), QLatin1Char('-'));
        const float trennerBreite
            = trenner.isEmpty() ? 0 : Graphics->TextWidth(font.get(), gemessen);
        std::vector<float> breiten;
        for (const QString &eintrag : eintraege)
            breiten.push_back(Graphics->TextWidth(font.get(), eintrag));
        // Lines are broken at 10 units less than the width of OutRect.
        text = ListenZeilen(eintraege, breiten, trenner, trennerBreite, OutRect.Width - 10,
                            FFeierZeile, true);
        // The names' break marks belong to narrow cells, never to a list.
        text = OhneTrennzeichen(text);
    }
    // An empty list still passes through here with an empty text, while the other list painters
    // return early.
    PaintEinText(Graphics, OutRect, TextRect, text, 0);
}

// ----- school holidays and vacations -----

void TFeldText::FerienEintraege(QStringList &Texte, std::vector<ARGB> &Farben) const
{
    // Cleared before the first return, so a caller that reuses its lists does not keep old
    // entries. Both lists grow together in add: colour i belongs to text i.
    Texte.clear();
    Farben.clear();
    const QDate von = PeriodStart(FFerienWochen);
    const QDate bis = PeriodEnd(FFerienWochen, FFerienAnzahl);
    if (!von.isValid() || !bis.isValid())
        return;
    const TKalTextUmgebung umgebung = KalTextUmgebung();
    // Both vectors receive plain pointers to entries that this method reads and does not delete.
    std::vector<TFerienInfo *> ferien;
    Schulferien().FuelleListe(umgebung.Bundesland, FeldTextDT(von), FeldTextDT(bis), ferien);
    std::vector<TUrlaubInfo *> urlaube;
    Urlaube().FuelleListe(umgebung.TerminGruppe, FeldTextDT(von), FeldTextDT(bis), urlaube);
    // Takes the common base of both kinds, so school holidays and vacations get the same text
    // form. With FFerienZeit the first and last day go in front of the name, separated by " - ".
    auto add = [&](const TFerienUrlaub &info) {
        QString text = info.FName;
        if (FFerienZeit)
            text = DatumText(KalenderDatum(info.StartDate())) + QStringLiteral(" - ")
                + DatumText(KalenderDatum(info.EndeDate())) + QLatin1Char(' ') + text;
        Texte.append(text);
        Farben.push_back(info.FFarbe);
    };
    // School holidays come first and vacations after them; the two are not merged by date.
    for (const TFerienInfo *info : ferien)
        add(*info);
    for (const TUrlaubInfo *info : urlaube)
        add(*info);
}

void TFeldText::PaintFerien(TMyGraphics *Graphics,
                            const TGPRectF &OutRect,
                            const TGPRectF &TextRect)
{
    QStringList texte;
    std::vector<ARGB> farben;
    FerienEintraege(texte, farben);
    if (texte.isEmpty())
        return;
    if (FFerienMark) {
        // The path is emptied first because DrawMultiColorText is given it to hold the outlines of
        // this painting.
        FTextPath->Reset();
        // Save and Restore enclose the drawing, so state changes made to Graphics inside it do not
        // reach what is painted next.
        const GraphicsState state = Graphics->Save();
        TextFont().DrawMultiColorText(Graphics, Verkleinert(TextRect), texte, farben,
                                      FTextInfo->FAlignmentH, FTextInfo->FAlignmentV, false,
                                      FTextPath.get());
        Graphics->Restore(state);
        return;
    }
    const std::unique_ptr<TGPFont> font(TextFont().CreateFont(Graphics));
    // This list has a fixed separator; FFeierTrenner belongs to the holidays.
    const QString trenner = QStringLiteral(" • ");
    std::vector<float> breiten;
    for (const QString &text : texte)
        breiten.push_back(Graphics->TextWidth(font.get(), text));
    // Joined into one string, the entries lose their own colours: farben is used by the marked
    // form above only.
    PaintEinText(Graphics, OutRect, TextRect,
                 ListenZeilen(texte, breiten, trenner, Graphics->TextWidth(font.get(), trenner),
                              OutRect.Width, false, false),
                 0);
}

// ----- zodiac signs -----

void TFeldText::PaintSternzeichen(TMyGraphics *Graphics, const TGPRectF &TextRect)
{
    // Emptied before the early return, so a field without signs does not keep the outlines of an
    // earlier painting.
    FTextPath->Reset();
    std::vector<PSternzeichen> liste;
    // The lower bound is 0 here, not 1 as in FeldTextPeriode. The list starts from the shown
    // month.
    SternzeichenListe(ShownMonth(), std::clamp(FSZAnzahl, 0, FeldTextMaxPeriode), liste);
    if (liste.empty())
        return;
    const std::unique_ptr<TGPFont> font(TextFont().CreateFont(Graphics));
    // The vertical alignment goes before the horizontal one, the reverse of DrawMultiColorText.
    // Both are cast to int, so a swap would compile unnoticed.
    ZeichneSternzeichen(*Graphics, font.get(), TextFont().Color(), Verkleinert(TextRect),
                        FTextPath.get(), int(FTextInfo->FAlignmentV), int(FTextInfo->FAlignmentH),
                        FDatumVornullen, FDatumAuchMonat, FSZTrenner, FSZZeitraum, FSZBezeichnung,
                        FSZSymbol, FSZMarkierung, liste);
}

// ----- appointments -----

void TFeldText::TerminEintraege(QStringList &Texte,
                                std::vector<ARGB> &Farben,
                                std::vector<HatchStyle> &Muster,
                                int32_t &NeueZeile) const
{
    // The three lists run in parallel, one colour and one hatch style per text, and all start
    // empty so that each early return leaves them consistent.
    Texte.clear();
    Farben.clear();
    Muster.clear();
    NeueZeile = -1;
    const QDate von = PeriodStart(FTermWochen);
    const QDate bis = PeriodEnd(FTermWochen, FTermAnzahl);
    if (!von.isValid() || !bis.isValid())
        return;
    // SammleTermine has to run first: the loop below reads its result through TerminListe().
    if (!SammleTermine(KalTextUmgebung().TerminGruppe, FTermWTermine, FTermETermine,
                       !FTermWTEinzeln, FeldTextDT(von), FeldTextDT(bis)))
        return;
    int32_t gemerkt = -1;
    for (const TTerminEintrag &eintrag : TerminListe()) {
        const auto zeit = [](TDateTime value) {
            return FormatTime(value);
        };
        QString text;
        // Entries with Termin set, when not wanted singly, show their time and text without a
        // date. The rest take the dated forms in the else branch.
        if (!FTermWTEinzeln && eintrag.Termin) {
            // Remembers the position of the first such entry only, so the list gets at most one
            // forced line break.
            if (FTermWTNeueZ && gemerkt < 0)
                gemerkt = int32_t(Texte.size());
            if (eintrag.Ganztaegig) {
                text = eintrag.Text;
            } else {
                text = zeit(eintrag.Beginn);
                if (!eintrag.EndeOffen)
                    text += QStringLiteral(" - ") + zeit(eintrag.Ende);
                text += QStringLiteral(": ") + eintrag.Text;
            }
        } else {
            const QDate beginn = KalenderDatum(eintrag.Beginn);
            const QDate ende = KalenderDatum(eintrag.Ende);
            // An entry over several days names both dates and puts each time behind its own date.
            // With an open end the second date stays and only its time is left out.
            if (beginn != ende) {
                if (eintrag.Ganztaegig) {
                    text = DatumText(beginn) + QStringLiteral(" - ") + DatumText(ende)
                        + QStringLiteral(" (ganztägig) : ") + eintrag.Text;
                } else {
                    text = DatumText(beginn) + QLatin1Char(' ') + zeit(eintrag.Beginn)
                        + QStringLiteral(" - ") + DatumText(ende);
                    if (!eintrag.EndeOffen)
                        text += QLatin1Char(' ') + zeit(eintrag.Ende);
                    text += QStringLiteral(" : ") + eintrag.Text;
                }
            } else if (eintrag.Ganztaegig) {
                text = DatumText(beginn) + QStringLiteral(" (ganztägig) : ") + eintrag.Text;
            } else {
                text = DatumText(beginn) + QLatin1Char(' ') + zeit(eintrag.Beginn);
                // The end time brings a trailing blank, so the colon stands apart after a full
                // time range but directly behind the start time when the end is open.
                if (!eintrag.EndeOffen)
                    text += QStringLiteral(" - ") + zeit(eintrag.Ende) + QLatin1Char(' ');
                text += QStringLiteral(": ") + eintrag.Text;
            }
        }
        Texte.append(text);
        Farben.push_back(eintrag.Farbe);
        Muster.push_back(HatchStyle(eintrag.Muster));
    }
    // Position 0 is turned into -1 as well: a break before the very first entry would separate it
    // from nothing.
    NeueZeile = gemerkt > 0 ? gemerkt : -1;
}

void TFeldText::PaintTermine(TMyGraphics *Graphics, const TGPRectF &TextRect)
{
    // Done before the list is built, so a period without appointments leaves an empty path.
    FTextPath->Reset();
    QStringList texte;
    std::vector<ARGB> farben;
    std::vector<HatchStyle> muster;
    int32_t neueZeile = -1;
    TerminEintraege(texte, farben, muster, neueZeile);
    if (texte.isEmpty())
        return;
    const GraphicsState state = Graphics->Save();
    TextFont().DrawMultiColorText(Graphics, Verkleinert(TextRect), texte, farben, muster,
                                  FTextInfo->FAlignmentH, FTextInfo->FAlignmentV, neueZeile, true,
                                  FTextPath.get());
    Graphics->Restore(state);
}

void TFeldText::PaintZTermine(TMyGraphics *Graphics, const TGPRectF &TextRect)
{
    FTextPath->Reset();
    const TGPRectF rect = Verkleinert(TextRect);
    const QDate von = PeriodStart(FZTermWochen);
    const QDate bis = PeriodEnd(FZTermWochen, FZTermAnzahl);
    if (!von.isValid() || !bis.isValid())
        return;
    // Country and region of the first holiday selection decide for which place the recurring
    // appointments are computed.
    const TLHFeiertagInfo &auswahl = AktLayoutFeiertage().GetInfo(0);
    try {
        // Computes whole years, from that of the start to that of the end, and must precede
        // GetAlleTermine, which then picks the days of the period.
        ZTermine().BerechneTermine(auswahl.FAnzStaat, auswahl.TerminOrgEinh(),
                                   KalTextUmgebung().TerminGruppe, uint16_t(von.year()),
                                   uint16_t(bis.year()));
    } catch (const EConvertError &) {
        return;
    }
    // What the pointers refer to depends on FZTermEinzeln: TZTBerechTag, a day with its
    // appointments, when it is set, and TZTerminInfo when it is not. Each cast below relies on its
    // branch testing the same flag.
    std::vector<void *> termine;
    if (!ZTermine().GetAlleTermine(FeldTextDT(von), FeldTextDT(bis), FZTermEinzeln, termine))
        return;
    const TFontInfo &fontInfo = TextFont();
    // One block per day: the date, then all its appointments with " / " between them, each with
    // its own colour and pattern.
    if (FZTermEinzeln && FZTermZusammen) {
        TMultiTextInfos infos;
        for (void *eintrag : termine) {
            const auto *tag = static_cast<const TZTBerechTag *>(eintrag);
            auto info = std::make_unique<TMultiTextInfo>(DatumText(KalenderDatum(tag->FDatum))
                                                         + QStringLiteral(": "));
            for (size_t i = 0; i < tag->FTermine.size(); ++i) {
                const TZTerminInfo *termin = tag->FTermine[i];
                info->AddText((i > 0 ? QStringLiteral(" / ") : QString())
                                  + QStringLiteral("{{m}} = ") + termin->FText,
                              termin->FFarbe, termin->FMuster);
            }
            // Ownership of the block passes to infos here, so info must not be used afterwards.
            infos.AddInfo(std::move(info));
        }
        const std::unique_ptr<TGPFont> font(fontInfo.CreateFont(Graphics));
        infos.DrawText(*Graphics, font.get(), fontInfo.Color(), rect, FTextInfo->FAlignmentH,
                       FTextInfo->FAlignmentV, 0, FTextPath.get());
        return;
    }
    QStringList texte;
    std::vector<ARGB> farben;
    std::vector<HatchStyle> muster;
    auto add = [&](const QString &text, const TZTerminInfo &termin) {
        texte.append(text);
        farben.push_back(termin.FFarbe);
        muster.push_back(HatchStyle(termin.FMuster));
    };
    // Here every appointment becomes an entry of its own, and the date is repeated when a day has
    // several.
    if (FZTermEinzeln) {
        for (void *eintrag : termine) {
            const auto *tag = static_cast<const TZTBerechTag *>(eintrag);
            for (const TZTerminInfo *termin : tag->FTermine)
                add(DatumText(KalenderDatum(tag->FDatum)) + QStringLiteral(": ") + termin->FText,
                    *termin);
        }
    } else {
        std::vector<const TZTerminInfo *> sortiert;
        for (void *eintrag : termine)
            sortiert.push_back(static_cast<const TZTerminInfo *>(eintrag));
        // Sorts by text without regard to case. The stable sort keeps appointments with equal
        // texts in the order they were delivered.
        std::stable_sort(sortiert.begin(), sortiert.end(), [](const auto *a, const auto *b) {
            return a->FText.compare(b->FText, Qt::CaseInsensitive) < 0;
        });
        for (const TZTerminInfo *termin : sortiert)
            add(termin->FText, *termin);
    }
    const GraphicsState state = Graphics->Save();
    // The -1 asks for no forced line break, as NeueZeile does in TerminEintraege.
    fontInfo.DrawMultiColorText(Graphics, rect, texte, farben, muster, FTextInfo->FAlignmentH,
                                FTextInfo->FAlignmentV, -1, true, FTextPath.get());
    Graphics->Restore(state);
}

// ----- the legend of countries and regions -----

void TFeldText::LandNameEintraege(QStringList &Texte, std::vector<TFillInfo *> &Fuellungen) const
{
    Texte.clear();
    Fuellungen.clear();
    const QDate von = PeriodStart(FLNWochen);
    const QDate bis = PeriodEnd(FLNWochen, FLNAnzahl);
    if (!von.isValid() || !bis.isValid())
        return;
    const TLayoutFeiertage &auswahlen = AktLayoutFeiertage();

    // One entry: a country, a unit, or a country with one of its units.
    auto eintrag = [this](TStaat staat, TOrgEinheit einheit, bool mitStaat) {
        const QString name = StaatName(staat);
        const QString abk = StaatCode(staat);
        const QString oeName = OrgEinheitName(einheit);
        const QString oeAbk = OrgEinheitKuerzel(einheit);
        const bool nurEinheit = !mitStaat && einheit != OE_XY;
        const bool beide = mitStaat && einheit != OE_XY;
        const QString n = nurEinheit ? oeName : name;
        const QString a = nurEinheit ? oeAbk : abk;
        // Without a fill the abbreviation takes the left side of the equals sign, as in "DE =
        // Deutschland", and FLNText has no effect.
        if (!FLNFuellung) {
            QString text = a + QStringLiteral(" = ") + n;
            if (beide)
                text += QStringLiteral(": ") + oeAbk + QStringLiteral(" = ") + oeName;
            return text;
        }
        // With a fill the text begins at the equals sign, because PaintLandName draws the filled
        // box in front of it as the left side.
        QString text = QStringLiteral("= ");
        switch (FLNText) {
        case tlnNameAbk:
            text += n + QStringLiteral(" (") + a + QLatin1Char(')');
            if (beide)
                text += QStringLiteral(": ") + oeName + QStringLiteral(" (") + oeAbk
                    + QLatin1Char(')');
            break;
        case tlnAbkName:
            text += a + QStringLiteral(" (") + n + QLatin1Char(')');
            if (beide)
                text += QStringLiteral(": ") + oeAbk + QStringLiteral(" (") + oeName
                    + QLatin1Char(')');
            break;
        case tlnNurAbk:
            text += a;
            if (beide)
                text += QStringLiteral(": ") + oeAbk;
            break;
        case tlnNurName:
            text += n;
            if (beide)
                text += QStringLiteral(": ") + oeName;
            break;
        }
        return text;
    };

    // Candidates are collected with their key first and filtered afterwards, when the holidays of
    // the period are known.
    struct TLegende
    {
        QString Text;
        // Key of country and unit from StaatOEKey; it is looked up among the keys that
        // FuelleKuerzel delivers, so it must be formed from the same pair as the text.
        int32_t Code;
        // Borrowed from the selection, which keeps ownership. It is null when fills are switched
        // off, and then no box is painted.
        TFillInfo *Fuellung;
    };
    std::vector<TLegende> alle;
    auto neu = [&](const TLHFeiertagInfo &auswahl, TOrgEinheit einheit, bool mitStaat) {
        alle.push_back({eintrag(auswahl.FAnzStaat, einheit, mitStaat),
                        StaatOEKey(auswahl.FAnzStaat, einheit),
                        FLNFuellung ? auswahl.FFuelStaat.get() : nullptr});
    };
    const bool multiNat = auswahlen.MultiNat();
    const bool multiOE = auswahlen.MultiOE();
    // With a single country and no differing units just the first selection counts, and it yields
    // at most one entry.
    if (!multiNat && !multiOE) {
        const TLHFeiertagInfo &erste = auswahlen.GetInfo(0);
        if (erste.InVerwendung()) {
            // The unit is named for these three countries only; any other country appears by its
            // own name even if FNurOrgEinh is set.
            const bool dach
                = erste.FAnzStaat == st_DE || erste.FAnzStaat == st_AT || erste.FAnzStaat == st_CH;
            neu(erste, dach && erste.FNurOrgEinh ? erste.FAnzOrgEinh : OE_XY, false);
        }
    } else {
        for (int32_t i = 0; i < auswahlen.Count(); ++i) {
            const TLHFeiertagInfo &auswahl = auswahlen.GetInfo(i);
            if (!auswahl.InVerwendung())
                continue;
            // Several countries without several units give country names. One country with several
            // units gives the units, and a selection without FNurOrgEinh adds nothing. With both,
            // the country is named, followed by its unit where one is set.
            if (multiNat && !multiOE)
                neu(auswahl, OE_XY, false);
            else if (!multiNat && auswahl.FNurOrgEinh)
                neu(auswahl, auswahl.FAnzOrgEinh, false);
            else if (multiNat)
                neu(auswahl, auswahl.FNurOrgEinh ? auswahl.FAnzOrgEinh : OE_XY,
                    auswahl.FNurOrgEinh);
        }
    }

    // The holidays are not computed when every entry is shown anyway and no remaining regions are
    // asked for. FLNUebrige counts too, because GetSonstige below reads the same holiday object.
    const bool braucheKuerzel = FLNAnzeige != alnImmer || FLNUebrige;
    QList<int32_t> kuerzel;
    try {
        if (braucheKuerzel) {
            AktualisiereFeiertage(uint16_t(von.year()), false);
            FTHFeiertage().FuelleKuerzel(kuerzel, FeldTextDT(von), FeldTextDT(bis), FLNFeierTage,
                                         FLNSonderTage);
        }
    } catch (const EConvertError &) {
        // Without keys alnAlle and alnAnzeige show none of the collected entries, while alnImmer
        // is unaffected.
        kuerzel.clear();
    }
    for (const TLegende &legende : alle) {
        // alnAlle shows the whole legend as soon as any key occurs in the period; alnAnzeige shows
        // just the entries whose own key occurs.
        const bool zeigen = FLNAnzeige == alnImmer || (FLNAnzeige == alnAlle && !kuerzel.isEmpty())
            || (FLNAnzeige == alnAnzeige && kuerzel.contains(legende.Code));
        if (!zeigen)
            continue;
        Texte.append(legende.Text);
        Fuellungen.push_back(legende.Fuellung);
    }
    // The remaining regions follow behind the selections and are not filtered by FLNAnzeige.
    if (FLNUebrige && auswahlen.SonstigeOE()) {
        TStrings sonstige;
        FTHFeiertage().GetSonstige(sonstige, auswahlen, FeldTextDT(von), FeldTextDT(bis),
                                   FLNFeierTage, FLNSonderTage);
        for (int32_t i = 0; i < sonstige.Count(); ++i) {
            Texte.append(sonstige.Strings(i));
            // The object slot is untyped, so this cast relies on GetSonstige storing TFillInfo
            // pointers there.
            Fuellungen.push_back(FLNFuellung ? static_cast<TFillInfo *>(sonstige.Objects(i))
                                             : nullptr);
        }
    }
}

void TFeldText::PaintLandName(TMyGraphics *Graphics, const TGPRectF &TextRect)
{
    const TGPRectF rect = Verkleinert(TextRect);
    FTextPath->Reset();
    QStringList texte;
    std::vector<TFillInfo *> fuellungen;
    LandNameEintraege(texte, fuellungen);
    if (texte.isEmpty())
        return;
    const TFontInfo &fontInfo = TextFont();
    const std::unique_ptr<TGPFont> font(fontInfo.CreateFont(Graphics));
    // The height of "Xy", a capital and a letter with a descender, serves as the line height from
    // which box and indent are derived.
    const float h = fontInfo.TextSize(Graphics, QStringLiteral("Xy")).Height;
    // Written as a negation so that a NaN height is turned away as well.
    if (!(h > 0))
        return;
    // A damaged or odd value must not make boxes wider than the legend can ever be.
    const float breite = std::clamp(FLNFuellBreite, 0.0f, 100.0f);
    // With h = 5 and a factor of 1 the box is 4 wide and the text starts 4 + 1.25 = 5.25 to the
    // right of the entry's position.
    const float box = 0.8f * h * breite;
    const float einzug = box + h / 4;
    TPointFDynArray positionen;
    // The indent is passed along so that the placing allows for the box in front of each text.
    Graphics->GetMultiTextPos(font.get(), rect, texte, FTextInfo->FAlignmentH,
                              FTextInfo->FAlignmentV, einzug, h, positionen);
    // Capped above only; a thickness of 0 or less means no frame, which is tested before
    // DrawRectangle.
    const float dicke = std::min(FLNFuellRDicke, 100.0f);
    TGPPen pen(FLNFuellRahmen, dicke);
    const std::unique_ptr<TGPFontFamily> familie(fontInfo.CreateFamily());
    // The second condition guards against fewer positions than texts; fuellungen is as long as
    // texte because LandNameEintraege appends to both together.
    for (qsizetype i = 0; i < texte.size() && size_t(i) < positionen.size(); ++i) {
        const TGPPointF p = positionen[size_t(i)];
        if (TFillInfo *fuellung = fuellungen[size_t(i)]) {
            // Eight tenths of the line height, starting one tenth down, centres the box within the
            // line.
            const TGPRectF kasten {p.X, p.Y + 0.1f * h, box, 0.8f * h};
            fuellung->Fill(Graphics, kasten, false);
            if (dicke > 0)
                Graphics->DrawRectangle(&pen, kasten);
            // Box and text both go into FTextPath, so the path covers the whole entry as painted.
            FTextPath->AddRectangle(kasten);
        }
        // Near alignment on both axes, since the position already includes the field's alignment;
        // aligning again would shift the text.
        Graphics->DrawString(texte[i], font.get(), fontInfo.Color(), p.X + einzug, p.Y,
                             StringAlignmentNear, StringAlignmentNear);
        // Must use the same point as DrawString, or the outline would lie beside the visible text.
        FTextPath->AddString(texte[i], -1, familie.get(), fontInfo.GPStyle(), fontInfo.SizeMM(),
                             TGPPointF {p.X + einzug, p.Y}, nullptr);
    }
}

} // namespace opv
