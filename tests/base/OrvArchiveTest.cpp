/*
 * Exercises TYsflCompress from packing to unpacking, mostly by comparing the extracted tree with
 * the source tree. The fixture builds a small data folder, MakeArchive packs it, and the tests
 * then read, damage, shorten or split the archive. In a single archive each header is followed by
 * its data, while a split set keeps its headers together on the first volume. Disk changes, aborts
 * and folder levels are steered by callbacks that alter the archive object during the work. The
 * failure tests also check what is left on disk.
 */
#include "base/OrvArchive.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>

namespace opv {
namespace {

using test::Noise;
using test::PythonInflate;
using test::ReadFile;
using test::WriteFile;

// Every file below a folder by its relative path with its bytes: two equal maps are what an
// empty "diff -r" says.
std::map<QString, QByteArray> Tree(const QString &root)
{
    // Sorted by path, which also fixes the order of SourceFiles() and so of the archive's members.
    // Empty folders do not appear, and a missing root gives an empty map.
    std::map<QString, QByteArray> result;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        result[QDir(root).relativeFilePath(path)] = ReadFile(path);
    }
    return result;
}

class ArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FSource = FDir.filePath(QStringLiteral("daten"));
        // The samples cover an empty file, noise that hardly shrinks, a long run of one letter, a
        // mixture, nested folders and a name with umlauts. The noise decides how many volumes a
        // split needs.
        WriteFile(FSource + "/Optionen.ini", "[Allgemein]\nSprache=Deutsch\n");
        WriteFile(FSource + "/leer.dat", QByteArray());
        WriteFile(FSource + "/Bilder/rauschen.bin", Noise(150000, 11));
        WriteFile(FSource + "/Bilder/Fotos/Größe.txt", QByteArray(200000, 'a'));
        WriteFile(FSource + "/Kalender/2024/Termine.dat", Noise(5000, 5) + QByteArray(9000, 'x'));
        // The folder sicherung does not exist yet, so Add has to create it.
        FArchive = FDir.filePath(QStringLiteral("sicherung/backup.qrz"));
    }

    // Full paths in the map's order: Größe.txt, rauschen.bin, Termine.dat, Optionen.ini, leer.dat.
    // Capitals sort before small letters, which puts leer.dat last. Tests that use an index such
    // as files[3] depend on this.
    QStringList SourceFiles() const
    {
        QStringList files;
        for (const auto &[relative, bytes] : Tree(FSource))
            files << FSource + "/" + relative;
        return files;
    }

    // The folder levels of a stored path below the data folder, so extraction rebuilds the tree.
    void KeepRelativeFolders(TYsflCompress &archive)
    {
        // Set anew before each file, because the depth differs: Bilder/Fotos/Größe.txt has two
        // slashes, so two folders of the stored full path are kept, while Optionen.ini gives 0.
        // The lambda holds the fixture's pointer, so the archive must not outlive the fixture in
        // use.
        archive.OnBeforeExtracting = [this](TYsflCompress &self, const TlzhFileStats &stats) {
            const QString relative = QDir(FSource).relativeFilePath(stats.IFName);
            self.SubDirs = int32_t(relative.count(QLatin1Char('/')));
        };
    }

    void MakeArchive()
    {
        TYsflCompress archive;
        archive.SetCompressedFile(FArchive);
        archive.SetFilesToProcess(SourceFiles());
        archive.Add(lzcOverwrite);
    }

    // The archive copied onto disks of the size, all in one folder (no disk is ever changed);
    // the folder.
    QString CopyToDisks(int64_t volumeSize)
    {
        const QString disks = FDir.filePath(QStringLiteral("disketten"));
        QDir().mkpath(disks);
        TYsflCompress archive;
        archive.SetCompressedFile(FArchive);
        archive.VolumeSize = volumeSize;
        // Leaving path and Abort alone means to go on in the same folder, where the volumes differ
        // by their extensions.
        archive.OnNewDisk = [](TYsflCompress &, int32_t, QString &, bool) {
        };
        archive.CopyToDisk(disks, QStringLiteral("backup"));
        return disks;
    }

    QTemporaryDir FDir;
    QString FSource;
    QString FArchive;
};

TEST_F(ArchiveTest, ExtractedTreeEqualsTheSource)
{
    MakeArchive();
    const QString target = FDir.filePath(QStringLiteral("woanders"));
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    archive.ExtractDirectory = target;
    KeepRelativeFolders(archive);
    // Start index 0 with count -1 takes the whole archive; a count of 1 takes a single file.
    archive.Extract(0, -1);
    EXPECT_EQ(Tree(target), Tree(FSource));
    // Compared in steps of two seconds, so that a lost odd second does no harm: 1001 and 1000 both
    // give 500.
    EXPECT_EQ(QFileInfo(target + "/Optionen.ini").lastModified().toSecsSinceEpoch() / 2,
              QFileInfo(FSource + "/Optionen.ini").lastModified().toSecsSinceEpoch() / 2);
}

// Walks from header to header by hand. A 4-byte little-endian count and one byte, 0 for a single
// archive, put the first header at offset 5. It has 168 bytes, so its data starts at 173; 100
// packed bytes would end at 272, that byte included, and the next header would follow at 273.
TEST_F(ArchiveTest, LayoutIsByteExactAndEveryMemberInflatesWithPython)
{
    MakeArchive();
    const QByteArray bytes = ReadFile(FArchive);
    const QStringList files = SourceFiles();
    ASSERT_EQ(qFromLittleEndian<int32_t>(bytes.constData()), files.size());
    EXPECT_EQ(bytes[4], 0);
    int64_t header = 5;
    for (int i = 0; i < files.size(); ++i) {
        const TlzhFileHeader h = TlzhFileHeader::FromBytes(bytes.constData() + header);
        EXPECT_EQ(h.AddedOrder, i + 1);
        EXPECT_EQ(h.Path(), files[i]);
        EXPECT_EQ(uint8_t(bytes.at(qsizetype(header + 20))), h.FileName.size());
        EXPECT_EQ(h.StartOffset, header + 168);
        EXPECT_EQ(h.EndOffset, h.StartOffset + h.PackedSize - 1);
        EXPECT_EQ(h.NextHeaderOffset, h.EndOffset + 1);
        EXPECT_EQ(h.StartDisk, 0);
        EXPECT_EQ(h.EndDisk, 0);
        // 144 + 24 = 168, so this is the rest of the header up to the data; it has to be zero and
        // not leftover memory.
        EXPECT_EQ(bytes.mid(header + 144, 24), QByteArray(24, '\0'));
        const QByteArray original = ReadFile(files[i]);
        EXPECT_EQ(h.NormalSize, original.size());
        // Python unpacks independently of the program, so a mistake made alike in packing and
        // unpacking would show here.
        EXPECT_EQ(PythonInflate(bytes.mid(h.StartOffset, h.PackedSize)), original)
            << files[i].toStdString();
        header = h.NextHeaderOffset;
    }
    EXPECT_EQ(header, bytes.size());
}

// What remains is the part before the first header: a count of 0 in four bytes and the byte for a
// split set, also 0.
TEST_F(ArchiveTest, EmptyListWritesFiveBytes)
{
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    archive.Add(lzcOverwrite);
    EXPECT_EQ(ReadFile(FArchive), QByteArray(5, '\0'));
    EXPECT_EQ(archive.WriteSize(), 5);
}

TEST_F(ArchiveTest, OnlyAddKeepsTheOldFilesAndAppends)
{
    const QStringList files = SourceFiles();
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    archive.SetFilesToProcess(files.mid(0, 2));
    archive.Add(lzcOverwrite);
    archive.SetFilesToProcess(files.mid(2));
    archive.Add(lzcOnlyAdd);
    ASSERT_EQ(archive.FileCount(), files.size());
    // Index 2 is the first file of the second Add. AddedOrder starts again at 1 with each call, so
    // it is no position in the archive.
    EXPECT_EQ(archive.GetFiles(2).IFHeader.AddedOrder, 1);
    // The search ignores case and takes the bare file name without its folders.
    EXPECT_EQ(archive.FindFile(QFileInfo(files[3]).fileName().toUpper(), true), 3);
    EXPECT_EQ(archive.FindFile(QStringLiteral("fehlt.txt"), true), -1);
    EXPECT_THROW(archive.GetFiles(files.size()), Exception);
    const QString target = FDir.filePath(QStringLiteral("woanders"));
    archive.ExtractDirectory = target;
    KeepRelativeFolders(archive);
    archive.Extract(0, -1);
    EXPECT_EQ(Tree(target), Tree(FSource));
}

// The missing file stands last, behind five good ones; nothing of these may stay under the
// archive's name.
TEST_F(ArchiveTest, FailedAddLeavesNoArchiveBehind)
{
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    archive.SetFilesToProcess(SourceFiles() << FSource + "/fehlt.dat");
    EXPECT_THROW(archive.Add(lzcOverwrite), EYCCouldNotOpenFile);
    EXPECT_FALSE(QFileInfo::exists(FArchive));
}

TEST_F(ArchiveTest, AbortedAddLeavesAnOldArchiveAsItWas)
{
    const QStringList files = SourceFiles();
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    archive.SetFilesToProcess(files.mid(0, 1));
    archive.Add(lzcOverwrite);
    const QByteArray before = ReadFile(FArchive);
    bool aborted = false;
    archive.OnAborted = [&](TYsflCompress &) {
        aborted = true;
    };
    // The abort comes from inside Add and counts as no error: Add returns without an exception,
    // OnAborted is called and the old bytes stay.
    archive.OnStatus = [](TYsflCompress &self, const TlzhFileStats &) {
        self.Abort = true;
    };
    archive.SetFilesToProcess(files);
    archive.Add(lzcOnlyAdd);
    EXPECT_TRUE(aborted);
    EXPECT_EQ(ReadFile(FArchive), before);
}

TEST_F(ArchiveTest, PathTooLongIsRefusedNotCut)
{
    // The file name alone has 114 characters, more than the 103 that fit in the header's path
    // field, so the length of the temporary folder does not matter.
    const QString longPath = FSource + "/" + QString(110, QLatin1Char('n')) + ".txt";
    WriteFile(longPath, "x");
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    archive.SetFilesToProcess({longPath});
    EXPECT_THROW(archive.Add(lzcOverwrite), EYCCouldNotOpenFile);
    EXPECT_FALSE(QFileInfo::exists(FArchive));
}

// Rewrites the stored path of the first file in an archive.
void SetFirstPath(const QString &archive, const QByteArray &path)
{
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_LE(path.size(), 103);
    file.seek(5 + 20);
    // The field is replaced as a whole, with length byte, path and zeros, so that nothing of the
    // old path stays behind. For ../../evil.txt the first byte is 14 and 14 characters follow.
    QByteArray field(104, '\0');
    field[0] = char(path.size());
    field.replace(1, path.size(), path);
    file.write(field);
}

// The path goes into the first header as it stands; subDirs is the number of folder levels that
// extraction is told to keep.
struct UnsafeCase
{
    const char *path;
    int subDirs;
};

class UnsafeEntryTest : public ArchiveTest, public ::testing::WithParamInterface<UnsafeCase>
{
};

TEST_P(UnsafeEntryTest, ArchiveWithAnUpwardPathIsRefusedAndWritesNothing)
{
    MakeArchive();
    SetFirstPath(FArchive, GetParam().path);
    // Lies one level below ziel on purpose: one step up would land in ziel, which is searched
    // afterwards, and two steps up would put evil.txt beside it, which is checked too.
    const QString target = FDir.filePath(QStringLiteral("ziel/innen"));
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    archive.ExtractDirectory = target;
    archive.SubDirs = GetParam().subDirs;
    try {
        archive.Extract(0, -1);
        FAIL() << "extracted";
    } catch (const EYCUnsafePath &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Zielordner")));
    }
    EXPECT_TRUE(Tree(FDir.filePath(QStringLiteral("ziel"))).empty());
    EXPECT_FALSE(QFileInfo::exists(FDir.filePath(QStringLiteral("evil.txt"))));
}

// Covers both kinds of slash, a path that goes down before it goes up, and a drive letter. In the
// third case SubDirs 0 would leave just evil.txt, yet it must be refused: the stored path counts,
// not the part that is kept.
INSTANTIATE_TEST_SUITE_P(Paths,
                         UnsafeEntryTest,
                         ::testing::Values(UnsafeCase {"../../evil.txt", 5},
                                           UnsafeCase {"..\\..\\evil.txt", 5},
                                           UnsafeCase {"a/../../evil.txt", 0},
                                           UnsafeCase {"C:\\x\\..\\..\\evil.txt", 9}));

class ArchiveFullDiskTest : public ArchiveTest, public ::testing::WithParamInterface<test::TVollArt>
{
};

// A file taken out of the archive onto a full disk: the disk error is raised and the file that
// was there stays whole.
TEST_P(ArchiveFullDiskTest, ExtractingOntoAFullDiskRaisesAndKeepsTheFileThere)
{
    MakeArchive();
    test::TVollerOrdner ordner(GetParam());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    // With SubDirs at its default the file goes directly into this folder, where an Optionen.ini
    // already lies; owAlways lets the extraction try to replace it.
    archive.ExtractDirectory = ordner.Ordner();
    archive.Overwrite = owAlways;
    const int index = archive.FindFile(QStringLiteral("Optionen.ini"), true);
    bool voll = false;
    ordner.SchreibeVoll(QStringLiteral("Optionen.ini"), "alt", [&] {
        try {
            archive.Extract(index, 1);
        } catch (const EYCDiskFull &) {
            voll = true;
        }
        return !voll;
    });
    EXPECT_TRUE(voll);
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         ArchiveFullDiskTest,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

// An absolute path without upward steps is not refused but rebuilt below the target. With the
// target /t/ziel, the entry /t/draussen/abs.txt becomes /t/ziel/t/draussen/abs.txt.
TEST_F(ArchiveTest, AbsoluteEntryStaysInsideTheExtractFolder)
{
    MakeArchive();
    const QString outside = FDir.filePath(QStringLiteral("draussen/abs.txt"));
    SetFirstPath(FArchive, outside.toLocal8Bit());
    const QString target = FDir.filePath(QStringLiteral("ziel"));
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    archive.ExtractDirectory = target;
    archive.SubDirs = 50; // reaches past the root: the root is dropped
    archive.Extract(0, 1);
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(target + outside));
}

TEST_F(ArchiveTest, TruncatedArchiveGivesTheGermanErrorAndNoFiles)
{
    MakeArchive();
    const QByteArray whole = ReadFile(FArchive);
    // Three bytes cut the 4-byte count, 100 end inside the first header, which runs from 5 to 172,
    // and the last length loses just the tail. Even then the files that are still complete must
    // not be extracted.
    for (const qsizetype length : {qsizetype(3), qsizetype(100), whole.size() - 10}) {
        QFile::remove(FArchive);
        WriteFile(FArchive, whole.left(length));
        const QString target = FDir.filePath(QStringLiteral("ziel"));
        TYsflCompress archive;
        archive.SetCompressedFile(FArchive);
        archive.ExtractDirectory = target;
        try {
            archive.Extract(0, -1);
            FAIL() << "extracted from " << length << " bytes";
        } catch (const EYCFHCannotReadHeaders &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("unvollständig oder beschädigt")));
        }
        EXPECT_TRUE(Tree(target).empty());
    }
}

TEST_F(ArchiveTest, DamagedDataLeavesNoPartialFile)
{
    MakeArchive();
    QByteArray bytes = ReadFile(FArchive);
    // Spoil the data of the large noise file in its middle: the file's data is found by path.
    TYsflCompress reader;
    reader.SetCompressedFile(FArchive);
    const int index = reader.FindFile(QStringLiteral("rauschen.bin"), true);
    ASSERT_GE(index, 0);
    const TlzhFileHeader h = reader.GetFiles(index).IFHeader;
    // Inverting the bits changes each of the 64 bytes for certain. The headers stay intact and the
    // spot lies half way through the data, so the fault shows up when part of the file may already
    // be unpacked.
    for (int i = 0; i < 64; ++i)
        bytes[h.StartOffset + h.PackedSize / 2 + i]
            = char(~bytes[h.StartOffset + h.PackedSize / 2 + i]);
    QFile::remove(FArchive);
    WriteFile(FArchive, bytes);
    const QString target = FDir.filePath(QStringLiteral("ziel"));
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    archive.ExtractDirectory = target;
    EXPECT_ANY_THROW(archive.Extract(index, 1));
    EXPECT_TRUE(Tree(target).empty());
}

TEST_F(ArchiveTest, MultiVolumeSetRoundTrips)
{
    MakeArchive();
    const QString disks = FDir.filePath(QStringLiteral("disketten"));
    QDir().mkpath(disks);
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    // The noise makes up about 155000 bytes, too much for three volumes of this size but not for
    // four.
    archive.VolumeSize = 40000;
    QList<int> asked;
    archive.OnNewDisk = [&](TYsflCompress &, int32_t disk, QString &, bool) {
        asked << disk;
    };
    archive.CopyToDisk(disks, QStringLiteral("backup.qrz"));
    EXPECT_TRUE(QFileInfo::exists(disks + "/backup.QRZ"));
    EXPECT_TRUE(QFileInfo::exists(disks + "/backup.2"));
    EXPECT_GE(asked.size(), 3);
    EXPECT_LE(QFileInfo(disks + "/backup.2").size(), 40000);

    const QByteArray first = ReadFile(disks + "/backup.QRZ");
    // This byte marks a split set, whose disks count from 1 where a single archive has 0. The
    // second header follows directly at 5 + 168 = 173 and not after the first file's data.
    EXPECT_EQ(first[4], 1);
    const TlzhFileHeader h1 = TlzhFileHeader::FromBytes(first.constData() + 5);
    EXPECT_EQ(h1.StartDisk, 1);
    EXPECT_EQ(h1.NextHeaderOffset, 5 + 168);

    const QString target = FDir.filePath(QStringLiteral("woanders"));
    TYsflCompress set;
    set.SetCompressedFile(disks + "/backup.QRZ");
    set.ExtractDirectory = target;
    KeepRelativeFolders(set);
    set.Extract(0, -1);
    EXPECT_EQ(Tree(target), Tree(FSource));
}

// A file that begins late on one disk ends on the next at an offset below its start there: the
// set is whole and reads back.
TEST_F(ArchiveTest, FileEndingEarlyOnTheNextDiskReadsBack)
{
    const QString quelle = FDir.filePath(QStringLiteral("zwei"));
    WriteFile(quelle + "/a.bin", Noise(30000, 1));
    WriteFile(quelle + "/b.bin", Noise(30000, 2));
    {
        TYsflCompress archive;
        archive.SetCompressedFile(FArchive);
        archive.SetFilesToProcess({quelle + "/a.bin", quelle + "/b.bin"});
        archive.Add(lzcOverwrite);
    }
    const QString disks = CopyToDisks(40000);
    const QByteArray first = ReadFile(disks + "/backup.QRZ");
    // Two headers take 5 + 2 * 168 = 341 bytes. Noise hardly shrinks, so a.bin ends near 30341 and
    // b.bin starts there. About 9660 of its bytes fit on disk 1, and the rest ends near 20340 on
    // disk 2, below the start offset.
    const TlzhFileHeader b = TlzhFileHeader::FromBytes(first.constData() + 5 + 168);
    ASSERT_EQ(b.StartDisk, 1);
    ASSERT_EQ(b.EndDisk, 2);
    ASSERT_LT(b.EndOffset, b.StartOffset);

    const QString target = FDir.filePath(QStringLiteral("woanders"));
    TYsflCompress set;
    set.SetCompressedFile(disks + "/backup.QRZ");
    set.ExtractDirectory = target;
    set.Extract(0, -1);
    EXPECT_EQ(ReadFile(target + "/a.bin"), Noise(30000, 1));
    EXPECT_EQ(ReadFile(target + "/b.bin"), Noise(30000, 2));
}

TEST_F(ArchiveTest, MissingVolumeIsAskedForAndThenRefused)
{
    MakeArchive();
    const QString disks = CopyToDisks(40000);
    QFile::remove(disks + "/backup.2");
    TYsflCompress set;
    set.SetCompressedFile(disks + "/backup.QRZ");
    set.ExtractDirectory = FDir.filePath(QStringLiteral("woanders"));
    int calls = 0;
    // The callback neither supplies the volume nor aborts, so the question is repeated; after the
    // fourth call the part is refused with its number and full path.
    set.OnNewDisk = [&](TYsflCompress &, int32_t disk, QString &, bool) {
        EXPECT_EQ(disk, 2);
        ++calls;
    };
    try {
        set.Extract(0, -1);
        ADD_FAILURE() << "a missing volume was not refused";
    } catch (const EYCVolumeMissing &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Teil 2 des Archivs wurde nicht gefunden: ")
                      + QDir(disks).filePath(QStringLiteral("backup.2")));
    }
    EXPECT_EQ(calls, 4);

    // A cancelled question stops at once: asked once, nothing refused, the stop noted.
    calls = 0;
    // The same object is used again, so a failed extraction must leave it ready for another.
    set.OnNewDisk = [&](TYsflCompress &self, int32_t, QString &, bool) {
        ++calls;
        self.Abort = true;
    };
    EXPECT_NO_THROW(set.Extract(0, -1));
    EXPECT_TRUE(set.Abort);
    EXPECT_EQ(calls, 1);
}

// Where a set on its way to the disks stops: the answer to the question for a disk, or a disk
// whose folder cannot be written.
struct StopFall
{
    const char *Name;
    int32_t Diskette;
    bool Abbrechen; // else the disk cannot be written
};

class DiskStopTest : public ArchiveTest, public ::testing::WithParamInterface<StopFall>
{
};

// A set that does not get whole leaves the set already on the disks as it was, and nothing else.
TEST_P(DiskStopTest, TheOldSetStaysWhole)
{
    MakeArchive();
    const QString disks = FDir.filePath(QStringLiteral("disketten"));
    // The old set bears the names that the new one will get, so overwriting it too early would
    // show. Plain text is enough, since just the bytes are compared.
    WriteFile(disks + "/backup.QRZ", "die alte Sicherung");
    WriteFile(disks + "/backup.2", "ihr zweiter Teil");
    const auto vorher = Tree(disks);
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    archive.VolumeSize = 40000;
    const StopFall fall = GetParam();
    // Abort ends the copying without an exception, while a path to a folder that does not exist
    // makes the volume's file impossible to create and raises EYCCouldNotCreateFile.
    archive.OnNewDisk = [&](TYsflCompress &self, int32_t disk, QString &path, bool) {
        if (disk != fall.Diskette)
            return;
        if (fall.Abbrechen)
            self.Abort = true;
        else
            path = FDir.filePath(QStringLiteral("gibt es nicht"));
    };
    if (fall.Abbrechen) {
        EXPECT_NO_THROW(archive.CopyToDisk(disks, QStringLiteral("backup.qrz")));
        EXPECT_TRUE(archive.Abort);
    } else {
        EXPECT_THROW(archive.CopyToDisk(disks, QStringLiteral("backup.qrz")),
                     EYCCouldNotCreateFile);
    }
    // Equal trees rule out changed old files as well as leftovers such as a new backup.3.
    EXPECT_EQ(Tree(disks), vorher);
}

// At 40000 bytes each, disk 4 is the last for this archive, so an abort there comes after the
// first three have been asked for.
INSTANTIATE_TEST_SUITE_P(Cases,
                         DiskStopTest,
                         ::testing::Values(StopFall {"CancelledAtTheFirstDisk", 1, true},
                                           StopFall {"CancelledAtTheSecondDisk", 2, true},
                                           StopFall {"CancelledAtTheLastDisk", 4, true},
                                           StopFall {"FirstDiskNotWritable", 1, false},
                                           StopFall {"SecondDiskNotWritable", 2, false}),
                         [](const ::testing::TestParamInfo<StopFall> &info) {
                             // This becomes part of the test's name, where GoogleTest allows no
                             // spaces.
                             return info.param.Name;
                         });

// Disks changed in one drive: each disk is a folder that the question puts in the drive. The set
// is complete only once the first disk is put in again for its headers, and reads back whole.
TEST_F(ArchiveTest, SetOverDisksChangedInOneDrive)
{
    MakeArchive();
    const QString drive = FDir.filePath(QStringLiteral("laufwerk"));
    const auto disk = [this](int32_t number) {
        return FDir.filePath(QStringLiteral("diskette%1").arg(number));
    };
    int32_t inDrive = 0;
    QStringList asked;
    // Renaming folders plays the change of disks. The drive is emptied first, since its name must
    // be free for the next disk. mkpath makes a new empty disk on first use and leaves a used one
    // as it is. inDrive must follow each change, because it tells under which name the folder goes
    // back.
    const auto insert = [&](TYsflCompress &, int32_t number, QString &, bool again) {
        asked << (again ? QStringLiteral("noch einmal %1") : QStringLiteral("%1")).arg(number);
        if (inDrive == number)
            return;
        if (inDrive > 0) {
            ASSERT_TRUE(QDir().rename(drive, disk(inDrive)));
        }
        QDir().mkpath(disk(number));
        ASSERT_TRUE(QDir().rename(disk(number), drive));
        inDrive = number;
    };
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    archive.VolumeSize = 60000;
    archive.OnNewDisk = insert;
    archive.CopyToDisk(drive, QStringLiteral("backup.qrz"));
    ASSERT_FALSE(archive.Abort);
    ASSERT_GE(asked.size(), 3);
    EXPECT_EQ(asked.mid(0, 2), (QStringList {QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(asked.contains(QStringLiteral("noch einmal 1")));
    // Every disk holds its volume under its name and nothing else.
    for (int32_t number = 1; number <= 4; ++number) {
        // The disk still in the drive has to be looked for under the drive's name. Numbers beyond
        // the disks used have no folder and are skipped.
        const QString folder = inDrive == number ? drive : disk(number);
        if (!QDir(folder).exists())
            continue;
        const auto tree = Tree(folder);
        ASSERT_EQ(tree.size(), 1u) << number;
        EXPECT_EQ(tree.begin()->first,
                  number == 1 ? QStringLiteral("backup.QRZ")
                              : QStringLiteral("backup.%1").arg(number));
    }

    // Read back from the first disk, the others asked for as they are needed.
    asked.clear();
    QString first;
    // Called by hand, because the first volume has to be in the drive before the new object opens
    // it by its path.
    insert(archive, 1, first, false);
    const QString target = FDir.filePath(QStringLiteral("woanders"));
    TYsflCompress set;
    set.SetCompressedFile(drive + QStringLiteral("/backup.QRZ"));
    set.ExtractDirectory = target;
    set.OnNewDisk = insert;
    KeepRelativeFolders(set);
    set.Extract(0, -1);
    EXPECT_EQ(Tree(target), Tree(FSource));
}

// The same target file goes through the three modes in turn, each step building on the content
// left by the one before. A file that is kept raises no exception, so its bytes are what tells the
// modes apart.
TEST_F(ArchiveTest, OverwriteModes)
{
    MakeArchive();
    const QString target = FDir.filePath(QStringLiteral("ziel"));
    WriteFile(target + "/Optionen.ini", "alt");
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    archive.ExtractDirectory = target;
    const int index = archive.FindFile(QStringLiteral("Optionen.ini"), true);
    archive.Overwrite = owNever;
    archive.Extract(index, 1);
    EXPECT_EQ(ReadFile(target + "/Optionen.ini"), QByteArray("alt"));
    archive.Overwrite = owAlways;
    archive.Extract(index, 1);
    EXPECT_EQ(ReadFile(target + "/Optionen.ini"), ReadFile(FSource + "/Optionen.ini"));
    WriteFile(target + "/Optionen.ini", "neu"); // newer than the archived one
    archive.Overwrite = owDate;
    archive.Extract(index, 1);
    EXPECT_EQ(ReadFile(target + "/Optionen.ini"), QByteArray("neu"));
}

} // namespace
} // namespace opv
