/*
 * Exercises the special character dialog in three parts: the rich text made for a character code,
 * Execute with a font name and a character, and Execute on a rich text edit. WhenShown has to be
 * called before Execute, because its lambda operates the dialog while Execute is still waiting for
 * a result. The expected results are 1 for an insert, 2 for closing without one and 6 when the
 * chosen font is taken over too.
 */
#include "props/SonderzeichenDlg.h"

#include "SonderzeichenAnswers.h"

#include "controls/CharListBoxes.h"
#include "controls/ExtDlgAnswers.h"
#include "props/FontFamilyBox.h"
#include "text/MyRichEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

using namespace test;

struct RtfCase
{
    uint8_t Code;
    const char *Rtf;
};

class SonderzeichenRtfTest : public ::testing::TestWithParam<RtfCase>
{
};

} // namespace

TEST_P(SonderzeichenRtfTest, IsBuiltFromTheCodeAlone)
{
    EXPECT_EQ(SonderzeichenRTF(GetParam().Code), QByteArray(GetParam().Rtf));
}

// The code appears as two upper-case hex digits: 169 is 0xA9 and gives \'A9, and 32 gives \'20, so
// the space is escaped as well.
INSTANTIATE_TEST_SUITE_P(Codes,
                         SonderzeichenRtfTest,
                         ::testing::Values(RtfCase {169, "{\\rtf1{\\fonttbl}\\'A9}"},
                                           RtfCase {32, "{\\rtf1{\\fonttbl}\\'20}"},
                                           RtfCase {255, "{\\rtf1{\\fonttbl}\\'FF}"},
                                           RtfCase {0x8A, "{\\rtf1{\\fonttbl}\\'8A}"}));

TEST(DlgSonderzeichen, DoubleClickInsertsLikeTheInsertButton)
{
    QString Fontname = QStringLiteral("Arial");
    QChar Ch;
    WhenShown([](TDlgSonderzeichen &Dlg) {
        QTest::mouseDClick(Dlg.CharListBox1, Qt::LeftButton, {},
                           Dlg.CharListBox1->CharRect('A').center());
    });
    EXPECT_EQ(DlgSonderzeichen().Execute(Fontname, Ch, false, false), 1);
    EXPECT_EQ(Ch, QLatin1Char('A'));
    EXPECT_EQ(Fontname, QStringLiteral("Arial"));

    // Ch still holds 'A' from the first run, so finding 0xE4 afterwards proves that the button
    // wrote it.
    WhenShown([](TDlgSonderzeichen &Dlg) {
        ChooseChar(Dlg, 0xE4);
        Dlg.BtnInsert->click();
    });
    EXPECT_EQ(DlgSonderzeichen().Execute(Fontname, Ch, false, false), 1);
    EXPECT_EQ(Ch, QChar(u'\u00E4'));
}

TEST(DlgSonderzeichen, CancelInsertsNothing)
{
    QString Fontname = QStringLiteral("Arial");
    // Starts with a visible character, so that an untouched Ch can be told from a cleared one.
    QChar Ch(u'x');
    WhenShown([](TDlgSonderzeichen &Dlg) {
        ChooseChar(Dlg, 'B');
        Dlg.BtnClose->click();
    });
    EXPECT_EQ(DlgSonderzeichen().Execute(Fontname, Ch, false, true), 2);
    EXPECT_EQ(Ch, QLatin1Char('x'));
}

TEST(DlgSonderzeichen, AnotherFontIsTakenOverOnlyWhenTheUserAgrees)
{
    struct Case
    {
        const char *Button;
        int Result;
        bool Taken;
    };
    // Declining with Btn2 still inserts the character and returns the plain 1; agreeing with Btn1
    // returns 6 and replaces Fontname.
    for (const Case &C : {Case {"Btn2", 1, false}, Case {"Btn1", 6, true}}) {
        QString Fontname = QStringLiteral("Arial");
        QChar Ch;
        QString Chosen;
        WhenShown([&Chosen](TDlgSonderzeichen &Dlg) {
            EXPECT_TRUE(Dlg.CBFontname->isEnabled());
            Chosen = ChooseOtherFamily(Dlg, QStringLiteral("Arial"));
            ChooseChar(Dlg, 'C');
            Dlg.BtnInsert->click();
        });
        // Has to exist before Execute, since the font question is asked while Execute runs.
        TFontQuestionAnswer Answer(C.Button);
        EXPECT_EQ(DlgSonderzeichen().Execute(Fontname, Ch, false, true), C.Result) << C.Button;
        // With an empty name the comparisons below would say nothing about the font, so the test
        // stops here.
        ASSERT_FALSE(Chosen.isEmpty());
        EXPECT_EQ(Ch, QLatin1Char('C'));
        EXPECT_EQ(Fontname, C.Taken ? Chosen : QStringLiteral("Arial"));
        ASSERT_EQ(Answer.Asked.size(), 1);
        EXPECT_TRUE(Answer.Asked[0].contains(QStringLiteral("\"Arial\"")));
        EXPECT_TRUE(Answer.Asked[0].contains(QStringLiteral("\"%1\"").arg(Chosen)));
    }
}

TEST(DlgSonderzeichen, SymbolModeOnAPlainFontShowsASymbolFont)
{
    const QString Symbol = SymbolFontFor(QStringLiteral("Arial"));
    // Where Wingdings is not reported as a symbol font, it must not be offered as one.
    if (FontFamilyOf(QStringLiteral("Wingdings")) != ffSymbol) {
        EXPECT_NE(Symbol, QStringLiteral("Wingdings"));
    }
    EXPECT_EQ(FontFamilyOf(Symbol), ffSymbol) << Symbol.toStdString();
    // A font that is already a symbol font is kept.
    EXPECT_EQ(SymbolFontFor(Symbol), Symbol);

    QString Fontname = QStringLiteral("Arial");
    QChar Ch;
    WhenShown([&Symbol](TDlgSonderzeichen &Dlg) {
        EXPECT_EQ(Dlg.windowTitle(), QStringLiteral("Symbol einfügen:"));
        EXPECT_EQ(Dlg.CBFontname->FamilyName(), Symbol);
        EXPECT_EQ(Dlg.CharListBox1->Fontname(), Symbol);
        EXPECT_FALSE(Dlg.GBFontClasses->isEnabled());
        EXPECT_EQ(Dlg.FontFamilies(), TFontFamilies {ffSymbol});
        EXPECT_EQ(Dlg.HelpContext(), 248);
        Dlg.BtnClose->click();
    });
    EXPECT_EQ(DlgSonderzeichen().Execute(Fontname, Ch, true, true), 2);
}

TEST(DlgSonderzeichen, RichTextFormInsertsTheCharacterInTheChosenFont)
{
    TMyRichEdit Edit;
    Edit.setPlainText(QStringLiteral("ab"));
    QTextCursor Cursor = Edit.textCursor();
    Cursor.setPosition(1);
    Cursor.setPosition(2, QTextCursor::KeepAnchor);
    Edit.setTextCursor(Cursor);
    // A name that would break out of a rich text if it were spliced into one.
    const QString Odd = QStringLiteral("Odd}\\'41{\\fonttbl");
    Edit.SelAttributes().SetName(Odd);
    WhenShown([](TDlgSonderzeichen &Dlg) {
        ChooseChar(Dlg, 169);
        Dlg.BtnInsert->click();
    });
    EXPECT_EQ(DlgSonderzeichen().Execute(Edit, false), 1);
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("a\u00A9"));
    QTextCursor Inserted(Edit.document());
    // A cursor reports the format of the character before it, so position 2 reads the inserted
    // one.
    Inserted.setPosition(2);
    EXPECT_EQ(Inserted.charFormat().fontFamilies().toStringList().value(0), Odd);
}

} // namespace opv
