/*
 * Prints a calendar by turning the layout and the dialog's answers into an ordered list of pages
 * or sheets and painting them onto the printer. DruckeKalender sets up a guard and chooses the
 * routine by calendar kind: KalenderFolge feeds flip and overview calendars, BuchFolge book
 * calendars, and HeftBlaetter the booklets drawn by THeftDruck. The shown period lives in the
 * global CurrentDate, so it has to be set right before a page is painted; queue entries carry
 * their date for this. A job opens with the first sheet that is painted, and the guard restores
 * date, rectangles and output flag on every way out.
 */
#include "output/OPV_Drucken.h"

#include "base/DateTime.h"
#include "base/ProgIdentity.h"
#include "base/Rounding.h"
#include "calendar/OPV_KalenderStuff.h"
#include "document/EditorState.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <utility>

namespace opv {

// ---- The dialog's answers ----------------------------------------------------------------------

bool TDruckDialogWerte::DruckeSeite(int64_t SeitenID) const
{
    // The key is a date key from MonatsSchluessel or WochenSchluessel, or for booklets the
    // Schluessel of a sheet. It must be built the same way as the entries of FSelected.
    return FKomplett || std::find(FSelected.begin(), FSelected.end(), SeitenID) != FSelected.end();
}

namespace {

// Title and special page: the pages chosen, or with the whole calendar what its kind prints.
bool DruckeEigeneSeite(const TDruckDialogWerte &Werte,
                       const TLayoutKalender &Layout,
                       int64_t SeitenID,
                       bool MitSeite)
{
    // With marked pages only the marks decide; the calendar kind and MitSeite have no say.
    if (!Werte.FKomplett)
        return std::find(Werte.FSelected.begin(), Werte.FSelected.end(), SeitenID)
            != Werte.FSelected.end();
    switch (Layout.Zeitraum().FKalenderArt) {
    case kaHeftKalender:
        return true;
    case kaUebersicht:
        return false;
    default:
        return MitSeite;
    }
}

} // namespace

bool TDruckDialogWerte::DruckeSonderseite(const TLayoutKalender &Layout, int64_t SeitenID) const
{
    // MitSeite needs both the tick in the dialog and a layout that has the page, so a tick left
    // over from another layout has no effect.
    return DruckeEigeneSeite(*this, Layout, SeitenID, FMitSonderseite && Layout.HatSonderseite());
}

bool TDruckDialogWerte::DruckeTitelseite(const TLayoutKalender &Layout) const
{
    return DruckeEigeneSeite(*this, Layout, DruckSeiteTitel,
                             FMitTitelseite && Layout.HatTitelseite());
}

// ---- Sheet formats -----------------------------------------------------------------------------

QString MsgFormatErrorTitel()
{
    return QStringLiteral("Hinweis ...");
}

QString MsgFormatErrorText(const QString &LayoutBlatt, const QString &DruckerBlatt)
{
    return QStringLiteral("Der Druck eines %1 Kalender-Formates auf\n"
                          "ein %2 Blattformat ist nicht möglich!\n\n"
                          "Ändern Sie ggf. das Kalender- oder das Blattformat.")
        .arg(LayoutBlatt, DruckerBlatt);
}

// RA and SRA sheets become the A size of the same number by their distance from the start of their
// range: RA3 is one step after RA4, so it becomes A4 plus one step, A3. This needs the three
// ranges to run in the same order and without gaps in the enum. Other formats come back unchanged.
TSheetSize DINGroesse(TSheetSize Blatt)
{
    if (Blatt >= ssDIN_RA4 && Blatt <= ssDIN_RA0)
        return TSheetSize(ssDIN_A4 + (Blatt - ssDIN_RA4));
    if (Blatt >= ssDIN_SRA4 && Blatt <= ssDIN_SRA0)
        return TSheetSize(ssDIN_A4 + (Blatt - ssDIN_SRA4));
    return Blatt;
}

bool BlattFormatErlaubt(TSheetSize LayoutBlatt, TSheetSize DruckerBlatt)
{
    if (DruckerBlatt == ssUnknown)
        return false;
    // Layout sheet first, printer sheet second. The pairs lie three or four A sizes apart and are
    // listed in both directions; a pair not listed is allowed.
    static constexpr std::array<std::pair<TSheetSize, TSheetSize>, 6> Verboten {{
        {ssDIN_A2, ssDIN_A5},
        {ssDIN_A1, ssDIN_A5},
        {ssDIN_A1, ssDIN_A4},
        {ssDIN_A5, ssDIN_A2},
        {ssDIN_A5, ssDIN_A1},
        {ssDIN_A4, ssDIN_A1},
    }};
    // Both sides are reduced to A sizes before the search: a layout on SRA1 and a printer with RA4
    // give the pair A1 and A4, which is refused.
    const std::pair<TSheetSize, TSheetSize> paar {DINGroesse(LayoutBlatt),
                                                  DINGroesse(DruckerBlatt)};
    return std::find(Verboten.begin(), Verboten.end(), paar) == Verboten.end();
}

// Sizes come in tenths of a millimetre and are rounded to whole millimetres before the division,
// so that a tiny excess costs no column. A sheet 4200 wide and a page 2100.4 wide give 420 / 210 =
// 2 columns, where a direct division would give 1. A page larger than the sheet gives 0.
TBlattRaster
BlattRaster(int32_t BlattBreite, int32_t BlattHoehe, float SeitenBreite, float SeitenHoehe)
{
    const int32_t blattB = Round(BlattBreite / 10.0);
    const int32_t blattH = Round(BlattHoehe / 10.0);
    const int32_t seiteB = Round(SeitenBreite / 10.0);
    const int32_t seiteH = Round(SeitenHoehe / 10.0);
    TBlattRaster raster;
    // A page without a size fits nowhere rather than everywhere.
    if (seiteB <= 0 || seiteH <= 0 || blattB <= 0 || blattH <= 0)
        return raster;
    raster.Spalten = blattB / seiteB;
    raster.Zeilen = blattH / seiteH;
    return raster;
}

// ---- Pages of the layout -----------------------------------------------------------------------

TKalenderSeite *
GetDruckSeite(const TLayoutKalender &Layout, int32_t Nummer, int32_t Monat, int32_t Jahr)
{
    // Layouts of this type are looked up by position, and Nummer counts from 1. All others are
    // looked up by month and year.
    if (Layout.AktLayout() && Layout.AktLayout()->LayoutType() == ltLayoutFR)
        return Layout.GetSeiteVonIndex(Nummer - 1);
    return Layout.GetSeiteVonMonat(Monat, Jahr);
}

namespace {

// Visits the calendar pages of the first sheet, then title and special page if the layout has
// them. The cast skips pages of another type.
template<typename Aktion> void DruckAlleSeiten(const TLayoutKalender &Layout, Aktion &&aktion)
{
    if (const TLayoutBlatt *blatt = Layout.GetBlatt(0))
        for (const auto &seite : blatt->Seiten())
            if (auto *kalSeite = dynamic_cast<TKalenderSeite *>(seite.get()))
                aktion(*kalSeite);
    for (TKalenderSeite *seite : {Layout.Titelseite(), Layout.Sonderseite()})
        if (seite)
            aktion(*seite);
}

} // namespace

void OffsetAllRects(const TLayoutKalender &Layout, float OffsetX, float OffsetY)
{
    DruckAlleSeiten(Layout, [&](TKalenderSeite &seite) { seite.OffsetAllRects(OffsetY, OffsetX); });
}

void RestoreAllRects(const TLayoutKalender &Layout)
{
    DruckAlleSeiten(Layout, [](TKalenderSeite &seite) { seite.RestoreAllRects(); });
}

// Draws at the page's own origin. The caller has to move, turn or clip the surface beforehand and
// set CurrentDate to the wanted period. The background comes first, since it would otherwise cover
// the fields.
void PaintSeitenInhalt(TMyGraphics &Graphics, TKalenderSeite &Seite)
{
    Seite.PaintHintergrund(&Graphics);
    // Without its area a layer list would paint every field once more.
    for (TLayoutBereich *bereich : {Seite.Bereich1(), Seite.Bereich2()})
        if (bereich)
            Seite.Layers()->Paint(&Graphics, bereich);
}

namespace {

// ---- Shared machinery of the routines ----------------------------------------------------------

void DruckSetzeDatum(int32_t Woche, int32_t Monat, int32_t Jahr)
{
    // This is the global date, not a copy: everything painted from here on shows this period until
    // the next call. TDruckLaufWaechter puts the old date back after the run.
    TCurrentDate &datum = CurrentDate();
    datum.Week = Woche;
    datum.Month = Monat;
    datum.Year = Jahr;
}

void DruckSetzeDatum(const TDruckSeite &Eintrag)
{
    DruckSetzeDatum(Eintrag.Woche, Eintrag.Monat, Eintrag.Jahr);
}

// The entry stores the global date as it is now, so DruckSetzeDatum has to be called before. Seite
// may be null; BuchFolge uses that for pages whose side is not known yet.
void AddDruckSeite(TDruckSeiten &Liste, const QString &Titel, TKalenderSeite *Seite)
{
    const TCurrentDate &datum = CurrentDate();
    Liste.push_back({Titel, Seite, datum.Week, datum.Month, datum.Year});
}

QString SeitenTitel(int32_t Nummer)
{
    return QStringLiteral("Seite ") + QString::number(Nummer);
}

// The key of a month is made from its first day, the key of a week below from the day the week
// begins.
int64_t MonatsSchluessel(int32_t Monat, int32_t Jahr)
{
    return TKalenderZeitraum::DruckSeitenID(QDate(Jahr, Monat, 1));
}

int64_t WochenSchluessel(int32_t Woche, int32_t Jahr)
{
    return TKalenderZeitraum::DruckSeitenID(KalenderWocheBeginn(Woche, Jahr));
}

// The fourth day decides, so a week belongs to the month that holds at least four of its days. A
// week that begins on 29 April gives 2 May and counts as May.
int32_t MonatDerWoche(int32_t Woche, int32_t Jahr)
{
    return KalenderWocheBeginn(Woche, Jahr).addDays(3).month();
}

// The run's callbacks for status and progress are optional, so this helper and the two below test
// before they call.
void DruckStatus(const TDruckLauf &Lauf, const QString &Text)
{
    if (Lauf.ShowStatus)
        Lauf.ShowStatus(Text);
}

void StartProgress(const TDruckLauf &Lauf, int32_t Maximum)
{
    if (Lauf.StartProgress)
        Lauf.StartProgress(Maximum);
}

void ProgressStep(const TDruckLauf &Lauf)
{
    if (Lauf.StepProgress)
        Lauf.StepProgress();
}

// Moves the progress on by one as well, so it is called once per calendar page and not once per
// sheet.
void SeitenStatus(const TDruckLauf &Lauf, const QString &Titel)
{
    DruckStatus(Lauf, QStringLiteral("Drucke \"") + Titel + QStringLiteral("\"..."));
    ProgressStep(Lauf);
}

// One print job of a run. It starts with the first sheet that is painted, so that a run whose
// pages are all left out sends no empty job.
class TDruckLaufAuftrag
{
public:
    TDruckLaufAuftrag(const TDruckLauf &Lauf, const QString &Titel, bool Duplex)
        : FLauf(Lauf)
        , FTitel(Titel)
        , FDuplex(Duplex)
    {
    }
    // Before a sheet of the run's own job; single jobs begin per sheet.
    void VorBlatt()
    {
        // Does nothing while a job is open, so it can be called before each sheet.
        if (FLauf.Dialog.FDruckeEinzeln || FLauf.Drucker.Printing())
            return;
        FLauf.Drucker.BeginDoc(FTitel, FDuplex);
    }
    // Deliberately not done by a destructor: a run that ends by an exception does not get here,
    // and TDruckLaufWaechter aborts the open job instead of finishing it.
    void Ende()
    {
        if (!FLauf.Dialog.FDruckeEinzeln && FLauf.Drucker.Printing())
            FLauf.Drucker.EndDoc();
    }

private:
    const TDruckLauf &FLauf;
    QString FTitel;
    bool FDuplex;
};

// Opens a job only when each page or sheet is its own job; in the other case VorBlatt does it.
// Calling both one after the other therefore starts exactly one. BlattEnde is the counterpart and
// has to follow.
void BeginEinzelAuftrag(const TDruckLauf &Lauf, const QString &Titel, bool Duplex)
{
    if (Lauf.Dialog.FDruckeEinzeln)
        Lauf.Drucker.BeginDoc(Titel, Duplex);
}

// Ends the sheet: the job of a single sheet ends, else the next sheet starts only when something
// is drawn on it.
void BlattEnde(const TDruckLauf &Lauf)
{
    if (Lauf.Dialog.FDruckeEinzeln)
        Lauf.Drucker.EndDoc();
    else
        Lauf.Drucker.NewPage(false);
}

// A surface on the printer's sheet in tenths of a millimetre.
void DruckZehntelMillimeter(TMyGraphics &Graphics)
{
    // Afterwards one unit is 0.1 mm, the unit of the sheet and page sizes: an A4 sheet measures
    // 2100 by 2970.
    Graphics.SetPageUnit(UnitMillimeter);
    Graphics.SetFaktor(0.1f);
    Graphics.SetPageScale(0.1f);
}

// Turns the whole surface by 180 degrees within a rectangle: what was at its top left is at its
// bottom right.
void DruckDrehen(TMyGraphics &Graphics, float Breite, float Hoehe)
{
    // The shift has to come before the mirroring. On a sheet of 2100 by 2970 the point (100, 200)
    // then lands at (2000, 2770); the other way round everything would lie off the sheet.
    Graphics.TranslateTransform(Breite, Hoehe);
    Graphics.ScaleTransform(-1, -1);
}

// Paints one layout page onto the current sheet. The page's fields and background share the
// page's origin, so the surface is moved to the page's place and the page's rectangles stay at
// that origin.
void PaintDruckSeite(const TDruckLauf &Lauf,
                     TKalenderSeite *Seite,
                     TGPRectF Rect,
                     bool Drehen,
                     float OffsetX,
                     float OffsetY,
                     bool Schnittmarken,
                     bool Zentrieren,
                     bool Loeschen)
{
    // Loeschen clears the surface, so with several pages on a sheet only the first may pass true;
    // otherwise each page would wipe out the ones before it.
    TMyGraphics graphics(Lauf.Drucker, Loeschen);
    DruckZehntelMillimeter(graphics);
    const float blattB = float(Lauf.Drucker.SheetWidth());
    const float blattH = float(Lauf.Drucker.SheetHeight());
    // Centred as soon as the sheet is larger in one direction. A page of 2100 by 2970 on a sheet
    // of 2970 by 4200 moves by 435 and 615. These values replace the offsets passed in.
    const bool zentriert = Zentrieren && (blattB > Rect.Width || blattH > Rect.Height);
    // Turned before the page is moved, so the page's place on the sheet turns along with it.
    if (Drehen)
        DruckDrehen(graphics, blattB, blattH);
    float dx = OffsetX;
    float dy = OffsetY;
    if (zentriert) {
        dx = (blattB - Rect.Width) / 2;
        dy = (blattH - Rect.Height) / 2;
    }
    if (Seite) {
        // The shift ends with this block, because the crop marks are drawn in the coordinates of
        // the sheet. That is why a centred Rect gets the shift added below. Without a page its
        // place stays empty, but the marks can still be drawn.
        const TGPGraphicsStateKeeper zustand(graphics);
        graphics.TranslateTransform(dx, dy);
        PaintSeitenInhalt(graphics, *Seite);
    }
    if (zentriert) {
        Rect.X += dx;
        Rect.Y += dy;
    }
    if (Schnittmarken && Lauf.Layout.FSchnittmarken)
        Lauf.Layout.PrintSchnittmarken(&graphics, Rect, zentriert);
}

void DruckeEinzelSeite(const TDruckLauf &Lauf,
                       TDruckLaufAuftrag &Auftrag,
                       TKalenderSeite *Seite,
                       const TGPRectF &Rect,
                       const QString &Titel)
{
    SeitenStatus(Lauf, Titel);
    BeginEinzelAuftrag(Lauf, Titel, false);
    Auftrag.VorBlatt();
    PaintDruckSeite(Lauf, Seite, Rect, false, 0, 0, true, true, true);
    BlattEnde(Lauf);
}

// Paints the same page two or four times, moved by one sheet each time so that another part of it
// lies on the paper. With four sheets the order is top left, top right, bottom left, bottom right.
// All parts belong to one job and count as one step of progress.
void DruckeGrosseSeite(const TDruckLauf &Lauf,
                       TDruckLaufAuftrag &Auftrag,
                       TKalenderSeite *Seite,
                       const TGPRectF &Rect,
                       const QString &Titel,
                       bool VierBlaetter,
                       float OffsetX,
                       float OffsetY)
{
    SeitenStatus(Lauf, Titel);
    BeginEinzelAuftrag(Lauf, Titel, false);
    Auftrag.VorBlatt();
    const auto teil = [&](float x, float y) {
        PaintDruckSeite(Lauf, Seite, Rect, false, x, y, true, true, true);
    };
    teil(0, 0);
    Lauf.Drucker.NewPage(true);
    if (VierBlaetter) {
        teil(OffsetX, 0);
        Lauf.Drucker.NewPage(true);
        teil(0, OffsetY);
        Lauf.Drucker.NewPage(true);
    }
    teil(OffsetX, OffsetY);
    BlattEnde(Lauf);
}

// Fills one sheet row by row from Liste[Index] on and leaves Index at the first page not yet
// printed. Index must be inside the list on entry, because the title of that page names the job.
// The last sheet may stay partly empty.
void DruckeMehrereSeiten(const TDruckLauf &Lauf,
                         TDruckLaufAuftrag &Auftrag,
                         const TDruckSeiten &Liste,
                         const TGPSizeF &Zelle,
                         const TBlattRaster &Raster,
                         size_t &Index)
{
    BeginEinzelAuftrag(Lauf, Liste[Index].Titel, false);
    Auftrag.VorBlatt();
    bool erste = true;
    for (int32_t i = 0; i < Raster.Zeilen && Index < Liste.size(); ++i)
        for (int32_t j = 0; j < Raster.Spalten && Index < Liste.size(); ++j) {
            const TDruckSeite &eintrag = Liste[Index];
            SeitenStatus(Lauf, eintrag.Titel);
            DruckSetzeDatum(eintrag);
            // The place goes in twice: as the offset that moves the page's content and as the
            // corner of the rectangle for the crop marks.
            const float x = j * Zelle.Width;
            const float y = i * Zelle.Height;
            const TGPRectF rect {x, y, Lauf.Layout.FBreite, Lauf.Layout.FHoehe};
            PaintDruckSeite(Lauf, eintrag.Seite, rect, false, x, y, true, false, erste);
            erste = false;
            ++Index;
        }
    BlattEnde(Lauf);
}

// The raster of pages on the printer's sheet; a page larger than the sheet is refused before
// anything is printed.
TBlattRaster PruefeRaster(const TDruckLauf &Lauf)
{
    const TBlattRaster raster = BlattRaster(Lauf.Drucker.SheetWidth(), Lauf.Drucker.SheetHeight(),
                                            Lauf.Layout.FBreite, Lauf.Layout.FHoehe);
    // A page of 297 mm on a sheet of 210 mm gives 210 / 297 = 0 columns and ends here, with both
    // format names in the message.
    if (raster.Spalten <= 0 || raster.Zeilen <= 0)
        throw EDruckFormat(MsgFormatErrorText(
            QString::fromUtf8(SheetSizeNames[size_t(Lauf.Layout.KalenderFormatZuBlattFormat())]),
            QString::fromUtf8(SheetSizeNames[size_t(Lauf.Drucker.SheetSize())])));
    return raster;
}

// Several pages on one sheet, in the order of the queue.
void DruckeSeitenRaster(const TDruckLauf &Lauf, const TDruckSeiten &Liste, const QString &Auftrag)
{
    const TBlattRaster raster = PruefeRaster(Lauf);
    StartProgress(Lauf, int32_t(Liste.size()));
    // The sheet is divided evenly, so room left over is spread between the pages: a sheet 4200
    // wide with two columns gives cells of 2100, even if the pages are only 2000 wide.
    const TGPSizeF zelle {float(Lauf.Drucker.SheetWidth() / raster.Spalten),
                          float(Lauf.Drucker.SheetHeight() / raster.Zeilen)};
    TDruckLaufAuftrag auftrag(Lauf, Auftrag, false);
    size_t index = 0;
    // PruefeRaster has made sure of at least one row and column, so each call moves index on and
    // the loop ends.
    while (index < Liste.size())
        DruckeMehrereSeiten(Lauf, auftrag, Liste, zelle, raster, index);
    auftrag.Ende();
}

// Pages one by one: over two or four sheets each, or one page per sheet in Rect (the page,
// centred, for months; the sheet for weeks).
void DruckeSeitenFolge(const TDruckLauf &Lauf,
                       const TDruckSeiten &Liste,
                       const QString &Auftrag,
                       const TGPRectF &SeitenRect)
{
    // A value below 1 means that a page needs several sheets: 0.5 stands for two and 0.25 for
    // four.
    const float seitenProBlatt = Lauf.Layout.SeitenProBlatt();
    const int32_t anzahl = Lauf.Dialog.FAnzBlaetter;
    TDruckLaufAuftrag auftrag(Lauf, Auftrag, false);
    if (seitenProBlatt < 1) {
        const bool vier = seitenProBlatt <= 0.25f;
        // FAnzBlaetter counts sheets, but progress advances once per page: 48 sheets at four per
        // page make 12 steps.
        StartProgress(Lauf, vier ? anzahl / 4 : anzahl / 2);
        const float blattB = float(Lauf.Drucker.SheetWidth());
        const float blattH = float(Lauf.Drucker.SheetHeight());
        float offsetX = -blattB;
        float offsetY = -blattH;
        // With two sheets the parts lie side by side or one above the other. An A3 page in
        // portrait covers two landscape A4 sheets stacked, so only the vertical offset stays; a
        // landscape A3 page covers two portrait sheets side by side and keeps the horizontal one.
        if (!vier) {
            if (Lauf.Drucker.Orientation() == poLandscape)
                offsetX = 0;
            else
                offsetY = 0;
        }
        // The rectangle passed here is exactly the sheet, so PaintDruckSeite does not centre and
        // the offsets of the parts remain in force.
        for (const TDruckSeite &eintrag : Liste) {
            DruckSetzeDatum(eintrag);
            DruckeGrosseSeite(Lauf, auftrag, eintrag.Seite, {0, 0, blattB, blattH}, eintrag.Titel,
                              vier, offsetX, offsetY);
        }
    } else {
        StartProgress(Lauf, anzahl);
        for (const TDruckSeite &eintrag : Liste) {
            DruckSetzeDatum(eintrag);
            DruckeEinzelSeite(Lauf, auftrag, eintrag.Seite, SeitenRect, eintrag.Titel);
        }
    }
    auftrag.Ende();
}

void Drucke(const TDruckLauf &Lauf,
            const TDruckSeiten &Liste,
            const QString &Auftrag,
            const TGPRectF &SeitenRect)
{
    // A value of exactly 1 goes to the page by page routine, which also handles pages spread over
    // several sheets.
    if (Lauf.Layout.SeitenProBlatt() > 1)
        DruckeSeitenRaster(Lauf, Liste, Auftrag);
    else
        DruckeSeitenFolge(Lauf, Liste, Auftrag, SeitenRect);
}

} // namespace

bool SonderseiteGewuenscht(const TDruckAuswahl &Lauf)
{
    return Lauf.Layout.Sonderseite()
        && Lauf.Dialog.DruckeSonderseite(Lauf.Layout, DruckSeiteSonder);
}

bool TitelseiteGewuenscht(const TDruckAuswahl &Lauf)
{
    return Lauf.Layout.Titelseite() && Lauf.Dialog.DruckeTitelseite(Lauf.Layout);
}


// The periods of the print range from its start on. Stepping backwards from the end is left
// out: with several months per page the last month of the range is no page's first month, and
// a reversed run has to show exactly the pages of the normal one.
std::vector<TDruckPeriode> DruckPerioden(const TDruckAuswahl &Lauf)
{
    TKalenderZeitraum &zeitraum = Lauf.Layout.Zeitraum();
    std::vector<TDruckPeriode> perioden;
    if (zeitraum.BasisIstMonat()) {
        int32_t monat = zeitraum.FDruStartMonat;
        int32_t jahr = zeitraum.FDruStartJahr;
        // The first period is stored before the end is tested, so the list has at least one entry.
        // KalenderFolge relies on this when it reads front() and back(). The step functions return
        // true once the range is used up.
        do
            perioden.push_back({CurrentDate().Week, monat, jahr, MonatsSchluessel(monat, jahr)});
        while (!zeitraum.NextPrintMonth(monat, jahr));
        return perioden;
    }
    int32_t woche = zeitraum.StartWoche();
    int32_t jahr = zeitraum.StartJahr();
    int32_t monat = MonatDerWoche(woche, jahr);
    zeitraum.BeginWeekPrint();
    do
        perioden.push_back({woche, monat, jahr, WochenSchluessel(woche, jahr)});
    while (!zeitraum.NextWeek(woche, jahr, monat));
    return perioden;
}

// The pages of a flip or overview calendar in print order. Months number their pages by the
// period, so that a reversed run counts down; weeks count up in print order. Every period counts,
// also one not printed.
TDruckSeiten KalenderFolge(const TDruckAuswahl &Lauf, bool Umgekehrt)
{
    const TLayoutKalender &layout = Lauf.Layout;
    const bool monate = layout.Zeitraum().BasisIstMonat();
    const std::vector<TDruckPeriode> perioden = DruckPerioden(Lauf);
    // Asked once before the loop; where the page goes is settled separately by sonderAmAnfang, so
    // that it enters the queue at one end only.
    const bool sonder = SonderseiteGewuenscht(Lauf);
    // Weeks put the special page after the periods whatever the layout says.
    const bool sonderAmAnfang = monate && layout.Zeitraum().FSonderLage == slAnfang;
    TDruckSeiten liste;
    const auto setze = [](const TDruckPeriode &periode) {
        DruckSetzeDatum(periode.Woche, periode.Monat, periode.Jahr);
    };
    const auto titel = [&] {
        if (TitelseiteGewuenscht(Lauf))
            AddDruckSeite(liste, QStringLiteral("Titelseite"), layout.Titelseite());
    };
    const auto sonderseite = [&](bool amAnfang) {
        if (sonder && sonderAmAnfang == amAnfang)
            AddDruckSeite(liste, QStringLiteral("Sonderseite"), layout.Sonderseite());
    };
    const auto periode = [&](size_t i) {
        const TDruckPeriode &p = perioden[i];
        // The date is set even if the period is not printed. Title and special page take over the
        // date that is current when they are added, so they show the first or last period although
        // its own page is left out.
        setze(p);
        if (!Lauf.Dialog.DruckeSeite(p.Schluessel))
            return;
        // Numbers follow the position in the range: if the second of three periods is not printed,
        // the pages are called 1 and 3. In a reversed run of 52 weeks the last week comes first
        // and gets 52 - 52 + 1 = 1, while months keep n.
        const int32_t n = int32_t(i) + 1;
        if (monate)
            AddDruckSeite(liste, SeitenTitel(n), GetDruckSeite(layout, n, p.Monat, p.Jahr));
        else
            AddDruckSeite(liste, SeitenTitel(Umgekehrt ? int32_t(perioden.size()) - n + 1 : n),
                          layout.GetKalenderSeite(0));
    };
    if (!Umgekehrt) {
        setze(perioden.front());
        titel();
        sonderseite(true);
        for (size_t i = 0; i < perioden.size(); ++i)
            periode(i);
        sonderseite(false);
        return liste;
    }
    // Mirrors the order above, including the dates: the closing special page gets the last period,
    // and the title page, added after period 0, the first one.
    setze(perioden.back());
    sonderseite(false);
    // The index is tested and then lowered, so the body runs down to 0 without an unsigned value
    // wrapping around inside it.
    for (size_t i = perioden.size(); i-- > 0;)
        periode(i);
    sonderseite(true);
    titel();
    return liste;
}

// The queue of a book calendar: entries without a page take the front or back page by side.
TDruckSeiten BuchFolge(const TDruckAuswahl &Lauf)
{
    TLayoutKalender &layout = Lauf.Layout;
    TKalenderZeitraum &zeitraum = layout.Zeitraum();
    const bool monate = zeitraum.BasisIstMonat();
    int32_t monat = zeitraum.StartMonat();
    int32_t jahr = zeitraum.StartJahr();
    int32_t woche = zeitraum.StartWoche();
    // A week based range takes its first month from the start week. In a month based one the week
    // stays at its start value throughout.
    if (!monate) {
        zeitraum.BeginWeekPrint();
        monat = MonatDerWoche(woche, jahr);
    }
    const auto setze = [&] {
        DruckSetzeDatum(woche, monat, jahr);
    };
    // Moves to the next period and sets the date right away, so that an entry added afterwards
    // stores the new one. True means the range has ended.
    const auto weiter = [&] {
        const bool ende
            = monate ? zeitraum.NextMonth(monat, jahr) : zeitraum.NextWeek(woche, jahr, monat);
        setze();
        return ende;
    };
    const auto schluessel = [&] {
        return monate ? MonatsSchluessel(monat, jahr) : WochenSchluessel(woche, jahr);
    };
    setze();
    TDruckSeiten liste;
    int32_t a = 1;
    // The title page takes the front of the first sheet and page 1 its back, so the pairs below go
    // on with page 2. A range of a single period ends here.
    if (TitelseiteGewuenscht(Lauf)) {
        AddDruckSeite(liste, QStringLiteral("Titelseite"), layout.Titelseite());
        AddDruckSeite(liste, SeitenTitel(1), nullptr);
        if (weiter())
            return liste;
        a = 2;
    }
    for (;;) {
        // A period left out uses up no page number and no place in the queue, so fronts stay at
        // even positions and backs at odd ones.
        if (!Lauf.Dialog.DruckeSeite(schluessel())) {
            if (weiter())
                break;
            continue;
        }
        AddDruckSeite(liste, SeitenTitel(a), nullptr);
        // The range has ended on a front, which leaves its back free for the special page. With a
        // title page and twelve months, page 12 is such a front, and the queue has 14 entries on 7
        // sheets if the special page is wanted.
        if (weiter()) {
            if (SonderseiteGewuenscht(Lauf))
                AddDruckSeite(liste, QStringLiteral("Sonderseite"), layout.Sonderseite());
            break;
        }
        // The following period goes on the back without a test of its own: the key of the front
        // decides for both sides.
        AddDruckSeite(liste, SeitenTitel(a + 1), nullptr);
        a += 2;
        if (weiter())
            break;
    }
    return liste;
}

namespace {

// How many pages fit on the sheet, and the top left corner of the whole block of pages centred on
// it, in tenths of a millimetre.
struct TBuchGeometrie
{
    TBlattRaster Raster;
    float Links = 0;
    float Oben = 0;
};

// One side of a book calendar's sheet from every second entry of the queue.
void DruckeBuchSeite(const TDruckLauf &Lauf,
                     TDruckLaufAuftrag &Auftrag,
                     const TDruckSeiten &Liste,
                     const TBuchGeometrie &Geometrie,
                     bool Schnittmarken,
                     bool Drehen,
                     bool Rueckseite,
                     size_t &Index)
{
    // With an odd number of entries the last back can have nothing to show; it returns before a
    // job or a sheet is started.
    if (Index >= Liste.size())
        return;
    BeginEinzelAuftrag(Lauf, Liste[Index].Titel, Lauf.Dialog.FDuplexDruck);
    Auftrag.VorBlatt();
    const TLayoutKalender &layout = Lauf.Layout;
    // Stands in for entries without a page: layout page 0 for fronts and page 1 for backs, or page
    // 0 for both if there is no second one.
    TKalenderSeite *seiteDerSeite = layout.GetKalenderSeite(Rueckseite ? 1 : 0);
    if (!seiteDerSeite)
        seiteDerSeite = layout.GetKalenderSeite(0);
    const TBlattRaster &raster = Geometrie.Raster;
    bool erste = true;
    for (int32_t i = 0; i < raster.Zeilen && Index < Liste.size(); ++i)
        for (int32_t j = 0; j < raster.Spalten && Index < Liste.size(); ++j) {
            const TDruckSeite &eintrag = Liste[Index];
            // Backs fill each row from right to left, so that every page lies behind its front
            // once the sheet is turned sideways. With two columns the entries 0 and 2 stand in
            // columns 0 and 1, their backs 1 and 3 in columns 1 and 0.
            const int32_t spalte = Rueckseite ? raster.Spalten - 1 - j : j;
            const float x = Geometrie.Links + spalte * layout.FBreite;
            const float y = Geometrie.Oben + i * layout.FHoehe;
            SeitenStatus(Lauf, eintrag.Titel);
            DruckSetzeDatum(eintrag);
            PaintDruckSeite(Lauf, eintrag.Seite ? eintrag.Seite : seiteDerSeite,
                            {x, y, layout.FBreite, layout.FHoehe}, Drehen, x, y, Schnittmarken,
                            false, erste);
            erste = false;
            // Two steps keep the index on its own side of the paper: fronts are 0, 2, 4 and backs
            // 1, 3, 5.
            Index += 2;
        }
    BlattEnde(Lauf);
}

// The callback answers true to stop. Without one there is nobody to have the stack turned, so the
// backs count as refused.
bool RueckseitenAbgelehnt(const TDruckLauf &Lauf, bool Drehen)
{
    return !Lauf.DruckeRueckseiten || Lauf.DruckeRueckseiten(Drehen);
}

} // namespace

namespace {

// Flip and overview calendars; one page per sheet is centred in Rect.
void DruckeKlappOderUebersicht(const TDruckLauf &Lauf, const TGPRectF &SeitenRect)
{
    const bool klapp = Lauf.Layout.Zeitraum().FKalenderArt == kaKlappKalender;
    DruckStatus(Lauf,
                klapp ? QStringLiteral("Drucken des Klappkalenders ...")
                      : QStringLiteral("Drucken der Übersicht ..."));
    const QString auftrag = klapp ? QStringLiteral("Klappkalender") : QStringLiteral("Übersicht");
    // Reversed order does not apply when several pages share a sheet.
    const bool mehrere = Lauf.Layout.SeitenProBlatt() > 1;
    // Checked before the queue is built, so a page too large for the sheet ends the run before the
    // shown date changes or any progress starts.
    if (mehrere)
        PruefeRaster(Lauf);
    const TDruckSeiten liste = KalenderFolge(Lauf, Lauf.Dialog.FUmgekehrt && !mehrere);
    Drucke(Lauf, liste, auftrag, SeitenRect);
}

} // namespace

void DruckeKalenderMonate(const TDruckLauf &Lauf)
{
    DruckeKlappOderUebersicht(Lauf, Lauf.Layout.GetPageRect());
}

// A week's page goes to the sheet's origin, not centred.
void DruckeKalenderWochen(const TDruckLauf &Lauf)
{
    DruckeKlappOderUebersicht(
        Lauf, {0, 0, float(Lauf.Drucker.SheetWidth()), float(Lauf.Drucker.SheetHeight())});
}

void DruckeBuchKalender(const TDruckLauf &Lauf)
{
    DruckStatus(Lauf, QStringLiteral("Drucken des Buchkalenders ..."));
    TBuchGeometrie geometrie;
    geometrie.Raster = PruefeRaster(Lauf);
    const TDruckSeiten liste = BuchFolge(Lauf);
    const TLayoutKalender &layout = Lauf.Layout;
    // Equal margins on both sides are what makes the mirrored backs meet their fronts. Two pages
    // 2000 wide on a sheet of 4200 leave (4200 - 4000) / 2 = 100 on the left.
    geometrie.Links = (Lauf.Drucker.SheetWidth() - geometrie.Raster.Spalten * layout.FBreite) / 2;
    geometrie.Oben = (Lauf.Drucker.SheetHeight() - geometrie.Raster.Zeilen * layout.FHoehe) / 2;
    StartProgress(Lauf, int32_t(liste.size()));
    const TDruckDialogWerte &dialog = Lauf.Dialog;
    if (dialog.FDuplexDruck) {
        const bool drehen = layout.GetKalSeitenOrientation() != Lauf.Drucker.Orientation();
        TDruckLaufAuftrag auftrag(Lauf, QStringLiteral("Buchkalender"), true);
        size_t index = 0;
        while (index < liste.size()) {
            // Taken before the front is printed, because that call moves index on. With two pages
            // per side the front uses 0 and 2 and leaves index at 4, while the back uses 1 and 3.
            size_t rueck = index + 1;
            // In all the ways of printing below, crop marks are asked for on the backs and not on
            // the fronts.
            DruckeBuchSeite(Lauf, auftrag, liste, geometrie, false, false, false, index);
            DruckeBuchSeite(Lauf, auftrag, liste, geometrie, true, drehen, true, rueck);
        }
        auftrag.Ende();
        return;
    }
    if (dialog.FVorderseiten) {
        TDruckLaufAuftrag auftrag(Lauf, QStringLiteral("Buchkalender: Vorderseiten"), false);
        for (size_t index = 0; index < liste.size();)
            DruckeBuchSeite(Lauf, auftrag, liste, geometrie, false, false, false, index);
        auftrag.Ende();
        // Asked only if both sides are printed in this run, after the job with the fronts has
        // ended, so that the stack can be turned. A refusal skips the backs.
        if (dialog.FRueckseiten && RueckseitenAbgelehnt(Lauf, true))
            return;
    }
    if (dialog.FRueckseiten) {
        TDruckLaufAuftrag auftrag(Lauf, QStringLiteral("Buchkalender: Rückseiten"), false);
        // Starts at the first back. A queue with a single entry has none, and no job is opened.
        for (size_t index = 1; index < liste.size();)
            DruckeBuchSeite(Lauf, auftrag, liste, geometrie, true, false, true, index);
        auftrag.Ende();
    }
}

// ---- Booklets
// ------------------------------------------------------------------------------------

// The booklet pages in booklet order.
std::vector<int32_t> HeftFolge(THeftKalType Typ)
{
    // Gives 14 entries: the title, twelve months and the special page, which stands before month
    // 1, before month 7 or at the end. The months count from the start of the calendar.
    std::vector<int32_t> folge {HeftTitel};
    for (int32_t monat = 1; monat <= 12; ++monat) {
        if ((Typ == hktAnfang && monat == 1) || (Typ == hktMitte && monat == 7))
            folge.push_back(HeftSonder);
        folge.push_back(monat);
    }
    if (Typ == hktEnde)
        folge.push_back(HeftSonder);
    return folge;
}

std::vector<THeftBlatt> HeftBlaetter(THeftKalType Typ, bool ZweiBlaetterProSeite)
{
    std::vector<THeftBlatt> blaetter;
    // Each page is spread over two sheets. A sheet carries the lower half of its own page in front
    // and the upper half of the next page on its back, so turning it over completes that next
    // page. The back of the last sheet returns to the title.
    if (ZweiBlaetterProSeite) {
        const std::vector<int32_t> folge = HeftFolge(Typ);
        for (size_t i = 0; i < folge.size(); ++i) {
            const int32_t naechste = i + 1 < folge.size() ? folge[i + 1] : HeftTitel;
            blaetter.push_back({folge[i], {folge[i], folge[i]}, {naechste, naechste}});
        }
        return blaetter;
    }
    // Folded across the middle, each sheet carries the pages from both ends of the booklet.
    switch (Typ) {
    // In each pair the first number is the page whose upper half is painted, the second the page
    // for the lower half. Here 0 is the title and 13 the special page. The back of the first sheet
    // has the upper half of 13, and the front of the second its lower half, so both together show
    // page 13 in the open booklet. The key of a sheet is the first number of its front.
    case hktAnfang:
        return {{0, {0, 0}, {13, 12}}, {12, {12, 13}, {1, 11}}, {11, {11, 1}, {2, 10}},
                {10, {10, 2}, {3, 9}}, {9, {9, 3}, {4, 8}},     {8, {8, 4}, {5, 7}},
                {7, {7, 5}, {6, 6}}};
    // The special page is the middle of the booklet, so the innermost sheet carries both of its
    // halves on one side.
    case hktMitte:
        return {{0, {0, 0}, {1, 12}},  {12, {12, 1}, {2, 11}}, {11, {11, 2}, {3, 10}},
                {10, {10, 3}, {4, 9}}, {9, {9, 4}, {5, 8}},    {8, {8, 5}, {6, 7}},
                {7, {7, 6}, {13, 13}}};
    case hktEnde:
        return {{0, {0, 0}, {1, 13}},   {13, {13, 1}, {2, 12}}, {12, {12, 2}, {3, 11}},
                {11, {11, 3}, {4, 10}}, {10, {10, 4}, {5, 9}},  {9, {9, 5}, {6, 8}},
                {8, {8, 6}, {7, 7}}};
    }
    return blaetter;
}

// Also sets the global date to the page's month, so the page has to be painted before the next one
// is looked up. Title and special page show the start month. For the others p = 1 is the start
// month itself, and with a start in October p = 4 is January. The result can be null.
TKalenderSeite *HeftSeiteVon(const TLayoutKalender &Layout, int32_t p)
{
    const TKalenderZeitraum &zeitraum = Layout.Zeitraum();
    if (p == HeftTitel || p == HeftSonder) {
        DruckSetzeDatum(CurrentDate().Week, zeitraum.StartMonat(), zeitraum.StartJahr());
        return p == HeftTitel ? Layout.Titelseite() : Layout.Sonderseite();
    }
    SetMonthYear(zeitraum.StartMonat(), zeitraum.StartJahr(), p - 1);
    return Layout.GetSeiteVonMonat(CurrentDate().Month, CurrentDate().Year);
}

void PaintHeftHalbeSeite(TMyGraphics &Graphics,
                         TKalenderSeite *Seite,
                         const TGPRectF &Rect,
                         bool Drehen)
{
    if (!Seite)
        return;
    const TGPGraphicsStateKeeper zustand(Graphics);
    // Clipped before the turn, while the coordinates are still those of the sheet.
    Graphics.IntersectClip(Rect);
    if (Drehen) {
        // Turns the half within its own rectangle. With X 0, Y 1485, width 2100 and height 1485,
        // the corner (0, 1485) lands at (2100, 2970), so the half stays in its place but stands on
        // its head.
        Graphics.TranslateTransform(Rect.X + Rect.Width, Rect.Y + Rect.Height);
        Graphics.ScaleTransform(-1, -1);
        Graphics.TranslateTransform(-Rect.X, -Rect.Y);
    }
    PaintSeitenInhalt(Graphics, *Seite);
}

namespace {

// Prints one booklet. The page counter runs on through the whole run, and FAuftrag points to the
// job currently in use, which Drucke has to set before a side is printed.
class THeftDruck
{
public:
    explicit THeftDruck(const TDruckLauf &Lauf)
        : FLauf(Lauf)
        , FLayout(Lauf.Layout)
        , FBlattB(float(Lauf.Drucker.SheetWidth()))
        , FBlattH(float(Lauf.Drucker.SheetHeight()))
    {
    }

    TKalenderSeite *SeiteVon(int32_t p) const { return HeftSeiteVon(FLayout, p); }

    void PaintHalbeSeite(TMyGraphics &Graphics, int32_t p, const TGPRectF &Rect, bool Drehen)
    {
        // Looked up first because this sets the date that the painting below shows. Progress moves
        // on even if the layout lacks the page, so the bar still reaches its end.
        TKalenderSeite *seite = SeiteVon(p);
        ProgressStep(FLauf);
        PaintHeftHalbeSeite(Graphics, seite, Rect, Drehen);
    }

    void PaintUntereHaelfte(TMyGraphics &Graphics, int32_t p)
    {
        TKalenderSeite *seite = SeiteVon(p);
        ProgressStep(FLauf);
        if (!seite)
            return;
        const TGPGraphicsStateKeeper zustand(Graphics);
        Graphics.TranslateTransform(0, -FBlattH);
        Graphics.IntersectClip(TGPRectF {0, FBlattH, FBlattB, FBlattH});
        PaintSeitenInhalt(Graphics, *seite);
    }

    void PaintObereHaelfte(TMyGraphics &Graphics, int32_t p, bool Drehen)
    {
        TKalenderSeite *seite = SeiteVon(p);
        ProgressStep(FLauf);
        if (!seite)
            return;
        const TGPGraphicsStateKeeper zustand(Graphics);
        // Both callers turn the half only for the title. The clip covers the whole sheet, so it is
        // the same area turned or not.
        if (Drehen)
            DruckDrehen(Graphics, FBlattB, FBlattH);
        Graphics.IntersectClip(TGPRectF {0, 0, FBlattB, FBlattH});
        PaintSeitenInhalt(Graphics, *seite);
    }

    void PaintHeftSeite(TMyGraphics &Graphics, int32_t a, int32_t b, bool Drehen)
    {
        TGPRectF rect = FLayout.GetPageRect();
        const bool zentriert = FBlattB > rect.Width || FBlattH > rect.Height;
        const float dx = zentriert ? (FBlattB - rect.Width) / 2 : 0;
        const float dy = zentriert ? (FBlattH - rect.Height) / 2 : 0;
        // Not undone here: the crop marks have to turn with the page, and the surface is used for
        // this side only.
        if (Drehen)
            DruckDrehen(Graphics, FBlattB, FBlattH);
        {
            const TGPGraphicsStateKeeper zustand(Graphics);
            Graphics.TranslateTransform(dx, dy);
            PaintHalbeSeite(Graphics, b, FLayout.SeitenHaelfteUnten(), false);
            // The upper half of the title is turned, so on the outer sheet with the title on both
            // halves each reads upright once the sheet is folded.
            PaintHalbeSeite(Graphics, a, FLayout.SeitenHaelfteOben(), a == HeftTitel);
        }
        if (FLayout.FSchnittmarken) {
            rect.X += dx;
            rect.Y += dy;
            FLayout.PrintSchnittmarken(&Graphics, rect, zentriert);
        }
    }

    // One side of a sheet: status, its own job with single jobs, a cleared surface.
    template<typename Maler>
    void Seite(bool Duplex, bool ErsteSeite, bool LetzteSeite, Maler &&maler)
    {
        const QString titel = SeitenTitel(FSeitenZaehler);
        DruckStatus(FLauf, QStringLiteral("Drucke \"") + titel + QStringLiteral("\" ..."));
        // In a two-sided run only the front opens the single job and only the back closes it, so
        // both sides stay in one job.
        if (ErsteSeite)
            BeginEinzelAuftrag(FLauf, titel, Duplex);
        FAuftrag->VorBlatt();
        {
            // The block ends the surface before the sheet is finished below; drawing has to be
            // complete before NewPage or EndDoc.
            TMyGraphics graphics(FLauf.Drucker, true);
            DruckZehntelMillimeter(graphics);
            maler(graphics);
        }
        ++FSeitenZaehler;
        if (LetzteSeite)
            BlattEnde(FLauf);
        else
            FLauf.Drucker.NewPage(true);
    }

    void DruckeVorderseite(const THeftBlatt &Blatt, bool Zwei)
    {
        Seite(false, true, true, [&](TMyGraphics &g) {
            if (Zwei)
                PaintUntereHaelfte(g, Blatt.Vorne[0]);
            else
                PaintHeftSeite(g, Blatt.Vorne[0], Blatt.Vorne[1], false);
        });
    }

    // Gedreht applies to folded sheets only; with two sheets per page just the title is turned.
    void DruckeRueckseite(const THeftBlatt &Blatt, bool Zwei, bool Gedreht)
    {
        Seite(false, true, true, [&](TMyGraphics &g) {
            if (Zwei)
                PaintObereHaelfte(g, Blatt.Hinten[0], Blatt.Hinten[0] == HeftTitel);
            else
                PaintHeftSeite(g, Blatt.Hinten[0], Blatt.Hinten[1], Gedreht);
        });
    }

    void DruckeDuplex(const THeftBlatt &Blatt, bool Zwei)
    {
        Seite(true, true, false, [&](TMyGraphics &g) {
            if (Zwei)
                PaintUntereHaelfte(g, Blatt.Vorne[0]);
            else
                PaintHeftSeite(g, Blatt.Vorne[0], Blatt.Vorne[1], false);
        });
        // The printer turns the sheet over itself, so the back of a folded sheet is painted
        // rotated by 180 degrees, unlike the backs printed after the stack was turned by hand.
        Seite(true, false, true, [&](TMyGraphics &g) {
            if (Zwei)
                PaintObereHaelfte(g, Blatt.Hinten[0], Blatt.Hinten[0] == HeftTitel);
            else
                PaintHeftSeite(g, Blatt.Hinten[0], Blatt.Hinten[1], true);
        });
    }

    void Drucke()
    {
        const TDruckDialogWerte &dialog = FLauf.Dialog;
        DruckStatus(FLauf, QStringLiteral("Drucken des Heftkalenders ..."));
        const TKalenderZeitraum &zeitraum = FLayout.Zeitraum();
        DruckSetzeDatum(CurrentDate().Week, zeitraum.StartMonat(), zeitraum.StartJahr());
        StartProgress(FLauf, dialog.FAnzBlaetter);
        const bool zwei = FLayout.BlaetterProSeite() == 2;
        std::vector<THeftBlatt> blaetter;
        for (const THeftBlatt &blatt : HeftBlaetter(zeitraum.FHeftKalType, zwei))
            if (dialog.DruckeSeite(blatt.Schluessel))
                blaetter.push_back(blatt);
        // Reversed before any job starts, so fronts and backs of separate passes run through the
        // sheets in the same order.
        if (dialog.FUmgekehrt)
            std::reverse(blaetter.begin(), blaetter.end());
        if (dialog.FDuplexDruck) {
            TDruckLaufAuftrag auftrag(FLauf, QStringLiteral("Heftkalender"), true);
            // The job lives only in this block, so the pointer is set anew for each job and must
            // not be used after it.
            FAuftrag = &auftrag;
            for (const THeftBlatt &blatt : blaetter)
                DruckeDuplex(blatt, zwei);
            auftrag.Ende();
            return;
        }
        if (dialog.FVorderseiten) {
            TDruckLaufAuftrag auftrag(FLauf, QStringLiteral("Heftkalender: Vorderseiten"), false);
            FAuftrag = &auftrag;
            for (const THeftBlatt &blatt : blaetter)
                DruckeVorderseite(blatt, zwei);
            auftrag.Ende();
            if (dialog.FRueckseiten && RueckseitenAbgelehnt(FLauf, true))
                return;
        }
        if (dialog.FRueckseiten) {
            TDruckLaufAuftrag auftrag(FLauf, QStringLiteral("Heftkalender: Rückseiten"), false);
            FAuftrag = &auftrag;
            // The user has turned the stack: the backs are printed upright.
            for (const THeftBlatt &blatt : blaetter)
                DruckeRueckseite(blatt, zwei, false);
            auftrag.Ende();
        }
    }

private:
    const TDruckLauf &FLauf;
    const TLayoutKalender &FLayout;
    float FBlattB;
    float FBlattH;
    int32_t FSeitenZaehler = 1;
    TDruckLaufAuftrag *FAuftrag = nullptr;
};

} // namespace

void DruckeHeftKalender(const TDruckLauf &Lauf)
{
    THeftDruck(Lauf).Drucke();
}

// ---- The run
// -------------------------------------------------------------------------------------

namespace {

// Puts back what a run changes, also when it ends by an error: the shown date, the pages'
// rectangles, the output flags, and a job left open is aborted.
class TDruckLaufWaechter
{
public:
    // The date and the output flag are saved in the initialisers, before the body changes the
    // flag. The rectangles are put back at the start too, so the run begins with the pages at
    // their own origin.
    explicit TDruckLaufWaechter(const TDruckLauf &Lauf)
        : FLauf(Lauf)
        , FDatum(CurrentDate())
        , FAusgabe(AusgabeAktiv())
    {
        SetAusgabeAktiv(true);
        RestoreAllRects(Lauf.Layout);
    }
    ~TDruckLaufWaechter()
    {
        // After a normal run the job has been ended already and nothing is aborted. An error from
        // Abort must not leave the destructor: during the handling of another exception that would
        // end the program.
        if (FLauf.Drucker.Printing()) {
            try {
                FLauf.Drucker.Abort();
            } catch (const Exception &) {
                // The error that ended the run is the one to report.
            }
        }
        CurrentDate() = FDatum;
        RestoreAllRects(FLauf.Layout);
        SetAusgabeAktiv(FAusgabe);
    }
    TDruckLaufWaechter(const TDruckLaufWaechter &) = delete;
    TDruckLaufWaechter &operator=(const TDruckLaufWaechter &) = delete;

private:
    const TDruckLauf &FLauf;
    TCurrentDate FDatum;
    bool FAusgabe;
    // Held as a member, so it lasts exactly as long as the guard and is released after the
    // destructor's body has run.
    TPrintingActiveScope FAusgabeScope;
};

} // namespace

void DruckeKalender(const TDruckLauf &Lauf)
{
    // Needs a name: an unnamed guard would be destroyed at the end of this statement and restore
    // everything before the printing starts.
    const TDruckLaufWaechter waechter(Lauf);
    const TKalenderZeitraum &zeitraum = Lauf.Layout.Zeitraum();
    switch (zeitraum.FKalenderArt) {
    case kaHeftKalender:
        DruckeHeftKalender(Lauf);
        break;
    case kaBuchKalender:
        DruckeBuchKalender(Lauf);
        break;
    // Flip and overview calendars share this branch; only their time base, months or weeks,
    // decides where the page goes on the sheet.
    default:
        if (zeitraum.BasisIstMonat())
            DruckeKalenderMonate(Lauf);
        else
            DruckeKalenderWochen(Lauf);
        break;
    }
}

} // namespace opv
