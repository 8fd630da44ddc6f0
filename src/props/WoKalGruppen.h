#pragma once
// Which date and holiday groups a week calendar shows, and under which captions: the same for
// the docked panel's groups and the week calendar dialog's tabs.
#include <QString>

#include <cstdint>

namespace opv {

class TFeldWochenKal;

struct TWoKalGruppe
{
    QString Caption;
    bool Sichtbar = false;
};

struct TWoKalGruppen
{
    TWoKalGruppe DatumO;
    TWoKalGruppe DatumU;
    TWoKalGruppe FerienO;
    TWoKalGruppe FerienU;
    bool Uhrzeiten = true;
    bool LinienTag = true;
    bool LinienDatum = false;
};

// The kinds with the days one below the other, whose date frames edit the date columns.
bool WoKalVertikal(int32_t Typ);
TWoKalGruppen WoKalGruppen(const TFeldWochenKal &Feld);

} // namespace opv
