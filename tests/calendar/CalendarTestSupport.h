#pragma once
// Small helpers of the calendar tests: a data folder of their own and typed values spelled out
// byte by byte, so that expected files are built independently of the writer.
#include "base/Optionen.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_LayoutFeiertage.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <initializer_list>

namespace opv::test {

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

} // namespace opv::test
