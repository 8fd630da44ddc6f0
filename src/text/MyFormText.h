#pragma once
// The formatted text: paragraphs of parts, each part a run of characters with its own attributes
// or a placeholder for a variable or a function whose value the host supplies. Every glyph is an
// outline from the shared font cache, so the text looks the same on screen, in print and in PDF.
// The model (MyFormText.cpp), its stream (MyFormText_Stream.cpp), the typesetting into pieces
// (MyFormText_Prepare.cpp) and the line layout, hit tests and painting (MyFormText_Layout.cpp)
// live here; caret, undo, selection and clipboard build on it in their own units.
#include "base/Basics.h"
#include "base/ObjPool.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"
#include "text/GlyphImageCache.h"
#include "text/MyFormText_Fonts.h"
#include "text/TextInfo.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace opv {

class TGPFont;
class TGPFontInfo;
class TGPGraphicsPath;
class TGPRegion;
class TMyGraphics;
class TReader;
class TWriter;

class TMyFormText;
class TMyFormTextParagraph;
class TMyFormTextPart;
class TMyFormTextVariable;
class TMyFormTextFunction;
class TMyFormTextSubPart;
class TMyFormTextLine;
class TMyFormTextLines;
// Built by the caret and selection units above the model.
class TMyFormEditRange;
class TMyFormCaretPos;
class TMyFormTextPos;
class TMyFormTextAttributes;
class TMyFormParaAttributes;

// How a part, or a laid-out piece of it, ends. A part's own terminator is None, VarBreak, Space,
// Return or ParaEnd; the others are set on pieces by the line breaking.
enum TMFTTerminator {
    mfttNone,
    mfttVarBreak,
    mfttHyphen,
    mfttSoftHyphen,
    mfttSpace,
    mfttLinefeed,
    mfttHyphenBreak,
    mfttCharBreak,
    mfttReturn,
    mfttParaEnd
};

// Different only appears in the aggregates of a selection mixing kinds.
enum TMyFormTextUnderline {
    mftuDifferent,
    mftuNone,
    mftuSingle,
    mftuDouble,
    mftuBoldLine,
    mftuDotted,
    mftuBoldDotted,
    mftuDashed,
    mftuBoldDashed
};

enum TMyFormTextLineDistance {
    mftldDifferent,
    mftldEinzeilig,
    mftldAnderthalb,
    mftldZweizeilig,
    mftldProportional,
    mftldMindestens,
    mftldDurchschuss
};

// The enumerations' own names, for listings and messages.
const char *TerminatorName(TMFTTerminator Value);
const char *UnderlineName(TMyFormTextUnderline Value);
const char *LineDistanceName(TMyFormTextLineDistance Value);
const char *JustificationName(TBTJustification Value);

using TMFTVarRequest
    = std::function<void(TMyFormText *Sender, const QString &VarName, QString &VarText)>;
using TMFTFuncRequest
    = std::function<void(TMyFormText *Sender, const QString &FuncText, QString &FuncValue)>;
using TMFTFuncTextOK
    = std::function<void(TMyFormText *Sender, const QString &FuncText, bool &IsFuncText)>;
using TMFTVarSelected = std::function<void(TMyFormText *Sender, TMyFormTextVariable *VarPart)>;
using TMFTFuncSelected = std::function<void(TMyFormText *Sender, TMyFormTextFunction *FuncPart)>;

// The selection belongs to the text, but its class lives in the selection unit above this one:
// that unit hands in how a range is made and freed (once, before texts are made). Without them a
// text has no range.
struct TMyFormEditRangeHooks
{
    TMyFormEditRange *(*Create)(TMyFormText *Text) = nullptr;
    void (*Free)(TMyFormEditRange *Range) = nullptr;
    // Paints the highlighted selection over the edited text.
    void (*Draw)(TMyFormEditRange *Range, TMyGraphics &Graphics) = nullptr;
};
void SetMyFormEditRangeHooks(const TMyFormEditRangeHooks &Hooks);

// The stored format's version this program writes; the last one read.
inline constexpr int32_t FormTextStreamVersion = 2;
extern int32_t FormTextReadVersion;
// Bounds of the reader: what no edited text reaches, so damaged or hostile bytes cannot make it
// allocate without end.
inline constexpr int32_t FormTextMaxParagraphs = 100000;
inline constexpr int32_t FormTextMaxParts = 100000;
inline constexpr int32_t FormTextMaxStringLength = 100000;

// One piece of a part on one line: its glyphs, the positions and advances of its characters.
class TMyFormTextSubPart
{
public:
    TMyFormTextSubPart(TMyFormTextPart *Parent, float SpaceWidth);
    ~TMyFormTextSubPart();
    TMyFormTextSubPart(const TMyFormTextSubPart &) = delete;
    TMyFormTextSubPart &operator=(const TMyFormTextSubPart &) = delete;

    TMyFormTextPart *Parent() const { return FParent; }
    // The glyphs' outlines as one path, made when first asked for: the editor draws the glyphs
    // from its picture cache and needs no outline while typing.
    const TGPGraphicsPath &Path() const;
    const std::vector<TPlacedGlyph> &Glyphs() const { return FGlyphs; }
    // Places Ch after the pair's kerning, which moves RelPosX, when it has an outline; returns the
    // advance of Ch alone.
    float AddGlyph(TMyFormTextFont *Font, char16_t LastCh, char16_t Ch, float &RelPosX);
    float Width() const { return FWidth; }
    void SetWidth(float Value) { FWidth = Value; }
    float SpaceWidth() const { return FSpaceWidth; }
    float Kerning() const { return FKerning; }
    void SetKerning(float Value) { FKerning = Value; }
    const TGPPointF &OutPos() const { return FOutPos; }
    void SetOutPos(const TGPPointF &Value) { FOutPos = Value; }
    const TGPRectF &TextRect() const { return FTextRect; }
    void SetTextRect(const TGPRectF &Value) { FTextRect = Value; }
    TMFTTerminator Terminator() const { return FTerminator; }
    // Changes only while the current value is at most Space: line ends stay once set.
    void SetTerminator(TMFTTerminator Value);
    // Sets it whatever it was (the line breaking's own decisions).
    void ForceTerminator(TMFTTerminator Value) { FTerminator = Value; }
    int32_t CharCount() const { return int32_t(FCharWidths.size()); }
    const std::vector<float> &CharPos() const { return FCharPos; }
    const std::vector<float> &CharWidths() const { return FCharWidths; }

    void AddCharPos(float RelPosX) { FCharPos.push_back(RelPosX); }
    void AddCharWidth(float CharWidth) { FCharWidths.push_back(CharWidth); }
    // A soft hyphen that became visible: the part font's "-" at the end, no kerning.
    void AppendHyphen();

    TGPPointF GetCharPos(int32_t Index) const;
    TGPPointF StartPos(int32_t Index) const;
    TGPPointF EndPos(int32_t Index) const;
    float GetCharWidth(int32_t Index) const;
    int32_t GetCharIdx(float PosX, int32_t &CaretWidth) const;
    int32_t GetTextLength() const;
    bool IsLineEnd() const;
    float SubPartWidth() const;
    TGPRectF SubPartRect() const;
    int32_t GetPartIdx() const;
    int32_t GetSubPartIdx() const;
    float FullLineHeight() const;
    void DrawText(TMyGraphics &Graphics, bool EditMode, bool Outline) const;

private:
    TMyFormTextPart *FParent;
    std::vector<TPlacedGlyph> FGlyphs;
    mutable std::unique_ptr<TGPGraphicsPath> FPath;
    float FWidth = 0;
    float FSpaceWidth = 0;
    float FKerning = 0;
    TGPPointF FOutPos {0, 0};
    std::vector<float> FCharPos;
    std::vector<float> FCharWidths;
    TGPRectF FTextRect {0, 0, 0, 0};
    TMFTTerminator FTerminator = mfttNone;
};

// A run of characters with one attribute set.
class TMyFormTextPart
{
public:
    enum TKind { pkPlain = 0, pkVariable = 1, pkFunction = 2 };

    TMyFormTextPart(TMyFormTextParagraph *Parent, TMFTTerminator Terminator);
    // Empty text; terminator and attributes of Source.
    TMyFormTextPart(TMyFormTextParagraph *Parent, const TMyFormTextPart &Source);
    // Attributes of Source; a space gives an empty text ending in a space.
    TMyFormTextPart(TMyFormTextParagraph *Parent, const TMyFormTextPart &Source, QChar Ch);
    // Split: the new part takes Source's text from the given piece and character on.
    TMyFormTextPart(TMyFormTextParagraph *Parent,
                    TMyFormTextPart &Source,
                    int32_t SubPartIdx,
                    int32_t CharIdx);
    virtual ~TMyFormTextPart();
    TMyFormTextPart(const TMyFormTextPart &) = delete;
    TMyFormTextPart &operator=(const TMyFormTextPart &) = delete;

    // Text, terminator and all attributes, as the part's own class.
    static TMyFormTextPart *Clone(TMyFormTextParagraph *Parent, const TMyFormTextPart &Source);
    virtual TKind Kind() const { return pkPlain; }

    TMyFormTextParagraph *Parent() const { return FParent; }
    void SetParent(TMyFormTextParagraph *Value) { FParent = Value; }
    TMyFormText *Text() const;
    const QString &GetTextString() const { return FText; }
    const QString &TextString() const { return FText; }
    void SetText(const QString &Text, TMFTTerminator Terminator);
    void SetTextOnly(const QString &Text) { FText = Text; }
    TMFTTerminator Terminator() const { return FTerminator; }
    void SetTerminator(TMFTTerminator Value) { FTerminator = Value; }
    TMyFormTextFont *Font() const { return FFont; }
    TMyFormTextFont *SmallFont() const { return FSmallFont; }

    // Stored values (inherit markers included).
    const QString &FontName() const { return FFontName; }
    float FontSize() const { return FFontSize; }
    TBoolState Bold() const { return FBold; }
    TBoolState Italic() const { return FItalic; }
    uint32_t FontColor() const { return FFontColor; }
    bool Uppercase() const { return FUppercase; }
    bool SmallCaps() const { return FSmallCaps; }
    TMyFormTextUnderline Underline() const { return FUnderline; }
    bool UnderWord() const { return FUnderWord; }
    uint32_t UnderColor() const { return FUnderColor; }
    uint32_t BackColor() const { return FBackColor; }
    // The writers store the inherit marker when the value equals the default.
    void SetFontName(const QString &Value);
    void SetFontSize(float Value);
    void SetBold(TBoolState Value);
    void SetItalic(TBoolState Value);
    void SetFontColor(uint32_t Value);
    void SetUppercase(bool Value) { FUppercase = Value; }
    void SetSmallCaps(bool Value) { FSmallCaps = Value; }
    void SetUnderline(TMyFormTextUnderline Value) { FUnderline = Value; }
    void SetUnderWord(bool Value) { FUnderWord = Value; }
    void SetUnderColor(uint32_t Value) { FUnderColor = Value; }
    void SetBackColor(uint32_t Value) { FBackColor = Value; }
    // The effective values: the own one, else the default's.
    QString AktFontName() const;
    float AktFontSize() const;
    bool AktBold() const;
    bool AktItalic() const;
    uint32_t AktFontColor() const;
    uint32_t AktUnderlineColor() const;
    void SetAttribute(const TMyFormTextAttributes &Attribute);
    void SetDefault();
    void ChangeFont(const TGPFontInfo &FontInfo);
    void CopyAttributesFrom(const TMyFormTextPart &Source);

    // Joins the following part onto this one; Source keeps its text but no pieces.
    void Append(TMyFormTextPart &TextPart);
    virtual QString AsString() const;
    QString GetText() const;
    int32_t CharCount() const { return int32_t(FText.size()); }
    int32_t GetTextLength() const;
    int32_t CurrentIndex(int32_t SubPartIdx, int32_t CharIdx) const;
    void DeleteChar(int32_t Index);
    void DeleteChars(int32_t IdxS, int32_t IdxE);
    void InsertChar(int32_t Index, QChar Ch);
    virtual bool HasSameAttributes(const TMyFormTextPart &TextPart) const;
    int32_t GetPartIdx() const;
    int32_t SubPartsCount() const { return FSubParts.Count(); }
    TMyFormTextSubPart *GetSubPart(int32_t Index) const { return FSubParts.GetItems(Index); }
    TMyFormTextSubPart *SubParts(int32_t Index) const { return FSubParts.GetItems(Index); }
    bool IsLineEnd() const;
    QChar GetLastChar() const;
    int32_t GetMaxSubPart(int32_t &CharIdx) const;
    TGPRegion &Region() const { return *FRegion; }

    // Stream records: the whole record after its leading Bool true (kind included).
    virtual void Write(TWriter &Writer) const;
    virtual void Write(TWriter &Writer, const QString &Text, TMFTTerminator Terminator) const;
    // Reads one record after its leading Bool true, every value checked before use; throws
    // EReadError and leaves nothing behind on bad values.
    static std::unique_ptr<TMyFormTextPart>
    ReadRecord(TReader &Reader, TMyFormTextParagraph *Parent, int32_t Version);

    // Typesetting (MyFormText_Prepare.cpp).
    virtual void PrepareText(const TGPRectF &OutRect,
                             int32_t PartIdx,
                             float &LinePosX,
                             TMyFormTextPart *PrevPart,
                             TMyFormTextSubPart *&PrevSubPart,
                             bool EditMode,
                             bool ShowVarValue);
    // Alone, in edit mode, within the text's layout box, as if it began a line.
    void PrepareText();
    QChar GetKerningChar(const TMyFormTextPart *NextPart) const;
    bool HasGlyph(QChar Ch) const;

    // Layout (MyFormText_Layout.cpp).
    bool GetLineParts(int32_t &Idx,
                      std::vector<TMyFormTextSubPart *> &SubParts,
                      float &LineWidth,
                      float &LineHeight,
                      float &LineLeading,
                      float &ULinePos,
                      float &ULineWidth);
    void UpdateRegion();
    void DrawWordUnderline(TMyGraphics &Graphics, const TMyFormTextSubPart &SubPart) const;

    // Caret (caret unit).
    TGPPointF
    GetCaretPos(TMyFormTextSubPart *SubPart, int32_t CharIndex, TMyFormCaretPos *CaretPos);

    // For the pieces' outlines and the caret.
    TObjPool<TMyFormTextSubPart> &SubPartList() { return FSubParts; }

protected:
    void WriteAttributes(TWriter &Writer) const;
    void ReadAttributes(TReader &Reader);
    void UpdateFont();
    void PrepareString(const QString &Text,
                       const TGPRectF &OutRect,
                       bool EditMode,
                       TMyFormTextSubPart *&PrevSubPart,
                       TMyFormTextPart *PrevPart,
                       float &LinePosX,
                       int32_t PartIdx);
    // Lays a placeholder out as one character (its name in guillemets or its function text).
    void PreparePlaceholder(const QString &Shown,
                            const TGPRectF &OutRect,
                            bool EditMode,
                            TMyFormTextSubPart *&PrevSubPart,
                            float &LinePosX,
                            int32_t PartIdx);

    TMyFormTextParagraph *FParent;
    QString FText;
    TMFTTerminator FTerminator = mfttNone;
    TMyFormTextFont *FFont = nullptr;
    TMyFormTextFont *FSmallFont = nullptr;
    TObjPool<TMyFormTextSubPart> FSubParts {true};
    std::unique_ptr<TGPRegion> FRegion;
    QString FFontName;
    float FFontSize = std::numeric_limits<float>::infinity();
    TBoolState FBold = bsIndefinite;
    TBoolState FItalic = bsIndefinite;
    uint32_t FFontColor = 0;
    bool FUppercase = false;
    bool FSmallCaps = false;
    TMyFormTextUnderline FUnderline = mftuNone;
    bool FUnderWord = false;
    uint32_t FUnderColor = 0;
    uint32_t FBackColor = 0;
};

// A placeholder: one sign in the text for a value the host supplies on request. It never merges
// with a neighbour, and the stream keeps its request after the part's own data.
class TMyFormTextPlaceholder : public TMyFormTextPart
{
public:
    // The variable's name or the function's text.
    const QString &Request() const { return FRequest; }
    bool HasSameAttributes(const TMyFormTextPart &TextPart) const override;
    // The one-argument writer passes the part's text on to the other one.
    using TMyFormTextPart::Write;
    void Write(TWriter &Writer, const QString &Text, TMFTTerminator Terminator) const override;

protected:
    TMyFormTextPlaceholder(TMyFormTextParagraph *Parent,
                           const TMyFormTextPart &Source,
                           const QString &Request);

    QString FRequest;
};

// A placeholder whose text the host supplies by name.
class TMyFormTextVariable : public TMyFormTextPlaceholder
{
public:
    TMyFormTextVariable(TMyFormTextParagraph *Parent,
                        const TMyFormTextPart &Source,
                        const QString &VarName);
    TKind Kind() const override { return pkVariable; }
    const QString &VarName() const { return FRequest; }
    void SetVarName(const QString &Value) { FRequest = Value; }
    const QString &VarText() const { return FVarText; }
    QString AsString() const override;
    void PrepareText(const TGPRectF &OutRect,
                     int32_t PartIdx,
                     float &LinePosX,
                     TMyFormTextPart *PrevPart,
                     TMyFormTextSubPart *&PrevSubPart,
                     bool EditMode,
                     bool ShowVarValue) override;

private:
    QString FVarText;
};

// A placeholder whose value the host computes from its text.
class TMyFormTextFunction : public TMyFormTextPlaceholder
{
public:
    TMyFormTextFunction(TMyFormTextParagraph *Parent,
                        const TMyFormTextPart &Source,
                        const QString &FuncText);
    TKind Kind() const override { return pkFunction; }
    const QString &FuncText() const { return FRequest; }
    void SetFuncText(const QString &Value) { FRequest = Value; }
    const QString &FuncValue() const { return FFuncValue; }
    QString AsString() const override;
    void PrepareText(const TGPRectF &OutRect,
                     int32_t PartIdx,
                     float &LinePosX,
                     TMyFormTextPart *PrevPart,
                     TMyFormTextSubPart *&PrevSubPart,
                     bool EditMode,
                     bool ShowVarValue) override;

private:
    QString FFuncValue;
};

class TMyFormTextParagraph
{
public:
    TMyFormTextParagraph(TMyFormText *Parent, TMyFormTextFont *Font, bool CreatePart);
    // Empty, with Source's paragraph attributes.
    explicit TMyFormTextParagraph(const TMyFormTextParagraph &Source);
    // Split: the source's part PartIdx is split at the piece and character; the second half and
    // all parts after it move here.
    TMyFormTextParagraph(TMyFormTextParagraph &Source,
                         int32_t PartIdx,
                         int32_t SubPartIdx,
                         int32_t CharIdx);
    ~TMyFormTextParagraph();
    TMyFormTextParagraph &operator=(const TMyFormTextParagraph &) = delete;

    static TMyFormTextParagraph *Clone(TMyFormText *Parent, const TMyFormTextParagraph &Source);
    // Reads one paragraph record after its leading Bool true: attributes, then parts up to their
    // closing Bool false. With CheckEnd the record must end in exactly one plain paragraph end.
    // Every value is checked before use; throws EReadError.
    static std::unique_ptr<TMyFormTextParagraph>
    ReadRecord(TReader &Reader, TMyFormText *Parent, int32_t Version, bool CheckEnd);
    // The attributes alone (after the leading Bool true), checked.
    void ReadAttributes(TReader &Reader);

    TMyFormText *Parent() const { return FParent; }
    void SetParent(TMyFormText *Value) { FParent = Value; }
    TObjPool<TMyFormTextPart> &Parts() { return FParts; }
    const TObjPool<TMyFormTextPart> &Parts() const { return FParts; }
    TMyFormTextLines &Lines() const { return *FLines; }
    int32_t PartsCount() const { return FParts.Count(); }
    TMyFormTextPart *GetPart(int32_t Index) const { return FParts.GetItems(Index); }
    int32_t GetParaIdx() const;

    TBTJustification Justification() const { return FJustification; }
    void SetJustification(TBTJustification Value) { FJustification = Value; }
    float MarginTop() const { return FMarginTop; }
    void SetMarginTop(float Value) { FMarginTop = Value; }
    float MarginBottom() const { return FMarginBottom; }
    void SetMarginBottom(float Value) { FMarginBottom = Value; }
    float IndentFirst() const { return FIndentFirst; }
    void SetIndentFirst(float Value) { FIndentFirst = Value; }
    float IndentLeft() const { return FIndentLeft; }
    void SetIndentLeft(float Value) { FIndentLeft = Value; }
    float IndentRight() const { return FIndentRight; }
    void SetIndentRight(float Value) { FIndentRight = Value; }
    TMyFormTextLineDistance LineDistance() const { return FLineDistance; }
    void SetLineDistance(TMyFormTextLineDistance Value) { FLineDistance = Value; }
    float Proportional() const { return FProportional; }
    void SetProportional(float Value) { FProportional = Value; }
    float MinLineHeight() const { return FMinLineHeight; }
    void SetMinLineHeight(float Value) { FMinLineHeight = Value; }
    float Leading() const { return FLeading; }
    void SetLeading(float Value) { FLeading = Value; }
    uint32_t BackColor() const { return FBackColor; }
    void SetBackColor(uint32_t Value) { FBackColor = Value; }
    const TGPRectF &ParaRect() const { return FParaRect; }
    float ParaHeight() const { return FParaHeight; }

    void Append(TMyFormTextParagraph &Paragraph);
    QString AsString() const;
    int32_t CharCount() const;
    void InsertAfterPart(int32_t &PartIdx, int32_t SubPartIdx, int32_t CharIdx);
    void DeleteTextPart(int32_t Index);
    void ReduceTextParts();
    void SeparateTextPart(int32_t &PartIdx, int32_t &SubPartIdx);
    void SetAttribute(const TMyFormParaAttributes &Attribute);
    void CopyAttributes(const TMyFormTextParagraph &Source);
    void Write(TWriter &Writer) const;
    void WriteAttributes(TWriter &Writer) const;

    // Typesetting and layout.
    void PrepareText(const TGPRectF &OutRect, bool EditMode, bool ShowVarValues);
    void FindPrevSpace(int32_t PartIdx, TMyFormTextSubPart *PrevSubPart, float &LinePosX);
    TGPRectF IndentRect(const TGPRectF &OutRect) const;
    void FormatText(const TGPRectF &OutRect, TGPPointF &Pos);
    float CurrentLineHeight(float LineHeight, float LineLeading) const;
    void DrawText(TMyGraphics &Graphics, bool EditMode) const;
    void GetClickedPos(float PosX,
                       float PosY,
                       int32_t &PartIdx,
                       int32_t &SubPartIdx,
                       int32_t &CharIdx,
                       int32_t &CaretWidth) const;
    bool IsClicked(float PosY) const;
    TGPPointF StartPos(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx) const;
    float NextCharWidth(int32_t PartIdx, int32_t SubPartIdx) const;

    // Selection and caret (their units).
    void
    DeleteRange(int32_t &FromPartIdx, int32_t FromTextIdx, int32_t &ToPartIdx, int32_t ToTextIdx);
    void InsertBeforePart(int32_t &PartIdx, int32_t &SubPartIdx, int32_t &CharIdx);
    TGPPointF
    GetCaretPos(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIndex, TMyFormCaretPos *CaretPos);

private:
    TMyFormText *FParent;
    TObjPool<TMyFormTextPart> FParts {true};
    std::unique_ptr<TMyFormTextLines> FLines;
    TBTJustification FJustification = btjustLeft;
    float FMarginTop = 0;
    float FMarginBottom = 0;
    float FIndentFirst = 0;
    float FIndentLeft = 0;
    float FIndentRight = 0;
    TMyFormTextLineDistance FLineDistance = mftldEinzeilig;
    float FProportional = 1.0f;
    float FMinLineHeight = 0;
    float FLeading = 0;
    uint32_t FBackColor = 0;
    TGPRectF FParaRect {0, 0, 0, 0};
    float FParaHeight = 0;
};

// One laid-out line: its pieces (owned by their parts) and its box.
class TMyFormTextLine
{
public:
    TMyFormTextLine();
    ~TMyFormTextLine();
    TMyFormTextLine(const TMyFormTextLine &) = delete;
    TMyFormTextLine &operator=(const TMyFormTextLine &) = delete;

    void AddSubPart(TMyFormTextSubPart *SubPart);
    void Clear();
    bool HasSubPart(const TMyFormTextSubPart *SubPart) const;
    bool GetClickedPos(float PosX,
                       float PosY,
                       int32_t &PartIdx,
                       int32_t &SubPartIdx,
                       int32_t &CharIdx,
                       int32_t &CaretWidth) const;
    const std::vector<TMyFormTextSubPart *> &SubParts() const { return FSubParts; }
    const TGPRectF &LineRect() const { return FLineRect; }
    float LineHeight() const { return FLineHeight; }
    void SetLineHeight(float Value);
    float Leading() const { return FLeading; }
    void SetLeading(float Value) { FLeading = Value; }

private:
    std::vector<TMyFormTextSubPart *> FSubParts;
    TGPRectF FLineRect {0, 0, 0, 0};
    float FLineHeight = 0;
    float FLeading = 0;
};

class TMyFormTextLines
{
public:
    TMyFormTextLines();
    ~TMyFormTextLines();
    TMyFormTextLines(const TMyFormTextLines &) = delete;
    TMyFormTextLines &operator=(const TMyFormTextLines &) = delete;

    TMyFormTextLine *AddLine();
    void Clear() { FLines.clear(); }
    int32_t Count() const { return int32_t(FLines.size()); }
    TMyFormTextLine *GetLine(int32_t Index) const { return FLines.at(size_t(Index)).get(); }
    TMyFormTextLine *FindLine(const TMyFormTextSubPart *SubPart) const;
    int32_t GetLineOfSubPart(const TMyFormTextSubPart *SubPart) const;
    bool GetClickedPos(float PosX,
                       float PosY,
                       int32_t &PartIdx,
                       int32_t &SubPartIdx,
                       int32_t &CharIdx,
                       int32_t &CaretWidth) const;

private:
    std::vector<std::unique_ptr<TMyFormTextLine>> FLines;
};

class TMyFormText
{
public:
    TMyFormText();
    explicit TMyFormText(const TGPFont &Font);
    explicit TMyFormText(const TGPFontInfo &FontInfo);
    TMyFormText(const QString &FontName, float FontSize, bool Bold, bool Italic);
    ~TMyFormText();
    TMyFormText(const TMyFormText &) = delete;
    TMyFormText &operator=(const TMyFormText &) = delete;

    void Assign(const TMyFormText &Source);
    void SetOrgFormText(TMyFormText *OrgFormText);
    TMyFormText *OrgFormText() const { return FOrgFormText; }
    void UpdateOrgFormText();

    QString AsString() const;
    QString FirstLineText() const;
    bool IsEmpty() const;
    int32_t ParaCount() const { return FParagraphs.Count(); }
    TMyFormTextParagraph *GetPara(int32_t Index) const { return FParagraphs.GetItems(Index); }
    TMyFormTextParagraph *Paras(int32_t Index) const { return FParagraphs.GetItems(Index); }
    TObjPool<TMyFormTextParagraph> &Paragraphs() { return FParagraphs; }

    // Plain text with markup: »Name« a variable, {text} a function when the host accepts it.
    void SetText(const QString &Text, TBTJustification Justification);
    // The whole text is read and checked before it replaces the paragraphs; on any error nothing
    // changes and the answer is false (the message in Error when given).
    bool Read(TReader &Reader, QString *Error = nullptr);
    void Write(TWriter &Writer) const;
    // Paragraph records up to their closing Bool false, each checked; throws EReadError.
    static std::vector<std::unique_ptr<TMyFormTextParagraph>>
    ReadParagraphs(TReader &Reader, TMyFormText *Parent, int32_t Version);
    // Takes read paragraphs as the text's own (their parents re-pointed).
    void ReplaceParagraphs(std::vector<std::unique_ptr<TMyFormTextParagraph>> Paragraphs);

    void ChangeDefaultFont(const TGPFontInfo &FontInfo);
    TMyFormTextFont *DefaultFont() const { return FDefaultFont; }
    void SetDefaultFont(TMyFormTextFont *Value);
    uint32_t DefaultColor() const { return FDefaultColor; }
    void SetDefaultColor(uint32_t Value);

    QString VarRequest(const QString &VarName);
    QString FuncRequest(const QString &FuncText);
    bool IsFuncText(const QString &FuncText);

    const TMFTVarRequest &OnVarRequest() const { return FOnVarRequest; }
    void SetOnVarRequest(TMFTVarRequest Value) { FOnVarRequest = std::move(Value); }
    const TMFTFuncRequest &OnFuncRequest() const { return FOnFuncRequest; }
    void SetOnFuncRequest(TMFTFuncRequest Value) { FOnFuncRequest = std::move(Value); }
    const TMFTFuncTextOK &OnFuncTextOK() const { return FOnFuncTextOK; }
    void SetOnFuncTextOK(TMFTFuncTextOK Value) { FOnFuncTextOK = std::move(Value); }
    const TMFTVarSelected &OnVarSelected() const { return FOnVarSelected; }
    void SetOnVarSelected(TMFTVarSelected Value) { FOnVarSelected = std::move(Value); }
    const TMFTFuncSelected &OnFuncSelected() const { return FOnFuncSelected; }
    void SetOnFuncSelected(TMFTFuncSelected Value) { FOnFuncSelected = std::move(Value); }

    TMyFormEditRange *SelRange() const { return FSelRange; }
    const TGPRectF &OutRect() const { return FOutRect; }

    // Layout and painting (MyFormText_Layout.cpp).
    void FormatText(TGPRectF &OutRect, bool EditMode, bool ShowVarValues);
    void FormatText(float OutWidth, float OutHeight);
    void FormatText();
    float TextHeight() const;
    void DrawText(TMyGraphics &Graphics,
                  const TGPRectF &OutRect,
                  StringAlignment VertAlignment,
                  bool ShowVarValues);
    void DrawEditText(TMyGraphics &Graphics);
    void DrawParagraphs(TMyGraphics &Graphics, bool EditMode) const;
    void DrawSelection(TMyGraphics &Graphics);

    // Selection and caret (their units).
    bool HasSelRange() const;
    void SetStartPos(TMyFormCaretPos *CaretPos);
    void SetEndPos(TMyFormCaretPos *CaretPos);
    void DeleteRange(TMyFormTextPos &FromPos, TMyFormTextPos &ToPos);
    void TextPartSelected(TMyFormTextPart *Part);

private:
    void AttachColorNotice();
    void DetachColorNotice();
    void DefaultColorChanged();

    TObjPool<TMyFormTextParagraph> FParagraphs {true};
    TMyFormTextFont *FDefaultFont = nullptr;
    uint32_t FDefaultColor = 0xFF000000u;
    TMyFormEditRange *FSelRange = nullptr;
    TGPRectF FOutRect {0, 0, 0, 0};
    TMyFormText *FOrgFormText = nullptr;
    TMFTVarRequest FOnVarRequest;
    TMFTFuncRequest FOnFuncRequest;
    TMFTFuncTextOK FOnFuncTextOK;
    TMFTVarSelected FOnVarSelected;
    TMFTFuncSelected FOnFuncSelected;
};

// The name the own clipboard format is registered under.
inline const char *const FormTextClipboardFormat = "OVK: FormText";

} // namespace opv
