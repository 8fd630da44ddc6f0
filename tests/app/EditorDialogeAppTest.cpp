// The main window's own dialogs at start and behind their commands.
#include "FensterHeim.h"
#include "controls/ImgButtons.h"
#include "controls/LayoutWindow.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "dialogs/editor/EditorDialoge.h"
#include "dialogs/editor/OPV_FarbschemaDlg.h"
#include "dialogs/editor/OPV_LayoutSeiteDlg.h"
#include "document/ColorScheme.h"
#include "document/LayoutSeite.h"
#include "document/LayoutVorlagen.h"
#include "output/BereichLayoutDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>

namespace opv {
namespace {

// The entry points the tests answer around a start. TearDown gives each an empty handler again.
const char *const StartEinstiege[] = {"TFrmWillkommen", "TDlgDatenVerzeichnis"};

// Each test runs a whole main window on a home of its own in a temporary folder. Handlers for the
// start dialogs and options in the file have to be in place before Starte, because the start uses
// them. The ShowModalHook functions are needed only when a command opens its dialog. Handlers,
// hooks, options and the changed mark outlive a test, so TearDown puts them all back.
class EditorDialogeApp : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::RichteFensterProzessEin(); }
    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        // Copied before the home is set up, so that TearDown gives back the state from before the
        // test.
        FAltOptionen = Optionen();
        QString fehler;
        ASSERT_TRUE(test::RichteFensterHeimEin(
            FOrdner.path(), FOrdner.filePath(QStringLiteral("Vorlagen")), fehler))
            << fehler.toStdString();
    }
    void TearDown() override
    {
        // The window goes first, while the dialogs and options it may still use exist. The
        // handlers and hooks must go too: several hold references to local variables of a test
        // body that has already ended.
        FFenster.reset();
        for (const char *name : StartEinstiege)
            SetzeEinstieg(QString::fromLatin1(name), {});
        for (const char *name : {"TDlgFarbschema", "TDlgGitterlinien", "TDlgFuehrungslinien",
                                 "TDlgLayoutSeite", "TFrmInfobox", "TDlgSelectDirectory"})
            SetzeEinstieg(QString::fromLatin1(name), {});
        TDlgFarbschema::ShowModalHook = {};
        TDlgLayoutSeite::ShowModalHook = {};
        TDlgBereichLayout::ShowModalHook = {};
        // The kept area dialog goes before the application does, as the program frees it.
        FreeDlgBereichLayout();
        FreeEditorDialoge();
        SetLayoutGeaendert(false);
        Optionen() = FAltOptionen;
    }
    // Options as the next start reads them from the file.
    static void SetzeOptionen(const std::function<void(TOptionen &)> &Setze)
    {
        // The change must fall between opening and saving to reach the file.
        OeffneOptionen(OptionsFileName());
        Setze(Optionen());
        SpeichereOptionen();
        SchliesseOptionen();
    }
    // The page view paints its fields in slices: until they are all there.
    void Warte()
    {
        QElapsedTimer uhr;
        uhr.start();
        // Always runs the full two seconds, as nothing here reports the end of painting.
        // processEvents returns once the queue is empty or after 50 ms, so the clock is read
        // often.
        while (uhr.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        // repaint draws at once instead of queueing an update, so a picture grabbed next shows the
        // current state.
        FFenster->Preview()->repaint();
    }
    void Starte()
    {
        // The list holds only the program name, so no layout is named on the command line. The
        // constructor alone does not finish the start; the test continues after WarteAufStart.
        FFenster = std::make_unique<TFrmMain>(QStringList {QStringLiteral("opv")});
        ASSERT_TRUE(test::WarteAufStart(*FFenster));
    }

    // Declared before the window and so destroyed after it: the folder is deleted last.
    QTemporaryDir FOrdner;
    TOptionen FAltOptionen;
    std::unique_ptr<TFrmMain> FFenster;
};

TEST_F(EditorDialogeApp, AFreshStartAsksForTheDataFolderAndThenWelcomes)
{
    // Both handlers write to this one list, so the comparison checks their order and that each ran
    // exactly once.
    QStringList ablauf;
    // The slash at the end matters: "Layouts" is appended directly to this path below.
    const QString gewaehlt = FOrdner.filePath(QStringLiteral("Meine Kalender/"));
    QString vorgeschlagen;
    SetzeEinstieg(QStringLiteral("TDlgDatenVerzeichnis"), [&](TEinstiegsAufruf &Aufruf) {
        ablauf.append(QStringLiteral("Datenverzeichnis"));
        vorgeschlagen = Aufruf.Ordner;
        QDir().mkpath(gewaehlt);
        Aufruf.Ergebnis = gewaehlt;
        return true;
    });
    // A value the options are not given here, so the check for 1 fails if the welcome never ran.
    int32_t gemerkt = -1;
    SetzeEinstieg(QStringLiteral("TFrmWillkommen"), [&](TEinstiegsAufruf &Aufruf) {
        ablauf.append(QStringLiteral("Willkommen"));
        gemerkt = Aufruf.Modus;
        // No layout was saved yet: there is no last file to offer.
        EXPECT_TRUE(Aufruf.Ergebnis.isEmpty());
        // The mode travels both ways: the stored 1 arrives in Modus, and the 2 set here must end
        // up in ProgrammStart.
        Aufruf.Modus = 2;
        return true;
    });
    SetzeOptionen([](TOptionen &O) { O.ProgrammStart = 1; });
    Starte();
    EXPECT_EQ(ablauf,
              QStringList({QStringLiteral("Datenverzeichnis"), QStringLiteral("Willkommen")}));
    EXPECT_EQ(vorgeschlagen, FOrdner.path() + QStringLiteral("/Daten OPV/"));
    EXPECT_EQ(Optionen().RootPath, gewaehlt);
    // The handler made only the chosen folder; the subfolder has to come from the start itself.
    EXPECT_TRUE(QFileInfo(gewaehlt + QStringLiteral("Layouts")).isDir());
    EXPECT_EQ(gemerkt, 1);
    EXPECT_EQ(Optionen().ProgrammStart, 2);
    EXPECT_TRUE(FFenster->isVisible());
}

TEST_F(EditorDialogeApp, TheWelcomeOpensTheLastFileAndAFailedOneLeavesANewDocument)
{
    for (const bool vorhanden : {true, false}) {
        SCOPED_TRACE(vorhanden);
        const QString vorlage
            = FOrdner.filePath(QStringLiteral("Vorlagen/Wandkalender A4 quer.pvl"));
        const QString datei = FOrdner.filePath(QStringLiteral("Letzter.pvl"));
        // QFile::copy does not overwrite an existing file, and in the second round the copy from
        // the first would still be there.
        QFile::remove(datei);
        // The last file of the history, or one that is gone.
        if (vorhanden) {
            ASSERT_TRUE(QFile::copy(vorlage, datei));
        }
        // The history keeps names without the four characters of ".pvl": "Letzter.pvl" is stored
        // as "Letzter", yet the welcome must be offered the full name.
        SetzeOptionen([&](TOptionen &O) { O.History = {datei.chopped(4)}; });
        QString angeboten;
        SetzeEinstieg(QStringLiteral("TFrmWillkommen"), [&](TEinstiegsAufruf &Aufruf) {
            angeboten = Aufruf.Ergebnis;
            Aufruf.Modus = 0;
            return true;
        });
        test::TMeldungsWaechter meldungen;
        Starte();
        EXPECT_EQ(angeboten, vorhanden ? datei : QString());
        EXPECT_NE(FFenster->Kalender().FKalenderFormat, kfUnbekannt);
        EXPECT_EQ(FFenster->isVisible(), true);
        // Without this, the next Starte would build the second window before the assignment
        // destroyed the first.
        FFenster.reset();
    }
}

TEST_F(EditorDialogeApp, TheColourSchemeCommandRecoloursThePage)
{
    Starte();
    RegisterEditorDialoge();
    QAction *befehl = FFenster->findChild<QAction *>(QStringLiteral("AcLayoutFarbschema"));
    ASSERT_NE(befehl, nullptr);
    ASSERT_TRUE(befehl->isEnabled());
    ASSERT_TRUE(FFenster->OpenLayout(
        FOrdner.filePath(QStringLiteral("Vorlagen/Wandkalender A4 quer.pvl"))));
    Warte();
    const QImage vorher = FFenster->Preview()->grab().toImage();
    TDlgFarbschema::ShowModalHook = [](TDlgFarbschema &D) {
        if (!D.CBUseSchema->isChecked())
            D.CBUseSchema->click();
        // A click toggles, so only unchecked boxes are clicked; a name that is not found is passed
        // over.
        for (const char *name : {"CBKomplFill", "CBTagNoFill", "CBKopfFill"})
            if (auto *schalter = D.findChild<QCheckBox *>(QString::fromLatin1(name));
                schalter && !schalter->isChecked())
                schalter->click();
        D.BtnUebernehmen->click();
        return D.result();
    };
    // Cleared right before the command, so the mark checked below can only come from what follows,
    // not from opening the layout.
    SetLayoutGeaendert(false);
    befehl->trigger();
    Warte();
    EXPECT_TRUE(FFenster->Kalender().FarbSchema().UseScheme());
    EXPECT_TRUE(LayoutGeaendert());
    const QImage nachher = FFenster->Preview()->grab().toImage();
    // QImage compares the pixels, so one differing pixel is enough.
    EXPECT_NE(vorher, nachher);
}

// "Alle Angaben auch auf die anderen Seiten übertragen." in the page and the area dialog gives
// what was set on the shown page to every other page: the calendar pages, the title page and the
// special page.
TEST_F(EditorDialogeApp, TransferringToAllPagesReachesTheTitleAndTheSpecialPage)
{
    Starte();
    RegisterEditorDialoge();
    // Odd and even months on pages of their own: two calendar pages.
    TLayoutKalender &kalender = FFenster->Kalender();
    FFenster->VorSeitenAenderung();
    kalender.ChangeAktLayout(LayoutVorlagen().GetVorlage(ltLayout2), true);
    FFenster->Action("AcLayoutKalender")->trigger();
    TKalenderSeite *gezeigt = FFenster->AktKalenderSeite();
    ASSERT_EQ(gezeigt, kalender.GetKalenderSeite(0));
    std::vector<TKalenderSeite *> andere {kalender.Titelseite(), kalender.Sonderseite()};
    // Starts at 1 because page 0 is the shown one, and ends at the null pointer after the last
    // page. With one more calendar page, the list has three entries.
    for (int32_t i = 1; TKalenderSeite *seite = kalender.GetKalenderSeite(i); ++i)
        andere.push_back(seite);
    ASSERT_EQ(andere.size(), size_t(3));
    const auto ok = [](QDialog &D) {
        D.findChild<QCheckBox *>(QStringLiteral("CBAlleSeiten"))->setChecked(true);
        D.findChild<TImgButton *>(QStringLiteral("BtnOK"))->click();
        return D.result();
    };

    // "Bereich &1 ...": a right margin of 12.3 mm.
    TDlgBereichLayout::ShowModalHook = [&](TDlgBereichLayout &D) {
        auto *rand = D.findChild<TFloatInput *>(QStringLiteral("FIRandRechts"));
        rand->SetValue(12.3);
        // Called by hand, as after an input by the user, so that the dialog has taken in the
        // number before OK is clicked.
        if (rand->OnChangeValue)
            rand->OnChangeValue(rand);
        return ok(D);
    };
    FFenster->Action("AcLayoutBereich1")->trigger();
    // The dialog takes millimetres and the area keeps tenths: 12.3 becomes 123. The shown page is
    // checked first, since without its value the others prove nothing.
    ASSERT_FLOAT_EQ(gezeigt->Bereich1()->FRndRechts, 123.0f);
    for (const TKalenderSeite *seite : andere) {
        EXPECT_FLOAT_EQ(seite->Bereich1()->FRndRechts, 123.0f) << seite->FName.toStdString();
        // The second area must not receive the margin of the first.
        EXPECT_NE(seite->Bereich2()->FRndRechts, 123.0f) << seite->FName.toStdString();
    }

    // "Aktuelle Seite ...": the page's own font and areas split 30 to 70.
    TDlgLayoutSeite::ShowModalHook = [&](TDlgLayoutSeite &D) {
        D.findChild<TOrvCheckPanel *>(QStringLiteral("CPBereiche"))->SetChecked(true);
        auto *prozent = D.findChild<TIntInput *>(QStringLiteral("IIProzHoehe1"));
        prozent->SetValue(30);
        if (prozent->OnChangeValue)
            prozent->OnChangeValue(prozent);
        D.findChild<QRadioButton *>(QStringLiteral("RBFontDefined"))->click();
        return ok(D);
    };
    FFenster->Action("AcLayoutSeite")->trigger();
    ASSERT_TRUE(gezeigt->ProzSeite());
    ASSERT_FALSE(gezeigt->FUseParentFont);
    for (const TKalenderSeite *seite : andere) {
        EXPECT_TRUE(seite->ProzSeite()) << seite->FName.toStdString();
        // The 30 percent entered is kept as a fraction, 0.3.
        EXPECT_FLOAT_EQ(seite->ProzHoehe1(), 0.3f) << seite->FName.toStdString();
        EXPECT_FALSE(seite->FUseParentFont) << seite->FName.toStdString();
    }
}

} // namespace
} // namespace opv
