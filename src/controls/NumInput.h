#pragma once
#include "controls/MyUpDown.h"
#include "controls/NumEdit.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace opv {

using TInputRangeError = std::function<void(
    QObject *sender, const QString &MinValue, const QString &MaxValue, const QString &NewValue)>;

// The standard number field: an edit without border, spin buttons at its right and a thin bar
// under the text that shows, and drags, where the value lies between Min and Max. It never shows a
// message itself: a value out of range raises OnRangeError.
class TCustomInput : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomInput(QWidget *parent = nullptr);

    bool AcceptReturn = false;
    bool AutoRange = false;
    TSoundType SoundOnError = sndNone;
    TColor SBColorMin = 0x808000; // teal
    TColor SBColorMax = 0x0000FF; // red

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool NoEditing() const { return FNoEditing; }
    void SetNoEditing(bool value);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool value);
    bool ShowScrollbar() const { return FShowScrollbar; }
    void SetShowScrollbar(bool value);
    // The dialog's discard button: leaving towards it neither validates nor raises OnExit.
    QAbstractButton *CancelButton() const { return FCancelButton; }
    void SetCancelButton(QAbstractButton *button) { FCancelButton = button; }
    TRect ScrollRect() const { return FScrollRect; }
    TNumInputEdit *Edit() const { return FEdit; }
    TCustomUpDown *UpDown() const { return FUpDown; }
    QString Text() const;
    virtual void SetText(const QString &text) = 0;
    int32_t SelStart() const;
    void SetSelStart(int32_t position);
    void SelectAll();
    void SetFocus();

    virtual bool ValueChanged() const = 0;
    virtual bool Changed() const = 0;
    virtual bool CanExit() = 0;
    virtual void CheckValue(bool OnlyMax) = 0;
    virtual void Escape() = 0;
    virtual int32_t GetScrollPercent() const = 0;
    virtual bool BlankAllowed() const { return false; }

    // The field's own exit and enter steps, which the dialog routines call.
    void EditExit();
    void EditEnter();

    TNotifyEvent OnAfterChanging;
    TUDClickEvent OnBtnClick;
    TNotifyEvent OnChangeText;
    TNotifyEvent OnChangeValue;
    TUDChangingEvent OnChanging;
    TInputRangeError OnRangeError;
    TNotifyEvent OnExit;
    TNotifyEvent OnEnter;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    void Attach(TNumInputEdit *edit, TCustomUpDown *upDown);
    // Unhooks the parts before the field goes, so that the focus leaving a dying field reaches
    // no handler of it.
    void Detach();
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    virtual void StoreOldValue() = 0;
    virtual void StoreOrgValue() = 0;
    virtual bool ValidateValue() = 0;
    virtual void ScrollTo(int32_t x) = 0;
    virtual void PageTo(bool up) = 0;
    virtual void EnterEmpty() = 0;
    virtual void BtnClick(TUDBtnType button);
    // The value-change notification: Change, then OnChangeValue.
    void NotifyValueChange();
    // The steps both fields share, over the value type of their spin part.
    template<class Spin, class EditType, class T>
    void SetBound(Spin *spin, EditType *edit, T value, bool minimum);
    template<class Spin, class T, class Before>
    void PageWith(Spin *spin, T value, const Before &before);
    // The value the bar was dragged to; the field's OnBeforeChanging may change or refuse it.
    template<class Field, class T> void ScrollToValue(Field &field, T value);
    // The range check on leaving; false keeps the focus in the field.
    template<class Field, class EditType> bool ValidateWith(Field &field, EditType &edit);
    template<class Field> void CheckRangeWith(Field &field, bool OnlyMax);
    bool CancelButtonFocusing() const;
    void ReLayout();
    // The bar's fraction at x, clamped to 0..1; a bar without width gives -1 (drag ignored).
    double BarFraction(int32_t x) const;

    bool FBtnClicked = false;

private:
    void EditKeyDown(int &key, Qt::KeyboardModifiers shift);
    void EditKeyPress(QChar &key);
    void EditKeyUp(int &key, Qt::KeyboardModifiers shift);

    bool FReadOnly = false;
    bool FNoEditing = false;
    bool FShowButtons = true;
    bool FShowScrollbar = true;
    QPointer<QAbstractButton> FCancelButton;
    TRect FScrollRect;
    bool FScrolling = false;
    TNumInputEdit *FEdit = nullptr;
    TCustomUpDown *FUpDown = nullptr;
};

// The integer field.
class TIntInput : public TCustomInput
{
    Q_OBJECT
public:
    explicit TIntInput(QWidget *parent = nullptr);
    ~TIntInput() override { Detach(); }

    int32_t Value() const;
    void SetValue(int32_t value);
    int32_t Min() const;
    void SetMin(int32_t value);
    int32_t Max() const;
    void SetMax(int32_t value);
    int32_t Increment() const;
    void SetIncrement(int32_t value);
    int32_t OrgValue() const { return FOrgValue; }
    bool Thousands() const { return FNumEdit->Thousands(); }
    void SetThousands(bool value) { FNumEdit->SetThousands(value); }
    bool LeadingZeros() const { return FNumEdit->LeadingZeros(); }
    void SetLeadingZeros(bool value) { FNumEdit->SetLeadingZeros(value); }
    bool BlankIsMaxInt() const { return FNumEdit->BlankIsMaxInt(); }
    void SetBlankIsMaxInt(bool value) { FNumEdit->SetBlankIsMaxInt(value); }
    bool BlankAllowed() const override { return FNumEdit->BlankAllowed(); }
    void SetBlankAllowed(bool value) { FNumEdit->SetBlankAllowed(value); }
    bool Wrap() const { return FSpin->Wrap; }
    void SetWrap(bool value) { FSpin->Wrap = value; }
    void SetText(const QString &text) override;
    void ValueInc();
    void ValueDec();
    void ResetChanged() { FOrgValue = Value(); }
    TNumEdit *NumEdit() const { return FNumEdit; }
    TUpDownInt *Spin() const { return FSpin; }

    bool ValueChanged() const override { return Value() != FOldValue; }
    bool Changed() const override { return Value() != FOrgValue; }
    bool CanExit() override { return FSpin->ValueIsOK(); }
    void CheckValue(bool OnlyMax) override;
    void Escape() override { FSpin->SetPosition(FOrgValue); }
    int32_t GetScrollPercent() const override;

    TUDIBeforeChanging OnBeforeChanging;
    TUDIWrapEvent OnWrap;

protected:
    void StoreOldValue() override { FOldValue = Value(); }
    void StoreOrgValue() override { FOrgValue = Value(); }
    bool ValidateValue() override;
    void ScrollTo(int32_t x) override;
    void PageTo(bool up) override;
    void EnterEmpty() override;
    void BtnClick(TUDBtnType button) override;

private:
    friend class TCustomInput;
    bool DoRangeError(int32_t value);
    // Sets the value as the program does, except the value the field returns to.
    void PlaceValue(int32_t value);

    TNumEdit *FNumEdit;
    TUpDownInt *FSpin;
    int32_t FOrgValue = 0;
    int32_t FOldValue = 0;
};

// The floating-point field.
class TFloatInput : public TCustomInput
{
    Q_OBJECT
public:
    explicit TFloatInput(QWidget *parent = nullptr);
    ~TFloatInput() override { Detach(); }

    double Value() const;
    void SetValue(double value);
    double Min() const;
    void SetMin(double value);
    double Max() const;
    void SetMax(double value);
    double Increment() const;
    void SetIncrement(double value);
    TPrecision Precision() const { return FFloatEdit->Precision(); }
    void SetPrecision(TPrecision value);
    double OrgValue() const { return FOrgValue; }
    bool Thousands() const { return FFloatEdit->Thousands(); }
    void SetThousands(bool value) { FFloatEdit->SetThousands(value); }
    void SetText(const QString &text) override;
    TFloatEdit *FloatEdit() const { return FFloatEdit; }
    TUpDownFloat *Spin() const { return FSpin; }

    bool ValueChanged() const override { return Value() != FOldValue; }
    bool Changed() const override { return Value() != FOrgValue; }
    bool CanExit() override { return FSpin->ValueIsOK(); }
    void CheckValue(bool OnlyMax) override;
    void Escape() override { FSpin->SetPosition(FOrgValue); }
    int32_t GetScrollPercent() const override;

    TUDFBeforeChanging OnBeforeChanging;

protected:
    void StoreOldValue() override { FOldValue = Value(); }
    void StoreOrgValue() override { FOrgValue = Value(); }
    bool ValidateValue() override;
    void ScrollTo(int32_t x) override;
    void PageTo(bool up) override;
    void EnterEmpty() override;

private:
    friend class TCustomInput;
    bool DoRangeError(double value);
    void PlaceValue(double value);

    TFloatEdit *FFloatEdit;
    TUpDownFloat *FSpin;
    double FOrgValue = 0;
    double FOldValue = 0;
};

// For dialogs, given the form's active control: commit or revert the field that has the focus.
bool InputCanExit(QWidget *C);
void InputEscape(QWidget *C);
void InputReenter(QWidget *C);

} // namespace opv
