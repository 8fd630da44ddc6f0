#include "fields/FeldGrafik.h"

namespace opv {

void RegisterFeldGrafik() { }

} // namespace opv
