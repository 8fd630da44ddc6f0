/*
 * Drives the note editing frame as a user would: a note is loaded with SetInfos, the controls are
 * changed, and the result is read with GetInfos or submitted through the buttons. The clock is
 * fixed at 15 June 2026, 10:00, so that "today" and "past" mean the same on every run. The fixture
 * counts the OK and Cancel callbacks, which shows whether a click was accepted or held back by a
 * message. Message boxes block the click that opens them, so their answer has to be queued with
 * Antworte before that click.
 */
#include "props/OPV_FrameNotiz.h"

#include "base/Clock.h"
#include "calendar/OPV_Notizen.h"
#include "controls/ColorStuff.h"
#include "controls/DateTimeEdit.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "shapes/Fuellungen.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Gives a day in 2026, the year of the fixed clock, without a time of day.
TDateTime Tag(int Monat, int TagImMonat)
{
    return DateToDateTime(QDate(2026, Monat, TagImMonat));
}

// Each test gets a new fixture object, so the frame is fresh and both counters start at 0.
class FraNotizTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TClock::SetSource([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
        Frame.OnClickOK = [this](QObject *) {
            ++OK;
        };
        Frame.OnClickCancel = [this](QObject *) {
            ++Cancel;
        };
        Frame.show();
    }
    // The empty source takes the fixed time away again, so it does not reach later tests.
    void TearDown() override { TClock::SetSource({}); }
    std::array<QCheckBox *, 4> Boxen() const
    {
        return {Frame.CBSchriftArt, Frame.CBSchriftGroesse, Frame.CBSchriftFarbe,
                Frame.CBSchriftSchnitt};
    }
    // Answers the message box with button Nummer, keeping its text; false when none came up.
    void Antworte(TExtDialog &Dialog, int Nummer)
    {
        // Emptied first, so that a text left from an earlier box cannot pass for the one expected
        // now.
        Gezeigt.clear();
        // The timer fires in the event loop of the box, while the click that opened it is still
        // waiting.
        QTimer::singleShot(0, &Dialog, [this, &Dialog, Nummer] {
            ASSERT_NE(Dialog.Window(), nullptr);
            // The text is read before the click, because the click ends the box.
            Gezeigt = Dialog.Window()->ShownText.trimmed();
            Dialog.Window()->findChild<TImgButton *>(QStringLiteral("Btn%1").arg(Nummer))->click();
        });
    }

    TFraNotiz Frame;
    int OK = 0;
    int Cancel = 0;
    QString Gezeigt;
};

// A new note shows today, no text and four undetermined boxes with their inputs off; applying
// it untouched stores all four own settings as off.
TEST_F(FraNotizTest, ANewNoteShowsGreyBoxesAndStoresNoOwnSettings)
{
    Frame.SetInfos(nullptr);
    EXPECT_EQ(Frame.DTPDatum->Date(), Tag(6, 15));
    EXPECT_TRUE(Frame.MmText->toPlainText().isEmpty());
    for (QCheckBox *box : Boxen())
        EXPECT_EQ(box->checkState(), Qt::PartiallyChecked) << box->objectName().toStdString();
    EXPECT_FALSE(Frame.CoBSchriftArt->isEnabled());
    EXPECT_FALSE(Frame.FISchriftGroesse->isEnabled());
    EXPECT_FALSE(Frame.CoBSchriftSchnitt->isEnabled());
    EXPECT_FALSE(Frame.CPFuellung->Checked());

    TNotizInfo notiz;
    // All four flags start as true, so finding them false afterwards proves that GetInfos wrote
    // them and did not just leave them alone.
    notiz.FSArtEigen = notiz.FSGroesseEigen = notiz.FSFarbeEigen = notiz.FSStyleEigen = true;
    // The blanks and the line break around the word must be gone in the stored text.
    Frame.MmText->setPlainText(QStringLiteral("  Arzt \n"));
    Frame.GetInfos(notiz);
    EXPECT_FALSE(notiz.FSArtEigen);
    EXPECT_FALSE(notiz.FSGroesseEigen);
    EXPECT_FALSE(notiz.FSFarbeEigen);
    EXPECT_FALSE(notiz.FSStyleEigen);
    EXPECT_EQ(notiz.FText, QStringLiteral("Arzt"));
    EXPECT_EQ(notiz.FDatum, Tag(6, 15));
    // Inputs left empty keep the note's own values.
    EXPECT_EQ(notiz.FSArt, QStringLiteral("Arial"));
    EXPECT_EQ(notiz.FSGroesse, 10.0f);
    EXPECT_FALSE(notiz.FFuellung->DoFill());
}

// A note's values come and go: text lines, the own settings and a copy of the fill.
TEST_F(FraNotizTest, LoadsAndWritesBackANote)
{
    TNotizInfo notiz;
    // Half a day is added, which makes it noon; the date control must give back the bare day.
    notiz.FDatum = Tag(7, 1) + 0.5;
    // The note separates lines with CR LF and the memo with LF alone, so the text is converted on
    // loading and again on writing back.
    notiz.FText = QStringLiteral("Erste\r\nZweite");
    notiz.FSGroesseEigen = true;
    notiz.FSGroesse = 14;
    notiz.FSFarbeEigen = true;
    notiz.FSFarbe = 0xFF102030u;
    notiz.FFuellung->Reset(0xFFFFE080u, true);
    Frame.SetInfos(&notiz);
    EXPECT_EQ(Frame.DTPDatum->Date(), Tag(7, 1));
    EXPECT_EQ(Frame.MmText->toPlainText(), QStringLiteral("Erste\nZweite"));
    // An existing note gives its boxes a definite state: off is unchecked here, not grey as for a
    // new note.
    EXPECT_EQ(Frame.CBSchriftArt->checkState(), Qt::Unchecked);
    EXPECT_EQ(Frame.CBSchriftGroesse->checkState(), Qt::Checked);
    EXPECT_FALSE(Frame.CoBSchriftArt->isEnabled());
    EXPECT_TRUE(Frame.FISchriftGroesse->isEnabled());
    EXPECT_TRUE(Frame.CPFuellung->Checked());
    // The frame holds its own fill object, so changes made in it do not touch the loaded note. The
    // same goes for the note written at the end.
    EXPECT_NE(Frame.Fuellung(), notiz.FFuellung.get());

    Frame.MmText->setPlainText(QStringLiteral("Erste\nDritte"));
    Frame.FISchriftGroesse->SetValue(16);
    // A fresh note is the target, so the values found in it come from the frame and not from the
    // note loaded before.
    TNotizInfo zurueck;
    Frame.GetInfos(zurueck);
    EXPECT_EQ(zurueck.FDatum, Tag(7, 1));
    EXPECT_EQ(zurueck.FText, QStringLiteral("Erste\r\nDritte"));
    EXPECT_TRUE(zurueck.FSGroesseEigen);
    EXPECT_EQ(zurueck.FSGroesse, 16.0f);
    EXPECT_TRUE(zurueck.FSFarbeEigen);
    EXPECT_EQ(zurueck.FSFarbe, 0xFF102030u);
    EXPECT_FALSE(zurueck.FSArtEigen);
    EXPECT_TRUE(zurueck.FFuellung->DoFill());
    EXPECT_NE(zurueck.FFuellung.get(), Frame.Fuellung());
}

// Checking "Art:" enables the face list, unchecking disables it; a disabled font group keeps
// every input off whatever its box.
TEST_F(FraNotizTest, EachBoxSwitchesItsInput)
{
    Frame.SetInfos(nullptr);
    // The page with the boxes is brought to the front so that the mouse clicks meet a visible
    // widget.
    Frame.PCNotiz->setCurrentWidget(Frame.TSSchrift);
    QTest::mouseClick(Frame.CBSchriftArt, Qt::LeftButton);
    EXPECT_EQ(Frame.CBSchriftArt->checkState(), Qt::Checked);
    EXPECT_TRUE(Frame.CoBSchriftArt->isEnabled());
    QTest::mouseClick(Frame.CBSchriftArt, Qt::LeftButton);
    EXPECT_EQ(Frame.CBSchriftArt->checkState(), Qt::Unchecked);
    EXPECT_FALSE(Frame.CoBSchriftArt->isEnabled());
    // Checked once more, so that it is the disabled group and not the box that turns the list off
    // below.
    QTest::mouseClick(Frame.CBSchriftArt, Qt::LeftButton);
    Frame.DoEdit(false);
    EXPECT_FALSE(Frame.CoBSchriftArt->isEnabled());
    EXPECT_FALSE(Frame.BtnOK->isEnabled());
    Frame.DoEdit(true);
    // Enabling the group again follows the boxes: the face list comes back because its box is
    // checked, while the size stays off because its box is still grey.
    EXPECT_TRUE(Frame.CoBSchriftArt->isEnabled());
    EXPECT_FALSE(Frame.FISchriftGroesse->isEnabled());
}

// An empty or blank text refuses "Übernehmen" with the message and puts the caret into the
// memo.
TEST_F(FraNotizTest, ABlankTextIsRefused)
{
    Frame.SetInfos(nullptr);
    Frame.MmText->setPlainText(QStringLiteral("  \n "));
    // The other page is chosen on purpose: the refusal has to switch back to the one with the memo
    // before the caret can go there.
    Frame.PCNotiz->setCurrentWidget(Frame.TSSchrift);
    Antworte(*Frame.MsgNameLeer, 1);
    Frame.BtnOK->click();
    EXPECT_EQ(Gezeigt, QStringLiteral("Das Feld \"Name\" darf nicht leer sein!"));
    EXPECT_EQ(Frame.MsgNameLeer->Title, QStringLiteral("Fehler!"));
    EXPECT_EQ(OK, 0);
    EXPECT_EQ(Frame.PCNotiz->currentWidget(), Frame.TSEigenschaften);
    EXPECT_EQ(Frame.focusWidget(), Frame.MmText);
}

// A day before today asks; No goes back to the date, Yes applies. Today, at whatever hour, is
// not in the past.
TEST_F(FraNotizTest, APastDateAsksTodayDoesNot)
{
    Frame.SetInfos(nullptr);
    Frame.MmText->setPlainText(QStringLiteral("Text"));
    Frame.DTPDatum->SetDate(Tag(6, 14));
    // In this box button 2 is No and button 1 is Yes.
    Antworte(*Frame.DlgInVergangenheit, 2);
    Frame.BtnOK->click();
    EXPECT_EQ(Gezeigt.toStdString(),
              QStringLiteral("Das Datum liegt in der Vergangenheit!\n\nTrotzdem übernehmen?")
                  .toStdString());
    EXPECT_EQ(Frame.DlgInVergangenheit->Title, QStringLiteral("Warnung!"));
    EXPECT_EQ(OK, 0);
    EXPECT_EQ(Frame.focusWidget(), Frame.DTPDatum);
    Antworte(*Frame.DlgInVergangenheit, 1);
    Frame.BtnOK->click();
    EXPECT_EQ(OK, 1);

    // This is midnight, while the clock says 10:00. Comparing the full times would put it ten
    // hours in the past, so only the days may count.
    Frame.DTPDatum->SetDate(Tag(6, 15));
    Gezeigt.clear();
    bool gefragt = false;
    // Antworte would fail without a box, so this timer only looks for one. If a box did appear, it
    // is noted and answered, and the test does not hang.
    QTimer::singleShot(0, &Frame, [this, &gefragt] {
        if (TExtDlgWindow *fenster = Frame.DlgInVergangenheit->Window()) {
            gefragt = true;
            fenster->findChild<TImgButton *>(QStringLiteral("Btn1"))->click();
        }
    });
    Frame.BtnOK->click();
    // With no box there was no event loop to run the timer, so it is delivered here, while gefragt
    // still exists.
    QApplication::processEvents();
    EXPECT_FALSE(gefragt);
    // One call came from the Yes above and one from this click.
    EXPECT_EQ(OK, 2);
    Frame.BtnCancel->click();
    EXPECT_EQ(Cancel, 1);
}

// A size outside 4 to 72 is reported with the limits when the input is left.
TEST_F(FraNotizTest, ASizeOutsideTheRangeIsReported)
{
    TNotizInfo notiz;
    notiz.FSGroesseEigen = true;
    Frame.SetInfos(&notiz);
    QApplication::setActiveWindow(&Frame);
    QLineEdit *edit = Frame.FISchriftGroesse->Edit();
    edit->setFocus();
    // Typing replaces the selected text; otherwise the digits would join the size already shown.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("80"));
    Antworte(*Frame.MsgRangeError, 1);
    // Called directly in place of moving the focus away; the answer is queued before it because
    // the message comes up during this call.
    Frame.FISchriftGroesse->EditExit();
    QApplication::processEvents();
    EXPECT_EQ(Frame.MsgRangeError->Title, QStringLiteral("Fehlerhafter Wert!"));
    EXPECT_TRUE(Gezeigt.contains(QStringLiteral("zwischen 4,0 und 72,0 liegen!")))
        << Gezeigt.toStdString();
}

} // namespace
} // namespace opv
