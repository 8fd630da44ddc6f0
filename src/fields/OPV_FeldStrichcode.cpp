#include "fields/OPV_FeldStrichcode.h"

namespace opv {

// Registers only once the field reads, writes and paints.
void RegisterFeldStrichcode() { }

} // namespace opv
