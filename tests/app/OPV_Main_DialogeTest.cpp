// The main window's questions and file dialogs as a user meets them: answered from the keyboard,
// titles shown whole, and the list of files given the room of the dialog.
#include "app/OPV_Main.h"

#include "FensterHeim.h"

#include "app/LayoutDatei.h"
#include "base/Optionen.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "document/EditorState.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace opv {
namespace {

using FrmMainDialoge = test::TFensterTest;

// "Änderungen speichern?" shows its title whole and is answered with Alt+N: the window closes
// without saving.
TEST_F(FrmMainDialoge, TheSaveQuestionFitsItsTitleAndAnswersFromTheKeyboard)
{
    FFenster->show();
    SetLayoutGeaendert(true);
    QString titel;
    QStringList knoepfe;
    int breite = 0;
    bool offen = false;
    QTimer::singleShot(0, [&] {
        auto *fenster = qobject_cast<TExtDlgWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(fenster, nullptr);
        titel = fenster->windowTitle();
        breite = fenster->width();
        for (const char *name : {"Btn1", "Btn2", "Btn3"})
            if (auto *knopf = fenster->findChild<TImgButton *>(QString::fromLatin1(name)))
                knoepfe.append(knopf->text());
        // Shortcuts reach the active window only, as the window manager makes a new one.
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster));
        QTest::keyClick(fenster, Qt::Key_N, Qt::AltModifier);
        // The button shows itself pressed for a moment before it answers.
        offen = !QTest::qWaitFor([&] { return !fenster->isVisible(); }, 2000);
        // Whatever the keys did, the question must not stay open.
        if (offen)
            if (auto *knopf = fenster->findChild<TImgButton *>(QStringLiteral("Btn3")))
                knopf->click();
    });
    EXPECT_TRUE(FFenster->close());
    EXPECT_FALSE(offen);
    EXPECT_FALSE(LayoutGeaendert());
    EXPECT_EQ(titel, QStringLiteral("Änderungen speichern?"));
    EXPECT_EQ(knoepfe,
              (QStringList {QStringLiteral("&Ja"), QStringLiteral("&Nein"),
                            QStringLiteral("&Abbrechen")}));
    QFont fett = QApplication::font();
    fett.setBold(true);
    EXPECT_GE(breite, QFontMetrics(fett).horizontalAdvance(titel) + 100);
}

struct DateiDialogFall
{
    const char *Befehl;
    const char *Titel;
};

class FrmMainDateiDialog : public test::TFensterTest,
                           public ::testing::WithParamInterface<DateiDialogFall>
{
};

// The visible view of a file dialog: the list or the details.
QAbstractItemView *DateiListe(QFileDialog &Dialog)
{
    for (QAbstractItemView *view : Dialog.findChildren<QAbstractItemView *>())
        if (view->isVisible()
            && (view->objectName() == QStringLiteral("listView")
                || view->objectName() == QStringLiteral("treeView")))
            return view;
    return nullptr;
}

// The height of a line of the view: its first file's, or that of a file in a view like it.
int ZeilenHoehe(QAbstractItemView &Liste)
{
    if (Liste.model()->rowCount(Liste.rootIndex()) > 0)
        return Liste.visualRect(Liste.model()->index(0, 0, Liste.rootIndex())).height();
    QPixmap symbol(Liste.iconSize().isValid() ? Liste.iconSize() : QSize(16, 16));
    symbol.fill(Qt::gray);
    QStandardItemModel modell;
    modell.appendRow(new QStandardItem(QIcon(symbol), QStringLiteral("Layout 01.pvl")));
    QTreeView ansicht;
    ansicht.setFont(Liste.font());
    ansicht.setIconSize(Liste.iconSize());
    ansicht.setModel(&modell);
    return ansicht.sizeHintForRow(0);
}

// At its first size the layout dialog has room for at least 15 files one under the other, and
// the preview stands beside the list, not under it.
TEST_P(FrmMainDateiDialog, TheListOfFilesTakesTheDialogsHeight)
{
    // A folder with more layouts than the dialog can show at once.
    QTemporaryDir layouts;
    ASSERT_TRUE(layouts.isValid());
    for (int i = 1; i <= 40; ++i)
        ASSERT_TRUE(QFile::copy(
            Vorlage(),
            layouts.filePath(QStringLiteral("Layout %1.pvl").arg(i, 2, 10, QLatin1Char('0')))));
    FFenster->Datei().LastLayoutFolder = layouts.path();
    FFenster->show();
    QString titel;
    int zeilen = 0;
    int listeRechts = 0;
    QRect vorschau;
    bool bild = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        titel = dialog->windowTitle();
        QAbstractItemView *liste = DateiListe(*dialog);
        // The folder is read by a thread of its own; on a machine too busy to let it run, a
        // line of the same view with one file in it stands in for the first line.
        QElapsedTimer uhr;
        uhr.start();
        while (liste && liste->model()->rowCount(liste->rootIndex()) < 1 && uhr.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        QApplication::processEvents();
        if (liste) {
            zeilen = liste->viewport()->height() / ZeilenHoehe(*liste);
            listeRechts = liste->mapTo(dialog, QPoint(liste->width(), 0)).x();
        }
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("ImgVorschau"))) {
            vorschau = QRect(label->mapTo(dialog, QPoint(0, 0)), label->size());
            emit dialog->currentChanged(Vorlage());
            bild = !label->pixmap().isNull();
        }
        dialog->reject();
    });
    FFenster->Action(GetParam().Befehl)->trigger();
    EXPECT_EQ(titel, QString::fromUtf8(GetParam().Titel));
    EXPECT_GE(zeilen, 15);
    EXPECT_GE(vorschau.left(), listeRechts);
    EXPECT_GE(vorschau.width(), 160);
    EXPECT_TRUE(bild);
}

INSTANTIATE_TEST_SUITE_P(
    Befehle,
    FrmMainDateiDialog,
    ::testing::Values(DateiDialogFall {"AcDateiOeffnen", "Datei / Layout öffnen ..."},
                      DateiDialogFall {"ACDateiVorlagen", "Kalender-Vorlage auswählen ..."}));

} // namespace
} // namespace opv
