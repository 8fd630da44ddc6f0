/*
 * Lays out, paints and handles the mouse for rows of tabs with pictures, check boxes and several
 * lines, and hosts such a row in a control without pages and in a tab widget with them. Sizes flow
 * from tabSizeHint through RowLayout into TabRect and TabAt, which painting, hit testing and hints
 * share, so a tab is drawn where it is clicked. The row knows nothing of sheets: its hosts fill in
 * its callbacks, through which it asks for picture indexes and check states and reports clicks.
 * The stand-alone control places its row itself, so its changes to the tabs end in Layout; the
 * page control lets the tab widget place the row and then widens it.
 */
#include "controls/MyTabCtrls.h"

#include "controls/MyImageList.h"
#include "controls/OrvPanel.h"
#include "controls/VisualStyles.h"

#include <QCursor>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace opv {

namespace {

// Room for the check box in front of a tab's caption.
const QString CheckRoom = QStringLiteral("     ");

} // namespace

// --- TOrvTabBar ---

TOrvTabBar::TOrvTabBar(QWidget *parent)
    : QTabBar(parent)
{
    // Without tracking, moves arrive only while a button is held, and the check box under the
    // mouse would not light up in mouseMoveEvent.
    setMouseTracking(true);
}

// Folds the rounded and triangular shapes of each side into one position. Layout, painting and
// scrolling ask here, so the shape set on the row is the single source for its side.
TTabPosition TOrvTabBar::TabPosition() const
{
    switch (shape()) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        return tpBottom;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        return tpLeft;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        return tpRight;
    default:
        return tpTop;
    }
}

bool TOrvTabBar::Horizontal() const
{
    return TabPosition() == tpTop || TabPosition() == tpBottom;
}

// Switches between one scrolling row and several fixed rows. The mode has an effect only on
// horizontal rows: the geometry methods test Horizontal as well and fall back to the tab bar's own
// layout for tabs on the left or right.
void TOrvTabBar::SetMultiLine(bool value)
{
    if (value == FMultiLine)
        return;
    FMultiLine = value;
    // The rows take every tab whole; the scrolling row may shorten and scroll them.
    setUsesScrollButtons(!value);
    if (value) {
        setElideMode(Qt::ElideNone);
        setExpanding(false);
    }
    // sizeHint answers differently in the two modes, so the parent has to ask for it again.
    updateGeometry();
    update();
}

// The width the rows are broken at. In a tab widget it must be the widget's width, not the row's
// own: the row's width follows from its size hint, which is itself worked out from this layout.
int32_t TOrvTabBar::RowWidth() const
{
    if (auto *pages = qobject_cast<const QTabWidget *>(parentWidget()))
        return pages->width();
    return width();
}

// Breaks the visible tabs into rows no wider than width and returns one rectangle per tab index.
// Tabs of 100, 100 and 100 in a width of 250 give a first row of two tabs and a second of one.
// Hidden tabs keep a null rectangle, so indexes still match those of the tab bar and hit tests
// pass over them.
std::vector<QRect> TOrvTabBar::RowLayout(int32_t width) const
{
    std::vector<QRect> places(size_t(std::max(count(), 0)));
    std::vector<std::vector<int32_t>> rows(1);
    std::vector<int32_t> used(1, 0);
    int32_t height = 0;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const QSize tab = tabSizeHint(i);
        // A row takes at least one tab before it breaks, so a tab wider than the whole width gets
        // a row to itself instead of leaving an empty one before it.
        if (!rows.back().empty() && used.back() + tab.width() > width) {
            rows.emplace_back();
            used.push_back(0);
        }
        rows.back().push_back(i);
        used.back() += tab.width();
        // One height serves all rows, that of the tallest visible tab, as the rows are placed at
        // multiples of it.
        height = std::max(height, tab.height());
    }
    const int32_t rowCount = int32_t(rows.size());
    // The last row counts as active where no visible tab is current. For tabs on top this leaves
    // the rows in their natural order.
    int32_t activeRow = rowCount - 1;
    for (int32_t r = 0; r < rowCount; ++r)
        if (std::find(rows[size_t(r)].begin(), rows[size_t(r)].end(), currentIndex())
            != rows[size_t(r)].end())
            activeRow = r;
    for (int32_t r = 0; r < rowCount; ++r) {
        const std::vector<int32_t> &row = rows[size_t(r)];
        // Only the starting row can be empty, when no tab is visible; skipping it also avoids
        // dividing by zero tabs below.
        if (row.empty())
            continue;
        // The active tab's row touches the pages; the others keep their order around it.
        const int32_t place = TabPosition() == tpBottom
            ? (r - activeRow + rowCount) % rowCount
            : (r - activeRow - 1 + 2 * rowCount) % rowCount;
        // Several rows are filled out to the width, the room shared out among their tabs.
        const int32_t room = rowCount > 1 ? std::max(0, width - used[size_t(r)]) : 0;
        const int32_t n = int32_t(row.size());
        int32_t x = 0;
        for (int32_t k = 0; k < n; ++k) {
            // The pixels left over by the division go one each to the first tabs, so the row ends
            // exactly at the width: 50 spare pixels for three tabs are shared as 17, 17 and 16.
            const int32_t tabWidth
                = tabSizeHint(row[size_t(k)]).width() + room / n + (k < room % n ? 1 : 0);
            places[size_t(row[size_t(k)])] = QRect(x, place * height, tabWidth, height);
            x += tabWidth;
        }
    }
    return places;
}

// Where a tab lies in the row's own coordinates, in either mode; a null rectangle for a hidden tab
// or an index out of range. Use this rather than tabRect, which knows only the single long row.
QRect TOrvTabBar::TabRect(int32_t index) const
{
    if (index < 0 || index >= count() || !isTabVisible(index))
        return QRect();
    if (!FMultiLine || !Horizontal())
        return tabRect(index);
    return RowLayout(RowWidth())[size_t(index)];
}

// The counterpart of TabRect: it searches the same places, and gives -1 for a point on no tab.
int32_t TOrvTabBar::TabAt(const QPoint &point) const
{
    if (!FMultiLine || !Horizontal())
        return tabAt(point);
    const std::vector<QRect> places = RowLayout(RowWidth());
    for (int i = 0; i < count(); ++i)
        if (places[size_t(i)].contains(point))
            return i;
    return -1;
}

QSize TOrvTabBar::sizeHint() const
{
    if (!FMultiLine || !Horizontal())
        return QTabBar::sizeHint();
    // The rows never widen the pages: they ask for the widest tab and as many rows as the
    // pages' width needs; the page control gives them its whole width.
    int32_t widest = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            widest = std::max(widest, tabSizeHint(i).width());
    int32_t height = 0;
    // Null rectangles of hidden tabs have a bottom of -1 and so add nothing. Three tabs of 100 by
    // 24 in a width of 250 fill two rows and give a hint of 100 by 48.
    for (const QRect &tab : RowLayout(RowWidth()))
        height = std::max(height, tab.bottom() + 1);
    return QSize(widest, height);
}

// The rows cannot scroll, so they may not be squeezed below their full height; the single row
// keeps the tab bar's smaller minimum.
QSize TOrvTabBar::minimumSizeHint() const
{
    if (!FMultiLine || !Horizontal())
        return QTabBar::minimumSizeHint();
    return sizeHint();
}

// The first tab not scrolled off the start of the row: scrolled tabs have negative positions, so
// with tabs 80 wide and a scroll of 80, tab 0 lies at -80 and the answer is 1. It is -1 for
// several rows and for an empty row.
int32_t TOrvTabBar::LeftTab() const
{
    if (FMultiLine && Horizontal())
        return -1;
    const bool vertical = TabPosition() == tpLeft || TabPosition() == tpRight;
    for (int i = 0; i < count(); ++i)
        if ((vertical ? tabRect(i).top() : tabRect(i).left()) >= 0)
            return i;
    return -1;
}

// Tells whether the single row has anything to scroll: true once a tab begins before the row or
// ends past it. Several rows wrap instead, so they answer false.
bool TOrvTabBar::TabsOutside() const
{
    if (count() == 0 || (FMultiLine && Horizontal()))
        return false;
    const bool vertical = TabPosition() == tpLeft || TabPosition() == tpRight;
    const int length = vertical ? height() : width();
    for (int i = 0; i < count(); ++i) {
        const QRect tab = tabRect(i);
        if ((vertical ? tab.top() : tab.left()) < 0
            || (vertical ? tab.bottom() : tab.right()) >= length)
            return true;
    }
    return false;
}

// Clicks one of the row's arrows and reports whether the first shown tab changed. SetLeftTab
// repeats it until it returns false, so a missing, hidden or disabled arrow, or a press without
// effect, ends the loop.
bool TOrvTabBar::PressScrollArrow(bool toTheEnd)
{
    // The row's own scroll arrows are its only way to scroll; the first made is the one back.
    const QList<QToolButton *> arrows = findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    if (arrows.size() < 2)
        return false;
    QToolButton *arrow = arrows.at(toTheEnd ? 1 : 0);
    if (!arrow->isVisible() || !arrow->isEnabled())
        return false;
    const int32_t before = LeftTab();
    arrow->click();
    return LeftTab() != before;
}

// Scrolls until the given tab is the first shown. From tab 2 to tab 5 in a row whose end shows tab
// 7 first, it runs on to 7 and then back over 6 to 5. If the end is reached before the wanted tab
// comes first, the row stays at the end.
void TOrvTabBar::SetLeftTab(int32_t value)
{
    if (FMultiLine && Horizontal())
        return;
    value = std::clamp(value, 0, std::max(0, count()));
    if (value == LeftTab())
        return;
    // Going back is one tab per press; going on first scrolls to the end and comes back, so that
    // the row stops exactly at the tab.
    if (value > LeftTab()) {
        // The guard limits the presses to one more than the number of tabs, so the loop ends even
        // if the arrows keep reporting movement.
        for (int guard = 0; guard <= count() && PressScrollArrow(true); ++guard) { }
    }
    for (int guard = 0; guard <= count() && LeftTab() > value && PressScrollArrow(false); ++guard) {
    }
    update();
}

void TOrvTabBar::SetImages(TMyImageList *images)
{
    // The old list must be cut off first, or its changes would go on resizing and repainting this
    // row.
    if (FImages)
        disconnect(FImages, nullptr, this, nullptr);
    FImages = images;
    if (images)
        connect(images, &TMyImageList::Changed, this, [this] {
            // Sizes come from the size hints, which follow the pictures' height.
            setIconSize(QSize(FImages ? FImages->Width() : 0, FImages ? FImages->Height() : 0));
            update();
        });
    // An invalid size hands the icon size back to the style once there is no list.
    setIconSize(images ? QSize(images->Width(), images->Height()) : QSize());
    // A new icon size lets the row ask every tab for its size again.
    updateGeometry();
    update();
}

// Without a callback, tab 3 shows picture 3. The result may lie outside the list, which means no
// picture, so callers test the range before using it.
int32_t TOrvTabBar::ImageIndexOf(int32_t tabIndex) const
{
    return GetImageIndex ? GetImageIndex(tabIndex) : tabIndex;
}

// Makes room for the picture along the row and sets the thickness across it. With pictures of 22
// by 22, a horizontal tab hinted at 60 by 24 becomes 86 by 30. The thickness depends on the list
// and not on the tab's own picture, so tabs without one match their neighbours.
QSize TOrvTabBar::tabSizeHint(int index) const
{
    QSize hint = QTabBar::tabSizeHint(index);
    if (!FImages)
        return hint;
    const bool vertical = TabPosition() == tpLeft || TabPosition() == tpRight;
    const int32_t imageIndex = ImageIndexOf(index);
    const int32_t room
        = imageIndex >= 0 && imageIndex < FImages->Count() ? FImages->Width() + 4 : 0;
    const int32_t thickness = FImages->Height() + 8;
    return vertical ? QSize(thickness, hint.height() + room)
                    : QSize(hint.width() + room, thickness);
}

// Divides a tab between picture and caption; DrawTab and the check box position both rely on it,
// so the two stay aligned. imageRect stays empty when the list is missing or the index is outside
// it.
void TOrvTabBar::LayoutTabContent(
    int32_t tabIndex, const QRect &tab, int32_t imageIndex, QRect &textRect, QRect &imageRect) const
{
    // Right and bottom ends are exclusive here, as the tab metrics count them.
    const int tabLeft = tab.left();
    const int tabTop = tab.top();
    const int tabRight = tab.left() + tab.width();
    const int tabBottom = tab.top() + tab.height();
    const int textWidth = fontMetrics().horizontalAdvance(tabText(tabIndex));
    const TTabPosition side = TabPosition();
    const bool active = tabIndex == currentIndex();
    textRect = tab;
    imageRect = QRect();
    if (FImages && imageIndex >= 0 && imageIndex < FImages->Count()) {
        const int w = FImages->Width();
        const int h = FImages->Height();
        if (side == tpLeft || side == tpRight) {
            // On a side the picture stands before the start of the turned caption: at the bottom
            // of a left tab, which reads upwards, and at the top of a right tab. The caption gets
            // the rest of the length.
            const int imageLeft = tabLeft + tab.width() / 2 - w / 2;
            if (side == tpLeft) {
                imageRect = QRect(imageLeft, tabBottom - 3 - h, w, h);
                textRect.setBottom(imageRect.top() - 1);
            } else {
                imageRect = QRect(imageLeft, tabTop + 3, w, h);
                textRect.setTop(imageRect.bottom() + 1);
            }
            return;
        }
        const int imageLeft = tabLeft + 3;
        int imageTop = tabTop + tab.height() / 2 - h / 2;
        if (active)
            imageTop += side == tpTop ? -1 : 1;
        // Picture and caption are first set from the left edge and then moved together to the
        // middle. In a tab at 0, 100 wide, with a picture 22 wide and a caption of 40, they span 3
        // to 68; the shift is (100 + 3 - 68) / 2 = 17, which puts the picture at 20 and the
        // caption from 45 to 85.
        const int textLeft = tabLeft + w + 6;
        const int textRight = std::min(textLeft + textWidth, tabRight - 3);
        const int shift = (tab.width() + imageLeft - textRight) / 2;
        imageRect = QRect(imageLeft + shift, imageTop, w, h);
        textRect = QRect(textLeft + shift, tabTop, textRight - textLeft, tab.height());
        return;
    }
    // A caption too long for the tab keeps two pixels free at each end and is elided in DrawTab; a
    // shorter one is centred at its own width.
    if (tabLeft + 2 + textWidth > tabRight - 2)
        textRect = QRect(tabLeft + 2, tabTop, tabRight - 2 - (tabLeft + 2), tab.height());
    else
        textRect = QRect(tabLeft + (tab.width() - textWidth) / 2, tabTop, textWidth, tab.height());
}

QRect TOrvTabBar::TextRect(int32_t tabIndex) const
{
    QRect text;
    QRect image;
    LayoutTabContent(tabIndex, TabRect(tabIndex), ImageIndexOf(tabIndex), text, image);
    return text;
}

// The box lies over the start of the caption, on the blanks that the check page control puts
// there. A caption at 45 in a tab 30 high gives a box of 14 by 14 at 42, 8. A caption starting
// left of the row gives a default rectangle instead.
TRect TOrvTabBar::CalcCheckBoxRect(int32_t tabIndex) const
{
    const QRect text = TextRect(tabIndex);
    if (text.left() < 0)
        return TRect();
    return Bounds(text.left() - 3, text.top() + (text.height() - 14) / 2, 14, 14);
}

// Rows without a CheckState callback have no boxes and get -1 here, so the mouse handlers treat
// them as ordinary tabs.
int32_t TOrvTabBar::CheckBoxAt(const QPoint &point) const
{
    if (!CheckState)
        return -1;
    for (int i = 0; i < count(); ++i)
        if (CalcCheckBoxRect(i).ToQRect().contains(point))
            return i;
    return -1;
}

// Paints one tab from back to front: shape, shade, picture, the owner's OnBeforeDrawTab, caption,
// check box. What the owner paints therefore lies above the picture and below the caption and box.
void TOrvTabBar::DrawTab(QPainter &painter, int32_t index)
{
    if (!isTabVisible(index))
        return;
    QStyleOptionTab option;
    initStyleOption(&option, index);
    if (FMultiLine && Horizontal()) {
        // The tab bar's own places lie in one long row; the rows have their own.
        option.rect = TabRect(index);
        // The style option judged hovering by the tab's place in the single row, so the flag is
        // worked out again from the real place.
        option.state &= ~QStyle::State_MouseOver;
        if (underMouse() && TabAt(mapFromGlobal(QCursor::pos())) == index)
            option.state |= QStyle::State_MouseOver;
    }
    QRect tab = option.rect;
    const TTabPosition side = TabPosition();
    const bool vertical = side == tpLeft || side == tpRight;
    const bool active = index == currentIndex();
    // A tab scrolled partly off the start is left out, unless it is the current one.
    if ((vertical ? tab.top() : tab.left()) < 0 && !active)
        return;
    // This changes only the area for the shade and for OnBeforeDrawTab; the shape itself is drawn
    // from option.rect, and the caption is laid out from TabRect.
    if (vertical) {
        if (active)
            tab.adjust(-2, 0, 0, 0);
        else
            tab.adjust(0, 0, -2, 0);
    } else if (active) {
        tab.adjust(0, -2, 0, 2);
    }
    QFont tabFont = font();
    if (OnGetTabFont)
        OnGetTabFont(this, index, tabFont);
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, this);
    if (active) {
        QLinearGradient shade(tab.topLeft(), tab.bottomLeft());
        shade.setColorAt(0, Qt::white);
        shade.setColorAt(1, palette().color(QPalette::Window));
        painter.fillRect(QRect(tab.left() + 2, tab.top() + 2, tab.width() - 4, tab.height() - 2),
                         shade);
    }
    QRect text;
    QRect image;
    const int32_t imageIndex = ImageIndexOf(index);
    LayoutTabContent(index, TabRect(index), imageIndex, text, image);
    // A filled image rectangle implies that the list exists and the index is in range, so both can
    // be used without another test.
    if (!image.isEmpty())
        FImages->Draw(&painter, TRect::FromQRect(image), imageIndex, isEnabled());
    if (OnBeforeDrawTab)
        OnBeforeDrawTab(this, index, TRect::FromQRect(tab), active);
    // The font, pen and rotation must not reach the check box or the next tab, as paintEvent uses
    // one painter for the whole row.
    painter.save();
    painter.setFont(tabFont);
    painter.setPen(isEnabled() ? palette().color(QPalette::WindowText) : SysColor(clGrayText));
    const QFontMetrics metrics(tabFont);
    const QString caption = tabText(index);
    // After the turn the caption is drawn from the origin, so the origin is set to its first
    // corner. For a text area of 30 by 100 at 0, 0 and a caption 60 long and 16 high, a left tab
    // starts at 7, 80 and runs up to 20; a right tab starts at 23, 20 and runs down to 80.
    if (vertical) {
        const int cw = metrics.horizontalAdvance(caption);
        const int ch = metrics.height();
        // Left tabs read from the bottom up, right tabs from the top down.
        if (side == tpLeft) {
            painter.translate(text.left() + text.width() / 2 - ch / 2,
                              text.top() + text.height() / 2 + cw / 2);
            painter.rotate(-90);
        } else {
            painter.translate(text.left() + text.width() / 2 + ch / 2,
                              text.top() + text.height() / 2 - cw / 2);
            painter.rotate(90);
        }
        painter.drawText(QRect(0, 0, cw, ch), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         caption);
    } else {
        // The caption of the active tab moves by one pixel in the same direction as its picture in
        // LayoutTabContent, so the two stay level.
        if (active)
            text.translate(0, side == tpTop ? -1 : 1);
        // The text rectangle holds the caption's rounded width: only a cut one is elided.
        const bool cut = metrics.horizontalAdvance(caption) > text.width();
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         cut ? metrics.elidedText(caption, Qt::ElideRight, text.width()) : caption);
    }
    painter.restore();
    if (!CheckState)
        return;
    // The place is reported before the empty test, so the owner also learns when the box has no
    // place. It is as fresh as the last painting of the tab.
    const TRect box = CalcCheckBoxRect(index);
    if (CheckBoxPlaced)
        CheckBoxPlaced(index, box);
    if (box.IsEmpty())
        return;
    QStyleOptionButton check;
    check.initFrom(this);
    check.rect = box.ToQRect();
    const TCheckBoxState state = CheckState(index);
    check.state = QStyle::State_None;
    if (isEnabled())
        check.state |= QStyle::State_Enabled;
    check.state |= state == cbChecked ? QStyle::State_On
        : state == cbGrayed           ? QStyle::State_NoChange
                                      : QStyle::State_Off;
    if (FPressed == index)
        check.state |= QStyle::State_Sunken;
    if (FHotIndex == index)
        check.state |= QStyle::State_MouseOver;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, &painter, this);
}

// The current tab comes last so that it covers the edges of its neighbours.
void TOrvTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int active = currentIndex();
    for (int i = 0; i < count(); ++i)
        if (i != active)
            DrawTab(painter, i);
    if (active >= 0)
        DrawTab(painter, active);
}

// One wheel event moves the row by one tab, however far it turned; turning towards the user goes
// on, away goes back. A wheel with only sideways movement counts too. Events not used here are
// ignored so that a parent can scroll with them.
void TOrvTabBar::wheelEvent(QWheelEvent *event)
{
    const int turn
        = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    const bool vertical = TabPosition() == tpLeft || TabPosition() == tpRight;
    const QPoint at = event->position().toPoint();
    const QRect first = count() > 0 ? TabRect(0) : QRect();
    // Only a row that does not fit scrolls, and only for a wheel turned over the tabs; the wheel
    // never switches the tab.
    if (turn == 0 || !TabsOutside()
        || (vertical ? at.x() > first.right() : at.y() > first.bottom())) {
        event->ignore();
        return;
    }
    SetLeftTab(LeftTab() + (turn < 0 ? 1 : -1));
    event->accept();
}

void TOrvTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Pressing only marks the box, which DrawTab then shows sunken; the click is reported on
        // release. FPressed is -1 when the press missed the boxes.
        FPressed = CheckBoxAt(event->position().toPoint());
        if (FPressed >= 0) {
            // The tab does not switch for a click on its check box.
            update();
            event->accept();
            return;
        }
    }
    if (FMultiLine && Horizontal()) {
        // The tab bar would look for the tab in its one long row.
        const int32_t index = TabAt(event->position().toPoint());
        if (event->button() != Qt::LeftButton || index < 0) {
            event->ignore();
            return;
        }
        // A press on a disabled tab is used up without switching.
        if (isTabEnabled(index))
            setCurrentIndex(index);
        event->accept();
        return;
    }
    QTabBar::mousePressEvent(event);
}

void TOrvTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && CheckState) {
        const bool wasPressed = FPressed >= 0;
        // Cleared before anything is called, so a repaint during the callback no longer shows the
        // box pressed.
        FPressed = -1;
        const int32_t index = CheckBoxAt(event->position().toPoint());
        if (index >= 0 && CheckBoxClicked)
            CheckBoxClicked(index);
        // A press on a box was kept from the tab bar, so its release is kept back too, even when
        // the mouse has left the box by then.
        if (wasPressed || index >= 0) {
            update();
            event->accept();
            return;
        }
    }
    // With several rows the tab bar was not given the press, so it does not get the release
    // either.
    if (FMultiLine && Horizontal()) {
        event->accept();
        return;
    }
    QTabBar::mouseReleaseEvent(event);
}

void TOrvTabBar::mouseMoveEvent(QMouseEvent *event)
{
    QTabBar::mouseMoveEvent(event);
    const int32_t hot = CheckBoxAt(event->position().toPoint());
    // Repaints only when the box under the mouse changes, not on each move.
    if (hot != FHotIndex) {
        FHotIndex = hot;
        update();
    }
}

void TOrvTabBar::leaveEvent(QEvent *event)
{
    QTabBar::leaveEvent(event);
    if (FHotIndex != -1) {
        FHotIndex = -1;
        update();
    }
}

// Answers the hint request itself when there is a callback. The tab's rectangle goes along with
// the text, so the hint disappears once the mouse leaves that tab. Returning true keeps the tab
// bar from showing its own tool tip.
bool TOrvTabBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && OnGetTabHint) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = TabAt(help->pos());
        QString hint;
        if (index >= 0)
            OnGetTabHint(this, index, hint);
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, this, TabRect(index));
        return true;
    }
    return QTabBar::event(event);
}

// --- TOrvTabControl ---

TOrvTabControl::TOrvTabControl(QWidget *parent)
    : QWidget(parent)
    , FBar(new TOrvTabBar(this))
{
    FBar->setObjectName(QStringLiteral("TabRow"));
    FBar->setDrawBase(false);
    FBar->GetImageIndex = [this](int32_t tab) {
        return GetImageIndex(tab);
    };
    // The row's events carry the control as their sender.
    FBar->OnBeforeDrawTab = [this](QWidget *, int32_t tab, const TRect &rect, bool active) {
        if (OnBeforeDrawTab)
            OnBeforeDrawTab(this, tab, rect, active);
    };
    FBar->OnGetTabFont = [this](QWidget *, int32_t tab, QFont &font) {
        if (OnGetTabFont)
            OnGetTabFont(this, tab, font);
    };
    // The signal also comes when the tabs are rebuilt, not only on a user's click, so OnChange
    // must cope with a row that is empty or half filled.
    connect(FBar, &QTabBar::currentChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
    // Lets the control answer the row's hint requests in eventFilter before the row's own event
    // handler sees them.
    FBar->installEventFilter(this);
    resize(289, 193);
}

int32_t TOrvTabControl::AddTab(const QString &caption)
{
    const int32_t index = FBar->addTab(caption);
    Layout();
    return index;
}

QStringList TOrvTabControl::Tabs() const
{
    QStringList captions;
    for (int i = 0; i < FBar->count(); ++i)
        captions.append(FBar->tabText(i));
    return captions;
}

// Replaces all tabs. Replacing a filled list calls OnChange when the last old tab goes, with no
// tab current, and again when the first new one becomes current.
void TOrvTabControl::SetTabs(const QStringList &captions)
{
    while (FBar->count() > 0)
        FBar->removeTab(FBar->count() - 1);
    for (const QString &caption : captions)
        FBar->addTab(caption);
    Layout();
}

void TOrvTabControl::SetTabPosition(TTabPosition value)
{
    // The table is indexed by the enum's value, so its order must follow the order of
    // TTabPosition.
    static const QTabBar::Shape shapes[] = {QTabBar::RoundedNorth, QTabBar::RoundedSouth,
                                            QTabBar::RoundedWest, QTabBar::RoundedEast};
    FBar->setShape(shapes[value]);
    Layout();
    update();
}

void TOrvTabControl::SetImages(TMyImageList *images)
{
    FBar->SetImages(images);
    Layout();
}

// The area left beside the row, taken from the row's present geometry and thus correct only after
// Layout. At 289 by 193 with a row 30 high on top, it starts at y 30 and is 163 high.
QRect TOrvTabControl::DisplayRect() const
{
    const QRect bar = FBar->geometry();
    switch (TabPosition()) {
    case tpBottom:
        return QRect(0, 0, width(), bar.top());
    case tpLeft:
        return QRect(bar.right() + 1, 0, width() - bar.right() - 1, height());
    case tpRight:
        return QRect(0, 0, bar.left(), height());
    default:
        return QRect(0, bar.bottom() + 1, width(), height() - bar.bottom() - 1);
    }
}

// Gives the tab for a hint at a point of this control. -2 means the point does not concern the
// tabs and the control's own tool tip applies; -1 means no hint at all, as above the control, over
// the scroll arrows or on a free part of the strip.
int32_t TOrvTabControl::TabAtPos(int32_t X, int32_t Y) const
{
    if (!OnGetTabHint || FBar->count() == 0)
        return -2;
    // The strip is the band of the control the tabs run along.
    const QRect bar = FBar->geometry();
    const bool vertical = TabPosition() == tpLeft || TabPosition() == tpRight;
    const QRect strip = vertical ? QRect(bar.left(), 0, bar.width(), height())
                                 : QRect(0, bar.top(), width(), bar.height());
    if (!strip.contains(X, Y))
        return Y < 0 ? -1 : -2;
    bool arrows = false;
    for (const QToolButton *arrow : FBar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        arrows = arrows || arrow->isVisible();
    // While an arrow is visible, the last 40 pixels of the strip count as the arrows' place,
    // although tabs may lie beneath them.
    if (arrows && (vertical ? Y >= height() - 40 : X >= width() - 40))
        return -1;
    return FBar->TabAt(FBar->mapFrom(this, QPoint(X, Y)));
}

// Calls OnGetTabHint without testing it: TabAtPos gives a tab index only when the callback is set.
void TOrvTabControl::ShowTabHint(const QPoint &at, const QPoint &globalAt)
{
    FLastHintTab = TabAtPos(at.x(), at.y());
    if (FLastHintTab == -2) {
        if (toolTip().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(globalAt, toolTip(), this);
        return;
    }
    QString hint;
    if (FLastHintTab >= 0)
        OnGetTabHint(this, FLastHintTab, hint);
    if (hint.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // The hint stays while the mouse stays on the tab and goes when it moves to another.
    QToolTip::showText(globalAt, hint, FBar, FBar->TabRect(FLastHintTab));
}

bool TOrvTabControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FBar && event->type() == QEvent::ToolTip && OnGetTabHint) {
        auto *help = static_cast<QHelpEvent *>(event);
        ShowTabHint(FBar->mapTo(this, help->pos()), help->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// No layout manager holds the row, so it is placed by hand at its hinted thickness along the full
// side. This has to run after anything that changes the hint, the side or the control's size.
void TOrvTabControl::Layout()
{
    const QSize hint = FBar->sizeHint();
    switch (TabPosition()) {
    case tpBottom:
        FBar->setGeometry(0, height() - hint.height(), width(), hint.height());
        break;
    case tpLeft:
        FBar->setGeometry(0, 0, hint.width(), height());
        break;
    case tpRight:
        FBar->setGeometry(width() - hint.width(), 0, hint.width(), height());
        break;
    default:
        FBar->setGeometry(0, 0, width(), hint.height());
        break;
    }
}

void TOrvTabControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void TOrvTabControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame pane;
    pane.initFrom(this);
    pane.rect = DisplayRect();
    pane.shape = FBar->shape();
    pane.tabBarSize = FBar->size();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &pane, &painter, this);
}

// --- TMyTabSheet ---

TMyTabSheet::TMyTabSheet(QWidget *parent)
    : QWidget(parent)
{
}

// Searches all the way up, as a tab widget keeps its pages inside a stack and is not their direct
// parent. The result is nullptr for a sheet not yet added, which callers must test.
TMyPageControl *TMyTabSheet::PageControl() const
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto *control = qobject_cast<TMyPageControl *>(widget))
            return control;
    return nullptr;
}

void TMyTabSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

// --- TMyPageControl ---

TMyPageControl::TMyPageControl(QWidget *parent)
    : QTabWidget(parent)
    , FBar(new TOrvTabBar(this))
{
    FBar->setObjectName(QStringLiteral("TabRow"));
    // The row must be put in before the first page is added; the tab widget does not support a
    // change afterwards.
    setTabBar(FBar);
}

int32_t TMyPageControl::AddSheet(TMyTabSheet *sheet, const QString &caption)
{
    sheet->Caption = caption;
    return addTab(sheet, caption);
}

// The result is nullptr when there are no pages or the current page is not a TMyTabSheet.
TMyTabSheet *TMyPageControl::ActivePage() const
{
    return qobject_cast<TMyTabSheet *>(currentWidget());
}

void TMyPageControl::SetMultiLine(bool value)
{
    FBar->SetMultiLine(value);
    setUsesScrollButtons(!value);
    StretchRows();
}

void TMyPageControl::StretchRows()
{
    // The tab widget gives its row no more than the row asks for; the rows take the whole
    // width they were laid out in.
    if (!MultiLine() || (tabPosition() != North && tabPosition() != South))
        return;
    const QRect bar = FBar->geometry();
    // Set only when the width differs, so that a row already stretched is not resized again.
    if (bar.width() != width() - bar.left())
        FBar->setGeometry(bar.left(), bar.top(), width() - bar.left(), bar.height());
}

bool TMyPageControl::event(QEvent *event)
{
    // The tab widget goes first, because while handling these events it puts the row back to its
    // own width; stretching before that would be undone.
    const bool result = QTabWidget::event(event);
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::StyleChange:
    case QEvent::FontChange:
        StretchRows();
        break;
    default:
        break;
    }
    return result;
}

// Another tab can change the number of rows, so the row is stretched again once the tab widget has
// taken it in; tabRemoved does the same.
void TMyPageControl::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    StretchRows();
}

void TMyPageControl::tabRemoved(int index)
{
    QTabWidget::tabRemoved(index);
    StretchRows();
}

void TMyPageControl::SetShowBorder(bool value)
{
    FShowBorder = value;
    setDocumentMode(!value);
}

// --- TCheckTabSheet ---

TCheckTabSheet::TCheckTabSheet(QWidget *parent)
    : TMyTabSheet(parent)
{
}

// Switching this on applies the present check state at once; switching it off leaves the children
// as they are.
void TCheckTabSheet::SetAutoEnable(bool value)
{
    if (value == FAutoEnable)
        return;
    FAutoEnable = value;
    if (value)
        UpdateCheckedChildren();
}

// For setting the state from code: the children and the box follow, but OnClickCheck is not
// called. That is left to ToggleClickCheck, so a handler can set states without being called
// again.
void TCheckTabSheet::SetCheckBoxState(TCheckBoxState value)
{
    if (value == FCheckBoxState)
        return;
    FCheckBoxState = value;
    if (FAutoEnable)
        UpdateCheckedChildren();
    if (PageControl())
        PageControl()->TabRow()->update();
}

// One click goes from unchecked to grayed to checked and back when AllowGrayed is set, otherwise
// between unchecked and checked. A grayed state set from code still leads to checked. The children
// are updated before OnClickCheck, so the handler finds them in their new state.
void TCheckTabSheet::ToggleClickCheck()
{
    switch (FCheckBoxState) {
    case cbUnchecked:
        FCheckBoxState = AllowGrayed ? cbGrayed : cbChecked;
        break;
    case cbChecked:
        FCheckBoxState = cbUnchecked;
        break;
    case cbGrayed:
        FCheckBoxState = cbChecked;
        break;
    }
    if (FAutoEnable)
        UpdateCheckedChildren();
    if (PageControl())
        PageControl()->TabRow()->update();
    if (OnClickCheck)
        OnClickCheck(this);
}

void TCheckTabSheet::UpdateCheckedChildren()
{
    // A disabled sheet keeps its children disabled even when its box is checked.
    const bool flag = isEnabled() && Checked();
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        EnableChildren(child, flag);
        SetControlEnabled(child, flag);
    }
    update();
}

// --- TCheckPageControl ---

TCheckPageControl::TCheckPageControl(QWidget *parent)
    : TMyPageControl(parent)
{
    // Setting CheckState is what makes the row show boxes. A page that is not a TCheckTabSheet
    // shows an unchecked box, and clicking it changes nothing.
    FBar->CheckState = [this](int32_t tab) {
        TCheckTabSheet *sheet = GetTabSheet(tab);
        return sheet ? sheet->CheckBoxState() : cbUnchecked;
    };
    FBar->CheckBoxPlaced = [this](int32_t tab, const TRect &rect) {
        if (TCheckTabSheet *sheet = GetTabSheet(tab))
            sheet->SetCheckBoxRect(rect);
    };
    FBar->CheckBoxClicked = [this](int32_t tab) {
        if (TCheckTabSheet *sheet = GetTabSheet(tab))
            sheet->ToggleClickCheck();
    };
}

int32_t TCheckPageControl::AddSheet(TMyTabSheet *sheet, const QString &caption)
{
    sheet->Caption = caption;
    // The blanks keep the caption clear of the box and widen the tab by as much, since they are
    // part of its text. The sheet's Caption holds the text without them, so read it there and not
    // from the tab.
    const int32_t index = addTab(sheet, CheckRoom + caption.trimmed());
    if (auto *check = qobject_cast<TCheckTabSheet *>(sheet))
        check->UpdateCheckedChildren();
    return index;
}

// Turns a position counted among the visible tabs into a page index: with page 1 of four hidden,
// position 1 is page 2. A negative position or one past the last visible tab gives -1.
int32_t TCheckPageControl::VisibleTabToPage(int32_t tabIndex) const
{
    int32_t visible = -1;
    for (int page = 0; page < count(); ++page) {
        if (!isTabVisible(page))
            continue;
        if (++visible == tabIndex)
            return page;
    }
    return -1;
}

// The result is nullptr for an index out of range and for pages of another type, which the
// callbacks above test for.
TCheckTabSheet *TCheckPageControl::GetTabSheet(int32_t tabIndex) const
{
    // The tab row counts hidden tabs too: its index is the page's.
    return qobject_cast<TCheckTabSheet *>(widget(tabIndex));
}

} // namespace opv
