// The geometry of the form field: the form, outer and inner paths of every form type and the
// panels, which paint their bevels themselves.
#include "fields/FeldForm.h"

#include "document/LineStuff.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/AreaOffset.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"

#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace opv {

namespace {

constexpr double GradZuRad = M_PI / 180;

// The point at an angle in degrees (counter-clockwise, y pointing down) and a radius.
TGPPointF PolarPunkt(float CX, float CY, double Radius, double WinkelGrad)
{
    // Screen y grows downwards, so the sine is subtracted to make positive angles turn
    // counter-clockwise. An angle of 90 with radius 10 about (50, 50) gives (50, 40), straight
    // above the centre.
    const double a = WinkelGrad * GradZuRad;
    return {float(CX + Radius * std::cos(a)), float(CY - Radius * std::sin(a))};
}

// A point moved by a distance in a direction given as such an angle.
TGPPointF Verschoben(const TGPPointF &P, double Distanz, double WinkelGrad)
{
    return PolarPunkt(P.X, P.Y, Distanz, WinkelGrad);
}

// The contour half a width inside or outside the area of a path: the area less, or with, the
// band a pen of that width draws along its edges. This keeps the side that lies inside or
// outside whatever the direction in which the form was built; figures that only touch (the
// triangles of the 3D star) count as one area.
void OffsetInward(const TGPGraphicsPath &Path, float Width, TGPGraphicsPath &Result)
{
    // Result is emptied before Path is read, so the two must be different objects; passing the
    // same path twice would offset an empty one.
    Result.Reset();
    Result.AppendPainterPath(OutlineMovedInward(Path.ToPainterPath(), Width));
}

void OffsetOutward(const TGPGraphicsPath &Path, float Width, TGPGraphicsPath &Result)
{
    Result.Reset();
    Result.AppendPainterPath(OutlineMovedOutward(Path.ToPainterPath(), Width));
}

// Target is cleared before Source is added, so copying a path onto itself would lose it. The false
// keeps the added figures from being joined to an open one.
void CopyPath(const TGPGraphicsPath &Source, TGPGraphicsPath &Target)
{
    Target.Reset();
    Target.AddPath(&Source, false);
}

// Moves each of the four sides inwards by Um, so the size shrinks by twice that: 100 wide with Um
// 10 becomes 80. A negative Um enlarges the rectangle, and an Um above half a side yields a
// negative size, which AddRect then drops.
TGPRectF Verkleinert(const TGPRectF &R, float Um)
{
    return {R.X + Um, R.Y + Um, R.Width - 2 * Um, R.Height - 2 * Um};
}

// An empty or inverted rectangle adds no figure, so a text area eaten up by its margins leaves the
// path as it was.
void AddRect(TGPGraphicsPath &Path, const TGPRectF &R)
{
    if (R.Width > 0 && R.Height > 0)
        Path.AddRectangle(R);
}

} // namespace

// Leaves FFocusPath alone, because a focus mark still on screen has to be removed with the path
// that drew it.
void TFeldForm::ClearFormPaths()
{
    FOuterPath->Reset();
    FFormPath->Reset();
    FInnerPath->Reset();
}

// Rebuilds FFormPath only; BuildOutline derives the other two paths from it. Points are placed in
// W, while the crosses, the parallelogram and the trapezium take their proportions from R, so
// their cuts and slants keep the measure of the whole field when W is smaller.
void TFeldForm::BuildFormPath(const TGPRectF &R, const TGPRectF &W)
{
    TGPGraphicsPath &path = *FFormPath;
    path.Reset();
    const float w = W.Width, h = W.Height;
    const float m = std::min(w, h);
    const float L = W.X, T = W.Y, Rt = W.X + w, B = W.Y + h;
    const float cx = L + w / 2, cy = T + h / 2;
    const int32_t n = HeldEcken();
    // The division relies on HeldEcken never giving zero. Five corners give steps of 72 degrees.
    const double schritt = 360.0 / n;
    // Half the smaller side, so that the round types stay undistorted and fit a field that is not
    // square.
    const double r0 = m / 2.0;
    const int32_t schaerfe = HeldSchaerfe();
    // Sharpness 0 puts the inner points on the outer circle, 50 halves their radius, and the
    // highest held value of 99 leaves one percent of it.
    const double ri = r0 * (100 - schaerfe) / 100.0;
    // Corner 0 points straight up without rotation; higher k and a positive FDrehung both go
    // counter-clockwise.
    const auto outerAngle = [&](int32_t k) {
        return 90.0 + FDrehung + k * schritt;
    };
    // a is the horizontal and b the vertical measure of a corner; with FRundungGleich set, both
    // come from FRundungG and the separate values are ignored.
    const float a = float(FRundungGleich ? FRundungG : FRundungH);
    const float b = float(FRundungGleich ? FRundungG : FRundungV);
    switch (FFormType) {
    case ftRechteck:
    case ftErhTafel:
    case ftVertTafel:
        path.AddRectangle(W);
        break;
    case ftRoundRect: {
        // Corner arcs join by straight edges within the one figure.
        const bool rund = a > 0 && b > 0;
        // The corners run clockwise from the top left. A corner that is not rounded adds a line of
        // no length, which puts just its point into the figure so that the neighbouring edges meet
        // there. The arc boxes are 2a by 2b, since a and b are radii.
        if (FEckeOL && rund)
            path.AddArc(TGPRectF {L, T, 2 * a, 2 * b}, 180, 90);
        else
            path.AddLine(L, T, L, T);
        if (FEckeOR && rund)
            path.AddArc(TGPRectF {Rt - 2 * a, T, 2 * a, 2 * b}, 270, 90);
        else
            path.AddLine(Rt, T, Rt, T);
        if (FEckeUR && rund)
            path.AddArc(TGPRectF {Rt - 2 * a, B - 2 * b, 2 * a, 2 * b}, 0, 90);
        else
            path.AddLine(Rt, B, Rt, B);
        if (FEckeUL && rund)
            path.AddArc(TGPRectF {L, B - 2 * b, 2 * a, 2 * b}, 90, 90);
        else
            path.AddLine(L, B, L, B);
        path.CloseFigure();
        break;
    }
    // Each enabled corner is cut by two points, a disabled one stays a single point. The cuts are
    // held to the centre lines so that neighbours cannot pass each other: with a width of 300 and
    // a of 200, both top points land at 150 and the top edge shrinks to nothing.
    case ftAchteck: {
        std::vector<TGPPointF> p;
        if (FEckeOL) {
            p.push_back({L, std::min(T + b, cy)});
            p.push_back({std::min(L + a, cx), T});
        } else {
            p.push_back({L, T});
        }
        if (FEckeOR) {
            p.push_back({std::max(cx, Rt - a), T});
            p.push_back({Rt, std::min(cy, T + b)});
        } else {
            p.push_back({Rt, T});
        }
        if (FEckeUR) {
            p.push_back({Rt, std::max(cy, B - b)});
            p.push_back({std::max(cx, Rt - a), B});
        } else {
            p.push_back({Rt, B});
        }
        if (FEckeUL) {
            p.push_back({std::min(cx, L + a), B});
            p.push_back({L, std::max(cy, B - b)});
        } else {
            p.push_back({L, B});
        }
        path.AddPolygon(p);
        break;
    }
    // The arc diameter is the smaller side, so the two short ends become half circles. A field of
    // 300 by 100 gets ends of radius 50 joined by straight edges 200 long; a square gives a
    // circle.
    case ftOval: {
        const float d = m;
        path.AddArc(TGPRectF {L, T, d, d}, 180, 90);
        path.AddArc(TGPRectF {Rt - d, T, d, d}, 270, 90);
        path.AddArc(TGPRectF {Rt - d, B - d, d, d}, 0, 90);
        path.AddArc(TGPRectF {L, B - d, d, d}, 90, 90);
        path.CloseFigure();
        break;
    }
    case ftEllipse:
        path.AddEllipse(W);
        break;
    case ftRaute: {
        const std::array<TGPPointF, 4> p {{{cx, T}, {Rt, cy}, {cx, B}, {L, cy}}};
        path.AddPolygon(p);
        break;
    }
    // The tips lie left and right. Moving in by half the height makes the slanted edges run at 45
    // degrees; when the field is narrower than it is high, both points stop at cx and the form
    // becomes a rhombus.
    case ftSechseckH: {
        const float links = std::min(L + h / 2, cx), rechts = std::max(cx, Rt - h / 2);
        const std::array<TGPPointF, 6> p {
            {{L, cy}, {links, T}, {rechts, T}, {Rt, cy}, {rechts, B}, {links, B}}};
        path.AddPolygon(p);
        break;
    }
    // The same form with the tips at top and bottom: the inset is half the width, and a field
    // wider than high ends as a rhombus.
    case ftSechseckV: {
        const float oben = std::min(T + w / 2, cy), unten = std::max(cy, B - w / 2);
        const std::array<TGPPointF, 6> p {
            {{cx, T}, {Rt, oben}, {Rt, unten}, {cx, B}, {L, unten}, {L, oben}}};
        path.AddPolygon(p);
        break;
    }
    case ftPolygon: {
        std::vector<TGPPointF> p;
        for (int32_t k = 0; k < n; ++k)
            p.push_back(PolarPunkt(cx, cy, r0, outerAngle(k)));
        path.AddPolygon(p);
        break;
    }
    case ftSternPoly: {
        // r0 times cos(pi / n) is the distance from the centre to the middle of a polygon edge, so
        // sharpness 0 gives the plain polygon. With five corners that is about 0.809 r0, and
        // sharpness 50 brings the inner points to about 0.405 r0.
        const double innen = r0 * std::cos(M_PI / n) * (100 - schaerfe) / 100.0;
        std::vector<TGPPointF> p;
        for (int32_t k = 0; k < n; ++k) {
            p.push_back(PolarPunkt(cx, cy, r0, outerAngle(k)));
            p.push_back(PolarPunkt(cx, cy, innen, outerAngle(k) + schritt / 2));
        }
        path.AddPolygon(p);
        break;
    }
    case ftStern: {
        // Every second corner of the regular polygon: one figure for an odd count, the even
        // and the odd corners for an even one.
        std::vector<TGPPointF> p;
        // Five corners are visited in the order 0, 2, 4, 1, 3. With an even count such steps would
        // return to the start after half the corners, so six corners need two triangles, 0, 2, 4
        // and 1, 3, 5.
        if (n % 2 == 1) {
            for (int32_t i = 0, k = 0; i < n; ++i, k = (k + 2) % n)
                p.push_back(PolarPunkt(cx, cy, r0, outerAngle(k)));
            path.AddPolygon(p);
        } else {
            for (int32_t start : {0, 1}) {
                p.clear();
                for (int32_t k = start; k < n; k += 2)
                    p.push_back(PolarPunkt(cx, cy, r0, outerAngle(k)));
                path.AddPolygon(p);
            }
        }
        break;
    }
    case ftKreuz1:
    case ftKreuz2:
    case ftKreuz3: {
        // d is the side of the square cut from each corner, taken from R and not from W. A
        // relative value of 25 on a smaller side of 200 gives 50. An absolute value more than half
        // the smaller side is replaced by 45 percent of it, which on a side of 100 leaves an arm
        // 10 wide.
        const float mR = std::min(R.Width, R.Height);
        float d = FRelativ ? FRelValue * mR / 100 : float(FRundungG);
        if (!FRelativ && 2.0f * FRundungG > mR)
            d = 0.45f * mR;
        // Written as a negation so that NaN is caught along with zero and negative values; without
        // a cut, the cross is the plain rectangle.
        if (!(d > 0)) {
            path.AddRectangle(W);
            break;
        }
        if (FFormType == ftKreuz1) {
            const std::array<TGPPointF, 12> p {{{L + d, T},
                                                {Rt - d, T},
                                                {Rt - d, T + d},
                                                {Rt, T + d},
                                                {Rt, B - d},
                                                {Rt - d, B - d},
                                                {Rt - d, B},
                                                {L + d, B},
                                                {L + d, B - d},
                                                {L, B - d},
                                                {L, T + d},
                                                {L + d, T + d}}};
            path.AddPolygon(p);
        } else if (FFormType == ftKreuz2) {
            // Quarter circles about the corners of W bite into the corners.
            const auto kreis = [d](float x, float y) {
                return TGPRectF {x - d, y - d, 2 * d, 2 * d};
            };
            // The negative sweep runs each arc against the clockwise course of the figure and so
            // bends it inwards. The first goes from (Rt - d, T) to (Rt, T + d), and straight edges
            // link it to the next corner's arc.
            path.AddArc(kreis(Rt, T), 180, -90);
            path.AddArc(kreis(Rt, B), 270, -90);
            path.AddArc(kreis(L, B), 0, -90);
            path.AddArc(kreis(L, T), 90, -90);
            path.CloseFigure();
        } else {
            // Each corner: the arm's end rounded, then the other arm's side rounded.
            const float r = d / 2;
            // With a radius of half of d, the two arcs of a corner meet exactly. At the top right,
            // the first ends and the second starts at (Rt - r, T + r), so no connecting edge
            // appears between them.
            const auto kreis = [r](float x, float y) {
                return TGPRectF {x - r, y - r, 2 * r, 2 * r};
            };
            path.AddArc(kreis(Rt - d, T + r), 270, 90);
            path.AddArc(kreis(Rt - r, T + d), 270, 90);
            path.AddArc(kreis(Rt - r, B - d), 0, 90);
            path.AddArc(kreis(Rt - d, B - r), 0, 90);
            path.AddArc(kreis(L + d, B - r), 90, 90);
            path.AddArc(kreis(L + r, B - d), 90, 90);
            path.AddArc(kreis(L + r, T + d), 180, 90);
            path.AddArc(kreis(L + d, T + r), 180, 90);
            path.CloseFigure();
        }
        break;
    }
    case ftParallel: {
        // The quadrant selects the direction of the slant, so FDrehung has no finer effect here. s
        // is the part of the slanted side not covered by FRelValue: a width of 200 and a value of
        // 25 give 150, which leaves horizontal edges 50 long when W equals R.
        const int32_t q = AngleQuadrant(FDrehung);
        const float s = (100 - FRelValue) * (q % 2 == 1 ? R.Height : R.Width) / 100;
        std::array<TGPPointF, 4> p;
        switch (q) {
        case 1:
            p = {{{L, T}, {Rt, T + s}, {Rt, B}, {L, B - s}}};
            break;
        case 2:
            p = {{{L + s, B}, {L, T}, {Rt - s, T}, {Rt, B}}};
            break;
        case 3:
            p = {{{L, B}, {L, T + s}, {Rt, T}, {Rt, B - s}}};
            break;
        default:
            p = {{{L, B}, {L + s, T}, {Rt, T}, {Rt - s, B}}};
            break;
        }
        path.AddPolygon(p);
        break;
    }
    case ftTrapez: {
        const int32_t q = AngleQuadrant(FDrehung);
        // Divided by 200 because the shortening is split between both ends: a width of 200 and a
        // value of 25 take 75 from each end and leave 50. The short edge is at the top, right,
        // bottom or left for quadrants 0 to 3.
        const float s = (100 - FRelValue) * (q % 2 == 1 ? R.Height : R.Width) / 200;
        std::array<TGPPointF, 4> p;
        switch (q) {
        case 1:
            p = {{{L, T}, {Rt, T + s}, {Rt, B - s}, {L, B}}};
            break;
        case 2:
            p = {{{L, T}, {Rt, T}, {Rt - s, B}, {L + s, B}}};
            break;
        case 3:
            p = {{{L, B - s}, {L, T + s}, {Rt, T}, {Rt, B}}};
            break;
        default:
            p = {{{L, B}, {L + s, T}, {Rt - s, T}, {Rt, B}}};
            break;
        }
        path.AddPolygon(p);
        break;
    }
    case ftDiagStreifen: {
        // The band is measured along the field edge, not across the stripe. Its outer edge cuts
        // both sides at m from the corner and its inner edge at c: with m 100 and a value of 33,
        // that is 100 and 67. Equal distances on both sides keep the stripe at 45 degrees.
        const float breite = FDStrHoehe * m / 100;
        const float c = m - breite;
        std::array<TGPPointF, 4> p;
        switch (FDStrPosition) {
        case fdspObenLinks:
            p = {{{L + c, T}, {L + c + breite, T}, {L, T + c + breite}, {L, T + c}}};
            break;
        case fdspObenRechts:
            p = {{{Rt - c - breite, T}, {Rt - c, T}, {Rt, T + c}, {Rt, T + c + breite}}};
            break;
        case fdspUntenLinks:
            p = {{{L, B - c - breite}, {L + c + breite, B}, {L + c, B}, {L, B - c}}};
            break;
        case fdspUntenRechts:
            p = {{{Rt, B - c - breite}, {Rt, B - c}, {Rt - c, B}, {Rt - c - breite, B}}};
            break;
        }
        path.AddPolygon(p);
        break;
    }
    case ftSternAbger: {
        // d is the length of the curve handles. They stand at right angles to the radius on both
        // sides of each point, so adjoining curves share a tangent and the star has no kinks. A
        // factor of 0 puts the handles on the points and gives straight edges.
        const double d = HeldAbrundung() * r0;
        const TGPPointF start = PolarPunkt(cx, cy, r0, outerAngle(0));
        path.AddLine(start, start);
        for (int32_t k = 0; k < n; ++k) {
            const double alpha = outerAngle(k), beta = alpha + schritt / 2, gamma = alpha + schritt;
            const TGPPointF aussen = PolarPunkt(cx, cy, r0, alpha);
            const TGPPointF innen = PolarPunkt(cx, cy, ri, beta);
            const TGPPointF naechste = PolarPunkt(cx, cy, r0, gamma);
            path.AddBezier(aussen, Verschoben(aussen, d, alpha + 90),
                           Verschoben(innen, d, beta - 90), innen);
            path.AddBezier(innen, Verschoben(innen, d, beta + 90),
                           Verschoben(naechste, d, gamma - 90), naechste);
        }
        path.CloseFigure();
        break;
    }
    case ftSternKonkav:
    case ftSternWeihn: {
        // Both control points lie on the inner point, which pulls the curve towards it without
        // reaching it: the middle of the curve is three quarters inner point and one quarter
        // midpoint of the two outer ones. versatz turns the whole star.
        const auto konkav = [&](double aussenR, double innenR, double versatz) {
            const TGPPointF start = PolarPunkt(cx, cy, aussenR, outerAngle(0) + versatz);
            path.StartFigure();
            path.AddLine(start, start);
            for (int32_t k = 0; k < n; ++k) {
                const double alpha = outerAngle(k) + versatz;
                const TGPPointF innen = PolarPunkt(cx, cy, innenR, alpha + schritt / 2);
                path.AddBezier(PolarPunkt(cx, cy, aussenR, alpha), innen, innen,
                               PolarPunkt(cx, cy, aussenR, alpha + schritt));
            }
            path.CloseFigure();
        };
        konkav(r0, ri, 0);
        if (FFormType == ftSternWeihn) {
            // The second star reaches halfway between the inner and outer radius and is turned by
            // half a step, so its points stand in the gaps of the first. With r0 100 and sharpness
            // 50, ri is 50, r2 is 75 and its own inner radius 37.5.
            const double r2 = ri + (r0 - ri) * 0.5;
            konkav(r2, r2 * (100 - schaerfe) / 100.0, schritt / 2);
            // Merges the two overlapping stars into one contour, so that an outline does not run
            // through the inside; curves are flattened with a tolerance of 0.25.
            path.Outline(nullptr, 0.25f);
        }
        break;
    }
    case ftStern3D: {
        // Each point is made of two triangles that meet along the line from the centre to the tip
        // or to the inner point, so five points give ten separate figures.
        for (int32_t k = 0; k < n; ++k) {
            const TGPPointF aussen = PolarPunkt(cx, cy, r0, outerAngle(k));
            const TGPPointF innen = PolarPunkt(cx, cy, ri, outerAngle(k) + schritt / 2);
            const TGPPointF naechste = PolarPunkt(cx, cy, r0, outerAngle(k) + schritt);
            const std::array<TGPPointF, 3> links {{{cx, cy}, aussen, innen}};
            const std::array<TGPPointF, 3> rechts {{{cx, cy}, innen, naechste}};
            path.AddPolygon(links);
            path.AddPolygon(rechts);
        }
        break;
    }
    }
}

// Reads FTextAbstand, which must be set beforehand, as BuildFocusOutline does. The form path is
// built first, because the inner and outer paths of most types are offsets of it.
void TFeldForm::BuildOutline(const TGPRectF &R, const TGPRectF &W)
{
    ClearFormPaths();
    if (FFormType == ftErhTafel || FFormType == ftVertTafel) {
        BuildPanelPaths(R, W, FAbstand + FRahmenBreite);
        return;
    }
    BuildFormPath(R, W);
    const float linie = OutlineWidth();
    switch (FFormType) {
    // A rectangle needs no offsetting: the outer path is the field rectangle itself and the text
    // margin is counted from R.
    case ftRechteck:
        AddRect(*FOuterPath, R);
        AddRect(*FInnerPath, Verkleinert(R, FTextAbstand));
        return;
    case ftStern: {
        const int32_t n = HeldEcken();
        const float cx = W.X + W.Width / 2, cy = W.Y + W.Height / 2;
        const double r0 = std::min(W.Width, W.Height) / 2.0;
        // Ratio of the radius where neighbouring star lines cross to the radius of the tips. It is
        // about 0.382 for five corners and 0.577 for six.
        const double kreuzung = std::cos(2 * M_PI / n) / std::cos(M_PI / n);
        // HeldEcken keeps n above 4, where the crossing radius stays finite and positive.
        const double innen = (r0 - linie / (n - 4)) * kreuzung - FAbstand;
        // The text area is the polygon in the middle of the star, with its corners turned by half
        // a step to the crossings. If line and margin use up the radius, the inner path stays
        // empty.
        if (innen > 0) {
            std::vector<TGPPointF> p;
            for (int32_t k = 0; k < n; ++k)
                p.push_back(PolarPunkt(cx, cy, innen, 90.0 + FDrehung + 180.0 / n + k * 360.0 / n));
            FInnerPath->AddPolygon(p);
        }
        // The form path of this star crosses itself, so the outer path comes from a separate
        // contour of 2n points that alternate between tips and crossings.
        TGPGraphicsPath umriss;
        std::vector<TGPPointF> p;
        for (int32_t k = 0; k < n; ++k) {
            const double winkel = 90.0 + FDrehung + k * 360.0 / n;
            p.push_back(PolarPunkt(cx, cy, r0, winkel));
            p.push_back(PolarPunkt(cx, cy, r0 * kreuzung, winkel + 180.0 / n));
        }
        umriss.AddPolygon(p);
        if (linie > 0)
            OffsetOutward(umriss, linie, *FOuterPath);
        else
            CopyPath(umriss, *FOuterPath);
        return;
    }
    default:
        break;
    }
    if (FTextAbstand > 0)
        OffsetInward(*FFormPath, FTextAbstand, *FInnerPath);
    else
        CopyPath(*FFormPath, *FInnerPath);
    // The line is centred on the form path, so the outer contour lies half its width further out:
    // 5 for a line of 10. Without a line, form and outer path are the same.
    if (linie > 0)
        OffsetOutward(*FFormPath, linie, *FOuterPath);
    else
        CopyPath(*FFormPath, *FOuterPath);
    // Has to come last, since it measures the finished inner path and reads the corners of the
    // form path.
    if (FFormType == ftDiagStreifen)
        BuildStripe(W);
}

void TFeldForm::BuildStripe(const TGPRectF &W)
{
    // Stripes at the top left and bottom right rise to the right, so a clockwise turn of 45
    // degrees lays them flat; the other two need the opposite turn.
    const bool steigend = FDStrPosition == fdspObenLinks || FDStrPosition == fdspUntenRechts;
    FTxtRotate = steigend ? 45 : -45;
    TGPRectF bounds;
    FInnerPath->GetBounds(bounds);
    const TGPPointF mitte {bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2};
    // The band turned to lie flat: its length less its slanted ends.
    const std::unique_ptr<TGPGraphicsPath> flach = FInnerPath->Clone();
    TGPMatrix turn;
    turn.RotateAt(FTxtRotate, mitte);
    flach->Transform(&turn);
    TGPRectF liegend;
    flach->GetBounds(liegend);
    // The ends are slanted at 45 degrees, so each takes as much length as the band is high. A flat
    // band of 140 by 23 leaves 94 for the text; a short one is held at zero.
    const float breite = std::max(0.0f, liegend.Width - 2 * liegend.Height);
    // The middle of the band: the centre of its four corners.
    const std::vector<TGPPointF> &ecken = FFormPath->PathPoints();
    TGPPointF band {W.X + W.Width / 2, W.Y + W.Height / 2};
    // Guards the division by the point count; without points, the centre of W stands in. For a top
    // left stripe from 67 to 100 at the origin, the mean of the corners is (41.75, 41.75), midway
    // between both long edges.
    if (!ecken.empty()) {
        band = {0, 0};
        for (const TGPPointF &ecke : ecken) {
            band.X += ecke.X;
            band.Y += ecke.Y;
        }
        band.X /= float(ecken.size());
        band.Y /= float(ecken.size());
    }
    // The rectangle is stored unrotated and centred on the band, and the same point becomes the
    // rotation centre, so turning the text keeps it in the middle of the stripe.
    FTextRect = {band.X - breite / 2, band.Y - liegend.Height / 2, breite, liegend.Height};
    FTxtRotCenter = band;
}

// The form path here is the plain working rectangle without bevels, and TextInset counts from W,
// while the outer path follows R.
void TFeldForm::BuildPanelPaths(const TGPRectF &R, const TGPRectF &W, float TextInset)
{
    ClearFormPaths();
    FFormPath->AddRectangle(W);
    AddRect(*FInnerPath, Verkleinert(W, TextInset));
    AddRect(*FOuterPath, R);
}

void TFeldForm::BuildFocusOutline(const TGPRectF &R, const TGPRectF &W)
{
    // Only the stripe sets an angle again, so one left from an earlier form type must be cleared.
    // FTextAbstand has to be set before BuildOutline uses it.
    FTxtRotate = 0;
    FTextAbstand = OutlineWidth() + FAbstand;
    if (FFormType != ftErhTafel && FFormType != ftVertTafel) {
        BuildOutline(R, W);
        return;
    }
    ClearFormPaths();
    const float f = FRahmenBreite;
    const float L = R.X, T = R.Y, Rt = R.X + R.Width, B = R.Y + R.Height;
    // Four trapeziums in the order left, top, right, bottom; neighbours share the diagonal from an
    // outer corner to the point f further in on both axes.
    const std::array<std::array<TGPPointF, 4>, 4> fasen {{
        {{{L, T}, {L + f, T + f}, {L + f, B - f}, {L, B}}},
        {{{L, T}, {Rt, T}, {Rt - f, T + f}, {L + f, T + f}}},
        {{{Rt, T}, {Rt, B}, {Rt - f, B - f}, {Rt - f, T + f}}},
        {{{Rt, B}, {L, B}, {L + f, B - f}, {Rt - f, B - f}}},
    }};
    for (const auto &fase : fasen)
        FFormPath->AddPolygon(fase);
    AddRect(*FOuterPath, R);
    AddRect(*FInnerPath, Verkleinert(R, -FTextAbstand));
}

// Paints fill, bevels, panel lines and outline in that order, each over the one before, and leaves
// the bevels in FFormPath and the new text area in FInnerPath.
void TFeldForm::PaintPanel(TMyGraphics *Graphics, const TGPRectF &R)
{
    const bool erhoeht = FFormType == ftErhTafel;
    // The automatic colours are white and black at an alpha of 48 out of 255, so the bevels only
    // tint the fill, which must therefore be painted before them.
    ARGB hell = 0x30FFFFFFu, dunkel = 0x30000000u;
    if (!FRahmenAuto) {
        hell = ColorToGPColor(FRahmenHell);
        dunkel = ColorToGPColor(FRahmenDunkel);
    }
    // The first colour goes to the left and top bevels, the second to the right and bottom ones.
    // Swapping light and dark is all that sets a raised panel apart from a sunken one.
    const ARGB erste = erhoeht ? hell : dunkel;
    const ARGB zweite = erhoeht ? dunkel : hell;
    TGPRectF w = R;
    if (FDoOuterFill)
        OuterFill().UpdateFillRect(w);
    float inset = FAbstand + FRahmenBreite;
    std::unique_ptr<TGPPen> pen;
    if (FTafelLinien) {
        pen = std::make_unique<TGPPen>(FTLColor, FTLDicke);
        pen->SetDashStyle(FTLDashStyle);
        pen->SetLineJoin(LineJoinMiterClipped);
        // The pen is centred on the bevel edges, so the rectangle shrinks by half the line to keep
        // the line inside. The text inset grows by the same half to clear the line on the inner
        // edge: a line of 6 adds 3 to each.
        w = Verkleinert(w, FTLDicke / 2);
        inset += FTLDicke / 2;
    }
    FFormPath->Reset();
    AddRect(*FInnerPath, Verkleinert(w, inset));
    AddRect(*FOuterPath, R);
    if (InnerFill().DoFill())
        FillForm(Graphics, R, w, true);
    const float f = FRahmenBreite;
    const float L = w.X, T = w.Y, Rt = w.X + w.Width, B = w.Y + w.Height;
    const std::array<std::array<TGPPointF, 4>, 4> fasen {{
        {{{L, T}, {L + f, T + f}, {L + f, B - f}, {L, B}}},
        {{{L, T}, {Rt, T}, {Rt - f, T + f}, {L + f, T + f}}},
        {{{Rt, T}, {Rt, B}, {Rt - f, B - f}, {Rt - f, T + f}}},
        {{{Rt, B}, {L, B}, {L + f, B - f}, {Rt - f, B - f}}},
    }};
    const TGPSolidBrush ersterPinsel(erste), zweiterPinsel(zweite);
    for (size_t i = 0; i < fasen.size(); ++i) {
        Graphics->FillPolygon(i < 2 ? &ersterPinsel : &zweiterPinsel, fasen[i].data(), 4);
        FFormPath->AddPolygon(fasen[i]);
    }
    if (pen) {
        const TGPGraphicsStateKeeper keeper(*Graphics);
        // Growing w by half the line gives back the outer edge of the line; the clip cuts off the
        // mitred tips that the sharp bevel corners would push beyond it. The keeper restores the
        // old clip at the end of the block.
        Graphics->IntersectClip(Verkleinert(w, -FTLDicke / 2));
        Graphics->DrawPath(pen.get(), FFormPath.get());
    }
    if (FDoOuterFill) {
        TGPGraphicsPath rahmen;
        rahmen.AddRectangle(OuterFill().GetLineRect(R));
        OuterFill().DrawPath(Graphics, &rahmen);
    }
}

} // namespace opv
