/*
 * Checks graphic fonts from the single slot up to laid-out text. Small fonts are built from plain
 * PNGs of known size, so expected slots, bytes and positions can be worked out by hand. The file
 * tests pass a font through memory buffers and then alter or cut the bytes, while the folder tests
 * save real files. SetGraphicFontsFolder changes state that outlives a test, so tests that set it
 * reset it at their end. The glyph cache is also shared, and its last check needs the other
 * characters to have released their pictures.
 */
#include "fields/GraphicFonts.h"

#include "GraphicFontsTestSupport.h"

#include "base/Exceptions.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "support/StreamBytes.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace opv {
namespace {

using test::PlainChar;
using test::PlainFont;
using test::PlainPng;

// Writing to memory lets the tests compare, patch and cut the bytes without a file.
QByteArray FontBytes(TGraphicFont &Font)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Font.WriteToStream(buffer);
    return bytes;
}

// QBuffer wants a pointer to a non-const array, hence the copy. The result of ReadFromStream is
// passed on unchanged, so a caller can check it apart from the state Font was left in.
bool ReadFont(TGraphicFont &Font, const QByteArray &Bytes)
{
    QByteArray copy = Bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return Font.ReadFromStream(buffer);
}

// ----- slots and fallbacks -----

struct SlotCase
{
    // The characters whose slots get a picture; the other slots stay empty.
    const char *Filled; // UTF-8
    char16_t Ch;
    // The expected index, or -1 for a character that is set as a space.
    int32_t Slot;
};

class GraphicFontSlotTest : public ::testing::TestWithParam<SlotCase>
{
};

TEST_P(GraphicFontSlotTest, CharactersFindTheirSlotOrTheirFallback)
{
    // Each filled slot holds a copy of the same picture, so only the table and the fallback order
    // decide the result.
    const auto font = PlainFont(QString::fromUtf8(GetParam().Filled), *PlainChar(10, 10));
    EXPECT_EQ(font->GetIdxOfChar(QChar(GetParam().Ch)), GetParam().Slot);
}

// The lookup tries the character's own slot, then its other case, then "?", and gives -1 if none
// is filled. Small letters start at 42, so "b" is 43. A character that is not in the table skips
// the "?" step.
INSTANTIATE_TEST_SUITE_P(
    Table,
    GraphicFontSlotTest,
    ::testing::Values(SlotCase {"A", u'A', 0},
                      SlotCase {"A", u'a', 0}, // small letter drawn as its capital
                      SlotCase {"b", u'B', 43}, // capital drawn as its small letter
                      SlotCase {"Ä", u'ä', 26},
                      SlotCase {"ü", u'Ü', 70},
                      SlotCase {"A", u'Q', -1},
                      SlotCase {"A?", u'Q', 89}, // unfillable known character: "?"
                      SlotCase {"ß?", u'ß', 71},
                      SlotCase {"?", u'ß', 89}, // ß has no capital to fall back on
                      SlotCase {"A?", u' ', -1}, // outside the table: always a space
                      SlotCase {"A?", u'é', -1},
                      SlotCase {"A?", u'\r', -1},
                      SlotCase {"@()", u')', 41},
                      SlotCase {"9-", u'-', 81}));

TEST(GraphicFontSlotTable, HoldsNinetyCharactersWithCapitalsFortyTwoBeforeTheirSmallLetters)
{
    QString all;
    for (int32_t slot = 0; slot < GraphicFontSlots; ++slot)
        all += GraphicFontSlotChar(slot);
    // The order is part of the file format, because slots are written by position: moving a
    // character here would make existing fonts show the wrong pictures.
    EXPECT_EQ(
        all,
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ@0123456789()abcdefghijklmnopqrstuvwxyzäöüß"
                       "!\"#$%&*+,-./:;<=>?"));
    // Slot 28 is Ü, the last capital with a small letter 42 further on (70). The loop must stop
    // there, since slot 29 is "@" while 29 + 42 = 71 is ß.
    for (int32_t slot = 0; slot <= 28; ++slot)
        EXPECT_EQ(GraphicFontSlotChar(slot).toLower(), GraphicFontSlotChar(slot + 42));
}

// ----- the font file -----

std::unique_ptr<TGraphicFont> ThreeSlotFont()
{
    // Slots 0, 69 and 89 are A, ö and ?. Sizes, colours and offsets differ between them, so a
    // value read into the wrong slot or field shows up.
    auto font = std::make_unique<TGraphicFont>();
    auto a = PlainChar(50, 100, 20, 10, 12);
    // The path leads nowhere; the picture bytes already given to the character must survive the
    // naming.
    a->SetFilename(QStringLiteral("/nirgends/A.png"));
    font->SetCharInfo(0, std::move(a));
    font->SetCharInfo(69, PlainChar(30, 60, 0, 5, 0, Qt::blue));
    font->SetCharInfo(89, PlainChar(40, 40, -10, 0, 7.5f, Qt::green));
    font->FSpaceSize = 80;
    font->FCharSpace = 3;
    return font;
}

TEST(GraphicFontFile, ReadsBackSlotsValuesAndPictureBytesWithMetricsComputedOnWriting)
{
    const auto font = ThreeSlotFont();
    font->UpdateFontMetrics();
    EXPECT_FLOAT_EQ(font->AvgWidth(), 40); // (50 + 30 + 40) / 3
    EXPECT_FLOAT_EQ(font->MaxHeight(), 80); // 100 less its fifth below the baseline
    // The start is pinned byte by byte, so a change of the writer that its own reader would also
    // follow is still noticed.
    const QByteArray bytes = FontBytes(*font);
    // The typed header, then the picture bytes raw right behind their count.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x06\x07@@OIF@@\x02\x01", 11)));
    const QByteArray png = font->CharInfo(0)->Stream();
    const qsizetype at = bytes.indexOf(png);
    // An empty picture would be found at 0, so this also proves that there are bytes to look for.
    ASSERT_GT(at, 0);
    // The same writer encodes the count, so the test need not know how many bytes an integer of
    // this size takes.
    const QByteArray count = test::Written([&](TWriter &w) { w.WriteInteger(int64_t(png.size())); },
                                           DataStreamBufferSize);
    EXPECT_EQ(bytes.mid(at - count.size(), count.size()), count);
    EXPECT_TRUE(bytes.endsWith(QByteArray("\x06\x07@@EOF@@", 9)));

    TGraphicFont back;
    ASSERT_TRUE(ReadFont(back, bytes));
    // Walks the empty slots too: a slot must be filled in both fonts or in neither.
    for (int32_t slot = 0; slot < GraphicFontSlots; ++slot) {
        const TGFCharInfo *a = font->CharInfo(slot);
        const TGFCharInfo *b = back.CharInfo(slot);
        ASSERT_EQ(a == nullptr, b == nullptr) << slot;
        if (!a)
            continue;
        EXPECT_EQ(b->Stream(), a->Stream());
        EXPECT_EQ(b->Filename(), a->Filename());
        EXPECT_EQ(b->FBaseLine, a->FBaseLine);
        EXPECT_EQ(b->FLOffset, a->FLOffset);
        EXPECT_EQ(b->FROffset, a->FROffset);
    }
    EXPECT_EQ(back.FSpaceSize, 80);
    EXPECT_EQ(back.FCharSpace, 3);
    // UpdateFontMetrics is not called on this font, so reading alone must have brought the
    // metrics.
    EXPECT_FLOAT_EQ(back.AvgWidth(), 40);
    EXPECT_EQ(back.GetIdxOfChar(u'Q'), 89);
    // Writing the font again catches a stored value that got lost without being compared above.
    EXPECT_EQ(FontBytes(back), bytes);
}

TEST(GraphicFontFile, AWrongEndMarkerKeepsTheSlotsButFails)
{
    const auto font = ThreeSlotFont();
    QByteArray bytes = FontBytes(*font);
    // Only the seven characters of the marker change. The two bytes before them stay, so the
    // reader still gets a whole string, just the wrong one.
    bytes.replace(bytes.size() - 7, 7, "@@END@@");
    TGraphicFont back;
    EXPECT_FALSE(ReadFont(back, bytes));
    // False does not mean that the font is unchanged: the slots were complete before the marker
    // was compared, and they are kept.
    EXPECT_NE(back.CharInfo(69), nullptr);
    EXPECT_EQ(back.GetIdxOfChar(u'Z'), 89);
}

TEST(GraphicFontFile, AWrongHeaderOrLaterVersionReadsNothing)
{
    // The version is right here, so the marker alone must cause the refusal.
    const QByteArray fremd = test::Written(
        [](TWriter &w) {
            w.WriteString(QStringLiteral("@@OIX@@"));
            w.WriteInteger(1);
        },
        DataStreamBufferSize);
    // Here the marker is right and the four header floats follow, so the reader has to stop at the
    // version.
    const QByteArray spaeter = test::Written(
        [](TWriter &w) {
            w.WriteString(QStringLiteral("@@OIF@@"));
            w.WriteInteger(2);
            for (int i = 0; i < 4; ++i)
                w.WriteFloat(1);
        },
        DataStreamBufferSize);
    for (const QByteArray &bytes : {fremd, spaeter}) {
        TGraphicFont font;
        EXPECT_FALSE(ReadFont(font, bytes));
        EXPECT_EQ(font.GetFirstChar(), nullptr);
        // 100 is the value of a fresh font. The 1 from the later version's header must not have
        // been taken over.
        EXPECT_EQ(font.FSpaceSize, 100);
    }
}

TEST(GraphicFontFile, EveryTruncationFailsAndLeavesTheFontAsItWas)
{
    const auto font = ThreeSlotFont();
    const QByteArray bytes = FontBytes(*font);
    TGraphicFont target;
    // Slot 5 is empty in the file and slot 0 is filled. Afterwards slot 5 shows that nothing was
    // cleared, and slot 0 that nothing was taken over halfway.
    target.SetCharInfo(5, PlainChar(7, 7));
    // Runs from no bytes at all to one byte short. Cuts inside the end marker count as well: they
    // leave the font alone, unlike a complete but wrong marker.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        ASSERT_FALSE(ReadFont(target, bytes.left(size))) << size;
        ASSERT_NE(target.CharInfo(5), nullptr) << size;
        ASSERT_EQ(target.CharInfo(0), nullptr) << size;
    }
}

TEST(GraphicFontFile, APictureCountBeyondTheBytesLeftIsRefusedBeforeAnythingIsAllocated)
{
    const QByteArray bytes = test::Written(
        [](TWriter &w) {
            w.WriteString(QStringLiteral("@@OIF@@"));
            w.WriteInteger(1);
            for (int i = 0; i < 4; ++i)
                w.WriteFloat(1);
            // Marks slot 0 as filled; an empty name, three floats and then the picture count
            // follow.
            w.WriteBoolean(true);
            w.WriteString(QString());
            for (int i = 0; i < 3; ++i)
                w.WriteFloat(0);
            // Announces 2^40 bytes, about a tebibyte, with none behind it. The cast is needed
            // because shifting an int by 40 is undefined.
            w.WriteInteger(int64_t(1) << 40);
        },
        DataStreamBufferSize);
    TGraphicFont font;
    EXPECT_FALSE(ReadFont(font, bytes));
    EXPECT_EQ(font.GetFirstChar(), nullptr);
}

TEST(GraphicFontFile, ReadingNeverOpensThePathACharacterNames)
{
    const QString bild = test::TemporaryRoot() + QStringLiteral("/zeichen.png");
    TGraphicFont font;
    auto leer = std::make_unique<TGFCharInfo>();
    leer->SetFilename(bild); // not there yet: the character stays without bytes
    font.SetCharInfo(0, std::move(leer));
    const QByteArray bytes = FontBytes(font);
    // The picture appears only between writing and reading, so a reader that opened the path would
    // find bytes there.
    test::WriteFile(bild, PlainPng(9, 9));
    TGraphicFont back;
    ASSERT_TRUE(ReadFont(back, bytes));
    EXPECT_EQ(back.CharInfo(0)->Filename(), bild);
    EXPECT_TRUE(back.CharInfo(0)->Stream().isEmpty());
    // Only a dialog naming the file takes its bytes, and only from a regular file.
    TGFCharInfo genommen;
    genommen.SetFilename(bild);
    EXPECT_EQ(genommen.Stream(), PlainPng(9, 9));
    TGFCharInfo ordner;
    ordner.SetFilename(test::TemporaryRoot());
    EXPECT_TRUE(ordner.Stream().isEmpty());
    // The file lies in the common temporary root, and the next run relies on its absence at the
    // start.
    QFile::remove(bild);
}

TEST(GraphicFontFile, SavingKeepsNamesPlainAndAnEmptyFontHasNoMetrics)
{
    QTemporaryDir folder;
    // Has to be set before saving, since SaveToFile is given no folder.
    SetGraphicFontsFolder(folder.path());
    TGraphicFont leer;
    leer.SetFilename(QStringLiteral("Leer"));
    leer.SaveToFile();
    // With no filled slot there is nothing to average over; the result must be 0 and not a
    // division by zero.
    EXPECT_EQ(leer.AvgWidth(), 0);
    EXPECT_EQ(leer.MaxHeight(), 0);
    TGraphicFont back;
    EXPECT_TRUE(back.LoadFromFile(QStringLiteral("Leer")));
    EXPECT_EQ(back.AvgWidth(), 0);
    // Names with a separator, without characters or pointing to the parent folder are refused.
    // Saving raises EWriteError, while loading just returns false.
    for (const char *name : {"../Leer", "a/b", "", ".."}) {
        TGraphicFont font;
        font.SetFilename(QString::fromUtf8(name));
        EXPECT_THROW(font.SaveToFile(), EWriteError) << name;
        EXPECT_FALSE(TGraphicFont().LoadFromFile(QString::fromUtf8(name))) << name;
    }
    // Comparing the whole listing also shows that saving left no temporary file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("Leer.oif")});
    SetGraphicFontsFolder(QString());
}

class GraphicFontFullDisk : public ::testing::TestWithParam<test::TVollArt>
{
};

TEST_P(GraphicFontFullDisk, SavingRaisesAndKeepsTheFontAsItWas)
{
    test::TVollerOrdner ordner(GetParam(), 16);
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    SetGraphicFontsFolder(ordner.Ordner());
    TGraphicFont alt;
    alt.SetFilename(QStringLiteral("Schrift"));
    // A first save puts a complete file in place, which the failing save below then meets.
    alt.SaveToFile();
    const auto neu = PlainFont(QStringLiteral("A"), *PlainChar(10, 10));
    neu->SetFilename(QStringLiteral("Schrift"));
    // The old content is read before the failing attempt, because the argument is evaluated before
    // SchreibeVoll runs.
    const test::TSchreibVersuch versuch
        = ordner.SchreibeVoll(QStringLiteral("Schrift.oif"),
                              test::ReadFile(ordner.Pfad(QStringLiteral("Schrift.oif"))), [&neu] {
                                  neu->SaveToFile();
                                  // SaveToFile signals failure by raising, so this line is reached
                                  // only if the save went through.
                                  return true;
                              });
    SetGraphicFontsFolder(QString());
    EXPECT_TRUE(versuch.Gemeldet);
    // Only the text up to the reason is fixed; the reason itself may differ between the two kinds
    // of full disk.
    EXPECT_TRUE(versuch.Meldung.startsWith(
        QStringLiteral("Die Grafikschrift \"Schrift\" kann nicht gespeichert werden.\nGrund: ")))
        << versuch.Meldung.toStdString();
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         GraphicFontFullDisk,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

TEST(GraphicFontsPool, TakesEveryFontFileOfTheFolderSortedWithoutRegardToCase)
{
    QTemporaryDir folder;
    SetGraphicFontsFolder(folder.path());
    // Saved in reverse order, so the pool cannot get the sorting from the order of creation.
    for (const char *name : {"zebra", "Alpha"}) {
        const auto font = PlainFont(QStringLiteral("A"), *PlainChar(10, 10));
        font->SetFilename(QString::fromUtf8(name));
        font->SaveToFile();
    }
    // An unreadable file still gets an entry under its name, but a font without characters.
    test::WriteFile(folder.path() + QStringLiteral("/kaputt.oif"), "kein Font");
    // A folder with the font extension must not be taken for a font.
    QDir(folder.path()).mkdir(QStringLiteral("ordner.oif"));
    TGraphicsFontsPool pool;
    pool.LoadFolder(GraphicFontsFolder());
    SetGraphicFontsFolder(QString());
    TStrings names;
    pool.FillStrings(names);
    ASSERT_EQ(names.Count(), 3);
    EXPECT_EQ(names.Strings(0), QStringLiteral("Alpha"));
    EXPECT_EQ(names.Strings(1), QStringLiteral("kaputt"));
    EXPECT_EQ(names.Strings(2), QStringLiteral("zebra"));
    EXPECT_EQ(pool.First()->Filename(), QStringLiteral("Alpha"));
    ASSERT_NE(pool.FindFont(QStringLiteral("ZEBRA")), nullptr);
    EXPECT_NE(pool.FindFont(QStringLiteral("zebra"))->CharInfo(0), nullptr);
    EXPECT_EQ(pool.FindFont(QStringLiteral("kaputt"))->GetFirstChar(), nullptr);
    EXPECT_EQ(pool.FindFont(QStringLiteral("ordner")), nullptr);
    // Fields hold fonts of the pool: reading the folder again or a font saved under a name
    // already held leaves the fonts they hold alive.
    TGraphicFont *zebra = pool.FindFont(QStringLiteral("zebra"));
    // Gets the path directly, as the shared folder setting has already been reset.
    pool.LoadFolder(folder.path());
    // The same pointer must come back: a reload keeps known fonts and does not build them anew.
    EXPECT_EQ(pool.FindFont(QStringLiteral("zebra")), zebra);
    auto neu = std::make_unique<TGraphicFont>();
    neu->SetFilename(QStringLiteral("zebra"));
    pool.AddNewFont(std::move(neu));
    // The name now leads to the new, empty font.
    EXPECT_NE(pool.FindFont(QStringLiteral("zebra")), zebra);
    // Fails or crashes if the pool freed the replaced font. It has to keep such fonts alive, yet
    // they no longer count, so Count stays at 3.
    EXPECT_NE(zebra->CharInfo(0), nullptr);
    EXPECT_EQ(pool.Count(), 3);
}

// ----- straight layout -----

// A 50 x 100 picture, a fifth below the baseline, bearings of a tenth: at size 80 it is drawn
// 100 high and 50 wide, 40 between its bearings; the only slot makes spaces 50 and gaps 5.
std::unique_ptr<TGraphicFont> LayoutFont()
{
    return PlainFont(QStringLiteral("A"), *PlainChar(50, 100, 20, 10, 10));
}

struct LineCase
{
    // 0 is left, 1 centred, 2 right; VAlign likewise goes from top over middle to bottom.
    int32_t HAlign;
    int32_t VAlign;
    const char *Text;
    // One centre per drawn picture. Spaces, unknown characters and line breaks have none.
    std::vector<TGPPointF> Centres;
};

class GraphicFontLayoutTest : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(GraphicFontLayoutTest, PlacesPicturesAtThePenWithTheirTopOnTheLine)
{
    const auto font = LayoutFont();
    // The vertical alignment comes before the horizontal one, the reverse of the order in
    // LineCase; both are int32_t, so the compiler would not notice a swap.
    const auto chars
        = font->CreateTextChars(TGPRectF {0, 0, 200, 300}, QString::fromUtf8(GetParam().Text), 10,
                                GetParam().VAlign, GetParam().HAlign, 80);
    ASSERT_EQ(chars->size(), GetParam().Centres.size());
    for (size_t i = 0; i < chars->size(); ++i) {
        // "AA" is 95 wide in a rectangle of 200: centring moves it by 52.5, from 30 to 82.5, and
        // right alignment by 105, to 135.
        EXPECT_FLOAT_EQ((*chars)[i]->CenterX(), GetParam().Centres[i].X) << i;
        // Two lines take 80 + 8 + 80 = 168 of 300. In the middle they start at 66, so the centres
        // are 66 + 50 = 116 and, 88 further down, 204.
        EXPECT_FLOAT_EQ((*chars)[i]->CenterY(), GetParam().Centres[i].Y) << i;
        EXPECT_FLOAT_EQ((*chars)[i]->OutRect().Width, 50);
        EXPECT_FLOAT_EQ((*chars)[i]->OutRect().Height, 100);
    }
    // Space and gap are read after the layout, for the size it was called with.
    EXPECT_FLOAT_EQ(font->SpaceWidth(), 50);
    EXPECT_FLOAT_EQ(font->Spacing(), 5);
}

// Line width of "AA": 45 + 5 + (50 - 5) = 95. Lines 80 high with gaps of 8.
INSTANTIATE_TEST_SUITE_P(Table,
                         GraphicFontLayoutTest,
                         ::testing::Values(LineCase {0, 0, "AA", {{30, 50}, {75, 50}}},
                                           LineCase {1, 0, "AA", {{82.5f, 50}, {127.5f, 50}}},
                                           LineCase {2, 0, "AA", {{135, 50}, {180, 50}}},
                                           LineCase {0, 0, "A A", {{30, 50}, {130, 50}}},
                                           LineCase {0, 0, "AéA", {{30, 50}, {130, 50}}},
                                           LineCase {0, 1, "A\nA", {{30, 116}, {30, 204}}},
                                           LineCase {0, 2, "A\r\nA", {{30, 182}, {30, 270}}}));

struct BrokenGlyphCase
{
    // Becomes part of the test name, so it has to be unique and made of letters, digits or
    // underscores.
    const char *Name;
    // A factory instead of the character, because gtest copies its parameters and a unique_ptr
    // cannot be copied.
    std::function<std::unique_ptr<TGFCharInfo>()> Make;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of the struct. Without it
// gtest would print raw bytes.
void PrintTo(const BrokenGlyphCase &Case, std::ostream *Out)
{
    *Out << Case.Name;
}

class GraphicFontBrokenGlyphTest : public ::testing::TestWithParam<BrokenGlyphCase>
{
};

TEST_P(GraphicFontBrokenGlyphTest, IsSetAsASpace)
{
    const auto font = LayoutFont();
    // Slot 1 is B, so the texts below mix a good and a broken character.
    font->SetCharInfo(1, GetParam().Make());
    const auto chars
        = font->CreateTextChars(TGPRectF {0, 0, 200, 300}, QStringLiteral("ABA"), 10, 0, 0, 80);
    // The two centres equal those of "A A" in the table above: the broken B takes exactly a space.
    ASSERT_EQ(chars->size(), 2u);
    EXPECT_FLOAT_EQ((*chars)[0]->CenterX(), 30);
    EXPECT_FLOAT_EQ((*chars)[1]->CenterX(), 130);
    // Laid along a path it is a space as well.
    TGPGraphicsPath path;
    path.AddLine(0.0f, 100.0f, 1000.0f, 100.0f);
    const auto onPath = font->CreateTextChars(path, 0, true, 80, QStringLiteral("BAB"),
                                              TGPRectF {0, 0, 1000, 200});
    ASSERT_EQ(onPath->size(), 1u);
    // A height of zero above the baseline could turn into an infinite or undefined position here.
    EXPECT_TRUE(std::isfinite((*onPath)[0]->CenterX()));
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    GraphicFontBrokenGlyphTest,
    ::testing::Values(BrokenGlyphCase {"BaselineAtTheFoot",
                                       [] {
                                           // A baseline of 100 percent leaves nothing of the
                                           // picture above the line; the next case, with 150, even
                                           // leaves a negative height.
                                           return PlainChar(50, 100, 100);
                                       }},
                      BrokenGlyphCase {"BaselineBelowTheFoot",
                                       [] {
                                           return PlainChar(50, 100, 150);
                                       }},
                      BrokenGlyphCase {"NoPicture",
                                       [] {
                                           return std::make_unique<TGFCharInfo>(
                                               QByteArray("kein Bild"));
                                       }},
                      BrokenGlyphCase {"NoBytes",
                                       [] {
                                           return std::make_unique<TGFCharInfo>();
                                       }}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(GraphicFontLayout, AFontOfOnlySpacesLaysOutNothing)
{
    TGraphicFont font;
    font.SetCharInfo(0, PlainChar(50, 100, 100));
    // Centred both ways, so that aligning a text without a single picture is covered too.
    EXPECT_TRUE(font.CreateTextChars(TGPRectF {0, 0, 200, 300}, QStringLiteral("AAA"), 10, 1, 1, 80)
                    ->empty());
    EXPECT_TRUE(LayoutFont()
                    ->CreateTextChars(TGPRectF {0, 0, 200, 300}, QStringLiteral("  "), 10, 1, 1, 80)
                    ->empty());
}

// ----- the glyph cache -----

TEST(GFCharPool, HoldsTheHundredPicturesDecodedLastAndDecodesOthersAgain)
{
    std::vector<std::unique_ptr<TGFCharInfo>> chars;
    // One more than the cache holds, each with its own width, so that a mix-up would be seen.
    for (int i = 0; i < 101; ++i)
        chars.push_back(std::make_unique<TGFCharInfo>(PlainPng(2 + i, 3)));
    for (const auto &c : chars)
        ASSERT_NE(c->CharImage(), nullptr);
    EXPECT_EQ(GFCharPool().Count(), TGFCharPool::MaxImages);
    // The first one decoded was pushed out by the last one.
    EXPECT_FALSE(chars[0]->ImageHeld());
    EXPECT_TRUE(chars[1]->ImageHeld());
    EXPECT_TRUE(chars[100]->ImageHeld());
    // Sizes stay known without the picture.
    EXPECT_EQ(chars[0]->GetImgWidth(), 2);
    // Asking for the width must not decode the picture again.
    EXPECT_FALSE(chars[0]->ImageHeld());
    // Used again, it is decoded again and pushes out the least recently decoded.
    const auto image = chars[0]->CharImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 2u);
    EXPECT_TRUE(chars[0]->ImageHeld());
    EXPECT_FALSE(chars[1]->ImageHeld());
    // A picture a caller still draws survives its leaving the cache.
    chars.erase(chars.begin());
    // The character is gone by now; the image lives on because the caller shares its ownership.
    EXPECT_EQ(image->GetWidth(), 2u);
    chars.clear();
    // Destroyed characters take their entries out of the cache. Zero is reached only if nothing
    // else in the process still holds a decoded picture.
    EXPECT_EQ(GFCharPool().Count(), 0u);
}

} // namespace
} // namespace opv
