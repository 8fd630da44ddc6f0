#include "dialogs/data/OPV_Frame_TerminFilter.h"

#include "DatenDlgTestSupport.h"
#include "calendar/OPV_TermineEinzel.h"
#include "controls/DateTimeEdit.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Am;

class TerminFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnChange = [this](QObject *) {
            ++Aenderungen;
        };
    }
    QStringList Texte() const
    {
        QStringList texte;
        for (const TETerminInfo *termin : Frame.Gelistet())
            texte << termin->FText;
        return texte;
    }
    TETerminInfo *Neu(const char *Text, TDateTime Beginn, TDateTime Ende, bool Ganz = false)
    {
        return test::NeuerTermin(StandardGruppe(), QString::fromUtf8(Text), Beginn, Ende, Ganz);
    }

    test::TDatenDlgUmgebung Umgebung; // today: 15 June 2026, 10:00
    TFraOPVTerminFilter Frame;
    int Aenderungen = 0;
};

// "Alle Termine" lists the group's appointments, past ones too, whatever the conditions show;
// another group's never. The list texts follow the kind of appointment.
TEST_F(TerminFilterTest, AllAppointmentsOfTheGroupWithTheirTexts)
{
    Neu("Vorbei", Am(2026, 6, 1, 10), Am(2026, 6, 1, 11, 30));
    Neu("Messe", Am(2026, 7, 1, 9), Am(2026, 7, 3, 18), true);
    Neu("Nacht", Am(2026, 7, 4, 22), Am(2026, 7, 5, 2));
    Neu("Tag", Am(2026, 7, 6), Am(2026, 7, 6), true);
    TTerminGruppe *andere = TerminGruppen().AddGruppe(QStringLiteral("Andere"));
    test::NeuerTermin(andere, QStringLiteral("Fremd"), Am(2026, 7, 2, 9), Am(2026, 7, 2, 10));
    Frame.CBNurGanztaegig->setChecked(true); // a condition nobody asked for yet
    Frame.FillListBox(&ETermine(), StandardGruppe());
    EXPECT_EQ(Aenderungen, 1);
    QStringList zeilen;
    for (int i = 0; i < Frame.LBTermine->count(); ++i)
        zeilen << Frame.LBTermine->item(i)->text();
    EXPECT_EQ(zeilen,
              (QStringList {QStringLiteral("01.06.2026 10:00 - 11:30: Vorbei"),
                            QStringLiteral("01.07.2026 - 03.07.2026: [ganztägig] Messe"),
                            QStringLiteral("04.07.2026 22:00 - 05.07.2026 02:00: Nacht"),
                            QStringLiteral("06.07.2026: [ganztägig] Tag")}));
}

// Choosing the conditions without touching anything hides what began before today.
TEST_F(TerminFilterTest, TheConditionsStartWithoutThePast)
{
    Neu("Gestern", Am(2026, 6, 14, 10), Am(2026, 6, 14, 11));
    Neu("Heute früh", Am(2026, 6, 15, 8), Am(2026, 6, 15, 9));
    Neu("Morgen", Am(2026, 6, 16, 10), Am(2026, 6, 16, 11));
    Frame.FillListBox(&ETermine(), StandardGruppe());
    EXPECT_FALSE(Frame.PnNurTermine->Enabled());
    EXPECT_FALSE(Frame.DTPAbDemDatum->isEnabled());
    Frame.RBNurTermine->click();
    EXPECT_TRUE(Frame.PnNurTermine->Enabled());
    EXPECT_TRUE(Frame.CBKeineAlten->isChecked());
    EXPECT_EQ(Texte(), (QStringList {QStringLiteral("Heute früh"), QStringLiteral("Morgen")}));
    Frame.RBAlleTermine->click();
    EXPECT_EQ(Texte().size(), 3);
}

// The date bounds: "ab dem" takes the day from 00:00 and excludes "Keine Termine in der
// Vergangenheit"; "bis zum" ends at 00:00 of its day.
TEST_F(TerminFilterTest, DateBounds)
{
    Neu("Früh", Am(2026, 7, 1, 0), Am(2026, 7, 1, 1));
    Neu("Vorher", Am(2026, 6, 30, 23), Am(2026, 6, 30, 23, 30));
    Neu("Bis Mitternacht", Am(2026, 7, 9, 20), Am(2026, 7, 10, 0));
    Neu("Darüber", Am(2026, 7, 9, 20), Am(2026, 7, 10, 0, 1));
    Frame.FillListBox(&ETermine(), StandardGruppe());
    Frame.RBNurTermine->click();
    Frame.DTPAbDemDatum->SetDate(Am(2026, 7, 1));
    Frame.CBNurAbDemDatum->click();
    EXPECT_FALSE(Frame.CBKeineAlten->isChecked());
    EXPECT_TRUE(Frame.DTPAbDemDatum->isEnabled());
    EXPECT_EQ(Texte(),
              (QStringList {QStringLiteral("Früh"), QStringLiteral("Bis Mitternacht"),
                            QStringLiteral("Darüber")}));
    Frame.DTPBisZumDatum->SetDate(Am(2026, 7, 10));
    Frame.CBNurBisZumDatum->click();
    EXPECT_EQ(Texte(), (QStringList {QStringLiteral("Früh"), QStringLiteral("Bis Mitternacht")}));
    Frame.CBKeineAlten->click();
    EXPECT_FALSE(Frame.CBNurAbDemDatum->isChecked());
    EXPECT_FALSE(Frame.DTPAbDemDatum->isEnabled());
}

// Durations in whole minutes, both bounds included: 10:00 to 11:30 is 90 minutes exactly,
// also where the day fractions do not add up to it in binary.
TEST_F(TerminFilterTest, DurationLimitsIncludeTheirBounds)
{
    Neu("89", Am(2026, 7, 1, 10), Am(2026, 7, 1, 11, 29));
    Neu("90", Am(2026, 7, 2, 10), Am(2026, 7, 2, 11, 30));
    Neu("91", Am(2026, 7, 3, 10), Am(2026, 7, 3, 11, 31));
    Neu("Tag", Am(2026, 7, 4, 8), Am(2026, 7, 5, 8));
    TETerminInfo krumm(StandardGruppe());
    krumm.FBeginn = Am(2026, 7, 2, 10);
    krumm.FEnde = krumm.FBeginn + 90.0 / 1440 - 1e-12;
    EXPECT_EQ(TerminMinuten(krumm), 90);
    Frame.FillListBox(&ETermine(), StandardGruppe());
    Frame.RBNurTermine->click();
    Frame.CBNurDauerAb->click();
    // Values set by code rebuild nothing; the last step through the spin button does.
    Frame.IIDauerAbS->SetValue(1);
    Frame.IIDauerAbM->SetValue(29);
    Frame.IIDauerAbM->ValueInc();
    EXPECT_EQ(Texte(),
              (QStringList {QStringLiteral("90"), QStringLiteral("91"), QStringLiteral("Tag")}));
    Frame.CBNurDauerBis->click();
    Frame.IIDauerBisT->SetValue(0);
    Frame.IIDauerBisS->SetValue(1);
    Frame.IIDauerBisM->SetValue(29);
    Frame.IIDauerBisM->ValueInc();
    EXPECT_EQ(Texte(), (QStringList {QStringLiteral("90")}));
    Frame.IIDauerBisS->SetValue(0);
    Frame.IIDauerBisM->SetValue(0);
    Frame.IIDauerBisT->ValueInc();
    EXPECT_EQ(Texte(),
              (QStringList {QStringLiteral("90"), QStringLiteral("91"), QStringLiteral("Tag")}));
    // The inputs of an unticked bound are off.
    Frame.CBNurDauerAb->click();
    EXPECT_FALSE(Frame.IIDauerAbS->isEnabled());
    EXPECT_TRUE(Frame.IIDauerBisS->isEnabled());
}

TEST_F(TerminFilterTest, AllDayBoxesExcludeEachOther)
{
    Neu("Zeit", Am(2026, 7, 1, 10), Am(2026, 7, 1, 11));
    Neu("Ganz", Am(2026, 7, 2), Am(2026, 7, 2), true);
    Frame.FillListBox(&ETermine(), StandardGruppe());
    Frame.RBNurTermine->click();
    Frame.CBNurGanztaegig->click();
    EXPECT_EQ(Texte(), QStringList {QStringLiteral("Ganz")});
    Frame.CBNichtGanztaegig->click();
    EXPECT_FALSE(Frame.CBNurGanztaegig->isChecked());
    EXPECT_EQ(Texte(), QStringList {QStringLiteral("Zeit")});
}

// A click on a check box sets FSelected of its own row at once, not of the selected one, and
// changes nothing else; a rebuild shows the marks the appointments carry.
TEST_F(TerminFilterTest, ACheckClickSetsTheFlagOfItsRow)
{
    TETerminInfo *a = Neu("A", Am(2026, 7, 1, 10), Am(2026, 7, 1, 11));
    TETerminInfo *b = Neu("B", Am(2026, 7, 2, 10), Am(2026, 7, 2, 11));
    b->FSelected = false;
    Frame.resize(420, 600);
    Frame.show();
    Frame.FillListBox(&ETermine(), StandardGruppe());
    EXPECT_EQ(Frame.LBTermine->item(1)->checkState(), Qt::Unchecked);
    Frame.LBTermine->setCurrentRow(1);
    const int vorher = Aenderungen;
    // A click on the check box of the first row.
    QListWidgetItem *erste = Frame.LBTermine->item(0);
    const QRect zeile = Frame.LBTermine->visualItemRect(erste);
    QTest::mouseClick(Frame.LBTermine->viewport(), Qt::LeftButton, {},
                      QPoint(zeile.left() + 10, zeile.center().y()));
    EXPECT_FALSE(a->FSelected);
    EXPECT_FALSE(b->FSelected);
    EXPECT_EQ(Frame.LBTermine->currentRow(), 1);
    EXPECT_EQ(Aenderungen, vorher + 1);
    EXPECT_EQ(Frame.Ausgewaehlt().size(), 0u);
    Frame.FillListBox(nullptr, nullptr);
    EXPECT_EQ(Frame.LBTermine->item(0)->checkState(), Qt::Unchecked);
}

// The duration inputs carry: minutes past 59 into the hours, hours past 23 into the days, and
// back down.
TEST_F(TerminFilterTest, RaisingAWrappedInputCarriesIntoTheNextUnit)
{
    Frame.RBNurTermine->click();
    Frame.CBNurDauerBis->click();
    Frame.IIDauerBisT->SetValue(1);
    Frame.IIDauerBisS->SetValue(23);
    Frame.IIDauerBisS->ValueInc();
    EXPECT_EQ(Frame.IIDauerBisS->Value(), 0);
    EXPECT_EQ(Frame.IIDauerBisT->Value(), 2);
    Frame.IIDauerBisM->SetValue(59);
    Frame.IIDauerBisM->ValueInc();
    EXPECT_EQ(Frame.IIDauerBisM->Value(), 0);
    EXPECT_EQ(Frame.IIDauerBisS->Value(), 1);
    Frame.IIDauerBisM->ValueDec();
    EXPECT_EQ(Frame.IIDauerBisM->Value(), 59);
    EXPECT_EQ(Frame.IIDauerBisS->Value(), 0);
    Frame.IIDauerBisM->ValueDec();
    Frame.IIDauerBisM->SetValue(0);
    Frame.IIDauerBisM->ValueDec();
    EXPECT_EQ(Frame.IIDauerBisS->Value(), 23);
    EXPECT_EQ(Frame.IIDauerBisT->Value(), 1);
}

} // namespace
} // namespace opv
