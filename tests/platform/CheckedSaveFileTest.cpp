#include "platform/CheckedSaveFile.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace opv {
namespace {

using test::ReadFile;
using test::TVollArt;
using test::TVollerOrdner;
using test::WriteFile;

TEST(CheckedSaveFileTest, ReplacesTheFileWhole)
{
    TVollerOrdner ordner(TVollArt::Dateigrenze);
    const QString datei = ordner.Pfad(QStringLiteral("a.txt"));
    WriteFile(datei, "alt");
    const QByteArray neu = test::Noise(100000, 3);
    QString grund;
    EXPECT_TRUE(SaveFileChecked(datei, neu, &grund)) << grund.toStdString();
    EXPECT_EQ(ReadFile(datei), neu);
    EXPECT_EQ(ordner.Dateien(), QStringList {QStringLiteral("a.txt")});
}

class CheckedSaveFileFullTest : public ::testing::TestWithParam<TVollArt>
{
};

// A writer that does not look at what its writes return still cannot replace the file.
TEST_P(CheckedSaveFileFullTest, ARefusedWriteFailsTheCommitWithTheReason)
{
    TVollerOrdner ordner(GetParam());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    QString grund;
    const test::TSchreibVersuch versuch
        = ordner.SchreibeVoll(QStringLiteral("a.txt"), "alter Inhalt", [&] {
              TCheckedSaveFile file(ordner.Pfad(QStringLiteral("a.txt")));
              EXPECT_TRUE(file.Open());
              file.write("neu");
              file.write(test::Noise(40000, 1));
              EXPECT_TRUE(file.Failed());
              const bool ok = file.Commit();
              grund = file.Reason();
              return ok;
          });
    EXPECT_TRUE(versuch.Gemeldet);
    EXPECT_EQ(grund,
              GetParam() == TVollArt::Tmpfs
                  ? QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.")
                  : QStringLiteral("Die Datei wird größer, als sie werden darf."));
}

// The typed writers raise at the first refused write; the save says why instead.
TEST_P(CheckedSaveFileFullTest, AWriterThatGivesUpEndsTheSaveWithFalse)
{
    TVollerOrdner ordner(GetParam());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    QString grund;
    const test::TSchreibVersuch versuch = ordner.SchreibeVoll(QStringLiteral("a.txt"), "alt", [&] {
        return SaveFileChecked(
            ordner.Pfad(QStringLiteral("a.txt")),
            [](QIODevice &device) {
                if (device.write("neu") != 3)
                    throw std::runtime_error("refused");
            },
            &grund);
    });
    EXPECT_TRUE(versuch.Gemeldet);
    EXPECT_FALSE(grund.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         CheckedSaveFileFullTest,
                         ::testing::Values(TVollArt::Tmpfs, TVollArt::Dateigrenze));

// A disk that fills up in the middle of a large write: the write comes up short.
TEST(CheckedSaveFileTest, ADiskFillingUpDuringTheWriteKeepsThePreviousFile)
{
    TVollerOrdner ordner(TVollArt::Tmpfs);
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    const QString datei = ordner.Pfad(QStringLiteral("a.bin"));
    WriteFile(datei, "alt");
    QString grund;
    EXPECT_FALSE(SaveFileChecked(datei, test::Noise(64 * 1024, 5), &grund));
    EXPECT_EQ(grund, QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei."));
    EXPECT_EQ(ReadFile(datei), QByteArray("alt"));
    EXPECT_EQ(ordner.Dateien(), QStringList {QStringLiteral("a.bin")});
}

TEST(CheckedSaveFileTest, ARenameThatFailsKeepsTheTargetAndLeavesNothing)
{
    TVollerOrdner ordner(TVollArt::Dateigrenze);
    const QString ziel = ordner.Pfad(QStringLiteral("ziel"));
    TCheckedSaveFile file(ziel);
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(file.write("neu"), 3);
    // Meanwhile a folder with content took the name: nothing can replace it.
    WriteFile(ziel + QStringLiteral("/drin.txt"), "bleibt");
    EXPECT_FALSE(file.Commit());
    EXPECT_FALSE(file.Reason().isEmpty());
    EXPECT_EQ(ReadFile(ziel + QStringLiteral("/drin.txt")), QByteArray("bleibt"));
    EXPECT_EQ(ordner.Dateien(), QStringList {QStringLiteral("ziel/drin.txt")});
}

TEST(CheckedSaveFileTest, AFolderInPlaceOfTheFileCannotBeOpened)
{
    TVollerOrdner ordner(TVollArt::Dateigrenze);
    ASSERT_TRUE(QDir().mkpath(ordner.Pfad(QStringLiteral("ziel"))));
    QString grund;
    EXPECT_FALSE(SaveFileChecked(ordner.Pfad(QStringLiteral("ziel")), "neu", &grund));
    EXPECT_FALSE(grund.isEmpty());
}

TEST(CheckedSaveFileTest, AnyOtherErrorOfTheWriterDropsTheFileAndPassesOn)
{
    TVollerOrdner ordner(TVollArt::Dateigrenze);
    const QString datei = ordner.Pfad(QStringLiteral("a.txt"));
    WriteFile(datei, "alt");
    EXPECT_THROW(SaveFileChecked(datei,
                                 [](QIODevice &device) {
                                     device.write("halb");
                                     throw std::runtime_error("Abbruch");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(ReadFile(datei), QByteArray("alt"));
    EXPECT_EQ(ordner.Dateien(), QStringList {QStringLiteral("a.txt")});
}

TEST(CheckedSaveFileTest, CancelKeepsThePreviousFile)
{
    TVollerOrdner ordner(TVollArt::Dateigrenze);
    const QString datei = ordner.Pfad(QStringLiteral("a.txt"));
    WriteFile(datei, "alt");
    TCheckedSaveFile file(datei);
    ASSERT_TRUE(file.Open());
    file.write("neu");
    file.Cancel();
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(ReadFile(datei), QByteArray("alt"));
    EXPECT_EQ(ordner.Dateien(), QStringList {QStringLiteral("a.txt")});
}

// What a save cut off between its temporary and the rename leaves: a child process makes the
// temporary, writes the whole new file into it and dies.
QString CutOffSave(const QString &datei, const QByteArray &bytes)
{
    int kanal[2];
    if (::pipe(kanal) != 0)
        return {};
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(kanal[0]);
        auto *temp = new TTemporaryBeside(datei);
        const QByteArray name = temp->Create() ? QFile::encodeName(temp->Name()) : QByteArray();
        if (!name.isEmpty()
            && ::write(temp->Handle(), bytes.constData(), size_t(bytes.size())) == bytes.size()
            && ::write(kanal[1], name.constData(), size_t(name.size())) == name.size()) { }
        ::_exit(0);
    }
    ::close(kanal[1]);
    QByteArray name;
    char block[512];
    for (ssize_t got; (got = ::read(kanal[0], block, sizeof block)) > 0;)
        name.append(block, got);
    ::close(kanal[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    return QFile::decodeName(name);
}

// The next save of the file removes what a cut-off save of it left, and nothing else: not the
// user's files of like names, not a link, not the temporary of a save still running, and not
// the leftovers of other files.
TEST(CheckedSaveFileTest, TheNextSaveRemovesWhatACutOffSaveLeft)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("ETermine.pvd3"));
    WriteFile(datei, "alt");
    const QString rest = CutOffSave(datei, "neu, aber nie umbenannt");
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_TRUE(QFileInfo(rest).fileName().startsWith(QStringLiteral(".ETermine.pvd3.opv-")))
        << rest.toStdString();
    const QString fremd = CutOffSave(ordner.filePath(QStringLiteral("Festtage.pvd3")), "andere");
    const QStringList nutzer
        = {QStringLiteral("ETermine.pvd3.backup"), QStringLiteral("ETermine.pvd3.AbCdEf"),
           QStringLiteral(".ETermine.pvd3.opv-kurz"), QStringLiteral("ETermine.pvd3.opv-Ab12Cd")};
    for (const QString &name : nutzer)
        WriteFile(ordner.filePath(name), "Datei des Benutzers");
    const QString verweis = ordner.filePath(QStringLiteral(".ETermine.pvd3.opv-Link12"));
    ASSERT_TRUE(QFile::link(datei, verweis));

    // A save of the same file that is still being written while another one begins.
    TCheckedSaveFile laufend(datei);
    ASSERT_TRUE(laufend.Open());
    EXPECT_EQ(laufend.write("laufend"), 7);

    QString grund;
    ASSERT_TRUE(SaveFileChecked(datei, "gespeichert", &grund)) << grund.toStdString();
    EXPECT_FALSE(QFileInfo::exists(rest));
    EXPECT_TRUE(QFileInfo::exists(fremd));
    for (const QString &name : nutzer)
        EXPECT_EQ(ReadFile(ordner.filePath(name)), QByteArray("Datei des Benutzers"))
            << name.toStdString();
    EXPECT_TRUE(QFileInfo(verweis).isSymLink());
    EXPECT_EQ(ReadFile(datei), QByteArray("gespeichert"));
    ASSERT_TRUE(laufend.Commit()) << laufend.Reason().toStdString();
    EXPECT_EQ(ReadFile(datei), QByteArray("laufend"));

    // The sweep of the start takes the leftovers of every file in the folder, the same way.
    RemoveStaleTemporariesIn(ordner.path());
    EXPECT_FALSE(QFileInfo::exists(fremd));
    for (const QString &name : nutzer)
        EXPECT_TRUE(QFileInfo::exists(ordner.filePath(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo(verweis).isSymLink());
}

// Every file the program writes gets the permissions the user's umask allows; a file replaced
// keeps its own.
TEST(CheckedSaveFileTest, NewFilesGetTheUsualPermissionsAndReplacedOnesKeepTheirs)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const mode_t alt = ::umask(027);
    const QString neu = ordner.filePath(QStringLiteral("neu.txt"));
    const QString vorhanden = ordner.filePath(QStringLiteral("vorhanden.txt"));
    WriteFile(vorhanden, "alt");
    ::chmod(QFile::encodeName(vorhanden).constData(), 0604);
    const bool geschrieben = SaveFileChecked(neu, "x") && SaveFileChecked(vorhanden, "y");
    ::umask(alt);
    ASSERT_TRUE(geschrieben);
    struct stat status
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(neu).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    ASSERT_EQ(::stat(QFile::encodeName(vorhanden).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0604u);
}

} // namespace
} // namespace opv
