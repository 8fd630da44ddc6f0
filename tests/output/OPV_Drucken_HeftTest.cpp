/*
 * Prints booklet calendars into recorded jobs and reads the sides back to compare them with the
 * expected imposition. A test builds the booklet with Heft, then a printer with HeftDrucker, and
 * fills in the dialog values before it calls Drucke; after that FAuftraege holds the jobs and
 * Auftrag(i) gives the sides of one of them. Layouts with one sheet per page are compared with
 * HeftTabelle through PruefeBogenSeite, layouts with two sheets per page with HeftOrdnung through
 * PruefeBlatt.
 */
#include "output/OPV_Drucken.h"

#include "DruckTestSupport.h"
#include "HeftTabellen.h"

namespace opv {
namespace {

using test::TPdfSeite;

using test::HeftName;
using test::HeftOrdnung;
using test::HeftTabelle;
using test::THeftBogen;
using test::THeftSeite;

class HeftDruckTest : public test::HeftDruckBasis
{
protected:
    // Hides the three-argument Heft of the base class, so the call inside has to be qualified; an
    // unqualified Heft would find this two-argument one and not compile. The lambda binds the
    // drawing of the labels to this fixture's Text.
    TLayoutKalender &Heft(THeftKalType Typ, bool ZweiBlaetter)
    {
        return HeftDruckBasis::Heft(Typ, ZweiBlaetter,
                                    [this](TKalenderSeite *seite, float x, float y,
                                           const QString &inhalt,
                                           int bereich) { Text(seite, x, y, inhalt, bereich); });
    }

    // Splits one side of the table into its halves and checks each on its own. Gedreht is true for
    // backs printed for a duplex unit. The half's second word goes into Wo, so a failure tells
    // which half was wrong.
    static void
    PruefeBogenSeite(const TPdfSeite &Seite, THeftSeite S, bool Gedreht, const std::string &Wo)
    {
        for (const test::THeftHaelfte &haelfte : test::BogenSeitenHaelften(S, Gedreht))
            test::PruefeHaelfte(Seite, haelfte, Wo + " " + haelfte.Wort.toStdString());
    }

    // For sides that carry a single half page: HeftSeite is the page, 0 being the title, and Oben
    // selects its upper half. The caller works out Aufrecht, since the title's upper half stands
    // turned where the other pages stand upright.
    static void PruefeBlatt(
        const TPdfSeite &Seite, int32_t HeftSeite, bool Oben, bool Aufrecht, const std::string &Wo)
    {
        test::PruefeHaelfte(Seite, test::BlattHaelfte(HeftSeite, Oben, Aufrecht), Wo);
    }
};

class HeftDuplex : public HeftDruckTest, public ::testing::WithParamInterface<THeftKalType>
{
};

// Seven duplex sheets, each side as the imposition table says, backs turned for the duplex unit.
TEST_P(HeftDuplex, OneSheetPerPageFollowsTheImpositionTable)
{
    const THeftKalType typ = GetParam();
    Heft(typ, false);
    auto drucker = HeftDrucker(false);
    TDruckDialogWerte werte;
    werte.FDuplexDruck = true;
    werte.FAnzBlaetter = 7;
    Drucke(*drucker, werte);
    ASSERT_EQ(FAuftraege->size(), 1u);
    EXPECT_EQ((*FAuftraege)[0].Titel, QStringLiteral("Heftkalender"));
    EXPECT_TRUE((*FAuftraege)[0].Duplex);
    const std::vector<TPdfSeite> seiten = Auftrag(0);
    ASSERT_EQ(seiten.size(), 14u);
    // Fronts and backs alternate in the one duplex job, so sheet i takes sides 2i and 2i + 1: the
    // seventh sheet, i = 6, is sides 12 and 13 of the 14.
    for (size_t i = 0; i < 7; ++i) {
        const THeftBogen &bogen = HeftTabelle[size_t(typ)][i];
        PruefeBogenSeite(seiten[2 * i], bogen.Vorne, false,
                         "sheet " + std::to_string(i + 1) + " front");
        PruefeBogenSeite(seiten[2 * i + 1], bogen.Hinten, true,
                         "sheet " + std::to_string(i + 1) + " back");
    }
    // Two half pages per side.
    EXPECT_EQ(FSchritte, 28);
    // The steps count half pages, 14 sides times 2, while the maximum is 7, the same number as
    // FAnzBlaetter above.
    EXPECT_EQ(FMaximum, 7);
    EXPECT_TRUE(FStatus.contains(QStringLiteral("Drucke \"Seite 14\" ...")));
}

// Fourteen duplex sheets: each page's lower half on the front, the next page's upper half on the
// back, the last back the title's upper half turned.
TEST_P(HeftDuplex, TwoSheetsPerPageFollowTheBookletOrder)
{
    const THeftKalType typ = GetParam();
    Heft(typ, true);
    auto drucker = HeftDrucker(true);
    TDruckDialogWerte werte;
    werte.FDuplexDruck = true;
    Drucke(*drucker, werte);
    ASSERT_EQ(FAuftraege->size(), 1u);
    const std::vector<TPdfSeite> seiten = Auftrag(0);
    ASSERT_EQ(seiten.size(), 28u);
    const std::vector<int32_t> ordnung = HeftOrdnung(typ);
    for (size_t i = 0; i < ordnung.size(); ++i) {
        // The back carries the page that follows in the order. At the last sheet, i = 13, nothing
        // follows and 0 is used, so naechste != 0 is false and the title is expected turned.
        const int32_t naechste = i + 1 < ordnung.size() ? ordnung[i + 1] : 0;
        PruefeBlatt(seiten[2 * i], ordnung[i], false, true,
                    "sheet " + std::to_string(i + 1) + " front");
        PruefeBlatt(seiten[2 * i + 1], naechste, true, naechste != 0,
                    "sheet " + std::to_string(i + 1) + " back");
    }
    // A5 landscape in tenths of a millimetre, 210 by 148 mm, with 0.2 mm of tolerance for the
    // values read back.
    EXPECT_NEAR(seiten[0].Breite, 2100, 2);
    EXPECT_NEAR(seiten[0].Hoehe, 1480, 2);
}

INSTANTIATE_TEST_SUITE_P(Types, HeftDuplex, ::testing::Values(hktAnfang, hktMitte, hktEnde));

struct HeftPassFall
{
    bool ZweiBlaetter;
    bool Umgekehrt;
    // True declines the backs: the question is still asked once, but the run ends after the job of
    // fronts.
    bool Abbrechen;
    // The values are matched against THeftBogen::Schluessel.
    std::vector<int64_t> Auswahl; // empty: the whole booklet
};

class HeftZweiDurchgaenge : public HeftDruckTest, public ::testing::WithParamInterface<HeftPassFall>
{
};

// Without duplex: a job of fronts, the question, a job of backs printed upright; exactly the
// selected sheets, last first when reversed, in both passes.
TEST_P(HeftZweiDurchgaenge, FrontsAndBacksInTheChosenOrder)
{
    const HeftPassFall &fall = GetParam();
    Heft(hktMitte, fall.ZweiBlaetter);
    auto drucker = HeftDrucker(fall.ZweiBlaetter, false);
    // Set before Drucke, because the question comes up while Drucke is running.
    FRueckseitenAbbrechen = fall.Abbrechen;
    TDruckDialogWerte werte;
    werte.FUmgekehrt = fall.Umgekehrt;
    werte.FKomplett = fall.Auswahl.empty();
    werte.FSelected = fall.Auswahl;
    Drucke(*drucker, werte);
    EXPECT_EQ(FGefragt, std::vector<bool> {true});
    ASSERT_EQ(FAuftraege->size(), fall.Abbrechen ? 1u : 2u);
    EXPECT_EQ((*FAuftraege)[0].Titel, QStringLiteral("Heftkalender: Vorderseiten"));

    // The sheets the run has to print, in its order.
    std::vector<THeftBogen> boegen;
    // Both layouts are brought into THeftBogen form, so that the selection and the reversal below
    // need writing once. A side of the two-sheet layout shows one page, so its number fills both
    // members and the checks read just A.
    if (fall.ZweiBlaetter) {
        const std::vector<int32_t> ordnung = HeftOrdnung(hktMitte);
        for (size_t i = 0; i < ordnung.size(); ++i) {
            const int32_t naechste = i + 1 < ordnung.size() ? ordnung[i + 1] : 0;
            boegen.push_back({ordnung[i], {ordnung[i], ordnung[i]}, {naechste, naechste}});
        }
    } else {
        boegen.assign(HeftTabelle[hktMitte].begin(), HeftTabelle[hktMitte].end());
    }
    std::vector<THeftBogen> gewaehlt;
    // Walks the sheets and not the selection, so the result keeps the booklet's order: {0, 12, 11,
    // 10} expects the same run as {10, 11, 12, 0} would.
    for (const THeftBogen &bogen : boegen)
        if (fall.Auswahl.empty()
            || std::find(fall.Auswahl.begin(), fall.Auswahl.end(), bogen.Schluessel)
                != fall.Auswahl.end())
            gewaehlt.push_back(bogen);
    // Reversed after the selection, and used for both passes: front i and back i belong to the
    // same sheet.
    if (fall.Umgekehrt)
        std::reverse(gewaehlt.begin(), gewaehlt.end());

    const std::vector<TPdfSeite> vorne = Auftrag(0);
    ASSERT_EQ(vorne.size(), gewaehlt.size());
    for (size_t i = 0; i < gewaehlt.size(); ++i) {
        const std::string wo = "front " + std::to_string(i);
        if (fall.ZweiBlaetter)
            PruefeBlatt(vorne[i], gewaehlt[i].Vorne.A, false, true, wo);
        else
            PruefeBogenSeite(vorne[i], gewaehlt[i].Vorne, false, wo);
    }
    // A declined run has one job, so index 1 below would reach past the end.
    if (fall.Abbrechen)
        return;
    EXPECT_EQ((*FAuftraege)[1].Titel, QStringLiteral("Heftkalender: Rückseiten"));
    const std::vector<TPdfSeite> hinten = Auftrag(1);
    ASSERT_EQ(hinten.size(), gewaehlt.size());
    for (size_t i = 0; i < gewaehlt.size(); ++i) {
        const std::string wo = "back " + std::to_string(i);
        // Page 0 is the exception among the upright backs: the title's upper half stands turned in
        // this pass too.
        if (fall.ZweiBlaetter)
            PruefeBlatt(hinten[i], gewaehlt[i].Hinten.A, true, gewaehlt[i].Hinten.A != 0, wo);
        else
            PruefeBogenSeite(hinten[i], gewaehlt[i].Hinten, false, wo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Passes,
    HeftZweiDurchgaenge,
    ::testing::Values(HeftPassFall {false, false, false, {}},
                      HeftPassFall {false, true, false, {}},
                      HeftPassFall {true, false, false, {}},
                      HeftPassFall {true, true, false, {}},
                      HeftPassFall {false, false, true, {}},
                      // Eight and twelve sides of the one-sheet layout, four and twelve sheets of
                      // the other.
                      HeftPassFall {false, false, false, {0, 12, 11, 10}},
                      HeftPassFall {false, true, false, {12, 11, 10, 9, 8, 7}},
                      HeftPassFall {true, false, false, {0, 1, 2, 3}},
                      HeftPassFall {true, true, false, {1, 2, 3, 4, 5, 6, 13, 7, 8, 9, 10, 11}}));

// With single jobs every duplex sheet is a job named after its first side.
TEST_F(HeftDruckTest, SingleJobsAreNamedAfterTheirSideCounter)
{
    Heft(hktEnde, false);
    auto drucker = HeftDrucker(false);
    TDruckDialogWerte werte;
    werte.FDuplexDruck = true;
    werte.FDruckeEinzeln = true;
    werte.FKomplett = false;
    // These keys have to belong to the first three rows of the hktEnde table, because the loop
    // below compares job i with row i.
    werte.FSelected = {0, 13, 12};
    Drucke(*drucker, werte);
    ASSERT_EQ(FAuftraege->size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The side counter runs on from job to job, two per sheet, which gives Seite 1, Seite 3
        // and Seite 5.
        EXPECT_EQ((*FAuftraege)[i].Titel, QStringLiteral("Seite %1").arg(2 * i + 1));
        EXPECT_TRUE((*FAuftraege)[i].Duplex);
        const std::vector<TPdfSeite> seiten = Auftrag(i);
        ASSERT_EQ(seiten.size(), 2u);
        PruefeBogenSeite(seiten[0], HeftTabelle[hktEnde][i].Vorne, false, "front");
        PruefeBogenSeite(seiten[1], HeftTabelle[hktEnde][i].Hinten, true, "back");
    }
}

} // namespace
} // namespace opv
