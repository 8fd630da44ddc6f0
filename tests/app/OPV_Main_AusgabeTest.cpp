// The main window's picture exports as a user reaches them: the commands, the folder choice of
// the print-shop export, and what the status line says afterwards.
#include "FensterHeim.h"

#include "app/LayoutDatei.h"
#include "app/OPV_DruckBefehle.h"
#include "controls/AppInterface.h"
#include "controls/ImgButtons.h"
#include "dialogs/editor/EditorDialoge.h"
#include "dialogs/editor/SelectDirDlg.h"
#include "document/LayoutKalender.h"
#include "output/OPV_DruckExportFrm.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <sstream>
#include <tuple>

namespace opv {
namespace {

// Entry names that TearDown resets to an empty entry one by one, so that what
// RegisterEditorDialoge sets up in one test does not reach the next.
const char *const EditorEinstiege[]
    = {"TDlgFarbschema", "TDlgGitterlinien", "TDlgFuehrungslinien",  "TDlgLayoutSeite",
       "TFrmInfobox",    "TFrmWillkommen",   "TDlgDatenVerzeichnis", "TDlgSelectDirectory"};

class FrmMainAusgabe : public test::TFensterTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because the lines below already work on FFenster.
        test::TFensterTest::SetUp();
        // One month without title page: a single picture per run.
        TKalenderZeitraum &zeitraum = FFenster->Kalender().Zeitraum();
        zeitraum.FZeitraumMonate = 1;
        zeitraum.FVerwTitelseite = false;
        zeitraum.FVerwSonderseite = false;
        zeitraum.UpdateKalenderEnde();
        // Status line and collected messages start empty, so that a test sees only what its own
        // commands caused.
        SetStatusText(QString());
        FMeldungen.Texte.clear();
        // A file dialog of the platform would wait for an answer that no test gives.
        QObject::connect(&FWache, &QTimer::timeout, [this] {
            // The cast gives null when no modal widget is open or when it is another kind of
            // dialog, so the program's own forms are left alone. A file dialog is rejected from
            // within its own event loop, which lets the blocked command return, and its title is
            // kept for the test to report.
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                FFremdeDialoge.append(dialog->windowTitle());
                dialog->reject();
            }
        });
        FWache.start(10);
    }
    void TearDown() override
    {
        // The hooks are static and hold references to locals of the test body, which are gone by
        // now. Left in place, they would act on dead variables in a later test.
        TFrmDruckExport::ShowModalHook = {};
        TDlgSelectDirectory::ShowModalHook = {};
        for (const char *name : EditorEinstiege)
            SetzeEinstieg(QString::fromLatin1(name), {});
        FreeEditorDialoge();
        test::TFensterTest::TearDown();
    }

    QAction *Action(const char *Name) { return FFenster->Action(Name); }
    // Runs the print-shop export's form: JPEG at 300 DPI, every page of the list marked.
    static int ExportiereMarkierte(TFrmDruckExport &Form)
    {
        QTest::mouseClick(Form.findChild<QRadioButton *>(QStringLiteral("RBJpeg")), Qt::LeftButton);
        QTest::mouseClick(Form.findChild<QRadioButton *>(QStringLiteral("RBMarkiert")),
                          Qt::LeftButton);
        auto *liste = Form.findChild<QListWidget *>(QStringLiteral("LVSeiten"));
        for (int zeile = 0; zeile < liste->count(); ++zeile)
            liste->item(zeile)->setCheckState(Qt::Checked);
        // The result is cleared first, so that the value returned is one the export click has set;
        // if the click sets none, the caller gets 0.
        Form.setResult(0);
        Form.findChild<TImgButton *>(QStringLiteral("BtnExportieren"))->click();
        return Form.result();
    }

    QTimer FWache;
    // Titles of the file dialogs that FWache had to reject; a test that expects the program's own
    // folder choice requires this list to be empty.
    QStringList FFremdeDialoge;
    test::TMeldungsWaechter FMeldungen;
};

// "JPEGs exportieren" ends with the folder in the status line; a book calendar, which is not
// exported, says so instead.
TEST_F(FrmMainAusgabe, JpegExportSaysWhereThePicturesWent)
{
    QAction *jpegs = Action("AcDateiJPEGs");
    ASSERT_TRUE(jpegs->isEnabled());
    jpegs->trigger();
    const QString ordner = ExportOrdner(FFenster->Datei().LayoutName);
    // One picture, because SetUp leaves one month and neither title page nor special page.
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), 1);
    EXPECT_EQ(StatusText().toStdString(),
              ("Die Seiten wurden als JPEG-Dateien gespeichert in: "
               + QDir::toNativeSeparators(ordner))
                  .toStdString());
    EXPECT_TRUE(FMeldungen.Texte.isEmpty()) << FMeldungen.Texte.join(u'\n').toStdString();
    // Where the window leaves the line too short for the folder, the panel's tip shows it whole.
    auto *panel = FFenster->findChild<QWidget *>(QStringLiteral("PnStatus"));
    ASSERT_NE(panel, nullptr);
    FFenster->resize(700, FFenster->height());
    // The new width must have reached the panel before it is measured.
    QApplication::processEvents();
    // Precondition of the tip check: if the text fitted into the panel, a tip showing it whole
    // would prove nothing about the narrow case.
    ASSERT_LT(panel->width(), panel->fontMetrics().horizontalAdvance(StatusText()));
    // The help event is sent directly instead of waiting for the mouse to rest; sendEvent returns
    // after delivery, so the tip's text can be read at once.
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(panel, &tip);
    EXPECT_EQ(QToolTip::text().toStdString(), StatusText().toStdString());
    QToolTip::hideText();

    FFenster->Kalender().Zeitraum().FKalenderArt = kaBuchKalender;
    SetStatusText(QString());
    // The calendar kind was changed directly in the document, so the actions are checked again by
    // hand. The command stays enabled for a book calendar; the refusal comes only when it is
    // triggered.
    FFenster->CheckDokumentActions();
    ASSERT_TRUE(jpegs->isEnabled());
    jpegs->trigger();
    EXPECT_EQ(StatusText().toStdString(), "Buchkalender werden nicht als Bilder exportiert.");
}

// "Export für Druckerei ..." ends with the number of files and their folder in the status line.
TEST_F(FrmMainAusgabe, PrintShopExportSaysHowManyFilesWentWhere)
{
    TKalenderZeitraum &zeitraum = FFenster->Kalender().Zeitraum();
    // Two months instead of the one from SetUp give two pages, hence the two files expected below.
    zeitraum.FZeitraumMonate = 2;
    zeitraum.UpdateKalenderEnde();
    const QString ziel = FOrdner.filePath(QStringLiteral("Druckerei"));
    ASSERT_TRUE(QDir().mkpath(ziel));
    // Answers the folder question with a fixed path and ignores both arguments, so no dialog
    // opens.
    FFenster->OrdnerDialog = [&ziel](const QString &, const QString &) {
        return ziel;
    };
    TFrmDruckExport::ShowModalHook = [](TFrmDruckExport &Form) {
        // The target has to be chosen before the export click inside ExportiereMarkierte.
        Form.findChild<TImgButton *>(QStringLiteral("BtnZielverzeichnis"))->click();
        return ExportiereMarkierte(Form);
    };
    QAction *druckerei = Action("AcDateiDruckerei");
    ASSERT_TRUE(druckerei->isEnabled());
    druckerei->trigger();
    EXPECT_EQ(QDir(ziel).entryList(QDir::Files).size(), 2);
    // The folder was handed over without a final separator, but the message names it with one:
    // ".../Druckerei" is reported as ".../Druckerei/".
    EXPECT_EQ(StatusText().toStdString(),
              ("2 Export-Dateien wurden gespeichert in: "
               + QDir::toNativeSeparators(ziel + QLatin1Char('/')))
                  .toStdString());
}

// One command to try on a full disk. Name becomes part of the test's name, and a null Format
// selects the path without the print-shop form.
struct VollFall
{
    const char *Name;
    const char *Befehl;
    const char *Format; // the print-shop form's format button; none for "JPEGs exportieren"
};

class FrmMainAusgabeVoll
    : public FrmMainAusgabe,
      public ::testing::WithParamInterface<std::tuple<test::TVollArt, VollFall>>
{
};

// A picture export into a folder on a full disk: every older picture there stays whole, nothing
// is left beside them, and the message says why the picture was not written.
TEST_P(FrmMainAusgabeVoll, APictureExportOntoAFullDiskKeepsTheOlderPictures)
{
    const test::TVollArt art = std::get<0>(GetParam());
    const VollFall fall = std::get<1>(GetParam());
    const QString ordner = fall.Format ? FOrdner.filePath(QStringLiteral("Druckerei"))
                                       : ExportOrdner(FFenster->Datei().LayoutName);
    test::TVollerOrdner voll(art, 65536, ordner);
    OPV_VOLLER_ORDNER_ODER_SKIP(voll);
    if (fall.Format) {
        FFenster->OrdnerDialog = [&ordner](const QString &, const QString &) {
            return ordner;
        };
        // Runs once per trigger, so the export with room and the one without take the same steps.
        // The page choice stays as the form offers it, unlike in ExportiereMarkierte.
        TFrmDruckExport::ShowModalHook = [&fall](TFrmDruckExport &Form) {
            Form.findChild<TImgButton *>(QStringLiteral("BtnZielverzeichnis"))->click();
            QTest::mouseClick(Form.findChild<QRadioButton *>(QString::fromLatin1(fall.Format)),
                              Qt::LeftButton);
            Form.setResult(0);
            Form.findChild<TImgButton *>(QStringLiteral("BtnExportieren"))->click();
            return Form.result();
        };
    }
    QAction *befehl = Action(fall.Befehl);
    // The first run has room and only serves to find out which file the command writes; the second
    // run then has to replace that very file.
    befehl->trigger();
    const QStringList dateien = voll.Dateien();
    ASSERT_EQ(dateien.size(), 1) << dateien.join(u'|').toStdString();
    ASSERT_TRUE(FMeldungen.Texte.isEmpty()) << FMeldungen.Texte.join(u'|').toStdString();
    for (const QString &datei : dateien)
        test::WriteFile(voll.Pfad(datei), "ältere Fassung");

    voll.Fuellen();
    befehl->trigger();
    // Room is made again before the first ASSERT, since a failing one leaves the test body at
    // once.
    voll.Leeren();
    ASSERT_EQ(FMeldungen.Texte.size(), 1);
    // The two kinds of full folder fail for different reasons, and the message must name the right
    // one: no space left for Tmpfs, a file growing beyond its limit otherwise.
    const QString grund = art == test::TVollArt::Tmpfs
        ? QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.")
        : QStringLiteral("Die Datei wird größer, als sie werden darf.");
    EXPECT_TRUE(FMeldungen.Texte[0].contains(
        QStringLiteral("\"%1\" kann nicht geschrieben werden.\nGrund: %2")
            .arg(QDir::toNativeSeparators(voll.Pfad(dateien[0])), grund)))
        << FMeldungen.Texte[0].toStdString();
    // The same list as before means that neither a partial file was added nor the older picture
    // removed.
    EXPECT_EQ(voll.Dateien(), dateien);
    for (const QString &datei : dateien)
        EXPECT_EQ(test::ReadFile(voll.Pfad(datei)), QByteArray("ältere Fassung"))
            << datei.toStdString();
}

// Two kinds of full folder times three commands make six tests.
INSTANTIATE_TEST_SUITE_P(
    VollerDatentraeger,
    FrmMainAusgabeVoll,
    ::testing::Combine(::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze),
                       ::testing::Values(VollFall {"JpegExport", "AcDateiJPEGs", nullptr},
                                         VollFall {"DruckereiJpeg", "AcDateiDruckerei", "RBJpeg"},
                                         VollFall {"DruckereiPng", "AcDateiDruckerei", "RBPng"})),
    [](const ::testing::TestParamInfo<std::tuple<test::TVollArt, VollFall>> &info) {
        // Kind and case name together keep the names unique; the command would not do, as both
        // print-shop cases share AcDateiDruckerei.
        std::ostringstream name;
        name << std::get<0>(info.param) << std::get<1>(info.param).Name;
        return name.str();
    });

// The form's folder button opens the program's own folder choice with the form's prompt, as the
// program registers it at start; the chosen folder becomes the target.
TEST_F(FrmMainAusgabe, TheFolderButtonOpensTheProgramsFolderChoice)
{
    // OrdnerDialog is not replaced in this test, so the button takes the way the window itself
    // provides.
    RegisterEditorDialoge();
    const QString ziel = FOrdner.filePath(QStringLiteral("Für die Druckerei"));
    ASSERT_TRUE(QDir().mkpath(ziel));
    QString info;
    bool neuesVerzeichnis = false;
    TDlgSelectDirectory::ShowModalHook = [&](TDlgSelectDirectory &Dialog) {
        info = Dialog.LbInfo->text();
        // isHidden tells whether the button itself was hidden; isVisible would also be false while
        // the dialog is not on screen.
        neuesVerzeichnis = !Dialog.BtnNeu->isHidden();
        Dialog.DirTreeView1->SetDirectory(ziel);
        return int(QDialog::Accepted);
    };
    QString gewaehlt;
    TFrmDruckExport::ShowModalHook = [&gewaehlt](TFrmDruckExport &Form) {
        QTest::mouseClick(Form.findChild<TImgButton *>(QStringLiteral("BtnZielverzeichnis")),
                          Qt::LeftButton);
        gewaehlt = Form.Zielverzeichnis();
        // Cancelling after the folder choice ends the command without an export, which is why the
        // status line must still be empty at the end.
        return int(mrCancel);
    };
    QAction *druckerei = Action("AcDateiDruckerei");
    ASSERT_TRUE(druckerei->isEnabled());
    druckerei->trigger();
    EXPECT_TRUE(FFremdeDialoge.isEmpty()) << FFremdeDialoge.join(u'\n').toStdString();
    EXPECT_EQ(info.toStdString(), "Neues Zielverzeichnis für Export:");
    EXPECT_TRUE(neuesVerzeichnis);
    EXPECT_EQ(gewaehlt.toStdString(), (ziel + QLatin1Char('/')).toStdString());
    EXPECT_TRUE(StatusText().isEmpty()) << "nothing was exported";
}

} // namespace
} // namespace opv
