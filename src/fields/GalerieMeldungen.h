#pragma once
// The messages of the online services around the picture gallery.
#include <QString>

namespace opv {

class TExtDialog;

// The server's name as the messages show it: the host of the server address in force.
QString GalerieServerName();

// The question before the gallery is used: result 1 is "Weiter"; its check box turns the
// question off. The messages take the server's name as their one argument where they name it.
TExtDialog &DlgGalerieInternet();
TExtDialog &MsgNoConnect();
TExtDialog &MsgOBGReadError();
TExtDialog &MsgOBGWrongVers();

} // namespace opv
