#pragma once
// The pattern pages of flowers, polygons and stars, circles and rays.
#include "props/FuellSeiten.h"

namespace opv {

TFuellSeite *MakeSeiteBlumen(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);
TFuellSeite *MakeSeiteSterne(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);
TFuellSeite *MakeSeiteKreise(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);
TFuellSeite *MakeSeiteStrahlen(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);

} // namespace opv
