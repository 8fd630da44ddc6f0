/*
 * Exercises the rich edit control from the outside: key, input method and drop events are sent to
 * it, and its text, its RTF and its callbacks are checked. The first part covers protected text,
 * where a change has to be granted by FOnProtectChange. The second covers character attributes and
 * their way through RTF, fonts and formats, and the third the control itself, with its selection
 * buffer, caret, size requests, scroll bars and clipboard. Several tests use the application's one
 * clipboard, so they put their own text there before they read it.
 */
#include "text/MyRichEdit.h"

#include "base/Exceptions.h"
#include "text/RTFStuff.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The start goes first because the length is counted from it. A length of 0 just places the caret.
void SelectRange(TCustomRichEdit2 &Edit, int Start, int Length)
{
    Edit.SetSelStart(Start);
    Edit.SetSelLength(Length);
}

// --- protected text ---

// "frei " plain, "SCHUTZ" protected, " frei" plain.
const QByteArray SchutzRtf
    = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 frei \\protect SCHUTZ\\protect0  frei\\par}";
// The cases below count on these positions: "frei " is 0 to 5, SCHUTZ 5 to 11 and " frei" 11 to
// 16. The RTF has two spaces after \protect0 because the first one merely ends the control word.
const QString SchutzText = QStringLiteral("frei SCHUTZ frei");

// One key press: the selection before it, the key event to send, the range the handler must be
// asked about and the resulting text. Where the key only inserts, the asked range is empty, with
// equal start and end.
struct ProtectedKey
{
    const char *Name;
    int Start;
    int Length;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // The text the key event carries, which for a control key can be a control character, such as
    // 0x18 for Ctrl+X.
    const char *Text;
    int AskedStart; // the range the handler is asked for
    int AskedEnd;
    const char16_t *Allowed; // the text when the handler allows the change
};

// The asked range is what the key would change, not the caret position: Backspace at 11 removes
// the Z and asks for 10 to 11, Delete at 5 removes the S and asks for 5 to 6. A selection that
// merely overlaps the protected word asks for its full extent, as with 3 to 7, where "i SC" gives
// way to "y". Typing at 11, directly behind the word, still counts as a change of protected text.
const ProtectedKey ProtectedKeys[] = {
    {"TypingInside", 7, 0, Qt::Key_X, Qt::NoModifier, "x", 7, 7, u"frei SCxHUTZ frei"},
    {"TypingAtTheEnd", 11, 0, Qt::Key_X, Qt::NoModifier, "x", 11, 11, u"frei SCHUTZx frei"},
    {"BackspaceAfter", 11, 0, Qt::Key_Backspace, Qt::NoModifier, "", 10, 11, u"frei SCHUT frei"},
    {"DeleteBefore", 5, 0, Qt::Key_Delete, Qt::NoModifier, "", 5, 6, u"frei CHUTZ frei"},
    {"ReturnInside", 8, 0, Qt::Key_Return, Qt::NoModifier, "\r", 8, 8, u"frei SCH\u2029UTZ frei"},
    {"OverASelection", 3, 4, Qt::Key_Y, Qt::NoModifier, "y", 3, 7, u"freyHUTZ frei"},
    {"Cut", 4, 3, Qt::Key_X, Qt::ControlModifier, "\x18", 4, 7, u"freiHUTZ frei"},
    {"SoftHyphen", 8, 0, Qt::Key_Minus, Qt::ControlModifier, "-", 8, 8, u"frei SCH\u00ADUTZ frei"},
};

// Adds nothing of its own; TEST_P needs a class that carries the parameter type.
class RichEditProtectedKeyTest : public ::testing::TestWithParam<ProtectedKey>
{
};

// A key that would change protected text asks the handler with the range; without a handler or
// with the flag left false nothing changes, with it set the key acts.
TEST_P(RichEditProtectedKeyTest, AsksTheHandlerAndActsOnlyWhenAllowed)
{
    const ProtectedKey &key = GetParam();
    for (const int handler : {0, 1, 2}) { // none, refusing, allowing
        // A new control for each handler keeps the text and the undo history of one round out of
        // the next.
        TMyRichEdit edit;
        edit.SetFormatedText(SchutzRtf);
        std::vector<std::pair<int, int>> asked;
        if (handler > 0)
            edit.FOnProtectChange = [&](int32_t Start, int32_t End, bool &Allow) {
                asked.emplace_back(Start, End);
                Allow = handler == 2;
            };
        SelectRange(edit, key.Start, key.Length);
        // The event is built by hand so that key, modifiers and text are exactly those of the
        // table row.
        QKeyEvent press(QEvent::KeyPress, key.Key, key.Modifiers, QString::fromLatin1(key.Text));
        QApplication::sendEvent(&edit, &press);
        if (handler == 2) {
            // The raw text keeps the paragraph separator U+2029, which toPlainText would turn into
            // a line feed; the ReturnInside case expects it.
            EXPECT_EQ(edit.document()->toRawText(), QString::fromUtf16(key.Allowed)) << handler;
        } else {
            EXPECT_EQ(edit.toPlainText(), SchutzText) << handler;
            // A refused key must not be carried out and then taken back, since that would leave
            // traces in the undo history.
            EXPECT_FALSE(edit.document()->isUndoAvailable()) << handler;
        }
        if (handler > 0) {
            // The handler is asked once per key, even when a selection is replaced, which both
            // deletes and inserts.
            EXPECT_EQ(asked, (std::vector<std::pair<int, int>> {{key.AskedStart, key.AskedEnd}}));
        }
    }
}

// The Name field becomes part of the test's name, so names have to be unique and made of
// characters that gtest accepts.
INSTANTIATE_TEST_SUITE_P(Keys,
                         RichEditProtectedKeyTest,
                         ::testing::ValuesIn(ProtectedKeys),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(RichEditProtected, FreeTextIsEditedWithoutAsking)
{
    TMyRichEdit edit;
    edit.SetFormatedText(SchutzRtf);
    int asked = 0;
    edit.FOnProtectChange = [&](int32_t, int32_t, bool &) {
        ++asked;
    };
    SelectRange(edit, 2, 0);
    QTest::keyClick(&edit, Qt::Key_A);
    // The typed "a" has moved the rest by one, so position 15 lies behind the "r" of the last word
    // and Backspace turns "frei" into "fei".
    SelectRange(edit, 15, 0);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Behind the space after the protected word the text typed is free.
    SelectRange(edit, 13, 0);
    QTest::keyClick(&edit, Qt::Key_Z);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("fraei SCHUTZ zfei"));
    EXPECT_EQ(asked, 0);
}

// Paste, drop, the input method, the popup's cut and delete: every way in asks.
TEST(RichEditProtected, EveryWayIntoTheTextAsks)
{
    TMyRichEdit edit;
    edit.resize(300, 100);
    edit.show();
    edit.SetFormatedText(SchutzRtf);
    int asked = 0;
    // The handler counts but does not touch the flag, so the changes stay refused.
    edit.FOnProtectChange = [&](int32_t, int32_t, bool &) {
        ++asked;
    };

    QApplication::clipboard()->setText(QStringLiteral("neu"));
    SelectRange(edit, 7, 0);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    edit.paste();

    // Input methods deliver committed text without a key press, so this way in needs its own
    // check.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ü"));
    QApplication::sendEvent(&edit, &commit);

    SelectRange(edit, 6, 3);
    // The numbers are positions in the popup's list of actions, so a change to the menu's order
    // has to be followed here.
    edit.DefaultPopup()->actions().at(2)->trigger(); // "&Auschneiden"
    edit.DefaultPopup()->actions().at(5)->trigger(); // "&Löschen"
    EXPECT_EQ(edit.toPlainText(), SchutzText);
    // Five questions: Ctrl+V, the direct call of paste, the commit, and the popup's cut and
    // delete.
    EXPECT_EQ(asked, 5);

    // A drop into the protected word is refused; one into free text goes in.
    SelectRange(edit, 0, 0);
    QMimeData mime;
    mime.setText(QStringLiteral("DROP"));
    // Drops at a character position by sending the viewport the enter, move and drop events of a
    // real drag. The point comes from the cursor rectangle, which is why the control was sized and
    // shown beforehand.
    const auto dropAt = [&](int Position) {
        QTextCursor place(edit.document());
        place.setPosition(Position);
        const QPoint point = edit.cursorRect(place).center();
        QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit.viewport(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit.viewport(), &move);
        QDropEvent drop(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit.viewport(), &drop);
    };
    dropAt(8);
    EXPECT_EQ(edit.toPlainText(), SchutzText);
    EXPECT_EQ(asked, 6);
    // The text goes in behind "fr", and the count of questions stays at 6.
    dropAt(2);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("frDROPei SCHUTZ frei"));
    EXPECT_EQ(asked, 6);
}

TEST(RichEditProtected, TheFlagTravelsInTheRtfAndIsReadBack)
{
    TMyRichEdit edit;
    edit.setPlainText(QStringLiteral("eins zwei drei"));
    SelectRange(edit, 5, 4);
    edit.SelAttributes().SetProtected(true);
    const QByteArray rtf = edit.FormatedText();
    // Two spaces follow \protect0: the first ends the control word, the second belongs to the
    // text.
    EXPECT_TRUE(rtf.contains("eins \\protect zwei\\protect0  drei")) << rtf.constData();
    // The renderer's reader marks exactly the protected word.
    QString marked;
    const TRTFDocument parsed = ParseRTF(rtf);
    for (const TRTFRun &run : parsed.Paragraphs.at(0).Runs)
        if (run.Style & rtfsProtected)
            marked += run.Text;
    EXPECT_EQ(marked, QStringLiteral("zwei"));

    TMyRichEdit second;
    second.SetFormatedText(rtf);
    // Reading the RTF and writing it again must give the same bytes, so nothing is lost or added
    // on the way.
    EXPECT_EQ(second.FormatedText(), rtf);
    SelectRange(second, 5, 4);
    EXPECT_TRUE(second.SelAttributes().Protected());
    EXPECT_TRUE(second.SelAttributes().ConsistentAttributes().Contains(isProtected));
    // The selection "s zw" is half free and half protected, so the attribute no longer counts as
    // consistent.
    SelectRange(second, 3, 4);
    EXPECT_FALSE(second.SelAttributes().ConsistentAttributes().Contains(isProtected));
    // Lifting the protection is no edit of the text: it needs no permission.
    SelectRange(second, 5, 4);
    second.SelAttributes().SetProtected(false);
    SelectRange(second, 6, 0);
    // No handler is set, so the key would be refused if the word were still protected.
    QTest::keyClick(&second, Qt::Key_X);
    EXPECT_EQ(second.toPlainText(), QStringLiteral("eins zxwei drei"));
}

TEST(RichEditProtected, LinesKeepProtectedLinesAndAnInsertThatCannotGoInRaises)
{
    TMyRichEdit edit;
    edit.SetFormatedText("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 eins\\par \\protect zwei"
                         "\\par\\protect0 drei\\par}");
    ASSERT_EQ(edit.Lines().Count(), 3);
    // Without a handler, replacing or deleting the protected line is dropped silently, as the text
    // compared at the end shows. Insert is different: it raises an exception when its line cannot
    // go in.
    edit.Lines().Put(1, QStringLiteral("anders"));
    edit.Lines().Delete(1);
    try {
        edit.Lines().Insert(1, QStringLiteral("neu"));
        ADD_FAILURE() << "no error";
    } catch (const EOutOfResources &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Fehler beim Einfügen einer Zeile in RichEdit"));
    }
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("eins\nzwei\ndrei"));

    // Free lines take lines, CR LF making one break.
    edit.Lines().Insert(2, QStringLiteral("a\r\nb"));
    edit.Lines().Put(0, QStringLiteral("EINS"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("EINS\nzwei\na\nb\ndrei"));
    // With a handler that agrees, the same call that did nothing before now removes "zwei".
    edit.FOnProtectChange = [](int32_t, int32_t, bool &Allow) {
        Allow = true;
    };
    edit.Lines().Delete(1);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("EINS\na\nb\ndrei"));
}

// --- the other attributes ---

TEST(RichEditAttributes, PitchTravelsInTheFontTable)
{
    TMyRichEdit edit;
    edit.SetFormatedText("{\\rtf1{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}"
                         "{\\f1\\fswiss\\fprq2 Arial;}{\\f2 Tahoma;}}\\f0\\fs20 fest\\f1  frei"
                         "\\f2  ohne\\par}");
    const TFontPitch expected[] = {fpFixed, fpVariable, fpDefault};
    // The words have four letters and a space between them, so they start at 0, 5 and 10; the
    // added 1 selects a character inside the word.
    for (int word = 0; word < 3; ++word) {
        SelectRange(edit, word * 5 + 1, 1);
        EXPECT_EQ(edit.SelAttributes().Pitch(), expected[word]) << word;
    }
    const QByteArray rtf = edit.FormatedText();
    EXPECT_TRUE(rtf.contains("\\fcharset0\\fprq1 Courier New;")) << rtf.constData();
    const TRTFDocument parsed = ParseRTF(rtf);
    std::vector<int32_t> pitches;
    for (const TRTFFontEntry &font : parsed.Fonts)
        pitches.push_back(font.Pitch);
    // The written table has four entries: one with pitch 0 comes before the fixed, the variable
    // and the default one.
    EXPECT_EQ(pitches, (std::vector<int32_t> {0, 1, 2, 0}));

    // A fixed pitch makes a face that is missing fall back to a fixed-pitch one.
    edit.setPlainText(QStringLiteral("abc"));
    edit.selectAll();
    edit.SelAttributes().SetName(QStringLiteral("Keine Solche Schrift"));
    edit.SelAttributes().SetPitch(fpFixed);
    EXPECT_EQ(edit.SelAttributes().Pitch(), fpFixed);
    // QFontInfo describes the font that was actually found, not the one asked for, so this checks
    // the fallback itself. The RTF must still carry the requested name.
    EXPECT_TRUE(QFontInfo(edit.textCursor().charFormat().font()).fixedPitch());
    EXPECT_TRUE(edit.FormatedText().contains("\\fprq1 Keine Solche Schrift;"));
}

TEST(RichEditAttributes, AssignToAndFromFontsAndFormats)
{
    TMyRichEdit edit;
    edit.setPlainText(QStringLiteral("Wort"));
    edit.selectAll();
    QFont font(QStringLiteral("Courier New"), 14);
    font.setBold(true);
    font.setUnderline(true);
    font.setFixedPitch(true);
    edit.SelAttributes().Assign(font);
    EXPECT_EQ(edit.SelAttributes().Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(edit.SelAttributes().Size(), 14);
    EXPECT_EQ(edit.SelAttributes().Pitch(), fpFixed);
    EXPECT_EQ(edit.SelAttributes().Style(), (TREFontStyles {rfsBold, rfsUnderline}));

    QFont back;
    // The way back has to bring over the set styles and leave italic and strike-out off.
    edit.SelAttributes().AssignTo(back);
    EXPECT_EQ(back.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(back.pointSize(), 14);
    EXPECT_TRUE(back.bold() && back.underline() && back.fixedPitch());
    EXPECT_FALSE(back.italic() || back.strikeOut());

    // The colour is read as 0x00RRGGBB: FF is red, 80 green and 00 blue, as the comparison with
    // QColor below shows.
    edit.SelAttributes().SetColor(0x00FF8000);
    // Choosing this face is enough to switch the charset; no separate call sets it.
    edit.SelAttributes().SetName(QStringLiteral("Symbol"));
    QTextCharFormat format;
    edit.SelAttributes().AssignTo(format);
    EXPECT_EQ(format.foreground().color(), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(format.intProperty(repCharset), RTFSymbolCharset);

    // Another control's attributes, and a format, the other way.
    TMyRichEdit other;
    other.setPlainText(QStringLiteral("anders"));
    other.selectAll();
    other.SelAttributes().Assign(edit.SelAttributes());
    EXPECT_EQ(other.SelAttributes().Color(), 0x00FF8000u);
    EXPECT_EQ(other.SelAttributes().Charset(), RTFSymbolCharset);
    EXPECT_EQ(other.SelAttributes().Style(), (TREFontStyles {rfsBold, rfsUnderline}));
    // The format still has bold and underline from AssignTo, so adding italic gives the three
    // styles expected at the end.
    format.clearForeground();
    format.setFontItalic(true);
    format.setFontPointSize(9);
    other.SelAttributes().Assign(format);
    // A format without a foreground resets the colour to the window text colour; the 0x00FF8000
    // assigned before must not survive.
    EXPECT_EQ(other.SelAttributes().Color(), RichEditWindowText);
    EXPECT_EQ(other.SelAttributes().Size(), 9);
    EXPECT_EQ(other.SelAttributes().Style(), (TREFontStyles {rfsBold, rfsItalic, rfsUnderline}));
}

// Taking the highlight or the colour off mixed text leaves each word its other formats.
TEST(RichEditAttributes, AutomaticColoursKeepEachCharactersOwnFormat)
{
    TMyRichEdit edit;
    edit.SetFormatedText("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;"
                         "\\red255\\green255\\blue0;}\\f0\\fs20 \\b\\cf1\\highlight2 fett\\b0 "
                         " \\i kursiv\\i0\\par}");
    edit.selectAll();
    edit.SelAttributes().SetBkColor(RichEditTransparent);
    edit.SelAttributes().SetColor(RichEditWindowText);
    SelectRange(edit, 0, 4);
    EXPECT_EQ(edit.SelAttributes().Style(), TREFontStyles {rfsBold});
    EXPECT_EQ(edit.SelAttributes().BkColor(), RichEditTransparent);
    EXPECT_EQ(edit.SelAttributes().Color(), RichEditWindowText);
    // The second word starts at 5, because of the two spaces after \b0 one ends the control word
    // and the other is text.
    SelectRange(edit, 5, 6);
    EXPECT_EQ(edit.SelAttributes().Style(), TREFontStyles {rfsItalic});
}

// --- the control ---

struct SelTextBufCase
{
    int BufSize;
    int Copied;
    // What the start of the buffer must hold afterwards; for a size of 0 that is the untouched
    // filling.
    const char16_t *Text;
};

TEST(RichEditControl, GetSelTextBufCopiesAtMostBufSizeLessOneAndAZero)
{
    TMyRichEdit edit;
    edit.setPlainText(QStringLiteral("ab\ncd"));
    edit.selectAll();
    // The selection counts six characters, since its line break is copied as CR LF. A size of 3
    // leaves room for "ab" and the zero, a size of 1 for the zero alone, and with a size of 0
    // nothing may be written.
    const SelTextBufCase cases[]
        = {{0, 0, u"######"}, {1, 0, u""}, {3, 2, u"ab"}, {10, 6, u"ab\r\ncd"}};
    for (const SelTextBufCase &entry : cases) {
        QChar buffer[12];
        std::fill(std::begin(buffer), std::end(buffer), QLatin1Char('#'));
        EXPECT_EQ(edit.GetSelTextBuf(buffer, entry.BufSize), entry.Copied) << entry.BufSize;
        const QString expected = QString::fromUtf16(entry.Text);
        EXPECT_EQ(QString(buffer, expected.size()), expected) << entry.BufSize;
        if (entry.BufSize > 0) {
            EXPECT_EQ(buffer[entry.Copied], QChar(0)) << entry.BufSize;
        }
        // Checks a place beyond what may be written: index 6 for the sizes 0, 1 and 3, and index
        // 10 for the size 10.
        EXPECT_EQ(buffer[std::max(entry.BufSize, 6)], QLatin1Char('#')) << entry.BufSize;
    }
}

TEST(RichEditControl, TheCaretPositionIsInPixelsAndPlacesTheCaret)
{
    TMyRichEdit edit;
    edit.resize(300, 120);
    edit.show();
    edit.setPlainText(QStringLiteral("erste Zeile\nzweite Zeile"));
    // The second line starts at 12, after eleven letters and the break, so 17 is five characters
    // into it.
    edit.SetSelStart(17);
    const QPoint caret = edit.CaretPos();
    EXPECT_EQ(caret, edit.cursorRect().topLeft());
    edit.SetSelStart(0);
    EXPECT_LT(edit.CaretPos().y(), caret.y());
    // A point slightly off the caret's corner must still resolve to the same character position,
    // with nothing selected.
    edit.SetCaretPos(caret + QPoint(1, 2));
    EXPECT_EQ(edit.SelStart(), 17);
    EXPECT_EQ(edit.SelLength(), 0);
}

// The size the text needs is reported whenever it changes; a handler can fit the control to it.
TEST(RichEditControl, RequestSizeReportsTheTextsHeight)
{
    TMyRichEdit edit;
    edit.resize(200, 60);
    std::vector<QRect> requested;
    edit.FOnResizeRequest = [&](const QRect &Rect) {
        requested.push_back(Rect);
    };
    edit.setPlainText(QStringLiteral("eine Zeile"));
    edit.show();
    // Gives the events that showing the control has queued a chance to run before the reports are
    // read.
    QApplication::processEvents();
    ASSERT_FALSE(requested.empty());
    const int oneLine = requested.back().height();
    EXPECT_EQ(requested.back().topLeft(), QPoint(0, 0));
    // Five Returns make six lines. The check asks for more than three times the first height
    // instead of six, because the document's height also includes margins that do not grow with
    // the lines.
    for (int line = 0; line < 5; ++line)
        QTest::keyClick(&edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_GT(requested.back().height(), oneLine * 3);
    // The document's height can be fractional and is rounded up, so that a control fitted to it
    // does not cut off the last line.
    EXPECT_EQ(requested.back().height(), int(std::ceil(edit.document()->size().height())));
}

// Without the focus a hidden selection is drawn as plain text; shown, in the highlight colour.
TEST(RichEditControl, HideSelectionHidesTheSelectionWithoutTheFocus)
{
    TMyRichEdit edit;
    edit.resize(200, 60);
    edit.setPlainText(QStringLiteral("MMMMMMMMMM"));
    edit.selectAll();
    ASSERT_FALSE(edit.hasFocus());
    // The control has no focus, so the colour has to come from the palette's inactive group.
    const QColor highlight = edit.palette().color(QPalette::Inactive, QPalette::Highlight);
    // Draws the viewport into an image and counts the pixels that have exactly the highlight
    // colour.
    const auto highlighted = [&] {
        const QImage shot = edit.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += QColor(shot.pixel(x, y)) == highlight;
        return count;
    };
    EXPECT_TRUE(edit.HideSelection());
    EXPECT_EQ(highlighted(), 0);
    edit.SetHideSelection(false);
    // A real selection covers an area, so a few pixels that happen to match are not enough.
    EXPECT_GT(highlighted(), 100);
}

TEST(RichEditControl, HideScrollBarsHidesWhatTheTextDoesNotNeed)
{
    TMyRichEdit edit;
    edit.resize(200, 80);
    edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit.setPlainText(QStringLiteral("kurz"));
    edit.show();
    QApplication::processEvents();
    EXPECT_TRUE(edit.HideScrollBars());
    EXPECT_FALSE(edit.verticalScrollBar()->isVisible());
    // The vertical bar now shows although the short text does not need it. The horizontal one has
    // to stay away, because its own policy is still AlwaysOff.
    edit.SetHideScrollBars(false);
    QApplication::processEvents();
    EXPECT_TRUE(edit.verticalScrollBar()->isVisible());
    EXPECT_FALSE(edit.horizontalScrollBar()->isVisible());
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("kurz"));
    edit.SetHideScrollBars(true);
    QApplication::processEvents();
    EXPECT_FALSE(edit.verticalScrollBar()->isVisible());
}

// When the control goes while the clipboard holds its text, the handler decides whether the text
// stays; without a handler it stays.
TEST(RichEditControl, TheClipboardKeepsTheCopiedTextUnlessTheHandlerRefuses)
{
    QClipboard *clipboard = QApplication::clipboard();
    struct Case
    {
        int Handler; // 0 none, 1 keeps, 2 refuses
        bool CopiedOver; // another text was copied after the control's
        // The clipboard's text once the control has been destroyed.
        const char *Left;
    };
    for (const Case &entry : {Case {0, false, "kopiert"}, Case {1, false, "kopiert"},
                              Case {2, false, ""}, Case {2, true, "andere"}}) {
        // Declared outside the inner block because the handler fills it while the control is being
        // destroyed at the block's end.
        std::vector<std::pair<int, int>> asked;
        {
            auto edit = std::make_unique<TMyRichEdit>();
            edit->setPlainText(QStringLiteral("wird kopiert"));
            // Selects "kopiert", the seven characters from 5 on, which the handler is later told
            // about.
            SelectRange(*edit, 5, 7);
            QTest::keyClick(edit.get(), Qt::Key_C, Qt::ControlModifier);
            ASSERT_EQ(clipboard->text(), QStringLiteral("kopiert"));
            if (entry.CopiedOver)
                clipboard->setText(QStringLiteral("andere"));
            if (entry.Handler > 0)
                edit->FOnSaveClipboard = [&](int32_t Objects, int32_t Chars, bool &Save) {
                    asked.emplace_back(Objects, Chars);
                    Save = entry.Handler == 1;
                };
        }
        EXPECT_EQ(clipboard->text(), QString::fromLatin1(entry.Left)) << entry.Handler;
        using TAsked = std::vector<std::pair<int, int>>;
        // With another text on the clipboard the control has nothing left there to decide about,
        // so its handler must not be called.
        const bool askedOnce = entry.Handler > 0 && !entry.CopiedOver;
        // The pair stands for no objects and seven characters.
        EXPECT_EQ(asked, (askedOnce ? TAsked {{0, 7}} : TAsked {}));
    }
    // The clipboard outlives the test, so its last text is removed for the tests that follow.
    clipboard->clear();
}

} // namespace
} // namespace opv
