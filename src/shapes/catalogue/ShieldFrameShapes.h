#pragma once

namespace opv {

// The shields 19 to 34: ornate frames, brace-edged panels and the heraldic shield.
void RegisterShieldFrameShapes();

} // namespace opv
