/*
 * Keeps the font, separator and grid line settings shared by calendar fields with day cells, and
 * draws the text of one such cell. Reading the font goes through TextFontInfo, which picks the
 * area's font or the field's own, while writing lands in the own font. PaintZellenText uses no
 * field state: it turns the page about the cell, shrinks the font if asked and leaves the line
 * layout to TDTLineInfos.
 */
#include "calfields/OPV_FeldKalBasis.h"

#include "document/KalZellTeile.h"
#include "document/LayoutBasis.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "text/FontInfo.h"
#include "text/GPTextStuff.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>

namespace opv {

TFeldKalBasis::TFeldKalBasis(
    TFeldType Typ, TLayoutBereich *Bereich, float PosX, float PosY, TPreview *Preview)
    : TFeldFlaeche(Typ, Bereich, PosX, PosY, Preview)
    , FFontInfo(std::make_unique<TFontInfo>())
    , FZellInfos(std::make_unique<TZellInfos>())
    , FInfoTrenner(std::make_unique<TInfoTrenner>())
    , FHGitter(std::make_unique<TLinienInfo>(true))
    , FVGitter(std::make_unique<TLinienInfo>(true))
{
    // The own font starts as a copy of the area's, so clearing FUseParentFont changes nothing
    // visible until one of the two is edited.
    if (Bereich)
        FFontInfo->Assign(Bereich->GetCurrentFontInfo());
}

TFeldKalBasis::TFeldKalBasis(const TFeldKalBasis &Source,
                             TCopyKind Kind,
                             float OffsetX,
                             float OffsetY)
    : TFeldFlaeche(Source, Kind, OffsetX, OffsetY)
    , FFontInfo(std::make_unique<TFontInfo>())
    , FZellInfos(std::make_unique<TZellInfos>())
    , FInfoTrenner(std::make_unique<TInfoTrenner>())
    , FHGitter(std::make_unique<TLinienInfo>(true))
    , FVGitter(std::make_unique<TLinienInfo>(true))
{
    // FZellInfos is not taken over; the copy starts with a new list.
    CopyKalBasisValues(Source);
}

// The header only forward-declares the types held by unique_ptr, so the destructor must be defined
// here, where they are complete.
TFeldKalBasis::~TFeldKalBasis() = default;

const TFontInfo &TFeldKalBasis::TextFontInfo() const
{
    return FUseParentFont ? ParentFontInfo() : *FFontInfo;
}

void TFeldKalBasis::SetTextFontInfo(const TFontInfo &Value)
{
    // While FUseParentFont is set and there is an area, TextFontInfo does not show this value.
    FFontInfo->Assign(Value);
}

const TFontInfo &TFeldKalBasis::ParentFontInfo() const
{
    return FBereich ? FBereich->GetCurrentFontInfo() : *FFontInfo;
}

void TFeldKalBasis::CopyKalBasisValues(const TFeldKalBasis &Source)
{
    FFontInfo->Assign(*Source.FFontInfo);
    FUseParentFont = Source.FUseParentFont;
    FHGitter->Assign(*Source.FHGitter);
    FVGitter->Assign(*Source.FVGitter);
    FInfoTrenner->Assign(*Source.FInfoTrenner);
}

void PaintZellenText(TMyGraphics &Graphics,
                     const QString &Text,
                     const TGPFont *Font,
                     ARGB Farbe,
                     TGPRectF Rect,
                     StringAlignment AlignmentH,
                     StringAlignment AlignmentV,
                     float Angle,
                     bool Ganz)
{
    // The negated comparisons also turn away NaN sizes.
    if (Text.isEmpty() || !Font || !(Rect.Width > 0) || !(Rect.Height > 0))
        return;
    TGPGraphicsStateKeeper keeper(Graphics);
    if (Angle != 0 && std::isfinite(Angle)) {
        const TGPPointF mitte {Rect.X + Rect.Width / 2, Rect.Y + Rect.Height / 2};
        Graphics.RotateDeg(mitte, -Angle);
        // At 90 or 270 degrees the text runs along the other side, so the sides are swapped about
        // the same centre: 40 x 10 at (0, 0) becomes 10 x 40 at (15, -15).
        if (std::fmod(std::fabs(Angle), 180.0f) == 90.0f)
            Rect = {mitte.X - Rect.Height / 2, mitte.Y - Rect.Width / 2, Rect.Height, Rect.Width};
    }
    // The one-line layout breaks a word that has no mark where it stops fitting ("Diensta",
    // "2" of 28) and clips what overflows; such a word is written smaller instead.
    std::unique_ptr<TGPFont> kleiner;
    if (Ganz) {
        static const QRegularExpression leer(QStringLiteral("\\s+"));
        float breitestes = 0;
        for (const QString &wort : Text.split(leer, Qt::SkipEmptyParts))
            if (!wort.contains(QChar(0x00A6)) && !wort.contains(QChar(0x00AC)))
                breitestes = std::max(breitestes, Graphics.TextSize(wort, Font).Width);
        if (breitestes > Rect.Width && std::isfinite(breitestes)) {
            // A word 35 wide in a width of 28 takes a 10 point font to 10 * 28 / 35 * 0.98 = 7.84;
            // the 0.98 leaves a little room for rounding.
            kleiner = std::make_unique<TGPFont>(&Font->Family(),
                                                Font->Size() * Rect.Width / breitestes * 0.98f,
                                                Font->Style(), Font->FontUnit());
            // Font now points into kleiner, which therefore has to live until the text is drawn.
            Font = kleiner.get();
        }
    }
    TDTLineInfos zeilen(Text);
    const TGPSolidBrush pinsel(Farbe);
    zeilen.DrawOneLine(&Graphics, Font, Rect, &pinsel, AlignmentH, AlignmentV, false,
                       StringTrimmingNone);
}

} // namespace opv
