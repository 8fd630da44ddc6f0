/*
 * Drives the control as a user would, with keys, clicks and menu commands, and checks the text,
 * selection, caret and sizes that result. The fixture builds a master text, a window and the
 * control; Start then gives the control its master and the focus, and has to run before a test
 * sends input. The control edits a text of its own, so the tests tell the shown text from the
 * master. Screen dpi, clipboard and the special character hook outlive a single test, so tests
 * set, clear or restore the ones they depend on.
 */
#include "text/MyFormTextEdit.h"

#include "text/MyFormText.h"
#include "text/MyFormText_Caret.h"
#include "text/MyFormText_Fonts.h"
#include "text/MyFormText_Select.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

// The control in a test window of its own, editing a master text.
struct EditFixture : ::testing::Test
{
    void SetUp() override
    {
        SetFormTextScreenDpi(96);
        master = std::make_unique<TMyFormText>(QStringLiteral("Liberation Sans"), 10, false, false);
        window = std::make_unique<QWidget>();
        window->resize(420, 260);
        // The window is the parent and deletes the control, so the plain pointer must not be
        // deleted here.
        edit = new TMyFormTextEdit(window.get());
        edit->setObjectName(QStringLiteral("FormTextEdit"));
        edit->setGeometry(10, 10, 400, 240);
        window->show();
        window->activateWindow();
        // Key input depends on the focus, which needs an active window. If the window never
        // becomes active, the failed assertion keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void Start(const QString &Text)
    {
        // The master is filled before the control gets it, so the control starts from the finished
        // text.
        master->SetText(Text, btjustLeft);
        edit->SetFormText(master.get());
        edit->setFocus();
        QApplication::processEvents();
    }
    // Finds the control by the object name given in SetUp, so a different name there would make
    // this return null.
    TMyFormTextEdit *Edit() { return window->findChild<TMyFormTextEdit *>("FormTextEdit"); }
    // Every paragraph ends with a carriage return and line feed, the last one too, so a typed a is
    // shown as a\r\n.
    QString Shown() { return Edit()->FormText()->AsString(); }
    void Key(Qt::Key KeyCode, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Edit(), KeyCode, Modifiers);
    }
    // Looks the command up by its object name, not by its German caption. An unknown name gives
    // null.
    QAction *MenuItem(const char *Name)
    {
        return Edit()->PopupMenu()->findChild<QAction *>(QString::fromLatin1(Name));
    }

    // Members are destroyed from the last to the first, so the window and its control go before
    // the master they edit.
    std::unique_ptr<TMyFormText> master;
    std::unique_ptr<QWidget> window;
    TMyFormTextEdit *edit = nullptr;
};

TEST_F(EditFixture, TypedKeysReachTheMasterWhenTheTextIsRead)
{
    Start(QString());
    QTest::keyClicks(Edit(), QStringLiteral("Hallo Welt"));
    EXPECT_EQ(Edit()->FormText()->AsString(), QStringLiteral("Hallo Welt\r\n"));
    // Read at once, well within the 500 ms of the change notice.
    EXPECT_EQ(master->AsString(), QStringLiteral("Hallo Welt\r\n"));
}

TEST_F(EditFixture, AnEmptyMasterStillGivesTheCaretAParagraph)
{
    Start(QString());
    // The empty master has no paragraph at all, while the control's text has one for the caret to
    // stand in.
    EXPECT_EQ(master->ParaCount(), 0);
    ASSERT_EQ(Edit()->FormText()->ParaCount(), 1);
    // With no character on either side, these four keys have nothing to move over or delete, and
    // typing must still work afterwards.
    Key(Qt::Key_Left);
    Key(Qt::Key_Right);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Delete);
    QTest::keyClicks(Edit(), QStringLiteral("a"));
    EXPECT_EQ(Shown(), QStringLiteral("a\r\n"));
}

TEST_F(EditFixture, ShiftEnterBreaksTheLineEnterTheParagraph)
{
    Start(QStringLiteral("ab"));
    Key(Qt::Key_End);
    // The line break is a lone \r inside the paragraph and the paragraph end is \r\n. That is why
    // the count stays at 1 here and becomes 2 only after the plain Enter.
    Key(Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(Edit(), QStringLiteral("c"));
    EXPECT_EQ(Edit()->FormText()->ParaCount(), 1);
    Key(Qt::Key_Return);
    QTest::keyClicks(Edit(), QStringLiteral("d"));
    EXPECT_EQ(Edit()->FormText()->ParaCount(), 2);
    EXPECT_EQ(Shown(), QStringLiteral("ab\rc\r\nd\r\n"));
}

TEST_F(EditFixture, CtrlMinusTypesTheSoftHyphenMark)
{
    Start(QStringLiteral("Silbe"));
    Key(Qt::Key_Home);
    // Two steps from the start put the caret at 2, so the mark lands between Si and lbe.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Shown(), QStringLiteral("Si\u00A6lbe\r\n"));
}

TEST_F(EditFixture, HomeEndAndShiftArrowsSelect)
{
    Start(QStringLiteral("Hallo Welt"));
    Key(Qt::Key_End);
    EXPECT_EQ(Edit()->CaretPos()->CharCount(), 10);
    Key(Qt::Key_Home);
    EXPECT_EQ(Edit()->CaretPos()->CharCount(), 0);
    // The selection grows from the place where Shift was first held: three steps give Hal and one
    // step back gives Ha. An arrow without Shift then drops it.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Edit()->SelText(), QStringLiteral("Hal"));
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Edit()->SelText(), QStringLiteral("Ha"));
    Key(Qt::Key_Right);
    EXPECT_EQ(Edit()->SelText(), QString());
}

TEST_F(EditFixture, CtrlInsertCopiesShiftInsertPastesShiftDeleteCuts)
{
    Start(QStringLiteral("Hallo Welt"));
    Key(Qt::Key_Home);
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hallo"));
    // End without Shift also drops the selection, so the paste adds to the text instead of
    // replacing the copied word.
    Key(Qt::Key_End);
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Shown(), QStringLiteral("Hallo WeltHallo\r\n"));
    Key(Qt::Key_Home);
    EXPECT_EQ(Edit()->CaretPos()->CharCount(), 0);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Edit()->SelText(), QStringLiteral("H"));
    // Cutting replaces the clipboard, which held Hallo until now, and removes the H from the text.
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("H"));
    EXPECT_EQ(Shown(), QStringLiteral("allo WeltHallo\r\n"));
}

TEST_F(EditFixture, InsertTogglesOverwriteAndTheCaretBecomesABlock)
{
    Start(QStringLiteral("Hallo"));
    Key(Qt::Key_Home);
    // The caret rectangle tells the two modes apart: one pixel wide when inserting, wider when
    // overwriting.
    const QRect bar = Edit()->CaretRect();
    EXPECT_EQ(bar.width(), 1);
    Key(Qt::Key_Insert);
    EXPECT_FALSE(Edit()->CaretPos()->InsertMode());
    EXPECT_GT(Edit()->CaretRect().width(), 1);
    // In overwrite mode the typed B takes the place of the H, so the length stays at five.
    QTest::keyClicks(Edit(), QStringLiteral("B"));
    EXPECT_EQ(Shown(), QStringLiteral("Ballo\r\n"));
}

TEST_F(EditFixture, TheContextMenuOffersTheSixCommandsAsTheStateAllows)
{
    Start(QStringLiteral("Hallo"));
    // Text left on the clipboard by another test would enable the paste command.
    QGuiApplication::clipboard()->clear();
    QStringList captions;
    for (QAction *action : Edit()->PopupMenu()->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions,
              (QStringList {QStringLiteral("Rückgängig"), QStringLiteral("-"),
                            QStringLiteral("Ausschneiden"), QStringLiteral("Kopieren"),
                            QStringLiteral("Einfügen"), QStringLiteral("Löschen"),
                            QStringLiteral("-"), QStringLiteral("Alles auswählen")}));
    // Sent by hand so that the commands are enabled or disabled for the current state without
    // opening the menu. It has to be repeated after each change before the states are read.
    emit Edit()->PopupMenu()->aboutToShow();
    EXPECT_FALSE(MenuItem("MIUndo")->isEnabled());
    EXPECT_FALSE(MenuItem("MICut")->isEnabled());
    EXPECT_FALSE(MenuItem("MICopy")->isEnabled());
    EXPECT_FALSE(MenuItem("MIPaste")->isEnabled());
    MenuItem("MISelectAll")->trigger();
    EXPECT_EQ(Edit()->SelText(), QStringLiteral("Hallo"));
    emit Edit()->PopupMenu()->aboutToShow();
    EXPECT_TRUE(MenuItem("MICopy")->isEnabled());
    MenuItem("MICut")->trigger();
    // Cutting everything still leaves one empty paragraph.
    EXPECT_EQ(Shown(), QStringLiteral("\r\n"));
    emit Edit()->PopupMenu()->aboutToShow();
    EXPECT_TRUE(MenuItem("MIUndo")->isEnabled());
    EXPECT_TRUE(MenuItem("MIPaste")->isEnabled());
    MenuItem("MIPaste")->trigger();
    MenuItem("MIPaste")->trigger();
    EXPECT_EQ(Shown(), QStringLiteral("HalloHallo\r\n"));
    // Each paste is an undo step of its own, so one undo takes back only the second.
    MenuItem("MIUndo")->trigger();
    EXPECT_EQ(Shown(), QStringLiteral("Hallo\r\n"));
    Key(Qt::Key_Home);
    // With nothing selected the command removes the character after the caret, as the Delete key
    // does.
    MenuItem("MIDelete")->trigger();
    EXPECT_EQ(Shown(), QStringLiteral("allo\r\n"));
}

TEST_F(EditFixture, FiftyOneKeysUndoFiftyTimes)
{
    Start(QString());
    // Each key is one undo step and fifty are kept. Undoing 51 times therefore leaves 51 - 50 = 1
    // letter, and the last undo finds nothing to do.
    for (int i = 0; i < 51; ++i)
        QTest::keyClicks(Edit(), QStringLiteral("x"));
    for (int i = 0; i < 51; ++i)
        Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), QStringLiteral("x\r\n"));
    EXPECT_FALSE(Edit()->CaretPos()->CanUndo());
}

TEST_F(EditFixture, ARightClickInsideTheSelectionKeepsItOutsideMovesTheCaret)
{
    Start(QStringLiteral("Hallo Welt und mehr"));
    Key(Qt::Key_Home);
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(Edit()->SelText(), QStringLiteral("Hallo"));
    QApplication::processEvents();
    const QRect client = Edit()->ClientRect();
    // Inside "Hallo": a few pixels into the first line.
    const QPoint inside = client.topLeft() + QPoint(8, 8);
    QTest::mouseClick(Edit(), Qt::RightButton, Qt::NoModifier, inside);
    // A menu left open by the right click would catch the next click, so it is closed first.
    if (Edit()->PopupMenu()->isVisible())
        Edit()->PopupMenu()->hide();
    EXPECT_EQ(Edit()->SelText(), QStringLiteral("Hallo"));
    // Far to the right of the text but on the first line, so the caret goes to the line's end,
    // after all 19 characters.
    const QPoint outside = client.topLeft() + QPoint(client.width() - 10, 8);
    QTest::mouseClick(Edit(), Qt::RightButton, Qt::NoModifier, outside);
    if (Edit()->PopupMenu()->isVisible())
        Edit()->PopupMenu()->hide();
    EXPECT_EQ(Edit()->SelText(), QString());
    EXPECT_EQ(Edit()->CaretPos()->CharCount(), 19);
}

TEST_F(EditFixture, ALeftClickPlacesTheCaretAndShiftClickSelects)
{
    Start(QStringLiteral("Hallo Welt"));
    QApplication::processEvents();
    const QRect client = Edit()->ClientRect();
    // One pixel from the left edge is before the middle of the first letter, which places the
    // caret at 0. The second click, with Shift, extends from there to the end.
    QTest::mouseClick(Edit(), Qt::LeftButton, Qt::NoModifier, client.topLeft() + QPoint(1, 8));
    EXPECT_EQ(Edit()->CaretPos()->CharCount(), 0);
    QTest::mouseClick(Edit(), Qt::LeftButton, Qt::ShiftModifier,
                      client.topLeft() + QPoint(client.width() - 10, 8));
    EXPECT_EQ(Edit()->SelText(), QStringLiteral("Hallo Welt"));
}

TEST_F(EditFixture, SizesFollowTheClientAtTheZoom)
{
    Start(QStringLiteral("a"));
    // A client 192 pixels wide: 2 pixels of frame on each side, beside the vertical bar that
    // the bitmap at 150 % always needs.
    Edit()->resize(196 + TMFTEScrollBar::SystemSize(), 240);
    // Zero lets the client decide the size: 192 pixels are 192 / 96 * 254 = 508 tenths. The bitmap
    // takes them at 150 %, 288 pixels, and is 20 pixels wider.
    Edit()->SetEditSize(0, 0);
    EXPECT_FLOAT_EQ(Edit()->EditWidth(), 508.0f);
    EXPECT_EQ(Edit()->BmpWidth(), 308);
}

TEST_F(EditFixture, TypingPastTheBottomGrowsTheBox)
{
    Start(QStringLiteral("a"));
    const float height = Edit()->EditHeight();
    // Thirty new paragraphs need more height than the client gives the box at the start.
    for (int i = 0; i < 30; ++i)
        Key(Qt::Key_Return);
    Edit()->repaint();
    Edit()->repaint();
    EXPECT_GT(Edit()->EditHeight(), height);
    // The scroll range has to follow the grown bitmap, or its lowest lines could not be reached.
    EXPECT_EQ(Edit()->VertScrollBar().Range(), Edit()->BmpHeight());
}

TEST_F(EditFixture, ScrollingToTheCaretComparesBitmapPixels)
{
    // Above about 169 dpi the bitmap has more pixels than the box has tenths of a millimetre.
    SetFormTextScreenDpi(300);
    Start(QStringLiteral("a"));
    // A height of 1000 tenths is 1000 / 254 * 300 * 1.5, about 1771 bitmap pixels.
    Edit()->SetEditSize(1000, 0);
    const int32_t bottom = Edit()->BmpHeight() - 5;
    // The target has to lie beyond 1000, so that a limit taken in tenths instead of pixels would
    // show as a failure.
    ASSERT_GT(bottom, 1000);
    Edit()->ScrollTo(10, bottom);
    // The client rectangle moved by both scroll positions is the part of the bitmap in view.
    // QRect's bottom is the last row inside it, hence the one added below.
    const QRect view = Edit()->ClientRect().translated(Edit()->HorzScrollBar().ScrollPos(),
                                                       Edit()->VertScrollBar().ScrollPos());
    EXPECT_GE(view.bottom() + 1, bottom);
    // The setting is global and would otherwise reach tests that do not set it themselves.
    SetFormTextScreenDpi(96);
}

TEST_F(EditFixture, WithoutSourceTheControlIsDisabled)
{
    Start(QStringLiteral("a"));
    Edit()->SetNoSource(true);
    EXPECT_FALSE(Edit()->isEnabled());
    const QImage shot = Edit()->grab().toImage();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++red;
        }
    // Asks for more than 50 clearly red pixels, so a few stray ones are not enough.
    EXPECT_GT(red, 50);
}

TEST_F(EditFixture, TheSpecialCharacterGoesInInItsFont)
{
    Start(QStringLiteral("ab"));
    Key(Qt::Key_End);
    // No hook is set yet, so there is nothing to ask for a character and the call reports false.
    EXPECT_FALSE(Edit()->InsertSonderzeichen());
    SetFormTextSonderzeichenHook([](QWidget *, QString &Fontname, QChar &Ch) {
        Fontname = QStringLiteral("DejaVu Sans");
        Ch = QChar(0x2665);
        return true;
    });
    EXPECT_TRUE(Edit()->InsertSonderzeichen());
    // An empty hook restores the state that the first check of this test relies on.
    SetFormTextSonderzeichenHook({});
    EXPECT_EQ(Shown(), QStringLiteral("ab\u2665\r\n"));
    const TMyFormTextParagraph *para = Edit()->FormText()->GetPara(0);
    bool found = false;
    for (int32_t i = 0; i < para->PartsCount(); ++i) {
        // The character is expected alone in a part of its own, since the font belongs to the
        // part.
        if (para->GetPart(i)->TextString() == QStringLiteral("\u2665")) {
            found = true;
            EXPECT_EQ(para->GetPart(i)->AktFontName(), QStringLiteral("DejaVu Sans"));
        }
    }
    // Without this, the font check inside the loop could be skipped unnoticed.
    EXPECT_TRUE(found);
}

} // namespace
} // namespace opv
