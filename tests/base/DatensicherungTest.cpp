#include "base/Datensicherung.h"

#include "base/BackupSettings.h"
#include "base/DateTime.h"
#include "base/MyIniFile.h"
#include "base/OrvArchive.h"
#include "support/VollerOrdner.h"
#include "support/TestFiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace opv {
namespace {

using test::ReadFile;
using test::WriteFile;

// Every entry below the folder, hidden ones and links too (never followed): its kind, a link's
// target, a file's bytes and time.
std::map<QString, QString> Snapshot(const QString &folder)
{
    std::map<QString, QString> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        if (info.isSymLink())
            entries[name] = QStringLiteral("link ") + info.symLinkTarget();
        else if (info.isDir())
            entries[name] = QStringLiteral("dir");
        else
            entries[name] = QString::fromLatin1(QCryptographicHash::hash(ReadFile(info.filePath()),
                                                                         QCryptographicHash::Sha256)
                                                    .toHex())
                + QLatin1Char(' ') + QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    return entries;
}

// An archive of the given stored names and their bytes, written by the archive itself.
void WriteArchive(const QString &archiveFile,
                  const std::vector<std::pair<QString, QByteArray>> &entries,
                  const QString &scratch)
{
    TYsflCompress archive;
    QStringList names;
    int n = 0;
    for (const auto &[name, bytes] : entries) {
        const QString source = scratch + QStringLiteral("/quelle%1").arg(n++);
        WriteFile(source, bytes);
        names << name;
        archive.SourceFiles.insert(name, source);
    }
    archive.SetCompressedFile(archiveFile);
    archive.SetFilesToProcess(names);
    archive.Add(lzcOverwrite);
}

class DatensicherungTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        FDaten = FOrdner.filePath(QStringLiteral("Benutzer"));
        FOptionen = FOrdner.filePath(QStringLiteral("Lokal/OPV.opt"));
        FScratch = FOrdner.filePath(QStringLiteral("scratch"));
        QDir().mkpath(FScratch);
        WriteFile(FDaten + QStringLiteral("/Daten/ETermine.pvd3"), "alte Termine");
        WriteFile(FDaten + QStringLiteral("/Layouts/Wand.pvl"), "altes Layout");
        WriteFile(FOptionen, "[Status]\r\nAlt=1\r\n");
    }

    TRestoreAuftrag Auftrag(const QString &archive) const
    {
        TRestoreAuftrag auftrag;
        auftrag.Archiv = archive;
        auftrag.Datenordner = FDaten;
        auftrag.Optionsdatei = FOptionen;
        return auftrag;
    }

    // A whole backup of the fixture's files.
    TBackupErgebnis Sichere(const QString &ziel, TBackupFehler &fehler, bool wechselmedium = false)
    {
        TBackupAuftrag auftrag;
        auftrag.Ziel = ziel;
        auftrag.Datenordner = FDaten;
        auftrag.Dateien = {FOptionen, FDaten + QStringLiteral("/Daten/ETermine.pvd3"),
                           FDaten + QStringLiteral("/Layouts/Wand.pvl")};
        auftrag.Wechselmedium = wechselmedium;
        return WriteBackup(auftrag, fehler);
    }

    QTemporaryDir FOrdner;
    QString FDaten;
    QString FOptionen;
    QString FScratch;
};

// ---- Names ----

struct TeilFall
{
    const char *Name;
    bool Erster;
    TBackupTeil Teil;
};

class BackupTeilTest : public ::testing::TestWithParam<TeilFall>
{
};

TEST_P(BackupTeilTest, RestoreTakesOnlyWhatABackupWrites)
{
    EXPECT_EQ(BackupTeilVon(QString::fromUtf8(GetParam().Name), QStringLiteral("OPV.opt"),
                            GetParam().Erster),
              GetParam().Teil);
}

INSTANTIATE_TEST_SUITE_P(
    Names,
    BackupTeilTest,
    ::testing::Values(TeilFall {"Backup.txt", true, TBackupTeil::Manifest},
                      TeilFall {"backup.TXT", true, TBackupTeil::Manifest},
                      TeilFall {"Backup.txt", false, TBackupTeil::Fremd},
                      TeilFall {"OPV.opt", false, TBackupTeil::Optionen},
                      TeilFall {"Anderes.opt", false, TBackupTeil::Fremd},
                      TeilFall {"ETermine.pvd3", false, TBackupTeil::Daten},
                      TeilFall {"Orte.txt", false, TBackupTeil::Daten},
                      TeilFall {"Standard.dpvsz", false, TBackupTeil::Daten},
                      TeilFall {"Brief.doc", false, TBackupTeil::Fremd},
                      TeilFall {"/ETermine.pvd3", false, TBackupTeil::Fremd},
                      TeilFall {"Daten/ETermine.pvd3", false, TBackupTeil::Daten},
                      TeilFall {"Daten\\Orte.txt", false, TBackupTeil::Daten},
                      TeilFall {"Daten/Namen.dpvsz", false, TBackupTeil::Daten},
                      TeilFall {"Layouts/Wand.pvl", false, TBackupTeil::Daten},
                      TeilFall {"Bilder/Foto.JPG", false, TBackupTeil::Daten},
                      TeilFall {"Bilder/Logo.ogf", false, TBackupTeil::Daten},
                      TeilFall {"Grafik/Rahmen.emf", false, TBackupTeil::Daten},
                      TeilFall {"Daten/Brief.doc", false, TBackupTeil::Fremd},
                      TeilFall {"Layouts/Foto.jpg", false, TBackupTeil::Fremd},
                      TeilFall {"Programme/opv", false, TBackupTeil::Fremd},
                      TeilFall {"Daten/../x.pvd3", false, TBackupTeil::Fremd},
                      TeilFall {"../Daten/x.pvd3", false, TBackupTeil::Fremd},
                      TeilFall {"Daten/..", false, TBackupTeil::Fremd},
                      TeilFall {"/etc/Daten.txt", false, TBackupTeil::Fremd},
                      TeilFall {"C:\\Daten\\x.pvd3", false, TBackupTeil::Fremd},
                      TeilFall {"Daten/sub/x.pvd3", false, TBackupTeil::Fremd}));

TEST(StoredBackupNameTest, DataBelowTheFolderOthersBare)
{
    EXPECT_EQ(StoredBackupName(QStringLiteral("/home/u/Plenvo/Daten/ETermine.pvd3"),
                               QStringLiteral("/home/u/Plenvo/")),
              QStringLiteral("Daten/ETermine.pvd3"));
    EXPECT_EQ(StoredBackupName(QStringLiteral("/home/u/.local/OPV.opt"),
                               QStringLiteral("/home/u/Plenvo")),
              QStringLiteral("OPV.opt"));
    EXPECT_EQ(
        StoredBackupName(QStringLiteral("/tmp/x/Backup.txt"), QStringLiteral("/home/u/Plenvo")),
        QStringLiteral("Backup.txt"));
}

// ---- Generations ----

struct GenerationenFall
{
    int32_t Generationen;
    int32_t Laeufe;
    // The runs left, from number 1 on (the newest first).
    std::vector<int> Uebrig;
};

class GenerationenTest : public ::testing::TestWithParam<GenerationenFall>
{
};

TEST_P(GenerationenTest, NumberOneIsTheNewestAndGenerationsRemain)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const GenerationenFall &fall = GetParam();
    for (int lauf = 1; lauf <= fall.Laeufe; ++lauf) {
        WriteFile(AutoBackupFile(ordner.path(), 0), QByteArray::number(lauf));
        ASSERT_TRUE(RotateGenerations(ordner.path(), fall.Generationen));
    }
    EXPECT_FALSE(QFileInfo::exists(AutoBackupFile(ordner.path(), 0)));
    for (size_t i = 0; i < fall.Uebrig.size(); ++i)
        EXPECT_EQ(ReadFile(AutoBackupFile(ordner.path(), int32_t(i) + 1)),
                  QByteArray::number(fall.Uebrig[i]))
            << i + 1;
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files).size(), qsizetype(fall.Uebrig.size()));
}

INSTANTIATE_TEST_SUITE_P(Counts,
                         GenerationenTest,
                         ::testing::Values(GenerationenFall {3, 4, {4, 3, 2}},
                                           GenerationenFall {3, 2, {2, 1}},
                                           GenerationenFall {1, 3, {3}},
                                           GenerationenFall {2, 3, {3, 2}}));

// ---- Backup ----

TEST_F(DatensicherungTest, BackupKeepsShortNamesAndRestoresThem)
{
    const QString ziel = FOrdner.filePath(QStringLiteral("Sicherung/Daten.OPV"));
    TBackupFehler fehler;
    ASSERT_EQ(Sichere(ziel, fehler), TBackupErgebnis::Erfolg) << fehler.Grund.toStdString();

    TYsflCompress archive;
    archive.SetCompressedFile(ziel);
    QStringList names;
    for (int i = 0; i < archive.FileCount(); ++i)
        names << archive.FileHeaders().FileHeaders(i).Data.Path();
    EXPECT_EQ(
        names,
        (QStringList {QStringLiteral("Backup.txt"), QStringLiteral("OPV.opt"),
                      QStringLiteral("Daten/ETermine.pvd3"), QStringLiteral("Layouts/Wand.pvl")}));
    // Nothing but the archive is left beside it.
    EXPECT_EQ(QDir(QFileInfo(ziel).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList {QStringLiteral("Daten.OPV")});

    WriteFile(FDaten + QStringLiteral("/Daten/ETermine.pvd3"), "neue Termine");
    WriteFile(FOptionen, "neu");
    TBackupManifest manifest;
    ASSERT_EQ(RestoreBackup(Auftrag(ziel), fehler, manifest), TBackupErgebnis::Erfolg)
        << fehler.Grund.toStdString();
    EXPECT_EQ(ReadFile(FDaten + QStringLiteral("/Daten/ETermine.pvd3")), "alte Termine");
    EXPECT_EQ(ReadFile(FOptionen), "[Status]\r\nAlt=1\r\n");
    EXPECT_EQ(manifest.Programm, 38);
    EXPECT_EQ(manifest.Major, 5);
    EXPECT_EQ(manifest.Minor, 7);
}

// A failed or stopped backup never costs the previous archive.
TEST_F(DatensicherungTest, FailedOrStoppedBackupKeepsTheOldArchive)
{
    const QString ziel = FOrdner.filePath(QStringLiteral("Sicherung/Daten.OPV"));
    WriteFile(ziel, "die alte Sicherung");
    const QString lang = FDaten + QStringLiteral("/Daten/") + QString(120, QLatin1Char('x'))
        + QStringLiteral(".pvd3");
    WriteFile(lang, "zu lang für den Kopf");

    TBackupAuftrag auftrag;
    auftrag.Ziel = ziel;
    auftrag.Datenordner = FDaten;
    auftrag.Dateien = {FDaten + QStringLiteral("/Daten/ETermine.pvd3"), lang};
    TBackupFehler fehler;
    EXPECT_EQ(WriteBackup(auftrag, fehler), TBackupErgebnis::Fehler);
    EXPECT_FALSE(fehler.Grund.isEmpty());
    EXPECT_EQ(ReadFile(ziel), "die alte Sicherung");

    auftrag.Dateien = {FDaten + QStringLiteral("/Daten/ETermine.pvd3")};
    auftrag.Vorbereiten = [](TYsflCompress &archive) {
        archive.OnBeforeAdding = [](TYsflCompress &a, const TlzhFileStats &) {
            a.Abort = true;
        };
    };
    EXPECT_EQ(WriteBackup(auftrag, fehler), TBackupErgebnis::Abgebrochen);
    EXPECT_EQ(ReadFile(ziel), "die alte Sicherung");
    EXPECT_EQ(QDir(QFileInfo(ziel).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList {QStringLiteral("Daten.OPV")});
}

// A removable medium too full for the new archive beside the old one: the rest is asked for on a
// second disk. Cancelled there, or that disk full too, the old archive stays as it was and
// nothing is left beside it; an ordinary drive that fills up keeps it the same way.
TEST_F(DatensicherungTest, FullMediumKeepsTheOldArchive)
{
    const test::TVollerOrdner medium(test::TVollArt::Tmpfs, 64,
                                     FOrdner.filePath(QStringLiteral("Stick")));
    OPV_VOLLER_ORDNER_ODER_SKIP(medium);
    const QString ziel = medium.Pfad(QStringLiteral("Daten.OPV"));
    WriteFile(ziel, "die alte Sicherung");
    WriteFile(FDaten + QStringLiteral("/Daten/ETermine.pvd3"), test::Noise(120000, 3));

    struct Fall
    {
        const char *Name;
        bool Wechselmedium;
        bool ZweiteDiskette; // OK to the second disk, else cancel
        TBackupErgebnis Ergebnis;
    };
    for (const Fall &fall :
         {Fall {"cancelled at the second disk", true, false, TBackupErgebnis::Abgebrochen},
          Fall {"second disk full too", true, true, TBackupErgebnis::Fehler},
          Fall {"ordinary drive", false, false, TBackupErgebnis::Fehler}}) {
        SCOPED_TRACE(fall.Name);
        TBackupAuftrag auftrag;
        auftrag.Ziel = ziel;
        auftrag.Datenordner = FDaten;
        auftrag.Dateien = {FOptionen, FDaten + QStringLiteral("/Daten/ETermine.pvd3")};
        auftrag.Wechselmedium = fall.Wechselmedium;
        QList<int32_t> gefragt;
        auftrag.Vorbereiten = [&](TYsflCompress &archive) {
            archive.OnNewDisk = [&](TYsflCompress &a, int32_t disk, QString &, bool) {
                gefragt << disk;
                if (disk > 1 && !fall.ZweiteDiskette)
                    a.Abort = true;
            };
        };
        TBackupFehler fehler;
        EXPECT_EQ(WriteBackup(auftrag, fehler), fall.Ergebnis) << fehler.Grund.toStdString();
        if (fall.Wechselmedium) {
            EXPECT_EQ(gefragt, (QList<int32_t> {1, 2}));
        }
        if (fall.Ergebnis == TBackupErgebnis::Fehler) {
            EXPECT_EQ(fehler.Grund.left(9),
                      fall.Wechselmedium ? QStringLiteral("Auf dem D")
                                         : QStringLiteral("Der Daten"))
                << fehler.Grund.toStdString();
        }
        EXPECT_EQ(ReadFile(ziel), "die alte Sicherung");
        EXPECT_EQ(QDir(medium.Ordner()).entryList(QDir::Files | QDir::Hidden),
                  QStringList {QStringLiteral("Daten.OPV")});
    }
}

// The collections live in the data folder itself: a backup takes them and a restore puts them
// back there, beside the files of the folders below it.
TEST_F(DatensicherungTest, CollectionsOfTheDataFolderItselfComeBack)
{
    WriteFile(FDaten + QStringLiteral("/ETermine.pvd3"), "Termine im Datenordner");
    WriteFile(FDaten + QStringLiteral("/Orte.txt"), "Kassel");
    WriteFile(FDaten + QStringLiteral("/Notiz.doc"), "kein Teil einer Sicherung");
    QStringList dateien {FOptionen};
    for (const TBackupFolder &folder : BackupFolders())
        for (const QString &mask : folder.Masks)
            AddFolderFiles(dateien, BackupFolderPath(FDaten, folder), mask);
    EXPECT_FALSE(dateien.contains(FDaten + QStringLiteral("/Notiz.doc")));
    const QString ziel = FOrdner.filePath(QStringLiteral("Sicherung/Daten.OPV"));
    TBackupAuftrag auftrag;
    auftrag.Ziel = ziel;
    auftrag.Datenordner = FDaten;
    auftrag.Dateien = dateien;
    TBackupFehler fehler;
    ASSERT_EQ(WriteBackup(auftrag, fehler), TBackupErgebnis::Erfolg) << fehler.Grund.toStdString();

    WriteFile(FDaten + QStringLiteral("/ETermine.pvd3"), "später");
    WriteFile(FDaten + QStringLiteral("/Orte.txt"), "später");
    WriteFile(FDaten + QStringLiteral("/Daten/ETermine.pvd3"), "später");
    TBackupManifest manifest;
    QStringList ersetzt;
    ASSERT_EQ(RestoreBackup(Auftrag(ziel), fehler, manifest, &ersetzt), TBackupErgebnis::Erfolg)
        << fehler.Grund.toStdString();
    EXPECT_EQ(ReadFile(FDaten + QStringLiteral("/ETermine.pvd3")), "Termine im Datenordner");
    EXPECT_EQ(ReadFile(FDaten + QStringLiteral("/Orte.txt")), "Kassel");
    EXPECT_EQ(ReadFile(FDaten + QStringLiteral("/Daten/ETermine.pvd3")), "alte Termine");
    EXPECT_TRUE(ersetzt.contains(FDaten + QStringLiteral("/ETermine.pvd3")));
    EXPECT_TRUE(ersetzt.contains(FOptionen));
}

// A backup that went onto a removable drive in volumes reports its success.
TEST_F(DatensicherungTest, BackupOntoRemovableDriveReportsSuccess)
{
    const QString ziel = FOrdner.filePath(QStringLiteral("Stick/Daten.OPV"));
    QDir().mkpath(QFileInfo(ziel).path());
    TBackupFehler fehler;
    ASSERT_EQ(Sichere(ziel, fehler, true), TBackupErgebnis::Erfolg) << fehler.Grund.toStdString();
    ASSERT_TRUE(QFileInfo::exists(ziel));
    WriteFile(FDaten + QStringLiteral("/Layouts/Wand.pvl"), "geändert");
    TBackupManifest manifest;
    EXPECT_EQ(RestoreBackup(Auftrag(ziel), fehler, manifest), TBackupErgebnis::Erfolg)
        << fehler.Grund.toStdString();
    EXPECT_EQ(ReadFile(FDaten + QStringLiteral("/Layouts/Wand.pvl")), "altes Layout");
}

// ---- Restore: manifest checks and hostile archives ----

struct ManifestFall
{
    const char *Name;
    QByteArray Manifest; // empty: no manifest
    bool Antwort; // to the newer-minor question
    TBackupErgebnis Ergebnis;
    bool Gefragt;
};

class ManifestTest : public DatensicherungTest, public ::testing::WithParamInterface<ManifestFall>
{
};

TEST_P(ManifestTest, ChecksDecideBeforeAnythingIsWritten)
{
    const ManifestFall &fall = GetParam();
    std::vector<std::pair<QString, QByteArray>> entries;
    if (!fall.Manifest.isEmpty())
        entries.push_back({QStringLiteral("Backup.txt"), fall.Manifest});
    entries.push_back({QStringLiteral("Daten/ETermine.pvd3"), "Termine der Sicherung"});
    const QString archive = FScratch + QStringLiteral("/a.OPV");
    WriteArchive(archive, entries, FScratch);
    const auto vorher = Snapshot(FDaten);

    TRestoreAuftrag auftrag = Auftrag(archive);
    bool gefragt = false;
    auftrag.NeuereVersionVerwenden = [&](const TBackupManifest &) {
        gefragt = true;
        return fall.Antwort;
    };
    TBackupFehler fehler;
    TBackupManifest manifest;
    EXPECT_EQ(RestoreBackup(auftrag, fehler, manifest), fall.Ergebnis);
    EXPECT_EQ(gefragt, fall.Gefragt);
    if (fall.Ergebnis == TBackupErgebnis::Erfolg)
        EXPECT_EQ(ReadFile(FDaten + QStringLiteral("/Daten/ETermine.pvd3")),
                  "Termine der Sicherung");
    else
        EXPECT_EQ(Snapshot(FDaten), vorher);
}

INSTANTIATE_TEST_SUITE_P(
    Manifests,
    ManifestTest,
    ::testing::Values(ManifestFall {"Same", "Programm=38\r\nMajor=5\r\nMinor=7\r\n", false,
                                    TBackupErgebnis::Erfolg, false},
                      ManifestFall {"Older", "Programm=38\nMajor=4\nMinor=99\n", false,
                                    TBackupErgebnis::Erfolg, false},
                      ManifestFall {"NoProgram", "Major=5\r\nMinor=7\r\n", false,
                                    TBackupErgebnis::Erfolg, false},
                      ManifestFall {"None", QByteArray(), false, TBackupErgebnis::Erfolg, false},
                      ManifestFall {"OtherProgram", "Programm=12\r\nMajor=5\r\nMinor=7\r\n", true,
                                    TBackupErgebnis::FremdesProgramm, false},
                      ManifestFall {"Major6", "Programm=38\r\nMajor=6\r\nMinor=8\r\n", true,
                                    TBackupErgebnis::HoehereVersion, false},
                      ManifestFall {"Minor8Declined", "Programm=38\r\nMajor=5\r\nMinor=8\r\n",
                                    false, TBackupErgebnis::MinorAbgelehnt, true},
                      ManifestFall {"Minor8Taken", "Programm=38\r\nMajor=5\r\nMinor=8\r\n", true,
                                    TBackupErgebnis::Erfolg, true},
                      ManifestFall {"Oversized", "Programm=38\r\n" + QByteArray(5000, ' '), true,
                                    TBackupErgebnis::Fehler, false}),
    [](const ::testing::TestParamInfo<ManifestFall> &info) { return info.param.Name; });

TEST(ManifestParseTest, ReadsNamesWithoutRegardToCase)
{
    TBackupManifest manifest;
    ASSERT_TRUE(ParseBackupManifest("programm = 38\r\nMAJOR=6\r\nMinor=08\r\nMüll\r\n", manifest));
    EXPECT_EQ(manifest.Programm, 38);
    EXPECT_EQ(manifest.Major, 6);
    EXPECT_EQ(manifest.Minor, 8);
    EXPECT_FALSE(ParseBackupManifest(QByteArray(4097, 'x'), manifest));
}

struct FeindFall
{
    const char *Name;
    std::vector<std::pair<QString, QByteArray>> Eintraege;
};

class FeindlichesArchivTest : public DatensicherungTest,
                              public ::testing::WithParamInterface<FeindFall>
{
};

// The whole archive is refused; not one byte of the folder changes, nothing appears outside.
TEST_P(FeindlichesArchivTest, LeavesTheFolderByteIdentical)
{
    const QString archive = FScratch + QStringLiteral("/feind.OPV");
    WriteArchive(archive, GetParam().Eintraege, FScratch);
    const auto vorher = Snapshot(FOrdner.path());
    TBackupFehler fehler;
    TBackupManifest manifest;
    EXPECT_EQ(RestoreBackup(Auftrag(archive), fehler, manifest), TBackupErgebnis::Fehler);
    EXPECT_FALSE(fehler.Grund.isEmpty());
    EXPECT_EQ(Snapshot(FOrdner.path()), vorher);
}

const QByteArray Gut = "Programm=38\r\nMajor=5\r\nMinor=7\r\n";

INSTANTIATE_TEST_SUITE_P(
    Entries,
    FeindlichesArchivTest,
    ::testing::Values(FeindFall {"UpwardsFirst",
                                 {{QStringLiteral("../ETermine.pvd3"), "x"},
                                  {QStringLiteral("Daten/ETermine.pvd3"), "y"}}},
                      FeindFall {"UpwardsLater",
                                 {{QStringLiteral("Backup.txt"), Gut},
                                  {QStringLiteral("Daten/ETermine.pvd3"), "y"},
                                  {QStringLiteral("Daten/../../boese.txt"), "x"}}},
                      FeindFall {"Absolute",
                                 {{QStringLiteral("Backup.txt"), Gut},
                                  {QStringLiteral("/tmp/Daten/boese.pvd3"), "x"}}},
                      FeindFall {"Drive",
                                 {{QStringLiteral("Backup.txt"), Gut},
                                  {QStringLiteral("C:\\Daten\\boese.pvd3"), "x"}}},
                      FeindFall {"ProgramFile",
                                 {{QStringLiteral("Backup.txt"), Gut},
                                  {QStringLiteral("Daten/ETermine.pvd3"), "y"},
                                  {QStringLiteral(".bashrc"), "x"}}},
                      FeindFall {"ForeignKind",
                                 {{QStringLiteral("Backup.txt"), Gut},
                                  {QStringLiteral("Daten/ETermine.pvd3"), "y"},
                                  {QStringLiteral("Daten/Makro.doc"), "x"}}},
                      FeindFall {"SecondManifest",
                                 {{QStringLiteral("Backup.txt"), Gut},
                                  {QStringLiteral("Daten/ETermine.pvd3"), "y"},
                                  {QStringLiteral("Backup.txt"), "Programm=38"}}}),
    [](const ::testing::TestParamInfo<FeindFall> &info) { return info.param.Name; });

// A link where a restored file or folder would go leads out of the data folder: refused.
TEST_F(DatensicherungTest, LinkedTargetsAreRefused)
{
    const QString archive = FScratch + QStringLiteral("/gut.OPV");
    WriteArchive(archive,
                 {{QStringLiteral("Backup.txt"), Gut},
                  {QStringLiteral("Daten/ETermine.pvd3"), "aus der Sicherung"},
                  {QStringLiteral("Bilder/Foto.png"), "Bild"}},
                 FScratch);
    const QString aussen = FOrdner.filePath(QStringLiteral("aussen"));
    WriteFile(aussen + QStringLiteral("/ETermine.pvd3"), "fremd");
    WriteFile(aussen + QStringLiteral("/Foto.png"), "fremdes Bild");

    // A file that is a link.
    QFile::remove(FDaten + QStringLiteral("/Daten/ETermine.pvd3"));
    ASSERT_TRUE(QFile::link(aussen + QStringLiteral("/ETermine.pvd3"),
                            FDaten + QStringLiteral("/Daten/ETermine.pvd3")));
    auto vorher = Snapshot(FOrdner.path());
    TBackupFehler fehler;
    TBackupManifest manifest;
    EXPECT_EQ(RestoreBackup(Auftrag(archive), fehler, manifest), TBackupErgebnis::Fehler);
    EXPECT_EQ(Snapshot(FOrdner.path()), vorher);

    // A folder that is a link.
    QFile::remove(FDaten + QStringLiteral("/Daten/ETermine.pvd3"));
    WriteFile(FDaten + QStringLiteral("/Daten/ETermine.pvd3"), "alte Termine");
    ASSERT_TRUE(QFile::link(aussen, FDaten + QStringLiteral("/Bilder")));
    vorher = Snapshot(FOrdner.path());
    EXPECT_EQ(RestoreBackup(Auftrag(archive), fehler, manifest), TBackupErgebnis::Fehler);
    EXPECT_EQ(Snapshot(FOrdner.path()), vorher);
    EXPECT_EQ(ReadFile(aussen + QStringLiteral("/Foto.png")), "fremdes Bild");
}

// An archive cut short or damaged anywhere restores nothing, not even the files before the cut.
TEST_F(DatensicherungTest, TruncatedOrDamagedArchiveRestoresNothing)
{
    const QString archive = FScratch + QStringLiteral("/ganz.OPV");
    WriteArchive(archive,
                 {{QStringLiteral("Backup.txt"), Gut},
                  {QStringLiteral("Daten/ETermine.pvd3"), test::Noise(20000, 1)},
                  {QStringLiteral("Layouts/Wand.pvl"), test::Noise(30000, 2)}},
                 FScratch);
    const QByteArray ganz = ReadFile(archive);
    const auto vorher = Snapshot(FOrdner.path());
    const QString kaputt = FOrdner.filePath(QStringLiteral("kaputt.OPV"));
    std::vector<QByteArray> faelle;
    for (qsizetype laenge : {qsizetype(0), qsizetype(4), qsizetype(100), qsizetype(600),
                             ganz.size() / 2, ganz.size() - 1})
        faelle.push_back(ganz.left(laenge));
    // The last file's packed bytes changed near their end.
    QByteArray verdorben = ganz;
    for (qsizetype i = ganz.size() - 40; i < ganz.size() - 20; ++i)
        verdorben[i] = char(verdorben[i] ^ 0x5A);
    faelle.push_back(verdorben);
    for (size_t i = 0; i < faelle.size(); ++i) {
        QFile::remove(kaputt);
        WriteFile(kaputt, faelle[i]);
        const auto mitArchiv = Snapshot(FOrdner.path());
        TBackupFehler fehler;
        TBackupManifest manifest;
        EXPECT_EQ(RestoreBackup(Auftrag(kaputt), fehler, manifest), TBackupErgebnis::Fehler) << i;
        EXPECT_EQ(Snapshot(FOrdner.path()), mitArchiv) << i;
    }
    QFile::remove(kaputt);
    EXPECT_EQ(Snapshot(FOrdner.path()), vorher);
}

// ---- Automatic backup ----

struct FaelligFall
{
    int32_t Aktiviert;
    TAutoActive Moment;
    double TageHer;
    int32_t Intervall;
    bool Faellig;
};

class AutoBackupDueTest : public ::testing::TestWithParam<FaelligFall>
{
};

TEST_P(AutoBackupDueTest, DueOnlyAtItsMomentAfterTheInterval)
{
    TBackupSettings settings;
    settings.Aktiviert = GetParam().Aktiviert;
    settings.Intervall = GetParam().Intervall;
    const double jetzt = 46373.75;
    settings.Datum = GetParam().TageHer < 0 ? 0 : jetzt - GetParam().TageHer;
    int32_t tage = 0;
    EXPECT_EQ(AutoBackupDue(settings, GetParam().Moment, jetzt, tage), GetParam().Faellig);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         AutoBackupDueTest,
                         ::testing::Values(FaelligFall {aaStart, aaStart, 1.5, 1, false},
                                           FaelligFall {aaStart, aaStart, 2.0, 1, true},
                                           FaelligFall {aaStart, aaStart, 0.2, 0, false},
                                           FaelligFall {aaStart, aaStart, 1.0, 0, true},
                                           FaelligFall {aaEnde, aaStart, 30, 1, false},
                                           FaelligFall {aaEnde, aaEnde, 30, 1, true},
                                           FaelligFall {aaNein, aaNein, 30, 1, false},
                                           FaelligFall {aaNein, aaStart, 30, 1, false},
                                           FaelligFall {aaStart, aaStart, -1, 1, true}));

TEST(AutoBackupReasonTest, NamesTheLastBackupOrNone)
{
    const double last = QDateTimeToDateTime(QDateTime(QDate(2026, 12, 1), QTime(9, 5)));
    EXPECT_EQ(AutoBackupReason(last, last + 16.5),
              QStringLiteral("Seit der letzten automatischen Datensicherung\nam 01.12.2026 um "
                             "09:05 Uhr sind 16 Tage vergangen.\n\nEs wird empfohlen, die "
                             "Datensicherung\njetzt durchzuführen."));
    EXPECT_TRUE(AutoBackupReason(0, last).startsWith(
        QStringLiteral("Bisher ist noch keine automatische\nDatensicherung durchgeführt worden.")));
    EXPECT_TRUE(AutoBackupReason(last, last + 400).startsWith(QStringLiteral("Bisher")));
}

// ---- History and list ----

TEST(BackupHistoryTest, NewestFirstWithoutRepeatsAtMostFour)
{
    TBackupHistory history;
    for (const char *datei : {"/a.OPV", "/b.OPV", "/c.OPV", "/b.OPV", "/d.OPV", "/e.OPV"})
        AddBackupHistory(history, QString::fromLatin1(datei), 1);
    EXPECT_EQ((QStringList {history.Datei[0], history.Datei[1], history.Datei[2], history.Datei[3],
                            history.Datei[4]}),
              (QStringList {QStringLiteral("/e.OPV"), QStringLiteral("/d.OPV"),
                            QStringLiteral("/b.OPV"), QStringLiteral("/c.OPV"), QString()}));

    TMemIniFile ini(QString {});
    WriteBackupHistory(ini, history);
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("Datensicherung\\Manuell1"), QStringLiteral("Datei"), {}),
        QStringLiteral("/e.OPV"));
    TBackupHistory gelesen;
    ReadBackupHistory(ini, gelesen);
    EXPECT_EQ(gelesen.Datei, history.Datei);
}

TEST(BackupListTest, BackupInTheAutomaticFolderShowsOnceNewestFirst)
{
    QTemporaryDir ordner;
    const QString autoOrdner = ordner.filePath(QStringLiteral("Auto/"));
    WriteFile(AutoBackupFile(autoOrdner, 1), "1");
    WriteFile(autoOrdner + QStringLiteral("Hand.OPV"), "h");
    WriteFile(ordner.filePath(QStringLiteral("Extern.OPV")), "e");
    TBackupHistory history;
    AddBackupHistory(history, ordner.filePath(QStringLiteral("Fehlt.OPV")), 46000);
    AddBackupHistory(history, ordner.filePath(QStringLiteral("Extern.OPV")), 46001);
    AddBackupHistory(history, autoOrdner + QStringLiteral("Hand.OPV"), 46002);
    const QStringList liste = BackupList(history, autoOrdner);
    ASSERT_EQ(liste.size(), 3);
    QStringList dateien;
    for (const QString &item : liste)
        dateien << QFileInfo(BackupListFile(item)).fileName();
    EXPECT_EQ(dateien.count(QStringLiteral("Hand.OPV")), 1);
    EXPECT_EQ(dateien.last(), QStringLiteral("Extern.OPV")); // dated 2025, the others today
    EXPECT_EQ(BackupListDate(liste.last()), QStringLiteral("10.12.2025 00:00:00"));
}

} // namespace
} // namespace opv
