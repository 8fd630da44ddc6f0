#pragma once

namespace opv {

class TGPExtPolygon;

// The rectangle and the regular polygons, with the bulge of the polygon and point kinds.
void RegisterBasicShapes();

// Bends every one-support-point part towards the centre by the first value.
void AdjustPolygonBulge(TGPExtPolygon &Outline);

} // namespace opv
