/*
 * Checks a texture picker that lists the program-wide texture pool and copies newly added picture
 * files into the pool's folder. The fixture creates the pool, loads two tiles from a temporary
 * folder, waits for them and reloads the box; its destructor frees the pool, so no test inherits
 * textures from another. The tests then add files whose name is free, taken or whose content is
 * unusable, and compare the listed names, the files on disk and the number of change events. The
 * last case draws line style entries and texture entries onto one sheet when an artifacts folder
 * is set.
 */
#include "controls/GPMusterBox.h"
#include "controls/ImgButtons.h"
#include "controls/LineStyleBox.h"
#include "controls/MyComboBox.h"
#include "graphics/GPTextures.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <set>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// Squares of 4 pixels in the colour and white.
QImage MusterTile(QRgb colour)
{
    QImage tile(8, 8, QImage::Format_ARGB32);
    // The parity of the block numbers picks the colour: (0, 0) gives 0 and the colour, (4, 0)
    // gives 1 and white, (4, 4) gives 2 and the colour again. With a period of 8 the pattern
    // continues without a seam when tiled.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, ((x / 4 + y / 4) % 2) ? 0xFFFFFFFFu : colour);
    return tile;
}

// The program-wide pool with the textures of a folder of its own, and a second folder of files
// to add from.
struct MusterFixture
{
    MusterFixture()
    {
        // The members already exist when this body runs, so the box is built before the pool and
        // gets its entries from the Reload at the end.
        CreateGPTextures();
        texturePath = IncludeTrailingPathDelimiter(textures.path());
        otherPath = IncludeTrailingPathDelimiter(other.path());
        MusterTile(0xFFFF0000).save(texturePath + QStringLiteral("Leinen.png"));
        MusterTile(0xFF0000FF).save(texturePath + QStringLiteral("Beton.png"));
        // Shares its name with a loaded texture but not its colour, so the tests can tell a copy
        // from the original by its bytes.
        MusterTile(0xFF00A000).save(otherPath + QStringLiteral("Leinen.png"));
        MusterTile(0xFF808000).save(otherPath + QStringLiteral("Kork.png"));
        // Has the extension of a picture but holds plain text, so it passes by name and fails on
        // reading.
        opv::test::WriteFile(otherPath + QStringLiteral("Kaputt.png"), "kein Bild");
        LoadTextures(texturePath, {QStringLiteral("png")});
        // Reload lists what the pool holds at that moment, so loading has to be complete first.
        GPTextures()->WaitForLoad();
        box.Path = texturePath;
        box.Reload();
    }
    // Runs before the members are destroyed: the box outlives the pool, and its own destructor
    // must not need it.
    ~MusterFixture() { FreeGPTextures(); }

    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < box.ComboBox()->count(); ++i)
            names << box.ComboBox()->Items().Get(i);
        return names;
    }

    QTemporaryDir textures;
    QTemporaryDir other;
    QString texturePath;
    QString otherPath;
    TGPMusterBox box;
};

} // namespace

TEST(GPMusterBox, ReloadListsThePoolSortedAndSelectsTheFirstQuietly)
{
    MusterFixture f;
    // Beton comes first although Leinen was saved first, so the order is by name and not by
    // creation.
    EXPECT_EQ(f.Names(), (QStringList {QStringLiteral("Beton"), QStringLiteral("Leinen")}));
    EXPECT_EQ(f.box.ItemIndex(), 0);
    EXPECT_EQ(f.box.Text(), QStringLiteral("Beton"));
    EXPECT_EQ(f.box.Texture(), GPTextures()->FindTexture(QStringLiteral("Beton")));
    ASSERT_NE(FindTextureImage(QStringLiteral("Leinen")), nullptr);
    EXPECT_EQ(FindTextureImage(QStringLiteral("Fehlt")), nullptr);
}

TEST(GPMusterBox, AFileWhoseNameIsTakenIsCopiedUnderANumberedName)
{
    MusterFixture f;
    int changes = 0;
    f.box.OnChange = [&](QObject *) {
        ++changes;
    };
    f.box.AddFile(f.otherPath + QStringLiteral("Leinen.png"));
    EXPECT_TRUE(QFileInfo::exists(f.texturePath + QStringLiteral("Leinen1.png")));
    EXPECT_EQ(f.box.Text(), QStringLiteral("Leinen1"));
    // The same source again: Leinen1.png already has these bytes, yet a further copy is made. The
    // name decides, not the content.
    f.box.AddFile(f.otherPath + QStringLiteral("Leinen.png"));
    EXPECT_EQ(f.box.Text(), QStringLiteral("Leinen2"));
    EXPECT_EQ(changes, 2);
    // The first copy is the other file's bytes, the original stays.
    EXPECT_EQ(opv::test::ReadFile(f.texturePath + QStringLiteral("Leinen1.png")),
              opv::test::ReadFile(f.otherPath + QStringLiteral("Leinen.png")));
    EXPECT_NE(opv::test::ReadFile(f.texturePath + QStringLiteral("Leinen.png")),
              opv::test::ReadFile(f.otherPath + QStringLiteral("Leinen.png")));

    // A file already in the folder keeps its name and is not copied.
    MusterTile(0xFF000000).save(f.texturePath + QStringLiteral("Neu.png"));
    f.box.AddFile(f.texturePath + QStringLiteral("Neu.png"));
    EXPECT_EQ(f.box.Text(), QStringLiteral("Neu"));
    EXPECT_FALSE(QFileInfo::exists(f.texturePath + QStringLiteral("Neu1.png")));
}

// The copy into the pattern folder does not fit on the disk: nothing is added, the file of that
// name stays as it was, and the message says why.
TEST(GPMusterBox, AFileThatDoesNotFitOnTheDiskAddsNothingAndSaysWhy)
{
    MusterFixture f;
    test::TVollerOrdner voll(test::TVollArt::Dateigrenze, 8, f.texturePath);
    // Taken before the attempt, to compare with the list afterwards.
    const QStringList before = f.Names();
    QString meldung;
    const test::TSchreibVersuch versuch
        = voll.SchreibeVoll(QStringLiteral("Leinen.png"),
                            test::ReadFile(f.texturePath + QStringLiteral("Leinen.png")), [&] {
                                // The message is kept for the check below and the exception passed
                                // on, so that the helper sees the failure too. The return is
                                // reached only if AddFile did not throw.
                                try {
                                    f.box.AddFile(f.otherPath + QStringLiteral("Leinen.png"));
                                } catch (const Exception &error) {
                                    meldung = error.Message();
                                    throw;
                                }
                                return true;
                            });
    EXPECT_TRUE(versuch.Gemeldet);
    EXPECT_EQ(meldung.toStdString(),
              "Die Datei \"Leinen.png\" konnte nicht in den Musterordner kopiert werden.\nGrund: "
              "Die Datei wird größer, als sie werden darf.");
    EXPECT_EQ(f.Names(), before);
}

TEST(GPMusterBox, AFileWithoutAPictureAddsNothingAndItsCopyGoes)
{
    MusterFixture f;
    // List and pool are recorded separately, because a refused file could be missing from the one
    // and still remain in the other.
    const int poolBefore = GPTextures()->Count();
    const QStringList before = f.Names();
    int changes = 0;
    f.box.OnChange = [&](QObject *) {
        ++changes;
    };
    try {
        f.box.AddFile(f.otherPath + QStringLiteral("Kaputt.png"));
        // Reached only if AddFile returned without an exception; it ends the test there.
        FAIL() << "no message";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("kein Bild")))
            << error.Message().toStdString();
    }
    EXPECT_EQ(f.Names(), before);
    EXPECT_EQ(GPTextures()->Count(), poolBefore);
    // The source lies in the other folder, so a file of this name here could only be a copy left
    // behind.
    EXPECT_FALSE(QFileInfo::exists(f.texturePath + QStringLiteral("Kaputt.png")));
    EXPECT_EQ(changes, 0);
    f.box.grab(); // painting the list still works
}

TEST(GPMusterBox, SelectionSettersRaiseNothingAndIgnoreWhatIsNotThere)
{
    MusterFixture f;
    int changes = 0;
    f.box.OnChange = [&](QObject *) {
        ++changes;
    };
    f.box.SetText(QStringLiteral("Leinen"));
    EXPECT_EQ(f.box.ItemIndex(), 1);
    f.box.SetText(QStringLiteral("Fehlt"));
    EXPECT_EQ(f.box.ItemIndex(), 1);
    f.box.SetTexture(GPTextures()->Empty());
    EXPECT_EQ(f.box.ItemIndex(), 1) << "a texture not in the list leaves the selection";
    // -1 does not clear the selection here, unlike in the hatch style box, where it does.
    f.box.SetItemIndex(-1);
    EXPECT_EQ(f.box.ItemIndex(), 1);
    f.box.SetItemIndex(0);
    EXPECT_EQ(f.box.Text(), QStringLiteral("Beton"));
    EXPECT_EQ(changes, 0);
    // The user's choice is reported once.
    f.box.ComboBox()->setCurrentIndex(1);
    emit f.box.ComboBox()->activated(1);
    EXPECT_EQ(changes, 1);
}

TEST(GPMusterBox, ButtonAsksForAFileOnlyWithAutoLoad)
{
    MusterFixture f;
    int asked = 0, clicks = 0;
    // Takes the place of the file dialog, so the test runs without a user and can count the
    // questions.
    f.box.AskFileName = [&](QWidget *) {
        ++asked;
        return f.otherPath + QStringLiteral("Kork.png");
    };
    f.box.OnBtnClick = [&](QObject *) {
        ++clicks;
    };
    f.box.ImgButton()->click();
    EXPECT_EQ(asked, 0);
    // The click handler runs with and without AutoLoad; AutoLoad merely adds the question and the
    // loading.
    EXPECT_EQ(clicks, 1);
    f.box.AutoLoad = true;
    f.box.ImgButton()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(f.box.Text(), QStringLiteral("Kork"));
    EXPECT_EQ(f.box.ImgButton()->text(), QStringLiteral("Hinzufügen ..."));
    EXPECT_EQ(TGPMusterBox::PictureFilters().front(),
              QStringLiteral("Alle Dateien (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff)"));
}

TEST(GPMusterBox, ItemShowsASampleOfFiftySevenPixelsThenTheName)
{
    MusterFixture f;
    QImage image(160, 19, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // Index 1 is Leinen, since Beton sorts before it.
    f.box.ComboBox()->DrawItem(painter, 1, image.rect(), TOwnerDrawState {}); // Leinen
    painter.end();
    std::set<QRgb> sample;
    for (int x = 0; x < 56; ++x)
        sample.insert(image.pixel(x, 1));
    EXPECT_TRUE(sample.count(qRgb(255, 0, 0))) << "the red squares of Leinen";
    EXPECT_TRUE(sample.count(qRgb(255, 255, 255)));
    const QRgb background = image.pixel(159, 1);
    // White is also one of the tile's colours, so finding the background in the sample is
    // acceptable only if the background is white.
    EXPECT_FALSE(sample.count(background) && background != qRgb(255, 255, 255));
    // The 57 sample pixels are columns 0 to 56; these four lie just beyond them and must already
    // show the background.
    for (int x = 58; x < 62; ++x)
        EXPECT_EQ(image.pixel(x, 1), background) << "the sample ends after 57 pixels, x " << x;
}

TEST(LineStylesTexturesArtifact, Picture)
{
    const QString folder = opv::test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    MusterFixture f;
    QImage sheet(560, 420, QImage::Format_ARGB32);
    sheet.fill(QColor(240, 240, 240));
    QPainter painter(&sheet);
    // Closed line boxes: colours, patterns, widths, a yellow one on black, none.
    TLineStyleBox box;
    const TLineStyle styles[] = {
        {0xFF000000, 1, edsSolid, true},     {0xFFFF0000, 5, edsDash31, true},
        {0xFF0000FF, 15, edsDash2Dot, true}, {0xFFFFFF00, 25, edsDashLong10, true},
        {0x80008000, 50, edsDot, true},      {0xFF000000, 10, edsSolid, false},
    };
    int y = 10;
    for (const TLineStyle &style : styles) {
        // SetInfos also moves the selection, so the DrawItem call below can ask for ItemIndex and,
        // with odComboBoxEdit, paint the entry as the closed box shows it.
        box.SetInfos(style);
        box.ComboBox()->DrawItem(painter, box.ComboBox()->ItemIndex(), QRect(10, y, 160, 20),
                                 TOwnerDrawState {odComboBoxEdit});
        y += 26;
    }
    // The open list: every item, the fourth selected.
    for (int item = 0; item < 18; ++item) {
        TOwnerDrawState state;
        if (item == 3)
            state.Include(odSelected);
        box.ComboBox()->DrawItem(painter, item, QRect(190, 10 + item * 18, 140, 18), state);
    }
    // Texture entries, with some added from another folder.
    f.box.AddFile(f.otherPath + QStringLiteral("Kork.png"));
    // Leinen is taken, so this becomes Leinen1. The list now has four entries, and the one added
    // last is selected and drawn highlighted below.
    f.box.AddFile(f.otherPath + QStringLiteral("Leinen.png"));
    for (int item = 0; item < f.box.ComboBox()->count(); ++item) {
        TOwnerDrawState state;
        if (item == f.box.ItemIndex())
            state.Include(odSelected);
        f.box.ComboBox()->DrawItem(painter, item, QRect(350, 10 + item * 19, 190, 19), state);
    }
    f.box.resize(200, 34);
    painter.drawImage(350, 200, f.box.grab().toImage());
    painter.end();
    EXPECT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("line-styles-textures.png"))));
}
