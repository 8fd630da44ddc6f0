/*
 * Lets the user pick a day from a month calendar that pops up at a control. Both Execute forms go
 * through Run, which shows the dialog modally and writes the date back only when a day was chosen.
 */
#include "controls/DlgDatumMonat.h"

#include "controls/DateTimeEdit.h"

#include <QCalendarWidget>
#include <QFont>
#include <QVBoxLayout>

namespace opv {

TDlgDatumMonat::TDlgDatumMonat(QWidget *parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint)
    , MonthCalendar1(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("DlgDatumMonat"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar1->setFirstDayOfWeek(Qt::Monday);
    MonthCalendar1->setLocale(QLocale(QLocale::German, QLocale::Germany));
    MonthCalendar1->setMinimumSize(169, 173);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(MonthCalendar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A click and Enter choose; moving with the arrows only changes the selection.
    connect(MonthCalendar1, &QCalendarWidget::clicked, this, &QDialog::accept);
    connect(MonthCalendar1, &QCalendarWidget::activated, this, &QDialog::accept);
    MonthCalendar1->setFocus();
}

// On cancel the date stays untouched. A chosen day comes back as a plain date, so a time of day
// handed in is not kept.
bool TDlgDatumMonat::Run(QWidget *control, TDateTime &date)
{
    TDlgDatumMonat dialog(control);
    dialog.MonthCalendar1->setSelectedDate(DateTimeToDate(date));
    // A popup is a window of its own and is placed in screen coordinates; its top left corner
    // covers that of the control.
    if (control)
        dialog.move(control->mapToGlobal(QPoint(0, 0)));
    dialog.MonthCalendar1->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    date = DateToDateTime(dialog.MonthCalendar1->selectedDate());
    return true;
}

bool TDlgDatumMonat::Execute(TDateTimePicker *DatePicker)
{
    TDateTime date = DatePicker->Date();
    const bool chosen = Run(DatePicker, date);
    if (chosen)
        DatePicker->SetDate(date);
    // SetDate raises no event, so Change follows it, when handlers can already read the new date.
    DatePicker->Change();
    return chosen;
}

bool TDlgDatumMonat::Execute(QWidget *Control, TDateTime &Date)
{
    return Run(Control, Date);
}

} // namespace opv
