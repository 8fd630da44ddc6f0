// Pattern frames: nested wave lines made of identical repeats along each side, in one colour or
// coloured by a run of blended cells that travels once round the frame; and the straight preview
// of one wave line for the pattern lists.
#include "fields/FeldRahmen.h"

#include "base/Rounding.h"
#include "fields/OrvCanvas.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GPBlendFills.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"

#include <QList>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <utility>

namespace opv {

namespace {

// Rounded halves to even, kept inside 32 bits so that no stored value can overflow the count
// arithmetic; a value that is not a number counts as 0.
int64_t RundBegrenzt(double Wert)
{
    if (std::isnan(Wert))
        return 0;
    constexpr double grenze = double(std::numeric_limits<int32_t>::max());
    return Round(std::clamp(Wert, -grenze, grenze));
}

// The arithmetic of the drawing surface: single precision, halves as real halves.
struct TFliess
{
    using TZahl = float;
    static int64_t Ganz(float Wert) { return RundBegrenzt(Wert); }
    static float Halb(float Wert) { return Wert / 2; }
    static float Mitte(float A, float B) { return (A + B) / 2; }
    static float Anteil(float L, int32_t Prozent) { return L * float(Prozent) / 100; }
    static float Rest(float Band, int64_t Count, float L)
    {
        return float(RundBegrenzt(double(Band) - double(Count) * double(L)));
    }
};

// The preview's arithmetic: whole device pixels, halves by an arithmetic shift, shares by
// integer division. Kept in 64 bits so that stored percentages cannot overflow.
struct TGanz
{
    using TZahl = int64_t;
    static int64_t Ganz(int64_t Wert) { return Wert; }
    static int64_t Halb(int64_t Wert) { return Wert >> 1; }
    static int64_t Mitte(int64_t A, int64_t B) { return (A + B) >> 1; }
    static int64_t Anteil(int64_t L, int32_t Prozent) { return L * Prozent / 100; }
    static int64_t Rest(int64_t Band, int64_t Count, int64_t L) { return Band - Count * L; }
};

// The wave of one side in coordinates along the side (A) and across it (B, the level). The
// running position starts at the band's start (mirrored: its end); Ziel receives lines and
// Beziers in those coordinates.
template<class TRechnung, class TZiel>
void MusterSeite(TZiel &Ziel,
                 typename TRechnung::TZahl Anfang,
                 typename TRechnung::TZahl Ende,
                 typename TRechnung::TZahl Basis,
                 typename TRechnung::TZahl Aussen,
                 typename TRechnung::TZahl Innen,
                 bool Gespiegelt,
                 typename TRechnung::TZahl W,
                 typename TRechnung::TZahl L,
                 const TRMusterInfo &Info)
{
    using TZahl = typename TRechnung::TZahl;
    TZahl x = Gespiegelt ? Ende : Anfang;
    TZahl y = Basis;

    const auto gerade = [&](TZahl Laenge, TZahl Ebene) {
        x += Gespiegelt ? -Laenge : Laenge;
        y = Ebene;
        Ziel.Linie(x, y);
    };
    const auto steigung = [&](int32_t Art, TZahl l, TZahl y1) {
        // A kind this version does not know is drawn as the plain one.
        if (Art <= rstTypeA || Art > rstTypeK || l == 0) {
            gerade(l, y1);
            return;
        }
        if (Gespiegelt)
            l = -l;
        const TZahl x0 = x;
        const TZahl y0 = y;
        const TZahl x1 = x0 + l;
        const TZahl xm = x0 + TRechnung::Halb(l);
        const TZahl ym = TRechnung::Mitte(y0, y1);
        const bool weg = y1 != Basis;
        switch (Art) {
        case rstTypeB:
            if (weg)
                Ziel.Linien({{x0, ym}, {xm, y1}, {x1, y1}});
            else
                Ziel.Linien({{xm, y0}, {x1, ym}, {x1, y1}});
            break;
        case rstTypeC:
            if (weg)
                Ziel.Linien({{x0, ym}, {xm, ym}, {xm, y1}, {x1, y1}});
            else
                Ziel.Linien({{xm, y0}, {xm, ym}, {x1, ym}, {x1, y1}});
            break;
        case rstTypeD:
            if (weg)
                Ziel.Bezier(x0, ym, xm, y1, x1, y1);
            else
                Ziel.Bezier(xm, y0, x1, ym, x1, y1);
            break;
        case rstTypeE:
            if (weg)
                Ziel.Bezier(xm, y0, x1, ym, x1, y1);
            else
                Ziel.Bezier(x0, ym, xm, y1, x1, y1);
            break;
        case rstTypeF:
            if (weg)
                Ziel.Bezier(x0, y1, x0, y1, x1, y1);
            else
                Ziel.Bezier(x1, y0, x1, y0, x1, y1);
            break;
        case rstTypeG:
            if (weg)
                Ziel.Bezier(x1, y0, x1, y0, x1, y1);
            else
                Ziel.Bezier(x0, y1, x0, y1, x1, y1);
            break;
        case rstTypeH:
            Ziel.Bezier(x0, y1, x1, y0, x1, y1);
            break;
        case rstTypeI:
            Ziel.Bezier(x1, y0, x0, y1, x1, y1);
            break;
        case rstTypeJ:
            Ziel.Bezier(x0, 2 * y1 - y0, x1, 2 * y0 - y1, x1, y1);
            break;
        default: // rstTypeK
            Ziel.Bezier(x0 + 2 * l, y0, x0 - l, y1, x1, y1);
            break;
        }
        x = x1;
        y = y1;
    };

    // Counted in 32-bit signed values: a band of 0 or less or a repeat shorter than 1 holds no
    // repeat, and the side is its straight baseline.
    const int64_t band = TRechnung::Ganz(Ende - Anfang);
    int64_t laenge = TRechnung::Ganz(L);
    const int64_t count = band > 0 && laenge >= 1 ? band / laenge : 0;
    if (count != 0) {
        int64_t rest = band % laenge;
        if (Info.rmiDynamisch && rest > 2) {
            laenge += rest / count;
            rest = int64_t(TRechnung::Rest(Ende - Anfang, count, TZahl(laenge)));
        }
        const TZahl l = TZahl(laenge);
        gerade(TZahl(rest >> 1), Basis);

        const TZahl a = TRechnung::Anteil(l, Info.rmiAbschnittA);
        const TZahl b = TRechnung::Anteil(l, Info.rmiAbschnittB);
        const TZahl c = TRechnung::Anteil(l, Info.rmiAbschnittC);
        const TZahl d = TRechnung::Anteil(l, Info.rmiAbschnittD);
        const TZahl e = TRechnung::Anteil(l, Info.rmiAbschnittE);
        const TZahl f = TRechnung::Anteil(l, Info.rmiAbschnittF);
        const TZahl g = TRechnung::Anteil(l, Info.rmiAbschnittG);
        const TZahl h = TRechnung::Anteil(l, Info.rmiAbschnittH);
        // The stored ninth share is not used: the last section takes what the others leave.
        const TZahl i = l - (a + b + c + d + e + f + g + h);

        TZahl erste = Basis;
        TZahl zweite = Basis;
        switch (Info.rmiType) {
        case rmType1:
            erste = Aussen;
            zweite = Innen;
            break;
        case rmType2:
            erste = Innen;
            zweite = Aussen;
            break;
        case rmType3:
            erste = zweite = Aussen;
            break;
        case rmType4:
            erste = zweite = Innen;
            break;
        default:
            break;
        }
        for (int64_t n = 0; n < count; ++n) {
            gerade(a, Basis);
            steigung(Info.rmiSteigungB, b, erste);
            gerade(c, erste);
            steigung(Info.rmiSteigungD, d, Basis);
            gerade(e, Basis);
            steigung(Info.rmiSteigungF, f, zweite);
            gerade(g, zweite);
            steigung(Info.rmiSteigungH, h, Basis);
            gerade(i, Basis);
        }
    }
    Ziel.Linie(Gespiegelt ? Anfang + W : Ende - W, Basis);
}

// Appends to a path, the side's coordinates turned into the path's.
class TPfadZiel
{
public:
    TPfadZiel(TGPGraphicsPath &Pfad, bool Vertikal)
        : FPfad(Pfad)
        , FVertikal(Vertikal)
    {
    }

    void Linie(float A, float B) { FPfad.AddLineTo(Punkt(A, B)); }
    void Linien(std::initializer_list<std::pair<float, float>> Punkte)
    {
        for (const auto &[a, b] : Punkte)
            Linie(a, b);
    }
    void Bezier(float A1, float B1, float A2, float B2, float A3, float B3)
    {
        FPfad.AddBezierTo(Punkt(A1, B1), Punkt(A2, B2), Punkt(A3, B3));
    }

private:
    TGPPointF Punkt(float A, float B) const
    {
        return FVertikal ? TGPPointF {B, A} : TGPPointF {A, B};
    }

    TGPGraphicsPath &FPfad;
    bool FVertikal;
};

// Appends to the path of a canvas in device pixels: runs of lines as one polyline, each Bezier
// as one cubic segment.
class TCanvasZiel
{
public:
    explicit TCanvasZiel(TMyCanvas &Canvas)
        : FCanvas(Canvas)
    {
    }
    ~TCanvasZiel() { Absetzen(); }
    TCanvasZiel(const TCanvasZiel &) = delete;
    TCanvasZiel &operator=(const TCanvasZiel &) = delete;

    void Linie(int64_t A, int64_t B) { FLinien.append(Punkt(A, B)); }
    void Linien(std::initializer_list<std::pair<int64_t, int64_t>> Punkte)
    {
        for (const auto &[a, b] : Punkte)
            Linie(a, b);
    }
    void Bezier(int64_t A1, int64_t B1, int64_t A2, int64_t B2, int64_t A3, int64_t B3)
    {
        Absetzen();
        FCanvas.PolyBezierTo({Punkt(A1, B1), Punkt(A2, B2), Punkt(A3, B3)});
    }

private:
    static int32_t Pixel(int64_t Wert)
    {
        return int32_t(std::clamp<int64_t>(Wert, INT32_MIN, INT32_MAX));
    }
    static QPoint Punkt(int64_t A, int64_t B) { return QPoint(Pixel(A), Pixel(B)); }
    void Absetzen()
    {
        if (FLinien.isEmpty())
            return;
        FCanvas.PolylineTo(FLinien);
        FLinien.clear();
    }

    TMyCanvas &FCanvas;
    QList<QPoint> FLinien;
};

// The one-side routine in whole device pixels for the top side running rightwards (the form
// the preview needs).
void MusterSeiteVorschau(TMyCanvas &Canvas,
                         const TRect &Q,
                         int64_t W,
                         int64_t L,
                         int64_t Hu,
                         int64_t Ho,
                         const TRMusterInfo &Info)
{
    const int64_t basis = int64_t(Q.Top) + W + Ho;
    TCanvasZiel ziel(Canvas);
    MusterSeite<TGanz>(ziel, int64_t(Q.Left) + Ho, int64_t(Q.Right) - Ho, basis, basis - Ho,
                       basis + Hu, false, W, L, Info);
}

// A side turns back on itself where its first run or its last line is shorter than the width
// (always so with the dynamic balance): a mitre there would stick out as a spike of five widths.
// Corners of up to a right angle stay sharp; only such turns are bevelled.
void KeineSpitzen(TGPPen &Stift)
{
    Stift.SetLineJoin(LineJoinMiterClipped);
}

float Rechts(const TGPRectF &R)
{
    return R.X + R.Width;
}

float Unten(const TGPRectF &R)
{
    return R.Y + R.Height;
}

// Whether a wave line has sizes that can be drawn: negative widths and excursions paint nothing.
bool Zeichenbar(const TRMusterInfo &Info)
{
    return Info.rmiDicke >= 0 && Info.rmiHoeheO >= 0 && Info.rmiHoeheU >= 0 && Info.rmiAbstand >= 0;
}

// The colours of a run: forwards, and when oscillating back again without repeating the ends.
TColors FarbFolge(const TRMusterInfo &Info)
{
    TColors folge = Info.rmiColors;
    if (Info.rmiOszilated && Info.rmiColors.size() > 2)
        for (qsizetype i = Info.rmiColors.size() - 2; i >= 1; --i)
            folge.append(Info.rmiColors[i]);
    return folge;
}

// A multi-coloured wave line: per side a stroked band bitmap takes its colours from a run of
// blended cells that continues from side to side. False when no colour cycle fits: then nothing
// is drawn.
bool MusterBunt(TMyGraphics *Graphics,
                const TGPRectF &R,
                const TGPRectF &Feld,
                const TRMusterInfo &Info)
{
    const TColors farben = FarbFolge(Info);
    const int64_t k = farben.size();
    const int64_t zelle = Info.rmiColorWidth;
    // Without colours or with cells shorter than 1 there is no run: left out as when no cycle
    // fits.
    if (k == 0 || zelle < 1)
        return false;
    const int64_t p = RundBegrenzt(2 * (double(R.Width) + double(R.Height)) - double(zelle));
    const int64_t zyklen = p > 0 ? p / (k * zelle) : 0;
    if (zyklen <= 0)
        return false;

    const int64_t zellen = zyklen * k;
    const double c = double(p) / double(zellen);
    int64_t oben = RundBegrenzt(R.Width / c);
    int64_t rechts = RundBegrenzt(std::trunc(R.Height / c));
    int64_t unten = oben;
    int64_t links = rechts;
    switch (zellen - 2 * (oben + rechts)) {
    case -2:
        --oben;
        --unten;
        break;
    case -1:
        --unten;
        break;
    case 1:
        ++rechts;
        break;
    case 2:
        ++rechts;
        ++links;
        break;
    default:
        break;
    }

    const int32_t w = Info.rmiDicke;
    const int32_t ho = Info.rmiHoeheO;
    // A band bitmap is never larger than the field.
    const int64_t feldBreite = RundBegrenzt(std::ceil(double(Feld.Width)));
    const int64_t feldHoehe = RundBegrenzt(std::ceil(double(Feld.Height)));
    const int64_t band = int64_t(ho) + Info.rmiHoeheU + 2 * int64_t(w);
    const int64_t laengsH = std::min(RundBegrenzt(R.Width), feldBreite);
    const int64_t laengsV = std::min(RundBegrenzt(R.Height), feldHoehe);
    const int64_t querH = std::min(band, feldHoehe);
    const int64_t querV = std::min(band, feldBreite);
    const int32_t zellLaenge = int32_t(std::min<int64_t>(RundBegrenzt(c), INT32_MAX));

    int32_t farbIndex = 0;
    const auto seite = [&](int Nummer, int64_t Breite, int64_t Hoehe, int64_t Zellen) {
        if (Breite <= 0 || Hoehe <= 0)
            return;
        const auto bw = int32_t(Breite);
        const auto bh = int32_t(Hoehe);
        TGPBitmap linie(bw, bh, PixelFormat32bppARGB);
        TGPBitmap lauf(bw, bh, PixelFormat32bppARGB);
        if (linie.GetLastStatus() != Ok || lauf.GetLastStatus() != Ok)
            return;
        const TGPRectF q {0, 0, float(bw), float(bh)};
        const float fw = float(w);
        const float fho = float(ho);
        const float fhu = float(Info.rmiHoeheU);
        const float fl = float(Info.rmiLaenge);
        TGPGraphicsPath pfad;
        TRect laufRechteck;
        switch (Nummer) {
        case 0:
            pfad.AddMoveTo(fho + fw, fho + fw);
            AddMusterSeiteH(pfad, q, false, fw, fl, fhu, fho, Info);
            laufRechteck = Rect(ho, 0, bw - ho, bh);
            break;
        case 1:
            pfad.AddMoveTo(float(bw) - fho - fw, fho + fw);
            AddMusterSeiteV(pfad, q, false, fw, fl, fhu, fho, Info);
            laufRechteck = Rect(0, ho, bw, bh - ho);
            break;
        case 2:
            pfad.AddMoveTo(float(bw) - fho - fw, float(bh) - fho - fw);
            AddMusterSeiteH(pfad, q, true, fw, fl, fhu, fho, Info);
            laufRechteck = Rect(ho, 0, bw - ho, bh);
            break;
        default:
            pfad.AddMoveTo(fho + fw, float(bh) - fho - fw);
            AddMusterSeiteV(pfad, q, true, fw, fl, fhu, fho, Info);
            laufRechteck = Rect(0, ho, bw, bh - ho);
            break;
        }
        TGPPen stift(ColorToGPColor(Info.rmiFarbe), fw);
        KeineSpitzen(stift);
        DrawPathOnBitmap(&linie, &stift, &pfad);
        const auto anzahl = int32_t(std::clamp<int64_t>(Zellen, 0, INT32_MAX));
        switch (Nummer) {
        case 0:
            DrawColorRunLeftToRight(&lauf, laufRechteck, farben, farbIndex, anzahl, zellLaenge);
            break;
        case 1:
            DrawColorRunTopToBottom(&lauf, laufRechteck, farben, farbIndex, anzahl, zellLaenge);
            break;
        case 2:
            DrawColorRunRightToLeft(&lauf, laufRechteck, farben, farbIndex, anzahl, zellLaenge);
            break;
        default:
            DrawColorRunBottomToTop(&lauf, laufRechteck, farben, farbIndex, anzahl, zellLaenge);
            break;
        }
        CopyColorWhereVisible(&lauf, &linie);
        float x = R.X;
        float y = R.Y;
        if (Nummer == 1)
            x = Rechts(R) - float(bw);
        else if (Nummer == 2)
            y = Unten(R) - float(bh);
        Graphics->DrawImage(&linie, TGPRectF {x, y, float(bw), float(bh)});
    };
    seite(0, laengsH, querH, oben);
    seite(1, querV, laengsV, rechts);
    seite(2, laengsH, querH, unten);
    seite(3, querV, laengsV, links);
    return true;
}

} // namespace

void AddMusterSeiteH(TGPGraphicsPath &Path,
                     const TGPRectF &Q,
                     bool Mirrored,
                     float W,
                     float L,
                     float Hu,
                     float Ho,
                     const TRMusterInfo &Info)
{
    const float oben = Q.Y + W;
    const float unten = Unten(Q) - W;
    const float basis = Mirrored ? unten - Ho : oben + Ho;
    const float aussen = Mirrored ? basis + Ho : basis - Ho;
    const float innen = Mirrored ? basis - Hu : basis + Hu;
    TPfadZiel ziel(Path, false);
    MusterSeite<TFliess>(ziel, Q.X + Ho, Rechts(Q) - Ho, basis, aussen, innen, Mirrored, W, L,
                         Info);
}

void AddMusterSeiteV(TGPGraphicsPath &Path,
                     const TGPRectF &Q,
                     bool Mirrored,
                     float W,
                     float L,
                     float Hu,
                     float Ho,
                     const TRMusterInfo &Info)
{
    const float links = Q.X + W;
    const float rechts = Rechts(Q) - W;
    const float basis = Mirrored ? links + Ho : rechts - Ho;
    const float aussen = Mirrored ? basis - Ho : basis + Ho;
    const float innen = Mirrored ? basis + Hu : basis - Hu;
    TPfadZiel ziel(Path, true);
    MusterSeite<TFliess>(ziel, Q.Y + Ho, Unten(Q) - Ho, basis, aussen, innen, Mirrored, W, L, Info);
}

void TFeldRahmen::PaintMusterRahmen(TMyGraphics *Graphics, const TGPRectF &R)
{
    if (!Graphics || !std::isfinite(R.X) || !std::isfinite(R.Y) || !std::isfinite(R.Width)
        || !std::isfinite(R.Height) || R.Width < 0 || R.Height < 0)
        return;
    if (!FFuellInnen)
        PaintInnen(Graphics, R);

    TGPRectF r = R;
    // Without wave lines the frame has no width and shows only its inner fill.
    if (!FRMusterInfos.empty()) {
        const float erste = float(std::max(FRMusterInfos.front().rmiDicke, 0));
        r = TGPRectF {r.X + erste, r.Y + erste, r.Width - 2 * erste, r.Height - 2 * erste};
    }

    // One path serves every single-colour wave line; each is stroked with its own pen as soon
    // as it is complete, so that inner lines lie over outer ones.
    TGPGraphicsPath pfad;
    for (const TRMusterInfo &info : FRMusterInfos) {
        if (!Zeichenbar(info))
            continue;
        const float w = float(info.rmiDicke);
        const float ho = float(info.rmiHoeheO);
        const float hu = float(info.rmiHoeheU);
        const float l = float(info.rmiLaenge);
        if (!info.rmiColored) {
            pfad.Reset();
            pfad.AddMoveTo(r.X + w + ho, r.Y + w + ho);
            AddMusterSeiteH(pfad, r, false, w, l, hu, ho, info);
            AddMusterSeiteV(pfad, r, false, w, l, hu, ho, info);
            AddMusterSeiteH(pfad, r, true, w, l, hu, ho, info);
            AddMusterSeiteV(pfad, r, true, w, l, hu, ho, info);
            pfad.CloseFigure();
            TGPPen stift(ColorToGPColor(info.rmiFarbe), w);
            KeineSpitzen(stift);
            Graphics->DrawPath(&stift, &pfad);
        } else if (!MusterBunt(Graphics, r, R, info)) {
            // Left out: drawn nowhere, and the next wave line takes its place.
            continue;
        }
        const float schritt = float(info.rmiAbstand) + w;
        r = TGPRectF {r.X + schritt + w, r.Y + schritt + w, r.Width - 2 * schritt,
                      r.Height - 2 * schritt};
    }

    if (FFuellInnen)
        PaintInnen(Graphics, r);
}

void PaintMusterVorschau(TOrvCanvas &Canvas, const QRect &Rect, const TRMusterInfo &Info)
{
    TMyCanvas *ausgabe = Canvas.OutCanvas();
    if (!ausgabe || !Zeichenbar(Info))
        return;
    const int64_t w = Info.rmiDicke;
    const int64_t ho = Info.rmiHoeheO;
    const TRect r = TRect::FromQRect(Rect);
    const auto eingerueckt = [](int64_t Wert) {
        return int32_t(std::clamp<int64_t>(Wert, INT32_MIN, INT32_MAX));
    };
    const TRect innen {eingerueckt(r.Left + w), eingerueckt(r.Top + w), eingerueckt(r.Right - w),
                       eingerueckt(r.Bottom - w)};
    Canvas.BeginPath();
    Canvas.UsePen(Info.rmiDicke, Info.rmiFarbe, cpsSolid);
    Canvas.MoveTo(eingerueckt(innen.Left + ho), eingerueckt(innen.Top + ho + w));
    MusterSeiteVorschau(*ausgabe, Canvas.GetR(innen), Canvas.UnitToPx(double(w)),
                        Canvas.UnitToPx(double(Info.rmiLaenge)),
                        Canvas.UnitToPx(double(Info.rmiHoeheU)), Canvas.UnitToPx(double(ho)), Info);
    Canvas.EndPath();
    Canvas.StrokePath();
}

} // namespace opv
