/*
 * Judges a picture in two stages, without decoding its pixels, and turns the verdict into German
 * text. PruefeKopf first asks Qt's reader for format, size and depth; only a picture that passes
 * goes on to PruefeEnde, which needs all the bytes to look for the end and to compare the declared
 * size with them. Files and byte arrays share both stages and differ only in the callbacks that
 * supply readers and bytes. The resulting TBildFehler carries the numbers that the message
 * functions put into their lines.
 */
#include "pictures/BildPruefung.h"

#include "controls/ExtDlg.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace opv {

namespace {

// More files than this are summed up in one line.
constexpr size_t ZeilenHoechstens = 10;

// Whether the JPEG runs from its start marker through its segments and its entropy-coded data to
// the end marker. Bytes between segments are passed over, as decoders do.
bool JpegVollstaendig(const QByteArray &Bytes)
{
    const auto *b = reinterpret_cast<const uint8_t *>(Bytes.constData());
    const qsizetype n = Bytes.size();
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return false;
    // Returns n when no 0xFF is left, so callers compare with n; the check in front keeps memchr
    // inside the bytes.
    const auto naechstesFF = [b, n](qsizetype Ab) -> qsizetype {
        if (Ab >= n)
            return n;
        const void *ff = std::memchr(b + Ab, 0xFF, size_t(n - Ab));
        return ff ? static_cast<const uint8_t *>(ff) - b : n;
    };
    qsizetype i = 2;
    while ((i = naechstesFF(i)) < n) {
        while (i < n && b[i] == 0xFF)
            ++i; // fill bytes
        if (i >= n)
            return false;
        const uint8_t marker = b[i++];
        if (marker == 0xD9)
            return true;
        // These codes carry no length field, so reading one here would take unrelated bytes for a
        // length.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (i + 2 > n)
            return false;
        // The length is big-endian and counts its own two bytes, hence the minimum of 2: the bytes
        // 00 10 give 16, and i moves 16 bytes on, to just behind the segment.
        const qsizetype laenge = (qsizetype(b[i]) << 8) | b[i + 1];
        if (laenge < 2 || i + laenge > n)
            return false;
        i += laenge;
        if (marker != 0xDA)
            continue;
        // The scan's data ends at the first marker that is neither a stuffed zero nor a restart.
        for (;;) {
            qsizetype j = naechstesFF(i);
            if (j >= n)
                return false;
            while (j < n && b[j] == 0xFF)
                ++j;
            if (j >= n)
                return false;
            if (b[j] == 0x00 || (b[j] >= 0xD0 && b[j] <= 0xD7)) {
                i = j + 1;
                continue;
            }
            // Steps back to the 0xFF before the code, so that the outer loop reads this marker
            // itself; it may be the end marker, a table or the next scan of a progressive JPEG.
            i = j - 1;
            break;
        }
    }
    // The bytes ran out before an end marker came.
    return false;
}

// Whether the PNG's chunks lie whole in the bytes up to the end chunk.
bool PngVollstaendig(const QByteArray &Bytes)
{
    static constexpr char Signatur[] = "\x89PNG\r\n\x1a\n";
    const qsizetype n = Bytes.size();
    if (n < 8 || std::memcmp(Bytes.constData(), Signatur, 8) != 0)
        return false;
    qsizetype i = 8;
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each. After the
    // signature a header chunk with 13 data bytes moves i from 8 to 33.
    while (i + 12 <= n) {
        const uint32_t laenge = qFromBigEndian<uint32_t>(Bytes.constData() + i);
        // The loop condition keeps n - i - 12 from going negative, and comparing with the
        // remainder avoids a sum that could overflow. The test precedes the one for IEND, so the
        // end chunk must be whole too; checksums are not verified.
        if (laenge > 0x7FFFFFFFu || qsizetype(laenge) > n - i - 12)
            return false;
        if (std::memcmp(Bytes.constData() + i + 4, "IEND", 4) == 0)
            return true;
        i += 12 + qsizetype(laenge);
    }
    return false;
}

// A reader with the buffer it reads from, when it reads bytes (the reader goes first).
struct TLeser
{
    std::unique_ptr<QBuffer> Puffer;
    std::unique_ptr<QImageReader> Leser;
    QImageReader *operator->() const { return Leser.get(); }
};
using TLeserQuelle = std::function<TLeser(const QByteArray &Format)>;

// The header's verdict, with the format and the size it declares (invalid when its reader tells
// none). Every question goes to a reader of its own: Qt's handlers leave the device where their
// last question left it.
TBildFehler PruefeKopf(const TLeserQuelle &Leser, QByteArray &Format, QSize &Groesse)
{
    QByteArray format;
    {
        const auto leser = Leser({});
        if (!leser->canRead())
            return TBildFehler::Von(TBildFehlerArt::KeinBild);
        format = leser->format();
    }
    // Set before the size is examined, because PruefeEnde chooses its end check by this name.
    Format = format;
    const auto leser = Leser(format);
    // Without a declared size the limit cannot be tested here; the picture passes this stage and
    // Groesse stays invalid.
    if (!leser->supportsOption(QImageIOHandler::Size))
        return {};
    const QSize groesse = leser->size();
    Groesse = groesse;
    if (!groesse.isValid() || groesse.isEmpty())
        return TBildFehler::Von(TBildFehlerArt::Beschaedigt);
    // At least 4 bytes are counted per pixel, even for shallower formats. A 64-bit format counts
    // 8, which halves the permitted number of pixels.
    int64_t bytesJePixel = 4;
    const QImage::Format pixel = Leser(format)->imageFormat();
    if (pixel != QImage::Format_Invalid)
        bytesJePixel = std::max<int64_t>(4, QImage::toPixelFormat(pixel).bitsPerPixel() / 8);
    const int64_t hoechst = ImageByteLimit() / bytesJePixel;
    // Widened before multiplying: 65536 × 65536 is 4294967296, too much for a 32-bit int.
    if (int64_t(groesse.width()) * groesse.height() > hoechst)
        return {TBildFehlerArt::ZuGross, groesse, hoechst, 0};
    return {};
}

// JPEG and PNG end in a marker of their own, pictures of other formats that end early fail to
// decode; the declared pixels must be ones the bytes can fill (a GIF's canvas counts).
TBildFehler
PruefeEnde(const QByteArray &Format, const QSize &Groesse, const std::function<QByteArray()> &Bytes)
{
    // Fetched once and for every format, since the comparison with the declared size below needs
    // the bytes as well.
    const QByteArray bytes = Bytes();
    if (Format == "jpeg" || Format == "jpg") {
        if (!JpegVollstaendig(bytes))
            return TBildFehler::Von(TBildFehlerArt::Beschaedigt);
    } else if (Format == "png") {
        if (!PngVollstaendig(bytes))
            return TBildFehler::Von(TBildFehlerArt::Beschaedigt);
    }
    const TPictureFill fuellung = PictureFill(bytes, Format, Groesse);
    if (fuellung.BeyondItsBytes())
        return {TBildFehlerArt::LeinwandZuGross, fuellung.Declared, fuellung.Fillable,
                fuellung.Bytes};
    return {};
}

QString Megapixel(int64_t Pixel)
{
    // Integer division drops the remainder: 268435456 pixels give 268, and fewer than a million
    // give 0.
    return QString::number(Pixel / 1000000);
}

} // namespace

TBildFehler PruefeBildDatei(const QString &Datei)
{
    const QFileInfo info(Datei);
    if (!info.isFile() || !info.isReadable())
        return TBildFehler::Von(TBildFehlerArt::NichtLesbar);
    // An empty file can be read but holds no picture, so it gets a different reason from a missing
    // one.
    if (info.size() == 0)
        return TBildFehler::Von(TBildFehlerArt::KeinBild);
    QByteArray format;
    QSize groesse;
    const TBildFehler kopf = PruefeKopf(
        [&Datei](const QByteArray &Format) {
            // No buffer is needed, as the reader opens the file by its name.
            return TLeser {nullptr, std::make_unique<QImageReader>(Datei, Format)};
        },
        format, groesse);
    // Returning here spares reading in a whole file whose header has already ruled it out.
    if (!kopf.Ok())
        return kopf;
    // The callback can only return bytes, so it reports a failed opening through this flag.
    bool lesbar = true;
    const TBildFehler ende = PruefeEnde(format, groesse, [&Datei, &lesbar] {
        QFile datei(Datei);
        if (!datei.open(QIODevice::ReadOnly)) {
            lesbar = false;
            return QByteArray();
        }
        return datei.readAll();
    });
    // Has to come before ende is used: the empty array of a failed opening would make a JPEG or
    // PNG count as damaged.
    if (!lesbar)
        return TBildFehler::Von(TBildFehlerArt::NichtLesbar);
    return ende;
}

TBildFehler PruefeBildDaten(const QByteArray &Bytes)
{
    if (Bytes.isEmpty())
        return TBildFehler::Von(TBildFehlerArt::KeinBild);
    QByteArray format;
    QSize groesse;
    const TBildFehler kopf = PruefeKopf(
        [&Bytes](const QByteArray &Format) {
            TLeser leser;
            leser.Puffer = std::make_unique<QBuffer>();
            // The data must be set before opening, because QBuffer ignores setData while it is
            // open.
            leser.Puffer->setData(Bytes);
            leser.Puffer->open(QIODevice::ReadOnly);
            leser.Leser = std::make_unique<QImageReader>(leser.Puffer.get(), Format);
            // Moving the struct moves only the pointers. The buffer keeps its address on the heap,
            // so the reader's plain pointer to it stays valid.
            return leser;
        },
        format, groesse);
    if (!kopf.Ok())
        return kopf;
    // Returning the array by value shares its data instead of duplicating it.
    return PruefeEnde(format, groesse, [&Bytes] { return Bytes; });
}

QString BildFehlerGrund(const TBildFehler &Fehler)
{
    switch (Fehler.Art) {
    case TBildFehlerArt::Keiner:
        return {};
    case TBildFehlerArt::NichtLesbar:
        return QStringLiteral("nicht vorhanden oder nicht lesbar");
    case TBildFehlerArt::KeinBild:
        return QStringLiteral("kein Bild bzw. unbekanntes Bildformat");
    case TBildFehlerArt::ZuGross:
        return QStringLiteral("zu groß (%1 × %2 Pixel, höchstens %3 Megapixel)")
            .arg(Fehler.Groesse.width())
            .arg(Fehler.Groesse.height())
            .arg(Megapixel(Fehler.HoechstPixel));
    case TBildFehlerArt::Beschaedigt:
        return QStringLiteral("beschädigt oder unvollständig");
    case TBildFehlerArt::LeinwandZuGross:
        return QStringLiteral("Bildfläche von %1 × %2 Pixel, die %3 Byte der Datei füllen "
                              "höchstens %4 Megapixel")
            .arg(Fehler.Groesse.width())
            .arg(Fehler.Groesse.height())
            .arg(Fehler.Bytes)
            .arg(Megapixel(Fehler.HoechstPixel));
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn about a kind that was added without a text.
    return {};
}

QStringList BildFehlerZeilen(const std::vector<TBildDateiFehler> &Fehler, const QString &Zusatz)
{
    QStringList zeilen;
    zeilen.append(Fehler.size() == 1
                      ? QStringLiteral("Diese Datei kann nicht als Bild geladen werden:")
                      : QStringLiteral("Diese Dateien können nicht als Bild geladen werden:"));
    // Up to 10 files are all named. With 11, 9 are named and the last line counts 2 more, so the
    // list keeps to 10 lines and the remainder is at least 2.
    const size_t gezeigt = Fehler.size() > ZeilenHoechstens ? ZeilenHoechstens - 1 : Fehler.size();
    // Name and reason go into one arg call; with chained calls a "%2" inside a file name would be
    // taken for the placeholder.
    for (size_t i = 0; i < gezeigt; ++i)
        zeilen.append(
            QStringLiteral("„%1“: %2")
                .arg(QFileInfo(Fehler[i].first).fileName(), BildFehlerGrund(Fehler[i].second)));
    if (gezeigt < Fehler.size())
        zeilen.append(QStringLiteral("… und %1 weitere").arg(Fehler.size() - gezeigt));
    // The empty line sets the addition apart from the list of files.
    if (!Zusatz.isEmpty()) {
        zeilen.append(QString());
        zeilen.append(Zusatz);
    }
    return zeilen;
}

void ZeigeBildFehler(QObject *Owner,
                     const std::vector<TBildDateiFehler> &Fehler,
                     const QString &Zusatz)
{
    // Without this an empty list would still bring up a dialog, with the plural heading and no
    // files.
    if (Fehler.empty())
        return;
    TExtDialog dialog(Owner);
    dialog.Title = Fehler.size() == 1 ? QStringLiteral("Bild nicht geladen!")
                                      : QStringLiteral("Bilder nicht geladen!");
    dialog.DialogType = mtWarning;
    dialog.Info = BildFehlerZeilen(Fehler, Zusatz);
    dialog.Execute();
}

} // namespace opv
