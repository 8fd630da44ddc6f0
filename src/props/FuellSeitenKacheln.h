#pragma once
// The six tile pages inside the page "Kacheln" of the fill editor.
#include "props/FuellSeiten.h"

namespace opv {

TFuellSeite *
MakeKachelSeite(TPatternTileType Kind, const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);

} // namespace opv
