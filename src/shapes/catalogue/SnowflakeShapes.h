#pragma once

namespace opv {

// The four snowflakes: slim, broad, broad upright and freehand.
void RegisterSnowflakeShapes();

} // namespace opv
