/*
 * Reads RTF bytes in one pass into paragraphs made of formatted runs, and can turn the result into
 * plain text. The main loop gathers characters in a pending string; before a format changes, that
 * string is stored in the last run and an empty copy of the run is appended. The last run of the
 * last paragraph thus carries the current format, and opening braces save it for the matching
 * closing brace. Font table, colour table and bullet text have their own loops, which consume
 * their group's closing brace, so the main loop must then drop the saved state itself. Broken or
 * cut-off input raises no error: the reader keeps what it has understood so far.
 */
#include "text/RTFStuff.h"

#include "base/AnsiCodec.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace opv {

// A bullet counts as content, and runs without text do not, since the reader leaves an empty run
// at the end of each paragraph.
bool TRTFParagraph::IsEmpty() const
{
    if (!BulletText.isEmpty())
        return false;
    return std::all_of(Runs.begin(), Runs.end(),
                       [](const TRTFRun &run) { return run.Text.isEmpty(); });
}

// Font numbers in the text need not match table positions. The first entry with the number wins;
// an unknown number gives 0, which is no valid position when the table is empty, so callers still
// need a range check.
int32_t TRTFDocument::FontIndex(int32_t FontNumber) const
{
    for (size_t index = 0; index < Fonts.size(); ++index) {
        if (Fonts[index].Number == FontNumber)
            return static_cast<int32_t>(index);
    }
    return 0;
}

bool TRTFDocument::IsSymbolFont(int32_t FontIndex) const
{
    return FontIndex >= 0 && FontIndex < static_cast<int32_t>(Fonts.size())
        && Fonts[FontIndex].Charset == RTFSymbolCharset;
}

namespace {

// The words the reader acts on; every other word is passed over with its number.
enum TRTFWord {
    rwNone,
    rwFonttbl,
    rwF,
    rwFcharset,
    rwFprq,
    rwColortbl,
    rwRed,
    rwGreen,
    rwBlue,
    rwUc,
    rwLine,
    rwPar,
    rwPard,
    rwFs,
    rwPlain,
    rwCf,
    rwB,
    rwI,
    rwUl,
    rwUld,
    rwUlnone,
    rwSuper,
    rwSub,
    rwNosupersub,
    rwStrike,
    rwProtect,
    rwHighlight,
    rwQl,
    rwQr,
    rwQc,
    rwQj,
    rwPntext,
    rwFi,
    rwLi,
    rwRi,
    rwTab,
    rwTx,
    rwTb,
    rwTqr,
    rwTqc,
    rwTqdec,
    // The five leaders must stay together and in this order, because ActOnWord computes their
    // value from the distance to rwTldot: rwTlul gives 3.
    rwTldot,
    rwTlhyph,
    rwTlul,
    rwTlth,
    rwTleq,
    rwBullet,
    rwLquote,
    rwRquote,
    rwLdblquote,
    rwRdblquote,
    rwEmdash,
    rwEndash,
    rwU,
    rwBin,
    // Shared by all destinations whose group is passed over whole.
    rwSkipDestination,
};

// Built on the first call and then shared. Matching is by the complete word, so "fs" is never
// taken for "f" with something after it.
const QHash<QByteArray, TRTFWord> &RTFWordTable()
{
    static const QHash<QByteArray, TRTFWord> table = {
        {"fonttbl", rwFonttbl},
        {"f", rwF},
        {"fcharset", rwFcharset},
        {"fprq", rwFprq},
        {"colortbl", rwColortbl},
        {"red", rwRed},
        {"green", rwGreen},
        {"blue", rwBlue},
        {"uc", rwUc},
        {"line", rwLine},
        {"par", rwPar},
        {"pard", rwPard},
        {"fs", rwFs},
        {"plain", rwPlain},
        {"cf", rwCf},
        {"b", rwB},
        {"i", rwI},
        {"ul", rwUl},
        {"uld", rwUld},
        {"ulnone", rwUlnone},
        {"super", rwSuper},
        {"sub", rwSub},
        {"nosupersub", rwNosupersub},
        {"strike", rwStrike},
        {"protect", rwProtect},
        {"highlight", rwHighlight},
        {"ql", rwQl},
        {"qr", rwQr},
        {"qc", rwQc},
        {"qj", rwQj},
        {"pntext", rwPntext},
        {"fi", rwFi},
        {"li", rwLi},
        {"ri", rwRi},
        {"tab", rwTab},
        {"tx", rwTx},
        {"tb", rwTb},
        {"tqr", rwTqr},
        {"tqc", rwTqc},
        {"tqdec", rwTqdec},
        {"tldot", rwTldot},
        {"tlhyph", rwTlhyph},
        {"tlul", rwTlul},
        {"tlth", rwTlth},
        {"tleq", rwTleq},
        {"bullet", rwBullet},
        {"lquote", rwLquote},
        {"rquote", rwRquote},
        {"ldblquote", rwLdblquote},
        {"rdblquote", rwRdblquote},
        {"emdash", rwEmdash},
        {"endash", rwEndash},
        {"u", rwU},
        {"bin", rwBin},
        // Destinations that hold no text of the body.
        {"stylesheet", rwSkipDestination},
        {"info", rwSkipDestination},
        {"pict", rwSkipDestination},
        {"listtable", rwSkipDestination},
        {"listoverridetable", rwSkipDestination},
        {"object", rwSkipDestination},
    };
    return table;
}

// The character format that a group's closing brace restores.
struct TRTFCharState
{
    // StateOfRun fills these members by position, so a change of order has to be made there as
    // well.
    int32_t Font = 0;
    float Size = 12;
    int32_t Color = 0;
    int32_t Highlight = 0;
    uint8_t Style = 0;
    int32_t SkipCount = 1; // \uc: fallback characters after \u
};

struct TRTFControlWord
{
    TRTFWord Word = rwNone;
    QByteArray Name;
    bool HasNumber = false;
    int32_t Number = 0; // -1 when no digits followed and the word ended at a space or backslash
};

class TRTFReader
{
public:
    // Only a reference to the bytes is kept; they must outlive the reader.
    explicit TRTFReader(const QByteArray &Text)
        : FText(Text)
    {
    }

    TRTFDocument Read();

private:
    // FPos may end up one past the end after a final backslash, which this comparison still counts
    // as the end.
    bool AtEnd() const { return FPos >= FText.size(); }
    // Peek and Next give a zero character at the end, so callers can look ahead without testing
    // first.
    char Peek() const { return AtEnd() ? '\0' : FText.at(FPos); }
    char Next() { return AtEnd() ? '\0' : FText.at(FPos++); }

    TRTFControlWord ReadControlWord();
    int HexValue();
    void SkipGroupRest();
    void SkipBinary(int32_t Count);
    void SkipFallback(int32_t Count);
    QChar DecodeByte(uint8_t Code, int32_t FontIndex) const;

    void ReadFontTable();
    void ReadColorTable();
    void ReadBulletText();

    // Paragraph and Run need at least one paragraph with one run, which Read creates before
    // anything else. The references they return do not survive an append to the same list.
    TRTFParagraph &Paragraph() { return FDocument.Paragraphs.back(); }
    TRTFRun &Run() { return Paragraph().Runs.back(); }
    void AppendRunCopy();
    void Flush();
    void SetRunFromState(const TRTFCharState &State);
    TRTFCharState StateOfRun();
    void ActOnWord(const TRTFControlWord &Word);

    const QByteArray &FText;
    qsizetype FPos = 0;
    TRTFDocument FDocument;
    // Text read under the current run's format but not stored in it yet.
    QString FPending;
    int32_t FSkipCount = 1;
    // Alignment and leader words come before the \tx they describe, so they wait here until the
    // stop itself is read, which also resets them.
    uint8_t FPendingTabKind = 0;
    uint8_t FPendingTabLeader = 0;
};

// Expects the backslash to have been read and stops behind the word, its number and one closing
// space. Words missing from the table give rwNone, but their number is consumed all the same.
TRTFControlWord TRTFReader::ReadControlWord()
{
    TRTFControlWord word;
    while (!AtEnd()) {
        const char c = Peek();
        if (c < 'a' || c > 'z')
            break;
        word.Name.append(c);
        ++FPos;
    }
    const auto found = RTFWordTable().constFind(word.Name);
    word.Word = found == RTFWordTable().constEnd() ? rwNone : found.value();
    bool negative = false;
    if (Peek() == '-') {
        negative = true;
        ++FPos;
    }
    int64_t value = 0;
    bool digits = false;
    while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
        digits = true;
        // The cap keeps a long row of digits from overflowing: 99999999999 stays at 4294967296 and
        // is then clamped to 2147483647.
        value = std::min<int64_t>(value * 10 + (Next() - '0'), int64_t(1) << 32);
    }
    if (negative)
        value = -value;
    value = std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max());
    word.HasNumber = digits;
    // The -1 makes a bare switch count as on: \b followed by a space gives a number other than 0,
    // while \b0 turns bold off.
    if (digits)
        word.Number = static_cast<int32_t>(value);
    else if (Peek() == '\\' || Peek() == ' ' || Peek() == '\r' || Peek() == '\n')
        word.Number = -1;
    else
        word.Number = 0;
    // A space ends the word and belongs to it; a line break ends it and is passed over anyway.
    if (Peek() == ' ')
        ++FPos;
    return word;
}

// Consumes one character even if it is no hex digit, and gives -1 for it, as it does at the end of
// the text.
int TRTFReader::HexValue()
{
    const char c = Next();
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Passes over the rest of the group whose "{" has been read, with its closing brace.
void TRTFReader::SkipGroupRest()
{
    int64_t depth = 1;
    while (!AtEnd() && depth > 0) {
        const char c = Next();
        if (c == '\\') {
            if (Peek() >= 'a' && Peek() <= 'z') {
                const TRTFControlWord word = ReadControlWord();
                // Binary data may hold bytes that look like braces, so it has to be jumped over
                // rather than scanned.
                if (word.Word == rwBin)
                    SkipBinary(word.Number);
            } else {
                ++FPos; // an escaped brace or backslash does not count
            }
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        }
    }
}

// A count of zero or less skips nothing, and one beyond the end stops at the end.
void TRTFReader::SkipBinary(int32_t Count)
{
    if (Count > 0)
        FPos = std::min<qsizetype>(FText.size(), FPos + Count);
}

// The characters a reader without Unicode would show instead of a \u character.
void TRTFReader::SkipFallback(int32_t Count)
{
    // A plain character, a \'xx code and a whole control word each count as one. A brace ends the
    // skipping early, so that group nesting stays intact.
    for (int32_t skipped = 0; skipped < Count && !AtEnd(); ++skipped) {
        const char c = Peek();
        if (c == '{' || c == '}')
            return;
        if (c == '\r' || c == '\n') {
            ++FPos;
            // Line breaks are not counted; this cancels the loop's increment.
            --skipped;
            continue;
        }
        ++FPos;
        if (c != '\\')
            continue;
        if (Peek() == '\'') {
            // FPos stands on the apostrophe here, so three steps pass it and its two hex digits.
            FPos = std::min<qsizetype>(FText.size(), FPos + 3);
        } else if (Peek() >= 'a' && Peek() <= 'z') {
            ReadControlWord();
        } else {
            ++FPos;
        }
    }
}

QChar TRTFReader::DecodeByte(uint8_t Code, int32_t FontIndex) const
{
    // Codes of a symbol font are no letters; they are moved to the range beginning at
    // RTFSymbolBase. The space stays an ordinary one.
    if (FDocument.IsSymbolFont(FontIndex) && Code != ' ')
        return QChar(char16_t(RTFSymbolBase + Code));
    if (Code < 0x80)
        return QChar(char16_t(Code));
    const char byte = static_cast<char>(Code);
    const QString decoded = AnsiToString(&byte, 1);
    // A byte the codec gives nothing for is kept under its own number instead of being lost.
    return decoded.isEmpty() ? QChar(char16_t(Code)) : decoded.at(0);
}

void TRTFReader::ReadFontTable()
{
    // Entries are groups "{\f0\fnil\fcharset0 Name;}"; a table of one font may also stand
    // without its braces.
    TRTFFontEntry entry;
    // The name is gathered as raw bytes and decoded only when the entry is complete.
    QByteArray name;
    bool inName = false;
    // Counts the groups inside the table; 0 is the table's own group, whose brace has been read by
    // the caller.
    int64_t depth = 0;
    const auto finishEntry = [&]() {
        // Nothing is added when no word or character has come since the last entry, so the table's
        // closing brace after a final semicolon makes no empty font.
        if (inName || !name.isEmpty()) {
            entry.Name = AnsiToString(name).trimmed();
            // Limits what a damaged or endless table can fill; further entries are read but not
            // kept.
            if (FDocument.Fonts.size() < 4096)
                FDocument.Fonts.push_back(entry);
        }
        entry = TRTFFontEntry();
        name.clear();
        inName = false;
    };
    while (!AtEnd()) {
        const char c = Next();
        if (c == '\r' || c == '\n')
            continue;
        if (c == '}') {
            if (depth == 0) {
                finishEntry();
                return;
            }
            --depth;
            if (depth == 0)
                finishEntry();
            continue;
        }
        if (c == '{') {
            if (Peek() == '\\' && FPos + 1 < FText.size() && FText.at(FPos + 1) == '*') {
                // Passes the backslash and the star. The brace has already been read, as
                // SkipGroupRest expects, and whatever the group holds stays out of the font name.
                FPos += 2;
                SkipGroupRest();
                continue;
            }
            ++depth;
            continue;
        }
        if (c == '\\') {
            if (Peek() == '\'') {
                ++FPos;
                const int high = HexValue();
                const int low = HexValue();
                if (high >= 0 && low >= 0 && inName)
                    name.append(static_cast<char>(high * 16 + low));
                continue;
            }
            if (Peek() < 'a' || Peek() > 'z') {
                ++FPos;
                continue;
            }
            const TRTFControlWord word = ReadControlWord();
            if (word.Word == rwF)
                entry.Number = word.Number;
            else if (word.Word == rwFcharset)
                entry.Charset = word.Number;
            else if (word.Word == rwFprq)
                entry.Pitch = std::clamp(word.Number, 0, 2);
            else if (word.Word == rwBin)
                SkipBinary(word.Number);
            // A control word alone begins an entry, so a font without a name is still added with
            // its number.
            inName = true;
            continue;
        }
        if (c == ';') {
            // Without braces the semicolon ends the entry. Within braces the closing brace does:
            // for "{\f1\fcharset2 Symbol;}" the entry is stored with number 1 and charset 2 once
            // the depth is back at 0.
            if (depth == 0)
                finishEntry();
            else
                inName = false;
            continue;
        }
        if (inName || c != ' ')
            name.append(c);
        inName = true;
    }
    // The text ended within the table; the entry begun is still kept.
    finishEntry();
}

// Each semicolon closes one colour, and \cf and \highlight numbers count these entries from 0. An
// entry without components, as a leading semicolon makes, is stored as opaque black.
void TRTFReader::ReadColorTable()
{
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    while (!AtEnd()) {
        const char c = Next();
        if (c == '}')
            return;
        if (c == ';') {
            // The value is opaque ARGB: \red255\green128\blue0; gives 0xFFFF8000.
            if (FDocument.Colors.size() < 65536)
                FDocument.Colors.push_back(0xFF000000u | uint32_t(red & 0xFF) << 16
                                           | uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF));
            red = green = blue = 0;
        } else if (c == '\\' && Peek() >= 'a' && Peek() <= 'z') {
            const TRTFControlWord word = ReadControlWord();
            // Brings a component into one byte: 300 becomes 255, and the -1 of a missing number
            // becomes 0.
            const int32_t value = std::clamp(word.Number, 0, 255);
            if (word.Word == rwRed)
                red = value;
            else if (word.Word == rwGreen)
                green = value;
            else if (word.Word == rwBlue)
                blue = value;
        } else if (c == '{') {
            SkipGroupRest();
        }
    }
}

// Stores the text of a \pntext group in the paragraph's bullet instead of its runs. Inner groups
// are only counted, so a font chosen in one goes on applying after it closes.
void TRTFReader::ReadBulletText()
{
    int64_t depth = 0;
    while (!AtEnd()) {
        const char c = Next();
        if (c == '\r' || c == '\n')
            continue;
        if (c == '}') {
            if (depth == 0)
                return;
            --depth;
        } else if (c == '{') {
            ++depth;
        } else if (c == '\\') {
            if (Peek() == '\'') {
                ++FPos;
                const int high = HexValue();
                const int low = HexValue();
                if (high >= 0 && low >= 0)
                    Paragraph().BulletText.append(
                        DecodeByte(uint8_t(high * 16 + low), Paragraph().BulletFont));
            } else if (Peek() >= 'a' && Peek() <= 'z') {
                const TRTFControlWord word = ReadControlWord();
                if (word.Word == rwF)
                    Paragraph().BulletFont = FDocument.FontIndex(word.Number);
                else if (word.Word == rwBullet)
                    Paragraph().BulletText.append(QChar(0x2022));
            } else if (!AtEnd()) {
                Paragraph().BulletText.append(QLatin1Char(Next()));
            }
        } else {
            Paragraph().BulletText.append(DecodeByte(uint8_t(c), Paragraph().BulletFont));
        }
    }
}

// Adds a run with the same format and no text, ready for what follows. The copy is finished before
// the list grows, as growing may move the run it was taken from.
void TRTFReader::AppendRunCopy()
{
    TRTFRun next = Run();
    next.Text.clear();
    Paragraph().Runs.push_back(std::move(next));
}

// Must run before any change to the current run; otherwise the pending text would take on the new
// format. With nothing pending no run is added, so format words in a row change the same run.
void TRTFReader::Flush()
{
    if (FPending.isEmpty())
        return;
    Run().Text = FPending;
    FPending.clear();
    AppendRunCopy();
}

TRTFCharState TRTFReader::StateOfRun()
{
    const TRTFRun &run = Run();
    return {run.Font, run.Size, run.Color, run.Highlight, run.Style, FSkipCount};
}

// Overwrites the last run, so pending text has to be flushed before this is called.
void TRTFReader::SetRunFromState(const TRTFCharState &State)
{
    TRTFRun &run = Run();
    run.Font = State.Font;
    run.Size = State.Size;
    run.Color = State.Color;
    run.Highlight = State.Highlight;
    run.Style = State.Style;
    FSkipCount = State.SkipCount;
}

void TRTFReader::ActOnWord(const TRTFControlWord &Word)
{
    const int32_t n = Word.Number;
    const auto setFlag = [this](uint8_t flag, bool on) {
        if (on)
            Run().Style |= flag;
        else
            Run().Style &= uint8_t(~flag);
    };
    // Words that stand for characters are handled first and return before the flush below, so a
    // dash or quotation mark does not split its run.
    switch (Word.Word) {
    case rwBullet:
        FPending.append(QChar(0x2022));
        return;
    case rwLquote:
        FPending.append(QChar(0x2018));
        return;
    case rwRquote:
        FPending.append(QChar(0x2019));
        return;
    case rwLdblquote:
        FPending.append(QChar(0x201C));
        return;
    case rwRdblquote:
        FPending.append(QChar(0x201D));
        return;
    case rwEmdash:
        FPending.append(QChar(0x2014));
        return;
    case rwEndash:
        FPending.append(QChar(0x2013));
        return;
    case rwU: {
        // The number is a signed 16-bit value, so codes from 32768 up arrive negative: -10179
        // becomes 55357. Two such halves in a row form one surrogate pair in the string.
        const int32_t code = n < 0 ? n + 65536 : n;
        if (code > 0 && code < 65536)
            FPending.append(QChar(char16_t(code)));
        // The fallback is passed over even when the code itself was not usable.
        SkipFallback(FSkipCount);
        return;
    }
    default:
        break;
    }
    Flush();
    switch (Word.Word) {
    case rwFonttbl:
        ReadFontTable();
        break;
    case rwColortbl:
        ReadColorTable();
        break;
    case rwF:
        // The number is looked up in the fonts read so far, so the font table has to come before
        // the text that uses it.
        Run().Font = FDocument.FontIndex(n);
        break;
    case rwFs:
        // The size is given in half points: \fs24 is 12 points.
        Run().Size = std::clamp(float(n) / 2.0f, RTFMinFontSize, RTFMaxFontSize);
        break;
    case rwCf:
        Run().Color = n;
        break;
    case rwHighlight:
        Run().Highlight = n;
        break;
    case rwUc:
        FSkipCount = std::clamp(n, 0, 16);
        break;
    case rwB:
        setFlag(rtfsBold, n != 0);
        break;
    case rwI:
        setFlag(rtfsItalic, n != 0);
        break;
    case rwStrike:
        setFlag(rtfsStrikeOut, n != 0);
        break;
    case rwProtect:
        setFlag(rtfsProtected, n != 0);
        break;
    case rwUl:
        setFlag(rtfsDotted, false);
        setFlag(rtfsUnderline, n != 0);
        break;
    case rwUld:
        setFlag(rtfsUnderline, false);
        setFlag(rtfsDotted, true);
        break;
    case rwUlnone:
        setFlag(rtfsUnderline | rtfsDotted, false);
        break;
    case rwSuper:
        // Superscript and subscript exclude each other in the same way.
        setFlag(rtfsSub, false);
        setFlag(rtfsSuper, true);
        break;
    case rwSub:
        setFlag(rtfsSuper, false);
        setFlag(rtfsSub, true);
        break;
    case rwNosupersub:
        setFlag(rtfsSuper | rtfsSub, false);
        break;
    case rwPlain:
        Run().Style = 0;
        break;
    case rwPar: {
        // The next paragraph takes over alignment, indents, stops and character format, but not
        // the bullet, which each paragraph has to bring itself.
        TRTFParagraph next;
        const TRTFParagraph &current = Paragraph();
        next.Alignment = current.Alignment;
        next.FirstIndent = current.FirstIndent;
        next.LeftIndent = current.LeftIndent;
        next.RightIndent = current.RightIndent;
        next.Tabs = current.Tabs;
        next.BarTabs = current.BarTabs;
        TRTFRun run = Run();
        run.Text.clear();
        next.Runs.push_back(std::move(run));
        // Everything needed from the current paragraph has been copied by now; the append may move
        // it and make the reference invalid.
        FDocument.Paragraphs.push_back(std::move(next));
        break;
    }
    case rwPard:
        Run().Style = 0;
        Paragraph().Alignment = 0;
        Paragraph().FirstIndent = 0;
        Paragraph().LeftIndent = 0;
        Paragraph().RightIndent = 0;
        Paragraph().Tabs.clear();
        Paragraph().BarTabs.clear();
        break;
    case rwQl:
        Paragraph().Alignment = 0;
        break;
    case rwQr:
        Paragraph().Alignment = 1;
        break;
    case rwQc:
        Paragraph().Alignment = 2;
        break;
    case rwQj:
        Paragraph().Alignment = 3;
        break;
    case rwFi:
        Paragraph().FirstIndent = n;
        break;
    case rwLi:
        Paragraph().LeftIndent = n;
        break;
    case rwRi:
        Paragraph().RightIndent = n;
        break;
    case rwLine:
    case rwTab:
        // The flush above has left an empty last run, so the break or tab becomes a run of its
        // own. A \line stays within its paragraph.
        Run().Text = Word.Word == rwLine ? QStringLiteral("\n") : QStringLiteral("\t");
        AppendRunCopy();
        break;
    case rwTqc:
        FPendingTabKind = 1;
        break;
    case rwTqr:
        FPendingTabKind = 2;
        break;
    case rwTqdec:
        FPendingTabKind = 3;
        break;
    case rwTldot:
    case rwTlhyph:
    case rwTlul:
    case rwTlth:
    case rwTleq:
        // Gives 1 for \tldot up to 5 for \tleq.
        FPendingTabLeader = uint8_t(Word.Word - rwTldot + 1);
        break;
    case rwTx:
        // Ordinary and bar stops share one limit. A stop beyond it is dropped, but the waiting
        // alignment and leader are still reset, so they cannot reach a later stop.
        if (Paragraph().Tabs.size() + Paragraph().BarTabs.size() < size_t(RTFMaxTabStops))
            Paragraph().Tabs.push_back({n, FPendingTabKind, FPendingTabLeader});
        FPendingTabKind = 0;
        FPendingTabLeader = 0;
        break;
    case rwTb:
        if (Paragraph().Tabs.size() + Paragraph().BarTabs.size() < size_t(RTFMaxTabStops))
            Paragraph().BarTabs.push_back(n);
        FPendingTabKind = 0;
        FPendingTabLeader = 0;
        break;
    case rwPntext:
        ReadBulletText();
        break;
    case rwBin:
        SkipBinary(n);
        break;
    default:
        break;
    }
}

TRTFDocument TRTFReader::Read()
{
    // Anything before the first brace is passed over. Without a brace the result has no paragraphs
    // at all.
    const qsizetype start = FText.indexOf('{');
    if (start < 0)
        return FDocument;
    FPos = start + 1;
    // Paragraph and Run look at the last element, so both lists need one before the first
    // character is read.
    FDocument.Paragraphs.emplace_back();
    FDocument.Paragraphs.back().Runs.emplace_back();

    // The formats that closing braces restore; groups deeper than the stack holds keep their
    // parent's entry and are only counted.
    std::vector<TRTFCharState> groups;
    int64_t uncountedDepth = 0;
    while (!AtEnd()) {
        const char c = Next();
        if (c == '\r' || c == '\n' || c == '\t')
            continue;
        if (c == '{') {
            if (Peek() == '\\' && FPos + 1 < FText.size() && FText.at(FPos + 1) == '*') {
                Flush();
                FPos += 2;
                SkipGroupRest();
                continue;
            }
            if (groups.size() < size_t(RTFMaxGroupDepth))
                groups.push_back(StateOfRun());
            else
                ++uncountedDepth;
            continue;
        }
        if (c == '}') {
            // The uncounted groups are the innermost ones, so they close first, before any saved
            // format is taken back.
            if (uncountedDepth > 0) {
                --uncountedDepth;
                continue;
            }
            if (groups.empty())
                break; // the brace that closes the text
            // The text gathered inside the group must be stored before the format from outside is
            // put back.
            Flush();
            SetRunFromState(groups.back());
            groups.pop_back();
            continue;
        }
        if (c == '\\') {
            const char after = Peek();
            if (after == '\'') {
                ++FPos;
                const int high = HexValue();
                const int low = HexValue();
                // A code with a bad digit is dropped together with the characters read for it. The
                // current font matters, as a symbol font maps the byte differently.
                if (high >= 0 && low >= 0)
                    FPending.append(DecodeByte(uint8_t(high * 16 + low), Run().Font));
            } else if (after == '\\' || after == '{' || after == '}') {
                FPending.append(QLatin1Char(Next()));
            } else if (after == '~') {
                ++FPos;
                FPending.append(QChar(0x00A0));
            } else if (after == '-') {
                ++FPos;
                FPending.append(QChar(0x00AD));
            } else if (after >= 'a' && after <= 'z') {
                const TRTFControlWord word = ReadControlWord();
                if (word.Word == rwSkipDestination) {
                    Flush();
                    SkipGroupRest();
                } else {
                    ActOnWord(word);
                }
                // These read their group up to its closing brace.
                if (word.Word == rwSkipDestination || word.Word == rwFonttbl
                    || word.Word == rwColortbl || word.Word == rwPntext) {
                    // The closing brace is gone already, so the state saved at the opening one is
                    // taken back here. Leaving it would make every later brace restore the wrong
                    // format.
                    if (uncountedDepth > 0) {
                        --uncountedDepth;
                    } else if (!groups.empty()) {
                        SetRunFromState(groups.back());
                        groups.pop_back();
                    } else {
                        // No group was open inside the text, so the brace consumed was the one
                        // that closes the text, and reading ends.
                        break;
                    }
                }
            } else if (!AtEnd()) {
                ++FPos; // control symbols without a meaning here
            }
            continue;
        }
        FPending.append(DecodeByte(uint8_t(c), Run().Font));
        // A space ends its run, so "ab cd" becomes the runs "ab " and "cd" even without a format
        // change.
        if (c == ' ')
            Flush();
    }
    // Text after the last space or format word is still pending here.
    Flush();
    return FDocument;
}

} // namespace

TRTFDocument ParseRTF(const QByteArray &RTF)
{
    TRTFReader reader(RTF);
    return reader.Read();
}

QString RTFPlainText(const TRTFDocument &Document)
{
    QString text;
    for (size_t index = 0; index < Document.Paragraphs.size(); ++index) {
        const TRTFParagraph &paragraph = Document.Paragraphs[index];
        // A \par at the very end opens one more paragraph that stays empty. It is left out, so
        // "a\par b\par" gives two lines and not three.
        const bool last = index + 1 == Document.Paragraphs.size();
        if (last && paragraph.IsEmpty())
            break;
        // The bullet comes first and is set off from the text by a tab.
        if (!paragraph.BulletText.isEmpty())
            text += paragraph.BulletText + QLatin1Char('\t');
        for (const TRTFRun &run : paragraph.Runs)
            text += run.Text;
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace opv
