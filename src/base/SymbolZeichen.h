#pragma once
// What an installed font family holds (the characters it maps itself, never a fallback face's)
// and whether those are mostly symbols.
#include <QString>

#include <vector>

namespace opv {

// A family name without the foundry Qt adds in brackets when several foundries offer it.
QString FamilieOhneHersteller(const QString &Family);

// The characters of the basic plane from "!" on that the installed family maps itself, in order,
// one code for each glyph (the first that reaches it); with NurMitBreite only glyphs of some
// width. A family not installed, or one Qt answers with another face, maps none.
std::vector<char16_t> FamilienZeichen(const QString &Family, bool NurMitBreite);

// Most of the characters are signs, pictures or private characters: the mark of a symbol font
// that carries a few letters too.
bool SymbolMehrheit(const std::vector<char16_t> &Zeichen);

} // namespace opv
