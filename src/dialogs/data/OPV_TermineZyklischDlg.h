#pragma once
// "Verwaltung der Zyklischen Termine": whole-day appointments of one group that follow a rule,
// may keep another interval within part of the year, and move to other days around holidays
// instead of being cancelled.
#include "dialogs/data/RegelTermineDlg.h"

class QLabel;

namespace opv {

class TIntInput;
class TZTerminInfo;

class TDlgTermineZyklisch : public TDlgRegelTermine<TZTerminInfo>
{
    Q_OBJECT
public:
    explicit TDlgTermineZyklisch(QWidget *Parent = nullptr);
    ~TDlgTermineZyklisch() override;

    // Runs the form for the group; a change is written and the computed days are forgotten.
    static bool Execute(TTerminGruppe *AktGruppe, QWidget *Parent = nullptr);

    TOrvCheckPanel *CPAltZeitraum = nullptr;
    TDateTimePicker *DTPAltAbDatum = nullptr;
    TImgSpeedBtn *BtnAltAbDatum = nullptr;
    TDateTimePicker *DTPAltBisDatum = nullptr;
    TImgSpeedBtn *BtnAltBisDatum = nullptr;
    TIntInput *IIAltIntervall = nullptr;
    QLabel *LbZTAltIntervall = nullptr;
    TOrvCheckPanel *CPAusgFT = nullptr;
    TIntInput *IIAusgVorFT = nullptr;
    TIntInput *IIAusgAnFT = nullptr;
    TIntInput *IIAusgNachFT = nullptr;
    TMyCheckBox *CBAusgFTArbFrei = nullptr;
    TMyCheckBox *CBAusgFTSa = nullptr;
    TMyCheckBox *CBAusgFTSo = nullptr;

protected:
    void LadeZusatz(const TZTerminInfo *Info) override;
    void FreigabeZusatz(bool) override { }
    bool Ausnahmen(TZTerminInfo &Info) override;
};

} // namespace opv
