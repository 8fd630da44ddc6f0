#pragma once
#include "base/Basics.h"
#include "controls/NumEdit.h"

#include <QLineEdit>
#include <QTextEdit>

namespace opv {

// A single-line edit that shows a grey italic prompt while it is empty.
class TPromptEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TPromptEdit(QWidget *parent = nullptr);

    QString Prompt() const { return FPrompt; }
    void SetPrompt(const QString &Value);
    // Keeps the prompt while the edit has the focus.
    bool PromptFocused() const { return FPromptFocused; }
    void SetPromptFocused(bool Value);
    // Whether the prompt is painted now instead of the text.
    bool ShowsPrompt() const;

    // After every key and mouse button release, so that an owner can follow the caret.
    TNotifyEvent OnSelChanged;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString FPrompt;
    bool FPromptFocused = false;
};

// A plain-text memo that shows a grey italic prompt while it is empty, aligned as its text.
class TPromptMemo : public QTextEdit
{
    Q_OBJECT
public:
    explicit TPromptMemo(QWidget *parent = nullptr);

    QString Prompt() const { return FPrompt; }
    void SetPrompt(const QString &Value);
    bool PromptFocused() const { return FPromptFocused; }
    void SetPromptFocused(bool Value);
    bool ShowsPrompt() const;

    // The alignment of every line and of the prompt: left, right or centred.
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment Value);
    bool WordWrap() const;
    void SetWordWrap(bool Value);
    // Return starts a new line; off, the key goes to the window (its default button).
    bool WantReturns = true;
    // Tab is typed; off, it moves the focus.
    bool WantTabs = false;

    QString Text() const;
    void SetText(const QString &Value);

    TNotifyEvent OnSelChanged;
    // Before the memo handles a key; setting the key to 0 swallows it.
    TKeyEvent OnKeyDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void ApplyAlignment();

    QString FPrompt;
    bool FPromptFocused = false;
    Qt::Alignment FAlignment = Qt::AlignLeft;
};

} // namespace opv
