#include "controls/PromptEditing.h"
#include "support/MouseEvents.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace opv;

namespace {

const QString PreviewPrompt
    = QStringLiteral("Geben Sie hier einen anderen Text für die Vorschau ein");

// Prompt grey is the only grey inside the control: the typed text is blue, the frame and the
// caret at the left end are left aside.
bool IsPromptGrey(const QColor &colour)
{
    return colour.red() == colour.green() && colour.green() == colour.blue()
        && colour.red() <= 0xC0;
}

int PromptGreyPixels(QWidget &widget)
{
    const QImage picture = widget.grab().toImage();
    int count = 0;
    for (int y = 3; y < picture.height() - 3; ++y)
        for (int x = 10; x < picture.width() - 3; ++x)
            count += IsPromptGrey(picture.pixelColor(x, y));
    return count;
}

// The columns holding prompt grey.
std::pair<int, int> PromptGreyColumns(QWidget &widget)
{
    const QImage picture = widget.grab().toImage();
    int left = picture.width();
    int right = -1;
    for (int y = 3; y < picture.height() - 3; ++y)
        for (int x = 3; x < picture.width() - 3; ++x)
            if (IsPromptGrey(picture.pixelColor(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

template<typename TEdit> struct PromptWindow
{
    PromptWindow()
    {
        other.setObjectName(QStringLiteral("Other"));
        edit->setObjectName(QStringLiteral("EdPrompt"));
        edit->SetPrompt(PreviewPrompt);
        QPalette colours = edit->palette();
        colours.setColor(QPalette::Text, QColor(0, 0, 255));
        edit->setPalette(colours);
        other.setGeometry(0, 0, 420, 200);
        edit->setGeometry(10, 40, 400, 100);
        window.show();
        (void)QTest::qWaitForWindowActive(&window);
    }
    QWidget window;
    QLineEdit other {&window};
    TEdit *edit = new TEdit(&window);
};

template<typename TEdit> class PromptControls : public ::testing::Test
{
};
using PromptControlTypes = ::testing::Types<TPromptEdit, TPromptMemo>;
TYPED_TEST_SUITE(PromptControls, PromptControlTypes);

TYPED_TEST(PromptControls, EmptyShowsThePromptUntilFocusedUnlessKeptAndTypingHidesIt)
{
    PromptWindow<TypeParam> s;
    s.other.setFocus();
    EXPECT_TRUE(s.edit->ShowsPrompt());
    EXPECT_GT(PromptGreyPixels(*s.edit), 20);

    s.edit->setFocus();
    ASSERT_TRUE(s.edit->hasFocus());
    EXPECT_FALSE(s.edit->ShowsPrompt());
    EXPECT_EQ(PromptGreyPixels(*s.edit), 0);

    s.edit->SetPromptFocused(true);
    EXPECT_TRUE(s.edit->ShowsPrompt());
    EXPECT_GT(PromptGreyPixels(*s.edit), 20);

    QTest::keyClicks(s.edit, QStringLiteral("x"));
    EXPECT_FALSE(s.edit->ShowsPrompt());
    s.other.setFocus(); // without the caret, whose grey would count
    EXPECT_EQ(PromptGreyPixels(*s.edit), 0);
}

TYPED_TEST(PromptControls, EveryKeyAndMouseReleaseReportsTheSelection)
{
    PromptWindow<TypeParam> s;
    int reports = 0;
    s.edit->OnSelChanged = [&](QObject *sender) {
        EXPECT_EQ(sender, s.edit);
        ++reports;
    };
    s.edit->setFocus();
    QTest::keyClicks(s.edit, QStringLiteral("abc"));
    EXPECT_EQ(reports, 3);
    QTest::keyClick(s.edit, Qt::Key_Left);
    EXPECT_EQ(reports, 4);
    QWidget *target = s.edit;
    if (auto *memo = qobject_cast<QAbstractScrollArea *>(s.edit))
        target = memo->viewport();
    test::ClickAt(*target, QPoint(5, 5));
    EXPECT_EQ(reports, 5);
}

TEST(PromptEdit, LongPromptEndsWithinTheEdit)
{
    PromptWindow<TPromptEdit> s;
    s.edit->setGeometry(10, 40, 120, 24);
    s.other.setFocus();
    const auto [left, right] = PromptGreyColumns(*s.edit);
    EXPECT_GE(left, 0);
    EXPECT_LT(right, s.edit->width() - 2);
}

TEST(PromptMemo, PromptAndTextFollowTheAlignment)
{
    PromptWindow<TPromptMemo> s;
    s.edit->SetPrompt(QStringLiteral("kurz"));
    s.other.setFocus();
    const int width = s.edit->viewport()->width();
    const auto [leftL, rightL] = PromptGreyColumns(*s.edit->viewport());
    EXPECT_LT(leftL, width / 4);
    s.edit->SetAlignment(Qt::AlignRight);
    const auto [leftR, rightR] = PromptGreyColumns(*s.edit->viewport());
    EXPECT_GT(rightR, width * 3 / 4);
    s.edit->SetAlignment(Qt::AlignHCenter);
    const auto [leftC, rightC] = PromptGreyColumns(*s.edit->viewport());
    EXPECT_NEAR((leftC + rightC) / 2, width / 2, 6);

    s.edit->SetText(QStringLiteral("ab\ncd"));
    EXPECT_NEAR(s.edit->cursorRect().center().x(), width / 2, 12);
    s.edit->SetAlignment(Qt::AlignRight);
    QTextCursor end = s.edit->textCursor();
    end.movePosition(QTextCursor::End);
    s.edit->setTextCursor(end);
    EXPECT_GT(s.edit->cursorRect().center().x(), width * 3 / 4);
}

TEST(PromptMemo, ReturnsAndTabsOnlyWhenWanted)
{
    PromptWindow<TPromptMemo> s;
    s.edit->setFocus();
    QTest::keyClick(s.edit, Qt::Key_Return);
    EXPECT_EQ(s.edit->Text(), QStringLiteral("\n"));
    s.edit->SetText({});
    s.edit->WantReturns = false;
    QTest::keyClick(s.edit, Qt::Key_Return);
    EXPECT_EQ(s.edit->Text(), QString());
    QTest::keyClick(s.edit, Qt::Key_Tab);
    EXPECT_EQ(s.edit->Text(), QString());
    EXPECT_FALSE(s.edit->hasFocus());
    s.edit->setFocus();
    s.edit->WantTabs = true;
    QTest::keyClick(s.edit, Qt::Key_Tab);
    EXPECT_EQ(s.edit->Text(), QStringLiteral("\t"));
}

TEST(PromptMemo, KeyHandlerMaySwallowAKey)
{
    PromptWindow<TPromptMemo> s;
    s.edit->setFocus();
    s.edit->OnKeyDown = [&](QObject *, int &key, Qt::KeyboardModifiers shift) {
        if (key == Qt::Key_Minus && (shift & Qt::ControlModifier)) {
            s.edit->insertPlainText(QStringLiteral("¦"));
            key = 0;
        }
    };
    QTest::keyClicks(s.edit, QStringLiteral("a"));
    QTest::keyClick(s.edit, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClicks(s.edit, QStringLiteral("-"));
    EXPECT_EQ(s.edit->Text(), QStringLiteral("a¦-"));
}

} // namespace
