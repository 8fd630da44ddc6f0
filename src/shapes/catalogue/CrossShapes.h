#pragma once

namespace opv {

// The crosses.
void RegisterCrossShapes();

} // namespace opv
