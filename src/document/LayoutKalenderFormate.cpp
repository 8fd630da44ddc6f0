/*
 * Finds for a calendar format the paper it prints on, the pages one sheet takes and the way the
 * printer is turned. Named formats are looked up in constant tables by their enum value; kfSonder,
 * and the named ones when AddAnschnitte is set for the paper or the page count, are measured
 * against SheetSizes instead. A format value passes KfPruefeWert before it indexes a table, so a
 * bad one ends in EReadError. Nothing here keeps state, and a new format needs its row in each
 * table that covers it.
 */
#include "document/LayoutKalenderFormate.h"

#include "base/Exceptions.h"

#include <array>
#include <cmath>

namespace opv {

namespace {

constexpr TPrinterOrientation KfHoch = poPortrait;
constexpr TPrinterOrientation KfQuer = poLandscape;

// One row per TKalenderFormat value, in enum order, because KalenderFormatInfo uses the value as
// index: kfTischkalender1 is 13 and finds 2970 x 700. A row inserted out of step would shift the
// formats after it.
const std::array<TKalenderFormatInfo, KalenderFormatCount> KalenderFormatTabelle = {{
    {0, 0, KfHoch, ssUnknown},
    {5940, 8410, KfHoch, ssDIN_A1},
    {8410, 5940, KfQuer, ssDIN_A1},
    {4200, 5940, KfHoch, ssDIN_A2},
    {5940, 4200, KfQuer, ssDIN_A2},
    {2970, 4200, KfHoch, ssDIN_A3},
    {4200, 2970, KfQuer, ssDIN_A3},
    {2100, 2970, KfHoch, ssDIN_A4},
    {2970, 2100, KfQuer, ssDIN_A4},
    {1480, 2100, KfHoch, ssDIN_A5},
    {2100, 1480, KfQuer, ssDIN_A5},
    {1050, 1480, KfHoch, ssDIN_A5},
    {1480, 1050, KfQuer, ssDIN_A5},
    {2970, 700, KfQuer, ssDIN_A4},
    {2970, 1050, KfQuer, ssDIN_A4},
    // The name says 74,2 mm, but the sheet has always been 74 mm wide.
    {740, 4200, KfHoch, ssDIN_A3},
    {990, 4200, KfHoch, ssDIN_A3},
    {0, 0, KfQuer, ssUnknown},
}};

const std::array<const char *, KalenderFormatCount> KalenderFormatNamen = {
    "unbekannt",
    "DIN A1 Hochformat",
    "DIN A1 Querformat",
    "DIN A2 Hochformat",
    "DIN A2 Querformat",
    "DIN A3 Hochformat",
    "DIN A3 Querformat",
    "DIN A4 Hochformat",
    "DIN A4 Querformat",
    "DIN A5 Hochformat",
    "DIN A5 Querformat",
    "DIN A6 Hochformat",
    "DIN A6 Querformat",
    "Tischkalender (297 × 70 mm)",
    "Tischkalender (297 × 105 mm)",
    "Küchenkalender (74,2 × 420 mm)",
    "Küchenkalender (99 × 420 mm)",
    "Kalenderformat wie angegeben",
};

// The order is the rule of choice: KleinstesBlattFormat takes the first entry that holds the page,
// so ssDIN_RA4 is reached only when ssDIN_A4 is too small or not offered.
const std::array<TSheetSize, 17> KfBlattVorzug = {
    ssDIN_A5,  ssDIN_A4,   ssDIN_RA4, ssDIN_SRA4, ssDIN_A3,   ssDIN_A3P,
    ssDIN_RA3, ssDIN_SRA3, ssDIN_A2,  ssDIN_RA2,  ssDIN_SRA2, ssDIN_A1,
    ssDIN_RA1, ssDIN_SRA1, ssDIN_A0,  ssDIN_RA0,  ssDIN_SRA0,
};

// Columns: A5, A4 class, A3 class, A2 class, A1 class, A0 class.
const std::array<std::array<int8_t, 6>, 10> KfSeitenProBlatt = {{
    {0, 0, -2, -1, 1, 2}, // A1
    {0, -2, -1, 1, 2, 4}, // A2
    {-2, -1, 1, 2, 4, 8}, // A3
    {-1, 1, 2, 4, 8, 16}, // A4
    {1, 2, 4, 8, 16, 32}, // A5
    {2, 4, 8, 16, 32, 64}, // A6
    {0, 3, 6, 12, 24, 48}, // desk calendar 297 x 70
    {0, 2, 4, 8, 16, 32}, // desk calendar 297 x 105
    {0, 0, 4, 8, 16, 32}, // kitchen calendar 74 x 420
    {0, 0, 3, 6, 12, 24}, // kitchen calendar 99 x 420
}};

// Columns: even class (A4, A2, A0), odd class (A5, A3, A1), other (unknown, A3+).
const std::array<std::array<TPrinterOrientation, 3>, 6> KfOrientierung = {{
    {KfQuer, KfHoch, KfQuer}, // A1, A3, A5 portrait
    {KfHoch, KfQuer, KfHoch}, // A1, A3, A5 landscape
    {KfHoch, KfQuer, KfQuer}, // A2, A4, A6 portrait
    {KfQuer, KfHoch, KfHoch}, // A2, A4, A6 landscape
    {KfQuer, KfHoch, KfHoch}, // desk calendars
    {KfQuer, KfHoch, KfQuer}, // kitchen calendars
}};

// 0 for A5, 1 for the A4 class up to 5 for the A0 class; -1 for unknown and A3+.
int KfPapierKlasse(TSheetSize Blatt)
{
    // RA and SRA sheets share the class of their A size. The class is the column in
    // KfSeitenProBlatt, and whether it is odd or even picks the column in KfOrientierung; both
    // callers must test for -1 before they index.
    switch (Blatt) {
    case ssDIN_A5:
        return 0;
    case ssDIN_A4:
    case ssDIN_RA4:
    case ssDIN_SRA4:
        return 1;
    case ssDIN_A3:
    case ssDIN_RA3:
    case ssDIN_SRA3:
        return 2;
    case ssDIN_A2:
    case ssDIN_RA2:
    case ssDIN_SRA2:
        return 3;
    case ssDIN_A1:
    case ssDIN_RA1:
    case ssDIN_SRA1:
        return 4;
    case ssDIN_A0:
    case ssDIN_RA0:
    case ssDIN_SRA0:
        return 5;
    default:
        return -1;
    }
}

// Rounds before sizes are compared or divided: a float slightly above 2100 would otherwise not fit
// a paper 2100 wide.
int32_t KfGanzeZehntel(float ValueMM10)
{
    return int32_t(std::nearbyint(ValueMM10));
}

int32_t KfPruefeWert(int32_t Value, int32_t Count)
{
    if (Value < 0 || Value >= Count)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return Value;
}

} // namespace

TKalenderFormat KalenderFormatAusWert(int32_t Value)
{
    return TKalenderFormat(KfPruefeWert(Value, KalenderFormatCount));
}

TKalenderArt KalenderArtAusWert(int32_t Value)
{
    return TKalenderArt(KfPruefeWert(Value, KalenderArtCount));
}

TSonderLage SonderLageAusWert(int32_t Value)
{
    return TSonderLage(KfPruefeWert(Value, SonderLageCount));
}

THeftKalType HeftKalTypeAusWert(int32_t Value)
{
    return THeftKalType(KfPruefeWert(Value, HeftKalTypeCount));
}

const TKalenderFormatInfo &KalenderFormatInfo(TKalenderFormat Format)
{
    return KalenderFormatTabelle[size_t(KalenderFormatAusWert(Format))];
}

QString KalenderFormatName(TKalenderFormat Format)
{
    return QString::fromUtf8(KalenderFormatNamen[size_t(KalenderFormatAusWert(Format))]);
}

TPrinterOrientation
GetKalSeitenOrientation(TKalenderFormat Format, float BreiteMM10, float HoeheMM10)
{
    // Decided before the table, whose row for kfSonder has a fixed orientation; a square page
    // counts as portrait.
    if (Format == kfSonder)
        return BreiteMM10 > HoeheMM10 ? poLandscape : poPortrait;
    return KalenderFormatInfo(Format).Orientation;
}

TSheetSize KleinstesBlattFormat(float BreiteMM10, float HoeheMM10, const TBlattAngebot &Angebot)
{
    const int32_t w = KfGanzeZehntel(BreiteMM10);
    const int32_t h = KfGanzeZehntel(HoeheMM10);
    for (const TSheetSize Blatt : KfBlattVorzug) {
        // An empty std::function throws when called, so it is tested first and then lets each size
        // through.
        if (Angebot && !Angebot(Blatt))
            continue;
        const TSheetDimensions &Papier = SheetSizes[size_t(Blatt)];
        // A page of 2100 x 1480 fits a paper of 1480 x 2100 only turned. A page of 0 x 0 fits the
        // first paper offered.
        const bool Aufrecht = Papier.Width >= w && Papier.Height >= h;
        const bool Gedreht = Papier.Height >= w && Papier.Width >= h;
        if (Aufrecht || Gedreht)
            return Blatt;
    }
    return ssUnknown;
}

TSheetSize KalenderFormatZuBlattFormat(TKalenderFormat Format,
                                       float BreiteMM10,
                                       float HoeheMM10,
                                       bool AddAnschnitte,
                                       const TBlattAngebot &Angebot)
{
    // Angebot is asked only for a measured page; a table format returns its fixed paper without
    // asking the printer.
    if (AddAnschnitte || Format == kfSonder)
        return KleinstesBlattFormat(BreiteMM10, HoeheMM10, Angebot);
    return KalenderFormatInfo(Format).BlattFormat;
}

int32_t SeitenProBlattGroesse(float BreiteMM10, float HoeheMM10, TSheetSize Blatt)
{
    const int32_t w = KfGanzeZehntel(BreiteMM10);
    const int32_t h = KfGanzeZehntel(HoeheMM10);
    if (w <= 0 || h <= 0)
        return 1;
    const TSheetDimensions &Papier = SheetSizes[size_t(Blatt)];
    // Integer division drops part pages: 1050 x 1480 on 2100 x 2970 gives 2 * 2 = 4 upright and 1
    // * 2 = 2 turned, so the answer is 4. A page too large both ways gives 0.
    const int32_t Aufrecht = (Papier.Width / w) * (Papier.Height / h);
    const int32_t Gedreht = (Papier.Width / h) * (Papier.Height / w);
    return Gedreht > Aufrecht ? Gedreht : Aufrecht;
}

int32_t SeitenProBlattFormat(
    TKalenderFormat Format, float BreiteMM10, float HoeheMM10, bool AddAnschnitte, TSheetSize Blatt)
{
    KalenderFormatAusWert(Format);
    // kfUnbekannt must leave here: (0 - 1) / 2 is 0 in C++, so it would read the A1 row below.
    if (Format == kfUnbekannt || Blatt == ssUnknown)
        return 0;
    if (AddAnschnitte || Format == kfSonder)
        return SeitenProBlattGroesse(BreiteMM10, HoeheMM10, Blatt);
    const int Klasse = KfPapierKlasse(Blatt);
    if (Klasse < 0)
        return 0;
    // Portrait and landscape of one DIN size share a row; the other formats follow the A6 pair.
    const int Zeile = Format <= kfDIN_A6_Querformat ? (int(Format) - 1) / 2
                                                    : 6 + int(Format) - int(kfTischkalender1);
    // kfDIN_A4_Querformat is 8, so (8 - 1) / 2 = 3 finds the A4 row, and an A3 sheet, class 2,
    // takes 2 pages. kfKuechenkalender1 is 15 and finds row 6 + 15 - 13 = 8.
    return KfSeitenProBlatt[size_t(Zeile)][size_t(Klasse)];
}

float SeitenProBlattWert(int32_t TabellenWert)
{
    switch (TabellenWert) {
    case 0:
        return 1.0f;
    case -1:
        return 0.5f;
    case -2:
        return 0.25f;
    default:
        return float(TabellenWert);
    }
}

TPrinterOrientation GetPageOrientation(TKalenderFormat Format,
                                       float BreiteMM10,
                                       float HoeheMM10,
                                       bool AddAnschnitte,
                                       bool NurAngebotene,
                                       TSheetSize Blatt,
                                       TPrinterOrientation DruckerOrientation)
{
    KalenderFormatAusWert(Format);
    if (AddAnschnitte && NurAngebotene)
        return SheetSizes[size_t(Blatt)].Width < BreiteMM10 ? poLandscape : poPortrait;
    if (Format == kfUnbekannt)
        return DruckerOrientation;
    if (Format == kfSonder) {
        const int32_t B = SheetSizes[size_t(Blatt)].Width / 10;
        const int32_t C = SheetSizes[size_t(Blatt)].Height / 10;
        const int32_t d = int32_t(std::nearbyint(BreiteMM10 / 10));
        const int32_t e = int32_t(std::nearbyint(HoeheMM10 / 10));
        // A page without a size fits once either way; the printer stays upright.
        if (d <= 0 || e <= 0)
            return poPortrait;
        // Compares the pages that fit with the sheet turned and upright, in whole millimetres. A
        // page of 210 x 148 on 210 x 297 gives 1 * 1 = 1 turned and 1 * 2 = 2 upright, so
        // portrait. A tie goes to landscape.
        return (B / e) * (C / d) >= (B / d) * (C / e) ? poLandscape : poPortrait;
    }
    const int Klasse = KfPapierKlasse(Blatt);
    // The negative class is tested first, because -1 % 2 is -1 in C++ and would fall into the
    // column for A5, A3 and A1.
    const int Spalte = Klasse < 0 ? 2 : (Klasse % 2 == 1 ? 0 : 1);
    int Zeile = 0;
    if (Format <= kfDIN_A6_Querformat) {
        const int Groesse = (int(Format) - 1) / 2; // 0 = A1 ... 5 = A6
        const bool Quer = (int(Format) - 1) % 2 == 1;
        // kfDIN_A4_Querformat has Groesse 3 and Quer set, so row 2 + 1 = 3; on A3 paper, column 1,
        // that means portrait, with the two landscape pages one above the other.
        Zeile = (Groesse % 2 == 0 ? 0 : 2) + (Quer ? 1 : 0);
    } else if (Format <= kfTischkalender2) {
        Zeile = 4;
    } else {
        Zeile = 5;
    }
    return KfOrientierung[size_t(Zeile)][size_t(Spalte)];
}

} // namespace opv
