#pragma once
// The pattern pages of shapes, rhombi and Christmas stars.
#include "props/FuellSeiten.h"

namespace opv {

TFuellSeite *MakeSeiteShapes(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);
TFuellSeite *MakeSeiteRauten(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);
TFuellSeite *MakeSeiteWeihnachtssterne(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);

} // namespace opv
