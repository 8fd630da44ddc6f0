#pragma once
// Print packages (".pvp"): one layout with everything needed to print it elsewhere (the fonts
// of its fields, the place for sun and moon, every calendar data collection, the zodiac
// settings, the picture pool, the document, its holiday choice and pictures, and the fields).
// Large packages are stored as numbered parts.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QIODevice;

namespace opv {

class TLayoutDatei;

// Every package is cut into parts of this size when larger.
constexpr int64_t DruckDateiTeilGroesse = 5242880;

// Writes the package of the file's open layout into the stream; Schritt is called after each of
// the sections 5 to 24.
void DruckDateiErzeugen(QIODevice &Stream,
                        const TLayoutDatei &Datei,
                        const std::function<void()> &Schritt = {});

// Stores the package as the file: written through a temporary file that replaces the chosen one
// only when complete; when larger than a part, cut into "<name>01", "<name>02", ... and the
// whole file removed; parts of an earlier, larger package past the new count are removed.
// Returns the number of parts (1 for an uncut file); raises EInOutError with a German message
// when the file or a part cannot be written, leaving an earlier package as it was.
int32_t DruckDateiSpeichern(const QString &Datei,
                            const TLayoutDatei &Layout,
                            const std::function<void()> &Schritt = {});

// What DruckDateiSpeichern does with any writer: the bytes Schreibe puts into the stream stored
// as the file or its parts.
int32_t DruckDateiAblegen(const QString &Datei, const std::function<void(QIODevice &)> &Schreibe);

// The name of part n (1 based): the file name with the number as two digits appended.
QString DruckDateiTeil(const QString &Datei, int32_t Nummer);

// What reading a package came to: Grund (German) says why it was refused or failed, empty when
// it was read; NeueSchriften are the fonts it put into the program's own font folder.
struct TDruckDateiLesen
{
    bool Gelesen = false;
    QString Grund;
    QStringList NeueSchriften;
};

// Reads a package into a new document beside the open layout's, which takes its place only when
// the package was read whole; "<name>.pvp01" is first joined with its further parts into
// "<name>.pvp", which is read then. The head is tested before anything is read: the magic, the
// package version (1), the layout version (23) and the file version (32). The package's calendar
// data, place and zodiac settings replace the user's and DatenAusDruckdatei is set; a package
// that fails leaves the open document, the data and the mark as they were. Stand is called with
// the position in the bytes now and then.
TDruckDateiLesen DruckDateiLesen(const QString &Datei,
                                 TLayoutDatei &Layout,
                                 const std::function<void(int64_t Stand)> &Stand = {});
TDruckDateiLesen DruckDateiLesen(const QByteArray &Bytes,
                                 TLayoutDatei &Layout,
                                 const std::function<void(int64_t Stand)> &Stand = {});

// The user's own place, calendar data and zodiac settings back, as they were before the first
// package was read, and DatenAusDruckdatei cleared; the caller reads the options and data files
// again over them. Nothing while no package was read.
void DatenVorDruckdateiZurueck();

} // namespace opv
