/*
 * Checks the frame that chooses between no fill, picture, hatch, texture and colour blending and
 * edits the descriptor belonging to each. SetFillInfos hands the frame pointers to all the
 * descriptors together, the radio buttons select the kind, and the enabled editor writes into its
 * own descriptor. Pictures come from a replaceable maker and the picture dialog from a callback,
 * so neither real image files nor a window is needed for them. Those hooks and the texture pool
 * are shared by the whole program, so whatever sets one here also resets it.
 */
#include "props/Frame_Fuellung.h"
#include "FrameTestSupport.h"

#include "controls/ColorStuff.h"
#include "controls/GPControls.h"
#include "controls/GPMusterBox.h"
#include "controls/ImgButtons.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "graphics/GPTextures.h"
#include "shapes/FillTypes.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// A picture fill's picture that is empty until the picture dialog gives it a path.
class TTestBild : public TFillPicture
{
public:
    // Reading, writing and painting do nothing, because the path is the one property these tests
    // look at.
    void _Read(TReader &, int32_t, bool) override { }
    void _Write(TWriter &, bool) const override { }
    void Assign(const TFillPicture &Source) override { FPfad = Source.Pfad(); }
    void LoadFromFile(const QString &Filename) override { FPfad = Filename; }
    void Paint(TMyGraphics *, const TGPRectF &, bool, bool) override { }
    QString Pfad() const override { return FPfad; }
    void SetPfad(const QString &Value) override { FPfad = Value; }

private:
    QString FPfad;
};

// The descriptors of one fill of each kind, pictures made by the test's picture maker.
struct FuellungFixture
{
    FuellungFixture()
    {
        // The maker must be set before the TFillImage is created, so that its picture is a
        // TTestBild. That is also why image is a pointer filled in here: a plain member would be
        // constructed before this body runs.
        SetFillPictureMaker([](bool) { return std::make_unique<TTestBild>(); });
        image = std::make_unique<TFillImage>();
        hatch.SetHatchInfo(TGPHatchInfo(5, 0xFF112233u, 0x80445566u));
        blending.SetBlendInfo(TBlendInfo(bfHorz, 0xFFFF0000u, 0xFF00FF00u));
    }
    // Takes the maker back so that later tests do not inherit it.
    ~FuellungFixture() { SetFillPictureMaker(nullptr); }

    // Attaches the handler after loading, so the count covers just what the test does next. A test
    // concerned with loading itself has to attach it first.
    void Load(TFillType Type, bool UseImage)
    {
        frame.SetFillInfos(Type, image.get(), UseImage, &hatch, &texture, &blending);
        frame.OnChange = changes.Handler();
    }

    std::unique_ptr<TFillImage> image;
    TFillHatch hatch;
    TFillTexture texture;
    TFillBlending blending;
    TFraFuellung frame;
    TFrameEventCount changes;
};

} // namespace

TEST(FraFuellung, LoadingChoosesTheKindAndShowsTheDescriptors)
{
    FuellungFixture f;
    // Attached before the load, unlike in Load, to prove that showing the descriptors raises
    // nothing.
    f.frame.OnChange = f.changes.Handler();
    f.frame.SetFillInfos(ftHatched, f.image.get(), true, &f.hatch, &f.texture, &f.blending);
    EXPECT_EQ(f.changes.Count, 0);
    EXPECT_TRUE(f.frame.RBSchraffur->isChecked());
    EXPECT_EQ(f.frame.FillType(), ftHatched);
    EXPECT_EQ(f.frame.CBSchraffur->Value(), 5);
    EXPECT_EQ(f.frame.CBVGFarbe->GPColor(), 0xFF112233u);
    // The alpha byte 0x80 has to survive the way into the colour box.
    EXPECT_EQ(f.frame.CBHGFarbe->GPColor(), 0x80445566u);
    EXPECT_EQ(f.frame.CBFarbe->BlendFill(), bfHorz);
    EXPECT_TRUE(f.frame.PnSchraffur->Enabled());
    EXPECT_FALSE(f.frame.CBFarbe->Enabled());
    EXPECT_FALSE(f.frame.MBMuster->Enabled());
    EXPECT_LE(f.frame.width(), 400);
}

TEST(FraFuellung, PictureFillWithoutPicturesShowsNone)
{
    FuellungFixture f;
    f.Load(ftImage, false);
    EXPECT_TRUE(f.frame.RBKeine->isChecked());
    // The frame is never shown here, so isVisible would be false for every child. isHidden tells
    // whether the button itself was hidden.
    EXPECT_TRUE(f.frame.RBBild->isHidden());
    EXPECT_TRUE(f.frame.BtnBild->isHidden());
    EXPECT_EQ(f.frame.FillType(), ftNone);
    f.Load(ftImage, true);
    EXPECT_TRUE(f.frame.RBBild->isChecked());
    EXPECT_FALSE(f.frame.RBBild->isHidden());
}

TEST(FraFuellung, ChoosingPictureWithoutOneOpensTheDialogAndCancelLeavesNone)
{
    FuellungFixture f;
    // Starts from a blending fill with an empty picture path, the case in which choosing the
    // picture kind has to ask for one first.
    f.Load(ftBlending, true);
    int asked = 0;
    f.frame.SetDlgBilderExecute([&asked](TFillPicture &, bool FeldBild) {
        ++asked;
        EXPECT_FALSE(FeldBild);
        return false;
    });
    f.frame.RBBild->click();
    EXPECT_EQ(asked, 1);
    // Cancelling ends at no fill and does not return to the blending chosen before. Since the kind
    // did change, one notification is due.
    EXPECT_TRUE(f.frame.RBKeine->isChecked());
    EXPECT_EQ(f.frame.FillType(), ftNone);
    EXPECT_FALSE(f.frame.CBFarbe->Enabled());
    EXPECT_EQ(f.changes.Count, 1);
}

TEST(FraFuellung, PictureChosenInTheDialogKeepsThePictureKind)
{
    FuellungFixture f;
    f.Load(ftNone, true);
    f.frame.SetDlgBilderExecute([](TFillPicture &Bild, bool) {
        Bild.SetPfad(QStringLiteral("/tmp/bild.jpg"));
        return true;
    });
    f.frame.RBBild->click();
    EXPECT_EQ(f.frame.FillType(), ftImage);
    EXPECT_TRUE(f.frame.RBBild->isChecked());
    EXPECT_TRUE(f.frame.BtnBild->isEnabled());
    EXPECT_EQ(f.image->Bild()->Pfad(), QStringLiteral("/tmp/bild.jpg"));
    // Choosing the kind and receiving the path count as one change, not two.
    EXPECT_EQ(f.changes.Count, 1);
}

TEST(FraFuellung, PictureButtonWaitsForThePictureDialog)
{
    FuellungFixture f;
    // With a path already set, the missing dialog is the one thing left to keep the button
    // disabled.
    f.image->Bild()->SetPfad(QStringLiteral("/tmp/bild.jpg"));
    f.Load(ftImage, true);
    EXPECT_FALSE(f.frame.BtnBild->isEnabled());
    f.frame.SetDlgBilderExecute([](TFillPicture &, bool) { return true; });
    EXPECT_TRUE(f.frame.BtnBild->isEnabled());
}

// The dialog handed in at start reaches every frame made afterwards.
TEST(FraFuellung, FramesMadeLaterStartWithTheProgramsPictureDialog)
{
    int asked = 0;
    // Set on the class, not on a frame, and before the fixture below builds its frame, which picks
    // it up without a call of its own.
    TFraFuellung::SetStandardDlgBilderExecute([&asked](TFillPicture &, bool) {
        ++asked;
        return false;
    });
    {
        FuellungFixture f;
        f.Load(ftBlending, true);
        f.frame.RBBild->click();
        EXPECT_EQ(asked, 1);
    }
    // Clears the program-wide default for later tests. The frame built next must again start
    // without a dialog, which its disabled button shows.
    TFraFuellung::SetStandardDlgBilderExecute(nullptr);
    FuellungFixture ohne;
    ohne.image->Bild()->SetPfad(QStringLiteral("/tmp/bild.jpg"));
    ohne.Load(ftImage, true);
    EXPECT_FALSE(ohne.frame.BtnBild->isEnabled());
}

TEST(FraFuellung, RadioButtonsSetTheKindAndEnableTheirEditor)
{
    FuellungFixture f;
    f.Load(ftNone, true);
    f.frame.RBMuster->click();
    EXPECT_EQ(f.frame.FillType(), ftTexture);
    EXPECT_TRUE(f.frame.MBMuster->Enabled());
    f.frame.RBFarbe->click();
    EXPECT_EQ(f.frame.FillType(), ftBlending);
    EXPECT_TRUE(f.frame.CBFarbe->Enabled());
    EXPECT_FALSE(f.frame.MBMuster->Enabled());
    f.frame.RBKeine->click();
    EXPECT_EQ(f.frame.FillType(), ftNone);
    EXPECT_EQ(f.changes.Count, 3);
    // A disabled frame keeps every editor off, whatever is chosen.
    f.frame.RBSchraffur->click();
    // Disabling the frame must not forget the choice: enabling it again brings back the hatch
    // editor without another click.
    f.frame.SetEnabled(false);
    EXPECT_FALSE(f.frame.PnSchraffur->Enabled());
    f.frame.SetEnabled(true);
    EXPECT_TRUE(f.frame.PnSchraffur->Enabled());
}

TEST(FraFuellung, HatchEditorsWriteTheHatchDescriptor)
{
    FuellungFixture f;
    f.Load(ftHatched, true);
    ChooseFrameEntry(*f.frame.CBSchraffur, 20);
    EXPECT_EQ(f.hatch.HatchInfo().HatchStyle, 20);
    {
        // The prepared colour answer holds for this block only, around the one click that asks for
        // a colour.
        TFrameColorAnswer answer(0xFF0A0B0Cu);
        f.frame.CBHGFarbe->BtnClick();
    }
    // The mask drops the alpha byte, so only the colour's 24 bits are compared.
    EXPECT_EQ(f.hatch.HatchInfo().BackColor & 0x00FFFFFFu, 0x000A0B0Cu);
    // The hatch list draws its samples on the chosen background, so it has to follow the
    // descriptor.
    EXPECT_EQ(f.frame.CBSchraffur->Background(), f.hatch.HatchInfo().BackColor);
    EXPECT_EQ(f.hatch.HatchInfo().ForeColor, 0xFF112233u);
    ChooseFrameEntry(*f.frame.CBFarbe->ComboBox(), 2);
    // The entry's position is translated through the picker order, not used as the fill kind
    // itself. The blending's first colour must stay as it was.
    EXPECT_EQ(f.blending.BlendInfo().Fill, ColorBlendPickerOrder[2]);
    EXPECT_EQ(f.blending.BlendInfo().Color1, 0xFFFF0000u);
    EXPECT_EQ(f.changes.Count, 3);
}

namespace {

// The program-wide texture pool holding "Beton" and "Leinen", for as long as it lives.
struct FuellungTexturePool
{
    // Writes two one-coloured tiles to a temporary folder and loads them as textures named after
    // their files. The pool has to exist before LoadTextures is called.
    FuellungTexturePool()
    {
        CreateGPTextures();
        const QString path = IncludeTrailingPathDelimiter(folder.path());
        for (const auto &[name, colour] :
             {std::pair {"Beton", Qt::blue}, std::pair {"Leinen", Qt::red}}) {
            QImage tile(8, 8, QImage::Format_ARGB32);
            tile.fill(colour);
            tile.save(path + QLatin1String(name) + QStringLiteral(".png"));
        }
        LoadTextures(path, {QStringLiteral("png")});
        // Without waiting, a frame could be filled before the names have arrived.
        GPTextures()->WaitForLoad();
    }
    ~FuellungTexturePool() { FreeGPTextures(); }

    // Destroyed after the destructor's body has run, so the tile files are removed once the pool
    // is gone.
    QTemporaryDir folder;
};

} // namespace

TEST(FraFuellung, TextureChosenInTheBoxGoesIntoTheDescriptor)
{
    // Declared before the fixture and so destroyed after it: the descriptors and the frame never
    // outlive the pool.
    FuellungTexturePool pool;
    FuellungFixture f;
    f.texture.SetMusterName(QStringLiteral("Leinen"));
    f.Load(ftTexture, true);
    EXPECT_EQ(f.frame.MBMuster->Text(), QStringLiteral("Leinen"));
    const int beton = f.frame.MBMuster->ComboBox()->Items().IndexOf(QStringLiteral("Beton"));
    ASSERT_GE(beton, 0);
    ChooseFrameEntry(*f.frame.MBMuster->ComboBox(), beton);
    EXPECT_EQ(f.texture.MusterName(), QStringLiteral("Beton"));
    EXPECT_EQ(f.changes.Count, 1);
}

TEST(FraFuellung, LoadingKeepsATextureThePoolLacks)
{
    FuellungTexturePool pool;
    FuellungFixture f;
    // The texture held before loading is compared by pointer, so even a replacement that looks the
    // same would fail.
    TGPTexture *before = f.texture.Texture();
    f.Load(ftTexture, true);
    EXPECT_EQ(f.texture.Texture(), before);
    EXPECT_EQ(f.changes.Count, 0);
}
