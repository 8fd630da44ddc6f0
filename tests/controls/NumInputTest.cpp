/*
 * Drives the number fields with Qt key, mouse and focus events and checks the value, text and step
 * size they end with. Most tests put the field into a small window, type into its edit and then
 * move the focus away or press Enter, because an entry is formatted, range-checked and committed
 * at that point. A few set values from code on a field without a window. The beep hook and the
 * visual style switch are shared by the whole process, so the tests that change them set them
 * back. The picture test at the end draws a sheet for the eye and runs only on request.
 */
#include "controls/NumInput.h"
#include "controls/ExtDlg.h"
#include "controls/MyUpDown.h"
#include "controls/NumEdit.h"
#include "controls/VisualStyles.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// A window with a number field and a second control to move the focus to.
struct FieldWindow
{
    QWidget window;
    // Owned by the window through Qt's parent link, so it is never deleted here. It must stay
    // declared after window, which has to exist before it can be a parent.
    QLineEdit *other = new QLineEdit(&window);
    // The window is shown and made active because Qt gives keyboard focus only to widgets of the
    // active window. Without that, setFocus in the tests would send no focus events and leaving a
    // field would commit nothing.
    FieldWindow()
    {
        other->setObjectName(QStringLiteral("Other"));
        other->move(0, 40);
        window.resize(200, 80);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    void Type(QWidget *edit, const QString &text)
    {
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, text);
    }
    // Takes the focus from the field under test, whose focus-out handling then formats and checks
    // the entry.
    void Leave() { other->setFocus(Qt::TabFocusReason); }
};

// The value can be read while the text is still "12,5". The second decimal is added when the focus
// leaves, giving "12,50".
TEST(FloatInput, ReadsGermanDecimalsAndFormatsOnLeaving)
{
    FieldWindow w;
    // Declared after the window, so it is destroyed first and takes itself out of the parent's
    // child list. In the other order the window would delete an object on the stack.
    TFloatInput input(&w.window);
    input.show();
    input.Edit()->setFocus(Qt::TabFocusReason);
    // Selecting the old text lets the first key replace it instead of adding to it.
    input.Edit()->selectAll();
    QTest::keyClicks(input.Edit(), QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(input.Value(), 12.5);
    w.Leave();
    EXPECT_EQ(input.Text(), QStringLiteral("12,50"));
}

TEST(FloatInput, DropsASecondCommaAndAMinusAfterADigit)
{
    FieldWindow w;
    TFloatInput input(&w.window);
    // With a negative minimum the range gives no reason to refuse a minus, so the one typed below
    // is refused for its position.
    input.SetMin(-100);
    input.show();
    input.Edit()->setFocus(Qt::TabFocusReason);
    input.Edit()->selectAll();
    QTest::keyClicks(input.Edit(), QStringLiteral("1,2,3-"));
    // Traced key by key: "1,2" is taken, the second comma is dropped, "3" follows, and the minus
    // is dropped because digits stand before it.
    EXPECT_EQ(input.Text(), QStringLiteral("1,23"));
}

TEST(NumEdit, MaxLengthTakesTheLongerBoundSoANegativeMinimumFits)
{
    FieldWindow w;
    TIntInput input(&w.window);
    input.SetMin(-100);
    input.SetMax(50);
    input.show();
    // "-100" has four characters and "50" has two. A limit taken from the maximum alone would cut
    // the minimum to "-1" while typing.
    EXPECT_EQ(input.NumEdit()->MaxLength(), 4);
    input.Edit()->setFocus(Qt::TabFocusReason);
    input.Edit()->selectAll();
    QTest::keyClicks(input.Edit(), QStringLiteral("-100"));
    w.Leave();
    EXPECT_EQ(input.Value(), -100);
    EXPECT_EQ(input.Text(), QStringLiteral("-100"));
    // Text set by code is never cut by the typing limit.
    input.NumEdit()->setText(QStringLiteral("123456"));
    EXPECT_EQ(input.NumEdit()->text(), QStringLiteral("123456"));
}

// Runs the whole way of a rejected entry: leaving the field calls OnRangeError, the handler shows
// a dialog, and afterwards the field has the focus again with its text unchanged and selected.
TEST(IntInput, AValueOutOfRangeShowsTheRangeMessageOnceAndKeepsFocusAndText)
{
    FieldWindow w;
    TIntInput input(&w.window);
    input.SetMin(-100);
    input.SetMax(50);
    input.show();
    TExtDialog message;
    message.Title = QStringLiteral("Fehlerhafter Wert!");
    message.Info = {QStringLiteral("Der eingegebene Wert muss"),
                    QStringLiteral("zwischen %s und %s liegen!")};
    int shown = 0;
    QString text;
    // The timer is queued before ExecuteParams, so its callback runs inside the dialog's event
    // loop, where the window exists. It reads the text and then clicks the button. The captured
    // locals outlive the call because the dialog is handled within this test.
    input.OnRangeError = [&](QObject *, const QString &min, const QString &max, const QString &) {
        ++shown;
        QTimer::singleShot(0, &message, [&] {
            // A failing ASSERT leaves just this callback, not the test around it.
            ASSERT_NE(message.Window(), nullptr);
            text = message.Window()->ShownText;
            message.Window()->findChild<TImgButton *>(QStringLiteral("Btn1"))->click();
        });
        // The bounds replace the two %s marks in order, so 0 and 50 give "zwischen 0 und 50
        // liegen!".
        message.ExecuteParams({min, max});
    };
    // 0..50 lets two characters be typed.
    input.SetMin(0);
    input.Edit()->setFocus(Qt::TabFocusReason);
    input.Edit()->selectAll();
    // "-5" just fits the two characters and lies below the minimum of 0, so it can be typed but
    // not accepted.
    QTest::keyClicks(input.Edit(), QStringLiteral("-5"));
    w.Leave();
    // Giving the focus back can depend on queued events, and handling those can queue more. The
    // window is then made active again, since the dialog may have taken the activation.
    QApplication::processEvents();
    QApplication::processEvents();
    QApplication::setActiveWindow(&w.window);
    QApplication::processEvents();
    // Returning the focus to the field moves it once more, which must not raise a second message.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(text, QStringLiteral("Der eingegebene Wert muss\nzwischen 0 und 50 liegen!\n"));
    // The window's own focusWidget is asked because it names the focused child even while the
    // window is not the active one.
    EXPECT_EQ(w.window.focusWidget(), input.Edit());
    EXPECT_EQ(input.Text(), QStringLiteral("-5"));
    EXPECT_EQ(input.Edit()->selectedText(), QStringLiteral("-5"));
}

TEST(IntInput, WithoutAHandlerAutoRangePullsToTheNearerBound)
{
    FieldWindow w;
    TIntInput input(&w.window);
    input.SetMin(-100);
    input.SetMax(50);
    input.show();
    input.SetMin(0);
    input.AutoRange = true;
    std::vector<TMessageBeep> beeps;
    // The hook refers to the local vector, so it is removed before the vector goes out of scope.
    SetMessageBeepHook([&beeps](TMessageBeep beep) { beeps.push_back(beep); });
    input.SoundOnError = sndError;
    input.Edit()->setFocus(Qt::TabFocusReason);
    input.Edit()->selectAll();
    // With 0..50 the typing limit is two characters, so "-1" is what gets in. It lies below 0, and
    // the nearer bound is 0.
    QTest::keyClicks(input.Edit(), QStringLiteral("-100"));
    w.Leave();
    SetMessageBeepHook(nullptr);
    EXPECT_EQ(input.Value(), 0);
    // The comparison with a one-element vector also proves that the correction beeps once.
    EXPECT_EQ(beeps, std::vector<TMessageBeep> {TMessageBeep::Hand});
}

// One key press on a field that stands at 500 in the range 0 to 1000. The name appears in the
// failure message.
struct NumKeyCase
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    int32_t increment;
    int32_t expected;
};

class IntInputKeyTest : public ::testing::TestWithParam<NumKeyCase>
{
};

TEST_P(IntInputKeyTest, StepsTheValue)
{
    const NumKeyCase &c = GetParam();
    FieldWindow w;
    TIntInput input(&w.window);
    input.SetMin(0);
    input.SetMax(1000);
    input.SetIncrement(c.increment);
    input.SetValue(500);
    input.show();
    input.Edit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(input.Edit(), Qt::Key(c.key), c.modifiers);
    EXPECT_EQ(input.Value(), c.expected) << c.name;
}

// Shift multiplies the step: 500 + 10 * 5 = 550. Ctrl divides it by ten, so 50 becomes 5 and 500 -
// 5 = 495. A tenth of 5 would be no whole step, so there the increment stays 5. The page keys go
// straight to the bounds, whatever the increment.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    IntInputKeyTest,
    ::testing::Values(
        NumKeyCase {"up", Qt::Key_Up, Qt::NoModifier, 5, 505},
        NumKeyCase {"down", Qt::Key_Down, Qt::NoModifier, 5, 495},
        NumKeyCase {"Shift: ten steps", Qt::Key_Up, Qt::ShiftModifier, 5, 550},
        NumKeyCase {"Ctrl with increment 5 stays 5", Qt::Key_Up, Qt::ControlModifier, 5, 505},
        NumKeyCase {"Ctrl with increment 50: a tenth", Qt::Key_Down, Qt::ControlModifier, 50, 495},
        NumKeyCase {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 1, 1000},
        NumKeyCase {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 1, 0}));

// Escape goes back to the last value set by code or committed with Enter. After Enter the stored
// value is 42, so the second Escape ends at 42 and no longer at 7.
TEST(IntInput, EscapeReturnsToTheProgramsValueAndEnterCommits)
{
    FieldWindow w;
    TIntInput input(&w.window);
    input.SetValue(7);
    input.show();
    int changes = 0;
    input.OnChangeValue = [&changes](QObject *) {
        ++changes;
    };
    input.Edit()->setFocus(Qt::TabFocusReason);
    input.Edit()->selectAll();
    QTest::keyClicks(input.Edit(), QStringLiteral("42"));
    QTest::keyClick(input.Edit(), Qt::Key_Escape);
    EXPECT_EQ(input.Value(), 7);
    input.Edit()->selectAll();
    QTest::keyClicks(input.Edit(), QStringLiteral("42"));
    QTest::keyClick(input.Edit(), Qt::Key_Return);
    // The count spans both entries, so a call for each typed digit, or one for the abandoned entry
    // on top of the commit, would fail here.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(input.OrgValue(), 42);
    EXPECT_FALSE(input.Changed());
    input.Edit()->selectAll();
    QTest::keyClicks(input.Edit(), QStringLiteral("3"));
    QTest::keyClick(input.Edit(), Qt::Key_Escape);
    EXPECT_EQ(input.Value(), 42);
}

// '<' multiplies the increment by ten and '>' divides it: 10, 100, 10, 1, and then it stays at 1.
TEST(NumEdit, AngleBracketsMoveTheStepDigit)
{
    FieldWindow w;
    TIntInput input(&w.window);
    input.SetMax(100000);
    input.SetIncrement(10);
    input.show();
    input.Edit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(input.Edit(), '<');
    EXPECT_EQ(input.Spin()->Increment(), 100);
    // The digit is counted from the right, starting at 1, so the hundreds are digit 3.
    EXPECT_EQ(input.NumEdit()->BtnDigit(), 3);
    QTest::keyClick(input.Edit(), '>');
    QTest::keyClick(input.Edit(), '>');
    EXPECT_EQ(input.Spin()->Increment(), 1);
    QTest::keyClick(input.Edit(), '>'); // nothing below 1
    EXPECT_EQ(input.Spin()->Increment(), 1);
    // The brackets act as commands and never reach the text.
    EXPECT_EQ(input.Text(), QStringLiteral("0"));
}

// Pairs an increment with the place of its digit, counted from the right end of the text with the
// comma included. In "10,00" the hundredths are 1, the tenths 2, the comma takes 3, the ones are 4
// and the tens 5.
struct FloatDigitCase
{
    double increment;
    int32_t digit;
};

class FloatEditDigitTest : public ::testing::TestWithParam<FloatDigitCase>
{
};

TEST_P(FloatEditDigitTest, StepDigitFollowsTheIncrement)
{
    TFloatEdit edit;
    // The places in the table hold for two decimals; another precision would shift the digits
    // before the comma.
    edit.SetPrecision(2);
    edit.SetIncrement(GetParam().increment);
    EXPECT_EQ(edit.BtnDigit(), GetParam().digit);
}

INSTANTIATE_TEST_SUITE_P(Table,
                         FloatEditDigitTest,
                         ::testing::Values(FloatDigitCase {0.1, 2},
                                           FloatDigitCase {1, 4},
                                           FloatDigitCase {10, 5},
                                           FloatDigitCase {0.01, 1}));

// Changed compares with what the field gives back after a write, not with the number handed in.
// Otherwise a value that was clamped, blanked or rounded would count as edited by the user at
// once.
TEST(IntInput, OrgValueIsWhatTheFieldReadsBack)
{
    TIntInput input;
    input.AutoRange = true;
    input.SetValue(150);
    // No range was set, so the clamp to 100 shows the default maximum.
    EXPECT_EQ(input.Value(), 100);
    EXPECT_FALSE(input.Changed());
    input.SetBlankAllowed(true);
    input.SetBlankIsMaxInt(true);
    // With both blank options on, the largest 32-bit number is shown as empty text and read back
    // from it, although it lies above the maximum of 100.
    input.SetValue(2147483647);
    EXPECT_EQ(input.Text(), QString());
    EXPECT_EQ(input.Value(), 2147483647);
    EXPECT_FALSE(input.Changed());

    TFloatInput floating;
    floating.SetValue(1.0 / 3);
    // Two decimals are shown, so 0,33 is read back, which differs from 1.0 / 3.
    EXPECT_EQ(floating.Text(), QStringLiteral("0,33"));
    EXPECT_FALSE(floating.Changed());
}

TEST(IntInput, BarPercentAndDragsStayInsideTheRange)
{
    TIntInput input;
    input.resize(120, 26);
    input.SetMin(INT32_MIN);
    input.SetMax(INT32_MAX);
    input.SetValue(0);
    // 2^31 * 100 / (2^32 - 1), truncated; 32-bit arithmetic would overflow here.
    EXPECT_EQ(input.GetScrollPercent(), 50);
    const TRect bar = input.ScrollRect();
    // The drags start from points inside the bar, so an empty one would make them meaningless.
    ASSERT_FALSE(bar.IsEmpty());
    // A drag that starts in the bar and goes beyond either end gives the bound.
    auto drag = [&input](const QPoint &from, const QPoint &to) {
        QTest::mousePress(&input, Qt::LeftButton, {}, from);
        // Built by hand so that it reports the left button as held, and sent straight to the field
        // although the point lies outside it.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), input.mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&input, &move);
        QTest::mouseRelease(&input, Qt::LeftButton, {}, to);
    };
    drag(QPoint(bar.Left + 2, bar.Top + 1), QPoint(bar.Left - 50, bar.Top + 1));
    EXPECT_EQ(input.Value(), INT32_MIN);
    drag(QPoint(bar.Right - 2, bar.Top + 1), QPoint(bar.Right + 80, bar.Top + 1));
    EXPECT_EQ(input.Value(), INT32_MAX);
    input.SetMin(5);
    input.SetMax(5);
    // With equal bounds the span is 0 and cannot serve as a divisor, so the percentage is defined
    // as 0.
    EXPECT_EQ(input.GetScrollPercent(), 0);
}

// The repeat timer is ticked by hand, so nothing waits for real time. The press steps to 1, the
// first tick to 2 and shortens the interval, the second tick to 3, and the release stops the timer
// without another step.
TEST(SpinButton, AHeldButtonClicksAfter400AndThenEvery100Milliseconds)
{
    FieldWindow w;
    TIntInput input(&w.window);
    input.show();
    TSpinBtn *up = input.Spin()->BtnUp();
    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_EQ(input.Value(), 1); // the press itself steps
    ASSERT_TRUE(SpinRepeatTimer().IsActive());
    EXPECT_EQ(SpinRepeatTimer().Interval(), 400);
    SpinRepeatTimer().Tick();
    EXPECT_EQ(input.Value(), 2);
    EXPECT_EQ(SpinRepeatTimer().Interval(), 100);
    SpinRepeatTimer().Tick();
    EXPECT_EQ(input.Value(), 3);
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_FALSE(SpinRepeatTimer().IsActive());
    EXPECT_EQ(input.Value(), 3);
}

// 40000 does not fit a signed 16-bit number, so the step to 40001 proves the wider arithmetic. The
// buddy shows it with the German thousands point.
TEST(MyUpDown, StepsIn32BitsAndWraps)
{
    QWidget parent;
    QLineEdit *buddy = new QLineEdit(&parent);
    TMyUpDown upDown(&parent);
    upDown.SetAssociate(buddy);
    upDown.SetMin(0);
    upDown.SetMax(100000);
    upDown.SetIncrement(1);
    upDown.SetPosition(40000);
    upDown.ClickUp();
    EXPECT_EQ(upDown.Position(), 40001);
    EXPECT_EQ(buddy->text(), QStringLiteral("40.001"));
    upDown.SetMax(INT32_MAX);
    upDown.SetPosition(INT32_MAX);
    // One more than INT32_MAX cannot be held in 32 bits. Without wrapping the position stays at
    // the maximum; with wrapping it goes to the minimum, 0.
    upDown.ClickUp();
    EXPECT_EQ(upDown.Position(), INT32_MAX);
    upDown.Wrap = true;
    upDown.ClickUp();
    EXPECT_EQ(upDown.Position(), 0);
}

// A plain edit has no number field around it that could object, and a null pointer gets the same
// answer.
TEST(InputRoutines, AControlOutsideAFieldMayAlwaysExit)
{
    QLineEdit plain;
    EXPECT_TRUE(InputCanExit(&plain));
    EXPECT_TRUE(InputCanExit(nullptr));
}

// --- picture ---

TEST(NumInputArtifacts, NumberFields)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for";
    QImage sheet(560, 230, QImage::Format_ARGB32);
    sheet.fill(QColor(240, 240, 240));
    QPainter painter(&sheet);
    // Restored after the loop, because the setting would otherwise carry over into later tests.
    const bool before = StyleServicesEnabled();
    // Two columns of 280 pixels, themed on the left and classic on the right. Six rows start at 24
    // and follow every 32 pixels, so the last one ends at 184 + 26 = 210, inside the sheet's 230.
    for (int look = 0; look < 2; ++look) {
        SetStyleServicesEnabled(look == 0);
        const int left = look * 280 + 10;
        painter.drawText(left, 14,
                         look == 0 ? QStringLiteral("Themen-Darstellung")
                                   : QStringLiteral("Klassisch"));
        int y = 24;
        for (int value : {0, 50, 100}) {
            TIntInput input;
            input.resize(120, 26);
            input.SetValue(value);
            painter.drawImage(left, y, input.grab().toImage());
            painter.drawText(left + 130, y + 17, QStringLiteral("%1 %").arg(value));
            y += 32;
        }
        {
            TIntInput input;
            input.resize(120, 26);
            input.SetValue(30);
            input.setEnabled(false);
            painter.drawImage(left, y, input.grab().toImage());
            painter.drawText(left + 130, y + 17, QStringLiteral("gesperrt"));
            y += 32;
        }
        {
            TIntInput input;
            input.resize(120, 26);
            input.SetMax(10000000);
            input.SetThousands(true);
            input.SetValue(1234567);
            painter.drawImage(left, y, input.grab().toImage());
            painter.drawText(left + 130, y + 17, QStringLiteral("Tausender"));
            y += 32;
        }
        {
            // This field gets a shown, active window and the focus, so that the picture has the
            // focused look. The selection is removed so that it does not cover the text.
            QWidget window;
            window.resize(160, 40);
            TIntInput input(&window);
            input.resize(120, 26);
            input.SetMax(10000);
            input.SetIncrement(100);
            input.SetValue(5);
            window.show();
            QApplication::setActiveWindow(&window);
            input.Edit()->setFocus(Qt::TabFocusReason);
            input.Edit()->deselect();
            QApplication::processEvents();
            painter.drawImage(left, y, input.grab().toImage());
            painter.drawText(left + 130, y + 17, QStringLiteral("Stelle 100"));
        }
    }
    SetStyleServicesEnabled(before);
    // The painter has to let go of the image before it is saved.
    painter.end();
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("number-fields.png"))));
}

} // namespace
