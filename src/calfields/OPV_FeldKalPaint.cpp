/*
 * Runs one painting pass over a calendar field: it checks the field's numbers, works out the month
 * to show and draws day cells, headings, grid lines and frame. PaintKalender is the entry; it
 * refreshes the holiday lookup, takes over the text settings and colour scheme, then either hands
 * a computed raster to PaintRaster or passes the job to the year, design or planner painter.
 * PaintRaster fixes the sizes first, because cells, headings and lines read them from the shared
 * layout. A day's contents go through PaintTagInhalt, which fills before it writes, since the fill
 * step of appointments receives the list of text places that the text step reads. PaintGitter has
 * to run before PaintRahmen, which needs the outer edges it stores.
 */
#include "calfields/OPV_FeldKalPaint.h"

#include "base/DateTime.h"
#include "base/ProgIdentity.h"
#include "pictures/BildInfo.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/OPV_Festtage.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_Moonstuff.h"
#include "calendar/OPV_Namenstage.h"
#include "calendar/OPV_Notizen.h"
#include "calendar/OPV_PersZeitplan.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_ResBelegungen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_Sternzeichen.h"
#include "calendar/OPV_TagBilder.h"
#include "calendar/OPV_TermineEinzel.h"
#include "calendar/OPV_TermineWieder.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "calendar/OPV_Urlaub.h"
#include "calendar/TagRaster.h"
#include "calfields/OPV_FeldKalBasis.h"
#include "calfields/OPV_FeldKalDesign.h"
#include "calfields/OPV_FeldKalJahr.h"
#include "calfields/OPV_FeldKalPlaner.h"
#include "calfields/OPV_FeldKalender.h"
#include "document/ColorScheme.h"
#include "document/KalZellTeile.h"
#include "document/LineStuff.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pen.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"
#include "text/GPTextStuff.h"
#include "text/TextInfo.h"


#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// The face the moon symbols are drawn in.
const QString KalPaintSymbolFont = QStringLiteral("Orvak's Symbole");

// Accepts zero but neither negative values nor NaN or infinity, so it suits sizes, gaps and line
// widths, not coordinates.
bool KalPaintEndlich(float Wert)
{
    return std::isfinite(Wert) && Wert >= 0;
}

// The result can have zero or negative width or height when the margins exceed the rectangle: a
// width of 5 with a margin of 3 gives -1. Callers that draw directly into it test for that first.
TGPRectF KalPaintSchrumpfen(const TGPRectF &Rect, float RandH, float RandV)
{
    return {Rect.X + RandH, Rect.Y + RandV, Rect.Width - 2 * RandH, Rect.Height - 2 * RandV};
}

// A null fill simply means nothing to paint, so callers pass on whatever their lookup returned
// without a test of their own.
void KalPaintFill(TMyGraphics *Graphics, TFillInfo *Fill, const TGPRectF &Rect)
{
    if (Fill && Rect.Width > 0 && Rect.Height > 0)
        Fill->Fill(Graphics, Rect, false);
}

// Clamps before the cast, since a plain cast would wrap: 70000 becomes 65535 here instead of 4464,
// and -1 becomes 0 instead of 65535.
uint16_t KalPaintU16(int Wert)
{
    return uint16_t(std::clamp(Wert, 0, 65535));
}

// The kinds whose days run down a column lay their bars and periods out downwards.
bool KalPaintVertikal(const TFeldKalender &Feld)
{
    switch (Feld.FKalenderType) {
    case ktMonatBlock2:
    case ktMonatSpalte1:
    case ktMonatSpalte2:
    case ktMonateVert1:
    case ktMonateVert2:
    case ktFamPlaner:
    case ktDesign:
        return true;
    case ktHalberMonat:
        return Feld.FHMVertikal;
    default:
        return false;
    }
}

} // namespace

// The two heading members are pointers into Feld, not copies, so the returned struct must not be
// kept longer than the field it was made from.
TZellLayoutWerte KalZellLayoutWerte(const TFeldKalender &Feld)
{
    TZellLayoutWerte werte;
    werte.RaZeigen = Feld.FRaZeigen;
    werte.RaKomplett = Feld.FRaKomplett;
    werte.RaDicke = Feld.FRaDicke;
    werte.SpAbstand = Feld.SpAbstand();
    werte.ZeAbstand = Feld.ZeAbstand();
    werte.SpKopf = &Feld.SpKopfInfo();
    werte.ZeKopf = &Feld.ZeKopfInfo();
    werte.HorzEinheiten = Feld.FHorzEinheiten;
    werte.VertEinheiten = Feld.FVertEinheiten;
    return werte;
}

// The pen and the heading format are created once per pass and reused. The colour, width and
// alignment given here or left by default mean nothing; code that draws with them sets its own
// values first.
TFeldKalPaint::TFeldKalPaint(const TFeldKalender &Feld,
                             TMyGraphics *Graphics,
                             TFeldKalLayout &Layout)
    : F(Feld)
    , G(Graphics)
    , L(Layout)
    , FPen(std::make_unique<TGPExtPen>(0xFF000000u, 1.0f))
    , FKopfFormat(std::make_unique<TGPStringFormat>())
{
}

TFeldKalPaint::~TFeldKalPaint() = default;

// Guards the layout arithmetic against field values that would spread NaN or negative sizes
// through it. X and Y may be negative but must be finite; width and height may be zero, which
// PaintRaster catches later when no cell size comes out.
bool TFeldKalPaint::WerteGueltig(const TGPRectF &OutRect) const
{
    // The kind is compared as a number because a value outside the enum would otherwise only be
    // noticed in the switch of PaintKalender, after the layout has been changed.
    const int32_t art = int32_t(F.FKalenderType);
    if (art < 0 || art >= KalenderTypeAnzahl)
        return false;
    if (!std::isfinite(OutRect.X) || !std::isfinite(OutRect.Y) || !KalPaintEndlich(OutRect.Width)
        || !KalPaintEndlich(OutRect.Height))
        return false;
    const TKopfInfo &sp = F.SpKopfInfo();
    const TKopfInfo &ze = F.ZeKopfInfo();
    // One list for the frame, gap, heading and grid line values, so a new size that enters the
    // layout only needs adding here to be checked.
    for (float wert : {F.FRaDicke, F.FSpAbstand, F.FZeAbstand, sp.Fest, sp.Relativ, ze.Fest,
                       ze.Relativ, F.HGitter().Dicke, F.VGitter().Dicke})
        if (!KalPaintEndlich(wert))
            return false;
    return true;
}

// Returns false when the values, the year or the kind rule out painting. For the kinds drawn by
// PaintRaster, true only says that the kind was handled: PaintRaster may still have returned early
// because the raster was empty or the cells had no size.
bool TFeldKalPaint::PaintKalender(const TGPRectF &OutRect)
{
    // Cleared before the checks, so that a pass that gives up leaves no cells of an earlier one
    // behind.
    L.ZellInfos.Clear();
    if (!WerteGueltig(OutRect))
        return false;
    // The month comes from today's program date plus the field's offset, with whole years carried:
    // December 2023 with an offset of 2 gives February 2024.
    ZeigeMonat(CurrentDate().Month, CurrentDate().Year, F.FMonatOffset, L.AktMonat, L.AktJahr);
    // Must stand before the cast to uint16_t below: a large offset can push the year below 1 or
    // past four digits.
    if (L.AktJahr < 1 || L.AktJahr > 9999)
        return false;
    // The holiday lookup holds one year at a time, and FillInhalt and InhaltText compare a day's
    // year with it. PaintTagesZelle switches it when a grid reaches another year.
    AktualisiereFeiertage(uint16_t(L.AktJahr), false);
    L.InnerRect = OutRect;
    F.AdjustInnerRect(L.InnerRect);
    FUmgebung = KalTextUmgebung();
    // A null FSchema stands for no colour scheme throughout the pass, whether the field switched
    // it off or none is set, so later code tests only this pointer.
    FSchema = F.FFarbSchema ? FUmgebung.Farbschema : nullptr;
    FErsterTag = ErsterWochentag();
    FVertikal = KalPaintVertikal(F);

    TRasterArt art;
    switch (F.FKalenderType) {
    case ktMonatBlock1:
        art.SpaltenKopf = TKopfArt::Wochentage;
        art.ZeilenKopf = TKopfArt::Wochen;
        // In this grid the first cell may belong to the month before. Without the flag the first
        // week would lose its number, because foreign cells here show no contents.
        art.WocheInErsterFremdzelle = true;
        PaintRaster(MonatBlock1Raster(L.AktMonat, L.AktJahr, F.FZeilen, F.FTageDoppelt,
                                      F.FDynZeilenHoehe, FErsterTag),
                    art);
        return true;
    case ktMonatBlock2:
        art.SpaltenKopf = TKopfArt::Wochen;
        art.ZeilenKopf = TKopfArt::Wochentage;
        // Foreign days get their date, weekday and week only if the field is not limited to its
        // own month; otherwise just their empty cell fill is painted.
        art.FremdMitInhalt = !F.FNurMonat;
        PaintRaster(MonatBlock2Raster(L.AktMonat, L.AktJahr, F.FMB2Spalten, FErsterTag), art);
        return true;
    case ktMonatSpalte1:
    case ktMonatZeile1: {
        const bool senkrecht = F.FKalenderType == ktMonatSpalte1;
        art.SpaltenKopf = senkrecht ? TKopfArt::Monat : TKopfArt::Keine;
        // FDynGroesse only counts when the 31 cells are not forced, since with FImmer31 the grid
        // has its full length anyway and no room to redistribute.
        PaintRaster(MonatLinieRaster(L.AktMonat, L.AktJahr, F.FImmer31,
                                     F.FDynGroesse && !F.FImmer31, senkrecht),
                    art);
        return true;
    }
    case ktMonatSpalte2:
        art.SpaltenKopf = TKopfArt::Monat;
        PaintRaster(MonatSpalte2Raster(L.AktMonat, L.AktJahr, F.FM2SUmbruch, F.FM2SKastenFest,
                                       F.FM2SZeilenFest),
                    art);
        return true;
    case ktMonatZeile2: {
        art.SpaltenKopf = TKopfArt::Wochentage;
        const QDate erster(L.AktJahr, L.AktMonat, 1);
        // Column 0 of this grid does not stand for the first day of the week, so the default Index
        // % 7 would name the wrong days. The weekday is taken from the date instead: with a Monday
        // week and a month starting on Wednesday, column 0 gives 2 and column 5 gives 0. The date
        // is captured by value because the function is stored in art.
        art.SpaltenWochentag = [erster, this](int32_t Spalte) {
            return WochentagSpalte(erster.addDays(Spalte), FErsterTag);
        };
        PaintRaster(MonatZeile2Raster(L.AktMonat, L.AktJahr, F.FM2ZAusr, FErsterTag), art);
        return true;
    }
    case ktMonatZeile3:
        art.SpaltenKopf = TKopfArt::Wochentage;
        PaintRaster(MonatZeile3Raster(L.AktMonat, L.AktJahr, FErsterTag), art);
        return true;
    case ktMonateHorz1:
    case ktMonateVert1:
    case ktMonateHorz2:
    case ktMonateVert2: {
        const bool vertikal = F.FKalenderType == ktMonateVert1 || F.FKalenderType == ktMonateVert2;
        const bool wochentage
            = F.FKalenderType == ktMonateHorz2 || F.FKalenderType == ktMonateVert2;
        const TKopfArt tage = wochentage ? TKopfArt::Wochentage : TKopfArt::Tage;
        art.SpaltenKopf = vertikal ? TKopfArt::Monate : tage;
        art.ZeilenKopf = vertikal ? tage : TKopfArt::Monate;
        // The headings go first here, so the scheme's month fills and the day cells are painted
        // after them. Weekday headings without a fill of their own stay unfilled, and cells
        // without a day are filled only if the field fills them, there is no scheme, or the scheme
        // asks for it.
        art.KoepfeZuerst = true;
        art.SchemaKopf = false;
        art.LeereNurMitSchema = true;
        PaintRaster(MehrereMonateRaster(L.AktMonat, L.AktJahr, F.FAnzMonate, vertikal, wochentage,
                                        vertikal ? F.FMV2Immer37 : F.FMH2Immer37, FErsterTag),
                    art);
        return true;
    }
    case ktHalberMonat: {
        THalbMonatWerte werte;
        werte.Vertikal = F.FHMVertikal;
        werte.Drehen = F.FHMDrehen;
        werte.Haelfte2 = F.FHMHaelfte2;
        werte.Feb14 = F.FHM1Feb14;
        werte.Bis16 = F.FHM1Bis16;
        werte.Feb15 = F.FHM2Feb15;
        werte.Ab17 = F.FHM2Ab17;
        werte.Immer16 = F.FHM2Immer16;
        PaintRaster(HalberMonatRaster(L.AktMonat, L.AktJahr, werte), art);
        return true;
    }
    case ktMonateBlock1:
        return TFeldKalJahr(*this).Paint();
    case ktDesign:
        // The mouse finds the days of all twelve squares inside the inner rectangle.
        L.TageRect = L.InnerRect;
        TFeldKalDesign(*this).Paint();
        return true;
    case ktFamPlaner:
        TFeldKalPlaner(*this).PaintFamPlaner();
        return true;
    case ktMonPlaner:
    case ktEinsatzplan:
    case ktPersBelegung:
    case ktResBelegung:
    case ktSchulferien:
        TFeldKalPlaner(*this).PaintMonPlaner();
        return true;
    default:
        return false;
    }
}

// ----- the grid of one month -----

void TFeldKalPaint::PaintRaster(const TMonatsRaster &Raster, const TRasterArt &Art)
{
    // Also covers a raster without columns or rows, for which the layout would have nothing to
    // divide the rectangle by.
    if (Raster.Zellen.empty())
        return;
    // A heading needs both the field's switch and a kind that has one. The two results are handed
    // on to layout, headings and grid, so that these agree on whether room was reserved.
    const bool spKopf = F.FSpKopf && Art.SpaltenKopf != TKopfArt::Keine;
    const bool zeKopf = F.FZeKopf && Art.ZeilenKopf != TKopfArt::Keine;
    // Uses the layout counts, not the grid's own, so a short month can keep the cell size of a
    // longer one. A grid of 28 cells laid out for 31 ends before the edge, and PaintGitter works
    // out its real end.
    L.TageRect = L.LayoutZellen(KalZellLayoutWerte(F), L.InnerRect, Raster.LayoutSpalten,
                                Raster.LayoutZeilen, true, true, zeKopf, spKopf);
    // Written as a negated comparison so that NaN fails too; infinity needs the separate test.
    if (!(L.ZellenBreite > 0) || !(L.ZellenHoehe > 0) || !std::isfinite(L.ZellenBreite)
        || !std::isfinite(L.ZellenHoehe))
        return;

    // The scheme's background goes under everything else, so it has to be painted before the cells
    // and headings.
    if (FSchema)
        FSchema->FillKomplett(G, L.InnerRect, L.AktMonat);
    // The corner where the column and row headings meet belongs to neither and would otherwise
    // show only the background. It takes the empty cell fill, with column 0 standing in for a
    // weekday.
    if (F.FLZFuellen && F.FLZFuelleKopf && spKopf && zeKopf)
        FillKopfZelle({L.InnerRect.X, L.InnerRect.Y, L.ZeKopfSize, L.SpKopfSize}, 0,
                      &F.LZFuellung());

    if (Art.KoepfeZuerst)
        PaintKoepfe(Raster, Art, spKopf, zeKopf);
    // Each month of a grid of several gets the scheme's month fill over its own cells.
    if (FSchema && !Raster.Monate.empty()) {
        // The direction is read off the counts: 12 months in 12 columns and 31 rows run downwards,
        // 12 rows and 31 columns run across. If both counts matched, the months would be taken as
        // rows.
        const bool vertikal = Raster.Spalten == int32_t(Raster.Monate.size())
            && Raster.Zeilen != int32_t(Raster.Monate.size());
        for (size_t i = 0; i < Raster.Monate.size(); ++i) {
            const TGPRectF erste = L.ZellRect(vertikal ? int32_t(i) : 0, vertikal ? 0 : int32_t(i));
            // The span covers all cells of the month plus the gaps between them, but no gap after
            // the last: with 31 columns spaced 20 apart and cells 18 wide it is 30 * 20 + 18 =
            // 618.
            const TGPRectF rect {erste.X, erste.Y,
                                 vertikal
                                     ? L.ZellenBreite
                                     : float(Raster.Spalten - 1) * L.SpaltenBreite + L.ZellenBreite,
                                 vertikal ? float(Raster.Zeilen - 1) * L.ZeilenHoehe + L.ZellenHoehe
                                          : L.ZellenHoehe};
            FSchema->FillKomplett(G, rect, Raster.Monate[i].month());
        }
    }
    const TTagInhaltInfos &infos = F.TagInhaltInfos();
    for (size_t k = 0; k < Raster.Zellen.size(); ++k) {
        const TRasterZelle &zelle = Raster.Zellen[k];
        const TGPRectF rect = L.ZellRect(zelle.Spalte, zelle.Zeile);
        switch (zelle.Art) {
        case TRasterZellArt::Tag:
            PaintTagesZelle(rect, zelle.Datum, zelle.ZweiterTag);
            break;
        case TRasterZellArt::Fremd:
            FillLeereZelle(rect, zelle.Datum);
            if (Art.FremdMitInhalt) {
                for (TTagInhalt inhalt : {tiDatum, tiWoTag, tiKalWoche})
                    PaintTagInhalt(inhalt, rect, zelle.Datum, QDate(), F.FFremdFarbe);
            } else if (Art.WocheInErsterFremdzelle && k == 0 && infos[tiKalWoche].Anzeigen) {
                // Day cells show the week only in the first column, which here is foreign.
                PaintTagInhalt(tiKalWoche, rect, zelle.Datum, QDate(), 0);
            }
            break;
        case TRasterZellArt::Leer:
            // An empty cell bound to a weekday column is coloured like a heading of that weekday,
            // as it has no date to look a fill up by. The others go through FillLeereZelle, unless
            // the kind leaves empty cells to a scheme that does not want them.
            if (zelle.WochentagSpalte >= 0 && F.FLZFuellen)
                FillKopfZelle(rect, zelle.WochentagSpalte, &F.LZFuellung());
            else if (F.FLZFuellen || !Art.LeereNurMitSchema || !FSchema
                     || FSchema->MustFillLeereZellen(L.AktMonat))
                FillLeereZelle(rect, zelle.Datum);
            break;
        case TRasterZellArt::Ungefuellt:
            break;
        }
    }
    // In grids of one month the headings come after the cells, so they lie on top where both
    // touch.
    if (!Art.KoepfeZuerst)
        PaintKoepfe(Raster, Art, spKopf, zeKopf);
    // The lines come after the fills, which would otherwise cover them, and the grid before the
    // frame, because PaintGitter stores the RaRight and RaBottom that PaintRahmen reads.
    PaintGitter(Raster.Spalten, Raster.Zeilen, spKopf, zeKopf);
    PaintRahmen();
}

// Returns 3 for a highlighted day, 1 for Saturday, 2 for Sunday and 0 for the rest. Highlighting
// wins over the weekend, so a holiday on a Sunday gives 3. PaintTagInhalt uses the same numbers as
// indices into an entry's colours and styles.
int32_t TFeldKalPaint::TagesArt(const QDate &Datum) const
{
    if (IstHervorgehoben(KalPaintU16(Datum.day()), KalPaintU16(Datum.month()),
                         KalPaintU16(Datum.year())))
        return 3;
    const int32_t wochentag = Datum.dayOfWeek() - 1;
    return wochentag == 5 ? 1 : (wochentag == 6 ? 2 : 0);
}

// ----- day cells -----

void TFeldKalPaint::PaintTagesZelle(const TGPRectF &Zelle, const QDate &Datum, const QDate &Zweiter)
{
    // Grids of several months run into the next year, whose holidays it then shows.
    if (Datum.year() != FTHFeiertage().AktJahr() && Datum.year() >= 1 && Datum.year() <= 9999)
        AktualisiereFeiertage(uint16_t(Datum.year()), false);
    // The order of the calls is the stacking order: whole-cell fill first, then cyclic
    // appointments, unit lines, pictures, zodiac sign, holiday and person bars, and last the
    // texts. Moving a fill behind a text would hide the text.
    PaintTagInhalt(tiKomplett, Zelle, Datum, Zweiter, 0);
    PaintTagInhalt(tiZTermin, Zelle, Datum, Zweiter, 0);
    const TTagGitterLinien &gitter = F.TagGitterLinien();
    if (gitter.Anzeigen)
        gitter.PaintLines(
            *G, TTagGitterLinien::Positionen(Zelle, L.HorzEinheiten, 0, 0, L.VertEinheiten));
    for (TTagInhalt bild : {tiBild, tiSonderBild, tiFeierBild, tiFesttagBild})
        PaintTagInhalt(bild, Zelle, Datum, Zweiter, 0);
    PaintTagInhalt(tiSZeichen, Zelle, Datum, Zweiter, 0);
    PaintFerien(Zelle, Datum);
    PaintPersonenRessourcen(Zelle, Datum);
    // Walks the enumerators from tiDatum to tiETermin by their values. An enumerator inserted
    // between the two is painted here without further change, and one moved out of the range no
    // longer is.
    for (int32_t inhalt = tiDatum; inhalt <= tiETermin; ++inhalt)
        PaintTagInhalt(TTagInhalt(inhalt), Zelle, Datum, Zweiter, 0);
    PaintTagInhalt(tiNamenstag, Zelle, Datum, Zweiter, 0);
    PaintTagInhalt(tiNotiz, Zelle, Datum, Zweiter, 0);
}

// The fill is drawn for the day whatever its place in the sign's span; symbol and text appear only
// on the day a sign begins. Each part is chosen by a flag in Info.Sternzeichen, and an empty set
// leaves just the fill.
void TFeldKalPaint::PaintSternzeichen(const TTagInhaltInfo &Info,
                                      const TGPRectF &Rect,
                                      const QDate &Datum)
{
    const uint16_t tag = KalPaintU16(Datum.day());
    const uint16_t monat = KalPaintU16(Datum.month());
    ZeichneSternzeichenFuellung(*G, Rect, tag, monat);
    PSternzeichen zeichen = nullptr;
    if (Info.Sternzeichen.IsEmpty() || !IstSternzeichenBeginn(tag, monat, zeichen) || !zeichen)
        return;
    // The sign's own face, size and colour; weekends and holidays do not colour it.
    const TFontInfo &basis = F.TextFontInfo();
    const QString name = Info.SArtEigen && !Info.SArt.isEmpty() ? Info.SArt : basis.Name();
    const float groesse = Info.SGroesseEigen ? Info.SGroesse : basis.Size();
    const ARGB farbe = Info.SFarbeEigen[0] ? Info.SFarbe[0] : basis.Color();
    TGPRectF rest = KalPaintSchrumpfen(Rect, L.TextRandH(), L.TextRandV());
    if (!(rest.Width > 0) || !(rest.Height > 0))
        return;
    if (Info.Sternzeichen.Contains(szaoSymbol)) {
        const TSZSymbol symbol = SternzeichenSymbol(*zeichen);
        if (!symbol.text.isEmpty()) {
            const TGPRectF gezeichnet = G->DrawRotateTextRect(
                Font(symbol.family, groesse, TFontStyles()), farbe, symbol.text, rest,
                StringAlignmentNear, Info.AlignmentV, -Info.Angle);
            // The text that follows starts where the symbol ended. A width that is not finite
            // counts as 0, since it would otherwise spoil the remaining rectangle. For turned text
            // the start also moves down by the same amount.
            const float breite = std::isfinite(gezeichnet.Width) ? gezeichnet.Width : 0.0f;
            rest.X += breite;
            rest.Width -= breite;
            if (Info.Angle != 0) {
                rest.Y += breite;
                rest.Height -= breite;
            }
        }
    }
    // Name and end date can be switched on separately; together they read like the name, a space
    // and the end date in the form (-> date).
    QString text;
    if (Info.Sternzeichen.Contains(szaoBezeichng))
        text = zeichen->szBezeichnung + QLatin1Char(' ');
    if (Info.Sternzeichen.Contains(szaoBisDatum))
        text += QStringLiteral("(-> ") + TagMonatText(zeichen->szBisTag, zeichen->szBisMonat)
            + QLatin1Char(')');
    if (!text.isEmpty() && rest.Width > 0 && rest.Height > 0)
        G->DrawRotateTextRect(Font(name, groesse, TFontStyles()), farbe, text, rest,
                              Info.AlignmentH, Info.AlignmentV, -Info.Angle);
}

// School holidays come first, then one bar per leave category, each in its own unit rectangle, so
// a later bar lies on top where rectangles overlap. A colour of 0 is passed when the entry has
// none of its own.
void TFeldKalPaint::PaintFerien(const TGPRectF &Zelle, const QDate &Datum)
{
    const uint16_t tag = KalPaintU16(Datum.day());
    const uint16_t monat = KalPaintU16(Datum.month());
    const uint16_t jahr = KalPaintU16(Datum.year());
    TGPRectF r {};
    const TTagFerienInfo &schule = F.TagSchulFerien();
    if (EinheitenRect(schule.FZelle, schule.FAnzeigen, Zelle, r))
        Schulferien().PaintZeitraum(*G, r, FUmgebung.Bundesland, tag, monat, jahr,
                                    schule.FFarbeEigen ? schule.FFarbe : 0);
    for (int k = 0; k < UKategorieAnzahl; ++k) {
        const TTagFerienInfo &info = F.TagFerienInfos().GetItems(TUKategorie(k));
        if (EinheitenRect(info.FZelle, info.FAnzeigen, Zelle, r))
            Urlaube().PaintZeitraum(*G, r, FUmgebung.TerminGruppe, TUKategorie(k), tag, monat, jahr,
                                    info.FFarbeEigen ? info.FFarbe : 0);
    }
}

// Rect is written even when the result is false, so callers may use it only after a true result.
// False means the entry is switched off or its units leave no area in this cell.
bool TFeldKalPaint::EinheitenRect(const TRect &Einheiten,
                                  bool Anzeigen,
                                  const TGPRectF &Zelle,
                                  TGPRectF &Rect) const
{
    // Unit cells stored as inclusive indices.
    Rect = L.InhaltRect(
        QRect(QPoint(Einheiten.Left, Einheiten.Top), QPoint(Einheiten.Right, Einheiten.Bottom)),
        Zelle);
    return Anzeigen && Rect.Width > 0 && Rect.Height > 0;
}

void TFeldKalPaint::PaintPersonenRessourcen(const TGPRectF &Zelle, const QDate &Datum)
{
    const uint16_t tag = KalPaintU16(Datum.day());
    const uint16_t monat = KalPaintU16(Datum.month());
    const uint16_t jahr = KalPaintU16(Datum.year());
    // Shared by the helper and both painters below: EinheitenRect sets it as the last condition,
    // directly before Male reads it. Testing the rectangle earlier or storing the calls for later
    // would paint into another entry's place.
    TGPRectF r {};
    // The shown entries whose person or resource belongs to the current group.
    const auto jeEintrag = [&](const auto &Infos, const auto &Male) {
        for (int32_t i = 0; i < Infos.Count(); ++i) {
            auto &info = *Infos.GetItems(i);
            const auto *item = info.Verweis();
            // An entry whose person or resource cannot be resolved gives a null item and is
            // skipped before its group is read.
            if (item && item->FGruppe == FUmgebung.TerminGruppe
                && EinheitenRect(info.FZelle, info.FAnzeigen, Zelle, r))
                Male(item);
        }
    };
    jeEintrag(F.TagPersonenInfos(), [&](const TPersonInfo *Person) {
        PersZeitplaene().PaintZeitraum(*G, r, FVertikal, tag, monat, jahr, Person, 0);
    });
    jeEintrag(F.TagResInfos(), [&](const TRessource *Ressource) {
        ResBelegungen().PaintZeitraum(*G, r, FVertikal, tag, monat, jahr, Ressource, 0);
    });
}

void TFeldKalPaint::FillInhalt(TTagInhalt Inhalt, const TGPRectF &Rect, const QDate &Datum)
{
    // Qt counts weekdays from 1 for Monday to 7 for Sunday; the fills use 0 to 6, so Saturday is 5
    // and Sunday 6.
    const int32_t wochentag = Datum.dayOfWeek() - 1;
    TFillInfo *fill = F.TagInhaltInfos().GetFillInfo(wochentag, KalPaintU16(Datum.day()),
                                                     KalPaintU16(Datum.month()),
                                                     KalPaintU16(Datum.year()), Inhalt, false);
    // The scheme stands in only for the fill of the whole cell. Single contents without a fill
    // stay transparent and let that one show through.
    if (!fill && Inhalt == tiKomplett && FSchema)
        fill = FSchema->FillTagesZelle(wochentag, Datum.day(), Datum.year(), Datum.month(),
                                       DateToDateTime(Datum));
    KalPaintFill(G, fill, Rect);
    // These fills come on top of the entry's own. Holiday fills are looked up by day and month
    // alone, so the year has to match the lookup or a movable holiday would colour the wrong date.
    // The two appointment calls also take TerminTextRects, which PaintText reads afterwards.
    if (Inhalt == tiFeiertag && Datum.year() == FTHFeiertage().AktJahr())
        FTHFeiertage().FillFeiertag(G, Rect, KalPaintU16(Datum.day()), KalPaintU16(Datum.month()));
    else if (Inhalt == tiSondertag && Datum.year() == FTHFeiertage().AktJahr())
        FTHFeiertage().FillSondertag(G, Rect, KalPaintU16(Datum.day()), KalPaintU16(Datum.month()));
    else if (Inhalt == tiWTermin)
        WTermine().PaintZeitraum(*G, Rect, FVertikal, DateToDateTime(Datum), L.TerminTextRects);
    else if (Inhalt == tiETermin)
        ETermine().PaintZeitraum(*G, Rect, FVertikal, DateToDateTime(Datum), FUmgebung.TerminGruppe,
                                 L.TerminTextRects);
    else if (Inhalt == tiNotiz)
        F.Notizen().FillCellPart(*G, Rect, DateToDateTime(Datum));
}

// Builds the text of one content for one or two days. An empty result normally means that the
// content is not painted; Gefunden is handed to the appointment lookups so that they can report a
// hit even then. Contents that draw without text are dealt with in PaintTagInhalt and never get
// here.
QString TFeldKalPaint::InhaltText(TTagInhalt Inhalt,
                                  const QDate &Datum,
                                  const QDate &Zweiter,
                                  bool &Gefunden) const
{
    const uint16_t tag = KalPaintU16(Datum.day());
    const uint16_t monat = KalPaintU16(Datum.month());
    const uint16_t jahr = KalPaintU16(Datum.year());
    // The two days of a double cell in calendar order.
    const QDate erster = Zweiter.isValid() && Zweiter < Datum ? Zweiter : Datum;
    const QDate zweiter = Zweiter.isValid() && Zweiter < Datum ? Datum : Zweiter;
    // Some entries put the cell's own day first instead of the earlier one.
    const auto beideTage = [&](auto TextVon, const QString &Trenner, bool EigenerZuerst = false) {
        // Day numbers appear only when there are two days: a cell with the 24th and 31st gives
        // "24.: A / 31.: B" for a separator of " / ", and "31.: B" if the 24th has no text. With
        // EigenerZuerst and the 31st as the cell's own day the order turns round. The texts are
        // appended after arg(), so a percent sign in a name is not taken for a placeholder.
        const QDate &tagA = EigenerZuerst ? Datum : erster;
        const QDate &tagB = EigenerZuerst ? Zweiter : zweiter;
        const QString a = TextVon(tagA);
        if (!tagB.isValid())
            return a;
        const QString b = TextVon(tagB);
        if (a.isEmpty() || b.isEmpty())
            return a.isEmpty()
                ? (b.isEmpty() ? QString() : QStringLiteral("%1.: ").arg(tagB.day()) + b)
                : QStringLiteral("%1.: ").arg(tagA.day()) + a;
        return QStringLiteral("%1.: ").arg(tagA.day()) + a + Trenner
            + QStringLiteral("%1.: ").arg(tagB.day()) + b;
    };
    const TTagInhaltInfo &info = F.TagInhaltInfos()[Inhalt];
    // The holiday lookup knows one year, so days outside it give no holiday text instead of that
    // of the same date in another year. Foreign cells at the turn of the year are such a case.
    const bool imLookup = Datum.year() == FTHFeiertage().AktJahr();
    switch (Inhalt) {
    case tiDatum:
        if (zweiter.isValid())
            return TagText(erster.day(), F.FTagDaFormat) + QLatin1Char('/')
                + TagText(zweiter.day(), F.FTagDaFormat);
        return TagText(tag, F.FTagDaFormat);
    // The two days of a double cell share a weekday column, so the cell's own day is enough.
    case tiWoTag:
        return WoTagText(Datum.dayOfWeek() - 1, FUmgebung.TagSprachen, F.FWoTagName,
                         F.FWoTagGrossBst);
    case tiFeiertag: {
        if (!imLookup)
            return QString();
        const QString &trenner = F.InfoTrenner().FeiertageTrenner;
        return beideTage(
            [&](const QDate &d) {
                return FeiertagText(KalPaintU16(d.day()), KalPaintU16(d.month()), trenner);
            },
            trenner);
    }
    case tiSondertag: {
        if (!imLookup)
            return QString();
        const QString &trenner = F.InfoTrenner().SondertageTrenner;
        return beideTage(
            [&](const QDate &d) {
                return SondertagText(KalPaintU16(d.day()), KalPaintU16(d.month()), trenner);
            },
            trenner);
    }
    case tiFesttag: {
        const QString &trenner = F.InfoTrenner().FesttageTrenner;
        return beideTage(
            [&](const QDate &d) {
                return FesttagText(FUmgebung.TerminGruppe, KalPaintU16(d.day()),
                                   KalPaintU16(d.month()), KalPaintU16(d.year()), trenner);
            },
            trenner, true);
    }
    case tiWTermin: {
        const TLHFeiertagInfo &auswahl = AktLayoutFeiertage().GetInfo(0);
        const QString &trenner = F.InfoTrenner().WTermineTrenner;
        return beideTage(
            [&](const QDate &d) {
                return WTermine().GetTerminName(auswahl.FAnzStaat, auswahl.TerminOrgEinh(),
                                                FUmgebung.TerminGruppe, KalPaintU16(d.day()),
                                                KalPaintU16(d.month()), KalPaintU16(d.year()),
                                                trenner, info.KeinTerminText, Gefunden);
            },
            trenner, true);
    }
    case tiETermin: {
        const QString &trenner = F.InfoTrenner().ETermineTrenner;
        return beideTage(
            [&](const QDate &d) {
                return ETermineAmTag(FUmgebung.TerminGruppe, KalPaintU16(d.day()),
                                     KalPaintU16(d.month()), KalPaintU16(d.year()), trenner,
                                     info.KeinTerminText, Gefunden);
            },
            trenner, true);
    }
    case tiNotiz: {
        // Notes are joined without day numbers, and the separator is left out when only one day
        // has a note. jahr comes from the cell's own day and holds for the other one too, as both
        // lie in the month shown.
        const QString a = F.Notizen().GetNotizText(KalPaintU16(erster.day()),
                                                   KalPaintU16(erster.month()), jahr);
        if (!zweiter.isValid())
            return a;
        const QString b = F.Notizen().GetNotizText(
            KalPaintU16(zweiter.day()), KalPaintU16(zweiter.month()), KalPaintU16(zweiter.year()));
        return a.isEmpty() || b.isEmpty() ? a + b : a + QStringLiteral(" / ") + b;
    }
    case tiNamenstag: {
        const auto namen = [&](const QDate &d) {
            return Namenstage().GetText(KalPaintU16(d.day()), KalPaintU16(d.month()), F.FNTArten,
                                        F.FNTReihenfolge, F.FNTAlphabetisch, F.FNTDieErsten);
        };
        // A line break separates the names, as the lists of two days can be long; beideTage puts
        // the day number before each.
        return beideTage(namen, QStringLiteral("\r"));
    }
    case tiKalWoche:
        // The week stands only on the first day of the user's week, wherever the grid puts it.
        if (WochentagSpalte(Datum, FErsterTag) != 0)
            return QString();
        return (F.FKWPraefix ? QStringLiteral("KW ") : QString())
            + QString::number(KalenderWoche(tag, monat, jahr));
    case tiJahresTag:
        return QString::number(TagDesJahres(jahr, monat, tag));
    case tiMPhasen: {
        // A null character means no phase on that day. If both days have one, the two symbols are
        // joined by a slash.
        const QChar a = MondphaseAm(KalPaintU16(erster.day()), KalPaintU16(erster.month()), jahr);
        QString text = a.isNull() ? QString() : QString(a);
        if (zweiter.isValid()) {
            const QChar b = MondphaseAm(KalPaintU16(zweiter.day()), KalPaintU16(zweiter.month()),
                                        KalPaintU16(zweiter.year()));
            if (!b.isNull())
                text = text.isEmpty() ? QString(b) : text + QLatin1Char('/') + b;
        }
        return text;
    }
    case tiMAufUnter:
        return MondAufUntergang(tag, monat, jahr);
    case tiSAufUnter:
        return SonnenAufUntergang(tag, monat, jahr);
    default:
        return QString();
    }
}

// Paints one content of a day, with its fill and border lines, and returns whether there was
// anything to paint. Contents that need no text are handled and left first; the rest ask
// InhaltText. A Farbe other than 0 overrides the colours chosen by the entry and the kind of day,
// as foreign cells need.
bool TFeldKalPaint::PaintTagInhalt(
    TTagInhalt Inhalt, const TGPRectF &Zelle, const QDate &Datum, const QDate &Zweiter, ARGB Farbe)
{
    const TTagInhaltInfo &info = F.TagInhaltInfos()[Inhalt];
    if (!info.Anzeigen || !Datum.isValid())
        return false;
    const TGPRectF rect = L.InhaltRect(info.Zelle, Zelle);
    if (Inhalt == tiZTermin) {
        // Only the cyclic appointments' own fill, no fill by the day's kind.
        const TLHFeiertagInfo &auswahl = AktLayoutFeiertage().GetInfo(0);
        const uint16_t jahr = KalPaintU16(Datum.year());
        // Computed for the day's own year rather than the year of the page, because grids of
        // several months run on into the next one. It has to happen before the fill asks for the
        // day.
        ZTermine().BerechneTermine(auswahl.FAnzStaat, auswahl.TerminOrgEinh(),
                                   FUmgebung.TerminGruppe, jahr, jahr);
        ZTermine().FillCellPart(*G, rect, DateToDateTime(Datum));
        PaintRandLinien(info, rect);
        return true;
    }
    if (Inhalt == tiSZeichen) {
        PaintSternzeichen(info, rect, Datum);
        PaintRandLinien(info, rect);
        return true;
    }
    if (Inhalt == tiBild || Inhalt == tiFesttagBild || Inhalt == tiFeierBild
        || Inhalt == tiSonderBild) {
        if (!PaintBildInhalt(Inhalt, info, rect, Datum, Zweiter))
            return false;
        PaintRandLinien(info, rect);
        return true;
    }
    if (Inhalt == tiKomplett) {
        FillInhalt(Inhalt, rect, Datum);
        // Records the rectangle this date was painted in. Only this content does so: foreign cells
        // never paint it and are not recorded, nor are day cells whose entry for it is switched
        // off.
        L.ZellInfos.Add(rect, DateToDateTime(Datum));
        PaintRandLinien(info, rect);
        return true;
    }
    if (Inhalt == tiMPhasenZeit) {
        const auto a = FindeMondphase(KalPaintU16(Datum.day()), KalPaintU16(Datum.month()),
                                      KalPaintU16(Datum.year()));
        const auto b = Zweiter.isValid()
            ? FindeMondphase(KalPaintU16(Zweiter.day()), KalPaintU16(Zweiter.month()),
                             KalPaintU16(Zweiter.year()))
            : std::nullopt;
        // Without a phase on either day nothing is painted, not even the fill or the border lines.
        if (!a && !b)
            return false;
        FillInhalt(Inhalt, rect, Datum);
        PaintMondphasenZeit(info, rect, Datum, Zweiter, Farbe);
        PaintRandLinien(info, rect);
        return true;
    }
    bool gefunden = false;
    const QString text = InhaltText(Inhalt, Datum, Zweiter, gefunden);
    // An empty text alone does not end the work: an appointment may have been found that has a bar
    // but no name, and FillInhalt still has to draw it.
    if (text.isEmpty() && !gefunden)
        return false;
    // Has to come before the text, not just so that the text stays visible: for appointments this
    // call is given the list of text places that PaintText uses further down.
    FillInhalt(Inhalt, rect, Datum);

    // The text font with the entry's own face, size and style, and the colour by the day's kind.
    const TFontInfo &basis = F.TextFontInfo();
    QString name = info.SArtEigen && !info.SArt.isEmpty() ? info.SArt : basis.Name();
    const float groesse = info.SGroesseEigen ? info.SGroesse : basis.Size();
    TFontStyles stil = info.SStyleEigen[0] ? info.SStyle[0] : basis.Style();
    ARGB farbe = info.SFarbeEigen[0] ? info.SFarbe[0] : 0;
    // A holiday colour or style wins on a highlighted day, else the weekend's.
    const bool feiertagsArt = (info.SFarbeEigen[3] || info.SStyleEigen[3]) && TagesArt(Datum) == 3;
    // Index 0 is the normal day. A highlighted Sunday takes slot 3 if that slot has its own colour
    // or style, else slot 2. Within the chosen slot the two count separately: if only the colour
    // is set, the style stays that of slot 0 and does not fall back to the Sunday one.
    const int32_t anwenden = feiertagsArt ? 3
        : Datum.dayOfWeek() == 6          ? 1
        : Datum.dayOfWeek() == 7          ? 2
                                          : 0;
    if (anwenden > 0) {
        if (info.SStyleEigen[size_t(anwenden)])
            stil = info.SStyle[size_t(anwenden)];
        if (info.SFarbeEigen[size_t(anwenden)])
            farbe = info.SFarbe[size_t(anwenden)];
    }
    // From here on 0 means that no colour is chosen yet. The order is the caller's colour, the
    // entry's, the scheme's and last the text font's, so a scheme colour never replaces one set
    // for the entry.
    if (Farbe != 0)
        farbe = Farbe;
    if (farbe == 0 && FSchema)
        farbe = FSchema->TextTagesZelle(L.AktMonat, Datum.dayOfWeek() - 1, feiertagsArt);
    if (farbe == 0)
        farbe = basis.Color();
    if (Inhalt == tiWTermin || Inhalt == tiETermin || Inhalt == tiNotiz) {
        // Appointments and notes draw themselves, each at the place its bar or fill gave it.
        TGPFontInfo fontInfo(name, groesse, farbe);
        fontInfo.SetStyle(stil);
        const uint16_t tag = KalPaintU16(Datum.day());
        const uint16_t monat = KalPaintU16(Datum.month());
        const uint16_t jahr = KalPaintU16(Datum.year());
        if (Inhalt == tiWTermin)
            WTermine().PaintText(*G, fontInfo, info.AlignmentH, info.AlignmentV, info.Angle, tag,
                                 monat, jahr, info.KeinTerminText, L.TerminTextRects);
        else if (Inhalt == tiETermin)
            ETermine().PaintText(*G, fontInfo, info.AlignmentH, info.AlignmentV, info.Angle, tag,
                                 monat, jahr, FUmgebung.TerminGruppe, info.KeinTerminText,
                                 L.TerminTextRects);
        else
            F.Notizen().PaintText(*G, fontInfo, text, rect, info.AlignmentH, info.AlignmentV,
                                  info.Angle, tag, monat, jahr);
        PaintRandLinien(info, rect);
        return true;
    }
    // Holiday names carry their break marks; the one-line layout breaks there or drops them. The
    // one-line layout would cut "24/31" where it stops fitting and show a wrong date, or clip both
    // ends; the two days of a double cell stand whole.
    PaintZellenText(*G, text, Font(name, groesse, stil), farbe,
                    KalPaintSchrumpfen(rect, L.TextRandH(), L.TextRandV()), info.AlignmentH,
                    info.AlignmentV, info.Angle, Inhalt == tiDatum && Zweiter.isValid());
    PaintRandLinien(info, rect);
    return true;
}

// Looks for a picture before painting anything, so a day without one gets neither fill nor border
// lines; the caller learns of this through the false result. Of the two pointers just one is ever
// set, depending on the content.
bool TFeldKalPaint::PaintBildInhalt(TTagInhalt Inhalt,
                                    const TTagInhaltInfo &Info,
                                    const TGPRectF &Rect,
                                    const QDate &Datum,
                                    const QDate &Zweiter)
{
    const uint16_t tag = KalPaintU16(Datum.day());
    const uint16_t monat = KalPaintU16(Datum.month());
    const uint16_t jahr = KalPaintU16(Datum.year());
    // A double cell shows the other day's picture when its own day has none.
    const uint16_t zweiter = Zweiter.isValid() ? KalPaintU16(Zweiter.day()) : 0;
    TBildInfo *bild = nullptr;
    const TFeierBild *feier = nullptr;
    if (Inhalt == tiBild)
        bild = F.Bilder().GetBildInfo(tag, monat, jahr, zweiter);
    else if (Inhalt == tiFesttagBild)
        bild = Festtage().GetBildInfo(FUmgebung.TerminGruppe, tag, monat, jahr, zweiter);
    else
        feier = FeierBilder().GetFeierBild(tag, monat, zweiter, Inhalt == tiSonderBild);
    if (!bild && !feier)
        return false;
    FillInhalt(Inhalt, Rect, Datum);
    if (bild)
        bild->PaintBild(G, Rect, Info.BildHAlign(), Info.BildVAlign(), 0);
    else
        feier->PaintBild(*G, Rect, int(Info.BildHAlign()), int(Info.BildVAlign()));
    return true;
}

// Draws symbol and time in one line with two fonts. The texts and fonts form parallel lists in
// which each entry belongs to the one at the same position, so whatever adds a text must add a
// font with it.
void TFeldKalPaint::PaintMondphasenZeit(const TTagInhaltInfo &Info,
                                        const TGPRectF &Rect,
                                        const QDate &Datum,
                                        const QDate &Zweiter,
                                        ARGB Farbe)
{
    const TFontInfo &basis = F.TextFontInfo();
    const QString name = Info.SArtEigen && !Info.SArt.isEmpty() ? Info.SArt : basis.Name();
    const float groesse = Info.SGroesseEigen ? Info.SGroesse : basis.Size();
    ARGB farbe = Info.SFarbeEigen[0] ? Info.SFarbe[0] : basis.Color();
    if (Farbe != 0)
        farbe = Farbe;
    const TGPFont *textFont
        = Font(name, groesse, Info.SStyleEigen[0] ? Info.SStyle[0] : TFontStyles());
    const TGPFont *symbolFont = Font(KalPaintSymbolFont, groesse, TFontStyles());
    QStringList texte;
    std::vector<const TGPFont *> fonts;
    // The earlier day comes first whichever one the cell belongs to. Without a second day the
    // second element is the invalid date and is skipped.
    for (const QDate &tag : {Zweiter.isValid() && Zweiter < Datum ? Zweiter : Datum,
                             Zweiter.isValid() && Zweiter < Datum ? Datum : Zweiter}) {
        if (!tag.isValid())
            continue;
        const auto phase = FindeMondphase(KalPaintU16(tag.day()), KalPaintU16(tag.month()),
                                          KalPaintU16(tag.year()));
        if (!phase)
            continue;
        // The day fraction is rounded to whole minutes: 0.25 gives 360 and thus 6:00. The modulo
        // catches rounding up to midnight: 0.9998 * 1440 is about 1439.7, which rounds to 1440 and
        // would otherwise read 24:00.
        const int32_t minuten = int32_t(std::nearbyint(Uhrzeit(phase->FZeit) * 1440.0)) % 1440;
        // The separator depends on what is already in the list, not on the loop count, so it is
        // left out when only the second day has a phase.
        if (!texte.isEmpty()) {
            texte << QStringLiteral(" / ");
            fonts.push_back(textFont);
        }
        texte << QString(phase->FArt);
        fonts.push_back(symbolFont);
        texte << QStringLiteral(" %1:%2")
                     .arg(minuten / 60)
                     .arg(minuten % 60, 2, 10, QLatin1Char('0'));
        fonts.push_back(textFont);
    }
    // Sized from the finished font list, so that each piece of text has its colour.
    const std::vector<ARGB> farben(fonts.size(), farbe);
    const TGPRectF textRect = KalPaintSchrumpfen(Rect, L.TextRandH(), L.TextRandV());
    if (textRect.Width > 0 && textRect.Height > 0)
        G->DrawMultiFontText(textRect, texte, fonts, farben, Info.AlignmentH, Info.AlignmentV);
}

// Draws up to four separate lines centred on the rectangle's edges, so half of each width lies
// outside it. The pen is shared by the whole pass, hence colour and width are set again for each
// line.
void TFeldKalPaint::PaintRandLinien(const TTagInhaltInfo &Info, const TGPRectF &Rect)
{
    const float rechts = Rect.X + Rect.Width;
    const float unten = Rect.Y + Rect.Height;
    const auto linie = [&](const TRahmenLinie &Linie, float X1, float Y1, float X2, float Y2) {
        if (!Linie.Zeigen || !KalPaintEndlich(Linie.Dicke))
            return;
        FPen->SetColor(Linie.Farbe);
        FPen->SetWidth(Linie.Dicke);
        G->DrawLine(FPen.get(), X1, Y1, X2, Y2);
    };
    linie(Info.LinieLinks, Rect.X, Rect.Y, Rect.X, unten);
    linie(Info.LinieOben, Rect.X, Rect.Y, rechts, Rect.Y);
    linie(Info.LinieRechts, rechts, Rect.Y, rechts, unten);
    linie(Info.LinieUnten, Rect.X, unten, rechts, unten);
}

// ----- empty, foreign and heading cells -----

void TFeldKalPaint::FillLeereZelle(const TGPRectF &Rect, const QDate &Datum)
{
    // Without the field's own empty cell fill only the scheme can colour the cell; with it the
    // scheme is asked only under zfaWieTagesfeld.
    if (!F.FLZFuellen) {
        if (FSchema)
            FSchema->FillLeereZellen(G, Rect, L.AktMonat);
        return;
    }
    const TZellFuellung &fuellung = F.LZFuellung();
    const TTagInhaltInfos &infos = F.TagInhaltInfos();
    TFillInfo *fill = nullptr;
    switch (fuellung.FuellArt) {
    case zfaWieTagesfeld:
        if (Datum.isValid()) {
            const int32_t wochentag = Datum.dayOfWeek() - 1;
            fill
                = infos.GetFillInfo(wochentag, KalPaintU16(Datum.day()), KalPaintU16(Datum.month()),
                                    KalPaintU16(Datum.year()), tiKomplett, false);
            if (!fill && FSchema)
                fill = FSchema->FillTagesZelle(wochentag, Datum.day(), Datum.year(), Datum.month(),
                                               DateToDateTime(Datum));
        } else {
            // A cell without a date has no weekday or holiday to choose by and takes the basic
            // fill of the whole-cell entry.
            fill = infos[tiKomplett].GetFuellung();
        }
        break;
    case zfaImmer:
        fill = &fuellung.Fuellung();
        break;
    case zfaWieAngegeben: {
        // The fills are tried from special to general, and one that is switched off passes the
        // cell on. A highlighted Saturday tries FuellungFe, then FuellungSa, then FuellungNo, and
        // stays unpainted if none of them is on.
        const int32_t art = Datum.isValid() ? TagesArt(Datum) : 0;
        if (art == 3 && fuellung.FuellungFe().DoFill())
            fill = &fuellung.FuellungFe();
        else if (Datum.isValid() && Datum.dayOfWeek() == 6 && fuellung.FuellungSa().DoFill())
            fill = &fuellung.FuellungSa();
        else if (Datum.isValid() && Datum.dayOfWeek() == 7 && fuellung.FuellungSo().DoFill())
            fill = &fuellung.FuellungSo();
        else if (fuellung.FuellungNo().DoFill())
            fill = &fuellung.FuellungNo();
        break;
    }
    }
    KalPaintFill(G, fill, Rect);
}

void TFeldKalPaint::FillKopfZelle(const TGPRectF &Rect,
                                  int32_t WochentagSpalte,
                                  const TZellFuellung *Fuellung)
{
    // A null fill does not mean no fill: it asks for the scheme's heading colour. Callers that
    // want the cell left alone must not make the call.
    if (!Fuellung) {
        if (FSchema)
            FSchema->FillKopfZellen(G, Rect, L.AktMonat);
        return;
    }
    // The fills follow the weekday from Monday, whatever day the user's week starts on.
    const int32_t wochentag = WoTagIndexAbsolut(WochentagSpalte);
    TFillInfo *fill = nullptr;
    switch (Fuellung->FuellArt) {
    // A heading stands for a weekday and not a date, so the fill is looked up by kind of day and
    // can only be Saturday, Sunday or normal. The scheme is given 0 for the day and the date.
    case zfaWieTagesfeld: {
        const TSchemeDayKind art
            = wochentag == 5 ? ftSamstag : (wochentag == 6 ? ftSonntag : ftNormal);
        fill = F.TagInhaltInfos().GetFillInfo(art, tiKomplett, false);
        if (!fill && FSchema)
            fill = FSchema->FillTagesZelle(wochentag, 0, L.AktJahr, L.AktMonat, 0);
        break;
    }
    case zfaImmer:
        fill = &Fuellung->Fuellung();
        break;
    case zfaWieAngegeben: {
        // Unlike in FillLeereZelle there is no fallback: a Saturday heading whose FuellungSa is
        // off stays unfilled even if FuellungNo is on.
        TFillInfo &kandidat = wochentag == 5 ? Fuellung->FuellungSa()
            : wochentag == 6                 ? Fuellung->FuellungSo()
                                             : Fuellung->FuellungNo();
        fill = kandidat.DoFill() ? &kandidat : nullptr;
        break;
    }
    }
    KalPaintFill(G, fill, Rect);
}

TFontInfo TFeldKalPaint::KopfFont(const TFontInfo &Kopf) const
{
    return TFontInfo(Kopf, F.TextFontInfo());
}

// Stil counts only if StilEigen is set, otherwise the font's own style is used; headings without a
// style rule therefore pass an empty one and false.
void TFeldKalPaint::PaintKopfText(const TGPRectF &Rect,
                                  const QString &Text,
                                  const TFontInfo &Font,
                                  const TTextInfo &Layout,
                                  ARGB Farbe,
                                  TFontStyles Stil,
                                  bool StilEigen)
{
    if (Text.isEmpty())
        return;
    const TGPRectF rect = KalPaintSchrumpfen(Rect, L.TextRandH(), L.TextRandV());
    if (rect.Width <= 0 || rect.Height <= 0)
        return;
    // The parameter Font hides the method of the same name, so the call needs this->.
    const TGPFont *font = this->Font(Font.Name(), Font.Size(), StilEigen ? Stil : Font.Style());
    // The layout's own format object is shared by the screen and the zoom thread; a pass keeps
    // its own copy of the settings.
    FKopfFormat->SetAlignment(Layout.AktAlignmentH());
    // These settings stay in the shared format until the next heading, so each one has to be set
    // on each call and not only where it differs from the default.
    FKopfFormat->SetLineAlignment(Layout.FAlignmentV);
    FKopfFormat->SetFormatFlags(Layout.FWordBreak ? 0 : StringFormatFlagsNoWrap);
    FKopfFormat->SetTrimming(Layout.FMultiLines ? StringTrimmingEllipsisWord
                                                : StringTrimmingEllipsisCharacter);
    // For the vertical layout the text is split into lines before it is drawn; the angle is
    // applied separately and with its sign turned.
    const QString text = Layout.Senkrecht() ? SplitToLines(Text) : Text;
    G->DrawRotateTextRect(font, Farbe, text, rect, FKopfFormat.get(), -Layout.AktAngle());
}

void TFeldKalPaint::PaintWochentagKopf(const TGPRectF &Rect, int32_t WochentagSpalte)
{
    const int32_t wochentag = WoTagIndexAbsolut(WochentagSpalte);
    const TFontInfo font = KopfFont(F.WoTagFontInfo());
    ARGB farbe = font.Color();
    TFontStyles stil = font.Style();
    bool stilEigen = false;
    // Colour and style each have their own switch. The style is copied even if its switch is off,
    // which has no effect because PaintKopfText then ignores it.
    if (wochentag == 5) {
        if (F.FWoTagSaColorUse)
            farbe = F.FWoTagSaColor;
        stilEigen = F.FWoTagSaStyleUse;
        stil = F.FWoTagSaStyle;
    } else if (wochentag == 6) {
        if (F.FWoTagSoColorUse)
            farbe = F.FWoTagSoColor;
        stilEigen = F.FWoTagSoStyleUse;
        stil = F.FWoTagSoStyle;
    }
    // 0 means that neither the font nor the weekend rule gave a colour, and only then does the
    // scheme decide.
    if (farbe == 0 && FSchema)
        farbe = FSchema->TextTagesZelle(L.AktMonat, wochentag, false);
    PaintKopfText(Rect, WoTagText(wochentag, FUmgebung.TagSprachen, F.FWoTagName, F.FWoTagGrossBst),
                  font, F.WoTagTextInfo(), farbe, stil, stilEigen);
}

void TFeldKalPaint::PaintKopfZelle(const TGPRectF &Rect,
                                   const TMonatsRaster &Raster,
                                   const TRasterArt &Art,
                                   TKopfArt Kopf,
                                   int32_t Index,
                                   const TKopfInfo &Info,
                                   bool Spalte)
{
    // The field's switch is turned into a null pointer here, which FillKopfZelle reads as a
    // request for the scheme's fill.
    const TZellFuellung *fuellung = Info.Fuellen ? &Info.Fuellung : nullptr;
    switch (Kopf) {
    case TKopfArt::Wochentage: {
        // Grids with more than seven weekday columns repeat the week, so column 9 counts as 9 % 7
        // = 2. A kind whose first column is not the start of the week supplies its own function,
        // which is used for column headings only.
        const int32_t wochentag
            = Spalte && Art.SpaltenWochentag ? Art.SpaltenWochentag(Index) : Index % 7;
        if (fuellung || Art.SchemaKopf)
            FillKopfZelle(Rect, wochentag, fuellung);
        PaintWochentagKopf(Rect, wochentag);
        break;
    }
    case TKopfArt::Wochen: {
        FillKopfZelle(Rect, 0, fuellung);
        const std::vector<int32_t> &wochen = Spalte ? Raster.SpaltenKW : Raster.ZeilenKW;
        // A week of 0 marks a row or column without a number. Its cell has been filled by then, so
        // the heading band shows no hole.
        if (size_t(Index) < wochen.size() && wochen[size_t(Index)] > 0) {
            const TFontInfo font = KopfFont(F.KWFontInfo());
            ARGB farbe = font.Color();
            if (farbe == 0 && FSchema)
                farbe = FSchema->TextKopfZellen(L.AktMonat);
            PaintKopfText(Rect, QString::number(wochen[size_t(Index)]), font, F.KWTextInfo(), farbe,
                          {}, false);
        }
        break;
    }
    case TKopfArt::Tage: {
        // The test keeps the null pointer away from FillKopfZelle, which would otherwise put the
        // scheme's heading colour here.
        if (fuellung)
            FillKopfZelle(Rect, 0, fuellung);
        // Columns count from 0 and days from 1, so index 0 is labelled as the first.
        const TFontInfo font = KopfFont(F.TagDaFontInfo());
        PaintKopfText(Rect, TagText(Index + 1, F.FTagDaFormat), font, F.TagDaTextInfo(),
                      font.Color(), {}, false);
        break;
    }
    case TKopfArt::Monate: {
        if (size_t(Index) >= Raster.Monate.size())
            break;
        const int32_t monat = Raster.Monate[size_t(Index)].month();
        // The heading first gets the background of the month it names, not that of the page, and
        // the heading fill then goes over it.
        if (FSchema)
            FSchema->FillKomplett(G, Rect, monat);
        FillKopfZelle(Rect, 0, fuellung);
        const TFontInfo font = KopfFont(F.MonatFontInfo());
        PaintKopfText(
            Rect,
            MonatText(monat, FUmgebung.MonSprachen, F.FMonatFormat, F.FMonatGrossBst, F.FMonatName),
            font, F.MonatTextInfo(), font.Color(), {}, false);
        break;
    }
    case TKopfArt::Monat:
    case TKopfArt::Keine:
        break;
    }
}

void TFeldKalPaint::PaintKoepfe(const TMonatsRaster &Raster,
                                const TRasterArt &Art,
                                bool SpKopf,
                                bool ZeKopf)
{
    // Column headings take their x from the day rectangle and their y from the inner one, row
    // headings the other way round. Both follow the same spacing as the cells, so they stay
    // aligned with the columns and rows.
    const TKopfInfo &sp = F.SpKopfInfo();
    const TKopfInfo &ze = F.ZeKopfInfo();
    if (SpKopf && Art.SpaltenKopf == TKopfArt::Monat) {
        // One cell across the columns holds the month's name.
        const TGPRectF rect {L.TageRect.X, L.InnerRect.Y,
                             float(Raster.Spalten - 1) * L.SpaltenBreite + L.ZellenBreite,
                             L.SpKopfSize};
        FillKopfZelle(rect, 0, sp.Fuellen ? &sp.Fuellung : nullptr);
        const TFontInfo monatFont = KopfFont(F.MonatFontInfo());
        PaintKopfText(rect,
                      MonatText(L.AktMonat, FUmgebung.MonSprachen, F.FMonatFormat, F.FMonatGrossBst,
                                F.FMonatName),
                      monatFont, F.MonatTextInfo(), monatFont.Color(), {}, false);
    } else if (SpKopf) {
        for (int32_t spalte = 0; spalte < Raster.Spalten; ++spalte) {
            const TGPRectF rect {L.TageRect.X + float(spalte) * L.SpaltenBreite, L.InnerRect.Y,
                                 L.ZellenBreite, L.SpKopfSize};
            PaintKopfZelle(rect, Raster, Art, Art.SpaltenKopf, spalte, sp, true);
        }
    }
    if (ZeKopf) {
        for (int32_t zeile = 0; zeile < Raster.Zeilen; ++zeile) {
            const TGPRectF rect {L.InnerRect.X, L.TageRect.Y + float(zeile) * L.ZeilenHoehe,
                                 L.ZeKopfSize, L.ZellenHoehe};
            PaintKopfZelle(rect, Raster, Art, Art.ZeilenKopf, zeile, ze, false);
        }
    }
}

// ----- lines and frame -----

void TFeldKalPaint::PaintGitter(int32_t Spalten, int32_t Zeilen, bool SpKopf, bool ZeKopf)
{
    const TLinienInfo &h = F.HGitter();
    const TLinienInfo &v = F.VGitter();
    const TKopfInfo &sp = F.SpKopfInfo();
    const TKopfInfo &ze = F.ZeKopfInfo();
    // The real end of the grid: a gap follows each column except the last. Seven columns spaced
    // 100 apart with cells 98 wide end 698 after the left edge. This can lie short of the day
    // rectangle when the layout was made for more cells.
    const float rechts = L.TageRect.X + float(Spalten - 1) * L.SpaltenBreite + L.ZellenBreite;
    const float unten = L.TageRect.Y + float(Zeilen - 1) * L.ZeilenHoehe + L.ZellenHoehe;
    const auto stift = [&](const TLinienInfo &Linie) {
        FPen->SetColor(Linie.Farbe);
        FPen->SetWidth(Linie.Dicke);
    };
    if (SpKopf && sp.Trennlinie.Anzeigen) {
        stift(h);
        // Halfway between the end of the heading and the start of the cells: with the inner edge
        // at 0, a heading of 20 and cells from 26 the line lies at 23.
        const float y = (L.InnerRect.Y + L.SpKopfSize + L.TageRect.Y) / 2;
        sp.Trennlinie.DrawHorzTrennLinie(G, *FPen, y, rechts,
                                         sp.TLKurz ? L.TageRect.X : L.InnerRect.X);
    }
    if (h.Anzeigen) {
        // If the row headings take part in the grid, the lines start at the outer edge and run
        // through them too.
        const float links = ZeKopf && ze.Gitter ? L.InnerRect.X : L.TageRect.X;
        // Only inner lines are drawn, one fewer than there are rows; the outer edge is left to
        // PaintRahmen.
        for (int32_t zeile = 1; zeile < Zeilen; ++zeile) {
            stift(h);
            // Shifted back by half the gap so that the line lies between two rows: from 20, with a
            // spacing of 50 and a gap of 4, the first is at 20 + 50 - 2 = 68.
            const float y = L.TageRect.Y + float(zeile) * L.ZeilenHoehe - F.FZeAbstand / 2;
            h.DrawHorzLine(G, *FPen, y, rechts, links);
        }
    }
    if (ZeKopf && ze.Trennlinie.Anzeigen) {
        stift(v);
        const float x = (L.InnerRect.X + L.ZeKopfSize + L.TageRect.X) / 2;
        ze.Trennlinie.DrawVertTrennLinie(G, *FPen, x, unten,
                                         ze.TLKurz ? L.TageRect.Y : L.InnerRect.Y);
    }
    if (v.Anzeigen) {
        const float oben = SpKopf && sp.Gitter ? L.InnerRect.Y : L.TageRect.Y;
        for (int32_t spalte = 1; spalte < Spalten; ++spalte) {
            stift(v);
            const float x = L.TageRect.X + float(spalte) * L.SpaltenBreite - F.FSpAbstand / 2;
            v.DrawVertLine(G, *FPen, unten, oben, x);
        }
    }
    // Stored even if no line was drawn, because PaintRahmen takes its right and bottom edges from
    // here.
    L.RaRight = rechts;
    L.RaBottom = unten;
}

void TFeldKalPaint::PaintRahmen()
{
    if (!F.FRaZeigen || !(F.FRaDicke > 0))
        return;
    // A complete frame encloses the headings as well, otherwise just the day cells; the right and
    // bottom edges are the same in both cases.
    const float links = F.FRaKomplett ? L.InnerRect.X : L.TageRect.X;
    const float oben = F.FRaKomplett ? L.InnerRect.Y : L.TageRect.Y;
    const float halb = F.FRaDicke / 2;
    FPen->SetColor(F.FRaFarbe);
    FPen->SetWidth(F.FRaDicke);
    // The rectangle grows by half the width on each side, as the pen draws centred on it. With
    // edges at 10 and 110 and a width of 4 it runs from 8 to 112, so the line covers 6 to 10 and
    // 110 to 114 and leaves the cells free.
    const TGPRectF rahmen {links - halb, oben - halb, L.RaRight - links + F.FRaDicke,
                           L.RaBottom - oben + F.FRaDicke};
    if (F.FRaAlsHandLinie)
        F.RaHandLinie().DrawRectangle(G, FPen.get(), rahmen);
    else
        G->DrawRectangle(FPen.get(), rahmen);
}

// ----- fonts -----

const TGPFont *TFeldKalPaint::Font(const QString &Name, float Groesse, TFontStyles Stil)
{
    // Fonts are made once per pass and found again by name, size, bold and italic. FFonts owns
    // them and callers get a plain pointer they must not delete; it stays valid while further
    // fonts are added, which PaintMondphasenZeit relies on when it holds two at once.
    const QString schluessel
        = QStringLiteral("%1|%2|%3")
              .arg(Name)
              .arg(double(Groesse))
              .arg(int(Stil.Contains(fsBold)) | int(Stil.Contains(fsItalic)) << 1);
    auto it = FFonts.find(schluessel);
    if (it != FFonts.end())
        return it->second.get();
    // Starts from the text font so that settings other than name, size and style carry over.
    TFontInfo info(F.TextFontInfo());
    info.SetName(Name);
    // Entry sizes are not covered by WerteGueltig, so a size that is zero, negative or not finite
    // is replaced by 10 here.
    info.SetSize(std::isfinite(Groesse) && Groesse > 0 ? Groesse : 10.0f);
    info.SetStyle(Stil);
    std::unique_ptr<TGPFont> font(info.CreateFont(G));
    const TGPFont *result = font.get();
    FFonts.emplace(schluessel, std::move(font));
    return result;
}

} // namespace opv
