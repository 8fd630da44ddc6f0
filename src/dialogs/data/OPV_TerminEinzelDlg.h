#pragma once
// "Einzelnen Termin hinzufügen :": one single appointment on a clicked day, added and written at
// once (the calendar cell's "Einzeltermin hinzufügen ...").
#include "base/DateTime.h"

#include <QDialog>

class QPushButton;

namespace opv {

class TETerminEingaben;
class TExtDialog;
class TTerminGruppe;

class TDlgTerminEinzel : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgTerminEinzel(QWidget *Parent = nullptr);
    ~TDlgTerminEinzel() override;

    // True when an appointment of Gruppe was added on Datum (and the collection written).
    static bool Execute(TTerminGruppe *AktGruppe, TDateTime Datum, QWidget *Parent = nullptr);
    // From 08:00 to 18:00 of the day, shown and marked in a random colour.
    void Lade(TTerminGruppe *AktGruppe, TDateTime Datum);

    TETerminEingaben *Eingaben = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    TExtDialog *MsgNameLeer = nullptr;

private:
    void OKKlick();

    TTerminGruppe *FAktGruppe = nullptr;
};

} // namespace opv
