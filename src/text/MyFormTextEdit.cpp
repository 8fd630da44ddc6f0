/*
 * Implements a Qt widget that edits formatted text held in a TMyFormText, lays it out in tenths of
 * a millimetre and shows it enlarged by EditZoom. Keys, mouse and menu commands go to the caret
 * object or the selection range, after which the widget marks its layout or its picture as stale
 * and asks Qt for a repaint. paintEvent does the postponed work: it formats the text, draws it
 * into an off-screen image, then copies the scrolled part and inverts the caret on top. Two scroll
 * bar wrappers hold ranges and positions in pixels of that image. Edits may wait in the caret
 * object, so readers of the text first call RunPendingChange.
 */
#include "text/MyFormTextEdit.h"

#include "controls/StdImages.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "text/MyFormText_Caret.h"
#include "text/MyFormText_Fonts.h"
#include "text/MyFormText_Select.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

constexpr float EditZoom = 1.5f;
const QColor EditBackground(0xF0, 0xF0, 0xF0);
// The hint while no data source is chosen.
const char *const NoSourceHint = "Es muss zunächst eine\rSeriendruck-Datenquelle ausgewählt\rund "
                                 "mind. 1 Datensatz vorhanden sein!";

// The one hook shared by all editors lives in a function-local static, so it is constructed on
// first use and can be set during static initialisation too.
TFormTextSonderzeichenHook &SonderzeichenHook()
{
    static TFormTextSonderzeichenHook hook;
    return hook;
}

// Converts tenths of a millimetre to zoomed screen pixels, rounding up so the last partial pixel
// still fits. At 96 dpi, 2100 gives 2100 / 254 * 96 * 1.5 = 1190.6, hence 1191.
int32_t CeilPixels(float TenthMM)
{
    return int32_t(std::ceil(TenthMM / 254.0f * FormTextScreenDpi() * EditZoom));
}

} // namespace

void SetFormTextSonderzeichenHook(TFormTextSonderzeichenHook Hook)
{
    SonderzeichenHook() = std::move(Hook);
}

// ---- TMFTEScrollBar ----------------------------------------------------------------------------

TMFTEScrollBar::TMFTEScrollBar(TMyFormTextEdit *Control, TMFTEScrollBarKind Kind)
    : FControl(Control)
    , FBar(new QScrollBar(Kind == sbHorizontal ? Qt::Horizontal : Qt::Vertical, Control))
    , FKind(Kind)
{
    FBar->setObjectName(Kind == sbHorizontal ? QStringLiteral("HorzScrollBar")
                                             : QStringLiteral("VertScrollBar"));
    FBar->setFocusPolicy(Qt::NoFocus);
    FBar->setTracking(true);
    // Only movements by the user should pass. While FUpdatingScrollBars is set, the bar's signals
    // come from the widget's own setRange and setValue calls, and reacting to them would place the
    // caret in the middle of a layout.
    QObject::connect(FBar, &QScrollBar::valueChanged, FControl, [this](int Value) {
        if (FControl->FUpdatingScrollBars || Value == FPosition)
            return;
        FPosition = Value;
        FControl->ScrollBarMoved();
    });
}

int32_t TMFTEScrollBar::SystemSize()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Copies the settings only. The Qt bar and FCalcRange stay as they are until the next Update.
void TMFTEScrollBar::Assign(const TMFTEScrollBar &Source)
{
    FVisible = Source.FVisible;
    FRange = Source.FRange;
    FPosition = Source.FPosition;
    FIncrement = Source.FIncrement;
}

// Stores the full content length in pixels, with negative values becoming 0. The bar itself
// changes only with the next UpdateScrollBars, which lets CalcSizes set both ranges before one
// joint update.
void TMFTEScrollBar::SetRange(int32_t Value)
{
    FRange = std::max(Value, 0);
}

void TMFTEScrollBar::SetVisible(bool Value)
{
    FVisible = Value;
    FControl->UpdateScrollBars();
}

// Length of content that can be seen along this bar's axis. The 4 pixels match the 2-pixel margin
// on each side in ClientRect, so both must change together. A width of 200 with a 16-pixel bar
// beside it leaves 180.
int32_t TMFTEScrollBar::VisibleExtent(bool OtherBarShown) const
{
    const QRect rect = FControl->rect();
    int32_t extent = FKind == sbHorizontal ? rect.width() : rect.height();
    if (OtherBarShown)
        extent -= SystemSize();
    return std::max(extent - 4, 0);
}

bool TMFTEScrollBar::IsScrollBarVisible() const
{
    return FVisible && FBar->isVisible();
}

// Recomputes everything that depends on the widget size. With FRange 500 and an extent of 196,
// FCalcRange is 304, the page step 197 and FPageIncrement 176, and a smooth bar gets an increment
// of 17. UpdateScrollBars calls this with its guard set, because setRange may already move the
// value and emit a signal.
void TMFTEScrollBar::Update(bool ControlBar, bool OtherBarShown)
{
    Q_UNUSED(ControlBar);
    const int32_t extent = VisibleExtent(OtherBarShown);
    FCalcRange = FVisible ? std::max(FRange - extent, 0) : 0;
    FBar->setRange(0, FCalcRange);
    FBar->setPageStep(extent + 1);
    FPageIncrement = extent * 9 / 10;
    // In smooth mode the increment is derived anew each time, replacing a value set or assigned
    // before. The lower bound of 1 keeps the arrows working in a tiny widget.
    if (FSmooth)
        FIncrement = std::max(FPageIncrement / 10, 1);
    FBar->setSingleStep(FIncrement);
    // A shrunken range can leave the old position beyond its end, so it is clamped before it is
    // passed to the bar.
    FPosition = std::clamp(FPosition, 0, FCalcRange);
    FBar->setValue(FPosition);
    FBar->setVisible(FVisible && FCalcRange > 0);
}

// Moves the bar from code without triggering ScrollBarMoved. The limit is FCalcRange from the last
// Update, so a changed range must go through UpdateScrollBars first.
void TMFTEScrollBar::SetPosition(int32_t Value)
{
    FPosition = std::clamp(Value, 0, FCalcRange);
    // The former guard value is restored rather than cleared, so a call made during an outer
    // update does not lift that update's protection.
    const bool guard = FControl->FUpdatingScrollBars;
    FControl->FUpdatingScrollBars = true;
    FBar->setValue(FPosition);
    FControl->FUpdatingScrollBars = guard;
    FControl->update();
}

// ---- TMyFormTextEdit ---------------------------------------------------------------------------

TMyFormTextEdit::TMyFormTextEdit(QWidget *Parent)
    : QWidget(Parent)
    , FHorzScrollBar(std::make_unique<TMFTEScrollBar>(this, sbHorizontal))
    , FVertScrollBar(std::make_unique<TMFTEScrollBar>(this, sbVertical))
    , FFormText(std::make_unique<TMyFormText>())
{
    FHorzScrollBar->SetTracking(true);
    FVertScrollBar->SetTracking(true);
    // The caret object is created on this text further down, so a paragraph with a font has to
    // exist by then.
    if (FFormText->ParaCount() == 0) {
        if (!FFormText->DefaultFont())
            FFormText->SetDefaultFont(
                FormTextFonts().GetFont(QStringLiteral("Arial"), 10, false, false));
        FFormText->Paragraphs().Add(
            new TMyFormTextParagraph(FFormText.get(), FFormText->DefaultFont(), true));
    }
    FCaretPos = std::make_unique<TMyFormCaretPos>(FFormText.get());
    // The handlers look up the public callbacks when they fire, so an owner may set or replace
    // them after construction.
    FCaretPos->OnChange = [this] {
        if (OnChange)
            OnChange();
    };
    // Redraw and repaint differ in cost: OnRedraw also makes the layout stale, while OnRepaint
    // only has the image drawn again from the existing layout.
    FCaretPos->OnRedraw = [this] {
        Invalidate();
    };
    FCaretPos->OnRepaint = [this] {
        FRepaint = true;
        update();
    };
    FCaretPos->OnSelChange = [this] {
        if (OnSelChange)
            OnSelChange();
    };
    FCaretPos->OnVarSelected = [this](TMyFormText *Sender, TMyFormTextVariable *VarPart) {
        if (OnVarSelected)
            OnVarSelected(Sender, VarPart);
    };
    FCaretPos->OnFuncSelected = [this](TMyFormText *Sender, TMyFormTextFunction *FuncPart) {
        if (OnFuncSelected)
            OnFuncSelected(Sender, FuncPart);
    };
    FFormText->SetOnFuncTextOK([this](TMyFormText *Sender, const QString &FuncText, bool &IsFunc) {
        if (OnFuncTextOK)
            OnFuncTextOK(Sender, FuncText, IsFunc);
    });
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before painting, so paintEvent fills the whole widget
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Without tracking, move events arrive only while a button is held, which is all that
    // selecting by dragging needs.
    setMouseTracking(false);
    BuildPopupMenu();
    resize(200, 300);
    FFormText->FormatText(1, 1);
}

TMyFormTextEdit::~TMyFormTextEdit()
{
    // A change still waiting reaches the master text before the copy goes.
    if (FCaretPos)
        FCaretPos->RunPendingChange();
}

// Runs a waiting change before handing out the text, so the caller does not read a state older
// than what was typed.
TMyFormText *TMyFormTextEdit::FormText()
{
    FCaretPos->RunPendingChange();
    return FFormText.get();
}

// Loads another master text into the editor. A null Master is ignored and the current text stays.
void TMyFormTextEdit::SetFormText(TMyFormText *Master)
{
    if (!Master)
        return;
    // A waiting change belongs to the previous master and has to be delivered before the new one
    // takes its place.
    FCaretPos->RunPendingChange();
    FFormText->SetOrgFormText(Master);
    if (!FFormText->DefaultFont())
        FFormText->SetDefaultFont(
            FormTextFonts().GetFont(QStringLiteral("Arial"), 10, false, false));
    // The edited copy always has a paragraph for the caret to stand in.
    if (FFormText->ParaCount() == 0)
        FFormText->Paragraphs().Add(
            new TMyFormTextParagraph(FFormText.get(), FFormText->DefaultFont(), true));
    // The recorded steps refer to the previous text and must not be applied to the new one.
    FCaretPos->UndoStack().Empty();
    CalcSizes();
    // Formatting comes before the caret is moved to the start and the selection anchored there, so
    // both work on laid-out text.
    FFormText->FormatText(FEditWidth, FEditHeight);
    FCaretPos->MoveTextStart();
    FFormText->SelRange()->SetStartPos(*FCaretPos);
    if (OnSelChange)
        OnSelChange();
    FCaretPos->HideCaret();
    Invalidate();
}

// Takes tenths of a millimetre. Negative, infinite and NaN values become 0, which makes CalcSizes
// derive the width from the visible area.
void TMyFormTextEdit::SetEditWidth(float Value)
{
    FEditWidth = std::isfinite(Value) ? std::max(Value, 0.0f) : 0.0f;
    CalcSizes();
    DropBitmap();
    Invalidate();
}

void TMyFormTextEdit::SetEditHeight(float Value)
{
    FEditHeight = std::isfinite(Value) ? std::max(Value, 0.0f) : 0.0f;
    CalcSizes();
    DropBitmap();
    Invalidate();
}

// The height comes first here. As in the single setters, 0 or less means that the size is derived
// from the widget.
void TMyFormTextEdit::SetEditSize(int32_t Height, int32_t Width)
{
    FEditHeight = float(std::max(Height, 0));
    FEditWidth = float(std::max(Width, 0));
    CalcSizes();
    DropBitmap();
    Invalidate();
}

// Without a source the whole widget is disabled, paintEvent shows only the hint, and the key and
// mouse handlers leave the text alone.
void TMyFormTextEdit::SetNoSource(bool Value)
{
    FNoSource = Value;
    setEnabled(!Value);
    update();
}

void TMyFormTextEdit::SetNoSourceText(const QString &Value)
{
    if (Value == FNoSourceText)
        return;
    FNoSourceText = Value;
    update();
}

QString TMyFormTextEdit::SelText()
{
    FCaretPos->RunPendingChange();
    return FFormText->SelRange()->GetSelText();
}

void TMyFormTextEdit::SetSelText(const QString &Value)
{
    FFormText->SelRange()->SetSelText(Value);
    Update();
}

TMyFormTextAttributes &TMyFormTextEdit::RangeTextAttributes()
{
    return FFormText->SelRange()->TextAttributes();
}

TMyFormParaAttributes &TMyFormTextEdit::RangeParaAttributes()
{
    return FFormText->SelRange()->ParaAttributes();
}

// Unlike the other insert methods, this one raises OnChange itself.
void TMyFormTextEdit::InsertChar(QChar Ch, const QString &FontName)
{
    FCaretPos->InsertChar(Ch, FontName);
    LayoutAndRepaint();
    if (OnChange)
        OnChange();
}

void TMyFormTextEdit::InsertText(const QString &Text)
{
    if (!Text.isEmpty())
        FCaretPos->InsertText(Text);
    LayoutAndRepaint();
}

void TMyFormTextEdit::InsertVariable(const QString &VarName)
{
    FCaretPos->InsertVariable(VarName);
    LayoutAndRepaint();
}

void TMyFormTextEdit::InsertFunction(const QString &FuncText)
{
    FCaretPos->InsertFunction(FuncText);
    LayoutAndRepaint();
}

void TMyFormTextEdit::ChangeVarName(TMyFormTextVariable *VarPart, const QString &VarName)
{
    FCaretPos->ChangeVarName(VarPart, VarName);
    Update();
}

void TMyFormTextEdit::ChangeFunction(TMyFormTextFunction *FuncPart, const QString &FuncText)
{
    FCaretPos->ChangeFunction(FuncPart, FuncText);
    Update();
}

// Returns false with the text untouched if no hook is set, the hook declines, or it accepts but
// leaves the character null. The font name passed in starts as the one at the caret.
bool TMyFormTextEdit::InsertSonderzeichen()
{
    if (!SonderzeichenHook())
        return false;
    QString fontname = AktFontname();
    QChar ch;
    if (!SonderzeichenHook()(this, fontname, ch) || ch.isNull())
        return false;
    InsertChar(ch, fontname);
    return true;
}

QString TMyFormTextEdit::AktFontname()
{
    return FCaretPos->AktFontname();
}

QString TMyFormTextEdit::FirstLineText()
{
    FCaretPos->RunPendingChange();
    return FFormText->FirstLineText();
}

bool TMyFormTextEdit::IsEmpty()
{
    FCaretPos->RunPendingChange();
    return FFormText->IsEmpty();
}

// Not to be confused with Qt's update(): this one also marks the layout as stale, so the next
// paint formats the text again.
void TMyFormTextEdit::Update()
{
    Invalidate();
}

QRect TMyFormTextEdit::CaretRect() const
{
    return FCaretPos->ShownCaret();
}

// The text area inside the margins and beside the bars that are actually visible. A widget of 200
// by 300 with a 16-pixel vertical bar gives 180 by 296 at (2, 2). The result changes with bar
// visibility, so it should be fetched again after UpdateScrollBars.
QRect TMyFormTextEdit::ClientRect() const
{
    int32_t width = rect().width();
    int32_t height = rect().height();
    if (FVertScrollBar->Bar()->isVisible())
        width -= TMFTEScrollBar::SystemSize();
    if (FHorzScrollBar->Bar()->isVisible())
        height -= TMFTEScrollBar::SystemSize();
    return QRect(2, 2, std::max(width - 4, 0), std::max(height - 4, 0));
}

// ---- sizes -------------------------------------------------------------------------------------

void TMyFormTextEdit::CalcSizes()
{
    const QRect client = ClientRect();
    const float dpi = FormTextScreenDpi();
    if (FEditWidth <= 0)
        FEditWidth = std::trunc(float(client.width()) * 254.0f / dpi);
    if (FEditHeight <= 0)
        FEditHeight = std::trunc(float(client.height()) * 254.0f / dpi);
    FBmpHeight = CeilPixels(FEditHeight);
    FBmpWidth = CeilPixels(FEditWidth) + 20;
    // While the counter is raised, as in resizeEvent, the ranges stay untouched and no nested bar
    // update starts.
    if (FAutoRangeCount == 0) {
        FHorzScrollBar->SetRange(FBmpWidth);
        FVertScrollBar->SetRange(FBmpHeight);
        UpdateScrollBars();
    }
}

// A null image makes the next paintEvent allocate one in the current size and draw it completely.
void TMyFormTextEdit::DropBitmap()
{
    FBmpBuffer = QImage();
}

void TMyFormTextEdit::Invalidate()
{
    FInvalide = true;
    update();
}

// Common ending of the editing commands: the layout is marked stale for the next paint, then the
// caret is placed and scrolled into view.
void TMyFormTextEdit::LayoutAndRepaint()
{
    Invalidate();
    PlaceCaret(true, false, false);
}

// Decides which bars are needed, then sizes and positions them. The guard blocks re-entry and
// silences the signals the bars emit meanwhile.
void TMyFormTextEdit::UpdateScrollBars()
{
    if (FUpdatingScrollBars)
        return;
    FUpdatingScrollBars = true;
    // Each bar takes room from the other, so the vertical one is tested twice. With a 200 by 300
    // widget, 16-pixel bars and ranges of 250 by 290, the height fits at first (290 <= 296), the
    // width does not (250 > 196), and the horizontal bar then leaves only 280, so the vertical one
    // is needed as well.
    const bool vertNeeded = FVertScrollBar->Range() > FVertScrollBar->VisibleExtent(false);
    const bool horzNeeded = FHorzScrollBar->Range() > FHorzScrollBar->VisibleExtent(vertNeeded);
    const bool vertShown = FVertScrollBar->Range() > FVertScrollBar->VisibleExtent(horzNeeded);
    FVertScrollBar->Update(true, horzNeeded);
    FHorzScrollBar->Update(true, vertShown);
    const int32_t size = TMFTEScrollBar::SystemSize();
    // The geometry follows the updates because each bar is shortened only if the other has really
    // become visible.
    FVertScrollBar->Bar()->setGeometry(width() - size, 0, size,
                                       height() - (FHorzScrollBar->Bar()->isVisible() ? size : 0));
    FHorzScrollBar->Bar()->setGeometry(
        0, height() - size, width() - (FVertScrollBar->Bar()->isVisible() ? size : 0), size);
    FUpdatingScrollBars = false;
}

// Brings a point, given in image pixels, into view and reports whether the view moved. It reacts
// before the edge is reached: 20 pixels at the sides, 40 at top and bottom. With no horizontal
// scroll, a view 180 wide and an image 314 wide, X = 170 lies beyond 161 and gives min(314, 270) -
// 180 = 90.
bool TMyFormTextEdit::ScrollTo(int32_t X, int32_t Y)
{
    const QRect client = ClientRect();
    const int32_t h = FHorzScrollBar->ScrollPos();
    const int32_t v = FVertScrollBar->ScrollPos();
    const QRect view = client.translated(h, v);
    int32_t newH = h;
    int32_t newV = v;
    // The bitmap's own pixels bound the view (the text's lengths are tenths of a millimetre).
    if (X < view.left() + 20)
        newH = std::max(X - 100, 0);
    else if (X > view.right() - 20)
        newH = std::min(FBmpWidth, X + 100) - view.width();
    if (Y < view.top() + 40)
        newV = std::max(Y - view.height() / 2, 0);
    else if (Y > view.bottom() - 40)
        newV = std::min(FBmpHeight, Y + view.height() / 2) - view.height();
    if (newH == h && newV == v)
        return false;
    FHorzScrollBar->SetPosition(newH);
    FVertScrollBar->SetPosition(newV);
    UpdateScrollBars();
    // SetPosition clamps, so the real positions are compared. A target outside the range may have
    // changed nothing.
    return FHorzScrollBar->ScrollPos() != h || FVertScrollBar->ScrollPos() != v;
}

// Updates the caret rectangle for the current scroll position and, unless NoScroll is set, scrolls
// to it. Scrolling by the user needs NoScroll, or the view would jump back to the caret.
// paintEvent needs it too, since the path without it ends in update() and would request another
// paint.
void TMyFormTextEdit::PlaceCaret(bool UpdatePos, bool Shift, bool NoScroll)
{
    const QRect client = ClientRect();
    // The offsets are computed by lambdas because ScrollTo can change the positions between the
    // two UpdateCaret calls.
    auto offsetX = [&] {
        return client.left() - FHorzScrollBar->ScrollPos();
    };
    auto offsetY = [&] {
        return client.top() - FVertScrollBar->ScrollPos();
    };
    FCaretPos->UpdateCaret(this, offsetX(), offsetY(), UpdatePos, Shift);
    if (NoScroll)
        return;
    const QPoint caret = FCaretPos->CaretPos();
    // The lower end of the caret is the target, so the whole line becomes visible. After a scroll
    // the first rectangle is outdated and has to be computed again.
    if (ScrollTo(caret.x(), caret.y() + FCaretPos->CaretHeight()))
        FCaretPos->UpdateCaret(this, offsetX(), offsetY(), false, Shift);
    update();
}

void TMyFormTextEdit::ScrollBarMoved()
{
    update();
    PlaceCaret(false, false, true);
}

// ---- painting ----------------------------------------------------------------------------------

void TMyFormTextEdit::PaintNoSource(QPainter &Painter)
{
    Painter.fillRect(rect(), palette().window());
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11);
    font.setBold(true);
    font.setItalic(true);
    Painter.setFont(font);
    Painter.setPen(QColor(255, 0, 0));
    QString text = FNoSourceText.isEmpty() ? QString::fromUtf8(NoSourceHint) : FNoSourceText;
    // Two empty lines push the hint down. Carriage returns become line feeds, which drawText
    // treats as line breaks.
    text = QStringLiteral("\r\r") + text;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Painter.drawText(ClientRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

// Draws the laid-out text into the image and clears both stale flags. The image must already be
// allocated, and the layout must be current because nothing is formatted here.
void TMyFormTextEdit::DrawBitmap()
{
    const float dpi = FormTextScreenDpi();
    // QImage expects dots per metre, so 96 dpi becomes 96 / 0.0254, rounded to 3780.
    FBmpBuffer.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    FBmpBuffer.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    QPainter painter(&FBmpBuffer);
    {
        TMyGraphics graphics(&painter, true, false);
        graphics.SetFaktor(0.15f);
        graphics.SetPageScale(0.15f);
        FFormText->DrawEditText(graphics);
    }
    FInvalide = false;
    FRepaint = false;
}

// Carries out the postponed work in a fixed order: layout, image, caret, screen. The layout comes
// first because it can change the height and with it the image size and the bars.
void TMyFormTextEdit::paintEvent(QPaintEvent *Event)
{
    Q_UNUSED(Event);
    QPainter painter(this);
    if (FNoSource) {
        PaintNoSource(painter);
        return;
    }
    if (FInvalide) {
        FRepaint = true;
        TGPRectF box {0, 0, FEditWidth, FEditHeight};
        FFormText->FormatText(box, true, false);
        // The highlight follows the new layout.
        if (TMyFormEditRange *range = FFormText->SelRange())
            range->UpdateRange();
        const float height = FFormText->TextHeight();
        // Text taller than the page enlarges the edit height, and a new paint is requested with
        // the new sizes. The layout just made stays valid, so FInvalide is cleared to avoid
        // formatting again. The dropped image still forces a redraw.
        if (height > FEditHeight) {
            DropBitmap();
            FEditHeight = height;
            CalcSizes();
            FInvalide = false;
            update();
            return;
        }
    }
    if (FBmpBuffer.isNull() || FBmpBuffer.width() != FBmpWidth
        || FBmpBuffer.height() != FBmpHeight) {
        // A QImage with a side of 0 would be null and could not be painted on, hence the minimum
        // of 1.
        FBmpBuffer = QImage(std::max(FBmpWidth, 1), std::max(FBmpHeight, 1),
                            QImage::Format_ARGB32_Premultiplied);
        FRepaint = true;
    }
    if (FRepaint || FInvalide) {
        DrawBitmap();
        PlaceCaret(false, false, true);
    }
    const QRect client = ClientRect();
    const int32_t h = FHorzScrollBar->ScrollPos();
    const int32_t v = FVertScrollBar->ScrollPos();
    painter.fillRect(rect(), EditBackground);
    // The scroll positions are image pixels, so they serve directly as the corner of the part to
    // copy.
    const QRect source(h, v, client.width(), client.height());
    painter.drawImage(client.topLeft(), FBmpBuffer, source);
    const QRect caret = FCaretPos->ShownCaret();
    if (hasFocus() && caret.isValid()) {
        // Difference with white inverts what lies beneath, turning the background's 0xF0 into
        // 0x0F. The caret is painted on the widget and not into the image, so moving it does not
        // require drawing the text again.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(caret, Qt::white);
    }
}

void TMyFormTextEdit::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    // The bars are settled for the new size first, since CalcSizes measures ClientRect, which
    // depends on their visibility. The raised counter keeps the ranges fixed during that step.
    ++FAutoRangeCount;
    UpdateScrollBars();
    --FAutoRangeCount;
    CalcSizes();
    DropBitmap();
    update();
}

// ---- keys and mouse ----------------------------------------------------------------------------

bool TMyFormTextEdit::focusNextPrevChild(bool Next)
{
    Q_UNUSED(Next);
    // Tabs and arrows belong to the text.
    return false;
}

// Works in three stages: editing and movement keys, then Ctrl commands, then typed text. Keys that
// none of them uses go to the base class, so the parent can still react to them.
void TMyFormTextEdit::keyPressEvent(QKeyEvent *Event)
{
    if (!FCaretPos || FNoSource) {
        QWidget::keyPressEvent(Event);
        return;
    }
    const bool ctrl = Event->modifiers() & Qt::ControlModifier;
    const bool shift = Event->modifiers() & Qt::ShiftModifier;
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift+Enter passes a carriage return as a character, while plain Enter starts a new
        // paragraph.
        if (shift)
            FCaretPos->ProcessChar(QChar(13), true);
        else
            FCaretPos->InsertParagraph();
        LayoutAndRepaint();
        return;
    case Qt::Key_End:
        if (ctrl)
            FCaretPos->MoveTextEnd();
        else
            FCaretPos->MoveLineEnd();
        PlaceCaret(true, shift, false);
        return;
    case Qt::Key_Home:
        if (ctrl)
            FCaretPos->MoveTextStart();
        else
            FCaretPos->MoveLineStart();
        PlaceCaret(true, shift, false);
        return;
    case Qt::Key_Left:
        FCaretPos->MoveLeft();
        PlaceCaret(true, shift, false);
        return;
    case Qt::Key_Right:
        FCaretPos->MoveRight();
        PlaceCaret(true, shift, false);
        return;
    case Qt::Key_Up:
        FCaretPos->MoveUp(shift);
        PlaceCaret(false, shift, false);
        return;
    case Qt::Key_Down:
        FCaretPos->MoveDown(shift);
        PlaceCaret(false, shift, false);
        return;
    case Qt::Key_Insert:
        // Ctrl+Insert, Shift+Insert and Shift+Delete are the older equivalents of copy, paste and
        // cut. Insert alone toggles between inserting and overwriting.
        if (ctrl)
            Copy();
        else if (shift)
            Paste();
        else {
            FCaretPos->SetInsertMode(!FCaretPos->InsertMode());
            PlaceCaret(true, false, false);
        }
        return;
    case Qt::Key_Delete:
        if (shift)
            Cut();
        else
            DeleteCommand();
        return;
    case Qt::Key_Backspace:
        FCaretPos->ProcessChar(QChar(8), true);
        LayoutAndRepaint();
        return;
    default:
        break;
    }
    if (ctrl) {
        switch (Event->key()) {
        case Qt::Key_A:
            SelectAll();
            return;
        case Qt::Key_C:
            Copy();
            return;
        case Qt::Key_V:
            Paste();
            return;
        case Qt::Key_X:
            Cut();
            return;
        case Qt::Key_Z:
            Undo();
            return;
        case Qt::Key_Minus:
            // Only the minus of the main keyboard passes the character U+00A6. On the keypad the
            // key goes on to the base class.
            if (!(Event->modifiers() & Qt::KeypadModifier)) {
                FCaretPos->ProcessChar(QChar(0x00A6), true);
                LayoutAndRepaint();
                return;
            }
            break;
        default:
            break;
        }
        // Unused Ctrl combinations end here, so their text is not treated as typing below.
        QWidget::keyPressEvent(Event);
        return;
    }
    const QString text = Event->text();
    bool typed = false;
    for (const QChar ch : text) {
        // One event can carry several characters, and each is checked by itself. Control codes
        // below 32 and the delete code 127 are not inserted.
        if (ch.unicode() >= 32 && ch.unicode() != 127) {
            FCaretPos->ProcessChar(ch, true);
            typed = true;
        }
    }
    if (typed) {
        LayoutAndRepaint();
        return;
    }
    QWidget::keyPressEvent(Event);
}

void TMyFormTextEdit::mousePressEvent(QMouseEvent *Event)
{
    QWidget::mousePressEvent(Event);
    if (!FCaretPos || FNoSource)
        return;
    const QPoint at = Event->position().toPoint();
    const QRect client = ClientRect();
    // Converts from widget to image coordinates: a click at 50 with the margin of 2 and a scroll
    // position of 90 becomes 138.
    const int32_t x = at.x() - client.left() + FHorzScrollBar->ScrollPos();
    const int32_t y = at.y() - client.top() + FVertScrollBar->ScrollPos();
    const bool inside = FFormText->SelRange()->IsClicked(x, y);
    // A right click inside the selection leaves it alone so that the context menu can act on it.
    // Elsewhere it moves the caret as a left click does.
    if (Event->button() == Qt::LeftButton || (Event->button() == Qt::RightButton && !inside)) {
        FCaretPos->SetCurrentPos(this, x, y, client.left() - FHorzScrollBar->ScrollPos(),
                                 client.top() - FVertScrollBar->ScrollPos(),
                                 Event->modifiers() & Qt::ShiftModifier);
        update();
    }
    setFocus(Qt::MouseFocusReason);
}

void TMyFormTextEdit::mouseMoveEvent(QMouseEvent *Event)
{
    QWidget::mouseMoveEvent(Event);
    if (!FCaretPos || FNoSource || !(Event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = Event->position().toPoint();
    const QRect client = ClientRect();
    const int32_t x = at.x() - client.left() + FHorzScrollBar->ScrollPos();
    const int32_t y = at.y() - client.top() + FVertScrollBar->ScrollPos();
    // The last argument is fixed to true where a press passes the Shift state, so dragging behaves
    // like a click with Shift held.
    FCaretPos->SetCurrentPos(this, x, y, client.left() - FHorzScrollBar->ScrollPos(),
                             client.top() - FVertScrollBar->ScrollPos(), true);
    update();
}

void TMyFormTextEdit::focusInEvent(QFocusEvent *Event)
{
    QWidget::focusInEvent(Event);
    // NoScroll keeps the view where it was when the focus returns.
    PlaceCaret(FCaretPos->CaretWidth() == -1, false, true);
    update();
}

void TMyFormTextEdit::focusOutEvent(QFocusEvent *Event)
{
    QWidget::focusOutEvent(Event);
    FCaretPos->HideCaret();
    // The master text is current whenever the user leaves the editor.
    FCaretPos->RunPendingChange();
    update();
}

// ---- context menu and commands -----------------------------------------------------------------

void TMyFormTextEdit::BuildPopupMenu()
{
    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    auto add = [this](const char *Name, const QString &Caption, const QString &Shortcut,
                      int32_t Image, void (TMyFormTextEdit::*Command)()) {
        QAction *action = FPopupMenu->addAction(Caption);
        action->setObjectName(QString::fromLatin1(Name));
        action->setShortcut(QKeySequence(Shortcut));
        action->setShortcutVisibleInContextMenu(true);
        const QImage image = DMStdImages().StdImages22.Image(Image);
        if (!image.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(image)));
        // triggered passes a bool that the commands do not take, so a lambda calls the member
        // function through its pointer.
        connect(action, &QAction::triggered, this, [this, Command] { (this->*Command)(); });
        return action;
    };
    FMIUndo = add("MIUndo", QStringLiteral("Rückgängig"), QStringLiteral("Ctrl+Z"), 38,
                  &TMyFormTextEdit::Undo);
    FPopupMenu->addSeparator();
    FMICut = add("MICut", QStringLiteral("Ausschneiden"), QStringLiteral("Ctrl+X"), 39,
                 &TMyFormTextEdit::Cut);
    FMICopy = add("MICopy", QStringLiteral("Kopieren"), QStringLiteral("Ctrl+C"), 40,
                  &TMyFormTextEdit::Copy);
    FMIPaste = add("MIPaste", QStringLiteral("Einfügen"), QStringLiteral("Ctrl+V"), 41,
                   &TMyFormTextEdit::Paste);
    FMIDelete = add("MIDelete", QStringLiteral("Löschen"), QStringLiteral("Del"), 13,
                    &TMyFormTextEdit::DeleteCommand);
    FPopupMenu->addSeparator();
    FMISelectAll = add("MISelectAll", QStringLiteral("Alles auswählen"), QStringLiteral("Ctrl+A"),
                       86, &TMyFormTextEdit::SelectAll);
    // The keys are handled by the control itself; the menu only shows them.
    for (QAction *action : FPopupMenu->actions())
        action->setShortcutContext(Qt::WidgetShortcut);
    connect(FPopupMenu, &QMenu::aboutToShow, this, [this] { PopupOpening(); });
}

// Enables the entries by the current undo, selection and clipboard state. It only sets flags, so
// it does no harm that contextMenuEvent calls it and aboutToShow calls it again.
void TMyFormTextEdit::PopupOpening()
{
    FMIUndo->setEnabled(FCaretPos->CanUndo());
    const bool selected = !FFormText->SelRange()->IsEmpty();
    FMICut->setEnabled(selected);
    FMICopy->setEnabled(selected);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // The clipboard may offer no data object at all. Otherwise plain text or the editor's own
    // format is enough.
    FMIPaste->setEnabled(data && (data->hasText() || data->hasFormat(FormTextMimeType())));
}

void TMyFormTextEdit::contextMenuEvent(QContextMenuEvent *Event)
{
    setFocus(Qt::PopupFocusReason);
    PopupOpening();
    FPopupMenu->popup(Event->globalPos());
}

// The layout is renewed only if CallUndo reports that it did something.
void TMyFormTextEdit::Undo()
{
    if (FCaretPos->CallUndo())
        LayoutAndRepaint();
}

void TMyFormTextEdit::Copy()
{
    FFormText->SelRange()->CopyToClipboard();
}

void TMyFormTextEdit::Cut()
{
    FFormText->SelRange()->CutToClipboard();
    LayoutAndRepaint();
}

void TMyFormTextEdit::Paste()
{
    FFormText->SelRange()->PasteFromClipboard();
    LayoutAndRepaint();
}

void TMyFormTextEdit::DeleteCommand()
{
    FCaretPos->DeleteChar();
    LayoutAndRepaint();
}

void TMyFormTextEdit::SelectAll()
{
    FCaretPos->SeletcAll();
    // Selecting changes no text, so the image is drawn again but the layout is kept.
    FRepaint = true;
    PlaceCaret(true, true, false);
}

} // namespace opv
