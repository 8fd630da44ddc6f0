// The docked panel's calendar list with the calendar field's frames handed in: groups by kind,
// one undo entry per change with its text, the unit grids coupled, typed text delivered before
// another field shows.
#include "dialogs/fields/KalenderFrames.h"

#include "KalPanelTestSupport.h"

#include "calendar/OPV_FerienUrlaub.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "dialogs/fields/OPV_Frame_KalFeldFerien.h"
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"
#include "dialogs/fields/OPV_Frame_KalFeldLage.h"
#include "dialogs/fields/OPV_Frame_KalPersonen.h"
#include "dialogs/fields/OPV_Frame_KalPlaZeile.h"
#include "dialogs/fields/OPV_Frame_ObjKalender.h"
#include "document/OPV_KalPlanerStuff.h"
#include "fields/SeitenFelder.h"
#include "props/EigenschaftFra.h"
#include "props/EigenschaftenFra.h"
#include "props/Frame_Fuellung3.h"
#include "props/OPV_Eigenschaften.h"
#include "shapes/Fuellungen.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

class KalenderFramesTest : public test::KalPanelFixture
{
protected:
    bool Sichtbar(const char *Name) const
    {
        TFieldPropGroup *gruppe = Gruppe(Name);
        return gruppe && gruppe->Visible();
    }
    void Choose(TDataComboBox *Box, int32_t Value)
    {
        Box->SetValue(Value);
        emit Box->activated(Box->currentIndex());
    }
};

// The calendar list holds the real frames in place of the stand-ins, loads them with the field
// and shows the groups of its kind.
TEST_F(KalenderFramesTest, CalendarFieldShowsItsFramesByKind)
{
    auto *feld = Kalender(ktMonatBlock1);
    FModell->ShowProps(feld);
    EXPECT_EQ(FModell->Aktuell(), &FModell->FPropGrp_Kalender);
    auto *haupt = Frame<TFraObjKalender>("FraObjKalender");
    ASSERT_NE(haupt, nullptr);
    EXPECT_EQ(haupt->Feld(), feld);
    EXPECT_TRUE(haupt->isVisible());
    EXPECT_NE(Frame<TFraKalFeldFerien>("FraKalFerien"), nullptr);
    EXPECT_NE(Frame<TFraKalPersonen>("FraKalPersonen"), nullptr);
    EXPECT_TRUE(Sichtbar("FraObjKalender"));
    EXPECT_TRUE(Sichtbar("FraKalKalenderWochen"));
    EXPECT_TRUE(Sichtbar("FraKalWochentage"));
    EXPECT_FALSE(Sichtbar("FraKalMonatsnamen"));
    EXPECT_FALSE(Sichtbar("FraKalPlaSpalten"));
    EXPECT_FALSE(Sichtbar("FraKalPlaZeile"));
    EXPECT_EQ(undo.UndoCount(), 0);
}

// A kind change in the panel is one undo step "(Kalendertyp geändert)"; the groups, the rows
// group's caption and the planner content follow the kind.
TEST_F(KalenderFramesTest, KindChangeIsOneUndoStep)
{
    auto *feld = Kalender(ktMonPlaner);
    FModell->ShowProps(feld);
    EXPECT_EQ(Gruppe("FraKalPlaZeile")->Caption(), QStringLiteral("Monatsplaner: Zeilen"));
    EXPECT_TRUE(Sichtbar("FraKalPlaZeile"));
    auto *haupt = Frame<TFraObjKalender>("FraObjKalender");
    ASSERT_NE(haupt, nullptr);
    Choose(haupt->CBDarstArt, ktEinsatzplan);
    EXPECT_EQ(feld->FKalenderType, ktEinsatzplan);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("(Kalendertyp geändert)")));
    EXPECT_EQ(Gruppe("FraKalPlaZeile")->Caption(), QStringLiteral("Zeit-/Einsatzplan: Zeilen"));
    EXPECT_EQ(feld->KalPlaInfos().FKalPlanerInh, kpiPersZeitplan);
    EXPECT_EQ(haupt->AktSheet()->objectName(), QStringLiteral("TSKalPlaner"));

    Choose(haupt->CBDarstArt, ktDesign);
    ASSERT_EQ(undo.UndoCount(), 2);
    for (const char *name : {"FraKalFerien", "FraKalPersonen", "FraKalRessourcen", "FraKalTagNotizen",
                             "FraKalBilder", "FraKalLinienTag", "FraKalTagesdatum", "FraKalGitter",
                             "FraKalPlaZeile", "FraKalKalenderWochen"})
        EXPECT_FALSE(Sichtbar(name)) << name;
    EXPECT_TRUE(Sichtbar("FraKalTagesfeld"));
    EXPECT_TRUE(Sichtbar("FraSchrift"));
    // The day cell list offers only the whole field, the date and the cyclic appointments.
    auto *tagesfeld = Frame<TFraKalFeldInhalt>("FraKalTagesfeld");
    ASSERT_NE(tagesfeld, nullptr);
    const auto waehlbar = [tagesfeld](TTagInhalt Inhalt) {
        return bool(tagesfeld->CLBInhalte->item(TagInhaltPosition(Inhalt))->flags()
                    & Qt::ItemIsEnabled);
    };
    for (TTagInhalt inhalt : TagInhaltReihenfolge)
        EXPECT_EQ(waehlbar(inhalt), inhalt == tiKomplett || inhalt == tiDatum || inhalt == tiZTermin)
            << inhalt;

    Choose(haupt->CBDarstArt, ktSchulferien);
    EXPECT_FALSE(Sichtbar("FraKalMonatsnamen"));
    EXPECT_FALSE(Sichtbar("FraKalWochentage"));
    EXPECT_EQ(feld->KalPlaInfos().FKalPlanerInh, kpiSchulfereien);
    EXPECT_EQ(Gruppe("FraKalPlaZeile")->Caption(), QStringLiteral("Ferienübersicht: Zeilen"));
    EXPECT_EQ(undo.UndoCount(), 3);
}

// Changing the units of one grid reloads the other grids without their reports, never the
// sender, and records one entry; from "Tagesfeld" and from the holidays.
TEST_F(KalenderFramesTest, UnitChangeReloadsTheOtherGrids)
{
    const std::vector<QString> alle {QStringLiteral("FraKalTagesfeld"), QStringLiteral("FraKalFerien"),
                                     QStringLiteral("FraKalPersonen"),
                                     QStringLiteral("FraKalRessourcen")};
    // The panel's coupling, counted at the frames' hooks.
    std::vector<QString> geladen;
    for (auto &[name, frame] : FModell->FKalFrames)
        if (frame.UpdateEinheiten)
            frame.UpdateEinheiten = [&geladen, name = name, alt = frame.UpdateEinheiten] {
                geladen.push_back(name);
                alt();
            };
    for (const QString &name : alle)
        Gruppe(name.toLatin1().constData())->SetOpen(true);
    int32_t eintraege = 0;
    for (const char *sender : {"FraKalTagesfeld", "FraKalFerien"}) {
        auto *feld = Kalender(ktMonatBlock1);
        feld->FHorzEinheiten = 3;
        feld->FVertEinheiten = 3;
        // The school holidays are shown, so their placement takes input.
        feld->TagSchulFerien().FAnzeigen = true;
        FModell->ShowProps(feld);
        geladen.clear();
        auto *personen = Frame<TFraKalPersonen>("FraKalPersonen");
        ASSERT_NE(personen, nullptr);
        auto *personenSpalten = personen->findChild<TIntInput *>(QStringLiteral("IISpalten"));
        ASSERT_NE(personenSpalten, nullptr);
        EXPECT_EQ(personenSpalten->Value(), 3);

        auto *frame = Gruppe(sender)->Group()->PropFrame();
        auto *spalten = frame->findChild<TIntInput *>(QStringLiteral("IISpalten"));
        ASSERT_NE(spalten, nullptr);
        spalten->Edit()->setFocus();
        spalten->Edit()->selectAll();
        QTest::keyClicks(spalten->Edit(), QStringLiteral("5"));
        EXPECT_EQ(feld->FHorzEinheiten, 5) << sender;
        std::vector<QString> erwartet;
        for (const QString &name : alle)
            if (name != QLatin1String(sender))
                erwartet.push_back(name);
        EXPECT_EQ(geladen, erwartet) << sender;
        EXPECT_EQ(personenSpalten->Value(), 5) << sender;
        ++eintraege;
        ASSERT_EQ(undo.UndoCount(), eintraege) << sender;
        EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("(Tagesfeld-Einheiten geändert)")));
    }
}

// Text typed into the head text belongs to its field: delivered when another field shows, and
// nothing more later.
TEST_F(KalenderFramesTest, TypedHeadTextIsRecordedBeforeAnotherFieldShows)
{
    auto *feld = Kalender(ktMonateBlock1);
    feld->SetMB1KWZeigen(true);
    auto *anderes = Kalender(ktMonatBlock1);
    FModell->ShowProps(feld);
    auto *haupt = Frame<TFraObjKalender>("FraObjKalender");
    ASSERT_NE(haupt, nullptr);
    haupt->EdtMB1KWText->setFocus();
    haupt->EdtMB1KWText->selectAll();
    QTest::keyClicks(haupt->EdtMB1KWText, QStringLiteral("KW"));
    FModell->ShowProps(anderes);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("(Angezeigte Infos geändert)")));
    EXPECT_EQ(feld->FMB1KWText, QStringLiteral("KW"));
    QTest::qWait(700);
    EXPECT_EQ(undo.UndoCount(), 1);
    EXPECT_EQ(haupt->Feld(), anderes);
}

// The row count passes from the main frame to the rows frame and back without an entry of its
// own: the sender's change is the one entry.
TEST_F(KalenderFramesTest, RowCountsPassBetweenMainAndRowsFrames)
{
    auto *feld = Kalender(ktMonPlaner);
    feld->KalPlaInfos().SetCount(3);
    Gruppe("FraKalPlaZeile")->SetOpen(true);
    FModell->ShowProps(feld);
    auto *haupt = Frame<TFraObjKalender>("FraObjKalender");
    auto *zeilen = Frame<TFraKalPlaZeile>("FraKalPlaZeile");
    ASSERT_NE(haupt, nullptr);
    ASSERT_NE(zeilen, nullptr);
    EXPECT_TRUE(zeilen->isVisible());
    auto *eingabe = haupt->IIKPZeilen;
    eingabe->Edit()->setFocus();
    eingabe->Edit()->selectAll();
    QTest::keyClicks(eingabe->Edit(), QStringLiteral("5"));
    eingabe->EditExit();
    EXPECT_EQ(feld->KalPlaInfos().Count(), 5);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("(Angezeigte Infos geändert)")));
    ASSERT_NE(zeilen->AktKPZeile(), nullptr);
}

// The standard values are one entry of their own.
TEST_F(KalenderFramesTest, StandardValuesAreOneEntry)
{
    auto *feld = Kalender(ktMonatBlock1);
    feld->FZeilen = 6;
    FModell->ShowProps(feld);
    auto *haupt = Frame<TFraObjKalender>("FraObjKalender");
    ASSERT_NE(haupt, nullptr);
    haupt->BtnStandard->click();
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("(Standard-Einstellungen)")));
}

// An accepted fill editor of the main frame is one undo entry, as every other edit there; a
// cancelled one records nothing.
TEST_F(KalenderFramesTest, FillEditedInTheMainFrameIsOneUndoStep)
{
    auto *feld = Kalender(ktMonPlaner);
    feld->KalPlaInfos().ZeKFuellung().Reset(ARGB(0xFF2040C0u), true);
    FModell->ShowProps(feld);
    auto *haupt = Frame<TFraObjKalender>("FraObjKalender");
    ASSERT_NE(haupt, nullptr);
    auto *knopf = haupt->findChild<TImgSpeedBtn *>(QStringLiteral("BtnKPZeKFuellung"));
    ASSERT_NE(knopf, nullptr);
    bool annehmen = false;
    TFraFuellung3::SetStandardDlgFuellungExecute([&annehmen](TFillInfo &Fill, TLayoutBereich *) {
        if (annehmen)
            Fill.SetBGColor(0xFFC04020u);
        return annehmen;
    });
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(undo.UndoCount(), 0);
    annehmen = true;
    QTest::mouseClick(knopf, Qt::LeftButton);
    TFraFuellung3::SetStandardDlgFuellungExecute(nullptr);
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(undo.GetUndoText().endsWith(QStringLiteral("(Angezeigte Infos geändert)")));
}

} // namespace
} // namespace opv
