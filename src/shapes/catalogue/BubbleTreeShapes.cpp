#include "shapes/catalogue/BubbleTreeShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/MultiOutlineShapes.h"

#include <algorithm>
#include <initializer_list>

namespace opv {

namespace {
namespace bubbletree {

// ---- Kinds 187 and 188: the thought bubbles ----

// The small oval beyond the lobe, clockwise from its rightmost point.
constexpr TTablePart SmallOval[] = {
    // clang-format off
    {1, 'C', {1.000f, 0.937f}, {1.000f, 0.958f}, {0.990f, 0.974f}, {0.971f, 0.986f}},
    {2, 'C', {0.971f, 0.986f}, {0.956f, 0.995f}, {0.940f, 1.000f}, {0.924f, 1.000f}},
    {3, 'C', {0.924f, 1.000f}, {0.907f, 1.000f}, {0.892f, 0.995f}, {0.877f, 0.986f}},
    {4, 'C', {0.877f, 0.986f}, {0.857f, 0.974f}, {0.848f, 0.958f}, {0.848f, 0.937f}},
    {5, 'C', {0.848f, 0.937f}, {0.848f, 0.916f}, {0.857f, 0.899f}, {0.877f, 0.887f}},
    {6, 'C', {0.877f, 0.887f}, {0.892f, 0.878f}, {0.907f, 0.874f}, {0.924f, 0.874f}},
    {7, 'C', {0.924f, 0.874f}, {0.940f, 0.874f}, {0.956f, 0.878f}, {0.971f, 0.887f}},
    {8, 'C', {0.971f, 0.887f}, {0.990f, 0.899f}, {1.000f, 0.916f}, {1.000f, 0.937f}},
    // clang-format on
};

// The cloud-shaped body, clockwise from its rightmost point: scallops that bulge outward and meet
// at inward corners, the lobe at the lower right the deepest.
constexpr TOnCurveStep BubbleBody[] = {
    // clang-format off
    {'C', {0.971f, 0.408f}, Corner},
    {'C', {0.988f, 0.460f}},
    {'C', {0.924f, 0.567f}, Corner},
    {'C', {0.929f, 0.598f}},
    {'C', {0.914f, 0.648f}},
    {'C', {0.879f, 0.665f}, Corner},
    {'C', {0.925f, 0.770f}},
    {'C', {0.890f, 0.865f}},
    {'C', {0.817f, 0.899f}},
    {'C', {0.745f, 0.866f}},
    {'C', {0.709f, 0.771f}, Corner},
    {'C', {0.670f, 0.796f}},
    {'C', {0.626f, 0.767f}, Corner},
    {'C', {0.579f, 0.818f}},
    {'C', {0.516f, 0.773f}, Corner},
    {'C', {0.471f, 0.816f}},
    {'C', {0.419f, 0.772f}, Corner},
    {'C', {0.345f, 0.810f}},
    {'C', {0.299f, 0.741f}, Corner},
    {'C', {0.239f, 0.769f}},
    {'C', {0.188f, 0.680f}, Corner},
    {'C', {0.137f, 0.719f}},
    {'C', {0.105f, 0.691f}},
    {'C', {0.093f, 0.638f}},
    {'C', {0.099f, 0.601f}, Corner},
    {'C', {0.076f, 0.604f}},
    {'C', {0.041f, 0.576f}},
    {'C', {0.054f, 0.489f}, Corner},
    {'C', {0.015f, 0.469f}},
    {'C', {0.000f, 0.411f}},
    {'C', {0.052f, 0.331f}, Corner},
    {'C', {0.034f, 0.234f}},
    {'C', {0.049f, 0.185f}},
    {'C', {0.084f, 0.165f}},
    {'C', {0.110f, 0.183f}, Corner},
    {'C', {0.109f, 0.169f}},
    {'C', {0.122f, 0.111f}},
    {'C', {0.155f, 0.085f}},
    {'C', {0.201f, 0.107f}, Corner},
    {'C', {0.201f, 0.099f}},
    {'C', {0.211f, 0.061f}},
    {'C', {0.236f, 0.045f}},
    {'C', {0.274f, 0.083f}, Corner},
    {'C', {0.291f, 0.029f}},
    {'C', {0.330f, 0.008f}},
    {'C', {0.389f, 0.051f}, Corner},
    {'C', {0.452f, 0.000f}},
    {'C', {0.492f, 0.041f}, Corner},
    {'C', {0.578f, 0.000f}},
    {'C', {0.611f, 0.051f}, Corner},
    {'C', {0.687f, 0.014f}},
    {'C', {0.724f, 0.082f}, Corner},
    {'C', {0.805f, 0.059f}},
    {'C', {0.842f, 0.097f}},
    {'C', {0.833f, 0.140f}, Corner},
    {'C', {0.874f, 0.128f}},
    {'C', {0.916f, 0.152f}},
    {'C', {0.932f, 0.213f}},
    {'C', {0.923f, 0.240f}, Corner},
    {'C', {0.969f, 0.251f}},
    {'C', {0.994f, 0.303f}},
    // clang-format on
};

// The text area lies in the body; in the bubble trailing to the right it belongs to the small
// oval, the first outline.
constexpr TGPRectF BubbleText {0.100f, 0.130f, 0.800f, 0.570f};

const TOutlineNotation &Body()
{
    static const TOutlineNotation body = OutlineThroughPoints({0.994f, 0.303f}, BubbleBody);
    return body;
}

void BuildSprechBlase03(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {TableOutline(SmallOval), Body()};
    AddOutlines(Shape, outlines, BubbleText);
}

// A part whose control points lie a hair beside where the mirror image puts them.
struct TControlShift
{
    int32_t Part;
    double DX1;
    double DX2;
};

// Outline with the control points of the parts Shifts names moved along X.
TOutlineNotation WithControlsShifted(const TOutlineNotation &Outline,
                                     std::initializer_list<TControlShift> Shifts)
{
    TOutlineChain chain;
    chain.StartAt(Outline.Start());
    for (int32_t number = 1; number <= Outline.PartCount(); ++number) {
        const auto shift = std::find_if(Shifts.begin(), Shifts.end(),
                                        [&](const TControlShift &s) { return s.Part == number; });
        if (shift == Shifts.end()) {
            chain.Parts(Outline, number, number);
            continue;
        }
        const TNotationPart &part = Outline.Parts()[size_t(number - 1)];
        chain.CubicTo(MakeGPPointF(float(part.S1.X + shift->DX1), part.S1.Y),
                      MakeGPPointF(float(part.S2.X + shift->DX2), part.S2.Y), part.Pe);
    }
    return chain.Finished();
}

// The bubble trailing to the left: the mirror image of the other, body first, each outline run
// backward from the image of its leftmost point so that it still runs clockwise from its
// rightmost one.
void BuildSprechBlase04(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {
        WithControlsShifted(MirroredOutline(Body(), MirrorLeftRight, 30),
                            {{8, 0.001, 0}, {15, 0, 0.001}, {39, 0, -0.001}}),
        MirroredOutline(TableOutline(SmallOval), MirrorLeftRight, 4),
    };
    AddOutlines(Shape, outlines, BubbleText);
}

// ---- Kind 195: the tree ----

// The tree's silhouette, clockwise from the right edge of the crown: the right lobes, the right
// branch, the trunk on its flat foot, the left branch and the lobes over the top.
constexpr TOnCurveStep Tree[] = {
    // clang-format off
    {'C', {0.976f, 0.362f}},
    {'C', {1.000f, 0.410f}},
    {'C', {0.974f, 0.467f}},
    {'C', {0.898f, 0.492f}, Corner},
    {'L', {0.935f, 0.504f}, Corner},
    {'C', {0.960f, 0.539f}},
    {'C', {0.969f, 0.579f}},
    {'C', {0.959f, 0.613f}},
    {'C', {0.942f, 0.633f}},
    {'C', {0.914f, 0.638f}},
    {'C', {0.889f, 0.644f}},
    {'C', {0.871f, 0.660f}},
    {'C', {0.840f, 0.674f}},
    {'C', {0.799f, 0.661f}},
    {'C', {0.747f, 0.615f}, Corner},
    {'C', {0.667f, 0.650f}},
    {'C', {0.606f, 0.712f}},
    {'C', {0.603f, 0.724f}},
    {'C', {0.601f, 0.743f}},
    {'C', {0.615f, 0.882f}},
    {'C', {0.624f, 0.959f}, Corner},
    {'L', {0.744f, 0.971f}, Corner},
    {'L', {0.866f, 0.974f}, Corner},
    {'L', {0.908f, 0.989f}, Corner},
    {'L', {0.910f, 1.000f}, Corner},
    {'L', {0.113f, 1.000f}, Corner},
    {'L', {0.112f, 0.989f}, Corner},
    {'L', {0.215f, 0.973f}, Corner},
    {'L', {0.318f, 0.965f}, Corner},
    {'L', {0.393f, 0.966f}, Corner},
    {'L', {0.419f, 0.961f}, Corner},
    {'C', {0.420f, 0.923f}},
    {'C', {0.438f, 0.784f}},
    {'L', {0.441f, 0.746f}, Corner},
    {'C', {0.339f, 0.710f}},
    {'C', {0.244f, 0.669f}, Corner},
    {'C', {0.202f, 0.685f}},
    {'C', {0.147f, 0.690f}},
    {'C', {0.076f, 0.677f}},
    {'C', {0.045f, 0.645f}},
    {'C', {0.048f, 0.633f}},
    {'C', {0.051f, 0.621f}},
    {'C', {0.026f, 0.591f}},
    {'C', {0.000f, 0.561f}},
    {'C', {0.032f, 0.516f}},
    {'C', {0.112f, 0.484f}},
    {'L', {0.175f, 0.471f}, Corner},
    {'C', {0.154f, 0.441f}},
    {'C', {0.147f, 0.420f}},
    {'C', {0.154f, 0.399f}},
    {'C', {0.175f, 0.381f}, Corner},
    {'C', {0.106f, 0.368f}},
    {'C', {0.090f, 0.335f}},
    {'C', {0.121f, 0.279f}},
    {'C', {0.219f, 0.257f}, Corner},
    {'L', {0.278f, 0.208f}, Corner},
    {'C', {0.212f, 0.182f}},
    {'C', {0.194f, 0.154f}},
    {'C', {0.212f, 0.128f}},
    {'C', {0.300f, 0.105f}, Corner},
    {'C', {0.326f, 0.078f}},
    {'C', {0.375f, 0.069f}},
    {'C', {0.392f, 0.070f}},
    {'C', {0.404f, 0.070f}, Corner},
    {'L', {0.462f, 0.019f}},
    {'C', {0.510f, 0.004f}},
    {'C', {0.556f, 0.000f}},
    {'C', {0.659f, 0.022f}},
    {'C', {0.695f, 0.087f}},
    {'C', {0.694f, 0.102f}},
    {'C', {0.690f, 0.120f}, Corner},
    {'C', {0.788f, 0.161f}},
    {'C', {0.822f, 0.213f}, Corner},
    {'C', {0.866f, 0.198f}},
    {'C', {0.903f, 0.193f}},
    {'C', {0.938f, 0.207f}},
    {'C', {0.955f, 0.234f}},
    {'C', {0.930f, 0.250f}},
    {'C', {0.924f, 0.251f}},
    {'C', {0.887f, 0.267f}},
    {'C', {0.878f, 0.307f}},
    {'C', {0.879f, 0.319f}},
    {'C', {0.884f, 0.340f}, Corner},
    // clang-format on
};

// The gaps in the crown above the branches, each anticlockwise, come first; the text band lies
// across the crown but belongs to the left gap.
void BuildBaum02(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {
        TOutlineChain()
            .StartAt({0.456f, 0.562f})
            .LineTo({0.365f, 0.562f})
            .LineTo({0.354f, 0.546f})
            .LineTo({0.312f, 0.563f})
            .LineTo({0.318f, 0.603f})
            .LineTo({0.285f, 0.613f})
            .LineTo({0.297f, 0.645f})
            .CubicTo({0.320f, 0.655f}, {0.343f, 0.665f}, {0.368f, 0.673f})
            .CubicTo({0.392f, 0.681f}, {0.418f, 0.688f}, {0.444f, 0.694f})
            .LineTo({0.456f, 0.562f})
            .Finished(),
        TOutlineChain()
            .StartAt({0.729f, 0.578f})
            .LineTo({0.720f, 0.534f})
            .LineTo({0.663f, 0.524f})
            .LineTo({0.653f, 0.496f})
            .LineTo({0.601f, 0.486f})
            .LineTo({0.571f, 0.504f})
            .LineTo({0.571f, 0.541f})
            .LineTo({0.586f, 0.556f})
            .LineTo({0.600f, 0.647f})
            .CubicTo({0.606f, 0.638f}, {0.619f, 0.628f}, {0.639f, 0.617f})
            .CubicTo({0.659f, 0.606f}, {0.689f, 0.593f}, {0.729f, 0.578f})
            .Finished(),
        OutlineThroughPoints({0.884f, 0.340f}, Tree),
    };
    AddOutlines(Shape, outlines, TGPRectF {0.180f, 0.260f, 0.690f, 0.210f});
}

} // namespace bubbletree
} // namespace

void RegisterBubbleTreeShapes()
{
    RegisterShapeBuilder(esfSprechBlase03, bubbletree::BuildSprechBlase03);
    RegisterShapeBuilder(esfSprechBlase04, bubbletree::BuildSprechBlase04);
    RegisterShapeBuilder(esfBaum02, bubbletree::BuildBaum02);
}

} // namespace opv
