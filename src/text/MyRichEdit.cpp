/*
 * Moves rich text between a parsed RTF document and a QTextDocument, in both directions. Loading
 * builds one text block per paragraph and stores twips, tab words, character set, pitch and
 * protection as user properties beside the pixel values Qt lays out with. Saving reads those
 * properties instead of the pixels, so lengths do not drift through rounding. The writer visits
 * the blocks first, filling the font and colour tables as it meets new entries, and only then puts
 * the finished tables in front of the body.
 */
#include "text/MyRichEdit.h"

#include "base/AnsiCodec.h"
#include "base/Exceptions.h"
#include "text/RTFStuff.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QIODevice>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace opv {

namespace {

// A format without the property reads as 0, the same as the default character set.
bool RichEditIsSymbolCharset(const QTextCharFormat &Format)
{
    return Format.intProperty(repCharset) == RTFSymbolCharset;
}

QString RichEditFaceOf(const QTextCharFormat &Format, const QFont &Default)
{
    const QStringList families = Format.fontFamilies().toStringList();
    return families.isEmpty() ? Default.family() : families.first();
}

double RichEditPointSizeOf(const QTextCharFormat &Format, const QFont &Default)
{
    // Qt reports 0 when the format sets no size of its own, and the document's default then
    // applies.
    const double size = Format.fontPointSize();
    return size > 0 ? size : Default.pointSizeF();
}

// A font of the font table: the same face may stand there with several character sets or pitches.
struct TRichEditFontEntry
{
    QString Name;
    int Charset = 0;
    int Pitch = 0;
    // All three members count, so one face with two pitches takes two places in the table.
    bool operator==(const TRichEditFontEntry &) const = default;
};

} // namespace

QList<uint32_t> RichEditTabWords(const QTextBlockFormat &Format)
{
    QList<uint32_t> words;
    for (const QVariant &value : Format.property(repTabWords).toList())
        words.append(value.toUInt());
    return words;
}

// Stores the words and Qt's tab positions together so that they cannot disagree. Qt's stops have
// no leader and no bar kind, so only the words keep those. For example 0x020005A0 is a right stop
// at 1440 twips and is laid out as a right tab at 96 pixels.
void SetRichEditTabWords(QTextBlockFormat &Format, const QList<uint32_t> &Words)
{
    QVariantList values;
    QList<QTextOption::Tab> tabs;
    for (uint32_t word : Words) {
        values.append(word);
        // Kinds without a counterpart in Qt, the bar stop among them, are laid out as left tabs.
        const uint32_t kind = word >> 24 & 0xF;
        const QTextOption::TabType type = kind == 1 ? QTextOption::CenterTab
            : kind == 2                             ? QTextOption::RightTab
            : kind == 3                             ? QTextOption::DelimiterTab
                                                    : QTextOption::LeftTab;
        tabs.append(QTextOption::Tab(double(word & 0xFFFFFF) * RichEditPixelsPerTwip, type,
                                     kind == 3 ? QLocale().decimalPoint().at(0) : QChar()));
    }
    Format.setProperty(repTabWords, values);
    Format.setTabPositions(tabs);
}

// Keeps the exact twips in the property and gives the layout the pixels: 720 twips become 48. Any
// property other than the first-line and left ones is taken as the right indent.
void SetRichEditIndent(QTextBlockFormat &Format, TRichEditProperty Indent, int32_t Twips)
{
    Format.setProperty(Indent, Twips);
    const double pixels = double(Twips) * RichEditPixelsPerTwip;
    if (Indent == repFirstTwips)
        Format.setTextIndent(pixels);
    else if (Indent == repLeftTwips)
        Format.setLeftMargin(pixels);
    else
        Format.setRightMargin(pixels);
}

// Positions outside 0 to 0xFFFFFF are clamped so that they cannot spill into the kind bits. A
// right stop (2) with a dotted leader (1) at 1440 twips gives 0x120005A0.
uint32_t RichEditTabWord(int32_t PosTwips, TTabJustify Justify, TTabFiller Filler)
{
    return (uint32_t(std::clamp(PosTwips, 0, 0xFFFFFF)) & 0xFFFFFFu)
        | (uint32_t(Justify) & 0x7F) << 24 | (uint32_t(Filler) & 0x7F) << 28;
}

// --- the document from RTF and back ---

void RTFToRichEditDocument(const TRTFDocument &Source, QTextDocument &Document)
{
    // A cleared document still has one empty block. The first paragraph therefore formats that
    // block, and only later ones insert a new one; otherwise the text would start with a blank
    // line.
    Document.clear();
    QTextCursor cursor(&Document);
    QTextList *list = nullptr;
    bool firstBlock = true;
    for (size_t index = 0; index < Source.Paragraphs.size(); ++index) {
        const TRTFParagraph &paragraph = Source.Paragraphs[index];
        // An empty last paragraph is dropped, since it would show as an extra blank line after the
        // closing paragraph mark. When it is the only paragraph, the document stays as cleared.
        if (index + 1 == Source.Paragraphs.size() && paragraph.IsEmpty())
            break;
        QTextBlockFormat block;
        block.setAlignment(paragraph.Alignment == 1       ? Qt::AlignRight
                               : paragraph.Alignment == 2 ? Qt::AlignHCenter
                               : paragraph.Alignment == 3 ? Qt::AlignJustify
                                                          : Qt::AlignLeft);
        SetRichEditIndent(block, repFirstTwips, paragraph.FirstIndent);
        SetRichEditIndent(block, repLeftTwips, paragraph.LeftIndent);
        SetRichEditIndent(block, repRightTwips, paragraph.RightIndent);
        // Bar stops go among the others by their position, as the control keeps them.
        QList<uint32_t> words;
        size_t bar = 0;
        // Appends the bar stops up to and including Pos and remembers where it stopped, so both
        // lists must be in ascending order. With bars at 500 and 2000 and a normal stop at 1000,
        // the words come out as 500, 1000, 2000.
        const auto barsBefore = [&](int32_t Pos) {
            for (; bar < paragraph.BarTabs.size() && paragraph.BarTabs[bar] <= Pos; ++bar)
                words.append(RichEditTabWord(paragraph.BarTabs[bar], tjLine, tfNone));
        };
        for (const TRTFTabStop &stop : paragraph.Tabs) {
            barsBefore(stop.Pos);
            words.append(
                RichEditTabWord(stop.Pos, TTabJustify(stop.Kind), TTabFiller(stop.Leader)));
        }
        // Flushes the bars that lie beyond the last normal stop, or all of them when there is
        // none.
        barsBefore(INT32_MAX);
        SetRichEditTabWords(block, words);
        if (firstBlock)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        firstBlock = false;
        if (!paragraph.BulletText.isEmpty()) {
            const QChar first = paragraph.BulletText.at(0);
            // Only the first character of the marker decides: "1." makes a numbered item, while
            // "a)" becomes a bullet.
            const bool numbers = first.isDigit();
            // Neighbouring paragraphs with the same sort of marker share one list, which keeps
            // their numbers counting on. A change of sort, or a paragraph without a marker, makes
            // the next item start a new list at its first number.
            if (!list || (list->format().style() == QTextListFormat::ListDecimal) != numbers) {
                QTextListFormat format;
                format.setStyle(numbers ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
                // The paragraph's own margins place the item; a list indent would be added on top
                // of them.
                format.setIndent(0);
                list = cursor.createList(format);
            } else {
                list->add(cursor.block());
            }
            // The marker stands in the hanging first-line indent.
            QTextBlockFormat hanging;
            // The merge touches only the layout's indent. repFirstTwips keeps its value, so the
            // writer still puts out the original \fi.
            hanging.setTextIndent(0);
            cursor.mergeBlockFormat(hanging);
        } else {
            list = nullptr;
        }
        for (const TRTFRun &run : paragraph.Runs) {
            if (run.Text.isEmpty())
                continue;
            QTextCharFormat format;
            const int32_t font = std::clamp<int32_t>(run.Font, 0, int32_t(Source.Fonts.size()) - 1);
            if (!Source.Fonts.empty()) {
                const TRTFFontEntry &entry = Source.Fonts[font];
                format.setFontFamilies({entry.Name});
                format.setProperty(repCharset, entry.Charset);
                // Pitch 0 is left unset, which reads back as 0 and makes the writer omit \fprq.
                if (entry.Pitch != 0) {
                    format.setProperty(repPitch, entry.Pitch);
                    format.setFontFixedPitch(entry.Pitch == 1);
                }
            }
            if (run.Style & rtfsProtected)
                format.setProperty(repProtected, true);
            format.setFontPointSize(run.Size);
            format.setFontWeight(run.Style & rtfsBold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.Style & rtfsItalic);
            format.setFontStrikeOut(run.Style & rtfsStrikeOut);
            // Underline wins when a run carries both bits, as superscript does over subscript
            // below; the writer tests them in the same order.
            format.setUnderlineStyle(run.Style & rtfsUnderline    ? QTextCharFormat::SingleUnderline
                                         : run.Style & rtfsDotted ? QTextCharFormat::DotLine
                                                                  : QTextCharFormat::NoUnderline);
            format.setVerticalAlignment(run.Style & rtfsSuper ? QTextCharFormat::AlignSuperScript
                                            : run.Style & rtfsSub ? QTextCharFormat::AlignSubScript
                                                                  : QTextCharFormat::AlignNormal);
            // Index 0 means the automatic colour. It sets no brush, and neither does an index past
            // the table, so the writer gives 0 for both.
            if (run.Color > 0 && run.Color < int32_t(Source.Colors.size()))
                format.setForeground(QColor::fromRgba(Source.Colors[run.Color]));
            if (run.Highlight > 0 && run.Highlight < int32_t(Source.Colors.size()))
                format.setBackground(QColor::fromRgba(Source.Colors[run.Highlight]));
            QString text = run.Text;
            // insertText starts a new block at a newline. The line separator keeps the break
            // inside the paragraph, and the writer turns it back into \line.
            text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
            cursor.insertText(text, format);
        }
    }
}

namespace {

// Writes the control's dialect: the tables first, then every paragraph after \pard with its
// paragraph format, and each run's format as the words that change it.
class TRichEditWriter
{
public:
    // Only a reference is kept, so the document must outlive the writer.
    explicit TRichEditWriter(const QTextDocument &Document)
        : FDocument(Document)
    {
    }

    // To be called once per object: nothing empties the body or resets the remembered formats, so
    // a second call would append the text again.
    QByteArray Write();

private:
    int FontIndex(const TRichEditFontEntry &Entry);
    int ColorIndex(QRgb Color);
    // Adds a control word and leaves its delimiter open, because only what follows shows whether a
    // space is needed. Text must therefore go through Text(), which settles it.
    void Word(const QByteArray &Text)
    {
        FBody += Text;
        FNeedsSpace = true;
    }
    void Text(const QString &Text, bool Symbol);
    void Block(const QTextBlock &Block);
    void Fragment(const QTextFragment &Fragment);

    const QTextDocument &FDocument;
    QList<TRichEditFontEntry> FFonts;
    QList<QRgb> FColors;
    QByteArray FBody;
    bool FNeedsSpace = false;
    // The -1 here and for the size matches no real value, so the first paragraph always states its
    // font and size.
    int FFont = -1;
    int FHalfPoints = -1;
    int FColor = 0;
    int FHighlight = 0;
    uint8_t FStyle = 0;
};

// Entries are only ever appended, so an index already written into the body stays valid.
int TRichEditWriter::FontIndex(const TRichEditFontEntry &Entry)
{
    int index = int(FFonts.indexOf(Entry));
    if (index < 0) {
        index = int(FFonts.size());
        FFonts.append(Entry);
    }
    return index;
}

// Returns a 1-based index, since place 0 of the written table is the empty automatic entry. Alpha
// is forced to opaque, so colours that differ only in alpha share one entry.
int TRichEditWriter::ColorIndex(QRgb Color)
{
    const int index = int(FColors.indexOf(Color | 0xFF000000u));
    if (index >= 0)
        return index + 1;
    FColors.append(Color | 0xFF000000u);
    return int(FColors.size());
}

void TRichEditWriter::Text(const QString &Text, bool Symbol)
{
    for (const QChar c : Text) {
        const char16_t code = c.unicode();
        QByteArray out;
        if (code == '\\' || code == '{' || code == '}') {
            out = QByteArray("\\") + char(code);
        } else if (code == '\t') {
            Word("\\tab");
            continue;
        } else if (code == QChar::LineSeparator) {
            Word("\\line");
            continue;
        } else if (Symbol && code >= RTFSymbolBase && code <= RTFSymbolBase + 0xFF) {
            // \' takes exactly two hex digits, hence the padding: 5 becomes \'05.
            out = "\\'" + QByteArray::number(code - RTFSymbolBase, 16).rightJustified(2, '0');
        } else if (code >= 0x20 && code < 0x80 && !Symbol) {
            out = QByteArray(1, char(code));
        } else if (code == ' ') {
            out = " ";
        } else if (Symbol) {
            // In a symbol font a code stands for the font's own glyph, so any other character
            // goes as Unicode.
            out = "\\u" + QByteArray::number(int16_t(code)) + '?';
        } else {
            // A byte is used only if it decodes to the same character again; one the codec cannot
            // represent goes as Unicode instead of turning into a substitute.
            const QByteArray ansi = StringToAnsi(QString(c));
            if (ansi.size() == 1 && AnsiToString(ansi) == QString(c))
                out = "\\'" + QByteArray::number(uint8_t(ansi.at(0)), 16).rightJustified(2, '0');
            else
                out = "\\u" + QByteArray::number(int16_t(code)) + '?';
        }
        // A reader swallows one space after a control word. Bold text that starts with a space
        // thus needs two, "\b  x", while output starting with a backslash ends the word by itself.
        if (FNeedsSpace && !out.startsWith('\\'))
            FBody += ' ';
        FNeedsSpace = false;
        FBody += out;
    }
}

// Compares the fragment's format with the one last written, puts out words only for the
// differences, remembers the new state and then writes the text.
void TRichEditWriter::Fragment(const QTextFragment &Fragment)
{
    const QTextCharFormat format = Fragment.charFormat();
    const QFont defaultFont = FDocument.defaultFont();
    const bool symbol = RichEditIsSymbolCharset(format);
    // Any character set other than the symbol one is written as 0, whatever the format holds.
    const int font = FontIndex({RichEditFaceOf(format, defaultFont), symbol ? RTFSymbolCharset : 0,
                                format.intProperty(repPitch)});
    // RTF counts sizes in half points: 10.5 points become \fs21.
    const int halfPoints = int(std::nearbyint(RichEditPointSizeOf(format, defaultFont) * 2));
    const int color = format.hasProperty(QTextFormat::ForegroundBrush)
        ? ColorIndex(format.foreground().color().rgb())
        : 0;
    const int highlight = format.hasProperty(QTextFormat::BackgroundBrush)
        ? ColorIndex(format.background().color().rgb())
        : 0;
    uint8_t style = 0;
    if (format.fontWeight() >= QFont::Bold)
        style |= rtfsBold;
    if (format.fontItalic())
        style |= rtfsItalic;
    if (format.underlineStyle() == QTextCharFormat::SingleUnderline || format.fontUnderline())
        style |= rtfsUnderline;
    else if (format.underlineStyle() == QTextCharFormat::DotLine)
        style |= rtfsDotted;
    if (format.fontStrikeOut())
        style |= rtfsStrikeOut;
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        style |= rtfsSuper;
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        style |= rtfsSub;
    if (format.boolProperty(repProtected))
        style |= rtfsProtected;

    const auto flag = [&](uint8_t bit, const char *on, const char *off) {
        if ((style & bit) != (FStyle & bit))
            Word(style & bit ? on : off);
    };
    flag(rtfsBold, "\\b", "\\b0");
    flag(rtfsItalic, "\\i", "\\i0");
    if ((style & (rtfsUnderline | rtfsDotted)) != (FStyle & (rtfsUnderline | rtfsDotted)))
        Word(style & rtfsUnderline ? "\\ul" : style & rtfsDotted ? "\\uld" : "\\ulnone");
    flag(rtfsStrikeOut, "\\strike", "\\strike0");
    if ((style & (rtfsSuper | rtfsSub)) != (FStyle & (rtfsSuper | rtfsSub)))
        Word(style & rtfsSuper ? "\\super" : style & rtfsSub ? "\\sub" : "\\nosupersub");
    flag(rtfsProtected, "\\protect", "\\protect0");
    if (font != FFont)
        Word("\\f" + QByteArray::number(font));
    if (halfPoints != FHalfPoints)
        Word("\\fs" + QByteArray::number(halfPoints));
    if (color != FColor)
        Word("\\cf" + QByteArray::number(color));
    if (highlight != FHighlight)
        Word("\\highlight" + QByteArray::number(highlight));
    FStyle = style;
    FFont = font;
    FHalfPoints = halfPoints;
    FColor = color;
    FHighlight = highlight;
    Text(Fragment.text(), symbol);
}

// Writes one paragraph: the reset, the list marker, alignment, tab stops and indents, then its
// fragments and the paragraph mark.
void TRichEditWriter::Block(const QTextBlock &Block)
{
    const QTextBlockFormat format = Block.blockFormat();
    Word("\\pard");
    // Style comparison starts from plain after each \pard, so a bold run is stated again in every
    // paragraph. Font, size and colours are carried over.
    FStyle = 0;
    if (QTextList *list = Block.textList()) {
        const bool numbers = list->format().style() == QTextListFormat::ListDecimal;
        if (numbers) {
            // Charset and pitch stay 0, which matches the entry Write() registers first, so this
            // finds index 0.
            const int font = FontIndex({FDocument.defaultFont().family()});
            // Item numbers count from 0, so the third item gets the marker "3.".
            const QByteArray number = QByteArray::number(list->itemNumber(Block) + 1);
            FBody += "{\\pntext\\f" + QByteArray::number(font) + ' ' + number + ".\\tab}";
            // The list's own description goes out only with its first item; each item carries its
            // marker as plain text.
            if (list->itemNumber(Block) == 0)
                FBody += "{\\*\\pn\\pnlvlbody\\pnf" + QByteArray::number(font)
                    + "\\pnindent0\\pnstart1\\pndec{\\pntxta.}}";
        } else {
            const QByteArray font
                = QByteArray::number(FontIndex({QStringLiteral("Symbol"), RTFSymbolCharset}));
            FBody += "{\\pntext\\f" + font + "\\'b7\\tab}";
            if (list->itemNumber(Block) == 0)
                FBody += "{\\*\\pn\\pnlvlblt\\pnf" + font + "\\pnindent0{\\pntxtb\\'b7}}";
        }
        // The closing brace already delimits, and a space here would become part of the text.
        FNeedsSpace = false;
    }
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignRight)
        Word("\\qr");
    else if (alignment & Qt::AlignHCenter)
        Word("\\qc");
    else if (alignment & Qt::AlignJustify)
        Word("\\qj");
    // The two arrays are indexed by the values of TTabJustify and TTabFiller and must keep their
    // order. The word 0x120005A0 gives \tqr\tldot\tx1440.
    for (uint32_t word : RichEditTabWords(format)) {
        static const char *const Kinds[] = {"", "\\tqc", "\\tqr", "\\tqdec", ""};
        static const char *const Leaders[]
            = {"", "\\tldot", "\\tlhyph", "\\tlul", "\\tlth", "\\tleq"};
        const uint32_t kind = word >> 24 & 0xF;
        const uint32_t leader = word >> 28 & 0xF;
        if (kind == tjLine) {
            // A bar stop has neither alignment nor leader.
            Word("\\tb" + QByteArray::number(word & 0xFFFFFF));
            continue;
        }
        // Kind and leader can skip Word() because \tx always follows them. Values beyond the
        // arrays write nothing, which leaves a left stop or no leader.
        if (kind < 5)
            FBody += Kinds[kind];
        if (leader < 6)
            FBody += Leaders[leader];
        Word("\\tx" + QByteArray::number(word & 0xFFFFFF));
    }
    // An indent set only as a pixel margin has no such property, reads as 0 and is not written;
    // SetRichEditIndent sets both.
    const int first = format.intProperty(repFirstTwips);
    const int left = format.intProperty(repLeftTwips);
    const int right = format.intProperty(repRightTwips);
    if (first != 0)
        Word("\\fi" + QByteArray::number(first));
    if (left != 0)
        Word("\\li" + QByteArray::number(left));
    if (right != 0)
        Word("\\ri" + QByteArray::number(right));
    bool any = false;
    for (auto it = Block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().isValid()) {
            Fragment(it.fragment());
            any = true;
        }
    }
    if (!any) {
        // An empty paragraph still states the font it would type in.
        QTextCharFormat typing = Block.charFormat();
        const QFont defaultFont = FDocument.defaultFont();
        const int font = FontIndex({RichEditFaceOf(typing, defaultFont),
                                    RichEditIsSymbolCharset(typing) ? RTFSymbolCharset : 0,
                                    typing.intProperty(repPitch)});
        const int halfPoints = int(std::nearbyint(RichEditPointSizeOf(typing, defaultFont) * 2));
        if (font != FFont)
            Word("\\f" + QByteArray::number(font));
        if (halfPoints != FHalfPoints)
            Word("\\fs" + QByteArray::number(halfPoints));
        // Remembered as in Fragment(), so the next paragraph does not state the same font and size
        // again.
        FFont = font;
        FHalfPoints = halfPoints;
    }
    FBody += "\\par\r\n";
    FNeedsSpace = false;
}

QByteArray TRichEditWriter::Write()
{
    // Must come before any block, so that the default font gets index 0, the one \deff0 names.
    FontIndex({FDocument.defaultFont().family()});
    for (QTextBlock block = FDocument.begin(); block.isValid(); block = block.next())
        Block(block);
    // The tables can be built only now, since writing the blocks is what filled them.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl";
    for (int index = 0; index < FFonts.size(); ++index) {
        const TRichEditFontEntry &entry = FFonts[index];
        rtf += "{\\f" + QByteArray::number(index) + "\\fnil\\fcharset"
            + QByteArray::number(entry.Charset);
        if (entry.Pitch != 0)
            rtf += "\\fprq" + QByteArray::number(entry.Pitch);
        rtf += ' ' + StringToAnsi(entry.Name) + ";}";
    }
    rtf += "}\r\n";
    if (!FColors.isEmpty()) {
        // The lone semicolon is entry 0, the automatic colour; it makes the first stored colour
        // number 1, as ColorIndex() counts.
        rtf += "{\\colortbl ;";
        for (QRgb color : FColors)
            rtf += "\\red" + QByteArray::number(qRed(color)) + "\\green"
                + QByteArray::number(qGreen(color)) + "\\blue" + QByteArray::number(qBlue(color))
                + ';';
        rtf += "}\r\n";
    }
    rtf += "\\viewkind4\\uc1" + FBody + "}\r\n";
    return rtf;
}

} // namespace

QByteArray RichEditDocumentToRTF(const QTextDocument &Document)
{
    return TRichEditWriter(Document).Write();
}

} // namespace opv
