#pragma once
// The line field.

namespace opv {

// Makes the kind known to the field collection.
void RegisterFeldLinie();

} // namespace opv
