#include "controls/NumUpDown.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace opv;

namespace {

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
    field.SetMax(5000);
    field.SetValue(2026);
    window.show();
    field.NumEdit()->setFocus(Qt::TabFocusReason);
    field.NumEdit()->selectAll();
    QTest::keyClicks(field.NumEdit(), QStringLiteral("1999"));
    QTest::keyClick(field.NumEdit(), Qt::Key_Escape);
    EXPECT_EQ(field.Value(), 2026);
    EXPECT_EQ(field.Text(), QStringLiteral("2.026"));
}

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

TEST(ListUpDown, UpOnTheFirstEntryStaysUnlessWrapping)
{
    QWidget window;
    TListUpDown list(&window);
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

} // namespace
