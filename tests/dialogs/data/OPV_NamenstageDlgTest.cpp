// The name days dialog driven by object name over the program's own list: the day step with its
// limits, the order of a day, new, changed and deleted names, and a print package only shown.
#include "dialogs/data/OPV_NamenstageDlg.h"

#include "DatenDlgTestSupport.h"
#include "base/SortList.h"
#include "calendar/OPV_Namenstage.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

class NamenstageDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile quelle(QStringLiteral(OPV_SHARED_RESOURCES "/Namenstage.pvd4"));
        ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
        Umgebung.Ordner.Put(QStringLiteral("Namenstage.pvd4"), quelle.readAll());
        ASSERT_TRUE(Namenstage().Read());
        Dialog.Starte();
    }
    void TearDown() override { Namenstage().Clear(); }

    // The day's names with their indices, as the collection holds them.
    static QStringList Tag(uint16_t T, uint16_t M)
    {
        TStrings namen;
        Namenstage().FillStrings(namen, T, M);
        QStringList texte;
        for (int32_t i = 0; i < namen.Count(); ++i)
            texte << QStringLiteral("%1:%2")
                         .arg(static_cast<TNamenstag *>(namen.Objects(i))->FIndex)
                         .arg(namen.Strings(i));
        return texte;
    }
    QStringList Liste() const
    {
        QStringList texte;
        for (int i = 0; i < Dialog.LBNamenstage->count(); ++i)
            texte << Dialog.LBNamenstage->ItemText(i);
        return texte;
    }
    void Waehle(int T, int M)
    {
        Dialog.CBMonat->SetItemIndex(M - 1);
        Dialog.IITag->SetValue(T);
        Dialog.IITag->OnChangeValue(Dialog.IITag);
    }
    void Neu(const char *Name)
    {
        Dialog.BtnNeu->click();
        Dialog.EdtName->setText(QString::fromUtf8(Name));
        Dialog.BtnOK->click();
    }

    test::TDatenDlgUmgebung Umgebung;
    test::TMeldungen Meldungen;
    TDlgNamenstage Dialog;
};

// The day input's maximum follows the month (February always 28); a day the new month lacks
// becomes its last day, so no names land on 31 February.
TEST_F(NamenstageDlgTest, DayLimitsFollowTheMonth)
{
    const struct
    {
        int Monat;
        int Max;
    } faelle[] = {{1, 31}, {2, 28}, {3, 31}, {4, 30}, {6, 30}, {8, 31}, {11, 30}, {12, 31}};
    for (const auto &fall : faelle) {
        Waehle(1, 1);
        Waehle(31, 1);
        EXPECT_EQ(Dialog.Tag(), 31);
        Dialog.CBMonat->SetItemIndex(fall.Monat - 1);
        EXPECT_EQ(Dialog.IITag->Max(), fall.Max) << fall.Monat;
        EXPECT_EQ(Dialog.Tag(), std::min(31, fall.Max)) << fall.Monat;
        EXPECT_EQ(Dialog.IITag->Value(), Dialog.Tag());
        EXPECT_EQ(Dialog.Monat(), fall.Monat);
    }
    Waehle(31, 1);
    Dialog.CBMonat->SetItemIndex(1);
    Neu("Februarius");
    EXPECT_EQ(Tag(28, 2), QStringList {QStringLiteral("0:Februarius")});
    EXPECT_TRUE(Tag(31, 2).isEmpty());
}

// A moved order is stored when another day is chosen, and when the run ends.
TEST_F(NamenstageDlgTest, MovedOrderIsStoredOnTheNextDayAndOnClosing)
{
    Waehle(6, 1);
    EXPECT_EQ(Liste(),
              (QStringList {QStringLiteral("Kaspar"), QStringLiteral("Melchior"),
                            QStringLiteral("Balthasar")}));
    Dialog.LBNamenstage->setCurrentRow(2);
    EXPECT_FALSE(Dialog.BtnMoveDown->isEnabled());
    EXPECT_TRUE(Dialog.BtnMoveTop->isEnabled());
    Dialog.BtnMoveTop->Click();
    EXPECT_EQ(Dialog.LBNamenstage->currentRow(), 0);
    EXPECT_FALSE(Dialog.BtnMoveUp->isEnabled());
    EXPECT_EQ(Tag(6, 1),
              (QStringList {QStringLiteral("1:Kaspar"), QStringLiteral("2:Melchior"),
                            QStringLiteral("3:Balthasar")}));
    Waehle(7, 1);
    EXPECT_EQ(Tag(6, 1),
              (QStringList {QStringLiteral("0:Balthasar"), QStringLiteral("1:Kaspar"),
                            QStringLiteral("2:Melchior")}));
    EXPECT_TRUE(Dialog.Geaendert());

    Waehle(29, 6);
    Dialog.LBNamenstage->setCurrentRow(0);
    Dialog.BtnMoveDown->Click();
    EXPECT_TRUE(Dialog.Beende());
    EXPECT_EQ(Tag(29, 6), (QStringList {QStringLiteral("0:Paul"), QStringLiteral("1:Peter")}));
    Namenstage().Clear();
    ASSERT_TRUE(Namenstage().Read());
    EXPECT_EQ(Tag(29, 6), (QStringList {QStringLiteral("0:Paul"), QStringLiteral("1:Peter")}));
}

// A name of the day is refused whatever its case, also for a changed name that would match
// another; the selected name may change its own case. New names go to the end.
TEST_F(NamenstageDlgTest, DoubleNamesAreRefused)
{
    Waehle(6, 1);
    Neu(" kaspar ");
    EXPECT_TRUE(Dialog.EditMode());
    EXPECT_EQ(Meldungen.Texte,
              QStringList {QStringLiteral("Den Namen \n\"kaspar\" \ngibt es an diesem Datum "
                                          "schon!\n\nÄndern Sie den Namen oder\nKicken Sie auf "
                                          "\"Verwerfen\".")});
    Dialog.BtnCancel->click();
    Dialog.LBNamenstage->setCurrentRow(1);
    Dialog.BtnAendern->click();
    Dialog.EdtName->setText(QStringLiteral("Balthasar"));
    Dialog.BtnOK->click();
    EXPECT_TRUE(Dialog.EditMode());
    Dialog.EdtName->setText(QStringLiteral("MELCHIOR"));
    Dialog.BtnOK->click();
    EXPECT_FALSE(Dialog.EditMode());
    Neu("Sebastian");
    EXPECT_EQ(Liste(),
              (QStringList {QStringLiteral("Kaspar"), QStringLiteral("MELCHIOR"),
                            QStringLiteral("Balthasar"), QStringLiteral("Sebastian")}));
    EXPECT_EQ(Dialog.LBNamenstage->currentRow(), 3);
    EXPECT_EQ(Meldungen.Texte.size(), 2);
}

// A name added after a deletion gets an index of its own, so the day's order stays the list's.
TEST_F(NamenstageDlgTest, NameAfterADeletionTakesAFreeIndex)
{
    Waehle(6, 1);
    Dialog.LBNamenstage->setCurrentRow(0);
    Dialog.BtnLoeschen->click();
    EXPECT_EQ(Meldungen.Texte,
              QStringList {QStringLiteral("Soll der Name \"Kaspar\" wirklich gelöscht werden?")});
    Neu("Testname");
    EXPECT_EQ(Tag(6, 1),
              (QStringList {QStringLiteral("0:Melchior"), QStringLiteral("1:Balthasar"),
                            QStringLiteral("2:Testname")}));
    Waehle(7, 1);
    Waehle(6, 1);
    EXPECT_EQ(Liste(),
              (QStringList {QStringLiteral("Melchior"), QStringLiteral("Balthasar"),
                            QStringLiteral("Testname")}));
}

// The form is made once and kept; a run starts on 1 January; the file is written only after a
// change.
TEST_F(NamenstageDlgTest, KeptFormStartsOnNewYearAndWritesOnlyChanges)
{
    TDlgNamenstage &einmal = TDlgNamenstage::Instanz();
    EXPECT_EQ(&TDlgNamenstage::Instanz(), &einmal);
    QFile::remove(Umgebung.Ordner.Path(QStringLiteral("Namenstage.pvd4")));
    test::BeiDialog([](QDialog *D) {
        auto *dialog = static_cast<TDlgNamenstage *>(D);
        EXPECT_EQ(dialog->Tag(), 1);
        EXPECT_EQ(dialog->Monat(), 1);
        dialog->CBMonat->SetItemIndex(3);
        dialog->BtnSchliessen->click();
    });
    EXPECT_FALSE(TDlgNamenstage::Execute());
    EXPECT_FALSE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("Namenstage.pvd4"))));
    test::BeiDialog([](QDialog *D) {
        auto *dialog = static_cast<TDlgNamenstage *>(D);
        EXPECT_EQ(dialog->Monat(), 1);
        dialog->BtnNeu->click();
        dialog->EdtName->setText(QStringLiteral("Neujahr"));
        dialog->BtnOK->click();
        dialog->BtnSchliessen->click();
    });
    EXPECT_TRUE(TDlgNamenstage::Execute());
    EXPECT_TRUE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("Namenstage.pvd4"))));
    delete &einmal;
}

// While a print package is open the names are only shown: no new, changed, deleted or moved
// name, and nothing written.
TEST_F(NamenstageDlgTest, PrintPackageOnlyShows)
{
    SetDruckdateiGeladen(true);
    Dialog.Starte();
    Waehle(6, 1);
    Dialog.LBNamenstage->setCurrentRow(1);
    EXPECT_EQ(Dialog.EdtName->text(), QStringLiteral("Melchior"));
    for (QPushButton *knopf : {Dialog.BtnNeu, Dialog.BtnAendern, Dialog.BtnLoeschen}) {
        EXPECT_FALSE(knopf->isEnabled());
        knopf->click();
    }
    for (TImgSpeedBtn *knopf :
         {Dialog.BtnMoveTop, Dialog.BtnMoveUp, Dialog.BtnMoveDown, Dialog.BtnMoveBottom}) {
        EXPECT_FALSE(knopf->isEnabled());
        if (knopf->OnClick)
            knopf->OnClick(knopf);
    }
    Waehle(7, 1);
    EXPECT_FALSE(Dialog.EditMode());
    EXPECT_FALSE(Dialog.Beende());
    EXPECT_EQ(Tag(6, 1),
              (QStringList {QStringLiteral("1:Kaspar"), QStringLiteral("2:Melchior"),
                            QStringLiteral("3:Balthasar")}));
}

} // namespace
} // namespace opv
