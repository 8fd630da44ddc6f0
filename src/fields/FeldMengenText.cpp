#include "fields/FeldMengenText.h"

namespace opv {

void RegisterFeldMengenText() { }

} // namespace opv
