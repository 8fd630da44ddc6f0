/*
 * Derives captions and visibility of the date and holiday groups from a week calendar's type and
 * flags. The horizontal kinds are settled first, then the vertical ones with a single date field,
 * then those with date columns. The holiday group on each side shares the visibility of the date
 * group there.
 */
#include "props/WoKalGruppen.h"

#include "calfields/OPV_FeldWochenKal.h"

namespace opv {

bool WoKalVertikal(int32_t Typ)
{
    return Typ == wktWocheVert || Typ == wktHWocheVert;
}

TWoKalGruppen WoKalGruppen(const TFeldWochenKal &Feld)
{
    TWoKalGruppen g;
    // FNurDatumsfeld and the column flags are not looked at for these kinds. The three switches
    // for times and lines keep their defaults from the struct.
    if (!WoKalVertikal(Feld.FKalenderType)) {
        g.DatumO = {QStringLiteral("Datumszeile (oben)"), Feld.FZeigeDatOZeile};
        g.DatumU = {QStringLiteral("Datumszeile (unten)"), Feld.FZeigeDatUZeile};
        g.FerienO = {QStringLiteral("Ferien / Urlaub (oben)"), Feld.FZeigeDatOZeile};
        g.FerienU = {QStringLiteral("Ferien / Urlaub (unten)"), Feld.FZeigeDatUZeile};
        return g;
    }
    if (Feld.FNurDatumsfeld) {
        g.DatumO = {QStringLiteral("Datumsfeld"), true};
        g.DatumU = {QStringLiteral("Datumszeile (unten)"), false};
        g.FerienO = {QStringLiteral("Ferien / Urlaub"), true};
        g.FerienU = {QStringLiteral("Ferien / Urlaub (unten)"), false};
        g.Uhrzeiten = false;
        g.LinienTag = false;
        g.LinienDatum = true;
        return g;
    }
    const bool links = Feld.ZeigeDatLSpalte(-1);
    const bool rechts = Feld.ZeigeDatRSpalte(-1);
    // Outer and inner apply only with FZweiSpalten set and FDatLinksRechts clear; the other three
    // combinations say left and right. Only the captions differ, the visibility is the same in
    // both branches.
    if (Feld.FDatLinksRechts || !Feld.FZweiSpalten) {
        g.DatumO = {QStringLiteral("Datumsspalte (links)"), links};
        g.DatumU = {QStringLiteral("Datumsspalte (rechts)"), rechts};
        g.FerienO = {QStringLiteral("Ferien / Urlaub (links)"), links};
        g.FerienU = {QStringLiteral("Ferien / Urlaub (rechts)"), rechts};
    } else {
        g.DatumO = {QStringLiteral("Datumsspalte (außen)"), links};
        g.DatumU = {QStringLiteral("Datumsspalte (innen)"), rechts};
        g.FerienO = {QStringLiteral("Ferien / Urlaub (außen)"), links};
        g.FerienU = {QStringLiteral("Ferien / Urlaub (innen)"), rechts};
    }
    return g;
}

} // namespace opv
