/*
 * Ties dialog names to the code that opens them, so a command can start a data dialog by a string
 * key without knowing its class or parameters. RegisterDatenDialoge hands SetzeEinstieg one
 * adapter lambda per key. When such an adapter is called, it picks the arguments its dialog needs
 * from the TEinstiegsAufruf, runs Execute and passes the outcome back. The lambdas capture
 * nothing, so whatever a dialog works on has to arrive in that call record.
 */
#include "dialogs/data/DatenDialoge.h"

#include "dialogs/data/FeiertagDialoge.h"
#include "dialogs/data/OPV_NamenstageDlg.h"
#include "dialogs/data/OPV_OrtslagenDlg.h"
#include "dialogs/data/OPV_PersZeitplanDlg.h"
#include "dialogs/data/OPV_PersonenDlg.h"
#include "dialogs/data/OPV_ResBelegungenDlg.h"
#include "dialogs/data/OPV_SprachenDlg.h"
#include "dialogs/data/OPV_SternzeichenDlg.h"
#include "dialogs/data/OPV_TerminEinzelDlg.h"
#include "dialogs/data/OPV_TerminGruppenDlg.h"
#include "dialogs/data/OPV_TermineEinzelneDlg.h"
#include "dialogs/data/OPV_TermineWiederDlg.h"
#include "dialogs/data/OPV_TermineZyklischDlg.h"
#include "document/LayoutKalender.h"
#include "editing/BefehlsEinstiege.h"

namespace opv {

// The keys are plain string literals, so the compiler does not notice when one no longer matches:
// change a key here and wherever it is looked up together.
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
        // Execute returns a group here, not a flag, so the adapter derives the result by comparing
        // pointers: getting back the group that was passed in gives false, a different one gives
        // true.
        TTerminGruppe *gruppe
            = TDlgTerminGruppen::Execute(Aufruf.TerminGruppe, Aufruf.Parent, Aufruf.Kalender);
        return gruppe != Aufruf.TerminGruppe;
    });
    // Name days, bookings, schedules, places, zodiac signs and the layout's languages.
    SetzeEinstieg(QStringLiteral("TDlgNamenstage"),
                  [](TEinstiegsAufruf &Aufruf) { return TDlgNamenstage::Execute(Aufruf.Parent); });
    SetzeEinstieg(QStringLiteral("TDlgResBelegungen"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgResBelegungen::Execute(Aufruf.TerminGruppe, Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgPersZeitplan"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgPersZeitplan::Execute(Aufruf.TerminGruppe, Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgOrtslagen"),
                  [](TEinstiegsAufruf &Aufruf) { return TDlgOrtslagen::Execute(Aufruf.Parent); });
    SetzeEinstieg(QStringLiteral("TDlgSternzeichen"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgSternzeichen::Execute(Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgSprachen"), [](TEinstiegsAufruf &Aufruf) {
        // The dialog edits two language settings of the calendar itself. The && tests the pointer
        // before it is dereferenced; without a calendar no dialog opens and the result is false.
        return Aufruf.Kalender
            && TDlgSprachen::Execute(Aufruf.Kalender->MonSprachen, Aufruf.Kalender->TagSprachen,
                                     Aufruf.Parent);
    });
}

} // namespace opv
