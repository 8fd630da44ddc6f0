#include "platform/SaneFrames.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cstring>

using namespace opv;

namespace {

TScanFrameParams Params(int32_t format,
                        int32_t depth,
                        int32_t pixels,
                        int32_t bytesPerLine,
                        int32_t lines,
                        bool last = true)
{
    TScanFrameParams params;
    params.Format = format;
    params.Depth = depth;
    params.PixelsPerLine = pixels;
    params.BytesPerLine = bytesPerLine;
    params.Lines = lines;
    params.LastFrame = last;
    return params;
}

TScanFrame Frame(const TScanFrameParams &params, std::initializer_list<int> bytes)
{
    TScanFrame frame {params, {}};
    for (const int byte : bytes)
        frame.Data.append(char(byte));
    return frame;
}

QByteArray Samples16(std::initializer_list<uint16_t> samples)
{
    // Samples of 16 bits travel in the byte order of the machine.
    QByteArray bytes;
    for (const uint16_t sample : samples)
        bytes.append(reinterpret_cast<const char *>(&sample), 2);
    return bytes;
}

} // namespace

struct CheckCase
{
    const char *what;
    TScanFrameParams params;
    int64_t maxBytes;
    bool accepted;
};

class CheckScanFrameTest : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(CheckScanFrameTest, RefusesWhatCannotBeAPictureBeforeAllocating)
{
    EXPECT_EQ(CheckScanFrame(GetParam().params, GetParam().maxBytes).isEmpty(), GetParam().accepted)
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Frames,
    CheckScanFrameTest,
    ::testing::Values(
        CheckCase {"grey bits, 9 pixels in 2 bytes", Params(sffGray, 1, 9, 2, 1), 100, true},
        CheckCase {"grey bits, 9 pixels in 1 byte", Params(sffGray, 1, 9, 1, 1), 100, false},
        CheckCase {"colour, 10 pixels in 29 bytes", Params(sffRGB, 8, 10, 29, 1), 100, false},
        CheckCase {"colour, 10 pixels in 30 bytes", Params(sffRGB, 8, 10, 30, 1), 100, true},
        CheckCase {"colour of 16 bits, 1 pixel in 6 bytes", Params(sffRGB, 16, 1, 6, 1), 100, true},
        CheckCase {"unknown height", Params(sffBlue, 8, 4, 4, -1), 100, true},
        CheckCase {"height -2", Params(sffGray, 8, 4, 4, -2), 100, false},
        CheckCase {"no lines", Params(sffGray, 8, 4, 4, 0), 100, false},
        CheckCase {"no pixels", Params(sffGray, 8, 0, 4, 1), 100, false},
        CheckCase {"unknown format", Params(5, 8, 4, 4, 1), 100, false},
        CheckCase {"depth 4", Params(sffGray, 4, 4, 4, 1), 100, false},
        CheckCase {"exactly at the cap", Params(sffGray, 8, 10, 10, 10), 100, true},
        CheckCase {"one line above the cap", Params(sffGray, 8, 10, 10, 11), 100, false},
        CheckCase {"one line wider than the cap", Params(sffGray, 8, 101, 101, -1), 100, false},
        CheckCase {"side beyond 65535", Params(sffGray, 8, 65536, 65536, 1), int64_t(1) << 40,
                   false},
        CheckCase {"area beyond the pixel cap", Params(sffGray, 8, 65535, 65535, 65535),
                   int64_t(1) << 40, false}));

TEST(SaneFramesTest, GreyBitsAreInkOnPaper)
{
    // Leftmost pixel in the highest bit; a set bit is black.
    const QImage picture
        = AssembleScanFrames({Frame(Params(sffGray, 1, 10, 2, 1), {0b10100000, 0b01000000})});
    ASSERT_EQ(picture.size(), QSize(10, 1));
    const bool black[10] = {true, false, true, false, false, false, false, false, false, true};
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(picture.pixel(x, 0), black[x] ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x;
}

TEST(SaneFramesTest, LinesStartAtTheAnnouncedLengthAndPaddingIsLeftOut)
{
    // Two colour pixels per line in lines of 8 bytes: two bytes of padding each.
    const QImage picture = AssembleScanFrames(
        {Frame(Params(sffRGB, 8, 2, 8, 2),
               {10, 20, 30, 40, 50, 60, 99, 99, 70, 80, 90, 100, 110, 120, 99, 99})});
    ASSERT_EQ(picture.size(), QSize(2, 2));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(picture.pixel(1, 0), qRgb(40, 50, 60));
    EXPECT_EQ(picture.pixel(0, 1), qRgb(70, 80, 90));
    EXPECT_EQ(picture.pixel(1, 1), qRgb(100, 110, 120));
}

TEST(SaneFramesTest, SixteenBitSamplesKeepTheirPrecision)
{
    TScanFrame grey {Params(sffGray, 16, 2, 4, 1), Samples16({0x1234, 0xFEDC})};
    const QImage greyPicture = AssembleScanFrames({grey});
    ASSERT_EQ(greyPicture.size(), QSize(2, 1));
    EXPECT_EQ(greyPicture.pixelColor(0, 0).rgba64().red(), 0x1234);
    EXPECT_EQ(greyPicture.pixelColor(1, 0).rgba64().red(), 0xFEDC);

    TScanFrame colour {Params(sffRGB, 16, 1, 6, 1), Samples16({0x0102, 0x8000, 0xFFFF})};
    const QRgba64 pixel = AssembleScanFrames({colour}).pixelColor(0, 0).rgba64();
    EXPECT_EQ(pixel.red(), 0x0102);
    EXPECT_EQ(pixel.green(), 0x8000);
    EXPECT_EQ(pixel.blue(), 0xFFFF);
    EXPECT_EQ(pixel.alpha(), 0xFFFF);
}

TEST(SaneFramesTest, ThreePassesMakeOneColourPictureInAnyOrder)
{
    const QImage picture = AssembleScanFrames({
        Frame(Params(sffBlue, 8, 2, 2, 1, false), {3, 6}),
        Frame(Params(sffRed, 8, 2, 2, 1, false), {1, 4}),
        Frame(Params(sffGreen, 8, 2, 2, 1, true), {2, 5}),
    });
    ASSERT_EQ(picture.size(), QSize(2, 1));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(picture.pixel(1, 0), qRgb(4, 5, 6));
}

TEST(SaneFramesTest, AnUnknownHeightTakesTheWholeLinesThatArrived)
{
    const QImage picture
        = AssembleScanFrames({Frame(Params(sffGray, 8, 2, 2, -1), {1, 2, 3, 4, 5})});
    ASSERT_EQ(picture.size(), QSize(2, 2));
    EXPECT_EQ(qGray(picture.pixel(1, 1)), 4);
}

TEST(SaneFramesTest, FramesThatMakeNoPictureAreRefusedWithAReason)
{
    const TScanFrameParams red = Params(sffRed, 8, 2, 2, 1, false);
    const TScanFrameParams green = Params(sffGreen, 8, 2, 2, 1, false);
    const TScanFrameParams blue = Params(sffBlue, 8, 2, 2, 1);
    const std::vector<std::vector<TScanFrame>> refused = {
        {},
        {Frame(Params(sffGray, 8, 2, 2, 2), {1, 2, 3})}, // a line short
        {Frame(Params(sffGray, 8, 2, 2, -1), {1})}, // not one whole line
        {Frame(red, {1, 2}), Frame(green, {1, 2})}, // two passes only
        {Frame(red, {1, 2}), Frame(red, {1, 2}), Frame(blue, {1, 2})},
        {Frame(red, {1, 2}), Frame(green, {1, 2}),
         Frame(Params(sffBlue, 8, 1, 1, 2), {1, 2})}, // another size
        {Frame(red, {1, 2}), Frame(green, {1, 2}),
         Frame(Params(sffBlue, 16, 2, 4, 1), {1, 2, 3, 4})}, // another depth
        {Frame(Params(sffGray, 8, 2, 2, 1), {1, 2}), Frame(blue, {1, 2})},
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        QString error;
        EXPECT_TRUE(AssembleScanFrames(refused[i], &error).isNull()) << i;
        EXPECT_FALSE(error.isEmpty()) << i;
    }
}

TEST(SaneFramesTest, TheCapHoldsForFramesOfUnknownHeight)
{
    TScanFrame frame {Params(sffGray, 8, 4, 4, -1), QByteArray(4 * 26, '\x7F')};
    EXPECT_FALSE(AssembleScanFrames({frame}, nullptr, 4 * 26).isNull());
    QString error;
    EXPECT_TRUE(AssembleScanFrames({frame}, &error, 4 * 25).isNull());
    EXPECT_EQ(error.toStdString(), "Das gescannte Bild ist zu groß für den Arbeitsspeicher.");
}
