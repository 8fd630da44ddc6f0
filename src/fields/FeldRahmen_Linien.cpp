// Line frames: nested lines whose corners take one of seventeen shapes, the clip outline that
// keeps the inner fill within the lines, the accents of two corner kinds and the corner icons of
// the property panel's corner list.
#include "fields/FeldRahmen.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>

#include <array>
#include <initializer_list>

namespace opv {

namespace rlinien {
namespace {

// The share of the radius at which the control points of a cubic Bezier put its middle on the
// quarter circle it stands for.
constexpr float Kappa = 0.5522847498f;

bool BekannteEcke(int32_t Typ)
{
    return Typ >= rltEckig && Typ <= rltKonkavRund6;
}

// One corner of a rectangle with the corner square of size S: a point is given by its distance
// P from the edge the outline arrives along and Q from the edge it leaves along, so that every
// corner, whichever way the outline runs, is built alike from its arrival point Pt(0, S) to its
// departure point Pt(S, 0).
struct TEcke
{
    TGPPointF O; // the rectangle's corner
    TGPPointF Ab; // unit step along the edge the outline leaves along, into the rectangle
    TGPPointF An; // unit step along the edge the outline arrives along, into the rectangle
    float S = 0;

    TGPPointF Pt(float P, float Q) const
    {
        return TGPPointF {O.X + P * Ab.X + Q * An.X, O.Y + P * Ab.Y + Q * An.Y};
    }
    TGPPointF a() const { return Pt(0, S); }
    TGPPointF d() const { return Pt(S, 0); }
    TGPPointF i() const { return Pt(S, S); }
    TGPPointF M() const { return Pt(S / 2, S / 2); }
    TGPPointF OA() const { return Pt(0, S / 2); } // middle of the outer edge at a
    TGPPointF AI() const { return Pt(S / 2, S); } // middle of the inner edge at a
    TGPPointF OD() const { return Pt(S / 2, 0); } // middle of the outer edge at d
    TGPPointF ID() const { return Pt(S, S / 2); } // middle of the inner edge at d
};

// The four corners in the order an outline meets them, starting with the one at the end of the
// top side (clockwise) or of the left side (counter-clockwise).
std::array<TEcke, 4> Ecken(const TGPRectF &R, float S, bool Uhrzeigersinn)
{
    const float l = R.X;
    const float t = R.Y;
    const float r = R.X + R.Width;
    const float b = R.Y + R.Height;
    const TGPPointF rechts {1, 0};
    const TGPPointF links {-1, 0};
    const TGPPointF runter {0, 1};
    const TGPPointF rauf {0, -1};
    if (Uhrzeigersinn) {
        // The top right corner is reached along the top side and left along the right side.
        return {TEcke {{r, t}, runter, links, S}, TEcke {{r, b}, links, rauf, S},
                TEcke {{l, b}, rauf, rechts, S}, TEcke {{l, t}, rechts, runter, S}};
    }
    return {TEcke {{l, b}, rechts, rauf, S}, TEcke {{r, b}, rauf, links, S},
            TEcke {{r, t}, links, runter, S}, TEcke {{l, t}, runter, rechts, S}};
}

// Builds one figure of lines and Beziers; a piece that does not start where the last ended is
// joined to it by a straight line, as paths join their segments.
class TZug
{
public:
    explicit TZug(TGPGraphicsPath &Path)
        : FPath(Path)
    {
    }

    void MoveTo(const TGPPointF &P)
    {
        FLetzter = P;
        FOffen = false;
    }
    void LineTo(const TGPPointF &P)
    {
        FPath.AddLine(FLetzter, P);
        FLetzter = P;
        FOffen = true;
    }
    void BezierTo(const TGPPointF &C1, const TGPPointF &C2, const TGPPointF &P)
    {
        FPath.AddBezier(FLetzter, C1, C2, P);
        FLetzter = P;
        FOffen = true;
    }
    // A quarter circle around C from the current point to P.
    void ViertelTo(const TGPPointF &C, const TGPPointF &P)
    {
        const TGPPointF v = FLetzter;
        BezierTo(TGPPointF {v.X + Kappa * (P.X - C.X), v.Y + Kappa * (P.Y - C.Y)},
                 TGPPointF {P.X + Kappa * (v.X - C.X), P.Y + Kappa * (v.Y - C.Y)}, P);
    }
    void Close()
    {
        if (FOffen)
            FPath.CloseFigure();
        FOffen = false;
    }

private:
    TGPGraphicsPath &FPath;
    TGPPointF FLetzter;
    bool FOffen = false;
};

// Which figure a kind traces; the clip outline of the round-hole kind has its own corners.
enum TEckForm { efLinie, efInnenKreis90 };

bool ImUhrzeigersinn(int32_t Typ)
{
    switch (Typ) {
    case rltKonkavRund1:
    case rltKonkavRund3:
    case rltKonkavRund4:
    case rltKonkavKreis90:
    case rltKonvexKreis1:
    case rltKonvexKreis2:
        return false;
    default:
        return true;
    }
}

// The corner piece of a kind from the corner's arrival side to its departure side; Nummer
// counts the corners in clockwise travel from the top right (0) to the top left (3), which the
// Bezier kinds need to alternate their two curve forms.
void AddEcke(TZug &Zug, const TEcke &E, int32_t Typ, TEckForm Form, int32_t Nummer)
{
    if (Form == efInnenKreis90) {
        Zug.LineTo(E.a());
        Zug.LineTo(E.AI());
        Zug.ViertelTo(E.M(), E.ID());
        Zug.LineTo(E.d());
        return;
    }
    switch (Typ) {
    case rltSchraeg:
        Zug.LineTo(E.a());
        Zug.LineTo(E.d());
        break;
    case rltRund:
        Zug.LineTo(E.a());
        Zug.ViertelTo(E.i(), E.d());
        break;
    case rltKonkavEcke1:
    case rltKonkavEcke3:
        Zug.LineTo(E.a());
        Zug.LineTo(E.i());
        Zug.LineTo(E.d());
        break;
    case rltKonkavRund1:
    case rltKonkavRund4:
        Zug.LineTo(E.a());
        Zug.ViertelTo(E.O, E.d());
        break;
    case rltKonkavRund2:
        Zug.LineTo(E.a());
        Zug.ViertelTo(E.AI(), E.M());
        Zug.ViertelTo(E.ID(), E.d());
        break;
    case rltKonkavEcke2:
        Zug.LineTo(E.a());
        Zug.LineTo(E.AI());
        Zug.LineTo(E.M());
        Zug.LineTo(E.ID());
        Zug.LineTo(E.d());
        break;
    case rltKonkavRund3:
        Zug.LineTo(E.a());
        Zug.ViertelTo(E.OA(), E.M());
        Zug.ViertelTo(E.OD(), E.d());
        break;
    case rltKonkavKreis90:
        // Three quarters of the inscribed circle, the quarter at the outer corner left open.
        Zug.LineTo(E.a());
        Zug.LineTo(E.OA());
        Zug.ViertelTo(E.M(), E.AI());
        Zug.ViertelTo(E.M(), E.ID());
        Zug.ViertelTo(E.M(), E.OD());
        Zug.LineTo(E.d());
        break;
    case rltKonvexKreis1:
        // Sides inset by S / 2 and ending S from the corner, joined by the circle's inner quarter.
        Zug.LineTo(E.AI());
        Zug.ViertelTo(E.M(), E.ID());
        break;
    case rltKonvexKreis2:
        // Sides inset by S; the whole circle but its inner quarter bulges out beyond them.
        Zug.LineTo(E.i());
        Zug.LineTo(E.ID());
        Zug.ViertelTo(E.M(), E.OD());
        Zug.ViertelTo(E.M(), E.OA());
        Zug.ViertelTo(E.M(), E.AI());
        Zug.LineTo(E.i());
        break;
    case rltKonvexKreis90:
        Zug.LineTo(E.AI());
        Zug.ViertelTo(E.M(), E.OA());
        Zug.ViertelTo(E.M(), E.OD());
        Zug.ViertelTo(E.M(), E.ID());
        break;
    case rltKonkavRund5:
    case rltKonkavRund6: {
        // Form X leaves the arriving side smoothly, form Y reaches the departing side smoothly;
        // the kinds alternate them so that one kind is smooth on all vertical sides and the
        // other on all horizontal ones.
        const bool ungerade = (Nummer % 2) != 0;
        const bool formX = (Typ == rltKonkavRund5) == ungerade;
        const TGPPointF a = E.a();
        const TGPPointF m = E.M();
        Zug.LineTo(a);
        if (formX) {
            Zug.BezierTo(a, E.OA(), m);
            Zug.BezierTo(m, E.ID(), E.d());
        } else {
            Zug.BezierTo(a, E.AI(), m);
            Zug.BezierTo(m, E.OD(), E.d());
        }
        break;
    }
    default:
        break;
    }
}

// The closed figure of a kind with its corners on R.
void AddUmriss(TGPGraphicsPath &Path, const TGPRectF &R, int32_t Typ, float S, TEckForm Form)
{
    const bool uhrzeigersinn = ImUhrzeigersinn(Typ);
    const std::array<TEcke, 4> ecken = Ecken(R, S, uhrzeigersinn);
    TZug zug(Path);
    // The figure starts where the first side starts: the departure of the corner before it.
    const TEcke &start = ecken[3];
    switch (Form == efLinie ? Typ : rltKonkavKreis90) {
    case rltKonvexKreis1:
    case rltKonvexKreis90:
        zug.MoveTo(start.ID());
        break;
    case rltKonvexKreis2:
        zug.MoveTo(start.i());
        break;
    default:
        zug.MoveTo(start.d());
        break;
    }
    for (int32_t n = 0; n < 4; ++n) {
        // In clockwise travel the list starts at the top right, counter-clockwise at the
        // bottom left, which is the fourth corner of the clockwise count.
        const int32_t nummer = uhrzeigersinn ? n : (6 - n) % 4;
        AddEcke(zug, ecken[size_t(n)], Typ, Form, nummer);
    }
    zug.Close();
}

// The open run of the square-corner kind: the lines of the rectangle inset by S drawn across
// the whole width and height, the outer edges only at the corners.
void AddKonvexQuadrat(TGPGraphicsPath &Path, const TGPRectF &R, float S)
{
    const float l = R.X;
    const float t = R.Y;
    const float r = R.X + R.Width;
    const float b = R.Y + R.Height;
    const std::array<TGPPointF, 13> punkte {
        TGPPointF {l, t},     TGPPointF {l, t + S}, TGPPointF {r, t + S}, TGPPointF {r, t},
        TGPPointF {r - S, t}, TGPPointF {r - S, b}, TGPPointF {r, b},     TGPPointF {r, b - S},
        TGPPointF {l, b - S}, TGPPointF {l, b},     TGPPointF {l + S, b}, TGPPointF {l + S, t},
        TGPPointF {l, t}};
    Path.AddLines(punkte.data(), int32_t(punkte.size()));
}

TGPRectF Veraendert(const TGPRectF &R, float Um)
{
    TGPRectF ergebnis = R;
    InflateGPRectF(ergebnis, Um, Um);
    return ergebnis;
}

bool Leer(const TGPRectF &R)
{
    return !(R.Width > 0 && R.Height > 0);
}

} // namespace
} // namespace rlinien

void BuildLinienPath(TGPGraphicsPath &Path, const TGPRectF &Rect, int32_t Typ, float S)
{
    using namespace rlinien;
    Path.Reset();
    // A kind this version does not know is drawn square.
    if (!BekannteEcke(Typ) || Typ == rltEckig) {
        Path.AddRectangle(Rect);
        return;
    }
    if (Typ == rltKonvexQuadrat) {
        AddKonvexQuadrat(Path, Rect, S);
        return;
    }
    AddUmriss(Path, Rect, Typ, S, efLinie);
}

void BuildInnenPath(TGPGraphicsPath &Path, const TGPRectF &Rect, int32_t Typ, float S, float W)
{
    using namespace rlinien;
    Path.Reset();
    switch (BekannteEcke(Typ) ? Typ : rltEckig) {
    case rltRund:
    case rltKonvexKreis1:
        AddUmriss(Path, Veraendert(Rect, W / 2), Typ, S, efLinie);
        break;
    case rltKonkavKreis90:
        AddUmriss(Path, Rect, Typ, S, efInnenKreis90);
        break;
    case rltKonvexQuadrat:
        Path.AddRectangle(Veraendert(Rect, -(S - W / 2)));
        break;
    case rltKonvexKreis2:
        Path.AddRectangle(Veraendert(Rect, -S));
        break;
    case rltKonvexKreis90:
        AddUmriss(Path, Veraendert(Rect, -W / 4), Typ, S - W, efLinie);
        break;
    case rltEckig:
        Path.AddRectangle(Rect);
        break;
    default:
        AddUmriss(Path, Rect, Typ, S - W / 4, efLinie);
        break;
    }
}

void PaintEckAkzente(
    TMyGraphics *Graphics, const TGPRectF &Rect, TGPBrush &Brush, bool Round, float S)
{
    using namespace rlinien;
    const float k = 0.66f * S;
    const float l = Rect.X;
    const float t = Rect.Y;
    const float r = Rect.X + Rect.Width;
    const float b = Rect.Y + Rect.Height;
    if (!Round) {
        Graphics->FillRectangle(&Brush, l, t, k, k);
        Graphics->FillRectangle(&Brush, r - k, t, k, k);
        Graphics->FillRectangle(&Brush, r - k, b - k, k, k);
        Graphics->FillRectangle(&Brush, l, b - k, k, k);
        return;
    }
    // The quarter of each disc that lies inside the rectangle.
    const float d = 2 * k;
    Graphics->FillPie(&Brush, TGPRectF {l - k, t - k, d, d}, 0, 90);
    Graphics->FillPie(&Brush, TGPRectF {r - k, t - k, d, d}, 90, 90);
    Graphics->FillPie(&Brush, TGPRectF {r - k, b - k, d, d}, 180, 90);
    Graphics->FillPie(&Brush, TGPRectF {l - k, b - k, d, d}, 270, 90);
}

void TFeldRahmen::PaintLinienRahmen(TMyGraphics *Graphics, const TGPRectF &R)
{
    using namespace rlinien;
    const bool zeigen = FZeigeBild || FInnerFill->DoFill();
    if (zeigen && !FRLinienInfos.empty()) {
        TGPGraphicsPath innen;
        TGPRectF innenRect;
        if (!FFuellInnen) {
            // Under the whole frame, but not beyond the outer line.
            const TRLinienInfo &erste = FRLinienInfos.front();
            BuildInnenPath(innen, Veraendert(R, -float(erste.rliDicke) / 2), erste.rliTyp,
                           float(erste.rliDelta), float(erste.rliDicke));
            innenRect = R;
        } else {
            float breite = 0;
            for (const TRLinienInfo &linie : FRLinienInfos)
                breite += float(linie.rliDicke) + float(linie.rliAbstand);
            const TRLinienInfo &letzte = FRLinienInfos.back();
            innenRect = Veraendert(R, -breite + float(letzte.rliDicke) / 2);
            BuildInnenPath(innen, innenRect, letzte.rliTyp, float(letzte.rliDelta),
                           float(letzte.rliDicke));
        }
        const TGPGraphicsStateKeeper keeper(*Graphics);
        Graphics->SetClip(&innen, CombineModeIntersect);
        PaintInnen(Graphics, innenRect);
    }

    TGPPen pen(ARGB(0xFF000000), 1.0f);
    pen.SetAlignment(PenAlignmentInset);
    TGPGraphicsPath path;
    TGPRectF r = R;
    for (const TRLinienInfo &linie : FRLinienInfos) {
        const float w = float(linie.rliDicke);
        const float s = float(linie.rliDelta);
        // A negative width or corner size, or a rectangle used up by the lines outside, would
        // turn the outline inside out: such a line is left out.
        if (w >= 0 && s >= 0 && !Leer(r)) {
            const ARGB farbe = AlphaColorToGPColor(linie.rliAlpha, linie.rliFarbe);
            pen.SetColor(farbe);
            pen.SetWidth(w);
            if (linie.rliTyp == rltKonvexKreis1) {
                const float l = r.X;
                const float t = r.Y;
                const float re = r.X + r.Width;
                const float b = r.Y + r.Height;
                const float h = s / 2;
                Graphics->DrawLine(&pen, l + s, t + h, re - s, t + h);
                Graphics->DrawLine(&pen, re - h, t + s, re - h, b - s);
                Graphics->DrawLine(&pen, re - s, b - h, l + s, b - h);
                Graphics->DrawLine(&pen, l + h, b - s, l + h, t + s);
                Graphics->DrawEllipse(&pen, l, t, s, s);
                Graphics->DrawEllipse(&pen, re - s, t, s, s);
                Graphics->DrawEllipse(&pen, re - s, b - s, s, s);
                Graphics->DrawEllipse(&pen, l, b - s, s, s);
            } else {
                BuildLinienPath(path, r, linie.rliTyp, s);
                Graphics->DrawPath(&pen, &path);
            }
            if (linie.rliTyp == rltKonkavEcke3 || linie.rliTyp == rltKonkavRund4) {
                TGPSolidBrush brush(farbe);
                PaintEckAkzente(Graphics, r, brush, linie.rliTyp == rltKonkavRund4, s);
            }
        }
        const float schritt = float(linie.rliDicke) + float(linie.rliAbstand);
        InflateGPRectF(r, -schritt, -schritt);
    }
    FInnerRect = r;
}

// --- the corner icons ---
//
// Each icon shows the top-left corner of a frame whose sides run on the square's centre lines:
// the vertical side comes up from the middle of the bottom edge, the horizontal side in from the
// middle of the right edge. Right and bottom are the edges just outside the square.

namespace rlinien {
namespace {

struct TIcon
{
    int L, T, W, r, b, cx, cy, q;
};

TIcon Masse(const QRect &Square)
{
    TIcon m {};
    m.L = Square.left();
    m.T = Square.top();
    m.W = Square.width();
    m.r = m.L + Square.width();
    m.b = m.T + Square.height();
    m.cx = (m.L + m.r) / 2;
    m.cy = (m.T + m.b) / 2;
    m.q = m.W / 4;
    return m;
}

void Polylinie(QPainter &Canvas, std::initializer_list<QPoint> Punkte)
{
    QPolygon polygon;
    for (const QPoint &p : Punkte)
        polygon.append(p);
    Canvas.drawPolyline(polygon);
}

// The pen's colour, for the filled parts; outlines are drawn without a fill.
class TIconStift
{
public:
    explicit TIconStift(QPainter &Canvas)
        : FCanvas(Canvas)
    {
        FCanvas.save();
        FCanvas.setBrush(Qt::NoBrush);
    }
    ~TIconStift() { FCanvas.restore(); }
    TIconStift(const TIconStift &) = delete;
    TIconStift &operator=(const TIconStift &) = delete;

    void Fuellen() { FCanvas.setBrush(FCanvas.pen().color()); }

private:
    QPainter &FCanvas;
};

// The two Bezier halves through the middle of the corner square: the first leaves the vertical
// side straight (A) or bends at once (B), the second reaches the horizontal side straight (A)
// or bent (B).
void ZweiBogen(QPainter &Canvas, const QRect &Square, bool ErsterGerade, bool ZweiterGerade)
{
    const TIcon m = Masse(Square);
    const QPoint start(m.cx, m.b - 1);
    const QPoint mitte(m.cx + m.q, m.cy + m.q);
    const QPoint ende(m.r - 1, m.cy);
    QPainterPath weg;
    weg.moveTo(m.cx, m.b);
    weg.lineTo(start);
    if (ErsterGerade)
        weg.cubicTo(start, QPoint(m.cx, m.cy + m.q), mitte);
    else
        weg.cubicTo(start, QPoint(m.cx + m.q, m.b - 1), mitte);
    if (ZweiterGerade)
        weg.cubicTo(mitte, QPoint(m.r - 1, m.cy + m.q), ende);
    else
        weg.cubicTo(mitte, QPoint(m.cx + m.q, m.cy), ende);
    weg.lineTo(m.r, m.cy);
    Canvas.drawPath(weg);
}

// Stubs of three pixels on both sides.
void Stummel(QPainter &Canvas, const TIcon &m, int Laenge = 3)
{
    Canvas.drawLine(m.cx, m.b, m.cx, m.b - Laenge);
    Canvas.drawLine(m.r, m.cy, m.r - Laenge, m.cy);
}

void KonkavBogen(QPainter &Canvas, const TIcon &m)
{
    const int s = m.r - 3 - m.cx;
    const int k = s * 55 / 100;
    QPainterPath weg;
    weg.moveTo(m.cx, m.b);
    weg.lineTo(m.cx, m.b - 3);
    weg.cubicTo(QPoint(m.cx + k, m.b - 3), QPoint(m.r - 3, m.cy + k), QPoint(m.r - 3, m.cy));
    weg.lineTo(m.r, m.cy);
    Canvas.drawPath(weg);
}

} // namespace
} // namespace rlinien

void DrawEckeEckig(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    const TIcon m = Masse(Square);
    Polylinie(Canvas, {{m.cx, m.b}, {m.cx, m.cy}, {m.r, m.cy}});
}

void DrawEckeSchraeg(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    const TIcon m = Masse(Square);
    Polylinie(Canvas, {{m.cx, m.b}, {m.cx, m.b - 3}, {m.r - 3, m.cy}, {m.r, m.cy}});
}

void DrawEckeRund(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    const TIcon m = Masse(Square);
    Stummel(Canvas, m);
    Canvas.drawArc(QRect(m.cx, m.cy, m.W - 6, m.W - 6), 90 * 16, 90 * 16);
}

void DrawEckeKonkavEcke1(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    const TIcon m = Masse(Square);
    Polylinie(Canvas,
              {{m.cx, m.b}, {m.cx, m.b - 3}, {m.r - 3, m.b - 3}, {m.r - 3, m.cy}, {m.r, m.cy}});
}

void DrawEckeKonkavRund1(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    KonkavBogen(Canvas, Masse(Square));
}

void DrawEckeKonkavRund2(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    ZweiBogen(Canvas, Square, true, false);
}

void DrawEckeKonkavEcke2(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    const TIcon m = Masse(Square);
    Polylinie(Canvas,
              {{m.cx, m.b},
               {m.cx, m.b - 1},
               {m.cx + m.q, m.b - 1},
               {m.cx + m.q, m.cy + m.q},
               {m.r - 1, m.cy + m.q},
               {m.r - 1, m.cy},
               {m.r, m.cy}});
}

void DrawEckeKonkavRund3(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    ZweiBogen(Canvas, Square, false, true);
}

void DrawEckeKonkavEcke3(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    TIconStift stift(Canvas);
    const TIcon m = Masse(Square);
    Polylinie(Canvas,
              {{m.cx, m.b}, {m.cx, m.b - 3}, {m.r - 3, m.b - 3}, {m.r - 3, m.cy}, {m.r, m.cy}});
    const int seite = m.W / 3 - 3;
    if (seite > 0)
        Canvas.fillRect(QRect(m.cx, m.cy, seite, seite), Canvas.pen().color());
}

void DrawEckeKonkavRund4(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    TIconStift stift(Canvas);
    const TIcon m = Masse(Square);
    KonkavBogen(Canvas, m);
    const int e = m.W / 8 + 3;
    stift.Fuellen();
    Canvas.drawPie(QRect(m.L + e, m.T + e, m.W - 2 * e, m.W - 2 * e), -90 * 16, 90 * 16);
}

void DrawEckeKonkavKreis90(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    const TIcon m = Masse(Square);
    Stummel(Canvas, m, m.q);
    Canvas.drawArc(QRect(m.cx, m.cy, 2 * m.q, 2 * m.q), 180 * 16, 270 * 16);
}

void DrawEckeKonvexQuadrat(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    const TIcon m = Masse(Square);
    Polylinie(Canvas,
              {{m.cx, m.b}, {m.cx, m.T + 3}, {m.L + 3, m.T + 3}, {m.L + 3, m.cy}, {m.r, m.cy}});
}

void DrawEckeKonvexKreis1(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    const TIcon m = Masse(Square);
    Stummel(Canvas, m);
    Canvas.drawEllipse(QRect(m.L + 2, m.T + 2, m.W - 4, m.W - 4));
}

void DrawEckeKonvexKreis2(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    const TIcon m = Masse(Square);
    Canvas.drawLine(m.cx, m.b, m.cx, m.cy - m.q);
    Canvas.drawLine(m.r, m.cy, m.cx - m.q, m.cy);
    Canvas.drawArc(QRect(m.cx - 2 * m.q, m.cy - 2 * m.q, 2 * m.q, 2 * m.q), 0, 270 * 16);
}

void DrawEckeKonvexKreis90(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    const TIcon m = Masse(Square);
    Stummel(Canvas, m);
    Canvas.drawArc(QRect(m.L + 2, m.T + 2, m.W - 4, m.W - 4), 0, 270 * 16);
}

void DrawEckeKonkavRund5(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    ZweiBogen(Canvas, Square, true, true);
}

void DrawEckeKonkavRund6(QPainter &Canvas, const QRect &Square)
{
    using namespace rlinien;
    const TIconStift stift(Canvas);
    ZweiBogen(Canvas, Square, false, false);
}

void DrawEcke(QPainter &Canvas, const QRect &Square, int32_t Typ)
{
    using namespace rlinien;
    using TMaler = void (*)(QPainter &, const QRect &);
    static constexpr std::array<TMaler, rltKonkavRund6 + 1> Maler {
        DrawEckeEckig,        DrawEckeSchraeg,      DrawEckeRund,          DrawEckeKonkavEcke1,
        DrawEckeKonkavRund1,  DrawEckeKonkavRund2,  DrawEckeKonkavEcke2,   DrawEckeKonkavRund3,
        DrawEckeKonkavEcke3,  DrawEckeKonkavRund4,  DrawEckeKonkavKreis90, DrawEckeKonvexQuadrat,
        DrawEckeKonvexKreis1, DrawEckeKonvexKreis2, DrawEckeKonvexKreis90, DrawEckeKonkavRund5,
        DrawEckeKonkavRund6};
    // A kind this version does not know has no icon.
    if (BekannteEcke(Typ) && !Square.isEmpty())
        Maler[size_t(Typ)](Canvas, Square);
}

} // namespace opv
