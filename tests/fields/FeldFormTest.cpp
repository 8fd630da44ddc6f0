// The form field: names, the forms at known pixels, the held corner counts, painting without
// extent, the panels, the stream in its current and older forms, copies and registration.
#include "fields/FeldForm.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "document/DocumentTestSupport.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
#include "document/LineStuff.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/AreaOffset.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"
#include "text/FontInfo.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

// Picture settings reduced to a name, for the fills of the older forms, which carry them.
class TFormTestPicture : public TFillPicture
{
public:
    // Takes exactly one string whatever the version, the counterpart of _Write, so that the values
    // after a picture in a record are read from the right place.
    void _Read(TReader &Reader, int32_t, bool) override { FPfad = Reader.ReadString(); }
    void _Write(TWriter &Writer, bool) const override { Writer.WriteString(FPfad); }
    void Assign(const TFillPicture &Source) override { FPfad = Source.Pfad(); }
    void LoadFromFile(const QString &Filename) override { FPfad = Filename; }
    void Paint(TMyGraphics *, const TGPRectF &, bool, bool) override { }
    QString Pfad() const override { return FPfad; }
    void SetPfad(const QString &Value) override { FPfad = Value; }

    QString FPfad;
};

// Gives the tests what reading a form needs: a maker for the pictures inside fills and the current
// program versions as the reading version. Tests of older records open a second version scope
// inside their own body.
class FeldFormTest : public ::testing::Test
{
protected:
    FeldFormTest()
    {
        // The maker is shared by the whole process. OldRecord writes its pictures with
        // TFormTestPicture, so the reader has to create the same class to consume the same bytes;
        // the destructor takes the maker away again.
        SetFillPictureMaker([](bool) { return std::make_unique<TFormTestPicture>(); });
    }
    ~FeldFormTest() override { SetFillPictureMaker({}); }

    const TLeseVersionScope FScope {ProgLayoutVersion, ProgDateiVersion};
};

// A form without outline or text in solid black.
std::unique_ptr<TFeldForm> BlackForm(TFormType Typ)
{
    auto feld = std::make_unique<TFeldForm>(nullptr, nullptr, 0, 0);
    feld->FFormType = Typ;
    // A new field has a red outline. Without switching it off, pixels close to the edge, such as
    // (2, 2) of the rectangle, would show the outline's colour instead of the fill's.
    feld->FDoOuterFill = false;
    feld->InnerFill().Reset(ARGB(0xFF000000u), true);
    return feld;
}

// The form painted on white into a W x H field, a pixel per unit.
QImage Painted(TFeldForm &Feld, float W = 400, float H = 300)
{
    // The image stays 400 x 300 whatever W and H are, so a smaller form sits in its middle with
    // white around it, and images of different calls can be compared directly.
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // The inner block ends the life of the graphics object before painter.end(), so it does
        // not hold a painter that has already finished.
        TMyGraphics graphics(&painter, false, true);
        // The form is given a rectangle around the origin. Moving the origin to (200, 150) puts
        // the corner (-200, -150) of a full size form on pixel (0, 0).
        graphics.TranslateTransform(200, 150);
        Feld.PaintForm(&graphics, TGPRectF {-W / 2, -H / 2, W, H});
    }
    painter.end();
    return image;
}

// The text "O" in blue in the field's own font of the given size.
void SetBlueO(TFeldForm &Feld, float Size)
{
    TFontInfo font;
    font.SetName(QStringLiteral("DejaVu Sans"));
    font.SetSize(Size);
    font.SetColor(0xFF0000FFu);
    Feld.SetTextFont(font);
    // Makes the field use the font set above instead of its parent's.
    Feld.SetUseParentFont(false);
    Feld.SetText(QStringLiteral("O"));
}

bool Black(const QImage &Image, int X, int Y)
{
    // The limits 40 here and 215 in White leave a wide gap between them. A smoothed edge pixel of
    // middle grey is neither black nor white, so the tests have to probe a few pixels away from an
    // edge.
    return qGray(Image.pixel(X, Y)) < 40;
}

bool White(const QImage &Image, int X, int Y)
{
    return qGray(Image.pixel(X, Y)) > 215;
}

TEST_F(FeldFormTest, ANewFieldIsARedOutlinedRectangleInAVerticalGreenGradient)
{
    TFeldForm feld(nullptr, nullptr, 0, 0);
    EXPECT_EQ(feld.GetTypeName(), QStringLiteral("Rechteck"));
    const QImage image = Painted(feld);
    // x = 1 lies on the left outline halfway down, away from the corners.
    const QColor rand = image.pixel(1, 150);
    EXPECT_GT(rand.red(), 200);
    EXPECT_LT(rand.green(), 60);
    const QColor oben = image.pixel(200, 10), unten = image.pixel(200, 290);
    for (const QColor &farbe : {oben, unten}) {
        EXPECT_LT(farbe.red(), 10);
        EXPECT_LT(farbe.blue(), 10);
        EXPECT_GE(farbe.green(), 120);
    }
    // Both ends must be clearly green, at least 120, and the top brighter by more than 80;
    // together this fixes the direction of the gradient as well as its colour.
    EXPECT_GT(oben.green(), unten.green() + 80);
}

TEST_F(FeldFormTest, NamesAndTheFormListFollowTheTable)
{
    EXPECT_EQ(FormTypeName(ftRoundRect), QStringLiteral("Abgr. Rechteck"));
    EXPECT_EQ(FormTypeName(ftStern3D), QStringLiteral("3D-Stern"));
    EXPECT_EQ(FormTypeName(ftSternWeihn), QStringLiteral("Weihnachststern"));
    // 23 is no form type: it has no name here, and the stream refuses it in
    // AnUnknownFormTypeIsRefused.
    EXPECT_TRUE(FormTypeName(TFormType(23)).isEmpty());
    TStrings liste;
    FormTypeStrings(liste);
    ASSERT_EQ(liste.Count(), 22);
    // The type number travels in the object slot of each entry, cast to a pointer, not as an
    // address to be followed. A caller has to take the type from there and not from the position
    // in the list.
    const auto typ = [&liste](int i) { return int(reinterpret_cast<intptr_t>(liste.Objects(i))); };
    EXPECT_EQ(liste.Strings(10), QStringLiteral("Polygon als Stern"));
    EXPECT_EQ(typ(11), ftSternAbger);
    EXPECT_EQ(typ(12), ftSternKonkav);
    EXPECT_EQ(typ(13), ftSternWeihn);
    EXPECT_EQ(liste.Strings(14), QStringLiteral("Kreuz (eckig)"));
    EXPECT_EQ(typ(21), ftDiagStreifen);
    // The 3D star has a name but is not offered: old files may hold it, while the list of 22
    // entries leaves it out.
    for (int i = 0; i < liste.Count(); ++i)
        EXPECT_NE(typ(i), ftStern3D);
}

struct QuadrantCase
{
    int32_t angle;
    int32_t quadrant;
};

class AngleQuadrantTest : public ::testing::TestWithParam<QuadrantCase>
{
};

TEST_P(AngleQuadrantTest, SplitsTheCircleAtTheDiagonals)
{
    // Negative angles are passed as they are; the function itself has to cope with both signs.
    EXPECT_EQ(AngleQuadrant(GetParam().angle), GetParam().quadrant);
}

// The cases stand on both sides of each diagonal. A diagonal belongs to the quadrant nearer to
// zero on the positive side: 45 gives 0 and 135 gives 1. Negative angles are not the same as the
// angle plus 360: -45 gives 0 though 315 gives 3, and -135 gives 3 though 225 gives 2. Replacing
// the sign handling by a plain modulo would change these results.
INSTANTIATE_TEST_SUITE_P(Angles,
                         AngleQuadrantTest,
                         ::testing::Values(QuadrantCase {0, 0},
                                           QuadrantCase {45, 0},
                                           QuadrantCase {46, 1},
                                           QuadrantCase {135, 1},
                                           QuadrantCase {136, 2},
                                           QuadrantCase {225, 2},
                                           QuadrantCase {226, 3},
                                           QuadrantCase {315, 3},
                                           QuadrantCase {316, 0},
                                           QuadrantCase {-45, 0},
                                           QuadrantCase {-46, 3},
                                           QuadrantCase {-90, 3},
                                           QuadrantCase {-135, 3},
                                           QuadrantCase {-136, 2},
                                           QuadrantCase {-180, 2}));

// A pixel of a black form of default values in a 400 x 300 field.
struct PixelCase
{
    TFormType typ;
    int x;
    int y;
    bool black;
};

// Uses WithParamInterface beside the fixture, because TestWithParam brings its own ::testing::Test
// base and the class would then have two.
class FormPixelTest : public FeldFormTest, public ::testing::WithParamInterface<PixelCase>
{
};

TEST_P(FormPixelTest, CoversItsAreaOnly)
{
    const PixelCase c = GetParam();
    // The form keeps its default corners, sharpness and rounding, so the expected pixels below
    // also depend on the defaults of a new field.
    auto feld = BlackForm(c.typ);
    const QImage image = Painted(*feld);
    if (c.black)
        EXPECT_TRUE(Black(image, c.x, c.y)) << c.typ << " at " << c.x << "," << c.y;
    else
        EXPECT_TRUE(White(image, c.x, c.y)) << c.typ << " at " << c.x << "," << c.y;
}

// Most pairs straddle an edge. The rhombus runs from (0, 150) to (200, 0), so at x = 100 its edge
// is at y = 75: 68 is outside and 82 inside. The octagon's cut leaves out 40 + 40 = 80 and keeps
// 60 + 60 = 120. The lying hexagon's slant is x + y = 150, which separates 120 from 180. The
// stripe is 33 % of 300 wide, that is 99, so the sum 350 misses the band and 450 meets it.
INSTANTIATE_TEST_SUITE_P(
    Forms,
    FormPixelTest,
    ::testing::Values(PixelCase {ftRechteck, 2, 2, true},
                      // rounding 100: the corner arcs leave the corners out
                      PixelCase {ftRoundRect, 8, 8, false},
                      PixelCase {ftRoundRect, 200, 2, true},
                      // cuts of 100 along both edges: x + y < 100 is cut away
                      PixelCase {ftAchteck, 40, 40, false},
                      PixelCase {ftAchteck, 60, 60, true},
                      PixelCase {ftOval, 12, 12, false},
                      PixelCase {ftOval, 5, 150, true},
                      PixelCase {ftEllipse, 12, 12, false},
                      PixelCase {ftEllipse, 200, 4, true},
                      PixelCase {ftRaute, 100, 68, false},
                      PixelCase {ftRaute, 100, 82, true},
                      // the lying hexagon's slant runs from (0, 150) to (150, 0)
                      PixelCase {ftSechseckH, 60, 60, false},
                      PixelCase {ftSechseckH, 90, 90, true},
                      PixelCase {ftSechseckV, 100, 68, false},
                      PixelCase {ftPolygon, 200, 6, true},
                      PixelCase {ftPolygon, 30, 30, false},
                      // the pentagram's inner pentagon stays unfilled
                      PixelCase {ftStern, 200, 150, false},
                      PixelCase {ftStern, 200, 10, true},
                      PixelCase {ftSternPoly, 200, 150, true},
                      // crosses: an inset of 25 % of 300
                      PixelCase {ftKreuz1, 30, 30, false},
                      PixelCase {ftKreuz1, 200, 30, true},
                      PixelCase {ftKreuz1, 30, 150, true},
                      PixelCase {ftKreuz2, 40, 40, false},
                      PixelCase {ftKreuz2, 70, 70, true},
                      PixelCase {ftKreuz3, 30, 30, false},
                      PixelCase {ftKreuz3, 50, 50, true},
                      // slant of 300: the left edge is x + y = 300
                      PixelCase {ftParallel, 60, 60, false},
                      PixelCase {ftParallel, 330, 20, true},
                      PixelCase {ftTrapez, 20, 20, false},
                      PixelCase {ftTrapez, 200, 20, true},
                      // the band of the bottom right corner: 400 <= x + y <= 499
                      PixelCase {ftDiagStreifen, 200, 150, false},
                      PixelCase {ftDiagStreifen, 300, 150, true},
                      PixelCase {ftSternAbger, 200, 150, true},
                      PixelCase {ftSternAbger, 12, 12, false},
                      PixelCase {ftSternKonkav, 200, 150, true},
                      PixelCase {ftSternKonkav, 12, 12, false},
                      PixelCase {ftSternWeihn, 200, 150, true},
                      PixelCase {ftSternWeihn, 12, 12, false},
                      // never filled
                      PixelCase {ftStern3D, 200, 150, false}));

// With six points, joining every second one closes after three, which gives two separate
// triangles. Their overlap in the middle is covered twice and stays unfilled.
TEST_F(FeldFormTest, ASixPointStarIsTwoTrianglesAroundAnEmptyHexagon)
{
    auto feld = BlackForm(ftStern);
    feld->FEcken = 6;
    const QImage image = Painted(*feld);
    EXPECT_TRUE(White(image, 200, 150));
    EXPECT_TRUE(Black(image, 200, 10));
    // The lower tip tells six points from five: a five point star has a gap between two points
    // there.
    EXPECT_TRUE(Black(image, 200, 290));
}

TEST_F(FeldFormTest, AnOctagonWithLargeCutsStopsAtTheCentreLines)
{
    auto feld = BlackForm(ftAchteck);
    // A cut of 1000 exceeds both sides. Held at half of each, 200 across and 150 down, the cuts
    // leave the same edge as the rhombus, y = 75 at x = 100.
    feld->FRundungG = 1000;
    const QImage image = Painted(*feld);
    // A rhombus: the cut points meet on the centre lines.
    EXPECT_TRUE(White(image, 100, 68));
    EXPECT_TRUE(Black(image, 100, 82));
    EXPECT_TRUE(Black(image, 200, 4));
}

TEST_F(FeldFormTest, ACrossOfAFixedInsetTooLargeForItsFieldTakes45Percent)
{
    auto feld = BlackForm(ftKreuz1);
    // Not relative: FRundungG is then the inset in units, not a percentage of the side.
    feld->FRelativ = false;
    feld->FRundungG = 100;
    feld->BuildOutline({-75, -100, 150, 200}, {-75, -100, 150, 200});
    const std::vector<TGPPointF> &p = feld->FormPath().PathPoints();
    ASSERT_EQ(p.size(), 12u);
    // An inset of 100 from both sides would overlap in a width of 150. 45 % of the shorter side is
    // 67.5, so the upright arm starts at -7.5 and keeps a width of 15. The same 67.5 applies
    // downwards, to -32.5, and not 45 % of the height of 200.
    EXPECT_FLOAT_EQ(p[0].X, -75 + 67.5f);
    EXPECT_FLOAT_EQ(p[0].Y, -100);
    EXPECT_FLOAT_EQ(p[2].Y, -100 + 67.5f);
}

TEST_F(FeldFormTest, ADiagonalStripeOf33PercentIn300By200)
{
    auto feld = BlackForm(ftDiagStreifen);
    // BuildOutline works without a painter, so the points can be checked exactly instead of
    // through pixels.
    const TGPRectF r {-150, -100, 300, 200};
    feld->BuildOutline(r, r);
    const std::vector<TGPPointF> &p = feld->FormPath().PathPoints();
    ASSERT_EQ(p.size(), 4u);
    // Width 66, starting 134 from the bottom right corner.
    EXPECT_FLOAT_EQ(p[0].Y, 100 - 134 - 66);
    EXPECT_FLOAT_EQ(p[1].Y, 100 - 134);
    EXPECT_FLOAT_EQ(p[2].X, 150 - 134);
    EXPECT_FLOAT_EQ(p[3].X, 150 - 134 - 66);
    EXPECT_FLOAT_EQ(feld->TxtRotate(), 45);
    // The text lies along the band, about its middle.
    EXPECT_GT(feld->FTextRect.Width, feld->FTextRect.Height);
    // The mean x of the band's four corners: 150 and 150 on the right side, 16 and -50 on the
    // bottom side, together 266 / 4 = 66.5.
    EXPECT_NEAR(feld->FTextRect.X + feld->FTextRect.Width / 2, (150 + 150 + 16 - 50) / 4.0f, 0.01);
}

TEST_F(FeldFormTest, ParallelogramsTurnedAQuarterSlantVertically)
{
    auto feld = BlackForm(ftParallel);
    const TGPRectF r {-200, -150, 400, 300};
    for (int32_t drehung : {90, -90}) {
        // The same field is built twice. The second pass must again find four points, so
        // BuildOutline has to replace the earlier path and not add to it.
        feld->FDrehung = drehung;
        feld->BuildOutline(r, r);
        const std::vector<TGPPointF> &p = feld->FormPath().PathPoints();
        ASSERT_EQ(p.size(), 4u);
        // The slant is 75 % of the height.
        if (drehung == 90) {
            // 75 % of the height of 300 is 225, so the slanted sides end at y = 75 and y = -75.
            // Unturned, the same share is taken from the width: 300 of 400 in the pixel cases
            // above.
            EXPECT_FLOAT_EQ(p[1].X, 200);
            EXPECT_FLOAT_EQ(p[1].Y, -150 + 225);
            EXPECT_FLOAT_EQ(p[3].Y, 150 - 225);
        } else {
            // Turned the other way the heights stay the same, but the point at y = 75 moves to the
            // left side.
            EXPECT_FLOAT_EQ(p[1].X, -200);
            EXPECT_FLOAT_EQ(p[1].Y, -150 + 225);
            EXPECT_FLOAT_EQ(p[3].Y, 150 - 225);
            EXPECT_FLOAT_EQ(p[2].X, 200);
            EXPECT_FLOAT_EQ(p[2].Y, -150);
        }
    }
}

struct EckenCase
{
    TFormType typ;
    // The count as a file may hold it, even negative or huge; held is what the painting works
    // with.
    int32_t stored;
    int32_t held;
};

class HeldEckenTest : public ::testing::TestWithParam<EckenCase>
{
};

TEST_P(HeldEckenTest, StaysInTheRangeOfTheType)
{
    TFeldForm feld(nullptr, nullptr, 0, 0);
    feld.FFormType = GetParam().typ;
    feld.FEcken = GetParam().stored;
    // HeldEcken answers the limited count without changing FEcken, which is what lets a field
    // write back the value it has read.
    EXPECT_EQ(feld.HeldEcken(), GetParam().held);
}

// The lower limit is 5 for ftStern and 3 for the other types tried. Joining every second of four
// points would run along the two diagonals and enclose nothing. The upper limit is 99, which also
// keeps a count of two thousand million from a damaged file away from the path, and 8 for the 3D
// star.
INSTANTIATE_TEST_SUITE_P(Counts,
                         HeldEckenTest,
                         ::testing::Values(EckenCase {ftStern, 4, 5},
                                           EckenCase {ftStern, -3, 5},
                                           EckenCase {ftStern, 12, 12},
                                           EckenCase {ftPolygon, 2, 3},
                                           EckenCase {ftPolygon, 2'000'000'000, 99},
                                           EckenCase {ftSternPoly, 3, 3},
                                           EckenCase {ftSternAbger, 100, 99},
                                           EckenCase {ftStern3D, 20, 8},
                                           EckenCase {ftSternWeihn, 0, 3}));

TEST_F(FeldFormTest, AFourPointStarPaintsAsAFivePointOneAndKeepsItsValue)
{
    auto vier = BlackForm(ftStern);
    vier->FEcken = 4;
    // With the outline on, the comparison covers the line as well as the fill, and the text area
    // has to allow for it.
    vier->FDoOuterFill = true;
    auto fuenf = BlackForm(ftStern);
    fuenf->FEcken = 5;
    fuenf->FDoOuterFill = true;
    EXPECT_EQ(Painted(*vier), Painted(*fuenf));
    // Corners without area between them have no proper meeting point when the outline is moved
    // inward, so an infinite or undefined coordinate would show up in the inner path first.
    for (const TGPPointF &p : vier->InnerPath().PathPoints())
        ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    EXPECT_EQ(vier->FEcken, 4);
}

// Sharpness and rounding from a file beyond their inputs (0 to 99, 0 to 0.99) paint as the
// nearest value the inputs take, and the field keeps its values: beyond them the points and
// curves of a star reach far outside the field.
TEST_F(FeldFormTest, SharpnessAndRoundingBeyondTheirInputsPaintHeld)
{
    // Each row changes one value beyond its range and leaves the other valid: -300 is painted as
    // 0, 250 as 99, 40 as 0.99 and -3 as 0.
    const struct
    {
        TFormType Typ;
        int32_t Schaerfe;
        float Abrundung;
        int32_t GehalteneSchaerfe;
        float GehalteneAbrundung;
    } faelle[] = {
        {ftSternPoly, -300, 0.2f, 0, 0.2f},
        {ftSternKonkav, 250, 0.2f, 99, 0.2f},
        {ftSternAbger, 50, 40.0f, 50, 0.99f},
        {ftSternAbger, 50, -3.0f, 50, 0.0f},
    };
    for (const auto &fall : faelle) {
        auto gelesen = BlackForm(fall.Typ);
        gelesen->FSchaerfe = fall.Schaerfe;
        gelesen->FAbrundung = fall.Abrundung;
        auto gehalten = BlackForm(fall.Typ);
        gehalten->FSchaerfe = fall.GehalteneSchaerfe;
        gehalten->FAbrundung = fall.GehalteneAbrundung;
        // Equal images show that the limit is applied while building the form; the two checks
        // after it show that the limit is not stored.
        EXPECT_EQ(Painted(*gelesen), Painted(*gehalten)) << fall.Typ << " " << fall.Schaerfe;
        EXPECT_EQ(gelesen->FSchaerfe, fall.Schaerfe);
        EXPECT_EQ(gelesen->FAbrundung, fall.Abrundung);
    }
}

// The record the fuzzing found: a rounded star of 93 points with a text distance of 6.4 mm. The
// band of that width along so many points crosses itself everywhere, and moving the outline
// inward through the general clipper took minutes; now its text area comes at once and lies
// inside the star, a text distance from its edge, and the text paints in it.
TEST_F(FeldFormTest, AStarOfManyPointsWithAWideTextDistanceBuildsItsTextArea)
{
    TFeldForm feld(nullptr, nullptr, 0, 0);
    feld.FFormType = ftSternAbger;
    feld.FEcken = 93;
    // Lengths are in tenths of a millimetre, so 64 is the 6.4 mm of the record.
    feld.FAbstand = 64;
    SetBlueO(feld, 14);
    const QImage image = Painted(feld);
    // The star's outer radius is 150, its inner one 75; the text area is the core within the
    // inner points less half the text distance (3 + 64) and the pixels of the raster.
    TGPRectF innen;
    // InnerPath hands out a const path and GetBounds needs one it may change, hence the cast. The
    // path is the one left by the paint above, so this has to come after Painted.
    const_cast<TGPGraphicsPath &>(feld.InnerPath()).GetBounds(innen);
    // Half of 67 is 33.5, taken as 34 below and 33 above. The width must lie between 2 * 29 = 58,
    // the core less 12 for the raster, and 2 * 117 = 234, the tips less the distance.
    EXPECT_GT(innen.Width, 2 * (75 - 34 - 12));
    EXPECT_LT(innen.Width, 2 * (150 - 33));
    EXPECT_NEAR(innen.X + innen.Width / 2, 0, 2);
    EXPECT_NEAR(innen.Y + innen.Height / 2, 0, 2);
    int blau = 0;
    // The middle 100 x 100 pixels. Each comparison adds 0 or 1; blue can only come from the text,
    // as the outline is red and the fill green.
    for (int y = 100; y < 200; ++y)
        for (int x = 150; x < 250; ++x) {
            const QColor c = image.pixel(x, y);
            blau += c.blue() > 150 && c.red() < 100 && c.green() < 100;
        }
    EXPECT_GT(blau, 50);
}

// Every kind of form as a user makes it (corners, sharpness and rounding as new, with its outline)
// and with a text distance of 0.5, 5 or 15 mm moves its outline inward and outward the exact way,
// through the clipper; the raster is for outlines like the star of 93 points above.
TEST_F(FeldFormTest, CommonFormsWithATextDistanceMoveTheirOutlinesTheExactWay)
{
    // Runs over the type numbers and not over the form list, so the 3D star, which the list leaves
    // out, is covered too.
    for (int32_t typ = 0; typ < FormTypeAnzahl; ++typ)
        for (const float abstand : {5.0f, 50.0f}) {
            TFeldForm feld(nullptr, nullptr, 0, 0);
            feld.FFormType = TFormType(typ);
            feld.FAbstand = abstand;
            // A running count that other tests may have raised already, so just the difference
            // over this one paint matters.
            const int64_t vorher = AreaOffsetRasterMoves();
            Painted(feld);
            EXPECT_EQ(AreaOffsetRasterMoves(), vorher)
                << FormTypeName(TFormType(typ)).toStdString() << " " << abstand;
        }
    TFeldForm stern(nullptr, nullptr, 0, 0);
    stern.FFormType = ftSternAbger;
    stern.FEcken = 93;
    stern.FAbstand = 64;
    // Moves made before (the star painted by another test) are kept: make this one afresh.
    AreaOffsetForget();
    const int64_t vorher = AreaOffsetRasterMoves();
    Painted(stern);
    EXPECT_GT(AreaOffsetRasterMoves(), vorher);
}

TEST_F(FeldFormTest, AFieldWithoutExtentDrawsNothing)
{
    // A selection of different ways to build an outline: plain, star, cross, panel and stripe. The
    // fields keep their red outline and green fill, so anything drawn would show on the white.
    for (TFormType typ : {ftRechteck, ftStern, ftKreuz2, ftErhTafel, ftDiagStreifen}) {
        TFeldForm feld(nullptr, nullptr, 0, 0);
        feld.FFormType = typ;
        // A zero width, a zero height and a negative width. All three are passed to the same
        // field, so a path left over from one paint would be noticed in the next.
        for (const auto &[w, h] : {std::pair {0.0f, 300.0f}, {400.0f, 0.0f}, {-20.0f, 300.0f}}) {
            const QImage image = Painted(feld, w, h);
            QImage white(image.size(), image.format());
            white.fill(Qt::white);
            EXPECT_EQ(image, white) << typ << " " << w << " x " << h;
            // The white image alone would not tell whether a degenerate outline was built and
            // merely left no pixel.
            EXPECT_TRUE(feld.FormPath().PathPoints().empty());
        }
    }
}

TEST_F(FeldFormTest, PanelsLightAndShadeOppositeEdges)
{
    for (TFormType typ : {ftErhTafel, ftVertTafel}) {
        auto feld = BlackForm(typ);
        const QImage image = Painted(*feld);
        // Points 10 pixels from the edge lie in the middle of the sides and inside the bevel,
        // which is 50 wide.
        const int links = qGray(image.pixel(10, 150)), rechts = qGray(image.pixel(390, 150));
        const int oben = qGray(image.pixel(200, 10)), unten = qGray(image.pixel(200, 290));
        // The panel's face keeps the fill; the bevels alone are lightened or darkened.
        EXPECT_TRUE(Black(image, 200, 150));
        // The raised panel is light at the left and top; the sunken one has the same bevels with
        // light and shade exchanged. The margin of 30 keeps small differences in shading from
        // passing as an effect.
        if (typ == ftErhTafel) {
            EXPECT_GT(links, rechts + 30);
            EXPECT_GT(oben, unten + 30);
        } else {
            EXPECT_LT(links + 30, rechts);
            EXPECT_LT(oben + 30, unten);
        }
        // The text area lies inside the bevels and the distance.
        TGPRectF innen;
        const_cast<TGPGraphicsPath &>(feld->InnerPath()).GetBounds(innen);
        // Half the width of 400, less 50 for the bevel and 10 for the text distance, puts the left
        // edge at -140.
        EXPECT_FLOAT_EQ(innen.X, -200 + 50 + 10);
    }
}

TEST_F(FeldFormTest, AThreeDStarPaintsItsTextOnly)
{
    // Outline and fill stay at their defaults, red and green, so either of them would be counted
    // below if it were painted. The text alone is blue.
    TFeldForm feld(nullptr, nullptr, 0, 0);
    feld.FFormType = ftStern3D;
    SetBlueO(feld, 60);
    const QImage image = Painted(feld);
    int blau = 0, gruen = 0, rot = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixel(x, y);
            blau += c.blue() > 150 && c.red() < 100 && c.green() < 100;
            gruen += c.green() > 100 && c.red() < 60 && c.blue() < 60;
            rot += c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    EXPECT_GT(blau, 50);
    EXPECT_EQ(gruen, 0);
    EXPECT_EQ(rot, 0);
}

TEST_F(FeldFormTest, TheFirstPaintCastsTheShadowOfTheFormItPaints)
{
    test::TTestLayout layout;
    layout.AddPage(0);
    // The field layout is global and points at a local object. The field lives in the inner block
    // so that it is gone before the layout is taken away, and the pointer is cleared before layout
    // ends.
    SetFeldLayout(&layout);
    {
        // A star, whose shadow differs from the rectangle's: beyond its points only. The
        // shadow comes first in a paint, before the form has been built.
        TFeldForm feld(layout.GetSeite(0, 0)->FindBereich(0), nullptr, 100, 50);
        // The type changes after construction and no form has been built since. A shadow made from
        // an earlier outline would be that of the default rectangle.
        feld.FFormType = ftStern;
        feld.SetWidth(300);
        feld.SetHeight(200);
        feld.EndChanging();
        // A hard shadow has no soft fading, so its pixels are clearly grey and can be counted.
        feld.Schatten().FSchattenArt = saSchatten;
        feld.Schatten().FHarterSchatten = true;
        QImage image(500, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            TMyGraphics graphics(&painter, false, true);
            // Painted exactly once: a second paint would find the form already built and could
            // hide a wrong order of shadow and form.
            feld.Paint(&graphics);
        }
        painter.end();
        const TGPRectF rand = feld.WinRect();
        ASSERT_EQ(rand.Width, 300);
        // Below the star's right point, beyond the star's own area, lies its shadow.
        const double r0 = 100;
        const int spitzeX = int(rand.X + rand.Width / 2 + r0 * std::cos(M_PI / 10));
        const int spitzeY = int(rand.Y + rand.Height / 2 - r0 * std::sin(M_PI / 10));
        int schatten = 0;
        // Searches 60 x 22 pixels just below the point, where the rectangle of the field is not
        // covered by the star.
        for (int x = spitzeX - 40; x < spitzeX + 20; ++x)
            for (int y = spitzeY + 3; y < spitzeY + 25; ++y) {
                const QColor c = image.pixel(x, y);
                // Low saturation leaves out the red outline and the green fill, and a grey below
                // 200 leaves out the white ground.
                schatten += c.saturation() < 40 && qGray(c.rgb()) < 200;
            }
        EXPECT_GT(schatten, 20);
        // The field's corners lie far from the star.
        EXPECT_GT(qGray(image.pixel(int(rand.X + rand.Width) - 5, int(rand.Y + rand.Height) - 5)),
                  240);
    }
    SetFeldLayout(nullptr);
}

// ----- stream -----

QByteArray Record(const TFeldForm &Feld)
{
    // _Write puts the tag 0xFF05 in front of the values, while _Read starts behind it. A record
    // made here therefore needs ReadRecord, which takes the tag off first.
    return Written([&](TWriter &w) { Feld._Write(w); });
}

// Reads a record with its tag, as the collection hands it over after the tag.
void ReadRecord(const QByteArray &Bytes, TFeldForm &Feld)
{
    EXPECT_EQ(ReadFrom(Bytes,
                       [&](TReader &r) {
                           EXPECT_EQ(r.ReadInteger(), 0xFF05);
                           Feld._Read(r);
                       }),
              0);
}

// The values differ from each other where they could be mixed up: the roundings are 12, 34 and 56,
// and two of the four corners are off. FEcken = 4 lies below what a star paints with, so copies
// and records must carry the stored count and not the held one.
void SetEveryValue(TFeldForm &Feld)
{
    // The stripe is the type whose position, height and angle are written; with another type those
    // three would be missing from the record.
    Feld.FFormType = ftDiagStreifen;
    Feld.FGleichseitig = true;
    Feld.FRundungGleich = false;
    Feld.FRundungG = 12;
    Feld.FRundungH = 34;
    Feld.FRundungV = 56;
    Feld.FEcken = 4;
    Feld.FDrehung = -90;
    Feld.FSchaerfe = 70;
    Feld.FAbrundung = 0.35f;
    Feld.FRelativ = false;
    Feld.FRelValue = 60;
    Feld.FRahmenBreite = 22.5f;
    Feld.FRahmenAuto = false;
    Feld.FRahmenHell = 0x123456;
    Feld.FRahmenDunkel = 0x654321;
    Feld.FDStrPosition = fdspObenRechts;
    Feld.FDStrHoehe = 40;
    Feld.FDStrWinkel = 30;
    Feld.FEckeOL = false;
    Feld.FEckeUR = false;
    Feld.FTafelLinien = true;
    Feld.FTLDicke = 7.5f;
    Feld.FTLColor = 0x80102030u;
    Feld.FTLDashStyle = DashStyleDashDot;
    Feld.SetText(QStringLiteral("Form"));
}

TEST_F(FeldFormTest, RecordsReadBackToTheSameBytes)
{
    TFeldForm neu(nullptr, nullptr, 0, 0);
    TFeldForm alles(nullptr, nullptr, 0, 0);
    SetEveryValue(alles);
    for (const TFeldForm *feld : {&neu, &alles}) {
        const QByteArray bytes = Record(*feld);
        TFeldForm gelesen(nullptr, nullptr, 0, 0);
        ReadRecord(bytes, gelesen);
        // Writing what was read must give the same bytes, which covers the order and the form of
        // each value at once, for a new field as well as a changed one.
        EXPECT_EQ(Record(gelesen), bytes);
    }
    // Only the stripe carries the stripe values.
    TFeldForm streifenlos(nullptr, nullptr, 0, 0);
    SetEveryValue(streifenlos);
    streifenlos.FFormType = ftSternAbger;
    // The position, the height 40 and the angle 30 are small integers of two bytes each, a type
    // byte and the value. The star's type number takes as much room as the stripe's, so the
    // difference is exactly 6 bytes.
    EXPECT_EQ(Record(streifenlos).size(), Record(alles).size() - 3 * 2);
}

TEST_F(FeldFormTest, AnUnknownFormTypeIsRefused)
{
    TFeldForm feld(nullptr, nullptr, 0, 0);
    QByteArray bytes = Record(feld);
    // The form type is the first value after the text base.
    TFeldForm basis(nullptr, nullptr, 0, 0);
    // The qualified call writes the text base without the form's tag. The tag 0xFF05 does not fit
    // into 16 bits and takes 5 bytes, a type byte and four of value, which is the 5 added here.
    const qsizetype stelle
        = Written([&](TWriter &w) { basis.TFeldTextBasis::_Write(w); }).size() + 5;
    // Makes sure that the computed place holds a one byte integer before the byte after it is
    // overwritten; a change in the text base would otherwise damage some other value unnoticed.
    ASSERT_EQ(bytes.at(stelle), char(vaInt8));
    bytes[stelle + 1] = char(23);
    TFeldForm gelesen(nullptr, nullptr, 0, 0);
    // The tag is read first, as the collection would do, so that the exception comes from the form
    // type and not from a shifted record.
    EXPECT_THROW(ReadFrom(bytes,
                          [&](TReader &r) {
                              r.ReadInteger();
                              gelesen._Read(r);
                          }),
                 EReadError);
}

// Records of the older forms, value by value: the stripe at version 3 and later (a star of seven
// points below), the panel line set in red, the outline on and of width 9 from 13, the rounding
// values from 16, no rounding factor before 29.
QByteArray OldRecord(int32_t fv, bool TafelLinien = true)
{
    // The order of the writes is the format. Each condition on fv stands where a version added a
    // value or changed its type, and one value too many or too few would shift all that follow.
    return Written([fv, TafelLinien](TWriter &w) {
        w.WriteInteger(0xFF05);
        // the shared part of every field
        if (fv <= 12) {
            // Up to version 12 lengths are integers, from 13 on floating point. The -1 stands for
            // a field without an area.
            w.WriteInteger(-1);
            for (int32_t laenge : {100, 200, 300, 400})
                w.WriteInteger(laenge);
            w.WriteBoolean(false);
            w.WriteBoolean(false);
            w.WriteInteger(0);
            w.WriteInteger(0);
            if (fv >= 8)
                w.WriteFloat(0);
            if (fv >= 9)
                w.WriteBoolean(true);
        } else {
            if (fv >= 28)
                w.WriteInteger(17);
            w.WriteInteger(-1);
            for (float laenge : {100.0f, 200.0f, 300.0f, 400.0f})
                w.WriteFloat(laenge);
            w.WriteBoolean(false);
            w.WriteBoolean(false);
            w.WriteInteger(0);
            w.WriteInteger(0);
            w.WriteFloat(0);
            w.WriteBoolean(true);
            if (fv >= 17)
                TFeldSchatten().Write(w);
            if (fv >= 18)
                w.WriteBoolean(false);
            if (fv >= 28) {
                w.WriteInteger(0);
                w.WriteInteger(0);
            }
        }
        // From 23 on, the area and text values come before those of the form. Earlier versions
        // have the text after the stripe values and the fill at the end, in their own shapes, so
        // this block and the ones further down exclude each other.
        if (fv >= 23) {
            // the area and text base of today's form
            w.WriteBoolean(true);
            w.WriteBoolean(true);
            // Width 9 is set apart from the panel line's 12, so a test can tell from the width
            // which of the two an outline was read from.
            TLineInfo linie(bfColor1, 0xFF0000FFu, 0xFF0000FFu, 9);
            linie.Write(w);
            TFillInfo(bfHorz, 0xFF112233u, 0xFF445566u, true, frtNone).Write(w);
            TFontInfo().Write(w);
            w.WriteBoolean(true);
            TSchriftInfo().Write(w);
            w.WriteString(QStringLiteral("Hallo"));
            w.WriteFloat(35);
            TTextInfo().Write(w);
        }
        const bool streifen = fv >= 3;
        // Below 3 the record has no stripe values, so a star takes the place of the stripe.
        w.WriteInteger(int32_t(streifen ? ftDiagStreifen : ftStern));
        // In the order read: equal sides, rounding 77, 7 corners, turned by 90, sharpness 40.
        w.WriteBoolean(true);
        w.WriteInteger(77);
        w.WriteInteger(7);
        w.WriteInteger(90);
        w.WriteInteger(40);
        if (fv >= 3) {
            // Relative off and its value 30, frame width 44, automatic frame off, the light and
            // dark frame colours, then the stripe's position, height 50 and angle 30.
            w.WriteBoolean(false);
            w.WriteInteger(30);
            if (fv >= 13)
                w.WriteFloat(44);
            else
                w.WriteInteger(44);
            w.WriteBoolean(false);
            w.WriteInteger(0x112233);
            w.WriteInteger(0x445566);
            w.WriteInteger(int32_t(fdspObenLinks));
            w.WriteInteger(50);
            w.WriteInteger(30);
        }
        if (fv < 23) {
            // font, lettering, text, distance and text layout in their older forms
            w.WriteString(QStringLiteral("Arial"));
            if (fv >= 13) {
                // From 13 the font style comes before the colour, which is a 64 bit value with its
                // alpha; in the older shape the style comes last.
                w.WriteFloat(12);
                WriteFontStyle(w, TFontStyles());
                w.WriteInteger(int64_t(0xFF000000u));
                for (int i = 0; i < 4; ++i)
                    w.WriteBoolean(true);
            } else {
                w.WriteInteger(12);
                w.WriteInteger(0);
                WriteFontStyle(w, TFontStyles());
            }
            w.WriteBoolean(false);
            if (fv >= 3) {
                w.WriteInteger(0);
                w.WriteInteger(0);
                w.WriteBoolean(false);
                w.WriteInteger(0);
                if (fv >= 13) {
                    w.WriteBoolean(false);
                    TFillInfo(ARGB(0xFFFFFFFFu), false, frtNone).Write(w);
                } else {
                    w.WriteInteger(1);
                    for (int32_t wert : {0xFFFFFF, 0xFFFFFF, 255, 255, int32_t(bfColor1)})
                        w.WriteInteger(wert);
                    w.WriteString(QString());
                    for (int32_t wert : {0, 0, 255, 0xFFFFFF, 255})
                        w.WriteInteger(wert);
                    // The fill of the lettering carries a picture even though it is not used. The
                    // string written here is what the maker of the fixture reads back.
                    TFormTestPicture()._Write(w, false);
                }
            }
            w.WriteString(QStringLiteral("Hallo"));
            if (fv >= 13)
                w.WriteFloat(35);
            else
                w.WriteInteger(35);
            if (fv >= 3) {
                w.WriteInteger(2); // centred
                w.WriteInteger(1);
                w.WriteBoolean(true);
                w.WriteBoolean(false);
                if (fv >= 13)
                    w.WriteFloat(0);
                else
                    w.WriteInteger(0);
                w.WriteBoolean(false);
                if (fv >= 12) {
                    w.WriteBoolean(false);
                    w.WriteInteger(0);
                    w.WriteFloat(225);
                    w.WriteFloat(45);
                    w.WriteBoolean(false);
                }
            } else {
                w.WriteBoolean(true); // word break
                w.WriteInteger(0);
            }
        }
        // the panel line
        w.WriteBoolean(TafelLinien);
        if (fv >= 13) {
            w.WriteFloat(12);
            w.WriteInteger(int64_t(0xFF00FF00u));
            w.WriteInteger(int32_t(DashStyleDot));
        } else {
            w.WriteInteger(12);
            // The old colours have red in the lowest byte and no alpha, so 0x0000FF is expected as
            // 0xFFFF0000 after reading.
            w.WriteInteger(0x0000FF); // red
            // A dash style is stored from version 10 on; before that the line is solid.
            if (fv > 9)
                w.WriteInteger(int32_t(DashStyleDot));
        }
        if (fv >= 13 && fv < 23) {
            w.WriteBoolean(true);
            TLineInfo(bfColor1, 0xFF0000FFu, 0xFF0000FFu, 9).Write(w);
            w.WriteBoolean(true);
            TFillInfo(bfHorz, 0xFF112233u, 0xFF445566u, true, frtNone).Write(w);
        } else if (fv >= 3 && fv < 13) {
            // The fill at versions 3 to 12. 0x332211 with red in the lowest byte is the same
            // colour as 0xFF112233 of the later forms, so one expectation serves all versions.
            w.WriteInteger(1);
            for (int32_t wert : {0x332211, 0x665544, 255, 255, int32_t(bfHorz)})
                w.WriteInteger(wert);
            w.WriteString(QString());
            for (int32_t wert : {0, 0, 255, 0xFFFFFF, 255})
                w.WriteInteger(wert);
            TFormTestPicture()._Write(w, false);
        } else if (fv < 3) {
            // Before version 3 the fill is just a flag, two colours and a direction, where 3 has
            // to become bfHorz.
            w.WriteBoolean(true);
            w.WriteInteger(0x332211);
            w.WriteInteger(0x665544);
            w.WriteInteger(3); // horizontal
        }
        if (fv > 15) {
            // Equal rounding off, 11 and 22 for the two directions, then the corners, of which the
            // first is off and the second on.
            w.WriteBoolean(false);
            w.WriteInteger(11);
            w.WriteInteger(22);
            for (bool ecke : {false, true, false, true})
                w.WriteBoolean(ecke);
        }
    });
}

class FeldFormOldFormTest : public FeldFormTest, public ::testing::WithParamInterface<int32_t>
{
};

TEST_P(FeldFormOldFormTest, ReadsValueByValueAndKeepsDefaultsForWhatIsMissing)
{
    const int32_t fv = GetParam();
    // Narrows the fixture's current version to fv for this test; without it the reader would take
    // the record for one of today's form.
    const TLeseVersionScope scope(fv, fv);
    TFeldForm feld(nullptr, nullptr, 0, 0);
    // Supplies the expected value for what a record does not hold, so the checks follow the
    // defaults of a new field.
    const TFeldForm neu(nullptr, nullptr, 0, 0);
    ReadRecord(OldRecord(fv), feld);
    EXPECT_EQ(feld.Width(), 300);
    EXPECT_EQ(feld.Text(), QStringLiteral("Hallo"));
    EXPECT_TRUE(feld.FGleichseitig);
    EXPECT_EQ(feld.FRundungG, 77);
    EXPECT_EQ(feld.FEcken, 7);
    EXPECT_EQ(feld.FDrehung, 90);
    EXPECT_EQ(feld.FSchaerfe, 40);
    // Below version 3 the stored 35 is read as a tenth of it, 3.5; later versions take it
    // unchanged.
    EXPECT_EQ(feld.FAbstand, fv < 3 ? 3.5f : 35.0f);
    EXPECT_TRUE(feld.FTafelLinien);
    EXPECT_EQ(feld.FTLDicke, 12);
    EXPECT_EQ(feld.FTLColor, fv < 13 ? 0xFFFF0000u : 0xFF00FF00u);
    EXPECT_EQ(feld.FTLDashStyle, fv > 9 ? DashStyleDot : DashStyleSolid);
    if (fv >= 3) {
        EXPECT_EQ(feld.FFormType, ftDiagStreifen);
        EXPECT_FALSE(feld.FRelativ);
        EXPECT_EQ(feld.FRelValue, 30);
        EXPECT_EQ(feld.FRahmenBreite, 44);
        EXPECT_FALSE(feld.FRahmenAuto);
        EXPECT_EQ(feld.FRahmenHell, 0x112233);
        EXPECT_EQ(feld.FRahmenDunkel, 0x445566);
        EXPECT_EQ(feld.FDStrPosition, fdspObenLinks);
        EXPECT_EQ(feld.FDStrHoehe, 50);
        EXPECT_EQ(feld.FDStrWinkel, 30);
    } else {
        EXPECT_EQ(feld.FFormType, ftStern);
        EXPECT_EQ(feld.FRelValue, neu.FRelValue);
        EXPECT_TRUE(feld.TextInfo().FWordBreak);
    }
    // The outline: from the panel line before 13, stored from then on.
    EXPECT_TRUE(feld.FDoOuterFill);
    // Below 13 the outline is put together from the panel line: its width 12, its red and its dash
    // style.
    if (fv < 13) {
        EXPECT_EQ(feld.OuterFill().FLineWidth, 12);
        EXPECT_EQ(feld.OuterFill().FillLine().FillBlending()->BlendInfo().Color1, 0xFFFF0000u);
        EXPECT_TRUE(feld.OuterFill().FillLine().DoFill());
        // Of the versions tested, 2 and 12 come here. The record of 12 holds the dot style, which
        // is translated to the outline's own type; that of 2 has none.
        EXPECT_EQ(feld.OuterFill().FDashStyle,
                  fv >= 3 ? DashStyleToExtDashStyle(DashStyleDot) : edsSolid);
    } else {
        EXPECT_EQ(feld.OuterFill().FLineWidth, 9);
    }
    EXPECT_TRUE(feld.InnerFill().DoFill());
    // The cast also checks the kind of fill: a picture or any other background would give null.
    const auto *blend = dynamic_cast<const TFillBlending *>(feld.InnerFill().FillBG());
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->BlendInfo().Color1, 0xFF112233u);
    EXPECT_EQ(blend->BlendInfo().Fill, bfHorz);
    const bool rundungen = fv > 15;
    // Records up to 15 end before the rounding values, so the field stays at equal rounding with
    // its corners on. From 16 on the stored values turn both around.
    EXPECT_EQ(feld.FRundungGleich, !rundungen);
    EXPECT_EQ(feld.FRundungH, rundungen ? 11 : neu.FRundungH);
    EXPECT_EQ(feld.FRundungV, rundungen ? 22 : neu.FRundungV);
    EXPECT_EQ(feld.FEckeOL, !rundungen);
    EXPECT_TRUE(feld.FEckeOR);
    // None of the tested versions stores the rounding factor, so the default of a new field must
    // remain.
    EXPECT_FLOAT_EQ(feld.FAbrundung, 0.2f);
}

// Each number is the last version before a change: 3 brings the stripe, 13 floating point lengths
// and a stored outline, 16 the rounding values, 23 the new place of the text base and 29 the
// rounding factor.
INSTANTIATE_TEST_SUITE_P(FileVersions, FeldFormOldFormTest, ::testing::Values(2, 12, 15, 22, 28));

TEST_F(FeldFormTest, BelowVersion13TheOutlineFollowsThePanelLineFlag)
{
    // One version without a dash style for the panel line and one with it; the flag has to count
    // in both.
    for (int32_t fv : {2, 12}) {
        const TLeseVersionScope scope(fv, fv);
        for (bool linien : {true, false}) {
            TFeldForm feld(nullptr, nullptr, 0, 0);
            ReadRecord(OldRecord(fv, linien), feld);
            EXPECT_EQ(feld.FTafelLinien, linien);
            // The line flag is taken over into the outline's own switch, so a panel line that is
            // off gives a form without outline and not one with the default outline.
            EXPECT_EQ(feld.FDoOuterFill, linien) << fv;
        }
    }
}

// ----- copies and registration -----

TEST_F(FeldFormTest, ClonesAndCopiesTakeEveryFormValue)
{
    // Has to come before FeldKlasse, which otherwise has no entry for ftForm to answer.
    RegisterFeldForm();
    const TFeldKlasse *klasse = FeldKlasse(ftForm);
    ASSERT_NE(klasse, nullptr);
    ASSERT_NE(dynamic_cast<TFeldForm *>(klasse->Create(nullptr).get()), nullptr);
    TFeldForm quelle(nullptr, nullptr, 0, 0);
    SetEveryValue(quelle);
    // A number other than 0 is needed to tell the two ways apart: the clone keeps 5, while the
    // copy, as a new field, starts at 0.
    quelle.SetID(5);
    const std::unique_ptr<TFeldBasis> klon = klasse->Clone(quelle);
    const std::unique_ptr<TFeldBasis> kopie = klasse->Copy(quelle, 10, 20);
    EXPECT_EQ(klon->ID(), 5);
    EXPECT_EQ(kopie->ID(), 0);
    // The clone must match in the whole record, so a form value missed in cloning shows up as
    // different bytes.
    EXPECT_EQ(Record(static_cast<const TFeldForm &>(*klon)), Record(quelle));
    TFeldForm kopiert(nullptr, nullptr, 0, 0);
    // CopyValues fills an existing field instead of making one; it is held to the same values as
    // the copy.
    kopiert.CopyValues(quelle);
    const auto &k = static_cast<const TFeldForm &>(*kopie);
    // Compares chosen values instead of bytes. They come from different parts of the form: type,
    // rounding, stripe, panel line and corners.
    for (const TFeldForm *feld : {&k, static_cast<const TFeldForm *>(&kopiert)}) {
        EXPECT_EQ(feld->FFormType, ftDiagStreifen);
        EXPECT_EQ(feld->FRundungV, 56);
        EXPECT_FLOAT_EQ(feld->FAbrundung, 0.35f);
        EXPECT_EQ(feld->FDStrPosition, fdspObenRechts);
        EXPECT_EQ(feld->FTLColor, 0x80102030u);
        EXPECT_FALSE(feld->FEckeUR);
    }
}

} // namespace
} // namespace opv
