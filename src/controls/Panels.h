#pragma once
#include "base/Basics.h"
#include "controls/ImgButtons.h"
#include "gdiplus/MyGDIPOBJ_Font.h"

#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TPanels;
class TMultiLabel;
class TScrollBar95;

using TChangeIndex
    = std::function<void(TPanels *Sender, int32_t Index, bool Clicked, bool &Allowed)>;
using TMultyNotifyEvent = std::function<void(TMultiLabel *Sender, int32_t Index)>;

// Draws text with tab stops as the program's tabbed labels do: the first part at X, each
// further part at its stop; a negative stop aligns the part's right edge to it.
void DrawTabbedText(QPainter &painter,
                    const QPoint &at,
                    const QString &text,
                    const std::vector<int32_t> &tabPositions);

// A label that draws its caption with tab stops.
class TTabbedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TTabbedLabel(QWidget *parent = nullptr);

    // Stops as "40;80;", each larger in magnitude than the one before; "40;20;80" keeps 40
    // and 80.
    QString TabStops() const { return FTabStops; }
    void SetTabStops(const QString &value);
    const std::vector<int32_t> &TabPositions() const { return FTabPos; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Transparent = false;
    QColor Color = QColor(Qt::transparent);
    TTextLayout Layout = tlTop;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString FTabStops;
    std::vector<int32_t> FTabPos;
    bool FAutoSize = true;
};

// What one row of a template label shows.
class TMultiLabelInfo
{
public:
    TMultiLabelInfo(
        const QString &Caption, bool Enabled, const QFont &Font, TTextLayout Layout, bool Visible);
    bool PtInText(int32_t X, int32_t Y) const { return FTextRect.contains(X, Y); }
    void SetFont(const QFont &Font) { FFont = Font; }

    QString FCaption;
    bool FEnabled = true;
    QFont FFont;
    QString FHint;
    TTextLayout FLayout = tlTop;
    bool FVisible = true;
    QRect FTextRect;
};

// A label placed on a panel list that repeats in every row with a caption, font, hint, enabled
// state and visibility of its own per row. It never paints itself: the list paints its rows.
class TMultiLabel : public TTabbedLabel
{
    Q_OBJECT
public:
    explicit TMultiLabel(QWidget *parent = nullptr);

    int32_t Count() const { return int32_t(FLabels.size()); }
    void SetCount(int32_t value);
    TPanels *Panels() const { return FPanels; }
    // Clamped to the rows; nullptr when there are none.
    TMultiLabelInfo *GetLabel(int32_t Index) const;
    TMultiLabelInfo *AddLabel();
    // The visible row whose text was painted under the point, or -1.
    int32_t PtInText(int32_t X, int32_t Y) const;

    QString Caption() const { return text(); }
    void SetCaption(const QString &value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // The visibility new rows take; setting it sets every row's.
    bool RowsVisible() const { return FVisible; }
    void SetRowsVisible(bool value);
    bool ShowEllipsis() const { return FShowEllipsis; }
    void SetShowEllipsis(bool value);
    void SetRowFont(const QFont &value);

    // Paints row Row into the row rectangle Bounds of the host.
    void PaintRow(QPainter &painter, int32_t Row, const QRect &Bounds);

    TMultyNotifyEvent OnClick;

private:
    friend class TPanels;
    void Attach(TPanels *panels);

    std::vector<std::unique_ptr<TMultiLabelInfo>> FLabels;
    TPanels *FPanels = nullptr;
    bool FVisible = true;
    bool FEnabled = true;
    bool FShowEllipsis = false;
};

// What one row of a template button shows.
class TMultiButtonInfo
{
public:
    TMultiButtonInfo(const QString &Caption,
                     TBtnDefaultSize DefaultSize,
                     int32_t EnabledIndex,
                     int32_t DisabledIndex,
                     bool DefaultImages,
                     bool Enabled,
                     const QString &Hint,
                     bool Visible);

    QString FCaption;
    TBtnDefaultSize FDefaultSize = dsImages22;
    bool FDefaultImages = false;
    int32_t FDisabledIndex = -1;
    bool FEnabled = true;
    int32_t FEnabledIndex = -1;
    QString FHint;
    bool FVisible = true;
};

// A speed button placed on a panel list: it keeps data per row and shows real buttons for the
// visible rows only. A shown button's Tag is its row.
class TMultiSpeedBtn : public TImgSpeedBtn
{
    Q_OBJECT
public:
    explicit TMultiSpeedBtn(QWidget *parent = nullptr);

    int32_t Count() const { return int32_t(FBtnInfos.size()); }
    void SetCount(int32_t value);
    TMultiButtonInfo *GetButton(int32_t Index) const;
    TMultiButtonInfo *AddButton();
    void ShowButtons();
    void UpdateButtons();
    const std::vector<QPointer<TMultiSpeedBtn>> &Shown() const { return FBtnShow; }

    int32_t Tag = 0;

private:
    friend class TPanels;
    void Attach(TPanels *panels);
    void UpdateShown(TMultiSpeedBtn &button, int32_t shownIndex, int32_t row);

    std::vector<std::unique_ptr<TMultiButtonInfo>> FBtnInfos;
    std::vector<QPointer<TMultiSpeedBtn>> FBtnShow;
    TPanels *FPanels = nullptr;
};

// A vertical, scrolling list of equal rows, one per item of a collection. The rows are drawn by
// the list; template labels and buttons placed on it repeat in every row.
class TPanels : public QWidget
{
    Q_OBJECT
public:
    explicit TPanels(QWidget *parent = nullptr);
    ~TPanels() override;

    // Adds a row; with AutoAllocSize the row's own block is returned, else Ptr.
    void *Add(void *Ptr);
    TRect GetPanelBounds(int32_t Index) const;
    int32_t IndexAt(int32_t X, int32_t Y) const;
    int32_t IndexOf(const void *Item) const;
    void ScrollBy(int32_t Value);
    void ScrollTo(const void *Item);
    bool SelectItem(const void *Item);
    void ShowPanel(int32_t Value);
    void MouseWheelDown();
    void MouseWheelUp();
    // The row enabled test of the templates.
    bool RowEnabled(int32_t Index) const;

    int32_t Count() const { return FPanelsCount; }
    void SetCount(int32_t value);
    // Clamped into the rows; nullptr for an empty list.
    void *Infos(int32_t Index) const;
    void SetInfos(int32_t Index, void *value);
    int32_t AutoAllocSize() const { return FAutoAllocSize; }
    void SetAutoAllocSize(int32_t value) { FAutoAllocSize = std::max(value, 0); }
    int32_t PanelsHeight() const { return FPanelsHeight; }
    void SetPanelsHeight(int32_t value);
    bool Framed() const { return FFramed; }
    void SetFramed(bool value);
    int32_t FrameWidth() const { return FFrameWidth; }
    void SetFrameWidth(int32_t value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    int32_t PanelsVisible() const { return FPanelsVisible; }
    int32_t TopPanel() const { return FTopPanel; }
    int32_t LastClick() const { return FLastClick; }
    int32_t PanelIndex() const { return FPanelIndex; }
    void SetPanelIndex(int32_t value);
    bool RightClickSelect = false;
    TScrollBar95 *VertScrollBar() const { return FVertScrollBar; }

    TChangeIndex OnChangeIndex;
    TNotifyEvent OnResize;
    TNotifyEvent OnClick;
    std::function<void(QObject *sender, Qt::MouseButton button, const QPoint &at)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    int32_t FrameSize() const { return FFramed ? FFrameWidth : 0; }
    int32_t RowHeight() const { return std::max(FPanelsHeight, 1); }
    void UpdateMetrics();
    void PlaceScrollBar();
    void RefreshTemplates();
    void Scrolled();
    void ChangeIndex(int32_t Index, bool Clicked);
    std::vector<TMultiLabel *> Labels() const;
    std::vector<TMultiSpeedBtn *> Buttons() const;
    QRect VisibleRowRect(int32_t visibleRow) const;

    int32_t FAutoAllocSize = 0;
    int32_t FDeleting = 0;
    bool FEnabled = true;
    int32_t FPanelsHeight = 50;
    int32_t FHeight = 0;
    std::vector<void *> FInfos;
    // The blocks made for AutoAllocSize, freed with their rows.
    std::vector<std::unique_ptr<uint8_t[]>> FBlocks;
    int32_t FPanelsCount = 0;
    int32_t FPanelsVisible = 0;
    bool FFramed = false;
    int32_t FFrameWidth = 1;
    int32_t FTopPanel = 0;
    TScrollBar95 *FVertScrollBar;
    int32_t FLastClick = -1;
    int32_t FPanelIndex = -1;
};

} // namespace opv
