#include "dialogs/fields/OPV_Frame_KalBilder.h"

#include "KalFieldTestSupport.h"
#include "TagListeTestSupport.h"
#include "calendar/TagInhalte.h"
#include "controls/DateTimeEdit.h"
#include "dialogs/fields/OPV_BildDlg.h"
#include "dialogs/fields/OPV_BildInfoDlg.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "pictures/BilderPool.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Tag;

class KalBilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnChanged = [this](QObject *) {
            ++Changes;
        };
    }
    void TearDown() override { TDlgBildInfo::BilderDlgHook = nullptr; }
    void Zeige() { test::ZeigeTagListe(Frame, Feld); }
    QList<TDateTime> Tage() const { return test::TageDer(Feld.Bilder()); }
    // The picture dialog's answer: the picture of the colour, then "Eigenschaften des Bildes:"
    // answered by Knopf once it is up, then Danach on the day picture dialog once that is the
    // modal window again.
    void WaehleBild(QRgb Farbe, const char *Knopf, std::function<void(TDlgBild &)> Danach)
    {
        TDlgBildInfo::BilderDlgHook = [Farbe, Knopf, Danach](TBild &Bild) {
            test::BeiModal([Knopf, Danach](QWidget &Fenster) {
                ASSERT_EQ(&Fenster, &TDlgBildInfo::Instance());
                Fenster.findChild<QPushButton *>(QString::fromLatin1(Knopf))->click();
                test::WennOben(&TDlgBild::Instance(), [Danach] { Danach(TDlgBild::Instance()); });
            });
            return Bild.LoadBitmap(test::FarbBild(Farbe));
        };
    }

    test::TFesterTag Heute;
    test::TTestKalender Feld;
    TFraKalBilder Frame;
    int Changes = 0;
};

QRgb Pixel(const TBildInfo &Bild)
{
    std::unique_ptr<TGPBitmap> bitmap;
    Bild.GetOrgImage(bitmap);
    ARGB farbe = 0;
    if (bitmap)
        bitmap->GetPixel(1, 1, farbe);
    return farbe;
}

// A picture without a name is listed by its date alone; selecting shows date and name.
TEST_F(KalBilderTest, ListsThePicturesByDateAndName)
{
    test::NeuesBild(Feld, Tag(6, 20), QStringLiteral("Urlaub"), 0xFF2060C0u);
    test::NeuesBild(Feld, Tag(6, 18), QString(), 0xFFC02020u);
    Zeige();
    EXPECT_EQ(test::ListenTexte(*Frame.LBEintraege),
              (QStringList {QStringLiteral("18.06.2026"), QStringLiteral("20.06.2026: Urlaub")}));
    EXPECT_EQ(Frame.AktBild(), nullptr);
    Frame.LBEintraege->setCurrentRow(1);
    EXPECT_EQ(Frame.LbDatum->text(), QStringLiteral("20.06.2026"));
    EXPECT_EQ(Frame.LbName->text(), QStringLiteral("Urlaub"));
}

// The calendar field dialog restores the field from its snapshot on "Verwerfen": a deleted
// picture comes back with its picture.
TEST_F(KalBilderTest, RestoringTheSnapshotBringsADeletedPictureBack)
{
    test::NeuesBild(Feld, Tag(6, 20), QStringLiteral("Urlaub"), 0xFF2060C0u);
    test::TTestKalender schnappschuss;
    schnappschuss.CopyValues(Feld);
    Zeige();
    Frame.LBEintraege->setCurrentRow(0);
    QString frage;
    test::Antworte(*Frame.DlgLoeschen, 1, &frage);
    Frame.BtnLoeschen->click();
    EXPECT_EQ(frage.trimmed().toStdString(),
              QStringLiteral("Soll das markierte Bild\nam 20.06.2026\nwirklich gelöscht werden?")
                  .toStdString());
    EXPECT_EQ(Feld.Bilder().Count(), 0);
    EXPECT_FALSE(Frame.BtnAendern->isEnabled());
    EXPECT_FALSE(Frame.BtnLoeschen->isEnabled());
    EXPECT_EQ(Changes, 1);

    Feld.CopyValues(schnappschuss);
    Frame.SetInfos(&Feld);
    ASSERT_EQ(Feld.Bilder().Count(), 1);
    const TTagBildInfo *zurueck = Feld.Bilder().FindBild(Tag(6, 20));
    ASSERT_NE(zurueck, nullptr);
    EXPECT_EQ(zurueck->FName, QStringLiteral("Urlaub"));
    ASSERT_NE(zurueck->BildInfo->MemBild(), nullptr);
    EXPECT_EQ(Pixel(*zurueck->BildInfo), 0xFF2060C0u);
    EXPECT_EQ(test::ListenTexte(*Frame.LBEintraege),
              QStringList {QStringLiteral("20.06.2026: Urlaub")});
}

// "Neu" starts with choosing the picture; the applied picture joins the field, is selected and
// the field shows its day pictures from then on.
TEST_F(KalBilderTest, NewChoosesThePictureFirstAndAddsIt)
{
    Zeige();
    Feld.TagInhaltInfos()[tiBild].Anzeigen = false;
    QString titel;
    WaehleBild(0xFF30A030u, "BtnOK", [&titel](TDlgBild &Dialog) {
        titel = Dialog.windowTitle();
        EXPECT_EQ(Dialog.DTPBildDatum->Date(), Tag(6, 15));
        Dialog.EdName->setText(QStringLiteral("Garten"));
        Dialog.BtnOK->click();
    });
    Frame.BtnNeu->click();
    EXPECT_EQ(titel, QStringLiteral("Neues Bild:"));
    ASSERT_EQ(Feld.Bilder().Count(), 1);
    TTagBildInfo *bild = Feld.Bilder().Items(0);
    EXPECT_EQ(bild->FName, QStringLiteral("Garten"));
    EXPECT_EQ(Pixel(*bild->BildInfo), 0xFF30A030u);
    EXPECT_EQ(Frame.AktBild(), bild);
    EXPECT_TRUE(Feld.TagInhaltInfos()[tiBild].Anzeigen);
    EXPECT_EQ(Changes, 1);
}

// Discarding a new picture after having chosen its picture leaves the field's pictures as they
// were.
TEST_F(KalBilderTest, DiscardingANewPictureAddsNothing)
{
    test::NeuesBild(Feld, Tag(6, 20), QStringLiteral("Da"), 0xFF2060C0u);
    Zeige();
    WaehleBild(0xFF30A030u, "BtnOK", [](TDlgBild &Dialog) {
        EXPECT_NE(Dialog.AktBild()->BildInfo->MemBild(), nullptr);
        Dialog.BtnCancel->click();
    });
    Frame.BtnNeu->click();
    EXPECT_EQ(Tage(), QList<TDateTime> {Tag(6, 20)});
    EXPECT_EQ(TDlgBild::Instance().AktBild(), nullptr);
    EXPECT_EQ(Changes, 0);
}

// What "Eigenschaften des Bildes:" applied stays when the picture dialog is then discarded;
// date and name stay as they were. Its own "Verwerfen" changes nothing.
TEST_F(KalBilderTest, PicturePropertiesStayWhenThePictureDialogIsDiscarded)
{
    TTagBildInfo *bild = test::NeuesBild(Feld, Tag(6, 20), QStringLiteral("Alt"), 0xFF2060C0u);
    TDlgBild dialog;
    dialog.show();
    dialog.Prepare(&Feld, bild, 0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bild bearbeiten:"));
    dialog.EdName->setText(QStringLiteral("Neu"));
    dialog.DTPBildDatum->SetDate(Tag(6, 25));

    test::BeiModal([](QWidget &Fenster) {
        auto &info = TDlgBildInfo::Instance();
        ASSERT_EQ(&Fenster, &info);
        EXPECT_EQ(info.windowTitle(), QStringLiteral("Eigenschaften des Bildes:"));
        info.Arbeitskopie()->SetTransparenz(77);
        info.BtnCancel->click();
    });
    dialog.BtnBild->click();
    EXPECT_NE(bild->BildInfo->Transparenz(), 77);

    test::BeiModal([](QWidget &) {
        auto &info = TDlgBildInfo::Instance();
        info.Arbeitskopie()->SetTransparenz(40);
        info.BtnOK->click();
    });
    dialog.BtnBild->click();
    EXPECT_EQ(bild->BildInfo->Transparenz(), 40);

    dialog.BtnCancel->click();
    EXPECT_FALSE(dialog.Finish(dialog.result()));
    EXPECT_EQ(bild->BildInfo->Transparenz(), 40);
    EXPECT_EQ(Pixel(*bild->BildInfo), 0xFF2060C0u);
    EXPECT_EQ(bild->FName, QStringLiteral("Alt"));
    EXPECT_EQ(bild->FDatum, Tag(6, 20));
    EXPECT_EQ(Feld.Bilder().Count(), 1);
}

// A second picture for a day, and a picture moved onto the day of another, are refused with the
// message naming the day; a free day is taken and the pool stays ordered.
TEST_F(KalBilderTest, OnePicturePerDay)
{
    TTagBildInfo *erstes = test::NeuesBild(Feld, Tag(6, 20), QStringLiteral("A"), 0xFF2060C0u);
    test::NeuesBild(Feld, Tag(6, 22), QStringLiteral("B"), 0xFFC02020u);
    TDlgBild dialog;
    dialog.show();

    dialog.Prepare(&Feld, nullptr, Tag(6, 22));
    QString meldung;
    test::Antworte(*dialog.MsgDatumDoppelt, 1, &meldung);
    dialog.BtnOK->click();
    EXPECT_EQ(meldung.trimmed().toStdString(),
              QStringLiteral("Pro Tag kann nur ein Bild angegeben werden!\n\n"
                             "Am angegebenen Datum (22.06.2026) gibt es bereits ein Bild. \n\n"
                             "Änden Sie das Datum oder verwerfen Sie die Eingabe.")
                  .toStdString());
    EXPECT_EQ(dialog.focusWidget(), dialog.DTPBildDatum);
    EXPECT_EQ(Feld.Bilder().Count(), 2);
    dialog.BtnCancel->click();
    dialog.Finish(dialog.result());

    dialog.show();
    dialog.Prepare(&Feld, erstes, 0);
    dialog.DTPBildDatum->SetDate(Tag(6, 22));
    meldung.clear();
    test::Antworte(*dialog.MsgDatumDoppelt, 1, &meldung);
    dialog.BtnOK->click();
    EXPECT_TRUE(meldung.contains(QStringLiteral("(22.06.2026)")));
    EXPECT_EQ(erstes->FDatum, Tag(6, 20));

    dialog.DTPBildDatum->SetDate(Tag(6, 30));
    dialog.BtnOK->click();
    EXPECT_TRUE(dialog.Finish(dialog.result()));
    EXPECT_EQ(Tage(), (QList<TDateTime> {Tag(6, 22), Tag(6, 30)}));
    EXPECT_EQ(Feld.Bilder().FindBild(Tag(6, 30)), erstes);
    EXPECT_EQ(Feld.Bilder().FindBild(Tag(6, 20)), nullptr);
}

// A picture dated before today asks first, No returns to the date; today is not in the past,
// whatever the hour.
TEST_F(KalBilderTest, APastDateAsksFirstTodayDoesNot)
{
    TTagBildInfo *bild = test::NeuesBild(Feld, Tag(6, 20), QStringLiteral("A"), 0xFF2060C0u);
    TDlgBild dialog;
    dialog.show();
    dialog.Prepare(&Feld, bild, 0);
    dialog.DTPBildDatum->SetDate(Tag(6, 14));
    QString frage;
    test::Antworte(*dialog.DlgInVergangenheit, 2, &frage);
    dialog.BtnOK->click();
    EXPECT_EQ(frage.trimmed().toStdString(),
              QStringLiteral("Das Datum liegt in der Vergangenheit!\n\nTrotzdem übernehmen?")
                  .toStdString());
    EXPECT_EQ(dialog.focusWidget(), dialog.DTPBildDatum);
    EXPECT_EQ(bild->FDatum, Tag(6, 20));

    // Today: no question.
    bool gefragt = false;
    QTimer::singleShot(0, &dialog, [&dialog, &gefragt] {
        if (TExtDlgWindow *fenster = dialog.DlgInVergangenheit->Window()) {
            gefragt = true;
            fenster->findChild<TImgButton *>(QStringLiteral("Btn1"))->click();
        }
    });
    dialog.DTPBildDatum->SetDate(Tag(6, 15));
    dialog.BtnOK->click();
    QApplication::processEvents();
    EXPECT_FALSE(gefragt);
    EXPECT_TRUE(dialog.Finish(dialog.result()));
    EXPECT_EQ(bild->FDatum, Tag(6, 15));
}

} // namespace
} // namespace opv
