#pragma once

namespace opv {

// The forms 18 to 25 but 21: lens, labels with teeth, seal, rhombus, ogee lens and ornament.
void RegisterOrnamentFormShapes();

} // namespace opv
