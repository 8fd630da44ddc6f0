#pragma once
// The embedded object field.

namespace opv {

// Makes the kind known to the field collection.
void RegisterFeldObjekt();

} // namespace opv
