#pragma once
#include "base/Basics.h"
#include "base/DateTime.h"

#include <QDateEdit>
#include <QObject>
#include <QString>
#include <QTimeEdit>

#include <array>
#include <cstdint>

class QKeyEvent;
class QLineEdit;
class QMouseEvent;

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

// Typing into a date or time edit as into a masked edit. The edit's display format is the mask:
// its letters are digit places, every other character a separator.
// - A digit overwrites the digit place at the cursor (the next one when the cursor stands before
//   a separator); the cursor moves on and over the separators that follow.
// - A separator moves the cursor behind the next such separator, unless it stands right behind
//   one already.
// - Backspace blanks the digit place before the cursor and moves back onto it; Delete blanks the
//   one at the cursor. Both blank a selection instead.
// - Typing over a selection blanks it first and starts at its beginning (selecting all and typing
//   gives exactly what was typed).
// - A click puts the cursor at the beginning of the part clicked (day, month, year, hours,
//   minutes); a click behind the text at the beginning of the first one.
// A text without blank places that makes a valid value becomes the edit's value at once. Leaving
// the edit or Enter takes a part with blank places as the digits typed into it (a year of one or
// two digits in the hundred years of the two-digit-year window); blank everywhere, an edit with an
// empty value (its special value text) takes that; any other text gives way to the value held.
// Other characters are refused. It is a member of the edit, not a child: it goes before the
// edit's own destruction begins, whose last focus change it must not handle.
class TMaskedTyping : public QObject
{
public:
    explicit TMaskedTyping(QDateTimeEdit *Edit);
    TMaskedTyping(const TMaskedTyping &) = delete;
    TMaskedTyping &operator=(const TMaskedTyping &) = delete;

    // What leaving does, now: the text shown becomes the value, or gives way to it.
    void Commit();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QString Mask() const;
    // The edit's text in the mask's form (the empty value as all blank).
    QString Shown() const;
    bool ShowsEmpty() const;
    bool Key(QKeyEvent *Event);
    void Click(QMouseEvent *Event);
    // Shows the text with the cursor at Pos; a whole valid text becomes the value.
    void Show(const QString &Text, int Pos);
    // The value of Text; Fixup takes parts with blanks as their digits.
    bool Value(const QString &Text, bool Fixup, QDate &Date, QTime &Time) const;
    void Apply(const QDate &Date, const QTime &Time);

    QDateTimeEdit *FEdit;
    QLineEdit *FLine;
};

// The date entry of the dialogs; OnChange follows every change of its date. Date 0 is the empty
// date and shows blank. Typing works as in a masked edit (TMaskedTyping).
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
    TMaskedTyping FTyping;
};

// The time entry of the dialogs: hours and minutes, typed as in a masked edit (TMaskedTyping).
class TTimePicker : public QTimeEdit
{
    Q_OBJECT
public:
    explicit TTimePicker(QWidget *parent = nullptr);

private:
    TMaskedTyping FTyping;
};

} // namespace opv
