#pragma once
// The pattern pages of stripes, Vichy and tartan, whose lists are edited with one row frame per
// entry.
#include "props/FuellSeiten.h"

namespace opv {

TFuellSeite *MakeSeiteStreifen(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);
TFuellSeite *MakeSeiteVichy(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);
TFuellSeite *MakeSeiteTartan(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);

} // namespace opv
