/*
 * Lays a text out word by word in a rectangle and paints it. Construction splits the text into
 * lines of words; a draw call stores graphics, font and rectangle, measures the words, lets a line
 * that overflows push its remainder into a new line below, and then paints the words at the
 * positions found. The settings of the running call live in the TDTLineInfos object, which lines
 * and words read as friends, so the order is fixed: store, measure, format, paint. Breaking and
 * trimming change words and lines in place.
 */
#include "text/GPTextStuff.h"

#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Graphics.h"

namespace opv {

namespace {

// A single character, which is why the code that appends it adds exactly one to a word's length.
const QString EllipsisText = QStringLiteral("\u2026");
// The sixteen characters a word may be broken at.
const QString WordBreakChars = QStringLiteral(" -!%)?}]>\u00B0$({[<\u20AC");
// Of those, the ones the break comes before.
const QString BreakBeforeChars = QStringLiteral(" $(<[{");

// Layout heights that never limit a single line.
constexpr float UnboundedHeight = 2147483648.0f;

// Trimming modes that drop whole words. What is left still ends at a word edge, so Format lets
// such a line be justified even without wrapping.
bool IsWordTrimming(StringTrimming trimming)
{
    return trimming == StringTrimmingWord || trimming == StringTrimmingEllipsisWord
        || trimming == StringTrimmingEllipsisPath;
}

// Justification cannot be reached from here: callers passing a StringAlignment get near, centre or
// far.
TDrawTextAlignment FromStringAlignment(StringAlignment alignment)
{
    switch (alignment) {
    case StringAlignmentCenter:
        return dtaCenter;
    case StringAlignmentFar:
        return dtaFar;
    default:
        return dtaNear;
    }
}

// Serves both axes. With start 10, space 100 and used 60, far gives 50 and centre 30. Content
// larger than the space gives a start before the rectangle for far and centre.
float StartFor(TDrawTextAlignment alignment, float start, float space, float used)
{
    switch (alignment) {
    case dtaFar:
        return start + space - used;
    case dtaCenter:
        return start + (space - used) / 2;
    default:
        return start;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TDTWordInfo

TDTWordInfo::TDTWordInfo(const QString &Word, int32_t Spaces)
    : FWord(Word)
    , FLength(int32_t(Word.size()))
    , FSpaces(Spaces)
{
    // Each typed character is replaced by exactly one marker, so the FLength taken above stays
    // right.
    FWord.replace(QChar(0x00A6), QChar(PreferredBreakMarker));
    FWord.replace(QChar(0x00AC), QChar(SoftHyphenMarker));
}

// Splits off the head of Source. FLength is read from FWord, so FWord must stay declared before
// it. The head has no spaces, because no space stood at the break.
TDTWordInfo::TDTWordInfo(TDTLineInfos &Infos, TDTWordInfo &Source, int32_t WordBreak)
    : FWord(Source.FWord.left(WordBreak))
    , FLength(int32_t(FWord.size()))
{
    Source.FWord = Source.FWord.mid(WordBreak, Source.FLength - WordBreak);
    Source.FLength = int32_t(Source.FWord.size());
    MeasureWord(Infos);
    Source.MeasureWord(Infos);
}

// Also takes the spaces out of FOutWidth, so that a later UpdateWidth sees the line end at its
// last word.
int32_t TDTWordInfo::DelSpaces()
{
    const int32_t spaces = FSpaces;
    FSpaces = 0;
    FOutWidth = FWidth;
    return spaces;
}

// Trailing spaces are counted, not measured as text: their width is FSpaces times the normal space
// width. Prepare must therefore have set FSpaceWidth first.
float TDTWordInfo::MeasureWord(TDTLineInfos &Infos)
{
    FWidth = Infos.Measure(FWord, FLength, 0, nullptr);
    FOutWidth = FWidth + FSpaces * Infos.FSpaceWidth;
    return FOutWidth;
}

// Uses the space width chosen for this line, which may be squeezed or stretched, and not
// FOutWidth, which assumes the normal one. PosX moves on to the start of the next word.
void TDTWordInfo::SetHorzPos(TDTLineInfos &, float SpaceWidth, float &PosX)
{
    FOutPosX = PosX;
    PosX += FWidth + FSpaces * SpaceWidth;
}

// May change FWord: a marker used for the break becomes a visible hyphen, and ellipsis trimming
// rewrites the word. The caller must cut at the returned count, or the hyphen would stand in the
// middle of the word.
int32_t TDTWordInfo::FindWordBreak(TDTLineInfos &Infos, float MaxWidth, char16_t BreakChar)
{
    int32_t fitted = 0;
    Infos.Measure(FWord, FLength, MaxWidth, &fitted);
    if (Infos.FNoWrap) {
        if (Infos.FTrimming == StringTrimmingEllipsisCharacter)
            return TrimToEllipsis(Infos, MaxWidth, fitted);
        return fitted;
    }
    // With fewer than four characters fitting, the word is not broken at all.
    if (fitted < 4)
        return 0;
    // Searches backwards from the last character that fits, so the longest possible head wins. p
    // counts the characters up to and including c: in "ab(cdef" with five fitting, p = 3 finds the
    // bracket and returns 2, giving "ab" and "(cdef".
    for (int32_t p = std::min(fitted, FLength); p >= 3; --p) {
        const QChar c = FWord.at(p - 1);
        if (c.unicode() == BreakChar) {
            FWord[p - 1] = QLatin1Char('-');
            // The hyphen may be wider than the marker, so the word is measured again. If the first
            // p characters no longer fit, the marker is put back and the search goes on to the
            // left.
            int32_t withHyphen = 0;
            Infos.Measure(FWord, FLength, MaxWidth, &withHyphen);
            if (withHyphen >= p)
                return p;
            FWord[p - 1] = c;
        } else if (BreakBeforeChars.contains(c)) {
            return p - 1;
        } else if (WordBreakChars.contains(c)) {
            return p;
        }
    }
    // No break character was found. The search for the preferred marker reports 0 so that the
    // caller can try the soft hyphen next, and word trimming forbids a break between arbitrary
    // letters. Otherwise the word is cut where it stops fitting.
    if (BreakChar == PreferredBreakMarker || Infos.FTrimming == StringTrimmingWord
        || Infos.FTrimming == StringTrimmingEllipsisWord)
        return 0;
    return fitted;
}

// Drops characters until the ellipsis fits behind the rest. With Fitted 5, four letters plus
// ellipsis are tried first; if only 4 of those 5 characters fit, three letters are tried. If 0
// letters fit, the ellipsis stands alone.
int32_t TDTWordInfo::TrimToEllipsis(TDTLineInfos &Infos, float MaxWidth, int32_t Fitted)
{
    int32_t n = Fitted;
    int32_t fits = n;
    while (n > 0 && fits == n) {
        --n;
        Infos.Measure(FWord.left(n) + EllipsisText, n + 1, MaxWidth, &fits);
    }
    FWord = FWord.left(n) + EllipsisText;
    FLength = n + 1;
    MeasureWord(Infos);
    // The length includes the ellipsis, so the caller's truncation to this value keeps it.
    return FLength;
}

void TDTWordInfo::Dump(QStringList &Strings) const
{
    Strings.append(QStringLiteral("  \"%1\":").arg(FWord.left(FLength))
                   + QString::asprintf(" Spaces=%d, Width=%.02f", FSpaces, double(FWidth)));
}

// ---------------------------------------------------------------------------------------------
// TDTLineInfo

TDTLineInfo::TDTLineInfo(const QString &Text)
{
    SplitWords(Text);
}

// The words are moved, which leaves empty pointers in Line; erasing them at once is required.
// Neither line's FWidth is right afterwards: Format measures the new line and updates the old one.
TDTLineInfo::TDTLineInfo(TDTLineInfo &Line, int32_t FromIdx)
{
    const auto from = Line.FWords.begin() + (FromIdx + 1);
    std::move(from, Line.FWords.end(), std::back_inserter(FWords));
    Line.FWords.erase(from, Line.FWords.end());
}

// Copies the words themselves, not just the pointers, since breaking and trimming would otherwise
// alter the source line too.
TDTLineInfo::TDTLineInfo(const TDTLineInfo &Source)
    : FWidth(Source.FWidth)
    , FCanJustify(Source.FCanJustify)
{
    for (const auto &word : Source.FWords)
        FWords.push_back(std::make_unique<TDTWordInfo>(*word));
}

// A run of spaces belongs to the word before it: "a  b" gives "a" with 2 spaces and "b" with 0.
// Leading spaces give an empty word that carries them, so the indent is kept. An empty text gives
// no words.
void TDTLineInfo::SplitWords(const QString &Text)
{
    QString word;
    const qsizetype length = Text.size();
    for (qsizetype i = 0; i < length;) {
        if (Text.at(i) == QLatin1Char(' ')) {
            int32_t spaces = 0;
            while (i < length && Text.at(i) == QLatin1Char(' ')) {
                ++spaces;
                ++i;
            }
            FWords.push_back(std::make_unique<TDTWordInfo>(word, spaces));
            word.clear();
        } else {
            word.append(Text.at(i));
            ++i;
        }
    }
    if (!word.isEmpty())
        FWords.push_back(std::make_unique<TDTWordInfo>(word, 0));
}

float TDTLineInfo::MeasureLine(TDTLineInfos &Infos)
{
    FWidth = 0;
    for (auto &word : FWords)
        FWidth += word->MeasureWord(Infos);
    return FWidth;
}

float TDTLineInfo::WordsWidth(int32_t Count) const
{
    float width = 0;
    for (int32_t i = 0; i < Count && i < int32_t(FWords.size()); ++i)
        width += FWords[size_t(i)]->FOutWidth;
    return width;
}

void TDTLineInfo::UpdateWidth()
{
    FWidth = WordsWidth(int32_t(FWords.size()));
}

// Finds the first word whose end, trailing spaces included, lies beyond W. Through is its end
// without those spaces, and Spaces counts the spaces before it. With W 100, S 5 and words of 40,
// 50 and 30 separated by single spaces, the ends are 45, 100 and 130: the result is 2, Through 130
// and Spaces 2.
int32_t TDTLineInfo::FindOverflowWord(float W, float S, float &Through, int32_t &Spaces) const
{
    float end = 0;
    Spaces = 0;
    for (int32_t i = 0; i < int32_t(FWords.size()); ++i) {
        const TDTWordInfo &word = *FWords[size_t(i)];
        end += word.FWidth + word.FSpaces * S;
        if (end > W) {
            Through = WordsWidth(i) + word.FWidth;
            return i;
        }
        Spaces += word.FSpaces;
    }
    Through = end;
    // A line that fits reports no spaces, which keeps Format from stretching it.
    Spaces = 0;
    return -1;
}

bool TDTLineInfo::FormatLine(TDTLineInfos &Infos, int32_t Idx)
{
    return Format(Infos, Idx, false);
}

bool TDTLineInfo::FormatLine2(TDTLineInfos &Infos, int32_t Idx)
{
    return Format(Infos, Idx, true);
}

// Finds the overflowing word k, decides whether it stays, is broken, trimmed or moved down, hands
// the words after k to a new line, and finally sets the space width and positions. Throughout, n
// has to equal the number of spaces between the words that remain, because squeezing and
// justifying divide by it. Returns true if the line overflowed.
bool TDTLineInfo::Format(TDTLineInfos &Infos, int32_t Idx, bool OneLine)
{
    const float W = Infos.FOutRect.Width;
    const float S = Infos.FSpaceWidth;
    bool result = false;
    bool squeezed = false;
    float sw = S;
    int32_t n = 0;
    if (FWidth > W) {
        float t = 0;
        int32_t k = FindOverflowWord(W, S, t, n);
        if (k >= 0) {
            // Each inner space may give up a fifth of its width: with W 100, S 5 and n 4, the
            // limit is 104. maxWidth is what the words before k leave of that, so a broken word
            // may also count on the squeezing.
            const float limit = W + n * S * 0.2f;
            const float maxWidth = limit - WordsWidth(k);
            bool broken = false;
            // Whether word k's trailing spaces are among the inner spaces n.
            bool spacesCounted = false;
            const bool keep = OneLine ? (t <= W || (t <= limit && n >= 1)) : t <= limit;
            if (keep) {
                // Word k stays; only its trailing spaces overflow, or the spaces are squeezed.
            } else if (Infos.FNoWrap && !OneLine) {
                const int32_t last = int32_t(FWords.size()) - 1;
                switch (Infos.FTrimming) {
                case StringTrimmingCharacter:
                case StringTrimmingEllipsisCharacter: {
                    TDTWordInfo &word = *FWords[size_t(k)];
                    const int32_t cut = word.FindWordBreak(Infos, maxWidth, SoftHyphenMarker);
                    // In ellipsis mode the word was already rewritten and cut is its full new
                    // length; in plain character mode this is the actual cut.
                    word.FWord.truncate(cut);
                    word.FLength = int32_t(word.FWord.size());
                    word.DelSpaces();
                    word.MeasureWord(Infos);
                    FWords.erase(FWords.begin() + (k + 1), FWords.end());
                    break;
                }
                case StringTrimmingWord:
                case StringTrimmingEllipsisWord:
                case StringTrimmingEllipsisPath:
                    // With the very first word overflowing there is no word to end the line
                    // with: the line then shows that word, clipped.
                    if (k == 0) {
                        k = last;
                        break;
                    }
                    FWords.erase(FWords.begin() + k, FWords.end());
                    --k;
                    if (Infos.FTrimming != StringTrimmingWord) {
                        TDTWordInfo &word = *FWords[size_t(k)];
                        word.FWord = word.FWord.left(word.FLength) + EllipsisText;
                        word.FLength += 1;
                    }
                    // The new last word's spaces were counted in n, as it stood before the
                    // overflowing word. Its later DelSpaces call returns 0, so they are not
                    // subtracted twice.
                    n -= FWords[size_t(k)]->DelSpaces();
                    FWords[size_t(k)]->MeasureWord(Infos);
                    break;
                default:
                    // No trimming: the line overflows and is clipped.
                    k = last;
                    break;
                }
            } else {
                broken = true;
                int32_t b = 0;
                TDTWordInfo &word = *FWords[size_t(k)];
                if (OneLine) {
                    // In this mode a word that would fit on a line by itself is moved down whole
                    // instead of being broken.
                    if (k == 0 || word.FWidth > W) {
                        b = word.FindWordBreak(Infos, maxWidth, PreferredBreakMarker);
                        if (b == 0)
                            b = word.FindWordBreak(Infos, maxWidth, SoftHyphenMarker);
                    }
                } else {
                    b = word.FindWordBreak(Infos, maxWidth, SoftHyphenMarker);
                }
                // The head goes in at k and ends this line, while the rest of the word follows at
                // k + 1 and so moves to the next line with its spaces.
                if (b > 0) {
                    FWords.insert(FWords.begin() + k,
                                  std::make_unique<TDTWordInfo>(Infos, word, b));
                } else if (k > 0) {
                    --k;
                    // The line now ends with the word before, whose spaces are in n and must be
                    // taken off again below.
                    spacesCounted = true;
                }
                // A first word that is wider than the line and cannot be broken stays alone on
                // its line, clipped, and the words after it go on below.
            }
            // The new line has to be measured here, because FormatLines measures only the lines
            // that exist at its start. Inserting it directly after this one lets the loop there
            // format it next. This object stays valid during the insertion, since the list holds
            // pointers.
            if (k >= 0 && k < int32_t(FWords.size()) - 1) {
                auto next = std::make_unique<TDTLineInfo>(*this, k);
                next->MeasureLine(Infos);
                Infos.FLines.insert(Infos.FLines.begin() + (Idx + 1), std::move(next));
            }
            if (k >= 0 && k < int32_t(FWords.size())) {
                // Spaces at the line end take no room, so they must go before the width is
                // updated; otherwise far and centred text would be shifted.
                const int32_t removed = FWords[size_t(k)]->DelSpaces();
                if (spacesCounted)
                    n -= removed;
            }
            UpdateWidth();
            const bool maySqueeze = !OneLine || (!broken && n >= 1);
            if (maySqueeze && n > 0 && W < FWidth && FWidth <= limit) {
                // Spreads the excess over the inner spaces: width 103 in W 100 with S 5 and n 4
                // gives 5 - 3/4 = 4.25. The line then fills W exactly.
                sw = S - (FWidth - W) / n;
                FWidth = W;
                squeezed = true;
            } else {
                FCanJustify = !Infos.FNoWrap || IsWordTrimming(Infos.FTrimming);
            }
            result = true;
        }
    }
    if (!squeezed) {
        sw = S;
        // Spreads the free room in the same way: width 90 in W 100 with S 5 and n 4 gives 7.5. A
        // line that never overflowed, such as the last of a paragraph, has n = 0 and keeps normal
        // spaces.
        if (FCanJustify && Infos.FHAlign == dtaJustify && n > 0)
            sw = S + (W - FWidth) / n;
    }
    PlaceWords(Infos, sw);
    return result;
}

// A justified line starts at the near edge, since its spaces already carry the adjustment. Relies
// on FWidth being up to date.
void TDTLineInfo::PlaceWords(TDTLineInfos &Infos, float SpaceWidth)
{
    const float W = Infos.FOutRect.Width;
    TDrawTextAlignment alignment = Infos.FHAlign == dtaJustify ? dtaNear : Infos.FHAlign;
    float x = StartFor(alignment, Infos.FOutRect.X, W, FWidth);
    for (auto &word : FWords)
        word->SetHorzPos(Infos, SpaceWidth, x);
}

void TDTLineInfo::DrawTextLine(TDTLineInfos &Infos, float PosY)
{
    // Each word is painted at its own x and spaces are not painted, so a changed space width shows
    // simply as a wider or narrower gap. Empty words, such as those from leading spaces, are
    // skipped.
    for (const auto &word : FWords) {
        if (word->FLength <= 0)
            continue;
        Infos.FGraphics->DrawString(word->FWord, word->FLength, Infos.FFont,
                                    TGPPointF {word->FOutPosX, PosY}, Infos.FFormat.get(),
                                    Infos.FBrush);
    }
}

void TDTLineInfo::Dump(int32_t Index, QStringList &Strings) const
{
    Strings.append(QStringLiteral("Zeile %1: %2 Wörter, Width: ").arg(Index).arg(FWords.size())
                   + QString::asprintf("%.02f", double(FWidth)));
    for (const auto &word : FWords)
        word->Dump(Strings);
}

// ---------------------------------------------------------------------------------------------
// TDTLineInfos

TDTLineInfos::TDTLineInfos(const QString &Text)
    : FFormat(TGPStringFormat::GenericTypographic()->Clone())
{
    SplitParagraphs(Text);
    // Trailing spaces must be measured, or the single space in Prepare would have no width.
    // Wrapping is off because lines are broken here, and character trimming makes the fitted count
    // stop at a character instead of a word.
    FFormat->SetFormatFlags(StringFormatFlagsMeasureTrailingSpaces | StringFormatFlagsNoWrap);
    FFormat->SetTrimming(StringTrimmingCharacter);
}

// Defined here because the header only forward-declares TGPStringFormat, and the unique_ptr needs
// the complete type to delete it.
TDTLineInfos::~TDTLineInfos() = default;

// CR ends a paragraph and LF is dropped, so CR LF counts once. "a", CR LF, CR LF, "b" gives three
// lines with an empty one between; a CR LF at the very end adds no further line, and an empty text
// gives none.
void TDTLineInfos::SplitParagraphs(const QString &Text)
{
    QString line;
    for (const QChar c : Text) {
        if (c == QLatin1Char('\r')) {
            FLines.push_back(std::make_unique<TDTLineInfo>(line));
            line.clear();
        } else if (c != QLatin1Char('\n')) {
            line.append(c);
        }
    }
    if (!line.isEmpty())
        FLines.push_back(std::make_unique<TDTLineInfo>(line));
}

float TDTLineInfos::Measure(const QString &Text,
                            int32_t Length,
                            float MaxWidth,
                            int32_t *Fitted) const
{
    if (Fitted)
        *Fitted = 0;
    if (Length <= 0)
        return 0;
    // A zero-sized layout leaves the text unbounded. With a real width, the height is made huge so
    // that only the width decides how many characters fit.
    const TGPRectF layout {0, 0, MaxWidth, MaxWidth > 0 ? UnboundedHeight : 0};
    TGPRectF bounds {0, 0, 0, 0};
    int32_t fitted = 0;
    FGraphics->MeasureString(Text, Length, FFont, layout, FFormat.get(), bounds, &fitted);
    if (Fitted)
        *Fitted = fitted;
    return bounds.Width;
}

// Must run before anything is measured. The graphics, font and brush are kept as plain pointers
// and not owned, so they have to outlive the draw call.
void TDTLineInfos::Prepare(TMyGraphics *Graphics,
                           const TGPFont *Font,
                           const TGPRectF &OutRect,
                           const TGPBrush *Brush,
                           TDrawTextAlignment HorzAlignment,
                           TDrawTextAlignment VertAlignment,
                           bool NoWrap,
                           StringTrimming Trimming)
{
    FGraphics = Graphics;
    FFont = Font;
    FBrush = Brush;
    FOutRect = OutRect;
    FResult = OutRect;
    FHAlign = HorzAlignment;
    FVAlign = VertAlignment;
    FNoWrap = NoWrap;
    FTrimming = Trimming;
    TGPRectF bounds {0, 0, 0, 0};
    FGraphics->MeasureString(QStringLiteral(" "), 1, FFont, TGPRectF {0, 0, 0, 0}, FFormat.get(),
                             bounds);
    FSpaceWidth = bounds.Width;
    FLineHeight = bounds.Height * 1.02931f;
    FEllipsis = Measure(EllipsisText, 1, 0, nullptr);
}

// Every line is measured before the first is formatted, since Format compares FWidth with the
// rectangle.
void TDTLineInfos::FormatLines(bool OneLine)
{
    for (auto &line : FLines)
        line->MeasureLine(*this);
    float total = 0;
    // Formatting may insert a line right after the current one, so the size is read anew each time
    // and an iterator would not do. The loop ends because each new line holds less of the text
    // than the one it came from.
    for (size_t i = 0; i < FLines.size(); ++i) {
        if (OneLine)
            FLines[i]->FormatLine2(*this, int32_t(i));
        else
            FLines[i]->FormatLine(*this, int32_t(i));
        total += FLineHeight;
    }
    // The vertical start needs the final number of lines, so it can only be set after the loop.
    // The height starts at 0 and is added up by DrawLines.
    FResult.Y
        = StartFor(FVAlign == dtaJustify ? dtaNear : FVAlign, FOutRect.Y, FOutRect.Height, total);
    FResult.Height = 0;
}

void TDTLineInfos::DrawLines(const TGPRectF &ClipRect)
{
    TGPGraphicsStateKeeper keeper(*FGraphics);
    FGraphics->IntersectClip(ClipRect);
    float y = FResult.Y;
    size_t i = 0;
    // Centred or bottom-aligned text taller than the rectangle starts above it; lines wholly above
    // the clip are passed over and do not count in the height.
    while (i < FLines.size() && y + FLineHeight < ClipRect.Y) {
        y += FLineHeight;
        ++i;
    }
    const float bottom = FOutRect.Y + FOutRect.Height;
    // A line that starts above the bottom edge is still drawn, clipped if need be, and counts with
    // its full height.
    for (; i < FLines.size() && y < bottom; ++i) {
        FLines[i]->DrawTextLine(*this, y);
        FResult.Height += FLineHeight;
        y += FLineHeight;
    }
}

// Breaks the object's own lines, so LineCount and Dump show the result afterwards, and a later
// call starts from the lines as they were left.
TGPRectF TDTLineInfos::DrawText(TMyGraphics *Graphics,
                                const TGPFont *Font,
                                const TGPRectF &OutRect,
                                const TGPBrush *Brush,
                                TDrawTextAlignment HorzAlignment,
                                TDrawTextAlignment VertAlignment,
                                bool NoWrap,
                                StringTrimming Trimming)
{
    Prepare(Graphics, Font, OutRect, Brush, HorzAlignment, VertAlignment, NoWrap, Trimming);
    FormatLines(false);
    DrawLines(FOutRect);
    return FResult;
}

TGPRectF TDTLineInfos::DrawText(TMyGraphics *Graphics,
                                const TGPFont *Font,
                                const TGPRectF &OutRect,
                                const TGPBrush *Brush,
                                StringAlignment HorzAlignment,
                                StringAlignment VertAlignment,
                                bool NoWrap,
                                StringTrimming Trimming)
{
    return DrawText(Graphics, Font, OutRect, Brush, FromStringAlignment(HorzAlignment),
                    FromStringAlignment(VertAlignment), NoWrap, Trimming);
}

// Without wrapping, or with any number of lines other than one, this is the same as DrawText,
// including its effect on the object's lines.
TGPRectF TDTLineInfos::DrawOneLine(TMyGraphics *Graphics,
                                   const TGPFont *Font,
                                   const TGPRectF &OutRect,
                                   const TGPBrush *Brush,
                                   TDrawTextAlignment HorzAlignment,
                                   TDrawTextAlignment VertAlignment,
                                   bool NoWrap,
                                   StringTrimming Trimming)
{
    if (NoWrap || FLines.size() != 1)
        return DrawText(Graphics, Font, OutRect, Brush, HorzAlignment, VertAlignment, NoWrap,
                        Trimming);
    Prepare(Graphics, Font, OutRect, Brush, HorzAlignment, VertAlignment, NoWrap, Trimming);
    // The broken lines live in a list of their own, so that the object's line stays whole.
    std::vector<std::unique_ptr<TDTLineInfo>> own;
    own.swap(FLines);
    FLines.push_back(std::make_unique<TDTLineInfo>(*own.front()));
    // On success and on an exception alike, the swap puts the unbroken line back; the broken
    // copies are destroyed with the local list.
    try {
        FormatLines(true);
        DrawLines(FOutRect);
    } catch (...) {
        FLines.swap(own);
        throw;
    }
    FLines.swap(own);
    return FResult;
}

TGPRectF TDTLineInfos::DrawOneLine(TMyGraphics *Graphics,
                                   const TGPFont *Font,
                                   const TGPRectF &OutRect,
                                   const TGPBrush *Brush,
                                   StringAlignment HorzAlignment,
                                   StringAlignment VertAlignment,
                                   bool NoWrap,
                                   StringTrimming Trimming)
{
    return DrawOneLine(Graphics, Font, OutRect, Brush, FromStringAlignment(HorzAlignment),
                       FromStringAlignment(VertAlignment), NoWrap, Trimming);
}

// Clears the list first, while the line and word versions only append to it.
void TDTLineInfos::Dump(QStringList &Strings) const
{
    Strings.clear();
    Strings.append(QStringLiteral("Zeilen: %1").arg(FLines.size()));
    for (size_t i = 0; i < FLines.size(); ++i)
        FLines[i]->Dump(int32_t(i), Strings);
}

// "abc" becomes a, b and c with CR LF between them and none at the end, so a TDTLineInfos built
// from it gets one line per character.
QString SplitToLines(const QString &Text)
{
    QString result;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (i > 0)
            result += QLatin1String("\r\n");
        result += Text.at(i);
    }
    return result;
}

} // namespace opv
