#include "base/FileStuff.h"

#include "base/Exceptions.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ReadFile;
using test::WriteFile;

class FileStuffTest : public ::testing::Test
{
protected:
    void TearDown() override { SetFileProgress({}); }
    QString Path(const QString &name) const { return Dir.filePath(name); }
    QString Folder(const QString &name) const
    {
        QDir().mkpath(Path(name));
        return Path(name) + QLatin1Char('/');
    }

    QTemporaryDir Dir;
};

struct NameCase
{
    const char *path;
    const char *replacedByTxt;
    const char *withoutExt;
};

class FileNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(FileNameTest, ExtensionIsTheFileNamePartFromItsLastDot)
{
    const QString path = QString::fromUtf8(GetParam().path);
    EXPECT_EQ(ReplaceFileExt(path, QStringLiteral(".txt")),
              QString::fromUtf8(GetParam().replacedByTxt));
    EXPECT_EQ(FileNameWithoutExt(path), QString::fromUtf8(GetParam().withoutExt));
}

INSTANTIATE_TEST_SUITE_P(Names,
                         FileNameTest,
                         ::testing::Values(NameCase {"/a/b/x.pvl", "/a/b/x.txt", "x"},
                                           NameCase {"/a/b/x.tar.gz", "/a/b/x.tar.txt", "x.tar"},
                                           NameCase {"/a.d/b/x", "/a.d/b/x.txt", "x"},
                                           NameCase {"/a/Zähler.", "/a/Zähler.txt", "Zähler"},
                                           NameCase {"x.pvp01", "x.txt", "x"}));

struct PathTrailingCase
{
    const char *fileName;
    int32_t n;
    const char *folders;
};

class TrailingFoldersTest : public ::testing::TestWithParam<PathTrailingCase>
{
};

TEST_P(TrailingFoldersTest, GivesTheLastFolderNames)
{
    EXPECT_EQ(TrailingFolders(QString::fromUtf8(GetParam().fileName), GetParam().n),
              QString::fromUtf8(GetParam().folders));
}

INSTANTIATE_TEST_SUITE_P(Folders,
                         TrailingFoldersTest,
                         ::testing::Values(PathTrailingCase {"/a/b/c/x.png", 2, "b/c/"},
                                           PathTrailingCase {"/a/b/c/x.png", 1, "c/"},
                                           PathTrailingCase {"/a/x.png", 3, "a/"},
                                           PathTrailingCase {"/x.png", 1, ""},
                                           PathTrailingCase {"/a/b/x.png", 0, ""}));

TEST_F(FileStuffTest, FileSizeOfCountsBeyondFourGigabytes)
{
    QFile file(Path("big"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(5000000000LL)); // sparse: takes no disk space
    file.close();
    EXPECT_EQ(FileSizeOf(Path("big")), 5000000000LL);
    EXPECT_EQ(FileSizeOf(Path("missing")), 0);
    EXPECT_EQ(FileSizeOf(Dir.path()), 0);
}

TEST_F(FileStuffTest, SplitFileLeavesAFileOfExactlyThePartSizeWhole)
{
    WriteFile(Path("p.pvp"), QByteArray(100, 'x'));
    EXPECT_EQ(SplitFile(Path("p.pvp"), 100), 0);
    EXPECT_FALSE(QFileInfo::exists(Path("p.pvp01")));
}

TEST_F(FileStuffTest, SplitAndJoinGiveBackTheFile)
{
    QByteArray bytes;
    for (int i = 0; i < 101; ++i)
        bytes += char(i * 7);
    WriteFile(Path("p.pvp"), bytes);
    ASSERT_EQ(SplitFile(Path("p.pvp"), 100), 2);
    EXPECT_EQ(ReadFile(Path("p.pvp01")), bytes.left(100));
    EXPECT_EQ(ReadFile(Path("p.pvp02")), bytes.mid(100));
    EXPECT_EQ(ReadFile(Path("p.pvp")), bytes) << "the file itself stays";

    QFile::remove(Path("p.pvp"));
    EXPECT_EQ(JoinFileParts(Path("p.pvp01")), 3);
    EXPECT_EQ(ReadFile(Path("p.pvp")), bytes);
}

TEST_F(FileStuffTest, SplitFileOfAMissingFileRaises)
{
    EXPECT_THROW(SplitFile(Path("missing"), 10), EInOutError);
}

TEST_F(FileStuffTest, CopyFileUniqueNumbersATakenName)
{
    const QString target = Folder("target");
    WriteFile(Path("a.png"), "new");
    WriteFile(target + "a.png", "old");
    WriteFile(target + "a1.png", "old1");
    QString newName;
    EXPECT_TRUE(CopyFileUnique(Path("a.png"), target, newName));
    EXPECT_EQ(newName, target + "a2.png");
    EXPECT_EQ(ReadFile(target + "a2.png"), "new");
    EXPECT_EQ(ReadFile(target + "a.png"), "old");

    const QString empty = Folder("empty");
    EXPECT_FALSE(CopyFileUnique(Path("a.png"), Path("empty"), newName));
    EXPECT_EQ(newName, empty + "a.png");
}

class FileStuffVoll : public FileStuffTest, public ::testing::WithParamInterface<test::TVollArt>
{
};

// Copies, parts and joins onto a full disk: an older file of the name stays whole, nothing is
// left beside it, and the routine says that it failed and why.
TEST_P(FileStuffVoll, WritesOntoAFullDiskKeepTheOlderFilesAndSaySo)
{
    test::TVollerOrdner ordner(GetParam(), 64);
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    const QString grund = GetParam() == test::TVollArt::Tmpfs
        ? QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.")
        : QStringLiteral("Die Datei wird größer, als sie werden darf.");
    const QByteArray bytes = test::Noise(9000, 3);
    WriteFile(Path("a.png"), bytes);

    // The taken name gets a number; that copy fails: no name, and why.
    QString newName = QStringLiteral("vorher");
    QString copyReason;
    test::TSchreibVersuch versuch = ordner.SchreibeVoll(QStringLiteral("a.png"), "alt", [&] {
        CopyFileUnique(Path("a.png"), ordner.Ordner(), newName, &copyReason);
        return !newName.isEmpty();
    });
    EXPECT_TRUE(versuch.Gemeldet);
    EXPECT_EQ(copyReason, grund);

    ordner.SchreibeVoll(QStringLiteral("a.png"), "alt", [&] {
        CopyFiles(Dir.path(), ordner.Ordner(), QStringLiteral("a.png"));
        return true;
    });

    WriteFile(Path("p.pvp"), bytes);
    versuch = ordner.SchreibeVoll(QStringLiteral("p.pvp01"), "alt", [&] {
        return SplitFile(Path("p.pvp"), 5000, ordner.Pfad(QStringLiteral("p.pvp"))) > 0;
    });
    EXPECT_TRUE(versuch.Meldung.endsWith(QStringLiteral("p.pvp01 kann nicht geschrieben "
                                                        "werden.\nGrund: ")
                                         + grund))
        << versuch.Meldung.toStdString();

    WriteFile(ordner.Pfad(QStringLiteral("j.pvp01")), bytes.left(3000));
    WriteFile(ordner.Pfad(QStringLiteral("j.pvp02")), bytes.mid(3000, 3000));
    versuch = ordner.SchreibeVoll(QStringLiteral("j.pvp"), "alt", [&] {
        return JoinFileParts(ordner.Pfad(QStringLiteral("j.pvp01"))) == 3;
    });
    EXPECT_TRUE(versuch.Meldung.endsWith(QStringLiteral("j.pvp kann nicht geschrieben "
                                                        "werden.\nGrund: ")
                                         + grund))
        << versuch.Meldung.toStdString();
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         FileStuffVoll,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

TEST_F(FileStuffTest, CopyFilesTakesMatchingAndHiddenFilesButNoFolders)
{
    const QString source = Folder("source");
    const QString target = Folder("target");
    WriteFile(source + "one.PNG", "1");
    WriteFile(source + ".hidden.png", "h");
    WriteFile(source + "other.jpg", "o");
    QDir().mkpath(source + "sub.png");
    WriteFile(target + "one.PNG", "stale");
    int32_t steps = 0;
    SetFileProgress({{}, [&steps]() {
                         ++steps;
                     }});

    CopyFiles(source, target, QStringLiteral("*.png"));

    EXPECT_EQ(ReadFile(target + "one.PNG"), "1");
    EXPECT_EQ(ReadFile(target + ".hidden.png"), "h");
    EXPECT_FALSE(QFileInfo::exists(target + "other.jpg"));
    EXPECT_FALSE(QFileInfo::exists(target + "sub.png"));
    EXPECT_EQ(steps, 2);
    int32_t count = 0;
    CountFiles(source, QStringLiteral("*.*"), count);
    EXPECT_EQ(count, 3);
}

TEST_F(FileStuffTest, CopyFilesIntoItsOwnFolderKeepsTheFiles)
{
    const QString source = Folder("source");
    WriteFile(source + "keep.txt", "content");
    CopyFiles(source, source, QStringLiteral("*.*"));
    EXPECT_EQ(ReadFile(source + "keep.txt"), "content");
}

TEST_F(FileStuffTest, IsFolderEmptyCountsFilesOnly)
{
    const QString folder = Folder("f");
    QDir().mkpath(folder + "sub");
    EXPECT_TRUE(IsFolderEmpty(folder));
    WriteFile(folder + ".hidden", "");
    EXPECT_FALSE(IsFolderEmpty(folder));
    EXPECT_TRUE(IsExistingFolder(folder));
    EXPECT_FALSE(IsExistingFolder(folder + ".hidden"));
}

TEST_F(FileStuffTest, MoveFolderContentsRemovesTheEmptiedSource)
{
    const QString source = Folder("source");
    WriteFile(source + "a.pvd3", "a");
    WriteFile(source + "README", "r");
    int32_t maximum = 0;
    SetFileProgress({[&maximum](int32_t value) { maximum = value; }, {}});

    EXPECT_TRUE(MoveFolderContents(source, Path("new/target")));

    EXPECT_EQ(maximum, 2);
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(ReadFile(Path("new/target/a.pvd3")), "a");
    EXPECT_EQ(ReadFile(Path("new/target/README")), "r");
}

TEST_F(FileStuffTest, MoveFolderContentsNeverReplacesAFile)
{
    const QString source = Folder("source");
    const QString target = Folder("target");
    WriteFile(source + "a.txt", "mine");
    WriteFile(target + "a.txt", "theirs");
    EXPECT_FALSE(MoveFolderContents(source, target));
    EXPECT_EQ(ReadFile(source + "a.txt"), "mine");
    EXPECT_EQ(ReadFile(target + "a.txt"), "theirs");
    EXPECT_FALSE(MoveFolderContents(target, target));
    EXPECT_EQ(ReadFile(target + "a.txt"), "theirs");
}

TEST(SplitDroppedFilesTest, SortsByExactExtensionFromTheLast)
{
    QStringList pictures {"stale"};
    QStringList metafiles {"stale"};
    EXPECT_TRUE(SplitDroppedFiles(
        {"/a/1.JPG", "/a/2.emf", "/a/3.tiff", "/a/4.pn", "/a/5.", "/a.png/6", "/a/7.wmf"}, pictures,
        metafiles));
    EXPECT_EQ(pictures, QStringList({"/a/3.tiff", "/a/1.JPG"}));
    EXPECT_EQ(metafiles, QStringList({"/a/7.wmf", "/a/2.emf"}));
    EXPECT_FALSE(SplitDroppedFiles({"/a/x.txt"}, pictures, metafiles));
    EXPECT_TRUE(pictures.isEmpty());
}

TEST_F(FileStuffTest, SaveTextToFileEndsEveryLine)
{
    SaveTextToFile(QStringLiteral("Größe\r\nzwei\rdrei\n"), Path("t.txt"));
    EXPECT_EQ(ReadFile(Path("t.txt")),
              QByteArray("Gr\xC3\xB6\xC3\x9F"
                         "e\nzwei\ndrei\n"));
    SaveTextToFile(QString(), Path("e.txt"));
    EXPECT_EQ(ReadFile(Path("e.txt")), QByteArray());
    EXPECT_THROW(SaveTextToFile(QStringLiteral("x"), Path("no/such/folder.txt")), EInOutError);
}

TEST_F(FileStuffTest, ReadWideTextFileSkipsTheByteOrderMark)
{
    WriteFile(Path("w.txt"),
              QByteArray("\xFF\xFE"
                         "Z\0\xE4\0h\0\x0D",
                         9));
    QString text;
    ReadWideTextFile(Path("w.txt"), text);
    EXPECT_EQ(text, QStringLiteral("Zäh"));
    WriteFile(Path("short.txt"), "\xFF");
    ReadWideTextFile(Path("short.txt"), text);
    EXPECT_TRUE(text.isEmpty());
}

// A block device tree as the kernel lays it out, in a folder of the test's own.
class DriveBusTest : public ::testing::Test
{
protected:
    void SetUp() override { SetSysfsRoot(Dir.path()); }
    void TearDown() override { SetSysfsRoot({}); }

    // A disk below the device path, its class entry and, when asked, one partition.
    void
    AddDisk(const QString &disk, const QString &devicePath, bool partition, const char *removable)
    {
        const QString deviceFolder = Dir.path() + "/devices/" + devicePath;
        const QString diskFolder = deviceFolder + "/block/" + disk;
        QDir().mkpath(diskFolder);
        QDir().mkpath(Dir.path() + "/class/block");
        QFile::link(deviceFolder, diskFolder + "/device");
        QFile::link(diskFolder, Dir.path() + "/class/block/" + disk);
        WriteFile(diskFolder + "/removable", removable);
        if (partition) {
            QDir().mkpath(diskFolder + "/" + disk + "1");
            WriteFile(diskFolder + "/" + disk + "1/partition", "1");
            QFile::link(diskFolder + "/" + disk + "1", Dir.path() + "/class/block/" + disk + "1");
        }
    }

    QTemporaryDir Dir;
};

TEST_F(DriveBusTest, BusComesFromTheDevicePath)
{
    AddDisk("sdb", "pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host6/target6:0:0/6:0:0:0", true, "1");
    AddDisk("sda", "pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0", true, "0");
    AddDisk("nvme0n1", "pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0", true, "0");
    AddDisk("sdc", "pci0000:00/0000:00:10.0/host2/target2:0:0/2:0:0:0", false, "0");
    AddDisk("mmcblk0", "pci0000:00/0000:00:1e.6/mmc_host/mmc0/mmc0:aaaa", false, "0");
    WriteFile(Dir.path() + "/devices/pci0000:00/0000:00:1e.6/mmc_host/mmc0/mmc0:aaaa/type", "SD\n");
    QDir().mkpath(Dir.path() + "/devices/virtual/block/loop0");
    QFile::link(Dir.path() + "/devices/virtual/block/loop0", Dir.path() + "/class/block/loop0");

    EXPECT_EQ(GetDriveBusType(QStringLiteral("/dev/sdb1")), BusTypeUsb);
    EXPECT_TRUE(IsUsbDrive(QStringLiteral("sdb")));
    EXPECT_TRUE(IsRemovableDrive(QStringLiteral("/dev/sdb1")));
    EXPECT_EQ(GetDriveBusType(QStringLiteral("/dev/sda1")), BusTypeSata);
    EXPECT_FALSE(IsUsbDrive(QStringLiteral("/dev/sda1")));
    EXPECT_FALSE(IsRemovableDrive(QStringLiteral("/dev/sda1")));
    EXPECT_EQ(GetDriveBusType(QStringLiteral("/dev/nvme0n1p1")), BusTypeUnknown)
        << "no such partition in the tree";
    EXPECT_EQ(GetDriveBusType(QStringLiteral("/dev/nvme0n11")), BusTypeNvme);
    EXPECT_EQ(GetDriveBusType(QStringLiteral("sdc")), BusTypeScsi);
    EXPECT_EQ(GetDriveBusType(QStringLiteral("mmcblk0")), BusTypeSd);
    EXPECT_EQ(GetDriveBusType(QStringLiteral("loop0")), BusTypeFileBackedVirtual);
    EXPECT_EQ(GetDriveBusType(QStringLiteral("/dev/sdz")), BusTypeUnknown);
    EXPECT_EQ(GetDriveBusType(QStringLiteral("..")), BusTypeUnknown);
}

TEST(LoadIconResourceTest, MissingResourceRaises)
{
    QIcon icon;
    EXPECT_THROW(LoadIconResource(icon, QStringLiteral("NO_SUCH_ICON")), Exception);
}

} // namespace
} // namespace opv
