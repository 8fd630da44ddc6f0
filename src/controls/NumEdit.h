#pragma once
#include "base/Basics.h"
#include "gdiplus/MyGDIPOBJ_Font.h"

#include <QLineEdit>

#include <cstdint>
#include <functional>

namespace opv {

using TPrecision = int32_t; // 0..7 decimals
enum TSoundType { sndNone, sndWarning, sndError, sndInformation, sndConfirmation };
using TIncrementChanged = std::function<void(QObject *sender, double newValue)>;
using TIntRangeError = std::function<void(QObject *sender, int32_t &newValue, bool &accept)>;
using TFloatRangeError = std::function<void(QObject *sender, double &newValue, bool &accept)>;
using TKeyEvent = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)>;
using TKeyPressEvent = std::function<void(QObject *sender, QChar &key)>;

// The beep of a refused value.
void PlayErrorSound(TSoundType sound);

// A single-line edit holding a number: only the characters of a number are typed, "<" and ">"
// move the digit a spin step changes (shown highlighted while focused), and a range is checked
// when the edit is left.
class TNumInputEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TNumInputEdit(QWidget *parent = nullptr);

    // Counted from the right end of the text; 0 shows no highlight.
    int32_t BtnDigit() const { return FBtnDigit; }
    void SetBtnDigit(int32_t value);
    // Limits typing only: text set by code is never cut.
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t value) { FMaxLength = value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    // The selection goes when the field is left.
    bool HideSelection = true;

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    // Every text change, by the user or by code.
    TNotifyEvent OnChange;
    TIncrementChanged OnIncrementChanged;

    // The exit step of the edit: rewrites the text and checks the range. The composite fields
    // call it in their own order.
    virtual void DoExit();
    virtual void DoEnter();
    // Whether a focus change takes part in the exit protocol: only a move inside the window,
    // never one towards a message box opened meanwhile.
    static bool FocusMovesInsideWindow(QWidget *from, QFocusEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    virtual bool AcceptsChar(QChar character) const;
    // ">" (smaller) and "<" (larger) on the increment.
    virtual void ChangeIncrement(bool larger) = 0;
    virtual void CommitOnEnter() { }
    virtual void RewriteOnExit() = 0;
    virtual void CheckRangeOnExit() = 0;
    // Takes the focus back after the current event, so that no message box is interrupted.
    void RefocusQueued();

private:
    bool FIsFocused = false;
    int32_t FBtnDigit = 0;
    int32_t FMaxLength = 0;
    bool FAutoSelect = false;
    TAlignment FAlignment = taLeftJustify;
};

// The integer edit.
class TNumEdit : public TNumInputEdit
{
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    int32_t Value() const;
    void SetValue(int32_t value);
    QString ValueToText(int32_t value, bool changeToRange) const;
    int32_t MinValue() const { return FMinValue; }
    void SetMinValue(int32_t value);
    int32_t MaxValue() const { return FMaxValue; }
    void SetMaxValue(int32_t value);
    bool CheckRange() const { return FCheckRange; }
    void SetCheckRange(bool value);
    bool BlankAllowed() const { return FBlankAllowed; }
    void SetBlankAllowed(bool value) { FBlankAllowed = value; }
    bool BlankIsMaxInt() const { return FBlankIsMaxInt; }
    void SetBlankIsMaxInt(bool value) { FBlankIsMaxInt = value; }
    bool Thousands() const { return FThousands; }
    void SetThousands(bool value);
    bool LeadingZeros() const { return FLeadingZeros; }
    void SetLeadingZeros(bool value);
    int32_t Increment() const { return FIncrement; }
    void SetIncrement(int32_t value);
    TSoundType SoundOnError() const { return FSoundOnError; }
    void SetSoundOnError(TSoundType value) { FSoundOnError = value; }
    bool WantTabs = false;
    bool AcceptReturn = false;

    TIntRangeError OnRangeError;

protected:
    void ChangeIncrement(bool larger) override;
    void CommitOnEnter() override;
    void RewriteOnExit() override;
    void CheckRangeOnExit() override;

private:
    void UpdateMaxLength();

    bool FBlankAllowed = false;
    bool FBlankIsMaxInt = false;
    bool FThousands = false;
    bool FLeadingZeros = false;
    int32_t FMaxValue = 100;
    int32_t FMinValue = 0;
    bool FCheckRange = false;
    int32_t FIncrement = 1;
    TSoundType FSoundOnError = sndNone;
};

// The floating-point edit, its texts in the locale's separators.
class TFloatEdit : public TNumInputEdit
{
    Q_OBJECT
public:
    explicit TFloatEdit(QWidget *parent = nullptr);

    double Value() const;
    void SetValue(double value);
    QString ValToString(double value) const;
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value);
    bool CheckRange() const { return FCheckRange; }
    void SetCheckRange(bool value);
    bool BlankAllowed() const { return FBlankAllowed; }
    void SetBlankAllowed(bool value) { FBlankAllowed = value; }
    bool Thousands() const { return FThousands; }
    void SetThousands(bool value);
    TPrecision Precision() const { return FPrecision; }
    void SetPrecision(TPrecision value);
    bool Floating() const { return FFloating; }
    void SetFloating(bool value) { FFloating = value; }
    double Increment() const { return FIncrement; }
    void SetIncrement(double value);
    QString Format() const { return FFormat; }
    TSoundType SoundOnError() const { return FSoundOnError; }
    void SetSoundOnError(TSoundType value) { FSoundOnError = value; }
    // The text of a value in the fixed format ("#0.00" and its kin).
    QString FormatFloat(double value) const;

    TFloatRangeError OnRangeError;

protected:
    bool AcceptsChar(QChar character) const override;
    void ChangeIncrement(bool larger) override;
    void RewriteOnExit() override;
    void CheckRangeOnExit() override;

private:
    void UpdateBtnDigit();
    void RebuildFormat();

    bool FBlankAllowed = false;
    bool FThousands = false;
    QString FFormat = QStringLiteral("#0.00");
    TPrecision FPrecision = 2;
    double FMaxValue = 100;
    double FMinValue = 0;
    bool FCheckRange = false;
    double FIncrement = 1;
    TSoundType FSoundOnError = sndNone;
    bool FFloating = false;
};

// The platform's shortest text of a floating-point value, in the locale's separators.
QString FloatToStr(double value);

} // namespace opv
