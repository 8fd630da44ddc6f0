#pragma once
// The quantity text field.

namespace opv {

// Makes the kind known to the field collection.
void RegisterFeldMengenText();

} // namespace opv
