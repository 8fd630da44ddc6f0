#include "shapes/catalogue/WeatherShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/MultiOutlineShapes.h"

#include <vector>

namespace opv {

namespace {
namespace weather {

// ---- Kind 378: the question mark ----

// The hook and the stem, clockwise from the hook's rightmost point: down the neck, round the
// stem, up the inside of the neck, along the inner edge of the hook, across its squared-off end
// and over its outer edge.
constexpr TTablePart QuestionHook[] = {
    // clang-format off
    {1, 'C', {1.000f, 0.222f}, {1.000f, 0.296f}, {0.928f, 0.362f}, {0.784f, 0.421f}},
    {2, 'C', {0.784f, 0.421f}, {0.706f, 0.452f}, {0.667f, 0.494f}, {0.667f, 0.546f}},
    {3, 'L', {0.667f, 0.546f}, {}, {}, {0.667f, 0.667f}},
    {4, 'L', {0.667f, 0.667f}, {}, {}, {0.333f, 0.667f}},
    {5, 'L', {0.333f, 0.667f}, {}, {}, {0.333f, 0.556f}},
    {6, 'C', {0.333f, 0.556f}, {0.333f, 0.513f}, {0.351f, 0.472f}, {0.387f, 0.433f}},
    {7, 'C', {0.387f, 0.433f}, {0.422f, 0.393f}, {0.469f, 0.365f}, {0.526f, 0.348f}},
    {8, 'C', {0.526f, 0.348f}, {0.620f, 0.319f}, {0.667f, 0.277f}, {0.667f, 0.222f}},
    {9, 'C', {0.667f, 0.222f}, {0.667f, 0.191f}, {0.651f, 0.165f}, {0.618f, 0.143f}},
    {10, 'C', {0.618f, 0.143f}, {0.586f, 0.122f}, {0.547f, 0.111f}, {0.500f, 0.111f}},
    {11, 'C', {0.500f, 0.111f}, {0.453f, 0.111f}, {0.414f, 0.122f}, {0.382f, 0.143f}},
    {12, 'C', {0.382f, 0.143f}, {0.349f, 0.165f}, {0.333f, 0.191f}, {0.333f, 0.222f}},
    {13, 'L', {0.333f, 0.222f}, {}, {}, {0.333f, 0.288f}},
    {14, 'L', {0.333f, 0.288f}, {}, {}, {0.000f, 0.288f}},
    {15, 'L', {0.000f, 0.288f}, {}, {}, {0.000f, 0.222f}},
    {16, 'C', {0.000f, 0.222f}, {0.000f, 0.152f}, {0.060f, 0.095f}, {0.179f, 0.053f}},
    {17, 'C', {0.179f, 0.053f}, {0.277f, 0.018f}, {0.384f, 0.000f}, {0.500f, 0.000f}},
    {18, 'C', {0.500f, 0.000f}, {0.616f, 0.000f}, {0.724f, 0.018f}, {0.822f, 0.053f}},
    {19, 'C', {0.822f, 0.053f}, {0.941f, 0.095f}, {1.000f, 0.151f}, {1.000f, 0.222f}},
    // clang-format on
};
// The dot, clockwise from its rightmost point.
constexpr TTablePart QuestionDot[] = {
    // clang-format off
    {1, 'C', {0.667f, 0.889f}, {0.667f, 0.920f}, {0.651f, 0.946f}, {0.618f, 0.968f}},
    {2, 'C', {0.618f, 0.968f}, {0.586f, 0.989f}, {0.547f, 1.000f}, {0.500f, 1.000f}},
    {3, 'C', {0.500f, 1.000f}, {0.453f, 1.000f}, {0.414f, 0.989f}, {0.382f, 0.968f}},
    {4, 'C', {0.382f, 0.968f}, {0.349f, 0.946f}, {0.333f, 0.920f}, {0.333f, 0.889f}},
    {5, 'C', {0.333f, 0.889f}, {0.333f, 0.858f}, {0.349f, 0.831f}, {0.382f, 0.810f}},
    {6, 'C', {0.382f, 0.810f}, {0.414f, 0.789f}, {0.453f, 0.778f}, {0.500f, 0.778f}},
    {7, 'C', {0.500f, 0.778f}, {0.547f, 0.778f}, {0.586f, 0.789f}, {0.618f, 0.810f}},
    {8, 'C', {0.618f, 0.810f}, {0.651f, 0.831f}, {0.667f, 0.858f}, {0.667f, 0.889f}},
    // clang-format on
};

void BuildFragezeichen(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[]
        = {TableOutline(QuestionHook), TableOutline(QuestionDot)};
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kinds 379 to 381: the clouds ----

// The three clouds share every X; their heights differ, so each part holds one Y for each: the
// cloud over snow, over rain and over lightning.
enum TCloudHeight { OverSnow, OverRain, OverLightning };

struct TCloudPart
{
    char Kind;
    float X1;
    float Y1[3];
    float X2;
    float Y2[3];
    float X;
    float Y[3];
};

// Clockwise from the right end of the flat base: along the base, up the left side, over six
// puffs and down the right side.
constexpr float CloudBase[] = {0.516f, 0.525f, 0.488f};
constexpr TCloudPart Cloud[] = {
    // clang-format off
    {'L', 0, {}, 0, {}, 0.000f, {0.516f, 0.525f, 0.488f}},
    {'C', 0.017f, {0.450f, 0.457f, 0.425f}, 0.047f, {0.412f, 0.419f, 0.390f}, 0.088f, {0.404f, 0.410f, 0.381f}},
    {'C', 0.092f, {0.250f, 0.254f, 0.236f}, 0.141f, {0.173f, 0.176f, 0.164f}, 0.234f, {0.173f, 0.176f, 0.164f}},
    {'C', 0.246f, {0.173f, 0.176f, 0.164f}, 0.257f, {0.175f, 0.178f, 0.165f}, 0.267f, {0.179f, 0.182f, 0.169f}},
    {'C', 0.277f, {0.125f, 0.128f, 0.119f}, 0.298f, {0.082f, 0.084f, 0.078f}, 0.331f, {0.049f, 0.050f, 0.046f}},
    {'C', 0.362f, {0.016f, 0.017f, 0.015f}, 0.398f, {0.000f, 0.000f, 0.000f}, 0.437f, {0.000f, 0.000f, 0.000f}},
    {'C', 0.492f, {0.000f, 0.000f, 0.000f}, 0.542f, {0.030f, 0.030f, 0.028f}, 0.587f, {0.088f, 0.090f, 0.084f}},
    {'C', 0.614f, {0.066f, 0.067f, 0.062f}, 0.644f, {0.055f, 0.056f, 0.052f}, 0.676f, {0.055f, 0.055f, 0.052f}},
    {'C', 0.757f, {0.055f, 0.056f, 0.052f}, 0.803f, {0.118f, 0.120f, 0.112f}, 0.814f, {0.246f, 0.250f, 0.232f}},
    {'C', 0.822f, {0.242f, 0.246f, 0.228f}, 0.831f, {0.240f, 0.244f, 0.227f}, 0.842f, {0.240f, 0.244f, 0.227f}},
    {'C', 0.873f, {0.240f, 0.244f, 0.227f}, 0.898f, {0.253f, 0.257f, 0.239f}, 0.916f, {0.279f, 0.284f, 0.264f}},
    {'C', 0.934f, {0.306f, 0.311f, 0.289f}, 0.943f, {0.341f, 0.346f, 0.322f}, 0.943f, {0.385f, 0.391f, 0.364f}},
    {'C', 0.943f, {0.397f, 0.403f, 0.375f}, 0.943f, {0.411f, 0.417f, 0.388f}, 0.941f, {0.426f, 0.433f, 0.403f}},
    {'C', 0.977f, {0.439f, 0.446f, 0.415f}, 0.996f, {0.469f, 0.476f, 0.443f}, 1.000f, {0.516f, 0.525f, 0.488f}},
    // clang-format on
};

// The text sits in the cloud at the same place whatever its height.
constexpr TGPRectF CloudText {0.170f, 0.180f, 0.640f, 0.334f};

TOutlineNotation CloudOutline(TCloudHeight Height)
{
    TOutlineChain chain;
    chain.StartAt({1.000f, CloudBase[Height]});
    for (const TCloudPart &part : Cloud) {
        if (part.Kind == 'L')
            chain.LineTo({part.X, part.Y[Height]});
        else
            chain.CubicTo({part.X1, part.Y1[Height]}, {part.X2, part.Y2[Height]},
                          {part.X, part.Y[Height]});
    }
    return chain.Finished();
}

// The four snowflakes, an upper row and a lower one, each clockwise from the tip of its first
// arm: five arms of flat tips with inner corners between them.
constexpr TGPPointF Flakes[][15] = {
    // clang-format off
    {{0.653f, 0.722f}, {0.649f, 0.754f}, {0.605f, 0.744f}, {0.609f, 0.808f}, {0.585f, 0.811f},
     {0.582f, 0.746f}, {0.540f, 0.774f}, {0.531f, 0.743f}, {0.572f, 0.718f}, {0.540f, 0.665f},
     {0.558f, 0.643f}, {0.587f, 0.692f}, {0.611f, 0.636f}, {0.631f, 0.653f}, {0.608f, 0.710f}},
    {{0.400f, 0.722f}, {0.396f, 0.754f}, {0.352f, 0.744f}, {0.355f, 0.808f}, {0.333f, 0.811f},
     {0.329f, 0.746f}, {0.287f, 0.774f}, {0.277f, 0.743f}, {0.318f, 0.718f}, {0.286f, 0.665f},
     {0.305f, 0.643f}, {0.334f, 0.692f}, {0.357f, 0.636f}, {0.378f, 0.653f}, {0.355f, 0.710f}},
    {{0.520f, 0.911f}, {0.517f, 0.944f}, {0.472f, 0.932f}, {0.476f, 0.997f}, {0.453f, 1.000f},
     {0.449f, 0.936f}, {0.407f, 0.962f}, {0.398f, 0.932f}, {0.438f, 0.907f}, {0.407f, 0.855f},
     {0.424f, 0.833f}, {0.454f, 0.881f}, {0.478f, 0.825f}, {0.499f, 0.842f}, {0.475f, 0.899f}},
    {{0.267f, 0.911f}, {0.263f, 0.944f}, {0.220f, 0.932f}, {0.222f, 0.997f}, {0.200f, 1.000f},
     {0.196f, 0.936f}, {0.154f, 0.962f}, {0.144f, 0.932f}, {0.185f, 0.907f}, {0.153f, 0.855f},
     {0.172f, 0.833f}, {0.201f, 0.881f}, {0.225f, 0.825f}, {0.246f, 0.842f}, {0.222f, 0.899f}},
    // clang-format on
};

std::vector<TOutlineNotation> SnowOutlines()
{
    std::vector<TOutlineNotation> outlines {CloudOutline(OverSnow)};
    for (const auto &flake : Flakes)
        outlines.push_back(TOutlineChain().Polygon(flake).Finished());
    return outlines;
}

void BuildWolkeSchnee(TGPExtPolygons &Shape)
{
    static const std::vector<TOutlineNotation> outlines = SnowOutlines();
    AddOutlines(Shape, outlines, CloudText);
}

// The rain drops, each clockwise from its point at the top right; the second and the fourth take
// three parts from the point to the lowest point.
constexpr TTablePart Drop1[] = {
    // clang-format off
    {1, 'C', {0.631f, 0.644f}, {0.625f, 0.675f}, {0.621f, 0.710f}, {0.621f, 0.750f}},
    {2, 'C', {0.621f, 0.750f}, {0.621f, 0.787f}, {0.610f, 0.806f}, {0.588f, 0.806f}},
    {3, 'C', {0.588f, 0.806f}, {0.565f, 0.806f}, {0.554f, 0.790f}, {0.554f, 0.758f}},
    {4, 'C', {0.554f, 0.758f}, {0.554f, 0.711f}, {0.580f, 0.673f}, {0.631f, 0.644f}},
    // clang-format on
};
constexpr TTablePart Drop2[] = {
    // clang-format off
    {1, 'C', {0.376f, 0.644f}, {0.371f, 0.669f}, {0.368f, 0.694f}, {0.367f, 0.720f}},
    {2, 'C', {0.367f, 0.720f}, {0.367f, 0.750f}, {0.365f, 0.769f}, {0.363f, 0.777f}},
    {3, 'C', {0.363f, 0.777f}, {0.359f, 0.796f}, {0.349f, 0.806f}, {0.333f, 0.806f}},
    {4, 'C', {0.333f, 0.806f}, {0.311f, 0.806f}, {0.299f, 0.790f}, {0.299f, 0.758f}},
    {5, 'C', {0.299f, 0.758f}, {0.299f, 0.710f}, {0.325f, 0.672f}, {0.376f, 0.644f}},
    // clang-format on
};
constexpr TTablePart Drop3[] = {
    // clang-format off
    {1, 'C', {0.498f, 0.838f}, {0.491f, 0.869f}, {0.488f, 0.904f}, {0.488f, 0.944f}},
    {2, 'C', {0.488f, 0.944f}, {0.488f, 0.982f}, {0.477f, 1.000f}, {0.454f, 1.000f}},
    {3, 'C', {0.454f, 1.000f}, {0.432f, 1.000f}, {0.420f, 0.984f}, {0.420f, 0.953f}},
    {4, 'C', {0.420f, 0.953f}, {0.420f, 0.905f}, {0.446f, 0.867f}, {0.498f, 0.838f}},
    // clang-format on
};
constexpr TTablePart Drop4[] = {
    // clang-format off
    {1, 'C', {0.242f, 0.838f}, {0.237f, 0.863f}, {0.234f, 0.888f}, {0.234f, 0.914f}},
    {2, 'C', {0.234f, 0.914f}, {0.233f, 0.944f}, {0.232f, 0.963f}, {0.230f, 0.971f}},
    {3, 'C', {0.230f, 0.971f}, {0.225f, 0.990f}, {0.215f, 1.000f}, {0.200f, 1.000f}},
    {4, 'C', {0.200f, 1.000f}, {0.177f, 1.000f}, {0.166f, 0.984f}, {0.166f, 0.953f}},
    {5, 'C', {0.166f, 0.953f}, {0.166f, 0.905f}, {0.191f, 0.866f}, {0.242f, 0.838f}},
    // clang-format on
};

void BuildWolkeRegen(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {
        CloudOutline(OverRain), TableOutline(Drop1), TableOutline(Drop2),
        TableOutline(Drop3),    TableOutline(Drop4),
    };
    AddOutlines(Shape, outlines, CloudText);
}

// The text rectangle reaches below this cloud's base.
void BuildWolkeBlitz(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {
        CloudOutline(OverLightning),
        TOutlineChain()
            .Polygon({{0.573f, 0.718f},
                      {0.394f, 1.000f},
                      {0.450f, 0.780f},
                      {0.350f, 0.748f},
                      {0.434f, 0.566f},
                      {0.522f, 0.566f},
                      {0.466f, 0.688f}})
            .Finished(),
    };
    AddOutlines(Shape, outlines, CloudText);
}

} // namespace weather
} // namespace

void RegisterWeatherShapes()
{
    RegisterShapeBuilder(esfFragezeichen, weather::BuildFragezeichen);
    RegisterShapeBuilder(esfWolkeSchnee, weather::BuildWolkeSchnee);
    RegisterShapeBuilder(esfWolkeRegen, weather::BuildWolkeRegen);
    RegisterShapeBuilder(esfWolkeBlitz, weather::BuildWolkeBlitz);
}

} // namespace opv
