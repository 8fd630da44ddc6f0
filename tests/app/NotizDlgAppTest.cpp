// The day cell's note commands of the main window with the program's note dialog: "Notiz
// hinzufügen ..." adds a note of the clicked day that the cell shows, "Notiz bearbeiten ..."
// edits it, each one undo step.
#include "app/OPV_Main.h"

#include "FensterHeim.h"
#include "KalenderZelleTestSupport.h"

#include "base/DateTime.h"
#include "base/Optionen.h"
#include "calendar/OPV_Notizen.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/DateTimeEdit.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/LayoutWindow.h"
#include "dialogs/fields/OPV_NotizDlg.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "editing/BefehlsEinstiege.h"
#include "editing/EditStuff.h"
#include "editing/UndoRedoStuff.h"
#include "props/OPV_FrameNotiz.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace opv {
namespace {

class NotizDlgApp : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite; what a whole process needs is set up here,
    // what a single window needs in SetUp.
    static void SetUpTestSuite() { test::RichteFensterProzessEin(); }

    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        // Optionen() hands out the shared options by reference, so a copy is taken before the home
        // folder is set up, and TearDown writes it back.
        FAltOptionen = Optionen();
        QString fehler;
        ASSERT_TRUE(test::RichteFensterHeimEin(
            FOrdner.path(), FOrdner.filePath(QStringLiteral("Vorlagen")), fehler))
            << fehler.toStdString();
        FFenster = std::make_unique<TFrmMain>(QStringList {QStringLiteral("opv")});
        ASSERT_TRUE(test::WarteAufStart(*FFenster));
        RegisterNotizDlg();
    }

    void TearDown() override
    {
        // The window goes first, so that it never runs with its entry points cleared or replaced
        // by the test ones; the shared options come back last.
        FFenster.reset();
        LoescheEinstiege();
        test::SetzeTestEinstiege();
        SetLayoutGeaendert(false);
        Optionen() = FAltOptionen;
    }

    // A month calendar on the page, clicked in a day cell, with the field pop-up prepared.
    TFeldKalender *KlickeZelle()
    {
        // A clicked field that is no calendar makes the cast give null, which the test asserts
        // against.
        TFeldBasis *feld = test::KlickeKalenderZelle(*FFenster);
        EXPECT_EQ(AktFeld(), feld);
        return dynamic_cast<TFeldKalender *>(feld);
    }

    // Emitting aboutToShow by hand runs the slots that prepare the menu without opening it. Call
    // this anew after each change, as the state of the items is only as fresh as the last emit.
    // Null when no action has that object name.
    QAction *Befehl(const char *Name)
    {
        QMenu *menu = FFenster->FeldMenu();
        emit menu->aboutToShow();
        return menu->findChild<QAction *>(QString::fromLatin1(Name));
    }

    // Answers the note dialog once it is up: the text typed, then "Übernehmen".
    static void Antworte(const QString &Text, TDateTime *Datum)
    {
        // Must be called before the command is triggered: trigger() blocks in the modal dialog,
        // and the zero timer fires in that dialog's event loop. Datum has to live until then.
        QTimer::singleShot(0, qApp, [Text, Datum] {
            auto *dialog = qobject_cast<TDlgNotiz *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // A dialog that does not close is rejected after 20 seconds, so the test fails instead
            // of hanging. With the dialog as context, the timer is dropped when it is destroyed.
            QTimer::singleShot(20000, dialog, [dialog] { dialog->reject(); });
            *Datum = dialog->FraNotiz->DTPDatum->Date();
            dialog->FraNotiz->MmText->setPlainText(Text);
            // A clicked day before today asks first; the answer is yes.
            QTimer::singleShot(0, dialog, [dialog] {
                // Queued before the click on BtnOK, since that click may not return until the
                // question is answered. Window() is null when no question came.
                if (TExtDlgWindow *frage = dialog->FraNotiz->DlgInVergangenheit->Window())
                    frage->findChild<TImgButton *>(QStringLiteral("Btn1"))->click();
            });
            dialog->FraNotiz->BtnOK->click();
        });
    }

    QTemporaryDir FOrdner;
    TOptionen FAltOptionen;
    std::unique_ptr<TFrmMain> FFenster;
};

TEST_F(NotizDlgApp, TheCellPopupAddsAndEditsANoteOfTheClickedDay)
{
    TFeldKalender *feld = KlickeZelle();
    ASSERT_NE(feld, nullptr);
    // Switched off first, so that the check further down shows that adding a note turns the
    // display on.
    feld->TagInhaltInfos()[tiNotiz].Anzeigen = false;
    QAction *neu = Befehl("MINotizNeu");
    ASSERT_NE(neu, nullptr);
    ASSERT_TRUE(neu->isVisible() && neu->isEnabled());
    SetLayoutGeaendert(false);
    const int32_t eintraege = UndoRedo()->UndoCount();

    TDateTime tag = 0;
    Antworte(QStringLiteral("Sommerfest"), &tag);
    neu->trigger();
    // Still 0 if the answer never reached the dialog.
    ASSERT_NE(tag, 0);
    ASSERT_EQ(feld->Notizen().Count(), 1);
    TNotizInfo *notiz = feld->Notizen().FindNotiz(tag);
    ASSERT_NE(notiz, nullptr);
    EXPECT_EQ(notiz->FText, QStringLiteral("Sommerfest"));
    // The whole part of a TDateTime is the day; a time of day in the note does not matter.
    EXPECT_EQ(std::floor(notiz->FDatum), tag);
    EXPECT_TRUE(feld->TagInhaltInfos()[tiNotiz].Anzeigen);
    EXPECT_TRUE(LayoutGeaendert());
    EXPECT_EQ(UndoRedo()->UndoCount(), eintraege + 1);

    // The same cell now offers the note for editing.
    QAction *bearbeiten = Befehl("MINotizBearbeiten");
    ASSERT_NE(bearbeiten, nullptr);
    ASSERT_TRUE(bearbeiten->isEnabled());
    TDateTime gezeigt = 0;
    Antworte(QStringLiteral("Sommerfest im Garten"), &gezeigt);
    bearbeiten->trigger();
    EXPECT_EQ(gezeigt, tag);
    EXPECT_EQ(feld->Notizen().Count(), 1);
    // Read through the pointer found before the edit: the note has to be changed in place, not
    // replaced by a new one.
    EXPECT_EQ(notiz->FText, QStringLiteral("Sommerfest im Garten"));
    EXPECT_EQ(UndoRedo()->UndoCount(), eintraege + 2);
    // What the cell paints.
    const QDate datum = DateTimeToDate(tag);
    EXPECT_EQ(feld->Notizen().GetNotizText(uint16_t(datum.day()), uint16_t(datum.month()),
                                           uint16_t(datum.year())),
              QStringLiteral("Sommerfest im Garten"));
}

} // namespace
} // namespace opv
