#pragma once
// The single appointments of one group as a check list, narrowed by conditions on date,
// duration and the all-day flag. A check mark is the appointment's own FSelected: what is
// checked is what the host (the text export, the text import's last page) works on.
#include "base/Basics.h"
#include "base/DateTime.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace opv {

class TDateTimePicker;
class TETermine;
class TETerminInfo;
class TExtDialog;
class TFormatLabel;
class TImgSpeedBtn;
class TIntInput;
class TMultilineCheckBox;
class TMyCheckBox;
class TMyRadioButton;
class TOrvPanel;
class TTerminGruppe;

// The conditions of a rebuild; none set lists every appointment of the group.
struct TTerminFilterBedingungen
{
    bool Gesetzt = false;
    TDateTime VonDatum = 0;
    TDateTime BisDatum = 0;
    int64_t MinMinuten = 0;
    int64_t MaxMinuten = 0;
    bool NurGanztaegig = false;
    bool KeineGanztaegig = false;

    bool Erfuellt(const TETerminInfo &Termin) const;
};
// Whole minutes between begin and end, both taken to the millisecond.
int64_t TerminMinuten(const TETerminInfo &Termin);
// The list text of an appointment.
QString TerminFilterText(const TETerminInfo &Termin);

class TFraOPVTerminFilter : public QWidget
{
    Q_OBJECT
public:
    explicit TFraOPVTerminFilter(QWidget *Parent = nullptr);
    ~TFraOPVTerminFilter() override;

    // Non-null arguments replace the collection and the group; then the list is built anew.
    void FillListBox(TETermine *Termine, TTerminGruppe *Gruppe);
    TTerminFilterBedingungen Bedingungen() const;
    // The appointments of the list in its order, and those of them that are checked.
    std::vector<TETerminInfo *> Gelistet() const;
    std::vector<TETerminInfo *> Ausgewaehlt() const;

    TNotifyEvent OnChange;

    TFormatLabel *LbAusgewTermine = nullptr;
    TMyRadioButton *RBAlleTermine = nullptr;
    TMyRadioButton *RBNurTermine = nullptr;
    TOrvPanel *PnNurTermine = nullptr;
    TMyCheckBox *CBKeineAlten = nullptr;
    TMyCheckBox *CBNurAbDemDatum = nullptr;
    TDateTimePicker *DTPAbDemDatum = nullptr;
    TImgSpeedBtn *BtnAbDemDatum = nullptr;
    TMyCheckBox *CBNurBisZumDatum = nullptr;
    TDateTimePicker *DTPBisZumDatum = nullptr;
    TImgSpeedBtn *BtnBisZumDatum = nullptr;
    TMultilineCheckBox *CBNurDauerAb = nullptr;
    TOrvPanel *PnDauerAb = nullptr;
    TIntInput *IIDauerAbT = nullptr;
    TIntInput *IIDauerAbS = nullptr;
    TIntInput *IIDauerAbM = nullptr;
    TMultilineCheckBox *CBNurDauerBis = nullptr;
    TOrvPanel *PnDauerBis = nullptr;
    TIntInput *IIDauerBisT = nullptr;
    TIntInput *IIDauerBisS = nullptr;
    TIntInput *IIDauerBisM = nullptr;
    TMyCheckBox *CBNurGanztaegig = nullptr;
    TMyCheckBox *CBNichtGanztaegig = nullptr;
    QListWidget *LBTermine = nullptr;
    TExtDialog *MsgRangeError = nullptr;

private:
    void Neu();
    void Freigabe();
    void HakenGeaendert(QListWidgetItem *Item);

    TETermine *FTermine = nullptr;
    TTerminGruppe *FGruppe = nullptr;
    bool FUpdating = false;
};

} // namespace opv
