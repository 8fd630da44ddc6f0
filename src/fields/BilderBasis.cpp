#include "fields/BilderBasis.h"

#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPOBJ.h"
#include "graphics/GdiPStuff.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace opv {

namespace {

constexpr ARGB KaroHell = 0xFFC0C0C0;
constexpr ARGB KaroDunkel = 0xFFA9A9A9;
constexpr ARGB KeinBildFarbe = 0xFFFF0000;

} // namespace

TPaintBoxErgebnis PaintBoxPicture(QPainter &Painter,
                                  const QSize &Box,
                                  TGPBitmap *Bitmap,
                                  ARGB Background,
                                  const TGPImageAttributes *Attributes,
                                  const QString &Grund)
{
    TPaintBoxErgebnis ergebnis;
    if (Box.isEmpty())
        return ergebnis;
    QImage bild(Box, QImage::Format_ARGB32_Premultiplied);
    bild.fill(QColor::fromRgba(Background));
    const int32_t breite = Bitmap ? int32_t(Bitmap->GetWidth()) : 0;
    const int32_t hoehe = Bitmap ? int32_t(Bitmap->GetHeight()) : 0;
    if (breite <= 0 || hoehe <= 0) {
        QPainter maler(&bild);
        // A size that fits the narrow views of the dialogs and stays readable in the large one.
        QFont schrift(QStringLiteral("Arial"));
        schrift.setPixelSize(std::clamp(Box.width() / 16, 10, 16));
        schrift.setBold(true);
        maler.setFont(schrift);
        maler.setPen(QColor::fromRgba(KeinBildFarbe));
        const QString text = Grund.isEmpty()
            ? QString::fromUtf8(KeinBildText)
            : QString::fromUtf8(KeinBildText) + QLatin1Char('\n') + Grund;
        maler.drawText(QRect(QPoint(0, 0), Box), Qt::AlignCenter | Qt::TextWordWrap, text);
        maler.end();
        Painter.drawImage(0, 0, bild);
        return ergebnis;
    }
    TGPRect ziel;
    FitGPRect(TGPRect {0, 0, breite, hoehe}, TGPRect {0, 0, Box.width(), Box.height()}, ziel);
    {
        TGPBitmap flaeche(bild);
        {
            TGPGraphics g(&flaeche);
            g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
            const TGPHatchBrush karo(HatchStyleLargeCheckerBoard, KaroHell, KaroDunkel);
            g.FillRectangle(&karo, ziel);
            g.DrawImage(Bitmap, ziel, 0, 0, breite, hoehe, UnitPixel, Attributes);
        }
        Painter.drawImage(0, 0, flaeche.ToQImage());
    }
    ergebnis.Rect = ziel;
    ergebnis.Scale = double(ziel.Width) / breite;
    return ergebnis;
}

} // namespace opv
