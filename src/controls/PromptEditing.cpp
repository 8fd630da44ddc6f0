#include "controls/PromptEditing.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

namespace opv {

TPromptEdit::TPromptEdit(QWidget *parent) : QLineEdit(parent) { }
void TPromptEdit::SetPrompt(const QString &Value) { FPrompt = Value; }
void TPromptEdit::SetPromptFocused(bool Value) { FPromptFocused = Value; }
bool TPromptEdit::ShowsPrompt() const { return false; }
void TPromptEdit::paintEvent(QPaintEvent *event) { QLineEdit::paintEvent(event); }
void TPromptEdit::keyReleaseEvent(QKeyEvent *event) { QLineEdit::keyReleaseEvent(event); }
void TPromptEdit::mouseReleaseEvent(QMouseEvent *event) { QLineEdit::mouseReleaseEvent(event); }
void TPromptEdit::focusInEvent(QFocusEvent *event) { QLineEdit::focusInEvent(event); }
void TPromptEdit::focusOutEvent(QFocusEvent *event) { QLineEdit::focusOutEvent(event); }

TPromptMemo::TPromptMemo(QWidget *parent) : QTextEdit(parent) { setAcceptRichText(false); }
void TPromptMemo::SetPrompt(const QString &Value) { FPrompt = Value; }
void TPromptMemo::SetPromptFocused(bool Value) { FPromptFocused = Value; }
bool TPromptMemo::ShowsPrompt() const { return false; }
void TPromptMemo::SetAlignment(Qt::Alignment Value) { FAlignment = Value; }
bool TPromptMemo::WordWrap() const { return lineWrapMode() != NoWrap; }
void TPromptMemo::SetWordWrap(bool Value) { setLineWrapMode(Value ? WidgetWidth : NoWrap); }
QString TPromptMemo::Text() const { return toPlainText(); }
void TPromptMemo::SetText(const QString &Value) { setPlainText(Value); }
void TPromptMemo::paintEvent(QPaintEvent *event) { QTextEdit::paintEvent(event); }
void TPromptMemo::keyPressEvent(QKeyEvent *event) { QTextEdit::keyPressEvent(event); }
void TPromptMemo::keyReleaseEvent(QKeyEvent *event) { QTextEdit::keyReleaseEvent(event); }
void TPromptMemo::mouseReleaseEvent(QMouseEvent *event) { QTextEdit::mouseReleaseEvent(event); }
void TPromptMemo::focusInEvent(QFocusEvent *event) { QTextEdit::focusInEvent(event); }
void TPromptMemo::focusOutEvent(QFocusEvent *event) { QTextEdit::focusOutEvent(event); }
void TPromptMemo::ApplyAlignment() { }

} // namespace opv
