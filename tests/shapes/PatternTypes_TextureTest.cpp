#include "shapes/PatternTypes_Texture.h"

#include "PatternTestSupport.h"
#include "base/Exceptions.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GPBmpStuff.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::PatternBytes;
using test::PatternLoaded;

constexpr QRgb TextureRed = 0xFFFF0000u;
constexpr QRgb TextureBlue = 0xFF0000FFu;
constexpr QRgb TextureWhite = 0xFFFFFFFFu;

class TextureTest : public ::testing::Test
{
protected:
    TextureTest()
    {
        RegisterPatternKinds();
        // A picture of 20 x 10 pixels: red on the left half, blue on the right.
        QImage halves(20, 10, QImage::Format_RGB32);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                halves.setPixel(x, y, x < 10 ? TextureRed : TextureBlue);
        HalvesFile = Folder.filePath(QStringLiteral("Hälften.png"));
        halves.save(HalvesFile, "PNG");
        QImage wide(200, 150, QImage::Format_RGB32);
        wide.fill(0xFF808080u);
        WideFile = Folder.filePath(QStringLiteral("breit.png"));
        wide.save(WideFile, "PNG");
    }

    // A texture of the halves picture with the given wrap mode and offset.
    std::unique_ptr<TPatternTexture> Halves()
    {
        auto texture = std::make_unique<TPatternTexture>();
        texture->Load(HalvesFile);
        return texture;
    }

    QTemporaryDir Folder;
    QString HalvesFile;
    QString WideFile;
};

// The shared folder of the tests holds no picture: the default pattern has its file name but no
// picture, and paints nothing.
TEST_F(TextureTest, DefaultNamesTheSharedPictureAndPaintsNothingWithoutIt)
{
    TPatternTexture texture;
    EXPECT_EQ(texture.PatternType(), ptTexturen);
    EXPECT_FALSE(texture.CanPatternFill());
    EXPECT_TRUE(texture.TextureFile().endsWith(QStringLiteral("Füllmuster/Faltenwurf hell.jpg")));
    EXPECT_EQ(texture.BmpTextureOrg(), nullptr);
    EXPECT_EQ(texture.TextHue(), 180);
    EXPECT_EQ(texture.TextSat(), 50);
    EXPECT_EQ(texture.TextBri(), 100);
    EXPECT_EQ(texture.TileSize(), 1);
    EXPECT_EQ(texture.TileWrapMode(), WrapModeTile);
    test::TPixelSurface surface(20, 20);
    texture.Draw(&surface.Graphics(), TGPRectF {0, 0, 20, 20});
    EXPECT_EQ(surface.Pixel(10, 10), TextureWhite);
}

TEST_F(TextureTest, PicturesTravelInTheStreamByteForByte)
{
    std::unique_ptr<TPatternTexture> texture = Halves();
    // Without and with the prepared picture.
    for (bool prepared : {false, true}) {
        if (prepared) {
            texture->SetTextFaerben(true);
            texture->SetTileSize(1.5f);
            texture->SetAngle(12);
            texture->SetOffsetX(3);
            texture->SetTileFlipY(true);
            test::TPixelSurface surface(10, 10);
            texture->Draw(&surface.Graphics(), TGPRectF {0, 0, 10, 10});
            ASSERT_NE(texture->BmpTextureOut(), nullptr);
        }
        const QByteArray bytes = PatternBytes(*texture);
        TPatternPtr read = PatternLoaded(bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(PatternBytes(*read), bytes) << prepared;
        EXPECT_EQ(PatternBytes(*texture->Clone()), bytes) << prepared;
        const auto &readTexture = static_cast<const TPatternTexture &>(*read);
        ASSERT_NE(readTexture.BmpTextureOrg(), nullptr);
        EXPECT_EQ(readTexture.BmpTextureOrg()->GetWidth(), 20u);
        EXPECT_EQ(readTexture.BmpTextureOut() != nullptr, prepared);
    }
}

// The stored name is only a name: reading takes the pictures from the stream and never opens the
// file, even one that exists.
TEST_F(TextureTest, ReadingNeverLoadsTheStoredFile)
{
    // A pattern whose file was missing stores no picture: the flag false where it would be.
    TPatternTexture noPicture;
    noPicture.Load(Folder.filePath(QStringLiteral("fehlt.png")));
    const QByteArray withoutPicture = PatternBytes(noPicture);
    TPatternPtr read = PatternLoaded(withoutPicture);
    const auto &texture = static_cast<TPatternTexture &>(*read);
    EXPECT_EQ(texture.BmpTextureOrg(), nullptr);
    EXPECT_TRUE(texture.TextureFile().endsWith(QStringLiteral("fehlt.png")));
    test::TPixelSurface surface(20, 20);
    read->Draw(&surface.Graphics(), TGPRectF {0, 0, 20, 20});
    EXPECT_EQ(surface.Pixel(10, 10), TextureWhite);
    EXPECT_EQ(PatternBytes(*read), withoutPicture);
    // Naming an existing file (of a name as long) in such a stream loads nothing either.
    QByteArray naming = withoutPicture;
    naming.replace(QByteArray("fehlt.png"), QByteArray("breit.png"));
    ASSERT_NE(naming, withoutPicture);
    const TPatternPtr named = PatternLoaded(naming);
    EXPECT_EQ(static_cast<TPatternTexture &>(*named).TextureFile(), WideFile);
    EXPECT_EQ(static_cast<TPatternTexture &>(*named).BmpTextureOrg(), nullptr);
}

// The picture repeats from the origin of the sheet: red, blue, red, blue across; flipping mirrors
// every second tile, an offset shifts them.
TEST_F(TextureTest, TilesRepeatFlipAndShift)
{
    struct TileCase
    {
        bool FlipX;
        float OffsetX;
        QRgb At5, At15, At25, At35;
    };
    for (const TileCase &c :
         {TileCase {false, 0, TextureRed, TextureBlue, TextureRed, TextureBlue},
          TileCase {true, 0, TextureRed, TextureBlue, TextureBlue, TextureRed},
          TileCase {false, 10, TextureBlue, TextureRed, TextureBlue, TextureRed}}) {
        std::unique_ptr<TPatternTexture> texture = Halves();
        texture->SetTileFlipX(c.FlipX);
        texture->SetOffsetX(c.OffsetX);
        test::TPixelSurface surface(40, 10);
        texture->Draw(&surface.Graphics(), TGPRectF {0, 0, 40, 10});
        EXPECT_EQ(surface.Pixel(5, 5), c.At5) << c.FlipX << " " << c.OffsetX;
        EXPECT_EQ(surface.Pixel(15, 5), c.At15) << c.FlipX << " " << c.OffsetX;
        EXPECT_EQ(surface.Pixel(25, 5), c.At25) << c.FlipX << " " << c.OffsetX;
        EXPECT_EQ(surface.Pixel(35, 5), c.At35) << c.FlipX << " " << c.OffsetX;
    }
}

TEST_F(TextureTest, TileSizeScalesThePreparedPicture)
{
    for (const auto &[size, width, height] :
         {std::tuple {0.5f, 100u, 75u}, std::tuple {1.0f, 200u, 150u},
          std::tuple {1.333f, 267u, 200u}}) {
        TPatternTexture texture;
        texture.Load(WideFile);
        texture.SetTileSize(size);
        texture.MakeOutput();
        ASSERT_NE(texture.BmpTextureOut(), nullptr) << size;
        EXPECT_EQ(texture.BmpTextureOut()->GetWidth(), width) << size;
        EXPECT_EQ(texture.BmpTextureOut()->GetHeight(), height) << size;
    }
    // A tile of no size paints nothing; a vast one is kept coarser and still paints.
    for (float size : {0.0f, -1.0f, 1e6f}) {
        TPatternTexture texture;
        texture.Load(WideFile);
        texture.SetTileSize(size);
        test::TPixelSurface surface(20, 20);
        texture.Draw(&surface.Graphics(), TGPRectF {0, 0, 20, 20});
        EXPECT_EQ(surface.Pixel(10, 10), size > 0 ? 0xFF808080u : TextureWhite) << size;
    }
}

// Brightness above 100: brightness + (b - 100) / 100 and the colouring of the hue at saturation
// 200 - b and value 100, whatever the saturation says.
TEST_F(TextureTest, BrightRecolouringIgnoresTheSaturation)
{
    for (uint8_t saturation : {10, 90}) {
        TPatternTexture texture;
        texture.Load(WideFile);
        texture.SetTextFaerben(true);
        texture.SetTextHue(120);
        texture.SetTextSat(saturation);
        texture.SetTextBri(150);
        texture.MakeOutput();
        TGPColorMatrix expected;
        expected.Brightness(0.5f);
        expected.Coloring(120, 50, 100);
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column)
                EXPECT_FLOAT_EQ(texture.ColorMatrix().Matrix().m[row][column],
                                expected.Matrix().m[row][column])
                    << row << "," << column;
    }
}

// Flipping switches between the wrap modes; clamping stays, but the brush is made anew.
TEST_F(TextureTest, FlipSwitchesTheWrapModes)
{
    struct FlipCase
    {
        bool FlipX;
        bool FlipY;
        WrapMode Expected;
    };
    for (const FlipCase &c :
         {FlipCase {true, false, WrapModeTileFlipX}, FlipCase {false, true, WrapModeTileFlipY},
          FlipCase {true, true, WrapModeTileFlipXY}, FlipCase {false, false, WrapModeTile}}) {
        std::unique_ptr<TPatternTexture> texture = Halves();
        texture->SetTileFlipX(true);
        texture->SetTileFlipY(true);
        texture->SetTileFlipX(c.FlipX);
        texture->SetTileFlipY(c.FlipY);
        EXPECT_EQ(texture->TileWrapMode(), c.Expected);
        EXPECT_EQ(texture->TileFlipX(), c.FlipX);
        EXPECT_EQ(texture->TileFlipY(), c.FlipY);
    }
    // A stored clamp mode.
    std::unique_ptr<TPatternTexture> texture = Halves();
    QByteArray bytes = PatternBytes(*texture);
    bytes[bytes.size() - 1] = 4; // the wrap mode is the last value, an Int of one byte
    TPatternPtr read = PatternLoaded(bytes);
    auto &clamped = static_cast<TPatternTexture &>(*read);
    ASSERT_EQ(clamped.TileWrapMode(), WrapModeClamp);
    test::TPixelSurface surface(10, 10);
    clamped.Draw(&surface.Graphics(), TGPRectF {0, 0, 10, 10});
    ASSERT_TRUE(clamped.HasBrush());
    clamped.SetTileFlipX(true);
    EXPECT_EQ(clamped.TileWrapMode(), WrapModeClamp);
    EXPECT_FALSE(clamped.HasBrush());
}

// Only a change drops what was prepared: angle and offsets the brush, the rest the picture too.
TEST_F(TextureTest, ChangesDropOnlyWhatTheyAffect)
{
    std::unique_ptr<TPatternTexture> texture = Halves();
    const auto prepare = [&] {
        test::TPixelSurface surface(10, 10);
        texture->Draw(&surface.Graphics(), TGPRectF {0, 0, 10, 10});
    };
    prepare();
    TGPBitmap *output = texture->BmpTextureOut();
    texture->SetAngle(0);
    texture->SetTileSize(1);
    EXPECT_TRUE(texture->HasBrush());
    texture->SetOffsetY(4);
    EXPECT_FALSE(texture->HasBrush());
    EXPECT_EQ(texture->BmpTextureOut(), output);
    prepare();
    texture->SetTextHue(30);
    EXPECT_EQ(texture->BmpTextureOut(), nullptr);
    EXPECT_FALSE(texture->HasBrush());
    // An empty name keeps the old name but no picture.
    texture->SetTextureFile(QString());
    EXPECT_EQ(texture->TextureFile(), HalvesFile);
    EXPECT_EQ(texture->BmpTextureOrg(), nullptr);
}

TEST_F(TextureTest, DamagedStreamsAreRefused)
{
    std::unique_ptr<TPatternTexture> texture = Halves();
    const QByteArray bytes = PatternBytes(*texture);
    for (qsizetype length = 1; length < bytes.size(); ++length)
        EXPECT_THROW(PatternLoaded(bytes.left(length)), EReadError) << "cut at " << length;
    struct DamageCase
    {
        const char *Name;
        std::function<void(TWriter &)> Tail; // after the name
    };
    const auto values = [](TWriter &w, int32_t saturation, int32_t wrap) {
        w.WriteBoolean(false);
        w.WriteInteger(180);
        w.WriteInteger(saturation);
        w.WriteInteger(100);
        for (int i = 0; i < 4; ++i)
            w.WriteFloat(i == 0 ? 1.0 : 0.0);
        w.WriteInteger(wrap);
    };
    const DamageCase cases[] = {
        {"wrap mode 5",
         [&](TWriter &w) {
             w.WriteBoolean(false);
             w.WriteBoolean(false);
             values(w, 50, 5);
         }},
        {"saturation 300",
         [&](TWriter &w) {
             w.WriteBoolean(false);
             w.WriteBoolean(false);
             values(w, 300, 0);
         }},
        {"a picture announced but none stored",
         [&](TWriter &w) {
             w.WriteBoolean(true);
             w.WriteBoolean(false);
             values(w, 50, 0);
         }},
    };
    for (const DamageCase &c : cases) {
        const QByteArray damaged = test::Written([&](TWriter &w) {
            w.WriteInteger(15);
            w.WriteBoolean(false);
            w.WriteString(QStringLiteral("x.jpg"));
            c.Tail(w);
        });
        EXPECT_THROW(PatternLoaded(damaged), EReadError) << c.Name;
    }
}

} // namespace
} // namespace opv
