#pragma once
// The page fields and the monthly pictures field as one library.

namespace opv {

// Makes every field kind of the library known to the field collection; called once at start,
// before the first layout is read.
void RegisterSeitenFelder();

} // namespace opv
