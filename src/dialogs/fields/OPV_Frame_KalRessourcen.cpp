/*
 * Adapts the general selection frame to resources: the base class works with untyped entries, and
 * the overrides here cast them to TTagResInfo and hand out references to their show flag and cell,
 * so changes go directly into the entry.
 */
#include "dialogs/fields/OPV_Frame_KalRessourcen.h"

#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_Ressourcen.h"

#include <QListWidget>

namespace opv {

TFraKalRessourcen::TFraKalRessourcen(QWidget *parent)
    : TFraKalAuswahl(parent, QStringLiteral("Ressourcen:"), QStringLiteral("CLBRessourcen"))
{
    setObjectName(QStringLiteral("FraKalRessourcen"));
    InitFrame(kfttRessourcen);
}

void TFraKalRessourcen::InitFrame(TKalFeldTabType ParentTabType)
{
    InitAuswahl(ParentTabType);
}

void TFraKalRessourcen::SetInfos(TFeldKalender *FeldKalender, TTagResInfos *Infos)
{
    FInfos = Infos;
    // FInfos is set first so that a refill through FuelleListe uses the new data. Without infos
    // the field is withheld too.
    SetzeFeld(Infos ? FeldKalender : nullptr);
}

void TFraKalRessourcen::FuelleListe()
{
    if (FInfos)
        FInfos->FillListBox(*CLBAuswahl, AktTerminGruppe());
}

bool &TFraKalRessourcen::Anzeigen(void *Info) const
{
    return static_cast<TTagResInfo *>(Info)->FAnzeigen;
}

TRect &TFraKalRessourcen::Zelle(void *Info) const
{
    return static_cast<TTagResInfo *>(Info)->FZelle;
}

void TFraKalRessourcen::Uebernimm(void *Info)
{
    if (FInfos)
        FInfos->Uebernimm(static_cast<TTagResInfo *>(Info));
}

} // namespace opv
