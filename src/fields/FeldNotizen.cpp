#include "fields/FeldNotizen.h"

namespace opv {

void RegisterFeldNotizen() { }

} // namespace opv
