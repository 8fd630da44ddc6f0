#include "pictures/PictureFormats.h"

#include "base/Exceptions.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "pictures/GifStuff.h"
#include "pictures/OgfStuff.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QImageReader>
#include <QtPlugin>

#include <algorithm>
#include <mutex>

namespace opv {

namespace {

// The own format, read and written whole.
class TOgfImageHandler : public QImageIOHandler
{
public:
    bool canRead() const override
    {
        if (!device() || !CanReadDevice(device()))
            return false;
        setFormat("ogf");
        return true;
    }

    bool read(QImage *Image) override
    {
        TOGFImage ogf;
        try {
            ogf.LoadFromStream(*device(), InflateCap());
        } catch (const Exception &) {
            return false;
        }
        *Image = ogf.Image();
        return true;
    }

    bool write(const QImage &Image) override
    {
        TOGFImage ogf;
        ogf.SetImage(Image);
        try {
            ogf.SaveToStream(*device());
        } catch (const Exception &) {
            return false;
        }
        return true;
    }

    // A BMP larger than Qt's readers may allocate would be refused after unpacking anyway.
    static qint64 InflateCap()
    {
        const int limitMegabytes = QImageReader::allocationLimit();
        if (limitMegabytes <= 0)
            return OgfMaxInflatedBytes;
        return std::min(OgfMaxInflatedBytes, (qint64(limitMegabytes) << 20) + 65536);
    }

    static bool CanReadDevice(QIODevice *Device)
    {
        if (!Device->isReadable())
            return false;
        const qint64 total = Device->isSequential() ? -1 : Device->size() - Device->pos();
        return LooksLikeOgf(Device->peek(OgfSniffBytes), total);
    }
};

// GIF through the drawing layer's encoder; Qt's own GIF plugin reads.
class TGifWriteHandler : public QImageIOHandler
{
public:
    bool canRead() const override { return false; }
    bool read(QImage *) override { return false; }

    bool write(const QImage &Image) override
    {
        TGifImage gif;
        gif.SetImage(Image);
        try {
            gif.SaveToStream(*device());
        } catch (const Exception &) {
            return false;
        }
        return true;
    }
};

} // namespace

// The plugin object Qt's loaders ask for handlers.
class TPictureFormatsPlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "PictureFormats.json")

public:
    Capabilities capabilities(QIODevice *Device, const QByteArray &Format) const override
    {
        if (Format == "ogf")
            return {CanRead | CanWrite};
        if (Format == "gif")
            return {CanWrite};
        // By content only the own format, and only what parses as one, so that no other
        // format's file is taken.
        if (Format.isEmpty() && Device && Device->isOpen()
            && TOgfImageHandler::CanReadDevice(Device))
            return {CanRead};
        return {};
    }

    QImageIOHandler *create(QIODevice *Device, const QByteArray &Format) const override
    {
        QImageIOHandler *handler = nullptr;
        if (Format == "gif")
            handler = new TGifWriteHandler;
        else
            handler = new TOgfImageHandler;
        handler->setDevice(Device);
        handler->setFormat(Format.isEmpty() ? QByteArray("ogf") : Format);
        return handler;
    }
};

} // namespace opv

// Made by the plugin's metadata below, as Qt does for statically linked plugins.
const QStaticPlugin qt_static_plugin_TPictureFormatsPlugin();

namespace opv {

void RegisterPictureFormats()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterStaticPluginFunction(qt_static_plugin_TPictureFormatsPlugin());
        // The drawing layer's pictures tell formats apart by signatures; the own format has
        // none, so its reader is asked by content.
        AddProgramImageFormat("ogf");
    });
}

QStringList PictureFormatFilters()
{
    return {QStringLiteral("%1 (*.%2)").arg(OgfDescription, OgfExtension.toLower()),
            QStringLiteral("%1 (*.%2)").arg(GifDescription, GifExtension.toLower())};
}

} // namespace opv

#include "PictureFormats.moc"
