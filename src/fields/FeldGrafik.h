#pragma once
// The metafile graphic field.

namespace opv {

// Makes the kind known to the field collection.
void RegisterFeldGrafik();

} // namespace opv
