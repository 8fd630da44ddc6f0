#include "controls/StartUp.h"

#include "base/BackupSettings.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "controls/OrvCursors.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GPTextures.h"
#include "graphics/PrintFonts.h"
#include "graphics/Strukturen.h"
#include "platform/Twain32.h"
#include "support/FontMachines.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace opv;

namespace {

using test::ReadFile;
using test::WriteFile;

class SharedFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FOld = FDir.path() + "/old/";
        FShared = FDir.path() + "/shared/";
        FOutside = FDir.path() + "/outside/";
    }

    QTemporaryDir FDir;
    QString FOld, FShared, FOutside;
};

} // namespace

TEST_F(SharedFolders, CopiesTheThreeFoldersFilesOnlyAndNoLinks)
{
    WriteFile(FOld + "Füllmuster/Holz.jpg", "wood");
    WriteFile(FOld + "Füllmuster/Texturen/Deep.png", "not copied: a sub-folder");
    WriteFile(FOld + "Strukturen/Grain.bmp", "grain");
    WriteFile(FOld + "R-Symbole/Stern.emf", "star");
    WriteFile(FOutside + "secret.txt", "outside");
    ASSERT_TRUE(QFile::link(FOutside + "secret.txt", FOld + "Strukturen/link.bmp"));
    // A link already standing in the target must be replaced, not written through.
    WriteFile(FShared + "R-Symbole/placeholder", "");
    ASSERT_TRUE(QFile::link(FOutside + "secret.txt", FShared + "R-Symbole/Stern.emf"));

    MigrateSharedFolders(FOld, FShared);

    EXPECT_EQ(ReadFile(FShared + "Füllmuster/Holz.jpg"), "wood");
    EXPECT_FALSE(QFileInfo::exists(FShared + "Füllmuster/Texturen"));
    EXPECT_EQ(ReadFile(FShared + "Strukturen/Grain.bmp"), "grain");
    EXPECT_FALSE(QFileInfo::exists(FShared + "Strukturen/link.bmp"));
    EXPECT_EQ(ReadFile(FShared + "R-Symbole/Stern.emf"), "star");
    EXPECT_FALSE(QFileInfo(FShared + "R-Symbole/Stern.emf").isSymLink());
    EXPECT_EQ(ReadFile(FOutside + "secret.txt"), "outside");
}

// A copy that does not fit on the disk keeps the older file of its name whole.
TEST_F(SharedFolders, ACopyOntoAFullDiskKeepsTheOlderFile)
{
    WriteFile(FOld + "Strukturen/Grain.bmp", "grain, newer");
    test::TVollerOrdner voll(test::TVollArt::Dateigrenze, 8, FShared + "Strukturen");
    voll.SchreibeVoll(QStringLiteral("Grain.bmp"), "grain, older", [this] {
        MigrateSharedFolders(FOld, FShared);
        return true;
    });
}

TEST_F(SharedFolders, AnExistingTexturesFolderStopsEveryCopy)
{
    WriteFile(FOld + "Strukturen/Grain.bmp", "grain");
    QDir().mkpath(FShared + "Füllmuster");
    MigrateSharedFolders(FOld, FShared);
    EXPECT_FALSE(QFileInfo::exists(FShared + "Strukturen"));
}

TEST_F(SharedFolders, AMissingOldFolderStillCreatesTheFolders)
{
    MigrateSharedFolders(FDir.path() + "/nowhere/", FShared);
    for (const char *folder : {"Füllmuster", "Strukturen", "R-Symbole"})
        EXPECT_TRUE(QFileInfo(FShared + QString::fromUtf8(folder)).isDir()) << folder;
}

TEST(BackupFileList, EmptyDataFoldersGiveOnlyTheOptionsFile)
{
    QTemporaryDir root;
    for (const char *folder : {"Daten", "Layouts", "Bilder", "Grafik"})
        QDir(root.path()).mkpath(folder);
    Optionen().RootPath = root.path() + "/";
    QStringList list;
    CollectBackupFiles(list);
    EXPECT_EQ(list, QStringList {OptionsFileName()});
    ResetOptionen();
}

TEST(BackupFileList, TakesTheMasksOfEachFolderInTheirOrder)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    WriteFile(root + "ETermine.pvd3", "e");
    WriteFile(root + "Notiz.doc", "not taken");
    WriteFile(root + "Daten/Termine.TXT", "t");
    WriteFile(root + "Daten/Feste.pvd3", "f");
    WriteFile(root + "Daten/other.doc", "x");
    WriteFile(root + "Layouts/Jahr.pvl", "l");
    WriteFile(root + "Bilder/Foto.jpg", "b");
    WriteFile(root + "Bilder/Sub/Tief.jpg", "not taken");
    WriteFile(root + "Grafik/Logo.emf", "g");
    Optionen().RootPath = root;
    QStringList list;
    CollectBackupFiles(list);
    EXPECT_EQ(list,
              (QStringList {OptionsFileName(), root + "ETermine.pvd3", root + "Daten/Feste.pvd3",
                            root + "Daten/Termine.TXT", root + "Layouts/Jahr.pvl",
                            root + "Bilder/Foto.jpg", root + "Grafik/Logo.emf"}));
    ResetOptionen();
}

TEST(BaseStartUp, MakesTheProgramWideObjectsAndFreesThem)
{
    StartBaseUnits();
    ASSERT_NE(GPTextures(), nullptr);
    ASSERT_NE(Strukturen(), nullptr);
    ASSERT_NE(Twain32(), nullptr);
    EXPECT_EQ(Twain32()->ScannerIndex(), -1);
    EXPECT_FALSE(Twain32()->SourceManagerLoaded());
    EXPECT_EQ(Twain32()->ProductName(), ProgTitle());
    EXPECT_TRUE(static_cast<bool>(BackupFileList()));
    for (const TCursorEntry &entry : CursorTable()) {
        ASSERT_TRUE(CursorRegistered(entry.Number)) << entry.Number;
        EXPECT_EQ(CursorPicture(entry.Number).size(), QSize(32, 32));
    }
    EXPECT_TRUE(QFileInfo(TexturesFolder()).isDir());
    EXPECT_TRUE(QFileInfo(StructuresFolder()).isDir());
    EXPECT_EQ(GPTextures()->Count(), 0);
    EndBaseUnits();
    EXPECT_EQ(GPTextures(), nullptr);
    EXPECT_EQ(Twain32(), nullptr);
    EXPECT_FALSE(CursorRegistered(crHand));
}

// The fonts a print package brought stay the program's: a start on a machine without them finds
// them in the program's font folder, for Qt and the drawing layer alike.
TEST(BaseStartUp, TheFontsAPackageBroughtAreThereAfterARestart)
{
    QTemporaryDir ordner;
    const QString ohneSchriften = test::WriteBareFontMachine(ordner.path());
    QString ausgabe;
    EXPECT_TRUE(test::RunTestInChild(QStringLiteral("BaseStartUpChild.DISABLED_FindsPackageFonts"),
                                     {{QStringLiteral("FONTCONFIG_FILE"), ohneSchriften}}, ausgabe))
        << ausgabe.toStdString();
}

// The half of the case above that runs on the machine without the fonts.
TEST(BaseStartUpChild, DISABLED_FindsPackageFonts)
{
    const test::TTravelFace &typ1 = test::TravelFaces()[2];
    const QString family = QString::fromLatin1(typ1.Family);
    ASSERT_FALSE(QFontDatabase::hasFamily(family));
    QDir().mkpath(ProgramFontsFolder());
    for (const char *datei : {typ1.File, typ1.Metrics})
        ASSERT_TRUE(
            QFile::copy(QString::fromLatin1(datei),
                        ProgramFontsFolder() + QFileInfo(QString::fromLatin1(datei)).fileName()));
    StartBaseUnits();
    EXPECT_TRUE(QFontDatabase::hasFamily(family));
    EXPECT_TRUE(TGPFontFamily(family).IsAvailable());
    EXPECT_EQ(FontFileOfFace(QString::fromLatin1(typ1.Face)),
              ProgramFontsFolder() + QFileInfo(QString::fromLatin1(typ1.File)).fileName());
    EndBaseUnits();
}
