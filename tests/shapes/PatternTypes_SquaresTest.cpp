/*
 * Checks the pattern made of a grid of squares: its defaults, stream format, turning, colouring,
 * placement and handling of bad values. Tests change a pattern through its setters, which resize
 * the grid or recompute its squares, and then read single squares back or draw onto a small
 * surface and probe pixels. Patterns are compared by the bytes they write, so whatever reaches the
 * stream counts towards equality. The tests of bad input cut those bytes short, or edit or forge
 * them, before loading them again. The fixture sets up the pattern kinds and the random seed
 * before each test.
 */
#include "shapes/PatternTypes.h"

#include "PatternTestSupport.h"
#include "base/Clock.h"
#include "base/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace opv {
namespace {

using test::PatternBytes;
using test::PatternLoaded;

class SquaresTest : public ::testing::Test
{
protected:
    SquaresTest()
    {
        // googletest builds a new fixture for each test, so this runs many times in one process
        // and has to tolerate being repeated.
        RegisterPatternKinds();
        // With a fixed seed the randomly drawn angles and colours are the same in every run, so
        // bounds such as "more than 20 different angles" cannot fail by chance.
        TRandom::SetSeed(2718);
    }
};

// Every square of the pattern, row by row.
std::vector<const TPatternQuadratInfo *> AllSquares(const TPatternQuadrate &Pattern)
{
    std::vector<const TPatternQuadratInfo *> squares;
    // Quadrat takes the column first and the row second, the reverse of the loops. An empty grid
    // gives an empty list, and a check that loops over it then tests nothing.
    for (int32_t r = 0; r < Pattern.Reihen(); ++r)
        for (int32_t c = 0; c < Pattern.Spalten(); ++c)
            squares.push_back(Pattern.Quadrat(c, r));
    return squares;
}

TEST_F(SquaresTest, DefaultsAreTenByTenOfTheFirstColour)
{
    const TPatternQuadrate squares;
    EXPECT_FALSE(squares.CanPatternFill());
    EXPECT_EQ(squares.Reihen(), 10);
    EXPECT_EQ(squares.Spalten(), 10);
    // The top byte of an ARGB value is its alpha: the first colour is opaque, the second a fully
    // transparent white.
    EXPECT_EQ(squares.Farbe1(), 0xFFBA55D3u);
    EXPECT_EQ(squares.Farbe2(), 0x00FFFFFFu);
    EXPECT_EQ(squares.FarbenListe(),
              (std::vector<ARGB> {0xFFDB7093u, 0xFFD2B48Cu, 0xFFDA70D6u, 0xFFBDB76Bu}));
    for (const TPatternQuadratInfo *square : AllSquares(squares)) {
        ASSERT_NE(square, nullptr);
        EXPECT_EQ(square->FColor1, 0xFFBA55D3u);
        EXPECT_EQ(square->FColor2, 0x00FFFFFFu);
        EXPECT_EQ(square->FVerlauf, bfColor1);
        EXPECT_EQ(square->FDrehung, 0);
    }
    // Valid indices run from 0 to 9, so 10 is the first column outside. A position off the grid,
    // negative ones included, is answered with null.
    EXPECT_EQ(squares.Quadrat(10, 0), nullptr);
    EXPECT_EQ(squares.Quadrat(0, -1), nullptr);
}

// Reading and copying keep every square exactly: nothing is recoloured or turned.
TEST_F(SquaresTest, StreamsAndCopiesKeepEverySquareExactly)
{
    TPatternQuadrate changed;
    changed.SetSpalten(7);
    changed.SetReihen(4);
    changed.FarbeAdd(0x80112233u);
    changed.SetFarben(pqfAuswahl);
    changed.SetDrehVerlauf(bfVert);
    changed.SetDrehZufall(true);
    changed.SetDrehung(-30);
    changed.FGroesse = 12.5f;
    changed.FZwischenraum = 0;
    changed.FHAbstand = 3;
    changed.FVAbstand = 4;
    changed.FHAlign = raFar;
    changed.FVAlign = raNear;
    changed.SetFarbenZufall(rcrDark);
    changed.SetFarbenGrau(true);
    changed.SetFarbVerlauf(bfCircular);
    // Placed last because setters such as SetFarben and SetDrehung rewrite the squares. The
    // colours 1 and 2 appear nowhere in the settings, so a reader that coloured the squares from
    // the settings would lose them and the bytes would differ.
    changed.SetQuadrat(2, 3, std::make_unique<TPatternQuadratInfo>(1u, 2u, bfDiagBackw));
    TPatternQuadrate random;
    // Random colours would come out differently if they were drawn again, so equal bytes show that
    // the stored squares are taken over as they are.
    random.SetFarben(pqfZufaellig);
    const TPatternQuadrate byDefault;
    // The list type is spelled out because the addresses mix const and non-const pointers, from
    // which no common type can be deduced.
    for (const TPatternQuadrate *pattern :
         std::initializer_list<const TPatternQuadrate *> {&byDefault, &changed, &random}) {
        const QByteArray bytes = PatternBytes(*pattern);
        TPatternPtr read = PatternLoaded(bytes);
        ASSERT_EQ(read->PatternType(), ptQuadrate);
        EXPECT_EQ(PatternBytes(*read), bytes);
        EXPECT_EQ(PatternBytes(*read->Clone()), bytes);
        EXPECT_EQ(PatternBytes(*pattern->Clone()), bytes);
    }
    // If the writer left the settings out, the comparisons above would pass without proving
    // anything; this rules that out.
    EXPECT_NE(PatternBytes(byDefault), PatternBytes(changed));
    // A copy of another kind is the default.
    EXPECT_EQ(PatternBytes(TPatternQuadrate(TPatternVichy())), PatternBytes(byDefault));
}

TEST_F(SquaresTest, TheStreamHoldsRowsThenTheSettings)
{
    TPatternQuadrate squares;
    squares.SetSpalten(2);
    squares.SetReihen(2);
    // One square is two colours, the gradient and the angle. The colours are widened to 64 bits to
    // stay positive: 0xFFBA55D3 is 4290401747, but as a 32-bit int it would be -4565549.
    const QByteArray square = test::Written([](TWriter &w) {
        w.WriteInteger(int64_t(0xFFBA55D3u));
        w.WriteInteger(int64_t(0x00FFFFFFu));
        w.WriteInteger(0);
        w.WriteFloat(0);
    });
    const QByteArray head = test::Written([](TWriter &w) {
        w.WriteInteger(int32_t(ptQuadrate));
        w.WriteBoolean(false);
        w.WriteInteger(2);
    });
    // Each row carries its own count of squares, so a stream can hold rows of different lengths.
    const QByteArray row = test::Written([](TWriter &w) { w.WriteInteger(2); }) + square + square;
    const QByteArray tail = test::Written([](TWriter &w) {
        // Rows and columns are stored once more behind the squares. Both are 2 here, so this test
        // cannot show their order; the search for 3, 4 and 30 in
        // ADisagreeingGridTakesTheStoredSquares does, with 3 rows and 4 columns.
        w.WriteInteger(2);
        w.WriteInteger(2);
        w.WriteFloat(30);
        w.WriteFloat(10);
        w.WriteFloat(0);
        w.WriteInteger(0);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(0);
        w.WriteInteger(0);
        w.WriteInteger(int64_t(0xFFBA55D3u));
        w.WriteInteger(int64_t(0x00FFFFFFu));
        // The number of list colours comes before the colours themselves.
        w.WriteInteger(4);
        for (ARGB colour : {0xFFDB7093u, 0xFFD2B48Cu, 0xFFDA70D6u, 0xFFBDB76Bu})
            w.WriteInteger(int64_t(colour));
        w.WriteInteger(int32_t(rcrMiddle));
        w.WriteBoolean(false);
        w.WriteFloat(20);
        w.WriteFloat(20);
        // The two alignments end the stream. DamagedStreamsRaiseReadErrors relies on that when it
        // swaps the last values.
        w.WriteInteger(int32_t(raCenter));
        w.WriteInteger(int32_t(raCenter));
    });
    EXPECT_EQ(PatternBytes(squares), head + row + row + tail);
}

// The largest angle with the plain gradient turns every square fully; random angles stay below
// the gradient's value in steps of 1/255.
TEST_F(SquaresTest, AnglesFollowTheGradientOrStayBelowIt)
{
    TPatternQuadrate squares;
    squares.SetDrehung(45);
    for (const TPatternQuadratInfo *square : AllSquares(squares))
        ASSERT_EQ(square->FDrehung, 45);
    squares.SetDrehZufall(true);
    std::set<float> angles;
    for (const TPatternQuadratInfo *square : AllSquares(squares)) {
        ASSERT_GE(square->FDrehung, 0);
        // The highest step is 254 of 255, which is about 44.82 degrees of 45; the small addition
        // allows for float rounding.
        ASSERT_LE(square->FDrehung, 254 / 255.0f * 45 + 1e-4f);
        // Turns the angle back into its step number, which must be whole: about 17.647 degrees
        // gives 17.647 / 45 * 255 = 100.
        const double steps = square->FDrehung / 45.0 * 255;
        ASSERT_NEAR(steps, std::nearbyint(steps), 1e-3);
        angles.insert(square->FDrehung);
    }
    EXPECT_GT(angles.size(), 20u);
    // Across a horizontal gradient the angle changes from the first column to the last, and an
    // inverted one reverses it.
    squares.SetDrehZufall(false);
    squares.SetDrehVerlauf(bfHorz);
    const float first = squares.Quadrat(0, 0)->FDrehung;
    const float last = squares.Quadrat(9, 0)->FDrehung;
    // Were both ends equal, the reversed comparison below would also pass with an inversion that
    // does nothing.
    EXPECT_NE(first, last);
    squares.SetDrehInverse(true);
    EXPECT_NEAR(squares.Quadrat(0, 0)->FDrehung, last, 1);
    EXPECT_NEAR(squares.Quadrat(9, 0)->FDrehung, first, 1);
    // The gradient and its inversion are still set, but a largest angle of 0 must leave each
    // square upright.
    squares.SetDrehung(0);
    for (const TPatternQuadratInfo *square : AllSquares(squares))
        ASSERT_EQ(square->FDrehung, 0);
}

TEST_F(SquaresTest, ColourModesColourEverySquare)
{
    TPatternQuadrate squares;
    squares.SetFarben(pqfAuswahl);
    std::set<ARGB> used;
    for (const TPatternQuadratInfo *square : AllSquares(squares)) {
        used.insert(square->FColor1);
        ASSERT_EQ(square->FVerlauf, bfColor1);
    }
    // Equal sets say two things: no square has a colour from outside the list, and each of the
    // four list colours is used at least once among the 100 squares.
    EXPECT_EQ(used, (std::set<ARGB>(squares.FarbenListe().begin(), squares.FarbenListe().end())));
    // An empty list has nothing to choose from: the first colour stands in.
    while (squares.FarbenAnzahl() > 0)
        squares.FarbeDelete(0);
    // The mode is still the choice from the list and is not set again, so deleting the last colour
    // must itself recolour the squares.
    for (const TPatternQuadratInfo *square : AllSquares(squares))
        ASSERT_EQ(square->FColor1, squares.Farbe1());
    squares.SetFarbe2(0xFF0000FFu);
    squares.SetFarbVerlauf(bfVert);
    squares.SetFarben(pqfVerlaufQ);
    for (const TPatternQuadratInfo *square : AllSquares(squares)) {
        // In this mode each square carries both colours and the gradient itself, while the field
        // gradient below stores one sampled colour per square.
        ASSERT_EQ(square->FColor2, 0xFF0000FFu);
        ASSERT_EQ(square->FVerlauf, bfVert);
    }
    // One gradient over the field: every square plain, the colours changing across the field.
    squares.SetFarbe1(0xFFFF0000u);
    squares.SetFarben(pqfVerlaufF);
    std::set<ARGB> sampled;
    for (const TPatternQuadratInfo *square : AllSquares(squares)) {
        ASSERT_EQ(square->FVerlauf, bfColor1);
        // Shifting by 24 bits leaves the alpha byte. Both ends of the gradient are opaque, so each
        // sampled colour must be too.
        ASSERT_EQ(square->FColor1 >> 24, 0xFFu);
        sampled.insert(square->FColor1);
    }
    EXPECT_GE(sampled.size(), 5u);
    squares.SetFarben(pqfZufaellig);
    for (const TPatternQuadratInfo *square : AllSquares(squares))
        ASSERT_EQ(square->FColor1 >> 24, 0xFFu);
}

// A grid of 3 x 2 squares of 30 with 10 between is 110 wide; it lies 20 from the near or the far
// edge, or in the middle.
TEST_F(SquaresTest, TheGridIsPlacedByItsAlignment)
{
    struct Case
    {
        TRectAlign Align;
        int FirstLeft;
    };
    // The left edges follow from the width of 110 on a surface of 400: near is 20, far is 400 - 20
    // - 110 = 270, and centred is (400 - 110) / 2 = 145.
    for (const Case &c : {Case {raNear, 20}, Case {raFar, 270}, Case {raCenter, 145}}) {
        TPatternQuadrate squares;
        squares.SetSpalten(3);
        squares.SetReihen(2);
        squares.SetFarbe1(0xFF0000FFu);
        squares.FHAlign = c.Align;
        squares.FVAlign = raNear;
        test::TPixelSurface surface(400, 200);
        squares.Draw(&surface.Graphics(), TGPRectF {0, 0, 400, 200});
        // The middle of the first row: 20 from the top plus half a square of 30. The vertical
        // alignment stays near, so this holds in all three cases.
        const int y = 20 + 15;
        // Counted from the left edge, the squares cover 0 to 29, 40 to 69 and 80 to 109. The
        // probes sit on both sides of these borders, so a shift by one pixel fails.
        EXPECT_EQ(surface.Pixel(c.FirstLeft - 1, y), 0xFFFFFFFFu) << c.Align;
        EXPECT_EQ(surface.Pixel(c.FirstLeft, y), 0xFF0000FFu) << c.Align;
        EXPECT_EQ(surface.Pixel(c.FirstLeft + 29, y), 0xFF0000FFu) << c.Align;
        EXPECT_EQ(surface.Pixel(c.FirstLeft + 30, y), 0xFFFFFFFFu) << c.Align;
        EXPECT_EQ(surface.Pixel(c.FirstLeft + 109, y), 0xFF0000FFu) << c.Align;
        EXPECT_EQ(surface.Pixel(c.FirstLeft + 110, y), 0xFFFFFFFFu) << c.Align;
        // Two rows: the second ends at 20 + 70.
        EXPECT_EQ(surface.Pixel(c.FirstLeft + 5, 89), 0xFF0000FFu) << c.Align;
        // The second row starts at 20 + 30 + 10 = 60 and its last line is 89, so 90 is already
        // background.
        EXPECT_EQ(surface.Pixel(c.FirstLeft + 5, 90), 0xFFFFFFFFu) << c.Align;
    }
}

// A square turned by 45 degrees reaches out at its corners and leaves its own corners empty.
TEST_F(SquaresTest, ATurnedSquareTurnsAboutItsCentre)
{
    TPatternQuadrate squares;
    squares.SetSpalten(1);
    squares.SetReihen(1);
    squares.SetFarbe1(0xFF0000FFu);
    squares.SetDrehung(45);
    // Half the diagonal is 20 * 1.414, about 28.3, so the point 26 above the centre is inside the
    // turned square. The point (32, 32) lies 18 + 18 = 36 from the centre along the axes, more
    // than 28.3, and so stays empty.
    squares.FGroesse = 40;
    test::TPixelSurface surface(100, 100);
    squares.Draw(&surface.Graphics(), TGPRectF {0, 0, 100, 100});
    EXPECT_EQ(surface.Pixel(50, 50), 0xFF0000FFu);
    EXPECT_EQ(surface.Pixel(50, 50 - 26), 0xFF0000FFu); // beyond the upright half side of 20
    EXPECT_EQ(surface.Pixel(32, 32), 0xFFFFFFFFu); // the upright square's corner
}

// Rows and columns that disagree with the stored squares are made to agree with them.
TEST_F(SquaresTest, ADisagreeingGridTakesTheStoredSquares)
{
    TPatternQuadrate source;
    source.SetSpalten(4);
    source.SetReihen(3);
    const QByteArray bytes = PatternBytes(source);
    // Rows of 4, 4 and 4 squares, but 10 rows and 12 columns claimed.
    QByteArray claimed = bytes;
    // Rows, columns and size are searched for together, since a lone 3 or 4 could match elsewhere
    // in the stream.
    const QByteArray settings = test::Written([](TWriter &w) {
        w.WriteInteger(3);
        w.WriteInteger(4);
        w.WriteFloat(30);
    });
    const QByteArray lying = test::Written([](TWriter &w) {
        w.WriteInteger(10);
        w.WriteInteger(12);
        w.WriteFloat(30);
    });
    const qsizetype at = claimed.indexOf(settings);
    // indexOf gives -1 when the sequence is missing; stopping here keeps the replacement from
    // working on a wrong position.
    ASSERT_GT(at, 0);
    claimed.replace(at, settings.size(), lying);
    TPatternPtr read = PatternLoaded(claimed);
    auto &squares = static_cast<TPatternQuadrate &>(*read);
    EXPECT_EQ(squares.Reihen(), 3);
    EXPECT_EQ(squares.Spalten(), 4);
    // Writing the pattern again gives the undamaged stream, so the corrected counts are stored and
    // not the claimed ones.
    EXPECT_EQ(PatternBytes(squares), bytes);
    test::TPixelSurface surface(300, 300);
    // Drawing walks the grid after the correction; with 10 rows and 12 columns still believed, it
    // would ask for squares that do not exist.
    squares.Draw(&surface.Graphics(), TGPRectF {0, 0, 300, 300});
    squares.SetReihen(5);
    // Row 4 is new and column 3 is the last one, so the added rows have the corrected width.
    EXPECT_NE(squares.Quadrat(3, 4), nullptr);
    // Rows of different lengths are cut to the shortest.
    TPatternQuadrate ragged;
    ragged.SetSpalten(3);
    ragged.SetReihen(2);
    QByteArray raggedBytes = PatternBytes(ragged);
    const QByteArray rowHead = test::Written([](TWriter &w) { w.WriteInteger(3); });
    const QByteArray square = test::Written([](TWriter &w) {
        w.WriteInteger(int64_t(0xFFBA55D3u));
        w.WriteInteger(int64_t(0x00FFFFFFu));
        w.WriteInteger(0);
        w.WriteFloat(0);
    });
    // Both rows begin with the count 3 and the same square. Starting one byte after the first
    // square begins skips the first row's head, so the match is the second row.
    const qsizetype second = raggedBytes.indexOf(rowHead + square, raggedBytes.indexOf(square) + 1);
    ASSERT_GT(second, 0);
    // The head and the first square give way to a count of 2, which fits the two squares left in
    // that row. Replacing the head alone would leave a surplus square, and the values after it
    // would be misread.
    raggedBytes.replace(second, rowHead.size() + square.size(),
                        test::Written([](TWriter &w) { w.WriteInteger(2); }));
    TPatternPtr cut = PatternLoaded(raggedBytes);
    auto &cutSquares = static_cast<TPatternQuadrate &>(*cut);
    EXPECT_EQ(cutSquares.Reihen(), 2);
    EXPECT_EQ(cutSquares.Spalten(), 2);
    // The stream does hold a third square in the first row, but it is dropped because the second
    // row has only two.
    EXPECT_EQ(cutSquares.Quadrat(2, 0), nullptr);
}

TEST_F(SquaresTest, SettersResizeWithinTheGridLimits)
{
    TPatternQuadrate squares;
    squares.SetSpalten(3);
    EXPECT_EQ(squares.Quadrat(2, 9)->FColor1, squares.Farbe1());
    EXPECT_EQ(squares.Quadrat(3, 0), nullptr);
    // Counts are clamped, not refused: -4 becomes 0 and 100000 becomes MaxSeite.
    squares.SetReihen(-4);
    EXPECT_EQ(squares.Reihen(), 0);
    EXPECT_EQ(squares.Quadrat(0, 0), nullptr);
    squares.SetReihen(100000);
    EXPECT_EQ(squares.Reihen(), TPatternQuadrate::MaxSeite);
    // The column count of 3 must survive the time without rows, or the regrown rows would have no
    // column 2.
    EXPECT_NE(squares.Quadrat(2, TPatternQuadrate::MaxSeite - 1), nullptr);
}

// Values no page offers, as a stream may hold them: each draws and returns.
TEST_F(SquaresTest, DegenerateValuesDrawAndReturn)
{
    struct Case
    {
        const char *Name;
        std::function<void(TPatternQuadrate &)> Change;
    };
    const Case cases[] = {
        {"size 0",
         [](TPatternQuadrate &q) {
             q.FGroesse = 0;
         }},
        {"negative size",
         [](TPatternQuadrate &q) {
             q.FGroesse = -5;
         }},
        {"size not a number",
         [](TPatternQuadrate &q) {
             // Comparisons such as less-than or equality are false for a NaN, so a test like "size
             // <= 0" does not catch it.
             q.FGroesse = std::nanf("");
         }},
        {"infinite size",
         [](TPatternQuadrate &q) {
             q.FGroesse = INFINITY;
             q.SetDrehung(10);
         }},
        {"huge size",
         [](TPatternQuadrate &q) {
             // A finite float, but far beyond what an int can hold, so it must not be converted to
             // one unchecked.
             q.FGroesse = 1e30f;
             q.SetFarben(pqfVerlaufF);
             q.SetDrehung(10);
         }},
        {"large field",
         [](TPatternQuadrate &q) {
             // Ten squares of 5000 with nine gaps of 10 make a field 50090 wide, drawn on a
             // surface of only 60 pixels.
             q.FGroesse = 5000;
             q.SetFarben(pqfVerlaufF);
             q.SetDrehung(10);
         }},
        {"gap not a number",
         [](TPatternQuadrate &q) {
             q.FZwischenraum = std::nanf("");
         }},
        {"negative gap",
         [](TPatternQuadrate &q) {
             // Each square starts 30 - 100 = -70 from the one before, and the computed width of
             // the field is 10 * 30 - 9 * 100 = -600.
             q.FZwischenraum = -100;
             q.SetDrehung(5);
             q.SetFarben(pqfVerlaufF);
         }},
        {"no rows",
         [](TPatternQuadrate &q) {
             // The rows go first, so that the colour and angle setters then run on an empty grid.
             q.SetReihen(0);
             q.SetFarben(pqfVerlaufF);
             q.SetDrehung(5);
         }},
        {"no columns",
         [](TPatternQuadrate &q) {
             q.SetSpalten(0);
             q.SetFarben(pqfVerlaufF);
             q.SetDrehung(5);
         }},
        {"far distance",
         [](TPatternQuadrate &q) {
             q.FHAbstand = -1e38f;
             q.FHAlign = raFar;
         }},
    };
    for (const Case &c : cases) {
        TPatternQuadrate squares;
        c.Change(squares);
        // Drawing uses the reloaded pattern, so each value must also get through writing and
        // reading.
        TPatternPtr read = PatternLoaded(PatternBytes(squares));
        test::TPixelSurface surface(60, 60);
        // Besides the whole surface, an empty area and one of negative width are drawn.
        for (const TGPRectF &area :
             {TGPRectF {0, 0, 60, 60}, TGPRectF {0, 0, 0, 0}, TGPRectF {10, 10, -30, 20}})
            read->Draw(&surface.Graphics(), area);
        // Reaching this line is the result: a crash, a hang or an exception in the drawing would
        // prevent it.
        SUCCEED() << c.Name;
    }
}

TEST_F(SquaresTest, DamagedStreamsRaiseReadErrors)
{
    TPatternQuadrate small;
    small.SetSpalten(2);
    small.SetReihen(2);
    const QByteArray bytes = PatternBytes(small);
    // Tries each proper prefix of the stream, from one byte up to one byte short of the whole.
    for (int length = 1; length < bytes.size(); ++length)
        EXPECT_THROW(PatternLoaded(bytes.left(length)), EReadError) << length;
    // Counts the rest of the stream cannot hold, and enumerations beyond their last member.
    const auto refused = [](const QByteArray &damaged) {
        try {
            PatternLoaded(damaged);
        } catch (const EReadError &error) {
            // Another message counts as not refused, so a stream that merely ends too early is
            // told apart from a rejected value. Exceptions of other types leave the lambda and
            // fail the test.
            return error.Message() == QStringLiteral("Ungültiger Eigenschaftswert");
        }
        return false;
    };
    const QByteArray head = test::Written([](TWriter &w) {
        w.WriteInteger(int32_t(ptQuadrate));
        w.WriteBoolean(false);
    });
    // Two thousand million rows are announced with no byte behind them; the next case does the
    // same with 100000 squares in a single row.
    EXPECT_TRUE(refused(head + test::Written([](TWriter &w) { w.WriteInteger(2000000000); })));
    EXPECT_TRUE(refused(head + test::Written([](TWriter &w) {
                            w.WriteInteger(1);
                            w.WriteInteger(100000);
                        })));
    const QByteArray tail = test::Written([](TWriter &w) {
        w.WriteInteger(int32_t(raCenter));
        w.WriteInteger(int32_t(raCenter));
    });
    // Makes sure the bytes cut off below really are the two alignments, so that the 3 lands in the
    // place of the first one.
    ASSERT_TRUE(bytes.endsWith(tail));
    const QByteArray farAlign
        = bytes.left(bytes.size() - tail.size()) + test::Written([](TWriter &w) {
              w.WriteInteger(3);
              w.WriteInteger(0);
          });
    EXPECT_TRUE(refused(farAlign));
}

} // namespace
} // namespace opv
