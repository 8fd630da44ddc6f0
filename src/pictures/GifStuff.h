#pragma once
// GIF pictures through the drawing layer: read by its decoder keeping the picture's own pixel
// format, written by its GIF encoder.

#include <QImage>
#include <QString>

class QIODevice;

namespace opv {

// The extension and description under which GIF pictures are known to file dialogs.
inline const QString GifExtension = QStringLiteral("GIF");
inline const QString GifDescription = QStringLiteral("Graphics Interchange Format");

// A GIF picture: once loaded a plain picture. Failures raise an Exception with a German message
// and leave the picture as it was.
class TGifImage
{
public:
    TGifImage() = default;

    const QImage &Image() const { return FImage; }
    void SetImage(const QImage &Image) { FImage = Image; }

    void LoadFromStream(QIODevice &Stream);
    void SaveToStream(QIODevice &Stream) const;

private:
    QImage FImage;
};

} // namespace opv
