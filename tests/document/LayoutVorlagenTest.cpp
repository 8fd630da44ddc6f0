/*
 * Checks the layout templates, which decide what page design a month gets. A template is taken
 * from the common list of LayoutVorlagen() or built with its own number of designs. GetSeitenIdx
 * turns month and year offset into a design index from 0, which also selects the caption in
 * Tabs(). CreateSeiten makes or adapts the pages of a sheet, and CreateTabs lists the captions
 * with their page numbers for a kind of calendar.
 */
#include "document/LayoutVorlagen.h"

#include "DocumentTestSupport.h"
#include "document/LayoutSeite.h"

#include <gtest/gtest.h>

using namespace opv;

namespace {

// A fixed split without book form, giving the upper area the whole height.
struct TVorlagenAufteilung : TSeitenAufteilung
{
    bool BuchKalender() const override { return false; }
    float ProzHoehe1() const override { return 1.0f; }
};

// Checks while collecting that FIndex matches each page's position, so every use also tests the
// numbering after pages were added or removed.
QStringList VorlagenSeitenNamen(const TLayoutBlatt &Blatt)
{
    QStringList Namen;
    for (int32_t i = 0; i < Blatt.AnzSeiten(); ++i) {
        EXPECT_EQ(Blatt.GetSeite(i)->FIndex, i);
        Namen << Blatt.GetSeite(i)->FName;
    }
    return Namen;
}

} // namespace

// Every template over three years of months: the design is in range, and the designs follow the
// months the template's tab captions name.
TEST(LayoutVorlagen, DesignOfEveryMonthOverThreeYears)
{
    const QStringList Monate
        = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
           "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    for (int t = ltLayout1; t <= ltLayout12; ++t) {
        const TLayoutVorlage &v = *LayoutVorlagen().GetVorlage(t);
        for (int j = 0; j < 3; ++j) {
            for (int m = 1; m <= 12; ++m) {
                const int Design = v.GetSeitenIdx(m, j);
                ASSERT_GE(Design, 0);
                // Has to stop the test, because the design is used as an index into Tabs() right
                // after. Templates without captions are checked for the range alone.
                ASSERT_LT(Design, v.Layouts()) << t << " " << m;
                if (v.Tabs().isEmpty())
                    continue;
                const QString &Tab = v.Tabs()[Design];
                // "Januar - Juni" names a range, the others list their months.
                if (Tab.contains(QStringLiteral(" - "))) {
                    const QStringList Grenzen = Tab.split(QStringLiteral(" - "));
                    const int Von = int(Monate.indexOf(Grenzen[0])) + 1;
                    const int Bis = int(Monate.indexOf(Grenzen[1])) + 1;
                    EXPECT_TRUE(m >= Von && m <= Bis) << Tab.toStdString() << " " << m;
                } else {
                    // The parts are trimmed because the captions place their spaces unevenly, as
                    // in "März /Mai".
                    QStringList Namen;
                    for (const QString &Teil : Tab.split(u'/'))
                        Namen << Teil.trimmed();
                    EXPECT_TRUE(Namen.contains(Monate[m - 1])) << Tab.toStdString() << " " << m;
                }
            }
        }
    }
    // October tells the two kinds apart: in quarters it is (10 - 1) / 3 = 3, in a cycle of four
    // designs (10 - 1) % 4 = 1.
    EXPECT_EQ(LayoutVorlagen().GetVorlage(ltLayoutQ)->GetSeitenIdx(10, 0), 3);
    EXPECT_EQ(LayoutVorlagen().GetVorlage(ltLayout4)->GetSeitenIdx(10, 0), 1);
}

TEST(LayoutVorlagen, OneDesignPerPageWrapsWithinThePages)
{
    // Months are counted on across the years and wrapped at the number of designs. With 12
    // designs, September is 8 and the next January 12 % 12 = 0; with 6, September is 8 % 6 = 2.
    TLayoutVorlage v(ltLayoutJS, {}, 12);
    EXPECT_EQ(v.GetSeitenIdx(9, 0), 8);
    EXPECT_EQ(v.GetSeitenIdx(1, 1), 0);
    // Six months from September: the months of the following years find a page too.
    TLayoutVorlage Kurz(ltLayoutJS, {}, 6);
    for (int j = 0; j < 3; ++j)
        for (int m = 1; m <= 12; ++m) {
            const int Design = Kurz.GetSeitenIdx(m, j);
            EXPECT_GE(Design, 0);
            EXPECT_LT(Design, 6);
        }
    EXPECT_EQ(Kurz.GetSeitenIdx(1, 1), 0);
    EXPECT_EQ(Kurz.GetSeitenIdx(9, 0), 2);
    // A template with no designs yet has to give 0 here, where wrapping would divide by zero.
    EXPECT_EQ(TLayoutVorlage(ltLayoutFR, {}, 0).GetSeitenIdx(5, 0), 0);
}

TEST(LayoutVorlagen, ListCaptionsAndLookUp)
{
    EXPECT_EQ(LayoutVorlagen().Count(), 10);
    EXPECT_EQ(LayoutVorlagen().GetVorlage(12)->LayoutType(), ltLayout1);
    EXPECT_EQ(LayoutVorlagen().GetVorlage(ltLayout2)->Tabs()[0],
              QStringLiteral("Januar / März /Mai / Juli /September / November"));
    // Each entry pairs a caption with its template. By months all ten are offered, otherwise two,
    // and the one for odd and even pages is the same ltLayout2 that alternates months.
    const auto Monatlich = LayoutVorlagen().FillStrings(true);
    ASSERT_EQ(Monatlich.size(), 10u);
    EXPECT_EQ(Monatlich[9].first, QStringLiteral("jede Seite anders, feste Reihenfolge"));
    EXPECT_EQ(Monatlich[3].first, QStringLiteral("1 4 7 10 || 2 5 8 11 || 3 6 9 12"));
    const auto Seitenweise = LayoutVorlagen().FillStrings(false);
    ASSERT_EQ(Seitenweise.size(), 2u);
    EXPECT_EQ(Seitenweise[1].first, QStringLiteral("Ungerade und gerade Seiten anders"));
    EXPECT_EQ(Seitenweise[1].second->LayoutType(), ltLayout2);
}

TEST(LayoutVorlagen, PagesAreMadeAndAdapted)
{
    test::TTestLayout Layout;
    TVorlagenAufteilung Aufteilung;
    TLayoutBlatt *Blatt = Layout.AddBlattArt(0);
    TLayoutVorlage Eins(ltLayout1, {}, 1);
    // A sheet passed here is filled with new pages. Passed as the last argument after a nullptr,
    // as below, it is adapted and keeps the pages it can.
    Eins.CreateSeiten(&Aufteilung, &Layout, nullptr, 12, Blatt);
    EXPECT_EQ(VorlagenSeitenNamen(*Blatt), QStringList {"Kalenderseite"});
    TLayoutBasisSeite *Erste = Blatt->GetSeite(0);

    TLayoutVorlage Drei(ltLayout3, {}, 3);
    Drei.CreateSeiten(&Aufteilung, &Layout, nullptr, 12, nullptr, Blatt);
    EXPECT_EQ(VorlagenSeitenNamen(*Blatt), (QStringList {"Layout 1", "Layout 2", "Layout 3"}));
    // Compares the pointer: the first page has to remain the same object while pages are added
    // behind it and the names are set anew. Going back to one design below keeps it too.
    EXPECT_EQ(Blatt->GetSeite(0), Erste);

    // Equal counts leave even the names alone.
    Blatt->GetSeite(1)->FName = QStringLiteral("eigen");
    Drei.CreateSeiten(&Aufteilung, &Layout, nullptr, 12, nullptr, Blatt);
    EXPECT_EQ(Blatt->GetSeite(1)->FName, QStringLiteral("eigen"));

    Eins.CreateSeiten(&Aufteilung, &Layout, nullptr, 12, nullptr, Blatt);
    EXPECT_EQ(VorlagenSeitenNamen(*Blatt), QStringList {"Kalenderseite"});
    EXPECT_EQ(Blatt->GetSeite(0), Erste);

    // Built with 0, the template takes its number of designs from the 4 passed to CreateSeiten and
    // keeps it. The page already on the sheet does not add to the four.
    TLayoutVorlage JedeSeite(ltLayoutJS, {}, 0);
    JedeSeite.CreateSeiten(&Aufteilung, &Layout, nullptr, 4, Blatt);
    EXPECT_EQ(JedeSeite.Layouts(), 4);
    EXPECT_EQ(VorlagenSeitenNamen(*Blatt),
              (QStringList {"Layout 1", "Layout 2", "Layout 3", "Layout 4"}));
}

TEST(LayoutVorlagen, TabsByKind)
{
    // Designs are numbered from 0, so the extra pages use negative numbers that cannot clash with
    // them: -2 title, -3 special page, -4 back page. A book replaces the template's own captions
    // by odd and even pages.
    const TLayoutVorlage &Halb = *LayoutVorlagen().GetVorlage(ltLayoutH);
    EXPECT_EQ(Halb.CreateTabs(kaKlappKalender, true, true),
              (TSeitenTabs {{"Januar - Juni", 0},
                            {"Juli - Dezember", 1},
                            {"Titelseite", -2},
                            {"Sonderseite", -3}}));
    EXPECT_EQ(Halb.CreateTabs(kaBuchKalender, false, false),
              (TSeitenTabs {{"Ungerade Seiten (Vorderseite / rechts)", 0},
                            {"Gerade Seiten (Rückseite / links)", 1}}));
    // A booklet lists title, back and special page even with both flags off.
    EXPECT_EQ(
        LayoutVorlagen().GetVorlage(ltLayout1)->CreateTabs(kaHeftKalender, false, false),
        (TSeitenTabs {
            {"Kalenderseite(n)", 0}, {"Titelseite", -2}, {"Rückseite", -4}, {"Sonderseite", -3}}));
    // Without captions of its own, this template numbers its pages, counting from 1 in the text
    // and from 0 in the value.
    TLayoutVorlage Fest(ltLayoutFR, {}, 2);
    EXPECT_EQ(Fest.CreateTabs(kaUebersicht, false, false),
              (TSeitenTabs {{"Seite 1", 0}, {"Seite 2", 1}}));
}
