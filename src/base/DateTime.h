#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace opv {

// Days since 30 December 1899; the fraction is the time of day. For values below zero the
// fraction still counts forwards from midnight of the day (-1.25 is 29 December 1899, 06:00).
using TDateTime = double;

inline constexpr double MSecsPerDay = 86400000.0;

QDate DateEpoch();

TDateTime DateToDateTime(const QDate &date);
TDateTime TimeToDateTime(const QTime &time);
TDateTime QDateTimeToDateTime(const QDateTime &dateTime);
QDate DateTimeToDate(TDateTime value);
QTime DateTimeToTime(TDateTime value);
QDateTime DateTimeToQDateTime(TDateTime value);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);

// The German date and time formats, fixed here rather than taken from the locale database.
namespace DateFormats {
inline const char *const ShortDate = "dd.MM.yyyy";
inline const char *const ShortTime = "HH:mm";
inline const char *const LongTime = "HH:mm:ss";
} // namespace DateFormats

QString FormatDate(const QDate &date);
QString FormatDate(TDateTime value);
QString FormatTime(const QTime &time, bool withSeconds = false);
QString FormatTime(TDateTime value, bool withSeconds = false);
QString FormatDateTime(TDateTime value);

} // namespace opv
