#pragma once
// The time side of a calendar: which period one page shows, where the calendar starts and ends,
// how many pages it has, how printing steps from page to page, and the printable page lists.
// Weeks are ISO weeks (Monday first, week 1 holds the first Thursday).
#include "document/LayoutKalenderFormate.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace opv {

enum TSeitenZeitraum {
    sz1Jahr,
    sz6Monate,
    sz4Monate,
    sz3Monate,
    sz2Monate,
    sz1Monat,
    szHMonat,
    szDMonat,
    szVMonat,
    szHWoche,
    sz1Woche,
    sz2Wochen,
    sz3Wochen,
    sz4Wochen,
    sz6Wochen,
    sz8Wochen,
    sz9Wochen
};
inline constexpr int SeitenZeitraumCount = 17;

// Raises EReadError "Ungültiger Eigenschaftswert" for a value the program never writes.
TSeitenZeitraum SeitenZeitraumAusWert(int32_t Value);
// "Komplettes Jahr", "Halbe Woche" and the others; the three periods without a length have none.
QString SeitenZeitraumName(TSeitenZeitraum Zeitraum);

// Page identifiers of the print lists besides the first days of periods.
inline constexpr int64_t DruckSeiteTitel = 0;
inline constexpr int64_t DruckSeiteSonder = 13;

// One line of a printable page list.
struct TDruckSeitenEintrag
{
    QString Text;
    int64_t Daten = 0;
    bool Checked = false;

    bool operator==(const TDruckSeitenEintrag &) const = default;
};
using TDruckSeitenListe = std::vector<TDruckSeitenEintrag>;

// The period settings of a calendar document with the values derived from them.
class TKalenderZeitraum
{
public:
    // Raises EReadError "Ungültiger Eigenschaftswert" when a setting lies beyond what the program
    // writes: 1 to 24 months, 1 to 54 weeks, start month 1 to 12, start week 1 to 53.
    void PruefeWerte() const;

    bool BasisIstMonat() const;
    // The three periods without a length of their own (only old files carry them) show one month
    // per page, so that no count divides by zero or steps by nothing.
    int32_t MonateProSeite() const;
    float WochenProSeite() const;

    bool HatTitelseite() const;
    bool HatSonderseite() const;

    QDate StartDate() const;
    int32_t StartJahr() const;
    int32_t StartMonat() const;
    int32_t StartWoche() const;
    void UpdateKalenderEnde();
    // Gives the pages the week period Wochen. A calendar of months keeps its period: it starts
    // with the week that holds its first day (the year's start stays the year's start) and covers
    // its months in whole weeks, at most the 54 a calendar of weeks may have.
    void SeitenAufWochen(TSeitenZeitraum Wochen);

    int32_t AnzahlSeiten() const;
    float AnzahlBlaetter(float SeitenProBlatt) const;
    int32_t KalenderSeiten() const;
    QString GetZeitraum() const;
    void GetStartOfLastPage(int32_t &Monat, int32_t &Jahr) const;

    // The year the calendar was set to begin in. A calendar of weeks from the start of the year
    // may begin in the last week of the year before (StartJahr), yet it is this year's calendar:
    // its title and special pages name this year.
    int32_t KalenderJahr() const { return FAnfangJahr; }

    // Pages of weeks as the page view steps through them (a calendar of weeks only): the weeks of
    // one page, at least one, since the two halves of a half-week page share the week shown.
    int32_t WochenJeSchritt() const;
    // The Monday that starts the last of these pages.
    QDate StartOfLastWeekPage() const;
    // The Monday that starts the page Seiten pages after (before, when negative) the page that
    // holds Tag, counted in the period's pages also outside it and kept to the first and the last.
    QDate WochenSeitenAnfang(const QDate &Tag, int32_t Seiten) const;

    // Stepping: true when the step leaves the period (or the print range).
    bool NextMonth(int32_t &Monat, int32_t &Jahr) const;
    bool PrevMonth(int32_t &Monat, int32_t &Jahr) const;
    bool NextPrintMonth(int32_t &Monat, int32_t &Jahr) const;
    bool PrevPrintMonth(int32_t &Monat, int32_t &Jahr) const;
    void BeginWeekPrint() { FWeekStep = 0; }
    bool NextWeek(int32_t &Woche, int32_t &Jahr, int32_t &Monat);
    bool PrevWeek(int32_t &Woche, int32_t &Jahr);
    static void OffsetAktDatum(int32_t DeltaMonate, int32_t &Monat, int32_t &Jahr);

    // The printable pages; entries whose identifier is in the old selection come checked.
    TDruckSeitenListe FuelleDruckSeiten(const std::vector<int64_t> &AltAuswahl,
                                        int32_t StartJahr,
                                        int32_t StartMonat,
                                        float BlaetterProSeite) const;
    TDruckSeitenListe FuelleMonatsSeiten(int32_t Jahr, int32_t Monat) const;
    TDruckSeitenListe FuelleWochenSeiten() const;
    TDruckSeitenListe FuelleBuchSeiten() const;
    TDruckSeitenListe FuelleHeftSeiten(float BlaetterProSeite) const;

    static int64_t DruckSeitenID(const QDate &Tag);

    TKalenderArt FKalenderArt = kaKlappKalender;
    TSeitenZeitraum FSeitenZeitraum = sz1Monat;
    bool FVerwTitelseite = true;
    bool FVerwSonderseite = false;
    TSonderLage FSonderLage = slEnde;
    THeftKalType FHeftKalType = hktAnfang;
    bool FJahresanfang = true;
    uint16_t FAnfangJahr = 2000;
    uint16_t FAnfangMonat = 1;
    uint16_t FAnfangWoche = 1;
    uint16_t FZeitraumMonate = 12;
    uint16_t FZeitraumWochen = 53;
    QDate FEndeDate;
    uint16_t FEndeJahr = 0;
    uint16_t FEndeMonat = 0;
    uint16_t FEndeWoche = 0;
    uint16_t FDruStartJahr = 0;
    uint16_t FDruStartMonat = 0;
    uint16_t FDruEndeJahr = 0;
    uint16_t FDruEndeMonat = 0;
    float FWeekStep = 0;
};

} // namespace opv
