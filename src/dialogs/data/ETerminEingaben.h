#pragma once
// The edit controls of a single appointment and their checks, which the managing dialog and the
// one-appointment dialog share: text, begin and end as date and time, all-day, open end,
// shown, marked, colour and hatch.
#include "base/DateTime.h"

#include <QObject>

class QGridLayout;
class QLineEdit;
class QTimeEdit;
class QWidget;

namespace opv {

class TDateTimePicker;
class TETerminInfo;
class TExtDialog;
class TGPHatchStyleBox;
class TImgSpeedBtn;
class TMyCheckBox;
class TOrvColorBox;

class TETerminEingaben : public QObject
{
    Q_OBJECT
public:
    // The controls go into Parent's grid layout Raster. Choosing a begin day in the month popup
    // moves a later end only when PopupSchiebtEnde is set.
    TETerminEingaben(QWidget *Parent, QGridLayout *Raster, bool PopupSchiebtEnde);

    // Loads the appointment's values; nullptr clears the controls.
    void Lade(const TETerminInfo *Termin);
    // Begin and end as the pickers give them (date part plus time part).
    TDateTime Beginn() const;
    TDateTime Ende() const;
    // The checks of taking over, in their order; the first that fails shows its message, puts
    // the focus on its control and answers false. An open end spares the test of the times
    // only where OffenesEnde is set.
    bool Pruefe(TExtDialog &MsgNameLeer, bool OffenesEnde);
    // Text, flags, colour, hatch, begin and end into the appointment.
    void Schreibe(TETerminInfo &Termin) const;
    // Times and open end only without "ganztägig", colour and hatch only with "Markieren:";
    // Aktiv is whether the controls are enabled at all.
    void Freigabe(bool Aktiv);

    QLineEdit *EdtETText = nullptr;
    TDateTimePicker *DTPETBeginnDate = nullptr;
    QTimeEdit *DTPETBeginnTime = nullptr;
    TImgSpeedBtn *BtnETBeginnDate = nullptr;
    TDateTimePicker *DTPETEndeDate = nullptr;
    QTimeEdit *DTPETEndeTime = nullptr;
    TImgSpeedBtn *BtnETEndeDate = nullptr;
    TMyCheckBox *CBETGanztaegig = nullptr;
    TMyCheckBox *CBETEndeOffen = nullptr;
    TMyCheckBox *CBETAnzeigen = nullptr;
    TMyCheckBox *CBETMarkieren = nullptr;
    TOrvColorBox *CBETFarbe = nullptr;
    TGPHatchStyleBox *HSBETMuster = nullptr;
    TExtDialog *MsgZeitFehler = nullptr;
    TExtDialog *DlgInVergangenheit = nullptr;

private:
    void EndeNachBeginn();

    bool FAktiv = true;
};

} // namespace opv
