#include "fields/FeldBild.h"

namespace opv {

void RegisterFeldBild() { }

} // namespace opv
