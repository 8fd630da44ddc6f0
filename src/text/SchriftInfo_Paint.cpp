// The painting side of the lettering: the text laid out into characters by its direction and
// painted with background, effect, fill and outline.
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPEffects.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Text.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"
#include "text/GPEnvelopeText.h"
#include "text/GPTextStuff.h"
#include "text/GPTextStuff_CharPaths.h"
#include "text/SchriftInfo.h"
#include "text/TextInfo.h"

#include <cmath>
#include <numbers>

namespace opv {

namespace {

// The cast lets the painting steps measure a TextPath they receive as const. No pen is passed, so
// the width of an outline is not part of the result.
TGPRectF LetteringBounds(const TGPGraphicsPath &Path)
{
    TGPRectF bounds {0, 0, 0, 0};
    const_cast<TGPGraphicsPath &>(Path).GetBounds(bounds);
    return bounds;
}

TGPPointF LetteringCenter(const TGPRectF &R)
{
    return TGPPointF {R.X + R.Width / 2, R.Y + R.Height / 2};
}

// Turns Path by Angle degrees (counter-clockwise on the sheet for positive angles) about Center.
void LetteringTurn(TGPGraphicsPath &Path, float Angle, const TGPPointF &Center)
{
    // The sign flips because y grows downwards, where a positive matrix angle turns clockwise. An
    // angle that is not finite counts as no turn, since a NaN in the matrix would spoil every
    // point.
    if (Angle != 0 && std::isfinite(Angle))
        Path.RotateAt(-Angle, Center);
}

// The same turn for the glyphs the path was made of.
void LetteringTurnGlyphs(std::vector<TGPPlacedGlyph> &Glyphs, float Angle, const TGPPointF &Center)
{
    // Uses the same two tests as LetteringTurn, so path and glyphs either both turn or both stay.
    if (Angle == 0 || !std::isfinite(Angle))
        return;
    TGPMatrix turn;
    // The turn is multiplied onto each glyph's placement, so calling this for the text and then
    // for the field stacks the two turns in the same order as on the path.
    turn.RotateAt(-Angle, Center, MatrixOrderPrepend);
    for (TGPPlacedGlyph &glyph : Glyphs)
        glyph.DesignToWorld *= turn.NativeTransform();
}

// Changes the transform of Graphics and does not restore it; callers hold a TGPGraphicsStateKeeper
// or put a saved matrix back.
void LetteringTurnGraphics(TMyGraphics &Graphics, float Angle, const TGPPointF &Center)
{
    if (Angle != 0 && std::isfinite(Angle))
        Graphics.RotateDeg(Center, -Angle);
}

// The font's family, or "Arial" when none of that name can be made.
std::unique_ptr<TGPFontFamily> LetteringFamily(const TFontInfo &FontInfo)
{
    auto family = std::make_unique<TGPFontFamily>(FontInfo.Name());
    if (!family->IsAvailable() || family->GetLastStatus() != Ok)
        family = std::make_unique<TGPFontFamily>(QStringLiteral("Arial"));
    return family;
}

// The old model's text path: the string-to-path call in the grown rectangle; the line height.
float LetteringStringFormatPath(TMyGraphics &Graphics,
                                const QString &Text,
                                const TGPRectF &LayoutRect,
                                const TFontInfo &FontInfo,
                                TTextInfo &TextInfo,
                                TGPGraphicsPath &TextPath,
                                std::vector<TGPPlacedGlyph> *Glyphs = nullptr)
{
    // The layout rectangle grows on every side by a sixth of the font size, scaled by
    // Graphics.Faktor(). With size 6 and a factor of 1 that is 1, so a box of 20 by 10 at (0, 0)
    // becomes 22 by 12 at (-1, -1). GDI+ string layout can pad the text by about that much, which
    // would otherwise move the letters inwards and break lines early.
    const float grow = FontInfo.SizeMM() * Graphics.Faktor() / 6;
    const TGPRectF rect {LayoutRect.X - grow, LayoutRect.Y - grow, LayoutRect.Width + 2 * grow,
                         LayoutRect.Height + 2 * grow};
    auto family = LetteringFamily(FontInfo);
    QString text = Text;
    // The broken bar is dropped before the layout, so it takes no room and the glyph list below
    // sees the same text as the path.
    text.remove(QChar(0x00A6));
    TextPath.SetFillMode(FillModeWinding);
    TextPath.AddString(text, -1, family.get(), FontInfo.GPStyle(), FontInfo.SizeMM(), rect,
                       TextInfo.StringFormat());
    // The same text, rectangle and format are laid out a second time to get glyph placements that
    // match the path. Empty text and a size of 0 or less are kept away from that layout and add
    // nothing to the list.
    if (Glyphs && !text.isEmpty() && FontInfo.SizeMM() > 0) {
        const std::vector<TGPPlacedGlyph> placed = LayoutPlacedGlyphs(LayoutString(
            text, *family, FontInfo.GPStyle(), FontInfo.SizeMM(), rect, TextInfo.StringFormat()));
        Glyphs->insert(Glyphs->end(), placed.begin(), placed.end());
    }
    TGPFont font(family.get(), FontInfo.SizeMM(), FontInfo.GPStyle(), UnitWorld);
    return font.GetHeight(&Graphics);
}

// A height set in TextInfo wins; 0 or less means none is set, and the font supplies the value.
float LetteringLineFactor(const TFontInfo &FontInfo, const TTextInfo &TextInfo)
{
    return TextInfo.FZeilenhoehe > 0 ? TextInfo.FZeilenhoehe : FontInfo.GetOldLineHeight();
}

// The new model's text path: block text from the glyph outlines; the line pitch.
float LetteringBlockTextPath(const QString &Text,
                             const TGPRectF &LayoutRect,
                             const TFontInfo &FontInfo,
                             const TTextInfo &TextInfo,
                             TGPGraphicsPath &TextPath,
                             std::vector<TGPPlacedGlyph> *Glyphs)
{
    TGPBlockText block;
    block.SetFont(FontInfo.GetLogFont(), true);
    // Glyphs may be null, which is how StraightChars says that no glyph list is wanted.
    block.CollectGlyphs(Glyphs);
    // The box shrinks by 0.1 on each side, so a width of 20 leaves 19.8 for the lines.
    const TGPRectF rect {LayoutRect.X + 0.1f, LayoutRect.Y + 0.1f, LayoutRect.Width - 0.2f,
                         LayoutRect.Height - 0.2f};
    TGPRectF bounds;
    float lineHeight = LetteringLineFactor(FontInfo, TextInfo);
    block.GetBlockText(TextPath, Text, rect, TextInfo.FJustification, TextInfo.FAlignmentV,
                       TextInfo.FAddDescent, TextInfo.FVarCharWidth, TextInfo.FTextFill,
                       TextInfo.UseLFExChars(), bounds, lineHeight);
    return lineHeight;
}

} // namespace

// Lays the text out unturned, then turns path and glyphs together, first by TextAngle about
// RotCenter and then by FldAngle about FldCenter. TextBounds is measured before, between or after
// those turns, as FTextRotFuellung asks. TextPath ends up fully turned, and the returned
// characters carry the glyph list for PaintSteps.
std::unique_ptr<TGPTextCharPaths> TSchriftInfo::StraightChars(TMyGraphics &Graphics,
                                                              const QString &Text,
                                                              const TGPRectF &TxtRect,
                                                              const TFontInfo &FontInfo,
                                                              TTextInfo &TextInfo,
                                                              float TextAngle,
                                                              float FldAngle,
                                                              TGPGraphicsPath &TextPath,
                                                              const TGPPointF &FldCenter,
                                                              const TGPPointF &RotCenter,
                                                              TGPRectF &TextBounds) const
{
    TGPRectF layout = TxtRect;
    // The letters are laid out before they are turned, so the layout box is the one around the
    // turned TxtRect. For 40 by 10 and an angle of 90 it is 10 by 40 about the same centre, and
    // the later turn makes the text 40 by 10 again. With TxtRect itself the lines would break at
    // the wrong width.
    if (TextAngle != 0) {
        TGPGraphicsPath box;
        box.AddRectangle(TxtRect);
        LetteringTurn(box, TextAngle, LetteringCenter(TxtRect));
        layout = LetteringBounds(box);
    }
    TGPGraphicsPath straight(FillModeWinding);
    // Twisted letters are no longer the font's glyphs as laid out.
    std::vector<TGPPlacedGlyph> glyphs;
    std::vector<TGPPlacedGlyph> *plainGlyphs = FCharRotate || FCharOffset ? nullptr : &glyphs;
    if (TextInfo.FNeueAusricht)
        LetteringBlockTextPath(Text, layout, FontInfo, TextInfo, straight, plainGlyphs);
    else
        LetteringStringFormatPath(Graphics, Text, layout, FontInfo, TextInfo, straight,
                                  plainGlyphs);
    // The constructor below receives TextPath to fill, so whatever an earlier call left in it has
    // to go first.
    TextPath.Reset();
    auto chars = std::make_unique<TGPTextCharPaths>(straight, FCharRotate, FCharOffset,
                                                    FCharRotates, FCharOffsets, TextPath);
    // For trfText the bounds are those of the unturned letters, because PaintSteps turns the fill
    // by the field and text angles itself. Measuring after the turns would count them twice.
    if (FTextRotFuellung == trfText)
        TextBounds = LetteringBounds(TextPath);
    LetteringTurn(TextPath, TextAngle, RotCenter);
    LetteringTurnGlyphs(glyphs, TextAngle, RotCenter);
    // Here the text's turn is in and the field's is not, which fits a fill that PaintSteps turns
    // by the field angle only.
    if (FTextRotFuellung == trfFeld)
        TextBounds = LetteringBounds(TextPath);
    LetteringTurn(TextPath, FldAngle, FldCenter);
    LetteringTurnGlyphs(glyphs, FldAngle, FldCenter);
    // Handed over only after both turns, since PaintSteps draws these glyphs without any further
    // turn. For twisted letters the list is still empty, which sends the painting to the outlines.
    chars->FPlainGlyphs = std::move(glyphs);
    // PaintSteps does not read TextBounds for these two kinds, as it measures the path or the
    // characters itself; the caller still gets the box of the finished path.
    if (FTextRotFuellung == trfKeine || FTextRotFuellung == trfZeichen)
        TextBounds = LetteringBounds(TextPath);
    return chars;
}

// Picks one of three layouts. A circular direction comes first, then a curve if the text counts as
// one line, and everything else, including a curve with several lines, goes through StraightChars.
// The circle and curve branches turn by the field angle about the centre of TxtRect and do not use
// FldCenter or RotCenter.
std::unique_ptr<TGPTextCharPaths> TSchriftInfo::CreateTextChars(TMyGraphics &Graphics,
                                                                const QString &Text,
                                                                const TGPRectF &TxtRect,
                                                                const TFontInfo &FontInfo,
                                                                TTextInfo &TextInfo,
                                                                float FldAngle,
                                                                TGPGraphicsPath &TextPath,
                                                                const TGPPointF &FldCenter,
                                                                const TGPPointF &RotCenter,
                                                                TGPRectF &TextBounds) const
{
    std::unique_ptr<TGPTextCharPaths> chars;
    const TGPPointF txtCenter = LetteringCenter(TxtRect);
    auto family = LetteringFamily(FontInfo);
    const float size = FontInfo.SizeMM();
    const int32_t style = FontInfo.GPStyle();
    if (TextInfo.FTextRichtung == trKreisfoermig) {
        // Circle: the arc, then ring by ring inwards, each character centred on its ring.
        chars = std::make_unique<TGPTextCharPaths>();
        // Positions on the circle run clockwise from the right in degrees, as y grows downwards:
        // 270 is the top and 90 the bottom. With reversed set the text advances with falling
        // angles, which lets it read from left to right along the lower half.
        float start = 0, end = 0;
        bool reversed = false;
        switch (TextInfo.FKreisTextArt) {
        case ktaHalbOben:
            start = 181;
            end = 359;
            break;
        case ktaHalbUnten:
            start = 179;
            end = 359;
            reversed = true;
            break;
        case ktaVollkreis:
            start = TextInfo.FVonWinkel;
            end = TextInfo.FBisWinkel;
            reversed = TextInfo.FUmgekehrt;
            break;
        }
        // An end above 0 moves back one full turn, so 359 becomes -1. The midpoint formula further
        // down relies on it: the upper half gives (-1 + 181) / 2 + 180 = 270, the top.
        if (end > 0)
            end -= 360;
        float span = std::fmod(std::abs(end - start), 360.0f);
        // Equal angles mean the whole circle and not an empty arc: 90 to 90 has become 90 to -270,
        // the remainder is 0 and span is set to 360.
        if (span == 0)
            span = 360;
        if (reversed)
            span = 360 - std::fmod(std::abs(start - end), 360.0f);
        // Both half circles use a fixed 178 degrees in place of the value computed above; for the
        // upper half that is the arc from 181 to 359.
        if (TextInfo.FKreisTextArt == ktaHalbOben || TextInfo.FKreisTextArt == ktaHalbUnten)
            span = 178;
        TGPFont font(family.get(), size, style, UnitWorld);
        // The shorter side decides, so the outer ring stays within TxtRect.
        double radius = std::min(TxtRect.Width, TxtRect.Height) / 2.0;
        const float ring = Graphics.TextSize(QStringLiteral("Xy"), &font).Height;
        std::vector<TTextLine> lines;
        TGPStringFormat generic;
        TGPStringFormat *format = TGPStringFormat::GenericDefault();
        // A radius that is not finite or a ring without height skips the layout; lines then stays
        // empty and no character is added.
        if (std::isfinite(radius) && ring > 0)
            LayoutTextOnRings(&Graphics, &font, format, lines, TextInfo.FWordBreak, 0, span,
                              float(radius), Text);
        TGPStringFormat centred;
        centred.SetAlignment(StringAlignmentCenter);
        centred.SetLineAlignment(StringAlignmentCenter);
        TGPGraphicsPath probe(FillModeWinding);
        // A bar, an accented capital and a letter with a descender give one common box, so
        // AddCharPath gets the same box for a low letter as for a high one.
        probe.AddString(QStringLiteral("|\u00C4y"), -1, family.get(), style, size,
                        TGPRectF {0, 0, 0, 0}, &centred);
        const TGPRectF lineBox = LetteringBounds(probe);
        for (const TTextLine &line : lines) {
            // k is the arc length of one degree at the current radius. With radius 36 it is about
            // 0.628, so a line of length 62.8 spans 100 degrees. The loop ends once the rings have
            // used up the radius, as k is then 0 or less.
            const double k = 2 * std::numbers::pi * radius / 360;
            if (!(k > 0))
                break;
            double angle = start;
            const double length = line.tlLength / k;
            // angle becomes the starting edge of the line. For reversed text it lies a full length
            // above end or half a length above the middle, since the letters count down from
            // there. On the upper half a centred line of 100 degrees starts at 270 - 50 = 220 and
            // ends at 320.
            switch (TextInfo.AktHorzAlignment()) {
            case taRightJustify:
                angle = reversed ? end + length : end - length;
                break;
            case taCenter:
                angle = reversed ? (end + start) / 2.0 + length / 2
                                 : (end + start) / 2.0 - length / 2 + 180;
                break;
            default:
                break;
            }
            // Letters sit on the middle of the ring, half its height inside the radius that k was
            // taken from.
            const double onRing = radius - ring / 2.0;
            for (qsizetype i = 0; i < line.tlText.size(); ++i) {
                // Half the character's width in degrees; a character without a stored width counts
                // as 0. Moving by half before the glyph and half after it puts its centre in the
                // middle of its own width.
                const double half
                    = (size_t(i) < line.tlWidths.size() ? line.tlWidths[size_t(i)] : 0) / k / 2;
                const double sign = reversed ? -1 : 1;
                // A space has nothing to draw and only moves the angle on by its full width.
                if (line.tlText[i] == u' ') {
                    angle += sign * 2 * half;
                    continue;
                }
                angle += sign * half;
                TGPGraphicsPath glyph(FillModeWinding);
                // The centred format with an empty rectangle at the origin places the glyph around
                // (0, 0), whatever its width, so pos can stand for its centre.
                glyph.AddString(QString(line.tlText[i]), 1, family.get(), style, size,
                                TGPRectF {0, 0, 0, 0}, &centred);
                const double a = angle * std::numbers::pi / 180;
                const TGPPointF pos {float(txtCenter.X + onRing * std::cos(a)),
                                     float(txtCenter.Y + onRing * std::sin(a))};
                // The turn is 0 at the top for normal text and at the bottom for reversed text, so
                // both stand upright there: 270 - 270 and 90 - 90. At angle 0 normal text gets
                // 270, which points the top of the letter outwards to the right.
                const float turn = float(reversed ? 90 - angle : 270 - angle);
                // A character without an outline adds no entry, yet the angle below still advances
                // by its width.
                if (glyph.GetPointCount() > 0)
                    chars->AddCharPath(glyph, pos, turn, lineBox);
                angle += sign * half;
            }
            radius -= ring;
        }
        chars->GetTextPath(TextPath);
        // Measured before the field's turn whatever FTextRotFuellung says, and the curve branch
        // does the same.
        TextBounds = LetteringBounds(TextPath);
        LetteringTurn(TextPath, FldAngle, txtCenter);
        return chars;
    }
    if (TextInfo.OnlyOneLine(Text) && TextInfo.FTextRichtung == trGeschwungen) {
        QString text = Text;
        // Each CR LF pair becomes one space, so the words stay apart on the curve.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        TGPGraphicsPath oneLine(FillModeWinding);
        oneLine.AddString(text, -1, family.get(), style, size, TGPPointF {0, 0}, nullptr);
        // The curve's offset is 0.6 of the height of the text written on one line: a height of 10
        // gives 6.
        const float offset = 0.6f * LetteringBounds(oneLine).Height;
        auto curve = TextInfo.CreatePath(TxtRect, offset);
        chars = std::make_unique<TGPTextCharPaths>(
            *curve, text, *family, size, style, TextInfo.FRotateChars, TextInfo.AktHorzAlignment());
        // The constructor above does not receive the twist settings, so they are applied
        // afterwards, and before GetTextPath collects the letters into TextPath.
        if (FCharRotate || FCharOffset)
            chars->TwistChars(FCharRotate, FCharOffset, FCharRotates, FCharOffsets);
        chars->GetTextPath(TextPath);
        TextBounds = LetteringBounds(TextPath);
        LetteringTurn(TextPath, FldAngle, txtCenter);
        return chars;
    }
    QString text = Text;
    // Vertical text is ordinary straight text whose string is split into lines first; text that
    // does not count as one line is left as it is.
    if (TextInfo.OnlyOneLine(Text) && TextInfo.FTextRichtung == trSenkrecht)
        text = SplitToLines(Text);
    chars = StraightChars(Graphics, text, TxtRect, FontInfo, TextInfo, TextInfo.AktAngle(),
                          FldAngle, TextPath, FldCenter, RotCenter, TextBounds);
    // Merging the letters' figures gives clean overlaps, but loses the letters as parts.
    if (FTextFuellung != tfMehrfarbig && FTextOutline != toMultiColor)
        TextPath.Outline(nullptr, 0.1f);
    return chars;
}

// Differs from the straight branch above in taking its angle from TxtRotate and not from TextInfo,
// and in leaving the letters' figures unmerged.
std::unique_ptr<TGPTextCharPaths> TSchriftInfo::CreateTextChars(TMyGraphics &Graphics,
                                                                const QString &Text,
                                                                const TGPRectF &TxtRect,
                                                                const TFontInfo &FontInfo,
                                                                TTextInfo &TextInfo,
                                                                float FldAngle,
                                                                float TxtRotate,
                                                                TGPGraphicsPath &TextPath,
                                                                const TGPPointF &FldCenter,
                                                                const TGPPointF &RotCenter,
                                                                TGPRectF &TextBounds) const
{
    QString text = Text;
    if (TextInfo.OnlyOneLine(Text) && TextInfo.FTextRichtung == trSenkrecht)
        text = SplitToLines(Text);
    return StraightChars(Graphics, text, TxtRect, FontInfo, TextInfo, TxtRotate, FldAngle, TextPath,
                         FldCenter, RotCenter, TextBounds);
}

// Fits the text into FormPath first and then turns the result by FldAngle about the centre of
// OutRect, so FormPath has to be given without the field's turn.
std::unique_ptr<TGPTextCharPaths> TSchriftInfo::CreateTextChars(TMyGraphics &Graphics,
                                                                const QString &Text,
                                                                const TGPRectF &OutRect,
                                                                const TGPGraphicsPath &FormPath,
                                                                const TFontInfo &FontInfo,
                                                                TTextInfo &TextInfo,
                                                                float FldAngle,
                                                                TGPGraphicsPath &TextPath,
                                                                TGPRectF &TextBounds) const
{
    (void)Graphics;
    TGPEnvelopeText envelope(FormPath, 2.5f);
    envelope.SetFont(FontInfo.GetLogFont(), true);
    TGPGraphicsPath laid(FillModeWinding);
    float lineHeight = LetteringLineFactor(FontInfo, TextInfo);
    envelope.GetEnvelopeText(laid, Text, TextInfo.FJustification == btjustHard,
                             TextInfo.FVarCharWidth, TextInfo.FTextFill, TextInfo.UseLFExChars(),
                             lineHeight);
    TextPath.Reset();
    auto chars = std::make_unique<TGPTextCharPaths>(laid, FCharRotate, FCharOffset, FCharRotates,
                                                    FCharOffsets, TextPath);
    // True only when the fill will itself be turned with the field. For trfFeld the bounds are
    // then taken before the turn, because PaintSteps turns the fill by the same angle; when it is
    // false they describe the finished path.
    const bool fillTurns = FTextFuellung == tfFuellung
        && (FTextRotFuellung == trfFeld || FTextRotFuellung == trfText) && FldAngle != 0;
    if (fillTurns && FTextRotFuellung == trfFeld)
        TextBounds = LetteringBounds(TextPath);
    LetteringTurn(TextPath, FldAngle, LetteringCenter(OutRect));
    if (!fillTurns)
        TextBounds = LetteringBounds(TextPath);
    return chars;
}

// Clips to the field and hands over to PaintSteps. TextPath must already carry all its turns,
// since it is drawn under the transform found on entry.
void TSchriftInfo::PaintTextChars(TMyGraphics &Graphics,
                                  TGPTextCharPaths &CharPaths,
                                  const TGPGraphicsPath &TextPath,
                                  const TGPRectF &TextBounds,
                                  const TGPRectF &FldRect,
                                  const TGPRectF &TxtRect,
                                  const TFontInfo &FontInfo,
                                  const TTextInfo &TextInfo,
                                  float FldAngle,
                                  float TxtRotate,
                                  const TGPPointF &TxtRotCenter,
                                  ARGB TextColor) const
{
    TGPGraphicsStateKeeper keeper(Graphics);
    if (TextInfo.FTextRichtung != trFormFuellung) {
        TGPMatrix saved;
        Graphics.GetTransform(&saved);
        LetteringTurnGraphics(Graphics, FldAngle, LetteringCenter(FldRect));
        Graphics.SetClip(FldRect, CombineModeIntersect);
        // The clip was set under the field's turn and stays in place when the transform goes back.
        // Without this step the already turned TextPath would be turned a second time.
        Graphics.SetTransform(&saved);
    }
    TPaintAngles angles;
    angles.Fld = FldAngle;
    angles.Txt = TxtRotate + TextInfo.AktAngle();
    angles.FldCenter = LetteringCenter(FldRect);
    angles.TxtCenter = TxtRotCenter;
    PaintSteps(Graphics, CharPaths, TextPath, TextBounds, FldRect, TxtRect, FontInfo, angles,
               TextColor);
}

void TSchriftInfo::PaintText(TMyGraphics &Graphics,
                             const QString &Text,
                             const TGPRectF &FldRect,
                             const TGPRectF &TxtRect,
                             const TFontInfo &FontInfo,
                             TTextInfo &TextInfo,
                             float FldAngle,
                             float TxtRotate,
                             const TGPPointF &TxtRotCenter,
                             ARGB TextColor) const
{
    (void)TxtRotate;
    (void)TxtRotCenter;
    TGPGraphicsStateKeeper keeper(Graphics);
    const TGPPointF center = LetteringCenter(TxtRect);
    {
        TGPMatrix saved;
        Graphics.GetTransform(&saved);
        LetteringTurnGraphics(Graphics, FldAngle, center);
        Graphics.SetClip(TxtRect, CombineModeIntersect);
        Graphics.SetTransform(&saved);
    }
    TGPGraphicsPath straight(FillModeWinding);
    // No glyph list is requested or passed on to chars, which leaves PaintSteps with outlines to
    // fill.
    LetteringStringFormatPath(Graphics, Text, TxtRect, FontInfo, TextInfo, straight);
    TGPGraphicsPath textPath(FillModeWinding);
    TGPTextCharPaths chars(straight, FCharRotate, FCharOffset, FCharRotates, FCharOffsets,
                           textPath);
    const float angle = TextInfo.AktAngle();
    TGPRectF bounds;
    // The turn is split here so that the bounds can be taken between the text's turn and the
    // field's. In the other cases the two turns share one centre and are simply added: 30 and 15
    // give a single turn of 45.
    if (FTextFuellung == tfFuellung && FTextRotFuellung == trfFeld && angle != 0) {
        LetteringTurn(textPath, angle, center);
        bounds = LetteringBounds(textPath);
        LetteringTurn(textPath, FldAngle, center);
    } else {
        LetteringTurn(textPath, FldAngle + angle, center);
        bounds = LetteringBounds(textPath);
    }
    TPaintAngles angles;
    angles.Fld = FldAngle;
    angles.Txt = angle;
    angles.FldCenter = center;
    angles.TxtCenter = center;
    PaintSteps(Graphics, chars, textPath, bounds, FldRect, TxtRect, FontInfo, angles, TextColor);
}

void TSchriftInfo::PaintSteps(TMyGraphics &Graphics,
                              TGPTextCharPaths &CharPaths,
                              const TGPGraphicsPath &TextPath,
                              const TGPRectF &TextBounds,
                              const TGPRectF &FldRect,
                              const TGPRectF &TxtRect,
                              const TFontInfo &FontInfo,
                              const TPaintAngles &Angles,
                              ARGB TextColor) const
{
    const float s = FontInfo.Size();
    // The background sizes are multiples of s, so a size that is not finite ends the painting
    // before the first step, the mask included.
    if (!std::isfinite(s))
        return;
    // 0 serves as the mark for no colour given, so fully transparent black cannot be asked for;
    // any other value wins over the font's colour.
    const ARGB textColor = TextColor == 0 ? ARGB(FontInfo.Color()) : TextColor;
    // Brings Graphics into the frame of the unturned characters. It belongs before drawing from
    // CharPaths or its rectangles, and not before drawing TextPath, which already carries both
    // turns.
    auto turned = [&](TMyGraphics &G) {
        LetteringTurnGraphics(G, Angles.Fld, Angles.FldCenter);
        LetteringTurnGraphics(G, Angles.Txt, Angles.TxtCenter);
    };
    // The mask: the field's area with the letters as holes.
    if (FTextFuellung == tfMaske && FDoPaintFlaeche) {
        TGPGraphicsStateKeeper keeper(Graphics);
        // The field's clip is dropped so that only the letters are cut out of the area; the keeper
        // brings it back for the later steps.
        Graphics.ResetClip();
        Graphics.SetClip(&TextPath, CombineModeExclude);
        FDoPaintFlaeche(&Graphics, FldRect, Angles.Fld);
    }
    // The background may reach beyond the field.
    if (FTextHG != thOhne) {
        TGPGraphicsStateKeeper keeper(Graphics);
        Graphics.ResetClip();
        // The letters stay open to whatever lies beneath. This clip has to be set before turned()
        // runs, because TextPath is already in its final position.
        if (FTextFuellung == tfMaske || FTextFuellung == tfHintergrund)
            Graphics.SetClip(&TextPath, CombineModeExclude);
        switch (FTextHG) {
        case thGluehen:
            turned(Graphics);
            CharPaths.DrawGlowChars(Graphics, TxtRect, FFarbeHGGluehen, s * FRelSizeHGGluehen, 0);
            break;
        case thOversized:
            // Drawn from TextPath and therefore without turned(). With size 20 and the default
            // factor 0.25 the width is 5.
            DrawFilledOutline(Graphics, TextPath, FFarbeHGOversized, s * FRelSizeHGOversized, true,
                              true);
            break;
        case thPolygon: {
            turned(Graphics);
            std::vector<TGPRectF> rects;
            CharPaths.GetLineRects(rects, FTextHGKomplett);
            float rounding = 0;
            switch (FTextHGForm) {
            case sfRoundRect:
                rounding = FHGPolyRoundSize;
                break;
            case sfLeveled:
                rounding = FHGPolyLevelSize;
                break;
            case sfHexagon:
                rounding = FHGPolyHexaSize;
                break;
            case sfRoundedSides:
                rounding = FHGPolyBulgeSize;
                break;
            default:
                break;
            }
            // Each shape gets the line's rectangle and a box of the same size about the origin: 40
            // by 10 becomes (-20, -5, 40, 10).
            for (const TGPRectF &r : rects)
                DrawTextBackgroundShape(
                    Graphics, r, TGPRectF {-r.Width / 2, -r.Height / 2, r.Width, r.Height},
                    FFarbeHGPolygon, s * FRelSizeHGPolygonX, s * FRelSizeHGPolygonY,
                    s * FSmoothHGPolygon, FTextHGForm, rounding);
            break;
        }
        case thOhne:
            break;
        }
    }
    // The effect stays outside the letters.
    if (FTextEffekt != teOhne) {
        TGPGraphicsStateKeeper keeper(Graphics);
        // This narrows the current clip and does not reset it, so unlike the background an effect
        // stays within the clip the caller has set.
        Graphics.SetClip(&TextPath, CombineModeExclude);
        // d is the offset for a width of 1 and is scaled per effect. With d at (1, 1) and
        // FBreiteRelief at 2 the relief draws its first colour at (-2, -2) and its second at (2,
        // 2).
        const TGPPointF d = ShadowOffset(FEffektRichtung, 1);
        switch (FTextEffekt) {
        case teSchatten:
            FillOffsetShadow(Graphics, TextPath, FWeicherEffekt, d.X * FBreiteSchatten,
                             d.Y * FBreiteSchatten, FFarbeSchatten);
            break;
        case teRelief:
        case teGravur: {
            const ARGB first = FTextEffekt == teRelief ? FFarbeHell : FFarbeDunkel;
            const ARGB second = FTextEffekt == teRelief ? FFarbeDunkel : FFarbeHell;
            FillOffsetShadow(Graphics, TextPath, false, -d.X * FBreiteRelief, -d.Y * FBreiteRelief,
                             first);
            FillOffsetShadow(Graphics, TextPath, false, d.X * FBreiteRelief, d.Y * FBreiteRelief,
                             second);
            break;
        }
        case teExtruiert:
            FillExtruded(Graphics, TextPath, FFarbeExtrude, FBreiteExtrude, FWeicherEffekt,
                         FEffektRichtung);
            break;
        case teGluehen:
            DrawGlowPath(Graphics, TextPath, FFarbeGluehen, FBreiteGluehen);
            break;
        case teOhne:
            break;
        }
    }
    // The fill.
    switch (FTextFuellung) {
    case tfSchriftFarbe: {
        TGPSolidBrush brush(textColor);
        // Plain letters go to paper and PDF as text; outlines, backgrounds and effects follow
        // the outlines, so letters with them stay outlines too.
        const bool plain = !CharPaths.FPlainGlyphs.empty() && FTextOutline == toNormal
            && FTextHG == thOhne && FTextEffekt == teOhne;
        // The glyphs carry both turns already, just as TextPath does, so neither way sets a turn
        // on Graphics.
        if (plain && Graphics.KeepsText())
            Graphics.DrawPlacedGlyphs(CharPaths.FPlainGlyphs, &brush);
        else
            Graphics.FillPath(&brush, &TextPath);
        break;
    }
    case tfFuellung: {
        if (!FFuellung)
            break;
        TGPGraphicsStateKeeper keeper(Graphics);
        if (FTextRotFuellung == trfZeichen) {
            turned(Graphics);
            for (int32_t i = 0; i < CharPaths.Count(); ++i) {
                const TGPTextCharInfo &c = *CharPaths.GetItems(i);
                // Each character needs its own keeper: the clips intersect, so without restoring,
                // the second letter would be limited to the area of the first.
                TGPGraphicsStateKeeper charKeeper(Graphics);
                Graphics.SetClip(c.CharPath(), CombineModeIntersect);
                // The clip is set before this turn, so the turn moves only the fill and not the
                // shape of the letter.
                LetteringTurnGraphics(Graphics, c.Rotate(), LetteringCenter(c.CharRect()));
                FFuellung->Fill(&Graphics, c.CharRect(), false);
            }
            break;
        }
        Graphics.SetClip(&TextPath, CombineModeIntersect);
        if (FTextRotFuellung == trfKeine) {
            // Measures the finished path instead of using TextBounds, so the fill stays square to
            // the sheet even when the text is turned.
            FFuellung->Fill(&Graphics, LetteringBounds(TextPath), false);
            break;
        }
        // With the field at 30 and the text at 90 degrees the fill turns by 30 for trfFeld and by
        // 120 for trfText, which is why the layout measures TextBounds at different moments for
        // the two.
        const float angle = FTextRotFuellung == trfFeld ? Angles.Fld : Angles.Fld + Angles.Txt;
        LetteringTurnGraphics(Graphics, angle, LetteringCenter(TextBounds));
        FFuellung->Fill(&Graphics, TextBounds, false);
        break;
    }
    case tfMehrfarbig:
        CharPaths.FillMultiColors(Graphics, TextPath, FMehrfarben, FMFFuellOsz);
        break;
    default:
        break;
    }
    // The outline.
    auto outlinePen = [&](ARGB Color) {
        auto pen = std::make_unique<TGPPen>(Color, FBreiteUL1);
        if (FULRounded) {
            pen->SetLineJoin(LineJoinRound);
        } else {
            // A mitre limit of 2 is reached at a corner of 60 degrees, so sharper corners are cut
            // off and pointed letters grow no long spikes.
            pen->SetLineJoin(LineJoinMiterClipped);
            pen->SetMiterLimit(2);
        }
        return pen;
    };
    switch (FTextOutline) {
    case toOutline:
        Graphics.DrawPath(outlinePen(FFarbeUL1).get(), &TextPath);
        break;
    case toDblOutline: {
        TGPGraphicsStateKeeper keeper(Graphics);
        // Clipped to the letters, both lines show only on the inner side of the edge, so the text
        // gets no bolder.
        Graphics.SetClip(&TextPath, CombineModeIntersect);
        DrawDoubleOutline(Graphics, TextPath, FFarbeUL1, FFarbeUL2, FBreiteUL2, FBreiteUL1,
                          FULRounded);
        break;
    }
    case toGlowing:
        DrawSoftOutlineSteps(Graphics, TextPath, FFarbeGL1, FFarbeGL2, FBreiteGL2, FBreiteGL1,
                             FULRounded);
        break;
    case toMultiColor: {
        // This test has to come before the loop, which would otherwise pick a colour from an empty
        // list.
        if (FMehrfarbenUL.empty())
            break;
        TGPGraphicsPathIterator iterator(&TextPath);
        for (int32_t i = 0;; ++i) {
            TGPGraphicsPath part(FillModeWinding);
            // Walks the path marker by marker and gives each part its own colour index. The
            // merging in CreateTextChars is skipped for toMultiColor because it would lose these
            // parts.
            if (iterator.NextMarker(&part) <= 0)
                break;
            const ARGB color = FMehrfarbenUL[size_t(
                MultiColorIndex(i, int32_t(FMehrfarbenUL.size()), FMFUmrissOsz))];
            Graphics.DrawPath(outlinePen(color).get(), &part);
        }
        break;
    }
    case toNormal:
        break;
    }
}

} // namespace opv
