#include "controls/MyImageList.h"

#include "base/Exceptions.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"

#include <QFile>
#include <QPainter>

namespace opv {

namespace {

QImage ToArgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage FromBitmap(TGPBitmap *bitmap)
{
    return bitmap ? ToArgb(bitmap->ToQImage()) : QImage();
}

QImage FromStream(QIODevice *stream)
{
    std::unique_ptr<TGPBitmap> bitmap = StreamToGPBitmap(stream, soReference);
    return FromBitmap(bitmap.get());
}

QImage FromResource(const QString &resName)
{
    QFile file(QStringLiteral(":/RCDATA/") + resName.toUpper());
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Ressource %1 nicht gefunden").arg(resName));
    return FromStream(&file);
}

// The saturated look of disabled images: grey by brightness, the alpha kept.
QImage Greyed(const QImage &source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(row[x]);
            row[x] = qRgba(grey, grey, grey, qAlpha(row[x]));
        }
    }
    return ToArgb(image);
}

} // namespace

TMyImageList::TMyImageList(QObject *parent)
    : QObject(parent)
{
}

TMyImageList::TMyImageList(int32_t width, int32_t height, QObject *parent)
    : QObject(parent)
    , FWidth(width)
    , FHeight(height)
{
}

void TMyImageList::SetWidth(int32_t width)
{
    if (width == FWidth)
        return;
    FWidth = width;
    FImages.clear();
    FMaler = nullptr;
    Change();
}

void TMyImageList::SetHeight(int32_t height)
{
    if (height == FHeight)
        return;
    FHeight = height;
    FImages.clear();
    FMaler = nullptr;
    Change();
}

void TMyImageList::SetCount(int32_t count)
{
    if (count >= Count())
        return;
    FImages.resize(std::max(count, 0));
    Change();
}

bool TMyImageList::Fits(const QImage &image) const
{
    return !image.isNull() && image.width() == FWidth && image.height() == FHeight;
}

void TMyImageList::Change()
{
    if (OnChange)
        OnChange(this);
    emit Changed();
}

int32_t TMyImageList::AddImage(const QImage &image)
{
    int32_t index = -1;
    if (Fits(image)) {
        FImages.append(ToArgb(image));
        index = Count() - 1;
    }
    Change();
    return index;
}

void TMyImageList::SetMaler(int32_t Count, std::function<QImage(int32_t Index)> Maler)
{
    FImages = QList<QImage>(std::max(Count, 0));
    FMaler = std::move(Maler);
    Change();
}

const QImage &TMyImageList::Bild(int32_t Index) const
{
    QImage &bild = FImages[Index];
    if (bild.isNull() && FMaler) {
        const QImage gemalt = FMaler(Index);
        if (Fits(gemalt)) {
            bild = ToArgb(gemalt);
        } else {
            bild = QImage(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
            bild.fill(Qt::transparent);
        }
    }
    return bild;
}

void TMyImageList::Ausmalen()
{
    if (!FMaler)
        return;
    for (int32_t i = 0; i < Count(); ++i)
        Bild(i);
    FMaler = nullptr;
}

QImage TMyImageList::Image(int32_t Index) const
{
    return Index >= 0 && Index < Count() ? Bild(Index) : QImage();
}

int32_t TMyImageList::AddPngImage(TGPBitmap *Image)
{
    return AddImage(FromBitmap(Image));
}

int32_t TMyImageList::AddPngImage(QIODevice *Stream)
{
    return AddImage(FromStream(Stream));
}

int32_t TMyImageList::AddPngImage(const QString &ResName)
{
    return AddImage(FromResource(ResName));
}

QImage TMyImageList::Scaled(TGPBitmap *Bitmap) const
{
    const QImage source = FromBitmap(Bitmap);
    if (source.isNull() || Fits(source))
        return source;
    // Transparent white, so that smoothed edges fade towards white rather than black.
    QImage target(FWidth, FHeight, QImage::Format_ARGB32);
    target.fill(qRgba(255, 255, 255, 0));
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(QRectF(0, 0, FWidth, FHeight), source);
    painter.end();
    return target;
}

int32_t TMyImageList::AddScaled(TGPBitmap *Bitmap)
{
    return AddImage(Scaled(Bitmap));
}

int32_t TMyImageList::AddScaled(QIODevice *Stream)
{
    std::unique_ptr<TGPBitmap> bitmap = StreamToGPBitmap(Stream, soReference);
    return AddScaled(bitmap.get());
}

void TMyImageList::InsertPngImage(int32_t Index, TGPBitmap *Image)
{
    const QImage image = FromBitmap(Image);
    if (image.isNull())
        return;
    Ausmalen();
    FImages.insert(std::clamp(Index, 0, Count()), image);
    Change();
}

void TMyImageList::InsertPngImage(int32_t Index, QIODevice *Stream)
{
    std::unique_ptr<TGPBitmap> bitmap = StreamToGPBitmap(Stream, soReference);
    InsertPngImage(Index, bitmap.get());
}

void TMyImageList::InsertPngImage(int32_t Index, const QString &ResName)
{
    TGPBitmap bitmap(FromResource(ResName));
    InsertPngImage(Index, &bitmap);
}

void TMyImageList::ReplacePngImage(int32_t Index, TGPBitmap *Image)
{
    const QImage image = FromBitmap(Image);
    if (Fits(image) && Index >= 0 && Index < Count())
        FImages[Index] = image;
    Change();
}

void TMyImageList::ReplacePngImage(int32_t Index, QIODevice *Stream)
{
    std::unique_ptr<TGPBitmap> bitmap = StreamToGPBitmap(Stream, soReference);
    ReplacePngImage(Index, bitmap.get());
}

void TMyImageList::ReplacePngImage(int32_t Index, const QString &ResName)
{
    TGPBitmap bitmap(FromResource(ResName));
    ReplacePngImage(Index, &bitmap);
}

void TMyImageList::ReplaceScaled(int32_t Index, TGPBitmap *Bitmap)
{
    TGPBitmap scaled(Scaled(Bitmap));
    ReplacePngImage(Index, &scaled);
}

void TMyImageList::ReplaceScaled(int32_t Index, QIODevice *Stream)
{
    std::unique_ptr<TGPBitmap> bitmap = StreamToGPBitmap(Stream, soReference);
    ReplaceScaled(Index, bitmap.get());
}

std::unique_ptr<TGPBitmap> TMyImageList::CreateImage(int32_t Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return std::make_unique<TGPBitmap>(Bild(Index));
}

void TMyImageList::DoDraw(QPainter *Canvas, int32_t Index, int32_t X, int32_t Y, bool Enabled) const
{
    if (Index < 0 || Index >= Count())
        return;
    const double scale = Canvas->device() ? Canvas->device()->devicePixelRatioF() : 1.0;
    if (scale > 1.0 && ScharfesBild) {
        const QImage scharf = ScharfesBild(Index, scale);
        if (!scharf.isNull()) {
            Canvas->drawImage(X, Y, Enabled ? scharf : Greyed(scharf));
            return;
        }
    }
    Canvas->drawImage(X, Y, Enabled ? Bild(Index) : Greyed(Bild(Index)));
}

void TMyImageList::Draw(QPainter *Canvas, const TRect &OutRect, int32_t Index, bool Enabled) const
{
    if (Index < 0 || Index >= Count())
        return;
    const TRect fitted = AspectFitRect(QRectF(0, 0, FWidth, FHeight), OutRect);
    if (fitted.Width() == FWidth && fitted.Height() == FHeight) {
        DoDraw(Canvas, Index, fitted.Left, fitted.Top, Enabled);
        return;
    }
    TMyGraphics graphics(Canvas, false, true);
    Draw(graphics, OutRect, Index, Enabled);
}

void TMyImageList::Draw(TMyGraphics &Graphics,
                        const TRect &OutRect,
                        int32_t Index,
                        bool Enabled) const
{
    if (Index < 0 || Index >= Count())
        return;
    const TRect r = AspectFitRect(QRectF(0, 0, FWidth, FHeight), OutRect);
    TGPBitmap bitmap(Bild(Index));
    Graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    const TGPRectF target {float(r.Left), float(r.Top), float(r.Width()), float(r.Height())};
    if (Enabled)
        Graphics.DrawImage(&bitmap, target);
    else
        Graphics.DrawImage(&bitmap, target, 0.0f, 0.0f, float(FWidth), float(FHeight), UnitPixel,
                           GreyAttributes());
}

void TMyImageList::DrawRotate(TMyGraphics &Graphics,
                              const TRect &OutRect,
                              int32_t Index,
                              int32_t Direction) const
{
    if (Index < 0 || Index >= Count())
        return;
    const TRect r = AspectFitRect(QRectF(0, 0, FWidth, FHeight), OutRect);
    TGPGraphicsStateKeeper keeper(Graphics);
    const float centreX = r.Left + r.Width() / 2.0f;
    const float centreY = r.Top + r.Height() / 2.0f;
    Graphics.TranslateTransform(centreX, centreY);
    static const float angles[] = {0.0f, 90.0f, 180.0f, -90.0f};
    if (Direction >= 1 && Direction <= 3)
        Graphics.RotateTransform(angles[Direction]);
    TGPBitmap bitmap(Bild(Index));
    Graphics.DrawImage(
        &bitmap,
        TGPRectF {-r.Width() / 2.0f, -r.Height() / 2.0f, float(r.Width()), float(r.Height())});
}

} // namespace opv
