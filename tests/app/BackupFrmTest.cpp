/*
 * Runs the dialog TDlgDatensicherung against a small user folder built in a temporary directory:
 * back up, change files on disk, restore, then compare the folder's bytes with what was saved. The
 * message boxes are answered by a TMeldungsWaechter, whose collected texts show which questions
 * and errors came up and in what order. The settings, the data folder, the list of files to back
 * up and the dialog's hooks belong to the process, so the fixture replaces them before each test
 * and puts them back afterwards. Cases that need a full disk mount a small folder and are skipped
 * where that cannot be done.
 */
#include "app/BackupFrm.h"

#include "base/BackupSettings.h"
#include "base/Clock.h"
#include "base/MyIniFile.h"
#include "base/Optionen.h"
#include "base/OrvArchive.h"
#include "editing/BefehlsEinstiege.h"
#include "support/VollerOrdner.h"
#include "support/MeldungsWaechter.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace opv {
namespace {

using test::ReadFile;
using test::WriteFile;

// A user folder as a backup finds it: the options file, collections in the folder itself, data,
// places, a layout, pictures, a metafile and a document that no pattern takes.
void BaueBenutzerordner(const QString &ordner)
{
    // RestoreTabRestoresWholeOrOnlyTheData reads Lineal to tell this file from a later one holding
    // 0, and other tests search the restored file for Ort=Kassel, so both entries must stay.
    WriteFile(ordner + QStringLiteral("/OPV.opt"),
              "[Status]\r\nLayoutPath=Layouts\r\nLineal=1\r\n[Lage]\r\nOrt=Kassel\r\n");
    WriteFile(ordner + QStringLiteral("/Festtage.pvd3"), test::Noise(800, 6));
    WriteFile(ordner + QStringLiteral("/Daten/ETermine.pvd3"), test::Noise(3000, 7));
    WriteFile(ordner + QStringLiteral("/Daten/Geburtstage.dpvsz"), test::Noise(1500, 8));
    WriteFile(ordner + QStringLiteral("/Daten/Orte.txt"),
              "Kassel\t51.317\t-9.483\r\nHamburg\t53.55\t-9.99\r\n");
    QByteArray layout = "@@OPV-PVL@@";
    layout += QByteArray(4000, 'L');
    WriteFile(ordner + QStringLiteral("/Layouts/Wandkalender.pvl"), layout);
    WriteFile(ordner + QStringLiteral("/Bilder/Urlaub.jpg"), test::SmallJpeg(160, 120));
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(QColor(200, 40, 40));
    // QImage::save creates no folders, so the target folder has to exist before the logo is saved.
    QDir().mkpath(ordner + QStringLiteral("/Bilder"));
    ASSERT_TRUE(logo.save(ordner + QStringLiteral("/Bilder/Logo.png")));
    // A placeable metafile header and an end record.
    QByteArray wmf = QByteArray::fromHex("d7cdc69a0000000000000010001048000000000000");
    wmf += QByteArray::fromHex("010009000003120000000000030000000000");
    WriteFile(ordner + QStringLiteral("/Grafik/Rahmen.wmf"), wmf);
    // BackupAndRestoreArtifact removes this name from the files it expects back; another file that
    // no pattern takes would have to be removed there too.
    WriteFile(ordner + QStringLiteral("/Daten/Brief.doc"), "kein Teil einer Sicherung");
}

// Maps each file's path relative to the folder to its bytes, so two states of a folder, or two
// folders, can be compared with ==. Hidden files are included, so a leftover with a leading dot
// makes a comparison fail. Empty folders leave no trace in the map.
std::map<QString, QByteArray> Inhalt(const QString &ordner)
{
    std::map<QString, QByteArray> inhalt;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next();
        inhalt[QDir(ordner).relativeFilePath(datei)] = ReadFile(datei);
    }
    return inhalt;
}

// The target is deleted first so that no file of an earlier run survives in the copy. The source
// is read only after that, so nach must be neither von nor a folder above it.
void KopiereOrdner(const QString &von, const QString &nach)
{
    QDir(nach).removeRecursively();
    for (const auto &[name, bytes] : Inhalt(von))
        WriteFile(nach + QLatin1Char('/') + name, bytes);
}

class BackupFrmTest : public ::testing::Test
{
protected:
    // The old values are copied before anything is replaced, because TearDown puts back exactly
    // these copies.
    void SetUp() override
    {
        ASSERT_TRUE(FTemp.isValid());
        FAlteEinstellungen = BackupSettings();
        FAlterOrdner = Optionen().RootPath;
        // The slash at the end belongs to the value: names such as "OPV.opt" or
        // "Daten/ETermine.pvd3" are appended to it directly.
        FDaten = FTemp.filePath(QStringLiteral("Benutzer/"));
        BaueBenutzerordner(FDaten);
        Optionen().RootPath = FDaten;
        FOpt = std::make_unique<TMyMemIniFile>(FDaten + QStringLiteral("OPV.opt"));
        FOpt->Rename(FOpt->FileName(), true);
        // Stands in for the program's own file list: the options file first, then what the masks
        // of the backup folders find below FDaten. It runs anew for each backup, so files a test
        // adds later are picked up. It captures this and must therefore be taken out again before
        // the fixture goes.
        SetBackupFileList([this](QStringList &list) {
            list << FOpt->FileName();
            for (const TBackupFolder &folder : BackupFolders())
                for (const QString &mask : folder.Masks)
                    AddFolderFiles(list, BackupFolderPath(FDaten, folder), mask);
        });
        // A reference to the process's settings: they are reset to the defaults, and the automatic
        // backups are led into the temporary directory, so no test writes into a real backup
        // folder.
        TBackupSettings &settings = BackupSettings();
        settings = TBackupSettings();
        settings.Pfad = FTemp.filePath(QStringLiteral("Auto/"));
        // Only remembered here. A test that presses a button for choosing a file sets its own
        // DateiWahl; without one the dialog's present choice would run.
        FAlteWahl = TDlgDatensicherung::DateiWahl;
        TDlgDatensicherung::OnWiederhergestellt
            = [this](const TDlgDatensicherung::TWiederhergestellt &wieder) {
                  // Collects the notifications, so a test can check both that one came after a
                  // restore and that none came when nothing was replaced.
                  FWiederhergestellt.push_back(wieder);
              };
    }
    // The hooks are static and outlive the test, while their lambdas hold this or refer to a
    // test's local variables. Leaving one set would let a later test call into destroyed objects.
    void TearDown() override
    {
        TDlgDatensicherung::OnWiederhergestellt = nullptr;
        TDlgDatensicherung::DateiWahl = FAlteWahl;
        SetBackupFileList({});
        BackupSettings() = FAlteEinstellungen;
        Optionen().RootPath = FAlterOrdner;
    }

    // Looks a widget up by object name and type, so renaming one in the dialog makes the tests
    // fail here. The failure is recorded with the name before the null pointer goes back to the
    // caller.
    template<typename T> T *Kind(QWidget &dialog, const char *name)
    {
        T *child = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Makes an archive in one piece by calling DoBackup directly, past the button and the question
    // ManuelleSicherung asks before replacing a file. A failed backup is only recorded, so the
    // path comes back in that case too.
    QString Sicherung(const QString &name)
    {
        const QString ziel = FTemp.filePath(name);
        TDlgDatensicherung dialog;
        dialog.Vorbereiten(dtBackup, FOpt.get(), FDaten);
        EXPECT_TRUE(dialog.DoBackup(ziel, ziel, 3, true));
        return ziel;
    }

    // A backup of the fixture in volumes of at most the given size, as onto disks; the number of
    // volumes.
    int32_t MehrteiligeSicherung(const QString &ziel, int64_t teilGroesse)
    {
        // Goes to WriteBackup without the dialog, since the size of the volumes is set on the
        // archive object itself.
        TBackupAuftrag auftrag;
        auftrag.Ziel = ziel;
        // Calls the function that SetUp installed, so the volumes hold the same files as an
        // archive from Sicherung.
        BackupFileList()(auftrag.Dateien);
        auftrag.Datenordner = FDaten;
        auftrag.Wechselmedium = true;
        int32_t teile = 0;
        auftrag.Vorbereiten = [&](TYsflCompress &archive) {
            archive.VolumeSize = teilGroesse;
            // Keeps the highest disk number reported as the number of volumes; it stays 0 if no
            // disk is asked for. The path parameter is left as it is, so the next volumes land
            // beside the first one.
            archive.OnNewDisk = [&](TYsflCompress &, int32_t disk, QString &, bool) {
                teile = std::max(teile, disk);
            };
        };
        TBackupFehler fehler;
        EXPECT_EQ(WriteBackup(auftrag, fehler), TBackupErgebnis::Erfolg)
            << fehler.Grund.toStdString();
        return teile;
    }

    QTemporaryDir FTemp;
    QString FDaten;
    std::unique_ptr<TMyMemIniFile> FOpt;
    TBackupSettings FAlteEinstellungen;
    QString FAlterOrdner;
    TDlgDatensicherung::TDateiWahl FAlteWahl;
    std::vector<TDlgDatensicherung::TWiederhergestellt> FWiederhergestellt;
};

TEST_F(BackupFrmTest, AutoTabLoadsAndTakesTheSettings)
{
    TBackupSettings &settings = BackupSettings();
    // The values go into the settings before Vorbereiten, which fills the tab from them. aaEnde
    // belongs to the radio button with index 2 and aaStart to index 1, as the checks below show.
    settings.Aktiviert = aaEnde;
    settings.Generationen = 4;
    settings.Intervall = 7;
    TDlgDatensicherung dialog;
    dialog.Vorbereiten(dtAutoBackup, FOpt.get(), FDaten);
    EXPECT_EQ(Kind<QTabWidget>(dialog, "PageControl")->currentWidget()->objectName(),
              QStringLiteral("TSAutosicherung"));
    EXPECT_TRUE(Kind<QRadioButton>(dialog, "RGZeitpunkt_2")->isChecked());
    auto *generationen = Kind<QSpinBox>(dialog, "NUDGenerationen");
    EXPECT_EQ(generationen->value(), 4);
    EXPECT_EQ(Kind<QSpinBox>(dialog, "NUDIntervall")->value(), 7);
    EXPECT_EQ(generationen->minimum(), 1);
    EXPECT_EQ(generationen->maximum(), 9);

    // Index 0 switches the automatic backup off, and the fields that only matter for it are
    // disabled with it.
    Kind<QRadioButton>(dialog, "RGZeitpunkt_0")->click();
    EXPECT_FALSE(generationen->isEnabled());
    EXPECT_FALSE(Kind<QPushButton>(dialog, "BtnNeuesVerzeichnis")->isEnabled());
    Kind<QRadioButton>(dialog, "RGZeitpunkt_1")->click();
    EXPECT_TRUE(generationen->isEnabled());
    generationen->setValue(2);
    Kind<QPushButton>(dialog, "BtnUebernehmen")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.Aktiviert, aaStart);
    EXPECT_EQ(settings.Generationen, 2);
    // Taking the settings over has to reach the options as well as the settings in memory. The
    // default of 0 lies outside the allowed 1 to 9, so a missing entry cannot pass for a stored
    // one.
    EXPECT_EQ(FOpt->ReadInteger(QStringLiteral("Datensicherung\\Automatisch"),
                                QStringLiteral("Generationen"), 0),
              2);
}

TEST_F(BackupFrmTest, ManualBackupAsksBeforeReplacingAndKeepsTheHistory)
{
    // The folder "Hand" does not exist yet, so the backup has to create it.
    const QString ziel = FTemp.filePath(QStringLiteral("Hand/Meine Daten.OPV"));
    TDlgDatensicherung::DateiWahl
        = [&](QWidget *, bool save, const QString &title, const QString &) {
              EXPECT_TRUE(save);
              EXPECT_EQ(title, QStringLiteral("Zieldatei der Datensicherung festlegen"));
              return ziel;
          };
    {
        TDlgDatensicherung dialog;
        dialog.Vorbereiten(dtBackup, FOpt.get(), FDaten);
        EXPECT_EQ(Kind<QLabel>(dialog, "TxtZiel")->text(), QStringLiteral("???"));
        auto *sichern = Kind<QPushButton>(dialog, "BtnSichern");
        EXPECT_FALSE(sichern->isEnabled());
        Kind<QPushButton>(dialog, "BtnZielWaehlen")->click();
        EXPECT_TRUE(sichern->isEnabled());
        test::TMeldungsWaechter waechter;
        sichern->click();
        ASSERT_EQ(waechter.Texte.size(), 1);
        EXPECT_TRUE(waechter.Texte[0].contains(QStringLiteral("Die Sicherung der Dateien")));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    ASSERT_TRUE(QFileInfo::exists(ziel));
    EXPECT_EQ(
        FOpt->ReadString(QStringLiteral("Datensicherung\\Manuell1"), QStringLiteral("Datei"), {}),
        ziel);

    // A "no" to the question keeps the old archive.
    const QByteArray vorher = ReadFile(ziel);
    // Changes one collection, so an archive written in spite of the "no" would differ from the
    // bytes just read.
    WriteFile(FDaten + QStringLiteral("Daten/ETermine.pvd3"), "geändert");
    TDlgDatensicherung dialog;
    dialog.Vorbereiten(dtBackup, FOpt.get(), FDaten);
    dialog.SetZiel(ziel);
    test::TMeldungsWaechter waechter;
    waechter.Knoepfe = {QStringLiteral("Btn2")};
    EXPECT_FALSE(dialog.ManuelleSicherung());
    // One text only: after the "no" neither a success nor an error is reported.
    ASSERT_EQ(waechter.Texte.size(), 1);
    EXPECT_TRUE(waechter.Texte[0].contains(QStringLiteral("Soll die alte Datei trotzdem")));
    EXPECT_EQ(ReadFile(ziel), vorher);
}

TEST_F(BackupFrmTest, RestoreTabRestoresWholeOrOnlyTheData)
{
    const QString ziel = Sicherung(QStringLiteral("Sicherung.OPV"));
    const auto gesichert = Inhalt(FDaten);
    WriteFile(FDaten + QStringLiteral("Daten/ETermine.pvd3"), "später");
    // The archive holds Lineal=1 and the disk now Lineal=0, so the value read later tells whether
    // the options were restored.
    WriteFile(FDaten + QStringLiteral("OPV.opt"), "[Status]\r\nLineal=0\r\n");
    // The file was replaced on disk underneath FOpt, which has to take up the new content before
    // the dialog works with it.
    FOpt->Rename(FOpt->FileName(), true);
    // Set after the archive was made, so the value cannot come out of the restored options file;
    // finding it afterwards proves that the restore wrote it back. The fraction .5 is exact in
    // binary, which allows a comparison without tolerance.
    BackupSettings().Datum = 46000.5;

    // The partial restore has to come first: it must leave Lineal at 0. After the whole restore
    // the value is 1, and the partial round would then find the wrong number.
    for (const bool nurDaten : {true, false}) {
        TDlgDatensicherung dialog;
        dialog.Vorbereiten(dtRestore, FOpt.get(), FDaten);
        dialog.AddQuelle(ziel);
        auto *liste = Kind<QComboBox>(dialog, "CB_Backups");
        EXPECT_TRUE(liste->currentText().endsWith(ziel));
        if (nurDaten) {
            Kind<QRadioButton>(dialog, "RBTeilweise")->click();
            Kind<QRadioButton>(dialog, "RG_Teilweise_0")->click();
        }
        test::TMeldungsWaechter waechter;
        Kind<QPushButton>(dialog, "BtnEinlesen")->click();
        // Two texts: the question naming what will be restored, then the report of success. The
        // line break after "Daten" in the partial case rules out the longer "Daten,
        // Einstellungen".
        ASSERT_EQ(waechter.Texte.size(), 2) << nurDaten;
        EXPECT_TRUE(waechter.Texte[0].contains(nurDaten ? QStringLiteral("Daten\n")
                                                        : QStringLiteral("Daten, Einstellungen")))
            << waechter.Texte[0].toStdString();
        EXPECT_TRUE(waechter.Texte[1].contains(QStringLiteral("Wiederherstellung")));
        EXPECT_EQ(ReadFile(FDaten + QStringLiteral("Daten/ETermine.pvd3")),
                  gesichert.at(QStringLiteral("Daten/ETermine.pvd3")));
        EXPECT_EQ(FOpt->ReadString(QStringLiteral("Status"), QStringLiteral("Lineal"), {}),
                  nurDaten ? QStringLiteral("0") : QStringLiteral("1"));
        // The program is told at once what it has to read again.
        ASSERT_EQ(FWiederhergestellt.size(), 1u);
        EXPECT_TRUE(FWiederhergestellt[0].Daten);
        EXPECT_EQ(FWiederhergestellt[0].Optionen, !nurDaten);
        // Emptied for the next round, which again expects exactly one notification.
        FWiederhergestellt.clear();
        // Spoils the collection again, so the second round has to restore it and cannot pass on
        // the first round's result.
        WriteFile(FDaten + QStringLiteral("Daten/ETermine.pvd3"), "später");
    }
    // This machine's last automatic backup survives the restored options.
    EXPECT_EQ(BackupSettings().Datum, 46000.5);
    EXPECT_EQ(
        FOpt->ReadFloat(QStringLiteral("Datensicherung\\Automatisch"), QStringLiteral("Datum"), 0),
        46000.5);
}

// The restored options keep this machine's data folder: the restored data lie in it.
TEST_F(BackupFrmTest, RestoredOptionsKeepTheDataFolder)
{
    // Puts a foreign data folder into the archive. It is set back after the backup, so the restore
    // meets two different values and must keep the present one.
    FOpt->WriteString(QStringLiteral("Main"), QStringLiteral("RootPath"),
                      QStringLiteral("/anderswo/Daten/"));
    // The backup packs the file on disk, so a value held only in memory would not get into the
    // archive.
    FOpt->UpdateFile();
    const QString ziel = Sicherung(QStringLiteral("Sicherung.OPV"));
    FOpt->WriteString(QStringLiteral("Main"), QStringLiteral("RootPath"), FDaten);
    FOpt->UpdateFile();
    TDlgDatensicherung dialog;
    dialog.Vorbereiten(dtRestore, FOpt.get(), FDaten);
    dialog.AddQuelle(ziel);
    test::TMeldungsWaechter waechter;
    ASSERT_TRUE(dialog.Wiederherstellen());
    EXPECT_EQ(FOpt->ReadString(QStringLiteral("Main"), QStringLiteral("RootPath"), {}), FDaten);
    EXPECT_TRUE(ReadFile(FOpt->FileName()).contains("Ort=Kassel"));
}

// A backup in parts, as on disks, whose second part is not at hand: the restore asks for its
// disk. Put in, everything comes back; never put in, the restore names the missing part in
// German and changes nothing; cancelled, it says nothing and changes nothing.
TEST_F(BackupFrmTest, RestoreInPartsAsksForTheNextDisk)
{
    const QString ordner = FTemp.filePath(QStringLiteral("Disketten"));
    QDir().mkpath(ordner);
    const QString ziel = ordner + QStringLiteral("/Teile.OPV");
    // The fixture's files must pack to more than 6000 bytes for a second volume to come about;
    // shrinking the noise or the pictures could undo that.
    ASSERT_GE(MehrteiligeSicherung(ziel, 6000), 2);
    // Later volumes take their number in place of the extension: Teile.OPV is followed by Teile.2.
    const QString teil2 = ordner + QStringLiteral("/Teile.2");
    const QString beiseite = FTemp.filePath(QStringLiteral("Teile.2"));
    // Moved away rather than deleted, because the last case puts this very part back.
    ASSERT_TRUE(QFile::rename(teil2, beiseite));
    const QByteArray gesichert = ReadFile(FDaten + QStringLiteral("Daten/ETermine.pvd3"));
    WriteFile(FDaten + QStringLiteral("Daten/ETermine.pvd3"), "später");
    // Taken after the collection was changed, so the two cases without the part must leave
    // "später" in place, not the saved bytes.
    const auto vorher = Inhalt(FDaten);

    struct Fall
    {
        const char *Name;
        QStringList Knoepfe; // yes to the restore, then the answers to the disk questions
        bool Einlegen;
        const char *Meldung; // of the last message; none: no message after the question
    };
    const QString ja = QStringLiteral("Btn1");
    const QString abbruch = QStringLiteral("Btn2");
    // The case that puts the part in has to be last: it moves the file back for good and replaces
    // the data the other two compare with.
    for (const Fall &fall :
         {Fall {"missing part",
                {ja, ja, ja, ja, ja, ja},
                false,
                "Grund: Teil 2 des Archivs wurde nicht gefunden"},
          Fall {"cancelled", {ja, abbruch}, false, nullptr},
          Fall {"part put in", {ja, ja}, true, "Die Wiederherstellung der Dateien"}}) {
        SCOPED_TRACE(fall.Name);
        TDlgDatensicherung dialog;
        dialog.Vorbereiten(dtRestore, FOpt.get(), FDaten);
        dialog.AddQuelle(ziel);
        test::TMeldungsWaechter waechter;
        waechter.Knoepfe = fall.Knoepfe;
        // Runs before the message is answered, so the part already lies in place when the "yes"
        // makes the restore look for it again.
        waechter.Vorher = [&](const QString &text) {
            if (fall.Einlegen && text.contains(QStringLiteral("Diskette #2")))
                QFile::rename(beiseite, teil2);
        };
        Kind<QPushButton>(dialog, "BtnEinlesen")->click();
        ASSERT_GE(waechter.Texte.size(), 2);
        EXPECT_EQ(waechter.Texte[1].toStdString(),
                  (QStringLiteral("Bitte legen Sie die Diskette #2\nin das Laufwerk ")
                   + QDir::toNativeSeparators(ordner) + QStringLiteral(" ein!\n"))
                      .toStdString());
        if (fall.Meldung) {
            EXPECT_TRUE(waechter.Texte.last().contains(QString::fromUtf8(fall.Meldung)))
                << waechter.Texte.last().toStdString();
        } else {
            EXPECT_EQ(waechter.Texte.size(), 2);
        }
        // Six texts: the restore question first, a request for the disk second, the error last.
        // The asking thus ends by itself, although each request is answered with "yes".
        if (QString::fromUtf8(fall.Name) == QLatin1String("missing part")) {
            EXPECT_EQ(waechter.Texte.size(), 6);
        }
        if (fall.Einlegen) {
            EXPECT_EQ(ReadFile(FDaten + QStringLiteral("Daten/ETermine.pvd3")), gesichert);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(Inhalt(FDaten), vorher);
            EXPECT_TRUE(dialog.FAbbruch);
            EXPECT_TRUE(FWiederhergestellt.empty());
        }
    }
}

// The automatic backup onto a removable stick too full for it, cancelled at the second disk: the
// last good backup stays whole and heads the list of backups; no broken "Backup_0" is left.
TEST_F(BackupFrmTest, CancelledAutomaticBackupOntoAStickKeepsTheLastOne)
{
    // The folder lies below /media because the backup has to take it for a removable drive, which
    // is checked right after. The process number keeps test runs going on at the same time apart.
    const test::TVollerOrdner stick(
        test::TVollArt::Tmpfs, 96,
        QStringLiteral("/media/opv-test-%1").arg(QCoreApplication::applicationPid()));
    OPV_VOLLER_ORDNER_ODER_SKIP(stick);
    ASSERT_TRUE(BackupOnRemovableDrive(stick.Ordner().chopped(1)));
    TBackupSettings &settings = BackupSettings();
    settings.Pfad = stick.Ordner();
    settings.Aktiviert = aaStart;
    {
        TDlgDatensicherung dialog;
        dialog.Vorbereiten(dtAutoBackup, FOpt.get(), FDaten);
        test::TMeldungsWaechter waechter;
        Kind<QPushButton>(dialog, "BtnJetztSichern")->click();
        ASSERT_EQ(waechter.Texte.size(), 2);
        EXPECT_TRUE(
            waechter.Texte[0].startsWith(QStringLiteral("Bitte legen Sie die Diskette #1")));
        EXPECT_TRUE(waechter.Texte[1].contains(QStringLiteral("Automatische Sicherung")));
    }
    const QString letzte = AutoBackupFile(settings.Pfad, 1);
    const QByteArray gut = ReadFile(letzte);
    // The date of the good backup; the cancelled one must not move it, or the next automatic
    // backup would be put off without a new archive.
    const double datum = settings.Datum;

    // 120000 bytes of noise do not fit on the stick of 96 KB, which is 98304 bytes, so a second
    // disk is asked for.
    WriteFile(FDaten + QStringLiteral("Daten/Gross.pvd3"), test::Noise(120000, 9));
    TDlgDatensicherung dialog;
    dialog.Vorbereiten(dtAutoBackup, FOpt.get(), FDaten);
    test::TMeldungsWaechter waechter;
    // The first answer accepts disk 1, the second cancels at disk 2.
    waechter.Knoepfe = {QStringLiteral("Btn1"), QStringLiteral("Btn2")};
    Kind<QPushButton>(dialog, "BtnJetztSichern")->click();
    ASSERT_EQ(waechter.Texte.size(), 2);
    EXPECT_TRUE(waechter.Texte[1].startsWith(QStringLiteral("Bitte legen Sie die Diskette #2")));
    EXPECT_TRUE(dialog.FAbbruch);
    EXPECT_EQ(settings.Datum, datum);
    // Hidden files are listed too, so a temporary archive left under a dotted name would be
    // noticed.
    EXPECT_EQ(QDir(stick.Ordner()).entryList(QDir::Files | QDir::Hidden),
              QStringList {QStringLiteral("Backup_1.OPV")});
    EXPECT_EQ(ReadFile(letzte), gut);
    dialog.FillBackupList();
    auto *liste = Kind<QComboBox>(dialog, "CB_Backups");
    ASSERT_GE(liste->count(), 1);
    EXPECT_TRUE(liste->itemText(0).endsWith(letzte)) << liste->itemText(0).toStdString();
}

// The files are packed one by one in the temporary folder. When it fills up with the last block
// of a file, the backup says so and the older archive stays whole, with nothing left beside it.
TEST_F(BackupFrmTest, ABackupWhoseTemporaryFolderFillsUpFailsAndKeepsTheOldArchive)
{
    const QString ziel = Sicherung(QStringLiteral("Sicherung.OPV"));
    const QByteArray alt = ReadFile(ziel);
    // 18 pages of 4 KB: the manifest takes one; the noise packs into one whole block of the
    // packer, which fits, and a rest of about 8 KB, which does not.
    test::TVollerOrdner temp(test::TVollArt::Tmpfs, 72);
    OPV_VOLLER_ORDNER_ODER_SKIP(temp);
    const QString gross = FDaten + QStringLiteral("Daten/Gross.pvd3");
    // 74000 bytes are more than the 72 * 1024 = 73728 bytes of the whole folder, so noise that
    // hardly shrinks cannot fit, even without the manifest.
    WriteFile(gross, test::Noise(74000, 11));
    const QByteArray altesTmp = qgetenv("TMPDIR");
    // Qt reads TMPDIR each time it needs the temporary path, so only files created from here on go
    // to the small folder; FTemp already exists elsewhere.
    qputenv("TMPDIR", QFile::encodeName(temp.Ordner()));
    TDlgDatensicherung dialog;
    dialog.Vorbereiten(dtBackup, FOpt.get(), FDaten);
    dialog.SetZiel(ziel);
    test::TMeldungsWaechter waechter;
    Kind<QPushButton>(dialog, "BtnSichern")->click();
    // Put back before the first ASSERT, since a failing one leaves the function and the tests
    // after it would go on using the small folder.
    qputenv("TMPDIR", altesTmp);
    ASSERT_EQ(waechter.Texte.size(), 2) << waechter.Texte.join(u'|').toStdString();
    EXPECT_TRUE(waechter.Texte[0].contains(QStringLiteral("Soll die alte Datei trotzdem")));
    EXPECT_EQ(waechter.Texte[1].toStdString(),
              (QStringLiteral("Bei der Sicherung der Dateien gab es einen Fehler!\nDatei: ")
               + QDir::toNativeSeparators(gross)
               + QStringLiteral(" \nGrund: Die temporäre Datei zum Packen kann nicht geschrieben "
                                "werden: Auf dem Datenträger ist kein Platz mehr frei.\n\nDie "
                                "Sicherung ist vermutlich nicht vollständig. \n"))
                  .toStdString());
    EXPECT_TRUE(dialog.FAbbruch);
    EXPECT_EQ(ReadFile(ziel), alt);
    // Only files of the top level are listed, so the user folder beside the archive does not
    // count. A half-written archive, hidden or not, would.
    EXPECT_EQ(QDir(FTemp.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList {QStringLiteral("Sicherung.OPV")});
    EXPECT_EQ(temp.Dateien(), QStringList());
}

// An archive written in one piece or in volumes gets the permissions every file of the program
// gets (the umask's), not those of a private temporary file.
TEST_F(BackupFrmTest, TheArchiveAndItsVolumesGetTheUsualPermissions)
{
    const QString ordner = FTemp.filePath(QStringLiteral("Disketten"));
    QDir().mkpath(ordner);
    // The mask belongs to the whole process and is put back before the ASSERT below can leave the
    // function. With 022, a file created with 0666 gets 0666 & ~022 = 0644, whereas a private
    // temporary file has 0600.
    const mode_t vorher = ::umask(022);
    const QString ziel = Sicherung(QStringLiteral("Rechte.OPV"));
    const int32_t teile = MehrteiligeSicherung(ordner + QStringLiteral("/Teile.OPV"), 6000);
    ::umask(vorher);
    ASSERT_GE(teile, 2);
    QStringList dateien = {ziel, ordner + QStringLiteral("/Teile.OPV")};
    // Starts at 2 because the first volume bears the target's own name, already in the list.
    for (int32_t teil = 2; teil <= teile; ++teil)
        dateien << ordner + QStringLiteral("/Teile.%1").arg(teil);
    for (const QString &datei : std::as_const(dateien)) {
        struct stat status
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(datei).constData(), &status), 0) << datei.toStdString();
        // The mask 0777 drops the bits for the file type, which st_mode holds as well.
        EXPECT_EQ(status.st_mode & 0777, 0644u) << datei.toStdString();
    }
}

// A backup cut off before its archive took the target's name leaves the whole archive under the
// program's temporary name beside it: the next backup into that file removes it, and nothing of
// the user's.
TEST_F(BackupFrmTest, TheNextBackupRemovesWhatACutOffOneLeftBesideTheTarget)
{
    // The temporary name is a dot, the target's name, ".opv-" and six characters.
    const QString rest = FTemp.filePath(QStringLiteral(".Sicherung.OPV.opv-x7Tq2B"));
    WriteFile(rest, test::Noise(3000, 12));
    // The second name begins just like the temporary one but ends in "Notiz.txt", so removing
    // files by that beginning alone would delete it.
    const QStringList nutzer
        = {QStringLiteral("Sicherung.OPV.alt"), QStringLiteral(".Sicherung.OPV.opv-Notiz.txt")};
    for (const QString &name : nutzer)
        WriteFile(FTemp.filePath(name), "Datei des Benutzers");
    Sicherung(QStringLiteral("Sicherung.OPV"));
    EXPECT_FALSE(QFileInfo::exists(rest));
    for (const QString &name : nutzer)
        EXPECT_EQ(ReadFile(FTemp.filePath(name)), QByteArray("Datei des Benutzers"))
            << name.toStdString();
}

// One archive the restore must refuse: Manifest becomes its Backup.txt, Kuerzen cuts its end off,
// and Meldung is a part of the text expected as the second message. Name also becomes part of the
// test's name, where gtest takes only letters, digits and underscores.
struct AblehnungFall
{
    const char *Name;
    QByteArray Manifest;
    bool Kuerzen;
    const char *Meldung;
    bool Frage = false; // the newer-minor question comes second
};

class RestoreAblehnungTest : public BackupFrmTest,
                             public ::testing::WithParamInterface<AblehnungFall>
{
};

TEST_P(RestoreAblehnungTest, ShowsWhyAndChangesNothing)
{
    const QString archiv = FTemp.filePath(QStringLiteral("fremd.OPV"));
    {
        // The same file serves as manifest and as the appointments. If the restore went through
        // after all, ETermine.pvd3 would hold the manifest's text and the comparison of the folder
        // would fail.
        WriteFile(FTemp.filePath(QStringLiteral("m")), GetParam().Manifest);
        TYsflCompress archive;
        archive.SourceFiles.insert(QStringLiteral("Backup.txt"),
                                   FTemp.filePath(QStringLiteral("m")));
        archive.SourceFiles.insert(QStringLiteral("Daten/ETermine.pvd3"),
                                   FTemp.filePath(QStringLiteral("m")));
        archive.SetCompressedFile(archiv);
        // These are the names inside the archive, the keys of SourceFiles, not the paths on disk.
        archive.SetFilesToProcess(
            {QStringLiteral("Backup.txt"), QStringLiteral("Daten/ETermine.pvd3")});
        archive.Add(lzcOverwrite);
    }
    if (GetParam().Kuerzen) {
        const QByteArray ganz = ReadFile(archiv);
        QFile::remove(archiv);
        // Three missing bytes are enough: the archive must be refused before any file of the user
        // is replaced.
        WriteFile(archiv, ganz.left(ganz.size() - 3));
    }
    const auto vorher = Inhalt(FDaten);
    TDlgDatensicherung dialog;
    dialog.Vorbereiten(dtRestore, FOpt.get(), FDaten);
    dialog.AddQuelle(archiv);
    test::TMeldungsWaechter waechter;
    // Yes to the restore, no to a newer minor version.
    waechter.Knoepfe = {QStringLiteral("Btn1"),
                        GetParam().Frage ? QStringLiteral("Btn2") : QStringLiteral("Btn1")};
    EXPECT_FALSE(dialog.Wiederherstellen());
    // The question whether to restore comes first; the second text is the reason for refusing or,
    // with Frage set, the question about the newer minor version, which is answered "no".
    ASSERT_EQ(waechter.Texte.size(), 2);
    EXPECT_TRUE(waechter.Texte[1].contains(QString::fromUtf8(GetParam().Meldung)))
        << waechter.Texte[1].toStdString();
    EXPECT_TRUE(dialog.FAbbruch);
    EXPECT_EQ(Inhalt(FDaten), vorher);
    // Nothing was replaced: the program keeps what it holds.
    EXPECT_TRUE(FWiederhergestellt.empty());
}

// A higher major version is refused outright, while a higher minor one is left to the user. The
// message writes the minor number with two digits, so Major=6 and Minor=8 appear as 6.08. The
// truncated case carries the manifest 5.07 of this program, so only the cut can be the reason for
// refusing it.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RestoreAblehnungTest,
    ::testing::Values(
        AblehnungFall {"Major6", "Programm=38\r\nMajor=6\r\nMinor=8\r\n", false,
                       "höheren Programmversion (6.08) erstellt.\n\nDiese Sicherungsdatei kann "
                       "nicht"},
        AblehnungFall {"Minor8", "Programm=38\r\nMajor=5\r\nMinor=8\r\n", false,
                       "(5.08) erstellt.\n\nDiese Sicherungsdatei kann von diesem Programm zwar",
                       true},
        AblehnungFall {"OtherProgram", "Programm=12\r\nMajor=5\r\nMinor=7\r\n", false,
                       "von einem anderen"},
        AblehnungFall {"Truncated", "Programm=38\r\nMajor=5\r\nMinor=7\r\n", true,
                       "Bei der Wiederherstellung der Dateien gab es einen Fehler!"}),
    [](const ::testing::TestParamInfo<AblehnungFall> &info) { return info.param.Name; });

TEST_F(BackupFrmTest, AutomaticBackupAsksOnlyAtItsMoment)
{
    TBackupSettings &settings = BackupSettings();
    settings.Aktiviert = aaEnde;
    test::TMeldungsWaechter waechter;
    // The settings ask for the backup at the end, so a call at the start must neither ask nor
    // write.
    TDlgDatensicherung::CheckAutoBackup(nullptr, aaStart);
    EXPECT_TRUE(waechter.Texte.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(AutoBackupFile(settings.Pfad, 1)));

    TDlgDatensicherung::CheckAutoBackup(nullptr, aaEnde);
    ASSERT_EQ(waechter.Texte.size(), 2);
    EXPECT_TRUE(waechter.Texte[0].contains(QStringLiteral("Bisher ist noch keine automatische")));
    EXPECT_TRUE(waechter.Texte[1].contains(QStringLiteral("Automatische Sicherung")));
    EXPECT_TRUE(QFileInfo::exists(AutoBackupFile(settings.Pfad, 1)));
    // The tolerance covers the time between the backup and this check.
    EXPECT_NEAR(settings.Datum, TClock::NowValue(), 0.01);

    // Done today: not due again.
    TDlgDatensicherung::CheckAutoBackup(nullptr, aaEnde);
    // The same waechter goes on collecting, so an unchanged count of 2 means that the third call
    // asked nothing.
    EXPECT_EQ(waechter.Texte.size(), 2);
}

// The entry the extras menu's commands call: mode 1 saves, mode 2 restores.
TEST_F(BackupFrmTest, MenuEntrySavesAndRestores)
{
    RegisterDatensicherung();
    ASSERT_TRUE(HatEinstieg(QStringLiteral("TDlgDatensicherung")));
    const QString ziel = FTemp.filePath(QStringLiteral("Menue.OPV"));
    // One path serves both ways: as the target when saving and as the source when restoring.
    TDlgDatensicherung::DateiWahl = [&](QWidget *, bool, const QString &, const QString &) {
        return ziel;
    };
    // Presses the button of the backup dialog once it is shown.
    const auto druecke = [](const char *knopf) {
        // The entry runs the dialog modally and returns only when it is closed, so the button has
        // to be pressed from a timer that fires inside the dialog's event loop. The timer lies on
        // the heap because it outlives this call.
        auto *uhr = new QTimer;
        uhr->setInterval(10);
        QObject::connect(uhr, &QTimer::timeout, uhr, [uhr, knopf] {
            auto *dialog = qobject_cast<TDlgDatensicherung *>(QApplication::activeModalWidget());
            // While no window or another modal one, such as a message, is active, the cast gives
            // null and the timer tries again 10 ms later.
            if (!dialog)
                return;
            // Stopped before the click, because the click can open a message with its own event
            // loop, in which the timer would fire and press the button again.
            uhr->stop();
            uhr->deleteLater();
            dialog->findChild<QPushButton *>(QString::fromLatin1(knopf))->click();
        });
        uhr->start();
    };
    const QByteArray gesichert = ReadFile(FDaten + QStringLiteral("Daten/Orte.txt"));
    {
        test::TMeldungsWaechter waechter;
        TEinstiegsAufruf aufruf;
        aufruf.Modus = 1;
        aufruf.Ordner = FDaten;
        // Has to be started before RufeEinstieg, which does not return until the dialog is closed.
        druecke("BtnSichern");
        EXPECT_TRUE(RufeEinstieg(QStringLiteral("TDlgDatensicherung"), aufruf));
        EXPECT_TRUE(QFileInfo::exists(ziel));
    }
    WriteFile(FDaten + QStringLiteral("Daten/Orte.txt"), "verändert");
    {
        test::TMeldungsWaechter waechter;
        TEinstiegsAufruf aufruf;
        aufruf.Modus = 2;
        aufruf.Ordner = FDaten;
        druecke("BtnQuelleWaehlen");
        // The source must be chosen before it can be read in. The delay of 200 ms leaves the first
        // timer, which looks every 10 ms, time to press its button.
        QTimer::singleShot(200, [&druecke] { druecke("BtnEinlesen"); });
        EXPECT_TRUE(RufeEinstieg(QStringLiteral("TDlgDatensicherung"), aufruf));
    }
    EXPECT_EQ(ReadFile(FDaten + QStringLiteral("Daten/Orte.txt")), gesichert);
    // The entry is registered for the whole process and TearDown does not remove it, so the test
    // does so itself.
    SetzeEinstieg(QStringLiteral("TDlgDatensicherung"), {});
}

// The fixture user folder, three automatic backups with two generations, the newest restored into
// an emptied folder, and the dialog.
TEST_F(BackupFrmTest, BackupAndRestoreArtifact)
{
    QString artefakte = test::ArtifactsFolder();
    // Without a folder for artifacts the results go to the temporary directory and vanish with it.
    if (artefakte.isEmpty())
        artefakte = FTemp.filePath(QStringLiteral("artefakte"));
    const QString ordner = artefakte + QStringLiteral("/backup/");
    // Archives of an earlier run would upset the checks on which generations exist.
    QDir(ordner).removeRecursively();
    KopiereOrdner(FDaten, ordner + QStringLiteral("quelle"));

    TBackupSettings &settings = BackupSettings();
    settings.Pfad = ordner;
    // With two generations, three runs leave run 3 as Backup_1 and run 2 as Backup_2, while run 1
    // drops out.
    settings.Generationen = 2;
    settings.Aktiviert = aaStart;
    std::map<QString, QByteArray> neueste;
    for (int lauf = 1; lauf <= 3; ++lauf) {
        // Each run writes its own number, so the restored file shows which backup it came from:
        // only "Lauf 3" matches neueste, which is overwritten in each round.
        WriteFile(FDaten + QStringLiteral("Daten/Orte.txt"),
                  QStringLiteral("Kassel\t51.317\t-9.483\r\nLauf %1\r\n").arg(lauf).toUtf8());
        neueste = Inhalt(FDaten);
        TDlgDatensicherung dialog;
        dialog.Vorbereiten(dtAutoBackup, FOpt.get(), FDaten);
        test::TMeldungsWaechter waechter;
        ASSERT_TRUE(dialog.AutoBackup());
    }
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("Backup_1.OPV")));
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("Backup_2.OPV")));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("Backup_3.OPV")));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("Backup_0.OPV")));

    // Restored into an emptied folder: every file a pattern takes, as of the newest backup.
    QDir(FDaten).removeRecursively();
    // The folder itself went with its files; it is made again so that the restore starts from an
    // empty data folder.
    QDir().mkpath(FDaten);
    {
        TDlgDatensicherung dialog;
        dialog.Vorbereiten(dtRestore, FOpt.get(), FDaten);
        auto *liste = Kind<QComboBox>(dialog, "CB_Backups");
        // Both generations are listed with the newest first. No source is chosen below, so the
        // restore takes the entry the dialog has selected itself.
        ASSERT_EQ(liste->count(), 2);
        EXPECT_TRUE(liste->itemText(0).endsWith(QStringLiteral("Backup_1.OPV")));
        test::TMeldungsWaechter waechter;
        ASSERT_TRUE(dialog.Wiederherstellen());
    }
    neueste.erase(QStringLiteral("Daten/Brief.doc"));
    auto wieder = Inhalt(FDaten);
    // The options file comes back with this machine's backup settings written into it.
    EXPECT_TRUE(wieder[QStringLiteral("OPV.opt")].contains("Ort=Kassel"));
    EXPECT_TRUE(wieder[QStringLiteral("OPV.opt")].contains("Generationen=2"));
    // The options are left out of the comparison on both sides, since the restore has written this
    // machine's settings into them and their bytes differ from the backup.
    wieder.erase(QStringLiteral("OPV.opt"));
    neueste.erase(QStringLiteral("OPV.opt"));
    EXPECT_EQ(wieder, neueste);
    KopiereOrdner(FDaten, ordner + QStringLiteral("wiederhergestellt"));

    TDlgDatensicherung dialog;
    dialog.Vorbereiten(dtAutoBackup, FOpt.get(), FDaten);
    dialog.show();
    QDir().mkpath(artefakte + QStringLiteral("/dialogs"));
    EXPECT_TRUE(dialog.grab().save(artefakte + QStringLiteral("/dialogs/datensicherung.png")));
    // Index 2 is the tab for restoring, as the name of the second picture says; moving the tabs
    // would put a different page into it.
    dialog.PageControl->setCurrentIndex(2);
    EXPECT_TRUE(dialog.grab().save(
        artefakte + QStringLiteral("/dialogs/datensicherung-wiederherstellen.png")));
}

} // namespace
} // namespace opv
