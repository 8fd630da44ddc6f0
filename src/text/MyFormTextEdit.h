#pragma once
// The edit control of a formatted text: the text shown at 150 % of its size on the sheet from an
// off-screen bitmap, with its caret, selection, two own scroll bars and a German context menu.
#include "text/MyFormText.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QScrollBar;

namespace opv {

class TMyFormCaretPos;
class TMyFormTextAttributes;
class TMyFormParaAttributes;
class TMyFormTextEdit;

enum TMFTEScrollBarKind { sbHorizontal, sbVertical };

// One scroll bar of the control over a QScrollBar child; positions and ranges in bitmap pixels.
class TMFTEScrollBar
{
public:
    TMFTEScrollBar(TMyFormTextEdit *Control, TMFTEScrollBarKind Kind);

    void Assign(const TMFTEScrollBar &Source);

    TMFTEScrollBarKind Kind() const { return FKind; }
    int32_t Increment() const { return FIncrement; }
    void SetIncrement(int32_t Value) { FIncrement = Value; }
    int32_t PageIncrement() const { return FPageIncrement; }
    int32_t Position() const { return FPosition; }
    // Clamped to 0 ... the scrollable range; the control shows the bitmap at the new offset.
    void SetPosition(int32_t Value);
    int32_t Range() const { return FRange; }
    void SetRange(int32_t Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Tracking() const { return FTracking; }
    void SetTracking(bool Value) { FTracking = Value; }
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value) { FSmooth = Value; }
    int32_t Margin() const { return FMargin; }
    // The position when the bar is visible, else 0.
    int32_t ScrollPos() const { return FVisible ? FPosition : 0; }
    // The range less the visible extent (0 when nothing scrolls or the bar is hidden).
    int32_t ScrollRange() const { return FCalcRange; }
    bool IsScrollBarVisible() const;
    // Sets the bar's values from the control's visible extent.
    void Update(bool ControlBar, bool OtherBarShown);
    int32_t VisibleExtent(bool OtherBarShown) const;
    QScrollBar *Bar() const { return FBar; }

    // The bar's thickness in pixels.
    static int32_t SystemSize();

private:
    TMyFormTextEdit *FControl;
    QScrollBar *FBar;
    int32_t FIncrement = 8;
    int32_t FPageIncrement = 80;
    int32_t FPosition = 0;
    int32_t FRange = 0;
    int32_t FCalcRange = 0;
    TMFTEScrollBarKind FKind;
    int32_t FMargin = 0;
    bool FVisible = true;
    bool FTracking = false;
    bool FSmooth = false;
    friend class TMyFormTextEdit;
};

// Hands a special character chosen by the user (the special-character dialog sits above this
// library): the font name in and out, the character out; false when the user cancelled.
using TFormTextSonderzeichenHook
    = std::function<bool(QWidget *Parent, QString &Fontname, QChar &Ch)>;
void SetFormTextSonderzeichenHook(TFormTextSonderzeichenHook Hook);

class TMyFormTextEdit : public QWidget
{
public:
    explicit TMyFormTextEdit(QWidget *Parent = nullptr);
    ~TMyFormTextEdit() override;

    // The edited copy; a change still waiting for its notice reaches the master text first.
    TMyFormText *FormText();
    // Copies the master text and edits the copy; the master follows every change notice.
    void SetFormText(TMyFormText *Master);
    TMyFormCaretPos *CaretPos() const { return FCaretPos.get(); }

    float EditWidth() const { return FEditWidth; }
    float EditHeight() const { return FEditHeight; }
    void SetEditWidth(float Value);
    void SetEditHeight(float Value);
    void SetEditSize(int32_t Height, int32_t Width);
    int32_t BmpWidth() const { return FBmpWidth; }
    int32_t BmpHeight() const { return FBmpHeight; }

    bool NoSource() const { return FNoSource; }
    void SetNoSource(bool Value);
    QString NoSourceText() const { return FNoSourceText; }
    void SetNoSourceText(const QString &Value);

    QString SelText();
    void SetSelText(const QString &Value);
    TMyFormTextAttributes &RangeTextAttributes();
    TMyFormParaAttributes &RangeParaAttributes();

    void InsertChar(QChar Ch, const QString &FontName);
    void InsertText(const QString &Text);
    void InsertVariable(const QString &VarName);
    void InsertFunction(const QString &FuncText);
    void ChangeVarName(TMyFormTextVariable *VarPart, const QString &VarName);
    void ChangeFunction(TMyFormTextFunction *FuncPart, const QString &FuncText);
    // Asks the special-character dialog (through its hook) and inserts the chosen character in
    // its font; false when no dialog is installed or the user cancelled.
    bool InsertSonderzeichen();
    QString AktFontname();
    QString FirstLineText();
    bool IsEmpty();
    void Update();

    TMFTEScrollBar &HorzScrollBar() { return *FHorzScrollBar; }
    TMFTEScrollBar &VertScrollBar() { return *FVertScrollBar; }
    QMenu *PopupMenu() const { return FPopupMenu; }
    // The bitmap as last drawn (empty before the first paint).
    const QImage &BmpBuffer() const { return FBmpBuffer; }
    // The caret as last placed, in the control's coordinates.
    QRect CaretRect() const;
    // The client rectangle: 2 pixels inside the area beside the scroll bars.
    QRect ClientRect() const;

    std::function<void()> OnChange;
    std::function<void()> OnSelChange;
    TMFTVarSelected OnVarSelected;
    TMFTFuncSelected OnFuncSelected;
    TMFTFuncTextOK OnFuncTextOK;

    // Scrolls so the bitmap point is in view; true when a position changed.
    bool ScrollTo(int32_t X, int32_t Y);
    void UpdateScrollBars();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    bool focusNextPrevChild(bool Next) override;

private:
    friend class TMFTEScrollBar;
    void CalcSizes();
    void DropBitmap();
    void Invalidate();
    void LayoutAndRepaint();
    void PlaceCaret(bool UpdatePos, bool Shift, bool NoScroll);
    void DrawBitmap();
    void PaintNoSource(QPainter &Painter);
    void BuildPopupMenu();
    void PopupOpening();
    void Undo();
    void Copy();
    void Cut();
    void Paste();
    void DeleteCommand();
    void SelectAll();
    void ScrollBarMoved();

    std::unique_ptr<TMFTEScrollBar> FHorzScrollBar;
    std::unique_ptr<TMFTEScrollBar> FVertScrollBar;
    int32_t FAutoRangeCount = 0;
    bool FUpdatingScrollBars = false;
    QMenu *FPopupMenu = nullptr;
    QAction *FMIUndo = nullptr;
    QAction *FMICut = nullptr;
    QAction *FMICopy = nullptr;
    QAction *FMIPaste = nullptr;
    QAction *FMIDelete = nullptr;
    QAction *FMISelectAll = nullptr;
    float FEditHeight = 0;
    float FEditWidth = 0;
    int32_t FBmpHeight = 0;
    int32_t FBmpWidth = 0;
    std::unique_ptr<TMyFormText> FFormText;
    std::unique_ptr<TMyFormCaretPos> FCaretPos;
    QImage FBmpBuffer;
    bool FInvalide = true;
    bool FRepaint = true;
    bool FNoSource = false;
    QString FNoSourceText;
};

} // namespace opv
