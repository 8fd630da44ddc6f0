/*
 * Implements line edits for typing integers and floating-point numbers. The text is the one store
 * of the value: Value() parses it on each call, and the setters format a number and write it back.
 * TNumInputEdit filters keys, follows the focus and paints the highlighted digit, and calls
 * virtual hooks that TNumEdit and TFloatEdit fill in. Typing isn't checked against the range;
 * leaving the field first rewrites the text, then checks the range, then calls OnExit. A setter
 * that changes the format therefore reads the value first and writes it again afterwards.
 */
#include "controls/NumEdit.h"

#include "base/Rounding.h"
#include "controls/VisualStyles.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace opv {

namespace {

// The light cyan of the digit a spin step changes.
const QColor DigitHighlight(0xE0, 0xFF, 0xFF);

QString DecimalPoint()
{
    // The default locale is asked on each call, so a changed default applies to the next text read
    // or written.
    return QLocale().decimalPoint();
}

QString GroupSeparator()
{
    return QLocale().groupSeparator();
}

} // namespace

void PlayErrorSound(TSoundType sound)
{
    switch (sound) {
    case sndWarning:
        MessageBeep(TMessageBeep::Exclamation);
        break;
    case sndError:
        MessageBeep(TMessageBeep::Hand);
        break;
    case sndInformation:
        MessageBeep(TMessageBeep::Asterisk);
        break;
    case sndConfirmation:
        MessageBeep(TMessageBeep::Question);
        break;
    case sndNone:
        break;
    }
}

QString FloatToStr(double value)
{
    // Fifteen significant digits, as the platform's shortest form, without trailing zeros.
    QString text = QLocale().toString(value, 'g', 15);
    // QLocale groups the digits by default: in an English locale 1234.5 arrives as "1,234.5" and
    // leaves as "1234.5".
    return text.remove(GroupSeparator());
}

// --- TNumInputEdit ---

TNumInputEdit::TNumInputEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // textChanged isn't emitted when the new text equals the old one, so rewriting an already
    // well-formed text raises no OnChange.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

void TNumInputEdit::SetBtnDigit(int32_t value)
{
    FBtnDigit = value;
    update();
}

void TNumInputEdit::SetAlignment(TAlignment value)
{
    FAlignment = value;
    setAlignment(value == taRightJustify ? Qt::AlignRight | Qt::AlignVCenter
                                         : Qt::AlignLeft | Qt::AlignVCenter);
}

bool TNumInputEdit::AcceptsChar(QChar character) const
{
    // The place of a minus isn't judged here; keyPressEvent drops one that isn't at the start.
    return character.isDigit() || character == QLatin1Char('-');
}

void TNumInputEdit::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    if (OnKeyDown) {
        // The handler can set key to 0 to swallow the press. Another key code affects just the
        // Enter test below, since QLineEdit still gets the unchanged event.
        OnKeyDown(this, key, event->modifiers());
        if (key == 0)
            return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QChar character(QLatin1Char('\r'));
        if (OnKeyPress)
            OnKeyPress(this, character);
        // Enter ends in this branch. QLineEdit doesn't see it and so doesn't emit returnPressed,
        // and a character changed by OnKeyPress has no effect here.
        CommitOnEnter();
        selectAll();
        return;
    }
    const QString text = event->text();
    // Arrows, Backspace and Ctrl shortcuts carry no single printable character and go straight to
    // QLineEdit. The rules below apply to typed characters alone.
    if (text.size() != 1 || !text.at(0).isPrint() || (event->modifiers() & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar character = text.at(0);
    if (character == QLatin1Char('<') || character == QLatin1Char('>')) {
        // Both signs are consumed as commands and don't enter the text.
        ChangeIncrement(character == QLatin1Char('<'));
        return;
    }
    if (!AcceptsChar(character))
        return;
    // The caret of a selection stands at its start.
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    if (character == QLatin1Char('-') && caret != 0)
        return;
    // Counts the length after typing, when the selection is replaced by one character. With a
    // limit of 3 and "100", a further digit would make 4 and is dropped, but with "00" selected
    // the result is 2 and passes. A limit of 0 means none.
    if (FMaxLength > 0 && this->text().size() - selectedText().size() + 1 > FMaxLength)
        return;
    if (OnKeyPress) {
        // Comes after the filters, so the handler sees just characters that would be accepted. A
        // null character cancels the input; any other replacement is ignored, as the original
        // event is passed on.
        OnKeyPress(this, character);
        if (character.isNull())
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void TNumInputEdit::keyReleaseEvent(QKeyEvent *event)
{
    int key = event->key();
    if (OnKeyUp)
        OnKeyUp(this, key, event->modifiers());
    QLineEdit::keyReleaseEvent(event);
}

bool TNumInputEdit::FocusMovesInsideWindow(QWidget *from, QFocusEvent *event)
{
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return false;
    // Qt has already switched focusWidget() to the new holder when the old one gets its focus-out
    // event. With no new holder the move counts as inside, so the exit steps still run.
    QWidget *to = QApplication::focusWidget();
    return !to || to->window() == from->window();
}

void TNumInputEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    FIsFocused = true;
    if (FBtnDigit > 0)
        update();
    // Coming back from another window or a popup continues the same visit: the highlight is
    // repainted, but the selection stays and OnEnter isn't called again.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    DoEnter();
}

void TNumInputEdit::DoEnter()
{
    if (FAutoSelect)
        selectAll();
    if (OnEnter)
        OnEnter(this);
}

void TNumInputEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    FIsFocused = false;
    if (FBtnDigit > 0)
        update();
    if (FocusMovesInsideWindow(this, event))
        DoExit();
}

void TNumInputEdit::DoExit()
{
    // The order matters: the range check reads the rewritten text, and OnExit sees the final one.
    // OnExit is called even when the check has queued the focus to come back.
    RewriteOnExit();
    CheckRangeOnExit();
    if (OnExit)
        OnExit(this);
}

void TNumInputEdit::RefocusQueued()
{
    QPointer<TNumInputEdit> self(this);
    // Setting the focus directly would start a second focus change inside the one still being
    // handled. The queued call waits for the event loop.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) {
                // This reason passes the test in focusInEvent, so a return of the focus runs
                // DoEnter and OnEnter again. The text is then selected whatever AutoSelect says,
                // ready to be typed over.
                self->setFocus(Qt::OtherFocusReason);
                self->selectAll();
            }
        },
        Qt::QueuedConnection);
}

void TNumInputEdit::paintEvent(QPaintEvent *event)
{
    if (!isEnabled()) {
        QPalette grey = palette();
        grey.setColor(QPalette::Disabled, QPalette::Text, SysColor(clGrayText));
        setPalette(grey);
    }
    QLineEdit::paintEvent(event);
    if (!FIsFocused || !hasFocus() || FBtnDigit <= 0 || hasSelectedText() || !isEnabled())
        return;
    const QString shown = text();
    if (shown.isEmpty())
        return;
    const QFontMetrics metrics(font());
    // The x of the caret is known; every other position follows from the text's advances.
    const int caretX = cursorRect().left() + 5;
    const int caretAdvance = metrics.horizontalAdvance(shown.left(cursorPosition()));
    // Measuring from the caret makes the result follow the alignment and the horizontal scrolling
    // of the text.
    auto xOf = [&](int index) { // 0-based character index
        return caretX - caretAdvance + metrics.horizontalAdvance(shown.left(index));
    };
    // In "250" digit 2 gives 3 + 1 - 2 = 2, the "5". In "1,250" digit 4 would give 2, the
    // separator, so the correction below yields 5 - 4 = 1, the "1".
    int position = shown.size() + 1 - FBtnDigit; // 1-based
    if (FBtnDigit > 3 && shown.contains(GroupSeparator()))
        position = shown.size() - FBtnDigit;
    QPainter painter(this);
    const QRect content = contentsRect();
    const int top = content.top() + (content.height() - metrics.height()) / 2;
    if (position >= 1) {
        const int left = xOf(position - 1);
        const int right = position < shown.size() ? xOf(position) : content.right();
        // The text is already painted, and multiplying keeps it readable: white turns into the
        // highlight colour while black stays black.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(QRect(left, top, right - left, metrics.height()), DigitHighlight);
        return;
    }
    // Missing digits show as dots left of the text; the leftmost is the one a step changes.
    const int cell = metrics.horizontalAdvance(QLatin1Char('0'));
    int x = xOf(0);
    painter.setPen(palette().color(QPalette::Text));
    // With "5" and digit 3 the position is -1, so the loop runs for 0 and -1: a dot for the tens,
    // then a highlighted one for the hundreds.
    for (int missing = 0; missing >= position; --missing) {
        x -= cell;
        const QRect box(x, top, cell, metrics.height());
        if (missing == position)
            painter.fillRect(box, DigitHighlight);
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("·"));
    }
}

// --- TNumEdit ---

TNumEdit::TNumEdit(QWidget *parent)
    : TNumInputEdit(parent)
{
    setText(QStringLiteral("0"));
    UpdateMaxLength();
}

int32_t TNumEdit::Value() const
{
    // A permitted blank reads as the largest int32_t or as 0; if 0 is outside the range, as in 5
    // to 10, it reads as the minimum, 5. Other text isn't clamped here, since CheckRangeOnExit
    // must see what was typed.
    if (FBlankAllowed && text().isEmpty()) {
        if (FBlankIsMaxInt)
            return 2147483647;
        return FMinValue <= 0 && 0 <= FMaxValue ? 0 : FMinValue;
    }
    return DigitsToIntDef(text(), FMinValue);
}

QString TNumEdit::ValueToText(int32_t value, bool changeToRange) const
{
    // The reverse of the blank case in Value(). It has to come before the clamp, which would turn
    // the marker value into FMaxValue.
    if (FBlankAllowed && FBlankIsMaxInt && value == 2147483647)
        return QString();
    if (changeToRange && FCheckRange)
        value = std::clamp(value, FMinValue, std::max(FMinValue, FMaxValue));
    if (FThousands)
        return IntToStrThousands(value);
    if (FLeadingZeros)
        return IntToStrLeadingZeros(value, MaxLength());
    return QString::number(value);
}

void TNumEdit::SetValue(int32_t value)
{
    // An equal value leaves the text as the user typed it. An empty text is still filled, because
    // a blank can read as the very number being set.
    if (value == Value() && !text().isEmpty())
        return;
    setText(ValueToText(value, true));
}

void TNumEdit::UpdateMaxLength()
{
    // Both bounds count, so that "-100" can be typed into -100..50.
    SetMaxLength(
        int32_t(std::max(QString::number(FMaxValue).size(), QString::number(FMinValue).size())));
}

void TNumEdit::SetMinValue(int32_t value)
{
    if (value == FMinValue)
        return;
    FMinValue = value;
    // With the range check on, a value outside the new bound moves at once: 3 becomes 5 when the
    // minimum rises to 5. Otherwise the text stays.
    if (FCheckRange)
        setText(ValueToText(Value(), true));
    UpdateMaxLength();
}

void TNumEdit::SetMaxValue(int32_t value)
{
    if (value == FMaxValue)
        return;
    FMaxValue = value;
    if (FCheckRange)
        setText(ValueToText(Value(), true));
    UpdateMaxLength();
}

void TNumEdit::SetCheckRange(bool value)
{
    if (value == FCheckRange)
        return;
    FCheckRange = value;
    // A permitted blank stays blank. Other text is clamped as soon as the check is switched on:
    // 250 in 0 to 100 becomes 100.
    if (!(FBlankAllowed && text().isEmpty()))
        setText(ValueToText(Value(), true));
}

void TNumEdit::SetThousands(bool value)
{
    const int32_t current = Value();
    FThousands = value;
    // Separators and leading zeros exclude each other, so switching one on clears the other. The
    // rewrite passes false to leave the value unclamped: a change of format must not change the
    // number.
    if (value)
        FLeadingZeros = false;
    if (!(FBlankAllowed && text().isEmpty()))
        setText(ValueToText(current, false));
}

void TNumEdit::SetLeadingZeros(bool value)
{
    const int32_t current = Value();
    FLeadingZeros = value;
    if (value)
        FThousands = false;
    if (!(FBlankAllowed && text().isEmpty()))
        setText(ValueToText(current, false));
}

void TNumEdit::SetIncrement(int32_t value)
{
    FIncrement = value;
    // The highlighted digit is the leading one of the increment: 10 has two characters and marks
    // the tens. An increment of 0 marks nothing.
    SetBtnDigit(value == 0 ? 0 : int32_t(QString::number(value).size()));
}

void TNumEdit::ChangeIncrement(bool larger)
{
    // The product is taken in 64 bits so that it can't overflow. From 1 the larger steps are 10,
    // 100 and 1000, but with a maximum of 100 they end at 10, as 100 < 100 fails. Downwards, 1 /
    // 10 is 0 and is refused.
    const int64_t candidate = larger ? int64_t(FIncrement) * 10 : FIncrement / 10;
    const bool take = larger ? candidate < 10000 && candidate < FMaxValue
                             : candidate > 0 && candidate > FMinValue;
    if (!take)
        return;
    SetIncrement(int32_t(candidate));
    if (OnIncrementChanged)
        OnIncrementChanged(this, double(candidate));
}

void TNumEdit::CommitOnEnter()
{
    // Enter just restores the leading zeros; the range check waits until the field is left.
    if (FLeadingZeros)
        setText(ValueToText(Value(), false));
}

void TNumEdit::RewriteOnExit()
{
    // Normalises without clamping. A clamp here would hide an out-of-range value from
    // CheckRangeOnExit.
    if (!(FBlankAllowed && text().isEmpty()))
        setText(ValueToText(Value(), false));
}

void TNumEdit::CheckRangeOnExit()
{
    if ((text().isEmpty() && FBlankAllowed) || !FCheckRange)
        return;
    int32_t value = Value();
    if (value >= FMinValue && value <= FMaxValue)
        return;
    if (OnRangeError) {
        // Starts as false, so a handler that doesn't touch it sends the user back to the field. A
        // changed value is clamped when written: for 250 in 0 to 100, a handler's 120 shows as
        // 100.
        bool accept = false;
        const int32_t typed = value;
        OnRangeError(this, value, accept);
        if (value != typed)
            setText(ValueToText(value, true));
        if (!accept)
            RefocusQueued();
    } else {
        // Without a handler the sound is the whole response: the text stays as it is and the focus
        // moves on.
        PlayErrorSound(FSoundOnError);
    }
}

// --- TFloatEdit ---

TFloatEdit::TFloatEdit(QWidget *parent)
    : TNumInputEdit(parent)
{
    setText(FormatFloat(0));
}

// Works from FPrecision and FThousands, not from FFormat. At two decimals -0.004 comes as "-0.00"
// and loses its sign, while -0.01 keeps it.
QString TFloatEdit::FormatFloat(double value) const
{
    QString text = QLocale().toString(value, 'f', FPrecision);
    if (!FThousands)
        text.remove(GroupSeparator());
    // No "-0,00" for a negative value that rounds to zero.
    if (text.startsWith(QLatin1Char('-'))
        && !text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        text.remove(0, 1);
    return text;
}

double TFloatEdit::Value() const
{
    if (FBlankAllowed && text().isEmpty())
        return FMinValue <= 0 && 0 <= FMaxValue ? 0 : FMinValue;
    QString plain = text().trimmed();
    // Editing can leave separators in odd places, such as "1,2345", so they are taken out before
    // parsing. A lone minus or unreadable text gives 0, not the minimum.
    plain.remove(GroupSeparator());
    if (plain.isEmpty() || plain == QStringLiteral("-"))
        return 0;
    bool ok = false;
    const double value = QLocale(QLocale().language(), QLocale().territory()).toDouble(plain, &ok);
    return ok ? value : 0;
}

// Clamps whenever the range check is on, with no argument to turn that off as in TNumEdit.
// RewriteOnExit therefore calls FormatFloat directly.
QString TFloatEdit::ValToString(double value) const
{
    if (FCheckRange)
        value = std::clamp(value, FMinValue, std::max(FMinValue, FMaxValue));
    return FFloating ? FloatToStr(value) : FormatFloat(value);
}

void TFloatEdit::SetValue(double value)
{
    if (!text().trimmed().isEmpty() && Value() == value)
        return;
    setText(ValToString(value));
}

void TFloatEdit::SetMinValue(double value)
{
    if (value == FMinValue)
        return;
    FMinValue = value;
    if (FCheckRange)
        setText(ValToString(Value()));
}

void TFloatEdit::SetMaxValue(double value)
{
    if (value == FMaxValue)
        return;
    FMaxValue = value;
    if (FCheckRange)
        setText(ValToString(Value()));
}

void TFloatEdit::SetCheckRange(bool value)
{
    if (value == FCheckRange)
        return;
    FCheckRange = value;
    setText(ValToString(Value()));
}

void TFloatEdit::SetThousands(bool value)
{
    const double current = Value();
    FThousands = value;
    RebuildFormat();
    setText(ValToString(current));
}

void TFloatEdit::SetPrecision(TPrecision value)
{
    // The shown text is all that is kept, so fewer decimals lose digits for good: in the fixed
    // format 1.27 becomes "1.3" at precision 1 and "1.30" back at 2. The highlight is counted from
    // the right end and has to move along.
    const double current = Value();
    FPrecision = std::clamp(value, 0, 7);
    UpdateBtnDigit();
    RebuildFormat();
    setText(ValToString(current));
}

// Builds the pattern that Format() reports: precision 3 with separators gives ",#0.000".
void TFloatEdit::RebuildFormat()
{
    FFormat = QStringLiteral("#0");
    if (FPrecision > 0)
        FFormat += QLatin1Char('.') + QString(FPrecision, QLatin1Char('0'));
    if (FThousands)
        FFormat.prepend(QLatin1Char(','));
}

void TFloatEdit::SetIncrement(double value)
{
    if (value == FIncrement)
        return;
    FIncrement = value;
    UpdateBtnDigit();
}

void TFloatEdit::UpdateBtnDigit()
{
    if (FIncrement <= 0) {
        SetBtnDigit(0);
        return;
    }
    const QString shortest = FloatToStr(FIncrement);
    const int32_t length = int32_t(shortest.size());
    if (FIncrement < 1) {
        const int32_t point = int32_t(shortest.indexOf(DecimalPoint())) + 1;
        // For 0.1 the text is "0.1", with length 3 and point 2. At precision 2 that gives 2 + 2 -
        // 3 + 1 = 2, the tenths in "1.50".
        if (FPrecision >= length - point)
            SetBtnDigit(FPrecision + point - length + 1);
        else
            SetBtnDigit(FPrecision > 0 ? FPrecision : 1);
    } else {
        // The decimals and the point lie to the right of the whole digits: 10 at precision 2 gives
        // 2 + 2 + 1 = 5, the "1" in "10.00".
        SetBtnDigit(FPrecision > 0 ? length + FPrecision + 1 : length);
    }
}

bool TFloatEdit::AcceptsChar(QChar character) const
{
    // The point is that of the locale, and a second one is refused while the text contains one.
    if (DecimalPoint() == QString(character))
        return !text().contains(DecimalPoint());
    return TNumInputEdit::AcceptsChar(character);
}

void TFloatEdit::ChangeIncrement(bool larger)
{
    double candidate = 0;
    bool take = false;
    if (larger) {
        candidate = FIncrement * 10;
        take = candidate < 10000 && candidate < FMaxValue;
    } else {
        candidate = FIncrement / 10;
        // The smallest step is one unit of the last shown decimal: 0.01 at precision 2, so 0.01
        // itself can't be made smaller there.
        const double smallest = FPrecision == 0 ? 1 : std::pow(10.0, -FPrecision);
        // A tenth of 0.1 is 0.01 up to the last bit: compare with a margin of rounding.
        take = candidate >= smallest * (1 - 1e-9) && candidate > FMinValue;
    }
    if (!take)
        return;
    SetIncrement(candidate);
    if (OnIncrementChanged)
        OnIncrementChanged(this, candidate);
}

void TFloatEdit::RewriteOnExit()
{
    // In floating mode the typed text stays as it is. Otherwise it is rounded before the range
    // check: with a maximum of 100, 100.004 becomes "100.00" and passes.
    if (FFloating || (FBlankAllowed && text().isEmpty()))
        return;
    setText(FormatFloat(Value()));
}

void TFloatEdit::CheckRangeOnExit()
{
    if ((text().isEmpty() && FBlankAllowed) || !FCheckRange)
        return;
    double value = Value();
    if (value >= FMinValue && value <= FMaxValue)
        return;
    if (OnRangeError) {
        bool accept = false;
        const double typed = value;
        OnRangeError(this, value, accept);
        // Only a value changed by the handler is written back, clamped by ValToString. An
        // unchanged one leaves the text for the user to correct or keep.
        if (value != typed)
            setText(ValToString(value));
        if (!accept)
            RefocusQueued();
    } else {
        PlayErrorSound(FSoundOnError);
    }
}

} // namespace opv
