#include "shapes/PatternTypes.h"

#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "shapes/FillTypes.h"

#include <array>
#include <cmath>

namespace opv {

namespace {

std::array<TPatternKindMakers, PatternTypeCount> &PatternKindMakers()
{
    static std::array<TPatternKindMakers, PatternTypeCount> makers;
    return makers;
}

} // namespace

void TPatternDeleter::operator()(TPatternBasic *Pattern) const
{
    if (Pattern != NoPattern())
        delete Pattern;
}

void RegisterPatternKind(TPatternType Kind, TPatternKindMakers Makers)
{
    if (Kind != ptNone && Kind < PatternTypeCount)
        PatternKindMakers()[Kind] = std::move(Makers);
}

TPatternBasic *NoPattern()
{
    // Made on first use and never freed, so that no holder can outlive it.
    static TPatternBasic *const noPattern = new TPatternBasic(ptNone, false);
    return noPattern;
}

// ---------------------------------------------------------------------------------------------
// TPatternBasic

TPatternBasic::TPatternBasic(TPatternType PatternType, bool CanFill)
    : FPatternType(PatternType)
    , FCanPatternFill(CanFill)
{
}

TPatternBasic::~TPatternBasic() = default;

TPatternPtr TPatternBasic::Load(TReader &Reader)
{
    const int32_t type = Reader.ReadInteger() & 0x7F;
    if (type == ptNone)
        return TPatternPtr(NoPattern());
    // What follows a number of no known kind has no known length: reading on would take its
    // values for the ones after it, so the read stops here.
    if (type >= PatternTypeCount)
        throw EReadError(QStringLiteral("Unbekannte Musterart %1 in der Datei.").arg(type));
    const TPatternKindMakers &makers = PatternKindMakers()[type];
    if (!makers.Read)
        throw EReadError(
            QStringLiteral("Die Musterart %1 kann von diesem Programm nicht gelesen werden.")
                .arg(type));
    return makers.Read(Reader);
}

TPatternPtr TPatternBasic::Clone() const
{
    if (FPatternType == ptNone || FPatternType >= PatternTypeCount)
        return TPatternPtr(NoPattern());
    const TPatternKindMakers &makers = PatternKindMakers()[FPatternType];
    return makers.Copy ? makers.Copy(*this) : TPatternPtr(NoPattern());
}

void TPatternBasic::AssignBase(const TPatternBasic &Source)
{
    FCanPatternFill = Source.FCanPatternFill;
}

void TPatternBasic::Read(TReader &Reader)
{
    FCanPatternFill = Reader.ReadBoolean();
}

void TPatternBasic::Draw(TMyGraphics *, const TGPRectF &) { }

void TPatternBasic::Draw(TMyGraphics *, const TGPRectF &, TFillBasic *) { }

void TPatternBasic::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FPatternType));
    if (FPatternType != ptNone)
        Writer.WriteBoolean(FCanPatternFill);
}

// ---------------------------------------------------------------------------------------------
// TPatternRepeat

void TPatternRepeat::AssignBase(const TPatternBasic &Source)
{
    TPatternBasic::AssignBase(Source);
    if (const auto *repeat = dynamic_cast<const TPatternRepeat *>(&Source)) {
        FOffsetX = repeat->FOffsetX;
        FOffsetY = repeat->FOffsetY;
        FDeltaX = repeat->FDeltaX;
        FDeltaY = repeat->FDeltaY;
        FStagger = repeat->FStagger;
    }
}

void TPatternRepeat::Read(TReader &Reader)
{
    TPatternBasic::Read(Reader);
    FOffsetX = float(Reader.ReadFloat());
    FOffsetY = float(Reader.ReadFloat());
    FDeltaX = float(Reader.ReadFloat());
    FDeltaY = float(Reader.ReadFloat());
    FStagger = Reader.ReadBoolean();
}

void TPatternRepeat::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteFloat(FOffsetX);
    Writer.WriteFloat(FOffsetY);
    Writer.WriteFloat(FDeltaX);
    Writer.WriteFloat(FDeltaY);
    Writer.WriteBoolean(FStagger);
}

void TPatternRepeat::AddMotifPath(const TGPPointF &, TGPGraphicsPath *) { }

void TPatternRepeat::DrawMotif(TMyGraphics *, TGPGraphicsPath *, const TGPPointF &) { }

void TPatternRepeat::GetMotifRect(TGPRectF &Rect)
{
    Rect = TGPRectF {0, 0, 0, 0};
}

std::vector<TGPPointF> TPatternRepeat::MotifCenters(const TGPRectF &OutRect)
{
    std::vector<TGPPointF> centers;
    ForEachMotifCenter(OutRect, [&centers](const TGPPointF &center) { centers.push_back(center); });
    return centers;
}

void TPatternRepeat::ForEachMotifCenter(const TGPRectF &OutRect,
                                        const std::function<void(const TGPPointF &Center)> &Visit)
{
    TGPRectF motif {0, 0, 0, 0};
    GetMotifRect(motif);
    const double stepX = double(motif.Width) + FDeltaX;
    const double stepY = double(motif.Height) + FDeltaY;
    // Written so that a NaN step is refused as well.
    if (!(stepX > 0) || !(stepY > 0))
        return;
    const double x0 = OutRect.X + motif.Width / 2.0;
    const double y0 = OutRect.Y + motif.Height / 2.0;
    const double xEnd = double(OutRect.X) + OutRect.Width + stepX;
    const double yEnd = double(OutRect.Y) + OutRect.Height + stepY;
    if (!std::isfinite(xEnd) || !std::isfinite(yEnd))
        return;
    const double rowStep = FStagger ? 2 * stepX : stepX;
    int row = 0;
    for (double y = y0 + FOffsetY; y < yEnd; y += stepY, ++row) {
        const double start = (FStagger && row % 2 == 1) ? x0 - stepX : x0;
        for (double x = start + FOffsetX; x < xEnd; x += rowStep)
            Visit(TGPPointF {float(x), float(y)});
    }
}

void TPatternRepeat::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    TGPGraphicsPath scratch(FillModeAlternate);
    ForEachMotifCenter(OutRect,
                       [&](const TGPPointF &center) { DrawMotif(Graphics, &scratch, center); });
}

void TPatternRepeat::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    if (!FillBasic)
        return;
    TGPGraphicsPath motifs(FillModeAlternate);
    ForEachMotifCenter(OutRect, [&](const TGPPointF &center) { AddMotifPath(center, &motifs); });
    TGPGraphicsStateKeeper keeper(*Graphics);
    Graphics->SetClip(&motifs, CombineModeIntersect);
    FillBasic->Fill(Graphics, OutRect, false);
}

} // namespace opv
