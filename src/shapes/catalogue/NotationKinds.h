#pragma once
#include "shapes/catalogue/ShapeNotation.h"

#include <functional>
#include <initializer_list>

// The part makers of the kinds whose outlines are written in the catalogue's notation: a written
// outline as it stands, or a sibling's written outline mapped.

namespace opv {

// A written outline, made once and kept.
using TNotationSource = const TOutlineNotation &(*)();

// Adds the parts of Source as written.
std::function<void(TGPExtPolygon &)> NotationParts(TNotationSource Source);
// Adds the parts of Source with every point mapped, in the source's order (a mirror image so
// runs the other way round), or with Reversed the list taken backward and every part run backward.
std::function<void(TGPExtPolygon &)>
MappedNotationParts(TNotationSource Source, TPointMap Map, bool Reversed = false);

// Appends the parts of Piece to Outline, each beginning where Outline's last part ended: pieces of
// one outline that meet only within a few thousandths (hand-drawn quarters, or mapped ones after
// single-precision rounding) join exactly. With Closing the last part ends at Outline's start.
void AppendParts(TOutlineNotation &Outline, const TOutlineNotation &Piece, bool Closing = false);
// The outline of the pieces appended in turn from the start of the first, the last one closing it.
TOutlineNotation JoinedOutline(std::initializer_list<TOutlineNotation> Pieces);

} // namespace opv
