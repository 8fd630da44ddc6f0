/*
 * Checks the line field: a horizontal or vertical band or a frame, with a background fill and a
 * pattern of repeated elements over it. Records are built by hand, value by value, for several
 * file versions and with damaged values, and are read under a version scope that decides how the
 * bytes are understood. Painting is checked by single pixels at one pixel per unit, with red for
 * the background, blue for the pattern and white for nothing. The functions that compute the
 * pattern's elements are also called directly, without a field, for their order and their limits.
 */
#include "fields/FeldLinie.h"

#include "ShapeFieldsTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
#include "support/Colours.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace linie_test {

using test::Painted;
using test::Place;
using test::ReadFrom;
using test::Written;

constexpr QRgb Weiss = test::White;
constexpr QRgb Rot = test::Red;
constexpr QRgb Blau = test::Blue;

// Plain colours in GDI order (00BBGGRR).
TColorInfo Einfarbig(TColor Farbe)
{
    // Both colours are the same and fully opaque, so the fill shows one exact colour that pixels
    // can be compared with.
    return TColorInfo {Farbe, 255, Farbe, 255, bfColor1, true};
}

// A line of the given size at its defaults, horizontal and 50 thick, but with plain red and blue
// in place of the default fills.
std::unique_ptr<TFeldLinie> Linie(float Breite, float Hoehe)
{
    auto linie = std::make_unique<TFeldLinie>(nullptr, nullptr, 0, 0);
    Place(*linie, Breite, Hoehe);
    linie->FHFuellung = Einfarbig(0x0000FF);
    linie->FMFuellung = Einfarbig(0xFF0000);
    return linie;
}

// Leaves out the five bytes of the tag, because _Read expects that the caller has read it already.
QByteArray Record(const TFeldLinie &Linie)
{
    return Written([&](TWriter &w) { Linie._Write(w); }).mid(5);
}

// Reads a record without its tag as layout version Lv and file version Fv. Both scopes have to be
// in force while _Read runs; the field returned no longer needs them.
std::unique_ptr<TFeldLinie> ReadAt(int32_t Lv, int32_t Fv, const QByteArray &Bytes)
{
    const TLeseVersionScope scope(Lv, Fv);
    const test::TFlaechenLayoutScope layout;
    auto linie = std::make_unique<TFeldLinie>(nullptr, nullptr, 0, 0);
    ReadFrom(Bytes, [&](TReader &r) { linie->_Read(r); });
    return linie;
}

TEST(FeldLinieTest, ANewLineIsAThickRedToYellowBandThatTurns)
{
    TFeldLinie linie(nullptr, nullptr, 0, 0);
    EXPECT_EQ(linie.FeldType(), ftLinie);
    EXPECT_TRUE(linie.FCanRotate);
    EXPECT_EQ(linie.FLinienType, ltHLinie);
    EXPECT_FLOAT_EQ(linie.FDicke, 50);
    // Colours hold blue, green and red from high to low, so 0x0000FF is red and 0x00FFFF, with
    // green and red full, is yellow.
    EXPECT_EQ(linie.FHFuellung.ciColor1, 0x0000FF);
    EXPECT_EQ(linie.FHFuellung.ciColor2, 0x00FFFF);
    EXPECT_EQ(linie.FHFuellung.ciFill, bfHorz);
    EXPECT_EQ(linie.FMFuellung.ciColor1, 0x00FFFF);
    EXPECT_EQ(linie.FMusterType, mtKeins);
    EXPECT_EQ(linie.FMDicke, 100);
    EXPECT_EQ(linie.FMLaenge, 200);
    EXPECT_EQ(linie.FMAbstand, 200);
    struct Case
    {
        TLinienType typ;
        const char *name;
    };
    for (const Case &c : {Case {ltRahmen, "Linie: Rahmen"}, Case {ltHLinie, "horiz. Linie"},
                          Case {ltVLinie, "vert. Linie"}}) {
        linie.FLinienType = c.typ;
        EXPECT_EQ(linie.GetTypeName(), QString::fromUtf8(c.name));
    }
}

TEST(FeldLinieTest, TheRecordReadsBackToTheSameBytesAndTheCollectionClonesIt)
{
    RegisterFeldLinie();
    auto linie = Linie(400, 300);
    linie->SetID(9);
    linie->FLinienType = ltRahmen;
    linie->FDicke = 12.5f;
    linie->FHintergrund = false;
    linie->FHFuellung = TColorInfo {0x123456, 200, 0x654321, 100, bfDiagTL, true};
    linie->FMuster = true;
    linie->FMusterType = mtSchraeg2;
    linie->FMDicke = 80;
    linie->FMLaenge = 150;
    linie->FMAbstand = 50;
    const QByteArray bytes = Written([&](TWriter &w) { linie->_Write(w); });
    EXPECT_TRUE(bytes.startsWith(Written([](TWriter &w) { w.WriteInteger(0xFF06); })));
    // The tag is cut off for reading, but writing puts it back, so the comparison runs over the
    // whole record.
    auto read = ReadAt(ProgLayoutVersion, ProgDateiVersion, bytes.mid(5));
    EXPECT_EQ(Written([&](TWriter &w) { read->_Write(w); }), bytes);
    EXPECT_EQ(read->ID(), 9);
    EXPECT_FLOAT_EQ(read->FDicke, 12.5f);
    EXPECT_EQ(read->FHFuellung.ciAlpha2, 100);

    const TFeldKlasse *klasse = FeldKlasse(ftLinie);
    ASSERT_NE(klasse, nullptr);
    // A clone is the same field again and keeps its identifier 9, as the equal bytes show. A copy
    // is a new field: its identifier is 0 and it stands at the place given, while the line's own
    // values are taken over.
    const std::unique_ptr<TFeldBasis> clone = klasse->Clone(*read);
    EXPECT_EQ(Written([&](TWriter &w) { clone->_Write(w); }), bytes);
    const std::unique_ptr<TFeldBasis> copy = klasse->Copy(*read, 10, 20);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_FLOAT_EQ(copy->PosX(), 10);
    EXPECT_EQ(static_cast<TFeldLinie &>(*copy).FMusterType, mtSchraeg2);
    EXPECT_EQ(static_cast<TFeldLinie &>(*copy).FMAbstand, 50);
}

// The shared part of a record of file version 12 and older: area index, whole-number place and
// size, flags and anchoring, the turn from 8 and the fill's turn from 9.
void WriteAlteBasis(TWriter &W, int32_t Fv)
{
    W.WriteInteger(0);
    for (int32_t v : {10, 20, 400, 300})
        W.WriteInteger(v);
    W.WriteBoolean(false);
    W.WriteBoolean(false);
    W.WriteInteger(0);
    W.WriteInteger(0);
    if (Fv >= 8)
        W.WriteFloat(0);
    if (Fv >= 9)
        W.WriteBoolean(true);
}

// The shared part as version 29 has it: an identifier comes first, place and size are
// floating-point numbers, and a shadow, a flag and two more numbers close it. The damaged records
// below also build on it and add the snap flag that the current version expects next.
void WriteBasisV29(TWriter &W)
{
    W.WriteInteger(4); // identifier
    W.WriteInteger(-1); // no area
    for (double v : {10.0, 20.0, 400.0, 300.0})
        W.WriteFloat(v);
    W.WriteBoolean(false);
    W.WriteBoolean(false);
    W.WriteInteger(0);
    W.WriteInteger(0);
    W.WriteFloat(0);
    W.WriteBoolean(true);
    TFeldSchatten().Write(W);
    W.WriteBoolean(false);
    W.WriteInteger(0);
    W.WriteInteger(0);
}

TEST(FeldLinieTest, OlderFilesHoldTheThicknessAsAWholeNumberAndOlderColourForms)
{
    struct Case
    {
        int32_t lv, fv;
    };
    // Each case stands for one form of the colours: version 2 uses the oldest fill numbers,
    // version 9 the later numbers but no alpha, and version 29 stores an alpha for each colour.
    for (const Case &c : {Case {2, 2}, Case {9, 9}, Case {23, 29}}) {
        const QByteArray bytes = Written([&](TWriter &w) {
            if (c.fv >= 13)
                WriteBasisV29(w);
            else
                WriteAlteBasis(w, c.fv);
            // From here on come the line's own values, which follow the shared part in each of the
            // versions.
            w.WriteInteger(int32_t(ltVLinie));
            w.WriteInteger(33); // thickness
            w.WriteBoolean(false);
            // Background: red to green, horizontal.
            if (c.fv >= 10) {
                for (int32_t v : {0x0000FF, 0x00FF00, 255, 128, int32_t(bfHorz)})
                    w.WriteInteger(v);
            } else {
                w.WriteInteger(0x0000FF);
                w.WriteInteger(0x00FF00);
                w.WriteInteger(c.fv >= 3 ? int32_t(bfHorz) : 3); // the oldest list's horizontal
            }
            w.WriteBoolean(true);
            w.WriteInteger(int32_t(mtRaute));
            if (c.fv >= 10) {
                for (int32_t v : {0x10FFFFFF, 0xFF0000, 255, 255, int32_t(bfColor2)})
                    w.WriteInteger(v);
            } else {
                // Form 3 turns the old transparent value into white of no alpha.
                w.WriteInteger(0x10FFFFFF);
                w.WriteInteger(0xFF0000);
                w.WriteInteger(c.fv >= 3 ? int32_t(bfColor2) : 1);
            }
            for (int32_t v : {90, 110, 130})
                w.WriteInteger(v);
        });
        const auto read = ReadAt(c.lv, c.fv, bytes);
        SCOPED_TRACE(c.fv);
        EXPECT_EQ(read->FLinienType, ltVLinie);
        EXPECT_FLOAT_EQ(read->FDicke, 33);
        EXPECT_FALSE(read->FHintergrund);
        EXPECT_EQ(read->FHFuellung.ciColor1, 0x0000FF);
        EXPECT_EQ(read->FHFuellung.ciColor2, 0x00FF00);
        EXPECT_EQ(read->FHFuellung.ciFill, bfHorz);
        // Only the newer form stores an alpha. The older ones have none to read, so the second
        // colour becomes fully opaque.
        EXPECT_EQ(read->FHFuellung.ciAlpha2, c.fv >= 10 ? 128 : 255);
        EXPECT_TRUE(read->FMuster);
        EXPECT_EQ(read->FMusterType, mtRaute);
        EXPECT_EQ(read->FMFuellung.ciFill, bfColor2);
        // Of the three cases only version 9 turns 0x10FFFFFF into a colour of no alpha. Version 29
        // reads the stored 255, and version 2 leaves the colour opaque.
        EXPECT_EQ(read->FMFuellung.ciAlpha1, c.fv >= 3 && c.fv < 10 ? 0 : 255);
        EXPECT_EQ(read->FMDicke, 90);
        EXPECT_EQ(read->FMLaenge, 110);
        EXPECT_EQ(read->FMAbstand, 130);
        EXPECT_FLOAT_EQ(read->Width(), 400);
    }
}

TEST(FeldLinieTest, DamagedRecordsRaiseTheReadErrorAndChangeNothing)
{
    auto linie = Linie(400, 300);
    const QByteArray good = Record(*linie);
    // The kind, the thickness and the pattern kind replaced by values no line has.
    const auto damaged = [&](int32_t typ, double dicke, int32_t muster) {
        return Written([&](TWriter &w) {
            WriteBasisV29(w);
            w.WriteBoolean(true); // the snap flag of the current version
            w.WriteInteger(typ);
            w.WriteFloat(dicke);
            w.WriteBoolean(true);
            for (int32_t v : {0, 0, 255, 255, 0})
                w.WriteInteger(v);
            w.WriteBoolean(true);
            w.WriteInteger(muster);
            for (int32_t v : {0, 0, 255, 255, 0, 100, 100, 100})
                w.WriteInteger(v);
        });
    };
    // The control case: with three valid values the same record is read without an error. Without
    // it, a mistake in the hand-made record would make all the checks below pass for the wrong
    // reason.
    EXPECT_NO_THROW(ReadAt(ProgLayoutVersion, ProgDateiVersion, damaged(1, 50, 2)));
    for (const QByteArray &bytes : {damaged(3, 50, 2), damaged(-1, 50, 2), damaged(1, NAN, 2),
                                    damaged(1, 1e12, 2), damaged(1, 50, 7)}) {
        auto target = Linie(400, 300);
        const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
        // There are three kinds of line, so 3 and -1 name none; a thickness that is not a number
        // or is 1e12 and a pattern kind of 7 are refused as well. Kind and thickness must still be
        // those from before the read.
        EXPECT_THROW(ReadFrom(bytes, [&](TReader &r) { target->_Read(r); }), EReadError);
        EXPECT_EQ(target->FLinienType, ltHLinie);
        EXPECT_FLOAT_EQ(target->FDicke, 50);
    }
}

TEST(FeldLinieTest, AHorizontalLineIsABandOfItsThicknessAcrossTheMiddle)
{
    // The pixels tested keep two or three units away from the band's edges, so that smoothing at
    // the edge does not decide the result.
    auto linie = Linie(400, 300);
    const QImage bild = Painted(*linie, 400, 300);
    // The band runs from 125 to 175.
    for (int y : {127, 150, 172})
        for (int x : {1, 200, 398})
            EXPECT_EQ(bild.pixel(x, y), Rot) << x << ", " << y;
    for (int y : {100, 122, 178, 200})
        EXPECT_EQ(bild.pixel(200, y), Weiss) << y;
}

TEST(FeldLinieTest, ATurnedLineTurnsAboutTheFieldsMiddle)
{
    auto linie = Linie(400, 300);
    linie->SetFldAngle(90);
    const QImage bild = Painted(*linie, 400, 300);
    // Turned by a quarter, the band runs down through the middle, 400 long, beyond the picture.
    for (int y : {1, 150, 298})
        EXPECT_EQ(bild.pixel(200, y), Rot) << y;
    // The band is 50 wide about x = 200, that is from 175 to 225, so 170 and 230 lie just outside
    // it.
    for (auto [x, y] : {std::pair {50, 150}, {350, 150}, {170, 150}, {230, 150}})
        EXPECT_EQ(bild.pixel(x, y), Weiss) << x << ", " << y;
}

// With a thickness of 20 the sides cover 0 to 20 and 380 to 400 across and 0 to 20 and 280 to 300
// down. Pixels such as 23 and 376 are already in the empty middle, and the one at 10, 10 shows
// that the corners are filled.
TEST(FeldLinieTest, AFrameLiesInsideTheFieldAndLeavesItsMiddleEmpty)
{
    auto linie = Linie(400, 300);
    linie->FLinienType = ltRahmen;
    linie->FDicke = 20;
    const QImage bild = Painted(*linie, 400, 300);
    for (auto [x, y] : {std::pair {2, 150}, {397, 150}, {200, 2}, {200, 297}, {10, 10}})
        EXPECT_EQ(bild.pixel(x, y), Rot) << x << ", " << y;
    for (auto [x, y] : {std::pair {23, 150}, {376, 150}, {200, 23}, {200, 276}})
        EXPECT_EQ(bild.pixel(x, y), Weiss) << x << ", " << y;
}

// Pattern of rectangles as long as the pattern is high, gaps as long, no background: elements
// 50 long at a step of 100.
std::unique_ptr<TFeldLinie> Muster(TLinienType Typ, float Breite, float Hoehe)
{
    auto linie = Linie(Breite, Hoehe);
    linie->FLinienType = Typ;
    linie->FMuster = true;
    // Without a background the gaps stay white and can be told from the blue elements.
    linie->FHintergrund = false;
    linie->FMusterType = mtRechteck;
    // Length and gap are percentages of the band's thickness: 100 percent of 50 gives an element
    // of 50 and a gap of 50, hence a step of 100.
    linie->FMLaenge = 100;
    linie->FMAbstand = 100;
    return linie;
}

TEST(FeldLinieTest, AHorizontalPatternStartsAtTheLeftEdge)
{
    auto linie = Muster(ltHLinie, 430, 300);
    const QImage bild = Painted(*linie, 430, 300);
    // The elements start at 0, 100, 200, 300 and 400. The last one would reach 450, beyond the
    // field's 430, but is still drawn as far as the edge, so 428 is blue.
    for (int x : {2, 48, 102, 148, 302, 348, 402, 428})
        EXPECT_EQ(bild.pixel(x, 150), Blau) << x;
    for (int x : {52, 98, 152, 352, 398})
        EXPECT_EQ(bild.pixel(x, 150), Weiss) << x;
    EXPECT_EQ(bild.pixel(200, 120), Weiss);
}

TEST(FeldLinieTest, AVerticalPatternShowsWholeElementsCentred)
{
    // 330 high: three steps of 100, centred, so the run starts at 15 and each element 25 later.
    auto linie = Muster(ltVLinie, 400, 330);
    const QImage bild = Painted(*linie, 400, 330);
    // The elements run from 40 to 90, 140 to 190 and 240 to 290, each in the middle of its step
    // with half a gap of 25 on both sides.
    for (int y : {42, 88, 142, 188, 242, 288})
        EXPECT_EQ(bild.pixel(200, y), Blau) << y;
    for (int y : {2, 38, 92, 138, 292, 328})
        EXPECT_EQ(bild.pixel(200, y), Weiss) << y;
}

TEST(FeldLinieTest, PatternElementsRunByTheRules)
{
    TLinienWerte werte;
    werte.FMLaenge = 100;
    werte.FMAbstand = 100;
    const TGPRectF band {0, 0, 430, 50};
    struct Case
    {
        bool vertikal, reverse;
        std::vector<float> starts;
    };
    // Backwards, a horizontal run starts at the right edge: 430 - 50 = 380, then down in steps of
    // 100 to 80; the next would start at -20 and is left out. The vertical run has the same places
    // both ways, only in opposite order, because it is centred.
    const Case cases[] = {
        {false, false, {0, 100, 200, 300, 400}},
        {false, true, {380, 280, 180, 80}},
        // 430 high: four steps of 100 (4.3 rounded), the run from 15 to 415.
        {true, false, {40, 140, 240, 340}},
        {true, true, {340, 240, 140, 40}},
    };
    for (const Case &c : cases) {
        const TGPRectF b = c.vertikal ? TGPRectF {0, 0, 50, 430} : band;
        const auto elemente = c.vertikal ? VertMusterElemente(werte, b, c.reverse)
                                         : HorzMusterElemente(werte, b, c.reverse);
        std::vector<float> starts;
        for (const TGPRectF &e : elemente) {
            starts.push_back(c.vertikal ? e.Y : e.X);
            EXPECT_FLOAT_EQ(c.vertikal ? e.Height : e.Width, 50);
        }
        EXPECT_EQ(starts, c.starts) << c.vertikal << c.reverse;
    }
}

// The step is length plus gap, and a negative gap can make it tiny, zero or negative. A step of
// zero or less would never reach the band's end, so such a line gets no elements. A positive step
// is taken as at least 0.1: a band of 400 then holds at most 400 / 0.1 + 1 = 4001.
TEST(FeldLinieTest, AStepOfNoLengthDrawsNoElementAndATinyStepOnePerTenthOfAUnit)
{
    struct Case
    {
        float dicke;
        int32_t laenge, abstand;
        size_t hoechstens;
    };
    const Case cases[] = {
        {50, 100, -100, 0}, // step 0
        {50, 100, -300, 0}, // step backwards
        {50, 0, 100, 0}, // elements of no length
        {50, -50, 200, 0}, // elements of negative length
        {1, 2, -1, 4001}, // 0.02 long, step 0.01: a tenth of a unit apart instead
        {1, 1000, -999, 4001}, // step 0.01 under long elements
        {50, 100, 100, 4}, // the usual case, for comparison
    };
    for (const Case &c : cases) {
        TLinienWerte werte;
        werte.FMLaenge = c.laenge;
        werte.FMAbstand = c.abstand;
        for (bool reverse : {false, true}) {
            const size_t h = HorzMusterElemente(werte, {0, 0, 400, c.dicke}, reverse).size();
            const size_t v = VertMusterElemente(werte, {0, 0, c.dicke, 400}, reverse).size();
            SCOPED_TRACE(testing::Message() << c.dicke << " " << c.laenge << " " << c.abstand);
            EXPECT_LE(h, c.hoechstens);
            EXPECT_LE(v, c.hoechstens);
            // An upper limit alone would also accept an empty list, so a line whose limit is above
            // 0 must give at least one element.
            EXPECT_EQ(h > 0, c.hoechstens > 0);
            EXPECT_EQ(v > 0, c.hoechstens > 0);
        }
    }
    // A field of such a line paints its background only.
    auto linie = Muster(ltHLinie, 400, 300);
    // The gap of -300 percent makes the step 50 - 150 = -100, so there is no element. Pixel 25
    // would lie in the first blue one of the usual pattern and shows the red background instead.
    linie->FHintergrund = true;
    linie->FMAbstand = -300;
    const QImage bild = Painted(*linie, 400, 300);
    EXPECT_EQ(bild.pixel(25, 150), Rot);
}

// Background and pattern are both switched on, so neither may leave a mark when width, height or
// thickness is zero or negative. The frame 30 high and 20 thick is the exception: its sides would
// be 30 - 40 = -10 high and drop out, while the top and bottom bands are still painted.
TEST(FeldLinieTest, FieldsWithoutExtentAndBandsOfNegativeHeightPaintNothing)
{
    struct Case
    {
        TLinienType typ;
        float breite, hoehe, dicke;
    };
    const Case cases[] = {
        {ltHLinie, 0, 300, 50},   {ltVLinie, 400, 0, 50},  {ltRahmen, 0, 0, 20},
        {ltHLinie, -40, 300, 50}, {ltRahmen, 400, 30, 20}, {ltHLinie, 400, 300, -50},
        {ltRahmen, 400, 300, 0},
    };
    for (const Case &c : cases) {
        auto linie = Muster(c.typ, c.breite, c.hoehe);
        linie->FHintergrund = true;
        linie->FHFuellung.ciFill = bfHorz; // a blend: no frame pen
        linie->FDicke = c.dicke;
        const QImage bild = Painted(*linie, 400, 300);
        if (c.typ == ltRahmen && c.hoehe == 30) {
            // Sides of negative height: only the top and bottom bands.
            EXPECT_NE(bild.pixel(200, 5), Weiss);
            EXPECT_EQ(bild.pixel(200, 40), Weiss);
            continue;
        }
        EXPECT_EQ(bild.pixel(200, 150), Weiss) << c.breite << " " << c.hoehe << " " << c.dicke;
        EXPECT_EQ(bild.pixel(2, 2), Weiss);
    }
}

} // namespace linie_test
} // namespace opv
