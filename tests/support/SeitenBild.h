#pragma once
// A calendar page as the page view draws it at 100 %: 96 dots per inch, white where nothing is
// drawn. The pictures the page tests compare and the artifacts show.
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

namespace opv::test {

inline QImage SeitenBild(const TLayoutKalender &Kalender, TKalenderSeite &Seite)
{
    constexpr float ansicht = 96.0f / 254.0f;
    QImage bild(int(Kalender.FBreite * ansicht), int(Kalender.FHoehe * ansicht),
                QImage::Format_ARGB32_Premultiplied);
    bild.setDotsPerMeterX(3780);
    bild.setDotsPerMeterY(3780);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    {
        TMyGraphics g(&painter, false, false);
        g.SetPageUnit(UnitMillimeter);
        g.SetFaktor(0.1f);
        g.SetPageScale(0.1f);
        Seite.Layers()->Paint(&g);
    }
    painter.end();
    return bild;
}

} // namespace opv::test
