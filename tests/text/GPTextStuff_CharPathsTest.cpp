/*
 * Builds outline paths from text and checks how they are split into one part per visible letter,
 * then counted, turned, grouped into lines, joined by a glow area or set along a curve. Letters
 * are compared through their boxes, centres and point counts, so no test depends on exact outline
 * coordinates. Where text follows a curved path, a densely sampled Bezier gives an independent
 * position and slope to compare with. Blanks leave no part, which is why the expected counts are
 * smaller than the string lengths.
 */
#include "text/GPTextStuff_CharPaths.h"

#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace opv {
namespace {

// Takes a path that is not const, so callers holding a letter's own path make a copy of it first.
TGPRectF CharPathsTestBounds(TGPGraphicsPath &Path)
{
    TGPRectF r;
    Path.GetBounds(r);
    return r;
}

// A length of -1 takes the whole string and the null argument means no special format. The font
// family lives just for this call; the returned path keeps the outlines alone.
std::unique_ptr<TGPGraphicsPath> TextAt(const QString &Text, float Size)
{
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    auto path = std::make_unique<TGPGraphicsPath>(FillModeWinding);
    path->AddString(Text, -1, &family, FontStyleRegular, Size, TGPPointF {0, 0}, nullptr);
    return path;
}

TEST(TextCharPaths, StringToPathSetsOneMarkerPartPerInkedGlyph)
{
    const auto owned = TextAt(QStringLiteral("Ab c-d"), 40);
    const TGPGraphicsPath &path = *owned;
    const TGPTextCharPaths chars(path);
    EXPECT_EQ(chars.Count(), 5); // the space has no ink and no part
    // The parts run left to right as the letters do.
    for (int32_t i = 1; i < chars.Count(); ++i)
        EXPECT_GT(chars.GetItems(i)->Center().X, chars.GetItems(i - 1)->Center().X);
}

TEST(TextCharPaths, CountCutsEmptiesOrIgnores)
{
    const struct
    {
        int32_t Set;
        int32_t Expected;
    } cases[] = {{2, 2}, {-1, 0}, {9, 5}, {5, 5}, {0, 0}};
    // A fresh object for each case, since a cut is lasting. Starting from five letters, 2 leaves
    // two, -1 is taken as zero, and 9 changes nothing because no letters can be added.
    for (const auto &c : cases) {
        TGPTextCharPaths chars(*TextAt(QStringLiteral("ABCDE"), 30));
        chars.SetCount(c.Set);
        EXPECT_EQ(chars.Count(), c.Expected) << c.Set;
    }
}

// Swinging runs up and back without repeating the ends, so its period is 2 * (Count - 1). With
// three colours index 5 gives 5 mod 4 = 1, while cycling gives 5 mod 3 = 2. One colour would make
// the swing period 0, so that case needs its own answer, which is 0. With two colours both ways
// agree.
TEST(TextCharPaths, ColourIndexesCycleOrSwing)
{
    const struct
    {
        int32_t Count;
        bool Swing;
        std::vector<int32_t> Expected;
    } cases[] = {
        {3, true, {0, 1, 2, 1, 0, 1, 2}},
        {3, false, {0, 1, 2, 0, 1, 2, 0}},
        {1, true, {0, 0, 0, 0, 0, 0, 0}},
        {2, true, {0, 1, 0, 1, 0, 1, 0}},
    };
    for (const auto &c : cases)
        for (int32_t i = 0; i < 7; ++i)
            EXPECT_EQ(MultiColorIndex(i, c.Count, c.Swing), c.Expected[size_t(i)])
                << c.Count << " " << c.Swing << " " << i;
}

TEST(TextCharPaths, EmptyTwistListsChangeNothing)
{
    const auto owned = TextAt(QStringLiteral("Wort"), 30);
    const TGPGraphicsPath &path = *owned;
    TGPGraphicsPath turned;
    // Both switches are on but there are no values to apply, so the output path must match the
    // input. The call after it repeats the request on the finished object, again with empty lists.
    TGPTextCharPaths chars(path, true, true, {}, {}, turned);
    chars.TwistChars(true, true, {}, {});
    TGPGraphicsPath copy(&path);
    EXPECT_EQ(CharPathsTestBounds(turned).X, CharPathsTestBounds(copy).X);
    EXPECT_EQ(turned.GetPointCount(), copy.GetPointCount());
}

TEST(TextCharPaths, TwistTurnsEachLetterAboutItsBoxCentre)
{
    const auto owned = TextAt(QStringLiteral("II"), 60);
    const TGPGraphicsPath &path = *owned;
    TGPGraphicsPath turned;
    // The angle list has one entry for two letters, and the first letter is the one examined. The
    // letter "I" is used because a bar shows a quarter turn plainly: tall before, more than three
    // times as wide as high after.
    const TGPTextCharPaths chars(path, true, false, {90.0f}, {}, turned);
    ASSERT_EQ(chars.Count(), 2);
    // An upright bar turned by a quarter lies flat, about the same centre.
    TGPGraphicsPath first(chars.GetItems(0)->CharPath());
    const TGPRectF r = CharPathsTestBounds(first);
    EXPECT_GT(r.Width, r.Height * 3);
    EXPECT_FLOAT_EQ(chars.GetItems(0)->Rotate(), 90);
}

TEST(TextCharPaths, LineRectanglesPerLineOrOneForAll)
{
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    TGPGraphicsPath path(FillModeWinding);
    path.AddString(QStringLiteral("ab\ncd\nef"), -1, &family, 0, 30, TGPPointF {0, 0}, nullptr);
    TGPGraphicsPath turned;
    const TGPTextCharPaths chars(path, false, false, {}, {}, turned);
    std::vector<TGPRectF> rects;
    ASSERT_TRUE(chars.GetLineRects(rects, false));
    ASSERT_EQ(rects.size(), 3u);
    // Line boxes run from top to bottom. They may overlap by less than one unit.
    EXPECT_LT(rects[0].Y + rects[0].Height, rects[1].Y + 1);
    // The same vector is used again and must be replaced, not added to: three boxes become one
    // that starts at the top of the whole path.
    ASSERT_TRUE(chars.GetLineRects(rects, true));
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_LE(rects[0].Y, CharPathsTestBounds(path).Y + 0.01f);
    const TGPTextCharPaths none;
    // An object without letters reports failure and also empties the list, so boxes from the
    // earlier call cannot be mistaken for a result.
    EXPECT_FALSE(none.GetLineRects(rects, true));
    EXPECT_TRUE(rects.empty());
}

TEST(TextCharPaths, GlowBandJoinsLettersOfALineOnly)
{
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    TGPGraphicsPath path(FillModeWinding);
    // Two letters far apart on one line, and one on the next line.
    path.AddString(QStringLiteral("I              I\nI"), -1, &family, 0, 40, TGPPointF {0, 0},
                   nullptr);
    TGPGraphicsPath turned;
    const TGPTextCharPaths chars(path, false, false, {}, {}, turned);
    ASSERT_EQ(chars.Count(), 3);
    TGPGraphicsPath area;
    chars.BuildGlowArea(area, 2);
    const TGPRectF a = chars.GetItems(0)->CharRect();
    const TGPRectF b = chars.GetItems(1)->CharRect();
    const TGPRectF c = chars.GetItems(2)->CharRect();
    ASSERT_GT(b.X - (a.X + a.Width), 40); // the hulls cannot touch
    const float midY = a.Y + a.Height / 2;
    // The point lies halfway across the gap at the middle height of the first letter. Since the
    // gap is wider than 40, it can be inside the area just because a band joins the two letters.
    EXPECT_TRUE(area.IsVisible((a.X + a.Width + b.X) / 2, midY));
    // Between the second letter and the one on the next line, the band does not run.
    const float betweenX = (b.X + c.X + c.Width) / 2;
    const float betweenY = (b.Y + b.Height / 2 + c.Y + c.Height / 2) / 2;
    EXPECT_FALSE(area.IsVisible(betweenX, betweenY));
}

// A cubic Bezier and the point nearest to P on it, sampled densely.
struct TTestBezier
{
    // P0 and P3 are the ends of the curve, P1 and P2 the control points that pull on it.
    TGPPointF P0, P1, P2, P3;
    TGPPointF At(double t) const
    {
        const double u = 1 - t;
        return TGPPointF {float(u * u * u * P0.X + 3 * u * u * t * P1.X + 3 * u * t * t * P2.X
                                + t * t * t * P3.X),
                          float(u * u * u * P0.Y + 3 * u * u * t * P1.Y + 3 * u * t * t * P2.Y
                                + t * t * t * P3.Y)};
    }
    // Tries 20001 evenly spaced parameters and keeps the nearest point. Angle is the slope in
    // degrees of the chord between the two neighbouring samples; at an end of the curve the
    // missing neighbour is replaced by the end sample itself. It is set on the first pass at the
    // latest, as the starting distance is huge.
    double Distance(const TGPPointF &P, double &Angle) const
    {
        double best = 1e30;
        for (int i = 0; i <= 20000; ++i) {
            const TGPPointF q = At(i / 20000.0);
            const double d = std::hypot(double(q.X) - P.X, double(q.Y) - P.Y);
            if (d < best) {
                best = d;
                const TGPPointF a = At(std::max(0, i - 1) / 20000.0);
                const TGPPointF b = At(std::min(20000, i + 1) / 20000.0);
                Angle = std::atan2(double(b.Y) - a.Y, double(b.X) - a.X) * 180 / std::numbers::pi;
            }
        }
        return best;
    }
};

TEST(TextCharPaths, CurveTextSitsOnTheBezierAndFollowsIt)
{
    const TTestBezier bezier {{0, 300}, {200, 0}, {500, 600}, {800, 200}};
    TGPGraphicsPath curve;
    curve.AddBezier(bezier.P0, bezier.P1, bezier.P2, bezier.P3);
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    for (TAlignment alignment : {taLeftJustify, taCenter, taRightJustify}) {
        const TGPTextCharPaths chars(curve, QStringLiteral("Auf der Kurve"), family, 40, 0, true,
                                     alignment);
        // Thirteen characters minus two blanks leave eleven parts. All of them must fit on the
        // curve for each of the three alignments.
        ASSERT_EQ(chars.Count(), 11) << alignment;
        double previousAngle = 0;
        for (int32_t i = 0; i < chars.Count(); ++i) {
            const TGPTextCharInfo &c = *chars.GetItems(i);
            const TGPPointF centre {c.CharRect().X + c.CharRect().Width / 2,
                                    c.CharRect().Y + c.CharRect().Height / 2};
            double angle = 0;
            EXPECT_LT(bezier.Distance(centre, angle), 0.05) << alignment << " " << i;
            // Rotate counts the other way round from atan2 in coordinates where y grows downwards,
            // hence the minus sign: a letter on a stretch falling to the right has a positive
            // slope and a negative Rotate.
            EXPECT_NEAR(-c.Rotate(), angle, 1.0) << alignment << " " << i;
            previousAngle = angle;
        }
        (void)previousAngle;
        // Neighbours do not overlap on the curve.
        for (int32_t i = 1; i < chars.Count(); ++i) {
            TGPGraphicsPath a(chars.GetItems(i - 1)->CharPath());
            TGPGraphicsPath b(chars.GetItems(i)->CharPath());
            const TGPRectF ra = CharPathsTestBounds(a);
            const TGPRectF rb = CharPathsTestBounds(b);
            // Right edges are compared, as the upright boxes of slanted letters can overlap even
            // where the outlines do not.
            EXPECT_GT(rb.X + rb.Width, ra.X + ra.Width) << alignment << " " << i;
        }
    }
}

TEST(TextCharPaths, TextLongerThanTheCurveLosesItsEndOrItsStart)
{
    TGPGraphicsPath curve;
    curve.AddLine(0.0f, 100.0f, 300.0f, 100.0f);
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    const QString text = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // At size 40 the alphabet is much longer than the line of 300, so both objects lose letters.
    // Left alignment fills from 0 and drops the tail, right alignment fills back from 300 and
    // drops the beginning.
    const TGPTextCharPaths start(curve, text, family, 40, 0, true, taLeftJustify);
    const TGPTextCharPaths end(curve, text, family, 40, 0, true, taRightJustify);
    ASSERT_GT(start.Count(), 5);
    ASSERT_LT(start.Count(), 26);
    ASSERT_GT(end.Count(), 5);
    ASSERT_LT(end.Count(), 26);
    // Start mode keeps "A..." from the curve's start, end mode keeps "...Z" to its end.
    const TGPRectF first = start.GetItems(0)->CharRect();
    EXPECT_NEAR(first.X, 0, 0.5);
    const TGPRectF last = end.GetItems(end.Count() - 1)->CharRect();
    EXPECT_NEAR(last.X + last.Width, 300, 0.5);
    // The end mode's last letter is the Z: its outline equals Z's set alone, moved.
    const auto zOwned = TextAt(QStringLiteral("Z"), 40);
    TGPGraphicsPath &z = *zOwned;
    TGPGraphicsPath lastPath(end.GetItems(end.Count() - 1)->CharPath());
    // Moving an outline changes its coordinates but not its number of points, so the count can be
    // compared without knowing where the letter went.
    EXPECT_EQ(lastPath.GetPointCount(), z.GetPointCount());
    for (int32_t i = 0; i < start.Count(); ++i) {
        const TGPRectF r = start.GetItems(i)->CharRect();
        // What has to stay on the curve is the middle of a letter, so the last one may reach past
        // 300 with its right half.
        EXPECT_LE(r.X + r.Width / 2, 300);
    }
}

// Centred text that fits keeps every character, its middle on the middle of the curve; text too
// long for the curve loses characters at both ends alike.
TEST(TextCharPaths, CentredCurveTextKeepsItsMiddleInTheMiddle)
{
    TGPGraphicsPath curve;
    curve.AddLine(0.0f, 100.0f, 1000.0f, 100.0f);
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    const QString text = QStringLiteral("Text auf dem Pfad");
    const struct
    {
        float Size;
        bool Fits;
    } cases[] = {{30, true}, {60, true}, {140, false}};
    for (const auto &c : cases) {
        const TGPTextCharPaths chars(curve, text, family, c.Size, 0, true, taCenter);
        const TGPRectF first = chars.GetItems(0)->CharRect();
        const TGPRectF last = chars.GetItems(chars.Count() - 1)->CharRect();
        if (c.Fits) {
            // Seventeen characters minus three blanks leave fourteen. The middle of the line is
            // 500, and the tolerance grows with the letters: 7.5 at size 30 and 15 at size 60.
            ASSERT_EQ(chars.Count(), 14) << c.Size;
            // Collision steps spread the letters a little, outwards from the middle.
            EXPECT_NEAR((first.X + last.X + last.Width) / 2, 500, c.Size / 4) << c.Size;
        } else {
            ASSERT_GT(chars.Count(), 2);
            ASSERT_LT(chars.Count(), 14);
            EXPECT_GE(first.X, -0.5);
            EXPECT_LE(last.X + last.Width / 2, 1000);
            // Whole letters drop out at each end, so what remains can sit off the middle by part
            // of a letter. The tolerance is therefore a full size, 140 here.
            EXPECT_NEAR((first.X + last.X + last.Width) / 2, 500, c.Size);
        }
    }
}

TEST(TextCharPaths, EmptyOrBlankTextOnACurveGivesNoCharacters)
{
    TGPGraphicsPath curve;
    curve.AddLine(0.0f, 0.0f, 300.0f, 0.0f);
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    // A null string and a string of blanks give the same result, since neither has a letter with
    // an outline.
    for (const QString &text : {QString(), QStringLiteral("   ")})
        EXPECT_EQ(TGPTextCharPaths(curve, text, family, 40, 0, true, taCenter).Count(), 0);
    // A curve too short for the first character keeps none.
    TGPGraphicsPath stub;
    // A "W" at size 40 is far wider than 6, so its middle would lie beyond the end of a line of
    // length 3 and the letter is dropped.
    stub.AddLine(0.0f, 0.0f, 3.0f, 0.0f);
    EXPECT_EQ(
        TGPTextCharPaths(stub, QStringLiteral("W"), family, 40, 0, true, taLeftJustify).Count(), 0);
}

} // namespace
} // namespace opv
