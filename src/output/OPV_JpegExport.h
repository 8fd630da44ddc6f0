#pragma once
// The pages of the open calendar layout as JPEG pictures, one file per page, named after the
// file base, "-" and the page's suffix ("TS", "01", ..., "SS"). The main window chooses the size
// (shop, web or print) and the folder; book calendars are not exported.
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/OrvPrinters.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace opv {

class TGPBitmap;
class TKalenderSeite;
class TLayoutKalender;
struct TGPRectF;

// The status window and progress line of an export run; each may be left empty.
struct TExportMelder
{
    std::function<void(const QString &)> ShowStatus;
    std::function<void(int32_t)> StartProgress;
    std::function<void()> StepProgress;

    void Status(const QString &Text) const;
    void Start(int32_t Maximum) const;
    void Schritt() const;
};

// Puts back what an export run changes, also when it ends by an error: the shown date and the
// pages' rectangles; while it lives pictures are drawn for output, and the memory of one page's
// picture is kept for the next page's.
class TExportWaechter
{
public:
    explicit TExportWaechter(const TLayoutKalender &Layout);
    ~TExportWaechter();
    TExportWaechter(const TExportWaechter &) = delete;
    TExportWaechter &operator=(const TExportWaechter &) = delete;

private:
    const TLayoutKalender &FLayout;
    int32_t FWoche, FMonat, FJahr;
    bool FAusgabe;
    TPrintingActiveScope FDrucken;
    TPixelMemoryKeeper FBildSpeicher;
};

// A new white picture of that size, 24 bits without alpha or 32 with; raises EInOutError with
// a German message when it cannot be made (too large for the memory).
std::unique_ptr<TGPBitmap> NeuesExportBild(QSize Groesse, bool MitAlpha);
// Saves by the file's extension, replacing an older file only by a whole picture; raises
// EInOutError with a German message and the reason on failure, the older file left whole.
void SpeichereExportBild(TGPBitmap &Bitmap, const QString &Datei);
// Raises the German message of an export picture that could not be written.
[[noreturn]] void ExportBildFehler(const QString &Datei, const QString &Grund);

// The resolution of a picture of that pixel width showing the layout's complete page.
float ExportDpi(const TLayoutKalender &Layout, int32_t PixelBreite);

// Paints a page into the picture, one page unit a tenth of a millimetre at the picture's
// resolution: cleared to white when asked, turned by 180 degrees about the rectangle's centre
// when asked, moved by the offset.
void PaintExportSeite(TGPBitmap &Bitmap,
                      const TLayoutKalender &Layout,
                      TKalenderSeite *Seite,
                      const TGPRectF &Rect,
                      bool Loeschen,
                      bool Drehen,
                      float OffsetX,
                      float OffsetY);

void ExportiereHeftKalender(TLayoutKalender &Layout,
                            const QString &Basis,
                            QSize Groesse,
                            const TExportMelder &Melder);
// Book calendars are not exported.
void ExportiereBuchKalender(TLayoutKalender &Layout,
                            const QString &Basis,
                            QSize Groesse,
                            const TExportMelder &Melder);
void ExportiereKalenderMonate(TLayoutKalender &Layout,
                              const QString &Basis,
                              QSize Groesse,
                              const TExportMelder &Melder);
void ExportiereKalenderWochen(TLayoutKalender &Layout,
                              const QString &Basis,
                              QSize Groesse,
                              const TExportMelder &Melder);
// The routine of the layout's kind, inside a TExportWaechter.
void ExportiereJpegs(TLayoutKalender &Layout,
                     const QString &Basis,
                     QSize Groesse,
                     const TExportMelder &Melder);

} // namespace opv
