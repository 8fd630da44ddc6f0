/*
 * Draws, copies and stores an area field: a rectangle with an optional outer line and an optional
 * inner fill, both owned by the field from construction on. Painting works in coordinates relative
 * to the field's centre, and PaintFlaeche is the shared step behind direct output and
 * PaintOnBitmap. The inner fill carries its own on/off state, while FDoOuterFill switches the
 * outer line. Reading picks one of three stream layouts by file version, and _Write produces the
 * newest of them.
 */
#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "document/FeldSchatten.h"
#include "document/FelderBasis.h"
#include "document/LineStuff.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/FillTypes.h"
#include "shapes/Fuellungen.h"

namespace opv {

namespace {

std::unique_ptr<TFillInfo> NewInnerFill(bool DoFill)
{
    return std::make_unique<TFillInfo>(bfVert, 0xFF0000FFu, 0xFF00FFFFu, DoFill, frtNone);
}

std::unique_ptr<TLineInfo> NewOuterFill()
{
    return std::make_unique<TLineInfo>(bfVert, 0xFF00FFFFu, 0xFF0000FFu, 5);
}

} // namespace

TFeldFlaeche::TFeldFlaeche(TLayoutBereich *Bereich, float PosX, float PosY, TPreview *Preview)
    : TFeldFlaeche(ftFlaeche, Bereich, PosX, PosY, Preview)
{
}

// Only an exact ftFlaeche starts with its inner fill switched on; a field built with another type
// begins unfilled.
TFeldFlaeche::TFeldFlaeche(
    TFeldType Typ, TLayoutBereich *Bereich, float PosX, float PosY, TPreview *Preview)
    : TFeldBasis(Bereich, PosX, PosY, Preview)
    , FOuterFill(NewOuterFill())
    , FInnerFill(NewInnerFill(Typ == ftFlaeche))
{
    SetFeldType(Typ);
    // Must be set before CalcRects, which works out the corners only for fields that can turn.
    FCanRotate = true;
    CalcRects();
}

TFeldFlaeche::TFeldFlaeche(const TFeldFlaeche &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldBasis(Source, Kind, OffsetX, OffsetY)
    , FOuterFill(NewOuterFill())
    , FInnerFill(NewInnerFill(false))
{
    // Both fills must exist by now, because their contents are copied into this field's own
    // objects.
    CopyAreaValues(Source);
}

TFeldFlaeche::~TFeldFlaeche() = default;

void TFeldFlaeche::CopyAreaValues(const TFeldFlaeche &Source)
{
    FDoOuterFill = Source.FDoOuterFill;
    FOuterFill->Copy(*Source.FOuterFill);
    FInnerFill->Copy(Source.FInnerFill.get());
}

void TFeldFlaeche::CopyValues(const TFeldBasis &Source)
{
    TFeldBasis::CopyValues(Source);
    // The source may be a field of another kind; the cast then gives null and the fills stay as
    // they are.
    if (const auto *flaeche = dynamic_cast<const TFeldFlaeche *>(&Source))
        CopyAreaValues(*flaeche);
}

void TFeldFlaeche::PaintShadow(TMyGraphics *Graphics)
{
    if (FSchatten->FSchattenArt == saKeine)
        return;
    TGPGraphicsPath path;
    path.AddRectangle(FRelRect);
    FSchatten->Paint(*Graphics, path, FAngle);
}

// Takes off the outer line only. FAbstand, which TFeldBasis::AdjustInnerRect uses, plays no part
// here.
void TFeldFlaeche::AdjustInnerRect(TGPRectF &Rect) const
{
    if (FDoOuterFill)
        FOuterFill->UpdateInnerRect(Rect);
}

TGPRectF TFeldFlaeche::GetInnerRect() const
{
    TGPRectF rect = FWinRect;
    AdjustInnerRect(rect);
    return rect;
}

bool TFeldFlaeche::HasFilling() const
{
    return FInnerFill->DoFill();
}

void TFeldFlaeche::NewFilling(const QString &Filename)
{
    FInnerFill->ChangeBGToImage(Filename);
    FInnerFill->SetDoFill(true);
}

void TFeldFlaeche::RemoveImagePathInfos()
{
    FInnerFill->RemoveImagePathInfos();
}

void TFeldFlaeche::UpdateUsedResources()
{
    FInnerFill->UpdateUsedStruktur();
}

// FRotFilling decides whether the patterns of fill and line turn with the field, or stay upright
// while only the shape turns.
void TFeldFlaeche::PaintFlaeche(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle)
{
    TGPRectF fillRect = OutRect;
    if (FDoOuterFill)
        FOuterFill->UpdateFillRect(fillRect);
    if (FInnerFill->DoFill()) {
        // Puts transform and clip back at the end of the block, so that the outer line is not cut
        // off by the clip of the fill.
        const TGPGraphicsStateKeeper keeper(*Graphics);
        if (Angle != 0) {
            Graphics->RotateTransform(-Angle);
            // The clip is set while the turn is active and keeps the turned shape when the turn is
            // undone below. The upright fill then has to cover the clip's bounding box: 100 by 50
            // turned by 90 degrees needs a box 50 wide and 100 high.
            Graphics->IntersectClip(fillRect);
            if (!FRotFilling) {
                Graphics->RotateTransform(Angle);
                TGPRectF visible;
                Graphics->GetVisibleClipBounds(visible);
                fillRect = visible;
            }
        } else {
            Graphics->IntersectClip(fillRect);
        }
        FInnerFill->Fill(Graphics, fillRect, false);
    }
    if (FDoOuterFill) {
        TGPGraphicsPath path;
        path.AddRectangle(FOuterFill->GetLineRect(OutRect));
        const TGPGraphicsStateKeeper keeper(*Graphics);
        if (Angle != 0) {
            if (FRotFilling) {
                Graphics->RotateTransform(-Angle);
            } else {
                // Turning the path instead of the graphics moves the outline but leaves the brush
                // upright.
                TGPMatrix turn;
                turn.RotateAt(-Angle,
                              {OutRect.X + OutRect.Width / 2, OutRect.Y + OutRect.Height / 2});
                path.Transform(&turn);
            }
        }
        FOuterFill->DrawPath(Graphics, &path);
    }
}

void TFeldFlaeche::Paint(TMyGraphics *Graphics)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    if (EntwurfZeichnen()) {
        if (FFeldType != ftText && FFeldType != ftMengenText)
            PaintDraftName(Graphics);
    } else if (PaintsArea()) {
        // A selected field changes under the mouse, so a picture of it would soon be stale.
        if ((SelectedOrGroup() && !FShowBitmap) || AusgabeAktiv())
            PaintFlaeche(Graphics, FRelRect, FAngle);
        else
            PaintShowBitmap(Graphics);
    }
    Graphics->Restore(state);
}

void TFeldFlaeche::PaintOnBitmap(TMyGraphics *Graphics)
{
    if (PaintsArea())
        PaintFlaeche(Graphics, FRelRect, FAngle);
}

void TFeldFlaeche::_Write(TWriter &Writer) const
{
    if (FFeldType == ftFlaeche)
        Writer.WriteInteger(FeldTag(ftFlaeche));
    TFeldBasis::_Write(Writer);
    Writer.WriteBoolean(FDoOuterFill);
    Writer.WriteBoolean(FInnerFill->DoFill());
    FOuterFill->Write(Writer);
    FInnerFill->Write(Writer);
}

void TFeldFlaeche::_Read(TReader &Reader)
{
    TFeldBasis::_Read(Reader);
    const int32_t fv = LeseDateiVersion();
    if (fv >= 13) {
        FDoOuterFill = Reader.ReadBoolean();
        // The flag precedes both fills in the stream, so it is held back and applied once the
        // inner fill has been read.
        const bool doFill = Reader.ReadBoolean();
        FOuterFill->Read(Reader);
        FInnerFill->Read(Reader);
        FInnerFill->SetDoFill(doFill);
    } else if (fv < 3) {
        FDoOuterFill = Reader.ReadBoolean();
        FOuterFill->FLineWidth = float(Reader.ReadInteger());
        FOuterFill->ReadV2(Reader);
        const bool doFill = Reader.ReadBoolean();
        FInnerFill->ReadV2(Reader);
        FInnerFill->SetDoFill(doFill);
    } else {
        // Versions 3 to 12 are read without separate flags here; both switches are derived from
        // the loaded fills.
        FOuterFill->ReadV12(Reader);
        FDoOuterFill = FOuterFill->FillLine().DoFill();
        FInnerFill->ReadV12(Reader);
        FInnerFill->SetDoFill(FInnerFill->FillBG() != NoFill());
    }
}

} // namespace opv
