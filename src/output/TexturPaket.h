#pragma once
// A texture package as the maker's server offers it: a zip archive of pictures and a text. Only
// plain file names are taken (no folders, no "..", no absolute names, no links), only pictures
// and ".txt" files are written, and entry sizes, the total and the number of entries are capped,
// whatever the archive claims.
#include "base/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace opv {

// A package that is no archive, breaks one of the rules, exceeds a cap or cannot be written.
// German message.
class ETexturPaket : public Exception
{
public:
    using Exception::Exception;
};

struct TPaketGrenzen
{
    qint64 MaxEintrag = 16 * 1024 * 1024;
    qint64 MaxGesamt = 128 * 1024 * 1024;
    int MaxAnzahl = 500;
};

// The picture endings a package may bring (lower case, without the dot).
const QStringList &PaketBildEndungen();

// Unpacks the archive into the folder (made when missing): all or nothing, so that a refused
// package leaves the folder as it was. Returns the written pictures (full paths) in archive
// order. Files of the same name are replaced.
QStringList EntpackeTexturPaket(const QByteArray &Zip,
                                const QString &Ordner,
                                const TPaketGrenzen &Grenzen = {});

} // namespace opv
