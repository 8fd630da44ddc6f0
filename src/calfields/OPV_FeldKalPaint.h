#pragma once
// One painting pass of the month grid: the layers of a month, the day cells with their contents,
// empty and foreign cells, headings, grid lines and frame. A pass owns its layout and the fonts it
// makes, so a pass on the zoom thread and one on the screen never share a value.
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalLayout.h"
#include "calfields/OPV_FeldText.h"
#include "text/FontInfo.h"

#include <QDate>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace opv {

class TBildInfo;
class TColorScheme;
class TFeldKalender;
class TFillInfo;
class TFontInfo;
class TGPExtPen;
class TGPFont;
class TGPImage;
class TGPStringFormat;
class TKopfInfo;
class TMyGraphics;
class TTextInfo;
class TZellFuellung;

// What the common cell layout reads of the field.
TZellLayoutWerte KalZellLayoutWerte(const TFeldKalender &Feld);

class TFeldKalPaint
{
public:
    TFeldKalPaint(const TFeldKalender &Feld, TMyGraphics *Graphics, TFeldKalLayout &Layout);
    ~TFeldKalPaint();
    TFeldKalPaint(const TFeldKalPaint &) = delete;
    TFeldKalPaint &operator=(const TFeldKalPaint &) = delete;

    // Lays the field out in OutRect and paints it; false when its values leave nothing to paint
    // (an unknown kind, a size that is negative or not a number, a kind not painted yet).
    bool PaintKalender(const TGPRectF &OutRect);
    // The fonts this pass made: each face, size and style once.
    int32_t ErzeugteFonts() const { return int32_t(FFonts.size()); }

private:
    // The year designs paint their month squares with this pass's cells, headings and fills.
    friend class TFeldKalDesign;
    // So does the year overview its month blocks.
    friend class TFeldKalJahr;
    // So do the planners with their date cells.
    friend class TFeldKalPlaner;

    enum class TKopfArt { Keine, Wochentage, Wochen, Monat, Monate, Tage };
    struct TRasterArt
    {
        TKopfArt SpaltenKopf = TKopfArt::Keine;
        TKopfArt ZeilenKopf = TKopfArt::Keine;
        bool FremdMitInhalt = false;
        bool WocheInErsterFremdzelle = false;
        // Grids of several months: headings before the cells, heading cells of days and
        // weekdays filled only by their own fill, empty cells only when the scheme asks.
        bool KoepfeZuerst = false;
        bool SchemaKopf = true;
        bool LeereNurMitSchema = false;
        // The weekday column a column heading shows; by default the column counted on by seven.
        std::function<int32_t(int32_t)> SpaltenWochentag;
    };

    bool WerteGueltig(const TGPRectF &OutRect) const;
    void PaintRaster(const TMonatsRaster &Raster, const TRasterArt &Art);
    void PaintTagesZelle(const TGPRectF &Zelle, const QDate &Datum, const QDate &Zweiter);
    bool PaintTagInhalt(TTagInhalt Inhalt,
                        const TGPRectF &Zelle,
                        const QDate &Datum,
                        const QDate &Zweiter,
                        ARGB Farbe);
    void PaintMondphasenZeit(const TTagInhaltInfo &Info,
                             const TGPRectF &Rect,
                             const QDate &Datum,
                             const QDate &Zweiter,
                             ARGB Farbe);
    // Gefunden turns true when the day has appointments, even when none of them shows a text.
    QString
    InhaltText(TTagInhalt Inhalt, const QDate &Datum, const QDate &Zweiter, bool &Gefunden) const;
    void PaintSternzeichen(const TTagInhaltInfo &Info, const TGPRectF &Rect, const QDate &Datum);
    // The day's, festival's, holiday's or special day's picture; false when the day has none.
    bool PaintBildInhalt(TTagInhalt Inhalt,
                         const TTagInhaltInfo &Info,
                         const TGPRectF &Rect,
                         const QDate &Datum,
                         const QDate &Zweiter);
    // School holidays, then the ten vacation categories, each in its own unit cells.
    void PaintFerien(const TGPRectF &Zelle, const QDate &Datum);
    // The schedules of the shown persons of the current group, then the bookings of the shown
    // resources, each in its own unit cells.
    void PaintPersonenRessourcen(const TGPRectF &Zelle, const QDate &Datum);
    // A content's unit cells in the day cell; false when hidden or without area.
    bool EinheitenRect(const TRect &Einheiten,
                       bool Anzeigen,
                       const TGPRectF &Zelle,
                       TGPRectF &Rect) const;
    void FillInhalt(TTagInhalt Inhalt, const TGPRectF &Rect, const QDate &Datum);
    void PaintRandLinien(const TTagInhaltInfo &Info, const TGPRectF &Rect);
    void FillLeereZelle(const TGPRectF &Rect, const QDate &Datum);
    // WochentagSpalte counts from the user's first day of the week.
    void
    FillKopfZelle(const TGPRectF &Rect, int32_t WochentagSpalte, const TZellFuellung *Fuellung);
    void PaintKopfZelle(const TGPRectF &Rect,
                        const TMonatsRaster &Raster,
                        const TRasterArt &Art,
                        TKopfArt Kopf,
                        int32_t Index,
                        const TKopfInfo &Info,
                        bool Spalte);
    void PaintKoepfe(const TMonatsRaster &Raster, const TRasterArt &Art, bool SpKopf, bool ZeKopf);
    // A heading's font imposes only what its flags set; the rest comes from the text font, so
    // headings follow the field (or its area) unless the user gave them a value of their own.
    TFontInfo KopfFont(const TFontInfo &Kopf) const;
    // Font is a heading font already laid over the text font (KopfFont).
    void PaintKopfText(const TGPRectF &Rect,
                       const QString &Text,
                       const TFontInfo &Font,
                       const TTextInfo &Layout,
                       ARGB Farbe,
                       TFontStyles Stil,
                       bool StilEigen);
    void PaintWochentagKopf(const TGPRectF &Rect, int32_t WochentagSpalte);
    void PaintGitter(int32_t Spalten, int32_t Zeilen, bool SpKopf, bool ZeKopf);
    void PaintRahmen();

    // The day kind: holiday (3) when the day is highlighted, else Saturday, Sunday or normal.
    int32_t TagesArt(const QDate &Datum) const;
    const TGPFont *Font(const QString &Name, float Groesse, TFontStyles Stil);

    const TFeldKalender &F;
    TMyGraphics *G;
    TFeldKalLayout &L;
    TKalTextUmgebung FUmgebung;
    const TColorScheme *FSchema = nullptr;
    int32_t FErsterTag = 0;
    // Whether the kind runs its days' bars and periods downwards.
    bool FVertikal = false;
    std::unique_ptr<TGPExtPen> FPen;
    std::unique_ptr<TGPStringFormat> FKopfFormat;
    std::map<QString, std::unique_ptr<TGPFont>> FFonts;
};

} // namespace opv
