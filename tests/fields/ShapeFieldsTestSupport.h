#pragma once
// Page fields painted onto white pictures, a pixel per sheet unit, as printing paints them.
#include "document/DocumentTestSupport.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/catalogue/ShapeCatalogue.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace opv::test {

// The builders of the shape kinds, registered once as the program does at start.
inline void EnsureShapeCatalogue()
{
    static const bool registered = [] {
        RegisterShapeCatalogue();
        return true;
    }();
    (void)registered;
}

// The area fields lie in: the upper half of an A4 sheet across, its corner at the origin.
inline TTestLayout &FlaechenLayout()
{
    static TTestLayout layout;
    if (!layout.GetSeite(0, 0))
        layout.AddPage(0);
    return layout;
}

inline TLayoutBereich *Flaeche()
{
    return FlaechenLayout().GetSeite(0, 0)->FindBereich(0);
}

// Records name their area through the document set for reading; this one while it lives.
class TFlaechenLayoutScope
{
public:
    TFlaechenLayoutScope()
        : FVorher(FeldLayout())
    {
        SetFeldLayout(&FlaechenLayout());
    }
    ~TFlaechenLayoutScope() { SetFeldLayout(FVorher); }
    TFlaechenLayoutScope(const TFlaechenLayoutScope &) = delete;
    TFlaechenLayoutScope &operator=(const TFlaechenLayoutScope &) = delete;

private:
    TLayoutBasis *FVorher;
};

// Places a field at the area's origin with the given size.
inline void Place(TFeldBasis &Feld, float Width, float Height)
{
    Feld.SetBereich(Flaeche());
    Feld.SetPosX(0);
    Feld.SetPosY(0);
    Feld.SetWidth(Width);
    Feld.SetHeight(Height);
    Feld.CalcRects();
}

// The field painted through its own Paint, by default while output runs, so it paints directly.
// Sheet: on a picture of 254 dpi through a surface in tenths of a millimetre, as sheets are
// drawn (what the rich-text renderer needs), else straight onto the pixels; either way a pixel
// per unit.
inline QImage
Painted(TFeldBasis &Feld, int Width, int Height, bool Ausgabe = true, bool Sheet = false)
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    const bool ausgabe = AusgabeAktiv();
    SetAusgabeAktiv(Ausgabe);
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, !Sheet);
        if (Sheet)
            graphics.SetPageScale(0.1f);
        Feld.Paint(&graphics);
    }
    SetAusgabeAktiv(ausgabe);
    return image;
}

// A landscape of 800 by 480 pixels: sky fading to white, a green hill, a yellow sun; the picture
// that frame pictures show round or under it.
inline QImage Landschaft()
{
    QImage bild(800, 480, QImage::Format_RGB32);
    QPainter p(&bild);
    QLinearGradient himmel(0, 0, 0, 480);
    himmel.setColorAt(0, QColor(40, 110, 220));
    himmel.setColorAt(1, QColor(235, 245, 255));
    p.fillRect(bild.rect(), himmel);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 210, 30));
    p.drawEllipse(QPointF(600, 120), 60, 60);
    p.setBrush(QColor(40, 150, 50));
    p.drawEllipse(QPointF(300, 620), 600, 300);
    return bild;
}

} // namespace opv::test
