#pragma once
// "Export der Termine in eine Textdatei ...": the chosen single appointments of a group as
// tab-separated text with the columns the user asks for.
#include "dialogs/data/OPV_TextExport.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace opv {

class TFraOPVTerminFilter;
class TMyCheckBox;
class TMyRadioButton;
class TTerminGruppe;

class TFrmTextExport : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmTextExport(QWidget *Parent = nullptr);
    ~TFrmTextExport() override;

    // Lists the group's appointments and runs the form; the file is written when "Exportieren"
    // is pressed. True unless the form was cancelled.
    static bool Execute(TTerminGruppe *Gruppe, QWidget *Parent = nullptr);

    void Lade(TTerminGruppe *Gruppe);
    TTextExportEinstellung Einstellung() const;
    // Writes the checked appointments into the file; false (with the message shown) when it
    // could not be written.
    bool Exportiere(const QString &FileName);

    TFraOPVTerminFilter *FraTerminFilter = nullptr;
    TMyCheckBox *CBText2 = nullptr;
    QLineEdit *EdtTrenner = nullptr;
    TMyRadioButton *RBBeginn2 = nullptr;
    TMyRadioButton *RBBeginn1 = nullptr;
    TMyCheckBox *CBEnde = nullptr;
    TMyRadioButton *RBEnde2 = nullptr;
    TMyRadioButton *RBEnde1 = nullptr;
    TMyCheckBox *CBGanztaegig = nullptr;
    QComboBox *CoBGanztaegig = nullptr;
    TMyCheckBox *CBEndeOffen = nullptr;
    QComboBox *CobEndeOffen = nullptr;
    TMyCheckBox *CBFeldnamen = nullptr;
    QPushButton *BtnExport = nullptr;
    QPushButton *BtnCancel = nullptr;

private:
    void Freigabe();
    void ExportKlick();
};

} // namespace opv
