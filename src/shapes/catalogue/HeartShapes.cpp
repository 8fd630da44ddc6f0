/*
 * Describes nine catalogue kinds, namely three hearts, a flower, four arrows and a drop, with only
 * five written outlines. Each outline function builds its notation on first use, keeps it in a
 * static and returns a const reference, so the kinds that share an outline cannot alter it. The
 * remaining kinds mirror or turn such an outline at the moment they add it to a polygon. Points
 * lie in a unit square with y growing downwards, and parts are counted from 0 in the order they
 * are written, the start point not being one of them.
 */
#include "shapes/catalogue/HeartShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <vector>

namespace opv {

namespace {

// The upright heart: two lobes from the left-most point over the notch, then down the right side
// with one straight run into the tip and up the left side.
const TOutlineNotation &Herz01Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.0f, 0.34f)
        .C(0.0f, 0.277f, 0.012f, 0.218f, 0.034f, 0.167f)
        .C(0.055f, 0.117f, 0.086f, 0.075f, 0.123f, 0.046f)
        .C(0.16f, 0.017f, 0.203f, 0.0f, 0.25f, 0.0f)
        .C(0.32f, 0.0f, 0.383f, 0.025f, 0.427f, 0.074f)
        .C(0.473f, 0.122f, 0.5f, 0.194f, 0.5f, 0.288f)
        .C(0.5f, 0.225f, 0.512f, 0.172f, 0.534f, 0.13f)
        .C(0.555f, 0.087f, 0.586f, 0.055f, 0.623f, 0.033f)
        .C(0.66f, 0.011f, 0.703f, 0.0f, 0.75f, 0.0f)
        .C(0.797f, 0.0f, 0.84f, 0.017f, 0.877f, 0.046f)
        .C(0.914f, 0.075f, 0.945f, 0.117f, 0.966f, 0.167f)
        .C(0.988f, 0.218f, 1.0f, 0.277f, 1.0f, 0.34f)
        .C(1.0f, 0.42f, 0.97f, 0.488f, 0.93f, 0.546f)
        .C(0.891f, 0.604f, 0.841f, 0.652f, 0.8f, 0.69f)
        .L(0.62f, 0.86f)
        .C(0.589f, 0.89f, 0.558f, 0.912f, 0.536f, 0.934f)
        .C(0.514f, 0.955f, 0.5f, 0.975f, 0.5f, 1.0f)
        .C(0.5f, 0.95f, 0.443f, 0.919f, 0.38f, 0.86f)
        .C(0.32f, 0.803f, 0.26f, 0.747f, 0.2f, 0.69f)
        .C(0.173f, 0.664f, 0.142f, 0.635f, 0.112f, 0.601f)
        .C(0.083f, 0.567f, 0.054f, 0.528f, 0.034f, 0.485f)
        .C(0.013f, 0.442f, 0.0f, 0.393f, 0.0f, 0.34f);
    // clang-format on
    return outline;
}

// The heart leaning left, clockwise from its left-most point.
const TOutlineNotation &Herz02LOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.0f, 0.273f)
        .C(0.0f, 0.193f, 0.025f, 0.128f, 0.076f, 0.077f)
        .C(0.126f, 0.026f, 0.19f, 0.0f, 0.265f, 0.0f)
        .C(0.317f, 0.0f, 0.365f, 0.014f, 0.409f, 0.043f)
        .C(0.457f, 0.074f, 0.488f, 0.115f, 0.501f, 0.165f)
        .C(0.554f, 0.055f, 0.632f, 0.0f, 0.736f, 0.0f)
        .C(0.805f, 0.0f, 0.866f, 0.024f, 0.918f, 0.072f)
        .C(0.973f, 0.122f, 1.0f, 0.183f, 1.0f, 0.256f)
        .C(1.0f, 0.402f, 0.913f, 0.552f, 0.739f, 0.705f)
        .C(0.618f, 0.811f, 0.467f, 0.91f, 0.288f, 1.0f)
        .C(0.294f, 0.964f, 0.298f, 0.929f, 0.298f, 0.896f)
        .C(0.298f, 0.811f, 0.272f, 0.733f, 0.221f, 0.663f)
        .C(0.173f, 0.607f, 0.125f, 0.551f, 0.077f, 0.496f)
        .C(0.026f, 0.428f, 0.0f, 0.354f, 0.0f, 0.273f);
    // clang-format on
    return outline;
}
// Five petals, one at the top, clockwise from the top petal's highest point.
const TOutlineNotation &Blume01Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.499f, 0.0f)
        .C(0.521f, 0.0f, 0.542f, 0.003f, 0.563f, 0.01f)
        .C(0.583f, 0.016f, 0.603f, 0.026f, 0.621f, 0.038f)
        .C(0.639f, 0.05f, 0.654f, 0.065f, 0.668f, 0.082f)
        .C(0.681f, 0.099f, 0.692f, 0.118f, 0.7f, 0.138f)
        .C(0.707f, 0.158f, 0.712f, 0.179f, 0.714f, 0.201f)
        .L(0.739f, 0.22f)
        .C(0.764f, 0.214f, 0.79f, 0.214f, 0.815f, 0.217f)
        .C(0.841f, 0.221f, 0.865f, 0.229f, 0.888f, 0.241f)
        .C(0.91f, 0.253f, 0.931f, 0.27f, 0.947f, 0.289f)
        .C(0.964f, 0.308f, 0.977f, 0.331f, 0.986f, 0.355f)
        .C(0.995f, 0.379f, 1.0f, 0.404f, 1.0f, 0.43f)
        .C(1.0f, 0.458f, 0.994f, 0.486f, 0.983f, 0.513f)
        .C(0.973f, 0.539f, 0.957f, 0.563f, 0.937f, 0.583f)
        .C(0.916f, 0.603f, 0.893f, 0.618f, 0.866f, 0.629f)
        .L(0.853f, 0.632f)
        .L(0.849f, 0.647f)
        .L(0.858f, 0.658f)
        .C(0.877f, 0.683f, 0.89f, 0.713f, 0.896f, 0.744f)
        .C(0.902f, 0.775f, 0.901f, 0.807f, 0.893f, 0.838f)
        .C(0.886f, 0.869f, 0.871f, 0.897f, 0.851f, 0.922f)
        .C(0.831f, 0.946f, 0.805f, 0.966f, 0.777f, 0.979f)
        .C(0.748f, 0.993f, 0.717f, 1.0f, 0.685f, 1.0f)
        .C(0.652f, 1.0f, 0.62f, 0.992f, 0.59f, 0.978f)
        .C(0.561f, 0.963f, 0.535f, 0.942f, 0.515f, 0.916f)
        .L(0.507f, 0.916f)
        .C(0.504f, 0.911f, 0.52f, 0.904f, 0.5f, 0.904f)
        .C(0.48f, 0.904f, 0.496f, 0.911f, 0.493f, 0.916f)
        .L(0.485f, 0.916f)
        .C(0.472f, 0.934f, 0.456f, 0.949f, 0.438f, 0.961f)
        .C(0.42f, 0.974f, 0.4f, 0.984f, 0.379f, 0.99f)
        .C(0.359f, 0.997f, 0.337f, 1.0f, 0.315f, 1.0f)
        .C(0.283f, 1.0f, 0.252f, 0.993f, 0.223f, 0.979f)
        .C(0.195f, 0.966f, 0.169f, 0.946f, 0.149f, 0.922f)
        .C(0.129f, 0.897f, 0.114f, 0.869f, 0.107f, 0.838f)
        .C(0.099f, 0.807f, 0.098f, 0.775f, 0.104f, 0.744f)
        .C(0.11f, 0.713f, 0.123f, 0.683f, 0.142f, 0.658f)
        .C(0.139f, 0.648f, 0.136f, 0.639f, 0.134f, 0.629f)
        .C(0.114f, 0.621f, 0.096f, 0.61f, 0.079f, 0.597f)
        .C(0.063f, 0.583f, 0.048f, 0.568f, 0.037f, 0.55f)
        .C(0.025f, 0.532f, 0.016f, 0.513f, 0.009f, 0.493f)
        .C(0.003f, 0.472f, 0.0f, 0.451f, 0.0f, 0.43f)
        .C(0.0f, 0.404f, 0.005f, 0.379f, 0.013f, 0.355f)
        .C(0.022f, 0.331f, 0.035f, 0.309f, 0.052f, 0.29f)
        .C(0.069f, 0.27f, 0.089f, 0.254f, 0.111f, 0.242f)
        .C(0.133f, 0.229f, 0.158f, 0.221f, 0.183f, 0.217f)
        .C(0.208f, 0.214f, 0.234f, 0.214f, 0.259f, 0.22f)
        .C(0.267f, 0.213f, 0.276f, 0.207f, 0.285f, 0.2f)
        .C(0.286f, 0.182f, 0.289f, 0.165f, 0.295f, 0.148f)
        .C(0.3f, 0.13f, 0.308f, 0.114f, 0.318f, 0.099f)
        .C(0.328f, 0.084f, 0.339f, 0.07f, 0.352f, 0.058f)
        .C(0.365f, 0.046f, 0.38f, 0.035f, 0.396f, 0.026f)
        .C(0.412f, 0.018f, 0.428f, 0.011f, 0.446f, 0.007f)
        .C(0.463f, 0.002f, 0.481f, 0.0f, 0.499f, 0.0f);
    // clang-format on
    return outline;
}

// The signpost arrow pointing up, clockwise from the rounded bottom-left corner of its plate.
const TOutlineNotation &Pfeil01OOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.032f, 0.976f)
        .C(0.012f, 0.961f, 0.0f, 0.94f, 0.0f, 0.918f)
        .L(0.0f, 0.537f)
        .C(0.0f, 0.515f, 0.012f, 0.494f, 0.032f, 0.479f)
        .C(0.052f, 0.464f, 0.08f, 0.455f, 0.109f, 0.455f)
        .L(0.36f, 0.455f)
        .C(0.382f, 0.455f, 0.4f, 0.437f, 0.4f, 0.415f)
        .C(0.4f, 0.404f, 0.4f, 0.392f, 0.4f, 0.381f)
        .C(0.4f, 0.37f, 0.4f, 0.358f, 0.4f, 0.347f)
        .C(0.4f, 0.325f, 0.382f, 0.307f, 0.36f, 0.307f)
        .L(0.048f, 0.307f)
        .C(0.043f, 0.307f, 0.038f, 0.305f, 0.034f, 0.301f)
        .C(0.03f, 0.297f, 0.028f, 0.292f, 0.028f, 0.287f)
        .C(0.028f, 0.285f, 0.028f, 0.282f, 0.029f, 0.28f)
        .C(0.03f, 0.278f, 0.031f, 0.276f, 0.033f, 0.274f)
        .C(0.034f, 0.272f, 0.036f, 0.271f, 0.038f, 0.27f)
        .L(0.485f, 0.004f)
        .C(0.487f, 0.003f, 0.489f, 0.002f, 0.492f, 0.001f)
        .C(0.495f, 0.0f, 0.497f, 0.0f, 0.5f, 0.0f)
        .C(0.503f, 0.0f, 0.505f, 0.0f, 0.508f, 0.001f)
        .C(0.511f, 0.002f, 0.513f, 0.003f, 0.515f, 0.004f)
        .L(0.962f, 0.27f)
        .C(0.964f, 0.271f, 0.966f, 0.272f, 0.967f, 0.274f)
        .C(0.969f, 0.276f, 0.97f, 0.278f, 0.971f, 0.28f)
        .C(0.972f, 0.282f, 0.972f, 0.285f, 0.972f, 0.287f)
        .C(0.972f, 0.292f, 0.97f, 0.297f, 0.966f, 0.301f)
        .C(0.962f, 0.305f, 0.957f, 0.307f, 0.952f, 0.307f)
        .C(0.848f, 0.307f, 0.744f, 0.307f, 0.64f, 0.307f)
        .C(0.618f, 0.307f, 0.6f, 0.325f, 0.6f, 0.347f)
        .C(0.6f, 0.358f, 0.6f, 0.37f, 0.6f, 0.381f)
        .C(0.6f, 0.392f, 0.6f, 0.404f, 0.6f, 0.415f)
        .C(0.6f, 0.437f, 0.618f, 0.455f, 0.64f, 0.455f)
        .L(0.891f, 0.455f)
        .C(0.92f, 0.455f, 0.948f, 0.464f, 0.968f, 0.479f)
        .C(0.988f, 0.494f, 1.0f, 0.515f, 1.0f, 0.537f)
        .L(1.0f, 0.918f)
        .C(1.0f, 0.94f, 0.988f, 0.961f, 0.968f, 0.976f)
        .C(0.948f, 0.991f, 0.92f, 1.0f, 0.891f, 1.0f)
        .C(0.87f, 1.0f, 0.849f, 1.0f, 0.828f, 1.0f)
        .L(0.695f, 1.0f)
        .L(0.563f, 1.0f)
        .C(0.521f, 1.0f, 0.479f, 1.0f, 0.437f, 1.0f)
        .L(0.344f, 1.0f)
        .L(0.266f, 1.0f)
        .L(0.172f, 1.0f)
        .C(0.151f, 1.0f, 0.13f, 1.0f, 0.109f, 1.0f)
        .C(0.08f, 1.0f, 0.052f, 0.991f, 0.032f, 0.976f);
    // clang-format on
    return outline;
}

// The drop, clockwise from its left-most point.
const TOutlineNotation &TropfenOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.0f, 0.67f)
        .C(0.0f, 0.588f, 0.055f, 0.506f, 0.165f, 0.424f)
        .L(0.202f, 0.397f)
        .C(0.286f, 0.333f, 0.349f, 0.274f, 0.39f, 0.22f)
        .C(0.431f, 0.165f, 0.468f, 0.092f, 0.499f, 0.0f)
        .C(0.532f, 0.092f, 0.569f, 0.165f, 0.61f, 0.22f)
        .C(0.651f, 0.274f, 0.714f, 0.333f, 0.798f, 0.397f)
        .L(0.835f, 0.424f)
        .C(0.945f, 0.506f, 1.0f, 0.588f, 1.0f, 0.67f)
        .C(1.0f, 0.76f, 0.951f, 0.838f, 0.853f, 0.903f)
        .C(0.754f, 0.968f, 0.637f, 1.0f, 0.499f, 1.0f)
        .C(0.363f, 1.0f, 0.246f, 0.968f, 0.147f, 0.903f)
        .C(0.049f, 0.838f, 0.0f, 0.76f, 0.0f, 0.67f);
    // clang-format on
    return outline;
}

// The hearts, the flower, the arrows and the drop, each a written outline with its deform kind,
// side lists and inner rectangle.
std::vector<TCatalogueKind> HeartKinds()
{
    using K = TCatalogueKind;
    // The first side list holds the top parts and the third the bottom parts; the other two stay
    // empty. In the upright heart, parts 0 to 10 lead from (0, 0.34) over both lobes to (1, 0.34),
    // and parts 11 to 20 lead back through the tip. Straight runs count too, here part 13. Adding
    // or removing a part in an outline shifts the numbers behind it, so the lists must be
    // renumbered with it. Inner rectangles are left, top, width and height: 0.08 and 0.84 leave a
    // margin of 0.08 on either side.
    return {
        K::Made(esfHerz01, [](TGPExtPolygon &Outline) { Herz01Outline().AddTo(Outline); })
            .Warp(edkHorz)
            .Sides({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                   {})
            .InnerSized(0.08f, 0.27f, 0.84f, 0.33f),
        K::Made(esfHerz02L, [](TGPExtPolygon &Outline) { Herz02LOutline().AddTo(Outline); })
            .Warp(edkHorz)
            .Sides({0, 1, 2, 3, 4, 5, 6}, {}, {7, 8, 9, 10, 11, 12}, {})
            .InnerSized(0.08f, 0.15f, 0.84f, 0.36f),
        // The mirror image of the left-leaning heart. Its side lists are not the mirrored ones: the
        // part rising from the left-most point counts to the bottom side, as stored layouts have
        // it.
        K::Made(esfHerz02R,
                [](TGPExtPolygon &Outline) {
                    // Mirroring alone would make the path run counter-clockwise, so it is reversed
                    // to run clockwise like the written outlines. The path is closed, so it still
                    // starts at the mirrored start point, (1, 0.273). Reversing also renumbers the
                    // thirteen parts: old part n becomes 12 - n. Old part 12 is now part 0, going
                    // down from the right-most point, and old part 6 is now part 6, going up from
                    // (0, 0.256) to (0.082, 0.072). That part 6 is the one the bottom list
                    // includes. The inner rectangle needs no change because it is centred on x =
                    // 0.5.
                    Herz02LOutline().Mapped(MirrorLeftRight).Reversed().AddTo(Outline);
                })
            .Warp(edkHorz)
            .Sides({7, 8, 9, 10, 11, 12}, {}, {0, 1, 2, 3, 4, 5, 6}, {})
            .InnerSized(0.08f, 0.15f, 0.84f, 0.36f),
        K::Made(esfBlume01, [](TGPExtPolygon &Outline) { Blume01Outline().AddTo(Outline); })
            .InnerSized(0.07f, 0.35f, 0.86f, 0.23f),
        K::Made(esfPfeil01O, [](TGPExtPolygon &Outline) { Pfeil01OOutline().AddTo(Outline); })
            .InnerSized(0.03f, 0.55f, 0.94f, 0.4f),
        // The other directions turn the upward arrow part for part; their text rectangles are the
        // turned plate.
        K::Made(
            esfPfeil01R,
            [](TGPExtPolygon &Outline) { Pfeil01OOutline().Mapped(TurnClockwise).AddTo(Outline); })
            .InnerSized(0.05f, 0.03f, 0.4f, 0.94f),
        K::Made(esfPfeil01U,
                [](TGPExtPolygon &Outline) { Pfeil01OOutline().Mapped(Turn180).AddTo(Outline); })
            .InnerSized(0.03f, 0.05f, 0.94f, 0.4f),
        K::Made(esfPfeil01L,
                [](TGPExtPolygon &Outline) {
                    // A turn keeps the direction of travel, unlike a mirror image, so no reversal
                    // is needed and part numbers stay those of the upward arrow. A point (x, y)
                    // goes to (y, 1 - x), which takes the tip from (0.5, 0) to (0, 0.5). The
                    // rectangle follows the same rule: the upward one spans x 0.03 to 0.97 and y
                    // 0.55 to 0.95, so the turned one spans x 0.55 to 0.95 and y 0.03 to 0.97. If
                    // the upward rectangle changes, the three turned ones must be worked out
                    // again.
                    Pfeil01OOutline().Mapped(TurnCounterClockwise).AddTo(Outline);
                })
            .InnerSized(0.55f, 0.03f, 0.4f, 0.94f),
        K::Made(esfTropfen, [](TGPExtPolygon &Outline) { TropfenOutline().AddTo(Outline); })
            .Warp(edkHorz)
            .Sides({0, 1, 2, 3, 4, 5, 6, 7}, {}, {8, 9, 10, 11}, {})
            .InnerSized(0.14f, 0.44f, 0.72f, 0.47f),
    };
}

} // namespace

// Hands the whole list to the catalogue in one call. A new kind therefore needs only another entry
// in the list above, with no further call here. The entries carry their drawing code as lambdas
// without captures, which reach the outlines through the outline functions. Because those outlines
// are function statics rather than global objects, this function does not depend on the order in
// which global objects of different source files are initialised.
void RegisterHeartShapes()
{
    // The list is built afresh for this call and is a temporary that ends with the statement, so
    // no pointer or reference into it may be kept beyond it. The lambdas inside hold no state of
    // their own, so copies of them stay usable after the list is gone. Calling this function again
    // would build and hand over the same nine kinds once more, while the written outlines would
    // still exist only once each.
    RegisterCatalogueKinds(HeartKinds());
}

} // namespace opv
