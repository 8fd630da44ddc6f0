#pragma once
#include "base/Basics.h"
#include "base/DateTime.h"

#include <QDateEdit>
#include <QString>

#include <array>
#include <cstdint>

namespace opv {

// The fields of a date or time text, in the order the program's formats show them.
enum TDateTimeField { dtfDay, dtfMonth, dtfYear2, dtfYear4, dtfHour, dtfMinute, dtfSecond };

// Where each field stands in a text of a date, a time or both, with the texts and the edit mask
// that follow that order. Positions count from 1.
struct TDateTimeFields
{
    QChar DateSeparator;
    QChar TimeSeparator;
    std::array<TDateTimeField, 6> Order {};
    int32_t FieldCount = 0;
    std::array<int32_t, 6> Start {};
    std::array<int32_t, 6> Width {};
    QString Format; // "dd.mm.yyyy", "hh:nn:ss"
    QString Blank; // spaces where digits go, separators kept
    QString Zero; // zeros where digits go
    QString Mask; // "!00/00/0000;0;_" and its kin
    QString MaskHM; // times only: hours and minutes
};

// Splits a sample text of the reference date 20 October 2005 or the reference time 10:20:30
// into its fields; a text without three fields gives none.
TDateTimeFields ProbeDateFields(const QString &sample);
TDateTimeFields ProbeTimeFields(const QString &sample);
// Date fields, one space, time fields.
TDateTimeFields CombineDateTimeFields(const TDateTimeFields &date, const TDateTimeFields &time);

// The program's values, probed once from its fixed German formats.
const TDateTimeFields &DateEditFields();
const TDateTimeFields &TimeEditFields();
const TDateTimeFields &DateTimeEditFields();

// The edit mask turned into Qt's input mask: "!00/00/0000;0;_" becomes "99.99.9999;_".
QString QtInputMask(const QString &mask, QChar dateSeparator, QChar timeSeparator);

// A two-digit year is taken from the hundred years that begin this many years before now.
inline constexpr int32_t TwoDigitYearWindow = 50;
int32_t ExpandTwoDigitYear(int32_t twoDigitYear, int32_t currentYear);

// The text of a time of day in the time edits. Negative values: Kind 0 gives an empty text,
// Kind 1 the blank text, other kinds leave Text alone; Kind 2 shows midnight as empty.
void FormatDateTimeEdit(bool WithSeconds, uint8_t Kind, QString &Text, double Value);

// The date entry of the dialogs; OnChange follows every change of its date. Date 0 is the empty
// date and shows blank.
class TDateTimePicker : public QDateEdit
{
    Q_OBJECT
public:
    explicit TDateTimePicker(QWidget *parent = nullptr);

    TDateTime Date() const;
    // Raises no event.
    void SetDate(TDateTime value);
    // What a change of the date does; the month popup calls it also when nothing was chosen.
    void Change();

    TNotifyEvent OnChange;

private:
    bool FQuiet = false;
};

} // namespace opv
