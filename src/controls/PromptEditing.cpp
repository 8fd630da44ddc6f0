#include "controls/PromptEditing.h"

#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextOption>

namespace opv {

namespace {

QFont PromptFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    font.setItalic(true);
    return font;
}

const QColor PromptTextColor(0x80, 0x80, 0x80);

} // namespace

// --- TPromptEdit ---

TPromptEdit::TPromptEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
}

void TPromptEdit::SetPrompt(const QString &Value)
{
    if (Value == FPrompt)
        return;
    FPrompt = Value;
    update();
}

void TPromptEdit::SetPromptFocused(bool Value)
{
    if (Value == FPromptFocused)
        return;
    FPromptFocused = Value;
    update();
}

bool TPromptEdit::ShowsPrompt() const
{
    return text().isEmpty() && (!hasFocus() || FPromptFocused);
}

void TPromptEdit::paintEvent(QPaintEvent *event)
{
    // The edit paints its frame and caret; the prompt goes over the empty text.
    QLineEdit::paintEvent(event);
    if (!ShowsPrompt() || FPrompt.isEmpty())
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    area = area.marginsRemoved(margins).adjusted(2, 0, -2, 0);
    QPainter painter(this);
    const QFont font = PromptFont();
    painter.setFont(font);
    painter.setPen(PromptTextColor);
    const QString shown = QFontMetrics(font).elidedText(FPrompt, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void TPromptEdit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (OnSelChanged)
        OnSelChanged(this);
}

void TPromptEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (OnSelChanged)
        OnSelChanged(this);
}

void TPromptEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    update();
}

void TPromptEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    update();
}

// --- TPromptMemo ---

TPromptMemo::TPromptMemo(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QTextEdit::textChanged, viewport(), qOverload<>(&QWidget::update));
    ApplyAlignment();
}

void TPromptMemo::SetPrompt(const QString &Value)
{
    if (Value == FPrompt)
        return;
    FPrompt = Value;
    viewport()->update();
}

void TPromptMemo::SetPromptFocused(bool Value)
{
    if (Value == FPromptFocused)
        return;
    FPromptFocused = Value;
    viewport()->update();
}

bool TPromptMemo::ShowsPrompt() const
{
    return document()->isEmpty() && (!hasFocus() || FPromptFocused);
}

void TPromptMemo::SetAlignment(Qt::Alignment Value)
{
    Value &= Qt::AlignHorizontal_Mask;
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    ApplyAlignment();
}

void TPromptMemo::ApplyAlignment()
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(FAlignment);
    document()->setDefaultTextOption(option);
    viewport()->update();
}

bool TPromptMemo::WordWrap() const
{
    return lineWrapMode() != NoWrap;
}

void TPromptMemo::SetWordWrap(bool Value)
{
    setLineWrapMode(Value ? WidgetWidth : NoWrap);
}

QString TPromptMemo::Text() const
{
    return toPlainText();
}

void TPromptMemo::SetText(const QString &Value)
{
    setPlainText(Value);
    // Plain text set anew keeps the document's default option, but a reset document would not.
    ApplyAlignment();
}

void TPromptMemo::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    if (!ShowsPrompt() || FPrompt.isEmpty())
        return;
    const int32_t margin = static_cast<int32_t>(document()->documentMargin());
    const QRect area = viewport()->rect().adjusted(margin, margin, -margin, -margin);
    QPainter painter(viewport());
    painter.setFont(PromptFont());
    painter.setPen(PromptTextColor);
    painter.drawText(area, int(FAlignment) | Qt::AlignTop | Qt::TextWordWrap, FPrompt);
}

void TPromptMemo::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    if (OnKeyDown) {
        OnKeyDown(this, key, event->modifiers());
        if (key == 0) {
            event->accept();
            return;
        }
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (!WantTabs && !ctrl && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        // The memo's own focusNextPrevChild refuses while it is editable.
        QWidget::focusNextPrevChild(key == Qt::Key_Tab
                                    && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    if (!WantReturns && !ctrl && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // The window's default button takes it.
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TPromptMemo::keyReleaseEvent(QKeyEvent *event)
{
    QTextEdit::keyReleaseEvent(event);
    if (OnSelChanged)
        OnSelChanged(this);
}

void TPromptMemo::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (OnSelChanged)
        OnSelChanged(this);
}

void TPromptMemo::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    viewport()->update();
}

void TPromptMemo::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    viewport()->update();
}

} // namespace opv
