/*
 * Drives the text frame with key events and button clicks and compares the field's text and font,
 * the memo's content and the number of OnChange calls. SetInfos binds one of two fields to the
 * frame. Typing writes into the bound field at each key and starts a timer, and a run of typing is
 * announced once: when the timer runs out, when CommitText is called or when another field is
 * bound. The fields sit in an area of a test layout, so the layout is built before them and
 * outlives them.
 */
#include "props/Frame_Text.h"

#include "SonderzeichenAnswers.h"

#include "controls/PromptEditing.h"
#include "document/DocumentTestSupport.h"
#include "document/FelderBasis.h"
#include "props/Frame_TextInfos.h"
#include "text/TextInfo.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Adds nothing to the text base, so the tests see only what the frame does to text and font.
class TFrameTextFeld : public TFeldTextBasis
{
public:
    explicit TFrameTextFeld(TLayoutBereich *Bereich)
        : TFeldTextBasis(ftForm, Bereich, 0, 0, nullptr)
    {
    }
};

class FraTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The page has to exist before Area() looks up its first area, on which both fields are
        // built.
        Layout.AddPage(0);
        SetFeldLayout(&Layout);
        Feld = std::make_unique<TFrameTextFeld>(Area());
        Anderes = std::make_unique<TFrameTextFeld>(Area());
        // Keeps the text Feld has at the moment of the notice, so a test can tell what had been
        // stored when the notice came.
        Frame.OnChange = [this](QObject *) {
            ++Changes;
            TextsAtChange << Feld->Text();
        };
        // Widget focus takes effect only in an active window, so the frame is shown and activated
        // before a test sends keys to the memo.
        Frame.show();
        QApplication::setActiveWindow(&Frame);
    }
    void TearDown() override
    {
        // OnChange writes to Changes and TextsAtChange, which are declared after Frame and so
        // destroyed before it. Unbinding here happens while they and both fields still exist.
        Frame.SetInfos(nullptr, nullptr, QString(), nullptr);
        SetFeldLayout(nullptr);
    }
    TLayoutBereich *Area() const { return Layout.GetSeite(0, 0)->FindBereich(0); }
    // The children are found by object name; findChild returns null if a name no longer matches.
    TPromptMemo *Memo() { return Frame.findChild<TPromptMemo *>(QStringLiteral("MmText")); }
    QTimer *Timer() { return Frame.findChild<QTimer *>(QStringLiteral("Timer1")); }

    // Declared first and so destroyed last, after the fields built on its area.
    test::TTestLayout Layout;
    std::unique_ptr<TFrameTextFeld> Feld;
    std::unique_ptr<TFrameTextFeld> Anderes;
    TFraTextInfos Infos;
    TFraText Frame;
    int Changes = 0;
    QStringList TextsAtChange;
};

TEST_F(FraTextTest, FastTypingUpdatesTheTextAtEveryKeyAndAnnouncesItOnce)
{
    Feld->SetText(QStringLiteral("Alt"));
    Infos.SetInfos(&Feld->TextInfo(), TTextRichtungen {trGeschwungen});
    Frame.SetInfos(Feld.get(), nullptr, QStringLiteral("Text eingeben"), &Infos);
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("Alt"));
    ASSERT_NE(Timer(), nullptr);
    EXPECT_EQ(Timer()->interval(), 500);
    Memo()->setFocus();
    Memo()->moveCursor(QTextCursor::End);
    // The line break is sent as Return and stored as CR LF, so after the five keys the field holds
    // "Altab\r\ncd".
    const QString Keys = QStringLiteral("ab\ncd");
    QString Expected = QStringLiteral("Alt");
    for (QChar Key : Keys) {
        if (Key == QLatin1Char('\n')) {
            QTest::keyClick(Memo(), Qt::Key_Return);
            Expected += QStringLiteral("\r\n");
        } else {
            QTest::keyClick(Memo(), Key.toLatin1());
            Expected += Key;
        }
        // The field is checked after each key: the text is stored at once, and only the notice
        // waits for the timer.
        EXPECT_EQ(Feld->Text(), Expected);
        EXPECT_TRUE(Timer()->isActive());
    }
    EXPECT_EQ(Changes, 0);
    // The pause runs out once, after the last key.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Changes > 0; }, 5000));
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Timer()->isActive());
    // The layout frame hears of the second line.
    EXPECT_FALSE(Infos.findChild<QRadioButton *>(QStringLiteral("RBRichtSenkrecht"))->isEnabled());
}

TEST_F(FraTextTest, LoadingRaisesNothing)
{
    Feld->SetText(QStringLiteral("Zeile 1\r\nZeile 2"));
    Feld->TextInfo().FAlignmentH = StringAlignmentFar;
    Frame.SetInfos(Feld.get(), nullptr, QString(), nullptr);
    // Binding the other field in between makes the memo refill twice. A refill taken for typing
    // would start the timer or raise a change.
    Frame.SetInfos(Anderes.get(), nullptr, QString(), nullptr);
    Frame.SetInfos(Feld.get(), nullptr, QString(), nullptr);
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(Memo()->Alignment(), Qt::AlignRight);
    EXPECT_EQ(Feld->Text(), QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_FALSE(Timer()->isActive());
    EXPECT_EQ(Changes, 0);
}

TEST_F(FraTextTest, TypedTextIsAnnouncedForItsOwnFieldBeforeAnotherIsShown)
{
    Frame.SetInfos(Feld.get(), nullptr, QString(), nullptr);
    Memo()->setFocus();
    QTest::keyClicks(Memo(), QStringLiteral("xy"));
    // The 500 ms pause is still running here, so binding the other field has to announce "xy"
    // first, while the frame still belongs to Feld.
    Frame.SetInfos(Anderes.get(), nullptr, QString(), nullptr);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(TextsAtChange, QStringList {QStringLiteral("xy")});
    EXPECT_EQ(Anderes->Text(), QString());
    EXPECT_FALSE(Timer()->isActive());
    Frame.CommitText(); // nothing pending any more
    EXPECT_EQ(Changes, 1);
}

TEST_F(FraTextTest, CtrlMinusInsertsTheConditionalHyphenMark)
{
    Frame.SetInfos(Feld.get(), nullptr, QString(), nullptr);
    Memo()->setFocus();
    QTest::keyClicks(Memo(), QStringLiteral("Kalen"));
    QTest::keyClick(Memo(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClicks(Memo(), QStringLiteral("der"));
    EXPECT_EQ(Feld->Text(), QStringLiteral("Kalen\u00A6der"));
    Frame.CommitText();
    EXPECT_EQ(Changes, 1);
}

TEST_F(FraTextTest, StyleButtonsMakeTheFieldsOwnFontFromTheOneItShows)
{
    Frame.SetInfos(Feld.get(), nullptr, QString(), nullptr);
    // With no font of its own the field reports the area's font, whose name must survive when the
    // bold button gives the field its own.
    ASSERT_TRUE(Feld->UseParentFont());
    const QString AreaFont = Feld->TextFont().Name();
    auto *Fett = Frame.findChild<QToolButton *>(QStringLiteral("BtnFSFett"));
    ASSERT_TRUE(Fett->isEnabled());
    Fett->click();
    EXPECT_FALSE(Feld->UseParentFont());
    EXPECT_TRUE(Feld->TextFont().Bold());
    EXPECT_EQ(Feld->TextFont().Name(), AreaFont);
    EXPECT_TRUE(Fett->isChecked());
    EXPECT_EQ(Changes, 1);
    Frame.findChild<QToolButton *>(QStringLiteral("BtnFSBereichSchrift"))->click();
    EXPECT_TRUE(Feld->UseParentFont());
    EXPECT_EQ(Changes, 2);
}

TEST_F(FraTextTest, SpecialCharacterInAnotherFontSwitchesTheFieldOnlyWhenAgreed)
{
    // Button is the answer given to the font question, Switched whether the field then takes the
    // chosen font.
    struct Case
    {
        const char *Button;
        bool Switched;
    };
    for (const Case &C : {Case {"Btn2", false}, Case {"Btn1", true}}) {
        Feld->SetText(QString());
        Feld->SetUseParentFont(true);
        Changes = 0;
        Frame.SetInfos(Feld.get(), nullptr, QString(), nullptr);
        const QString AreaFont = Feld->TextFont().Name();
        QString Chosen;
        // Has to be set up before the button is clicked, because the dialog is handled within that
        // click and the results are checked right after it.
        test::WhenShown([&Chosen, &AreaFont](TDlgSonderzeichen &Dlg) {
            // A family other than the area's is what makes the font question come up.
            Chosen = test::ChooseOtherFamily(Dlg, AreaFont);
            test::ChooseChar(Dlg, 0xA9);
            Dlg.BtnInsert->click();
        });
        test::TFontQuestionAnswer Answer(C.Button);
        Frame.findChild<QToolButton *>(QStringLiteral("BtnFSSonderzeichen"))->click();
        EXPECT_EQ(Feld->Text(), QStringLiteral("\u00A9")) << C.Button;
        EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("\u00A9"));
        EXPECT_EQ(Feld->UseParentFont(), !C.Switched);
        EXPECT_EQ(Feld->TextFont().Name(), C.Switched ? Chosen : AreaFont);
        EXPECT_EQ(Changes, 1); // the insertion is one change, with no second one after the pause
        EXPECT_FALSE(Timer()->isActive());
    }
}

TEST_F(FraTextTest, CancelledSpecialCharacterChangesNothing)
{
    Feld->SetText(QStringLiteral("ab"));
    Frame.SetInfos(Feld.get(), nullptr, QString(), nullptr);
    test::WhenShown([](TDlgSonderzeichen &Dlg) { Dlg.BtnClose->click(); });
    Frame.findChild<QToolButton *>(QStringLiteral("BtnFSSymbole"))->click();
    EXPECT_EQ(Feld->Text(), QStringLiteral("ab"));
    EXPECT_EQ(Changes, 0);
}

} // namespace
} // namespace opv
