/*
 * Checks an edit box that zooms in percent, scrolls, and composes three painted layers supplied by
 * callbacks. The tests give it an unzoomed area, hook lambdas for zooming, mouse and painting, and
 * read back sizes, positions or pixels. Zoom changes the pixel size of the paint box and its
 * layers, while the area and the mouse positions handed to the callbacks stay in unzoomed units.
 * The last case runs when an artifacts folder is set and draws this box and several other small
 * controls onto one sheet.
 */
#include "controls/GPEditBox.h"
#include "controls/ComboCheckBox.h"
#include "controls/DateTimeEdit.h"
#include "controls/DirTreeView.h"
#include "controls/DlgDatumMonat.h"
#include "controls/Panels.h"
#include "support/MouseEvents.h"
#include "support/TestEnvironment.h"

#include <QCalendarWidget>
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// An edit box 200 × 150 whose unzoomed area is 300 × 200.
struct EditBoxFixture
{
    // The area is larger than the box in both directions, so there is something to scroll even
    // before zooming.
    EditBoxFixture()
    {
        box.resize(200, 150);
        box.show();
        box.SetScrollWidth(300);
        box.SetScrollHeight(200);
    }
    TGPEditBox box;
};

} // namespace

TEST(GPEditBox, ZoomScalesThePaintBoxAndTellsTheOwner)
{
    EditBoxFixture f;
    EXPECT_EQ(f.box.ScrollWidth(), 300);
    EXPECT_EQ(f.box.OutRect(), Rect(0, 0, 300, 200));
    float told = 0;
    // The handler gets a factor, not the percentage: SetZoom(200) reports 2.0.
    f.box.OnZooming = [&](TGPEditBox *, float scale) {
        told = scale;
    };
    f.box.SetZoom(200);
    EXPECT_EQ(told, 2.0f);
    EXPECT_EQ(f.box.ScrollWidth(), 600);
    EXPECT_EQ(f.box.ScrollHeight(), 400);
    EXPECT_EQ(f.box.OutRect(), Rect(0, 0, 300, 200));
    EXPECT_EQ(f.box.Zoom(), 200);

    f.box.SetZoom(25);
    EXPECT_EQ(f.box.Zoom(), 25);
    // A quarter of 300 would be 75, less than the view, so the width is raised to at least the
    // view's.
    EXPECT_GE(f.box.ScrollWidth(), f.box.viewport()->width()) << "never below the view";

    // Clearing the value makes an unwanted call visible: a refused zoom must neither change the 25
    // nor reach the handler.
    told = 0;
    for (const int bad : {0, -100}) {
        f.box.SetZoom(bad);
        EXPECT_EQ(f.box.Zoom(), 25) << bad;
    }
    EXPECT_EQ(told, 0.0f);
}

TEST(GPEditBox, MousePositionsReachTheOwnerUnzoomed)
{
    EditBoxFixture f;
    f.box.SetZoom(200);
    QPoint seen(-1, -1);
    f.box.OnMouseDown = [&](QObject *, QMouseEvent *, int32_t x, int32_t y) {
        seen = {x, y};
    };
    const struct
    {
        // At 200 % pixels are halved: 1 gives 0.5 and becomes 0, 3 gives 1.5 and becomes 2, 5
        // gives 2.5 and becomes 2, 7 gives 3.5 and becomes 4. Plain rounding up of halves would
        // fail on 1 and 5.
        QPoint pixel, reported;
    } cases[] = {{{100, 50}, {50, 25}}, {{1, 3}, {0, 2}}, {{5, 7}, {2, 4}}}; // halves to even
    for (const auto &c : cases) {
        // The click goes to the paint box, because the expected positions are relative to it and
        // not to the surrounding edit box.
        opv::test::ClickAt(*f.box.PaintBox(), c.pixel);
        EXPECT_EQ(seen, c.reported) << c.pixel.x() << "," << c.pixel.y();
    }
}

TEST(GPEditBox, LayersCombineObjectsOverBackgroundAndWorkByXor)
{
    EditBoxFixture f;
    f.box.SetUseBackground(true);
    // Blue covers columns 0 to 99, red 50 to 149, and the work band rows 100 to 119. The six
    // probes below take blue, red and bare white, once outside the band and once inside it.
    f.box.OnPaintBkGrd = [](TGPEditBox *, QPainter &canvas, const TRect &, float) {
        canvas.fillRect(0, 0, 100, 300, QColor(0, 0, 255));
    };
    f.box.OnPaintObjs = [](TGPEditBox *, QPainter &canvas, const TRect &, float) {
        canvas.fillRect(50, 0, 100, 300, QColor(255, 0, 0));
    };
    // White in the work layer flips all colour bits below it: 0x0000FF ^ 0xFFFFFF = 0xFFFF00, so
    // blue turns yellow.
    f.box.OnPaintWork = [](TGPEditBox *, QPainter &canvas, const TRect &, float) {
        canvas.fillRect(0, 100, 300, 20, QColor(255, 255, 255));
    };
    f.box.RepaintAll();
    const QImage shown = f.box.Composition();
    const struct
    {
        QPoint at;
        QRgb colour;
    } cases[] = {
        {{10, 10}, qRgb(0, 0, 255)}, // background only
        {{60, 10}, qRgb(255, 0, 0)}, // object over background
        {{160, 10}, qRgb(255, 255, 255)}, // white objects are transparent: white background
        {{10, 110}, qRgb(255, 255, 0)}, // blue inverted
        {{60, 110}, qRgb(0, 255, 255)}, // red inverted
        {{160, 110}, qRgb(0, 0, 0)}, // white inverted
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown.pixel(c.at) & 0xFFFFFF, c.colour & 0xFFFFFF) << c.at.x() << "," << c.at.y();
    // The grabbed paint box shows the same.
    const QImage grabbed = f.box.PaintBox()->grab().toImage();
    EXPECT_EQ(grabbed.pixel(10, 110) & 0xFFFFFF, 0xFFFF00u);
    // Drawing the mark twice takes it away again: XOR.
    f.box.OnPaintWork = [](TGPEditBox *, QPainter &canvas, const TRect &, float) {
        canvas.fillRect(0, 100, 300, 20, QColor(255, 255, 255));
        // The second fill turns the white band of the layer black, and XOR with black leaves the
        // composition as it was, hence plain blue again.
        canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        canvas.fillRect(0, 100, 300, 20, QColor(255, 255, 255));
    };
    f.box.RepaintWork();
    EXPECT_EQ(f.box.Composition().pixel(10, 110) & 0xFFFFFF, 0x0000FFu);
}

TEST(GPEditBox, LayersArePaintedWithTheUnzoomedAreaAndScale)
{
    EditBoxFixture f;
    TRect area;
    float scale = 0;
    f.box.OnPaintObjs = [&](TGPEditBox *, QPainter &, const TRect &outRect, float s) {
        area = outRect;
        scale = s;
    };
    // No repaint is requested here, so SetZoom itself has to run the paint callback before it
    // returns.
    f.box.SetZoom(150);
    EXPECT_EQ(area, Rect(0, 0, 300, 200));
    EXPECT_EQ(scale, 1.5f);
    // The layer is held in zoomed pixels: 300 * 1.5 by 200 * 1.5.
    EXPECT_EQ(f.box.ObjectLayer().size(), QSize(450, 300));
}

TEST(OrvScrollingPaintBox, MakeVisibleScrollsRectanglesIntoView)
{
    EditBoxFixture f;
    // The area must reach well past 1500, the farthest position scrolled to below, or the scroll
    // bar would stop short.
    f.box.SetScrollWidth(2000);
    f.box.SetScrollHeight(2000);
    QScrollBar &horizontal = *f.box.horizontalScrollBar();
    // Taken from the live viewport, because scroll bars and frame can make it narrower than the
    // box's 200 pixels.
    const int view = f.box.viewport()->width();
    // Wider than the view: its left edge goes to the view's left.
    f.box.MakeVisible(Rect(500, 10, 500 + view + 100, 20));
    EXPECT_EQ(horizontal.value(), 500);
    EXPECT_EQ(f.box.VisibleRect().Left, 500);
    // A narrow one right of the view: its right edge becomes visible.
    f.box.MakeVisible(Rect(900, 10, 950, 20));
    EXPECT_EQ(horizontal.value(), 950 - view);
    // Left of the view: back to its left edge.
    f.box.MakeVisible(Rect(100, 10, 120, 20));
    EXPECT_EQ(horizontal.value(), 100);
    f.box.Margin = 10;
    f.box.MakeVisible(Rect(50, 10, 60, 20));
    // With the margin the left edge stops 10 pixels inside the view: 50 - 10 = 40.
    EXPECT_EQ(horizontal.value(), 40);
    f.box.MakeVisible(1500, 10);
    // Margin is still 10, yet the expected value is 1500 - view: the point form adds no margin.
    EXPECT_EQ(horizontal.value(), 1500 - view);
}

TEST(SmallPickersArtifact, Picture)
{
    const QString folder = opv::test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    QImage sheet(720, 520, QImage::Format_ARGB32);
    sheet.fill(QColor(240, 240, 240));
    QPainter painter(&sheet);

    // The check list, open.
    TComboCheckBox check;
    check.resize(180, 22);
    check.show();
    for (const char *caption : {"Vertrieb", "Technik", "Verwaltung", "Lager", "Einkauf"}) {
        auto *item = new QListWidgetItem(QString::fromLatin1(caption), check.Items());
        // The item is made checkable explicitly, and the state set next ticks the two captions
        // that begin with V.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(caption[0] == 'V' ? Qt::Checked : Qt::Unchecked);
    }
    check.DropDown();
    painter.drawImage(10, 10, check.grab().toImage());
    // The open list is a widget of its own and is grabbed separately, then placed at 10 + 22 = 32,
    // directly below the closed box.
    painter.drawImage(10, 32, check.FrmCheckBox()->grab().toImage());
    check.CloseUp();

    // Brush styles: the closed box and every entry.
    TCBBrushStyles brushes;
    brushes.resize(180, 22);
    brushes.SetValue(bsCross);
    painter.drawImage(10, 170, brushes.grab().toImage());
    for (int i = 0; i < brushes.count(); ++i) {
        TOwnerDrawState state;
        if (i == 3)
            state.Include(odSelected);
        brushes.DrawItem(painter, i, QRect(10, 196 + i * 18, 180, 18), state);
    }

    // The month popup.
    TDlgDatumMonat month;
    // A fixed date keeps the picture the same whatever day it is drawn.
    month.MonthCalendar1->setSelectedDate(QDate(2026, 12, 14));
    month.adjustSize();
    painter.drawImage(210, 10, month.grab().toImage());

    // A panel list with labels, tabs and a selected row.
    TPanels panels;
    panels.resize(200, 180);
    panels.SetFramed(true);
    panels.SetPanelsHeight(40);
    auto *label = new TMultiLabel(&panels);
    label->setGeometry(8, 6, 180, 16);
    // Two tab stops match the two tabs in each caption set below.
    label->SetTabStops(QStringLiteral("70;-170"));
    panels.SetCount(12);
    // One name holds an umlaut, which is why the captions are read as UTF-8.
    const char *months[] = {"Januar", "Februar", "März", "April"};
    for (int i = 0; i < 4; ++i)
        label->GetLabel(i)->FCaption
            = QString::fromUtf8(months[i]) + QStringLiteral("\tBild\t%1").arg(i + 1);
    panels.show();
    panels.SetPanelIndex(1);
    painter.drawImage(470, 10, panels.grab().toImage());

    // A folder tree on a temporary tree.
    QTemporaryDir temp;
    // mkpath creates the parents as well, so Bilder and Daten need no entries of their own. The
    // name with a leading dot is a hidden folder on Unix.
    for (const char *path :
         {"Bilder/Urlaub 2025", "Bilder/Familie", "Daten/Sicherung", ".versteckt"})
        QDir(temp.path()).mkpath(QString::fromLatin1(path));
    TDirTreeView tree(nullptr, false);
    // Stands in for the machine's real drives, so the sheet does not depend on them. It has to be
    // set before Reload.
    tree.DriveSource = [&] {
        return QList<TDirTreeDrive> {
            {QStringLiteral("/"), QStringLiteral("Dateisystem"), dtFixed, false},
            {IncludeTrailingPathDelimiter(temp.path()), QStringLiteral("Proben"), dtFixed, false}};
    };
    tree.Reload();
    tree.resize(220, 200);
    tree.show();
    tree.SetDirectory(temp.path() + QStringLiteral("/Bilder/Familie"));
    // Needs the current item that SetDirectory has just chosen; opening its parent shows the
    // sibling folder as well.
    tree.expandItem(tree.currentItem()->parent());
    painter.drawImage(210, 220, tree.grab().toImage());

    // The edit box with its three layers at 150 %.
    TGPEditBox edit;
    edit.resize(240, 180);
    edit.show();
    edit.SetUseBackground(true);
    edit.SetScrollWidth(200);
    edit.SetScrollHeight(140);
    // The callbacks apply the scale themselves: at 150 % the stripe at 20 starts at pixel 30 and
    // is 15 wide.
    edit.OnPaintBkGrd = [](TGPEditBox *, QPainter &canvas, const TRect &, float scale) {
        for (int x = 0; x < 200; x += 20)
            canvas.fillRect(QRectF(x * scale, 0, 10 * scale, 140 * scale), QColor(220, 230, 255));
    };
    edit.OnPaintObjs = [](TGPEditBox *, QPainter &canvas, const TRect &, float scale) {
        canvas.setBrush(QColor(200, 40, 40));
        canvas.drawEllipse(QRectF(30 * scale, 20 * scale, 80 * scale, 60 * scale));
    };
    edit.OnPaintWork = [](TGPEditBox *, QPainter &canvas, const TRect &, float scale) {
        // The pen width is not scaled, so the dashed line stays one pixel wide. White makes it
        // show as the inverse of what lies below.
        canvas.setPen(QPen(Qt::white, 1, Qt::DashLine));
        canvas.drawRect(QRectF(25 * scale, 15 * scale, 90 * scale, 70 * scale));
    };
    edit.SetZoom(150);
    painter.drawImage(470, 220, edit.grab().toImage());
    painter.end();
    EXPECT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("small-pickers.png"))));
}
