#pragma once

namespace opv {

// The blossom with a hole, the flower of nine discs, the blossom with a contour and the daisy.
void RegisterFlowerShapes();

} // namespace opv
