/*
 * Loads the preview picture stored at the start of a layout file and looks up the description of
 * its extension. LoadFromFile opens the file and hands it to LoadFromStream, which checks content,
 * version and presence in stored order before it decodes the picture. A failed check throws
 * EInvalidGraphic through PreviewImageFehler.
 */
#include "app/PreviewImage.h"

#include "app/LayoutDatei.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Pictures.h"

#include <QFile>

#include <map>

namespace opv {

namespace {

// Made on first use inside the registration's constructor, so the map is there in time and
// outlives the registration that erases its entry.
std::map<QString, QString> &PreviewImageFormats()
{
    static std::map<QString, QString> formats;
    return formats;
}

// Registered for the time the unit is loaded, like a picture class of the platform.
struct TPreviewImageRegistration
{
    TPreviewImageRegistration()
    {
        PreviewImageFormats()[QStringLiteral("pvl")] = QStringLiteral("Orvak's Plenvo");
    }
    ~TPreviewImageRegistration() { PreviewImageFormats().erase(QStringLiteral("pvl")); }
} PreviewImageRegistration;

[[noreturn]] void PreviewImageFehler(const char *Text)
{
    throw EInvalidGraphic(QString::fromUtf8(Text));
}

} // namespace

void TPreviewImage::LoadFromStream(QIODevice &Stream)
{
    QImage::operator=(QImage());
    std::unique_ptr<TGPImage> bild;
    {
        TReader reader(Stream, LayoutStreamBufferSize);
        try {
            if (reader.ReadString() != QLatin1String(LayoutMagic))
                PreviewImageFehler("Unbekannter Inhalt");
        } catch (const EReadError &) {
            PreviewImageFehler("Unbekannter Inhalt");
        }
        const int32_t lv = reader.ReadInteger();
        if (lv < 13)
            PreviewImageFehler("Frühere Datei-Version");
        // From version 17 on, one more integer precedes the flag; it is read and dropped to reach
        // the flag. Version 16 goes straight on.
        if (lv > 16)
            reader.ReadInteger();
        if (!reader.ReadBoolean())
            PreviewImageFehler("Kein Image vorhanden");
        try {
            bild = ReadImageBinary(reader);
        } catch (const EReadError &) {
            // A picture cut short counts as none and gets the message below.
            bild.reset();
        }
        if (!bild || bild->GetLastStatus() != Ok)
            PreviewImageFehler("Fehler beim Lesen des Images");
    }
    QImage bitmap;
    GPImageToBitmap(bitmap, bild.get(), pfCustom);
    QImage::operator=(std::move(bitmap));
}

void TPreviewImage::LoadFromFile(const QString &FileName)
{
    QFile datei(FileName);
    if (!datei.open(QIODevice::ReadOnly))
        PreviewImageFehler("Unbekannter Inhalt");
    LoadFromStream(datei);
}

QString PreviewImageDescription(const QString &Extension)
{
    // Keys are lower case without a dot: "PVL" is found, ".pvl" is not.
    const auto it = PreviewImageFormats().find(Extension.toLower());
    return it == PreviewImageFormats().end() ? QString() : it->second;
}

} // namespace opv
