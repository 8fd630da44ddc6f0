#pragma once

namespace opv {

// The maple leaf, tree, acorn, butterflies, card suits and eggs.
void RegisterLeafShapes();

} // namespace opv
