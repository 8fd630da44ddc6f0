#include "pictures/GifStuff.h"

#include "base/Exceptions.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Pictures.h"

#include <QIODevice>

#include <memory>

namespace opv {

void TGifImage::LoadFromStream(QIODevice &Stream)
{
    const std::unique_ptr<TGPImage> image = StreamToGPImage(&Stream, soReference);
    QImage bitmap;
    if (image && image->HasImage())
        GPImageToBitmap(bitmap, image.get(), pfCustom);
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
