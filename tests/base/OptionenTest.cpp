/*
 * Checks how the program's options travel between the options file, the ini in memory behind
 * OptionenDatei(), the registry stores and the global Optionen() and BackupSettings().
 * OeffneOptionen comes first and returns false when there is no file; OptionenAusRegistry then
 * fills the options. SpeichereOptionen changes just the ini in memory, and the disk is written by
 * SchliesseOptionen or by a successful import. As this state is global, the fixture resets it
 * between tests and between simulated program runs.
 */
#include "base/Optionen.h"

#include "base/BackupSettings.h"
#include "base/Exceptions.h"
#include "base/MyIniFile.h"
#include "base/ProgIdentity.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ReadFile;
using test::Utf16File;
using test::WriteFile;

// A home and XDG folders of their own, empty, for each test; everything kept is forgotten.
class OptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old values go into Saved in the order of Names, so that TearDown can pair them by
        // index. Each folder is called after its variable, which Home(), ConfigHome() and
        // DataHome() rely on.
        for (const char *name : Names) {
            Saved.append(qgetenv(name));
            const QString folder = root.path() + QLatin1Char('/') + QString::fromLatin1(name);
            QDir().mkpath(folder);
            qputenv(name, folder.toLocal8Bit());
        }
        // Comes after the new environment is set, so that the next lookup works out its folders
        // from the test's own variables.
        Forget();
    }

    void TearDown() override
    {
        // Closing comes first, while the variables still point into the temporary folder and the
        // file's folder still exists.
        SchliesseOptionen();
        for (int i = 0; i < 4; ++i)
            qputenv(Names[i], Saved.at(i));
        Forget();
    }

    // Puts the global state back to that of a fresh process. A test that changes RootKey, as
    // RegistryFallbackIsTakenOnce does, would otherwise pass its choice on to the next.
    static void Forget()
    {
        ResetFolders();
        ResetRegistryStores();
        ResetOptionen();
        BackupSettings() = TBackupSettings {};
        SharedRegistry().RootKey = HKEY_LOCAL_MACHINE;
    }

    // What the program does with its options from start to end.
    static void RunProgram()
    {
        InitFolders();
        OpenDebugProtocol();
        // Without an options file the registry values go straight into the ini, so the second
        // start finds a file and skips this branch.
        if (!OeffneOptionen(OptionsFileName())) {
            OptionenAusRegistry();
            SpeichereOptionen();
        }
        SpeichereOptionen();
        SchliesseOptionen();
        CloseDebugProtocol();
        // The next run has to find its values on disk; values left in memory would hide a failed
        // write.
        Forget();
    }

    QString Home() const { return root.path() + QStringLiteral("/HOME"); }
    QString ConfigHome() const { return root.path() + QStringLiteral("/XDG_CONFIG_HOME"); }
    QString DataHome() const { return root.path() + QStringLiteral("/XDG_DATA_HOME"); }

    static constexpr const char *Names[4]
        = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
    QList<QByteArray> Saved;
    QTemporaryDir root;
};

// The first run finds neither file nor registry values, the second reads what the first wrote.
// Equal bytes show that loading and saving change neither order, number format nor line ends.
TEST_F(OptionsTest, FirstStartCreatesFoldersAndOptionsAndSecondStartRewritesThemUnchanged)
{
    RunProgram();
    const QString optionsFile = DataHome() + QStringLiteral("/Orvak/OPV.opt");
    EXPECT_TRUE(QFileInfo(DataHome() + QStringLiteral("/Orvak/test_base")).isDir());
    EXPECT_TRUE(QFileInfo::exists(DataHome() + QStringLiteral("/Orvak/@DebugProt-")
                                  + CurrentUserName() + QStringLiteral(".txt")));
    const QByteArray first = ReadFile(optionsFile);
    // Without options file and registry values: the registry's defaults, the initial values
    // (holiday regions 0) for what the registry does not hold.
    EXPECT_EQ(first,
              QByteArray("[Main]\r\nNewFunc=0\r\n\r\n"
                         "[Status]\r\nHistory=\r\nWarnKeinDrucker=1\r\nBackupFile=1\r\n"
                         "InternetConfirm=1\r\nGalerieConfirm=1\r\nEntwurf=0\r\n"
                         "Mark-Innere=1\r\nLineal=1\r\nProgramm-Start=0\r\n"
                         "MoveSizeStep=10\r\nDlgAutoUpdate=1\r\nLayoutPath=\r\n"
                         "Bundesland=0\r\nFeierStaat=0\r\nFeierOEinh=0\r\n"
                         "Mark-DruBereich=1\r\nMark-Trenner=1\r\nAnschnitte=0\r\n"
                         "Heftung=0\r\nFesttageDatei=Standard\r\nSZeichenDatei=Standard\r\n"
                         "ETermineDatei=Standard\r\nWTermineDatei=Standard\r\nGSPath=\r\n"
                         "\r\n[Datensicherung\\Automatisch]\r\nAktiviert=0\r\nPfad=")
                  + (LocalAppDataFolder() + QStringLiteral("Sicherungen/")).toUtf8()
                  + QByteArray("\r\nGenerationen=3\r\nIntervall=1\r\nDatum=0\r\n\r\n"));
    RunProgram();
    EXPECT_EQ(ReadFile(optionsFile), first);
}

// The missing status values come from the loader's defaults, which differ from those of a first
// start: Bundesland is 9 here and 0 there, FeierStaat 4 and 0.
TEST_F(OptionsTest, FileWithoutStatusSectionGivesTheTableDefaults)
{
    const QString fileName = DataHome() + QStringLiteral("/Orvak/OPV.opt");
    WriteFile(fileName, "[Main]\r\nRootPath=/daten/opv\r\n");
    ASSERT_TRUE(OeffneOptionen(fileName));
    const TOptionen &o = Optionen();
    EXPECT_EQ(o.Bundesland, 9);
    EXPECT_EQ(o.FeierStaat, 4);
    EXPECT_EQ(o.FeierOEinh, 16);
    EXPECT_EQ(o.MoveSizeStep, 10.0);
    EXPECT_TRUE(o.Anschnitte);
    EXPECT_EQ(o.SZeichenDatei, QStringLiteral("Standard"));
    // The slash at the end is added, and LayoutPath, absent from the file, is derived: /daten/opv
    // gives /daten/opv/ and /daten/opv/Layouts/.
    EXPECT_EQ(o.RootPath, QStringLiteral("/daten/opv/"));
    EXPECT_EQ(o.LayoutPath, QStringLiteral("/daten/opv/Layouts/"));
    EXPECT_EQ(o.Laenge, -9.483);
    EXPECT_EQ(BackupSettings().Generationen, 3);
    EXPECT_EQ(BackupSettings().Pfad, LocalAppDataFolder() + QStringLiteral("Sicherungen/"));
}

// Mixes refused values with unusual ones that are accepted. 300 falls back to 9 and abc to true,
// while $0A is read as hexadecimal 10 and 2,5 with its decimal comma as 2.5.
TEST_F(OptionsTest, ValuesOutsideTheirRangeGiveTheDefaults)
{
    const QString fileName = DataHome() + QStringLiteral("/x.opt");
    // E4 is ä in Latin-1 and not valid UTF-8 here, so the key has to be recognised from that
    // single byte. The escape ends before the n, which is no hexadecimal digit.
    WriteFile(fileName,
              "[Status]\r\nBundesland=300\r\nFeierStaat=$0A\r\nMoveSizeStep=2,5\r\n"
              "Lineal=abc\r\n[Lage]\r\nL\xE4nge=-7,25\r\n");
    ASSERT_TRUE(OeffneOptionen(fileName));
    EXPECT_EQ(Optionen().Bundesland, 9);
    EXPECT_EQ(Optionen().FeierStaat, 10);
    EXPECT_EQ(Optionen().MoveSizeStep, 2.5);
    EXPECT_TRUE(Optionen().Lineal);
    EXPECT_EQ(Optionen().Laenge, -7.25);
}

// The bar ends a name and does not just separate two, so loading must not make an empty third name
// out of what follows the last bar.
TEST_F(OptionsTest, RecentFilesAreJoinedWithABarAfterEachName)
{
    const QString fileName = DataHome() + QStringLiteral("/x.opt");
    // The file does not exist yet; the result is ignored because the call still leaves an ini in
    // memory to work on.
    OeffneOptionen(fileName);
    Optionen().History = {QStringLiteral("/a/Eins.pvl"), QStringLiteral("/b/Zwei.pvl")};
    SpeichereOptionen();
    EXPECT_EQ(OptionenDatei()->ReadString(QStringLiteral("Status"), QStringLiteral("History"), {}),
              QStringLiteral("/a/Eins.pvl|/b/Zwei.pvl|"));
    Optionen().History.clear();
    LadeOptionen();
    EXPECT_EQ(Optionen().History,
              (QStringList {QStringLiteral("/a/Eins.pvl"), QStringLiteral("/b/Zwei.pvl")}));
}

TEST_F(OptionsTest, RegistryFallbackIsTakenOnce)
{
    // Forget has set the shared key to the local machine, but the values below go into the current
    // user's store.
    SharedRegistry().RootKey = HKEY_CURRENT_USER;
    TRegistryStore &user = RegistryStore(HKEY_CURRENT_USER);
    const QString base = RegKeyPath(QString());
    // Here line breaks separate the names instead of bars, and the break after the second name
    // must not add an empty entry.
    user.WriteString(RegKeyPath(QStringLiteral("Status")), QStringLiteral("History"),
                     QStringLiteral("/x/A.pvl\r\n/x/B.pvl\r\n"));
    user.WriteInteger(RegKeyPath(QStringLiteral("Status")), QStringLiteral("Lineal"), 0);
    user.WriteInteger(base, QStringLiteral("NewFunc"), 3);
    user.WriteString(base, QStringLiteral("RootPath"), QStringLiteral("/srv/opv"));
    user.WriteInteger(RegKeyPath(QStringLiteral("Datensicherung\\Automatisch")),
                      QStringLiteral("Generationen"), 5);

    EXPECT_FALSE(OeffneOptionen(DataHome() + QStringLiteral("/neu.opt")));
    OptionenAusRegistry();
    EXPECT_EQ(Optionen().History,
              (QStringList {QStringLiteral("/x/A.pvl"), QStringLiteral("/x/B.pvl")}));
    EXPECT_FALSE(Optionen().Lineal);
    EXPECT_TRUE(Optionen().BackupFile);
    EXPECT_EQ(Optionen().RootPath, QStringLiteral("/srv/opv/"));
    EXPECT_EQ(BackupSettings().Generationen, 5);
    EXPECT_EQ(LeseNewFunc(), 3);
}

TEST_F(OptionsTest, RootPathFallsBackToTheLocalMachineAndThenToTheHome)
{
    OeffneOptionen(DataHome() + QStringLiteral("/neu.opt"));
    OptionenAusRegistry();
    EXPECT_EQ(Optionen().RootPath, Home() + QStringLiteral("/OPV-Daten/"));

    {
        TRegistryStore machine(ConfigHome() + QStringLiteral("/Orvak/registry-machine.ini"), false);
        machine.WriteString(RegKeyPath(QString()), QStringLiteral("RootPath"),
                            QStringLiteral("/srv/gemeinsam"));
    }
    // Drops the stores used by the first read; they could otherwise go on answering without the
    // value just written.
    ResetRegistryStores();
    OptionenAusRegistry();
    EXPECT_EQ(Optionen().RootPath, QStringLiteral("/srv/gemeinsam/"));
    // The local machine stays untouched by the reads.
    EXPECT_FALSE(RegistryStore(HKEY_LOCAL_MACHINE).KeyExists(RegKeyPath(QStringLiteral("Status"))));
}

TEST_F(OptionsTest, ImportTakesTheExportedRegistryText)
{
    OeffneOptionen(DataHome() + QStringLiteral("/imp.opt"));
    SpeichereOptionen();
    const QString exported = DataHome() + QStringLiteral("/alt.reg");
    WriteFile(exported,
              Utf16File(QStringLiteral(
                  "Windows Registry Editor Version 5.00\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Orvak\\Orvak's Plenvo 5.xx]\r\n"
                  "\"RootPath\"=\"C:\\\\OPV-Daten\\\\\"\r\n"
                  "\"NewFunc\"=dword:00000004\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Orvak\\Orvak's Plenvo 5.xx\\Status]\r\n"
                  "\"Lineal\"=dword:00000000\r\n"
                  "\"Bundesland\"=dword:zz\r\n"
                  "\"GSPath\"=\"C:\\\\Grafik\\\\\"\r\n"
                  "\"Status\\FeierStaat\"=dword:0000000b\r\n"
                  "ohne Gleichheitszeichen\r\n"
                  "=\"ohne Namen\"\r\n"
                  "\"Ort\"=\" Köln \"\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Orvak\\Orvak's Plenvo 5.xx\\Leer]\r\n\r\n"
                  "[kaputt\r\n")));
    ImportiereOptionen(exported);
    const TMyMemIniFile &ini = *OptionenDatei();
    // RootPath is left out of the import, while NewFunc from the same key is taken.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Main"), QStringLiteral("RootPath")));
    EXPECT_EQ(LeseNewFunc(), 4);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Status"), QStringLiteral("Lineal"), {}),
              QStringLiteral("0"));
    EXPECT_FALSE(Optionen().Lineal);
    // zz is no hexadecimal number; the entry is kept as 0, not dropped.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Status"), QStringLiteral("Bundesland"), {}),
              QStringLiteral("0"));
    EXPECT_EQ(Optionen().GSPath, QStringLiteral("C:\\Grafik\\"));
    // The value's name in the text carries a prefix, Status\FeierStaat, and still reaches the
    // plain option.
    EXPECT_EQ(Optionen().FeierStaat, 11);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Status"), QStringLiteral("Ort"), {}),
              QStringLiteral("Köln"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Leer")));
    // Written to disk by the import.
    EXPECT_EQ(ReadFile(DataHome() + QStringLiteral("/imp.opt")), ini.FileContent());
}

// The text would do as an options file but is no registry export. That the file is absent at the
// end shows both that the failed import wrote nothing and that SpeichereOptionen alone does not
// reach the disk.
TEST_F(OptionsTest, ImportOfAFileThatIsNoExportChangesNothing)
{
    const QString fileName = DataHome() + QStringLiteral("/imp.opt");
    OeffneOptionen(fileName);
    SpeichereOptionen();
    const QByteArray before = OptionenDatei()->FileContent();
    const QString exported = DataHome() + QStringLiteral("/alt.reg");
    WriteFile(exported, "[Status]\r\nLineal=0\r\n");
    EXPECT_THROW(ImportiereOptionen(exported), EReadError);
    EXPECT_EQ(OptionenDatei()->FileContent(), before);
    EXPECT_FALSE(QFileInfo::exists(fileName));
}

class OptionsFullDiskTest : public OptionsTest, public ::testing::WithParamInterface<test::TVollArt>
{
};

// Closing with the options file on a full disk: the settings of the last run stay and the end
// of the program hears why.
TEST_P(OptionsFullDiskTest, ClosingRaisesTheGermanMessageAndKeepsEverySetting)
{
    test::TVollerOrdner ordner(GetParam());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    const QString datei = ordner.Pfad(QStringLiteral("OPV.opt"));
    const test::TSchreibVersuch versuch = ordner.SchreibeVoll(
        QStringLiteral("OPV.opt"), "[Status]\r\nBundesland=3\r\nLineal=1\r\n\r\n", [&datei] {
            EXPECT_TRUE(OeffneOptionen(datei));
            EXPECT_EQ(Optionen().Bundesland, 3);
            Optionen().Bundesland = 12;
            SpeichereOptionen();
            SchliesseOptionen();
            return true;
        });
    EXPECT_TRUE(versuch.Gemeldet);
    // Compared just up to the word Grund, since the reason after it depends on the failure.
    EXPECT_TRUE(versuch.Meldung.startsWith(
        QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.\nGrund: ").arg(datei)))
        << versuch.Meldung.toStdString();
    // A failed close still lets go of the ini, so TearDown closes with no options file open.
    EXPECT_EQ(OptionenDatei(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         OptionsFullDiskTest,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

} // namespace
} // namespace opv
