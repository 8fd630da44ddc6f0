#pragma once
// The form field.

namespace opv {

// Makes the kind known to the field collection.
void RegisterFeldForm();

} // namespace opv
