#include "dialogs/data/DatenDialoge.h"

#include "dialogs/data/FeiertagDialoge.h"
#include "dialogs/data/OPV_PersonenDlg.h"
#include "dialogs/data/OPV_TerminEinzelDlg.h"
#include "dialogs/data/OPV_TerminGruppenDlg.h"
#include "dialogs/data/OPV_TermineEinzelneDlg.h"
#include "dialogs/data/OPV_TermineWiederDlg.h"
#include "dialogs/data/OPV_TermineZyklischDlg.h"
#include "editing/BefehlsEinstiege.h"

namespace opv {

void RegisterDatenDialoge()
{
    RegisterFeiertagDialoge();
    SetzeEinstieg(QStringLiteral("TDlgTermineEinzelne"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgTermineEinzelne::Execute(Aufruf.TerminGruppe, Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgTerminEinzel"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgTerminEinzel::Execute(Aufruf.TerminGruppe, Aufruf.Datum, Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgTermineWieder"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgTermineWieder::Execute(Aufruf.TerminGruppe, Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgTermineZyklisch"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgTermineZyklisch::Execute(Aufruf.TerminGruppe, Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgPersonen"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgPersonen::Execute(Aufruf.TerminGruppe, Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgTerminArten"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgTerminArten::Execute(Aufruf.TerminGruppe, Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgRessourcen"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgRessourcen::Execute(Aufruf.TerminGruppe, Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgTerminGruppen"), [](TEinstiegsAufruf &Aufruf) {
        TTerminGruppe *gruppe
            = TDlgTerminGruppen::Execute(Aufruf.TerminGruppe, Aufruf.Parent, Aufruf.Kalender);
        return gruppe != Aufruf.TerminGruppe;
    });
}

} // namespace opv
