#pragma once
// The picture field.

namespace opv {

// Makes the kind known to the field collection.
void RegisterFeldBild();

} // namespace opv
