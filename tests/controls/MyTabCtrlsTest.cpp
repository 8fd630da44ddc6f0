/*
 * Checks the tab controls partly through their geometry and partly through the pixels they paint.
 * Geometry tests ask the row, reached through TabRow, for its tab rectangles and compare them with
 * the first visible tab and the active one. Pixel tests grab the control with TabShot and let
 * TabPixelsWhere box the pixels of a colour, so that captions and pictures can be located. Tab
 * rectangles are in the row's coordinates and must be moved by the row's position before they are
 * used on the control or its picture. The last test draws a sheet for viewing and runs only when a
 * folder is set.
 */
#include "controls/MyTabCtrls.h"
#include "controls/MyImageList.h"
#include "controls/VisualStyles.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// A picture list of solid squares, each in its own colour.
struct TabPictures
{
    // The order of adding gives the picture numbers: 0 red, 1 blue, 2 green. Tests that look for a
    // tab's picture rely on it.
    explicit TabPictures(int size)
        : images(size, size)
    {
        for (const QColor colour : {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::green)}) {
            QImage square(size, size, QImage::Format_ARGB32);
            square.fill(colour);
            images.AddImage(square);
        }
    }
    TMyImageList images;
};

// The box around the pixels of a colour-like test inside a rectangle.
QRect TabPixelsWhere(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test)
{
    // Starts as a null rectangle, which united ignores, so the first hit becomes the box. Without
    // a hit the result stays empty, and callers test for that.
    QRect box;
    // The area is cut to the image, because a tab may reach past the grabbed picture and pixel()
    // needs valid coordinates.
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            if (test(image.pixel(x, y)))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

bool TabTextPixel(QRgb pixel)
{
    // All three channels must be dark. This keeps the solid pictures out, since pure blue (0, 0,
    // 255) fails on its blue channel, and lets disabled captions be told from normal ones.
    return qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

QImage TabShot(QWidget &widget)
{
    // RGB32 has no transparency, so pixels compare equal to values made with qRgb, whose alpha is
    // 255.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(CheckPageControl, HiddenTabsAreSkippedWhenCounting)
{
    TCheckPageControl pages;
    for (const char *caption : {"Eins", "Zwei", "Drei", "Vier"})
        pages.AddSheet(new TCheckTabSheet, QString::fromLatin1(caption));
    // With pages 0 and 1 hidden, visible position 0 is page 2 and position 1 is page 3. Position 2
    // has no page left and gives -1.
    pages.setTabVisible(0, false);
    pages.setTabVisible(1, false);
    EXPECT_EQ(pages.VisibleTabToPage(0), 2);
    EXPECT_EQ(pages.VisibleTabToPage(1), 3);
    EXPECT_EQ(pages.VisibleTabToPage(2), -1);
}

TEST(TabRow, TabsAreThePicturesHeightPlusEight)
{
    TabPictures pictures(16);
    TOrvTabControl control;
    control.SetTabs({QStringLiteral("Eins"), QStringLiteral("Zwei")});
    // Measured before any pictures are set, as the value the row must return to once they are
    // taken away.
    const int automatic = control.TabRow()->tabRect(0).height();
    control.SetImages(&pictures.images);
    EXPECT_EQ(control.TabRow()->tabRect(0).height(), 24);
    EXPECT_EQ(control.TabRow()->tabRect(1).height(), 24);
    // On the left the tabs are turned, so the picture's 16 plus 8 pixels now show up as the width.
    control.SetTabPosition(tpLeft);
    EXPECT_EQ(control.TabRow()->tabRect(0).width(), 24);
    control.SetTabPosition(tpTop);
    control.SetImages(nullptr);
    EXPECT_EQ(control.TabRow()->tabRect(0).height(), automatic);
}

// Ten tabs in a control that shows about three.
struct ScrollingTabs
{
    ScrollingTabs()
    {
        QStringList captions;
        for (int i = 1; i <= 10; ++i)
            captions.append(QStringLiteral("Registerkarte %1").arg(i));
        control.SetTabs(captions);
        control.resize(260, 120);
        control.show();
        // Lets the pending layout run, so that the tab positions are settled before a test reads
        // them.
        QCoreApplication::processEvents();
    }
    TOrvTabControl control;
};

TEST(TabRow, LeftTabScrollsToTheTabAndStopsAtTheEnds)
{
    ScrollingTabs s;
    ASSERT_TRUE(s.control.TabRow()->TabsOutside());
    EXPECT_EQ(s.control.LeftTab(), 0);
    // The targets go forwards, back and below zero: -5 must stop at 0. The wanted tab has to start
    // inside the row while its predecessor starts left of it, which proves that the row really
    // scrolled and did not just store the number.
    for (const auto &[wanted, expected] :
         std::vector<std::pair<int, int>> {{3, 3}, {1, 1}, {-5, 0}, {4, 4}}) {
        s.control.SetLeftTab(wanted);
        EXPECT_EQ(s.control.LeftTab(), expected) << wanted;
        EXPECT_GE(s.control.TabRow()->tabRect(expected).left(), 0);
        if (expected > 0) {
            EXPECT_LT(s.control.TabRow()->tabRect(expected - 1).left(), 0);
        }
    }
    // Beyond the last tab the row stops where the last tab is fully shown.
    s.control.SetLeftTab(50);
    // The exact stop depends on the font, so only bounds are checked: further than tab 4, with tab
    // 9 ending inside the control.
    const int last = s.control.LeftTab();
    EXPECT_GT(last, 4);
    EXPECT_LE(s.control.TabRow()->tabRect(9).right(), s.control.width());
    EXPECT_EQ(s.control.TabIndex(), 0); // scrolling never switches the tab
}

// Tabs in several rows, above and below the pages: every tab whole inside the row, several rows
// filled out to the width, the active tab's row next to the pages after a click, and no
// scrolling (the first visible tab reads -1, as for every control of several rows).
TEST(TabRow, SeveralRowsShowEveryTabAndPutTheActiveRowNextToThePages)
{
    for (const QTabWidget::TabPosition seite : {QTabWidget::North, QTabWidget::South}) {
        TMyPageControl pages;
        pages.setTabPosition(seite);
        pages.SetMultiLine(true);
        for (int i = 0; i < 10; ++i)
            pages.addTab(new QWidget, QStringLiteral("Seite Nummer %1").arg(i));
        pages.resize(330, 300);
        pages.show();
        QApplication::processEvents();
        TOrvTabBar &row = *pages.TabRow();
        EXPECT_EQ(row.width(), pages.width());
        EXPECT_EQ(row.LeftTab(), -1);
        EXPECT_FALSE(row.TabsOutside());
        int rows = 0;
        for (int i = 0; i < pages.count(); ++i) {
            const QRect tab = row.TabRect(i);
            EXPECT_TRUE(row.rect().contains(tab)) << i;
            EXPECT_GE(tab.width(), row.fontMetrics().horizontalAdvance(row.tabText(i))) << i;
            // Turns a tab's bottom edge into a row count. With tabs 20 high, a bottom of 19 gives
            // 19 / 20 + 1 = 1 and a bottom of 39 gives 2. The max guards the division against a
            // height of 0.
            rows = std::max(rows, tab.bottom() / std::max(1, tab.height()) + 1);
            // A row ends where the next tab has another top edge. The test for the last page comes
            // first, so no rectangle is asked for beyond it.
            const bool lastOfRow = i + 1 == pages.count() || row.TabRect(i + 1).top() != tab.top();
            if (lastOfRow) {
                EXPECT_EQ(tab.right(), row.width() - 1) << "row of tab " << i << " not filled";
            }
        }
        EXPECT_GT(rows, 2);
        const int pagesSide = seite == QTabWidget::North ? row.height() - 1 : 0;
        for (const int i : {0, 9, 4}) {
            QTest::mouseClick(&row, Qt::LeftButton, {}, row.TabRect(i).center());
            EXPECT_EQ(pages.currentIndex(), i);
            // The rectangle has to be read again after the click, because activating a tab can
            // move its whole row.
            const QRect tab = row.TabRect(i);
            EXPECT_EQ(seite == QTabWidget::North ? tab.bottom() : tab.top(), pagesSide) << i;
        }
        // A row of several lines has nothing to scroll, so the call must leave -1 in place.
        row.SetLeftTab(3);
        EXPECT_EQ(row.LeftTab(), -1);
        // Hiding tabs takes rows away; the row keeps only what it needs.
        const int hoch = row.sizeHint().height();
        // Leaves tabs 0, 8 and 9 of the ten. A hidden tab also gives up its rectangle, as tab 3
        // shows.
        for (int i = 1; i < 8; ++i)
            pages.setTabVisible(i, false);
        EXPECT_LT(row.sizeHint().height(), hoch);
        EXPECT_TRUE(row.TabRect(3).isEmpty());
    }
}

void TurnWheel(QWidget &target, const QPoint &at, int delta)
{
    // The turn goes in as the angle delta, where 120 is one notch; a negative value turns towards
    // the user. The event is sent and not posted, so its effect can be read right after the call.
    QWheelEvent wheel(at, target.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&target, &wheel);
}

TEST(TabRow, TheWheelScrollsARowThatDoesNotFitByOneTab)
{
    ScrollingTabs s;
    TOrvTabBar &row = *s.control.TabRow();
    const QPoint onTabs(20, row.tabRect(0).center().y());
    // One notch towards the user moves the first visible tab from 0 to 1, the next one to 2. The
    // opposite turn goes back by one, and the active tab stays 0 throughout.
    TurnWheel(row, onTabs, -120); // towards the user
    EXPECT_EQ(s.control.LeftTab(), 1);
    TurnWheel(row, onTabs, -120);
    EXPECT_EQ(s.control.LeftTab(), 2);
    TurnWheel(row, onTabs, 120);
    EXPECT_EQ(s.control.LeftTab(), 1);
    EXPECT_EQ(s.control.TabIndex(), 0);

    // A row that fits neither scrolls nor switches its tab.
    TOrvTabControl few;
    // A plain QTabBar switches its current tab on the wheel; this row must not, even when there is
    // nothing to scroll.
    few.SetTabs({QStringLiteral("A"), QStringLiteral("B")});
    few.resize(300, 100);
    few.show();
    TurnWheel(*few.TabRow(), QPoint(5, 5), -120);
    EXPECT_EQ(few.TabIndex(), 0);
    EXPECT_EQ(few.LeftTab(), 0);
}

TEST(OrvTabControl, TabAtPos)
{
    ScrollingTabs s;
    TOrvTabControl &control = s.control;
    // TabAtPos expects the control's coordinates, while tabRect gives the row's, hence the shift.
    const QRect second = control.TabRow()->tabRect(1).translated(control.TabRow()->pos());
    EXPECT_EQ(control.TabAtPos(second.center().x(), second.center().y()), -2); // no hints asked
    // An empty handler is enough: being set at all makes TabAtPos look for the tab instead of
    // answering -2.
    control.OnGetTabHint = [](QWidget *, int32_t, QString &) {
    };
    struct Case
    {
        QPoint at;
        int32_t tab;
    };
    // The height of the tab strip's middle, so that the cases on it differ only in x.
    const int stripY = second.center().y();
    for (const Case c : {Case {second.center(), 1}, Case {QPoint(5, stripY), 0},
                         // over the scroll arrows
                         Case {QPoint(control.width() - 10, stripY), -1}, Case {QPoint(10, -3), -1},
                         // in the display area the control's own hint applies
                         Case {QPoint(10, control.height() - 10), -2}})
        EXPECT_EQ(control.TabAtPos(c.at.x(), c.at.y()), c.tab) << c.at.x() << "," << c.at.y();
    // With no tabs left the answer is -2 again, although the handler is still set.
    control.SetTabs({});
    EXPECT_EQ(control.TabAtPos(5, stripY), -2);
}

TEST(OrvTabControl, EachTabShowsItsOwnHint)
{
    TOrvTabControl control;
    control.SetTabs({QStringLiteral("Eins"), QStringLiteral("Zwei")});
    control.setToolTip(QStringLiteral("Eigener Hinweis"));
    control.resize(300, 150);
    control.show();
    QList<int32_t> asked;
    // The handler must get the control as sender, not the row that received the event. Index 1
    // yields the text for Karte 2, so a wrong index would show in the tooltip as well as in the
    // list.
    control.OnGetTabHint = [&](QWidget *sender, int32_t index, QString &hint) {
        EXPECT_EQ(sender, &control);
        asked.append(index);
        hint = QStringLiteral("Hinweis zu Karte %1").arg(index + 1);
    };
    TOrvTabBar &row = *control.TabRow();
    const QPoint at = row.tabRect(1).center();
    QHelpEvent help(QEvent::ToolTip, at, row.mapToGlobal(at));
    // The help event goes straight to the row in the row's own coordinates, so no mouse movement
    // or waiting is needed. The handler's text must win over the control's own tooltip.
    QCoreApplication::sendEvent(&row, &help);
    EXPECT_EQ(asked, QList<int32_t>({1}));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Hinweis zu Karte 2"));
    // The tooltip is shared by the whole application and would otherwise stay up into the next
    // test.
    QToolTip::hideText();
}

struct CaptionCase
{
    TTabPosition position;
    bool upright; // the caption's pixels are taller than wide
};

class TabCaptionTest : public ::testing::TestWithParam<CaptionCase>
{
};

TEST_P(TabCaptionTest, LeftAndRightTabsTurnTheirCaptions)
{
    TOrvTabControl control;
    control.SetTabs({QStringLiteral("Wochentage"), QStringLiteral("Monate")});
    control.SetTabPosition(GetParam().position);
    control.resize(300, 300);
    control.show();
    const QImage shot = TabShot(control);
    const QRect tab = control.TabRow()->tabRect(1).translated(control.TabRow()->pos());
    // Three pixels are taken off at the sides, so that dark border lines do not count as caption.
    const QRect text = TabPixelsWhere(shot, tab.adjusted(3, 3, -3, -3), TabTextPixel);
    ASSERT_FALSE(text.isEmpty());
    // Comparing height with width works because the caption is a word clearly longer than one
    // letter is high. It tells turned from level text without depending on the font.
    EXPECT_EQ(text.height() > text.width(), GetParam().upright)
        << text.width() << "x" << text.height();
    // Centred in the tab, give or take the glyphs' own margins.
    EXPECT_NEAR(text.center().x(), tab.center().x(), 4);
    EXPECT_NEAR(text.center().y(), tab.center().y(), 4);
}

INSTANTIATE_TEST_SUITE_P(Positions,
                         TabCaptionTest,
                         ::testing::Values(CaptionCase {tpTop, false},
                                           CaptionCase {tpBottom, false},
                                           CaptionCase {tpLeft, true},
                                           CaptionCase {tpRight, true}));

TEST(TabRow, PictureAndCaptionAreCentredTogether)
{
    TabPictures pictures(16);
    TOrvTabControl control;
    control.SetTabs({QStringLiteral("Eins"), QStringLiteral("Zweite Karte")});
    control.SetImages(&pictures.images);
    control.resize(300, 120);
    control.show();
    const QImage shot = TabShot(control);
    const QRect tab = control.TabRow()->tabRect(1).translated(control.TabRow()->pos());
    // Searches for the exact blue of picture 1, which the dark-pixel test for the caption does not
    // match, so picture and text can be boxed separately in the same tab.
    const QRect blue
        = TabPixelsWhere(shot, tab, [](QRgb pixel) { return pixel == qRgb(0, 0, 255); });
    const QRect text = TabPixelsWhere(shot, tab.adjusted(2, 2, -2, -2), TabTextPixel);
    ASSERT_EQ(blue.size(), QSize(16, 16)); // tab 1 shows picture 1
    ASSERT_FALSE(text.isEmpty());
    EXPECT_LT(blue.right(), text.left());
    // The middle of the span from the picture's left edge to the caption's right edge. A picture
    // from 100 to 115 and a text from 120 to 180 give 140, which must lie within 4 pixels of the
    // tab's middle.
    const int pairCentre = (blue.left() + text.right()) / 2;
    EXPECT_NEAR(pairCentre, tab.center().x(), 4);
}

TEST(TabRow, DisabledControlsGreyTheirCaptions)
{
    TMyPageControl pages;
    pages.AddSheet(new TMyTabSheet, QStringLiteral("Wochentage"));
    pages.resize(200, 100);
    pages.show();
    // Disabled only after showing, so the grab must reflect the change of state.
    pages.setEnabled(false);
    const QImage shot = TabShot(pages);
    const QRect tab = pages.TabRow()->tabRect(0).translated(pages.TabRow()->pos());
    EXPECT_TRUE(TabPixelsWhere(shot, tab, TabTextPixel).isEmpty());
    const QRgb grey = SysColor(clGrayText).rgb();
    // Smoothed glyph edges blend with the background, so one pixel of the exact grey is enough.
    EXPECT_FALSE(TabPixelsWhere(shot, tab, [grey](QRgb pixel) { return pixel == grey; }).isEmpty());
}

TEST(TabArtifacts, TabPositionsPicturesAndHints)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for";
    TabPictures pictures(16);
    // Two columns of 380 pixels make the width of 760. Four rows 215 apart start at 38, so the
    // last control, 200 high, ends at 883 and fits into 900.
    QImage sheet(760, 900, QImage::Format_ARGB32);
    sheet.fill(QColor(240, 240, 240));
    QPainter painter(&sheet);
    // The style switch is global. It is remembered here and put back after the loops, so that
    // later tests get the look they started with.
    const bool before = StyleServicesEnabled();
    // Indexed by the same number that is cast to TTabPosition, so the order must follow that
    // type's values.
    const char *const names[] = {"oben", "unten", "links", "rechts"};
    for (int look = 0; look < 2; ++look) {
        SetStyleServicesEnabled(look == 0);
        const int left = look * 380 + 10;
        painter.drawText(left, 14,
                         look == 0 ? QStringLiteral("Themen-Darstellung")
                                   : QStringLiteral("Klassisch"));
        for (int position = 0; position < 4; ++position) {
            TOrvTabControl control;
            control.SetTabs(
                {QStringLiteral("Wochentage"), QStringLiteral("Monate"), QStringLiteral("Jahr")});
            control.SetTabPosition(TTabPosition(position));
            // Positions 0 and 2 get pictures, 1 and 3 none, so both kinds appear in both looks;
            // the label drawn below uses the same condition.
            control.SetImages(position % 2 == 0 ? &pictures.images : nullptr);
            control.SetTabIndex(1);
            control.resize(360, 200);
            painter.drawText(
                left, 32 + position * 215,
                QStringLiteral("Karten %1%2")
                    .arg(QString::fromLatin1(names[position]),
                         position % 2 == 0 ? QStringLiteral(", mit Bildern") : QString()));
            painter.drawImage(left, 38 + position * 215, control.grab().toImage());
        }
    }
    SetStyleServicesEnabled(before);
    // Painting must be finished before the image is saved.
    painter.end();
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("tab-controls.png"))));
}

} // namespace
