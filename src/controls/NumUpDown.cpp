#include "controls/NumUpDown.h"

#include "controls/VisualStyles.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace opv {

// --- TNumUpDown ---

TNumUpDown::TNumUpDown(QWidget *parent)
    : QWidget(parent)
    , FNumEdit(new TNumEdit(this))
    , FUpDown(new TMyUpDown(this))
{
    FNumEdit->setObjectName(QStringLiteral("FNumEdit"));
    FUpDown->setObjectName(QStringLiteral("FUpDown"));
    FNumEdit->SetAlignment(taRightJustify);
    FNumEdit->SetThousands(true);
    FNumEdit->setGeometry(0, 0, 49, 22);
    FUpDown->setGeometry(49, 0, 13, 22);
    FUpDown->SetThousands(true);
    FUpDown->SetAssociate(FNumEdit);
    setFocusProxy(FNumEdit);
    resize(62, 22);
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
            FUpDown->SetPosition(FOldValue);
            key = 0;
        } else if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            FUpDown->SetPosition(key == Qt::Key_PageUp ? Max() : Min());
        } else if (FBtnClicked) {
            const bool editing = key == Qt::Key_Backspace || key == Qt::Key_End
                || key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right
                || (key >= Qt::Key_0 && key <= Qt::Key_9);
            if (FUpDown->Thousands() && editing)
                FNumEdit->setText(QString::number(Value()));
            FBtnClicked = false;
        }
    };
    FNumEdit->OnKeyUp = [this](QObject *, int &key, Qt::KeyboardModifiers) {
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
    FNumEdit->OnExit = nullptr;
    FNumEdit->OnEnter = nullptr;
    FNumEdit->OnChange = nullptr;
}

void TNumUpDown::SetValue(int32_t value)
{
    FUpDown->SetAssociate(FNumEdit);
    if (AutoRange)
        value = FUpDown->CheckValue(value);
    FUpDown->SetPosition(value);
    FNumEdit->SetValue(value);
    FOldValue = value;
}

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

void TNumUpDown::SetMin(int32_t value)
{
    FUpDown->SetMin(value);
    if (AutoRange && FUpDown->Position() < value)
        FUpDown->SetPosition(value);
    FNumEdit->SetMinValue(value);
}

void TNumUpDown::SetMax(int32_t value)
{
    FUpDown->SetMax(value);
    if (AutoRange && FUpDown->Position() > value)
        FUpDown->SetPosition(value);
    FNumEdit->SetMaxValue(value);
}

void TNumUpDown::SetThousands(bool value)
{
    FUpDown->SetThousands(value);
    FNumEdit->SetThousands(value);
    ResizeControls();
}

void TNumUpDown::SetShowButtons(bool value)
{
    FShowButtons = value;
    FUpDown->setVisible(value);
    ResizeControls();
}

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

void TNumUpDown::LeaveCheck()
{
    if (FNumEdit->text().trimmed().isEmpty())
        FNumEdit->setText(QString::number(Min()));
    if (CancelButton && CancelButton->hasFocus())
        return;
    int32_t value = FNumEdit->Value();
    if (value >= Min() && value <= Max())
        return;
    bool accept = false;
    if (OnRangeError) {
        OnRangeError(this, value, accept);
        FNumEdit->SetValue(value);
    } else {
        PlayErrorSound(SoundOnError);
        if (AutoRange) {
            FNumEdit->setText(FNumEdit->ValueToText(value < Min() ? Min() : Max(), false));
            accept = true;
        }
    }
    if (!accept) {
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

void TNumUpDown::ResizeControls()
{
    const int32_t inset = StyleServicesEnabled() ? 1 : 0;
    const QRect r = rect().adjusted(inset, inset, -inset, -inset);
    const int32_t spinWidth = FShowButtons ? FUpDown->width() : 0;
    FNumEdit->setGeometry(r.left(), r.top(), r.width() - spinWidth, r.height());
    const int32_t spinHeight = r.height() > 33 ? 33 : r.height();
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
    , FUpDown(new TMyUpDown(this))
{
    FUpDown->setObjectName(QStringLiteral("FUpDown"));
    FUpDown->SetMin(0);
    FUpDown->SetMax(-1);
    FUpDown->OnClick = [this](QObject *, TUDBtnType button) {
        if (!hasFocus())
            setFocus(Qt::OtherFocusReason);
        FromSpin();
        if (OnBtnClick)
            OnBtnClick(this, button);
    };
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    resize(124, 22);
}

int32_t TListUpDown::PositionOf(int32_t index) const
{
    return Orientation() == udVertical ? FUpDown->Max() - index : index;
}

int32_t TListUpDown::IndexOf(int32_t position) const
{
    return Orientation() == udVertical ? FUpDown->Max() - position : position;
}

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

void TListUpDown::ItemsChanged()
{
    FUpDown->SetMax(int32_t(FItems.size()) - 1);
    FUpDown->SetPosition(PositionOf(FItemIndex));
    // Clamped again, so that the first entry added becomes current.
    const int32_t index = FItemIndex;
    FItemIndex = -2;
    SetItemIndex(index < 0 ? 0 : index);
    update();
}

void TListUpDown::SetItems(const QStringList &items, const QList<int32_t> &values)
{
    FItems = items;
    FValues = values;
    FValues.resize(items.size());
    ItemsChanged();
}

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

void TListUpDown::SetText(const QString &text)
{
    const int32_t index = int32_t(FItems.indexOf(text));
    if (index >= 0)
        SetItemIndex(index);
}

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

void TListUpDown::SetOrientation(TUDOrientation value)
{
    FUpDown->SetOrientation(value);
    FUpDown->SetPosition(PositionOf(FItemIndex));
    resizeEvent(nullptr);
}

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
        FUpDown->SetPosition(FUpDown->Max());
        break;
    case Qt::Key_PageDown:
        FUpDown->SetPosition(FUpDown->Min());
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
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
    if (event)
        QWidget::resizeEvent(event);
    const int32_t spinWidth = Orientation() == udVertical ? 13 : 26;
    const int32_t spinHeight = height() > 33 ? 33 : height();
    FUpDown->setGeometry(width() - spinWidth, (height() - spinHeight) / 2, spinWidth, spinHeight);
}

void TListUpDown::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect text = rect().adjusted(0, 0, -FUpDown->width(), 0);
    painter.fillRect(rect(), SysColor(clWindow));
    const QRect inner = text.adjusted(1, 1, -1, -1);
    const bool focused = hasFocus();
    painter.fillRect(inner, SysColor(focused ? clHighlight : clWindow));
    if (focused) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = inner;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    painter.setPen(!isEnabled()  ? SysColor(clGrayText)
                       : focused ? SysColor(clHighlightText)
                                 : palette().color(QPalette::WindowText));
    painter.drawText(inner.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, Text());
}

} // namespace opv
