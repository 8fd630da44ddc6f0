/*
 * Turns button clicks, arrow keys and typed text into a number held within a minimum and maximum,
 * and shows it in a neighbouring line edit. A button calls back into its spin control, which reads
 * the current number out of the edit, adds the increment, asks the handlers for permission, stores
 * the result and writes it back. TCustomUpDown holds what the integer and floating-point controls
 * share: the event filter on the edit, the held-down state and the commit when focus leaves.
 * TMyUpDown is a separate, simpler control with the same buttons but no commit step. The edit's
 * text takes precedence over the stored position whenever it can be read.
 */
#include "controls/MyUpDown.h"

#include "base/Exceptions.h"
#include "base/Rounding.h"
#include "controls/VisualStyles.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <cmath>

namespace opv {

namespace {

Qt::KeyboardModifiers Modifiers()
{
    // The application's state, which synthesised events keep as well as real ones.
    return QGuiApplication::keyboardModifiers();
}

// Draws a triangle around the middle of the box, its size a quarter of the shorter side but at
// least 2. For a vertical button of 14 x 11 the centre is (6, 5) and s is 2, so the up arrow has
// its base from x 4 to 8 at y 6 and its tip at y 3. The horizontal "up" arrow points right and the
// "down" arrow left.
void DrawArrow(QPainter &painter, const QRect &box, TSpinBtnKind kind, const QColor &colour)
{
    const QPoint c = box.center();
    const int s = std::max(2, std::min(box.width(), box.height()) / 4);
    QPolygon arrow;
    switch (kind) {
    case sbkVertUp:
        arrow << QPoint(c.x() - s, c.y() + s / 2) << QPoint(c.x() + s, c.y() + s / 2)
              << QPoint(c.x(), c.y() - s / 2 - 1);
        break;
    case sbkVertDown:
        arrow << QPoint(c.x() - s, c.y() - s / 2) << QPoint(c.x() + s, c.y() - s / 2)
              << QPoint(c.x(), c.y() + s / 2 + 1);
        break;
    case sbkHorzUp:
        arrow << QPoint(c.x() - s / 2, c.y() - s) << QPoint(c.x() - s / 2, c.y() + s)
              << QPoint(c.x() + s / 2 + 1, c.y());
        break;
    case sbkHorzDown:
        arrow << QPoint(c.x() + s / 2, c.y() - s) << QPoint(c.x() + s / 2, c.y() + s)
              << QPoint(c.x() - s / 2 - 1, c.y());
        break;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(arrow);
}

// An associate may serve only one spin control of a class on a parent.
template<class Control> void CheckNotBound(const QWidget *self, QLineEdit *value)
{
    // Without a parent there are no siblings to search, so such an edit passes unchecked.
    if (!value || !value->parentWidget())
        return;
    for (Control *other :
         value->parentWidget()->findChildren<Control *>(Qt::FindDirectChildrenOnly))
        if (other != self && other->Associate() == value)
            throw Exception(QStringLiteral("%1 ist bereits mit %2 verknüpft")
                                .arg(value->objectName(), other->objectName()));
}

// The control and its edit must share a parent, because Place uses the edit's coordinates directly
// for the control's own position. Null fails too, which is how SetAssociate(nullptr) ends up
// merely unbinding.
bool Acceptable(const QWidget *self, QLineEdit *value)
{
    return value && value->parentWidget() == self->parentWidget();
}

} // namespace

// One timer serves all the buttons and is created on first use. It outlives any single button, so
// callbacks given to it must not assume that the button still exists.
TRepeatTimer &SpinRepeatTimer()
{
    static TRepeatTimer timer;
    return timer;
}

// --- TSpinBtn ---

TSpinBtn::TSpinBtn(QWidget *parent, TSpinBtnKind kind)
    : QWidget(parent)
    , FBtnKind(kind)
{
    setFocusPolicy(Qt::NoFocus);
    if (kind == sbkVertUp || kind == sbkVertDown)
        resize(14, 11);
    else
        resize(11, 22);
}

void TSpinBtn::SetState(TSpinBtnState state)
{
    if (state == FBtnState)
        return;
    FBtnState = state;
    update();
}

void TSpinBtn::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        SetState(!isEnabled() ? sbsDisabled : FDown ? sbsPressed : sbsNormal);
}

void TSpinBtn::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    // The first step happens at once, on the press, and OnBtnDown follows it. FDown keeps a second
    // press from counting while the button is already held.
    if (event->button() == Qt::LeftButton && !FDown) {
        FDown = true;
        FBtnState = sbsPressed;
        if (OnClick)
            OnClick(this);
        update();
        if (OnBtnDown)
            OnBtnDown(this, true);
    }
    if (AutoRepeat) {
        // The guarded pointer turns null when the button is destroyed, so a late tick of the
        // shared timer does nothing. The condition needs the pressed state as well as FDown:
        // leaveEvent resets the state while FDown stays set, and enterEvent restores it.
        QPointer<TSpinBtn> self(this);
        SpinRepeatTimer().Start(
            this, [self] { return self && self->FBtnState == sbsPressed && self->FDown; },
            [self] {
                if (self && self->OnClick)
                    self->OnClick(self);
            });
    }
}

void TSpinBtn::mouseReleaseEvent(QMouseEvent *event)
{
    // Stopped before the enabled check, so that repeating also ends for a button that was disabled
    // while held down.
    SpinRepeatTimer().Stop();
    if (!isEnabled())
        return;
    FDown = false;
    const QPoint p = event->position().toPoint();
    const bool inside = p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() <= height();
    FBtnState = inside ? sbsHot : sbsNormal;
    update();
    if (OnBtnUp)
        OnBtnUp(this, true);
}

void TSpinBtn::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (isEnabled()) {
        FBtnState = FDown ? sbsPressed : sbsHot;
        // The classic painting below tells only pressed and enabled apart, so hot and normal look
        // the same there.
        if (StyleServicesEnabled())
            update();
    }
}

void TSpinBtn::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (isEnabled()) {
        FBtnState = sbsNormal;
        if (StyleServicesEnabled())
            update();
    }
}

void TSpinBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TRect r = Rect(0, 0, width(), height());
    if (StyleServicesEnabled()) {
        QStyleOptionButton option;
        option.initFrom(this);
        // Clears what initFrom took from the widget, so that the button's own state decides
        // between sunken, raised and hot.
        option.state = QStyle::State_None;
        if (FBtnState != sbsDisabled && isEnabled())
            option.state |= QStyle::State_Enabled;
        option.state |= FBtnState == sbsPressed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (FBtnState == sbsHot)
            option.state |= QStyle::State_MouseOver;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
        DrawArrow(painter, rect(), FBtnKind,
                  palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                  QPalette::ButtonText));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    const bool pushed = FBtnState == sbsPressed;
    DrawPushButtonFrame(painter, r, pushed);
    QRect box = rect();
    if (pushed)
        box.translate(1, 1);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        // The light arrow goes first, one pixel down and right, and the dark one over it; together
        // they give the etched look of a disabled button. In the reverse order the light arrow
        // would cover the dark one.
        DrawArrow(painter, box.translated(1, 1), FBtnKind, SysColor(clBtnHighlight));
        DrawArrow(painter, box, FBtnKind, SysColor(clBtnShadow));
    } else {
        DrawArrow(painter, box, FBtnKind, SysColor(clBtnText));
    }
}

// --- TCustomUpDown ---

TCustomUpDown::TCustomUpDown(QWidget *parent)
    : QWidget(parent)
    , FBtnDown(new TSpinBtn(this, sbkVertDown))
    , FBtnUp(new TSpinBtn(this, sbkVertUp))
{
    setFocusPolicy(Qt::NoFocus);
    FBtnUp->setObjectName(QStringLiteral("BtnUp"));
    FBtnDown->setObjectName(QStringLiteral("BtnDown"));
    FBtnUp->OnClick = [this](QObject *) {
        Step(true);
    };
    FBtnDown->OnClick = [this](QObject *) {
        Step(false);
    };
    // Pressing notes the position and marks the button as held. While that mark is set, AfterStep
    // reports OnChangeValue for steps but holds OnAfterChanging back.
    auto down = [this](TSpinBtn *, bool) {
        FOldValue = PositionValue();
        FBtnIsDown = true;
    };
    auto up = [this](TSpinBtn *, bool) {
        FBtnIsDown = false;
    };
    FBtnUp->OnBtnDown = down;
    FBtnDown->OnBtnDown = down;
    FBtnUp->OnBtnUp = up;
    FBtnDown->OnBtnUp = up;
    resize(13, 20);
}

TCustomUpDown::~TCustomUpDown()
{
    if (FAssociate)
        FAssociate->removeEventFilter(this);
}

void TCustomUpDown::SetAssociate(QLineEdit *value)
{
    // The old edit is released completely before the new one is looked at. An edit that is not
    // acceptable therefore leaves the control with no associate rather than with the previous one.
    if (FAssociate) {
        FAssociate->removeEventFilter(this);
        disconnect(FAssociate, nullptr, this, nullptr);
    }
    FAssociate = nullptr;
    if (!Acceptable(this, value))
        return;
    FAssociate = value;
    value->installEventFilter(this);
    connect(value, &QLineEdit::textChanged, this, [this] {
        // Counts as typing only when the edit has the focus and the text was not written by
        // Update, which sets FUpdating around its own write. Without that flag every step would
        // look like user input and be reported again on leaving the edit.
        if (FHasFocus && !FUpdating) {
            FUserChanged = true;
            if (OnChangeText)
                OnChangeText(this);
        }
    });
    Place();
}

void TCustomUpDown::SetAlignButton(TUDAlignButton value)
{
    FAlignButton = value;
    Place();
}

// Puts the control against the edit's left or right side and keeps its own y. With the edit at x
// 50 and 60 wide, a control 13 wide goes to x 37 or x 110.
void TCustomUpDown::Place()
{
    if (!FAssociate)
        return;
    move(FAlignButton == udLeft ? FAssociate->x() - width() : FAssociate->x() + FAssociate->width(),
         y());
}

void TCustomUpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Both buttons get the same height, so an odd height leaves one free row between them. The
    // classic look needs a gap at even heights too: at height 20 the buttons are 9 high and start
    // at 0 and 11, leaving two rows.
    int half = height() / 2;
    if (!StyleServicesEnabled() && height() % 2 == 0)
        half -= 1;
    FBtnUp->setGeometry(0, 0, width(), half);
    FBtnDown->setGeometry(0, height() - half, width(), half);
}

void TCustomUpDown::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        FBtnUp->setEnabled(isEnabled());
        FBtnDown->setEnabled(isEnabled());
    }
}

void TCustomUpDown::Click(TUDBtnType button)
{
    if (OnClick)
        OnClick(this, button);
    // The buttons take no focus themselves. Moving it into the edit makes text typed after a click
    // count as user input, since that depends on FHasFocus.
    if (FAssociate && !FAssociate->hasFocus())
        FAssociate->setFocus(Qt::OtherFocusReason);
}

// Takes the position from before the step and compares it with the one now shown, so a refused
// step, or one that stops at the end of the range, reports no change of value.
void TCustomUpDown::AfterStep(double before)
{
    const double now = PositionValue();
    if (now != before && OnChangeValue)
        OnChangeValue(this);
    if (!FBtnIsDown && now != FOldValue && OnAfterChanging)
        OnAfterChanging(this);
}

// Reports a commit, but only if the user typed something since the last one; steps have already
// reported their own changes. The mark is cleared last, also when nothing changed or the value was
// refused.
void TCustomUpDown::FinishCommit(bool changed)
{
    if (!FUserChanged)
        return;
    if (changed) {
        if (OnChangeValue)
            OnChangeValue(this);
        if (OnAfterChanging)
            OnAfterChanging(this);
    }
    FUserChanged = false;
}

// Queued, because the commit runs while the edit is still losing the focus; setting it back right
// away would interfere with the change in progress. The pointer is guarded since the edit may be
// gone by the time the call runs.
void TCustomUpDown::RefocusAssociate()
{
    QPointer<QLineEdit> associate = FAssociate;
    QMetaObject::invokeMethod(
        this,
        [associate] {
            if (associate)
                associate->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

bool TCustomUpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != FAssociate)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!ArrowKeys || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
            break;
        // Auto-repeat sends more presses while the key is held. Only the first records the old
        // value, so the release compares with the position before the whole run.
        if (!FBtnIsDown)
            FOldValue = PositionValue();
        FBtnIsDown = true;
        const bool up = key->key() == Qt::Key_Up;
        (up ? FBtnUp : FBtnDown)->SetState(sbsPressed);
        Step(up);
        return true;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!ArrowKeys || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
            break;
        // Auto-repeat can send releases in the middle of a hold; they are swallowed without ending
        // it. Holding Up from 5 to 9 with an increment of 1 thus gives four OnChangeValue calls
        // and one OnAfterChanging at the real release.
        if (key->isAutoRepeat())
            return true;
        FBtnIsDown = false;
        (key->key() == Qt::Key_Up ? FBtnUp : FBtnDown)->SetState(sbsNormal);
        if (PositionValue() != FOldValue && OnAfterChanging)
            OnAfterChanging(this);
        return true;
    }
    case QEvent::FocusIn:
        FHasFocus = true;
        break;
    case QEvent::FocusOut: {
        auto *focus = static_cast<QFocusEvent *>(event);
        // A focus loss that does not qualify keeps FHasFocus and commits nothing, so the typed
        // text stays pending.
        if (!TNumInputEdit::FocusMovesInsideWindow(FAssociate, focus))
            break;
        FHasFocus = false;
        // CommitExit delivers the event to the edit itself, at the moment it needs. Returning true
        // then keeps the edit from getting it a second time.
        CommitExit(event);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// --- TUpDownInt ---

TUpDownInt::TUpDownInt(QWidget *parent)
    : TCustomUpDown(parent)
{
}

// Reads the edit afresh: blank counts as 0, and text that is no 32-bit integer falls back to the
// stored position. The locale's group separators are removed first because toInt does not accept
// them, so "1.234" under a German locale reads as 1234.
int32_t TUpDownInt::Position() const
{
    if (!Associate())
        return FPosition;
    if (auto *edit = qobject_cast<TNumEdit *>(Associate()))
        if (edit->text().trimmed().isEmpty())
            return 0;
    QString text = Associate()->text().trimmed();
    text.remove(QLocale().groupSeparator());
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int32_t value = text.toInt(&ok);
    return ok ? value : FPosition;
}

void TUpDownInt::SetPosition(int32_t value)
{
    if (value != FPosition)
        FPosition = value > FMax ? FMax : value < FMin ? FMin : value;
    Update();
}

void TUpDownInt::SetMin(int32_t value)
{
    FMin = value;
    // Keeps the minimum below the maximum by moving the value just set, not the other bound: a
    // minimum of 200 against a maximum of 100 becomes 99. The 64-bit detour avoids overflow at the
    // smallest integer.
    if (FMin > FMax)
        FMin = int32_t(std::max<int64_t>(int64_t(FMax) - 1, INT32_MIN));
}

void TUpDownInt::SetMax(int32_t value)
{
    FMax = value;
    if (FMax < FMin)
        FMax = int32_t(std::min<int64_t>(int64_t(FMin) + 1, INT32_MAX));
}

void TUpDownInt::Update()
{
    QLineEdit *associate = Associate();
    if (!associate)
        return;
    FUpdating = true;
    if (auto *edit = qobject_cast<TNumEdit *>(associate))
        edit->SetValue(FPosition);
    else
        associate->setText(QString::number(FPosition));
    FUpdating = false;
}

// OnChanging can refuse outright; OnBeforeChanging is asked only if it did not, and gets the value
// too. Callers store whatever the variable holds afterwards, so they must pass the one they go on
// to use.
bool TUpDownInt::CanChange(int32_t &newValue)
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    if (allow && OnBeforeChanging)
        OnBeforeChanging(this, allow, newValue);
    return allow;
}

bool TUpDownInt::ValueIsOK()
{
    int32_t value = Position();
    // The range comes first, so the handlers are not asked about a value outside it. For a value
    // inside it, this query does call them.
    return value >= FMin && value <= FMax && CanChange(value);
}

void TUpDownInt::Step(bool up)
{
    int64_t delta = FIncrement;
    const Qt::KeyboardModifiers modifiers = Modifiers();
    // Shift takes precedence over Ctrl. Ctrl needs an increment of at least 10, as the integer
    // division would otherwise give 0 and the step would do nothing: 25 becomes 2, while 5 stays
    // 5.
    if (modifiers & Qt::ShiftModifier)
        delta = int64_t(FIncrement) * 10;
    else if ((modifiers & Qt::ControlModifier) && FIncrement >= 10)
        delta = FIncrement / 10;
    const int32_t before = StepBy(up ? delta : -delta);
    // The click is reported even when the step was refused or changed nothing; AfterStep then
    // decides about the change events.
    Click(up ? btNext : btPrev);
    AfterStep(before);
}

int32_t TUpDownInt::StepBy(int64_t delta)
{
    // 64 bits, so that a step past either end of the 32-bit range stops or wraps there.
    const int32_t before = Position();
    const int64_t asked = int64_t(before) + delta;
    // With a maximum of 100, a step of 10 from 95 asks for 105. It stops at 100, or with Wrap goes
    // to the minimum, and OnWrap is then told the 105 that was asked for.
    int64_t next = asked;
    if (next < FMin)
        next = Wrap ? FMax : FMin;
    else if (next > FMax)
        next = Wrap ? FMin : FMax;
    int32_t value = int32_t(next);
    if (CanChange(value)) {
        FPosition = value;
        Update();
        if (Wrap && next != asked && OnWrap)
            OnWrap(this, int32_t(std::clamp<int64_t>(asked, INT32_MIN, INT32_MAX)));
    }
    return before;
}

void TUpDownInt::ValueInc()
{
    // Steps from code ignore Shift and Ctrl, report no click and leave the focus where it is.
    AfterStep(StepBy(FIncrement));
}

void TUpDownInt::ValueDec()
{
    AfterStep(StepBy(-int64_t(FIncrement)));
}

void TUpDownInt::Commit(int32_t value)
{
    bool changed = false;
    if (CanChange(value)) {
        // Worked out before FPosition is overwritten, or the comparison would always find them
        // equal.
        changed = value != FPosition && value >= FMin && value <= FMax;
        FPosition = value;
        Update();
    } else {
        RefocusAssociate();
    }
    FinishCommit(changed);
}

void TUpDownInt::CommitExit(QEvent *event)
{
    auto *edit = qobject_cast<TNumEdit *>(Associate());
    // Calling event() directly, not through sendEvent, bypasses the event filters; otherwise the
    // event would come back into eventFilter and commit again. The call is virtual, so the edit's
    // own handling still runs.
    QObject *target = Associate();
    if (edit && edit->CheckRange()) {
        // The edit validates first; a blank it allows leaves the position alone.
        static_cast<QObject *>(target)->event(event);
        if (!(edit->BlankAllowed() && edit->text().isEmpty()))
            Commit(Position());
        return;
    }
    // Here the commit comes first, so that listeners to the edit's editingFinished signal, which
    // follows from the focus loss, find the committed text.
    Commit(CheckValue(Position()));
    static_cast<QObject *>(target)->event(event);
}

// --- TUpDownFloat ---

TUpDownFloat::TUpDownFloat(QWidget *parent)
    : TCustomUpDown(parent)
{
}

// Uses the locale's decimal sign but no group separators: 1234.5 with two decimals gives "1234,50"
// under a German locale.
QString TUpDownFloat::Formatted(double value) const
{
    QString text = QLocale().toString(value, 'f', FPrecision);
    return text.remove(QLocale().groupSeparator());
}

double TUpDownFloat::Position() const
{
    if (!Associate())
        return FPosition;
    if (auto *edit = qobject_cast<TFloatEdit *>(Associate()))
        return edit->Value();
    QString text = Associate()->text().trimmed();
    text.remove(QLocale().groupSeparator());
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    return ok ? value : FPosition;
}

void TUpDownFloat::SetPosition(double value)
{
    if (value != FPosition)
        FPosition = value > FMax ? FMax : value < FMin ? FMin : value;
    Update();
}

void TUpDownFloat::SetMin(double value)
{
    FMin = value;
    if (FMin > FMax)
        FMin = FMax - 1;
}

void TUpDownFloat::SetMax(double value)
{
    FMax = value;
    if (FMax < FMin)
        FMax = FMin + 1;
}

void TUpDownFloat::SetPrecision(TPrecision value)
{
    // Up to seven decimals. The format text follows the precision: 0 gives "#0" and 3 gives
    // "#0.000".
    FPrecision = std::clamp(value, 0, 7);
    FFormat = FPrecision == 0 ? QStringLiteral("#0")
                              : QStringLiteral("#0.") + QString(FPrecision, QLatin1Char('0'));
    Update();
}

void TUpDownFloat::Update()
{
    QLineEdit *associate = Associate();
    if (!associate)
        return;
    FUpdating = true;
    if (auto *edit = qobject_cast<TFloatEdit *>(associate))
        edit->SetValue(FPosition);
    else if (auto *numEdit = qobject_cast<TNumEdit *>(associate))
        numEdit->SetValue(int32_t(Round(FPosition)));
    else
        associate->setText(Formatted(FPosition));
    FUpdating = false;
}

bool TUpDownFloat::CanChange(double &newValue)
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    if (allow && OnBeforeChanging)
        OnBeforeChanging(this, allow, newValue);
    return allow;
}

bool TUpDownFloat::ValueIsOK()
{
    double value = Position();
    return value >= FMin && value <= FMax && CanChange(value);
}

void TUpDownFloat::Step(bool up)
{
    double delta = FIncrement;
    const Qt::KeyboardModifiers modifiers = Modifiers();
    // A tenth only while it stays a shown digit.
    static const double tenthFrom[] = {10, 1, 0.1, 0.01};
    // With two decimals the threshold is 0.1: an increment of 0.1 becomes 0.01 under Ctrl, the
    // last digit shown, while 0.05 stays as it is. The factor just below 1 absorbs rounding errors
    // in the increment. The test for at most three decimals also keeps the index inside the
    // four-entry table.
    if (modifiers & Qt::ShiftModifier)
        delta = FIncrement * 10;
    else if ((modifiers & Qt::ControlModifier) && FPrecision <= 3
             && FIncrement >= tenthFrom[FPrecision] * (1 - 1e-9))
        delta = FIncrement / 10;
    if (!up)
        delta = -delta;
    const double before = Position();
    double next = before + delta;
    if (next < FMin)
        next = Wrap ? FMax : FMin;
    else if (next > FMax)
        next = Wrap ? FMin : FMax;
    if (CanChange(next)) {
        FPosition = next;
        Update();
    }
    Click(up ? btNext : btPrev);
    AfterStep(before);
}

void TUpDownFloat::Commit(double value)
{
    bool changed = false;
    if (CanChange(value)) {
        changed = value != FPosition && value >= FMin && value <= FMax;
        FPosition = value;
        Update();
    } else {
        RefocusAssociate();
    }
    FinishCommit(changed);
}

void TUpDownFloat::CommitExit(QEvent *event)
{
    auto *edit = qobject_cast<TFloatEdit *>(Associate());
    QObject *target = Associate();
    if (edit && edit->CheckRange()) {
        static_cast<QObject *>(target)->event(event);
        Commit(Position());
        return;
    }
    Commit(CheckValue(Position()));
    static_cast<QObject *>(target)->event(event);
}

// --- TMyUpDown ---

TMyUpDown::TMyUpDown(QWidget *parent)
    : QWidget(parent)
    , FBtnUp(new TSpinBtn(this, sbkVertUp))
    , FBtnDown(new TSpinBtn(this, sbkVertDown))
{
    setFocusPolicy(Qt::NoFocus);
    FBtnUp->setObjectName(QStringLiteral("BtnUp"));
    FBtnDown->setObjectName(QStringLiteral("BtnDown"));
    FBtnUp->OnClick = [this](QObject *) {
        ClickUp();
    };
    FBtnDown->OnClick = [this](QObject *) {
        ClickDown();
    };
    // One and a half times as high as wide: a scroll bar extent of 16 gives 16 x 24.
    resize(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent),
           int(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 1.5));
}

int32_t TMyUpDown::Position() const
{
    if (!FAssociate)
        return FPosition;
    const QString text = FAssociate->text();
    if (FThousands)
        return DigitsToIntDef(text, FPosition);
    bool ok = false;
    const int32_t value = text.trimmed().toInt(&ok);
    return ok ? value : FPosition;
}

void TMyUpDown::ShowInAssociate()
{
    if (!FAssociate)
        return;
    FAssociate->setText(FThousands ? IntToStrThousands(FPosition) : QString::number(FPosition));
}

void TMyUpDown::SetPosition(int32_t value)
{
    // Compared with what the buddy shows, which the user may have typed over.
    const int32_t current = Position();
    // Both must match. If the user typed 7 over a stored 5, setting 7 still has to store it, and
    // setting 5 still has to rewrite the text.
    if (value == current && value == FPosition)
        return;
    if (!CanChange(value,
                   int32_t(std::clamp<int64_t>(int64_t(value) - current, INT32_MIN, INT32_MAX))))
        return;
    FPosition = value;
    ShowInAssociate();
}

void TMyUpDown::SetThousands(bool value)
{
    FThousands = value;
    ShowInAssociate();
}

void TMyUpDown::SetOrientation(TUDOrientation value)
{
    if (value == FOrientation)
        return;
    FOrientation = value;
    // Deleted later, not at once, because this may be called from the click handler of one of
    // these very buttons.
    FBtnUp->deleteLater();
    FBtnDown->deleteLater();
    const bool vertical = value == udVertical;
    FBtnUp = new TSpinBtn(this, vertical ? sbkVertUp : sbkHorzUp);
    FBtnDown = new TSpinBtn(this, vertical ? sbkVertDown : sbkHorzDown);
    FBtnUp->OnClick = [this](QObject *) {
        ClickUp();
    };
    FBtnDown->OnClick = [this](QObject *) {
        ClickDown();
    };
    // Children added to a parent that is already visible stay hidden until they are shown.
    FBtnUp->show();
    FBtnDown->show();
    resize(height(), width());
}

void TMyUpDown::SetAssociate(QLineEdit *value)
{
    // Checked before the old edit is let go, so that the exception leaves the existing binding
    // untouched.
    CheckNotBound<TMyUpDown>(this, value);
    if (FAssociate)
        FAssociate->removeEventFilter(this);
    FAssociate = nullptr;
    if (!Acceptable(this, value))
        return;
    FAssociate = value;
    value->installEventFilter(this);
    value->setText(QString::number(FPosition));
}

bool TMyUpDown::CanChange(int32_t newValue, int32_t delta)
{
    bool allow = true;
    TUpDownDirection direction = updNone;
    // A step beyond the range has no direction: asking for 105 by a step of 5 with a maximum of
    // 100 reports updNone, along with the 105.
    if ((newValue < FMin && delta < 0) || (newValue > FMax && delta > 0))
        direction = updNone;
    else if (delta < 0)
        direction = updDown;
    else if (delta > 0)
        direction = updUp;
    if (OnChanging)
        OnChanging(this, allow);
    // Asked even after OnChanging refused, with that answer passed along in allow.
    if (OnChangingEx)
        OnChangingEx(this, allow, newValue, direction);
    return allow;
}

void TMyUpDown::StepBy(int64_t delta, TUDBtnType button)
{
    // 32 bits throughout, computed in 64 so that no step wraps at the type's ends.
    const int32_t before = Position();
    int64_t next = int64_t(before) + delta;
    const int32_t stepDelta = int32_t(std::clamp<int64_t>(delta, INT32_MIN, INT32_MAX));
    const int32_t asked = int32_t(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX));
    // The handlers see the number asked for, before it is limited or wrapped. A refusal leaves
    // both the position and the text alone.
    if (!CanChange(asked, stepDelta))
        return;
    if (next > FMax)
        next = Wrap ? FMin : FMax;
    else if (next < FMin)
        next = Wrap ? FMax : FMin;
    FPosition = int32_t(next);
    ShowInAssociate();
    // At the end of the range without Wrap the position stays the same, so neither the click nor
    // the change is reported.
    if (FPosition != before) {
        if (OnClick)
            OnClick(this, button);
        if (OnChange)
            OnChange(this);
    }
}

void TMyUpDown::ClickUp()
{
    StepBy(FIncrement, btNext);
}

void TMyUpDown::ClickDown()
{
    // Widened before the sign change, since the smallest 32-bit integer has no positive
    // counterpart.
    StepBy(-int64_t(FIncrement), btPrev);
}

bool TMyUpDown::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the edit's own destruction sends events through this filter while it is
    // only a QWidget any more, and looking at it as a line edit then is undefined.
    if (event->type() == QEvent::KeyPress && ArrowKeys && watched == FAssociate) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            key == Qt::Key_Up ? ClickUp() : ClickDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMyUpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The second button takes the odd pixel, so no gap remains: at width 25 Down gets 12 on the
    // left and Up gets 13 on the right.
    if (FOrientation == udVertical) {
        const int half = height() / 2;
        FBtnUp->setGeometry(0, 0, width(), half);
        FBtnDown->setGeometry(0, half, width(), height() - half);
    } else {
        const int half = width() / 2;
        FBtnDown->setGeometry(0, 0, half, height());
        FBtnUp->setGeometry(half, 0, width() - half, height());
    }
}

} // namespace opv
