#pragma once
// What the point editor's tests share: a window with an edit box that edits one shape, and the
// number of the cursor the box shows.
#include "controls/GPEditBox.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "shapes/GdiPExtDraw.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace opv::test {

// A 320 x 260 window whose edit box "PointEditBox" edits a shape holding the rectangle
// (50, 50) - (150, 130), whole shape selected; an outline without width leaves the shape empty.
// A Background other than white is painted below the drawing.
struct EditorFixture
{
    explicit EditorFixture(const TGPRectF &Outline = {50, 50, 100, 80},
                           QRgb Background = 0xFFFFFFFF)
    {
        // The editor's cursors and menus, as the program's start makes them.
        ShapeUnitStartUp();
        window.resize(320, 260);
        auto *box = new TGPEditBox(&window);
        box->setObjectName(QStringLiteral("PointEditBox"));
        box->setGeometry(0, 0, 320, 260);
        box->SetScrollWidth(300);
        box->SetScrollHeight(240);
        if (Outline.Width > 0)
            shape.Add(Outline);
        ConnectEditBox(box, &shape);
        if (Background != 0xFFFFFFFF) {
            box->SetUseBackground(true);
            box->OnPaintBkGrd = [Background](TGPEditBox *, QPainter &Canvas, const TRect &, float) {
                Canvas.fillRect(Canvas.window(), Background);
            };
        }
        box->OnPaintObjs = [this](TGPEditBox *, QPainter &Canvas, const TRect &, float Scale) {
            TGPGraphics graphics(&Canvas);
            graphics.ScaleTransform(Scale, Scale);
            TGPSolidBrush fill(0xFFB0D8F0);
            TGPPen pen(0xFF000000, 1 / Scale);
            for (int32_t i = 0; i < shape.Count(); ++i) {
                graphics.FillPath(&fill, shape.Polygon(i)->Path());
                graphics.DrawPath(&pen, shape.Polygon(i)->Path());
            }
        };
        window.show();
        box->RepaintAll();
    }

    TGPEditBox &Box() { return *window.findChild<TGPEditBox *>(QStringLiteral("PointEditBox")); }
    QWidget &Surface() { return *Box().PaintBox(); }

    // Declared first so that it outlives the box whose events reach it.
    TGPExtPolygons shape;
    QWidget window;
};

// The editor cursor (2200 .. 2210) the box shows; 0 for the arrow or any other cursor.
inline int32_t CursorNumber(const TGPEditBox &Box)
{
    const QCursor shown = Box.EditCursor();
    if (shown.shape() != Qt::BitmapCursor)
        return 0;
    for (int32_t number = 2200; number <= 2210; ++number)
        if (EditorCursor(number).pixmap().cacheKey() == shown.pixmap().cacheKey())
            return number;
    return 0;
}

} // namespace opv::test
