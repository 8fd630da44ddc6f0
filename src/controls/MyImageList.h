#pragma once
#include "base/Basics.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;
class QPainter;

namespace opv {

class TGPBitmap;
class TMyGraphics;

// The image list of the program's forms and standard glyphs: 32-bit images with alpha, filled
// from PNG streams or resources, drawn fitted into any rectangle (at their own size natively,
// scaled through the drawing surface otherwise), greyed when disabled, or turned in quarter turns.
class TMyImageList : public QObject
{
    Q_OBJECT
public:
    explicit TMyImageList(QObject *parent = nullptr);
    TMyImageList(int32_t width, int32_t height, QObject *parent = nullptr);

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    // A new size empties the list, as the images no longer fit it.
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);

    int32_t Count() const { return int32_t(FImages.size()); }
    // Only shrinks: deletes images from the end.
    void SetCount(int32_t count);

    // Only a bitmap of the list's size is taken; otherwise -1. The change is signalled either way.
    int32_t AddPngImage(TGPBitmap *Image);
    int32_t AddPngImage(QIODevice *Stream);
    // From the program's resource ":/RCDATA/<ResName>".
    int32_t AddPngImage(const QString &ResName);
    int32_t AddScaled(TGPBitmap *Bitmap);
    int32_t AddScaled(QIODevice *Stream);
    // Any size is inserted.
    void InsertPngImage(int32_t Index, TGPBitmap *Image);
    void InsertPngImage(int32_t Index, QIODevice *Stream);
    void InsertPngImage(int32_t Index, const QString &ResName);
    void ReplacePngImage(int32_t Index, TGPBitmap *Image);
    void ReplacePngImage(int32_t Index, QIODevice *Stream);
    void ReplacePngImage(int32_t Index, const QString &ResName);
    void ReplaceScaled(int32_t Index, TGPBitmap *Bitmap);
    void ReplaceScaled(int32_t Index, QIODevice *Stream);
    // A copy of image Index; nullptr for an index outside the list.
    std::unique_ptr<TGPBitmap> CreateImage(int32_t Index) const;

    // For the program's own glyph sets, painted by code: a picture of the list's size.
    int32_t AddImage(const QImage &image);
    // For sets painted by code: Count places, each painted by Maler when first used (a picture
    // of the list's size; any other leaves the place empty). Most places of the program's sets
    // show only once a menu or dialog opens.
    void SetMaler(int32_t Count, std::function<QImage(int32_t Index)> Maler);
    // The image at Index, or a null image.
    QImage Image(int32_t Index) const;

    void Draw(QPainter *Canvas, const TRect &OutRect, int32_t Index, bool Enabled) const;
    void Draw(TMyGraphics &Graphics, const TRect &OutRect, int32_t Index, bool Enabled) const;
    // Direction 1 turns by 90 degrees, 2 by 180, 3 by -90; any other value draws unturned.
    void
    DrawRotate(TMyGraphics &Graphics, const TRect &OutRect, int32_t Index, int32_t Direction) const;

    TNotifyEvent OnChange;
    // For lists of pictures painted by code: the picture at Index for a screen of that scale
    // (a null image where there is none). Drawing at its own size on such a screen takes it,
    // so that the picture is sharp there too.
    std::function<QImage(int32_t Index, double Scale)> ScharfesBild;

signals:
    // Raised with OnChange; buttons showing the list's images repaint on it.
    void Changed();

private:
    void Change();
    // The native draw: the image at its own size, in the saturated grey look when disabled.
    void DoDraw(QPainter *Canvas, int32_t Index, int32_t X, int32_t Y, bool Enabled) const;
    QImage Scaled(TGPBitmap *Bitmap) const;
    bool Fits(const QImage &image) const;
    // The image at a valid Index, painted first where the list's painter has not yet done so.
    const QImage &Bild(int32_t Index) const;
    // Before places move: every place painted, the painter dropped.
    void Ausmalen();

    int32_t FWidth = 22;
    int32_t FHeight = 22;
    // A null image is a place the painter has yet to paint.
    mutable QList<QImage> FImages;
    std::function<QImage(int32_t Index)> FMaler;
};

} // namespace opv
