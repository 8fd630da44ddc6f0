/*
 * Finds the field order and separators of the program's date and time formats by formatting known
 * values and seeing where each lands, and derives mask texts from that. It also gives date and
 * time edits overwriting, mask-like typing through an event filter. A key press becomes a new text
 * of the same length as the display format; a complete, valid text is handed to the edit, anything
 * else is only displayed. Unfinished text therefore lives in the line edit alone, while the edit
 * keeps its last value until Enter, Tab or loss of focus settles it.
 */
#include "controls/DateTimeEdit.h"

#include "base/Clock.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>
#include <vector>

namespace opv {

namespace {

// Digits make up a group; any other character ends it and is the separator (the last one met
// is kept). Splitting ends at the third separator.
bool SplitDateTimeSample(const QString &sample, std::array<int32_t, 3> &groups, QChar &separator)
{
    int32_t count = 0;
    int32_t separators = 0;
    bool inGroup = false;
    int32_t value = 0;
    // "20.10.2005" closes 20 and 10 at the dots and leaves 2005 open for the step after the loop.
    for (const QChar c : sample) {
        if (c.isDigit()) {
            value = value * 10 + c.digitValue();
            inGroup = true;
            // Checked after each digit, so a long run of digits is refused well before the number
            // can overflow.
            if (value > 100000)
                return false;
            continue;
        }
        separator = c;
        // Of several separators in a row only the first closes a group, but each counts towards
        // the limit of three.
        if (inGroup && count < 3)
            groups[size_t(count++)] = value;
        inGroup = false;
        value = 0;
        if (++separators == 3)
            break;
    }
    // The last group usually has no separator behind it and is closed here.
    if (inGroup && count < 3)
        groups[size_t(count++)] = value;
    return count == 3;
}

void AppendDateTimeField(TDateTimeFields &fields, TDateTimeField field, bool last, QChar separator)
{
    // Indexed by the field's enumeration value, so the order here has to match TDateTimeField.
    static const char *const codes[] = {"dd", "mm", "yy", "yyyy", "hh", "nn", "ss"};
    const QString code = QString::fromLatin1(codes[field]);
    const int32_t index = fields.FieldCount++;
    fields.Order[size_t(index)] = field;
    // Starts count from 1 and are taken before the code is appended: dd.mm.yyyy gives 1, 4 and 7.
    fields.Start[size_t(index)] = int32_t(fields.Format.size()) + 1;
    fields.Width[size_t(index)] = int32_t(code.size());
    fields.Format += code;
    fields.Blank += QString(code.size(), QLatin1Char(' '));
    fields.Zero += QString(code.size(), QLatin1Char('0'));
    // The separator goes into all three texts, which keeps them equally long and lets one position
    // serve for each.
    if (!last) {
        fields.Format += separator;
        fields.Blank += separator;
        fields.Zero += separator;
    }
}

QString MaskOfZeroText(QString zero, QChar dateSeparator, QChar timeSeparator)
{
    // The real separators become the neutral signs / and :, which QtInputMask turns back.
    // "00.00.0000" becomes "!00/00/0000". A null separator means that the text has no such part.
    if (!dateSeparator.isNull())
        zero.replace(dateSeparator, QLatin1Char('/'));
    if (!timeSeparator.isNull())
        zero.replace(timeSeparator, QLatin1Char(':'));
    return QLatin1Char('!') + zero;
}

} // namespace

namespace {

// The three fields of a sample in their order, each named by its reference value.
bool ProbeDateTimeSample(const QString &sample,
                         TDateTimeField (*identify)(int32_t value),
                         TDateTimeFields &fields,
                         QChar &separator)
{
    std::array<int32_t, 3> groups {};
    if (!SplitDateTimeSample(sample, groups, separator))
        return false;
    for (size_t i = 0; i < 3; ++i)
        AppendDateTimeField(fields, identify(groups[i]), i == 2, separator);
    return true;
}

TDateTimeField DateFieldOfReference(int32_t value)
{
    // Matches the sample date 20 October 2005: the year reads as 5 when written with two digits
    // and as 2005 with four, so 2000 divides the two cases.
    return value == 10 ? dtfMonth : value == 20 ? dtfDay : value <= 2000 ? dtfYear2 : dtfYear4;
}

TDateTimeField TimeFieldOfReference(int32_t value)
{
    // Matches the sample time 10:20:30, whose three values differ so that each names its field.
    return value == 10 ? dtfHour : value == 20 ? dtfMinute : dtfSecond;
}

} // namespace

TDateTimeFields ProbeDateFields(const QString &sample)
{
    TDateTimeFields fields;
    QChar separator;
    // A sample without three groups of digits yields a default record.
    if (!ProbeDateTimeSample(sample, &DateFieldOfReference, fields, separator))
        return TDateTimeFields();
    fields.DateSeparator = separator;
    fields.Mask = MaskOfZeroText(fields.Zero, separator, QChar()) + QStringLiteral(";0;_");
    return fields;
}

TDateTimeFields ProbeTimeFields(const QString &sample)
{
    TDateTimeFields fields;
    QChar separator;
    if (!ProbeDateTimeSample(sample, &TimeFieldOfReference, fields, separator))
        return TDateTimeFields();
    fields.TimeSeparator = separator;
    fields.Mask = MaskOfZeroText(fields.Zero, QChar(), separator) + QStringLiteral("; ;_");
    // Five characters are two two-digit fields and one separator, so "00:00:00" gives "!00:00".
    // This relies on the seconds coming last.
    fields.MaskHM
        = MaskOfZeroText(fields.Zero.left(5), QChar(), separator) + QStringLiteral("; ;_");
    return fields;
}

TDateTimeFields CombineDateTimeFields(const TDateTimeFields &date, const TDateTimeFields &time)
{
    TDateTimeFields fields;
    fields.DateSeparator = date.DateSeparator;
    fields.TimeSeparator = time.TimeSeparator;
    // The fields are appended anew rather than copied, because the starts of the time fields move:
    // after dd.mm.yyyy and the space, the hours begin at 12.
    for (int32_t i = 0; i < date.FieldCount; ++i)
        AppendDateTimeField(fields, date.Order[size_t(i)], i == date.FieldCount - 1,
                            date.DateSeparator);
    fields.Format += QLatin1Char(' ');
    fields.Blank += QLatin1Char(' ');
    fields.Zero += QLatin1Char(' ');
    for (int32_t i = 0; i < time.FieldCount; ++i)
        AppendDateTimeField(fields, time.Order[size_t(i)], i == time.FieldCount - 1,
                            time.TimeSeparator);
    fields.Mask = MaskOfZeroText(fields.Zero, date.DateSeparator, time.TimeSeparator)
        + QStringLiteral(";0;_");
    return fields;
}

const TDateTimeFields &DateEditFields()
{
    // Probed once, on the first call, and kept for the rest of the run. The date must stay in step
    // with the values in DateFieldOfReference.
    static const TDateTimeFields fields = ProbeDateFields(FormatDate(QDate(2005, 10, 20)));
    return fields;
}

const TDateTimeFields &TimeEditFields()
{
    // The hour, minute and second must stay in step with TimeFieldOfReference.
    static const TDateTimeFields fields = ProbeTimeFields(FormatTime(QTime(10, 20, 30, 40), true));
    return fields;
}

const TDateTimeFields &DateTimeEditFields()
{
    static const TDateTimeFields fields = CombineDateTimeFields(DateEditFields(), TimeEditFields());
    return fields;
}

QString QtInputMask(const QString &mask, QChar dateSeparator, QChar timeSeparator)
{
    // Turns "!00/00/0000;0;_" with a dot as separator into "99.99.9999;_". The leading ! is
    // dropped, since it would otherwise appear as a literal.
    QString body = mask.startsWith(QLatin1Char('!')) ? mask.mid(1) : mask;
    QChar blank = QLatin1Char('_');
    const qsizetype end = body.indexOf(QLatin1Char(';'));
    if (end >= 0) {
        // The character behind the last semicolon is the blank; the part between the semicolons is
        // not used.
        const qsizetype last = body.lastIndexOf(QLatin1Char(';'));
        if (last + 1 < body.size())
            blank = body.at(last + 1);
        body.truncate(end);
    }
    // These characters have a meaning in a Qt mask and need a backslash to stand for themselves.
    static const QString qtMeta = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    auto literal = [&](QChar c) {
        return qtMeta.contains(c) ? QString(QLatin1Char('\\')) + c : QString(c);
    };
    QString result;
    for (const QChar c : body) {
        // In a Qt mask 9 demands a digit, while 0 merely permits one.
        if (c == QLatin1Char('0'))
            result += QLatin1Char('9');
        else if (c == QLatin1Char('/'))
            result += literal(dateSeparator);
        else if (c == QLatin1Char(':'))
            result += literal(timeSeparator);
        else
            result += literal(c);
    }
    return result + QLatin1Char(';') + blank;
}

int32_t ExpandTwoDigitYear(int32_t twoDigitYear, int32_t currentYear)
{
    // The result lies in the hundred years beginning with first. If first is 1955, 60 gives 1960,
    // while 30 gives 1930, which is too early and becomes 2030.
    const int32_t first = currentYear - TwoDigitYearWindow;
    int32_t year = first / 100 * 100 + twoDigitYear % 100;
    if (year < first)
        year += 100;
    return year;
}

void FormatDateTimeEdit(bool WithSeconds, uint8_t Kind, QString &Text, double Value)
{
    const TDateTimeFields &fields = TimeEditFields();
    // A negative value means no time: kind 0 empties the text, kind 1 shows the blanks with
    // separators, and other kinds leave the text as it was.
    if (Value < 0) {
        if (Kind == 0)
            Text.clear();
        else if (Kind == 1)
            Text = WithSeconds ? fields.Blank : fields.Blank.left(5);
        return;
    }
    // Only kind 2 treats zero as no entry; for the others it is midnight.
    if (Kind == 2 && Value == 0) {
        Text.clear();
        return;
    }
    const QTime time = DateTimeToTime(Value);
    // Without seconds the first five characters remain, so the ss replacement below finds nothing.
    QString text = WithSeconds ? fields.Format : fields.Format.left(5);
    text.replace(QStringLiteral("hh"),
                 QStringLiteral("%1").arg(time.hour(), 2, 10, QLatin1Char('0')));
    text.replace(QStringLiteral("nn"),
                 QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')));
    text.replace(QStringLiteral("ss"),
                 QStringLiteral("%1").arg(time.second(), 2, 10, QLatin1Char('0')));
    Text = text;
}

namespace {

constexpr QChar BlankPlace = QLatin1Char('_');

bool IsFormatLetter(QChar c)
{
    return QStringLiteral("dMyHhmsz").contains(c);
}

// One part of the mask: where it stands, how wide it is and the format letter it shows.
struct TMaskPart
{
    int Start = 0;
    int Width = 0;
    QChar Letter;
};

// "dd.MM.yyyy" gives parts at 0, 3 and 6 with widths 2, 2 and 4. Starts count from 0 here, unlike
// those in TDateTimeFields.
std::vector<TMaskPart> MaskParts(const QString &Format)
{
    std::vector<TMaskPart> parts;
    for (int i = 0; i < Format.size(); ++i) {
        const QChar c = Format.at(i);
        if (!IsFormatLetter(c))
            continue;
        // A letter extends the last part only if it follows directly; the same letter behind a
        // separator opens a new part.
        if (!parts.empty() && parts.back().Letter == c
            && parts.back().Start + parts.back().Width == i)
            ++parts.back().Width;
        else
            parts.push_back({i, 1, c});
    }
    return parts;
}

bool IsSeparator(const QString &Mask, int Pos)
{
    return Mask.at(Pos) != BlankPlace;
}

// Blanks the digit places of [From, To).
void BlankRange(QString &Text, const QString &Mask, int From, int To)
{
    // The upper end is limited by the text alone, so the mask must be at least as long as the
    // text.
    for (int i = std::max(0, From); i < std::min(To, int(Text.size())); ++i)
        if (!IsSeparator(Mask, i))
            Text[i] = BlankPlace;
}

} // namespace

TMaskedTyping::TMaskedTyping(QDateTimeEdit *Edit)
    : FEdit(Edit)
    , FLine(Edit->findChild<QLineEdit *>())
{
    // Keys and focus changes are caught at the edit, mouse releases at the line edit inside it.
    FEdit->installEventFilter(this);
    if (FLine)
        FLine->installEventFilter(this);
}

QString TMaskedTyping::Mask() const
{
    // Has one character per format character: "dd.MM.yyyy" becomes "__.__.____". Positions in
    // mask, format and text are used interchangeably on this basis.
    QString mask = FEdit->displayFormat();
    for (QChar &c : mask)
        if (IsFormatLetter(c))
            c = BlankPlace;
    return mask;
}

bool TMaskedTyping::ShowsEmpty() const
{
    // The lowest value alone is not enough: during typing the edit may still hold it while the
    // line already shows the first digits.
    return !FEdit->specialValueText().isEmpty() && FEdit->dateTime() == FEdit->minimumDateTime()
        && FLine->text() == FEdit->specialValueText();
}

QString TMaskedTyping::Shown() const
{
    const QString mask = Mask();
    const QString text = FLine->text();
    // Falling back to the mask guarantees the callers a text of the mask's length.
    if (ShowsEmpty() || text.size() != mask.size())
        return mask;
    return text;
}

// Reads the text into a date and time. Parts the format does not show keep the values passed in,
// and both results are written only on success. The text must be as long as the display format.
bool TMaskedTyping::Value(const QString &Text, bool Fixup, QDate &Date, QTime &Time) const
{
    int day = Date.day(), month = Date.month(), year = Date.year();
    int hour = Time.hour(), minute = Time.minute(), second = Time.second();
    for (const TMaskPart &part : MaskParts(FEdit->displayFormat())) {
        int value = 0;
        int digits = 0;
        for (int i = part.Start; i < part.Start + part.Width; ++i) {
            const QChar c = Text.at(i);
            if (c.isDigit()) {
                value = value * 10 + c.digitValue();
                ++digits;
            } else if (c != BlankPlace || !Fixup) {
                return false;
            }
        }
        if (digits == 0)
            return false;
        switch (part.Letter.unicode()) {
        case 'd':
            day = value;
            break;
        case 'M':
            month = value;
            break;
        case 'y':
            // Counts the digits typed, not the width of the part: "25__" is completed to a full
            // year, while four digits are taken as they are.
            year = digits <= 2 ? ExpandTwoDigitYear(value, TClock::Today().year()) : value;
            break;
        case 'H':
        case 'h':
            hour = value;
            break;
        case 'm':
            minute = value;
            break;
        case 's':
            second = value;
            break;
        default:
            break;
        }
    }
    // Impossible combinations such as 31 February are caught here, as the parts are read without
    // limits of their own.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return false;
    const QDateTime wert(date, time);
    if (wert < FEdit->minimumDateTime() || wert > FEdit->maximumDateTime())
        return false;
    Date = date;
    Time = time;
    return true;
}

void TMaskedTyping::Apply(const QDate &Date, const QTime &Time)
{
    // Only the sections on display are set, so the edit's hidden half is not touched.
    if (FEdit->displayedSections() & QDateTimeEdit::DateSections_Mask)
        FEdit->setDate(Date);
    if (FEdit->displayedSections() & QDateTimeEdit::TimeSections_Mask)
        FEdit->setTime(Time);
}

void TMaskedTyping::Show(const QString &Text, int Pos)
{
    QDate date = FEdit->date();
    QTime time = FEdit->time();
    // A complete and valid text goes through the edit, which then emits its own change signals.
    if (!Text.contains(BlankPlace) && Value(Text, false, date, time)) {
        Apply(date, time);
        // The edit follows its own cursor: the part it steps with Up and Down is the one typed in.
        FLine->setCursorPosition(Pos);
        return;
    }
    // Not a value yet: shown as typed, past the edit's check of what it may show.
    const QSignalBlocker blocker(FLine);
    const QValidator *pruefer = FLine->validator();
    // The line edit does not own its validator, so taking it off does not delete it, and the same
    // one is put back after the text is set.
    FLine->setValidator(nullptr);
    FLine->setText(Text);
    FLine->setValidator(pruefer);
    FLine->setCursorPosition(Pos);
}

void TMaskedTyping::Commit()
{
    if (!FLine || ShowsEmpty())
        return;
    const QString text = FLine->text();
    const QString mask = Mask();
    // A text of another length cannot be matched to the parts and is left to the edit.
    if (text.size() != mask.size())
        return;
    QDate date = FEdit->date();
    QTime time = FEdit->time();
    if (Value(text, true, date, time)) {
        Apply(date, time);
        return;
    }
    // Clearing every digit means no entry where the edit has a text for it: the lowest value is
    // set, which shows as that text.
    if (text == mask && !FEdit->specialValueText().isEmpty()) {
        FEdit->setDateTime(FEdit->minimumDateTime());
        return;
    }
    // The value held comes back into sight.
    FEdit->setDateTime(FEdit->dateTime());
}

// Returning true consumes the key; false passes it on to the edit's own handling, as Enter needs
// after the commit.
bool TMaskedTyping::Key(QKeyEvent *Event)
{
    const int key = Event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Commit();
        return false;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Tab goes on to the next part, or out at the last one, from the part the cursor is in:
        // what was typed is taken first, and the edit told where the cursor stands.
        const int pos = FLine->cursorPosition();
        Commit();
        FLine->setCursorPosition(pos);
        return false;
    }
    // Shortcuts such as copy and paste stay with the edit.
    if (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString mask = Mask();
    const int n = int(mask.size());
    const bool leer = ShowsEmpty();
    QString text = Shown();
    // From the empty state typing starts at the first place of a blank mask. Without a selection
    // both ends of the range are equal.
    int pos = leer ? 0 : std::clamp(FLine->cursorPosition(), 0, n);
    int bisAuswahl = pos;
    if (!leer && FLine->hasSelectedText()) {
        pos = std::clamp(FLine->selectionStart(), 0, n);
        bisAuswahl = std::clamp(FLine->selectionEnd(), 0, n);
    }
    const bool auswahl = bisAuswahl > pos;

    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (auswahl) {
            BlankRange(text, mask, pos, bisAuswahl);
        } else if (key == Qt::Key_Backspace) {
            // Steps over separators to the nearest digit place: in "20.10.2005" with the cursor at
            // 3, the dot at 2 is passed and place 1 blanked, giving "2_.10.2005".
            int p = pos - 1;
            while (p >= 0 && IsSeparator(mask, p))
                --p;
            if (p < 0)
                return true;
            text[p] = BlankPlace;
            pos = p;
        } else {
            // Delete looks to the right in the same way but leaves the cursor where it is.
            int p = pos;
            while (p < n && IsSeparator(mask, p))
                ++p;
            if (p >= n)
                return true;
            text[p] = BlankPlace;
        }
        Show(text, pos);
        return true;
    }

    const QString zeichen = Event->text();
    // Keys without a printable character, such as the arrows, keep their usual effect.
    if (zeichen.size() != 1 || zeichen.at(0).unicode() < 32)
        return false;
    const QChar c = zeichen.at(0);
    if (c.isDigit()) {
        // A digit replaces the whole selection, but the separators within it stay.
        BlankRange(text, mask, pos, bisAuswahl);
        while (pos < n && IsSeparator(mask, pos))
            ++pos;
        if (pos >= n) {
            if (auswahl)
                Show(text, pos);
            return true;
        }
        // Overwrites instead of inserting, which keeps the length. A 5 typed at place 1 of
        // "1_.__.____" gives "15.__.____", and the loop moves the cursor past the dot to 3.
        text[pos++] = c;
        while (pos < n && IsSeparator(mask, pos))
            ++pos;
        Show(text, pos);
        return true;
    }
    if (mask.contains(c) && c != BlankPlace) {
        // A separator typed right behind the same one does not move the cursor. After "15" the
        // cursor already stands behind the dot, so typing the dot as well must not skip the month.
        if (pos == 0 || mask.at(pos - 1) != c) {
            const int naechster = int(mask.indexOf(c, pos));
            if (naechster >= 0)
                pos = naechster + 1;
        }
        if (leer)
            return true;
        FLine->setCursorPosition(pos);
        return true;
    }
    // Nothing else goes into a date or a time.
    return true;
}

void TMaskedTyping::Click(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton || FLine->hasSelectedText() || ShowsEmpty())
        return;
    const QString mask = Mask();
    const int n = int(mask.size());
    if (FLine->text().size() != mask.size())
        return;
    // The press has already placed the cursor; on release it moves to the start of the part it is
    // in.
    const int pos = FLine->cursorPosition();
    // Behind the text: the first part.
    if (pos >= n
        && Event->position().x()
            > FLine->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x()) {
        FLine->setCursorPosition(0);
        return;
    }
    for (const TMaskPart &part : MaskParts(FEdit->displayFormat()))
        if (pos <= part.Start + part.Width) {
            FLine->setCursorPosition(part.Start);
            return;
        }
}

bool TMaskedTyping::eventFilter(QObject *Watched, QEvent *Event)
{
    if (!FLine)
        return false;
    if (Watched == FEdit) {
        if (Event->type() == QEvent::KeyPress && FEdit->isEnabled() && !FEdit->isReadOnly())
            return Key(static_cast<QKeyEvent *>(Event));
        // The commit comes before the edit's own handling of the event, which still follows
        // because false is returned.
        if (Event->type() == QEvent::FocusOut)
            Commit();
    } else if (Watched == FLine && Event->type() == QEvent::MouseButtonRelease) {
        Click(static_cast<QMouseEvent *>(Event));
    }
    return false;
}

TDateTimePicker::TDateTimePicker(QWidget *parent)
    : QDateEdit(parent)
    , FTyping(this)
{
    setDisplayFormat(QString::fromLatin1(DateFormats::ShortDate));
    // Date 0, 30 December 1899, is the program's empty date (no entry shown): it is the lowest
    // date and shows as blank instead of a day nobody chose.
    setMinimumDate(DateTimeToDate(0));
    setSpecialValueText(QStringLiteral(" "));
    // Reports each change of date except those made through SetDate, which raises FQuiet for the
    // duration of the call.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!FQuiet)
            Change();
    });
}

TDateTime TDateTimePicker::Date() const
{
    return DateToDateTime(date());
}

void TDateTimePicker::SetDate(TDateTime value)
{
    FQuiet = true;
    setDate(DateTimeToDate(value));
    FQuiet = false;
}

void TDateTimePicker::Change()
{
    if (OnChange)
        OnChange(this);
}

TTimePicker::TTimePicker(QWidget *parent)
    : QTimeEdit(parent)
    , FTyping(this)
{
    // No text for an empty value is set here, so times that are blanked out return to the value
    // held on commit.
    setDisplayFormat(QString::fromLatin1(DateFormats::ShortTime));
}

} // namespace opv
