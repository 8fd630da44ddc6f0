#pragma once
// Which resources of the current appointment group a calendar field shows, and where in the day
// cell.
#include "dialogs/fields/KalAuswahlFrame.h"

namespace opv {

class TTagResInfos;

class TFraKalRessourcen : public TFraKalAuswahl
{
    Q_OBJECT
public:
    explicit TFraKalRessourcen(QWidget *parent = nullptr);

    void InitFrame(TKalFeldTabType ParentTabType = kfttRessourcen);
    // Both stay the caller's.
    void SetInfos(TFeldKalender *FeldKalender, TTagResInfos *Infos);
    TTagResInfos *Infos() const { return FInfos; }

protected:
    void FuelleListe() override;
    bool &Anzeigen(void *Info) const override;
    TRect &Zelle(void *Info) const override;
    void Uebernimm(void *Info) override;

private:
    TTagResInfos *FInfos = nullptr;
};

} // namespace opv
