#pragma once

namespace opv {

// Hearts, the flower, arrows and the drop.
void RegisterHeartShapes();

} // namespace opv
