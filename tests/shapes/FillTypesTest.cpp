/*
 * Checks the fill kinds one by one: which class a stored tag creates, the exact bytes each fill
 * writes, how fills copy, and what they paint. Most stream tests write with Written, load the
 * bytes through ReadFrom and compare either the values or a second writing. Picture fills depend
 * on a picture maker that is set program-wide, and named textures depend on the program-wide
 * pools, so tests that use them open the matching scope first. The painting tests read single
 * pixels of a white surface.
 */
#include "shapes/FillTypes.h"

#include "FillTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ReadFrom;
using test::TStandInPicture;
using test::TStandInPictureScope;
using test::Written;

struct TagCase
{
    int32_t tag;
    TFillType kind;
};

class LoadTagTest : public ::testing::TestWithParam<TagCase>
{
    TStandInPictureScope FPictures;
};

// A fill of each kind follows the tag; the reader must take exactly the fill and leave the
// marker Int 77 behind it.
TEST_P(LoadTagTest, CreatesTheKindOfTheLowEightBits)
{
    const TagCase c = GetParam();
    const QByteArray bytes = Written([&](TWriter &w) {
        // The tag is written as it stands, high bits included, while the body below follows the
        // kind expected from it.
        w.WriteInteger(c.tag);
        switch (c.kind) {
        case ftImage:
            TStandInPicture()._Write(w, false);
            break;
        case ftBlending:
            TBlendInfo(bfHorz, 0xFF010203u, 0x80040506u).Write(w);
            break;
        case ftTexture:
            // Two zeros take the places of the texture's hash and size, so this case needs no pool
            // entry.
            w.WriteInteger(int64_t(0));
            w.WriteInteger(int64_t(0));
            break;
        case ftHatched:
            TGPHatchInfo(7, 0xFF000000u, 0xFFFFFFFFu).Write(w);
            break;
        // Kinds without a body put the marker directly after the tag, so a reader that takes too
        // much for them would miss the 77.
        default:
            break;
        }
        w.WriteInteger(77);
    });
    ReadFrom(bytes, [&](TReader &r) {
        TFillPtr fill = TFillBasic::Load(r);
        EXPECT_EQ(fill->FillType(), c.kind);
        // Compares two truths: the shared NoFill object comes back exactly when the kind is
        // ftNone, and not a new object of that kind.
        EXPECT_EQ(c.kind == ftNone, fill.get() == NoFill());
        EXPECT_EQ(r.ReadInteger(), 77);
    });
}

// 0x102 has the low byte 2 and so loads a blend. 5 and 255 belong to no kind and load as no fill
// instead of failing.
INSTANTIATE_TEST_SUITE_P(Tags,
                         LoadTagTest,
                         ::testing::Values(TagCase {0, ftNone},
                                           TagCase {1, ftImage},
                                           TagCase {2, ftBlending},
                                           TagCase {3, ftTexture},
                                           TagCase {4, ftHatched},
                                           TagCase {5, ftNone},
                                           TagCase {0x102, ftBlending},
                                           TagCase {255, ftNone}));

TEST(FillTypeFromV12, MapsTheOldOrderByTheLowSevenBits)
{
    // The old numbers differ from the present tags: 1 was a blend and 3 a picture. Bit 0x80 is
    // ignored, so 0x81 counts as 1 and 0x84 as 4.
    const std::pair<int32_t, TFillType> cases[]
        = {{0, ftNone},    {1, ftBlending}, {2, ftTexture},     {3, ftImage},
           {4, ftHatched}, {5, ftNone},     {0x81, ftBlending}, {0x84, ftHatched}};
    for (const auto &[stored, kind] : cases)
        EXPECT_EQ(FillTypeFromV12(stored), kind) << stored;
}

TEST(NoFill, ClonesToItselfAndWritesOnlyItsTag)
{
    // Cloning hands out the shared object itself inside a TFillPtr, so that pointer type must
    // leave NoFill alive when it goes.
    EXPECT_EQ(NoFill()->Clone().get(), NoFill());
    // The length is given because the second byte is zero and would otherwise end the string. The
    // bytes are the mark of a small Int and the value 0.
    EXPECT_EQ(Written([](TWriter &w) { NoFill()->Write(w); }), QByteArray("\x02\x00", 2));
}

TEST(FillBlending, StoresTagColoursAsInt64AndKind)
{
    // Values lie low byte first. 0xFF112233 is 4279312947, more than 2147483647, so it takes eight
    // bytes with zeros on top; a sign-extended form would end in FF bytes.
    const TFillBlending fill(bfVert, 0xFF112233u, 0x00445566u);
    // Int 2; the first colour is above the signed 32-bit range and goes as an Int64; the second
    // fits 32 bits and is written compactly; Int kind 2.
    const QByteArray expected = QByteArray::fromHex("0202"
                                                    "13332211ff00000000"
                                                    "0466554400"
                                                    "0202");
    EXPECT_EQ(Written([&](TWriter &w) { fill.Write(w); }), expected);
}

TEST(FillBlending, SetSolidColorMakesOneColour)
{
    TFillBlending fill(bfCircular, 0xFF0000FFu, 0xFFFF0000u);
    EXPECT_FALSE(fill.SolidFill());
    // Sets both colours and also changes the kind from bfCircular to bfColor1, so nothing of the
    // earlier gradient remains.
    fill.SetSolidColor(0xFF00FF00u);
    EXPECT_EQ(fill.BlendInfo(), TBlendInfo(bfColor1, 0xFF00FF00u, 0xFF00FF00u));
    EXPECT_TRUE(fill.SolidFill());
}

TEST(FillCopy, FromAnotherKindLeavesTheTargetUnchanged)
{
    TFillBlending blending(bfHorz, 0xFF010101u, 0xFF020202u);
    const TFillHatch hatch(5, 0xFF000000u, 0xFFFFFFFFu);
    // Copy between different kinds is a silent no-op: no exception, and no partial take-over of
    // the colours.
    blending.Copy(hatch);
    EXPECT_EQ(blending.BlendInfo(), TBlendInfo(bfHorz, 0xFF010101u, 0xFF020202u));
    TFillHatch target(9, 0xFF0000FFu, 0xFF00FF00u);
    target.Copy(blending);
    EXPECT_EQ(target.HatchInfo(), TGPHatchInfo(9, 0xFF0000FFu, 0xFF00FF00u));
}

TEST(FillHatch, FromTheOldRecordJoinsAlphaAndColour)
{
    THatchInfo record;
    record.hiHatchStyle = 11;
    record.hiForeColor = 0x0000FF; // red as a GDI colour
    record.hiForeAlpha = 128;
    record.hiBackColor = 0xFF0000; // blue
    record.hiBackAlpha = 255;
    // A GDI colour has red in its low byte, an ARGB value has blue there, so the bytes change
    // places: 0x0000FF with alpha 128 becomes 0x80FF0000, and 0xFF0000 with alpha 255 becomes
    // 0xFF0000FF.
    const TFillHatch fill(record);
    EXPECT_EQ(fill.HatchInfo(), TGPHatchInfo(11, 0x80FF0000u, 0xFF0000FFu));
}

// Every kind written, read back through Load and written again gives the same bytes; the
// picture fill with the stand-in settings, at each buffer size the program's files use.
struct RoundTripCase
{
    const char *name;
    // A factory instead of a ready fill, because the parameter values are built before the fixture
    // exists, and a picture fill needs the maker the fixture sets.
    std::function<TFillPtr()> make;
};

class FillRoundTripTest : public ::testing::TestWithParam<RoundTripCase>
{
    TStandInPictureScope FPictures;
};

TEST_P(FillRoundTripTest, WritesTheSameBytesAfterReading)
{
    TFillPtr fill = GetParam().make();
    for (int bufferSize :
         {LayoutStreamBufferSize, ClipboardStreamBufferSize, DataStreamBufferSize}) {
        // Written anew for each buffer size, so that both directions run with the size under test.
        const QByteArray first = Written([&](TWriter &w) { fill->Write(w); }, bufferSize);
        QByteArray second;
        const qint64 left = ReadFrom(
            first,
            [&](TReader &r) {
                TFillPtr read = TFillBasic::Load(r);
                EXPECT_EQ(read->FillType(), fill->FillType());
                second = Written([&](TWriter &w) { read->Write(w); });
            },
            bufferSize);
        // No bytes left over means that Load took the whole fill, not just enough of it to compare
        // equal.
        EXPECT_EQ(left, 0);
        EXPECT_EQ(second, first);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds,
    FillRoundTripTest,
    ::testing::Values(RoundTripCase {"None",
                                     [] {
                                         return TFillPtr(NoFill());
                                     }},
                      RoundTripCase {"Image",
                                     [] {
                                         auto image = std::make_unique<TFillImage>();
                                         // The cast holds only because the fixture's maker
                                         // supplies TStandInPicture. The path contains a space and
                                         // letters outside ASCII, which must survive the string
                                         // form.
                                         static_cast<TStandInPicture *>(image->Bild())->FPfad
                                             = QStringLiteral("Bilder/Wiese größer.jpg");
                                         return TFillPtr(image.release());
                                     }},
                      RoundTripCase {"Blend",
                                     [] {
                                         return TFillPtr(
                                             new TFillBlending(bfRectM, 0xFFFF8000u, 0x40000000u));
                                     }},
                      RoundTripCase {"Texture",
                                     [] {
                                         return TFillPtr(new TFillTexture());
                                     }},
                      RoundTripCase {"Hatch",
                                     [] {
                                         return TFillPtr(
                                             new TFillHatch(HatchStyleSolidFill, 0xFFFFFFFFu, 1u));
                                     }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FillImage, WithoutPictureCodeRefusesToReadWithAGermanMessage)
{
    // No picture scope is open here, and each earlier one cleared the maker when it ended, so Load
    // meets a picture tag with nothing to build the picture from.
    const QByteArray bytes = Written([](TWriter &w) {
        w.WriteInteger(1);
        w.WriteString(QStringLiteral("x.jpg"));
    });
    try {
        ReadFrom(bytes, [](TReader &r) { TFillBasic::Load(r); });
        // Reached only if Load accepts the bytes; without it a missing exception would pass
        // unnoticed.
        FAIL() << "no read error";
    } catch (const EReadError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("Bildmodul"))) << error.what();
    }
}

TEST(FillImage, ReadsWithTheFileVersionAndForgetsItsPath)
{
    TStandInPictureScope pictures;
    // Load gets no version argument. The number in this scope is the one that arrives in the
    // picture's _Read, where LastVersion changes from -1 to 16.
    TLeseVersionScope version(16, 0);
    const QByteArray bytes = Written([](TWriter &w) {
        w.WriteInteger(1);
        w.WriteString(QStringLiteral("C:\\Bilder\\a.jpg"));
        // Written as a positive Int64, since the colour does not fit a signed 32-bit value; _Read
        // casts it back to ARGB.
        w.WriteInteger(int64_t(0xFF102030u));
    });
    ReadFrom(bytes, [](TReader &r) {
        TFillPtr fill = TFillBasic::Load(r);
        auto *picture
            = static_cast<TStandInPicture *>(static_cast<TFillImage *>(fill.get())->Bild());
        EXPECT_EQ(picture->LastVersion, 16);
        EXPECT_EQ(picture->FColour, 0xFF102030u);
        // Called through the base class and must clear the path inside the picture settings.
        fill->RemoveImagePathInfos();
        EXPECT_TRUE(picture->Pfad().isEmpty());
    });
}

TEST(FillLine, NewLineIsAVerticalCyanToBlueGradientFillOn)
{
    // A line holds a blend, a texture and a hatch at the same time; FillType only says which of
    // them applies. The two that do not apply must still exist with default values.
    const TFillLine line;
    EXPECT_EQ(line.FillType(), ftBlending);
    EXPECT_TRUE(line.DoFill());
    EXPECT_EQ(line.FillBlending()->BlendInfo(), TBlendInfo(bfVert, 0xFF00FFFFu, 0xFF0000FFu));
    EXPECT_EQ(line.FillTexture()->FillType(), ftTexture);
    EXPECT_EQ(line.FillHatch()->HatchInfo(), TGPHatchInfo());
}

TEST(FillLine, StoresKindFlagAndThreeFullFillsInOrder)
{
    TFillLine line(bfHorz, 0xFF000001u, 0xFF000002u, false);
    // Choosing the hatch leaves the blend with its colours, which is why the stream below still
    // carries all three fills.
    line.SetFillType(ftHatched);
    const QByteArray expected = Written([&](TWriter &w) {
        // 4 is the tag of ftHatched. It is followed by the flag and then by three complete fills,
        // each with a tag of its own.
        w.WriteInteger(4);
        w.WriteBoolean(false);
        line.FillBlending()->Write(w);
        line.FillTexture()->Write(w);
        line.FillHatch()->Write(w);
    });
    EXPECT_EQ(Written([&](TWriter &w) { line.Write(w); }), expected);
    ReadFrom(expected, [&](TReader &r) {
        TFillLine read(r);
        EXPECT_EQ(read.FillType(), ftHatched);
        EXPECT_FALSE(read.DoFill());
        EXPECT_EQ(read.FillBlending()->BlendInfo(), line.FillBlending()->BlendInfo());
        EXPECT_EQ(Written([&](TWriter &w) { read.Write(w); }), expected);
    });
}

// Each place is read as a whole tagged fill before its kind is compared, so a wrong kind is used
// up completely and dropped. The hatch (3, 1, 2) vanishes, the blend stays at its default, and the
// third place still receives (8, 3, 4).
TEST(FillLine, APlaceHoldingAnotherKindKeepsADefaultOfItsOwnKindAndStaysInStep)
{
    const QByteArray bytes = Written([](TWriter &w) {
        w.WriteInteger(2);
        w.WriteBoolean(true);
        TFillHatch(3, 1u, 2u).Write(w); // where the blend belongs
        NoFill()->Write(w); // where the texture belongs
        TFillHatch(8, 3u, 4u).Write(w);
        w.WriteInteger(99);
    });
    ReadFrom(bytes, [](TReader &r) {
        TFillLine line(r);
        EXPECT_EQ(line.FillBlending()->BlendInfo(), TBlendInfo());
        EXPECT_EQ(line.FillTexture()->FillType(), ftTexture);
        EXPECT_EQ(line.FillHatch()->HatchInfo(), TGPHatchInfo(8, 3u, 4u));
        // The marker is reached only if the two unfitting fills were consumed to their last byte.
        EXPECT_EQ(r.ReadInteger(), 99);
    });
}

TEST(FillLine, ACopyIsIndependentAndCloningGivesALine)
{
    TFillLine line(bfCircular, 0xFF111111u, 0xFF222222u, true);
    const TFillLine copy(line);
    // Changes the source after copying. If the copy shared the blend, it would now show bfColor1.
    line.FillBlending()->SetSolidColor(0xFF000000u);
    EXPECT_EQ(copy.FillBlending()->BlendInfo().Fill, bfCircular);
    const TFillPtr clone = copy.Clone();
    ASSERT_NE(clone.get(), NoFill());
    // FillType would report ftBlending for a line as well as for a plain blend, so only the cast
    // shows that the clone is a whole line.
    EXPECT_NE(dynamic_cast<TFillLine *>(clone.get()), nullptr);
}

// Painting: pixels at known places of a white 100 x 100 surface.
TEST(FillPainting, PlainBlendFillsItsRectangleOnly)
{
    test::TPixelSurface surface(100, 100);
    // The rectangle ends at 60 in both directions, so (30, 30) lies inside it and (80, 80)
    // outside.
    TFillBlending(0xFFFF0000u).Fill(&surface.Graphics(), TGPRectF {10, 10, 50, 50}, false);
    EXPECT_EQ(surface.Pixel(30, 30), 0xFFFF0000u);
    EXPECT_EQ(surface.Pixel(80, 80), 0xFFFFFFFFu);
}

TEST(FillPainting, ThroughAPathKeepsToThePathAndRestoresTheClip)
{
    test::TPixelSurface surface(100, 100);
    TGPGraphicsPath ellipse;
    ellipse.AddEllipse(TGPRectF {0, 0, 100, 100});
    // Both hatch colours are the same blue, so the expected pixel does not depend on where the
    // hatch lines fall.
    TFillHatch hatch(HatchStyleSolidFill, 0xFF0000FFu, 0xFF0000FFu);
    hatch.Fill(&surface.Graphics(), TGPRectF {0, 0, 100, 100}, &ellipse);
    EXPECT_EQ(surface.Pixel(50, 50), 0xFF0000FFu);
    // The corner point is about 67 from the centre of a circle with radius 50, inside the
    // rectangle but outside the path.
    EXPECT_EQ(surface.Pixel(2, 2), 0xFFFFFFFFu);
    // The clip is the caller's again: a fill now reaches the corner.
    TFillBlending(0xFF00FF00u).Fill(&surface.Graphics(), TGPRectF {0, 0, 10, 10}, false);
    EXPECT_EQ(surface.Pixel(2, 2), 0xFF00FF00u);
}

TEST(FillPainting, ALineWithoutFillPaintsNothingWhateverItsKind)
{
    test::TPixelSurface surface(40, 40);
    TFillLine line(bfColor1, 0xFF000000u, 0xFF000000u, false);
    // Tries each kind with the flag off. The blend is opaque black, so it would show on the white
    // surface; the last part then turns the flag on to prove that the same line can paint.
    for (TFillType kind : {ftBlending, ftTexture, ftHatched}) {
        line.SetFillType(kind);
        line.Fill(&surface.Graphics(), TGPRectF {0, 0, 40, 40}, false);
    }
    EXPECT_EQ(surface.Pixel(20, 20), 0xFFFFFFFFu);
    line.SetDoFill(true);
    line.SetFillType(ftBlending);
    line.Fill(&surface.Graphics(), TGPRectF {0, 0, 40, 40}, false);
    EXPECT_EQ(surface.Pixel(20, 20), 0xFF000000u);
}

TEST(FillTexture, SharesThePoolEntryAndStoresItsIdentifier)
{
    test::TPoolsScope pools;
    // The pools must exist before a texture is looked up by name. The fill refers to the pool's
    // entry and makes no copy of it.
    const TFillTexture fill(QStringLiteral("Leinen"));
    EXPECT_EQ(fill.Texture(), pools.Texture);
    EXPECT_EQ(fill.MusterName(), QStringLiteral("Leinen"));
    const QByteArray bytes = Written([&](TWriter &w) { fill.Write(w); });
    // The stream identifies a texture by hash and size; its name is not stored.
    EXPECT_EQ(bytes, Written([&](TWriter &w) {
                  w.WriteInteger(3);
                  w.WriteInteger(int64_t(pools.Texture->Hash));
                  w.WriteInteger(int64_t(pools.Texture->Size()));
              }));
    ReadFrom(bytes, [&](TReader &r) {
        TFillPtr read = TFillBasic::Load(r);
        EXPECT_EQ(static_cast<TFillTexture *>(read.get())->Texture(), pools.Texture);
    });
    // The cast selects construction from any fill instead of the plain copy constructor; this way
    // must share the pool entry too.
    const TFillTexture copy(static_cast<const TFillBasic &>(fill));
    EXPECT_EQ(copy.Texture(), pools.Texture);
}

TEST(FillTexture, AnUnknownTextureIsTheEmptyOneWhichKeepsTheKindAndPaintsNothing)
{
    test::TPoolsScope pools;
    const QByteArray bytes = Written([](TWriter &w) {
        w.WriteInteger(3);
        // Hash and size match no entry of the pool. The fill still loads as a texture, pointing at
        // the pool's empty entry, which is not null and can be painted without effect.
        w.WriteInteger(int64_t(12345));
        w.WriteInteger(int64_t(678));
    });
    ReadFrom(bytes, [&](TReader &r) {
        TFillPtr read = TFillBasic::Load(r);
        EXPECT_EQ(read->FillType(), ftTexture);
        EXPECT_EQ(static_cast<TFillTexture *>(read.get())->Texture(), GPTextures()->Empty());
        test::TPixelSurface surface(20, 20);
        read->Fill(&surface.Graphics(), TGPRectF {0, 0, 20, 20}, false);
        EXPECT_EQ(surface.Pixel(10, 10), 0xFFFFFFFFu);
    });
    // Looking up by name falls back to the same empty entry as looking up by identifier.
    TFillTexture named(QStringLiteral("Gibt es nicht"));
    EXPECT_EQ(named.Texture(), GPTextures()->Empty());
}

TEST(FillTexture, SettingThePresentNameKeepsThePresentEntry)
{
    test::TPoolsScope pools;
    // A second entry of the same name, from another folder with other pixels.
    const QString other = test::TemporaryRoot() + QStringLiteral("/pools2/");
    QDir().mkpath(other);
    QImage blue(4, 4, QImage::Format_ARGB32);
    blue.fill(0xFF0000FFu);
    blue.save(other + QStringLiteral("Leinen.png"));
    TGPTexture *second = GPTextures()->AddItem(other + QStringLiteral("Leinen.png"));
    TFillTexture fill;
    fill.SetTexture(second);
    // Two entries now answer to this name. A new search could return the first one, so setting the
    // name the fill already has must change nothing.
    fill.SetMusterName(QStringLiteral("Leinen"));
    EXPECT_EQ(fill.Texture(), second);
    // A name that differs does start a search, and an unknown one ends at the empty entry.
    fill.SetMusterName(QStringLiteral("Fremd"));
    EXPECT_EQ(fill.Texture(), GPTextures()->Empty());
}

TEST(FillTexture, PaintsTheTilesOfItsTexture)
{
    test::TPoolsScope pools;
    test::TPixelSurface surface(40, 40);
    TFillTexture(QStringLiteral("Leinen"))
        .Fill(&surface.Graphics(), TGPRectF {0, 0, 40, 40}, false);
    int red = 0, white = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            (surface.Pixel(x, y) == 0xFFFF0000u ? red : white) += 1;
    // Squares of 4 make half of the 1600 pixels red, about 800. The bound leaves room for blended
    // edges; whatever is not pure red counts as white, so the two checks together keep red between
    // 600 and 1000.
    EXPECT_GT(red, 600);
    EXPECT_GT(white, 600);
}

} // namespace
} // namespace opv
