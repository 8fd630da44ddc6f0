#pragma once
// The calendar as picture files for a print shop: the print engine's page queues painted into
// one picture instead of onto the printer, one file per page (flip, overview and book
// calendars) or per side of an imposed sheet (booklets), as PNG, JPEG, TIFF or GIF at the
// chosen resolution.
#include "output/OPV_Drucken.h"
#include "output/OPV_JpegExport.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace opv {

class TFelder;
class TLayoutKalender;

// With less free memory than this, a run first drops the fields' cached pictures.
constexpr int32_t DruckExportMinFreiMB = 128;

// Every field of the collection drops its cached pictures of every page when FreiMB (the free
// memory in MB) is below DruckExportMinFreiMB. Painting builds them again when it needs them.
void FreeImagesBeiKnappemSpeicher(const TFelder &Felder, int32_t FreiMB);

struct TDruckExportLauf
{
    TLayoutKalender &Layout;
    const TDruckDialogWerte &Dialog;
    // The target folder, ending in a separator.
    QString Ordner;
    // The layout's file name without folder and extension; empty for an unsaved layout.
    QString LayoutName;
    // ".png", ".jpg", ".tif" or ".gif".
    QString Endung = QStringLiteral(".png");
    int32_t Dpi = 300;
    TExportMelder Melder;
};

// The picture's pixels: the layout's page, 10 mm wider and higher with crop marks, at the
// resolution, rounded up.
QSize DruckExportGroesse(const TLayoutKalender &Layout, int32_t Dpi);

// The export by the layout's kind. The shown date and the page rectangles come back also after
// an error; a book calendar whose page does not fit the picture raises EDruckFormat before
// anything is written, a picture that cannot be made or saved EInOutError. Returns the files
// written, in the order written.
QStringList ExportiereFuerDruckerei(const TDruckExportLauf &Lauf);

} // namespace opv
