#pragma once
// The pattern pages made of many coloured elements (the threads page; confetti and squares keep
// their working copies as loaded).
#include "props/FuellSeiten.h"

namespace opv {

TFuellSeite *MakeSeiteFaeden(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);

} // namespace opv
