#pragma once
// A formatted text's selection: its highlighted area, the character and paragraph attributes it
// covers (with a marker for every value that differs), attribute changes, deleting, and the
// clipboard as plain text and as the text's own stream.
#include "base/Basics.h"
#include "text/MyFormText.h"
#include "text/MyFormText_Caret.h"
#include "text/TextInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class QClipboard;
class QIODevice;

namespace opv {

class TGPRegion;
class TMyGraphics;
class TMyFormEditRange;

// The MIME type of the registered format "OVK: FormText".
QString FormTextMimeType();

// The character attributes of a selection; each value has a marker meaning "differs".
class TMyFormTextAttributes
{
public:
    static constexpr uint32_t NoColor = 0xFFFFFF;

    explicit TMyFormTextAttributes(TMyFormEditRange *Parent);

    QString FontName() const { return FFontName; }
    float FontSize() const { return FFontSize; }
    TBoolState Bold() const { return FBold; }
    TBoolState Italic() const { return FItalic; }
    TBoolState Uppercase() const { return FUppercase; }
    TBoolState SmallCaps() const { return FSmallCaps; }
    TMyFormTextUnderline Underline() const { return FUnderline; }
    TBoolState UnderWord() const { return FUnderWord; }
    uint32_t UnderColor() const { return FUnderColor; }
    uint32_t FontColor() const { return FFontColor; }
    uint32_t BackColor() const { return FBackColor; }

    // A marker or the current value is ignored; while updating the value is only stored, else it
    // goes to the selection at once.
    void SetFontName(const QString &Value);
    void SetFontSize(float Value);
    void SetBold(TBoolState Value);
    void SetItalic(TBoolState Value);
    void SetUppercase(TBoolState Value);
    void SetSmallCaps(TBoolState Value);
    void SetUnderline(TMyFormTextUnderline Value);
    void SetUnderWord(TBoolState Value);
    void SetUnderColor(uint32_t Value);
    void SetFontColor(uint32_t Value);
    void SetBackColor(uint32_t Value);

    void BeginUpdate() { FUpdating = true; }
    void EndUpdate();
    void SetAttributes(TMyFormTextPart *TextPart);
    void AddAttributes(TMyFormTextPart *TextPart);
    void SetDefault();

private:
    bool Applies() const;

    TMyFormEditRange *FParent;
    QString FFontName;
    float FFontSize = 0;
    TBoolState FBold = bsFalse;
    TBoolState FItalic = bsFalse;
    TBoolState FUppercase = bsFalse;
    TBoolState FSmallCaps = bsFalse;
    TBoolState FUnderWord = bsFalse;
    TMyFormTextUnderline FUnderline = mftuNone;
    uint32_t FUnderColor = NoColor;
    uint32_t FFontColor = NoColor;
    uint32_t FBackColor = NoColor;
    bool FUpdating = false;
};

// The paragraph attributes of a selection; each value has a marker meaning "differs".
class TMyFormParaAttributes
{
public:
    explicit TMyFormParaAttributes(TMyFormEditRange *Parent);

    TBTJustification Justification() const { return FJustification; }
    float MarginTop() const { return FMarginTop; }
    float MarginBottom() const { return FMarginBottom; }
    float IndentFirst() const { return FIndentFirst; }
    float IndentLeft() const { return FIndentLeft; }
    float IndentRight() const { return FIndentRight; }
    TMyFormTextLineDistance LineDistance() const { return FLineDistance; }
    float Proportional() const { return FProportional; }
    float MinLineHeight() const { return FMinLineHeight; }
    float Leading() const { return FLeading; }
    uint32_t BackColor() const { return FBackColor; }

    void SetJustification(TBTJustification Value);
    void SetMarginTop(float Value);
    void SetMarginBottom(float Value);
    void SetIndentFirst(float Value);
    void SetIndentLeft(float Value);
    void SetIndentRight(float Value);
    void SetLineDistance(TMyFormTextLineDistance Value);
    void SetProportional(float Value);
    void SetMinLineHeight(float Value);
    void SetLeading(float Value);
    void SetBackColor(uint32_t Value);

    void BeginUpdate() { FUpdating = true; }
    void EndUpdate();
    void SetAttributes(TMyFormTextParagraph *Para);
    void AddAttributes(TMyFormTextParagraph *Para);

private:
    bool SetSingle(float &Field, float Value);

    TMyFormEditRange *FParent;
    TBTJustification FJustification = btjustLeft;
    float FMarginTop = 0;
    float FMarginBottom = 0;
    float FIndentFirst = 0;
    float FIndentLeft = 0;
    float FIndentRight = 0;
    float FProportional = 1;
    float FMinLineHeight = 0;
    float FLeading = 0;
    TMyFormTextLineDistance FLineDistance = mftldEinzeilig;
    uint32_t FBackColor = 0;
    bool FUpdating = false;
};

// A range read from the text's own clipboard stream, whole and checked, before anything of it
// goes into a text: the parts of the first paragraph, and when the range spans paragraphs the
// whole ones between and the last one.
struct TMyFormTextClipRange
{
    TMyFormTextClipRange();
    ~TMyFormTextClipRange();
    TMyFormTextClipRange(TMyFormTextClipRange &&) noexcept;
    TMyFormTextClipRange &operator=(TMyFormTextClipRange &&) noexcept;

    bool OverParts = false;
    bool OverParas = false;
    std::vector<std::unique_ptr<TMyFormTextPart>> Parts;
    std::vector<std::unique_ptr<TMyFormTextParagraph>> Paras;
    std::unique_ptr<TMyFormTextParagraph> LastPara;
    int64_t CharCount = 0;
};

// Reads a clipboard stream of the text's own format whole into Range; false (with the German
// reason in Error) when it is not one, is cut short or holds more than MaxInsertedChars
// characters. The parts and paragraphs read belong to Owner but are not in it.
bool ReadFormTextClipRange(const QByteArray &Bytes,
                           TMyFormText *Owner,
                           TMyFormTextClipRange &Range,
                           QString *Error = nullptr);

// The selection of a text: the anchor and the moving end, covering the characters from FromPos
// up to but excluding ToPos.
class TMyFormEditRange
{
public:
    explicit TMyFormEditRange(TMyFormText *FormText);
    ~TMyFormEditRange();
    TMyFormEditRange(const TMyFormEditRange &) = delete;
    TMyFormEditRange &operator=(const TMyFormEditRange &) = delete;

    TMyFormCaretPos *CaretPos() const { return FCaretPos; }
    void SetCaretPos(TMyFormCaretPos *Value) { FCaretPos = Value; }
    TMyFormTextPos &StartPos() { return *FStartPos; }
    TMyFormTextPos &EndPos() { return *FEndPos; }
    const TMyFormTextPos &GetFromPos() const;
    const TMyFormTextPos &GetToPos() const;
    bool IsEmpty() const;

    void SetStartPos(const TMyFormTextPos &CaretPos);
    void SetEndPos(const TMyFormTextPos &CaretPos);
    void UpdateRange();
    void DrawRange(TMyGraphics *Graphics);
    bool IsClicked(int32_t MouseX, int32_t MouseY) const;
    TGPRegion &MarkedArea() { return *FMarkedArea; }

    QString GetSelText();
    void SetSelText(const QString &Value);
    void DeleteRange();

    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    // The selection's clipboard stream and text form.
    QByteArray RangeStream();
    QString GetRangeText();
    // Puts plain text at the caret (capped at MaxInsertedChars characters).
    void InsertPlainText(const QString &Text);
    // Inserts a range read whole at the caret; nothing changes when Bytes are not a whole,
    // sound stream of the own format (false then).
    bool PasteRangeStream(const QByteArray &Bytes);

    void SetFontName(const QString &Value);
    void SetFontSize(float Value);
    void SetFontBold(TBoolState Value);
    void SetFontItalic(TBoolState Value);
    void SetUppercase(TBoolState Value);
    void SetSmallcaps(TBoolState Value);
    void SetUnderline(TMyFormTextUnderline Value);
    void SetUnderWord(TBoolState Value);
    void SetUnderColor(uint32_t Value);
    void SetFontColor(uint32_t Value);
    void SetBackColor(uint32_t Value);
    void SetTextAttribute(TMyFormTextAttributes &Attribute);
    void SetTextDefault();

    void SetJustification(TBTJustification Value);
    void SetMarginTop(float Value);
    void SetMarginBottom(float Value);
    void SetIndentFirst(float Value);
    void SetIndentLeft(float Value);
    void SetIndentRight(float Value);
    void SetProportional(float Value);
    void SetMinLineHeight(float Value);
    void SetLeading(float Value);
    void SetLineDistance(TMyFormTextLineDistance Value);
    void SetParaBackColor(uint32_t Value);
    void SetParaAttribute(TMyFormParaAttributes &Attribute);

    TMyFormTextAttributes &TextAttributes() { return *FTextAttributes; }
    TMyFormParaAttributes &ParaAttributes() { return *FParaAttributes; }
    const QList<TMyFormTextPart *> &SelParts() const { return FSelParts; }

    void UndoWrite(TWriter &Writer) const;
    void UndoRead(TReader &Reader);

    void RefreshRange();
    void ReduceRange();
    void FinishChange();

private:
    template<class Apply> void ApplyToParts(Apply apply);
    template<class Apply> void ApplyToParas(Apply apply);
    void AddMarkedRect(const TGPRectF &Rect);
    void WriteRange(TWriter &Writer);
    void InsertClipRange(TMyFormTextClipRange &Range);
    void SelectParas();
    void SelectParts();
    void SelectWord();
    void MarkParts(TMyFormTextParagraph *Para, int32_t First, int32_t Last);
    void MarkParas(int32_t First, int32_t Last);

    TMyFormText *FFormText;
    TMyFormCaretPos *FCaretPos = nullptr;
    std::unique_ptr<TMyFormTextPos> FStartPos;
    std::unique_ptr<TMyFormTextPos> FEndPos;
    std::unique_ptr<TMyFormTextAttributes> FTextAttributes;
    std::unique_ptr<TMyFormParaAttributes> FParaAttributes;
    std::unique_ptr<TGPRegion> FMarkedArea;
    QList<TMyFormTextPart *> FSelParts;
    QList<TMyFormTextParagraph *> FSelParas;
};

} // namespace opv
