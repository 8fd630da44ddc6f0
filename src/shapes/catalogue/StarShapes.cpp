#include "shapes/catalogue/StarShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/BasicShapes.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <cmath>

namespace opv {

namespace {

// A generated kind: its point or tooth count and the depth set before the generator runs.
struct TGeneratedKind
{
    int32_t Kind;
    int32_t Count;
    float Dellung;
};

constexpr TGeneratedKind Stars[] = {
    {esfStern03, 3, 0.8f},  {esfStern04, 4, 0.7f},  {esfStern05, 5, 0.7f},  {esfStern06, 6, 0.7f},
    {esfStern07, 7, 0.7f},  {esfStern08, 8, 0.7f},  {esfStern10, 10, 0.7f}, {esfStern12, 12, 0.7f},
    {esfStern20, 20, 0.4f}, {esfStern30, 30, 0.4f}, {esfStern40, 40, 0.4f}, {esfStern50, 50, 0.4f},
    {esfStern60, 60, 0.4f},
};

constexpr TGeneratedKind GearWheels[] = {
    {esfZahnrad8, 8, 0.5f},    {esfZahnrad10, 10, 0.5f}, {esfZahnrad12, 12, 0.5f},
    {esfZahnrad15, 15, 0.45f}, {esfZahnrad20, 20, 0.4f}, {esfZahnrad25, 25, 0.35f},
    {esfZahnrad30, 30, 0.3f},
};

constexpr TGeneratedKind SawBlades[] = {
    {esfSaegeblatt10, 10, 0.4f},   {esfSaegeblatt15, 15, 0.475f}, {esfSaegeblatt20, 20, 0.45f},
    {esfSaegeblatt25, 25, 0.425f}, {esfSaegeblatt30, 30, 0.4f},   {esfSaegeblatt35, 35, 0.375f},
    {esfSaegeblatt40, 40, 0.35f},
};

// The irregular seven-pointed star symbols. The left one is the right one mirrored, but keeps a
// text rectangle of its own rather than the mirror of the right one's.
std::vector<TCatalogueKind> StarSymbols()
{
    using K = TCatalogueKind;
    return {
        K::Drawn(esfSternSymbol2R,
                 {{'L', {1, 0.609f}},
                  {'L', {0.513f, 0.718f}},
                  {'L', {0.631f, 0.966f}},
                  {'L', {0.426f, 0.834f}},
                  {'L', {0.255f, 1}},
                  {'L', {0.272f, 0.806f}},
                  {'L', {0.088f, 0.797f}},
                  {'L', {0.21f, 0.626f}},
                  {'L', {0, 0.47f}},
                  {'L', {0.271f, 0.397f}},
                  {'L', {0.275f, 0.192f}},
                  {'L', {0.374f, 0.352f}},
                  {'L', {0.637f, 0}},
                  {'L', {0.543f, 0.391f}}})
            .InnerSized(0.21f, 0.41f, 0.38f, 0.29f),
        K::Derived(esfSternSymbol2L, esfSternSymbol2R, MirrorLeftRight, OrderReversed)
            .InnerSized(0.4f, 0.41f, 0.39f, 0.29f),
    };
}

void RegisterGenerated(const TGeneratedKind &Entry,
                       void (TGPExtPolygon::*Generator)(int32_t, float))
{
    RegisterOutlineBuilder(Entry.Kind, [Entry, Generator](TGPExtPolygon &Outline) {
        Outline.SetDellung(Entry.Dellung);
        (Outline.*Generator)(Entry.Count, 0);
    });
}

} // namespace

void AdjustStarDepth(TGPExtPolygon &Outline)
{
    if (!HasBuilderParts(Outline))
        return;
    // Each inner corner's ray runs from the centre through the middle of its two outer
    // neighbours, which no value moves: a corner put on the centre (value 1) or carried through
    // it (above 1) finds its way back with the next value.
    const double t = double(float(1.0 - double(Outline.Value1())));
    for (int32_t i = 0; i + 1 < Outline.PartCount(); i += 2) {
        TGPPolyBasisPart &inward = *Outline.Part(i);
        TGPPolyBasisPart &outward = *Outline.Part(i + 1);
        const TGPPointF a = inward.Ps(), b = outward.Pe();
        const double dx = (double(a.X) + b.X) / 2 - 0.5;
        const double dy = (double(a.Y) + b.Y) / 2 - 0.5;
        const double length = std::hypot(dx, dy);
        if (!(length > 0) || !std::isfinite(length)) {
            inward.ChangePE(float(t));
            outward.ChangePS(float(t));
            continue;
        }
        const double distance = t * 0.5;
        const TGPPointF corner = GpPt(0.5 + dx / length * distance, 0.5 + dy / length * distance);
        inward.MoveEPointTo(corner);
        outward.MoveSPointTo(corner);
    }
    Outline.RebuildPath(Outline.Scale());
}

void RegisterStarShapes()
{
    for (const TGeneratedKind &entry : Stars) {
        RegisterGenerated(entry, &TGPExtPolygon::AddStar);
        RegisterAdjustRoutine(entry.Kind, AdjustStarDepth);
    }
    for (const TGeneratedKind &entry : GearWheels)
        RegisterGenerated(entry, &TGPExtPolygon::AddGearWheel);
    for (const TGeneratedKind &entry : SawBlades)
        RegisterGenerated(entry, &TGPExtPolygon::AddSawBlade);
    RegisterCatalogueKinds(StarSymbols());
}

} // namespace opv
