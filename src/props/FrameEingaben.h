#pragma once
// Number inputs of the property frames and the values they were loaded with. A stored value
// outside an input's range (a damaged or foreign file) is shown held to the range, and the
// frame writes an input back only when the user gave it another value than the one shown or
// written last: leaving an input untouched changes nothing in the field.
#include <QString>

#include <cstdint>
#include <unordered_map>

class QWidget;

namespace opv {

class TCustomInput;
class TExtDialog;
class TFloatInput;
class TIntInput;

class TEingabeWerte
{
public:
    // Shows Wert held to the input's range.
    void Zeige(TIntInput &Input, int32_t Wert);
    void Zeige(TFloatInput &Input, double Wert);
    // True when the input holds another value than shown or written last; that value then
    // counts as written.
    bool Neu(const TIntInput &Input);
    bool Neu(const TFloatInput &Input);

private:
    std::unordered_map<const TCustomInput *, double> FWerte;
};

// The message box of a number input outside its range, "Fehlerhafter Wert!".
TExtDialog *MakeRangeErrorDialog(QWidget *Owner);
// Hooks every number input of Frame to the message box.
void AnswerRangeErrors(QWidget *Frame, TExtDialog *Dialog);

} // namespace opv
