#include "controls/MyDockTree.h"

#include "controls/VisualStyles.h"
#include "gdiplus/MyGDIPAPI.h"
#include "support/MouseEvents.h"

#include <QDockWidget>
#include <QLabel>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// A docked tool window with the grabber in the classic look.
struct TDockUmgebung
{
    TDockUmgebung()
    {
        SetStyleServicesEnabled(false);
        dock.resize(200, 160);
        dock.setWidget(new QLabel(QStringLiteral("Inhalt")));
        baum = new TMyDockTree(&dock);
        dock.setTitleBarWidget(baum);
    }
    ~TDockUmgebung() { SetStyleServicesEnabled(true); }

    QImage Bild()
    {
        baum->resize(baum->Upright() ? QSize(TMyDockTree::FGrabberSize, 150)
                                     : QSize(190, TMyDockTree::FGrabberSize));
        return baum->grab().toImage();
    }

    QDockWidget dock;
    TMyDockTree *baum = nullptr;
};

QRgb Farbe(TColor Color)
{
    return SysColor(Color).rgb();
}

} // namespace

// Beside the page the grabber lies across the top: 12 pixels high, two raised lines at 3 to 5
// and 6 to 8 below the top, 2 pixels in from both sides, light above and dark below; no close
// button.
TEST(MyDockTree, AcrossTheTopBesideThePage)
{
    TDockUmgebung u;
    u.baum->SetSiteAlign(dsaLeft);
    EXPECT_FALSE(u.dock.features().testFlag(QDockWidget::DockWidgetVerticalTitleBar));
    EXPECT_EQ(u.baum->sizeHint().height(), 12);
    EXPECT_TRUE(u.baum->CloseButtonRect().isEmpty());
    const QImage bild = u.Bild();
    const int w = bild.width();
    const QRgb hell = Farbe(clBtnHighlight);
    const QRgb dunkel = Farbe(clBtnShadow);
    const QRgb flaeche = Farbe(clBtnFace);
    for (int oben : {3, 6}) {
        SCOPED_TRACE(oben);
        EXPECT_EQ(bild.pixel(w / 2, oben), hell);
        EXPECT_EQ(bild.pixel(w / 2, oben + 1), flaeche);
        EXPECT_EQ(bild.pixel(w / 2, oben + 2), dunkel);
        EXPECT_EQ(bild.pixel(2, oben + 1), hell);
        EXPECT_EQ(bild.pixel(w - 3, oben + 1), dunkel);
        EXPECT_EQ(bild.pixel(1, oben + 1), flaeche);
        EXPECT_EQ(bild.pixel(w - 2, oben + 1), flaeche);
    }
    for (int y : {0, 1, 2, 9, 10, 11})
        EXPECT_EQ(bild.pixel(w / 2, y), flaeche) << y;
}

// Above or below the page it stands upright at the left, under a close button of 10 pixels; the
// lines run from 13 pixels down to 2 above the bottom at 3 to 5 and 6 to 8 from the left; the
// button closes the tool window.
TEST(MyDockTree, UprightUnderACloseButtonAboveThePage)
{
    TDockUmgebung u;
    u.baum->SetSiteAlign(dsaBottom);
    EXPECT_TRUE(u.dock.features().testFlag(QDockWidget::DockWidgetVerticalTitleBar));
    EXPECT_EQ(u.baum->CloseButtonRect(), QRect(1, 1, 10, 10));
    const QImage bild = u.Bild();
    const int h = bild.height();
    const QRgb hell = Farbe(clBtnHighlight);
    const QRgb dunkel = Farbe(clBtnShadow);
    const QRgb flaeche = Farbe(clBtnFace);
    for (int links : {3, 6}) {
        SCOPED_TRACE(links);
        EXPECT_EQ(bild.pixel(links, h / 2), hell);
        EXPECT_EQ(bild.pixel(links + 1, h / 2), flaeche);
        EXPECT_EQ(bild.pixel(links + 2, h / 2), dunkel);
        EXPECT_EQ(bild.pixel(links + 1, 13), hell);
        EXPECT_EQ(bild.pixel(links + 1, h - 3), dunkel);
        EXPECT_EQ(bild.pixel(links + 1, h - 2), flaeche);
    }
    // The button: a raised frame with a dark cross in it.
    EXPECT_EQ(bild.pixel(1, 1), hell);
    EXPECT_LT(qGray(bild.pixel(6, 6)), 100);

    u.dock.show();
    ASSERT_TRUE(u.dock.isVisible());
    test::ClickAt(*u.baum, QPoint(5, 5));
    EXPECT_FALSE(u.dock.isVisible());
}
