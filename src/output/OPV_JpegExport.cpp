/*
 * Turns the pages of a calendar layout into JPEG files, one bitmap at a time. ExportiereJpegs puts
 * a guard around the run and picks the routine for the calendar's kind; that routine walks the
 * period and hands page after page to ExportiereSeite, which makes a bitmap, paints it and saves
 * it. The date of a page is not an argument: it travels through the program-wide CurrentDate, so
 * it has to be set before the page is painted. Failures are raised as EInOutError, and the guard
 * then still puts back the date, the rectangles and the output flag.
 */
#include "output/OPV_JpegExport.h"

#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_KalenderStuff.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "graphics/OrvPrinters.h"
#include "output/OPV_Drucken.h"
#include "pictures/BildSchalter.h"

#include <QDir>
#include <QFileInfo>

namespace opv {

// Calling an empty std::function throws std::bad_function_call, so this and the two methods below
// test the callback first. A caller may therefore fill in just the callbacks it wants.
void TExportMelder::Status(const QString &Text) const
{
    if (ShowStatus)
        ShowStatus(Text);
}

void TExportMelder::Start(int32_t Maximum) const
{
    if (StartProgress)
        StartProgress(Maximum);
}

void TExportMelder::Schritt() const
{
    if (StepProgress)
        StepProgress();
}

// The old date and output flag are copied in the initialiser list, before the body changes
// anything. The layout is held by reference and must outlive the guard.
TExportWaechter::TExportWaechter(const TLayoutKalender &Layout)
    : FLayout(Layout)
    , FWoche(CurrentDate().Week)
    , FMonat(CurrentDate().Month)
    , FJahr(CurrentDate().Year)
    , FAusgabe(AusgabeAktiv())
{
    SetAusgabeAktiv(true);
    RestoreAllRects(Layout);
}

// The date goes back first, so RestoreAllRects already runs with the date that was shown before
// the export. The flag returns to its saved value and not simply to false, so a surrounding output
// run stays switched on.
TExportWaechter::~TExportWaechter()
{
    CurrentDate().Week = FWoche;
    CurrentDate().Month = FMonat;
    CurrentDate().Year = FJahr;
    RestoreAllRects(FLayout);
    SetAusgabeAktiv(FAusgabe);
}

// A GDI+ bitmap does not throw when it lacks memory; it reports a status. A width or height of
// zero or less leaves the pointer null, and the null test stands first, so a bad size and a failed
// allocation end in the same message.
std::unique_ptr<TGPBitmap> NeuesExportBild(QSize Groesse, bool MitAlpha)
{
    std::unique_ptr<TGPBitmap> bild;
    if (Groesse.width() > 0 && Groesse.height() > 0)
        bild = std::make_unique<TGPBitmap>(Groesse.width(), Groesse.height(),
                                           MitAlpha ? PixelFormat32bppARGB : PixelFormat32bppRGB);
    if (!bild || bild->GetLastStatus() != Ok || bild->GetWidth() != uint32_t(Groesse.width()))
        throw EInOutError(QStringLiteral("Ein Bild mit %1 × %2 Bildpunkten kann nicht angelegt "
                                         "werden (zu wenig Speicher).")
                              .arg(Groesse.width())
                              .arg(Groesse.height()));
    return bild;
}

// ExportBildFehler does not return, so a normal return from here means that the picture was saved.
void SpeichereExportBild(TGPBitmap &Bitmap, const QString &Datei)
{
    QString grund;
    if (SaveBitmapByExt(Datei, &Bitmap, &grund) != Ok)
        ExportBildFehler(Datei, grund);
}

void ExportBildFehler(const QString &Datei, const QString &Grund)
{
    QString text = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.")
                       .arg(QDir::toNativeSeparators(Datei));
    // The reason gets its own line and is left out when the saving gave none.
    if (!Grund.isEmpty())
        text += QStringLiteral("\nGrund: ") + Grund;
    throw EInOutError(text);
}

// The layout measures in tenths of a millimetre and an inch has 254 of them. A page 2100 wide
// shown on 2480 pixels gives 2480 / (2100 / 254), about 300 dpi. A layout without a width gets 96,
// which also avoids the division by zero.
float ExportDpi(const TLayoutKalender &Layout, int32_t PixelBreite)
{
    const float breite = Layout.GetKomplett().Width;
    return breite > 0 ? PixelBreite / (breite / 254.0f) : 96.0f;
}

namespace {

// A surface on the picture whose page unit is a tenth of a millimetre at its resolution.
void ExportZehntelMillimeter(TMyGraphics &Graphics)
{
    // These settings belong to the graphics object and not to the bitmap, so each new surface
    // needs them again. They must come before clips and offsets, which are then read in tenths of
    // a millimetre: a page 210 mm wide spans 2100 units.
    Graphics.SetPageUnit(UnitMillimeter);
    Graphics.SetFaktor(0.1f);
    Graphics.SetPageScale(0.1f);
    Graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    Graphics.SetSmoothingMode(SmoothingModeAntiAlias);
}

// Sets all three parts at once. The month routines pass CurrentDate().Week back in to leave the
// week as it is.
void SetzeExportDatum(int32_t Woche, int32_t Monat, int32_t Jahr)
{
    CurrentDate().Week = Woche;
    CurrentDate().Month = Monat;
    CurrentDate().Year = Jahr;
}

// The base "Kalender" and the suffix "01" give "Kalender-01.jpg". The picture is saved by its file
// extension, so the ".jpg" also decides the format.
QString ExportDatei(const QString &Basis, const QString &Suffix)
{
    return Basis + QLatin1Char('-') + Suffix + QStringLiteral(".jpg");
}

// Two is the least width, not a limit: 7 becomes "07", 12 stays "12" and 100 would become "100".
// The leading zero keeps the files in page order when sorted by name.
QString ZweiStellen(int32_t Nummer)
{
    return QStringLiteral("%1").arg(Nummer, 2, 10, QLatin1Char('0'));
}

// The resolution follows from the width alone and holds for both axes, so the size's proportions
// should match the page. It is set before a surface is opened on the bitmap, because GDI+ takes
// the resolution over when the graphics object is made.
std::unique_ptr<TGPBitmap> ExportBild(const TLayoutKalender &Layout, QSize Groesse)
{
    std::unique_ptr<TGPBitmap> bild = NeuesExportBild(Groesse, false);
    const float dpi = ExportDpi(Layout, Groesse.width());
    bild->SetResolution(dpi, dpi);
    return bild;
}

// Status and step are reported before the work, so the progress counts pages begun. A null page is
// allowed and gives a white picture. The bitmap is released on return, before the next page asks
// for its own.
void ExportiereSeite(const TLayoutKalender &Layout,
                     TKalenderSeite *Seite,
                     QSize Groesse,
                     const QString &Titel,
                     const QString &Suffix,
                     const QString &Basis,
                     const TExportMelder &Melder)
{
    Melder.Status(QStringLiteral("Exportieren \"") + Titel + QStringLiteral("\"..."));
    Melder.Schritt();
    const std::unique_ptr<TGPBitmap> bild = ExportBild(Layout, Groesse);
    PaintExportSeite(*bild, Layout, Seite, Layout.GetKomplett(), true, false, 0, 0);
    SpeichereExportBild(*bild, ExportDatei(Basis, Suffix));
}

// The cover of a booklet: the title page's lower half turned upside down above its upper half,
// split at the picture's middle row.
void ExportiereTitelHeft(const TLayoutKalender &Layout,
                         QSize Groesse,
                         const QString &Basis,
                         const TExportMelder &Melder)
{
    Melder.Status(QStringLiteral("Exportieren \"Titelseite\"..."));
    Melder.Schritt();
    const std::unique_ptr<TGPBitmap> bild = ExportBild(Layout, Groesse);
    const TGPRectF rect = Layout.GetKomplett();
    // The integer division puts the split on a pixel edge, so the two halves do not share a row.
    // With 2480 by 3508 pixels for a page 2100 wide, the edge is row 1754, about 1485 units down.
    const float dpi = ExportDpi(Layout, Groesse.width());
    // The middle row's edge in tenths of a millimetre.
    const float mitte = float(Groesse.height() / 2) * 254.0f / dpi;
    TKalenderSeite *titel = Layout.Titelseite();
    {
        // The white ground is laid once here, since the halves below do not clear. The extra scope
        // closes this surface before another is opened on the same bitmap or the bitmap is saved.
        TMyGraphics graphics(bild.get());
        ExportZehntelMillimeter(graphics);
        graphics.Clear(0xFFFFFFFFu);
    }
    // A layout without a title page still gets its white "TS" file, so a booklet always gives the
    // same set of files.
    if (!titel) {
        SpeichereExportBild(*bild, ExportDatei(Basis, QStringLiteral("TS")));
        return;
    }
    const auto haelfte = [&](const TGPRectF &Clip, bool Drehen, float OffsetY) {
        TMyGraphics graphics(bild.get());
        ExportZehntelMillimeter(graphics);
        // The clip is set before the turn and the shift, so it stays fixed to the picture while
        // the page moves beneath it.
        graphics.IntersectClip(Clip);
        // The calls work on a point in reverse order: the page's centre moves to the origin, the
        // page is turned there and then moved back. A point x, y ends at 2 * centre minus x, y.
        if (Drehen) {
            graphics.TranslateTransform(rect.X + rect.Width / 2, rect.Y + rect.Height / 2);
            graphics.RotateTransform(180);
            graphics.TranslateTransform(-(rect.X + rect.Width / 2), -(rect.Y + rect.Height / 2));
        }
        graphics.TranslateTransform(0, OffsetY);
        // Painting can change the pages' rectangles, so the second half must start from restored
        // ones just as the first does.
        RestoreAllRects(Layout);
        PaintSeitenInhalt(graphics, *titel);
    };
    // On a page 2970 high the content at 2900 lands at 70, turned, and is seen; the content at
    // 1000 lands at 1970 and is cut off by the clip.
    haelfte({rect.X, rect.Y, rect.Width, mitte}, true, 0);
    // Shifted down by half a page: the content at 100 lands at 1585 and is seen, while the content
    // at 1600 lands at 3085, below the picture.
    haelfte({rect.X, rect.Y + mitte, rect.Width, rect.Height - mitte}, false, rect.Height / 2);
    SpeichereExportBild(*bild, ExportDatei(Basis, QStringLiteral("TS")));
}

} // namespace

// With Loeschen off, several calls can place pages on one bitmap without wiping what is already
// there.
void PaintExportSeite(TGPBitmap &Bitmap,
                      const TLayoutKalender &Layout,
                      TKalenderSeite *Seite,
                      const TGPRectF &Rect,
                      bool Loeschen,
                      bool Drehen,
                      float OffsetX,
                      float OffsetY)
{
    TMyGraphics graphics(&Bitmap);
    ExportZehntelMillimeter(graphics);
    if (Loeschen)
        graphics.Clear(0xFFFFFFFFu);
    if (Drehen) {
        graphics.TranslateTransform(Rect.X + Rect.Width / 2, Rect.Y + Rect.Height / 2);
        graphics.RotateTransform(180);
        graphics.TranslateTransform(-(Rect.X + Rect.Width / 2), -(Rect.Y + Rect.Height / 2));
    }
    // The offset is added after the turn and so acts along the page's own axes: on a turned page a
    // positive OffsetY moves the content up in the picture.
    graphics.TranslateTransform(OffsetX, OffsetY);
    RestoreAllRects(Layout);
    if (Seite)
        PaintSeitenInhalt(graphics, *Seite);
}

void ExportiereHeftKalender(TLayoutKalender &Layout,
                            const QString &Basis,
                            QSize Groesse,
                            const TExportMelder &Melder)
{
    const TKalenderZeitraum &zeitraum = Layout.Zeitraum();
    int32_t monat = zeitraum.StartMonat();
    int32_t jahr = zeitraum.StartJahr();
    SetzeExportDatum(CurrentDate().Week, monat, jahr);
    // One title, twelve months and one special page. The title and the special page are written
    // even when the layout lacks them, as white pictures, so the count is fixed.
    Melder.Start(14);
    ExportiereTitelHeft(Layout, Groesse, Basis, Melder);
    for (int32_t i = 1; i <= 12; ++i) {
        SetzeExportDatum(CurrentDate().Week, monat, jahr);
        ExportiereSeite(Layout, Layout.GetSeiteVonMonat(monat, jahr), Groesse,
                        QStringLiteral("Seite ") + QString::number(i), ZweiStellen(i), Basis,
                        Melder);
        // Moves monat and jahr on in place. The result, which tells that the period is over, is
        // not needed because a booklet has exactly twelve months.
        zeitraum.NextMonth(monat, jahr);
    }
    // The loop has left the date at the last month, so the special page is painted with the start
    // of the period again.
    SetzeExportDatum(CurrentDate().Week, zeitraum.StartMonat(), zeitraum.StartJahr());
    ExportiereSeite(Layout, Layout.Sonderseite(), Groesse, QStringLiteral("Sonderseite"),
                    QStringLiteral("SS"), Basis, Melder);
}

void ExportiereBuchKalender(TLayoutKalender &, const QString &, QSize, const TExportMelder &) { }

void ExportiereKalenderMonate(TLayoutKalender &Layout,
                              const QString &Basis,
                              QSize Groesse,
                              const TExportMelder &Melder)
{
    TKalenderZeitraum &zeitraum = Layout.Zeitraum();
    const bool titel = zeitraum.FVerwTitelseite && Layout.Titelseite();
    const bool sonder = zeitraum.FVerwSonderseite && Layout.Sonderseite();
    // The total must match the pages written below, so the title and the special page count only
    // when they are both switched on and present.
    Melder.Start(zeitraum.AnzahlSeiten() + (titel ? 1 : 0) + (sonder ? 1 : 0));
    // Every page of the layout's whole period, whatever the print dialog chose.
    int32_t monat = zeitraum.StartMonat();
    int32_t jahr = zeitraum.StartJahr();
    SetzeExportDatum(CurrentDate().Week, monat, jahr);
    if (titel)
        ExportiereSeite(Layout, Layout.Titelseite(), Groesse, QStringLiteral("Titelseite"),
                        QStringLiteral("TS"), Basis, Melder);
    int32_t nummer = 1;
    // NextMonth moves month and year on and returns true once the period is over. The test stands
    // at the end, so at least one page is written.
    do {
        SetzeExportDatum(CurrentDate().Week, monat, jahr);
        ExportiereSeite(Layout, GetDruckSeite(Layout, nummer, monat, jahr), Groesse,
                        QStringLiteral("Seite ") + QString::number(nummer), ZweiStellen(nummer),
                        Basis, Melder);
        ++nummer;
    } while (!zeitraum.NextMonth(monat, jahr));
    if (sonder) {
        SetzeExportDatum(CurrentDate().Week, zeitraum.StartMonat(), zeitraum.StartJahr());
        ExportiereSeite(Layout, Layout.Sonderseite(), Groesse, QStringLiteral("Sonderseite"),
                        QStringLiteral("SS"), Basis, Melder);
    }
}

void ExportiereKalenderWochen(TLayoutKalender &Layout,
                              const QString &Basis,
                              QSize Groesse,
                              const TExportMelder &Melder)
{
    TKalenderZeitraum &zeitraum = Layout.Zeitraum();
    const bool titel = zeitraum.FVerwTitelseite && Layout.Titelseite();
    const bool sonder = zeitraum.FVerwSonderseite && Layout.Sonderseite();
    Melder.Start(zeitraum.AnzahlSeiten() + (titel ? 1 : 0) + (sonder ? 1 : 0));
    int32_t woche = zeitraum.StartWoche();
    int32_t jahr = zeitraum.StartJahr();
    // The fourth day decides the month of a week. A week beginning on 29 January has 1 February as
    // its fourth day and counts as February, where four of its seven days lie.
    int32_t monat = KalenderWocheBeginn(woche, jahr).addDays(3).month();
    zeitraum.BeginWeekPrint();
    SetzeExportDatum(woche, monat, jahr);
    if (titel)
        ExportiereSeite(Layout, Layout.Titelseite(), Groesse, QStringLiteral("Titelseite"),
                        QStringLiteral("TS"), Basis, Melder);
    int32_t nummer = 1;
    do {
        SetzeExportDatum(woche, monat, jahr);
        // All weeks use the same page object; what differs from file to file is the date set just
        // before.
        ExportiereSeite(Layout, Layout.GetKalenderSeite(0), Groesse,
                        QStringLiteral("Seite ") + QString::number(nummer), ZweiStellen(nummer),
                        Basis, Melder);
        ++nummer;
    } while (!zeitraum.NextWeek(woche, jahr, monat));
    if (sonder)
        ExportiereSeite(Layout, Layout.Sonderseite(), Groesse, QStringLiteral("Sonderseite"),
                        QStringLiteral("SS"), Basis, Melder);
}

void ExportiereJpegs(TLayoutKalender &Layout,
                     const QString &Basis,
                     QSize Groesse,
                     const TExportMelder &Melder)
{
    // The guard needs a name: an unnamed temporary would end at once and put the date back before
    // the first page. As a local it also ends when a page raises an error.
    const TExportWaechter waechter(Layout);
    const TKalenderZeitraum &zeitraum = Layout.Zeitraum();
    switch (zeitraum.FKalenderArt) {
    case kaHeftKalender:
        ExportiereHeftKalender(Layout, Basis, Groesse, Melder);
        break;
    case kaBuchKalender:
        ExportiereBuchKalender(Layout, Basis, Groesse, Melder);
        break;
    // The remaining kinds differ just in whether their period counts in months or in weeks.
    default:
        if (zeitraum.BasisIstMonat())
            ExportiereKalenderMonate(Layout, Basis, Groesse, Melder);
        else
            ExportiereKalenderWochen(Layout, Basis, Groesse, Melder);
        break;
    }
}

} // namespace opv
