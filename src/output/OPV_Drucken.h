#pragma once
// The print engine: puts the pages of the open calendar layout onto the sheets of the printer, as
// flip and overview calendars by months or weeks, book calendars and booklets, following the
// answers of the print dialog.
#include "base/Exceptions.h"
#include "document/LayoutKalenderFormate.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/OrvPrinters.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace opv {

class TLayoutKalender;
class TKalenderSeite;
class TMyGraphics;

// The answers of the print dialog, as the dialog leaves them after it closed.
struct TDruckDialogWerte
{
    // "Kalender komplett ausdrucken" (else only the checked pages of FSelected).
    bool FKomplett = true;
    // The keys of the checked pages: title 0, special page 13, periods by their first day.
    std::vector<int64_t> FSelected;
    // "Mit Titelseite" and "Mit Sonderseite", each enabled and checked.
    bool FMitTitelseite = true;
    bool FMitSonderseite = true;
    bool FDruckeEinzeln = false;
    bool FUmgekehrt = false;
    bool FDuplexDruck = false;
    bool FVorderseiten = true;
    bool FRueckseiten = true;
    int32_t FAnzBlaetter = 0;

    bool DruckeSeite(int64_t SeitenID) const;
    bool DruckeSonderseite(const TLayoutKalender &Layout, int64_t SeitenID) const;
    bool DruckeTitelseite(const TLayoutKalender &Layout) const;
};

// What the page queues are made from: the layout and the dialog's answers.
struct TDruckAuswahl
{
    TLayoutKalender &Layout;
    const TDruckDialogWerte &Dialog;
};

// What one print run works with: the layout, the printer, the dialog's answers and the main
// window's parts, handed in so that the engine needs no window.
struct TDruckLauf
{
    TLayoutKalender &Layout;
    TPrinter &Drucker;
    const TDruckDialogWerte &Dialog;
    // The status window's text.
    std::function<void(const QString &)> ShowStatus;
    // The progress line: its maximum, then one step per page.
    std::function<void(int32_t)> StartProgress;
    std::function<void()> StepProgress;
    // Asked before the back sides when printing without duplex; true when printing is to stop.
    // Without an answer the backs are not printed.
    std::function<bool(bool Drehen)> DruckeRueckseiten;

    operator TDruckAuswahl() const { return {Layout, Dialog}; }
};

// A layout whose pages cannot go onto the printer's sheet; the message is MsgFormatError's text.
class EDruckFormat : public Exception
{
public:
    using Exception::Exception;
};

// Title of the message shown for EDruckFormat.
QString MsgFormatErrorTitel();
// "Der Druck eines <layout> Kalender-Formates auf / ein <sheet> Blattformat ist nicht möglich!".
QString MsgFormatErrorText(const QString &LayoutBlatt, const QString &DruckerBlatt);
// The A size a sheet is counted as when pairs are refused (RA and SRA sheets as their A size).
TSheetSize DINGroesse(TSheetSize Blatt);
// Whether a layout of that sheet may be printed on the printer's sheet: not on an unknown sheet,
// nor A2 or A1 on A5, A1 on A4, A5 on A2 or A1, A4 on A1.
bool BlattFormatErlaubt(TSheetSize LayoutBlatt, TSheetSize DruckerBlatt);

// Columns and rows of pages on a sheet (whole millimetres, whole-number division); zero where
// the page is larger than the sheet.
struct TBlattRaster
{
    int32_t Spalten = 0;
    int32_t Zeilen = 0;
};
TBlattRaster
BlattRaster(int32_t BlattBreite, int32_t BlattHoehe, float SeitenBreite, float SeitenHoehe);

// The page to print for page number n of a period: the n-th page of a layout of free pages, else
// the page showing that month.
TKalenderSeite *
GetDruckSeite(const TLayoutKalender &Layout, int32_t Nummer, int32_t Monat, int32_t Jahr);
// Places the rectangles of every page of the layout (title and special page too) at the offset.
void OffsetAllRects(const TLayoutKalender &Layout, float OffsetX, float OffsetY);
void RestoreAllRects(const TLayoutKalender &Layout);
// A page's background and the layers of its two areas, at the surface's origin.
void PaintSeitenInhalt(TMyGraphics &Graphics, TKalenderSeite &Seite);

// ---- Page queues, shared by printing and the print-shop export ----

// One page waiting in the queue with the date it is painted for.
struct TDruckSeite
{
    QString Titel;
    TKalenderSeite *Seite = nullptr;
    int32_t Woche = 0;
    int32_t Monat = 0;
    int32_t Jahr = 0;
};
using TDruckSeiten = std::vector<TDruckSeite>;

// One period of a flip or overview calendar: its date and its key in the print dialog.
struct TDruckPeriode
{
    int32_t Woche;
    int32_t Monat;
    int32_t Jahr;
    int64_t Schluessel;
};

bool SonderseiteGewuenscht(const TDruckAuswahl &Lauf);
bool TitelseiteGewuenscht(const TDruckAuswahl &Lauf);
// The periods of the print range from its start on.
std::vector<TDruckPeriode> DruckPerioden(const TDruckAuswahl &Lauf);
// The pages of a flip or overview calendar in print order, titled "Titelseite", "Seite n",
// "Sonderseite"; each entry carries the date it is painted for.
TDruckSeiten KalenderFolge(const TDruckAuswahl &Lauf, bool Umgekehrt);
// The queue of a book calendar; entries without a page take the front or back page by side.
TDruckSeiten BuchFolge(const TDruckAuswahl &Lauf);

// Booklet pages: the title 0, the months 1 to 12, the special page 13.
constexpr int32_t HeftTitel = 0;
constexpr int32_t HeftSonder = 13;
// The booklet pages in booklet order.
std::vector<int32_t> HeftFolge(THeftKalType Typ);
// A sheet of a booklet: its key, and the pages on its sides. With two sheets per page Vorne and
// Hinten are single pages (the lower half of one, the upper half of the next); with one, each
// side carries the upper half of its first page above the lower half of its second.
struct THeftBlatt
{
    int32_t Schluessel;
    std::array<int32_t, 2> Vorne;
    std::array<int32_t, 2> Hinten;
};
std::vector<THeftBlatt> HeftBlaetter(THeftKalType Typ, bool ZweiBlaetterProSeite);
// Sets the shown date for booklet page p and gives its layout page.
TKalenderSeite *HeftSeiteVon(const TLayoutKalender &Layout, int32_t p);
// Paints the page clipped to the rectangle (a half of the layout's page), turned within it when
// asked.
void PaintHeftHalbeSeite(TMyGraphics &Graphics,
                         TKalenderSeite *Seite,
                         const TGPRectF &Rect,
                         bool Drehen);

void DruckeKalenderMonate(const TDruckLauf &Lauf);
void DruckeKalenderWochen(const TDruckLauf &Lauf);
void DruckeBuchKalender(const TDruckLauf &Lauf);
void DruckeHeftKalender(const TDruckLauf &Lauf);

// The routine of the layout's kind; afterwards, also after an error, the shown date and the page
// rectangles are back and a job left open is aborted. EDruckFormat comes before any job starts.
void DruckeKalender(const TDruckLauf &Lauf);

} // namespace opv
