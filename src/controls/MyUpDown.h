/*
 * Declares arrow buttons and the up-down controls that use them to step a number shown in a line
 * edit. TCustomUpDown holds the pair of buttons, the edit and the notification callbacks, and
 * leaves stepping, reading the position and committing on exit to pure virtual methods. TUpDownInt
 * and TUpDownFloat fill these in, one with int32_t and the other with double bounds, increment and
 * position. TMyUpDown stands apart: it derives straight from QWidget and keeps its own buttons,
 * bounds and edit. Before a change, the changing callbacks get allowChange by reference, so a
 * handler can refuse it.
 */
#pragma once
#include "base/Basics.h"
#include "controls/ImgButtons.h"
#include "controls/NumEdit.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLineEdit;

namespace opv {

enum TSpinBtnKind { sbkVertUp, sbkVertDown, sbkHorzUp, sbkHorzDown };
enum TSpinBtnState { sbsNormal, sbsHot, sbsPressed, sbsDisabled };
enum TUDAlignButton { udLeft, udRight };
enum TUDOrientation { udHorizontal, udVertical };
enum TUpDownDirection { updNone, updUp, updDown };
enum TUDBtnType { btNext, btPrev };

class TSpinBtn;
class TMyUpDown;
using TSpinBtnStateChanged = std::function<void(TSpinBtn *sender, bool clicked)>;
using TUDClickEvent = std::function<void(QObject *sender, TUDBtnType button)>;
using TUDChangingEvent = std::function<void(QObject *sender, bool &allowChange)>;
using TUDIBeforeChanging
    = std::function<void(QObject *sender, bool &allowChange, int32_t &newValue)>;
using TUDFBeforeChanging
    = std::function<void(QObject *sender, bool &allowChange, double &newValue)>;
// After a step past a bound wrapped the value: the value one past the bound (max + 1 upwards,
// min - 1 downwards).
using TUDIWrapEvent = std::function<void(QObject *sender, int32_t newValue)>;
using TMyUDChangingEventEx = std::function<void(
    QObject *sender, bool &allowChange, int32_t newValue, TUpDownDirection direction)>;

// The timer of all spin buttons.
TRepeatTimer &SpinRepeatTimer();

// One arrow button that repeats while held.
class TSpinBtn : public QWidget
{
    Q_OBJECT
public:
    TSpinBtn(QWidget *parent, TSpinBtnKind kind);

    // The kind has no setter beside this getter: callers choose it once, in the constructor, while
    // the state changes through SetState.
    TSpinBtnKind BtnKind() const { return FBtnKind; }
    TSpinBtnState State() const { return FBtnState; }
    void SetState(TSpinBtnState state);
    bool AutoRepeat = true;

    TNotifyEvent OnClick;
    // The callbacks are std::function objects and stay empty until assigned. Calling an empty one
    // throws std::bad_function_call, so test it first.
    TSpinBtnStateChanged OnBtnDown;
    TSpinBtnStateChanged OnBtnUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TSpinBtnKind FBtnKind;
    TSpinBtnState FBtnState = sbsNormal;
    bool FDown = false;
};

// Two stacked spin buttons driving an associated edit: the common part of the integer and the
// floating-point control. The edit's events pass an event filter of ours first.
class TCustomUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomUpDown(QWidget *parent = nullptr);
    ~TCustomUpDown() override;

    QLineEdit *Associate() const { return FAssociate; }
    void SetAssociate(QLineEdit *value);
    TUDAlignButton AlignButton() const { return FAlignButton; }
    void SetAlignButton(TUDAlignButton value);
    bool ArrowKeys = true;
    bool Wrap = false;
    TSpinBtn *BtnUp() const { return FBtnUp; }
    TSpinBtn *BtnDown() const { return FBtnDown; }

    TUDClickEvent OnClick;
    TNotifyEvent OnChangeText;
    TNotifyEvent OnChangeValue;
    TUDChangingEvent OnChanging;
    TNotifyEvent OnAfterChanging;

protected:
    // Qt lets a filter see the event before the edit does. Returning true ends the delivery there;
    // returning false lets the edit handle it as usual.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    // One step up or down, with the modifier keys of this moment.
    virtual void Step(bool up) = 0;
    // A double holds every int32_t exactly, so the base class can compare positions of both
    // derived controls through this one type without rounding an integer.
    virtual double PositionValue() const = 0;
    // What leaving the associate commits.
    virtual void CommitExit(QEvent *event) = 0;
    void Click(TUDBtnType button);
    void AfterStep(double before);
    void Place();
    // After a commit: the change events when the user typed and the value changed.
    void FinishCommit(bool changed);
    void RefocusAssociate();

    bool FUpdating = false;
    bool FBtnIsDown = false;
    double FOldValue = 0;

private:
    // A QPointer turns null when the edit is destroyed and doesn't keep it alive, so Associate()
    // can return null even after an edit was set.
    QPointer<QLineEdit> FAssociate;
    TSpinBtn *FBtnDown;
    TSpinBtn *FBtnUp;
    TUDAlignButton FAlignButton = udRight;
    bool FHasFocus = false;
    bool FUserChanged = false;
};

// The integer spin part.
class TUpDownInt : public TCustomUpDown
{
    Q_OBJECT
public:
    explicit TUpDownInt(QWidget *parent = nullptr);

    int32_t Position() const;
    void SetPosition(int32_t value);
    int32_t Min() const { return FMin; }
    void SetMin(int32_t value);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t value);
    int32_t Increment() const { return FIncrement; }
    // Stored as given, with no check against the bounds or for zero and negative values.
    void SetIncrement(int32_t value) { FIncrement = value; }
    int32_t CheckValue(int32_t value) const
    {
        // std::clamp is undefined when its low bound lies above the high one, so the upper bound
        // is raised to FMin if the two are crossed. With FMin 10 and FMax 5, every value becomes
        // 10.
        return std::clamp(value, FMin, std::max(FMin, FMax));
    }
    bool ValueIsOK();
    void ValueInc();
    void ValueDec();
    // Asks OnChanging, then OnBeforeChanging, which may change the value.
    bool CanChange(int32_t &newValue);

    TUDIBeforeChanging OnBeforeChanging;
    TUDIWrapEvent OnWrap;

protected:
    void Step(bool up) override;
    // The int32_t is widened to double without loss.
    double PositionValue() const override { return Position(); }
    void CommitExit(QEvent *event) override;

private:
    // Steps the position; gives the position before.
    int32_t StepBy(int64_t delta);
    void Update();
    void Commit(int32_t value);

    // Bounds and increment start out equal to those of TNumEdit: 0 to 100 in steps of 1.
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FIncrement = 1;
    int32_t FPosition = 0;
};

// The floating-point spin part.
class TUpDownFloat : public TCustomUpDown
{
    Q_OBJECT
public:
    explicit TUpDownFloat(QWidget *parent = nullptr);

    double Position() const;
    void SetPosition(double value);
    double Min() const { return FMin; }
    void SetMin(double value);
    double Max() const { return FMax; }
    void SetMax(double value);
    double Increment() const { return FIncrement; }
    void SetIncrement(double value) { FIncrement = value; }
    TPrecision Precision() const { return FPrecision; }
    void SetPrecision(TPrecision value);
    QString Format() const { return FFormat; }
    // Same guard against crossed bounds as in TUpDownInt. With 0 to 1, a value of 1.5 gives 1 and
    // -0.2 gives 0.
    double CheckValue(double value) const { return std::clamp(value, FMin, std::max(FMin, FMax)); }
    bool ValueIsOK();
    // The value goes in and out by reference, so a replacement can reach the caller, which must go
    // on with the variable it passed and not with an earlier copy.
    bool CanChange(double &newValue);

    TUDFBeforeChanging OnBeforeChanging;

protected:
    void Step(bool up) override;
    double PositionValue() const override { return Position(); }
    void CommitExit(QEvent *event) override;

private:
    void Update();
    void Commit(double value);
    QString Formatted(double value) const;

    double FMin = 0;
    double FMax = 100;
    double FIncrement = 1;
    double FPosition = 0;
    TPrecision FPrecision = 2;
    // Must agree with FPrecision: two decimals here, two zeros after the point there.
    QString FFormat = QStringLiteral("#0.00");
};

// Our own 32-bit up-down control with a buddy edit.
class TMyUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit TMyUpDown(QWidget *parent = nullptr);

    virtual int32_t Position() const;
    void SetPosition(int32_t value);
    int32_t Min() const { return FMin; }
    // Changing a bound here just stores it. Neither the position nor the text of the edit is moved
    // into the new range by this call.
    void SetMin(int32_t value) { FMin = value; }
    int32_t Max() const { return FMax; }
    void SetMax(int32_t value) { FMax = value; }
    int32_t Increment() const { return FIncrement; }
    void SetIncrement(int32_t value) { FIncrement = value; }
    bool Thousands() const { return FThousands; }
    void SetThousands(bool value);
    bool Wrap = false;
    bool ArrowKeys = true;
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation value);
    QLineEdit *Associate() const { return FAssociate; }
    void SetAssociate(QLineEdit *value);
    void ClickUp();
    void ClickDown();
    int32_t CheckValue(int32_t value) const
    {
        // The bounds are put in order first, as in TUpDownInt. With 0 to 100, 130 gives 100 and -5
        // gives 0.
        return std::clamp(value, FMin, std::max(FMin, FMax));
    }
    // Takes the value by copy, where TUpDownInt::CanChange takes a reference: the caller learns
    // whether the change may go on, but gets no corrected value back.
    bool CanChange(int32_t newValue, int32_t delta);

    TUDClickEvent OnClick;
    TUDChangingEvent OnChanging;
    TNotifyEvent OnChange;
    // The handler sees the new value and the direction as copies. It can refuse through
    // allowChange but can't put another value in place.
    TMyUDChangingEventEx OnChangingEx;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The 64-bit delta can hold the negation of every int32_t increment. Negating -2147483648
    // overflows in 32 bits, so widen before changing the sign.
    void StepBy(int64_t delta, TUDBtnType button);
    void ShowInAssociate();

    // Null before an edit is set and again once that edit is destroyed; test it before use.
    QPointer<QLineEdit> FAssociate;
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FIncrement = 1;
    int32_t FPosition = 0;
    // On from the start, unlike in TNumEdit, where thousands separators are off by default.
    bool FThousands = true;
    TUDOrientation FOrientation = udVertical;
    TSpinBtn *FBtnUp;
    TSpinBtn *FBtnDown;
};

} // namespace opv
