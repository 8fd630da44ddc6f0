/*
 * Drives the graphic fonts feature through a real main window, from the menu entry down to the
 * font file on disk. The test points the font folder and the file chooser at a temporary
 * directory, then triggers the menu action, which runs one modal dialog inside another. Timers
 * queued beforehand operate those dialogs from within their event loops. What they read is kept in
 * local variables and checked once the action has returned. Options, font folder, chooser and the
 * changed flag are shared by the whole process, so they are set back at the end.
 */
#include "app/OPV_Main.h"

#include "FensterHeim.h"

#include "../fields/GraphicFontsTestSupport.h"

#include "base/Optionen.h"
#include "controls/ImgButtons.h"
#include "dialogs/fields/OPV_GraphicsFontVerwDlg.h"
#include "document/EditorState.h"
#include "fields/GraphicFonts.h"
#include "fields/GraphicsFontsDlg.h"
#include "fields/GraphicsFontsFrame.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

// "Verwaltung" follows "&Anzeige"; its "Grafikschriften ..." opens the graphic fonts manager,
// whose "Neu" opens the font dialog on a new font; the font saved there joins the pool.
TEST(FrmMainVerwaltung, GraphicFontsOpensTheManagerWhoseNewFontJoinsThePool)
{
    test::RichteFensterProzessEin();
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const TOptionen alt = Optionen();
    QString fehler;
    ASSERT_TRUE(
        test::RichteFensterHeimEin(ordner.path(), ordner.filePath(QStringLiteral("V")), fehler))
        << fehler.toStdString();
    const QString schriften = ordner.filePath(QStringLiteral("Schriften"));
    SetGraphicFontsFolder(schriften);
    const auto altDialog = TDlgGraphicFonts::ChooseFontFile;
    // Stands in for the file dialog, which would otherwise wait for a user. The name is appended
    // without a separator, so the folder handed in has to end with one for the file to land inside
    // it.
    TDlgGraphicFonts::ChooseFontFile = [&](QWidget *, const QString &Folder) {
        return Folder + QStringLiteral("Menüschrift.oif");
    };
    const QString bild = ordner.filePath(QStringLiteral("m.png"));
    {
        // The inner block closes the file, so all bytes are on disk before the font dialog loads
        // it.
        QFile datei(bild);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(test::PlainPng(30, 40, Qt::darkGreen));
    }
    {
        test::TMeldungsWaechter meldungen;
        TFrmMain fenster({QStringLiteral("opv")});
        ASSERT_TRUE(test::WarteAufStart(fenster));
        QStringList menues;
        for (QAction *action : fenster.menuBar()->actions())
            if (action->menu())
                menues.append(action->menu()->objectName());
        const qsizetype anzeige = menues.indexOf(QStringLiteral("MenuAnzeige"));
        ASSERT_GE(anzeige, 0);
        ASSERT_LT(anzeige + 1, menues.size());
        EXPECT_EQ(menues[anzeige + 1], QStringLiteral("MenuVerwaltung"));
        auto *verwaltung = fenster.findChild<QMenu *>(QStringLiteral("MenuVerwaltung"));
        ASSERT_NE(verwaltung, nullptr);
        EXPECT_EQ(verwaltung->title(), QStringLiteral("Verwaltung"));
        QAction *befehl = fenster.Action("AcVerwGraphicFonts");
        ASSERT_NE(befehl, nullptr);
        EXPECT_TRUE(verwaltung->actions().contains(befehl));
        EXPECT_EQ(befehl->text(), QStringLiteral("Grafikschriften ..."));
        QString verwaltungsTitel;
        QString titel;
        // A modal window a failed check would leave open is closed, so the test ends either way.
        const auto schliesseOffenes = [] {
            if (QWidget *offen = QApplication::activeModalWidget())
                offen->close();
        };
        // Has to be queued before the trigger below, which does not return until the manager
        // closes; the timer fires in the manager's own event loop.
        QTimer::singleShot(0, [&] {
            auto *manager = qobject_cast<TDlgGraphicsFontVerw *>(QApplication::activeModalWidget());
            if (!manager) {
                ADD_FAILURE() << "the graphic fonts manager is not shown";
                schliesseOffenes();
                return;
            }
            verwaltungsTitel = manager->windowTitle();
            // The same pattern one level deeper: queued before the click on "Neu", which blocks
            // until the font dialog is gone. Only then does the click on "Schliessen" run and let
            // the outer trigger return.
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<TDlgGraphicFonts *>(QApplication::activeModalWidget());
                if (!dialog) {
                    ADD_FAILURE() << "the font dialog is not shown";
                    schliesseOffenes();
                    return;
                }
                titel = dialog->windowTitle();
                EXPECT_TRUE(dialog->Frame(0)->LoadImage(bild));
                dialog->BtnUebernehmen->click();
            });
            manager->BtnNeu->click();
            manager->BtnSchliessen->click();
        });
        befehl->trigger();
        EXPECT_EQ(verwaltungsTitel, QStringLiteral("Verwaltung der Grafikschriften:"));
        EXPECT_EQ(titel, QStringLiteral("Neue Grafikschrift festlegen ..."));
        EXPECT_TRUE(meldungen.Texte.isEmpty()) << meldungen.Texte.join(u'|').toStdString();
    }
    // The window is already destroyed here, so the font is found in the pool independently of it,
    // under the file's name without ".oif".
    TGraphicFont *neu = GraphicsFontsPool().FindFont(QStringLiteral("Menüschrift"));
    ASSERT_NE(neu, nullptr);
    ASSERT_NE(neu->CharInfo(0), nullptr);
    // Compares the bytes with a freshly made PNG: the picture must be stored unchanged, not
    // encoded anew.
    EXPECT_EQ(neu->CharInfo(0)->Stream(), test::PlainPng(30, 40, Qt::darkGreen));
    EXPECT_TRUE(QFile::exists(schriften + QStringLiteral("/Menüschrift.oif")));
    TDlgGraphicFonts::ChooseFontFile = altDialog;
    SetGraphicFontsFolder(QString());
    SetLayoutGeaendert(false);
    Optionen() = alt;
}

} // namespace
} // namespace opv
