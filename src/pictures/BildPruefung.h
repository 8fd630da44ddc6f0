#pragma once
// Why a picture cannot be taken or shown: a file that cannot be read, one that holds no picture
// in a format the program reads, a picture larger than a picture may be, or a damaged or
// incomplete one; found from the header and the structure without decoding, and said in German.
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

class QByteArray;
class QObject;

namespace opv {

enum class TBildFehlerArt { Keiner, NichtLesbar, KeinBild, ZuGross, Beschaedigt, LeinwandZuGross };

struct TBildFehler
{
    TBildFehlerArt Art = TBildFehlerArt::Keiner;
    // A picture too large: the pixel size its header gives and the most pixels a picture of its
    // depth may have. A picture (a GIF's canvas) larger than its bytes can fill: the size its
    // header declares and the most pixels the file's bytes can fill.
    QSize Groesse;
    int64_t HoechstPixel = 0;
    // The file's size, for a picture larger than its bytes can fill.
    int64_t Bytes = 0;

    bool Ok() const { return Art == TBildFehlerArt::Keiner; }
    static TBildFehler Von(TBildFehlerArt Art) { return {Art, {}, 0, 0}; }
};

// The file's header and structure: a regular readable file, a picture format Qt's readers know,
// within the pixel limit of the decoders and the pixels its bytes can fill, and, for JPEG and
// PNG, complete up to its end marker.
// A JPEG cut short decodes without error (its missing rows grey), hence the look at its end.
TBildFehler PruefeBildDatei(const QString &Datei);
// The same for a picture held as bytes.
TBildFehler PruefeBildDaten(const QByteArray &Bytes);

// The reason in a few words, for a placeholder or after a file's name: "zu groß (30000 × 30000
// Pixel, höchstens 268 Megapixel)", "kein Bild bzw. unbekanntes Bildformat", "beschädigt oder
// unvollständig", "nicht vorhanden oder nicht lesbar", "Bildfläche von 28679 × 2053 Pixel, die
// 69 Byte der Datei füllen höchstens 0 Megapixel". Empty without a fault.
QString BildFehlerGrund(const TBildFehler &Fehler);

// A file name and why it could not be loaded.
using TBildDateiFehler = std::pair<QString, TBildFehler>;

// The message's lines: the files (by name, without folder) with their reasons, then Zusatz when
// given.
QStringList BildFehlerZeilen(const std::vector<TBildDateiFehler> &Fehler, const QString &Zusatz);
// Shows the message "Bild nicht geladen!" (or "Bilder nicht geladen!") over Owner; nothing for
// an empty list.
void ZeigeBildFehler(QObject *Owner,
                     const std::vector<TBildDateiFehler> &Fehler,
                     const QString &Zusatz = QString());

} // namespace opv
