// The speech bubbles against their table: one row per kind, the outlines given in full point for
// point, the mirrored bubbles against their source, their tails' tips and their text boxes over
// the body.
#include "shapes/catalogue/SpeechBubbleShapes.h"

#include "KindTableChecks.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ExpectPoint;
using namespace test::tables;
namespace outlines = test::outlines;

// Builds bubble kinds by number and compares their outlines and text boxes with expected figures.
// Two table-driven suites run first: a row fixes a kind's part counts, start point, text box and
// direction, and a written case spells out every part of the outline. The single tests then tie
// kinds to each other, checking mirror pairs, the tails' tips and the two octagons. Coordinates
// are fractions of the bubble's box with Y growing downward, so Y 0 is the top edge and Y 1 is
// where the tails end. Several loops step through kind numbers, so they rely on the kinds being
// numbered without gaps.
class SpeechBubbleKindTest : public test::CatalogueRowTest<KindTableRow>
{
};

TEST_P(SpeechBubbleKindTest, BuildsItsRow)
{
    ExpectKindTableRow(GetParam());
}

// The first two numbers count straight and curved parts, the next two give the start point:
// esfSprechBlase09 has six L and eight C in its written outline and starts at (0.786, 0.709). A
// mirrored row has the start X taken from 1, here 1 - 0.786 = 0.214, and runs the other way round.
// The kind number serves as the test's name, and GoogleTest needs those names to be unique, so a
// kind can have only one row.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    SpeechBubbleKindTest,
    ::testing::Values(
        Row(esfSprechBlase07, 7, 0, 0, 0).Inner(0, 0, 1, 0.681f),
        Row(esfSprechBlase08, 7, 0, 1, 0).Inner(0, 0, 1, 0.681f).CounterClockwise(),
        Row(esfSprechBlase09, 6, 8, 0.786, 0.709).Inner(0, 0, 1, 0.709f),
        Row(esfSprechBlase10, 6, 8, 0.214, 0.709).Inner(0, 0, 1, 0.709f).CounterClockwise(),
        Row(esfSprechBlase11, 4, 12, 0.618, 0.738).Inner(0, 0, 1, 0.738f),
        Row(esfSprechBlase12, 4, 12, 0.382, 0.738).Inner(0, 0, 1, 0.738f).CounterClockwise(),
        Row(esfSprechBlase13, 4, 8, 0.408, 0.635).Inner(0, 0, 1, 0.635f),
        Row(esfSprechBlase14, 4, 8, 0.592, 0.635).Inner(0, 0, 1, 0.635f).CounterClockwise(),
        Row(esfSprechBlase15, 11, 0, 1, 0.177).Inner(0, 0, 1, 0.637f),
        Row(esfSprechBlase16, 11, 0, 0, 0.187).Inner(0, 0, 1, 0.637f)),
    [](const auto &info) { return std::to_string(info.param.Kind); });

class SpeechBubbleWrittenTest : public test::CatalogueRowTest<WrittenCase>
{
};

TEST_P(SpeechBubbleWrittenTest, PartForPartAsWritten)
{
    ExpectWrittenCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    SpeechBubbleWrittenTest,
    ::testing::Values(
        WrittenCase {esfSprechBlase07,
                     "start (0, 0); L (1, 0); L (1, 0.681); L (0.777, 0.681); L (0.465, 1); "
                     "L (0.566, 0.681); L (0, 0.681); L (0, 0)"},
        WrittenCase {
            esfSprechBlase09,
            "start (0.786, 0.709); L (0.511, 1); L (0.621, 0.709); L (0.232, 0.709); "
            "C (0.168, 0.709) (0.114, 0.692) (0.068, 0.658); "
            "C (0.023, 0.625) (0, 0.584) (0, 0.535); L (0, 0.173); "
            "C (0, 0.126) (0.023, 0.086) (0.068, 0.051); C (0.114, 0.017) (0.168, 0) (0.232, 0); "
            "L (0.769, 0); C (0.833, 0) (0.888, 0.017) (0.933, 0.051); "
            "C (0.978, 0.086) (1, 0.126) (1, 0.173); L (1, 0.535); "
            "C (1, 0.58) (0.979, 0.62) (0.937, 0.656); "
            "C (0.895, 0.691) (0.844, 0.709) (0.786, 0.709)"},
        WrittenCase {
            esfSprechBlase11,
            "start (0.618, 0.738); L (0.164, 0.738); "
            "C (0.119, 0.738) (0.08, 0.726) (0.048, 0.702); "
            "C (0.016, 0.678) (0, 0.65) (0, 0.618); L (0, 0.118); "
            "C (0, 0.086) (0.016, 0.059) (0.048, 0.035); C (0.08, 0.012) (0.119, 0) (0.164, 0); "
            "L (0.839, 0); C (0.892, 0) (0.932, 0.011) (0.959, 0.034); "
            "C (0.986, 0.056) (1, 0.084) (1, 0.118); L (1, 0.618); "
            "C (1, 0.651) (0.985, 0.68) (0.956, 0.703); "
            "C (0.926, 0.727) (0.886, 0.739) (0.836, 0.74); "
            "C (0.832, 0.807) (0.809, 0.86) (0.769, 0.899); "
            "C (0.728, 0.939) (0.659, 0.972) (0.561, 1); "
            "C (0.613, 0.954) (0.647, 0.906) (0.663, 0.855); "
            "C (0.679, 0.804) (0.665, 0.765) (0.618, 0.738)"},
        WrittenCase {
            esfSprechBlase13,
            "start (0.408, 0.635); L (0.314, 1); L (0.218, 0.635); "
            "C (0.152, 0.635) (0.099, 0.606) (0.059, 0.549); "
            "C (0.02, 0.491) (0, 0.417) (0, 0.327); C (0, 0.237) (0.023, 0.16) (0.07, 0.096); "
            "C (0.117, 0.032) (0.174, 0) (0.24, 0); L (0.76, 0); "
            "C (0.825, 0) (0.881, 0.032) (0.929, 0.096); C (0.976, 0.16) (1, 0.237) (1, 0.327); "
            "C (1, 0.417) (0.976, 0.491) (0.927, 0.549); "
            "C (0.878, 0.606) (0.829, 0.635) (0.778, 0.635); L (0.408, 0.635)"},
        WrittenCase {
            esfSprechBlase15,
            "start (1, 0.177); L (1, 0.478); L (0.822, 0.637); L (0.462, 0.637); L (0.462, 1); "
            "L (0.286, 0.637); L (0.176, 0.637); L (0, 0.49); L (0, 0.177); L (0.206, 0); "
            "L (0.816, 0); L (1, 0.177)"},
        WrittenCase {esfSprechBlase16,
                     "start (0, 0.187); L (0.183, 0); L (0.788, 0); L (1, 0.187); L (1, 0.481); "
                     "L (0.788, 0.627); L (0.712, 0.627); L (0.532, 1); L (0.532, 0.627); "
                     "L (0.183, 0.627); L (0, 0.481); L (0, 0.187)"},
        WrittenCase {esfSprechBlase08,
                     "start (1, 0); L (0, 0); L (0, 0.681); L (0.223, 0.681); L (0.535, 1); "
                     "L (0.434, 0.681); L (1, 0.681); L (1, 0)",
                     WholeOutline, 1e-7}));

using SpeechBubbleShapesTest = test::CatalogueTest;

TEST_F(SpeechBubbleShapesTest, MirroredBubblesKeepTheirSourcesPartOrder)
{
    // The source of each kind listed is the kind numbered one below it. esfSprechBlase16 is absent
    // because it is no mirror image of esfSprechBlase15.
    for (int32_t kind : {int32_t(esfSprechBlase08), int32_t(esfSprechBlase10),
                         int32_t(esfSprechBlase12), int32_t(esfSprechBlase14)}) {
        SCOPED_TRACE(kind);
        // Mirroring with the part order kept turns the direction round: the first part of
        // esfSprechBlase07 runs from (0, 0) to (1, 0), that of esfSprechBlase08 from (1, 0) to (0,
        // 0). That is why the mirrored rows are marked counter-clockwise.
        outlines::ExpectDerived(kind, kind - 1, outlines::MirroredLeftRight, false, 0, 0);
    }
}

// Each tail's tip touches the bottom edge at the listed point, the only part end there; the body
// spans the width from the top edge, and the text box ends at the body's lower edge but for the
// second octagon, whose box reaches 0.01 into its tail.
TEST_F(SpeechBubbleShapesTest, TailTipsAndTextOverTheBody)
{
    // One X per kind, in the order of the kind numbers. The first four pairs each add up to 1, as
    // mirror images must; the octagons' 0.462 and 0.532 do not.
    const double tips[10] = {0.465, 0.535, 0.511, 0.489, 0.561, 0.439, 0.314, 0.686, 0.462, 0.532};
    for (int32_t kind = esfSprechBlase07; kind <= esfSprechBlase16; ++kind) {
        SCOPED_TRACE(kind);
        const TGPExtPolygons bubble(kind);
        const TGPExtPolygon &outline = *bubble.Polygon(0);
        int32_t atBottom = 0;
        float bodyBottom = 0;
        // Part ends are enough to meet every corner once, because the outline is closed and the
        // last part ends on the start point. For esfSprechBlase07 the ends give one tip at Y 1 and
        // a body bottom of 0.681.
        for (int32_t i = 0; i < outline.PartCount(); ++i) {
            const TGPPointF p = outline.Part(i)->Pe();
            // The exact comparison is intended: 1 has an exact float value, and a tip stopping at
            // 0.999 would not be counted and would fail the check after the loop.
            if (p.Y == 1) {
                ++atBottom;
                EXPECT_FLOAT_EQ(p.X, float(tips[kind - esfSprechBlase07]));
            } else if (p.Y < 0.8f) {
                // The curved tail has ends of its own further down.
                bodyBottom = std::max(bodyBottom, p.Y);
            }
        }
        EXPECT_EQ(atBottom, 1);
        const TGPRectF text = bubble.TextRect();
        EXPECT_EQ(text.X, 0);
        EXPECT_EQ(text.Y, 0);
        EXPECT_EQ(text.Width, 1);
        // The box height of 0.637 lies 0.01 below the body's edge at 0.627, far outside the
        // tolerance used for the other kinds, so this kind needs exact figures of its own.
        if (kind == esfSprechBlase16) {
            EXPECT_FLOAT_EQ(bodyBottom, 0.627f);
            EXPECT_FLOAT_EQ(text.Height, 0.637f);
        } else {
            // The tolerance is set by esfSprechBlase11: its lowest body end lies at 0.74 while its
            // box is 0.738 high, a gap of 0.002.
            EXPECT_NEAR(text.Height, bodyBottom, 0.0021);
        }
    }
}

// The second octagon is drawn on its own: mirrored, it differs from the first by up to 0.036.
TEST_F(SpeechBubbleShapesTest, SecondOctagonIsNoMirrorImage)
{
    // The named shapes must outlive the outline references taken from them. The widest gap between
    // the octagons is at a lower body corner: 0.176 mirrors to 0.824, where the second has 0.788.
    const TGPExtPolygons firstShape(esfSprechBlase15);
    const TGPExtPolygon &first = *firstShape.Polygon(0);
    const TGPExtPolygons secondShape(esfSprechBlase16);
    const TGPExtPolygon &second = *secondShape.Polygon(0);
    // The first octagon's top corner at 0.206 would mirror to 0.794, but the second has its corner
    // at 0.788. The two checks that follow show that the search does find corners which exist, so
    // an empty result here means something.
    EXPECT_TRUE(PartsEndingAt(second, 1 - 0.206, 0).empty());
    EXPECT_FALSE(PartsEndingAt(second, 0.788, 0).empty());
    EXPECT_FALSE(PartsEndingAt(first, 0.206, 0).empty());
}

} // namespace
} // namespace opv
