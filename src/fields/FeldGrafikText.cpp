#include "fields/FeldGrafikText.h"

namespace opv {

void RegisterFeldGrafikText() { }

} // namespace opv
