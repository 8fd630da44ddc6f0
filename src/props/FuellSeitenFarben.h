#pragma once
// The pattern pages made of many coloured elements: threads, confetti and squares.
#include "props/FuellSeiten.h"

namespace opv {

TFuellSeite *MakeSeiteFaeden(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);
TFuellSeite *MakeSeiteKonfetti(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);
TFuellSeite *MakeSeiteQuadrate(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);

} // namespace opv
