#include "dialogs/fields/OPV_Frame_KalTagNotizen.h"

#include "KalFieldTestSupport.h"
#include "TagListeTestSupport.h"
#include "calendar/TagInhalte.h"
#include "controls/DateTimeEdit.h"
#include "dialogs/fields/OPV_NotizDlg.h"
#include "props/OPV_FrameNotiz.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Tag;

class KalTagNotizenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnChanged = [this](QObject *) {
            ++Changes;
        };
    }
    void Zeige() { test::ZeigeTagListe(Frame, Feld); }
    QList<TDateTime> Tage() const { return test::TageDer(Feld.Notizen()); }

    test::TFesterTag Heute;
    test::TTestKalender Feld;
    TFraKalTagNotizen Frame;
    int Changes = 0;
};

// The list shows the pool's texts by date, a note by its first line; nothing is selected after
// loading, so only "Neu" and "Alte Notizen löschen" work.
TEST_F(KalTagNotizenTest, ListsTheNotesByDateWithTheirFirstLines)
{
    test::NeueNotiz(Feld, Tag(6, 20), QStringLiteral("Zahnarzt\r\num 9 Uhr"));
    test::NeueNotiz(Feld, Tag(6, 2), QStringLiteral("Früher"));
    Zeige();
    EXPECT_EQ(test::ListenTexte(*Frame.LBEintraege),
              (QStringList {QStringLiteral("02.06.2026: Früher"),
                            QStringLiteral("20.06.2026: Zahnarzt")}));
    EXPECT_EQ(Frame.AktNotiz(), nullptr);
    EXPECT_FALSE(Frame.BtnAendern->isEnabled());
    EXPECT_FALSE(Frame.BtnLoeschen->isEnabled());
    EXPECT_TRUE(Frame.BtnNeu->isEnabled());
    EXPECT_TRUE(Frame.BtnAlteLoeschen->isEnabled());
    Frame.LBEintraege->setCurrentRow(1);
    EXPECT_EQ(Frame.AktNotiz(), Feld.Notizen().FindNotiz(Tag(6, 20)));
    EXPECT_EQ(Frame.LbDatum->text(), QStringLiteral("20.06.2026"));
    EXPECT_TRUE(Frame.BtnLoeschen->isEnabled());
}

// A hidden frame fills its list only when it is shown.
TEST_F(KalTagNotizenTest, AHiddenFrameFillsWhenShown)
{
    test::NeueNotiz(Feld, Tag(6, 20), QStringLiteral("A"));
    Frame.SetInfos(&Feld);
    EXPECT_TRUE(Frame.MustUpdate());
    EXPECT_EQ(Frame.LBEintraege->count(), 0);
    Frame.show();
    EXPECT_FALSE(Frame.MustUpdate());
    EXPECT_EQ(Frame.LBEintraege->count(), 1);
}

// "Alte Notizen löschen" compares whole days: today's note stays, also one written for an
// earlier hour of today, and the selected note stays selected when it remains.
TEST_F(KalTagNotizenTest, DeletingOldNotesKeepsTodays)
{
    test::NeueNotiz(Feld, Tag(6, 14), QStringLiteral("Gestern"));
    TNotizInfo *heute = test::NeueNotiz(Feld, Tag(6, 15) + 0.25, QStringLiteral("Heute früh"));
    test::NeueNotiz(Feld, Tag(6, 16), QStringLiteral("Morgen"));
    Zeige();
    Frame.LBEintraege->setCurrentRow(1);
    ASSERT_EQ(Frame.AktNotiz(), heute);

    QString frage;
    test::Antworte(*Frame.DlgDeleteOld, 2, &frage); // No
    Frame.BtnAlteLoeschen->click();
    EXPECT_EQ(Feld.Notizen().Count(), 3);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Frame.DlgDeleteOld->Title, QStringLiteral("Alte Einträge löschen?"));
    EXPECT_EQ(frage.trimmed().toStdString(),
              QStringLiteral("Sollen alle in der Liste angezeigten Notizen gelöscht werden,\n"
                             "deren Datum bereits in der Vergangenheit liegt?")
                  .toStdString());

    test::Antworte(*Frame.DlgDeleteOld, 1); // Yes
    Frame.BtnAlteLoeschen->click();
    EXPECT_EQ(Tage(), (QList<TDateTime> {Tag(6, 15) + 0.25, Tag(6, 16)}));
    EXPECT_EQ(test::ListenTexte(*Frame.LBEintraege),
              (QStringList {QStringLiteral("15.06.2026: Heute früh"),
                            QStringLiteral("16.06.2026: Morgen")}));
    EXPECT_EQ(Frame.AktNotiz(), heute);
    EXPECT_EQ(Changes, 1);
}

// "Löschen" names the entry and its date; Yes removes it and leaves nothing selected.
TEST_F(KalTagNotizenTest, DeletingTheSelectedNoteAsksFirst)
{
    test::NeueNotiz(Feld, Tag(6, 20), QStringLiteral("Weg"));
    test::NeueNotiz(Feld, Tag(6, 21), QStringLiteral("Bleibt"));
    Zeige();
    Frame.LBEintraege->setCurrentRow(0);
    QString frage;
    test::Antworte(*Frame.DlgLoeschen, 2, &frage);
    Frame.BtnLoeschen->click();
    EXPECT_EQ(Feld.Notizen().Count(), 2);
    EXPECT_EQ(frage.trimmed().toStdString(),
              QStringLiteral("Soll die markierte Notiz\nam 20.06.2026\n"
                             "wirklich gelöscht werden?")
                  .toStdString());
    test::Antworte(*Frame.DlgLoeschen, 1);
    Frame.BtnLoeschen->click();
    EXPECT_EQ(Tage(), (QList<TDateTime> {Tag(6, 21)}));
    EXPECT_EQ(Frame.AktNotiz(), nullptr);
    EXPECT_FALSE(Frame.BtnAendern->isEnabled());
    EXPECT_FALSE(Frame.BtnLoeschen->isEnabled());
    EXPECT_EQ(Changes, 1);
}

// "Neu" opens the note dialog for today; the applied note is listed, selected and reported, and
// the field shows its notes from then on.
TEST_F(KalTagNotizenTest, NewAddsTheAppliedNoteAndSelectsIt)
{
    Zeige();
    Feld.TagInhaltInfos()[tiNotiz].Anzeigen = false;
    QString titel;
    test::BeiModal([&titel](QWidget &Fenster) {
        auto *dialog = qobject_cast<TDlgNotiz *>(&Fenster);
        ASSERT_NE(dialog, nullptr);
        titel = dialog->windowTitle();
        EXPECT_EQ(dialog->FraNotiz->DTPDatum->Date(), Tag(6, 15));
        dialog->FraNotiz->MmText->setPlainText(QStringLiteral("Geburtstag\nOma"));
        dialog->FraNotiz->BtnOK->click();
    });
    Frame.BtnNeu->click();
    EXPECT_EQ(titel, QStringLiteral("Neue Notiz:"));
    ASSERT_EQ(Feld.Notizen().Count(), 1);
    TNotizInfo *notiz = Feld.Notizen().Items(0);
    EXPECT_EQ(notiz->FText, QStringLiteral("Geburtstag\r\nOma"));
    EXPECT_EQ(Frame.AktNotiz(), notiz);
    EXPECT_EQ(test::ListenTexte(*Frame.LBEintraege),
              QStringList {QStringLiteral("15.06.2026: Geburtstag")});
    EXPECT_TRUE(Feld.TagInhaltInfos()[tiNotiz].Anzeigen);
    EXPECT_EQ(Changes, 1);

    // Discarding changes nothing and reports nothing.
    test::BeiModal([](QWidget &Fenster) {
        auto *dialog = qobject_cast<TDlgNotiz *>(&Fenster);
        ASSERT_NE(dialog, nullptr);
        dialog->FraNotiz->MmText->setPlainText(QStringLiteral("Nicht"));
        dialog->FraNotiz->BtnCancel->click();
    });
    Frame.BtnNeu->click();
    EXPECT_EQ(Feld.Notizen().Count(), 1);
    EXPECT_EQ(Changes, 1);
}

// Moving a note by "Ändern" onto the day of another note is refused with the message naming the
// day; moving it onto a free day takes it out of the pool and in again at its new place.
TEST_F(KalTagNotizenTest, ChangingTheDateKeepsOneNotePerDayAndTheOrder)
{
    TNotizInfo *erste = test::NeueNotiz(Feld, Tag(6, 20), QStringLiteral("Erste"));
    test::NeueNotiz(Feld, Tag(6, 22), QStringLiteral("Zweite"));
    test::NeueNotiz(Feld, Tag(6, 24), QStringLiteral("Dritte"));
    Zeige();
    Frame.LBEintraege->setCurrentRow(0);
    QString meldung;
    bool datumFokus = false;
    test::BeiModal([&meldung, &datumFokus](QWidget &Fenster) {
        auto *dialog = qobject_cast<TDlgNotiz *>(&Fenster);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Notiz bearbeiten:"));
        dialog->FraNotiz->DTPDatum->SetDate(Tag(6, 22));
        test::Antworte(*dialog->MsgDatumDoppelt, 1, &meldung);
        dialog->FraNotiz->BtnOK->click();
        EXPECT_TRUE(dialog->isVisible());
        datumFokus = dialog->focusWidget() == dialog->FraNotiz->DTPDatum;
        dialog->FraNotiz->DTPDatum->SetDate(Tag(6, 26));
        dialog->FraNotiz->BtnOK->click();
    });
    Frame.BtnAendern->click();
    EXPECT_EQ(meldung.trimmed().toStdString(),
              QStringLiteral("Pro Tag kann es nur eine Notiz geben!\n\n"
                             "Am angegebenen Datum (22.06.2026) gibt es bereits eine "
                             "Notiz. \n\nÄnden Sie das Datum oder verwerfen Sie die "
                             "Eingabe.")
                  .toStdString());
    EXPECT_TRUE(datumFokus);
    EXPECT_EQ(Tage(), (QList<TDateTime> {Tag(6, 22), Tag(6, 24), Tag(6, 26)}));
    EXPECT_EQ(Feld.Notizen().FindNotiz(Tag(6, 26)), erste);
    EXPECT_EQ(Feld.Notizen().FindNotiz(Tag(6, 20)), nullptr);
    EXPECT_EQ(Frame.AktNotiz(), erste);
    EXPECT_EQ(Frame.LBEintraege->currentRow(), 2);
    EXPECT_EQ(Changes, 1);
}

// A second note for a day that has one is refused naming the day; the dialog stays open, and
// discarding frees the new note.
TEST_F(KalTagNotizenTest, ASecondNoteForADayIsRefused)
{
    TNotizInfo *alt = test::NeueNotiz(Feld, Tag(6, 20), QStringLiteral("Da"));
    TDlgNotiz dialog;
    dialog.show();
    dialog.Prepare(&Feld, nullptr, Tag(6, 20));
    EXPECT_EQ(dialog.FraNotiz->DTPDatum->Date(), Tag(6, 20));
    dialog.FraNotiz->MmText->setPlainText(QStringLiteral("Noch eine"));
    QString meldung;
    test::Antworte(*dialog.MsgDatumDoppelt, 1, &meldung);
    dialog.FraNotiz->BtnOK->click();
    EXPECT_TRUE(meldung.contains(QStringLiteral("(20.06.2026)"))) << meldung.toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Feld.Notizen().Count(), 1);
    EXPECT_EQ(Feld.Notizen().FindNotiz(Tag(6, 20)), alt);
    dialog.FraNotiz->BtnCancel->click();
    EXPECT_FALSE(dialog.Finish(dialog.result()));
    EXPECT_EQ(dialog.AktNotiz(), nullptr);
    EXPECT_EQ(Feld.Notizen().Count(), 1);
}

// Entries before today are drawn grey unless selected; today's and selected ones in the list's
// own colours; text 2 pixels in, cut with an ellipsis.
TEST(KalTagListeZeichnen, PastEntriesAreGreyUnlessSelected)
{
    QWidget liste;
    const QPalette palette = liste.palette();
    const auto male = [&palette](bool Selected, bool Vergangen) {
        QImage bild(200, 18, QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        QPainter painter(&bild);
        TFraKalTagListe::MaleEintrag(
            painter, bild.rect(),
            QStringLiteral("20.06.2026: ein ziemlich langer Text, der nicht "
                           "in die Zeile passt"),
            Selected, Vergangen, palette);
        return bild;
    };
    // The darkest pixel stands for the text colour.
    const auto schrift = [](const QImage &Bild) {
        int dunkelste = 256 * 3;
        QRgb farbe = 0;
        int links = Bild.width();
        for (int y = 0; y < Bild.height(); ++y)
            for (int x = 0; x < Bild.width(); ++x) {
                const QRgb p = Bild.pixel(x, y);
                const int summe = qRed(p) + qGreen(p) + qBlue(p);
                if (summe < dunkelste) {
                    dunkelste = summe;
                    farbe = p;
                }
                if (p != Bild.pixel(0, 0))
                    links = std::min(links, x);
            }
        return std::pair {farbe, links};
    };
    const auto [heute, links] = schrift(male(false, false));
    const auto [vergangen, linksVergangen] = schrift(male(false, true));
    EXPECT_EQ(heute, palette.color(QPalette::Text).rgb());
    EXPECT_NE(vergangen, heute);
    EXPECT_GT(qGray(vergangen), qGray(heute) + 40);
    EXPECT_EQ(male(true, true), male(true, false));
    EXPECT_GE(links, 2);
    EXPECT_EQ(linksVergangen, links);
}

// The notes frame of a month field with a note of yesterday (grey), today's note selected and a
// later one, for review.
TEST_F(KalTagNotizenTest, NotesFrameArtifact)
{
    Feld.FKalenderType = ktMonatBlock1;
    TNotizInfo *heute = test::NeueNotiz(Feld, Tag(6, 15), QStringLiteral("Heute: Zahnarzt um 9"));
    heute->FFuellung->Reset(0xFFFFE080u, true);
    heute->FSGroesseEigen = true;
    heute->FSGroesse = 20;
    test::NeueNotiz(Feld, Tag(6, 14), QStringLiteral("Gestern: Müll rausbringen"));
    test::NeueNotiz(Feld, Tag(6, 28), QStringLiteral("Sommerfest im Garten bei Familie Meier"));
    Zeige();
    Frame.LBEintraege->setCurrentRow(1);
    QApplication::processEvents();
    const QImage bild = Frame.grab().toImage();
    // The preview shows the selected note's fill.
    const QPoint mitte = Frame.PBVorschau->geometry().topLeft() + QPoint(4, 4);
    EXPECT_EQ(bild.pixel(mitte * bild.devicePixelRatio()), 0xFFFFE080u);
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(bild.save(folder + QStringLiteral("/calendar-notes-frame.png")));
}

} // namespace
} // namespace opv
