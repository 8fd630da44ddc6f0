#pragma once
// Small helpers of the calendar tests: a data folder of their own and typed values spelled out
// byte by byte, so that expected files are built independently of the writer.
#include "base/DateTime.h"
#include "base/Optionen.h"
#include "calendar/OPV_Bundeslaender.h"
#include "support/TestFiles.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_LayoutFeiertage.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

namespace opv::test {

// A calendar date as the design stores it.
inline TDateTime D(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

// A date and time of day.
inline TDateTime At(int year, int month, int day, int hour, int minute = 0)
{
    return EncodeDate(year, month, day) + (hour * 60 + minute) / 1440.0;
}

// Points the data folder at a fresh temporary folder for the life of the object.
class TempDataFolder
{
public:
    TempDataFolder()
        : FOld(Optionen().RootPath)
    {
        Optionen().RootPath = FFolder.path() + QLatin1Char('/');
    }
    ~TempDataFolder() { Optionen().RootPath = FOld; }

    QString Path(const QString &name) const { return Optionen().RootPath + name; }
    void Put(const QString &name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QByteArray Get(const QString &name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir FFolder;
    QString FOld;
};

// The built-in holidays computed for a year, looked up through an open layout whose first
// selection is Germany (limited to one unit when given), for the life of the object.
class GermanHolidays
{
public:
    explicit GermanHolidays(uint16_t year, TOrgEinheit unit = OE_XY)
    {
        Feiertage().Clear();
        Feiertage().StandardFeiertageAlle();
        BerechneFeiertage(year, true);
        TLHFeiertagInfo &info = FAuswahl.GetInfo(0);
        info.FAnzStaat = st_DE;
        info.FNurOrgEinh = unit != OE_XY;
        info.FAnzOrgEinh = unit;
        SetAktLayoutFeiertage(&FAuswahl);
        AktualisiereFeiertage(year, true);
    }
    ~GermanHolidays()
    {
        SetAktLayoutFeiertage(nullptr);
        FTHFeiertage().Clear();
    }

private:
    TLayoutFeiertage FAuswahl;
};

// Typed values as the stream stores them.
inline QByteArray VStr(const char *text)
{
    const QByteArray bytes(text);
    return QByteArray(1, char(6)) + char(bytes.size()) + bytes;
}
inline QByteArray VUtf8(const char *text)
{
    const QByteArray bytes(text);
    QByteArray out(1, char(20));
    for (int i = 0; i < 4; ++i)
        out += char((uint32_t(bytes.size()) >> (8 * i)) & 0xFF);
    return out + bytes;
}
inline QByteArray VInt(int32_t value)
{
    QByteArray out;
    if (value >= -128 && value <= 127) {
        out += char(2);
        out += char(int8_t(value));
    } else if (value >= -32768 && value <= 32767) {
        out += char(3);
        out += char(value & 0xFF);
        out += char((value >> 8) & 0xFF);
    } else {
        out += char(4);
        for (int i = 0; i < 4; ++i)
            out += char((uint32_t(value) >> (8 * i)) & 0xFF);
    }
    return out;
}
inline QByteArray VBool(bool value)
{
    return QByteArray(1, char(value ? 9 : 8));
}
inline QByteArray Cat(std::initializer_list<QByteArray> parts)
{
    QByteArray out;
    for (const QByteArray &part : parts)
        out += part;
    return out;
}

inline QString FixturePath(const char *name)
{
    return FixturePath(QStringLiteral("calendar/") + QLatin1String(name));
}

// One line of the table of statutory days off written from the holiday laws
// (tests/fixtures/calendar/make_public_holidays_table.py): a country or unit, a year and its days
// off from Monday to Saturday.
struct TGesetzlicheFreieTage
{
    QString Region;
    TStaat Staat = st_XY;
    TOrgEinheit Einheit = OE_XY;
    int Jahr = 0;
    std::vector<QDate> Tage;
};

// The table's lines. The region names are matched against member names written out here, not
// against the program's tables.
inline std::vector<TGesetzlicheFreieTage> GesetzlicheFreieTage()
{
    static const char *const unitNames[]
        = {"DE_BW", "DE_BY", "DE_BE", "DE_BB", "DE_HB", "DE_HH", "DE_HE", "DE_MV", "DE_NI",
           "DE_NW", "DE_RP", "DE_SL", "DE_SN", "DE_ST", "DE_SH", "DE_TH", "OE_XY", "AT_BL",
           "AT_KN", "AT_NI", "AT_OB", "AT_SB", "AT_SM", "AT_TI", "AT_VA", "AT_WI", "CH_AG",
           "CH_AI", "CH_AR", "CH_BE", "CH_BL", "CH_BS", "CH_FR", "CH_GE", "CH_GL", "CH_GR",
           "CH_JU", "CH_LU", "CH_NE", "CH_NW", "CH_OW", "CH_SG", "CH_SH", "CH_SO", "CH_SZ",
           "CH_TG", "CH_TI", "CH_UR", "CH_VD", "CH_VS", "CH_ZG", "CH_ZH"};
    static const std::map<QString, TStaat> countryCodes {
        {"DE", st_DE}, {"AT", st_AT}, {"CH", st_CH}, {"LI", st_LI}, {"LU", st_LU}, {"NL", st_NL},
        {"BE", st_BE}, {"DK", st_DK}, {"FR", st_FR}, {"PL", st_PL}, {"CZ", st_CZ}};
    QFile file(FixturePath("public_holidays.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("public_holidays.txt is missing");
    std::vector<TGesetzlicheFreieTage> lines;
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.startsWith(QLatin1Char('#')) || line.isEmpty())
            continue;
        QStringList fields = line.split(QLatin1Char(' '));
        TGesetzlicheFreieTage entry;
        entry.Region = fields.takeFirst();
        entry.Jahr = fields.takeFirst().toInt();
        if (entry.Region.size() > 2) {
            const auto found = std::find(std::begin(unitNames), std::end(unitNames), entry.Region);
            if (found == std::end(unitNames))
                throw std::runtime_error("unknown unit " + entry.Region.toStdString());
            entry.Einheit = TOrgEinheit(found - std::begin(unitNames));
        }
        const auto country = countryCodes.find(entry.Region.left(2));
        if (country == countryCodes.end())
            throw std::runtime_error("unknown country " + entry.Region.toStdString());
        entry.Staat = country->second;
        for (const QString &day : fields)
            entry.Tage.push_back(QDate::fromString(day, Qt::ISODate));
        lines.push_back(entry);
    }
    return lines;
}

} // namespace opv::test
