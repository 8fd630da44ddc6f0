#pragma once
#include <cstdint>
#include <functional>

class QMenu;

namespace opv {

class TFeldBasis;
class TPreview;

// The one door of the main window to the field dialogs: it picks the dialog of a field's kind, so
// the caller needs to know neither the dialog classes nor which kinds have one.

// The dialog of Feld's kind on tab PageIndex (-1: the remembered one); true when taken over.
bool FeldDialogExecute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);
bool HatFeldDialog(const TFeldBasis *Feld);
// The field popup's "Eigenschaften" menu: first sub-item kept, one per tab of the kind's dialog
// (tab index in the action's data, the tab's image index in its property "ImageIndex"); the
// caller opens the dialog on the clicked item's tab, as for the first item.
void FillFeldDialogMenu(const TFeldBasis *Feld, QMenu *Menu);

// The calendar grid field's dialog lives in a library above this one, which hands it in at start;
// without it calendar grid fields have no dialog here.
struct TKalenderFeldDialog
{
    std::function<bool(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)> Execute;
    std::function<bool(const TFeldBasis *Feld)> HatDialog;
    std::function<void(const TFeldBasis *Feld, QMenu *Menu)> FillMenu;
};
void SetKalenderFeldDialog(TKalenderFeldDialog Dialog);
// The same door for the dialog of any other field kind (TFeldType) living above this library.
void SetFeldDialog(int32_t FeldTyp, TKalenderFeldDialog Dialog);

} // namespace opv
