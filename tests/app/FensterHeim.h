#pragma once
// The home a test of the main window starts in: a data folder of its own, options that show no
// notices at start, the name days the program ships and its templates; and an answer to messages.
#include "app/OPV_Main.h"
#include "app/VorlagenSchreiber.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "document/LayoutKalender.h"
#include "editing/BefehlsEinstiege.h"
#include "editing/UndoRedoStuff.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"
#include "support/MeldungsWaechter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace opv::test {

// The field dialogs answer as a field taken as placed: a new one is recorded once, nothing else
// changes. Tests of a dialog register their own and put these back afterwards.
inline void SetzeTestEinstiege()
{
    for (const char *name :
         {"TDlgFeldText", "TDlgFeldBild", "TDlgFeldFlaeche", "TDlgFeldForm", "TDlgFeldLinie",
          "TDlgFeldGrafik", "TDlgFeldObjekt", "TDlgFeldRahmen", "TDlgFeldKalender"})
        SetzeEinstieg(QString::fromLatin1(name), [](TEinstiegsAufruf &Aufruf) {
            TFeldBasis *feld = Aufruf.Feld;
            if (feld && feld->FIstNeu) {
                feld->FIstNeu = false;
                if (TUndoRedo *undo = UndoRedo())
                    undo->AddUndoNew(QStringLiteral("neu"), feld, true);
            }
            return true;
        });
}

// What a main window needs of the process before the first one is made: the date, the pools and
// the calendar field kinds.
inline void RichteFensterProzessEin()
{
    SetzeTestEinstiege();
    InitCurrentDate();
    CreateGPTextures();
    CreateStrukturen();
    RegisterFeldKalender();
    RegisterFeldText();
    // The layout dialog is answered as accepted with nothing changed: a new document is DIN A4
    // landscape. Tests of the dialog itself put the program's dialog back.
    TFrmMain::SetLayoutDialog([](QWidget *, TLayoutKalender *Layout, bool Neu, bool &,
                                 const std::function<void()> &VorSchreiben) {
        if (VorSchreiben)
            VorSchreiben();
        if (Neu)
            Layout->SetFormat(kfDIN_A4_Querformat, Layout->ProzHoehe1());
        return true;
    });
}

// Options into the folder's "Daten OPV/", templates into VorlagenOrdner; false with the writer's
// message when the templates cannot be written.
inline bool
RichteFensterHeimEin(const QString &Ordner, const QString &VorlagenOrdner, QString &Fehler)
{
    OeffneOptionen(OptionsFileName());
    Optionen().RootPath = Ordner + QStringLiteral("/Daten OPV/");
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
    return SchreibeVorlagen(VorlagenOrdner, Fehler);
}

// Chooses the item of the view menu with the text, as the user does.
inline void WaehleAnzeige(TFrmMain &Fenster, const QString &Text)
{
    auto *menu = Fenster.findChild<QMenu *>(QStringLiteral("MenuAnzeige"));
    ASSERT_NE(menu, nullptr);
    for (QAction *action : menu->actions())
        if (action->text() == Text) {
            action->trigger();
            return;
        }
    FAIL() << "kein Menüpunkt " << Text.toStdString();
}

// Runs the event loop until both start-up steps are done, at most 20 seconds.
inline bool WarteAufStart(const TFrmMain &Fenster)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!Fenster.Gestartet() && uhr.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return Fenster.Gestartet();
}

// A test of a started main window in a home of its own; the options are put back after it.
class TFensterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RichteFensterProzessEin(); }

    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        FAltOptionen = Optionen();
        QString fehler;
        ASSERT_TRUE(RichteFensterHeimEin(FOrdner.path(), VorlagenOrdner(), fehler))
            << fehler.toStdString();
        FFenster = std::make_unique<TFrmMain>(QStringList {QStringLiteral("opv")});
        ASSERT_TRUE(WarteAufStart(*FFenster));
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

    QTemporaryDir FOrdner;
    TOptionen FAltOptionen;
    std::unique_ptr<TFrmMain> FFenster;
};

} // namespace opv::test
