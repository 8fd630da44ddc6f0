// The bitmap page of the fill editor.
#include "FuellSeitenSupport.h"

#include "controls/ColorCtrls.h"
#include "controls/ImgButtons.h"
#include "controls/OrvPanel.h"
#include "gdiplus/GPColorHSV.h"
#include "props/FuellSeitenBitmaps.h"
#include "shapes/PatternTypes_Texture.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

using namespace opv;
using namespace opv::test;

namespace {

struct BitmapsTest : FuellSeitenFixture
{
    // The picker set by Waehle captures this fixture, so it is taken out before the fixture is
    // gone.
    ~BitmapsTest() override { SetBitmapDateiWahl(nullptr); }

    // The picker answers with File and remembers what it was offered.
    void Waehle(const QString &File)
    {
        // File is captured by value because the picker runs long after Waehle has returned. An
        // empty name stands for a cancelled choice.
        SetBitmapDateiWahl([this, File](QWidget *, const QString &Folder, const QString &Bisher) {
            angeboten = Folder;
            vorgeschlagen = Bisher;
            return File;
        });
    }

    QTemporaryDir ordner;
    QString angeboten;
    QString vorgeschlagen;
};

TEST_F(BitmapsTest, ALoadedPictureShowsItsSizeLetterboxed)
{
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("rot.png"));
    QImage rot(640, 480, QImage::Format_ARGB32);
    rot.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(rot.save(datei));
    TPatternTexture textur;
    // The name before any choice; the picker has to be offered it, and cancelling has to leave it
    // in place.
    const QString vorher = textur.TextureFile();
    Open(textur);
    auto *laden = Child<TImgSpeedBtn>("BtnTextLoadBitmap");
    // Cancelling keeps the picture.
    Waehle(QString());
    laden->Click();
    EXPECT_EQ(vorgeschlagen, vorher);
    EXPECT_EQ(Stored<TPatternTexture>().TextureFile(), vorher);
    Waehle(datei);
    laden->Click();
    EXPECT_EQ(Child<QLabel>("TxtTextOrgBreite")->text(), QStringLiteral("640"));
    EXPECT_EQ(Child<QLabel>("TxtTextOrgHoehe")->text(), QStringLiteral("480"));
    const auto &stored = Stored<TPatternTexture>();
    EXPECT_EQ(stored.TextureFile(), datei);
    ASSERT_NE(stored.BmpTextureOrg(), nullptr);
    // Wider than the box's proportions allow: bars left and right, none above and below.
    auto *feld = Child<QWidget>("PBTextBitmapOrg");
    const QImage bild = feld->grab().toImage();
    // The width the 4:3 picture takes at the full height of the box. In a box of 200 by 90 that is
    // 120, which leaves bars of 40 on each side.
    const int breite = int(bild.height() * 640.0 / 480.0);
    const int rand = (bild.width() - breite) / 2;
    // The bars must be wide enough for a sample 3 pixels outside the picture to lie inside the
    // box.
    ASSERT_GT(rand, 4);
    const int mitte = bild.height() / 2;
    // The samples keep a few pixels away from the computed edge, so rounding or smoothing there
    // does not decide the test.
    EXPECT_NE(bild.pixel(rand - 3, mitte), qRgb(255, 0, 0));
    EXPECT_NE(bild.pixel(bild.width() - rand + 2, mitte), qRgb(255, 0, 0));
    EXPECT_EQ(bild.pixel(rand + 3, mitte), qRgb(255, 0, 0));
    EXPECT_EQ(bild.pixel(bild.width() / 2, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bild.pixel(bild.width() / 2, bild.height() - 1), qRgb(255, 0, 0));
    // The next choice starts where this picture lies.
    laden->Click();
    EXPECT_EQ(angeboten, ordner.path());
}

TEST_F(BitmapsTest, TheTileInputsConvertBothWaysAndReset)
{
    TPatternTexture textur;
    // The inputs show whole percent and whole degrees, rounded to the nearest: 1.234 becomes 123
    // and 44.6 becomes 45. Offsets are stored in tenths of a millimetre, so -37 shows as -3.7.
    textur.SetTileSize(1.234f);
    textur.SetAngle(44.6f);
    textur.SetOffsetX(-37);
    textur.SetTileFlipY(true);
    Open(textur);
    EXPECT_EQ(Shown("IITextTileSize"), 123);
    EXPECT_EQ(Shown("IITextAngle"), 45);
    EXPECT_DOUBLE_EQ(Shown("FITextOffsetX"), -3.7);
    EXPECT_TRUE(Child<QCheckBox>("CBTextFlipY")->isChecked());
    // The way back: 250 percent is stored as 2.5, and 12,5 with a decimal comma as 125 tenths.
    Type("IITextTileSize", QStringLiteral("250"));
    Type("FITextOffsetY", QStringLiteral("12,5"));
    Click("CBTextFlipX");
    {
        const auto &stored = Stored<TPatternTexture>();
        EXPECT_FLOAT_EQ(stored.TileSize(), 2.5f);
        EXPECT_FLOAT_EQ(stored.OffsetY(), 125);
        EXPECT_TRUE(stored.TileFlipX());
        EXPECT_TRUE(stored.TileFlipY());
    }
    Child<TImgSpeedBtn>("BtnTextTileReset")->Click();
    EXPECT_EQ(Shown("IITextTileSize"), 100);
    EXPECT_EQ(Shown("IITextAngle"), 0);
    EXPECT_EQ(Shown("FITextOffsetX"), 0);
    EXPECT_EQ(Shown("FITextOffsetY"), 0);
    EXPECT_FALSE(Child<QCheckBox>("CBTextFlipX")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("CBTextFlipY")->isChecked());
    const auto &stored = Stored<TPatternTexture>();
    EXPECT_FLOAT_EQ(stored.TileSize(), 1);
    EXPECT_FLOAT_EQ(stored.Angle(), 0);
    EXPECT_FLOAT_EQ(stored.OffsetX(), 0);
    EXPECT_FLOAT_EQ(stored.OffsetY(), 0);
    // With both flips cleared the wrap mode is back to plain tiling.
    EXPECT_EQ(stored.TileWrapMode(), WrapModeTile);
}

TEST_F(BitmapsTest, SlidersAndInputsFollowEachOther)
{
    TPatternTexture textur;
    textur.SetTextFaerben(true);
    textur.SetTextHue(30);
    textur.SetTextSat(80);
    textur.SetTextBri(150);
    Open(textur);
    auto *hue = Child<TColorSlider>("CSTextHue");
    auto *sat = Child<TColorSlider>("CSTextSat");
    auto *bri = Child<TColorSlider>("CSTextBri");
    // The brightness above 100 shows on its own slider only.
    EXPECT_EQ(bri->Value(), 150);
    EXPECT_EQ(sat->Value(), 100);
    EXPECT_EQ(hue->Hue(), 30);
    EXPECT_EQ(Shown("IITextBri"), 150);

    // The hue goes to all three sliders, while the saturation typed below is expected on the
    // saturation and brightness sliders.
    Type("IITextHue", QStringLiteral("90"));
    for (TColorSlider *s : {hue, sat, bri})
        EXPECT_EQ(s->Hue(), 90);
    Type("IITextSat", QStringLiteral("20"));
    EXPECT_EQ(sat->Saturation(), 20);
    EXPECT_EQ(bri->Saturation(), 20);
    // A click on the hue slider's middle picks about half the circle.
    QWidget *box = hue->PaintBox();
    // Half of the 360 degrees is 180. The tolerance of 20 leaves room for borders of the box, and
    // the checks after it compare with the hue actually picked.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    const int32_t h = hue->Hue();
    EXPECT_NEAR(h, 180, 20);
    EXPECT_EQ(Shown("IITextHue"), h);
    EXPECT_EQ(sat->Hue(), h);
    EXPECT_EQ(Stored<TPatternTexture>().TextHue(), h);

    Child<TImgSpeedBtn>("BtnTextColorReset")->Click();
    EXPECT_EQ(Shown("IITextHue"), 180);
    EXPECT_EQ(Shown("IITextSat"), 50);
    EXPECT_EQ(Shown("IITextBri"), 100);
    // After the reset all three sliders stand on the same colour, so each must give the same
    // converted value.
    for (TColorSlider *s : {hue, sat, bri})
        EXPECT_EQ(s->GPColor(), HSVToGPColor(180, 50, 100));
    const auto &stored = Stored<TPatternTexture>();
    EXPECT_EQ(stored.TextHue(), 180);
    EXPECT_EQ(stored.TextSat(), 50);
    EXPECT_EQ(stored.TextBri(), 100);
    // The reset concerns the three values only; recolouring itself stays switched on.
    EXPECT_TRUE(stored.TextFaerben());
}

} // namespace
