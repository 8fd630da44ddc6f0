#include "shapes/catalogue/FlourishShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/MultiOutlineShapes.h"

#include <span>
#include <vector>

namespace opv {

namespace {
namespace flourish {

// ---- The four designs ----
// Each design is a figure, clockwise from its first point, and a counter inside it,
// anticlockwise; the figure's runs end at its corners.

// Design 362: a crescent on the left, a curl in the middle, a bar at the top right falling back
// as a band, and a bowl below it. The bar's end is cut square, so its lower edge leaves the right
// edge level; the bowl's tail reaches its cut steeply; the stroke from the crescent's foot passes
// (0.439, 0.851) in the direction of the single part that stands for its two parts there when
// the design is turned upside down.
constexpr TOnCurveStep Figure362[] = {
    // clang-format off
    {'L', {1.000f, 0.057f}, Corner, NoTangent, 180},
    {'C', {0.924f, 0.220f}},
    {'L', {0.914f, 0.265f}},
    {'C', {0.875f, 0.392f}},
    {'C', {0.811f, 0.459f}, Corner},
    {'C', {0.927f, 0.543f}},
    {'C', {0.967f, 0.721f}},
    {'C', {0.914f, 0.919f}},
    {'C', {0.781f, 1.000f}},
    {'C', {0.595f, 0.824f}, Corner, 245, NoTangent},
    {'L', {0.623f, 0.785f}, Corner},
    {'C', {0.735f, 0.887f}},
    {'C', {0.825f, 0.828f}},
    {'C', {0.863f, 0.685f}},
    {'C', {0.834f, 0.574f}},
    {'C', {0.764f, 0.529f}},
    {'C', {0.616f, 0.651f}},
    {'L', {0.595f, 0.683f}},
    {'C', {0.439f, 0.851f}, false, 144, 144},
    {'C', {0.278f, 0.915f}},
    {'C', {0.079f, 0.789f}},
    {'C', {0.000f, 0.475f}},
    {'C', {0.088f, 0.137f}},
    {'C', {0.305f, 0.000f}},
    {'L', {0.315f, 0.000f}, Corner},
    {'L', {0.315f, 0.057f}, Corner},
    {'C', {0.160f, 0.167f}},
    {'C', {0.104f, 0.426f}},
    {'C', {0.168f, 0.716f}},
    {'C', {0.331f, 0.831f}},
    {'C', {0.507f, 0.722f}},
    {'C', {0.586f, 0.481f}},
    {'C', {0.559f, 0.358f}},
    {'C', {0.497f, 0.306f}},
    {'C', {0.442f, 0.349f}},
    {'C', {0.420f, 0.456f}},
    {'C', {0.424f, 0.504f}, Corner},
    {'L', {0.392f, 0.521f}, Corner},
    {'C', {0.382f, 0.407f}},
    {'C', {0.417f, 0.224f}},
    {'C', {0.506f, 0.152f}},
    {'C', {0.572f, 0.185f}},
    {'C', {0.623f, 0.285f}, Corner},
    {'C', {0.922f, 0.000f}},
    {'L', {1.000f, 0.000f}, Corner},
    // clang-format on
};
// The leaf-shaped counter between the rising stroke and the band.
constexpr TTablePart Counter362[] = {
    // clang-format off
    {1, 'C', {0.642f, 0.531f}, {0.694f, 0.482f}, {0.732f, 0.437f}, {0.756f, 0.397f}},
    {2, 'C', {0.756f, 0.397f}, {0.780f, 0.357f}, {0.799f, 0.305f}, {0.815f, 0.241f}},
    {3, 'L', {0.815f, 0.241f}, {}, {}, {0.822f, 0.212f}},
    {4, 'C', {0.822f, 0.212f}, {0.839f, 0.142f}, {0.859f, 0.091f}, {0.883f, 0.058f}},
    {5, 'C', {0.883f, 0.058f}, {0.722f, 0.073f}, {0.642f, 0.213f}, {0.642f, 0.478f}},
    {6, 'L', {0.642f, 0.478f}, {}, {}, {0.642f, 0.531f}},
    // clang-format on
};

// Design 366: a diagonal from a hooked head, a loop at the right, a curl at the bottom and a
// broad arc sweeping down the left.
constexpr TOnCurveStep Figure366[] = {
    // clang-format off
    {'L', {0.730f, 0.749f}},
    {'C', {0.474f, 1.000f}},
    {'C', {0.349f, 0.919f}},
    {'C', {0.297f, 0.720f}},
    {'C', {0.325f, 0.598f}},
    {'C', {0.390f, 0.546f}},
    {'C', {0.483f, 0.686f}, Corner},
    {'C', {0.445f, 0.672f}},
    {'C', {0.388f, 0.704f}},
    {'C', {0.364f, 0.781f}},
    {'C', {0.376f, 0.839f}},
    {'C', {0.411f, 0.859f}},
    {'C', {0.592f, 0.621f}},
    {'L', {0.629f, 0.552f}, Corner},
    {'C', {0.404f, 0.441f}},
    {'C', {0.233f, 0.539f}},
    {'C', {0.165f, 0.785f}},
    {'C', {0.193f, 0.930f}, Corner},
    {'C', {0.052f, 0.871f}},
    {'C', {0.000f, 0.712f}},
    {'C', {0.097f, 0.437f}},
    {'C', {0.327f, 0.321f}},
    {'C', {0.526f, 0.388f}, Corner},
    {'L', {0.499f, 0.343f}},
    {'C', {0.319f, 0.148f}},
    {'C', {0.283f, 0.166f}},
    {'C', {0.271f, 0.219f}},
    {'C', {0.279f, 0.266f}, Corner},
    {'C', {0.179f, 0.122f}},
    {'C', {0.204f, 0.030f}},
    {'C', {0.277f, 0.000f}},
    {'C', {0.535f, 0.272f}},
    {'L', {0.561f, 0.320f}},
    {'C', {0.668f, 0.491f}, Corner},
    {'C', {0.861f, 0.313f}},
    {'C', {0.960f, 0.379f}},
    {'C', {1.000f, 0.542f}},
    {'C', {0.966f, 0.681f}},
    {'C', {0.884f, 0.738f}},
    {'C', {0.764f, 0.686f}, Corner},
    // clang-format on
};
// The drop-shaped eye in the loop.
constexpr TTablePart Counter366[] = {
    // clang-format off
    {1, 'C', {0.804f, 0.614f}, {0.829f, 0.631f}, {0.851f, 0.640f}, {0.872f, 0.640f}},
    {2, 'C', {0.872f, 0.640f}, {0.890f, 0.640f}, {0.904f, 0.634f}, {0.913f, 0.622f}},
    {3, 'C', {0.913f, 0.622f}, {0.922f, 0.610f}, {0.926f, 0.592f}, {0.926f, 0.568f}},
    {4, 'C', {0.926f, 0.568f}, {0.926f, 0.550f}, {0.923f, 0.537f}, {0.918f, 0.528f}},
    {5, 'C', {0.918f, 0.528f}, {0.912f, 0.519f}, {0.903f, 0.515f}, {0.892f, 0.515f}},
    {6, 'C', {0.892f, 0.515f}, {0.874f, 0.515f}, {0.845f, 0.548f}, {0.804f, 0.614f}},
    // clang-format on
};

// Design 370: design 362 with heavier strokes.
constexpr TOnCurveStep Figure370[] = {
    // clang-format off
    {'L', {1.000f, 0.091f}, Corner},
    {'C', {0.957f, 0.118f}},
    {'C', {0.928f, 0.220f}},
    {'L', {0.920f, 0.266f}},
    {'C', {0.832f, 0.467f}, Corner},
    {'C', {0.923f, 0.553f}},
    {'C', {0.956f, 0.709f}},
    {'C', {0.905f, 0.918f}},
    {'C', {0.774f, 1.000f}},
    {'C', {0.589f, 0.810f}, Corner, 245, NoTangent},
    {'L', {0.627f, 0.750f}, Corner},
    {'C', {0.715f, 0.834f}},
    {'C', {0.778f, 0.790f}},
    {'C', {0.805f, 0.683f}},
    {'C', {0.784f, 0.594f}},
    {'C', {0.735f, 0.556f}},
    {'C', {0.594f, 0.688f}},
    {'L', {0.563f, 0.732f}},
    {'C', {0.280f, 0.948f}},
    {'C', {0.081f, 0.806f}},
    {'C', {0.000f, 0.460f}},
    {'C', {0.084f, 0.127f}},
    {'C', {0.305f, 0.000f}},
    {'L', {0.321f, 0.000f}, Corner},
    {'L', {0.321f, 0.091f}, Corner},
    {'C', {0.193f, 0.195f}},
    {'C', {0.145f, 0.437f}},
    {'C', {0.205f, 0.689f}},
    {'C', {0.350f, 0.794f}},
    {'C', {0.496f, 0.702f}},
    {'C', {0.560f, 0.492f}},
    {'C', {0.541f, 0.397f}},
    {'C', {0.492f, 0.358f}},
    {'C', {0.448f, 0.387f}},
    {'C', {0.433f, 0.475f}},
    {'C', {0.444f, 0.560f}, Corner},
    {'L', {0.399f, 0.598f}, Corner},
    {'C', {0.369f, 0.378f}},
    {'C', {0.407f, 0.192f}},
    {'C', {0.500f, 0.114f}},
    {'C', {0.563f, 0.146f}},
    {'C', {0.614f, 0.240f}, Corner},
    {'C', {0.706f, 0.053f}},
    {'C', {0.896f, 0.000f}},
    {'L', {1.000f, 0.000f}, Corner},
    // clang-format on
};
// The narrower counter.
constexpr TTablePart Counter370[] = {
    // clang-format off
    {1, 'C', {0.640f, 0.449f}, {0.689f, 0.432f}, {0.734f, 0.357f}, {0.774f, 0.224f}},
    {2, 'L', {0.774f, 0.224f}, {}, {}, {0.783f, 0.197f}},
    {3, 'C', {0.783f, 0.197f}, {0.801f, 0.139f}, {0.822f, 0.102f}, {0.847f, 0.084f}},
    {4, 'C', {0.847f, 0.084f}, {0.720f, 0.084f}, {0.651f, 0.206f}, {0.640f, 0.449f}},
    // clang-format on
};

// Design 374: design 366 drawn lighter.
constexpr TOnCurveStep Figure374[] = {
    // clang-format off
    {'L', {0.711f, 0.744f}},
    {'C', {0.573f, 0.949f}},
    {'C', {0.480f, 1.000f}},
    {'C', {0.362f, 0.921f}},
    {'C', {0.310f, 0.741f}},
    {'C', {0.335f, 0.617f}},
    {'C', {0.396f, 0.566f}},
    {'C', {0.485f, 0.652f}, Corner},
    {'C', {0.466f, 0.648f}},
    {'C', {0.390f, 0.695f}},
    {'C', {0.359f, 0.806f}},
    {'C', {0.376f, 0.875f}},
    {'C', {0.415f, 0.904f}},
    {'C', {0.622f, 0.642f}},
    {'L', {0.665f, 0.565f}, Corner},
    {'C', {0.528f, 0.462f}},
    {'C', {0.374f, 0.418f}},
    {'C', {0.183f, 0.540f}},
    {'C', {0.106f, 0.843f}},
    {'C', {0.112f, 0.921f}, Corner},
    {'C', {0.000f, 0.750f}},
    {'C', {0.104f, 0.448f}},
    {'C', {0.348f, 0.320f}},
    {'C', {0.565f, 0.414f}, Corner},
    {'L', {0.526f, 0.350f}},
    {'C', {0.405f, 0.185f}},
    {'C', {0.305f, 0.119f}},
    {'C', {0.255f, 0.149f}},
    {'C', {0.234f, 0.222f}},
    {'C', {0.236f, 0.250f}, Corner},
    {'C', {0.163f, 0.126f}},
    {'C', {0.193f, 0.037f}},
    {'C', {0.267f, 0.000f}},
    {'C', {0.565f, 0.333f}},
    {'L', {0.602f, 0.397f}},
    {'C', {0.691f, 0.526f}, Corner},
    {'C', {0.872f, 0.366f}},
    {'C', {0.963f, 0.417f}},
    {'C', {1.000f, 0.542f}},
    {'C', {0.965f, 0.665f}},
    {'C', {0.877f, 0.715f}},
    {'C', {0.763f, 0.659f}, Corner},
    // clang-format on
};
// The larger eye.
constexpr TTablePart Counter374[] = {
    // clang-format off
    {1, 'C', {0.790f, 0.616f}, {0.822f, 0.636f}, {0.848f, 0.646f}, {0.868f, 0.646f}},
    {2, 'C', {0.868f, 0.646f}, {0.893f, 0.646f}, {0.912f, 0.640f}, {0.925f, 0.627f}},
    {3, 'C', {0.925f, 0.627f}, {0.937f, 0.613f}, {0.943f, 0.594f}, {0.943f, 0.567f}},
    {4, 'C', {0.943f, 0.567f}, {0.943f, 0.549f}, {0.940f, 0.535f}, {0.932f, 0.526f}},
    {5, 'C', {0.932f, 0.526f}, {0.925f, 0.517f}, {0.914f, 0.512f}, {0.898f, 0.512f}},
    {6, 'C', {0.898f, 0.512f}, {0.866f, 0.512f}, {0.830f, 0.547f}, {0.790f, 0.616f}},
    // clang-format on
};

// Design 362 as the two upside-down orientations take it: the figure's parts 19 and 20 as one
// part, on which part 21 begins, and the counter's left side ending a little lower.
constexpr TTablePart TurnedFigure362Part19
    = {19, 'C', {0.595f, 0.683f}, {0.494f, 0.837f}, {0.388f, 0.914f}, {0.278f, 0.914f}};
constexpr TTablePart TurnedCounter362[] = {
    // clang-format off
    {5, 'C', {0.883f, 0.058f}, {0.722f, 0.073f}, {0.642f, 0.213f}, {0.642f, 0.481f}},
    {6, 'L', {0.642f, 0.481f}, {}, {}, {0.642f, 0.531f}},
    // clang-format on
};

struct TDesign
{
    TOutlineNotation Figure;
    TOutlineNotation Counter;
};

TDesign Design(int32_t Kind, bool UpsideDown)
{
    switch (Kind) {
    case esfSchnoerkel01: {
        const TOutlineNotation figure = OutlineThroughPoints({1.000f, 0.000f}, Figure362);
        if (!UpsideDown)
            return {figure, TableOutline(Counter362)};
        return {TOutlineChain()
                    .Parts(figure, 1, 18)
                    .Table(std::span(&TurnedFigure362Part19, 1))
                    .Parts(figure, 21, 45)
                    .Finished(),
                TOutlineChain().Table(Counter362, 1, 4).Table(TurnedCounter362).Finished()};
    }
    case esfSchnoerkel05:
        return {OutlineThroughPoints({0.764f, 0.686f}, Figure366), TableOutline(Counter366)};
    case esfSchnoerkel09:
        return {OutlineThroughPoints({1.000f, 0.000f}, Figure370), TableOutline(Counter370)};
    default:
        return {OutlineThroughPoints({0.763f, 0.659f}, Figure374), TableOutline(Counter374)};
    }
}

// ---- Orientations ----

// A design shown mirrored left to right, turned half round or mirrored top to bottom. A mirror in
// one axis runs the parts backward so the outline keeps its sense; some kinds then begin one part
// later, at the start of the design's last part.
struct TFlourish
{
    int32_t Kind;
    int32_t Design;
    int32_t Orientation;
    bool FigureOnePartLater;
    bool CounterOnePartLater;
};

constexpr TFlourish Flourishes[] = {
    {esfSchnoerkel01, esfSchnoerkel01, 0, false, false},
    {esfSchnoerkel02, esfSchnoerkel01, 1, true, true},
    {esfSchnoerkel03, esfSchnoerkel01, 2, false, false},
    {esfSchnoerkel04, esfSchnoerkel01, 3, true, true},
    {esfSchnoerkel05, esfSchnoerkel05, 0, false, false},
    {esfSchnoerkel06, esfSchnoerkel05, 1, false, false},
    {esfSchnoerkel07, esfSchnoerkel05, 2, false, false},
    {esfSchnoerkel08, esfSchnoerkel05, 3, false, false},
    {esfSchnoerkel09, esfSchnoerkel09, 0, false, false},
    {esfSchnoerkel10, esfSchnoerkel09, 1, true, false},
    {esfSchnoerkel11, esfSchnoerkel09, 2, false, false},
    {esfSchnoerkel12, esfSchnoerkel09, 3, true, false},
    {esfSchnoerkel13, esfSchnoerkel13, 0, false, false},
    {esfSchnoerkel14, esfSchnoerkel13, 1, false, false},
    {esfSchnoerkel15, esfSchnoerkel13, 2, false, false},
    {esfSchnoerkel16, esfSchnoerkel13, 3, false, false},
};

TOutlineNotation Oriented(const TOutlineNotation &Outline, int32_t Orientation, bool OnePartLater)
{
    switch (Orientation) {
    case 1:
    case 3: {
        const TOutlineNotation backward
            = Outline.Mapped(Orientation == 1 ? MirrorLeftRight : MirrorTopBottom).Reversed();
        return OnePartLater ? backward.StartingAt(1) : backward;
    }
    case 2:
        return Outline.Mapped(Turn180);
    default:
        return Outline;
    }
}

std::vector<TOutlineNotation> Outlines(const TFlourish &Entry)
{
    // The two orientations that turn design 362 upside down take it with its changes.
    const bool upsideDown = Entry.Design == esfSchnoerkel01 && Entry.Orientation >= 2;
    const TDesign design = Design(Entry.Design, upsideDown);
    return {Oriented(design.Figure, Entry.Orientation, Entry.FigureOnePartLater),
            Oriented(design.Counter, Entry.Orientation, Entry.CounterOnePartLater)};
}

// Every flourish's outlines, made once.
const std::vector<std::vector<TOutlineNotation>> &AllOutlines()
{
    static const std::vector<std::vector<TOutlineNotation>> all = [] {
        std::vector<std::vector<TOutlineNotation>> outlines;
        for (const TFlourish &entry : Flourishes)
            outlines.push_back(Outlines(entry));
        return outlines;
    }();
    return all;
}

void BuildSchnoerkel(TGPExtPolygons &Shape, int32_t Kind)
{
    AddOutlines(Shape, AllOutlines()[size_t(Kind - esfSchnoerkel01)], NoTextRect);
}

} // namespace flourish
} // namespace

void RegisterFlourishShapes()
{
    for (const flourish::TFlourish &entry : flourish::Flourishes)
        RegisterShapeBuilder(entry.Kind, [kind = entry.Kind](TGPExtPolygons &Shape) {
            flourish::BuildSchnoerkel(Shape, kind);
        });
}

} // namespace opv
