// Guide lines at work: the cursor over them, dragging, turning, new and deleted lines, and the
// capture of moving fields.
#include "document/Hilfslinien.h"

#include "controls/AppInterface.h"
#include "controls/LayoutWindow.h"
#include "controls/OrvCursors.h"
#include "document/EditorState.h"
#include "document/LayoutBasis.h"

#include <cmath>

namespace opv {

namespace {

const QString &FangKeineAuswahl()
{
    static const QString text
        = QStringLiteral("Keine Objekte ausgewählt. Klicken oder Ziehen um Objekte auszuwählen.");
    return text;
}

// The band corners and the tested point go through the same rounding, so both lie on the same
// whole units.
TGPPoint FangGerundet(float X, float Y)
{
    return {RoundInt(X), RoundInt(Y)};
}

// Which column (0 to 2) and row of the nine touch points a touch position names.
int32_t FangSpalte(TTouchPos Pos)
{
    // Works because the nine positions are numbered row by row from tpTopLeft: offset 5 gives
    // column 5 % 3 = 2 here and row 5 / 3 = 1 in FangZeile. Pass only a position that was really
    // touched, not tpNone.
    return (int32_t(Pos) - int32_t(tpTopLeft)) % 3;
}

int32_t FangZeile(TTouchPos Pos)
{
    return (int32_t(Pos) - int32_t(tpTopLeft)) / 3;
}

} // namespace

// ----- one line -----

bool TFuehrungslinie::FaengtEin() const
{
    return FSichtbar && FEinfangen && FAufSeite;
}

// Builds the band of half width |Delta| around the line that FeldEinfangen later tests against.
// The old region goes first, so a line off the page or a Delta that is not finite leaves no
// region, and such a line captures nothing.
void TFuehrungslinie::CreateRgnCatch(const TGPRectF &OutRect, float Delta)
{
    FRgnCatch.reset();
    if (!FAufSeite || !std::isfinite(Delta))
        return;
    const float d = std::fabs(Delta);
    if (FLineType == ltHorizontal) {
        // The corners run once around the band: a line at Y 100 with d = 5 gives a rectangle from
        // Y 95 to Y 105 over the line's whole length.
        const TGPPoint ecken[4]
            = {FangGerundet(FStartX, FDrehPosY - d), FangGerundet(FEndeX, FDrehPosY - d),
               FangGerundet(FEndeX, FDrehPosY + d), FangGerundet(FStartX, FDrehPosY + d)};
        FRgnCatch = TRegion::CreatePolygon(ecken, FillModeAlternate);
        return;
    }
    if (FLineType == ltVertikal) {
        const TGPPoint ecken[4]
            = {FangGerundet(FDrehPosX - d, FStartY), FangGerundet(FDrehPosX + d, FStartY),
               FangGerundet(FDrehPosX + d, FEndeY), FangGerundet(FDrehPosX - d, FEndeY)};
        FRgnCatch = TRegion::CreatePolygon(ecken, FillModeAlternate);
        return;
    }
    // The lines at distance d on either side, cut at the page edges as the line itself; where
    // one passes the page by (near a corner), the line bounds the band on that side.
    const double winkel = double(FDrehung) * M_PI / 180;
    // A vector of length d at right angles to the line. At 30 degrees with d = 10 it is (-5,
    // 8.66); sign +1 and -1 put it on either side.
    const float nx = float(-std::sin(winkel) * d), ny = float(std::cos(winkel) * d);
    const auto versetzt = [&](float sign) {
        // A temporary line without owner, used only to let UpdatePosition do the cutting at
        // OutRect.
        TFuehrungslinie neben(nullptr, FDrehung, FDrehPosX + sign * nx, FDrehPosY + sign * ny);
        neben.UpdatePosition(OutRect);
        if (!neben.FAufSeite)
            return std::pair {Start(), Ende()};
        return std::pair {neben.Start(), neben.Ende()};
    };
    const auto [plusStart, plusEnde] = versetzt(1);
    const auto [minusStart, minusEnde] = versetzt(-1);
    // The order is a closed ring: line start, along the plus side, line end, back along the minus
    // side. Swapping corners would make the outline cross itself. Where a neighbour is missing,
    // its corners coincide with the line's own and that half of the band has no width.
    const TGPPoint ecken[6]
        = {FangGerundet(FStartX, FStartY),         FangGerundet(plusStart.X, plusStart.Y),
           FangGerundet(plusEnde.X, plusEnde.Y),   FangGerundet(FEndeX, FEndeY),
           FangGerundet(minusEnde.X, minusEnde.Y), FangGerundet(minusStart.X, minusStart.Y)};
    FRgnCatch = TRegion::CreatePolygon(ecken, FillModeAlternate);
}

// Sets the cursor for what lies under the position, and TFuehrungslinien::Touched then reads that
// cursor to choose the kind of drag. The rotation point is tested before the line, so it wins
// where both are hit, and Shift makes no difference there.
bool TFuehrungslinie::Touched(TShiftState Shift, float X, float Y)
{
    if (!FOwner)
        return false;
    if (FSichtbar && FAufSeite && IsHitPunkt(X, Y)) {
        FOwner->SetCursorNr(crFLDiagonal);
        return true;
    }
    if (IsHitLinie(X, Y)) {
        if (Shift.testFlag(ssShift))
            FOwner->SetCursorNr(crFLDrehen);
        else
            FOwner->SetCursorNr(FLineType == ltHorizontal     ? crFLHorizontal
                                    : FLineType == ltVertikal ? crFLVertikal
                                                              : crFLDiagonal);
        return true;
    }
    FOwner->SetCursorNr(crFLDefault);
    return false;
}

// Takes the mouse step in DX and DY and hands back the step that brings the touched point to the
// line. FMovePos still receives the raw step, so it keeps following the mouse while the field is
// held. With a horizontal line at Y 100, the point at 93 and DY = 4, FMovePosY grows by 4 and DY
// becomes 7; X is left for others to settle.
void TFuehrungslinie::UpdateMovingPos(
    TFeldBasis *Feld, float AktX, float AktY, float &DX, float &DY) const
{
    const TGPPointF p = FOwner ? FOwner->Korrigiert(AktX, AktY) : TGPPointF {AktX, AktY};
    if (FLineType == ltHorizontal) {
        Feld->FMovePosY += DY;
        DY = FDrehPosY - p.Y;
        return;
    }
    if (FLineType == ltVertikal) {
        Feld->FMovePosX += DX;
        DX = FDrehPosX - p.X;
        return;
    }
    Feld->FMovePosX += DX;
    Feld->FMovePosY += DY;
    if (std::fabs(DY) < std::fabs(DX))
        DX = XAt(p.Y) - p.X;
    else if (std::fabs(DY) > std::fabs(DX))
        DY = YAt(p.X) - p.Y;
    // The touched point as it stands after this step; MoveOnLine starts from it on the next call.
    if (FOwner) {
        FOwner->FTouchPosX = p.X + DX;
        FOwner->FTouchPosY = p.Y + DY;
    }
}

void TFuehrungslinie::MoveOnLine(float &TouchX, float &TouchY, float &DX, float &DY) const
{
    // Steep lines take X from the new Y, the others Y from the new X, so the computed coordinate
    // never changes much faster than the given one. On a 45 degree line through the origin,
    // touched at (10, 10), DX = 3 gives DY = 3 whatever DY came in.
    if (FDrehung > 45 && FDrehung < 135)
        DX = XAt(TouchY + DY) - TouchX;
    else
        DY = YAt(TouchX + DX) - TouchY;
    // The touch point must advance by the corrected step, since the next call measures from it.
    TouchX += DX;
    TouchY += DY;
}

bool TFuehrungslinie::FeldEinfangen(
    TFeldBasis *Feld, bool CheckSnapPos, float &DX, float &DY, TTouchPos &TouchPos) const
{
    // DX and DY stay as they came whenever false is returned, so the caller can offer the same
    // step to the next line.
    TouchPos = tpNone;
    if (!Feld || !FaengtEin() || !FRgnCatch)
        return false;
    const TGPPointF frei = FOwner ? FOwner->Korrigiert(Feld->FMovePosX + DX, Feld->FMovePosY + DY)
                                  : TGPPointF {Feld->FMovePosX + DX, Feld->FMovePosY + DY};
    if (CheckSnapPos) {
        // The free position decides, not the field's own place: a held field lets go once the
        // mouse has carried the free position out of the band.
        if (!FRgnCatch->PointIsInside(FangGerundet(frei.X, frei.Y)))
            return false;
        // The correction is measured from where the snap point is now, because the step will be
        // applied to the field there.
        UpdateMovingPos(Feld, Feld->GetSnapPosX(), Feld->GetSnapPosY(), DX, DY);
        TouchPos = Feld->SnapPos();
        return true;
    }
    // The field tests its points from the origin 2 * left - FMovePosX: handed the free position
    // that way, it tests where the mouse would have put it.
    const TGPRectF r = Feld->RotBounds();
    // The left edge as it would be at the free position. With FMovePosX 50, DX 4, snap point 48
    // and left edge 40 this is 46; FMovePosX is then set to 80 - 46 = 34, from which the field
    // computes 80 - 34 = 46 again.
    const float freiLinks = Feld->FMovePosX + DX - Feld->GetSnapPosX() + r.X;
    const float freiOben = Feld->FMovePosY + DY - Feld->GetSnapPosY() + r.Y;
    const float moveX = Feld->FMovePosX, moveY = Feld->FMovePosY;
    Feld->FMovePosX = 2 * r.X - freiLinks;
    Feld->FMovePosY = 2 * r.Y - freiOben;
    TouchPos = Feld->LineIsTouched(*FRgnCatch, FLineType);
    // Restored before either exit, as UpdateMovingPos adds the step to the true values.
    Feld->FMovePosX = moveX;
    Feld->FMovePosY = moveY;
    if (TouchPos == tpNone)
        return false;
    // Columns 0, 1 and 2 become the left edge, the middle and the right edge: column 1 of a field
    // 80 wide lies 40 from its left.
    const float x = r.X + r.Width * float(FangSpalte(TouchPos)) / 2;
    const float y = r.Y + r.Height * float(FangZeile(TouchPos)) / 2;
    UpdateMovingPos(Feld, x, y, DX, DY);
    return true;
}

// ----- the list -----

TGPPointF TFuehrungslinien::Korrigiert(float X, float Y) const
{
    if (const TLayoutBereich *bereich = AktBereich())
        return bereich->UpdateMousePos(X, Y);
    return {X, Y};
}

void TFuehrungslinien::Repaint() const
{
    const auto &hooks = FuehrungslinienHooks();
    if (hooks.Repaint)
        hooks.Repaint();
    else if (FPreview)
        FPreview->LayoutUpdate();
}

void TFuehrungslinien::SetCursorNr(int32_t CursorNr)
{
    // Noted even when a hook shows the cursor, because Cursor() falls back to this value if no
    // CursorNr hook is set.
    FCursor = CursorNr;
    const auto &hooks = FuehrungslinienHooks();
    if (hooks.SetCursor)
        hooks.SetCursor(CursorNr);
    else if (FPreview)
        FPreview->SetCursor(CursorNr == crFLDefault ? QCursor(Qt::ArrowCursor)
                                                    : ScreenCursor(CursorNr));
}

// More than display: Touched and DragStep choose what a drag does from this number.
int32_t TFuehrungslinien::Cursor() const
{
    const auto &hooks = FuehrungslinienHooks();
    return hooks.CursorNr ? hooks.CursorNr() : FCursor;
}

// Chooses the active line that Touched works on; the first hit in list order wins. Without a hit
// the active line is dropped.
bool TFuehrungslinien::IsHitLinie(float X, float Y)
{
    if (!FSichtbar)
        return false;
    const TGPPointF p = Korrigiert(X, Y);
    for (const auto &linie : FLinien)
        if (linie->IsHitLinie(p.X, p.Y)) {
            linie->ShowHint();
            // Repainting only on a change keeps mouse moves along one line from redrawing each
            // time.
            const bool anders = FAktLinie != linie.get();
            FAktLinie = linie.get();
            if (anders)
                Repaint();
            // FLastPos serves the stepwise moves of diagonal lines, FDelta the others. A
            // horizontal line at Y 100 grabbed at 102 has FDeltaY = 2, so the mouse at 110 puts it
            // at 108 and it does not jump to the mouse.
            FLastPosX = p.X;
            FLastPosY = p.Y;
            FDeltaX = p.X - linie->FDrehPosX;
            FDeltaY = p.Y - linie->FDrehPosY;
            return true;
        }
    if (FAktLinie) {
        FAktLinie = nullptr;
        Repaint();
    }
    return false;
}

// Needs an active line and a position already passed through Korrigiert; Touched sees to both.
bool TFuehrungslinien::DragStep(float X, float Y)
{
    TFuehrungslinie *linie = FAktLinie;
    if (FRotating) {
        const double dx = double(X) - linie->FDrehPosX, dy = double(Y) - linie->FDrehPosY;
        // The angle from the rotation point to the mouse: dx = 10 and dy = 10 give 45 degrees.
        linie->SetDrehung(float(std::atan2(dy, dx) * 180 / M_PI));
    } else if (FPointMoving) {
        // The rotation point slides along the line.
        if (linie->FLineType == ltHorizontal) {
            linie->SetDrehPosX(X);
        } else if (linie->FLineType == ltDiagonal && linie->FDrehung >= -45
                   && linie->FDrehung <= 45) {
            linie->SetDrehPos(X,
                              float(linie->FDrehPosY + (X - linie->FDrehPosX) * linie->FTangenz));
        } else {
            float x = linie->FDrehPosX;
            if (linie->FLineType == ltDiagonal)
                x = float(x + (Y - linie->FDrehPosY) / linie->FTangenz);
            linie->SetDrehPos(x, Y);
        }
    } else if (FLineMoving) {
        // With this cursor the line follows the mouse in both directions, whatever its type.
        if (Cursor() == crFLVerschieben)
            linie->SetDrehPos(X - FDeltaX, Y - FDeltaY);
        else if (linie->FLineType == ltHorizontal)
            linie->SetDrehPosY(Y - FDeltaY);
        else if (linie->FLineType == ltVertikal)
            linie->SetDrehPosX(X - FDeltaX);
        else {
            // MoveLine takes increments, so the last position must be renewed each time or the
            // same distance would be applied again.
            linie->MoveLine(X - FLastPosX, Y - FLastPosY);
            FLastPosX = X;
            FLastPosY = Y;
        }
    }
    linie->UpdatePosition(FOutRect);
    SetStatusText(QStringLiteral("~") + FAktion + QStringLiteral("~: ") + linie->GetBezeichnung());
    Repaint();
    return true;
}

// A running drag goes straight to DragStep without another hit test, so the line is not lost when
// the mouse runs ahead of it. Otherwise a hit with the left button starts a drag, and a hit
// without it only sets the cursor.
bool TFuehrungslinien::Touched(int32_t SeitenNr, TShiftState Shift, float X, float Y)
{
    if (!FSichtbar || !FAktLinie)
        return false;
    const TGPPointF p = Korrigiert(X, Y);
    if (FRotating || FPointMoving || FLineMoving)
        return DragStep(p.X, p.Y);
    FIsTouched = FAktLinie->Touched(Shift, p.X, p.Y);
    if (!FIsTouched || !Shift.testFlag(ssLeft))
        return FIsTouched;
    // The rotating cursor is asked first, so it takes precedence over Ctrl.
    if (Cursor() == crFLDrehen) {
        FRotating = true;
        FAktion = QStringLiteral("Rotieren");
    } else if (Shift.testFlag(ssCtrl)) {
        FPointMoving = true;
        FAktion = QStringLiteral("Drehpunkt verschieben");
    } else {
        FLineMoving = true;
        FAktion = FAktLinie->FLineType == ltHorizontal ? QStringLiteral("Vertikal verschieben")
            : FAktLinie->FLineType == ltVertikal       ? QStringLiteral("Horizontal verschieben")
                                                       : QStringLiteral("Linie verschieben");
    }
    const auto &hooks = FuehrungslinienHooks();
    // Must come before the first change, so that the hook still sees the line in its old state.
    if (hooks.AddUndoGuidelineChanged)
        hooks.AddUndoGuidelineChanged(FAktion, SeitenNr, *FAktLinie);
    if (hooks.StartLineMoving)
        hooks.StartLineMoving();
    // A moved rotation point goes to the mouse with the click itself; turning and line moves wait
    // for the next call.
    if (FPointMoving)
        return DragStep(p.X, p.Y);
    FAktLinie->UpdatePosition(FOutRect);
    SetStatusText(QStringLiteral("~") + FAktion + QStringLiteral("~: ")
                  + FAktLinie->GetBezeichnung());
    Repaint();
    return true;
}

bool TFuehrungslinien::EndMoving()
{
    if (!FAktLinie || !(FRotating || FPointMoving || FLineMoving))
        return false;
    FRotating = FPointMoving = FLineMoving = false;
    if (const auto &hooks = FuehrungslinienHooks(); hooks.EndLineMoving)
        hooks.EndLineMoving();
    FAktLinie->ShowHint();
    return true;
}

bool TFuehrungslinien::ShiftKeyDown()
{
    if (!FSichtbar || !FAktLinie)
        return false;
    // Changes only the cursor: a drag already begun keeps its kind, which is held in the flags.
    // crFLVerschieben is left alone because DragStep reads it.
    if (FIsTouched && Cursor() != crFLVerschieben)
        SetCursorNr(crFLDrehen);
    return true;
}

bool TFuehrungslinien::ShiftKeyUp()
{
    if (!FSichtbar || !FAktLinie)
        return false;
    if (FIsTouched && Cursor() != crFLVerschieben)
        SetCursorNr(FAktLinie->FLineType == ltHorizontal     ? crFLHorizontal
                        : FAktLinie->FLineType == ltVertikal ? crFLVertikal
                                                             : crFLDiagonal);
    return true;
}

TFuehrungslinie *TFuehrungslinien::CreateNewLine(int32_t SeitenNr, float Drehung, float X, float Y)
{
    const TGPPointF p = Korrigiert(X, Y);
    // The list takes ownership; FAktLinie and the returned pointer only borrow the line.
    FAktLinie = AddLinie(std::make_unique<TFuehrungslinie>(this, Drehung, p.X, p.Y));
    FAktLinie->UpdatePosition(FOutRect);
    FAktLinie->ShowHint();
    const auto &hooks = FuehrungslinienHooks();
    if (hooks.AddUndoGuidelineNew)
        hooks.AddUndoGuidelineNew(SeitenNr, *FAktLinie);
    Repaint();
    if (hooks.LayoutChanged)
        hooks.LayoutChanged();
    return FAktLinie;
}

bool TFuehrungslinien::DeleteAktLinie(int32_t SeitenNr)
{
    if (!FAktLinie)
        return false;
    const auto &hooks = FuehrungslinienHooks();
    // The hook takes the line by reference, so it has to run before DelLinie. The drag flags are
    // cleared as well, so that no drag outlives its line.
    if (hooks.AddUndoGuidelineDeleted)
        hooks.AddUndoGuidelineDeleted(SeitenNr, *FAktLinie);
    FRotating = FPointMoving = FLineMoving = FIsTouched = false;
    DelLinie(FAktLinie);
    Repaint();
    SetStatusText(FangKeineAuswahl());
    if (hooks.LayoutChanged)
        hooks.LayoutChanged();
    return true;
}

// To be called before a field is moved: FeldEinfangen refuses lines without a region. The bands
// are built here once and not per mouse step, so they keep the FOutRect and FFangDelta of this
// moment.
void TFuehrungslinien::StartObjMoving()
{
    if (FSichtbar && FEinfangen)
        for (const auto &linie : FLinien)
            linie->CreateRgnCatch(FOutRect, FFangDelta);
    FTouchPos = tpNone;
    FTouchedDLine = nullptr;
}

void TFuehrungslinien::EndObjMoving()
{
    for (const auto &linie : FLinien)
        linie->ClearRgnCatch();
    FTouchedDLine = FTouchedHLine = FTouchedVLine = nullptr;
}

// False means DX and DY are untouched and the caller has to deal with the step. True does not mean
// that a line holds the field: directions left free are settled here too, by the grid or by the
// free position.
bool TFuehrungslinien::FeldEinfangen(TFeldBasis *Feld, float &DX, float &DY, bool ShiftKey)
{
    FTouchedHLine = FTouchedVLine = nullptr;
    if (!Feld || !FSichtbar || !FEinfangen || FLinien.empty())
        return false;
    // Shift releases a diagonal line and skips all diagonals; vertical and horizontal lines still
    // capture.
    if (ShiftKey) {
        FTouchedDLine = nullptr;
        FTouchPos = tpNone;
    } else {
        // Once caught by a diagonal line the field slides along it without further tests, until
        // Shift or a new or ended move clears the pointer.
        if (FTouchedDLine) {
            FTouchedDLine->MoveOnLine(FTouchPosX, FTouchPosY, DX, DY);
            return true;
        }
        for (const auto &linie : FLinien) {
            TTouchPos pos;
            if (linie->FLineType == ltDiagonal
                && linie->FeldEinfangen(Feld, FObjRastPunkt, DX, DY, pos)) {
                FTouchedDLine = linie.get();
                FTouchPos = pos;
                return true;
            }
        }
    }
    // The two passes are independent, since a vertical line corrects only X and a horizontal one
    // only Y; a field can therefore be held at a crossing. In each pass the first line that
    // captures wins.
    TTouchPos posV = tpNone, posH = tpNone;
    for (const auto &linie : FLinien)
        if (linie->FLineType == ltVertikal
            && linie->FeldEinfangen(Feld, FObjRastPunkt, DX, DY, posV)) {
            FTouchedVLine = linie.get();
            break;
        }
    for (const auto &linie : FLinien)
        if (linie->FLineType == ltHorizontal
            && linie->FeldEinfangen(Feld, FObjRastPunkt, DX, DY, posH)) {
            FTouchedHLine = linie.get();
            break;
        }
    if (FTouchedVLine && FTouchedHLine)
        FTouchPos = TTouchPos(int32_t(tpTopLeft) + 3 * FangZeile(posH) + FangSpalte(posV));
    else
        FTouchPos = FTouchedVLine ? posV : FTouchedHLine ? posH : tpNone;
    // A direction no line holds follows the free position, through the grid when it acts.
    const TGitter *gitter = AktGitter();
    const bool gitterFaengt = gitter && gitter->ZeigeSnapPos();
    // Brings the field all the way to the free position, including what it lagged behind while
    // held: movePos 50, delta 4 and snapPos 48 give a step of 6 and a movePos of 54.
    const auto folgen = [&](float &movePos, float snapPos, float &delta) {
        const float frei = movePos + delta;
        delta = frei - snapPos;
        movePos = frei;
    };
    // Only for an axis no line holds; UpdateMovingPos has already advanced FMovePos on a held one,
    // and a second advance would count the step twice.
    if (!FTouchedVLine) {
        if (gitterFaengt)
            gitter->FeldEinfangenHorz(Feld, DX);
        else
            folgen(Feld->FMovePosX, Feld->GetSnapPosX(), DX);
    }
    if (!FTouchedHLine) {
        if (gitterFaengt)
            gitter->FeldEinfangenVert(Feld, DY);
        else
            folgen(Feld->FMovePosY, Feld->GetSnapPosY(), DY);
    }
    return true;
}

} // namespace opv
