// The general page painter: which mode paints, and the snap grid over the visible sheet.
#include "app/PaintingStuff.h"

#include "app/AnsichtsSchalter.h"
#include "controls/LayoutWindow.h"
#include "controls/Preview.h"
#include "document/Hilfslinien.h"
#include "graphics/GdiPStuff_Graphics.h"

#include "PainterTestView.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace opv {
namespace {

// Checks when TPainter::Paint reaches PaintNormal and where TGitter puts its dots. The counting
// subclass swaps the drawing for a counter, so calls can be tallied without a view. The grid test
// paints into a real view's buffer, then maps the grey pixels back to sheet units and measures how
// far they lie from the nearest line. The view switches are shared state, so a flag set for one
// step has to be cleared again before the next.
class TCountingPainter : public TPainter
{
public:
    using TPainter::TPainter;
    void PaintNormal() override { ++Normal; }
    int Normal = 0;
};

TEST(Painter, PaintsNormallyOnlyOutsideTheEditingModes)
{
    TCountingPainter painter(nullptr);
    painter.Paint(false);
    EXPECT_EQ(painter.Normal, 1);
    // Pointers to members let one loop set each flag alone, so a mode that fails to block painting
    // is not hidden by another.
    for (bool TPainter::*mode : {&TPainter::FMoving, &TPainter::FSizing, &TPainter::FLineMoving}) {
        painter.*mode = true;
        painter.Paint(true);
        painter.*mode = false;
    }
    for (bool TAnsichtsSchalter::*mode :
         {&TAnsichtsSchalter::TextPfadBearbeiten, &TAnsichtsSchalter::TextRechteckBearbeiten}) {
        AnsichtsSchalter().*mode = true;
        painter.Paint(false);
        AnsichtsSchalter().*mode = false;
    }
    // Still 1 after five blocked calls; the further call then shows that clearing the flags brings
    // normal painting back.
    EXPECT_EQ(painter.Normal, 1);
    painter.Paint(false);
    EXPECT_EQ(painter.Normal, 2);
}

struct TGridCase
{
    const char *Name;
    // In sheet units of a tenth of a millimetre, so 50 is a line every 5 mm.
    float Distance;
    float Offset;
    bool Visible;
    int32_t Zoom;
    bool Drawn;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TGridCase.
void PrintTo(const TGridCase &Case, std::ostream *Stream)
{
    *Stream << Case.Name;
}

class PainterGridTest : public ::testing::TestWithParam<TGridCase>
{
};

// Grey pixels on the white sheet are the grid's dots; each must lie on a line of the grid.
TEST_P(PainterGridTest, DotsOnlyOnTheLinesOfAUsableVisibleGrid)
{
    const TGridCase &c = GetParam();
    TGitter gitter(c.Visible);
    gitter.FGitterX = gitter.FGitterY = c.Distance;
    gitter.FGVersatzX = gitter.FGVersatzY = c.Offset;
    TLayoutWindow view;
    test::PainterTestView(view, 297, 210, c.Zoom);
    // The handler holds references to the grid and the view, and runs when PaintBuffer paints
    // below.
    view.OnPaint = [&](QObject *) {
        TMyGraphics graphics(view.LayoutCanvas(), true, true);
        gitter.DrawGitter(&graphics, &view);
    };
    view.Preview()->PaintBuffer();
    const QImage image = view.Preview()->Buffer();
    // Its m11 is the sheet units per pixel: at 2 units a pixel the tolerance below would be 1 + 3
    // = 4.
    const QTransform toSheet = view.Preview()->SheetTransform().inverted();
    // Half a line width and a pixel of the view either side.
    const double tolerance = 1 + 1.5 * toSheet.m11();
    int dots = 0;
    int astray = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p) || qRed(p) > 240)
                continue;
            const QPointF at = toSheet.map(QPointF(x + 0.5, y + 0.5));
            // fmod keeps the sign of its dividend, so a negative remainder is moved up by one
            // spacing. With spacing 100, offset 20 and v = 10, m is -10, r is 90 and the nearest
            // line is 10 away.
            auto offLine = [&](double v) {
                const double m = std::fmod(v - c.Offset, double(c.Distance));
                const double r = m < 0 ? m + c.Distance : m;
                return std::min(r, c.Distance - r) > tolerance;
            };
            ++dots;
            // A dot is astray only if it misses both the vertical and the horizontal lines.
            astray += offLine(at.x()) && offLine(at.y());
        }
    EXPECT_EQ(dots > 0, c.Drawn) << dots;
    EXPECT_EQ(astray, 0);
}

constexpr float PainterNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float PainterInfinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Grids,
    PainterGridTest,
    ::testing::Values(TGridCase {"FiveMillimetres", 50, 0, true, 100, true},
                      TGridCase {"Hidden", 50, 0, false, 100, false},
                      TGridCase {"OffsetAtFourTimesZoom", 100, 20, true, 400, true},
                      TGridCase {"UnderAHundredth", 0.001f, 0, true, 100, false},
                      TGridCase {"Negative", -50, 0, true, 100, false},
                      TGridCase {"NotANumber", PainterNaN, 0, true, 100, false},
                      TGridCase {"Infinite", PainterInfinity, 0, true, 100, false},
                      TGridCase {"InfiniteOffset", 50, PainterInfinity, true, 100, false}),
    [](const ::testing::TestParamInfo<TGridCase> &info) { return std::string(info.param.Name); });

} // namespace
} // namespace opv
