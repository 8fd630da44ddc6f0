/*
 * Exercises the lettering settings: storing them in a stream and loading them again, converting an
 * older stored form, editing their lists and assigning one set to another. The stream tests go
 * through two helpers, Bytes to write a TSchriftInfo and ReadAt to load one under a chosen file
 * version. Two objects are compared by the bytes they write, so one comparison covers whatever
 * Write stores. Data in the older form is built by hand in OldLettering and then takes the same
 * route through ReadAt.
 */
#include "text/SchriftInfo.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"

#include <gtest/gtest.h>

#include "support/StreamBytes.h"

#include <functional>

namespace opv {
namespace {

using test::Written;

void ReadAt(int32_t dateiVersion, const QByteArray &bytes, TSchriftInfo &info)
{
    // Read gets no version argument, so the scope has to be in place before the call and stay
    // alive until it returns.
    const TLeseVersionScope scope(23, dateiVersion);
    TMemoryStream stream(bytes);
    TReader reader(stream, LayoutStreamBufferSize);
    info.Read(reader);
}

ARGB BGColor(const TSchriftInfo &info)
{
    // A background that is not a TFillBlending yields 0, which none of the expected colours
    // equals, so a wrong fill type fails the comparison instead of dereferencing null.
    const auto *blend = dynamic_cast<const TFillBlending *>(info.Fuellung()->FillBG());
    return blend ? blend->BlendInfo().Color1 : 0;
}

QByteArray Bytes(const TSchriftInfo &info)
{
    return Written([&](TWriter &w) { info.Write(w); });
}

TEST(SchriftInfo, DefaultsWrittenAndReadGiveTheSameSettings)
{
    const TSchriftInfo original;
    const QByteArray bytes = Bytes(original);
    TSchriftInfo read;
    // Moved away from the defaults first; otherwise a Read that did nothing would pass too.
    read.FTextEffekt = teGluehen;
    read.FMehrfarben.clear();
    ReadAt(ProgDateiVersion, bytes, read);
    EXPECT_EQ(Bytes(read), bytes);
    EXPECT_EQ(read.FTextEffekt, teOhne);
    EXPECT_EQ(read.FMehrfarben.size(), 6u);
    EXPECT_EQ(read.FMehrfarben[1], 0xFFFFA500u);
    // This list was not emptied before reading, so two entries also show that Read replaces the
    // list; appending to the defaults would give four.
    EXPECT_EQ(read.FCharOffsets.size(), 2u);
}

TEST(SchriftInfo, ChangedSettingsSurviveTheRoundTrip)
{
    TSchriftInfo original;
    original.FTextFuellung = tfMehrfarbig;
    original.FTextHGForm = sfHexagon;
    original.FEffektRichtung = sdTopRight;
    original.FBreiteGluehen = 3.5f;
    original.MFFFarbeAdd(0x12345678u);
    original.CharRotatesAnzahl(5);
    // Inserting at 0 puts the pair in front of the existing ones, which is why entry 0 is checked
    // below, while the added colour is looked for at the back.
    original.CharOffsetsInsert({1.5f, -1}, 0);
    original.FHGPolyBulgeSize = 0.75f;
    original.Fuellung()->SetBGColor(0xFF102030u);
    const QByteArray bytes = Bytes(original);
    TSchriftInfo read;
    ReadAt(ProgDateiVersion, bytes, read);
    EXPECT_EQ(Bytes(read), bytes);
    EXPECT_EQ(read.FMehrfarben.back(), 0x12345678u);
    EXPECT_EQ(read.FCharRotates.size(), 5u);
    EXPECT_FLOAT_EQ(read.FCharOffsets[0].X, 1.5f);
}

TEST(SchriftInfo, EveryTruncationRaisesAndChangesNothing)
{
    TSchriftInfo changed;
    // One setting differs from the defaults, so a Read that stored it before running out of data
    // would show up in the bytes of info.
    changed.FTextOutline = toGlowing;
    const QByteArray bytes = Bytes(changed);
    const QByteArray untouched = Bytes(TSchriftInfo());
    // Covers each proper prefix, from no bytes to one byte short. Read must throw and leave the
    // object as it was, so a fresh one is used for each length.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        TSchriftInfo info;
        EXPECT_THROW(ReadAt(ProgDateiVersion, bytes.left(length), info), EReadError) << length;
        EXPECT_EQ(Bytes(info), untouched) << length;
    }
}

// The older lettering form of file versions 13 to 22, value by value.
QByteArray OldLettering(int32_t kind, int32_t width, bool outline, bool fill)
{
    // The old form has no field names or tags, so the order and type of these writes are the
    // format itself.
    return Written([&](TWriter &w) {
        w.WriteInteger(kind);
        w.WriteInteger(width);
        w.WriteBoolean(outline);
        // The red byte is the lowest one here. After reading, the test expects 0xFFFF0000: red
        // moved to the ARGB position and full opacity added.
        w.WriteInteger(int32_t(0x0000FF)); // GDI red
        w.WriteBoolean(fill);
        TFillInfo(0xFF00FF00u, true, frtNone).Write(w);
    });
}

// The first three members are the stored input, the last three the settings expected after
// conversion.
struct OldCase
{
    int32_t kind;
    bool outline, fill;
    TTextEffekt effekt;
    TTextFuellung fuellung;
    TTextOutline umriss;
};

class SchriftInfoV22Test : public ::testing::TestWithParam<OldCase>
{
};

TEST_P(SchriftInfoV22Test, OldKindsBecomeTheirEffects)
{
    const OldCase &c = GetParam();
    TSchriftInfo info;
    ReadAt(20, OldLettering(c.kind, 7, c.outline, c.fill), info);
    EXPECT_EQ(info.FTextEffekt, c.effekt);
    EXPECT_EQ(info.FTextFuellung, c.fuellung);
    EXPECT_EQ(info.FTextOutline, c.umriss);
    EXPECT_EQ(info.FFarbeUL1, 0xFFFF0000u);
    EXPECT_EQ(BGColor(info), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(info.FBreiteUL1, c.kind == 4 ? 0.1f : 1);
    // The single stored width, 7, goes to the setting of the effect that the kind selects: the
    // shadow for kind 1, the relief for kinds 2 and 3. The other widths stay at 2, and for kinds 0
    // and 4 the 7 appears in none of the three.
    EXPECT_FLOAT_EQ(info.FBreiteSchatten, c.kind == 1 ? 7 : 2);
    EXPECT_FLOAT_EQ(info.FBreiteRelief, c.kind == 2 || c.kind == 3 ? 7 : 2);
}

// The outline flag counts for kind 4 but not for kind 0, which ends as toNormal although it is
// set. The fill flag gives tfFuellung for kind 4 and tfSchriftFarbe for kinds 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds,
    SchriftInfoV22Test,
    ::testing::Values(OldCase {4, false, false, teOhne, tfOhne, toNormal},
                      OldCase {4, false, true, teOhne, tfFuellung, toNormal},
                      OldCase {4, true, true, teOhne, tfFuellung, toOutline},
                      OldCase {4, true, false, teOhne, tfOhne, toOutline},
                      OldCase {1, false, true, teSchatten, tfSchriftFarbe, toNormal},
                      OldCase {2, false, false, teRelief, tfOhne, toNormal},
                      OldCase {3, false, false, teGravur, tfOhne, toNormal},
                      OldCase {0, true, true, teOhne, tfSchriftFarbe, toNormal}));

TEST(SchriftInfo, ListOperationsKeepTheOrderOfTheOthers)
{
    TSchriftInfo info;
    info.FMehrfarben = {1, 2, 3, 4};
    // The target index counts after removal: taking out 1 leaves 2, 3, 4, and putting it at index
    // 2 gives 2, 3, 1, 4.
    info.MFFFarbeMove(0, 2);
    EXPECT_EQ(info.FMehrfarben, (TGPColors {2, 3, 1, 4}));
    info.MFFFarbeDelete(3);
    info.MFFFarbeInsert(9, 0);
    EXPECT_EQ(info.FMehrfarben, (TGPColors {9, 2, 3, 1}));
    // Growing keeps the two default angles, -5 and 5, and fills the new places with 0.
    info.CharRotatesAnzahl(4);
    EXPECT_EQ(info.FCharRotates, (std::vector<float> {-5, 5, 0, 0}));
    info.MULFarbenAnzahl(1);
    EXPECT_EQ(info.FMehrfarbenUL, (TGPColors {0xFFDA70D6u}));
    // Each index lies just outside its list: offsets hold two entries and colours four, so 2 and 4
    // are one past the end. Rotations hold four, and 5 is beyond even the place after the last.
    EXPECT_THROW(info.CharOffsetsDelete(2), EListError);
    EXPECT_THROW(info.MFFFarbeMove(0, 4), EListError);
    EXPECT_THROW(info.CharRotatesInsert(1, 5), EListError);
}

TEST(SchriftInfo, AssignCopiesTheFillAndNotThePaintEvent)
{
    int painted = 0;
    TSchriftInfo target([&](TMyGraphics *, const TGPRectF &, float) { ++painted; });
    TSchriftInfo source;
    source.Fuellung()->SetBGColor(0xFF445566u);
    source.FCharRotates = {1};
    target.Assign(source);
    // Changing the source after the assignment shows that the target has a fill of its own; a
    // shared one would turn black too.
    source.Fuellung()->SetBGColor(0xFF000000u);
    EXPECT_EQ(BGColor(target), 0xFF445566u);
    EXPECT_EQ(target.FCharRotates, std::vector<float> {1});
    // The source was built without a handler, so an assignment that copied it would leave the
    // target's empty. The assertion stops the test before the call below.
    ASSERT_TRUE(target.DoPaintFlaeche());
    target.DoPaintFlaeche()(nullptr, {}, 0);
    EXPECT_EQ(painted, 1);
}

} // namespace
} // namespace opv
