#pragma once
#include "controls/MyComboBox.h"
#include "controls/MyUpDown.h"
#include "controls/NumEdit.h"
#include "controls/OrvControls.h"
#include "controls/Preview.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QAbstractButton;

namespace opv {

// The mouse events of a composite field's parts, raised as the field's own in its coordinates.
class TMouseRelay : public QObject
{
public:
    explicit TMouseRelay(QWidget &field);
    // Watches the part and every widget inside it.
    void Watch(QWidget *part);

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &FField;
};

// An integer field of a number edit and our own up-down control, with a range check on leaving
// and Escape, Page Up and Page Down.
class TNumUpDown : public QWidget
{
    Q_OBJECT
    // Made first: the public mouse events below are its own, bound by reference.
    TMouseRelay FMouseRelay;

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
    bool ShowButtons() const { return FShowButtons; }
    void CheckValue(bool OnlyMax);
    TNumEdit *NumEdit() const { return FNumEdit; }
    TMyUpDown *UpDown() const { return FUpDown; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool NoEditing() const { return FNoEditing; }
    void SetNoEditing(bool value);
    int32_t SelStart() const;
    void SetSelStart(int32_t value);
    void SelectAll();
    void SetFocus();
    void ResizeControls();

    bool AcceptReturn = false;
    bool AutoRange = false;
    TSoundType SoundOnError = sndNone;
    QPointer<QAbstractButton> CancelButton;

    TUDClickEvent OnBtnClick;
    TNotifyEvent OnChange;
    TUDChangingEvent OnChanging;
    TMyUDChangingEventEx OnChangingEx;
    TIntRangeError OnRangeError;
    TMouseEvent &OnMouseDown;
    TMouseMoveEvent &OnMouseMove;
    TMouseEvent &OnMouseUp;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LeaveCheck();
    void UpdateSpinEnabled();

    TNumEdit *FNumEdit;
    TMyUpDown *FUpDown;
    TBorderStyle FBorderStyle = bsSingle;
    bool FReadOnly = false;
    bool FNoEditing = false;
    bool FShowButtons = true;
    bool FBtnClicked = false;
    int32_t FOldValue = 0;
};

// One entry of a list at a time, stepped through by spin buttons and the arrow keys.
class TListUpDown : public QWidget
{
    Q_OBJECT
    // Made first: the public mouse events below are its own, bound by reference.
    TMouseRelay FMouseRelay;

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
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    // Valid while OnDrawItem runs.
    TItemCanvas &Canvas() { return FCanvas; }

    TUDClickEvent OnBtnClick;
    TNotifyEvent OnChange;
    TUDChangingEvent OnChanging;
    // The new value is the index of the entry the spin part would step to.
    TMyUDChangingEventEx OnChangingEx;
    TDrawItemEvent OnDrawItem;
    TMouseEvent &OnMouseDown;
    TMouseMoveEvent &OnMouseMove;
    TMouseEvent &OnMouseUp;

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
    void SortItems();
    void Layout();
    QRect ClientArea() const;

    TAlignment FAlignment = taLeftJustify;
    TMyUpDown *FUpDown;
    TBorderStyle FBorderStyle = bsSingle;
    QStringList FItems;
    QList<int32_t> FValues;
    int32_t FItemIndex = -1;
    bool FShowButtons = true;
    bool FSorted = false;
    TItemCanvas FCanvas;
};

} // namespace opv
