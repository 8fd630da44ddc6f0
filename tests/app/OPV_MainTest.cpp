#include "app/OPV_Main.h"

#include "app/LayoutDatei.h"
#include "app/VorlagenSchreiber.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Feiertage.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumUpDown.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include "controls/LayoutWindow.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

// Answers every message the program shows while it lives with its first button (or the named
// one) and keeps the texts.
class TMeldungsWaechter
{
public:
    TMeldungsWaechter()
    {
        FUhr.setInterval(10);
        QObject::connect(&FUhr, &QTimer::timeout, [this] {
            auto *fenster = qobject_cast<TExtDlgWindow *>(QApplication::activeModalWidget());
            if (!fenster)
                return;
            Texte.append(fenster->ShownText);
            const QString knopf = Knoepfe.isEmpty() ? QStringLiteral("Btn1") : Knoepfe.takeFirst();
            if (auto *button = fenster->findChild<TImgButton *>(knopf))
                button->click();
        });
        FUhr.start();
    }
    QStringList Texte;
    QStringList Knoepfe;

private:
    QTimer FUhr;
};

// A data folder of its own, options that show no notices at start, and the shipped template.
class FrmMainTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        InitCurrentDate();
        CreateGPTextures();
        CreateStrukturen();
        RegisterFeldKalender();
        RegisterFeldText();
    }

    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        FAltOptionen = Optionen();
        OeffneOptionen(OptionsFileName());
        Optionen().RootPath = FOrdner.path() + QStringLiteral("/Daten OPV/");
        Optionen().History.clear();
        Optionen().WarnKeinDrucker = false;
        Optionen().BackupFile = false;
        SpeichereOptionen();
        SpeichereRootPath();
        SpeichereNewFunc(4);
        SchliesseOptionen();
        // The name days the program ships, as the first start finds them.
        QDir().mkpath(SharedFolder());
        QFile::copy(QStringLiteral(OPV_RESOURCES_DIR "/shared/Namenstage.pvd4"),
                    SharedFolder() + QStringLiteral("Namenstage.pvd4"));
        QString fehler;
        ASSERT_TRUE(SchreibeVorlagen(VorlagenOrdner(), fehler)) << fehler.toStdString();
    }

    void TearDown() override
    {
        FFenster.reset();
        SetLayoutGeaendert(false);
        Optionen() = FAltOptionen;
    }

    QString VorlagenOrdner() const { return FOrdner.filePath(QStringLiteral("Vorlagen")); }
    QString Vorlage() const
    {
        return QDir(VorlagenOrdner()).filePath(QStringLiteral("Wandkalender A4 quer.pvl"));
    }

    TFrmMain &Starte(const QStringList &Argumente)
    {
        FFenster = std::make_unique<TFrmMain>(Argumente);
        QElapsedTimer uhr;
        uhr.start();
        while (!FFenster->Gestartet() && uhr.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(FFenster->Gestartet());
        return *FFenster;
    }

    // Answers every file question with the given names in turn.
    void Antworte(TFrmMain &Fenster, QStringList Namen)
    {
        Fenster.DateiDialog = [this, Namen](const TDateiDialogFrage &Frage) mutable {
            FFragen.append(Frage);
            return Namen.isEmpty() ? QString() : Namen.takeFirst();
        };
    }

    void OeffneVorlage(TFrmMain &Fenster)
    {
        Antworte(Fenster, {Vorlage()});
        Fenster.Action("ACDateiVorlagen")->trigger();
    }

    QTemporaryDir FOrdner;
    TOptionen FAltOptionen;
    std::unique_ptr<TFrmMain> FFenster;
    QList<TDateiDialogFrage> FFragen;
    TMeldungsWaechter FMeldungen;
};

// Presses a button of the next message the program shows.
void DrueckeImNaechstenDialog(const char *Knopf)
{
    QTimer::singleShot(0, [Knopf] {
        auto *fenster = qobject_cast<TExtDlgWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(fenster, nullptr);
        auto *button = fenster->findChild<TImgButton *>(QString::fromLatin1(Knopf));
        ASSERT_NE(button, nullptr) << Knopf;
        button->click();
    });
}

TEST_F(FrmMainTest, ArgumentsOfDashesAloneStartANewA4LandscapeDocumentWithItsFolders)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv"), QStringLiteral("-a"), QStringLiteral("-b")});
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_EQ(fenster.Kalender().KalenderFormat(), kfDIN_A4_Querformat);
    EXPECT_TRUE(fenster.Datei().LayoutName.isEmpty());
    EXPECT_NE(fenster.AktKalenderSeite(), nullptr);
    EXPECT_FALSE(LayoutGeaendert());
    for (const char *ordner : {"Daten", "Bilder", "Grafik", "Layouts", "Exports"})
        EXPECT_TRUE(QDir(Optionen().RootPath + QString::fromLatin1(ordner)).exists()) << ordner;
    EXPECT_TRUE(fenster.windowTitle().endsWith(QStringLiteral(": <Ohne Namen>")))
        << fenster.windowTitle().toStdString();
    EXPECT_EQ(FMeldungen.Texte, QStringList())
        << FMeldungen.Texte.join(QLatin1Char('|')).toStdString();
}

TEST_F(FrmMainTest, TheFirstArgumentNotBeginningWithADashIsTheLayoutByNameOrPath)
{
    QDir().mkpath(Optionen().RootPath + QStringLiteral("Layouts"));
    ASSERT_TRUE(QFile::copy(Vorlage(), Optionen().RootPath + QStringLiteral("Layouts/x.pvl")));
    const QString woanders = FOrdner.filePath(QStringLiteral("y.pvl"));
    ASSERT_TRUE(QFile::copy(Vorlage(), woanders));
    struct Fall
    {
        QStringList Argumente;
        const char *Name;
    };
    const Fall faelle[] = {
        {{QStringLiteral("opv"), QStringLiteral("-a"), QStringLiteral("-b"),
          QStringLiteral("x.pvl")},
         "x"},
        {{QStringLiteral("opv"), QStringLiteral("x"), QStringLiteral("z")}, "x"},
        {{QStringLiteral("opv"), QStringLiteral("-"), woanders}, "y"},
        {{QStringLiteral("opv"), QStringLiteral("x"), UeberspringSchalter(), woanders}, "y"},
    };
    for (const Fall &fall : faelle) {
        TFrmMain &fenster = Starte(fall.Argumente);
        EXPECT_EQ(fenster.Datei().LayoutName, QString::fromLatin1(fall.Name))
            << fall.Argumente.join(QLatin1Char(' ')).toStdString() << " "
            << FMeldungen.Texte.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(fenster.Tabs()->Tabs().size(), 2);
        FFenster.reset();
    }
}

TEST_F(FrmMainTest, TheDiagnosticSwitchStartsANewDocumentWithMemoryFigures)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv"), DiagnoseSchalter(), QStringLiteral("x")});
    EXPECT_TRUE(fenster.Diagnose());
    EXPECT_TRUE(fenster.SpeicherBox()->isVisible());
    EXPECT_EQ(fenster.Kalender().KalenderFormat(), kfDIN_A4_Querformat);
    EXPECT_TRUE(fenster.Datei().LayoutName.isEmpty());
    fenster.Preview()->repaint();
    QLabel *physisch = fenster.SpeicherBox()->findChildren<QLabel *>().at(1);
    EXPECT_TRUE(physisch->text().contains(QStringLiteral(" MB ")))
        << physisch->text().toStdString();
}

TEST_F(FrmMainTest, TheTemplateGivesTheNextYearsWallCalendarWhoseDateBoxesStepThroughIt)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    ASSERT_EQ(FFragen.size(), 1);
    EXPECT_EQ(FFragen[0].Titel, QStringLiteral("Kalender-Vorlage auswählen ..."));
    EXPECT_EQ(FFragen[0].Ordner, TemplatesFolder());
    const int32_t jahr = QDate::currentDate().year() + 1;
    EXPECT_TRUE(
        fenster.windowTitle().endsWith(QStringLiteral(": [Vorlage = Wandkalender A4 quer]")))
        << fenster.windowTitle().toStdString();
    EXPECT_TRUE(fenster.Datei().LayoutName.isEmpty());
    EXPECT_EQ(fenster.JahrInput()->Value(), jahr);
    EXPECT_EQ(CurrentDate().Month, 1);
    EXPECT_EQ(fenster.MonatsListe()->currentText(), QStringLiteral("Januar"));

    // Twelve pages forward, each shows the next month of the year, then January after it.
    for (int32_t monat = 2; monat <= 12; ++monat) {
        fenster.NaechsteSeite();
        EXPECT_EQ(CurrentDate().Month, monat);
        EXPECT_EQ(CurrentDate().Year, jahr);
        EXPECT_EQ(fenster.MonatsListe()->currentIndex(), monat - 1);
    }
    fenster.MonatSpin(13);
    EXPECT_EQ(CurrentDate().Month, 1);
    EXPECT_EQ(CurrentDate().Year, jahr + 1);
    EXPECT_EQ(fenster.JahrInput()->Value(), jahr + 1);
    fenster.MonatSpin(0);
    EXPECT_EQ(CurrentDate().Month, 12);
    EXPECT_EQ(CurrentDate().Year, jahr);

    // The title tab has no date; the month tab brings the boxes back.
    EXPECT_EQ(fenster.Tabs()->Tabs(),
              QStringList({QStringLiteral("Kalenderseite(n)"), QStringLiteral("Titelseite")}));
    fenster.TabWechsel(1);
    EXPECT_EQ(fenster.AktKalenderSeite(), fenster.Kalender().Titelseite());
    EXPECT_FALSE(fenster.MonatBox()->isEnabled());
    fenster.TabWechsel(0);
    EXPECT_TRUE(fenster.MonatBox()->isEnabled());
    EXPECT_EQ(fenster.AktKalenderSeite(), fenster.Kalender().GetKalenderSeite(0));
}

TEST_F(FrmMainTest, SaveAsWritesALayoutThatTheHistoryOpensAndSavesToTheSameBytes)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    const QString ziel = QDir(Optionen().RootPath + QStringLiteral("Layouts"))
                             .filePath(QStringLiteral("Mein Kalender.pvl"));
    Antworte(fenster, {ziel});
    fenster.Action("AcDateiSpeichernUnter")->trigger();
    ASSERT_TRUE(QFileInfo::exists(ziel));
    EXPECT_FALSE(LayoutGeaendert());
    EXPECT_EQ(FFragen.last().Titel, QStringLiteral("Speichern unter ..."));
    ASSERT_FALSE(Optionen().History.isEmpty());
    EXPECT_EQ(Optionen().History.first(), QStringLiteral("Mein Kalender"));
    QAction *erster = fenster.HistoryMenu()->findChild<QAction *>(QStringLiteral("MIHistory1"));
    ASSERT_NE(erster, nullptr);
    EXPECT_TRUE(erster->isVisible());
    EXPECT_EQ(erster->text(), QStringLiteral("&1 Mein Kalender"));
    const QByteArray gespeichert = test::ReadFile(ziel);

    fenster.Action("AcDateiNeu")->trigger();
    EXPECT_TRUE(fenster.Datei().LayoutName.isEmpty());
    erster->trigger();
    EXPECT_EQ(fenster.Datei().LayoutName, QStringLiteral("Mein Kalender"));
    EXPECT_EQ(fenster.Tabs()->Tabs().size(), 2);
    fenster.Action("AcDateiSpeichern")->trigger();
    EXPECT_EQ(test::ReadFile(ziel), gespeichert);
}

TEST_F(FrmMainTest, SavingOutsideTheLayoutsFolderAsksAndNoPutsTheFileThere)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    const QString aussen = FOrdner.filePath(QStringLiteral("aussen.pvl"));
    const QString layouts = QDir(Optionen().RootPath + QStringLiteral("Layouts"))
                                .filePath(QStringLiteral("aussen.pvl"));
    Antworte(fenster, {aussen, layouts});
    DrueckeImNaechstenDialog("Btn2"); // Nein
    EXPECT_TRUE(fenster.SaveLayout(true));
    EXPECT_FALSE(QFileInfo::exists(aussen));
    EXPECT_TRUE(QFileInfo::exists(layouts));
    ASSERT_EQ(FFragen.size(), 2);
    EXPECT_EQ(FFragen[1].Vorgabe, layouts);
}

TEST_F(FrmMainTest, ClosingWithChangesAsksAndCancelKeepsTheWindow)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    SetLayoutGeaendert(true);
    DrueckeImNaechstenDialog("Btn3"); // Abbrechen
    EXPECT_FALSE(fenster.close());
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_TRUE(LayoutGeaendert());
    DrueckeImNaechstenDialog("Btn2"); // Nein
    EXPECT_TRUE(fenster.close());
    EXPECT_FALSE(LayoutGeaendert());
}

TEST_F(FrmMainTest, APostedPageMessageWaitsForTheLoopASentOneActsAtOnce)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    TKalenderSeite *monat = fenster.AktKalenderSeite();
    TKalenderSeite *titel = fenster.Kalender().Titelseite();
    ASSERT_NE(titel, monat);
    fenster.PostMainMessage(WM_SeiteZeigen, titel);
    EXPECT_EQ(fenster.AktKalenderSeite(), monat);
    QApplication::processEvents();
    EXPECT_EQ(fenster.AktKalenderSeite(), titel);
    fenster.SendMainMessage(WM_SeiteZeigen, monat);
    EXPECT_EQ(fenster.AktKalenderSeite(), monat);
}

// The paste actions follow the clipboard: picture files as the page view takes dropped ones,
// fields by the program's own formats.
TEST_F(FrmMainTest, ThePasteActionsFollowTheClipboard)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    struct Fall
    {
        QStringList Dateien;
        const char *Format;
        bool Bild, Bilder, Feld;
    };
    const Fall faelle[] = {
        {{QStringLiteral("/a/x.png")}, nullptr, true, false, false},
        {{QStringLiteral("/a/x.PNG"), QStringLiteral("/a/y.wmf")}, nullptr, true, true, false},
        {{QStringLiteral("/a/x.txt")}, nullptr, false, false, false},
        {{}, ClipboardFieldFormatName, false, false, true},
        {{}, ClipboardPrintFieldFormatName, false, false, true},
    };
    for (const Fall &fall : faelle) {
        auto *daten = new QMimeData;
        QList<QUrl> urls;
        for (const QString &datei : fall.Dateien)
            urls.append(QUrl::fromLocalFile(datei));
        daten->setUrls(urls);
        if (fall.Format)
            daten->setData(QString::fromLatin1(fall.Format), QByteArray("x"));
        QApplication::clipboard()->setMimeData(daten);
        QApplication::processEvents();
        const std::string name = fall.Dateien.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(fenster.Action("AcEditPasteBild")->isEnabled(), fall.Bild) << name;
        EXPECT_EQ(fenster.Action("AcEditPasteBilder")->isEnabled(), fall.Bilder) << name;
        EXPECT_EQ(fenster.Action("AcEditClipPaste")->isEnabled(), fall.Feld) << name;
    }
}

// Alt+D opens the file menu, also while the month box has the focus (which took the D as the
// first letter of "Dezember"); the hints show the captions without their access-key marks.
TEST_F(FrmMainTest, AltDOpensTheFileMenuWhereverTheFocusIs)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    auto *datei = fenster.findChild<QMenu *>(QStringLiteral("MenuDatei"));
    ASSERT_NE(datei, nullptr);
    QComboBox *monat = fenster.MonatsListe();
    const int vorher = monat->currentIndex();
    for (QWidget *fokus :
         {static_cast<QWidget *>(fenster.Preview()), static_cast<QWidget *>(monat)}) {
        SCOPED_TRACE(fokus->objectName().toStdString());
        fokus->setFocus();
        QTest::keyClick(fokus, Qt::Key_D, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([datei] { return datei->isVisible(); }, 2000));
        datei->close();
        EXPECT_TRUE(QTest::qWaitFor([datei] { return !datei->isVisible(); }, 2000));
    }
    EXPECT_EQ(monat->currentIndex(), vorher);

    for (const QAction *action :
         fenster.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!action->text().contains(QLatin1Char('&')))
            continue;
        const std::string name = action->objectName().toStdString();
        EXPECT_FALSE(action->statusTip().isEmpty()) << name;
        EXPECT_FALSE(action->statusTip().contains(QLatin1Char('&'))) << name;
        EXPECT_FALSE(action->toolTip().contains(QLatin1Char('&'))) << name;
    }
}

TEST_F(FrmMainTest, MainWindowPicturesArtifact)
{
    const QString ordner = test::ArtifactsFolder();
    if (ordner.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    fenster.resize(1700, 1250);
    OeffneVorlage(fenster);
    // At 150 % the holidays' names under the day numbers read in the picture.
    fenster.SetZoom(150);
    fenster.SetAktDatum(5, 2027);
    fenster.ShowAktMonat();
    QApplication::processEvents();
    EXPECT_TRUE(
        fenster.grab().save(QDir(ordner).filePath(QStringLiteral("main-window-2027-05.png"))));
    fenster.TabWechsel(1);
    QApplication::processEvents();
    EXPECT_TRUE(
        fenster.grab().save(QDir(ordner).filePath(QStringLiteral("main-window-title.png"))));
}

} // namespace
} // namespace opv
