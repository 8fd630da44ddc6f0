#pragma once
// The fonts of the formatted text: one object per name, size and style with the metrics the line
// layout needs (tenths of a millimetre, from the font's own tables), its kerning pairs and the
// glyph outlines it has been asked for, shared by every formatted text through one cache.
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "text/GPEnvelopeText.h"
#include "text/GlyphImageCache.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

class TGPGraphicsPath;

class TMyFormTextFont
{
public:
    // A search key: only an empty description.
    TMyFormTextFont();
    explicit TMyFormTextFont(const TGPFontInfo &FontInfo);
    ~TMyFormTextFont();
    TMyFormTextFont(const TMyFormTextFont &) = delete;
    TMyFormTextFont &operator=(const TMyFormTextFont &) = delete;

    TGPFontInfo &FontInfo() const { return *FFontInfo; }
    const QString &Fontname() const { return FFontInfo->Name(); }
    float FontSize() const { return FFontInfo->Size(); }
    bool Bold() const { return FFontInfo->Bold(); }
    bool Italic() const { return FFontInfo->Italic(); }

    // The cached outline of a character (y down, origin on the baseline), loaded on first use.
    const TGlyphData &GetGlyphData(char16_t Ch);
    // The advance of Ch plus the pair's kerning when LastCh is not 0.
    float GlyphWidth(char16_t LastCh, char16_t Ch);
    // The pair's kerning alone (0 without a previous character).
    float KerningAmount(char16_t LastCh, char16_t Ch) const;
    // Places Ch at RelPosX after the pair's kerning, which moves RelPosX, when it has an outline;
    // returns the advance of Ch alone.
    float AddGlyph(char16_t LastCh, char16_t Ch, float &RelPosX, std::vector<TPlacedGlyph> &Glyphs);
    // Appends Glyph's outline moved right by X as a figure of its own.
    static void AppendGlyph(const TGlyphData &Glyph, float X, TGPGraphicsPath &TextPath);
    // Whether the face has a glyph of its own for the character.
    bool HasGlyph(char16_t Ch) const;

    float Ascent() const { return FAscent; }
    float Descent() const { return FDescent; }
    float IntLeading() const { return FIntLeading; }
    float ExtLeading() const { return FExtLeading; }
    float Leading() const { return FLeading; }
    float LineHeight() const { return FLineHeight; }
    float XHeight() const { return FXHeight; }
    float SpaceWidth() const { return FSpaceWidth; }
    float HyphenWidth() const { return FHyphenWidth; }
    float UnderlinePos() const { return FUnderlinePos; }
    float UnderlineWidth() const { return FUnderlineWidth; }
    int32_t KerningPairCount() const { return FKerningPairs.Count(); }

    // Names ignoring case, then sizes, bold (false first), italic.
    static int CompareFonts(const TMyFormTextFont *A, const TMyFormTextFont *B);

private:
    friend class TMyFormTextFonts;
    void UpdateMetrics();
    const TGlyphData &LoadGlyph(char16_t Ch);
    static float PointsToTenthMM(float Points);

    std::unique_ptr<TGPFontInfo> FFontInfo;
    TETKernings FKerningPairs;
    TGPGlyphCache FGlyphCache;
    std::unique_ptr<TGPFontFamily> FFamily;
    const TGPFontFace *FFace = nullptr;
    double FScale = 0; // tenths of a millimetre per design unit
    bool FFlipY = false;
    float FAscent = 0;
    float FDescent = 0;
    float FIntLeading = 0;
    float FExtLeading = 0;
    float FLeading = 0;
    float FLineHeight = 0;
    float FXHeight = 0;
    float FSpaceWidth = 0;
    float FHyphenWidth = 0;
    float FUnderlinePos = 0;
    float FUnderlineWidth = 0;
};

class TMyFormTextFonts
{
public:
    TMyFormTextFonts();
    ~TMyFormTextFonts();
    TMyFormTextFonts(const TMyFormTextFonts &) = delete;
    TMyFormTextFonts &operator=(const TMyFormTextFonts &) = delete;

    TMyFormTextFont *GetFont(const TGPFontInfo &FontInfo);
    TMyFormTextFont *GetFont(const QString &FontName, float FontSize, bool _Bold, bool _Italic);
    // Same name and style at the size of the text font's x-height plus leading: small capitals.
    TMyFormTextFont *GetSmallFont(TMyFormTextFont *TextFont);
    int32_t Count() const { return int32_t(FFonts.size()); }

private:
    // Sorted by CompareFonts; fonts are never removed while the process runs.
    std::vector<std::unique_ptr<TMyFormTextFont>> FFonts;
};

// The one cache of the process, made on first use.
TMyFormTextFonts &FormTextFonts();

// The editor shows the sheet at a fixed zoom of 1.5 on the screen.
void SetFormTextScreenDpi(float PixelsPerInch);
float FormTextScreenDpi();
int32_t TenthMMToPixels(float Value);
float PixelsToTenthMM(float Pixels);

} // namespace opv
