#pragma once
// The metafile graphic field.

#include <QImage>
#include <QStringList>

namespace opv {

class TFeldBasis;

// Makes the kind known to the field collection.
void RegisterFeldGrafik();

// Loads dropped or pasted files into a graphic field: the first metafile; false when nothing could
// be read.
bool LadeFeldGrafik(TFeldBasis &Feld, const QStringList &Dateien, const QImage &Bitmap);

} // namespace opv
