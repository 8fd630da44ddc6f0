/*
 * Drives TPictureView from outside through its public methods and synthesised Qt events, then
 * checks item order, selection, scroll offset, raised events and painted pixels. The fixture View
 * gives the widget a fixed client area and items that point into its own letters array; its paint
 * handler records which letters were painted and fills cells with flat colours, so that layout can
 * be read back from a grabbed picture. Most tests are tables of cases with a fresh fixture per
 * case, which keeps state from leaking between them. Drags run without the platform: DragRecorder
 * swaps the static ExecDrag hook, while ViewDrag and DragOver build the incoming side. The widgets
 * need a QApplication before a test runs.
 */
#include "controls/PictureView.h"
#include "controls/ScrollBar95.h"
#include "controls/VisualStyles.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace opv;

namespace {

// Pictures of 40 pixels with 10 pixels before each: a pitch of 50. The client area is 170 pixels
// wide (three columns) and 120 high.
constexpr int32_t Size = 40;
constexpr int32_t Space = 10;
// Has to stay Size + Space, because expected positions are worked out from it. Column c covers x
// from 10 + 50c to 49 + 50c, so column 1 is 60 to 99; 170 / 50 gives three columns with 20 pixels
// over.
constexpr int32_t Pitch = 50;

// Items are letters; their cells are painted in a colour of their own, selected ones black.
QRgb ColourOf(char letter)
{
    // Steps of 23 degrees give the 32 letters different hues even after wrapping: 'A' is 0, 'E' is
    // 92, 'Q' is 368 % 360 = 8. The fixed saturation and brightness keep them apart from the white
    // background and the black of selected cells.
    return QColor::fromHsv((letter - 'A') * 23 % 360, 200, 230).rgb();
}
// The alpha byte is set because pixel() on an RGB32 image returns opaque values; without it the
// comparisons would fail on alpha alone.
constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Black = 0xFF000000u;

// An event as index and letter, with '-' standing for a null item. The defaulted comparison lets
// whole vectors of events be compared in one expectation.
struct SelectEvent
{
    int32_t index;
    char item;
    friend bool operator==(const SelectEvent &, const SelectEvent &) = default;
};

// The item pointers lead into letters and the handlers capture this, so a View has to stay where
// it was built and outlive any use of its items in another view.
struct View
{
    // Takes at most 32 items, the size of letters. Beyond 'Z' the characters simply run on, so the
    // 30 items of the scrolling tests end with '^'.
    explicit View(int32_t itemCount = 10)
    {
        for (int32_t i = 0; i < 32; ++i)
            letters[i] = static_cast<char>('A' + i);
        view.setObjectName(QStringLiteral("PictureView"));
        view.SetColor(TColor(0x00FFFFFF));
        view.SetPictureSpace(Space);
        view.SetPictureSize(Size);
        // The scroll bar takes its width from the view, so that width is added to leave 170 pixels
        // for the pictures whatever the bar measures.
        view.resize(view.ScrollBar()->sizeHint().width() + 170, 120);
        // Records the paint order as well as filling the cell, so a test can tell which items were
        // painted even where pixels alone would not show it.
        view.OnPaintItem = [this](TPictureView *, QPainter &canvas, const TRect &outRect,
                                  void *item, bool selected) {
            painted.push_back(Letter(item));
            canvas.fillRect(outRect.ToQRect(), QColor(selected ? Black : ColourOf(Letter(item))));
        };
        // Set before FillItems, so an event raised while filling would be recorded too.
        view.OnSelectItem = [this](TPictureView *, int32_t index, void *item) {
            selects.push_back({index, Letter(item)});
        };
        TPictureList items;
        for (int32_t i = 0; i < itemCount; ++i)
            items.append(Item(static_cast<char>('A' + i)));
        view.FillItems(items);
        view.show();
    }
    // No range check: the letter has to lie within the 32 starting at 'A'. Letters past itemCount
    // are valid too, and serve as items the view does not hold yet, such as 'X' in a view of five.
    void *Item(char letter) { return &letters[letter - 'A']; }
    static char Letter(const void *item) { return item ? *static_cast<const char *>(item) : '-'; }
    std::string Order() const
    {
        std::string text;
        for (void *item : view.Items())
            text += Letter(item);
        return text;
    }
    // The letters come in the order of the view's selection list, not by index: selecting E and
    // then A gives "EA".
    std::string Selection() const
    {
        std::string text;
        for (void *item : view.SelectedItems())
            text += Letter(item);
        return text;
    }
    // The centre of item Index's cell in client pixels at the current scroll position.
    QPoint Centre(int32_t index) const { return view.ItemRect(index).ToQRect().center(); }
    // The index has to be that of an existing item in sight, since the click goes to its cell's
    // centre. Clicks into a gap are sent with a plain point such as (5, 5) instead.
    void Click(int32_t index,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&view, button, modifiers, Centre(index));
    }
    // Clearing painted first makes it hold the letters of this one painting. grab() paints at
    // once, without waiting for the event loop. Pixel positions match client positions as long as
    // the device pixel ratio is 1.
    QImage Picture()
    {
        painted.clear();
        return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    char letters[32];
    TPictureView view;
    std::vector<SelectEvent> selects;
    std::string painted;
};

TEST(PictureView, TenItemsInThreeColumnsMakeFourRowsAndGapsHitNothing)
{
    View v;
    EXPECT_EQ(v.view.Cols(), 3);
    EXPECT_EQ(v.view.Rows(), 4);
    // Four rows of 50 plus the closing gap of 10 make 210.
    EXPECT_EQ(v.view.ScrollBar()->Max(), 4 * Pitch + Space);
    EXPECT_EQ(v.view.ScrollBar()->SmallChange(), Pitch);
    EXPECT_EQ(v.view.ScrollBar()->PageSize(), 120);
    struct Hit
    {
        int32_t x, y, index;
    };
    // A cell covers 10 to 49, so 49 still hits and 50 is in the gap. (110, 60) is column 2, row 1:
    // 1 * 3 + 2 = 5. Item 9 at y 160 is hit although the client ends at 120, so the hit test is
    // not cut to the visible area. (60, 160) would be item 10 and (160, 20) a fourth column;
    // neither exists.
    for (const Hit hit :
         {Hit {10, 10, 0}, Hit {49, 49, 0}, Hit {9, 10, -1}, Hit {10, 9, -1}, Hit {50, 20, -1},
          Hit {59, 20, -1}, Hit {60, 20, 1}, Hit {110, 60, 5}, Hit {10, 160, 9}, Hit {60, 160, -1},
          Hit {160, 20, -1}, Hit {-1, -1, -1}, Hit {169, 200, -1}})
        EXPECT_EQ(v.view.GetItemIndexAtPos(hit.x, hit.y), hit.index) << hit.x << "," << hit.y;
    // Checked by the pixels: the cell of item 4 (column 1, row 1) and the gap left of it.
    const QImage picture = v.Picture();
    // Item 4 spans 60 to 99 both ways: its first and last pixels are checked, then the pixel just
    // outside on either side.
    EXPECT_EQ(picture.pixel(60, 60), ColourOf('E'));
    EXPECT_EQ(picture.pixel(99, 99), ColourOf('E'));
    EXPECT_EQ(picture.pixel(59, 60), White);
    EXPECT_EQ(picture.pixel(100, 60), White);
}

TEST(PictureView, EmptyViewShowsItsTextAndHasNoItemAnywhere)
{
    View v(0);
    EXPECT_EQ(v.view.Rows(), 0);
    // Taken before the text is set, so the pixels that differ later are exactly those the text has
    // changed.
    const QImage blank = v.Picture();
    v.view.SetEmptyText(QStringLiteral("Keine Bilder vorhanden"));
    const QImage withText = v.Picture();
    EXPECT_TRUE(v.painted.empty());
    int32_t changed = 0;
    QRect ink;
    // Stops at x 170 to leave the scroll bar out of the comparison.
    for (int32_t y = 0; y < blank.height(); ++y)
        for (int32_t x = 0; x < 170; ++x)
            if (blank.pixel(x, y) != withText.pixel(x, y)) {
                ++changed;
                // Uniting with a null rectangle yields the other one, so ink grows from the first
                // changed pixel to the bounds of the whole text.
                ink |= QRect(x, y, 1, 1);
            }
    EXPECT_GT(changed, 20);
    // Centred: as much room left as right, above as below.
    EXPECT_NEAR(ink.left(), 170 - 1 - ink.right(), 3);
    EXPECT_NEAR(ink.top(), 120 - 1 - ink.bottom(), 3);
    for (int32_t y = 0; y < 120; y += 7)
        for (int32_t x = 0; x < 170; x += 7)
            ASSERT_EQ(v.view.GetItemIndexAtPos(x, y), -1);
    // Unlike the hit test, the drag index is a place to insert at, and in an empty list that place
    // is 0.
    EXPECT_EQ(v.view.GetDragIndex(60, 60), 0);
}

TEST(PictureView, PitchesFollowEachSizeAndASizeBelowOneIsHeldAtOne)
{
    // Each case changes one value from the defaults 126, 100 and 150 with a space of 8.
    struct Case
    {
        std::function<void(TPictureView &)> change;
        int32_t delta, deltaX, deltaY;
    };
    // A pitch is the size plus the space: 126 + 8 = 134, 150 + 8 = 158, 100 + 8 = 108. The lower
    // limit applies to the sum: -8 + 8 = 0 gives 1, and a space of -150 gives -24, 0 and -50,
    // which become 1 as well. Scaling by 144 / 96 multiplies by 1.5, so 189 + 12 = 201.
    const std::vector<Case> cases {
        {[](TPictureView &v) { v.SetPictureSize(50); }, 58, 158, 108},
        // The width takes the value the height has.
        {[](TPictureView &v) { v.SetPictureWidth(100); }, 134, 108, 108},
        {[](TPictureView &v) { v.SetPictureHeight(150); }, 134, 158, 158},
        {[](TPictureView &v) { v.SetPictureSpace(0); }, 126, 150, 100},
        {[](TPictureView &v) { v.SetPictureSize(-8); }, 1, 158, 108},
        {[](TPictureView &v) { v.SetPictureSpace(-150); }, 1, 1, 1},
        {[](TPictureView &v) { v.ChangeScale(144, 96); }, 201, 237, 162},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A new view per case, so that the other values are still the defaults.
        TPictureView view;
        cases[i].change(view);
        EXPECT_EQ(view.PictureDelta(), cases[i].delta) << "case " << i;
        EXPECT_EQ(view.PictureDeltaX(), cases[i].deltaX) << "case " << i;
        EXPECT_EQ(view.PictureDeltaY(), cases[i].deltaY) << "case " << i;
    }
    TPictureView scaled;
    scaled.ChangeScale(144, 96);
    // The sizes and the space are scaled separately and the pitches follow from the results: 126,
    // 150, 100 and 8 become 189, 225, 150 and 12.
    EXPECT_EQ(scaled.PictureSize(), 189);
    EXPECT_EQ(scaled.PictureWidth(), 225);
    EXPECT_EQ(scaled.PictureHeight(), 150);
    EXPECT_EQ(scaled.PictureSpace(), 12);
}

TEST(PictureView, ZeroPitchNeitherDividesByZeroNorHitsAnything)
{
    View v;
    // Size and space of 0 add up to 0, which is held at 1 so that the column count can still be
    // divided out. The cells themselves have no width, hence no hit at (5, 5).
    v.view.SetPictureSize(0);
    v.view.SetPictureSpace(0);
    EXPECT_EQ(v.view.PictureDelta(), 1);
    EXPECT_EQ(v.view.GetItemIndexAtPos(5, 5), -1);
    EXPECT_GE(v.view.GetDragIndex(5, 5), 0);
    // No expectation is needed: painting with empty cells just has to come to an end.
    v.Picture();
}

TEST(PictureView, RectangleCellsUseWidthAndHeight)
{
    View v;
    v.view.SetPictureWidth(70);
    v.view.SetPictureHeight(20);
    // Width and height are stored at once but have no effect on the layout until the format is
    // pfRectangle.
    EXPECT_EQ(v.view.Cols(), 3); // still square cells of 40
    v.view.SetPicFormat(pfRectangle);
    EXPECT_EQ(v.view.Cols(), 2); // 170 div 80
    EXPECT_EQ(v.view.Rows(), 5);
    // The pitches are now 80 and 30. With two columns item 3 is column 1, row 1, so its cell
    // starts at (90, 40) and its last pixel is (159, 59); one pixel lower is a miss.
    EXPECT_EQ(v.view.ItemRect(3), Bounds(Space + 80, Space + 30, 70, 20));
    EXPECT_EQ(v.view.GetItemIndexAtPos(Space + 80 + 69, Space + 30 + 19), 3);
    EXPECT_EQ(v.view.GetItemIndexAtPos(Space + 80 + 69, Space + 30 + 20), -1);
}

TEST(PictureView, TooNarrowForOneColumnLaysNothingOut)
{
    View v;
    // 30 / 50 gives no column. (15, 15) would lie in the first cell of a normal layout, so the
    // miss shows that the hit test copes with zero columns.
    v.view.resize(v.view.ScrollBar()->sizeHint().width() + 30, 120);
    EXPECT_EQ(v.view.Cols(), 0);
    EXPECT_EQ(v.view.GetItemIndexAtPos(15, 15), -1);
    v.Picture();
    EXPECT_TRUE(v.painted.empty());
    // The layout recovers from zero columns on the resize alone, without refilling.
    v.view.resize(v.view.ScrollBar()->sizeHint().width() + 100, 120);
    EXPECT_EQ(v.view.Cols(), 2);
}

TEST(PictureView, ItemOperationsKeepTheOrderAndIgnoreIndexesOutOfRange)
{
    struct Case
    {
        const char *name;
        std::function<void(View &)> change;
        std::string order;
    };
    // With five items, a move target past the end is held at the end, but a source index out of
    // range makes the call do nothing. Inserting at 5 appends, while 6 is ignored. AddItem returns
    // the new index and RemoveItem the former one, or -1 for an item that is not in the list.
    const std::vector<Case> cases {
        {"move first past the end", [](View &v) { v.view.MoveItem(0, 99); }, "BCDEA"},
        {"move last to front", [](View &v) { v.view.MoveItem(4, 0); }, "EABCD"},
        {"move from beyond", [](View &v) { v.view.MoveItem(5, 0); }, "ABCDE"},
        {"move from before", [](View &v) { v.view.MoveItem(-1, 2); }, "ABCDE"},
        {"set item 2", [](View &v) { v.view.SetItem(2, v.Item('X')); }, "ABXDE"},
        {"set item 5", [](View &v) { v.view.SetItem(5, v.Item('X')); }, "ABCDE"},
        {"delete 1", [](View &v) { v.view.DeleteItem(1); }, "ACDE"},
        {"delete 5", [](View &v) { v.view.DeleteItem(5); }, "ABCDE"},
        {"insert at 0", [](View &v) { v.view.InsertItem(0, v.Item('X')); }, "XABCDE"},
        {"insert at 5", [](View &v) { v.view.InsertItem(5, v.Item('X')); }, "ABCDEX"},
        {"insert at 6", [](View &v) { v.view.InsertItem(6, v.Item('X')); }, "ABCDE"},
        {"add", [](View &v) { EXPECT_EQ(v.view.AddItem(v.Item('X')), 5); }, "ABCDEX"},
        {"remove C", [](View &v) { EXPECT_EQ(v.view.RemoveItem(v.Item('C')), 2); }, "ABDE"},
        {"remove X", [](View &v) { EXPECT_EQ(v.view.RemoveItem(v.Item('X')), -1); }, "ABCDE"},
        {"clear", [](View &v) { v.view.Clear(); }, ""},
        {"move selected B D to 0",
         [](View &v) {
             // D is selected before B, and the moved items keep that order: "DB" goes in front of
             // the remaining "ACE".
             v.view.SetSelected(3, true);
             v.view.SetSelected(1, true);
             v.view.MoveSelectedItems(0);
         },
         "DBACE"},
    };
    for (const Case &c : cases) {
        View v(5);
        c.change(v);
        EXPECT_EQ(v.Order(), c.order) << c.name;
        // Rounds up to full rows of three: 6 items need 2 rows, 4 items need 2, and none need 0.
        // Checking it after each case shows that the layout follows the change.
        EXPECT_EQ(v.view.Rows(), (v.view.Count() + 2) / 3) << c.name;
    }
}

TEST(PictureView, ItemsFromAnotherView)
{
    View source(4);
    // Selecting D before B shows that the selected items are taken over in order of selection:
    // inserting them at 0 gives "DB" and then "ABC".
    source.view.SetSelected(3, true);
    source.view.SetSelected(1, true);
    struct Case
    {
        const char *name;
        std::function<void(TPictureView &, const TPictureView &)> change;
        std::string order;
    };
    // AddUnique skips the pointers the target already holds, so D is the one addition to A, B and
    // C. Inserting at 1 keeps the source's order: A, then "ABCD", then "BC".
    const std::vector<Case> cases {
        {"add all", [](auto &v, auto &s) { v.AddItems(&s); }, "ABCABCD"},
        {"add selected", [](auto &v, auto &s) { v.AddSelItems(&s); }, "ABCDB"},
        {"add unique", [](auto &v, auto &s) { v.AddUnique(&s); }, "ABCD"},
        {"insert all at 1", [](auto &v, auto &s) { v.InsertItems(1, &s); }, "AABCDBC"},
        {"insert selected at 0", [](auto &v, auto &s) { v.InsertSelItems(0, &s); }, "DBABC"},
    };
    for (const Case &c : cases) {
        View v(3);
        // The same items as the source's, so that unique additions can be seen.
        TPictureList items;
        // Items are told apart by pointer, and each View has letters of its own. Taking the
        // target's items from source makes its A the same item as the source's A.
        for (char letter : std::string("ABC"))
            items.append(source.Item(letter));
        v.view.FillItems(items);
        c.change(v.view, source.view);
        std::string order;
        for (void *item : v.view.Items())
            order += View::Letter(item);
        EXPECT_EQ(order, c.order) << c.name;
    }
}

TEST(PictureView, SelectionOperations)
{
    struct Case
    {
        const char *name;
        std::function<void(View &)> change;
        std::string selection;
    };
    // The expected strings are in selection order. The selection follows items rather than
    // indexes, which matters when an index comes to mean another item.
    const std::vector<Case> cases {
        {"invert of none selects all", [](View &v) { v.view.SelectInvert(); }, "ABCDE"},
        {"invert of B D",
         [](View &v) {
             v.view.SetSelected(1, true);
             v.view.SetSelected(3, true);
             v.view.SelectInvert();
         },
         "ACE"},
        {"all then none",
         [](View &v) {
             v.view.SelectAll();
             v.view.SelectNone();
         },
         ""},
        {"order of selecting",
         [](View &v) {
             v.view.SetSelected(4, true);
             v.view.SetSelected(0, true);
             // Index 9 is beyond the five items and is ignored.
             v.view.SetSelected(9, true);
         },
         "EA"},
        {"replaced item keeps its place",
         [](View &v) {
             v.view.SetSelected(1, true);
             v.view.SetSelected(2, true);
             // X takes over B's place in the selection along with its place in the list, so it
             // stays ahead of C.
             v.view.SetItem(1, v.Item('X'));
         },
         "XC"},
        {"deleted item leaves",
         [](View &v) {
             v.view.SetSelected(1, true);
             v.view.SetSelected(2, true);
             // C moves from index 2 to 1 and remains selected.
             v.view.DeleteItem(1);
         },
         "C"},
        {"multiple selection off clears",
         [](View &v) {
             v.view.SetMultiSelect(true);
             v.view.SelectAll();
             v.view.SetMultiSelect(false);
         },
         ""},
        {"fill clears",
         [](View &v) {
             v.view.SelectAll();
             // The new list holds the same item A that was selected before, and it still ends up
             // unselected.
             v.view.FillItems({v.Item('A')});
         },
         ""},
    };
    for (const Case &c : cases) {
        View v(5);
        c.change(v);
        EXPECT_EQ(v.Selection(), c.selection) << c.name;
        // Compares the answer per index with the selection list, so the two cannot drift apart.
        // This works because the letters within a view are distinct.
        for (int32_t i = 0; i < v.view.Count(); ++i)
            EXPECT_EQ(v.view.GetSelected(i),
                      v.Selection().find(View::Letter(v.view.GetItem(i))) != std::string::npos)
                << c.name << " " << i;
    }
    View v(5);
    EXPECT_FALSE(v.view.GetSelected(-1));
    EXPECT_FALSE(v.view.GetSelected(5));
    EXPECT_EQ(v.view.GetItem(5), nullptr);
}

TEST(PictureView, CurrentItemSelectsWithOneEventAndMovesTheAnchor)
{
    View v(5);
    v.view.SetSelectedItem(v.Item('C'));
    // Setting the item that is already current raises no second event, so a single entry is
    // expected.
    v.view.SetSelectedItem(v.Item('C'));
    EXPECT_EQ(v.selects, (std::vector<SelectEvent> {{2, 'C'}}));
    EXPECT_EQ(v.view.LastSelItemIndex(), 2);
    v.view.SetSelectedItem(v.Item('E'));
    EXPECT_EQ(v.Selection(), "E"); // the former current item is unselected without an event
    EXPECT_EQ(v.selects.size(), 2u);
    // Removing the current item clears both the current item and its selection, so no pointer to
    // an item outside the list is kept.
    v.view.RemoveItem(v.Item('E'));
    EXPECT_EQ(v.view.SelectedItem(), nullptr);
    EXPECT_EQ(v.Selection(), "");
}

TEST(PictureView, MakeVisibleScrollsTheRowToTheTopAsFarAsTheRangeGoes)
{
    View v(30); // ten rows: 510 pixels in a client of 120
    // G is item 6, and 6 / 3 = 2 puts it in row 2, hence an offset of 100. The row's leading gap
    // stays in view, so the cell starts at y 10.
    v.view.MakeVisible(v.Item('G')); // row 2
    EXPECT_EQ(v.view.VertOffset(), 2 * Pitch);
    EXPECT_EQ(v.view.GetItemIndexAtPos(Space, Space), 6);
    v.Picture();
    EXPECT_EQ(v.painted.substr(0, 3), "GHI");
    v.view.MakeVisible(v.Item('Z')); // row 8, beyond the range
    // Item 25 is in row 8 and would need an offset of 400, but the range ends at 510 - 120 = 390.
    EXPECT_EQ(v.view.VertOffset(), v.view.ScrollBar()->Max() - v.view.ScrollBar()->PageSize());
    // Filling with the same items still counts as a new list and puts the scroll position back to
    // 0.
    v.view.FillItems(v.view.Items());
    EXPECT_EQ(v.view.VertOffset(), 0);
}

TEST(PictureView, PaintsOnlyTheRowsInSight)
{
    View v(30);
    v.Picture();
    EXPECT_EQ(v.painted, "ABCDEFGHI"); // rows 0 to 2 start inside 120 pixels
    // Row 0 now covers y -35 to 4, and row 3 starts at 160 - 45 = 115, just above the lower edge.
    // Four rows are therefore painted, A to L.
    v.view.ScrollBar()->SetPosition(45); // row 0 ends at 50: just in sight
    const QImage picture = v.Picture();
    EXPECT_EQ(v.painted, "ABCDEFGHIJKL");
    EXPECT_EQ(picture.pixel(Space, 0), ColourOf('A'));
    EXPECT_EQ(picture.pixel(Space, 5), White);
    // At 50 row 0 ends exactly at y 0 and no longer has a pixel in sight, so painting begins with
    // D.
    v.view.ScrollBar()->SetPosition(50); // row 0 ends at the client's top
    v.Picture();
    EXPECT_EQ(v.painted.substr(0, 3), "DEF");
}

TEST(PictureView, SortOrdersByTheHandler)
{
    View v(6);
    v.view.Sort(); // no handler: nothing
    EXPECT_EQ(v.Order(), "ABCDEF");
    v.view.OnCompare = [](TPictureView *, void *item1, void *item2, int32_t &compare) {
        // The result goes back through the reference parameter. Subtracting the first letter from
        // the second turns the order around.
        compare = View::Letter(item2) - View::Letter(item1);
    };
    v.view.Sort();
    EXPECT_EQ(v.Order(), "FEDCBA");
    // A handler that does not order consistently leaves every item in the list.
    v.view.OnCompare = [](TPictureView *, void *, void *, int32_t &compare) {
        // Claims that either item comes before the other, which breaks the ordering rules
        // std::sort relies on. The view's sort has to get through this without losing or doubling
        // an item.
        compare = -1;
    };
    v.view.Sort();
    std::string sorted = v.Order();
    // The resulting order is open here, so the letters are sorted before comparing and only their
    // presence counts.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "ABCDEF");
}

TEST(PictureView, UpdateLockDefersTheLayout)
{
    View v(3);
    v.view.BeginUpdate();
    // Locks are counted: after two calls the first EndUpdate leaves the layout at one row although
    // four items were added, and the second brings it to (7 + 2) / 3 = 3 rows.
    v.view.BeginUpdate();
    for (char letter : std::string("DEFG"))
        v.view.AddItem(v.Item(letter));
    v.view.EndUpdate();
    EXPECT_EQ(v.view.Rows(), 1);
    v.view.EndUpdate();
    EXPECT_EQ(v.view.Rows(), 3);
    v.view.EndUpdate(); // unbalanced: no lock below zero
    v.view.AddItem(v.Item('H'));
    EXPECT_EQ(v.view.Count(), 8);
}

// ---------------------------------------------------------------------------------------------
// The mouse

TEST(PictureView, MouseSelectionByKind)
{
    // Multiple means MultiSelect without ExtendedSelect, where a click toggles; Extended sets both
    // and brings in the Shift and Ctrl rules.
    enum Kind { Single, Multiple, Extended };
    struct Press
    {
        // A negative index stands for a click in the gap at (5, 5).
        int32_t index;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        Qt::MouseButton button = Qt::LeftButton;
    };
    struct Case
    {
        const char *name;
        Kind kind;
        std::vector<Press> presses;
        std::string selection;
        char current;
    };
    // Ranges run from the anchor, which stays current: a click on 1 and Shift on 4 give "BCDE"
    // with B current. They are listed by index even when made backwards. Ctrl leaves no current
    // item, except that it does not remove the last selected one. Shift with Ctrl adds the range 1
    // to 3 to the D and E already selected. Being current and being selected are separate:
    // toggling B off leaves it current.
    const std::vector<Case> cases {
        {"single", Single, {{1}, {4}}, "E", 'E'},
        {"single ignores modifiers", Single, {{1}, {4, Qt::ShiftModifier}}, "E", 'E'},
        {"single in a gap clears", Single, {{1}, {-1}}, "", 'B'},
        {"multiple toggles", Multiple, {{1}, {4}, {1}}, "E", 'B'},
        {"extended shift range", Extended, {{1}, {4, Qt::ShiftModifier}}, "BCDE", 'B'},
        {"extended shift backwards", Extended, {{4}, {2, Qt::ShiftModifier}}, "CDE", 'E'},
        {"extended ctrl adds", Extended, {{1}, {4, Qt::ControlModifier}}, "BE", '-'},
        {"extended ctrl removes",
         Extended,
         {{1}, {4, Qt::ShiftModifier}, {2, Qt::ControlModifier}},
         "BDE",
         '-'},
        {"extended ctrl keeps the last one", Extended, {{1}, {1, Qt::ControlModifier}}, "B", 'B'},
        {"extended ctrl shift extends the range",
         Extended,
         {{3}, {4, Qt::ShiftModifier}, {1, Qt::ShiftModifier | Qt::ControlModifier}},
         "BCDE",
         'D'},
        {"extended plain click restarts", Extended, {{1}, {4, Qt::ShiftModifier}, {3}}, "D", 'D'},
        {"right click on the selection keeps it",
         Extended,
         {{1}, {3, Qt::ShiftModifier}, {2, Qt::NoModifier, Qt::RightButton}},
         "BCD",
         'B'},
        {"right click elsewhere selects there",
         Extended,
         {{1}, {3, Qt::ShiftModifier}, {5, Qt::NoModifier, Qt::RightButton}},
         "F",
         'F'},
    };
    for (const Case &c : cases) {
        View v(8);
        v.view.SetMultiSelect(c.kind != Single);
        v.view.SetExtendedSelect(c.kind == Extended);
        for (const Press &press : c.presses) {
            const QPoint at = press.index >= 0 ? v.Centre(press.index) : QPoint(5, 5);
            QTest::mouseClick(&v.view, press.button, press.modifiers, at);
        }
        EXPECT_EQ(v.Selection(), c.selection) << c.name;
        EXPECT_EQ(View::Letter(v.view.SelectedItem()), c.current) << c.name;
    }
}

TEST(PictureView, ClicksReportTheItemAndSelectingRaisesEvents)
{
    View v(5);
    std::vector<SelectEvent> clicks;
    std::vector<SelectEvent> doubleClicks;
    v.view.OnClick = [&](TPictureView *, int32_t index, void *item) {
        clicks.push_back({index, View::Letter(item)});
    };
    v.view.OnDblClick = [&](TPictureView *, int32_t index, void *item) {
        doubleClicks.push_back({index, View::Letter(item)});
    };
    v.Click(3);
    QTest::mouseClick(&v.view, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // A double click: press and release, the second press, release.
    v.Click(2);
    QTest::mouseDClick(&v.view, Qt::LeftButton, Qt::NoModifier, v.Centre(2));
    QTest::mouseRelease(&v.view, Qt::LeftButton, Qt::NoModifier, v.Centre(2));
    // A click in a gap is reported too, with index -1 and a null item. A double click yields two
    // clicks besides its own event.
    EXPECT_EQ(clicks, (std::vector<SelectEvent> {{3, 'D'}, {-1, '-'}, {2, 'C'}, {2, 'C'}}));
    EXPECT_EQ(doubleClicks, (std::vector<SelectEvent> {{2, 'C'}}));
    EXPECT_EQ(v.view.ClickedItemIndex(), 2);
    // Stops the test here if nothing was recorded, since front() and back() need a non-empty
    // vector. Checking just the two ends leaves the number of events open.
    ASSERT_FALSE(v.selects.empty());
    EXPECT_EQ(v.selects.front(), (SelectEvent {3, 'D'}));
    EXPECT_EQ(v.selects.back(), (SelectEvent {2, 'C'}));
    // Selected cells are painted as selected.
    const QImage picture = v.Picture();
    EXPECT_EQ(picture.pixel(v.Centre(2)), Black);
    // The plain click on C replaced the selection, so D is back in its own colour.
    EXPECT_EQ(picture.pixel(v.Centre(3)), ColourOf('D'));
}

TEST(PictureView, DisabledViewIgnoresTheMouseButScrolls)
{
    View v(30);
    v.view.SetEnabled(false);
    v.Click(1);
    EXPECT_EQ(v.Selection(), "");
    EXPECT_TRUE(v.selects.empty());
    EXPECT_FALSE(v.view.ScrollBar()->isHidden());
    // Qt disables the children of a disabled widget along with it, so this check requires that the
    // view's own disabled state does not reach the scroll bar.
    EXPECT_TRUE(v.view.ScrollBar()->isEnabled());
    v.view.ScrollBar()->SetPosition(Pitch);
    EXPECT_EQ(v.view.VertOffset(), Pitch);
}

TEST(PictureView, ContextMenuOnlyOverAnItemAndTheAnchorReportsAgain)
{
    View v(5);
    QMenu menu;
    menu.addAction(QStringLiteral("Eigenschaften"));
    v.view.PopupMenu = &menu;
    v.Click(1);
    // Drops the event of the click that made item 1 the anchor, so what follows comes from the
    // context menus.
    v.selects.clear();
    const auto contextAt = [&](const QPoint &at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, v.view.mapToGlobal(at));
        // The menu has to open without a nested event loop: a blocking one would keep sendEvent
        // from returning, and the visibility checks would not be reached.
        QApplication::sendEvent(&v.view, &event);
    };
    contextAt(QPoint(5, 5));
    EXPECT_FALSE(menu.isVisible());
    contextAt(v.Centre(1));
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(v.selects, (std::vector<SelectEvent> {{1, 'B'}}));
    // Without hiding it, the next visibility check would pass on the menu that is still open.
    menu.hide();
    contextAt(v.Centre(3)); // not the anchor: no event
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(v.selects.size(), 1u);
    menu.hide();
}

TEST(PictureView, DisabledViewEmbossesItsEmptyText)
{
    View v(0);
    v.view.SetColor(TColor(0x00808000)); // teal, unlike text, highlight and shadow
    v.view.SetEmptyText(QStringLiteral("Keine Bilder"));
    // Gathers the colours of the client area alone, since the scroll bar may be drawn in the same
    // system colours that are looked for.
    const auto coloursOf = [&]() {
        const QImage picture = v.Picture();
        std::set<QRgb> colours;
        for (int32_t y = 0; y < 120; ++y)
            for (int32_t x = 0; x < 170; ++x)
                colours.insert(picture.pixel(x, y));
        return colours;
    };
    const QRgb text = SysColor(clWindowText).rgb();
    const QRgb highlight = SysColor(clBtnHighlight).rgb();
    const QRgb shadow = SysColor(clBtnShadow).rgb();
    const std::set<QRgb> enabled = coloursOf();
    // Expects pixels in exactly the text colour when enabled; when disabled, exact highlight and
    // shadow pixels take their place and the plain text colour must be gone.
    EXPECT_TRUE(enabled.contains(text));
    EXPECT_FALSE(enabled.contains(highlight));
    v.view.SetEnabled(false);
    const std::set<QRgb> disabled = coloursOf();
    EXPECT_TRUE(disabled.contains(highlight));
    EXPECT_TRUE(disabled.contains(shadow));
    EXPECT_FALSE(disabled.contains(text));
}

TEST(PictureView, CursorIsTheHandOverItemsOnly)
{
    View v(5);
    QTest::mouseMove(&v.view, v.Centre(1));
    EXPECT_EQ(v.view.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&v.view, QPoint(5, 5));
    EXPECT_EQ(v.view.cursor().shape(), Qt::ArrowCursor);
}

// ---------------------------------------------------------------------------------------------
// Dragging

// Replaces the platform's drag loop for one test and records what was dragged.
struct DragRecorder
{
    DragRecorder()
    {
        // The hook is static and shared by the views, so one recorder at a time can be active, and
        // the destructor resets it for the tests that follow. Source and text are read while the
        // drag runs, because the QDrag and its data need not outlive it.
        TPictureView::ExecDrag = [this](QDrag *drag) {
            ++drags;
            source = TPictureView::DragSource(drag->mimeData());
            extra = drag->mimeData()->text();
            return action;
        };
    }
    ~DragRecorder() { TPictureView::ExecDrag = nullptr; }
    int drags = 0;
    TPictureView *source = nullptr;
    QString extra;
    // The outcome reported to the view: a move counts as dropped, Qt::IgnoreAction as cancelled.
    Qt::DropAction action = Qt::MoveAction;
};

// Presses at the item's centre, moves sideways by distance in one step and releases there. Whether
// a drag starts is decided by the view.
void PressAndDrag(View &v, int32_t index, int32_t distance)
{
    const QPoint at = v.Centre(index);
    QTest::mousePress(&v.view, Qt::LeftButton, Qt::NoModifier, at);
    // Built by hand to state that the left button is still held: the changed button of a move is
    // NoButton, the held ones are in the next argument.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(distance, 0)),
                     QPointF(v.view.mapToGlobal(at + QPoint(distance, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v.view, &move);
    QTest::mouseRelease(&v.view, Qt::LeftButton, Qt::NoModifier, at + QPoint(distance, 0));
}

TEST(PictureView, DragStartsOnceTheMouseMovesAndNamesItsView)
{
    DragRecorder recorder;
    View v(8);
    std::vector<bool> ends;
    v.view.OnEndDrag = [&](TPictureView *, bool dropped) {
        ends.push_back(dropped);
    };
    v.view.OnStartDrag = [](TPictureView *, QMimeData &data) {
        // OnStartDrag may add data of its own to the drag, next to the entry that names the source
        // view.
        data.setText("Bilder");
    };
    PressAndDrag(v, 2, QApplication::startDragDistance() + 1);
    EXPECT_EQ(recorder.drags, 0); // without CanDrag
    v.view.SetCanDrag(true);
    PressAndDrag(v, 2, 1);
    EXPECT_EQ(recorder.drags, 0); // not far enough
    PressAndDrag(v, 2, QApplication::startDragDistance() + 1);
    EXPECT_EQ(recorder.drags, 1);
    EXPECT_EQ(recorder.source, &v.view);
    EXPECT_EQ(recorder.extra, QStringLiteral("Bilder"));
    // A single entry: the attempts that did not become a drag raised no OnEndDrag.
    EXPECT_EQ(ends, (std::vector<bool> {true}));
    EXPECT_EQ(View::Letter(v.view.SelectedItem()), 'C');
    recorder.action = Qt::IgnoreAction;
    PressAndDrag(v, 3, QApplication::startDragDistance() + 1);
    EXPECT_EQ(ends, (std::vector<bool> {true, false}));
}

TEST(PictureView, PressOnAMultipleSelectionDragsItAllOrPicksTheOneItem)
{
    DragRecorder recorder;
    View v(8);
    // ExtendedSelect is not set here, yet the Shift click below selects a range, so it is on by
    // default.
    v.view.SetMultiSelect(true);
    v.view.SetCanDrag(true);
    v.Click(1);
    v.Click(4, Qt::ShiftModifier);
    // The press lands on D inside the selection and leaves it whole, though it moves the anchor to
    // 3. Reducing the selection to the pressed item has to wait until it is clear that no drag
    // follows, as the click on C then shows.
    PressAndDrag(v, 3, QApplication::startDragDistance() + 1);
    EXPECT_EQ(recorder.drags, 1);
    EXPECT_EQ(v.Selection(), "BCDE");
    EXPECT_EQ(v.view.LastSelItemIndex(), 3);
    v.Click(2); // a press that does not turn into a drag
    EXPECT_EQ(v.Selection(), "C");
    EXPECT_EQ(View::Letter(v.view.SelectedItem()), 'C');
}

// Builds the data a drag from source would carry, without starting one. The caller owns the
// result.
QMimeData *ViewDrag(TPictureView &source)
{
    auto *data = new QMimeData;
    // The source is passed as its address in decimal digits, which DragSource turns back into a
    // view.
    data->setData(TPictureView::DragFormat(),
                  QByteArray::number(reinterpret_cast<quintptr>(&source)));
    return data;
}

// What the platform sends while a drag moves over the view: one enter, then moves.
bool DragOver(TPictureView &target, const QMimeData &data, const QPoint &at)
{
    // The events keep just a pointer to data, so data has to outlive both of them.
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
    return enter.isAccepted() && move.isAccepted();
}

TEST(PictureView, DropMarkerCellFollowsTheMouseAndStopsAfterTheLastItem)
{
    View v(8);
    std::unique_ptr<QMimeData> data(ViewDrag(v.view));
    TPictureView *seenSource = nullptr;
    v.view.OnDragOver = [&](TPictureView *, const QMimeData *, TPictureView *source, int32_t,
                            int32_t, bool &accept) {
        seenSource = source;
        accept = true;
    };
    struct Case
    {
        QPoint at;
        int32_t col, row, dragIndex;
    };
    // Column and row come from dividing by the pitch: (60, 104) is column 1, row 2, index 2 * 3 +
    // 1 = 7. At x 165 the column is 3, the place after the row's last picture, which is index 6
    // like the start of the next row. (10, 160) would be index 9, but with 8 items the marker
    // stops at index 8, column 2, row 2.
    for (const Case c :
         {Case {{60, 60}, 1, 1, 4}, Case {{5, 60}, 0, 1, 3}, Case {{165, 60}, 3, 1, 6},
          Case {{10, 160}, 2, 2, 8}, Case {{110, 110}, 2, 2, 8}, Case {{60, 104}, 1, 2, 7}}) {
        EXPECT_TRUE(DragOver(v.view, *data, c.at));
        EXPECT_TRUE(v.view.DropLineVisible());
        EXPECT_EQ(v.view.DragCol(), c.col) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(v.view.DragRow(), c.row) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(v.view.GetDragIndex(c.at.x(), c.at.y()), c.dragIndex)
            << c.at.x() << "," << c.at.y();
    }
    EXPECT_EQ(seenSource, &v.view);
    QDragLeaveEvent leave;
    QApplication::sendEvent(&v.view, &leave);
    EXPECT_FALSE(v.view.DropLineVisible());
}

TEST(PictureView, DropMarkerInvertsEveryOtherPixelOfTheGapBeforeItsCell)
{
    View v(8);
    std::unique_ptr<QMimeData> data(ViewDrag(v.view));
    // An empty handler is enough to allow the drop: accept is already true when it is called, as
    // the assertion below confirms.
    v.view.OnDragOver
        = [](TPictureView *, const QMimeData *, TPictureView *, int32_t, int32_t, bool &) {
          };
    const QImage before = v.Picture();
    ASSERT_TRUE(DragOver(v.view, *data, QPoint(60, 60))); // cell (1, 1): gap x 50..59
    const QImage marked = v.Picture();
    // A bar of 5 pixels (half the space) centred in the gap, as high as a picture.
    const int32_t barLeft = Pitch + (Space - Space / 2) / 2;
    // The bar starts at 50 + (10 - 5) / 2 = 52 and covers x 52 to 56, y 60 to 99. The area
    // compared is larger on every side, so a marker that spills over would be noticed.
    for (int32_t y = 50; y < 110; ++y)
        for (int32_t x = 45; x < 65; ++x) {
            const bool inBar = x >= barLeft && x < barLeft + Space / 2 && y >= 60 && y < 100;
            // Inside the bar, pixels with an even x + y have their colour inverted; the mask
            // leaves the alpha byte alone. The others show the view unchanged.
            const QRgb expected
                = inBar && (x + y) % 2 == 0 ? before.pixel(x, y) ^ 0x00FFFFFFu : before.pixel(x, y);
            ASSERT_EQ(marked.pixel(x, y), expected) << x << "," << y;
        }
    QDropEvent drop(QPointF(60, 60), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v.view, &drop);
    EXPECT_FALSE(v.view.DropLineVisible());
    // The whole picture is compared, so no inverted pixel may remain after the drop.
    EXPECT_EQ(v.Picture(), before);
}

TEST(PictureView, RefusedOrDisabledDragShowsNoMarker)
{
    struct Case
    {
        const char *name;
        bool enabled, handler, accept;
    };
    for (const Case c :
         {Case {"no handler", true, false, true}, Case {"handler refuses", true, true, false},
          Case {"disabled", false, true, true}}) {
        View v(8);
        std::unique_ptr<QMimeData> data(ViewDrag(v.view));
        v.view.SetEnabled(c.enabled);
        if (c.handler)
            v.view.OnDragOver = [&](TPictureView *, const QMimeData *, TPictureView *, int32_t,
                                    int32_t, bool &accept) {
                accept = c.accept;
            };
        // y 2 lies in the upper edge zone, where an accepted drag would start scrolling; that
        // gives the AutoScrolling check below its meaning.
        EXPECT_FALSE(DragOver(v.view, *data, QPoint(60, 2))) << c.name;
        EXPECT_FALSE(v.view.DropLineVisible()) << c.name;
        EXPECT_FALSE(v.view.AutoScrolling()) << c.name;
    }
}

TEST(PictureView, DragNearAnEdgeScrollsOneRowPerTick)
{
    View v(30);
    std::unique_ptr<QMimeData> data(ViewDrag(v.view));
    v.view.OnDragOver
        = [](TPictureView *, const QMimeData *, TPictureView *, int32_t, int32_t, bool &) {
          };
    struct Case
    {
        int32_t y, delta;
    };
    // The edge zone is the space (10 pixels) deep.
    for (const Case c :
         {Case {0, -1}, Case {9, -1}, Case {10, 0}, Case {109, 0}, Case {110, 1}, Case {119, 1}}) {
        // The lower zone begins at 120 - 10 = 110, so 109 is still outside. The upper one sets a
        // delta of -1 even though the view is at the top already.
        DragOver(v.view, *data, QPoint(60, c.y));
        EXPECT_EQ(v.view.DragScrollDelta(), c.delta) << c.y;
        EXPECT_EQ(v.view.AutoScrolling(), c.delta != 0) << c.y;
    }
    // Ticks are called directly instead of waiting for a timer. They go down because the last case
    // of the table left a delta of 1, so that case has to remain last.
    v.view.DragScrollTick();
    v.view.DragScrollTick();
    EXPECT_EQ(v.view.VertOffset(), 2 * Pitch);
    // The marker stays under the mouse while the rows pass: now the row at y 119 is row 4.
    EXPECT_EQ(v.view.DragRow(), 4);
    DragOver(v.view, *data, QPoint(60, 2));
    // One tick upwards takes the offset from 100 back to 50.
    v.view.DragScrollTick();
    EXPECT_EQ(v.view.VertOffset(), Pitch);
    QDropEvent drop(QPointF(60, 60), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v.view, &drop);
    EXPECT_FALSE(v.view.AutoScrolling());
}

TEST(PictureView, DropHandsOverTheSourceViewOnlyWhileItLives)
{
    View target(3);
    std::vector<TPictureView *> sources;
    target.view.OnDragOver
        = [](TPictureView *, const QMimeData *, TPictureView *, int32_t, int32_t, bool &) {
          };
    target.view.OnDragDrop
        = [&](TPictureView *, const QMimeData *, TPictureView *source, int32_t, int32_t) {
              sources.push_back(source);
          };
    // Declared outside the block so that the data, with the address in it, outlives the source
    // view.
    std::unique_ptr<QMimeData> data;
    {
        auto source = std::make_unique<View>(2);
        data.reset(ViewDrag(source->view));
        DragOver(target.view, *data, QPoint(60, 20));
        QDropEvent drop(QPointF(60, 20), Qt::MoveAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(&target.view, &drop);
        // Compared inside the block, while the source still exists.
        EXPECT_EQ(sources, (std::vector<TPictureView *> {&source->view}));
    }
    // The data still holds the old address, so decoding the number is not enough: DragSource has
    // to know whether that view is still alive before it hands out the pointer.
    EXPECT_EQ(TPictureView::DragSource(data.get()), nullptr);
    QMimeData foreign;
    foreign.setText(QStringLiteral("x"));
    // Data without the view's own format, as dragged in from elsewhere, has no source view.
    EXPECT_EQ(TPictureView::DragSource(&foreign), nullptr);
}

} // namespace
