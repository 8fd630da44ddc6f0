/*
 * Checks what StandardWerte does for each kind of calendar it is tried with, and what the kind
 * lists and heading queries answer. The pattern is to set FKalenderType, call StandardWerte, and
 * then look at units, day contents, headings and planner rows; setting the kind alone does not
 * apply its values. A parameterized test covers kinds that can be described by a table, and single
 * tests cover values peculiar to one kind. Two tests depend on state outside the field, the
 * current appointment group and the current layout, which they set before calling StandardWerte.
 */
#include "calfields/OPV_FeldKalender.h"

#include "base/SortList.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/TagInhalte.h"
#include "document/ColorScheme.h"
#include "document/KalZellTeile.h"
#include "document/LayoutKalender.h"
#include "document/OPV_FamPlanerStuff.h"
#include "document/OPV_KalPlanerStuff.h"
#include "shapes/Fuellungen.h"
#include "text/TextInfo.h"

#include <gtest/gtest.h>

#include <set>

namespace opv {
namespace {

// Builds a place from its first and last unit in each direction, both included. K(0, 6, 6, 6) is
// therefore the full bottom row of a 7 by 7 cell: seven units wide and one high.
QRect KalStdZelle(int Left, int Top, int Right, int Bottom)
{
    return QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

// The kinds' tables: units, the shown entries with their places, and the headings.
struct KalStdCase
{
    TKalenderType Typ;
    int Horz, Vert;
    // Holds just the entries that must be shown. The test expects those not listed to be hidden,
    // so a new entry that a kind shows has to be added to its case.
    std::vector<std::pair<TTagInhalt, QRect>> Gezeigt;
    bool SpKopf, ZeKopf;
};

// Carries no state of its own; it exists to pass one KalStdCase to each run of the test.
class FeldKalenderStandardTest : public ::testing::TestWithParam<KalStdCase>
{
};

TEST_P(FeldKalenderStandardTest, TheKindShowsItsTabledContents)
{
    const KalStdCase &fall = GetParam();
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    // Start from values no table sets, so that nothing passes by chance.
    for (int i = 0; i < TagInhaltAnzahl; ++i)
        feld.TagInhaltInfos().Items(TTagInhalt(i)).Anzeigen = true;
    // The headings start as the opposite of the expected result. If StandardWerte left one of them
    // alone, the comparison at the end would fail instead of matching a constructor value.
    feld.FSpKopf = !fall.SpKopf;
    feld.FZeKopf = !fall.ZeKopf;
    feld.FKalenderType = fall.Typ;
    feld.StandardWerte();
    EXPECT_EQ(feld.FHorzEinheiten, fall.Horz);
    EXPECT_EQ(feld.FVertEinheiten, fall.Vert);
    // Collects the listed entries while their places are checked, so that the loop below can
    // decide for every entry whether it should be shown or hidden.
    std::set<int> gezeigt;
    for (const auto &[inhalt, zelle] : fall.Gezeigt) {
        gezeigt.insert(inhalt);
        EXPECT_EQ(feld.TagInhaltInfos().Items(inhalt).Zelle, zelle)
            << TagInhaltCaption(inhalt).toStdString();
    }
    // Runs over all entries, not just the listed ones. As all were switched on before, this proves
    // that StandardWerte also hides what the kind does not use.
    for (int i = 0; i < TagInhaltAnzahl; ++i)
        EXPECT_EQ(feld.TagInhaltInfos().Items(TTagInhalt(i)).Anzeigen, gezeigt.count(i) > 0)
            << TagInhaltCaption(TTagInhalt(i)).toStdString();
    EXPECT_EQ(feld.FSpKopf, fall.SpKopf);
    EXPECT_EQ(feld.FZeKopf, fall.ZeKopf);
}

// A short name for the helper, which keeps the case table readable.
const auto K = KalStdZelle;

// In the kinds with a single row of units the places sit side by side. For ktMonatSpalte2 the
// widths are 2 for the date, 2 for the weekday, 1 for tiMPhasen, 5 for the holiday and 2 for the
// week, which fills all 12 units. The entry tiKomplett covers the whole cell in each case, and
// other entries may overlap as in ktMonateBlock1.
INSTANTIATE_TEST_SUITE_P(
    Kinds,
    FeldKalenderStandardTest,
    ::testing::Values(
        KalStdCase {
            ktMonatBlock1,
            7,
            7,
            {{tiKomplett, K(0, 0, 6, 6)}, {tiDatum, K(2, 2, 4, 4)}, {tiFeiertag, K(0, 6, 6, 6)}},
            true,
            false},
        KalStdCase {
            ktMonatBlock2,
            7,
            7,
            {{tiKomplett, K(0, 0, 6, 6)}, {tiDatum, K(2, 2, 4, 4)}, {tiFeiertag, K(0, 6, 6, 6)}},
            true,
            true},
        KalStdCase {ktMonatSpalte1,
                    8,
                    1,
                    {{tiKomplett, K(0, 0, 7, 0)},
                     {tiDatum, K(0, 0, 1, 0)},
                     {tiWoTag, K(2, 0, 3, 0)},
                     {tiFeiertag, K(4, 0, 7, 0)}},
                    true,
                    false},
        KalStdCase {ktMonatSpalte2,
                    12,
                    1,
                    {{tiKomplett, K(0, 0, 11, 0)},
                     {tiDatum, K(0, 0, 1, 0)},
                     {tiWoTag, K(2, 0, 3, 0)},
                     {tiFeiertag, K(5, 0, 9, 0)},
                     {tiMPhasen, K(4, 0, 4, 0)},
                     {tiKalWoche, K(10, 0, 11, 0)}},
                    true,
                    false},
        KalStdCase {
            ktMonatZeile1,
            7,
            7,
            {{tiKomplett, K(0, 0, 6, 6)}, {tiDatum, K(0, 3, 6, 5)}, {tiWoTag, K(0, 0, 6, 1)}},
            false,
            false},
        KalStdCase {
            ktMonatZeile3,
            7,
            7,
            {{tiKomplett, K(0, 0, 6, 6)}, {tiDatum, K(0, 3, 6, 5)}, {tiFeiertag, K(0, 6, 6, 6)}},
            true,
            false},
        KalStdCase {
            ktMonateHorz1,
            7,
            7,
            {{tiKomplett, K(0, 0, 6, 6)}, {tiWoTag, K(0, 1, 6, 2)}, {tiKalWoche, K(0, 5, 6, 6)}},
            true,
            true},
        KalStdCase {
            ktMonateVert2,
            8,
            1,
            {{tiKomplett, K(0, 0, 7, 0)}, {tiDatum, K(0, 0, 1, 0)}, {tiFeiertag, K(2, 0, 7, 0)}},
            true,
            true},
        KalStdCase {
            ktMonateBlock1,
            7,
            7,
            {{tiKomplett, K(0, 0, 6, 6)}, {tiDatum, K(0, 0, 6, 6)}, {tiKalWoche, K(0, 0, 6, 6)}},
            true,
            true}));

TEST(FeldKalenderStandard, TheSingleColumnMonthPutsTheDayNumberRightAlignedWithALine)
{
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    feld.FKalenderType = ktMonatSpalte1;
    feld.StandardWerte();
    const TTagInhaltInfo &datum = feld.TagInhaltInfos().Items(tiDatum);
    EXPECT_EQ(datum.AlignmentH, StringAlignmentFar);
    EXPECT_EQ(datum.AlignmentV, StringAlignmentCenter);
    EXPECT_TRUE(datum.LinieRechts.Zeigen);
    EXPECT_FALSE(datum.LinieUnten.Zeigen);
    EXPECT_EQ(feld.TagInhaltInfos().Items(tiWoTag).AlignmentH, StringAlignmentNear);
    // A hidden entry with a place of its own, the others at the default place.
    EXPECT_EQ(feld.TagInhaltInfos().Items(tiSZeichen).Zelle, KalStdZelle(0, 0, 0, 0));
    // The default place is the whole cell: units 0 to 7 are all eight of this kind's horizontal
    // units, in its one row.
    EXPECT_EQ(feld.TagInhaltInfos().Items(tiNotiz).Zelle, KalStdZelle(0, 0, 7, 0));
}

TEST(FeldKalenderStandard, TheYearBlockSizesItsHeadingsAndRows)
{
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    feld.FKalenderType = ktMonateBlock1;
    feld.StandardWerte();
    EXPECT_EQ(feld.SpKopfInfo().Groesse, kgFest);
    EXPECT_FLOAT_EQ(feld.SpKopfInfo().Fest, 50.0f);
    EXPECT_EQ(feld.ZeKopfInfo().Groesse, kgFest);
    EXPECT_FLOAT_EQ(feld.ZeKopfInfo().Fest, 100.0f);
    // This is the row spacing of the field itself, separate from the two heading sizes above,
    // although it has the same number as the row heading.
    EXPECT_FLOAT_EQ(feld.ZeAbstand(), 100.0f);
    EXPECT_EQ(feld.KWTextInfo().AktAlignmentH(), StringAlignmentFar);
    EXPECT_EQ(feld.WoTagTextInfo().AktAlignmentH(), StringAlignmentNear);
    EXPECT_TRUE(feld.MB1KWZeigen());
}

TEST(FeldKalenderStandard, PlannersHalfMonthAndFamilyPlanner)
{
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    feld.FKalenderType = ktHalberMonat;
    feld.StandardWerte();
    EXPECT_FALSE(feld.HGitter().Anzeigen);
    EXPECT_FALSE(feld.VGitter().Anzeigen);
    EXPECT_FALSE(feld.FRaZeigen);
    EXPECT_EQ(feld.TagInhaltInfos().Items(tiFeiertag).Zelle, KalStdZelle(0, 5, 6, 6));

    // The same field changes its kind here, so the family planner's values have to be set over
    // those the half month left behind.
    feld.FKalenderType = ktFamPlaner;
    feld.StandardWerte();
    EXPECT_EQ(feld.FHorzEinheiten, 10);
    EXPECT_EQ(feld.FamPlaInfos().FDatGroesse, szgFest);
    EXPECT_FLOAT_EQ(feld.TagInhaltInfos().Items(tiWoTag).SGroesse, 12.0f);
    EXPECT_TRUE(feld.TagInhaltInfos().Items(tiFeiertag).SGroesseEigen);
    EXPECT_EQ(feld.TagInhaltInfos().Items(tiDatum).AlignmentV, StringAlignmentNear);
}

TEST(FeldKalenderStandard, ThePersonPlanOfAGroupWithoutPersonsHasNoRows)
{
    // The current group is global and may be left over from another test, so it is cleared before
    // StandardWerte can take persons from it.
    SetAktTerminGruppe(nullptr);
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    // Three rows are put in first, so that a count of 0 afterwards shows that StandardWerte
    // removed them and not that there were none to begin with.
    feld.KalPlaInfos().SetCount(3);
    feld.FKalenderType = ktEinsatzplan;
    feld.StandardWerte();
    EXPECT_EQ(feld.KalPlaInfos().Count(), 0);
    EXPECT_EQ(feld.KalPlaInfos().FKalPlanerInh, kpiPersZeitplan);
    EXPECT_TRUE(feld.KalPlaInfos().FDaKMonat);
    EXPECT_TRUE(feld.TagInhaltInfos().Items(tiKomplett).FuellungSo().Verwenden());
}

TEST(FeldKalenderStandard, TheSchoolHolidayOverviewHasARowPerGermanState)
{
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    feld.FKalenderType = ktSchulferien;
    feld.StandardWerte();
    // An assertion and not an expectation, because the loop below reads rows 0 to 15 and must not
    // run with fewer.
    ASSERT_EQ(feld.KalPlaInfos().Count(), 16);
    std::set<ARGB> farben;
    for (int land = 0; land < 16; ++land) {
        const TKalPlaZeile &zeile = feld.KalPlaInfos().Zeile(land);
        // The row index is also the ordinal of the state, so the rows follow the order of
        // TOrgEinheit.
        EXPECT_EQ(zeile.FBundesland, TOrgEinheit(land));
        EXPECT_TRUE(zeile.FFuellen);
        // The top byte of an ARGB value is its opacity. 64 of 255 is about a quarter, so what lies
        // under the fill still shows through.
        EXPECT_EQ(zeile.FFuellFarbe >> 24, 64u);
        EXPECT_TRUE(zeile.ZekFuellung().DoFill());
        farben.insert(zeile.FFuellFarbe);
    }
    EXPECT_EQ(farben.size(), 16u) << "every state its own colour";
}

class KalStdDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

TEST(FeldKalenderStandard, TheDesignSwitchesTheDocumentsColourSchemeOn)
{
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, std::make_shared<KalStdDrucker>());
    // Both switches are turned off first, so that finding them on afterwards can be put down to
    // StandardWerte.
    kalender.FarbSchema().SetUseScheme(false);
    kalender.FarbSchema().FUseKomplFill = false;
    // StandardWerte reaches the document through this global pointer. It is cleared again before
    // the checks, so it does not outlive the local layout it points to.
    SetFeldLayout(&kalender);
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    feld.FKalenderType = ktDesign;
    feld.StandardWerte();
    SetFeldLayout(nullptr);
    EXPECT_TRUE(kalender.FarbSchema().UseScheme());
    EXPECT_TRUE(kalender.FarbSchema().FUseKomplFill);
    EXPECT_TRUE(feld.TagInhaltInfos().Items(tiDatum).Anzeigen);
    EXPECT_EQ(feld.TagInhaltInfos().Items(tiDatum).Zelle, KalStdZelle(0, 0, 6, 6));
    // None of the four day kinds keeps a font colour of its own in the date entry.
    EXPECT_EQ(feld.TagInhaltInfos().Items(tiDatum).SFarbeEigen,
              (std::array<bool, 4> {false, false, false, false}));
    EXPECT_FALSE(feld.TagInhaltInfos().Items(tiKomplett).FuellungNo().Verwenden());
    EXPECT_FALSE(feld.FWoTagSaColorUse);
}

TEST(FeldKalenderStandard, TheKindListPutsTheHalfMonthAfterTheThreeRowMonthAndTheDesignLast)
{
    TStrings liste;
    FillKalenderTypeListe(liste);
    ASSERT_EQ(liste.Count(), 20);
    // Position in the list against the kind's ordinal: position 7 holds kind 12, and kinds 7 to 11
    // move back to positions 14 to 18. A list position must therefore not be used as a kind; the
    // ordinal is stored in the entry's object pointer.
    const std::vector<int> ordnung {0,  1,  2,  3,  4, 5, 6, 12, 13, 14,
                                    15, 16, 17, 18, 7, 8, 9, 10, 11, 19};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(reinterpret_cast<intptr_t>(liste.Objects(i)), ordnung[size_t(i)]) << i;
    EXPECT_EQ(liste.Strings(6), QStringLiteral("Monat dreizeilig"));
    EXPECT_EQ(liste.Strings(7), QStringLiteral("Halber Monat"));
    EXPECT_EQ(liste.Strings(19), QStringLiteral("Jahresübersicht mit besonderem Design"));
    // The same list is filled again and then holds 10 entries, not 30, so each fill function
    // replaces the earlier contents.
    FillDesignartenListe(liste);
    ASSERT_EQ(liste.Count(), 10);
    EXPECT_EQ(liste.Strings(4), QStringLiteral("Anordnung der Monate: 6 Zeilen mit 2 Spalten"));
    FillDesign4x4JahrPosListe(liste);
    EXPECT_EQ(liste.Count(), 5);
    FillDesign5x5JahrPosListe(liste);
    ASSERT_EQ(liste.Count(), 4);
    EXPECT_EQ(liste.Strings(3), QStringLiteral("In den Feldern A, C, K und M"));
    EXPECT_EQ(KalenderTypeCaption(20), QString());
}

TEST(FeldKalenderStandard, AKindNoListOffersKeepsEveryValue)
{
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    feld.TagInhaltInfos().Items(tiNotiz).Anzeigen = true;
    feld.FHorzEinheiten = 3;
    // The kinds run from 0 to 19. These values lie just below, just above and far outside that
    // range, and StandardWerte must leave the field untouched for each of them.
    for (int32_t typ : {-1, 20, 1000}) {
        feld.FKalenderType = TKalenderType(typ);
        feld.StandardWerte();
        EXPECT_TRUE(feld.TagInhaltInfos().Items(tiNotiz).Anzeigen) << typ;
        EXPECT_EQ(feld.FHorzEinheiten, 3) << typ;
    }
}

TEST(FeldKalenderStandard, WhichKindsHaveEmptyCellsAndHeadings)
{
    // Kinds by ordinal: empty cells, column heading, row heading.
    const char *const tabelle[20]
        = {"111", "111", "110", "110", "100", "110", "110", "111", "111", "111",
           "111", "111", "100", "000", "100", "100", "100", "100", "100", "100"};
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    for (int typ = 0; typ < 20; ++typ) {
        // Changing the kind is enough here. The three queries follow FKalenderType without a call
        // to StandardWerte.
        feld.FKalenderType = TKalenderType(typ);
        const QString erwartet = QString::fromLatin1(tabelle[typ]);
        EXPECT_EQ(feld.HatLeereZellen(), erwartet[0] == u'1') << typ;
        EXPECT_EQ(feld.HatSpKopf(), erwartet[1] == u'1') << typ;
        EXPECT_EQ(feld.HatZeKopf(), erwartet[2] == u'1') << typ;
    }
}

} // namespace
} // namespace opv
