/*
 * Pins down how TTextInfo is stored, how it reads blocks of older file versions, and how its
 * direction, alignment and curve points behave. The reading tests compose a block through Written
 * and pass it to ReadAt, which sets the file version for the length of the read; the order and
 * type of the values written are the file format itself. The later tests call the object directly,
 * first for justification, separator and angle, then for moving, deleting, finding and adding
 * curve points, which are stored as fractions of a rectangle.
 */
#include "text/TextInfo.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <gtest/gtest.h>

#include "support/StreamBytes.h"

#include <functional>
#include <tuple>

namespace opv {
namespace {

using test::Written;

void ReadAt(int32_t dateiVersion, const QByteArray &bytes, TTextInfo &info)
{
    // Read is not told the version as an argument, so it depends on this scope. The scope is a
    // named local so that it lasts until Read has returned.
    const TLeseVersionScope scope(23, dateiVersion);
    TMemoryStream stream(bytes);
    TReader reader(stream, LayoutStreamBufferSize);
    info.Read(reader);
}

// Moves fields away from their defaults so that a value read into the wrong place shows up: the
// angle is 12.5 instead of 45, and the curve has four points instead of three, which also tests
// the stored count.
TTextInfo Changed()
{
    TTextInfo info;
    info.FTextRichtung = trGeschwungen;
    info.FAlignmentH = StringAlignmentFar;
    info.FAlignmentV = StringAlignmentNear;
    info.FWordBreak = true;
    info.FAngle = 12.5f;
    info.FJustification = btjustFull;
    info.FZeilenhoehe = 1.25f;
    info.FTextFill = true;
    info.FLFExChars = QStringLiteral(" – ");
    info.FKreisTextArt = ktaVollkreis;
    info.FVonWinkel = 10;
    info.FTextPfadTyp = tptBezier7;
    info.FCurvePts.push_back({0.5f, 0.9f});
    info.FRotateChars = false;
    return info;
}

TEST(TextInfo, WriteReadWriteGivesTheSameBytes)
{
    const TTextInfo original = Changed();
    const QByteArray bytes = Written([&](TWriter &w) { original.Write(w); });
    TTextInfo read;
    ReadAt(ProgDateiVersion, bytes, read);
    // Comparing the bytes of a second write covers every value that Write puts out. A field left
    // out by both Write and Read would still pass, which is why three of them are also checked by
    // value.
    EXPECT_EQ(Written([&](TWriter &w) { read.Write(w); }), bytes);
    EXPECT_EQ(read.FTextPfadTyp, tptBezier7);
    EXPECT_EQ(read.FCurvePts.size(), 4u);
    EXPECT_EQ(read.FLFExChars, QStringLiteral(" – "));
}

// The block of the old alignment model as versions 13 to 21 wrote it, value by value.
QByteArray OldForm(int32_t alignH, int32_t alignV, double angle, bool vertical)
{
    return Written([&](TWriter &w) {
        w.WriteInteger(alignH);
        w.WriteInteger(alignV);
        w.WriteBoolean(false); // word break
        w.WriteBoolean(true); // several lines
        // Degrees as a float here, whereas version 11 has an integer in tenths of a degree at this
        // place.
        w.WriteFloat(angle);
        w.WriteBoolean(vertical);
        // The circle block starts here and takes up the last five values. Version 11 does not have
        // it.
        w.WriteBoolean(false); // circular
        w.WriteInteger(int32_t(ktaHalbUnten));
        w.WriteFloat(200);
        w.WriteFloat(340);
        w.WriteBoolean(true);
    });
}

struct OldAlignmentCase
{
    int32_t hCode, vCode;
    StringAlignment h, v;
};

class TextInfoOldAlignmentTest : public ::testing::TestWithParam<OldAlignmentCase>
{
};

TEST_P(TextInfoOldAlignmentTest, CodesMapToGdiPlusAlignments)
{
    TTextInfo info;
    ReadAt(21, OldForm(GetParam().hCode, GetParam().vCode, 0, false), info);
    EXPECT_EQ(info.FAlignmentH, GetParam().h);
    EXPECT_EQ(info.FAlignmentV, GetParam().v);
    // Reading an old block switches the object to the old alignment model, in which FJustification
    // no longer decides the alignment.
    EXPECT_FALSE(info.FNeueAusricht);
    EXPECT_EQ(info.FTextRichtung, trNormal);
    EXPECT_EQ(info.FKreisTextArt, ktaHalbUnten);
    EXPECT_TRUE(info.FUmgekehrt);
}

// The same code differs between the axes: 1 is Far horizontally but Center vertically, and 2 is
// the other way round. The last case shows that codes outside 0 to 2, here 7 and -1, become Near
// and raise no error.
INSTANTIATE_TEST_SUITE_P(
    Codes,
    TextInfoOldAlignmentTest,
    ::testing::Values(OldAlignmentCase {0, 0, StringAlignmentNear, StringAlignmentNear},
                      OldAlignmentCase {1, 1, StringAlignmentFar, StringAlignmentCenter},
                      OldAlignmentCase {2, 2, StringAlignmentCenter, StringAlignmentFar},
                      OldAlignmentCase {7, -1, StringAlignmentNear, StringAlignmentNear}));

struct OldAngleCase
{
    double angle;
    bool vertical;
    TTextRichtung richtung;
};

class TextInfoOldAngleTest : public ::testing::TestWithParam<OldAngleCase>
{
};

TEST_P(TextInfoOldAngleTest, DirectionFollowsTheOldAngle)
{
    TTextInfo info;
    ReadAt(21, OldForm(0, 0, GetParam().angle, GetParam().vertical), info);
    EXPECT_EQ(info.FTextRichtung, GetParam().richtung);
    // The old block holds no line height, so the reader has to supply 1.
    EXPECT_FLOAT_EQ(info.FZeilenhoehe, 1);
}

// 90 and 270 degrees become directions of their own, while 30 becomes trGedreht. The vertical flag
// wins over the angle: 90 with the flag set gives trSenkrecht and not trNachOben.
INSTANTIATE_TEST_SUITE_P(Angles,
                         TextInfoOldAngleTest,
                         ::testing::Values(OldAngleCase {0, false, trNormal},
                                           OldAngleCase {90, false, trNachOben},
                                           OldAngleCase {270, false, trNachUnten},
                                           OldAngleCase {30, false, trGedreht},
                                           OldAngleCase {90, true, trSenkrecht}));

TEST(TextInfo, Version22TurnedBy90ReadsUpwardsInTheOldModel)
{
    // From version 22 the alignments are GDI+ ordinals, still without a direction.
    const QByteArray bytes = Written([](TWriter &w) {
        // Far has the ordinal 2, which meant Center among the horizontal codes up to version 21.
        // The last check of this test therefore fails if the old mapping is applied to version 22.
        w.WriteInteger(int32_t(StringAlignmentFar));
        w.WriteInteger(int32_t(StringAlignmentNear));
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteFloat(90);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(int32_t(ktaHalbOben));
        w.WriteFloat(225);
        w.WriteFloat(45);
        w.WriteBoolean(false);
    });
    TTextInfo info;
    ReadAt(22, bytes, info);
    EXPECT_EQ(info.FTextRichtung, trNachOben);
    EXPECT_FALSE(info.FNeueAusricht);
    EXPECT_FLOAT_EQ(info.FZeilenhoehe, 1);
    EXPECT_EQ(info.FAlignmentH, StringAlignmentFar);
}

TEST(TextInfo, Version11ReadsTheAngleInTenthsAndNoCircleBlock)
{
    const QByteArray bytes = Written([](TWriter &w) {
        w.WriteInteger(0);
        w.WriteInteger(0);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        // 2700 tenths are 270 degrees, which reads downwards. The block ends after the next flag,
        // so a reader that went on to expect the circle values would run out of data.
        w.WriteInteger(2700);
        w.WriteBoolean(false);
    });
    TTextInfo info;
    ReadAt(11, bytes, info);
    EXPECT_EQ(info.FTextRichtung, trNachUnten);
    EXPECT_FLOAT_EQ(info.FAngle, 270);
}

TEST(TextInfo, Version25ReadsNoLineHeightAndLeavesZero)
{
    // Supplies the five default point lists for the block. Its line height of 1.5 is never
    // written.
    TTextInfo source;
    source.FZeilenhoehe = 1.5f;
    QByteArray bytes = Written([&](TWriter &w) {
        w.WriteInteger(int32_t(trNormal));
        w.WriteInteger(0);
        w.WriteInteger(1);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteFloat(45);
        w.WriteBoolean(true);
        w.WriteInteger(int32_t(btjustRight));
        // no line height before version 28
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteBoolean(true);
        w.WriteString(QStringLiteral("/"));
        w.WriteInteger(0);
        w.WriteFloat(1);
        w.WriteFloat(2);
        w.WriteBoolean(false);
        w.WriteInteger(int32_t(tptKurve));
        // Each list is stored as its count followed by pairs of X and Y, and the order of the
        // lists is part of the format.
        for (const auto *points : {&source.FCurvePts, &source.FBezier3Pts, &source.FBezier4Pts,
                                   &source.FBezier5Pts, &source.FBezier7Pts}) {
            w.WriteInteger(int32_t(points->size()));
            for (const TGPPointF &p : *points) {
                w.WriteFloat(p.X);
                w.WriteFloat(p.Y);
            }
        }
        w.WriteBoolean(false);
    });
    TTextInfo info;
    ReadAt(25, bytes, info);
    // Here the missing line height comes out as 0, unlike the 1 that the blocks of versions 21 and
    // 22 produce.
    EXPECT_FLOAT_EQ(info.FZeilenhoehe, 0);
    EXPECT_EQ(info.FJustification, btjustRight);
    EXPECT_EQ(info.FLFExChars, QStringLiteral("/"));
    EXPECT_EQ(info.FTextPfadTyp, tptKurve);
    EXPECT_FALSE(info.FRotateChars);
}

TEST(TextInfo, EveryTruncationRaisesAndChangesNothing)
{
    const QByteArray bytes = Written([](TWriter &w) { Changed().Write(w); });
    const QByteArray untouched = Written([](TWriter &w) { TTextInfo().Write(w); });
    // Cuts the block at every length from nothing to one byte short. Afterwards the object must
    // write the same bytes as a new one, so Read may change its fields only once the last value
    // has been read. Changed() supplies the block because a partial read of default values would
    // leave no trace.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        TTextInfo info;
        EXPECT_THROW(ReadAt(ProgDateiVersion, bytes.left(length), info), EReadError) << length;
        EXPECT_EQ(Written([&](TWriter &w) { info.Write(w); }), untouched) << length;
    }
}

// A direction outside the enum is refused, unlike the old alignment codes, which fall back to
// Near.
TEST(TextInfo, AnUnknownDirectionIsAnInvalidValue)
{
    QByteArray bytes = Written([](TWriter &w) { TTextInfo().Write(w); });
    bytes[1] = 9; // the direction's payload byte after its type byte
    TTextInfo info;
    EXPECT_THROW(ReadAt(ProgDateiVersion, bytes, info), EReadError);
}

TEST(TextInfo, NewModelAlignmentFarIsRightJustified)
{
    TTextInfo info;
    info.SetHorzAlignment(StringAlignmentFar);
    EXPECT_EQ(info.FJustification, btjustRight);
    EXPECT_EQ(info.AktHorzAlignment(), taRightJustify);
    EXPECT_EQ(info.StringFormat()->GetAlignment(), StringAlignmentFar);
    info.FNeueAusricht = false;
    // In the old model the same call leaves FJustification at btjustRight, and the Akt functions
    // answer left all the same. Code that reads FJustification directly would get the outdated
    // value here.
    info.SetHorzAlignment(StringAlignmentNear);
    EXPECT_EQ(info.FJustification, btjustRight);
    EXPECT_EQ(info.AktJustification(), btjustLeft);
    EXPECT_EQ(info.AktHorzAlignment(), taLeftJustify);
}

TEST(TextInfo, SeparatorOnlyForTextThatRunsInLines)
{
    const std::vector<std::pair<TTextRichtung, bool>> cases
        = {{trNormal, true},        {trNachUnten, true},    {trNachOben, true},
           {trGedreht, true},       {trFormFuellung, true}, {trSenkrecht, false},
           {trKreisfoermig, false}, {trGeschwungen, false}, {trDeformiert, false}};
    TTextInfo info;
    for (const auto &[richtung, uses] : cases) {
        info.FTextRichtung = richtung;
        EXPECT_EQ(info.UseLFExChars(), uses ? QStringLiteral(" \u00B7 ") : QString()) << richtung;
    }
    // The switch overrides the direction: trNormal gave the separator in the loop above and now
    // gives an empty string.
    info.FTextRichtung = trNormal;
    info.FLFExchange = false;
    EXPECT_EQ(info.UseLFExChars(), QString());
}

TEST(TextInfo, SetAngleKeepsRightAnglesInTheDirection)
{
    struct Case
    {
        int32_t tenths;
        TTextRichtung before, after;
        float angle;
    };
    // The 45 is the default of FAngle. 900 and 2700 leave it alone because the direction alone
    // expresses them, and only 300 is stored, as 30 degrees. An angle of 0 on text that already
    // reads upwards changes neither field, so AktAngle stays at 90.
    for (const Case &c :
         {Case {900, trNormal, trNachOben, 45}, Case {2700, trNormal, trNachUnten, 45},
          Case {300, trNormal, trGedreht, 30}, Case {0, trNachOben, trNachOben, 45}}) {
        TTextInfo info;
        info.FTextRichtung = c.before;
        info.SetAngle(c.tenths);
        EXPECT_EQ(info.FTextRichtung, c.after) << c.tenths;
        EXPECT_FLOAT_EQ(info.FAngle, c.angle) << c.tenths;
        EXPECT_FLOAT_EQ(info.AktAngle(),
                        c.after == trGedreht        ? 30
                            : c.after == trNachOben ? 90
                                                    : 270)
            << c.tenths;
    }
}

// The fraction (0.25, 0.2) lies at (100 + 0.25 * 400, 200 + 0.2 * 100) = (200, 220) in this
// rectangle.
const TGPRectF Rect {100, 200, 400, 100};

TEST(TextInfo, MovingTheFirstPointAboveTheRectangleClampsItsHeightOnly)
{
    TTextInfo info;
    info.FTextRichtung = trGeschwungen;
    info.FTextPfadTyp = tptKurve;
    // X would come to (300 - 100) / 400 = 0.5, but the first point keeps its X of 0. Y comes to
    // (50 - 200) / 100 = -1.5 and is clamped to 0.
    info.PointMove({300, 50}, Rect, 0);
    EXPECT_FLOAT_EQ(info.FCurvePts[0].X, 0);
    EXPECT_FLOAT_EQ(info.FCurvePts[0].Y, 0);
    // An inner point may leave the rectangle sideways: (700 - 100) / 400 = 1.5 is kept as it is.
    info.PointMove({700, 250}, Rect, 1);
    EXPECT_FLOAT_EQ(info.FCurvePts[1].X, 1.5f);
    EXPECT_FLOAT_EQ(info.FCurvePts[1].Y, 0.5f);
    // Index -1 means the last point, which keeps its X of 1, while Y is clamped from 7 to 1.
    info.PointMove({0, 900}, Rect, -1);
    EXPECT_FLOAT_EQ(info.FCurvePts[2].X, 1);
    EXPECT_FLOAT_EQ(info.FCurvePts[2].Y, 1);
}

TEST(TextInfo, ACurveNeverDropsBelowThreePoints)
{
    TTextInfo info;
    info.PointDel(1);
    EXPECT_EQ(info.FCurvePts.size(), 3u);
    info.FCurvePts.push_back({1, 1});
    info.PointDel(1);
    ASSERT_EQ(info.FCurvePts.size(), 3u);
    // Index 1 held (0.5, 0.2). After the deletion the former third point (1, 0.5) has moved into
    // its place.
    EXPECT_FLOAT_EQ(info.FCurvePts[1].X, 1);
}

TEST(TextInfo, HandlesAreFoundFirstToLastButOneThenTheLast)
{
    TTextInfo info;
    info.FTextRichtung = trGeschwungen;
    info.FTextPfadTyp
        = tptBezier4; // (0,.5) (.25,.2) (.75,.8) (1,.5) -> (100,250) (200,220) (400,280) (500,250)
    EXPECT_TRUE(info.CanEditTextPath());
    EXPECT_EQ(info.FindCtrlPoint({102, 248}, Rect, 3), 0);
    // The point is off by 3 in both X and Y and still counts, so the tolerance applies to each
    // axis separately and includes its limit.
    EXPECT_EQ(info.FindCtrlPoint({403, 277}, Rect, 3), 2);
    // -1 is the last point, as in PointMove, and -2 means that nothing was found. A test for a
    // negative result would mistake the last handle for a miss.
    EXPECT_EQ(info.FindCtrlPoint({500, 250}, Rect, 3), -1);
    EXPECT_EQ(info.FindCtrlPoint({300, 250}, Rect, 3), -2);
    info.FTextPfadTyp = tptKreisObenO;
    EXPECT_FALSE(info.CanEditTextPath());
    EXPECT_EQ(info.FindCtrlPoint({100, 250}, Rect, 3), -2);
}

TEST(TextInfo, ArcsAreNarrowedByTheOffsetUnlessItExceedsTheWidth)
{
    TTextInfo info;
    info.FTextPfadTyp = tptEllipseObenU; // box (X, Y + h/2, W, h), over the top
    struct Case
    {
        float offset, left, right, top;
    };
    // The box is (100, 250, 400, 100), and its upper half is 50 high. An offset of 10 moves both
    // ends inwards to 110 and 490; 800 is more than the width of 400, so the arc keeps its full
    // span from 100 to 500.
    for (const Case &c : {Case {10, 110, 490, 250}, Case {800, 100, 500, 250}}) {
        const auto path = info.CreatePath(Rect, c.offset);
        TGPRectF bounds;
        path->GetBounds(bounds);
        EXPECT_NEAR(bounds.X, c.left, 0.01) << c.offset;
        EXPECT_NEAR(bounds.X + bounds.Width, c.right, 0.01) << c.offset;
        EXPECT_NEAR(bounds.Y, c.top, 0.01) << c.offset;
        EXPECT_NEAR(bounds.Height, 50, 0.01) << c.offset;
    }
}

TEST(TextInfo, AddingOnTheCurveInsertsIntoTheSpanHit)
{
    TTextInfo info; // (100,250) (300,220) (500,250)
    const TGPRectF rect = Rect;
    // Here -1 means that the curve was not hit, unlike in FindCtrlPoint.
    EXPECT_EQ(info.PointAdd({450, 400}, rect), -1);
    // The point lies between the second and third points, so it is inserted at index 2 and the
    // former last point moves to 3. Its X is stored as (400 - 100) / 400 = 0.75.
    const int32_t index = info.PointAdd({400, 230}, rect);
    EXPECT_TRUE(info.CurveIsHit({400, 230}, rect));
    ASSERT_EQ(index, 2);
    ASSERT_EQ(info.FCurvePts.size(), 4u);
    EXPECT_FLOAT_EQ(info.FCurvePts[2].X, 0.75f);
}

// The hover test of the add mode: the band of 9 units around a straight curve, at its middle and
// beyond its ends.
TEST(TextInfo, TheCurveIsHitWithinFourAndAHalfUnits)
{
    TTextInfo info;
    info.FCurvePts = {{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}};
    const TGPRectF rect {0, 0, 1000, 100};
    // With the line at y = 50, 54.4 is inside the 4.5 limit and 54.6 outside. The same margin
    // holds past the ends: x = -4 still counts, but 1005 is 5 beyond the end and does not.
    const std::tuple<float, float, bool> faelle[]
        = {{500, 50, true},  {500, 54.4f, true}, {500, 45.6f, true}, {500, 54.6f, false},
           {500, 40, false}, {-4, 50, true},     {1005, 50, false}};
    for (const auto &[x, y, treffer] : faelle)
        EXPECT_EQ(info.CurveIsHit({x, y}, rect), treffer) << x << ' ' << y;
}

} // namespace
} // namespace opv
