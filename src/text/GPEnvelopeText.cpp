/*
 * Turns text into glyph outlines on a path: as one run, as lines in a rectangle, or as lines in
 * the strips that fit a closed outline. A font must be set first; it fixes scale and metrics,
 * empties the glyph cache and loads the kerning that measuring and drawing share. Rectangle and
 * outline both describe their lines through a callback, and one layout loop asks it for a slot,
 * picks the break, builds the line at the origin and moves it into place. Glyph records collected
 * on the side must follow every move of the path.
 */
#include "text/GPEnvelopeText.h"

#include "base/AnsiCodec.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

constexpr char16_t EnvelopeLF = u'\n';
constexpr char16_t EnvelopeCR = u'\r';
// Shown only where a line breaks at it.
constexpr char16_t EnvelopeSoftBreak = u'\u00A6';
// No layout makes more lines than this, whatever the rectangle or factor says.
constexpr int32_t EnvelopeMaxLines = 100000;

TGPRectF EnvelopeBounds(const TGPGraphicsPath &Path)
{
    // Preset to zero, so that the tests for a positive width or height fail if GetBounds writes
    // nothing.
    TGPRectF bounds {0, 0, 0, 0};
    const_cast<TGPGraphicsPath &>(Path).GetBounds(bounds);
    return bounds;
}

// Reads a big-endian word: bytes 01 02 give 258. A read past either end yields 0 rather than
// failing, so a truncated table shows up as zero counts and lengths.
uint16_t EnvelopeU16(const QByteArray &Data, qsizetype Offset)
{
    if (Offset < 0 || Offset + 2 > Data.size())
        return 0;
    // The bytes go through uint8_t because a signed char of 0x80 or more would extend its sign
    // over the high byte.
    return uint16_t((uint8_t(Data[Offset]) << 8) | uint8_t(Data[Offset + 1]));
}

} // namespace

// Walks the subtables from offset 4, each starting with a 6-byte header. A pair that occurs again
// in a later subtable overwrites the earlier amount.
std::map<std::pair<uint16_t, uint16_t>, int16_t> ReadKernTable(const QByteArray &Table)
{
    std::map<std::pair<uint16_t, uint16_t>, int16_t> pairs;
    if (Table.size() < 4 || EnvelopeU16(Table, 0) != 0)
        return pairs;
    const int32_t tables = EnvelopeU16(Table, 2);
    qsizetype offset = 4;
    for (int32_t t = 0; t < tables && offset + 6 <= Table.size(); ++t) {
        const uint16_t length = EnvelopeU16(Table, offset + 2);
        const uint16_t coverage = EnvelopeU16(Table, offset + 4);
        // Format 0, horizontal, no minimum values, not cross-stream.
        if ((coverage >> 8) == 0 && (coverage & 0x7) == 0x1) {
            const int32_t count = EnvelopeU16(Table, offset + 6);
            for (int32_t i = 0; i < count; ++i) {
                // Pairs take 6 bytes each and start 14 bytes into the subtable: pair 2 of the
                // first subtable lies at 4 + 14 + 12 = 30. The loop is bounded by the pair count
                // and the end of the whole table, not by the subtable's length field.
                const qsizetype pair = offset + 14 + 6 * qsizetype(i);
                if (pair + 6 > Table.size())
                    break;
                pairs[{EnvelopeU16(Table, pair), EnvelopeU16(Table, pair + 2)}]
                    = int16_t(EnvelopeU16(Table, pair + 4));
            }
        }
        // A length below the header's own size ends the walk; with 0 the same subtable would be
        // read again on the next turn.
        if (length < 6)
            break;
        offset += length;
    }
    return pairs;
}

// ---------------------------------------------------------------------------------------------

TGlyphData::TGlyphData(char16_t Glyph,
                       const TGPGraphicsPath &Path,
                       TGPPointF BlackBox,
                       TGPPointF CellInc)
    : FGlyph(Glyph)
    , FPath(std::make_unique<TGPGraphicsPath>(&Path))
    , FBlackBox(BlackBox)
    , FCellInc(CellInc)
{
}

// Defaulted here rather than in the header, because deleting the owned path through unique_ptr
// needs the complete path type.
TGlyphData::~TGlyphData() = default;

// Adding a character again destroys its earlier record, and with it the target of pointers handed
// out before. Records of other characters keep their addresses, since the map holds them by
// unique_ptr.
TGlyphData *TGPGlyphCache::AddGlyph(char16_t Glyph,
                                    const TGPGraphicsPath &Path,
                                    TGPPointF BlackBox,
                                    TGPPointF CellInc)
{
    auto &slot = FGlyphs[Glyph];
    slot = std::make_unique<TGlyphData>(Glyph, Path, BlackBox, CellInc);
    return slot.get();
}

TGlyphData *TGPGlyphCache::Find(char16_t Glyph) const
{
    const auto found = FGlyphs.find(Glyph);
    return found == FGlyphs.end() ? nullptr : found->second.get();
}

void TETKernings::Add(char16_t First, char16_t Second, int32_t Amount)
{
    // The first character takes the low 16 bits: A (0x41) before V (0x56) is stored under
    // 0x00560041, so AV and VA stay distinct. A repeated pair keeps the last amount.
    FPairs[uint32_t(First) | (uint32_t(Second) << 16)] = Amount;
}

int32_t TETKernings::Amount(char16_t First, char16_t Second) const
{
    const auto found = FPairs.find(uint32_t(First) | (uint32_t(Second) << 16));
    return found == FPairs.end() ? 0 : found->second;
}

// ---------------------------------------------------------------------------------------------
// Glyphs

TGPGraphicsText::TGPGraphicsText() = default;
TGPGraphicsText::~TGPGraphicsText() = default;

// All state of the previous font is dropped before the new face is looked up. After a false return
// the object therefore has no face and zero metrics, and its glyphs load as empty ones of no
// width.
bool TGPGraphicsText::SetFont(const LOGFONTA &logfont, bool bFlipY)
{
    FFlipY = bFlipY;
    FGlyphCache.Clear();
    FKerningPairs.Clear();
    FFace = nullptr;
    FScale = 0;
    FAscent = FDescent = FIntLeading = FExtLeading = 0;
    // A name that fills the whole array has no terminator; the search then stops at the array's
    // end and the full length is used.
    const auto nameEnd = std::find(logfont.lfFaceName.begin(), logfont.lfFaceName.end(), '\0');
    const QString name
        = AnsiToString(logfont.lfFaceName.data(), nameEnd - logfont.lfFaceName.begin());
    FFamily = std::make_unique<TGPFontFamily>(name);
    const int32_t style
        = (logfont.lfWeight >= 600 ? FontStyleBold : 0) | (logfont.lfItalic ? FontStyleItalic : 0);
    const TGPFontFace *face = FFamily->Face(style);
    // Widened before the sign is removed, because the lowest 32-bit height has no positive
    // counterpart in 32 bits.
    const int64_t em = std::abs(int64_t(logfont.lfHeight));
    if (!face || !face->IsValid() || em == 0)
        return false;
    FFace = face;
    FScale = double(em) / face->emHeight;
    FAscent = int32_t(std::nearbyint(face->cellAscent * FScale));
    FDescent = int32_t(std::nearbyint(face->cellDescent * FScale));
    // With an em of 100, an ascent of 90 and a descent of 25, the internal leading is 15; a line
    // spacing of 120 then leaves an external leading of 120 - 90 - 25 = 5. Neither goes below
    // zero.
    FIntLeading = std::max<int32_t>(0, FAscent + FDescent - int32_t(em));
    FExtLeading = std::max<int32_t>(
        0, int32_t(std::nearbyint(face->lineSpacing * FScale)) - FAscent - FDescent);
    // The pairs are kept by character, as the platform reports them: every pair of characters
    // of the first 256 code points and the common punctuation whose glyphs the table pairs.
    const auto pairs = ReadKernTable(face->designFont.fontTable("kern"));
    if (!pairs.empty()) {
        std::unordered_map<uint16_t, std::vector<char16_t>> charsOfGlyph;
        // Inverts the character map for U+0020 to U+024F. Several characters can share a glyph, so
        // each glyph keeps a list. Glyph 0 stands for a missing character, and larger indices than
        // 16 bits cannot occur in the table.
        for (char32_t c = 0x20; c < 0x250; ++c) {
            const quint32 glyph = face->GlyphOf(c);
            if (glyph != 0 && glyph < 0x10000)
                charsOfGlyph[uint16_t(glyph)].push_back(char16_t(c));
        }
        for (const auto &[glyphs, amount] : pairs) {
            const auto first = charsOfGlyph.find(glyphs.first);
            const auto second = charsOfGlyph.find(glyphs.second);
            if (first == charsOfGlyph.end() || second == charsOfGlyph.end())
                continue;
            // Rounded to whole units like the advances: at a scale of 0.05, -80 design units
            // become -4, while 5 become 0 and are dropped, as Amount answers 0 for an unknown pair
            // anyway.
            const int32_t units = int32_t(std::nearbyint(amount * FScale));
            if (units == 0)
                continue;
            // A glyph pair becomes every combination of its characters: two sharing the first
            // glyph and three sharing the second give six entries.
            for (char16_t a : first->second)
                for (char16_t b : second->second)
                    FKerningPairs.Add(a, b, units);
        }
    }
    return true;
}

bool TGPGraphicsText::SetFont(TGPGraphics &Graphics, TGPFont &Font, bool bFlipY)
{
    // The surface maps no window onto a viewport, so the record's height needs no rescaling.
    LOGFONTA logfont;
    // A failed query may leave the record partly written, so it is reset, and the other overload
    // decides from the default values.
    if (Font.GetLogFontA(&Graphics, logfont) != Ok)
        logfont = LOGFONTA();
    return SetFont(logfont, bFlipY);
}

TGlyphOutlineSize AppendGlyphOutline(
    TGPGraphicsPath &Path, const TGPFontFace &Face, char16_t Ch, double Scale, bool FlipY)
{
    TGlyphOutlineSize size;
    const quint32 glyph = Face.GlyphOf(Ch);
    // Design outlines run y down already; the flip only matters for keys read upright. Cubic
    // outlines (CFF faces) stay cubic; quadratic ones come as cubics already.
    QPainterPath outline = Face.DesignOutline(glyph);
    outline = QTransform::fromScale(Scale, FlipY ? Scale : -Scale).map(outline);
    // A character without ink, such as a space, adds neither points nor a marker, so markers
    // delimit drawn glyphs and do not count characters. Its advance is still reported.
    if (!outline.isEmpty()) {
        Path.AppendPainterPath(outline, false);
        Path.SetMarker();
        const QRectF box = outline.boundingRect();
        size.Width = box.width();
        size.Height = box.height();
    }
    size.Advance = Face.DesignAdvance(glyph) * Scale;
    return size;
}

// Loads on first use and returns a pointer owned by the cache, valid until the next SetFont.
// Without a face an empty glyph with zero advance is cached; SetFont clears it again, so it does
// not outlive the arrival of a face.
const TGlyphData *TGPGraphicsText::LoadGlyph(char16_t Char)
{
    if (const TGlyphData *cached = FGlyphCache.Find(Char))
        return cached;
    TGPGraphicsPath path(FillModeWinding);
    TGPPointF blackBox {0, 0};
    TGPPointF cellInc {0, 0};
    if (FFace) {
        const TGlyphOutlineSize size = AppendGlyphOutline(path, *FFace, Char, FScale, FFlipY);
        blackBox
            = TGPPointF {float(std::nearbyint(size.Width)), float(std::nearbyint(size.Height))};
        // Each advance is rounded on its own, so a line's width is a sum of whole numbers: three
        // advances of 5.4 make 15, not 16.
        cellInc.X = float(std::nearbyint(size.Advance));
    }
    return FGlyphCache.AddGlyph(Char, path, blackBox, cellInc);
}

// Charges the kerning to the second character of the pair, whereas AppendGlyph charges it to the
// first. The sums agree: advances of 10 and 10 with a kerning of -2 measure as 10 + 8 and are
// drawn as 8 + 10. A Previous of zero means no kerning, as stored pairs start at U+0020.
float TGPGraphicsText::GlyphAdvance(char16_t Previous, char16_t Char)
{
    return LoadGlyph(Char)->CellInc().X + float(FKerningPairs.Amount(Previous, Char));
}

float TGPGraphicsText::CharIncrement(char16_t Char, char16_t Next)
{
    // The negative value tells GetGraphicsText to stop, which an increment of 0 would not.
    if (!FFace)
        return -1;
    const TGlyphData *glyph = LoadGlyph(Char);
    return glyph->CellInc().X + glyph->CellInc().Y + float(FKerningPairs.Amount(Char, Next));
}

void TGPGraphicsText::AppendGlyph(char16_t Char,
                                  char16_t Next,
                                  TGPGraphicsPath &path,
                                  TGPPointF &Pos)
{
    const TGlyphData *glyph = LoadGlyph(Char);
    if (!glyph->Path().PathPoints().empty()) {
        // The cached outline stays at the origin, so a second path object is moved instead.
        // Translating the cached one would shift every later use of the character.
        TGPGraphicsPath moved(&glyph->Path());
        moved.Translate(Pos.X, Pos.Y);
        path.AddPath(&moved, false);
        if (FPlacedGlyphs && FFace)
            FPlacedGlyphs->push_back({FFace->designFont, FFace->GlyphOf(Char),
                                      QTransform::fromScale(FScale, FFlipY ? FScale : -FScale)
                                          * QTransform::fromTranslate(Pos.X, Pos.Y)});
    }
    // The position advances for characters without ink too; that is how spaces open a gap.
    Pos.X += glyph->CellInc().X + float(FKerningPairs.Amount(Char, Next));
    Pos.Y += glyph->CellInc().Y;
}

// First is the glyph count taken before the affected part was appended, so glyphs of earlier lines
// or calls stay put. The move is multiplied on the right, which in Qt applies it after the
// transform already stored.
void TGPGraphicsText::MovePlacedGlyphs(size_t First, const QTransform &Move)
{
    if (!FPlacedGlyphs)
        return;
    for (size_t i = First; i < FPlacedGlyphs->size(); ++i)
        (*FPlacedGlyphs)[i].DesignToWorld *= Move;
}

void TGPGraphicsText::DropPlacedGlyphs(size_t First)
{
    if (FPlacedGlyphs && First < FPlacedGlyphs->size())
        FPlacedGlyphs->erase(FPlacedGlyphs->begin() + std::ptrdiff_t(First), FPlacedGlyphs->end());
}

int32_t TGPGraphicsText::GetGraphicsText(TGPGraphicsPath &path,
                                         const QString &Text,
                                         const TGPPointF &pntOrigin)
{
    path.SetFillMode(FillModeWinding);
    // Glyph outlines have y = 0 on the baseline, so the start lies an ascent below the requested
    // top.
    TGPPointF pos {pntOrigin.X, pntOrigin.Y + float(FAscent)};
    int32_t i = 0;
    for (; i < Text.size(); ++i) {
        const char16_t next = i + 1 < Text.size() ? Text[i + 1].unicode() : u'\0';
        if (CharIncrement(Text[i].unicode(), next) < 0)
            break;
        AppendGlyph(Text[i].unicode(), next, path, pos);
    }
    // Two bytes per character laid: a text of three characters returns 6, and without a face the
    // loop stops at once and returns 0.
    return 2 * i;
}

// ---------------------------------------------------------------------------------------------
// Block text

TGPBlockText::TGPBlockText() = default;

// Min limits how far a line may be squeezed. Max merely caps the stretch by which LayoutBlock
// weighs a short line against a long one; the spacing finally drawn can exceed it.
void TGPBlockText::SetScaleMargins(float Min, float Max)
{
    FScaleMin = Min;
    FScaleMax = Max;
}

void TGPBlockText::GetScaleMargins(float &Min, float &Max) const
{
    Min = FScaleMin;
    Max = FScaleMax;
}

// Tells whether a line may end before Char, and how. LayoutBlock reads the result as bits: 2 lets
// the line be justified and 8 adds a hyphen, so 3, 7 and 11 justify, 5 (a paragraph's end) does
// not, and only 11 shows a hyphen. The order of tests matters: a CR after a hyphen must give 5,
// not 3. In "well-known" the break falls before the k with class 3, so the hyphen in the text
// stays on the upper line and none is added.
int32_t TGPBlockText::BreakClass(char16_t Previous, char16_t Char) const
{
    if (Char == EnvelopeLF)
        return 4;
    if (Char == EnvelopeCR)
        return 5;
    if (Previous == u'-' || Previous == u'/')
        return 3;
    if (Char == u' ')
        return 7;
    if (Char == EnvelopeSoftBreak)
        return 11;
    return 0;
}

// Index counts from 1: it names the character at Index - 1, and Index 1 has no previous character.
// Anything outside 1 to the text's length gives 0.
int32_t TGPBlockText::BreakClassAt(const QString &Text, int32_t Index) const
{
    if (Index < 1 || Index > Text.size())
        return 0;
    const char16_t previous = Index >= 2 ? Text[Index - 2].unicode() : u'\0';
    return BreakClass(previous, Text[Index - 1].unicode());
}

// Looks ahead by asking for slots out of turn, so a NextSlot callback must answer the same for an
// index however often and in whatever order it is called.
bool TGPBlockText::WiderSlotFollows(const TNextSlot &NextSlot, int32_t LineIndex, float Width)
{
    // Lines of one width (a block) never have a wider one; a few hundred lines ahead is as far
    // as an envelope's strips reach in practice.
    TLineSlot current;
    if (!NextSlot(LineIndex, current))
        return false;
    for (int32_t k = LineIndex + 1; k < LineIndex + 512 && k < EnvelopeMaxLines; ++k) {
        TLineSlot later;
        if (!NextSlot(k, later))
            return false;
        if (later.Width >= Width && later.Width > current.Width)
            return true;
    }
    return false;
}

// Fills one slot per line: measures characters until one no longer fits, chooses the end of the
// line, draws it and skips the break. Positions are 64-bit counts that run on through repetitions
// when filling. The caller must have set FJustification, and pathOutput receives finished lines
// only.
int32_t TGPBlockText::LayoutBlock(TGPGraphicsPath &pathOutput,
                                  const QString &Source,
                                  bool DoScale,
                                  bool TextFill,
                                  const QString &LFExChars,
                                  const TNextSlot &NextSlot)
{
    QString text = Source;
    // The addition separates one repetition from the next: "ab" becomes "ab ", so a fill reads "ab
    // ab ab" and can break between copies. With LFExChars given, CR LF pairs turn into those
    // characters and no longer end a line; a lone CR still does.
    if (TextFill && !LFExChars.isEmpty()) {
        text.replace(QStringLiteral("\r\n"), LFExChars);
        text += LFExChars;
    } else if (TextFill) {
        text += u' ';
    }
    const int32_t n = int32_t(text.size());
    FLastLineDescends = false;
    if (n == 0)
        return 0;
    // With text fill the text repeats without end; the slots end the layout.
    auto at = [&](int64_t k) -> char16_t {
        if (TextFill)
            return text[qsizetype(k % n)].unicode();
        return k < n ? text[qsizetype(k)].unicode() : u'\0';
    };
    auto classAt = [&](int64_t k) {
        return BreakClass(k > 0 ? at(k - 1) : u'\0', at(k));
    };
    auto ended = [&](int64_t k) {
        return !TextFill && k >= n;
    };
    // A text that draws nothing when repeated would fill the block forever.
    if (TextFill) {
        float total = 0;
        for (int32_t k = 0; k < n; ++k)
            if (at(k) != u' ' && classAt(k) != 11 && classAt(k) != 4 && classAt(k) != 5)
                total += GlyphAdvance(k > 0 ? at(k - 1) : u'\0', at(k));
        if (!(total > 0))
            return 0;
    }
    const float hyphenWidth = GlyphAdvance(u'\0', FHyphen);
    int64_t pos = 0;
    float indent = 0;
    // Leading spaces are not drawn but become the indent of the first line, which counts against
    // its width.
    while (!ended(pos) && at(pos) == u' ') {
        indent += GlyphAdvance(u'\0', u' ');
        ++pos;
    }
    for (int32_t lineIndex = 0; lineIndex < EnvelopeMaxLines; ++lineIndex) {
        if (ended(pos))
            break;
        TLineSlot slot;
        if (!NextSlot(lineIndex, slot))
            break;
        const float W = slot.Width;
        // An empty paragraph only takes a line.
        if (at(pos) == EnvelopeCR) {
            ++pos;
            if (!ended(pos) && at(pos) == EnvelopeLF)
                ++pos;
            indent = 0;
            continue;
        }
        const int64_t start = pos;
        int64_t i = pos;
        float width = indent;
        int64_t breakPos = -1;
        int32_t breakClass = 0;
        float breakWidth = 0;
        bool full = false;
        int32_t lineClass = 0;
        while (!ended(i)) {
            const int32_t cls = classAt(i);
            // An LF takes no width and ends no line by itself; a CR does that.
            if (cls == 4) {
                ++i;
                continue;
            }
            // The break lies before character i, so breakWidth excludes it. A break at the line's
            // first character is ignored, as it would leave the line empty.
            if (cls != 0 && i > start) {
                breakPos = i;
                breakClass = cls;
                breakWidth = width;
            }
            if (cls == 5) {
                lineClass = 5;
                break;
            }
            if (cls != 11) {
                const float advance = GlyphAdvance(i > start ? at(i - 1) : u'\0', at(i));
                if (width + advance > W) {
                    full = true;
                    break;
                }
                width += advance;
            }
            ++i;
            // Bounds the scan in a fill, where the text never ends: a repeated text of 10
            // characters stops after about 4136. The class stays 0, so such a line is not
            // justified.
            if (TextFill && i - start > 4 * int64_t(n) + 4096)
                break; // a slot too wide for any sensible line
        }
        int64_t end = i;
        // The last line counts as a paragraph's end and is therefore not justified.
        if (ended(i) && !full)
            lineClass = 5;
        if (full) {
            // The rest of the overflowing word up to its next break.
            int64_t longEnd = i;
            float longWidth = width;
            while (!ended(longEnd) && classAt(longEnd) == 0) {
                longWidth += GlyphAdvance(longEnd > start ? at(longEnd - 1) : u'\0', at(longEnd));
                ++longEnd;
            }
            const bool longAtBreak = !ended(longEnd);
            const int32_t longClass = longAtBreak ? classAt(longEnd) : 5;
            // Hard breaks cut at the character that overflowed, inside a word if need be. Class 3
            // has the justify bit but not the hyphen bit.
            if (FJustification == btjustHard) {
                lineClass = 3;
            } else if (breakPos > start) {
                end = breakPos;
                lineClass = breakClass;
                // Weighs ending before the overflowing word against squeezing it in. With W = 100
                // and margins 0.99 and 1.02, a short line of 98 has its stretch capped at 1.02; a
                // long one of 100.5 needs a squeeze of 0.995, or 1.005 inverted, which is less, so
                // the long line wins. Against a short line of 99.8, with a stretch of 1.002, it
                // loses.
                if (FJustification == btjustFull && breakClass != 5 && longAtBreak) {
                    const float shortW = breakWidth + ((breakClass & 8) ? hyphenWidth : 0);
                    const float longW = longWidth + ((longClass & 8) ? hyphenWidth : 0);
                    const float stretch = shortW > 0 ? std::min(W / shortW, FScaleMax) : 1.0f;
                    // The long line is taken only when squeezing it to the width stays within
                    // the margin: a squeeze clamped to the margin would take lines of any
                    // length, and their letters would overlap.
                    const float fit = longW > 0 ? W / longW : 1.0f;
                    const float squeeze = std::max(fit, FScaleMin);
                    if (fit >= FScaleMin && squeeze > 0 && 1 / squeeze < stretch) {
                        end = longEnd;
                        lineClass = longClass;
                    }
                }
            } else if (longAtBreak) {
                // A word wider than its line: a later, wider line (a strip lower in an envelope)
                // takes it whole, and this one stays empty; where none is wider it overflows a
                // block, and is cut at the width of a strip, which must keep it inside its shape.
                if (WiderSlotFollows(NextSlot, lineIndex, longWidth - indent))
                    continue;
                if (slot.CutOverlong) {
                    lineClass = 1;
                } else {
                    end = longEnd;
                    lineClass = longClass;
                }
            } else {
                lineClass = 1;
            }
            // Every line takes at least one character, so that the layout always progresses.
            if (end <= start) {
                end = start + 1;
                lineClass = 1;
            }
        }
        // The line's glyphs.
        TGPGraphicsPath line(FillModeWinding);
        std::vector<char16_t> shown;
        for (int64_t k = start; k < end; ++k) {
            const char16_t c = at(k);
            if (c == EnvelopeCR || c == EnvelopeLF || c == EnvelopeSoftBreak)
                continue;
            shown.push_back(c);
        }
        // Spaces at the end of the line show no ink and take no letter spacing.
        while (!shown.empty() && shown.back() == u' ' && lineClass != 5)
            shown.pop_back();
        if (lineClass & 8)
            shown.push_back(FHyphen);
        const size_t lineGlyphs = PlacedGlyphCount();
        // Can run twice for a line, so it first takes back the glyphs placed by the earlier run
        // and resets the path. The spacing goes between characters and not after the last, which
        // puts the last letter's ink at the right edge.
        auto build = [&](float Spacing) {
            DropPlacedGlyphs(lineGlyphs);
            line.Reset();
            line.SetFillMode(FillModeWinding);
            TGPPointF origin {0, 0};
            for (size_t k = 0; k < shown.size(); ++k) {
                AppendGlyph(shown[k], k + 1 < shown.size() ? shown[k + 1] : u'\0', line, origin);
                if (k + 1 < shown.size())
                    origin.X += Spacing;
            }
        };
        build(0);
        const bool justify = (FJustification == btjustFull || FJustification == btjustHard)
            && (lineClass & 2) != 0;
        TGPRectF bounds = EnvelopeBounds(line);
        // Letter spacing never squeezes a line below its scale margin: an overflowing line
        // keeps its natural spacing rather than overlapping its letters.
        if (justify && !DoScale && shown.size() > 1 && bounds.Width > 0
            && W - indent >= bounds.Width * FScaleMin) {
            build((W - indent - bounds.Width) / float(shown.size() - 1));
            bounds = EnvelopeBounds(line);
        }
        // The line is still at baseline 0, so its lower edge is the depth below the baseline. With
        // an ascent of 100, ink must reach more than 2 units down to count, which ignores the
        // slight overshoot of round letters.
        FLastLineDescends = bounds.Y + bounds.Height > 0.02f * float(FAscent);
        float dx = 0;
        if (line.GetPointCount() > 0) {
            switch (FJustification) {
            case btjustCenter:
                // Alignment works on the ink and not on the advances, so the side bearings of the
                // outer letters do not shift a line.
                dx = W / 2 - (bounds.X + bounds.Width / 2);
                break;
            case btjustRight:
                dx = W - (bounds.X + bounds.Width);
                break;
            default:
                dx = indent - bounds.X;
                break;
            }
            line.Translate(slot.X + dx, slot.Baseline);
            MovePlacedGlyphs(lineGlyphs, QTransform::fromTranslate(slot.X + dx, slot.Baseline));
            if (justify && DoScale && bounds.Width > 0) {
                // Scales x about the line's left ink edge, which the step above put at slot.X +
                // indent. That edge stays and the right one lands on slot.X + W; the placed glyphs
                // take the same matrix.
                const float factor = (W - indent) / bounds.Width;
                const float anchor = slot.X + indent;
                TGPMatrix scale;
                scale.Translate(anchor, 0);
                scale.Scale(factor, 1);
                scale.Translate(-anchor, 0);
                line.Transform(&scale);
                MovePlacedGlyphs(lineGlyphs, scale.NativeTransform());
            }
            pathOutput.AddPath(&line, false);
        }
        // Past the break: the space or CR it stood on, then LF and spaces, which indent the
        // next line.
        pos = end;
        indent = 0;
        // One space is used up by the break and further ones become indent: in "ab  cd" broken
        // after b, the next line starts one space in. After a CR, all spaces that follow count as
        // indent.
        if (!ended(pos) && (at(pos) == u' ' || at(pos) == EnvelopeCR))
            ++pos;
        while (!ended(pos) && at(pos) == EnvelopeLF)
            ++pos;
        while (!ended(pos) && at(pos) == u' ') {
            indent += GlyphAdvance(u'\0', u' ');
            ++pos;
        }
    }
    // A fill returns a position within one repetition of the extended text: "ab" is filled as "ab
    // ", so results run from 0 to 2.
    return TextFill ? int32_t(pos % n) : int32_t(std::min<int64_t>(pos, n));
}

int32_t TGPBlockText::GetBlockText(TGPGraphicsPath &pathOutput,
                                   const QString &Text,
                                   const TGPRectF &OutRect,
                                   TBTJustification Justification,
                                   StringAlignment VertAlignment,
                                   bool AddDescent,
                                   bool DoScale,
                                   bool TextFill,
                                   const QString &LFExChars,
                                   TGPRectF &TextBounds,
                                   float &LineHeight)
{
    FJustification = Justification;
    TextBounds = TGPRectF {0, 0, 0, 0};
    const float factor = std::isfinite(LineHeight) ? LineHeight : 1.0f;
    const double pitch = std::nearbyint(double(Height() + FExtLeading) * factor);
    // The pitch is at least one unit, so that lines always move down.
    LineHeight = float(std::max(1.0, std::min(pitch, 1.0e6)));
    // The last test is written as a negation so that widths of zero and below are refused along
    // with anything that does not compare.
    if (!std::isfinite(OutRect.Width) || !std::isfinite(OutRect.Height) || !(OutRect.Width > 0))
        return 0;
    TGPGraphicsPath block(FillModeWinding);
    const size_t blockGlyphs = PlacedGlyphCount();
    const float height = OutRect.Height;
    const float ascent = float(FAscent);
    const float step = LineHeight;
    const int32_t stopped = LayoutBlock(block, Text, DoScale, TextFill, LFExChars,
                                        [&](int32_t Line, TLineSlot &Slot) {
                                            Slot.X = 0;
                                            Slot.Baseline = ascent + float(Line) * step;
                                            Slot.Width = OutRect.Width;
                                            // A fill stops at the last baseline inside the height:
                                            // with ascent 90, pitch 60 and height 200 the
                                            // baselines 90 and 150 are used and 210 is not.
                                            // Without a fill the text runs on past the rectangle
                                            // until it ends.
                                            return !TextFill || Slot.Baseline <= height;
                                        });
    TextBounds = EnvelopeBounds(block);
    // Reserves room below a last line that has no descenders: an ink height of 90 with descent 25
    // and external leading 5 counts as 110. The larger height also enters the vertical alignment
    // below.
    if (AddDescent && !FLastLineDescends)
        TextBounds.Height = float(FDescent) + TextBounds.Height - float(FExtLeading);
    float dy = OutRect.Y;
    switch (VertAlignment) {
    case StringAlignmentCenter:
        // Subtracting TextBounds.Y centres the ink rather than the line cells. For a rectangle
        // from 10 to 210 and ink from 20 to 120, dy is 40, and the ink ends up from 60 to 160 with
        // 50 free on both sides.
        dy = (OutRect.Height - TextBounds.Height) / 2 + OutRect.Y - TextBounds.Y;
        break;
    case StringAlignmentFar:
        // The bounds' lower edge comes to rest an external leading above the rectangle's bottom.
        dy = OutRect.Height - TextBounds.Height - float(FExtLeading) + OutRect.Y - TextBounds.Y;
        break;
    default:
        break;
    }
    block.Translate(OutRect.X, dy);
    MovePlacedGlyphs(blockGlyphs, QTransform::fromTranslate(OutRect.X, dy));
    TextBounds.X += OutRect.X;
    TextBounds.Y += dy;
    pathOutput.AddPath(&block, false);
    return stopped;
}

int32_t TGPBlockText::GetBlockText(TGPGraphicsPath &pathOutput,
                                   const QString &Text,
                                   const TGPRectF &OutRect,
                                   TBTJustification Justification,
                                   StringAlignment VertAlignment,
                                   float &LineHeight)
{
    TGPRectF bounds;
    return GetBlockText(pathOutput, Text, OutRect, Justification, VertAlignment, false, false,
                        false, QString(), bounds, LineHeight);
}

// ---------------------------------------------------------------------------------------------
// Envelope text

TGPEnvelopeText::TGPEnvelopeText(const TGPGraphicsPath &pathEnvelope, float flatness)
    : FEnvelope(std::make_unique<TGPGraphicsPath>(&pathEnvelope))
{
    // ScanEnvelope joins successive points by straight edges, so curves must be flattened first;
    // otherwise their control points would be taken for corners.
    FEnvelope->Flatten(nullptr, flatness);
}

TGPEnvelopeText::~TGPEnvelopeText() = default;

// Collects where the outline crosses the line's top and its baseline, sorts both sets by x and
// keeps the stretches inside at both heights. Strips are appended left to right and the list is
// not cleared, so a caller can gather several lines in it.
void TGPEnvelopeText::ScanEnvelope(float Top,
                                   float Ascent,
                                   float LineShift,
                                   TBTStrips &Strips) const
{
    struct TCrossing
    {
        float X;
        int32_t Type;
    };
    std::vector<TCrossing> crossings;
    const auto &points = FEnvelope->PathPoints();
    const auto &types = FEnvelope->PathTypes();
    auto scan = [&](float Y, int32_t Type) {
        size_t figureStart = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeStart)
                figureStart = i;
            const bool last = i + 1 >= points.size()
                || (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
            size_t j = i + 1;
            if (last) {
                // An open figure gets no edge from its last point back to its start.
                if (!(types[i] & PathPointTypeCloseSubpath))
                    continue;
                j = figureStart;
            }
            const TGPPointF &a = points[i];
            const TGPPointF &b = points[j];
            // Each edge includes its upper end and excludes its lower one, so a corner exactly at
            // Y that the outline passes through counts once. Horizontal edges never match, which
            // keeps the division from having a zero divisor.
            if ((a.Y <= Y && Y < b.Y) || (b.Y <= Y && Y < a.Y))
                crossings.push_back({a.X + (b.X - a.X) * (Y - a.Y) / (b.Y - a.Y), Type});
        }
    };
    scan(Top, lineTop);
    scan(Top + Ascent, lineBottom);
    std::stable_sort(crossings.begin(), crossings.end(),
                     [](const TCrossing &a, const TCrossing &b) { return a.X < b.X; });
    int32_t state = 0;
    float start = 0;
    for (const TCrossing &c : crossings) {
        const int32_t before = state;
        // Each crossing toggles inside and outside for its height, the line types serving as bits
        // 1 and 2. With the top crossed at 10 and 90 and the baseline at 0 and 100, the state runs
        // 2, 3, 2, 0 and gives one strip from 10 with length 80.
        state ^= c.Type;
        if (state == lineBoth && before != lineBoth)
            start = c.X;
        else if (before == lineBoth && state != lineBoth && c.X > start)
            Strips.push_back(TBTStrip {start, Top + Ascent - LineShift, c.X - start});
    }
}

int32_t TGPEnvelopeText::GetEnvelopeText(TGPGraphicsPath &pathOutput,
                                         const QString &Text,
                                         bool HardBreaks,
                                         bool DoScale,
                                         bool TextFill,
                                         const QString &LFExChars,
                                         float &LineHeight)
{
    FJustification = HardBreaks ? btjustHard : btjustFull;
    const float factor = std::isfinite(LineHeight) ? LineHeight : 1.0f;
    const double height = Height();
    // Height and rounding are arranged so that below is everything from one baseline to the next
    // line's top. With ascent 80, descent 20, no external leading and factor 1.2, extra is 20,
    // below 40 and the pitch 120.
    const double extra = std::nearbyint(height * factor - height);
    const double below = extra + FDescent + FExtLeading;
    const double pitch = std::max(1.0, below + FAscent);
    LineHeight = float(pitch);
    const TGPRectF e = EnvelopeBounds(*FEnvelope);
    if (!std::isfinite(e.Height) || !(e.Height > 0) || Height() == 0)
        return 0;
    // The last line needs its ascent alone, hence the added below. With a pitch of 120, below 40
    // and an envelope 500 high, 540 / 120 gives 4 lines; they take 4 * 120 - 40 = 440, and y0
    // leaves 30 free above and below.
    const double lines = std::min<double>(EnvelopeMaxLines, std::trunc((below + e.Height) / pitch));
    if (lines < 1)
        return 0;
    const double y0 = (e.Height - (lines * pitch - below)) / 2 + e.Y;
    TBTStrips strips;
    // A line split by a notch in the outline yields several strips, and each counts as a line of
    // its own for the layout, so text flows from the left one to the right one before moving down.
    for (int32_t line = 0; line < int32_t(lines); ++line)
        ScanEnvelope(float(y0 + line * pitch), float(FAscent), 0, strips);
    TGPGraphicsPath text(FillModeWinding);
    const int32_t stopped
        = LayoutBlock(text, Text, DoScale, TextFill, LFExChars, [&](int32_t Line, TLineSlot &Slot) {
              if (size_t(Line) >= strips.size())
                  return false;
              Slot.X = strips[size_t(Line)].m_x;
              Slot.Baseline = strips[size_t(Line)].m_y;
              Slot.Width = strips[size_t(Line)].m_len;
              // Overflowing words would leave the outline, so they are cut at the strip's end when
              // no wider strip follows.
              Slot.CutOverlong = true;
              return true;
          });
    pathOutput.AddPath(&text, false);
    return stopped;
}

} // namespace opv
