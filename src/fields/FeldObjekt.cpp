#include "fields/FeldObjekt.h"

namespace opv {

void RegisterFeldObjekt() { }

} // namespace opv
