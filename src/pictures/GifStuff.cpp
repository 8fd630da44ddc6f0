#include "pictures/GifStuff.h"

#include "base/Exceptions.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Pictures.h"

#include <QIODevice>
#include <QList>

#include <memory>
#include <unordered_set>

namespace opv {

namespace {

// The colours of a picture when there are at most Most of them, else an empty table.
QList<QRgb> ColourTable(const QImage &Argb, qsizetype Most)
{
    QList<QRgb> table;
    std::unordered_set<QRgb> seen;
    for (int y = 0; y < Argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(Argb.constScanLine(y));
        for (int x = 0; x < Argb.width(); ++x) {
            if (seen.insert(line[x]).second) {
                if (table.size() == Most)
                    return {};
                table.append(line[x]);
            }
        }
    }
    return table;
}

// The picture in its own pixel format. A palette picture is drawn in full colour and brought
// back to a palette of exactly its colours: a conversion with a general palette would dither
// them away.
QImage OwnFormatBitmap(TGPImage &Image)
{
    QImage bitmap;
    const TPixelFormat own = PlatformPixelFormat(Image.GetPixelFormat());
    if (own != pf1bit && own != pf4bit && own != pf8bit) {
        GPImageToBitmap(bitmap, &Image, pfCustom);
        return bitmap;
    }
    GPImageToBitmap(bitmap, &Image, pf32bit);
    const QList<QRgb> table = ColourTable(bitmap, 256);
    if (table.isEmpty())
        return bitmap.convertToFormat(QImage::Format_Indexed8);
    return bitmap.convertToFormat(QImage::Format_Indexed8, table,
                                  Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace

void TGifImage::LoadFromStream(QIODevice &Stream)
{
    const std::unique_ptr<TGPImage> image = StreamToGPImage(&Stream, soReference);
    QImage bitmap;
    if (image && image->HasImage())
        bitmap = OwnFormatBitmap(*image);
    if (bitmap.isNull())
        throw EReadError(QStringLiteral("Das GIF-Bild kann nicht gelesen werden."));
    FImage = std::move(bitmap);
}

void TGifImage::SaveToStream(QIODevice &Stream) const
{
    TGUID encoder;
    if (FImage.isNull() || FindEncoder(QStringLiteral("image/gif"), encoder) < 0)
        throw EWriteError(QStringLiteral("Das Bild kann nicht als GIF gespeichert werden."));
    TGPBitmap bitmap(FImage);
    if (bitmap.Save(&Stream, encoder, nullptr) != Ok)
        throw EWriteError(QStringLiteral("Das Bild kann nicht als GIF gespeichert werden."));
}

} // namespace opv
