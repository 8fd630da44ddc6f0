#pragma once
// The picture field.

#include <QImage>
#include <QStringList>

namespace opv {

class TFeldBasis;

// Makes the kind known to the field collection.
void RegisterFeldBild();

// Loads dropped or pasted files into a picture field: the first file, or the bitmap when no file is
// given; false when nothing could be read.
bool LadeFeldBild(TFeldBasis &Feld, const QStringList &Dateien, const QImage &Bitmap);

} // namespace opv
