#pragma once
// The messages of the online services are built once, on first use.
#include "controls/ExtDlg.h"

#include <QStringList>

#include <memory>

namespace opv {

TExtDialog &OnlineMeldung(std::unique_ptr<TExtDialog> &Slot,
                          const QString &Title,
                          TMsgDlgType Type,
                          const QStringList &Lines);

} // namespace opv
