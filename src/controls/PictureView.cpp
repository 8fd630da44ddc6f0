/*
 * Shows a list of opaque pointers as a scrolling grid of equal cells, drawn by a callback, with
 * mouse selection and drag and drop. Changes to the items or sizes go through Changed, which has
 * CalcLayout recompute columns, rows and scroll range and then repaints, unless BeginUpdate holds
 * this back until EndUpdate. Mouse and drag handlers first turn a widget position into client
 * coordinates, then use the scroll offset to find an index. The selection is held as the ordered
 * FSelected and as FSelectedSet for fast lookup. Press, move and release share FClickedItemIdx,
 * FLastSelItemIdx, FDragPending and FPressKeptSelection.
 */
#include "controls/PictureView.h"

#include "base/SortList.h"
#include "controls/ScrollBar95.h"
#include "controls/VisualStyles.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

namespace opv {

namespace {

// The views alive in this process: a drag names its source view only by address, which is
// trusted only while that view is still here.
QSet<const TPictureView *> &LiveViews()
{
    // A function-local static is built on first use, so even a view created during static
    // initialization finds it ready.
    static QSet<const TPictureView *> views;
    return views;
}

// Floor division, for rows partly above the client area.
int32_t FloorDiv(int32_t value, int32_t divisor)
{
    // C++ division truncates toward zero, so a negative value needs the correction: -30 / 100
    // gives 0 with a remainder, and the floor is -1.
    const int32_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Rounding halves to even, as the program's scaling does everywhere.
int32_t MulDivEven(int32_t value, int32_t numerator, int32_t denominator)
{
    // A zero denominator leaves the value as it is.
    if (denominator == 0)
        return value;
    // The product is formed in double, so it cannot overflow int32_t. In the default rounding mode
    // 5 * 1 / 2 = 2.5 gives 2 and 7 * 1 / 2 = 3.5 gives 4.
    return static_cast<int32_t>(
        std::nearbyint(static_cast<double>(value) * numerator / denominator));
}

} // namespace

// Shared by all views; when set, StartDrag calls it in place of QDrag::exec and takes its result
// as the outcome of the drag.
std::function<Qt::DropAction(QDrag *Drag)> TPictureView::ExecDrag;

TPictureView::TPictureView(QWidget *parent)
    : QWidget(parent)
    , FScrollBar(new TScrollBar95(Qt::Vertical, this))
    , FTimer(new QTimer(this))
{
    // From here until the destructor a drag can name this view as its source.
    LiveViews().insert(this);
    resize(150, 180);
    // paintEvent covers the whole widget from its buffer, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events must arrive without a pressed button too, or the hand cursor over items would
    // not follow the mouse.
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
    FScrollBar->setObjectName(QStringLiteral("FScrollBar"));
    FScrollBar->SetMax(0);
    // Takes over the position the bar reports. Apart from CalcLayout, this is where FVertOffset
    // changes, so bar and offset stay in step.
    FScrollBar->OnScroll = [this](QObject *, TScrollCode, int32_t &scrollPos) {
        if (scrollPos != FVertOffset) {
            FVertOffset = scrollPos;
            update();
        }
    };
    // While a drag rests near an edge, DragScrollTick moves one row per tick, about four rows a
    // second.
    FTimer->setInterval(250);
    connect(FTimer, &QTimer::timeout, this, &TPictureView::DragScrollTick);
    UpdateDeltas();
    PlaceScrollBar();
}

TPictureView::~TPictureView()
{
    // Without this, DragSource could hand out a pointer to a destroyed view.
    LiveViews().remove(this);
}

// ---------------------------------------------------------------------------------------------
// Geometry

int32_t TPictureView::CellWidth() const
{
    // The square format uses one side for both directions and ignores the separate width and
    // height, which keep their values for the other format.
    return FPicFormat == pfSquare ? FPictureSize : FPictureWidth;
}

int32_t TPictureView::CellHeight() const
{
    return FPicFormat == pfSquare ? FPictureSize : FPictureHeight;
}

// The pitches are divisors of every hit test; a size plus space below one would divide by zero.
int32_t TPictureView::DeltaX() const
{
    return std::max(FPicFormat == pfSquare ? FPictureDelta : FPictureDeltaX, 1);
}

int32_t TPictureView::DeltaY() const
{
    return std::max(FPicFormat == pfSquare ? FPictureDelta : FPictureDeltaY, 1);
}

int32_t TPictureView::Border() const
{
    // The two pixels are filled by the two one-pixel frames that paintEvent draws.
    return FBorderStyle == bsSingle ? 2 : 0;
}

QPoint TPictureView::ToClient(const QPoint &Pos) const
{
    // Client coordinates start inside the border; the hit tests and the mouse callbacks use them.
    // paintEvent makes the same shift with its translate.
    return Pos - QPoint(Border(), Border());
}

TRect TPictureView::ClientRect() const
{
    const int32_t border = Border();
    // isHidden, unlike isVisible, stays false for a bar whose view is merely not on screen yet, so
    // the layout already leaves room for it.
    const int32_t scrollWidth = FScrollBar->isHidden() ? 0 : FScrollBar->width();
    // A widget smaller than its border and bar gets an empty area, not a negative one.
    return Rect(0, 0, std::max(width() - 2 * border - scrollWidth, 0),
                std::max(height() - 2 * border, 0));
}

TRect TPictureView::ItemRect(int32_t Index) const
{
    // An empty rectangle answers a bad index or a grid without columns; InvalidateItem relies on
    // this when it is given -1.
    if (Index < 0 || Index >= Count() || FCols <= 0)
        return TRect {};
    const int32_t column = Index % FCols;
    const int32_t row = Index / FCols;
    // With 3 columns, space 10 and cells of 100, the pitch is 110: index 4 is column 1, row 1, so
    // its cell starts at 120, 120 less the scroll offset.
    return Bounds(FPictureSpace + column * DeltaX(), FPictureSpace + row * DeltaY() - FVertOffset,
                  CellWidth(), CellHeight());
}

void TPictureView::UpdateDeltas()
{
    // A pitch is one cell plus one gap. The size setters must refresh it before Changed, because
    // CalcLayout divides by it.
    FPictureDelta = std::max(FPictureSize + FPictureSpace, 1);
    FPictureDeltaX = std::max(FPictureWidth + FPictureSpace, 1);
    FPictureDeltaY = std::max(FPictureHeight + FPictureSpace, 1);
}

void TPictureView::PlaceScrollBar()
{
    const int32_t border = Border();
    const int32_t scrollWidth = FScrollBar->sizeHint().width();
    FScrollBar->setGeometry(width() - border - scrollWidth, border, scrollWidth,
                            std::max(height() - 2 * border, 0));
}

void TPictureView::CalcLayout()
{
    const TRect client = ClientRect();
    const int32_t dY = DeltaY();
    // The pitch already counts the gap to the left of each cell: at width 340, 340 / 110 gives 3
    // columns, and the last cell ends at 10 + 2 * 110 + 100 = 330.
    const int32_t columns = client.Width() / DeltaX();
    // Not even one column fits. Zero columns switches off item painting and hit testing, and the
    // early return keeps the zero from being used as a divisor; the scroll bar keeps its range.
    if (columns <= 0) {
        FCols = 0;
        FRows = 0;
        return;
    }
    FCols = columns;
    // Rounds up, so a partly filled last row counts: 7 items in 3 columns make 3 rows.
    FRows = Count() / columns + (Count() % columns != 0 ? 1 : 0);
    FScrollBar->SetSmallChange(dY);
    // A page step covers whole rows only, and at least one: a height of 250 with a pitch of 110
    // steps by 220.
    FScrollBar->SetLargeChange(std::max(dY, client.Height() / dY * dY));
    FScrollBar->SetPageSize(client.Height());
    // FRows * dY reaches the bottom of the last cell, and the added space leaves a gap below it: 3
    // rows of 110 with space 10 give 340.
    FScrollBar->SetMax(FRows * dY + FPictureSpace);
    // The scroll bar pulls its position into the new range without telling.
    FVertOffset = FScrollBar->Position();
}

void TPictureView::Changed()
{
    // While updates are held back, FCols, FRows and the scroll range still describe the earlier
    // state; EndUpdate brings them up to date.
    if (FNoUpdate > 0)
        return;
    CalcLayout();
    update();
}

void TPictureView::ScrollTo(int32_t Offset)
{
    // Moves the bar rather than writing FVertOffset, which would leave the thumb behind. Callers
    // may pass a negative offset: one row up from 50 with a pitch of 110 is -60 and becomes 0.
    FScrollBar->SetPosition(std::max(Offset, 0));
}

void TPictureView::InvalidateItem(int32_t Index)
{
    // No repaint is lost, since EndUpdate repaints the whole view.
    if (FNoUpdate > 0)
        return;
    const TRect rect = ItemRect(Index);
    if (rect.IsEmpty())
        return;
    // ItemRect is in client coordinates, while update expects widget coordinates, hence the shift
    // by the border.
    update(rect.ToQRect().translated(Border(), Border()));
}

// ---------------------------------------------------------------------------------------------
// Properties

void TPictureView::SetPicFormat(TPicFormat value)
{
    if (value == FPicFormat)
        return;
    FPicFormat = value;
    UpdateDeltas();
    Changed();
}

void TPictureView::SetPictureSize(int32_t value)
{
    if (value == FPictureSize)
        return;
    FPictureSize = value;
    UpdateDeltas();
    Changed();
}

void TPictureView::SetPictureHeight(int32_t value)
{
    if (value == FPictureHeight)
        return;
    FPictureHeight = value;
    UpdateDeltas();
    Changed();
}

void TPictureView::SetPictureWidth(int32_t value)
{
    if (value == FPictureWidth)
        return;
    FPictureWidth = value;
    UpdateDeltas();
    Changed();
}

void TPictureView::SetPictureSpace(int32_t value)
{
    if (value == FPictureSpace)
        return;
    FPictureSpace = value;
    UpdateDeltas();
    Changed();
}

void TPictureView::SetMultiSelect(bool value)
{
    if (value == FMultiSelect)
        return;
    FMultiSelect = value;
    // The selection is emptied outright and not cut down to one item. FSelectedItem and the anchor
    // index stay as they were.
    if (!value)
        SelectNone();
}

void TPictureView::SetEmptyText(const QString &value)
{
    if (value == FEmptyText)
        return;
    FEmptyText = value;
    update();
}

void TPictureView::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    // A disabled view ignores further moves, so a waiting or running drag must be ended here, and
    // the hand cursor would otherwise stay.
    if (!value) {
        FDragPending = false;
        StopDragging();
        unsetCursor();
    }
    update();
}

void TPictureView::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    // The bar sits inside the border, so it has to move when the border width changes.
    PlaceScrollBar();
    Changed();
}

void TPictureView::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    update();
}

void TPictureView::ChangeScale(int32_t M, int32_t D)
{
    if (M == D || D == 0)
        return;
    FPictureSize = MulDivEven(FPictureSize, M, D);
    FPictureHeight = MulDivEven(FPictureHeight, M, D);
    FPictureWidth = MulDivEven(FPictureWidth, M, D);
    FPictureSpace = MulDivEven(FPictureSpace, M, D);
    // The pitches are scaled on their own and not rebuilt from the rounded parts. At 3 / 2, size 5
    // and space 1 become 8 and 2, while their pitch 6 becomes 9, so a cell with its gap can be a
    // pixel wider than the pitch.
    FPictureDelta = std::max(MulDivEven(FPictureDelta, M, D), 1);
    FPictureDeltaX = std::max(MulDivEven(FPictureDeltaX, M, D), 1);
    FPictureDeltaY = std::max(MulDivEven(FPictureDeltaY, M, D), 1);
    Changed();
}

// ---------------------------------------------------------------------------------------------
// Items

void TPictureView::ShiftIndexes(int32_t From, int32_t Delta)
{
    // Indexes of the anchor, the range and the clicked item follow their items.
    for (int32_t *index : {&FLastSelItemIdx, &FClickedItemIdx, &FSelStart, &FSelEnd}) {
        // Indexes before the change keep their value, and so does -1 for none, since From is never
        // negative.
        if (*index < From)
            continue;
        // An index inside the removed stretch loses its item. Deleting item 3 calls this with From
        // 3 and Delta -1: index 3 becomes -1 and index 4 becomes 3.
        if (Delta < 0 && *index < From - Delta)
            *index = -1;
        else
            *index += Delta;
    }
}

void TPictureView::RemoveFromSelection(void *Item)
{
    // The set answers quickly whether a search of the list is needed at all.
    if (FSelectedSet.remove(Item))
        FSelected.removeOne(Item);
}

int32_t TPictureView::AddItem(void *Item)
{
    FInfos.append(Item);
    Changed();
    // The index is right even between BeginUpdate and EndUpdate, because the list itself grows at
    // once.
    return Count() - 1;
}

void TPictureView::AddItems(const TPictureView *Source)
{
    if (Source == nullptr)
        return;
    // The temporary copy keeps the appended range apart from FInfos when Source is this view.
    FInfos.append(TPictureList(Source->FInfos));
    Changed();
}

void TPictureView::AddSelItems(const TPictureView *Source)
{
    if (Source == nullptr)
        return;
    FInfos.append(TPictureList(Source->FSelected));
    Changed();
}

void TPictureView::AddUnique(const TPictureView *Source)
{
    if (Source == nullptr)
        return;
    // The set grows with the loop, so an item standing twice in Source is added once. If Source is
    // this view, each item is already present and the list is not changed while it is walked.
    QSet<void *> present(FInfos.cbegin(), FInfos.cend());
    for (void *item : Source->FInfos) {
        if (!present.contains(item)) {
            present.insert(item);
            FInfos.append(item);
        }
    }
    Changed();
}

void TPictureView::InsertItem(int32_t Index, void *Item)
{
    // An index equal to Count() is allowed and appends.
    if (Index < 0 || Index > Count())
        return;
    FInfos.insert(Index, Item);
    ShiftIndexes(Index, 1);
    Changed();
}

void TPictureView::InsertItems(int32_t Index, const TPictureView *Source)
{
    if (Source != nullptr)
        InsertList(Index, Source->FInfos);
}

void TPictureView::InsertSelItems(int32_t Index, const TPictureView *Source)
{
    if (Source != nullptr)
        InsertList(Index, Source->FSelected);
}

// A copy of the list goes in, since the source may be this view itself.
void TPictureView::InsertList(int32_t Index, TPictureList Items)
{
    if (Index < 0 || Index > Count())
        return;
    // Adding i keeps the order of the inserted items.
    for (int32_t i = 0; i < Items.size(); ++i)
        FInfos.insert(Index + i, Items[i]);
    // Inserting 2 items at index 1 moves an anchor at 3 to 5.
    ShiftIndexes(Index, static_cast<int32_t>(Items.size()));
    Changed();
}

void TPictureView::FillItems(const TPictureList &Items)
{
    FInfos = Items;
    // The selection and the indexes refer to the replaced items, so they are all reset, without an
    // OnSelectItem call.
    FSelected.clear();
    FSelectedSet.clear();
    FSelectedItem = nullptr;
    FLastSelItemIdx = -1;
    FClickedItemIdx = -1;
    FSelStart = -1;
    FSelEnd = -1;
    Changed();
    // Comes after Changed, so that the bar already has the range of the new list when it goes to
    // the top.
    ScrollTo(0);
}

void TPictureView::GetItems(TPictureList *Items) const
{
    if (Items != nullptr)
        *Items = FInfos;
}

void TPictureView::Clear()
{
    FillItems(TPictureList());
}

void TPictureView::DeleteItem(int32_t Index)
{
    if (Index < 0 || Index >= Count())
        return;
    // Kept for the selection checks after the removal. The view drops only its pointer; the item
    // itself is not freed here.
    void *item = FInfos[Index];
    FInfos.removeAt(Index);
    // The same item may stand twice; the selection keeps it while one copy remains.
    if (!FInfos.contains(item)) {
        RemoveFromSelection(item);
        if (FSelectedItem == item)
            FSelectedItem = nullptr;
    }
    ShiftIndexes(Index, -1);
    Changed();
}

int32_t TPictureView::RemoveItem(void *Item)
{
    // Finds the first occurrence only. An unknown item gives -1, which DeleteItem ignores and the
    // caller gets back.
    const auto index = static_cast<int32_t>(FInfos.indexOf(Item));
    DeleteItem(index);
    return index;
}

void *TPictureView::GetItem(int32_t Index) const
{
    // Callers pass -1 freely, so click callbacks can receive index -1 together with a null item
    // for empty space.
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FInfos[Index];
}

void TPictureView::SetItem(int32_t Index, void *Item)
{
    if (Index < 0 || Index >= Count())
        return;
    void *old = FInfos[Index];
    if (old == Item)
        return;
    FInfos[Index] = Item;
    if (FSelectedSet.contains(old)) {
        const auto place = FSelected.indexOf(old);
        // If the new item is selected already, the old place goes, so that it is not listed twice;
        // otherwise it takes over the old place, and the selection A, C becomes B, C when B
        // replaces A.
        if (FSelectedSet.contains(Item)) {
            FSelected.removeAt(place);
        } else {
            FSelected[place] = Item;
            FSelectedSet.insert(Item);
        }
        if (!FInfos.contains(old))
            FSelectedSet.remove(old);
        if (FSelectedItem == old)
            FSelectedItem = Item;
    }
    Changed();
}

void TPictureView::MoveItem(int32_t FromIndex, int32_t ToIndex)
{
    if (FromIndex < 0 || FromIndex >= Count())
        return;
    // A target outside the list means its nearest end. It is the index the item has after the
    // move: moving A from 0 to 2 turns A, B, C, D into B, C, A, D.
    ToIndex = std::clamp(ToIndex, 0, Count() - 1);
    if (ToIndex == FromIndex)
        return;
    FInfos.move(FromIndex, ToIndex);
    Changed();
}

void TPictureView::MoveSelectedItems(int32_t ToStartIndex)
{
    // Each MoveItem calls Changed; holding updates back leaves one layout and repaint for the
    // whole move.
    BeginUpdate();
    const TPictureList selected = FSelected;
    for (void *item : selected) {
        MoveItem(static_cast<int32_t>(FInfos.indexOf(item)), ToStartIndex);
        ++ToStartIndex;
    }
    EndUpdate();
}

void TPictureView::Sort()
{
    if (FInfos.isEmpty() || !OnCompare)
        return;
    std::vector<void *> items(FInfos.cbegin(), FInfos.cend());
    SortListQuickSort(items, [this](const void *item1, const void *item2) {
        // Starts at equal, so a handler that sets nothing reports the two items as equal.
        int32_t compare = 0;
        OnCompare(this, const_cast<void *>(item1), const_cast<void *>(item2), compare);
        return static_cast<int>(compare);
    });
    // The selection is kept by pointer and not by position, so the same items stay selected in the
    // new order.
    FInfos = TPictureList(items.cbegin(), items.cend());
    Changed();
}

void TPictureView::BeginUpdate()
{
    // Calls nest, and each needs its own EndUpdate.
    ++FNoUpdate;
}

void TPictureView::EndUpdate()
{
    // A surplus EndUpdate is ignored, so the counter cannot go negative and upset a later pair.
    if (FNoUpdate <= 0)
        return;
    --FNoUpdate;
    // Changed tests the counter itself, so only the outermost EndUpdate has an effect.
    Changed();
}

// ---------------------------------------------------------------------------------------------
// Selection

void TPictureView::DoSelectItem(int32_t Index)
{
    // Called when an item is deselected as well, so a handler has to ask GetSelected for the new
    // state.
    if (OnSelectItem)
        OnSelectItem(this, Index, GetItem(Index));
}

void TPictureView::SelectIndex(int32_t Index, bool Event)
{
    void *item = GetItem(Index);
    // A press on empty space arrives here as -1 and ends without an event.
    if (Index < 0 || Index >= Count())
        return;
    if (!FSelectedSet.contains(item)) {
        FSelected.append(item);
        FSelectedSet.insert(item);
        InvalidateItem(Index);
    }
    // The event also comes for an item that was selected already.
    if (Event)
        DoSelectItem(Index);
}

void TPictureView::SelectRange(int32_t From, int32_t To)
{
    // The ends may come in either order: 7 and 2 select items 2 to 7. No event is raised per item;
    // the caller reports once.
    if (From > To)
        std::swap(From, To);
    From = std::max(From, 0);
    To = std::min(To, Count() - 1);
    for (int32_t i = From; i <= To; ++i)
        SelectIndex(i, false);
}

void TPictureView::ClearSelection(bool Repaint)
{
    if (FSelected.isEmpty())
        return;
    // FSelectedItem and the anchor and range indexes are left alone; callers that need them
    // changed do so themselves.
    FSelected.clear();
    FSelectedSet.clear();
    if (Repaint)
        update();
}

void TPictureView::SelectAll()
{
    FSelected = FInfos;
    FSelectedSet = QSet<void *>(FInfos.cbegin(), FInfos.cend());
    // The sizes differ only when an item repeats: A, B, A has three entries but a set of two, and
    // the selection is rebuilt as A, B.
    if (FSelectedSet.size() != FSelected.size()) {
        // An item standing twice is selected once.
        FSelected.clear();
        QSet<void *> seen;
        for (void *item : FInfos) {
            if (!seen.contains(item)) {
                seen.insert(item);
                FSelected.append(item);
            }
        }
    }
    update();
}

void TPictureView::SelectNone()
{
    ClearSelection(true);
}

void TPictureView::SelectInvert()
{
    if (FSelected.isEmpty()) {
        SelectAll();
        return;
    }
    TPictureList inverted;
    QSet<void *> invertedSet;
    for (void *item : FInfos) {
        // The second test keeps an item that stands twice from entering the inverted list twice.
        if (!FSelectedSet.contains(item) && !invertedSet.contains(item)) {
            inverted.append(item);
            invertedSet.insert(item);
        }
    }
    FSelected = inverted;
    FSelectedSet = invertedSet;
    update();
}

bool TPictureView::GetSelected(int32_t Index) const
{
    if (Index < 0 || Index >= Count())
        return false;
    return FSelectedSet.contains(FInfos[Index]);
}

void TPictureView::SetSelected(int32_t Index, bool Value)
{
    if (Index < 0 || Index >= Count())
        return;
    if (Value) {
        SelectIndex(Index, true);
    } else {
        RemoveFromSelection(FInfos[Index]);
        InvalidateItem(Index);
        DoSelectItem(Index);
    }
}

void TPictureView::SetSelectedItem(void *value)
{
    if (value == FSelectedItem)
        return;
    // Only the former current item loses its selection; other selected items stay. Passing nullptr
    // therefore just drops the current item.
    if (FSelectedItem != nullptr) {
        RemoveFromSelection(FSelectedItem);
        InvalidateItem(static_cast<int32_t>(FInfos.indexOf(FSelectedItem)));
    }
    const auto index = static_cast<int32_t>(FInfos.indexOf(value));
    // Only an item of the view can be the current one.
    FSelectedItem = index >= 0 ? value : nullptr;
    if (index >= 0) {
        // The anchor and the range start at this item, so a following Shift press extends from it.
        FLastSelItemIdx = index;
        FSelStart = index;
        FSelEnd = index;
        SelectIndex(index, true);
    }
}

void TPictureView::MakeVisible(void *Item)
{
    const auto index = static_cast<int32_t>(FInfos.indexOf(Item));
    if (index < 0 || FCols <= 0)
        return;
    // The offset that puts the item's row at the top: index 7 in 3 columns is row 2, which at a
    // pitch of 110 gives 220.
    const int32_t top = index / FCols * DeltaY();
    // Stops at the last full page: with a maximum of 340 and a page of 250 the offset is at most
    // 90. When everything fits, the limit is negative and ScrollTo makes it 0.
    ScrollTo(std::min(top, FScrollBar->Max() - FScrollBar->PageSize()));
}

int32_t TPictureView::GetItemIndexAtPos(int32_t X, int32_t Y) const
{
    if (FCols <= 0 || Count() == 0)
        return -1;
    const int32_t dX = DeltaX();
    const int32_t dY = DeltaY();
    const int32_t x = X - FPictureSpace;
    const int32_t y = Y + FVertOffset - FPictureSpace;
    // Must be tested before dividing, because -5 / 110 truncates to 0 and would hit the first
    // column.
    if (x < 0 || y < 0)
        return -1;
    const int32_t column = x / dX;
    const int32_t row = y / dY;
    // Gaps hit nothing. With space 10, cells of 100 and a pitch of 110, X 115 lies 105 into column
    // 0, past the cell, while X 125 lies 5 into column 1.
    if (column >= FCols || x - column * dX >= CellWidth() || y - row * dY >= CellHeight())
        return -1;
    // Computed in 64 bits, since a row far below the items could overflow 32. Positions behind the
    // last item in its row give -1.
    const int64_t index = static_cast<int64_t>(row) * FCols + column;
    return index < Count() ? static_cast<int32_t>(index) : -1;
}

int32_t TPictureView::GetDragIndex(int32_t X, int32_t Y) const
{
    if (FCols <= 0)
        return Count();
    // Gives a place to insert, from 0 to Count(), unlike the item hit test. The gap left of a cell
    // belongs to that cell, and column FCols means behind the row's last cell: with 3 columns at a
    // pitch of 110, X 350 in row 0 gives 3.
    const int32_t column = std::clamp(X / DeltaX(), 0, FCols);
    const int32_t row = std::max(FloorDiv(Y + FVertOffset, DeltaY()), 0);
    const int64_t index = static_cast<int64_t>(row) * FCols + column;
    return static_cast<int32_t>(std::min<int64_t>(index, Count()));
}

// ---------------------------------------------------------------------------------------------
// Painting

void TPictureView::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The buffer is in device pixels and is kept until size or scaling changes: 150 by 180 at a
    // ratio of 1.5 needs 225 by 270.
    if (FBuffer.size() != pixels || FBuffer.devicePixelRatio() != ratio) {
        FBuffer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        FBuffer.setDevicePixelRatio(ratio);
    }
    {
        // The enclosing block ends this painter before PaintDropLine changes the pixels of the
        // same image directly.
        QPainter painter(&FBuffer);
        painter.fillRect(rect(), SysColor(FColor));
        if (FBorderStyle == bsSingle) {
            TRect frame = TRect::FromQRect(rect());
            Frame3D(painter, frame, SysColor(clBtnShadow), SysColor(clBtnHighlight), 1);
            Frame3D(painter, frame, SysColor(cl3DDkShadow), SysColor(cl3DLight), 1);
        }
        const TRect client = ClientRect();
        painter.translate(Border(), Border());
        // Keeps OnPaintItem from drawing over the border or under the scroll bar.
        painter.setClipRect(client.ToQRect());
        if (FInfos.isEmpty())
            PaintEmptyText(painter, client);
        else
            PaintItems(painter, client);
    }
    if (FDropLineVisible)
        PaintDropLine(FBuffer);
    QPainter widgetPainter(this);
    widgetPainter.drawImage(0, 0, FBuffer);
}

void TPictureView::PaintItems(QPainter &painter, const TRect &client)
{
    // Reset first, so that no visible rows are reported when nothing can be painted.
    FFirstPic = 0;
    FVisibleRows = 0;
    if (FCols <= 0 || !OnPaintItem)
        return;
    const int32_t w = CellWidth();
    const int32_t h = CellHeight();
    const int32_t dX = DeltaX();
    const int32_t dY = DeltaY();
    // The first row whose cells reach below the client's top.
    const int32_t firstRow = std::max(FloorDiv(FVertOffset - FPictureSpace - h, dY) + 1, 0);
    // At offset 230 with space 10, height 100 and pitch 110, FloorDiv(120, 110) + 1 is row 2; row
    // 1 ends 10 pixels above the client area. At offset 0 the quotient is -1, which gives row 0.
    FFirstPic = firstRow * FCols;
    int32_t row = firstRow;
    for (;; ++row) {
        const int32_t top = FPictureSpace + row * dY - FVertOffset;
        if (top >= client.Bottom)
            break;
        const int64_t first = static_cast<int64_t>(row) * FCols;
        if (first >= Count())
            break;
        for (int32_t column = 0; column < FCols; ++column) {
            const int64_t index = first + column;
            if (index >= Count())
                break;
            const int32_t left = FPictureSpace + column * dX;
            if (left + w > client.Right)
                break;
            void *item = FInfos[static_cast<qsizetype>(index)];
            // Whatever pen, clip or transform the handler sets must not carry over to the next
            // cell.
            painter.save();
            OnPaintItem(this, painter, Bounds(left, top, w, h), item, FSelectedSet.contains(item));
            painter.restore();
        }
    }
    // The loop leaves row one past the last painted row, so rows cut off at the top or bottom are
    // counted too.
    FVisibleRows = row - firstRow;
}

void TPictureView::PaintEmptyText(QPainter &painter, const TRect &client)
{
    const QRect area = client.ToQRect();
    painter.fillRect(area, SysColor(FColor));
    if (FEmptyText.isEmpty())
        return;
    painter.setFont(font());
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    if (FEnabled) {
        painter.setPen(SysColor(clWindowText));
        painter.drawText(area, flags, FEmptyText);
    } else {
        // Disabled text looks engraved: a light copy one pixel down and to the right, then the
        // dark text over it.
        painter.setPen(SysColor(clBtnHighlight));
        painter.drawText(area.translated(1, 1), flags, FEmptyText);
        painter.setPen(SysColor(clBtnShadow));
        painter.drawText(area, flags, FEmptyText);
    }
}

void TPictureView::PaintDropLine(QImage &image) const
{
    if (FDragCol < 0 || FDragRow < 0)
        return;
    const int32_t barWidth = std::max(FPictureSpace / 2, 2);
    // Centres the bar in the gap left of the column: with space 10 it is 5 wide and, for column 1
    // at a pitch of 110, spans 112 to 117 between cells ending at 110 and starting at 120.
    const int32_t left = FDragCol * DeltaX() + (FPictureSpace - barWidth) / 2;
    const int32_t top = FPictureSpace + FDragRow * DeltaY() - FVertOffset;
    const TRect client = ClientRect();
    // The bar inverts every other pixel, so it shows on any picture and vanishes when drawn
    // twice; it stays inside the client area.
    const qreal ratio = image.devicePixelRatio();
    const int32_t border = Border();
    // scanLine works in device pixels, while the geometry above is in logical ones, so each edge
    // has to be converted.
    const auto toPixels = [ratio](int32_t value) {
        return static_cast<int32_t>(std::nearbyint(value * ratio));
    };
    const int32_t x0 = toPixels(border + std::max(left, client.Left));
    const int32_t x1 = toPixels(border + std::min(left + barWidth, client.Right));
    const int32_t y0 = std::max(toPixels(border + std::max(top, client.Top)), 0);
    const int32_t y1
        = std::min(toPixels(border + std::min(top + CellHeight(), client.Bottom)), image.height());
    for (int32_t y = y0; y < y1; ++y) {
        // Relies on the 32-bit format paintEvent gives the buffer, one uint32_t per pixel.
        auto *line = reinterpret_cast<uint32_t *>(image.scanLine(y));
        for (int32_t x = std::max(x0, 0); x < std::min(x1, image.width()); ++x) {
            // The mask inverts the three colour channels and leaves alpha untouched.
            if ((x + y) % 2 == 0)
                line[x] ^= 0x00FFFFFFu;
        }
    }
}

void TPictureView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceScrollBar();
    Changed();
}

// ---------------------------------------------------------------------------------------------
// Mouse

void TPictureView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = ToClient(event->position().toPoint());
    const Qt::MouseButton button = event->button();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Runs before the enabled test and before any selection change, so the handler also hears
    // presses on a disabled view and sees the former selection.
    if (OnMouseDown)
        OnMouseDown(this, MouseButtonOf(button), ShiftStateOf(modifiers, event->buttons()), pos.x(),
                    pos.y());
    if (!FEnabled)
        return;
    FPressKeptSelection = false;
    FDragPending = false;
    FClickedItemIdx = GetItemIndexAtPos(pos.x(), pos.y());
    const int32_t index = FClickedItemIdx;
    // The context menu works on the selection as it is.
    if (button == Qt::RightButton && GetSelected(index)) {
        // With -1, the release that follows leaves the selection and FSelectedItem alone.
        FClickedItemIdx = -1;
        return;
    }
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    // Only the left button alone, without modifiers, can begin a drag; Shift and Ctrl presses are
    // for selecting.
    const bool dragStart = FCanDrag && button == Qt::LeftButton
        && event->buttons() == Qt::LeftButton && !shift && !ctrl
        && !modifiers.testFlag(Qt::AltModifier);
    if (dragStart) {
        FDragPending = true;
        FPressPos = event->position().toPoint();
        if (index >= 0 && FMultiSelect && GetSelected(index)) {
            // The whole selection is to be dragged.
            FLastSelItemIdx = index;
            // Tells mouseReleaseEvent to narrow the selection to this item if no drag follows.
            FPressKeptSelection = true;
            return;
        }
    }
    if (!FMultiSelect) {
        // Pressing the current item again changes nothing, unless its selection was cleared in the
        // meantime, which the second test catches.
        if (index != FLastSelItemIdx || (index >= 0 && !GetSelected(index))) {
            ClearSelection(true);
            SelectIndex(index, true);
            FLastSelItemIdx = index;
            FSelStart = index;
            FSelEnd = index;
        }
    } else if (FExtendedSelect) {
        if (shift) {
            if (index >= 0) {
                // The anchor stays put over repeated Shift presses: from anchor 3, pressing 7
                // selects 3 to 7, and then pressing 1 selects 1 to 3.
                const int32_t anchor = FLastSelItemIdx >= 0 ? FLastSelItemIdx : index;
                if (ctrl && FSelStart >= 0 && FSelEnd >= 0) {
                    // Ctrl with Shift widens the present range: 3 to 7 and a press on 10 give 3 to
                    // 10. The new start waits in a local, because the next line still reads the
                    // old FSelStart.
                    const int32_t start = std::min({FSelStart, FSelEnd, index});
                    FSelEnd = std::max({FSelStart, FSelEnd, index});
                    FSelStart = start;
                } else {
                    FSelStart = std::min(anchor, index);
                    FSelEnd = std::max(anchor, index);
                }
                if (FLastSelItemIdx < 0)
                    FLastSelItemIdx = index;
                ClearSelection(true);
                SelectRange(FSelStart, FSelEnd);
                // SelectRange raises no events, so the whole range is reported once, with the
                // pressed item.
                DoSelectItem(index);
            }
        } else if (!ctrl) {
            // A plain press selects this item alone, or nothing on empty space. Ctrl without Shift
            // changes nothing here; mouseReleaseEvent handles it.
            ClearSelection(true);
            SelectIndex(index, true);
            FLastSelItemIdx = index;
            FSelStart = index;
            FSelEnd = index;
        }
    } else if (index >= 0) {
        // Without extended selection, each press toggles its item and leaves the others alone.
        SetSelected(index, !GetSelected(index));
        FLastSelItemIdx = index;
    }
    // Set at the press, since a drag starts before any release and its handlers may ask for the
    // current item.
    if (dragStart)
        FSelectedItem = GetItem(index);
}

void TPictureView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = ToClient(event->position().toPoint());
    if (OnMouseMove)
        OnMouseMove(this, ShiftStateOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
    if (!FEnabled)
        return;
    if (GetItemIndexAtPos(pos.x(), pos.y()) >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // The press becomes a drag only after Qt's start distance, so a slight shake during a click
    // does not count. Both positions are widget coordinates.
    if (FDragPending && event->buttons().testFlag(Qt::LeftButton)
        && (event->position().toPoint() - FPressPos).manhattanLength()
            >= QApplication::startDragDistance()) {
        // Cleared before StartDrag, which can run a nested event loop; a further move arriving
        // there must not start a second drag.
        FDragPending = false;
        StartDrag();
    }
}

void TPictureView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = ToClient(event->position().toPoint());
    const Qt::MouseButton button = event->button();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The callbacks may destroy the view, so members are touched after them only while this
    // pointer still holds.
    QPointer<TPictureView> alive(this);
    // A click reports the item that was pressed, not the one under the mouse now, and is dropped
    // if the button is released outside the view.
    if (FEnabled && button == Qt::LeftButton && rect().contains(event->position().toPoint())
        && OnClick)
        OnClick(this, FClickedItemIdx, GetItem(FClickedItemIdx));
    if (!alive)
        return;
    if (OnMouseUp)
        OnMouseUp(this, MouseButtonOf(button), ShiftStateOf(modifiers, event->buttons()), pos.x(),
                  pos.y());
    if (!alive || !FEnabled)
        return;
    // Still set here means that the press never turned into a drag.
    if (FDragPending) {
        FDragPending = false;
        if (FPressKeptSelection) {
            // A press on a selection that was not dragged picks the one item pressed.
            FPressKeptSelection = false;
            ClearSelection(true);
            FSelectedItem = GetItem(FLastSelItemIdx);
            FSelStart = FLastSelItemIdx;
            FSelEnd = FLastSelItemIdx;
            SelectIndex(FLastSelItemIdx, true);
            return;
        }
    }
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (!FMultiSelect || !ctrl) {
        if (FClickedItemIdx >= 0 && FLastSelItemIdx == FClickedItemIdx) {
            FSelectedItem = GetItem(FClickedItemIdx);
            DoSelectItem(FClickedItemIdx);
        }
    } else if (FExtendedSelect && !shift && FClickedItemIdx >= 0) {
        // Held in a local, because handlers called by SetSelected may change FClickedItemIdx.
        const int32_t index = FClickedItemIdx;
        // Ctrl toggles the item, but the last one still selected cannot be switched off this way.
        if (!GetSelected(index))
            SetSelected(index, true);
        else if (SelCount() > 1)
            SetSelected(index, false);
        if (!alive)
            return;
        // If the toggled item was the anchor, the first selected item becomes the anchor.
        // Otherwise there is none, and the next plain Shift press starts a range at its own item.
        if (index == FLastSelItemIdx && SelCount() > 0) {
            FClickedItemIdx = static_cast<int32_t>(FInfos.indexOf(FSelected.first()));
        } else {
            FClickedItemIdx = -1;
            FSelectedItem = nullptr;
        }
        FLastSelItemIdx = FClickedItemIdx;
    }
}

void TPictureView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press as well.
    mousePressEvent(event);
    // The index was set by the press handled just above; on empty space the handler gets -1 and a
    // null item.
    if (FEnabled && event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this, FClickedItemIdx, GetItem(FClickedItemIdx));
}

void TPictureView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!FEnabled)
        return;
    const QPoint pos = ToClient(event->pos());
    const int32_t index = GetItemIndexAtPos(pos.x(), pos.y());
    if (index < 0)
        return;
    // Reports the current item again, so a handler can bring the menu up to date before it opens.
    if (index == FLastSelItemIdx)
        DoSelectItem(index);
    // popup returns at once, unlike exec, so this handler does not wait for the menu to close.
    if (PopupMenu != nullptr)
        PopupMenu->popup(event->globalPos());
    event->accept();
}

void TPictureView::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch is 120 units and moves one row. Turning up is positive and lowers the
    // offset: from 220 with a pitch of 110 to 110.
    const int32_t steps = event->angleDelta().y() / 120;
    if (steps != 0)
        ScrollTo(FVertOffset - steps * DeltaY());
    event->accept();
}

void TPictureView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (OnEnter)
        OnEnter(this);
}

void TPictureView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (OnExit)
        OnExit(this);
}

// ---------------------------------------------------------------------------------------------
// Dragging

QString TPictureView::DragFormat()
{
    return QStringLiteral("application/x-opv-picture-view");
}

TPictureView *TPictureView::DragSource(const QMimeData *Data)
{
    if (Data == nullptr || !Data->hasFormat(DragFormat()))
        return nullptr;
    bool ok = false;
    const auto address = static_cast<quintptr>(Data->data(DragFormat()).toULongLong(&ok));
    if (!ok)
        return nullptr;
    // The number is only compared with live views and never turned into a pointer itself. Foreign
    // data or a source destroyed during the drag gives nullptr.
    for (const TPictureView *view : LiveViews()) {
        if (reinterpret_cast<quintptr>(view) == address)
            return const_cast<TPictureView *>(view);
    }
    return nullptr;
}

bool TPictureView::AutoScrolling() const
{
    return FTimer->isActive();
}

void TPictureView::StartDrag()
{
    auto *data = new QMimeData;
    data->setData(DragFormat(), QByteArray::number(reinterpret_cast<quintptr>(this)));
    // The handler can add further formats for targets that do not know this one.
    if (OnStartDrag)
        OnStartDrag(this, *data);
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    QPointer<TPictureView> alive(this);
    const Qt::DropAction action
        = ExecDrag ? ExecDrag(drag) : drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    // The view can be destroyed while the drag runs. The drag object is its child and goes with
    // it, so neither may be used afterwards.
    if (!alive)
        return;
    drag->deleteLater();
    // This view may have been the target as well, so its drop line and timer are cleared too.
    StopDragging();
    if (OnEndDrag)
        OnEndDrag(this, action != Qt::IgnoreAction);
}

void TPictureView::StopDragging()
{
    // Can be called at any time, also when no drag is over the view. It leaves FDragPending alone,
    // which belongs to the press and not to a drag above the view.
    FTimer->stop();
    FDragScrollDelta = 0;
    FDragging = false;
    if (FDropLineVisible) {
        FDropLineVisible = false;
        update();
    }
    FDragCol = -1;
    FDragRow = -1;
}

void TPictureView::DragOverAt(const QMimeData *Data, int32_t X, int32_t Y, bool &Accept)
{
    Accept = false;
    if (FEnabled && OnDragOver) {
        // A handler accepts by doing nothing and refuses by clearing the flag; without a handler
        // each drag is refused.
        Accept = true;
        OnDragOver(this, Data, DragSource(Data), X, Y, Accept);
    }
    if (!Accept) {
        StopDragging();
        return;
    }
    FDragging = true;
    const TRect client = ClientRect();
    // The scrolling edge is at least 4 pixels deep: with space 10 and a height of 250, Y below 10
    // scrolls up and Y from 240 scrolls down.
    const int32_t edge = std::max(FPictureSpace, 4);
    if (Y < client.Top + edge)
        FDragScrollDelta = -1;
    else if (Y >= client.Bottom - edge)
        FDragScrollDelta = 1;
    else
        FDragScrollDelta = 0;
    // A running timer is not started again, because a restart at each mouse move would keep
    // putting off the next tick.
    if (FDragScrollDelta == 0)
        FTimer->stop();
    else if (!FTimer->isActive())
        FTimer->start();
    FDragPos = QPoint(X, Y);
    UpdateDropCell(X, Y);
}

void TPictureView::UpdateDropCell(int32_t X, int32_t Y)
{
    if (FCols <= 0)
        return;
    int32_t column = std::clamp(X / DeltaX(), 0, FCols);
    int32_t row = std::max(FloorDiv(Y + FVertOffset, DeltaY()), 0);
    // Beyond the items, the line goes to the place behind the last one: 7 items in 3 columns give
    // column 1, row 2. An index equal to Count() is such a place already and stays, perhaps at the
    // end of a full row.
    if (static_cast<int64_t>(row) * FCols + column > Count()) {
        column = Count() % FCols;
        row = Count() / FCols;
    }
    // Drag moves arrive in quick succession, so the view repaints only when the line really
    // changes its cell.
    if (!FDropLineVisible || column != FDragCol || row != FDragRow) {
        FDragCol = column;
        FDragRow = row;
        FDropLineVisible = true;
        update();
    }
}

void TPictureView::DragScrollTick()
{
    if (FDragScrollDelta == 0) {
        FTimer->stop();
        return;
    }
    // ScrollTo stops at the top, so further upward ticks leave the rows in place.
    ScrollTo(FVertOffset + FDragScrollDelta * DeltaY());
    // The mouse stands still while the items pass below it.
    if (FDropLineVisible)
        UpdateDropCell(FDragPos.x(), FDragPos.y());
}

// Entering is the first move over the view.
void TPictureView::dragEnterEvent(QDragEnterEvent *event)
{
    // QDragEnterEvent derives from QDragMoveEvent, so it can be passed on as it is.
    dragMoveEvent(event);
}

void TPictureView::dragMoveEvent(QDragMoveEvent *event)
{
    const QPoint pos = ToClient(event->position().toPoint());
    bool accept = false;
    DragOverAt(event->mimeData(), pos.x(), pos.y(), accept);
    if (accept)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TPictureView::dragLeaveEvent(QDragLeaveEvent *event)
{
    StopDragging();
    event->accept();
}

void TPictureView::dropEvent(QDropEvent *event)
{
    const QPoint pos = ToClient(event->position().toPoint());
    // The line and the timer are stopped before the handler runs, which may take long or change
    // the items.
    StopDragging();
    if (!FEnabled) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The handler gets client coordinates, which GetDragIndex turns into a place to insert, and a
    // null source if the data comes from elsewhere.
    if (OnDragDrop)
        OnDragDrop(this, event->mimeData(), DragSource(event->mimeData()), pos.x(), pos.y());
}

} // namespace opv
