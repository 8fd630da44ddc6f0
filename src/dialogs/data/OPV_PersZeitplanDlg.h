#pragma once
// "Zeit- oder Einsatzpläne von Personen:": the schedule entries of the group's persons by kind.
#include "calendar/OPV_PersZeitplan.h"
#include "dialogs/data/ZeitEintraegeDlg.h"

namespace opv {

class TDlgPersZeitplan : public TDlgZeitEintraege<TPersZeitplan>
{
public:
    explicit TDlgPersZeitplan(QWidget *Parent = nullptr);
};

} // namespace opv
