#pragma once
// What the main window's own dialogs share: number fields in millimetres, their range message,
// the modal showing tests replace, and the picture of the start and information windows.
#include "controls/ExtDlg.h"

#include <QImage>
#include <QString>

#include <cstdint>

class QWidget;

namespace opv {

class TFloatInput;
class TImgButton;

// A number field with one decimal, its range and step, reporting range errors through Msg.
TFloatInput *MmFeld(QWidget *Parent,
                    const char *Name,
                    double Min,
                    double Max,
                    double Schritt,
                    TExtDialog &MsgRangeError);

// Sets both bounds whatever the order of the old ones; a value outside follows into the range.
void SetzeBereich(TFloatInput &Feld, double Min, double Max);

// "Fehlerhafter Wert!" with the input's minimum and maximum.
void RichteBereichsMeldungEin(TExtDialog &Msg);

// A dialog button of a kind with its caption (and no modal result of its own).
TImgButton *
DlgKnopf(QWidget *Parent, const char *Name, TImgButtonKind Kind, const QString &Caption);

// Tenths of a millimetre from millimetres shown, halves away from zero as the fields round.
float InZehntel(double MM);

// The picture of the start and information windows, drawn by the program at the given size.
QImage StartBild(int32_t Breite, int32_t Hoehe);

} // namespace opv
