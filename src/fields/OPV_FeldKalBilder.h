#pragma once
// The monthly pictures field.

#include <QImage>
#include <QStringList>

namespace opv {

class TFeldBasis;

// Makes the kind known to the field collection.
void RegisterFeldKalBilder();

// Loads dropped or pasted files into a monthly pictures field: the files by their month numbers or
// in order; false when nothing could be read.
bool LadeFeldKalBilder(TFeldBasis &Feld, const QStringList &Dateien, const QImage &Bitmap);

} // namespace opv
