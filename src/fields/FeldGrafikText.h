#pragma once
// The graphic text field.

namespace opv {

// Makes the kind known to the field collection.
void RegisterFeldGrafikText();

} // namespace opv
