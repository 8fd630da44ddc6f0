#include "document/LayoutKalenderFormate.h"

#include "base/Exceptions.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace opv;

namespace {

// The preference order spelled out once more, so the test does not read it from the code.
const std::vector<TSheetSize> FormateTestVorzug
    = {ssDIN_A5,  ssDIN_A4,   ssDIN_RA4, ssDIN_SRA4, ssDIN_A3,   ssDIN_A3P,
       ssDIN_RA3, ssDIN_SRA3, ssDIN_A2,  ssDIN_RA2,  ssDIN_SRA2, ssDIN_A1,
       ssDIN_RA1, ssDIN_SRA1, ssDIN_A0,  ssDIN_RA0,  ssDIN_SRA0};

bool FormateTestPasst(TSheetSize Blatt, int w, int h)
{
    const TSheetDimensions &p = SheetSizes[size_t(Blatt)];
    return (p.Width >= w && p.Height >= h) || (p.Height >= w && p.Width >= h);
}

int FormateTestAnzahl(int W, int H, int w, int h)
{
    return std::max((W / w) * (H / h), (W / h) * (H / w));
}

} // namespace

TEST(LayoutKalenderFormate, NamesAndSizesOfTheFormats)
{
    EXPECT_EQ(KalenderFormatName(kfKuechenkalender1),
              QString::fromUtf8("Küchenkalender (74,2 × 420 mm)"));
    EXPECT_EQ(KalenderFormatName(kfTischkalender1),
              QString::fromUtf8("Tischkalender (297 × 70 mm)"));
    EXPECT_EQ(KalenderFormatName(kfSonder), QStringLiteral("Kalenderformat wie angegeben"));
    EXPECT_EQ(KalenderFormatInfo(kfKuechenkalender1).BreiteMM10, 740);
    EXPECT_EQ(KalenderFormatInfo(kfDIN_A6_Hochformat).BlattFormat, ssDIN_A5);
    EXPECT_EQ(GetKalSeitenOrientation(kfSonder, 3000, 2000), poLandscape);
    EXPECT_EQ(GetKalSeitenOrientation(kfSonder, 2000, 2000), poPortrait);
    EXPECT_EQ(GetKalSeitenOrientation(kfKuechenkalender2, 0, 0), poPortrait);
}

TEST(LayoutKalenderFormate, ValuesBeyondTheTablesRaise)
{
    for (const int Wert : {-1, 18, 1000}) {
        try {
            KalenderFormatAusWert(Wert);
            ADD_FAILURE() << Wert;
        } catch (const EReadError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8("Ungültiger Eigenschaftswert"));
        }
        EXPECT_THROW(KalenderFormatName(TKalenderFormat(Wert)), EReadError);
    }
    EXPECT_THROW(KalenderArtAusWert(4), EReadError);
    EXPECT_THROW(SonderLageAusWert(2), EReadError);
    EXPECT_THROW(HeftKalTypeAusWert(3), EReadError);
    EXPECT_EQ(KalenderFormatAusWert(17), kfSonder);
}

// Every page size on a grid against a fit over the paper table: the choice holds the page and no
// size before it in the preference list does; with none chosen, no paper holds it.
TEST(LayoutKalenderFormate, SmallestPaperAgainstAFitOverThePaperTable)
{
    const auto NurA = [](TSheetSize s) {
        return s <= ssDIN_A0;
    };
    for (int w = 300; w <= 13500; w += 347) {
        for (int h = 300; h <= 13500; h += 411) {
            for (const bool Gefiltert : {false, true}) {
                const TSheetSize Wahl = KleinstesBlattFormat(
                    float(w), float(h), Gefiltert ? TBlattAngebot(NurA) : TBlattAngebot());
                bool Davor = true;
                for (const TSheetSize s : FormateTestVorzug) {
                    if (s == Wahl)
                        Davor = false;
                    if (Davor && (!Gefiltert || NurA(s))) {
                        ASSERT_FALSE(FormateTestPasst(s, w, h)) << w << "x" << h << " " << s;
                    }
                }
                if (Wahl == ssUnknown)
                    continue;
                ASSERT_TRUE(FormateTestPasst(Wahl, w, h)) << w << "x" << h;
                ASSERT_TRUE(!Gefiltert || NurA(Wahl));
            }
        }
    }
    // A page of 3070 x 2200 with bleeds fits SRA4 turned, the first size that holds it.
    EXPECT_EQ(KalenderFormatZuBlattFormat(kfDIN_A4_Querformat, 3070, 2200, true, {}), ssDIN_SRA4);
    EXPECT_EQ(KalenderFormatZuBlattFormat(kfDIN_A4_Querformat, 3070, 2200, false, {}), ssDIN_A4);
    EXPECT_EQ(KleinstesBlattFormat(13000, 9100, {}), ssUnknown);
}

// The fixed table against the count of pages the paper holds side by side: a positive value is
// that count, 0 means not even one page fits, -1 and -2 a page of two or four sheets.
TEST(LayoutKalenderFormate, PagesPerSheetAgainstAFitOverThePaperTable)
{
    for (int f = kfDIN_A1_Hochformat; f <= kfKuechenkalender2; ++f) {
        const auto Format = TKalenderFormat(f);
        const TKalenderFormatInfo &Info = KalenderFormatInfo(Format);
        const int w = Info.BreiteMM10, h = Info.HoeheMM10;
        for (int s = ssDIN_A5; s < SheetSizeCount; ++s) {
            const auto Blatt = TSheetSize(s);
            const TSheetDimensions &p = SheetSizes[size_t(s)];
            const int32_t Wert = SeitenProBlattFormat(Format, float(w), float(h), false, Blatt);
            const int Anzahl = FormateTestAnzahl(p.Width, p.Height, w, h);
            if (Blatt == ssDIN_A3P) {
                EXPECT_EQ(Wert, 0);
            } else if (s > ssDIN_A0) {
                // The RA and SRA sheets print their class's count; their margin may hold more.
                EXPECT_LE(Wert, std::max(Anzahl, 0)) << f << " on " << s;
            } else if (Wert > 0) {
                EXPECT_EQ(Wert, Anzahl) << f << " on " << s;
            } else if (Wert == 0) {
                EXPECT_EQ(Anzahl, 0) << f << " on " << s;
            } else {
                const double Verhaeltnis = double(w) * h / (double(p.Width) * p.Height);
                EXPECT_NEAR(Verhaeltnis, Wert == -1 ? 2.0 : 4.0, Wert == -1 ? 0.45 : 0.9)
                    << f << " on " << s;
            }
            // With bleeds the count is the fit itself, at least one page.
            EXPECT_EQ(SeitenProBlattFormat(Format, float(w), float(h), true, Blatt), Anzahl)
                << f << " on " << s;
        }
    }
    EXPECT_EQ(SeitenProBlattFormat(kfUnbekannt, 2100, 2970, false, ssDIN_A4), 0);
    EXPECT_EQ(SeitenProBlattFormat(kfDIN_A4_Hochformat, 2100, 2970, false, ssUnknown), 0);
    EXPECT_EQ(SeitenProBlattFormat(kfSonder, 1000, 1000, false, ssDIN_A4), 4);
    // A page without a size is one page per sheet instead of a division by zero.
    EXPECT_EQ(SeitenProBlattGroesse(0, 2970, ssDIN_A4), 1);
    EXPECT_EQ(SeitenProBlattGroesse(2100, 0.2f, ssDIN_A4), 1);
    EXPECT_EQ(SeitenProBlattWert(0), 1.0f);
    EXPECT_EQ(SeitenProBlattWert(-1), 0.5f);
    EXPECT_EQ(SeitenProBlattWert(-2), 0.25f);
    EXPECT_EQ(SeitenProBlattWert(16), 16.0f);
}

// Where pages fit on a DIN A sheet and turning them changes the count, the printer lies so that
// more fit.
TEST(LayoutKalenderFormate, OrientationFollowsTheBetterFit)
{
    for (int f = kfDIN_A1_Hochformat; f <= kfKuechenkalender2; ++f) {
        const TKalenderFormatInfo &Info = KalenderFormatInfo(TKalenderFormat(f));
        const int w = Info.BreiteMM10, h = Info.HoeheMM10;
        for (int s = ssDIN_A5; s <= ssDIN_A0; ++s) {
            const TSheetDimensions &p = SheetSizes[size_t(s)];
            const int Aufrecht = (p.Width / w) * (p.Height / h);
            const int Gedreht = (p.Width / h) * (p.Height / w);
            if (Aufrecht == Gedreht)
                continue;
            EXPECT_EQ(GetPageOrientation(TKalenderFormat(f), float(w), float(h), false, true,
                                         TSheetSize(s), poPortrait),
                      Gedreht > Aufrecht ? poLandscape : poPortrait)
                << f << " on " << s;
        }
    }
}

TEST(LayoutKalenderFormate, OrientationCases)
{
    struct Fall
    {
        TKalenderFormat Format;
        float w, h;
        bool Anschnitte;
        TSheetSize Blatt;
        TPrinterOrientation Erwartet;
    };
    const std::vector<Fall> Faelle = {
        {kfDIN_A4_Querformat, 2970, 2100, false, ssDIN_A4, poLandscape},
        {kfDIN_A4_Hochformat, 2100, 2970, false, ssDIN_A3, poLandscape},
        {kfDIN_A4_Hochformat, 2100, 2970, false, ssDIN_A5, poLandscape},
        {kfDIN_A4_Hochformat, 2100, 2970, false, ssDIN_A3P, poLandscape},
        {kfDIN_A5_Hochformat, 1480, 2100, false, ssDIN_A3P, poLandscape},
        {kfKuechenkalender1, 740, 4200, false, ssDIN_A4, poLandscape},
        {kfTischkalender2, 2970, 1050, false, ssUnknown, poPortrait},
        {kfUnbekannt, 0, 0, false, ssDIN_A4, poLandscape},
        {kfSonder, 1000, 1000, false, ssDIN_A4, poLandscape},
        {kfSonder, 1000, 2970, false, ssDIN_A4, poPortrait},
        {kfSonder, 0, 2970, false, ssDIN_A4, poPortrait},
        // With bleeds on offered paper: landscape when the paper is narrower than the page.
        {kfDIN_A4_Hochformat, 2200, 3070, true, ssDIN_SRA4, poPortrait},
        {kfDIN_A4_Querformat, 3070, 2200, true, ssDIN_SRA4, poLandscape},
    };
    for (const Fall &c : Faelle)
        EXPECT_EQ(GetPageOrientation(c.Format, c.w, c.h, c.Anschnitte, true, c.Blatt, poLandscape),
                  c.Erwartet)
            << c.Format << " on " << c.Blatt;
    EXPECT_EQ(
        SeitenProBlattWert(SeitenProBlattFormat(kfDIN_A4_Hochformat, 2100, 2970, false, ssDIN_A5)),
        0.5f);
    EXPECT_EQ(SeitenProBlattFormat(kfKuechenkalender1, 740, 4200, false, ssDIN_A4), 0);
}
