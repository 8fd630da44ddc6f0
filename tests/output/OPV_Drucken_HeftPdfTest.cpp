#include "output/OPV_Drucken.h"

#include "DruckTestSupport.h"
#include "HeftTabellen.h"
#include "document/LayoutVorlagen.h"

#include <algorithm>

namespace opv {
namespace {

using test::THeftHaelfte;
using test::TPdfSeite;

// The sides of a sheet, each a list of the halves it shows; the sides of a job; the jobs of a run.
using THeftPdfSeite = std::vector<THeftHaelfte>;
using THeftPdfAuftrag = std::vector<THeftPdfSeite>;

// The sheets of a six-month book calendar with a special page, two A5 pages side by side on an
// A4 landscape sheet: the pages on the front from the left, and the pages standing behind them.
struct THeftPdfBuchBogen
{
    const char *VorneLinks;
    const char *VorneRechts;
    const char *HintenLinks;
    const char *HintenRechts;
};

const THeftPdfBuchBogen HeftPdfBuchTabelle[] = {
    {"Titel", "Februar", "Januar", "März"},
    {"April", "Juni", "Mai", "Sonder"},
};

// The second word a book page names itself by.
QString HeftPdfBuchWort(const QString &Name, bool Vorne)
{
    if (Name == QStringLiteral("Titel") || Name == QStringLiteral("Sonder"))
        return QStringLiteral("Seite");
    return Vorne ? QStringLiteral("vorne") : QStringLiteral("hinten");
}

THeftHaelfte HeftPdfBuchHaelfte(const char *Name, bool Vorne, bool Links, bool Aufrecht)
{
    const QString name = QString::fromUtf8(Name);
    return {Links ? 0.0 : 0.5, 0, Links ? 0.5 : 1.0, 1, name, HeftPdfBuchWort(name, Vorne),
            Aufrecht};
}

struct HeftPdfFall
{
    TKalenderArt Art;
    THeftKalType Typ;
    bool ZweiBlaetter;
    bool Duplex;
};

// The jobs a run prints: with duplex one job, fronts and backs alternating; else a job of fronts
// and one of backs. Backs in duplex are turned for the unit; in two passes they stand upright.
std::vector<THeftPdfAuftrag> HeftPdfErwartet(const HeftPdfFall &Fall)
{
    THeftPdfAuftrag vorne, hinten;
    if (Fall.Art == kaBuchKalender) {
        // Printed upright the backs show their columns mirrored; turned for the duplex unit the
        // mirrored columns come back to the front's order, upside down.
        for (const THeftPdfBuchBogen &bogen : HeftPdfBuchTabelle) {
            vorne.push_back({HeftPdfBuchHaelfte(bogen.VorneLinks, true, true, true),
                             HeftPdfBuchHaelfte(bogen.VorneRechts, true, false, true)});
            const bool d = Fall.Duplex;
            hinten.push_back({HeftPdfBuchHaelfte(bogen.HintenLinks, false, d, !d),
                              HeftPdfBuchHaelfte(bogen.HintenRechts, false, !d, !d)});
        }
    } else if (Fall.ZweiBlaetter) {
        const std::vector<int32_t> ordnung = test::HeftOrdnung(Fall.Typ);
        for (size_t i = 0; i < ordnung.size(); ++i) {
            const int32_t naechste = i + 1 < ordnung.size() ? ordnung[i + 1] : 0;
            vorne.push_back({test::BlattHaelfte(ordnung[i], false, true)});
            hinten.push_back({test::BlattHaelfte(naechste, true, naechste != 0)});
        }
    } else {
        for (const test::THeftBogen &bogen : test::HeftTabelle[size_t(Fall.Typ)]) {
            vorne.push_back(test::BogenSeitenHaelften(bogen.Vorne, false));
            hinten.push_back(test::BogenSeitenHaelften(bogen.Hinten, Fall.Duplex));
        }
    }
    if (!Fall.Duplex)
        return {vorne, hinten};
    THeftPdfAuftrag beide;
    for (size_t i = 0; i < vorne.size(); ++i) {
        beide.push_back(vorne[i]);
        beide.push_back(hinten[i]);
    }
    return {beide};
}

class HeftPdfDruck : public test::HeftDruckBasis
{
protected:
    // A text field of the page in Liberation Sans: fixed words, or with "{M}" the shown month.
    void Beschrifte(TKalenderSeite *Seite, float X, float Y, const QString &Inhalt, int Bereich = 0)
    {
        auto feld = std::make_unique<TFeldText>(BereichVon(Seite, Bereich), nullptr, X, Y);
        feld->SetWidth(1200);
        feld->SetHeight(200);
        feld->SetUseParentFont(false);
        feld->DefinedFontInfo().SetName(QStringLiteral("Liberation Sans"));
        feld->DefinedFontInfo().SetSize(20);
        if (Inhalt.contains(QLatin1Char('{'))) {
            feld->FTextType = ttVar;
            feld->FVarText = vtVariable;
            feld->FVarTextText = Inhalt;
        } else {
            feld->SetText(Inhalt);
        }
        Lege(Seite, std::move(feld));
    }

    // The booklet with its names in the calendar's own text fields, or a book calendar of six A5
    // portrait pages two-up on A4 landscape, each page naming itself and its side of the leaf.
    std::unique_ptr<TPrinter> Baue(const HeftPdfFall &Fall)
    {
        if (Fall.Art == kaBuchKalender) {
            TLayoutKalender &layout = Layout(kfDIN_A5_Hochformat, kaBuchKalender, 6);
            layout.SetAktLayout(LayoutVorlagen().GetVorlage(ltLayout2));
            layout.SetSelBlattFormat(ssDIN_A4);
            layout.Zeitraum().FVerwSonderseite = true;
            Beschrifte(layout.GetKalenderSeite(0), 200, 300, QStringLiteral("{M} vorne"));
            Beschrifte(layout.GetKalenderSeite(1), 200, 300, QStringLiteral("{M} hinten"));
            Beschrifte(layout.Titelseite(), 200, 300, QStringLiteral("Titel Seite"));
            Beschrifte(layout.Sonderseite(), 200, 300, QStringLiteral("Sonder Seite"));
            return Drucker(ssDIN_A4, poLandscape, Fall.Duplex);
        }
        Heft(Fall.Typ, Fall.ZweiBlaetter,
             [this](TKalenderSeite *seite, float x, float y, const QString &inhalt, int bereich) {
                 Beschrifte(seite, x, y, inhalt, bereich);
             });
        return HeftDrucker(Fall.ZweiBlaetter, Fall.Duplex);
    }
};

class HeftPdfTest : public HeftPdfDruck, public ::testing::WithParamInterface<HeftPdfFall>
{
};

// Every side of every job read back from the PDF: on which side and in which half each page's
// name stands, and whether it is upright or turned.
TEST_P(HeftPdfTest, EachSideShowsItsHalvesAsTheImpositionSays)
{
    const HeftPdfFall &fall = GetParam();
    auto drucker = Baue(fall);
    TDruckDialogWerte werte;
    werte.FDuplexDruck = fall.Duplex;
    Drucke(*drucker, werte);
    const std::vector<THeftPdfAuftrag> erwartet = HeftPdfErwartet(fall);
    // Without duplex the question between the passes is asked once, for the backs.
    EXPECT_EQ(FGefragt, fall.Duplex ? std::vector<bool> {} : std::vector<bool> {true});
    ASSERT_EQ(FAuftraege->size(), erwartet.size());
    for (size_t a = 0; a < erwartet.size(); ++a) {
        EXPECT_EQ((*FAuftraege)[a].Duplex, fall.Duplex);
        const std::vector<TPdfSeite> seiten = Auftrag(a);
        ASSERT_EQ(seiten.size(), erwartet[a].size()) << "job " << a;
        for (size_t s = 0; s < seiten.size(); ++s)
            for (const THeftHaelfte &haelfte : erwartet[a][s])
                test::PruefeHaelfte(seiten[s], haelfte,
                                    "job " + std::to_string(a) + " side " + std::to_string(s) + " "
                                        + haelfte.Name.toStdString() + " "
                                        + haelfte.Wort.toStdString());
    }
}

// The title's upper half is the one half that stands turned on an otherwise upright side: its
// two words come out of the PDF in swapped order.
TEST_F(HeftPdfDruck, TheTurnedTitleHalfReadsItsWordsSwapped)
{
    auto drucker = Baue({kaHeftKalender, hktAnfang, false, true});
    TDruckDialogWerte werte;
    werte.FDuplexDruck = true;
    Drucke(*drucker, werte);
    const std::vector<TPdfSeite> seiten = Auftrag(0);
    ASSERT_FALSE(seiten.empty());
    const auto vonLinks = [&](double von, double bis) {
        std::vector<test::TPdfWort> woerter;
        for (const test::TPdfWort &wort : seiten[0].Woerter)
            if (wort.MitteY() >= von * seiten[0].Hoehe && wort.MitteY() < bis * seiten[0].Hoehe)
                woerter.push_back(wort);
        std::sort(woerter.begin(), woerter.end(),
                  [](const auto &a, const auto &b) { return a.MitteX() < b.MitteX(); });
        QStringList texte;
        for (const test::TPdfWort &wort : woerter)
            texte.append(wort.Text);
        return texte.join(QLatin1Char(' '));
    };
    EXPECT_EQ(vonLinks(0, 0.5), QStringLiteral("oben Titel"));
    EXPECT_EQ(vonLinks(0.5, 1), QStringLiteral("Titel unten"));
}

// The case's name in the test list: kind, booklet type, sheet layout, sides.
std::string HeftPdfFallName(const ::testing::TestParamInfo<HeftPdfFall> &Info)
{
    static const char *const typen[] = {"Anfang", "Mitte", "Ende"};
    const HeftPdfFall &fall = Info.param;
    std::string name = "Buch";
    if (fall.Art != kaBuchKalender)
        name = std::string("Heft") + typen[fall.Typ]
            + (fall.ZweiBlaetter ? "ZweiBlaetter" : "EinBlatt");
    return name + (fall.Duplex ? "Duplex" : "ZweiDurchgaenge");
}

INSTANTIATE_TEST_SUITE_P(Layouts,
                         HeftPdfTest,
                         ::testing::Values(HeftPdfFall {kaHeftKalender, hktAnfang, false, true},
                                           HeftPdfFall {kaHeftKalender, hktMitte, false, true},
                                           HeftPdfFall {kaHeftKalender, hktEnde, false, true},
                                           HeftPdfFall {kaHeftKalender, hktAnfang, true, true},
                                           HeftPdfFall {kaHeftKalender, hktMitte, true, true},
                                           HeftPdfFall {kaHeftKalender, hktEnde, true, true},
                                           HeftPdfFall {kaHeftKalender, hktAnfang, false, false},
                                           HeftPdfFall {kaHeftKalender, hktMitte, false, false},
                                           HeftPdfFall {kaHeftKalender, hktEnde, false, false},
                                           HeftPdfFall {kaHeftKalender, hktAnfang, true, false},
                                           HeftPdfFall {kaHeftKalender, hktMitte, true, false},
                                           HeftPdfFall {kaHeftKalender, hktEnde, true, false},
                                           HeftPdfFall {kaBuchKalender, hktAnfang, false, true},
                                           HeftPdfFall {kaBuchKalender, hktAnfang, false, false}),
                         HeftPdfFallName);

} // namespace
} // namespace opv
