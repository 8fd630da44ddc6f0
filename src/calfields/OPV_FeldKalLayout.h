#pragma once
// The arithmetic of a calendar grid: which month a field shows, which day stands in which cell of
// the single-month kinds, and the sizes one painting pass lays its rectangle out with. A pass
// keeps all of it in its own layout, so that two passes over one field never share a value.
#include "calendar/OPV_Termine.h"
#include "document/KalZellTeile.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QDate>
#include <QRect>

#include <cstdint>
#include <vector>

namespace opv {

// What a cell of a month grid holds.
enum class TRasterZellArt {
    Tag, // a day of the month shown (and, in a double cell, a second one)
    Fremd, // a day of the month before or after
    Leer, // no day: painted as an empty cell
    Ungefuellt // left alone
};

struct TRasterZelle
{
    // The weekday column of an empty cell bound to a weekday; -1 for none.
    int32_t WochentagSpalte = -1;
    int32_t Spalte = 0;
    int32_t Zeile = 0;
    TRasterZellArt Art = TRasterZellArt::Ungefuellt;
    // The cell's own day; in a double cell the day that stands in it by the week.
    QDate Datum;
    // The day of a double cell that has no cell of its own; invalid in every other cell.
    QDate ZweiterTag;
};

// The cells of one month grid in painting order, with the weeks its headings show (0: none).
struct TMonatsRaster
{
    int32_t Spalten = 0;
    int32_t Zeilen = 0;
    std::vector<TRasterZelle> Zellen;
    std::vector<int32_t> ZeilenKW;
    std::vector<int32_t> SpaltenKW;
    // The columns and rows the cell size is computed for: more than the grid has when a run of
    // cells keeps the size of a longer one and ends early.
    int32_t LayoutSpalten = 0;
    int32_t LayoutZeilen = 0;
    // The first day of each month of a grid of several months, one per row or column.
    std::vector<QDate> Monate;
};

// The month shown for the page's month and year moved by Offset months; whole years are carried
// both ways, so the month always lies in 1..12.
void ZeigeMonat(int32_t AktMonat, int32_t AktJahr, int32_t Offset, int32_t &Monat, int32_t &Jahr);

// The column of a day counted from the first day of the week ErsterTag (0 Monday ... 6 Sunday).
int32_t WochentagSpalte(const QDate &Datum, int32_t ErsterTag);

// Weekdays in columns: Zeilen week rows (held to 5 or 6), Doppelt the ordinal of where two days
// share a cell when five rows are one short (auto-start, auto-end, start, end), DynZeilen only
// the rows the month needs.
TMonatsRaster MonatBlock1Raster(int32_t Monat,
                                int32_t Jahr,
                                int32_t Zeilen,
                                int32_t Doppelt,
                                bool DynZeilen,
                                int32_t ErsterTag);

// Weekdays in rows: MB2Spalten the ordinal of the week column rule (as needed, at least five,
// always six).
TMonatsRaster MonatBlock2Raster(int32_t Monat, int32_t Jahr, int32_t MB2Spalten, int32_t ErsterTag);

// One column (Senkrecht) or one row of the days: 31 cells with Immer31 (the cells after the last
// day empty), else the days, laid out as 31 unless DynGroesse lets them fill the field.
TMonatsRaster
MonatLinieRaster(int32_t Monat, int32_t Jahr, bool Immer31, bool DynGroesse, bool Senkrecht);

// Two columns: Umbruch the ordinal of where the first column ends (always 16, at least 15,
// balanced); KastenFest and ZeilenFest keep the box and its 16 rows.
TMonatsRaster
MonatSpalte2Raster(int32_t Monat, int32_t Jahr, int32_t Umbruch, bool KastenFest, bool ZeilenFest);

// Two rows with equal weekdays in one column: Ausrichtung the ordinal of left, middle, right.
// Empty cells of the first row carry the dates after its last day, those of the second row
// their weekday column.
TMonatsRaster
MonatZeile2Raster(int32_t Monat, int32_t Jahr, int32_t Ausrichtung, int32_t ErsterTag);

// Three rows of fourteen days, running on from the first day's weekday column.
TMonatsRaster MonatZeile3Raster(int32_t Monat, int32_t Jahr, int32_t ErsterTag);

// Which half of the month, in which direction.
struct THalbMonatWerte
{
    bool Vertikal = false;
    bool Drehen = false;
    bool Haelfte2 = false;
    bool Feb14 = false;
    bool Bis16 = false;
    bool Feb15 = false;
    bool Ab17 = false;
    bool Immer16 = false;
};
TMonatsRaster HalberMonatRaster(int32_t Monat, int32_t Jahr, const THalbMonatWerte &Werte);

// Several months from Monat on, AnzMonate of them (held to 2..24), one per row or (Vertikal) per
// column: with GleicheWochentage the days stand under equal weekdays in 37 columns (Immer37) or
// as many as the months need, else each day under its date in 31.
TMonatsRaster MehrereMonateRaster(int32_t Monat,
                                  int32_t Jahr,
                                  int32_t AnzMonate,
                                  bool Vertikal,
                                  bool GleicheWochentage,
                                  bool Immer37,
                                  int32_t ErsterTag);

// What the common cell layout reads of a field.
struct TZellLayoutWerte
{
    bool RaZeigen = true;
    bool RaKomplett = true;
    float RaDicke = 2.0f;
    float SpAbstand = 0.0f;
    float ZeAbstand = 0.0f;
    const TKopfZeile *SpKopf = nullptr;
    const TKopfZeile *ZeKopf = nullptr;
    int32_t HorzEinheiten = 7;
    int32_t VertEinheiten = 7;
};

// The sizes of a heading of Anzahl cells in Laenge by its size rule: the heading's size, and the
// cell's through Zelle.
float KopfGroesse(const TKopfZeile &Kopf, float Laenge, int32_t Anzahl, float &Zelle);

// The values one painting pass computes: month shown, rectangles, sizes and the cells it painted.
class TFeldKalLayout
{
public:
    // Lays C columns and R rows out in Area and returns the rectangle of the day cells.
    TGPRectF LayoutZellen(const TZellLayoutWerte &Werte,
                          const TGPRectF &Area,
                          int32_t Spalten,
                          int32_t Zeilen,
                          bool FrameH,
                          bool FrameV,
                          bool RowHeading,
                          bool ColumnHeading);
    // The cell of column i and row j of the day rectangle.
    TGPRectF ZellRect(int32_t Spalte, int32_t Zeile) const;
    // The rectangle of a content placed on inclusive unit indices of a cell.
    TGPRectF InhaltRect(const QRect &Einheiten, const TGPRectF &Zelle) const;
    // The margins text keeps inside a content or heading rectangle.
    float TextRandH() const;
    float TextRandV() const;

    int32_t AktMonat = 1;
    int32_t AktJahr = 2000;
    TGPRectF InnerRect;
    TGPRectF TageRect;
    float ZellenBreite = 0;
    float ZellenHoehe = 0;
    float SpaltenBreite = 0;
    float ZeilenHoehe = 0;
    float SpKAbstand = 0;
    float ZeKAbstand = 0;
    float EinhBreite = 0;
    float EinhHoehe = 0;
    float RaRight = 0;
    float RaBottom = 0;
    float SpKopfSize = 0;
    float ZeKopfSize = 0;
    int32_t HorzEinheiten = 7;
    int32_t VertEinheiten = 7;
    TZellInfos ZellInfos;
    // Where this pass's appointment bars put their texts.
    TTerminTextRects TerminTextRects;
};

} // namespace opv
