#pragma once
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class QPainter;

// The text objects of the drawing layer: font families, fonts, font collections and string
// formats, with the generic families and formats shared by the whole process.
namespace opv {

class TGPGraphics;
class TGPFontCollection;

// Horizontal alignment of the platform's controls and text routines.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Vertical text layout of the platform's controls and text routines.
enum TTextLayout { tlTop, tlCenter, tlBottom };

// The platform's logical font records; face names hold at most 31 characters and a terminator.
struct LOGFONTA
{
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::array<char, 32> lfFaceName {};
};

struct LOGFONTW
{
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::array<char16_t, 32> lfFaceName {};
};

// The GDI+ style bits (bold 1, italic 2) of the platform's font style set; underline and
// strike-out are dropped.
int32_t GPFontStyleOf(TFontStyles style);
int32_t GPFontStyleOf(const QFont &font);

// The family a Windows face name stands for on this system: Arial, Times New Roman, Courier New,
// Tahoma and Verdana map to their installed metric-compatible stand-ins; other names are returned
// unchanged.
QString FontFamilyAlias(const QString &familyName);
// The Windows face names FontFamilyAlias maps, in the table's order.
QStringList FontAliasNames();

// The family name of the program's own symbol font, whose "0" to "3" draw the moon phases.
inline const char *const OwnSymbolFontFamily = "Orvak's Symbole";
// Makes the program's own fonts (built into the program) usable by their names, for Qt's text and
// printing as for this layer. Needs the application object; before it exists nothing happens and
// the next call tries again. True once they are registered.
bool RegisterOwnFonts();
// Changes whenever what a family name resolves to may have changed: the program's own fonts were
// registered, or what was learnt about the installed families was freed. Whoever keeps results of
// family lookups keeps them only while this stays the same.
uint64_t FontFamiliesGeneration();
// Forgets what was learnt about the installed families, for font files made usable while the
// program runs (the fonts a print package brings): the next lookup finds them.
void ForgetInstalledFontFamilies();
// A family name as Qt lists it ("Z003 [UKWN]" where several foundries install it) without the
// foundry.
QString PlainFontFamilyName(const QString &installedName);
// The head table of the first face in a font file, read from the table directory alone; empty
// when the file is no TrueType or OpenType font or cannot be read. The table's checksum and dates
// tell one font file from another.
QByteArray FontFileHeadTable(const QString &fileName);

// One face (family and bold/italic) with its metrics in design units, read from the font's own
// tables, and the outlines at the design size (one pixel per design unit, unhinted), so that
// advances and positions scale exactly to any size.
struct TGPFontFace
{
    QRawFont designFont;
    uint16_t emHeight = 0; // head.unitsPerEm
    uint16_t cellAscent = 0; // OS/2 usWinAscent
    uint16_t cellDescent = 0; // OS/2 usWinDescent
    uint16_t lineSpacing = 0; // ascent + descent + the external leading the hhea table asks for
    int16_t underlinePosition = 0; // post: top of the underline above the baseline
    int16_t underlineThickness = 0; // post
    int16_t strikeoutPosition = 0; // OS/2: top of the strike-out stroke above the baseline
    int16_t strikeoutSize = 0; // OS/2
    bool simulatedBold = false; // no bold face installed: the regular face is emboldened
    bool simulatedItalic = false; // no italic face installed: the upright face is slanted

    bool IsValid() const { return emHeight != 0; }
    // The face at a size in pixels (or world units), unhinted; a few recent sizes are kept.
    QRawFont AtPixelSize(double pixelSize) const;
    // The glyph of a character (0 when the face has none) and a glyph's advance in design units;
    // both are kept once asked, since the font library loads the whole glyph to answer.
    quint32 GlyphOf(char32_t codepoint) const;
    double DesignAdvance(quint32 glyph) const;
    // A glyph's outline in design units, y down, made once: the font library works it out
    // afresh, through the face's hinting program, on every request.
    QPainterPath DesignOutline(quint32 glyph) const;

private:
    // Faces are shared by every family object of their name, and screen painting and zoom
    // rendering lay text out at once.
    mutable std::mutex FCacheLock;
    mutable std::vector<std::pair<double, QRawFont>> FSizedFonts;
    mutable std::unordered_map<char32_t, quint32> FGlyphs;
    mutable std::unordered_map<quint32, double> FAdvances;
    mutable std::unordered_map<quint32, QPainterPath> FOutlines;
};

// The faces of one installed family by style bits 0..3, made on first use and shared by every
// family object of that name.
struct TGPFontFaceSet
{
    std::array<std::shared_ptr<const TGPFontFace>, 4> faces;
};

// The native object of a font family: the installed family it resolved to and its faces.
struct TGPNativeFontFamily
{
    QString name; // the installed family
    std::array<bool, 4> installedStyles {}; // by style bits 0..3: a real face exists
    std::array<QString, 4> faceFiles {}; // by style bits 0..3: the file of the face, if known
    std::shared_ptr<TGPFontFaceSet> faces = std::make_shared<TGPFontFaceSet>();
};

// A typeface family by name.
class TGPFontFamily : public TGdiplusBase
{
public:
    TGPFontFamily();
    explicit TGPFontFamily(const QString &name, const TGPFontCollection *fontCollection = nullptr);
    ~TGPFontFamily() override;

    // The process-wide generic families; the caller must not free them.
    static TGPFontFamily *GenericSansSerif();
    static TGPFontFamily *GenericSerif();
    static TGPFontFamily *GenericMonospace();

    Status GetFamilyName(QString &name, uint16_t language = 0);
    TGPFontFamily *Clone() const;
    // Becomes what Clone would give, in place: the same family (shared, never copied) with
    // Source's last status.
    void Assign(const TGPFontFamily &Source);
    bool IsAvailable() const;
    bool IsStyleAvailable(int32_t style);
    uint16_t GetEmHeight(int32_t style);
    uint16_t GetCellAscent(int32_t style);
    uint16_t GetCellDescent(int32_t style);
    uint16_t GetLineSpacing(int32_t style);

    // The installed family this one resolved to (empty without a handle).
    QString FamilyName() const;
    // A platform font of this family at a pixel size, unhinted.
    QFont MakeQFont(int32_t style, double emSizePixels) const;
    // The face for bold/italic of style (underline and strike-out bits are ignored); nullptr
    // without a handle.
    const TGPFontFace *Face(int32_t style) const;
    const TGPNativeFontFamily *NativeFamily() const { return nativeFamily.get(); }

protected:
    TGPFontFamily(std::shared_ptr<const TGPNativeFontFamily> family, Status status);

private:
    friend class TGPFont;
    friend class TGPFontCollection;

    static TGPFontFamily *Generic(GenericFontFamily which);

    // Never changed once made, so copies of a family share it: documents copy font descriptions
    // by the hundred, and each copy would otherwise copy the names and files of the faces.
    std::shared_ptr<const TGPNativeFontFamily> nativeFamily;
};

// The native object of a font: a family at an em size, style and unit.
struct TGPNativeFont
{
    TGPNativeFontFamily family;
    float emSize = 0;
    int32_t style = FontStyleRegular;
    Unit_ unit = UnitPoint;
};

// A font: a family at a size, style and unit. Device contexts are painters; the font "selected"
// into one is the painter's font.
class TGPFont : public TGdiplusBase
{
public:
    explicit TGPFont(QPainter *hdc);
    TGPFont(QPainter *hdc, const LOGFONTA *logfont);
    TGPFont(QPainter *hdc, const LOGFONTW *logfont);
    TGPFont(QPainter *hdc, const QFont *hfont);
    TGPFont(const TGPFontFamily *family,
            float emSize,
            int32_t style = FontStyleRegular,
            Unit_ unit = UnitPoint);
    TGPFont(const QString &familyName,
            float emSize,
            int32_t style = FontStyleRegular,
            Unit_ unit = UnitPoint,
            const TGPFontCollection *fontCollection = nullptr);
    // From a platform font: with Faktor 1 the font's pixel height as UnitPixel, otherwise its
    // point size x 254 / 72 x Faktor as UnitMillimeter.
    TGPFont(const QFont &font, double Faktor);
    ~TGPFont() override;

    TGPFont *Clone() const;
    Status GetLogFontA(TGPGraphics *g, LOGFONTA &logfont);
    Status GetLogFontW(TGPGraphics *g, LOGFONTW &logfont);
    bool IsAvailable() const;
    int32_t GetStyle();
    float GetSize();
    Unit_ GetUnit();
    // Line spacing in the graphics' page unit; without graphics in pixels at 96 dpi.
    float GetHeight(TGPGraphics *graphics);
    // Line spacing in pixels at the given resolution.
    float GetHeight(float dpi);
    Status GetFamily(TGPFontFamily *family);

    // An empty family when the font has no handle.
    const TGPFontFamily &Family() const;
    float Size() const;
    Unit_ FontUnit() const;
    int32_t Style() const;
    const TGPNativeFont *NativeFont() const { return nativeFont.get(); }

protected:
    TGPFont(std::unique_ptr<TGPNativeFont> font, Status status);

private:
    void CreateFromFamilyName(const QString &familyName,
                              float emSize,
                              int32_t style,
                              Unit_ unit,
                              const TGPFontCollection *fontCollection);
    void CreateFromLogFont(QPainter *hdc,
                           const QString &faceName,
                           int32_t height,
                           int32_t weight,
                           bool italic,
                           bool underline,
                           bool strikeOut);
    void CreateFromQFont(QPainter *hdc, const QFont &font, bool ansiFaceName = false);
    void CreateFromDC(QPainter *hdc);
    void UpdateFamilyView();

    std::unique_ptr<TGPNativeFont> nativeFont;
    TGPFontFamily FFamilyView; // the family of nativeFont, for Family()
};

// The native object of a font collection: the families it holds.
struct TGPNativeFontCollection
{
    QStringList families;
};

// A set of font families. No class of the program derives from it, so its handle stays empty.
class TGPFontCollection : public TGdiplusBase
{
public:
    TGPFontCollection();
    ~TGPFontCollection() override;

    int32_t GetFamilyCount();
    Status GetFamilies(int32_t numSought,
                       const std::vector<TGPFontFamily *> &gpfamilies,
                       int32_t &numFound);

    const TGPNativeFontCollection *NativeFontCollection() const
    {
        return nativeFontCollection.get();
    }

protected:
    TGPFontCollection(std::unique_ptr<TGPNativeFontCollection> collection, Status status);

private:
    std::unique_ptr<TGPNativeFontCollection> nativeFontCollection;
};

// The native object of a string format: every setting the text layout reads.
struct TGPNativeStringFormat
{
    int32_t flags = 0;
    uint16_t language = 0;
    StringAlignment alignment = StringAlignmentNear;
    StringAlignment lineAlignment = StringAlignmentNear;
    HotkeyPrefix hotkeyPrefix = HotkeyPrefixNone;
    float firstTabOffset = 0;
    std::vector<float> tabStops;
    uint16_t digitLanguage = 0;
    StringDigitSubstitute digitSubstitute = StringDigitSubstituteUser;
    StringTrimming trimming = StringTrimmingCharacter;
    std::vector<TCharacterRange> ranges;
    // The generic typographic format and its copies lay text out without the 1/6 em padding at
    // both ends of a line; the flag is not one of the format flags and survives SetFormatFlags.
    bool typographic = false;
};

// Layout rules for drawing and measuring text.
class TGPStringFormat : public TGdiplusBase
{
public:
    explicit TGPStringFormat(int32_t formatFlags = 0, uint16_t language = 0);
    explicit TGPStringFormat(const TGPStringFormat *format);
    ~TGPStringFormat() override;

    // The process-wide generic formats; the caller must not free them, and clones one before
    // changing it.
    static TGPStringFormat *GenericDefault();
    static TGPStringFormat *GenericTypographic();

    // nullptr when the copy failed; the status of the copy replaces the last status.
    TGPStringFormat *Clone();

    Status SetFormatFlags(int32_t flags);
    int32_t GetFormatFlags();
    Status SetAlignment(StringAlignment align);
    StringAlignment GetAlignment();
    Status SetLineAlignment(StringAlignment align);
    StringAlignment GetLineAlignment();
    void SetAlignments(TAlignment Alignment, TTextLayout TextLayout);
    Status SetHotkeyPrefix(HotkeyPrefix hotkeyPrefix);
    HotkeyPrefix GetHotkeyPrefix();
    Status SetTabStops(float firstTabOffset, int32_t count, const float *tabStops);
    int32_t GetTabStopCount();
    Status GetTabStops(int32_t count, float *firstTabOffset, float *tabStops);
    Status SetDigitSubstitution(uint16_t language, StringDigitSubstitute substitute);
    uint16_t GetDigitSubstitutionLanguage();
    StringDigitSubstitute GetDigitSubstitutionMethod();
    Status SetTrimming(StringTrimming trimming);
    StringTrimming GetTrimming();
    Status SetMeasurableCharacterRanges(int32_t rangeCount, const TCharacterRange *ranges);
    int32_t GetMeasurableCharacterRangeCount();

    const TGPNativeStringFormat *NativeFormat() const { return nativeFormat.get(); }

protected:
    TGPStringFormat(std::unique_ptr<TGPNativeStringFormat> format, Status status);

private:
    friend void GdiplusFreeGenericTextObjects();

    std::unique_ptr<TGPNativeStringFormat> nativeFormat;
};

// The most ranges a string format measures at once.
inline constexpr int32_t MaxMeasurableCharacterRanges = 32;

// The family that supplies characters a face lacks (DejaVu Sans, the widest coverage installed).
const TGPFontFamily &FallbackFontFamily();

// Frees the generic families and formats that exist, with what was learnt about the installed
// families; called when the drawing layer stops.
void GdiplusFreeGenericTextObjects();

} // namespace opv
