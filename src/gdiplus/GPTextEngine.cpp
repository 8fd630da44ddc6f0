/*
 * Lays text out into glyph runs, decoration rectangles and per-character tables, then draws,
 * outlines or measures that result. LayoutString builds one Engine, calls Shape to turn the string
 * into parallel per-unit tables, then BreakLines to cut these into lines, and finally aligns the
 * lines and fills a TGPTextLayout. Shape has to come first, because the other layout steps index
 * its tables. Positions stay in a frame whose x runs along the line and whose y runs across the
 * lines; FrameToWorld carries them to the world, turning them for vertical text. The drawing and
 * measuring functions work from the finished layout and do not break lines again.
 */
#include "gdiplus/GPTextEngine.h"

#include "gdiplus/MyGDIPOBJ_Font.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

// Choices of this layout, measured against the platform's own text drawing where it is known:
// - Advances are the faces' design advances (hmtx), read through QRawFont at a pixel size of one
//   pixel per design unit with design metrics and no hinting, and scaled to the em size. So any
//   fractional size is exact, and sizes scale linearly, as in GDI+'s device-independent layout.
//   There is no kerning, as in GDI+.
// - A line is em size x line spacing / em height high; the baseline lies cell ascent below its
//   top. Formats other than the typographic ones add 1/6 em before and after each line.
// - Lines break at Unicode line-break opportunities (blanks hang at the end of a line); a word
//   longer than the line breaks between characters.
// - Without tab stops a tab advances to the next multiple of four blank widths.
// - Right-to-left swaps near and far; characters keep their logical order (no bidi reordering or
//   complex shaping: the program's texts are Latin).
// - Characters the face lacks come from DejaVu Sans unless the format forbids font fallback.
namespace opv {

namespace {
namespace textengine {

// The kind decides how a unit counts. ckGlyph is drawn and can overflow a line; ckSpace has an
// advance but hangs at the line's end; a ckTab gets its width while it is placed; a ckBreak gets
// no place at all. ckZero units, such as low surrogates and control characters, are placed with no
// width.
enum CharKind : uint8_t { ckGlyph, ckSpace, ckTab, ckBreak, ckZero };

constexpr char16_t EllipsisChar = 0x2026;
// A slanted face made from an upright one leans by about 11 degrees; an emboldened one is drawn
// with a stroke of 1/24 em around its outlines.
const QTransform SimulatedSlant(1, 0, -0.2, 1, 0, 0);
constexpr double SimulatedBoldStroke = 1.0 / 24;
// 2^28, standing for a side without a bound. BreakLines compares the available width with it, and
// a width that reaches it is neither wrapped nor trimmed.
constexpr double Unbounded = 4194304.0 * 64;

// A face with the factor from its design units to the world. With an em size of 12 and 2048 units
// to the em the scale is 12 / 2048, so an advance of 1024 units becomes 6. A null face means there
// is no such face; the pointer is borrowed, not owned.
struct FaceRef
{
    const TGPFontFace *face = nullptr;
    double scale = 0; // world units per design unit
};

// The no-break space U+00A0 and the figure space U+2007 are left out, so they count as glyphs:
// they keep their width at the end of a line and can push text over it.
bool IsHangingSpace(char16_t c)
{
    return c == u' ' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A && c != 0x2007);
}

// Parallel tables with one entry per shown UTF-16 unit. breakBefore and graphemeStart hold one
// entry more, so that the end of the text can be asked about like any other position; both stay
// empty until FindBoundaries fills them.
struct Shaped
{
    QString shown; // the text after hotkey processing
    std::vector<int32_t> source; // per shown unit: its index in the original text
    std::vector<CharKind> kind;
    std::vector<quint32> glyph;
    std::vector<int8_t> faceIndex; // 0 requested face, 1 fallback, -1 none
    std::vector<double> advance; // world units (tabs are computed while placing)
    std::vector<bool> hotkey; // underlined as the hotkey
    std::vector<bool> breakBefore; // a line may break before this unit
    std::vector<bool> graphemeStart;
};

// A unit with its place on the line. Units consumed by a line but cut off by trimming have no such
// entry.
struct Placed
{
    int32_t unit = -1; // shown unit, -1 for the ellipsis
    double x = 0; // from the line's text start
    double width = 0;
};

// The consumed range can be wider than the items: it takes in the paragraph's break and, for path
// trimming, the text replaced by the ellipsis. LayoutString assigns characters to lines by this
// range, not by the items.
struct WorkLine
{
    int32_t consumeStart = 0; // shown units the line consumes
    int32_t consumeEnd = 0;
    std::vector<Placed> items;
    double width = 0; // measured width
    bool ellipsis = false;
    int32_t measuredEnd = 0; // units before this are measured (trailing blanks follow)
};

// Serves one text: Shape appends to the tables and tab stops, so a second call would add to those
// of the first. The format is held by reference and has to outlive the engine.
class Engine
{
public:
    Engine(const TGPNativeStringFormat &format,
           const FaceRef &primary,
           const FaceRef &fallback,
           double emSize)
        : FFormat(format)
        , FPrimary(primary)
        , FFallback(fallback)
        , FEmSize(emSize)
    {
    }

    void Shape(const QString &text);
    void FindBoundaries(bool LineBreaks);
    std::vector<WorkLine> BreakLines(double availableWidth,
                                     bool wrap,
                                     double frameHeight,
                                     double lineHeight,
                                     bool boundedHeight);
    const Shaped &Result() const { return FShaped; }
    double EllipsisWidth() const { return FEllipsisAdvance; }
    quint32 EllipsisGlyph() const { return FEllipsisGlyph; }
    const FaceRef &FaceOf(int index) const { return index == 1 ? FFallback : FPrimary; }

private:
    double TabAdvance(double x) const;
    double AdvanceAt(int32_t unit, double x) const;
    // Places units [start, end) from x; returns the x after the last.
    double Place(int32_t start, int32_t end, double x, std::vector<Placed> &items) const;
    int32_t MeasuredEnd(int32_t start, int32_t end) const;
    double WidthOf(int32_t start, int32_t end) const;
    WorkLine MakeLine(int32_t start, int32_t end, int32_t consumeEnd) const;
    WorkLine Trim(int32_t start,
                  int32_t end,
                  int32_t paragraphEnd,
                  int32_t next,
                  double available,
                  bool hidden) const;
    int32_t FitEnd(int32_t start, int32_t end, double limit, bool atWords) const;

    const TGPNativeStringFormat &FFormat;
    FaceRef FPrimary;
    FaceRef FFallback;
    double FEmSize;
    double FSpaceAdvance = 0;
    double FEllipsisAdvance = 0;
    quint32 FEllipsisGlyph = 0;
    std::vector<double> FTabStops;
    double FTabInterval = 0;
    double FEps = 0;
    Shaped FShaped;
};

// Works in two passes. The first removes hotkey prefixes and remembers where each remaining unit
// came from; the second gives each unit its kind, glyph, face and advance. "&File" becomes "File"
// with the sources 1, 2, 3, 4, and F is marked as the hotkey when the prefix is to be shown.
void Engine::Shape(const QString &text)
{
    Shaped &s = FShaped;
    const HotkeyPrefix prefix = FFormat.hotkeyPrefix;
    s.shown.reserve(text.size());
    s.source.reserve(text.size());
    bool nextIsHotkey = false;
    std::vector<bool> hotkeyOfShown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (prefix != HotkeyPrefixNone && c == u'&') {
            // A doubled ampersand stands for one literal ampersand: "A&&B" is shown as "A&B" with
            // the sources 0, 2, 3.
            if (i + 1 < text.size() && text.at(i + 1) == u'&') {
                s.shown.append(c);
                s.source.push_back(static_cast<int32_t>(i));
                hotkeyOfShown.push_back(nextIsHotkey && prefix == HotkeyPrefixShow);
                nextIsHotkey = false;
                ++i; // the second ampersand is the one shown; the first is swallowed
                s.source.back() = static_cast<int32_t>(i);
                continue;
            }
            // The mark waits for the next unit shown. A single ampersand at the very end marks
            // nothing and is dropped from the shown text.
            nextIsHotkey = true;
            continue;
        }
        s.shown.append(c);
        s.source.push_back(static_cast<int32_t>(i));
        hotkeyOfShown.push_back(nextIsHotkey && prefix == HotkeyPrefixShow);
        nextIsHotkey = false;
    }
    s.hotkey = std::move(hotkeyOfShown);

    const qsizetype n = s.shown.size();
    // These defaults describe a unit that takes no room and is not drawn. The loop below relies on
    // them wherever it goes on early without setting a face or an advance.
    s.kind.assign(n, ckZero);
    s.glyph.assign(n, 0);
    s.faceIndex.assign(n, -1);
    s.advance.assign(n, 0.0);
    const bool fallbackAllowed
        = (FFormat.flags & StringFormatFlagsNoFontFallback) == 0 && FFallback.face != nullptr;
    // The face answers each character through two hash look-ups; a text repeats few characters.
    struct LatinGlyph
    {
        quint32 glyph = 0;
        int8_t faceIndex = -2; // -2: not yet looked up
        double advance = 0;
    };
    // Indexed directly by the character, so it serves those below U+0100. A character the faces
    // lack is remembered as well, with glyph 0, and is not looked up again.
    std::array<LatinGlyph, 256> latin;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s.shown.at(i).unicode();
        if (c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029) {
            s.kind[i] = ckBreak;
            continue;
        }
        if (c == u'\t') {
            s.kind[i] = ckTab;
            continue;
        }
        // The high surrogate before it carries the glyph and the advance of the whole pair. A low
        // surrogate without a partner therefore takes no room either.
        if (QChar::isLowSurrogate(c))
            continue; // belongs to the unit before
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x200B || c == 0x200C || c == 0x200D
            || c == 0xFEFF || c == 0x00AD || c == 0x200E || c == 0x200F)
            continue; // format and control characters take no room
        char32_t codepoint = c;
        // The pair D83D DE00 gives U+1F600. A high surrogate without its partner is looked up
        // under its own value.
        if (QChar::isHighSurrogate(c) && i + 1 < n && s.shown.at(i + 1).isLowSurrogate())
            codepoint = QChar::surrogateToUcs4(c, s.shown.at(i + 1).unicode());
        s.kind[i] = IsHangingSpace(c) ? ckSpace : ckGlyph;
        if (c < latin.size() && latin[c].faceIndex != -2) {
            s.glyph[i] = latin[c].glyph;
            s.faceIndex[i] = latin[c].faceIndex;
            s.advance[i] = latin[c].advance;
            continue;
        }
        int8_t faceIndex = 0;
        quint32 glyph = FPrimary.face->GlyphOf(codepoint);
        // Glyph 0 means the face has no such character. The fallback is asked second and replaces
        // the result only when it has the character, so the requested face wins wherever it can.
        if (glyph == 0 && fallbackAllowed) {
            const quint32 fallbackGlyph = FFallback.face->GlyphOf(codepoint);
            if (fallbackGlyph != 0) {
                glyph = fallbackGlyph;
                faceIndex = 1;
            }
        }
        // Without a face that has it, the requested face's missing-glyph box stands in.
        const FaceRef &face = faceIndex == 1 ? FFallback : FPrimary;
        s.glyph[i] = glyph;
        s.faceIndex[i] = faceIndex;
        s.advance[i] = face.face->DesignAdvance(glyph) * face.scale;
        if (c < latin.size())
            latin[c] = {glyph, faceIndex, s.advance[i]};
    }

    // Blank, ellipsis and tab stops.
    FSpaceAdvance = FPrimary.face->DesignAdvance(FPrimary.face->GlyphOf(u' ')) * FPrimary.scale;
    // The ellipsis comes from the requested face alone. When that face lacks it the glyph is 0:
    // LayoutString then draws nothing for it, but the advance of glyph 0 is still kept free.
    FEllipsisGlyph = FPrimary.face->GlyphOf(EllipsisChar);
    FEllipsisAdvance = FPrimary.face->DesignAdvance(FEllipsisGlyph) * FPrimary.scale;
    // The format gives distances between stops, and they are added up to positions here: an offset
    // of 10 with the distances 20 and 30 gives stops at 30 and 60.
    double stop = FFormat.firstTabOffset;
    for (float distance : FFormat.tabStops) {
        stop += distance;
        FTabStops.push_back(stop);
    }
    // Beyond the last stop its distance repeats: with stops at 30 and 60 made from the distances
    // 20 and 30, the next ones lie at 90 and 120.
    FTabInterval = FFormat.tabStops.empty() ? 4 * FSpaceAdvance : FFormat.tabStops.back();
    // A thousandth of the em size, the tolerance for all comparisons of widths. Without it the
    // rounding of summed advances could push out a text that fits its width exactly.
    FEps = FEmSize * 1e-3;

    // Empty tables tell FindBoundaries that nothing has been found yet.
    s.breakBefore.clear();
    s.graphemeStart.clear();
}

// Where characters begin and, when LineBreaks, where lines may break. Only layouts bounded in
// width ask: a text measured or drawn from a point is never broken or trimmed.
void Engine::FindBoundaries(bool LineBreaks)
{
    Shaped &s = FShaped;
    const qsizetype n = s.shown.size();
    // A filled table has at least one entry even for an empty text, so empty means not yet found.
    // Each table is filled once, and a later call can still add the line breaks to the character
    // starts.
    if (s.graphemeStart.empty()) {
        s.graphemeStart.assign(n + 1, false);
        // Below the combining marks every character is a cluster of its own, except that CR LF
        // stay together; that spares the boundary finder for the common Latin texts.
        const bool latin = std::all_of(s.shown.begin(), s.shown.end(),
                                       [](QChar c) { return c.unicode() < 0x300; });
        // The loop leaves out both ends, which are set below for either way of finding the starts.
        if (latin) {
            for (qsizetype p = 1; p < n; ++p)
                s.graphemeStart[p] = !(s.shown.at(p - 1) == u'\r' && s.shown.at(p) == u'\n');
        } else if (n > 0) {
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, s.shown);
            // The finder returns -1 when there are no more boundaries, which ends the loop.
            for (qsizetype p = graphemes.toNextBoundary(); p > 0; p = graphemes.toNextBoundary())
                s.graphemeStart[p] = true;
        }
        // The ends count whatever the finder said, so that a fit may reach the end of the text.
        // For an empty text both indexes name the same single entry.
        s.graphemeStart[0] = true;
        s.graphemeStart[n] = true;
    }
    if (LineBreaks && s.breakBefore.empty()) {
        s.breakBefore.assign(n + 1, false);
        if (n > 0) {
            QTextBoundaryFinder lines(QTextBoundaryFinder::Line, s.shown);
            for (qsizetype p = lines.toNextBoundary(); p > 0; p = lines.toNextBoundary())
                s.breakBefore[p] = true;
        }
        s.breakBefore[n] = true;
    }
}

// The width of a tab that begins at x. The stop has to lie beyond x by more than the tolerance, so
// a tab that begins on a stop moves on to the next one.
double Engine::TabAdvance(double x) const
{
    for (double stop : FTabStops) {
        if (stop > x + FEps)
            return stop - x;
    }
    // Without a positive interval there is nothing to repeat, and the division below would fail;
    // the tab then takes no room.
    if (FTabInterval <= 0)
        return 0;
    const double last = FTabStops.empty() ? 0.0 : FTabStops.back();
    // With no stops and an interval of 12, a tab at 15 gives floor(15 / 12) + 1 = 2 steps, which
    // ends at 24 and makes the tab 9 wide. The tolerance moves an x just short of a stop on to the
    // following one.
    const double steps = std::floor((x - last + FEps) / FTabInterval) + 1;
    return std::max(0.0, last + steps * FTabInterval - x);
}

// A tab's width depends on where it begins, so widths cannot be summed from the table alone:
// callers walk a line from its left and pass the x reached so far.
double Engine::AdvanceAt(int32_t unit, double x) const
{
    return FShaped.kind[unit] == ckTab ? TabAdvance(x) : FShaped.advance[unit];
}

double Engine::Place(int32_t start, int32_t end, double x, std::vector<Placed> &items) const
{
    items.reserve(items.size() + size_t(std::max(0, end - start)));
    for (int32_t u = start; u < end; ++u) {
        // Breaks get no item, while units without width do, so that LayoutString can still give
        // their characters a position.
        if (FShaped.kind[u] == ckBreak)
            continue;
        const double advance = AdvanceAt(u, x);
        items.push_back({u, x, advance});
        x += advance;
    }
    return x;
}

// Units from here on are the line's trailing blanks (and breaks), measured only when asked.
int32_t Engine::MeasuredEnd(int32_t start, int32_t end) const
{
    if (FFormat.flags & StringFormatFlagsMeasureTrailingSpaces)
        return end;
    int32_t e = end;
    // Passing units without width matters for control characters after a blank, which would
    // otherwise keep the blank measured. A low surrogate is passed too, which changes nothing
    // since its advance is 0.
    while (e > start) {
        const CharKind kind = FShaped.kind[e - 1];
        if (kind == ckSpace || kind == ckTab || kind == ckBreak || kind == ckZero)
            --e;
        else
            break;
    }
    return e;
}

// Tabs are measured as if the range began at x = 0, the left end of a line. Trailing blanks count
// only when the format measures them.
double Engine::WidthOf(int32_t start, int32_t end) const
{
    double x = 0;
    const int32_t measured = MeasuredEnd(start, end);
    for (int32_t u = start; u < measured; ++u) {
        if (FShaped.kind[u] != ckBreak)
            x += AdvanceAt(u, x);
    }
    return x;
}

WorkLine Engine::MakeLine(int32_t start, int32_t end, int32_t consumeEnd) const
{
    WorkLine line;
    line.consumeStart = start;
    line.consumeEnd = consumeEnd;
    Place(start, end, 0, line.items);
    line.measuredEnd = MeasuredEnd(start, end);
    line.width = 0;
    // Trailing blanks keep their items but do not widen the line. "ab " with the advances 6, 6 and
    // 3 has items at 0, 6 and 12, and its width is 12.
    for (const Placed &item : line.items) {
        if (item.unit < line.measuredEnd)
            line.width = item.x + item.width;
    }
    return line;
}

// The furthest end (at a character, or at a word when atWords) whose measured width stays
// within limit; start when nothing fits.
int32_t Engine::FitEnd(int32_t start, int32_t end, double limit, bool atWords) const
{
    int32_t best = start;
    double x = 0;
    double measured = 0;
    // Only visible units raise the measured width, so blanks may hang over the limit. With letters
    // 6 wide, a blank of 3 and a limit of 20, "one two" gives 18 after "one" and 27 at the "t";
    // the result at words is 4, just after the blank.
    for (int32_t u = start; u < end; ++u) {
        if (FShaped.kind[u] != ckBreak) {
            x += AdvanceAt(u, x);
            if (FShaped.kind[u] != ckSpace && FShaped.kind[u] != ckTab && FShaped.kind[u] != ckZero)
                measured = x;
        }
        // When the ellipsis is wider than the room, the limit is negative by more than the
        // tolerance and the loop ends at its first unit, with start as the result.
        if (measured > limit + FEps)
            break;
        const int32_t next = u + 1;
        // With atWords the breakBefore table is read, so FindBoundaries must have been called with
        // LineBreaks; BreakLines does so for both kinds of word trimming.
        if (atWords ? FShaped.breakBefore[next] : FShaped.graphemeStart[next])
            best = next;
    }
    return best;
}

// The line that ends where the width or the height runs out, trimmed as the format says:
// [start, end) is the line as broken, [start, paragraphEnd) all the text it could show, and next
// the unit after the paragraph's break.
WorkLine Engine::Trim(int32_t start,
                      int32_t end,
                      int32_t paragraphEnd,
                      int32_t next,
                      double available,
                      bool hidden) const
{
    const StringTrimming trimming = FFormat.trimming;
    const int32_t consumeEnd = end == paragraphEnd ? next : end;
    const bool overflow = WidthOf(start, end) > available + FEps;
    // A line that fits and has no hidden text after it stays whole. Word trimming also leaves a
    // fitting last line as it was broken, since it has no ellipsis with which to announce the
    // rest.
    if (trimming == StringTrimmingNone || (!overflow && !hidden)
        || (trimming == StringTrimmingWord && !overflow))
        return MakeLine(start, end, consumeEnd);

    if (trimming == StringTrimmingEllipsisPath) {
        // Keep as much of the last part (from the last path separator) as possible, and as much
        // of the beginning as then still fits, with the ellipsis between them.
        int32_t tailStart = start;
        // The separator itself belongs to the tail: in "C:\dir\file.txt" the tail begins at index
        // 6, with the backslash. Without a separator the whole text is the tail.
        for (int32_t u = paragraphEnd - 1; u >= start; --u) {
            const QChar c = FShaped.shown.at(u);
            if (c == u'\\' || c == u'/') {
                tailStart = u;
                break;
            }
        }
        WorkLine line;
        line.consumeStart = start;
        // The whole paragraph is consumed, since text from both of its ends is shown. Characters
        // hidden by the ellipsis thus still belong to this line.
        line.consumeEnd = next;
        line.ellipsis = true;
        line.measuredEnd = paragraphEnd;
        const double tailWidth = WidthOf(tailStart, paragraphEnd);
        double x = 0;
        int32_t tailFrom = tailStart;
        // The tail has the first claim on the room. With 100 available, an ellipsis of 10 and a
        // tail of 40, the beginning gets at most 50.
        if (tailWidth + FEllipsisAdvance <= available + FEps) {
            const int32_t headEnd
                = FitEnd(start, tailStart, available - FEllipsisAdvance - tailWidth, false);
            Place(start, headEnd, 0, line.items);
            x = WidthOf(start, headEnd);
        } else {
            tailFrom = paragraphEnd;
            // The tail does not fit beside the ellipsis, so the beginning is dropped and the tail
            // shortened from its front. The walk goes backwards over whole characters and ends at
            // the first suffix that is too wide; when not even one character fits, the ellipsis
            // stands alone.
            for (int32_t u = paragraphEnd - 1; u >= tailStart; --u) {
                if (!FShaped.graphemeStart[u])
                    continue;
                if (WidthOf(u, paragraphEnd) + FEllipsisAdvance > available + FEps)
                    break;
                tailFrom = u;
            }
        }
        line.items.push_back({-1, x, FEllipsisAdvance});
        x += FEllipsisAdvance;
        const size_t tailItems = line.items.size();
        Place(tailFrom, paragraphEnd, x, line.items);
        line.width = x;
        // The first tail item stands right after the ellipsis, so the line reaches to the furthest
        // right edge of the tail, or to the end of the ellipsis when the tail is empty.
        for (size_t k = tailItems; k < line.items.size(); ++k)
            line.width = std::max(line.width, line.items[k].x + line.items[k].width);
        return line;
    }

    const bool ellipsis
        = trimming == StringTrimmingEllipsisCharacter || trimming == StringTrimmingEllipsisWord;
    const bool atWords = trimming == StringTrimmingWord || trimming == StringTrimmingEllipsisWord;
    const double limit = ellipsis ? available - FEllipsisAdvance : available;
    // Fits against the whole paragraph, not just the line as broken, so a last line trimmed at
    // characters can show the beginning of a word that wrapping would have moved down.
    int32_t fitted = FitEnd(start, paragraphEnd, limit, atWords);
    // Not even the first word fits, so it is cut between characters rather than leaving the line
    // empty.
    if (fitted == start && atWords)
        fitted = FitEnd(start, paragraphEnd, limit, false);
    WorkLine line = MakeLine(start, fitted, fitted == paragraphEnd ? next : fitted);
    if (ellipsis) {
        line.ellipsis = true;
        // Unless trailing blanks are measured, this is the right edge of the last visible unit, so
        // the ellipsis follows the text directly and not the blanks after it.
        const double x = WidthOf(start, fitted);
        line.items.push_back({-1, x, FEllipsisAdvance});
        line.width = x + FEllipsisAdvance;
    }
    return line;
}

// Takes one paragraph after another and cuts each into lines until the text or the height runs
// out. The last line the height can show is trimmed when text remains after it; lines below it are
// not made at all.
std::vector<WorkLine> Engine::BreakLines(
    double availableWidth, bool wrap, double frameHeight, double lineHeight, bool boundedHeight)
{
    const Shaped &s = FShaped;
    const int32_t n = static_cast<int32_t>(s.shown.size());
    const bool boundedWidth = availableWidth < Unbounded;
    const bool lineLimit = (FFormat.flags & StringFormatFlagsLineLimit) != 0;
    // Has to come before the loop below and before Trim, which index these tables. Finding line
    // breaks is costlier and is asked for only when wrapping or word trimming will read them.
    if (boundedWidth)
        FindBoundaries(wrap || FFormat.trimming == StringTrimmingWord
                       || FFormat.trimming == StringTrimmingEllipsisWord);
    const double heightEps = lineHeight * 1e-4;

    // How many lines the height shows.
    auto fits = [&](size_t lineIndex) {
        if (!boundedHeight)
            return true;
        const double top = lineIndex * lineHeight;
        if (lineLimit)
            return top + lineHeight <= frameHeight + heightEps;
        return top < frameHeight - heightEps;
    };

    std::vector<WorkLine> lines;
    int32_t i = 0;
    while (i < n) {
        // One paragraph: [i, paragraphEnd), then its break up to next.
        int32_t paragraphEnd = i;
        while (paragraphEnd < n && s.kind[paragraphEnd] != ckBreak)
            ++paragraphEnd;
        int32_t next = paragraphEnd;
        if (next < n) {
            // CR LF is one break; taken as two it would add an empty line.
            if (s.shown.at(next) == u'\r' && next + 1 < n && s.shown.at(next + 1) == u'\n')
                next += 2;
            else
                next += 1;
        }

        int32_t lineStart = i;
        // The body runs at least once, so an empty paragraph still makes a line: "a", two line
        // feeds and "b" give three lines.
        do {
            int32_t end = paragraphEnd;
            if (wrap && boundedWidth) {
                double x = 0;
                int32_t lastBreak = -1;
                for (int32_t u = lineStart; u < paragraphEnd; ++u) {
                    const double advance = AdvanceAt(u, x);
                    // Blanks do not overflow; they stay on the line and hang. The first unit is
                    // accepted whatever its width, so each line takes at least one unit and the
                    // loop ends even with no width available.
                    if (s.kind[u] == ckGlyph && u > lineStart
                        && x + advance > availableWidth + FEps) {
                        // With letters 10 wide, a blank of 5 and a width of 45, "aaa bbb" reaches
                        // 45 at the first "b", which still fits, and 55 at the second. The line
                        // then ends at the last opportunity, index 4, and "bbb" moves down whole.
                        if (lastBreak > lineStart) {
                            end = lastBreak;
                        } else {
                            // The word is longer than the line. The cut moves back to the start of
                            // a character so as not to part a surrogate pair or a combining mark
                            // from its base, but it leaves at least one unit on the line.
                            end = u;
                            while (end > lineStart + 1 && !s.graphemeStart[end])
                                --end;
                        }
                        break;
                    }
                    x += advance;
                    if (s.breakBefore[u + 1])
                        lastBreak = u + 1;
                }
            }
            const int32_t consumeEnd = end == paragraphEnd ? next : end;
            if (!fits(lines.size()))
                return lines;
            // A break after the last text counts as more text, because it would start an empty
            // line of its own.
            const bool moreFollows = consumeEnd < n || (end == paragraphEnd && next > paragraphEnd);
            const bool hidden = moreFollows && boundedHeight && !fits(lines.size() + 1);
            // A wrapped line was already cut to the width and needs trimming only when text after
            // it is hidden. An unwrapped one may be too wide and goes through Trim each time,
            // which leaves it whole when it fits.
            if (boundedWidth && (hidden || !wrap))
                lines.push_back(Trim(lineStart, end, paragraphEnd, next, availableWidth, hidden));
            else
                lines.push_back(MakeLine(lineStart, end, consumeEnd));
            if (hidden)
                return lines;
            // Continues from the end as broken, not from the consumed end, so an unwrapped line
            // that was trimmed is not followed by its own remainder.
            lineStart = end;
        } while (lineStart < paragraphEnd);
        i = next;
        // A break at the very end starts one more, empty line.
        if (i == n && next > paragraphEnd) {
            if (fits(lines.size()))
                lines.push_back(MakeLine(n, n, n));
            break;
        }
    }
    return lines;
}

} // namespace textengine
} // namespace

// The per-character tables get their full size before anything can fail, so a caller may index
// them by character even when the layout is not valid. A line number of -1 marks a character that
// no line took.
TGPTextLayout LayoutString(const QString &text,
                           const TGPFontFamily &family,
                           int32_t style,
                           double emSizeWorld,
                           const TGPRectF &layoutRect,
                           const TGPStringFormat *format)
{
    TGPTextLayout layout;
    layout.Text = text;
    layout.LayoutRect = layoutRect;
    layout.BoundingBox = {layoutRect.X, layoutRect.Y, 0, 0};
    layout.EmSize = emSizeWorld;
    layout.CharLine.assign(text.size(), -1);
    layout.CharLeft.assign(text.size(), 0.0f);
    layout.CharWidth.assign(text.size(), 0.0f);

    const TGPStringFormat *used
        = format && format->NativeFormat() ? format : TGPStringFormat::GenericDefault();
    const TGPNativeStringFormat &options = *used->NativeFormat();
    const TGPFontFace *face = family.Face(style);
    // The negated comparison also turns away a NaN size, which a plain test for <= 0 would let
    // through.
    if (!face || !face->IsValid() || !(emSizeWorld > 0) || !std::isfinite(emSizeWorld))
        return layout;
    layout.Valid = true;
    layout.SimulatedBold = face->simulatedBold;
    layout.SimulatedItalic = face->simulatedItalic;

    textengine::FaceRef primary {face, emSizeWorld / face->emHeight};
    textengine::FaceRef fallback;
    // The fallback family needs no second look-up in itself. The fallback's face then stays null,
    // which turns the fallback off in Shape.
    if (family.FamilyName() != FallbackFontFamily().FamilyName()) {
        const TGPFontFace *other = FallbackFontFamily().Face(style);
        if (other && other->IsValid())
            fallback = {other, emSizeWorld / other->emHeight};
    }
    const double lineHeight = face->lineSpacing * primary.scale;
    const double ascent = face->cellAscent * primary.scale;
    const double padding = options.typographic ? 0.0 : emSizeWorld / 6.0;
    layout.LineHeight = lineHeight;
    layout.Padding = padding;

    const bool vertical = (options.flags & StringFormatFlagsDirectionVertical) != 0;
    const bool rightToLeft = (options.flags & StringFormatFlagsDirectionRightToLeft) != 0;
    // In vertical text a line runs down the rectangle's height and the lines follow each other
    // across its width, so the two sides change places.
    const double frameWidth = vertical ? layoutRect.Height : layoutRect.Width;
    const double frameHeight = vertical ? layoutRect.Width : layoutRect.Height;
    // A side of zero or less sets no bound in its direction.
    const bool boundedWidth = frameWidth > 0;
    const bool boundedHeight = frameHeight > 0;
    if (vertical) {
        const double right = layoutRect.X + std::max(0.0f, layoutRect.Width);
        // Maps the frame's (x, y) to (right - y, Y + x), so the first line lies at the right edge
        // and the lines go leftwards. With X = 10, a width of 100 and Y = 5, the frame point (3,
        // 20) lands at (90, 8).
        layout.FrameToWorld = QTransform(0, 1, -1, 0, right, layoutRect.Y);
    } else {
        layout.FrameToWorld = QTransform::fromTranslate(layoutRect.X, layoutRect.Y);
    }

    textengine::Engine engine(options, primary, fallback, emSizeWorld);
    engine.Shape(text);
    // Padding is taken off both sides: a frame 100 wide at an em size of 12 leaves 96. A frame
    // narrower than its padding leaves 0, not a negative width.
    const double available
        = boundedWidth ? std::max(0.0, frameWidth - 2 * padding) : textengine::Unbounded;
    const bool wrap = (options.flags & StringFormatFlagsNoWrap) == 0;
    std::vector<textengine::WorkLine> lines
        = engine.BreakLines(available, wrap, frameHeight, lineHeight, boundedHeight);
    const textengine::Shaped &shaped = engine.Result();

    // Lines and their boxes in the frame.
    StringAlignment alignment = options.alignment;
    if (rightToLeft && alignment != StringAlignmentCenter)
        alignment = alignment == StringAlignmentNear ? StringAlignmentFar : StringAlignmentNear;
    const double blockHeight = lines.size() * lineHeight;
    double top = 0;
    // Two lines of 20 in a height of 100 begin at 30 when centred and at 60 when far. A block
    // taller than its frame gets a negative top, and without a height the block is placed against
    // y = 0.
    if (options.lineAlignment == StringAlignmentCenter)
        top = boundedHeight ? (frameHeight - blockHeight) / 2 : -blockHeight / 2;
    else if (options.lineAlignment == StringAlignmentFar)
        top = boundedHeight ? frameHeight - blockHeight : -blockHeight;

    QRectF box;
    std::vector<std::vector<quint32>> glyphs(2);
    std::vector<std::vector<QPointF>> positions(2);
    // The face counts positions upwards from the baseline while y grows downwards here, hence the
    // sign: a negative underline position lies below the baseline.
    const double underlineTop = -face->underlinePosition * primary.scale;
    const double underlineHeight = face->underlineThickness * primary.scale;
    const double strikeoutTop = -face->strikeoutPosition * primary.scale;
    const double strikeoutHeight = face->strikeoutSize * primary.scale;
    int32_t fittedShown = 0;
    // The first character of the text that belongs to a shown unit (a swallowed prefix belongs
    // to the unit after it).
    auto SourceStart = [&](int32_t unit) -> int32_t {
        // The first unit claims everything before it and the end everything after the last one, so
        // a prefix at either end of the text still belongs to a line. In "A&B" the unit of B has
        // source 2 but starts at 1, on the ampersand.
        if (unit <= 0)
            return 0;
        if (unit >= static_cast<int32_t>(shaped.source.size()))
            return static_cast<int32_t>(text.size());
        return shaped.source[unit - 1] + 1;
    };
    for (size_t index = 0; index < lines.size(); ++index) {
        const textengine::WorkLine &work = lines[index];
        const double boxWidth = work.width + 2 * padding;
        double boxLeft = 0;
        // The padding takes part in the alignment, since the box and not the bare text is aligned.
        // Without a width the box is placed against x = 0, and a box wider than the frame may
        // begin left of it.
        if (alignment == StringAlignmentCenter)
            boxLeft = boundedWidth ? (frameWidth - boxWidth) / 2 : -boxWidth / 2;
        else if (alignment == StringAlignmentFar)
            boxLeft = boundedWidth ? frameWidth - boxWidth : -boxWidth;
        const double left = boxLeft + padding;
        const double lineTop = top + index * lineHeight;
        const double baseline = lineTop + ascent;
        box = box.united(QRectF(boxLeft, lineTop, boxWidth, lineHeight));

        TGPTextLine line;
        line.First = SourceStart(work.consumeStart);
        line.Length = SourceStart(work.consumeEnd) - line.First;
        line.Left = left;
        line.Top = lineTop;
        line.Width = work.width;
        line.Baseline = baseline;
        line.Ellipsis = work.ellipsis;
        fittedShown = work.consumeEnd;

        // Every consumed character sits on this line; those not drawn at its end, without room.
        for (int32_t source = line.First; source < line.First + line.Length; ++source) {
            layout.CharLine[source] = static_cast<int32_t>(index);
            layout.CharLeft[source] = static_cast<float>(left + work.width);
            layout.CharWidth[source] = 0;
        }
        for (const textengine::Placed &item : work.items) {
            // The ellipsis stands for no character and so touches none of the character tables.
            // Its glyph joins the run of the requested face.
            if (item.unit < 0) {
                line.EllipsisLeft = left + item.x;
                if (engine.EllipsisGlyph() != 0) {
                    glyphs[0].push_back(engine.EllipsisGlyph());
                    positions[0].push_back(QPointF(left + item.x, baseline));
                }
                continue;
            }
            // A swallowed hotkey prefix takes the place of the character it marks.
            const int32_t source = shaped.source[item.unit];
            for (int32_t k = SourceStart(item.unit); k <= source; ++k)
                layout.CharLeft[k] = static_cast<float>(left + item.x);
            // Hanging blanks keep their position but a width of 0, which makes MeasureRangeRects
            // leave them out.
            if (item.unit < work.measuredEnd)
                layout.CharWidth[source] = static_cast<float>(item.width);
            const int8_t faceIndex = shaped.faceIndex[item.unit];
            // The test for a face guards the index into the two lists, since units without a face
            // have -1. Blanks have a glyph too but are not drawn.
            if (faceIndex >= 0 && shaped.kind[item.unit] == textengine::ckGlyph) {
                glyphs[faceIndex].push_back(shaped.glyph[item.unit]);
                positions[faceIndex].push_back(QPointF(left + item.x, baseline));
            }
            // The hotkey's line covers just its own character; it is kept with the other
            // decorations and filled in the same way.
            if (shaped.hotkey[item.unit])
                layout.Decorations.push_back(
                    QRectF(left + item.x, baseline + underlineTop, item.width, underlineHeight));
        }
        const double decoratedWidth = work.width;
        if (style & FontStyleUnderline)
            layout.Decorations.push_back(
                QRectF(left, baseline + underlineTop, decoratedWidth, underlineHeight));
        if (style & FontStyleStrikeout)
            layout.Decorations.push_back(
                QRectF(left, baseline + strikeoutTop, decoratedWidth, strikeoutHeight));
        layout.Lines.push_back(line);
    }
    layout.LinesFilled = static_cast<int32_t>(lines.size());
    // Counted in UTF-16 units of the original text, swallowed ampersands included, up to what the
    // last line consumed.
    layout.CodepointsFitted = lines.empty() ? 0 : SourceStart(fittedShown);

    // One run for each face that was used. Runs and RunFaces grow together, and the functions
    // below look up a run's face under the same index.
    for (int index = 0; index < 2; ++index) {
        if (glyphs[index].empty())
            continue;
        const textengine::FaceRef &ref = engine.FaceOf(index);
        QGlyphRun run;
        run.setRawFont(ref.face->AtPixelSize(emSizeWorld));
        run.setGlyphIndexes(QList<quint32>(glyphs[index].begin(), glyphs[index].end()));
        run.setPositions(QList<QPointF>(positions[index].begin(), positions[index].end()));
        layout.Runs.push_back(run);
        layout.RunFaces.push_back(ref.face);
    }

    // Clipping and the measured box: the layout rectangle bounds what it bounds.
    QRectF frameClip(boundedWidth ? 0.0 : -textengine::Unbounded,
                     boundedHeight ? 0.0 : -textengine::Unbounded,
                     boundedWidth ? frameWidth : 2 * textengine::Unbounded,
                     boundedHeight ? frameHeight : 2 * textengine::Unbounded);
    // The measured box is cut to the bounded sides before it is turned into the world. Without
    // lines the box set at the start stands: empty, at the rectangle's corner.
    if (!lines.empty()) {
        if (boundedWidth || boundedHeight)
            box = box.intersected(frameClip);
        const QRectF world = layout.FrameToWorld.mapRect(box);
        layout.BoundingBox
            = {static_cast<float>(world.x()), static_cast<float>(world.y()),
               static_cast<float>(world.width()), static_cast<float>(world.height())};
    }
    layout.Clip = (boundedWidth || boundedHeight) && (options.flags & StringFormatFlagsNoClip) == 0;
    layout.ClipRect = layout.FrameToWorld.mapRect(frameClip);
    return layout;
}

// Moves a finished layout without shaping the text again. The transform is replaced, not added to,
// and clipping goes off because ClipRect still belongs to the old place; BoundingBox and
// LayoutRect keep their old values too.
void PlaceLayoutAt(TGPTextLayout &layout, const TGPPointF &origin)
{
    layout.FrameToWorld = QTransform::fromTranslate(origin.X, origin.Y);
    layout.Clip = false;
}

namespace {
namespace textengine {

// The outline is already in world coordinates and already slanted, so the brush needs no
// adjusting. Half of the bold stroke falls outside the edge: at an em size of 24 the stroke is 1
// wide and each edge grows by 0.5. Underlines are part of the outline and thicken with it.
void FillOutlines(QPainter &painter, const TGPTextLayout &layout, const QBrush &brush)
{
    const QPainterPath outline = LayoutOutline(layout);
    painter.fillPath(outline, brush);
    if (layout.SimulatedBold)
        painter.strokePath(outline, QPen(brush, layout.EmSize * textengine::SimulatedBoldStroke));
}

// Leaves the painter's transform, pen and brush changed; PaintLayout restores them afterwards.
void DrawRuns(QPainter &painter, const TGPTextLayout &layout, const QBrush &brush)
{
    QBrush textBrush = brush;
    if (!layout.FrameToWorld.isIdentity()) {
        // Keep the brush where the world puts it while the glyphs are drawn in the frame.
        textBrush.setTransform(brush.transform() * layout.FrameToWorld.inverted());
        painter.setTransform(layout.FrameToWorld, true);
    }
    // Qt paints glyph runs with the pen and not with the brush, so the text's brush has to travel
    // in a pen.
    painter.setPen(QPen(textBrush, 0));
    painter.setBrush(Qt::NoBrush);
    for (const QGlyphRun &run : layout.Runs)
        painter.drawGlyphRun(QPointF(0, 0), run);
    for (const QRectF &rect : layout.Decorations)
        painter.fillRect(rect, textBrush);
}

enum class LayoutInk { ByHints, AsText, AsOutlines };

// Shared by the three drawing functions, which differ in how they choose between glyphs and
// outlines. Saving and restoring here lets the helpers change the painter freely, and an invalid
// or empty layout leaves it untouched.
void PaintLayout(QPainter &painter, const TGPTextLayout &layout, const QBrush &brush, LayoutInk ink)
{
    if (!layout.Valid || (layout.Runs.empty() && layout.Decorations.empty()))
        return;
    painter.save();
    // Has to happen before DrawRuns changes the transform, since ClipRect is in world coordinates.
    // It narrows a clip the caller has set and replaces only where there is none.
    if (layout.Clip)
        painter.setClipRect(layout.ClipRect,
                            painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // Unsmoothed text and simulated faces are filled as outlines: the glyph cache would smooth
    // them, and it knows nothing of slanting or emboldening.
    const bool smooth = painter.testRenderHint(QPainter::TextAntialiasing);
    const bool simulated = layout.SimulatedBold || layout.SimulatedItalic;
    bool outlines = true;
    switch (ink) {
    case LayoutInk::ByHints:
        // Paths follow the Antialiasing hint and not the one for text, so the text's choice is
        // copied over: unsmoothed text gets hard edges, and a simulated face keeps smooth ones.
        // The other two modes leave the caller's Antialiasing hint alone.
        outlines = !smooth || simulated;
        if (outlines)
            painter.setRenderHint(QPainter::Antialiasing, smooth);
        break;
    case LayoutInk::AsText:
        outlines = simulated;
        break;
    case LayoutInk::AsOutlines:
        break;
    }
    if (outlines)
        FillOutlines(painter, layout, brush);
    else
        DrawRuns(painter, layout, brush);
    painter.restore();
}

} // namespace textengine
} // namespace

void DrawLayout(QPainter &painter, const TGPTextLayout &layout, const QBrush &brush)
{
    textengine::PaintLayout(painter, layout, brush, textengine::LayoutInk::ByHints);
}

void DrawLayoutAsText(QPainter &painter, const TGPTextLayout &layout, const QBrush &brush)
{
    textengine::PaintLayout(painter, layout, brush, textengine::LayoutInk::AsText);
}

void FillLayoutOutline(QPainter &painter, const TGPTextLayout &layout, const QBrush &brush)
{
    textengine::PaintLayout(painter, layout, brush, textengine::LayoutInk::AsOutlines);
}

// Gives each glyph its own transform from design units to the world. A slant, a bold stroke or a
// decoration cannot be expressed that way, so such layouts give an empty list, as an invalid one
// does.
std::vector<TGPPlacedGlyph> LayoutPlacedGlyphs(const TGPTextLayout &layout)
{
    std::vector<TGPPlacedGlyph> placed;
    if (!layout.Valid || layout.SimulatedBold || layout.SimulatedItalic
        || !layout.Decorations.empty())
        return placed;
    for (size_t index = 0; index < layout.Runs.size(); ++index) {
        const QGlyphRun &run = layout.Runs[index];
        const TGPFontFace &face = *layout.RunFaces[index];
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const double scale = layout.EmSize / face.emHeight;
        // The order of the product matters: first the scale to world units, then the place in the
        // frame, then the frame's way to the world. At 12 / 2048 and a position of 5, design x
        // 2048 becomes 12 and then 17.
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            placed.push_back({face.designFont, glyphs[i],
                              QTransform::fromScale(scale, scale)
                                  * QTransform::fromTranslate(positions[i].x(), positions[i].y())
                                  * layout.FrameToWorld});
    }
    return placed;
}

void DrawPlacedGlyphs(QPainter &painter,
                      const std::vector<TGPPlacedGlyph> &glyphs,
                      const QBrush &brush)
{
    if (glyphs.empty())
        return;
    painter.save();
    // Taken once, because each run below sets the painter's transform anew from it; reading it
    // inside the loop would pile one run's transform on the next.
    const QTransform worldToDevice = painter.transform();
    size_t first = 0;
    while (first < glyphs.size()) {
        // The linear part is the run's; what is left of each transform is its glyph's position.
        const QTransform &lead = glyphs[first].DesignToWorld;
        const QTransform linear(lead.m11(), lead.m12(), lead.m21(), lead.m22(), 0, 0);
        bool invertible = false;
        const QTransform inverse = linear.inverted(&invertible);
        size_t last = first + 1;
        // Neighbours with the same font and exactly the same linear part share one run. The group
        // holds at least its first glyph, so the outer loop moves on each time.
        while (last < glyphs.size() && glyphs[last].DesignFont == glyphs[first].DesignFont) {
            const QTransform &next = glyphs[last].DesignToWorld;
            if (next.m11() != lead.m11() || next.m12() != lead.m12() || next.m21() != lead.m21()
                || next.m22() != lead.m22())
                break;
            ++last;
        }
        // Glyphs whose transform flattens them, such as a scale of 0, cannot be mapped back and
        // are left out.
        if (invertible) {
            QList<quint32> indexes;
            QList<QPointF> positions;
            for (size_t i = first; i < last; ++i) {
                const QTransform &place = glyphs[i].DesignToWorld;
                indexes.push_back(glyphs[i].Glyph);
                // The run is drawn under the linear part, so positions are taken back through its
                // inverse first: at a scale of 12 / 2048 a world x of 24 becomes 4096, which the
                // drawing scales to 24 again. The brush is treated alike below.
                positions.push_back(inverse.map(QPointF(place.dx(), place.dy())));
            }
            QGlyphRun run;
            run.setRawFont(glyphs[first].DesignFont);
            run.setGlyphIndexes(indexes);
            run.setPositions(positions);
            QBrush runBrush = brush;
            runBrush.setTransform(brush.transform() * inverse);
            painter.setTransform(linear * worldToDevice);
            painter.setPen(QPen(runBrush, 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
        first = last;
    }
    painter.restore();
}

// The winding rule keeps overlapping glyphs filled; under the odd-even rule their common area
// would become a hole.
QPainterPath PlacedGlyphsOutline(const std::vector<TGPPlacedGlyph> &glyphs)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const TGPPlacedGlyph &glyph : glyphs)
        path.addPath(glyph.DesignToWorld.map(glyph.DesignFont.pathForGlyph(glyph.Glyph)));
    return path;
}

// Gives one path per glyph that has an outline, followed by one per decoration, all in world
// coordinates. Blanks give no path, so the result's indexes do not match those of the runs.
std::vector<QPainterPath> LayoutGlyphOutlines(const TGPTextLayout &layout)
{
    std::vector<QPainterPath> result;
    for (size_t index = 0; index < layout.Runs.size(); ++index) {
        const QGlyphRun &run = layout.Runs[index];
        const TGPFontFace &face = *layout.RunFaces[index];
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const double scale = layout.EmSize / face.emHeight;
        const QTransform toEm = QTransform::fromScale(scale, scale);
        // A text repeats few glyphs many times.
        std::unordered_map<quint32, QPainterPath> outlines;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // Outlines are kept at the glyph's own origin, already scaled and slanted, and only
            // moved for each use. The table belongs to one run because glyph numbers mean
            // something only within their face.
            auto known = outlines.find(glyphs[i]);
            if (known == outlines.end()) {
                // The slant has to come before the move to the glyph's position, so that each
                // glyph leans about its own baseline origin: a point 10 above the baseline moves 2
                // to the right, and one on it stays.
                QPainterPath outline = toEm.map(face.DesignOutline(glyphs[i]));
                if (layout.SimulatedItalic)
                    outline = textengine::SimulatedSlant.map(outline);
                outline.setFillRule(Qt::WindingFill);
                known = outlines.emplace(glyphs[i], std::move(outline)).first;
            }
            if (known->second.isEmpty())
                continue;
            result.push_back(layout.FrameToWorld.map(known->second.translated(positions[i])));
        }
    }
    for (const QRectF &rect : layout.Decorations) {
        QPainterPath decoration;
        decoration.setFillRule(Qt::WindingFill);
        decoration.addRect(rect);
        result.push_back(layout.FrameToWorld.map(decoration));
    }
    return result;
}

QPainterPath LayoutOutline(const TGPTextLayout &layout)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QPainterPath &glyph : LayoutGlyphOutlines(layout))
        path.addPath(glyph);
    return path;
}

// For each range gives one rectangle for every line on which it has visible extent, in world
// coordinates. The rectangle has the full line height and spans from the leftmost to the rightmost
// measured character of the range.
std::vector<std::vector<TGPRectF>> MeasureRangeRects(const TGPTextLayout &layout,
                                                     const std::vector<TCharacterRange> &ranges)
{
    std::vector<std::vector<TGPRectF>> result;
    result.reserve(ranges.size());
    const int32_t length = static_cast<int32_t>(layout.Text.size());
    for (const TCharacterRange &range : ranges) {
        std::vector<TGPRectF> rects;
        int64_t first = range.First;
        int64_t count = range.Length;
        // A negative length reaches backwards: first 5 with length -3 covers the characters 2 to
        // 4. The 64-bit sums let extreme values be clamped to the text instead of overflowing.
        if (count < 0) {
            first += count;
            count = -count;
        }
        const int64_t from = std::clamp<int64_t>(first, 0, length);
        const int64_t to = std::clamp<int64_t>(first + count, 0, length);
        // Each span starts inside out, with low above high, so a line that no character touches is
        // recognised below and skipped.
        std::vector<std::pair<double, double>> spans(
            layout.Lines.size(),
            {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()});
        for (int64_t i = from; i < to; ++i) {
            const int32_t line = layout.CharLine[i];
            // Passes over characters that no line took and those without width, such as hanging
            // blanks, swallowed prefixes and low surrogates.
            if (line < 0 || layout.CharWidth[i] <= 0)
                continue;
            auto &[low, high] = spans[line];
            low = std::min<double>(low, layout.CharLeft[i]);
            high = std::max<double>(high, layout.CharLeft[i] + layout.CharWidth[i]);
        }
        // The cells are built in the frame, so the clip is taken back there before the two are
        // intersected; vertical text then needs no case of its own.
        const QRectF frameClip = layout.FrameToWorld.inverted().mapRect(layout.ClipRect);
        for (size_t line = 0; line < spans.size(); ++line) {
            const auto [low, high] = spans[line];
            if (high < low)
                continue;
            QRectF cell(low, layout.Lines[line].Top, high - low, layout.LineHeight);
            if (layout.Clip)
                cell = cell.intersected(frameClip);
            if (cell.isEmpty())
                continue;
            const QRectF world = layout.FrameToWorld.mapRect(cell);
            rects.push_back({static_cast<float>(world.x()), static_cast<float>(world.y()),
                             static_cast<float>(world.width()),
                             static_cast<float>(world.height())});
        }
        result.push_back(std::move(rects));
    }
    return result;
}

// Joins each range's line rectangles into one box. The result has one entry per range in the same
// order, and a range with nothing visible gives an empty rectangle at 0, 0.
std::vector<TGPRectF> MeasureRanges(const TGPTextLayout &layout,
                                    const std::vector<TCharacterRange> &ranges)
{
    std::vector<TGPRectF> result;
    for (const std::vector<TGPRectF> &rects : MeasureRangeRects(layout, ranges)) {
        QRectF bounds;
        for (const TGPRectF &rect : rects)
            bounds = bounds.united(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
        result.push_back({static_cast<float>(bounds.x()), static_cast<float>(bounds.y()),
                          static_cast<float>(bounds.width()), static_cast<float>(bounds.height())});
    }
    return result;
}

} // namespace opv
