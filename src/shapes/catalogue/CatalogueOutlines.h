#pragma once
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <initializer_list>
#include <vector>

// What the later families share beyond the notation: a table kind made from a written outline,
// outlines joined from runs, quarter arcs appended by their centre, and outlines made of one group
// turned about the centre again and again.

namespace opv {

// A written outline, made once and handed out by reference.
using TOutlineSource = const TOutlineNotation &(*)();

// A table kind whose parts are the written outline's. It keeps the inner rectangle the outline
// constructor set, the whole square, unless the table gives it one.
TCatalogueKind WrittenKind(int32_t Kind, TOutlineSource Outline);

// The inner rectangle found from the side lists; with none set, the whole square.
void InnerRectBySides(TGPExtPolygon &Outline);

// The runs one after the other, each part as it is (a run that does not begin where the one
// before it ended follows a break).
TOutlineNotation Joined(std::initializer_list<const TOutlineNotation *> Runs);

// Appends the quarter arc from (AX, AY), where Outline stands, to (BX, BY) about (MX, MY), its
// support points formed from the held products of the quarter-arc factor.
void AddQuarterArc(
    TOutlineNotation &Outline, double AX, double AY, double BX, double BY, double MX, double MY);

// A value kept to three decimals, as hand-placed coordinates are.
float ThreeDecimals(double Value);

// Copies of Group one after the other, copy k turned clockwise about the centre by Turns[k]
// degrees with every value kept to three decimals; a copy turned by 0 is Group itself. Two
// consecutive copies meet at the later copy's first point, or, where one of them is Group itself,
// at Group's own point. Joins, where given, name the meeting points instead: copy k ends at
// Joins[k] and the next copy begins there (the first copy begins at the last join).
TOutlineNotation TurnedCopies(const TOutlineNotation &Group,
                              const std::vector<double> &Turns,
                              const std::vector<TGPPointF> &Joins = {});

} // namespace opv
