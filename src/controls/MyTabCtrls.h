#pragma once
#include "base/Basics.h"
#include "controls/MyImageList.h"
#include "controls/OrvControls.h"

#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <vector>

class QFont;

namespace opv {

// Where a tab control's tabs sit.
enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };

using TDrawTabEvent
    = std::function<void(QWidget *control, int32_t tabIndex, const TRect &rect, bool active)>;
using TGetTabFont = std::function<void(QWidget *sender, int32_t index, QFont &font)>;
using TGetTabHint = std::function<void(QWidget *sender, int32_t index, QString &tabHint)>;

// The tab row with the program's own painting: the active tab shaded from white to the panel
// colour, grey captions when disabled, per-tab fonts, and check boxes on check page controls.
class TOrvTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit TOrvTabBar(QWidget *parent = nullptr);

    // The first visible tab; -1 for a row of several lines.
    int32_t LeftTab() const;
    // Scrolls the row so that the tab comes first, as far as the row can scroll.
    void SetLeftTab(int32_t value);
    // Whether some tab lies outside the row, so that the row can scroll.
    bool TabsOutside() const;
    TTabPosition TabPosition() const;

    // Tabs in several rows (above or below the pages): a row ends where the next tab no longer
    // fits the width, the rows are filled out to the width, and the row holding the active tab
    // lies next to the pages. A single-line row scrolls instead.
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool value);
    // Where a tab is drawn and where it is clicked, in either layout; empty for a hidden tab.
    QRect TabRect(int32_t index) const;
    // The visible tab at a point, or -1.
    int32_t TabAt(const QPoint &point) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The tabs' pictures; the tabs are the pictures' height plus 8 pixels high.
    TMyImageList *Images() const { return FImages; }
    void SetImages(TMyImageList *images);
    // Which picture a tab shows; without it a tab shows the picture of its own index.
    std::function<int32_t(int32_t tabIndex)> GetImageIndex;
    // Where a tab's caption and picture go inside the tab's rectangle.
    void LayoutTabContent(int32_t tabIndex,
                          const QRect &tab,
                          int32_t imageIndex,
                          QRect &textRect,
                          QRect &imageRect) const;

    TDrawTabEvent OnBeforeDrawTab;
    TGetTabFont OnGetTabFont;
    TGetTabHint OnGetTabHint;
    // The check boxes on the tabs: their state, where one is drawn, and a click on one.
    std::function<TCheckBoxState(int32_t tabIndex)> CheckState;
    std::function<void(int32_t tabIndex, const TRect &rect)> CheckBoxPlaced;
    std::function<void(int32_t tabIndex)> CheckBoxClicked;
    // The check box's place on a tab: 14 x 14, 3 pixels before the caption, centred vertically.
    TRect CalcCheckBoxRect(int32_t tabIndex) const;
    int32_t HotIndex() const { return FHotIndex; }
    int32_t Pressed() const { return FPressed; }

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    int32_t CheckBoxAt(const QPoint &point) const;
    int32_t ImageIndexOf(int32_t tabIndex) const;
    QRect TextRect(int32_t tabIndex) const;
    void DrawTab(QPainter &painter, int32_t index);
    // Presses one of the row's scroll arrows; false when it cannot scroll that way.
    bool PressScrollArrow(bool toTheEnd);
    bool Horizontal() const;
    // The tabs' places in several rows over the given width, by tab index.
    std::vector<QRect> RowLayout(int32_t width) const;
    // The width the rows are laid out in: the page control's while the row sits in one, so
    // that a row the tab widget has not widened yet still lays out as it will be shown.
    int32_t RowWidth() const;

    QPointer<TMyImageList> FImages;
    int32_t FHotIndex = -1;
    int32_t FPressed = -1;
    bool FMultiLine = false;
};

// A row of tabs over a display area whose contents the owner changes with the tab, with a hint
// per tab.
class TOrvTabControl : public QWidget
{
    Q_OBJECT
public:
    explicit TOrvTabControl(QWidget *parent = nullptr);

    TOrvTabBar *TabRow() const { return FBar; }
    int32_t AddTab(const QString &caption);
    QStringList Tabs() const;
    void SetTabs(const QStringList &captions);
    int32_t TabIndex() const { return FBar->currentIndex(); }
    void SetTabIndex(int32_t value) { FBar->setCurrentIndex(value); }
    TTabPosition TabPosition() const { return FBar->TabPosition(); }
    void SetTabPosition(TTabPosition value);
    int32_t LeftTab() const { return FBar->LeftTab(); }
    void SetLeftTab(int32_t value) { FBar->SetLeftTab(value); }
    void SetImages(TMyImageList *images);
    // The area below (or beside) the tabs, in the control's coordinates.
    QRect DisplayRect() const;
    // The tab at a point of the control; -1 over the scroll arrows, above the control or beside
    // the tabs, -2 where the control's own hint applies or when no tab hints are asked for.
    int32_t TabAtPos(int32_t X, int32_t Y) const;
    virtual int32_t GetImageIndex(int32_t TabIndex) const { return TabIndex; }

    TDrawTabEvent OnBeforeDrawTab;
    TGetTabFont OnGetTabFont;
    TGetTabHint OnGetTabHint;
    TNotifyEvent OnChange;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Layout();
    void ShowTabHint(const QPoint &at, const QPoint &globalAt);

    TOrvTabBar *FBar;
    int32_t FLastHintTab = -2;
};

class TMyPageControl;

// A page of a page control.
class TMyTabSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TMyTabSheet(QWidget *parent = nullptr);
    QString Caption;
    TMyPageControl *PageControl() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The page control of the dialogs and frames.
class TMyPageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit TMyPageControl(QWidget *parent = nullptr);

    virtual int32_t AddSheet(TMyTabSheet *sheet, const QString &caption);
    TMyTabSheet *ActivePage() const;
    TOrvTabBar *TabRow() const { return FBar; }
    int32_t LeftTab() const { return FBar->LeftTab(); }
    void SetLeftTab(int32_t value) { FBar->SetLeftTab(value); }
    void SetImages(TMyImageList *images) { FBar->SetImages(images); }
    bool ShowBorder() const { return FShowBorder; }
    void SetShowBorder(bool value);
    // The tabs in several rows instead of one scrolling row.
    bool MultiLine() const { return FBar->MultiLine(); }
    void SetMultiLine(bool value);

protected:
    bool event(QEvent *event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

    TOrvTabBar *FBar;

private:
    void StretchRows();

    bool FShowBorder = true;
};

// A page whose tab carries a check box that switches the page's contents on and off.
class TCheckTabSheet : public TMyTabSheet
{
    Q_OBJECT
public:
    explicit TCheckTabSheet(QWidget *parent = nullptr);

    bool AutoEnable() const { return FAutoEnable; }
    void SetAutoEnable(bool value);
    bool AllowGrayed = false;
    bool ShowCheckbox = true;
    TRect CheckBoxRect() const { return FCheckBoxRect; }
    void SetCheckBoxRect(const TRect &rect) { FCheckBoxRect = rect; }
    TCheckBoxState CheckBoxState() const { return FCheckBoxState; }
    void SetCheckBoxState(TCheckBoxState value);
    bool Checked() const { return FCheckBoxState == cbChecked; }
    void SetChecked(bool value) { SetCheckBoxState(value ? cbChecked : cbUnchecked); }
    void ToggleClickCheck();
    void UpdateCheckedChildren();

    TNotifyEvent OnClickCheck;

private:
    bool FAutoEnable = true;
    TRect FCheckBoxRect;
    TCheckBoxState FCheckBoxState = cbUnchecked;
};

// Pages that can be switched on and off by the check boxes on their tabs; a click on a check box
// never switches the page.
class TCheckPageControl : public TMyPageControl
{
    Q_OBJECT
public:
    explicit TCheckPageControl(QWidget *parent = nullptr);

    int32_t AddSheet(TMyTabSheet *sheet, const QString &caption) override;
    // The page shown as the n-th visible tab.
    int32_t VisibleTabToPage(int32_t tabIndex) const;
    TCheckTabSheet *GetTabSheet(int32_t tabIndex) const;
};

} // namespace opv
