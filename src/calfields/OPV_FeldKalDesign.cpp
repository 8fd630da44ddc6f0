/*
 * Lays out and paints a whole year as small month calendars in the chosen arrangement. DesignPlan
 * is pure arithmetic: it turns the field's margins and the inner rectangle into a list of squares,
 * each marked as month, year digit or free. TFeldKalDesign::Paint then walks that list and sends
 * each square to the matching paint method. Days and headings are drawn by the month-grid painter
 * P, whose layout P.L is the shared state: its month and cell units must be set before P is
 * called, and Paint puts the month back at the end.
 */
#include "calfields/OPV_FeldKalDesign.h"

#include "calendar/OPV_KalenderStuff.h"
#include "calfields/OPV_FeldKalPaint.h"
#include "calfields/OPV_FeldKalender.h"
#include "document/ColorScheme.h"
#include "document/KalZellTeile.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pen.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// The face, size (points) and hatch the letters of the 5 x 5 board are shown in.
const QString DesignBuchstabenFont = QStringLiteral("Tahoma");
// In points; PaintBuchstabe converts it to page units, so the letters keep this size whatever the
// size of the squares.
constexpr float DesignBuchstabenPt = 40.0f;
constexpr ARGB DesignBuchstabenVorne = 0xFF808080u;
constexpr ARGB DesignBuchstabenHinten = 0xFFC0C0C0u;
// The year digits of a 4 x 4 block by the year's position, as row * 4 + column.
constexpr int32_t Design4x4Ziffern[5][4] = {
    {0, 1, 2, 3}, // top row
    {3, 7, 11, 15}, // right column
    {12, 13, 14, 15}, // bottom row
    {0, 4, 8, 12}, // left column
    {5, 6, 9, 10} // the middle
};
// The letters holding the year digits on the 5 x 5 board: A, C, K, M outside, D, E, I, J inside.
constexpr int32_t Design5x5Aussen[4] = {0, 2, 10, 12};
// Letters count the free squares, which are the even square indexes, so letter = index / 2. These
// four are squares 6, 8, 16 and 18, the diagonal neighbours of the centre.
constexpr int32_t Design5x5Innen[4] = {3, 4, 8, 9};
// Square 12 of 0 to 24 is the centre, and 12 / 2 = 6.
constexpr int32_t Design5x5MitteBuchstabe = 6;
// The rows of the six plain arrangements, 1 x 12 to 12 x 1.
constexpr int32_t DesignZeilen[6] = {1, 2, 3, 4, 6, 12};

// Zero passes, since a margin or gap may be absent; NaN, infinity and negative values do not.
bool DesignEndlich(float Wert)
{
    return std::isfinite(Wert) && Wert >= 0;
}

TGPRectF DesignQuadratBei(float X, float Y, float Seite)
{
    return {X, Y, Seite, Seite};
}

// A margin of more than half a side gives a negative size, so callers have to check the result.
TGPRectF DesignEinruecken(const TGPRectF &Rect, float Rand)
{
    return {Rect.X + Rand, Rect.Y + Rand, Rect.Width - 2 * Rand, Rect.Height - 2 * Rand};
}

TGPPointF DesignMitte(const TGPRectF &Rect)
{
    return {Rect.X + Rect.Width / 2, Rect.Y + Rect.Height / 2};
}

// R rows and C columns of the six plain arrangements.
void DesignReihen(TDesignPlan &Plan,
                  const TGPRectF &Inner,
                  float A,
                  float G,
                  int32_t Zeilen,
                  int32_t Spalten,
                  bool Rund)
{
    float seite = 0;
    float links = 0;
    float oben = 0;
    // Compares the proportions of the rectangle with those of the grid to find the side that
    // limits the squares. Inner 400 x 200 with 3 rows and 4 columns gives 1200 >= 800, so the
    // height decides. With A = 10 and G = 15 the side is (200 - 20 - 30) / 3 = 50, and the 245
    // wide grid is centred at 77.5 from the left.
    if (Inner.Width * float(Zeilen) >= Inner.Height * float(Spalten)) {
        seite = (Inner.Height - 2 * A - float(Zeilen - 1) * G) / float(Zeilen);
        oben = Inner.Y + A;
        links = Inner.X + (Inner.Width - float(Spalten) * seite - float(Spalten - 1) * G) / 2;
    } else {
        seite = (Inner.Width - 2 * A - float(Spalten - 1) * G) / float(Spalten);
        links = Inner.X + A;
        oben = Inner.Y + (Inner.Height - float(Zeilen) * seite - float(Zeilen - 1) * G) / 2;
    }
    // Margins and gaps that use up the space leave the plan empty; the negated test also catches
    // NaN.
    if (!(seite > 0))
        return;
    // The squares run in reading order, which fills the grid exactly because the caller passes
    // rows and columns whose product is 12.
    for (int32_t i = 0; i < 12; ++i) {
        TDesignQuadrat q;
        q.Rect = DesignQuadratBei(links + float(i % Spalten) * (seite + G),
                                  oben + float(i / Spalten) * (seite + G), seite);
        q.Nummer = i + 1;
        q.Rund = Rund;
        Plan.Quadrate.push_back(q);
    }
}

// The top left corner of the centred square area of the block designs.
TGPPointF DesignBlockEcke(const TGPRectF &Inner, float A, float Flaeche)
{
    // The margin A applies along the shorter side, and the longer side is centred. For a square
    // Inner both branches give the same corner.
    if (Inner.Width > Inner.Height)
        return {Inner.X + (Inner.Width - Flaeche) / 2, Inner.Y + A};
    return {Inner.X + A, Inner.Y + (Inner.Height - Flaeche) / 2};
}

void DesignBlock4x4(
    TDesignPlan &Plan, const TFeldKalender &F, const TGPRectF &Inner, float A, float G)
{
    const float flaeche = std::min(Inner.Width, Inner.Height) - 2 * A;
    // Four squares and the three gaps between them fill the area.
    const float seite = (flaeche - 3 * G) / 4;
    if (!(seite > 0))
        return;
    const TGPPointF ecke = DesignBlockEcke(Inner, A, flaeche);
    // The position indexes Design4x4Ziffern, so a stored value outside the enumeration must not
    // get through. The table rows have to stay in the order of the enumerators.
    const int32_t pos = std::clamp(int32_t(F.FDK4x4JahrPos), int32_t(d4jpOben), int32_t(d4jpMitte));
    int32_t monat = 0;
    for (int32_t i = 0; i < 16; ++i) {
        TDesignQuadrat q;
        q.Rect = DesignQuadratBei(ecke.X + float(i % 4) * (seite + G),
                                  ecke.Y + float(i / 4) * (seite + G), seite);
        q.Rund = F.FDKFillRund;
        const int32_t *ziffern = Design4x4Ziffern[pos];
        const auto treffer = std::find(ziffern, ziffern + 4, i);
        if (treffer != ziffern + 4) {
            q.Inhalt = TDesignInhalt::Ziffer;
            // The table rows are ascending, so the place in the row is the digit's place in the
            // year: with the left column, square 8 is third in {0, 4, 8, 12} and gets digit 3.
            q.Nummer = int32_t(treffer - ziffern) + 1;
        } else {
            // Months count just the squares left over by the digits. With the digits in the
            // middle, squares 0 to 4 hold months 1 to 5, square 7 holds month 6 and square 15
            // month 12.
            q.Nummer = ++monat;
        }
        Plan.Quadrate.push_back(q);
    }
}

void DesignBlock5x5(
    TDesignPlan &Plan, const TFeldKalender &F, const TGPRectF &Inner, float A, float G)
{
    const float flaeche = std::min(Inner.Width, Inner.Height) - 2 * A;
    const float seite = (flaeche - 4 * G) / 5;
    if (!(seite > 0))
        return;
    const TGPPointF ecke = DesignBlockEcke(Inner, A, flaeche);
    // Any other position, the centre included, yields no digit squares; PaintFreiesFeld writes the
    // whole year into the centre square instead.
    const int32_t *ziffern = F.FDK5x5JahrPos == d5jpAussen ? Design5x5Aussen
        : F.FDK5x5JahrPos == d5jpInnen                     ? Design5x5Innen
                                                           : nullptr;
    int32_t monat = 0;
    int32_t buchstabe = 0;
    for (int32_t i = 0; i < 25; ++i) {
        TDesignQuadrat q;
        q.Rect = DesignQuadratBei(ecke.X + float(i % 5) * (seite + G),
                                  ecke.Y + float(i / 5) * (seite + G), seite);
        // A chess board beginning with a free square at the top left.
        if ((i % 5 + i / 5) % 2 != 0) {
            // Of the 25 squares the 12 with an odd column plus row sum take the months, which
            // leaves 13 free ones for the letters A to M.
            q.Nummer = ++monat;
            q.Rund = F.FDKFillRund;
        } else {
            // The letter stays set on squares that become digits as well, so Paint can draw it
            // there too. Such squares also keep the round shape chosen for the free squares, not
            // that of the months.
            q.Buchstabe = buchstabe++;
            q.Rund = F.FDK5x5EmptyRund;
            q.Inhalt = TDesignInhalt::Frei;
            if (ziffern) {
                const auto treffer = std::find(ziffern, ziffern + 4, q.Buchstabe);
                if (treffer != ziffern + 4) {
                    q.Inhalt = TDesignInhalt::Ziffer;
                    // With the inner position, letter 8 is third in {3, 4, 8, 9} and so holds the
                    // third digit.
                    q.Nummer = int32_t(treffer - ziffern) + 1;
                }
            }
        }
        Plan.Quadrate.push_back(q);
    }
}

void DesignStreifen(
    TDesignPlan &Plan, const TFeldKalender &F, const TGPRectF &Inner, float A, float G)
{
    const float W = Inner.Width;
    const float H = Inner.Height;
    float s = 0;
    float links = 0;
    float oben = 0;
    if (!F.FDK6u6Vertikal) {
        // Six squares across and four square heights down (two rows and a band of two between
        // them) make the proportion 6 : 4, hence the factor 1.5.
        if (W >= 1.5f * H) {
            // There is no gap G in the height, because the band separates the rows. H = 220 and A
            // = 10 give s = 50, with rows starting at 10 and 160.
            s = (H - 2 * A) / 4;
            oben = Inner.Y + A;
            links = Inner.X + (W - 6 * s - 5 * G) / 2;
        } else {
            s = (W - 2 * A - 5 * G) / 6;
            links = Inner.X + A;
            oben = Inner.Y + (H - 4 * s) / 2;
        }
        if (!(s > 0))
            return;
        for (int32_t i = 0; i < 12; ++i) {
            TDesignQuadrat q;
            q.Rect
                = DesignQuadratBei(links + float(i % 6) * (s + G), oben + float(i / 6) * 3 * s, s);
            q.Nummer = i + 1;
            q.Rund = F.FDKFillRund;
            Plan.Quadrate.push_back(q);
        }
        // The year spans columns two to five and takes 1.7 of the 2 square heights between the
        // rows, so it keeps clear of the months. With s = 50 it is 85 high in a band of 100.
        Plan.JahrRect = {links + s + G, Inner.Y + (H - 1.7f * s) / 2, 4 * s + 3 * G, 1.7f * s};
    } else {
        // The same proportion turned on its side: 4 squares wide to 6 high, written without a
        // division.
        if (3 * W >= 2 * H) {
            s = (H - 2 * A - 5 * G) / 6;
            oben = Inner.Y + A;
            links = Inner.X + (W - 4 * s) / 2;
        } else {
            s = (W - 2 * A) / 4;
            links = Inner.X + A;
            oben = Inner.Y + (H - 6 * s - 5 * G) / 2;
        }
        if (!(s > 0))
            return;
        for (int32_t i = 0; i < 12; ++i) {
            // Filling by rows puts month 2 beside month 1 in the right column; otherwise months 1
            // to 6 go down the left column and 7 to 12 down the right.
            const int32_t spalte = F.FDK6u6InZeilen ? i % 2 : i / 6;
            const int32_t zeile = F.FDK6u6InZeilen ? i / 2 : i % 6;
            TDesignQuadrat q;
            q.Rect
                = DesignQuadratBei(links + float(spalte) * 3 * s, oben + float(zeile) * (s + G), s);
            q.Nummer = i + 1;
            q.Rund = F.FDKFillRund;
            Plan.Quadrate.push_back(q);
        }
        Plan.JahrRect = {Inner.X + (W - 1.7f * s) / 2, oben + s + G, 1.7f * s, 4 * s + 3 * G};
    }
    // Reached only when the squares were placed, so the flag also tells Paint that JahrRect is
    // filled in.
    Plan.MitStreifenJahr = true;
}

void DesignUhr(TDesignPlan &Plan, const TFeldKalender &F, const TGPRectF &Inner, float A, float G)
{
    // The diameter holds five circles and four gaps: one circle at each end of the ring, two digit
    // circles and the space of one more.
    const float h = (std::min(Inner.Width, Inner.Height) - 2 * A - 4 * G) / 5;
    if (!(h > 0))
        return;
    const TGPPointF mitte = DesignMitte(Inner);
    // The ring plus one circle exactly fills the area. A shorter side of 280 with A = 10 and G = 5
    // gives h = 48 and radius 106, and 2 * 106 + 48 = 260 = 280 - 2 * 10.
    const double radius = 2.0 * h + 2.0 * G;
    for (int32_t monat = 1; monat <= 12; ++monat) {
        // Clockwise on the page, whose y axis points down: month 3 right of the centre.
        const double winkel = monat * 30.0 * M_PI / 180.0;
        // Sine for x and minus cosine for y start the angle at the top, so month 12 (360 degrees)
        // stands straight above the centre.
        const float x = mitte.X + float(radius * std::sin(winkel));
        const float y = mitte.Y - float(radius * std::cos(winkel));
        TDesignQuadrat q;
        q.Rect = DesignQuadratBei(x - h / 2, y - h / 2, h);
        q.Nummer = monat;
        q.Rund = true;
        Plan.Quadrate.push_back(q);
    }
    if (!F.FDKJahrInUhr)
        return;
    // The digits form a 2 x 2 block around the centre in reading order, k % 2 choosing the column
    // and k / 2 the row, with G between the circles.
    for (int32_t k = 0; k < 4; ++k) {
        TDesignQuadrat q;
        q.Rect = DesignQuadratBei(k % 2 == 0 ? mitte.X - G / 2 - h : mitte.X + G / 2,
                                  k / 2 == 0 ? mitte.Y - G / 2 - h : mitte.Y + G / 2, h);
        q.Inhalt = TDesignInhalt::Ziffer;
        q.Nummer = k + 1;
        q.Rund = true;
        Plan.Quadrate.push_back(q);
    }
}

} // namespace

TDesignPlan DesignPlan(const TFeldKalender &F, const TGPRectF &Inner)
{
    TDesignPlan plan;
    // The origin may be negative but must be finite, as it goes into the position of every square.
    if (!DesignEndlich(Inner.Width) || !DesignEndlich(Inner.Height) || !std::isfinite(Inner.X)
        || !std::isfinite(Inner.Y))
        return plan;
    const float S = std::min(Inner.Width, Inner.Height);
    // The relative values are fractions of the shorter side, not percentages: 0.05 of 200 gives a
    // margin of 10.
    const float A = F.FDKAussenAbstRel ? F.FDKAussenAbstProz * S : F.FDKAussenAbstFest;
    const float G = F.FDKMonBlkAbstRel ? F.FDKMonBlkAbstProz * S : F.FDKMonBlkAbstFest;
    if (!DesignEndlich(A) || !DesignEndlich(G))
        return plan;
    switch (F.FDesignart) {
    case daAnordnung_1x12:
    case daAnordnung_2x6:
    case daAnordnung_3x4:
    case daAnordnung_4x3:
    case daAnorndung_6x2:
    case daAnordnung_12x1: {
        // The arrangement serves as table index, so these six enumerators must have the values 0
        // to 5 in the order of DesignZeilen. Each row count divides 12 without remainder.
        const int32_t zeilen = DesignZeilen[F.FDesignart];
        DesignReihen(plan, Inner, A, G, zeilen, 12 / zeilen, F.FDKFillRund);
        break;
    }
    case daBlock_4x4:
        DesignBlock4x4(plan, F, Inner, A, G);
        break;
    case daBlock_5x5:
        DesignBlock5x5(plan, F, Inner, A, G);
        break;
    case daStreifen6u6:
        DesignStreifen(plan, F, Inner, A, G);
        break;
    case daKalenderUhr:
        DesignUhr(plan, F, Inner, A, G);
        break;
    }
    return plan;
}

QString Design5x5Buchstabe(int32_t Buchstabe)
{
    // The clamp keeps the result within A to M even for the -1 of a square without a letter.
    return QString(QChar(u'A' + std::clamp(Buchstabe, 0, 12)));
}

// ----- painting -----

TFeldKalDesign::TFeldKalDesign(TFeldKalPaint &Painter)
    : P(Painter)
{
}

// An empty plan paints nothing. Squares are painted in plan order, and a letter is drawn after the
// content of its square so that it lies on top.
void TFeldKalDesign::Paint()
{
    const TFeldKalender &F = P.F;
    const TDesignPlan plan = DesignPlan(F, P.L.InnerRect);
    // PaintDesignMonat overwrites the layout's month for each month square; the value kept here is
    // put back after the loop.
    const int32_t aktMonat = P.L.AktMonat;
    // The year's area comes first: the months stand on it.
    if (plan.MitStreifenJahr)
        PaintStreifenJahr(plan.JahrRect);
    for (const TDesignQuadrat &q : plan.Quadrate) {
        switch (q.Inhalt) {
        case TDesignInhalt::Monat:
            PaintDesignMonat(q.Rect, q.Nummer, q.Rund);
            break;
        case TDesignInhalt::Ziffer:
            PaintJahrZiffer(q.Rect, q.Nummer, q.Rund);
            break;
        case TDesignInhalt::Frei:
            PaintFreiesFeld(q);
            break;
        }
        if (q.Buchstabe >= 0 && F.DK5x5EmptyNames())
            PaintBuchstabe(q);
    }
    P.L.AktMonat = aktMonat;
}

void TFeldKalDesign::PaintDesignMonat(const TGPRectF &Quadrat, int32_t Monat, bool Rund)
{
    const TFeldKalender &F = P.F;
    TMyGraphics *G = P.G;
    // The scheme's fills and colours follow the month of the square.
    P.L.AktMonat = Monat;
    const float w = Quadrat.Width;
    // The inner margin is relative to this square's width, unlike the outer margin and gap, which
    // follow the shorter side of the whole area.
    const float I = F.FDKInnenAbstRel ? F.FDKInnenAbstProz * w : F.FDKInnenAbstFest;
    if (!DesignEndlich(I))
        return;
    TGPRectF rect;
    if (Rund) {
        // Only the background keeps to the circle; the month is shrunk to fit inside it.
        const GraphicsState state = G->Save();
        TGPGraphicsPath kreis;
        kreis.AddEllipse(Quadrat);
        G->SetClip(&kreis, CombineModeIntersect);
        if (P.FSchema)
            P.FSchema->FillKomplett(G, Quadrat, Monat);
        // The clip is lifted before the name and days are drawn, as it is meant for the background
        // alone.
        G->Restore(state);
        // Gives the square inscribed in a circle of diameter w - I, whose side is sin 45 degrees
        // times that diameter. For w = 100 and I = 10 the side is 0.707 * 90 = 63.6 and the inset
        // on each side 18.2.
        rect = DesignEinruecken(Quadrat, (w - float(std::sin(M_PI / 4)) * (w - I)) / 2);
    } else {
        if (P.FSchema)
            P.FSchema->FillKomplett(G, Quadrat, Monat);
        rect = DesignEinruecken(Quadrat, I);
    }
    if (!(rect.Width > 0) || !(rect.Height > 0))
        return;

    // The name takes the top fifth; the other four fifths are shared by the weekday row and six
    // week rows.
    const TGPRectF name {rect.X, rect.Y, rect.Width, rect.Height * 0.2f};
    if (P.FSchema)
        P.FSchema->FillMonatsName(G, name, Monat);
    const TFontInfo monatFont = P.KopfFont(F.MonatFontInfo());
    ARGB farbe = monatFont.Color();
    // A font colour of 0 stands for no colour of its own, so the scheme decides if there is one.
    if (farbe == 0 && P.FSchema)
        farbe = P.FSchema->TextMonatsName(Monat);
    // The name keeps the margins of a day cell of this month.
    const float zelleB = rect.Width / 7;
    const float zelleH = rect.Height * 0.8f / 7;
    // The units divide the cell below, so they are held to at least 1. A cell 70 wide with 35
    // units has units of 2. They are set before PaintKopfText and the day cells.
    P.L.HorzEinheiten = std::clamp(F.FHorzEinheiten, 1, 35);
    P.L.VertEinheiten = std::clamp(F.FVertEinheiten, 1, 35);
    P.L.EinhBreite = zelleB / float(P.L.HorzEinheiten);
    P.L.EinhHoehe = zelleH / float(P.L.VertEinheiten);
    P.PaintKopfText(
        name,
        MonatText(Monat, P.FUmgebung.MonSprachen, F.FMonatFormat, F.FMonatGrossBst, F.FMonatName),
        monatFont, F.MonatTextInfo(), farbe, {}, false);
    PaintMonatsTage({rect.X, rect.Y + name.Height, rect.Width, rect.Height - name.Height}, Monat);
}

// Splits the area into 7 x 7 cells: weekday headings in row 0, weeks in rows 1 to 6. Six weeks
// always suffice, since a month of 31 days starting in the last column ends at cell 37 of 42.
void TFeldKalDesign::PaintMonatsTage(const TGPRectF &Tage, int32_t Monat)
{
    const TFeldKalender &F = P.F;
    const float zelleB = Tage.Width / 7;
    const float zelleH = Tage.Height / 7;
    const auto zelle = [&](int32_t Spalte, int32_t Zeile) {
        return TGPRectF {Tage.X + float(Spalte) * zelleB, Tage.Y + float(Zeile) * zelleH, zelleB,
                         zelleH};
    };
    const TKopfInfo &sp = F.SpKopfInfo();
    for (int32_t spalte = 0; spalte < 7; ++spalte) {
        P.FillKopfZelle(zelle(spalte, 0), 0, sp.Fuellen ? &sp.Fuellung : nullptr);
        P.PaintWochentagKopf(zelle(spalte, 0), spalte);
    }
    const QDate erster(P.L.AktJahr, Monat, 1);
    // For a year without valid dates the weekday headings remain and the days are left out.
    if (!erster.isValid())
        return;
    const int32_t versatz = WochentagSpalte(erster, P.FErsterTag);
    const int32_t tage = erster.daysInMonth();
    for (int32_t i = 0; i < 42; ++i) {
        const TGPRectF rect = zelle(i % 7, 1 + i / 7);
        // Cell 0 is the first day of the week holding the 1st. With versatz 2 and 30 days, cells 2
        // to 31 are the month's own and cells 0 and 1 the last two days of the month before.
        const QDate datum = erster.addDays(i - versatz);
        if (i >= versatz && i < versatz + tage) {
            // The content of the whole cell goes first so that the date drawn next stands on it.
            P.PaintTagInhalt(tiKomplett, rect, datum, QDate(), 0);
            P.PaintTagInhalt(tiDatum, rect, datum, QDate(), 0);
        } else {
            P.FillLeereZelle(rect, datum);
        }
    }
}

void TFeldKalDesign::ZentrierterText(TGPGraphicsPath &Path,
                                     const QString &Text,
                                     const QString &FontName,
                                     int32_t Style,
                                     float emSize,
                                     const TGPPointF &Mitte) const
{
    const TGPFontFamily familie(FontName);
    // The text gets a path of its own because Translate moves a whole path and would otherwise
    // shift what the caller's Path already holds.
    TGPGraphicsPath text;
    text.AddString(Text, -1, &familie, Style, emSize, TGPPointF {0, 0}, nullptr);
    TGPRectF grenzen;
    text.GetBounds(grenzen);
    // Centring uses the bounds of the outline, not the line box, so a digit sits in the middle by
    // its visible shape.
    text.Translate(Mitte.X - (grenzen.X + grenzen.Width / 2),
                   Mitte.Y - (grenzen.Y + grenzen.Height / 2));
    Path.AddPath(&text, false);
}

void TFeldKalDesign::PaintJahrZiffer(const TGPRectF &Quadrat, int32_t Ziffer, bool Rund)
{
    const TFeldKalender &F = P.F;
    TMyGraphics *G = P.G;
    const float groesse = F.FDKJahrSizeRel ? F.FDKJahrSizeProz * Quadrat.Width : F.FDKJahrSizeFest;
    const QString jahr = QString::number(P.L.AktJahr);
    // The digit has to exist in the year's text: year 987 has no fourth digit, and that square
    // stays blank.
    if (!(groesse > 0) || !std::isfinite(groesse) || Ziffer < 1 || Ziffer > 4
        || Ziffer > jahr.size())
        return;
    // Both the circle and the cut-out digit change the clip, so the state is saved here and
    // restored at the end for the squares that follow.
    const GraphicsState state = G->Save();
    if (Rund) {
        TGPGraphicsPath kreis;
        kreis.AddEllipse(Quadrat);
        G->SetClip(&kreis, CombineModeIntersect);
    }
    TGPGraphicsPath umriss;
    ZentrierterText(umriss, QString(jahr[Ziffer - 1]), F.FDKJahrFontName,
                    GPFontStyleOf(F.FDKJahrFontStyle), groesse, DesignMitte(Quadrat));
    TFillInfo &text = F.DKJahrTextFill(Ziffer);
    TFillInfo &hintergrund = F.DKJahrHintergr(Ziffer);
    // There are three looks: a filled digit over an optional background, a background with the
    // digit left out of it, or a bare outline in the field's text colour when neither fill is on.
    if (text.DoFill()) {
        if (hintergrund.DoFill())
            hintergrund.Fill(G, Quadrat, false);
        text.FillPath(G, Quadrat, &umriss);
    } else if (hintergrund.DoFill()) {
        // The digit shows as a hole in its background.
        G->SetClip(&umriss, CombineModeExclude);
        hintergrund.Fill(G, Quadrat, false);
    } else {
        TGPPen stift(F.TextFontInfo().Color(), 3.0f);
        G->DrawPath(&stift, &umriss);
    }
    G->Restore(state);
}

void TFeldKalDesign::PaintFreiesFeld(const TDesignQuadrat &Quadrat)
{
    const TFeldKalender &F = P.F;
    TMyGraphics *G = P.G;
    // The fill is chosen by letter, so each free square can have its own.
    if (F.FDK5x5FillEmpty && Quadrat.Buchstabe >= 0) {
        TFillInfo &fill = F.DK5x5EmptyFill(Quadrat.Buchstabe);
        if (Quadrat.Rund) {
            TGPGraphicsPath kreis;
            kreis.AddEllipse(Quadrat.Rect);
            fill.FillPath(G, Quadrat.Rect, &kreis);
        } else {
            fill.Fill(G, Quadrat.Rect, false);
        }
    }
    // The centre letter is in neither digit table, so this square always arrives here as a free
    // one. The year is written after the fill and also when the fill is off.
    if (F.FDK5x5JahrPos == d5jpMitte && Quadrat.Buchstabe == Design5x5MitteBuchstabe) {
        const TFontInfo &font = F.DK5x5JahrFont();
        const TGPFont *gpFont = P.Font(font.Name(), font.Size(), font.Style());
        G->DrawString(QString::number(P.L.AktJahr), gpFont, font.Color(), Quadrat.Rect,
                      StringAlignmentCenter, StringAlignmentCenter);
    }
}

void TFeldKalDesign::PaintBuchstabe(const TDesignQuadrat &Quadrat)
{
    TGPGraphicsPath umriss;
    // The outline is drawn as a path so that a hatch can fill it.
    ZentrierterText(umriss, Design5x5Buchstabe(Quadrat.Buchstabe), DesignBuchstabenFont, 0,
                    float(PtToMM10(DesignBuchstabenPt)), DesignMitte(Quadrat.Rect));
    const TGPHatchBrush schraffur(HatchStyle50Percent, DesignBuchstabenVorne,
                                  DesignBuchstabenHinten);
    P.G->FillPath(&schraffur, &umriss);
}

void TFeldKalDesign::PaintStreifenJahr(const TGPRectF &Rect)
{
    const TFeldKalender &F = P.F;
    TMyGraphics *G = P.G;
    if (!(Rect.Width > 0) || !(Rect.Height > 0))
        return;
    const QString jahr = QString::number(P.L.AktJahr);
    const int32_t stil = GPFontStyleOf(F.FDK6u6JahrStyle);
    const TGPFontFamily familie(F.FDK6u6JahrFont);
    // Laid out at size 100 first; the size that fits follows from its bounds.
    const auto zeilen = [&](float Groesse, TGPGraphicsPath &Path) {
        // Horizontally the year is one string. Vertically each digit is a string of its own, set
        // 1.1 digit heights below the previous one, with the height measured on the whole year so
        // that the steps are equal.
        if (!F.FDK6u6Vertikal) {
            Path.AddString(jahr, -1, &familie, stil, Groesse, TGPPointF {0, 0}, nullptr);
            return;
        }
        TGPGraphicsPath probe;
        probe.AddString(jahr, -1, &familie, stil, Groesse, TGPPointF {0, 0}, nullptr);
        TGPRectF grenzen;
        probe.GetBounds(grenzen);
        for (qsizetype i = 0; i < jahr.size(); ++i)
            Path.AddString(QString(jahr[i]), 1, &familie, stil, Groesse,
                           TGPPointF {0, float(i) * 1.1f * grenzen.Height}, nullptr);
    };
    TGPGraphicsPath probe;
    zeilen(100, probe);
    TGPRectF grenzen;
    probe.GetBounds(grenzen);
    TGPGraphicsPath einzeln;
    einzeln.AddString(jahr, -1, &familie, stil, 100, TGPPointF {0, 0}, nullptr);
    TGPRectF ziffer;
    einzeln.GetBounds(ziffer);
    // Four digits stacked in steps of 1.1 heights take 3 * 1.1 + 1 = 4.3 heights.
    const float hoehe = F.FDK6u6Vertikal ? 4.3f * ziffer.Height : grenzen.Height;
    // The larger ratio decides, so that both sides fit. An outline of 250 x 70 in a rectangle of
    // 230 x 85 gives 250 / 230, and the final size is 100 * 230 / 250 = 92.
    const float verhaeltnis = std::max(grenzen.Width / Rect.Width, hoehe / Rect.Height);
    // An outline without extent, as from a font that yields no shapes, gives no usable ratio.
    if (!(verhaeltnis > 0) || !std::isfinite(verhaeltnis))
        return;
    TGPGraphicsPath umriss;
    zeilen(100 / verhaeltnis, umriss);
    // Measured again at the final size, because the outline does not begin at the origin and the
    // centring needs its real offset.
    umriss.GetBounds(grenzen);
    const TGPPointF mitte = DesignMitte(Rect);
    umriss.Translate(mitte.X - (grenzen.X + grenzen.Width / 2),
                     mitte.Y - (grenzen.Y + grenzen.Height / 2));
    TFillInfo &fill = F.DK6u6JahrFill();
    if (fill.DoFill()) {
        fill.FillPath(G, Rect, &umriss);
        return;
    }
    // The field leaves its area to this design, which shows the year as a hole in it.
    TFillInfo &flaeche = F.InnerFill();
    if (!flaeche.DoFill())
        return;
    const GraphicsState state = G->Save();
    // This fill covers the whole inner rectangle except the digits, so it has to come before the
    // months, which it would otherwise paint over.
    G->IntersectClip(P.L.InnerRect);
    G->SetClip(&umriss, CombineModeExclude);
    flaeche.Fill(G, P.L.InnerRect, false);
    G->Restore(state);
}

} // namespace opv
