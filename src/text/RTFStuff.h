#pragma once
#include "gdiplus/MyGDIPAPI.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace opv {

class TGPFont;
class TGPFontFamily;
class TMyGraphics;
class TStrings;

// Style flag bits of a run.
enum : uint8_t {
    rtfsBold = 1,
    rtfsItalic = 2,
    rtfsUnderline = 4,
    rtfsDotted = 8,
    rtfsStrikeOut = 16,
    rtfsSuper = 32,
    rtfsSub = 64,
    // Protected text (\protect): the rich edit control refuses edits of it; drawing ignores it.
    rtfsProtected = 128,
};

// The character set a font table entry gives to fonts whose codes are their own glyph numbers.
inline constexpr int32_t RTFSymbolCharset = 2;
// Characters of a symbol font are kept as U+F000 + code, so that they are never mistaken for the
// code page's character of that code.
inline constexpr char16_t RTFSymbolBase = 0xF000;

// Groups nested deeper than this are read without a format of their own.
inline constexpr int32_t RTFMaxGroupDepth = 256;
// Tab stops beyond this count in one paragraph are ignored, as the control keeps no more.
inline constexpr int32_t RTFMaxTabStops = 32;
inline constexpr float RTFMinFontSize = 1.0f;
inline constexpr float RTFMaxFontSize = 1638.0f;

enum TSuperSubType : uint8_t { ssNone, ssSuper, ssSub };

// A tab stop: position in twips from the paragraph's origin; kind 0 left, 1 centre, 2 right,
// 3 decimal; leader 0 none, 1 dots, 2 hyphens, 3 underline, 4 thick line, 5 equals signs.
struct TRTFTabStop
{
    int32_t Pos = 0;
    uint8_t Kind = 0;
    uint8_t Leader = 0;
    bool operator==(const TRTFTabStop &) const = default;
};

// One character-format run; font and colours are positions in the document's tables.
struct TRTFRun
{
    int32_t Font = 0;
    float Size = 12;
    int32_t Color = 0;
    int32_t Highlight = 0;
    uint8_t Style = 0;
    QString Text;
};

struct TRTFParagraph
{
    uint8_t Alignment = 0; // 0 left, 1 right, 2 centre, 3 justified
    int32_t FirstIndent = 0;
    int32_t LeftIndent = 0;
    int32_t RightIndent = 0;
    float LineWidth = 0;
    std::vector<TRTFTabStop> Tabs;
    // Bar stops (\tb), in twips: the renderer places no text at them; the rich edit control keeps
    // them so that they are written back.
    std::vector<int32_t> BarTabs;
    int32_t BulletFont = 0;
    QString BulletText;
    std::vector<TRTFRun> Runs;

    // True when neither a bullet nor any run has text.
    bool IsEmpty() const;
};

struct TRTFFontEntry
{
    QString Name;
    int32_t Number = 0; // the number the text gives the font
    int32_t Charset = 0; // fcharset; 2 for symbol fonts
    int32_t Pitch = 0; // fprq: 0 default, 1 fixed, 2 variable
};

// A parsed rich text: the tables and the paragraphs.
struct TRTFDocument
{
    std::vector<TRTFFontEntry> Fonts;
    std::vector<ARGB> Colors;
    std::vector<TRTFParagraph> Paragraphs;

    // The table position of the font the text numbers FontNumber; 0 when there is none.
    int32_t FontIndex(int32_t FontNumber) const;
    bool IsSymbolFont(int32_t FontIndex) const;
};

// Reads an 8-bit rich text from its first "{" into a document. Never fails: what it does not
// understand is passed over, and an unterminated text ends at its last byte. A text without "{"
// gives a document without paragraphs.
TRTFDocument ParseRTF(const QByteArray &RTF);

// The text of the document as plain characters: paragraphs end in a line feed, \line gives a
// line feed, \tab a tab; the bullet text stands before its paragraph with a tab.
QString RTFPlainText(const TRTFDocument &Document);

// The character a symbol-font character draws with: U+F000 + c when Family has that glyph, else
// c, or for the font named "Symbol" the character its table gives c.
QChar RTFSymbolGlyphChar(QChar Character, const TGPFontFamily &Family, const QString &FontName);

// The current font of a layout. Every font a layout selects is built once and kept, since texts
// switch back and forth between a few (a bold word in a plain paragraph).
class TRTFFont
{
public:
    TRTFFont();
    ~TRTFFont();
    TRTFFont(const TRTFFont &) = delete;
    TRTFFont &operator=(const TRTFFont &) = delete;

    // Family is borrowed from the renderer's font table; Scale is the surface's factor k. The
    // fonts kept are measured on Graphics as it stands at the first call: one object serves one
    // surface set up once. Returns true when the font changed.
    bool ChangeFont(TMyGraphics *Graphics,
                    const TGPFontFamily *Family,
                    int32_t FontID,
                    float FontSize,
                    int32_t Style,
                    TSuperSubType SuperSub,
                    float Scale);

    const TGPFont *GPFont() const;
    const TGPFontFamily *GPFamily() const;
    float LineHeight() const;
    int32_t EMHeight() const;
    float Ascent() const;
    float Descent() const;
    float SpaceWidth() const;
    float Underline() const;

private:
    struct TState;
    const TState &Current() const;

    std::vector<std::unique_ptr<TState>> FStates;
    TState *FCurrent = nullptr;
};

// Draws RTF into Rect (in the surface's units), turned by Angle degrees about the rectangle's
// centre and aligned vertically at the top (0), centre (1) or bottom (2). The surface's state is
// the same afterwards, however the call ends.
void DrawRTF(TMyGraphics *Graphics,
             const QByteArray &RTF,
             const TGPRectF &Rect,
             int32_t VAlign,
             float Angle);

// Lays RTF out on a surface made on Canvas without drawing and adds the full face name (family and
// style, as FullFaceName gives it) of every font the layout selects to List, each name once.
void CollectRTFFonts(TStrings &List,
                     QPainter *Canvas,
                     const QByteArray &RTF,
                     float X,
                     float Y,
                     float Width,
                     float Height);
// The faces RTF selects when laid out in Rect (in tenths of a millimetre), each once; nothing
// for an empty or unusable rectangle.
QStringList RTFFontFaces(const QByteArray &RTF, const TGPRectF &Rect);

// Lays a parsed document out in Rect as DrawRTF would, without drawing; the height it fills, in
// twips. The surface's state is the same afterwards.
float LayoutRTFDocument(TMyGraphics *Graphics, const TRTFDocument &Document, const TGPRectF &Rect);

} // namespace opv
