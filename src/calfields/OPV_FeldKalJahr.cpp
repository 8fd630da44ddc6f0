/*
 * Lays out and paints a run of 2 to 24 months as blocks whose columns are weeks and whose rows are
 * weekdays. JahrPlan works out everything first, writing cell sizes and the day area into the
 * shared TFeldKalLayout and returning the blocks; Paint goes on only if that plan is valid. Each
 * row of blocks is then drawn either month by month or as one running strip of weeks, followed by
 * its row heading and separator lines, and the grid and frame come last. The layout's month, year
 * and cell units are switched while painting, because the scheme colours and text margins depend
 * on them.
 */
#include "calfields/OPV_FeldKalJahr.h"

#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalLayout.h"
#include "calfields/OPV_FeldKalPaint.h"
#include "calfields/OPV_FeldKalender.h"
#include "document/ColorScheme.h"
#include "document/KalZellTeile.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pen.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// For margins and heading sizes, where zero means absent.
bool JahrEndlich(float Wert)
{
    return std::isfinite(Wert) && Wert >= 0;
}

// For cell sizes and widths, where zero would leave nothing to paint.
bool JahrPositiv(float Wert)
{
    return std::isfinite(Wert) && Wert > 0;
}

// A heading row's own size in a height: a share of it or a fixed length.
float JahrEigeneGroesse(const TKopfZeile &Kopf, float Hoehe)
{
    // Relativ is a percentage here: 20 of a height of 150 gives 30. Callers deal with kgGleich
    // beforehand, as it would fall through to the fixed length.
    return Kopf.Groesse == kgRelativ ? Hoehe * Kopf.Relativ / 100.0f : Kopf.Fest;
}

// A missing fill or an empty rectangle is skipped, so callers can pass on what they get without
// checking.
void JahrFill(TMyGraphics *Graphics, TFillInfo *Fill, const TGPRectF &Rect)
{
    if (Fill && Rect.Width > 0 && Rect.Height > 0)
        Fill->Fill(Graphics, Rect, false);
}

} // namespace

int32_t JahrMonatsWochen(int32_t Monat, int32_t Jahr, int32_t ErsterTag)
{
    const QDate erster(Jahr, Monat, 1);
    if (!erster.isValid())
        return 5;
    // Rounds up to whole weeks. A month of 31 days starting in column 5 needs (5 + 31 + 6) / 7 = 6
    // columns, one of 28 days starting in column 0 needs (0 + 28 + 6) / 7 = 4.
    return (WochentagSpalte(erster, ErsterTag) + erster.daysInMonth() + 6) / 7;
}

// Counts the ISO weeks touched by Anzahl months in a row, taking a week shared by two neighbouring
// months once.
int32_t JahrUeberlappendeWochen(int32_t Monat, int32_t Jahr, int32_t Anzahl)
{
    const QDate beginn(Jahr, Monat, 1);
    if (!beginn.isValid())
        return 0;
    int32_t summe = 0;
    // No week has the number -1, so the first month never counts as sharing one.
    int32_t letzteVorher = -1;
    for (int32_t i = 0; i < Anzahl; ++i) {
        const QDate erster = beginn.addMonths(i);
        const QDate letzter = erster.addDays(erster.daysInMonth() - 1);
        const int32_t von = erster.weekNumber();
        const int32_t bis = letzter.weekNumber();
        // Holds within a year. When December ends in week 1 its year has 52 weeks, so a December
        // starting in week 49 covers 49 to 52 and 1, which is 54 - 49 = 5.
        int32_t wochen = bis - von + 1;
        // Weeks counted by their numbers: January may begin in the last week of the year
        // before, December end in the first week of the next.
        if (erster.month() == 1 && von > bis)
            wochen = bis + 1;
        else if (erster.month() == 12 && bis < von)
            wochen = 54 - von;
        summe += wochen;
        // January 2024 covers weeks 1 to 5 and February weeks 5 to 9; each has 5, but week 5 is
        // common to both, so the sum is 9.
        if (von == letzteVorher)
            --summe;
        letzteVorher = bis;
    }
    return summe;
}

// Divides a block's height among month heading, week number row and seven weekday rows. A null
// pointer means that the row is not shown. Rows set to kgGleich share the space evenly with the
// days, others take their own size first. The day height can come out negative when the own sizes
// are too large, which JahrPlan checks.
TJahrHoehen JahrBlockHoehen(
    float Block, const TKopfZeile *Kopf, const TKopfZeile *KWZeile, float AbstOben, float AbstUnten)
{
    TJahrHoehen h;
    if (!KWZeile) {
        // Without the week row its distances do not apply either.
        if (Kopf)
            h.Kopf = KopfGroesse(*Kopf, Block, 7, h.Tag);
        else
            h.Tag = Block / 7;
        return h;
    }
    h.AbstOben = AbstOben;
    h.AbstUnten = AbstUnten;
    // The own sizes are measured against the height without the two distances, and these are taken
    // off even if that leaves nothing.
    const float rest = Block - AbstOben - AbstUnten;
    const bool kwEigen = KWZeile->Groesse != kgGleich;
    const float kw = kwEigen ? JahrEigeneGroesse(*KWZeile, rest) : 0.0f;
    if (!Kopf) {
        // Without a heading, an equal week row makes eight like rows; with a size of its own it
        // leaves the rest to the seven days.
        h.KWZeile = kwEigen ? kw : rest / 8;
        h.Tag = kwEigen ? (rest - kw) / 7 : rest / 8;
        return h;
    }
    const bool kopfEigen = Kopf->Groesse != kgGleich;
    const float kopf = kopfEigen ? JahrEigeneGroesse(*Kopf, rest) : 0.0f;
    if (kopfEigen && kwEigen) {
        h.Kopf = kopf;
        h.KWZeile = kw;
        h.Tag = (rest - kopf - kw) / 7;
    } else if (kopfEigen) {
        h.Kopf = kopf;
        // The week row counts as an eighth day row. A rest of 180 with a heading of 36 gives (180
        // - 36) / 8 = 18 for each.
        h.KWZeile = h.Tag = (rest - kopf) / 8;
    } else if (kwEigen) {
        h.KWZeile = kw;
        h.Kopf = h.Tag = (rest - kw) / 8;
    } else {
        // All nine rows are alike: a rest of 180 gives 20.
        h.Kopf = h.KWZeile = h.Tag = rest / 9;
    }
    return h;
}

// Besides returning the plan, this writes to L: the cell sizes, the heading size and the day area.
// Gueltig stays false on every early return, and the values in the plan and in L may then be half
// done.
TJahrPlan JahrPlan(const TFeldKalender &F, TFeldKalLayout &L, int32_t ErsterTag)
{
    TJahrPlan plan;
    const TKopfZeile &kw = F.MB1KWKopfZeile();
    // Checked up front, because an infinite or negative length would spread into all heights.
    for (float wert : {F.FMB1KWAbstOben, F.FMB1KWAbstUnten, kw.Fest, kw.Relativ})
        if (!JahrEndlich(wert))
            return plan;
    const QDate beginn(L.AktJahr, L.AktMonat, 1);
    if (!beginn.isValid())
        return plan;
    // Held to what the dialog offers: 2 to 24 months in 1 to that many columns.
    plan.AnzMonate = std::clamp(F.FAnzMonate, 2, 24);
    plan.Spalten = std::clamp(F.FMB1AnzSpalten, 1, plan.AnzMonate);
    // Rounds up, so 12 months in 5 columns take 3 rows, the last with 2 months.
    plan.Zeilen = (plan.AnzMonate + plan.Spalten - 1) / plan.Spalten;
    const int32_t breiten
        = std::clamp(int32_t(F.FMB1SpaBreiten), int32_t(sbGleichFest), int32_t(sbUeberlappend));
    plan.Ueberlappend = breiten == sbUeberlappend;
    plan.MitKopf = F.FSpKopf;
    plan.MitKWZeile = F.TagInhaltInfos()[tiKalWoche].Anzeigen;

    // Must run before the heights are divided, since they start from L.ZellenHoehe. The heading
    // inside each block is not part of this; it comes out of the cell height in JahrBlockHoehen.
    L.TageRect = L.LayoutZellen(KalZellLayoutWerte(F), L.InnerRect, plan.Spalten, plan.Zeilen, true,
                                true, F.FZeKopf, false);
    if (!JahrPositiv(L.ZellenBreite) || !JahrPositiv(L.ZellenHoehe))
        return plan;
    plan.Hoehen
        = JahrBlockHoehen(L.ZellenHoehe, plan.MitKopf ? &F.SpKopfInfo() : nullptr,
                          plan.MitKWZeile ? &kw : nullptr, F.FMB1KWAbstOben, F.FMB1KWAbstUnten);
    if (!JahrPositiv(plan.Hoehen.Tag) || !JahrEndlich(plan.Hoehen.Kopf)
        || !JahrEndlich(plan.Hoehen.KWZeile))
        return plan;
    L.SpKopfSize = plan.Hoehen.Kopf;
    plan.Links = L.InnerRect.X + L.ZeKopfSize;
    plan.Rechts = L.InnerRect.X + L.InnerRect.Width;
    const float breite = plan.Rechts - plan.Links;
    if (!JahrPositiv(breite))
        return plan;

    std::vector<QDate> monate;
    for (int32_t i = 0; i < plan.AnzMonate; ++i)
        monate.push_back(beginn.addMonths(i));
    // The starting values are those of equal columns with six weeks; the branches below change
    // what the chosen width kind needs.
    std::vector<float> x(size_t(plan.Spalten), plan.Links);
    std::vector<float> w(size_t(plan.Spalten), L.ZellenBreite);
    std::vector<int32_t> wochen(size_t(plan.Spalten), 6);
    if (plan.Ueberlappend) {
        for (int32_t zeile = 0; zeile < plan.Zeilen; ++zeile) {
            const int32_t von = zeile * plan.Spalten;
            // The last row may hold fewer months than there are columns.
            const int32_t anzahl = std::min(plan.Spalten, plan.AnzMonate - von);
            const QDate erster = monate[size_t(von)];
            const QDate ende = erster.addMonths(anzahl).addDays(-1);
            // The columns the user's week needs may be one more than the ISO weeks when the week
            // does not start on Monday: no day may fall off the row.
            const int32_t noetig
                = (WochentagSpalte(erster, ErsterTag) + int32_t(erster.daysTo(ende)) + 7) / 7;
            // The widest row decides for all, so that the weeks have the same width throughout the
            // field. January and February 2024 with weeks from Monday need (0 + 59 + 7) / 7 = 9;
            // the 7 rather than 6 makes up for daysTo being one less than the number of days.
            plan.UeberlappendeWochen
                = std::max({plan.UeberlappendeWochen, noetig,
                            JahrUeberlappendeWochen(erster.month(), erster.year(), anzahl)});
        }
        // These equal shares position the month headings only; the days follow the running weeks
        // and do not line up with them.
        for (int32_t j = 0; j < plan.Spalten; ++j) {
            w[size_t(j)] = breite / float(plan.Spalten);
            x[size_t(j)] = plan.Links + float(j) * w[size_t(j)];
            wochen[size_t(j)] = plan.UeberlappendeWochen;
        }
    } else {
        int32_t summe = 0;
        for (int32_t j = 0; j < plan.Spalten; ++j) {
            if (breiten != sbGleichFest) {
                wochen[size_t(j)] = 4;
                // Stepping by the number of columns visits the months standing below each other in
                // column j, and the longest of them sets the week count.
                for (size_t i = size_t(j); i < monate.size(); i += size_t(plan.Spalten))
                    wochen[size_t(j)] = std::max(
                        wochen[size_t(j)],
                        JahrMonatsWochen(monate[i].month(), monate[i].year(), ErsterTag));
            }
            summe += wochen[size_t(j)];
        }
        const float verfuegbar = breite - float(plan.Spalten - 1) * F.SpAbstand();
        float links = plan.Links;
        for (int32_t j = 0; j < plan.Spalten; ++j) {
            // Widths go by weeks so that the day cells are equally wide everywhere: 5, 6 and 5
            // weeks in 320 give 100, 120 and 100. For the other kinds the blocks stay equally
            // wide.
            if (breiten == sbNotwendig)
                w[size_t(j)] = float(wochen[size_t(j)]) / float(summe) * verfuegbar;
            x[size_t(j)] = links;
            links += w[size_t(j)] + F.SpAbstand();
        }
    }
    for (int32_t i = 0; i < plan.AnzMonate; ++i) {
        TJahrBlock block;
        block.Spalte = i % plan.Spalten;
        block.Zeile = i / plan.Spalten;
        block.Monat = monate[size_t(i)];
        block.Wochen = wochen[size_t(block.Spalte)];
        block.Rect = {x[size_t(block.Spalte)], L.TageRect.Y + float(block.Zeile) * L.ZeilenHoehe,
                      w[size_t(block.Spalte)], L.ZellenHoehe};
        // A single block without width makes the whole plan invalid, although earlier blocks are
        // already in the list.
        if (!JahrPositiv(block.Rect.Width))
            return plan;
        plan.Bloecke.push_back(block);
    }
    // The mouse finds the days anywhere right of the row heading.
    L.TageRect
        = {plan.Links, L.TageRect.Y, breite, L.InnerRect.Y + L.InnerRect.Height - L.TageRect.Y};
    // Set last, so a valid plan has exactly one block per month in order, which Paint relies on
    // when it indexes Bloecke.
    plan.Gueltig = true;
    return plan;
}

// ----- painting -----

TFeldKalJahr::TFeldKalJahr(TFeldKalPaint &Painter)
    : P(Painter)
{
}

// Returns false without painting anything if there is no valid plan; L may have been changed by
// then.
bool TFeldKalJahr::Paint()
{
    TFeldKalLayout &L = P.L;
    const TJahrPlan plan = JahrPlan(P.F, L, P.FErsterTag);
    if (!plan.Gueltig)
        return false;
    // Fills and colours of the scheme follow the month each block shows.
    const int32_t aktMonat = L.AktMonat;
    // Month and year are switched for each block and row, and are put back before the grid and
    // frame are drawn.
    const int32_t aktJahr = L.AktJahr;
    for (int32_t zeile = 0; zeile < plan.Zeilen; ++zeile) {
        float rechts = plan.Links;
        if (plan.Ueberlappend) {
            rechts = PaintUeberlappendeZeile(plan, zeile);
        } else {
            for (const TJahrBlock &block : plan.Bloecke)
                if (block.Zeile == zeile) {
                    PaintBlock(plan, block);
                    rechts = block.Rect.X + block.Rect.Width + P.F.SpAbstand();
                }
        }
        // The first block of a row is at row * columns. It exists for every row because the number
        // of rows was rounded up from the number of months.
        const QDate erster = plan.Bloecke[size_t(zeile * plan.Spalten)].Monat;
        // The row heading belongs to several months; its scheme colours follow the first.
        L.AktMonat = erster.month();
        L.AktJahr = erster.year();
        PaintZeilenKopf(plan, zeile);
        PaintTrenner(plan, zeile, rechts);
    }
    L.AktMonat = aktMonat;
    L.AktJahr = aktJahr;
    // Running weeks have no gaps between the months in which a grid line could stand.
    if (!plan.Ueberlappend)
        PaintGitter(plan);
    // The right and bottom edges have to be stored before PaintRahmen is called.
    L.RaRight = plan.Rechts;
    L.RaBottom = L.InnerRect.Y + L.InnerRect.Height;
    P.PaintRahmen();
    return true;
}

// Converts a cell's size into the units used for text margins. It must be called before the
// contents of cells of a new size are painted, and both unit counts in L must not be zero.
void TFeldKalJahr::SetzeEinheiten(float Breite, float Hoehe)
{
    TFeldKalLayout &L = P.L;
    L.EinhBreite = Breite / float(L.HorzEinheiten);
    L.EinhHoehe = Hoehe / float(L.VertEinheiten);
}

float TFeldKalJahr::ZeilenOben(int32_t Zeile) const
{
    // ZeilenHoehe is the step from one row of blocks to the next, while ZellenHoehe is the height
    // of a block itself.
    return P.L.TageRect.Y + float(Zeile) * P.L.ZeilenHoehe;
}

void TFeldKalJahr::PaintMonatsKopf(const TGPRectF &Rect, const QDate &Monat, bool Ueberlappend)
{
    const TFeldKalender &F = P.F;
    const TKopfInfo &sp = F.SpKopfInfo();
    // The heading height may be zero, and then neither fill nor text is drawn.
    if (!(Rect.Height > 0))
        return;
    // The headings of a row of running weeks take only their own fill, but the scheme's colour
    // for a month name without one.
    if (sp.Fuellen || !Ueberlappend)
        P.FillKopfZelle(Rect, 0, sp.Fuellen ? &sp.Fuellung : nullptr);
    const TFontInfo font = P.KopfFont(F.MonatFontInfo());
    ARGB farbe = font.Color();
    if (Ueberlappend && farbe == 0 && P.FSchema)
        farbe = P.FSchema->TextMonatsName(Monat.month());
    P.PaintKopfText(Rect,
                    MonatText(Monat.month(), P.FUmgebung.MonSprachen, F.FMonatFormat,
                              F.FMonatGrossBst, F.FMonatName),
                    font, F.MonatTextInfo(), farbe, {}, false);
}

// Paints one day in layers. The holiday table is shared and holds one year, so it is renewed
// before the contents are drawn. Because of the comparison this happens when the year changes, not
// for each day.
void TFeldKalJahr::PaintKleineTagesZelle(const TGPRectF &Rect, const QDate &Datum)
{
    // Months after December show the next year's holidays.
    if (Datum.year() != FTHFeiertage().AktJahr() && Datum.year() >= 1 && Datum.year() <= 9999)
        AktualisiereFeiertage(uint16_t(Datum.year()), false);
    P.PaintTagInhalt(tiKomplett, Rect, Datum, QDate(), 0);
    P.PaintTagInhalt(tiZTermin, Rect, Datum, QDate(), 0);
    P.PaintFerien(Rect, Datum);
    // The date comes last so that it stands on top of the other layers.
    P.PaintTagInhalt(tiDatum, Rect, Datum, QDate(), 0);
}

void TFeldKalJahr::PaintKWZelle(const TGPRectF &Rect, const QDate &ErsterTag)
{
    const TFeldKalender &F = P.F;
    TFeldKalLayout &L = P.L;
    const TTagInhaltInfos &infos = F.TagInhaltInfos();
    JahrFill(P.G, infos[tiKalWoche].GetFuellung(), Rect);
    // The number stands where a day cell has its whole-cell content, in units of this row.
    const float einhHoehe = L.EinhHoehe;
    // The week row can have another height than a day row, so the vertical unit is changed for
    // this cell. It is put back at the end, because in a running strip the days of the next column
    // follow.
    L.EinhHoehe = Rect.Height / float(L.VertEinheiten);
    const TGPRectF platz = L.InhaltRect(infos[tiKomplett].Zelle, Rect);
    const TFontInfo font = P.KopfFont(F.KWFontInfo());
    ARGB farbe = font.Color();
    if (farbe == 0 && P.FSchema)
        farbe = P.FSchema->TextKopfZellen(L.AktMonat);
    // The number is the ISO week of the day passed in, which is the first day of the column.
    P.PaintKopfText(platz, QString::number(ErsterTag.weekNumber()), font, F.KWTextInfo(), farbe, {},
                    false);
    L.EinhHoehe = einhHoehe;
}

void TFeldKalJahr::PaintBlock(const TJahrPlan &Plan, const TJahrBlock &Block)
{
    const TFeldKalender &F = P.F;
    TFeldKalLayout &L = P.L;
    const TJahrHoehen &h = Plan.Hoehen;
    const QDate &erster = Block.Monat;
    // Set before the fills and cells below, which take their scheme colours from the layout's
    // month.
    L.AktMonat = erster.month();
    L.AktJahr = erster.year();
    if (P.FSchema)
        P.FSchema->FillKomplett(P.G, Block.Rect, erster.month());
    const int32_t W = std::max(Block.Wochen, 1);
    const float zelleB = Block.Rect.Width / float(W);
    SetzeEinheiten(zelleB, h.Tag);
    const float x = Block.Rect.X;
    const float kwOben = Block.Rect.Y + h.Kopf + h.AbstOben;
    const float tageOben = kwOben + h.KWZeile + h.AbstUnten;
    if (Plan.MitKopf)
        PaintMonatsKopf({x, Block.Rect.Y, Block.Rect.Width, h.Kopf}, erster, false);

    const int32_t wochen = JahrMonatsWochen(erster.month(), erster.year(), P.FErsterTag);
    // A four-week month starts in the second column when its block has room for that.
    const int32_t versatz = wochen == 4 && W >= 5 ? 1 : 0;
    // Steps back to the start of the week holding the 1st, so that every cell's date follows by
    // plain addition.
    const QDate start = erster.addDays(-WochentagSpalte(erster, P.FErsterTag));
    const TTagInhaltInfos &infos = F.TagInhaltInfos();
    for (int32_t spalte = 0; spalte < W; ++spalte) {
        // February 2021, with weeks from Monday, has four weeks. In a block of six columns it is
        // shifted by one: column 0 gives week -1 and column 5 week 4, both outside 0 to 3 and
        // therefore empty.
        const int32_t woche = spalte - versatz;
        for (int32_t zeile = 0; zeile < 7; ++zeile) {
            const TGPRectF rect {x + float(spalte) * zelleB, tageOben + float(zeile) * h.Tag,
                                 zelleB, h.Tag};
            if (woche < 0 || woche >= wochen) {
                // A week column the month does not need.
                if (F.FLZFuellen)
                    JahrFill(P.G, infos[tiKomplett].GetFuellung(), rect);
                else if (P.FSchema && P.FSchema->MustFillLeereZellen(L.AktMonat))
                    P.FSchema->FillLeereZellen(P.G, rect, L.AktMonat);
                continue;
            }
            // Weeks run across and weekdays down, so one column to the right is seven days later.
            const QDate datum = start.addDays(woche * 7 + zeile);
            // The first and last week may contain days of the neighbouring months; these become
            // empty cells. The year is compared as well as the month.
            if (datum.month() == erster.month() && datum.year() == erster.year())
                PaintKleineTagesZelle(rect, datum);
            else
                P.FillLeereZelle(rect, datum);
        }
    }
    if (Plan.MitKWZeile) {
        // The numbers stand over the columns of their weeks.
        for (int32_t woche = 0; woche < wochen && woche + versatz < W; ++woche)
            PaintKWZelle({x + float(woche + versatz) * zelleB, kwOben, zelleB, h.KWZeile},
                         start.addDays(woche * 7));
    }
}

// Paints the months of one row as a single strip of weeks without a break between them. It returns
// the right edge of the last column that holds days, where the separator lines end.
float TFeldKalJahr::PaintUeberlappendeZeile(const TJahrPlan &Plan, int32_t Zeile)
{
    const TFeldKalender &F = P.F;
    TFeldKalLayout &L = P.L;
    const TJahrHoehen &h = Plan.Hoehen;
    const float oben = ZeilenOben(Zeile);
    // The headings keep the text margins of the row's small cells.
    const int32_t Q = std::max(Plan.UeberlappendeWochen, 1);
    const float zelleB = (Plan.Rechts - Plan.Links) / float(Q);
    SetzeEinheiten(zelleB, h.Tag);
    QDate erster;
    QDate ende;
    // This pass paints the headings and also finds the first and last day of the row, which the
    // day loop below needs.
    for (const TJahrBlock &block : Plan.Bloecke) {
        if (block.Zeile != Zeile)
            continue;
        if (!erster.isValid())
            erster = block.Monat;
        ende = block.Monat.addMonths(1).addDays(-1);
        L.AktMonat = block.Monat.month();
        L.AktJahr = block.Monat.year();
        if (Plan.MitKopf)
            PaintMonatsKopf({block.Rect.X, oben, block.Rect.Width, h.Kopf}, block.Monat, true);
    }
    float rechts = Plan.Links;
    if (!erster.isValid())
        return rechts;
    const float kwOben = oben + h.Kopf + h.AbstOben;
    const float tageOben = kwOben + h.KWZeile + h.AbstUnten;
    const QDate start = erster.addDays(-WochentagSpalte(erster, P.FErsterTag));
    for (int32_t spalte = 0; spalte < Q; ++spalte) {
        for (int32_t zeile = 0; zeile < 7; ++zeile) {
            const QDate datum = start.addDays(spalte * 7 + zeile);
            const TGPRectF rect {Plan.Links + float(spalte) * zelleB,
                                 tageOben + float(zeile) * h.Tag, zelleB, h.Tag};
            // Within a strip the month can change in the middle of a column, so the colours are
            // set for each day.
            L.AktMonat = datum.month();
            L.AktJahr = datum.year();
            if (datum >= erster && datum <= ende)
                PaintKleineTagesZelle(rect, datum);
            else if (F.FLZFuellen)
                P.FillLeereZelle(rect, datum);
        }
        const QDate wochenBeginn = start.addDays(spalte * 7);
        // The column count comes from the longest row, so a shorter one has columns beginning
        // after its last day. These get no week number and do not extend the returned edge: with
        // 13 of 14 columns used it lies at 13 column widths.
        if (wochenBeginn > ende)
            continue;
        rechts = Plan.Links + float(spalte + 1) * zelleB;
        if (Plan.MitKWZeile)
            PaintKWZelle({Plan.Links + float(spalte) * zelleB, kwOben, zelleB, h.KWZeile},
                         wochenBeginn);
    }
    return rechts;
}

// Paints the weekday names and the week row's label to the left of one row of blocks. Paint sets
// the layout's month before the call, as the label's colour may come from the scheme.
void TFeldKalJahr::PaintZeilenKopf(const TJahrPlan &Plan, int32_t Zeile)
{
    const TFeldKalender &F = P.F;
    const TFeldKalLayout &L = P.L;
    if (!F.FZeKopf || !(L.ZeKopfSize > 0))
        return;
    const TKopfInfo &ze = F.ZeKopfInfo();
    // Without a fill of its own the heading is left unfilled: the null pointer keeps FillKopfZelle
    // from being called.
    const TZellFuellung *fuellung = ze.Fuellen ? &ze.Fuellung : nullptr;
    const TJahrHoehen &h = Plan.Hoehen;
    const float oben = ZeilenOben(Zeile);
    const float kwOben = oben + h.Kopf + h.AbstOben;
    const float tageOben = kwOben + h.KWZeile + h.AbstUnten;
    const float x = L.InnerRect.X;
    if (Plan.MitKWZeile) {
        const TGPRectF rect {x, kwOben, L.ZeKopfSize, h.KWZeile};
        if (fuellung)
            P.FillKopfZelle(rect, 0, fuellung);
        const TFontInfo font = P.KopfFont(F.WoTagFontInfo());
        ARGB farbe = font.Color();
        if (farbe == 0 && P.FSchema)
            farbe = P.FSchema->TextKopfZellen(L.AktMonat);
        P.PaintKopfText(rect, F.FMB1KWText, font, F.WoTagTextInfo(), farbe, {}, false);
    }
    // The weekdays run downwards here, but the index is the same column number that the heading
    // painter expects, 0 being the first day of the user's week.
    for (int32_t spalte = 0; spalte < 7; ++spalte) {
        const TGPRectF rect {x, tageOben + float(spalte) * h.Tag, L.ZeKopfSize, h.Tag};
        if (fuellung)
            P.FillKopfZelle(rect, spalte, fuellung);
        P.PaintWochentagKopf(rect, spalte);
    }
    if (ze.Trennlinie.Anzeigen) {
        // The painter's pen is shared, so colour and width are set right before drawing. They come
        // from the vertical grid, even if that grid itself is not shown.
        P.FPen->SetColor(F.VGitter().Farbe);
        P.FPen->SetWidth(F.VGitter().Dicke);
        // The short line starts below the month heading, at the week row if there is one and
        // otherwise at the days; the long one covers the full block height.
        ze.Trennlinie.DrawVertTrennLinie(P.G, *P.FPen, Plan.Links, oben + L.ZellenHoehe,
                                         ze.TLKurz ? (Plan.MitKWZeile ? kwOben : tageOben) : oben);
    }
}

void TFeldKalJahr::PaintTrenner(const TJahrPlan &Plan, int32_t Zeile, float Rechts)
{
    const TFeldKalender &F = P.F;
    const TLinienInfo &h = F.HGitter();
    const TJahrHoehen &hoehen = Plan.Hoehen;
    const float oben = ZeilenOben(Zeile) + hoehen.Kopf;
    // The long form of the line also runs under the row heading; the short one begins at the first
    // block. Colour and width are those of the horizontal grid.
    const auto linie = [&](const TKopfZeile &Kopf, float Y) {
        if (!Kopf.Trennlinie.Anzeigen)
            return;
        P.FPen->SetColor(h.Farbe);
        P.FPen->SetWidth(h.Dicke);
        Kopf.Trennlinie.DrawHorzTrennLinie(P.G, *P.FPen, Y, Rechts,
                                           Kopf.TLKurz ? Plan.Links : P.L.InnerRect.X);
    };
    // Runs in the middle of the distance above the week row: a heading of 20 and a distance of 4
    // put it 22 below the top of the row. Without a week row the distance is 0 and the line lies
    // on the heading's lower edge.
    if (Plan.MitKopf)
        linie(F.SpKopfInfo(), oben + hoehen.AbstOben / 2);
    // Likewise in the middle of the distance between the week row and the first weekday.
    if (Plan.MitKWZeile)
        linie(F.MB1KWKopfZeile(), oben + hoehen.AbstOben + hoehen.KWZeile + hoehen.AbstUnten / 2);
}

void TFeldKalJahr::PaintGitter(const TJahrPlan &Plan)
{
    const TFeldKalender &F = P.F;
    const TFeldKalLayout &L = P.L;
    const TLinienInfo &h = F.HGitter();
    const TLinienInfo &v = F.VGitter();
    const float unten = L.InnerRect.Y + L.InnerRect.Height;
    if (h.Anzeigen) {
        // The lines cross the row headings only if these are shown and take part in the grid.
        const float links = F.FZeKopf && F.ZeKopfInfo().Gitter ? L.InnerRect.X : Plan.Links;
        // Starting at 1 draws lines between rows and none above the first. Half of the row
        // distance is taken off, so the line stands in the middle of the gap.
        for (int32_t zeile = 1; zeile < Plan.Zeilen; ++zeile) {
            P.FPen->SetColor(h.Farbe);
            P.FPen->SetWidth(h.Dicke);
            h.DrawHorzLine(P.G, *P.FPen, ZeilenOben(zeile) - F.ZeAbstand() / 2, Plan.Rechts, links);
        }
    }
    if (v.Anzeigen) {
        const float oben = F.FSpKopf && F.SpKopfInfo().Gitter ? L.InnerRect.Y : L.TageRect.Y;
        for (const TJahrBlock &block : Plan.Bloecke) {
            // Block borders are the same in all rows, so the first row supplies one line for each
            // column after the first, drawn over the full height. A block starting at 104 with a
            // distance of 4 gets its line at 102.
            if (block.Zeile != 0 || block.Spalte == 0)
                continue;
            P.FPen->SetColor(v.Farbe);
            P.FPen->SetWidth(v.Dicke);
            v.DrawVertLine(P.G, *P.FPen, unten, oben, block.Rect.X - F.SpAbstand() / 2);
        }
    }
}

} // namespace opv
