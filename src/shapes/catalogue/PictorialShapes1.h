#pragma once

namespace opv {

// The globe, the male and the female sign, the padlock, the bell and the pear.
void RegisterPictorialShapes1();

} // namespace opv
