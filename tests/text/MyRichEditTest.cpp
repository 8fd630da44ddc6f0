/*
 * Checks the rich edit control from its outside: text and formats go in through loaded RTF, plain
 * text, the selection attributes, the paragraph object, the line list or a key event, and come out
 * through FormatedText, which is compared with exact bytes, loaded into a second control or parsed
 * by ParseRTF. Character formats act on the current selection, so the tests place a cursor before
 * they set or read them. The largest test compares the control's output with HTML that a word
 * processor made from the same bytes, using a small HTML scanner defined here. The last test
 * writes a picture for the eye instead of asserting on pixels.
 */
#include "text/MyRichEdit.h"

#include "base/Exceptions.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "text/RTFStuff.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The name is relative to the rtf fixture folder and may hold a subfolder, as "writer/liste.rtf"
// does.
QByteArray RichFixture(const QString &name)
{
    return test::ReadFile(test::FixturePath(QStringLiteral("rtf/") + name));
}

// The parameter is a fixture name, so a failure is reported for the single file that caused it.
class RichEditFixtureTest : public ::testing::TestWithParam<const char *>
{
};

// Whatever the control reads, what it writes reads back to the same bytes.
TEST_P(RichEditFixtureTest, FormatedTextRoundTripsByteForByte)
{
    TMyRichEdit edit;
    // The fixture may be worded differently from what the control writes, so its bytes are not
    // compared directly. The first writing is the reference, and a second control must reproduce
    // it exactly; a format lost or doubled on loading would show as a difference there.
    edit.SetFormatedText(RichFixture(QString::fromLatin1(GetParam())));
    const QByteArray written = edit.FormatedText();
    TMyRichEdit second;
    second.SetFormatedText(written);
    EXPECT_EQ(second.FormatedText(), written);
    // And the renderer reads the same text from both.
    EXPECT_EQ(RTFPlainText(ParseRTF(written)).toStdString(),
              RTFPlainText(ParseRTF(RichFixture(QString::fromLatin1(GetParam())))).toStdString());
}

// A new fixture needs only its name here to pass through both the byte comparison and the plain
// text comparison.
INSTANTIATE_TEST_SUITE_P(Files,
                         RichEditFixtureTest,
                         ::testing::Values("formats.rtf",
                                           "tabs.rtf",
                                           "alignments.rtf",
                                           "escapes.rtf",
                                           "symbols.rtf",
                                           "writer/liste.rtf"));

TEST(RichEdit, WritesTheControlsDialect)
{
    TMyRichEdit edit;
    // An empty control still writes one paragraph in its default format; \fs counts half points,
    // so \fs20 is 10 points.
    EXPECT_EQ(edit.FormatedText(),
              QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil"
                         "\\fcharset0 Arial;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20\\par\r\n}\r\n"));
    // Loading a document must not be something the user can undo, hence the check on the undo
    // stack straight after it.
    edit.SetFormatedText(edit.FormatedText());
    EXPECT_FALSE(edit.document()->isUndoAvailable());

    edit.setPlainText(QStringLiteral("fett € \u0394 {x}"));
    QTextCursor cursor = edit.textCursor();
    // Setting the position and then moving it with KeepAnchor selects the characters between, here
    // 0 to 4, which is "fett". The cursor is a copy, so it must be handed back with setTextCursor
    // before SelAttributes sees the selection.
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    edit.SelAttributes().SetStyle(TREFontStyles {rfsBold});
    const QByteArray rtf = edit.FormatedText();
    EXPECT_TRUE(rtf.contains("\\pard\\b\\f0\\fs20 fett\\b0  \\'80 \\u916? \\{x\\}\\par\r\n"))
        << rtf.constData();
}

TEST(RichEdit, SymbolCharsetOnlyForSymbolFonts)
{
    TMyRichEdit edit;
    edit.setPlainText(QStringLiteral("ab"));
    edit.selectAll();
    // An ordinary font comes first, so that the second check shows the charset following the font
    // name from 0 to the symbol value.
    edit.SelAttributes().SetName(QStringLiteral("Times New Roman"));
    EXPECT_EQ(edit.SelAttributes().Charset(), 0);
    edit.SelAttributes().SetName(QStringLiteral("Symbol"));
    EXPECT_EQ(edit.SelAttributes().Charset(), RTFSymbolCharset);
}

TEST(RichEdit, ConsistentAttributesOverAMixedSelection)
{
    TMyRichEdit edit;
    edit.SetFormatedText("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\ul eins\\ulnone  zwei\\par}");
    edit.selectAll();
    EXPECT_FALSE(edit.SelAttributes().ConsistentAttributes().Contains(isUnderline));
    // Consistent means the same throughout the selection, not switched on: no character here is
    // bold, so bold is consistent while underline over the whole text is not.
    EXPECT_TRUE(edit.SelAttributes().ConsistentAttributes().Contains(isBold));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    // Narrowed to "eins" the selection is underlined throughout, so the same attribute becomes
    // consistent.
    EXPECT_TRUE(edit.SelAttributes().ConsistentAttributes().Contains(isUnderline));
    EXPECT_TRUE(edit.DefAttributes().ConsistentAttributes().IsEmpty());
}

TEST(RichEdit, ParagraphFormatsInTwipsAndTabs)
{
    TMyRichEdit edit;
    // Set before any measure is passed, as the numbers below are in twips, 1440 to the inch.
    edit.FUnits = reuTwips;
    edit.setPlainText(QStringLiteral("Punkt"));
    edit.Paragraph().SetNumbering(nusBullet);
    // Switching on the bullet brings a left indent of 360 twips, a quarter of an inch, without a
    // call for it; switching it off at the end of the test must take the indent back to 0.
    EXPECT_EQ(edit.Paragraph().LeftIndent(), 360);
    EXPECT_EQ(edit.Paragraph().Numbering(), nusBullet);
    edit.Paragraph().SetTab(0, {1440, tjLeft, tfNone});
    edit.Paragraph().SetTab(1, {4320, tjRight, tfDotted});
    // Setting an index that is in use replaces that stop instead of adding one: the left stop at
    // 1440 becomes a centred one at 720, and the count stays 2.
    edit.Paragraph().SetTab(0, {720, tjCenter, tfNone});
    ASSERT_EQ(edit.Paragraph().TabCount(), 2);
    EXPECT_EQ(edit.Paragraph().GetTab(0).Pos, 720);
    EXPECT_EQ(edit.Paragraph().GetTab(1).Filler, tfDotted);
    const QByteArray rtf = edit.FormatedText();
    // The alignment and filler words precede the \tx they belong to, and the stops come in
    // ascending order before the indent. A stop without a filler, like the one at 720, gets no
    // filler word.
    EXPECT_TRUE(rtf.contains("\\tqc\\tx720\\tqr\\tldot\\tx4320\\li360")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\pntext\\f1\\'b7\\tab}")) << rtf.constData();
    edit.Paragraph().SetNumbering(nusNone);
    EXPECT_EQ(edit.Paragraph().LeftIndent(), 0);
}

// A bar stop read is written back as a bar stop, between the others by its position; the
// renderer places no text at it.
TEST(RichEdit, BarTabStopsSurviveSaving)
{
    TMyRichEdit edit;
    // The bar stops at 500 and 2000 lie on either side of the centred stop at 1440, so writing
    // bars in a block before or after the other stops would fail the comparison below.
    edit.SetFormatedText(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\tb500\\tqc\\tx1440\\tb2000\\f0\\fs20 "
        "a\\tab b\\par}");
    const QByteArray written = edit.FormatedText();
    EXPECT_TRUE(written.contains("\\pard\\tb500\\tqc\\tx1440\\tb2000\\f0")) << written.constData();
    TMyRichEdit second;
    second.SetFormatedText(written);
    EXPECT_EQ(second.FormatedText(), written);
    edit.FUnits = reuTwips;
    // The control counts bar stops among its tabs and marks them tjLine, giving three, whereas
    // ParseRTF keeps them in a list of their own: one entry in Tabs and two in BarTabs for the
    // same paragraph.
    ASSERT_EQ(edit.Paragraph().TabCount(), 3);
    EXPECT_EQ(edit.Paragraph().GetTab(0).Pos, 500);
    EXPECT_EQ(edit.Paragraph().GetTab(0).Justify, tjLine);
    EXPECT_EQ(edit.Paragraph().GetTab(1).Justify, tjCenter);
    const TRTFDocument gelesen = ParseRTF(written);
    // Stops the test before Paragraphs[0] is read from an empty list.
    ASSERT_FALSE(gelesen.Paragraphs.empty());
    EXPECT_EQ(gelesen.Paragraphs[0].Tabs, (std::vector<TRTFTabStop> {{1440, 1, 0}}));
    EXPECT_EQ(gelesen.Paragraphs[0].BarTabs, (std::vector<int32_t> {500, 2000}));
}

TEST(RichEdit, LinesAreWholeAndStreamsCarryRtf)
{
    TMyRichEdit edit;
    // Long enough to show that a line is returned whole, neither cut nor split into several
    // entries.
    const QString longLine(5000, QLatin1Char('x'));
    edit.Lines().Add(QStringLiteral("eins"));
    edit.Lines().Add(longLine);
    // Inserting at 1 pushes the long line from index 1 to 2, and deleting index 0 later moves
    // "zwei" to the front.
    edit.Lines().Insert(1, QStringLiteral("zwei"));
    ASSERT_EQ(edit.Lines().Count(), 3);
    EXPECT_EQ(edit.Lines().Get(1), QStringLiteral("zwei"));
    EXPECT_EQ(edit.Lines().Get(2), longLine);
    edit.Lines().Delete(0);
    EXPECT_EQ(edit.Lines().Get(0), QStringLiteral("zwei"));

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    edit.Lines().SaveToStream(buffer);
    // Writing leaves the position at the end of the buffer, so without this step the second
    // control would find nothing to read.
    buffer.seek(0);
    TMyRichEdit other;
    other.Lines().LoadFromStream(buffer);
    EXPECT_EQ(other.FormatedText(), edit.FormatedText());

    // A buffer that was not opened refuses the write, and the failure has to reach the caller as
    // an exception instead of passing silently.
    QBuffer closed;
    EXPECT_THROW(edit.Lines().SaveToStream(closed), EOutOfResources);
}

// A word and the formats the control gives it: bits 1 bold, 2 italic, 4 underline.
struct ReadbackWord
{
    const char16_t *Text;
    int Formats;
    bool operator==(const ReadbackWord &) const = default;
};

// Two paragraphs whose words take every combination of bold, italic and underline, umlauts
// among them so that the code page's escapes are read back too.
const ReadbackWord ReadbackWords[][9] = {
    {{u"Einladung", 1},
     {u"zum", 0},
     {u"Sommerfest", 2},
     {u"am", 0},
     {u"Samstag", 4},
     {u"mit", 0},
     {u"Grillen", 3},
     {u"und", 5},
     {u"Musik", 6}},
    {{u"Grüße", 7},
     {u"aus", 0},
     {u"Köln", 1},
     {u"für", 2},
     {u"alle", 4},
     {u"Gäste", 0},
     {u"–", 0},
     {u"bis", 1},
     {u"später", 0}},
};

// Each bit is tested on its own, so combinations add up: 5 gives bold and underline, 7 all three,
// and 0 the empty set.
TREFontStyles ReadbackStyles(int Formats)
{
    TREFontStyles styles;
    if (Formats & 1)
        styles.Include(rfsBold);
    if (Formats & 2)
        styles.Include(rfsItalic);
    if (Formats & 4)
        styles.Include(rfsUnderline);
    return styles;
}

// The words of the word processor's HTML with the formats its tags and styles give them; a word
// whose letters differ in format counts as -1.
std::vector<std::pair<QString, int>> ReadbackHtmlWords(const QString &Html)
{
    std::vector<std::pair<QString, int>> words;
    // Starts at the body so that the title and style rules in the head are not taken for words.
    // Without a body the result is empty, which the caller's check of the word count reports.
    const qsizetype body = Html.indexOf(QLatin1String("<body"));
    if (body < 0)
        return words;
    std::vector<int> stack; // the formats before each open element
    int formats = 0;
    QString word;
    int wordFormats = 0;
    // An empty word is not recorded, so several blanks or tags in a row do no harm. The formats
    // need no reset, as addChar sets them anew with a word's first character.
    auto endWord = [&] {
        if (!word.isEmpty())
            words.emplace_back(word, wordFormats);
        word.clear();
    };
    // The first character fixes the word's formats and later ones must agree. Once the value is -1
    // it stays so, because formats is a set of bits between 0 and 7 and cannot equal it;
    // "<b>G</b>ut" therefore gives -1 for the whole word.
    auto addChar = [&](QChar c) {
        if (c.isSpace() || c == QChar(0xA0)) {
            endWord();
            return;
        }
        if (word.isEmpty())
            wordFormats = formats;
        else if (wordFormats != formats)
            wordFormats = -1;
        word += c;
    };
    // These are searched for as plain substrings of the tag, so the blank after the colon and the
    // lower case are part of the match.
    static const std::pair<const char *, int> set[]
        = {{"font-weight: bold", 1}, {"font-style: italic", 2}, {"text-decoration: underline", 4}};
    static const std::pair<const char *, int> cleared[]
        = {{"font-weight: normal", 1}, {"font-style: normal", 2}, {"text-decoration: none", 4}};
    // Only these names are decoded; an entity outside the list and without a number stays as it
    // is, character by character, and then fails the comparison of words.
    static const std::pair<const char *, char16_t> entities[]
        = {{"amp", u'&'},  {"lt", u'<'},   {"gt", u'>'},     {"quot", u'"'},  {"nbsp", 0xA0},
           {"auml", u'ä'}, {"ouml", u'ö'}, {"uuml", u'ü'},   {"szlig", u'ß'}, {"Auml", u'Ä'},
           {"Ouml", u'Ö'}, {"Uuml", u'Ü'}, {"ndash", 0x2013}};
    // If the body tag has no closing bracket, indexOf gives -1 and i starts at 0, which the
    // condition i > 0 rejects, so the loop is not entered.
    for (qsizetype i = Html.indexOf(QLatin1Char('>'), body) + 1; i > 0 && i < Html.size(); ++i) {
        const QChar c = Html.at(i);
        if (c == u'<') {
            const qsizetype end = Html.indexOf(QLatin1Char('>'), i);
            if (end < 0)
                break;
            const QString tag = Html.mid(i + 1, end - i - 1);
            // Moves to the closing bracket; the loop's own increment then steps past it, also
            // after each continue below.
            i = end;
            const QString name = tag.section(QLatin1Char(' '), 0, 0).toLower();
            // Only paragraph tags and line breaks end a word here. Inline tags must not, because a
            // word may be spread over several of them and still count as one.
            if (name == u"p" || name == u"/p" || name == u"br")
                endWord();
            // A closing tag restores what was in force before its element opened, without looking
            // at the name, which relies on the tags being properly nested. The check for an empty
            // stack covers the closing tags of body and html, whose opening tags were not pushed.
            if (name.startsWith(u'/')) {
                if (!stack.empty()) {
                    formats = stack.back();
                    stack.pop_back();
                }
                continue;
            }
            // Elements that have no closing tag must not push, or the next closing tag would take
            // back the wrong entry.
            if (tag.endsWith(u'/') || name == u"br")
                continue;
            // Pushed before the tag's own formats are added, so that the closing tag returns to
            // the state outside the element.
            stack.push_back(formats);
            if (name == u"b" || name == u"strong")
                formats |= 1;
            else if (name == u"i" || name == u"em")
                formats |= 2;
            else if (name == u"u")
                formats |= 4;
            for (const auto &[style, bit] : set)
                if (tag.contains(QLatin1String(style)))
                    formats |= bit;
            // Comes after the additions, so a "normal" in the style wins over the tag and over
            // inherited formats: with formats at 3, "font-weight: normal" leaves 2.
            for (const auto &[style, bit] : cleared)
                if (tag.contains(QLatin1String(style)))
                    formats &= ~bit;
            continue;
        }
        if (c == u'&') {
            const qsizetype end = Html.indexOf(QLatin1Char(';'), i);
            // Without a semicolon further on, end is -1 and the entity stays empty, so nothing is
            // decoded and the ampersand is taken as text.
            const QString entity = end > i ? Html.mid(i + 1, end - i - 1) : QString();
            QChar decoded;
            // The number is read as decimal, so "#8211" gives the dash U+2013. If it cannot be
            // read the result is 0, a null character, which counts as not decoded.
            if (entity.startsWith(u'#'))
                decoded = QChar(char16_t(entity.mid(1).toUInt()));
            for (const auto &[entityName, character] : entities)
                if (entity == QLatin1String(entityName))
                    decoded = QChar(character);
            if (!decoded.isNull()) {
                addChar(decoded);
                i = end;
                continue;
            }
        }
        addChar(c);
    }
    // The last word may have no blank or tag behind it.
    endWord();
    return words;
}

// The control builds a text with per-word formats through its own writer; the bytes fed to the
// word processor are what the control writes today, and what the word processor read from them
// (its HTML, made by the script beside the fixture) gives every word the formats it was given.
TEST(RichEdit, TheWordProcessorReadsTheControlsFormatsPerWord)
{
    TMyRichEdit edit;
    QStringList paragraphs;
    std::vector<std::pair<QString, int>> expected;
    for (const auto &paragraph : ReadbackWords) {
        QStringList words;
        for (const ReadbackWord &word : paragraph) {
            words.append(QString::fromUtf16(word.Text));
            // The expected words are kept in one flat list over both paragraphs, 18 in all, in the
            // order in which the scanner will meet them in the HTML.
            expected.emplace_back(words.last(), word.Formats);
        }
        paragraphs.append(words.join(QLatin1Char(' ')));
    }
    edit.setPlainText(paragraphs.join(QLatin1Char('\n')));
    // Each paragraph end is one character both here and in the document, so an index into this
    // string can be used as a cursor position.
    const QString text = edit.toPlainText();
    qsizetype from = 0;
    for (const auto &[word, formats] : expected) {
        // Searching from the end of the previous word keeps the words in order and prevents a
        // match inside an earlier one. "Einladung" covers 0 to 9, so the search for "zum" starts
        // at 9 and finds 10.
        from = text.indexOf(word, from);
        ASSERT_GE(from, 0) << word.toStdString();
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(int(from));
        // The selection ends with the word, so the blanks between words keep their plain format.
        cursor.setPosition(int(from + word.size()), QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        edit.SelAttributes().SetStyle(ReadbackStyles(formats));
        from += word.size();
    }
    const QByteArray written = edit.FormatedText();
    EXPECT_EQ(written, RichFixture(QStringLiteral("readback/woerter.rtf")))
        << "the control writes other bytes now; run the script beside the fixture again:\n"
        << written.constData();

    const QString html = QString::fromUtf8(RichFixture(QStringLiteral("readback/woerter.html")));
    const auto read = ReadbackHtmlWords(html);
    // Must stop the test on a mismatch, since the loop below uses an index into read for expected
    // as well.
    ASSERT_EQ(read.size(), expected.size()) << html.toStdString();
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].first.toStdString(), expected[i].first.toStdString());
        EXPECT_EQ(read[i].second, expected[i].second) << expected[i].first.toStdString();
    }
}

TEST(RichEdit, CtrlMinusInsertsASoftHyphenAndThePopupFollowsTheSelection)
{
    TMyRichEdit edit;
    edit.setPlainText(QStringLiteral("abcdef"));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(1);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    // The event carries the text "-" as a real key press would; the result shows that the control
    // inserts U+00AD in its place and not in addition to it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Minus, Qt::ControlModifier, QStringLiteral("-"));
    // sendEvent delivers at once, so the text can be checked on the next line. Characters 1 to 4,
    // "bcd", were selected and are replaced.
    QApplication::sendEvent(&edit, &press);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("a\u00ADef"));

    const QList<QAction *> actions = edit.DefaultPopup()->actions();
    QStringList captions;
    // A separator has no text and shows up as an empty string, so the comparison covers the
    // grouping of the menu as well as its entries.
    for (QAction *action : actions)
        captions << action->text();
    EXPECT_EQ(
        captions,
        (QStringList {QStringLiteral("&Rückgängig"), QString(), QStringLiteral("&Auschneiden"),
                      QStringLiteral("&Kopieren"), QStringLiteral("&Einfügen"),
                      QStringLiteral("&Löschen"), QString(), QStringLiteral("Alles &markieren")}));
}

TEST(RichEdit, DrawRichTextCentresAnOverflowAboveTheTop)
{
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 a\\par b\\par c\\par d\\par}";
    const int height = DrawRichText(&painter, rtf, QRect(0, 100, 300, 300), 96, 0);
    // Four lines at 10 points and 96 dpi come to at least 4 x 13.3 = 53 pixels, so a result of 40
    // or less would mean that lines are missing.
    EXPECT_GT(height, 40);
    // The rectangle is now only 10 pixels high. The returned value must be the height of the text,
    // not of the part that fits, and so the same as before.
    const int centred = DrawRichText(&painter, rtf, QRect(0, 100, 300, 10), 96, 1);
    EXPECT_EQ(centred, height);
    painter.end();
}

TEST(RichEditPictures, ArtifactRichEdit)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    const QStringList names {QStringLiteral("formats.rtf"), QStringLiteral("tabs.rtf"),
                             QStringLiteral("bullets.rtf")};
    QImage picture(1000, 290 * int(names.size()), QImage::Format_ARGB32_Premultiplied);
    // 3780 dots per metre are 96 dpi, the resolution on which the conversion factor further down
    // is based.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int row = 0; row < names.size(); ++row) {
        TMyRichEdit edit;
        // The same size as the frame drawn on the right, so that line breaks in both halves can be
        // compared directly.
        edit.resize(480, 250);
        edit.SetFormatedText(RichFixture(names[row]));
        // grab renders the widget into a pixmap without a window having to be shown.
        const QImage shot = edit.grab().toImage();
        const int top = row * 290;
        painter.setPen(Qt::darkGray);
        painter.drawText(10, top + 18, names[row] + QStringLiteral(": Steuerelement"));
        painter.drawText(510, top + 18, QStringLiteral("DrawRTF seines Textes"));
        painter.drawImage(10, top + 26, shot);
        painter.setPen(QColor(0xA0, 0xC0, 0xE0));
        painter.drawRect(510, top + 26, 480, 250);
        TMyGraphics graphics(&painter, false, false);
        graphics.SetPageScale(0.1f);
        // Turns pixels at 96 dpi into tenths of a millimetre, the unit set by the page scale of
        // 0.1: 512 pixels become about 1355.
        const float toMM10 = 254.0f / 96.0f;
        // Draws what the control writes, not the fixture, so a format lost by the control is
        // missing on the right too. The rectangle lies 2 pixels inside the frame on each side,
        // hence 476 by 246 instead of 480 by 250.
        DrawRTF(&graphics, edit.FormatedText(),
                TGPRectF {512 * toMM10, float(top + 28) * toMM10, 476 * toMM10, 246 * toMM10}, 0,
                0);
    }
    painter.end();
    ASSERT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("richedit.png"))));
}

} // namespace
} // namespace opv
