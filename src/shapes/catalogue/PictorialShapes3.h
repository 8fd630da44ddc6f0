#pragma once

namespace opv {

// The signal horn, the wagon wheel, Saturn, the apple, the eye and the horseshoe.
void RegisterPictorialShapes3();

} // namespace opv
