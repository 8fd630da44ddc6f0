/*
 * Renders the pages of a calendar layout into one in-memory picture and writes that picture to a
 * file again and again, returning the file names in writing order. The picture's pixel size comes
 * from the layout's page rectangle, the crop mark setting and the resolution. The calendar kind
 * then picks one of three runs: a file per page, book pages set in a grid on sheets, or booklet
 * sheets with a front and a back. Each run fills the shared picture, saves it and goes on, so a
 * file must be written before the next one is painted. Lengths are tenths of a millimetre
 * throughout, and pixels appear only in the picture's size.
 */
#include "output/OPV_DruckExport.h"

#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "output/OPV_JpegExport.h"
#include "platform/CheckedSaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>

#include <cmath>
#include <memory>

namespace opv {

namespace {

// The crop marks take 5 mm on each side of the page.
constexpr float DruckExportRand = 100;

// Decides only whether the picture grows. Drawing the marks also needs FAnschnitte, so with marks
// on and bleeds off the picture has the larger size but an empty border.
bool DruckExportMarken(const TLayoutKalender &Layout)
{
    return Layout.FSchnittmarken;
}

// One picture reused for every file of the run, and what the files are called.
class TDruckExport
{
public:
    // The run is kept by reference and must outlive this object. PNG is recognised by the ending
    // including its dot, in upper or lower case.
    explicit TDruckExport(const TDruckExportLauf &Lauf)
        : FLauf(Lauf)
        , FLayout(Lauf.Layout)
        , FPng(Lauf.Endung.compare(QStringLiteral(".png"), Qt::CaseInsensitive) == 0)
        , FGroesse(DruckExportGroesse(Lauf.Layout, Lauf.Dpi))
    {
    }

    QStringList Exportiere()
    {
        const TKalenderZeitraum &zeitraum = FLayout.Zeitraum();
        // A book calendar's raster is checked before any picture is made.
        TBlattRaster raster;
        // The check throws when no page fits, and it needs only FGroesse, so it can run before
        // FBild exists.
        if (zeitraum.FKalenderArt == kaBuchKalender)
            raster = PruefeBuchRaster();
        FBild = NeuesExportBild(FGroesse, FPng);
        // Must come before a graphics object is made on the picture: drawing is in millimetres,
        // and the resolution turns these into pixels.
        FBild->SetResolution(float(FLauf.Dpi), float(FLauf.Dpi));
        switch (zeitraum.FKalenderArt) {
        case kaHeftKalender:
            ExportiereHeft();
            break;
        case kaBuchKalender:
            ExportiereBuch(raster);
            break;
        default:
            ExportiereKlapp();
            break;
        }
        return FDateien;
    }

private:
    // Goes back from whole pixels to tenths of a millimetre. As the pixels were rounded up, the
    // result can be a little larger than the page: 2100 at 300 dpi gives 2481 pixels, which is
    // about 2100.6 here.
    float BildBreite() const { return FGroesse.width() * 254.0f / FLauf.Dpi; }
    float BildHoehe() const { return FGroesse.height() * 254.0f / FLauf.Dpi; }

    // The folder is joined to the name as it stands, so FLauf.Ordner has to end with a separator.
    QString Basis(const QString &OhneName) const
    {
        return FLauf.Ordner + (FLauf.LayoutName.isEmpty() ? OhneName : FLauf.LayoutName)
            + QLatin1Char('-');
    }

    void Speichere(const QString &Datei)
    {
        if (FPng)
            SpeicherePng(Datei);
        else
            SpeichereExportBild(*FBild, Datei);
        // Added after the write, so a file whose writing throws does not get into the list.
        FDateien.append(Datei);
    }

    // The picture is drawn with premultiplied alpha, where a transparent pixel has lost its
    // colour: it is written as transparent white, so that a program ignoring the alpha still
    // shows a white background.
    void SpeicherePng(const QString &Datei) const
    {
        // Without premultiplication a pixel can hold white at alpha 0; the premultiplied format
        // has no such value.
        QImage bild = FBild->ToQImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < bild.height(); ++y) {
            auto *zeile = reinterpret_cast<QRgb *>(bild.scanLine(y));
            for (int x = 0; x < bild.width(); ++x)
                if (qAlpha(zeile[x]) == 0)
                    zeile[x] = 0x00FFFFFFu;
        }
        // PNG stores dots per metre: 300 dpi become 11811.
        const int proMeter = int(std::lround(FLauf.Dpi / 0.0254));
        bild.setDotsPerMeterX(proMeter);
        bild.setDotsPerMeterY(proMeter);
        // Into memory first: the file is replaced only by a whole picture.
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        QImageWriter schreiber(&puffer, "png");
        if (bild.isNull() || !schreiber.write(bild))
            ExportBildFehler(Datei, schreiber.errorString());
        QString grund;
        if (!SaveFileChecked(Datei, puffer.data(), &grund))
            ExportBildFehler(Datei, grund);
    }

    void Loesche(TMyGraphics &Graphics) const
    {
        // PNG keeps a transparent background; the other formats have no alpha.
        Graphics.Clear(FPng ? 0x00FFFFFFu : 0xFFFFFFFFu);
    }

    // One page into the picture: cleared and centred when asked, turned about the picture's
    // centre, moved by the centring or the offset, crop marks around it when asked and the
    // layout has bleeds and marks.
    void PaintSeite(TKalenderSeite *Seite,
                    bool Loeschen,
                    bool Zentrieren,
                    bool Marken,
                    bool Drehen,
                    float OffsetX,
                    float OffsetY)
    {
        TMyGraphics graphics(FBild.get());
        ExportGraphics(graphics);
        if (Loeschen)
            Loesche(graphics);
        TGPRectF rect = FLayout.GetPageRect();
        const float b = BildBreite();
        const float h = BildHoehe();
        // True even without crop marks when rounding up to whole pixels made the picture slightly
        // larger; the page then moves by a fraction of a pixel.
        const bool zentriert = Zentrieren && (b > rect.Width || h > rect.Height);
        if (Drehen) {
            graphics.TranslateTransform(b, h);
            graphics.ScaleTransform(-1, -1);
        }
        const float dx = zentriert ? (b - rect.Width) / 2 : OffsetX;
        const float dy = zentriert ? (h - rect.Height) / 2 : OffsetY;
        if (Seite) {
            // Takes the shift back after the page is painted. The marks below get a rectangle
            // already moved by dx and dy and would otherwise be shifted twice.
            const TGPGraphicsStateKeeper zustand(graphics);
            graphics.TranslateTransform(dx, dy);
            PaintSeitenInhalt(graphics, *Seite);
        }
        if (zentriert) {
            rect.X += dx;
            rect.Y += dy;
        }
        if (Marken && FLayout.FAnschnitte && FLayout.FSchnittmarken)
            FLayout.PrintSchnittmarken(&graphics, rect, zentriert);
    }

    void ExportGraphics(TMyGraphics &Graphics) const
    {
        Graphics.SetPageUnit(UnitMillimeter);
        Graphics.SetFaktor(0.1f);
        Graphics.SetPageScale(0.1f);
        Graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
        Graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    }

    void SeitenStatus(const QString &Titel) const
    {
        FLauf.Melder.Status(QStringLiteral("Exportiere \"") + Titel + QStringLiteral("\"..."));
        FLauf.Melder.Schritt();
    }

    // Writes to a date shared outside this class. Both callers set it before PaintSeite, because
    // one page object can be painted for many entries, each with its own week, month and year.
    static void SetzeDatum(const TDruckSeite &Eintrag)
    {
        CurrentDate().Week = Eintrag.Woche;
        CurrentDate().Month = Eintrag.Monat;
        CurrentDate().Year = Eintrag.Jahr;
    }

    // Also serves as the default run, so any kind other than booklet and book comes here and is
    // named as an overview unless it is a flip calendar.
    void ExportiereKlapp()
    {
        const bool klapp = FLayout.Zeitraum().FKalenderArt == kaKlappKalender;
        FLauf.Melder.Status(klapp ? QStringLiteral("Export des Klappkalenders ...")
                                  : QStringLiteral("Export der Übersicht ..."));
        FLauf.Melder.Start(FLauf.Dialog.FAnzBlaetter);
        const QString basis
            = Basis(klapp ? QStringLiteral("Klappkalender") : QStringLiteral("Übersicht"));
        for (const TDruckSeite &eintrag : KalenderFolge({FLayout, FLauf.Dialog}, false)) {
            SeitenStatus(eintrag.Titel);
            SetzeDatum(eintrag);
            PaintSeite(eintrag.Seite, true, true, true, false, 0, 0);
            Speichere(basis + eintrag.Titel + FLauf.Endung);
        }
    }

    TBlattRaster PruefeBuchRaster() const
    {
        const TBlattRaster raster
            = BlattRaster(int32_t(std::lround(BildBreite())), int32_t(std::lround(BildHoehe())),
                          FLayout.FBreite, FLayout.FHoehe);
        if (raster.Spalten <= 0 || raster.Zeilen <= 0) {
            const QString blatt
                = QString::fromUtf8(SheetSizeNames[size_t(FLayout.KalenderFormatZuBlattFormat())]);
            throw EDruckFormat(MsgFormatErrorText(blatt, blatt));
        }
        return raster;
    }

    // The list alternates fronts at even and backs at odd positions. All front sheets are written
    // first, then all back sheets. With a 2 by 2 grid and 10 entries the fronts are 0, 2, 4, 6 and
    // then 8, the backs 1, 3, 5, 7 and then 9.
    void ExportiereBuch(const TBlattRaster &Raster)
    {
        FLauf.Melder.Status(QStringLiteral("Export des Buchkalenders ..."));
        TDruckSeiten liste = BuchFolge({FLayout, FLauf.Dialog});
        FLauf.Melder.Start(int32_t(liste.size()));
        // Equal margins left and right keep the grid centred, so a mirrored column on the back
        // lies exactly behind its front.
        const float links = (BildBreite() - Raster.Spalten * FLayout.FBreite) / 2;
        const float oben = (BildHoehe() - Raster.Zeilen * FLayout.FHoehe) / 2;
        const QString basis = Basis(QStringLiteral("Buchkalender"));
        for (const bool rueckseite : {false, true}) {
            TKalenderSeite *seiteDerSeite = FLayout.GetKalenderSeite(rueckseite ? 1 : 0);
            if (!seiteDerSeite)
                seiteDerSeite = FLayout.GetKalenderSeite(0);
            // The index moves on only in the inner loop, by two per page. A list with a single
            // entry gives no back file, as 1 is already its end.
            for (size_t index = rueckseite ? 1 : 0; index < liste.size();) {
                // Taken before the index moves: a sheet is named after its first page.
                const QString titel = liste[index].Titel;
                bool erste = true;
                // Both loops test the index too, so the last sheet may stay partly empty.
                for (int32_t i = 0; i < Raster.Zeilen && index < liste.size(); ++i)
                    for (int32_t j = 0; j < Raster.Spalten && index < liste.size(); ++j) {
                        const TDruckSeite &eintrag = liste[index];
                        // Backs fill the columns from the right, since the sheet is turned over
                        // sideways: with three columns, 0, 1, 2 become 2, 1, 0.
                        const int32_t spalte = rueckseite ? Raster.Spalten - 1 - j : j;
                        SeitenStatus(eintrag.Titel);
                        SetzeDatum(eintrag);
                        // Only the first page of a sheet clears the picture; clearing later would
                        // wipe the pages already placed.
                        PaintSeite(eintrag.Seite ? eintrag.Seite : seiteDerSeite, erste, false,
                                   false, false, links + spalte * FLayout.FBreite,
                                   oben + i * FLayout.FHoehe);
                        erste = false;
                        index += 2;
                    }
                Speichere(basis + titel + FLauf.Endung);
            }
        }
    }

    // One side of a booklet sheet: the upper half of page a above the lower half of page b
    // (the title turned), centred when the picture is larger than the page.
    void PaintHeftSeite(int32_t a, int32_t b, bool Drehen)
    {
        TMyGraphics graphics(FBild.get());
        ExportGraphics(graphics);
        Loesche(graphics);
        TGPRectF rect = FLayout.GetPageRect();
        const float breite = BildBreite();
        const float hoehe = BildHoehe();
        const bool zentriert = breite > rect.Width || hoehe > rect.Height;
        const float dx = zentriert ? (breite - rect.Width) / 2 : 0;
        const float dy = zentriert ? (hoehe - rect.Height) / 2 : 0;
        // A half turn: a point (x, y) lands at (breite - x, hoehe - y). It is set before the state
        // keeper, so it stays in force for the crop marks while the centring shift is undone.
        if (Drehen) {
            graphics.TranslateTransform(breite, hoehe);
            graphics.ScaleTransform(-1, -1);
        }
        {
            const TGPGraphicsStateKeeper zustand(graphics);
            graphics.TranslateTransform(dx, dy);
            PaintHeftHalbeSeite(graphics, HeftSeiteVon(FLayout, b), FLayout.SeitenHaelfteUnten(),
                                false);
            PaintHeftHalbeSeite(graphics, HeftSeiteVon(FLayout, a), FLayout.SeitenHaelfteOben(),
                                a == HeftTitel);
        }
        if (FLayout.FAnschnitte && FLayout.FSchnittmarken) {
            rect.X += dx;
            rect.Y += dy;
            FLayout.PrintSchnittmarken(&graphics, rect, zentriert);
        }
    }

    // Sheets not chosen in the dialog are dropped before numbering, so choosing the second and
    // fifth gives Blatt-01 and Blatt-02. The number restarts for the backs, which pairs Blatt-01-V
    // with Blatt-01-R, while the page number in the status runs on: with three sheets, fronts are
    // 1 to 3 and backs 4 to 6.
    void ExportiereHeft()
    {
        FLauf.Melder.Status(QStringLiteral("Export des Heftkalenders ..."));
        FLauf.Melder.Start(FLauf.Dialog.FAnzBlaetter);
        std::vector<THeftBlatt> blaetter;
        for (const THeftBlatt &blatt : HeftBlaetter(FLayout.Zeitraum().FHeftKalType, false))
            if (FLauf.Dialog.DruckeSeite(blatt.Schluessel))
                blaetter.push_back(blatt);
        const QString basis = FLauf.Ordner
            + (FLauf.LayoutName.isEmpty() ? QString() : FLauf.LayoutName + QLatin1Char('-'));
        const QString name
            = FLauf.LayoutName.isEmpty() ? QStringLiteral("Heftkalender-") : QString();
        int32_t seite = 1;
        for (const bool rueckseite : {false, true}) {
            int32_t nummer = 1;
            for (const THeftBlatt &blatt : blaetter) {
                FLauf.Melder.Status(QStringLiteral("Exportiere \"Seite ") + QString::number(seite)
                                    + QStringLiteral("\" ..."));
                ++seite;
                const std::array<int32_t, 2> &seiten = rueckseite ? blatt.Hinten : blatt.Vorne;
                PaintHeftSeite(seiten[0], seiten[1], rueckseite);
                Speichere(
                    basis + name + QStringLiteral("Blatt-%1").arg(nummer, 2, 10, QLatin1Char('0'))
                    + (rueckseite ? QStringLiteral("-R") : QStringLiteral("-V")) + FLauf.Endung);
                ++nummer;
                FLauf.Melder.Schritt();
            }
        }
    }

    const TDruckExportLauf &FLauf;
    TLayoutKalender &FLayout;
    bool FPng;
    QSize FGroesse;
    // Empty until Exportiere creates it; the paint and save methods use it without a check.
    std::unique_ptr<TGPBitmap> FBild;
    QStringList FDateien;
};

} // namespace

// A page 2100 wide gives 2480.3 pixels at 300 dpi and so 2481; with crop marks it counts as 2200
// and gives 2599.
QSize DruckExportGroesse(const TLayoutKalender &Layout, int32_t Dpi)
{
    TGPRectF rect = Layout.GetPageRect();
    if (DruckExportMarken(Layout)) {
        rect.Width += DruckExportRand;
        rect.Height += DruckExportRand;
    }
    // Whole pixels up; a float's last bit must not add a column.
    const auto pixel = [Dpi](float Zehntel) {
        return int(std::ceil(double(Zehntel) / 254.0 * Dpi - 1e-6));
    };
    return {pixel(rect.Width), pixel(rect.Height)};
}

// Does nothing while free memory is at or above the limit; below it, the images of every field in
// the list are released.
void FreeImagesBeiKnappemSpeicher(const TFelder &Felder, int32_t FreiMB)
{
    if (FreiMB >= DruckExportMinFreiMB)
        return;
    for (int32_t i = 0; i < Felder.Count(); ++i)
        Felder.Items(i)->FreeImages(nullptr);
}

QStringList ExportiereFuerDruckerei(const TDruckExportLauf &Lauf)
{
    // Has to be a named variable: it then lasts for the whole export, also when that throws, and
    // ends after the exporter and its picture are gone.
    const TExportWaechter waechter(Lauf.Layout);
    return TDruckExport(Lauf).Exportiere();
}

} // namespace opv
