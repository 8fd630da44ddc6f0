#include "base/ProgIdentity.h"

#include "base/Clock.h"
#include "base/MyIniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

TEST(ProgIdentityTest, TitleCarriesTheTwoDigitMinorVersion)
{
    EXPECT_EQ(ProgVersionText(), QStringLiteral("5.07"));
    EXPECT_EQ(ProgTitle(), QStringLiteral("Orvak's Plenvo 5.07"));
    EXPECT_EQ(BackupFilter(), QStringLiteral("OPV-Backup-Datei|*.OPV"));
    EXPECT_EQ(SetupFileName(QStringLiteral("5.08")), QStringLiteral("OrvPlenvo_5.08_Setup.exe"));
}

TEST(ProgIdentityTest, ProgramNameKeepsAllBeforeTheLastDot)
{
    EXPECT_EQ(ProgNameFromFile(QStringLiteral("/opt/orvak/opv.neu.exe")),
              QStringLiteral("opv.neu"));
    EXPECT_EQ(ProgNameFromFile(QStringLiteral("/usr/bin/opv")), QStringLiteral("opv"));
}

struct MonthYearCase
{
    int32_t startMonth;
    int32_t offset;
    int32_t month;
    int32_t yearsLater;
};

class SetMonthYearTest : public ::testing::TestWithParam<MonthYearCase>
{
};

TEST_P(SetMonthYearTest, CarriesWholeYears)
{
    SetMonthYear(GetParam().startMonth, 2020, GetParam().offset);
    EXPECT_EQ(CurrentDate().Month, GetParam().month);
    EXPECT_EQ(CurrentDate().Year, 2020 + GetParam().yearsLater);
}

INSTANTIATE_TEST_SUITE_P(Offsets,
                         SetMonthYearTest,
                         ::testing::Values(MonthYearCase {11, 3, 2, 1},
                                           MonthYearCase {11, 26, 1, 3},
                                           MonthYearCase {1, 11, 12, 0},
                                           MonthYearCase {12, 0, 12, 0},
                                           MonthYearCase {1, -1, 12, -1},
                                           MonthYearCase {3, -15, 12, -2}));

TEST(CurrentDateTest, AroundNewYearTheYearIsTheYearOfTheWeek)
{
    // 30 December 2024 is the Monday of week 1 of 2025.
    TClock::SetSource([] { return QDateTime(QDate(2024, 12, 30), QTime(12, 0)); });
    InitCurrentDate();
    TClock::SetSource({});
    const TCurrentDate &date = CurrentDate();
    EXPECT_EQ(date.Year, 2025);
    EXPECT_EQ(date.Month, 12);
    EXPECT_EQ(date.Day, 30);
    EXPECT_EQ(date.Week, 1);
    EXPECT_EQ(date.DayOfWeek, 1);
}

class FoldersTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SetShellFolderQuery({});
        ResetFolders();
        ResetRegistryStores();
    }
};

TEST_F(FoldersTest, FolderValuesFollowTheDataFoldersAndEndInSlash)
{
    ResetFolders();
    const QString data
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/');
    InitFolders();
    EXPECT_EQ(UserDataFolder(), data + QStringLiteral("Orvak/test_base/"));
    EXPECT_TRUE(QFileInfo(UserDataFolder()).isDir());
    EXPECT_EQ(LocalDataFolder(), data + QStringLiteral("Orvak/"));
    EXPECT_EQ(OptionsFileName(), data + QStringLiteral("Orvak/OPV.opt"));
    EXPECT_EQ(TexturePackagesFolder(),
              data + QStringLiteral("Orvak/Gemeinsame Dateien/Füllmuster/Texturen/"));
    EXPECT_TRUE(TempFolder().endsWith(QLatin1Char('/')));
    SetUserDataFolder(QStringLiteral("Kalender"));
    EXPECT_EQ(UserDataFolder(), data + QStringLiteral("Orvak/test_base/Kalender/"));
}

TEST_F(FoldersTest, WithoutSystemFoldersTheFixedFallbacksServe)
{
    SetShellFolderQuery([](TShellFolderId) { return QString(); });
    ResetFolders();
    const QString home = QDir::homePath() + QLatin1Char('/');
    EXPECT_EQ(UserDataFolder(), ProgFolder() + QStringLiteral("Data/test_base/"));
    EXPECT_EQ(DocumentsFolder(), home + QStringLiteral("Dokumente/"));
    EXPECT_TRUE(QFileInfo(DocumentsFolder()).isDir());
    EXPECT_EQ(LocalDataFolder(), home + QStringLiteral(".local/share/Orvak/"));
    EXPECT_EQ(TempFolder(), QString());
}

TEST_F(FoldersTest, ProgramFilesFolderComesFromTheLocalMachine)
{
    ResetFolders();
    InitProgramFilesFolder();
    EXPECT_EQ(OldSharedFolder(), QStringLiteral("/opt/OVK/Gemeinsame Dateien/"));

    const QString machineFile
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Orvak/registry-machine.ini");
    {
        TRegistryStore machine(machineFile, false);
        machine.WriteString(QStringLiteral("Software\\Orvak\\System\\InstallationFolders"),
                            QStringLiteral("ProgramFilesDir"), QStringLiteral("/usr/local/lib/"));
    }
    ResetRegistryStores();
    InitProgramFilesFolder();
    EXPECT_EQ(ProgramFilesFolder(), QStringLiteral("/usr/local/lib"));
    QFile::remove(machineFile);
}

TEST_F(FoldersTest, DebugProtocolIsCreatedEmptyAndMissingFolderIsNoError)
{
    ResetFolders();
    ASSERT_TRUE(OpenDebugProtocol());
    CloseDebugProtocol();
    {
        QFile file(DebugProtocolFileName());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("alt");
    }
    ASSERT_TRUE(OpenDebugProtocol());
    CloseDebugProtocol();
    EXPECT_EQ(QFileInfo(DebugProtocolFileName()).size(), 0);
    EXPECT_TRUE(
        QFileInfo(DebugProtocolFileName()).fileName().startsWith(QStringLiteral("@DebugProt-")));

    SetShellFolderQuery([](TShellFolderId) { return QStringLiteral("/proc/nicht-beschreibbar"); });
    ResetFolders();
    EXPECT_FALSE(OpenDebugProtocol());
}

TEST(StartValuesTest, StandardFontsAreFoundWithoutRegardToCase)
{
    InitStandardFonts();
    EXPECT_TRUE(IsStandardFont(QStringLiteral("arial.ttf")));
    EXPECT_TRUE(IsStandardFont(QStringLiteral("Wingdng3.ttf")));
    EXPECT_TRUE(IsStandardFont(QString::fromLatin1(SymbolFontFileName)));
    EXPECT_FALSE(IsStandardFont(QStringLiteral("LiberationSans-Regular.ttf")));
    EXPECT_TRUE(std::is_sorted(StandardFonts().cbegin(), StandardFonts().cend()));
}

TEST(StartValuesTest, CursorsAndClipboardFormats)
{
    EXPECT_EQ(FieldCursor(1), crFeldText);
    EXPECT_EQ(crFeldVarText, 321);
    EXPECT_EQ(crPipette, 107);
    EXPECT_EQ(crLineVMove, 209);
    for (const TCursorEntry &entry : CursorTable())
        EXPECT_TRUE(QByteArray(entry.ResourceName).startsWith("CR_")) << entry.Number;
    EXPECT_EQ(ClipboardFieldMimeType(), QStringLiteral("application/x-opv-opv-field"));
    EXPECT_EQ(ClipboardPrintFieldMimeType(), QStringLiteral("application/x-opv-odp-field"));
}

} // namespace
} // namespace opv
