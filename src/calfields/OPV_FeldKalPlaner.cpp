/*
 * Paints the planner kinds by interleaving two painters: the planner settings object draws
 * headings, rows and grid, while P draws the date cells, empty cells and frame. Both entry points
 * take the lock, let the settings compute their sizes for the inner rectangle, pass those to
 * SetzeZellGroesse and stop there when a size is unusable. A loop then places one block per month,
 * and SchliesseAb ends the pass with the frame. The computed sizes live in the field's settings
 * and the cell sizes in the pass's layout, so both must be set before a cell is painted.
 */
#include "calfields/OPV_FeldKalPlaner.h"

#include "base/DateTime.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalPaint.h"
#include "calfields/OPV_FeldKalender.h"
#include "document/KalZellTeile.h"
#include "document/OPV_FamPlanerStuff.h"
#include "document/OPV_KalPlanerStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "text/TextInfo.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <mutex>

namespace opv {

namespace {

// The planners keep the sizes they computed for the painting in their own settings; the zoom
// thread and the screen painting one field take turns, so neither paints with the other's.
std::mutex &KalPlanerPassSperre()
{
    // One mutex serves the whole process, so passes over different fields wait for each other too.
    // C++ initialises a local static once even when two threads arrive together.
    static std::mutex sperre;
    return sperre;
}

// Rectangles that do not meet give a zero size instead of a negative one: X 0 to 10 against X 20
// to 30 yields links 20, rechts 10 and a width of 0.
TGPRectF KalPlanerSchnitt(const TGPRectF &A, const TGPRectF &B)
{
    const float links = std::max(A.X, B.X);
    const float oben = std::max(A.Y, B.Y);
    const float rechts = std::min(A.X + A.Width, B.X + B.Width);
    const float unten = std::min(A.Y + A.Height, B.Y + B.Height);
    return {links, oben, std::max(rechts - links, 0.0f), std::max(unten - oben, 0.0f)};
}

} // namespace

TFeldKalPlaner::TFeldKalPlaner(TFeldKalPaint &Painter)
    : P(Painter)
{
}

bool TFeldKalPlaner::SetzeZellGroesse(std::initializer_list<float> Groessen,
                                      float Breite,
                                      float Hoehe)
{
    TFeldKalLayout &l = P.L;
    // The mouse finds the date cells anywhere inside the planner.
    l.TageRect = l.InnerRect;
    // TageRect is already set when this check fails. The isfinite test is needed because a
    // comparison with NaN is false, so wert < 0 alone would let it through.
    for (float wert : Groessen)
        if (!std::isfinite(wert) || wert < 0)
            return false;
    // The lower bound of 1 keeps the divisions below defined: a setting of 0 counts as one unit,
    // and a cell 70 wide with 7 units gets units 10 wide.
    l.HorzEinheiten = std::clamp(P.F.FHorzEinheiten, 1, 35);
    l.VertEinheiten = std::clamp(P.F.FVertEinheiten, 1, 35);
    l.ZellenBreite = Breite;
    l.ZellenHoehe = Hoehe;
    l.SpaltenBreite = Breite;
    l.ZeilenHoehe = Hoehe;
    l.EinhBreite = Breite / float(l.HorzEinheiten);
    l.EinhHoehe = Hoehe / float(l.VertEinheiten);
    return true;
}

void TFeldKalPlaner::PaintDatumsZelle(const TGPRectF &Zelle, const QDate &Datum)
{
    // The negated comparisons also turn away NaN, which Width <= 0 would not.
    if (!(Zelle.Width > 0) || !(Zelle.Height > 0))
        return;
    // A content placed up to the unit count reaches one unit past the cell: the neighbour's cell
    // keeps its own pixels and the mouse finds the day under it.
    TZellInfos liste = std::move(P.L.ZellInfos);
    // A moved-from list has no guaranteed content, so it is emptied explicitly; the count taken
    // after painting then covers this cell's entries alone.
    P.L.ZellInfos.Clear();
    {
        // The inner block limits the clip to this one cell. Intersecting, rather than replacing,
        // keeps a clip that the caller has already set.
        TGPGraphicsStateKeeper keeper(*P.G);
        P.G->SetClip(Zelle, CombineModeIntersect);
        P.PaintTagesZelle(Zelle, Datum, QDate());
    }
    const bool eingetragen = P.L.ZellInfos.Count() > 0;
    P.L.ZellInfos = std::move(liste);
    if (eingetragen) {
        // Whatever the cell painting entered is replaced by a single entry, the tiKomplett area
        // cut to the cell, so an entry cannot reach into the neighbouring day. A cell that entered
        // nothing stays out of the list.
        const TGPRectF komplett = P.L.InhaltRect(P.F.TagInhaltInfos()[tiKomplett].Zelle, Zelle);
        P.L.ZellInfos.Add(KalPlanerSchnitt(komplett, Zelle), DateToDateTime(Datum));
    }
}

QString TFeldKalPlaner::MonatsName(int32_t Monat) const
{
    return MonatText(Monat, P.FUmgebung.MonSprachen, P.F.FMonatFormat, P.F.FMonatGrossBst,
                     P.F.FMonatName);
}

// Takes the right and bottom edges from the inner rectangle, not from where the last block ended,
// so the frame encloses the whole field even when the months fill less of it.
void TFeldKalPlaner::SchliesseAb()
{
    TFeldKalLayout &l = P.L;
    l.RaRight = l.InnerRect.X + l.InnerRect.Width;
    l.RaBottom = l.InnerRect.Y + l.InnerRect.Height;
    P.PaintRahmen();
}

void TFeldKalPlaner::PaintFamPlaner()
{
    const TFeldKalender &f = P.F;
    TMyGraphics &g = *P.G;
    TFeldKalLayout &l = P.L;
    const TGPRectF innen = l.InnerRect;
    // Taken before UpdateSizes and held until the return, because the FAkt sizes are read from the
    // shared settings throughout the painting.
    std::lock_guard<std::mutex> sperre(KalPlanerPassSperre());
    TFamPlanerInfos &planer = f.FamPlaInfos();
    planer.UpdateSizes(innen, l.AktMonat, l.AktJahr);
    if (!SetzeZellGroesse({planer.FAktDatWidth, planer.FAktMonWidth, planer.FAktSpaWidth,
                           planer.FAktSpKHeight, planer.FAktMonHeight, planer.FAktZeiHeight},
                          planer.FAktDatWidth, planer.FAktZeiHeight))
        return;

    const TFontInfo &textFont = f.TextFontInfo();
    const TFontInfo &monatFont = f.MonatFontInfo();
    const TTextInfo &monatLayout = f.MonatTextInfo();
    float y = innen.Y;
    planer.PaintSpKopf(g, innen, textFont, l.AktJahr, f.HGitter(), f.VGitter(), y);
    const QDate erster(l.AktJahr, l.AktMonat, 1);
    const int32_t monate = PlanerMonate(planer.FMonate);
    for (int32_t j = 0; j < monate; ++j) {
        // Adding to the first of the start month, not to the previous result, yields the first of
        // a month each time. A start in November reaches January of the next year at j = 2, which
        // is why the holidays are brought up to date inside the loop.
        const QDate monat = erster.addMonths(j);
        if (!monat.isValid() || monat.year() > 9999)
            break;
        AktualisiereFeiertage(uint16_t(monat.year()), false);
        const QString name = MonatsName(monat.month());
        if (planer.FZeigeMonat == fpzmZeile)
            planer.PaintMonZeile(g, innen, textFont, monatFont, name, monatLayout.AktAlignmentH(),
                                 monatLayout.FAlignmentV, f.HGitter(), y);
        // Taken before the separating line's height is added, so the grid painted at the end of
        // the round covers that line as well.
        const float blockOben = y;
        y += planer.FAktHTLSize;
        const int32_t tage = monat.daysInMonth();
        // The date cells leave y where it is; PaintZellen then draws the rows beside them and
        // moves y to the end of the block. With y at 20 and rows 5 high, the fifth day starts at
        // 40.
        for (int32_t tag = 0; tag < tage; ++tag)
            PaintDatumsZelle({innen.X + planer.FAktMonWidth, y + float(tag) * planer.FAktZeiHeight,
                              planer.FAktDatWidth, planer.FAktZeiHeight},
                             monat.addDays(tag));
        const float tageOben = y;
        planer.PaintZellen(g, innen, textFont, f.TagInhaltInfos(), tage, monat.month(),
                           monat.year(), y);
        // Has to follow PaintZellen, since the column's height is the distance y has moved since
        // tageOben.
        if (planer.FZeigeMonat == fpzmSpalte)
            planer.PaintMonSpalte(g, {innen.X, tageOben, planer.FAktMonWidth, y - tageOben},
                                  textFont, monatFont, name, monatLayout.AktAlignmentH(),
                                  monatLayout.FAlignmentV, f.VGitter());
        planer.PaintGitter(g, {innen.X, blockOben, innen.Width, y - blockOben}, f.HGitter(),
                           f.VGitter(), tage);
    }
    SchliesseAb();
}

void TFeldKalPlaner::PaintMonPlaner()
{
    const TFeldKalender &f = P.F;
    TMyGraphics &g = *P.G;
    TFeldKalLayout &l = P.L;
    const TGPRectF innen = l.InnerRect;
    std::lock_guard<std::mutex> sperre(KalPlanerPassSperre());
    TKalPlanerInfos &planer = f.KalPlaInfos();
    planer.UpdateSizes(innen, l.AktMonat, l.AktJahr);
    if (!SetzeZellGroesse({planer.FAktZeKWidth, planer.FAktSpaWidth, planer.FAktDatHeight,
                           planer.FAktMonHeight, planer.FAktZeiHeight, planer.FAktHTLSize,
                           planer.FAktVTLSize},
                          planer.FAktSpaWidth, planer.FAktDatHeight))
        return;

    const TFontInfo &textFont = f.TextFontInfo();
    const TFontInfo &monatFont = f.MonatFontInfo();
    const TTextInfo &monatLayout = f.MonatTextInfo();
    const int32_t monate = PlanerMonate(planer.FMonate);
    // Stacked months share 31 day columns; the days after a shorter month's end stay empty.
    const bool gestapelt = planer.FMonateVert && monate > 1;
    // Side by side, x starts here and moves on by one block and one line per month; stacked, each
    // block starts at x0 and j sets its height position. With blocks 50 high and lines of 2, the
    // third stacked month starts 104 below the top.
    const float x0 = innen.X + planer.FAktZeKWidth + planer.FAktVTLSize;
    const float blockHoehe = planer.MonBlkHeight();
    float x = x0;
    const QDate erster(l.AktJahr, l.AktMonat, 1);
    for (int32_t j = 0; j < monate; ++j) {
        const QDate monat = erster.addMonths(j);
        if (!monat.isValid() || monat.year() > 9999)
            break;
        AktualisiereFeiertage(uint16_t(monat.year()), false);
        const int32_t tage = monat.daysInMonth();
        const TGPRectF block {
            planer.FMonateVert ? x0 : x,
            planer.FMonateVert ? innen.Y + float(j) * (blockHoehe + planer.FAktHTLSize) : innen.Y,
            planer.MonBlkWidth(monat.month(), monat.year()), blockHoehe};
        const QString name = MonatsName(monat.month());
        // Months side by side share one row heading, painted with the first; stacked months each
        // need their own.
        if (planer.FMonateVert || j == 0)
            planer.PaintZeKopf(g, {innen.X, block.Y, planer.FAktZeKWidth, block.Height}, textFont,
                               monatFont, name, monat.year(), f.HGitter(), f.VGitter());
        if (planer.FZeigeMonat)
            planer.PaintMonZeile(g, block, textFont, monatFont, name, monatLayout.AktAlignmentH(),
                                 monatLayout.FAlignmentV, f.HGitter());
        // A stacked February of 28 days still gets 31 columns, and columns 28 to 30 are filled as
        // empty cells without a date, here in the date row and below in each planner row.
        const int32_t spalten = gestapelt ? 31 : tage;
        const float datumY = block.Y + planer.FAktMonHeight;
        for (int32_t spalte = 0; spalte < spalten; ++spalte) {
            const TGPRectF zelle {block.X + float(spalte) * planer.FAktSpaWidth, datumY,
                                  planer.FAktSpaWidth, planer.FAktDatHeight};
            if (spalte < tage)
                PaintDatumsZelle(zelle, monat.addDays(spalte));
            else
                P.FillLeereZelle(zelle, QDate());
        }
        planer.PaintZellen(g, block, P.FVertikal, textFont, f.TagInhaltInfos(), tage, monat.month(),
                           monat.year());
        for (int32_t zeile = 0; zeile < planer.Count(); ++zeile)
            for (int32_t spalte = tage; spalte < spalten; ++spalte)
                P.FillLeereZelle(
                    {block.X + float(spalte) * planer.FAktSpaWidth,
                     datumY + planer.FAktDatHeight + float(zeile) * planer.FAktZeiHeight,
                     planer.FAktSpaWidth, planer.FAktZeiHeight},
                    QDate());
        planer.PaintGitter(g, block, f.HGitter(), f.VGitter(), spalten,
                           planer.FMonateVert && j > 0);
        x += block.Width + planer.FAktVTLSize;
    }
    SchliesseAb();
}

} // namespace opv
