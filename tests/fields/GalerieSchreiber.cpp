/*
 * Builds in memory the files a gallery server offers, starting from a list of themes. The index is
 * written as typed values and then deflated. A full picture goes from JPEG through a typed
 * container and deflating to enciphering, while a preview stays a plain JPEG. Each stage is a
 * function of its own, so a test can spoil one layer and keep the others intact. GalerieDateien
 * runs them all and takes file names and endings from the online settings in force at that moment.
 */
#include "GalerieSchreiber.h"

#include "base/CryptStuff.h"
#include "base/MemoryStream.h"
#include "base/OnlineSettings.h"
#include "base/TypedStream.h"
#include "fields/BilderGalerie.h"
#include "fields/Ogf2Stuff.h"

#include <QBuffer>
#include <QColor>
#include <QRect>
#include <QImage>
#include <QPainter>

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace opv::test {

QByteArray GalerieIndexWerte(const std::vector<TSchreibThema> &Themen,
                             const QByteArray &Kennung,
                             int32_t Version)
{
    TMemoryStream stream;
    {
        // The inner block destroys the writer before the stream is read, since its buffer may
        // still hold the last values.
        TWriter writer(stream, 4096);
        writer.WriteString(QString::fromLatin1(Kennung));
        writer.WriteInteger(Version);
        // No counts are stored: true announces an entry and false ends a list. One theme with two
        // pictures gives true, name, folder, true and picture, true and picture, false, false. An
        // empty gallery has just the closing false after the version.
        for (const TSchreibThema &thema : Themen) {
            writer.WriteBoolean(true);
            writer.WriteString(thema.Name);
            writer.WriteString(thema.Ordner);
            for (const TSchreibBild &bild : thema.Bilder) {
                writer.WriteBoolean(true);
                writer.WriteInteger(bild.Nr);
                writer.WriteString(bild.Fotograf);
                writer.WriteInteger(bild.KB);
                writer.WriteString(bild.Groesse);
            }
            writer.WriteBoolean(false);
        }
        writer.WriteBoolean(false);
    }
    return stream.Bytes();
}

QByteArray GalerieIndexWerte(const std::vector<TSchreibThema> &Themen)
{
    return GalerieIndexWerte(Themen, GalerieIndexKennung(), GalerieIndexVersion);
}

QByteArray ZlibPacken(const QByteArray &Bytes)
{
    // compressBound gives the worst case, so the buffer cannot prove too small. compress2 takes
    // size as the capacity and overwrites it with the real length, hence the resize afterwards.
    uLongf size = compressBound(uLong(Bytes.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &size,
                  reinterpret_cast<const Bytef *>(Bytes.constData()), uLong(Bytes.size()), 9)
        != Z_OK)
        throw std::runtime_error("compress2");
    packed.resize(qsizetype(size));
    return packed;
}

QByteArray ZlibNullen(qint64 Count)
{
    // Zero initialisation matters: null zalloc, zfree and opaque make zlib use its own allocator.
    z_stream z {};
    if (deflateInit(&z, 1) != Z_OK)
        throw std::runtime_error("deflateInit");
    // The same 1 MiB of zeros is fed over and over, so the input needs no more memory as Count
    // grows.
    const QByteArray nullen(1 << 20, '\0');
    QByteArray packed;
    char out[1 << 16];
    qint64 left = Count;
    int flush = Z_NO_FLUSH;
    do {
        // For 2.5 MiB the pieces are 1, 1 and 0.5 MiB, and the last goes in with Z_FINISH. A Count
        // of 0 still makes one pass with Z_FINISH and yields a complete, empty stream.
        const qint64 piece = std::min<qint64>(left, nullen.size());
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(nullen.constData()));
        z.avail_in = uInt(piece);
        left -= piece;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer means deflate may have more to hand out, so it is called again with
        // the same flush value. Room left over means the piece is used up.
        do {
            z.next_out = reinterpret_cast<Bytef *>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            packed.append(out, qsizetype(sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return packed;
}

QByteArray GalerieVerschluesseln(QByteArray Bytes)
{
    TMemoryStream stream(Bytes);
    // The cipher changes the stream in place, and the password is looked up on each call. A reader
    // needs the same password in force as when the container was made.
    TCryptClass(CipherSettings().GalleryPassword).CryptMemoryStream(stream);
    return stream.Bytes();
}

QByteArray GalerieContainerWerte(const QByteArray &Bild, const TContainerArt &Art)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, 1024);
        writer.WriteString(
            QString::fromLatin1(Art.Kennung.isEmpty() ? GalerieBildKennung() : Art.Kennung));
        writer.WriteInteger(Art.Version);
        // Laenge changes just the stored number; the picture's bytes follow in full. With 1000
        // bytes and a Laenge of 5000, the container says 5000 and holds 1000. An explicit 0 is
        // stored as 0, as only an absent value falls back to the real size.
        writer.WriteInteger(int64_t(Art.Laenge.value_or(Bild.size())));
        writer.Write(Bild.constData(), Bild.size());
    }
    return stream.Bytes();
}

QByteArray GalerieContainer(const QByteArray &Bild, const TContainerArt &Art)
{
    // Deflating comes before enciphering, because enciphered bytes hardly compress. A reader has
    // to undo the steps in reverse.
    return GalerieVerschluesseln(ZlibPacken(GalerieContainerWerte(Bild, Art)));
}

// Nr must not be negative: a minus sign has no digit value and would index outside the segment
// table.
QByteArray GalerieJpeg(int32_t Nr, int Breite, int Hoehe)
{
    QImage image(Breite, Hoehe, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((Nr * 47) % 360, 160, 230));
    {
        // The number in seven-segment digits of filled rectangles: no font takes part, so the
        // same picture always gives the same bytes, whatever fonts other tests touched.
        static constexpr uint8_t Segmente[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
        // The painter lives in this block so that it has finished with the image before it is
        // saved.
        QPainter painter(&image);
        const QString ziffern = QString::number(Nr);
        // At 160 x 120 this gives h = 40, w = 20 and d = 5. Each digit then advances 30, so 132
        // takes 90 and starts at x = 35.
        const int h = std::max(8, Hoehe / 3);
        const int w = h / 2;
        const int d = std::max(1, h / 8);
        int x = (Breite - int(ziffern.size()) * (w + 2 * d)) / 2;
        const int y = (Hoehe - h) / 2;
        for (const QChar c : ziffern) {
            // Bit i of the mask switches on rectangle i, so the order of teile and the bits in
            // Segmente belong together.
            const uint8_t m = Segmente[c.digitValue()];
            const QRect teile[7] = {{x, y, w, d},         {x + w - d, y, d, h / 2},
                                    {x + w - d, y + h / 2, d, h / 2}, {x, y + h - d, w, d},
                                    {x, y + h / 2, d, h / 2},         {x, y, d, h / 2},
                                    {x, y + h / 2 - d / 2, w, d}};
            for (int i = 0; i < 7; ++i)
                if (m & (1 << i))
                    painter.fillRect(teile[i], Qt::black);
            x += w + 2 * d;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

std::map<QString, QByteArray> GalerieDateien(const std::vector<TSchreibThema> &Themen)
{
    std::map<QString, QByteArray> dateien;
    const TOnlineSettings &settings = OnlineSettings();
    dateien[settings.GalerieIndex] = ZlibPacken(GalerieIndexWerte(Themen));
    for (const TSchreibThema &thema : Themen)
        for (const TSchreibBild &bild : thema.Bilder) {
            // Padded to six digits: 11 becomes OBG000011.
            const QString name = QStringLiteral("OBG%1").arg(bild.Nr, 6, 10, QLatin1Char('0'));
            dateien[thema.Ordner + QLatin1Char('/') + name + settings.GalerieVorschauEndung]
                = GalerieJpeg(bild.Nr, 160, 120);
            // The key has no theme folder, unlike the preview's. A number used in two themes has
            // two previews but one container.
            dateien[name + settings.GalerieBildEndung]
                = GalerieContainer(GalerieJpeg(bild.Nr, 400, 300));
        }
    return dateien;
}

} // namespace opv::test
