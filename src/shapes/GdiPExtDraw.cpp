// The shape container: kind, outlines, values, text rectangle, drawing, copy and stream.
#include "shapes/GdiPExtDraw.h"

#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "gdiplus/MyGDIPOBJ_Region.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QPainter>

#include <cmath>

namespace opv {

namespace {

// The text rectangle and inner rectangles are fractions of the output rectangle, so this one
// covers all of it. It stands in where a shape has no outline to ask.
constexpr TGPRectF WholeSquare {0, 0, 1, 1};
// The handle width of the text rectangle's edges, in output units.
constexpr float EdgeTolerance = 3.0f;
// The text rectangle keeps at least this size (a fraction of the output rectangle).
constexpr float MinTextRectSize = 0.1f;

// Outline, five values, a Boolean, four floats and a count: the least bytes one outline takes.
constexpr qint64 MinOutlineBytes = 5 * 11 + 2 + 4 * 2 + 2;

bool NotWarpedAtAll(int32_t kind)
{
    // The multi-outline kinds up to 381 refuse a warp outright; the later ones pass the request
    // to their first outline, which has no deformation kind.
    return IsMultiOutlineForm(kind) && kind <= 381;
}

} // namespace

TGPExtPolygons::TGPExtPolygons() = default;

// The first Add on an empty shape takes ClipForm over as the shape's kind. The text rectangle can
// be taken only afterwards, because it comes from the first outline that Add makes.
TGPExtPolygons::TGPExtPolygons(int32_t ClipForm)
{
    Add(ClipForm);
    TakeFirstInnerRect();
}

TGPExtPolygons::TGPExtPolygons(TReader &Reader, int32_t Version)
{
    Read(Reader, Version);
    TakeFirstInnerRect();
}

TGPExtPolygons::TGPExtPolygons(const TGPExtPolygons &Source)
{
    Copy(Source);
}

TGPExtPolygons::~TGPExtPolygons()
{
    // The outlines are freed after this body, when the members are destroyed, so the editor's
    // references and FCurrent are dropped while the outlines still exist.
    ForgetEditorShape(this);
    FCurrent = nullptr;
}

// Sets the rectangle but leaves FStandardTR as it is, unlike TextRectStandard.
void TGPExtPolygons::TakeFirstInnerRect()
{
    FTextRect = FPolygons.empty() ? WholeSquare : FPolygons.front()->InnerRect();
}

TGPExtPolygon *TGPExtPolygons::Polygon(int32_t Index) const
{
    if (Index < 0 || Index >= Count())
        RaiseListIndexError(Index);
    return FPolygons[size_t(Index)].get();
}

// Takes ownership. The returned pointer stays valid when the list grows, because the list holds
// pointers and not the outlines themselves. FCurrent is set without SetCurrent, so the selection
// modes do not change here; both Add methods call SetCurrent at their end.
TGPExtPolygon *TGPExtPolygons::AppendOutline(std::unique_ptr<TGPExtPolygon> Outline)
{
    FPolygons.push_back(std::move(Outline));
    FCurrent = FPolygons.back().get();
    return FCurrent;
}

void TGPExtPolygons::SetClipForm(int32_t Value)
{
    if (Value == FClipForm)
        return;
    // Without emptying the list first, Add would find outlines present and turn the shape into a
    // user form instead of taking Value over. FTextRect is not recomputed by this method;
    // TextRectStandard does that.
    Clear();
    Add(Value);
}

// The first outline gives the shape its kind; adding to a shape that already has outlines makes it
// a user form. A multi-outline kind is built by its registered builder, any other kind, or one
// without a builder, as a single outline.
void TGPExtPolygons::Add(int32_t ClipForm)
{
    if (!FPolygons.empty())
        MakeUserForm();
    else
        FClipForm = ClipForm;
    const TShapeBuilder &shapeBuilder = ShapeBuilder(ClipForm);
    if (shapeBuilder && IsMultiOutlineForm(ClipForm)) {
        shapeBuilder(*this);
    } else {
        // The stored values are hundredths and the outline's constructor takes fractions, so the
        // default 20 arrives as 0.2. In symmetric mode all four places receive FAltValue.
        const bool same = FSymetrisch;
        auto outline = std::make_unique<TGPExtPolygon>(
            this, ClipForm, (same ? FAltValue : FAltValue1) / 100,
            (same ? FAltValue : FAltValue2) / 100, (same ? FAltValue : FAltValue3) / 100,
            (same ? FAltValue : FAltValue4) / 100);
        // An inner rectangle without width leaves no room for text. This has to be read before the
        // outline is moved into the list on the next line.
        FTextAllowed = outline->InnerRect().Width > 0;
        AppendOutline(std::move(outline));
    }
    FHitAnchor = 255;
    SetCurrent(FPolygons.empty() ? nullptr : FPolygons.back().get());
}

void TGPExtPolygons::Add(const TGPRectF &RelRect)
{
    // A free rectangle has no predefined kind, so even an empty shape becomes a user form here. A
    // handler of OnClipFormChanged runs before the new outline is in the list.
    MakeUserForm();
    AppendOutline(std::make_unique<TGPExtPolygon>(this, RelRect));
    FHitAnchor = 255;
    SetCurrent(FCurrent);
}

void TGPExtPolygons::Clear()
{
    // SetCurrent writes to the outline that was current, so it must run before the outlines are
    // freed. FClipForm and the values survive a Clear.
    SetCurrent(nullptr);
    FHitAnchor = 255;
    FPolygons.clear();
    FPartIdx = -1;
}

// Moves the selection and steps its mode: none becomes "all", "one" stays, and "all" or "edit"
// becomes "one". For example, the first Add on an empty shape ends in esmSelAll and a second Add
// in esmSelOne. Passing nullptr resets the mode to none, so the next outline starts at "all"
// again.
void TGPExtPolygons::SetCurrent(TGPExtPolygon *Outline)
{
    if (FCurrent)
        FCurrent->FSelMode = esmSelNone;
    FCurrent = Outline;
    if (!Outline) {
        FSelMode = esmSelNone;
        return;
    }
    switch (FSelMode) {
    case esmSelNone:
        FSelMode = esmSelAll;
        Outline->FSelMode = esmSelAll;
        break;
    case esmSelOne:
        Outline->FSelMode = esmSelOne;
        break;
    default:
        FSelMode = esmSelOne;
        Outline->FSelMode = esmSelOne;
        break;
    }
}

void TGPExtPolygons::MakeUserForm()
{
    if (FClipForm == esfUserForm)
        return;
    // The kind is set before the handler is called, so a handler that calls back into this method
    // returns at once. A shape that is already a user form sends no second notice.
    FClipForm = esfUserForm;
    if (OnClipFormChanged)
        OnClipFormChanged(this, esfUserForm);
}

// Tells which sides or corners the four separate values of the present kind belong to. Kinds
// without such values, the user form included, give eavNone.
TGPExtAlterValues TGPExtPolygons::GetAlterValues() const
{
    switch (FClipForm) {
    case esfRoundRect:
    case esfInvRoundRect:
        return eavCorners;
    case esfRoundRect1:
        return eavTL_BR;
    case esfRoundRect2:
        return eavTR_BL;
    case esfRectHKoncav:
    case esfRectHKonvex:
        return eavLeftRight;
    case esfRectVKoncav:
    case esfRectVKonvex:
        return eavTopBottom;
    case esfRectKoncav:
    case esfRectKonvex:
        return eavSides;
    default:
        return eavNone;
    }
}

// ---- Values ----

void TGPExtPolygons::SetAltValue(float Value)
{
    if (Value == FAltValue)
        return;
    // The value is kept even when the shape is not symmetric; SetSymetrisch(true) then brings it
    // to the current outline through ApplyValues.
    FAltValue = Value;
    if (FSymetrisch && FCurrent)
        FCurrent->SetAlterValues(Value);
}

// Shared body of the four numbered setters: Stored is the shape's own field and Apply the matching
// setter of the outline. While the shape is symmetric the value is only stored, and it takes
// effect when symmetry is switched off. An unchanged value returns early and leaves the outline
// alone.
void TGPExtPolygons::SetSeparateValue(float &Stored,
                                      float Value,
                                      void (TGPExtPolygon::*Apply)(float))
{
    if (Value == Stored)
        return;
    Stored = Value;
    if (!FSymetrisch && FCurrent)
        (FCurrent->*Apply)(Value);
}

void TGPExtPolygons::SetAltValue1(float Value)
{
    SetSeparateValue(FAltValue1, Value, &TGPExtPolygon::SetValue1);
}

void TGPExtPolygons::SetAltValue2(float Value)
{
    SetSeparateValue(FAltValue2, Value, &TGPExtPolygon::SetValue2);
}

void TGPExtPolygons::SetAltValue3(float Value)
{
    SetSeparateValue(FAltValue3, Value, &TGPExtPolygon::SetValue3);
}

void TGPExtPolygons::SetAltValue4(float Value)
{
    SetSeparateValue(FAltValue4, Value, &TGPExtPolygon::SetValue4);
}

void TGPExtPolygons::SetSymetrisch(bool Value)
{
    if (Value == FSymetrisch)
        return;
    // Both sets of values are kept, so switching swaps which one shapes the current outline. With
    // FAltValue 20 and separate values 10, 20, 30 and 40, switching off applies those four, and
    // switching on again applies 20.
    FSymetrisch = Value;
    ApplyValues();
}

void TGPExtPolygons::ApplyValues()
{
    if (!FCurrent)
        return;
    if (FSymetrisch)
        FCurrent->SetAlterValues(FAltValue);
    else
        FCurrent->SetAlterValues(FAltValue1, FAltValue2, FAltValue3, FAltValue4);
}

void TGPExtPolygons::ZoomChanged(float Scale)
{
    // The scale is remembered for the whole shape, but only the current outline rebuilds its path
    // here.
    FScale = Scale;
    if (FCurrent)
        FCurrent->RebuildPath(Scale);
}

// ---- Paths and drawing ----

void TGPExtPolygons::GetPath(TGPGraphicsPath *Path, const TGPRectF &TargetRect) const
{
    Path->Reset();
    AddToPath(Path, TargetRect);
}

// Appends to whatever Path already holds; GetPath is the variant that starts from an empty path.
void TGPExtPolygons::AddToPath(TGPGraphicsPath *Path, const TGPRectF &TargetRect) const
{
    for (const auto &outline : FPolygons)
        outline->AddPath(Path, TargetRect);
}

void TGPExtPolygons::Draw(TGPGraphics *Graphics, const TGPPen *Pen) const
{
    // Runs from last to first, so the first outline is drawn last and lies on top.
    for (auto it = FPolygons.rbegin(); it != FPolygons.rend(); ++it)
        (*it)->Draw(Graphics, Pen);
}

void TGPExtPolygons::Draw(TGPGraphics *Graphics, const TGPPen *Pen, const TGPRectF &OutRect) const
{
    TGPGraphicsPath path(FillModeAlternate);
    GetPath(&path, OutRect);
    Graphics->DrawPath(Pen, &path);
}

void TGPExtPolygons::Fill(TGPGraphics *Graphics,
                          const TGPBrush *Brush,
                          const TGPRectF &OutRect) const
{
    // All outlines go into one path with the alternate rule, so an outline inside another cuts a
    // hole: a point within both is enclosed twice, an even number, and stays unfilled.
    TGPGraphicsPath path(FillModeAlternate);
    GetPath(&path, OutRect);
    Graphics->FillPath(Brush, &path);
}

// Clips to the union of the outlines' own paths, so an inner outline cuts no hole here, unlike in
// Fill. An empty shape leaves the graphics unclipped.
void TGPExtPolygons::Clipping(TGPGraphics *Graphics) const
{
    Graphics->ResetClip();
    if (FPolygons.empty())
        return;
    Graphics->SetClip(FPolygons.back()->Path(), CombineModeReplace);
    // The last outline has already replaced the clip, so the loop starts one below it. With three
    // outlines i takes 1 and then 0; with one outline the body does not run.
    for (size_t i = FPolygons.size() - 1; i-- > 0;)
        Graphics->SetClip(FPolygons[i]->Path(), CombineModeUnion);
}

std::unique_ptr<QImage> TGPExtPolygons::CreateBitmap(int32_t BmpWidth, int32_t BmpHeight) const
{
    // At least one pixel each way, because an image of zero size is null and cannot be painted on.
    auto bitmap = std::make_unique<QImage>(std::max(BmpWidth, 1), std::max(BmpHeight, 1),
                                           QImage::Format_RGB888);
    bitmap->fill(Qt::white);
    TGPGraphicsPath fillPath(FillModeAlternate);
    for (const auto &outline : FPolygons)
        outline->DrawToBitmap(&fillPath, BmpWidth, BmpHeight);
    // The painter refers to the image on the heap. Returning moves only the owning pointer, so the
    // painter can still finish on the same image when it goes out of scope.
    QPainter canvas(bitmap.get());
    TMyGraphics graphics(&canvas, false, true);
    graphics.SetSmoothingMode(SmoothingModeNone);
    graphics.FillPath(SharedBrush(), &fillPath);
    return bitmap;
}

void TGPExtPolygons::GetProgText(QStringList &Text) const
{
    // Picks the name the generated lines use for their outline: "Self" for a shape with at most
    // one outline, "FCurrent" for several. An empty line follows each outline.
    const QString owner = Count() < 2 ? QStringLiteral("Self") : QStringLiteral("FCurrent");
    for (const auto &outline : FPolygons) {
        outline->GetProgText(Text, owner);
        Text.append(QString());
    }
}

// ---- Text rectangle ----

TGPRectF TGPExtPolygons::GetInnerRect() const
{
    // Later outlines do not count: the first one decides where text may stand.
    return FPolygons.empty() ? WholeSquare : FPolygons.front()->InnerRect();
}

TGPRectF TGPExtPolygons::GetInnerRect(const TGPRectF &InnerRect) const
{
    const TGPRectF ir = GetInnerRect();
    // Scales the fractions and shifts them to the target. An inner rectangle of 0.1, 0.2, 0.8, 0.6
    // in a target at 100, 50 sized 200 x 100 gives 120, 70, 160, 60.
    return TGPRectF {ir.X * InnerRect.Width + InnerRect.X, ir.Y * InnerRect.Height + InnerRect.Y,
                     ir.Width * InnerRect.Width, ir.Height * InnerRect.Height};
}

TGPRectF TGPExtPolygons::GetTextRect(const TGPRectF &InnerRect) const
{
    const TGPRectF &tr = FTextRect;
    return TGPRectF {tr.X * InnerRect.Width + InnerRect.X, tr.Y * InnerRect.Height + InnerRect.Y,
                     tr.Width * InnerRect.Width, tr.Height * InnerRect.Height};
}

// Sets FStandardTR, which the other TextRect commands and a dragged edge clear again.
void TGPExtPolygons::TextRectStandard()
{
    FTextRect = GetInnerRect();
    FStandardTR = true;
}

void TGPExtPolygons::TextRectOuter()
{
    FTextRect = WholeSquare;
    FStandardTR = false;
}

void TGPExtPolygons::TextRectCenter()
{
    TextRectCenterH();
    TextRectCenterV();
}

void TGPExtPolygons::TextRectCenterH()
{
    const TGPRectF ir = GetInnerRect();
    // Keeps the width and moves only the left edge. With an inner rectangle from 0.2 to 0.8 and a
    // text width of 0.4, X becomes 0.5 - 0.2 = 0.3.
    FTextRect.X = ir.X + ir.Width / 2 - FTextRect.Width / 2;
    FStandardTR = false;
}

void TGPExtPolygons::TextRectCenterV()
{
    const TGPRectF ir = GetInnerRect();
    FTextRect.Y = ir.Y + ir.Height / 2 - FTextRect.Height / 2;
    FStandardTR = false;
}

void TGPExtPolygons::TextRectToLeft()
{
    // The right edge must be taken before X changes, since it is the edge that stays. A text
    // rectangle from 0.3 to 0.7 with the inner left edge at 0.1 gets X 0.1 and width 0.6.
    const float right = FTextRect.X + FTextRect.Width;
    FTextRect.X = GetInnerRect().X;
    FTextRect.Width = right - FTextRect.X;
    FStandardTR = false;
}

void TGPExtPolygons::TextRectToRight()
{
    const TGPRectF ir = GetInnerRect();
    // Here the left edge stays, so the width alone changes.
    FTextRect.Width = ir.X + ir.Width - FTextRect.X;
    FStandardTR = false;
}

void TGPExtPolygons::TextRectToTop()
{
    // As in TextRectToLeft, the opposite edge is noted first and held in place.
    const float bottom = FTextRect.Y + FTextRect.Height;
    FTextRect.Y = GetInnerRect().Y;
    FTextRect.Height = bottom - FTextRect.Y;
    FStandardTR = false;
}

void TGPExtPolygons::TextRectToBottom()
{
    const TGPRectF ir = GetInnerRect();
    FTextRect.Height = ir.Y + ir.Height - FTextRect.Y;
    FStandardTR = false;
}

void TGPExtPolygons::DrawEditTextRect(TMyGraphics *Graphics, const TGPRectF &InnerRect)
{
    // The frame is kept in output units because the mouse methods test against it. It therefore
    // has to be drawn, or set with SetFrameRect, before a hit can be found.
    FFrameRect = GetTextRect(InnerRect);
    SetSharedPenColor(255, DashStyleSolid, 1);
    Graphics->DrawRectangle(SharedPen(), FFrameRect);
}

// Finds the edge that EditTextRectLineMove will drag. An edge is hit up to 3 units to either side
// of it, but not beyond its ends. The top and bottom are tested last and win at a corner: a click
// exactly on the top left corner gives efhTop.
bool TGPExtPolygons::EditTextRectMouseDown(float MouseX, float MouseY)
{
    const TGPRectF &f = FFrameRect;
    const float right = f.X + f.Width;
    const float bottom = f.Y + f.Height;
    FFrameHit = efhNone;
    if (MouseY >= f.Y && MouseY <= bottom) {
        if (std::fabs(MouseX - f.X) <= EdgeTolerance)
            FFrameHit = efhLeft;
        else if (std::fabs(MouseX - right) <= EdgeTolerance)
            FFrameHit = efhRight;
    }
    if (MouseX >= f.X && MouseX <= right) {
        if (std::fabs(MouseY - f.Y) <= EdgeTolerance)
            FFrameHit = efhTop;
        else if (std::fabs(MouseY - bottom) <= EdgeTolerance)
            FFrameHit = efnBottom;
    }
    return FFrameHit != efhNone;
}

// Changes no state, so moving the mouse does not disturb the edge chosen by EditTextRectMouseDown.
int32_t TGPExtPolygons::EditTextRectMouseMove(float MouseX, float MouseY) const
{
    const TGPRectF &f = FFrameRect;
    const float right = f.X + f.Width;
    const float bottom = f.Y + f.Height;
    if (MouseY >= f.Y && MouseY <= bottom
        && (std::fabs(MouseX - f.X) <= EdgeTolerance || std::fabs(MouseX - right) <= EdgeTolerance))
        return -14;
    if (MouseX >= f.X && MouseX <= right
        && (std::fabs(MouseY - f.Y) <= EdgeTolerance
            || std::fabs(MouseY - bottom) <= EdgeTolerance))
        return -15;
    return 0;
}

namespace {

// Moves the low edge (left or top) of the range [origin, origin + size] to the fraction rel.
void MoveLowEdge(float rel, float &origin, float &size)
{
    // The edge stays between 0 and the minimum size before the opposite edge. For a range from 0.2
    // to 0.7 and rel 0.65 it stops at 0.6, leaving a size of 0.1. The inner max keeps the upper
    // bound from falling below 0, since std::clamp requires ordered bounds.
    const float edge = std::clamp(rel, 0.0f, std::max(0.0f, origin + size - MinTextRectSize));
    size -= edge - origin;
    origin = edge;
}

// Moves the high edge (right or bottom) to the fraction rel.
void MoveHighEdge(float rel, float origin, float &size)
{
    // The origin stays and only the size follows. With origin 0.3, rel 0.9 gives 0.6, rel 0.35
    // gives the minimum 0.1, and rel 1.2 stops at the square's edge with 0.7.
    if (rel > 1)
        size = 1 - origin;
    else if (rel < origin + MinTextRectSize)
        size = MinTextRectSize;
    else
        size = rel - origin;
}

} // namespace

void TGPExtPolygons::EditTextRectLineMove(float MouseX, float MouseY, const TGPRectF &InnerRect)
{
    const bool horizontal = FFrameHit == efhLeft || FFrameHit == efhRight;
    const float extent = horizontal ? InnerRect.Width : InnerRect.Height;
    // Without a hit edge, or over an output rectangle without extent, nothing can move.
    if (FFrameHit == efhNone || extent == 0 || !std::isfinite(extent))
        return;
    const float rel
        = horizontal ? (MouseX - InnerRect.X) / extent : (MouseY - InnerRect.Y) / extent;
    // A value that is not a number would pass the comparisons in the edge helpers and end up in
    // the stored text rectangle.
    if (!std::isfinite(rel))
        return;
    switch (FFrameHit) {
    case efhLeft:
        MoveLowEdge(rel, FTextRect.X, FTextRect.Width);
        break;
    case efhTop:
        MoveLowEdge(rel, FTextRect.Y, FTextRect.Height);
        break;
    case efhRight:
        MoveHighEdge(rel, FTextRect.X, FTextRect.Width);
        break;
    case efnBottom:
        MoveHighEdge(rel, FTextRect.Y, FTextRect.Height);
        break;
    case efhNone:
        break;
    }
    // Reached only after an edge was moved, so an ignored drag keeps the standard rectangle's
    // flag.
    FStandardTR = false;
}

// ---- Deformation and offset paths ----

bool TGPExtPolygons::CanDeform() const
{
    // These kinds are refused by number, before the deformation kind of the first outline is
    // asked.
    if (IsMultiOutlineForm(FClipForm) || (FClipForm >= 422 && FClipForm <= 437))
        return false;
    if (FPolygons.empty())
        return false;
    // A stored kind of warp this program does not know warps nothing.
    const TGPExtDeformKind kind = FPolygons.front()->DeformKind();
    return kind == edkHorz || kind == edkVert || kind == edkBoth;
}

// False has more than one meaning for OutPath: a refused kind leaves it untouched, while a shape
// without outlines fills it with an unwarped copy of the source. Otherwise the first outline does
// the warp and its result is passed on.
bool TGPExtPolygons::DeformPath(const TGPRectF &OutRect,
                                const TGPGraphicsPath *SourcePath,
                                TGPGraphicsPath *OutPath) const
{
    if (NotWarpedAtAll(FClipForm))
        return false;
    if (FPolygons.empty()) {
        OutPath->Reset();
        OutPath->AddPath(SourcePath, false);
        return false;
    }
    return FPolygons.front()->DeformPath(OutRect, SourcePath, OutPath);
}

void TGPExtPolygons::GetInnerPath(const TGPGraphicsPath *Path,
                                  TGPGraphicsPath *InnerPath,
                                  const TGPRectF &OutRect,
                                  float Space) const
{
    // For multi-outline kinds Path is not used: each outline computes its own edge within OutRect.
    // For the other kinds the edge is taken from the given Path.
    if (IsMultiOutlineForm(FClipForm)) {
        for (const auto &outline : FPolygons)
            outline->GetInnerPath(InnerPath, OutRect, Space);
    } else {
        AppendOffsetEdge(Path, InnerPath, Space, true);
    }
    // Flattens the collected edges and reduces them to their outer contour, dropping overlaps. It
    // works on the whole of InnerPath, including anything the caller had put there before.
    InnerPath->Outline(nullptr, 0.25f);
}

void TGPExtPolygons::GetOuterPath(const TGPGraphicsPath *Path,
                                  TGPGraphicsPath *OuterPath,
                                  const TGPRectF &OutRect,
                                  float Space) const
{
    if (IsMultiOutlineForm(FClipForm)) {
        for (const auto &outline : FPolygons)
            outline->GetOuterPath(OuterPath, OutRect, Space);
        return;
    }
    AppendOffsetEdge(Path, OuterPath, Space, false);
}

// ---- Copy and stream ----

void TGPExtPolygons::Copy(const TGPExtPolygons &Source)
{
    // Copying a shape onto itself would free the very outlines that are about to be copied.
    if (&Source == this)
        return;
    FClipForm = Source.FClipForm;
    FAltValue = Source.FAltValue;
    FAltValue1 = Source.FAltValue1;
    FAltValue2 = Source.FAltValue2;
    FAltValue3 = Source.FAltValue3;
    FAltValue4 = Source.FAltValue4;
    FSymetrisch = Source.FSymetrisch;
    FScale = Source.FScale;
    FClipBkGrd = Source.FClipBkGrd;
    FTextAllowed = Source.FTextAllowed;
    FTextRect = Source.FTextRect;
    FStandardTR = Source.FStandardTR;
    SetCurrent(nullptr);
    FPolygons.clear();
    // Each copy gets this shape as its parent. The last outline becomes current, whichever one was
    // current in Source; the new-object flag and the OnClipFormChanged handler are not taken over.
    for (const auto &outline : Source.FPolygons)
        FPolygons.push_back(std::make_unique<TGPExtPolygon>(this, *outline));
    SetCurrent(FPolygons.empty() ? nullptr : FPolygons.back().get());
}

void TGPExtPolygons::Read(TReader &Reader, int32_t Version)
{
    const int32_t kind = Reader.ReadInteger();
    float values[5];
    for (float &value : values)
        value = float(Reader.ReadFloat());
    const bool symetrisch = Reader.ReadBoolean();
    bool textAllowed = FTextAllowed;
    // Streams up to version 28 lack this flag, so the shape's present value stays.
    if (Version > 28)
        textAllowed = Reader.ReadBoolean();
    TGPRectF textRect;
    textRect.X = float(Reader.ReadFloat());
    textRect.Y = float(Reader.ReadFloat());
    textRect.Width = float(Reader.ReadFloat());
    textRect.Height = float(Reader.ReadFloat());
    bool standardTR = FStandardTR;
    if (Version > 24) {
        standardTR = Reader.ReadBoolean();
    } else {
        // Up to version 24 the flag may or may not be there. The next value is the outline count,
        // an integer, so a Boolean at this place can only be the flag.
        const TValueType next = Reader.NextValue();
        if (next == vaFalse || next == vaTrue)
            standardTR = Reader.ReadBoolean();
    }
    const int32_t count = Reader.ReadInteger();
    const qint64 left = Reader.BytesLeft();
    // Rejects a count that the rest of the stream cannot hold before anything is built. An outline
    // takes at least 67 bytes, so a count of 100 needs 6700. A negative result of BytesLeft skips
    // the size test.
    if (count < 0 || (left >= 0 && qint64(count) * MinOutlineBytes > left))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    std::vector<std::unique_ptr<TGPExtPolygon>> outlines;
    // The reservation is capped because the count may have gone unchecked against the stream's
    // length; the list still grows beyond 256 as outlines are read.
    outlines.reserve(size_t(std::min(count, 256)));
    for (int32_t i = 0; i < count; ++i)
        outlines.push_back(std::make_unique<TGPExtPolygon>(this, Reader));

    // Nothing is read from here on. The current outline is released first because the assignment
    // to FPolygons frees the old ones.
    SetCurrent(nullptr);
    FClipForm = kind;
    FAltValue = values[0];
    FAltValue1 = values[1];
    FAltValue2 = values[2];
    FAltValue3 = values[3];
    FAltValue4 = values[4];
    FSymetrisch = symetrisch;
    FTextAllowed = textAllowed;
    FTextRect = textRect;
    FStandardTR = standardTR;
    FPolygons = std::move(outlines);
    SetCurrent(FPolygons.empty() ? nullptr : FPolygons.back().get());
}

// The order must match Read. Both flags are written in every case, so the result has to be read
// with a version above 28. The scale, ClipBkGrd and the editor's state are not stored.
void TGPExtPolygons::Write(TWriter &Writer) const
{
    Writer.WriteInteger(FClipForm);
    for (float value : {FAltValue, FAltValue1, FAltValue2, FAltValue3, FAltValue4})
        Writer.WriteFloat(value);
    Writer.WriteBoolean(FSymetrisch);
    Writer.WriteBoolean(FTextAllowed);
    Writer.WriteFloat(FTextRect.X);
    Writer.WriteFloat(FTextRect.Y);
    Writer.WriteFloat(FTextRect.Width);
    Writer.WriteFloat(FTextRect.Height);
    Writer.WriteBoolean(FStandardTR);
    Writer.WriteInteger(Count());
    for (const auto &outline : FPolygons)
        outline->Write(Writer);
}

} // namespace opv
