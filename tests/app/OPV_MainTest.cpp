#include "app/OPV_Main.h"

#include "FensterHeim.h"

#include "app/FeldInspektorFrm.h"
#include "app/LayoutDatei.h"
#include "app/VorlagenSchreiber.h"
#include "base/DateTime.h"
#include "base/MyIniFile.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Feiertage.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "controls/AppInterface.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "controls/MyUpDown.h"
#include "controls/NumUpDown.h"
#include "controls/Preview.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutKalenderZeitraum.h"
#include "document/LayoutSeite.h"
#include "document/ZoomThread.h"
#include "graphics/GPTextures.h"
#include "graphics/OrvPrinters.h"
#include "graphics/Strukturen.h"
#include "output/OPV_DruckenDlg.h"
#include "output/SelectPrinterDlg.h"
#include "support/ImagePixels.h"
#include "support/PrivateCups.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include "controls/LayoutWindow.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace opv {
namespace {

// A data folder of its own, options that show no notices at start, and the shipped template.
class FrmMainTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::RichteFensterProzessEin(); }

    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        FAltOptionen = Optionen();
        QString fehler;
        ASSERT_TRUE(test::RichteFensterHeimEin(FOrdner.path(), VorlagenOrdner(), fehler))
            << fehler.toStdString();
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
        EXPECT_TRUE(test::WarteAufStart(*FFenster));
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
    test::TMeldungsWaechter FMeldungen;
};

// Pixels of two pictures whose channels differ by more than Toleranz (all of them for pictures
// of different sizes).
int64_t AnderePixel(const QImage &A, const QImage &B, int Toleranz)
{
    if (A.size() != B.size())
        return int64_t(std::max(A.width(), B.width())) * std::max(A.height(), B.height());
    int64_t anders = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            const QRgb a = A.pixel(x, y);
            const QRgb b = B.pixel(x, y);
            const int abstand
                = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                            std::abs(qBlue(a) - qBlue(b))});
            anders += abstand > Toleranz ? 1 : 0;
        }
    return anders;
}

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

// The field entries of the object overview, kind by kind.
QStringList UebersichtsEintraege(const TFrmMain &Fenster)
{
    QStringList namen;
    const auto *uebersicht = Fenster.findChild<QTreeView *>(QStringLiteral("TVFelder"));
    if (!uebersicht)
        return namen;
    const QAbstractItemModel *modell = uebersicht->model();
    for (int i = 0; i < modell->rowCount(); ++i)
        for (int k = 0; k < modell->rowCount(modell->index(i, 0)); ++k)
            namen.append(modell->index(k, 0, modell->index(i, 0)).data().toString());
    return namen;
}

QToolButton *Knopf(const TFrmMain &Fenster, const char *Name)
{
    return Fenster.findChild<QToolButton *>(QString::fromLatin1(Name));
}

std::vector<const TFeldKalender *> GitterFelder(const TKalenderSeite &Seite)
{
    std::vector<const TFeldKalender *> felder;
    for (int32_t i = 0; i < Seite.Layers()->Count(); ++i)
        for (const TFeldBasis *feld : Seite.Layers()->GetLayer(i)->Felder())
            if (const auto *gitter = dynamic_cast<const TFeldKalender *>(feld))
                felder.push_back(gitter);
    return felder;
}

// The dates the grid field's last painting entered for its day cells, asked for at every
// millimetre of the field as a mouse click would.
std::set<QDate> ZellDaten(const TFeldKalender &Feld)
{
    std::set<QDate> daten;
    const TGPRectF lage = Feld.OrgRect();
    for (float y = lage.Y; y < lage.Y + lage.Height; y += 10)
        for (float x = lage.X; x < lage.X + lage.Width; x += 10)
            if (const double datum = Feld.GetCellDate({x, y}); datum != 0)
                daten.insert(DateTimeToDate(datum));
    return daten;
}

// Paints the page view as the screen does and checks that the date boxes and every grid field
// of the shown page show the month of Erster: all its days, and no day far from it. A sixth week
// that five rows cannot hold shares its cells with the week before or the first with the week
// after; a click on such a cell finds the other day.
void PruefeGezeigtenMonat(TFrmMain &Fenster, const QDate &Erster, const QString &Weg)
{
    SCOPED_TRACE(
        (Weg + QLatin1Char(' ') + Erster.toString(QStringLiteral("MM.yyyy"))).toStdString());
    Fenster.Preview()->repaint();
    EXPECT_EQ(Fenster.MonatsListe()->currentIndex(), Erster.month() - 1);
    EXPECT_EQ(Fenster.JahrInput()->Value(), Erster.year());
    ASSERT_NE(Fenster.AktKalenderSeite(), nullptr);
    const std::vector<const TFeldKalender *> felder = GitterFelder(*Fenster.AktKalenderSeite());
    ASSERT_FALSE(felder.empty());
    for (const TFeldKalender *feld : felder) {
        const std::set<QDate> daten = ZellDaten(*feld);
        QStringList fehlend;
        for (QDate tag = Erster; tag.month() == Erster.month(); tag = tag.addDays(1))
            if (!daten.contains(tag) && !(tag.day() >= 29 && daten.contains(tag.addDays(-7)))
                && !(tag.day() <= 7 && daten.contains(tag.addDays(7))))
                fehlend.append(tag.toString(Qt::ISODate));
        EXPECT_EQ(fehlend.join(QLatin1Char(' ')).toStdString(), "");
        QStringList fern;
        for (const QDate &datum : daten)
            if (datum < Erster.addDays(-7) || datum >= Erster.addMonths(1).addDays(14))
                fern.append(datum.toString(Qt::ISODate));
        EXPECT_EQ(fern.join(QLatin1Char(' ')).toStdString(), "");
    }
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

namespace {

// Notes whether the main window has been painted (installed on the application).
struct TFensterGemalt : QObject
{
    bool Gemalt = false;
    bool eventFilter(QObject *Objekt, QEvent *Ereignis) override
    {
        if (Ereignis->type() == QEvent::Paint && dynamic_cast<TFrmMain *>(Objekt))
            Gemalt = true;
        return false;
    }
};

} // namespace

// The announcement of new texture packages asks the maker's server, which takes a while: it comes
// once, a moment after the window has painted its first frame, never over a dialog that is open
// then (it waits for the dialog to close), and the started window is its parent.
TEST_F(FrmMainTest, TheTextureAnnouncementWaitsForTheFirstFrameAndAnOpenDialog)
{
    struct TAufruf
    {
        bool NachBild = false;
        bool Gestartet = false;
        bool OhneDialog = false;
        QWidget *Parent = nullptr;
        int32_t Modus = 0;
    };
    for (const bool mitDialog : {false, true}) {
        SCOPED_TRACE(mitDialog ? "a dialog open at the first frame" : "no dialog");
        TFensterGemalt maler;
        qApp->installEventFilter(&maler);
        std::vector<TAufruf> aufrufe;
        SetzeEinstieg(QStringLiteral("TDlgTextureDownload"), [&](TEinstiegsAufruf &Aufruf) {
            aufrufe.push_back({maler.Gemalt, FFenster && FFenster->Gestartet(),
                               QApplication::activeModalWidget() == nullptr, Aufruf.Parent,
                               Aufruf.Modus});
            return false;
        });
        QDialog dialog;
        FFenster = std::make_unique<TFrmMain>(QStringList {QStringLiteral("opv")});
        if (mitDialog)
            FFenster->OnGestartet = [&dialog] {
                dialog.setModal(true);
                dialog.show();
            };
        ASSERT_TRUE(test::WarteAufStart(*FFenster));
        QElapsedTimer uhr;
        uhr.start();
        if (mitDialog) {
            // Beyond the moment the announcement waits after the first frame.
            while (uhr.elapsed() < 2000)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_TRUE(aufrufe.empty());
            dialog.hide();
        }
        while (aufrufe.empty() && uhr.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        SetzeEinstieg(QStringLiteral("TDlgTextureDownload"), {});
        qApp->removeEventFilter(&maler);
        ASSERT_EQ(aufrufe.size(), 1u);
        EXPECT_TRUE(aufrufe[0].NachBild);
        EXPECT_TRUE(aufrufe[0].Gestartet);
        EXPECT_TRUE(aufrufe[0].OhneDialog);
        EXPECT_EQ(aufrufe[0].Parent, FFenster.get());
        EXPECT_EQ(aufrufe[0].Modus, 1);
        FFenster.reset();
    }
}

// The update check of the start asks the maker's server too: it comes once the window has painted
// its first frame, with the window as its parent; an accepted offer ends the program as closing
// the window does, a declined one leaves the window open.
TEST_F(FrmMainTest, TheUpdateCheckComesAfterTheFirstFrameAndAnAcceptedOfferClosesTheWindow)
{
    for (const bool angenommen : {false, true}) {
        SCOPED_TRACE(angenommen ? "offer accepted" : "no offer");
        TFensterGemalt maler;
        qApp->installEventFilter(&maler);
        int aufrufe = 0;
        bool nachBild = false;
        QWidget *parent = nullptr;
        SetzeEinstieg(QStringLiteral("TDlgProgUpdateStart"), [&](TEinstiegsAufruf &Aufruf) {
            ++aufrufe;
            nachBild = maler.Gemalt;
            parent = Aufruf.Parent;
            return angenommen;
        });
        FFenster = std::make_unique<TFrmMain>(QStringList {QStringLiteral("opv")});
        ASSERT_TRUE(test::WarteAufStart(*FFenster));
        QElapsedTimer uhr;
        uhr.start();
        while (aufrufe == 0 && uhr.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        SetzeEinstieg(QStringLiteral("TDlgProgUpdateStart"), {});
        qApp->removeEventFilter(&maler);
        EXPECT_EQ(aufrufe, 1);
        EXPECT_TRUE(nachBild);
        EXPECT_EQ(parent, FFenster.get());
        EXPECT_EQ(FFenster->isVisible(), !angenommen);
        FFenster.reset();
    }
}

// Options that cannot be written when the window goes (a folder with content took the file's
// name, which stops root as well): the user hears why, the window goes all the same.
TEST_F(FrmMainTest, OptionsThatCannotBeWrittenAtTheEndAreToldAndTheWindowGoes)
{
    Starte({QStringLiteral("opv")});
    const QString optionen = OptionsFileName();
    ASSERT_TRUE(QFile::remove(optionen) || !QFile::exists(optionen));
    ASSERT_TRUE(QDir().mkpath(optionen + QStringLiteral("/drin")));
    FMeldungen.Texte.clear();
    FFenster.reset();
    EXPECT_EQ(OptionenDatei(), nullptr);
    QDir(optionen).removeRecursively();
    ASSERT_EQ(FMeldungen.Texte.size(), 1);
    EXPECT_TRUE(FMeldungen.Texte[0].startsWith(
        QStringLiteral("Die Einstellungen des Programms konnten nicht gespeichert werden:\n\n"
                       "Die Datei „%1“ kann nicht geschrieben werden.\nGrund: ")
            .arg(optionen)))
        << FMeldungen.Texte[0].toStdString();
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

// Each way of choosing the month shows that month's grid on the screen, as printing does.
TEST_F(FrmMainTest, EveryWayOfChoosingTheMonthShowsThatMonthsGrid)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    const QDate start(fenster.Kalender().Zeitraum().StartJahr(), 1, 1);
    QToolButton *weiter = Knopf(fenster, "BtnNachher");
    ASSERT_NE(weiter, nullptr);
    for (int32_t i = 0; i < 24; ++i) {
        PruefeGezeigtenMonat(fenster, start.addMonths(i), QStringLiteral(">"));
        weiter->click();
    }

    Knopf(fenster, "BtnAnfang")->click();
    PruefeGezeigtenMonat(fenster, start, QStringLiteral("|<"));
    const QDate mai(start.year(), 5, 1);
    emit fenster.MonatsListe()->activated(4);
    PruefeGezeigtenMonat(fenster, mai, QStringLiteral("Monatsliste"));
    fenster.JahrInput()->SetValue(start.year() + 1);
    PruefeGezeigtenMonat(fenster, mai.addYears(1), QStringLiteral("Jahr"));
    Knopf(fenster, "BtnVorher")->click();
    PruefeGezeigtenMonat(fenster, mai.addYears(1).addMonths(-1), QStringLiteral("<"));
    Knopf(fenster, "BtnHeute")->click();
    const QDate heute = QDate::currentDate();
    PruefeGezeigtenMonat(fenster, QDate(heute.year(), heute.month(), 1), QStringLiteral("Heute"));
    Knopf(fenster, "BtnEnde")->click();
    PruefeGezeigtenMonat(fenster, start.addMonths(11), QStringLiteral(">|"));
    fenster.Action("AcAnzeigeAktualisieren")->trigger();
    PruefeGezeigtenMonat(fenster, start.addMonths(11), QStringLiteral("Strg+A"));
    fenster.TabWechsel(1);
    fenster.TabWechsel(0);
    PruefeGezeigtenMonat(fenster, start.addMonths(11), QStringLiteral("Reiter"));

    // After a zoom change, and once a zoom renderer at work has made the pictures anew.
    ZoomThread().Verzoegerung = std::chrono::milliseconds(0);
    emit fenster.MonatsListe()->activated(2);
    fenster.SetZoom(200);
    fenster.Preview()->repaint();
    QElapsedTimer uhr;
    uhr.start();
    while ((ZoomThread().Waiting() || ZoomThread().Rendering()) && uhr.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    PruefeGezeigtenMonat(fenster, start.addMonths(2), QStringLiteral("Zoom"));
    ZoomThread().Verzoegerung = std::chrono::milliseconds(1000);

    // A layout opened again starts at its first month and steps on from there.
    const QString datei = Optionen().RootPath + QStringLiteral("Layouts/wieder.pvl");
    Antworte(fenster, {datei});
    ASSERT_TRUE(fenster.SaveLayout(true));
    ASSERT_TRUE(fenster.OpenLayout(datei));
    PruefeGezeigtenMonat(fenster, start, QStringLiteral("wieder geöffnet"));
    weiter->click();
    PruefeGezeigtenMonat(fenster, start.addMonths(1), QStringLiteral("wieder geöffnet, >"));
}

// The date boxes follow the shown page however it was reached, not only a click on its tab.
TEST_F(FrmMainTest, TheDateBoxesFollowTheShownPageHoweverItWasReached)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    TKalenderSeite *titel = fenster.Kalender().Titelseite();
    ASSERT_NE(titel, nullptr);
    struct Weg
    {
        const char *Name;
        std::function<void()> Zeige;
    };
    const Weg wege[] = {
        {">",
         [&] {
             Knopf(fenster, "BtnNachher")->click();
         }},
        {"<",
         [&] {
             Knopf(fenster, "BtnVorher")->click();
         }},
        {"|<",
         [&] {
             Knopf(fenster, "BtnAnfang")->click();
         }},
        {">|",
         [&] {
             Knopf(fenster, "BtnEnde")->click();
         }},
        {"Reiter",
         [&] {
             fenster.TabWechsel(0);
         }},
        {"Nachricht",
         [&] {
             fenster.SendMainMessage(WM_SeiteZeigen, fenster.Kalender().GetKalenderSeite(0));
         }},
    };
    for (const Weg &weg : wege) {
        SCOPED_TRACE(weg.Name);
        // Away from the calendar's ends, so that every date button can be pressed.
        emit fenster.MonatsListe()->activated(5);
        fenster.SendMainMessage(WM_SeiteZeigen, titel);
        ASSERT_EQ(fenster.AktKalenderSeite(), titel);
        EXPECT_FALSE(fenster.MonatBox()->isEnabled());
        EXPECT_FALSE(Knopf(fenster, "BtnHeute")->isEnabled());
        weg.Zeige();
        EXPECT_EQ(fenster.AktKalenderSeite(), fenster.Kalender().GetKalenderSeite(0));
        EXPECT_EQ(fenster.Tabs()->TabIndex(), 0);
        EXPECT_TRUE(fenster.MonatBox()->isEnabled());
        EXPECT_TRUE(fenster.JahrInput()->isEnabled());
        EXPECT_TRUE(Knopf(fenster, "BtnHeute")->isEnabled());
    }
}

// In a calendar of weeks the year input moves into the week box, and the week buttons step
// across the turn of the year as the month box's do.
TEST_F(FrmMainTest, TheWeekButtonsStepAcrossTheTurnOfTheYear)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    fenster.Kalender().Zeitraum().FSeitenZeitraum = sz1Woche;
    fenster.Kalender().Zeitraum().FJahresanfang = false;
    fenster.Kalender().Zeitraum().FAnfangWoche = 1;
    fenster.InitAktDatum();
    const int32_t jahr = fenster.Kalender().Zeitraum().StartJahr();
    ASSERT_TRUE(fenster.WocheBox()->isVisible());
    EXPECT_FALSE(fenster.MonatBox()->isVisible());
    EXPECT_TRUE(fenster.JahrInput()->isVisible());
    EXPECT_TRUE(fenster.WocheBox()->isAncestorOf(fenster.JahrInput()));
    TNumUpDown *woche = fenster.WocheInput();
    ASSERT_EQ(woche->Value(), 1);
    // The weeks of a year: 53 in a year that begins or, as a leap year, ends on a Thursday.
    const auto wochen = [](int32_t j) {
        return QDate(j, 12, 28).weekNumber();
    };
    struct Schritt
    {
        bool Vor;
        int32_t Jahr, Woche;
    };
    const Schritt schritte[] = {
        {false, jahr - 1, wochen(jahr - 1)},
        {true, jahr, 1},
        {true, jahr, 2},
        {false, jahr, 1},
    };
    for (const Schritt &schritt : schritte) {
        schritt.Vor ? woche->UpDown()->ClickUp() : woche->UpDown()->ClickDown();
        SCOPED_TRACE(QStringLiteral("%1 %2/%3")
                         .arg(schritt.Vor ? QLatin1Char('+') : QLatin1Char('-'))
                         .arg(schritt.Woche)
                         .arg(schritt.Jahr)
                         .toStdString());
        EXPECT_EQ(CurrentDate().Year, schritt.Jahr);
        EXPECT_EQ(CurrentDate().Week, schritt.Woche);
        EXPECT_EQ(woche->Value(), schritt.Woche);
        EXPECT_EQ(woche->Max(), wochen(schritt.Jahr));
        EXPECT_EQ(fenster.JahrInput()->Value(), schritt.Jahr);
        // The Monday of the week and the Sunday after it.
        int32_t wochenJahr = 0;
        QDate montag(schritt.Jahr, 1, 4);
        montag = montag.addDays(1 - montag.dayOfWeek()).addDays(7 * (schritt.Woche - 1));
        ASSERT_EQ(montag.weekNumber(&wochenJahr), schritt.Woche);
        EXPECT_EQ(fenster.ZeitraumText()->text(),
                  montag.toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(" - ")
                      + montag.addDays(6).toString(QStringLiteral("dd.MM.yy")));
    }
    // From the last week of the year on into the first of the next.
    woche->SetValue(wochen(jahr));
    EXPECT_EQ(CurrentDate().Week, wochen(jahr));
    woche->UpDown()->ClickUp();
    EXPECT_EQ(CurrentDate().Year, jahr + 1);
    EXPECT_EQ(woche->Value(), 1);
    EXPECT_EQ(fenster.JahrInput()->Value(), jahr + 1);
    // Another year keeps the week's number, as far as the year has it.
    woche->SetValue(10);
    fenster.JahrInput()->SetValue(jahr - 1);
    EXPECT_EQ(CurrentDate().Year, jahr - 1);
    EXPECT_EQ(CurrentDate().Week, 10);
    EXPECT_EQ(woche->Value(), 10);
    EXPECT_EQ(woche->Max(), wochen(jahr - 1));
    woche->SetValue(wochen(jahr - 1));
    fenster.JahrInput()->SetValue(jahr);
    EXPECT_EQ(CurrentDate().Week, std::min(wochen(jahr - 1), wochen(jahr)));
    EXPECT_EQ(woche->Value(), CurrentDate().Week);
    fenster.JahrInput()->SetValue(jahr + 1);
    // A week typed as 0 is the first.
    woche->NumEdit()->setText(QStringLiteral("0"));
    EXPECT_EQ(woche->Value(), 1);
    EXPECT_EQ(CurrentDate().Week, 1);
    EXPECT_EQ(CurrentDate().Year, jahr + 1);
}

// A new window fits the screen; a stored place is kept when it lies on the screen, else the
// window is moved (and made smaller) onto it.
TEST_F(FrmMainTest, TheWindowStartsOnTheScreenWhateverPlaceWasStored)
{
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    struct Fall
    {
        const char *Name;
        QRect Gespeichert;
        bool Bleibt;
    };
    const Fall faelle[] = {
        {"keiner", QRect(), false},
        {"ausserhalb", QRect(schirm.right() + 3000, schirm.bottom() + 2000, 500, 400), false},
        {"links oben ausserhalb", QRect(-4000, -3000, 500, 400), false},
        {"zu gross", QRect(schirm.topLeft(), schirm.size() + QSize(400, 300)), false},
        {"auf dem Schirm",
         QRect(schirm.left() + 10, schirm.top() + 20, schirm.width() - 24, schirm.height() - 40),
         true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        OeffneOptionen(OptionsFileName());
        OptionenDatei()->EraseSection(QStringLiteral("FrmMain"));
        if (fall.Gespeichert.isValid()) {
            const QRect &r = fall.Gespeichert;
            for (const auto &[schluessel, wert] :
                 {std::pair {"WinState", 0}, std::pair {"WinLeft", r.left()},
                  std::pair {"WinTop", r.top()}, std::pair {"WinWidth", r.width()},
                  std::pair {"WinHeight", r.height()}})
                OptionenDatei()->WriteInteger(QStringLiteral("FrmMain"),
                                              QString::fromLatin1(schluessel), wert);
        }
        SchliesseOptionen();
        TFrmMain &fenster = Starte({QStringLiteral("opv")});
        const QRect lage = fenster.frameGeometry();
        EXPECT_TRUE(schirm.contains(lage))
            << lage.x() << "," << lage.y() << " " << lage.width() << "x" << lage.height();
        if (fall.Bleibt) {
            EXPECT_EQ(fenster.geometry(), fall.Gespeichert);
        }
        FFenster.reset();
    }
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

// A file the history or the command line names but that is gone: the user is told, the history
// entry goes, and the layout that was open stays.
TEST_F(FrmMainTest, AMissingFileIsNamedAndTheOpenLayoutStays)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv"), QStringLiteral("Gibtsnicht")});
    const QString gibtsnicht = Optionen().RootPath + QStringLiteral("Layouts/Gibtsnicht.pvl");
    ASSERT_EQ(FMeldungen.Texte.size(), 1) << FMeldungen.Texte.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FMeldungen.Texte[0].trimmed(),
              QStringLiteral("Die Layout-Datei\n\"") + gibtsnicht
                  + QStringLiteral("\"\nwurde nicht gefunden!"))
        << FMeldungen.Texte[0].toStdString();
    EXPECT_TRUE(fenster.isVisible());

    OeffneVorlage(fenster);
    const QString ziel = Optionen().RootPath + QStringLiteral("Layouts/Umbenannt.pvl");
    Antworte(fenster, {ziel});
    ASSERT_TRUE(fenster.SaveLayout(true));
    ASSERT_EQ(Optionen().History.value(0), QStringLiteral("Umbenannt"));
    ASSERT_TRUE(QFile::rename(ziel, Optionen().RootPath + QStringLiteral("Layouts/Anders.pvl")));
    const int32_t tabs = int32_t(fenster.Tabs()->Tabs().size());
    FMeldungen.Texte.clear();
    fenster.HistoryMenu()->findChild<QAction *>(QStringLiteral("MIHistory1"))->trigger();
    ASSERT_EQ(FMeldungen.Texte.size(), 1);
    EXPECT_TRUE(FMeldungen.Texte[0].startsWith(QStringLiteral("Die Layout-Datei\n\"") + ziel
                                               + QStringLiteral("\"\nwurde nicht gefunden!")))
        << FMeldungen.Texte[0].toStdString();
    EXPECT_FALSE(Optionen().History.contains(QStringLiteral("Umbenannt")));
    EXPECT_EQ(fenster.Datei().LayoutName, QStringLiteral("Umbenannt"));
    EXPECT_EQ(int32_t(fenster.Tabs()->Tabs().size()), tabs);
}

// A layout file cut short: the message says that the open layout stays, and it does, with all
// that hangs on it: its page as painted (holidays and all), its object overview, its choice of
// holidays and what the next save writes.
TEST_F(FrmMainTest, AFileThatFailsHalfWayLeavesTheOpenLayoutAsItWas)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    const QString gespeichert = Optionen().RootPath + QStringLiteral("Layouts/Offen.pvl");
    Antworte(fenster, {gespeichert});
    ASSERT_TRUE(fenster.SaveLayout(true));
    TPreview *seite = fenster.Preview()->Preview();
    seite->repaint();
    const QImage vorher = seite->grab().toImage();
    auto *uebersicht = fenster.findChild<QTreeView *>(QStringLiteral("TVFelder"));
    ASSERT_NE(uebersicht, nullptr);
    const auto knoten = [&] {
        QStringList namen;
        QAbstractItemModel *modell = uebersicht->model();
        for (int i = 0; i < modell->rowCount(); ++i) {
            namen.append(modell->index(i, 0).data().toString());
            for (int k = 0; k < modell->rowCount(modell->index(i, 0)); ++k)
                namen.append(modell->index(k, 0, modell->index(i, 0)).data().toString());
        }
        return namen;
    };
    const QStringList knotenVorher = knoten();
    ASSERT_FALSE(knotenVorher.isEmpty());

    // The photo template, whose pictures and fields are still being read where it ends.
    const QByteArray foto
        = test::ReadFile(QDir(VorlagenOrdner()).filePath(QStringLiteral("Foto-Wandkalender.pvl")));
    ASSERT_GT(foto.size(), 1000000);
    const QString kaputt = FOrdner.filePath(QStringLiteral("Gekuerzt.pvl"));
    QFile datei(kaputt);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(foto.left(900 * 1024));
    datei.close();
    FMeldungen.Texte.clear();
    Antworte(fenster, {kaputt});
    fenster.Action("AcDateiOeffnen")->trigger();
    ASSERT_EQ(FMeldungen.Texte.size(), 1);
    EXPECT_TRUE(
        FMeldungen.Texte[0].contains(QStringLiteral("Das geöffnete Layout bleibt unverändert.")))
        << FMeldungen.Texte[0].toStdString();
    EXPECT_EQ(fenster.Datei().LayoutName, QStringLiteral("Offen"));

    seite->repaint();
    // As in the first picture of a template: the glyphs of later pictures may differ from the
    // first ones in a few levels at their edges.
    EXPECT_EQ(AnderePixel(seite->grab().toImage(), vorher, 8), 0);
    EXPECT_EQ(knoten(), knotenVorher);
    // Saved again, it is the same file.
    const QByteArray bytesVorher = test::ReadFile(gespeichert);
    ASSERT_TRUE(fenster.SaveLayout(false));
    EXPECT_TRUE(test::ReadFile(gespeichert) == bytesVorher);
}

// A data folder where none can be made, or given without a place: the default takes its place
// and the user is told; nothing is made where the option pointed.
TEST_F(FrmMainTest, AnUnusableDataFolderFallsBackToTheDefaultWithAMessage)
{
    QFile datei(FOrdner.filePath(QStringLiteral("eine Datei")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    const QString unterDatei = datei.fileName() + QStringLiteral("/Daten OPV/");
    const QString relativ = QStringLiteral("Quatsch-OPV/");
    // A relative folder would land beside the test program; here it lands in the test's folder.
    const QString vorher = QDir::currentPath();
    QDir::setCurrent(FOrdner.path());
    for (const QString &wurzel : {unterDatei, relativ}) {
        OeffneOptionen(OptionsFileName());
        Optionen().RootPath = wurzel;
        SpeichereRootPath();
        SpeichereOptionen();
        SchliesseOptionen();
        FMeldungen.Texte.clear();
        TFrmMain &fenster = Starte({QStringLiteral("opv")});
        EXPECT_EQ(Optionen().RootPath, DefaultRootPath());
        EXPECT_TRUE(QDir(DefaultRootPath() + QStringLiteral("Layouts")).exists());
        EXPECT_FALSE(QDir(relativ).exists());
        ASSERT_EQ(FMeldungen.Texte.size(), 1) << wurzel.toStdString();
        EXPECT_TRUE(FMeldungen.Texte[0].contains(QStringLiteral("\"") + wurzel
                                                 + QStringLiteral("\"\nkann nicht angelegt oder "
                                                                  "nicht beschrieben werden!")))
            << FMeldungen.Texte[0].toStdString();
        EXPECT_TRUE(FMeldungen.Texte[0].contains(QStringLiteral("Statt dessen wird das "
                                                                "Datei-Verzeichnis\n\"")
                                                 + DefaultRootPath()))
            << FMeldungen.Texte[0].toStdString();
        EXPECT_TRUE(fenster.isVisible());
        FFenster.reset();
    }
    QDir::setCurrent(vorher);
}

// Saves cut off at an earlier run (the program killed between writing a file's temporary and
// its rename) left the program's temporaries beside the options and the data: the start removes
// them, and nothing of the user's.
TEST_F(FrmMainTest, TheStartRemovesWhatCutOffSavesLeft)
{
    const QString daten = Optionen().RootPath + QStringLiteral("Daten/");
    const QStringList reste
        = {LocalDataFolder() + QStringLiteral(".OPV.opt.opv-Zz99yY"),
           daten + QStringLiteral(".ETermine.pvd3.opv-Ab12Cd"),
           Optionen().RootPath + QStringLiteral("Layouts/.Wand.pvl.opv-q1W2e3")};
    const QStringList nutzer = {daten + QStringLiteral("ETermine.pvd3.backup"),
                                daten + QStringLiteral(".ETermine.pvd3.opv-kurz"),
                                daten + QStringLiteral("Notiz.opv-Ab12Cd")};
    for (const QString &datei : reste + nutzer)
        test::WriteFile(datei, "Inhalt");
    Starte({QStringLiteral("opv")});
    for (const QString &datei : reste)
        EXPECT_FALSE(QFileInfo::exists(datei)) << datei.toStdString();
    for (const QString &datei : nutzer)
        EXPECT_TRUE(QFileInfo::exists(datei)) << datei.toStdString();
}

// A newer template shipped beside the program replaces the older copy in the templates folder
// only when the copy is whole: on a full disk the older one stays.
TEST_F(FrmMainTest, AShippedTemplateThatDoesNotFitKeepsTheOlderCopy)
{
    InitProgPaths(FOrdner.filePath(QStringLiteral("Programm/opv")));
    const QString neu = FOrdner.filePath(QStringLiteral("Programm/Plenvo Vorlagen/Wand.pvl"));
    test::WriteFile(neu, "neuere Vorlage");
    QFile datei(neu);
    ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
    datei.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime);
    datei.close();
    test::TVollerOrdner voll(test::TVollArt::Dateigrenze, 8, TemplatesFolder());
    voll.SchreibeVoll(QStringLiteral("Wand.pvl"), "ältere Vorlage", [this] {
        Starte({QStringLiteral("opv")});
        return true;
    });
    InitProgPaths();
    QFile::remove(TemplatesFolder() + QStringLiteral("Wand.pvl"));
}

// A single click on a file whose preview cannot be read shows no preview and no error; opening
// it gives the layout's own read error.
TEST_F(FrmMainTest, ADamagedPreviewShowsNoneAndOpeningItGivesTheReadError)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    const QString kaputt = FOrdner.filePath(QStringLiteral("Kaputt.pvl"));
    {
        const QByteArray ganz = test::ReadFile(Vorlage());
        QFile datei(kaputt);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        // The head and the start of the preview picture, cut in the middle of it.
        datei.write(ganz.left(200));
    }
    bool vorschauGut = false;
    bool vorschauLeer = false;
    QString fehler;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("ODLayout"));
        auto *vorschau = dialog->findChild<QLabel *>(QStringLiteral("ImgVorschau"));
        EXPECT_NE(vorschau, nullptr);
        if (!vorschau) {
            dialog->reject();
            return;
        }
        try {
            emit dialog->currentChanged(Vorlage());
            vorschauGut = !vorschau->pixmap().isNull();
            emit dialog->currentChanged(kaputt);
            vorschauLeer = vorschau->pixmap().isNull();
        } catch (const std::exception &Fehler) {
            fehler = QString::fromUtf8(Fehler.what());
        }
        dialog->selectFile(kaputt);
        static_cast<QDialog *>(dialog)->accept();
    });
    fenster.Action("AcDateiOeffnen")->trigger();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    EXPECT_TRUE(vorschauGut);
    EXPECT_TRUE(vorschauLeer);
    ASSERT_EQ(FMeldungen.Texte.size(), 1);
    EXPECT_TRUE(FMeldungen.Texte[0].startsWith(
        QStringLiteral("Beim Lesen der Datei \"Kaputt\" trat ein Fehler auf!")))
        << FMeldungen.Texte[0].toStdString();
    EXPECT_TRUE(fenster.Datei().LayoutName.isEmpty());
}

// The template dialog shows its files' sizes whole.
TEST_F(FrmMainTest, TheTemplateDialogShowsTheSizesWhole)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    // The dialog is met as the user meets it: listing the program's templates folder as it opens.
    const QDir vorlagen(TemplatesFolder());
    const QStringList namen = QDir(VorlagenOrdner()).entryList(QDir::Files);
    for (const QString &name : namen)
        QFile::copy(QDir(VorlagenOrdner()).filePath(name), vorlagen.filePath(name));
    const auto aufraeumen = qScopeGuard([&] {
        for (const QString &name : namen)
            QFile::remove(vorlagen.filePath(name));
    });
    int breite = -1;
    int noetig = -1;
    QString groesse;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("ODLayout"));
        auto *liste = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!liste) {
            ADD_FAILURE() << "no list of files";
            dialog->reject();
            return;
        }
        // The files come in the background. Under a heavy load Qt's file model now and then
        // leaves a freshly listed folder empty until its filter is set again, as choosing the
        // file type again does for the user.
        const auto zeilen = [&] { return liste->model()->rowCount(liste->rootIndex()) > 0; };
        if (!QTest::qWaitFor(zeilen, 10000))
            dialog->setNameFilters(dialog->nameFilters());
        EXPECT_TRUE(QTest::qWaitFor(zeilen, 30000));
        QTest::qWait(200);
        const QModelIndex index = liste->model()->index(0, 1, liste->rootIndex());
        groesse = index.data().toString();
        breite = liste->columnWidth(1);
        noetig = static_cast<QAbstractItemView *>(liste)->sizeHintForColumn(1);
        dialog->reject();
    });
    fenster.Action("ACDateiVorlagen")->trigger();
    EXPECT_FALSE(groesse.isEmpty());
    EXPECT_GT(noetig, 0);
    EXPECT_GE(breite, noetig) << groesse.toStdString();
}

// Lets the strip's layouts settle: each pass may post the next layout request.
void LegeAus()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

// In a calendar of weeks the date strip keeps the room of the month box: the place stays in the
// strip's row, no second row opens and the page keeps its height, also in the narrowest window
// whose strip holds the month box and the place in one row.
TEST_F(FrmMainTest, TheWeekBoxTakesNoMoreRoomThanTheMonthBox)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    auto *ort = fenster.findChild<QGroupBox *>(QStringLiteral("GBOrt"));
    ASSERT_NE(ort, nullptr);
    EXPECT_EQ(ort->title(), QStringLiteral("Ort"));
    const auto zeile = [&fenster](const QWidget *Box) {
        return Box->mapTo(&fenster, QPoint(0, 0)).y();
    };
    int breite = 1100;
    const auto probiere = [&](int Breite) {
        fenster.resize(Breite, 780);
        LegeAus();
        return zeile(ort) == zeile(fenster.MonatBox());
    };
    ASSERT_TRUE(probiere(breite));
    while (breite > 500 && probiere(breite - 10))
        breite -= 10;
    ASSERT_TRUE(probiere(breite));
    const int hoehe = fenster.Preview()->height();
    // As a new week calendar field turns the pages into weeks.
    fenster.Kalender().Zeitraum().FSeitenZeitraum = sz1Woche;
    fenster.Kalender().Zeitraum().UpdateKalenderEnde();
    fenster.UpdateLayout();
    fenster.InitAktDatum();
    fenster.ShowAktMonat();
    LegeAus();
    ASSERT_TRUE(fenster.WocheBox()->isVisible());
    EXPECT_FALSE(fenster.ZeitraumText()->text().isEmpty());
    // The period shows whole.
    EXPECT_GE(fenster.ZeitraumText()->width(), fenster.ZeitraumText()->sizeHint().width());
    EXPECT_EQ(zeile(ort), zeile(fenster.WocheBox())) << breite;
    EXPECT_EQ(fenster.Preview()->height(), hoehe) << breite;
}

// The bleed switch is offered only for a layout that has bleeds.
TEST_F(FrmMainTest, TheBleedSwitchShowsOnlyForLayoutsWithBleeds)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    QAction *anschnitte = fenster.Action("AcAnzeigeAnschnitte");
    ASSERT_FALSE(fenster.Kalender().FAnschnitte);
    EXPECT_FALSE(anschnitte->isVisible());
    fenster.Kalender().FAnschnitte = true;
    const QString ziel = Optionen().RootPath + QStringLiteral("Layouts/Anschnitt.pvl");
    Antworte(fenster, {ziel});
    ASSERT_TRUE(fenster.SaveLayout(true));
    fenster.Action("AcDateiNeu")->trigger();
    EXPECT_FALSE(anschnitte->isVisible());
    ASSERT_TRUE(fenster.OpenLayout(QStringLiteral("Anschnitt")));
    EXPECT_TRUE(anschnitte->isVisible());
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
        // The print command's hint is the printer's name: none here, where no printer is found.
        if (action->objectName() != QStringLiteral("AcDateiDrucken")) {
            EXPECT_FALSE(action->statusTip().isEmpty()) << name;
        }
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

// The real window after ">" from January to June of the template's year, side by side.
TEST_F(FrmMainTest, MainWindowMonthsArtifact)
{
    const QString ordner = test::ArtifactsFolder();
    if (ordner.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    fenster.resize(1100, 780);
    OeffneVorlage(fenster);
    const QDate start(fenster.Kalender().Zeitraum().StartJahr(), 1, 1);
    std::vector<QImage> bilder;
    for (int32_t i = 0; i < 6; ++i) {
        if (i > 0)
            Knopf(fenster, "BtnNachher")->click();
        QApplication::processEvents();
        PruefeGezeigtenMonat(fenster, start.addMonths(i), QStringLiteral(">"));
        bilder.push_back(fenster.grab().toImage());
    }
    const QImage reihe = test::ImagesInARow(bilder);
    EXPECT_TRUE(reihe.save(QDir(ordner).filePath(QStringLiteral("main-window-months.png"))));
}

// ---- Starting without a printer -----------------------------------------------------------

class FrmMainErsterStart : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::RichteFensterProzessEin(); }
};

// A fresh home and no print server to reach: after the warning the program goes on to its main
// window, with the printer's functions off.
TEST_F(FrmMainErsterStart, WithoutAPrinterTheWarningLeadsOnToTheMainWindow)
{
    QString ausgabe;
    EXPECT_TRUE(test::RunTestInChild(
        QStringLiteral("FrmMainErsterStart.DISABLED_OhneDruckerImKind"),
        {{QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent-opv/cups.sock")}}, ausgabe))
        << ausgabe.toStdString();
}

// The half of the test above that starts the window in the running program's loop.
TEST_F(FrmMainErsterStart, DISABLED_OhneDruckerImKind)
{
    ASSERT_FALSE(QFileInfo::exists(OptionsFileName()));
    ASSERT_EQ(DruckerOderNichts(), nullptr);
    test::TMeldungsWaechter meldungen;
    std::unique_ptr<TFrmMain> fenster;
    QTimer::singleShot(0, [&fenster] {
        fenster = std::make_unique<TFrmMain>(QStringList {QStringLiteral("opv")});
        fenster->OnGestartet = [] {
            QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
        };
    });
    QTimer::singleShot(30000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 7);
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(fenster->Gestartet());
    EXPECT_TRUE(fenster->isVisible());
    ASSERT_FALSE(meldungen.Texte.isEmpty());
    EXPECT_TRUE(meldungen.Texte[0].startsWith(
        QStringLiteral("Das Programm konnte keinen installierten Drucker\n")))
        << meldungen.Texte[0].toStdString();
    EXPECT_FALSE(fenster->Action("AcDateiDrucken")->isEnabled());
    EXPECT_FALSE(fenster->Action("AcDruckerEinrichten")->isEnabled());
    // The print command's hint names the printer: none.
    EXPECT_EQ(fenster->Action("AcDateiDrucken")->statusTip(), QString());
    EXPECT_EQ(fenster->DruckBefehle(), nullptr);
    // Once the window shows, closing it ends the program as usual.
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
    fenster.reset();
}

// ---- With a print system of our own -------------------------------------------------------

// Two queues of the generic PDF driver, whose own paper is Letter; the window runs in a child
// that sees only them.
class FrmMainCups : public ::testing::Test
{
protected:
    void ImKind(const char *Fall)
    {
        QString fehler;
        ASSERT_TRUE(FCups.Start(fehler)) << fehler.toStdString();
        for (const char *queue : {"Erster", "Zweiter"})
            ASSERT_TRUE(FCups.AddQueue(QString::fromLatin1(queue), queue[0] == 'E', fehler))
                << fehler.toStdString();
        QString ausgabe;
        EXPECT_TRUE(test::RunTestInChild(QStringLiteral("FrmMainCupsChild.DISABLED_")
                                             + QString::fromLatin1(Fall),
                                         {{QStringLiteral("CUPS_SERVER"), FCups.Socket}}, ausgabe))
            << ausgabe.toStdString();
    }
    test::PrivateCups FCups;
};

TEST_F(FrmMainCups, ALetterDefaultPrinterMarksOnlyTheStripsOfAnA4Layout)
{
    ImKind("NurStreifen");
}

TEST_F(FrmMainCups, ATemplateOrALayoutWithAMissingPrinterAsksForThePrinter)
{
    ImKind("DruckerWahl");
}

// With printers installed, the print button's menu offers the other printer above its fixed items,
// and the print command's hint names the printer it prints on.
TEST_F(FrmMainCups, ThePrintButtonsMenuAndHintNameThePrinters)
{
    ImKind("DruckerMenue");
}

// The overview names the text fields by what they show on the page shown: printing runs through
// every month of the calendar, and afterwards the entries name the month shown again, not the
// last one printed.
TEST_F(FrmMainCups, AfterPrintingTheOverviewNamesTheMonthShown)
{
    ImKind("UebersichtNachDruck");
}

class FrmMainCupsChild : public FrmMainTest
{
protected:
    void TearDown() override
    {
        TDlgSelectPrinter::ShowModalHook = {};
        FrmMainTest::TearDown();
        // The printer and its dialog go before the application does.
        FreeDlgDrucken();
        FreeSharedPrinter();
    }
};

bool Gelb(QRgb Pixel)
{
    return qRed(Pixel) > 220 && qGreen(Pixel) > 220 && qBlue(Pixel) < 60;
}

// Yellow pixels of the unprintable marks in the part of the picture the sheet rectangle covers,
// and all pixels there.
std::pair<int64_t, int64_t> GelbeImBlatt(const QImage &Bild, const TRect &Blatt)
{
    const QRect teil
        = QRect(QPoint(Blatt.Left, Blatt.Top), QPoint(Blatt.Right - 1, Blatt.Bottom - 1))
              .intersected(Bild.rect());
    int64_t gelb = 0;
    for (int y = teil.top(); y <= teil.bottom(); ++y)
        for (int x = teil.left(); x <= teil.right(); ++x)
            gelb += Gelb(Bild.pixel(x, y)) ? 1 : 0;
    return {gelb, int64_t(teil.width()) * teil.height()};
}

TEST_F(FrmMainCupsChild, DISABLED_NurStreifen)
{
    TPrinter *drucker = DruckerOderNichts();
    ASSERT_NE(drucker, nullptr);
    ASSERT_EQ(drucker->PrinterName(), QStringLiteral("Erster"));
    // The queue's own paper is Letter, no DIN sheet.
    ASSERT_EQ(drucker->SheetSize(), ssUnknown);
    TDlgSelectPrinter::ShowModalHook = [](TDlgSelectPrinter &) {
        return 1;
    };
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    fenster.resize(1700, 1250);
    OeffneVorlage(fenster);
    ASSERT_EQ(fenster.Kalender().KalenderFormat(), kfDIN_A4_Querformat);
    EXPECT_EQ(drucker->SheetSize(), ssDIN_A4);
    fenster.SetZoom(50);
    QApplication::processEvents();
    TPreview *seite = fenster.Preview()->Preview();
    const QImage bild = seite->grab().toImage();
    const auto [gelb, alle] = GelbeImBlatt(bild, seite->SheetRectToWinRect(Rect(0, 0, 2970, 2100)));
    ASSERT_GT(alle, 100000);
    // The strips of the generic driver's A4 (6.35 and 12.7 mm) are about a sixth of the sheet;
    // the whole sheet marked would be most of it.
    EXPECT_GT(double(gelb) / double(alle), 0.03) << gelb << " von " << alle;
    EXPECT_LT(double(gelb) / double(alle), 0.3) << gelb << " von " << alle;
    const auto [gelbMitte, mitte]
        = GelbeImBlatt(bild, seite->SheetRectToWinRect(Rect(1185, 750, 1785, 1350)));
    EXPECT_GT(mitte, 1000);
    EXPECT_EQ(gelbMitte, 0);
    if (const QString ordner = test::ArtifactsFolder(); !ordner.isEmpty())
        bild.save(QDir(ordner).filePath(QStringLiteral("main-window-letter-printer-a4.png")));
}

TEST_F(FrmMainCupsChild, DISABLED_DruckerMenue)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    ASSERT_EQ(SharedPrinter().PrinterName(), QStringLiteral("Erster"));
    QAction *drucken = fenster.Action("AcDateiDrucken");
    EXPECT_EQ(drucken->statusTip(), QStringLiteral("Erster"));
    EXPECT_EQ(drucken->toolTip(), QStringLiteral("Erster"));
    auto *menu = fenster.findChild<QMenu *>(QStringLiteral("PMDrucken"));
    ASSERT_NE(menu, nullptr);
    QStringList eintraege;
    for (const QAction *eintrag : menu->actions())
        eintraege.append(eintrag->isSeparator() ? QStringLiteral("-") : eintrag->text());
    EXPECT_EQ(eintraege,
              (QStringList {QStringLiteral("Drucken auf Zweiter"), QStringLiteral("-"),
                            QStringLiteral("Drucker &auswählen/einrichten...")}));
    if (const QString ordner = test::ArtifactsFolder(); !ordner.isEmpty()) {
        menu->popup(fenster.mapToGlobal(QPoint(40, 40)));
        QApplication::processEvents();
        menu->grab().save(QDir(ordner).filePath(QStringLiteral("main-window-print-menu.png")));
        menu->hide();
    }
}

TEST_F(FrmMainCupsChild, DISABLED_UebersichtNachDruck)
{
    TDlgSelectPrinter::ShowModalHook = [](TDlgSelectPrinter &) {
        return 1;
    };
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    // March is shown; the run prints January to December.
    Knopf(fenster, "BtnNachher")->click();
    Knopf(fenster, "BtnNachher")->click();
    ASSERT_EQ(CurrentDate().Month, 3);
    int gedruckt = 0;
    TDlgDrucken::ShowModalHook = [&gedruckt](TDlgDrucken &Dialog) {
        ++gedruckt;
        Dialog.setResult(0);
        Dialog.BtnDrucken->click();
        return Dialog.result();
    };
    fenster.Action("AcDateiDrucken")->trigger();
    TDlgDrucken::ShowModalHook = {};
    ASSERT_EQ(gedruckt, 1);
    EXPECT_EQ(CurrentDate().Month, 3);
    EXPECT_EQ(UebersichtsEintraege(fenster).filter(QStringLiteral(" 2027")),
              QStringList {QStringLiteral("März 2027")});
}

TEST_F(FrmMainCupsChild, DISABLED_DruckerWahl)
{
    QStringList seiten;
    QStringList fehlende;
    QString wahl = QStringLiteral("Zweiter");
    TDlgSelectPrinter::ShowModalHook = [&](TDlgSelectPrinter &Dialog) {
        seiten.append(Dialog.Seiten->currentWidget()->objectName());
        fehlende.append(Dialog.TxtDruckerName->text());
        Dialog.CBDrucker->setCurrentIndex(Dialog.CBDrucker->findText(wahl));
        return 1;
    };
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    EXPECT_TRUE(seiten.isEmpty());
    OeffneVorlage(fenster);
    EXPECT_EQ(seiten, QStringList {QStringLiteral("Vorlage")});
    EXPECT_EQ(fenster.Kalender().FSelDrucker, QStringLiteral("Zweiter"));
    EXPECT_EQ(SharedPrinter().PrinterName(), QStringLiteral("Zweiter"));
    EXPECT_TRUE(LayoutGeaendert());

    fenster.Kalender().FSelDrucker = QStringLiteral("Verschwunden");
    Antworte(fenster, {Optionen().RootPath + QStringLiteral("Layouts/Verloren.pvl")});
    ASSERT_TRUE(fenster.SaveLayout(true));
    EXPECT_FALSE(LayoutGeaendert());
    wahl = QStringLiteral("Erster");
    ASSERT_TRUE(fenster.OpenLayout(QStringLiteral("Verloren")));
    EXPECT_EQ(seiten, (QStringList {QStringLiteral("Vorlage"), QStringLiteral("Layout")}));
    EXPECT_EQ(fehlende.last(), QStringLiteral("\"Verschwunden\""));
    EXPECT_EQ(fenster.Kalender().FSelDrucker, QStringLiteral("Erster"));
    EXPECT_EQ(SharedPrinter().PrinterName(), QStringLiteral("Erster"));
    EXPECT_TRUE(LayoutGeaendert());

    // Its printer there, the layout opens without a question.
    ASSERT_TRUE(fenster.SaveLayout(false));
    ASSERT_TRUE(fenster.OpenLayout(QStringLiteral("Verloren")));
    EXPECT_EQ(seiten.size(), 2);
    EXPECT_FALSE(LayoutGeaendert());
}

// The page view right after a template opened, and after a month forward and back, which makes
// every field's picture again: the first painting already shows what a fresh one shows (the
// holidays of the year among it). The glyphs Qt draws first at a size may differ from those it
// draws from its cache later by a few levels in their edges; a missing holiday bar or colour is
// far more.
void PruefeErstenBlick(TFrmMain &Fenster, const char *Artefakt = nullptr)
{
    QApplication::processEvents();
    TPreview *seite = Fenster.Preview()->Preview();
    const QImage erst = seite->grab().toImage();
    if (const QString ordner = test::ArtifactsFolder(); Artefakt && !ordner.isEmpty())
        erst.save(QDir(ordner).filePath(QString::fromLatin1(Artefakt)));
    Fenster.findChild<QToolButton *>(QStringLiteral("BtnNachher"))->click();
    QApplication::processEvents();
    Fenster.findChild<QToolButton *>(QStringLiteral("BtnVorher"))->click();
    QApplication::processEvents();
    ASSERT_EQ(CurrentDate().Month, 1);
    const QImage frisch = seite->grab().toImage();
    ASSERT_EQ(erst.size(), frisch.size());
    EXPECT_EQ(AnderePixel(erst, frisch, 8), 0)
        << "Pixel, die erst nach einem Seitenwechsel stimmen";
}

// A print package read in place of the layout shows the page it was made from, holidays and all.
TEST_F(FrmMainTest, APrintPackageShowsThePageItWasMadeFrom)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    TPreview *seite = fenster.Preview()->Preview();
    seite->repaint();
    const QImage vorher = seite->grab().toImage();
    const QString paket = FOrdner.filePath(QStringLiteral("wand.pvp"));
    Antworte(fenster, {paket});
    fenster.Action("AcDateiAufbereiten")->trigger();
    ASSERT_TRUE(QFile::exists(paket));
    fenster.Action("AcDateiNeu")->trigger();
    SetLayoutGeaendert(false);
    Antworte(fenster, {paket});
    fenster.Action("AcDateiDruckdatei")->trigger();
    ASSERT_TRUE(DruckdateiGeladen());
    seite->repaint();
    const QImage nachher = seite->grab().toImage();
    ASSERT_EQ(nachher.size(), vorher.size());
    EXPECT_EQ(AnderePixel(nachher, vorher, 8), 0);
    // The next new layout gives the user's own data back.
    fenster.Action("AcDateiNeu")->trigger();
    EXPECT_FALSE(DruckdateiGeladen());
}

TEST_F(FrmMainTest, TheFirstPaintOfAnOpenedTemplateShowsWhatAFreshOneShows)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    PruefeErstenBlick(fenster);
}

TEST_F(FrmMainCups, TheFirstPaintOfAnOpenedTemplateShowsItsHolidaysWithAPrinterToo)
{
    ImKind("ErsterBlick");
}

TEST_F(FrmMainCups, MainWindowTemplateOpenArtifact)
{
    if (test::ArtifactsFolder().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    ImKind("ErsterBlickArtefakt");
}

TEST_F(FrmMainCupsChild, DISABLED_ErsterBlick)
{
    TFrmMain *offen = nullptr;
    // The printer question is a window of its own: the page view paints while it is open.
    TDlgSelectPrinter::ShowModalHook = [&offen](TDlgSelectPrinter &) {
        if (offen)
            offen->Preview()->Preview()->repaint();
        return 1;
    };
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    offen = &fenster;
    OeffneVorlage(fenster);
    PruefeErstenBlick(fenster);
}

TEST_F(FrmMainCupsChild, DISABLED_ErsterBlickArtefakt)
{
    TDlgSelectPrinter::ShowModalHook = [](TDlgSelectPrinter &) {
        return 1;
    };
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    PruefeErstenBlick(fenster, "main-window-template-open.png");
}

// "Änderungen speichern?" is answered by the buttons' letters alone, typed as the user types
// them into the window: "j" saves, "n" goes on without saving, "a" stays.
TEST_F(FrmMainTest, TheQuestionToSaveTheChangesTakesTheButtonsLetters)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    const struct
    {
        Qt::Key Taste;
        bool Gespeichert;
        bool Weiter; // the opening goes on and asks for its file
    } faelle[] = {{Qt::Key_N, false, true}, {Qt::Key_A, false, false}, {Qt::Key_J, true, true}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(QKeySequence(fall.Taste).toString().toStdString());
        const QString datei
            = FOrdner.filePath(QStringLiteral("Gespeichert-%1.pvl").arg(int(fall.Taste)));
        SetLayoutGeaendert(true);
        FFragen.clear();
        // Saving asks for the name; the opening's own question is left unanswered.
        Antworte(fenster,
                 fall.Gespeichert ? QStringList {datei, QString()} : QStringList {QString()});
        QString titel;
        QStringList knoepfe;
        bool offen = false;
        // The key answers the question, not the watcher's click.
        FMeldungen.Antwortet = false;
        QTimer::singleShot(0, [&] {
            auto *frage = qobject_cast<TExtDlgWindow *>(QApplication::activeModalWidget());
            if (!frage) {
                ADD_FAILURE() << "no question shown";
                FMeldungen.Antwortet = true;
                return;
            }
            titel = frage->windowTitle();
            for (const TImgButton *knopf : frage->findChildren<TImgButton *>())
                knoepfe.append(knopf->text());
            QTest::keyClick(frage->windowHandle(), fall.Taste);
            offen = !QTest::qWaitFor([frage] { return !frage->isVisible(); }, 2000);
            if (offen)
                frage->done(mrCancel);
            FMeldungen.Antwortet = true;
        });
        fenster.Action("AcDateiOeffnen")->trigger();
        EXPECT_EQ(titel, QStringLiteral("Änderungen speichern?"));
        EXPECT_EQ(knoepfe,
                  QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein"),
                               QStringLiteral("&Abbrechen")}));
        EXPECT_FALSE(offen);
        EXPECT_EQ(QFileInfo::exists(datei), fall.Gespeichert);
        // Saving asks for the name first; opening then asks for its file, which is not given.
        EXPECT_EQ(FFragen.size(), (fall.Gespeichert ? 1 : 0) + (fall.Weiter ? 1 : 0));
        EXPECT_EQ(LayoutGeaendert(), !fall.Weiter);
    }
}

// The overview names the text fields by what they show on the page shown: it follows the month
// steps, and after an export, which runs through every month of the calendar, it names the month
// shown again, not the last one exported.
TEST_F(FrmMainTest, TheOverviewNamesTheTextFieldsByTheMonthShown)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    // The template counts as changed: the export asks first, and goes on without saving.
    FMeldungen.Knoepfe = {QStringLiteral("Btn2")};
    ASSERT_EQ(CurrentDate().Month, 1);
    const auto monatsText = [&fenster] {
        return UebersichtsEintraege(fenster).filter(QStringLiteral(" 2027"));
    };
    EXPECT_EQ(monatsText(), QStringList {QStringLiteral("Januar 2027")});
    const struct
    {
        const char *Knopf;
        const char *Text;
    } schritte[] = {{"BtnNachher", "Februar 2027"}, {"BtnEnde", "Dezember 2027"},
                    {"BtnVorher", "November 2027"}, {"BtnAnfang", "Januar 2027"},
                    {"BtnNachher", "Februar 2027"}, {"BtnNachher", "März 2027"}};
    for (const auto &schritt : schritte) {
        Knopf(fenster, schritt.Knopf)->click();
        EXPECT_EQ(monatsText(), QStringList {QString::fromUtf8(schritt.Text)}) << schritt.Knopf;
    }
    const QStringList vorher = UebersichtsEintraege(fenster);
    FMeldungen.Texte.clear();
    fenster.Action("AcDateiShopbilder")->trigger();
    ASSERT_FALSE(QDir(Optionen().RootPath + QStringLiteral("Exports/"))
                     .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
                     .isEmpty())
        << FMeldungen.Texte.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(CurrentDate().Month, 3);
    EXPECT_EQ(UebersichtsEintraege(fenster), vorher);
}

// The selection belongs to the page shown: on the title page a field of the calendar page is no
// longer selected, and the status line says so; back on the calendar page it can be chosen again.
TEST_F(FrmMainTest, ASelectionOfAnotherPageEndsWhenThePageChanges)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    OeffneVorlage(fenster);
    TKalenderSeite *seite = fenster.AktKalenderSeite();
    ASSERT_NE(seite, nullptr);
    const std::vector<const TFeldKalender *> gitter = GitterFelder(*seite);
    ASSERT_FALSE(gitter.empty());
    auto *feld = const_cast<TFeldKalender *>(gitter.front());
    // A click into the grid field selects it.
    TPreview *vorschau = fenster.Preview()->Preview();
    const TGPRectF lage = feld->WinRect();
    const TRect r = vorschau->SheetRectToWinRect(
        Rect(int32_t(lage.X + lage.Width / 2), int32_t(lage.Y + lage.Height / 2),
             int32_t(lage.X + lage.Width / 2) + 1, int32_t(lage.Y + lage.Height / 2) + 1));
    QTest::mouseMove(vorschau, QPoint(r.Left, r.Top));
    QTest::mouseClick(vorschau, Qt::LeftButton, {}, QPoint(r.Left, r.Top));
    ASSERT_EQ(AktFeld(), feld);
    EXPECT_TRUE(StatusText().contains(QStringLiteral("Kalenderfeld")))
        << StatusText().toStdString();
    // Another month shows the same calendar page: the selection stays.
    Knopf(fenster, "BtnNachher")->click();
    ASSERT_EQ(fenster.AktKalenderSeite(), seite);
    EXPECT_EQ(AktFeld(), feld);
    const TSeitenTabs tabs = fenster.Kalender().CreateTabs();
    int32_t titel = -1;
    for (size_t i = 0; i < tabs.size(); ++i)
        if (fenster.Kalender().GetSeiteVonIndex(tabs[i].SeitenIndex)
            == fenster.Kalender().Titelseite())
            titel = int32_t(i);
    ASSERT_GE(titel, 0);
    fenster.Tabs()->SetTabIndex(titel);
    ASSERT_EQ(fenster.AktKalenderSeite(), fenster.Kalender().Titelseite());
    EXPECT_EQ(AktFeld(), nullptr);
    EXPECT_FALSE(feld->Selected());
    EXPECT_FALSE(StatusText().contains(QStringLiteral("Kalenderfeld")))
        << StatusText().toStdString();
    EXPECT_FALSE(fenster.Action("AcEditDelete")->isEnabled());
}

// The object overview docks beside the page view with the shown page's layers, and its hints
// pass the text pool: "~" breaks the line.
TEST_F(FrmMainTest, TheOverviewDocksWithTheLayersAndHintsPassTheTextPool)
{
    TFrmMain &fenster = Starte({QStringLiteral("opv")});
    QWidget *panel = fenster.FeldInspektorPanel();
    ASSERT_NE(fenster.FeldInspektor(), nullptr);
    EXPECT_EQ(fenster.FeldInspektor()->parentWidget(), panel);
    EXPECT_TRUE(fenster.FeldInspektor()->isVisible());
    ASSERT_NE(AktLayers(), nullptr);
    TLayerFrame *frame = AktLayers()->AktLayer()->Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(fenster.FeldInspektor()->isAncestorOf(frame->Widget()));

    auto *knopf = fenster.FeldInspektor()->findChild<QWidget *>(QStringLiteral("BtnLayerUp"));
    ASSERT_NE(knopf, nullptr);
    QHelpEvent hilfe(QEvent::ToolTip, QPoint(4, 4), knopf->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(knopf, &hilfe);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Ebene eins höher\nverschieben"));
    knopf->setToolTip(QStringLiteral("#Hilfe"));
    QCoreApplication::sendEvent(knopf, &hilfe);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Zeigt Hilfe an"));
    QToolTip::hideText();
}

} // namespace
} // namespace opv
