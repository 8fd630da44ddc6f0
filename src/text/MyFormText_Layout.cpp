// The line layout of the prepared pieces, hit tests and painting: pieces are collected into
// lines, placed by justification and line distance, and painted with backgrounds, underlines
// and, while editing, marks for spaces, line breaks and paragraph ends.
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "gdiplus/MyGDIPOBJ_Region.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/WingdingsZeichen.h"
#include "text/MyFormText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace opv {

namespace {

// Stored paragraph values come from files: what is not a number, or lies outside what a page
// can hold, is laid out as the nearest sensible value while the stored one stays as read.
constexpr float MaxLength = 100000.0f;

// The finite test comes first because NaN would pass through the clamp unchanged. With the limits
// 0 and 100 and the fallback 1, 250 becomes 100 and NaN becomes 1; infinity gives the fallback
// too, not the nearer limit.
float Held(float Value, float Lowest, float Highest, float Fallback)
{
    if (!std::isfinite(Value))
        return Fallback;
    return std::clamp(Value, Lowest, Highest);
}

// The weights add up to 256, so the result stays within 0 to 255: white gives 255, pure red 76.
// The alpha byte is ignored.
uint32_t Luminance(uint32_t Color)
{
    const uint32_t r = (Color >> 16) & 0xFF;
    const uint32_t g = (Color >> 8) & 0xFF;
    const uint32_t b = Color & 0xFF;
    return (77 * r + 151 * g + 28 * b) / 256;
}

// The edit marks: the space mark of "Wingdings" (U+00A0 there), the line break of
// "Wingdings 3" ("8") and the pilcrow of "Arial", each drawn through the character that stands
// for it in an installed font.
struct TEditMark
{
    QString Family;
    float Points;
    char16_t Char;
};

const TEditMark &SpaceMark()
{
    // Looked up once and kept. When the substitute has no text, a middle dot stands in for the
    // mark.
    static const TEditMark mark = [] {
        const TSymbolGlyphe glyph = SymbolGlyphe(QStringLiteral("Wingdings"), 0xA0);
        return TEditMark {glyph.Family, 8.0f,
                          glyph.Text.isEmpty() ? u'\x00B7' : glyph.Text[0].unicode()};
    }();
    return mark;
}

const TEditMark &ReturnMark()
{
    // "8" of Wingdings 3 was published as U+2BA0; DejaVu Sans draws the older U+21B2 for it.
    static const TEditMark mark {WingdingsErsatzSchrift(), 8.0f, u'\x21B2'};
    return mark;
}

const TEditMark &ParaEndMark()
{
    static const TEditMark mark {QStringLiteral("Arial"), 10.0f, u'\x00B6'};
    return mark;
}

// Draws the mark with its cell's bottom on the baseline, centred on X or starting at it.
void DrawMark(TMyGraphics &Graphics, const TEditMark &Mark, float X, float BaselineY, bool Centred)
{
    TMyFormTextFont *font = FormTextFonts().GetFont(Mark.Family, Mark.Points, false, false);
    const TGlyphData &glyph = font->GetGlyphData(Mark.Char);
    if (glyph.Path().PathPoints().empty())
        return;
    const float advance = glyph.CellInc().X;
    // With X at 100 and an advance of 6, a centred mark starts at 97.
    const float x = Centred ? X - advance / 2 : X;
    const float y = BaselineY - font->Descent();
    // The glyph picture is tried first; when it cannot be drawn, the outline is filled in the same
    // black at the same place.
    if (DrawGlyphImages(Graphics, {{font, Mark.Char, 0}}, TGPPointF {x, y}, 0xFF000000u))
        return;
    TGPSolidBrush *brush = SharedBlackBrush();
    brush->SetColor(0xFF000000u);
    Graphics.TranslateTransform(x, y);
    Graphics.FillPath(brush, &glyph.Path());
    // The shift is undone by its opposite, as the graphics state is not saved here; leaving it out
    // would displace whatever is drawn next.
    Graphics.TranslateTransform(-x, -y);
}

// Y is the upper edge of the underline, so thicker kinds grow downwards and stay clear of the
// text. A bold line of Width 2 gets a pen of 4 centred on Y + 2.
void DrawUnderline(TMyGraphics &Graphics,
                   TMyFormTextUnderline Kind,
                   uint32_t Color,
                   float Width,
                   float Y,
                   float X1,
                   float X2)
{
    int32_t dash = DashStyleSolid;
    float penWidth = Width;
    switch (Kind) {
    case mftuSingle:
        break;
    case mftuBoldLine:
        penWidth = 2 * Width;
        break;
    case mftuDotted:
        dash = DashStyleDot;
        break;
    case mftuBoldDotted:
        dash = DashStyleDot;
        penWidth = 2 * Width;
        break;
    case mftuDashed:
        dash = DashStyleDash;
        break;
    case mftuBoldDashed:
        dash = DashStyleDash;
        penWidth = 2 * Width;
        break;
    case mftuDouble: {
        // One pen of twice the width draws both strokes: the compound array inks its outer thirds
        // and leaves the middle open. A pen of its own keeps that array off the shared one.
        TGPPen pen(Color, 2 * Width);
        const float compound[] = {0.0f, 0.33f, 0.67f, 1.0f};
        pen.SetCompoundArray(compound, 4);
        Graphics.DrawLine(&pen, X1, Y + Width, X2, Y + Width);
        return;
    }
    // Kinds without a line of their own end here and draw nothing.
    default:
        return;
    }
    SetSharedPen(Color, dash, penWidth);
    Graphics.DrawLine(SharedPen(), X1, Y + penWidth / 2, X2, Y + penWidth / 2);
}

} // namespace

// =============================================================================================
// Pieces

TMyFormTextSubPart::TMyFormTextSubPart(TMyFormTextPart *Parent, float SpaceWidth)
    : FParent(Parent)
    , FSpaceWidth(SpaceWidth)
{
}

TMyFormTextSubPart::~TMyFormTextSubPart() = default;

// The joined outline is built on first use and kept. Its glyph positions are relative to the
// piece, so moving the piece in a new layout does not make it stale.
const TGPGraphicsPath &TMyFormTextSubPart::Path() const
{
    if (!FPath) {
        FPath = std::make_unique<TGPGraphicsPath>(FillModeWinding);
        for (const TPlacedGlyph &glyph : FGlyphs)
            TMyFormTextFont::AppendGlyph(glyph.Font->GetGlyphData(glyph.Ch), glyph.X, *FPath);
    }
    return *FPath;
}

float TMyFormTextSubPart::AddGlyph(TMyFormTextFont *Font,
                                   char16_t LastCh,
                                   char16_t Ch,
                                   float &RelPosX)
{
    // The kept outline lacks the new glyph, so it is dropped and rebuilt when next asked for.
    FPath.reset();
    return Font->AddGlyph(LastCh, Ch, RelPosX, FGlyphs);
}

// A terminator ordered after mfttSpace stays once it is set; up to there a new value replaces the
// old one. The test depends on the order of the enumeration.
void TMyFormTextSubPart::SetTerminator(TMFTTerminator Value)
{
    if (FTerminator <= mfttSpace)
        FTerminator = Value;
}

// Gives the lower left corner of a character. An index outside the characters, negative ones
// included, gives the right edge of the text, before a closing space.
TGPPointF TMyFormTextSubPart::GetCharPos(int32_t Index) const
{
    const float bottom = FTextRect.Y + FTextRect.Height;
    if (Index >= 0 && Index < int32_t(FCharPos.size()))
        return TGPPointF {FTextRect.X + FCharPos[size_t(Index)], bottom};
    return TGPPointF {FTextRect.X + FTextRect.Width, bottom};
}

TGPPointF TMyFormTextSubPart::StartPos(int32_t Index) const
{
    return TGPPointF {GetCharPos(Index).X, FTextRect.Y};
}

// The largest integer asks for the end of the text without its closing space, while CharCount
// includes that space. For a text 50 wide with a space of 10, the first gives X + 50 and the
// second X + 60.
TGPPointF TMyFormTextSubPart::EndPos(int32_t Index) const
{
    const float bottom = FTextRect.Y + FTextRect.Height;
    if (Index < 0)
        return TGPPointF {FTextRect.X, bottom};
    if (Index == std::numeric_limits<int32_t>::max())
        return TGPPointF {FTextRect.X + FTextRect.Width, bottom};
    return TGPPointF {GetCharPos(Index).X + GetCharWidth(Index), bottom};
}

// An index at or past the character count means the terminator, which has a width when it is a
// space.
float TMyFormTextSubPart::GetCharWidth(int32_t Index) const
{
    if (Index < 0)
        return 0;
    if (Index < CharCount())
        return FCharWidths[size_t(Index)];
    return FTerminator == mfttSpace ? FSpaceWidth : 0;
}

// Finds the first character whose right edge lies beyond PosX, so a position left of the piece
// gives 0 and one exactly on an edge goes to the next character. With two characters 10 wide
// starting at 100, PosX 112 gives index 1. CaretWidth is in pixels and stays untouched when the
// piece has no characters.
int32_t TMyFormTextSubPart::GetCharIdx(float PosX, int32_t &CaretWidth) const
{
    for (int32_t i = 0; i < CharCount(); ++i) {
        const float right = FTextRect.X + FCharPos[size_t(i)] + FCharWidths[size_t(i)];
        if (right > PosX) {
            CaretWidth = TenthMMToPixels(FCharWidths[size_t(i)]);
            return i;
        }
    }
    if (CharCount() > 0)
        CaretWidth = FTerminator == mfttSpace ? TenthMMToPixels(FSpaceWidth) : 1;
    return CharCount();
}

// A space, a line feed and a return count as one position in the text; the other terminators add
// nothing to the length.
int32_t TMyFormTextSubPart::GetTextLength() const
{
    return CharCount()
        + (FTerminator == mfttSpace || FTerminator == mfttLinefeed || FTerminator == mfttReturn
               ? 1
               : 0);
}

// GetLineParts closes a line at these terminators. Line feeds, hyphen breaks and character breaks
// end a line just as returns and paragraph ends do.
bool TMyFormTextSubPart::IsLineEnd() const
{
    return FTerminator == mfttLinefeed || FTerminator == mfttHyphenBreak
        || FTerminator == mfttCharBreak || FTerminator == mfttReturn || FTerminator == mfttParaEnd;
}

// The space at a line feed is not counted, so a line broken there ends with its last word and
// lines up on the right.
float TMyFormTextSubPart::SubPartWidth() const
{
    return FWidth + (FTerminator == mfttSpace ? FSpaceWidth : 0);
}

TGPRectF TMyFormTextSubPart::SubPartRect() const
{
    TGPRectF rect = FTextRect;
    if (FTerminator == mfttSpace)
        rect.Width += FSpaceWidth;
    return rect;
}

int32_t TMyFormTextSubPart::GetPartIdx() const
{
    return FParent ? FParent->GetPartIdx() : -1;
}

int32_t TMyFormTextSubPart::GetSubPartIdx() const
{
    return FParent ? FParent->SubPartList().IndexOf(this) : -1;
}

// The piece's rectangle holds the plain line height; the paragraph's line distance is applied here
// through the line that contains it. A piece not placed in a line falls back to its own rectangle.
float TMyFormTextSubPart::FullLineHeight() const
{
    const TMyFormTextParagraph *para = FParent ? FParent->Parent() : nullptr;
    if (para) {
        if (const TMyFormTextLine *line = para->Lines().FindLine(this))
            return para->CurrentLineHeight(line->LineHeight(), line->Leading());
    }
    return FTextRect.Height;
}

void TMyFormTextSubPart::DrawText(TMyGraphics &Graphics, bool EditMode, bool Outline) const
{
    // The editor's text goes through the glyph pictures; print and outlined text fill outlines.
    ARGB color = 0;
    // The text colour comes from the shared brush, so the caller has to set it before this call.
    SharedBrush()->GetColor(color);
    if (!FGlyphs.empty()
        && !(EditMode && !Outline && DrawGlyphImages(Graphics, FGlyphs, FOutPos, color))) {
        Graphics.TranslateTransform(FOutPos.X, FOutPos.Y);
        Graphics.FillPath(SharedBrush(), &Path());
        // A thin grey edge keeps text visible whose colour is close to its background.
        if (Outline) {
            SetSharedPenColor(TColor(0xC0C0C0), DashStyleSolid, 0.1f);
            Graphics.DrawPath(SharedPen(), &Path());
        }
        Graphics.TranslateTransform(-FOutPos.X, -FOutPos.Y);
    }
    if (!EditMode)
        return;
    const float right = FTextRect.X + FTextRect.Width;
    switch (FTerminator) {
    case mfttSpace:
    // A line feed gets the space mark as well, drawn in the middle of where the space would be,
    // just past the text.
    case mfttLinefeed:
        DrawMark(Graphics, SpaceMark(), right + FSpaceWidth / 2, FOutPos.Y, true);
        break;
    case mfttReturn:
        DrawMark(Graphics, ReturnMark(), right, FOutPos.Y, false);
        break;
    case mfttParaEnd:
        DrawMark(Graphics, ParaEndMark(), right, FOutPos.Y, false);
        break;
    default:
        break;
    }
}

// =============================================================================================
// Lines

TMyFormTextLine::TMyFormTextLine() = default;
TMyFormTextLine::~TMyFormTextLine() = default;

// The first piece fixes the line's upper left corner, so pieces must have their rectangles before
// they are added.
void TMyFormTextLine::AddSubPart(TMyFormTextSubPart *SubPart)
{
    if (FSubParts.empty()) {
        FLineRect.X = SubPart->TextRect().X;
        FLineRect.Y = SubPart->TextRect().Y;
    }
    FLineRect.Width += SubPart->SubPartWidth();
    FSubParts.push_back(SubPart);
}

void TMyFormTextLine::Clear()
{
    FSubParts.clear();
    FLineRect = TGPRectF {0, 0, 0, 0};
}

bool TMyFormTextLine::HasSubPart(const TMyFormTextSubPart *SubPart) const
{
    return std::find(FSubParts.begin(), FSubParts.end(), SubPart) != FSubParts.end();
}

// This is the plain height, without the paragraph's line distance. Extra room below a line
// therefore lies outside its rectangle, and a click there goes to the next line.
void TMyFormTextLine::SetLineHeight(float Value)
{
    FLineHeight = Value;
    FLineRect.Height = Value;
}

bool TMyFormTextLine::GetClickedPos(float PosX,
                                    float PosY,
                                    int32_t &PartIdx,
                                    int32_t &SubPartIdx,
                                    int32_t &CharIdx,
                                    int32_t &CaretWidth) const
{
    // Just the lower edge is tested, so the lines have to be asked from top to bottom; a click
    // above a line counts as being in it.
    if (FSubParts.empty() || PosY > FLineRect.Y + FLineRect.Height)
        return false;
    const TMyFormTextSubPart *hit = nullptr;
    if (PosX < FLineRect.X) {
        hit = FSubParts.front();
    } else if (PosX > FLineRect.X + FLineRect.Width) {
        hit = FSubParts.back();
    } else {
        // A piece's range begins where the previous one ended, so the extra room in a justified
        // line belongs to the piece after it. If one piece ends at 40 and the next starts at 50,
        // PosX 45 hits the second at character 0.
        float left = FSubParts.front()->TextRect().X;
        for (const TMyFormTextSubPart *piece : FSubParts) {
            const float right = piece->TextRect().X + piece->SubPartWidth();
            if (PosX >= left && (PosX < right || piece == FSubParts.back())) {
                hit = piece;
                break;
            }
            left = right;
        }
        if (!hit)
            hit = FSubParts.back();
    }
    PartIdx = hit->GetPartIdx();
    SubPartIdx = hit->GetSubPartIdx();
    CharIdx = hit->GetCharIdx(PosX, CaretWidth);
    return true;
}

TMyFormTextLines::TMyFormTextLines() = default;
TMyFormTextLines::~TMyFormTextLines() = default;

TMyFormTextLine *TMyFormTextLines::AddLine()
{
    FLines.push_back(std::make_unique<TMyFormTextLine>());
    return FLines.back().get();
}

// Returns null for a piece that has not been laid out in one of these lines.
TMyFormTextLine *TMyFormTextLines::FindLine(const TMyFormTextSubPart *SubPart) const
{
    for (const auto &line : FLines)
        if (line->HasSubPart(SubPart))
            return line.get();
    return nullptr;
}

int32_t TMyFormTextLines::GetLineOfSubPart(const TMyFormTextSubPart *SubPart) const
{
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i]->HasSubPart(SubPart))
            return int32_t(i);
    return -1;
}

// The first line that accepts the click wins, which relies on the lines being stored from top to
// bottom. Below the last line the result is false and the outputs stay as they were.
bool TMyFormTextLines::GetClickedPos(float PosX,
                                     float PosY,
                                     int32_t &PartIdx,
                                     int32_t &SubPartIdx,
                                     int32_t &CharIdx,
                                     int32_t &CaretWidth) const
{
    for (const auto &line : FLines)
        if (line->GetClickedPos(PosX, PosY, PartIdx, SubPartIdx, CharIdx, CaretWidth))
            return true;
    return false;
}

// =============================================================================================
// Parts

bool TMyFormTextPart::GetLineParts(int32_t &Idx,
                                   std::vector<TMyFormTextSubPart *> &SubParts,
                                   float &LineWidth,
                                   float &LineHeight,
                                   float &LineLeading,
                                   float &ULinePos,
                                   float &ULineWidth)
{
    // The measures only grow, so a line that runs through several parts takes the largest of their
    // fonts; the caller clears them after each line. This comes before the pieces are read, so a
    // part with a font but no pieces still counts.
    if (FFont) {
        LineHeight = std::max(LineHeight, FFont->LineHeight());
        LineLeading = std::max(LineLeading, FFont->Leading());
        ULinePos = std::max(ULinePos, FFont->UnderlinePos());
        ULineWidth = std::max(ULineWidth, FFont->UnderlineWidth());
    }
    while (Idx < FSubParts.Count()) {
        TMyFormTextSubPart *piece = FSubParts.GetItems(Idx);
        LineWidth += piece->Width();
        if (piece->Terminator() == mfttSpace && LineWidth > 0)
            LineWidth += piece->SpaceWidth();
        SubParts.push_back(piece);
        // Idx moves on before the return, so the next call resumes with the first piece of the
        // following line.
        ++Idx;
        if (piece->IsLineEnd())
            return true;
    }
    // The part has run out with its line still open; the caller passes the same totals to the next
    // part, which continues that line.
    return false;
}

// The region is built from the placed rectangles of the pieces, so it has to follow the layout of
// the whole paragraph. DrawText fills it with the part's background.
void TMyFormTextPart::UpdateRegion()
{
    FRegion->MakeEmpty();
    for (int32_t i = 0; i < FSubParts.Count(); ++i)
        FRegion->Union(FSubParts.GetItems(i)->SubPartRect());
}

// The line ends with the text of the piece and leaves out a closing space, so words are underlined
// separately.
void TMyFormTextPart::DrawWordUnderline(TMyGraphics &Graphics,
                                        const TMyFormTextSubPart &SubPart) const
{
    if (!FFont)
        return;
    DrawUnderline(Graphics, FUnderline, AktUnderlineColor(), FFont->UnderlineWidth(),
                  SubPart.OutPos().Y + FFont->UnderlinePos(), SubPart.OutPos().X,
                  SubPart.OutPos().X + SubPart.Width());
}

// =============================================================================================
// Paragraphs

float TMyFormTextParagraph::CurrentLineHeight(float LineHeight, float LineLeading) const
{
    float height = LineHeight;
    switch (FLineDistance) {
    case mftldAnderthalb:
        height = 1.5f * LineHeight;
        break;
    case mftldZweizeilig:
        height = 2 * LineHeight;
        break;
    case mftldProportional:
        // The proportion is a factor, not a percentage: 1.2 turns a height of 50 into 60. A value
        // that is not a number leaves the height as it is.
        height = LineHeight * Held(FProportional, 0, 100, 1);
        break;
    case mftldMindestens:
        height = std::max(LineHeight, Held(FMinLineHeight, 0, MaxLength, 0));
        break;
    case mftldDurchschuss:
        // Replaces the fonts' leading with the paragraph's own: height 50, leading 12 and an own
        // value of 20 give 58. A negative value pulls lines together, and the limit at the end
        // stops the height at 0.
        height = LineHeight - LineLeading + Held(FLeading, -MaxLength, MaxLength, 0);
        break;
    default:
        break;
    }
    return Held(height, 0, MaxLength, LineHeight);
}

// Pos.Y is the running position down the page: it comes in at the end of the previous paragraph
// and leaves at the end of this one, both margins included.
void TMyFormTextParagraph::FormatText(const TGPRectF &OutRect, TGPPointF &Pos)
{
    const TGPRectF box = IndentRect(OutRect);
    const float startY = Pos.Y;
    Pos.Y += Held(FMarginTop, 0, MaxLength, 0);
    // The rectangle starts below the top margin and ends above the bottom one, so the background
    // does not cover the margins.
    FParaRect = TGPRectF {box.X, Pos.Y, box.Width, 0};
    FLines->Clear();

    std::vector<TMyFormTextSubPart *> pieces;
    float lineWidth = 0, lineHeight = 0, lineLeading = 0, ulPos = 0, ulWidth = 0;
    // Places the collected pieces as one line and clears the totals for the next. The list must
    // not be empty, which holds because GetLineParts returns true only after adding a piece.
    auto placeLine = [&]() {
        float x = box.X;
        float gap = 0;
        const TMFTTerminator lastTerm = pieces.back()->Terminator();
        // The room is shared out between the words only: pieces that meet inside a word (at a
        // hyphen, a soft hyphen or a change of attributes) stay together.
        int32_t spaces = 0;
        for (size_t k = 0; k + 1 < pieces.size(); ++k)
            if (pieces[k]->Terminator() == mfttSpace)
                ++spaces;
        // Only lines broken at a line feed or a hyphen are stretched; a line closed by a return or
        // the paragraph end stays at its natural width. With a box of 1000, a line of 940 and
        // three spaces, each space grows by 20.
        if (FJustification == btjustFull
            && (lastTerm == mfttLinefeed || lastTerm == mfttHyphenBreak) && spaces > 0) {
            gap = (box.Width - lineWidth) / float(spaces);
        } else if (FJustification == btjustCenter) {
            x += (box.Width - lineWidth) / 2;
        } else if (FJustification == btjustRight) {
            x += box.Width - lineWidth;
        }
        TMyFormTextLine *line = FLines->AddLine();
        line->SetLineHeight(lineHeight);
        line->SetLeading(lineLeading);
        for (TMyFormTextSubPart *piece : pieces) {
            // All pieces share one baseline, the largest leading above the bottom of the line:
            // height 50 and leading 12 put it 38 below the top, whatever the piece's own font.
            piece->SetOutPos(TGPPointF {x + piece->Kerning(), Pos.Y + lineHeight - lineLeading});
            piece->SetTextRect(TGPRectF {x + piece->Kerning(), Pos.Y, piece->Width(), lineHeight});
            x += piece->Kerning() + piece->SubPartWidth()
                + (piece->Terminator() == mfttSpace ? gap : 0);
            line->AddSubPart(piece);
        }
        // The line distance takes effect after placing, so the additional room falls below the
        // line.
        Pos.Y += CurrentLineHeight(lineHeight, lineLeading);
        pieces.clear();
        lineWidth = lineHeight = lineLeading = ulPos = ulWidth = 0;
    };
    for (int32_t p = 0; p < PartsCount(); ++p) {
        TMyFormTextPart *part = GetPart(p);
        // The index restarts with each part, while pieces and totals carry over, so a line may
        // cross from one part into the next.
        int32_t idx = 0;
        while (part->GetLineParts(idx, pieces, lineWidth, lineHeight, lineLeading, ulPos, ulWidth))
            placeLine();
    }
    // Pieces left without a line end (a damaged or unprepared paragraph) still get their line.
    if (!pieces.empty())
        placeLine();
    for (int32_t p = 0; p < PartsCount(); ++p)
        GetPart(p)->UpdateRegion();
    FParaRect.Height = Pos.Y - FParaRect.Y;
    Pos.Y += Held(FMarginBottom, 0, MaxLength, 0);
    FParaHeight = Pos.Y - startY;
}

// Painting goes from back to front: paragraph background, then for each part its background, its
// text and its underlines. A background colour of 0 means none.
void TMyFormTextParagraph::DrawText(TMyGraphics &Graphics, bool EditMode) const
{
    TGPSolidBrush *brush = SharedBrush();
    if (FBackColor != 0) {
        brush->SetColor(FBackColor);
        Graphics.FillRectangle(brush, FParaRect);
    }
    // An underline in progress. It is collected over neighbouring pieces and parts and drawn when
    // it ends, so it runs through spaces and changes of font as one line at one height.
    struct
    {
        TMyFormTextUnderline Kind = mftuNone;
        uint32_t Color = 0;
        float StartX = 0, EndX = 0, Width = 0, Y = 0;
        bool Word = false;
        bool Running() const { return Kind != mftuNone; }
    } run;
    for (int32_t p = 0; p < PartsCount(); ++p) {
        const TMyFormTextPart *part = GetPart(p);
        if (part->BackColor() != 0) {
            brush->SetColor(part->BackColor());
            Graphics.FillRegion(brush, &part->Region());
        }
        bool outline = false;
        const uint32_t fontColor = part->AktFontColor();
        if (EditMode) {
            // The part's background counts before the paragraph's. Text whose brightness differs
            // from it by less than 48 gets an outline; without a background light paper is
            // assumed, so yellow at 227 exceeds 176 and is outlined.
            const uint32_t back = part->BackColor() != 0 ? part->BackColor() : FBackColor;
            if (back != 0)
                outline = std::abs(int(Luminance(fontColor)) - int(Luminance(back))) < 48;
            else
                outline = Luminance(fontColor) > 176;
        }
        const TMyFormTextFont *font = part->Font();
        for (int32_t s = 0; s < part->SubPartsCount(); ++s) {
            const TMyFormTextSubPart *piece = part->GetSubPart(s);
            const bool underlined
                = part->Underline() != mftuNone && part->Underline() != mftuDifferent;
            // A change of kind, colour or word mode ends the underline before this piece is drawn.
            if (run.Running()
                && (run.Kind != part->Underline() || run.Color != part->AktUnderlineColor()
                    || run.Word != part->UnderWord())) {
                // If this piece is underlined too, the old line is carried up to its left edge,
                // leaving no gap at the space between them. Otherwise it ends with the last
                // underlined text.
                if (underlined)
                    run.EndX = piece->TextRect().X;
                DrawUnderline(Graphics, run.Kind, run.Color, run.Width, run.Y, run.StartX,
                              run.EndX);
                if (run.Word != part->UnderWord() || run.Kind != part->Underline() || !underlined) {
                    run.Kind = mftuNone;
                } else {
                    // When just the colour changes, the new stretch begins where the old one
                    // stopped and keeps its height and thickness.
                    run.StartX = run.EndX;
                    run.Color = part->AktUnderlineColor();
                }
            }
            // The background fills use the same shared brush, and the piece reads its colour from
            // it.
            brush->SetColor(fontColor);
            piece->DrawText(Graphics, EditMode, outline);
            if (!underlined || !font)
                continue;
            if (part->UnderWord()) {
                part->DrawWordUnderline(Graphics, *piece);
                continue;
            }
            const float y = piece->OutPos().Y + font->UnderlinePos();
            if (!run.Running()) {
                run.Kind = part->Underline();
                run.Color = part->AktUnderlineColor();
                run.StartX = piece->TextRect().X;
                run.EndX = piece->TextRect().X + piece->Width();
                run.Width = font->UnderlineWidth();
                run.Y = y;
                run.Word = false;
            } else {
                run.EndX = piece->TextRect().X + piece->Width();
                run.Width = std::max(run.Width, font->UnderlineWidth());
                // Y points down, so the maximum is the lowest position and the line stays clear of
                // the largest font in the run.
                run.Y = std::max(run.Y, y);
            }
            // The next piece starts a new line further down, so the underline must be drawn and
            // closed here.
            if (piece->IsLineEnd()) {
                run.EndX = piece->TextRect().X + piece->SubPartWidth();
                DrawUnderline(Graphics, run.Kind, run.Color, run.Width, run.Y, run.StartX,
                              run.EndX);
                run.Kind = mftuNone;
            }
        }
    }
    // Draws what is still open when the last piece has no line end.
    if (run.Running())
        DrawUnderline(Graphics, run.Kind, run.Color, run.Width, run.Y, run.StartX, run.EndX);
}

void TMyFormTextParagraph::GetClickedPos(float PosX,
                                         float PosY,
                                         int32_t &PartIdx,
                                         int32_t &SubPartIdx,
                                         int32_t &CharIdx,
                                         int32_t &CaretWidth) const
{
    if (FLines->GetClickedPos(PosX, PosY, PartIdx, SubPartIdx, CharIdx, CaretWidth))
        return;
    // Below the last line the click goes behind the last character of the last piece. CaretWidth
    // is left as the caller set it, and a paragraph without parts gives zeros.
    PartIdx = std::max(0, PartsCount() - 1);
    const TMyFormTextPart *last = PartsCount() > 0 ? GetPart(PartIdx) : nullptr;
    SubPartIdx = last ? std::max(0, last->SubPartsCount() - 1) : 0;
    CharIdx = last && last->SubPartsCount() > 0 ? last->GetSubPart(SubPartIdx)->CharCount() : 0;
}

// Tests the lower edge alone, so paragraphs must be asked from top to bottom. A click in the
// bottom margin is not accepted here.
bool TMyFormTextParagraph::IsClicked(float PosY) const
{
    return PosY <= FParaRect.Y + FParaRect.Height;
}

TGPPointF TMyFormTextParagraph::StartPos(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx) const
{
    for (int32_t p = PartIdx; p >= 0 && p < PartsCount(); ++p) {
        const TMyFormTextPart *part = GetPart(p);
        for (int32_t s = p == PartIdx ? SubPartIdx : 0; s >= 0 && s < part->SubPartsCount(); ++s) {
            const TMyFormTextSubPart *piece = part->GetSubPart(s);
            // The character index applies to the requested piece alone; later pieces are taken
            // from their start. An index at or past the end of a piece thus moves on to the start
            // of the next, and a piece without characters is accepted at index 0.
            const int32_t c = p == PartIdx && s == SubPartIdx ? CharIdx : 0;
            if (c < piece->CharCount() || (c == 0 && piece->CharCount() == 0))
                return piece->StartPos(c);
        }
    }
    // Past the end: the right edge of the last piece.
    for (int32_t p = PartsCount() - 1; p >= 0; --p) {
        const TMyFormTextPart *part = GetPart(p);
        if (part->SubPartsCount() > 0) {
            const TMyFormTextSubPart *piece = part->GetSubPart(part->SubPartsCount() - 1);
            return TGPPointF {piece->TextRect().X + piece->TextRect().Width, piece->TextRect().Y};
        }
    }
    // With no pieces at all, the paragraph's upper left corner is returned.
    return TGPPointF {FParaRect.X, FParaRect.Y};
}

// Searches forward from the given piece for something with a width: the first character, or the
// space of a piece without characters. Other empty pieces are passed over, and 0 means that
// nothing follows.
float TMyFormTextParagraph::NextCharWidth(int32_t PartIdx, int32_t SubPartIdx) const
{
    for (int32_t p = PartIdx; p >= 0 && p < PartsCount(); ++p) {
        const TMyFormTextPart *part = GetPart(p);
        for (int32_t s = p == PartIdx ? SubPartIdx : 0; s >= 0 && s < part->SubPartsCount(); ++s) {
            const TMyFormTextSubPart *piece = part->GetSubPart(s);
            if (piece->CharCount() > 0)
                return piece->GetCharWidth(0);
            if (piece->Terminator() == mfttSpace)
                return piece->SpaceWidth();
        }
    }
    return 0;
}

// =============================================================================================
// The text

void TMyFormText::FormatText(TGPRectF &OutRect, bool EditMode, bool ShowVarValues)
{
    // The layout works from the origin; DrawText adds the position on the page later. The held
    // size is kept so that the text can be laid out again without new measures.
    FOutRect = TGPRectF {0, 0, Held(OutRect.Width, 0, MaxLength, 0),
                         Held(OutRect.Height, 0, MaxLength, 0)};
    // Placing reads the widths and terminators of the pieces, so the paragraphs are prepared
    // before the first one is placed.
    for (int32_t i = 0; i < ParaCount(); ++i)
        GetPara(i)->PrepareText(FOutRect, EditMode, ShowVarValues);
    TGPPointF pos {0, 0};
    for (int32_t i = 0; i < ParaCount(); ++i)
        GetPara(i)->FormatText(FOutRect, pos);
    // The height is handed back as a result: the room all paragraphs take, margins included.
    OutRect.Height = pos.Y;
}

void TMyFormText::FormatText(float OutWidth, float OutHeight)
{
    TGPRectF box {0, 0, OutWidth, OutHeight};
    FormatText(box, true, false);
}

void TMyFormText::FormatText()
{
    // A copy is passed because the call writes the text height into its argument, which would
    // overwrite the stored box.
    TGPRectF box = FOutRect;
    FormatText(box, true, false);
}

float TMyFormText::TextHeight() const
{
    if (ParaCount() == 0)
        return 0;
    float height = 0;
    for (int32_t i = 0; i < ParaCount(); ++i)
        height += GetPara(i)->ParaHeight();
    // The margins are held within the same limits as in the layout, so exactly what was added
    // there is taken off: a top margin that is not a number counted as 0 and is subtracted as 0.
    // The values are those of the last layout.
    height -= Held(GetPara(0)->MarginTop(), 0, MaxLength, 0);
    height -= Held(GetPara(ParaCount() - 1)->MarginBottom(), 0, MaxLength, 0);
    return height;
}

void TMyFormText::DrawParagraphs(TMyGraphics &Graphics, bool EditMode) const
{
    for (int32_t i = 0; i < ParaCount(); ++i)
        GetPara(i)->DrawText(Graphics, EditMode);
}

void TMyFormText::DrawText(TMyGraphics &Graphics,
                           const TGPRectF &OutRect,
                           StringAlignment VertAlignment,
                           bool ShowVarValues)
{
    if (IsEmpty()) {
        TGPFontInfo info = FDefaultFont ? FDefaultFont->FontInfo() : TGPFontInfo();
        info.SetColor(FDefaultColor);
        Graphics.DrawStringCentered(QStringLiteral("<<?VarText?>>"), info, OutRect, 0xFF000000u);
        return;
    }
    // The layout overwrites the height of its box, while the alignment below still needs the
    // original. It also replaces an editing layout, so FormatText has to run again before
    // DrawEditText.
    TGPRectF box = OutRect;
    FormatText(box, false, ShowVarValues);
    const GraphicsState state = Graphics.Save();
    // In a box 500 high, a text of 300 is moved down by 100 when centred and by 200 at the far
    // edge. A text taller than the box gets a negative offset and begins above it.
    float offset = 0;
    if (VertAlignment == StringAlignmentCenter)
        offset = (OutRect.Height - TextHeight()) / 2;
    else if (VertAlignment == StringAlignmentFar)
        offset = OutRect.Height - TextHeight();
    Graphics.TranslateTransform(OutRect.X, OutRect.Y + offset);
    DrawParagraphs(Graphics, false);
    Graphics.Restore(state);
}

// Paints the last layout without renewing it, so FormatText must have run since the last change.
// The grey line marks the right edge of the box, and the selection is drawn last, over the text.
void TMyFormText::DrawEditText(TMyGraphics &Graphics)
{
    SetSharedPenColor(TColor(0xC0C0C0), DashStyleSolid, 1);
    Graphics.DrawLine(SharedPen(), FOutRect.X + FOutRect.Width, FOutRect.Y,
                      FOutRect.X + FOutRect.Width, FOutRect.Y + FOutRect.Height);
    DrawParagraphs(Graphics, true);
    DrawSelection(Graphics);
}

} // namespace opv
