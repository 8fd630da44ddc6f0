#pragma once

namespace opv {

// The seven rhombi, the star of drops and the seal.
void RegisterOrnamentShapes();

} // namespace opv
