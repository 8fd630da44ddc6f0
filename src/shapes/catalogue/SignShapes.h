#pragma once

namespace opv {

// The smiley, the two exclamation marks, the heart hanging from a scroll, the head with almond
// eyes and the radioactivity sign.
void RegisterSignShapes();

} // namespace opv
