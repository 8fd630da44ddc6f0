/*
 * Sets up the simple closed shapes and the bulge that a shape's first value gives them. Regular
 * polygons get a builder function each, while the cut octagon, the ellipse and the ovals are table
 * rows. When a value changes, the bulge routine first compares the outline's parts with those a
 * freshly built outline of the same kind has, and leaves a differing outline alone. The expected
 * part types come from a probe outline built at the first question about a kind and are kept from
 * then on, so a kind has to be registered before anyone asks about it.
 */
#include "shapes/catalogue/BasicShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <array>
#include <optional>
#include <vector>

namespace opv {

namespace {
namespace basic_kinds {

// The part numbers run clockwise from the bottom corner: 0 goes to the left corner, 1 to the top,
// 2 to the right and 3 back down. The text rectangle is taken from the two opposite edges at the
// upper left and lower right.
void BuildRaute(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(4, 0);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({1, 2});
    Outline.SetBLParts({3, 0});
    Outline.SetInnerRectByParts(1, 3);
}

// The start angle of 90 puts the first corner at the left, which leaves parts 1 and 4 as the level
// edges at top and bottom. Their start points are the upper left and lower right corners, so the
// text rectangle runs between them.
void BuildSechseckH(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(6, 90);
    Outline.SetDeformKind(edkVert);
    Outline.SetRLParts({2, 3});
    Outline.SetLLParts({5, 0});
    Outline.SetInnerRect(Outline.Part(1)->Ps(), Outline.Part(4)->Ps());
}

// With the first corner at the bottom, parts 1 and 4 are the upright edges and belong to neither
// side list. Parts 2 and 5 start at the upper left and lower right corners.
void BuildSechseckV(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(6, 0);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({2, 3});
    Outline.SetBLParts({5, 0});
    Outline.SetInnerRect(Outline.Part(2)->Ps(), Outline.Part(5)->Ps());
}

// Half a step of 45 degrees as start angle lays an edge, not a corner, at the top, bottom, left
// and right. Parts 1 and 5 are the upright edges and stay out of the side lists.
void BuildAchteckR(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(8, 22.5f);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({2, 3, 4});
    Outline.SetBLParts({6, 7, 0});
    Outline.SetInnerRectByParts(2, 6);
}

// Corners lie 36 degrees apart from the bottom one, so parts 2 and 7 stand upright and are left
// out. The starts of parts 4 and 9 are opposite corners, five steps apart.
void BuildZehneck(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(10, 0);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({3, 4, 5, 6});
    Outline.SetBLParts({8, 9, 0, 1});
    Outline.SetInnerRect(Outline.Part(4)->Ps(), Outline.Part(9)->Ps());
}

// Corners fall exactly at the left and right ends, so the twelve edges divide into an upper and a
// lower half with none left over. Parts 4 and 10 are the edges facing the upper left and lower
// right.
void BuildZwoelfeck(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(12, 0);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({3, 4, 5, 6, 7, 8});
    Outline.SetBLParts({9, 10, 11, 0, 1, 2});
    Outline.SetInnerRectByParts(4, 10);
}

// The octagon with its corners cut at a fifth of the side, the ellipse and the two ovals: their
// parts are listed (or, for the upright oval, follow from the lying one turned).
std::vector<TCatalogueKind> ListedBasicKinds()
{
    using K = TCatalogueKind;
    // The round ends use the usual cubic for a quarter arc, with support points 0.276142 from the
    // middle for a radius of 0.5. The ovals' ends are only 0.25 wide, so the distance across is
    // halved: 0.75 + 0.138071 gives 0.888071. For esfOvalV the shift of 4 makes the turned left
    // end, source parts 4 and 5, the new top.
    return {
        K::Drawn(esfAchteckU,
                 {{'S', {0.2f, 0}},
                  {'S', {0.8f, 0}},
                  {'S', {1, 0.2f}},
                  {'S', {1, 0.8f}},
                  {'S', {0.8f, 1}},
                  {'S', {0.2f, 1}},
                  {'S', {0, 0.8f}},
                  {'S', {0, 0.2f}}})
            .Warp(edkHorz)
            .Sides({7, 0, 1}, {}, {3, 4, 5}, {})
            .Inner([](TGPExtPolygon &Outline) { Outline.SetInnerRectByParts(7, 3); }),
        K::Drawn(esfEllipse,
                 {{'C', {0.5f, 0}, {0.776142f, 0}, {1, 0.223858f}},
                  {'C', {1, 0.5f}, {1, 0.776142f}, {0.776142f, 1}},
                  {'C', {0.5f, 1}, {0.223858f, 1}, {0, 0.776142f}},
                  {'C', {0, 0.5f}, {0, 0.223858f}, {0.223858f, 0}}})
            .Warp(edkHorz)
            .Sides({3, 0}, {}, {1, 2}, {})
            // The inner rectangle reaches the ellipse's points on the diagonal from the upper
            // left to the lower right.
            .Inner([](TGPExtPolygon &Outline) {
                // The turns by -45 and 135 degrees give about (0.146, 0.146) and (0.854, 0.854).
                const TGPPointF top {0.5f, 0};
                Outline.SetInnerRect(TurnAboutCentre(-45)(top), TurnAboutCentre(135)(top));
            }),
        K::Drawn(esfOvalH,
                 {{'S', {0.25f, 0}},
                  {'C', {0.75f, 0}, {0.888071f, 0}, {1, 0.223858f}},
                  {'C', {1, 0.5f}, {1, 0.776142f}, {0.888071f, 1}},
                  {'S', {0.75f, 1}},
                  {'C', {0.25f, 1}, {0.111929f, 1}, {0, 0.776142f}},
                  {'C', {0, 0.5f}, {0, 0.223858f}, {0.111929f, 0}}})
            .Warp(edkBoth)
            .Sides({0}, {1, 2}, {3}, {4, 5}),
        K::Derived(esfOvalV, esfOvalH, TurnClockwise, false, 4)
            .Warp(edkBoth)
            .Sides({0, 1}, {2}, {3, 4}, {5}),
    };
}

// The part types a kind's builder makes, found once per kind by building a probe outline.
const std::vector<TGPPolyPartType> &BuilderPartTypes(int32_t Kind)
{
    // The kind is used as an index unchecked, so callers must have made sure it is a predefined
    // form. An empty optional means the kind has not been probed yet.
    static std::array<std::optional<std::vector<TGPPolyPartType>>, esfMaxForm> known;
    std::optional<std::vector<TGPPolyPartType>> &types = known[size_t(Kind)];
    if (!types) {
        // The probe has no parent shape and the same fixed values for every kind, so the list does
        // not depend on the outline being checked.
        const TGPExtPolygon probe(nullptr, Kind, 0.2f, 0.2f, 0.2f, 0.2f);
        // Setting the list before filling it means that a kind whose probe has no parts is
        // remembered too, as an empty list.
        types.emplace();
        for (int32_t i = 0; i < probe.PartCount(); ++i)
            types->push_back(probe.Part(i)->PartType());
    }
    // The array has a fixed size and lives until the program ends, so the reference stays valid.
    return *types;
}

} // namespace basic_kinds
} // namespace

bool HasBuilderParts(const TGPExtPolygon &Outline, int32_t Kind)
{
    // Must come first, as the kind becomes an array index in the next step.
    if (!IsPredefinedShapeForm(Kind))
        return false;
    const std::vector<TGPPolyPartType> &types = basic_kinds::BuilderPartTypes(Kind);
    // Equal counts also keep the index into the type list in range below.
    if (int32_t(types.size()) != Outline.PartCount())
        return false;
    for (int32_t i = 0; i < Outline.PartCount(); ++i)
        if (Outline.Part(i)->PartType() != types[size_t(i)])
            return false;
    return true;
}

bool HasBuilderParts(const TGPExtPolygon &Outline)
{
    return Outline.Parent() && HasBuilderParts(Outline, Outline.Parent()->ClipForm());
}

// Works on the parts in place and then rebuilds the path, since moving support points alone does
// not update it.
void AdjustPolygonBulge(TGPExtPolygon &Outline)
{
    if (!HasBuilderParts(Outline))
        return;
    // A first value of 0 gives 1 and a value of 0.2 gives 0.8, so a larger value means a smaller
    // factor.
    const float t = float(1.0 - double(Outline.Value1()));
    // The type check is what makes the cast valid; parts of other types keep their geometry.
    for (int32_t i = 0; i < Outline.PartCount(); ++i)
        if (Outline.Part(i)->PartType() == pptBezier3)
            static_cast<TGPPolyBezier3Part *>(Outline.Part(i))->ChangeSP(t);
    Outline.RebuildPath(Outline.Scale());
}

// Both loops rely on the kinds between their end points having consecutive numbers, so a kind
// inserted into either range gets the bulge as well. The esfSpitze kinds receive only the adjust
// routine here, not their outlines.
void RegisterBasicShapes()
{
    RegisterOutlineBuilder(esfRectangle, BuildRectangle);
    RegisterOutlineBuilder(esfRaute, basic_kinds::BuildRaute);
    RegisterOutlineBuilder(esfSechseckH, basic_kinds::BuildSechseckH);
    RegisterOutlineBuilder(esfSechseckV, basic_kinds::BuildSechseckV);
    RegisterOutlineBuilder(esfAchteckR, basic_kinds::BuildAchteckR);
    RegisterOutlineBuilder(esfZehneck, basic_kinds::BuildZehneck);
    RegisterOutlineBuilder(esfZwoelfeck, basic_kinds::BuildZwoelfeck);
    RegisterCatalogueKinds(basic_kinds::ListedBasicKinds());
    for (int32_t kind = esfRaute; kind <= esfZwoelfeck; ++kind)
        RegisterAdjustRoutine(kind, AdjustPolygonBulge);
    for (int32_t kind = esfSpitzeO; kind <= esfSpitzeL; ++kind)
        RegisterAdjustRoutine(kind, AdjustPolygonBulge);
}

} // namespace opv
