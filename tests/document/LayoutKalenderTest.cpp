#include "document/LayoutKalender.h"

#include <QDate>
#include <gtest/gtest.h>

#include <set>

using namespace opv;

namespace {

// A printer with a fixed set of paper sizes that remembers the orientation it was given.
class TKalenderTestDrucker : public TKalenderDrucker
{
public:
    explicit TKalenderTestDrucker(std::set<TSheetSize> Groessen)
        : FGroessen(std::move(Groessen))
    {
    }
    bool BietetAn(TSheetSize Blatt) const override { return FGroessen.count(Blatt) > 0; }
    TPrinterOrientation Orientation() const override { return FOrientation; }
    void SetOrientation(TPrinterOrientation Value) override { FOrientation = Value; }

    std::set<TSheetSize> FGroessen;
    // Starts as portrait, so a later landscape reading proves that the calendar called
    // SetOrientation.
    TPrinterOrientation FOrientation = poPortrait;
};

} // namespace

TEST(LayoutKalender, NewDocumentInA4Landscape)
{
    auto Drucker = std::make_shared<TKalenderTestDrucker>(
        std::set<TSheetSize> {ssDIN_A5, ssDIN_A4, ssDIN_A3});
    TLayoutKalender Kalender(nullptr, kfDIN_A4_Querformat, Drucker);
    // Sizes are in tenths of a millimetre: A4 landscape is 297 x 210 mm, hence 2970 x 2100.
    EXPECT_EQ(Kalender.FBreite, 2970);
    EXPECT_EQ(Kalender.FHoehe, 2100);
    EXPECT_EQ(Kalender.FAktBlattFormat, ssDIN_A4);
    EXPECT_EQ(Kalender.SeitenProBlatt(), 1.0f);
    EXPECT_EQ(Drucker->FOrientation, poLandscape);
    EXPECT_EQ(Kalender.FSchnittmFarbe, 0xFFFF4500u);
    // The default period is the calendar year after today's, so the expected year is computed from
    // the clock.
    EXPECT_EQ(Kalender.Zeitraum().FAnfangJahr, QDate::currentDate().year() + 1);
    EXPECT_EQ(Kalender.Zeitraum().FEndeDate, QDate(Kalender.Zeitraum().FAnfangJahr, 12, 31));
    EXPECT_EQ(Kalender.AktLayout()->LayoutType(), ltLayout1);
    EXPECT_EQ(Kalender.GetBlatt(0)->AnzSeiten(), 1);
    EXPECT_EQ(Kalender.Titelseite()->FIndex, -2);
    EXPECT_EQ(Kalender.Sonderseite()->FIndex, -3);
    EXPECT_EQ(Kalender.GetKalSeitenOrientation(), poLandscape);
    // The special page exists with index -3 but gets no tab here; the tabs carry page indexes,
    // with -2 for the title page.
    EXPECT_EQ(Kalender.CreateTabs(), (TSeitenTabs {{"Kalenderseite(n)", 0}, {"Titelseite", -2}}));
}

TEST(LayoutKalender, FormatOnChosenPaper)
{
    auto Drucker = std::make_shared<TKalenderTestDrucker>(
        std::set<TSheetSize> {ssDIN_A5, ssDIN_A4, ssDIN_A3});
    TLayoutKalender Kalender(nullptr, kfDIN_A4_Querformat, Drucker);
    Kalender.SetSelBlattFormat(ssDIN_A3);
    Kalender.SetFormat(kfDIN_A4_Hochformat, -1);
    EXPECT_EQ(Kalender.FBreite, 2100);
    // Two upright A4 pages, 210 mm wide each, fill an A3 sheet of 420 x 297 mm, which is why the
    // printer turns to landscape.
    EXPECT_EQ(Kalender.SeitenProBlatt(), 2.0f);
    EXPECT_EQ(Kalender.BlaetterProSeite(), 0.5f);
    EXPECT_EQ(Drucker->FOrientation, poLandscape);
    Kalender.SetSelBlattFormat(ssDIN_A5);
    EXPECT_EQ(Kalender.SeitenProBlatt(), 0.5f);
    // ssUnknown asks the calendar to pick the paper itself, replacing the A5 chosen just before.
    Kalender.SetSelBlattFormat(ssUnknown);
    EXPECT_EQ(Kalender.FAktBlattFormat, ssDIN_A4);

    // A page enlarged by its bleeds: A4 is too small; of the offered sizes A3 holds it, of all
    // sizes SRA4.
    Kalender.FAnschnitte = true;
    Kalender.SetSize(3070, 2200);
    Kalender.SetSelBlattFormat(ssDIN_A5);
    Kalender.SetSelBlattFormat(ssUnknown);
    EXPECT_EQ(Kalender.FAktBlattFormat, ssDIN_A3);
    Kalender.FAvailSheetSizes = false;
    // Selecting A5 first keeps the A3 result from the previous search from carrying over into the
    // next one.
    Kalender.SetSelBlattFormat(ssDIN_A5);
    Kalender.SetSelBlattFormat(ssUnknown);
    // The page measures 307 x 220 mm and SRA4 320 x 225 mm; the printer does not offer SRA4, so it
    // is found only with FAvailSheetSizes off.
    EXPECT_EQ(Kalender.FAktBlattFormat, ssDIN_SRA4);
}

TEST(LayoutKalender, ShareIsClampedAndSplitsTheAreas)
{
    auto Drucker = std::make_shared<TKalenderTestDrucker>(std::set<TSheetSize> {ssDIN_A4});
    TLayoutKalender Kalender(nullptr, kfDIN_A4_Querformat, Drucker);
    Kalender.SetProzHoehe1(1.5f);
    EXPECT_EQ(Kalender.ProzHoehe1(), 1.0f);
    Kalender.SetProzHoehe1(-0.5f);
    EXPECT_EQ(Kalender.ProzHoehe1(), 0.0f);
    // The share was just clamped to 0, so 0.5 can only come from the second argument.
    Kalender.SetFormat(kfDIN_A4_Querformat, 0.5f);
    EXPECT_EQ(Kalender.ProzHoehe1(), 0.5f);
}

TEST(LayoutKalender, PagesFollowTheTemplate)
{
    auto Drucker = std::make_shared<TKalenderTestDrucker>(std::set<TSheetSize> {ssDIN_A4});
    TLayoutKalender Kalender(nullptr, kfDIN_A4_Querformat, Drucker);
    Kalender.SetAktLayout(LayoutVorlagen().GetVorlage(ltLayoutQ));
    ASSERT_EQ(Kalender.GetBlatt(0)->AnzSeiten(), 4);
    const int Jahr = Kalender.Zeitraum().StartJahr();
    // Four pages of three months each: October gives (10 - 1) / 3 = 3, the last page.
    EXPECT_EQ(Kalender.GetSeiteVonMonat(10, Jahr), Kalender.GetKalenderSeite(3));
    EXPECT_EQ(Kalender.GetSeiteVonIndex(-4), Kalender.Titelseite());
    EXPECT_EQ(Kalender.GetSeiteVonIndex(-3), Kalender.Sonderseite());
    // Only indexes 0 to 3 exist, so 9 falls back to the first page; the unknown area number 77
    // below falls back likewise.
    EXPECT_EQ(Kalender.GetSeiteVonIndex(9), Kalender.GetKalenderSeite(0));
    EXPECT_EQ(Kalender.GetBereichAlt(2), Kalender.GetKalenderSeite(0)->Bereich2());
    EXPECT_EQ(Kalender.GetBereichAlt(5), Kalender.Sonderseite()->Bereich1());
    EXPECT_EQ(Kalender.GetBereichAlt(77), Kalender.GetKalenderSeite(0)->Bereich1());
    EXPECT_EQ(Kalender.GetBereich(0, -2, 1), Kalender.Titelseite()->Bereich2());

    // One design per page from September: every month of the period finds a page.
    Kalender.Zeitraum().FJahresanfang = false;
    // The period is changed before the design is set again, and the page count then follows its
    // six months, September to February.
    Kalender.Zeitraum().FAnfangMonat = 9;
    Kalender.Zeitraum().FZeitraumMonate = 6;
    Kalender.SetAktLayout(LayoutVorlagen().GetVorlage(ltLayoutJS));
    ASSERT_EQ(Kalender.GetBlatt(0)->AnzSeiten(), 6);
    EXPECT_EQ(Kalender.GetSeiteVonMonat(1, Jahr + 1), Kalender.GetKalenderSeite(0));
    Kalender.SetAktLayout(LayoutVorlagen().GetVorlage(ltLayoutFR));
    // Here pages count from the period's start: September is 0, so February of the next year is 5.
    // With the previous design, January gave page 0 rather than 4.
    EXPECT_EQ(Kalender.GetSeitenIndex(2, Jahr + 1), 5);
}

TEST(LayoutKalender, SteppingByDesign)
{
    auto Drucker = std::make_shared<TKalenderTestDrucker>(std::set<TSheetSize> {ssDIN_A4});
    TLayoutKalender Kalender(nullptr, kfDIN_A4_Querformat, Drucker);
    struct Fall
    {
        TLayoutType Typ;
        TSeitenZeitraum Zeitraum;
        bool Rueckwaerts;
        int Monat, Jahr;
    };
    // All cases start from November 2027. ltLayout3 with two months per page moves six months, to
    // May 2028; ltLayoutQ moves a single month back, to October.
    for (const Fall &c : std::vector<Fall> {{ltLayout1, sz1Monat, false, 12, 2027},
                                            {ltLayout2, sz1Monat, false, 1, 2028},
                                            {ltLayout3, sz2Monate, false, 5, 2028},
                                            {ltLayout6, sz1Monat, true, 5, 2027},
                                            {ltLayoutQ, sz1Monat, true, 10, 2027}}) {
        Kalender.Zeitraum().FSeitenZeitraum = c.Zeitraum;
        Kalender.SetAktLayout(LayoutVorlagen().GetVorlage(c.Typ));
        // The call writes its result into both variables, so they are reset for each case.
        int Monat = 11, Jahr = 2027;
        Kalender.OffsetAktDatum(Monat, Jahr, c.Rueckwaerts);
        EXPECT_EQ(Monat, c.Monat) << c.Typ;
        EXPECT_EQ(Jahr, c.Jahr) << c.Typ;
    }
    Kalender.Zeitraum().FSeitenZeitraum = sz1Monat;
    Kalender.SetAktLayout(LayoutVorlagen().GetVorlage(ltLayoutQ));
    int Monat = 2, Jahr = 2027;
    // This overload takes the year before the month, the reverse of the one above. Moving from
    // page 0 to page 3 adds 3 x 3 months, so February becomes November.
    EXPECT_TRUE(Kalender.OffsetAktDatum(0, 3, Jahr, Monat));
    EXPECT_EQ(Monat, 11);
    // False is returned when the page stays the same, and also when the move starts from the title
    // page at -2.
    EXPECT_FALSE(Kalender.OffsetAktDatum(3, 3, Jahr, Monat));
    EXPECT_FALSE(Kalender.OffsetAktDatum(-2, 1, Jahr, Monat));
    Kalender.SetAktLayout(LayoutVorlagen().GetVorlage(ltLayout2));
    EXPECT_EQ(Kalender.GetSeite(true), Kalender.GetKalenderSeite(1));
    EXPECT_EQ(Kalender.GetSeite(false), Kalender.GetKalenderSeite(0));
}
