#pragma once
// The word-by-word line breaker and painter of the calendar's short texts: one font, the typed
// soft hyphen "¬" and preferred break "¦", breaks after hyphens and punctuation, spaces squeezed
// by up to a fifth before a break, justification with a ragged last line, and the rectangle used.
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

class TGPBrush;
class TGPFont;
class TGPStringFormat;
class TMyGraphics;
class TDTLineInfos;

enum TDrawTextAlignment { dtaNear, dtaFar, dtaCenter, dtaJustify };

// The markers the typed break characters become inside a word.
inline constexpr char16_t PreferredBreakMarker = 0x001E; // typed as "¦"
inline constexpr char16_t SoftHyphenMarker = 0x001F; // typed as "¬"

// One word of a line, without the spaces that followed it.
class TDTWordInfo
{
public:
    TDTWordInfo(const QString &Word, int32_t Spaces);
    // The first WordBreak characters of Source become this word; Source keeps the rest and its
    // spaces; both are measured.
    TDTWordInfo(TDTLineInfos &Infos, TDTWordInfo &Source, int32_t WordBreak);
    TDTWordInfo(const TDTWordInfo &Source) = default;

    // Gives the spaces up and returns how many there were.
    int32_t DelSpaces();
    float MeasureWord(TDTLineInfos &Infos);
    void SetHorzPos(TDTLineInfos &Infos, float SpaceWidth, float &PosX);
    // How many characters stay on the line when the word is broken within MaxWidth (0: none).
    int32_t FindWordBreak(TDTLineInfos &Infos, float MaxWidth, char16_t BreakChar);
    void Dump(QStringList &Strings) const;

    QString FWord;
    int32_t FLength = 0;
    int32_t FSpaces = 0;
    float FWidth = 0;
    float FOutWidth = 0;
    float FOutPosX = 0;

private:
    int32_t TrimToEllipsis(TDTLineInfos &Infos, float MaxWidth, int32_t Fitted);
};

// One output line.
class TDTLineInfo
{
public:
    explicit TDTLineInfo(const QString &Text);
    // Takes the words after FromIdx out of Line, in their order.
    TDTLineInfo(TDTLineInfo &Line, int32_t FromIdx);
    TDTLineInfo(const TDTLineInfo &Source);

    float MeasureLine(TDTLineInfos &Infos);
    bool FormatLine(TDTLineInfos &Infos, int32_t Idx);
    bool FormatLine2(TDTLineInfos &Infos, int32_t Idx);
    void DrawTextLine(TDTLineInfos &Infos, float PosY);
    void Dump(int32_t Index, QStringList &Strings) const;

    std::vector<std::unique_ptr<TDTWordInfo>> FWords;
    float FWidth = 0;
    // Set only when the formatter broke or trimmed the line: only such lines are justified.
    bool FCanJustify = false;

private:
    int32_t FindOverflowWord(float W, float S, float &Through, int32_t &Spaces) const;
    float WordsWidth(int32_t Count) const;
    void SplitWords(const QString &Text);
    void UpdateWidth();
    bool Format(TDTLineInfos &Infos, int32_t Idx, bool OneLine);
    void PlaceWords(TDTLineInfos &Infos, float SpaceWidth);
};

// The whole text: paragraphs broken into lines in a rectangle and painted.
class TDTLineInfos
{
public:
    explicit TDTLineInfos(const QString &Text);
    ~TDTLineInfos();
    TDTLineInfos(const TDTLineInfos &) = delete;
    TDTLineInfos &operator=(const TDTLineInfos &) = delete;

    // Both return the rectangle used: X and Width of OutRect, Y the start of the first line, the
    // height of the lines drawn.
    TGPRectF DrawText(TMyGraphics *Graphics,
                      const TGPFont *Font,
                      const TGPRectF &OutRect,
                      const TGPBrush *Brush,
                      TDrawTextAlignment HorzAlignment,
                      TDrawTextAlignment VertAlignment,
                      bool NoWrap,
                      StringTrimming Trimming);
    TGPRectF DrawText(TMyGraphics *Graphics,
                      const TGPFont *Font,
                      const TGPRectF &OutRect,
                      const TGPBrush *Brush,
                      StringAlignment HorzAlignment,
                      StringAlignment VertAlignment,
                      bool NoWrap,
                      StringTrimming Trimming);
    // For a text of one paragraph: breaks only the first word of a line or one wider than the
    // line, preferring "¦" to "¬"; the object's own lines stay unbroken.
    TGPRectF DrawOneLine(TMyGraphics *Graphics,
                         const TGPFont *Font,
                         const TGPRectF &OutRect,
                         const TGPBrush *Brush,
                         TDrawTextAlignment HorzAlignment,
                         TDrawTextAlignment VertAlignment,
                         bool NoWrap,
                         StringTrimming Trimming);
    TGPRectF DrawOneLine(TMyGraphics *Graphics,
                         const TGPFont *Font,
                         const TGPRectF &OutRect,
                         const TGPBrush *Brush,
                         StringAlignment HorzAlignment,
                         StringAlignment VertAlignment,
                         bool NoWrap,
                         StringTrimming Trimming);
    void Dump(QStringList &Strings) const;

    int32_t LineCount() const { return int32_t(FLines.size()); }
    const TDTLineInfo &Line(int32_t Index) const { return *FLines.at(size_t(Index)); }

private:
    friend class TDTWordInfo;
    friend class TDTLineInfo;

    void Prepare(TMyGraphics *Graphics,
                 const TGPFont *Font,
                 const TGPRectF &OutRect,
                 const TGPBrush *Brush,
                 TDrawTextAlignment HorzAlignment,
                 TDrawTextAlignment VertAlignment,
                 bool NoWrap,
                 StringTrimming Trimming);
    void SplitParagraphs(const QString &Text);
    void FormatLines(bool OneLine);
    void DrawLines(const TGPRectF &ClipRect);
    // The measured width and the number of characters that fit a width (0: unbounded).
    float Measure(const QString &Text, int32_t Length, float MaxWidth, int32_t *Fitted) const;

    std::vector<std::unique_ptr<TDTLineInfo>> FLines;
    std::unique_ptr<TGPStringFormat> FFormat;
    float FSpaceWidth = 0;
    float FEllipsis = 0;
    float FLineHeight = 0;
    TMyGraphics *FGraphics = nullptr;
    const TGPFont *FFont = nullptr;
    const TGPBrush *FBrush = nullptr;
    TGPRectF FOutRect {0, 0, 0, 0};
    TDrawTextAlignment FHAlign = dtaNear;
    TDrawTextAlignment FVAlign = dtaNear;
    bool FNoWrap = false;
    StringTrimming FTrimming = StringTrimmingNone;
    TGPRectF FResult {0, 0, 0, 0};
};

// The text's characters one per line (joined by CR LF), for vertical lettering.
QString SplitToLines(const QString &Text);

} // namespace opv
