#include "fields/FeldShape.h"

namespace opv {

void RegisterFeldShape() { }

} // namespace opv
