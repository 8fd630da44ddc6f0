// The flower, star, circle and ray pages of the fill editor, driven by object name.
#include "FuellSeitenSupport.h"

#include "controls/LineStyleBox.h"
#include "graphics/LineStyle.h"
#include "support/StreamBytes.h"

#include <QLabel>

#include <cmath>
#include <functional>
#include <memory>

using namespace opv;
using namespace opv::test;

namespace {

// Adds nothing to the shared fixture; having a type of its own gives these tests their suite name.
struct MotiveTest : FuellSeitenFixture
{
};

// A value typed into an input lands in the pattern converted; opening the editor again on the
// stored pattern shows what was typed.
struct TUmrechnung
{
    const char *Input;
    const char *Text;
    // Makes a new default pattern for each row, so that no row starts from values typed by
    // another.
    std::function<TPatternPtr()> Muster;
    // Returns double for integer and float members alike, so that one column serves them all.
    std::function<double(const TPatternBasic &)> Gespeichert;
    // In the unit of the pattern, whereas Angezeigt is in that of the page: a diameter of 20 mm is
    // expected as the radius 100 and shown again as 20.
    double Erwartet;
    double Angezeigt;
};

// A function template without parameters, so that &Neu<Fl> fits straight into the Muster column.
template<class T> TPatternPtr Neu()
{
    return TPatternPtr(new T);
}

// T cannot be deduced from a lambda, so callers name it, as in Feld<Fl>; this also fixes the type
// of p in the generic lambdas. The reader returned throws std::bad_cast when the pattern is of
// another class.
template<class T>
std::function<double(const TPatternBasic &)> Feld(std::function<double(const T &)> F)
{
    return [F](const TPatternBasic &P) {
        return F(dynamic_cast<const T &>(P));
    };
}

TEST_F(MotiveTest, ValuesAreConvertedBothWays)
{
    using Fl = TPatternFlower;
    using St = TPatternStar;
    using Ci = TPatternCircles;
    using Ra = TPatternRays;
    // Lengths are multiplied by ten; diameters are halved as well, so 30 gives 150. Percentages
    // are divided by a hundred, and the ray centre is then shifted by a half: -50 gives 0, 0 gives
    // 0.5 and 50 gives 1. Counts, angles and the star's concavity pass unchanged.
    const TUmrechnung faelle[] = {
        // Diameters in millimetres are radii in tenths.
        {"FIFlowerRadius", "20", &Neu<Fl>, Feld<Fl>([](auto &p) { return p.FRadius; }), 100, 20},
        {"FIFlowerLaenge", "12", &Neu<Fl>, Feld<Fl>([](auto &p) { return p.FBlattLaenge; }), 120,
         12},
        {"FIFlowerBreite", "7", &Neu<Fl>, Feld<Fl>([](auto &p) { return p.FBlattBreite; }), 70, 7},
        {"IIFlowerBlaetter", "12", &Neu<Fl>, Feld<Fl>([](auto &p) { return p.FBlaetter; }), 12, 12},
        {"FIFlowerWinkel", "30", &Neu<Fl>, Feld<Fl>([](auto &p) { return p.FAngle; }), 30, 30},
        {"FIFlowerOffsetX", "-5", &Neu<Fl>, Feld<Fl>([](auto &p) { return p.FOffsetX; }), -50, -5},
        {"FIFlowerDeltaY", "15", &Neu<Fl>, Feld<Fl>([](auto &p) { return p.FDeltaY; }), 150, 15},
        {"IIStarCorners", "7", &Neu<St>, Feld<St>([](auto &p) { return p.Corners(); }), 7, 7},
        {"FIStarSize", "30", &Neu<St>, Feld<St>([](auto &p) { return p.Radius(); }), 150, 30},
        {"FIStarConcav", "-20", &Neu<St>, Feld<St>([](auto &p) { return p.Concav(); }), -20, -20},
        {"FIStarDeltaX", "8", &Neu<St>, Feld<St>([](auto &p) { return p.FDeltaX; }), 80, 8},
        {"FICirclesInnerRadius", "10", &Neu<Ci>, Feld<Ci>([](auto &p) { return p.FInnerRadius; }),
         50, 10},
        {"FICirclesOuterRadius", "6", &Neu<Ci>, Feld<Ci>([](auto &p) { return p.FOuterRadius; }),
         30, 6},
        {"FICirclesOuterDistance", "4", &Neu<Ci>,
         Feld<Ci>([](auto &p) { return p.FOuterDistance; }), 40, 4},
        {"IICirclesOuterCircles", "9", &Neu<Ci>, Feld<Ci>([](auto &p) { return p.FOuterCircles; }),
         9, 9},
        // Percentages are fractions; the centre's 0 % is the middle.
        {"FIRaysInnerSize", "20", &Neu<Ra>, Feld<Ra>([](auto &p) { return p.FInnerSize; }), 0.2,
         20},
        {"FIRaysRayStart", "25", &Neu<Ra>, Feld<Ra>([](auto &p) { return p.FRayStart; }), 0.25, 25},
        {"FIRaysCenterH", "0", &Neu<Ra>, Feld<Ra>([](auto &p) { return p.FCenterH; }), 0.5, 0},
        {"FIRaysCenterH", "-50", &Neu<Ra>, Feld<Ra>([](auto &p) { return p.FCenterH; }), 0.0, -50},
        {"FIRaysCenterV", "50", &Neu<Ra>, Feld<Ra>([](auto &p) { return p.FCenterV; }), 1.0, 50},
        {"IIRaysRays", "40", &Neu<Ra>, Feld<Ra>([](auto &p) { return p.FRays; }), 40, 40},
    };
    for (const TUmrechnung &fall : faelle) {
        // The text is part of the trace because FIRaysCenterH has two rows.
        SCOPED_TRACE(std::string(fall.Input) + " " + fall.Text);
        const TPatternPtr muster = fall.Muster();
        Open(*muster);
        Type(fall.Input, QString::fromLatin1(fall.Text));
        // Written into fill explicitly, because the same fill is loaded again below. What is shown
        // then comes from the stored data and not from text left standing in the input.
        dialog->WriteBack(fill);
        ASSERT_NE(fill.Pattern(), nullptr);
        // The tolerance is needed for fractions such as 0.2, which have no exact binary form.
        EXPECT_NEAR(fall.Gespeichert(*fill.Pattern()), fall.Erwartet, 1e-4);
        // Opened again on what was stored.
        dialog->Unload();
        dialog->Load(fill, nullptr);
        QApplication::processEvents();
        EXPECT_NEAR(Shown(fall.Input), fall.Angezeigt, 1e-4);
        dialog->Unload();
    }
}

TEST_F(MotiveTest, TheInnerDiameterRaisesTheDistanceBelowItsNewMinimum)
{
    struct TFall
    {
        TPatternPtr Muster;
        const char *Durchmesser;
        const char *Abstand;
        std::function<double(const TPatternBasic &)> Gespeichert;
    };
    auto blume = std::make_unique<TPatternFlower>();
    blume->FRadius = 300; // 60 mm across: the distance may go down to -30 mm
    // Stands exactly on the limit, so that any smaller diameter must push it up.
    blume->FAbstand = -300;
    auto kreise = std::make_unique<TPatternCircles>();
    kreise->FInnerRadius = 300;
    kreise->FOuterDistance = -300;
    // Each release() passes its pattern on to the row, which owns it from here; blume and kreise
    // are empty afterwards.
    TFall faelle[] = {
        {TPatternPtr(blume.release()), "FIFlowerRadius", "FIFlowerAbstand",
         Feld<TPatternFlower>([](auto &p) { return p.FAbstand; })},
        {TPatternPtr(kreise.release()), "FICirclesInnerRadius", "FICirclesOuterDistance",
         Feld<TPatternCircles>([](auto &p) { return p.FOuterDistance; })},
    };
    for (TFall &fall : faelle) {
        SCOPED_TRACE(fall.Durchmesser);
        Open(*fall.Muster);
        EXPECT_NEAR(Shown(fall.Abstand), -30, 1e-6);
        EXPECT_NEAR(Child<TFloatInput>(fall.Abstand)->Min(), -30, 1e-6);
        // The minimum is half the diameter, negated. At 20 mm it rises from -30 to -10, the
        // distance of -30 now lies below it and is lifted to -10, and -100 must be stored although
        // nothing was typed into the distance.
        Type(fall.Durchmesser, QStringLiteral("20"));
        EXPECT_NEAR(Child<TFloatInput>(fall.Abstand)->Min(), -10, 1e-6);
        EXPECT_NEAR(Shown(fall.Abstand), -10, 1e-6);
        dialog->WriteBack(fill);
        EXPECT_NEAR(fall.Gespeichert(*fill.Pattern()), -100, 1e-4);
        // A larger circle leaves the distance where it is.
        Type(fall.Durchmesser, QStringLiteral("40"));
        // At 40 mm the limit drops to -20. The distance of -10 is still allowed and is not pulled
        // back to its earlier value.
        EXPECT_NEAR(Child<TFloatInput>(fall.Abstand)->Min(), -20, 1e-6);
        EXPECT_NEAR(Shown(fall.Abstand), -10, 1e-6);
        dialog->Unload();
    }
}

TEST_F(MotiveTest, TheRayWidthFollowsTheLinesSwitch)
{
    TPatternRays rays;
    rays.FRayAsLine = true;
    // One input serves both widths, so they get values that cannot be confused: 10 tenths show as
    // 1.0 mm while rays are lines, 0.6 shows as 60 per cent otherwise.
    rays.FRayAbsWidth = 10;
    rays.FRayRelWidth = 0.6f;
    // With the automatic length on, the input for the ray's end is locked until the box is clicked
    // off below.
    rays.FRayAutoLen = true;
    Open(rays);
    auto *label = Child<QLabel>("LbRaysRayWidth");
    EXPECT_EQ(label->text(), QStringLiteral("Breite (mm):"));
    EXPECT_NEAR(Shown("FIRaysRayWidth"), 1.0, 1e-6);
    EXPECT_FALSE(Child<TFloatInput>("FIRaysRayEnd")->isEnabled());

    // This click switches the lines off. Label and content of the input have to change together,
    // or a percentage would be read as millimetres.
    Click("CBRaysAsLines");
    EXPECT_EQ(label->text(), QStringLiteral("Rel. Breite:"));
    EXPECT_NEAR(Shown("FIRaysRayWidth"), 60, 1e-4);
    Type("FIRaysRayWidth", QStringLiteral("40"));
    Click("CBRaysAutoLen");
    EXPECT_TRUE(Child<TFloatInput>("FIRaysRayEnd")->isEnabled());
    const auto &stored = Stored<TPatternRays>();
    EXPECT_FALSE(stored.FRayAsLine);
    EXPECT_NEAR(stored.FRayRelWidth, 0.4f, 1e-6);
    // The absolute width stays what it was, and so does the length.
    EXPECT_NEAR(stored.FRayAbsWidth, 10, 1e-6);
    // The test sets no FRayEnd, so it compares with the pattern it opened, whatever default the
    // class gives.
    EXPECT_NEAR(stored.FRayEnd, rays.FRayEnd, 1e-6);
    EXPECT_FALSE(stored.FRayAutoLen);
}

TEST_F(MotiveTest, LoadingStoresNothingAndTheOutlinesAreShown)
{
    TPatternFlower blume;
    blume.FPentalLine->Used = true;
    // The line style box works in the unit of the pattern, so 5 is expected there as it stands and
    // not divided by ten.
    blume.FPentalLine->Width = 5;
    blume.FStagger = true;
    Open(blume);
    EXPECT_TRUE(Child<QCheckBox>("CBFlowerStagger")->isChecked());
    EXPECT_TRUE(Child<TLineStyleBox>("LSBFlowerPental")->LineUsed());
    EXPECT_NEAR(Child<TLineStyleBox>("LSBFlowerPental")->LineWidth(), 5, 1e-6);
    // Nothing the loader set was written back: the copy equals the original.
    const auto &stored = Stored<TPatternFlower>();
    // Comparing the written bytes covers whatever Write puts out, so a handler that fires while
    // loading and changes a value is noticed without the test naming the field.
    EXPECT_EQ(Written([&](TWriter &w) { stored.Write(w); }),
              Written([&](TWriter &w) { blume.Write(w); }));
    // The counterpart: once loading is over, the same kind of handler must store. The box came up
    // checked, so one click clears FStagger.
    Click("CBFlowerStagger");
    EXPECT_FALSE(Stored<TPatternFlower>().FStagger);
}

} // namespace
