/*
 * Flows text items over the lines of a rectangle and draws each with coloured boxes in place of
 * its markers. DrawText measures the items, has LayoutItems store a position in each, then cuts
 * every text with SplitMarkers and draws the parts from left to right. The markers of an item are
 * matched by their order to the colours and hatches collected by AddText.
 */
#include "calendar/ZellTexte.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Hatch.h"

namespace opv {

// Colour m goes to marker m of the whole text, so each added text has to hold exactly one marker;
// none or two would shift the colours of the markers after it. The same holds for a marker in the
// constructor's text.
void TMultiTextInfo::AddText(const QString &Text, ARGB Color, int32_t Hatch)
{
    FText += Text;
    FColors.push_back(Color);
    FHatches.push_back(Hatch);
}

// "Mo {{x}}A{{y}}B" gives the parts "Mo ", "A", "B" and the markers "x", "y".
void TMultiTextInfos::SplitMarkers(const QString &Text,
                                   std::vector<QString> &Teile,
                                   std::vector<QString> &Marken)
{
    Teile.clear();
    Marken.clear();
    qsizetype pos = 0;
    for (;;) {
        const qsizetype auf = Text.indexOf(QStringLiteral("{{"), pos);
        if (auf < 0)
            break;
        Teile.push_back(Text.mid(pos, auf - pos));
        const qsizetype zu = Text.indexOf(QStringLiteral("}}"), auf + 2);
        // For "A{{x" the marker is "x" and the search goes on at the end of the text, which leaves
        // an empty last part.
        const qsizetype ende = zu < 0 ? Text.size() : zu;
        Marken.push_back(Text.mid(auf + 2, ende - auf - 2));
        pos = zu < 0 ? Text.size() : zu + 2;
    }
    // Added even when empty, so there is one part more than markers and teile.back() in DrawText
    // is valid.
    Teile.push_back(Text.mid(pos));
}

int TMultiTextInfos::LayoutItems(const std::vector<float> &Breiten,
                                 float Gap,
                                 float LineHeight,
                                 const TGPRectF &OutRect,
                                 StringAlignment HorzJustify,
                                 StringAlignment VertJustify)
{
    int zeilen = 1;
    float benutzt = 0;
    size_t zeilenAnfang = 0;
    // Ends a line by shifting its items, from zeilenAnfang up to but not including bis, for the
    // horizontal alignment. benutzt must still hold that line's width, which includes the gap
    // after its last item.
    const auto schliessen = [&](size_t bis) {
        float dx = 0;
        if (HorzJustify == StringAlignmentCenter)
            dx = (OutRect.Width - benutzt) / 2;
        else if (HorzJustify == StringAlignmentFar)
            dx = OutRect.Width - benutzt;
        for (size_t k = zeilenAnfang; k < bis; ++k)
            FInfos[k]->Pos.X += dx;
        zeilenAnfang = bis;
    };
    for (size_t i = 0; i < FInfos.size() && i < Breiten.size(); ++i) {
        const float y = OutRect.Y + float(zeilen - 1) * LineHeight;
        // The gap after an item does not count in the test. In a width of 100 with gap 10, items
        // of 40 and 50 share a line, since 50 + 50 fits exactly; an item of 30 then wraps, as
        // benutzt is 110.
        if (benutzt + Breiten[i] <= OutRect.Width) {
            FInfos[i]->Pos = TGPPointF {OutRect.X + benutzt, y};
            benutzt += Breiten[i] + Gap;
            continue;
        }
        // Has to come before the line count and width are reset, because the shift is worked out
        // from the old width.
        schliessen(i);
        ++zeilen;
        FInfos[i]->Pos = TGPPointF {OutRect.X, y + LineHeight};
        benutzt = Breiten[i] + Gap;
    }
    schliessen(FInfos.size());
    const float block = float(zeilen) * LineHeight;
    float dy = 0;
    // A block higher than the rectangle gives a negative shift: three lines of 10 in a height of
    // 20 start 5 above it.
    if (VertJustify == StringAlignmentCenter)
        dy = (OutRect.Height - block) / 2;
    else if (VertJustify == StringAlignmentFar)
        dy = OutRect.Height - block;
    for (auto &info : FInfos)
        info->Pos.Y += dy;
    return zeilen;
}

void TMultiTextInfos::DrawText(TMyGraphics &Graphics,
                               const TGPFont *GPFont,
                               ARGB FontColor,
                               const TGPRectF &OutRect,
                               StringAlignment HorzJustify,
                               StringAlignment VertJustify,
                               float SpaceLen,
                               TGPGraphicsPath *Path)
{
    if (FInfos.empty())
        return;
    const float zeile = Graphics.TextSize(QStringLiteral("Xy"), GPFont).Height;
    const float gap
        = SpaceLen == 0 ? Graphics.TextSize(QStringLiteral("---"), GPFont).Width : SpaceLen;
    std::vector<float> breiten;
    // Measures the raw text, braces and placeholders included, so this is the width reserved for
    // the item.
    for (const auto &info : FInfos)
        breiten.push_back(Graphics.TextSize(info->Text(), GPFont).Width);
    LayoutItems(breiten, gap, zeile, OutRect, HorzJustify, VertJustify);

    TGPSolidBrush brush(FontColor);
    // Drawn as measured: the generic default would pad the text and let the boxes cover its end.
    const TGPStringFormat *format = TGPStringFormat::GenericTypographic();
    std::vector<QString> teile;
    std::vector<QString> marken;
    for (const auto &info : FInfos) {
        SplitMarkers(info->Text(), teile, marken);
        TGPPointF p = info->Pos;
        for (size_t m = 0; m < marken.size(); ++m) {
            Graphics.DrawString(teile[m], -1, GPFont, p, format, &brush);
            // The added bar widens the step and leaves a gap between the text and the box.
            p.X += Graphics.TextSize(teile[m] + QLatin1Char('|'), GPFont).Width;
            const float breite = Graphics.TextSize(marken[m], GPFont).Width;
            // The box is as wide as the placeholder's text and leaves a tenth of the line height
            // free above and below: at Y 50 with a line height of 20 it runs from 52 to 68.
            const TGPRectF box {p.X, p.Y + 0.1f * zeile, breite, 0.8f * zeile};
            // A marker beyond the colours given has nothing to be drawn with: no box.
            if (m < info->Colors().size() && m < info->Hatches().size()) {
                FillRectHatch(&Graphics, box, info->Hatches()[m], info->Colors()[m], 0x00FFFFFF,
                              false, false);
                if (Path)
                    Path->AddRectangle(box);
            }
            // Advances even when no box was drawn, so the text that follows keeps its place.
            p.X += breite;
        }
        const QString &rest = teile.back();
        Graphics.DrawString(rest, -1, GPFont, p, format, &brush);
        if (Path && !rest.isEmpty()) {
            TGPFontFamily family;
            const_cast<TGPFont *>(GPFont)->GetFamily(&family);
            // The path takes the font size divided by the factor: size 24 at factor 2 becomes 12.
            // A factor of 0 counts as 1 to avoid dividing by it.
            const float faktor = Graphics.Faktor() != 0 ? Graphics.Faktor() : 1.0f;
            Path->AddString(rest, -1, &family, const_cast<TGPFont *>(GPFont)->GetStyle(),
                            const_cast<TGPFont *>(GPFont)->GetSize() / faktor, p, format);
        }
    }
}

} // namespace opv
