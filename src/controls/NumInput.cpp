/*
 * Builds a number field from an edit and a spin control, with one shared base and an integer and a
 * floating-point variant. The derived constructor creates and associates the two parts, then calls
 * Attach, which routes their events into the base. New values go in through the spin part and are
 * read back from the edit, so comparisons see what the text can express. Two remembered values
 * steer the behaviour: one is taken on entry or at the start of a drag and tells whether something
 * changed since, the other is what Escape restores. Leaving the field validates, notifies and, on
 * failure, brings the focus back. The free functions at the end let a dialog trigger those exit
 * and enter steps for its active control.
 */
#include "controls/NumInput.h"

#include "base/Rounding.h"
#include "controls/VisualStyles.h"
#include "gdiplus/NamedColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace opv {

namespace {

// The field an active control belongs to, or nullptr.
TCustomInput *FieldOf(QWidget *control)
{
    // The focus sits in the inner edit, so the field is looked for one level up. A control whose
    // parent is no number field gives nullptr, which the callers treat as nothing to do.
    return control ? qobject_cast<TCustomInput *>(control->parentWidget()) : nullptr;
}

// Formats in the user's locale with a fixed number of decimals, then drops the grouping: in an
// English locale 1234.5 with precision 2 becomes 1,234.50 and then 1234.50.
QString FloatText(double value, TPrecision precision)
{
    QString text = QLocale().toString(value, 'f', precision);
    return text.remove(QLocale().groupSeparator());
}

} // namespace

// --- TCustomInput ---

TCustomInput::TCustomInput(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(62, 24);
}

// Has to run after the derived class has created both parts, because the handlers and ReLayout use
// them. The handlers capture this as a raw pointer, which is why the derived destructors call
// Detach.
void TCustomInput::Attach(TNumInputEdit *edit, TCustomUpDown *upDown)
{
    FEdit = edit;
    FUpDown = upDown;
    edit->setObjectName(QStringLiteral("FEdit"));
    upDown->setObjectName(QStringLiteral("FUpDown"));
    edit->setFrame(false);
    edit->SetAlignment(taRightJustify);
    setFocusProxy(edit);
    edit->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers shift) {
        EditKeyDown(key, shift);
    };
    edit->OnKeyPress = [this](QObject *, QChar &key) {
        EditKeyPress(key);
    };
    edit->OnKeyUp = [this](QObject *, int &key, Qt::KeyboardModifiers shift) {
        EditKeyUp(key, shift);
    };
    edit->OnEnter = [this](QObject *) {
        EditEnter();
    };
    edit->OnExit = [this](QObject *) {
        EditExit();
    };
    // The bar is drawn from the edit's content, so typing has to repaint it. With the bar hidden
    // nothing outside the edit depends on the text.
    edit->OnChange = [this](QObject *) {
        if (FShowScrollbar)
            update();
    };
    upDown->OnClick = [this](QObject *, TUDBtnType button) {
        BtnClick(button);
    };
    upDown->OnChangeText = [this](QObject *) {
        update();
        if (OnChangeText)
            OnChangeText(this);
    };
    upDown->OnChangeValue = [this](QObject *) {
        NotifyValueChange();
    };
    upDown->OnAfterChanging = [this](QObject *) {
        if (OnAfterChanging)
            OnAfterChanging(this);
    };
    // While the discard button has the focus the program is not asked, so allow keeps the value
    // the spin part passed in.
    upDown->OnChanging = [this](QObject *, bool &allow) {
        if (OnChanging && !CancelButtonFocusing())
            OnChanging(this, allow);
    };
    ReLayout();
}

// Called from the derived destructors, not the base one: the handlers end in virtual methods such
// as ValidateValue, whose overrides are gone once the base destructor runs. The edit is a child
// widget and outlives that moment.
void TCustomInput::Detach()
{
    FEdit->OnKeyDown = nullptr;
    FEdit->OnKeyPress = nullptr;
    FEdit->OnKeyUp = nullptr;
    FEdit->OnEnter = nullptr;
    FEdit->OnExit = nullptr;
    FEdit->OnChange = nullptr;
    FUpDown->SetAssociate(nullptr);
}

QString TCustomInput::Text() const
{
    return FEdit->text();
}

int32_t TCustomInput::SelStart() const
{
    return FEdit->cursorPosition();
}

void TCustomInput::SetSelStart(int32_t position)
{
    FEdit->deselect();
    FEdit->setCursorPosition(position);
}

void TCustomInput::SelectAll()
{
    FEdit->selectAll();
}

void TCustomInput::SetFocus()
{
    FEdit->setFocus(Qt::OtherFocusReason);
}

void TCustomInput::SetReadOnly(bool value)
{
    FReadOnly = value;
    // Either flag locks the text. Just ReadOnly disables the buttons as well, so a field with
    // NoEditing can still be changed by the spin part or the bar.
    FEdit->setReadOnly(FReadOnly || FNoEditing);
    // A disabled field leaves its spin part alone here; changeEvent combines both states once the
    // field is enabled again.
    if (isEnabled())
        FUpDown->setEnabled(!FReadOnly);
}

void TCustomInput::SetNoEditing(bool value)
{
    FNoEditing = value;
    FEdit->setReadOnly(FReadOnly || FNoEditing);
    QPalette palette = FEdit->palette();
    palette.setColor(QPalette::Base, SysColor(value ? clBtnFace : clWindow));
    FEdit->setPalette(palette);
    update();
}

void TCustomInput::SetShowButtons(bool value)
{
    FShowButtons = value;
    FUpDown->setVisible(value);
    FEdit->SetBtnDigit(value ? FEdit->BtnDigit() : 0);
    ReLayout();
}

void TCustomInput::SetShowScrollbar(bool value)
{
    FShowScrollbar = value;
    ReLayout();
}

bool TCustomInput::CancelButtonFocusing() const
{
    // FCancelButton is a QPointer, so a button that has been destroyed reads as null and counts as
    // not focused.
    return FCancelButton && FCancelButton->hasFocus();
}

void TCustomInput::NotifyValueChange()
{
    update(); // Change
    if (OnChangeValue)
        OnChangeValue(this);
}

void TCustomInput::ReLayout()
{
    // A resize or font change can arrive before Attach has set the parts.
    if (!FEdit)
        return;
    TRect r = Rect(2, 2, width() - 2, height() - 2);
    // The bar takes 4 pixels off the edit. In a field 24 high the inner area runs from 2 to 22, so
    // the edit gets 16 and the bar the rows from 18 to 22.
    const int32_t h = r.Height() - (FShowScrollbar ? 4 : 0);
    const int32_t spinWidth = FUpDown->width();
    if (FShowButtons)
        FEdit->setGeometry(r.Left, r.Top, r.Width() - spinWidth - 2, h);
    else
        FEdit->setGeometry(r.Left, r.Top, r.Width(), h);
    const QRect edit = FEdit->geometry();
    // QRect::bottom() is the last row inside the rectangle, so one is added to start the bar
    // directly below the edit.
    FScrollRect = FShowScrollbar
        ? Rect(edit.left(), edit.bottom() + 1, edit.left() + edit.width() + 2, r.Bottom)
        : TRect();
    if (FShowButtons) {
        // The buttons reach further out than the edit: one pixel on each side with a themed frame,
        // two pixels at top and bottom with the classic one.
        if (StyleServicesEnabled())
            r = Rect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1);
        else
            r = Rect(r.Left, r.Top - 2, r.Right, r.Bottom + 2);
        // Taller fields keep the buttons at 33 pixels and centre them. A themed field 60 high
        // leaves 58, so they start (58 - 33) / 2 = 12 pixels below the top of that area.
        const int32_t spinHeight = r.Height() > 33 ? 33 : r.Height();
        FUpDown->setGeometry(r.Right - spinWidth, r.Top + (r.Height() - spinHeight) / 2, spinWidth,
                             spinHeight);
    }
    update();
}

void TCustomInput::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ReLayout();
}

void TCustomInput::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && FEdit) {
        // Enabling the field must not revive the buttons of a read-only one, so both conditions
        // are combined.
        FUpDown->setEnabled(isEnabled() && !FReadOnly);
        update();
    } else if (event->type() == QEvent::FontChange && FEdit) {
        FEdit->setFont(font());
        ReLayout();
    }
}

void TCustomInput::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int32_t spinWidth = FShowButtons ? FUpDown->width() : 0;
    if (StyleServicesEnabled()) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = rect();
        frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
        if (FNoEditing)
            frame.state |= QStyle::State_ReadOnly;
        // Inset by one pixel to leave the outer edge to the style's frame, which is drawn
        // afterwards.
        painter.fillRect(rect().adjusted(1, 1, -1, -1),
                         SysColor(FNoEditing ? clBtnFace : clWindow));
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
    } else {
        TRect r = Rect(0, 0, width() - spinWidth, height());
        painter.fillRect(r.ToQRect(), SysColor(FNoEditing ? clBtnFace : clWindow));
        if (FNoEditing) {
            Frame3D(painter, r, SysColor(clBtnShadow), SysColor(clBtnHighlight), 1);
        } else {
            Frame3D(painter, r, SysColor(clBtnShadow), SysColor(clBtnHighlight), 1);
            Frame3D(painter, r, SysColor(cl3DDkShadow), SysColor(cl3DLight), 1);
        }
    }
    if (!FShowScrollbar || FScrollRect.IsEmpty())
        return;
    // The reverse of the field's own background choice, so that the unfilled part of the bar
    // stands out from it in both states.
    const QColor background = SysColor(FNoEditing ? clWindow : clBtnFace);
    // An allowed blank has no position between Min and Max, so the bar is drawn empty without
    // asking for a percentage.
    if (BlankAllowed() && FEdit->text().isEmpty()) {
        painter.fillRect(FScrollRect.ToQRect(), background);
        return;
    }
    const int32_t percent = GetScrollPercent();
    // Integer division rounds down: a bar 42 wide at 33 percent fills 13 pixels. The two
    // rectangles meet at this offset and do not overlap.
    const int32_t filled = FScrollRect.Width() * percent / 100;
    painter.fillRect(
        Rect(FScrollRect.Left + filled, FScrollRect.Top, FScrollRect.Right, FScrollRect.Bottom)
            .ToQRect(),
        background);
    if (percent > 0)
        painter.fillRect(
            Bounds(FScrollRect.Left, FScrollRect.Top, filled, FScrollRect.Height()).ToQRect(),
            isEnabled() ? SysColor(MixColors(SBColorMin, SBColorMax, percent))
                        : SysColor(clGrayText));
}

double TCustomInput::BarFraction(int32_t x) const
{
    const int32_t width = FScrollRect.Width();
    if (width <= 0)
        return -1;
    // With the bar starting at 2 and 40 wide, x = 12 gives 0.25. The value 1 needs x = 42, just
    // past the last pixel, so reaching Max exactly can take a drag beyond the right end.
    const float fraction = float(x - FScrollRect.Left) / float(width);
    return std::clamp(double(fraction), 0.0, 1.0);
}

void TCustomInput::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && FShowScrollbar && !FReadOnly
        && FScrollRect.ToQRect().contains(event->position().toPoint())) {
        // Must come before ScrollTo, which already changes the value on the press; afterwards the
        // starting value would be lost.
        StoreOldValue();
        ScrollTo(event->position().toPoint().x());
        FScrolling = true;
    }
}

void TCustomInput::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // The position is not tested against the bar: a drag that began there goes on outside it, and
    // BarFraction holds it at the ends.
    if (FScrolling && (event->buttons() & Qt::LeftButton))
        ScrollTo(event->position().toPoint().x());
}

void TCustomInput::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A press that began outside the bar leaves FScrolling false, so its release is ignored.
    if (event->button() != Qt::LeftButton || !FScrolling)
        return;
    FEdit->setFocus(Qt::MouseFocusReason);
    FScrolling = false;
    if (ValueChanged() && OnAfterChanging)
        OnAfterChanging(this);
}

void TCustomInput::BtnClick(TUDBtnType button)
{
    FBtnClicked = true;
    if (!FEdit->hasFocus())
        FEdit->setFocus(Qt::OtherFocusReason);
    if (OnBtnClick)
        OnBtnClick(this, button);
}

// OnKeyDown runs first and gets the key by reference, so a handler can replace it or set it to 0
// to suppress the field's own reaction. Page Up and Page Down jump straight to Max and Min, not by
// a larger step.
void TCustomInput::EditKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    if (key == Qt::Key_Escape) {
        Escape();
        key = 0;
        return;
    }
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        PageTo(key == Qt::Key_PageUp);
        return;
    }
    FBtnClicked = false;
}

void TCustomInput::EditKeyPress(QChar &key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
    // The order of the tests counts: ValidateValue may fill in or correct the text, and
    // ValueChanged must compare the result. After the notification the confirmed value becomes the
    // one Escape goes back to.
    if (key == QLatin1Char('\r') && ValidateValue() && ValueChanged()) {
        NotifyValueChange();
        StoreOrgValue();
    }
}

void TCustomInput::EditKeyUp(int &key, Qt::KeyboardModifiers shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
    // With AcceptReturn, releasing Enter runs the whole exit step although the focus stays, so
    // OnExit is raised too.
    if (AcceptReturn && (key == Qt::Key_Return || key == Qt::Key_Enter))
        EditExit();
}

void TCustomInput::EditEnter()
{
    // Taken before EnterEmpty, so that a value filled into an empty field is compared with what
    // was there on arrival.
    StoreOldValue();
    EnterEmpty();
    if (OnEnter)
        OnEnter(this);
}

void TCustomInput::EditExit()
{
    if (FEdit->HideSelection)
        FEdit->deselect();
    if (FCancelButton
        && (FCancelButton->hasFocus() || QApplication::focusWidget() == FCancelButton)) {
        // Leaving towards the discard button: the button learns the field, nothing is checked.
        FCancelButton->setProperty("Tag", QVariant::fromValue(QPointer<QObject>(this)));
        return;
    }
    // A valid exit notifies even when the value is the same as on entry; handlers of OnChangeValue
    // cannot take the call as proof of a change.
    if (ValidateValue()) {
        NotifyValueChange();
    } else {
        // The focus change is still under way here, so taking the focus back waits for the event
        // loop. The QPointer covers an edit destroyed before the queued call runs.
        QPointer<TNumInputEdit> edit(FEdit);
        QMetaObject::invokeMethod(
            this,
            [edit] {
                if (edit) {
                    edit->setFocus(Qt::OtherFocusReason);
                    edit->selectAll();
                }
            },
            Qt::QueuedConnection);
    }
    // Raised after a failed check as well, although the focus is about to return.
    if (OnExit)
        OnExit(this);
}

// Sets one bound in both parts. With AutoRange a position outside it is moved and reported:
// lowering Max to 50 turns 80 into 50. Without AutoRange the 80 stays and is met by the range
// check on leaving.
template<class Spin, class EditType, class T>
void TCustomInput::SetBound(Spin *spin, EditType *edit, T value, bool minimum)
{
    if (minimum)
        spin->SetMin(value);
    else
        spin->SetMax(value);
    // Read back from the spin part, so that the comparison and the edit use the bound it really
    // holds.
    const T bound = minimum ? spin->Min() : spin->Max();
    const T position = spin->Position();
    if (AutoRange && (minimum ? position < bound : position > bound)) {
        spin->SetPosition(bound);
        NotifyValueChange();
    }
    if (minimum)
        edit->SetMinValue(bound);
    else
        edit->SetMaxValue(bound);
    update();
}

template<class Spin, class T, class Before>
void TCustomInput::PageWith(Spin *spin, T value, const Before &before)
{
    bool allow = true;
    // The handler receives value by reference and may substitute another one, or clear allow to
    // stop the jump.
    if (before && !CancelButtonFocusing())
        before(this, allow, value);
    if (!allow)
        return;
    const T old = spin->Position();
    spin->SetPosition(value);
    // Compared after setting, so a jump that leaves the position where it was, such as Page Up at
    // Max, raises nothing.
    if (spin->Position() != old) {
        NotifyValueChange();
        if (OnAfterChanging)
            OnAfterChanging(this);
    }
}

template<class Field, class T> void TCustomInput::ScrollToValue(Field &field, T value)
{
    bool allow = true;
    if (field.OnBeforeChanging && !CancelButtonFocusing())
        field.OnBeforeChanging(this, allow, value);
    if (!allow)
        return;
    // Neighbouring pixels often map to the same value; comparing what the field reads back avoids
    // a notification for each of those moves. PlaceValue is used instead of SetValue so that
    // Escape can still undo the drag.
    const T before = field.Value();
    field.PlaceValue(value);
    if (field.Value() != before)
        NotifyValueChange();
}

// Decides whether the text may stand. With 0 to 100 and 150 typed, an OnRangeError handler is told
// and the check fails, even under AutoRange. Without a handler the sound is played; AutoRange then
// writes 100 and passes, otherwise the check fails.
template<class Field, class EditType> bool TCustomInput::ValidateWith(Field &field, EditType &edit)
{
    if (BlankAllowed() && edit.text().isEmpty())
        return true;
    // Where a blank is not allowed, empty text becomes Min and is then checked like typed input.
    if (edit.text().isEmpty())
        edit.SetValue(field.Min());
    const auto value = edit.Value();
    if (value >= field.Min() && value <= field.Max())
        return true;
    if (field.DoRangeError(value))
        return false;
    PlayErrorSound(SoundOnError);
    if (!AutoRange)
        return false;
    edit.SetValue(value < field.Min() ? field.Min() : field.Max());
    return true;
}

// Reports a value out of range but corrects nothing and moves no focus. OnlyMax lets values below
// Min pass, which suits a check during typing: with Min 10, the 1 of an unfinished 15 is not
// reported.
template<class Field> void TCustomInput::CheckRangeWith(Field &field, bool OnlyMax)
{
    if (!OnRangeError)
        return;
    const auto value = field.Value();
    if (value > field.Max() || (value < field.Min() && !OnlyMax))
        field.DoRangeError(value);
}

// --- TIntInput ---

TIntInput::TIntInput(QWidget *parent)
    : TCustomInput(parent)
    , FNumEdit(new TNumEdit(this))
    , FSpin(new TUpDownInt(this))
{
    FNumEdit->SetCheckRange(true);
    FNumEdit->resize(49, 14);
    FNumEdit->SetIncrement(1);
    FSpin->resize(FSpin->width(), 22);
    FSpin->SetAssociate(FNumEdit);
    FSpin->OnBeforeChanging = [this](QObject *, bool &allow, int32_t &value) {
        if (OnBeforeChanging && !CancelButtonFocusing())
            OnBeforeChanging(this, allow, value);
    };
    // The edit announces its increment as a double while this spin part steps in whole numbers, so
    // it is rounded.
    FNumEdit->OnIncrementChanged = [this](QObject *, double increment) {
        FSpin->SetIncrement(int32_t(Round(increment)));
    };
    FSpin->OnWrap = [this](QObject *, int32_t value) {
        if (OnWrap)
            OnWrap(this, value);
    };
    Attach(FNumEdit, FSpin);
}

int32_t TIntInput::Value() const
{
    return FNumEdit->Value();
}

void TIntInput::PlaceValue(int32_t value)
{
    // The largest 32-bit integer stands for a blank, provided that both options are on; otherwise
    // it is an ordinary value.
    const bool blank = BlankAllowed() && BlankIsMaxInt() && value == 2147483647;
    int32_t spinValue = blank ? 0 : value;
    if (AutoRange)
        spinValue = std::clamp(spinValue, Min(), std::max(Min(), Max()));
    FSpin->SetPosition(spinValue);
    // Clearing follows SetPosition, so the field ends up empty whatever number the spin part was
    // given.
    if (blank)
        FNumEdit->clear();
    update();
}

void TIntInput::SetValue(int32_t value)
{
    PlaceValue(value);
    // What the field now reads back, so that a clamped or blank value does not count as changed.
    FOrgValue = Value();
}

int32_t TIntInput::Min() const
{
    return FSpin->Min();
}

int32_t TIntInput::Max() const
{
    return FSpin->Max();
}

int32_t TIntInput::Increment() const
{
    return FSpin->Increment();
}

void TIntInput::SetMin(int32_t value)
{
    SetBound(FSpin, FNumEdit, value, true);
}

void TIntInput::SetMax(int32_t value)
{
    SetBound(FSpin, FNumEdit, value, false);
}

void TIntInput::SetIncrement(int32_t value)
{
    FSpin->SetIncrement(value);
    FNumEdit->SetIncrement(value);
}

void TIntInput::SetText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The first character decides: text starting with a digit or a minus is converted, while input
    // such as +5 or abc empties the field. FOrgValue is not touched, so Changed can report the new
    // text.
    if (trimmed.isEmpty() || !(trimmed.at(0).isDigit() || trimmed.at(0) == QLatin1Char('-'))) {
        FNumEdit->clear();
    } else {
        FSpin->SetPosition(DigitsToIntDef(trimmed, 0));
    }
    update();
}

void TIntInput::ValueInc()
{
    FSpin->ValueInc();
}

void TIntInput::ValueDec()
{
    FSpin->ValueDec();
}

int32_t TIntInput::GetScrollPercent() const
{
    // Computed in 64 bits because the full 32-bit range spans 4294967295, which does not fit an
    // int32_t.
    const int64_t span = int64_t(Max()) - Min();
    if (span == 0)
        return 0;
    // From -50 to 150 a value of 0 gives 50 * 100 / 200 = 25. The clamp below matters when
    // AutoRange is off and the value lies outside the bounds.
    const int64_t percent = (int64_t(Value()) - Min()) * 100 / span;
    return int32_t(std::clamp<int64_t>(percent, 0, 100));
}

void TIntInput::ScrollTo(int32_t x)
{
    const double fraction = BarFraction(x);
    if (fraction < 0)
        return;
    // The inverse of GetScrollPercent: from 10 to 60, the middle of the bar gives 10 + 25 = 35.
    // The wide type holds spans over 32 bits, and the clamp makes the conversion back valid.
    const int64_t span = int64_t(Max()) - Min();
    ScrollToValue(
        *this,
        int32_t(std::clamp<int64_t>(int64_t(Min()) + int64_t(Round(double(span) * fraction)),
                                    INT32_MIN, INT32_MAX)));
}

void TIntInput::PageTo(bool up)
{
    PageWith(FSpin, up ? Max() : Min(), OnBeforeChanging);
}

void TIntInput::EnterEmpty()
{
    // The start value is 0, not Min, though AutoRange may pull it into the range. SetValue also
    // makes it the value Escape restores, so filling in does not count as Changed.
    if (FNumEdit->text().trimmed().isEmpty() && !BlankAllowed())
        SetValue(0);
}

void TIntInput::BtnClick(TUDBtnType button)
{
    FBtnClicked = true;
    if (!FNumEdit->hasFocus()) {
        // Taking the focus can run EditEnter, which may fill an empty field, so the value is read
        // for the new text after that.
        FNumEdit->setFocus(Qt::OtherFocusReason);
        FNumEdit->setText(FNumEdit->ValueToText(FNumEdit->Value(), false));
    }
    if (OnBtnClick)
        OnBtnClick(this, button);
}

// True means that a handler was told, not that the value is acceptable; ValidateWith turns it into
// a failed check.
bool TIntInput::DoRangeError(int32_t value)
{
    if (!OnRangeError)
        return false;
    OnRangeError(this, QString::number(Min()), QString::number(Max()), QString::number(value));
    return true;
}

bool TIntInput::ValidateValue()
{
    return ValidateWith(*this, *FNumEdit);
}

void TIntInput::CheckValue(bool OnlyMax)
{
    CheckRangeWith(*this, OnlyMax);
}

// --- TFloatInput ---

TFloatInput::TFloatInput(QWidget *parent)
    : TCustomInput(parent)
    , FFloatEdit(new TFloatEdit(this))
    , FSpin(new TUpDownFloat(this))
{
    FFloatEdit->SetCheckRange(true);
    FFloatEdit->resize(49, 14);
    FFloatEdit->SetPrecision(2);
    FFloatEdit->SetIncrement(1);
    FSpin->SetPrecision(2);
    FSpin->resize(FSpin->width(), 22);
    FSpin->SetAssociate(FFloatEdit);
    FSpin->OnBeforeChanging = [this](QObject *, bool &allow, double &value) {
        if (OnBeforeChanging && !CancelButtonFocusing())
            OnBeforeChanging(this, allow, value);
    };
    FFloatEdit->OnIncrementChanged = [this](QObject *, double increment) {
        FSpin->SetIncrement(increment);
    };
    Attach(FFloatEdit, FSpin);
    // Gives the field its initial 0 while no program handler is assigned yet, so nobody outside is
    // notified.
    FSpin->SetPosition(0);
}

double TFloatInput::Value() const
{
    return FFloatEdit->Value();
}

void TFloatInput::PlaceValue(double value)
{
    if (AutoRange)
        value = std::clamp(value, Min(), std::max(Min(), Max()));
    FSpin->SetPosition(value);
    update();
}

void TFloatInput::SetValue(double value)
{
    PlaceValue(value);
    // What the field reads back: 1/3 with two decimals is 0.33.
    FOrgValue = Value();
}

double TFloatInput::Min() const
{
    return FSpin->Min();
}

double TFloatInput::Max() const
{
    return FSpin->Max();
}

double TFloatInput::Increment() const
{
    return FSpin->Increment();
}

void TFloatInput::SetMin(double value)
{
    SetBound(FSpin, FFloatEdit, value, true);
}

void TFloatInput::SetMax(double value)
{
    SetBound(FSpin, FFloatEdit, value, false);
}

void TFloatInput::SetIncrement(double value)
{
    FSpin->SetIncrement(value);
    FFloatEdit->SetIncrement(value);
}

void TFloatInput::SetPrecision(TPrecision value)
{
    // Both parts need the same number of decimals, as the spin part sets the value and the edit is
    // where it is read back.
    FFloatEdit->SetPrecision(value);
    FSpin->SetPrecision(value);
}

void TFloatInput::SetText(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    QString plain = trimmed;
    // Group separators are removed before parsing, so in an English locale 1,234.5 is read as
    // 1234.5. Text that does not parse as a whole empties the field.
    const double value = QLocale().toDouble(plain.remove(QLocale().groupSeparator()), &ok);
    if (trimmed.isEmpty() || !ok)
        FFloatEdit->clear();
    else
        FSpin->SetPosition(value);
    update();
}

int32_t TFloatInput::GetScrollPercent() const
{
    const double span = Max() - Min();
    // Besides equal bounds this catches a difference that overflows to infinity, for which no
    // percentage can be formed.
    if (span == 0 || !std::isfinite(span))
        return 0;
    // Rounds to the nearest percent where the integer field rounds down: 2 in a range from 0 to 3
    // shows 67 here and 66 there. A result that is not finite is sorted out before the cast, since
    // converting it to an integer is undefined.
    const double percent = std::nearbyint((Value() - Min()) * 100 / span);
    if (!std::isfinite(percent))
        return 0;
    return int32_t(std::clamp(percent, 0.0, 100.0));
}

void TFloatInput::ScrollTo(int32_t x)
{
    const double fraction = BarFraction(x);
    if (fraction < 0)
        return;
    // From -1 to 1, a fraction of 0.75 gives 0.5. The result is not rounded to the precision here,
    // so OnBeforeChanging may see more decimals than the field shows.
    ScrollToValue(*this, (Max() - Min()) * fraction + Min());
}

void TFloatInput::PageTo(bool up)
{
    PageWith(FSpin, up ? Max() : Min(), OnBeforeChanging);
}

void TFloatInput::EnterEmpty()
{
    // Starts an empty field at Min, unlike the integer field's 0. BlankAllowed is not asked, as
    // this class keeps the base's false.
    if (FFloatEdit->text().trimmed().isEmpty())
        SetValue(Min());
}

bool TFloatInput::DoRangeError(double value)
{
    if (!OnRangeError)
        return false;
    const TPrecision precision = Precision();
    auto text = [this, precision](double number) {
        // A floating edit reports plain number text; otherwise the three numbers get the field's
        // decimals, so with precision 2 a limit of 1000 reads as 1000 with two zeros behind the
        // decimal separator.
        return FFloatEdit->Floating() ? FloatToStr(number) : FloatText(number, precision);
    };
    OnRangeError(this, text(Min()), text(Max()), text(value));
    return true;
}

bool TFloatInput::ValidateValue()
{
    return ValidateWith(*this, *FFloatEdit);
}

void TFloatInput::CheckValue(bool OnlyMax)
{
    CheckRangeWith(*this, OnlyMax);
}

// --- the dialog routines ---

bool InputCanExit(QWidget *C)
{
    TCustomInput *field = FieldOf(C);
    // A control outside a number field does not hold the dialog back.
    if (!field)
        return true;
    const bool result = field->CanExit();
    if (result) {
        // Run at once, so that the value is validated and announced before the caller acts on the
        // result.
        field->EditExit();
    } else {
        // The caller gets its false first; the exit step, with its range report and return of
        // focus, follows from the event loop if the field still exists.
        QPointer<TCustomInput> later(field);
        QMetaObject::invokeMethod(
            field,
            [later] {
                if (later)
                    later->EditExit();
            },
            Qt::QueuedConnection);
    }
    return result;
}

// The stored value is put back immediately, while validation and notification wait until the
// caller has finished.
void InputEscape(QWidget *C)
{
    TCustomInput *field = FieldOf(C);
    if (!field)
        return;
    field->Escape();
    QPointer<TCustomInput> later(field);
    QMetaObject::invokeMethod(
        field,
        [later] {
            if (later)
                later->EditExit();
        },
        Qt::QueuedConnection);
}

// Starts a new round of editing in the same field, taking the current value as the one to compare
// with. Queued calls to a field run in the order posted, so an exit step posted earlier by the
// routines above comes first.
void InputReenter(QWidget *C)
{
    TCustomInput *field = FieldOf(C);
    if (!field)
        return;
    QPointer<TCustomInput> later(field);
    QMetaObject::invokeMethod(
        field,
        [later] {
            if (later)
                later->EditEnter();
        },
        Qt::QueuedConnection);
}

} // namespace opv
