/*
 * Drives the data folder dialog and the folder choice dialog without a user. A static
 * ShowModalHook receives the dialog during Execute, presses its buttons and returns the result,
 * while a static EingabeHook supplies the name a user would type. The cases work mainly in a
 * temporary directory and compare three things afterwards: the answer of Execute, the path written
 * back through the reference, and the folders left on disk. Since the hooks are static they
 * outlive a test and have to be cleared after it.
 */
#include "dialogs/editor/DatenVerzeichnisDlg.h"
#include "dialogs/editor/SelectDirDlg.h"

#include "EditorDlgTestSupport.h"
#include "base/ProgIdentity.h"
#include "controls/DirTreeView.h"
#include "controls/ImgButtons.h"
#include "support/MeldungsWaechter.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace opv {
namespace {

class DatenVerzeichnisDlgTest : public ::testing::Test
{
protected:
    // The hooks hold lambdas that refer to the fixture or to locals of a finished call; one left
    // set would run on dead objects in the next test that opens a dialog.
    void TearDown() override
    {
        TDlgDatenVerzeichnis::ShowModalHook = {};
        TDlgDatenVerzeichnis::EingabeHook = {};
        TDlgSelectDirectory::ShowModalHook = {};
        TDlgSelectDirectory::EingabeHook = {};
    }
    // Only builds a path below the temporary directory; nothing is created.
    QString Pfad(const QString &Name) const { return FHeim.filePath(Name); }
    void Lege(const QString &Datei)
    {
        // QFile::open creates a file but no directories, so the parents come first.
        QDir().mkpath(QFileInfo(Pfad(Datei)).path());
        QFile f(Pfad(Datei));
        // The ASSERT leaves only this helper; the calling test records the failure and runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Shows the dialog on the proposed folder; Waehle is the folder the user selects then, and
    // OK is pressed. True when the dialog took a folder.
    bool Zeige(QString &Ordner, const QString &Waehle, int *OkVersuche = nullptr)
    {
        // Waehle and OkVersuche are captured by reference, so this hook is valid only until Zeige
        // returns; set a new one before calling Execute directly.
        TDlgDatenVerzeichnis::ShowModalHook = [&](TDlgDatenVerzeichnis &D) {
            // A refused OK leaves the result untouched, so Rejected is what Execute then sees and
            // answers with false.
            D.setResult(QDialog::Rejected);
            // With an empty Waehle the proposed folder stays selected.
            if (!Waehle.isEmpty())
                D.Zeige(Waehle);
            D.BtnOK->click();
            if (OkVersuche)
                ++*OkVersuche;
            return D.result();
        };
        return TDlgDatenVerzeichnis::Execute(Ordner, nullptr);
    }

    QTemporaryDir FHeim;
};

// What the chosen folder holds and whether it is taken.
struct TOrdnerFall
{
    const char *Name;
    // Relative to the folder; may contain subfolders, which Lege makes.
    const char *Inhalt; // a file inside, or none
    bool Genommen;
};

TEST_F(DatenVerzeichnisDlgTest, AnEmptyFolderOrAnExistingDataFolderIsTakenAnyOtherRefused)
{
    // "alt" is not empty but passes because of its layout file; "versteckt" holds just a dot file,
    // so hidden entries have to count as content.
    const TOrdnerFall faelle[] = {
        {"leer", nullptr, true},
        {"alt", "Layouts/Jahr.pvl", true},
        {"fremd", "Urlaub.jpg", false},
        {"versteckt", ".config", false},
    };
    for (const TOrdnerFall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const QString ordner = Pfad(QString::fromLatin1(fall.Name));
        QDir().mkpath(ordner);
        if (fall.Inhalt)
            Lege(QString::fromLatin1(fall.Name) + QLatin1Char('/')
                 + QString::fromLatin1(fall.Inhalt));
        // A new recorder for each case, so that the size of 1 below counts this case's message
        // alone.
        test::TMeldungsWaechter meldungen;
        // Goes in as the proposal and comes back as the choice, with a slash added at the end.
        QString gewaehlt = Pfad(QStringLiteral("vorschlag"));
        EXPECT_EQ(Zeige(gewaehlt, ordner), fall.Genommen);
        if (fall.Genommen) {
            EXPECT_EQ(gewaehlt, ordner + QLatin1Char('/'));
            EXPECT_TRUE(meldungen.Texte.isEmpty());
        } else {
            ASSERT_EQ(meldungen.Texte.size(), 1);
            EXPECT_TRUE(meldungen.Texte[0].contains(QStringLiteral("ist nicht leer!")));
            EXPECT_TRUE(meldungen.Texte[0].contains(ordner));
        }
        // The proposed folder was made for the dialog and not chosen: it is gone again.
        EXPECT_FALSE(QFileInfo::exists(Pfad(QStringLiteral("vorschlag"))));
    }
}

TEST_F(DatenVerzeichnisDlgTest, TheProposedFolderIsMadeWithItsParentsAndKeptWhenChosen)
{
    QString ordner = Pfad(QStringLiteral("a/b/Daten OPV"));
    TDlgDatenVerzeichnis::ShowModalHook = [&](TDlgDatenVerzeichnis &D) {
        // The missing folders, outermost first: the temporary directory exists and is not listed,
        // while a, a/b and the proposal had to be made.
        EXPECT_EQ(D.NewDirs,
                  QStringList({Pfad(QStringLiteral("a")), Pfad(QStringLiteral("a/b")), ordner}));
        EXPECT_TRUE(D.TxtVerz->text().contains(QStringLiteral("Daten OPV")))
            << D.TxtVerz->text().toStdString();
        // A folder made through the button and then left is removed again.
        TDlgDatenVerzeichnis::EingabeHook = [this](QString &Neu) {
            Neu = Pfad(QStringLiteral("a/neu/tief"));
            return true;
        };
        D.BtnNeu->click();
        EXPECT_TRUE(QFileInfo(Pfad(QStringLiteral("a/neu/tief"))).isDir());
        // Back to the proposal, so that a/neu/tief is no longer the selection when OK is pressed.
        D.Zeige(ordner);
        D.BtnOK->click();
        return D.result();
    };
    ASSERT_TRUE(TDlgDatenVerzeichnis::Execute(ordner, nullptr));
    EXPECT_EQ(ordner, Pfad(QStringLiteral("a/b/Daten OPV/")));
    EXPECT_TRUE(QFileInfo(ordner).isDir());
    // Both levels made for a/neu/tief have to go, while a stays as a parent of the chosen folder.
    EXPECT_FALSE(QFileInfo::exists(Pfad(QStringLiteral("a/neu"))));
}

TEST_F(DatenVerzeichnisDlgTest, AFolderAmongTheProgramsFilesIsTakenOnlyAfterAYes)
{
    EXPECT_TRUE(IstProgrammOrdner(ProgFolder() + QStringLiteral("Daten")));
    EXPECT_TRUE(IstProgrammOrdner(QStringLiteral("/usr/share/opv")));
    EXPECT_TRUE(IstProgrammOrdner(QStringLiteral("/opt")));
    // Begins with the letters of /usr but is a different folder, so a plain prefix comparison
    // would fail here.
    EXPECT_FALSE(IstProgrammOrdner(QStringLiteral("/usrdaten/x")));
    EXPECT_FALSE(IstProgrammOrdner(Pfad(QStringLiteral("x"))));

    // The program's own folder (the test's) with an empty folder inside.
    QTemporaryDir drinnen(ProgFolder() + QStringLiteral("datenXXXXXX"));
    ASSERT_TRUE(drinnen.isValid());
    for (const bool ja : {false, true}) {
        test::TMeldungsWaechter meldungen;
        // The answer the recorder gives to the question: Btn1 is yes, Btn2 is no.
        meldungen.Knoepfe = {ja ? QStringLiteral("Btn1") : QStringLiteral("Btn2")};
        // Proposal and choice are the same existing, empty folder, so the question about program
        // folders is the one message expected.
        QString ordner = drinnen.path();
        EXPECT_EQ(Zeige(ordner, drinnen.path()), ja);
        ASSERT_EQ(meldungen.Texte.size(), 1);
        EXPECT_TRUE(meldungen.Texte[0].contains(QStringLiteral("nur für Programme vorgesehenen")));
    }
}

TEST_F(DatenVerzeichnisDlgTest, TheFolderChoiceStartsAtTheNearestExistingParentAndMakesSubfolders)
{
    QDir().mkpath(Pfad(QStringLiteral("da")));
    QString neu;
    TDlgSelectDirectory::ShowModalHook = [this](TDlgSelectDirectory &D) {
        // Neither weg nor "auch weg" exists, so the start climbs two levels to da.
        EXPECT_EQ(D.DirTreeView1->Directory(), Pfad(QStringLiteral("da/")));
        EXPECT_EQ(D.LbInfo->text(), QStringLiteral("Wohin?"));
        // isVisibleTo asks whether the button would show along with its dialog, which works even
        // while the dialog itself is hidden.
        EXPECT_TRUE(D.BtnNeu->isVisibleTo(&D));
        TDlgSelectDirectory::EingabeHook = [](QString &Name) {
            // The slash makes two nested folders in one go, and the inner one becomes the
            // selection.
            Name = QStringLiteral("Sicherung/2027");
            return true;
        };
        D.BtnNeu->click();
        EXPECT_EQ(D.DirTreeView1->Directory(), Pfad(QStringLiteral("da/Sicherung/2027/")));
        // A name is no way out of the selected folder.
        TDlgSelectDirectory::EingabeHook = [](QString &Name) {
            Name = QStringLiteral("../../raus");
            return true;
        };
        D.BtnNeu->click();
        D.BtnOK->click();
        return D.result();
    };
    ASSERT_TRUE(TDlgSelectDirectory::Execute(QStringLiteral("Wohin?"),
                                             Pfad(QStringLiteral("da/weg/auch weg/")), neu, true));
    EXPECT_EQ(neu, Pfad(QStringLiteral("da/Sicherung/2027/")));
    // Seen from da/Sicherung/2027, "../../raus" would have landed exactly here.
    EXPECT_FALSE(QFileInfo::exists(Pfad(QStringLiteral("da/raus"))));

    // Cancelled, the old path comes back; without CanCreate there is no button.
    TDlgSelectDirectory::ShowModalHook = [](TDlgSelectDirectory &D) {
        EXPECT_FALSE(D.BtnNeu->isVisibleTo(&D));
        D.BtnCancel->click();
        return D.result();
    };
    EXPECT_FALSE(TDlgSelectDirectory::Execute({}, Pfad(QStringLiteral("da")), neu, false));
    // neu still held the folder from the first call, so this shows that cancelling overwrites it
    // with the path passed in.
    EXPECT_EQ(neu, Pfad(QStringLiteral("da")));
}

} // namespace
} // namespace opv
