#pragma once
// The page "Bitmaps" of the fill editor: a picture file tiled over the area, recoloured, sized,
// turned, shifted and mirrored.
#include "props/FuellSeiten.h"

#include <QString>

#include <functional>

class QWidget;

namespace opv {

// The picture the user picks for the tile, starting in Folder with File proposed; empty when
// cancelled.
using TBitmapDateiWahl
    = std::function<QString(QWidget *Parent, const QString &Folder, const QString &File)>;
// Replaces the program's own file dialog (for tests).
void SetBitmapDateiWahl(TBitmapDateiWahl Wahl);

TFuellSeite *MakeSeiteBitmaps(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);

} // namespace opv
