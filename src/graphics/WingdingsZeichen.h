#pragma once
// Characters of the classic "Wingdings" symbol font, which this system does not have, drawn
// through their Unicode equivalents from a font that is installed.
#include <QString>

#include <cstdint>

namespace opv {

// A character of a font as it can be drawn here: the family to take and the text to draw.
struct TSymbolGlyphe
{
    QString Family;
    QString Text;
};

// The font family the Wingdings codes are drawn from.
QString WingdingsErsatzSchrift();

// The Unicode equivalent of a Wingdings code (32 to 255, also in the symbol fonts' private
// area from F020), as published when Unicode took up the font's pictures; 0 where there is none.
char32_t WingdingsUnicode(uint32_t Code);

// The character Code of the font Family as it can be drawn: Wingdings codes become their Unicode
// equivalents in DejaVu Sans, where DejaVu Sans lacks the equivalent an older, close one that it
// has; any other font keeps its family and character. Empty text for code 0 and for Wingdings
// codes without an equivalent.
TSymbolGlyphe SymbolGlyphe(const QString &Family, uint32_t Code);

} // namespace opv
