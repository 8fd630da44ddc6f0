/*
 * Drives the message dialog, the text input dialog and the application's error handler through
 * real windows. Execute blocks until the window closes, so a test first queues its steps with
 * Answer; these run from the event loop, store what they see in captured locals and close the
 * window. The checks on those locals follow once Execute has returned. Tables of cases cover
 * results, symbol sizes, access keys and typed letters. The process-wide hooks for screen
 * resolution and sound are reset by the tests that set them. The last test paints the dialogs and
 * symbols into one picture.
 */
#include "controls/ExtDlg.h"
#include "base/Exceptions.h"
#include "controls/AppInterface.h"
#include "controls/ExtDlgAnswers.h"
#include "controls/VisualStyles.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace opv;

namespace {

using test::Answer;
using test::ClickButton;

// One row of the result table: the buttons to build, the one to press and the value Execute must
// return. That value is an mr constant for a system button and a number counted from 1 for an own
// one.
struct ResultCase
{
    const char *name;
    TBtnSystemSet system;
    int ownButtons;
    const char *press; // a button's object name, or "Escape"
    int32_t result;
};

class ExtDialogResultTest : public ::testing::TestWithParam<ResultCase>
{
};

TEST_P(ExtDialogResultTest, GivesTheButtonsResult)
{
    const ResultCase &c = GetParam();
    TExtDialog dialog;
    dialog.Info = {QStringLiteral("Frage")};
    // Own buttons are added before the system ones are set, yet they are numbered after them. With
    // Yes and No, Btn1 and Btn2 are the system buttons, and Btn3 is the first own button.
    for (int i = 0; i < c.ownButtons; ++i)
        dialog.AddButton(QStringLiteral("Eigen %1").arg(i + 1), true, -1, -1);
    dialog.SetBtnSystem(c.system);
    const QString press = QString::fromLatin1(c.press);
    Answer(dialog, [press](TExtDlgWindow &window) {
        if (press == QStringLiteral("Escape")) {
            QTest::keyClick(&window, Qt::Key_Escape);
            // Without a cancel button Escape does nothing: the first button ends the test.
            if (window.isVisible())
                ClickButton(window, "Btn1");
        } else {
            ClickButton(window, press.toLatin1().constData());
        }
    });
    EXPECT_EQ(dialog.Execute(), c.result) << c.name;
    EXPECT_FALSE(dialog.IsVisible());
}

// Btn5 behind two system buttons is own button 5 - 2 = 3. Escape prefers Cancel and falls back to
// No. With OK alone it does nothing, and the click on Btn1 gives mrOk. An empty set still shows
// one button, which also gives mrOk.
INSTANTIATE_TEST_SUITE_P(
    Table,
    ExtDialogResultTest,
    ::testing::Values(
        ResultCase {"own buttons count after system ones", TBtnSystemSet {mbYes, mbNo}, 3, "Btn3",
                    1},
        ResultCase {"the third own button", TBtnSystemSet {mbYes, mbNo}, 3, "Btn5", 3},
        ResultCase {"Escape with Yes, No, Cancel", TBtnSystemSet {mbYes, mbNo, mbCancel}, 0,
                    "Escape", mrCancel},
        ResultCase {"Escape with Yes, No", TBtnSystemSet {mbYes, mbNo}, 0, "Escape", mrNo},
        ResultCase {"Escape without a cancel button", TBtnSystemSet {mbOK}, 0, "Escape", mrOk},
        ResultCase {"nothing chosen gives OK", TBtnSystemSet {}, 0, "Btn1", mrOk}));

TEST(ExtDialog, AWindowManagerCloseCountsAsEscape)
{
    TExtDialog dialog;
    dialog.Info = {QStringLiteral("Weiter?")};
    dialog.SetBtnSystem({mbYes, mbNo, mbCancel});
    // Closes the window without any key press, so the result has to come from the handling of the
    // close itself.
    Answer(dialog, [](TExtDlgWindow &window) { window.close(); });
    EXPECT_EQ(dialog.Execute(), mrCancel);
}

TEST(ExtDialog, AutoCloseGivesCancel)
{
    TExtDialog dialog;
    dialog.Info = {QStringLiteral("Gleich weg")};
    // Given in seconds; the timer found below must hold 5 * 1000 milliseconds.
    dialog.AutoClose = 5;
    Answer(dialog, [](TExtDlgWindow &window) {
        auto *timer = window.findChild<QTimer *>(QStringLiteral("AutoCloseTimer"));
        ASSERT_NE(timer, nullptr);
        // Checked before the restart below, because start(0) replaces the interval.
        EXPECT_EQ(timer->interval(), 5000);
        timer->start(0); // what five seconds would do
    });
    EXPECT_EQ(dialog.Execute(), mrCancel);
}

TEST(ExtDialog, BtnDefaultStaysInsideTheRow)
{
    TExtDialog dialog;
    dialog.SetBtnSystem({mbYes, mbNo});
    // The default button is counted from 1 and limited to the row: with two buttons 7 becomes 2,
    // and 0 becomes 1.
    dialog.SetBtnDefault(7);
    EXPECT_EQ(dialog.BtnDefault(), 2);
    dialog.SetBtnDefault(0);
    EXPECT_EQ(dialog.BtnDefault(), 1);
}

// A screen resolution and the edge length in pixels of the symbol expected for it.
struct DpiCase
{
    int32_t ppi;
    int32_t symbol;
};

class ExtDialogDpiTest : public ::testing::TestWithParam<DpiCase>
{
};

TEST_P(ExtDialogDpiTest, ChoosesTheSymbolSizeAndShowsItAtThatSize)
{
    // PixelsPerInchAt is shared by all dialogs, so the old function is kept and put back as soon
    // as Execute returns; otherwise later tests would see this resolution.
    const auto saved = TExtDialog::PixelsPerInchAt;
    const int32_t ppi = GetParam().ppi;
    TExtDialog::PixelsPerInchAt = [ppi](const QPoint &) {
        return ppi;
    };
    TExtDialog dialog;
    dialog.DialogType = mtWarning;
    dialog.Info = {QStringLiteral("Achtung")};
    QSize box;
    Answer(dialog, [&box](TExtDlgWindow &window) {
        // Measured before the click, while the window is still up.
        box = window.findChild<QWidget *>(QStringLiteral("PaintBox"))->size();
        ClickButton(window, "Btn1");
    });
    dialog.Execute();
    TExtDialog::PixelsPerInchAt = saved;
    EXPECT_EQ(dialog.SymbolPixels(), GetParam().symbol);
    EXPECT_NEAR(box.width(), GetParam().symbol, 1);
}

// The rows agree with scaling 32 by ppi / 96 and taking the next of 32, 48 and 64 that is large
// enough: 120 gives 40 and so 48, 144 gives exactly 48, and 150 gives 50 and so 64.
INSTANTIATE_TEST_SUITE_P(
    Screens,
    ExtDialogDpiTest,
    ::testing::Values(DpiCase {96, 32}, DpiCase {120, 48}, DpiCase {144, 48}, DpiCase {150, 64}));

TEST(ExtDialog, LayoutOfTextSymbolAndRow)
{
    // A custom message without symbol starts its text at 10; a short text widens to the row.
    TExtDialog dialog;
    dialog.Info = {QStringLiteral("Kurz")};
    dialog.SetBtnSystem({mbYes, mbNo, mbCancel});
    TRect text;
    int32_t rowRight = 0;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t rowTop = 0;
    Answer(dialog, [&](TExtDlgWindow &window) {
        EXPECT_EQ(window.findChild<QWidget *>(QStringLiteral("PaintBox")), nullptr);
        text = window.TextRect;
        auto *last = window.findChild<TImgButton *>(QStringLiteral("Btn3"));
        // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge
        // behind the button.
        rowRight = last->geometry().right() + 1;
        rowTop = window.findChild<TImgButton *>(QStringLiteral("Btn1"))->y();
        EXPECT_EQ(window.findChild<TImgButton *>(QStringLiteral("Btn1"))->x(), 15);
        clientWidth = window.width();
        clientHeight = window.height();
        ClickButton(window, "Btn1");
    });
    dialog.Execute();
    EXPECT_EQ(text.Left, 10);
    // The text keeps 10 pixels to both window edges and the row keeps 15. With the window ending
    // at rowRight + 15, the text therefore ends at rowRight + 5.
    EXPECT_EQ(text.Right, rowRight + 5);
    EXPECT_EQ(clientWidth, rowRight + 15);
    EXPECT_EQ(rowTop, text.Bottom + 12 + 6);
    EXPECT_GE(clientHeight, 55);

    // A long text centres the row under it.
    dialog.Info
        = {QStringLiteral("Eine sehr viel längere Meldung, die weit über die Knöpfe reicht.")};
    int32_t leftGap = 0;
    int32_t rightGap = 0;
    Answer(dialog, [&](TExtDlgWindow &window) {
        leftGap = window.findChild<TImgButton *>(QStringLiteral("Btn1"))->x();
        rightGap = window.width()
            - (window.findChild<TImgButton *>(QStringLiteral("Btn3"))->geometry().right() + 1);
        ClickButton(window, "Btn1");
    });
    dialog.Execute();
    // A gap above the usual 15 shows that the text, not the row, set the width this time.
    EXPECT_GT(leftGap, 15);
    EXPECT_NEAR(leftGap, rightGap, 1); // the row sits in the middle
}

// A title longer than the text and the buttons need widens the window: the title bar shows it
// whole beside its buttons (the application font in bold, as most window managers draw titles,
// with 100 pixels for the bar's buttons), and the row stays in the middle.
TEST(ExtDialog, TheWindowIsWideEnoughForItsTitle)
{
    for (const char *titel : {"Datei nicht gefunden!", "Fehler beim Lesen der Layout-Datei:",
                              "Datei kann nicht geöffnet werden!"}) {
        // Names the title in a failure message, since all three pass through the same checks.
        SCOPED_TRACE(titel);
        TExtDialog dialog;
        dialog.DialogType = mtError;
        dialog.Title = QString::fromUtf8(titel);
        // Kept short so that the title alone decides the width.
        dialog.Info = {QStringLiteral("Kurz.")};
        int32_t breite = 0;
        int32_t links = 0;
        int32_t rechts = 0;
        Answer(dialog, [&](TExtDlgWindow &window) {
            breite = window.width();
            auto *knopf = window.findChild<TImgButton *>(QStringLiteral("Btn1"));
            links = knopf->x();
            rechts = window.width() - (knopf->geometry().right() + 1);
            ClickButton(window, "Btn1");
        });
        dialog.Execute();
        QFont fett = QApplication::font();
        fett.setBold(true);
        EXPECT_GE(breite, QFontMetrics(fett).horizontalAdvance(dialog.Title) + 100);
        EXPECT_NEAR(links, rechts, 1);
    }
}

// One row of buttons and the captions expected on it from left to right, with & before the access
// key.
struct AccessKeyCase
{
    const char *name;
    TBtnSystemSet system;
    std::vector<const char *> own;
    // A value other than 0 adds the Help button at the end of the row, as the case with 12 shows;
    // 0 leaves it out.
    int32_t help;
    std::vector<const char *> captions;
};

class ExtDialogAccessKeyTest : public ::testing::TestWithParam<AccessKeyCase>
{
};

// The standard buttons answer from the keyboard: each gets a letter of its own, the first of its
// caption no other button of the row has; captions a caller wrote stay as written.
TEST_P(ExtDialogAccessKeyTest, EveryStandardButtonHasAKeyOfItsOwn)
{
    const AccessKeyCase &c = GetParam();
    TExtDialog dialog;
    dialog.Info = {QStringLiteral("Frage")};
    dialog.SetBtnSystem(c.system);
    for (const char *caption : c.own)
        dialog.AddButton(QString::fromUtf8(caption), true, -1, -1);
    dialog.HelpContext = c.help;
    QStringList captions;
    Answer(dialog, [&captions](TExtDlgWindow &window) {
        // The buttons are named Btn1, Btn2 and so on without a gap, so the first name not found
        // ends the row.
        for (int i = 1;; ++i) {
            auto *button = window.findChild<TImgButton *>(QStringLiteral("Btn%1").arg(i));
            if (!button)
                break;
            captions.append(button->text());
        }
        // Ends the dialog without pressing a button, as only the captions matter here.
        window.done(mrCancel);
    });
    dialog.Execute();
    QStringList expected;
    for (const char *caption : c.captions)
        expected.append(QString::fromUtf8(caption));
    EXPECT_EQ(captions, expected) << c.name;
}

// In the second case Abbrechen takes A, so Alle moves on to its l. In the third the caller's
// "&Alle übernehmen" holds A although it stands further right, so Abbrechen moves to b. "Anwenden"
// came without a key and gets none.
INSTANTIATE_TEST_SUITE_P(
    Rows,
    ExtDialogAccessKeyTest,
    ::testing::Values(AccessKeyCase {"yes, no, cancel",
                                     TBtnSystemSet {mbYes, mbNo, mbCancel},
                                     {},
                                     0,
                                     {"&Ja", "&Nein", "&Abbrechen"}},
                      AccessKeyCase {
                          "two buttons starting with A",
                          TBtnSystemSet {mbOK, mbAbort, mbRetry, mbIgnore, mbAll},
                          {},
                          12,
                          {"&OK", "&Abbrechen", "&Wiederholen", "&Ignorieren", "A&lle", "&Hilfe"}},
                      AccessKeyCase {"own captions keep their keys",
                                     TBtnSystemSet {mbOK, mbCancel},
                                     {"&Alle übernehmen", "Anwenden"},
                                     0,
                                     {"&OK", "A&bbrechen", "&Alle übernehmen", "Anwenden"}}));

// Alt and the letter press the button, as a click would.
TEST(ExtDialog, AltAndTheLetterAnswers)
{
    TExtDialog dialog;
    dialog.Info = {QStringLiteral("Möchten Sie die Änderungen speichern?")};
    dialog.SetBtnSystem({mbYes, mbNo, mbCancel});
    // Becomes true if the window is still open after the wait. It tells a missed key press apart
    // from an answer.
    bool offen = false;
    Answer(dialog, [&offen](TExtDlgWindow &window) {
        // Shortcuts reach the active window only, as the window manager makes a new one.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
        // The button shows itself pressed for a moment before it answers.
        offen = !QTest::qWaitFor([&] { return !window.isVisible(); }, 2000);
        // Without this a missed shortcut would leave Execute blocked and the test hanging instead
        // of failing.
        if (offen)
            window.done(mrCancel);
    });
    EXPECT_EQ(dialog.Execute(), mrNo);
    EXPECT_FALSE(offen);
}

// Buttons, the letters typed one after the other and the expected result, where -1 means that no
// letter answered.
struct LetterCase
{
    const char *name;
    TBtnSystemSet system;
    std::vector<const char *> own;
    std::vector<QChar> keys; // typed in turn, without Alt
    int32_t result;
};

// googletest finds this overload by the argument's type and prints the case name; otherwise it
// would print the bytes of the struct.
void PrintTo(const LetterCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExtDialogLetterTest : public ::testing::TestWithParam<LetterCase>
{
};

// As the platform's message boxes do, a button's letter alone answers: no control of the window
// takes typed letters. A letter no button has does nothing; a disabled button's does nothing.
TEST_P(ExtDialogLetterTest, TheLetterAloneAnswers)
{
    const LetterCase &c = GetParam();
    TExtDialog dialog;
    dialog.Info = {QStringLiteral("Möchten Sie die Änderungen speichern?")};
    dialog.SetBtnSystem(c.system);
    for (const char *caption : c.own)
        dialog.AddButton(QString::fromUtf8(caption), true, -1, -1);
    bool offen = false;
    Answer(dialog, [&c, &offen](TExtDlgWindow &window) {
        for (const QChar taste : c.keys) {
            // Qt's key codes for these letters equal their capital character codes, so 'n' is
            // first turned into 'N', which is Qt::Key_N.
            const Qt::Key key = Qt::Key(taste.toUpper().unicode());
            // A capital is typed as on a keyboard, with Shift held; it must press the same button
            // as the small letter.
            const Qt::KeyboardModifiers shift
                = taste.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
            QTest::keyClick(&window, key, shift);
        }
        // The button shows itself pressed for a moment before it answers.
        offen = !QTest::qWaitFor([&] { return !window.isVisible(); }, 2000);
        // No button in the table gives -1, so this result stands for "nothing answered". The case
        // with x waits out the full 2000 milliseconds before it gets here.
        if (offen)
            window.done(-1);
    });
    EXPECT_EQ(dialog.Execute(), c.result) << c.name;
    EXPECT_EQ(offen, c.result == -1) << c.name;
}

// In the last case q matches no button and must leave the dialog ready for n. That letter belongs
// to "A&nzeigen", the second own button, so the result is 2.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    ExtDialogLetterTest,
    ::testing::Values(
        LetterCase {"n is Nein", TBtnSystemSet {mbYes, mbNo, mbCancel}, {}, {u'n'}, mrNo},
        LetterCase {"j is Ja", TBtnSystemSet {mbYes, mbNo, mbCancel}, {}, {u'j'}, mrYes},
        LetterCase {"a capital A is Abbrechen",
                    TBtnSystemSet {mbYes, mbNo, mbCancel},
                    {},
                    {u'A'},
                    mrCancel},
        LetterCase {
            "a letter no button has does nothing", TBtnSystemSet {mbYes, mbNo}, {}, {u'x'}, -1},
        LetterCase {"an own caption's letter, after one that is none",
                    TBtnSystemSet {mbOK},
                    {"&Weiter", "A&nzeigen"},
                    {u'q', u'n'},
                    2}));

TEST(ExtDialog, PlaysTheSoundOfItsType)
{
    std::vector<TMessageBeep> beeps;
    // The hook holds a reference to the local beeps, so it has to be removed before this test
    // returns.
    SetMessageBeepHook([&beeps](TMessageBeep beep) { beeps.push_back(beep); });
    TExtDialog dialog;
    dialog.DialogType = mtWarning;
    Answer(dialog, [](TExtDlgWindow &window) { ClickButton(window, "Btn1"); });
    dialog.Execute();
    // With both switches off the second showing must add nothing, which leaves the single
    // Exclamation of the first.
    dialog.ModulSound = false;
    dialog.Sound = false;
    Answer(dialog, [](TExtDlgWindow &window) { ClickButton(window, "Btn1"); });
    dialog.Execute();
    SetMessageBeepHook(nullptr);
    EXPECT_EQ(beeps, std::vector<TMessageBeep> {TMessageBeep::Exclamation});
}

TEST(ExtDialog, ArgumentsAreNeverAFormat)
{
    TExtDialog dialog;
    dialog.Info = {QStringLiteral("Datei %s fehlt")};
    QString shown;
    Answer(dialog, [&shown](TExtDlgWindow &window) {
        shown = window.ShownText;
        ClickButton(window, "Btn1");
    });
    dialog.ExecuteParams({QStringLiteral("a%s%d&b")});
    // Only the %s of the message is replaced. The %s, %d and & inside the argument come out
    // unchanged, and the message line ends with a newline.
    EXPECT_EQ(shown, QStringLiteral("Datei a%s%d&b fehlt\n"));
    // A number does not fit %s. The exception has to come before the window is shown: no answer is
    // queued here, so a shown dialog would block the test.
    EXPECT_THROW(dialog.ExecuteParams({int64_t(1)}), std::exception);
    EXPECT_FALSE(dialog.IsVisible());
}

TEST(ExtDialog, CheckBoxStateComesBack)
{
    TExtDialog dialog;
    dialog.CheckBoxCaption = QStringLiteral("Diese Meldung nicht mehr anzeigen.");
    Answer(dialog, [](TExtDlgWindow &window) {
        window.findChild<QCheckBox *>(QStringLiteral("CheckBox"))->setChecked(true);
        ClickButton(window, "Btn1");
    });
    dialog.Execute();
    // Read after the window has closed, so the state must have been copied back to the dialog
    // object.
    EXPECT_TRUE(dialog.CheckBoxChecked);
}

TEST(OrvApplication, AnErrorReachingTheLoopShowsTheProgramError)
{
    QString title;
    QString text;
    // This is the dialog object HandleException shows, so the answers have to be queued on it.
    // Both errors below use the same one.
    TExtDialog &dialog = DlgProgramError();
    Answer(dialog, [&](TExtDlgWindow &window) {
        title = window.windowTitle();
        text = window.ShownText;
        ClickButton(window, "Btn1");
    });
    // make_exception_ptr wraps the exception without throwing it, so the handler can be called
    // directly.
    TOrvApplication::HandleException(std::make_exception_ptr(Exception(QStringLiteral("Kaputt"))));
    EXPECT_EQ(title, QStringLiteral("Schwerer Programm-Fehler"));
    EXPECT_TRUE(text.contains(QStringLiteral("Kaputt")));
    EXPECT_TRUE(text.contains(QStringLiteral("Es wird empfohlen, das Programm zu beenden!")));

    Answer(dialog, [&](TExtDlgWindow &window) {
        text = window.ShownText;
        ClickButton(window, "Btn1");
    });
    // Running out of memory is reported with a reason in the program's own words, not with the
    // text of the exception.
    TOrvApplication::HandleException(std::make_exception_ptr(std::bad_alloc()));
    EXPECT_TRUE(text.contains(QStringLiteral("Grund: Kein Arbeitsspeicher mehr verfügbar.")));
}

TEST(ExtInputQuery, ConfirmsOnlyANonEmptyText)
{
    QString value = QStringLiteral("alt");
    // There is no TExtDialog here for Answer to work on, so a plain timer looks up the modal form
    // once the query has opened it.
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<TDlgForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // Spaces alone count as empty, so OK stays disabled until real text is entered.
        form->FEdit->setText(QStringLiteral("   "));
        EXPECT_FALSE(form->FBtnOK->isEnabled());
        form->FEdit->setText(QStringLiteral("neu"));
        form->FBtnOK->click();
    });
    EXPECT_TRUE(ExtInputQuery(QStringLiteral("Name"), QStringLiteral("Neuer Name:"), value, 0, 20));
    EXPECT_EQ(value, QStringLiteral("neu"));
}

TEST(PreviewBackground, WhiteBehindDarkFontsGreyBehindLightOnes)
{
    EXPECT_EQ(PreviewBackgroundColor(MakeGPColor(0, 0, 0)), MakeGPColor(255, 255, 255));
    // Yellow has a brightness of 0.3 * 255 + 0.6 * 255 = 229.5, which is not below 192, so it gets
    // grey. Black has 0 and gets white.
    EXPECT_EQ(PreviewBackgroundColor(MakeGPColor(255, 255, 0)), MakeGPColor(128, 128, 128));
    // 0.3 * 200 + 0.6 * 200 + 0.1 * 110 = 191: still below 192.
    EXPECT_EQ(PreviewBackgroundColor(MakeGPColor(200, 200, 110)), MakeGPColor(255, 255, 255));
}

// --- picture ---

QImage Shot(TExtDialog &dialog, std::function<int32_t()> show)
{
    QImage image;
    Answer(dialog, [&image](TExtDlgWindow &window) {
        // The caption above the client area, as the window manager would show it.
        const QImage client = window.grab().toImage();
        image = QImage(client.width(), client.height() + 18, QImage::Format_ARGB32);
        image.fill(QColor(60, 90, 150));
        QPainter painter(&image);
        painter.setPen(Qt::white);
        QFont bold = QApplication::font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(QRect(4, 0, client.width() - 8, 18), Qt::AlignCenter,
                         window.windowTitle());
        painter.drawImage(0, 18, client);
        // Only a button with a modal result closes the window. The loop stops after the first one,
        // since its click ends the dialog.
        for (TImgButton *button : window.findChildren<TImgButton *>())
            if (button->ModalResult() != mrNone) {
                button->click();
                return;
            }
    });
    show();
    return image;
}

TEST(ExtDlgArtifacts, MessageDialogs)
{
    // The pictures are made only on request. The test judges no look; it fails only if a dialog
    // does not come up as expected or the sheet cannot be saved.
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for";
    std::vector<QImage> shots;
    const TMsgDlgType types[] = {mtWarning, mtError, mtInformation, mtConfirmation, mtCustom};
    for (TMsgDlgType type : types) {
        TExtDialog dialog;
        dialog.DialogType = type;
        dialog.Info = {QStringLiteral("Eine Meldung dieser Art."), QStringLiteral("Zweite Zeile.")};
        if (type == mtConfirmation)
            dialog.SetBtnSystem({mbYes, mbNo, mbCancel});
        shots.push_back(Shot(dialog, [&dialog] { return dialog.Execute(); }));
    }
    {
        // A title longer than text and buttons; a question answered by access keys.
        TExtDialog dialog;
        dialog.DialogType = mtError;
        dialog.Title = QStringLiteral("Fehler beim Lesen der Layout-Datei:");
        dialog.Info = {QStringLiteral("Die Datei ist beschädigt.")};
        shots.push_back(Shot(dialog, [&dialog] { return dialog.Execute(); }));
        // The same dialog object is shown again with new contents; Execute and ExecuteParams can
        // be called on it repeatedly.
        dialog.DialogType = mtConfirmation;
        dialog.Title = QStringLiteral("Änderungen speichern?");
        dialog.Info = {QStringLiteral("Möchten Sie die Änderungen in \"%s\" speichern?")};
        dialog.SetBtnSystem({mbYes, mbNo, mbCancel});
        shots.push_back(Shot(
            dialog, [&dialog] { return dialog.ExecuteParams({QStringLiteral("<ohne Namen>")}); }));
    }
    {
        TExtDialog dialog;
        dialog.DialogType = mtWarning;
        dialog.Title = QStringLiteral("Fehlerhafter Wert!");
        dialog.Info = {QStringLiteral("Der eingegebene Wert muss"),
                       QStringLiteral("zwischen %s und %s liegen!")};
        shots.push_back(Shot(dialog, [&dialog] {
            return dialog.ExecuteParams({QStringLiteral("0"), QStringLiteral("50")});
        }));
    }
    {
        TExtDialog dialog;
        dialog.DialogType = mtInformation;
        dialog.NewStyle = true;
        dialog.SymbolIndex = 11;
        dialog.Info = {QStringLiteral("Neue Funktionen sind verfügbar.")};
        dialog.CheckBoxCaption = QStringLiteral("Diese Meldung nicht mehr anzeigen.");
        dialog.Bevel = TBevelSize::bsAll;
        shots.push_back(Shot(dialog, [&dialog] { return dialog.Execute(); }));
    }
    {
        // The balloon points at a widget, so the host is placed and shown first, and it outlives
        // the call.
        QWidget host;
        host.resize(200, 40);
        host.move(300, 200);
        host.show();
        TExtDialog dialog;
        dialog.Title = QStringLiteral("Hinweis");
        dialog.Info = {QStringLiteral("Ein Ballon zeigt auf sein Feld.")};
        shots.push_back(Shot(dialog, [&] { return dialog.ShowBalloon(&host, 0); }));
    }
    // The symbols in their three sizes.
    QImage symbols(50 * 34, 34 + 50 + 66, QImage::Format_ARGB32);
    symbols.fill(Qt::white);
    {
        QPainter painter(&symbols);
        for (int i = 0; i < 50; ++i) {
            painter.drawImage(i * 34, 0, DMExtDlgSymbols().ExtDlgSymbols32.Image(i));
            // A 48 pixel symbol is wider than one column of 34, so only every second is drawn, 68
            // apart. For 64 pixels every third is drawn, 102 apart.
            if (i % 2 == 0)
                painter.drawImage(i * 34, 34, DMExtDlgSymbols().ExtDlgSymbols48.Image(i));
            if (i % 3 == 0)
                painter.drawImage(i * 34, 84, DMExtDlgSymbols().ExtDlgSymbols64.Image(i));
        }
    }
    int width = symbols.width();
    int height = symbols.height() + 10;
    int x = 0;
    int rowHeight = 0;
    std::vector<QPoint> places;
    int y = symbols.height() + 10;
    // Places the shots in rows with gaps of 10. On a width of 1700, shots of 600 sit at 0 and 610;
    // the third would reach 1820 and starts a new row below the tallest of the row before.
    for (const QImage &shot : shots) {
        if (x + shot.width() > width) {
            x = 0;
            y += rowHeight + 10;
            rowHeight = 0;
        }
        places.push_back(QPoint(x, y));
        x += shot.width() + 10;
        rowHeight = std::max(rowHeight, shot.height());
    }
    // The last row has not been added to y yet, so its height is included here.
    height = y + rowHeight + 10;
    QImage sheet(width, height, QImage::Format_ARGB32);
    sheet.fill(QColor(200, 205, 215));
    QPainter painter(&sheet);
    painter.drawImage(0, 0, symbols);
    for (size_t i = 0; i < shots.size(); ++i)
        painter.drawImage(places[i], shots[i]);
    // Painting has to be finished before the image is saved.
    painter.end();
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("message-dialogs.png"))));
}

} // namespace
