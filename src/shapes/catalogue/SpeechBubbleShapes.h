#pragma once

namespace opv {

// The speech bubbles 07 to 16: five designs, each with its tail leaning either way.
void RegisterSpeechBubbleShapes();

} // namespace opv
