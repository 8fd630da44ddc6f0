/*
 * Tests the frames that choose which persons or resources a calendar field shows and where they
 * stand on its unit grid. Each list line carries a record; for persons it is provisional and
 * becomes part of the field when the line is ticked. The embedded grid frame writes a dragged
 * placement into the selected record and changed unit counts into the field. Two separate events
 * keep these apart: OnChanged for ticks and placements, OnEinhChanged for the counts. Persons,
 * resources and the current group live outside the fixtures, so TearDown has to undo what a test
 * added.
 */
#include "dialogs/fields/OPV_Frame_KalPersonen.h"

#include "KalFieldTestSupport.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_TerminGruppen.h"
#include "controls/NumInput.h"
#include "dialogs/fields/OPV_Frame_KalRessourcen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Tom and Eva belong to the standard group and Max to another, so each list shows whether it was
// filtered by group. The frame is left hidden in SetUp because one test needs to hand over the
// field before showing it.
class FraKalPersonenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Feld.SetZelle(300, 100);
        Feld.FHorzEinheiten = 7;
        Feld.FVertEinheiten = 3;
        Frame.OnChanged = [this](QObject *) {
            ++Changes;
        };
        Frame.OnEinhChanged = [this](QObject *) {
            ++EinhChanges;
        };
        Tom = Neu("Tom", StandardGruppe());
        Eva = Neu("Eva", StandardGruppe());
        Max = Neu("Max", &Andere);
    }
    void TearDown() override
    {
        // A test may have made Andere the current group. Andere is a member of this fixture, so
        // the global setting must let go of it before the fixture is destroyed.
        SetAktTerminGruppe(nullptr);
        for (TPersonInfo *p : Neue)
            Personen().DelPerson(p);
    }
    // Adds the person to the shared list and notes it in Neue, from which TearDown removes it
    // again. Surname and display name are set alike, so tests can find the line by that one text.
    TPersonInfo *Neu(const char *Name, TTerminGruppe *Gruppe)
    {
        auto *p = new TPersonInfo(Gruppe);
        p->FNachname = QString::fromUtf8(Name);
        p->FAnzeige = QString::fromUtf8(Name);
        Personen().AddPerson(p);
        Neue.push_back(p);
        return p;
    }
    // The record a line of the list carries.
    TTagPersonInfo *Eintrag(int Zeile) const
    {
        // The record travels through the item data as void*, so the cast must name the very type
        // that was stored. Zeile must be an existing row, as item() returns null otherwise.
        return static_cast<TTagPersonInfo *>(
            Frame.CLBAuswahl->item(Zeile)->data(Qt::UserRole).value<void *>());
    }
    QStringList Zeilen() const
    {
        QStringList out;
        for (int i = 0; i < Frame.CLBAuswahl->count(); ++i)
            out << Frame.CLBAuswahl->item(i)->text();
        return out;
    }
    // repaint draws the grid immediately, whereas update would only queue the painting.
    void Zeige()
    {
        Frame.show();
        QApplication::processEvents();
        Frame.FraKalFeldLage->PBGitter->repaint();
    }

    TTerminGruppe Andere {77, QStringLiteral("Andere")};
    std::vector<TPersonInfo *> Neue;
    TPersonInfo *Tom = nullptr;
    TPersonInfo *Eva = nullptr;
    TPersonInfo *Max = nullptr;
    test::TTestKalender Feld;
    TFraKalPersonen Frame;
    int Changes = 0;
    int EinhChanges = 0;
};

TEST_F(FraKalPersonenTest, AHiddenFrameFillsItsListWhenShownWithTheGroupsPersons)
{
    // The frame is still hidden, so this call only marks it for loading; neither the list nor the
    // field may gain an entry yet.
    Frame.SetInfos(&Feld, &Feld.TagPersonenInfos());
    EXPECT_TRUE(Frame.MustUpdate());
    EXPECT_EQ(Frame.CLBAuswahl->count(), 0);
    EXPECT_EQ(Feld.TagPersonenInfos().Count(), 0);
    Zeige();
    EXPECT_FALSE(Frame.MustUpdate());
    const QStringList zeilen = Zeilen();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Tom")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Eva")));
    EXPECT_FALSE(zeilen.contains(QStringLiteral("Max")));
    // Showing changes nothing in the field: the lines carry provisional records, not shown,
    // columns 0 to 6 of row 0.
    EXPECT_EQ(Feld.TagPersonenInfos().Count(), 0);
    const int zeileTom = zeilen.indexOf(QStringLiteral("Tom"));
    TTagPersonInfo *tom = Eintrag(zeileTom);
    ASSERT_NE(tom, nullptr);
    EXPECT_EQ(tom->FPerson, Tom);
    EXPECT_FALSE(tom->FAnzeigen);
    EXPECT_EQ(tom->FZelle, (TRect {0, 0, 6, 0}));
    // The grid shows the field's counts and waits for a selection.
    EXPECT_EQ(Frame.FraKalFeldLage->IISpalten->Value(), 7);
    EXPECT_EQ(Frame.FraKalFeldLage->IIZeilen->Value(), 3);
    EXPECT_FALSE(Frame.FraKalFeldLage->LageEnabled());
    EXPECT_EQ(Changes + EinhChanges, 0);
    // Selecting a line changes nothing either; ticking makes its record the field's.
    Frame.CLBAuswahl->setCurrentRow(zeileTom);
    EXPECT_EQ(Feld.TagPersonenInfos().Count(), 0);
    Frame.CLBAuswahl->item(zeileTom)->setCheckState(Qt::Checked);
    EXPECT_EQ(Feld.TagPersonenInfos().Count(), 1);
    // Compares addresses: ticking must hand over the very record the line carries, not a copy of
    // it.
    EXPECT_EQ(Feld.TagPersonenInfos().GetItem(Tom), tom);

    // Another group shows its persons; the first group's records stay in the field.
    SetAktTerminGruppe(&Andere);
    // The list is filled anew by this call, after the group has changed. Max is then listed but
    // has only a provisional record, so looking him up in the field still gives null.
    Frame.SetInfos(&Feld, &Feld.TagPersonenInfos());
    EXPECT_EQ(Zeilen(), QStringList {QStringLiteral("Max")});
    EXPECT_TRUE(Feld.TagPersonenInfos().GetItem(Tom)->FAnzeigen);
    EXPECT_EQ(Feld.TagPersonenInfos().GetItem(Max), nullptr);
}

TEST_F(FraKalPersonenTest, TickingSelectsStoresAndEnablesThePlacement)
{
    Zeige();
    Frame.SetInfos(&Feld, &Feld.TagPersonenInfos());
    const int zeile = Zeilen().indexOf(QStringLiteral("Eva"));
    ASSERT_GE(zeile, 0);
    TTagPersonInfo *eva = Eintrag(zeile);
    // Gives the provisional record its own placement, so that selecting the line has something
    // other than the default to show in the grid.
    eva->FZelle = TRect {1, 2, 3, 2};

    Frame.CLBAuswahl->setCurrentRow(zeile);
    EXPECT_EQ(Frame.FraKalFeldLage->EinhSelected(), (TRect {1, 2, 3, 2}));
    EXPECT_FALSE(Frame.FraKalFeldLage->LageEnabled());
    EXPECT_EQ(Changes, 0);

    // The standard group has just the two test persons here, so 1 - zeile is Tom's row. Ticking it
    // must also move the selection there, which in turn enables the placement.
    Frame.CLBAuswahl->item(1 - zeile)->setCheckState(Qt::Checked);
    EXPECT_EQ(Frame.CLBAuswahl->currentRow(), 1 - zeile);
    EXPECT_TRUE(Frame.FraKalFeldLage->LageEnabled());
    EXPECT_TRUE(Feld.TagPersonenInfos().GetItem(Tom)->FAnzeigen);
    EXPECT_EQ(Changes, 1);

    // A placement goes into the selected record.
    Frame.FraKalFeldLage->PBGitter->repaint();
    // Dragged from column 4, row 0 to column 2, row 1, so from right to left. The stored rectangle
    // is put in order, with columns 2 to 4 and rows 0 to 1, and Eva's record keeps its own values.
    test::Ziehe(*Frame.FraKalFeldLage->PBGitter, test::EinheitMitte(*Frame.FraKalFeldLage, 4, 0),
                test::EinheitMitte(*Frame.FraKalFeldLage, 2, 1));
    EXPECT_EQ(Feld.TagPersonenInfos().GetItem(Tom)->FZelle, (TRect {2, 0, 4, 1}));
    EXPECT_EQ(eva->FZelle, (TRect {1, 2, 3, 2}));
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(EinhChanges, 0);
}

TEST_F(FraKalPersonenTest, ACountChangeGoesIntoTheFieldAndOtherFramesReloadWithoutEvents)
{
    Zeige();
    Frame.SetInfos(&Feld, &Feld.TagPersonenInfos());
    TFraKalRessourcen andere;
    int andereEvents = 0;
    andere.OnChanged = [&](QObject *) {
        ++andereEvents;
    };
    andere.OnEinhChanged = [&](QObject *) {
        ++andereEvents;
    };
    andere.show();
    andere.SetInfos(&Feld, &Feld.TagResInfos());
    // The grid takes input only for a ticked item.
    Frame.CLBAuswahl->item(0)->setCheckState(Qt::Checked);
    // The tick just made counts as a change; clearing the counter lets the test show that a new
    // column count raises only OnEinhChanged.
    Changes = 0;
    test::Tippe(*Frame.FraKalFeldLage->IISpalten, QStringLiteral("5"));
    EXPECT_EQ(Feld.FHorzEinheiten, 5);
    EXPECT_EQ(Feld.FVertEinheiten, 3);
    EXPECT_EQ(EinhChanges, 1);
    EXPECT_EQ(Changes, 0);

    // The second frame shares the field but keeps showing 7 until it is told to reload.
    // UpdateEinheiten then brings in the 5 without firing either event, so frames that refresh
    // each other cannot set off a loop.
    EXPECT_EQ(andere.FraKalFeldLage->IISpalten->Value(), 7);
    andere.UpdateEinheiten();
    EXPECT_EQ(andere.FraKalFeldLage->IISpalten->Value(), 5);
    EXPECT_EQ(andereEvents, 0);
}

class FraKalRessourcenTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Res is null until the test has created its resource. Cleaning up here rather than at the
        // end of the test also covers an ASSERT that returns early.
        if (Res)
            Ressourcen().DelInfo(Res);
    }
    TRessource *Res = nullptr;
};

TEST_F(FraKalRessourcenTest, ResourcesAreListedByNameAndTickedByTheirRecord)
{
    Res = new TRessource(StandardGruppe());
    Res->FName = QStringLiteral("Beamer");
    Ressourcen().AddInfo(Res);
    test::TTestKalender feld;
    TFraKalRessourcen frame;
    EXPECT_EQ(frame.objectName(), QStringLiteral("FraKalRessourcen"));
    EXPECT_EQ(frame.LbTitel->text(), QStringLiteral("Ressourcen:"));
    EXPECT_EQ(frame.FraKalFeldLage->ParentTabType(), kfttRessourcen);
    int changes = 0;
    frame.OnChanged = [&](QObject *) {
        ++changes;
    };
    frame.show();
    frame.SetInfos(&feld, &feld.TagResInfos());
    const auto gefunden = frame.CLBAuswahl->findItems(QStringLiteral("Beamer"), Qt::MatchExactly);
    // Must stop the test when nothing was found, because the next lines index the first match.
    ASSERT_EQ(gefunden.size(), 1);
    EXPECT_EQ(gefunden[0]->checkState(), Qt::Unchecked);
    gefunden[0]->setCheckState(Qt::Checked);
    EXPECT_TRUE(feld.TagResInfos().GetItem(Res)->FAnzeigen);
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace opv
