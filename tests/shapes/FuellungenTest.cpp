/*
 * Tests TFillInfo, which combines a background fill, a pattern with its own fill, an overlaid
 * structure and a do-fill flag. Layers that are not set point at shared empty objects, and the
 * owner decides whether the flag is stored first, last or not at all. Reading is tested for the
 * current form and for three older ones, mostly by writing the result again in the current form
 * and comparing bytes. Other tests follow the ownership of the layers through copies and swaps,
 * the painting order, and the list of new textures. Picture maker, pools, pattern kinds and the
 * texture request are program-wide, so each is set up by a scope or fixture and reset afterwards.
 */
#include "shapes/Fuellungen.h"

#include "FillTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/ProgIdentity.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ReadFrom;
using test::TStandInPicture;
using test::TStandInPictureScope;
using test::Written;

// The identifier of the empty structure as the stream holds it.
void WriteNoStructure(TWriter &w)
{
    // Uses the program's own writer for the identifier, so the expected bytes do not depend on how
    // it is encoded.
    WriteStructureIdent(w, EmptyStruktur());
}

TEST(FillInfo, NewFillPointsAtTheSharedEmptyOnes)
{
    // The layers are never null: callers can ask a new fill for the kind of its background without
    // testing the pointer.
    const TFillInfo fill(true, frtReadFirst);
    EXPECT_EQ(fill.FillBG(), NoFill());
    EXPECT_EQ(fill.FillPF(), NoFill());
    EXPECT_EQ(fill.Pattern(), NoPattern());
    EXPECT_FALSE(fill.DrawStructure());
    EXPECT_EQ(fill.Structure(), EmptyStruktur());
    EXPECT_TRUE(fill.DoFill());
}

// The do-fill flag goes first, last or nowhere, as the owner placed it.
TEST(FillInfo, WritesTheCurrentFormWithTheFlagWhereTheOwnerKeepsIt)
{
    const QByteArray body = Written([](TWriter &w) {
        w.WriteBoolean(false); // DrawStructure
        w.WriteInteger(0); // background: none
        w.WriteInteger(0); // pattern fill: none
        w.WriteInteger(0); // pattern: none
        WriteNoStructure(w);
    });
    // True is stored as a single byte without a value after it. The length keeps the comparison to
    // that one byte.
    const QByteArray trueFlag("\x09", 1);
    EXPECT_EQ(Written([](TWriter &w) { TFillInfo(true, frtReadFirst).Write(w); }), trueFlag + body);
    EXPECT_EQ(Written([](TWriter &w) { TFillInfo(true, frtReadLast).Write(w); }), body + trueFlag);
    // With frtNone the flag is missing from the stream although DoFill is true; the owner has to
    // store it.
    EXPECT_EQ(Written([](TWriter &w) { TFillInfo(true, frtNone).Write(w); }), body);
}

struct FillInfoCase
{
    const char *name;
    // Called inside the test body, when the fixture has set up the picture maker and the pools;
    // the texture and picture cases need them.
    std::function<std::unique_ptr<TFillInfo>()> make;
};

// Holds the picture maker and the pools for the whole case, so that identifiers written to the
// stream still find their entries when read back.
class FillInfoRoundTripTest : public ::testing::TestWithParam<FillInfoCase>
{
    TStandInPictureScope FPictures;
    test::TPoolsScope FPools;
};

// Layout files, print packages, the clipboard and data files write with different buffers; the
// bytes are the same, and reading them back and writing again gives them once more.
TEST_P(FillInfoRoundTripTest, EveryStreamFormGivesTheSameBytesBack)
{
    const std::unique_ptr<TFillInfo> fill = GetParam().make();
    const QByteArray layout = Written([&](TWriter &w) { fill->Write(w); });
    for (int bufferSize :
         {LayoutStreamBufferSize, ClipboardStreamBufferSize, DataStreamBufferSize}) {
        EXPECT_EQ(Written([&](TWriter &w) { fill->Write(w); }, bufferSize), layout);
        QByteArray again;
        const qint64 left = ReadFrom(
            layout,
            [&](TReader &r) {
                // The stream does not say where the flag stands, so the reader must be given the
                // same placement the writer used.
                const TFillInfo read(r, fill->DoFillRead());
                if (fill->DoFillRead() != frtNone) { // else the owner keeps the flag
                    EXPECT_EQ(read.DoFill(), fill->DoFill());
                }
                EXPECT_EQ(read.FillBG()->FillType(), fill->FillBG()->FillType());
                again = Written([&](TWriter &w) { read.Write(w); }, bufferSize);
            },
            bufferSize);
        EXPECT_EQ(left, 0);
        EXPECT_EQ(again, layout);
    }
    // A copy writes the same bytes as its source.
    EXPECT_EQ(Written([&](TWriter &w) { fill->Clone()->Write(w); }), layout);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds,
    FillInfoRoundTripTest,
    ::testing::Values(
        FillInfoCase {"Empty",
                      [] {
                          return std::make_unique<TFillInfo>(false, frtReadFirst);
                      }},
        FillInfoCase {"Colour",
                      [] {
                          return std::make_unique<TFillInfo>(ARGB(0xFF336699u), true, frtReadLast);
                      }},
        FillInfoCase {"Blend",
                      [] {
                          // Sets a background, a pattern fill and the structure switch together,
                          // so that three separate layers have to keep their order in the stream.
                          // The structure itself stays the empty one.
                          auto fill = std::make_unique<TFillInfo>(bfConic, 0xFFFF0000u, 0x800000FFu,
                                                                  true, frtNone);
                          fill->SetPFColor(0xFF00FF00u);
                          fill->SetDrawStructure(true);
                          return fill;
                      }},
        FillInfoCase {"Hatch",
                      [] {
                          // The int32_t makes the first argument a hatch style and not a blend
                          // kind or a colour.
                          return std::make_unique<TFillInfo>(int32_t(12), 0xFF000000u, 0x00FFFFFFu,
                                                             true, frtReadFirst);
                      }},
        FillInfoCase {"Texture",
                      [] {
                          return std::make_unique<TFillInfo>(QStringLiteral("Leinen"), true,
                                                             frtReadFirst);
                      }},
        FillInfoCase {"TextureAndStructure",
                      [] {
                          auto fill = std::make_unique<TFillInfo>(QStringLiteral("Leinen"), true,
                                                                  frtReadLast);
                          // Takes the fixture's structure, so a real identifier is written here in
                          // place of the empty one.
                          fill->SetStructure(Strukturen()->Items(0));
                          fill->SetDrawStructure(true);
                          return fill;
                      }},
        FillInfoCase {"Picture",
                      [] {
                          TStandInPicture picture;
                          picture.FPfad = QStringLiteral("Foto.jpg");
                          picture.FColour = 0xFFAA5500u;
                          // The fill makes its own picture from the local one, which is gone when
                          // the factory returns.
                          return std::make_unique<TFillInfo>(picture, true, frtReadFirst);
                      }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FillInfo, AFailingReadLeavesTheFillAsItWas)
{
    TFillInfo written(bfHorz, 0xFF010203u, 0xFF040506u, true, frtReadFirst);
    const QByteArray bytes = Written([&](TWriter &w) { written.Write(w); });
    TFillInfo fill(ARGB(0xFFFFFFFFu), false, frtReadFirst);
    const QByteArray before = Written([&](TWriter &w) { fill.Write(w); });
    // The last three bytes are cut off where the structure's identifier stands, so flag and
    // background have already been read when the failure comes. Read must therefore assign nothing
    // to the fill until everything has been read.
    EXPECT_THROW(ReadFrom(bytes.left(bytes.size() - 3), [&](TReader &r) { fill.Read(r); }),
                 EReadError);
    // Comparing bytes covers each stored layer at once, not only the background.
    EXPECT_EQ(Written([&](TWriter &w) { fill.Write(w); }), before);
}

// The form of file versions 3 to 12, built from its description: flag, old kind, colour record,
// texture name, from version 10 the hatch record, the picture settings, flag.
QByteArray OldFormV12(int32_t version, int32_t oldKind, TFillReadType placement)
{
    // The old record holds the parts of each kind side by side, whichever kind is in use, so the
    // reader has to pass over the unused ones to reach the flag at the end.
    return Written([&](TWriter &w) {
        if (placement == frtReadFirst)
            w.WriteBoolean(true);
        w.WriteInteger(oldKind);
        // Before version 10 there are no alpha values; a special colour value stands for
        // transparency.
        if (version < 10) {
            w.WriteInteger(0x0000FF); // colour 1: red
            w.WriteInteger(0x10FFFFFF); // colour 2: transparent
            w.WriteInteger(int32_t(bfVert));
        } else {
            w.WriteInteger(0x0000FF); // colour 1
            w.WriteInteger(0xFF0000); // colour 2: blue
            w.WriteInteger(255); // alpha 1
            w.WriteInteger(64); // alpha 2
            w.WriteInteger(int32_t(bfHorz));
        }
        w.WriteString(QStringLiteral("Marmor"));
        if (version >= 10) {
            w.WriteInteger(6); // hatch style
            w.WriteInteger(0x00FF00); // fore: green
            w.WriteInteger(255);
            w.WriteInteger(0xFFFFFF); // back: white
            w.WriteInteger(128);
        }
        TStandInPicture picture;
        picture.FPfad = QStringLiteral("alt.bmp");
        picture.FColour = 0xFF123456u;
        picture._Write(w, false);
        if (placement == frtReadLast)
            w.WriteBoolean(true);
    });
}

// Pairs an old version and kind number with a factory for the new fill that must write the same
// bytes.
struct V12Case
{
    int32_t version;
    int32_t oldKind;
    std::function<std::unique_ptr<TFillInfo>()> equivalent;
};

class FillInfoV12Test : public ::testing::TestWithParam<V12Case>
{
    TStandInPictureScope FPictures;
};

// Read in the old form, the fill writes exactly what an equivalent new fill writes.
TEST_P(FillInfoV12Test, ReadsTheOldFormIntoTheEquivalentNewFill)
{
    const V12Case c = GetParam();
    // ReadV12 gets no version argument; it takes the number from this scope to tell the two
    // layouts apart.
    TLeseVersionScope version(c.version, 0);
    for (TFillReadType placement : {frtReadFirst, frtReadLast, frtNone}) {
        const QByteArray old = OldFormV12(c.version, c.oldKind, placement);
        // Starts switched off, so a flag that was read can be told from one that was not.
        TFillInfo fill(false, placement);
        EXPECT_EQ(ReadFrom(old, [&](TReader &r) { fill.ReadV12(r); }), 0);
        // The old data holds true for the first two placements. With frtNone it holds no flag, and
        // the fill must stay off.
        EXPECT_EQ(fill.DoFill(), placement != frtNone);
        const std::unique_ptr<TFillInfo> equivalent = c.equivalent(); // flag kept by owner
        const QByteArray flag = Written([](TWriter &w) { w.WriteBoolean(true); });
        const QByteArray body = Written([&](TWriter &w) { equivalent->Write(w); });
        // The equivalent fills are made with frtNone and write only the body, so the flag is added
        // here on the side where the placement puts it.
        const QByteArray expected = (placement == frtReadFirst ? flag : QByteArray()) + body
            + (placement == frtReadLast ? flag : QByteArray());
        EXPECT_EQ(Written([&](TWriter &w) { fill.Write(w); }), expected) << placement;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Versions,
    FillInfoV12Test,
    ::testing::Values(
        // Below version 10: the colour 10FFFFFF is transparent white; no hatch record.
        V12Case {9, 1,
                 [] {
                     return std::make_unique<TFillInfo>(bfVert, 0xFFFF0000u, 0x00FFFFFFu, true,
                                                        frtNone);
                 }},
        V12Case {9, 4,
                 [] {
                     // Version 9 has no hatch record, so old kind 4 yields a hatch with style 0
                     // and both colours 0, not an empty background.
                     return std::make_unique<TFillInfo>(int32_t(0), 0u, 0u, true, frtNone);
                 }},
        V12Case {12, 1,
                 [] {
                     // The second alpha is 64, or 0x40, and the GDI value 0xFF0000 is blue; joined
                     // they give 0x400000FF.
                     return std::make_unique<TFillInfo>(bfHorz, 0xFFFF0000u, 0x400000FFu, true,
                                                        frtNone);
                 }},
        V12Case {12, 4,
                 [] {
                     // Fore is green with alpha 255, back is white with alpha 128, or 0x80, which
                     // gives 0x80FFFFFF.
                     return std::make_unique<TFillInfo>(int32_t(6), 0xFF00FF00u, 0x80FFFFFFu, true,
                                                        frtNone);
                 }},
        V12Case {12, 2,
                 [] {
                     // No pools are open in this fixture; both fills are made from the same name,
                     // and only their bytes are compared.
                     return std::make_unique<TFillInfo>(QStringLiteral("Marmor"), true, frtNone);
                 }},
        V12Case {12, 3,
                 [] {
                     TStandInPicture picture;
                     picture.FPfad = QStringLiteral("alt.bmp");
                     picture.FColour = 0xFF123456u;
                     return std::make_unique<TFillInfo>(picture, true, frtNone);
                 }},
        V12Case {12, 0, [] {
                     // Old kind 0 leaves the background empty, although the record still contains
                     // colours, a texture name and a picture.
                     return std::make_unique<TFillInfo>(true, frtNone);
                 }}));

TEST(FillInfo, ReadsTheOldestFormAsABlendAndChangesNothingElse)
{
    // Two opaque colours and an index into the eight kinds of the oldest files (3: horizontal).
    const QByteArray old = Written([](TWriter &w) {
        w.WriteInteger(0x00FFFF); // yellow
        w.WriteInteger(0x000000);
        w.WriteInteger(3);
    });
    // This form stores no flag, so the fill stays off as it was made.
    TFillInfo fill(false, frtReadFirst);
    ReadFrom(old, [&](TReader &r) { fill.ReadV2(r); });
    const auto *blend = dynamic_cast<TFillBlending *>(fill.FillBG());
    ASSERT_NE(blend, nullptr);
    // 0x00FFFF has red and green set, since red is the low byte, and becomes 0xFFFFFF00. Both
    // colours get full alpha because the form has none.
    EXPECT_EQ(blend->BlendInfo(), TBlendInfo(bfHorz, 0xFFFFFF00u, 0xFF000000u));
    EXPECT_FALSE(fill.DoFill());
}

// The old form without picture settings: kind, colours, alphas from version 10, blend kind,
// hatch record, texture name.
QByteArray OldFormOhneBild(int32_t version, int32_t oldKind)
{
    return Written([&](TWriter &w) {
        w.WriteInteger(oldKind);
        w.WriteInteger(0x10FFFFFF);
        w.WriteInteger(0x00FF00);
        if (version >= 10) {
            w.WriteInteger(0x1FF); // only the low byte counts
            w.WriteInteger(32);
        }
        // The added 0x100 has to drop out, so that bfCircular remains.
        w.WriteInteger(0x100 + int32_t(bfCircular));
        // Style, fore colour and alpha, back colour and alpha. Unlike the form with picture
        // settings, this one has the hatch record below version 10 too.
        for (int32_t value : {2, 0x0000FF, 255, 0xFF0000, 255})
            w.WriteInteger(value);
        w.WriteString(QStringLiteral("Sand"));
    });
}

TEST(FillInfo, ReadOhneBildBelowVersion10TurnsTheTransparentValueIntoTransparentWhite)
{
    TLeseVersionScope version(9, 0);
    TFillInfo fill(false, frtReadFirst);
    EXPECT_EQ(ReadFrom(OldFormOhneBild(9, 1), [&](TReader &r) { fill.ReadOhneBild(r); }), 0);
    const auto *blend = dynamic_cast<TFillBlending *>(fill.FillBG());
    ASSERT_NE(blend, nullptr);
    // 0x10FFFFFF means transparent in version 9 and becomes 0x00FFFFFF; the second colour, plain
    // green, becomes opaque.
    EXPECT_EQ(blend->BlendInfo(), TBlendInfo(bfCircular, 0x00FFFFFFu, 0xFF00FF00u));
    // The form has no flag. A kind other than 0 switches the fill on.
    EXPECT_TRUE(fill.DoFill());
}

TEST(FillInfo, ReadOhneBildFromVersion10TakesTheAlphasAndEachKind)
{
    TLeseVersionScope version(10, 0);
    // Picture kind 3 gives an empty background, because this form has no picture settings to build
    // one from.
    const std::pair<int32_t, TFillType> kinds[]
        = {{1, ftBlending}, {2, ftTexture}, {4, ftHatched}, {3, ftNone}, {0, ftNone}};
    for (const auto &[oldKind, kind] : kinds) {
        TFillInfo fill(false, frtReadFirst);
        EXPECT_EQ(ReadFrom(OldFormOhneBild(10, oldKind), [&](TReader &r) { fill.ReadOhneBild(r); }),
                  0);
        EXPECT_EQ(fill.FillBG()->FillType(), kind) << oldKind;
        // A picture kind switches the fill on though it has no background.
        EXPECT_EQ(fill.DoFill(), oldKind != 0) << oldKind;
    }
    TFillInfo fill(false, frtReadFirst);
    ReadFrom(OldFormOhneBild(10, 1), [&](TReader &r) { fill.ReadOhneBild(r); });
    // From version 10 the separate alphas replace the top byte: 0x10FFFFFF with 0x1FF, cut to 255,
    // is opaque white, and green with 32, or 0x20, is 0x2000FF00.
    EXPECT_EQ(static_cast<TFillBlending *>(fill.FillBG())->BlendInfo(),
              TBlendInfo(bfCircular, 0xFFFFFFFFu, 0x2000FF00u));
    // Reads into the same fill again, so the blend from the previous read must give way to the
    // hatch.
    ReadFrom(OldFormOhneBild(10, 4), [&](TReader &r) { fill.ReadOhneBild(r); });
    EXPECT_EQ(static_cast<TFillHatch *>(fill.FillBG())->HatchInfo(),
              TGPHatchInfo(2, 0xFFFF0000u, 0xFF0000FFu));
}

TEST(FillInfo, CopyOfNothingEmptiesItAndPutsTheFlagFirst)
{
    // Every property checked below starts with a different value, so that Copy(nullptr) has to
    // reset each one.
    TFillInfo fill(bfHorz, 1u, 2u, true, frtReadLast);
    fill.SetDrawStructure(true);
    fill.Copy(nullptr);
    EXPECT_FALSE(fill.DoFill());
    EXPECT_EQ(fill.DoFillRead(), frtReadFirst);
    EXPECT_EQ(fill.FillBG(), NoFill());
    EXPECT_FALSE(fill.DrawStructure());
}

TEST(FillInfo, LayersAreReplacedAndTheSharedEmptyOnesNeverFreed)
{
    TFillInfo fill(ARGB(0xFF000000u), true, frtReadFirst);
    // Null is accepted and stands for the shared NoFill; FillBG never returns null.
    fill.SetFillBG(nullptr);
    EXPECT_EQ(fill.FillBG(), NoFill());
    auto hatch = TFillPtr(new TFillHatch());
    // Fetched before the move, after which hatch no longer holds the pointer.
    TFillBasic *raw = hatch.get();
    fill.SetFillBG(std::move(hatch));
    EXPECT_EQ(fill.FillBG(), raw);
    // Makes a second owner for a fill that is already held. SetFillBG must recognise the pointer
    // and let go of it, because freeing the old background here would free the new one too.
    fill.SetFillBG(TFillPtr(raw)); // the same fill again changes nothing
    EXPECT_EQ(fill.FillBG(), raw);
    // Passing the shared empty pattern back must leave the shared object in place and not make a
    // copy of it.
    fill.SetPattern(fill.Pattern());
    EXPECT_EQ(fill.Pattern(), NoPattern());
    // NoFill survives every holder.
    {
        // Lives only inside this block; its end must not free the NoFill it points to.
        TFillInfo holder(false, frtNone);
    }
    EXPECT_EQ(NoFill()->FillType(), ftNone);
}

TEST(FillInfo, ChangeBGToKeepsTheKindOrReplacesWithACopy)
{
    TFillInfo fill(bfHorz, 1u, 2u, true, frtReadFirst);
    TFillBasic *before = fill.FillBG();
    const TFillBlending other(bfVert, 3u, 4u);
    // With the same kind the values go into the existing object, so pointers to the background
    // stay valid.
    fill.ChangeBGTo(other);
    EXPECT_EQ(fill.FillBG(), before);
    EXPECT_EQ(static_cast<TFillBlending *>(fill.FillBG())->BlendInfo(), other.BlendInfo());
    const TFillHatch hatch(4, 5u, 6u);
    // Another kind replaces the background with a copy. The argument is a local object, so the
    // fill must not point to it.
    fill.ChangeBGTo(hatch);
    ASSERT_NE(fill.FillBG(), &hatch);
    EXPECT_EQ(static_cast<TFillHatch *>(fill.FillBG())->HatchInfo(), hatch.HatchInfo());
    // A colour turns the hatch into a solid fill, whatever kind was there before.
    fill.SetBGColor(0xFF0000FFu);
    EXPECT_TRUE(fill.FillBG()->SolidFill());
}

// A blend background is held inside its fill: every copy holds its own, so a change to one
// fill never reaches another, and each one goes with its own fill.
TEST(FillInfo, HeldBlendsBelongToTheirOwnFill)
{
    // For a background that is not a blend this returns a blend with two zero colours, which no
    // fill in the test has, so a wrong kind fails the comparison and causes no null access.
    const auto blendOf = [](const TFillInfo &Fill) {
        const auto *blending = dynamic_cast<const TFillBlending *>(Fill.FillBG());
        return blending ? blending->BlendInfo() : TBlendInfo(bfVert, 0u, 0u);
    };
    const TBlendInfo erst(bfHorz, 0xFF112233u, 0xFF445566u);
    auto original
        = std::make_unique<TFillInfo>(bfHorz, erst.Color1, erst.Color2, true, frtReadFirst);
    // The four ways to get an equal fill: copy constructor, Clone, Copy, and writing followed by
    // reading.
    TFillInfo kopie(*original);
    std::unique_ptr<TFillInfo> klon = original->Clone();
    TFillInfo kopiert(false, frtReadFirst);
    kopiert.Copy(original.get());
    TFillInfo gelesen(false, frtReadFirst);
    ReadFrom(Written([&](TWriter &w) { original->Write(w); }),
             [&](TReader &r) { gelesen.Read(r); });
    for (const TFillInfo *fill : {&kopie, klon.get(), &kopiert, &gelesen}) {
        // Equal values at different addresses: a blend pointer copied along would still point into
        // the original.
        EXPECT_NE(fill->FillBG(), original->FillBG());
        EXPECT_EQ(blendOf(*fill), erst);
    }
    // Each fill is now changed by a different method while gelesen stays untouched. A blend shared
    // by any two of them would show the wrong values below.
    original->SetBGColor(0xFF0000FFu);
    kopie.ChangeBGTo(bfDiagTL, 1u, 2u);
    klon->Reset(0xFF00FF00u, true);
    kopiert.ChangeBGTo(TFillBlending(bfVert, 3u, 4u));
    EXPECT_EQ(blendOf(*original), TBlendInfo(bfColor1, 0xFF0000FFu, 0xFF0000FFu));
    EXPECT_EQ(blendOf(kopie), TBlendInfo(bfDiagTL, 1u, 2u));
    EXPECT_EQ(blendOf(*klon), TBlendInfo(bfColor1, 0xFF00FF00u, 0xFF00FF00u));
    EXPECT_EQ(blendOf(kopiert), TBlendInfo(bfVert, 3u, 4u));
    EXPECT_EQ(blendOf(gelesen), erst);
    // Another kind and back again; a fill going away takes only its own blend with it.
    gelesen.ChangeBGTo(TFillHatch(4, 5u, 6u));
    EXPECT_EQ(gelesen.FillBG()->FillType(), ftHatched);
    // Goes from a hatch back to a blend, so the place held inside the fill must be usable again
    // after another kind was in use.
    gelesen.Copy(&kopie);
    EXPECT_EQ(blendOf(gelesen), TBlendInfo(bfDiagTL, 1u, 2u));
    // Destroys two of the fills. The others must keep their values, which they could not if their
    // pointers led into these.
    original.reset();
    klon.reset();
    EXPECT_EQ(blendOf(kopie), TBlendInfo(bfDiagTL, 1u, 2u));
    EXPECT_EQ(blendOf(kopiert), TBlendInfo(bfVert, 3u, 4u));
    // A blend handed in on the heap takes new values in place, as it always did.
    auto eigen = TFillPtr(new TFillBlending(bfHorz, 7u, 8u));
    TFillBasic *roh = eigen.get();
    kopie.SetFillBG(std::move(eigen));
    kopie.SetBGColor(0xFF808080u);
    // The address is unchanged: the new colour went into the blend that was handed in, and not
    // into the place inside the fill.
    EXPECT_EQ(kopie.FillBG(), roh);
    EXPECT_EQ(blendOf(kopie), TBlendInfo(bfColor1, 0xFF808080u, 0xFF808080u));
}

TEST(FillInfo, SwapExchangesValuesAndEachHolderKeepsItsOwnPlace)
{
    const auto blendOf = [](const TFillInfo &Fill) {
        const auto *blending = dynamic_cast<const TFillBlending *>(Fill.FillBG());
        return blending ? blending->BlendInfo() : TBlendInfo(bfVert, 0u, 0u);
    };
    // Two blends held in place: the values cross, the places stay.
    TFillInfo a(bfHorz, 1u, 2u, true, frtReadFirst);
    TFillInfo b(bfDiagTL, 3u, 4u, false, frtNone);
    // These addresses lie inside a and b themselves, so a swap of bare pointers would leave each
    // fill pointing into the other.
    const TFillBasic *platzA = a.FillBG();
    const TFillBasic *platzB = b.FillBG();
    a.Swap(b);
    EXPECT_EQ(a.FillBG(), platzA);
    EXPECT_EQ(b.FillBG(), platzB);
    EXPECT_EQ(blendOf(a), TBlendInfo(bfDiagTL, 3u, 4u));
    EXPECT_EQ(blendOf(b), TBlendInfo(bfHorz, 1u, 2u));
    // The flag and its placement cross together with the background: a takes over false and
    // frtNone from b.
    EXPECT_FALSE(a.DoFill());
    EXPECT_TRUE(b.DoFill());
    EXPECT_EQ(a.DoFillRead(), frtNone);
    EXPECT_EQ(b.DoFillRead(), frtReadFirst);
    // A hatch and a blend handed in on the heap change holder; the held blend stays home.
    TFillInfo c(bfVert, 9u, 9u, true, frtReadFirst);
    // Remembers the blend's place inside c before the hatch takes over as background, for the
    // comparison after the swap.
    const TFillBasic *platzC = c.FillBG();
    c.ChangeBGTo(TFillHatch(4, 5u, 6u));
    const TFillBasic *schraffur = c.FillBG();
    // The two sides are treated differently. The hatch is on the heap, so its pointer moves to a;
    // the blend of a is held in place, so only its values move, into the place inside c.
    a.Swap(c);
    EXPECT_EQ(a.FillBG(), schraffur);
    EXPECT_EQ(c.FillBG(), platzC);
    EXPECT_EQ(blendOf(c), TBlendInfo(bfDiagTL, 3u, 4u));
    auto eigen = TFillPtr(new TFillBlending(bfVert, 7u, 8u));
    const TFillBasic *roh = eigen.get();
    b.SetFillBG(std::move(eigen));
    // Here b has a heap blend and c a held one. The heap blend moves to c under the same address,
    // and (bfDiagTL, 3, 4) arrives in the place inside b.
    b.Swap(c);
    EXPECT_EQ(c.FillBG(), roh);
    EXPECT_EQ(b.FillBG(), platzB);
    EXPECT_EQ(blendOf(b), TBlendInfo(bfDiagTL, 3u, 4u));
    // Each fill changes alone afterwards, and both end cleanly (the sanitizer build checks).
    b.SetBGColor(0xFF0000FFu);
    c.SetBGColor(0xFF00FF00u);
    // Swapping with itself must neither lose nor free the hatch that a holds.
    a.Swap(a);
    EXPECT_EQ(blendOf(b), TBlendInfo(bfColor1, 0xFF0000FFu, 0xFF0000FFu));
    EXPECT_EQ(c.FillBG(), roh);
    EXPECT_EQ(blendOf(c), TBlendInfo(bfColor1, 0xFF00FF00u, 0xFF00FF00u));
    EXPECT_EQ(a.FillBG()->FillType(), ftHatched);
}

// Painting, on a white surface: the layers in order, the flag and the clip.
TEST(FillInfoPainting, WithoutDoFillNothingIsPainted)
{
    test::TPixelSurface surface(60, 60);
    TFillInfo fill(ARGB(0xFFFF0000u), false, frtReadFirst);
    // The structure switch is on as well, to show that the do-fill flag stops every layer and not
    // just the background.
    fill.SetDrawStructure(true);
    fill.Fill(&surface.Graphics(), TGPRectF {0, 0, 60, 60}, false);
    EXPECT_EQ(surface.Pixel(30, 30), 0xFFFFFFFFu);
    fill.SetDoFill(true);
    // Covers 10 to 30 in both directions, so (20, 20) is painted and (40, 40) is not.
    fill.Fill(&surface.Graphics(), TGPRectF {10, 10, 20, 20}, false);
    EXPECT_EQ(surface.Pixel(20, 20), 0xFFFF0000u);
    EXPECT_EQ(surface.Pixel(40, 40), 0xFFFFFFFFu);
}

TEST(FillInfoPainting, TheStructureLiesOverTheBackgroundOnlyWhenAskedFor)
{
    test::TPoolsScope pools;
    test::TPixelSurface surface(40, 20);
    TFillInfo fill(ARGB(0xFFFFFF00u), true, frtReadFirst);
    fill.SetStructure(pools.Structure);
    // The left half is painted with the structure set but its switch off, the right half with the
    // switch on; both are then compared in one row.
    fill.Fill(&surface.Graphics(), TGPRectF {0, 0, 20, 20}, false);
    fill.SetDrawStructure(true);
    fill.Fill(&surface.Graphics(), TGPRectF {20, 0, 20, 20}, false);
    int plain = 0, darkened = 0;
    for (int x = 0; x < 20; ++x) {
        // Each comparison adds 0 or 1. The left half has to keep the exact yellow in all 20
        // columns.
        plain += surface.Pixel(x, 10) == 0xFFFFFF00u;
        darkened += surface.Pixel(20 + x, 10) != 0xFFFFFF00u;
    }
    EXPECT_EQ(plain, 20);
    // 20 columns should give 10 darkened ones; 8 allows for differences at the edges.
    EXPECT_GE(darkened, 8); // every second column of the overlay is half black
}

TEST(FillInfo, MarksItsStructureUsedOnlyWhenItIsPainted)
{
    test::TPoolsScope pools;
    TFillInfo fill(true, frtReadFirst);
    fill.SetStructure(pools.Structure);
    // Tried with the switch off, then with the switch on but the fill off, and last with both on.
    // Only the last one paints the structure and may mark it.
    fill.UpdateUsedStruktur();
    EXPECT_FALSE(pools.Structure->Used);
    fill.SetDrawStructure(true);
    fill.SetDoFill(false);
    fill.UpdateUsedStruktur();
    EXPECT_FALSE(pools.Structure->Used);
    fill.SetDoFill(true);
    fill.UpdateUsedStruktur();
    EXPECT_TRUE(pools.Structure->Used);
}

TEST(FillInfoPainting, LineAlignmentDecidesHowFarTheFillReachesUnderTheLine)
{
    // A 60 x 60 square path; a line 20 wide covers 10 on either side of its edge.
    TGPGraphicsPath square;
    square.AddRectangle(TGPRectF {20, 20, 60, 60});
    const TGPRectF rect {20, 20, 60, 60};
    // Around the left edge at x = 20 the line covers 10 to 30, so x = 15 and x = 25 each stand for
    // one side of it. A centred line lets the fill reach the path itself, laInner lets it run on
    // to the outer band, and laOuter stops it before the inner band.
    struct
    {
        TLineAlignment alignment;
        QRgb atOuterBand; // at (15, 50): outside the path, under the line
        QRgb atInnerBand; // at (25, 50): inside the path, under the line
    } cases[] = {{laCenter, 0xFFFFFFFFu, 0xFF0000FFu},
                 {laInner, 0xFF0000FFu, 0xFF0000FFu},
                 {laOuter, 0xFFFFFFFFu, 0xFFFFFFFFu}};
    for (const auto &c : cases) {
        test::TPixelSurface surface(100, 100);
        TFillInfo fill(ARGB(0xFF0000FFu), true, frtReadFirst);
        // Paints the fill alone. No line is drawn, so the pixels under its place show how far the
        // fill went.
        fill.FillPath(&surface.Graphics(), rect, &square, 20, c.alignment);
        EXPECT_EQ(surface.Pixel(15, 50), c.atOuterBand) << c.alignment;
        EXPECT_EQ(surface.Pixel(25, 50), c.atInnerBand) << c.alignment;
        EXPECT_EQ(surface.Pixel(50, 50), 0xFF0000FFu) << c.alignment;
    }
}

TEST(FillInfoPainting, PreviewOfNoFillDrawsTheCrossOnlyInBoxesWiderThan250)
{
    // 250 is the last width without the cross and 251 the first with it.
    for (int width : {250, 251}) {
        QImage image(width, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        // Null is a valid argument and asks for the preview of no fill.
        TFillInfo::FillPaintBox(nullptr, &painter, image.rect());
        painter.end();
        // A point on the diagonal, away from the caption.
        const int x = width / 10;
        // For both widths x is 25 and y is 25 * 79 / 249 or 25 * 79 / 250, rounded down to 7, a
        // point on the line from the top left to the bottom right corner.
        const int y = x * (image.height() - 1) / (width - 1);
        // The grey of the cross must be there in the wide box and absent in the narrow one.
        EXPECT_EQ(image.pixel(x, y) == QColor(0xC0, 0xC0, 0xC0).rgb(), width > 250) << width;
        // The corner has lost the black it was filled with, so the box is painted at both widths,
        // even without the cross.
        EXPECT_EQ(image.pixel(width - 1, 0) != QColor(Qt::black).rgb(), true);
    }
}

TEST(FillInfoPainting, PreviewOfAFillShowsItOverTheWholeBox)
{
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    TFillInfo fill(ARGB(0xFF00FF00u), true, frtReadFirst);
    TFillInfo::FillPaintBox(&fill, &painter, image.rect());
    painter.end();
    // One pixel in from two opposite corners; with the black base, a preview that is too small
    // would show here.
    EXPECT_EQ(image.pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(98, 58), 0xFF00FF00u);
}

// A repeating kind for the tests: squares of 10 drawn black with their own fill.
class TSquarePattern : public TPatternRepeat
{
public:
    // Takes the ptStar kind, the one FillInfoPatternTest registers, so that copies made through
    // the registry are squares too.
    TSquarePattern()
        : TPatternRepeat(ptStar, true)
    {
    }
    // The outline form of the motif, centred on Point. It is what makes the pattern usable as a
    // stencil for a pattern fill.
    void AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path) override
    {
        Path->AddRectangle(TGPRectF {Point.X - 5, Point.Y - 5, 10, 10});
    }
    // The self-painted form, used when there is no pattern fill. It covers the same square as
    // AddMotifPath, so both uses can be checked at the same pixels.
    void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *, const TGPPointF &Point) override
    {
        TGPSolidBrush black(0xFF000000u);
        Graphics->FillRectangle(&black, TGPRectF {Point.X - 5, Point.Y - 5, 10, 10});
    }
    // Gives the motif's size. With FDeltaX at 10 the motifs repeat every 10 + 10 = 20.
    void GetMotifRect(TGPRectF &Rect) override { Rect = TGPRectF {0, 0, 10, 10}; }
};

class FillInfoPatternTest : public ::testing::Test
{
protected:
    FillInfoPatternTest()
    {
        // SetPattern copies its argument, and for the kind ptStar the copy is made by the function
        // registered here.
        RegisterPatternKind(ptStar, {nullptr, [](const TPatternBasic &source) {
                                         auto pattern = std::make_unique<TSquarePattern>();
                                         // Values such as FDeltaX are taken over only from another
                                         // square pattern; a different source gives one with
                                         // default values.
                                         if (dynamic_cast<const TSquarePattern *>(&source))
                                             pattern->AssignBase(source);
                                         return TPatternPtr(pattern.release());
                                     }});
    }
    // The registration is program-wide, so it is withdrawn before another test runs.
    ~FillInfoPatternTest() override { RegisterPatternKind(ptStar, {}); }
};

TEST_F(FillInfoPatternTest, TheFillKeepsItsOwnCopyOfAPattern)
{
    TSquarePattern pattern;
    pattern.FDeltaX = 10;
    TFillInfo fill(true, frtReadFirst);
    fill.SetPattern(&pattern);
    ASSERT_NE(fill.Pattern(), &pattern);
    // Changes the source after the fill took its copy; 10 must remain in the fill.
    pattern.FDeltaX = 99;
    EXPECT_EQ(static_cast<TSquarePattern *>(fill.Pattern())->FDeltaX, 10);
    TPatternBasic *own = fill.Pattern();
    // The argument is the object the fill already owns. The address must stay the same, so it is
    // neither freed nor copied anew.
    fill.SetPattern(own); // its own pattern again changes nothing
    EXPECT_EQ(fill.Pattern(), own);
    fill.SetPattern(nullptr);
    EXPECT_EQ(fill.Pattern(), NoPattern());
}

TEST_F(FillInfoPatternTest, WithoutPatternFillTheMotifsUseTheirOwnFillElseTheyAreAStencil)
{
    TSquarePattern pattern;
    // The first square covers 0 to 10 and the gap 10 to 20, so x = 5 hits a motif and x = 15 the
    // background.
    pattern.FDeltaX = 10; // squares of 10 every 20
    TFillInfo fill(ARGB(0xFFFFFF00u), true, frtReadFirst);
    fill.SetPattern(&pattern);
    {
        test::TPixelSurface surface(40, 20);
        fill.Fill(&surface.Graphics(), TGPRectF {0, 0, 40, 20}, false);
        EXPECT_EQ(surface.Pixel(5, 5), 0xFF000000u); // a motif, in its own black
        EXPECT_EQ(surface.Pixel(15, 5), 0xFFFFFF00u); // the background between
    }
    // A pattern fill now exists, so the squares only mark where it shows, and their own black must
    // disappear.
    fill.SetPFColor(0xFFFF0000u);
    {
        test::TPixelSurface surface(40, 20);
        fill.Fill(&surface.Graphics(), TGPRectF {0, 0, 40, 20}, false);
        EXPECT_EQ(surface.Pixel(5, 5), 0xFFFF0000u); // the pattern fill through the motif
        EXPECT_EQ(surface.Pixel(15, 5), 0xFFFFFF00u);
    }
}

class NewTexturesTest : public ::testing::Test
{
protected:
    // The request stays set after the test body ends and may refer to that body's local variables.
    // Clearing it here, also after a failed ASSERT, keeps later tests from calling it.
    ~NewTexturesTest() override { SetTextureListRequest({}); }
};

TEST_F(NewTexturesTest, OffersBareNamesTheLocalFolderLacks)
{
    // An installed package's description lies in the fill folder, not among its textures.
    const QString folder = TexturesFolder();
    ASSERT_TRUE(QDir().mkpath(TexturePackagesFolder()));
    // Has the same name as an offered texture but lies in the package folder, so it must not count
    // as present.
    QFile texture(TexturePackagesFolder() + QStringLiteral("Holz.png"));
    ASSERT_TRUE(texture.open(QIODevice::WriteOnly));
    texture.close();
    // Lies in the textures folder and so takes Alt.jpg out of the offer. An empty file is enough
    // to do that.
    QFile present(folder + QStringLiteral("Alt.jpg"));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.close();
    QString askedFolder;
    SetTextureListRequest([&](const QString &DirName, QStringList &List) {
        askedFolder = DirName;
        // Six names are offered and two remain. Alt.jpg is already there, and the three names with
        // folder parts are dropped, whether they use a slash or a backslash.
        List = {QStringLiteral("Neu.jpg"),      QStringLiteral("Alt.jpg"),
                QStringLiteral("../Alt.jpg"),   QStringLiteral("sub/Fremd.jpg"),
                QStringLiteral("..\\boot.ini"), QStringLiteral("Holz.png")};
        return true;
    });
    QStringList names;
    EXPECT_TRUE(GetNewTextures(names));
    // The names come back without their extension and in the order in which they were offered.
    EXPECT_EQ(names, (QStringList {QStringLiteral("Neu"), QStringLiteral("Holz")}));
    // The folder passed to the request is the one on the server, not the local one.
    EXPECT_EQ(askedFolder, TextureServerFolder());
    // Removes both files, so that later tests using these folders do not find them.
    QFile::remove(folder + QStringLiteral("Alt.jpg"));
    QFile::remove(TexturePackagesFolder() + QStringLiteral("Holz.png"));
}

TEST_F(NewTexturesTest, AFailedRequestOrNothingNewGivesFalse)
{
    QStringList names;
    // Must come before the first SetTextureListRequest below, since it depends on no request being
    // set.
    EXPECT_FALSE(GetNewTextures(names)); // no request handed in
    SetTextureListRequest([](const QString &, QStringList &) { return false; });
    EXPECT_FALSE(GetNewTextures(names));
    SetTextureListRequest([](const QString &, QStringList &List) {
        // The request succeeds, but its only name contains a folder part and is dropped, so
        // nothing new is left and the answer is still false.
        List = {QStringLiteral("../x.jpg")};
        return true;
    });
    EXPECT_FALSE(GetNewTextures(names));
    SetTextureListRequest(
        [](const QString &, QStringList &) -> bool { throw Exception("kaputt"); });
    EXPECT_FALSE(GetNewTextures(names));
}

} // namespace
} // namespace opv
