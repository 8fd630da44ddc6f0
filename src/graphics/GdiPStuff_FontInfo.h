#pragma once
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Font.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TGPFont;
class TGPGraphicsPath;
class TMyGraphics;
class TStrings;
struct TGPFontFamilyState;

// The kind of design a family has, as the platform's font pickers group them.
enum TFontClass { fcDontCare, fcRoman, fcSwiss, fcModern, fcScript, fcDecorative, fcSymbol };

// The device-independent description of a font that fields, frames and dialogs keep: family
// name, size in points, style and colour, with the family's metrics in tenths of a millimetre so
// that text can be laid out without a drawing surface. The name is kept as given (a Windows name
// such as "Arial" stays "Arial" while its installed stand-in supplies the metrics), so that what
// was read is written back unchanged.
class TGPFontInfo
{
public:
    using TColorChangedEvent = std::function<void(TGPFontInfo *Sender)>;

    // "Arial", 10 points, no style, opaque black.
    TGPFontInfo();
    TGPFontInfo(const TGPFontInfo &Source);
    TGPFontInfo(const QString &FontName, float FontSize, uint32_t FontColor);
    TGPFontInfo(float FontSize, TFontStyles FontStyle, uint32_t FontColor);
    // From a platform font (whole points, its full style set) and its colour.
    TGPFontInfo(const QFont &Font, TColor FontColor);
    virtual ~TGPFontInfo();

    TGPFontInfo &operator=(const TGPFontInfo &) = delete;

    // Copies name, size, style and colour (without the colour notification).
    virtual void Assign(const TGPFontInfo &FontInfo);
    virtual void SetDefault();

    const QString &Name() const { return FName; }
    void SetName(const QString &value);
    float Size() const { return FSize; }
    void SetSize(float value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    uint32_t Color() const { return FColor; }
    void SetColor(uint32_t value);
    bool Bold() const { return FStyle.Contains(fsBold); }
    void SetBold(bool value);
    bool Italic() const { return FStyle.Contains(fsItalic); }
    void SetItalic(bool value);
    bool Underline() const { return FStyle.Contains(fsUnderline); }
    void SetUnderline(bool value);
    bool StrikeOut() const { return FStyle.Contains(fsStrikeOut); }
    void SetStrikeOut(bool value);

    TFontClass FontClass() const { return FFontClass; }
    bool HasRegular() const { return FHasRegular; }
    bool HasBold() const { return FHasBold; }
    bool HasItalic() const { return FHasItalic; }
    bool HasBoldItalic() const { return FHasBldIt; }
    // The family the metrics come from; a name that is not installed is drawn and measured with
    // the generic sans-serif family, and this is then that family.
    TGPFontFamily *FontFamily() const { return &FFontFamily; }
    // Tenths of a millimetre, except xHeight in millimetres.
    float CellHeight() const { return FCellHeight; }
    float Ascent() const { return FAscent; }
    float Descent() const { return FDescent; }
    float LineSpacing() const { return FLineSpacing; }
    float EmHeight() const { return FEmHeight; }
    float IntLeading() const { return FIntLeading; }
    float ExtLeading() const { return FExtLeading; }
    float xHeight() const { return FxHeight; }

    const TColorChangedEvent &OnColorChanged() const { return FOnColorChanged; }
    void SetOnColorChanged(TColorChangedEvent value) { FOnColorChanged = std::move(value); }

    // A new family of the description's name, owned by the caller.
    TGPFontFamily *CreateFamily() const;
    // A new font sized for the surface (only bold and italic reach it), owned by the caller.
    TGPFont *CreateFont(TMyGraphics *Graphics) const;
    TGPFont *CreateFont(TMyGraphics *Graphics, const QString &FontName) const;
    // Bold 1 plus italic 2.
    int32_t GPStyle() const;
    // The size in tenths of a millimetre.
    float SizeMM() const;
    LOGFONTA GetLogFont() const;
    // The height that the whole lines filling the rectangle (or the path's bounds) occupy.
    float RealHeight(const TGPRectF &PathRect) const;
    float RealHeight(TGPGraphicsPath *Path) const;
    TGPSizeF TextSize(TMyGraphics *Graphics, const QString &Text) const;
    // The surface's legends with this font and colour.
    void DrawMultiColorText(TMyGraphics *Graphics,
                            const TGPRectF &OutRect,
                            const QStringList &Texte,
                            const std::vector<ARGB> &Colors,
                            StringAlignment HorzJustify,
                            StringAlignment VertJustify,
                            bool Square,
                            TGPGraphicsPath *Path) const;
    void DrawMultiColorText(TMyGraphics *Graphics,
                            const TGPRectF &OutRect,
                            const QStringList &Texte,
                            const std::vector<ARGB> &Colors,
                            const std::vector<HatchStyle> &Muster,
                            StringAlignment HorzJustify,
                            StringAlignment VertJustify,
                            int32_t NewLineBefore,
                            bool Square,
                            TGPGraphicsPath *Path) const;

protected:
    void UpdateFamily();
    void UpdateMetrics();

private:
    void AdoptFamily();

    // What FName resolved to, shared by every description of that name (and their copies).
    std::shared_ptr<const TGPFontFamilyState> FFamilyState;

protected:
    QString FName;
    float FSize = 10.0f;
    TFontStyles FStyle;
    uint32_t FColor = 0xFF000000u;
    TFontClass FFontClass = fcDontCare;
    // Held in place and sharing the resolved family's native object: descriptions are made by
    // the hundred with every document read and copy.
    mutable TGPFontFamily FFontFamily;
    float FCellHeight = 0;
    float FAscent = 0;
    float FDescent = 0;
    float FLineSpacing = 0;
    float FEmHeight = 0;
    float FIntLeading = 0;
    float FExtLeading = 0;
    float FxHeight = 0;
    bool FHasRegular = false;
    bool FHasBold = false;
    bool FHasItalic = false;
    bool FHasBldIt = false;
    TColorChangedEvent FOnColorChanged;
};

// The style the family has that comes nearest to Style (GDI+ style bits 0 to 3).
int32_t NearestFontStyle(TGPFontFamily *Family, int32_t Style);
// The German name of a style: "Standard", "Fett", "Kursiv", ...
void FontStyleName(int32_t Style, QString &Name);
// The names of the styles 0 to 3, each with its style number as the item's object.
void FillFontStyleNames(TStrings &Strings);

// The font class a family's design declares in its own tables (symbol encoding, fixed pitch,
// PANOSE classification, IBM family class); fcDontCare when it declares none.
TFontClass FontClassOfFamily(const TGPFontFamily &Family);

} // namespace opv
