#pragma once
#include "gdiplus/MyGDIPAPI.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <vector>

// The frame of the kinds made of several outlines, and the star symbol.
//
// A builder writes each of its outlines as a TOutlineChain: parts from its tables (TTablePart
// rows, numbered from 1 as the drawings number them) and parts a rule computes (arcs of an
// ellipse, mirror images of numbered rows). The chain joins every part to the one before it
// exactly: where a computed end lies a hair beside a listed point, the listed point holds. An
// outline drawn through on-curve points only gets its control points from OutlineThroughPoints
// (a chain can take its parts by number to change some of them). Whole outlines
// follow from others by MirroredOutline, or by TOutlineNotation's Mapped, Reversed and StartingAt
// with the maps of ShapeNotation. The builder holds its finished outlines once (a function-local
// static) and hands them to AddOutlines, which adds them to the shape in the one way all these
// kinds share; the family unit registers the builder with RegisterShapeBuilder.

namespace opv {

class TGPExtPolygons;

// ---- Tables ---------------------------------------------------------------------------------

// One part as the tables give it: its number in its outline (from 1), straight ('L', start and
// end; the control points stay empty) or cubic ('C', start, control 1, control 2, end).
struct TTablePart
{
    int32_t Number;
    char Kind;
    TGPPointF Ps;
    TGPPointF S1 {};
    TGPPointF S2 {};
    TGPPointF Pe {};
};
using TPartTable = std::span<const TTablePart>;

// ---- Rules ----------------------------------------------------------------------------------

// An ellipse about (CX, CY) with the half axes RX along X and RY along Y; a circle has equal ones.
struct TEllipse
{
    double CX;
    double CY;
    double RX;
    double RY;
};

// How far an arc's control points lie from its ends along the tangents, for an arc over the angle
// d: Circle (4/3) tan(d/4) of the half axis, the usual cubic arc; Proportional 0.276 per 45
// degrees, the handles of the pictorial symbols, which grow with the angle.
enum class TArcRule { Circle, Proportional };

// The point of E at Degrees: 0 furthest to the right, growing clockwise on the page (90 lowest).
TGPPointF EllipsePoint(const TEllipse &E, double Degrees);
// The angle of P measured on E, from -180 to 180.
double EllipseAngle(const TEllipse &E, const TGPPointF &P);
// The cubic arc of E from From, at the angle A, to To, at the angle B (B - A negative runs
// counter-clockwise); its control points lie on the tangents at its ends as Rule sets them.
TNotationPart EllipseArc(const TEllipse &E,
                         const TGPPointF &From,
                         double A,
                         const TGPPointF &To,
                         double B,
                         TArcRule Rule);

// Mirror images in the upright line X = M and in the level line Y = M (0.5 is MirrorLeftRight and
// MirrorTopBottom); formed in double, stored single.
TPointMap MirrorInUpright(double M);
TPointMap MirrorInLevel(double M);

// ---- One outline ----------------------------------------------------------------------------

// The parts of one outline in running order. A listed part keeps its points; a computed one gives
// way where it meets a listed neighbour: an end within JoinTolerance of the neighbour's becomes
// it (between two listed or two computed parts the earlier end holds). Finished closes the
// outline the same way, last end to first start.
class TOutlineChain
{
public:
    static constexpr double JoinTolerance = 0.0025;

    // Where the first part drawn to a point (LineTo, CubicTo, ArcTo) begins.
    TOutlineChain &StartAt(const TGPPointF &P);
    // Every row of Rows in order, or the rows numbered First to Last.
    TOutlineChain &Table(TPartTable Rows);
    TOutlineChain &Table(TPartTable Rows, int32_t First, int32_t Last);
    // The parts numbered First to Last (from 1) of a finished outline, as listed parts.
    TOutlineChain &Parts(const TOutlineNotation &Source, int32_t First, int32_t Last);
    // The images of the rows Numbers under Mirror, in that order, each run backward (its start
    // the image of the row's end, control 1 that of its control 2).
    TOutlineChain &
    Mirrored(TPartTable Rows, std::initializer_list<int32_t> Numbers, const TPointMap &Mirror);
    // A straight part, a cubic one, and an arc of E from where the chain stands to a listed point
    // (the angles measured on E, B - A taken between -180 and 180).
    TOutlineChain &LineTo(const TGPPointF &P);
    TOutlineChain &CubicTo(const TGPPointF &S1, const TGPPointF &S2, const TGPPointF &P);
    TOutlineChain &ArcTo(const TEllipse &E, const TGPPointF &P, TArcRule Rule);
    // Count arcs of E, each over StepDegrees (negative: counter-clockwise), from the point at
    // FromDegrees; all their points computed.
    TOutlineChain &
    Arcs(const TEllipse &E, double FromDegrees, double StepDegrees, int32_t Count, TArcRule Rule);
    // A closed polygon through Points: a straight part to each and back to the first.
    TOutlineChain &Polygon(std::initializer_list<TGPPointF> Points);

    TOutlineNotation Finished() const;

private:
    struct TChainPart
    {
        TNotationPart Part;
        bool Listed;
    };
    void Append(const TNotationPart &Part, bool Listed);
    TGPPointF End() const;

    TGPPointF FStart {};
    std::vector<TChainPart> FParts;
};

// The outline of every row of Rows.
TOutlineNotation TableOutline(TPartTable Rows);
// The mirror image of Source under Mirror that begins with the image of its part FirstPart
// (from 1): the images of parts FirstPart, FirstPart - 1, ..., 1, n, ..., FirstPart + 1, each
// run backward, so it runs the same way round as Source.
TOutlineNotation
MirroredOutline(const TOutlineNotation &Source, const TPointMap &Mirror, int32_t FirstPart);

// ---- Outlines through on-curve points -------------------------------------------------------

inline constexpr double NoTangent = std::numeric_limits<double>::quiet_NaN();
inline constexpr bool Corner = true;

// One step of an outline given by its on-curve points: a cubic ('C') or straight ('L') part to P.
// Corner: the outline has a corner at P. Arrive and Leave, in degrees as on the page (0 to the
// right, 90 down), fix the direction in which this step's part reaches P and the next one leaves
// it, where the points alone would give another.
struct TOnCurveStep
{
    char Kind;
    TGPPointF P;
    bool IsCorner = false;
    double Arrive = NoTangent;
    double Leave = NoTangent;
};

// The handle of a cubic part, as a share of its chord, before it is shortened to stay within the
// rectangle of the part's ends.
inline constexpr double OnCurveHandle = 0.36;

// The closed outline from Start through the steps; the last step ends at Start. Each cubic part
// gets control points on its end tangents, inside the rectangle of its ends, so the on-curve
// points mark every extreme. The tangent at a smooth point is that of the parabola through it
// and its neighbours, level or upright where the point is an extreme; beside a straight part it
// is the straight part's direction; at a corner a part's free end mirrors its other end's tangent
// in the chord, so the part bends evenly. Computed in double, stored single.
TOutlineNotation OutlineThroughPoints(const TGPPointF &Start,
                                      std::span<const TOnCurveStep> Steps,
                                      double Handle = OnCurveHandle);

// ---- The shape ------------------------------------------------------------------------------

// The inner rectangle of a kind without text.
inline constexpr TGPRectF NoTextRect {0, 0, 0, 0};

// Adds the outlines to Shape in order, as every multi-outline kind does: each is made with Shape
// as its parent, gets its parts, has its path rebuilt at Shape's scale and is appended as the
// current outline. The first one added gets Inner (left, top, width, height) as its inner
// rectangle, and Shape allows text exactly when Inner is wider than 0. Outlines already in Shape
// stay before the new ones.
void AddOutlines(TGPExtPolygons &Shape,
                 std::span<const TOutlineNotation> Outlines,
                 const TGPRectF &Inner);

// Registers the star symbol, kind 126.
void RegisterMultiOutlineShapes();

} // namespace opv
