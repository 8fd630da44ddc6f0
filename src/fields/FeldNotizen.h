#pragma once
// The notes field.

namespace opv {

// Makes the kind known to the field collection.
void RegisterFeldNotizen();

} // namespace opv
