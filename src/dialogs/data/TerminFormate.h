#pragma once
// The German date and time texts of appointment lists and exports, written digit by digit: a
// list of ten thousand appointments formats forty thousand of them.
#include "base/DateTime.h"

#include <QString>

namespace opv {

// "dd.MM.yyyy" of the instant's day.
void AppendKurzDatum(QString &Ziel, TDateTime Wert);
// "HH:mm", or "HH:mm:ss" with seconds, of the instant rounded to the millisecond.
void AppendZeit(QString &Ziel, TDateTime Wert, bool MitSekunden);
// The milliseconds of the instant's time of day, rounded as the platform's conversion does.
int32_t TagesMillisekunden(TDateTime Wert);

QString KurzDatum(TDateTime Wert);
QString KurzZeit(TDateTime Wert);

} // namespace opv
