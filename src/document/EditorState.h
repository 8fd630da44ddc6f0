#pragma once
// The main window's program-wide view and editing switches that the document model consults while
// painting. The main window sets them; the document never owns the objects they point at. The
// output, preview and clipboard switches belong to the picture side and come with this header.
#include "pictures/BildSchalter.h"

namespace opv {

class TFeldBasis;
class TLayoutBereich;

// Draft view: page backgrounds are left out and fields paint only their names.
bool Entwurfsansicht();
void SetEntwurfsansicht(bool Value);

// Draft view while nothing is printed or exported: fields paint a box with their name instead
// of their content. The layer list sets it before each painting pass.
bool EntwurfZeichnen();
void SetEntwurfZeichnen(bool Value);

// One step of the progress line while fields paint on the screen; the main window hands it in.
using TPaintProgressStep = void (*)();
void SetPaintProgressStep(TPaintProgressStep Step);
void PaintProgressStep();

// The area edited alone, or none when the whole page is edited.
TLayoutBereich *AktBereich();
void SetAktBereich(TLayoutBereich *Value);

// The field under edit, normally the first selected one; none when nothing is selected.
TFeldBasis *AktFeld();
void SetAktFeld(TFeldBasis *Value);

// The open layout has changes not yet saved.
bool LayoutGeaendert();
void SetLayoutGeaendert(bool Value);

// A print package is open: the data dialogs show their collections but change nothing, since
// the package brought its own copies of them.
bool DruckdateiGeladen();
void SetDruckdateiGeladen(bool Value);

// The step of an arrow-key move or resize in tenths of a millimetre; 10 at start, the view menu
// switches it to 1 or 0.1.
float MoveSizeStep();
void SetMoveSizeStep(float Value);

} // namespace opv
