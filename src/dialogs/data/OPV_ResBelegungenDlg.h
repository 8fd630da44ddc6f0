#pragma once
// "Belegung / Verwendung der Ressourcen:": the bookings of the group's resources by its persons.
#include "calendar/OPV_ResBelegungen.h"
#include "dialogs/data/ZeitEintraegeDlg.h"

namespace opv {

class TDlgResBelegungen : public TDlgZeitEintraege<TResBelegung>
{
public:
    explicit TDlgResBelegungen(QWidget *Parent = nullptr);
};

} // namespace opv
