#pragma once

namespace opv {

// The airliner, the diamond, the curly braces, the rounded and dented arrows and the heart.
void RegisterAirlinerBraceShapes();

} // namespace opv
