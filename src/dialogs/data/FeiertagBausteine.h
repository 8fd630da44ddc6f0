#pragma once
// What the holiday, festival and period dialogs build alike: the buttons that put a break mark
// into a text, the day and month inputs of a date rule, and the countries with regional units.
#include "calendar/OPV_Bundeslaender.h"

#include <QString>

#include <cstdint>

class QLineEdit;
class QWidget;

namespace opv {

class TImgSpeedBtn;
class TIntInput;

// A possible break "¬" and a preferred break "¦" inside a holiday's or festival's text.
inline const QChar MoeglicheTrennung = QChar(0x00AC);
inline const QChar BevorzugteTrennung = QChar(0x00A6);

// A speed button that puts the mark at the caret of the edit.
TImgSpeedBtn *TrennKnopf(QWidget *Parent, const char *Name, QLineEdit *Edit, QChar Zeichen);
// The text without its break marks.
QString OhneTrennungen(QString Text);

// An integer input of a dialog: no Return, no sound, no wrapping.
TIntInput *ZahlEingabe(QWidget *Parent, const char *Name, int32_t Min, int32_t Max);

// Germany, Austria and Switzerland have regional units.
bool HatOrgEinheiten(TStaat Staat);

} // namespace opv
