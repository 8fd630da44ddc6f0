#include "shapes/catalogue/OrnamentShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/MultiOutlineShapes.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

namespace opv {

namespace {
namespace ornament {

// ---- Kind 412: seven rhombi ----

// Two rhombi at the top, three across the middle, two at the bottom, each clockwise; they differ
// a little in size and place, so each has its own corners.
constexpr TGPPointF Rhombi[][4] = {
    // clang-format off
    {{0.327f, 0.000f}, {0.478f, 0.230f}, {0.327f, 0.467f}, {0.175f, 0.230f}},
    {{0.672f, 0.000f}, {0.826f, 0.230f}, {0.672f, 0.467f}, {0.519f, 0.230f}},
    {{0.652f, 0.500f}, {0.499f, 0.734f}, {0.346f, 0.500f}, {0.499f, 0.272f}},
    {{0.305f, 0.500f}, {0.153f, 0.734f}, {0.000f, 0.500f}, {0.153f, 0.272f}},
    {{0.847f, 0.268f}, {1.000f, 0.496f}, {0.847f, 0.730f}, {0.693f, 0.496f}},
    {{0.327f, 0.530f}, {0.478f, 0.766f}, {0.327f, 1.000f}, {0.175f, 0.766f}},
    {{0.672f, 0.530f}, {0.825f, 0.766f}, {0.672f, 1.000f}, {0.517f, 0.766f}},
    // clang-format on
};

std::vector<TOutlineNotation> RhombusOutlines()
{
    std::vector<TOutlineNotation> outlines;
    for (const auto &rhombus : Rhombi)
        outlines.push_back(TOutlineChain().Polygon(rhombus).Finished());
    return outlines;
}

void BuildSiebenRauten(TGPExtPolygons &Shape)
{
    static const std::vector<TOutlineNotation> outlines = RhombusOutlines();
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kind 413: the star of drops ----

// Six paisley drops turning like a pinwheel, added clockwise from the lower left; each starts on
// its head and runs clockwise.
constexpr TTablePart LowerLeftDrop[] = {
    // clang-format off
    {1, 'C', {0.045f, 0.713f}, {0.050f, 0.683f}, {0.063f, 0.662f}, {0.086f, 0.648f}},
    {2, 'C', {0.086f, 0.648f}, {0.110f, 0.632f}, {0.133f, 0.624f}, {0.158f, 0.624f}},
    {3, 'C', {0.158f, 0.624f}, {0.166f, 0.624f}, {0.180f, 0.627f}, {0.201f, 0.631f}},
    {4, 'C', {0.201f, 0.631f}, {0.214f, 0.635f}, {0.228f, 0.638f}, {0.241f, 0.640f}},
    {5, 'C', {0.241f, 0.640f}, {0.293f, 0.638f}, {0.355f, 0.614f}, {0.429f, 0.565f}},
    {6, 'C', {0.429f, 0.565f}, {0.433f, 0.565f}, {0.438f, 0.563f}, {0.444f, 0.561f}},
    {7, 'C', {0.444f, 0.561f}, {0.454f, 0.561f}, {0.459f, 0.566f}, {0.459f, 0.576f}},
    {8, 'C', {0.459f, 0.576f}, {0.459f, 0.594f}, {0.450f, 0.617f}, {0.433f, 0.644f}},
    {9, 'C', {0.433f, 0.644f}, {0.421f, 0.669f}, {0.399f, 0.699f}, {0.368f, 0.734f}},
    {10, 'C', {0.368f, 0.734f}, {0.338f, 0.766f}, {0.305f, 0.791f}, {0.269f, 0.811f}},
    {11, 'C', {0.269f, 0.811f}, {0.232f, 0.831f}, {0.193f, 0.841f}, {0.151f, 0.841f}},
    {12, 'C', {0.151f, 0.841f}, {0.117f, 0.839f}, {0.091f, 0.828f}, {0.073f, 0.806f}},
    {13, 'C', {0.073f, 0.806f}, {0.053f, 0.786f}, {0.043f, 0.761f}, {0.043f, 0.732f}},
    {14, 'C', {0.043f, 0.732f}, {0.043f, 0.730f}, {0.043f, 0.728f}, {0.044f, 0.725f}},
    {15, 'C', {0.044f, 0.725f}, {0.045f, 0.721f}, {0.045f, 0.718f}, {0.045f, 0.713f}},
    // clang-format on
};
constexpr TTablePart LeftDrop[] = {
    // clang-format off
    {1, 'C', {0.077f, 0.233f}, {0.089f, 0.228f}, {0.101f, 0.226f}, {0.112f, 0.226f}},
    {2, 'C', {0.112f, 0.226f}, {0.144f, 0.226f}, {0.170f, 0.235f}, {0.190f, 0.253f}},
    {3, 'C', {0.190f, 0.253f}, {0.212f, 0.272f}, {0.225f, 0.291f}, {0.230f, 0.310f}},
    {4, 'C', {0.230f, 0.310f}, {0.239f, 0.375f}, {0.297f, 0.430f}, {0.407f, 0.475f}},
    {5, 'C', {0.407f, 0.475f}, {0.416f, 0.477f}, {0.420f, 0.482f}, {0.420f, 0.491f}},
    {6, 'C', {0.420f, 0.491f}, {0.420f, 0.499f}, {0.410f, 0.505f}, {0.390f, 0.509f}},
    {7, 'C', {0.390f, 0.509f}, {0.368f, 0.514f}, {0.343f, 0.517f}, {0.314f, 0.517f}},
    {8, 'C', {0.314f, 0.517f}, {0.278f, 0.517f}, {0.243f, 0.514f}, {0.209f, 0.509f}},
    {9, 'C', {0.209f, 0.509f}, {0.171f, 0.499f}, {0.138f, 0.488f}, {0.112f, 0.475f}},
    {10, 'C', {0.112f, 0.475f}, {0.087f, 0.467f}, {0.061f, 0.448f}, {0.036f, 0.420f}},
    {11, 'C', {0.036f, 0.420f}, {0.014f, 0.394f}, {0.001f, 0.366f}, {0.000f, 0.336f}},
    {12, 'C', {0.000f, 0.336f}, {0.000f, 0.314f}, {0.007f, 0.293f}, {0.022f, 0.270f}},
    {13, 'C', {0.022f, 0.270f}, {0.035f, 0.255f}, {0.054f, 0.242f}, {0.077f, 0.233f}},
    // clang-format on
};
constexpr TTablePart TopDrop[] = {
    // clang-format off
    {1, 'C', {0.530f, 0.024f}, {0.556f, 0.042f}, {0.569f, 0.068f}, {0.569f, 0.102f}},
    {2, 'C', {0.569f, 0.102f}, {0.569f, 0.120f}, {0.567f, 0.135f}, {0.562f, 0.148f}},
    {3, 'C', {0.562f, 0.148f}, {0.553f, 0.164f}, {0.544f, 0.174f}, {0.537f, 0.177f}},
    {4, 'C', {0.537f, 0.177f}, {0.517f, 0.197f}, {0.501f, 0.220f}, {0.490f, 0.247f}},
    {5, 'C', {0.490f, 0.247f}, {0.479f, 0.274f}, {0.472f, 0.312f}, {0.470f, 0.360f}},
    {6, 'C', {0.470f, 0.360f}, {0.471f, 0.365f}, {0.472f, 0.381f}, {0.472f, 0.408f}},
    {7, 'C', {0.472f, 0.408f}, {0.472f, 0.423f}, {0.469f, 0.431f}, {0.463f, 0.430f}},
    {8, 'C', {0.463f, 0.430f}, {0.448f, 0.431f}, {0.432f, 0.416f}, {0.416f, 0.388f}},
    {9, 'C', {0.416f, 0.388f}, {0.399f, 0.370f}, {0.379f, 0.335f}, {0.357f, 0.283f}},
    {10, 'C', {0.357f, 0.283f}, {0.342f, 0.242f}, {0.334f, 0.202f}, {0.334f, 0.163f}},
    {11, 'C', {0.334f, 0.163f}, {0.334f, 0.120f}, {0.345f, 0.081f}, {0.366f, 0.048f}},
    {12, 'C', {0.366f, 0.048f}, {0.384f, 0.016f}, {0.416f, 0.000f}, {0.461f, 0.000f}},
    {13, 'C', {0.461f, 0.000f}, {0.493f, 0.000f}, {0.516f, 0.008f}, {0.530f, 0.024f}},
    // clang-format on
};
constexpr TTablePart UpperRightDrop[] = {
    // clang-format off
    {1, 'C', {0.957f, 0.285f}, {0.950f, 0.316f}, {0.936f, 0.337f}, {0.914f, 0.350f}},
    {2, 'C', {0.914f, 0.350f}, {0.892f, 0.365f}, {0.867f, 0.374f}, {0.840f, 0.376f}},
    {3, 'C', {0.840f, 0.376f}, {0.833f, 0.374f}, {0.824f, 0.372f}, {0.813f, 0.370f}},
    {4, 'C', {0.813f, 0.370f}, {0.798f, 0.368f}, {0.788f, 0.366f}, {0.782f, 0.364f}},
    {5, 'C', {0.782f, 0.364f}, {0.779f, 0.364f}, {0.776f, 0.363f}, {0.771f, 0.362f}},
    {6, 'C', {0.771f, 0.362f}, {0.766f, 0.361f}, {0.761f, 0.361f}, {0.756f, 0.360f}},
    {7, 'C', {0.756f, 0.360f}, {0.706f, 0.361f}, {0.644f, 0.384f}, {0.569f, 0.430f}},
    {8, 'C', {0.569f, 0.430f}, {0.564f, 0.435f}, {0.559f, 0.437f}, {0.553f, 0.437f}},
    {9, 'C', {0.553f, 0.437f}, {0.548f, 0.437f}, {0.544f, 0.433f}, {0.542f, 0.426f}},
    {10, 'C', {0.542f, 0.426f}, {0.542f, 0.413f}, {0.551f, 0.390f}, {0.567f, 0.356f}},
    {11, 'C', {0.567f, 0.356f}, {0.584f, 0.328f}, {0.605f, 0.298f}, {0.632f, 0.266f}},
    {12, 'C', {0.632f, 0.266f}, {0.660f, 0.236f}, {0.694f, 0.210f}, {0.732f, 0.188f}},
    {13, 'C', {0.732f, 0.188f}, {0.767f, 0.169f}, {0.806f, 0.159f}, {0.849f, 0.159f}},
    {14, 'C', {0.849f, 0.159f}, {0.877f, 0.159f}, {0.903f, 0.171f}, {0.928f, 0.197f}},
    {15, 'C', {0.928f, 0.197f}, {0.947f, 0.219f}, {0.957f, 0.248f}, {0.957f, 0.285f}},
    // clang-format on
};
constexpr TTablePart RightDrop[] = {
    // clang-format off
    {1, 'L', {0.926f, 0.768f}, {}, {}, {0.885f, 0.777f}},
    {2, 'C', {0.885f, 0.777f}, {0.867f, 0.777f}, {0.850f, 0.771f}, {0.833f, 0.760f}},
    {3, 'C', {0.833f, 0.760f}, {0.816f, 0.751f}, {0.802f, 0.739f}, {0.793f, 0.726f}},
    {4, 'C', {0.793f, 0.726f}, {0.780f, 0.709f}, {0.774f, 0.697f}, {0.774f, 0.690f}},
    {5, 'C', {0.774f, 0.690f}, {0.767f, 0.659f}, {0.750f, 0.630f}, {0.724f, 0.604f}},
    {6, 'C', {0.724f, 0.604f}, {0.705f, 0.583f}, {0.663f, 0.556f}, {0.599f, 0.523f}},
    {7, 'C', {0.599f, 0.523f}, {0.594f, 0.523f}, {0.587f, 0.519f}, {0.578f, 0.511f}},
    {8, 'C', {0.578f, 0.511f}, {0.578f, 0.504f}, {0.590f, 0.497f}, {0.614f, 0.491f}},
    {9, 'C', {0.614f, 0.491f}, {0.627f, 0.486f}, {0.652f, 0.483f}, {0.689f, 0.483f}},
    {10, 'C', {0.689f, 0.483f}, {0.737f, 0.483f}, {0.783f, 0.490f}, {0.827f, 0.503f}},
    {11, 'C', {0.827f, 0.503f}, {0.869f, 0.513f}, {0.909f, 0.533f}, {0.948f, 0.561f}},
    {12, 'C', {0.948f, 0.561f}, {0.983f, 0.589f}, {1.000f, 0.624f}, {1.000f, 0.664f}},
    {13, 'C', {1.000f, 0.664f}, {1.000f, 0.686f}, {0.993f, 0.708f}, {0.978f, 0.728f}},
    {14, 'C', {0.978f, 0.728f}, {0.960f, 0.748f}, {0.943f, 0.761f}, {0.926f, 0.768f}},
    // clang-format on
};
// The bottom drop, the top one turned half round but drawn through joins of its own; parts 5 to
// 11 run straight up the left edge of its tail.
constexpr TTablePart BottomDrop[] = {
    // clang-format off
    {1, 'C', {0.470f, 0.972f}, {0.448f, 0.956f}, {0.429f, 0.931f}, {0.429f, 0.899f}},
    {2, 'C', {0.429f, 0.899f}, {0.429f, 0.884f}, {0.435f, 0.865f}, {0.440f, 0.853f}},
    {3, 'C', {0.440f, 0.853f}, {0.445f, 0.841f}, {0.454f, 0.831f}, {0.463f, 0.821f}},
    {4, 'C', {0.463f, 0.821f}, {0.509f, 0.774f}, {0.530f, 0.712f}, {0.530f, 0.646f}},
    {5, 'C', {0.530f, 0.646f}, {0.530f, 0.644f}, {0.530f, 0.642f}, {0.530f, 0.640f}},
    {6, 'C', {0.530f, 0.640f}, {0.530f, 0.638f}, {0.530f, 0.635f}, {0.530f, 0.633f}},
    {7, 'C', {0.530f, 0.633f}, {0.530f, 0.631f}, {0.529f, 0.628f}, {0.529f, 0.626f}},
    {8, 'C', {0.529f, 0.626f}, {0.529f, 0.623f}, {0.528f, 0.619f}, {0.528f, 0.616f}},
    {9, 'C', {0.528f, 0.616f}, {0.528f, 0.614f}, {0.528f, 0.612f}, {0.528f, 0.610f}},
    {10, 'C', {0.528f, 0.610f}, {0.528f, 0.608f}, {0.528f, 0.606f}, {0.528f, 0.604f}},
    {11, 'C', {0.528f, 0.604f}, {0.527f, 0.600f}, {0.527f, 0.597f}, {0.526f, 0.593f}},
    {12, 'C', {0.526f, 0.593f}, {0.525f, 0.587f}, {0.530f, 0.572f}, {0.535f, 0.572f}},
    {13, 'C', {0.535f, 0.572f}, {0.552f, 0.572f}, {0.558f, 0.581f}, {0.569f, 0.595f}},
    {14, 'C', {0.569f, 0.595f}, {0.583f, 0.613f}, {0.604f, 0.635f}, {0.616f, 0.658f}},
    {15, 'C', {0.616f, 0.658f}, {0.623f, 0.671f}, {0.630f, 0.686f}, {0.636f, 0.700f}},
    {16, 'C', {0.636f, 0.700f}, {0.642f, 0.714f}, {0.649f, 0.730f}, {0.653f, 0.745f}},
    {17, 'C', {0.653f, 0.745f}, {0.661f, 0.773f}, {0.668f, 0.810f}, {0.668f, 0.839f}},
    {18, 'C', {0.668f, 0.839f}, {0.668f, 0.860f}, {0.662f, 0.897f}, {0.655f, 0.916f}},
    {19, 'C', {0.655f, 0.916f}, {0.647f, 0.938f}, {0.626f, 0.960f}, {0.612f, 0.972f}},
    {20, 'C', {0.612f, 0.972f}, {0.593f, 0.989f}, {0.572f, 1.000f}, {0.539f, 1.000f}},
    {21, 'C', {0.539f, 1.000f}, {0.505f, 1.000f}, {0.493f, 0.988f}, {0.470f, 0.972f}},
    // clang-format on
};

void BuildTropfenStern(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {
        TableOutline(LowerLeftDrop),  TableOutline(LeftDrop),  TableOutline(TopDrop),
        TableOutline(UpperRightDrop), TableOutline(RightDrop), TableOutline(BottomDrop),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kind 428: the seal ----

// The outline through Corners, each part a straight cubic (its control points a third and two
// thirds of the way along) except the parts numbered in Straight, which are straight parts.
TOutlineNotation ThroughCorners(std::span<const TGPPointF> Corners,
                                std::initializer_list<int32_t> Straight = {})
{
    TOutlineNotation outline(Corners.front());
    for (size_t i = 0; i < Corners.size(); ++i) {
        const TGPPointF a = Corners[i];
        const TGPPointF b = Corners[(i + 1) % Corners.size()];
        if (std::find(Straight.begin(), Straight.end(), int32_t(i + 1)) != Straight.end()) {
            outline.L(b);
            continue;
        }
        auto along = [&](double Share) {
            return MakeGPPointF(float(a.X + (double(b.X) - a.X) * Share),
                                float(a.Y + (double(b.Y) - a.Y) * Share));
        };
        outline.C(along(1.0 / 3), along(2.0 / 3), b);
    }
    return outline;
}

// The lower rim and the left end of the body, clockwise from the lower end of its right end: the
// corners where parts 1 to 62 start. Teeth alternate with V notches and flat notches.
constexpr TGPPointF SealLowerHalf[] = {
    // clang-format off
    {0.953f, 0.612f}, {0.940f, 0.640f},
    {0.935f, 0.717f}, {0.895f, 0.707f}, {0.895f, 0.705f}, {0.889f, 0.712f},
    {0.875f, 0.786f}, {0.839f, 0.759f}, {0.822f, 0.772f},
    {0.805f, 0.841f}, {0.769f, 0.806f}, {0.769f, 0.805f}, {0.763f, 0.808f},
    {0.741f, 0.874f}, {0.709f, 0.832f}, {0.690f, 0.839f},
    {0.668f, 0.901f}, {0.635f, 0.856f}, {0.636f, 0.855f}, {0.630f, 0.856f},
    {0.603f, 0.916f}, {0.574f, 0.866f}, {0.556f, 0.868f},
    {0.530f, 0.924f}, {0.500f, 0.872f}, {0.501f, 0.871f}, {0.500f, 0.871f}, {0.494f, 0.871f},
    {0.465f, 0.923f}, {0.439f, 0.867f}, {0.420f, 0.865f},
    {0.392f, 0.915f}, {0.365f, 0.856f}, {0.365f, 0.855f}, {0.359f, 0.854f},
    {0.327f, 0.899f}, {0.305f, 0.837f}, {0.286f, 0.831f},
    {0.254f, 0.872f}, {0.231f, 0.806f}, {0.232f, 0.806f}, {0.226f, 0.802f},
    {0.191f, 0.837f}, {0.173f, 0.769f}, {0.156f, 0.755f},
    {0.120f, 0.782f}, {0.105f, 0.707f}, {0.106f, 0.706f}, {0.101f, 0.700f},
    {0.061f, 0.711f}, {0.056f, 0.632f}, {0.044f, 0.604f}, {0.025f, 0.596f}, {0.006f, 0.579f},
    {0.013f, 0.535f}, {0.024f, 0.500f}, {0.025f, 0.501f}, {0.025f, 0.500f}, {0.025f, 0.487f},
    {0.015f, 0.453f}, {0.009f, 0.409f}, {0.028f, 0.394f},
    // clang-format on
};
// Where the lower half's last part ends and the upper half begins, a hair beside the half turn
// of the first corner.
constexpr TGPPointF SealUpperStart {0.047f, 0.387f};

// The upper rim and the right end repeat the lower ones turned half round.
TOutlineNotation SealBody()
{
    std::vector<TGPPointF> corners(std::begin(SealLowerHalf), std::end(SealLowerHalf));
    corners.push_back(SealUpperStart);
    for (size_t i = 1; i < std::size(SealLowerHalf); ++i)
        corners.push_back(Turn180(SealLowerHalf[i]));
    return ThroughCorners(corners, {26, 27, 88, 89});
}

// The pieces round the lower rim and the left end: three diamonds, each from a side corner with
// its second corner pointing at the body, and two tabs.
constexpr TGPPointF SealDiamond2[]
    = {{0.399f, 0.935f}, {0.429f, 0.883f}, {0.456f, 0.941f}, {0.426f, 0.999f}};
constexpr TGPPointF SealDiamond3[]
    = {{0.261f, 0.894f}, {0.293f, 0.851f}, {0.316f, 0.915f}, {0.283f, 0.965f}};
constexpr TGPPointF SealDiamond4[]
    = {{0.125f, 0.806f}, {0.161f, 0.777f}, {0.179f, 0.849f}, {0.141f, 0.886f}};
constexpr TGPPointF SealLowerLeftTab[]
    = {{0.044f, 0.630f}, {0.047f, 0.712f}, {0.025f, 0.713f}, {0.001f, 0.707f},
       {0.000f, 0.656f}, {0.003f, 0.607f}, {0.024f, 0.623f}};
constexpr TGPPointF SealUpperLeftTab[] = {{0.048f, 0.362f}, {0.006f, 0.379f}, {0.005f, 0.331f},
                                          {0.006f, 0.281f}, {0.030f, 0.277f}, {0.052f, 0.279f}};
constexpr TGPPointF SealDiamond7[]
    = {{0.185f, 0.147f}, {0.167f, 0.219f}, {0.130f, 0.189f}, {0.146f, 0.110f}};
constexpr TGPPointF SealDiamond8[]
    = {{0.322f, 0.083f}, {0.299f, 0.147f}, {0.266f, 0.104f}, {0.289f, 0.033f}};
constexpr TGPPointF SealDiamond9[]
    = {{0.461f, 0.058f}, {0.434f, 0.116f}, {0.405f, 0.064f}, {0.431f, 0.000f}};

std::vector<TOutlineNotation> SealOutlines()
{
    std::vector<TOutlineNotation> outlines {
        SealBody(),
        ThroughCorners(SealDiamond2),
        ThroughCorners(SealDiamond3),
        ThroughCorners(SealDiamond4),
        ThroughCorners(SealLowerLeftTab),
        ThroughCorners(SealUpperLeftTab),
        ThroughCorners(SealDiamond7),
        ThroughCorners(SealDiamond8),
        ThroughCorners(SealDiamond9),
    };
    // The pieces round the upper rim and the right end: the others turned half round, the upper
    // right tab beginning with the image of the lower left tab's fourth corner.
    for (size_t piece = 1; piece <= 8; ++piece) {
        const TOutlineNotation turned = outlines[piece].Mapped(Turn180);
        outlines.push_back(piece == 4 ? turned.StartingAt(3) : turned);
    }
    return outlines;
}

// The text may take the whole square, over the pieces as well.
void BuildForm21(TGPExtPolygons &Shape)
{
    static const std::vector<TOutlineNotation> outlines = SealOutlines();
    AddOutlines(Shape, outlines, InnerFromSides);
}

} // namespace ornament
} // namespace

void RegisterOrnamentShapes()
{
    RegisterShapeBuilder(esfSiebenRauten, ornament::BuildSiebenRauten);
    RegisterShapeBuilder(esfTropfenStern, ornament::BuildTropfenStern);
    RegisterShapeBuilder(esfForm21, ornament::BuildForm21);
}

} // namespace opv
