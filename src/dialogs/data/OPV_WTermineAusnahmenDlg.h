#pragma once
// "Ausnahmen festlegen:" of a recurring appointment: the days it is cancelled on, by holidays,
// weekdays, school holidays and vacations, and single days ticked in the list of its days.
#include "calendar/OPV_TermineWieder.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace opv {

class TMyCheckBox;

class TDlgWTermineAusnahmen : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgWTermineAusnahmen(QWidget *Parent = nullptr);
    ~TDlgWTermineAusnahmen() override;

    // Edits a copy; "&Übernehmen" copies it back into Info and answers true.
    static bool Execute(TWTerminInfo &Info, QWidget *Parent = nullptr);
    void Lade(const TWTerminInfo &Info);
    // The ticked days into the copy, and the copy into Info.
    void Uebernimm(TWTerminInfo &Info);
    const TWTerminInfo &Kopie() const { return *FKopie; }

    QLabel *LbZeitraum = nullptr;
    QLabel *LbTermin = nullptr;
    TMyCheckBox *CBAusgVorFT = nullptr;
    TMyCheckBox *CBAusgAnFT = nullptr;
    TMyCheckBox *CBAusgNachFT = nullptr;
    QGroupBox *GBWochentage = nullptr;
    std::array<TMyCheckBox *, 7> CBWochentag {};
    TMyCheckBox *CBAusgFerien = nullptr;
    std::array<TMyCheckBox *, 10> CBUrlaub {};
    QListWidget *CLBAusgTermine = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;

private:
    // A box changed: its field into the copy, the ticked days kept, the list anew.
    void BoxGeaendert();
    void FuelleListe();
    void MerkeHaken();

    std::unique_ptr<TWTerminInfo> FKopie;
    std::vector<TAusgZeile> FZeilen;
    bool FLaedt = false;
};

} // namespace opv
