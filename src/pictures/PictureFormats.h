#pragma once
// The picture formats the program adds to Qt's image readers and writers: its own format (.ogf)
// for reading and writing, and GIF writing through the drawing layer's encoder (Qt reads GIF
// itself). Once registered, every loader by file name or content and every file dialog filter
// built from Qt's format lists knows them.

#include <QStringList>

namespace opv {

// Registers the formats once; later calls do nothing. The start-up calls it, and tests that read
// or write these formats through Qt call it in their fixture.
void RegisterPictureFormats();

// The file dialog filters of the added formats ("Orvak's Grafik Format (*.ogf)", then GIF).
QStringList PictureFormatFilters();

} // namespace opv
