#include "app/BackupFrm.h"

#include "base/BackupSettings.h"
#include "base/Clock.h"
#include "base/MyIniFile.h"
#include "base/Optionen.h"
#include "base/OrvArchive.h"
#include "editing/BefehlsEinstiege.h"
#include "support/MeldungsWaechter.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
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

#include <map>
#include <memory>

namespace opv {
namespace {

using test::ReadFile;
using test::WriteFile;

// A user folder as a backup finds it: the options file, data, places, a layout, pictures, a
// metafile and a document that no pattern takes.
void BaueBenutzerordner(const QString &ordner)
{
    WriteFile(ordner + QStringLiteral("/OPV.opt"),
              "[Status]\r\nLayoutPath=Layouts\r\nLineal=1\r\n[Lage]\r\nOrt=Kassel\r\n");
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
    QDir().mkpath(ordner + QStringLiteral("/Bilder"));
    ASSERT_TRUE(logo.save(ordner + QStringLiteral("/Bilder/Logo.png")));
    // A placeable metafile header and an end record.
    QByteArray wmf = QByteArray::fromHex("d7cdc69a0000000000000010001048000000000000");
    wmf += QByteArray::fromHex("010009000003120000000000030000000000");
    WriteFile(ordner + QStringLiteral("/Grafik/Rahmen.wmf"), wmf);
    WriteFile(ordner + QStringLiteral("/Daten/Brief.doc"), "kein Teil einer Sicherung");
}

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

void KopiereOrdner(const QString &von, const QString &nach)
{
    QDir(nach).removeRecursively();
    for (const auto &[name, bytes] : Inhalt(von))
        WriteFile(nach + QLatin1Char('/') + name, bytes);
}

class BackupFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FTemp.isValid());
        FAlteEinstellungen = BackupSettings();
        FAlterOrdner = Optionen().RootPath;
        FDaten = FTemp.filePath(QStringLiteral("Benutzer/"));
        BaueBenutzerordner(FDaten);
        Optionen().RootPath = FDaten;
        FOpt = std::make_unique<TMyMemIniFile>(FDaten + QStringLiteral("OPV.opt"));
        FOpt->Rename(FOpt->FileName(), true);
        SetBackupFileList([this](QStringList &list) {
            list << FOpt->FileName();
            for (const TBackupFolder &folder : BackupFolders())
                for (const QString &mask : folder.Masks)
                    AddFolderFiles(list, FDaten + folder.Folder, mask);
        });
        TBackupSettings &settings = BackupSettings();
        settings = TBackupSettings();
        settings.Pfad = FTemp.filePath(QStringLiteral("Auto/"));
        FAlteWahl = TDlgDatensicherung::DateiWahl;
    }
    void TearDown() override
    {
        TDlgDatensicherung::DateiWahl = FAlteWahl;
        SetBackupFileList({});
        BackupSettings() = FAlteEinstellungen;
        Optionen().RootPath = FAlterOrdner;
    }

    template<typename T> T *Kind(QWidget &dialog, const char *name)
    {
        T *child = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    QString Sicherung(const QString &name)
    {
        const QString ziel = FTemp.filePath(name);
        TDlgDatensicherung dialog;
        dialog.Vorbereiten(dtBackup, FOpt.get(), FDaten);
        EXPECT_TRUE(dialog.DoBackup(ziel, ziel, 3, true));
        return ziel;
    }

    QTemporaryDir FTemp;
    QString FDaten;
    std::unique_ptr<TMyMemIniFile> FOpt;
    TBackupSettings FAlteEinstellungen;
    QString FAlterOrdner;
    TDlgDatensicherung::TDateiWahl FAlteWahl;
};

TEST_F(BackupFrmTest, AutoTabLoadsAndTakesTheSettings)
{
    TBackupSettings &settings = BackupSettings();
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
    EXPECT_EQ(FOpt->ReadInteger(QStringLiteral("Datensicherung\\Automatisch"),
                                QStringLiteral("Generationen"), 0),
              2);
}

TEST_F(BackupFrmTest, ManualBackupAsksBeforeReplacingAndKeepsTheHistory)
{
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
    WriteFile(FDaten + QStringLiteral("Daten/ETermine.pvd3"), "geändert");
    TDlgDatensicherung dialog;
    dialog.Vorbereiten(dtBackup, FOpt.get(), FDaten);
    dialog.SetZiel(ziel);
    test::TMeldungsWaechter waechter;
    waechter.Knoepfe = {QStringLiteral("Btn2")};
    EXPECT_FALSE(dialog.ManuelleSicherung());
    ASSERT_EQ(waechter.Texte.size(), 1);
    EXPECT_TRUE(waechter.Texte[0].contains(QStringLiteral("Soll die alte Datei trotzdem")));
    EXPECT_EQ(ReadFile(ziel), vorher);
}

TEST_F(BackupFrmTest, RestoreTabRestoresWholeOrOnlyTheData)
{
    const QString ziel = Sicherung(QStringLiteral("Sicherung.OPV"));
    const auto gesichert = Inhalt(FDaten);
    WriteFile(FDaten + QStringLiteral("Daten/ETermine.pvd3"), "später");
    WriteFile(FDaten + QStringLiteral("OPV.opt"), "[Status]\r\nLineal=0\r\n");
    FOpt->Rename(FOpt->FileName(), true);
    BackupSettings().Datum = 46000.5;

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
        ASSERT_EQ(waechter.Texte.size(), 2) << nurDaten;
        EXPECT_TRUE(waechter.Texte[0].contains(nurDaten ? QStringLiteral("Daten\n")
                                                        : QStringLiteral("Daten, Einstellungen")))
            << waechter.Texte[0].toStdString();
        EXPECT_TRUE(waechter.Texte[1].contains(QStringLiteral("Wiederherstellung")));
        EXPECT_EQ(ReadFile(FDaten + QStringLiteral("Daten/ETermine.pvd3")),
                  gesichert.at(QStringLiteral("Daten/ETermine.pvd3")));
        EXPECT_EQ(FOpt->ReadString(QStringLiteral("Status"), QStringLiteral("Lineal"), {}),
                  nurDaten ? QStringLiteral("0") : QStringLiteral("1"));
        WriteFile(FDaten + QStringLiteral("Daten/ETermine.pvd3"), "später");
    }
    // This machine's last automatic backup survives the restored options.
    EXPECT_EQ(BackupSettings().Datum, 46000.5);
    EXPECT_EQ(
        FOpt->ReadFloat(QStringLiteral("Datensicherung\\Automatisch"), QStringLiteral("Datum"), 0),
        46000.5);
}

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
        WriteFile(FTemp.filePath(QStringLiteral("m")), GetParam().Manifest);
        TYsflCompress archive;
        archive.SourceFiles.insert(QStringLiteral("Backup.txt"),
                                   FTemp.filePath(QStringLiteral("m")));
        archive.SourceFiles.insert(QStringLiteral("Daten/ETermine.pvd3"),
                                   FTemp.filePath(QStringLiteral("m")));
        archive.SetCompressedFile(archiv);
        archive.SetFilesToProcess(
            {QStringLiteral("Backup.txt"), QStringLiteral("Daten/ETermine.pvd3")});
        archive.Add(lzcOverwrite);
    }
    if (GetParam().Kuerzen) {
        const QByteArray ganz = ReadFile(archiv);
        QFile::remove(archiv);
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
    ASSERT_EQ(waechter.Texte.size(), 2);
    EXPECT_TRUE(waechter.Texte[1].contains(QString::fromUtf8(GetParam().Meldung)))
        << waechter.Texte[1].toStdString();
    EXPECT_TRUE(dialog.FAbbruch);
    EXPECT_EQ(Inhalt(FDaten), vorher);
}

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
    TDlgDatensicherung::CheckAutoBackup(nullptr, aaStart);
    EXPECT_TRUE(waechter.Texte.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(AutoBackupFile(settings.Pfad, 1)));

    TDlgDatensicherung::CheckAutoBackup(nullptr, aaEnde);
    ASSERT_EQ(waechter.Texte.size(), 2);
    EXPECT_TRUE(waechter.Texte[0].contains(QStringLiteral("Bisher ist noch keine automatische")));
    EXPECT_TRUE(waechter.Texte[1].contains(QStringLiteral("Automatische Sicherung")));
    EXPECT_TRUE(QFileInfo::exists(AutoBackupFile(settings.Pfad, 1)));
    EXPECT_NEAR(settings.Datum, TClock::NowValue(), 0.01);

    // Done today: not due again.
    TDlgDatensicherung::CheckAutoBackup(nullptr, aaEnde);
    EXPECT_EQ(waechter.Texte.size(), 2);
}

// The entry the extras menu's commands call: mode 1 saves, mode 2 restores.
TEST_F(BackupFrmTest, MenuEntrySavesAndRestores)
{
    RegisterDatensicherung();
    ASSERT_TRUE(HatEinstieg(QStringLiteral("TDlgDatensicherung")));
    const QString ziel = FTemp.filePath(QStringLiteral("Menue.OPV"));
    TDlgDatensicherung::DateiWahl = [&](QWidget *, bool, const QString &, const QString &) {
        return ziel;
    };
    // Presses the button of the backup dialog once it is shown.
    const auto druecke = [](const char *knopf) {
        auto *uhr = new QTimer;
        uhr->setInterval(10);
        QObject::connect(uhr, &QTimer::timeout, uhr, [uhr, knopf] {
            auto *dialog = qobject_cast<TDlgDatensicherung *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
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
        QTimer::singleShot(200, [&druecke] { druecke("BtnEinlesen"); });
        EXPECT_TRUE(RufeEinstieg(QStringLiteral("TDlgDatensicherung"), aufruf));
    }
    EXPECT_EQ(ReadFile(FDaten + QStringLiteral("Daten/Orte.txt")), gesichert);
    SetzeEinstieg(QStringLiteral("TDlgDatensicherung"), {});
}

// The fixture user folder, three automatic backups with two generations, the newest restored into
// an emptied folder, and the dialog.
TEST_F(BackupFrmTest, BackupAndRestoreArtifact)
{
    QString artefakte = test::ArtifactsFolder();
    if (artefakte.isEmpty())
        artefakte = FTemp.filePath(QStringLiteral("artefakte"));
    const QString ordner = artefakte + QStringLiteral("/backup/");
    QDir(ordner).removeRecursively();
    KopiereOrdner(FDaten, ordner + QStringLiteral("quelle"));

    TBackupSettings &settings = BackupSettings();
    settings.Pfad = ordner;
    settings.Generationen = 2;
    settings.Aktiviert = aaStart;
    std::map<QString, QByteArray> neueste;
    for (int lauf = 1; lauf <= 3; ++lauf) {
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
    QDir().mkpath(FDaten);
    {
        TDlgDatensicherung dialog;
        dialog.Vorbereiten(dtRestore, FOpt.get(), FDaten);
        auto *liste = Kind<QComboBox>(dialog, "CB_Backups");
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
    wieder.erase(QStringLiteral("OPV.opt"));
    neueste.erase(QStringLiteral("OPV.opt"));
    EXPECT_EQ(wieder, neueste);
    KopiereOrdner(FDaten, ordner + QStringLiteral("wiederhergestellt"));

    TDlgDatensicherung dialog;
    dialog.Vorbereiten(dtAutoBackup, FOpt.get(), FDaten);
    dialog.show();
    QDir().mkpath(artefakte + QStringLiteral("/dialogs"));
    EXPECT_TRUE(dialog.grab().save(artefakte + QStringLiteral("/dialogs/datensicherung.png")));
    dialog.PageControl->setCurrentIndex(2);
    EXPECT_TRUE(dialog.grab().save(
        artefakte + QStringLiteral("/dialogs/datensicherung-wiederherstellen.png")));
}

} // namespace
} // namespace opv
