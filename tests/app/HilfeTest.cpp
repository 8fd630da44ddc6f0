// The help from the real main window: the help menu, a dialog's help button and the start
// notices' "Hilfe-Thema anzeigen" open the help page of their context through the desktop, or say
// which help file is missing. Nothing is handed to a real browser: the desktop's door is a
// recorder here.
#include "FensterHeim.h"

#include "base/HtmlHelpViewer.h"
#include "dialogs/data/DatenDialoge.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <vector>

namespace opv {
namespace {

std::vector<QUrl> &Geoeffnet()
{
    static std::vector<QUrl> geoeffnet;
    return geoeffnet;
}

bool MerkeGeoeffnet(const QUrl &Adresse)
{
    Geoeffnet().push_back(Adresse);
    return true;
}

// Answers messages as the repository's message watcher does, but presses the button after its
// tick has returned: the help message that a message's own help button shows is answered too.
class TVerschachtelteMeldungen
{
public:
    TVerschachtelteMeldungen()
    {
        FUhr.setInterval(10);
        QObject::connect(&FUhr, &QTimer::timeout, [this] {
            auto *fenster = qobject_cast<TExtDlgWindow *>(QApplication::activeModalWidget());
            if (!fenster || FGedrueckt == fenster)
                return;
            Texte.append(fenster->ShownText);
            const QString knopf = Knoepfe.isEmpty() ? QStringLiteral("Btn1") : Knoepfe.takeFirst();
            QPointer<TImgButton> button = fenster->findChild<TImgButton *>(knopf);
            if (!button)
                return;
            FGedrueckt = fenster;
            QTimer::singleShot(0, &FUhr, [this, button] {
                FGedrueckt = nullptr;
                if (button)
                    button->click();
            });
        });
        FUhr.start();
    }
    QStringList Texte;
    QStringList Knoepfe;

private:
    QTimer FUhr;
    QPointer<TExtDlgWindow> FGedrueckt;
};

class HilfeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::RichteFensterProzessEin(); }

    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        FAltOptionen = Optionen();
        QString fehler;
        ASSERT_TRUE(test::RichteFensterHeimEin(
            FOrdner.path(), FOrdner.filePath(QStringLiteral("Vorlagen")), fehler))
            << fehler.toStdString();
        // Both notices on new behaviour show at start.
        OeffneOptionen(OptionsFileName());
        SpeichereNewFunc(2);
        SchliesseOptionen();
        // The program seemingly runs from a folder of its own, under its own name.
        InitProgPaths(FOrdner.filePath(QStringLiteral("Programm/")) + ProgName());
        Geoeffnet().clear();
        SetShellOpenHandler(MerkeGeoeffnet);
        RegisterDatenDialoge();
    }

    void TearDown() override
    {
        FFenster.reset();
        LoescheEinstiege();
        test::SetzeTestEinstiege();
        SetShellOpenHandler(nullptr);
        InitProgPaths();
        SetLayoutGeaendert(false);
        Optionen() = FAltOptionen;
    }

    // The help's pages beside the program: the contents and the pages of the contexts used here.
    void InstalliereHilfe()
    {
        for (const char *seite : {"index.htm", "kontext/92.htm", "kontext/130.htm",
                                  "kontext/2003.htm", "kontext/2415.htm"}) {
            const QString datei = HelpFolderName() + QString::fromLatin1(seite);
            QDir().mkpath(QFileInfo(datei).absolutePath());
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    void Starte()
    {
        FFenster = std::make_unique<TFrmMain>(QStringList {QStringLiteral("opv")});
        ASSERT_TRUE(test::WarteAufStart(*FFenster));
    }

    // Opens the appointment groups from the menu and presses the dialog's "Hilfe", then closes it.
    void HilfeImDialog()
    {
        bool gedrueckt = false;
        QTimer::singleShot(50, FFenster.get(), [&gedrueckt] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            auto *hilfe = dialog->findChild<TImgButton *>(QStringLiteral("BtnHilfe"));
            ASSERT_NE(hilfe, nullptr);
            hilfe->click();
            gedrueckt = true;
            dialog->findChild<TImgButton *>(QStringLiteral("BtnCancel"))->click();
        });
        FFenster->Action("AcVerwTerminGruppen")->trigger();
        EXPECT_TRUE(gedrueckt);
    }

    static QString Seite(const QUrl &Adresse)
    {
        const QString pfad = Adresse.toLocalFile();
        return pfad.mid(pfad.indexOf(QStringLiteral("-hilfe/")) + 7);
    }

    QTemporaryDir FOrdner;
    TOptionen FAltOptionen;
    std::unique_ptr<TFrmMain> FFenster;
    TVerschachtelteMeldungen FMeldungen;
};

// Without help beside the program each request says which file is missing, and the program goes
// on: the notice stays until it is acknowledged, the dialog until it is closed.
TEST_F(HilfeTest, WithoutHelpEveryRequestNamesTheMissingFile)
{
    FMeldungen.Knoepfe = {QStringLiteral("Btn2"), QStringLiteral("Btn1"), QStringLiteral("Btn1"),
                          QStringLiteral("Btn1")};
    Starte();
    const QString fehlt = QStringLiteral("Die Hilfedatei \"%1\" wurde nicht gefunden.")
                              .arg(FOrdner.filePath(QStringLiteral("Programm/")) + ProgName()
                                   + QStringLiteral(".chm"));
    ASSERT_EQ(FMeldungen.Texte.size(), 4);
    EXPECT_TRUE(FMeldungen.Texte[0].contains(QStringLiteral("Durch die Überarbeitung")));
    EXPECT_TRUE(FMeldungen.Texte[1].contains(fehlt)) << FMeldungen.Texte[1].toStdString();
    EXPECT_TRUE(FMeldungen.Texte[2].contains(QStringLiteral("Durch die Überarbeitung")));
    EXPECT_TRUE(FMeldungen.Texte[3].contains(QStringLiteral("Mit der Version 4")));

    FMeldungen.Texte.clear();
    FFenster->Action("AcHilfeDirekt")->trigger();
    FFenster->Action("AcHilfeInhalt")->trigger();
    HilfeImDialog();
    ASSERT_EQ(FMeldungen.Texte.size(), 3);
    for (const QString &text : FMeldungen.Texte)
        EXPECT_TRUE(text.contains(fehlt)) << text.toStdString();
    EXPECT_TRUE(Geoeffnet().empty());
    EXPECT_TRUE(FFenster->isVisible());
}

// With the help's pages beside the program each request opens its context's page through the
// desktop and shows no message.
TEST_F(HilfeTest, WithHelpEachRequestOpensItsContextsPage)
{
    InstalliereHilfe();
    FMeldungen.Knoepfe = {QStringLiteral("Btn2"), QStringLiteral("Btn1"), QStringLiteral("Btn1")};
    Starte();
    ASSERT_EQ(FMeldungen.Texte.size(), 3);
    EXPECT_TRUE(FMeldungen.Texte[1].contains(QStringLiteral("Durch die Überarbeitung")));
    ASSERT_EQ(Geoeffnet().size(), 1u);
    EXPECT_EQ(Seite(Geoeffnet()[0]), QStringLiteral("kontext/2003.htm"));

    FMeldungen.Texte.clear();
    FFenster->Action("AcHilfeDirekt")->trigger();
    FFenster->Action("AcHilfeInhalt")->trigger();
    HilfeImDialog();
    EXPECT_TRUE(FMeldungen.Texte.isEmpty())
        << FMeldungen.Texte.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Geoeffnet().size(), 4u);
    EXPECT_EQ(Seite(Geoeffnet()[1]), QStringLiteral("kontext/130.htm"));
    EXPECT_EQ(Seite(Geoeffnet()[2]), QStringLiteral("kontext/92.htm"));
    EXPECT_EQ(Seite(Geoeffnet()[3]), QStringLiteral("kontext/2415.htm"));
}

} // namespace
} // namespace opv
