#pragma once
// "Verwaltung der Wiederkehrenden Termine": the recurring appointments of one group, each a rule
// with times or "Ganztägig", a period of validity and the days it is cancelled on.
#include "dialogs/data/RegelTermineDlg.h"

class QTimeEdit;

namespace opv {

class TWTerminInfo;

class TDlgTermineWieder : public TDlgRegelTermine<TWTerminInfo>
{
    Q_OBJECT
public:
    explicit TDlgTermineWieder(QWidget *Parent = nullptr);
    ~TDlgTermineWieder() override;

    // Runs the form for the group; a change is written and the computed days are forgotten.
    static bool Execute(TTerminGruppe *AktGruppe, QWidget *Parent = nullptr);

    TMyCheckBox *CBWTGanztaegig = nullptr;
    QTimeEdit *DTPWTBeginn = nullptr;
    QTimeEdit *DTPWTEnde = nullptr;
    TMyCheckBox *CBWTEndeOffen = nullptr;
    QPushButton *BtnImportV2 = nullptr;
    TExtDialog *MsgZeitFehler = nullptr;
    TExtDialog *DlgBisMorgen = nullptr;
    TExtDialog *MsgLeseFehler = nullptr;

protected:
    void LadeZusatz(const TWTerminInfo *Info) override;
    void FreigabeZusatz(bool Aktiv) override;
    bool PruefeZusatz() override;
    bool Ausnahmen(TWTerminInfo &Info) override;
    void Aktualisiere() override;

private:
    void ImportV2();
};

} // namespace opv
