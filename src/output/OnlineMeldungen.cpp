/*
 * Fills the caller's slot with a message dialog on the first call; later calls return that same
 * dialog and ignore the other arguments.
 */
#include "output/OnlineMeldungen.h"

namespace opv {

TExtDialog &OnlineMeldung(std::unique_ptr<TExtDialog> &Slot,
                          const QString &Title,
                          TMsgDlgType Type,
                          const QStringList &Lines)
{
    if (!Slot) {
        Slot = std::make_unique<TExtDialog>();
        Slot->Title = Title;
        Slot->DialogType = Type;
        Slot->Info = Lines;
    }
    return *Slot;
}

} // namespace opv
