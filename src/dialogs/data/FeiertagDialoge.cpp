/*
 * Registers one callback per dialog under the dialog's class name. A callback takes parent,
 * calendar and appointment group from the TEinstiegsAufruf, runs the dialog modally through its
 * Execute and returns whether the caller has something to update.
 */
#include "dialogs/data/FeiertagDialoge.h"

#include "dialogs/data/OPV_FeiertagBilderDlg.h"
#include "dialogs/data/OPV_FeiertageDlg.h"
#include "dialogs/data/OPV_FeiertageVerwDlg.h"
#include "dialogs/data/OPV_FerienDlg.h"
#include "dialogs/data/OPV_FesttageDlg.h"
#include "dialogs/data/OPV_UrlaubDlg.h"
#include "document/LayoutKalender.h"
#include "editing/BefehlsEinstiege.h"

namespace opv {

namespace {

// New periods start in the open calendar's first year.
int32_t StartJahr(const TEinstiegsAufruf &Aufruf)
{
    // Without an open calendar the dialogs get 0 as the start year.
    return Aufruf.Kalender ? Aufruf.Kalender->Zeitraum().StartJahr() : 0;
}

} // namespace

void RegisterFeiertagDialoge()
{
    SetzeEinstieg(QStringLiteral("TDlgFeiertage"), [](TEinstiegsAufruf &Aufruf) {
        // The page is drawn anew in any case: "Standard:" may have changed the default country.
        TDlgFeiertage::Execute(Aufruf.Parent);
        return true;
    });
    // The && keeps the dialog from opening when there is no calendar, whose holidays it needs; the
    // callback then answers false.
    SetzeEinstieg(QStringLiteral("TDlgFeiertageVerw"), [](TEinstiegsAufruf &Aufruf) {
        return Aufruf.Kalender
            && TDlgFeiertageVerw::Execute(Aufruf.Kalender->Feiertage(), Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgFeiertagBilder"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgFeiertagBilder::Execute(Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgFerien"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgFerien::Execute(Aufruf.Parent, StartJahr(Aufruf));
    });
    // Unlike the school holidays, vacations and festivals belong to an appointment group, so the
    // call's group is passed along.
    SetzeEinstieg(QStringLiteral("TDlgUrlaub"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgUrlaub::Execute(Aufruf.TerminGruppe, Aufruf.Parent, StartJahr(Aufruf));
    });
    SetzeEinstieg(QStringLiteral("TDlgFesttage"), [](TEinstiegsAufruf &Aufruf) {
        return TDlgFesttage::Execute(Aufruf.TerminGruppe, Aufruf.Parent);
    });
}

} // namespace opv
