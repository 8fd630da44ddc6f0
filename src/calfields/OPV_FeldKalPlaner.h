#pragma once
// The planner kinds of the grid field: the family planner and the month planners size and paint
// their own headings, member or person cells and lines; one pass of the month-grid painter puts
// the date column or date row between them as day cells of one month, which the mouse then finds.
#include "gdiplus/MyGDIPAPI.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <initializer_list>

namespace opv {

class TFeldKalPaint;

class TFeldKalPlaner
{
public:
    explicit TFeldKalPlaner(TFeldKalPaint &Painter);

    // The family planner: months one below the other, days in rows.
    void PaintFamPlaner();
    // The month planner and the kinds built on it: days in columns, months side by side or
    // stacked.
    void PaintMonPlaner();

private:
    // One day cell of the date column or row, clipped to its rectangle.
    void PaintDatumsZelle(const TGPRectF &Zelle, const QDate &Datum);
    // Sets the pass's cell and unit sizes for date cells of that extent; false when one of the
    // planner's computed sizes is negative or not a number.
    bool SetzeZellGroesse(std::initializer_list<float> Groessen, float Breite, float Hoehe);
    QString MonatsName(int32_t Monat) const;
    void SchliesseAb();

    TFeldKalPaint &P;
};

} // namespace opv
