#pragma once

namespace opv {

class TGPExtPolygon;

// The stars, gear wheels and saw blades.
void RegisterStarShapes();

// Moves the inner corners of a star to the radius the first value gives.
void AdjustStarDepth(TGPExtPolygon &Outline);

} // namespace opv
