/*
 * Tries to open a help page and turns an Exception raised on the way into a warning that carries
 * its message, so the caller gets only true or false.
 */
#include "controls/HilfeAnzeige.h"

#include "base/Exceptions.h"
#include "base/HtmlHelpViewer.h"
#include "controls/ExtDlg.h"

namespace opv {

TExtDialog &DlgHilfeNichtVerfuegbar()
{
    static TExtDialog dialog;
    // An empty title marks the first call; later calls reuse the same dialog.
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Hilfe nicht verfügbar!");
        dialog.DialogType = mtWarning;
        dialog.SetBtnSystem(TBtnSystemSet {mbOK});
        dialog.ShowAccelChar = false;
        dialog.Info = {QStringLiteral("%s")};
    }
    return dialog;
}

bool ZeigeHilfe(int32_t Kontext)
{
    try {
        DisplayHelpByContext(Kontext);
        return true;
    } catch (const Exception &fehler) {
        DlgHilfeNichtVerfuegbar().ExecuteParams({fehler.Message()});
        return false;
    }
}

} // namespace opv
