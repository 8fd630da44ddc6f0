#pragma once
#include "controls/MyUpDown.h"
#include "controls/NumEdit.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QAbstractButton;

namespace opv {

// An integer field of a number edit and our own up-down control, with a range check on leaving
// and Escape, Page Up and Page Down.
class TNumUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit TNumUpDown(QWidget *parent = nullptr);
    ~TNumUpDown() override;

    int32_t Value() const { return FNumEdit->Value(); }
    void SetValue(int32_t value);
    QString Text() const { return FNumEdit->text(); }
    void SetText(const QString &text);
    int32_t Min() const { return FUpDown->Min(); }
    void SetMin(int32_t value);
    int32_t Max() const { return FUpDown->Max(); }
    void SetMax(int32_t value);
    void SetIncrement(int32_t value) { FUpDown->SetIncrement(value); }
    void SetThousands(bool value);
    void SetShowButtons(bool value);
    void CheckValue(bool OnlyMax);
    TNumEdit *NumEdit() const { return FNumEdit; }
    TMyUpDown *UpDown() const { return FUpDown; }

    bool AcceptReturn = false;
    bool AutoRange = false;
    TSoundType SoundOnError = sndNone;
    QPointer<QAbstractButton> CancelButton;

    TUDClickEvent OnBtnClick;
    TNotifyEvent OnChange;
    TUDChangingEvent OnChanging;
    TMyUDChangingEventEx OnChangingEx;
    TIntRangeError OnRangeError;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void LeaveCheck();
    void ResizeControls();

    TNumEdit *FNumEdit;
    TMyUpDown *FUpDown;
    bool FShowButtons = true;
    bool FBtnClicked = false;
    int32_t FOldValue = 0;
};

// One entry of a list at a time, stepped through by spin buttons and the arrow keys.
class TListUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit TListUpDown(QWidget *parent = nullptr);

    QStringList Items() const { return FItems; }
    void SetItems(const QStringList &items, const QList<int32_t> &values = {});
    void AddItem(const QString &text, int32_t value = 0);
    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t value);
    QString Text() const;
    void SetText(const QString &text);
    int32_t Value() const;
    void SetValue(int32_t value);
    TUDOrientation Orientation() const { return FUpDown->Orientation(); }
    void SetOrientation(TUDOrientation value);
    void SetWrap(bool value) { FUpDown->Wrap = value; }
    TMyUpDown *UpDown() const { return FUpDown; }

    TUDClickEvent OnBtnClick;
    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int32_t PositionOf(int32_t index) const;
    int32_t IndexOf(int32_t position) const;
    void ItemsChanged();
    void FromSpin();

    QStringList FItems;
    QList<int32_t> FValues;
    int32_t FItemIndex = -1;
    TMyUpDown *FUpDown;
};

} // namespace opv
