/*
 * Writes dates and times digit by digit into a string. Date and time both go through Zerlege,
 * which splits an instant into day and milliseconds, so they agree on when a day ends.
 */
#include "dialogs/data/TerminFormate.h"

#include "base/Rounding.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <cstdint>

namespace opv {

namespace {

// Expects a value not below 0 and keeps its last two digits: 7 gives "07", 123 gives "23".
void ZweiZiffern(QString &Ziel, int32_t Wert)
{
    Ziel += QChar(char16_t(u'0' + Wert / 10 % 10));
    Ziel += QChar(char16_t(u'0' + Wert % 10));
}

// Day and milliseconds of the instant as the platform's conversion splits it.
void Zerlege(TDateTime Wert, QDate &Datum, int32_t &MSecs)
{
    // Written as a negation so that NaN also takes this way, not just negative values.
    if (!(Wert >= 0)) {
        const QDateTime dt = DateTimeToQDateTime(Wert);
        Datum = dt.date();
        MSecs = dt.time().msecsSinceStartOfDay();
        return;
    }
    double tage = std::floor(Wert);
    int64_t ms = int64_t(Round((Wert - tage) * MSecsPerDay));
    // Rounding can fill up the day: 0.9999999999 gives 86400000 ms, which becomes 0 ms of the next
    // day.
    if (ms >= 86400000) {
        ms -= 86400000;
        tage += 1;
    }
    Datum = DateEpoch().addDays(int64_t(tage));
    MSecs = int32_t(ms);
}

} // namespace

int32_t TagesMillisekunden(TDateTime Wert)
{
    QDate datum;
    int32_t ms = 0;
    Zerlege(Wert, datum, ms);
    return ms;
}

void AppendKurzDatum(QString &Ziel, TDateTime Wert)
{
    QDate datum;
    int32_t ms = 0;
    Zerlege(Wert, datum, ms);
    int jahr = 0;
    int monat = 0;
    int tag = 0;
    datum.getDate(&jahr, &monat, &tag);
    ZweiZiffern(Ziel, tag);
    Ziel += QLatin1Char('.');
    ZweiZiffern(Ziel, monat);
    Ziel += QLatin1Char('.');
    ZweiZiffern(Ziel, jahr / 100);
    ZweiZiffern(Ziel, jahr % 100);
}

// Seconds and minutes are cut off, not rounded: 18:05:59.9 gives "18:05".
void AppendZeit(QString &Ziel, TDateTime Wert, bool MitSekunden)
{
    const int32_t sekunden = TagesMillisekunden(Wert) / 1000;
    ZweiZiffern(Ziel, sekunden / 3600);
    Ziel += QLatin1Char(':');
    ZweiZiffern(Ziel, sekunden / 60 % 60);
    if (MitSekunden) {
        Ziel += QLatin1Char(':');
        ZweiZiffern(Ziel, sekunden % 60);
    }
}

QString KurzDatum(TDateTime Wert)
{
    QString text;
    AppendKurzDatum(text, Wert);
    return text;
}

QString KurzZeit(TDateTime Wert)
{
    QString text;
    AppendZeit(text, Wert, false);
    return text;
}

} // namespace opv
