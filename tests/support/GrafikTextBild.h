#pragma once
// A graphic text field painted about its centre into a picture of Width x Height sheet units at a
// pixel per unit, white where nothing is drawn: the picture the graphic text tests look at.
#include "fields/FeldGrafikText.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

namespace opv::test {

inline QImage MaleGrafikText(TFeldGrafikText &Feld, int Width, int Height)
{
    QImage bild(Width, Height, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    bild.setDotsPerMeterX(10000);
    bild.setDotsPerMeterY(10000);
    QPainter painter(&bild);
    {
        TMyGraphics g(&painter, false, false);
        g.SetFaktor(0.1f);
        g.SetPageScale(0.1f);
        g.TranslateTransform(Width / 2.0f, Height / 2.0f);
        Feld.PaintGraphicText(
            &g, TGPRectF {-Width / 2.0f, -Height / 2.0f, float(Width), float(Height)});
    }
    painter.end();
    return bild;
}

} // namespace opv::test
