// The text field base: text, font, lettering and text layout of the form, shape and text fields,
// their shared stream part and the mouse handling of the text-path editor.
#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "document/LayoutBasis.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/PrintFonts.h"
#include "text/FontInfo.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

namespace opv {

// Keeps a field's text with its font, lettering and layout settings, and turns them into painting,
// stream data and an editable text path. Setters that change how the text looks go through
// ResetTextChars, so outdated characters and pictures are not used again. Direct painting, the
// cached picture and the path editor all narrow FRelRect to an inner rectangle and hand both to
// PaintFieldText. In the path editor a mouse move stores the control point under the mouse in
// FAktCtrlPoint, and a later press or drag acts on it, so the move has to come first.
TFeldTextBasis::TFeldTextBasis(
    TFeldType Typ, TLayoutBereich *Bereich, float PosX, float PosY, TPreview *Preview)
    : TFeldFlaeche(Typ, Bereich, PosX, PosY, Preview)
    , FFontInfo(std::make_unique<TFontInfo>())
    , FSchriftInfo(std::make_unique<TSchriftInfo>())
    , FTextInfo(std::make_unique<TTextInfo>())
    , FTextPath(std::make_unique<TGPGraphicsPath>())
{
    // Without an area the font info stays as its own constructor left it.
    if (Bereich)
        FFontInfo->Assign(Bereich->GetCurrentFontInfo());
    FAbstand = 10;
}

TFeldTextBasis::TFeldTextBasis(const TFeldTextBasis &Source,
                               TCopyKind Kind,
                               float OffsetX,
                               float OffsetY)
    : TFeldFlaeche(Source, Kind, OffsetX, OffsetY)
    , FFontInfo(std::make_unique<TFontInfo>())
    , FSchriftInfo(std::make_unique<TSchriftInfo>())
    , FTextInfo(std::make_unique<TTextInfo>())
    , FTextPath(std::make_unique<TGPGraphicsPath>())
{
    // The setting objects above are new, so the copy fills its own and shares none with the
    // source. The text path is not copied and starts empty.
    CopyTextValues(Source);
}

TFeldTextBasis::~TFeldTextBasis() = default;

void TFeldTextBasis::CopyTextValues(const TFeldTextBasis &Source)
{
    FFontInfo->Assign(*Source.FFontInfo);
    FUseParentFont = Source.FUseParentFont;
    FSchriftInfo->Assign(*Source.FSchriftInfo);
    FText = Source.FText;
    FAbstand = Source.FAbstand;
    FDrawText = Source.FDrawText;
    FTextInfo->Assign(*Source.FTextInfo);
    // The copy takes over no laid-out characters, so it must not claim to have them.
    FHasTextChars = false;
}

void TFeldTextBasis::CopyValues(const TFeldBasis &Source)
{
    TFeldFlaeche::CopyValues(Source);
    // A source without text hands over only the base values; text, font and layout here stay as
    // they were.
    if (const auto *text = dynamic_cast<const TFeldTextBasis *>(&Source))
        CopyTextValues(*text);
}

QString TFeldTextBasis::GetText(int32_t /*AufnNr*/, int32_t /*Edit*/) const
{
    return FText;
}

QStringList TFeldTextBasis::GetUsedFonts() const
{
    // Asks TextFont, so a field that follows its area reports the area's font and not its own.
    if (TextFont().Name().isEmpty())
        return {};
    return {FullFaceName(TextFont())};
}

void TFeldTextBasis::SetText(const QString &Value)
{
    // An equal text keeps the cached picture and leaves the inspector alone.
    if (Value == FText)
        return;
    FText = Value;
    // Only a carriage return counts: "A\rB" is multi-line, "A\nB" is not.
    FTextInfo->FMultiLines = Value.contains(QChar(u'\r'));
    ResetTextChars();
    UpdateInspektorNode();
}

void TFeldTextBasis::SetHorzAlignment(StringAlignment Alignment)
{
    FTextInfo->FAlignmentH = Alignment;
    ResetTextChars();
}

const TFontInfo &TFeldTextBasis::TextFont() const
{
    // The flag alone is not enough: a field without an area falls back to its own font.
    if (FUseParentFont && FBereich)
        return FBereich->GetCurrentFontInfo();
    return *FFontInfo;
}

void TFeldTextBasis::SetTextFont(const TFontInfo &Value)
{
    // Changes the field's own font even while the area's is in use; it then shows only once
    // FUseParentFont is off.
    FFontInfo->Assign(Value);
    ResetTextChars();
}

void TFeldTextBasis::SetUseParentFont(bool Value)
{
    if (Value == FUseParentFont)
        return;
    FUseParentFont = Value;
    ResetTextChars();
}

void TFeldTextBasis::ResetTextChars()
{
    FHasTextChars = false;
    // PaintShowBitmap makes a new picture when it finds none.
    FreeShowBitmap();
}

void TFeldTextBasis::UpdateUsedResources()
{
    TFeldFlaeche::UpdateUsedResources();
    FSchriftInfo->UpdateUsedResources();
}

bool TFeldTextBasis::CanEditTextPath() const
{
    return FTextInfo->CanEditTextPath();
}

void TFeldTextBasis::DrawFocusRect(bool Scaling)
{
    if (!SelectedOrGroup())
        return;
    TFeldBasis::DrawFocusRect(Scaling);
    if (!FDrawText || FTextPath->GetPointCount() == 0)
        return;
    // The path lies about the field's centre and turns with the field while it is being turned.
    const std::unique_ptr<TGPGraphicsPath> path = FTextPath->Clone();
    TGPMatrix matrix;
    matrix.Translate(FWinRect.X + FWinRect.Width / 2, FWinRect.Y + FWinRect.Height / 2);
    // Only the turn since FOldAngle is applied: with FOldAngle 30 and FAngle 50 the path turns by
    // -20. The rotation is set after the move but acts on the points first, so the path turns
    // about its own centre. The clone keeps FTextPath itself unturned.
    matrix.Rotate(-(FAngle - FOldAngle));
    path->Transform(&matrix);
    DrawXorPath(*path);
}

void TFeldTextBasis::Paint(TMyGraphics *Graphics)
{
    if (!FDrawText)
        return;
    // Must come first, as it sets the FRelRect that all the steps below draw in.
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    // The area is painted whether or not PaintsArea says so: text kinds answer it by their
    // lettering, which only the cached picture consults.
    PaintFlaeche(Graphics, FRelRect, FAngle);
    if (EntwurfZeichnen()) {
        PaintDraftName(Graphics);
    } else {
        TGPRectF inner = FRelRect;
        AdjustInnerRect(inner);
        PaintFieldText(Graphics, FRelRect, inner);
    }
    Graphics->Restore(state);
}

void TFeldTextBasis::PaintOnBitmap(TMyGraphics *Graphics)
{
    // The caller has already put the origin at the field's centre and set FRelRect, so nothing is
    // moved or restored here.
    TFeldFlaeche::PaintOnBitmap(Graphics);
    TGPRectF inner = FRelRect;
    AdjustInnerRect(inner);
    PaintFieldText(Graphics, FRelRect, inner);
}

void TFeldTextBasis::_Write(TWriter &Writer) const
{
    // The values carry no names, so _Read must take them in exactly this order. FDrawText is not
    // stored.
    TFeldFlaeche::_Write(Writer);
    FFontInfo->Write(Writer);
    Writer.WriteBoolean(FUseParentFont);
    FSchriftInfo->Write(Writer);
    Writer.WriteString(FText);
    Writer.WriteFloat(FAbstand);
    FTextInfo->Write(Writer);
}

void TFeldTextBasis::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    FFontInfo->Read(Reader);
    FUseParentFont = Reader.ReadBoolean();
    FSchriftInfo->Read(Reader);
    // Goes through the setter so that the multi-line flag follows the text and old characters are
    // dropped.
    SetText(Reader.ReadString());
    FAbstand = ReadFeldLaenge(Reader);
    FTextInfo->Read(Reader);
    // A stored line height of 0 means none was set. The substitute comes from the field's own
    // font, so both font and layout must have been read before.
    if (FTextInfo->FZeilenhoehe == 0)
        FTextInfo->FZeilenhoehe = FFontInfo->GetOldLineHeight();
}

// ----- text-path editing -----

namespace {
// The editor's registered cursors of the text-path editor.
constexpr int32_t TextPfadCursorAdd = 202;
constexpr int32_t TextPfadCursorDel = 203;
constexpr int32_t TextPfadCursorPoint = 204;
constexpr int32_t TextPfadCursorHandle = 205;
} // namespace

int32_t TextPfadMausBewegung(TTextInfo &Info,
                             const TGPRectF &TextRect,
                             const TGPPointF &P,
                             bool AddPoint,
                             bool DelPoint,
                             float Scale,
                             int32_t &AktCtrlPoint)
{
    // The reach shrinks as the scale grows: 50 at scale 1, 25 at scale 2. DrawEditTextPath passes
    // the same value to DrawPath, so change both together. Results from 1 up are points, 0 and -1
    // are handles, and anything lower is no hit.
    AktCtrlPoint = Info.FindCtrlPoint(P, TextRect, Scale > 0 ? 50 / Scale : 50);
    if (Info.FTextPfadTyp != tptKurve) {
        if (AktCtrlPoint > 0)
            return TextPfadCursorPoint;
        return AktCtrlPoint < -1 ? 0 : TextPfadCursorHandle;
    }
    // Off the points, a cursor appears only when adding is on and the mouse lies on the curve.
    if (AktCtrlPoint < -1)
        return AddPoint && Info.CurveIsHit(P, TextRect) ? TextPfadCursorAdd : 0;
    if (AktCtrlPoint <= 0)
        return TextPfadCursorHandle;
    const TPointFDynArray *points = Info.EditPoints();
    // With four points the delete cursor is offered; with three the plain point cursor stays.
    return DelPoint && points && points->size() > 3 ? TextPfadCursorDel : TextPfadCursorPoint;
}

bool TextPfadMausDruck(TTextInfo &Info,
                       const TGPRectF &TextRect,
                       const TGPPointF &P,
                       bool AddPoint,
                       bool DelPoint,
                       int32_t AktCtrlPoint)
{
    // Only the plain curve has points to add or delete; the Bézier kinds keep their fixed
    // number, and the curve's own list stays untouched while a Bézier kind is shown.
    if (Info.FTextPfadTyp != tptKurve)
        return false;
    if (AddPoint && AktCtrlPoint == -2) {
        Info.PointAdd(P, TextRect);
        return true;
    }
    // Handles, 0 and -1, cannot be deleted.
    if (DelPoint && AktCtrlPoint >= 1) {
        Info.PointDel(AktCtrlPoint);
        return true;
    }
    return false;
}

bool TextPfadPunktZiehen(TTextInfo &Info,
                         const TGPRectF &TextRect,
                         const TGPPointF &P,
                         int32_t AktCtrlPoint)
{
    // Handles can be dragged like points; only a miss is refused. True tells the caller that the
    // layout is out of date.
    if (AktCtrlPoint < -1)
        return false;
    Info.PointMove(P, TextRect, AktCtrlPoint);
    return true;
}

void TFeldTextBasis::DrawEditTextPath(TMyGraphics *Graphics, bool MouseUp, float Scale)
{
    // Made on the first call and kept until the program ends, shared by all fields.
    static TGPPen *const rahmen = [] {
        auto *pen = new TGPPen(0xFF808080u, 0);
        pen->SetDashStyle(DashStyleDash);
        return pen;
    }();
    const GraphicsState state = BeginCenteredPaint(Graphics);
    TGPRectF inner = FRelRect;
    AdjustInnerRect(inner);
    // The text is laid out only while no point is dragged; the drag shows the path alone.
    if (MouseUp)
        PaintFieldText(Graphics, FRelRect, inner);
    // The mouse methods use FTextRect too, so an empty one is replaced for them as well as for the
    // drawing below.
    if (FTextRect.Width <= 0 || FTextRect.Height <= 0)
        FTextRect = inner;
    // Turned only after the text is painted, so that frame and path lie in the unturned
    // coordinates that PointToFieldCoords gives the mouse.
    if (FAngle != 0)
        Graphics->RotateTransform(-FAngle);
    Graphics->DrawRectangle(rahmen, FTextRect);
    FTextInfo->DrawPath(Graphics, FTextRect, Scale > 0 ? 50 / Scale : 50);
    Graphics->Restore(state);
}

int32_t TFeldTextBasis::EditTextPathMouseMove(const TGPPointF &MousePos,
                                              bool AddPoint,
                                              bool DelPoint,
                                              float Scale)
{
    return TextPfadMausBewegung(*FTextInfo, FTextRect, PointToFieldCoords(MousePos), AddPoint,
                                DelPoint, Scale, FAktCtrlPoint);
}

bool TFeldTextBasis::EditTextPathMouseDown(const TGPPointF &MousePos, bool AddPoint, bool DelPoint)
{
    if (!TextPfadMausDruck(*FTextInfo, FTextRect, PointToFieldCoords(MousePos), AddPoint, DelPoint,
                           FAktCtrlPoint))
        return false;
    // Reached only when a point was added or deleted; other presses keep the cached picture.
    ResetTextChars();
    return true;
}

void TFeldTextBasis::EditTextPathPointMove(const TGPPointF &MousePos)
{
    if (TextPfadPunktZiehen(*FTextInfo, FTextRect, PointToFieldCoords(MousePos), FAktCtrlPoint))
        ResetTextChars();
}

} // namespace opv
