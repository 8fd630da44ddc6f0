#include "base/DateTime.h"
#include "base/Rounding.h"

#include <cmath>

namespace opv {

QDate DateEpoch()
{
    return QDate(1899, 12, 30);
}

TDateTime DateToDateTime(const QDate &date)
{
    return static_cast<double>(DateEpoch().daysTo(date));
}

TDateTime TimeToDateTime(const QTime &time)
{
    return time.msecsSinceStartOfDay() / MSecsPerDay;
}

TDateTime QDateTimeToDateTime(const QDateTime &dateTime)
{
    const double days = DateToDateTime(dateTime.date());
    const double time = TimeToDateTime(dateTime.time());
    // Before the epoch the time still counts forwards from the day's midnight.
    return days < 0 ? days - time : days + time;
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    const double days = std::trunc(value);
    qint64 msecs = Round(std::fabs(value - days) * MSecsPerDay);
    qint64 dayCount = static_cast<qint64>(days);
    if (msecs >= 86400000) {
        msecs -= 86400000;
        dayCount += value < 0 ? -1 : 1;
    }
    return QDateTime(DateEpoch().addDays(dayCount), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

QDate DateTimeToDate(TDateTime value)
{
    return DateTimeToQDateTime(value).date();
}

QTime DateTimeToTime(TDateTime value)
{
    return DateTimeToQDateTime(value).time();
}

TDateTime EncodeDate(int year, int month, int day)
{
    return DateToDateTime(QDate(year, month, day));
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    return TimeToDateTime(QTime(hour, minute, second, msec));
}

QString FormatDate(const QDate &date)
{
    return date.toString(QString::fromLatin1(DateFormats::ShortDate));
}

QString FormatDate(TDateTime value)
{
    return FormatDate(DateTimeToDate(value));
}

QString FormatTime(const QTime &time, bool withSeconds)
{
    return time.toString(QString::fromLatin1(withSeconds ? DateFormats::LongTime : DateFormats::ShortTime));
}

QString FormatTime(TDateTime value, bool withSeconds)
{
    return FormatTime(DateTimeToTime(value), withSeconds);
}

QString FormatDateTime(TDateTime value)
{
    return FormatDate(value) + QLatin1Char(' ') + FormatTime(value, true);
}

} // namespace opv
