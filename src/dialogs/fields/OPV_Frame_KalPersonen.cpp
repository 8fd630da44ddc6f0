/*
 * Connects the shared selection frame to a field's person infos. The list is filled for the
 * current appointment group, and the entries the base hands back as untyped pointers are cast to
 * TTagPersonInfo, so FillListBox has to store objects of that type.
 */
#include "dialogs/fields/OPV_Frame_KalPersonen.h"

#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_Personen.h"

#include <QListWidget>

namespace opv {

TFraKalPersonen::TFraKalPersonen(QWidget *parent)
    : TFraKalAuswahl(parent, QStringLiteral("Personen:"), QStringLiteral("CLBPersonen"))
{
    setObjectName(QStringLiteral("FraKalPersonen"));
    InitFrame(kfttPersonen);
}

void TFraKalPersonen::InitFrame(TKalFeldTabType ParentTabType)
{
    InitAuswahl(ParentTabType);
}

void TFraKalPersonen::SetInfos(TFeldKalender *FeldKalender, TTagPersonenInfos *Infos)
{
    FInfos = Infos;
    // Without infos the base gets no field either.
    SetzeFeld(Infos ? FeldKalender : nullptr);
}

void TFraKalPersonen::FuelleListe()
{
    if (FInfos)
        FInfos->FillListBox(*CLBAuswahl, AktTerminGruppe());
}

bool &TFraKalPersonen::Anzeigen(void *Info) const
{
    return static_cast<TTagPersonInfo *>(Info)->FAnzeigen;
}

TRect &TFraKalPersonen::Zelle(void *Info) const
{
    return static_cast<TTagPersonInfo *>(Info)->FZelle;
}

void TFraKalPersonen::Uebernimm(void *Info)
{
    if (FInfos)
        FInfos->Uebernimm(static_cast<TTagPersonInfo *>(Info));
}

} // namespace opv
