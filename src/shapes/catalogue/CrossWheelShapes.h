#pragma once

namespace opv {

// The Celtic cross, the steering wheel and the looped square.
void RegisterCrossWheelShapes();

} // namespace opv
