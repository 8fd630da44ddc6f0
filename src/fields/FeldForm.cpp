#include "fields/FeldForm.h"

namespace opv {

void RegisterFeldForm() { }

} // namespace opv
