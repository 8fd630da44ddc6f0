/*
 * Remembers what each number input last showed or wrote, so that a frame can tell a user's edit
 * from a value it loaded itself. Zeige records the shown value; Neu compares with it and records
 * the new one.
 */
#include "props/FrameEingaben.h"

#include "controls/ExtDlg.h"
#include "controls/NumInput.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace opv {

void TEingabeWerte::Zeige(TIntInput &Input, int32_t Wert)
{
    // std::clamp needs a low bound not above the high one, hence the inner max.
    Input.SetValue(std::clamp(Wert, Input.Min(), std::max(Input.Min(), Input.Max())));
    // Read back from the input, because Neu compares with what the input holds, not with Wert.
    FWerte[&Input] = Input.Value();
}

void TEingabeWerte::Zeige(TFloatInput &Input, double Wert)
{
    const double min = Input.Min();
    const double max = std::max(min, Input.Max());
    // NaN and infinity show as the minimum; clamp would let NaN through.
    Input.SetValue(std::isfinite(Wert) ? std::clamp(Wert, min, max) : min);
    FWerte[&Input] = Input.Value();
}

bool TEingabeWerte::Neu(const TIntInput &Input)
{
    const double wert = Input.Value();
    const auto it = FWerte.find(&Input);
    if (it != FWerte.end() && it->second == wert)
        return false;
    FWerte[&Input] = wert;
    return true;
}

bool TEingabeWerte::Neu(const TFloatInput &Input)
{
    const double wert = Input.Value();
    const auto it = FWerte.find(&Input);
    if (it != FWerte.end() && it->second == wert)
        return false;
    FWerte[&Input] = wert;
    return true;
}

TExtDialog *MakeRangeErrorDialog(QWidget *Owner)
{
    auto *dialog = new TExtDialog(Owner);
    dialog->setObjectName(QStringLiteral("MsgRangeError"));
    dialog->Title = QStringLiteral("Fehlerhafter Wert!");
    dialog->DialogType = mtInformation;
    dialog->Info = {QStringLiteral("Der eingegebene Wert muss"),
                    QStringLiteral("zwischen %s und %s liegen!")};
    return dialog;
}

void AnswerRangeErrors(QWidget *Frame, TExtDialog *Dialog)
{
    // Finds only inputs that exist now, so call it after the frame has created them.
    for (TCustomInput *input : Frame->findChildren<TCustomInput *>())
        input->OnRangeError
            = [Dialog](QObject *, const QString &Min, const QString &Max, const QString &) {
                  Dialog->ExecuteParams({Min, Max});
              };
}

} // namespace opv
