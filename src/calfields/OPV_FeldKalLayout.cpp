/*
 * Turns a month into a grid of cells with dates, one builder for each arrangement, and measures
 * out the rectangles such a grid is painted in. Each builder starts from the first of the month
 * and returns a raster without cells when that date is not valid. The raster's column and row
 * counts are what the sizing step divides an area by. LayoutZellen stores cell sizes, gaps and
 * units in the layout and returns the day area, but does not put it into TageRect itself. ZellRect
 * measures from TageRect, so that has to be set before cells are placed; InhaltRect and the text
 * margins need only the stored units.
 */
#include "calfields/OPV_FeldKalLayout.h"

#include "calendar/OPV_KalenderStuff.h"
#include "calfields/OPV_FeldText.h"

#include <algorithm>
#include <cmath>

namespace opv {

void ZeigeMonat(int32_t AktMonat, int32_t AktJahr, int32_t Offset, int32_t &Monat, int32_t &Jahr)
{
    VerschobenerMonat(AktMonat, AktJahr, Offset, Monat, Jahr);
}

// The remainder is taken twice because C++ keeps the sign of a negative one. A Monday with
// ErsterTag 6 gives (1 - 1 - 6) % 7 = -6, and adding 7 makes it column 1.
int32_t WochentagSpalte(const QDate &Datum, int32_t ErsterTag)
{
    return ((IsoWochentag(Datum) - 1 - ErsterTag) % 7 + 7) % 7;
}

namespace {

bool ImMonatDesRasters(const QDate &Datum, int32_t Monat, int32_t Jahr)
{
    return Datum.month() == Monat && Datum.year() == Jahr;
}

// ISO weeks can belong to the neighbouring year: 1 January 2021 lies in week 53.
int32_t IsoWoche(const QDate &Datum)
{
    return Datum.weekNumber();
}

TRasterZelle TagZelle(int32_t Spalte, int32_t Zeile, const QDate &Datum)
{
    TRasterZelle zelle;
    zelle.Spalte = Spalte;
    zelle.Zeile = Zeile;
    zelle.Datum = Datum;
    zelle.Art = TRasterZellArt::Tag;
    return zelle;
}

// Datum stays unset here; builders that know the weekday of an empty cell add it in
// WochentagSpalte.
TRasterZelle LeereZelle(int32_t Spalte, int32_t Zeile)
{
    TRasterZelle zelle;
    zelle.Spalte = Spalte;
    zelle.Zeile = Zeile;
    zelle.Art = TRasterZellArt::Leer;
    return zelle;
}

// Fills in only the layout counts a builder has left unset, so a builder can size its cells for
// more rows or columns than it holds. Spalten and Zeilen must be final before the call.
void SetzeLayoutGroesse(TMonatsRaster &Raster)
{
    if (Raster.LayoutSpalten <= 0)
        Raster.LayoutSpalten = Raster.Spalten;
    if (Raster.LayoutZeilen <= 0)
        Raster.LayoutZeilen = Raster.Zeilen;
}

} // namespace

TMonatsRaster MonatBlock1Raster(
    int32_t Monat, int32_t Jahr, int32_t Zeilen, int32_t Doppelt, bool DynZeilen, int32_t ErsterTag)
{
    const QDate erster(Jahr, Monat, 1);
    TMonatsRaster raster;
    raster.Spalten = 7;
    if (!erster.isValid())
        return raster;
    const int32_t tage = erster.daysInMonth();
    const int32_t o = WochentagSpalte(erster, ErsterTag);
    const int32_t zeilen = std::clamp(Zeilen, 5, 6);
    // Weeks the month touches, rounded up: 31 days with o = 6 give 43 / 7 = 6, and 28 days with o
    // = 0 give 34 / 7 = 4. Only DynZeilen lets the grid shrink to four rows.
    const int32_t noetig = (tage + o + 6) / 7;
    raster.Zeilen = DynZeilen ? std::min(noetig, zeilen) : zeilen;

    // A sixth week that five rows cannot hold shares its days with the week next to it.
    const bool doppelt = zeilen == 5 && noetig == 6;
    bool amAnfang = false;
    if (doppelt) {
        // Chooses which end of the month gives up its week. Six weeks are needed only for 31 days
        // with o = 5 or 6, or 30 days with o = 6.
        switch (std::clamp(Doppelt, 0, 3)) {
        case 0:
            // With o = 6 the first week holds a single day, so doubling there costs one shared
            // cell.
            amAnfang = o == 6;
            break;
        case 1:
            // A 30-day month with o = 6 has one day in its last week too, and here it shares at
            // the end instead.
            amAnfang = tage == 31 && o == 6;
            break;
        case 2:
            amAnfang = true;
            break;
        default:
            amAnfang = false;
            break;
        }
    }
    // When the first week is shared, the grid opens with the second week. With o = 6 that is the
    // 2nd, one day after the first; otherwise the grid goes back o days to the start of the first
    // week.
    const QDate ersteZelle = erster.addDays(amAnfang ? 7 - o : -o);
    const QDate letzter(Jahr, Monat, tage);
    const int32_t zellen = raster.Zeilen * 7;
    // Can lie beyond the grid when the last week is shared, for example 36 with 35 cells, which is
    // why fremdBis is cut to the cell count below.
    const int32_t letzterIndex = int32_t(ersteZelle.daysTo(letzter));
    // Foreign days after the month run to the end of the last day's row, or fill the next row
    // when the last day ends one.
    int32_t fremdBis = (letzterIndex / 7 + 1) * 7;
    if (letzterIndex % 7 == 6)
        fremdBis += 7;
    fremdBis = std::min(fremdBis, zellen);

    raster.Zellen.resize(size_t(zellen));
    for (int32_t k = 0; k < zellen; ++k) {
        TRasterZelle &zelle = raster.Zellen[size_t(k)];
        zelle.Spalte = k % 7;
        zelle.Zeile = k / 7;
        // The remaining cells keep their position but get neither a date nor a kind. For 30 days
        // with o = 0 in six rows the last index is 29, fremdBis is 35, and the sixth row stays
        // without dates.
        if (k >= fremdBis)
            continue;
        zelle.Datum = ersteZelle.addDays(k);
        if (!ImMonatDesRasters(zelle.Datum, Monat, Jahr)) {
            zelle.Art = TRasterZellArt::Fremd;
            continue;
        }
        zelle.Art = TRasterZellArt::Tag;
        if (!doppelt)
            continue;
        const QDate partner = zelle.Datum.addDays(amAnfang ? -7 : 7);
        // A day is doubled only if its partner has no cell of its own. For 31 days with o = 6
        // shared at the end, the cells stop at the 29th; the 30th and 31st would be indexes 35 and
        // 36 and go with the 23rd and 24th. Shared at the start, the 1st goes with the 8th.
        const bool ohneZelle
            = amAnfang ? partner < ersteZelle : ersteZelle.daysTo(partner) >= zellen;
        if (ImMonatDesRasters(partner, Monat, Jahr) && ohneZelle)
            zelle.ZweiterTag = partner;
    }

    SetzeLayoutGroesse(raster);
    // Zero marks a row without a week number, such as one that begins after the end of the month.
    // The first row often begins with a foreign day and then takes the week of the 1st.
    raster.ZeilenKW.assign(size_t(raster.Zeilen), 0);
    for (int32_t zeile = 0; zeile < raster.Zeilen; ++zeile) {
        const TRasterZelle &kopf = raster.Zellen[size_t(zeile * 7)];
        if (kopf.Art == TRasterZellArt::Tag)
            raster.ZeilenKW[size_t(zeile)] = IsoWoche(kopf.Datum);
        else if (zeile == 0 && kopf.Art == TRasterZellArt::Fremd)
            raster.ZeilenKW[0] = IsoWoche(erster);
    }
    return raster;
}

// Weeks run in columns and weekdays in rows. The cells are stored column by column, unlike
// MonatBlock1Raster, so an index into Zellen means spalte * 7 + zeile. Every cell has a date, with
// days outside the month marked as foreign.
TMonatsRaster MonatBlock2Raster(int32_t Monat, int32_t Jahr, int32_t MB2Spalten, int32_t ErsterTag)
{
    const QDate erster(Jahr, Monat, 1);
    TMonatsRaster raster;
    raster.Zeilen = 7;
    if (!erster.isValid())
        return raster;
    const int32_t o = WochentagSpalte(erster, ErsterTag);
    int32_t spalten = (erster.daysInMonth() + o + 6) / 7;
    // Fixes how far the width varies from month to month: as many columns as needed (4 to 6), at
    // least five, or six at all times.
    switch (std::clamp(MB2Spalten, 0, 2)) {
    case 1:
        spalten = std::max(spalten, 5);
        break;
    case 2:
        spalten = 6;
        break;
    default:
        break;
    }
    raster.Spalten = spalten;
    SetzeLayoutGroesse(raster);
    const QDate start = erster.addDays(-o);
    raster.Zellen.reserve(size_t(spalten * 7));
    for (int32_t spalte = 0; spalte < spalten; ++spalte) {
        raster.SpaltenKW.push_back(IsoWoche(start.addDays(7 * spalte)));
        for (int32_t zeile = 0; zeile < 7; ++zeile) {
            TRasterZelle zelle;
            zelle.Spalte = spalte;
            zelle.Zeile = zeile;
            zelle.Datum = start.addDays(7 * spalte + zeile);
            zelle.Art = ImMonatDesRasters(zelle.Datum, Monat, Jahr) ? TRasterZellArt::Tag
                                                                    : TRasterZellArt::Fremd;
            raster.Zellen.push_back(zelle);
        }
    }
    return raster;
}

TMonatsRaster
MonatLinieRaster(int32_t Monat, int32_t Jahr, bool Immer31, bool DynGroesse, bool Senkrecht)
{
    const QDate erster(Jahr, Monat, 1);
    TMonatsRaster raster;
    if (!erster.isValid())
        return raster;
    const int32_t tage = erster.daysInMonth();
    const int32_t zellen = Immer31 ? 31 : tage;
    // The layout count can exceed the cell count. A 30-day month has 30 cells laid out as 31 by
    // default, 30 as 30 with DynGroesse, and 31 as 31 with Immer31, whose last cell is empty.
    // Immer31 overrides DynGroesse.
    const int32_t layout = (Immer31 || !DynGroesse) ? 31 : tage;
    for (int32_t i = 0; i < zellen; ++i) {
        const int32_t spalte = Senkrecht ? 0 : i;
        const int32_t zeile = Senkrecht ? i : 0;
        raster.Zellen.push_back(i < tage ? TagZelle(spalte, zeile, erster.addDays(i))
                                         : LeereZelle(spalte, zeile));
    }
    raster.Spalten = Senkrecht ? 1 : zellen;
    raster.Zeilen = Senkrecht ? zellen : 1;
    raster.LayoutSpalten = Senkrecht ? 1 : layout;
    raster.LayoutZeilen = Senkrecht ? layout : 1;
    return raster;
}

TMonatsRaster
MonatSpalte2Raster(int32_t Monat, int32_t Jahr, int32_t Umbruch, bool KastenFest, bool ZeilenFest)
{
    const QDate erster(Jahr, Monat, 1);
    TMonatsRaster raster;
    if (!erster.isValid())
        return raster;
    const int32_t tage = erster.daysInMonth();
    const int32_t umbruch = std::clamp(Umbruch, 0, 2);
    // The number of days in the first column. The second column takes the rest, which is never
    // more than laenge: 30 days break as 16 and 14 with umbruch 0, and as 15 and 15 with 1 or 2.
    // Only umbruch 2 breaks 28 days evenly, into 14 and 14.
    int32_t laenge = 16;
    if (umbruch == 1)
        laenge = tage == 31 ? 16 : 15;
    else if (umbruch == 2)
        laenge = tage == 28 ? 14 : (tage == 31 ? 16 : 15);
    int32_t zeilen = 16;
    raster.LayoutZeilen = 16;
    if (umbruch != 0 && laenge < 16) {
        // A fixed box with free rows stretches the fewer rows over its height, so the layout count
        // shrinks as well. With both fixed, sixteen rows remain and the bottom ones are empty.
        if (KastenFest && !ZeilenFest) {
            zeilen = laenge;
            raster.LayoutZeilen = laenge;
        } else if (!KastenFest) {
            // The box is cut to the rows it holds, each as high as one of sixteen.
            zeilen = laenge;
        }
    }
    raster.Spalten = 2;
    raster.Zeilen = zeilen;
    raster.LayoutSpalten = 2;
    for (int32_t spalte = 0; spalte < 2; ++spalte) {
        for (int32_t zeile = 0; zeile < zeilen; ++zeile) {
            const int32_t tag = spalte * laenge + zeile + 1;
            // The first column must stop at laenge, not at the end of the month. With laenge 15
            // and 16 rows its last cell would otherwise show the 16th, which already opens the
            // second column.
            const bool inSpalte = spalte == 0 ? zeile < laenge : tag <= tage;
            raster.Zellen.push_back(inSpalte ? TagZelle(spalte, zeile, erster.addDays(tag - 1))
                                             : LeereZelle(spalte, zeile));
        }
    }
    SetzeLayoutGroesse(raster);
    return raster;
}

// Splits the month over two rows so that the days in a column lie 14 apart and share a weekday.
// Ausrichtung chooses which row begins or ends at the edge; changing ersteZeile without
// zweiteSpalte breaks the weekday match.
TMonatsRaster MonatZeile2Raster(int32_t Monat, int32_t Jahr, int32_t Ausrichtung, int32_t ErsterTag)
{
    const QDate erster(Jahr, Monat, 1);
    TMonatsRaster raster;
    if (!erster.isValid())
        return raster;
    const int32_t tage = erster.daysInMonth();
    int32_t spalten = 0;
    int32_t ersteZeile = 0;
    int32_t zweiteSpalte = 0; // the column of the second row's first day
    switch (std::clamp(Ausrichtung, 0, 2)) {
    case 0:
        spalten = tage - 14;
        ersteZeile = 14;
        zweiteSpalte = 0;
        break;
    case 1:
        // The second row begins with the 16th under the 2nd. With 31 days it fills columns 1 to
        // 16, hence 17 columns; with 28 or 29 days the 15 days of the first row set the width.
        spalten = tage == 31 ? 17 : (tage == 30 ? 16 : 15);
        ersteZeile = 15;
        zweiteSpalte = 1;
        break;
    default:
        spalten = tage - 14;
        ersteZeile = tage - 14;
        // With 31 days the first row holds 17 days, and the 18th stands in column 3 under the 4th.
        zweiteSpalte = tage - 28;
        break;
    }
    raster.Spalten = spalten;
    raster.Zeilen = 2;
    const QDate zweiterBeginn = erster.addDays(ersteZeile);
    for (int32_t spalte = 0; spalte < spalten; ++spalte) {
        TRasterZelle zelle = TagZelle(spalte, 0, erster.addDays(spalte));
        // The cell is emptied but keeps its date, which has the weekday of the column although the
        // day itself is shown in the second row.
        if (spalte >= ersteZeile)
            zelle.Art = TRasterZellArt::Leer;
        raster.Zellen.push_back(zelle);
    }
    for (int32_t spalte = 0; spalte < spalten; ++spalte) {
        const int32_t tag = ersteZeile + 1 + spalte - zweiteSpalte;
        TRasterZelle zelle = spalte >= zweiteSpalte && tag <= tage
            ? TagZelle(spalte, 1, zweiterBeginn.addDays(spalte - zweiteSpalte))
            : LeereZelle(spalte, 1);
        // An empty cell of this row has no date, so it takes its weekday from the date above it.
        if (zelle.Art == TRasterZellArt::Leer)
            zelle.WochentagSpalte = WochentagSpalte(erster.addDays(spalte), ErsterTag);
        raster.Zellen.push_back(zelle);
    }
    SetzeLayoutGroesse(raster);
    return raster;
}

TMonatsRaster MonatZeile3Raster(int32_t Monat, int32_t Jahr, int32_t ErsterTag)
{
    const QDate erster(Jahr, Monat, 1);
    TMonatsRaster raster;
    if (!erster.isValid())
        return raster;
    const int32_t tage = erster.daysInMonth();
    const int32_t o = WochentagSpalte(erster, ErsterTag);
    raster.Spalten = 14;
    raster.Zeilen = 3;
    // Foreign days fill up the row of the last day, and later cells stay without a date. With o =
    // 0 and 28 days the last index 27 gives 28, leaving the third row blank; the highest possible
    // index, 36, still fits into 42 cells.
    const int32_t fremdBis = ((o + tage - 1) / 14 + 1) * 14;
    for (int32_t k = 0; k < 42; ++k) {
        TRasterZelle zelle;
        zelle.Spalte = k % 14;
        zelle.Zeile = k / 14;
        if (k < fremdBis) {
            zelle.Datum = erster.addDays(k - o);
            zelle.Art = ImMonatDesRasters(zelle.Datum, Monat, Jahr) ? TRasterZellArt::Tag
                                                                    : TRasterZellArt::Fremd;
        }
        raster.Zellen.push_back(zelle);
    }
    SetzeLayoutGroesse(raster);
    return raster;
}

// Bis16 acts only on the first half and Ab17 only on the second. For a 31-day month the two must
// agree, or the 16th appears in both halves or in neither; the same holds for Feb14 and Feb15 with
// the 15th of February.
TMonatsRaster HalberMonatRaster(int32_t Monat, int32_t Jahr, const THalbMonatWerte &Werte)
{
    const QDate erster(Jahr, Monat, 1);
    TMonatsRaster raster;
    if (!erster.isValid())
        return raster;
    const int32_t tage = erster.daysInMonth();
    int32_t von = 1;
    int32_t bis = 15;
    if (!Werte.Haelfte2) {
        if (Werte.Feb14 && Monat == 2)
            bis = 14;
        else if (Werte.Bis16 && tage == 31)
            bis = 16;
    } else {
        bis = tage;
        von = 16;
        if (Werte.Feb15 && Monat == 2)
            von = 15;
        else if (Werte.Ab17 && tage == 31)
            von = 17;
    }
    const int32_t anzahl = bis - von + 1;
    // Pads only the second half. February with 28 days from the 16th on has 13 days and gets three
    // empty cells.
    const int32_t zellen = Werte.Haelfte2 && Werte.Immer16 ? std::max(16, anzahl) : anzahl;
    for (int32_t i = 0; i < zellen; ++i) {
        // Turning mirrors only the positions. The cells are still stored in date order, and
        // padding cells move to the front of the line.
        const int32_t platz = Werte.Drehen ? zellen - 1 - i : i;
        const int32_t spalte = Werte.Vertikal ? 0 : platz;
        const int32_t zeile = Werte.Vertikal ? platz : 0;
        raster.Zellen.push_back(i < anzahl ? TagZelle(spalte, zeile, erster.addDays(von - 1 + i))
                                           : LeereZelle(spalte, zeile));
    }
    raster.Spalten = Werte.Vertikal ? 1 : zellen;
    raster.Zeilen = Werte.Vertikal ? zellen : 1;
    SetzeLayoutGroesse(raster);
    return raster;
}

// Each month gets a line of its own, a column when Vertikal is set and a row otherwise. With
// GleicheWochentage each line is shifted so that equal positions have equal weekdays; Immer37 has
// no effect without it.
TMonatsRaster MehrereMonateRaster(int32_t Monat,
                                  int32_t Jahr,
                                  int32_t AnzMonate,
                                  bool Vertikal,
                                  bool GleicheWochentage,
                                  bool Immer37,
                                  int32_t ErsterTag)
{
    TMonatsRaster raster;
    const QDate start(Jahr, Monat, 1);
    if (!start.isValid())
        return raster;
    const int32_t anzahl = std::clamp(AnzMonate, 2, 24);
    int32_t laenge = 31;
    for (int32_t i = 0; i < anzahl; ++i) {
        const QDate erster = start.addMonths(i);
        raster.Monate.push_back(erster);
        if (GleicheWochentage && !Immer37)
            laenge = std::max(laenge == 31 ? 0 : laenge,
                              WochentagSpalte(erster, ErsterTag) + erster.daysInMonth());
    }
    if (GleicheWochentage && Immer37)
        laenge = 37;
    for (int32_t i = 0; i < anzahl; ++i) {
        const QDate erster = raster.Monate[size_t(i)];
        const int32_t versatz = GleicheWochentage ? WochentagSpalte(erster, ErsterTag) : 0;
        for (int32_t k = 0; k < laenge; ++k) {
            const int32_t spalte = Vertikal ? i : k;
            const int32_t zeile = Vertikal ? k : i;
            // With a shift of 3, k = 3 gives day 1; smaller k give zero or less and become empty
            // cells.
            const int32_t tag = k - versatz + 1;
            if (tag >= 1 && tag <= erster.daysInMonth()) {
                raster.Zellen.push_back(TagZelle(spalte, zeile, erster.addDays(tag - 1)));
            } else {
                TRasterZelle zelle = LeereZelle(spalte, zeile);
                if (GleicheWochentage)
                    zelle.WochentagSpalte = k % 7;
                raster.Zellen.push_back(zelle);
            }
        }
    }
    raster.Spalten = Vertikal ? anzahl : laenge;
    raster.Zeilen = Vertikal ? laenge : anzahl;
    SetzeLayoutGroesse(raster);
    return raster;
}

// Splits Laenge into a heading, which is returned, and Anzahl equal cells, whose size goes to
// Zelle. By default the heading is as large as a cell: a length of 80 with 7 cells gives 10 for
// each. A fixed heading larger than Laenge makes Zelle negative.
float KopfGroesse(const TKopfZeile &Kopf, float Laenge, int32_t Anzahl, float &Zelle)
{
    const float anzahl = float(std::max(Anzahl, 1));
    float kopf = 0;
    switch (Kopf.Groesse) {
    case kgRelativ:
        kopf = Laenge * Kopf.Relativ / 100.0f;
        break;
    case kgFest:
        kopf = Kopf.Fest;
        break;
    default:
        kopf = Laenge / (anzahl + 1);
        break;
    }
    if (!std::isfinite(kopf))
        kopf = 0;
    Zelle = (Laenge - kopf) / anzahl;
    return kopf;
}

TGPRectF TFeldKalLayout::LayoutZellen(const TZellLayoutWerte &Werte,
                                      const TGPRectF &Area,
                                      int32_t Spalten,
                                      int32_t Zeilen,
                                      bool FrameH,
                                      bool FrameV,
                                      bool RowHeading,
                                      bool ColumnHeading)
{
    const int32_t spalten = std::max(Spalten, 1);
    const int32_t zeilen = std::max(Zeilen, 1);
    TGPRectF rect = Area;
    // The frame is taken off the far side in any case, but off the near side only without a
    // heading. With one, the gap behind the heading makes room for the frame.
    if (Werte.RaZeigen && !Werte.RaKomplett) {
        // A frame around the cells alone takes its width from the cells, not from the headings.
        SpKAbstand = Werte.RaDicke;
        ZeKAbstand = Werte.RaDicke;
        if (FrameV) {
            rect.Height -= Werte.RaDicke;
            if (!ColumnHeading) {
                rect.Y += Werte.RaDicke;
                rect.Height -= Werte.RaDicke;
            }
        }
        if (FrameH) {
            rect.Width -= Werte.RaDicke;
            if (!RowHeading) {
                rect.X += Werte.RaDicke;
                rect.Width -= Werte.RaDicke;
            }
        }
    } else {
        SpKAbstand = Werte.SpAbstand;
        ZeKAbstand = Werte.ZeAbstand;
    }

    float breite = rect.Width;
    // Gaps lie between cells, so there is one fewer than there are columns. Three columns with a
    // gap of 2 lose 4, plus the space behind the row heading.
    if (Werte.SpAbstand > 0)
        breite -= Werte.SpAbstand * float(spalten - 1) + (RowHeading ? ZeKAbstand : 0.0f);
    float hoehe = rect.Height;
    if (Werte.ZeAbstand > 0)
        hoehe -= Werte.ZeAbstand * float(zeilen - 1) + (ColumnHeading ? SpKAbstand : 0.0f);

    if (ColumnHeading && Werte.SpKopf) {
        SpKopfSize = KopfGroesse(*Werte.SpKopf, hoehe, zeilen, ZellenHoehe);
        // The lower edge is kept while the top moves below the heading, so the height has to be
        // worked out again from it.
        const float unten = rect.Y + rect.Height;
        rect.Y = Area.Y + SpKopfSize + SpKAbstand;
        rect.Height = unten - rect.Y;
    } else {
        SpKopfSize = 0;
        ZellenHoehe = hoehe / float(zeilen);
    }
    if (RowHeading && Werte.ZeKopf) {
        ZeKopfSize = KopfGroesse(*Werte.ZeKopf, breite, spalten, ZellenBreite);
        const float rechts = rect.X + rect.Width;
        rect.X = Area.X + ZeKopfSize + ZeKAbstand;
        rect.Width = rechts - rect.X;
    } else {
        ZeKopfSize = 0;
        ZellenBreite = breite / float(spalten);
    }
    // At least one unit, since both counts are divisors below.
    HorzEinheiten = std::clamp(Werte.HorzEinheiten, 1, 35);
    VertEinheiten = std::clamp(Werte.VertEinheiten, 1, 35);
    // The step from one cell to the next includes the gap, while the cell size does not; ZellRect
    // needs both.
    SpaltenBreite = ZellenBreite + Werte.SpAbstand;
    ZeilenHoehe = ZellenHoehe + Werte.ZeAbstand;
    EinhBreite = ZellenBreite / float(HorzEinheiten);
    EinhHoehe = ZellenHoehe / float(VertEinheiten);
    return rect;
}

TGPRectF TFeldKalLayout::ZellRect(int32_t Spalte, int32_t Zeile) const
{
    return {TageRect.X + float(Spalte) * SpaltenBreite, TageRect.Y + float(Zeile) * ZeilenHoehe,
            ZellenBreite, ZellenHoehe};
}

TGPRectF TFeldKalLayout::InhaltRect(const QRect &Einheiten, const TGPRectF &Zelle) const
{
    const int32_t links = std::clamp(Einheiten.left(), 0, HorzEinheiten);
    const int32_t oben = std::clamp(Einheiten.top(), 0, VertEinheiten);
    const int32_t rechts = std::min(Einheiten.right(), HorzEinheiten);
    const int32_t unten = std::min(Einheiten.bottom(), VertEinheiten);
    // QRect's right and bottom are the last units inside, hence the added 1: left 0 and width 2
    // give right 1 and two units. An empty QRect ends one before its start and gives a size of
    // zero.
    return {Zelle.X + EinhBreite * float(links), Zelle.Y + EinhHoehe * float(oben),
            EinhBreite * float(std::max(rechts - links + 1, 0)),
            EinhHoehe * float(std::max(unten - oben + 1, 0))};
}

// A tenth of a unit, but at least 2, so text keeps a distance from the edge in very small cells.
float TFeldKalLayout::TextRandH() const
{
    return std::max(EinhBreite / 10.0f, 2.0f);
}

float TFeldKalLayout::TextRandV() const
{
    return std::max(EinhHoehe / 10.0f, 2.0f);
}

} // namespace opv
