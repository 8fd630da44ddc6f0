#pragma once
#include "base/DateTime.h"

#include <QDialog>

class QCalendarWidget;

namespace opv {

class TDateTimePicker;

// The month calendar that pops up at a date entry: a click or Enter on a day chooses it, the
// arrow keys only move, Escape cancels.
class TDlgDatumMonat : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgDatumMonat(QWidget *parent = nullptr);

    // Shows the picker's date at the picker; a chosen day goes into the picker. The picker's
    // OnChange is raised in either case.
    static bool Execute(TDateTimePicker *DatePicker);
    // The same at any control, with the date handed in and out; no event.
    static bool Execute(QWidget *Control, TDateTime &Date);

    QCalendarWidget *MonthCalendar1;

private:
    static bool Run(QWidget *control, TDateTime &date);
};

} // namespace opv
