#include "graphics/GPBlendFills.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/Colours.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace opv;

namespace {

using test::Blue;
using test::MidGrey;
using test::Red;

using Bytes = std::vector<uint8_t>;

void Load(TMemoryStream &stream, const Bytes &bytes)
{
    stream.SetBytes(
        QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
    stream.seek(0);
}

Bytes Written(const TBlendInfo &blend)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, 1024);
        blend.Write(writer);
    }
    return stream.bytes();
}

// --- stored forms ------------------------------------------------------------------------------

enum class Form { Current, V2, V3, V10 };

struct ReadCase
{
    const char *name;
    Form form;
    Bytes bytes;
    TBlendInfo expected;
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class BlendReadTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(BlendReadTest, GivesTheStoredBlend)
{
    TMemoryStream stream;
    Load(stream, GetParam().bytes);
    TBlendInfo blend(bfColor1, 0, 0);
    {
        TReader reader(stream, 1024);
        switch (GetParam().form) {
        case Form::Current:
            blend.Read(reader);
            break;
        case Form::V2:
            blend.ReadV2(reader);
            break;
        case Form::V3:
            blend.ReadV3(reader);
            break;
        case Form::V10:
            blend.ReadV10(reader);
            break;
        }
    }
    EXPECT_EQ(blend.Color1, GetParam().expected.Color1);
    EXPECT_EQ(blend.Color2, GetParam().expected.Color2);
    EXPECT_EQ(blend.Fill, GetParam().expected.Fill);
    EXPECT_EQ(stream.pos(), qint64(GetParam().bytes.size())) << "every value consumed";
}

// Integers as the typed stream holds them: 02 int8, 03 int16, 04 int32, 13 int64, little end
// first. Platform colours are 00BBGGRR.
INSTANTIATE_TEST_SUITE_P(
    EveryForm,
    BlendReadTest,
    ::testing::Values(
        ReadCase {"current_opaque",
                  Form::Current,
                  {0x13, 0xFF, 0x00, 0x00, 0xFF, 0, 0, 0, 0,    0x13,
                   0xFF, 0xFF, 0x00, 0xFF, 0,    0, 0, 0, 0x02, 0x02},
                  TBlendInfo(bfVert, 0xFF0000FFu, 0xFF00FFFFu)},
        ReadCase {"current_small_alpha",
                  Form::Current,
                  {0x04, 0x56, 0x34, 0x12, 0x40, 0x02, 0x00, 0x02, 0x1E},
                  TBlendInfo(bfDiagBackw, 0x40123456u, 0x00000000u)},
        // Form 2: red and black with old kind 6 (circle).
        ReadCase {"v2_circle",
                  Form::V2,
                  {0x04, 0xFF, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x06},
                  TBlendInfo(bfCircular, 0xFFFF0000u, 0xFF000000u)},
        ReadCase {"v2_rect",
                  Form::V2,
                  {0x02, 0x00, 0x04, 0x00, 0x00, 0xFF, 0x00, 0x02, 0x05},
                  TBlendInfo(bfRectM, 0xFF000000u, 0xFF0000FFu)},
        ReadCase {"v2_horz",
                  Form::V2,
                  {0x02, 0x00, 0x02, 0x00, 0x02, 0x03},
                  TBlendInfo(bfHorz, 0xFF000000u, 0xFF000000u)},
        // Form 3: the transparent value turns into white without alpha.
        ReadCase {"v3_transparent_first",
                  Form::V3,
                  {0x04, 0xFF, 0xFF, 0xFF, 0x10, 0x04, 0x00, 0xFF, 0x00, 0x00, 0x02, 0x10},
                  TBlendInfo(bfCircular, 0x00FFFFFFu, 0xFF00FF00u)},
        ReadCase {"v3_opaque",
                  Form::V3,
                  {0x04, 0x00, 0x00, 0xFF, 0x00, 0x04, 0x00, 0xFF, 0x00, 0x00, 0x02, 0x14},
                  TBlendInfo(bfConic, 0xFF0000FFu, 0xFF00FF00u)},
        // Form 10: colours, then both alphas (128 needs the 16-bit form), then the kind.
        ReadCase {
            "v10_alphas",
            Form::V10,
            {0x04, 0x00, 0x00, 0xFF, 0x00, 0x02, 0x00, 0x03, 0x80, 0x00, 0x02, 0x40, 0x02, 0x1E},
            TBlendInfo(bfDiagBackw, 0x800000FFu, 0x40000000u)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BlendReadTest, FormTwoRejectsAnUnknownOldKind)
{
    TMemoryStream stream;
    Load(stream, {0x02, 0x00, 0x02, 0x00, 0x02, 0x08});
    TReader reader(stream, 1024);
    TBlendInfo blend;
    EXPECT_THROW(blend.ReadV2(reader), EReadError);
}

TEST(BlendReadTest, FormThreeKeepsAlphaOfTheRecord)
{
    TMemoryStream stream;
    Load(stream, {0x04, 0xFF, 0xFF, 0xFF, 0x10, 0x02, 0x00, 0x02, 0x00});
    TReader reader(stream, 1024);
    const TColorInfo info = ReadColorInfoV3(reader);
    EXPECT_EQ(info.ciColor1, 0xFFFFFF);
    EXPECT_EQ(info.ciAlpha1, 0);
    EXPECT_EQ(info.ciAlpha2, 255);
    EXPECT_TRUE(info.ciUsed);
}

class BlendRoundTripTest : public ::testing::TestWithParam<TBlendInfo>
{
};

TEST_P(BlendRoundTripTest, WriteReadWriteIsByteIdentical)
{
    const Bytes first = Written(GetParam());
    TMemoryStream stream;
    Load(stream, first);
    TBlendInfo read(bfColor1, 0, 0);
    {
        TReader reader(stream, 1024);
        read.Read(reader);
    }
    EXPECT_EQ(read, GetParam());
    EXPECT_EQ(Written(read), first);
}

INSTANTIATE_TEST_SUITE_P(Colours,
                         BlendRoundTripTest,
                         ::testing::Values(TBlendInfo(),
                                           TBlendInfo(bfConic, 0xFFFFFFFFu, 0x00000000u),
                                           TBlendInfo(bfOval, 0x7FFFFFFFu, 0x80000000u),
                                           TBlendInfo(bfDiagBackw, 0x12345678u, 0xFEDCBA98u),
                                           TBlendInfo(bfColor1, 0x0000007Fu, 0x00000080u)));

TEST(BlendWriteTest, OpaqueColourTakesTheEightByteForm)
{
    const Bytes bytes = Written(TBlendInfo(bfVert, 0xFF000000u, 0x40000000u));
    const Bytes expected = {0x13, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0x04, 0, 0, 0, 0x40, 0x02, 0x02};
    EXPECT_EQ(bytes, expected);
}

TEST(BlendInfoTest, DefaultsAndSolidness)
{
    const TBlendInfo blend;
    EXPECT_EQ(blend.Fill, bfVert);
    EXPECT_EQ(blend.Color1, 0xFF0000FFu);
    EXPECT_EQ(blend.Color2, 0xFF00FFFFu);
    EXPECT_TRUE(blend.IsSolidFill());
    EXPECT_FALSE(TBlendInfo(bfVert, 0xFF000000u, 0xFE000000u).IsSolidFill());
}

TEST(BlendInfoTest, NamesOfTheKinds)
{
    EXPECT_EQ(BlendFillNames[bfColor1], QStringLiteral("einfarbig 1"));
    EXPECT_EQ(BlendFillNames[bfToOuter], QString::fromUtf8("nach außen"));
    EXPECT_EQ(BlendFillNames[bfDiagBackw], QStringLiteral(" diag. \\ nach innen"));
    EXPECT_EQ(BlendFillNames[bfDiagBR], QStringLiteral("diag. von untenrechts"));
}

// --- drawing -----------------------------------------------------------------------------------

// A pixel surface of the given size on grey, so untouched pixels stand out.
class BlendSurface
{
public:
    BlendSurface(int width, int height)
        : FImage(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        FImage.fill(MidGrey);
        FPainter = std::make_unique<QPainter>(&FImage);
        FGraphics = std::make_unique<TMyGraphics>(FPainter.get(), false, true);
    }
    ~BlendSurface()
    {
        FGraphics.reset();
        FPainter->end();
    }
    TMyGraphics &Graphics() { return *FGraphics; }
    QImage &Image()
    {
        FGraphics->Flush();
        return FImage;
    }
    QRgb At(int x, int y) { return Image().pixel(x, y); }

private:
    QImage FImage;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TMyGraphics> FGraphics;
};

// Share of the way from red to blue, judged by the blue channel.
double BlueShare(QRgb pixel)
{
    return qBlue(pixel) / 255.0;
}

bool IsRedish(QRgb pixel)
{
    return qRed(pixel) > 200 && qBlue(pixel) < 55;
}

bool IsBluish(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 55;
}

TEST(BlendDrawTest, VerticalRunsFromTopToBottom)
{
    BlendSurface surface(100, 100);
    BlendFillRect(&surface.Graphics(), TGPRectF {0, 0, 100, 100}, Red, Blue, bfVert);
    EXPECT_TRUE(IsRedish(surface.At(50, 1)));
    EXPECT_TRUE(IsBluish(surface.At(50, 98)));
    EXPECT_NEAR(BlueShare(surface.At(50, 50)), 0.5, 0.06);
    EXPECT_EQ(surface.At(10, 50), surface.At(90, 50)) << "no change across";
}

TEST(BlendDrawTest, ReversedAndToTheMiddle)
{
    BlendSurface surface(200, 100);
    BlendFillRect(&surface.Graphics(), TGPRectF {0, 0, 100, 100}, Red, Blue, bfHorzR);
    BlendFillRect(&surface.Graphics(), TGPRectF {100, 0, 100, 100}, Red, Blue, bfHorzM);
    EXPECT_TRUE(IsBluish(surface.At(1, 50)));
    EXPECT_TRUE(IsRedish(surface.At(98, 50)));
    EXPECT_TRUE(IsRedish(surface.At(101, 50)));
    EXPECT_TRUE(IsBluish(surface.At(150, 50)));
    EXPECT_TRUE(IsRedish(surface.At(198, 50)));
}

TEST(BlendDrawTest, DiagonalStartsAtTheNamedCorner)
{
    BlendSurface surface(200, 100);
    BlendFillRect(&surface.Graphics(), TGPRectF {0, 0, 100, 100}, Red, Blue, bfDiagTR);
    BlendFillRect(&surface.Graphics(), TGPRectF {100, 0, 100, 100}, Red, Blue, bfDiagBL);
    EXPECT_TRUE(IsRedish(surface.At(98, 1)));
    EXPECT_TRUE(IsBluish(surface.At(1, 98)));
    EXPECT_TRUE(IsRedish(surface.At(101, 98)));
    EXPECT_TRUE(IsBluish(surface.At(198, 1)));
}

TEST(BlendDrawTest, RectMiddleHasTheSecondColourInTheCentre)
{
    BlendSurface surface(100, 60);
    BlendFillRect(&surface.Graphics(), TGPRectF {0, 0, 100, 60}, Red, Blue, bfRectM);
    EXPECT_TRUE(IsBluish(surface.At(50, 30)));
    EXPECT_TRUE(IsRedish(surface.At(0, 0)));
    EXPECT_TRUE(IsRedish(surface.At(99, 59)));
}

TEST(BlendDrawTest, RectTopLeftPullsTheCentreToTheCorner)
{
    BlendSurface surface(100, 100);
    BlendFillRect(&surface.Graphics(), TGPRectF {0, 0, 100, 100}, Red, Blue, bfRectTL);
    EXPECT_TRUE(IsBluish(surface.At(1, 1)));
    EXPECT_GT(BlueShare(surface.At(20, 20)), BlueShare(surface.At(80, 80)));
}

TEST(BlendDrawTest, CentredSquareLeavesTheSidesInTheFirstColour)
{
    BlendSurface surface(200, 100);
    BlendFillRect(&surface.Graphics(), TGPRectF {0, 0, 200, 100}, Red, Blue, bfSquareM);
    EXPECT_EQ(surface.At(10, 50), QRgb(Red));
    EXPECT_EQ(surface.At(190, 50), QRgb(Red));
    EXPECT_TRUE(IsBluish(surface.At(100, 50)));
}

TEST(BlendDrawTest, ConicHasTheSecondColourAtThreeOClock)
{
    BlendSurface surface(101, 101);
    BlendFillRect(&surface.Graphics(), TGPRectF {0, 0, 101, 101}, Red, Blue, bfConic);
    EXPECT_TRUE(IsBluish(surface.At(95, 50)));
    EXPECT_TRUE(IsRedish(surface.At(5, 50)));
    EXPECT_NEAR(BlueShare(surface.At(50, 5)), 0.5, 0.06);
    for (int x : {20, 50, 80})
        EXPECT_EQ(surface.At(x, 20), surface.At(x, 80)) << "top and bottom mirror at x " << x;
}

// Each channel strictly between the background and the fill: a partly covered edge pixel.
bool IsBlendOf(QRgb pixel, QRgb background, QRgb fill)
{
    const auto between = [](int value, int a, int b) {
        return a == b ? value == a : value > std::min(a, b) && value < std::max(a, b);
    };
    return pixel != background && pixel != fill
        && between(qRed(pixel), qRed(background), qRed(fill))
        && between(qGreen(pixel), qGreen(background), qGreen(fill))
        && between(qBlue(pixel), qBlue(background), qBlue(fill));
}

TEST(BlendDrawTest, ConicInAnOutlineHasAnAntiAliasedEdge)
{
    // Edges at quarter pixels, so that the pixels they cross are partly covered.
    BlendSurface surface(120, 104);
    const TGPRectF bounds {10.25f, 10.3f, 97.5f, 80.4f};
    TGPGraphicsPath ellipse;
    ellipse.AddEllipse(bounds);
    BlendFillPath(&surface.Graphics(), &ellipse, bounds, TBlendInfo(bfConic, Red, Blue));
    // Along the lines through the centre every wedge keeps its colour out to the edge.
    struct Walk
    {
        const char *Name;
        int X, Y, DX, DY;
    };
    const int middleX = 59, middleY = 50;
    for (const Walk &walk :
         {Walk {"right", 119, middleY, -1, 0}, Walk {"left", 0, middleY, 1, 0},
          Walk {"top", middleX, 0, 0, 1}, Walk {"bottom", middleX, 103, 0, -1}}) {
        int x = walk.X, y = walk.Y;
        while (surface.At(x, y) == MidGrey) {
            x += walk.DX;
            y += walk.DY;
        }
        const QRgb inside = surface.At(x + 3 * walk.DX, y + 3 * walk.DY);
        EXPECT_TRUE(IsBlendOf(surface.At(x, y), MidGrey, inside))
            << walk.Name << " edge at " << x << "," << y << ": " << std::hex << surface.At(x, y)
            << " inside " << inside;
    }
    EXPECT_TRUE(IsBluish(surface.At(104, middleY))) << "colour 2 at three o'clock";
    EXPECT_TRUE(IsRedish(surface.At(14, middleY))) << "colour 1 at nine o'clock";
    // Nothing beyond the outline's box.
    for (int y = 0; y < 104; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (x < 10 || x > 108 || y < 10 || y > 91) {
                ASSERT_EQ(surface.At(x, y), MidGrey) << "at " << x << "," << y;
            }
        }
    }
}

// The fill of a rectangle keeps to it: nothing on the pixels around it, the pixels along its
// edges drawn; shaped kinds whose shape touches the edges included.
struct BlendEdgeCase
{
    TBlendFillType Kind;
    ARGB Color1, Color2;
};

void PrintTo(const BlendEdgeCase &c, std::ostream *os)
{
    *os << "kind " << int(c.Kind) << " alpha " << (c.Color1 >> 24);
}

class BlendEdgeTest : public ::testing::TestWithParam<BlendEdgeCase>
{
};

TEST_P(BlendEdgeTest, FillsTheRectangleAndNothingAround)
{
    BlendSurface surface(120, 130);
    BlendFillRect(&surface.Graphics(), TGPRectF {8, 8, 100, 110}, GetParam().Color1,
                  GetParam().Color2, GetParam().Kind);
    for (int y = 6; y < 120; ++y) {
        for (int x : {7, 108}) {
            ASSERT_EQ(surface.At(x, y), MidGrey) << "beside, at " << x << "," << y;
        }
        if (y >= 8 && y < 118) {
            for (int x : {8, 107}) {
                ASSERT_NE(surface.At(x, y), MidGrey) << "edge, at " << x << "," << y;
            }
        }
    }
    for (int x = 6; x < 110; ++x) {
        for (int y : {7, 118}) {
            ASSERT_EQ(surface.At(x, y), MidGrey) << "above or below, at " << x << "," << y;
        }
        if (x >= 8 && x < 108) {
            for (int y : {8, 117}) {
                ASSERT_NE(surface.At(x, y), MidGrey) << "edge, at " << x << "," << y;
            }
        }
    }
}

std::vector<BlendEdgeCase> EdgeCases()
{
    std::vector<BlendEdgeCase> cases;
    for (int kind = bfColor1; kind <= bfDiagBackw; ++kind) {
        cases.push_back({TBlendFillType(kind), Red, Blue});
        cases.push_back({TBlendFillType(kind), 0x80FF0000u, 0xC00000FFu});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, BlendEdgeTest, ::testing::ValuesIn(EdgeCases()));

TEST(BlendDrawTest, ToOuterHasTheFirstColourInTheCentre)
{
    BlendSurface surface(100, 100);
    BlendFillRect(&surface.Graphics(), TGPRectF {0, 0, 100, 100}, Red, Blue, bfToOuter);
    EXPECT_TRUE(IsRedish(surface.At(50, 50)));
    EXPECT_TRUE(IsBluish(surface.At(0, 50)));
}

TEST(BlendDrawTest, PathFillStaysInsideThePath)
{
    BlendSurface surface(100, 100);
    TGPGraphicsPath path;
    path.AddEllipse(TGPRectF {0, 0, 100, 100});
    BlendFillPath(&surface.Graphics(), &path, TGPRectF {0, 0, 100, 100},
                  TBlendInfo(bfColor2, Red, Blue));
    EXPECT_EQ(surface.At(2, 2), MidGrey);
    EXPECT_EQ(surface.At(50, 50), QRgb(Blue));
}

TEST(BlendDrawTest, UnknownKindDrawsNothing)
{
    BlendSurface surface(20, 20);
    BlendFillRect(&surface.Graphics(), TGPRectF {0, 0, 20, 20}, Red, Blue, TBlendFillType(31));
    EXPECT_EQ(surface.At(10, 10), MidGrey);
}

TEST(BlendDrawTest, ColorInfoFillUsesTheRecordsAlpha)
{
    BlendSurface surface(20, 20);
    TColorInfo info {0x0000FF, 255, 0xFF0000, 0, bfColor2, true};
    BlendFillRectColorInfo(&surface.Graphics(), TGPRectF {0, 0, 10, 20}, TGPRectF {0, 0, 20, 20},
                           info);
    EXPECT_EQ(surface.At(5, 10), MidGrey) << "a fully transparent colour leaves the ground";
    info.ciFill = bfColor1;
    BlendFillRectColorInfo(&surface.Graphics(), TGPRectF {0, 0, 10, 20}, TGPRectF {0, 0, 20, 20},
                           info);
    EXPECT_EQ(surface.At(5, 10), QRgb(Red));
    EXPECT_EQ(surface.At(15, 10), MidGrey) << "clipped to the first rectangle";
}

TEST(BlendDrawTest, HueSpectrumRunsRedGreenBlueRed)
{
    BlendSurface surface(361, 4);
    FillHueSpectrum(&surface.Graphics(), TGPRectF {0, 0, 361, 4});
    // The outermost pixels are only half covered: pixel centres lie on whole coordinates.
    EXPECT_GT(qRed(surface.At(1, 2)), 240);
    EXPECT_GT(qGreen(surface.At(120, 2)), 240);
    EXPECT_LT(qRed(surface.At(120, 2)), 15);
    EXPECT_GT(qBlue(surface.At(240, 2)), 240);
    EXPECT_LT(qGreen(surface.At(240, 2)), 15);
    EXPECT_GT(qRed(surface.At(359, 2)), 240);
    EXPECT_GT(qGreen(surface.At(60, 2)), 230) << "yellow at 60 degrees";
    EXPECT_GT(qRed(surface.At(60, 2)), 230);
}

// --- colour runs -------------------------------------------------------------------------------

// 0 red, 1 green, 2 blue: the strongest channel of a pixel.
int Dominant(ARGB pixel)
{
    const int red = GPColorRed(pixel), green = GPColorGreen(pixel), blue = GPColorBlue(pixel);
    if (red > green && red > blue)
        return 0;
    return green > blue ? 1 : 2;
}

struct RunCase
{
    const char *name;
    decltype(&DrawColorRunLeftToRight) run;
    bool horizontal;
    bool forward;
};

void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.name;
}

class ColorRunTest : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(ColorRunTest, ContinuesTheSequenceCellByCell)
{
    const RunCase &c = GetParam();
    const int length = 120, across = 10;
    TGPBitmap bitmap(c.horizontal ? length : across, c.horizontal ? across : length);
    const QList<TColor> colours = {0x0000FF, 0x00FF00, 0xFF0000}; // red, green, blue
    int32_t index = 1;
    c.run(&bitmap, Bounds(0, 0, bitmap.GetWidth(), bitmap.GetHeight()), colours, index, 6, 15);
    EXPECT_EQ(index, 1) << "six cells over three colours come back to the start";
    const int expectedFrom[6] = {1, 2, 0, 1, 2, 0};
    for (int cell = 0; cell < 6; ++cell) {
        const int slot = c.forward ? cell : 5 - cell;
        const int startSide = c.forward ? slot * 20 + 2 : slot * 20 + 17;
        const int endSide = c.forward ? slot * 20 + 17 : slot * 20 + 2;
        ARGB atStart = 0, atEnd = 0;
        if (c.horizontal) {
            bitmap.GetPixel(startSide, 5, atStart);
            bitmap.GetPixel(endSide, 5, atEnd);
        } else {
            bitmap.GetPixel(5, startSide, atStart);
            bitmap.GetPixel(5, endSide, atEnd);
        }
        EXPECT_EQ(Dominant(atStart), expectedFrom[cell]) << "cell " << cell;
        EXPECT_EQ(Dominant(atEnd), (expectedFrom[cell] + 1) % 3) << "cell " << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions,
    ColorRunTest,
    ::testing::Values(RunCase {"LeftToRight", &DrawColorRunLeftToRight, true, true},
                      RunCase {"RightToLeft", &DrawColorRunRightToLeft, true, false},
                      RunCase {"TopToBottom", &DrawColorRunTopToBottom, false, true},
                      RunCase {"BottomToTop", &DrawColorRunBottomToTop, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ColorRunTest, NoCellsLeaveTheIndex)
{
    TGPBitmap bitmap(20, 20);
    int32_t index = 2;
    DrawColorRunLeftToRight(&bitmap, Bounds(0, 0, 20, 20), {0xFF, 0xFF00, 0xFF0000}, index, 0, 5);
    EXPECT_EQ(index, 2);
}

// --- picture to look at ------------------------------------------------------------------------

TEST(BlendArtifacts, AllKinds)
{
    const QString folder = opv::test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    constexpr int CellWidth = 220, CellHeight = 150, Columns = 4;
    const int rows = (BlendFillTypeCount + Columns - 1) / Columns;
    QImage image(Columns * CellWidth, rows * CellHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        TMyGraphics graphics(&painter, false, true);
        for (int kind = 0; kind < BlendFillTypeCount; ++kind) {
            const float x = float(kind % Columns * CellWidth);
            const float y = float(kind / Columns * CellHeight);
            const TBlendInfo blend(TBlendFillType(kind), 0xFFD02020u, 0xFF2040E0u);
            BlendFillRectInfo(&graphics, TGPRectF {x + 8, y + 24, 100, 110}, blend);
            TGPGraphicsPath ellipse;
            const TGPRectF bounds {x + 114, y + 24, 98, 110};
            ellipse.AddEllipse(bounds);
            BlendFillPath(&graphics, &ellipse, bounds, blend);
        }
        graphics.Flush();
    }
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    for (int kind = 0; kind < BlendFillTypeCount; ++kind)
        painter.drawText(kind % Columns * CellWidth + 8, kind / Columns * CellHeight + 16,
                         QStringLiteral("%1 %2").arg(kind).arg(BlendFillNames[kind]));
    painter.end();
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("blends.png"))));
}

} // namespace
