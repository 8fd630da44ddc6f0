#pragma once
// The program's help for a help context, from any help button, the help menu or a message's help
// button: the help opens through the desktop; where it cannot (no help installed, nothing that
// shows its pages), a message says why and names the file, and the program goes on.
#include <cstdint>

namespace opv {

class TExtDialog;

// Opens the help at the context's page; false after the message.
bool ZeigeHilfe(int32_t Kontext);

// "Hilfe nicht verfügbar!" with the reason.
TExtDialog &DlgHilfeNichtVerfuegbar();

} // namespace opv
