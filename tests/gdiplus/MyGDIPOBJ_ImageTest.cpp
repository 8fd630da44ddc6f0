#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_ImageNative.h"

#include "base/MemoryStream.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRect>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

using namespace opv;

namespace {

ARGB PixelOf(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y).rgba();
}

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

// A bitmap with four colour quadrants, so orientation and colour errors both show.
std::unique_ptr<TGPBitmap> QuadrantBitmap(PixelFormat format, bool translucent)
{
    auto bitmap = std::make_unique<TGPBitmap>(16, 8, format);
    const ARGB colors[4]
        = {0xFFC83214, 0xFF1E8C3C, 0xFF2846D2, translucent ? 0x80F0E6C8 : 0xFFF0E6C8};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            bitmap->SetPixel(x, y, colors[(y >= 4 ? 2 : 0) + (x >= 8 ? 1 : 0)]);
    return bitmap;
}

QByteArray EncodeWithQt(const QImage &image, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format;
    return buffer.data();
}

QByteArray Saved(TGPImage &image, const TGUID &clsid, const EncoderParameters *parameters = nullptr)
{
    TMemoryStream stream;
    EXPECT_EQ(image.Save(&stream, clsid, parameters), Ok);
    return stream.Bytes();
}

EncoderParameters LongParameter(const TGUID &guid, uint32_t *value)
{
    EncoderParameters parameters;
    parameters.Count = 1;
    parameters.Parameter.push_back(
        EncoderParameter {guid, 1, EncoderParameterValueTypeLong, value});
    return parameters;
}

// ----- a tiny EMF built from the documented record layout -----

void Put32(QByteArray &bytes, uint32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void Put16(QByteArray &bytes, uint16_t value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

QByteArray Record(uint32_t type, const std::vector<uint32_t> &words)
{
    QByteArray record;
    Put32(record, type);
    Put32(record, uint32_t(8 + 4 * words.size()));
    for (uint32_t word : words)
        Put32(record, word);
    return record;
}

// A 100 x 50 pixel picture at 96 dpi with a red rectangle from (10, 10) to (50, 30), optionally
// behind an EMF+ header comment.
QByteArray TinyEmf(bool emfPlusOnly = false, bool withEof = true, bool dual = false)
{
    QByteArray body;
    if (emfPlusOnly || dual) {
        // Comment record: data size, "EMF+", then the EMF+ header record (type 4001 hex, flags 0
        // = not dual, size 28, data size 16, version, flags, logical dpi x and y).
        QByteArray comment;
        Put32(comment, 70);
        Put32(comment, 8 + 4 + 4 + 28);
        Put32(comment, 4 + 28);
        Put32(comment, 0x2B464D45);
        Put16(comment, 0x4001);
        Put16(comment, dual ? 1 : 0);
        Put32(comment, 28);
        Put32(comment, 16);
        Put32(comment, 0xDBC01002);
        Put32(comment, 1);
        Put32(comment, 96);
        Put32(comment, 96);
        body += comment;
    }
    body += Record(39, {1, 0, 0x000000FF, 0}); // solid brush, COLORREF red
    body += Record(37, {1}); // select it
    body += Record(43, {10, 10, 50, 30}); // rectangle
    if (withEof)
        body += Record(14, {0, 16, 20});
    QByteArray header;
    const uint32_t total = uint32_t(88 + body.size());
    Put32(header, 1);
    Put32(header, 88);
    for (int32_t value : {0, 0, 99, 49}) // bounds in pixels, inclusive
        Put32(header, uint32_t(value));
    for (int32_t value : {0, 0, 2646, 1323}) // frame in 1/100 mm: 100 x 50 pixels at 96 dpi
        Put32(header, uint32_t(value));
    Put32(header, 0x464D4520);
    Put32(header, 0x10000);
    Put32(header, total);
    Put32(header, 5);
    Put16(header, 2);
    Put16(header, 0);
    Put32(header, 0);
    Put32(header, 0);
    Put32(header, 0);
    Put32(header, 1920); // device 1920 x 1080 pixels ...
    Put32(header, 1080);
    Put32(header, 508); // ... on 508 x 285.75 mm: 96 dpi
    Put32(header, 286);
    return header + body;
}

// The picture of TinyEmf behind a header with every optional part the format has: the pixel
// format's fields and the size in micrometres (108 bytes), the description "Test", NUL, "Bild",
// two NULs (11 characters at 108), a pixel format descriptor (40 bytes at 132); its end record
// holds a palette of two entries. Without the drawing only the end record follows.
QByteArray EmfWithEveryHeaderPart(bool drawing = true)
{
    QByteArray body;
    if (drawing) {
        body += Record(39, {1, 0, 0x000000FF, 0});
        body += Record(37, {1});
        body += Record(43, {10, 10, 50, 30});
    }
    body += Record(14, {2, 16, 0x000000FF, 0x0000FF00, 28});
    QByteArray header;
    Put32(header, 1);
    Put32(header, 172);
    for (int32_t value : {0, 0, 99, 49, 0, 0, 2646, 1323})
        Put32(header, uint32_t(value));
    for (uint32_t value : {0x464D4520u, 0x10000u, uint32_t(172 + body.size()), 5u})
        Put32(header, value);
    Put16(header, 2);
    Put16(header, 0);
    for (uint32_t value :
         {11u, 108u, 2u, 1920u, 1080u, 508u, 286u, 40u, 132u, 0u, 508000u, 285750u})
        Put32(header, value);
    for (const char16_t c : std::u16string_view(u"Test\0Bild\0\0", 11))
        Put16(header, uint16_t(c));
    Put16(header, 0);
    Put16(header, 40); // the descriptor's size and version, the rest of it zero
    Put16(header, 1);
    header += QByteArray(36, '\0');
    return header + body;
}

QImage Canvas(int width, int height)
{
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

} // namespace

// ----- encoders -----

TEST(ImageEncoders, ListThePublishedEncodersWithTheirMimeTypes)
{
    uint32_t count = 0;
    uint32_t size = 0;
    ASSERT_EQ(GetImageEncodersSize(count, size), Ok);
    std::vector<ImageCodecInfo> encoders(count);
    ASSERT_EQ(GetImageEncoders(count, size, encoders.data()), Ok);
    QStringList mimeTypes;
    for (const ImageCodecInfo &info : encoders)
        mimeTypes << info.MimeType;
    EXPECT_EQ(mimeTypes,
              QStringList({"image/bmp", "image/jpeg", "image/gif", "image/tiff", "image/png"}));
    EXPECT_EQ(encoders[4].Clsid, QUuid("{557cf406-1a04-11d3-9a73-0000f81ef32e}"));
    EXPECT_EQ(encoders[1].FormatID, QUuid("{b96b3cae-0728-11d3-9d7b-0000f81ef32e}"));
    EXPECT_EQ(GetImageEncoders(count - 1, size, encoders.data()), GenericError);
}

TEST(ImageEncoders, UnknownEncoderAndBadQualityAreRefused)
{
    auto bitmap = QuadrantBitmap(PixelFormat32bppARGB, false);
    TMemoryStream stream;
    EXPECT_EQ(bitmap->Save(&stream, QUuid::createUuid()), UnknownImageFormat);
    uint32_t quality = 101;
    const EncoderParameters parameters = LongParameter(EncoderQuality, &quality);
    EXPECT_EQ(bitmap->Save(&stream, CodecClsidJPEG, &parameters), InvalidParameter);
    EXPECT_EQ(bitmap->GetLastStatus(), InvalidParameter);
}

class SavedResolutionTest : public ::testing::TestWithParam<std::pair<float, int32_t>>
{
};

// The pixels per metre the BMP header holds (offset 38): a resolution too large for the field is
// left out, so the picture keeps a plain positive one.
TEST_P(SavedResolutionTest, FitsTheFileOrIsLeftOut)
{
    TGPBitmap bitmap(4, 4, PixelFormat24bppRGB);
    ASSERT_EQ(bitmap.SetResolution(GetParam().first, GetParam().first), Ok);
    const QByteArray bmp = Saved(bitmap, CodecClsidBMP);
    ASSERT_GE(bmp.size(), 46);
    const int32_t perMetreX = qFromLittleEndian<int32_t>(bmp.constData() + 38);
    const int32_t perMetreY = qFromLittleEndian<int32_t>(bmp.constData() + 42);
    if (GetParam().second > 0) {
        EXPECT_EQ(perMetreX, GetParam().second);
    } else {
        EXPECT_GT(perMetreX, 0);
        EXPECT_LT(perMetreX, 100000);
    }
    EXPECT_EQ(perMetreY, perMetreX);
}

INSTANTIATE_TEST_SUITE_P(Resolutions,
                         SavedResolutionTest,
                         ::testing::Values(std::pair {300.0f, 11811},
                                           std::pair {1e10f, 0},
                                           std::pair {1e30f, 0},
                                           std::pair {std::numeric_limits<float>::infinity(), 0}));

TEST(ImageEncoders, JpegQualityChangesTheSize)
{
    TGPBitmap bitmap(64, 64, PixelFormat24bppRGB);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            bitmap.SetPixel(x, y, 0xFF000000u | uint32_t((x * 37) ^ (y * 91)) * 0x010203u);
    uint32_t low = 10;
    uint32_t high = 95;
    const EncoderParameters lowParameters = LongParameter(EncoderQuality, &low);
    const EncoderParameters highParameters = LongParameter(EncoderQuality, &high);
    EXPECT_LT(Saved(bitmap, CodecClsidJPEG, &lowParameters).size(),
              Saved(bitmap, CodecClsidJPEG, &highParameters).size());
    EXPECT_GT(bitmap.GetEncoderParameterListSize(CodecClsidJPEG), 0u);
}

// ----- round trips -----

struct RoundTripCase
{
    const char *Name;
    TGUID Clsid;
    TGUID RawFormat;
    PixelFormat Source;
    bool Translucent;
    PixelFormat Loaded;
    int Tolerance;
};

class ImageRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(ImageRoundTrip, KeepsPixelsAndReportsFormat)
{
    const RoundTripCase &c = GetParam();
    auto bitmap = QuadrantBitmap(c.Source, c.Translucent);
    const QByteArray bytes = Saved(*bitmap, c.Clsid);
    ASSERT_FALSE(bytes.isEmpty());

    TMemoryStream stream(bytes);
    TGPBitmap loaded(&stream);
    ASSERT_EQ(loaded.GetLastStatus(), Ok);
    EXPECT_EQ(loaded.GetWidth(), 16u);
    EXPECT_EQ(loaded.GetHeight(), 8u);
    EXPECT_EQ(loaded.GetPixelFormat(), c.Loaded);
    TGUID raw;
    loaded.GetRawFormat(raw);
    EXPECT_EQ(raw, c.RawFormat);

    // Qt's own decoder reads the same bytes independently of our loading code.
    const QImage independent = QImage::fromData(bytes);
    ASSERT_FALSE(independent.isNull());
    for (const QPoint point : {QPoint(2, 1), QPoint(13, 2), QPoint(3, 6), QPoint(12, 6)}) {
        ARGB expected = 0;
        bitmap->GetPixel(point.x(), point.y(), expected);
        ARGB actual = 0;
        loaded.GetPixel(point.x(), point.y(), actual);
        EXPECT_LE(Distance(actual, expected), c.Tolerance) << c.Name << " " << point.x();
        EXPECT_LE(Distance(PixelOf(independent, point.x(), point.y()), expected), c.Tolerance)
            << c.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats,
    ImageRoundTrip,
    ::testing::Values(RoundTripCase {"png", CodecClsidPNG, ImageFormatPNG, PixelFormat32bppARGB,
                                     true, PixelFormat32bppARGB, 0},
                      RoundTripCase {"bmp", CodecClsidBMP, ImageFormatBMP, PixelFormat24bppRGB,
                                     false, PixelFormat24bppRGB, 0},
                      // Qt's TIFF reader premultiplies translucent pixels: one step of rounding.
                      RoundTripCase {"tiff", CodecClsidTIFF, ImageFormatTIFF, PixelFormat32bppARGB,
                                     true, PixelFormat32bppARGB, 1},
                      RoundTripCase {"gif", CodecClsidGIF, ImageFormatGIF, PixelFormat32bppARGB,
                                     false, PixelFormat8bppIndexed, 0},
                      RoundTripCase {"jpeg", CodecClsidJPEG, ImageFormatJPEG, PixelFormat24bppRGB,
                                     false, PixelFormat24bppRGB, 12}),
    [](const auto &info) { return std::string(info.param.Name); });

// A 35-byte GIF: a canvas of the given size with one red pixel at (0, 0) on a dark ground.
QByteArray TinyGifOnCanvas(uint16_t width, uint16_t height)
{
    QByteArray gif("GIF89a");
    Put16(gif, width);
    Put16(gif, height);
    gif += QByteArray("\x80\x00\x00"
                      "\x11\x22\x33"
                      "\xEE\x00\x00",
                      9); // two colours
    gif += QByteArray("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
    // LZW with 2-bit codes: clear (4), index 1, end (5).
    gif += QByteArray("\x02\x02\x4C\x01\x00\x3B", 6);
    return gif;
}

class LargeGifCanvasTest : public ::testing::TestWithParam<std::pair<uint16_t, uint16_t>>
{
};

TEST_P(LargeGifCanvasTest, KeepsItsPaletteColoursAndIndexedFormat)
{
    const auto [width, height] = GetParam();
    const QByteArray gif = TinyGifOnCanvas(width, height);
    ASSERT_EQ(gif.size(), 35);
    QImageReader reader(new QBuffer(new QByteArray(gif)));
    reader.device()->open(QIODevice::ReadOnly);
    const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(expected.size(), QSize(width, height));
    ASSERT_EQ(expected.pixel(0, 0), 0xFFEE0000u);

    TMemoryStream stream(gif);
    TGPBitmap bitmap(&stream);
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    EXPECT_EQ(bitmap.GetWidth(), width);
    EXPECT_EQ(bitmap.GetHeight(), height);
    EXPECT_EQ(bitmap.GetPixelFormat(), PixelFormat8bppIndexed);
    for (const QPoint at : {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1),
                            QPoint(width - 1, height - 1), QPoint(width / 2, height / 3)}) {
        ARGB colour = 0;
        ASSERT_EQ(bitmap.GetPixel(at.x(), at.y(), colour), Ok);
        EXPECT_EQ(colour, expected.pixel(at)) << at.x() << "," << at.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Canvases,
                         LargeGifCanvasTest,
                         ::testing::Values(std::pair<uint16_t, uint16_t> {1, 1},
                                           std::pair<uint16_t, uint16_t> {7, 3},
                                           // The largest canvas 35 bytes can fill.
                                           std::pair<uint16_t, uint16_t> {1024, 560}));

// A canvas larger than a GIF's bytes can fill comes from a damaged or hostile file: decoding it
// would compose every frame on hundreds of megabytes for nothing, so it is refused at once. One
// pixel beyond what the bytes can fill is enough.
TEST(GifCanvas, ACanvasBeyondWhatTheBytesCanFillIsRefused)
{
    const QByteArray feindlich = test::GifDotsOnCanvas(28679, 2053, 2);
    ASSERT_EQ(feindlich.size(), 66);
    EXPECT_EQ(GifCanvasSize(feindlich), QSize(28679, 2053));
    const QByteArray knapp = TinyGifOnCanvas(1024, 560);
    EXPECT_EQ(GifFillablePixels(knapp.size()), 1024 * 560);
    for (const auto &[bytes, refused] : {std::pair {feindlich, true},
                                          std::pair {TinyGifOnCanvas(1024, 561), true},
                                          std::pair {knapp, false}}) {
        EXPECT_EQ(GifCanvasBeyondItsBytes(bytes), refused);
        TMemoryStream stream(bytes);
        TGPBitmap bitmap(&stream);
        EXPECT_EQ(bitmap.GetLastStatus() != Ok, refused) << GifCanvasSize(bytes).height();
    }
    EXPECT_FALSE(GifCanvasSize(QByteArray("\x89PNG\r\n\x1a\n", 8)).isValid());
}

// The GIFs fuzzing found (the second with one byte of the frame's data changed): 44 bytes whose
// logical screen is 0 x 1801, with one frame at (512, 0) of 63496 x 62260 pixels. Qt's decoder
// takes the width from the frame and composed 115 megapixels, which took some twenty seconds in
// the fuzzer; the canvas as Qt makes it is refused at once.
TEST(GifCanvas, AScreenOfNoWidthCountsAsFarAsTheFrameReaches)
{
    for (const char *name :
         {"picture-gif-screen-of-no-width.bin", "picture-gif-screen-of-no-width-2.bin"}) {
        SCOPED_TRACE(name);
        const QByteArray found
            = test::ReadFile(test::FixturePath(QStringLiteral("fuzz/") + QLatin1String(name)));
        ASSERT_EQ(found.size(), 44);
        EXPECT_EQ(GifCanvasSize(found), QSize(64008, 1801));
        EXPECT_TRUE(GifCanvasBeyondItsBytes(found));
        EXPECT_TRUE(PictureFill(found).BeyondItsBytes());
        TMemoryStream stream(found);
        TGPBitmap bitmap(&stream);
        EXPECT_NE(bitmap.GetLastStatus(), Ok);
        QBuffer buffer;
        buffer.setData(found);
        buffer.open(QIODevice::ReadOnly);
        const std::unique_ptr<TGPImage> image = TGPImage::FromStream(&buffer);
        EXPECT_TRUE(!image || image->GetLastStatus() != Ok);
    }
}

struct GifFrameCase
{
    const char *Name;
    uint16_t ScreenWidth;
    uint16_t ScreenHeight;
    // The blocks between the screen (with its two colours) and the frame.
    QByteArray Before;
    QRect Frame;
    QSize Canvas;
};

// A GIF of the given screen with two colours, the blocks, and one frame whose first pixel is red.
QByteArray GifWithFrame(const GifFrameCase &Case)
{
    QByteArray gif("GIF89a");
    Put16(gif, Case.ScreenWidth);
    Put16(gif, Case.ScreenHeight);
    gif += QByteArray("\x80\x00\x00"
                      "\x11\x22\x33"
                      "\xEE\x00\x00",
                      9);
    gif += Case.Before;
    gif += QByteArray("\x2C", 1);
    for (const int value : {Case.Frame.left(), Case.Frame.top(), Case.Frame.width(),
                            Case.Frame.height()})
        Put16(gif, uint16_t(value));
    gif += QByteArray("\x00\x02\x02\x4C\x01\x00\x3B", 7);
    return gif;
}

class GifCanvasFromFrameTest : public ::testing::TestWithParam<GifFrameCase>
{
};

// The canvas as Qt's decoder makes it, checked against that decoder: a screen side of 0 reaches
// as far as the first frame, found behind whatever extensions come before it; other sides are the
// screen's, also where Qt's size() disbelieves them. Each picture opens at that size.
TEST_P(GifCanvasFromFrameTest, IsTheCanvasQtDecodes)
{
    const GifFrameCase &c = GetParam();
    const QByteArray gif = GifWithFrame(c);
    EXPECT_EQ(GifCanvasSize(gif), c.Canvas);
    EXPECT_EQ(PictureFill(gif).Declared, c.Canvas);
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    EXPECT_EQ(reader.read().size(), c.Canvas);
    TMemoryStream stream(gif);
    TGPBitmap bitmap(&stream);
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    EXPECT_EQ(bitmap.GetWidth(), uint32_t(c.Canvas.width()));
    EXPECT_EQ(bitmap.GetHeight(), uint32_t(c.Canvas.height()));
    // A frame that starts beyond the canvas leaves nothing of itself to look at.
    if (!QRect(QPoint(0, 0), c.Canvas).contains(c.Frame.topLeft()))
        return;
    ARGB colour = 0;
    ASSERT_EQ(bitmap.GetPixel(c.Frame.left(), c.Frame.top(), colour), Ok);
    EXPECT_EQ(colour, 0xFFEE0000u);
}

const QByteArray GraphicControl("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);

INSTANTIATE_TEST_SUITE_P(
    Headers,
    GifCanvasFromFrameTest,
    ::testing::Values(
        GifFrameCase {"Screen", 20, 10, {}, {0, 0, 20, 10}, {20, 10}},
        GifFrameCase {"NoWidth", 0, 10, {}, {5, 0, 20, 10}, {25, 10}},
        GifFrameCase {"NoHeight", 20, 0, {}, {0, 7, 20, 10}, {20, 17}},
        GifFrameCase {"NoScreen", 0, 0, {}, {7, 3, 1, 1}, {8, 4}},
        // A frame beyond the screen's other side leaves that side alone.
        GifFrameCase {"NoWidthFrameBelow", 0, 4, {}, {2, 9, 3, 3}, {5, 4}},
        GifFrameCase {"BehindExtensions",
                      0,
                      0,
                      GraphicControl + QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19)
                          + QByteArray("\x21\xFE\x03"
                                                     "abc\x02"
                                                     "de\x00",
                                                     10),
                      {3, 2, 4, 1},
                      {7, 3}},
        // Qt reads a graphic control of no bytes as such a block followed by sub-blocks.
        GifFrameCase {"BehindAnEmptyGraphicControl",
                      0,
                      6,
                      QByteArray("\x21\xF9\x00\x00", 4),
                      {4, 0, 2, 1},
                      {6, 6}},
        // More than ten times the frame and above 200: Qt's size() answers 10 x 10, its decoder
        // composes on the screen.
        GifFrameCase {"ScreenFarLargerThanTheFrame", 3000, 10, GraphicControl, {0, 0, 10, 10},
                      {3000, 10}}),
    [](const auto &info) { return std::string(info.param.Name); });

// Stepping through the frames of a GIF in order decodes each frame once, and going back starts
// again from the first.
TEST(GifCanvas, SteppingThroughTheFramesDecodesEachOnce)
{
    const QByteArray gif = test::GifDotsOnCanvas(4, 2, 4);
    TMemoryStream stream(gif);
    TGPBitmap bitmap(&stream);
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    ASSERT_EQ(bitmap.GetFrameCount(FrameDimensionTime), 4u);
    EXPECT_EQ(bitmap.FramesDecoded(), 1u);
    for (uint32_t frame = 0; frame < 4; ++frame) {
        ASSERT_EQ(bitmap.SelectActiveFrame(FrameDimensionTime, frame), Ok);
        // Frame i adds its red pixel at x = i to those before it.
        ARGB colour = 0;
        ASSERT_EQ(bitmap.GetPixel(int32_t(frame), 0, colour), Ok);
        EXPECT_EQ(colour, 0xFFEE0000u) << frame;
    }
    EXPECT_EQ(bitmap.FramesDecoded(), 4u);
    ASSERT_EQ(bitmap.SelectActiveFrame(FrameDimensionTime, 1), Ok);
    EXPECT_EQ(bitmap.FramesDecoded(), 6u);
}

// A GIF of a 4 x 1 canvas with four frames: frame i one pixel at x = i after a graphic control
// extension with the delay (none for a negative delay), frame 1 with damaged data.
QByteArray GifWithDelays(const std::array<int, 4> &Delays)
{
    QByteArray gif("GIF89a");
    Put16(gif, 4);
    Put16(gif, 1);
    gif += QByteArray("\x80\x00\x00\x11\x22\x33\xEE\x00\x00", 9);
    for (int frame = 0; frame < 4; ++frame) {
        if (Delays[size_t(frame)] >= 0) {
            gif += QByteArray("\x21\xF9\x04\x00", 4);
            Put16(gif, uint16_t(Delays[size_t(frame)]));
            gif += QByteArray("\x00\x00", 2);
        }
        gif += QByteArray("\x2C", 1);
        Put16(gif, uint16_t(frame));
        gif += QByteArray("\x00\x00\x01\x00\x01\x00\x00", 7);
        // LZW with 2-bit codes: clear, index 1, end; damaged: clear, then codes not yet defined.
        gif += frame == 1 ? QByteArray("\x02\x02\xFC\x01\x00", 5)
                          : QByteArray("\x02\x02\x4C\x01\x00", 5);
    }
    gif += QByteArray("\x3B", 1);
    return gif;
}

// Opening a GIF decodes its first frame only; the delays of all frames come from the file's
// blocks, each from the control block before its picture (0 without one), also after a frame
// that cannot be decoded.
TEST(GifFrames, OpeningDecodesTheFirstFrameOnlyAndReadsEveryDelayFromTheBlocks)
{
    const QByteArray gif = GifWithDelays({20, 50, 7, -1});
    TMemoryStream stream(gif);
    TGPBitmap bitmap(&stream);
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    ASSERT_EQ(bitmap.GetFrameCount(FrameDimensionTime), 4u);
    EXPECT_EQ(bitmap.FramesDecoded(), 1u);
    const uint32_t size = bitmap.GetPropertyItemSize(PropertyTagFrameDelay);
    ASSERT_EQ(size, sizeof(PropertyItem) + 16);
    std::vector<uint8_t> buffer(size);
    auto *item = reinterpret_cast<PropertyItem *>(buffer.data());
    ASSERT_EQ(bitmap.GetPropertyItem(PropertyTagFrameDelay, size, item), Ok);
    std::array<uint32_t, 4> delays {};
    std::memcpy(delays.data(), item->value, sizeof(delays));
    EXPECT_EQ(delays, (std::array<uint32_t, 4> {20, 50, 7, 0}));
    EXPECT_EQ(bitmap.FramesDecoded(), 1u);
}

// ----- pictures beyond their bytes -----

// A JPEG whose frame declares the size, cut short after the start of its scan.
QByteArray JpegCutDeclaring(uint16_t Width, uint16_t Height)
{
    QByteArray jpeg = test::SmallJpeg(16, 16);
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    qToBigEndian<uint16_t>(Height, jpeg.data() + frame + 5);
    qToBigEndian<uint16_t>(Width, jpeg.data() + frame + 7);
    return jpeg.left(jpeg.indexOf("\xFF\xDA") + 14);
}

// Rows of one colour in runs of 255 pixels, each row ended, then the end of the picture.
QByteArray BmpRle8Rows(int Width, int Height)
{
    QByteArray row;
    for (int left = Width; left > 0; left -= 255)
        row += QByteArray(1, char(std::min(left, 255))) + QByteArray(1, '\x07');
    row += QByteArray(2, '\0');
    return row.repeated(Height) + QByteArray("\x00\x01", 2);
}

struct FillCase
{
    const char *Name;
    QByteArray Bytes;
    QSize Size;
    bool Refused;
};

std::vector<FillCase> FillCases()
{
    QImage mono(4000, 4000, QImage::Format_Mono);
    mono.fill(0);
    QImage grey(2000, 2000, QImage::Format_RGB32);
    grey.fill(0xFF808080u);
    QBuffer tiff;
    tiff.open(QIODevice::WriteOnly);
    QImageWriter writer(&tiff, "tiff");
    writer.setCompression(1); // LZW
    EXPECT_TRUE(writer.write(grey));
    const QByteArray lzwTiff = tiff.data();
    return {
        // The headers the fuzzing found: 851 megabytes declared in 60 and 250 bytes.
        {"wide.bmp", test::BmpFile(5065993, 42, 24, 0, QByteArray(6, '\xFF')), {5065993, 42}, true},
        {"tall.bmp", test::BmpFile(9, 16761964, 24, 0, test::Noise(196, 7)), {9, 16761964}, true},
        // The end of the picture at once: nothing of it is filled.
        {"runs.bmp", test::BmpFile(50000, 42, 8, 1, QByteArray("\x00\x01", 2)), {50000, 42}, true},
        {"cut.jpg", JpegCutDeclaring(1500, 1500), {1500, 1500}, true},
        // The most tightly packed pictures of each coding still open.
        {"uniform.bmp",
         test::BmpFile(2000, 1000, 8, 1, BmpRle8Rows(2000, 1000)),
         {2000, 1000},
         false},
        {"mono.png", EncodeWithQt(mono, "png"), {4000, 4000}, false},
        {"grey.jpg", EncodeWithQt(grey, "jpeg"), {2000, 2000}, false},
        {"grey.tif", lzwTiff, {2000, 2000}, false},
    };
}

// A header that declares more pixels than the file's bytes can fill comes from a damaged or
// hostile file; decoders fill what is missing with a colour of their own, at the cost of
// hundreds of megabytes. Each format is refused before decoding by the bound of its coding;
// the most tightly packed pictures its encoders make still open.
TEST(PictureFill, PicturesBeyondTheirBytesAreRefusedAndPackedOnesOpen)
{
    for (const FillCase &c : FillCases()) {
        TMemoryStream stream(c.Bytes);
        TGPBitmap bitmap(&stream);
        EXPECT_EQ(bitmap.GetLastStatus() != Ok, c.Refused) << c.Name;
        if (!c.Refused) {
            EXPECT_EQ(bitmap.GetWidth(), uint32_t(c.Size.width())) << c.Name;
            EXPECT_EQ(bitmap.GetHeight(), uint32_t(c.Size.height())) << c.Name;
        }
    }
}

// The bound by format and coding, against the size Qt's readers declare.
TEST(PictureFill, TheBoundFollowsTheCoding)
{
    for (const FillCase &c : FillCases()) {
        const TPictureFill fill = PictureFill(c.Bytes);
        EXPECT_EQ(fill.Declared, c.Size) << c.Name;
        EXPECT_EQ(fill.Bytes, c.Bytes.size()) << c.Name;
        EXPECT_EQ(fill.BeyondItsBytes(), c.Refused) << c.Name << ": " << fill.Fillable;
    }
    const QByteArray wide = test::BmpFile(5065993, 42, 24, 0, QByteArray(6, '\xFF'));
    ASSERT_EQ(wide.size(), 60);
    EXPECT_EQ(PictureFill(wide).Fillable, 60 * 8 / 24);
    EXPECT_EQ(PictureFill(test::BmpFile(4, 4, 8, 2, QByteArray(4, '\0'))).Fillable,
              (14 + 40 + 1024 + 4) * 128);
    // Arithmetic coding and vector pictures set no bound.
    QByteArray arithmetic = JpegCutDeclaring(1500, 1500);
    arithmetic[arithmetic.indexOf("\xFF\xC0") + 1] = char(0xC9);
    EXPECT_LT(PictureFill(arithmetic, "jpeg", {1500, 1500}).Fillable, 0);
    EXPECT_FALSE(PictureFill(QByteArray("<svg/>"), "svg", {30000, 30000}).BeyondItsBytes());
    // A GIF's canvas counts, whatever size its reader reports.
    const QByteArray gif = TinyGifOnCanvas(1024, 561);
    EXPECT_TRUE(PictureFill(gif, "gif", {1, 1}).BeyondItsBytes());
}

// 32-bit pixels as a decoder may leave them, their fourth byte 0.
QImage WithoutFourthByte(int Width, int Height)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y)
        std::fill_n(reinterpret_cast<QRgb *>(image.scanLine(y)), Width, 0x00336699u);
    return image;
}

QRgb StoredAt(const QImage &Image, int X, int Y)
{
    return reinterpret_cast<const QRgb *>(Image.constScanLine(Y))[X];
}

// Decoded 32-bit pixels whose fourth byte is not opaque are made opaque for 24-bit storage; a
// picture handed over keeps its pixels in place, where a full copy once doubled the memory of a
// large decoding. One still held elsewhere is copied and left as it was.
TEST(PictureStorage, PixelsHandedOverAreMadeOpaqueInPlace)
{
    QImage decoded = WithoutFourthByte(300, 200);
    const uchar *pixels = decoded.constBits();
    const QImage stored = ToStorage(std::move(decoded), PixelFormat24bppRGB);
    EXPECT_EQ(stored.constBits(), pixels);
    EXPECT_EQ(stored.format(), QImage::Format_RGB32);
    EXPECT_EQ(StoredAt(stored, 299, 199), 0xFF336699u);

    const QImage held = WithoutFourthByte(30, 20);
    const QImage copy = ToStorage(held, PixelFormat24bppRGB);
    EXPECT_NE(copy.constBits(), held.constBits());
    EXPECT_EQ(StoredAt(copy, 0, 0), 0xFF336699u);
    EXPECT_EQ(StoredAt(held, 0, 0), 0x00336699u);
}

TEST(GifEncoder, WritesAValidFileThatQtDecodes)
{
    // A gradient of more than 256 colours forces the palette reduction; a transparent corner
    // needs the transparent index.
    TGPBitmap bitmap(64, 48, PixelFormat32bppARGB);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            bitmap.SetPixel(x, y,
                            0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | 0x40);
    bitmap.SetPixel(0, 0, 0x00000000);
    const QByteArray bytes = Saved(bitmap, CodecClsidGIF);
    ASSERT_GT(bytes.size(), 13);
    EXPECT_TRUE(bytes.startsWith("GIF89a"));
    EXPECT_EQ(qFromLittleEndian<uint16_t>(bytes.constData() + 6), 64);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(bytes.constData() + 8), 48);
    EXPECT_EQ(bytes.back(), char(0x3B));

    QImageReader reader(new QBuffer(new QByteArray(bytes)));
    reader.device()->open(QIODevice::ReadOnly);
    const QImage decoded = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(decoded.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(qAlpha(decoded.pixel(0, 0)), 0);
    int worst = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 1; x < 64; ++x) {
            ARGB original = 0;
            bitmap.GetPixel(x, y, original);
            worst = std::max(worst, Distance(decoded.pixel(x, y), original));
        }
    EXPECT_LE(worst, 24);
    delete reader.device();
}

struct MultiFrameCase
{
    const char *Name;
    TGUID Clsid;
    TGUID Dimension;
    uint32_t NextFrame;
};

class MultiFrameSave : public ::testing::TestWithParam<MultiFrameCase>
{
};

TEST_P(MultiFrameSave, SaveAddWritesFramesThatSelectActiveFrameReads)
{
    const MultiFrameCase &c = GetParam();
    const QString fileName = QDir(test::TemporaryRoot()).filePath(QString("frames.") + c.Name);
    TGPBitmap first(8, 8, PixelFormat32bppARGB);
    TGPBitmap second(8, 8, PixelFormat32bppARGB);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            first.SetPixel(x, y, 0xFFFF0000);
            second.SetPixel(x, y, 0xFF0000FF);
        }
    uint32_t flag = EncoderValueMultiFrame;
    const EncoderParameters multi = LongParameter(EncoderSaveFlag, &flag);
    ASSERT_EQ(first.Save(fileName, c.Clsid, &multi), Ok);
    uint32_t next = c.NextFrame;
    const EncoderParameters nextFrame = LongParameter(EncoderSaveFlag, &next);
    ASSERT_EQ(first.SaveAdd(&second, &nextFrame), Ok);
    uint32_t flush = EncoderValueFlush;
    const EncoderParameters flushing = LongParameter(EncoderSaveFlag, &flush);
    ASSERT_EQ(first.SaveAdd(&flushing), Ok);
    EXPECT_EQ(first.SaveAdd(&second, &nextFrame), WrongState);

    TGPImage loaded(fileName);
    ASSERT_EQ(loaded.GetLastStatus(), Ok);
    EXPECT_EQ(loaded.GetFrameCount(c.Dimension), 2u);
    EXPECT_EQ(PixelOf(loaded.ToQImage(), 4, 4), 0xFFFF0000u);
    ASSERT_EQ(loaded.SelectActiveFrame(c.Dimension, 1), Ok);
    EXPECT_EQ(PixelOf(loaded.ToQImage(), 4, 4), 0xFF0000FFu);
    EXPECT_EQ(loaded.SelectActiveFrame(c.Dimension, 2), InvalidParameter);
}

INSTANTIATE_TEST_SUITE_P(Kinds,
                         MultiFrameSave,
                         ::testing::Values(MultiFrameCase {"gif", CodecClsidGIF, FrameDimensionTime,
                                                           EncoderValueFrameDimensionTime},
                                           MultiFrameCase {"tiff", CodecClsidTIFF,
                                                           FrameDimensionPage,
                                                           EncoderValueFrameDimensionPage}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(ImageLoading, AnimatedGifReportsFrameDelays)
{
    TGPBitmap first(4, 4, PixelFormat32bppARGB);
    const QString fileName = QDir(test::TemporaryRoot()).filePath("delays.gif");
    uint32_t flag = EncoderValueMultiFrame;
    const EncoderParameters multi = LongParameter(EncoderSaveFlag, &flag);
    ASSERT_EQ(first.Save(fileName, CodecClsidGIF, &multi), Ok);
    uint32_t next = EncoderValueFrameDimensionTime;
    const EncoderParameters nextFrame = LongParameter(EncoderSaveFlag, &next);
    ASSERT_EQ(first.SaveAdd(&first, &nextFrame), Ok);

    TGPImage loaded(fileName);
    const uint32_t size = loaded.GetPropertyItemSize(PropertyTagFrameDelay);
    ASSERT_EQ(size, sizeof(PropertyItem) + 8);
    std::vector<uint8_t> buffer(size);
    auto *item = reinterpret_cast<PropertyItem *>(buffer.data());
    ASSERT_EQ(loaded.GetPropertyItem(PropertyTagFrameDelay, size, item), Ok);
    EXPECT_EQ(item->type, PropertyTagTypeLong);
    EXPECT_EQ(item->length, 8u);
    EXPECT_EQ(loaded.GetPropertyItemSize(0x9999), 0u);
    EXPECT_EQ(loaded.GetLastStatus(), PropertyNotFound);
}

// ----- pixel formats of loaded files (written by Qt's own encoders) -----

struct LoadedFormatCase
{
    const char *Name;
    QImage::Format QtFormat;
    const char *FileFormat;
    PixelFormat Expected;
};

class LoadedPixelFormat : public ::testing::TestWithParam<LoadedFormatCase>
{
};

TEST_P(LoadedPixelFormat, FollowsTheFile)
{
    const LoadedFormatCase &c = GetParam();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(10, 120, 230, c.QtFormat == QImage::Format_ARGB32 ? 100 : 255));
    // A block, so that the colour survives the JPEG blocks.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixelColor(x, y, QColor(250, 250, 250));
    QImage converted = image.convertToFormat(c.QtFormat);
    if (c.QtFormat == QImage::Format_Indexed8) {
        QList<QRgb> table(16, qRgb(0, 0, 0));
        table[0] = qRgb(10, 120, 230);
        table[1] = qRgb(250, 250, 250);
        converted = image.convertToFormat(QImage::Format_Indexed8, table);
    }
    TMemoryStream stream(EncodeWithQt(converted, c.FileFormat));
    TGPBitmap loaded(&stream);
    ASSERT_EQ(loaded.GetLastStatus(), Ok);
    EXPECT_EQ(loaded.GetPixelFormat(), c.Expected);
    ARGB color = 0;
    loaded.GetPixel(1, 1, color);
    EXPECT_LE(Distance(color, 0xFFFAFAFA), QByteArray(c.FileFormat) == "jpeg" ? 12 : 6);
}

INSTANTIATE_TEST_SUITE_P(
    Files,
    LoadedPixelFormat,
    ::testing::Values(
        LoadedFormatCase {"png_rgba", QImage::Format_ARGB32, "png", PixelFormat32bppARGB},
        LoadedFormatCase {"png_rgb", QImage::Format_RGB32, "png", PixelFormat24bppRGB},
        LoadedFormatCase {"png_palette", QImage::Format_Indexed8, "png", PixelFormat8bppIndexed},
        LoadedFormatCase {"png_mono", QImage::Format_Mono, "png", PixelFormat1bppIndexed},
        LoadedFormatCase {"png_grey", QImage::Format_Grayscale8, "png", PixelFormat8bppIndexed},
        LoadedFormatCase {"bmp_24", QImage::Format_RGB888, "bmp", PixelFormat24bppRGB},
        LoadedFormatCase {"jpeg", QImage::Format_RGB32, "jpeg", PixelFormat24bppRGB},
        LoadedFormatCase {"jpeg_grey", QImage::Format_Grayscale8, "jpeg", PixelFormat8bppIndexed},
        LoadedFormatCase {"ico", QImage::Format_ARGB32, "ico", PixelFormat32bppARGB}),
    [](const auto &info) { return std::string(info.param.Name); });

// ----- damaged input -----

struct DamagedCase
{
    const char *Name;
    QByteArray Bytes;
    Status FromStream = InvalidParameter;
};

class DamagedInput : public ::testing::TestWithParam<DamagedCase>
{
};

TEST_P(DamagedInput, GivesTheStatusAndNoPicture)
{
    TMemoryStream stream(GetParam().Bytes);
    TGPImage fromStream(&stream);
    EXPECT_EQ(fromStream.GetLastStatus(), GetParam().FromStream);
    EXPECT_EQ(fromStream.GetWidth(), 0u);
    EXPECT_TRUE(fromStream.ToQImage().isNull());

    const QString fileName = QDir(test::TemporaryRoot()).filePath("damaged.bin");
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(GetParam().Bytes);
    file.close();
    TGPBitmap fromFile(fileName);
    EXPECT_EQ(fromFile.GetLastStatus(), OutOfMemory);
    EXPECT_EQ(fromFile.PaintTarget(), nullptr);
}

namespace {

QByteArray ValidPng()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return EncodeWithQt(image, "png");
}

QByteArray ValidJpeg()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return EncodeWithQt(image, "jpeg");
}

QByteArray RandomBytes()
{
    QRandomGenerator generator(4711);
    QByteArray bytes(4096, '\0');
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// A PNG header announcing 100000 x 100000 pixels (40 GB) with a valid checksum.
QByteArray HugePng()
{
    QByteArray png = ValidPng();
    qToBigEndian<uint32_t>(100000, png.data() + 16);
    qToBigEndian<uint32_t>(100000, png.data() + 20);
    uint32_t crc = 0xFFFFFFFFu;
    for (int index = 12; index < 29; ++index) {
        crc ^= uchar(png[index]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    qToBigEndian<uint32_t>(~crc, png.data() + 29);
    return png.left(200);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Inputs,
                         DamagedInput,
                         ::testing::Values(DamagedCase {"empty", QByteArray()},
                                           DamagedCase {"random", RandomBytes()},
                                           DamagedCase {"png_header_only", ValidPng().left(40)},
                                           DamagedCase {"png_truncated",
                                                        ValidPng().left(ValidPng().size() / 2)},
                                           DamagedCase {"jpeg_header_only", ValidJpeg().left(30)},
                                           DamagedCase {"png_huge", HugePng(), OutOfMemory},
                                           DamagedCase {"emf_without_end", TinyEmf(false, false)},
                                           // An icon header claiming 18,761 images in 30 bytes:
                                           // once a decoder for each, seconds per load.
                                           DamagedCase {"ico_count_beyond_file",
                                                        QByteArray::fromHex(
                                                            "0000010049490100000000000000000001"
                                                            "000000003a0000000000000060")}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(ImageLoading, MissingFileLeavesNoPictureAndTellsOnce)
{
    TGPImage image(QDir(test::TemporaryRoot()).filePath("no-such-picture.png"));
    EXPECT_FALSE(image.HasImage());
    EXPECT_EQ(image.GetLastStatus(), FileNotFound);
    EXPECT_EQ(image.GetLastStatus(), Ok);
    EXPECT_EQ(image.GetType(), ImageTypeUnknown);
    EXPECT_EQ(image.GetLastStatus(), InvalidParameter);
}

// ----- lock bits -----

TEST(LockBits, ThirtyTwoBitPixelsLieBlueGreenRedAlpha)
{
    TGPBitmap bitmap(4, 3, PixelFormat32bppARGB);
    bitmap.SetPixel(1, 2, 0x80102030);
    BitmapData data;
    ASSERT_EQ(bitmap.LockBits(TGPRect {1, 2, 2, 1}, ImageLockModeRead, PixelFormat32bppARGB, data),
              Ok);
    EXPECT_EQ(data.Stride, 8);
    const auto *bytes = static_cast<const uint8_t *>(data.Scan0);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4),
              (std::vector<uint8_t> {0x30, 0x20, 0x10, 0x80}));
    EXPECT_EQ(bitmap.UnlockBits(data), Ok);
}

struct LockFormatCase
{
    const char *Name;
    PixelFormat Format;
    std::vector<uint8_t> Expected;
};

class LockBitsFormat : public ::testing::TestWithParam<LockFormatCase>
{
};

TEST_P(LockBitsFormat, ConvertsToThePublishedLayout)
{
    TGPBitmap bitmap(2, 1, PixelFormat32bppARGB);
    bitmap.SetPixel(0, 0, 0x80FF8000);
    BitmapData data;
    ASSERT_EQ(bitmap.LockBits(TGPRect {0, 0, 1, 1}, ImageLockModeRead, GetParam().Format, data),
              Ok);
    const auto *bytes = static_cast<const uint8_t *>(data.Scan0);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + GetParam().Expected.size()), GetParam().Expected);
    bitmap.UnlockBits(data);
}

INSTANTIATE_TEST_SUITE_P(
    Formats,
    LockBitsFormat,
    ::testing::Values(LockFormatCase {"argb", PixelFormat32bppARGB, {0x00, 0x80, 0xFF, 0x80}},
                      // 128 / 255 of each colour, rounded.
                      LockFormatCase {"pargb", PixelFormat32bppPARGB, {0x00, 0x40, 0x80, 0x80}},
                      LockFormatCase {"rgb24", PixelFormat24bppRGB, {0x00, 0x80, 0xFF}},
                      // 0x80FF8000 as 1 alpha bit, 5 bits each: 1 11111 10000 00000.
                      LockFormatCase {"argb1555", PixelFormat16bppARGB1555, {0x00, 0xFE}},
                      // 565: 11111 100000 00000.
                      LockFormatCase {"rgb565", PixelFormat16bppRGB565, {0x00, 0xFC}},
                      // Linear light in 0 to 8192: red 255 is 8192, blue 0 is 0, alpha 128 is 4112.
                      LockFormatCase {"argb64",
                                      PixelFormat64bppARGB,
                                      // Linear light in 0 to 8192 (gamma 2.2): green 128
                                      // is 1798, red 255 is 8192; alpha 128 is 4112.
                                      {0, 0, 0x06, 0x07, 0x00, 0x20, 0x10, 0x10}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(LockBits, WriteModeStoresTheBytesOnUnlock)
{
    TGPBitmap bitmap(3, 2, PixelFormat32bppARGB);
    BitmapData data;
    ASSERT_EQ(bitmap.LockBits(TGPRect {1, 1, 2, 1}, ImageLockModeWrite, PixelFormat24bppRGB, data),
              Ok);
    auto *bytes = static_cast<uint8_t *>(data.Scan0);
    const uint8_t written[6] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    std::memcpy(bytes, written, 6);
    ARGB before = 1;
    EXPECT_EQ(bitmap.GetPixel(1, 1, before), WrongState);
    ASSERT_EQ(bitmap.UnlockBits(data), Ok);
    ARGB color = 0;
    bitmap.GetPixel(1, 1, color);
    EXPECT_EQ(color, 0xFF332211u);
    bitmap.GetPixel(2, 1, color);
    EXPECT_EQ(color, 0xFF665544u);
    bitmap.GetPixel(0, 1, color);
    EXPECT_EQ(color, 0u);
}

TEST(LockBits, RefusesBadAreasAndSecondLocks)
{
    TGPBitmap bitmap(4, 4, PixelFormat32bppARGB);
    BitmapData data;
    EXPECT_EQ(bitmap.LockBits(TGPRect {2, 2, 3, 1}, ImageLockModeRead, PixelFormat32bppARGB, data),
              InvalidParameter);
    EXPECT_EQ(
        bitmap.LockBits(TGPRect {0, 0, 1, 1}, ImageLockModeRead, PixelFormat8bppIndexed, data),
        InvalidParameter);
    ASSERT_EQ(bitmap.LockBits(TGPRect {0, 0, 1, 1}, ImageLockModeRead, PixelFormat32bppARGB, data),
              Ok);
    BitmapData second;
    EXPECT_EQ(
        bitmap.LockBits(TGPRect {0, 0, 1, 1}, ImageLockModeRead, PixelFormat32bppARGB, second),
        WrongState);
    EXPECT_EQ(bitmap.UnlockBits(data), Ok);
    EXPECT_EQ(bitmap.UnlockBits(data), WrongState);
}

TEST(BitmapMemory, PixelsOverTheCallersMemoryAreShared)
{
    std::vector<uint8_t> memory(4 * 4 * 2, 0);
    TGPBitmap bitmap(4, 2, 16, PixelFormat32bppARGB, memory.data());
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    bitmap.SetPixel(1, 1, 0xFF102030);
    EXPECT_EQ(memory[16 + 4], 0x30);
    EXPECT_EQ(memory[16 + 7], 0xFF);
    memory[0] = 0x40;
    memory[3] = 0xFF;
    ARGB color = 0;
    bitmap.GetPixel(0, 0, color);
    EXPECT_EQ(color, 0xFF000040u);
    EXPECT_EQ(TGPBitmap(4, 2, 15, PixelFormat32bppARGB, memory.data()).GetLastStatus(),
              InvalidParameter);
    EXPECT_EQ(TGPBitmap(0, 2, PixelFormat32bppARGB).GetLastStatus(), InvalidParameter);
}

TEST(BitmapMemory, BottomUpDibRowsComeOutTopDown)
{
    // BITMAPINFOHEADER of a 2 x 2, 24-bit picture; rows of 8 bytes, the bottom row first.
    QByteArray info(40, '\0');
    qToLittleEndian<uint32_t>(40, info.data());
    qToLittleEndian<int32_t>(2, info.data() + 4);
    qToLittleEndian<int32_t>(2, info.data() + 8);
    qToLittleEndian<uint16_t>(1, info.data() + 12);
    qToLittleEndian<uint16_t>(24, info.data() + 14);
    const uint8_t rows[16] = {0,   0, 255, 0,   255, 0,   0, 0, // bottom: red, green
                              255, 0, 0,   255, 255, 255, 0, 0}; // top: blue, white
    TGPBitmap bitmap(info.constData(), rows);
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    EXPECT_EQ(bitmap.GetPixelFormat(), PixelFormat24bppRGB);
    ARGB color = 0;
    bitmap.GetPixel(0, 0, color);
    EXPECT_EQ(color, 0xFF0000FFu);
    bitmap.GetPixel(1, 1, color);
    EXPECT_EQ(color, 0xFF00FF00u);
}

// ----- bitmap operations -----

TEST(BitmapClone, IntegerFormReplacesTheStatusFloatFormKeepsIt)
{
    TGPBitmap bitmap(10, 10, PixelFormat32bppARGB);
    EXPECT_EQ(bitmap.Clone(5, 5, 10, 10, PixelFormat32bppARGB), nullptr);
    auto clone = bitmap.Clone(0, 0, 4, 4, PixelFormat32bppARGB);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(bitmap.GetLastStatus(), Ok);

    EXPECT_EQ(bitmap.Clone(5.0f, 5.0f, 10.0f, 10.0f, PixelFormat32bppARGB), nullptr);
    EXPECT_EQ(bitmap.Clone(0.0f, 0.0f, 4.0f, 4.0f, PixelFormat32bppARGB), nullptr);
    EXPECT_EQ(bitmap.GetLastStatus(), OutOfMemory);
}

TEST(BitmapClone, CopyConstructorKeepsSizeAndFormatAndOwnsItsPixels)
{
    TGPBitmap source(7, 5, PixelFormat24bppRGB);
    source.SetPixel(3, 3, 0xFF123456);
    TGPBitmap copy(&source);
    EXPECT_EQ(copy.GetWidth(), 7u);
    EXPECT_EQ(copy.GetHeight(), 5u);
    EXPECT_EQ(copy.GetPixelFormat(), PixelFormat24bppRGB);
    source.SetPixel(3, 3, 0xFF000000);
    ARGB color = 0;
    copy.GetPixel(3, 3, color);
    EXPECT_EQ(color, 0xFF123456u);
    TGPBitmap converted(&source, PixelFormat8bppIndexed);
    EXPECT_EQ(converted.GetPixelFormat(), PixelFormat8bppIndexed);
}

struct RotateCase
{
    RotateFlipType Type;
    int Width;
    std::vector<ARGB> Pixels; // row by row
};

class RotateFlip : public ::testing::TestWithParam<RotateCase>
{
};

TEST_P(RotateFlip, MovesPixelsClockwiseThenMirrors)
{
    // Three pixels in a row: A B C.
    TGPBitmap bitmap(3, 1, PixelFormat32bppARGB);
    bitmap.SetPixel(0, 0, 0xFFAA0000);
    bitmap.SetPixel(1, 0, 0xFF00BB00);
    bitmap.SetPixel(2, 0, 0xFF0000CC);
    ASSERT_EQ(bitmap.RotateFlip(GetParam().Type), Ok);
    ASSERT_EQ(int(bitmap.GetWidth()), GetParam().Width);
    std::vector<ARGB> pixels;
    for (uint32_t y = 0; y < bitmap.GetHeight(); ++y)
        for (uint32_t x = 0; x < bitmap.GetWidth(); ++x) {
            ARGB color = 0;
            bitmap.GetPixel(int(x), int(y), color);
            pixels.push_back(color);
        }
    EXPECT_EQ(pixels, GetParam().Pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Types,
    RotateFlip,
    ::testing::Values(RotateCase {Rotate90FlipNone, 1, {0xFFAA0000, 0xFF00BB00, 0xFF0000CC}},
                      RotateCase {Rotate270FlipNone, 1, {0xFF0000CC, 0xFF00BB00, 0xFFAA0000}},
                      RotateCase {RotateNoneFlipX, 3, {0xFF0000CC, 0xFF00BB00, 0xFFAA0000}},
                      RotateCase {Rotate180FlipX, 3, {0xFFAA0000, 0xFF00BB00, 0xFF0000CC}}));

TEST(BitmapPalette, NewIndexedBitmapHasTheHalftonePaletteAndSetPaletteRecolours)
{
    TGPBitmap bitmap(4, 4, PixelFormat8bppIndexed);
    EXPECT_EQ(bitmap.GetPaletteSize(), 8 + 4 * 256);
    ColorPalette palette;
    ASSERT_EQ(bitmap.GetPalette(&palette, bitmap.GetPaletteSize()), Ok);
    EXPECT_TRUE(palette.Flags & PaletteFlagsHalftone);
    EXPECT_EQ(bitmap.GetPalette(&palette, 8), InvalidParameter);
    EXPECT_EQ(bitmap.SetPixel(0, 0, 0xFFFFFFFF), InvalidParameter);
    EXPECT_EQ(bitmap.PaintTarget(), nullptr);
    palette.Entries[0] = 0xFF336699;
    ASSERT_EQ(bitmap.SetPalette(&palette), Ok);
    ARGB color = 0;
    bitmap.GetPixel(2, 2, color);
    EXPECT_EQ(color, 0xFF336699u);
}

TEST(BitmapThumbnail, ScalesToTheAskedSizeOrTheDefaultBox)
{
    TGPBitmap bitmap(300, 200, PixelFormat32bppARGB);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            bitmap.SetPixel(x, y, 0xFF2080C0);
    auto thumbnail = bitmap.GetThumbnailImage(30, 20);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->GetWidth(), 30u);
    EXPECT_EQ(thumbnail->GetHeight(), 20u);
    EXPECT_EQ(PixelOf(thumbnail->ToQImage(), 15, 10), 0xFF2080C0u);
    EXPECT_EQ(bitmap.GetThumbnailImage(0, 0)->GetWidth(), 120u);
}

TEST(BitmapResolution, PhysicalDimensionIsInPixelsAndResolutionIsKept)
{
    TGPBitmap bitmap(40, 20, PixelFormat32bppARGB);
    EXPECT_FLOAT_EQ(bitmap.GetHorizontalResolution(), 96.0f);
    ASSERT_EQ(bitmap.SetResolution(300, 150), Ok);
    EXPECT_FLOAT_EQ(bitmap.GetHorizontalResolution(), 300.0f);
    EXPECT_FLOAT_EQ(bitmap.GetVerticalResolution(), 150.0f);
    TGPSizeF size;
    ASSERT_EQ(bitmap.GetPhysicalDimension(size), Ok);
    EXPECT_FLOAT_EQ(size.Width, 40.0f);
    EXPECT_EQ(bitmap.SetResolution(0, 10), InvalidParameter);

    // The resolution goes into the file and comes back.
    TMemoryStream stream(Saved(bitmap, CodecClsidPNG));
    TGPBitmap loaded(&stream);
    EXPECT_NEAR(loaded.GetHorizontalResolution(), 300.0f, 0.05f);
    EXPECT_TRUE(loaded.GetFlags() & ImageFlagsHasRealDPI);
}

TEST(BitmapProperties, SetThenGetReturnsTheValue)
{
    TGPBitmap bitmap(2, 2, PixelFormat32bppARGB);
    char text[] = "Kalender";
    PropertyItem item;
    item.id = PropertyTagImageTitle;
    item.type = PropertyTagTypeASCII;
    item.length = sizeof(text);
    item.value = text;
    ASSERT_EQ(bitmap.SetPropertyItem(item), Ok);
    EXPECT_EQ(bitmap.GetPropertyCount(), 1u);
    const uint32_t size = bitmap.GetPropertyItemSize(PropertyTagImageTitle);
    std::vector<uint8_t> buffer(size);
    auto *read = reinterpret_cast<PropertyItem *>(buffer.data());
    ASSERT_EQ(bitmap.GetPropertyItem(PropertyTagImageTitle, size, read), Ok);
    EXPECT_STREQ(static_cast<const char *>(read->value), "Kalender");
    EXPECT_EQ(bitmap.RemovePropertyItem(PropertyTagImageTitle), Ok);
    EXPECT_EQ(bitmap.RemovePropertyItem(PropertyTagImageTitle), PropertyNotFound);
}

TEST(BitmapDrawing, PaintTargetTakesDrawingAndPaintHonoursAttributes)
{
    TGPBitmap bitmap(10, 10, PixelFormat32bppARGB);
    QPaintDevice *device = bitmap.PaintTarget();
    ASSERT_NE(device, nullptr);
    {
        QPainter painter(device);
        painter.fillRect(QRect(0, 0, 10, 10), QColor(200, 100, 50));
    }
    ARGB color = 0;
    bitmap.GetPixel(5, 5, color);
    EXPECT_EQ(color, 0xFFC86432u);

    TGPImageAttributes attributes;
    ColorMatrix grey;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            grey.m[row][column] = row == 0 ? 0.299f : row == 1 ? 0.587f : 0.114f;
    grey.m[3][3] = 1;
    grey.m[4][4] = 1;
    attributes.SetColorMatrix(grey);
    QImage canvas = Canvas(20, 20);
    QPainter painter(&canvas);
    EXPECT_EQ(bitmap.Paint(painter, QRectF(0, 0, 20, 20), QRectF(0, 0, 10, 10), &attributes,
                           InterpolationModeNearestNeighbor),
              Ok);
    painter.end();
    EXPECT_EQ(PixelOf(canvas, 10, 10), 0xFF7C7C7Cu);
}

TEST(CachedBitmap, KeepsItsOwnCopy)
{
    TGPBitmap bitmap(4, 4, PixelFormat32bppARGB);
    bitmap.SetPixel(1, 1, 0xFF00FF00);
    TGPBitmap target(8, 8, PixelFormat32bppARGB);
    TGPGraphics graphics(&target);
    TGPCachedBitmap cached(&bitmap, &graphics);
    ASSERT_EQ(cached.GetLastStatus(), Ok);
    bitmap.SetPixel(1, 1, 0xFFFF0000);
    EXPECT_EQ(PixelOf(cached.CachedImage(), 1, 1), 0xFF00FF00u);
    QImage canvas = Canvas(8, 8);
    QPainter painter(&canvas);
    EXPECT_EQ(cached.Paint(painter, 2, 3), Ok);
    painter.end();
    EXPECT_EQ(PixelOf(canvas, 3, 4), 0xFF00FF00u);

    TGPCachedBitmap missing(&bitmap, nullptr);
    EXPECT_EQ(missing.GetLastStatus(), InvalidParameter);
    EXPECT_TRUE(missing.CachedImage().isNull());
}

TEST(BitmapDrawing, HbitmapIsComposedOverTheBackground)
{
    TGPBitmap bitmap(2, 1, PixelFormat32bppARGB);
    bitmap.SetPixel(0, 0, 0x00000000);
    bitmap.SetPixel(1, 0, 0xFF102030);
    QImage hbm;
    ASSERT_EQ(bitmap.GetHBITMAP(0xFF00FF00, hbm), Ok);
    EXPECT_EQ(PixelOf(hbm, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(PixelOf(hbm, 1, 0), 0xFF102030u);
    // Back in through the platform route, 32-bit pictures lose their alpha.
    TGPBitmap fromHbm(hbm);
    EXPECT_EQ(fromHbm.GetPixelFormat(), PixelFormat32bppRGB);
}

TEST(BitmapDrawing, NegativeWidthMirrors)
{
    TGPBitmap bitmap(2, 1, PixelFormat32bppARGB);
    bitmap.SetPixel(0, 0, 0xFFFF0000);
    bitmap.SetPixel(1, 0, 0xFF0000FF);
    QImage canvas = Canvas(20, 10);
    QPainter painter(&canvas);
    ASSERT_EQ(bitmap.Paint(painter, QRectF(20, 0, -20, 10), QRectF(0, 0, 2, 1), nullptr,
                           InterpolationModeNearestNeighbor),
              Ok);
    painter.end();
    EXPECT_EQ(PixelOf(canvas, 3, 5), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(canvas, 16, 5), 0xFFFF0000u);
}

// ----- image attributes -----

namespace {

ColorMatrix Identity()
{
    ColorMatrix matrix;
    for (int index = 0; index < 5; ++index)
        matrix.m[index][index] = 1;
    return matrix;
}

ColorMatrix GreyMatrix()
{
    ColorMatrix matrix;
    for (int column = 0; column < 3; ++column) {
        matrix.m[0][column] = 0.299f;
        matrix.m[1][column] = 0.587f;
        matrix.m[2][column] = 0.114f;
    }
    matrix.m[3][3] = 1;
    matrix.m[4][4] = 1;
    return matrix;
}

} // namespace

struct AdjustCase
{
    const char *Name;
    std::function<void(TGPImageAttributes &)> Setup;
    ARGB Input;
    ARGB Expected;
};

class ImageAttributesApply : public ::testing::TestWithParam<AdjustCase>
{
};

TEST_P(ImageAttributesApply, GivesTheKnownColour)
{
    TGPImageAttributes attributes;
    GetParam().Setup(attributes);
    EXPECT_EQ(attributes.GetLastStatus(), Ok);
    QImage source(3, 1, QImage::Format_ARGB32);
    source.fill(QColor::fromRgba(GetParam().Input));
    // The image comes back premultiplied: one step of rounding.
    const QImage result = attributes.Apply(source, ColorAdjustTypeBitmap);
    EXPECT_LE(Distance(PixelOf(result, 1, 0), GetParam().Expected), 1)
        << std::hex << PixelOf(result, 1, 0);
    EXPECT_EQ(attributes.ApplyToColor(GetParam().Input, ColorAdjustTypeBitmap),
              GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Adjustments,
    ImageAttributesApply,
    ::testing::Values(
        // 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124.2
        AdjustCase {"grey_matrix", [](auto &a) { a.SetColorMatrix(GreyMatrix()); }, 0xFFC86432,
                    0xFF7C7C7C},
        AdjustCase {"alpha_half",
                    [](auto &a) {
                        ColorMatrix m = Identity();
                        m.m[3][3] = 0.5f;
                        a.SetColorMatrix(m);
                    },
                    0xFFC86432, 0x80C86432},
        AdjustCase {"offset_row",
                    [](auto &a) {
                        ColorMatrix m = Identity();
                        m.m[4][0] = 0.2f; // + 51 red
                        a.SetColorMatrix(m);
                    },
                    0xFF641E0A, 0xFF971E0A},
        AdjustCase {"skip_greys_keeps_grey",
                    [](auto &a) { a.SetColorMatrix(GreyMatrix(), ColorMatrixFlagsSkipGrays); },
                    0xFF101010, 0xFF101010},
        AdjustCase {"alt_grey_uses_grey_matrix",
                    [](auto &a) {
                        ColorMatrix invert = Identity();
                        invert.m[0][0] = invert.m[1][1] = invert.m[2][2] = -1;
                        invert.m[4][0] = invert.m[4][1] = invert.m[4][2] = 1;
                        a.SetColorMatrices(Identity(), invert, ColorMatrixFlagsAltGray);
                    },
                    0xFF404040, 0xFFBFBFBF},
        AdjustCase {"colour_key_inside", [](auto &a) { a.SetColorKey(0xFF0000C8, 0xFF3232FF); },
                    0xFF0A14E6, 0x00000000},
        AdjustCase {"colour_key_outside", [](auto &a) { a.SetColorKey(0xFF0000C8, 0xFF3232FF); },
                    0xFF3C14E6, 0xFF3C14E6},
        AdjustCase {"remap",
                    [](auto &a) {
                        const ColorMap map[] = {{0xFFFF0000, 0xFF00FF00}};
                        a.SetRemapTable(1, map);
                    },
                    0xFFFF0000, 0xFF00FF00},
        AdjustCase {"threshold", [](auto &a) { a.SetThreshold(0.5f); }, 0xFFC86480, 0xFFFF00FF},
        // 255 * (128 / 255)^2 = 64.25
        AdjustCase {"gamma", [](auto &a) { a.SetGamma(2.0f); }, 0xFF80FF00, 0xFF40FF00},
        AdjustCase {"no_op_for_bitmaps",
                    [](auto &a) {
                        a.SetColorMatrix(GreyMatrix());
                        a.SetNoOp(ColorAdjustTypeBitmap);
                    },
                    0xFFC86432, 0xFFC86432},
        AdjustCase {"own_kind_replaces_default",
                    [](auto &a) {
                        a.SetColorMatrix(GreyMatrix());
                        a.SetGamma(2.0f, ColorAdjustTypeBitmap);
                    },
                    0xFF80FF00, 0xFF40FF00},
        AdjustCase {"brush_remap_leaves_bitmaps",
                    [](auto &a) {
                        const ColorMap map[] = {{0xFFFF0000, 0xFF00FF00}};
                        a.SetBrushRemapTable(1, map);
                    },
                    0xFFFF0000, 0xFFFF0000},
        AdjustCase {"output_channel_cyan", [](auto &a) { a.SetOutputChannel(ColorChannelFlagsC); },
                    0xFF00FFFF, 0xFF000000}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(ImageAttributes, BrushRemapActsOnBrushes)
{
    TGPImageAttributes attributes;
    const ColorMap map[] = {{0xFFFF0000, 0xFF00FF00}};
    ASSERT_EQ(attributes.SetBrushRemapTable(1, map), Ok);
    EXPECT_EQ(attributes.ApplyToColor(0xFFFF0000, ColorAdjustTypeBrush), 0xFF00FF00u);
    EXPECT_EQ(attributes.ApplyToColor(0xFFFF0000, ColorAdjustTypeDefault), 0xFFFF0000u);
}

TEST(ImageAttributes, BadArgumentsAreRefusedAndKept)
{
    TGPImageAttributes attributes;
    EXPECT_EQ(attributes.SetGamma(0), InvalidParameter);
    EXPECT_EQ(attributes.SetColorMatrix(Identity(), ColorMatrixFlagsAltGray), InvalidParameter);
    EXPECT_EQ(attributes.SetRemapTable(0, nullptr), InvalidParameter);
    EXPECT_EQ(attributes.SetToIdentity(ColorAdjustTypeAny), InvalidParameter);
    EXPECT_EQ(attributes.SetGamma(1.5f), Ok);
    EXPECT_EQ(attributes.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(attributes.GetLastStatus(), Ok);
    auto clone = attributes.Clone();
    EXPECT_EQ(clone->ApplyToColor(0xFF808080, ColorAdjustTypeBitmap),
              attributes.ApplyToColor(0xFF808080, ColorAdjustTypeBitmap));
}

TEST(ImageAttributes, AdjustedPaletteGoesThroughTheAdjustments)
{
    TGPImageAttributes attributes;
    attributes.SetColorKey(0xFF000000, 0xFF101010);
    ColorPalette palette;
    palette.Entries = {0xFF050505, 0xFF808080};
    ASSERT_EQ(attributes.GetAdjustedPalette(&palette, ColorAdjustTypeBitmap), Ok);
    EXPECT_EQ(palette.Entries, (std::vector<ARGB> {0x00000000, 0xFF808080}));
}

// ----- metafiles -----

TEST(Metafile, HeaderComesFromTheEmfBytes)
{
    TMetafileHeader header;
    ASSERT_EQ(TGPMetafile::GetMetafileHeader(HENHMETAFILE {TinyEmf()}, header), Ok);
    EXPECT_EQ(header.Type_, MetafileTypeEmf);
    EXPECT_TRUE(header.IsEmfOrEmfPlus());
    EXPECT_EQ(header.Size, uint32_t(TinyEmf().size()));
    EXPECT_NEAR(header.DpiX, 96.0f, 0.01f);
    EXPECT_EQ(header.Width, 100);
    EXPECT_EQ(header.Height, 50);
    ASSERT_NE(header.GetEmfHeader(), nullptr);
    EXPECT_EQ(header.GetEmfHeader()->rclBounds.Right, 99);

    TMetafileHeader plus;
    ASSERT_EQ(TGPMetafile::GetMetafileHeader(HENHMETAFILE {TinyEmf(true)}, plus), Ok);
    EXPECT_EQ(plus.Type_, MetafileTypeEmfPlusOnly);
    EXPECT_EQ(plus.LogicalDpiX, 96);

    EXPECT_EQ(TGPMetafile::GetMetafileHeader(HENHMETAFILE {TinyEmf().left(60)}, header),
              InvalidParameter);
}

struct FarFrameCase
{
    const char *name;
    std::vector<std::pair<int, uint32_t>> patches; // header offset, 32-bit value
    Status status;
    int32_t x, width;
};

class EmfFarFrameTest : public ::testing::TestWithParam<FarFrameCase>
{
};

// Frames at the ends of the 32-bit range are taken when their pixel bounds fit, and refused when
// they do not.
TEST_P(EmfFarFrameTest, BoundsFitOrTheHeaderIsRefused)
{
    QByteArray bytes = TinyEmf();
    for (const auto &[offset, value] : GetParam().patches)
        qToLittleEndian(value, bytes.data() + offset);
    TMetafileHeader header;
    ASSERT_EQ(TGPMetafile::GetMetafileHeader(HENHMETAFILE {bytes}, header), GetParam().status);
    if (GetParam().status != Ok)
        return;
    EXPECT_EQ(header.X, GetParam().x);
    EXPECT_EQ(header.Width, GetParam().width);
}

// Offsets: frame left 24, right 32; device width 72; its width in millimetres 80.
INSTANTIATE_TEST_SUITE_P(
    Frames,
    EmfFarFrameTest,
    ::testing::Values(
        // 4294967295 hundredths of a millimetre at 96 dpi: 162329472.57 pixels.
        FarFrameCase {
            "WholeRange", {{24, 0x80000000u}, {32, 0x7FFFFFFFu}}, Ok, -81164736, 162329473},
        // 2147483647 pixels on one millimetre: 5.4e10 dpi, so 100 pixels' frame is 5.7e10.
        FarFrameCase {"HugeResolution", {{72, 0x7FFFFFFFu}, {80, 1}}, InvalidParameter, 0, 0},
        FarFrameCase {"FarLeftAtHugeResolution",
                      {{24, 0x80000000u}, {32, 0x80000001u}, {72, 0x7FFFFFFFu}, {80, 1}},
                      InvalidParameter,
                      0,
                      0}),
    [](const auto &info) { return std::string(info.param.name); });

// The picture fuzzing found: 132 bytes whose header points its description (of no characters) at
// the end of the bytes. The player read on from there up to a NUL, past its buffer; the picture
// is refused before anything plays it.
TEST(Metafile, AnEmfDescribedBeyondItsBytesIsRefused)
{
    QFile file(test::FixturePath(QStringLiteral("fuzz/picture-emf-description.bin")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray found = file.readAll();
    ASSERT_EQ(found.size(), 132);
    TMetafileHeader header;
    EXPECT_EQ(TGPMetafile::GetMetafileHeader(HENHMETAFILE {found}, header), InvalidParameter);
    TMemoryStream stream(found);
    TGPImage image(&stream);
    EXPECT_NE(image.GetLastStatus(), Ok);
    TGPMetafile metafile(HENHMETAFILE {found});
    EXPECT_NE(metafile.GetLastStatus(), Ok);
    EXPECT_TRUE(metafile.ToQImage().isNull());
}

struct EmfHeaderCase
{
    const char *name;
    std::function<void(QByteArray &)> change;
    bool plays;
};

class EmfHeaderTest : public ::testing::TestWithParam<EmfHeaderCase>
{
};

void Patch(QByteArray &bytes, int offset, uint32_t value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// Each part the header names lies in the record that holds it (the description and the pixel
// format in the header record after its fixed fields, the palette in the end record), every size
// taken without wrapping, and the player's read of the description's second text stays in the
// bytes. A header that keeps to this plays; any other is refused before the player sees it.
TEST_P(EmfHeaderTest, PartsOutsideTheirRecordAreRefused)
{
    QByteArray bytes = EmfWithEveryHeaderPart();
    GetParam().change(bytes);
    TMetafileHeader header;
    EXPECT_EQ(TGPMetafile::GetMetafileHeader(HENHMETAFILE {bytes}, header),
              GetParam().plays ? Ok : InvalidParameter);
    TMemoryStream stream(bytes);
    TGPImage image(&stream);
    if (!GetParam().plays) {
        EXPECT_NE(image.GetLastStatus(), Ok);
        return;
    }
    ASSERT_EQ(image.GetLastStatus(), Ok);
    QImage canvas = Canvas(100, 50);
    QPainter painter(&canvas);
    ASSERT_EQ(image.Paint(painter, QRectF(0, 0, 100, 50), QRectF(0, 0, 100, 50), nullptr,
                          InterpolationModeDefault),
              Ok);
    painter.end();
    EXPECT_EQ(PixelOf(canvas, 30, 20), 0xFFFF0000u);
}

// Header offsets: description 60 (characters) and 64, palette entries 68, pixel format 88 (size)
// and 92; the header record is 172 bytes long, the end record's palette offset lies at 12 of it.
INSTANTIATE_TEST_SUITE_P(
    Headers,
    EmfHeaderTest,
    ::testing::Values(
        EmfHeaderCase {"EveryPartInPlace", [](QByteArray &) {}, true},
        EmfHeaderCase {"NoOptionalPart",
                       [](QByteArray &b) {
                           for (const int offset : {60, 64, 68, 88, 92})
                               Patch(b, offset, 0);
                       },
                       true},
        EmfHeaderCase {"DescriptionAtTheRecordEnd", [](QByteArray &b) { Patch(b, 64, 172); },
                       false},
        EmfHeaderCase {"DescriptionOfNoCharacters", [](QByteArray &b) { Patch(b, 60, 0); }, false},
        EmfHeaderCase {"DescriptionOneCharacterPastTheRecord",
                       [](QByteArray &b) { Patch(b, 60, 33); }, false},
        EmfHeaderCase {"DescriptionSizeWraps", [](QByteArray &b) { Patch(b, 60, 0x80000000u); },
                       false},
        EmfHeaderCase {"DescriptionOffsetWraps", [](QByteArray &b) { Patch(b, 64, 0xFFFFFFFEu); },
                       false},
        EmfHeaderCase {"DescriptionInTheFixedFields", [](QByteArray &b) { Patch(b, 64, 40); },
                       false},
        EmfHeaderCase {"SecondTextReadPastTheBytes",
                       [](QByteArray &b) {
                           // A first text without NUL fills the record from 88 on; the player
                           // reads as many characters again from behind the end record's type.
                           b = EmfWithEveryHeaderPart(false);
                           Patch(b, 60, 42);
                           Patch(b, 64, 88);
                           for (int offset = 88; offset < 172; offset += 4)
                               Patch(b, offset, 0x00410041u);
                       },
                       false},
        EmfHeaderCase {"PixelFormatPastTheRecord", [](QByteArray &b) { Patch(b, 92, 140); }, false},
        EmfHeaderCase {"PixelFormatSizeWraps", [](QByteArray &b) { Patch(b, 88, 0xFFFFFFF0u); },
                       false},
        EmfHeaderCase {"PixelFormatShorterThanADescriptor", [](QByteArray &b) { Patch(b, 88, 8); },
                       false},
        EmfHeaderCase {"PixelFormatInTheFixedFields", [](QByteArray &b) { Patch(b, 92, 60); },
                       false},
        EmfHeaderCase {"PaletteLargerThanTheEndRecordHolds", [](QByteArray &b) { Patch(b, 68, 3); },
                       false},
        EmfHeaderCase {"PaletteOffsetPastTheEndRecord",
                       [](QByteArray &b) { Patch(b, 172 + 60 + 12, 0xFFFFFFF8u); }, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Metafile, EmfPlaysIntoPixels)
{
    TMemoryStream stream(TinyEmf());
    TGPImage image(&stream);
    ASSERT_EQ(image.GetLastStatus(), Ok);
    EXPECT_EQ(image.GetType(), ImageTypeMetafile);
    TGPRectF bounds;
    Unit_ unit;
    image.GetBounds(bounds, unit);
    EXPECT_EQ(bounds.Width, 100.0f);
    TGPSizeF size;
    image.GetPhysicalDimension(size);
    EXPECT_NEAR(size.Width, 2645.8f, 0.5f);

    QImage canvas = Canvas(200, 100);
    QPainter painter(&canvas);
    ASSERT_EQ(image.Paint(painter, QRectF(0, 0, 200, 100), QRectF(0, 0, 100, 50), nullptr,
                          InterpolationModeDefault),
              Ok);
    painter.end();
    // The rectangle (10, 10)-(50, 30) at twice the size.
    EXPECT_EQ(PixelOf(canvas, 60, 40), 0xFFFF0000u);
    EXPECT_EQ(qAlpha(canvas.pixel(150, 80)), 0);
    EXPECT_EQ(PixelOf(image.ToQImage(), 30, 20), 0xFFFF0000u);
}

TEST(Metafile, DualEmfPlaysItsEmfRecords)
{
    TGPMetafile dual(HENHMETAFILE {TinyEmf(false, true, true)});
    TMetafileHeader header;
    ASSERT_EQ(dual.GetMetafileHeader(header), Ok);
    EXPECT_EQ(header.Type_, MetafileTypeEmfPlusDual);
    EXPECT_EQ(PixelOf(dual.ToQImage(), 30, 20), 0xFFFF0000u);
    auto copy = dual.Clone();
    EXPECT_NE(dynamic_cast<TGPMetafile *>(copy.get()), nullptr);
    EXPECT_EQ(PixelOf(copy->ToQImage(), 30, 20), 0xFFFF0000u);
}

TEST(Metafile, EmfPlusOnlyReportsNotImplementedWhileAnEmptyWmfPlays)
{
    TGPMetafile plusOnly(HENHMETAFILE {TinyEmf(true)});
    ASSERT_EQ(plusOnly.GetLastStatus(), Ok);
    QImage canvas = Canvas(10, 10);
    QPainter painter(&canvas);
    EXPECT_EQ(plusOnly.Paint(painter, QRectF(0, 0, 10, 10), QRectF(0, 0, 100, 50), nullptr,
                             InterpolationModeDefault),
              NotImplemented);

    // A placeable WMF: 22-byte header (bounds 0, 0, 720, 360 at 1440 units per inch), then the
    // 18-byte header and the end record.
    QByteArray wmf;
    Put32(wmf, 0x9AC6CDD7);
    Put16(wmf, 0);
    for (int16_t value : {0, 0, 720, 360})
        Put16(wmf, uint16_t(value));
    Put16(wmf, 1440);
    Put32(wmf, 0);
    Put16(wmf, 0);
    Put16(wmf, 1);
    Put16(wmf, 9);
    Put16(wmf, 0x300);
    Put32(wmf, 12);
    Put16(wmf, 0);
    Put32(wmf, 3);
    Put16(wmf, 0);
    Put32(wmf, 3);
    Put16(wmf, 0);
    TMemoryStream stream(wmf);
    TGPMetafile placeable(&stream);
    ASSERT_EQ(placeable.GetLastStatus(), Ok);
    TMetafileHeader header;
    ASSERT_EQ(placeable.GetMetafileHeader(header), Ok);
    EXPECT_EQ(header.Type_, MetafileTypeWmfPlaceable);
    EXPECT_EQ(header.DpiX, 1440.0f);
    EXPECT_EQ(header.Width, 720);
    EXPECT_EQ(placeable.Paint(painter, QRectF(0, 0, 10, 10), QRectF(0, 0, 720, 360), nullptr,
                              InterpolationModeDefault),
              Ok);
    painter.end();
    EXPECT_EQ(qAlpha(canvas.pixel(5, 5)), 0);
}

TEST(Metafile, RecordingProducesSvgThatPlaysBack)
{
    const QString fileName = QDir(test::TemporaryRoot()).filePath("recorded.svg");
    QByteArray recorded;
    {
        TGPMetafile metafile(fileName, nullptr, TGPRectF {0, 0, 100, 50}, MetafileFrameUnitPixel);
        ASSERT_EQ(metafile.GetLastStatus(), Ok);
        QPaintDevice *device = metafile.PaintTarget();
        ASSERT_NE(device, nullptr);
        {
            QPainter painter(device);
            painter.fillRect(QRectF(50, 0, 50, 50), Qt::blue);
        }
        EXPECT_EQ(metafile.PaintTarget(), nullptr);
        TMetafileHeader header;
        ASSERT_EQ(metafile.GetMetafileHeader(header), Ok);
        EXPECT_EQ(header.Type_, MetafileTypeEmfPlusDual);
        EXPECT_EQ(header.Width, 100);

        QImage canvas = Canvas(100, 50);
        QPainter painter(&canvas);
        ASSERT_EQ(metafile.Paint(painter, QRectF(0, 0, 100, 50), QRectF(0, 0, 100, 50), nullptr,
                                 InterpolationModeDefault),
                  Ok);
        painter.end();
        EXPECT_EQ(PixelOf(canvas, 75, 25), 0xFF0000FFu);
        EXPECT_EQ(qAlpha(canvas.pixel(25, 25)), 0);
        recorded = metafile.MetafileBytes();
    }
    EXPECT_TRUE(recorded.contains("<svg"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), recorded);
}

TEST(Metafile, BitmapFromEmfIsItsPicture)
{
    TMemoryStream stream(TinyEmf());
    TGPBitmap bitmap(&stream);
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    EXPECT_EQ(bitmap.GetType(), ImageTypeBitmap);
    EXPECT_EQ(bitmap.GetWidth(), 100u);
    ARGB color = 0;
    bitmap.GetPixel(30, 20, color);
    EXPECT_EQ(color, 0xFFFF0000u);
}

TEST(Metafile, DamagedEmfRecordsNeverCrash)
{
    // Bytes of the records changed at random, with a fixed seed: whatever the player makes of
    // them, loading and playing return.
    const QByteArray original = TinyEmf();
    QRandomGenerator generator(20240501);
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = original;
        const int changes = int(generator.bounded(1, 6));
        for (int change = 0; change < changes; ++change)
            bytes[qsizetype(generator.bounded(8, int(bytes.size())))]
                = char(generator.bounded(256));
        TGPMetafile metafile(HENHMETAFILE {bytes});
        const QImage picture = metafile.ToQImage();
        if (metafile.GetLastStatus() != Ok) {
            EXPECT_TRUE(picture.isNull());
        }
    }
}

// Decoded pixels are taken without a copy where their format allows: opaque ones as 24-bit RGB,
// others as 32-bit ARGB with their alpha. A 24-bit picture draws as its 32-bit copy would, pixel
// for pixel, at any scale: its opaque pixels go to Qt as they are.
TEST(ImageFromPixels, TakesDecodedPixelsAndDrawsThemAsTheirCopyWould)
{
    QImage opak(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < opak.height(); ++y)
        for (int x = 0; x < opak.width(); ++x)
            opak.setPixel(x, y, qRgb((x * 37) & 255, (y * 53) & 255, (x * y) & 255));
    const std::unique_ptr<TGPBitmap> bitmap = TGPBitmap::FromPixels(opak);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat24bppRGB);
    EXPECT_EQ(bitmap->ToQImage(), opak.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    QImage durchsichtig(4, 3, QImage::Format_ARGB32);
    durchsichtig.fill(qRgba(10, 20, 30, 40));
    const std::unique_ptr<TGPBitmap> alpha = TGPBitmap::FromPixels(durchsichtig);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->GetPixelFormat(), PixelFormat32bppARGB);
    ARGB farbe = 0;
    ASSERT_EQ(alpha->GetPixel(1, 1, farbe), Ok);
    EXPECT_EQ(farbe, qRgba(10, 20, 30, 40));
    EXPECT_EQ(TGPBitmap::FromPixels(QImage()), nullptr);

    TGPBitmap kopie(bitmap.get(), PixelFormat32bppARGB);
    for (const float massstab : {1.0f, 0.53f, 1.7f, 3.0f}) {
        const auto male = [massstab](TGPBitmap *Bild) {
            TGPBitmap ziel(120, 80, PixelFormat32bppPARGB);
            {
                TGPGraphics g(&ziel);
                g.Clear(0xFFFFFFFFu);
                g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
                g.DrawImage(Bild, TGPRectF {1.5f, 2.25f, 37 * massstab, 23 * massstab}, 0, 0, 37,
                            23, UnitPixel);
            }
            return ziel.ToQImage();
        };
        EXPECT_EQ(male(bitmap.get()), male(&kopie)) << massstab;
    }
}

// A bitmap over decoded pixels shares them with whoever else holds them (the picture pool keeps
// the last decode): writing to the bitmap, by locked memory, pixel or drawing, changes only the
// bitmap. A 24-bit picture is drawn from its pixels as they are, so the fourth byte of 32-bit RGB
// rows written into it (no alpha, often 0) must not make it see-through.
TEST(ImageFromPixels, WritingToTheBitmapLeavesTheSharedPixelsAndKeepsThemOpaque)
{
    QImage gemeinsam(16, 8, QImage::Format_RGB32);
    gemeinsam.fill(qRgb(200, 40, 40));
    const QImage vorher = gemeinsam.copy();
    const auto schreibe = [](TGPBitmap &Bild) {
        BitmapData daten;
        ASSERT_EQ(
            Bild.LockBits(TGPRect {2, 1, 12, 6}, ImageLockModeWrite, PixelFormat32bppRGB, daten),
            Ok);
        for (uint32_t y = 0; y < daten.Height; ++y)
            for (uint32_t x = 0; x < daten.Width; ++x)
                // Blue with a fourth byte of 0, as a caller of 32-bit RGB leaves it.
                reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(daten.Scan0)
                                             + ptrdiff_t(y) * daten.Stride)[x]
                    = 0x000000FFu;
        ASSERT_EQ(Bild.UnlockBits(daten), Ok);
    };
    const auto male = [](TGPBitmap &Bild) {
        TGPBitmap ziel(40, 20, PixelFormat32bppPARGB);
        {
            TGPGraphics g(&ziel);
            g.Clear(0xFFFFFFFFu);
            g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
            g.DrawImage(&Bild, TGPRectF {0.5f, 0.5f, 37.0f, 18.5f}, 0, 0, 16, 8, UnitPixel);
        }
        return ziel.ToQImage();
    };

    const std::unique_ptr<TGPBitmap> geteilt = TGPBitmap::FromPixels(gemeinsam);
    ASSERT_NE(geteilt, nullptr);
    ASSERT_EQ(geteilt->GetPixelFormat(), PixelFormat24bppRGB);
    schreibe(*geteilt);
    EXPECT_EQ(gemeinsam, vorher);
    ARGB farbe = 0;
    ASSERT_EQ(geteilt->GetPixel(5, 3, farbe), Ok);
    EXPECT_EQ(farbe, 0xFF0000FFu);

    // The same picture as a bitmap of its own, written the same way and drawn through a 32-bit
    // copy: the shared one draws exactly so.
    TGPBitmap eigen(16, 8, PixelFormat32bppARGB);
    {
        TGPGraphics g(&eigen);
        g.Clear(0xFFC82828u);
    }
    schreibe(eigen);
    const QImage erwartet = male(eigen);
    EXPECT_TRUE(male(*geteilt) == erwartet);
    for (int y = 0; y < erwartet.height(); ++y)
        for (int x = 0; x < erwartet.width(); ++x)
            ASSERT_EQ(qAlpha(erwartet.pixel(x, y)), 255) << x << "," << y;

    // By pixel and by drawing as well.
    const std::unique_ptr<TGPBitmap> zweites = TGPBitmap::FromPixels(gemeinsam);
    ASSERT_NE(zweites, nullptr);
    ASSERT_EQ(zweites->SetPixel(0, 0, 0xFF00FF00u), Ok);
    {
        TGPGraphics g(zweites.get());
        g.Clear(0xFF000000u);
    }
    EXPECT_EQ(gemeinsam, vorher);

    // 32-bit RGB pixels from the caller's memory, taken as 24-bit: opaque as well.
    std::vector<uint32_t> fremd(16 * 8, 0x0000FF00u);
    TGPBitmap ueberSpeicher(16, 8, 64, PixelFormat32bppRGB,
                            reinterpret_cast<uint8_t *>(fremd.data()));
    ASSERT_EQ(ueberSpeicher.GetLastStatus(), Ok);
    TGPBitmap vierundzwanzig(&ueberSpeicher, PixelFormat24bppRGB);
    ASSERT_EQ(vierundzwanzig.GetPixelFormat(), PixelFormat24bppRGB);
    const QImage gemalt = male(vierundzwanzig);
    EXPECT_EQ(gemalt.pixel(20, 10), qRgb(0, 255, 0));
    EXPECT_EQ(fremd.front(), 0x0000FF00u);
}

// While a keeper lives, a new large picture of a freed one's size gets its memory back, cleared
// as a new picture must be; one of another size or after the keeper starts from fresh memory.
TEST(PixelMemoryKeeper, GivesFreedMemoryBackCleared)
{
    constexpr int32_t Breite = 700;
    constexpr int32_t Hoehe = 500; // 1.4 MB at 32 bits: a large block
    const auto bemalt = [](TGPBitmap &bitmap) {
        TGPGraphics g(&bitmap);
        g.Clear(0xFF3366CCu);
    };
    const auto geloescht = [](TGPBitmap &bitmap) {
        const QImage bild = bitmap.ToQImage();
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixel(x, y) != 0xFF000000u)
                    return false;
        return true;
    };
    // The pixels a surface on the picture draws into.
    const auto speicher = [](TGPBitmap &bitmap) -> const void * {
        const auto *ziel = static_cast<const QImage *>(bitmap.PaintTarget());
        return ziel ? ziel->constBits() : nullptr;
    };
    const void *erster = nullptr;
    {
        const TPixelMemoryKeeper keeper;
        {
            TGPBitmap bitmap(Breite, Hoehe, PixelFormat32bppRGB);
            erster = speicher(bitmap);
            bemalt(bitmap);
        }
        TGPBitmap zweites(Breite, Hoehe, PixelFormat32bppRGB);
        EXPECT_EQ(speicher(zweites), erster);
        EXPECT_TRUE(geloescht(zweites));
        bemalt(zweites);
        {
            const TPixelMemoryKeeper innen;
        }
        TGPBitmap andereGroesse(Breite, Hoehe + 1, PixelFormat32bppRGB);
        EXPECT_TRUE(geloescht(andereGroesse));
    }
    TGPBitmap danach(Breite, Hoehe, PixelFormat32bppRGB);
    EXPECT_TRUE(geloescht(danach));
}
