/*
 * Lays a parsed rich text out as lines in twips and, when asked, draws them; the same pass also
 * yields the height or the names of the fonts used. The entry points at the end parse the text,
 * save the surface's state, build one renderer, call SetUp and then Layout. Layout walks the
 * paragraphs, and each run is measured, cut into pieces and gathered on the current line until
 * OutputLine aligns, draws and clears it. The position, the current line and the selected font are
 * shared by these methods, so nearly every step depends on the font chosen last.
 */
#include "text/RTFStuff.h"

#include "base/SortList.h"
#include "gdiplus/GPTextEngine.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Text.h"
#include "graphics/PrintFonts.h"

#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace opv {

namespace {

// The published Symbol encoding from code 0x20 to 0xFF in Unicode (0: no character), for texts in
// the "Symbol" font where no font with its own symbol table is installed.
constexpr char16_t SymbolEncodingToUnicode[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B,
    0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7,
    0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B,
    0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x20AC, 0x03D2, 0x2032, 0x2264,
    0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248,
    0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9,
    0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3,
    0x23A7, 0x23A8, 0x23A9, 0x23AA, 0x0000, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000};

} // namespace

// Only U+F000 to U+F0FF are translated; any other character comes back as it is. One character
// always gives one character, which the line breaking relies on.
QChar RTFSymbolGlyphChar(QChar Character, const TGPFontFamily &Family, const QString &FontName)
{
    const char16_t code = Character.unicode();
    if (code < RTFSymbolBase || code > RTFSymbolBase + 0xFF)
        return Character;
    // The face drawn is asked, not whatever the platform's font matching gives for the name.
    const TGPFontFace *face = Family.Face(FontStyleRegular);
    // Glyph 0 is a font's missing-glyph box, so a non-zero number means the face can draw the
    // private character itself.
    if (face && face->IsValid() && face->GlyphOf(code) != 0)
        return Character;
    // For U+F061 the own code is 0x61, which reads table entry 0x41 and gives U+03B1, the Greek
    // alpha. The range test above keeps the code at 0xFF or less, so the index ends at 223, the
    // last entry.
    const char16_t own = char16_t(code - RTFSymbolBase);
    if (own >= 0x20 && FontName.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0) {
        const char16_t mapped = SymbolEncodingToUnicode[own - 0x20];
        // A zero entry has no Unicode counterpart, so the character falls through to its bare
        // code.
        if (mapped != 0)
            return QChar(mapped);
    }
    return QChar(own);
}

// One font as a layout selected it, with the measures the layout takes from it.
struct TRTFFont::TState
{
    const TGPFontFamily *Family = nullptr;
    int32_t FontID = -1;
    float FontSize = 0;
    // The style asked for, kept apart from FontStyle, which is what the family could offer.
    // Lookups compare this one; comparing the resolved style would miss whenever the family had to
    // substitute, and build the font again each time.
    int32_t RequestedStyle = -1;
    TSuperSubType SuperSub = ssNone;
    float Scale = 0;
    std::unique_ptr<TGPFont> Font;
    // The style the font was really built with; the em height, ascent and descent are read for
    // this one.
    int32_t FontStyle = 0;
    // Height a line needs for this font; for superscript and subscript it is that of the
    // full-sized text.
    float LineHeight = 0;
    int32_t EMHeight = 0;
    float Ascent = 0;
    float Descent = 0;
    float Underline = 0;
    float SpaceWidth = 0;
};

TRTFFont::TRTFFont() = default;
TRTFFont::~TRTFFont() = default;

// Before the first ChangeFont there is no current state, so the getters answer from an empty one:
// null pointers and zero measures.
const TRTFFont::TState &TRTFFont::Current() const
{
    static const TState none;
    return FCurrent ? *FCurrent : none;
}

const TGPFont *TRTFFont::GPFont() const
{
    return Current().Font.get();
}

const TGPFontFamily *TRTFFont::GPFamily() const
{
    return Current().Family;
}

float TRTFFont::LineHeight() const
{
    return Current().LineHeight;
}

int32_t TRTFFont::EMHeight() const
{
    return Current().EMHeight;
}

float TRTFFont::Ascent() const
{
    return Current().Ascent;
}

float TRTFFont::Descent() const
{
    return Current().Descent;
}

float TRTFFont::SpaceWidth() const
{
    return Current().SpaceWidth;
}

float TRTFFont::Underline() const
{
    return Current().Underline;
}

// The lookup goes from cheap to dear: the current font, then the fonts kept, then a new one. A
// true result means the current font is another than before, not that it is new, so the caller may
// see the same font reported several times.
bool TRTFFont::ChangeFont(TMyGraphics *Graphics,
                          const TGPFontFamily *Family,
                          int32_t FontID,
                          float FontSize,
                          int32_t Style,
                          TSuperSubType SuperSub,
                          float Scale)
{
    auto same = [&](const TState &State) {
        return State.Family == Family && State.FontID == FontID && State.FontSize == FontSize
            && State.RequestedStyle == Style && State.SuperSub == SuperSub && State.Scale == Scale;
    };
    if (FCurrent && same(*FCurrent))
        return false;
    for (const std::unique_ptr<TState> &state : FStates) {
        if (same(*state)) {
            // The states are held by pointer, so FCurrent and the fonts handed out stay valid
            // while the vector grows. None is dropped before this object goes.
            FCurrent = state.get();
            return true;
        }
    }
    auto state = std::make_unique<TState>();
    state->Family = Family;
    state->FontID = FontID;
    state->FontSize = FontSize;
    state->RequestedStyle = Style;
    state->SuperSub = SuperSub;
    state->Scale = Scale;
    auto *family = const_cast<TGPFontFamily *>(Family);
    state->FontStyle = NearestFontStyle(family, Style);
    float size = FontSize;
    // Raised and lowered text is set at 60 percent: a 12 point run uses a 7.2 point font.
    if (SuperSub != ssNone)
        size *= 0.6f;
    // The font takes Scale because its size is given in points, while the ascent and descent below
    // leave it out since they count in the layout's own units.
    state->Font = std::make_unique<TGPFont>(Family, size * Scale, state->FontStyle, UnitPoint);
    state->EMHeight = family->GetEmHeight(state->FontStyle);
    // A family that reports no em height is taken to have 2048 units, which keeps the divisions
    // below from dividing by zero.
    const float em = state->EMHeight > 0 ? float(state->EMHeight) : 2048.0f;
    // Design units become twips, twenty to the point: a cell ascent of 1536 in an em of 2048 at 12
    // points gives 0.75 * 12 * 20 = 180.
    state->Ascent = float(family->GetCellAscent(state->FontStyle)) * size / em * 20.0f;
    state->Descent = float(family->GetCellDescent(state->FontStyle)) * size / em * 20.0f;
    const float height = state->Font->GetHeight(Graphics);
    state->LineHeight = height;
    state->Underline = height / 14.0f;
    // Dividing by the same 0.6 restores the full-size height, so a superscript does not make its
    // line lower than plain text of the run's size would. The underline above keeps the thickness
    // of the small font.
    if (SuperSub != ssNone)
        state->LineHeight = height / 0.6f;
    TGPRectF bounds;
    MeasureStringBounds(Graphics, QStringLiteral(" "), state->Font.get(),
                        TGPRectF {0, 0, 1440, 1440}, bounds);
    state->SpaceWidth = bounds.Width;
    // Taken before the move, which leaves the local pointer empty.
    FCurrent = state.get();
    FStates.push_back(std::move(state));
    return true;
}

namespace {

// A piece of a run placed on a line.
struct TRTFPlacedRun
{
    // Left edge before alignment; OutputLine adds the line's offset when it draws, and
    // justification changes this value itself.
    float X = 0;
    int32_t Font = 0;
    float Size = 12;
    int32_t Color = 0;
    int32_t Highlight = 0;
    uint8_t Style = 0;
    QString Text;
    float Width = 0;
    // Marks a tab that fills its gap with repeated characters; it is drawn into a rectangle of the
    // piece's width instead of from a point.
    bool HasLeader = false;
    uint8_t UnderlineKind = 0; // 0 none, 1 single, 2 dotted
    // The greatest thickness so far in an unbroken row of underlined pieces, so the last piece of
    // a stretch holds the one to draw with.
    float UnderlineThickness = 0;
    TSuperSubType SuperSub = ssNone;
    // The text as measured, when that showed all of it on one line: drawing it again from a
    // point would lay it out the same way.
    std::shared_ptr<TGPTextLayout> Layout;
};

struct TRTFLine
{
    float LineEnd = 0;
    float Height = 0;
    // Measured from the top of the layout, not from the top of the line; the piece with the
    // largest ascent decides it.
    float Baseline = 0;
    std::vector<TRTFPlacedRun> Pieces;
    // Cleared only when a paragraph starts, so a tab also keeps the later lines of its paragraph
    // from being justified.
    bool TabSeen = false;
    bool HighlightSeen = false;
};

// Superscript wins when a run carries both bits.
TSuperSubType RTFSuperSubOf(uint8_t Style)
{
    if (Style & rtfsSuper)
        return ssSuper;
    if (Style & rtfsSub)
        return ssSub;
    return ssNone;
}

// Underlining is left out on purpose of the font style: DrawUnderline draws it, so that one line
// can run through pieces of different fonts.
int32_t RTFGPStyleOf(uint8_t Style)
{
    int32_t style = FontStyleRegular;
    if (Style & rtfsBold)
        style |= FontStyleBold;
    if (Style & rtfsItalic)
        style |= FontStyleItalic;
    if (Style & rtfsStrikeOut)
        style |= FontStyleStrikeout;
    return style;
}

// Converts a length of the caller's surface into twips.
float RTFToTwips(TMyGraphics *Graphics, float Value)
{
    // The millimetre case takes Value in tenths: 254 of them make an inch and give 1440 twips.
    // Units without a fixed size go by the surface's resolution, with 96 standing in when it
    // reports none.
    switch (Graphics->GetPageUnit()) {
    case UnitPoint:
        return Value * 20.0f;
    case UnitInch:
        return Value * 1440.0f;
    case UnitDocument:
        return Value * 1440.0f / 300.0f;
    case UnitMillimeter:
        return Value * 1440.0f / 254.0f;
    default: {
        const float dpi = Graphics->GetDpiX();
        return Value * 1440.0f / (dpi > 0 ? dpi : 96.0f);
    }
    }
}

// One call's parse and layout state, so that no two renderings can share any.
class TRTFRenderer
{
public:
    TRTFRenderer(TMyGraphics *Graphics, const TRTFDocument &Document);

    // Switches the surface to twips with the rectangle's origin at (0, 0); false when the
    // rectangle cannot be drawn into.
    bool SetUp(const TGPRectF &Rect, bool Turn, float Angle);
    // Runs the full layout either way; Draw only decides whether OutputLine paints. Both passes
    // therefore break lines at the same places.
    float Layout(bool Draw);
    float PageHeight() const { return FPageHeight; }

    // Borrowed and optional: when set, SelectFont adds each face it switches to. It has to be set
    // before Layout runs.
    TStrings *FCollect = nullptr;

private:
    const TGPFontFamily *Family(int32_t FontIndex);
    bool IsSymbol(int32_t FontIndex) const { return FDocument.IsSymbolFont(FontIndex); }
    void SelectFont(int32_t FontIndex, float Size, uint8_t Style);
    QString DrawableText(const QString &Text, int32_t FontIndex);
    ARGB ColorAt(int32_t Index, ARGB Fallback) const;
    void Measure(const QString &Text,
                 float X,
                 float Width,
                 float &Measured,
                 int32_t &Fitted,
                 std::shared_ptr<TGPTextLayout> *Whole = nullptr);

    void LayoutParagraph(const TRTFParagraph &Paragraph, bool Draw);
    void PlaceTab(const TRTFParagraph &Paragraph,
                  TRTFPlacedRun &Piece,
                  bool FirstLine,
                  const QString &Following);
    float
    NextTabStop(const TRTFParagraph &Paragraph, bool FirstLine, uint8_t &Kind, uint8_t &Leader);
    void OutputLine(const TRTFParagraph &Paragraph, bool FirstLine, bool Last, bool Draw);
    void DrawUnderline(const TRTFPlacedRun &First, const TRTFPlacedRun &LastPiece, float Offset);

    TMyGraphics *FGraphics;
    // Held by reference, so the document must outlive the renderer.
    const TRTFDocument &FDocument;
    // One slot for each entry of the font table, filled when the font is first needed. The fonts
    // built later point to these families.
    std::vector<std::unique_ptr<TGPFontFamily>> FFamilies;
    std::unique_ptr<TGPFontFamily> FDefaultFamily;
    TRTFFont FFont;
    std::unique_ptr<TGPStringFormat> FFormat;
    std::unique_ptr<TGPStringFormat> FLeaderFormat;
    TGPSolidBrush FTextBrush {0x00000000u};
    TGPSolidBrush FHighlightBrush {0x00FFFFFFu};
    // Texts measured whole on one line, per font: a text repeats its words, and a word that fits
    // lays out the same wherever its line puts it.
    struct TMeasuredKey
    {
        const TGPFont *Font;
        QString Text;
        bool operator==(const TMeasuredKey &) const = default;
    };
    struct TMeasuredKeyHash
    {
        size_t operator()(const TMeasuredKey &Key) const
        {
            return qHash(Key.Text, size_t(reinterpret_cast<quintptr>(Key.Font)));
        }
    };
    // The key holds the font's address, which works because FFont keeps every font it has built
    // for as long as the renderer lives; an address is never reused for another font in that time.
    std::unordered_map<TMeasuredKey, std::shared_ptr<TGPTextLayout>, TMeasuredKeyHash> FMeasured;
    TRTFLine FLine;
    // The surface's page scale times ten; fonts are enlarged by it so that they match lengths
    // given in twips.
    float FScale = 1;
    float FPageWidth = 0;
    float FPageHeight = 0;
    // Right edge for text in the current paragraph, measured from the rectangle's left side, not
    // from the paragraph's indent.
    float FAvailableWidth = 0;
    // Where the next piece starts, from the rectangle's left side. FY below is the top of the
    // current line.
    float FX = 0;
    float FY = 0;
};

TRTFRenderer::TRTFRenderer(TMyGraphics *Graphics, const TRTFDocument &Document)
    : FGraphics(Graphics)
    , FDocument(Document)
{
    // The generic format is a shared object, so a copy is changed. Wrapping is switched off
    // because LayoutParagraph breaks the lines itself, and trimming by character makes the
    // measuring report how many characters fit.
    FFormat.reset(TGPStringFormat::GenericTypographic()->Clone());
    FFormat->SetFormatFlags(StringFormatFlagsNoWrap);
    FFormat->SetTrimming(StringTrimmingCharacter);
    FLeaderFormat.reset(FFormat->Clone());
    // Leaders are set against the right end of the tab's gap, so their last character stands next
    // to the text that follows.
    FLeaderFormat->SetAlignment(StringAlignmentFar);
    FFamilies.resize(Document.Fonts.size());
}

bool TRTFRenderer::SetUp(const TGPRectF &Rect, bool Turn, float Angle)
{
    // A single infinite or undefined number would spread through every position, so such a
    // rectangle is refused before the surface is touched.
    if (!std::isfinite(Rect.X) || !std::isfinite(Rect.Y) || !std::isfinite(Rect.Width)
        || !std::isfinite(Rect.Height) || !std::isfinite(Angle))
        return false;
    // The old page scale and page unit must be read before they are replaced below: RTFToTwips
    // asks the surface for its unit on each call.
    FScale = FGraphics->GetPageScale() * 10.0f;
    if (!std::isfinite(FScale) || FScale <= 0)
        return false;
    TGPMatrix matrix;
    FGraphics->GetTransform(&matrix);
    TMatrixArray elements {};
    matrix.GetElements(elements);
    // Of the old transform only the shift is carried over, here, and a half turn further down; the
    // reset below drops the rest.
    const float x0 = RTFToTwips(FGraphics, elements[4] + Rect.X);
    const float y0 = RTFToTwips(FGraphics, elements[5] + Rect.Y);
    FPageWidth = RTFToTwips(FGraphics, Rect.Width);
    FPageHeight = RTFToTwips(FGraphics, Rect.Height);
    FGraphics->ResetTransform();
    FGraphics->SetPageUnit(UnitPoint);
    // A twip is a twentieth of a point, hence 0.05. A page scale of 0.1 gives FScale 1, and one
    // unit is then exactly one twip.
    FGraphics->SetPageScale(FScale * 0.05f);
    FGraphics->TranslateTransform(x0, y0, MatrixOrderPrepend);
    if (Turn) {
        // A surface turned upside down has -1 in both diagonal elements. The reset has removed
        // that turn, so it is added to the angle again.
        if (elements[0] == -1 && elements[3] == -1)
            Angle += 180;
        if (Angle != 0) {
            // With prepending, the last call acts on a point first: the centre is moved to the
            // origin, the turn is made, and the centre is moved back.
            FGraphics->TranslateTransform(FPageWidth / 2, FPageHeight / 2, MatrixOrderPrepend);
            FGraphics->RotateTransform(Angle, MatrixOrderPrepend);
            FGraphics->TranslateTransform(-FPageWidth / 2, -FPageHeight / 2, MatrixOrderPrepend);
        }
    }
    return true;
}

// Gives a family for any number: a position outside the table falls back to the first font, and a
// font that is not installed to Arial. The renderer keeps ownership.
const TGPFontFamily *TRTFRenderer::Family(int32_t FontIndex)
{
    if (FontIndex < 0 || FontIndex >= static_cast<int32_t>(FFamilies.size()))
        FontIndex = 0;
    if (FFamilies.empty()) {
        // A text without a font table still draws, in the default family.
        if (!FDefaultFamily)
            FDefaultFamily = std::make_unique<TGPFontFamily>(QStringLiteral("Arial"));
        return FDefaultFamily.get();
    }
    std::unique_ptr<TGPFontFamily> &family = FFamilies[FontIndex];
    if (!family) {
        family = std::make_unique<TGPFontFamily>(FDocument.Fonts[FontIndex].Name);
        if (!family->IsAvailable())
            family = std::make_unique<TGPFontFamily>(QStringLiteral("Arial"));
    }
    return family.get();
}

void TRTFRenderer::SelectFont(int32_t FontIndex, float Size, uint8_t Style)
{
    // Brought into range here as well as in Family, because the index is part of what ChangeFont
    // compares; all bad positions then share one kept font.
    const int32_t index
        = FontIndex >= 0 && FontIndex < static_cast<int32_t>(FFamilies.size()) ? FontIndex : 0;
    const TGPFontFamily *family = Family(index);
    if (FFont.ChangeFont(FGraphics, family, index, Size, RTFGPStyleOf(Style), RTFSuperSubOf(Style),
                         FScale)
        && FCollect) {
        // The face in its style: a bold run needs the bold face's file in a print package.
        const QString name = family->FamilyName();
        const QString face = name.isEmpty()
            ? name
            : FullFaceName(name, (Style & rtfsBold) != 0, (Style & rtfsItalic) != 0);
        // ChangeFont also reports a return to an earlier font, so the list is searched to keep
        // each name once.
        if (!face.isEmpty() && FCollect->IndexOf(face) < 0)
            FCollect->Add(face);
    }
}

// The result has the same length as Text. LayoutParagraph counts on that when it measures the
// translated text and then cuts the original at the same position.
QString TRTFRenderer::DrawableText(const QString &Text, int32_t FontIndex)
{
    if (!IsSymbol(FontIndex))
        return Text;
    QString text = Text;
    const TGPFontFamily *family = Family(FontIndex);
    const QString &name = FDocument.Fonts[FontIndex].Name;
    for (QChar &c : text)
        c = RTFSymbolGlyphChar(c, *family, name);
    return text;
}

ARGB TRTFRenderer::ColorAt(int32_t Index, ARGB Fallback) const
{
    if (Index < 0 || Index >= static_cast<int32_t>(FDocument.Colors.size()))
        return Fallback;
    return FDocument.Colors[Index];
}

// Measures Text in the selected font on one line, giving the width and the number of characters
// that fit. Whole is set only when everything fits on a single line without an ellipsis; otherwise
// it stays as the caller passed it, and the piece is drawn from its text. A failed measurement
// gives zero for both numbers.
void TRTFRenderer::Measure(const QString &Text,
                           float X,
                           float Width,
                           float &Measured,
                           int32_t &Fitted,
                           std::shared_ptr<TGPTextLayout> *Whole)
{
    TGPRectF rect {X, FY, Width, FY + FLine.Height};
    // X may lie beyond the right margin, for instance after a tab. The rectangle is then turned
    // over to the left: X 5000 with width -200 becomes X 4800 with width 200.
    if (rect.Width < 0) {
        rect.X += rect.Width;
        rect.Width = -rect.Width;
    }
    TMeasuredKey key {FFont.GPFont(), Text};
    const auto known = FMeasured.find(key);
    if (known != FMeasured.end()) {
        // Within a rectangle as wide as the text and a line high, the layout neither trims nor
        // clips it, and measures its own width; it draws from the point it is placed at.
        const TGPTextLayout &cached = *known->second;
        // Only layouts with exactly one line are stored, so the first line is there.
        const double width = cached.Lines[0].Width;
        if (width <= double(rect.Width) && double(rect.Height) >= cached.LineHeight) {
            Fitted = int32_t(Text.size());
            Measured = float(width);
            if (Whole)
                *Whole = known->second;
            return;
        }
    }
    auto layout = std::make_shared<TGPTextLayout>();
    Fitted = 0;
    Measured = 0;
    if (FGraphics->MeasureStringLayout(Text, -1, FFont.GPFont(), rect, FFormat.get(), *layout)
        != Ok)
        return;
    Fitted = layout->CodepointsFitted;
    Measured = layout->BoundingBox.Width;
    // Layouts with padding or a turned or scaled frame are still handed to the caller but not
    // stored, because they could not be reused by merely placing them elsewhere. A text already
    // known but too wide for this rectangle keeps its first entry.
    if (Fitted >= Text.size() && layout->Lines.size() == 1 && !layout->Lines[0].Ellipsis) {
        if (layout->Padding == 0 && layout->FrameToWorld.type() <= QTransform::TxTranslate
            && known == FMeasured.end())
            FMeasured.emplace(std::move(key), layout);
        if (Whole)
            *Whole = std::move(layout);
    }
}

float TRTFRenderer::Layout(bool Draw)
{
    // Starting from zero lets the same renderer be run twice, first for the height and then for
    // drawing; the second pass finds its fonts and measured texts ready.
    FX = 0;
    FY = 0;
    const size_t count = FDocument.Paragraphs.size();
    for (size_t index = 0; index < count; ++index) {
        const TRTFParagraph &paragraph = FDocument.Paragraphs[index];
        // The control ends its text with \par, which leaves an empty paragraph behind; a last
        // paragraph with text was simply not closed.
        if (index + 1 == count && paragraph.IsEmpty())
            break;
        LayoutParagraph(paragraph, Draw);
    }
    return FY;
}

// Takes each run bit by bit: what fits becomes a piece on the current line, and the rest goes
// round the loop again on the next line. Every round either uses up characters or ends a line that
// held something, so the loop comes to an end.
void TRTFRenderer::LayoutParagraph(const TRTFParagraph &Paragraph, bool Draw)
{
    FAvailableWidth = FPageWidth - float(Paragraph.RightIndent);
    FLine = TRTFLine();
    FX = float(Paragraph.LeftIndent) + float(Paragraph.FirstIndent);
    if (!Paragraph.BulletText.isEmpty()) {
        SelectFont(Paragraph.BulletFont, 8, 0);
        TGPRectF bounds;
        MeasureStringBounds(FGraphics, DrawableText(Paragraph.BulletText, Paragraph.BulletFont),
                            FFont.GPFont(), TGPRectF {0, 0, 1440, 1440}, bounds);
        // The bullet hangs in the space before the left indent if it fits there. With left indent
        // 360 and first indent -360, a bullet 120 wide ends at 120 and the text starts at 360;
        // with first indent 0 it ends at 480, and the text follows after one space.
        if (FX + bounds.Width > float(Paragraph.LeftIndent))
            FX = FX + bounds.Width + FFont.SpaceWidth();
        else
            FX = float(Paragraph.LeftIndent);
    }
    bool firstLine = true;
    float underlineThickness = 0;
    const size_t runCount = Paragraph.Runs.size();
    for (size_t runIndex = 0; runIndex < runCount; ++runIndex) {
        const TRTFRun &run = Paragraph.Runs[runIndex];
        QString copy = run.Text;
        while (!copy.isEmpty()) {
            TRTFPlacedRun piece;
            piece.Font = run.Font;
            piece.Size = run.Size;
            piece.Color = run.Color;
            piece.Highlight = run.Highlight;
            piece.Style = run.Style;
            piece.SuperSub = RTFSuperSubOf(run.Style);
            // A single underline wins over a dotted one when a run has both.
            piece.UnderlineKind = (run.Style & rtfsUnderline) ? 1
                : (run.Style & rtfsDotted)                    ? 2
                                                              : 0;
            SelectFont(run.Font, run.Size, run.Style);
            // Neighbouring underlined pieces take over the larger thickness: after one of 20, a
            // smaller font with 10 still gets 20. A piece without underline sets the carried value
            // back to zero.
            if (piece.UnderlineKind != 0)
                piece.UnderlineThickness = std::max(underlineThickness, FFont.Underline());
            underlineThickness = piece.UnderlineThickness;
            if (run.Highlight > 0)
                FLine.HighlightSeen = true;

            // A tab or line feed counts only when it is all that is left of the run; within a
            // longer text it is measured like any other character.
            if (copy == QLatin1String("\t")) {
                piece.X = FX;
                QString following;
                // Centred, right and decimal stops need the text after the tab to place it. Only
                // the next run is looked at, and another tab or a line feed counts as no text.
                if (runIndex + 1 < runCount) {
                    following = Paragraph.Runs[runIndex + 1].Text;
                    if (following == QLatin1String("\t") || following == QLatin1String("\n"))
                        following.clear();
                }
                PlaceTab(Paragraph, piece, firstLine, following);
                FLine.LineEnd += piece.Width;
                FLine.Pieces.push_back(std::move(piece));
                FLine.TabSeen = true;
                copy.clear();
                continue;
            }
            if (copy == QLatin1String("\n")) {
                OutputLine(Paragraph, firstLine, false, Draw);
                firstLine = false;
                copy.clear();
                continue;
            }
            piece.X = FX;
            FLine.Height = std::max(FLine.Height, FFont.LineHeight());
            // Height and baseline must grow before Measure is called, since it uses the line's
            // height for its rectangle.
            FLine.Baseline = std::max(FLine.Baseline, FY + FFont.Ascent());
            const QString drawable = DrawableText(copy, run.Font);
            float width = 0;
            int32_t fitted = 0;
            std::shared_ptr<TGPTextLayout> whole;
            Measure(drawable, FX, FAvailableWidth - FX, width, fitted, &whole);
            if (fitted >= drawable.size()) {
                piece.Text = drawable;
                piece.Layout = std::move(whole);
                piece.Width = width;
                FLine.LineEnd = FX + width;
                // The measured width leaves out trailing spaces, so they are added to the position
                // by hand. A text 500 wide with two trailing spaces of 60 moves FX by 620, while
                // the line's end counts only 500 and alignment ignores the spaces.
                qsizetype trailing = 0;
                while (trailing < copy.size()
                       && copy.at(copy.size() - 1 - trailing) == QLatin1Char(' '))
                    ++trailing;
                FX = FX + width + float(trailing) * FFont.SpaceWidth();
                FLine.Pieces.push_back(std::move(piece));
                copy.clear();
                // Once the margin is reached the line is put out at once, and the next run starts
                // on a new one.
                if (FX >= FAvailableWidth) {
                    OutputLine(Paragraph, firstLine, false, Draw);
                    firstLine = false;
                }
                continue;
            }
            // The rest of the run does not fit. The part that does is cut back to its last word
            // break, without the spaces at its end.
            QString part = drawable.left(std::max(fitted, 0));
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            const int32_t breakAt = LastWordBreak(part);
            qsizetype take = 0;
            if (breakAt > 0) {
                take = breakAt;
            } else {
                // There is no break to use. If the text would fit on a line of its own, nothing is
                // taken and it moves down whole; if it would not fit there either, it is split
                // here at the last character that fits.
                float emptyWidth = 0;
                int32_t emptyFitted = 0;
                Measure(drawable, float(Paragraph.LeftIndent),
                        FAvailableWidth - float(Paragraph.LeftIndent), emptyWidth, emptyFitted);
                take = emptyFitted < drawable.size() ? fitted : 0;
            }
            // A line that holds nothing yet takes at least one character, so that even a
            // rectangle narrower than one character makes progress.
            if (take <= 0 && FLine.Pieces.empty())
                take = 1;
            take = std::min<qsizetype>(take, drawable.size());
            piece.Text = drawable.left(take);
            copy = copy.mid(take);
            // Spaces at the break are swallowed, so the next line starts with a visible character.
            while (copy.startsWith(QLatin1Char(' ')))
                copy.remove(0, 1);
            // The text was shortened after it was measured, so width and layout are taken anew. A
            // piece without text may still be added; OutputLine passes over it when it spreads and
            // draws.
            if (!piece.Text.isEmpty()) {
                int32_t pieceFitted = 0;
                Measure(piece.Text, FX, FAvailableWidth - FX, piece.Width, pieceFitted,
                        &piece.Layout);
                piece.Width = std::max(piece.Width, 0.0f);
            }
            FLine.LineEnd += piece.Width;
            FLine.Pieces.push_back(std::move(piece));
            OutputLine(Paragraph, firstLine, false, Draw);
            firstLine = false;
        }
    }
    // A paragraph whose last line holds nothing still moves down, by the line height of the font
    // selected last.
    if (FLine.Height == 0)
        FLine.Height = FFont.LineHeight();
    OutputLine(Paragraph, firstLine, true, Draw);
}

// Looks for the next stop to the right of FX and gives its position; kind and leader stay zero,
// plain left, unless one of the paragraph's own stops is used.
float TRTFRenderer::NextTabStop(const TRTFParagraph &Paragraph,
                                bool FirstLine,
                                uint8_t &Kind,
                                uint8_t &Leader)
{
    Kind = 0;
    Leader = 0;
    const float left = float(Paragraph.LeftIndent);
    // On the first line of a hanging paragraph the left indent acts as a stop too. With left
    // indent 720, first indent -360 and no stops, a tab at 360 goes to 720.
    if (FirstLine && Paragraph.FirstIndent < 0) {
        if (Paragraph.Tabs.empty() && left > FX)
            return left;
        for (const TRTFTabStop &stop : Paragraph.Tabs) {
            const float pos = float(stop.Pos);
            if (pos > FX && (left < FX || (left > FX && pos < left))) {
                Kind = stop.Kind;
                Leader = stop.Leader;
                return pos;
            }
            if (left > FX)
                return left;
        }
    } else {
        for (const TRTFTabStop &stop : Paragraph.Tabs) {
            if (float(stop.Pos) > FX) {
                Kind = stop.Kind;
                Leader = stop.Leader;
                return float(stop.Pos);
            }
        }
    }
    // Past the paragraph's stops there is one every half inch: 700 goes to 720, and 720 itself to
    // 1440. Rounding first makes 719.6 count as 720, so a tiny measuring error does not give a tab
    // almost no width.
    return float((std::floor(double(std::nearbyint(FX)) / 720.0) + 1.0) * 720.0);
}

// Sets the width of the tab and moves FX to its end. For centred, right and decimal stops the end
// lies before the stop, by as much of the following text as has to stand to its left.
void TRTFRenderer::PlaceTab(const TRTFParagraph &Paragraph,
                            TRTFPlacedRun &Piece,
                            bool FirstLine,
                            const QString &Following)
{
    uint8_t kind = 0;
    uint8_t leader = 0;
    float pos = NextTabStop(Paragraph, FirstLine, kind, leader);
    if (!Following.isEmpty() && kind != 0) {
        const QString following = DrawableText(Following, Piece.Font);
        float width = 0;
        int32_t fitted = 0;
        // The rectangle is ten inches wide, so that the text is measured without regard to the
        // space left on the line.
        Measure(following, 0, 14400, width, fitted);
        const float w = std::nearbyint(width);
        if (kind == 1) {
            // For a centred stop at 1440 and a text 601 wide, half is cut to 300 and the tab ends
            // at 1140.
            pos -= std::trunc(w / 2);
        } else if (kind == 2) {
            pos -= w;
        } else {
            const QString group = QLocale().groupSeparator();
            qsizetype d = 0;
            // Finds the whole-number part, whose end is set on the decimal stop: signs and group
            // separators first, then digits with separators. Where the locale groups with a comma,
            // "-1,234.5" gives 6 characters, so the point stands at the stop. A text that does not
            // start like a number is set as on a right stop.
            while (d < following.size()
                   && (following.at(d) == QLatin1Char('+') || following.at(d) == QLatin1Char('-')
                       || group.contains(following.at(d))))
                ++d;
            while (d < following.size()
                   && (following.at(d).isDigit() || group.contains(following.at(d))))
                ++d;
            if (d > 0) {
                TGPRectF bounds;
                FGraphics->MeasureString(following, int32_t(d), FFont.GPFont(),
                                         TGPRectF {0, 0, 14400, 1440}, FFormat.get(), bounds);
                pos -= std::nearbyint(bounds.Width);
            } else {
                pos -= w;
            }
        }
    }
    // A wide following text can push the end to the left of the tab's start; the tab then has no
    // width and FX stays where it is.
    Piece.Width = std::max(pos - Piece.X, 0.0f);
    if (pos > FX && Piece.Width > 0) {
        static const char LeaderChars[] = " .-_~=";
        // Far more characters than a gap needs; the leader format trims them to the piece's width
        // when they are drawn.
        if (leader > 0 && leader <= 5)
            Piece.Text = QString(255, QLatin1Char(LeaderChars[leader]));
        Piece.HasLeader = leader != 0;
        FX = pos;
    }
}

// Draws one line under all pieces from First to LastPiece. Kind and colour come from the first,
// the thickness from the last, which has collected the largest.
void TRTFRenderer::DrawUnderline(const TRTFPlacedRun &First,
                                 const TRTFPlacedRun &LastPiece,
                                 float Offset)
{
    if (First.UnderlineKind == 0)
        return;
    float y = 0;
    float width = LastPiece.UnderlineThickness;
    if (LastPiece.SuperSub == ssSub) {
        // For subscript the line goes below the lowered text's descent and takes that font's own
        // thickness. This changes the selected font, so a caller has to select its own again
        // afterwards.
        SelectFont(LastPiece.Font, LastPiece.Size, LastPiece.Style);
        y = FLine.Baseline + FFont.Descent() + 1.5f * FFont.Underline();
        width = FFont.Underline();
    } else {
        y = FLine.Baseline + 1.5f * width;
    }
    TGPPen pen(ColorAt(First.Color, 0xFF000000u), width);
    if (First.UnderlineKind == 2)
        pen.SetDashStyle(DashStyleDot);
    FGraphics->DrawLine(&pen, First.X + Offset, y, LastPiece.X + LastPiece.Width + Offset, y);
}

// Finishes the current line: aligns its pieces, paints them if Draw is set, then moves down and
// empties the line. Last marks the paragraph's final line, which is not justified.
void TRTFRenderer::OutputLine(const TRTFParagraph &Paragraph, bool FirstLine, bool Last, bool Draw)
{
    std::vector<TRTFPlacedRun> &pieces = FLine.Pieces;
    if (!pieces.empty()) {
        // The bullet waits until now because the baseline is known only when the whole line has
        // been gathered.
        if (FirstLine && Draw && !Paragraph.BulletText.isEmpty()) {
            SelectFont(Paragraph.BulletFont, 8, 0);
            FTextBrush.SetColor(ARGB(0xFF000000u));
            FGraphics->DrawString(DrawableText(Paragraph.BulletText, Paragraph.BulletFont), -1,
                                  FFont.GPFont(),
                                  TGPPointF {float(Paragraph.LeftIndent + Paragraph.FirstIndent),
                                             FLine.Baseline - FFont.Ascent()},
                                  FFormat.get(), &FTextBrush);
        }
        const float start = pieces.front().X;
        if (Paragraph.Alignment == 3 && !Last && !FLine.TabSeen) {
            const float extra = FAvailableWidth - start - FLine.LineEnd;
            const auto textPieces
                = std::count_if(pieces.begin(), pieces.end(),
                                [](const TRTFPlacedRun &p) { return !p.Text.isEmpty(); });
            if (extra > 0 && textPieces >= 2) {
                // The spare width goes into the gaps between pieces with text. With three of them
                // and 100 to spare, they move by 0, 50 and 100, and the last one reaches furthest.
                const float share = extra / float(textPieces - 1);
                float shift = 0;
                bool firstText = true;
                for (TRTFPlacedRun &piece : pieces) {
                    if (piece.Text.isEmpty())
                        continue;
                    if (!firstText)
                        shift += share;
                    firstText = false;
                    piece.X += shift;
                }
            }
        }
        float offset = 0;
        if (Paragraph.Alignment == 1)
            offset = FAvailableWidth - FLine.LineEnd;
        else if (Paragraph.Alignment == 2)
            offset = (start + FAvailableWidth - FLine.LineEnd) / 2;
        // Backgrounds are filled before any text, so that none covers a neighbour's letters.
        // Pieces with the same highlight are joined, and the fill runs to the start of the next
        // piece, which also covers the spaces between them.
        if (Draw && FLine.HighlightSeen) {
            size_t begin = 0;
            while (begin < pieces.size()) {
                size_t end = begin + 1;
                while (end < pieces.size() && pieces[end].Highlight == pieces[begin].Highlight)
                    ++end;
                if (pieces[begin].Highlight > 0) {
                    const float right = end < pieces.size() ? pieces[end].X
                                                            : pieces.back().X + pieces.back().Width;
                    FHighlightBrush.SetColor(ColorAt(pieces[begin].Highlight, 0xFFFFFFFFu));
                    FGraphics->FillRectangle(&FHighlightBrush, pieces[begin].X + offset, FY,
                                             right - pieces[begin].X, FLine.Height);
                }
                begin = end;
            }
        }
        if (Draw) {
            size_t stretch = 0;
            for (size_t index = 0; index < pieces.size(); ++index) {
                const TRTFPlacedRun &piece = pieces[index];
                const TRTFPlacedRun &first = pieces[stretch];
                // An underline is drawn in one stretch as long as kind, colour and subscript
                // position stay the same; the stretch is drawn when the first differing piece
                // comes up, and the last one after the loop.
                if (index > stretch
                    && (piece.UnderlineKind != first.UnderlineKind || piece.Color != first.Color
                        || (piece.SuperSub == ssSub) != (first.SuperSub == ssSub))) {
                    DrawUnderline(first, pieces[index - 1], offset);
                    stretch = index;
                }
                // Must follow the underline above, which may have selected another font.
                SelectFont(piece.Font, piece.Size, piece.Style);
                FTextBrush.SetColor(ColorAt(piece.Color, 0xFF000000u));
                // Text is placed by its top edge, so the ascent is taken off to bring all sizes
                // onto one baseline. Superscript starts at the top of the line instead, and
                // subscript is lowered by its descent.
                float y = FLine.Baseline - FFont.Ascent();
                if (piece.SuperSub == ssSuper)
                    y = FY;
                else if (piece.SuperSub == ssSub)
                    y = FLine.Baseline - FFont.Ascent() + FFont.Descent();
                if (piece.HasLeader) {
                    FGraphics->DrawString(piece.Text, -1, FFont.GPFont(),
                                          TGPRectF {piece.X + offset, y, piece.Width, 1440},
                                          FLeaderFormat.get(), &FTextBrush);
                } else if (piece.Layout) {
                    // Equal texts in one font share a layout object, so it has to be placed
                    // immediately before each drawing; a position set earlier could belong to
                    // another piece.
                    PlaceLayoutAt(*piece.Layout, TGPPointF {piece.X + offset, y});
                    FGraphics->DrawStringLayout(*piece.Layout, &FTextBrush);
                } else if (!piece.Text.isEmpty()) {
                    FGraphics->DrawString(piece.Text, -1, FFont.GPFont(),
                                          TGPPointF {piece.X + offset, y}, FFormat.get(),
                                          &FTextBrush);
                }
            }
            DrawUnderline(pieces[stretch], pieces.back(), offset);
        }
    }
    // Whole twips only: a height of 275.6 moves down by 276, so line tops stay on whole numbers.
    FY += std::nearbyint(FLine.Height);
    // The first-line indent applies once; every further line starts at the left indent.
    FX = float(Paragraph.LeftIndent);
    pieces.clear();
    FLine.LineEnd = 0;
    FLine.Height = 0;
    FLine.Baseline = 0;
}

} // namespace

void DrawRTF(
    TMyGraphics *Graphics, const QByteArray &RTF, const TGPRectF &Rect, int32_t VAlign, float Angle)
{
    if (!Graphics)
        return;
    const TRTFDocument document = ParseRTF(RTF);
    if (document.Paragraphs.empty())
        return;
    // SetUp replaces the surface's transform, unit and scale and does not put them back. The
    // keeper is created before it and restores them on each way out.
    TGPGraphicsStateKeeper keeper(*Graphics);
    TRTFRenderer renderer(Graphics, document);
    if (!renderer.SetUp(Rect, true, Angle))
        return;
    // Centre and bottom need the height first, so the text is laid out once without drawing. A
    // text taller than the rectangle is not shifted and starts at the top.
    if (VAlign == 1 || VAlign == 2) {
        const float height = renderer.Layout(false);
        if (height < renderer.PageHeight()) {
            const float shift = VAlign == 1 ? (renderer.PageHeight() - height) / 2
                                            : renderer.PageHeight() - height;
            // Prepended to the turn made in SetUp, so the shift runs along the turned text's own
            // vertical direction.
            Graphics->TranslateTransform(0, shift, MatrixOrderPrepend);
        }
    }
    renderer.Layout(true);
}

// Gives 0 without a surface, without paragraphs or for an unusable rectangle. No turn is passed,
// as it has no effect on the height.
float LayoutRTFDocument(TMyGraphics *Graphics, const TRTFDocument &Document, const TGPRectF &Rect)
{
    if (!Graphics || Document.Paragraphs.empty())
        return 0;
    TGPGraphicsStateKeeper keeper(*Graphics);
    TRTFRenderer renderer(Graphics, Document);
    if (!renderer.SetUp(Rect, false, 0))
        return 0;
    return renderer.Layout(false);
}

void CollectRTFFonts(TStrings &List,
                     QPainter *Canvas,
                     const QByteArray &RTF,
                     float X,
                     float Y,
                     float Width,
                     float Height)
{
    if (!Canvas)
        return;
    const TRTFDocument document = ParseRTF(RTF);
    if (document.Paragraphs.empty())
        return;
    TMyGraphics graphics(Canvas, false, false);
    // With this scale SetUp arrives at a factor of 1, so fonts are laid out at their nominal size.
    graphics.SetPageScale(0.1f);
    TGPGraphicsStateKeeper keeper(graphics);
    TRTFRenderer renderer(&graphics, document);
    renderer.FCollect = &List;
    if (!renderer.SetUp(TGPRectF {X, Y, Width, Height}, false, 0))
        return;
    // Selecting fonts is part of the layout, so a pass without drawing is enough to fill the list.
    renderer.Layout(false);
}

QStringList RTFFontFaces(const QByteArray &RTF, const TGPRectF &Rect)
{
    // Written as a negated comparison so that an undefined width or height is refused too.
    if (!(Rect.Width > 0) || !(Rect.Height > 0) || !std::isfinite(Rect.X)
        || !std::isfinite(Rect.Y) || !std::isfinite(Rect.Width) || !std::isfinite(Rect.Height))
        return {};
    // A single pixel will do, since the surface is only measured on. The image is declared before
    // the painter and so outlives it.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter canvas(&scratch);
    TStrings faces;
    CollectRTFFonts(faces, &canvas, RTF, Rect.X, Rect.Y, Rect.Width, Rect.Height);
    QStringList result;
    for (int32_t i = 0; i < faces.Count(); ++i)
        result.append(faces.Strings(i));
    return result;
}

} // namespace opv
