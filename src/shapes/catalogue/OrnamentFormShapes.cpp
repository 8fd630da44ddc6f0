/*
 * Supplies seven ornamental outlines in the unit square and registers each as a kind whose parts
 * come from a written outline. Six are complete point lists that finish on the very point they
 * start from, which closes them without an extra part. The seventh is assembled from one quarter
 * by mirroring, reversing and joining. Each outline lives in a function-local static, and the
 * table holds only the functions, so an outline is built when its function is first called and
 * then shared by later calls. The parts run clockwise throughout, and a changed start point must
 * be changed at the end of its list too.
 */
#include "shapes/catalogue/OrnamentFormShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/NotationKinds.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <cstddef>
#include <vector>

namespace opv {

namespace {

// The lens on its side with its side points cut off, clockwise from the lower end of the right
// edge.
const TOutlineNotation &Form18Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.628f)
        .C(0.841f, 0.876f, 0.675f, 1.0f, 0.501f, 1.0f)
        .C(0.331f, 1.0f, 0.165f, 0.883f, 0.0f, 0.649f)
        .L(0.0f, 0.351f)
        .C(0.165f, 0.117f, 0.331f, 0.0f, 0.501f, 0.0f)
        .C(0.675f, 0.0f, 0.841f, 0.124f, 1.0f, 0.372f)
        .L(1.0f, 0.628f);
    // clang-format on
    return outline;
}

// The label with six rounded teeth in each row, clockwise from just above the right notch. The
// upper half retraces the lower one turned half way round; the halves are split at different
// places in the notches, and the first straight part of the top row's last tooth is a curve
// that runs straight.
const TOutlineNotation &Form19Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.987f, 0.465f)
        .C(0.984f, 0.475f, 0.981f, 0.485f, 0.977f, 0.494f)
        .C(0.976f, 0.497f, 0.975f, 0.499f, 0.975f, 0.5f)
        .L(0.975f, 0.504f)
        .C(0.979f, 0.515f, 0.976f, 0.528f, 0.978f, 0.54f)
        .C(0.98f, 0.555f, 0.984f, 0.57f, 0.987f, 0.585f)
        .C(0.989f, 0.597f, 0.992f, 0.608f, 0.994f, 0.62f)
        .C(0.995f, 0.63f, 0.996f, 0.639f, 0.996f, 0.649f)
        .C(0.996f, 0.658f, 0.996f, 0.666f, 0.995f, 0.675f)
        .C(0.994f, 0.683f, 0.993f, 0.692f, 0.992f, 0.7f)
        .C(0.991f, 0.708f, 0.99f, 0.717f, 0.987f, 0.725f)
        .C(0.986f, 0.727f, 0.985f, 0.729f, 0.983f, 0.731f)
        .C(0.981f, 0.733f, 0.979f, 0.735f, 0.976f, 0.735f)
        .L(0.95f, 0.733f)
        .C(0.942f, 0.732f, 0.933f, 0.73f, 0.925f, 0.728f)
        .L(0.905f, 0.724f)
        .C(0.901f, 0.723f, 0.897f, 0.72f, 0.892f, 0.72f)
        .C(0.884f, 0.743f, 0.877f, 0.766f, 0.869f, 0.79f)
        .L(0.859f, 0.822f)
        .L(0.848f, 0.856f)
        .C(0.843f, 0.871f, 0.848f, 0.89f, 0.837f, 0.89f)
        .C(0.83f, 0.89f, 0.835f, 0.888f, 0.828f, 0.881f)
        .L(0.812f, 0.867f)
        .L(0.797f, 0.852f)
        .C(0.779f, 0.836f, 0.767f, 0.823f, 0.765f, 0.823f)
        .C(0.759f, 0.843f, 0.753f, 0.862f, 0.748f, 0.881f)
        .L(0.739f, 0.909f)
        .L(0.73f, 0.937f)
        .C(0.724f, 0.957f, 0.715f, 0.966f, 0.704f, 0.966f)
        .C(0.697f, 0.966f, 0.691f, 0.962f, 0.685f, 0.954f)
        .L(0.672f, 0.934f)
        .L(0.66f, 0.915f)
        .C(0.643f, 0.888f, 0.634f, 0.875f, 0.632f, 0.875f)
        .C(0.623f, 0.892f, 0.614f, 0.909f, 0.605f, 0.926f)
        .L(0.593f, 0.95f)
        .L(0.58f, 0.975f)
        .C(0.574f, 0.986f, 0.578f, 1.0f, 0.567f, 1.0f)
        .C(0.56f, 1.0f, 0.564f, 0.994f, 0.558f, 0.986f)
        .L(0.544f, 0.962f)
        .L(0.529f, 0.939f)
        .C(0.513f, 0.913f, 0.502f, 0.891f, 0.5f, 0.891f)
        .L(0.499f, 0.891f)
        .C(0.488f, 0.907f, 0.478f, 0.924f, 0.467f, 0.94f)
        .L(0.443f, 0.978f)
        .C(0.437f, 0.988f, 0.44f, 1.0f, 0.429f, 1.0f)
        .C(0.422f, 1.0f, 0.425f, 0.992f, 0.42f, 0.984f)
        .L(0.406f, 0.956f)
        .L(0.391f, 0.929f)
        .C(0.375f, 0.899f, 0.364f, 0.874f, 0.362f, 0.874f)
        .C(0.352f, 0.886f, 0.343f, 0.899f, 0.333f, 0.911f)
        .L(0.32f, 0.929f)
        .L(0.306f, 0.947f)
        .C(0.3f, 0.955f, 0.303f, 0.965f, 0.292f, 0.965f)
        .C(0.285f, 0.965f, 0.288f, 0.955f, 0.284f, 0.946f)
        .L(0.27f, 0.914f)
        .L(0.257f, 0.884f)
        .C(0.241f, 0.849f, 0.231f, 0.82f, 0.229f, 0.82f)
        .L(0.209f, 0.839f)
        .L(0.192f, 0.856f)
        .L(0.175f, 0.872f)
        .C(0.169f, 0.878f, 0.173f, 0.885f, 0.162f, 0.885f)
        .C(0.156f, 0.885f, 0.151f, 0.879f, 0.146f, 0.868f)
        .C(0.139f, 0.853f, 0.133f, 0.836f, 0.128f, 0.82f)
        .C(0.123f, 0.803f, 0.118f, 0.78f, 0.113f, 0.757f)
        .C(0.108f, 0.735f, 0.106f, 0.722f, 0.103f, 0.714f)
        .C(0.097f, 0.717f, 0.092f, 0.725f, 0.085f, 0.726f)
        .L(0.06f, 0.73f)
        .L(0.032f, 0.731f)
        .C(0.027f, 0.731f, 0.022f, 0.731f, 0.018f, 0.729f)
        .C(0.015f, 0.728f, 0.013f, 0.726f, 0.011f, 0.723f)
        .C(0.007f, 0.718f, 0.006f, 0.711f, 0.004f, 0.705f)
        .C(0.002f, 0.697f, 0.0f, 0.688f, 0.0f, 0.679f)
        .C(0.0f, 0.666f, 0.001f, 0.653f, 0.002f, 0.64f)
        .C(0.003f, 0.627f, 0.004f, 0.613f, 0.006f, 0.6f)
        .L(0.009f, 0.578f)
        .L(0.011f, 0.556f)
        .C(0.011f, 0.548f, 0.012f, 0.535f, 0.016f, 0.527f)
        .C(0.017f, 0.519f, 0.019f, 0.514f, 0.023f, 0.506f)
        .C(0.024f, 0.503f, 0.025f, 0.501f, 0.025f, 0.5f)
        .L(0.025f, 0.496f)
        .C(0.021f, 0.485f, 0.024f, 0.472f, 0.022f, 0.46f)
        .C(0.02f, 0.445f, 0.016f, 0.43f, 0.013f, 0.415f)
        .C(0.011f, 0.403f, 0.008f, 0.392f, 0.006f, 0.38f)
        .C(0.005f, 0.37f, 0.004f, 0.361f, 0.004f, 0.351f)
        .C(0.004f, 0.342f, 0.004f, 0.334f, 0.005f, 0.325f)
        .C(0.006f, 0.317f, 0.007f, 0.308f, 0.008f, 0.3f)
        .C(0.009f, 0.292f, 0.01f, 0.283f, 0.013f, 0.275f)
        .C(0.014f, 0.273f, 0.015f, 0.271f, 0.017f, 0.269f)
        .C(0.019f, 0.267f, 0.021f, 0.265f, 0.024f, 0.265f)
        .L(0.05f, 0.267f)
        .C(0.058f, 0.268f, 0.067f, 0.27f, 0.075f, 0.272f)
        .L(0.095f, 0.276f)
        .C(0.099f, 0.277f, 0.103f, 0.28f, 0.108f, 0.28f)
        .C(0.116f, 0.257f, 0.123f, 0.234f, 0.131f, 0.21f)
        .L(0.141f, 0.178f)
        .L(0.152f, 0.144f)
        .C(0.157f, 0.129f, 0.152f, 0.11f, 0.163f, 0.11f)
        .C(0.17f, 0.11f, 0.165f, 0.112f, 0.172f, 0.119f)
        .L(0.188f, 0.133f)
        .L(0.203f, 0.148f)
        .C(0.221f, 0.164f, 0.233f, 0.177f, 0.235f, 0.177f)
        .C(0.241f, 0.157f, 0.247f, 0.138f, 0.252f, 0.119f)
        .L(0.261f, 0.091f)
        .L(0.27f, 0.063f)
        .C(0.276f, 0.043f, 0.285f, 0.034f, 0.296f, 0.034f)
        .C(0.303f, 0.034f, 0.309f, 0.038f, 0.315f, 0.046f)
        .L(0.328f, 0.066f)
        .L(0.34f, 0.085f)
        .C(0.357f, 0.112f, 0.366f, 0.125f, 0.368f, 0.125f)
        .C(0.377f, 0.108f, 0.386f, 0.091f, 0.395f, 0.074f)
        .L(0.407f, 0.05f)
        .L(0.42f, 0.025f)
        .C(0.426f, 0.014f, 0.422f, 0.0f, 0.433f, 0.0f)
        .C(0.44f, 0.0f, 0.436f, 0.006f, 0.442f, 0.014f)
        .L(0.456f, 0.038f)
        .L(0.471f, 0.061f)
        .C(0.487f, 0.087f, 0.498f, 0.109f, 0.5f, 0.109f)
        .L(0.501f, 0.109f)
        .C(0.512f, 0.093f, 0.522f, 0.076f, 0.532f, 0.06f)
        .L(0.557f, 0.022f)
        .C(0.563f, 0.012f, 0.56f, 0.0f, 0.571f, 0.0f)
        .C(0.578f, 0.0f, 0.575f, 0.008f, 0.58f, 0.016f)
        .L(0.594f, 0.044f)
        .L(0.609f, 0.071f)
        .C(0.625f, 0.101f, 0.636f, 0.126f, 0.638f, 0.126f)
        .C(0.648f, 0.114f, 0.657f, 0.101f, 0.667f, 0.089f)
        .L(0.68f, 0.071f)
        .L(0.694f, 0.053f)
        .C(0.7f, 0.045f, 0.697f, 0.035f, 0.708f, 0.035f)
        .C(0.715f, 0.035f, 0.712f, 0.045f, 0.716f, 0.054f)
        .L(0.73f, 0.086f)
        .L(0.743f, 0.116f)
        .C(0.759f, 0.151f, 0.769f, 0.18f, 0.771f, 0.18f)
        .C(0.778f, 0.174f, 0.784f, 0.167f, 0.791f, 0.161f)
        .L(0.808f, 0.144f)
        .L(0.825f, 0.128f)
        .C(0.831f, 0.122f, 0.827f, 0.115f, 0.838f, 0.115f)
        .C(0.844f, 0.115f, 0.849f, 0.121f, 0.854f, 0.132f)
        .C(0.861f, 0.147f, 0.867f, 0.164f, 0.872f, 0.18f)
        .C(0.877f, 0.197f, 0.882f, 0.22f, 0.887f, 0.243f)
        .C(0.892f, 0.265f, 0.894f, 0.278f, 0.897f, 0.286f)
        .C(0.903f, 0.283f, 0.908f, 0.275f, 0.915f, 0.274f)
        .L(0.94f, 0.27f)
        .L(0.968f, 0.269f)
        .C(0.973f, 0.269f, 0.978f, 0.269f, 0.982f, 0.271f)
        .C(0.985f, 0.272f, 0.987f, 0.274f, 0.989f, 0.277f)
        .C(0.993f, 0.282f, 0.994f, 0.289f, 0.996f, 0.295f)
        .C(0.998f, 0.303f, 1.0f, 0.312f, 1.0f, 0.321f)
        .C(1.0f, 0.334f, 0.999f, 0.347f, 0.998f, 0.36f)
        .C(0.997f, 0.373f, 0.996f, 0.387f, 0.994f, 0.4f)
        .L(0.991f, 0.422f)
        .L(0.989f, 0.444f)
        .C(0.988f, 0.451f, 0.989f, 0.458f, 0.987f, 0.465f);
    // clang-format on
    return outline;
}

// The label with pointed teeth, laid out like the one with rounded teeth and drawn on its own. Its
// upper half has one part more: a straight part of length zero before the top row's middle one.
const TOutlineNotation &Form20Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.997f, 0.408f)
        .C(0.999f, 0.427f, 0.989f, 0.46f, 0.982f, 0.481f)
        .C(0.979f, 0.49f, 0.976f, 0.498f, 0.975f, 0.5f)
        .C(0.975f, 0.503f, 0.975f, 0.507f, 0.975f, 0.51f)
        .C(0.985f, 0.55f, 0.996f, 0.6f, 0.996f, 0.66f)
        .C(0.996f, 0.68f, 0.997f, 0.7f, 0.994f, 0.717f)
        .C(0.99f, 0.723f, 0.978f, 0.725f, 0.967f, 0.724f)
        .C(0.94f, 0.723f, 0.912f, 0.71f, 0.894f, 0.706f)
        .C(0.892f, 0.708f, 0.89f, 0.711f, 0.89f, 0.711f)
        .C(0.884f, 0.735f, 0.879f, 0.765f, 0.875f, 0.79f)
        .C(0.868f, 0.823f, 0.86f, 0.857f, 0.853f, 0.89f)
        .C(0.825f, 0.862f, 0.796f, 0.834f, 0.768f, 0.806f)
        .C(0.766f, 0.807f, 0.764f, 0.808f, 0.764f, 0.808f)
        .C(0.748f, 0.861f, 0.73f, 0.914f, 0.711f, 0.967f)
        .C(0.686f, 0.932f, 0.66f, 0.895f, 0.635f, 0.855f)
        .C(0.632f, 0.856f, 0.631f, 0.856f, 0.63f, 0.856f)
        .C(0.61f, 0.904f, 0.589f, 0.952f, 0.569f, 1.0f)
        .C(0.546f, 0.957f, 0.523f, 0.914f, 0.5f, 0.871f)
        .L(0.495f, 0.871f)
        .C(0.472f, 0.914f, 0.449f, 0.957f, 0.426f, 1.0f)
        .C(0.406f, 0.952f, 0.385f, 0.904f, 0.365f, 0.856f)
        .C(0.362f, 0.855f, 0.36f, 0.854f, 0.36f, 0.854f)
        .C(0.335f, 0.891f, 0.309f, 0.928f, 0.284f, 0.965f)
        .C(0.267f, 0.912f, 0.249f, 0.859f, 0.232f, 0.806f)
        .C(0.23f, 0.804f, 0.227f, 0.803f, 0.227f, 0.803f)
        .C(0.213f, 0.817f, 0.198f, 0.831f, 0.184f, 0.845f)
        .C(0.17f, 0.859f, 0.155f, 0.874f, 0.142f, 0.886f)
        .C(0.135f, 0.855f, 0.127f, 0.82f, 0.123f, 0.79f)
        .C(0.119f, 0.76f, 0.112f, 0.73f, 0.106f, 0.706f)
        .C(0.104f, 0.704f, 0.102f, 0.701f, 0.102f, 0.701f)
        .C(0.085f, 0.71f, 0.058f, 0.722f, 0.033f, 0.722f)
        .C(0.02f, 0.723f, 0.005f, 0.719f, 0.002f, 0.708f)
        .C(0.0f, 0.69f, 0.0f, 0.67f, 0.0f, 0.649f)
        .C(0.0f, 0.625f, 0.001f, 0.61f, 0.003f, 0.592f)
        .C(0.001f, 0.578f, 0.007f, 0.558f, 0.011f, 0.541f)
        .C(0.016f, 0.52f, 0.023f, 0.504f, 0.025f, 0.5f)
        .C(0.025f, 0.497f, 0.025f, 0.493f, 0.025f, 0.49f)
        .C(0.015f, 0.45f, 0.004f, 0.4f, 0.004f, 0.34f)
        .C(0.004f, 0.32f, 0.003f, 0.3f, 0.006f, 0.283f)
        .C(0.01f, 0.277f, 0.022f, 0.275f, 0.033f, 0.276f)
        .C(0.06f, 0.277f, 0.088f, 0.29f, 0.106f, 0.294f)
        .C(0.108f, 0.292f, 0.11f, 0.289f, 0.11f, 0.289f)
        .C(0.116f, 0.265f, 0.121f, 0.235f, 0.125f, 0.21f)
        .C(0.132f, 0.177f, 0.14f, 0.143f, 0.147f, 0.11f)
        .C(0.175f, 0.138f, 0.204f, 0.166f, 0.232f, 0.194f)
        .C(0.234f, 0.193f, 0.236f, 0.192f, 0.236f, 0.192f)
        .C(0.252f, 0.139f, 0.27f, 0.086f, 0.289f, 0.033f)
        .C(0.314f, 0.068f, 0.34f, 0.105f, 0.365f, 0.145f)
        .C(0.368f, 0.144f, 0.369f, 0.144f, 0.37f, 0.144f)
        .C(0.39f, 0.096f, 0.411f, 0.048f, 0.431f, 0.0f)
        .C(0.454f, 0.043f, 0.477f, 0.086f, 0.5f, 0.129f)
        .L(0.5f, 0.129f)
        .L(0.505f, 0.129f)
        .C(0.528f, 0.086f, 0.551f, 0.043f, 0.574f, 0.0f)
        .C(0.594f, 0.048f, 0.615f, 0.096f, 0.635f, 0.144f)
        .C(0.637f, 0.145f, 0.64f, 0.146f, 0.64f, 0.146f)
        .C(0.665f, 0.109f, 0.691f, 0.072f, 0.716f, 0.035f)
        .C(0.733f, 0.088f, 0.751f, 0.141f, 0.768f, 0.194f)
        .C(0.77f, 0.196f, 0.773f, 0.197f, 0.773f, 0.197f)
        .C(0.787f, 0.183f, 0.802f, 0.169f, 0.816f, 0.155f)
        .C(0.83f, 0.141f, 0.845f, 0.126f, 0.858f, 0.114f)
        .C(0.865f, 0.145f, 0.873f, 0.18f, 0.877f, 0.21f)
        .C(0.881f, 0.24f, 0.888f, 0.27f, 0.894f, 0.294f)
        .C(0.896f, 0.296f, 0.898f, 0.299f, 0.898f, 0.299f)
        .C(0.915f, 0.29f, 0.942f, 0.278f, 0.967f, 0.278f)
        .C(0.98f, 0.277f, 0.995f, 0.281f, 0.998f, 0.292f)
        .C(1.0f, 0.31f, 1.0f, 0.33f, 1.0f, 0.351f)
        .C(1.0f, 0.375f, 0.999f, 0.39f, 0.997f, 0.408f);
    // clang-format on
    return outline;
}

// The oval seal ringed by 25 spikes, clockwise from the lower flank of the right-hand side spike.
const TOutlineNotation &Form22Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.986f, 0.472f)
        .C(0.98f, 0.481f, 0.975f, 0.491f, 0.969f, 0.5f)
        .C(0.97f, 0.546f, 0.961f, 0.591f, 0.945f, 0.635f)
        .C(0.953f, 0.654f, 0.962f, 0.672f, 0.97f, 0.691f)
        .C(0.949f, 0.698f, 0.927f, 0.704f, 0.906f, 0.711f)
        .C(0.894f, 0.728f, 0.881f, 0.745f, 0.867f, 0.76f)
        .C(0.875f, 0.782f, 0.883f, 0.804f, 0.891f, 0.826f)
        .C(0.866f, 0.82f, 0.841f, 0.815f, 0.816f, 0.809f)
        .C(0.806f, 0.816f, 0.797f, 0.824f, 0.787f, 0.831f)
        .C(0.793f, 0.855f, 0.799f, 0.88f, 0.805f, 0.904f)
        .C(0.782f, 0.89f, 0.758f, 0.875f, 0.735f, 0.861f)
        .C(0.727f, 0.865f, 0.718f, 0.87f, 0.708f, 0.874f)
        .C(0.712f, 0.901f, 0.715f, 0.928f, 0.719f, 0.955f)
        .C(0.699f, 0.934f, 0.68f, 0.913f, 0.66f, 0.892f)
        .C(0.651f, 0.895f, 0.641f, 0.898f, 0.632f, 0.9f)
        .C(0.632f, 0.929f, 0.631f, 0.957f, 0.631f, 0.986f)
        .C(0.616f, 0.961f, 0.601f, 0.935f, 0.586f, 0.91f)
        .C(0.577f, 0.911f, 0.567f, 0.913f, 0.558f, 0.914f)
        .C(0.553f, 0.943f, 0.548f, 0.971f, 0.543f, 1.0f)
        .C(0.533f, 0.972f, 0.524f, 0.945f, 0.514f, 0.917f)
        .C(0.509f, 0.917f, 0.505f, 0.917f, 0.5f, 0.919f)
        .C(0.495f, 0.917f, 0.49f, 0.917f, 0.485f, 0.917f)
        .C(0.475f, 0.945f, 0.465f, 0.972f, 0.455f, 1.0f)
        .C(0.45f, 0.971f, 0.446f, 0.943f, 0.441f, 0.914f)
        .C(0.431f, 0.913f, 0.421f, 0.911f, 0.412f, 0.91f)
        .C(0.397f, 0.935f, 0.382f, 0.96f, 0.367f, 0.985f)
        .C(0.367f, 0.957f, 0.366f, 0.928f, 0.366f, 0.9f)
        .C(0.357f, 0.897f, 0.347f, 0.895f, 0.338f, 0.891f)
        .C(0.318f, 0.912f, 0.299f, 0.933f, 0.279f, 0.954f)
        .C(0.283f, 0.927f, 0.286f, 0.9f, 0.29f, 0.873f)
        .C(0.28f, 0.869f, 0.271f, 0.864f, 0.262f, 0.86f)
        .C(0.239f, 0.874f, 0.215f, 0.889f, 0.192f, 0.903f)
        .C(0.198f, 0.878f, 0.205f, 0.854f, 0.211f, 0.829f)
        .C(0.201f, 0.822f, 0.192f, 0.815f, 0.182f, 0.807f)
        .C(0.157f, 0.813f, 0.132f, 0.818f, 0.107f, 0.824f)
        .C(0.115f, 0.802f, 0.123f, 0.781f, 0.131f, 0.759f)
        .C(0.117f, 0.743f, 0.104f, 0.726f, 0.093f, 0.708f)
        .C(0.071f, 0.701f, 0.05f, 0.695f, 0.028f, 0.688f)
        .C(0.037f, 0.669f, 0.045f, 0.651f, 0.054f, 0.632f)
        .C(0.038f, 0.589f, 0.03f, 0.543f, 0.031f, 0.501f)
        .C(0.031f, 0.5f, 0.031f, 0.499f, 0.031f, 0.498f)
        .C(0.023f, 0.487f, 0.015f, 0.476f, 0.007f, 0.465f)
        .C(0.005f, 0.452f, 0.002f, 0.438f, 0.0f, 0.425f)
        .C(0.005f, 0.42f, 0.01f, 0.416f, 0.015f, 0.411f)
        .C(0.024f, 0.409f, 0.033f, 0.407f, 0.042f, 0.405f)
        .C(0.053f, 0.365f, 0.07f, 0.328f, 0.092f, 0.292f)
        .C(0.084f, 0.272f, 0.076f, 0.252f, 0.068f, 0.232f)
        .C(0.092f, 0.232f, 0.116f, 0.232f, 0.14f, 0.232f)
        .C(0.15f, 0.221f, 0.161f, 0.211f, 0.172f, 0.201f)
        .C(0.165f, 0.178f, 0.158f, 0.155f, 0.151f, 0.132f)
        .C(0.175f, 0.142f, 0.2f, 0.152f, 0.224f, 0.162f)
        .C(0.233f, 0.157f, 0.242f, 0.151f, 0.252f, 0.146f)
        .C(0.247f, 0.12f, 0.242f, 0.095f, 0.237f, 0.069f)
        .C(0.259f, 0.087f, 0.28f, 0.104f, 0.302f, 0.122f)
        .C(0.311f, 0.118f, 0.32f, 0.115f, 0.33f, 0.111f)
        .C(0.328f, 0.084f, 0.327f, 0.056f, 0.325f, 0.029f)
        .C(0.342f, 0.052f, 0.36f, 0.075f, 0.377f, 0.098f)
        .C(0.386f, 0.095f, 0.395f, 0.093f, 0.404f, 0.092f)
        .C(0.407f, 0.064f, 0.409f, 0.035f, 0.412f, 0.007f)
        .C(0.42f, 0.034f, 0.428f, 0.06f, 0.436f, 0.087f)
        .C(0.45f, 0.085f, 0.465f, 0.084f, 0.48f, 0.084f)
        .C(0.486f, 0.056f, 0.493f, 0.028f, 0.501f, 0.0f)
        .C(0.508f, 0.028f, 0.514f, 0.056f, 0.521f, 0.084f)
        .C(0.533f, 0.084f, 0.542f, 0.085f, 0.552f, 0.086f)
        .C(0.564f, 0.06f, 0.577f, 0.033f, 0.589f, 0.007f)
        .C(0.592f, 0.035f, 0.594f, 0.064f, 0.597f, 0.092f)
        .C(0.606f, 0.094f, 0.616f, 0.096f, 0.625f, 0.098f)
        .C(0.642f, 0.075f, 0.66f, 0.053f, 0.677f, 0.03f)
        .C(0.675f, 0.057f, 0.674f, 0.085f, 0.672f, 0.112f)
        .C(0.682f, 0.115f, 0.691f, 0.119f, 0.7f, 0.123f)
        .C(0.721f, 0.106f, 0.743f, 0.088f, 0.764f, 0.071f)
        .C(0.759f, 0.096f, 0.755f, 0.122f, 0.75f, 0.147f)
        .C(0.759f, 0.152f, 0.768f, 0.158f, 0.777f, 0.163f)
        .C(0.801f, 0.153f, 0.826f, 0.144f, 0.85f, 0.134f)
        .C(0.843f, 0.157f, 0.836f, 0.179f, 0.829f, 0.202f)
        .C(0.841f, 0.212f, 0.851f, 0.223f, 0.861f, 0.233f)
        .C(0.885f, 0.234f, 0.909f, 0.234f, 0.933f, 0.235f)
        .C(0.925f, 0.255f, 0.917f, 0.275f, 0.909f, 0.295f)
        .C(0.932f, 0.33f, 0.948f, 0.368f, 0.958f, 0.407f)
        .C(0.966f, 0.409f, 0.975f, 0.41f, 0.983f, 0.412f)
        .C(0.989f, 0.418f, 0.994f, 0.424f, 1.0f, 0.43f)
        .C(0.995f, 0.444f, 0.991f, 0.458f, 0.986f, 0.472f);
    // clang-format on
    return outline;
}

// The rhombus with rounded corners, clockwise from its top corner.
const TOutlineNotation &Form23Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.506f, 0.001f)
        .C(0.569f, 0.002f, 0.635f, 0.033f, 0.703f, 0.095f)
        .C(0.746f, 0.135f, 0.798f, 0.196f, 0.859f, 0.279f)
        .C(0.894f, 0.326f, 0.928f, 0.372f, 0.963f, 0.419f)
        .C(0.988f, 0.455f, 1.0f, 0.482f, 1.0f, 0.5f)
        .C(1.0f, 0.518f, 0.988f, 0.545f, 0.963f, 0.581f)
        .C(0.928f, 0.628f, 0.894f, 0.674f, 0.859f, 0.721f)
        .C(0.798f, 0.804f, 0.746f, 0.865f, 0.703f, 0.905f)
        .C(0.635f, 0.967f, 0.569f, 0.998f, 0.506f, 0.999f)
        .C(0.442f, 1.0f, 0.376f, 0.97f, 0.307f, 0.911f)
        .C(0.262f, 0.871f, 0.208f, 0.811f, 0.146f, 0.729f)
        .C(0.079f, 0.641f, 0.043f, 0.593f, 0.038f, 0.587f)
        .C(0.013f, 0.549f, 0.0f, 0.52f, 0.0f, 0.5f)
        .C(0.0f, 0.48f, 0.013f, 0.451f, 0.038f, 0.413f)
        .C(0.043f, 0.407f, 0.079f, 0.359f, 0.146f, 0.271f)
        .C(0.208f, 0.189f, 0.262f, 0.129f, 0.307f, 0.089f)
        .C(0.376f, 0.03f, 0.442f, 0.0f, 0.506f, 0.001f);
    // clang-format on
    return outline;
}

// The upright lens with ogee points, clockwise from the top point.
const TOutlineNotation &Form24Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.502f, 0.0f)
        .C(0.553f, 0.048f, 0.616f, 0.092f, 0.689f, 0.132f)
        .C(0.717f, 0.148f, 0.76f, 0.18f, 0.818f, 0.227f)
        .C(0.848f, 0.249f, 0.891f, 0.281f, 0.946f, 0.325f)
        .C(0.982f, 0.359f, 1.0f, 0.426f, 1.0f, 0.526f)
        .C(1.0f, 0.573f, 0.995f, 0.609f, 0.984f, 0.633f)
        .C(0.976f, 0.652f, 0.962f, 0.669f, 0.942f, 0.684f)
        .C(0.914f, 0.703f, 0.87f, 0.735f, 0.812f, 0.779f)
        .C(0.759f, 0.823f, 0.716f, 0.854f, 0.684f, 0.871f)
        .C(0.649f, 0.89f, 0.624f, 0.904f, 0.609f, 0.914f)
        .C(0.575f, 0.937f, 0.539f, 0.965f, 0.502f, 1.0f)
        .C(0.454f, 0.958f, 0.395f, 0.916f, 0.324f, 0.874f)
        .C(0.3f, 0.861f, 0.257f, 0.828f, 0.195f, 0.777f)
        .C(0.163f, 0.754f, 0.118f, 0.721f, 0.06f, 0.678f)
        .C(0.04f, 0.661f, 0.025f, 0.643f, 0.017f, 0.622f)
        .C(0.006f, 0.595f, 0.0f, 0.558f, 0.0f, 0.509f)
        .C(0.0f, 0.452f, 0.006f, 0.408f, 0.018f, 0.378f)
        .C(0.027f, 0.355f, 0.042f, 0.335f, 0.064f, 0.318f)
        .C(0.094f, 0.298f, 0.14f, 0.265f, 0.201f, 0.219f)
        .C(0.229f, 0.196f, 0.272f, 0.164f, 0.329f, 0.124f)
        .C(0.363f, 0.104f, 0.387f, 0.09f, 0.399f, 0.081f)
        .C(0.431f, 0.06f, 0.465f, 0.033f, 0.502f, 0.0f);
    // clang-format on
    return outline;
}

// The first quarter of the four-pointed ornament, from the top point round the upper right bump to
// the right point.
const TOutlineNotation &Form25FirstQuarter()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.5f, 0.0f)
        .C(0.588f, 0.245f, 0.649f, 0.367f, 0.685f, 0.367f)
        .C(0.695f, 0.367f, 0.705f, 0.358f, 0.714f, 0.34f)
        .C(0.727f, 0.313f, 0.739f, 0.287f, 0.752f, 0.261f)
        .C(0.765f, 0.234f, 0.775f, 0.222f, 0.783f, 0.223f)
        .C(0.792f, 0.224f, 0.8f, 0.234f, 0.808f, 0.252f)
        .C(0.817f, 0.274f, 0.825f, 0.295f, 0.833f, 0.316f)
        .C(0.858f, 0.372f, 0.914f, 0.433f, 1.0f, 0.5f);
    // clang-format on
    return outline;
}

// The four-pointed ornament: the right half is the first quarter followed by its mirror image
// about the horizontal middle, run backward; the left half is the right one mirrored about the
// vertical middle, run backward. As drawn, the outer shoulder of the lower right bump lies at
// y 0.747, not at the image 0.748.
const TOutlineNotation &Form25Outline()
{
    // The outline takes several statements to build, so a lambda called on the spot does the work
    // and the static can still be const. It runs on the first call only, and a thread that arrives
    // meanwhile waits for it to finish. The result has 28 curves, seven for each quarter, and the
    // intermediate outlines disappear when the lambda returns.
    static const TOutlineNotation outline = [] {
        // The quarter runs from (0.5, 0) to (1, 0.5) in seven curves. It is a static of its own,
        // so the reference stays valid after this lambda ends. Form25FirstQuarter must not call
        // back into Form25Outline, because entering a static's initialisation again from inside
        // itself is undefined.
        const TOutlineNotation &first = Form25FirstQuarter();
        // The mirror image alone would run from (0.5, 1) to (1, 0.5), against the direction of
        // travel. Reversing it makes it begin at (1, 0.5), where the first quarter ends, and go on
        // clockwise to the bottom point. The control points of each curve change places as well:
        // the quarter's last curve, with controls (0.858, 0.372) and (0.914, 0.433), becomes the
        // first one here, with (0.914, 0.567) and (0.858, 0.628), and ends at (0.833, 0.684).
        const TOutlineNotation lower = first.Mapped(MirrorTopBottom).Reversed();
        // Only the start point is taken at this stage; the curves follow below. This point, (0.5,
        // 0), matters twice: the first curve leaves from it, and JoinedOutline later takes it from
        // the first piece as the point where the whole ring closes.
        TOutlineNotation right(first.Start());
        // Closing stays off because this is only the upper part of the right half. With it on, the
        // seventh curve would be pulled back to (0.5, 0) instead of ending at the right point (1,
        // 0.5), and the lower quarter would then start from the wrong place.
        AppendParts(right, first);
        // Part i of this list is the image of part 6 - i of the first quarter. Part 0 therefore
        // leaves the right point along the image of the quarter's last curve, and part 6 arrives
        // at the bottom point (0.5, 1) along the image of its first. The indices used in the loop
        // follow this backward numbering, not the order in which the quarter is written.
        const std::vector<TNotationPart> &parts = lower.Parts();
        // This does the work of AppendParts by hand because one end point has to differ from the
        // mirror image. Counting with an index, not ranging over the parts, is what lets the loop
        // recognise that point. The first point of the lower quarter is not copied: its first
        // curve simply leaves from the end of the upper quarter, so the two meet exactly at the
        // right point even if mirroring has rounded a coordinate.
        for (size_t i = 0; i < parts.size(); ++i) {
            // Part 1 is the image of the quarter's curve from (0.808, 0.252) to (0.833, 0.316),
            // run backward, so its plain end would be (0.808, 0.748). Only the end is replaced;
            // the controls stay at the mirrored (0.825, 0.705) and (0.817, 0.726). The next curve
            // needs no matching change, since it starts wherever this one stops. The index is tied
            // to the quarter's division into seven curves: adding or removing a curve after the
            // quarter's sixth one would move the shoulder to another index.
            const TGPPointF end = i == 1 ? MakeGPPointF(0.808f, 0.747f) : parts[i].Pe;
            // Every part is added as a curve without looking at its Curve flag, which holds
            // because the first quarter is written with curves alone and mirroring and reversing
            // it bring in no other kind of part. If a straight part were ever added to the
            // quarter, this line would need the choice between C and L that AppendParts makes.
            // After the last pass the right half has 14 curves and stands at (0.5, 1).
            right.C(parts[i].S1, parts[i].S2, end);
        }
        // The mirrored right half would run down the left side from (0.5, 0) to (0.5, 1), so it is
        // reversed to climb from the bottom point through (0, 0.5) back to the top. The adjusted
        // shoulder is mirrored along with everything else and lands at (0.192, 0.747), which keeps
        // left and right symmetrical while top and bottom differ by that 0.001. As the last piece,
        // the left half has its final end replaced by the exact start, so rounding in the mirrored
        // coordinates cannot leave a gap. The joined outline comes back by value and does not
        // depend on the temporaries in the list.
        return JoinedOutline({right, right.Mapped(MirrorLeftRight).Reversed()});
    }();
    // A reference can be returned because the static outlives the call, and this signature is the
    // one TNotationSource asks for. Each caller gets the same object, and being const it cannot be
    // altered by one drawing to the cost of the next.
    return outline;
}

// The forms take text over the whole square (the inner rectangle from the empty side lists) and
// never warp it.
std::vector<TCatalogueKind> OrnamentFormKinds()
{
    using K = TCatalogueKind;
    // Each row passes the name of an outline function without calling it; NotationParts stores the
    // pointer and calls it each time a polygon is filled. Writing Form18Outline() here would not
    // fit, since that yields an outline and not a source. A further form needs an outline function
    // without parameters that returns a reference to a lasting object, and a row of its own.
    // Because no row adds Sides or Warp, unlike the rows of the notched shapes, renumbering the
    // parts of an outline calls for no change in this table.
    return {
        K::Made(esfForm18, NotationParts(Form18Outline)),
        K::Made(esfForm19, NotationParts(Form19Outline)),
        K::Made(esfForm20, NotationParts(Form20Outline)),
        K::Made(esfForm22, NotationParts(Form22Outline)),
        K::Made(esfForm23, NotationParts(Form23Outline)),
        K::Made(esfForm24, NotationParts(Form24Outline)),
        K::Made(esfForm25, NotationParts(Form25Outline)),
    };
}

} // namespace

// This is the one function here that other code can reach, as the outlines and the table sit in an
// unnamed namespace. The seven kinds are handed to the catalogue only when it is called; nothing
// registers them during static initialisation. Calling it does not itself evaluate the long point
// lists, so a mistake in one of them shows up when that form's parts are made, not at this point.
void RegisterOrnamentFormShapes()
{
    // The table is a temporary that is made again on each call, so a second call would hand over
    // the same seven kinds once more. The outlines would not be duplicated by that, because both
    // sets of rows would point to the same functions and so to the same static objects.
    RegisterCatalogueKinds(OrnamentFormKinds());
}

} // namespace opv
