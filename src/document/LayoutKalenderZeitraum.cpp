/*
 * Derives from a calendar's kind, page period, start and length its first and last day, its page
 * counts, the steps between pages and the list of pages to print. BasisIstMonat decides whether
 * months or weeks are counted, and StartDate is where the count begins. UpdateKalenderEnde stores
 * the end in the FEnde fields, which the steps, GetZeitraum and the week and book lists read as
 * they stand, so it must run after a setting changes. FuelleDruckSeiten picks the list builder for
 * the kind, then restores earlier ticks by ID.
 */
#include "document/LayoutKalenderZeitraum.h"

#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "calendar/OPV_KalenderStuff.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace opv {

namespace {

struct TZeitraumZeile
{
    int32_t Monate;
    float Wochen;
    const char *Name;
};

// Indexed by TSeitenZeitraum, so the rows must keep the enum's order. A named row sets either
// months or weeks; the unnamed ones hold the places of values without a period.
const std::array<TZeitraumZeile, SeitenZeitraumCount> ZeitraumTabelle = {{
    {12, 0, "Komplettes Jahr"},
    {6, 0, "6 Monate"},
    {4, 0, "4 Monate"},
    {3, 0, "3 Monate"},
    {2, 0, "2 Monate"},
    {1, 0, "Ein Monat"},
    {0, 0, ""},
    {0, 0, ""},
    {0, 0, ""},
    {0, 0.5f, "Halbe Woche"},
    {0, 1, "Eine Woche"},
    {0, 2, "2 Wochen"},
    {0, 3, "3 Wochen"},
    {0, 4, "4 Wochen"},
    {0, 6, "6 Wochen"},
    {0, 8, "8 Wochen"},
    {0, 9, "9 Wochen"},
}};

[[noreturn]] void ZrUngueltig()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

QString ZrKurzDatum(const QDate &Tag)
{
    return Tag.toString(QString::fromLatin1(DateFormats::ShortDate));
}

QString ZrMonat3(int32_t Monat)
{
    return MonatName(Monat).left(3);
}

// The year the ISO week belongs to, which can differ from the calendar year around New Year: 31
// December 2024 lies in week 1 of 2025.
int32_t ZrIsoJahr(const QDate &Tag)
{
    int Jahr = 0;
    Tag.weekNumber(&Jahr);
    return Jahr;
}

// Month and year as one count, so that comparisons and steps need no carrying.
int32_t ZrMonatsZahl(int32_t Monat, int32_t Jahr)
{
    return Jahr * 12 + Monat - 1;
}

} // namespace

TSeitenZeitraum SeitenZeitraumAusWert(int32_t Value)
{
    if (Value < 0 || Value >= SeitenZeitraumCount)
        ZrUngueltig();
    return TSeitenZeitraum(Value);
}

QString SeitenZeitraumName(TSeitenZeitraum Zeitraum)
{
    return QString::fromUtf8(ZeitraumTabelle[size_t(SeitenZeitraumAusWert(Zeitraum))].Name);
}

// Throws EReadError at the first value out of range and changes nothing; the first four calls
// matter only for their exceptions. 54 weeks is the same ceiling SeitenAufWochen clamps to.
void TKalenderZeitraum::PruefeWerte() const
{
    KalenderArtAusWert(FKalenderArt);
    SeitenZeitraumAusWert(FSeitenZeitraum);
    SonderLageAusWert(FSonderLage);
    HeftKalTypeAusWert(FHeftKalType);
    if (FZeitraumMonate < 1 || FZeitraumMonate > 24 || FZeitraumWochen < 1 || FZeitraumWochen > 54
        || FAnfangMonat < 1 || FAnfangMonat > 12 || FAnfangWoche < 1 || FAnfangWoche > 53
        || FAnfangJahr < 1)
        ZrUngueltig();
}

// A booklet counts months whatever its page period. The comparison relies on the month periods
// coming before the week periods in TSeitenZeitraum.
bool TKalenderZeitraum::BasisIstMonat() const
{
    return FKalenderArt == kaHeftKalender || FSeitenZeitraum <= szVMonat;
}

int32_t TKalenderZeitraum::MonateProSeite() const
{
    const int32_t Monate = ZeitraumTabelle[size_t(SeitenZeitraumAusWert(FSeitenZeitraum))].Monate;
    // A booklet with a week period still counts months, one to a page.
    return BasisIstMonat() ? std::max(Monate, 1) : Monate;
}

float TKalenderZeitraum::WochenProSeite() const
{
    return ZeitraumTabelle[size_t(SeitenZeitraumAusWert(FSeitenZeitraum))].Wochen;
}

bool TKalenderZeitraum::HatTitelseite() const
{
    // The stored flag counts only for the kinds that leave the choice open; HatSonderseite follows
    // the same rule with its own flag.
    switch (FKalenderArt) {
    case kaUebersicht:
        return false;
    case kaHeftKalender:
        return true;
    default:
        return FVerwTitelseite;
    }
}

bool TKalenderZeitraum::HatSonderseite() const
{
    switch (FKalenderArt) {
    case kaUebersicht:
        return false;
    case kaHeftKalender:
        return true;
    default:
        return FVerwSonderseite;
    }
}

QDate TKalenderZeitraum::StartDate() const
{
    if (BasisIstMonat())
        return QDate(FAnfangJahr, StartMonat(), 1);
    if (FJahresanfang) {
        const QDate Neujahr(FAnfangJahr, 1, 1);
        // Goes back to the Monday of the week holding 1 January. In 2027 that day is a Friday, so
        // 1 - 5 = -4 days lead to 28 December 2026, and StartJahr then answers 2026 although
        // FAnfangJahr is 2027.
        return Neujahr.addDays(1 - Neujahr.dayOfWeek());
    }
    return KalenderWocheBeginn(FAnfangWoche, FAnfangJahr);
}

int32_t TKalenderZeitraum::StartJahr() const
{
    return BasisIstMonat() ? int32_t(FAnfangJahr) : ZrIsoJahr(StartDate());
}

int32_t TKalenderZeitraum::StartMonat() const
{
    return FJahresanfang ? 1 : FAnfangMonat;
}

int32_t TKalenderZeitraum::StartWoche() const
{
    return StartDate().weekNumber();
}

void TKalenderZeitraum::UpdateKalenderEnde()
{
    const QDate Start = StartDate();
    if (BasisIstMonat()) {
        FEndeDate = Start.addMonths(FZeitraumMonate).addDays(-1);
        FEndeJahr = uint16_t(FEndeDate.year());
    } else {
        FEndeDate = Start.addDays(7 * qint64(FZeitraumWochen) - 1);
        // The week's year, not the day's: 3 January 2027 ends week 53 of 2026.
        FEndeJahr = uint16_t(ZrIsoJahr(FEndeDate));
    }
    FEndeMonat = uint16_t(FEndeDate.month());
    FEndeWoche = uint16_t(FEndeDate.weekNumber());
}

// The old period must stay in FSeitenZeitraum while the span is converted, because BasisIstMonat
// and StartDate depend on it; only then is the new one stored and the end derived again.
void TKalenderZeitraum::SeitenAufWochen(TSeitenZeitraum Wochen)
{
    if (BasisIstMonat()) {
        // The start week and the number of weeks were never chosen for a calendar of months:
        // left as stored they would move its start to their own (week 1 by default).
        const QDate erster = StartDate();
        const QDate letzter = erster.addMonths(FZeitraumMonate).addDays(-1);
        const QDate montag = erster.addDays(1 - erster.dayOfWeek());
        // The week of 1 January may be the last of the year before; the year's start names it.
        FJahresanfang = erster.month() == 1;
        if (!FJahresanfang)
            FAnfangWoche = uint16_t(erster.weekNumber());
        // Counts each week begun. For January to December 2027, 368 days lie between Monday 28
        // December 2026 and 31 December 2027, and (368 + 7) / 7 gives 53 weeks. The clamp cuts a
        // span of 24 months to 54.
        const qint64 wochen = (montag.daysTo(letzter) + 7) / 7;
        FZeitraumWochen = uint16_t(std::clamp<qint64>(wochen, 1, 54));
    }
    FSeitenZeitraum = Wochen;
    UpdateKalenderEnde();
}

int32_t TKalenderZeitraum::AnzahlSeiten() const
{
    // A booklet gives 14 whatever its period; for the other kinds the title and special page are
    // not counted.
    if (FKalenderArt == kaHeftKalender)
        return 14;
    if (BasisIstMonat()) {
        const int32_t n = MonateProSeite();
        // Rounds up so that a partly filled last page counts: 14 months at 4 a page give (14 + 3)
        // / 4 = 4.
        return (FZeitraumMonate + n - 1) / n;
    }
    return int32_t(std::ceil(float(FZeitraumWochen) / WochenProSeite()));
}

float TKalenderZeitraum::AnzahlBlaetter(float SeitenProBlatt) const
{
    return float(AnzahlSeiten()) / SeitenProBlatt;
}

// Counts full pages only, unlike AnzahlSeiten: 14 months at 4 a page give 3. Half weeks are
// handled apart because int32_t(0.5) is 0 and cannot be a divisor.
int32_t TKalenderZeitraum::KalenderSeiten() const
{
    if (BasisIstMonat())
        return FZeitraumMonate / MonateProSeite();
    if (FSeitenZeitraum == szHWoche)
        return FZeitraumWochen * 2;
    return FZeitraumWochen / int32_t(WochenProSeite());
}

QString TKalenderZeitraum::GetZeitraum() const
{
    if (BasisIstMonat())
        return QStringLiteral("%1 %2 - %3 %4")
            .arg(MonatName(StartMonat()))
            .arg(StartJahr())
            .arg(MonatName(FEndeMonat))
            .arg(FEndeJahr);
    return QStringLiteral("%1. KW - %2. KW (%3 - %4)")
        .arg(StartWoche())
        .arg(FEndeWoche)
        .arg(ZrKurzDatum(StartDate()), ZrKurzDatum(FEndeDate));
}

void TKalenderZeitraum::GetStartOfLastPage(int32_t &Monat, int32_t &Jahr) const
{
    const int32_t n = MonateProSeite();
    if (n < 2) {
        Monat = FEndeMonat;
        Jahr = FEndeJahr;
        return;
    }
    const int32_t Seiten = FZeitraumMonate / n + (FZeitraumMonate % n != 0 ? 1 : 0);
    // 14 months from January 2026 at 4 a page make 4 pages; the last starts 4 * 4 - 4 = 12 months
    // on, in January 2027.
    const QDate Tag = StartDate().addMonths(n * Seiten - n);
    Monat = Tag.month();
    Jahr = Tag.year();
}

// The cast turns 0.5 into 0; the minimum of 1 makes half-week pages step by their whole week and
// keeps the divisions by this value valid.
int32_t TKalenderZeitraum::WochenJeSchritt() const
{
    return std::max(1, int32_t(WochenProSeite()));
}

QDate TKalenderZeitraum::StartOfLastWeekPage() const
{
    const int32_t n = WochenJeSchritt();
    const int32_t Seiten = (std::max<int32_t>(FZeitraumWochen, 1) + n - 1) / n;
    return StartDate().addDays(7 * qint64(n) * (Seiten - 1));
}

QDate TKalenderZeitraum::WochenSeitenAnfang(const QDate &Tag, int32_t Seiten) const
{
    const QDate Start = StartDate();
    const qint64 Laenge = 7 * qint64(WochenJeSchritt());
    const qint64 Letzte = Start.daysTo(StartOfLastWeekPage()) / Laenge;
    // Whole pages from the start, rounded down also before it.
    const qint64 Tage = Start.daysTo(Tag);
    // Plain division would turn -1 / 14 into page 0; this gives -((1 + 13) / 14) = -1, so one page
    // forwards from the day before the start lands on the first page. The clamp below then holds
    // steps past either end on the first or last page.
    const qint64 Seite = Tage >= 0 ? Tage / Laenge : -((-Tage + Laenge - 1) / Laenge);
    const qint64 Ziel = std::clamp(Seite + Seiten, qint64(0), Letzte);
    return Start.addDays(Ziel * Laenge);
}

void TKalenderZeitraum::OffsetAktDatum(int32_t DeltaMonate, int32_t &Monat, int32_t &Jahr)
{
    const int32_t Zahl = ZrMonatsZahl(Monat, Jahr) + DeltaMonate;
    // January 2026 less one month: 2026 * 12 - 1 = 24311, so year 2025 and month 24311 - 24300 + 1
    // = 12. Unlike integer division, floor also keeps negative counts in the right year.
    Jahr = int32_t(std::floor(double(Zahl) / 12));
    Monat = Zahl - Jahr * 12 + 1;
}

// Moves the caller's month and year even when it answers true, which means the new page starts
// after the end. PrevMonth does the same towards the start, and the print pair compares with the
// FDru fields instead.
bool TKalenderZeitraum::NextMonth(int32_t &Monat, int32_t &Jahr) const
{
    OffsetAktDatum(MonateProSeite(), Monat, Jahr);
    return ZrMonatsZahl(Monat, Jahr) > ZrMonatsZahl(FEndeMonat, FEndeJahr);
}

bool TKalenderZeitraum::PrevMonth(int32_t &Monat, int32_t &Jahr) const
{
    OffsetAktDatum(-MonateProSeite(), Monat, Jahr);
    return ZrMonatsZahl(Monat, Jahr) < ZrMonatsZahl(StartMonat(), StartJahr());
}

bool TKalenderZeitraum::NextPrintMonth(int32_t &Monat, int32_t &Jahr) const
{
    OffsetAktDatum(MonateProSeite(), Monat, Jahr);
    return ZrMonatsZahl(Monat, Jahr) > ZrMonatsZahl(FDruEndeMonat, FDruEndeJahr);
}

bool TKalenderZeitraum::PrevPrintMonth(int32_t &Monat, int32_t &Jahr) const
{
    OffsetAktDatum(-MonateProSeite(), Monat, Jahr);
    return ZrMonatsZahl(Monat, Jahr) < ZrMonatsZahl(FDruStartMonat, FDruStartJahr);
}

// Half weeks take two calls: the first raises FWeekStep to 0.5 and leaves the week alone, the
// second reaches 1, moves one week and clears it. Two weeks a page move at once. True means that
// the Monday lies after FEndeDate.
bool TKalenderZeitraum::NextWeek(int32_t &Woche, int32_t &Jahr, int32_t &Monat)
{
    QDate Montag = KalenderWocheBeginn(Woche, Jahr);
    FWeekStep += WochenProSeite();
    if (FWeekStep >= 1) {
        Montag = Montag.addDays(7 * qint64(std::nearbyint(FWeekStep)));
        int IsoJahr = 0;
        Woche = Montag.weekNumber(&IsoJahr);
        Jahr = IsoJahr;
        // The Thursday decides the month: the week of Monday 29 December 2025 has its Thursday on
        // 1 January 2026 and counts as January.
        Monat = Montag.addDays(3).month();
        FWeekStep = 0;
    }
    return Montag > FEndeDate;
}

// Shares FWeekStep with NextWeek, so a half step begun in one direction is completed by the next
// call in either.
bool TKalenderZeitraum::PrevWeek(int32_t &Woche, int32_t &Jahr)
{
    QDate Montag = KalenderWocheBeginn(Woche, Jahr);
    FWeekStep += WochenProSeite();
    if (FWeekStep >= 1) {
        Montag = Montag.addDays(-7 * qint64(std::nearbyint(FWeekStep)));
        int IsoJahr = 0;
        Woche = Montag.weekNumber(&IsoJahr);
        Jahr = IsoJahr;
        FWeekStep = 0;
    }
    return Montag < StartDate();
}

// Turns the day into a whole number, so that a page gets the same ID each time the list is built
// and its tick is found again.
int64_t TKalenderZeitraum::DruckSeitenID(const QDate &Tag)
{
    return int64_t(std::nearbyint(DateToDateTime(Tag)));
}

TDruckSeitenListe TKalenderZeitraum::FuelleDruckSeiten(const std::vector<int64_t> &AltAuswahl,
                                                       int32_t StartJahr,
                                                       int32_t StartMonat,
                                                       float BlaetterProSeite) const
{
    TDruckSeitenListe Liste;
    // The booklet comes before the month test, which it would also pass. So does the book, whose
    // builder handles months and weeks itself and pairs the pages onto sheets.
    if (FKalenderArt == kaHeftKalender)
        Liste = FuelleHeftSeiten(BlaetterProSeite);
    else if (FKalenderArt == kaBuchKalender)
        Liste = FuelleBuchSeiten();
    else if (BasisIstMonat())
        Liste = FuelleMonatsSeiten(StartJahr, StartMonat);
    else
        Liste = FuelleWochenSeiten();
    for (TDruckSeitenEintrag &Eintrag : Liste)
        Eintrag.Checked
            = std::find(AltAuswahl.begin(), AltAuswahl.end(), Eintrag.Daten) != AltAuswahl.end();
    return Liste;
}

TDruckSeitenListe TKalenderZeitraum::FuelleMonatsSeiten(int32_t Jahr, int32_t Monat) const
{
    TDruckSeitenListe Liste;
    if (HatTitelseite())
        Liste.push_back({QStringLiteral("Titelseite"), DruckSeiteTitel});
    if (HatSonderseite() && FSonderLage == slAnfang)
        Liste.push_back({QStringLiteral("Sonderseite"), DruckSeiteSonder});
    const QDate Letzter = QDate(Jahr, Monat, 1).addMonths(FZeitraumMonate).addDays(-1);
    const int32_t n = MonateProSeite();
    while (ZrMonatsZahl(Monat, Jahr) <= ZrMonatsZahl(Letzter.month(), Letzter.year())) {
        QString Text;
        if (n < 2) {
            Text = MonatName(Monat) + QLatin1Char(' ') + QString::number(Jahr);
        } else {
            int32_t BisMonat = Monat;
            int32_t BisJahr = Jahr;
            // The label names the whole page even past the end: 14 months from January 2026 at 4 a
            // page finish with January to April 2027.
            OffsetAktDatum(n - 1, BisMonat, BisJahr);
            Text = QStringLiteral("%1 %2 - %3 %4")
                       .arg(MonatName(Monat))
                       .arg(Jahr)
                       .arg(MonatName(BisMonat))
                       .arg(BisJahr);
        }
        Liste.push_back({Text, DruckSeitenID(QDate(Jahr, Monat, 1))});
        OffsetAktDatum(n, Monat, Jahr);
    }
    if (HatSonderseite() && FSonderLage == slEnde)
        Liste.push_back({QStringLiteral("Sonderseite"), DruckSeiteSonder});
    return Liste;
}

TDruckSeitenListe TKalenderZeitraum::FuelleWochenSeiten() const
{
    TDruckSeitenListe Liste;
    if (HatTitelseite())
        Liste.push_back({QStringLiteral("Titelseite"), DruckSeiteTitel});
    const float Wochen = WochenProSeite();
    const int32_t n = std::max(1, int32_t(Wochen));
    // FEndeDate is the last day itself, a Sunday when the start is a Monday, so the strict
    // comparison still takes in the last week.
    for (QDate Tag = StartDate(); Tag < FEndeDate;) {
        const QString Spanne = QStringLiteral("[%1 - %2]");
        if (Wochen < 1) {
            const int32_t Woche = Tag.weekNumber();
            const QString Bereich = Spanne.arg(ZrKurzDatum(Tag), ZrKurzDatum(Tag.addDays(6)));
            Liste.push_back(
                {QStringLiteral("%1. KW (1/2) ").arg(Woche) + Bereich, DruckSeitenID(Tag)});
            // Both halves show the whole week; the ID three days later keeps them apart, so that
            // each can be ticked alone.
            Liste.push_back({QStringLiteral("%1. KW (2/2) ").arg(Woche) + Bereich,
                             DruckSeitenID(Tag.addDays(3))});
            Tag = Tag.addDays(7);
            continue;
        }
        const QDate Bis = Tag.addDays(7 * qint64(n) - 1);
        const QString Bereich = Spanne.arg(ZrKurzDatum(Tag), ZrKurzDatum(Bis));
        const QString Text = n == 1
            ? QStringLiteral("%1. KW ").arg(Tag.weekNumber()) + Bereich
            : QStringLiteral("%1. - %2. KW ").arg(Tag.weekNumber()).arg(Bis.weekNumber()) + Bereich;
        Liste.push_back({Text, DruckSeitenID(Tag)});
        Tag = Tag.addDays(7 * qint64(n));
    }
    if (HatSonderseite())
        Liste.push_back({QStringLiteral("Sonderseite"), DruckSeiteSonder});
    return Liste;
}

TDruckSeitenListe TKalenderZeitraum::FuelleBuchSeiten() const
{
    TDruckSeitenListe Texte;
    if (HatTitelseite())
        Texte.push_back({QStringLiteral("Titelseite"), DruckSeiteTitel});
    const auto WocheText = [](const QDate &Tag) {
        return QStringLiteral("%1. KW %2").arg(Tag.weekNumber()).arg(ZrIsoJahr(Tag));
    };
    for (QDate Tag = StartDate(); Tag < FEndeDate;) {
        if (BasisIstMonat()) {
            const int32_t n = MonateProSeite();
            QString Text = ZrMonat3(Tag.month()) + QLatin1Char(' ') + QString::number(Tag.year());
            if (n > 1) {
                const QDate Bis = Tag.addMonths(n - 1);
                Text += QStringLiteral(" - %1 %2").arg(ZrMonat3(Bis.month())).arg(Bis.year());
            }
            Texte.push_back({Text, DruckSeitenID(Tag)});
            Tag = Tag.addMonths(n);
        } else if (WochenProSeite() < 1) {
            Texte.push_back({WocheText(Tag) + QStringLiteral(" [1/2]"), DruckSeitenID(Tag)});
            // Both halves can share an ID: they are neighbours in Texte, so just one of them opens
            // a sheet in the pairing below, and only the opening page's ID is kept.
            Texte.push_back({WocheText(Tag) + QStringLiteral(" [2/2]"), DruckSeitenID(Tag)});
            Tag = Tag.addDays(7);
        } else {
            const int32_t n = int32_t(WochenProSeite());
            QString Text = WocheText(Tag);
            if (n > 1)
                Text += QStringLiteral(" - ") + WocheText(Tag.addDays(7 * qint64(n) - 7));
            Texte.push_back({Text, DruckSeitenID(Tag)});
            Tag = Tag.addDays(7 * qint64(n));
        }
    }
    if (HatSonderseite())
        Texte.push_back({QStringLiteral("Sonderseite"), DruckSeiteSonder});

    TDruckSeitenListe Liste;
    for (size_t i = 0; i < Texte.size(); i += 2) {
        // The copy brings along the ID of the first page, which then stands for the whole sheet.
        // With an odd number of pages the last sheet has no RS part.
        TDruckSeitenEintrag Eintrag = Texte[i];
        Eintrag.Text = QStringLiteral("VS: ") + Texte[i].Text;
        if (i + 1 < Texte.size())
            Eintrag.Text += QStringLiteral(" / RS: ") + Texte[i + 1].Text;
        Liste.push_back(Eintrag);
    }
    return Liste;
}

TDruckSeitenListe TKalenderZeitraum::FuelleHeftSeiten(float BlaetterProSeite) const
{
    // Month pages are counted from the start month, 1 to 12.
    const auto SeitenName = [this](int32_t Code, const char *NullName) {
        if (Code == 0)
            return QString::fromUtf8(NullName);
        if (Code == 13)
            return QStringLiteral("Sonderseite");
        // With a start in July, code 8 gives (7 + 8 - 2) % 12 + 1 = 2, February.
        return ZrMonat3((StartMonat() + Code - 2) % 12 + 1);
    };
    TDruckSeitenListe Liste;
    if (BlaetterProSeite == 2) {
        std::vector<int32_t> Folge {0};
        // Code 13 goes before month 1, before month 7 or after month 12, depending on
        // FHeftKalType.
        for (int32_t Monat = 1; Monat <= 12; ++Monat) {
            if ((FHeftKalType == hktAnfang && Monat == 1)
                || (FHeftKalType == hktMitte && Monat == 7))
                Folge.push_back(13);
            Folge.push_back(Monat);
        }
        if (FHeftKalType == hktEnde)
            Folge.push_back(13);
        Folge.push_back(0);
        // The pairs overlap: each inner page is the RS of one sheet and the VS of the next. The 15
        // entries give 14 sheets, whose VS codes 0 to 13 are all different and serve as IDs.
        for (size_t i = 0; i + 1 < Folge.size(); ++i)
            Liste.push_back({QStringLiteral("VS: ") + SeitenName(Folge[i], "Titelseite")
                                 + QStringLiteral(" / RS: ")
                                 + SeitenName(Folge[i + 1], "Rückseite"),
                             Folge[i]});
        return Liste;
    }
    // Indexed by FHeftKalType, then by sheet; the codes are two VS pages and two RS pages in the
    // order of the text. From the second row on, a row starts with the last two codes of the row
    // before in reverse: 13, 12 is followed by 12, 13. A changed row must keep this, and its first
    // code must stay unique within the block because it becomes the ID.
    static const int8_t Bogen[3][7][4] = {
        {{0, 0, 13, 12},
         {12, 13, 1, 11},
         {11, 1, 2, 10},
         {10, 2, 3, 9},
         {9, 3, 4, 8},
         {8, 4, 5, 7},
         {7, 5, 6, 6}},
        {{0, 0, 1, 12},
         {12, 1, 2, 11},
         {11, 2, 3, 10},
         {10, 3, 4, 9},
         {9, 4, 5, 8},
         {8, 5, 6, 7},
         {7, 6, 13, 13}},
        {{0, 0, 1, 13},
         {13, 1, 2, 12},
         {12, 2, 3, 11},
         {11, 3, 4, 10},
         {10, 4, 5, 9},
         {9, 5, 6, 8},
         {8, 6, 7, 7}},
    };
    for (const auto &Zeile : Bogen[HeftKalTypeAusWert(FHeftKalType)])
        Liste.push_back({QStringLiteral("VS: ") + SeitenName(Zeile[0], "Rückseite")
                             + QStringLiteral(" | ") + SeitenName(Zeile[1], "Titelseite")
                             + QStringLiteral(" / RS: ") + SeitenName(Zeile[2], "")
                             + QStringLiteral(" | ") + SeitenName(Zeile[3], ""),
                         Zeile[0]});
    return Liste;
}

} // namespace opv
