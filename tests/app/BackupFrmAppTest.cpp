// "Extras" > "Datensicherung" in the running program: what "Daten wiederherstellen ..." puts in
// place is what the program holds at once, so the next change saved in a data dialog keeps the
// restored data; a restore that changes nothing leaves the program's data as they were.
#include "FensterHeim.h"
#include "StadtfestEintragen.h"

#include "app/BackupFrm.h"
#include "base/BackupSettings.h"
#include "base/DateTime.h"
#include "base/MyIniFile.h"
#include "base/Optionen.h"
#include "base/OrvArchive.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Bundeslaender.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineEinzel.h"
#include "controls/NumInput.h"
#include "controls/StartUp.h"
#include "dialogs/data/DatenDialoge.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/ETerminEingaben.h"
#include "dialogs/data/OPV_FeiertageDlg.h"
#include "dialogs/data/OPV_TermineEinzelneDlg.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace opv {
namespace {

using test::ReadFile;
using test::WriteFile;

class BackupFrmApp : public test::TFensterTest
{
protected:
    void SetUp() override
    {
        test::TFensterTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterDatensicherung();
        RegisterDatenDialoge();
        SetBackupFileList(CollectBackupFiles);
        FAlteWahl = TDlgDatensicherung::DateiWahl;
        TDlgDatensicherung::DateiWahl = [this](QWidget *, bool, const QString &, const QString &) {
            return FArchiv;
        };
        // The layout shows the holidays of Germany.
        Optionen().FeierStaat = st_DE;
        FFenster->Kalender().Feiertage().GetInfo(0).FAnzStaat = st_DE;
        FArchiv = FOrdner.filePath(QStringLiteral("Sicherung.OPV"));
        // The collections are the process's: a case begins without another's appointments.
        ETermine().Clear();
        FeierBilder().Clear();
    }

    void TearDown() override
    {
        SetDatenDialogHook({});
        ETermine().Clear();
        FeierBilder().Clear();
        TDlgDatensicherung::DateiWahl = FAlteWahl;
        SetBackupFileList({});
        test::TFensterTest::TearDown();
        LoescheEinstiege();
        test::SetzeTestEinstiege();
    }

    // Runs a command of "Extras" > "Datensicherung"; Bedienen works the backup window once it is
    // shown, the messages are answered by the buttons given.
    QStringList Befehl(const char *Name,
                       const std::function<void(TDlgDatensicherung &)> &Bedienen,
                       const QStringList &Knoepfe = {})
    {
        QAction *befehl = FFenster->findChild<QAction *>(QString::fromLatin1(Name));
        EXPECT_NE(befehl, nullptr) << Name;
        if (!befehl)
            return {};
        EXPECT_TRUE(befehl->isEnabled()) << Name;
        QTimer uhr;
        uhr.setInterval(10);
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<TDlgDatensicherung *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            uhr.stop();
            Bedienen(*dialog);
        });
        uhr.start();
        test::TMeldungsWaechter waechter;
        waechter.Knoepfe = Knoepfe;
        befehl->trigger();
        return waechter.Texte;
    }

    // "&Andere Sicherungsdatei auswählen" (the archive), "&Einlesen der gesicherten Daten", and
    // "Abbruch" when the window is still open.
    static void Einlesen(TDlgDatensicherung &Dialog, bool NurDaten = false)
    {
        if (NurDaten) {
            Dialog.findChild<QRadioButton *>(QStringLiteral("RBTeilweise"))->click();
            Dialog.findChild<QRadioButton *>(QStringLiteral("RG_Teilweise_0"))->click();
        }
        Dialog.findChild<QPushButton *>(QStringLiteral("BtnQuelleWaehlen"))->click();
        Dialog.findChild<QPushButton *>(QStringLiteral("BtnEinlesen"))->click();
        if (Dialog.isVisible())
            Dialog.findChild<QPushButton *>(QStringLiteral("BtnAbbruchWiederherstellen"))->click();
    }

    // "&Einzelne Termine ..." with one new appointment of the text.
    void NeuerTermin(const QString &Text)
    {
        SetDatenDialogHook([Text](QDialog *Dialog) {
            auto *dialog = qobject_cast<TDlgTermineEinzelne *>(Dialog);
            ASSERT_NE(dialog, nullptr);
            dialog->BtnNeu->click();
            dialog->Eingaben->EdtETText->setText(Text);
            dialog->BtnOK->click();
            dialog->BtnSchliessen->click();
        });
        QAction *befehl = FFenster->findChild<QAction *>(QStringLiteral("AcVerwTermineEinzelne"));
        ASSERT_NE(befehl, nullptr);
        // An appointment begun a moment ago is asked about: yes.
        test::TMeldungsWaechter waechter;
        befehl->trigger();
        SetDatenDialogHook({});
    }

    static void Termin(TTerminGruppe *Gruppe, const QString &Text, int32_t Tag)
    {
        auto *termin = new TETerminInfo(Gruppe, EncodeDate(2026, 5, Tag) + 0.5,
                                        EncodeDate(2026, 5, Tag) + 0.6);
        termin->FText = Text;
        ETermine().AddInfo(termin);
    }

    // The texts of the appointments in memory, or in the file when Datei is set.
    static QStringList Termine(bool Datei)
    {
        TETermine gelesen;
        if (Datei) {
            EXPECT_TRUE(gelesen.Read());
        }
        const TETermine &termine = Datei ? gelesen : ETermine();
        QStringList texte;
        for (int32_t i = 0; i < termine.Count(); ++i)
            texte << termine.GetInfo(i)->FText;
        texte.sort();
        return texte;
    }

    // Backs the data up through "Daten sichern ..." into the archive.
    void Sichern()
    {
        const QStringList texte = Befehl("AcExtrasBackup", [](TDlgDatensicherung &Dialog) {
            Dialog.findChild<QPushButton *>(QStringLiteral("BtnSichern"))->click();
        });
        ASSERT_EQ(texte.size(), 1);
        EXPECT_TRUE(texte[0].contains(QStringLiteral("Die Sicherung der Dateien")));
        ASSERT_TRUE(QFileInfo::exists(FArchiv));
    }

    QString FArchiv;
    TDlgDatensicherung::TDateiWahl FAlteWahl;
};

// Restored whole (the options with the data, when everything is read again) or only the data
// (when the collections of the files put in place are read again).
class RestoreApp : public BackupFrmApp, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RestoreApp, RestoredDataAreWhatTheNextSaveKeeps)
{
    // Before the backup: a group the layout shows, two of its appointments, a holiday of the
    // user's and a picture on a built-in holiday.
    TTerminGruppe *familie = TerminGruppen().AddGruppe(QStringLiteral("Familie"));
    TerminGruppen().Write();
    FFenster->Kalender().FTerminGruppe = familie;
    Termin(familie, QStringLiteral("Gesichert A"), 4);
    Termin(familie, QStringLiteral("Gesichert B"), 5);
    ETermine().Write();
    test::TrageStadtfestEin();
    FFenster->findChild<QAction *>(QStringLiteral("AcVerwFeiertage"))->trigger();
    SetDatenDialogHook({});
    TFeiertagInfo *mitBild = Feiertage().GetIntID(0);
    const int32_t bildID = mitBild->FIntID;
    FeierBilder().Add(new TFeierBild(mitBild));
    Sichern();

    // After it: other appointments, the holiday gone.
    while (ETermine().Count() > 0)
        ETermine().DeleteInfo(ETermine().GetInfo(0));
    Termin(familie, QStringLiteral("Nach der Sicherung"), 6);
    ETermine().Write();
    for (int32_t i = 0; i < Feiertage().Count(); ++i)
        if (Feiertage().GetNamen(i)->FName == QLatin1String("Stadtfest")) {
            Feiertage().DeleteInfo(Feiertage().GetNamen(i));
            break;
        }
    Feiertage().Write();
    const int32_t jahr = CurrentDate().Year;
    AktualisiereFeiertage(uint16_t(jahr), true);
    ASSERT_FALSE(FeiertagText(3, 7, QStringLiteral("|")).contains(QStringLiteral("Stadtfest")));

    const bool nurDaten = GetParam();
    const QStringList texte = Befehl("AcExtrasRestore", [nurDaten](TDlgDatensicherung &Dialog) {
        Einlesen(Dialog, nurDaten);
    });
    ASSERT_EQ(texte.size(), 2) << texte.join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(texte[0].contains(nurDaten ? QStringLiteral("Daten\n")
                                           : QStringLiteral("Daten, Einstellungen")));
    EXPECT_TRUE(texte[1].contains(QStringLiteral("Die Wiederherstellung der Dateien")));

    // The program holds the restored data at once: the appointments, the holiday in the per-day
    // lookup the calendar cells read; the layout keeps its group and its holiday picture.
    EXPECT_EQ(Termine(false),
              (QStringList {QStringLiteral("Gesichert A"), QStringLiteral("Gesichert B")}));
    EXPECT_TRUE(FeiertagText(3, 7, QStringLiteral("|")).contains(QStringLiteral("Stadtfest")));
    ASSERT_NE(FFenster->Kalender().FTerminGruppe, nullptr);
    EXPECT_EQ(FFenster->Kalender().FTerminGruppe->FIntID, familie->FIntID);
    for (int32_t i = 0; i < ETermine().Count(); ++i)
        EXPECT_EQ(ETermine().GetInfo(i)->FGruppe, FFenster->Kalender().FTerminGruppe);
    ASSERT_EQ(FeierBilder().Count(), 1);
    EXPECT_EQ(FeierBilder().Items(0)->FFeiertag, Feiertage().GetInfo(bildID));
    EXPECT_FALSE(FFenster->grab().isNull());

    // The next change saved in a data dialog keeps them.
    NeuerTermin(QStringLiteral("Nach der Wiederherstellung"));
    EXPECT_EQ(Termine(true),
              (QStringList {QStringLiteral("Gesichert A"), QStringLiteral("Gesichert B"),
                            QStringLiteral("Nach der Wiederherstellung")}));
}

INSTANTIATE_TEST_SUITE_P(Parts,
                         RestoreApp,
                         ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("OnlyTheData")
                                               : std::string("Whole");
                         });

// A restore refused (a damaged archive) or not confirmed changes nothing: the program keeps the
// very objects it held, and the next save writes them with the new one.
TEST_F(BackupFrmApp, RestoreThatChangesNothingKeepsTheData)
{
    Termin(StandardGruppe(), QStringLiteral("Vorher"), 4);
    ETermine().Write();
    Sichern();
    const QByteArray ganz = ReadFile(FArchiv);
    Termin(StandardGruppe(), QStringLiteral("Danach"), 5);
    ETermine().Write();
    const TETerminInfo *erster = ETermine().GetInfo(0);

    struct Fall
    {
        const char *Name;
        bool Beschaedigt;
        QStringList Knoepfe;
        const char *Meldung;
    };
    for (const Fall &fall :
         {Fall {"damaged archive", true, {}, "Bei der Wiederherstellung der Dateien"},
          Fall {"not confirmed",
                false,
                {QStringLiteral("Btn2"), QStringLiteral("Btn2")},
                "Soll die Wiederherstellung nun durchgeführt werden?"}}) {
        SCOPED_TRACE(fall.Name);
        QFile::remove(FArchiv);
        WriteFile(FArchiv, fall.Beschaedigt ? ganz.left(ganz.size() - 40) : ganz);
        const QStringList texte = Befehl(
            "AcExtrasRestore", [](TDlgDatensicherung &Dialog) { Einlesen(Dialog); }, fall.Knoepfe);
        ASSERT_EQ(texte.size(), 2);
        EXPECT_TRUE(texte[1].contains(QString::fromUtf8(fall.Meldung))) << texte[1].toStdString();
        EXPECT_EQ(Termine(false),
                  (QStringList {QStringLiteral("Danach"), QStringLiteral("Vorher")}));
        EXPECT_EQ(ETermine().GetInfo(0), erster);
    }
    NeuerTermin(QStringLiteral("Neu"));
    EXPECT_EQ(
        Termine(true),
        (QStringList {QStringLiteral("Danach"), QStringLiteral("Neu"), QStringLiteral("Vorher")}));
}

// The options cannot be written when the backup begins (their folder is full): the backup says
// so with its own message. "&Abbrechen" makes no backup; "&Weiter" backs the data up with the
// options file as it last was written.
TEST_F(BackupFrmApp, ABackupWhoseOptionsCannotBeWrittenSaysSoAndBacksTheDataUp)
{
    test::TVollerOrdner einstellungen(test::TVollArt::Tmpfs, 64, LocalDataFolder());
    OPV_VOLLER_ORDNER_ODER_SKIP(einstellungen);
    OptionenDatei()->UpdateFile();
    const QByteArray optionen = ReadFile(OptionsFileName());
    ASSERT_FALSE(optionen.isEmpty());
    Termin(StandardGruppe(), QStringLiteral("Gesichert"), 4);
    ETermine().Write();
    const QByteArray termine = ReadFile(ETermine().DateiPfad());
    // A change of the options that the full folder no longer takes.
    Optionen().Lineal = !Optionen().Lineal;
    einstellungen.Fuellen();

    const QString fehler
        = QStringLiteral("Bei der Sicherung der Dateien gab es einen Fehler!\nDatei: ")
        + QDir::toNativeSeparators(OptionsFileName())
        + QStringLiteral(" \nGrund: Auf dem Datenträger ist kein Platz mehr frei.\n");
    const auto sichern = [](TDlgDatensicherung &Dialog) {
        Dialog.findChild<QPushButton *>(QStringLiteral("BtnSichern"))->click();
        if (Dialog.isVisible())
            Dialog.findChild<QPushButton *>(QStringLiteral("BtnAbbruchSicherung"))->click();
    };
    // "&Abbrechen", then "no" to the question whether to back up after all.
    QStringList texte
        = Befehl("AcExtrasBackup", sichern, {QStringLiteral("Btn2"), QStringLiteral("Btn2")});
    ASSERT_EQ(texte.size(), 2) << texte.join(u'|').toStdString();
    EXPECT_TRUE(texte[0].startsWith(fehler)) << texte[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(FArchiv));

    texte = Befehl("AcExtrasBackup", sichern, {QStringLiteral("Btn1"), QStringLiteral("Btn1")});
    ASSERT_EQ(texte.size(), 2) << texte.join(u'|').toStdString();
    EXPECT_TRUE(texte[0].startsWith(fehler)) << texte[0].toStdString();
    EXPECT_TRUE(texte[1].contains(QStringLiteral("Die Sicherung der Dateien")));
    einstellungen.Leeren();
    ASSERT_TRUE(QFileInfo::exists(FArchiv));
    TYsflCompress archiv;
    archiv.SetCompressedFile(FArchiv);
    QTemporaryDir entpackt;
    archiv.ExtractDirectory = entpackt.path();
    archiv.Extract(0, -1);
    EXPECT_EQ(ReadFile(entpackt.filePath(QFileInfo(OptionsFileName()).fileName())), optionen);
    EXPECT_EQ(ReadFile(entpackt.filePath(QFileInfo(ETermine().DateiPfad()).fileName())), termine);
}

// A whole restore whose options file is put in place, but whose options then cannot be written
// back with this machine's settings (their folder filled up): the program holds the restored
// collections all the same, says why the options were not written, and the next change saved in
// a data dialog keeps the restored data.
TEST_F(BackupFrmApp, ARestoreWhoseOptionsCannotBeWrittenHoldsTheRestoredData)
{
    test::TVollerOrdner einstellungen(test::TVollArt::Tmpfs, 256, LocalDataFolder());
    OPV_VOLLER_ORDNER_ODER_SKIP(einstellungen);
    // The options of the backup are larger than those at the restore.
    OptionenDatei()->WriteString(QStringLiteral("Test"), QStringLiteral("Gross"),
                                 QString(12000, QLatin1Char('x')));
    OptionenDatei()->UpdateFile();
    Termin(StandardGruppe(), QStringLiteral("Gesichert A"), 4);
    Termin(StandardGruppe(), QStringLiteral("Gesichert B"), 5);
    ETermine().Write();
    Sichern();
    const qint64 gesichert = QFileInfo(OptionsFileName()).size();
    OptionenDatei()->EraseSection(QStringLiteral("Test"));
    OptionenDatei()->UpdateFile();
    while (ETermine().Count() > 0)
        ETermine().DeleteInfo(ETermine().GetInfo(0));
    Termin(StandardGruppe(), QStringLiteral("Nach der Sicherung"), 6);
    ETermine().Write();
    // Room for the restored options file beside the present one, which then goes; not for the
    // options of this machine written into it.
    einstellungen.LasseFrei(gesichert);

    const QStringList texte
        = Befehl("AcExtrasRestore", [](TDlgDatensicherung &Dialog) { Einlesen(Dialog); });
    einstellungen.Leeren();
    ASSERT_EQ(texte.size(), 2) << texte.join(u'|').toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Daten, Einstellungen")));
    EXPECT_TRUE(texte[1].startsWith(
        QStringLiteral("Bei der Wiederherstellung der Dateien gab es einen Fehler!\nDatei: ")
        + QDir::toNativeSeparators(OptionsFileName())
        + QStringLiteral(" \nGrund: Auf dem Datenträger ist kein Platz mehr frei.\n")))
        << texte[1].toStdString();
    EXPECT_EQ(Termine(false),
              (QStringList {QStringLiteral("Gesichert A"), QStringLiteral("Gesichert B")}));
    NeuerTermin(QStringLiteral("Nach der Wiederherstellung"));
    EXPECT_EQ(Termine(true),
              (QStringList {QStringLiteral("Gesichert A"), QStringLiteral("Gesichert B"),
                            QStringLiteral("Nach der Wiederherstellung")}));
}

} // namespace
} // namespace opv
