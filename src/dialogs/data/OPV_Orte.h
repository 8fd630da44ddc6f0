#pragma once
// The list of places "Orte.txt" in the data folder: one place a line, the name before the first
// "=", then latitude, longitude and the offset of the local time in fixed two-digit fields
// ("Kassel=51,19|09,29Ö+00"). The file is read whole (valid UTF-8 as such, else Windows-1252)
// and written as Windows-1252 when every character has a place there, else as UTF-8 with a
// byte-order mark, replacing the previous file only when the new one is complete.
#include "calendar/OPV_Moonstuff.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

namespace opv {

inline constexpr const char *OrteDateiName = "Orte.txt";
// Larger files are refused: a list of places never comes near it.
inline constexpr qint64 OrteMaxBytes = 1024 * 1024;
// Degrees of latitude and longitude the inputs take (the fields hold two digits).
inline constexpr int32_t OrteBreiteMax = 89;
inline constexpr int32_t OrteLaengeMax = 89;
inline constexpr int32_t OrteStundenMax = 3;

// One place as the dialog edits it.
struct TOrtsDaten
{
    QString Name;
    int32_t BreiteG = 0;
    int32_t BreiteM = 0;
    int32_t LaengeG = 0;
    int32_t LaengeM = 0;
    bool West = false;
    int32_t Stunden = 0;

    bool operator==(const TOrtsDaten &) const = default;
};

// The line of a place: name, "=", the two-digit fields, "W" or "Ö", the offset's sign and hours.
QString OrtsZeile(const TOrtsDaten &Ort);
// The place of a line. The name ends at the first "=" (a line without one is all name); a field
// that is missing or no number reads as 0, and nothing is read beyond the line's end. Every
// marker but "W" means east.
TOrtsDaten LiesOrtsZeile(QStringView Zeile);
// The name of a line, the text before its first "=".
QStringView OrtsName(QStringView Zeile);
// The place as the program keeps it: degrees with minutes as fractions, west positive.
TOrtslage OrtslageAus(const TOrtsDaten &Ort);

// The lines of the file's bytes, empty ones left out.
QStringList OrteZeilen(const QByteArray &Bytes);
// Sorted as the list shows them: by the line, ignoring case and accents first ("ß" as "ss"),
// then by its characters.
void OrteSortieren(QStringList &Zeilen);
// The index where a line goes into sorted lines.
qsizetype OrteEinfuegeStelle(const QStringList &Zeilen, const QString &Zeile);
// The file's bytes: every line followed by CR LF.
QByteArray OrteBytes(const QStringList &Zeilen);

// The file in the data folder.
QString OrteDateiPfad();
// Copies the program's own list from the shared folder when the data folder has none.
void OrteDateiBereitstellen();
// Reads and sorts the lines; false with a German message when the file cannot be read or is too
// large.
bool OrteLesen(const QString &Datei, QStringList &Zeilen, QString &Fehler);
// Replaces the file; false with a German message, the previous file staying intact.
bool OrteSchreiben(const QString &Datei, const QStringList &Zeilen, QString &Fehler);

} // namespace opv
