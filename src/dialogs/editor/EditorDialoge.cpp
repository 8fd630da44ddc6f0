/*
 * Connects dialog names to the code that runs them. RegisterEditorDialoge stores one handler per
 * name; a handler takes its input from the TEinstiegsAufruf, runs the dialog and puts results back
 * into the same object. Handlers that need a page, grid, guide lines or calendar return false when
 * it is absent. The colour scheme dialog is kept between calls, which is why FreeEditorDialoge has
 * to release it.
 */
#include "dialogs/editor/EditorDialoge.h"

#include "dialogs/editor/DatenVerzeichnisDlg.h"
#include "dialogs/editor/FuehrungslinienDlg.h"
#include "dialogs/editor/GitterlinienDlg.h"
#include "dialogs/editor/OPV_FarbschemaDlg.h"
#include "dialogs/editor/OPV_Infobox.h"
#include "dialogs/editor/OPV_LayoutSeiteDlg.h"
#include "dialogs/editor/OPV_Willkommen.h"
#include "dialogs/editor/SelectDirDlg.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "editing/BefehlsEinstiege.h"

#include <QWidget>

namespace opv {

namespace {

// The page the page view shows.
TLayoutBasisSeite *GezeigteSeite()
{
    // Null while there are no layers; the handlers test for it before using the page.
    const TLayers *layers = AktLayers();
    return layers ? layers->Parent() : nullptr;
}

} // namespace

void RegisterEditorDialoge()
{
    SetzeEinstieg(QStringLiteral("TDlgGitterlinien"), [](TEinstiegsAufruf &Aufruf) {
        // Grid and page are fetched at each call, not at registration, so the dialog works on
        // whatever page is shown then.
        TGitter *gitter = AktGitter();
        const TLayoutBasisSeite *seite = GezeigteSeite();
        return gitter && seite
            && TDlgGitterlinien::Execute(*gitter, seite->FSeitenID, Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgFuehrungslinien"), [](TEinstiegsAufruf &Aufruf) {
        TFuehrungslinien *linien = AktFuehrungslinien();
        const TLayoutBasisSeite *seite = GezeigteSeite();
        return linien && seite
            && TDlgFuehrungslinien::Execute(*linien, seite->FSeitenID, seite->GetBreite(),
                                            seite->GetHoehe(), Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TDlgFarbschema"), [](TEinstiegsAufruf &Aufruf) {
        if (!Aufruf.Kalender)
            return false;
        // The kept dialog has no parent, which could free it before the program does; it
        // shows over the caller's window.
        TDlgFarbschema &dialog = DlgFarbschema();
        if (Aufruf.Parent)
            dialog.move(Aufruf.Parent->geometry().center() - dialog.rect().center());
        return dialog.Execute(Aufruf.Kalender->FarbSchema());
    });
    SetzeEinstieg(QStringLiteral("TDlgLayoutSeite"), [](TEinstiegsAufruf &Aufruf) {
        // The cast gives null both for no page and for a page that is not a TKalenderSeite, so
        // either case ends in false.
        auto *seite = dynamic_cast<TKalenderSeite *>(GezeigteSeite());
        return seite
            && TDlgLayoutSeite::Execute(*seite, Aufruf.Modus == 1, Aufruf.AlleSeiten,
                                        Aufruf.Parent);
    });
    SetzeEinstieg(QStringLiteral("TFrmInfobox"), [](TEinstiegsAufruf &Aufruf) {
        TFrmInfobox::Execute(Aufruf.Parent);
        return true;
    });
    SetzeEinstieg(QStringLiteral("TFrmWillkommen"), [](TEinstiegsAufruf &Aufruf) {
        // Works on a copy, so Modus changes only when the dialog returns true.
        int32_t wahl = Aufruf.Modus;
        if (!TFrmWillkommen::Execute(Aufruf.Ergebnis, wahl, Aufruf.Parent))
            return false;
        Aufruf.Modus = wahl;
        return true;
    });
    SetzeEinstieg(QStringLiteral("TDlgDatenVerzeichnis"), [](TEinstiegsAufruf &Aufruf) {
        // A copy again: Ordner keeps the proposal and the choice goes into Ergebnis.
        QString ordner = Aufruf.Ordner;
        if (!TDlgDatenVerzeichnis::Execute(ordner, Aufruf.Parent))
            return false;
        Aufruf.Ergebnis = ordner;
        return true;
    });
    SetzeEinstieg(QStringLiteral("TDlgSelectDirectory"), [](TEinstiegsAufruf &Aufruf) {
        QString neu;
        const bool ok = TDlgSelectDirectory::Execute(Aufruf.Ergebnis, Aufruf.Ordner, neu,
                                                     Aufruf.Modus == 1, Aufruf.Parent);
        // Ergebnis brought the info text in. It is emptied on cancel so that the text cannot be
        // taken for a folder.
        Aufruf.Ergebnis = ok ? neu : QString();
        return ok;
    });
}

void FreeEditorDialoge()
{
    FreeDlgFarbschema();
}

} // namespace opv
