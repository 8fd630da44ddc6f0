/*
 * Draws and stores outlines: a stroke with fills for its dashes and gaps, coloured stripes inside
 * its width, and edges that look hand-drawn. TLineInfo::DrawPath sets up one pen from the width
 * and dash settings, paints gaps, then dashes, then hands that pen to the stripes, which each keep
 * a pen of their own cut to a share of the width. Writing and reading must keep the same order of
 * values, since they are told apart by position alone. THandLine stands apart and turns an edge
 * into Bezier points.
 */
#include "document/LineStuff.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPEffects.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/FillTypes.h"

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

ARGB SolidColor(const TFillLine &Fill)
{
    const TBlendInfo &blend = Fill.FillBlending()->BlendInfo();
    return blend.Fill == bfColor2 ? blend.Color2 : blend.Color1;
}

void CheckLineIndex(int32_t Index, int32_t Count)
{
    if (Index < 0 || Index >= Count)
        RaiseListIndexError(Index);
}

} // namespace

// ----- TMultiLineInfo -----

TMultiLineInfo::TMultiLineInfo(ARGB Color, float RelPos, float RelWidth)
    : FColor(Color)
    , FRelPos(RelPos)
    , FRelWidth(RelWidth)
    , FPen(std::make_unique<TGPExtPen>(Color, 1.0f))
{
    UpdatePen();
}

// Delegating gives the copy a pen of its own. Width and dash style need no copying, as DrawPath
// sets both before each stroke.
TMultiLineInfo::TMultiLineInfo(const TMultiLineInfo &Source)
    : TMultiLineInfo(Source.FColor, Source.FRelPos, Source.FRelWidth)
{
}

TMultiLineInfo::TMultiLineInfo(TReader &Reader)
    : TMultiLineInfo(0, 0, 0)
{
    // An opaque ARGB value exceeds a signed 32-bit integer: 0xFF0000FF is 4278190335. The newer
    // form is therefore read as 64 bits and narrowed.
    FColor = LeseDateiVersion() < 13 ? ColorToGPColor(TColor(Reader.ReadInteger()))
                                     : ARGB(uint64_t(Reader.ReadInt64()));
    FRelPos = Reader.ReadSingle();
    FRelWidth = Reader.ReadSingle();
    UpdatePen();
}

TMultiLineInfo::~TMultiLineInfo() = default;

// Only the end is capped at the full width: position 0.9 with width 0.3 gives 0.9 to 1.0, while
// 0.4 with 0.2 gives 0.4 to 0.6.
std::pair<float, float> TMultiLineInfo::Stripe() const
{
    return {FRelPos, std::min(FRelPos + FRelWidth, 1.0f)};
}

// Whatever changes a field must call this afterwards, since DrawPath does not pass colour or
// position to the pen again.
void TMultiLineInfo::UpdatePen()
{
    FPen->SetColor(FColor);
    const auto [from, to] = Stripe();
    const float compound[2] = {from, to};
    FPen->SetCompoundArray(compound, 2);
}

void TMultiLineInfo::SetColor(ARGB Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    UpdatePen();
}

void TMultiLineInfo::SetRelPos(float Value)
{
    if (Value == FRelPos)
        return;
    FRelPos = Value;
    UpdatePen();
}

void TMultiLineInfo::SetRelWidth(float Value)
{
    if (Value == FRelWidth)
        return;
    FRelWidth = Value;
    UpdatePen();
}

void TMultiLineInfo::DrawPath(TGPGraphics *Graphics,
                              const TGPGraphicsPath *Path,
                              const TGPExtPen &LinePen)
{
    FPen->SetWidth(const_cast<TGPExtPen &>(LinePen).GetWidth());
    FPen->SetExtDashStyle(LinePen.GetExtDashStyle());
    Graphics->DrawPath(FPen.get(), Path);
}

void TMultiLineInfo::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int64_t(FColor));
    Writer.WriteFloat(FRelPos);
    Writer.WriteFloat(FRelWidth);
}

// ----- TMultiLineInfos -----

TMultiLineInfos::TMultiLineInfos()
{
    FLines.push_back(std::make_unique<TMultiLineInfo>(0xFF0000FFu, 0.4f, 0.2f));
}

TMultiLineInfos::TMultiLineInfos(TReader &Reader)
{
    const int32_t count = Reader.ReadInteger();
    // Each line takes at least three values of two bytes.
    const qint64 left = Reader.BytesLeft();
    // Multiplying in 64 bits keeps a huge count from overflowing. With 50 bytes left a count of 8
    // passes (48) and 9 fails (54), before any stripe is made.
    if (count < 0 || (left >= 0 && qint64(count) * 6 > left))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    for (int32_t i = 0; i < count; ++i)
        FLines.push_back(std::make_unique<TMultiLineInfo>(Reader));
}

// The list keeps ownership. The pointer holds until that stripe is deleted or replaced or Copy
// rebuilds the list; adding or exchanging stripes does not move the object.
TMultiLineInfo *TMultiLineInfos::GetLine(int32_t Index) const
{
    CheckLineIndex(Index, Count());
    return FLines[size_t(Index)].get();
}

// Takes over Line and destroys the stripe that was there. Line must not be null, as DrawPath,
// Write and Copy use the entries unchecked.
void TMultiLineInfos::SetLine(int32_t Index, std::unique_ptr<TMultiLineInfo> Line)
{
    CheckLineIndex(Index, Count());
    FLines[size_t(Index)] = std::move(Line);
}

void TMultiLineInfos::Add(std::unique_ptr<TMultiLineInfo> Line)
{
    FLines.push_back(std::move(Line));
}

void TMultiLineInfos::Delete(int32_t Index)
{
    CheckLineIndex(Index, Count());
    FLines.erase(FLines.begin() + Index);
}

void TMultiLineInfos::Exchange(int32_t Index1, int32_t Index2)
{
    CheckLineIndex(Index1, Count());
    CheckLineIndex(Index2, Count());
    std::swap(FLines[size_t(Index1)], FLines[size_t(Index2)]);
}

void TMultiLineInfos::Copy(const TMultiLineInfos &Source)
{
    // Without this, clear would empty the source before it is copied.
    if (&Source == this)
        return;
    FLines.clear();
    for (const auto &line : Source.FLines)
        FLines.push_back(std::make_unique<TMultiLineInfo>(*line));
}

// Later stripes paint over earlier ones where their shares overlap, so the list order matters.
void TMultiLineInfos::DrawPath(TGPGraphics *Graphics,
                               const TGPGraphicsPath *Path,
                               const TGPExtPen &LinePen)
{
    for (const auto &line : FLines)
        line->DrawPath(Graphics, Path, LinePen);
}

void TMultiLineInfos::Write(TWriter &Writer) const
{
    Writer.WriteInteger(Count());
    for (const auto &line : FLines)
        line->Write(Writer);
}

// ----- TLineInfo -----

TLineInfo::TLineInfo(TBlendFillType FillType, ARGB Color1, ARGB Color2, float LineWidth)
    : FLineWidth(LineWidth)
    , FFillLine(std::make_unique<TFillLine>(FillType, Color1, Color2, true))
    , FFillSpaces(std::make_unique<TFillLine>(bfVert, 0xFFFF0000u, 0xFFFFFF00u, false))
    , FMultiLines(std::make_unique<TMultiLineInfos>())
{
}

TLineInfo::~TLineInfo() = default;

// Copies values into the existing fill and stripe objects, so references handed out by FillLine,
// FillSpaces and MultiLines stay valid, unlike after Read.
void TLineInfo::Copy(const TLineInfo &Source)
{
    if (&Source == this)
        return;
    FLineWidth = Source.FLineWidth;
    FDashStyle = Source.FDashStyle;
    FDashCap = Source.FDashCap;
    FLineAlignment = Source.FLineAlignment;
    FDoMultiLines = Source.FDoMultiLines;
    FFillLine->Copy(*Source.FFillLine);
    FFillSpaces->Copy(*Source.FFillSpaces);
    FMultiLines->Copy(*Source.FMultiLines);
}

// The middle of a stroke whose outer edge touches R: for a width of 4, R of 0, 0, 100, 50 becomes
// 2, 2, 96, 46.
TGPRectF TLineInfo::GetLineRect(const TGPRectF &R) const
{
    const float h = FLineWidth / 2;
    return {R.X + h, R.Y + h, R.Width - FLineWidth, R.Height - FLineWidth};
}

TGPRectF TLineInfo::GetInnerRect(const TGPRectF &R) const
{
    const float w = FLineWidth;
    return {R.X + w, R.Y + w, R.Width - 2 * w, R.Height - 2 * w};
}

// Chooses how far the area's fill reaches under the line: the whole of R for laInner, up to the
// stroke's inner edge for laOuter, up to its middle otherwise.
TGPRectF TLineInfo::GetFillRect(const TGPRectF &R) const
{
    switch (FLineAlignment) {
    case laInner:
        return R;
    case laOuter:
        return GetInnerRect(R);
    default:
        return GetLineRect(R);
    }
}

void TLineInfo::DrawPath(TMyGraphics *Graphics, const TGPGraphicsPath *Path) const
{
    TGPExtPen pen(0xFF000000u, FLineWidth);
    pen.SetExtDashStyle(FDashStyle);
    pen.SetDashCap(DashCap(FDashCap));
    pen.SetLineJoin(LineJoinBevel);
    // Fills that are no plain colour paint the widened outline of the path.
    const auto fillWidened = [&](TFillLine &fill) {
        // Widen replaces the path by the outline of its stroke, so it works on a copy and leaves
        // Path as it was.
        TGPGraphicsPath outline(FillModeWinding);
        outline.AddPath(Path, false);
        outline.CloseFigure();
        outline.Widen(&pen, nullptr, 0.1f);
        TGPRectF bounds;
        outline.GetBounds(bounds);
        // Restores the clip when the lambda ends, so the next fill and the stripes are not
        // confined to this outline.
        const TGPGraphicsStateKeeper keeper(*Graphics);
        Graphics->SetClip(&outline, CombineModeIntersect);
        fill.Fill(Graphics, bounds, false);
    };
    if (FFillSpaces->DoFill() && FDashStyle != edsSolid) {
        pen.SetInverseDash(true);
        if (FFillSpaces->SolidFill()) {
            pen.SetColor(SolidColor(*FFillSpaces));
            Graphics->DrawPath(&pen, Path);
        } else {
            fillWidened(*FFillSpaces);
        }
        // The line's own fill uses the same pen and would land in the gaps again if this stayed
        // on.
        pen.SetInverseDash(false);
    }
    if (FFillLine->DoFill()) {
        if (FFillLine->SolidFill()) {
            pen.SetColor(SolidColor(*FFillLine));
            Graphics->DrawPath(&pen, Path);
        } else {
            fillWidened(*FFillLine);
        }
    }
    // Comes last so that the stripes lie on top of both fills.
    if (FDoMultiLines)
        FMultiLines->DrawPath(Graphics, Path, pen);
}

void TLineInfo::Write(TWriter &Writer) const
{
    Writer.WriteFloat(FLineWidth);
    Writer.WriteInteger(int32_t(FDashStyle));
    Writer.WriteInteger(FDashCap);
    Writer.WriteInteger(int32_t(FLineAlignment));
    Writer.WriteBoolean(FDoMultiLines);
    FFillLine->Write(Writer);
    FFillSpaces->Write(Writer);
    FMultiLines->Write(Writer);
}

// Reads into locals first, so an exception on the way leaves the line as it was. The fills and
// stripes are then replaced as objects, which invalidates references obtained earlier.
void TLineInfo::Read(TReader &Reader)
{
    const double width = Reader.ReadFloat();
    if (!std::isfinite(width) || std::fabs(width) > 1.0e6)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    const TExtDashStyle dashStyle = ReadOrdinal(Reader, edsDashLong25);
    const int32_t dashCap = Reader.ReadInteger();
    const TLineAlignment alignment = ReadOrdinal(Reader, laOuter);
    const bool doMultiLines = Reader.ReadBoolean();
    auto fillLine = std::make_unique<TFillLine>(Reader);
    auto fillSpaces = std::make_unique<TFillLine>(Reader);
    auto multiLines = std::make_unique<TMultiLineInfos>(Reader);
    FLineWidth = float(width);
    FDashStyle = dashStyle;
    FDashCap = dashCap;
    FLineAlignment = alignment;
    FDoMultiLines = doMultiLines;
    FFillLine = std::move(fillLine);
    FFillSpaces = std::move(fillSpaces);
    FMultiLines = std::move(multiLines);
}

void TLineInfo::ReadV2(TReader &Reader)
{
    FFillLine->FillBlending()->ReadV2(Reader);
    FFillLine->SetFillType(ftBlending);
}

void TLineInfo::ReadV12(TReader &Reader)
{
    const TFillType kind = FillTypeFromV12(Reader.ReadInteger());
    const int32_t width = Reader.ReadInteger();
    // Works on a copy of the present fill, so settings this form lacks, such as the hatch below
    // version 10, keep their values and a failed read changes nothing.
    TFillLine read(*FFillLine);
    read.FillBlending()->ReadV12(Reader);
    read.FillTexture()->SetMusterName(Reader.ReadString());
    if (LeseDateiVersion() >= 10) {
        TGPHatchInfo hatch = read.FillHatch()->HatchInfo();
        hatch.ReadV10(Reader);
        read.FillHatch()->SetHatchInfo(hatch);
    }
    // ftNone also switches the fill off, since DrawPath asks DoFill before it looks at SolidFill.
    read.SetFillType(kind);
    read.SetDoFill(kind != ftNone);
    FLineWidth = float(width);
    FFillLine->Copy(read);
}

// ----- THandLine -----

THandLine::THandLine(int32_t Segments, float Delta)
    : FSegments(Segments)
    , FDelta(Delta)
{
}

void THandLine::Assign(const THandLine &Source)
{
    FSegments = Source.FSegments;
    FDelta = Source.FDelta;
    Changed();
}

void THandLine::SetSegments(int32_t Value)
{
    if (Value == FSegments)
        return;
    FSegments = Value;
    Changed();
}

void THandLine::SetDelta(float Value)
{
    if (Value == FDelta)
        return;
    FDelta = Value;
    Changed();
}

void THandLine::Read(TReader &Reader)
{
    const float delta = Reader.ReadSingle();
    const int32_t segments = Reader.ReadInteger();
    FDelta = delta;
    FSegments = segments;
    Changed();
}

void THandLine::Write(TWriter &Writer) const
{
    Writer.WriteFloat(FDelta);
    Writer.WriteInteger(FSegments);
}

// A damaged file may ask for billions of segments; beyond this many a line looks no different
// and the points would not fit in memory.
constexpr int32_t MaxHandLineSegments = 4096;

std::vector<TGPPointF>
THandLine::EdgePoints(const TGPPointF &Start, float LineLength, bool Vertical, bool Reverse) const
{
    std::vector<TGPPointF> points;
    if (FSegments < 1) {
        // Without segments there is nothing to wobble: one Bezier along the line itself.
        const TGPPointF step
            = Vertical ? TGPPointF {0, LineLength / 3} : TGPPointF {LineLength / 3, 0};
        // Four points make one cubic Bezier: a length of 30 from 0 gives 0, 10, 20, 30, and the
        // even spacing keeps it straight.
        for (int i = 0; i <= 3; ++i)
            points.push_back({Start.X + step.X * float(i), Start.Y + step.Y * float(i)});
        if (Reverse)
            std::reverse(points.begin(), points.end());
        return points;
    }
    // Caps the drawing alone; FSegments keeps the larger number and Write stores it.
    const int32_t segments = std::min(FSegments, MaxHandLineSegments);
    if (Vertical)
        HandLinePointsV(Start, segments, points, LineLength, FDelta, Reverse);
    else
        HandLinePointsH(Start, segments, points, LineLength, FDelta, Reverse);
    return points;
}

void THandLine::DrawHLine(TMyGraphics *Graphics,
                          const TGPPen *Pen,
                          float LineLength,
                          const TGPPointF &Start) const
{
    Graphics->DrawBeziers(Pen, EdgePoints(Start, LineLength, false, false));
}

void THandLine::DrawVLine(TMyGraphics *Graphics,
                          const TGPPen *Pen,
                          float LineLength,
                          const TGPPointF &Start) const
{
    Graphics->DrawBeziers(Pen, EdgePoints(Start, LineLength, true, false));
}

void THandLine::DrawRectangle(TMyGraphics *Graphics, const TGPPen *Pen, const TGPRectF &Rect) const
{
    TGPGraphicsPath path;
    // Each edge starts where the last one ended: for 0, 0, 100, 50 the corners run 0,0 to 100,0 to
    // 100,50 to 0,50 and back. The bottom and left edges are reversed for this; otherwise straight
    // joins would cross the rectangle.
    path.AddBeziers(EdgePoints({Rect.X, Rect.Y}, Rect.Width, false, false));
    path.AddBeziers(EdgePoints({Rect.X + Rect.Width, Rect.Y}, Rect.Height, true, false));
    path.AddBeziers(EdgePoints({Rect.X, Rect.Y + Rect.Height}, Rect.Width, false, true));
    path.AddBeziers(EdgePoints({Rect.X, Rect.Y}, Rect.Height, true, true));
    path.CloseFigure();
    Graphics->DrawPath(Pen, &path);
}

} // namespace opv
