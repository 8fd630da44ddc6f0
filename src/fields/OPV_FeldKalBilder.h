#pragma once
// The monthly pictures field.

namespace opv {

// Makes the kind known to the field collection.
void RegisterFeldKalBilder();

} // namespace opv
