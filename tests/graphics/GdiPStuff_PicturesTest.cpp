/*
 * Exercises picture storage and pixel work: typed picture values, colour and point arrays, saving
 * by file extension, drawing with a colour key or in grey, and operations on single pixels. Many
 * tests send a tiny bitmap of flat colour blocks through one function and compare pixels or whole
 * byte strings. WriteValue collects what a TWriter produces, and FileOfValue takes the frame off a
 * picture value, so the file inside can go to Qt's decoder as well as to the library's own reader.
 * A bitmap read from a stream is expected to write its original file again unless it was changed
 * or a lower quality is asked for.
 */
#include "graphics/GdiPStuff_Pictures.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

#include <gtest/gtest.h>

using namespace opv;

namespace {

int Channel(ARGB color, int shift)
{
    return int((color >> shift) & 0xFF);
}

// The largest difference of the four channels.
int Distance(ARGB a, ARGB b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8)
        largest = std::max(largest, std::abs(Channel(a, shift) - Channel(b, shift)));
    return largest;
}

// A failed read is recorded as a test failure but does not stop the test; the caller then goes on
// with colour 0, transparent black.
ARGB PixelAt(TGPBitmap &bitmap, int x, int y)
{
    ARGB color = 0;
    EXPECT_EQ(bitmap.GetPixel(x, y, color), Ok);
    return color;
}

// Four opaque 4 x 4 blocks in colours a palette of any size keeps exactly.
constexpr ARGB BlockColors[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

// Column x belongs to block x / 4, so x = 5 is green. The bitmap is made pixel by pixel and has no
// picture file behind it, which matters to the tests that let the kind be detected.
std::unique_ptr<TGPBitmap> BlockBitmap()
{
    auto bitmap = std::make_unique<TGPBitmap>(16, 4, PixelFormat32bppARGB);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            bitmap->SetPixel(x, y, BlockColors[x / 4]);
    return bitmap;
}

QByteArray WriteValue(const std::function<void(TWriter &)> &write)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, 1024);
        write(writer);
    }
    return stream.Bytes();
}

// The picture file inside a picture value, after checking the value's frame.
QByteArray FileOfValue(const QByteArray &value)
{
    // The frame is the type byte 10 and a little-endian length of four bytes. These checks do not
    // end the function, so the return below keeps the indexing inside the array.
    EXPECT_GE(value.size(), 5);
    if (value.size() < 5)
        return {};
    EXPECT_EQ(uint8_t(value[0]), 10);
    const int32_t length = qFromLittleEndian<int32_t>(value.constData() + 1);
    EXPECT_EQ(length, value.size() - 5);
    return value.mid(5);
}

struct FormatCase
{
    TPictureKind Kind;
    QByteArray Signature;
    int Tolerance; // JPEG loses a little
};

class PictureValueRoundTrip : public ::testing::TestWithParam<FormatCase>
{
};

// Encodes the blocks, checks the file with two readers and then writes the decoded bitmap in three
// ways. All three must repeat the first file, which for JPEG also shows that the pixels were not
// compressed a second time.
TEST_P(PictureValueRoundTrip, WritesAFileOfTheKindAndReadsItBackByteForByte)
{
    const FormatCase &format = GetParam();
    auto original = BlockBitmap();
    const QByteArray first = WriteValue(
        [&](TWriter &writer) { WriteBitmapBinary(writer, original.get(), format.Kind, 100); });
    const QByteArray file = FileOfValue(first);
    ASSERT_TRUE(file.startsWith(format.Signature));

    // Qt's own decoder is the independent reader of what was written.
    const QImage decoded = QImage::fromData(file);
    ASSERT_EQ(decoded.size(), QSize(16, 4));
    // Each sample is the second column of its block (1, 5, 9, 13), away from the block edges where
    // JPEG mixes colours.
    for (int block = 0; block < 4; ++block)
        EXPECT_LE(Distance(decoded.pixel(block * 4 + 1, 1), BlockColors[block]), format.Tolerance)
            << "block " << block;

    TMemoryStream stream(first);
    std::unique_ptr<TGPBitmap> read;
    {
        TReader reader(stream, 1024);
        read = ReadBitmapBinary(reader);
    }
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->HasImage());
    EXPECT_EQ(stream.pos(), first.size());
    EXPECT_EQ(DetectPictureKind(read.get()), format.Kind);
    for (int block = 0; block < 4; ++block)
        EXPECT_LE(Distance(PixelAt(*read, block * 4 + 2, 2), BlockColors[block]), format.Tolerance);

    const QByteArray again
        = WriteValue([&](TWriter &writer) { WriteBitmapBinaryAs(writer, read.get(), pkDetect); });
    EXPECT_EQ(again, first);
    const QByteArray byKind = WriteValue(
        [&](TWriter &writer) { WriteBitmapBinary(writer, read.get(), format.Kind, 100); });
    EXPECT_EQ(byKind, first);
    // A copy, as forms keep it, writes the same file.
    TMyPicture picture;
    // SetImage must carry the original file along with the copy. WriteData stores the bare file,
    // so the comparison is with file and not with the framed value in first.
    picture.SetImage(read.get());
    TMemoryStream data;
    picture.WriteData(data);
    EXPECT_EQ(data.Bytes(), file);
}

TEST_P(PictureValueRoundTrip, AChangedPictureIsEncodedAnew)
{
    const FormatCase &format = GetParam();
    auto original = BlockBitmap();
    const QByteArray first = WriteValue(
        [&](TWriter &writer) { WriteBitmapBinary(writer, original.get(), format.Kind, 100); });
    TMemoryStream stream(first);
    TReader reader(stream, 1024);
    std::unique_ptr<TGPBitmap> read = ReadBitmapBinary(reader);
    ASSERT_TRUE(read && read->HasImage());
    // Mirrored, which works on any pixel format (decoded GIFs are indexed).
    ASSERT_EQ(read->RotateFlip(RotateNoneFlipX), Ok);

    // The bitmap must still know its kind, since pkDetect without one writes nothing, but the file
    // it was read from no longer matches the pixels and must not be written again.
    const QByteArray again
        = WriteValue([&](TWriter &writer) { WriteBitmapBinaryAs(writer, read.get(), pkDetect); });
    EXPECT_NE(again, first);
    const QImage decoded = QImage::fromData(FileOfValue(again));
    EXPECT_LE(Distance(decoded.pixel(1, 2), BlockColors[3]), format.Tolerance);
    EXPECT_LE(Distance(decoded.pixel(14, 1), BlockColors[0]), format.Tolerance);
}

// Only JPEG gets a tolerance; GIF is exact here because four colours fit its palette. The TIFF
// signature needs the explicit length, since its fourth byte is zero and a plain literal would end
// there. The kind's number names each test.
INSTANTIATE_TEST_SUITE_P(AllFiveFormats,
                         PictureValueRoundTrip,
                         ::testing::Values(FormatCase {pkBmp, "BM", 0},
                                           FormatCase {pkJpeg, "\xFF\xD8\xFF", 12},
                                           FormatCase {pkGif, "GIF8", 0},
                                           FormatCase {pkTiff, QByteArray("II*\0", 4), 0},
                                           FormatCase {pkPng, "\x89PNG\r\n\x1A\n", 0}),
                         [](const auto &info) { return std::to_string(int(info.param.Kind)); });

TEST(PictureValue, JpegAtLowerQualityIsCompressedAgain)
{
    auto original = BlockBitmap();
    const QByteArray first = WriteValue(
        [&](TWriter &writer) { WriteBitmapBinary(writer, original.get(), pkJpeg, 100); });
    TMemoryStream stream(first);
    TReader reader(stream, 1024);
    std::unique_ptr<TGPBitmap> read = ReadBitmapBinary(reader);
    // At quality 100 the bitmap would repeat its file, as the round trip shows. A request for 10
    // has to encode anew, or the lower quality would be silently ignored.
    const QByteArray smaller
        = WriteValue([&](TWriter &writer) { WriteBitmapBinary(writer, read.get(), pkJpeg, 10); });
    EXPECT_NE(smaller, first);
    EXPECT_TRUE(FileOfValue(smaller).startsWith("\xFF\xD8\xFF"));
}

TEST(PictureValue, AMemoryBitmapWithKindZeroWritesNothingAndTheReaderStaysInStep)
{
    auto bitmap = BlockBitmap();
    // A bitmap made in memory has no file to take a kind from, so detection answers pkDetect and
    // both writers leave the stream alone, without even a frame.
    EXPECT_EQ(DetectPictureKind(bitmap.get()), pkDetect);
    const QByteArray bytes = WriteValue([&](TWriter &writer) {
        WriteBitmapBinaryAs(writer, bitmap.get(), pkDetect);
        WriteBitmapBinary(writer, bitmap.get(), pkDetect, 90);
        writer.WriteInteger(int32_t(4711));
    });
    // Only the integer is there: 4711 is 0x1267, stored as type 3 and the bytes 67 12.
    EXPECT_EQ(bytes, QByteArray("\x03\x67\x12", 3));
    TMemoryStream stream(bytes);
    TReader reader(stream, 1024);
    // The reader meets type 3 where a picture would have 10. It returns null and leaves that byte
    // unread, so the integer behind it still comes out whole.
    EXPECT_EQ(ReadBitmapBinary(reader), nullptr);
    EXPECT_EQ(reader.ReadInteger(), 4711);
}

TEST(PictureValue, AKindAboveFiveWritesAnEmptyValue)
{
    auto bitmap = BlockBitmap();
    const QByteArray bytes
        = WriteValue([&](TWriter &writer) { WriteBitmapBinary(writer, bitmap.get(), 6, 100); });
    // Unlike pkDetect, a kind outside the list still writes the frame: type 10 and a length of 0.
    EXPECT_EQ(bytes, QByteArray("\x0A\x00\x00\x00\x00", 5));
}

TEST(PictureValue, ReadImageBinaryConsumesAByteThatIsNotTen)
{
    TMemoryStream stream(QByteArray("\x02\x02\x07", 3));
    TReader reader(stream, 1024);
    // The first 02 is taken as the type byte and is gone; the remaining 02 07 is the integer 7.
    // ReadBitmapBinary leaves such a byte in the stream, so the two functions are not
    // interchangeable.
    EXPECT_EQ(ReadImageBinary(reader), nullptr);
    EXPECT_EQ(reader.ReadInteger(), 7);
}

TEST(PictureValue, ReadImageBinaryReadsAPictureValue)
{
    auto bitmap = BlockBitmap();
    const QByteArray bytes
        = WriteValue([&](TWriter &writer) { WriteBitmapBinary(writer, bitmap.get(), pkPng, 0); });
    TMemoryStream stream(bytes);
    TReader reader(stream, 1024);
    std::unique_ptr<TGPImage> image = ReadImageBinary(reader);
    ASSERT_TRUE(image && image->HasImage());
    EXPECT_EQ(image->GetWidth(), 16u);
}

// Bad data inside a value gives an object without a picture and keeps its bytes; a length that
// points past the stream's end is a read error raised before anything is allocated.
struct BadValueCase
{
    const char *Name;
    QByteArray Value;
    bool Raises;
    TPictureKind KeptKind; // what a write of the empty picture keeps (pkDetect: nothing)
};

// The reverse of FileOfValue. It builds the frame by hand so that content no encoder would produce
// can go inside: a text of nine bytes becomes 0A 09 00 00 00 and the text.
QByteArray Framed(const QByteArray &file)
{
    QByteArray value(1, char(10));
    const int32_t length = qToLittleEndian(int32_t(file.size()));
    value.append(reinterpret_cast<const char *>(&length), 4);
    return value + file;
}

QByteArray PngFile()
{
    auto bitmap = BlockBitmap();
    TMemoryStream stream;
    SavePngToStream(bitmap.get(), &stream);
    return stream.Bytes();
}

// A PNG header announcing 100000 x 100000 pixels (its checksum is not even looked at).
QByteArray HugePngHeader()
{
    // 33 bytes are the signature (8) and the whole IHDR chunk (25). Width and height are
    // big-endian numbers at offsets 16 and 20. At four bytes a pixel the announced size would need
    // 40 GB, so the reader has to give up instead of allocating it.
    QByteArray file = PngFile().left(33);
    const uint32_t side = qToBigEndian(uint32_t(100000));
    file.replace(16, 4, reinterpret_cast<const char *>(&side), 4);
    file.replace(20, 4, reinterpret_cast<const char *>(&side), 4);
    return file;
}

std::vector<BadValueCase> BadValues()
{
    const QByteArray png = PngFile();
    // In the first five cases the length is right and only the file inside is bad, so the reader
    // can step over it. The last four have a length that is negative, cut short or larger than
    // what follows. A PNG counts as known from its signature on, so even eight bytes of it are
    // kept.
    return {
        {"Empty", Framed({}), false, pkDetect},
        {"NotAPicture", Framed("Dies ist kein Bild, nur Text."), false, pkDetect},
        {"TruncatedPng", Framed(png.left(png.size() / 2)), false, pkPng},
        {"PngSignatureOnly", Framed(png.left(8)), false, pkPng},
        {"HugeDimensions", Framed(HugePngHeader()), false, pkPng},
        {"LengthPastTheEnd", Framed(png).left(40), true, pkDetect},
        {"LengthOfTwoGigabytes", QByteArray("\x0A\xFF\xFF\xFF\x7F\x89PNG", 9), true, pkDetect},
        {"NegativeLength", QByteArray("\x0A\xFF\xFF\xFF\xFF\x00", 6), true, pkDetect},
        {"LengthCutShort", QByteArray("\x0A\x10\x00", 3), true, pkDetect},
    };
}

class BadPictureValue : public ::testing::TestWithParam<BadValueCase>
{
};

TEST_P(BadPictureValue, GivesAnEmptyPictureOrAReadError)
{
    const BadValueCase &bad = GetParam();
    TMemoryStream stream(bad.Value);
    TReader reader(stream, 1024);
    if (bad.Raises) {
        EXPECT_THROW(ReadBitmapBinary(reader), EReadError);
        return;
    }
    std::unique_ptr<TGPBitmap> read = ReadBitmapBinary(reader);
    // Null would mean that there was no picture value; a bad one gives an object without an image
    // and with an error status.
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->HasImage());
    EXPECT_NE(read->GetLastStatus(), Ok);
    EXPECT_EQ(read->GetWidth(), 0u);

    // Writing it back keeps the bytes of a file whose kind is known, so nothing is lost.
    EXPECT_EQ(DetectPictureKind(read.get()), bad.KeptKind);
    const QByteArray again
        = WriteValue([&](TWriter &writer) { WriteBitmapBinaryAs(writer, read.get(), pkDetect); });
    // With a known kind the whole value comes back, frame included. With an unknown one nothing at
    // all is written, not even an empty frame.
    EXPECT_EQ(again, bad.KeptKind == pkDetect ? QByteArray() : bad.Value);

    // The same bytes as a form's picture property.
    TMyPicture picture;
    QBuffer data;
    // A picture property holds the bare file, so the frame is taken off. Here bad data does not
    // raise either; it leaves a picture of size 0 x 0.
    data.setData(FileOfValue(bad.Value));
    data.open(QIODevice::ReadOnly);
    picture.ReadData(data);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table,
                         BadPictureValue,
                         ::testing::ValuesIn(BadValues()),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(PictureValue, ReadImageBinaryOfBadDataGivesAnEmptyImage)
{
    TMemoryStream stream(Framed("kein Bild"));
    TReader reader(stream, 1024);
    std::unique_ptr<TGPImage> image = ReadImageBinary(reader);
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->HasImage());
}

TEST(PointAndColourArrays, ColoursTakeTheSmallestIntegerThatHoldsThem)
{
    const TGPColors colors {0xFF000000u, 0x00FF0000u};
    const QByteArray bytes = WriteValue([&](TWriter &writer) { WriteGPColors(writer, colors); });
    // Count 2 as an 8-bit integer, then 0xFF000000, which is above the signed 32-bit range and
    // takes type 19 with eight bytes, then 0x00FF0000 as type 4: 2 + 9 + 5 = 16 bytes.
    EXPECT_EQ(bytes,
              QByteArray("\x02\x02"
                         "\x13\x00\x00\x00\xFF\x00\x00\x00\x00"
                         "\x04\x00\x00\xFF\x00",
                         16));
    TMemoryStream stream(bytes);
    TReader reader(stream, 1024);
    TGPColors read {1, 2, 3};
    ReadGPColors(reader, read);
    EXPECT_EQ(read, colors);
}

TEST(PointAndColourArrays, PointsRoundTripAsExtendedFloats)
{
    const TPointFDynArray points {{1.5f, -2.25f}, {1000.125f, 0.1f}};
    const QByteArray bytes = WriteValue([&](TWriter &writer) { WritePointFArray(writer, points); });
    // Count, then type byte 5 and ten bytes per coordinate.
    ASSERT_EQ(bytes.size(), 2 + 4 * 11);
    EXPECT_EQ(uint8_t(bytes[2]), vaExtended);
    TMemoryStream stream(bytes);
    TReader reader(stream, 1024);
    TPointFDynArray read;
    ReadPointFArray(reader, read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].X, 1000.125f);
    EXPECT_EQ(read[1].Y, 0.1f);
    EXPECT_EQ(read[0].Y, -2.25f);
}

TEST(PointAndColourArrays, ACountBeyondTheStreamIsAReadErrorAndKeepsTheArray)
{
    // The count says 0x7FFFFFFF entries and one follows. Reading has to fail before the target is
    // resized or cleared, since the old entry must still be there.
    TMemoryStream stream(QByteArray("\x04\xFF\xFF\xFF\x7F\x02\x01", 7));
    TReader reader(stream, 1024);
    TGPColors colors {7};
    EXPECT_THROW(ReadGPColors(reader, colors), EReadError);
    EXPECT_EQ(colors, TGPColors {7});
}

// To is the index the entry has afterwards, counted once it has been taken out. Moving 1 to 3
// leaves A, C, D and puts B at index 3, the end; moving 3 to 1 puts D between A and B.
struct MoveCase
{
    int32_t From;
    int32_t To;
    TGPColors Expected;
};

class ColourMove : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(ColourMove, PutsTheEntryAtItsNewPlace)
{
    TGPColors colors {0xA, 0xB, 0xC, 0xD};
    GPColorsMove(colors, GetParam().From, GetParam().To);
    EXPECT_EQ(colors, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table,
                         ColourMove,
                         ::testing::Values(MoveCase {1, 3, {0xA, 0xC, 0xD, 0xB}},
                                           MoveCase {3, 1, {0xA, 0xD, 0xB, 0xC}},
                                           MoveCase {0, 0, {0xA, 0xB, 0xC, 0xD}},
                                           MoveCase {0, 3, {0xB, 0xC, 0xD, 0xA}}));

TEST(ColourEditing, InsertDeleteAndBadIndexes)
{
    TGPColors colors;
    GPColorsAdd(colors, 1);
    GPColorsAdd(colors, 3);
    GPColorsInsert(colors, 2, 1);
    GPColorsInsert(colors, 4, 3);
    EXPECT_EQ(colors, (TGPColors {1, 2, 3, 4}));
    GPColorsDelete(colors, 0);
    EXPECT_EQ(colors, (TGPColors {2, 3, 4}));
    // With three entries, 3 is one past the last that can be deleted, and 4 is one past the last
    // place to insert. A failed call must leave the entries as they were.
    EXPECT_THROW(GPColorsDelete(colors, 3), EListError);
    EXPECT_THROW(GPColorsInsert(colors, 9, 4), EListError);
    EXPECT_THROW(GPColorsMove(colors, -1, 0), EListError);
    EXPECT_EQ(colors, (TGPColors {2, 3, 4}));
}

struct ExtensionCase
{
    const char *FileName;
    QByteArray Signature; // empty: the save fails
};

class SaveByExtension : public ::testing::TestWithParam<ExtensionCase>
{
};

TEST_P(SaveByExtension, ChoosesTheFormatFromTheExtension)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(GetParam().FileName));
    auto bitmap = BlockBitmap();
    const Status status = SaveBitmapByExt(path, bitmap.get());
    if (GetParam().Signature.isEmpty()) {
        EXPECT_NE(status, Ok);
        return;
    }
    ASSERT_EQ(status, Ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(GetParam().Signature));
    const QImage decoded = QImage::fromData(bytes);
    ASSERT_EQ(decoded.size(), QSize(16, 4));
    // Quality 100 keeps a JPEG's flat blocks close to their colours.
    EXPECT_LE(Distance(decoded.pixel(1, 1), BlockColors[0]), 12);
}

// Case does not matter, and an unknown or missing extension falls back to BMP. Only .ico fails, as
// there is no icon encoder to find. The tests are named by index because the file names contain
// dots.
INSTANTIATE_TEST_SUITE_P(Table,
                         SaveByExtension,
                         ::testing::Values(ExtensionCase {"a.png", "\x89PNG"},
                                           ExtensionCase {"b.JPEG", "\xFF\xD8\xFF"},
                                           ExtensionCase {"c.jpg", "\xFF\xD8\xFF"},
                                           ExtensionCase {"d.TIFF", QByteArray("II*\0", 4)},
                                           ExtensionCase {"e.tif", QByteArray("II*\0", 4)},
                                           ExtensionCase {"f.gif", "GIF8"},
                                           ExtensionCase {"g.xyz", "BM"},
                                           ExtensionCase {"h", "BM"},
                                           ExtensionCase {"i.ico", {}}),
                         [](const auto &info) { return std::to_string(info.index); });

TEST(SaveByExtension, JpegInCapitalsIsWrittenAtFullQuality)
{
    QTemporaryDir folder;
    auto bitmap = BlockBitmap();
    ASSERT_EQ(SaveBitmapByExt(folder.filePath("x.JPG"), bitmap.get()), Ok);
    ASSERT_EQ(SaveBitmapJpeg(folder.filePath("y.jpg"), bitmap.get(), 100), Ok);
    // The control: if quality 30 gave the same bytes as 100, the match between x.JPG and y.jpg
    // would say nothing about the quality.
    ASSERT_EQ(SaveBitmapJpeg(folder.filePath("z.jpg"), bitmap.get(), 30), Ok);
    auto bytesOf = [&](const char *name) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    EXPECT_EQ(bytesOf("x.JPG"), bytesOf("y.jpg"));
    EXPECT_NE(bytesOf("x.JPG"), bytesOf("z.jpg"));
}

TEST(Encoders, AreFoundByMimeTypeIgnoringCase)
{
    TGUID clsid;
    EXPECT_GE(FindEncoder("IMAGE/PNG", clsid), 0);
    EXPECT_EQ(clsid, CodecClsidPNG);
    EXPECT_EQ(JpegEncoderId(), CodecClsidJPEG);
    // Filled with a known value beforehand, to see that a failed search returns -1 and leaves the
    // caller's id alone.
    TGUID untouched = CodecClsidBMP;
    EXPECT_EQ(FindEncoder("image/x-icon", untouched), -1);
    EXPECT_EQ(untouched, CodecClsidBMP);
    EXPECT_TRUE(IconEncoderId().isNull());
}

TEST(MyPicture, KeepsACopyAndIgnoresOtherSources)
{
    auto bitmap = BlockBitmap();
    TMyPicture picture;
    EXPECT_TRUE(picture.Empty());
    picture.SetImage(bitmap.get());
    EXPECT_EQ(picture.Width(), 16);
    EXPECT_EQ(picture.Height(), 4);
    // The original is changed after it was handed over; the picture still shows red, so it holds
    // pixels of its own.
    bitmap->SetPixel(0, 0, 0xFF123456);
    EXPECT_EQ(PixelAt(*picture.Image(), 0, 0), BlockColors[0]);

    const QImage platformBitmap(4, 4, QImage::Format_ARGB32);
    // A QImage is not a source that Assign takes. The picture is kept, and the width stays 16
    // instead of becoming 4 or 0.
    picture.Assign(&platformBitmap);
    EXPECT_EQ(picture.Width(), 16);

    TMyPicture other;
    other.Assign(&picture);
    EXPECT_EQ(other.Width(), 16);
    // A null of the picture type is different from a foreign source: it empties the picture.
    other.Assign(static_cast<const TMyPicture *>(nullptr));
    EXPECT_TRUE(other.Empty());
    EXPECT_FALSE(other.HasData());
}

TEST(MyPicture, DataOfAMemoryBitmapIsABmpFileAndReadsBack)
{
    auto bitmap = BlockBitmap();
    TMyPicture picture;
    picture.SetImage(bitmap.get());
    QBuffer data;
    data.open(QIODevice::ReadWrite);
    // Without a source file there is no kind to keep, and WriteData falls back to BMP, where
    // WriteBitmapBinaryAs with pkDetect would write nothing.
    picture.WriteData(data);
    EXPECT_TRUE(data.data().startsWith("BM"));
    TMyPicture read;
    // No seek in between: the pair has to work without the caller rewinding the buffer.
    read.ReadData(data);
    ASSERT_FALSE(read.Empty());
    EXPECT_EQ(read.Width(), 16);
    EXPECT_EQ(PixelAt(*read.Image(), 5, 1), BlockColors[1]);
}

TEST(TiffImage, LoadsAndSavesTiffFiles)
{
    TTiffImage tiff;
    tiff.Bitmap = QImage(6, 3, QImage::Format_ARGB32);
    tiff.Bitmap.fill(QColor(10, 200, 30));
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    tiff.SaveToStream(file);
    EXPECT_TRUE(file.data().startsWith(QByteArray("II*\0", 4)));
    file.seek(0);
    TTiffImage read;
    read.LoadFromStream(file);
    ASSERT_EQ(read.Bitmap.size(), QSize(6, 3));
    EXPECT_EQ(read.Bitmap.pixel(2, 1), qRgb(10, 200, 30));
}

struct PlatformFormatCase
{
    PixelFormat Format;
    TPixelFormat Expected;
};

class PlatformFormats : public ::testing::TestWithParam<PlatformFormatCase>
{
};

TEST_P(PlatformFormats, FollowTheTable)
{
    EXPECT_EQ(PlatformPixelFormat(GetParam().Format), GetParam().Expected);
}

// In these values the second byte from the right is the depth in bits: 0x30803 has 08 and gives
// pf8bit, 0x21808 has 18, which is 24. Depth alone does not decide at 32 bits (0x20): 0x26200A
// gives pf32bit, but 0x22009 and 0xE200B give pfCustom.
INSTANTIATE_TEST_SUITE_P(Table,
                         PlatformFormats,
                         ::testing::Values(PlatformFormatCase {0x30101, pf1bit},
                                           PlatformFormatCase {0x30402, pf4bit},
                                           PlatformFormatCase {0x30803, pf8bit},
                                           PlatformFormatCase {0x21005, pf16bit},
                                           PlatformFormatCase {0x21006, pf16bit},
                                           PlatformFormatCase {0x101004, pf16bit},
                                           PlatformFormatCase {0x21808, pf24bit},
                                           PlatformFormatCase {0x26200A, pf32bit},
                                           PlatformFormatCase {0x22009, pfCustom},
                                           PlatformFormatCase {0xE200B, pfCustom}));

TEST(Resources, AMissingResourceIsReported)
{
    EXPECT_EQ(ResourcePath("Vorschau", RT_RCDATA), QStringLiteral(":/RCDATA/VORSCHAU"));
    EXPECT_THROW(LoadResourceGPBitmap("GIBTESNICHT", RT_RCDATA), Exception);
}

// ----- pictures on the surface -----

// A 12 x 4 picture of three 4 x 4 blocks: pure white, the lower end of the key, just below it.
constexpr ARGB KeyColors[3] = {0xFFFFFFFF, 0xFFF0F0F0, 0xFFEFF0F0};

std::unique_ptr<TGPBitmap> KeyBitmap()
{
    auto bitmap = std::make_unique<TGPBitmap>(12, 4, PixelFormat32bppARGB);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x)
            bitmap->SetPixel(x, y, KeyColors[x / 4]);
    return bitmap;
}

// Far from the key and from the three block colours, so it shows wherever a block was taken out.
constexpr ARGB Background = 0xFFFF0000;

struct KeyCase
{
    // Handed on as the last argument of DrawImage; without a source rectangle it makes the key
    // change the picture itself.
    bool WMS;
    bool WithSourceRect;
};

class KeyedDrawing : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyedDrawing, TakesOutNearWhiteOnly)
{
    auto picture = KeyBitmap();
    TGPBitmap target(12, 4, PixelFormat32bppARGB);
    {
        TMyGraphics graphics(&target);
        graphics.Clear(Background);
        const TGPRectF destination {0, 0, 12, 4};
        // Of the two flags before WMS the first switches on the key and the second grey.
        const Status status = GetParam().WithSourceRect
            ? graphics.DrawImage(picture.get(), destination, TGPRectF {0, 0, 12, 4}, UnitPixel,
                                 true, false, GetParam().WMS)
            : graphics.DrawImage(picture.get(), destination, true, false, GetParam().WMS);
        EXPECT_EQ(status, Ok);
    }
    EXPECT_EQ(PixelAt(target, 1, 1), Background);
    EXPECT_EQ(PixelAt(target, 5, 2), Background);
    EXPECT_EQ(PixelAt(target, 9, 2), KeyColors[2]);
    // Only keying in place takes the near-white pixels out of the picture itself for good (the
    // overload with a source rectangle keys in place only on old versions of the layer).
    const bool keyedInPlace = GetParam().WMS && !GetParam().WithSourceRect;
    EXPECT_EQ(PixelAt(*picture, 1, 1) >> 24, keyedInPlace ? 0u : 0xFFu);
    EXPECT_EQ(PixelAt(*picture, 5, 1) >> 24, keyedInPlace ? 0u : 0xFFu);
    EXPECT_EQ(PixelAt(*picture, 9, 1), KeyColors[2]);
}

INSTANTIATE_TEST_SUITE_P(Table,
                         KeyedDrawing,
                         ::testing::Values(KeyCase {false, false},
                                           KeyCase {true, false},
                                           KeyCase {false, true},
                                           KeyCase {true, true}),
                         [](const auto &info) {
                             return std::string(info.param.WMS ? "InPlace" : "WhileDrawing")
                                 + (info.param.WithSourceRect ? "SourceRect" : "");
                         });

TEST(GreyedDrawing, WeighsRedGreenAndBlue)
{
    // Pure red, and a grey that the skip-greys flag leaves alone.
    auto picture = std::make_unique<TGPBitmap>(8, 4, PixelFormat32bppARGB);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            picture->SetPixel(x, y, x < 4 ? 0xFFFF0000 : 0xFF808080);
    for (const bool wms : {false, true}) {
        TGPBitmap target(8, 4, PixelFormat32bppARGB);
        {
            TMyGraphics graphics(&target);
            graphics.Clear(0xFF0000FF);
            EXPECT_EQ(graphics.DrawImage(picture.get(), TGPRectF {0, 0, 8, 4}, false, true, wms),
                      Ok);
        }
        // 0.3 x 255 = 76.5
        EXPECT_LE(Distance(PixelAt(target, 1, 1), 0xFF4C4C4C), 1) << wms;
        EXPECT_LE(Distance(PixelAt(target, 6, 2), 0xFF808080), 1) << wms;
    }
    TGPBitmap target(8, 4, PixelFormat32bppARGB);
    {
        TMyGraphics graphics(&target);
        EXPECT_EQ(graphics.DrawImage(picture.get(), TGPRect {0, 0, 8, 4}, true), Ok);
    }
    EXPECT_LE(Distance(PixelAt(target, 2, 2), 0xFF4C4C4C), 1);
}

TEST(GreyedDrawing, KeyedAndGreyTogether)
{
    auto picture = KeyBitmap();
    // Blue lies outside the key, so this is the pixel that shows the grey step in a picture that
    // is also keyed.
    picture->SetPixel(10, 1, 0xFF0000FF);
    TGPBitmap target(12, 4, PixelFormat32bppARGB);
    {
        TMyGraphics graphics(&target);
        graphics.Clear(Background);
        graphics.DrawImage(picture.get(), TGPRectF {0, 0, 12, 4}, true, true, false);
    }
    EXPECT_EQ(PixelAt(target, 1, 1), Background);
    // 0.11 x 255 = 28
    EXPECT_LE(Distance(PixelAt(target, 10, 1), 0xFF1C1C1C), 1);
}

TEST(SurfacePictures, WithoutABitmapNothingIsDrawn)
{
    TGPBitmap target(4, 4, PixelFormat32bppARGB);
    TMyGraphics graphics(&target);
    EXPECT_EQ(graphics.DrawImage(nullptr, TGPRectF {0, 0, 4, 4}, true, true, true),
              InvalidParameter);
    EXPECT_EQ(graphics.DrawImage(nullptr, TGPRectF {0, 0, 4, 4}, TGPRectF {0, 0, 1, 1}, UnitPixel,
                                 false, false, false),
              InvalidParameter);
}

TEST(SurfacePictures, PaintImageFitsAndReportsTheRectangle)
{
    TGPBitmap square(100, 100, PixelFormat32bppARGB);
    {
        TGPGraphics fill(&square);
        fill.Clear(0xFF00FF00);
    }
    TGPBitmap target(200, 100, PixelFormat32bppARGB);
    TMyGraphics graphics(&target);
    graphics.Clear(0xFF000000);
    // The factor is the smaller of 200 / 100 and 100 / 100, so the square stays 100 wide and is
    // centred: (200 - 100) / 2 = 50.
    const TGPRectF drawn = graphics.PaintImage(&square, TGPRectF {0, 0, 200, 100});
    EXPECT_EQ(drawn.X, 50);
    EXPECT_EQ(drawn.Y, 0);
    EXPECT_EQ(drawn.Width, 100);
    EXPECT_EQ(drawn.Height, 100);
    EXPECT_EQ(PixelAt(target, 40, 50), 0xFF000000);
    EXPECT_EQ(PixelAt(target, 60, 50), 0xFF00FF00);
    EXPECT_EQ(PixelAt(target, 160, 50), 0xFF000000);

    // Here the width limits: 40 / 100 gives a square of 40, and (80 - 40) / 2 = 20 is the top.
    const IRectF shared = graphics.PaintImage(&square, TRectF::Create(0.f, 0.f, 40.f, 80.f));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->GetY(), 20);
    EXPECT_EQ(shared->GetWidth(), 40);

    graphics.Clear(0xFF000000);
    EXPECT_EQ(graphics.DrawScaledImage(&square, TGPRect {0, 0, 100, 50}), Ok);
    EXPECT_EQ(PixelAt(target, 20, 25), 0xFF000000);
    EXPECT_EQ(PixelAt(target, 50, 25), 0xFF00FF00);
    EXPECT_EQ(PixelAt(target, 80, 25), 0xFF000000);
}

// ----- pixel operations -----

TEST(PixelOperations, ColourRangeToTransparentTestsEachChannel)
{
    TGPBitmap bitmap(4, 1, PixelFormat32bppARGB);
    bitmap.SetPixel(0, 0, 0xFFFFFFFF);
    bitmap.SetPixel(1, 0, 0xFFF0F0F0);
    bitmap.SetPixel(2, 0, 0xFFEFF0F0);
    bitmap.SetPixel(3, 0, 0xFFF0F0EF);
    // Every channel must lie in the range by itself: the third pixel fails by red alone, the
    // fourth by blue alone. A match only loses its alpha, so the colour below stays readable.
    EXPECT_TRUE(ColorRangeToTransparent(&bitmap, NearWhiteLow, NearWhiteHigh));
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0x00FFFFFFu);
    EXPECT_EQ(PixelAt(bitmap, 1, 0), 0x00F0F0F0u);
    EXPECT_EQ(PixelAt(bitmap, 2, 0), 0xFFEFF0F0u);
    EXPECT_EQ(PixelAt(bitmap, 3, 0), 0xFFF0F0EFu);
}

struct GreyCase
{
    ARGB Pixel;
    ARGB Expected;
};

class RangeToTransparentGrey : public ::testing::TestWithParam<GreyCase>
{
};

TEST_P(RangeToTransparentGrey, GreysThePixelsOutsideTheRange)
{
    TGPBitmap bitmap(1, 1, PixelFormat32bppARGB);
    bitmap.SetPixel(0, 0, GetParam().Pixel);
    // Red 255 contributes 84 here, more than the 76.5 in DrawImage, so the shares can add up to
    // more than 255 and need the cap.
    EXPECT_TRUE(ColorRangeToTransparentGrey(&bitmap, NearWhiteLow, NearWhiteHigh, true));
    EXPECT_EQ(PixelAt(bitmap, 0, 0), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    RangeToTransparentGrey,
    ::testing::Values(GreyCase {0xFFFFFFC8, 0xFFFFFFFF}, // 84 + 150 + 22 = 256, capped
                      GreyCase {0xFF0A141E, 0xFF121212}, // 3 + 12 + 3 = 18
                      GreyCase {0x80FF0000, 0x80545454}, // alpha stays: 84
                      GreyCase {0xFF000032, 0xFF060606}, // 0.11 x 50 = 5.5: to the even 6
                      GreyCase {0xFFF5F5F5, 0x00F5F5F5})); // in the range: keyed, not greyed

TEST(PixelOperations, ColourRangeOnANonBitmapFails)
{
    // A width of 0 gives an object without a picture, which has to be turned down like null.
    TGPBitmap failed(0, 1, PixelFormat32bppARGB);
    EXPECT_FALSE(ColorRangeToTransparent(&failed, 0, 0xFFFFFFFF));
    EXPECT_FALSE(ColorRangeToTransparentGrey(nullptr, 0, 0xFFFFFFFF, true));
}

TEST(PixelOperations, AlphaMaskTilesFollowTheTenMegabyteRule)
{
    const TGPSize small = AlphaMaskTileSize(1000, 1000);
    EXPECT_EQ(small.Width, 1000);
    EXPECT_EQ(small.Height, 1000);
    // At four bytes a pixel this is 16000000 bytes, above 10 MB (10485760). The expected side is
    // 2000 x 10485760 / 16000000 = 1310.72, rounded to 1311. The smaller bitmap needs 4000000
    // bytes and stays in one piece.
    const TGPSize large = AlphaMaskTileSize(2000, 2000);
    EXPECT_EQ(large.Width, 1311);
    EXPECT_EQ(large.Height, 1311);
}

TEST(PixelOperations, AlphaMaskInTilesMatchesAPlainPass)
{
    // Large enough to be split: a tile has 1311 pixels a side, which leaves 689 for the next one.
    const int side = 2000;
    TGPBitmap mask(side, side, PixelFormat32bppARGB);
    TGPBitmap bitmap(side, side, PixelFormat32bppARGB);
    // Mask red and bitmap alpha vary so that both sides of the minimum occur on every tile edge.
    QImage maskPixels(side, side, QImage::Format_ARGB32);
    QImage bitmapPixels(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        auto *maskRow = reinterpret_cast<QRgb *>(maskPixels.scanLine(y));
        auto *bitmapRow = reinterpret_cast<QRgb *>(bitmapPixels.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Green and blue are a constant 9, so a mask read from the wrong channel would show up
            // in the comparison.
            maskRow[x] = qRgba((x * 7 + y * 3) & 0xFF, 9, 9, 255);
            bitmapRow[x] = qRgba(30, 60, 90, (x * 5 + y * 11) & 0xFF);
        }
    }
    // Copies whole rows, which is far quicker than four million SetPixel calls. Only the visible
    // part of a row is copied, because the stride of the locked bits may differ from the QImage's.
    // A failed lock only leaves this lambda, not the test.
    auto copyIn = [&](TGPBitmap &target, const QImage &pixels) {
        BitmapData data;
        ASSERT_EQ(target.LockBits(TGPRect {0, 0, side, side}, ImageLockModeWrite,
                                  PixelFormat32bppARGB, data),
                  Ok);
        for (int y = 0; y < side; ++y)
            memcpy(static_cast<uint8_t *>(data.Scan0) + qptrdiff(y) * data.Stride,
                   pixels.constScanLine(y), size_t(side) * 4);
        target.UnlockBits(data);
    };
    copyIn(mask, maskPixels);
    copyIn(bitmap, bitmapPixels);
    ApplyAlphaMask(&mask, &bitmap);
    BitmapData data;
    ASSERT_EQ(
        bitmap.LockBits(TGPRect {0, 0, side, side}, ImageLockModeRead, PixelFormat32bppARGB, data),
        Ok);
    int wrong = 0;
    for (int y = 0; y < side; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(static_cast<uint8_t *>(data.Scan0)
                                                         + qptrdiff(y) * data.Stride);
        for (int x = 0; x < side; ++x) {
            // The mask can only lower the alpha: at x = 100, y = 0 the bitmap has 244 and the mask
            // 188, so 188 is expected. Red has to stay 30.
            const int expected = std::min((x * 5 + y * 11) & 0xFF, (x * 7 + y * 3) & 0xFF);
            if (qAlpha(row[x]) != expected || qRed(row[x]) != 30)
                ++wrong;
        }
    }
    bitmap.UnlockBits(data);
    EXPECT_EQ(wrong, 0);
}

TEST(PixelOperations, ClearAlphaWhereOpaqueReadsTheFourthByte)
{
    QImage platform(3, 1, QImage::Format_ARGB32);
    platform.setPixel(0, 0, qRgba(1, 2, 3, 255));
    // One step short of opaque is enough to be left alone; only 255 clears the alpha.
    platform.setPixel(1, 0, qRgba(1, 2, 3, 254));
    platform.setPixel(2, 0, qRgba(1, 2, 3, 0));
    TGPBitmap bitmap(3, 1, PixelFormat32bppARGB);
    for (int x = 0; x < 3; ++x)
        bitmap.SetPixel(x, 0, 0xFF102030);
    ClearAlphaWhereOpaque(platform, &bitmap);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0x00102030u);
    EXPECT_EQ(PixelAt(bitmap, 1, 0), 0xFF102030u);
    EXPECT_EQ(PixelAt(bitmap, 2, 0), 0xFF102030u);

    // A bitmap of 24 bits has no fourth byte: nothing changes.
    TGPBitmap untouched(3, 1, PixelFormat32bppARGB);
    untouched.SetPixel(0, 0, 0xFF102030);
    ClearAlphaWhereOpaque(platform.convertToFormat(QImage::Format_RGB888), &untouched);
    EXPECT_EQ(PixelAt(untouched, 0, 0), 0xFF102030u);
}

TEST(PixelOperations, CopyColorWhereVisibleKeepsTheTargetsAlpha)
{
    TGPBitmap source(2, 1, PixelFormat32bppARGB);
    source.SetPixel(0, 0, 0x11AABBCC);
    source.SetPixel(1, 0, 0x11AABBCC);
    TGPBitmap target(2, 1, PixelFormat32bppARGB);
    target.SetPixel(0, 0, 0x80010203);
    target.SetPixel(1, 0, 0x00010203);
    // The target's alpha decides: at 0x80 the pixel takes the colour AABBCC but keeps its alpha,
    // at 0 it stays as it is. The source's alpha of 0x11 plays no part.
    CopyColorWhereVisible(&source, &target);
    EXPECT_EQ(PixelAt(target, 0, 0), 0x80AABBCCu);
    EXPECT_EQ(PixelAt(target, 1, 0), 0x00010203u);
}

TEST(PixelOperations, CreateFittedBitmapCentresAndLeavesTransparentWhite)
{
    TGPBitmap wide(200, 100, PixelFormat32bppARGB);
    {
        TGPGraphics fill(&wide);
        fill.Clear(0xFF0000FF);
    }
    // The factor is the smaller of 50 / 200 and 50 / 100, which makes the picture 50 x 25 and
    // leaves 12.5 rows above and below.
    std::unique_ptr<TGPBitmap> fitted = CreateFittedBitmap(&wide, 50, 50);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->GetWidth(), 50u);
    EXPECT_EQ(fitted->GetPixelFormat(), PixelFormat32bppARGB);
    // Drawn into (0, 12.5, 50, 25).
    EXPECT_EQ(PixelAt(*fitted, 25, 5), 0x00FFFFFFu);
    EXPECT_EQ(PixelAt(*fitted, 25, 11), 0x00FFFFFFu);
    EXPECT_EQ(PixelAt(*fitted, 25, 14), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(*fitted, 0, 25), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(*fitted, 25, 35), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(*fitted, 25, 38), 0x00FFFFFFu);
    // Halfway rows 12 and 37 are partly covered.
    const ARGB edge = PixelAt(*fitted, 25, 12);
    EXPECT_GT(edge >> 24, 0x40u);
    EXPECT_LT(edge >> 24, 0xC0u);
}

TEST(PixelOperations, DrawPathOnBitmapStrokesInPixels)
{
    TGPBitmap bitmap(20, 20, PixelFormat32bppARGB);
    TGPGraphicsPath path;
    // With a width of 4 the stroke covers rows 8 to 11, so row 10 is full and row 3 stays
    // transparent.
    path.AddLine(2.0f, 10.0f, 18.0f, 10.0f);
    TGPPen pen(0xFFFF0000, 4.0f);
    DrawPathOnBitmap(&bitmap, &pen, &path);
    EXPECT_EQ(PixelAt(bitmap, 10, 10), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(bitmap, 10, 3) >> 24, 0u);
}

TEST(PlatformBitmap, GPImageToBitmapDrawsAtTheImagesSizeAndFormat)
{
    auto picture = BlockBitmap();
    // Starts with another size and format, so the test sees both replaced.
    QImage platform(3, 3, QImage::Format_RGB32);
    GPImageToBitmap(platform, picture.get(), pfCustom);
    ASSERT_EQ(platform.size(), QSize(16, 4));
    EXPECT_EQ(platform.format(), QImage::Format_ARGB32);
    EXPECT_EQ(platform.pixel(9, 2), QRgb(BlockColors[2]));
    GPImageToBitmap(platform, picture.get(), pf24bit);
    EXPECT_EQ(platform.depth(), 24);
    EXPECT_EQ(platform.pixel(5, 2), QRgb(BlockColors[1]));
}

} // namespace
