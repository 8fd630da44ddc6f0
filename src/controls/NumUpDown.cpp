/*
 * Two composite input fields are built here around the same spin part: one pairs it with a number
 * edit, the other paints the current entry of a string list itself. In the number field the spin
 * part holds the limits while the value is read from the edit, whose key, enter and exit callbacks
 * drive the spin part and the range check on leaving. In the list field the entry index is the
 * state and the spin position is derived from it, mirrored when vertical, so new items or a new
 * orientation need a new position. Both fields receive mouse events through a relay that converts
 * part coordinates to field coordinates, and that relay must exist before the public event
 * references are bound to it.
 */
#include "controls/NumUpDown.h"

#include "controls/VisualStyles.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>

#include <algorithm>

namespace opv {

namespace {

// The themed edit frame both fields paint over their client area.
void DrawUpDownFieldFrame(QPainter &painter, const QWidget &field, bool readOnly, bool focused)
{
    QStyleOptionFrame frame;
    frame.initFrom(&field);
    frame.rect = field.rect();
    frame.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &field);
    // initFrom takes the focus state from the widget, so the flag is cleared first and then
    // follows the argument alone.
    frame.state &= ~QStyle::State_HasFocus;
    if (focused)
        frame.state |= QStyle::State_HasFocus;
    if (readOnly)
        frame.state |= QStyle::State_ReadOnly;
    field.style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, &field);
}

// The classic sunken border of a field with a single border; the rectangle shrinks by it.
void DrawUpDownClassicBorder(QPainter &painter, TRect &rect)
{
    // The outer ring has to come first, because the second call draws inside the rectangle the
    // first one leaves. The two one-pixel rings add up to the inset of 2 in
    // TListUpDown::ClientArea.
    Frame3D(painter, rect, SysColor(clBtnShadow), SysColor(clBtnHighlight), 1);
    Frame3D(painter, rect, SysColor(cl3DDkShadow), SysColor(cl3DLight), 1);
}

} // namespace

// --- TMouseRelay ---

TMouseRelay::TMouseRelay(QWidget &field)
    : QObject(&field)
    , FField(field)
{
}

// The search for children runs once and goes through all levels, so a widget created inside the
// part after this call is not watched.
void TMouseRelay::Watch(QWidget *part)
{
    part->installEventFilter(this);
    for (QWidget *child : part->findChildren<QWidget *>())
        child->installEventFilter(this);
}

// The result is false on all paths, so the part still handles the event itself; the relay only
// listens.
bool TMouseRelay::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // mapTo needs the field to be an ancestor of the widget. With the spin part at (49, 0), a
    // press at (3, 5) inside it is reported as (52, 5).
    const QPoint at = widget->mapTo(&FField, mouse->position().toPoint());
    // On a release, Qt's buttons() no longer contains the button that was let go, so the handler
    // learns it from the separate button argument.
    const TShiftState shift = ShiftStateOf(mouse->modifiers(), mouse->buttons());
    if (type == QEvent::MouseMove) {
        if (OnMouseMove)
            OnMouseMove(&FField, shift, at.x(), at.y());
    } else if (type == QEvent::MouseButtonRelease) {
        if (OnMouseUp)
            OnMouseUp(&FField, MouseButtonOf(mouse->button()), shift, at.x(), at.y());
    } else if (OnMouseDown) {
        // A double click arrives here too, since Qt sends it in place of the second press; the
        // handler therefore sees two presses.
        OnMouseDown(&FField, MouseButtonOf(mouse->button()), shift, at.x(), at.y());
    }
    return false;
}

// --- TNumUpDown ---

TNumUpDown::TNumUpDown(QWidget *parent)
    : QWidget(parent)
    , FMouseRelay(*this)
    , OnMouseDown(FMouseRelay.OnMouseDown)
    , OnMouseMove(FMouseRelay.OnMouseMove)
    , OnMouseUp(FMouseRelay.OnMouseUp)
    , FNumEdit(new TNumEdit(this))
    , FUpDown(new TMyUpDown(this))
{
    FNumEdit->setObjectName(QStringLiteral("FNumEdit"));
    FUpDown->setObjectName(QStringLiteral("FUpDown"));
    FNumEdit->SetAlignment(taRightJustify);
    FNumEdit->SetThousands(true);
    // The widths 49 and 13 add up to the 62 given to the whole field below.
    FNumEdit->setGeometry(0, 0, 49, 22);
    FUpDown->setGeometry(49, 0, 13, 22);
    FUpDown->SetThousands(true);
    FUpDown->SetAssociate(FNumEdit);
    // The themed frame is the control's own, drawn around the edit.
    FNumEdit->setFrame(!StyleServicesEnabled());
    // Focus given to the field lands in the edit, and hasFocus() of the field then answers for the
    // edit.
    setFocusProxy(FNumEdit);
    // This filter is separate from the relay's and serves the repaint on focus changes.
    FNumEdit->installEventFilter(this);
    FMouseRelay.Watch(FNumEdit);
    FMouseRelay.Watch(FUpDown);
    resize(62, 22);
    // The callbacks of the parts name this field as the sender and look up the public handler at
    // the time of the call, so handlers can be set or cleared later.
    FNumEdit->OnChange = [this](QObject *) {
        if (OnChange)
            OnChange(this);
    };
    FUpDown->OnChange = [this](QObject *) {
        if (OnChange)
            OnChange(this);
    };
    FUpDown->OnChanging = [this](QObject *, bool &allow) {
        if (OnChanging)
            OnChanging(this, allow);
    };
    FUpDown->OnChangingEx = [this](QObject *, bool &allow, int32_t value, TUpDownDirection way) {
        if (OnChangingEx)
            OnChangingEx(this, allow, value, way);
    };
    FUpDown->OnClick = [this](QObject *, TUDBtnType button) {
        // Remembered for the key handler, which turns grouped digits into plain ones at the next
        // editing key.
        FBtnClicked = true;
        if (!FNumEdit->hasFocus()) {
            FNumEdit->setFocus(Qt::OtherFocusReason);
            // A detached spin part leaves a blank field blank.
            if (FUpDown->Associate())
                FNumEdit->setText(FNumEdit->ValueToText(FNumEdit->Value(), false));
        }
        if (OnBtnClick)
            OnBtnClick(this, button);
    };
    FNumEdit->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            // FOldValue is the number last given to SetValue. Typing, spin steps and SetText do
            // not alter it, so Escape goes back over all of them.
            FUpDown->SetPosition(FOldValue);
            key = 0;
        } else if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // These keys jump straight to the limits and do not step by a page.
            FUpDown->SetPosition(key == Qt::Key_PageUp ? Max() : Min());
        } else if (FBtnClicked) {
            const bool editing = key == Qt::Key_Backspace || key == Qt::Key_End
                || key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right
                || (key >= Qt::Key_0 && key <= Qt::Key_9);
            // The text can show separators after a spin click. The first editing key replaces it
            // with plain digits, so a grouped 1.234 becomes 1234.
            if (FUpDown->Thousands() && editing)
                FNumEdit->setText(QString::number(Value()));
            // A key that gets this far ends the state whether it edits or not, so one click causes
            // at most one rewrite. Escape and the page keys are taken by the branches above and
            // leave the flag set.
            FBtnClicked = false;
        }
    };
    FNumEdit->OnKeyUp = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        // Qt has separate codes for Return and for Enter on the keypad, so both are tested. They
        // run the same check as leaving the field.
        if (AcceptReturn && (key == Qt::Key_Return || key == Qt::Key_Enter))
            LeaveCheck();
    };
    FNumEdit->OnEnter = [this](QObject *) {
        if (FNumEdit->text().trimmed().isEmpty())
            FNumEdit->setText(QString::number(Min()));
    };
    FNumEdit->OnExit = [this](QObject *) {
        LeaveCheck();
    };
}

TNumUpDown::~TNumUpDown()
{
    // The edit is a child and is deleted by the QWidget destructor, when the members of this class
    // are already gone. A change or loss of focus during that time would run callbacks that use
    // those members.
    FNumEdit->OnExit = nullptr;
    FNumEdit->OnEnter = nullptr;
    FNumEdit->OnChange = nullptr;
}

// Programmatic assignment, which also sets the value Escape returns to. The spin part is attached
// first because an earlier blank SetText may have detached it.
void TNumUpDown::SetValue(int32_t value)
{
    FUpDown->SetAssociate(FNumEdit);
    if (AutoRange)
        value = FUpDown->CheckValue(value);
    FUpDown->SetPosition(value);
    // Value() reads the edit, so the number is written there as well and not left to the spin part
    // alone.
    FNumEdit->SetValue(value);
    FOldValue = value;
}

// There are three outcomes: a blank text detaches the spin part and clears the edit, a number
// moves the spin part, and anything else clears the edit but leaves the parts attached. So " 42 "
// sets 42, while "4x" and a grouped "1,234" clear the edit, because toInt accepts no separators.
// The value for Escape is left alone.
void TNumUpDown::SetText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        // Detached, so that a blank stays blank.
        FUpDown->SetAssociate(nullptr);
        FNumEdit->clear();
        return;
    }
    FUpDown->SetAssociate(FNumEdit);
    bool ok = false;
    const int32_t value = trimmed.toInt(&ok);
    if (!ok)
        FNumEdit->clear();
    else
        FUpDown->SetPosition(value);
}

// The limit is stored before the position is moved, so the move is made under the new limit.
// Without AutoRange this method adds no correction, and a value outside the range is dealt with by
// LeaveCheck.
void TNumUpDown::SetMin(int32_t value)
{
    FUpDown->SetMin(value);
    if (AutoRange && FUpDown->Position() < value)
        FUpDown->SetPosition(value);
    FNumEdit->SetMinValue(value);
}

// With AutoRange, SetMax(50) pulls a position of 80 down to 50.
void TNumUpDown::SetMax(int32_t value)
{
    FUpDown->SetMax(value);
    if (AutoRange && FUpDown->Position() > value)
        FUpDown->SetPosition(value);
    FNumEdit->SetMaxValue(value);
}

// Both parts write the number as text, so they must agree on the grouping.
void TNumUpDown::SetThousands(bool value)
{
    FUpDown->SetThousands(value);
    FNumEdit->SetThousands(value);
    ResizeControls();
}

// ResizeControls gives the room of hidden buttons to the edit.
void TNumUpDown::SetShowButtons(bool value)
{
    FShowButtons = value;
    FUpDown->setVisible(value);
    ResizeControls();
}

// A check on request, which does nothing unless OnRangeError is set. With limits 10 and 99 the
// value 100 is reported in both modes, but 5 only when OnlyMax is false. What the handler leaves
// in value is written to the edit; accept is not looked at here.
void TNumUpDown::CheckValue(bool OnlyMax)
{
    if (!OnRangeError)
        return;
    int32_t value = Value();
    if (value > Max() || (!OnlyMax && value < Min())) {
        bool accept = false;
        OnRangeError(this, value, accept);
        FNumEdit->SetValue(value);
    }
}

// Runs when the edit loses the focus and, with AcceptReturn, when Return is let go. A blank
// becomes the minimum, a value in range passes, and otherwise either the handler or AutoRange
// decides whether the focus may stay away.
void TNumUpDown::LeaveCheck()
{
    if (FNumEdit->text().trimmed().isEmpty())
        FNumEdit->setText(QString::number(Min()));
    // Someone on the way to the cancel button must be able to leave with a wrong value. The
    // pointer turns null by itself when the button is destroyed.
    if (CancelButton && CancelButton->hasFocus())
        return;
    int32_t value = FNumEdit->Value();
    if (value >= Min() && value <= Max())
        return;
    bool accept = false;
    if (OnRangeError) {
        // A handler replaces the sound and the AutoRange correction. Since accept starts as false,
        // the focus comes back unless the handler sets it, even if it has corrected the value.
        OnRangeError(this, value, accept);
        FNumEdit->SetValue(value);
    } else {
        PlayErrorSound(SoundOnError);
        if (AutoRange) {
            // With limits 10 and 99, an entry of 5 becomes 10 and an entry of 120 becomes 99.
            FNumEdit->setText(FNumEdit->ValueToText(value < Min() ? Min() : Max(), false));
            accept = true;
        }
    }
    if (!accept) {
        // The focus change that led here may still be in progress, so the return of the focus is
        // queued until it is over. The guarded pointer covers an edit that is deleted before then.
        QPointer<TNumEdit> edit(FNumEdit);
        QMetaObject::invokeMethod(
            this,
            [edit] {
                if (edit)
                    edit->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
}

// Without themes the edit draws its own frame; with themes paintEvent of this field draws it.
void TNumUpDown::SetBorderStyle(TBorderStyle value)
{
    FBorderStyle = value;
    if (!StyleServicesEnabled())
        FNumEdit->setFrame(value == bsSingle);
    // The themed frame's inset depends on the border too.
    ResizeControls();
    update();
}

void TNumUpDown::SetReadOnly(bool value)
{
    FReadOnly = value;
    // Either flag locks the text, so clearing one does not unlock it while the other is set.
    FNumEdit->setReadOnly(FReadOnly || FNoEditing);
    UpdateSpinEnabled();
    update();
}

// Unlike ReadOnly, this locks typing only; the spin buttons stay usable.
void TNumUpDown::SetNoEditing(bool value)
{
    FNoEditing = value;
    FNumEdit->setReadOnly(FReadOnly || FNoEditing);
}

// While the field is disabled its children are disabled with it, so nothing is done. changeEvent
// calls this again on enabling, which applies a ReadOnly change made in between.
void TNumUpDown::UpdateSpinEnabled()
{
    if (isEnabled())
        FUpDown->setEnabled(!FReadOnly);
}

int32_t TNumUpDown::SelStart() const
{
    // selectionStart() gives -1 without a selection, so the cursor position stands in for it.
    return FNumEdit->hasSelectedText() ? FNumEdit->selectionStart() : FNumEdit->cursorPosition();
}

void TNumUpDown::SetSelStart(int32_t value)
{
    FNumEdit->setCursorPosition(value);
}

void TNumUpDown::SelectAll()
{
    FNumEdit->selectAll();
}

void TNumUpDown::SetFocus()
{
    FNumEdit->setFocus(Qt::OtherFocusReason);
}

void TNumUpDown::paintEvent(QPaintEvent *)
{
    if (!StyleServicesEnabled() || FBorderStyle != bsSingle)
        return;
    QPainter painter(this);
    // The fill shows in the one-pixel ring around the parts and above and below a spin part that
    // is shorter than the field.
    painter.fillRect(rect(), FNumEdit->palette().color(QPalette::Base));
    DrawUpDownFieldFrame(painter, *this, FReadOnly, hasFocus());
}

void TNumUpDown::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateSpinEnabled();
    else if (event->type() == QEvent::FontChange)
        ResizeControls();
}

bool TNumUpDown::eventFilter(QObject *watched, QEvent *event)
{
    // The frame shows whether the field has the focus.
    if (watched == FNumEdit
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

// With a themed border in a field of 62 by 22, the inner area is 60 by 20 at (1, 1). A spin part
// 13 wide then leaves 47 for the edit and starts at x = 48.
void TNumUpDown::ResizeControls()
{
    const int32_t inset = StyleServicesEnabled() && FBorderStyle == bsSingle ? 1 : 0;
    const QRect r = rect().adjusted(inset, inset, -inset, -inset);
    // A spin part of zero width would stay invisible, so it gets the width of a scroll bar.
    if (FShowButtons && FUpDown->width() == 0)
        FUpDown->resize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), FUpDown->height());
    const int32_t spinWidth = FShowButtons ? FUpDown->width() : 0;
    FNumEdit->setGeometry(r.left(), r.top(), r.width() - spinWidth, r.height());
    // The buttons grow to 33 pixels at most and are centred in a taller field: an inner height of
    // 53 puts them 10 pixels down.
    const int32_t spinHeight = r.height() > 33 ? 33 : r.height();
    // QRect::right() is the last pixel inside, hence the + 1. The spin part keeps its own width
    // even while hidden, so that it can be shown again at the same size.
    FUpDown->setGeometry(r.right() + 1 - spinWidth, r.top() + (r.height() - spinHeight) / 2,
                         FUpDown->width(), spinHeight);
}

void TNumUpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ResizeControls();
}

// --- TListUpDown ---

TListUpDown::TListUpDown(QWidget *parent)
    : QWidget(parent)
    , FMouseRelay(*this)
    , OnMouseDown(FMouseRelay.OnMouseDown)
    , OnMouseMove(FMouseRelay.OnMouseMove)
    , OnMouseUp(FMouseRelay.OnMouseUp)
    , FUpDown(new TMyUpDown(this))
{
    FUpDown->setObjectName(QStringLiteral("FUpDown"));
    FUpDown->SetMin(0);
    // The maximum is the number of entries minus one, so an empty list has -1.
    FUpDown->SetMax(-1);
    FUpDown->OnClick = [this](QObject *, TUDBtnType button) {
        if (!hasFocus())
            setFocus(Qt::OtherFocusReason);
        // The entry is taken over before OnBtnClick, so that handler already sees the new index.
        FromSpin();
        if (OnBtnClick)
            OnBtnClick(this, button);
    };
    FUpDown->OnChanging = [this](QObject *, bool &allow) {
        if (OnChanging)
            OnChanging(this, allow);
    };
    FUpDown->OnChangingEx = [this](QObject *, bool &allow, int32_t value, TUpDownDirection way) {
        if (OnChangingEx)
            OnChangingEx(this, allow, IndexOf(value), way);
    };
    FMouseRelay.Watch(FUpDown);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    // paintEvent fills the whole widget itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(124, 22);
}

// A vertical spin part counts upwards while the list runs downwards, so the position is mirrored
// and Up leads to the entry before. With 5 entries, index 1 lies at position 3. The spin part's
// maximum must already match the list.
int32_t TListUpDown::PositionOf(int32_t index) const
{
    return Orientation() == udVertical ? FUpDown->Max() - index : index;
}

// The inverse of PositionOf, under the same condition.
int32_t TListUpDown::IndexOf(int32_t position) const
{
    return Orientation() == udVertical ? FUpDown->Max() - position : position;
}

// The index is clamped: with 3 entries, 9 becomes 2 and -5 becomes 0. Only an empty list gives -1.
// Choosing the current entry again raises no OnChange.
void TListUpDown::SetItemIndex(int32_t value)
{
    value = FItems.isEmpty() ? -1 : std::clamp(value, 0, int32_t(FItems.size()) - 1);
    if (value == FItemIndex)
        return;
    FItemIndex = value;
    FUpDown->SetPosition(PositionOf(value));
    update();
    if (OnChange)
        OnChange(this);
}

// The order matters: sorting first, then the maximum, then the position, which is mirrored against
// that maximum. The index is kept and not the entry, so after sorting another text may be current.
void TListUpDown::ItemsChanged()
{
    if (FSorted)
        SortItems();
    FUpDown->SetMax(int32_t(FItems.size()) - 1);
    FUpDown->SetPosition(PositionOf(FItemIndex));
    // Clamped again, so that the first entry added becomes current.
    const int32_t index = FItemIndex;
    // SetItemIndex cannot arrive at -2, so its early return is ruled out, and OnChange is raised
    // even if the index ends up the same.
    FItemIndex = -2;
    SetItemIndex(index < 0 ? 0 : index);
    update();
}

// Texts and values are sorted as pairs so that they stay together, which needs FValues to be as
// long as FItems. Entries that differ only in case keep their order.
void TListUpDown::SortItems()
{
    std::vector<std::pair<QString, int32_t>> entries;
    entries.reserve(size_t(FItems.size()));
    for (qsizetype i = 0; i < FItems.size(); ++i)
        entries.emplace_back(FItems.at(i), FValues.at(i));
    // Entries are ordered as the platform's string lists order them: by locale, ignoring case.
    std::stable_sort(entries.begin(), entries.end(), [](const auto &left, const auto &right) {
        return QString::localeAwareCompare(left.first.toLower(), right.first.toLower()) < 0;
    });
    for (size_t i = 0; i < entries.size(); ++i) {
        FItems[qsizetype(i)] = entries[i].first;
        FValues[qsizetype(i)] = entries[i].second;
    }
}

void TListUpDown::SetItems(const QStringList &items, const QList<int32_t> &values)
{
    FItems = items;
    FValues = values;
    // Missing values become 0 and surplus ones are dropped: three items with the single value 7
    // get 7, 0, 0.
    FValues.resize(items.size());
    ItemsChanged();
}

// In a sorted list the entry may not end up last. OnChange is raised for each entry added.
void TListUpDown::AddItem(const QString &text, int32_t value)
{
    FItems.append(text);
    FValues.append(value);
    ItemsChanged();
}

QString TListUpDown::Text() const
{
    return FItemIndex >= 0 ? FItems.at(FItemIndex) : QString();
}

// The match is exact, including case, and the first of equal entries wins. An unknown text leaves
// the current entry as it is.
void TListUpDown::SetText(const QString &text)
{
    const int32_t index = int32_t(FItems.indexOf(text));
    if (index >= 0)
        SetItemIndex(index);
}

// The result 0 can mean no current entry as well as an entry whose value is 0.
int32_t TListUpDown::Value() const
{
    return FItemIndex >= 0 ? FValues.at(FItemIndex) : 0;
}

void TListUpDown::SetValue(int32_t value)
{
    const int32_t index = int32_t(FValues.indexOf(value));
    if (index >= 0)
        SetItemIndex(index);
}

// PositionOf asks the spin part for the orientation, so that is set first. The same index then
// gets a new position: index 1 of 5 moves from 3 to 1 when turning horizontal.
void TListUpDown::SetOrientation(TUDOrientation value)
{
    FUpDown->SetOrientation(value);
    FUpDown->SetPosition(PositionOf(FItemIndex));
    Layout();
}

void TListUpDown::SetAlignment(TAlignment value)
{
    FAlignment = value;
    update();
}

void TListUpDown::SetBorderStyle(TBorderStyle value)
{
    FBorderStyle = value;
    Layout();
    update();
}

void TListUpDown::SetShowButtons(bool value)
{
    FShowButtons = value;
    FUpDown->setVisible(value);
    Layout();
    update();
}

// Switching the sorting off does not bring back the earlier order.
void TListUpDown::SetSorted(bool value)
{
    FSorted = value;
    if (value)
        ItemsChanged();
    update();
}

// If a step was refused the position is unchanged, and SetItemIndex returns without raising
// OnChange.
void TListUpDown::FromSpin()
{
    SetItemIndex(IndexOf(FUpDown->Position()));
    update();
}

void TListUpDown::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        FUpDown->ClickUp();
        break;
    case Qt::Key_Down:
        FUpDown->ClickDown();
        break;
    case Qt::Key_PageUp:
        // The highest position is the first entry in a vertical list but the last one in a
        // horizontal list.
        FUpDown->SetPosition(FUpDown->Max());
        break;
    case Qt::Key_PageDown:
        FUpDown->SetPosition(FUpDown->Min());
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Only the keys handled above get here; they move the spin part, and the entry follows it.
    FromSpin();
}

void TListUpDown::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
}

void TListUpDown::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TListUpDown::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TListUpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Layout();
}

QRect TListUpDown::ClientArea() const
{
    // The classic single border lies outside the client area, as the platform's own does.
    return !StyleServicesEnabled() && FBorderStyle == bsSingle ? rect().adjusted(2, 2, -2, -2)
                                                               : rect();
}

void TListUpDown::Layout()
{
    if (!FShowButtons)
        return;
    const QRect client = ClientArea();
    // A horizontal spin part has its two buttons side by side and needs twice the width.
    const int32_t spinWidth = Orientation() == udVertical ? 13 : 26;
    if (client.height() > 33) {
        FUpDown->setGeometry(client.right() + 1 - spinWidth,
                             client.top() + (client.height() - 33) / 2, spinWidth, 33);
        return;
    }
    const int32_t inset = StyleServicesEnabled() && FBorderStyle == bsSingle ? 1 : 0;
    // For a themed vertical field of 124 by 22 this gives x = 110, y = 1 and a height of 20, which
    // leaves the frame visible.
    FUpDown->setGeometry(client.right() + 1 - spinWidth - inset, client.top() + inset, spinWidth,
                         client.height() - 2 * inset);
}

void TListUpDown::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool themedFrame = StyleServicesEnabled() && FBorderStyle == bsSingle;
    TRect client = TRect::FromQRect(rect());
    // The border shrinks the client rectangle, so the fill further down does not paint over it.
    if (!StyleServicesEnabled() && FBorderStyle == bsSingle)
        DrawUpDownClassicBorder(painter, client);
    QRect text = client.ToQRect();
    if (FShowButtons)
        text.setRight(text.right() - FUpDown->width());
    const bool focused = hasFocus();
    if (themedFrame) {
        painter.fillRect(rect(), SysColor(clWindow));
        DrawUpDownFieldFrame(painter, *this, false, focused);
    } else {
        painter.fillRect(client.ToQRect(), SysColor(clWindow));
    }
    const QRect inner = text.adjusted(1, 1, -1, -1);
    painter.fillRect(inner, focused ? SysColor(clHighlight) : SysColor(clWindow));
    if (focused) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = inner;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    // Without a current entry the background and the focus rectangle have been drawn all the same.
    if (FItemIndex < 0)
        return;
    // Being disabled takes precedence over the focus colour.
    const QColor fontColor = !isEnabled() ? SysColor(clGrayText)
        : focused                         ? SysColor(clHighlightText)
                                          : palette().color(QPalette::WindowText);
    if (OnDrawItem) {
        FCanvas.Painter = &painter;
        FCanvas.Font = font();
        FCanvas.FontColor = fontColor;
        FCanvas.Brush = QBrush(focused ? SysColor(clHighlight) : SysColor(clWindow));
        painter.setPen(fontColor);
        TOwnerDrawState state;
        if (focused) {
            state.Include(odSelected);
            state.Include(odFocused);
        }
        OnDrawItem(this, FItemIndex, inner, state);
        // The painter is local to this method, so the canvas must not keep its address after the
        // handler returns.
        FCanvas.Painter = nullptr;
        return;
    }
    QRect line = inner.adjusted(1, 1, -1, -1);
    const int32_t lineHeight = fontMetrics().height();
    // The line is centred by hand: a height of 20 and a font height of 16 move it down by 2.
    line = QRect(line.left(), line.top() + (line.height() - lineHeight) / 2, line.width(),
                 lineHeight);
    const Qt::Alignment horizontal = FAlignment == taRightJustify ? Qt::AlignRight
        : FAlignment == taCenter                                  ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft;
    painter.setPen(fontColor);
    // In a right-to-left layout left and right alignment change places.
    painter.drawText(QStyle::visualRect(layoutDirection(), line, line),
                     QStyle::visualAlignment(layoutDirection(), horizontal) | Qt::AlignVCenter
                         | Qt::TextExpandTabs | Qt::TextSingleLine,
                     Text());
}

} // namespace opv
