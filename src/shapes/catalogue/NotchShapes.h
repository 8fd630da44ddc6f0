#pragma once

namespace opv {

// Zigzags, notched forms, houses and troughs.
void RegisterNotchShapes();

} // namespace opv
