#pragma once
// Reading barcodes back with other makers' tools, so that tests judge the drawn symbols by an
// independent decoder (zbar) and, where zbar has no decoder (standard 2 of 5), by another
// encoder's module table (zint).
#include <QImage>
#include <QString>

#include <vector>

namespace opv::test {

struct TGelesenerCode
{
    // zbar's name of the symbology: "EAN-13", "EAN-8", "I2/5", "CODE-39", "CODE-128".
    QString Typ;
    // The data as zbar gives it: EAN with its check digit, Code 39 without start and stop and
    // without full-ASCII expansion (the raw character pairs), Code 128 as text.
    QString Daten;

    bool operator==(const TGelesenerCode &) const = default;
};

// Every symbol zbar finds in the picture, scanning rows and columns (a symbol turned by 90
// degrees is found too). Interleaved 2 of 5 is read from two digits on.
std::vector<TGelesenerCode> LeseStrichcodes(const QImage &Bild);

// The text of a full-ASCII Code 39 symbol from the characters zbar reads, by the standard's
// table of pairs ("+A" "a", "/A" "!", "%F" ";", "$A" control character 1, ...); a pair the
// table does not know is kept as it stands.
QString Code39VollAscii(const QString &Roh);

// The module row of standard (industrial) 2 of 5 for the digits as zint encodes it without a
// check digit: "1" for a dark module, "0" for a light one, no quiet zone. Empty when zint refuses.
QString ModulFolge2of5Zint(const QString &Digits);

// The first module row of any zint symbology (BARCODE_* of zint.h) for the data, in the same
// form: Code 39 with its start and stop, Code 128 with start, check and stop, EAN without the
// digits. Empty when zint refuses.
QString ModulFolgeZint(int Symbologie, const QString &Daten);

// The module row read from one pixel row of a picture: the dark runs and light runs between
// the first and the last dark pixel, each run's length divided by the module width and rounded.
// Dark is a grey value below 128.
QString ModulFolgeAusZeile(const QImage &Bild, int Zeile, double ModulBreite);

} // namespace opv::test
