/*
 * Keeps a field's position, size and rotation consistent, and offers hit testing, alignment and
 * snapping on top of them. The stored state is an anchor with an offset and a size; CalcRects
 * turns it into FWinRect, the turned corners in FRotRect and their upright bounds in FRotBounds.
 * Dragging runs the other way: ChangePos and ChangeSize alter rects and offsets step by step, then
 * EndChanging tidies the result and derives the offsets from it. Alignment and snapping mostly
 * read FRotBounds, so it has to be refreshed after each change to the rects.
 */
#include "base/Rounding.h"
#include "base/SortList.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "document/LayoutBasis.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace opv {

namespace {

TGPRectF InnerRectOf(const TLayoutBereich *Bereich)
{
    return Bereich->GetInnerRect();
}

} // namespace

TLayoutBasisSeite *TFeldBasis::Seite() const
{
    return FBereich ? FBereich->Seite() : nullptr;
}

// ----- anchoring -----

const TStrings &RelXPosNamen()
{
    // Built once on the first call and then shared. Each entry carries its enum value in the
    // object pointer, which is a number to cast back and must not be dereferenced or freed.
    static const TStrings namen = [] {
        TStrings liste;
        const std::pair<const char16_t *, TRelXPos> eintraege[] = {
            {u"von der linken Rand-Markierung", rxpRahmenLinks},
            {u"von der Mitte der Rand-Markierung", rxpRahmenMitte},
            {u"von der rechten Rand-Markierung", rxpRahmenRechts},
            {u"Absolute Position im Bereich", rxpAbsolut},
        };
        for (const auto &[text, wert] : eintraege)
            liste.AddObject(QString::fromUtf16(text),
                            reinterpret_cast<void *>(static_cast<intptr_t>(wert)));
        return liste;
    }();
    return namen;
}

const TStrings &RelYPosNamen()
{
    static const TStrings namen = [] {
        TStrings liste;
        const std::pair<const char16_t *, TRelYpos> eintraege[] = {
            {u"von der oberen Rand-Markierung", rypRahmenOben},
            {u"von der Mitte der Rand-Markierung", rypRahmenMitte},
            {u"von der unteren Rand-Markierung", rypRahmenUnten},
            {u"Absolute Position im Bereich", rypAbsolut},
        };
        for (const auto &[text, wert] : eintraege)
            liste.AddObject(QString::fromUtf16(text),
                            reinterpret_cast<void *>(static_cast<intptr_t>(wert)));
        return liste;
    }();
    return namen;
}

float RelXPosToAbsPosX(
    TRelXPos RelXPos, const TGPRectF &R, const TGPRectF &I, float Width, float PosX)
{
    switch (RelXPos) {
    case rxpRahmenLinks:
        return I.X + PosX;
    case rxpRahmenMitte:
        return I.X + (I.Width - Width) / 2 + PosX;
    case rxpRahmenRechts:
        return I.X + I.Width - Width - PosX;
    default:
        return R.X + PosX;
    }
}

float RelYPosToAbsPosY(
    TRelYpos RelYPos, const TGPRectF &R, const TGPRectF &I, float Height, float PosY)
{
    switch (RelYPos) {
    case rypRahmenOben:
        return I.Y + PosY;
    case rypRahmenMitte:
        return I.Y + (I.Height - Height) / 2 + PosY;
    case rypRahmenUnten:
        return I.Y + I.Height - Height - PosY;
    default:
        return R.Y + PosY;
    }
}

// Solves the formulas of RelXPosToAbsPosX for the offset, given the same rects and width. In the
// example there, X 650 with the right anchor gives 900 - (650 + 200) = 50 again. Both switches
// must be changed together, or a field would jump when its offset is derived anew.
float AbsPosXToRelXPos(TRelXPos RelXPos, const TGPRectF &R, const TGPRectF &I, float Width, float X)
{
    switch (RelXPos) {
    case rxpRahmenLinks:
        return X - I.X;
    case rxpRahmenMitte:
        return X - (I.X + (I.Width - Width) / 2);
    case rxpRahmenRechts:
        return I.X + I.Width - (X + Width);
    default:
        return X - R.X;
    }
}

float AbsPosYToRelYPos(
    TRelYpos RelYPos, const TGPRectF &R, const TGPRectF &I, float Height, float Y)
{
    switch (RelYPos) {
    case rypRahmenOben:
        return Y - I.Y;
    case rypRahmenMitte:
        return Y - (I.Y + (I.Height - Height) / 2);
    case rypRahmenUnten:
        return I.Y + I.Height - (Y + Height);
    default:
        return Y - R.Y;
    }
}

// This and the three conversions below dereference FBereich unchecked, so callers must test it
// first.
float TFeldBasis::RelXPosToAbsPosX(const TGPRectF &R, float Width) const
{
    return opv::RelXPosToAbsPosX(FRelXPos, R, InnerRectOf(FBereich), Width, FPosX);
}

float TFeldBasis::RelYPosToAbsPosY(const TGPRectF &R, float Height) const
{
    return opv::RelYPosToAbsPosY(FRelYPos, R, InnerRectOf(FBereich), Height, FPosY);
}

float TFeldBasis::AbsPosXToRelXPos(const TGPRectF &R, float X, float Width) const
{
    return opv::AbsPosXToRelXPos(FRelXPos, R, InnerRectOf(FBereich), Width, X);
}

float TFeldBasis::AbsPosYToRelYPos(const TGPRectF &R, float Y, float Height) const
{
    return opv::AbsPosYToRelYPos(FRelYPos, R, InnerRectOf(FBereich), Height, Y);
}

float TFeldBasis::AbsPosX() const
{
    return FBereich ? RelXPosToAbsPosX(FBereich->FBereichRect, GetWidth()) : FPosX;
}

float TFeldBasis::AbsPosY() const
{
    return FBereich ? RelYPosToAbsPosY(FBereich->FBereichRect, GetHeight()) : FPosY;
}

void TFeldBasis::SetAbsPosX(float Value)
{
    // GetWidth has to be the width in force, because the middle and right anchors depend on it.
    FPosX = FBereich ? AbsPosXToRelXPos(FBereich->FPaintRect, Value, GetWidth()) : Value;
    CalcRects();
    UpdateInspektorNode();
}

void TFeldBasis::SetAbsPosY(float Value)
{
    FPosY = FBereich ? AbsPosYToRelYPos(FBereich->FPaintRect, Value, GetHeight()) : Value;
    CalcRects();
    UpdateInspektorNode();
}

float TFeldBasis::GetWidth() const
{
    // With automatic width the area is asked directly, since FWidth only catches up at the next
    // CalcRects.
    return FAutoWidth && FBereich ? InnerRectOf(FBereich).Width : FWidth;
}

float TFeldBasis::GetHeight() const
{
    return FAutoHeight && FBereich ? InnerRectOf(FBereich).Height : FHeight;
}

// ----- setters -----

void TFeldBasis::SetPosX(float Value)
{
    if (Value == FPosX)
        return;
    FPosX = Value;
    CalcRects();
    UpdateInspektorNode();
}

void TFeldBasis::SetPosY(float Value)
{
    if (Value == FPosY)
        return;
    FPosY = Value;
    CalcRects();
    UpdateInspektorNode();
}

void TFeldBasis::SetWidth(float Value)
{
    if (Value == FWidth)
        return;
    FWidth = Value;
    // Both sides must be equal before CalcRects runs, as it builds the rects from FWidth and
    // FHeight.
    if (FGleichseitig)
        FHeight = Value;
    CalcRects();
    UpdateInspektorNode();
    ResetPaths();
}

void TFeldBasis::SetHeight(float Value)
{
    if (Value == FHeight)
        return;
    FHeight = Value;
    if (FGleichseitig)
        FWidth = Value;
    CalcRects();
    UpdateInspektorNode();
    ResetPaths();
}

void TFeldBasis::SetRelXPos(TRelXPos Value)
{
    if (Value == FRelXPos)
        return;
    // The offset keeps its number and is from now on read against the new anchor. The rects are
    // not touched here; they follow at the next CalcRects.
    FRelXPos = Value;
    UpdateInspektorNode();
}

void TFeldBasis::SetRelYPos(TRelYpos Value)
{
    if (Value == FRelYPos)
        return;
    FRelYPos = Value;
    UpdateInspektorNode();
}

void TFeldBasis::SetBereich(TLayoutBereich *Value)
{
    if (Value == FBereich)
        return;
    FBereich = Value;
    UpdateInspektorNode();
}

void TFeldBasis::SetSelected(bool Value)
{
    FSelected = Value;
    if (Value)
        FShowRotMarks = false;
}

// ----- rotation -----

void TFeldBasis::SetRotate(double Value)
{
    // Value is in radians, FAngle in degrees with the opposite sign. A quarter turn gives -90;
    // three quarters give -270, which becomes 90.
    FRotate = Value;
    FSin = std::sin(Value);
    FCos = std::cos(Value);
    double degrees = -Value * 180 / M_PI;
    if (degrees < -180)
        degrees += 360;
    FAngle = float(degrees);
    FRotated = Value != 0;
    // CalcRects returns early for a field without an area, so the corners are turned here as well.
    UpdateRotation();
    // Bounds and hit region must follow at once, or hits and alignment use the old turn.
    CalcRects();
    ResetPaths();
    ResetTextChars();
    FreeShowBitmap();
}

float TFeldBasis::FldAngle() const
{
    // Undoes the conversion in SetFldAngle: 90 is stored as minus half pi and comes back as 90.
    // One full turn is added or taken off at most.
    double degrees = -FRotate * 180 / M_PI;
    if (degrees > 180)
        degrees -= 360;
    else if (degrees < -180)
        degrees += 360;
    return float(degrees);
}

void TFeldBasis::SetFldAngle(float Value)
{
    if (Value == FOldAngle)
        return;
    FOldAngle = Value;
    SetRotate(-double(Value) * M_PI / 180);
}

void TFeldBasis::CalcCenter()
{
    FCenter = {FWinRect.X + FWinRect.Width / 2, FWinRect.Y + FWinRect.Height / 2};
}

void TFeldBasis::CalcCorners()
{
    // Right and bottom are built from the rounded size, so the whole-number size does not vary
    // with the position. X 10.4 and width 20.4 give 10 and 30, whereas rounding the right edge
    // itself would give 31. The order of the corners, clockwise from top-left, is relied on by
    // CornerSides and EndChanging.
    const int32_t left = RoundInt(FWinRect.X);
    const int32_t top = RoundInt(FWinRect.Y);
    const int32_t right = left + RoundInt(FWinRect.Width);
    const int32_t bottom = top + RoundInt(FWinRect.Height);
    FRotRect = {TGPPoint {left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// Turns FRotRect in place about FCenter, so a second call would turn it further; CalcCorners must
// run before each call. With y pointing down, a quarter turn takes a point 10 to the right of the
// centre to 10 below it.
void TFeldBasis::RotateCorners()
{
    const double cx = FCenter.X;
    const double cy = FCenter.Y;
    for (TGPPoint &p : FRotRect) {
        const double dx = p.X - cx;
        const double dy = p.Y - cy;
        p = {RoundInt(cx + FCos * dx - FSin * dy), RoundInt(cy + FSin * dx + FCos * dy)};
    }
}

void TFeldBasis::UpdateRotation()
{
    if (!FRotated)
        return;
    CalcCorners();
    CalcCenter();
    RotateCorners();
}

TGPRectF TFeldBasis::GetBounds() const
{
    if (!FRotated)
        return FWinRect;
    // The box around the turned corners: a field of 100 by 50 turned by 90 degrees has bounds of
    // 50 by 100. These are whole numbers, unlike the bounds of an unturned field.
    int32_t minX = FRotRect[0].X, maxX = minX, minY = FRotRect[0].Y, maxY = minY;
    for (const TGPPoint &p : FRotRect) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    return {float(minX), float(minY), float(maxX - minX), float(maxY - minY)};
}

void TFeldBasis::CalcRects()
{
    if (!FBereich)
        return;
    // Dropped first, so that a field which is no longer turned does not keep its old hit region.
    FRotRegion.reset();
    const TGPRectF I = InnerRectOf(FBereich);
    // Automatic sizes have to be settled before the position, because the middle and right anchors
    // need the size.
    if (FAutoHeight)
        FHeight = I.Height;
    if (FAutoWidth)
        FWidth = I.Width;
    const float x = RelXPosToAbsPosX(FBereich->FPaintRect, FWidth);
    const float y = RelYPosToAbsPosY(FBereich->FPaintRect, FHeight);
    FWinRect = FOrgRect = {x, y, FWidth, FHeight};
    CalcCenter();
    if (FCanRotate) {
        CalcCorners();
        if (FRotated) {
            RotateCorners();
            FRotRegion = TRegion::CreatePolygon(FRotRect, FillModeWinding);
        }
    }
    // Comes last, as GetBounds reads either FWinRect or the corners just turned.
    FRotBounds = GetBounds();
}

void TFeldBasis::CalcRelRect()
{
    // Fields in a group keep the rects they have; recomputing them from their own anchor could
    // move them.
    if (!FGruppe)
        CalcRects();
    // Shifts the origin to the centre, as painting expects. A field of 200 by 100 becomes {-100,
    // -50, 200, 100}.
    FRelRect = {FWinRect.X - FCenter.X, FWinRect.Y - FCenter.Y, FWinRect.Width, FWinRect.Height};
}

// Sets the rects only. Offsets and size stay as stored, so a later CalcRects within an area
// replaces what is set here.
void TFeldBasis::ChangeWinRect(float X, float Y, float W, float H)
{
    FWinRect = FOrgRect = {X, Y, W, H};
    FRotBounds = GetBounds();
    ResetTextChars();
    ResetPaths();
}

bool TFeldBasis::IsHit(float X, float Y, const TLayoutBereich *Area) const
{
    // A null Area accepts a field of whichever area.
    if (Area && FBereich != Area)
        return false;
    // A turned field is tested against its polygon at rounded coordinates, others against the
    // plain rectangle with all four edges included.
    if (FRotated && FRotRegion)
        return FRotRegion->PointIsInside(RoundInt(X), RoundInt(Y));
    return X >= FWinRect.X && X <= FWinRect.X + FWinRect.Width && Y >= FWinRect.Y
        && Y <= FWinRect.Y + FWinRect.Height;
}

// ----- alignment -----

float TFeldBasis::GetAlignLeft() const
{
    // The edge getters use the bounds of the turned outline, so a turned field lines up by what is
    // visible of it.
    return FRotBounds.X;
}
float TFeldBasis::GetAlignTop() const
{
    return FRotBounds.Y;
}
float TFeldBasis::GetAlignRight() const
{
    return FRotBounds.X + FRotBounds.Width;
}
float TFeldBasis::GetAlignBottom() const
{
    return FRotBounds.Y + FRotBounds.Height;
}
float TFeldBasis::GetAlignWidth() const
{
    return FRotBounds.Width;
}
float TFeldBasis::GetAlignHeight() const
{
    return FRotBounds.Height;
}
float TFeldBasis::GetAlignCenterH() const
{
    // The unturned rectangle is enough here, because turning about the centre leaves the centre in
    // place.
    return AbsPosX() + FWidth / 2;
}
float TFeldBasis::GetAlignCenterV() const
{
    return AbsPosY() + FHeight / 2;
}

void TFeldBasis::SetAlignLeft(float Value)
{
    // Value is meant for the visible edge, but SetAbsPosX places the unturned one. With 100 by 50
    // turned by 90 degrees the visible left edge lies 25 further right, so aligning to 0 places
    // the unturned edge at -25.
    if (FRotated)
        Value -= FRotBounds.X - FWinRect.X;
    SetAbsPosX(Value);
}

void TFeldBasis::SetAlignTop(float Value)
{
    if (FRotated)
        Value -= FRotBounds.Y - FWinRect.Y;
    SetAbsPosY(Value);
}

void TFeldBasis::SetAlignRight(float Value)
{
    // The same shift for the right edge: in that example the visible edge lies 25 left of the
    // unturned one, so Value grows by 25 before the width is taken off.
    if (FRotated)
        Value -= (FRotBounds.X + FRotBounds.Width) - (FWinRect.X + FWinRect.Width);
    SetAbsPosX(Value - FWidth);
}

void TFeldBasis::SetAlignBottom(float Value)
{
    if (FRotated)
        Value -= (FRotBounds.Y + FRotBounds.Height) - (FWinRect.Y + FWinRect.Height);
    SetAbsPosY(Value - FHeight);
}

void TFeldBasis::SetAlignCenterH(float Value)
{
    SetAbsPosX(Value - FWidth / 2);
}

void TFeldBasis::SetAlignCenterV(float Value)
{
    SetAbsPosY(Value - FHeight / 2);
}

namespace {

// The sides a corner drags: top-left, top-right, bottom-right, bottom-left.
TSizeTypeSet CornerSides(size_t Corner)
{
    switch (Corner) {
    case 0:
        return {stLeft, stTop};
    case 1:
        return {stTop, stRight};
    case 2:
        return {stRight, stBottom};
    default:
        return {stLeft, stBottom};
    }
}

} // namespace

void TFeldBasis::SetAlignWidth(float Value)
{
    if (!FRotated) {
        SetWidth(Value);
        return;
    }
    // Looks for the rightmost corner; on a tie the lower index stays.
    size_t corner = 0;
    for (size_t i = 1; i < FRotRect.size(); ++i)
        if (FRotRect[i].X > FRotRect[corner].X)
            corner = i;
    ChangeSize(CornerSides(corner), false, Value - FRotBounds.Width, 0);
    EndChanging();
}

void TFeldBasis::SetAlignHeight(float Value)
{
    if (!FRotated) {
        SetHeight(Value);
        return;
    }
    size_t corner = 0;
    for (size_t i = 1; i < FRotRect.size(); ++i)
        if (FRotRect[i].Y > FRotRect[corner].Y)
            corner = i;
    ChangeSize(CornerSides(corner), false, 0, Value - FRotBounds.Height);
    EndChanging();
}

void TFeldBasis::AdjustInnerRect(TGPRectF &Rect) const
{
    // The margin comes off on both sides: width 20 with FAbstand 5 leaves 10. A field narrower
    // than two margins gets a negative width.
    Rect = {Rect.X + FAbstand, Rect.Y + FAbstand, Rect.Width - 2 * FAbstand,
            Rect.Height - 2 * FAbstand};
}

// ----- moving and sizing -----

void TFeldBasis::ChangePos(bool CanFlip, float DeltaX, float DeltaY)
{
    if (DeltaX == 0 && DeltaY == 0)
        return;
    FChanging = true;
    // A field shown upside down moves against the mouse in its own frame.
    const float sign = CanFlip && FBereich && FBereich->FFlipShow ? -1 : 1;
    // An offset from the right marker counts inwards, so moving right by 10 lowers it by 10. This
    // value is provisional: within an area, EndChanging derives it again from FWinRect.
    FPosX += sign * (FRelXPos == rxpRahmenRechts ? -DeltaX : DeltaX);
    FPosY += sign * (FRelYPos == rypRahmenUnten ? -DeltaY : DeltaY);
    FOrgRect.X += DeltaX;
    FOrgRect.Y += DeltaY;
    FWinRect.X += DeltaX;
    FWinRect.Y += DeltaY;
    // The corners must be renewed before GetBounds, which reads them for a turned field.
    UpdateRotation();
    FRotBounds = GetBounds();
    if (DeltaX != 0)
        FMovePosX = GetSnapPosX();
    if (DeltaY != 0)
        FMovePosY = GetSnapPosY();
    UpdateInspektorNode();
}

void TFeldBasis::ChangeSize(TSizeTypeSet SizeType, bool /*CanFlip*/, float DeltaX, float DeltaY)
{
    if (DeltaX == 0 && DeltaY == 0)
        return;
    FChanging = true;
    if (FRotated) {
        // Turns the mouse movement into the field's own frame, where width and height are
        // measured. At a quarter turn the field's right side points down, so a downward movement
        // of 10 becomes a DeltaX of 10.
        const double t = -FRotate;
        const double dx = DeltaX * std::cos(t) - DeltaY * std::sin(t);
        const double dy = DeltaX * std::sin(t) + DeltaY * std::cos(t);
        DeltaX = float(dx);
        DeltaY = float(dy);
    }
    const TGPRectF R = FBereich ? FBereich->FPaintRect : TGPRectF {};
    // Taken with the old size, before the sides change, so that the side not being dragged can
    // stay where it is.
    float x = FBereich ? RelXPosToAbsPosX(R, FWidth) : FPosX;
    float y = FBereich ? RelYPosToAbsPosY(R, FHeight) : FPosY;
    if (DeltaX != 0) {
        if (SizeType.Contains(stLeft)) {
            // Width and left edge change by opposite amounts, which keeps the right edge in place.
            // The width may turn negative when the edge is dragged past the other; EndChanging
            // sorts that out.
            FWidth -= DeltaX;
            x += DeltaX;
            if (FBereich)
                FPosX = AbsPosXToRelXPos(R, x, FWidth);
        } else if (SizeType.Contains(stRight)) {
            FWidth += DeltaX;
            // Only these two anchors depend on the width. With a right marker at 1000 and x at
            // 700, growing from 200 to 250 lowers the offset from 100 to 50, and the left edge
            // stays.
            if (FBereich && (FRelXPos == rxpRahmenMitte || FRelXPos == rxpRahmenRechts))
                FPosX = AbsPosXToRelXPos(R, x, FWidth);
        }
        // A width set by hand must end the automatic one, or CalcRects would put the area's width
        // back.
        FAutoWidth = false;
    }
    if (DeltaY != 0) {
        if (SizeType.Contains(stTop)) {
            FHeight -= DeltaY;
            y += DeltaY;
            if (FBereich)
                FPosY = AbsPosYToRelYPos(R, y, FHeight);
        } else if (SizeType.Contains(stBottom)) {
            FHeight += DeltaY;
            if (FBereich && (FRelYPos == rypRahmenMitte || FRelYPos == rypRahmenUnten))
                FPosY = AbsPosYToRelYPos(R, y, FHeight);
        }
        FAutoHeight = false;
    }
    if (FRotated) {
        // The outline shown while sizing is the previous step's, turned about the old centre.
        CalcCorners();
        RotateCorners();
    }
    FWinRect = FOrgRect = {x, y, FWidth, FHeight};
    FRotBounds = GetBounds();
    ResetTextChars();
    ResetPaths();
    UpdateInspektorNode();
    // Tells EndChanging that the size needs tidying too, not just the position.
    FSizeChanged = true;
    if (FGruppe)
        FreeShowBitmap();
}

void TFeldBasis::EndChanging(bool /*DoOffset*/)
{
    // Does nothing unless ChangePos or ChangeSize has made a change since the last call.
    if (!FChanging)
        return;
    FChanging = false;
    bool recompute = false;
    const auto placeInArea = [&] {
        if (!FBereich)
            return;
        // The corrected rectangle is turned back into offsets, so that CalcRects arrives at the
        // same place.
        FWinRect = FBereich->CorrectFieldPos(FWinRect);
        FPosX = AbsPosXToRelXPos(FBereich->FPaintRect, FWinRect.X, FWinRect.Width);
        FPosY = AbsPosYToRelYPos(FBereich->FPaintRect, FWinRect.Y, FWinRect.Height);
    };
    if (!FSizeChanged) {
        placeInArea();
        recompute = true;
    } else {
        if (FRotated) {
            // The middle of the bounds is also the middle of the turned rectangle, whatever its
            // angle.
            const TGPRectF bounds = GetBounds();
            FCenter = {bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2};
            // Turn the corners back about the new centre, so the outline stays where it was shown.
            const double c = std::cos(-FRotate);
            const double s = std::sin(-FRotate);
            const auto back = [&](const TGPPoint &p) {
                const double dx = p.X - FCenter.X;
                const double dy = p.Y - FCenter.Y;
                return TGPPointF {float(FCenter.X + c * dx - s * dy),
                                  float(FCenter.Y + s * dx + c * dy)};
            };
            // Two opposite corners fix the unturned rectangle. For a quarter turn about 0, the
            // corners (25, -50) and (-25, 50) go back to (-50, -25) and (50, 25), a field of 100
            // by 50.
            const TGPPointF topLeft = back(FRotRect[0]);
            const TGPPointF bottomRight = back(FRotRect[2]);
            FWinRect = {topLeft.X, topLeft.Y, bottomRight.X - topLeft.X, bottomRight.Y - topLeft.Y};
            recompute = true;
        }
        // An edge dragged past its opposite leaves a negative size: X 300 with width -50 becomes X
        // 250 with width 50.
        if (FWinRect.Width < 0) {
            FWinRect.X += FWinRect.Width;
            FWinRect.Width = -FWinRect.Width;
        }
        if (FWinRect.Height < 0) {
            FWinRect.Y += FWinRect.Height;
            FWinRect.Height = -FWinRect.Height;
        }
        FWidth = FWinRect.Width;
        FHeight = FWinRect.Height;
        // Sides of 20 or less are replaced: 15 becomes 500 while FIstNeu is set and 10 otherwise,
        // while 21 stays. This precedes the equal-sides step, so a new field of 300 by 5 with
        // equal sides ends as 500 by 500.
        const float smallest = FIstNeu ? 500 : 10;
        if (FWidth <= 20) {
            FWidth = smallest;
            recompute = true;
        }
        if (FHeight <= 20) {
            FHeight = smallest;
            recompute = true;
        }
        if (FGleichseitig && FWidth != FHeight) {
            FWidth = FHeight = std::max(FWidth, FHeight);
            recompute = true;
        }
        // The final size must be in FWinRect before placeInArea, which uses it both to correct the
        // position and to derive the offsets.
        FWinRect.Width = FWidth;
        FWinRect.Height = FHeight;
        placeInArea();
        ResetPaths();
        ResetTextChars();
    }
    if (recompute)
        CalcRects();
    UpdateInspektorNode();
    FSizeChanged = false;
}

// ----- alignment to the area -----

void TFeldBasis::MoveLeft(bool)
{
    FRelXPos = rxpRahmenLinks;
    // Shifts the unturned rectangle so that the turned outline touches the marker. For 100 by 50
    // turned by 90 degrees the bounds are 50 wide, giving 25 - 50 = -25. Only the width of the
    // bounds counts, so the values from before the move will do.
    FPosX = FRotated ? FRotBounds.Width / 2 - FWidth / 2 : 0;
    CalcRects();
    SetLayoutGeaendert(true);
    UpdateInspektorNode();
}

void TFeldBasis::MoveRight(bool)
{
    FRelXPos = rxpRahmenRechts;
    // The same formula serves the right side, since this anchor counts inwards.
    FPosX = FRotated ? FRotBounds.Width / 2 - FWidth / 2 : 0;
    CalcRects();
    SetLayoutGeaendert(true);
    UpdateInspektorNode();
}

void TFeldBasis::MoveHCenter(bool)
{
    FRelXPos = rxpRahmenMitte;
    // No correction for a turn is needed, as the centre stays put when the field turns.
    FPosX = 0;
    CalcRects();
    SetLayoutGeaendert(true);
    UpdateInspektorNode();
}

void TFeldBasis::MoveTop(bool)
{
    FRelYPos = rypRahmenOben;
    FPosY = FRotated ? FRotBounds.Height / 2 - FHeight / 2 : 0;
    CalcRects();
    SetLayoutGeaendert(true);
    UpdateInspektorNode();
}

void TFeldBasis::MoveBottom(bool)
{
    FRelYPos = rypRahmenUnten;
    FPosY = FRotated ? FRotBounds.Height / 2 - FHeight / 2 : 0;
    CalcRects();
    SetLayoutGeaendert(true);
    UpdateInspektorNode();
}

void TFeldBasis::MoveVCenter(bool)
{
    FRelYPos = rypRahmenMitte;
    FPosY = 0;
    CalcRects();
    SetLayoutGeaendert(true);
    UpdateInspektorNode();
}

void TFeldBasis::SizeHAuto()
{
    FPosX = 0;
    // With this anchor and offset 0, a field as wide as the inner area covers it exactly.
    FRelXPos = rxpRahmenLinks;
    FAutoWidth = true;
    // The size follows the area at once, not first at the next painting.
    CalcRects();
    SetLayoutGeaendert(true);
    UpdateInspektorNode();
    FreeShowBitmap();
}

void TFeldBasis::SizeVAuto()
{
    FPosY = 0;
    FRelYPos = rypRahmenOben;
    FAutoHeight = true;
    CalcRects();
    SetLayoutGeaendert(true);
    UpdateInspektorNode();
    FreeShowBitmap();
}

void TFeldBasis::SizePageWidth(float Width)
{
    FPosX = 0;
    FRelXPos = rxpRahmenMitte;
    // Has to be cleared before SetWidth, whose CalcRects would otherwise replace the new width by
    // that of the area.
    FAutoWidth = false;
    SetWidth(Width);
    FreeShowBitmap();
}

void TFeldBasis::SizePageHeight(float Height)
{
    FPosY = 0;
    FRelYPos = rypRahmenMitte;
    FAutoHeight = false;
    SetHeight(Height);
    FreeShowBitmap();
}

// ----- snapping -----

float TFeldBasis::GetSnapPosX() const
{
    switch (FSnapHPos) {
    case shpCenter:
        return FRotBounds.X + FRotBounds.Width / 2;
    case shpRight:
        return FRotBounds.X + FRotBounds.Width;
    default:
        return FRotBounds.X;
    }
}

float TFeldBasis::GetSnapPosY() const
{
    switch (FSnapVPos) {
    case svpCenter:
        return FRotBounds.Y + FRotBounds.Height / 2;
    case svpBottom:
        return FRotBounds.Y + FRotBounds.Height;
    default:
        return FRotBounds.Y;
    }
}

TTouchPos TFeldBasis::SnapPos() const
{
    // Relies on the touch positions following one another in rows of three from tpTopLeft, and on
    // both snap values counting from 0. A vertical value of 1 and a horizontal one of 2 give
    // tpTopLeft + 5.
    return TTouchPos(int32_t(tpTopLeft) + 3 * int32_t(FSnapVPos) + int32_t(FSnapHPos));
}

void TFeldBasis::StartMoving()
{
    FMovePosX = GetSnapPosX();
    FMovePosY = GetSnapPosY();
}

// Takes the grabbed handle's point on the upright bounds as the reference; other hit areas leave
// the earlier reference unchanged.
void TFeldBasis::StartSizing(THitArea HitArea)
{
    const float L = FRotBounds.X;
    const float T = FRotBounds.Y;
    const float W = FRotBounds.Width;
    const float H = FRotBounds.Height;
    switch (HitArea) {
    case haTLeft:
        FMovePosX = L, FMovePosY = T;
        break;
    case haTop:
        FMovePosX = L + W / 2, FMovePosY = T;
        break;
    case haTRight:
        FMovePosX = L + W, FMovePosY = T;
        break;
    case haLeft:
        FMovePosX = L, FMovePosY = T + H / 2;
        break;
    case haRight:
        FMovePosX = L + W, FMovePosY = T + H / 2;
        break;
    case haBLeft:
        FMovePosX = L, FMovePosY = T + H;
        break;
    case haBottom:
        FMovePosX = L + W / 2, FMovePosY = T + H;
        break;
    case haBRight:
        FMovePosX = L + W, FMovePosY = T + H;
        break;
    default:
        break;
    }
}

void TFeldBasis::GetAlignLines(
    float AktLeft, float AktTop, float AktRight, float AktBottom, TAlignLines &Lines) const
{
    const float L = FRotBounds.X;
    const float T = FRotBounds.Y;
    const float W = FRotBounds.Width;
    const float H = FRotBounds.Height;
    // A vertical line along an edge grows to reach this field; a horizontal one likewise.
    const auto vertical = [&](float &S, float &E) {
        // S must start low and E high, since each field can only narrow them. With AktTop at 500
        // and S at 0, a field at 100 raises S to 100 and one at 300 raises it to 300, so the
        // nearest one above counts. A field that moves S is not considered for E.
        if (T > S && T < AktTop)
            S = T;
        else if (T + H > AktBottom && T + H < E)
            E = T + H;
    };
    const auto horizontal = [&](float &S, float &E) {
        if (L > S && L < AktLeft)
            S = L;
        else if (L + W > AktRight && L + W < E)
            E = L + W;
    };
    // The edges are compared exactly, so a field that is off by a fraction gives no line.
    if (L == AktLeft)
        vertical(Lines.LeftS, Lines.LeftE);
    if (T == AktTop)
        horizontal(Lines.TopS, Lines.TopE);
    if (L + W == AktRight)
        vertical(Lines.RightS, Lines.RightE);
    if (T + H == AktBottom)
        horizontal(Lines.BottomS, Lines.BottomE);
}

TTouchPos TFeldBasis::LineIsTouched(const TRegion &LineRgn, TLineType LineType) const
{
    TGPPointF o {2 * FRotBounds.X - FMovePosX, 2 * FRotBounds.Y - FMovePosY};
    if (const TLayoutBereich *shown = AktBereich())
        o = shown->UpdateMousePos(o.X, o.Y);
    const float w = FRotBounds.Width, h = FRotBounds.Height;
    struct TTouchPoint
    {
        TTouchPos Pos;
        float X, Y; // shares of width and height
    };
    static constexpr TTouchPoint horizontal[]
        = {{tpTopLeft, 0, 0}, {tpBottomLeft, 0, 1}, {tpMiddleLeft, 0, 0.5f}};
    static constexpr TTouchPoint vertical[]
        = {{tpTopLeft, 0, 0}, {tpTopRight, 1, 0}, {tpTopCenter, 0.5f, 0}};
    static constexpr TTouchPoint diagonal[]
        = {{tpMiddleCenter, 0.5f, 0.5f}, {tpTopLeft, 0, 0},         {tpTopRight, 1, 0},
           {tpBottomRight, 1, 1},        {tpBottomLeft, 0, 1},      {tpTopCenter, 0.5f, 0},
           {tpMiddleRight, 1, 0.5f},     {tpBottomCenter, 0.5f, 1}, {tpMiddleLeft, 0, 0.5f}};
    using TPoints = std::span<const TTouchPoint>;
    // Line types other than horizontal and vertical use the full table of nine points.
    const TPoints points = LineType == ltHorizontal ? TPoints(horizontal)
        : LineType == ltVertikal                    ? TPoints(vertical)
                                                    : TPoints(diagonal);
    // The first point inside the region wins, so the order of each table sets the priority; for
    // slanted lines the centre comes before corners and edges.
    for (const TTouchPoint &p : points)
        if (LineRgn.PointIsInside(RoundInt(o.X + p.X * w), RoundInt(o.Y + p.Y * h)))
            return p.Pos;
    return tpNone;
}

} // namespace opv
