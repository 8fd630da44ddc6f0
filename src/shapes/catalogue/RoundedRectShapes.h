#pragma once

namespace opv {

class TGPExtPolygon;

// The rounded, concave and convex rectangles (kinds 2 to 11) with their adjust routines.
void RegisterRoundedRectShapes();

// The rounded rectangles: the whole part list and the inner rectangle made anew from the four
// values. The builders pass Rebuild false (the outline's constructor rebuilds the path); a value
// change passes true.
void AdjustRoundRect(TGPExtPolygon &Outline, bool Rebuild);
void AdjustRoundRect1(TGPExtPolygon &Outline, bool Rebuild);
void AdjustRoundRect2(TGPExtPolygon &Outline, bool Rebuild);
void AdjustInvRoundRect(TGPExtPolygon &Outline, bool Rebuild);

// The concave and convex rectangles: the support points or corners of the four parts the builder
// made move with the values; the inner rectangle stays as it was made at creation. An outline
// without the builder's parts is left as it is.
void AdjustRectHKoncav(TGPExtPolygon &Outline);
void AdjustRectVKoncav(TGPExtPolygon &Outline);
void AdjustRectKoncav(TGPExtPolygon &Outline);
void AdjustRectHKonvex(TGPExtPolygon &Outline);
void AdjustRectVKonvex(TGPExtPolygon &Outline);
void AdjustRectKonvex(TGPExtPolygon &Outline);

} // namespace opv
