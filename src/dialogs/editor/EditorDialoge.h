#pragma once

namespace opv {

// Hands the main window's own dialogs to its commands and its start under their class names:
// "TDlgGitterlinien" and "TDlgFuehrungslinien" (the shown page's grid and guide lines),
// "TDlgFarbschema" (the document's scheme), "TDlgLayoutSeite" (the shown page; Modus 1 with its
// fill; sets AlleSeiten), "TFrmInfobox", and for the start "TFrmWillkommen" (Ergebnis the last
// file, Modus the start choice in and out; false to end), "TDlgDatenVerzeichnis" (Ordner the
// proposed folder, Ergebnis the chosen one) and "TDlgSelectDirectory" (Ordner the start,
// Ergebnis the info text in and the chosen folder out, Modus 1 offers a new folder).
// Called once at start.
void RegisterEditorDialoge();
// Frees the dialogs kept between showings; before the application object goes.
void FreeEditorDialoge();

} // namespace opv
