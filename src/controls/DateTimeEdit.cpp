#include "controls/DateTimeEdit.h"

#include <QSignalBlocker>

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
    for (const QChar c : sample) {
        if (c.isDigit()) {
            value = value * 10 + c.digitValue();
            inGroup = true;
            if (value > 100000)
                return false;
            continue;
        }
        separator = c;
        if (inGroup && count < 3)
            groups[size_t(count++)] = value;
        inGroup = false;
        value = 0;
        if (++separators == 3)
            break;
    }
    if (inGroup && count < 3)
        groups[size_t(count++)] = value;
    return count == 3;
}

void AppendDateTimeField(TDateTimeFields &fields, TDateTimeField field, bool last, QChar separator)
{
    static const char *const codes[] = {"dd", "mm", "yy", "yyyy", "hh", "nn", "ss"};
    const QString code = QString::fromLatin1(codes[field]);
    const int32_t index = fields.FieldCount++;
    fields.Order[size_t(index)] = field;
    fields.Start[size_t(index)] = int32_t(fields.Format.size()) + 1;
    fields.Width[size_t(index)] = int32_t(code.size());
    fields.Format += code;
    fields.Blank += QString(code.size(), QLatin1Char(' '));
    fields.Zero += QString(code.size(), QLatin1Char('0'));
    if (!last) {
        fields.Format += separator;
        fields.Blank += separator;
        fields.Zero += separator;
    }
}

QString MaskOfZeroText(QString zero, QChar dateSeparator, QChar timeSeparator)
{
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
    return value == 10 ? dtfMonth : value == 20 ? dtfDay : value <= 2000 ? dtfYear2 : dtfYear4;
}

TDateTimeField TimeFieldOfReference(int32_t value)
{
    return value == 10 ? dtfHour : value == 20 ? dtfMinute : dtfSecond;
}

} // namespace

TDateTimeFields ProbeDateFields(const QString &sample)
{
    TDateTimeFields fields;
    QChar separator;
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
    fields.MaskHM
        = MaskOfZeroText(fields.Zero.left(5), QChar(), separator) + QStringLiteral("; ;_");
    return fields;
}

TDateTimeFields CombineDateTimeFields(const TDateTimeFields &date, const TDateTimeFields &time)
{
    TDateTimeFields fields;
    fields.DateSeparator = date.DateSeparator;
    fields.TimeSeparator = time.TimeSeparator;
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
    static const TDateTimeFields fields = ProbeDateFields(FormatDate(QDate(2005, 10, 20)));
    return fields;
}

const TDateTimeFields &TimeEditFields()
{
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
    QString body = mask.startsWith(QLatin1Char('!')) ? mask.mid(1) : mask;
    QChar blank = QLatin1Char('_');
    const qsizetype end = body.indexOf(QLatin1Char(';'));
    if (end >= 0) {
        const qsizetype last = body.lastIndexOf(QLatin1Char(';'));
        if (last + 1 < body.size())
            blank = body.at(last + 1);
        body.truncate(end);
    }
    static const QString qtMeta = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    auto literal = [&](QChar c) {
        return qtMeta.contains(c) ? QString(QLatin1Char('\\')) + c : QString(c);
    };
    QString result;
    for (const QChar c : body) {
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
    const int32_t first = currentYear - TwoDigitYearWindow;
    int32_t year = first / 100 * 100 + twoDigitYear % 100;
    if (year < first)
        year += 100;
    return year;
}

void FormatDateTimeEdit(bool WithSeconds, uint8_t Kind, QString &Text, double Value)
{
    const TDateTimeFields &fields = TimeEditFields();
    if (Value < 0) {
        if (Kind == 0)
            Text.clear();
        else if (Kind == 1)
            Text = WithSeconds ? fields.Blank : fields.Blank.left(5);
        return;
    }
    if (Kind == 2 && Value == 0) {
        Text.clear();
        return;
    }
    const QTime time = DateTimeToTime(Value);
    QString text = WithSeconds ? fields.Format : fields.Format.left(5);
    text.replace(QStringLiteral("hh"),
                 QStringLiteral("%1").arg(time.hour(), 2, 10, QLatin1Char('0')));
    text.replace(QStringLiteral("nn"),
                 QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')));
    text.replace(QStringLiteral("ss"),
                 QStringLiteral("%1").arg(time.second(), 2, 10, QLatin1Char('0')));
    Text = text;
}

TDateTimePicker::TDateTimePicker(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QString::fromLatin1(DateFormats::ShortDate));
    // Date 0, 30 December 1899, is the program's empty date (no entry shown): it is the lowest
    // date and shows as blank instead of a day nobody chose.
    setMinimumDate(DateTimeToDate(0));
    setSpecialValueText(QStringLiteral(" "));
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

} // namespace opv
