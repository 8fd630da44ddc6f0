#pragma once
// The barcode field: a linear barcode of one of nine types with an optional caption.
#include "fields/BarCodeStuff.h"

namespace opv {

// Makes the kind known to the field collection.
void RegisterFeldStrichcode();

} // namespace opv
