/*
 * Draws a field as a vector shape with text set inside it, and copies, stores and edits the data
 * behind it. FOFPolygons supplies the form. PaintShape turns it into three paths, for the form,
 * its outer edge and the inner limit for text, and PaintShapeArea and the lettering then work from
 * those paths. The laid-out characters are kept in FTextChars between paints, so code that changes
 * the form, the text rectangle or the copied values has to call ResetTextChars. With letters used
 * as a mask the control flow turns round: the lettering calls back into PaintShapeArea.
 */
#include "fields/FeldShape.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
#include "document/LayoutBasis.h"
#include "document/LineStuff.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"
#include "text/GPTextStuff_CharPaths.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

#include <cmath>

namespace opv {

namespace {

// Starting values for the line of the inner form. Both constructors use them, and the copy
// constructor then overwrites them through AssignShapeValues.
std::unique_ptr<TLineInfo> ShapeInnereLinie()
{
    return std::make_unique<TLineInfo>(bfColor1, 0xFF808000u, 0xFFBFBF00u, 1.0f);
}

std::unique_ptr<TFillInfo> ShapeInnereFuellung()
{
    return std::make_unique<TFillInfo>(bfToOuter, 0xFF6495EDu, 0xFF8A2BE2u, true, frtNone);
}

// Moves each edge inwards by By, so the size shrinks by twice that: 100 x 60 with By 1.5 becomes
// 97 x 57. Nothing is clamped: a width of 4 with By 3 gives -2, a result that ShapeHatAusdehnung
// rejects.
TGPRectF ShapeVerkleinert(const TGPRectF &Rect, float By)
{
    return TGPRectF {Rect.X + By, Rect.Y + By, Rect.Width - 2 * By, Rect.Height - 2 * By};
}

TGPPointF ShapeMitte(const TGPRectF &Rect)
{
    return TGPPointF {Rect.X + Rect.Width / 2, Rect.Y + Rect.Height / 2};
}

// A NaN size already fails the comparison with 0, so isfinite is needed for infinity. X and Y are
// not tested.
bool ShapeHatAusdehnung(const TGPRectF &Rect)
{
    return Rect.Width > 0 && Rect.Height > 0 && std::isfinite(Rect.Width)
        && std::isfinite(Rect.Height);
}

} // namespace

TFeldShape::TFeldShape(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldTextBasis(ftShape, Bereich, PosX, PosY, Preview)
    , FOFPolygons(std::make_unique<TGPExtPolygons>(esfFahne1))
    , FIFPolygons(std::make_unique<TGPExtPolygons>(esfEllipse))
    , FIFOuterFill(ShapeInnereLinie())
    , FIFInnerFill(ShapeInnereFuellung())
    , FOuterPath(std::make_unique<TGPGraphicsPath>(FillModeAlternate))
    , FFormPath(std::make_unique<TGPGraphicsPath>(FillModeWinding))
    , FInnerPath(std::make_unique<TGPGraphicsPath>(FillModeAlternate))
{
    HookLettering();
    FDoOuterFill = true;
    OuterFill().Copy(TLineInfo(bfColor1, 0xFFFF7F50u, 0xFFBC8F8F, 3));
    InnerFill().Reset(bfHorz, 0xFFEE82EEu, 0xFFD8BFD8u, true);
    FCanRotate = true;
}

// The polygons start empty and get the source's content from AssignShapeValues. Paths and laid-out
// characters are not copied; painting makes them anew.
TFeldShape::TFeldShape(const TFeldShape &Source, TCopyKind Kind, float OffsetX, float OffsetY)
    : TFeldTextBasis(Source, Kind, OffsetX, OffsetY)
    , FOFPolygons(std::make_unique<TGPExtPolygons>())
    , FIFPolygons(std::make_unique<TGPExtPolygons>())
    , FIFOuterFill(ShapeInnereLinie())
    , FIFInnerFill(ShapeInnereFuellung())
    , FOuterPath(std::make_unique<TGPGraphicsPath>(FillModeAlternate))
    , FFormPath(std::make_unique<TGPGraphicsPath>(FillModeWinding))
    , FInnerPath(std::make_unique<TGPGraphicsPath>(FillModeAlternate))
{
    HookLettering();
    AssignShapeValues(Source);
}

// Defaulted here and not in the header, because unique_ptr needs the complete types that the
// header only declares.
TFeldShape::~TFeldShape() = default;

// The callback captures this, which ties the lettering object to one field. Both constructors
// therefore make their own.
void TFeldShape::HookLettering()
{
    // The base made its lettering without the hook; the letters as a mask paint this shape.
    auto schrift = std::make_unique<TSchriftInfo>(
        [this](TMyGraphics *Graphics, const TGPRectF &Rect, float Angle) {
            PaintShapeArea(Graphics, Rect, Angle);
        });
    // Takes over the settings while the old lettering still exists; the move below destroys it,
    // and references to it become invalid.
    schrift->Assign(*FSchriftInfo);
    FSchriftInfo = std::move(schrift);
}

void TFeldShape::AssignShapeValues(const TFeldShape &Source)
{
    FOFPolygons->Copy(*Source.FOFPolygons);
    FUseInnerForm = Source.FUseInnerForm;
    FIFPolygons->Copy(*Source.FIFPolygons);
    FIFDoOuterFill = Source.FIFDoOuterFill;
    FIFOuterFill->Copy(*Source.FIFOuterFill);
    FIFInnerFill->Copy(Source.FIFInnerFill.get());
    // The paths and characters still belong to the former form, so they are dropped once the new
    // values are in.
    ResetPaths();
    ResetTextChars();
}

void TFeldShape::CopyValues(const TFeldBasis &Source)
{
    TFeldTextBasis::CopyValues(Source);
    // A source of another field kind gives null here and passes on only the base values.
    if (const auto *shape = dynamic_cast<const TFeldShape *>(&Source))
        AssignShapeValues(*shape);
}

void TFeldShape::SetOuterForm(TGPExtShapeForm Value)
{
    // Returning early leaves the polygons as they are, including a text rectangle that was edited
    // by hand.
    if (Value == FOFPolygons->ClipForm())
        return;
    FOFPolygons->Clear();
    FOFPolygons->Add(Value);
    if (FOFPolygons->StandardTR())
        FOFPolygons->TextRectStandard();
    // Only the layout has to be dropped; PaintShape rebuilds the outer form's paths whenever it
    // paints.
    ResetTextChars();
}

void TFeldShape::SetInnerForm(TGPExtShapeForm Value)
{
    if (Value == FIFPolygons->ClipForm())
        return;
    FIFPolygons->Clear();
    FIFPolygons->Add(Value);
    FInnerPath->Reset();
}

// FFormPath is not reset here, and PaintShape relies on that: it fills FFormPath before calling
// this.
void TFeldShape::ResetPaths()
{
    FOuterPath->Reset();
    FInnerPath->Reset();
}

void TFeldShape::ResetTextChars()
{
    // PaintShape lays text out only while this pointer is empty, so clearing it is what forces a
    // new layout.
    FTextChars.reset();
    TFeldTextBasis::ResetTextChars();
}

void TFeldShape::UpdateUsedResources()
{
    TFeldTextBasis::UpdateUsedResources();
    // The inner fill counts as used only while the inner form is switched on.
    if (FUseInnerForm)
        FIFInnerFill->UpdateUsedStruktur();
}

void TFeldShape::RemoveImagePathInfos()
{
    TFeldTextBasis::RemoveImagePathInfos();
    FIFInnerFill->RemoveImagePathInfos();
}

bool TFeldShape::CanEditTextRect() const
{
    return FTextInfo->CanEditTextRect();
}

// ----- stream -----

void TFeldShape::_Write(TWriter &Writer) const
{
    // The kind tag goes ahead of the base data. _Read starts with the base data, so the tag must
    // have been consumed by then. From there on the order has to match _Read value by value.
    Writer.WriteInteger(FeldTag(ftShape));
    TFeldTextBasis::_Write(Writer);
    FOFPolygons->Write(Writer);
    Writer.WriteBoolean(FUseInnerForm);
    FIFPolygons->Write(Writer);
    Writer.WriteBoolean(FIFDoOuterFill);
    FIFOuterFill->Write(Writer);
    FIFInnerFill->Write(Writer);
}

void TFeldShape::_Read(TReader &Reader)
{
    TFeldTextBasis::_Read(Reader);
    // The polygons are read according to the file version; the line and the fill are read without
    // it.
    const int32_t fv = LeseDateiVersion();
    FOFPolygons->Read(Reader, fv);
    FUseInnerForm = Reader.ReadBoolean();
    FIFPolygons->Read(Reader, fv);
    FIFDoOuterFill = Reader.ReadBoolean();
    FIFOuterFill->Read(Reader);
    FIFInnerFill->Read(Reader);
    ResetPaths();
    ResetTextChars();
}

// ----- painting -----

void TFeldShape::PaintShapeArea(TMyGraphics *Graphics, const TGPRectF &Rect, float Angle)
{
    // Needs the paths and FInnerRect of the running PaintShape. PaintShape itself passes angle 0,
    // since its graphics is already turned.
    const TGPGraphicsStateKeeper keeper(*Graphics);
    if (Angle != 0)
        Graphics->RotateTransform(-Angle);
    TLineInfo &linie = OuterFill();
    if (FDoOuterFill) {
        if (InnerFill().DoFill()) {
            // The clip is confined to this block, so the outline below is drawn without it and on
            // top of the fill.
            const TGPGraphicsStateKeeper clip(*Graphics);
            Graphics->SetClip(FOuterPath.get(), CombineModeIntersect);
            InnerFill().FillPath(Graphics, FInnerRect, FFormPath.get(), linie.FLineWidth,
                                 linie.FLineAlignment);
        }
        linie.DrawPath(Graphics, FFormPath.get());
    } else if (InnerFill().DoFill()) {
        // Without an outline the line width counted as 0, so FOuterPath is a plain copy of the
        // form and Rect equals FInnerRect.
        Graphics->SetClip(FOuterPath.get(), CombineModeIntersect);
        InnerFill().FillPath(Graphics, Rect, FOuterPath.get());
    }
}

void TFeldShape::PaintShape(TMyGraphics *Graphics, const TGPRectF &Rect)
{
    if (!ShapeHatAusdehnung(Rect))
        return;
    const TGPGraphicsStateKeeper keeper(*Graphics);
    const float linienBreite = FDoOuterFill ? OuterFill().FLineWidth : 0;
    // The distance between form and text: a line of 3 and an FAbstand of 2 give 5.
    FTextAbstand = linienBreite + FAbstand;
    if (FAngle != 0)
        Graphics->RotateTransform(-FAngle);
    // Half the line width comes off each side to make room for the outline. A line of 3 turns a
    // 100 x 60 Rect into 97 x 57, offset by 1.5.
    FInnerRect = ShapeVerkleinert(Rect, linienBreite / 2);
    FOFPolygons->GetPath(FFormPath.get(), FInnerRect);
    // AddPath appends, so the outer and inner paths of the last paint must be emptied before they
    // are filled again.
    ResetPaths();
    if (linienBreite > 0)
        FOFPolygons->GetOuterPath(FFormPath.get(), FOuterPath.get(), FInnerRect, linienBreite);
    else
        FOuterPath->AddPath(FFormPath.get(), false);
    if (FTextAbstand > 0)
        FOFPolygons->GetInnerPath(FFormPath.get(), FInnerPath.get(), FInnerRect, FTextAbstand);
    else
        FInnerPath->AddPath(FFormPath.get(), false);

    // With mask lettering the area is left out here and painted through the letters by the
    // callback during PaintTextChars.
    if (FSchriftInfo->FTextFuellung != tfMaske)
        PaintShapeArea(Graphics, Rect, 0);

    Graphics->SetClip(FOuterPath.get(), CombineModeIntersect);
    FTextRect
        = ShapeVerkleinert(FOFPolygons->GetTextRect(OuterFill().GetInnerRect(Rect)), FAbstand);
    // Existing characters are reused. Text made up of blanks creates none, and painting then ends
    // after the area.
    if (!FTextChars && !FText.trimmed().isEmpty()) {
        FTextPath->Reset();
        const TFontInfo &font = TextFont();
        // Form-filling text is laid out along FInnerPath, so it is not held back by a text
        // rectangle without extent; the other directions are.
        if (FTextInfo->FTextRichtung == trFormFuellung)
            FTextChars
                = FSchriftInfo->CreateTextChars(*Graphics, FText, FTextRect, *FInnerPath, font,
                                                *FTextInfo, FAngle, *FTextPath, FTextBounds);
        else if (ShapeHatAusdehnung(FTextRect))
            FTextChars = FSchriftInfo->CreateTextChars(
                *Graphics, FText, FTextRect, font, *FTextInfo, FAngle, *FTextPath,
                ShapeMitte(FRelRect), ShapeMitte(FTextRect), FTextBounds);
        FHasTextChars = bool(FTextChars);
    }
    if (!FTextChars)
        return;
    // Clipped while the graphics is still turned, so that the clip follows the turned form. Taking
    // the turn back first would clip to the upright form.
    Graphics->SetClip(FInnerPath.get(), CombineModeIntersect);
    // The laid-out characters carry the field's turn already.
    if (FAngle != 0)
        Graphics->RotateTransform(FAngle);
    const TFontInfo &font = TextFont();
    // Text to be warped is painted normally if the form cannot deform. Once inside this branch the
    // method returns either way, so a failed DeformPath leaves the shape without text.
    if (FTextInfo->FTextRichtung == trDeformiert && FOFPolygons->CanDeform()) {
        TGPGraphicsPath verzogen;
        if (FOFPolygons->DeformPath(Rect, FTextPath.get(), &verzogen))
            FSchriftInfo->PaintTextChars(*Graphics, *FTextChars, verzogen, FTextBounds, Rect,
                                         FTextRect, font, *FTextInfo, FAngle, 0, TGPPointF {0, 0},
                                         0);
        return;
    }
    FSchriftInfo->PaintTextChars(*Graphics, *FTextChars, *FTextPath, FTextBounds, Rect, FTextRect,
                                 font, *FTextInfo, FAngle, 0, ShapeMitte(FTextRect), 0);
}

void TFeldShape::PaintShadow(TMyGraphics *Graphics)
{
    if (FSchatten->FSchattenArt == saKeine || !ShapeHatAusdehnung(FRelRect))
        return;
    // A local path keeps the shadow apart from the paths PaintShape uses. It is built unturned,
    // and the angle is handed to the shadow.
    TGPGraphicsPath path(FillModeAlternate);
    FOFPolygons->GetPath(&path, FRelRect);
    FSchatten->Paint(*Graphics, path, FAngle);
}

void TFeldShape::Paint(TMyGraphics *Graphics)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    // The draft display takes precedence over the other cases. Blanks count as text in this test,
    // so they lead to direct painting although PaintShape makes no characters from them.
    if (EntwurfZeichnen())
        PaintDraftName(Graphics);
    else if ((SelectedOrGroup() && !FShowBitmap) || AusgabeAktiv() || !FText.isEmpty())
        // Text is painted directly: a picture of it would blur at any zoom but its own.
        PaintShape(Graphics, FRelRect);
    else
        PaintShowBitmap(Graphics);
    Graphics->Restore(state);
}

void TFeldShape::PaintOnBitmap(TMyGraphics *Graphics)
{
    TFeldTextBasis::PaintOnBitmap(Graphics);
    PaintShape(Graphics, FRelRect);
}

void TFeldShape::DrawFocusRect(bool Scaling)
{
    if (!SelectedOrGroup())
        return;
    TFeldTextBasis::DrawFocusRect(Scaling);
    if (!ShapeHatAusdehnung(FWinRect))
        return;
    TGPRectF rect = FWinRect;
    if (FBereich) {
        rect.X += FBereich->BeschnittL();
        rect.Y += FBereich->BeschnittO();
    }
    TGPGraphicsPath path(FillModeAlternate);
    FOFPolygons->GetPath(&path, rect);
    TGPMatrix turn;
    // The origin is not at the field's centre here, so the turn has to go round the middle of the
    // rectangle.
    turn.RotateAt(-FAngle, ShapeMitte(rect));
    path.Transform(&turn);
    DrawXorPath(path);
}

// ----- the text-rectangle editor -----

void TFeldShape::DrawEditTextRect(TMyGraphics *Graphics, bool ShowText, float /*Scale*/)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    const TGPRectF inner = OuterFill().GetInnerRect(FRelRect);
    if (ShowText && !FText.trimmed().isEmpty()) {
        // The clip is set in turned coordinates, then the turn is taken back, because the layout
        // receives FAngle itself.
        const GraphicsState textState = Graphics->Save();
        FTextRect = ShapeVerkleinert(FOFPolygons->GetTextRect(inner), FAbstand);
        Graphics->RotateTransform(-FAngle);
        Graphics->IntersectClip(FTextRect);
        Graphics->RotateTransform(FAngle);
        if (ShapeHatAusdehnung(FTextRect)) {
            // Local path, bounds and text settings keep this preview out of the characters
            // PaintShape holds; only FTextRect is overwritten.
            TGPGraphicsPath pfad;
            TGPRectF bounds;
            TTextInfo layout(*FTextInfo);
            if (const auto chars = FSchriftInfo->CreateTextChars(
                    *Graphics, FText, FTextRect, TextFont(), layout, FAngle, pfad,
                    ShapeMitte(FRelRect), ShapeMitte(FTextRect), bounds)) {
                const TGPSolidBrush brush(0xFF0000FFu);
                Graphics->FillPath(&brush, &pfad);
            }
        }
        Graphics->Restore(textState);
    }
    // The text clip is gone by now, so the editor's rectangle is not cut off by it.
    Graphics->RotateTransform(-FAngle);
    FOFPolygons->DrawEditTextRect(Graphics, inner);
    Graphics->Restore(state);
}

bool TFeldShape::EditTextRectMouseDown(const TGPPointF &MousePos)
{
    // The polygons' editor works in the field's own coordinates, so sheet positions must be
    // converted first.
    const TGPPointF p = PointToFieldCoords(MousePos);
    return FOFPolygons->EditTextRectMouseDown(p.X, p.Y);
}

int32_t TFeldShape::EditTextRectMouseMove(const TGPPointF &MousePos)
{
    const TGPPointF p = PointToFieldCoords(MousePos);
    return FOFPolygons->EditTextRectMouseMove(p.X, p.Y);
}

void TFeldShape::EditTextRectLineMove(const TGPPointF &MousePos)
{
    const TGPPointF p = PointToFieldCoords(MousePos);
    // Brings FRelRect up to date before the inner rectangle is derived from it.
    CalcRelRect();
    FOFPolygons->EditTextRectLineMove(p.X, p.Y, OuterFill().GetInnerRect(FRelRect));
    // Characters laid out for the former text rectangle no longer fit.
    ResetTextChars();
    Invalidate();
}

void RegisterFeldShape()
{
    // The kind must be the same one that the constructor gives the base and _Write puts into the
    // tag.
    RegisterFeldKlasse(ftShape, StandardFeldKlasse<TFeldShape>());
}

} // namespace opv
