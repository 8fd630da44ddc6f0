/*
 * Checks the combo box and list box controls: how entries, their data slots, the selection and the
 * events depend on one another. Fixtures fill a control with known entries, and the tests then act
 * by setter or by synthetic key and mouse events, which are handled before the sending call
 * returns. Results are read from the selection, from values recorded in handlers and from grabbed
 * images. Parameterised suites cover the lookup rules by data, by text, by partial text and by
 * key.
 */
#include "controls/MyComboBox.h"

#include "base/ObjPool.h"
#include "base/SortList.h"
#include "support/MouseEvents.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace opv;

namespace {

using test::ClickAt;
using test::MoveTo;
using test::SendMouse;

// Turns a small number into an entry's data pointer. Such pointers are only compared or cast back
// to numbers and must not be dereferenced.
void *Ptr(intptr_t value)
{
    return reinterpret_cast<void *>(value);
}

// Delivers the event straight to the widget with sendEvent, so its handlers have run when this
// returns. The text matters for typing: without it a letter key carries no character to search for
// or insert.
void SendKey(QWidget &target, QEvent::Type type, int key, const QString &text = QString())
{
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &event);
}

// Sends the release as well, so that a test can check the state left behind by a complete key
// stroke.
void PressKey(QWidget &target, int key, const QString &text = QString())
{
    SendKey(target, QEvent::KeyPress, key, text);
    SendKey(target, QEvent::KeyRelease, key, text);
}

// ----- data combo box -------------------------------------------------------------------------

class DataComboBoxTest : public ::testing::Test
{
protected:
    // Entry 2 has a null data slot and the others hold 10, 20, 40 and 50. "Beta" and "Bogen" share
    // their first letter, which the search by typing needs. Adding entries leaves the index at -1.
    void SetUp() override
    {
        Box.Items().AddObject(QStringLiteral("Alpha"), Ptr(10));
        Box.Items().AddObject(QStringLiteral("Beta"), Ptr(20));
        Box.Items().AddObject(QStringLiteral("(keine)"), nullptr);
        Box.Items().AddObject(QStringLiteral("Delta"), Ptr(40));
        Box.Items().AddObject(QStringLiteral("Bogen"), Ptr(50));
    }

    TDataComboBox Box;
};

// One row of the lookup by data: the fallback value, the value written and the index that must
// result. Zero stands for a null pointer.
struct DataCase
{
    intptr_t noData;
    intptr_t written;
    int32_t expectedIndex;
};

class DataComboBoxDataTest : public DataComboBoxTest, public ::testing::WithParamInterface<DataCase>
{
};

TEST_P(DataComboBoxDataTest, DataSelectsTheEntryCarryingItOrTheNoDataEntry)
{
    // Starts on entry 0, which no case expects, so a write that does nothing cannot pass.
    Box.SetItemIndex(0);
    Box.FNoData = Ptr(GetParam().noData);
    Box.SetData(Ptr(GetParam().written));
    EXPECT_EQ(Box.ItemIndex(), GetParam().expectedIndex);
}

// The written value is looked up first, then the fallback. With {20, 50, 4} the match on 50 wins
// although 20 exists; with {20, 99, 1} the 99 is absent and 20 leads to entry 1; with {77, 99, -1}
// both are absent and the selection is cleared.
INSTANTIATE_TEST_SUITE_P(Cases,
                         DataComboBoxDataTest,
                         ::testing::Values(DataCase {0, 40, 3},
                                           DataCase {0, 0, 2}, // nil is a data value too
                                           DataCase {0, 99, -1}, // unknown selects nothing
                                           DataCase {20, 99, 1}, // falls back to the NoData entry
                                           DataCase {77, 99, -1}, // NoData not in the list
                                           DataCase {20, 50, 4}));

TEST_F(DataComboBoxTest, ValueWithoutSelectionOrNoDataIsZeroWithOrWithoutHandler)
{
    EXPECT_EQ(Box.ItemIndex(), -1) << "adding entries selects none of them";
    EXPECT_EQ(Box.Data(), nullptr);
    EXPECT_EQ(Box.Value(), 0);

    int calls = 0;
    Box.OnGetValue = [&](QWidget *, void *, int32_t &value) {
        ++calls;
        value = 1234;
    };
    // With null data the result is 0 without asking the handler, so the 1234 must not appear.
    EXPECT_EQ(Box.Value(), 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(DataComboBoxTest, ValueHandlerReadsNoDataWhenNothingIsSelected)
{
    Box.SetItemIndex(-1);
    // With no selection Data() returns FNoData, and the handler gets that pointer: 40 + 1 = 41.
    // Once entry 1 is selected its own data counts: 20 + 1 = 21.
    Box.FNoData = Ptr(40);
    EXPECT_EQ(Box.Data(), Ptr(40));
    Box.OnGetValue = [&](QWidget *control, void *data, int32_t &value) {
        EXPECT_EQ(control, &Box);
        EXPECT_EQ(value, 0);
        value = static_cast<int32_t>(reinterpret_cast<intptr_t>(data)) + 1;
    };
    EXPECT_EQ(Box.Value(), 41);
    Box.SetItemIndex(1);
    EXPECT_EQ(Box.Value(), 21);
}

// SetValue walks the entries from the top, skips null data and stops at the first match. For 4 the
// handler sees 10 and 20, then 40, where 40 / 10 = 4 ends the walk before 50.
TEST_F(DataComboBoxTest, ValueHandlerIsNeverOfferedAnEntryWithoutData)
{
    std::vector<void *> offered;
    Box.OnSetValue = [&](QWidget *, void *data, int32_t value, bool &match) {
        offered.push_back(data);
        EXPECT_FALSE(match);
        // Every entry's data is "the" match for 0 here, the empty one included if offered.
        match = value == 0 || reinterpret_cast<intptr_t>(data) / 10 == value;
    };
    Box.SetItemIndex(-1);
    Box.SetValue(4);
    EXPECT_EQ(Box.ItemIndex(), 3);
    EXPECT_EQ(offered, (std::vector<void *> {Ptr(10), Ptr(20), Ptr(40)}));

    offered.clear();
    Box.SetItemIndex(2);
    // For 0 the handler accepts whatever it is offered, so entry 0 wins and the selection moves
    // away from the empty entry 2.
    Box.SetValue(0);
    EXPECT_EQ(Box.ItemIndex(), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), nullptr), 0);
}

// Differs from SetData, which clears the selection for unknown data: a value no entry matches
// leaves the index as it was.
TEST_F(DataComboBoxTest, ValueWithoutMatchKeepsTheSelection)
{
    Box.OnSetValue = [](QWidget *, void *data, int32_t value, bool &match) {
        match = reinterpret_cast<intptr_t>(data) == value;
    };
    Box.SetItemIndex(4);
    Box.SetValue(30);
    EXPECT_EQ(Box.ItemIndex(), 4);
}

// Without handlers the number itself is stored in the pointer-sized data slot. The sign has to
// survive the widening and the way back to 32 bits, or -7 would not be found again.
TEST_F(DataComboBoxTest, NegativeValuesRoundTripThroughTheDataSlot)
{
    Box.SetValues(1, -7);
    EXPECT_EQ(Box.GetValues(1), -7);
    Box.SetItemIndex(-1);
    Box.SetValue(-7);
    EXPECT_EQ(Box.ItemIndex(), 1);
    EXPECT_EQ(Box.Value(), -7);
}

// Valid indices here are 0 to 4. Reading outside them gives -1, which an entry may also hold as
// its real value, so the result alone does not prove a bad index.
TEST_F(DataComboBoxTest, ValuesOutsideTheListAreMinusOneAndNotWritten)
{
    EXPECT_EQ(Box.GetValues(-1), -1);
    EXPECT_EQ(Box.GetValues(5), -1);
    Box.SetValues(5, 3);
    Box.SetValues(-1, 3);
    // Looks for the 3 in the data slots to show that neither write landed in an entry.
    EXPECT_EQ(Box.Items().IndexOfObject(Ptr(3)), -1);
}

TEST_F(DataComboBoxTest, DeleteItemRemovesOnlyTheFirstEntryWithThatData)
{
    Box.Items().AddObject(QStringLiteral("Beta 2"), Ptr(20));
    Box.DeleteItem(Ptr(20));
    EXPECT_EQ(Box.Items().IndexOf(QStringLiteral("Beta")), -1);
    // "Beta 2" was added at index 5 and moves up to 4 once "Beta" is gone.
    EXPECT_EQ(Box.Items().IndexOfObject(Ptr(20)), 4);
    // Data that no entry carries deletes nothing: six entries less the one removed above leave
    // five.
    Box.DeleteItem(Ptr(999));
    EXPECT_EQ(Box.Items().Count(), 5);
}

// Index 5 is one past the last entry; the message has to name the offending index in brackets.
TEST_F(DataComboBoxTest, ObjectIndexOutsideTheListRaisesTheGermanListError)
{
    try {
        Box.Items().GetObject(5);
        FAIL() << "no error raised";
    } catch (const EListError &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Listenindex außerhalb des gültigen Bereichs (5)"));
    }
    EXPECT_THROW(Box.Items().GetObject(-1), EListError);
}

TEST_F(DataComboBoxTest, AnEntryBeyondTheWindowsLimitRaisesTheInsertError)
{
    // The box already holds five entries, so it is full. QComboBox drops further inserts silently;
    // the list must turn that into an exception and leave the count unchanged.
    Box.setMaxCount(5);
    try {
        Box.Items().Add(QStringLiteral("zu viel"));
        FAIL() << "no error raised";
    } catch (const EOutOfResources &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Zeile kann nicht eingefügt werden"));
    }
    EXPECT_EQ(Box.Items().Count(), 5);
}

// Replaces the text of the selected entry and of one before it. Index and data must survive both,
// so a Put that deletes and inserts again has to restore them.
TEST_F(DataComboBoxTest, ReplacingATextKeepsTheSelection)
{
    Box.SetItemIndex(3);
    Box.Items().Put(3, QStringLiteral("Delta neu"));
    Box.Items().Put(0, QStringLiteral("Alpha neu"));
    EXPECT_EQ(Box.ItemIndex(), 3);
    EXPECT_EQ(Box.Text(), QStringLiteral("Delta neu"));
    EXPECT_EQ(Box.Data(), Ptr(40));
}

struct TRec
{
    QString Name;
};

TEST(DataComboBoxFill, FillingFromASortedListPutsTheEmptyItemFirstAndKeepsTheChoice)
{
    // Owns the records. The sorted list and the box receive raw pointers, so this vector is
    // declared before them and is destroyed last.
    std::vector<std::unique_ptr<TRec>> records;
    for (const char *name : {"Mitte", "Anfang", "Ende"})
        records.push_back(std::make_unique<TRec>(TRec {QString::fromLatin1(name)}));
    TRec empty {QStringLiteral("(ohne)")};
    TSortList<TRec> list(
        [](const TRec *a, const TRec *b, uint32_t) { return QString::compare(a->Name, b->Name); },
        [](const TRec *r) { return r->Name; }, nullptr, false);
    for (auto &record : records)
        list.Add(record.get());

    TDataComboBox box;
    // The old entry has another text but the same data as "Ende". After refilling, the choice is
    // found again by that pointer and not by text or index.
    box.Items().AddObject(QStringLiteral("alt"), records[2].get());
    box.SetItemIndex(0);
    // With a null item the former choice is kept. Sorted order is Anfang, Ende, Mitte, and the
    // empty item in front moves them to indices 1 to 3.
    box.FillStrings(list, nullptr, &empty);

    ASSERT_EQ(box.Items().Count(), 4);
    EXPECT_EQ(box.Items().GetObject(0), &empty);
    EXPECT_EQ(box.Items().Get(1), QStringLiteral("Anfang"));
    EXPECT_EQ(box.Items().Get(3), QStringLiteral("Mitte"));
    EXPECT_EQ(box.Data(), records[2].get());
    EXPECT_EQ(box.Text(), QStringLiteral("Ende"));

    // A given item overrides the former choice, and without an empty item only the three records
    // remain.
    box.FillStrings(list, records[0].get());
    EXPECT_EQ(box.Items().Count(), 3);
    EXPECT_EQ(box.Text(), QStringLiteral("Mitte"));
}

TEST(DataComboBoxFill, FillingFromAnObjectPoolSelectsTheGivenItem)
{
    std::vector<std::unique_ptr<TRec>> records;
    for (const char *name : {"Eins", "Zwei"})
        records.push_back(std::make_unique<TRec>(TRec {QString::fromLatin1(name)}));
    TObjPool<TRec> pool([](const TRec *r) { return r->Name; }, false);
    for (auto &record : records)
        pool.Add(record.get());

    TDataComboBox box;
    box.FillStrings(pool, records[1].get());
    ASSERT_EQ(box.Items().Count(), 2);
    // The pool hands its items over in the order they were added, so the second record stands at
    // index 1.
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(box.Text(), QStringLiteral("Zwei"));
}

// ----- combo box: keyboard flag, text, drop-down ----------------------------------------------

TEST_F(DataComboBoxTest, ChangeFromTypingSeesTheKeyboardFlagOtherChangesDoNot)
{
    std::vector<std::pair<int32_t, bool>> changes;
    // Records the flag inside the event, because it is already false again when PressKey returns.
    Box.OnChange = [&](QObject *) {
        changes.emplace_back(Box.ItemIndex(), Box.KeyPressed());
    };
    Box.SetItemIndex(0);
    EXPECT_TRUE(changes.empty()) << "writing the index is no change of the user's";

    PressKey(Box, Qt::Key_D, QStringLiteral("d"));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(3, true));
    EXPECT_FALSE(Box.KeyPressed());

    // An arrow key also changes the entry but does not count as typing, so the handler sees the
    // flag as false.
    PressKey(Box, Qt::Key_Down);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], std::make_pair(4, false));
}

// The letters join into one search text: "b" finds Beta, "bo" moves on to Bogen and "box" finds
// nothing, which keeps the last hit. The presses follow at once, since a pause would start a new
// search.
TEST_F(DataComboBoxTest, KeysTypedInQuickSuccessionSearchTogetherIgnoringCase)
{
    Box.SetItemIndex(0);
    PressKey(Box, Qt::Key_B, QStringLiteral("B"));
    EXPECT_EQ(Box.Text(), QStringLiteral("Beta"));
    PressKey(Box, Qt::Key_O, QStringLiteral("o"));
    EXPECT_EQ(Box.Text(), QStringLiteral("Bogen"));
    PressKey(Box, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(Box.Text(), QStringLiteral("Bogen")) << "no entry begins with \"box\"";
}

// While OnSelect is assigned, a choice by the user goes to it and OnChange stays silent.
TEST_F(DataComboBoxTest, OnSelectTakesTheChoiceInsteadOfOnChange)
{
    int changes = 0;
    int selects = 0;
    Box.OnChange = [&](QObject *) {
        ++changes;
    };
    Box.OnSelect = [&](QObject *) {
        ++selects;
    };
    Box.SetItemIndex(0);
    PressKey(Box, Qt::Key_Down);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(changes, 0);
}

TEST(MyComboBox, TypingIntoTheEditFieldChangesWithTheKeyboardFlag)
{
    TMyComboBox box;
    // This style has an edit field, so the typed character goes into the text instead of searching
    // the list. The box has no entries, and the text still changes.
    box.SetStyle(csDropDown);
    std::vector<bool> flags;
    box.OnChange = [&](QObject *) {
        flags.push_back(box.KeyPressed());
    };
    PressKey(box, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(flags, std::vector<bool> {true});
    EXPECT_EQ(box.Text(), QStringLiteral("x"));
    EXPECT_FALSE(box.KeyPressed());
}

TEST_F(DataComboBoxTest, ClosedFieldShowsTheChoiceThroughTheOwnerDrawing)
{
    std::vector<std::pair<int32_t, bool>> drawn;
    // The handler paints entry 3 red and others green, so the pixel colour tells which index was
    // drawn. It paints through the control's own canvas.
    Box.OnDrawItem = [&](QWidget *, int32_t index, const QRect &rect, TOwnerDrawState state) {
        drawn.emplace_back(index, state.Contains(odComboBoxEdit));
        Box.Canvas().Painter->fillRect(rect, index == 3 ? QColor(255, 0, 0) : QColor(0, 255, 0));
    };
    Box.resize(150, 26);
    Box.SetItemIndex(3);
    // grab() renders the widget without it being shown, which triggers the drawing handler.
    const QImage image = Box.grab().toImage();
    EXPECT_EQ(image.pixelColor(20, image.height() / 2), QColor(255, 0, 0));
    ASSERT_FALSE(drawn.empty());
    // The last drawing call must be for the selected entry and must carry the flag for the closed
    // field.
    EXPECT_EQ(drawn.back(), std::make_pair(3, true));
}

// One row of the text lookup: the style, the text written, and the index and text that must
// result.
struct TextCase
{
    TComboBoxStyle style;
    const char *written;
    int32_t expectedIndex;
    const char *expectedText;
};

class ComboTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(ComboTextTest, TextSelectsTheEntryIgnoringCaseOrFillsTheEditField)
{
    TMyComboBox box;
    box.SetStyle(GetParam().style);
    for (const char *text : {"Januar", "Februar", "März"})
        box.Items().Add(QString::fromUtf8(text));
    // Starts on "Februar", which no case expects, so every case has to move the selection.
    box.SetItemIndex(1);
    box.SetText(QString::fromUtf8(GetParam().written));
    EXPECT_EQ(box.ItemIndex(), GetParam().expectedIndex);
    EXPECT_EQ(box.Text(), QString::fromUtf8(GetParam().expectedText));
}

// A match ignores case, umlauts included, and shows the entry's own spelling: "JANUAR" gives
// "Januar". Without a match the index becomes -1; the style with an edit field keeps "April" as
// text, the two without one show nothing.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ComboTextTest,
                         ::testing::Values(TextCase {csDropDownList, "märz", 2, "März"},
                                           TextCase {csDropDownList, "April", -1, ""},
                                           TextCase {csOwnerDrawFixed, "April", -1, ""},
                                           TextCase {csDropDown, "JANUAR", 0, "Januar"},
                                           TextCase {csDropDown, "April", -1, "April"}));

TEST(MyComboBox, DropDownIsAtLeastAsWideAsTheControlAndTakesTheSetWidth)
{
    TMyComboBox box;
    for (const char *text : {"a", "b"})
        box.Items().Add(QString::fromLatin1(text));
    box.resize(120, 24);
    box.show();
    box.SetDropDownWidth(300);
    box.showPopup();
    // The list opens in a window of its own, so its width is read from there and not from the
    // control.
    EXPECT_EQ(box.view()->window()->width(), 300);
    box.hidePopup();

    // 50 is narrower than the control's 120, so the control's width is the lower bound.
    box.SetDropDownWidth(50);
    box.showPopup();
    EXPECT_GE(box.view()->window()->width(), 120);
    box.hidePopup();
}

// ----- list box -------------------------------------------------------------------------------

class MyListBoxTest : public ::testing::Test
{
protected:
    // Entry i holds (i + 1) * 100, so entry 3 carries 400. The handlers are attached after
    // filling, which keeps both counters at 0 for the start of a test.
    void SetUp() override
    {
        for (int i = 0; i < 6; ++i)
            List.AddItem(QStringLiteral("Eintrag %1").arg(i), Ptr((i + 1) * 100));
        List.resize(200, 200);
        List.show();
        List.OnChanged = [this](QObject *) {
            ++ChangedCount;
        };
        List.OnSelected = [this](QObject *) {
            ++SelectedCount;
        };
    }

    // Gives viewport coordinates, so mouse events using this point must go to List.viewport() and
    // not to the list itself.
    QPoint CentreOf(int32_t index) { return List.visualItemRect(List.item(index)).center(); }
    // Reads the selection marks, which in a multi-selection are separate from ItemIndex(). Rows
    // come back in ascending order.
    std::vector<int32_t> SelectedRows()
    {
        std::vector<int32_t> rows;
        for (int32_t i = 0; i < List.count(); ++i)
            if (List.item(i)->isSelected())
                rows.push_back(i);
        return rows;
    }

    TMyListBox List;
    int ChangedCount = 0;
    int SelectedCount = 0;
};

TEST_F(MyListBoxTest, AutoSelectIndexBelowZeroSelectsExactlyTheFirstEntry)
{
    int autoSelects = 0;
    List.OnAutoSelect = [&](QObject *) {
        ++autoSelects;
    };
    List.SetAutoSelect(true);
    List.SetAutoSelectIndex(3);
    EXPECT_EQ(SelectedRows(), (std::vector<int32_t> {0, 1, 2, 3}));
    // Negative values are clamped to 0, so one entry stays selected. This is the second real
    // change after 3, hence two events.
    List.SetAutoSelectIndex(-5);
    EXPECT_EQ(List.AutoSelectIndex(), 0);
    EXPECT_EQ(SelectedRows(), (std::vector<int32_t> {0}));
    EXPECT_EQ(autoSelects, 2);
    // The automatic selection marks entries without making one of them the current entry.
    EXPECT_EQ(List.ItemIndex(), -1);
    List.SetAutoSelectIndex(0);
    EXPECT_EQ(autoSelects, 2) << "an unchanged index raises nothing";
}

TEST_F(MyListBoxTest, MouseOverAnEntryAutoSelectsUpToIt)
{
    List.SetAutoSelect(true);
    MoveTo(*List.viewport(), CentreOf(2));
    EXPECT_EQ(List.AutoSelectIndex(), 2);
    EXPECT_EQ(SelectedRows(), (std::vector<int32_t> {0, 1, 2}));
}

// Switching one mode on switches the other off. Auto-select also turns multi-selection on, and
// that stays on after auto-select has ended.
TEST_F(MyListBoxTest, AutoSelectAndHotLightExcludeEachOther)
{
    List.SetHotLight(true);
    List.SetAutoSelect(true);
    EXPECT_FALSE(List.HotLight());
    EXPECT_TRUE(List.MultiSelect());
    List.SetHotLight(true);
    EXPECT_FALSE(List.AutoSelect());
    List.SetHotLight(false);
    EXPECT_FALSE(List.AutoSelect());
    EXPECT_TRUE(List.MultiSelect());
}

TEST_F(MyListBoxTest, HotEntryFollowsTheMouseAndIsDroppedOutside)
{
    List.SetHotLight(true);
    MoveTo(*List.viewport(), CentreOf(4));
    EXPECT_EQ(List.HotLightIndex(), 4);
    // A point outside the viewport drops the hot entry. Hovering is not a selection, so the change
    // counter stays at 0.
    MoveTo(*List.viewport(), QPoint(-5, -5));
    EXPECT_EQ(List.HotLightIndex(), -1);
    EXPECT_EQ(ChangedCount, 0);
}

TEST_F(MyListBoxTest, HotEntryIsDrawnInTheLinkColour)
{
    List.SetHotLight(true);
    QPalette palette = List.palette();
    // Fixes both colours so that the result does not depend on the platform's palette.
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::Text, QColor(0, 0, 0));
    List.setPalette(palette);
    MoveTo(*List.viewport(), CentreOf(1));
    const QImage image = List.viewport()->grab().toImage();
    // Looks for one pixel of exactly the link colour. Smoothed glyph edges are blends and do not
    // count, and one solid pixel is enough.
    auto hasBlue = [&](int32_t index) {
        const QRect rect = List.visualItemRect(List.item(index));
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.pixelColor(x, y) == QColor(0, 0, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(hasBlue(1));
    EXPECT_FALSE(hasBlue(0));
}

struct MatchCase
{
    const char *text;
    int32_t expected;
};

class MatchIndexTest : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(MatchIndexTest, PrefersABeginningOverAnEarlierContainedMatch)
{
    TMyListBox list;
    for (const char *text : {"Sommerferien", "Ferientage", "FERNSEHEN", "Urlaub", "Übersicht"})
        list.AddItem(QString::fromUtf8(text));
    EXPECT_EQ(list.MatchIndex(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// For "fer" entry 0 contains the text, but entry 1 begins with it and wins; entry 2 begins with it
// too and comes later. Only without such a beginning does a match inside count, as with "LAUB" in
// "Urlaub".
INSTANTIATE_TEST_SUITE_P(Cases,
                         MatchIndexTest,
                         ::testing::Values(MatchCase {"fer", 1},
                                           MatchCase {"FERN", 2},
                                           MatchCase {"sOMM", 0},
                                           MatchCase {"LAUB", 3}, // contained only
                                           MatchCase {"ienta", 1}, // contained only
                                           MatchCase {"üBER", 4}, // case of umlauts too
                                           MatchCase {"xyz", -1}));

// Unlike the combo box, the list raises its change event when code writes the index, but only for
// a real change. Clearing with -1 counts as one; the confirming event stays out.
TEST_F(MyListBoxTest, ItemIndexRaisesTheChangeOnlyWhenItChanges)
{
    List.SetItemIndex(2);
    EXPECT_EQ(ChangedCount, 1);
    List.SetItemIndex(2);
    EXPECT_EQ(ChangedCount, 1);
    List.SetItemIndex(-1);
    EXPECT_EQ(ChangedCount, 2);
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(SelectedCount, 0);
}

TEST_F(MyListBoxTest, LeftClickChangesAndConfirmsTheEntry)
{
    ClickAt(*List.viewport(), CentreOf(3), Qt::LeftButton);
    EXPECT_EQ(List.ItemIndex(), 3);
    EXPECT_EQ(ChangedCount, 1);
    EXPECT_EQ(SelectedCount, 1);
    // Without a handler the value is the entry's data: (3 + 1) * 100.
    EXPECT_EQ(List.Value(), 400);
}

TEST_F(MyListBoxTest, RightButtonSelectsOnlyWhenAskedTo)
{
    List.SetItemIndex(0);
    // Writing the index above has raised a change already, so the counter starts afresh for the
    // clicks.
    ChangedCount = 0;
    ClickAt(*List.viewport(), CentreOf(2), Qt::RightButton);
    EXPECT_EQ(List.ItemIndex(), 0);
    EXPECT_EQ(SelectedCount, 0);

    List.FRightClickSelect = true;
    ClickAt(*List.viewport(), CentreOf(2), Qt::RightButton);
    EXPECT_EQ(List.ItemIndex(), 2);
    EXPECT_EQ(ChangedCount, 1);
    EXPECT_EQ(SelectedCount, 1);

    // The six entries must end above this point for it to hit empty space; a taller row height
    // would need a taller list.
    ClickAt(*List.viewport(), QPoint(5, List.viewport()->height() - 2), Qt::RightButton);
    EXPECT_EQ(List.ItemIndex(), 2) << "no entry under the point";
    EXPECT_EQ(SelectedCount, 1);
}

TEST_F(MyListBoxTest, RightClickOnAnUnselectedEntryOfAMultiSelectionSelectsOnlyIt)
{
    List.SetMultiSelect(true);
    List.FRightClickSelect = true;
    List.item(0)->setSelected(true);
    List.item(1)->setSelected(true);
    ClickAt(*List.viewport(), CentreOf(1), Qt::RightButton);
    EXPECT_EQ(SelectedRows(), (std::vector<int32_t> {0, 1})) << "a selected entry keeps the rest";
    ClickAt(*List.viewport(), CentreOf(4), Qt::RightButton);
    EXPECT_EQ(SelectedRows(), (std::vector<int32_t> {4}));
    // Both right clicks confirm, also the one that left the selection as it was.
    EXPECT_EQ(SelectedCount, 2);
}

struct KeyCase
{
    int key;
    int expectedSelected;
};

class ListKeyTest : public MyListBoxTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(ListKeyTest, EnterAndNavigationKeysConfirmTheEntry)
{
    List.setFocus();
    // Starts in the middle, so that Home can move up and the other navigation keys down.
    List.SetItemIndex(2);
    PressKey(List, GetParam().key, GetParam().key == Qt::Key_A ? QStringLiteral("a") : QString());
    EXPECT_EQ(SelectedCount, GetParam().expectedSelected);
}

// Return confirms without moving, and the navigation keys confirm the entry they reach. A letter
// or Delete must not confirm.
INSTANTIATE_TEST_SUITE_P(Keys,
                         ListKeyTest,
                         ::testing::Values(KeyCase {Qt::Key_Return, 1},
                                           KeyCase {Qt::Key_Down, 1},
                                           KeyCase {Qt::Key_Home, 1},
                                           KeyCase {Qt::Key_PageDown, 1},
                                           KeyCase {Qt::Key_A, 0},
                                           KeyCase {Qt::Key_Delete, 0}));

TEST_F(MyListBoxTest, TextSelectsIgnoringCaseAndNothingWhenEmptyOrAbsent)
{
    List.SetText(QStringLiteral("EINTRAG 4"));
    EXPECT_EQ(List.ItemIndex(), 4);
    EXPECT_EQ(List.Text(), QStringLiteral("Eintrag 4"));
    List.SetText(QStringLiteral("Eintrag 9"));
    EXPECT_EQ(List.ItemIndex(), -1);
    EXPECT_EQ(List.Text(), QString());
    // Selects an entry again first, so that the empty text has something to clear.
    List.SetText(QStringLiteral("Eintrag 1"));
    List.SetText(QString());
    EXPECT_EQ(List.ItemIndex(), -1);
}

TEST_F(MyListBoxTest, DataFallsBackToNoDataAndMarksTheEntryInAMultiSelection)
{
    // 300 belongs to entry 2. It is used both ways: unknown data selects that entry, and with no
    // selection Data() returns it.
    List.FNoData = Ptr(300);
    List.SetData(Ptr(12345));
    EXPECT_EQ(List.ItemIndex(), 2);
    List.SetItemIndex(-1);
    EXPECT_EQ(List.Data(), Ptr(300));

    List.SetMultiSelect(true);
    List.SetValue(500);
    EXPECT_EQ(List.ItemIndex(), 4);
    // In a multi-selection the current index alone marks nothing, so the entry's selection is
    // checked as well.
    EXPECT_TRUE(List.item(4)->isSelected());
}

TEST_F(MyListBoxTest, VariableHeightsAskTheMeasureHandlerPerEntry)
{
    // Leaves the height untouched for other entries, so the preset value must equal the fixed
    // height measured before the switch.
    List.OnMeasureItem = [](QWidget *, int32_t index, int32_t &height) {
        if (index == 2)
            height = 40;
    };
    const int32_t fixedHeight = List.visualItemRect(List.item(2)).height();
    List.SetVariableHeights(true);
    EXPECT_EQ(List.visualItemRect(List.item(2)).height(), 40);
    EXPECT_EQ(List.visualItemRect(List.item(1)).height(), fixedHeight);
    // Turning variable heights off returns to the fixed owner-drawn style, and the handler's 40 no
    // longer applies although it is still assigned.
    List.SetVariableHeights(false);
    EXPECT_EQ(List.Style(), lbOwnerDrawFixed);
    EXPECT_EQ(List.visualItemRect(List.item(2)).height(), fixedHeight);
}

// Pixel rows of the divider: under the divider entry and in the second row of the next one.
TEST_F(MyListBoxTest, DividerSeparatesTwoGroupsButNeverUnderTheLastEntry)
{
    const QColor gray(0x80, 0x80, 0x80);
    // A row counts as divider when every seventh pixel from the left edge has exactly this grey,
    // which text or background does not give.
    auto rowIsGray = [&](const QImage &image, int y) {
        for (int x = 0; x < image.width(); x += 7)
            if (image.pixelColor(x, y) != gray)
                return false;
        return true;
    };

    List.SetDividerIndex(1);
    QImage image = List.viewport()->grab().toImage();
    const QRect first = List.visualItemRect(List.item(1));
    const QRect second = List.visualItemRect(List.item(2));
    EXPECT_TRUE(rowIsGray(image, first.bottom()));
    EXPECT_TRUE(rowIsGray(image, second.top() + 1));
    // The last row of entry 2 and the second row of entry 1 must stay clear: the divider belongs
    // to the border between the two entries.
    EXPECT_FALSE(rowIsGray(image, second.bottom()));
    EXPECT_FALSE(rowIsGray(image, first.top() + 1));

    // Entry 5 is the last one, so there is no second group to separate and no line may appear.
    List.SetDividerIndex(5);
    image = List.viewport()->grab().toImage();
    EXPECT_FALSE(rowIsGray(image, List.visualItemRect(List.item(5)).bottom()));
    EXPECT_FALSE(rowIsGray(image, List.visualItemRect(List.item(4)).bottom()));
}

TEST_F(MyListBoxTest, PrepareHookChangesTheDefaultDrawingOfOneEntryOnly)
{
    // Runs before the default drawing, which then uses the changed brush. Entry 4 must not inherit
    // the red, so the brush has to be set anew for each entry.
    List.OnPrepareDrawItem = [](TMyListBox *control, int32_t index) {
        if (index == 3)
            control->Canvas().Brush = QColor(255, 0, 0);
    };
    std::vector<int32_t> before;
    List.OnBeforeDrawItem = [&](QWidget *, int32_t index) {
        before.push_back(index);
    };
    const QImage image = List.viewport()->grab().toImage();
    const QRect third = List.visualItemRect(List.item(3));
    const QRect fourth = List.visualItemRect(List.item(4));
    // Samples close to the right edge, beyond the short text, where just the background shows.
    EXPECT_EQ(image.pixelColor(third.right() - 1, third.center().y()), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(fourth.right() - 1, fourth.center().y()), QColor(255, 0, 0));
    // A search rather than a full comparison, since the grab draws the other visible entries too.
    EXPECT_NE(std::find(before.begin(), before.end(), 3), before.end());
}

} // namespace
