// The week calendar's layout and painting. Every pass lays the field out anew in a layout of its
// own, with its own copies of the cell contents and lines it positions, so the screen and the
// zoom renderer may paint the same field at once; only a publishing pass writes sizes, the week
// and the day cells back into the field.
#include "calfields/OPV_FeldWochenKal.h"

#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_Termine.h"
#include "calfields/OPV_FeldText.h"
#include "document/EditorState.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pen.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace opv {

namespace {

// The ranges the dialogs offer; stored values outside them are painted as their nearest.
constexpr int32_t WoKalMaxZeilen = 100;
constexpr int32_t WoKalMaxTagSpalten = 30;
// Applies in both directions: 5000 weeks are 35000 days, so the week shown lies at most about 95
// years before or after the page's week.
constexpr int32_t WoKalMaxWochenOffset = 5000;

// Zero passes, since a gap or line width of 0 is a normal setting. The finite test also stops NaN
// and infinities, which would otherwise spread through every position worked out from them.
bool woKalLaenge(float Value)
{
    return std::isfinite(Value) && Value >= 0;
}

// Halb is half of Voll in each entry woKalSchritt returns. PaintZeitBereich relies on that: two
// half steps must move the time on as far as one full step.
struct TWoKalSchritt
{
    int32_t Voll;
    int32_t Halb;
};

// Full and half step in minutes.
TWoKalSchritt woKalSchritt(TUZSchritte Schritt)
{
    // The stored number is held to the enum before the choice, so 9 acts like uzs3Stunden and -1
    // like uzsHStunde. After that only uzsStunde is left for the default branch.
    switch (std::clamp(int32_t(Schritt), int32_t(uzsHStunde), int32_t(uzs3Stunden))) {
    case uzsHStunde:
        return {30, 15};
    case uzs2Stunden:
        return {120, 60};
    case uzs3Stunden:
        return {180, 90};
    default:
        return {60, 30};
    }
}

TGPRectF woKalRect(float X, float Y, float W, float H)
{
    return TGPRectF {X, Y, W, H};
}

} // namespace

// Bis is an hour that still gets a row, not the end of the scale. From 8 to 18 in full hours the
// rows start at 480, 540 and so on up to 1080, which makes 11 steps and EndeMinute 1140. In steps
// of 3 hours they start at 8, 11, 14 and 17, so 4 steps end at 1200. With Bis before Von there are
// no steps, and callers must cope with a row count of 0.
TWoKalSkala WoKalSkala(int32_t Von, int32_t Bis, TUZSchritte Schritt)
{
    TWoKalSkala skala;
    skala.Von = std::clamp(Von, 0, 23);
    skala.Bis = std::clamp(Bis, 0, 23);
    const TWoKalSchritt schritt = woKalSchritt(Schritt);
    skala.Voll = schritt.Voll;
    skala.Halb = schritt.Halb;
    // The hours are held to one day, so the loop ends whatever the stored hours are.
    int32_t minute = skala.Von * 60;
    while (minute / 60 <= skala.Bis) {
        ++skala.Schritte;
        minute += skala.Voll;
    }
    // This is the end of the last step and may lie past midnight: 23 to 23 in steps of 3 hours
    // gives one step ending at minute 1560.
    skala.EndeMinute = minute;
    return skala;
}
// The label text of a time: the hour and the minute text (empty when there is none).
void WoKalUhrzeitTexte(int32_t Minute, TUZFormat Format, QString &Stunde, QString &Minuten)
{
    // The remainder brings times past midnight back to the start of the day. With a row at 23:00
    // and a half step of 90 minutes the second label is minute 1470, which becomes 0 hours and 30
    // minutes.
    const int32_t h = (Minute / 60) % 24;
    const int32_t m = Minute % 60;
    const int32_t format = std::clamp(int32_t(Format), int32_t(uzfNurStN), int32_t(uzfSt0MinK));
    const bool stunde0 = format == uzfNurSt0N || format == uzfNurSt0K || format == uzfSt0MinN
        || format == uzfSt0MinK;
    // Rests on the order of the enum: the four formats from uzfStMinN on show the minutes even
    // when they are zero. The four before it show them only when there are some, so 480 gives "8"
    // with an empty minute text and 510 gives "8" and "30".
    const bool immerMinuten = format >= uzfStMinN;
    Stunde = stunde0 ? QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) : QString::number(h);
    if (immerMinuten)
        Minuten = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    else
        Minuten = m > 0 ? QString::number(m) : QString();
}

// Chooses between the two ways PaintLabel writes a time: true for the minutes at half size beside
// the hour, false for one text with a colon.
bool WoKalKleineMinuten(TUZFormat Format)
{
    return Format == uzfNurStK || Format == uzfNurSt0K || Format == uzfStMinK
        || Format == uzfSt0MinK;
}

// One date column (left or right) of a week column as this pass uses it.
struct TWoKalDatSpalte
{
    bool Zeigen = false;
    float Breite = 0;
    float Abstand = 0;
    // Neither pointer owns anything. Info points to the column settings in the field, Inhalte to
    // the pass's own copy L or R, so a value of this type must not outlive the pass.
    const TSpaltenInfo *Info = nullptr;
    TZellInhalte *Inhalte = nullptr;
};

// wzSaSo is one list entry that paints two days, Saturday and Sunday, in the place of one row.
// wzLeer keeps a row's place without a date.
enum TWoKalZeilenArt { wzTag, wzSaSo, wzLeer };

struct TWoKalZeile
{
    TWoKalZeilenArt Art;
    // Read for wzTag rows only. A wzSaSo row takes days 5 and 6 by itself, and a wzLeer row
    // carries -1.
    int32_t Tag; // days after Monday
};

// One object serves one call of Paint, because Zellen only grows. Paint first fixes the rectangle,
// the week, the scale and the row counts. The layout method for the kind then sets the cell sizes,
// and the cell methods further down only read them. A cell method called before its layout method
// would work with sizes of 0.
class TWoKalPass
{
public:
    TWoKalPass(TFeldWochenKal &Feld, TMyGraphics *Graphics)
        : F(Feld)
        , G(Graphics)
    {
        O.Assign(F.FDatOInhalte);
        U.Assign(F.FDatUInhalte);
        L.Assign(F.FDatLInhalte);
        R.Assign(F.FDatRInhalte);
        Gitter.Assign(F.FGitterLinien);
        SpaLinien.Assign(F.FTagSpaLinien);
        TextFont.Assign(F.TextFontInfo());
    }

    void Paint(const TGPRectF &OutRect, bool Veroeffentlichen);

private:
    bool GroessenGueltig() const;
    void WocheBestimmen();
    // Usable only once WocheBestimmen has set Montag.
    QDate Tag(int32_t NachMontag) const { return Montag.addDays(NachMontag); }

    // Side by side.
    void PaintHorz(bool HalbeWoche);
    void PaintTagSpalte(const TGPRectF &K, const QDate &Datum);
    void PaintSaSoSpalte(const TGPRectF &K, const QDate &Samstag);
    void PaintSaSoTeil(float &Y, const TGPRectF &K, int32_t Zeilen, float D, const QDate &Datum);
    // One below the other.
    void PaintVertEine();
    void PaintVertZwei();
    void PaintVertHalb();
    void SpaltenSetzen(bool ZeigeL, bool ZeigeR, float Breite, float ZeilenHoehe);
    void PaintWochenSpalte(const TGPRectF &Spalte,
                           const std::vector<TWoKalZeile> &Zeilen,
                           float ZeilenHoehe,
                           float SaHoehe,
                           float SoHoehe,
                           bool Gespiegelt);
    void PaintTagZeile(const TGPRectF &C,
                       const TGPRectF &Linie,
                       const TGPRectF &GitterRect,
                       bool ErsteZeile,
                       const QDate &Datum,
                       bool Gespiegelt,
                       bool SonntagNeben);
    void PaintLeereZelle(const TGPRectF &C, bool Gespiegelt);
    void Zwischenraum(const TGPRectF &C, bool Gespiegelt, float &X1, float &X2) const;

    // Shared parts.
    void PaintDatumsZelle(const TGPRectF &Zelle,
                          TZellInhalte &Inhalte,
                          const QDate &Datum,
                          bool NurDatum,
                          const TGPRectF &GitterRect);
    float PaintZeitBereich(const TGPRectF &T, int32_t WoTag);
    void PaintZeilenLinien(const TGPRectF &T, int32_t WoTag);
    void PaintLabel(int32_t Minute, const TGPRectF &Rect);
    void LabelFontsMachen();
    TGPRectF LabelGroesse(const QString &Text, const TGPFont *Schrift) const;
    // Von and Bis are fractions of a day, 0 for midnight and 0.5 for noon, and belong to the top
    // and bottom edge of A.
    void PaintTermine(const TGPRectF &A, const QDate &Datum, double Von, double Bis);
    void PaintRahmen();
    bool ZeilenLinienAn(int32_t WoTag) const;
    bool SpaltenLinienAn(int32_t WoTag) const;
    void PaintSpaltenLinien(const TGPRectF &Bereich, float Yu, float Yo, float Y2, float Y1);
    void PaintRowLine(float Y, float X1, float X2);

    TFeldWochenKal &F;
    TMyGraphics *G;
    // O and U are used where the days stand side by side, as the date rows above and below. L and
    // R are used where the days stand one below the other, as the date columns. With date-only
    // cells L alone fills the whole cell.
    TZellInhalte O, U, L, R;
    TTagGitterLinien Gitter;
    TWKVertLinien SpaLinien;
    TFontInfo TextFont;
    TZellInfos Zellen;

    TGPRectF I {};
    QDate Montag;
    int32_t AktWoche = 0;
    int32_t AktJahr = 0;
    TWoKalSkala Skala;
    int32_t Zeilen = 0; // R
    int32_t ZeilenOben = 0;
    int32_t ZeilenMitte = 0;
    int32_t ZeilenUnten = 0;
    int32_t TagSpalten = 1;
    float SpGap = 0;
    float ZeGap = 0;
    bool ZeigeO = false;
    bool ZeigeU = false;
    float OGap = 0;
    float UGap = 0;
    float OHoehe = 0;
    float UHoehe = 0;
    float ZellenBreite = 0;
    float SpaltenBreite = 0;
    TWoKalDatSpalte DatL, DatR;
    // The three label objects are made by the first label painted, so a pass without labels
    // creates no fonts for them.
    std::unique_ptr<TFontInfo> FLabelInfo;
    std::unique_ptr<TGPFont> FLabelFont;
    std::unique_ptr<TGPFont> FKleinFont;
    float FStrich = 0;
    float FStrichKlein = 0;
};

// Checks the lengths of all kinds, not just those the current kind uses, so one bad value in an
// unused setting also keeps the calendar from being painted. The layout methods subtract and
// divide without further checks of their own.
bool TWoKalPass::GroessenGueltig() const
{
    for (float wert : {F.FDatOAbstand,     F.FDatUAbstand,
                       F.FDatLAbstand,     F.FDatRAbstand,
                       F.FWoSpaAbstand,    F.FSpAbstand,
                       F.FZeAbstand,       F.FTagUZFest,
                       F.FTagUZRelativ,    F.FRaDicke,
                       F.FDatOZeile.Fest,  F.FDatOZeile.Relativ,
                       F.FDatUZeile.Fest,  F.FDatUZeile.Relativ,
                       F.FDatLSpalte.Fest, F.FDatLSpalte.Relativ,
                       F.FDatRSpalte.Fest, F.FDatRSpalte.Relativ,
                       F.VGitter().Dicke,  F.HGitter().Dicke})
        if (!woKalLaenge(wert))
            return false;
    // An empty inner rectangle is refused as well, as happens when the field is too small for what
    // AdjustInnerRect takes away.
    return std::isfinite(I.X) && std::isfinite(I.Y) && woKalLaenge(I.Width) && woKalLaenge(I.Height)
        && I.Width > 0 && I.Height > 0;
}

void TWoKalPass::WocheBestimmen()
{
    QDate start = SeitenWochenMontag();
    // 3 January 2000 was a Monday, so the fallback is a proper start of a week and the offset
    // below still works from it.
    if (!start.isValid())
        start = QDate(2000, 1, 3);
    // The product is formed in 64 bits, the type addDays takes. An offset of -2 goes back 14 days.
    start = start.addDays(
        7 * int64_t(std::clamp(F.FWochenOffset, -WoKalMaxWochenOffset, WoKalMaxWochenOffset)));
    // The week number follows ISO 8601, and so does the year that comes with it, which can differ
    // from the year of the Monday. The week from Monday 30 December 2024 is week 1 of 2025, so
    // AktJahr is 2025.
    AktWoche = start.weekNumber(&AktJahr);
    // Moves back to Monday whatever weekday the start has: Monday is day 1 and moves by 0,
    // Thursday is day 4 and moves by -3.
    Montag = start.addDays(1 - start.dayOfWeek());
    // Must come before the first cell is painted, and gets the year of the week, not the calendar
    // year of the Monday.
    AktualisiereFeiertage(uint16_t(AktJahr), false);
}

void TWoKalPass::Paint(const TGPRectF &OutRect, bool Veroeffentlichen)
{
    // Checks run on the rectangle after AdjustInnerRect has reduced it, since the division into
    // cells uses that one. Leaving early here also skips publishing, so the field keeps the sizes
    // and day cells of the last complete pass.
    I = OutRect;
    F.AdjustInnerRect(I);
    const int32_t typ = int32_t(F.FKalenderType);
    if (typ < wktWocheHorz || typ > wktHWocheVert || !GroessenGueltig())
        return;
    WocheBestimmen();

    Skala = WoKalSkala(F.FTagUZVon, F.FTagUZBis, F.FTagUZSchritt);
    ZeilenOben = std::clamp(F.FTagZeilenOben, 0, WoKalMaxZeilen);
    ZeilenMitte = std::clamp(F.FTagZeilenMitte, 0, WoKalMaxZeilen);
    ZeilenUnten = std::clamp(F.FTagZeilenUnten, 0, WoKalMaxZeilen);
    // The time scale replaces the middle rows, it does not add to them. With the values of a new
    // field the 11 hourly steps make 11 rows; with the times switched off FTagZeilenMitte makes it
    // 5. The sum may be 0, and each division by it has to be guarded.
    Zeilen = ZeilenOben + ZeilenUnten + (F.FTagUhrzeiten ? Skala.Schritte : ZeilenMitte);
    TagSpalten = std::clamp(F.FTagSpalten, 1, WoKalMaxTagSpalten);
    // A gap is at least as wide as the grid line drawn in its middle, otherwise the line would
    // cover the cells on both sides. With a gap of 0 and a visible line of 2 the cells stand 2
    // apart; with the line hidden they touch.
    SpGap = std::max(F.FSpAbstand, F.VGitter().Anzeigen ? F.VGitter().Dicke : 0.0f);
    ZeGap = std::max(F.FZeAbstand, F.HGitter().Anzeigen ? F.HGitter().Dicke : 0.0f);

    switch (F.FKalenderType) {
    case wktWocheHorz:
        PaintHorz(false);
        break;
    case wktHWocheHorz:
        PaintHorz(true);
        break;
    case wktWocheVert:
        if (F.FZweiSpalten)
            PaintVertZwei();
        else
            PaintVertEine();
        break;
    case wktHWocheVert:
        PaintVertHalb();
        break;
    }
    // Comes after all cells, so that nothing of them is drawn over the frame.
    PaintRahmen();

    if (!Veroeffentlichen)
        return;
    // Publishing waits until everything is painted, because the list of day cells is complete only
    // then. Sizes that the current kind does not set go out as 0: the cell width and the row
    // heights for the kinds with days one below the other, the column widths for days side by
    // side.
    F.FInnerRect = I;
    F.FAktWoche = AktWoche;
    F.FAktJahr = AktJahr;
    F.FZellenBreite = ZellenBreite;
    F.FSpaltenBreite = SpaltenBreite;
    F.FDatOZeile.AktGroesse = OHoehe;
    F.FDatUZeile.AktGroesse = UHoehe;
    F.FDatLSpalte.AktGroesse = DatL.Zeigen ? DatL.Breite : 0;
    F.FDatRSpalte.AktGroesse = DatR.Zeigen ? DatR.Breite : 0;
    // Only these two members go back to the field. Whatever else the pass changed in its copies is
    // dropped with it.
    for (auto [feld, pass] : {std::pair {&F.FDatOInhalte, &O}, std::pair {&F.FDatUInhalte, &U},
                              std::pair {&F.FDatLInhalte, &L}, std::pair {&F.FDatRInhalte, &R}}) {
        feld->FEinhBreite = pass->FEinhBreite;
        feld->FEinhHoehe = pass->FEinhHoehe;
    }
    *F.FZellInfos = Zellen;
}

// ----- lines, labels, time areas -----

bool TWoKalPass::ZeilenLinienAn(int32_t WoTag) const
{
    // The general switch comes first, then the exceptions. WoTag counts from Monday as 0, so 5 is
    // Saturday and 6 Sunday; a negative value stands for the empty cell, which has a switch of its
    // own.
    if (!F.FTagLinien.Anzeigen)
        return false;
    if (WoTag < 0)
        return F.FTagHLLeerFeld;
    return !(WoTag == 5 && F.FTagHLNichtSa) && !(WoTag == 6 && F.FTagHLNichtSo);
}

bool TWoKalPass::SpaltenLinienAn(int32_t WoTag) const
{
    // Same order of tests as for the row lines, but with the separate switches of the column
    // lines, so a weekend day can lose one sort of line and keep the other.
    if (!F.FTagSpaLinien.Anzeigen)
        return false;
    if (WoTag < 0)
        return F.FTagVLLeerFeld;
    return !(WoTag == 5 && F.FTagVLNichtSa) && !(WoTag == 6 && F.FTagVLNichtSo);
}

void TWoKalPass::PaintRowLine(float Y, float X1, float X2)
{
    TGPExtPen pen(F.FTagLinien.Farbe, F.FTagLinien.Dicke);
    // The line helpers take the far end first: right before left here, and bottom before top for
    // vertical lines.
    F.FTagLinien.DrawHorzLine(G, pen, Y, X2, X1);
}

void TWoKalPass::PaintSpaltenLinien(const TGPRectF &Bereich, float Yu, float Yo, float Y2, float Y1)
{
    // The positions belong to one area only and must be worked out anew before each PaintLines,
    // since the same SpaLinien object serves all days in turn. Yu and Yo are the bottom and top of
    // the whole area, Y2 and Y1 those of the time rows within it.
    SpaLinien.CalcLinePos(Bereich, TagSpalten);
    SpaLinien.PaintLines(*G, Yu, Yo, Y2, Y1);
}

void TWoKalPass::PaintZeilenLinien(const TGPRectF &T, int32_t WoTag)
{
    // The test for 0 rows also protects the division below.
    if (Zeilen == 0 || !ZeilenLinienAn(WoTag))
        return;
    // Each line is placed from the top edge by a multiple of h, so rounding errors do not add up.
    // With 11 rows and no bottom rows, 11 lines are drawn and the last lies on the lower edge of
    // T; with 2 bottom rows added, 13 rows get 12 lines.
    const float h = T.Height / float(Zeilen);
    // Every row but the very last bottom row has a line under it.
    const int32_t linien = ZeilenUnten > 0 ? Zeilen - 1 : Zeilen;
    for (int32_t i = 1; i <= linien; ++i)
        PaintRowLine(T.Y + float(i) * h, T.X, T.X + T.Width);
}

void TWoKalPass::LabelFontsMachen()
{
    if (FLabelFont)
        return;
    // Every label of the pass is written in the same two fonts: made and measured once.
    FLabelInfo = std::make_unique<TFontInfo>(F.FTagUZFontInfo, TextFont);
    FLabelFont.reset(FLabelInfo->CreateFont(G));
    TFontInfo kleinInfo(*FLabelInfo);
    kleinInfo.SetSize(FLabelInfo->Size() / 2);
    FKleinFont.reset(kleinInfo.CreateFont(G));
    // The width of a dash serves as spacing that grows with the font: the normal one is the side
    // margin of a label, the small one the gap between hour and minutes.
    FStrich = LabelGroesse(QStringLiteral("-"), FLabelFont.get()).Width;
    FStrichKlein = LabelGroesse(QStringLiteral("-"), FKleinFont.get()).Width;
}

// An empty text or a missing font gives an empty box, so a label without minutes adds a width of 0
// to the sum in PaintLabel.
TGPRectF TWoKalPass::LabelGroesse(const QString &Text, const TGPFont *Schrift) const
{
    TGPRectF box {};
    if (!Text.isEmpty() && Schrift)
        G->MeasureString(Text, -1, Schrift, TGPPointF {0, 0}, TGPStringFormat::GenericTypographic(),
                         box);
    return box;
}

void TWoKalPass::PaintLabel(int32_t Minute, const TGPRectF &Rect)
{
    // Has to come first, because the fonts, the colour and the dash widths read below do not exist
    // before it has run once.
    LabelFontsMachen();
    QString stunde, minuten;
    WoKalUhrzeitTexte(Minute, F.FTagUZFormat, stunde, minuten);
    const TGPFont *font = FLabelFont.get();
    const ARGB farbe = ARGB(FLabelInfo->Color());
    // In this form the hour and minutes are one string and DrawString does the alignment. The form
    // below has two fonts, so the two parts are measured and placed by hand.
    if (!WoKalKleineMinuten(F.FTagUZFormat)) {
        const QString text = minuten.isEmpty() ? stunde : stunde + QStringLiteral(":") + minuten;
        const TGPRectF r = woKalRect(Rect.X + 2, Rect.Y + 2, Rect.Width - 4, Rect.Height - 4);
        if (r.Width > 0 && r.Height > 0)
            G->DrawString(text, font, farbe, r, F.FTagUZHorzAusr, F.FTagUZVertAusr);
        return;
    }
    const TGPFont *klein = FKleinFont.get();
    const auto groesse = [&](const QString &Text, const TGPFont *Schrift) {
        return LabelGroesse(Text, Schrift);
    };
    const float strich = FStrich;
    const float strichKlein = FStrichKlein;
    const TGPRectF r
        = woKalRect(Rect.X + strich, Rect.Y + 2, Rect.Width - 2 * strich, Rect.Height - 4);
    // Written as a negated comparison so that a NaN width or height also ends here. A label too
    // small for its margins is left out.
    if (!(r.Width > 0) || !(r.Height > 0))
        return;
    const TGPRectF hGroesse = groesse(stunde, font);
    const TGPRectF mGroesse = groesse(minuten, klein);
    // The sum leaves out the small gap before the minutes. Right-aligned in a label from 0 to 60,
    // with margins of 4, a gap of 2, an hour 12 wide and minutes 8 wide, the hour starts at 36 and
    // the minutes run from 50 to 58, which reaches into the margin but stays inside the label.
    const float summe = hGroesse.Width + mGroesse.Width;
    TGPRectF hBox {r.X, r.Y, hGroesse.Width, hGroesse.Height};
    // Only the height of the hour decides the vertical position; alignment to the top needs no
    // branch, as hBox starts there.
    if (F.FTagUZVertAusr == StringAlignmentCenter)
        hBox.Y = r.Y + (r.Height - hGroesse.Height) / 2;
    else if (F.FTagUZVertAusr == StringAlignmentFar)
        hBox.Y = r.Y + r.Height - hGroesse.Height;
    if (F.FTagUZHorzAusr == StringAlignmentCenter)
        hBox.X = r.X + (r.Width - summe) / 2;
    else if (F.FTagUZHorzAusr == StringAlignmentFar)
        hBox.X = r.X + r.Width - summe;
    G->DrawString(stunde, font, farbe, hBox, StringAlignmentCenter, StringAlignmentCenter);
    if (!minuten.isEmpty()) {
        // Shares its top edge with the hour, so the smaller minutes stand raised beside it.
        const TGPRectF mBox {hBox.X + hBox.Width + strichKlein, hBox.Y, mGroesse.Width,
                             mGroesse.Height};
        G->DrawString(minuten, klein, farbe, mBox, StringAlignmentCenter, StringAlignmentCenter);
    }
}

void TWoKalPass::PaintTermine(const TGPRectF &A, const QDate &Datum, double Von, double Bis)
{
    if (!(A.Width > 0) || !(A.Height > 0) || (!F.FETermineZeigen && !F.FWTermineZeigen))
        return;
    const TLHFeiertagInfo &auswahl = AktLayoutFeiertage().GetInfo(0);
    // The result tells whether there is something to draw. The drawing call below is handed
    // neither the date nor a list, so the two calls belong together in this order, with no other
    // day collected in between.
    if (!SammleTagesTermine(auswahl.FAnzStaat, auswahl.TerminOrgEinh(),
                            KalTextUmgebung().TerminGruppe, F.FETermineZeigen, F.FWTermineZeigen,
                            uint16_t(Datum.day()), uint16_t(Datum.month()), uint16_t(Datum.year())))
        return;
    const TFontInfo einzeln(F.FETerminFont, TextFont);
    const TFontInfo wieder(F.FWTerminFont, TextFont);
    // Bis goes in before Von, the reverse of this method's own parameters. Swapping them would
    // compile without a word, since both are double.
    ZeichneTerminLeiste(*G, A, einzeln, F.FTermGTPfeile, F.FTermGTDrehen, F.FTermMarkDauer, wieder,
                        Bis, Von);
}

float TWoKalPass::PaintZeitBereich(const TGPRectF &T, int32_t WoTag)
{
    if (Zeilen == 0 || !(T.Height > 0) || !(T.Width > 0))
        return T.Y + T.Height;
    // The row lines come first so that the labels and appointments lie over them.
    PaintZeilenLinien(T, WoTag);
    const float h = T.Height / float(Zeilen);
    // The scale starts below the upper plain rows, so the labels stay level with the row lines:
    // with 2 upper rows of height 10 the first label begins 20 below the top of T.
    float y = T.Y + float(ZeilenOben) * h;
    TGPRectF a = T;
    double von = 0;
    // Without a time scale the whole day is spread over all of T, including the upper and lower
    // rows.
    double bis = 1;
    if (F.FTagUhrzeiten) {
        // Either a fixed width or a percentage of the time area: 5 percent of 200 gives labels 10
        // wide.
        const float u = F.FTagUZBreite ? F.FTagUZFest : T.Width * F.FTagUZRelativ / 100;
        const bool labels = WoTag >= 0 && WoTag < 7 && F.FTagUZZeigen[size_t(WoTag)];
        // Only a day that shows labels gives up width for them; on the others the appointments use
        // the full width. The scale itself runs either way, because the height and the hours of
        // the appointment area depend on it.
        if (labels) {
            a.X = T.X + u;
            a.Width = T.Width - u;
        }
        a.Y = y;
        int32_t minute = Skala.Von * 60;
        for (int32_t i = 0; i < Skala.Schritte; ++i) {
            // Two times share one row, each with half its height. In hourly steps the first row
            // from 8 holds 8:00 and 8:30 and the next starts at 9:00, just as with one label per
            // row.
            if (labels && F.FTagZS2Zeiten) {
                PaintLabel(minute, woKalRect(T.X, y, u, h / 2));
                minute += Skala.Halb;
                PaintLabel(minute, woKalRect(T.X, y + h / 2, u, h / 2));
                minute += Skala.Halb;
            } else {
                if (labels)
                    PaintLabel(minute, woKalRect(T.X, y, u, h));
                minute += Skala.Voll;
            }
            y += h;
        }
        // Height and hours must describe the same stretch, or appointments would no longer stand
        // beside their labels. For 8 to 18 in hourly steps the area covers 11 rows, from 8/24 =
        // 0.333 to 1140/1440 = 0.792 of the day.
        a.Height = y - a.Y;
        von = double(Skala.Von) / 24;
        bis = double(Skala.EndeMinute) / (24 * 60);
    }
    if (WoTag >= 0)
        PaintTermine(a, Tag(WoTag), von, bis);
    return T.Y + T.Height;
}

void TWoKalPass::PaintDatumsZelle(const TGPRectF &Zelle,
                                  TZellInhalte &Inhalte,
                                  const QDate &Datum,
                                  bool NurDatum,
                                  const TGPRectF &GitterRect)
{
    if (!(Zelle.Width > 0) || !(Zelle.Height > 0) || !Datum.isValid())
        return;
    // Noted here for the lookup of a date by position, so only cells that pass the test above can
    // be found. Time areas are not entered.
    Zellen.Add(Zelle, DateToDateTime(Datum));
    const auto jahr = uint16_t(Datum.year());
    const auto monat = uint16_t(Datum.month());
    const auto tag = uint16_t(Datum.day());
    const int woTag = Datum.dayOfWeek() - 1;
    const TInfoTrenner &trenner = F.InfoTrenner();
    // Stands before the clipping, so that the limit to this cell does not carry over to the next
    // one.
    TGPGraphicsStateKeeper keeper(*G);
    G->IntersectClip(Zelle);
    const auto inhalt = [&](TWKInhalt Art) {
        Inhalte.PaintInhalt(G, Art, trenner, 0, jahr, monat, tag, TextFont, Zelle);
    };
    // From here on the order is the stacking order: a later content covers an earlier one. The
    // fillings therefore come before the date and the other texts, and the wkiFuellungFe one after
    // those of the weekend.
    inhalt(wkiKomplett);
    if (NurDatum && Gitter.Anzeigen) {
        // Laid out over GitterRect, not over the cell. Saturday and Sunday sharing one row are
        // given the same rectangle, so their lines continue one raster while the clipping cuts off
        // what lies outside each cell.
        Gitter.CalcLinePos(GitterRect, ZellEinheiten(Inhalte.FHorzEinheiten), 0, 0,
                           ZellEinheiten(Inhalte.FVertEinheiten));
        Gitter.PaintLines(*G);
    }
    if (woTag == 5)
        inhalt(wkiFuellungSa);
    if (woTag == 6)
        inhalt(wkiFuellungSo);
    inhalt(wkiFuellungFe);
    inhalt(wkiZTermine);
    Inhalte.PaintFerien(G, Zelle, jahr, monat, tag);
    for (int k = 0; k < UKategorieAnzahl; ++k)
        Inhalte.PaintUrlaub(G, TUKategorie(k), jahr, monat, tag, Zelle);
    // Runs through a stretch of the TWKInhalt enum, so a value inserted between wkiDatum and
    // wkiSAufUnter is painted here as well.
    for (int art = wkiDatum; art <= wkiSAufUnter; ++art)
        inhalt(TWKInhalt(art));
    inhalt(wkiNamenstag);
    // Only date-only cells show appointments here, over the full day. In the other layouts the
    // time area beside or between the dates draws them.
    if (NurDatum && Inhalte.InhaltInfos()[wkiTermine].Anzeigen)
        PaintTermine(Inhalte.GetInhRect(Zelle, wkiTermine), Datum, 0, 1);
}

void TWoKalPass::PaintRahmen()
{
    if (!F.FRaZeigen || !(F.FRaDicke > 0))
        return;
    TGPExtPen pen(F.FRaFarbe, F.FRaDicke);
    // The pen is centred on its path, so the rectangle moves outwards by half the thickness and
    // the frame just touches the inner area. For an area from 0 to 100 and a thickness of 2 the
    // path runs from -1 to 101, and the line covers -2 to 0 and 100 to 102.
    const float h = F.FRaDicke / 2;
    G->DrawRectangle(&pen,
                     woKalRect(I.X - h, I.Y - h, I.Width + F.FRaDicke, I.Height + F.FRaDicke));
}

// ----- days side by side -----

void TWoKalPass::PaintHorz(bool HalbeWoche)
{
    ZeigeO = F.FZeigeDatOZeile;
    ZeigeU = F.FZeigeDatUZeile;
    // When Saturday and Sunday share a column, the date rows are measured in time rows, so that
    // the same row height fits both the single days and the shared column. The set heights and
    // gaps of the date rows do not apply then.
    const bool gezaehlt = HalbeWoche || F.FSaSoZusammen;
    OGap = ZeigeO && !gezaehlt ? F.FDatOAbstand : 0;
    UGap = ZeigeU && !gezaehlt ? F.FDatUAbstand : 0;
    const float hoehe = I.Height - OGap - UGap;
    const int32_t spalten = HalbeWoche ? 3 : (F.FSaSoZusammen ? 6 : 7);
    // One gap fewer than columns: 712 wide with 7 columns and gaps of 2 leaves 700, so each cell
    // is 100 wide.
    ZellenBreite = (I.Width - float(spalten - 1) * SpGap) / float(spalten);
    const int32_t oZeilen = std::clamp(F.FSaSoDatOZeilen, 0, WoKalMaxZeilen);
    const int32_t uZeilen = std::clamp(F.FSaSoDatUZeilen, 0, WoKalMaxZeilen);
    if (gezaehlt) {
        // Without time rows 20 are assumed, which also keeps n above 0. With 11 time rows, an
        // upper date row counted as 2 and no lower one, n is 13; a height of 260 then gives OHoehe
        // 40 and leaves 20 for each time row.
        const int32_t n
            = (Zeilen == 0 ? 20 : Zeilen) + (ZeigeO ? oZeilen : 0) + (ZeigeU ? uZeilen : 0);
        OHoehe = ZeigeO ? float(oZeilen) * hoehe / float(n) : 0;
        UHoehe = ZeigeU ? float(uZeilen) * hoehe / float(n) : 0;
    } else {
        OHoehe = !ZeigeO                ? 0
            : F.FDatOZeile.FesteHoehe() ? F.FDatOZeile.Fest
                                        : hoehe * F.FDatOZeile.Relativ / 100;
        UHoehe = !ZeigeU                ? 0
            : F.FDatUZeile.FesteHoehe() ? F.FDatUZeile.Fest
                                        : hoehe * F.FDatUZeile.Relativ / 100;
    }
    // Has to precede the painting of the cells, whose contents are placed by these sizes. The
    // height goes in before the width.
    O.UpdateSize(OHoehe, ZellenBreite);
    U.UpdateSize(UHoehe, ZellenBreite);
    SpaltenBreite = ZellenBreite + SpGap;

    TGPRectF k {I.X, I.Y, ZellenBreite, I.Height};
    // The first half has Monday to Wednesday, the second Thursday, Friday and the shared weekend
    // column, so both have three columns. The loop leaves k on the next free column, which is
    // where the weekend goes.
    if (HalbeWoche) {
        const int32_t erster = F.FWoHaelfte1 ? 0 : 3;
        const int32_t tage = F.FWoHaelfte1 ? 3 : 2;
        for (int32_t i = 0; i < tage; ++i, k.X += SpaltenBreite)
            PaintTagSpalte(k, Tag(erster + i));
        if (!F.FWoHaelfte1)
            PaintSaSoSpalte(k, Tag(5));
    } else {
        const int32_t tage = F.FSaSoZusammen ? 5 : 7;
        for (int32_t i = 0; i < tage; ++i, k.X += SpaltenBreite)
            PaintTagSpalte(k, Tag(i));
        if (F.FSaSoZusammen)
            PaintSaSoSpalte(k, Tag(5));
    }

    if (F.VGitter().Anzeigen) {
        TGPExtPen pen(F.VGitter().Farbe, F.VGitter().Dicke);
        // Each line stands in the middle of its gap: with cells of 100 and gaps of 2 the first is
        // at 101, the next at 203. The last column has none after it.
        float x = I.X + ZellenBreite + SpGap / 2;
        for (int32_t i = 1; i < spalten; ++i, x += SpaltenBreite)
            F.VGitter().DrawVertLine(G, pen, I.Y + I.Height, I.Y, x);
    }
    if (F.HGitter().Anzeigen) {
        // Needs both the horizontal grid and the row's own separator switched on, and lies in the
        // middle of the gap between the date row and the time area.
        if (ZeigeO && F.FDatOZeile.Anzeigen)
            F.FDatOZeile.DrawHorzTrennLinie(G, F.HGitter(), I.Y + OHoehe + OGap / 2, I.X + I.Width,
                                            I.X);
        if (ZeigeU && F.FDatUZeile.Anzeigen)
            F.FDatUZeile.DrawHorzTrennLinie(G, F.HGitter(), I.Y + I.Height - UHoehe - UGap / 2,
                                            I.X + I.Width, I.X);
    }
}

void TWoKalPass::PaintTagSpalte(const TGPRectF &K, const QDate &Datum)
{
    const int32_t woTag = Datum.dayOfWeek() - 1;
    // A hidden date row takes neither height nor gap. If the date rows use up the whole column, y2
    // is not below y1 and PaintZeitBereich paints nothing.
    const float y1 = K.Y + (ZeigeO ? OHoehe + OGap : 0);
    const float y2 = K.Y + K.Height - (ZeigeU ? UHoehe + UGap : 0);
    // The column lines are drawn first and over the full height, so the date cells painted
    // afterwards lie on top of them.
    if (SpaltenLinienAn(woTag))
        PaintSpaltenLinien(K, K.Y + K.Height, K.Y, y2, y1);
    if (ZeigeO)
        PaintDatumsZelle(woKalRect(K.X, K.Y, K.Width, OHoehe), O, Datum, false, {});
    PaintZeitBereich(woKalRect(K.X, y1, K.Width, y2 - y1), woTag);
    if (ZeigeU)
        PaintDatumsZelle(woKalRect(K.X, y2 + UGap, K.Width, UHoehe), U, Datum, false, {});
}

void TWoKalPass::PaintSaSoTeil(
    float &Y, const TGPRectF &K, int32_t TagZeilen, float D, const QDate &Datum)
{
    const int32_t woTag = Datum.dayOfWeek() - 1;
    // Y is handed on from one day to the next: it comes in as the top of this day and leaves as
    // its bottom, where Sunday begins after Saturday. The start is kept here for the column lines.
    const float oben = Y;
    if (ZeigeO) {
        PaintDatumsZelle(woKalRect(K.X, Y, K.Width, OHoehe), O, Datum, false, {});
        Y += OHoehe;
    }
    const float ersteZeile = Y;
    const bool linien = ZeilenLinienAn(woTag);
    for (int32_t i = 0; i < TagZeilen; ++i) {
        Y += D;
        if (linien)
            PaintRowLine(Y, K.X, K.X + K.Width);
    }
    const float letzteZeile = Y;
    const TGPRectF a {K.X, ersteZeile, K.Width, letzteZeile - ersteZeile};
    if (ZeigeU) {
        PaintDatumsZelle(woKalRect(K.X, Y, K.Width, UHoehe), U, Datum, false, {});
        Y += UHoehe;
    }
    // Drawn only now, as the bottom of the day is known once all its rows have been added up.
    if (SpaltenLinienAn(woTag))
        PaintSpaltenLinien(woKalRect(K.X, oben, K.Width, Y - oben), Y, oben, letzteZeile,
                           ersteZeile);
    if (TagZeilen > 0) {
        const double von = F.FTagUhrzeiten ? double(Skala.Von) / 24 : 0;
        const double bis = F.FTagUhrzeiten ? double(Skala.Bis) / 24 : 1;
        PaintTermine(a, Datum, von, bis);
    }
}

void TWoKalPass::PaintSaSoSpalte(const TGPRectF &K, const QDate &Samstag)
{
    // With no time rows there is no row height to divide by, so the column is simply halved and
    // each half painted like an ordinary day.
    if (Zeilen == 0) {
        const float halb = K.Height / 2;
        PaintTagSpalte(woKalRect(K.X, K.Y, K.Width, halb), Samstag);
        PaintTagSpalte(woKalRect(K.X, K.Y + halb, K.Width, halb), Samstag.addDays(1));
        return;
    }
    const float d = (K.Height - OHoehe - UHoehe) / float(Zeilen);
    // Date rows taller than the rows there are leave the days no rows rather than fewer than none.
    const int32_t rest
        = std::max(0,
                   Zeilen - (ZeigeO ? std::clamp(F.FSaSoDatOZeilen, 0, WoKalMaxZeilen) : 0)
                       - (ZeigeU ? std::clamp(F.FSaSoDatUZeilen, 0, WoKalMaxZeilen) : 0));
    // With an odd number the extra row goes to Saturday. In a column of 260 with 11 rows of 20 and
    // date rows worth 2 rows, 9 are left: Saturday gets 5 and Sunday 4, and 40 + 100 + 40 + 80
    // fills the 260 exactly.
    const int32_t samstag = rest - rest / 2;
    float y = K.Y;
    PaintSaSoTeil(y, K, samstag, d, Samstag);
    PaintSaSoTeil(y, K, rest - samstag, d, Samstag.addDays(1));
}

// ----- days one below the other -----

void TWoKalPass::SpaltenSetzen(bool ZeigeL, bool ZeigeR, float Breite, float ZeilenHoehe)
{
    const auto breite = [&](const TSpaltenInfo &Info) {
        return Info.FesteBreite() ? Info.Fest : Breite * Info.Relativ / 100;
    };
    // The gap beside a date column must hold the separator. It grows to the line's own thickness
    // if VerwDicke is set, otherwise to that of the vertical grid, but only when the line is
    // really drawn.
    const auto abstand = [&](const TSpaltenInfo &Info, float Abstand) {
        if (!Info.Anzeigen || !F.VGitter().Anzeigen)
            return Abstand;
        return std::max(Abstand, Info.VerwDicke ? Info.Dicke : F.VGitter().Dicke);
    };
    const bool nurDatum = F.FNurDatumsfeld;
    DatL = {ZeigeL, ZeigeL ? breite(F.FDatLSpalte) : 0, abstand(F.FDatLSpalte, F.FDatLAbstand),
            &F.FDatLSpalte, &L};
    DatR = {ZeigeR && !nurDatum, ZeigeR && !nurDatum ? breite(F.FDatRSpalte) : 0,
            abstand(F.FDatRSpalte, F.FDatRAbstand), &F.FDatRSpalte, &R};
    // Must run before PaintWochenSpalte, and again when the next column has other date columns or
    // widths. With date-only cells L is sized for the full width, as the cell has no time area.
    L.UpdateSize(ZeilenHoehe, nurDatum ? Breite : DatL.Breite);
    R.UpdateSize(ZeilenHoehe, DatR.Breite);
}

// Finds the time area left between the date columns. Mirroring swaps their sides: in a cell from 0
// to 300 with only the first date column, 60 wide with a gap of 4, the area runs from 64 to 300,
// mirrored from 0 to 236. Columns that are too wide can make X2 smaller than X1; the time area is
// then not painted.
void TWoKalPass::Zwischenraum(const TGPRectF &C, bool Gespiegelt, float &X1, float &X2) const
{
    const TWoKalDatSpalte &links = Gespiegelt ? DatR : DatL;
    const TWoKalDatSpalte &rechts = Gespiegelt ? DatL : DatR;
    X1 = C.X + (links.Zeigen ? links.Breite + links.Abstand : 0);
    X2 = C.X + C.Width - (rechts.Zeigen ? rechts.Breite + rechts.Abstand : 0);
}

// C is the day's cell. Linie is the same cell lengthened into the neighbouring gaps and is used
// for the vertical separators only. GitterRect is the area for the raster of date-only cells.
void TWoKalPass::PaintTagZeile(const TGPRectF &C,
                               const TGPRectF &Linie,
                               const TGPRectF &GitterRect,
                               bool ErsteZeile,
                               const QDate &Datum,
                               bool Gespiegelt,
                               bool SonntagNeben)
{
    const int32_t woTag = Datum.dayOfWeek() - 1;
    if (F.FNurDatumsfeld) {
        PaintDatumsZelle(C, L, Datum, true, GitterRect);
    } else {
        float x1 = 0, x2 = 0;
        Zwischenraum(C, Gespiegelt, x1, x2);
        if (SpaltenLinienAn(woTag))
            PaintSpaltenLinien(woKalRect(x1, C.Y, x2 - x1, C.Height), C.Y + C.Height, C.Y,
                               C.Y + C.Height, C.Y);
        const TWoKalDatSpalte &links = Gespiegelt ? DatR : DatL;
        const TWoKalDatSpalte &rechts = Gespiegelt ? DatL : DatR;
        if (links.Zeigen) {
            PaintDatumsZelle(woKalRect(C.X, C.Y, links.Breite, C.Height), *links.Inhalte, Datum,
                             false, {});
            // Runs over the height of Linie, so the pieces of adjoining rows meet in the middle of
            // the gap and look like one line.
            if (links.Info->Anzeigen && F.VGitter().Anzeigen)
                links.Info->DrawVertTrennLinie(G, F.VGitter(),
                                               C.X + links.Breite + links.Abstand / 2,
                                               Linie.Y + Linie.Height, Linie.Y);
        }
        PaintZeitBereich(woKalRect(x1, C.Y, x2 - x1, C.Height), woTag);
        if (rechts.Zeigen) {
            PaintDatumsZelle(woKalRect(C.X + C.Width - rechts.Breite, C.Y, rechts.Breite, C.Height),
                             *rechts.Inhalte, Datum, false, {});
            if (rechts.Info->Anzeigen && F.VGitter().Anzeigen)
                rechts.Info->DrawVertTrennLinie(G, F.VGitter(),
                                                C.X + C.Width - rechts.Breite - rechts.Abstand / 2,
                                                Linie.Y + Linie.Height, Linie.Y);
        }
    }
    // Each row draws the line above itself, so the first has none and no gap gets two. A Sunday
    // standing beside Saturday also draws the line between the two.
    if (F.HGitter().Anzeigen && !ErsteZeile) {
        TGPExtPen pen(F.HGitter().Farbe, F.HGitter().Dicke);
        F.HGitter().DrawHorzLine(G, pen, C.Y - ZeGap / 2, C.X + C.Width, C.X);
        if (SonntagNeben)
            F.HGitter().DrawVertLine(G, pen, C.Y + C.Height, C.Y - ZeGap / 2, C.X);
    }
}

void TWoKalPass::PaintLeereZelle(const TGPRectF &C, bool Gespiegelt)
{
    // Without a time area there are no rows or columns to draw, so the place simply stays free.
    if (F.FNurDatumsfeld)
        return;
    float x1 = 0, x2 = 0;
    Zwischenraum(C, Gespiegelt, x1, x2);
    if (SpaltenLinienAn(-1))
        PaintSpaltenLinien(woKalRect(x1, C.Y, x2 - x1, C.Height), C.Y + C.Height, C.Y,
                           C.Y + C.Height, C.Y);
    PaintZeilenLinien(woKalRect(x1, C.Y, x2 - x1, C.Height), -1);
}

void TWoKalPass::PaintWochenSpalte(const TGPRectF &Spalte,
                                   const std::vector<TWoKalZeile> &Liste,
                                   float ZeilenHoehe,
                                   float SaHoehe,
                                   float SoHoehe,
                                   bool Gespiegelt)
{
    float y = Spalte.Y;
    const size_t anzahl = Liste.size();
    for (size_t i = 0; i < anzahl; ++i) {
        const TWoKalZeile &zeile = Liste[i];
        const bool erste = i == 0;
        const bool letzte = i + 1 == anzahl;
        // Stacked weekend days bring a gap of their own into the row; side by side they have the
        // height of a normal day.
        const float hoehe
            = zeile.Art == wzSaSo && !F.FSaSoHorizontal ? SaHoehe + ZeGap + SoHoehe : ZeilenHoehe;
        const TGPRectF c {Spalte.X, y, Spalte.Width, hoehe};
        // Lengthens a cell by half a gap towards a neighbour. At the outer ends of the week column
        // nothing is added, so separators do not run out of the calendar.
        const auto linie = [&](const TGPRectF &Zelle, bool Oben, bool Unten) {
            TGPRectF l = Zelle;
            if (Oben) {
                l.Y -= ZeGap / 2;
                l.Height += ZeGap / 2;
            }
            if (Unten)
                l.Height += ZeGap / 2;
            return l;
        };
        switch (zeile.Art) {
        case wzTag: {
            const TGPRectF zelle {c.X, c.Y, c.Width, ZeilenHoehe};
            PaintTagZeile(zelle, linie(zelle, !erste, !letzte), zelle, erste, Tag(zeile.Tag),
                          Gespiegelt, false);
            break;
        }
        case wzSaSo: {
            const TGPRectF gitter {c.X, c.Y, c.Width, ZeilenHoehe};
            if (F.FSaSoHorizontal) {
                const float halb = c.Width / 2;
                const TGPRectF sa {c.X, c.Y, halb, ZeilenHoehe};
                // Takes the remaining width instead of a second half, so that both cells together
                // end exactly at the edge of the row.
                const TGPRectF so {c.X + halb, c.Y, c.Width - halb, ZeilenHoehe};
                PaintTagZeile(sa, linie(sa, !erste, !letzte), gitter, erste, Tag(5), Gespiegelt,
                              false);
                PaintTagZeile(so, linie(so, !erste, !letzte), gitter, erste, Tag(6), Gespiegelt,
                              true);
            } else {
                const TGPRectF sa {c.X, c.Y, c.Width, SaHoehe};
                const TGPRectF so {c.X, c.Y + SaHoehe + ZeGap, c.Width, SoHoehe};
                // Saturday has Sunday below it, so its lower end is lengthened even in the last
                // row. Sunday in turn is not treated as a first row and gets the line that divides
                // the two.
                PaintTagZeile(sa, linie(sa, !erste, true), gitter, erste, Tag(5), Gespiegelt,
                              false);
                PaintTagZeile(so, linie(so, true, !letzte), gitter, false, Tag(6), Gespiegelt,
                              false);
            }
            break;
        }
        case wzLeer: {
            const TGPRectF zelle {c.X, c.Y, c.Width, ZeilenHoehe};
            PaintLeereZelle(zelle, Gespiegelt);
            // An empty cell at the bottom has no day after it, so it draws the line above itself.
            // At the top it needs none, because the day below it does so.
            if (letzte && !erste && F.HGitter().Anzeigen) {
                TGPExtPen pen(F.HGitter().Farbe, F.HGitter().Dicke);
                F.HGitter().DrawHorzLine(G, pen, c.Y - ZeGap / 2, c.X + c.Width, c.X);
            }
            break;
        }
        }
        y += hoehe + ZeGap;
    }
}

void TWoKalPass::PaintVertEine()
{
    // Seven cells stand one below the other with 6 gaps, Saturday and Sunday sharing the height of
    // one day. A height of 612 with gaps of 2 leaves 600: five days of 100 and twice 50.
    const float verfuegbar = I.Height - 6 * ZeGap;
    float zeile = verfuegbar / 6;
    float sa = zeile / 2;
    float so = zeile / 2;
    if (F.FSaSoIn2Zeilen) {
        zeile = verfuegbar / 7;
    } else if (F.FSaSoHorizontal) {
        // Side by side the weekend takes one row, so there are only 6 rows with 5 gaps.
        zeile = (I.Height - 5 * ZeGap) / 6;
        sa = so = zeile;
    } else if (F.FNurDatumsfeld) {
        const int32_t u = ZellEinheiten(F.FDatLInhalte.FVertEinheiten);
        // With an odd number of units, half a day would cut a unit in two, so heights are shared
        // out in whole units. For 3 units and equal weekend days, 570 is divided by 5*3 + 2*2 =
        // 19: a unit is 30, a day 90, Saturday and Sunday 60 each. Unequal, 540 is divided by 18:
        // Saturday gets 2 units and Sunday 1.
        if (u % 2 == 1) {
            const float f = F.FSaSoGleichHoch ? verfuegbar / float(5 * u + 2 * (u / 2 + 1))
                                              : verfuegbar / float(6 * u);
            zeile = float(u) * f;
            sa = float(u / 2 + 1) * f;
            so = F.FSaSoGleichHoch ? sa : float(u / 2) * f;
        }
    }
    SpaltenSetzen(F.FDatLSpalte1, F.FDatRSpalte1, I.Width, zeile);
    std::vector<TWoKalZeile> liste;
    const int32_t tage = F.FSaSoIn2Zeilen ? 7 : 5;
    for (int32_t t = 0; t < tage; ++t)
        liste.push_back({wzTag, t});
    if (!F.FSaSoIn2Zeilen)
        liste.push_back({wzSaSo, 5});
    PaintWochenSpalte(I, liste, zeile, sa, so, false);
}

void TWoKalPass::PaintVertZwei()
{
    const float breite = (I.Width - F.FWoSpaAbstand) / 2;
    const int32_t teilung
        = std::clamp(int32_t(F.FVert2Spalten), int32_t(wvsMoDo_FrSo), int32_t(wvs3Zeilen));
    const bool dreiZeilen = teilung == wvs3Zeilen;
    const float zeile = dreiZeilen ? (I.Height - 2 * ZeGap) / 3 : (I.Height - 3 * ZeGap) / 4;
    // Two parts and the gap between them make up one full row, 48 + 4 + 48 for a row of 100, so
    // the rows of both columns stay level.
    const float teil = (zeile - ZeGap) / 2;
    // Fills a column of three days up to four entries, so that its rows match those of the other
    // column.
    const auto mitLeerer = [&](std::vector<TWoKalZeile> Liste) {
        if (F.FLeeresFeldOben)
            Liste.insert(Liste.begin(), {wzLeer, -1});
        else
            Liste.push_back({wzLeer, -1});
        return Liste;
    };
    std::vector<TWoKalZeile> erste, zweite;
    switch (teilung) {
    case wvsMoDo_FrSo:
        erste = {{wzTag, 0}, {wzTag, 1}, {wzTag, 2}, {wzTag, 3}};
        zweite = mitLeerer({{wzTag, 4}, {wzTag, 5}, {wzTag, 6}});
        break;
    case wvsMoMi_DoSo:
        erste = mitLeerer({{wzTag, 0}, {wzTag, 1}, {wzTag, 2}});
        zweite = {{wzTag, 3}, {wzTag, 4}, {wzTag, 5}, {wzTag, 6}};
        break;
    default:
        erste = {{wzTag, 0}, {wzTag, 1}, {wzTag, 2}};
        zweite = {{wzTag, 3}, {wzTag, 4}, {wzSaSo, 5}};
        break;
    }
    SpaltenSetzen(F.FDatLSpalte1, F.FDatRSpalte1, breite, zeile);
    PaintWochenSpalte(woKalRect(I.X, I.Y, breite, I.Height), erste, zeile, teil, teil, false);
    // Date-only columns keep the first column's sizes.
    if (!F.FNurDatumsfeld)
        SpaltenSetzen(F.FDatLSpalte2, F.FDatRSpalte2, breite, zeile);
    // Unless FDatLinksRechts is set, the second column is a mirror image of the first, with its
    // date columns on swapped sides.
    PaintWochenSpalte(woKalRect(I.X + breite + F.FWoSpaAbstand, I.Y, breite, I.Height), zweite,
                      zeile, teil, teil, !F.FDatLinksRechts);
    // Takes colour and thickness from the frame, even where the frame itself is hidden. With a gap
    // between the columns a line stands at each edge of it; without one both would coincide, so
    // one is drawn.
    if (F.FWoSpaTrLinie.Anzeigen && F.FRaDicke > 0) {
        TGPExtPen pen(F.FRaFarbe, F.FRaDicke);
        G->DrawLine(&pen, I.X + breite, I.Y, I.X + breite, I.Y + I.Height);
        if (F.FWoSpaAbstand > 0)
            G->DrawLine(&pen, I.X + breite + F.FWoSpaAbstand, I.Y, I.X + breite + F.FWoSpaAbstand,
                        I.Y + I.Height);
    }
}

void TWoKalPass::PaintVertHalb()
{
    std::vector<TWoKalZeile> liste;
    // Holds for the second half of the week; the two cases that begin with Monday switch it off.
    // Two facing pages thus have their date columns mirrored.
    bool gespiegelt = true;
    const int32_t halbe
        = std::clamp(int32_t(F.FVertHalbeWo), int32_t(whwMoDo), int32_t(whw3Zeilen));
    switch (halbe) {
    case whwMoDo:
        liste = {{wzTag, 0}, {wzTag, 1}, {wzTag, 2}, {wzTag, 3}};
        gespiegelt = false;
        break;
    case whwMoMi:
        // With the empty cell the three days are as high as in a half with four; without it they
        // share the full height.
        liste = {{wzTag, 0}, {wzTag, 1}, {wzTag, 2}};
        if (!F.FOhneLeereZelle)
            liste.insert(F.FLeeresFeldOben ? liste.begin() : liste.end(), {wzLeer, -1});
        gespiegelt = false;
        break;
    case whwFrSo:
        liste = {{wzTag, 4}, {wzTag, 5}, {wzTag, 6}};
        liste.insert(F.FLeeresFeldOben ? liste.begin() : liste.end(), {wzLeer, -1});
        break;
    case whwDoSo:
        liste = {{wzTag, 3}, {wzTag, 4}, {wzTag, 5}, {wzTag, 6}};
        break;
    default:
        liste = {{wzTag, 3}, {wzTag, 4}, {wzSaSo, 5}};
        break;
    }
    // A shared weekend counts as one row, so Thursday, Friday and the weekend divide the height by
    // 3, and the weekend row is split once more by teil.
    const auto zeilen = float(liste.size());
    const float zeile = (I.Height - (zeilen - 1) * ZeGap) / zeilen;
    const float teil = (zeile - ZeGap) / 2;
    SpaltenSetzen(F.FDatLSpalte1, F.FDatRSpalte1, I.Width, zeile);
    PaintWochenSpalte(I, liste, zeile, teil, teil, gespiegelt && !F.FDatLinksRechts);
}

// ----- the field -----

void TFeldWochenKal::PaintKalender(TMyGraphics *Graphics,
                                   const TGPRectF &OutRect,
                                   bool Veroeffentlichen)
{
    // The pass lives only for this call, so its copies and fonts are released as soon as the
    // painting ends.
    TWoKalPass pass(*this, Graphics);
    pass.Paint(OutRect, Veroeffentlichen);
}

void TFeldWochenKal::Paint(TMyGraphics *Graphics)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    // A draft shows only the name. No pass runs, so the sizes and day cells from the last full
    // painting stay in the field.
    if (EntwurfZeichnen()) {
        PaintDraftName(Graphics);
    } else {
        // The background is painted with the field's angle, then the rotation is turned back by
        // that angle before the calendar is laid out in FRelRect.
        PaintFlaeche(Graphics, FRelRect, FAngle);
        if (FAngle != 0)
            Graphics->RotateTransform(-FAngle);
        PaintKalender(Graphics, FRelRect, true);
    }
    // Reached by both branches, so the centring and rotation do not affect whatever is drawn next.
    Graphics->Restore(state);
}

void TFeldWochenKal::PaintOnBitmap(TMyGraphics *Graphics)
{
    // The base class paints first and the calendar goes over it. The pass does not publish, so
    // sizes and day cells in the field stay as the last call of Paint left them.
    TFeldKalBasis::PaintOnBitmap(Graphics);
    PaintKalender(Graphics, FRelRect, false);
}

} // namespace opv
