/*
 * Builds closed vector outlines from listed points, computed elliptic arcs, mirror images or bare
 * on-curve points, and hands finished sets of them to a shape. Parts pass through TOutlineChain,
 * where Append makes neighbouring ends meet exactly and Finished closes a copy and writes it out
 * as a TOutlineNotation. OutlineThroughPoints takes another path: it settles a direction on both
 * sides of each point first, then places control points along those directions. Geometry runs in
 * double and is rounded to single when a point is stored. AddOutlines turns the notations into
 * polygons of the shape, and the star builder at the end shows the whole route.
 */
#include "shapes/catalogue/MultiOutlineShapes.h"

#include "shapes/GdiPExtDraw.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

namespace opv {

namespace {
namespace multi {

// A point or direction before it is stored single.
struct TVec
{
    double X;
    double Y;
};

TVec Vec(const TGPPointF &P)
{
    return TVec {double(P.X), double(P.Y)};
}

TGPPointF Stored(const TVec &V)
{
    return MakeGPPointF(float(V.X), float(V.Y));
}

TVec Minus(const TVec &A, const TVec &B)
{
    return TVec {A.X - B.X, A.Y - B.Y};
}

double Length(const TVec &V)
{
    return std::hypot(V.X, V.Y);
}

// A zero vector comes back as zero instead of dividing by zero, so callers can pass coinciding
// points; a control point placed along that zero direction then falls on its own end point.
TVec Unit(const TVec &V)
{
    const double length = Length(V);
    return length > 0 ? TVec {V.X / length, V.Y / length} : TVec {0, 0};
}

double Radians(double Degrees)
{
    return Degrees * std::numbers::pi / 180;
}

// Cosine and sine of an angle in degrees, exact at the multiples of 90 degrees so that the
// extreme points and their tangents stay on the axes.
double CosDegrees(double Degrees)
{
    const double turns = Degrees / 90;
    if (turns == std::round(turns)) {
        static constexpr double Exact[] = {1, 0, -1, 0};
        // The double modulo brings negative quarter turns into 0 to 3, since % keeps the sign in
        // C++. For -90 degrees turns is -1, -1 % 4 is -1, adding 4 gives 3, and Exact[3] is 0.
        return Exact[((int64_t(turns) % 4) + 4) % 4];
    }
    return std::cos(Radians(Degrees));
}

double SinDegrees(double Degrees)
{
    // Going through the cosine keeps the exact values at multiples of 90 degrees: 90 becomes the
    // cosine of 0, which is exactly 1.
    return CosDegrees(Degrees - 90);
}

TVec Direction(double Degrees)
{
    return TVec {CosDegrees(Degrees), SinDegrees(Degrees)};
}

bool SamePoint(const TGPPointF &A, const TGPPointF &B)
{
    return A.X == B.X && A.Y == B.Y;
}

// The tolerance applies to each axis on its own, so points 0.002 apart in both X and Y count as
// near although their distance is about 0.0028.
bool NearPoint(const TGPPointF &A, const TGPPointF &B)
{
    return std::fabs(double(A.X) - B.X) <= TOutlineChain::JoinTolerance
        && std::fabs(double(A.Y) - B.Y) <= TOutlineChain::JoinTolerance;
}

// The ellipse's point at Degrees, unrounded.
TVec ExactEllipsePoint(const TEllipse &E, double Degrees)
{
    return TVec {E.CX + E.RX * CosDegrees(Degrees), E.CY + E.RY * SinDegrees(Degrees)};
}

// The tangent of the ellipse at an angle is (-RX sin, RY cos); each control point lies k times
// that vector from its end, forward from the start and back from the end. From and To are used as
// given and not recomputed from A and B, so a listed point slightly off the ellipse is kept.
TNotationPart
ExactArc(const TEllipse &E, const TVec &From, double A, const TVec &To, double B, TArcRule Rule)
{
    const double sweep = B - A;
    // For 90 degrees both rules give about 0.552; for 45 degrees Circle gives about 0.265 and
    // Proportional 0.276. A negative sweep makes k negative, which turns both handles round for
    // counter-clockwise arcs without a separate case.
    const double k = Rule == TArcRule::Proportional ? 0.276 * sweep / 45
                                                    : 4.0 / 3.0 * std::tan(Radians(sweep) / 4);
    const TVec s1 {From.X - k * E.RX * SinDegrees(A), From.Y + k * E.RY * CosDegrees(A)};
    const TVec s2 {To.X + k * E.RX * SinDegrees(B), To.Y - k * E.RY * CosDegrees(B)};
    return TNotationPart {true, Stored(From), Stored(s1), Stored(s2), Stored(To)};
}

// The part run backward: start and end, and the two control points, change places.
TNotationPart Backward(const TNotationPart &Part)
{
    return TNotationPart {Part.Curve, Part.Pe, Part.S2, Part.S1, Part.Ps};
}

TNotationPart FromRow(const TTablePart &Row)
{
    // A straight part carries its end points as control points, so Backward and the mirror maps
    // can treat all four points alike. Any kind other than 'L' is read as cubic.
    if (Row.Kind == 'L')
        return TNotationPart {false, Row.Ps, Row.Ps, Row.Pe, Row.Pe};
    return TNotationPart {true, Row.Ps, Row.S1, Row.S2, Row.Pe};
}

// ---- Outlines through on-curve points ----

// The direction leaving A along T, kept from pointing out of the rectangle of A and B: a
// component that leads away from B, or along a side the rectangle has no extent on, is dropped.
TVec IntoRectangle(TVec T, const TVec &A, const TVec &B)
{
    if ((B.X - A.X) * T.X < 0 || B.X == A.X)
        T.X = 0;
    if ((B.Y - A.Y) * T.Y < 0 || B.Y == A.Y)
        T.Y = 0;
    // Dropping a component shortens the vector, so it is brought back to length 1. If both
    // components were dropped the result is zero.
    return Unit(T);
}

// T mirrored in the line of Chord.
TVec MirroredInChord(const TVec &T, const TVec &Chord)
{
    const TVec c = Unit(Chord);
    const double along = T.X * c.X + T.Y * c.Y;
    // Reflects by doubling the share of T along the chord and subtracting T. With the chord along
    // (1, 1) and T = (1, 0) the result is (0, 1), the pair of end tangents of a quarter arc.
    return Unit(TVec {2 * along * c.X - T.X, 2 * along * c.Y - T.Y});
}

// The tangent at P of the parabola through Prev, P and Next (parameter by chord length), with
// the component dropped along which P is an extreme.
TVec SmoothTangent(const TVec &Prev, const TVec &P, const TVec &Next)
{
    const double h0 = Length(Minus(P, Prev));
    const double h1 = Length(Minus(Next, P));
    const TVec d0 = Unit(Minus(P, Prev));
    const TVec d1 = Unit(Minus(Next, P));
    // Each unit direction is weighted by the length of the other chord, so the nearer neighbour
    // has more influence on the tangent.
    TVec d {h1 * d0.X + h0 * d1.X, h1 * d0.Y + h0 * d1.Y};
    // A product of 0 or more means both neighbours lie on the same side of P, or one is level with
    // it. For (0, 1), (1, 0), (2, 1) the Y product is 1, so Y is dropped and the tangent is level.
    if ((Prev.X - P.X) * (Next.X - P.X) >= 0)
        d.X = 0;
    if ((Prev.Y - P.Y) * (Next.Y - P.Y) >= 0)
        d.Y = 0;
    return Unit(d);
}

// How far along T from A the control point may lie and stay in the rectangle of A and B.
double HandleLength(const TVec &T, const TVec &A, const TVec &B, double Wanted)
{
    // T must have length 1 or be zero. From (0, 0) to (1, 10) the default handle wants about 3.62,
    // but along T = (1, 0) it is cut to 1, the width of the rectangle.
    double length = Wanted;
    if (std::fabs(T.X) > 0)
        length = std::min(length, std::fabs(B.X - A.X) / std::fabs(T.X));
    if (std::fabs(T.Y) > 0)
        length = std::min(length, std::fabs(B.Y - A.Y) / std::fabs(T.Y));
    return length;
}

} // namespace multi
} // namespace

// ---- Rules ----------------------------------------------------------------------------------

TGPPointF EllipsePoint(const TEllipse &E, double Degrees)
{
    return multi::Stored(multi::ExactEllipsePoint(E, Degrees));
}

// Scaling by the half axes first gives the ellipse's parameter angle, the one EllipsePoint takes,
// not the angle of the ray from the centre. Both half axes must be non-zero.
double EllipseAngle(const TEllipse &E, const TGPPointF &P)
{
    return std::atan2((double(P.Y) - E.CY) / E.RY, (double(P.X) - E.CX) / E.RX) * 180
        / std::numbers::pi;
}

TNotationPart EllipseArc(const TEllipse &E,
                         const TGPPointF &From,
                         double A,
                         const TGPPointF &To,
                         double B,
                         TArcRule Rule)
{
    return multi::ExactArc(E, multi::Vec(From), A, multi::Vec(To), B, Rule);
}

// The map captures M by value, so it may outlive this call. With M = 0.5 an X of 0.2 goes to 0.8.
TPointMap MirrorInUpright(double M)
{
    return [M](const TGPPointF &P) {
        return MakeGPPointF(float(2 * M - double(P.X)), P.Y);
    };
}

TPointMap MirrorInLevel(double M)
{
    return [M](const TGPPointF &P) {
        return MakeGPPointF(P.X, float(2 * M - double(P.Y)));
    };
}

// ---- One outline ----------------------------------------------------------------------------

void TOutlineChain::Append(const TNotationPart &Part, bool Listed)
{
    TChainPart next {Part, Listed};
    if (!FParts.empty()) {
        TChainPart &previous = FParts.back();
        // Only ends that differ but lie within JoinTolerance are pulled together; a wider gap is
        // kept and Finished starts a new stretch there. Control points do not move with the end.
        if (!multi::SamePoint(previous.Part.Pe, next.Part.Ps)
            && multi::NearPoint(previous.Part.Pe, next.Part.Ps)) {
            // The previous part gives way in one case only, when it is computed and the new one is
            // listed. A computed end at 0.499 followed by a listed start at 0.500 is therefore
            // moved to 0.500 inside the stored part.
            if (!next.Listed || previous.Listed)
                next.Part.Ps = previous.Part.Pe;
            else
                previous.Part.Pe = next.Part.Ps;
        }
    }
    FParts.push_back(next);
}

TGPPointF TOutlineChain::End() const
{
    // Once a part exists its end decides and FStart no longer matters, so StartAt has an effect
    // only on an empty chain. Without StartAt the first drawn part begins at (0, 0).
    return FParts.empty() ? FStart : FParts.back().Part.Pe;
}

TOutlineChain &TOutlineChain::StartAt(const TGPPointF &P)
{
    FStart = P;
    return *this;
}

TOutlineChain &TOutlineChain::Table(TPartTable Rows)
{
    for (const TTablePart &row : Rows)
        Append(multi::FromRow(row), true);
    return *this;
}

TOutlineChain &TOutlineChain::Table(TPartTable Rows, int32_t First, int32_t Last)
{
    for (const TTablePart &row : Rows)
        if (row.Number >= First && row.Number <= Last)
            Append(multi::FromRow(row), true);
    return *this;
}

TOutlineChain &TOutlineChain::Parts(const TOutlineNotation &Source, int32_t First, int32_t Last)
{
    const std::vector<TNotationPart> &parts = Source.Parts();
    // Numbers out of range are clipped: First below 1 starts at part 1, and Last beyond the source
    // stops at its final part.
    for (int32_t number = std::max(First, 1); number <= Last && size_t(number) <= parts.size();
         ++number)
        Append(parts[size_t(number - 1)], true);
    return *this;
}

TOutlineChain &TOutlineChain::Mirrored(TPartTable Rows,
                                       std::initializer_list<int32_t> Numbers,
                                       const TPointMap &Mirror)
{
    for (int32_t number : Numbers) {
        const auto row = std::find_if(Rows.begin(), Rows.end(),
                                      [number](const TTablePart &r) { return r.Number == number; });
        // A number that is not in the table is passed over without a sign, which can leave a gap
        // between the images on either side.
        if (row == Rows.end())
            continue;
        // Mirroring reverses the sense in which a part runs, so it is turned round to keep the
        // outline's direction. The images are appended as computed parts, so they give way to
        // listed neighbours.
        TNotationPart image = multi::Backward(multi::FromRow(*row));
        for (TGPPointF *p : {&image.Ps, &image.S1, &image.S2, &image.Pe})
            *p = Mirror(*p);
        Append(image, false);
    }
    return *this;
}

TOutlineChain &TOutlineChain::LineTo(const TGPPointF &P)
{
    Append(TNotationPart {false, End(), End(), P, P}, true);
    return *this;
}

TOutlineChain &TOutlineChain::CubicTo(const TGPPointF &S1, const TGPPointF &S2, const TGPPointF &P)
{
    Append(TNotationPart {true, End(), S1, S2, P}, true);
    return *this;
}

TOutlineChain &TOutlineChain::ArcTo(const TEllipse &E, const TGPPointF &P, TArcRule Rule)
{
    const TGPPointF from = End();
    const double a = EllipseAngle(E, from);
    double sweep = EllipseAngle(E, P) - a;
    // Brings the sweep into the range above -180 up to 180, so the shorter way round is taken.
    // From 170 to -170 the raw difference is -340, which becomes 20; an exact half turn always
    // runs clockwise.
    if (sweep > 180)
        sweep -= 360;
    else if (sweep <= -180)
        sweep += 360;
    Append(EllipseArc(E, from, a, P, a + sweep, Rule), true);
    return *this;
}

TOutlineChain &TOutlineChain::Arcs(
    const TEllipse &E, double FromDegrees, double StepDegrees, int32_t Count, TArcRule Rule)
{
    for (int32_t i = 0; i < Count; ++i) {
        // Each angle is formed from the index, not by repeated adding, so errors do not build up
        // over many arcs. The first arc starts at its own point on E, regardless of where the
        // chain ended; Append joins it if it is near.
        const double a = FromDegrees + i * StepDegrees;
        const double b = a + StepDegrees;
        Append(multi::ExactArc(E, multi::ExactEllipsePoint(E, a), a, multi::ExactEllipsePoint(E, b),
                               b, Rule),
               false);
    }
    return *this;
}

TOutlineChain &TOutlineChain::Polygon(std::initializer_list<TGPPointF> Points)
{
    if (Points.size() == 0)
        return *this;
    const TGPPointF first = *Points.begin();
    for (auto p = Points.begin(); p != Points.end(); ++p) {
        // The last point runs back to the first, so n points give n parts and the polygon closes
        // exactly. StartAt plays no role here, as each part names its own start.
        const TGPPointF to = std::next(p) == Points.end() ? first : *std::next(p);
        Append(TNotationPart {false, *p, *p, to, to}, true);
    }
    return *this;
}

TOutlineNotation TOutlineChain::Finished() const
{
    if (FParts.empty())
        return TOutlineNotation(0.0f, 0.0f);
    // Works on a copy because closing may move an end; the chain itself stays unchanged and can be
    // extended and finished again.
    std::vector<TChainPart> parts = FParts;
    TChainPart &last = parts.back();
    TChainPart &first = parts.front();
    if (!multi::SamePoint(last.Part.Pe, first.Part.Ps)
        && multi::NearPoint(last.Part.Pe, first.Part.Ps)) {
        // The first start holds unless it is computed and the last end is listed. A last end
        // outside the tolerance stays where it is.
        if (!first.Listed && last.Listed)
            first.Part.Ps = last.Part.Pe;
        else
            last.Part.Pe = first.Part.Ps;
    }
    TOutlineNotation outline(parts.front().Part.Ps);
    TGPPointF at = parts.front().Part.Ps;
    for (const TChainPart &entry : parts) {
        const TNotationPart &part = entry.Part;
        // Parts that do not meet stay apart; the rebuilt path joins them with a straight edge.
        if (!multi::SamePoint(part.Ps, at))
            outline.M(part.Ps.X, part.Ps.Y);
        if (part.Curve)
            outline.C(part.S1, part.S2, part.Pe);
        else
            outline.L(part.Pe);
        at = part.Pe;
    }
    return outline;
}

TOutlineNotation TableOutline(TPartTable Rows)
{
    return TOutlineChain().Table(Rows).Finished();
}

TOutlineNotation
MirroredOutline(const TOutlineNotation &Source, const TPointMap &Mirror, int32_t FirstPart)
{
    // Reversing puts the parts in the order n to 1, so the image of FirstPart stands PartCount -
    // FirstPart places in. With 5 parts and FirstPart 2 the order is 5, 4, 3, 2, 1 and part 2 has
    // 3 parts before it.
    return Source.Mapped(Mirror).Reversed().StartingAt(Source.PartCount() - FirstPart);
}

// ---- Outlines through on-curve points -------------------------------------------------------

TOutlineNotation
OutlineThroughPoints(const TGPPointF &Start, std::span<const TOnCurveStep> Steps, double Handle)
{
    using multi::TVec;
    // The point list p has n + 1 entries, the last being the end of the final step, which must
    // equal Start. The direction lists have only n, so the index after the last point wraps to 0.
    const size_t n = Steps.size();
    if (n == 0)
        return TOutlineNotation(Start);
    // Point i begins step i; the step before point 0 is the last one, which ends at Start.
    std::vector<TVec> p {multi::Vec(Start)};
    for (const TOnCurveStep &step : Steps)
        p.push_back(multi::Vec(step.P));
    auto before = [&](size_t i) -> const TOnCurveStep & {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero at point
        // 0.
        return Steps[(i + n - 1) % n];
    };
    auto previousPoint = [&](size_t i) {
        return i == 0 ? p[n - 1] : p[i - 1];
    };

    // The direction in which the outline reaches and leaves each point, where known.
    std::vector<std::optional<TVec>> arrive(n), leave(n);
    for (size_t i = 0; i < n; ++i) {
        const TVec prev = previousPoint(i);
        if (before(i).Kind == 'L')
            arrive[i] = multi::Unit(multi::Minus(p[i], prev));
        if (Steps[i].Kind == 'L')
            leave[i] = multi::Unit(multi::Minus(p[i + 1], p[i]));
        // Given angles come after the straight-part directions so that they override them. They
        // belong to the step that ends at this point, hence before(i) for both. NaN marks an angle
        // not given and needs isnan, as it never compares equal.
        if (!std::isnan(before(i).Arrive))
            arrive[i] = multi::Direction(before(i).Arrive);
        if (!std::isnan(before(i).Leave))
            leave[i] = multi::Direction(before(i).Leave);
        // At a corner the two sides stay independent, and a side still unknown is filled in by the
        // next loop. At a smooth point one known side is copied to the other.
        if (before(i).IsCorner)
            continue;
        if (!arrive[i] && !leave[i])
            arrive[i] = leave[i] = multi::SmoothTangent(prev, p[i], p[i + 1]);
        else if (!arrive[i])
            arrive[i] = leave[i];
        else if (!leave[i])
            leave[i] = arrive[i];
    }
    // A corner end of a cubic part mirrors the part's other end in the chord.
    for (size_t i = 0; i < n; ++i) {
        if (Steps[i].Kind == 'L')
            continue;
        const size_t j = (i + 1) % n;
        const TVec chord = multi::Minus(p[i + 1], p[i]);
        if (!leave[i] && arrive[j])
            leave[i]
                = multi::IntoRectangle(multi::MirroredInChord(*arrive[j], chord), p[i], p[i + 1]);
        if (!arrive[j] && leave[i]) {
            // IntoRectangle expects a direction that leaves its first point, so the arriving
            // direction is reversed, limited from the far end, and reversed back.
            const TVec back = multi::MirroredInChord(*leave[i], chord);
            const TVec in = multi::IntoRectangle(TVec {-back.X, -back.Y}, p[i + 1], p[i]);
            arrive[j] = TVec {-in.X, -in.Y};
        }
        // With nothing known at either end the part follows its chord and is a straight line in
        // cubic form. After this step both directions of every cubic part are set, which the
        // dereferences below rely on.
        if (!leave[i] && !arrive[j])
            leave[i] = arrive[j] = multi::Unit(chord);
    }

    TOutlineNotation outline(Start);
    for (size_t i = 0; i < n; ++i) {
        const TGPPointF end = Steps[i].P;
        if (Steps[i].Kind == 'L') {
            outline.L(end);
            continue;
        }
        const TVec a = p[i], b = p[i + 1];
        const TVec out = *leave[i];
        const TVec in = *arrive[(i + 1) % n];
        const double wanted = multi::Length(multi::Minus(b, a)) * Handle;
        // Each end is shortened by itself, so the two handles of one part can differ in length.
        const double first = multi::HandleLength(out, a, b, wanted);
        const double second = multi::HandleLength(in, a, b, wanted);
        outline.C(multi::Stored(TVec {a.X + out.X * first, a.Y + out.Y * first}),
                  multi::Stored(TVec {b.X - in.X * second, b.Y - in.Y * second}), end);
    }
    return outline;
}

// ---- The shape ------------------------------------------------------------------------------

void AddOutlines(TGPExtPolygons &Shape,
                 std::span<const TOutlineNotation> Outlines,
                 const TGPRectF &Inner)
{
    bool first = true;
    for (const TOutlineNotation &notation : Outlines) {
        auto outline = std::make_unique<TGPExtPolygon>(&Shape);
        notation.AddTo(*outline);
        outline->RebuildPath(Shape.Scale());
        // Only the first outline sets the inner rectangle and the text permission; with no
        // outlines the shape's text setting is left as it was.
        if (first) {
            outline->SetInnerRectDirect(MakeGPRectF(Inner.X, Inner.Y, Inner.Width, Inner.Height));
            Shape.SetTextAllowed(Inner.Width > 0);
            first = false;
        }
        Shape.AppendOutline(std::move(outline));
    }
}

// ---- Kind 126 -------------------------------------------------------------------------------

namespace {
namespace star {

// The rim: a circle of sixteen arcs about the centre, clockwise from the left.
constexpr TTablePart Rim[] = {
    // clang-format off
    {1, 'C', {0.000f, 0.500f}, {0.000f, 0.432f}, {0.012f, 0.368f}, {0.037f, 0.308f}},
    {2, 'C', {0.037f, 0.308f}, {0.062f, 0.247f}, {0.099f, 0.193f}, {0.146f, 0.146f}},
    {3, 'C', {0.146f, 0.146f}, {0.193f, 0.098f}, {0.247f, 0.062f}, {0.307f, 0.037f}},
    {4, 'C', {0.307f, 0.037f}, {0.367f, 0.012f}, {0.431f, 0.000f}, {0.499f, 0.000f}},
    {5, 'C', {0.499f, 0.000f}, {0.567f, 0.000f}, {0.630f, 0.012f}, {0.691f, 0.037f}},
    {6, 'C', {0.691f, 0.037f}, {0.752f, 0.062f}, {0.806f, 0.098f}, {0.854f, 0.146f}},
    {7, 'C', {0.854f, 0.146f}, {0.901f, 0.193f}, {0.938f, 0.247f}, {0.963f, 0.307f}},
    {8, 'C', {0.963f, 0.307f}, {0.988f, 0.367f}, {1.000f, 0.432f}, {1.000f, 0.500f}},
    {9, 'C', {1.000f, 0.500f}, {1.000f, 0.569f}, {0.988f, 0.633f}, {0.963f, 0.694f}},
    {10, 'C', {0.963f, 0.694f}, {0.938f, 0.755f}, {0.901f, 0.808f}, {0.854f, 0.856f}},
    {11, 'C', {0.854f, 0.856f}, {0.807f, 0.902f}, {0.754f, 0.938f}, {0.693f, 0.963f}},
    {12, 'C', {0.693f, 0.963f}, {0.632f, 0.988f}, {0.567f, 1.000f}, {0.499f, 1.000f}},
    {13, 'C', {0.499f, 1.000f}, {0.431f, 1.000f}, {0.367f, 0.988f}, {0.307f, 0.963f}},
    {14, 'C', {0.307f, 0.963f}, {0.247f, 0.938f}, {0.193f, 0.903f}, {0.146f, 0.856f}},
    {15, 'C', {0.146f, 0.856f}, {0.099f, 0.808f}, {0.062f, 0.754f}, {0.037f, 0.693f}},
    {16, 'C', {0.037f, 0.693f}, {0.012f, 0.632f}, {0.000f, 0.568f}, {0.000f, 0.500f}},
    // clang-format on
};

// A disc with a five-pointed star cut out: the star first, anticlockwise from its top tip. Its
// lower right inner corner is not the mirror image of the left one.
void BuildSternSymbol1(TGPExtPolygons &Shape)
{
    // Built at the first call and shared by all later ones, so it must not depend on Shape. The
    // star runs against the rim's direction; keep them opposed, so that their windings cancel
    // inside the star.
    static const TOutlineNotation outlines[] = {
        TOutlineChain()
            .Polygon({{0.499f, 0.010f},
                      {0.369f, 0.345f},
                      {0.030f, 0.345f},
                      {0.290f, 0.557f},
                      {0.194f, 0.894f},
                      {0.499f, 0.697f},
                      {0.805f, 0.894f},
                      {0.693f, 0.557f},
                      {0.970f, 0.345f},
                      {0.631f, 0.345f}})
            .Finished(),
        TableOutline(Rim),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

} // namespace star
} // namespace

void RegisterMultiOutlineShapes()
{
    // Only the function is handed over here; its outlines are not computed until the builder is
    // first called.
    RegisterShapeBuilder(esfSternSymbol1, star::BuildSternSymbol1);
}

} // namespace opv
