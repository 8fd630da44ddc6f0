#pragma once
#include "base/Basics.h"
#include "controls/OrvControls.h"
#include "controls/Preview.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QDrag;
class QMenu;
class QMimeData;
class QTimer;

namespace opv {

class TScrollBar95;
class TPictureView;

// The shape of the cells: square cells of PictureSize, or rectangles of PictureWidth by
// PictureHeight.
enum TPicFormat { pfSquare, pfRectangle };

// The items of a view: borrowed pointers, owned by the view's owner.
using TPictureList = QList<void *>;

// A click on the view with the index of the item under the mouse (-1 for none) and that item.
using TPictureClick = std::function<void(TPictureView *Sender, int32_t Index, void *Item)>;
// Compare < 0 puts Item1 before Item2.
using TPictureSortCompare
    = std::function<void(TPictureView *Sender, void *Item1, void *Item2, int32_t &Compare)>;
// Paints one cell; Canvas is the view's painter while it paints, OutRect the cell's picture
// rectangle in client pixels.
using TPicturePaintItem = std::function<void(
    TPictureView *Sender, QPainter &Canvas, const TRect &OutRect, void *Item, bool Selected)>;
using TPictureSelectItem = std::function<void(TPictureView *Sender, int32_t Index, void *Item)>;
// Asked while something is dragged over the view; Accept starts true. Source is the view the
// drag started from when it is one of ours in this process, else none.
using TPictureDragOver = std::function<void(TPictureView *Sender,
                                            const QMimeData *Data,
                                            TPictureView *Source,
                                            int32_t X,
                                            int32_t Y,
                                            bool &Accept)>;
using TPictureDragDrop = std::function<void(
    TPictureView *Sender, const QMimeData *Data, TPictureView *Source, int32_t X, int32_t Y)>;
// A drag is about to start: the handler may add formats to Data (the view's own format is
// already in it).
using TPictureStartDrag = std::function<void(TPictureView *Sender, QMimeData &Data)>;
// A drag that started here has ended; Dropped tells whether a target took it.
using TPictureEndDrag = std::function<void(TPictureView *Sender, bool Dropped)>;

// A list of items shown as a grid of equal cells with a vertical scroll bar. The owner paints
// every cell; the view keeps order, selection, dragging with a drop marker and scrolling.
class TPictureView : public QWidget
{
    Q_OBJECT

public:
    explicit TPictureView(QWidget *parent = nullptr);
    ~TPictureView() override;

    // Layout properties; each change recomputes the pitches and the layout and repaints.
    TPicFormat PicFormat() const { return FPicFormat; }
    void SetPicFormat(TPicFormat value);
    int32_t PictureSize() const { return FPictureSize; }
    void SetPictureSize(int32_t value);
    int32_t PictureHeight() const { return FPictureHeight; }
    void SetPictureHeight(int32_t value);
    int32_t PictureWidth() const { return FPictureWidth; }
    void SetPictureWidth(int32_t value);
    int32_t PictureSpace() const { return FPictureSpace; }
    void SetPictureSpace(int32_t value);
    // The cell pitches: picture size plus space.
    int32_t PictureDelta() const { return FPictureDelta; }
    int32_t PictureDeltaX() const { return FPictureDeltaX; }
    int32_t PictureDeltaY() const { return FPictureDeltaY; }

    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool value) { FExtendedSelect = value; }
    bool MultiSelect() const { return FMultiSelect; }
    // Switching multiple selection off clears the selection.
    void SetMultiSelect(bool value);
    bool CanDrag() const { return FCanDrag; }
    void SetCanDrag(bool value) { FCanDrag = value; }
    QString EmptyText() const { return FEmptyText; }
    void SetEmptyText(const QString &value);
    // Whether the view reacts to the mouse; the scroll bar stays usable either way.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool Horizontal() const { return FHorizontal; }
    void SetHorizontal(bool value) { FHorizontal = value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // The background colour (a classic colour, system colours allowed).
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // Shown on a right click over an item; borrowed.
    QMenu *PopupMenu = nullptr;

    int32_t ClickedItemIndex() const { return FClickedItemIdx; }
    int32_t Count() const { return static_cast<int32_t>(FInfos.size()); }
    const TPictureList &Items() const { return FInfos; }
    int32_t SelCount() const { return static_cast<int32_t>(FSelected.size()); }
    // The selected items in the order they were selected.
    const TPictureList &SelectedItems() const { return FSelected; }
    // The current item.
    void *SelectedItem() const { return FSelectedItem; }
    void SetSelectedItem(void *value);
    // The anchor of the selection (-1 for none).
    int32_t LastSelItemIndex() const { return FLastSelItemIdx; }

    // The grid of the last layout and the scroll position in pixels.
    int32_t Cols() const { return FCols; }
    int32_t Rows() const { return FRows; }
    int32_t VertOffset() const { return FVertOffset; }
    TScrollBar95 *ScrollBar() const { return FScrollBar; }
    // The area the cells are shown in: the control without the scroll bar.
    TRect ClientRect() const;
    // Where item Index lies in client pixels at the current scroll position (empty when out of
    // range or before the first layout).
    TRect ItemRect(int32_t Index) const;

    // Items. Each change recomputes the layout and repaints unless updates are locked.
    int32_t AddItem(void *Item);
    void AddItems(const TPictureView *Source);
    void AddSelItems(const TPictureView *Source);
    void AddUnique(const TPictureView *Source);
    void InsertItem(int32_t Index, void *Item);
    void InsertItems(int32_t Index, const TPictureView *Source);
    void InsertSelItems(int32_t Index, const TPictureView *Source);
    // Shows a copy of Items, with no selection, scrolled to the top.
    void FillItems(const TPictureList &Items);
    void GetItems(TPictureList *Items) const;
    void Clear();
    void DeleteItem(int32_t Index);
    // The item's former index, -1 when it was not in the view.
    int32_t RemoveItem(void *Item);
    void *GetItem(int32_t Index) const;
    void SetItem(int32_t Index, void *Item);
    void MoveItem(int32_t FromIndex, int32_t ToIndex);
    void MoveSelectedItems(int32_t ToStartIndex);
    void Sort();
    void BeginUpdate();
    void EndUpdate();

    // Selection.
    void SelectAll();
    void SelectNone();
    void SelectInvert();
    bool GetSelected(int32_t Index) const;
    void SetSelected(int32_t Index, bool Value);
    // Scrolls so that the item's row is at the top, as far as the scroll range allows.
    void MakeVisible(void *Item);
    int32_t GetItemIndexAtPos(int32_t X, int32_t Y) const;
    // The index a drop at the point inserts before: column + row * columns, at most Count.
    int32_t GetDragIndex(int32_t X, int32_t Y) const;

    // Scales the seven size and pitch values by M / D (the form's scaling to the screen's pixel
    // density).
    void ChangeScale(int32_t M, int32_t D);

    // The drop marker and the automatic scrolling while something is dragged over the view.
    bool DropLineVisible() const { return FDropLineVisible; }
    int32_t DragCol() const { return FDragCol; }
    int32_t DragRow() const { return FDragRow; }
    int32_t DragScrollDelta() const { return FDragScrollDelta; }
    bool Dragging() const { return FDragging; }
    bool AutoScrolling() const;
    // One tick of the automatic scrolling timer.
    void DragScrollTick();

    // The format of drags started in a view: it names the source view.
    static QString DragFormat();
    // The view a drag came from when it started in a view of this process that still lives.
    static TPictureView *DragSource(const QMimeData *Data);
    // Runs a drag and returns the action taken; tests replace it to see the drag without the
    // platform's drag loop.
    static std::function<Qt::DropAction(QDrag *Drag)> ExecDrag;

    TPictureClick OnClick;
    TPictureClick OnDblClick;
    TPictureSortCompare OnCompare;
    TPicturePaintItem OnPaintItem;
    TPictureSelectItem OnSelectItem;
    TPictureDragOver OnDragOver;
    TPictureDragDrop OnDragDrop;
    TPictureStartDrag OnStartDrag;
    TPictureEndDrag OnEndDrag;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void UpdateDeltas();
    void CalcLayout();
    void PlaceScrollBar();
    void Changed();
    void PaintItems(QPainter &painter, const TRect &client);
    void PaintEmptyText(QPainter &painter, const TRect &client);
    void PaintDropLine(QImage &image) const;
    void InvalidateItem(int32_t Index);
    void ScrollTo(int32_t Offset);
    void ClearSelection(bool Repaint);
    void SelectIndex(int32_t Index, bool Event);
    void SelectRange(int32_t From, int32_t To);
    void DoSelectItem(int32_t Index);
    void StartDrag();
    void DragOverAt(const QMimeData *Data, int32_t X, int32_t Y, bool &Accept);
    void StopDragging();
    void UpdateDropCell(int32_t X, int32_t Y);
    void ShiftIndexes(int32_t From, int32_t Delta);
    void InsertList(int32_t Index, TPictureList Items);
    void RemoveFromSelection(void *Item);
    QPoint ToClient(const QPoint &Pos) const;
    int32_t CellWidth() const;
    int32_t CellHeight() const;
    int32_t DeltaX() const;
    int32_t DeltaY() const;
    int32_t Border() const;

    TScrollBar95 *FScrollBar;
    bool FHorizontal = false;
    QTimer *FTimer;
    TPicFormat FPicFormat = pfSquare;
    int32_t FPictureSize = 126;
    int32_t FPictureHeight = 100;
    int32_t FPictureWidth = 150;
    int32_t FPictureSpace = 8;
    int32_t FPictureDelta = 134;
    int32_t FPictureDeltaX = 158;
    int32_t FPictureDeltaY = 108;
    QString FEmptyText;
    bool FEnabled = true;
    TPictureList FInfos;
    TPictureList FSelected;
    // The same items for quick look-ups while painting.
    QSet<void *> FSelectedSet;
    bool FExtendedSelect = true;
    bool FMultiSelect = false;
    int32_t FNoUpdate = 0;
    int32_t FCols = 0;
    int32_t FRows = 0;
    int32_t FFirstPic = 0;
    int32_t FVisibleRows = 0;
    int32_t FVertOffset = 0;
    void *FSelectedItem = nullptr;
    int32_t FSelStart = -1;
    int32_t FSelEnd = -1;
    int32_t FClickedItemIdx = -1;
    int32_t FLastSelItemIdx = -1;
    bool FCanDrag = false;
    bool FDropLineVisible = false;
    int32_t FDragCol = -1;
    int32_t FDragRow = -1;
    int32_t FDragScrollDelta = 0;
    bool FDragging = false;
    TBorderStyle FBorderStyle = bsNone;
    TColor FColor = clBtnFace;

    // A press that may still turn into a drag, where it was, and whether it only made an
    // already selected item the anchor.
    bool FDragPending = false;
    QPoint FPressPos;
    bool FPressKeptSelection = false;
    // Where the last drag over the view was, for the automatic scrolling.
    QPoint FDragPos;
    QImage FBuffer;
};

} // namespace opv
