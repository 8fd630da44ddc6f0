#pragma once
// The year designs of the grid field: the twelve months of a year as small square or round month
// calendars in one of ten arrangements, with the year's digits, the letters of the 5 x 5 board,
// the stripe's year and the clock. The arithmetic places the squares; the painter of the month
// grid paints days, headings and empty cells into them.
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace opv {

class TFeldKalPaint;
class TFeldKalender;
class TGPGraphicsPath;

// What a square of a design holds.
enum class TDesignInhalt {
    Monat, // a month calendar; Nummer is the month 1..12
    Ziffer, // a digit of the year; Nummer is 1..4 in reading order
    Frei // a free square of the 5 x 5 board without a digit
};

struct TDesignQuadrat
{
    TGPRectF Rect;
    TDesignInhalt Inhalt = TDesignInhalt::Monat;
    int32_t Nummer = 0;
    bool Rund = false;
    // The letter of a free square of the 5 x 5 board (0 for A ... 12 for M), else -1.
    int32_t Buchstabe = -1;
};

// Where a design puts its squares and, in the stripe design, its year.
struct TDesignPlan
{
    std::vector<TDesignQuadrat> Quadrate;
    bool MitStreifenJahr = false;
    TGPRectF JahrRect;
};

// The squares of the field's design in the inner rectangle Inner; no squares when the field's
// values leave none to place (an unknown arrangement, margins not finite or too large).
TDesignPlan DesignPlan(const TFeldKalender &Feld, const TGPRectF &Inner);

// The letter shown on a free square of the 5 x 5 board.
QString Design5x5Buchstabe(int32_t Buchstabe);

// Paints the design of one pass through that pass's month-grid painter.
class TFeldKalDesign
{
public:
    explicit TFeldKalDesign(TFeldKalPaint &Painter);

    void Paint();

private:
    void PaintDesignMonat(const TGPRectF &Quadrat, int32_t Monat, bool Rund);
    void PaintMonatsTage(const TGPRectF &Tage, int32_t Monat);
    void PaintJahrZiffer(const TGPRectF &Quadrat, int32_t Ziffer, bool Rund);
    void PaintFreiesFeld(const TDesignQuadrat &Quadrat);
    void PaintBuchstabe(const TDesignQuadrat &Quadrat);
    void PaintStreifenJahr(const TGPRectF &Rect);
    // Adds Text at size emSize to Path and moves it so its outline's bounds centre on Mitte.
    void ZentrierterText(TGPGraphicsPath &Path,
                         const QString &Text,
                         const QString &FontName,
                         int32_t Style,
                         float emSize,
                         const TGPPointF &Mitte) const;

    TFeldKalPaint &P;
};

} // namespace opv
