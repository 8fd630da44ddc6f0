/*
 * Builds written outlines from parts and turns them into table kinds. The composing functions
 * replay parts through the notation's L and C calls, which name only the end point, so a part
 * begins wherever the outline stands. Order of appending therefore decides the geometry, and a
 * jump needs an explicit M.
 */
#include "shapes/catalogue/CatalogueOutlines.h"

#include "shapes/GdiPExtDraw.h"

#include <cmath>

namespace opv {

namespace {
namespace outlines {

// The part's own start Ps is dropped, so the caller must have brought Outline there first.
void AddPart(TOutlineNotation &Outline, const TNotationPart &Part)
{
    if (Part.Curve)
        Outline.C(Part.S1, Part.S2, Part.Pe);
    else
        Outline.L(Part.Pe);
}

TGPPointF Kept(const TGPPointF &P)
{
    return MakeGPPointF(ThreeDecimals(P.X), ThreeDecimals(P.Y));
}

} // namespace outlines
} // namespace

TCatalogueKind WrittenKind(int32_t Kind, TOutlineSource Outline)
{
    // The empty rule has to be set: without any rule Build would call CalcInnerRect and replace
    // the rectangle. A later Inner or InnerSized in the table row takes its place.
    return TCatalogueKind::Made(Kind, [Outline](TGPExtPolygon &Target) { Outline().AddTo(Target); })
        .Inner([](TGPExtPolygon &) {});
}

void InnerRectBySides(TGPExtPolygon &Outline)
{
    Outline.CalcInnerRect();
}

TOutlineNotation Joined(std::initializer_list<const TOutlineNotation *> Runs)
{
    TOutlineNotation result(Runs.size() == 0 ? TGPPointF {} : (*Runs.begin())->Start());
    bool first = true;
    for (const TOutlineNotation *run : Runs) {
        for (const TNotationPart &part : run->Parts()) {
            if (!first) {
                // The comparison is exact and made for each part after the first, so gaps inside a
                // run are carried over as breaks too.
                const TGPPointF at
                    = result.Parts().empty() ? result.Start() : result.Parts().back().Pe;
                if (at.X != part.Ps.X || at.Y != part.Ps.Y)
                    result.M(part.Ps.X, part.Ps.Y);
            }
            first = false;
            outlines::AddPart(result, part);
        }
    }
    return result;
}

void AddQuarterArc(
    TOutlineNotation &Outline, double AX, double AY, double BX, double BY, double MX, double MY)
{
    const TQuarterArc arc = QuarterArc(AX, AY, BX, BY, MX, MY, HeldArcProduct);
    Outline.C(arc.S1, arc.S2, MakeGPPointF(float(BX), float(BY)));
}

float ThreeDecimals(double Value)
{
    const double kept = std::round(Value * 1000) / 1000;
    // A small negative such as -0.0002 rounds to -0, which compares equal to 0 and is returned as
    // plain 0.
    return kept == 0 ? 0.0f : float(kept);
}

TOutlineNotation TurnedCopies(const TOutlineNotation &Group,
                              const std::vector<double> &Turns,
                              const std::vector<TGPPointF> &Joins)
{
    const size_t count = Turns.size();
    if (count == 0 || Group.PartCount() == 0)
        return Group;
    const TGPPointF groupStart = Group.Start();
    const TGPPointF groupEnd = Group.Parts().back().Pe;
    std::vector<TGPPointF> joins = Joins;
    // A list of the wrong length, the default empty one included, is replaced by computed joins.
    // For turns 0, 90, 180, 270 these are the group's end, its start turned by 180, its start
    // turned by 270, and its untouched start.
    if (joins.size() != count) {
        joins.assign(count, TGPPointF {});
        for (size_t k = 0; k < count; ++k) {
            const size_t next = (k + 1) % count;
            if (Turns[next] == 0)
                joins[k] = groupStart;
            else if (Turns[k] == 0)
                joins[k] = groupEnd;
            else
                joins[k] = outlines::Kept(TurnAboutCentre(Turns[next])(groupStart));
        }
    }
    TOutlineNotation result(joins.back());
    for (size_t k = 0; k < count; ++k) {
        const TPointMap turn = TurnAboutCentre(Turns[k]);
        auto map = [&](const TGPPointF &P) {
            return Turns[k] == 0 ? P : outlines::Kept(turn(P));
        };
        const std::vector<TNotationPart> &parts = Group.Parts();
        for (size_t i = 0; i < parts.size(); ++i) {
            // The last part ends on the join rather than its own mapped end, so separate rounding
            // cannot open a gap between copies.
            const TGPPointF end = i + 1 == parts.size() ? joins[k] : map(parts[i].Pe);
            if (parts[i].Curve)
                result.C(map(parts[i].S1), map(parts[i].S2), end);
            else
                result.L(end);
        }
    }
    return result;
}

} // namespace opv
