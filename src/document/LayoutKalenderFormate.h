#pragma once
// The kinds and sheet formats of a calendar, and how its pages go onto the printer's paper.
// Lengths are tenths of a millimetre.
#include "graphics/OrvPrinters.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace opv {

enum TKalenderArt : int32_t { kaUebersicht, kaKlappKalender, kaHeftKalender, kaBuchKalender };
enum TSonderLage : int32_t { slAnfang, slEnde };
enum THeftKalType { hktAnfang, hktMitte, hktEnde };

enum TKalenderFormat {
    kfUnbekannt,
    kfDIN_A1_Hochformat,
    kfDIN_A1_Querformat,
    kfDIN_A2_Hochformat,
    kfDIN_A2_Querformat,
    kfDIN_A3_Hochformat,
    kfDIN_A3_Querformat,
    kfDIN_A4_Hochformat,
    kfDIN_A4_Querformat,
    kfDIN_A5_Hochformat,
    kfDIN_A5_Querformat,
    kfDIN_A6_Hochformat,
    kfDIN_A6_Querformat,
    kfTischkalender1,
    kfTischkalender2,
    kfKuechenkalender1,
    kfKuechenkalender2,
    kfSonder
};
inline constexpr int KalenderFormatCount = 18;
inline constexpr int KalenderArtCount = 4;
inline constexpr int SonderLageCount = 2;
inline constexpr int HeftKalTypeCount = 3;

// A format's fixed sheet (0 x 0 where the format keeps the size it has), the orientation of its
// calendar pages and the paper class it prints on.
struct TKalenderFormatInfo
{
    int32_t BreiteMM10 = 0;
    int32_t HoeheMM10 = 0;
    TPrinterOrientation Orientation = poPortrait;
    TSheetSize BlattFormat = ssUnknown;
};

// The values a file or dialog hands over are checked before they index a table: anything the
// program never writes raises EReadError "Ungültiger Eigenschaftswert".
TKalenderFormat KalenderFormatAusWert(int32_t Value);
TKalenderArt KalenderArtAusWert(int32_t Value);
TSonderLage SonderLageAusWert(int32_t Value);
THeftKalType HeftKalTypeAusWert(int32_t Value);

const TKalenderFormatInfo &KalenderFormatInfo(TKalenderFormat Format);
// "DIN A4 Querformat", "Küchenkalender (74,2 × 420 mm)" and the others, as the dialogs list them.
QString KalenderFormatName(TKalenderFormat Format);
// The orientation of the calendar page itself; the user's own format is landscape when wider.
TPrinterOrientation
GetKalSeitenOrientation(TKalenderFormat Format, float BreiteMM10, float HoeheMM10);

// Whether the printer offers a paper size; an empty test takes every size.
using TBlattAngebot = std::function<bool(TSheetSize)>;

// The first paper of the preference list (A5, A4, RA4, SRA4, A3, A3+, ...) that holds the page
// upright or turned; ssUnknown when none does.
TSheetSize KleinstesBlattFormat(float BreiteMM10, float HoeheMM10, const TBlattAngebot &Angebot);
TSheetSize KalenderFormatZuBlattFormat(TKalenderFormat Format,
                                       float BreiteMM10,
                                       float HoeheMM10,
                                       bool AddAnschnitte,
                                       const TBlattAngebot &Angebot);

// Pages side by side on the paper, upright or turned, whichever holds more. A page without a size
// counts as one page per sheet rather than dividing by zero.
int32_t SeitenProBlattGroesse(float BreiteMM10, float HoeheMM10, TSheetSize Blatt);
// The count of the format table: 0 for unknown, negative when one page spans several sheets
// (-1 two, -2 four).
int32_t SeitenProBlattFormat(TKalenderFormat Format,
                             float BreiteMM10,
                             float HoeheMM10,
                             bool AddAnschnitte,
                             TSheetSize Blatt);
// The table count as pages per sheet: 0 means one, -1 a half, -2 a quarter.
float SeitenProBlattWert(int32_t TabellenWert);

// The printer orientation that puts the pages of the format onto the paper.
TPrinterOrientation GetPageOrientation(TKalenderFormat Format,
                                       float BreiteMM10,
                                       float HoeheMM10,
                                       bool AddAnschnitte,
                                       bool NurAngebotene,
                                       TSheetSize Blatt,
                                       TPrinterOrientation DruckerOrientation);

} // namespace opv
