#pragma once
// An area moved inward or outward by half a width: the area less, or with, the band a pen of that
// width draws along its edges (mitred joins, flatness 0.25). Qt's general clipper does this
// exactly, but its time grows with its edges times the crossings among them: a band much wider
// than the spikes and loops of an area (a star of many sharp points and a wide text distance)
// crosses itself so often that it would take minutes. Such areas are moved on a raster instead,
// in a time bounded whatever the area. The last moves are kept (128, least recently used out), so
// that an unchanged outline painted again costs no second move.
#include <QPainterPath>

#include <cstdint>

namespace opv {

// The area (a simplified path: closed polygons without crossings, as QPainterPath::simplified
// gives) less the band.
QPainterPath AreaMovedInward(const QPainterPath &Area, double Width);
// The area with the band.
QPainterPath AreaMovedOutward(const QPainterPath &Area, double Width);

// The area of any outline moved, simplified: the outline's simplified area moved as above, the
// result simplified again. Kept whole, so that an outline painted again costs none of the
// clipper's passes.
QPainterPath OutlineMovedInward(const QPainterPath &Outline, double Width);
QPainterPath OutlineMovedOutward(const QPainterPath &Outline, double Width);

// Whether the general clipper may take the area and its band: the work its sweeps do stays
// within this many steps. Exposed for tests.
inline constexpr int64_t AreaOffsetClipperWork = 1'200'000'000;
bool AreaOffsetAffordable(const QPainterPath &Area, const QPainterPath &Band);

// How many areas were moved on the raster since the program started; the others went the exact
// way through the clipper. Exposed for tests, which show that common outlines go the exact way.
int64_t AreaOffsetRasterMoves();
// How many areas were moved either way since the program started; moves taken from the kept ones
// do not count. Exposed for tests.
int64_t AreaOffsetMoves();
// Drops the kept moves, so that the next move of any area is made afresh. For tests and
// benchmarks.
void AreaOffsetForget();

} // namespace opv
