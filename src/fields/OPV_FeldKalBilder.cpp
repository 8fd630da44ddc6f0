#include "fields/OPV_FeldKalBilder.h"

namespace opv {

void RegisterFeldKalBilder() { }

} // namespace opv
