#pragma once
// "Ausnahmen festlegen:" of a cyclic appointment: days moved by weekday, and single days of its
// list moved to a replacement day.
#include "calendar/OPV_TermineZyklisch.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace opv {

class TDateTimePicker;
class TFormatLabel;
class TImgSpeedBtn;
class TIntInput;
class TMyCheckBox;

// The text after a weekday's shift: nothing for 0, else "<-- " or "--> " and the full name of
// the weekday reached (Wochentag 0 = Monday).
QString VerschiebungsText(int Wochentag, int32_t Tage);

class TDlgZTermineAusnahmen : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgZTermineAusnahmen(QWidget *Parent = nullptr);
    ~TDlgZTermineAusnahmen() override;

    // Edits a copy; "&Übernehmen" copies it back into Info and answers true.
    static bool Execute(TZTerminInfo &Info, QWidget *Parent = nullptr);
    void Lade(const TZTerminInfo &Info);
    void Uebernimm(TZTerminInfo &Info);
    const TZTerminInfo &Kopie() const { return *FKopie; }
    // The replacement day of the selected list entry.
    void SetErsatzTag(TDateTime Tag);

    QLabel *LbZeitraum = nullptr;
    QLabel *LbTermin = nullptr;
    QGroupBox *GBWochentage = nullptr;
    std::array<TMyCheckBox *, 7> CBWochentag {};
    std::array<TIntInput *, 7> IIWochentag {};
    std::array<TFormatLabel *, 7> LbWochentag {};
    QListWidget *CLBAusgTermine = nullptr;
    QGroupBox *GBAusgewaehlt = nullptr;
    QLabel *LbAm = nullptr;
    QLabel *LbAuf = nullptr;
    TDateTimePicker *DTPAltTermin = nullptr;
    TImgSpeedBtn *BtnAltTermin = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;

private:
    void WochentagGeaendert();
    void FuelleListe();
    void MerkeHaken();
    void ZeigeAuswahl();
    void SchreibeLabels();

    std::unique_ptr<TZTerminInfo> FKopie;
    std::vector<TAusgZTZeile> FZeilen;
    bool FLaedt = false;
};

} // namespace opv
