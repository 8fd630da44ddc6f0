/*
 * Turns a font description into line metrics, kerning and glyph outlines in tenths of a
 * millimetre, and keeps the resulting fonts in a sorted list. A lookup first holds the size to a
 * usable value, then searches the list by name, size, bold and italic, and builds and inserts a
 * font when none matches. Building one measures the face at once, while glyph outlines are loaded
 * on request and cached. Kerning amounts stay in design units until they are read. The functions
 * at the end convert between tenths of a millimetre and screen pixels through one shared
 * resolution.
 */
#include "text/MyFormText_Fonts.h"

#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {
// Zero means that no resolution has been set; FormTextScreenDpi then falls back to
// ScreenPixelsPerInch.
float ScreenDpi = 0;
} // namespace

TMyFormTextFont::TMyFormTextFont()
    : FFontInfo(std::make_unique<TGPFontInfo>())
{
}

TMyFormTextFont::TMyFormTextFont(const TGPFontInfo &FontInfo)
    : FFontInfo(std::make_unique<TGPFontInfo>(FontInfo))
    , FFlipY(true)
{
    UpdateMetrics();
}

TMyFormTextFont::~TMyFormTextFont() = default;

float TMyFormTextFont::PointsToTenthMM(float Points)
{
    return float(PtToMM10(Points));
}

void TMyFormTextFont::UpdateMetrics()
{
    // Cached outlines and kerning depend on the face and scale, so they go first; the space and
    // hyphen widths at the end already fill the new glyph cache.
    FGlyphCache.Clear();
    FKerningPairs.Clear();
    FFace = nullptr;
    FScale = 0;
    FAscent = FDescent = FIntLeading = FExtLeading = FLeading = FLineHeight = FXHeight = 0;
    FFamily = std::make_unique<TGPFontFamily>(FontFamilyAlias(FFontInfo->Name()));
    if (!FFamily->IsAvailable())
        FFamily.reset(TGPFontFamily::GenericSansSerif()->Clone());
    const int32_t style = (Bold() ? FontStyleBold : 0) | (Italic() ? FontStyleItalic : 0);
    const TGPFontFace *face = FFamily->Face(style);
    const float em = PointsToTenthMM(FontSize());
    if (face && face->IsValid() && std::isfinite(em) && em > 0) {
        FFace = face;
        // At 12 points the em is about 42.33 tenths of a millimetre; with 2048 units to the em,
        // one design unit becomes about 0.0207.
        FScale = double(em) / face->emHeight;
        FAscent = float(face->cellAscent * FScale);
        FDescent = float(face->cellDescent * FScale);
        FIntLeading = std::max(0.0f, FAscent + FDescent - em);
        FExtLeading = std::max(0.0f, float(face->lineSpacing * FScale) - FAscent - FDescent);
        // The pairs are kept by character for the characters the formatted text is typed in.
        const auto pairs = ReadKernTable(face->designFont.fontTable("kern"));
        if (!pairs.empty()) {
            // The kerning table works with glyph numbers, the later lookup with characters. One
            // glyph may serve several characters, so the map keeps a list for it and all their
            // combinations get the pair. Glyph 0 stands for a missing character and is left out.
            std::unordered_map<uint16_t, std::vector<char16_t>> charsOfGlyph;
            for (char32_t c = 0x20; c < 0x250; ++c) {
                const quint32 glyph = face->GlyphOf(c);
                if (glyph != 0 && glyph < 0x10000)
                    charsOfGlyph[uint16_t(glyph)].push_back(char16_t(c));
            }
            for (const auto &[glyphs, amount] : pairs) {
                const auto first = charsOfGlyph.find(glyphs.first);
                const auto second = charsOfGlyph.find(glyphs.second);
                if (first == charsOfGlyph.end() || second == charsOfGlyph.end() || amount == 0)
                    continue;
                for (char16_t a : first->second)
                    for (char16_t b : second->second)
                        FKerningPairs.Add(a, b, amount);
            }
        }
        const QRectF xBox = face->DesignOutline(face->GlyphOf(U'x')).boundingRect();
        FXHeight = FAscent - float(-xBox.top() * FScale);
    }
    FLeading = FDescent + FExtLeading;
    FLineHeight = FAscent + FLeading;
    FSpaceWidth = GlyphWidth(0, u' ');
    FHyphenWidth = GlyphWidth(0, u'-');
    FUnderlinePos = FDescent / 2;
    FUnderlineWidth = FDescent / 4;
}

// Without a usable face an empty outline with zero advance is cached, so the caller still gets a
// valid reference and the character takes no room.
const TGlyphData &TMyFormTextFont::LoadGlyph(char16_t Ch)
{
    TGPGraphicsPath path(FillModeWinding);
    TGPPointF blackBox {0, 0};
    TGPPointF cellInc {0, 0};
    if (FFace) {
        const TGlyphOutlineSize size = AppendGlyphOutline(path, *FFace, Ch, FScale, FFlipY);
        blackBox = TGPPointF {float(size.Width), float(size.Height)};
        cellInc.X = float(size.Advance);
    }
    return *FGlyphCache.AddGlyph(Ch, path, blackBox, cellInc);
}

const TGlyphData &TMyFormTextFont::GetGlyphData(char16_t Ch)
{
    if (const TGlyphData *cached = FGlyphCache.Find(Ch))
        return *cached;
    return LoadGlyph(Ch);
}

float TMyFormTextFont::KerningAmount(char16_t LastCh, char16_t Ch) const
{
    if (LastCh == 0)
        return 0;
    return float(FKerningPairs.Amount(LastCh, Ch) * FScale);
}

float TMyFormTextFont::GlyphWidth(char16_t LastCh, char16_t Ch)
{
    return GetGlyphData(Ch).CellInc().X + KerningAmount(LastCh, Ch);
}

// RelPosX moves by the kerning but not by the advance, which is left to the caller: from 100 with
// kerning -2 and advance 30, the glyph lands at 98 and 30 is returned. A character without an
// outline leaves RelPosX alone.
float TMyFormTextFont::AddGlyph(char16_t LastCh,
                                char16_t Ch,
                                float &RelPosX,
                                std::vector<TPlacedGlyph> &Glyphs)
{
    const TGlyphData &glyph = GetGlyphData(Ch);
    if (!glyph.Path().PathPoints().empty()) {
        RelPosX += KerningAmount(LastCh, Ch);
        Glyphs.push_back({this, Ch, RelPosX});
    }
    return glyph.CellInc().X;
}

void TMyFormTextFont::AppendGlyph(const TGlyphData &Glyph, float X, TGPGraphicsPath &TextPath)
{
    // Works on a copy, because moving the cached outline would shift later uses of the glyph.
    TGPGraphicsPath moved(&Glyph.Path());
    moved.Translate(X, 0);
    TextPath.StartFigure();
    TextPath.AddPath(&moved, false);
}

bool TMyFormTextFont::HasGlyph(char16_t Ch) const
{
    return FFace && FFace->GlyphOf(Ch) != 0;
}

int TMyFormTextFont::CompareFonts(const TMyFormTextFont *A, const TMyFormTextFont *B)
{
    const int byName = A->Fontname().compare(B->Fontname(), Qt::CaseInsensitive);
    if (byName != 0)
        return byName < 0 ? -1 : 1;
    // Sizes reach the cache only as finite numbers, so this order is total.
    if (A->FontSize() != B->FontSize())
        return A->FontSize() < B->FontSize() ? -1 : 1;
    if (A->Bold() != B->Bold())
        return A->Bold() ? 1 : -1;
    if (A->Italic() != B->Italic())
        return A->Italic() ? 1 : -1;
    return 0;
}

// ---------------------------------------------------------------------------------------------

TMyFormTextFonts::TMyFormTextFonts() = default;
TMyFormTextFonts::~TMyFormTextFonts() = default;

namespace {

// The cache's order over the four values that make a font, so that a lookup needs no description.
int CompareKey(const TMyFormTextFont &Font, const QString &Name, float Size, bool Bold, bool Italic)
{
    const int byName = Font.Fontname().compare(Name, Qt::CaseInsensitive);
    if (byName != 0)
        return byName < 0 ? -1 : 1;
    if (Font.FontSize() != Size)
        return Font.FontSize() < Size ? -1 : 1;
    if (Font.Bold() != Bold)
        return Font.Bold() ? 1 : -1;
    if (Font.Italic() != Italic)
        return Font.Italic() ? 1 : -1;
    return 0;
}

// A size that is not a positive number would break the cache's order; such a request gets the
// description's default size, and sizes beyond any page are held at the largest.
float HeldSize(float Size)
{
    // Infinity fails this test too and gets the default size, not the upper limit.
    if (!(std::isfinite(Size) && Size > 0))
        return TGPFontInfo().Size();
    return std::min(Size, 5000.0f);
}

} // namespace

// The held size is used for the search and written into the new description, so that the stored
// font matches the next request: 6000 is both searched and stored as 5000. Colour is not part of
// the key.
TMyFormTextFont *TMyFormTextFonts::GetFont(const TGPFontInfo &FontInfo)
{
    const float size = HeldSize(FontInfo.Size());
    // The 0 is a dummy, since the lambda compares with the captured request. The position found is
    // also where a new font must go to keep the list sorted.
    const auto at = std::lower_bound(
        FFonts.begin(), FFonts.end(), 0, [&](const std::unique_ptr<TMyFormTextFont> &font, int) {
            return CompareKey(*font, FontInfo.Name(), size, FontInfo.Bold(), FontInfo.Italic()) < 0;
        });
    if (at != FFonts.end()
        && CompareKey(**at, FontInfo.Name(), size, FontInfo.Bold(), FontInfo.Italic()) == 0)
        return at->get();
    TGPFontInfo info(FontInfo);
    info.SetSize(size);
    // The list holds pointers, so fonts handed out earlier stay valid when it grows.
    return FFonts.insert(at, std::make_unique<TMyFormTextFont>(info))->get();
}

TMyFormTextFont *
TMyFormTextFonts::GetFont(const QString &FontName, float FontSize, bool _Bold, bool _Italic)
{
    const float size = HeldSize(FontSize);
    const auto at = std::lower_bound(
        FFonts.begin(), FFonts.end(), 0, [&](const std::unique_ptr<TMyFormTextFont> &font, int) {
            return CompareKey(*font, FontName, size, _Bold, _Italic) < 0;
        });
    if (at != FFonts.end() && CompareKey(**at, FontName, size, _Bold, _Italic) == 0)
        return at->get();
    TGPFontInfo info(FontName, size, 0xFF000000u);
    info.SetBold(_Bold);
    info.SetItalic(_Italic);
    return FFonts.insert(at, std::make_unique<TMyFormTextFont>(info))->get();
}

TMyFormTextFont *TMyFormTextFonts::GetSmallFont(TMyFormTextFont *TextFont)
{
    // From tenths of a millimetre to points: 254 make an inch of 72 points, so 28 becomes about
    // 7.94.
    const float size = (TextFont->XHeight() + TextFont->Leading()) / 254.0f * 72.0f;
    return GetFont(TextFont->Fontname(), size, TextFont->Bold(), TextFont->Italic());
}

TMyFormTextFonts &FormTextFonts()
{
    static TMyFormTextFonts fonts;
    return fonts;
}

void SetFormTextScreenDpi(float PixelsPerInch)
{
    ScreenDpi = PixelsPerInch;
}

float FormTextScreenDpi()
{
    return ScreenDpi > 0 ? ScreenDpi : ScreenPixelsPerInch();
}

int32_t TenthMMToPixels(float Value)
{
    // At 96 pixels per inch, 254 tenths of a millimetre give 96 * 1.5 = 144 pixels.
    return int32_t(std::lround(Value / 254.0f * FormTextScreenDpi() * 1.5f));
}

float PixelsToTenthMM(float Pixels)
{
    return Pixels * 254.0f / FormTextScreenDpi() / 1.5f;
}

} // namespace opv
