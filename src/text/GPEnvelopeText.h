#pragma once
// Lettering built from the glyph outlines of a face rather than by the string-to-path call: texts
// as paths with kerning (TGPGraphicsText), broken and justified into a rectangle
// (TGPBlockText), or laid into the horizontal strips that fit inside a closed outline
// (TGPEnvelopeText). Sizes are whole units of the font's em, as the stored layouts were broken
// by sums of whole advances.
#include "gdiplus/GPTextEngine.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "text/TextInfo.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace opv {

class TGPGraphics;
class TGPGraphicsPath;

enum TETLineType { lineNone, lineTop, lineBottom, lineBoth };

// One line strip of an envelope: its left end, the drawing origin's y and its length.
struct TBTStrip
{
    float m_x = 0;
    float m_y = 0;
    float m_len = 0;
};
using TBTStrips = std::vector<TBTStrip>;

class TGlyphData
{
public:
    TGlyphData(char16_t Glyph, const TGPGraphicsPath &Path, TGPPointF BlackBox, TGPPointF CellInc);
    ~TGlyphData();
    TGlyphData(const TGlyphData &) = delete;
    TGlyphData &operator=(const TGlyphData &) = delete;

    char16_t Glyph() const { return FGlyph; }
    const TGPGraphicsPath &Path() const { return *FPath; }
    const TGPPointF &BlackBox() const { return FBlackBox; }
    const TGPPointF &CellInc() const { return FCellInc; }

private:
    char16_t FGlyph;
    std::unique_ptr<TGPGraphicsPath> FPath;
    TGPPointF FBlackBox;
    TGPPointF FCellInc;
};

class TGPGlyphCache
{
public:
    TGlyphData *
    AddGlyph(char16_t Glyph, const TGPGraphicsPath &Path, TGPPointF BlackBox, TGPPointF CellInc);
    TGlyphData *Find(char16_t Glyph) const;
    void Clear() { FGlyphs.clear(); }

private:
    std::map<char16_t, std::unique_ptr<TGlyphData>> FGlyphs;
};

// A character's outline from a face at Scale, appended to Path and closed off with a marker, with
// its black box (zero for an empty outline) and advance. The sizes are left unrounded: the
// envelope text keeps whole units, the formatted text does not.
struct TGlyphOutlineSize
{
    double Width = 0;
    double Height = 0;
    double Advance = 0;
};
TGlyphOutlineSize AppendGlyphOutline(
    TGPGraphicsPath &Path, const TGPFontFace &Face, char16_t Ch, double Scale, bool FlipY);

// The kerning pairs of a face's kern table in whole units, by the two characters packed into 32
// bits (first in the low half).
class TETKernings
{
public:
    void Clear() { FPairs.clear(); }
    void Add(char16_t First, char16_t Second, int32_t Amount);
    int32_t Amount(char16_t First, char16_t Second) const;
    int32_t Count() const { return int32_t(FPairs.size()); }

private:
    std::unordered_map<uint32_t, int32_t> FPairs;
};

// The pairs of the kern table (format 0, horizontal) in design units by glyph pair; damaged or
// missing tables give none.
std::map<std::pair<uint16_t, uint16_t>, int16_t> ReadKernTable(const QByteArray &Table);

class TGPGraphicsText
{
public:
    TGPGraphicsText();
    virtual ~TGPGraphicsText();
    TGPGraphicsText(const TGPGraphicsText &) = delete;
    TGPGraphicsText &operator=(const TGPGraphicsText &) = delete;

    // The face of the record's name, weight and slant at an em of |lfHeight| whole units. With
    // bFlipY the outlines run y downwards, as on the sheet. False when no face can be had.
    bool SetFont(const LOGFONTA &logfont, bool bFlipY);
    // The face of a drawing-layer font at the em it has on Graphics, in whole device units.
    bool SetFont(TGPGraphics &Graphics, TGPFont &Font, bool bFlipY);
    // The text's outlines appended from Origin (its top; the baseline is an ascent lower), one
    // marker-delimited part per glyph; the position reached as a byte offset (two per character).
    int32_t GetGraphicsText(TGPGraphicsPath &path, const QString &Text, const TGPPointF &pntOrigin);

    int32_t Ascent() const { return FAscent; }
    int32_t Descent() const { return FDescent; }
    int32_t Height() const { return FAscent + FDescent; }
    int32_t InternalLeading() const { return FIntLeading; }
    int32_t ExternalLeading() const { return FExtLeading; }
    const TETKernings &KerningPairs() const { return FKerningPairs; }
    // The character's advance plus the pair's kerning; 0 without a face.
    float GlyphAdvance(char16_t Previous, char16_t Char);
    const TGlyphData *LoadGlyph(char16_t Char);
    // While set, every glyph with ink that goes onto a path is also placed in Glyphs, where it
    // ends up on that path.
    void CollectGlyphs(std::vector<TGPPlacedGlyph> *Glyphs) { FPlacedGlyphs = Glyphs; }

protected:
    // Moves the collected glyphs from First on as their part of the path was moved.
    void MovePlacedGlyphs(size_t First, const QTransform &Move);
    size_t PlacedGlyphCount() const { return FPlacedGlyphs ? FPlacedGlyphs->size() : 0; }
    void DropPlacedGlyphs(size_t First);

    // Appends the cached outline at Pos and advances Pos by its cell and the pair's kerning.
    void AppendGlyph(char16_t Char, char16_t Next, TGPGraphicsPath &path, TGPPointF &Pos);
    float CharIncrement(char16_t Char, char16_t Next);

    TETKernings FKerningPairs;
    TGPGlyphCache FGlyphCache;
    std::unique_ptr<TGPFontFamily> FFamily;
    const TGPFontFace *FFace = nullptr;
    double FScale = 0;
    bool FFlipY = true;
    int32_t FAscent = 0;
    int32_t FDescent = 0;
    int32_t FIntLeading = 0;
    int32_t FExtLeading = 0;
    std::vector<TGPPlacedGlyph> *FPlacedGlyphs = nullptr;
};

class TGPBlockText : public TGPGraphicsText
{
public:
    TGPBlockText();

    // Lays Text into OutRect and appends it to pathOutput. LineHeight comes in as a factor and
    // goes out as the line pitch. Returns the index in Text where the layout stopped.
    int32_t GetBlockText(TGPGraphicsPath &pathOutput,
                         const QString &Text,
                         const TGPRectF &OutRect,
                         TBTJustification Justification,
                         StringAlignment VertAlignment,
                         bool AddDescent,
                         bool DoScale,
                         bool TextFill,
                         const QString &LFExChars,
                         TGPRectF &TextBounds,
                         float &LineHeight);
    int32_t GetBlockText(TGPGraphicsPath &pathOutput,
                         const QString &Text,
                         const TGPRectF &OutRect,
                         TBTJustification Justification,
                         StringAlignment VertAlignment,
                         float &LineHeight);
    void SetScaleMargins(float Min, float Max);
    void GetScaleMargins(float &Min, float &Max) const;

    TBTJustification Justification() const { return FJustification; }
    void SetJustification(TBTJustification Value) { FJustification = Value; }
    char16_t Hyphen() const { return FHyphen; }

    virtual int32_t BreakClass(char16_t Previous, char16_t Char) const;
    virtual int32_t BreakClassAt(const QString &Text, int32_t Index) const;

protected:
    // Where and how wide the next line is; false when no line is left.
    struct TLineSlot
    {
        float X = 0;
        float Baseline = 0;
        float Width = 0;
        // A word wider than the line is cut rather than overflowing it.
        bool CutOverlong = false;
    };
    using TNextSlot = std::function<bool(int32_t LineIndex, TLineSlot &Slot)>;
    // Whether a line after LineIndex is wider than it and at least Width wide.
    static bool WiderSlotFollows(const TNextSlot &NextSlot, int32_t LineIndex, float Width);
    int32_t LayoutBlock(TGPGraphicsPath &pathOutput,
                        const QString &Text,
                        bool DoScale,
                        bool TextFill,
                        const QString &LFExChars,
                        const TNextSlot &NextSlot);

    float FScaleMin = 0.99f;
    float FScaleMax = 1.02f;
    char16_t FHyphen = u'-';
    TBTJustification FJustification = btjustFull;
    bool FLastLineDescends = false;
};

class TGPEnvelopeText : public TGPBlockText
{
public:
    TGPEnvelopeText(const TGPGraphicsPath &pathEnvelope, float flatness);
    ~TGPEnvelopeText() override;

    int32_t GetEnvelopeText(TGPGraphicsPath &pathOutput,
                            const QString &Text,
                            bool HardBreaks,
                            bool DoScale,
                            bool TextFill,
                            const QString &LFExChars,
                            float &LineHeight);
    // The strips where both the line's top at Top and its baseline at Top + Ascent lie inside.
    void ScanEnvelope(float Top, float Ascent, float LineShift, TBTStrips &Strips) const;
    const TGPGraphicsPath &Envelope() const { return *FEnvelope; }

private:
    std::unique_ptr<TGPGraphicsPath> FEnvelope;
};

} // namespace opv
