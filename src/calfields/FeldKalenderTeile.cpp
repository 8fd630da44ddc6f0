/*
 * Gives the block of parts owned by a grid field its starting fonts and fills, with the heading
 * fonts taken from the caller and the fill colours from the tables here.
 */
#include "calfields/FeldKalenderTeile.h"

#include "base/ArrayOf.h"

namespace opv {

namespace {

// The empty squares A to M of the 5 x 5 design: first and second colour of their blends.
struct TFeldKalenderBlend
{
    ARGB Farbe1, Farbe2;
};
// Pairs shared by several squares: this one serves A, C, G, K and M, the next B and L, the third F
// and H.
constexpr TFeldKalenderBlend FeldKalenderGrau {0xFFF5F5F5u, 0xFFD3D3D3u};
constexpr TFeldKalenderBlend FeldKalenderHonig {0xFFF0FFF0u, 0xFFE6E6FAu};
constexpr TFeldKalenderBlend FeldKalenderZitrone {0xFFFFFACDu, 0xFFEEE8AAu};
constexpr std::array<TFeldKalenderBlend, 13> FeldKalenderLeerFarben {
    FeldKalenderGrau,
    FeldKalenderHonig,
    FeldKalenderGrau,
    TFeldKalenderBlend {0xFFDEB887u, 0xFFBDB76Bu},
    TFeldKalenderBlend {0xFFFFC0CBu, 0xFFEE82EEu},
    FeldKalenderZitrone,
    FeldKalenderGrau,
    FeldKalenderZitrone,
    TFeldKalenderBlend {0xFFF0E68Cu, 0xFFF4A460u},
    TFeldKalenderBlend {0xFFFAEBD7u, 0xFFF5DEB3u},
    FeldKalenderGrau,
    FeldKalenderHonig,
    FeldKalenderGrau};
// Background per year digit, the first digit at index 0; the length has to match DKJahrHintergr,
// which is filled by index.
constexpr std::array<ARGB, 4> FeldKalenderJahrHintergrund {0xFF808000u, 0xFFDAA520u, 0xFFDC143Cu,
                                                           0xFF8A2BE2u};

} // namespace

// The four heading fonts begin equal but are separate members, so each can be changed alone. Parts
// not listed here take the defaults from their declarations.
TFeldKalenderTeile::TFeldKalenderTeile(const TFontInfo &HeadingFont)
    : MonatFontInfo(HeadingFont)
    , KWFontInfo(HeadingFont)
    , WoTagFontInfo(HeadingFont)
    , TagDaFontInfo(HeadingFont)
    , DKJahrTextFill(
          ArrayOf<4>([](size_t) { return TFillInfo(ARGB(0xFFFFFFFFu), true, frtReadFirst); }))
    , DKJahrHintergr(ArrayOf<4>([](size_t Ziffer) {
        return TFillInfo(FeldKalenderJahrHintergrund[Ziffer], true, frtReadFirst);
    }))
    , DK5x5EmptyFill(ArrayOf<13>([](size_t Feld) {
        // Feld runs from 0 to 12, so the colour table needs an entry for each square.
        return TFillInfo(bfToOuter, FeldKalenderLeerFarben[Feld].Farbe1,
                         FeldKalenderLeerFarben[Feld].Farbe2, true, frtReadFirst);
    }))
    , DK6u6JahrFill(bfDiagTL, ARGB(0xFFF5F5DCu), ARGB(0xFFFFA500u), true, frtReadFirst)
{
    MB1KWKopfZeile.Trennlinie.Dicke = 1.0f;
    DK5x5JahrFont.SetName(QStringLiteral("Times New Roman"));
    DK5x5JahrFont.SetSize(30);
    DK5x5JahrFont.SetColor(0xFF000000u);
}

} // namespace opv
