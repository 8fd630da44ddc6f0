#pragma once
// The shape field.

namespace opv {

// Makes the kind known to the field collection.
void RegisterFeldShape();

} // namespace opv
