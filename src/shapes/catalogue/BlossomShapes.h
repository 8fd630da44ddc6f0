#pragma once

namespace opv {

// The single-outline flowers.
void RegisterBlossomShapes();

} // namespace opv
