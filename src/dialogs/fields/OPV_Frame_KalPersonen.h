#pragma once
// Which persons of the current appointment group a calendar field shows, and where in the day cell.
#include "dialogs/fields/KalAuswahlFrame.h"

namespace opv {

class TTagPersonenInfos;

class TFraKalPersonen : public TFraKalAuswahl
{
    Q_OBJECT
public:
    explicit TFraKalPersonen(QWidget *parent = nullptr);

    void InitFrame(TKalFeldTabType ParentTabType = kfttPersonen);
    // Both stay the caller's.
    void SetInfos(TFeldKalender *FeldKalender, TTagPersonenInfos *Infos);
    TTagPersonenInfos *Infos() const { return FInfos; }

protected:
    void FuelleListe() override;
    bool &Anzeigen(void *Info) const override;
    TRect &Zelle(void *Info) const override;
    void Uebernimm(void *Info) override;

private:
    TTagPersonenInfos *FInfos = nullptr;
};

} // namespace opv
