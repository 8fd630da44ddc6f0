/*
 * Tests the colour controls through their setters and through mouse events sent to the inner
 * widget that PaintBox() returns. A mouse case shows the control, derives a point from geometry
 * the control itself reports, such as ColorsRect(), Center() or MarkPoint(), clicks there and
 * reads the component back. Points and expectations therefore follow the control's layout instead
 * of fixed coordinates. Other cases grab the paint box and check single pixels, or make a control
 * too small and expect that it neither draws wrongly sized parts nor picks a colour.
 */
#include "controls/ColorCtrls.h"

#include "gdiplus/GPColorHSV.h"
#include "support/MouseEvents.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace opv;

namespace {

// A click between pixels: the triangle near its black corner is small, and a whole pixel there
// is several percent of saturation.
void ColorCtrlsClickAt(QWidget &target, const QPointF &point)
{
    // The event takes a QPointF and keeps the fraction, which a click helper with whole pixel
    // positions would lose. sendEvent() delivers it at once, so the result can be read right after
    // the call.
    QMouseEvent press(QEvent::MouseButtonPress, point, target.mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    // The buttons argument is the state after the event, hence no button on release although the
    // left one caused it.
    QMouseEvent release(QEvent::MouseButtonRelease, point, target.mapToGlobal(point),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
}

} // namespace

// Hue is an angle and wraps in both directions: -30 becomes 330 and 725 becomes 725 - 2 * 360 = 5.
// Saturation is a percentage and is cut at its upper end.
TEST(ColorControl, HueWrapsAndSaturationIsCut)
{
    TColorCircle wheel;
    struct HueCase
    {
        int32_t set;
        int32_t stored;
    };
    for (const HueCase c : {HueCase {-30, 330}, HueCase {725, 5}, HueCase {360, 0}}) {
        wheel.SetHue(c.set);
        EXPECT_EQ(wheel.Hue(), c.stored) << c.set;
    }
    wheel.SetSaturation(150);
    EXPECT_EQ(wheel.Saturation(), 100);
    // With cstBrightness the stored value may go up to 200, so it can differ from the value
    // contained in the colour.
    TColorSlider brightness;
    brightness.SetSliderType(cstBrightness);
    brightness.SetValue(250);
    EXPECT_EQ(brightness.Value(), 200);
    // Above 100 the colour is that of 100.
    EXPECT_EQ(brightness.GPColor(), HSVToGPColor(0, 100, 100));
}

// SetGPColor() stores the colour with its alpha and derives the components from it. Setting a
// component builds the colour anew with alpha FF: green 255 added to 80FF0000 gives FFFFFF00,
// whose hue is 60. Saturation 0 at full value then gives white.
TEST(ColorControl, GPColorKeepsItsAlphaWhileComponentsMakeOpaqueColours)
{
    TColorSlider slider;
    slider.SetGPColor(0x80FF0000u);
    EXPECT_EQ(slider.GPColor(), 0x80FF0000u);
    EXPECT_EQ(slider.Red(), 255);
    EXPECT_EQ(slider.Hue(), 0);
    EXPECT_EQ(slider.Saturation(), 100);
    slider.SetGreen(255);
    EXPECT_EQ(slider.GPColor(), 0xFFFFFF00u);
    EXPECT_EQ(slider.Hue(), 60);
    slider.SetSaturation(0);
    EXPECT_EQ(slider.GPColor(), 0xFFFFFFFFu);
}

TEST(ColorSlider, EndsOfARedSliderGiveZeroAndFull)
{
    TColorSlider slider;
    slider.SetSliderType(cstRed);
    slider.SetGPColor(0xFF808080u);
    slider.show();
    int changes = 0;
    slider.OnColorChanged = [&](TColorControl *) {
        ++changes;
    };
    const QRect bar = slider.ColorsRect();
    // The values are spread between points 4 pixels inside either end of the bar, so this is the
    // position of 0.
    test::ClickAt(*slider.PaintBox(), QPoint(bar.left() + 4, bar.center().y()));
    EXPECT_EQ(slider.Red(), 0);
    EXPECT_EQ(changes, 1);
    // QRect::right() is the last pixel inside, so right() + 1 is the true edge from which the 4
    // pixels are counted.
    test::ClickAt(*slider.PaintBox(), QPoint(bar.right() + 1 - 4, bar.center().y()));
    EXPECT_EQ(slider.Red(), 255);
    EXPECT_EQ(changes, 2);
    // Outside the bar nothing is picked; the same value raises nothing.
    test::ClickAt(*slider.PaintBox(), QPoint(bar.left() + 1, bar.center().y()));
    // Red is already 255 from the earlier click, so the callback must not run again.
    test::ClickAt(*slider.PaintBox(), QPoint(bar.right() + 1 - 4, bar.center().y()));
    EXPECT_EQ(slider.Red(), 255);
    EXPECT_EQ(changes, 2);
}

// The 4 pixels kept free at either end use up the whole 8, which leaves no width to spread the
// values over. The control has to survive both painting and a click in that state.
TEST(ColorSlider, TooNarrowASliderDrawsAndPicksNothing)
{
    TColorSlider slider;
    slider.SetSliderType(cstBlue);
    slider.resize(12, 24); // the paint box is 8 wide
    slider.show();
    const QImage shot = slider.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    test::ClickAt(*slider.PaintBox(), QPoint(4, 10));
    EXPECT_EQ(slider.Blue(), 0);
}

TEST(ColorSlider, MarkStandsAtTheValue)
{
    TColorSlider slider;
    slider.SetSliderType(cstHue);
    slider.resize(208, 24);
    slider.SetHue(180);
    const QRect bar = slider.ColorsRect();
    // Hue 180 is half of the circle, so the mark stands in the middle of the width left between
    // the two insets of 4 pixels.
    EXPECT_EQ(slider.MarkX(), bar.left() + 4 + (bar.width() - 8) / 2);
    slider.show();
    const QImage shot = slider.PaintBox()->grab().toImage();
    // The black mark's apex row.
    EXPECT_EQ(shot.pixel(slider.MarkX(), bar.top() + 2) & 0xFFFFFF, 0u);
}

// A round trip over 100 colours: MarkPoint() turns saturation and value into a position, and a
// click at that position has to turn it back into the same numbers.
TEST(ColorCircle, TrianglePicksReturnWhatTheMarkShows)
{
    TColorCircle wheel;
    wheel.resize(300, 300);
    wheel.show();
    for (const int32_t hue : {0, 120, 200, 315}) {
        for (const int32_t saturation : {5, 25, 50, 75, 95}) {
            for (const int32_t value : {10, 30, 50, 70, 90}) {
                wheel.SetHue(hue);
                wheel.SetSaturation(saturation);
                wheel.SetValue(value);
                // Read before the components are changed below, because the mark moves with them.
                const QPointF mark = wheel.MarkPoint();
                // Away from the answer first, so the click has to find it.
                wheel.SetSaturation(saturation > 50 ? 0 : 100);
                wheel.SetValue(value > 50 ? 0 : 100);
                ColorCtrlsClickAt(*wheel.PaintBox(), mark);
                // Compared exactly, since a pick inside the triangle must leave the hue alone.
                EXPECT_EQ(wheel.Hue(), hue);
                EXPECT_NEAR(wheel.Saturation(), saturation, 1) << hue << " " << value;
                EXPECT_NEAR(wheel.Value(), value, 1) << hue << " " << saturation;
            }
        }
    }
}

TEST(ColorCircle, RingPickSetsTheHueCounterClockwise)
{
    TColorCircle wheel;
    wheel.resize(300, 300);
    wheel.show();
    int changes = 0;
    wheel.OnColorChanged = [&](TColorControl *) {
        ++changes;
    };
    const QPointF centre = wheel.Center();
    // Seven pixels beyond the inner radius lies on the ring, outside the triangle.
    const double radius = wheel.InnenRadius() + 7;
    struct RingCase
    {
        double angle;
        int32_t hue;
    };
    // The angles follow screen coordinates, where y grows downwards, so they run clockwise while
    // the hue runs the other way: -90 points up and gives hue 90, and 90 points down and gives
    // 270.
    for (const RingCase c : {RingCase {0, 0}, RingCase {-90, 90}, RingCase {180, 180},
                             RingCase {90, 270}, RingCase {-30, 30}}) {
        const double radians = c.angle * 3.14159265358979 / 180;
        // Rounding to a whole pixel shifts the angle slightly, hence the tolerance of one degree.
        const QPoint at
            = (centre + QPointF(std::cos(radians), std::sin(radians)) * radius).toPoint();
        test::ClickAt(*wheel.PaintBox(), at);
        EXPECT_NEAR(wheel.Hue(), c.hue, 1) << c.angle;
    }
    EXPECT_EQ(changes, 5);
}

TEST(ColorCircle, DragThatOnlyChangesTheValueChangesTheColour)
{
    TColorCircle wheel;
    wheel.resize(300, 300);
    wheel.show();
    wheel.SetHue(0);
    wheel.SetSaturation(0);
    wheel.SetValue(40);
    // With saturation 0 this is a grey that depends on the value alone, so value 60 must give a
    // different colour.
    const ARGB before = wheel.GPColor();
    const QPoint start = wheel.MarkPoint().toPoint();
    test::SendMouse(*wheel.PaintBox(), QEvent::MouseButtonPress, start, Qt::LeftButton,
                    Qt::LeftButton);
    wheel.SetSaturation(0);
    wheel.SetValue(60);
    const QPoint end = wheel.MarkPoint().toPoint();
    // A move has no button that caused it; the held left button is passed as state, which makes it
    // a drag.
    test::SendMouse(*wheel.PaintBox(), QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    test::SendMouse(*wheel.PaintBox(), QEvent::MouseButtonRelease, end, Qt::LeftButton,
                    Qt::NoButton);
    EXPECT_NEAR(wheel.Value(), 60, 1);
    EXPECT_NE(wheel.GPColor(), before);
}

TEST(ColorCircle, WheelWithoutRoomForItsRingDrawsAndPicksNothing)
{
    TColorCircle wheel;
    wheel.resize(50, 50);
    wheel.show();
    // A radius of zero or less is how the control reports that its ring leaves no room inside.
    EXPECT_LE(wheel.InnenRadius(), 0.0f);
    EXPECT_FALSE(wheel.grab().toImage().isNull());
    const ARGB before = wheel.GPColor();
    test::ClickAt(*wheel.PaintBox(), QPoint(21, 21));
    EXPECT_EQ(wheel.GPColor(), before);
}

TEST(ColorCircle, RingAndTrianglePaintTheirColours)
{
    TColorCircle wheel;
    wheel.resize(300, 300);
    wheel.SetHue(120);
    wheel.show();
    const QImage shot = wheel.PaintBox()->grab().toImage();
    const QPointF centre = wheel.Center();
    const double ring = wheel.InnenRadius() + 7.5;
    // Hue 0 lies to the right, hue 240 below left (counter-clockwise on screen).
    const QColor right = shot.pixelColor((centre + QPointF(ring, 0)).toPoint());
    // Bounds instead of exact values leave room for smoothing and for the neighbouring hues on the
    // ring.
    EXPECT_GT(right.red(), 200);
    EXPECT_LT(right.green(), 90);
    // The sine is negated because y grows downwards: for 240 degrees the offset is -0.5 across and
    // +0.87 down, which is below left.
    const double radians = 240 * 3.14159265358979 / 180;
    const QColor blue = shot.pixelColor(
        (centre + QPointF(std::cos(radians), -std::sin(radians)) * ring).toPoint());
    EXPECT_GT(blue.blue(), 200);
    EXPECT_LT(blue.red(), 90);
    // Near the triangle's hue corner: pure green.
    const QColor corner = shot.pixelColor(
        (centre + QPointF(std::cos(2.0944), -std::sin(2.0944)) * (wheel.InnenRadius() - 12))
            .toPoint());
    // 2.0944 radians are 120 degrees, the hue set above: the triangle's coloured corner points at
    // its own hue on the ring.
    EXPECT_GT(corner.green(), 180);
    EXPECT_LT(corner.red(), 90);
}
