// The snap grid at work: drawing, the lines a moving field touches, and the corrections of
// movements by capture and snapping.
#include "document/Hilfslinien.h"

#include "controls/AppInterface.h"
#include "controls/LayoutWindow.h"
#include "document/EditorState.h"
#include "document/LayoutBasis.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <cmath>

namespace opv {

namespace {

// More lines than this across the view would only merge into grey; such a grid is not drawn.
constexpr double GitterMaxLinien = 10000;

// A distance the remainder can work with: finite and at least a hundredth once rounded.
bool GitterAbstandGueltig(float D)
{
    // 0.01 passes, while 0.004 rounds to zero hundredths and fails, as do negative values. This
    // keeps zero out of the divisions and remainders that follow.
    return std::isfinite(D) && std::fabs(double(D)) < 1.0e9 && std::nearbyint(double(D) * 100) >= 1;
}

TGPRectF GitterSichtbar(TLayoutWindow *Preview)
{
    const TRect r = Preview->Layout()->VisibleRect();
    return {float(r.Left), float(r.Top), float(r.Right - r.Left), float(r.Bottom - r.Top)};
}

float GitterBereichLinks(const TFeldBasis *Feld)
{
    return Feld->Bereich() ? Feld->Bereich()->GetGitterRect().X : 0.0f;
}

float GitterBereichOben(const TFeldBasis *Feld)
{
    return Feld->Bereich() ? Feld->Bereich()->GetGitterRect().Y : 0.0f;
}

} // namespace

// The values of one direction, so that Einfangen is written once for X and Y. Raster and RVersatz
// serve snapping, the other three capture.
struct TGitter::TAchse
{
    float Gitter, GVersatz, FangDelta, Raster, RVersatz;
};

TGitter::TAchse TGitter::AchseX() const
{
    // The order must match the members of TAchse: all five are floats, so a swapped pair would
    // compile unnoticed.
    return {FGitterX, FGVersatzX, FFangDeltaX, FRasterX, FRVersatzX};
}

TGitter::TAchse TGitter::AchseY() const
{
    return {FGitterY, FGVersatzY, FFangDeltaY, FRasterY, FRVersatzY};
}

bool TGitter::WerteGueltig() const
{
    for (const float d : {FGitterX, FGitterY, FRasterX, FRasterY})
        if (!GitterAbstandGueltig(d))
            return false;
    // Offsets and capture distances may be zero or negative, unlike the distances above; they only
    // have to be finite and of a workable size.
    for (const float v : {FGVersatzX, FGVersatzY, FFangDeltaX, FFangDeltaY, FRVersatzX, FRVersatzY})
        if (!std::isfinite(v) || std::fabs(double(v)) >= 1.0e9)
            return false;
    return true;
}

// A hidden grid neither captures nor snaps. The arrow-key steps ask WerteGueltig alone and so work
// with a hidden grid too.
bool TGitter::Wirksam() const
{
    return FSichtbar && WerteGueltig();
}

bool TGitter::ZeigeSnapPos() const
{
    return Wirksam() && (FEinfangen || FEinrasten);
}

QString TGitter::StatusMitHinweis(const QString &Text, bool Einfangen, bool Einrasten)
{
    // With both switched on the hint names "Einfangen/Einrasten", with one only that one, and with
    // neither the text stays as it is.
    QString hinweis;
    if (Einfangen)
        hinweis = QStringLiteral("Einfangen");
    if (Einrasten)
        hinweis
            += (hinweis.isEmpty() ? QString() : QStringLiteral("/")) + QStringLiteral("Einrasten");
    if (hinweis.isEmpty())
        return Text;
    return Text + QStringLiteral(" ~Umschalt~ verhindert ") + hinweis + QStringLiteral(".");
}

void TGitter::ZeigeStatus(const QString &Text) const
{
    SetStatusText(StatusMitHinweis(Text, FEinfangen, FEinrasten));
}

// ----- drawing -----

void TGitter::DrawGitter(TMyGraphics *Graphics, TLayoutWindow *Preview) const
{
    if (!Graphics || !Preview)
        return;
    DrawGitter(Graphics, GitterSichtbar(Preview), Preview->Zoom());
}

void TGitter::DrawGitter(TMyGraphics *Graphics, const TGPRectF &Visible, int32_t Zoom) const
{
    if (!Graphics || !Wirksam() || Zoom <= 0)
        return;
    DrawLinien(Graphics, Visible, Zoom, FGitterPen.get(), std::nullopt, std::nullopt);
}

void TGitter::DrawTouched(TMyGraphics *Graphics,
                          TLayoutWindow *Preview,
                          const TFeldBasis *Feld) const
{
    if (!Graphics || !Preview)
        return;
    DrawTouched(Graphics, GitterSichtbar(Preview), Preview->Zoom(), Feld);
}

void TGitter::DrawTouched(TMyGraphics *Graphics,
                          const TGPRectF &Visible,
                          int32_t Zoom,
                          const TFeldBasis *Feld) const
{
    if (!Graphics || !Feld || !Wirksam() || Zoom <= 0)
        return;
    std::optional<float> tx, ty;
    const float px = Feld->GetSnapPosX(), py = Feld->GetSnapPosY();
    if (GitterRest(px - FGVersatzX, FGitterX) == 0)
        tx = px;
    if (GitterRest(py - FGVersatzY, FGitterY) == 0)
        ty = py;
    if (!tx && !ty)
        return;
    DrawLinien(Graphics, Visible, Zoom, FTouchPen.get(), tx, ty);
}

void TGitter::DrawLinien(TMyGraphics *Graphics,
                         const TGPRectF &R,
                         int32_t Zoom,
                         TGPPen *Pen,
                         const std::optional<float> &NurX,
                         const std::optional<float> &NurY) const
{
    // The width shrinks as the zoom grows, 2 at 100 and 0.5 at 400, so the lines keep their
    // thickness on screen. Callers rule out a zoom of zero.
    const float breite = 200.0f / float(Zoom);
    SetSharedPen(0xFFFFFFFFu, DashStyleSolid, breite);
    Pen->SetWidth(breite);
    const TGPPen *weiss = SharedPen();
    // White goes underneath, so that gaps left by the pen show white and not the layout.
    const auto linie = [&](float x1, float y1, float x2, float y2) {
        Graphics->DrawLine(weiss, x1, y1, x2, y2);
        Graphics->DrawLine(Pen, x1, y1, x2, y2);
    };
    const bool nurBeruehrt = NurX || NurY;
    if (nurBeruehrt) {
        // The touched lines are grid lines by their remainder; drawn where the view shows them.
        if (NurX && *NurX >= R.X && *NurX <= R.X + R.Width)
            linie(*NurX, R.Y, *NurX, R.Y + R.Height);
        if (NurY && *NurY >= R.Y && *NurY <= R.Y + R.Height)
            linie(R.X, *NurY, R.X + R.Width, *NurY);
        return;
    }
    float x0 = R.X - GitterRestAb(R.X, FGitterX) + FGVersatzX;
    float y0 = R.Y - GitterRestAb(R.Y, FGitterY) + FGVersatzY;
    if (const TLayoutBereich *bereich = AktBereich()) {
        const TGPRectF g = bereich->GetGitterRect();
        x0 += g.X;
        y0 += g.Y;
    }
    const double right = double(R.X) + R.Width, bottom = double(R.Y) + R.Height;
    // Counted, not summed, so that no distance can stall the walk or drift it.
    const double anzX = std::floor((right - x0) / FGitterX) + 1;
    const double anzY = std::floor((bottom - y0) / FGitterY) + 1;
    // Written as a negation so that a count that is not a number also ends here; the conversions
    // to int32_t below rely on this limit.
    if (!(anzX <= GitterMaxLinien && anzY <= GitterMaxLinien))
        return;
    for (int32_t k = 0; k < int32_t(anzX); ++k) {
        const float x = float(x0 + double(k) * FGitterX);
        linie(x, R.Y, x, R.Y + R.Height);
    }
    for (int32_t k = 0; k < int32_t(anzY); ++k) {
        const float y = float(y0 + double(k) * FGitterY);
        linie(R.X, y, R.X + R.Width, y);
    }
}

// ----- capture and snapping -----

bool TGitter::Einfangen(const TAchse &A, float Ursprung, float Q, float &P, float &Delta) const
{
    // Without movement P stays as it is. Otherwise P takes the whole step and Delta becomes the
    // corrected one; the distances in A must have passed WerteGueltig, which the callers check
    // through Wirksam.
    if (Delta == 0)
        return false;
    // Results are taken from the field's reference point Q: while it is held on a line the free
    // position P has run ahead of it, and a step measured from P would leave the grid.
    const float C = P + Delta;
    // Snapping comes first: while it is on, the capture branch below is not reached.
    if (FEinrasten) {
        const float G = Ursprung + A.RVersatz;
        // How far the free position lies past the raster line before it, so C - m is that line.
        const float m = GitterRestAb(C - G, A.Raster);
        if (m != 0) {
            if (GitterRest(Q - G, A.Raster) == 0) {
                // From a raster line the field goes to the line nearest the free position, half
                // a raster counting towards the move: a fast drag neither stalls nor skips one.
                const float unten = C - m;
                // Raster 10 and Q = 20: C = 23 gives a step of 0, C = 26 one of 10, C = 47 one of
                // 30. Exactly half goes with the move: C = 25 leads up to 30, C = 15 down to 10.
                const bool nachOben = Delta < 0 ? m > A.Raster / 2 : m >= A.Raster / 2;
                Delta = (nachOben ? unten + A.Raster : unten) - Q;
            } else {
                // Off the raster the field goes to the next line in the direction of the move:
                // from Q = 23 to 30 with C = 24, to 20 with C = 22.
                Delta = (Delta < 0 ? C - m : C - m + A.Raster) - Q;
            }
        } else {
            Delta = C - Q;
        }
        // The uncorrected free position is kept, so that small steps add up until they reach the
        // next line.
        P = C;
        return true;
    }
    if (FEinfangen) {
        const float G = Ursprung + A.GVersatz;
        // A field on a line stays there while the free position is within FangDelta. With Gitter
        // 100, FangDelta 5 and Q = 200, C = 204 gives a step of 0, and C = 206 lets go with a step
        // of 6.
        const bool aufLinie = GitterRest(Q - G, A.Gitter) == 0;
        if (Delta < 0) {
            if (aufLinie && Q - C <= A.FangDelta) {
                Delta = 0;
            } else {
                const float m = GitterRestAb(C - G, A.Gitter);
                // Moving back, the line just passed by less than FangDelta is the one that
                // catches: C = 304 is drawn to 300.
                Delta = m > A.FangDelta ? C - Q : (C - m) - Q;
            }
        } else {
            if (aufLinie && C - Q <= A.FangDelta) {
                Delta = 0;
            } else {
                // N is the next line ahead: C = 296 is drawn on to 300, while C = 290 is too far
                // away and stays free.
                const float N = C - GitterRestAb(C - G, A.Gitter) + A.Gitter;
                Delta = N - C > A.FangDelta ? C - Q : N - Q;
            }
        }
        P = C;
        return true;
    }
    return false;
}

bool TGitter::FeldEinfangen(TFeldBasis *Feld, float &DX, float &DY) const
{
    if (!Feld || !Wirksam())
        return false;
    Einfangen(AchseX(), GitterBereichLinks(Feld), Feld->GetSnapPosX(), Feld->FMovePosX, DX);
    Einfangen(AchseY(), GitterBereichOben(Feld), Feld->GetSnapPosY(), Feld->FMovePosY, DY);
    // Tells whether the field is to move, not whether a line caught it. A field held on a line
    // yields false although FMovePos has advanced.
    return DX != 0 || DY != 0;
}

bool TGitter::FeldEinfangen(TFeldBasis *Feld, TSizeTypeSet SizeType, float &DX, float &DY) const
{
    // A turned field is sized along its own axes, which the grid's lines do not follow.
    if (!Feld || !Wirksam() || Feld->Rotated())
        return false;
    const TGPRectF r = Feld->RotBounds();
    // The dragged edge is what meets the grid lines: the left or right one, or the snap point if
    // neither is being sized. Left goes before right, and top before bottom below.
    const float qx = SizeType.Contains(stLeft) ? r.X
        : !SizeType.Contains(stRight)          ? Feld->GetSnapPosX()
                                               : r.X + r.Width;
    const float qy = SizeType.Contains(stTop) ? r.Y
        : !SizeType.Contains(stBottom)        ? Feld->GetSnapPosY()
                                              : r.Y + r.Height;
    Einfangen(AchseX(), GitterBereichLinks(Feld), qx, Feld->FMovePosX, DX);
    Einfangen(AchseY(), GitterBereichOben(Feld), qy, Feld->FMovePosY, DY);
    return DX != 0 || DY != 0;
}

bool TGitter::FeldEinfangenHorz(TFeldBasis *Feld, float &DX) const
{
    if (!Feld || !Wirksam())
        return false;
    // Leaves Y alone, so the guide lines can hand over just the direction that no line holds.
    Einfangen(AchseX(), GitterBereichLinks(Feld), Feld->GetSnapPosX(), Feld->FMovePosX, DX);
    return DX != 0;
}

bool TGitter::FeldEinfangenVert(TFeldBasis *Feld, float &DY) const
{
    if (!Feld || !Wirksam())
        return false;
    Einfangen(AchseY(), GitterBereichOben(Feld), Feld->GetSnapPosY(), Feld->FMovePosY, DY);
    return DY != 0;
}

// ----- arrow-key steps -----

float TGitter::NextRaster(const TFeldBasis *Feld, bool UseSnapPos, bool Senkrecht, bool Vor) const
{
    if (!Feld || !WerteGueltig())
        return 0;
    const TGPRectF r = Feld->RotBounds();
    // Without UseSnapPos the right or bottom edge is measured, for steps in either direction.
    const float v = Senkrecht ? (UseSnapPos ? Feld->GetSnapPosY() : r.Y + r.Height)
                              : (UseSnapPos ? Feld->GetSnapPosX() : r.X + r.Width);
    const float raster = Senkrecht ? FRasterY : FRasterX;
    const float m = GitterRestAb(v - (Senkrecht ? FRVersatzY : FRVersatzX), raster);
    // With raster 10, a value of 23 gives +7 forwards and -3 backwards. On a line, as at 20, it is
    // a full raster either way, so a key press does not stall there.
    if (Vor)
        return m == 0 ? raster : raster - m;
    return m == 0 ? -raster : -m;
}

float TGitter::GetNextLeftRaster(const TFeldBasis *Feld, bool UseSnapPos) const
{
    // Left and top steps come out negative, right and bottom ones positive; 0 means there is no
    // field or the grid's values are unusable.
    return NextRaster(Feld, UseSnapPos, false, false);
}

float TGitter::GetNextRightRaster(const TFeldBasis *Feld, bool UseSnapPos) const
{
    return NextRaster(Feld, UseSnapPos, false, true);
}

float TGitter::GetNextTopRaster(const TFeldBasis *Feld, bool UseSnapPos) const
{
    return NextRaster(Feld, UseSnapPos, true, false);
}

float TGitter::GetNextBottomRaster(const TFeldBasis *Feld, bool UseSnapPos) const
{
    return NextRaster(Feld, UseSnapPos, true, true);
}

} // namespace opv
