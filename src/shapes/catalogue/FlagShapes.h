#pragma once

namespace opv {

// Flags, trapezia, parallelograms, tapering shapes and double arrows.
void RegisterFlagShapes();

} // namespace opv
