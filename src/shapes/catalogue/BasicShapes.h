#pragma once

#include <cstdint>

namespace opv {

class TGPExtPolygon;

// The rectangle, the regular polygons, the ellipse and the two ovals, with the bulge of the
// polygon and point kinds.
void RegisterBasicShapes();

// Bends every one-support-point part towards the centre by the first value.
void AdjustPolygonBulge(TGPExtPolygon &Outline);

// Whether the outline still has the part count and part types its kind's builder makes. A value
// change re-shapes only such an outline: one read from a file with other parts keeps its stored
// geometry, and no generator reads a part as the wrong class or past the list.
bool HasBuilderParts(const TGPExtPolygon &Outline, int32_t Kind);
// The same for the kind of the outline's shape; false for an outline without a shape.
bool HasBuilderParts(const TGPExtPolygon &Outline);

} // namespace opv
