/*
 * Exercises the common base of the layout's fields: its stored form in current and older versions,
 * its naming and copying, and the geometry of position, size and rotation. The stream tests build
 * or write a record, read it under a chosen pair of versions and compare the result, often by
 * writing it once more. Stored addresses are resolved against the layout that the fixture
 * registers, so it has to be in place before a field is read. The geometry tests share one area
 * with round measurements, which lets the expected coordinates be worked out by hand.
 */
#include "document/FelderBasis.h"

#include "DocumentTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "document/FeldSchatten.h"
#include "document/LineStuff.h"
#include "shapes/FillTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::ReadFrom;
using test::TTestLayout;
using test::Written;

// A field whose type and text the tests choose. Turning is allowed for it, and the copy kinds are
// made public so that the tests can ask for a copy or a clone.
class TTestFeld : public TFeldBasis
{
public:
    TTestFeld(TFeldType typ, TLayoutBereich *bereich = nullptr, float x = 0, float y = 0)
        : TFeldBasis(bereich, x, y, nullptr)
    {
        SetFeldType(typ);
        FCanRotate = true;
    }
    // Hands over the base part only; Text is not taken from the source and starts empty.
    TTestFeld(const TTestFeld &source, TCopyKind kind, float dx = 0, float dy = 0)
        : TFeldBasis(source, kind, dx, dy)
    {
    }
    QString GetText(int32_t, int32_t) const override { return Text; }
    using TFeldBasis::ckClone;
    using TFeldBasis::ckCopy;
    QString Text;
};

// Every test reads areas of this document.
class FeldBasisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Three pages of kind 0 and one of kind 2 let the tests tell a wrong page or kind from the
        // right one; with a single page, any mistaken address could still land on the expected
        // area.
        for (int i = 0; i < 3; ++i)
            layout.AddPage(0);
        layout.AddPage(2);
        SetFeldLayout(&layout);
    }
    // Withdraws the layout before the fixture destroys it, since the registration would otherwise
    // outlast the object it points to.
    void TearDown() override { SetFeldLayout(nullptr); }

    TLayoutBereich *Area(TBlattArt art, int32_t page, TBereichTyp typ)
    {
        return layout.GetSeite(art, page)->FindBereich(typ);
    }

    std::unique_ptr<TTestFeld> ReadAt(int32_t lv, int32_t fv, const QByteArray &bytes)
    {
        // The bytes carry no version of their own, so the scope has to be alive while _Read runs.
        // The first number is the layout version, the second the file version that selects the
        // form of the record.
        const TLeseVersionScope scope(lv, fv);
        auto feld = std::make_unique<TTestFeld>(ftFlaeche);
        ReadFrom(bytes, [&](TReader &r) { feld->_Read(r); });
        return feld;
    }

    TTestLayout layout;
};

TEST_F(FeldBasisTest, WriteReadWriteKeepsEveryBaseValue)
{
    TTestFeld feld(ftFlaeche, Area(2, 0, 1), 300, 1200);
    feld.SetID(17);
    feld.SetWidth(400);
    feld.SetHeight(250);
    feld.FAutoHeight = true;
    feld.SetRelXPos(rxpRahmenRechts);
    feld.SetFldAngle(30);
    feld.FRotFilling = false;
    feld.Schatten().FSchattenArt = saGluehen;
    feld.FFixiert = true;
    // The snap values differ from left, top and true, which a record without them yields, so a
    // value that was skipped on reading would be noticed.
    feld.FSnapHPos = shpRight;
    feld.FSnapVPos = svpCenter;
    feld.FSnapMove = false;
    feld.CalcRects();
    const QByteArray bytes = Written([&](TWriter &w) { feld._Write(w); });
    auto read = ReadAt(23, 32, bytes);
    EXPECT_EQ(Written([&](TWriter &w) { read->_Write(w); }), bytes);
    EXPECT_EQ(read->ID(), 17);
    EXPECT_EQ(read->Bereich(), Area(2, 0, 1));
    EXPECT_FLOAT_EQ(read->FldAngle(), 30);
    EXPECT_EQ(read->Schatten().FSchattenArt, saGluehen);
    // A field that was read counts as finished. If FIstNeu stayed set, a later EndChanging would
    // turn a tiny side into 500 instead of 10.
    EXPECT_FALSE(read->FIstNeu);
    EXPECT_FALSE(read->FChanging);
}

TEST_F(FeldBasisTest, Version27HasAShortAddressAndNoSnapValues)
{
    // Compared with the current record, the identifier and the page kind are missing in front and
    // the three snap values at the end; what lies between keeps its order.
    const QByteArray bytes = Written([](TWriter &w) {
        w.WriteInteger(2); // page index of kind 0
        w.WriteInteger(1); // area type
        for (double v : {10.0, 20.0, 300.0, 400.0})
            w.WriteFloat(v);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(0);
        w.WriteInteger(0);
        w.WriteFloat(0);
        w.WriteBoolean(true);
        TFeldSchatten().Write(w);
        w.WriteBoolean(true);
    });
    auto read = ReadAt(23, 27, bytes);
    // Values the record lacks get fixed substitutes: identifier 0, kind 0 for the address, and
    // left, top and true for snapping.
    EXPECT_EQ(read->ID(), 0);
    EXPECT_EQ(read->Bereich(), Area(0, 2, 1));
    EXPECT_EQ(read->FSnapHPos, shpLeft);
    EXPECT_EQ(read->FSnapVPos, svpTop);
    EXPECT_TRUE(read->FSnapMove);
    EXPECT_TRUE(read->FFixiert);
    EXPECT_FLOAT_EQ(read->Width(), 300);
}

// Version 12 and older: an area index, whole numbers, rotation from 8, fill rotation from 9.
QByteArray OldForm(int32_t index)
{
    return Written([&](TWriter &w) {
        w.WriteInteger(index);
        for (int32_t v : {10, 20, 300, 400})
            w.WriteInteger(v);
        w.WriteBoolean(false);
        w.WriteBoolean(true);
        w.WriteInteger(1);
        w.WriteInteger(2);
        // The angle is stored in radians with the sign opposite to FldAngle, so a quarter turn of
        // pi/2 reads back as -90 degrees.
        w.WriteFloat(M_PI / 2);
        w.WriteBoolean(false);
    });
}

TEST_F(FeldBasisTest, OldAddressesNameAreasByTheirCountOverThePages)
{
    struct Case
    {
        int32_t lv, index;
        TBlattArt art;
        int32_t page;
        TBereichTyp typ;
    };
    // The count runs through the areas of a page before it goes to the next. With two areas a
    // page, index 3 is type 1 on page 1. Starting at -1, index 0 is already the second area, type
    // 1 on page 0. The indexes -4 and 99 fall back to type 0 on page 0 instead of raising an
    // error.
    for (const Case &c : {Case {2, 0, 0, 0, 1}, // below layout version 3 the count starts at -1
                          Case {3, 0, 0, 0, 0}, Case {3, 3, 0, 1, 1}, Case {3, -4, 0, 0, 0},
                          Case {3, 99, 0, 0, 0}}) { // naming no area: area 1 of page 0
        auto read = ReadAt(c.lv, 12, OldForm(c.index));
        EXPECT_EQ(read->Bereich(), Area(c.art, c.page, c.typ)) << c.lv << " " << c.index;
        EXPECT_EQ(read->RelYPos(), rypRahmenMitte);
        EXPECT_FLOAT_EQ(read->FldAngle(), -90);
        EXPECT_FALSE(read->FRotFilling);
    }
}

TEST_F(FeldBasisTest, AFieldWithoutAreaWritesMinusOne)
{
    TTestFeld feld(ftFlaeche);
    const QByteArray bytes = Written([&](TWriter &w) { feld._Write(w); });
    // The identifier comes first, then -1 in the place where the page kind of an address would
    // stand. Reading takes that as no area and leaves the pointer null.
    const QByteArray expectedStart = Written([](TWriter &w) {
        w.WriteInteger(0);
        w.WriteInteger(-1);
    });
    EXPECT_TRUE(bytes.startsWith(expectedStart));
    EXPECT_EQ(ReadAt(23, 32, bytes)->Bereich(), nullptr);
}

TEST_F(FeldBasisTest, ImpossibleValuesRaiseTheInvalidValueError)
{
    TTestFeld feld(ftFlaeche, Area(0, 0, 0), 100, 100);
    feld.SetID(5);
    const QByteArray good = Written([&](TWriter &w) { feld._Write(w); });
    // Position, size and angle replaced one at a time by NaN, infinity and a huge value.
    const auto withValue = [&](int which, double value) {
        // The record is written by hand so that a bad number reaches the reader without passing
        // the field's setters. Here which counts the numbers: 0 to 3 are X, Y, width and height, 4
        // is the angle.
        return Written([&](TWriter &w) {
            w.WriteInteger(5);
            w.WriteInteger(0);
            w.WriteInteger(0);
            w.WriteInteger(0);
            for (int i = 0; i < 4; ++i)
                w.WriteFloat(i == which ? value : 100.0);
            w.WriteBoolean(false);
            w.WriteBoolean(false);
            w.WriteInteger(0);
            w.WriteInteger(0);
            w.WriteFloat(which == 4 ? value : 0.0);
            w.WriteBoolean(true);
            TFeldSchatten().Write(w);
            w.WriteBoolean(false);
            w.WriteInteger(0);
            w.WriteInteger(0);
            w.WriteBoolean(true);
        });
    };
    // The same record with an ordinary 100 is read without complaint, so a failure below comes
    // from the replaced number and not from the way the bytes are put together.
    EXPECT_NO_THROW(ReadAt(23, 32, withValue(0, 100)));
    for (int which = 0; which <= 4; ++which)
        for (double bad : {std::nan(""), double(INFINITY), 1e12}) {
            // EXPECT_THROW would check the type only; the message matters too, because a read that
            // runs off the end also raises EReadError.
            try {
                ReadAt(23, 32, withValue(which, bad));
                ADD_FAILURE() << which << " " << bad;
            } catch (const EReadError &error) {
                EXPECT_EQ(error.Message(), QStringLiteral("Ungültiger Eigenschaftswert"));
            }
        }
}

// Area records older than file version 13, built value by value. Colours are stored as platform
// colours (00BBGGRR); kinds in the old numbering (0 none, 1 blending). Texture names name no
// texture of the test's empty pool, so only their place in the record is checked.
struct OldAreaCase
{
    // The file version the record is read under. It also decides whether OldAreaBytes writes the
    // angle, from 8, and the fill rotation flag, from 9.
    int32_t fv;
    std::function<void(TWriter &)> record; // after the base part
    bool outlineOn;
    float lineWidth;
    // Compared even when the outline is off: the fill type is then ftNone, but the blend that was
    // read is kept.
    TBlendInfo lineBlend;
    bool innerOn;
    // Compared only when the inner fill is on or fv is below 3; in the other cases the field must
    // answer with NoFill().
    TBlendInfo innerBlend;
};

class OldAreaRecordTest : public FeldBasisTest, public ::testing::WithParamInterface<OldAreaCase>
{
    test::TStandInPictureScope FPictures;
};

QByteArray OldAreaBytes(const OldAreaCase &c, int32_t sentinel)
{
    return Written([&](TWriter &w) {
        w.WriteInteger(1); // area index
        for (int32_t v : {10, 20, 300, 400})
            w.WriteInteger(v);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(0);
        w.WriteInteger(0);
        if (c.fv >= 8)
            w.WriteFloat(0);
        if (c.fv >= 9)
            w.WriteBoolean(true);
        c.record(w);
        w.WriteInteger(sentinel);
    });
}

TEST_P(OldAreaRecordTest, ReadsOutlineAndFillOfTheOldForm)
{
    const OldAreaCase &c = GetParam();
    // The sentinel follows the record directly and is read by the same reader. If _Read took a
    // value too few or too many, something else would come back here.
    const int32_t sentinel = 0x5A5A5A;
    const QByteArray bytes = OldAreaBytes(c, sentinel);
    const TLeseVersionScope scope(3, c.fv);
    TFeldFlaeche feld(nullptr, 0, 0, nullptr);
    ReadFrom(bytes, [&](TReader &r) {
        feld._Read(r);
        EXPECT_EQ(r.ReadInteger(), sentinel) << "every value of the record read, no more";
    });
    EXPECT_EQ(feld.Bereich(), Area(0, 0, 1));
    EXPECT_FLOAT_EQ(feld.Width(), 300);
    EXPECT_EQ(feld.FDoOuterFill, c.outlineOn);
    EXPECT_FLOAT_EQ(feld.OuterFill().FLineWidth, c.lineWidth);
    EXPECT_EQ(feld.OuterFill().FillLine().DoFill(), c.outlineOn);
    EXPECT_EQ(feld.OuterFill().FillLine().FillType(), c.outlineOn ? ftBlending : ftNone);
    EXPECT_EQ(feld.OuterFill().FillLine().FillBlending()->BlendInfo(), c.lineBlend);
    EXPECT_EQ(feld.InnerFill().DoFill(), c.innerOn);
    // In the version 2 form the blend stays attached to a fill that is switched off, so the object
    // is checked there as well.
    if (c.innerOn || c.fv < 3) {
        const auto *blend = dynamic_cast<const TFillBlending *>(feld.InnerFill().FillBG());
        ASSERT_NE(blend, nullptr);
        EXPECT_EQ(blend->BlendInfo(), c.innerBlend);
    } else {
        EXPECT_EQ(feld.InnerFill().FillBG(), NoFill());
    }
    // What was read is written in the current form and reads back unchanged.
    const QByteArray current = Written([&](TWriter &w) { feld._Write(w); });
    // Replaces the old versions of the outer scope for the second read; without it the freshly
    // written record would be taken for the old form.
    const TLeseVersionScope now(23, 32);
    TFeldFlaeche again(nullptr, 0, 0, nullptr);
    ReadFrom(current, [&](TReader &r) {
        // TFeldFlaeche writes its type tag ahead of the record, and _Read starts behind it, so the
        // tag has to be consumed first.
        EXPECT_EQ(r.ReadInteger(), FeldTag(ftFlaeche));
        again._Read(r);
    });
    EXPECT_EQ(Written([&](TWriter &w) { again._Write(w); }), current);
}

TEST_P(OldAreaRecordTest, EveryTruncationIsAReadError)
{
    const OldAreaCase &c = GetParam();
    const QByteArray bytes = OldAreaBytes(c, 0);
    const TLeseVersionScope scope(3, c.fv);
    // The sentinel 0 takes the last two bytes. The longest piece tried therefore lacks just the
    // final byte of the record itself.
    for (qsizetype size = 0; size < bytes.size() - 2; ++size) {
        // A new field for every length keeps the remains of one broken read out of the next.
        TFeldFlaeche feld(nullptr, 0, 0, nullptr);
        EXPECT_THROW(ReadFrom(bytes.left(size), [&](TReader &r) { feld._Read(r); }), EReadError)
            << size;
    }
}

void WriteOldPicture(TWriter &w)
{
    w.WriteString(QStringLiteral("alt.bmp"));
    // Widening from the unsigned value keeps the colour positive, 4279383126, which a signed
    // 32-bit number could not hold.
    w.WriteInteger(int64_t(0xFF123456u));
}

INSTANTIATE_TEST_SUITE_P(
    Versions,
    OldAreaRecordTest,
    ::testing::Values(
        // The oldest form: outline flag, whole-number width, blends of the eight old kinds.
        OldAreaCase {2,
                     [](TWriter &w) {
                         w.WriteBoolean(true);
                         w.WriteInteger(12);
                         // This form has no alphas, so colours become opaque while red and blue
                         // change places: 0x0000FF turns into 0xFFFF0000. The old kind 6 maps to
                         // bfCircular, and 3 further down to bfHorz.
                         for (int32_t v : {0x0000FF, 0x000000, 6}) // red, black, circle
                             w.WriteInteger(v);
                         w.WriteBoolean(false);
                         for (int32_t v : {0x00FFFF, 0x000000, 3}) // yellow, black, across
                             w.WriteInteger(v);
                     },
                     true, 12, TBlendInfo(bfCircular, 0xFFFF0000u, 0xFF000000u), false,
                     TBlendInfo(bfHorz, 0xFFFFFF00u, 0xFF000000u)},
        // Version 9: kinds none, no alphas and no hatch records; the flags follow the kinds.
        OldAreaCase {9,
                     [](TWriter &w) {
                         // Kind 0 switches the outline off, yet the width 7, the blend and the
                         // texture name still follow and must be read to stay in step.
                         w.WriteInteger(0);
                         w.WriteInteger(7);
                         for (int32_t v : {0x0000FF, 0x00FF00, int32_t(bfVert)})
                             w.WriteInteger(v);
                         w.WriteString(QStringLiteral("Sand"));
                         w.WriteInteger(0);
                         for (int32_t v : {0x00FFFF, 0x000000, int32_t(bfVert)})
                             w.WriteInteger(v);
                         w.WriteString(QString());
                         WriteOldPicture(w);
                     },
                     false, 7, TBlendInfo(bfVert, 0xFFFF0000u, 0xFF00FF00u), false, TBlendInfo()},
        // Version 12: blends with alphas, hatch records, both fills on.
        OldAreaCase {12,
                     [](TWriter &w) {
                         w.WriteInteger(1);
                         w.WriteInteger(25);
                         // The two alphas come after both colours. The second colour 0xFF0000 with
                         // alpha 128 becomes 0x800000FF.
                         for (int32_t v : {0x0000FF, 0xFF0000, 255, 128, int32_t(bfHorz)})
                             w.WriteInteger(v);
                         w.WriteString(QStringLiteral("Marmor"));
                         // Five whole numbers of hatch data stand behind the texture name. They
                         // have to be read although the blend is the active fill, or the inner
                         // fill would start at the wrong place.
                         for (int32_t v : {5, 0x00FF00, 255, 0xFFFFFF, 255})
                             w.WriteInteger(v);
                         w.WriteInteger(1);
                         // Black with alpha 64 becomes 0x40000000, which shows that the alpha
                         // survives even where the colour itself is zero.
                         for (int32_t v : {0x00FFFF, 0x000000, 255, 64, int32_t(bfVert)})
                             w.WriteInteger(v);
                         w.WriteString(QString());
                         for (int32_t v : {2, 0x0000FF, 255, 0xFF0000, 255})
                             w.WriteInteger(v);
                         WriteOldPicture(w);
                     },
                     true, 25, TBlendInfo(bfHorz, 0xFFFF0000u, 0x800000FFu), true,
                     TBlendInfo(bfVert, 0xFFFFFF00u, 0x40000000u)}));

TEST_F(FeldBasisTest, NamesComeFromTheTextOrThePosition)
{
    TTestFeld text(ftText, Area(0, 0, 0), 1234, 567);
    // The name stops at the first line break, and the ellipsis stands for the rest; a text of one
    // line is used whole.
    text.Text = QStringLiteral("A\r\nB");
    EXPECT_EQ(text.GetFeldName(), QStringLiteral("A…"));
    text.Text = QStringLiteral("Monat");
    EXPECT_EQ(text.GetFeldName(), QStringLiteral("Monat"));
    TTestFeld flaeche(ftFlaeche, Area(0, 0, 0), 1234, 567);
    // Positions are tenths of a millimetre and are shown in millimetres with two decimals and a
    // comma: 1234 gives 123,40.
    EXPECT_EQ(flaeche.GetFeldName(), QStringLiteral("Position: 123,40 / 56,70"));
    TTestFeld klein(ftFlaeche, Area(0, 0, 0), 125, 30);
    EXPECT_EQ(klein.GetFeldName(), QStringLiteral("Position: 12,50 / 3,00"));
    TTestFeld form(ftForm, Area(0, 0, 0), 10, 20);
    EXPECT_EQ(form.GetFeldName(), QStringLiteral("Form: 1,00 / 2,00"));
    EXPECT_EQ(form.TypImg16Idx(), 4);
    EXPECT_EQ(form.TypImg22Idx(), 5);
}

TEST_F(FeldBasisTest, CopiesStartWithoutIdentifierClonesKeepIt)
{
    TTestFeld feld(ftFlaeche, Area(0, 0, 0), 10, 10);
    feld.SetID(9);
    feld.SetFldAngle(190);
    // The offset is added to the position of the source: 10 + 100 and 10 + 50. Identifier 0 marks
    // the copy as not yet numbered.
    TTestFeld copy(feld, TTestFeld::ckCopy, 100, 50);
    EXPECT_EQ(copy.ID(), 0);
    EXPECT_FLOAT_EQ(copy.PosX(), 110);
    EXPECT_FLOAT_EQ(copy.PosY(), 60);
    TTestFeld clone(feld, TTestFeld::ckClone);
    EXPECT_EQ(clone.ID(), 9);
    // Compares the stored angle, because FldAngle shows 190 as -170 and would hide a change made
    // to it while cloning.
    EXPECT_DOUBLE_EQ(clone.Rotate(), feld.Rotate());
}

TEST_F(FeldBasisTest, AnAngleOf190IsStoredAsIsAndShownAsMinus170)
{
    TTestFeld feld(ftFlaeche, Area(0, 0, 0), 10, 10);
    feld.SetFldAngle(190);
    // Rotate holds radians with the sign reversed and is not brought into range; FldAngle does
    // that on the way out, 190 - 360 = -170.
    EXPECT_DOUBLE_EQ(feld.Rotate(), -190 * M_PI / 180);
    EXPECT_FLOAT_EQ(feld.FldAngle(), -170);
    EXPECT_TRUE(feld.Rotated());
}

// An area whose inner rectangle runs from 100 to 1100 (margins of 100).
class FeldGeometryTest : public FeldBasisTest
{
protected:
    void SetUp() override
    {
        // The pages have to exist before an area can be fetched from one, so the base fixture is
        // set up first.
        FeldBasisTest::SetUp();
        area = Area(0, 0, 0);
        area->SetValues(0, 0, 1200, 1200);
    }
    TLayoutBereich *area = nullptr;
};

TEST_F(FeldGeometryTest, RightAnchoredFieldsKeepTheirDistanceToTheRightEdge)
{
    TTestFeld feld(ftFlaeche, area, 0, 0);
    feld.SetWidth(200);
    feld.SetRelXPos(rxpRahmenRechts);
    feld.SetPosX(50);
    // With the right anchor, PosX is the gap between the field's right edge and the inner edge at
    // 1100: 1100 - 50 - 200 = 850. Moving right by 10 shrinks the gap to 40 and puts the left edge
    // at 860.
    EXPECT_FLOAT_EQ(feld.AbsPosX(), 850);
    feld.FChanging = false;
    feld.ChangePos(false, 10, 0);
    EXPECT_FLOAT_EQ(feld.PosX(), 40);
    EXPECT_FLOAT_EQ(feld.WinRect().X, 860);
}

TEST_F(FeldGeometryTest, SizingActsOnTheLeftEdgeFirst)
{
    // The left edge goes from 200 to 230 and the width drops from 400 to 370, so the right edge
    // stays at 600. Naming the right side as well changes nothing, as the left one takes
    // precedence.
    for (const TSizeTypeSet sides : {TSizeTypeSet {stLeft}, TSizeTypeSet {stLeft, stRight}}) {
        TTestFeld feld(ftFlaeche, area, 200, 200);
        feld.SetWidth(400);
        feld.SetHeight(100);
        feld.ChangeSize(sides, false, 30, 0);
        EXPECT_FLOAT_EQ(feld.Width(), 370);
        EXPECT_FLOAT_EQ(feld.WinRect().X, 230);
        EXPECT_FLOAT_EQ(feld.PosX(), 230);
    }
}

TEST_F(FeldGeometryTest, EndingASizeChangeCorrectsTinyAndUnequalSides)
{
    struct Case
    {
        bool neu, gleich;
        float width, height, endWidth, endHeight;
    };
    // A side of 15 is too small: it becomes 10 on an existing field and 500 on a new one, while 21
    // is left as it is. An equal-sided field of 300 by 200 ends as 300 by 300.
    for (const Case &c :
         {Case {false, false, 15, 100, 10, 100}, Case {true, false, 15, 100, 500, 100},
          Case {false, false, 21, 100, 21, 100}, Case {false, true, 300, 200, 300, 300},
          Case {true, false, 0, 0, 500, 500}}) {
        TTestFeld feld(ftFlaeche, area, 200, 200);
        feld.FIstNeu = c.neu;
        feld.FGleichseitig = c.gleich;
        feld.ChangeSize({stRight, stBottom}, false, c.width, c.height);
        feld.EndChanging();
        EXPECT_FLOAT_EQ(feld.Width(), c.endWidth) << c.width;
        EXPECT_FLOAT_EQ(feld.Height(), c.endHeight) << c.width;
        EXPECT_FALSE(feld.FChanging);
    }
}

TEST_F(FeldGeometryTest, EndingAMoveBringsTheLeftEdgeBackButNotTheRight)
{
    TTestFeld feld(ftFlaeche, area, 100, 100);
    feld.SetWidth(100);
    feld.SetHeight(100);
    feld.EndChanging();
    // The move leads to 100 - 140 = -40, and ending it brings the edge back to 0, not to the inner
    // margin at 100. A move to 1500, past the area's 1200, is left standing.
    feld.ChangePos(false, -140, 0);
    feld.EndChanging();
    EXPECT_FLOAT_EQ(feld.WinRect().X, 0);
    feld.ChangePos(false, 1500, 0);
    feld.EndChanging();
    EXPECT_FLOAT_EQ(feld.WinRect().X, 1500);
}

TEST_F(FeldGeometryTest, SnapPointsAndTheirTouchPositions)
{
    TTestFeld feld(ftFlaeche, area, 100, 200);
    feld.SetWidth(300);
    feld.SetHeight(100);
    feld.FSnapHPos = shpLeft;
    feld.FSnapVPos = svpCenter;
    EXPECT_EQ(feld.SnapPos(), tpMiddleLeft);
    // The snap point is the middle of the left side, 200 + 100 / 2 = 250.
    EXPECT_FLOAT_EQ(feld.GetSnapPosY(), 250);
    feld.FSnapHPos = shpRight;
    feld.FSnapVPos = svpBottom;
    EXPECT_EQ(feld.SnapPos(), tpBottomRight);
    feld.StartMoving();
    // Moving uses the chosen snap point, here the right edge at 100 + 300 = 400. Sizing ignores
    // that choice and takes the middle of the grip's own side: for the top, X 100 + 150 = 250 and
    // Y 200.
    EXPECT_FLOAT_EQ(feld.FMovePosX, 400);
    feld.StartSizing(haTop);
    EXPECT_FLOAT_EQ(feld.FMovePosX, 250);
    EXPECT_FLOAT_EQ(feld.FMovePosY, 200);
}

TEST_F(FeldGeometryTest, TurnedCornersAndBoundsFollowTheRotation)
{
    TTestFeld feld(ftFlaeche, area, 100, 100);
    feld.SetWidth(200);
    feld.SetHeight(100);
    feld.SetFldAngle(-90); // the sheet's Y axis points down: a quarter turn clockwise
    // The centre is (200, 150) and the top left corner lies (-100, -50) from it. The clockwise
    // quarter turn makes that (50, -100), hence (250, 50).
    const auto &corners = feld.RotRect();
    EXPECT_EQ(corners[0].X, 250);
    EXPECT_EQ(corners[0].Y, 50);
    const TGPRectF bounds = feld.RotBounds();
    EXPECT_FLOAT_EQ(bounds.X, 150);
    EXPECT_FLOAT_EQ(bounds.Y, 50);
    EXPECT_FLOAT_EQ(bounds.Width, 100);
    EXPECT_FLOAT_EQ(bounds.Height, 200);
    ASSERT_NE(feld.RotRegion(), nullptr);
    // The first point is inside only after the turn, the second only before it, so a region built
    // from the unturned rectangle fails both checks.
    EXPECT_TRUE(feld.RotRegion()->PointIsInside(200, 240));
    EXPECT_FALSE(feld.RotRegion()->PointIsInside(120, 110));
}

TEST_F(FeldGeometryTest, MovingToTheLeftEdgeAnchorsThere)
{
    TTestFeld feld(ftFlaeche, area, 500, 500);
    feld.SetWidth(200);
    feld.SetHeight(100);
    // Not only the position changes but also the anchor, so the field then keeps to the right
    // edge: 1100 - 200 = 900.
    feld.MoveRight(false);
    EXPECT_EQ(feld.RelXPos(), rxpRahmenRechts);
    EXPECT_FLOAT_EQ(feld.WinRect().X, 900);
    feld.MoveVCenter(false);
    // The inner area runs from 100 to 1100 with its middle at 600; half the height of 100 less
    // gives 550.
    EXPECT_FLOAT_EQ(feld.WinRect().Y, 550);
    EXPECT_FLOAT_EQ(feld.GetAlignCenterV(), 600);
}

// Automatic width and height take the area's inner size at once: what reads the field right
// after the command (the information panel, aligning) sees the new size, not the one it had.
TEST_F(FeldGeometryTest, AutomaticSizesFollowTheAreaAtOnce)
{
    TTestFeld feld(ftFlaeche, area, 500, 500);
    feld.SetWidth(200);
    feld.SetHeight(100);
    // Width becomes 1100 - 100 = 1000 and the left edge moves from 500 to 100. Nothing such as
    // EndChanging is called before the values are read, and the height stays at 100 until its own
    // command.
    feld.SizeHAuto();
    EXPECT_FLOAT_EQ(feld.Width(), 1000);
    EXPECT_FLOAT_EQ(feld.WinRect().X, 100);
    EXPECT_FLOAT_EQ(feld.WinRect().Width, 1000);
    EXPECT_FLOAT_EQ(feld.Height(), 100);
    feld.SizeVAuto();
    EXPECT_FLOAT_EQ(feld.Height(), 1000);
    EXPECT_FLOAT_EQ(feld.WinRect().Y, 100);
    EXPECT_FLOAT_EQ(feld.WinRect().Height, 1000);
}

} // namespace
} // namespace opv
