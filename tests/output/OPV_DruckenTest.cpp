#include "output/OPV_Drucken.h"

#include "DruckTestSupport.h"

#include <QFileInfo>

namespace opv {
namespace {

using test::TPdfSeite;

const QStringList DruckMonate {
    QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
    QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
    QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};

QStringList SeitenTexte(const std::vector<TPdfSeite> &Seiten)
{
    QStringList texte;
    for (const TPdfSeite &seite : Seiten)
        texte.append(seite.Text());
    return texte;
}

class KlappDruckTest : public test::DruckTest
{
protected:
    // A flip calendar on A4 landscape whose month page names its month and year, with a title page
    // and, when asked, a special page.
    TLayoutKalender &Klapp(bool MitSonderseite = false, TSonderLage Lage = slEnde)
    {
        TLayoutKalender &layout = Layout(kfDIN_A4_Querformat);
        layout.Zeitraum().FVerwSonderseite = MitSonderseite;
        layout.Zeitraum().FSonderLage = Lage;
        Text(layout.GetKalenderSeite(0), 300, 300, QStringLiteral("{M} {J}"));
        Text(layout.Titelseite(), 300, 300, QStringLiteral("Titelseite"));
        Text(layout.Sonderseite(), 300, 300, QStringLiteral("Sonderseite"));
        return layout;
    }
};

QStringList MonatsSeiten(bool Rueckwaerts)
{
    QStringList texte;
    for (const QString &monat : DruckMonate)
        texte.append(monat + QStringLiteral(" 2027"));
    if (Rueckwaerts)
        std::reverse(texte.begin(), texte.end());
    return texte;
}

struct KlappFall
{
    bool Sonder;
    TSonderLage Lage;
    bool Umgekehrt;
    const char *Vorne; // pages before the months, "|" between them
    const char *Hinten; // pages after the months
};

class KlappReihenfolge : public KlappDruckTest, public ::testing::WithParamInterface<KlappFall>
{
};

// One job of A4 landscape sheets, one page each, in the order of the layout and the dialog.
TEST_P(KlappReihenfolge, EachSheetCarriesItsPageInPrintOrder)
{
    const KlappFall &fall = GetParam();
    Klapp(fall.Sonder, fall.Lage);
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    TDruckDialogWerte werte;
    werte.FUmgekehrt = fall.Umgekehrt;
    werte.FAnzBlaetter = 13 + (fall.Sonder ? 1 : 0);
    Drucke(*drucker, werte);
    ASSERT_EQ(FAuftraege->size(), 1u);
    EXPECT_EQ((*FAuftraege)[0].Titel, QStringLiteral("Klappkalender"));
    const std::vector<TPdfSeite> seiten = Auftrag(0);
    QStringList erwartet;
    const auto teile = [](const char *text) {
        return QString::fromUtf8(text).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    };
    erwartet << teile(fall.Vorne) << MonatsSeiten(fall.Umgekehrt) << teile(fall.Hinten);
    EXPECT_EQ(SeitenTexte(seiten), erwartet);
    for (const TPdfSeite &seite : seiten) {
        EXPECT_NEAR(seite.Breite, 2970, 2);
        EXPECT_NEAR(seite.Hoehe, 2100, 2);
    }
    // A page the size of the sheet lies where the layout puts its text.
    ASSERT_FALSE(seiten.empty());
    const test::TPdfWort *wort = seiten[0].Woerter.empty() ? nullptr : &seiten[0].Woerter[0];
    ASSERT_NE(wort, nullptr);
    EXPECT_NEAR(wort->X0, 300, 30);
    EXPECT_GT(wort->Y0, 300 - 30);
    EXPECT_LT(wort->Y1, 300 + 150 + 30);
    // One progress step per page and a status text per page.
    EXPECT_EQ(FSchritte, erwartet.size());
    EXPECT_EQ(FMaximum, werte.FAnzBlaetter);
    EXPECT_EQ(FStatus.first(), QStringLiteral("Drucken des Klappkalenders ..."));
    EXPECT_TRUE(FStatus.contains(QStringLiteral("Drucke \"Seite 5\"...")))
        << FStatus.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Orders,
    KlappReihenfolge,
    ::testing::Values(KlappFall {false, slEnde, false, "Titelseite", ""},
                      KlappFall {false, slEnde, true, "", "Titelseite"},
                      KlappFall {true, slAnfang, false, "Titelseite|Sonderseite", ""},
                      KlappFall {true, slAnfang, true, "", "Sonderseite|Titelseite"},
                      KlappFall {true, slEnde, false, "Titelseite", "Sonderseite"},
                      KlappFall {true, slEnde, true, "Sonderseite", "Titelseite"}));

// Each sheet a job of its own, named after its page; the shown date and the page rectangles are
// as they were afterwards.
TEST_F(KlappDruckTest, SingleJobsAreNamedAfterTheirPagesAndTheDateComesBack)
{
    TLayoutKalender &layout = Klapp();
    CurrentDate().Month = 7;
    CurrentDate().Year = 2031;
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    TDruckDialogWerte werte;
    werte.FDruckeEinzeln = true;
    Drucke(*drucker, werte);
    ASSERT_EQ(FAuftraege->size(), 13u);
    EXPECT_EQ((*FAuftraege)[0].Titel, QStringLiteral("Titelseite"));
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ((*FAuftraege)[size_t(i)].Titel, QStringLiteral("Seite %1").arg(i));
        const std::vector<TPdfSeite> seiten = Auftrag(size_t(i));
        ASSERT_EQ(seiten.size(), 1u) << i;
        EXPECT_EQ(seiten[0].Text(), DruckMonate[i - 1] + QStringLiteral(" 2027"));
    }
    EXPECT_EQ(CurrentDate().Month, 7);
    EXPECT_EQ(CurrentDate().Year, 2031);
    EXPECT_EQ(layout.GetKalenderSeite(0)->FFullRect.X, 0);
    EXPECT_FALSE(AusgabeAktiv());
    EXPECT_FALSE(PrintingActive());
}

// A selection prints only the checked pages; a selection of nothing sends no job at all.
TEST_F(KlappDruckTest, OnlyCheckedPagesAndNoEmptyJob)
{
    Klapp();
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    TDruckDialogWerte werte;
    werte.FKomplett = false;
    werte.FSelected = {TKalenderZeitraum::DruckSeitenID(QDate(2027, 3, 1)),
                       TKalenderZeitraum::DruckSeitenID(QDate(2027, 11, 1))};
    Drucke(*drucker, werte);
    ASSERT_EQ(FAuftraege->size(), 1u);
    EXPECT_EQ(SeitenTexte(Auftrag(0)),
              (QStringList {QStringLiteral("März 2027"), QStringLiteral("November 2027")}));
    werte.FSelected.clear();
    Drucke(*drucker, werte);
    EXPECT_EQ(FAuftraege->size(), 1u);
    EXPECT_FALSE(drucker->Printing());
}

// Two A5 landscape pages above each other on an A4 portrait sheet, in normal order even when
// reversed order is asked for.
TEST_F(KlappDruckTest, SeveralPagesPerSheetFillRowsInNormalOrder)
{
    TLayoutKalender &layout = Layout(kfDIN_A5_Querformat);
    layout.SetSelBlattFormat(ssDIN_A4);
    ASSERT_EQ(layout.SeitenProBlatt(), 2.0f);
    Text(layout.GetKalenderSeite(0), 200, 200, QStringLiteral("{M}"));
    Text(layout.Titelseite(), 200, 200, QStringLiteral("Titelseite"));
    auto drucker = Drucker(ssDIN_A4, poPortrait);
    TDruckDialogWerte werte;
    werte.FUmgekehrt = true;
    Drucke(*drucker, werte);
    ASSERT_EQ(FAuftraege->size(), 1u);
    const std::vector<TPdfSeite> seiten = Auftrag(0);
    ASSERT_EQ(seiten.size(), 7u);
    QStringList folge {QStringLiteral("Titelseite")};
    folge << DruckMonate;
    for (size_t blatt = 0; blatt < seiten.size(); ++blatt) {
        EXPECT_NEAR(seiten[blatt].Breite, 2100, 2);
        EXPECT_NEAR(seiten[blatt].Hoehe, 2970, 2);
        EXPECT_EQ(seiten[blatt].TextIn(0, 0.5), folge[int(2 * blatt)]) << blatt;
        const QString unten
            = 2 * blatt + 1 < size_t(folge.size()) ? folge[int(2 * blatt + 1)] : QString();
        EXPECT_EQ(seiten[blatt].TextIn(0.5, 1), unten) << blatt;
    }
    // The lower cell starts at half the sheet's height (1485): its text 20 mm below.
    const test::TPdfWort *januar = seiten[0].Wort(QStringLiteral("Januar"));
    ASSERT_NE(januar, nullptr);
    EXPECT_NEAR(januar->X0, 200, 30);
    EXPECT_NEAR(januar->Y0, 1485 + 200, 40);
    EXPECT_EQ(FMaximum, 13);
    EXPECT_EQ(FSchritte, 13);
}

// Weeks take the standard page, put the special page after the weeks even when the layout puts it
// at the beginning, and count their pages from 1 in print order also when reversed.
TEST_F(KlappDruckTest, WeeksPrintTheSpecialPageAfterTheWeeks)
{
    TLayoutKalender &layout = Layout(kfDIN_A4_Querformat);
    TKalenderZeitraum &zeitraum = layout.Zeitraum();
    zeitraum.FSeitenZeitraum = sz1Woche;
    zeitraum.FJahresanfang = false;
    zeitraum.FAnfangWoche = 1;
    zeitraum.FZeitraumWochen = 3;
    zeitraum.FVerwSonderseite = true;
    zeitraum.FSonderLage = slAnfang;
    zeitraum.UpdateKalenderEnde();
    ASSERT_FALSE(zeitraum.BasisIstMonat());
    Text(layout.GetKalenderSeite(0), 300, 300, QStringLiteral("Woche {W}"));
    Text(layout.Titelseite(), 300, 300, QStringLiteral("Titelseite"));
    Text(layout.Sonderseite(), 300, 300, QStringLiteral("Sonderseite"));
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    TDruckDialogWerte werte;
    Drucke(*drucker, werte);
    ASSERT_EQ(FAuftraege->size(), 1u);
    EXPECT_EQ(SeitenTexte(Auftrag(0)),
              (QStringList {QStringLiteral("Titelseite"), QStringLiteral("Woche 1"),
                            QStringLiteral("Woche 2"), QStringLiteral("Woche 3"),
                            QStringLiteral("Sonderseite")}));
    werte.FUmgekehrt = true;
    FStatus.clear();
    Drucke(*drucker, werte);
    ASSERT_EQ(FAuftraege->size(), 2u);
    EXPECT_EQ(SeitenTexte(Auftrag(1)),
              (QStringList {QStringLiteral("Sonderseite"), QStringLiteral("Woche 3"),
                            QStringLiteral("Woche 2"), QStringLiteral("Woche 1"),
                            QStringLiteral("Titelseite")}));
    EXPECT_TRUE(FStatus.contains(QStringLiteral("Drucke \"Seite 1\"...")));
    EXPECT_TRUE(FStatus.contains(QStringLiteral("Drucke \"Seite 3\"...")));
}

struct GrossFall
{
    TKalenderFormat Format;
    TPrinterOrientation Orientation;
    // Where the texts of the page sit (tenths of a millimetre) and which sheet shows which.
    float LinksX, LinksY, RechtsX, RechtsY;
};

class GrosseSeite : public KlappDruckTest, public ::testing::WithParamInterface<GrossFall>
{
};

// An A3 page over two A4 sheets: halves split by the printer's orientation, each text on the
// sheet of its half, at its place within that half.
TEST_P(GrosseSeite, APageOverTwoSheetsSplitsByThePrintersOrientation)
{
    const GrossFall &fall = GetParam();
    TLayoutKalender &layout = Layout(fall.Format);
    layout.SetSelBlattFormat(ssDIN_A4);
    ASSERT_EQ(layout.SeitenProBlatt(), 0.5f);
    layout.Zeitraum().FVerwTitelseite = false;
    Text(layout.GetKalenderSeite(0), fall.LinksX, fall.LinksY, QStringLiteral("{M} eins"));
    Text(layout.GetKalenderSeite(0), fall.RechtsX, fall.RechtsY, QStringLiteral("{M} zwei"));
    auto drucker = Drucker(ssDIN_A4, fall.Orientation);
    TDruckDialogWerte werte;
    werte.FKomplett = false;
    werte.FSelected = {TKalenderZeitraum::DruckSeitenID(QDate(2027, 1, 1)),
                       TKalenderZeitraum::DruckSeitenID(QDate(2027, 2, 1))};
    werte.FAnzBlaetter = 4;
    Drucke(*drucker, werte);
    ASSERT_EQ(FAuftraege->size(), 1u);
    const std::vector<TPdfSeite> seiten = Auftrag(0);
    ASSERT_EQ(seiten.size(), 4u);
    EXPECT_EQ(SeitenTexte(seiten),
              (QStringList {QStringLiteral("Januar eins"), QStringLiteral("Januar zwei"),
                            QStringLiteral("Februar eins"), QStringLiteral("Februar zwei")}));
    const float blattB = float(drucker->SheetWidth());
    const float blattH = float(drucker->SheetHeight());
    const bool quer = fall.Orientation == poLandscape;
    const test::TPdfWort *eins = seiten[0].Wort(QStringLiteral("eins"));
    const test::TPdfWort *zwei = seiten[1].Wort(QStringLiteral("zwei"));
    ASSERT_TRUE(eins && zwei);
    EXPECT_NEAR(seiten[0].Woerter[0].X0, fall.LinksX, 30);
    EXPECT_NEAR(seiten[1].Woerter[0].X0, fall.RechtsX - (quer ? 0 : blattB), 30);
    EXPECT_NEAR(zwei->MitteY(), fall.RechtsY - (quer ? blattH : 0) + 75, 60);
    EXPECT_EQ(FMaximum, 2);
}

INSTANTIATE_TEST_SUITE_P(Halves,
                         GrosseSeite,
                         ::testing::Values(
                             // A3 landscape on A4 portrait: left and right half.
                             GrossFall {kfDIN_A3_Querformat, poPortrait, 300, 1000, 2400, 1000},
                             // A3 portrait on A4 landscape: upper and lower half.
                             GrossFall {kfDIN_A3_Hochformat, poLandscape, 300, 600, 300, 2800}));

// ---- Book calendars -----------------------------------------------------------------------------

class BuchDruckTest : public test::DruckTest
{
protected:
    // A book calendar of A5 portrait pages, two side by side on an A4 landscape sheet: the front
    // page says "vorne", the back page "hinten", each with its month.
    TLayoutKalender &Buch(int32_t Monate, bool MitSonderseite)
    {
        TLayoutKalender &layout = Layout(kfDIN_A5_Hochformat, kaBuchKalender, Monate);
        layout.SetAktLayout(LayoutVorlagen().GetVorlage(ltLayout2));
        layout.SetSelBlattFormat(ssDIN_A4);
        layout.Zeitraum().FVerwSonderseite = MitSonderseite;
        EXPECT_GE(layout.GetBlatt(0)->AnzSeiten(), 2);
        Text(layout.GetKalenderSeite(0), 200, 300, QStringLiteral("{M} vorne"));
        Text(layout.GetKalenderSeite(1), 200, 300, QStringLiteral("{M} hinten"));
        Text(layout.Titelseite(), 200, 300, QStringLiteral("Titel"));
        Text(layout.Sonderseite(), 200, 300, QStringLiteral("Sonder"));
        return layout;
    }

    // The words of the left and the right half of a sheet.
    static QStringList Haelften(const TPdfSeite &Seite)
    {
        QStringList links, rechts;
        for (const test::TPdfWort &wort : Seite.Woerter)
            (wort.MitteX() < Seite.Breite / 2 ? links : rechts).append(wort.Text);
        return {links.join(QLatin1Char(' ')), rechts.join(QLatin1Char(' '))};
    }
};

// Fronts carry the title, then every second month; the backs the months between, in mirrored
// columns and turned for portrait pages on a landscape sheet, the first month behind the title.
TEST_F(BuchDruckTest, DuplexSheetsCarryFrontsAndMirroredBacks)
{
    Buch(6, true);
    auto drucker = Drucker(ssDIN_A4, poLandscape);
    TDruckDialogWerte werte;
    werte.FDuplexDruck = true;
    Drucke(*drucker, werte);
    ASSERT_EQ(FAuftraege->size(), 1u);
    EXPECT_EQ((*FAuftraege)[0].Titel, QStringLiteral("Buchkalender"));
    EXPECT_TRUE((*FAuftraege)[0].Duplex);
    const std::vector<TPdfSeite> seiten = Auftrag(0);
    ASSERT_EQ(seiten.size(), 4u);
    // Queue: Titel, Januar (back of the title leaf), Februar, März, April, Mai, Juni, Sonder.
    EXPECT_EQ(Haelften(seiten[0]),
              (QStringList {QStringLiteral("Titel"), QStringLiteral("Februar vorne")}));
    // The backs are turned by 180 degrees as well (portrait pages, landscape sheet): the mirrored
    // columns come out in reading order again.
    EXPECT_EQ(Haelften(seiten[1]),
              (QStringList {QStringLiteral("Januar hinten"), QStringLiteral("März hinten")}));
    EXPECT_EQ(Haelften(seiten[2]),
              (QStringList {QStringLiteral("April vorne"), QStringLiteral("Juni vorne")}));
    EXPECT_EQ(Haelften(seiten[3]),
              (QStringList {QStringLiteral("Mai hinten"), QStringLiteral("Sonder")}));
    // The block of two A5 pages fills the A4 sheet: the right page starts at 148 mm.
    const test::TPdfWort *februar = seiten[0].Wort(QStringLiteral("Februar"));
    ASSERT_NE(februar, nullptr);
    EXPECT_NEAR(februar->X0, 1485 + 200, 30);
    EXPECT_EQ(FMaximum, 8);
    EXPECT_EQ(FSchritte, 8);
}

struct BuchPassFall
{
    bool Abbrechen;
    size_t Auftraege;
};

class BuchZweiDurchgaenge : public BuchDruckTest, public ::testing::WithParamInterface<BuchPassFall>
{
};

// Without duplex the fronts come as one job, then the question; the backs only when it is
// answered to go on. The last period on a back leaves no room for the special page.
TEST_P(BuchZweiDurchgaenge, FrontsThenTheQuestionThenTheBacks)
{
    Buch(5, true);
    auto drucker = Drucker(ssDIN_A4, poLandscape, false);
    FRueckseitenAbbrechen = GetParam().Abbrechen;
    TDruckDialogWerte werte;
    Drucke(*drucker, werte);
    EXPECT_EQ(FGefragt, std::vector<bool> {true});
    ASSERT_EQ(FAuftraege->size(), GetParam().Auftraege);
    EXPECT_EQ((*FAuftraege)[0].Titel, QStringLiteral("Buchkalender: Vorderseiten"));
    const std::vector<TPdfSeite> vorne = Auftrag(0);
    ASSERT_EQ(vorne.size(), 2u);
    // Titel, Januar, Februar, März, April, Mai: Mai falls on a back, so no special page.
    EXPECT_EQ(Haelften(vorne[0]),
              (QStringList {QStringLiteral("Titel"), QStringLiteral("Februar vorne")}));
    EXPECT_EQ(Haelften(vorne[1]), (QStringList {QStringLiteral("April vorne"), QString()}));
    if (GetParam().Abbrechen)
        return;
    EXPECT_EQ((*FAuftraege)[1].Titel, QStringLiteral("Buchkalender: Rückseiten"));
    const std::vector<TPdfSeite> hinten = Auftrag(1);
    ASSERT_EQ(hinten.size(), 2u);
    EXPECT_EQ(Haelften(hinten[0]),
              (QStringList {QStringLiteral("März hinten"), QStringLiteral("Januar hinten")}));
    EXPECT_EQ(Haelften(hinten[1]), (QStringList {QString(), QStringLiteral("Mai hinten")}));
}

INSTANTIATE_TEST_SUITE_P(Answers,
                         BuchZweiDurchgaenge,
                         ::testing::Values(BuchPassFall {false, 2}, BuchPassFall {true, 1}));

// ---- Refusals -----------------------------------------------------------------------------------

struct PaarFall
{
    TSheetSize Layout;
    TSheetSize Drucker;
    bool Erlaubt;
};

class BlattPaare : public ::testing::TestWithParam<PaarFall>
{
};

TEST_P(BlattPaare, OnlyTheListedPairsAreRefusedRAAndSRACountAsTheirASize)
{
    const PaarFall &fall = GetParam();
    EXPECT_EQ(BlattFormatErlaubt(fall.Layout, fall.Drucker), fall.Erlaubt)
        << SheetSizeNames[fall.Layout] << " auf " << SheetSizeNames[fall.Drucker];
}

INSTANTIATE_TEST_SUITE_P(Pairs,
                         BlattPaare,
                         ::testing::Values(PaarFall {ssDIN_A2, ssDIN_A5, false},
                                           PaarFall {ssDIN_A1, ssDIN_A5, false},
                                           PaarFall {ssDIN_A1, ssDIN_A4, false},
                                           PaarFall {ssDIN_A5, ssDIN_A2, false},
                                           PaarFall {ssDIN_A5, ssDIN_A1, false},
                                           PaarFall {ssDIN_A4, ssDIN_A1, false},
                                           PaarFall {ssDIN_A4, ssDIN_A2, true},
                                           PaarFall {ssDIN_A3, ssDIN_A1, true},
                                           PaarFall {ssDIN_A4, ssDIN_A4, true},
                                           PaarFall {ssDIN_A1, ssDIN_SRA4, false},
                                           PaarFall {ssDIN_A1, ssDIN_RA4, false},
                                           PaarFall {ssDIN_SRA1, ssDIN_A4, false},
                                           PaarFall {ssDIN_A5, ssDIN_RA1, false},
                                           PaarFall {ssDIN_RA4, ssDIN_SRA2, true},
                                           PaarFall {ssDIN_A4, ssUnknown, false}));

TEST(DruckMeldung, TheFormatErrorNamesBothSheets)
{
    EXPECT_EQ(MsgFormatErrorText(QStringLiteral("DIN A1"), QStringLiteral("DIN SR A4")),
              QStringLiteral("Der Druck eines DIN A1 Kalender-Formates auf\n"
                             "ein DIN SR A4 Blattformat ist nicht möglich!\n\n"
                             "Ändern Sie ggf. das Kalender- oder das Blattformat."));
    EXPECT_EQ(MsgFormatErrorTitel(), QStringLiteral("Hinweis ..."));
}

struct RasterFall
{
    int32_t BlattB, BlattH;
    float SeiteB, SeiteH;
    int32_t Spalten, Zeilen;
};

class DruckRaster : public ::testing::TestWithParam<RasterFall>
{
};

TEST_P(DruckRaster, WholeMillimetresDividedWithoutRest)
{
    const RasterFall &fall = GetParam();
    const TBlattRaster raster = BlattRaster(fall.BlattB, fall.BlattH, fall.SeiteB, fall.SeiteH);
    EXPECT_EQ(raster.Spalten, fall.Spalten);
    EXPECT_EQ(raster.Zeilen, fall.Zeilen);
}

INSTANTIATE_TEST_SUITE_P(Sheets,
                         DruckRaster,
                         ::testing::Values(RasterFall {2100, 2970, 2100, 1480, 1, 2},
                                           RasterFall {2970, 2100, 1480, 2100, 2, 1},
                                           RasterFall {2970, 4200, 1480, 1050, 2, 4},
                                           // 148.5 mm rounds to 148 (halves to even): two fit.
                                           RasterFall {2970, 2100, 1485, 2100, 2, 1},
                                           RasterFall {1480, 2100, 2100, 1480, 0, 1},
                                           RasterFall {2100, 2970, 2970, 2100, 0, 1},
                                           RasterFall {2100, 2970, 0, 0, 0, 0}));

class DruckAbweisung : public test::DruckTest
{
};

// A page larger than the sheet gives no column: the run is refused with the format message before
// any job starts, and nothing is left changed.
TEST_F(DruckAbweisung, APageLargerThanTheSheetIsRefusedBeforePrinting)
{
    struct Fall
    {
        TKalenderFormat Format;
        TKalenderArt Art;
        TSheetSize Blatt;
        TPrinterOrientation Orientation;
        const char *LayoutName;
        const char *BlattName;
    };
    const Fall faelle[] = {
        // A book calendar of A4 landscape pages on an A5 sheet.
        {kfDIN_A4_Querformat, kaBuchKalender, ssDIN_A5, poLandscape, "DIN A4", "DIN A5"},
        // Two A5 pages per A4 sheet by the layout, but the printer holds A5 portrait.
        {kfDIN_A5_Querformat, kaKlappKalender, ssDIN_A5, poPortrait, "DIN A5", "DIN A5"},
    };
    for (const Fall &fall : faelle) {
        TLayoutKalender &layout = Layout(fall.Format, fall.Art);
        layout.SetSelBlattFormat(fall.Art == kaKlappKalender ? ssDIN_A4 : ssDIN_A5);
        Text(layout.GetKalenderSeite(0), 200, 200, QStringLiteral("{M}"));
        auto drucker = Drucker(fall.Blatt, fall.Orientation);
        CurrentDate().Month = 4;
        TDruckDialogWerte werte;
        try {
            Drucke(*drucker, werte);
            ADD_FAILURE() << fall.LayoutName << " printed on " << fall.BlattName;
        } catch (const EDruckFormat &fehler) {
            EXPECT_EQ(fehler.Message(),
                      MsgFormatErrorText(QString::fromUtf8(fall.LayoutName),
                                         QString::fromUtf8(fall.BlattName)));
        }
        EXPECT_TRUE(FAuftraege->empty());
        EXPECT_FALSE(drucker->Printing());
        EXPECT_EQ(CurrentDate().Month, 4);
        FFelder.ClearList();
    }
}

// A print system that fails when the third job starts.
class StreikenderPdfDrucker : public TPdfPrintBackend
{
public:
    using TPdfPrintBackend::TPdfPrintBackend;
    QPaintDevice *StartDoc(const QString &title) override
    {
        if (++FAuftraege == 3)
            return nullptr;
        return TPdfPrintBackend::StartDoc(title);
    }

private:
    int FAuftraege = 0;
};

// A printer error ends the run; the date, the page rectangles and the output flag are back, and
// the jobs before it are complete.
TEST_F(DruckAbweisung, AnErrorMidRunLeavesTheStateAsItWas)
{
    TLayoutKalender &layout = Layout(kfDIN_A4_Querformat);
    Text(layout.GetKalenderSeite(0), 200, 200, QStringLiteral("{M}"));
    Text(layout.Titelseite(), 200, 200, QStringLiteral("Titel"));
    FAuftraege = std::make_shared<TPdfAuftraege>();
    TPrinter drucker(std::make_unique<StreikenderPdfDrucker>(
        FOrdner.filePath(QStringLiteral("streik.pdf")), FAuftraege));
    drucker.SetSheetSize(ssDIN_A4);
    drucker.SetOrientation(poLandscape);
    CurrentDate().Month = 9;
    CurrentDate().Year = 2030;
    layout.GetKalenderSeite(0)->OffsetAllRects(500, 700);
    TDruckDialogWerte werte;
    werte.FDruckeEinzeln = true;
    EXPECT_THROW(Drucke(drucker, werte), EPrinter);
    EXPECT_EQ(CurrentDate().Month, 9);
    EXPECT_EQ(CurrentDate().Year, 2030);
    EXPECT_EQ(layout.GetKalenderSeite(0)->FFullRect.X, 0);
    EXPECT_EQ(layout.GetKalenderSeite(0)->FFullRect.Y, 0);
    EXPECT_FALSE(AusgabeAktiv());
    EXPECT_FALSE(drucker.Printing());
    ASSERT_EQ(FAuftraege->size(), 2u);
    EXPECT_EQ(SeitenTexte(Auftrag(1)), QStringList {QStringLiteral("Januar")});
}

} // namespace
} // namespace opv
