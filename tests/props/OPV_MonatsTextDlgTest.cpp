/*
 * Runs the modal dialog for one month's text of a calendar field and checks what is left in the
 * field after accepting or cancelling. Run queues a step, starts the dialog through Execute and
 * returns its result, so each step works on the open dialog and the field is examined afterwards.
 * Cancelled runs are judged by the field's written bytes. The dialog is one shared instance that
 * keeps its page from run to run, so a step cannot assume which page is in front.
 */
#include "props/OPV_MonatsTextDlg.h"

#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldText.h"
#include "controls/PromptEditing.h"
#include "document/DocumentTestSupport.h"
#include "props/Frame_Schrift.h"
#include "props/Frame_SchriftEffekte.h"
#include "props/Frame_TextInfos.h"
#include "support/StreamBytes.h"
#include "text/FontInfo.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace opv {
namespace {

QByteArray MonatsFeldBytes(const TFeldText &Feld)
{
    return test::Written([&](TWriter &w) { Feld._Write(w); });
}

class DlgMonatsTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Layout.AddPage(0);
        SetFeldLayout(&Layout);
        Feld = std::make_unique<TFeldText>(Layout.GetSeite(0, 0)->FindBereich(0), nullptr, 0, 0);
        Feld->FTextType = ttMon;
        auto januar = NewMonatsText();
        januar->mtText = QStringLiteral("Neujahr");
        // Gives January effects of its own, so that a run on month 0 opens with RBEffekteDefined
        // ticked, unlike a month without a record.
        januar->mtUseParentSInfo = false;
        Feld->SetMonatsText(0, std::move(januar));
    }
    void TearDown() override { SetFeldLayout(nullptr); }

    // Runs Step inside the dialog's modal run; a step that leaves it open fails and closes it.
    bool Run(int32_t Monat, std::function<void(TDlgMonatsText &)> Step)
    {
        // Queued first, because Execute returns only when the dialog has closed; the timer then
        // fires in the dialog's event loop. The captured copy of Step keeps the call independent
        // of this function's parameter.
        QTimer::singleShot(0, qApp, [Step] {
            TDlgMonatsText &dialog = TDlgMonatsText::Instance();
            ASSERT_TRUE(dialog.isVisible());
            Step(dialog);
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog.reject();
            }
        });
        return TDlgMonatsText::Execute(Feld.get(), Monat, nullptr);
    }
    static void Tippen(TDlgMonatsText &Dialog, const QString &Text)
    {
        // An earlier run may have left another page in front, and a memo on a hidden page cannot
        // take the keyboard focus. With the caret at the end the keys are appended: x typed for
        // January gives Neujahrx.
        Dialog.PageControl->setCurrentIndex(0);
        Dialog.MmText->setFocus();
        Dialog.MmText->moveCursor(QTextCursor::End);
        QTest::keyClicks(Dialog.MmText, Text);
    }

    test::TTestLayout Layout;
    std::unique_ptr<TFeldText> Feld;
};

TEST_F(DlgMonatsTextTest, CancellingLeavesTheFieldsBytesUnchanged)
{
    const QByteArray vorher = MonatsFeldBytes(*Feld);
    // A month without text, edited in every way and cancelled.
    const bool ok = Run(4, [](TDlgMonatsText &Dialog) {
        // Month 4 has no record in the field, yet the open dialog has one to edit. Cancelling must
        // not leave it behind in the field.
        EXPECT_NE(Dialog.MonatsText(), nullptr);
        Tippen(Dialog, QStringLiteral("Mai"));
        Dialog.BtnFSFett->click();
        Dialog.RBEffekteDefined->click();
        Dialog.RBTextInfosDefined->click();
        Dialog.BtnCancel->click();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Feld->GetMonatsText(4), nullptr);
    EXPECT_EQ(MonatsFeldBytes(*Feld), vorher);
    // A month with text: its record comes back as it was.
    EXPECT_FALSE(Run(0, [](TDlgMonatsText &Dialog) {
        EXPECT_EQ(Dialog.MmText->toPlainText(), QStringLiteral("Neujahr"));
        EXPECT_TRUE(Dialog.RBEffekteDefined->isChecked());
        Tippen(Dialog, QStringLiteral("!"));
        Dialog.RBEffekteParent->click();
        // Leaves by reject() where the run above used the button, so both ways out are shown to
        // restore the record.
        Dialog.reject();
    }));
    EXPECT_EQ(MonatsFeldBytes(*Feld), vorher);
    EXPECT_EQ(Feld->GetMonatsText(0)->mtText, QStringLiteral("Neujahr"));
}

TEST_F(DlgMonatsTextTest, AcceptingKeepsEveryChangeOfTheMonth)
{
    const bool ok = Run(4, [](TDlgMonatsText &Dialog) {
        EXPECT_EQ(Dialog.PageControl->tabText(0), QStringLiteral("Text für Mai"));
        EXPECT_EQ(Dialog.FraSchrift->RBFontParent->text(), QStringLiteral("Wie Textfeld"));
        EXPECT_EQ(Dialog.FraSchrift->BtnBereich->text(),
                  QStringLiteral("Übernehme Textfeld-Schrift"));
        // New months take everything from the text field.
        EXPECT_TRUE(Dialog.RBEffekteParent->isChecked());
        EXPECT_TRUE(Dialog.RBTextInfosParent->isChecked());
        Tippen(Dialog, QStringLiteral("Mai"));
        Dialog.BtnFSFett->click();
        Dialog.RBTextInfosDefined->click();
        Dialog.BtnOK->click();
    });
    ASSERT_TRUE(ok);
    const TMonatsText *mai = Feld->GetMonatsText(4);
    ASSERT_NE(mai, nullptr);
    EXPECT_EQ(mai->mtText, QStringLiteral("Mai"));
    // Clicking bold was enough to give the month its own font, although the step chose no font
    // option itself. The effects were not touched and still come from the text field.
    EXPECT_FALSE(mai->mtUseParentFont);
    EXPECT_TRUE(mai->mtFontInfo->Bold());
    EXPECT_TRUE(mai->mtUseParentSInfo);
    EXPECT_FALSE(mai->mtUseParentTInfo);
    // The text field's own font stays as it was.
    EXPECT_TRUE(Feld->UseParentFont());
}

TEST_F(DlgMonatsTextTest, TextTypedJustBeforeClosingIsLaidOutAnew)
{
    EXPECT_TRUE(Run(0, [](TDlgMonatsText &Dialog) {
        Tippen(Dialog, QStringLiteral("x"));
        EXPECT_TRUE(Dialog.TimerText->isActive());
        Dialog.BtnOK->click();
    }));
    EXPECT_FALSE(TDlgMonatsText::Instance().TimerText->isActive());
    // Accepting while the timer is still running must stop it and drop the characters already laid
    // out, or the field would go on showing the text without the x.
    EXPECT_FALSE(Feld->HasTextChars());
    EXPECT_EQ(Feld->GetMonatsText(0)->mtText, QStringLiteral("Neujahrx"));
}

// The page is remembered across runs even for different months and after cancelling. The second
// run returns to page 0, because the dialog outlives this test.
TEST_F(DlgMonatsTextTest, TheLastPageIsShownAgain)
{
    EXPECT_FALSE(Run(1, [](TDlgMonatsText &Dialog) {
        Dialog.PageControl->setCurrentIndex(3);
        Dialog.BtnCancel->click();
    }));
    EXPECT_FALSE(Run(2, [](TDlgMonatsText &Dialog) {
        EXPECT_EQ(Dialog.PageControl->currentIndex(), 3);
        Dialog.PageControl->setCurrentIndex(0);
        Dialog.BtnCancel->click();
    }));
}

} // namespace
} // namespace opv
