/*
 * Tests the texture pool: loading pictures from a folder on a background thread, looking them up
 * by name or by word sum and size, writing and reading them as a binary block, and filling areas
 * with them. Load returns before the work is done, and the lookups wait for it, so the tests call
 * them straight after Load. A block carries the textures marked Used together with their encoded
 * bytes, which lets a second pool be built without the files. An unknown texture is answered with
 * the pool's empty texture and not with a null pointer.
 */
#include "graphics/GPTextures.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include "PoolTestSupport.h"
#include "support/ImagePixels.h"

#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <thread>

using namespace opv;
using namespace opv::test;

namespace {

using test::ColumnColours;
using test::RowColours;

// An 8 x 8 tile of two horizontal bands: rows 0 to 3 in the first colour, 4 to 7 in the second.
QByteArray BandTile(QRgb top, QRgb bottom, const char *format = "PNG")
{
    // Two bands make tiling and turning visible. The JPG form is lossy, so tests that use it
    // compare names, counts or encoded bytes but not colours.
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, y < 4 ? top : bottom);
    return EncodedPicture(tile, format);
}

// Only textures marked Used go into a block; marking them all makes the next block hold the whole
// pool.
void MarkAllUsed(TGPTextures &pool)
{
    for (int32_t i = 0; i < pool.Count(); ++i)
        pool.Items(i)->Used = true;
}

// Adds nothing to PoolFolder; it gives these tests a suite name of their own.
class TexturePoolFolder : public PoolFolder
{
};

} // namespace

// Tile.JPG is left out because its suffix is in capitals, and Notes.txt because its suffix is not
// in the list, so two of the four files count. The lookup of a name, in contrast, ignores case:
// "deep" finds Deep.jpg.
TEST_F(TexturePoolFolder, LoadsLowerCaseSuffixesFromEveryDepthAndSkipsOtherCases)
{
    WriteFile(FFolder + "Top.png", BandTile(qRgb(255, 0, 0), qRgb(0, 0, 255)));
    WriteFile(FFolder + "a/b/c/Deep.jpg", BandTile(qRgb(0, 255, 0), qRgb(0, 0, 0), "JPG"));
    WriteFile(FFolder + "a/Tile.JPG", BandTile(qRgb(1, 2, 3), qRgb(4, 5, 6), "JPG"));
    WriteFile(FFolder + "a/Notes.txt", "no picture");

    TGPTextures pool;
    pool.Load(FFolder, {"bmp", "jpg", "png", "gif"});
    // No wait here: the lookup itself must wait for the loading thread.
    EXPECT_EQ(pool.FindTexture("deep")->Filename, QString("Deep.jpg"));
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.FindTexture("Tile"), pool.Empty());
    TStrings names;
    // The list holds names without suffix in sorted order, and the empty texture is not among
    // them.
    pool.FillItems(names);
    ASSERT_EQ(names.Count(), 2);
    EXPECT_EQ(names.Strings(0), QString("Deep"));
    EXPECT_EQ(names.Strings(1), QString("Top"));
}

TEST_F(TexturePoolFolder, ALinkBackIntoTheFolderEndsTheScanAndNoFolderMeansNoScan)
{
    WriteFile(FFolder + "sub/Tile.png", BandTile(qRgb(255, 0, 0), qRgb(0, 0, 255)));
    // The link leads from the subfolder back to the top. Followed without end, it would offer the
    // same tile again at each level.
    ASSERT_TRUE(QFile::link(FFolder, FFolder + "sub/loop"));
    TGPTextures pool;
    pool.Load(FFolder, {"png"});
    EXPECT_EQ(pool.Count(), 1);
    // An empty folder name still clears the pool: the texture loaded before is gone.
    pool.Load(QString(), {"png"});
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(TexturePoolFolder, ASecondLoadWhileTheFirstRunsLeavesOneConsistentPool)
{
    // Spreads 40 files over four subfolders. Each tile has its own colours, so the contents differ
    // as well as the names.
    for (int i = 0; i < 40; ++i)
        WriteFile(FFolder + QString("sub%1/T%2.png").arg(i % 4).arg(i),
                  BandTile(qRgb(i, 0, 0), qRgb(0, i, 0)));
    TGPTextures pool;
    // Shared between the two threads, hence atomic.
    std::atomic<bool> stop = false;
    std::atomic<int> lookups = 0;
    // Another thread looks up all the while; it must never see a half-built list.
    std::thread reader([&] {
        while (!stop) {
            // Before the first load the pool is empty, afterwards it is complete; a number in
            // between would mean that a list under construction became visible.
            const int32_t count = pool.Count();
            EXPECT_TRUE(count == 0 || count == 40) << count;
            pool.FindTexture("T7");
            ++lookups;
        }
    });
    for (int round = 0; round < 5; ++round) {
        pool.Load(FFolder, {"png"});
        // Starts while the first load may still be running. The count below must be 40, not 80 or
        // a partial sum.
        pool.Load(FFolder, {"png"});
        EXPECT_EQ(pool.Count(), 40);
    }
    // Must be set before join, since the reader loops until it sees the flag.
    stop = true;
    reader.join();
    EXPECT_GT(lookups.load(), 0);
    // Collects the pointers to rule out that one texture fills two places while another is
    // missing.
    std::set<TGPTexture *> distinct;
    for (int32_t i = 0; i < pool.Count(); ++i)
        distinct.insert(pool.Items(i));
    EXPECT_EQ(distinct.size(), 40u);
}

TEST_F(TexturePoolFolder, PoolBlockRoundTripsByteForByteAndAddsNoSecondEntry)
{
    WriteFile(FFolder + "Red.png", BandTile(qRgb(255, 0, 0), qRgb(0, 0, 255)));
    WriteFile(FFolder + "Green.jpg", BandTile(qRgb(0, 255, 0), qRgb(255, 255, 0), "JPG"));
    WriteFile(FFolder + "Unused.bmp", BandTile(qRgb(9, 9, 9), qRgb(8, 8, 8), "BMP"));
    TGPTextures written;
    written.Load(FFolder, {"bmp", "png", "jpg"});
    // Two of the three textures are marked, so the block must leave out Unused.bmp; the other pool
    // then counts 2.
    written.FindTexture("Red")->Used = true;
    written.FindTexture("Green")->Used = true;
    const QByteArray first = PoolBlock(written);

    TGPTextures elsewhere;
    ReadBlock(elsewhere, first);
    ASSERT_EQ(elsewhere.Count(), 2);
    MarkAllUsed(elsewhere);
    EXPECT_EQ(PoolBlock(elsewhere), first);

    // Reading the block into the pool that holds the same files adds nothing.
    ReadBlock(written, first);
    EXPECT_EQ(written.Count(), 3);
    EXPECT_EQ(PoolBlock(written), first);

    const TGPTexture *red = elsewhere.FindTexture("Red");
    EXPECT_EQ(red->Filename, QString("Red.png"));
    // Compares the encoded file contents, which shows that the pool passes the original bytes on
    // and does not encode the picture again.
    EXPECT_EQ(red->Bytes().Bytes(), written.FindTexture("Red")->Bytes().Bytes());
}

// A record made by hand: the hash in the 8-byte form, two short texts and a raw byte block.
TEST(TexturePool, HighHashesKeepTheEightByteFormThroughReadAndWrite)
{
    // The length is given explicitly because the data contains zero bytes. The sum takes
    // little-endian 32-bit words: 0x90000000 + 0x00000001 = 0x90000001. The ninth byte makes no
    // full word and does not count.
    const QByteArray picture("\x00\x00\x00\x90\x01\x00\x00\x00\xAA", 9);
    TMemoryStream sum(picture);
    ASSERT_EQ(StreamWordSum(sum), 0x90000001u);
    QByteArray block;
    // A true value announces a record; the false value at the end closes the list.
    block += char(vaTrue);
    // 0x90000001 is larger than the highest signed 32-bit number, so it needs the 8-byte form to
    // stay positive.
    block += char(vaInt64) + QByteArray("\x01\x00\x00\x90\x00\x00\x00\x00", 8);
    // Texts start with a length byte: 1 for the name, 5 for the file name.
    block += char(vaString) + QByteArray("\x01X", 2);
    block += char(vaString) + QByteArray("\x05X.png", 6);
    block += char(vaInt8) + QByteArray("\x09", 1);
    block += picture;
    block += char(vaFalse);

    TGPTextures pool;
    ReadBlock(pool, block);
    ASSERT_EQ(pool.Count(), 1);
    // Sum and size together identify a texture; 9 is the number of bytes in the picture.
    TGPTexture *texture = pool.GetItem(0x90000001u, 9);
    ASSERT_NE(texture, pool.Empty());
    EXPECT_EQ(pool.GetItem(sum), texture);
    texture->Used = true;
    EXPECT_EQ(PoolBlock(pool), block);

    TMemoryStream ident;
    {
        // The inner scope ends the writer's life before the stream is read, so its buffered bytes
        // have arrived there.
        TWriter writer(ident, 64);
        texture->WriteIdent(writer);
    }
    // The identification is the hash exactly as in the block, type byte included, followed by the
    // size 9 in its short form.
    EXPECT_EQ(ident.Bytes(), block.mid(1, 9) + QByteArray("\x02\x09", 2));
    // Writing left the position at the end; the reader has to start at the beginning.
    ident.SetPosition(0);
    TReader reader(ident, 64);
    EXPECT_EQ(pool.GetItem(reader), texture);
}

// The record announces 65536 bytes but only 10 follow. Reading must fail with an exception, and
// the texture begun must not stay in the pool.
TEST(TexturePool, ABlockCutShortAddsNoHalfReadTexture)
{
    TGPTextures pool;
    QByteArray block;
    block += char(vaTrue);
    block += char(vaInt8) + QByteArray("\x05", 1);
    block += char(vaString) + QByteArray("\x01X", 2);
    block += char(vaString) + QByteArray("\x01X", 2);
    block += char(vaInt32) + QByteArray("\x00\x00\x01\x00", 4); // 65536 bytes announced
    block += QByteArray(10, 'x');
    EXPECT_THROW(ReadBlock(pool, block), EReadError);
    EXPECT_EQ(pool.Count(), 0);
}

TEST(TexturePool, UnknownNamesGiveTheEmptyTextureWhichFillsGrey)
{
    TGPTextures pool;
    TGPTexture *none = pool.FindTexture("Gibt es nicht");
    ASSERT_EQ(none, pool.Empty());
    EXPECT_EQ(none->Name, QString("(Keine Textur)"));
    EXPECT_EQ(pool.GetItem(1, 2), none);
    // Paints the empty texture through the same Fill call as a real one, so callers need no
    // special case for it.
    const QImage image = Filled(32, [&](TGPGraphics &g) {
        none->Fill(&g, TGPRectF {0, 0, 32, 32}, true);
    });
    EXPECT_EQ(image.pixel(5, 5), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixel(31, 31), qRgb(0x80, 0x80, 0x80));
}

TEST(TexturePool, FillsTileTheBandsAndKippenTurnsThemOnlyForThatFill)
{
    TGPTextures pool;
    TMemoryStream stream(BandTile(qRgb(255, 0, 0), qRgb(0, 0, 255)));
    TMemoryStream block;
    {
        // Writes the same record layout as the hand-made block above, this time through TWriter.
        TWriter writer(block, 256);
        writer.WriteBoolean(true);
        writer.WriteInteger(int64_t(StreamWordSum(stream)));
        writer.WriteString("Bands");
        writer.WriteString("Bands.png");
        writer.WriteInteger(int64_t(stream.Size()));
        writer.Write(stream.Bytes().constData(), stream.Size());
        writer.WriteBoolean(false);
    }
    ReadBlock(pool, block.Bytes());
    TGPTexture *bands = pool.GetItem(stream);
    ASSERT_NE(bands, pool.Empty());

    const QImage plain = Filled(32, [&](TGPGraphics &g) {
        bands->Fill(&g, TGPRectF {0, 0, 32, 32}, false);
    });
    // The tile repeats every 8 pixels: row 13 corresponds to row 5 of the tile and therefore lies
    // in the blue band.
    EXPECT_EQ(plain.pixel(3, 1), qRgb(255, 0, 0));
    EXPECT_EQ(plain.pixel(3, 6), qRgb(0, 0, 255));
    EXPECT_EQ(plain.pixel(20, 13), qRgb(0, 0, 255));
    for (int y = 0; y < 32; ++y)
        EXPECT_EQ(RowColours(plain, y).size(), 1u) << y;

    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF {0, 0, 32, 32});
    // Uses the overload for paths with the turn switched on. The bands now run downwards, so each
    // column has a single colour.
    const QImage turned = Filled(32, [&](TGPGraphics &g) { bands->Fill(&g, &path, true); });
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(ColumnColours(turned, x).size(), 1u) << x;

    // Repeats the first fill after the turned one; a turn left behind in the texture would show as
    // a difference.
    const QImage again = Filled(32, [&](TGPGraphics &g) {
        bands->Fill(&g, TGPRectF {0, 0, 32, 32}, false);
    });
    EXPECT_EQ(again, plain);
}

TEST(TexturePool, AProgramWideInstanceExistsOnlyBetweenCreateAndFree)
{
    // Removes an instance that may exist from elsewhere, so the test starts from a known state.
    FreeGPTextures();
    EXPECT_EQ(GPTextures(), nullptr);
    CreateGPTextures();
    ASSERT_NE(GPTextures(), nullptr);
    EXPECT_EQ(EmptyTexture(), GPTextures()->Empty());
    FreeGPTextures();
    // Without an instance there is no empty texture either, so this function can return null,
    // unlike a lookup in a pool.
    EXPECT_EQ(EmptyTexture(), nullptr);
}
