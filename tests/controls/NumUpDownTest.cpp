/*
 * Checks the two fields that join a display with a spin part: one for numbers, one for a list of
 * entries. The tests change them by code, by keys and by clicks on the inner widgets, then compare
 * value, text, events and single pixels. Clicks on a part have to come out as events of the whole
 * field, in the field's coordinates. Where the look matters, a guard object switches the
 * process-wide style and sets it back at the end of its scope.
 */
#include "controls/NumUpDown.h"
#include "controls/VisualStyles.h"
#include "support/MouseEvents.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// An empty text is a state of its own: stepping does not turn it into a number. Writing 12 ends
// that state, and the next step gives 13.
TEST(NumUpDown, AnEmptyTextStaysBlankUntilAValueIsWritten)
{
    QWidget window;
    TNumUpDown field(&window);
    field.SetText(QString());
    field.UpDown()->ClickUp();
    EXPECT_EQ(field.Text(), QString());
    field.SetValue(12);
    EXPECT_EQ(field.Text(), QStringLiteral("12"));
    field.UpDown()->ClickUp();
    EXPECT_EQ(field.Value(), 13);
}

TEST(NumUpDown, EscapeReturnsToTheProgramsValue)
{
    QWidget window;
    TNumUpDown field(&window);
    // Makes room for both 2026 and the typed 1999, so the range plays no part in the result.
    field.SetMax(5000);
    field.SetValue(2026);
    window.show();
    field.NumEdit()->setFocus(Qt::TabFocusReason);
    field.NumEdit()->selectAll();
    QTest::keyClicks(field.NumEdit(), QStringLiteral("1999"));
    QTest::keyClick(field.NumEdit(), Qt::Key_Escape);
    EXPECT_EQ(field.Value(), 2026);
    // The text is formatted anew as well, with the thousands point, and not just put back as
    // digits.
    EXPECT_EQ(field.Text(), QStringLiteral("2.026"));
}

// An empty list answers with index -1, empty text and value 0. The first entry added is selected
// without a call to SetItemIndex.
TEST(ListUpDown, EmptyListAndTheFirstEntry)
{
    TListUpDown list;
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Text(), QString());
    EXPECT_EQ(list.Value(), 0);
    list.AddItem(QStringLiteral("Montag"), 1);
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(list.Text(), QStringLiteral("Montag"));
}

// Down moves towards the end of the list and Up towards its start. The index goes 0, 1, 0 and
// stays 0 on the second Up. With wrapping on, Up from 0 lands on the last entry, 2. Page Up and
// Page Down then go to the first and the last entry.
TEST(ListUpDown, UpOnTheFirstEntryStaysUnlessWrapping)
{
    QWidget window;
    TListUpDown list(&window);
    // The two lists run in parallel: the third entry, "Mi", carries the value 3.
    list.SetItems({QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi")}, {1, 2, 3});
    window.show();
    list.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.Text(), QStringLiteral("Di"));
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.ItemIndex(), 0);
    list.SetWrap(true);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.Text(), QStringLiteral("Mi"));
    QTest::keyClick(&list, Qt::Key_PageUp);
    EXPECT_EQ(list.ItemIndex(), 0);
    QTest::keyClick(&list, Qt::Key_PageDown);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(list.Value(), 3);
}

// Keeps the look a test switched to from leaking into the next test.
class SpinFieldLook
{
public:
    // The old setting is read in the initialiser, before the body overwrites it. Create the guard
    // ahead of the widgets, so that they are built, painted and destroyed under the same look.
    explicit SpinFieldLook(bool themed)
        : FSaved(StyleServicesEnabled())
    {
        SetStyleServicesEnabled(themed);
    }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early.
    ~SpinFieldLook() { SetStyleServicesEnabled(FSaved); }

private:
    bool FSaved;
};

// Format_RGB32 makes the pixels opaque, so they can be compared directly with qRgb and QColor::rgb
// values, whose alpha is 255.
QImage SpinFieldGrab(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Both settings make the edit read-only, but SetNoEditing leaves the spin part usable, so the
// value can still be stepped. SetReadOnly turns the spin part off as well, and taking it back
// restores both.
TEST(NumUpDown, ReadOnlyStopsTheSpinButtonsNoEditingOnlyTheTyping)
{
    QWidget window;
    TNumUpDown field(&window);
    field.SetNoEditing(true);
    EXPECT_TRUE(field.NumEdit()->isReadOnly());
    EXPECT_TRUE(field.UpDown()->isEnabled());
    field.SetNoEditing(false);
    field.SetReadOnly(true);
    EXPECT_TRUE(field.NumEdit()->isReadOnly());
    EXPECT_FALSE(field.UpDown()->isEnabled());
    // Enabling the field again keeps the spin part off while it is read-only.
    field.setEnabled(false);
    field.setEnabled(true);
    EXPECT_FALSE(field.UpDown()->isEnabled());
    field.SetReadOnly(false);
    EXPECT_TRUE(field.UpDown()->isEnabled());
    EXPECT_FALSE(field.NumEdit()->isReadOnly());
}

// Each part is clicked at a point in its own coordinates, and mapTo gives the point that the field
// has to report.
TEST(NumUpDown, MouseEventsOfItsPartsArriveInTheFieldsCoordinates)
{
    QWidget window;
    TNumUpDown field(&window);
    field.setGeometry(10, 10, 80, 22);
    window.show();
    QList<QPoint> downs;
    QList<QPoint> ups;
    field.OnMouseDown
        = [&](QObject *sender, TMouseButton button, TShiftState, int32_t x, int32_t y) {
              EXPECT_EQ(sender, &field);
              EXPECT_EQ(button, mbLeft);
              downs.append(QPoint(x, y));
          };
    field.OnMouseUp = [&](QObject *, TMouseButton, TShiftState, int32_t x, int32_t y) {
        ups.append(QPoint(x, y));
    };
    test::ClickAt(*field.NumEdit(), QPoint(5, 6));
    const QPoint inEdit = field.NumEdit()->mapTo(&field, QPoint(5, 6));
    // Takes the first widget inside the spin part, or the spin part itself if it has no children.
    QWidget *button = field.UpDown()->findChildren<QWidget *>().value(0, field.UpDown());
    test::ClickAt(*button, QPoint(2, 3));
    const QPoint onSpin = button->mapTo(&field, QPoint(2, 3));
    // Stops here if an event is missing, since at(1) below needs two entries.
    ASSERT_EQ(downs.size(), 2);
    EXPECT_EQ(downs.at(0), inEdit);
    EXPECT_EQ(downs.at(1), onSpin);
    // A click presses and releases at the same point, so both lists must match in content and
    // order.
    EXPECT_EQ(ups, downs);
    // Confirms that the point really lies at the right end of the field. Coordinates left relative
    // to the button would be close to 0.
    EXPECT_GE(onSpin.x(), field.width() - field.UpDown()->width() - 1);
}

TEST(NumUpDown, TheThemedFrameIsTheFieldsOwnTheClassicOneTheEdits)
{
    for (const bool themed : {true, false}) {
        SpinFieldLook look(themed);
        QWidget window;
        TNumUpDown field(&window);
        field.resize(80, 24);
        window.show();
        // Themed, the edit sits one pixel inside the field's frame and draws none of its own.
        EXPECT_EQ(field.NumEdit()->hasFrame(), !themed);
        EXPECT_EQ(field.NumEdit()->geometry().topLeft(), themed ? QPoint(1, 1) : QPoint(0, 0));
        // Without a border there is nothing to make room for, so the edit starts at the corner in
        // both looks.
        field.SetBorderStyle(bsNone);
        EXPECT_FALSE(field.NumEdit()->hasFrame() && !themed);
        EXPECT_EQ(field.NumEdit()->geometry().topLeft(), QPoint(0, 0));
    }
}

TEST(NumUpDown, SelStartAndSelectAllActOnTheEdit)
{
    QWidget window;
    TNumUpDown field(&window);
    // Without the thousands point the text is "12345", and the positions count digits alone.
    field.SetThousands(false);
    field.SetMax(100000);
    field.SetValue(12345);
    field.SetSelStart(2);
    EXPECT_EQ(field.SelStart(), 2);
    // Setting the start places the cursor without selecting anything.
    EXPECT_FALSE(field.NumEdit()->hasSelectedText());
    field.SelectAll();
    EXPECT_EQ(field.NumEdit()->selectedText(), QStringLiteral("12345"));
}

// Values have to travel with their entries when the order changes, or a lookup by text or value
// would hit the wrong one.
TEST(ListUpDown, SortedKeepsEachEntrysValue)
{
    TListUpDown list;
    list.SetItems(
        {QStringLiteral("Mittwoch"), QStringLiteral("dienstag"), QStringLiteral("Montag")},
        {3, 2, 1});
    // The order ignores case. By character codes the small "d" would come after both capital "M"s
    // and put "dienstag" last.
    list.SetSorted(true);
    EXPECT_EQ(list.Items(),
              QStringList({QStringLiteral("dienstag"), QStringLiteral("Mittwoch"),
                           QStringLiteral("Montag")}));
    // A sorted list puts a new entry in its place: "dienstag", "Donnerstag", "Mittwoch", "Montag",
    // hence index 1 below.
    list.AddItem(QStringLiteral("Donnerstag"), 4);
    EXPECT_EQ(list.Items().at(1), QStringLiteral("Donnerstag"));
    list.SetText(QStringLiteral("Montag"));
    EXPECT_EQ(list.Value(), 1);
    list.SetValue(4);
    EXPECT_EQ(list.Text(), QStringLiteral("Donnerstag"));
}

// Starts on index 1 of three entries and presses Down twice. Vertically the first step goes to 2
// and the second asks for 3; horizontally Down counts backwards, to 0 and then -1. The handler
// learns of the target before the step is made and can refuse it.
TEST(ListUpDown, ChangingReportsTheEntryTheSpinPartWouldStepTo)
{
    for (const TUDOrientation orientation : {udVertical, udHorizontal}) {
        QWidget window;
        TListUpDown list(&window);
        list.SetOrientation(orientation);
        list.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        list.SetItemIndex(1);
        QList<int32_t> wanted;
        int changing = 0;
        list.OnChanging = [&](QObject *sender, bool &) {
            EXPECT_EQ(sender, &list);
            ++changing;
        };
        list.OnChangingEx = [&](QObject *, bool &allow, int32_t index, TUpDownDirection) {
            wanted.append(index);
            // The index is appended first, so the size is 1 on the first call, which is allowed,
            // and 2 on the second, which is refused.
            allow = wanted.size() == 1;
        };
        window.show();
        list.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&list, Qt::Key_Down);
        // The refused second step leaves the entry where the first one went.
        QTest::keyClick(&list, Qt::Key_Down);
        const int32_t next = orientation == udVertical ? 2 : 0;
        // The second index lies outside the list and is still reported as it is, so a handler must
        // check it before using it to look up an entry.
        EXPECT_EQ(wanted, QList<int32_t>({next, orientation == udVertical ? 3 : -1}));
        // OnChanging is called for the refused step too.
        EXPECT_EQ(changing, 2);
        EXPECT_EQ(list.ItemIndex(), next);
    }
}

TEST(ListUpDown, DrawItemPaintsTheEntryInsteadOfTheText)
{
    QWidget window;
    TListUpDown list(&window);
    list.resize(124, 22);
    list.SetItems({QStringLiteral("Mo"), QStringLiteral("Di")});
    list.SetItemIndex(1);
    // Holds the index of each painted entry and whether it was drawn as both focused and selected.
    QList<std::pair<int32_t, bool>> drawn;
    QRect drawnRect;
    list.OnDrawItem
        = [&](QWidget *control, int32_t index, const QRect &rect, TOwnerDrawState state) {
              EXPECT_EQ(control, &list);
              drawn.append({index, state.Contains(odFocused) && state.Contains(odSelected)});
              drawnRect = rect;
              list.Canvas().Painter->fillRect(rect, Qt::red);
          };
    window.show();
    QImage shot = SpinFieldGrab(list);
    ASSERT_FALSE(drawn.isEmpty());
    // Showing and grabbing may paint more than once, so the last call is the one that counts.
    EXPECT_EQ(drawn.last(), std::make_pair(1, false));
    // The entry's rectangle ends before the spin part.
    EXPECT_LE(drawnRect.right(), list.UpDown()->x());
    EXPECT_EQ(shot.pixel(drawnRect.center()), qRgb(255, 0, 0));
    window.activateWindow();
    // The focused state needs an active window, and activation arrives later from the window
    // system, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    list.setFocus(Qt::TabFocusReason);
    shot = SpinFieldGrab(list);
    EXPECT_EQ(drawn.last(), std::make_pair(1, true));
}

TEST(ListUpDown, BordersOfBothLooks)
{
    struct BorderCase
    {
        bool themed;
        TBorderStyle border;
        bool framed; // the left column differs from the field's colour
    };
    // The left column shows a frame exactly when the border is bsSingle, whichever look is on.
    for (const BorderCase c :
         {BorderCase {true, bsSingle, true}, BorderCase {true, bsNone, false},
          BorderCase {false, bsSingle, true}, BorderCase {false, bsNone, false}}) {
        SpinFieldLook look(c.themed);
        QWidget window;
        TListUpDown list(&window);
        list.resize(124, 40);
        list.SetBorderStyle(c.border);
        list.AddItem(QStringLiteral("Mo"));
        window.show();
        const QImage shot = SpinFieldGrab(list);
        // Asked after the guard has switched the look, so the colour belongs to the look being
        // tested.
        const QRgb field = SysColor(clWindow).rgb();
        EXPECT_EQ(shot.pixel(0, 20) != field, c.framed) << c.themed << " " << int(c.border);
        // The classic border is two pixels deep: the button shadow outside, the darker 3D shadow
        // inside it.
        if (!c.themed && c.border == bsSingle) {
            EXPECT_EQ(shot.pixel(0, 20), SysColor(clBtnShadow).rgb());
            EXPECT_EQ(shot.pixel(1, 20), SysColor(cl3DDkShadow).rgb());
        }
        // Taller than 33 pixels: the spin part is 33 high and centred at the right edge.
        EXPECT_EQ(list.UpDown()->height(), 33);
        // QRect::right is the last pixel inside, so a list 124 wide ends at 123. The classic
        // border takes two pixels from that, which leaves 121.
        EXPECT_EQ(list.UpDown()->geometry().right(), !c.themed && c.border == bsSingle ? 121 : 123);
    }
}

TEST(ListUpDown, MouseEventsOfTheSpinPartAreTheFieldsOwn)
{
    QWidget window;
    TListUpDown list(&window);
    window.show();
    // Starts at a point that no click inside the list can report, so a handler that is never
    // called fails the comparison.
    QPoint down(-1, -1);
    list.OnMouseDown = [&](QObject *, TMouseButton, TShiftState, int32_t x, int32_t y) {
        down = QPoint(x, y);
    };
    QWidget *button = list.UpDown()->findChildren<QWidget *>().value(0, list.UpDown());
    test::ClickAt(*button, QPoint(1, 1));
    EXPECT_EQ(down, button->mapTo(&list, QPoint(1, 1)));
}

} // namespace
