#pragma once

namespace opv {

// The cross pattee and the slim and bold arrows in eight directions.
void RegisterDirectionArrowShapes();

} // namespace opv
