/*
 * Checks the kinds TPatternShapes and TPatternRauten, which repeat a motif over an area, from
 * their stored bytes to the painted pixels. One shared case list supplies a default and a changed
 * pattern of each kind to the stream tests. The drawing tests choose offsets, distances and sizes
 * so that the motifs land at places that can be worked out by hand, and then read single pixels.
 * One test swaps the painting for a recorder to see the positions of the cube lattice themselves.
 * The last tests draw extreme values and check that a limit on drawing leaves the stored value
 * alone.
 */
#include "shapes/PatternTypes_Shapes.h"

#include "PatternTestSupport.h"
#include "base/Exceptions.h"
#include "graphics/LineStyle.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/PatternFills.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace opv {
namespace {

using test::ColourNear;
using test::MakeMultiColour;
using test::PatternBytes;
using test::PatternLoaded;

constexpr ARGB ShapesRed = 0xFFFF0000u;
constexpr ARGB ShapesGreen = 0xFF00FF00u;
constexpr ARGB ShapesBlue = 0xFF0000FFu;
constexpr QRgb ShapesWhite = 0xFFFFFFFFu;

class ShapeKindsTest : public ::testing::Test
{
protected:
    ShapeKindsTest() { RegisterPatternKinds(); }
};

// The patterns are given as makers, not as objects, so each call yields a new one that the caller
// owns.
struct ShapeKindCase
{
    const char *Name;
    std::function<TPatternPtr()> Default;
    std::function<TPatternPtr()> Changed;
};

std::vector<ShapeKindCase> ShapeKindCases()
{
    return {
        {"shapes", [] { return TPatternPtr(new TPatternShapes()); },
         [] {
             auto *p = new TPatternShapes();
             p->FOffsetX = -3;
             p->FDeltaY = 7.25f;
             p->FStagger = false;
             p->FWidth = 33;
             p->FHeight = 44.5f;
             p->FAngle = -30;
             p->FSquare = false;
             p->FBlendCenter = true;
             p->FBlendReverse = true;
             p->SetShapeForm(esfEllipse);
             MakeMultiColour(*p->FFill, {ShapesRed, ShapesGreen, 0x80FFFFFFu});
             p->FLine->Width = 5;
             p->FLine->Used = false;
             return TPatternPtr(p);
         }},
        {"rhombi", [] { return TPatternPtr(new TPatternRauten()); },
         [] {
             auto *p = new TPatternRauten();
             p->FOffsetY = 12;
             p->FDeltaX = -20;
             p->FStagger = true;
             p->FStars = true;
             p->SetAnzahl(7);
             // The size goes through its setter, which also brings the bounds up to date:
             // DefaultsAreTheKindsOwn finds OuterSize at 120 right after SetGroesse(60).
             p->SetGroesse(55.5f);
             p->FAngle = 12;
             p->FBlendCenter = true;
             MakeMultiColour(*p->FFill, {ShapesBlue, ShapesRed});
             p->FLine->Color = 0xFF123456u;
             return TPatternPtr(p);
         }},
    };
}

TEST_F(ShapeKindsTest, DefaultAndChangedPatternsRoundTripByteForByte)
{
    for (const ShapeKindCase &c : ShapeKindCases()) {
        for (const TPatternPtr &pattern : {c.Default(), c.Changed()})
            test::ExpectBytesSurviveReadAndCopy(*pattern, c.Name);
        EXPECT_NE(PatternBytes(*c.Default()), PatternBytes(*c.Changed())) << c.Name;
    }
}

// Every shortened stream ends in a read error, never in a pattern made of half its values.
TEST_F(ShapeKindsTest, TruncatedStreamsRaiseReadErrors)
{
    for (const ShapeKindCase &c : ShapeKindCases()) {
        const QByteArray bytes = PatternBytes(*c.Changed());
        // Each proper prefix of the stream is tried, from 1 byte up to one short of the whole; the
        // empty stream is not part of the check.
        for (qsizetype length = 1; length < bytes.size(); ++length)
            EXPECT_THROW(PatternLoaded(bytes.left(length)), EReadError)
                << c.Name << " cut at " << length;
    }
}

// The stream of the rhombi after the grid values, written value by value as the file holds it.
TEST_F(ShapeKindsTest, RhombiStreamHoldsItsValuesInTheirOrder)
{
    TPatternRauten rauten;
    // The expected stream is spelled out in literal values instead of being taken from the
    // pattern's constants and fields, so a change to the stored order, types or numbering fails
    // here and does not move both sides together.
    const QByteArray expected = test::Written([&](TWriter &w) {
        w.WriteInteger(13);
        w.WriteBoolean(true);
        for (int i = 0; i < 4; ++i)
            w.WriteFloat(0.0);
        w.WriteBoolean(false);
        w.WriteBoolean(false); // stars
        // The pattern is a default one, so these are its six rhombi per star and its size of 100;
        // OuterSize reports twice that size, 200.
        w.WriteInteger(6);
        w.WriteFloat(100.0);
        w.WriteFloat(0.0);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        // The fill and the line write themselves, so this test fixes their place in the stream but
        // not their own layout.
        rauten.FFill->Write(w);
        rauten.FLine->Write(w);
    });
    EXPECT_EQ(PatternBytes(rauten), expected);
}

TEST_F(ShapeKindsTest, DefaultsAreTheKindsOwn)
{
    TPatternShapes shapes;
    EXPECT_EQ(shapes.PatternType(), ptShapes);
    EXPECT_TRUE(shapes.CanPatternFill());
    EXPECT_EQ(shapes.ShapeForm(), esfHerz01);
    EXPECT_EQ(shapes.FOffsetX, 10);
    EXPECT_EQ(shapes.FDeltaY, 5);
    EXPECT_TRUE(shapes.FStagger);
    EXPECT_TRUE(shapes.FSquare);
    EXPECT_EQ(shapes.FFill->FFillType, pftBlending);
    EXPECT_EQ(shapes.FFill->FBlendInfo.Fill, bfToOuter);
    EXPECT_EQ(shapes.FFill->FBlendInfo.Color1, 0xFFFFA07Au);
    EXPECT_EQ(shapes.FFill->FBlendInfo.Color2, 0xFFFF6347u);
    EXPECT_EQ(shapes.FLine->Color, 0xFFB22222u);
    EXPECT_TRUE(shapes.FLine->Used);
    TGPRectF rect;
    shapes.GetMotifRect(rect);
    EXPECT_EQ(rect.Width, 70);
    EXPECT_EQ(rect.Height, 70);

    TPatternRauten rauten;
    EXPECT_EQ(rauten.PatternType(), ptRauten);
    EXPECT_TRUE(rauten.CanPatternFill());
    EXPECT_FALSE(rauten.FStars);
    EXPECT_FALSE(rauten.FStagger);
    EXPECT_EQ(rauten.Anzahl(), 6);
    EXPECT_EQ(rauten.OuterSize(), 200);
    EXPECT_EQ(rauten.FLine->Color, 0xFF0000FFu);
    rauten.SetGroesse(60);
    EXPECT_EQ(rauten.OuterSize(), 120);
    rauten.GetMotifRect(rect);
    EXPECT_EQ(rect.Width, 120);
    // Reading and copying compute the bounds again.
    TPatternPtr read = PatternLoaded(PatternBytes(rauten));
    EXPECT_EQ(static_cast<TPatternRauten &>(*read).OuterSize(), 120);
    // The cast to the base selects the constructor that takes any pattern; without it, overload
    // resolution would prefer the ordinary copy constructor and this route would go untested.
    EXPECT_EQ(TPatternRauten(static_cast<const TPatternBasic &>(rauten)).OuterSize(), 120);
    // A copy of another kind is the default pattern.
    EXPECT_EQ(PatternBytes(TPatternRauten(shapes)), PatternBytes(TPatternRauten()));
}

// A bar turned by 90 degrees stands upright about its own centre while the grid keeps its
// places.
TEST_F(ShapeKindsTest, TurnedShapesTurnAboutTheirOwnCentres)
{
    for (float angle : {0.0f, 90.0f}) {
        TPatternShapes shapes;
        shapes.SetShapeForm(esfRectangle);
        shapes.FWidth = 100;
        shapes.FHeight = 20;
        shapes.FAngle = angle;
        shapes.FOffsetX = shapes.FOffsetY = 0;
        shapes.FDeltaX = 50;
        shapes.FDeltaY = 100;
        shapes.FStagger = false;
        shapes.FLine->Used = false;
        MakeMultiColour(*shapes.FFill, {ShapesRed});
        // Centres at (50, 10), (200, 10), ... and (50, 130), ...
        const std::vector<TGPPointF> centers = shapes.MotifCenters(TGPRectF {0, 0, 300, 200});
        ASSERT_GE(centers.size(), 2u);
        // The step is the width plus the distance, 100 + 50, at either angle: turning a motif does
        // not widen or narrow the grid.
        EXPECT_EQ(centers[1].X - centers[0].X, 150);
        test::TPixelSurface surface(300, 200);
        shapes.Draw(&surface.Graphics(), TGPRectF {0, 0, 300, 200});
        const bool upright = angle != 0;
        // Flat, the first bar covers x 0 to 100 and y 0 to 20, so (10, 10) is red and (50, 50) is
        // not. Turned about (50, 10) it covers x 40 to 60 and y -40 to 60, which swaps both
        // results. The next bar, 150 further right, does the same around x = 200.
        EXPECT_EQ(surface.Pixel(50, 50), upright ? ShapesRed : ShapesWhite) << angle;
        EXPECT_EQ(surface.Pixel(200, 50), upright ? ShapesRed : ShapesWhite) << angle;
        EXPECT_EQ(surface.Pixel(10, 10), upright ? ShapesWhite : ShapesRed) << angle;
    }
}

// Three colours from the centre: the first handed out at the centre and the last at the rim, or
// the other way round with BlendReverse.
TEST_F(ShapeKindsTest, CentreGradientPutsTheFirstColourAtTheCentreUnlessReversed)
{
    for (bool reverse : {false, true}) {
        TPatternShapes shapes;
        shapes.SetShapeForm(esfRectangle);
        // One motif of 200 fills the whole surface, so its centre is at (100, 100) and its rim
        // runs along the surface edge.
        shapes.FWidth = shapes.FHeight = 200;
        shapes.FOffsetX = shapes.FOffsetY = 0;
        shapes.FLine->Used = false;
        shapes.FBlendCenter = true;
        shapes.FBlendReverse = reverse;
        MakeMultiColour(*shapes.FFill, {ShapesRed, ShapesGreen, ShapesBlue});
        test::TPixelSurface surface(200, 200);
        shapes.Draw(&surface.Graphics(), TGPRectF {0, 0, 200, 200});
        const ARGB centre = reverse ? ShapesBlue : ShapesRed;
        const ARGB rim = reverse ? ShapesRed : ShapesBlue;
        EXPECT_TRUE(ColourNear(surface.Pixel(100, 100), centre))
            << reverse << std::hex << " " << surface.Pixel(100, 100);
        // The sample lies 2 units inside the rim, where the outermost colour is still mixed with a
        // little of the next one inwards; hence the wider tolerance than at the centre.
        EXPECT_TRUE(ColourNear(surface.Pixel(100, 2), rim, 60))
            << reverse << std::hex << " " << surface.Pixel(100, 2);
    }
}

// With fewer than two colours no gradient can be laid: the plain motif fill paints.
TEST_F(ShapeKindsTest, CentreGradientWithFewColoursTakesThePlainFill)
{
    for (int colours : {0, 1}) {
        TPatternRauten rauten;
        rauten.FStars = true;
        rauten.FLine->Used = false;
        rauten.FBlendCenter = true;
        // Starts with no colours at all; for the second round one is added. Without a colour
        // nothing is painted and the surface stays white, with one the motif is plain green.
        MakeMultiColour(*rauten.FFill, {});
        if (colours == 1)
            rauten.FFill->AddColor(ShapesGreen);
        test::TPixelSurface surface(200, 200);
        rauten.Draw(&surface.Graphics(), TGPRectF {0, 0, 200, 200});
        // Above the first star's centre (100, 100), inside its upright rhombus.
        EXPECT_EQ(surface.Pixel(100, 50), colours == 1 ? ShapesGreen : ShapesWhite) << colours;
    }
}

// Five rhombi make a star of 72-degree rhombi: a tip straight up 100 long, and between two tips
// the shared corner 50 / cos 36 = 61.8 from the centre.
TEST_F(ShapeKindsTest, StarOfFiveRhombiHasSeventyTwoDegreeRhombi)
{
    TPatternRauten rauten;
    rauten.FStars = true;
    rauten.SetAnzahl(5);
    rauten.FLine->Used = false;
    MakeMultiColour(*rauten.FFill, {ShapesBlue});
    test::TPixelSurface surface(200, 200);
    rauten.Draw(&surface.Graphics(), TGPRectF {0, 0, 200, 200});
    // Takes polar coordinates about the star's centre (100, 100), with 0 degrees to the right and
    // -90 straight up since Y grows downwards; floor picks the pixel that holds the point.
    const auto pixelAt = [&](double distance, double angleDeg) {
        const double radians = angleDeg * M_PI / 180;
        return surface.Pixel(int(std::floor(100 + distance * std::cos(radians))),
                             int(std::floor(100 + distance * std::sin(radians))));
    };
    EXPECT_EQ(pixelAt(95, -90), ShapesBlue);
    // On the seam of two rhombi, so both edges are smoothed there.
    EXPECT_TRUE(ColourNear(pixelAt(55, -54), ShapesBlue));
    // The corner at -54 degrees, midway between two tips, ends at 61.8: 55 is still inside a
    // rhombus and 70 is outside. At 95 only the directions of the tips, 72 degrees apart, are
    // covered.
    EXPECT_EQ(pixelAt(70, -54), ShapesWhite);
    EXPECT_EQ(pixelAt(95, -90 + 72), ShapesBlue);
    EXPECT_EQ(pixelAt(95, -90 + 36), ShapesWhite);
}

// Records where the cube lattice puts its figures.
class TCubeSpy : public TPatternRauten
{
public:
    // Takes the place of the painting and notes the positions in drawing order, so the X values of
    // one row can be compared one after the other.
    void DrawMotif(TMyGraphics *, TGPGraphicsPath *, const TGPPointF &Point) override
    {
        Centres.push_back(Point);
    }
    // Every figure drawn, none copied.
    bool MotifsAlike() const override { return false; }
    std::vector<TGPPointF> Centres;
};

// Rows 100 sin 120 = 86.6 apart, every second row shifted by half a size; rows far before the
// area are skipped with the alternation kept.
TEST_F(ShapeKindsTest, CubeLatticeRowsAndTheirShifts)
{
    const double rowStep = 100 * std::sin(120 * M_PI / 180);
    struct LatticeCase
    {
        double OffsetY;
        double FirstStartX; // of the row at y = 50
    };
    // With the offset ten rows up, the row at y = 50 is number 10, counted from 0, and unshifted
    // like the first; eleven rows up it is number 11, an odd one, and starts at -50. A lattice
    // that jumped over hidden rows without regard to odd and even would mix up the two.
    for (const LatticeCase &c :
         {LatticeCase {0, 0}, LatticeCase {-10 * rowStep, 0}, LatticeCase {-11 * rowStep, -50}}) {
        TCubeSpy spy;
        spy.FOffsetY = float(c.OffsetY);
        // The surface can be tiny because the spy paints nothing; the area passed to Draw decides
        // which figures are called for.
        test::TPixelSurface surface(10, 10);
        spy.Draw(&surface.Graphics(), TGPRectF {0, 0, 400, 300});
        std::vector<TGPPointF> row50, row136;
        for (const TGPPointF &p : spy.Centres) {
            if (std::abs(p.Y - 50) < 0.01)
                row50.push_back(p);
            if (std::abs(p.Y - (50 + rowStep)) < 0.01)
                row136.push_back(p);
        }
        ASSERT_FALSE(row50.empty()) << c.OffsetY;
        ASSERT_FALSE(row136.empty()) << c.OffsetY;
        // The first figure of a row at or left of the area, the next ones 100 further.
        const double start50 = std::fmod(row50[0].X - c.FirstStartX, 100.0);
        EXPECT_NEAR(start50, 0, 0.01) << c.OffsetY;
        EXPECT_NEAR(row50[1].X - row50[0].X, 100, 0.01);
        // fmod keeps the sign, and the neighbouring row may start 50 to either side, so the
        // absolute value is compared.
        EXPECT_NEAR(std::abs(std::fmod(row136[0].X - row50[0].X, 100.0)), 50, 0.01) << c.OffsetY;
        EXPECT_LT(spy.Centres.size(), 100u) << c.OffsetY;
    }
}

// With a horizontal distance of minus half a motif, neighbours overlap by half, and in the
// stencil the overlaps stay empty.
TEST_F(ShapeKindsTest, StencilOverlapsStayEmpty)
{
    TPatternShapes shapes;
    shapes.SetShapeForm(esfRectangle);
    shapes.FWidth = shapes.FHeight = 100;
    shapes.FOffsetX = shapes.FOffsetY = 0;
    // Motifs 100 wide now start every 50: at 0, 50, 100 and 150. Only the first covers x = 25,
    // while 75 lies in the first two and 125 in the second and third, and a point covered twice is
    // left out of the stencil.
    shapes.FDeltaX = -50;
    shapes.FDeltaY = 0;
    shapes.FStagger = false;
    TFillBlending blue(ShapesBlue);
    test::TPixelSurface surface(200, 100);
    shapes.Draw(&surface.Graphics(), TGPRectF {0, 0, 200, 100}, &blue);
    EXPECT_EQ(surface.Pixel(25, 50), ShapesBlue);
    EXPECT_EQ(surface.Pixel(75, 50), ShapesWhite);
    EXPECT_EQ(surface.Pixel(125, 50), ShapesWhite);
}

// Values no page offers, as a stream may hold them: each draws and returns.
TEST_F(ShapeKindsTest, DegenerateStoredValuesDrawAndReturn)
{
    static constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    static constexpr float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::pair<const char *, std::function<TPatternPtr()>>> cases = {
        {"shape of no size",
         [] {
             auto *p = new TPatternShapes();
             p->FWidth = p->FHeight = 0;
             // Motif size and distances are all 0, so stepping from motif to motif by their sum
             // would never get across the area.
             p->FDeltaX = p->FDeltaY = 0;
             return TPatternPtr(p);
         }},
        {"shape of negative size",
         [] {
             auto *p = new TPatternShapes();
             p->FWidth = -70;
             return TPatternPtr(p);
         }},
        {"shape of endless size",
         [] {
             auto *p = new TPatternShapes();
             p->FWidth = inf;
             return TPatternPtr(p);
         }},
        {"shape turned by NaN",
         [] {
             auto *p = new TPatternShapes();
             p->FAngle = nan;
             return TPatternPtr(p);
         }},
        {"unknown shape form",
         [] {
             auto *p = new TPatternShapes();
             p->SetShapeForm(99999);
             return TPatternPtr(p);
         }},
        {"no rhombi per star",
         [] {
             auto *p = new TPatternRauten();
             p->FStars = true;
             p->SetAnzahl(0);
             return TPatternPtr(p);
         }},
        {"negative rhombi per star",
         [] {
             auto *p = new TPatternRauten();
             p->FStars = true;
             p->SetAnzahl(-4);
             return TPatternPtr(p);
         }},
        {"two rhombi (flat)",
         [] {
             auto *p = new TPatternRauten();
             p->FStars = true;
             // Each rhombus would span 360 / 2 = 180 degrees, so half its angle is 90, and the 50
             // / cos formula of the star gives no finite corner.
             p->SetAnzahl(2);
             return TPatternPtr(p);
         }},
        {"a million rhombi per star",
         [] {
             auto *p = new TPatternRauten();
             p->FStars = true;
             p->SetAnzahl(1000000);
             return TPatternPtr(p);
         }},
        {"cubes of no size",
         [] {
             auto *p = new TPatternRauten();
             p->SetGroesse(0);
             return TPatternPtr(p);
         }},
        {"cubes of negative size",
         [] {
             auto *p = new TPatternRauten();
             p->SetGroesse(-100);
             return TPatternPtr(p);
         }},
        {"cubes of NaN size",
         [] {
             auto *p = new TPatternRauten();
             p->SetGroesse(nan);
             return TPatternPtr(p);
         }},
        {"cubes of tiny size",
         [] {
             auto *p = new TPatternRauten();
             // Here 60 units take 60 / 0.5 = 120 figures in a row and about 139 rows 0.433 apart,
             // so some 16,600 figures would cover the area.
             p->SetGroesse(0.5f);
             return TPatternPtr(p);
         }},
        {"cubes far away",
         [] {
             auto *p = new TPatternRauten();
             // Both offsets are beyond the range of a 32-bit integer, and walking in from there
             // figure by figure would take 30 million steps of 100.
             p->FOffsetX = -3e9f;
             p->FOffsetY = 3e9f;
             return TPatternPtr(p);
         }},
    };
    for (const auto &[name, make] : cases) {
        // The pattern is drawn as built, without passing through a stream, so nothing between the
        // maker and Draw can adjust the values.
        TPatternPtr pattern = make();
        test::TPixelSurface surface(60, 60);
        pattern->Draw(&surface.Graphics(), TGPRectF {0, 0, 60, 60});
        TFillBlending blue(ShapesBlue);
        pattern->Draw(&surface.Graphics(), TGPRectF {0, 0, 60, 60}, &blue);
        SUCCEED() << name;
    }
}

// The drawn count of rhombi per star stays at the page's most; the stored count is kept.
TEST_F(ShapeKindsTest, RhombiPerStarAreClampedForDrawingOnly)
{
    TPatternRauten many;
    many.FStars = true;
    many.SetAnzahl(500);
    many.FLine->Used = false;
    MakeMultiColour(*many.FFill, {ShapesRed});
    TPatternRauten most;
    most.FStars = true;
    most.SetAnzahl(TPatternRauten::MaxRhombiPerStar);
    most.FLine->Used = false;
    MakeMultiColour(*most.FFill, {ShapesRed});
    test::TPixelSurface a(200, 200), b(200, 200);
    many.Draw(&a.Graphics(), TGPRectF {0, 0, 200, 200});
    most.Draw(&b.Graphics(), TGPRectF {0, 0, 200, 200});
    // Whole images are compared, so a difference anywhere in the stars counts, not just one at a
    // few sampled points.
    EXPECT_EQ(a.Image(), b.Image());
    // The count of 500 has to survive writing and reading: a clamp on load would change the stored
    // data as soon as the pattern is written again.
    EXPECT_EQ(static_cast<TPatternRauten &>(*PatternLoaded(PatternBytes(many))).Anzahl(), 500);
}

} // namespace
} // namespace opv
