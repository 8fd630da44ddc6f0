#include "platform/CheckedSaveFile.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QDir>

#include <gtest/gtest.h>

#include <stdexcept>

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

} // namespace
} // namespace opv
