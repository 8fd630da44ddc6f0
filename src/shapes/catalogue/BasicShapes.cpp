#include "shapes/catalogue/BasicShapes.h"

#include "graphics/GdiPStuff.h"
#include "shapes/GdiPExtDraw.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace opv {

namespace {

// One part of a catalogue table, by its letter and start point: L a line, S a straight
// one-support-point part, Q one with the support point S1, C a cubic with S1 and S2. Each part
// ends where the next one starts, the last where the first starts.
struct TTablePart
{
    char Type;
    double X, Y;
    double S1X = 0, S1Y = 0;
    double S2X = 0, S2Y = 0;
};

using TTable = std::vector<TTablePart>;
using TTableMap = std::function<void(double &X, double &Y)>;

// The table with every point mapped (support points too), taken from part First on.
TTable MappedTable(const TTable &Source, const TTableMap &Map, size_t First)
{
    TTable result;
    for (size_t i = 0; i < Source.size(); ++i) {
        TTablePart part = Source[(First + i) % Source.size()];
        Map(part.X, part.Y);
        Map(part.S1X, part.S1Y);
        Map(part.S2X, part.S2Y);
        result.push_back(part);
    }
    return result;
}

void AddTable(TGPExtPolygon &Outline, const TTable &Table)
{
    const size_t n = Table.size();
    for (size_t i = 0; i < n; ++i) {
        const TTablePart &part = Table[i];
        const TGPPointF ps = GpPt(part.X, part.Y);
        const TGPPointF pe = GpPt(Table[(i + 1) % n].X, Table[(i + 1) % n].Y);
        const TGPPointF s1 = GpPt(part.S1X, part.S1Y);
        switch (part.Type) {
        case 'L':
            Outline.Add(std::make_unique<TGPPolyLinePart>(ps, pe, &Outline));
            break;
        case 'S':
            Outline.Add(std::make_unique<TGPPolyBezier3Part>(ps, pe, &Outline));
            break;
        case 'Q':
            Outline.Add(std::make_unique<TGPPolyBezier3Part>(ps, s1, pe, &Outline));
            break;
        default:
            Outline.Add(std::make_unique<TGPPolyBezier4Part>(ps, s1, GpPt(part.S2X, part.S2Y), pe,
                                                             &Outline));
            break;
        }
    }
}

void TurnedClockwise(double &X, double &Y)
{
    const double x = X;
    X = 1 - Y;
    Y = x;
}

TGPPointF TurnedAboutCentre(const TGPPointF &Point, double AngleDeg)
{
    TGPPointF result;
    RotatePointAround(GpPt(0.5, 0.5), Point, result, AngleDeg * M_PI / 180.0);
    return result;
}

const TTable &EllipseTable()
{
    static const TTable table = {
        {'C', 0.5, 0, 0.776142, 0, 1, 0.223858},
        {'C', 1, 0.5, 1, 0.776142, 0.776142, 1},
        {'C', 0.5, 1, 0.223858, 1, 0, 0.776142},
        {'C', 0, 0.5, 0, 0.223858, 0.223858, 0},
    };
    return table;
}

const TTable &OvalHTable()
{
    static const TTable table = {
        {'S', 0.25, 0},
        {'C', 0.75, 0, 0.888071, 0, 1, 0.223858},
        {'C', 1, 0.5, 1, 0.776142, 0.888071, 1},
        {'S', 0.75, 1},
        {'C', 0.25, 1, 0.111929, 1, 0, 0.776142},
        {'C', 0, 0.5, 0, 0.223858, 0.111929, 0},
    };
    return table;
}

void BuildRaute(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(4, 0);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({1, 2});
    Outline.SetBLParts({3, 0});
    Outline.SetInnerRectByParts(1, 3);
}

void BuildSechseckH(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(6, 90);
    Outline.SetDeformKind(edkVert);
    Outline.SetRLParts({2, 3});
    Outline.SetLLParts({5, 0});
    Outline.SetInnerRect(Outline.Part(1)->Ps(), Outline.Part(4)->Ps());
}

void BuildSechseckV(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(6, 0);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({2, 3});
    Outline.SetBLParts({5, 0});
    Outline.SetInnerRect(Outline.Part(2)->Ps(), Outline.Part(5)->Ps());
}

void BuildAchteckR(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(8, 22.5f);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({2, 3, 4});
    Outline.SetBLParts({6, 7, 0});
    Outline.SetInnerRectByParts(2, 6);
}

void BuildAchteckU(TGPExtPolygon &Outline)
{
    AddTable(Outline,
             {{'S', 0.2, 0},
              {'S', 0.8, 0},
              {'S', 1, 0.2},
              {'S', 1, 0.8},
              {'S', 0.8, 1},
              {'S', 0.2, 1},
              {'S', 0, 0.8},
              {'S', 0, 0.2}});
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({7, 0, 1});
    Outline.SetBLParts({3, 4, 5});
    Outline.SetInnerRectByParts(7, 3);
}

void BuildZehneck(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(10, 0);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({3, 4, 5, 6});
    Outline.SetBLParts({8, 9, 0, 1});
    Outline.SetInnerRect(Outline.Part(4)->Ps(), Outline.Part(9)->Ps());
}

void BuildZwoelfeck(TGPExtPolygon &Outline)
{
    Outline.AddRegularPolygon(12, 0);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({3, 4, 5, 6, 7, 8});
    Outline.SetBLParts({9, 10, 11, 0, 1, 2});
    Outline.SetInnerRectByParts(4, 10);
}

void BuildEllipse(TGPExtPolygon &Outline)
{
    AddTable(Outline, EllipseTable());
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({3, 0});
    Outline.SetBLParts({1, 2});
    const TGPPointF top = GpPt(0.5, 0);
    Outline.SetInnerRect(TurnedAboutCentre(top, -45), TurnedAboutCentre(top, 135));
}

void BuildOvalH(TGPExtPolygon &Outline)
{
    AddTable(Outline, OvalHTable());
    Outline.SetDeformKind(edkBoth);
    Outline.SetTLParts({0});
    Outline.SetRLParts({1, 2});
    Outline.SetBLParts({3});
    Outline.SetLLParts({4, 5});
    Outline.CalcInnerRect();
}

void BuildOvalV(TGPExtPolygon &Outline)
{
    AddTable(Outline, MappedTable(OvalHTable(), TurnedClockwise, 4));
    Outline.SetDeformKind(edkBoth);
    Outline.SetTLParts({0, 1});
    Outline.SetRLParts({2});
    Outline.SetBLParts({3, 4});
    Outline.SetLLParts({5});
    Outline.CalcInnerRect();
}

// The part types a kind's builder makes, found once per kind by building a probe outline.
const std::vector<TGPPolyPartType> &BuilderPartTypes(int32_t Kind)
{
    static std::array<std::optional<std::vector<TGPPolyPartType>>, esfMaxForm> known;
    std::optional<std::vector<TGPPolyPartType>> &types = known[size_t(Kind)];
    if (!types) {
        const TGPExtPolygon probe(nullptr, Kind, 0.2f, 0.2f, 0.2f, 0.2f);
        types.emplace();
        for (int32_t i = 0; i < probe.PartCount(); ++i)
            types->push_back(probe.Part(i)->PartType());
    }
    return *types;
}

} // namespace

bool HasBuilderParts(const TGPExtPolygon &Outline, int32_t Kind)
{
    if (!IsPredefinedShapeForm(Kind))
        return false;
    const std::vector<TGPPolyPartType> &types = BuilderPartTypes(Kind);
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

void AdjustPolygonBulge(TGPExtPolygon &Outline)
{
    if (!HasBuilderParts(Outline))
        return;
    const float t = float(1.0 - double(Outline.Value1()));
    for (int32_t i = 0; i < Outline.PartCount(); ++i)
        if (Outline.Part(i)->PartType() == pptBezier3)
            static_cast<TGPPolyBezier3Part *>(Outline.Part(i))->ChangeSP(t);
    Outline.RebuildPath(Outline.Scale());
}

void RegisterBasicShapes()
{
    RegisterOutlineBuilder(esfRectangle, BuildRectangle);
    RegisterOutlineBuilder(esfRaute, BuildRaute);
    RegisterOutlineBuilder(esfSechseckH, BuildSechseckH);
    RegisterOutlineBuilder(esfSechseckV, BuildSechseckV);
    RegisterOutlineBuilder(esfAchteckR, BuildAchteckR);
    RegisterOutlineBuilder(esfAchteckU, BuildAchteckU);
    RegisterOutlineBuilder(esfZehneck, BuildZehneck);
    RegisterOutlineBuilder(esfZwoelfeck, BuildZwoelfeck);
    RegisterOutlineBuilder(esfEllipse, BuildEllipse);
    RegisterOutlineBuilder(esfOvalH, BuildOvalH);
    RegisterOutlineBuilder(esfOvalV, BuildOvalV);
    for (int32_t kind = esfRaute; kind <= esfZwoelfeck; ++kind)
        RegisterAdjustRoutine(kind, AdjustPolygonBulge);
    for (int32_t kind = esfSpitzeO; kind <= esfSpitzeL; ++kind)
        RegisterAdjustRoutine(kind, AdjustPolygonBulge);
}

} // namespace opv
