#pragma once
// Places in a formatted text, the caret that moves through it and edits, and the bounded undo
// stack of snapshots the editing commands push.
#include "gdiplus/MyGDIPAPI.h"
#include "text/MyFormText.h"

#include <QChar>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class QTimer;
class QWidget;

namespace opv {

class TMemoryStream;
class TReader;
class TWriter;
class TMyFormCaretPos;
class TMyFormEditRange;

// At most this many characters go into the text by one insertion or paste.
inline constexpr int32_t MaxInsertedChars = 100000;

// A place between two characters of a paragraph: the paragraph and the characters before it
// (a placeholder counts one, a space or return terminator one).
class TMyFormTextPos
{
public:
    explicit TMyFormTextPos(TMyFormText *FormText);
    virtual ~TMyFormTextPos() = default;
    TMyFormTextPos(const TMyFormTextPos &) = delete;
    TMyFormTextPos &operator=(const TMyFormTextPos &) = delete;

    TMyFormText *FormText() const { return FFormText; }
    TMyFormTextParagraph *Paragraph() const { return FParagraph; }
    int32_t ParaIdx() const { return FParaIdx; }
    void SetParaIdx(int32_t Value) { FParaIdx = Value; }
    // The characters before the place within its paragraph.
    int32_t CharCount() const { return FCharIdx; }
    void SetCharCount(int32_t Value) { FCharIdx = Value; }
    bool NextPart() const { return FNextPart; }
    void SetNextPart(bool Value) { FNextPart = Value; }

    // Derived from the current pieces; 0 (and the first piece) when the place is invalid.
    TMyFormTextPart *TextPart() const;
    TMyFormTextSubPart *TextSubPart() const;
    int32_t PartIdx() const;
    int32_t SubPartIdx() const;
    int32_t CharIdx() const;

    // Part, piece and character within the piece; false when the place lies beyond the text.
    bool GetPartPos(int32_t &PartIdx, int32_t &SubPartIdx, bool Behind, int32_t &CharIdx) const;
    bool IsBehindPart(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx) const;

    bool IsEqual(const TMyFormTextPos &TextPos) const;
    bool IsLessThen(const TMyFormTextPos &TextPos) const;
    bool IsLessOrEqual(const TMyFormTextPos &TextPos) const;
    bool IsGreaterThen(const TMyFormTextPos &TextPos) const;

    void MoveToPos(const TMyFormTextPos &CaretPos);
    void SetNewPos(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx, bool NextPart);
    void SetNewPos(TMyFormTextParagraph *Paragraph,
                   int32_t PartIdx,
                   int32_t SubPartIdx,
                   int32_t CharIdx,
                   bool NextPart);
    // Looks the paragraph up again from its index (none when the text has no paragraph).
    void UpdateCurrentPos();

    void UndoWrite(TWriter &Writer) const;
    void UndoRead(TReader &Reader);

    virtual void UpdatePosition(bool Place, bool Shift);

protected:
    bool FindPart(int32_t &Rest, int32_t &PartIdx) const;
    bool FindSubPart(const TMyFormTextPart *Part, int32_t &Rest, int32_t &SubPartIdx) const;

    TMyFormText *FFormText;
    TMyFormTextParagraph *FParagraph = nullptr;
    int32_t FParaIdx = 0;
    int32_t FCharIdx = 0;
    bool FNextPart = false;
};

enum TMFTUndoAction { mftaOnlyText, mftaParaAttr, mftaComplete };

// One snapshot: what it restores and its typed value stream.
class TMFTUndoItem
{
public:
    explicit TMFTUndoItem(TMFTUndoAction UndoAction);
    ~TMFTUndoItem();

    TMFTUndoAction UndoAction() const { return FUndoAction; }
    TMemoryStream &Stream() { return *FStream; }

private:
    TMFTUndoAction FUndoAction;
    std::unique_ptr<TMemoryStream> FStream;
};

// The snapshots of a text's edits, newest on top, at most MaxItems of them; there is no redo.
class TMFTUndoStack
{
public:
    static constexpr int32_t MaxItems = 50;

    TMFTUndoStack(TMyFormText *FormText, TMyFormCaretPos *CaretPos);
    ~TMFTUndoStack();

    void Empty();
    int32_t Count() const { return int32_t(FStack.size()); }
    void UndoOnlyText(TMyFormTextPart *TextPart);
    void UndoParaAttr(const QList<TMyFormTextParagraph *> &Paras);
    void UndoComplete();
    // Restores the newest snapshot; false on an empty stack.
    bool PullFormStack();

private:
    void Push(std::unique_ptr<TMFTUndoItem> Item);
    void WritePositions(TWriter &Writer) const;
    void RestoreOnlyText(TReader &Reader);
    void RestoreParaAttr(TReader &Reader);
    void RestoreComplete(TReader &Reader);

    TMyFormText *FFormText;
    TMyFormCaretPos *FCaretPos;
    std::deque<std::unique_ptr<TMFTUndoItem>> FStack;
};

// The caret: moves through the text, runs the editing commands and tells its control through
// events; a burst of typing is notified once, 500 ms after its last key.
class TMyFormCaretPos : public TMyFormTextPos
{
public:
    explicit TMyFormCaretPos(TMyFormText *FormText);
    ~TMyFormCaretPos() override;

    TMFTUndoStack &UndoStack() { return *FUndoStack; }
    TMyFormEditRange *SelRange() const { return FSelRange; }
    TGPPointF CurrentPos() const { return FCurrentPos; }
    QPoint CaretPos() const { return FCaretPos; }
    int32_t CaretWidth() const { return FCaretWidth; }
    int32_t CaretHeight() const { return FCaretHeight; }
    bool InsertMode() const { return FInsertMode; }
    void SetInsertMode(bool Value) { FInsertMode = Value; }
    // Marks the caret for a new placement at its next update.
    void SetUpdateMode() { FUpdateMode = true; }
    void ResetCaretWidth() { FCaretWidth = -1; }

    void UpdateCaret(
        QWidget *Handle, int32_t OffsetX, int32_t OffsetY, bool UpdatePos, bool ShiftPressed);
    // Place of the caret in the control, as ShowCaretAt left it; empty while hidden.
    QRect ShownCaret() const { return FShownCaret; }
    void HideCaret() { FShownCaret = QRect(); }

    void SetCurrentPos(float PosX, float PosY);
    void SetCurrentPos(QWidget *Handle,
                       int32_t MouseX,
                       int32_t MouseY,
                       int32_t OffsetX,
                       int32_t OffsetY,
                       bool Shift);

    void MoveLeft();
    void MoveRight();
    void MoveUp(bool Shift);
    void MoveDown(bool Shift);
    void MoveLineStart();
    void MoveLineEnd();
    void MoveTextStart();
    void MoveTextEnd();
    void SeletcAll();

    void ProcessChar(QChar Ch, bool Undo);
    void DeleteChar();
    void DeleteChar(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx);
    void InsertParagraph();
    void InsertText(const QString &Text);
    void InsertChar(QChar Ch, const QString &Fontname);
    void InsertVariable(const QString &VarName);
    void InsertFunction(const QString &FuncText);
    void ChangeVarName(TMyFormTextVariable *VarPart, const QString &VarName);
    void ChangeFunction(TMyFormTextFunction *FuncPart, const QString &FuncText);

    bool CallUndo();
    bool CanUndo() const { return FUndoStack->Count() > 0; }
    void Change(bool Delayed);
    // A delayed change notice still waiting; RunPendingChange delivers it at once.
    bool ChangePending() const;
    void RunPendingChange();
    QString AktFontname() const;
    void TextPartSelected(TMyFormTextPart *Part);

    // The caret's size at a part: a placeholder's width, and a bar under it in insert mode.
    void SetCaretSize(const TMyFormTextPart *Part);

    void UpdatePosition(bool Place, bool Shift) override;

    std::function<void()> OnChange;
    std::function<void()> OnRedraw;
    std::function<void()> OnRepaint;
    std::function<void()> OnSelChange;
    TMFTVarSelected OnVarSelected;
    TMFTFuncSelected OnFuncSelected;

    void DoChange();
    void DoRedraw();
    void DoRepaint();
    void DoSelChange();

private:
    friend class TMyFormEditRange;
    void UpdateSelection(bool Shift);
    // One line up or down, to the neighbouring paragraph at the first or last line.
    void MoveVertically(bool Down, bool Shift);
    // False when there is nothing left to delete: no paragraph, or the selection went instead.
    bool StartDeleting();
    void DeleteLeft();
    // The part a new placeholder goes into, once a selection is gone; null without a paragraph.
    TMyFormTextPart *StartInsertingPlaceholder();
    // Lays out and announces an edited placeholder.
    void PlaceholderChanged();
    void TimerElapsed();
    void ShowCaretAt(QWidget *Handle, int32_t OffsetX, int32_t OffsetY);
    void InsertPlaceholder(std::unique_ptr<TMyFormTextPart> Placeholder);
    int32_t CharWidthAtCaret(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx);
    void FormatText();

    std::unique_ptr<TMFTUndoStack> FUndoStack;
    TMyFormEditRange *FSelRange = nullptr;
    TGPPointF FCurrentPos;
    QPoint FCaretPos;
    int32_t FCaretWidth = -1;
    int32_t FCaretHeight = 0;
    bool FInsertMode = true;
    bool FUpdateMode = true;
    std::unique_ptr<QTimer> FTimer;
    QRect FShownCaret;
};

} // namespace opv
