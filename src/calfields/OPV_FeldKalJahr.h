#pragma once
// The year overview of the grid field: months as blocks of seven weekday rows with their weeks in
// columns, either every month in a block of its own or the weeks running on across the months of
// a block row. The plan places blocks, rows and columns; the painter of one pass paints days,
// headings and empty cells into them.
#include "gdiplus/MyGDIPAPI.h"

#include <QDate>

#include <cstdint>
#include <vector>

namespace opv {

class TFeldKalPaint;
class TFeldKalender;
class TFeldKalLayout;
class TKopfZeile;

// The week columns a month needs when the week starts on ErsterTag (0 Monday ... 6 Sunday).
int32_t JahrMonatsWochen(int32_t Monat, int32_t Jahr, int32_t ErsterTag);

// The ISO weeks Anzahl months from Monat of Jahr on touch, a week two neighbouring months share
// counted once.
int32_t JahrUeberlappendeWochen(int32_t Monat, int32_t Jahr, int32_t Anzahl);

// The heights inside a block: month heading, week-number row with the space above and below it,
// and one of the seven day rows.
struct TJahrHoehen
{
    float Kopf = 0;
    float AbstOben = 0;
    float KWZeile = 0;
    float AbstUnten = 0;
    float Tag = 0;
};

// Heights inside a block of height Block; Kopf and KWZeile are nullptr when not shown.
TJahrHoehen JahrBlockHoehen(float Block,
                            const TKopfZeile *Kopf,
                            const TKopfZeile *KWZeile,
                            float AbstOben,
                            float AbstUnten);

struct TJahrBlock
{
    TGPRectF Rect;
    // The first day of the block's month.
    QDate Monat;
    int32_t Spalte = 0;
    int32_t Zeile = 0;
    // The week columns of the block's day area.
    int32_t Wochen = 0;
};

struct TJahrPlan
{
    bool Gueltig = false;
    bool Ueberlappend = false;
    bool MitKopf = false;
    bool MitKWZeile = false;
    int32_t AnzMonate = 0;
    int32_t Spalten = 0;
    int32_t Zeilen = 0;
    // The week columns of every block row when the weeks run on across its months.
    int32_t UeberlappendeWochen = 0;
    TJahrHoehen Hoehen;
    // The area right of the row heading.
    float Links = 0;
    float Rechts = 0;
    std::vector<TJahrBlock> Bloecke;
};

// Lays the field's overview out in the layout's inner rectangle, from the layout's month on;
// sets the layout's sizes and day rectangle. Not valid when the field's values leave nothing to
// place (sizes negative or not numbers, no room).
TJahrPlan JahrPlan(const TFeldKalender &Feld, TFeldKalLayout &Layout, int32_t ErsterTag);

// Paints the overview of one pass through that pass's month-grid painter.
class TFeldKalJahr
{
public:
    explicit TFeldKalJahr(TFeldKalPaint &Painter);

    // False when the field's values leave nothing to paint.
    bool Paint();

private:
    void PaintBlock(const TJahrPlan &Plan, const TJahrBlock &Block);
    // Returns the right edge of the row's last week column that holds one of its days.
    float PaintUeberlappendeZeile(const TJahrPlan &Plan, int32_t Zeile);
    void PaintMonatsKopf(const TGPRectF &Rect, const QDate &Monat, bool Ueberlappend);
    void PaintKleineTagesZelle(const TGPRectF &Rect, const QDate &Datum);
    void PaintKWZelle(const TGPRectF &Rect, const QDate &ErsterTag);
    void PaintZeilenKopf(const TJahrPlan &Plan, int32_t Zeile);
    void PaintTrenner(const TJahrPlan &Plan, int32_t Zeile, float Rechts);
    void PaintGitter(const TJahrPlan &Plan);
    // Units of the day cells, so contents and text margins follow the small cells.
    void SetzeEinheiten(float Breite, float Hoehe);
    float ZeilenOben(int32_t Zeile) const;

    TFeldKalPaint &P;
};

} // namespace opv
