/*
 * Exercises the text caret: typing, backspace, moves between characters and lines, paragraph
 * splits, overwriting, undo and the delayed change notice. The fixture's Make sets up the text,
 * PlaceAt puts the caret at a paragraph index and character count, and the results are read back
 * through AsString, ParaIdx and CharCount. AsString closes a paragraph with CR LF, which the
 * expected strings therefore carry. Tests that depend on line breaks call FormatText with a narrow
 * width before they move the caret.
 */
#include "text/MyFormText_Caret.h"

#include "FormTextTestSupport.h"
#include "text/MyFormText.h"
#include "text/MyFormText_Fonts.h"
#include "text/MyFormText_Select.h"

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

struct CaretFixture : formtexttest::FormTextFixture
{
    // Sends the characters one by one through ProcessChar, so a "\b" in the string acts as a
    // backspace key instead of being inserted.
    void Type(const QString &Keys)
    {
        for (const QChar ch : Keys)
            caret->ProcessChar(ch, true);
    }
};

TEST_F(CaretFixture, TypingAtTheCaretBuildsWordsAndSpaces)
{
    Make(QString());
    Type(QStringLiteral("Hallo Welt"));
    EXPECT_EQ(text->AsString(), QStringLiteral("Hallo Welt\r\n"));
    EXPECT_EQ(caret->CharCount(), 10);
    Type(QStringLiteral("\b\b"));
    EXPECT_EQ(text->AsString(), QStringLiteral("Hallo We\r\n"));
}

TEST_F(CaretFixture, BackspaceJoinsParagraphsButNotBeforeTheFirst)
{
    Make(QStringLiteral("eins\rzwei"));
    ASSERT_EQ(text->ParaCount(), 2);
    PlaceAt(0, 0);
    // At the very start there is no paragraph to join with, so the backspace must leave both
    // paragraphs as they are.
    caret->ProcessChar(QChar(8), true);
    EXPECT_EQ(text->AsString(), QStringLiteral("eins\r\nzwei\r\n"));
    PlaceAt(1, 0);
    caret->ProcessChar(QChar(8), true);
    EXPECT_EQ(text->ParaCount(), 1);
    EXPECT_EQ(text->AsString(), QStringLiteral("einszwei\r\n"));
    // The caret lands on the seam, behind the four letters of "eins".
    EXPECT_EQ(caret->CharCount(), 4);
}

TEST_F(CaretFixture, MovesStopAtTheTextsEnds)
{
    Make(QStringLiteral("ab"));
    PlaceAt(0, 0);
    caret->MoveLeft();
    EXPECT_EQ(caret->ParaIdx(), 0);
    EXPECT_EQ(caret->CharCount(), 0);
    caret->MoveTextEnd();
    caret->MoveRight();
    EXPECT_EQ(caret->CharCount(), 2);
    caret->MoveDown(false);
    EXPECT_EQ(caret->ParaIdx(), 0);
}

TEST_F(CaretFixture, EnterSplitsTheParagraphAtTheCaret)
{
    Make(QStringLiteral("Hallo Welt"));
    PlaceAt(0, 6);
    caret->InsertParagraph();
    ASSERT_EQ(text->ParaCount(), 2);
    // Position 6 is behind the space, yet the expected first paragraph is "Hallo" without it.
    EXPECT_EQ(text->AsString(), QStringLiteral("Hallo\r\nWelt\r\n"));
    EXPECT_EQ(caret->ParaIdx(), 1);
    EXPECT_EQ(caret->CharCount(), 0);
}

TEST_F(CaretFixture, TypingBesideAVariableNeverGoesIntoIt)
{
    Make(QStringLiteral("a "));
    PlaceAt(0, 2);
    caret->InsertVariable(QStringLiteral("Name"));
    // The variable takes one caret position although it prints as six characters: "a " covers 0 to
    // 2, so 2 is before the variable and 3 behind it.
    ASSERT_EQ(text->AsString(), QStringLiteral("a «Name»\r\n"));
    // Behind the variable: a new part after it.
    PlaceAt(0, 3);
    Type(QStringLiteral("x"));
    EXPECT_EQ(text->AsString(), QStringLiteral("a «Name»x\r\n"));
    // Overwriting the variable replaces it whole.
    PlaceAt(0, 2);
    caret->SetInsertMode(false);
    Type(QStringLiteral("y"));
    EXPECT_EQ(text->AsString(), QStringLiteral("a yx\r\n"));
}

TEST_F(CaretFixture, OverwriteAtTheParagraphEndInserts)
{
    Make(QStringLiteral("ab"));
    caret->SetInsertMode(false);
    PlaceAt(0, 1);
    // At position 1 the X replaces the b; that leaves the caret at the end, where the Y has
    // nothing to overwrite and is appended.
    Type(QStringLiteral("X"));
    EXPECT_EQ(text->AsString(), QStringLiteral("aX\r\n"));
    Type(QStringLiteral("Y"));
    EXPECT_EQ(text->AsString(), QStringLiteral("aXY\r\n"));
}

TEST_F(CaretFixture, FiftyOneSnapshotsKeepTheNewestFifty)
{
    Make(QString());
    for (int i = 0; i < 51; ++i)
        Type(QStringLiteral("x"));
    EXPECT_EQ(caret->UndoStack().Count(), TMFTUndoStack::MaxItems);
    int undone = 0;
    // Getting back to the empty text would take 51 undos, one for each typed x; the loop ends when
    // CallUndo reports that nothing is left.
    while (caret->CallUndo())
        ++undone;
    EXPECT_EQ(undone, 50);
    // The oldest snapshot went: the first character stays.
    EXPECT_EQ(text->AsString(), QStringLiteral("x\r\n"));
    EXPECT_FALSE(caret->CallUndo());
}

TEST_F(CaretFixture, UndoRestoresTextAndCaret)
{
    Make(QStringLiteral("eins zwei"));
    PlaceAt(0, 4);
    caret->InsertParagraph();
    Type(QStringLiteral("Z"));
    // The first undo takes back the Z, the second the paragraph split.
    ASSERT_TRUE(caret->CallUndo());
    ASSERT_TRUE(caret->CallUndo());
    EXPECT_EQ(text->AsString(), QStringLiteral("eins zwei\r\n"));
    EXPECT_EQ(caret->ParaIdx(), 0);
    EXPECT_EQ(caret->CharCount(), 4);
}

TEST_F(CaretFixture, HomeAndEndStopAtTheLine)
{
    // Three lines in a narrow box.
    Make(QStringLiteral("Eins zwei drei vier fünf sechs sieben acht neun"));
    text->FormatText(200, 400);
    ASSERT_GT(text->GetPara(0)->Lines().Count(), 1);
    PlaceAt(0, 1);
    caret->MoveLineEnd();
    const int32_t lineEnd = caret->CharCount();
    EXPECT_GT(lineEnd, 1);
    EXPECT_LT(lineEnd, 40);
    // The line end lies before the space at which the line wraps, not behind it.
    EXPECT_EQ(text->AsString().mid(lineEnd, 1), QStringLiteral(" "));
    // The first step crosses that space to the start of the second line, the second goes one
    // character into it, so that MoveLineStart has a distance to cover. Called again at the line
    // start, it must not jump to the line above.
    caret->MoveRight();
    caret->MoveRight();
    caret->MoveLineStart();
    EXPECT_EQ(caret->CharCount(), lineEnd + 1);
    caret->MoveLineStart();
    EXPECT_EQ(caret->CharCount(), lineEnd + 1);
}

TEST_F(CaretFixture, UpAndDownKeepTheGoalColumn)
{
    Make(QStringLiteral("Eins zwei drei vier fünf sechs sieben acht neun"));
    text->FormatText(200, 400);
    PlaceAt(0, 3);
    caret->UpdatePosition(true, false);
    const float goal = caret->CurrentPos().X;
    caret->MoveDown(false);
    const int32_t below = caret->CharCount();
    EXPECT_GT(below, 3);
    caret->MoveUp(false);
    EXPECT_EQ(caret->CharCount(), 3);
    // Comparing X as well as the character shows that the trip through the line below has not
    // shifted the goal column.
    EXPECT_FLOAT_EQ(caret->CurrentPos().X, goal);
}

TEST_F(CaretFixture, DelayedChangeRunsOnRequest)
{
    Make(QStringLiteral("ab"));
    TMyFormText master(QStringLiteral("Liberation Sans"), 10, false, false);
    master.SetText(QStringLiteral("ab"), btjustLeft);
    text->SetOrgFormText(&master);
    text->FormatText(600, 400);
    int notices = 0;
    caret->OnChange = [&] {
        ++notices;
    };
    PlaceAt(0, 2);
    Type(QStringLiteral("cd"));
    // Typing changes the edited text at once but leaves the master's text alone until the pending
    // change runs. The two typed characters then produce a single notice.
    EXPECT_TRUE(caret->ChangePending());
    EXPECT_EQ(master.AsString(), QStringLiteral("ab\r\n"));
    caret->RunPendingChange();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(master.AsString(), QStringLiteral("abcd\r\n"));
    EXPECT_FALSE(caret->ChangePending());
}

} // namespace
} // namespace opv
