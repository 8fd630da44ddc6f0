#include "fields/FeldLinie.h"

namespace opv {

void RegisterFeldLinie() { }

} // namespace opv
