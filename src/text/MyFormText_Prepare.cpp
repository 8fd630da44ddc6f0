// Typesetting: every part becomes pieces (one per word piece) with their glyph outlines, the
// positions and advances of their characters and how they end. All line breaks are decided here;
// the line layout only collects the pieces.
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "text/MyFormText.h"

namespace opv {

namespace {

// QChar::toUpper maps one character to one character, so it cannot turn ß into SS. The case rules
// below therefore test for it by hand, prefer the capital ß where the font has one and otherwise
// set two S glyphs.
constexpr char16_t SharpS = 0x00DF;
constexpr char16_t CapitalSharpS = 0x1E9E;
// PrepareString ends a piece at this mark: a place where the word may be divided.
constexpr char16_t SoftHyphenMark = 0x00A6;

// The running values of one part's typesetting.
struct TPrepareRun
{
    TMyFormTextPart &Part;
    TObjPool<TMyFormTextSubPart> &Pieces;
    float BoxWidth;
    bool EditMode;
    // Both references are the caller's variables, so the position on the line and the last piece
    // run on from part to part. LinePosX is where the current piece starts on its line; it does
    // not move with the single glyphs.
    float &LinePosX;
    TMyFormTextSubPart *&PrevSubPart;
    // Held by this pointer alone until it is added to Pieces. FinishPiece adds it and opens the
    // next one, so the last piece must be added by the method that runs the typesetting.
    TMyFormTextSubPart *Current = nullptr;
    float RelPosX = 0;
    char16_t LastCh = 0;
    // Placeholders break as one character: their overflow rules differ a little.
    bool Placeholder = false;

    void StartPiece()
    {
        Current = new TMyFormTextSubPart(&Part, Part.Font()->SpaceWidth());
        RelPosX = 0;
    }

    // LinePosX and LastCh are left to the caller, because they go on differently after a space, a
    // hyphen and a forced cut. Whoever still needs the finished piece must keep the pointer before
    // the call; afterwards Current is the new, empty one.
    void FinishPiece()
    {
        Current->SetWidth(RelPosX);
        Pieces.Add(Current);
        PrevSubPart = Current;
        StartPiece();
    }

    // The piece moves to a new line: the piece before it ends its line where it can.
    void BreakBefore()
    {
        // The moved piece starts its line at 0. FindPrevSpace may raise this again when pieces in
        // front of it move down as well.
        LinePosX = 0;
        if (!PrevSubPart || PrevSubPart->IsLineEnd())
            return;
        switch (PrevSubPart->Terminator()) {
        case mfttSpace:
            PrevSubPart->ForceTerminator(mfttLinefeed);
            return;
        case mfttHyphen:
            if (!Placeholder) {
                PrevSubPart->ForceTerminator(mfttHyphenBreak);
                return;
            }
            break;
        case mfttSoftHyphen:
            if (!Placeholder) {
                // In edit mode the mark itself was already set as a glyph, so the line simply ends
                // there. Otherwise the mark left nothing visible and the hyphen has to be added
                // now.
                if (EditMode)
                    PrevSubPart->ForceTerminator(mfttHyphenBreak);
                else
                    PrevSubPart->AppendHyphen();
                return;
            }
            break;
        case mfttVarBreak:
            PrevSubPart->ForceTerminator(mfttCharBreak);
            return;
        default:
            break;
        }
        if (Placeholder) {
            PrevSubPart->ForceTerminator(mfttCharBreak);
            return;
        }
        // An earlier part that ended without a terminator leaves its word open. The break then
        // belongs in front of the whole word, not at the border between the two parts.
        TMyFormTextParagraph *para = Part.Parent();
        if (para)
            para->FindPrevSpace(Part.GetPartIdx(), PrevSubPart, LinePosX);
        else
            PrevSubPart->ForceTerminator(mfttCharBreak);
    }

    // Makes room for a glyph of width W; true when the piece was cut before it.
    bool MakeRoom(float W)
    {
        // With a box of 100, LinePosX 70, RelPosX 20 and W 15 the glyph would end at 105, so the
        // whole piece moves to a new line, where it needs only 35.
        if (LinePosX > 0 && LinePosX + RelPosX + W > BoxWidth)
            BreakBefore();
        // A piece too wide even for a line of its own is cut in front of the glyph. The test for
        // CharCount keeps a first glyph wider than the box from producing empty pieces without
        // end.
        if (RelPosX + W > BoxWidth && Current->CharCount() > 0) {
            Current->ForceTerminator(mfttCharBreak);
            FinishPiece();
            return true;
        }
        return false;
    }

    void AddChar(TMyFormTextFont *Font, char16_t Ch, char16_t Ch2 = 0)
    {
        float W = Font->GlyphWidth(LastCh, Ch);
        // Ch2 is a second glyph for the same source character, as in SS for ß. Both are measured
        // together so that no cut falls between them, and they get one position and one summed
        // width, which keeps the character indices equal to those of the text.
        if (Ch2 != 0)
            W += Font->GlyphWidth(Ch, Ch2);
        // Kerning against a character left on the line before means nothing.
        if (MakeRoom(W))
            LastCh = 0;
        float advance = Current->AddGlyph(Font, LastCh, Ch, RelPosX);
        Current->AddCharPos(RelPosX);
        RelPosX += advance;
        if (Ch2 != 0) {
            const float second = Current->AddGlyph(Font, Ch, Ch2, RelPosX);
            RelPosX += second;
            advance += second;
        }
        Current->AddCharWidth(advance);
        LastCh = Ch2 != 0 ? Ch2 : Ch;
    }

    // One character of the text with the part's case rules.
    void AddCased(QChar Ch)
    {
        TMyFormTextFont *font = Part.Font();
        const char16_t c = Ch.unicode();
        if (Part.Uppercase()) {
            if (c == SharpS) {
                if (Part.HasGlyph(QChar(CapitalSharpS)))
                    AddChar(font, CapitalSharpS);
                else
                    AddChar(font, u'S', u'S');
            } else {
                AddChar(font, Ch.toUpper().unicode());
            }
        } else if (Part.SmallCaps()) {
            // Lower case letters become capitals in the small font, while everything else keeps
            // the full-sized one. The ß comes first because it is a lower case letter that toUpper
            // would leave as it is.
            TMyFormTextFont *small = Part.SmallFont();
            if (c == SharpS) {
                if (Part.HasGlyph(QChar(CapitalSharpS)))
                    AddChar(small, CapitalSharpS);
                else
                    AddChar(small, u'S', u'S');
            } else if (Ch.category() == QChar::Letter_Lowercase) {
                AddChar(small, Ch.toUpper().unicode());
            } else {
                AddChar(font, c);
            }
        } else {
            AddChar(font, c);
        }
    }
};

} // namespace

// Runs on a piece that is already finished, so the hyphen starts at FWidth and widens the piece: a
// width of 30 and a hyphen of 4 give 34. The terminator changes even without a font, because the
// line must end here in either case.
void TMyFormTextSubPart::AppendHyphen()
{
    TMyFormTextFont *font = FParent->Font();
    if (font) {
        float pos = FWidth;
        const float advance = AddGlyph(font, 0, u'-', pos);
        AddCharPos(FWidth);
        AddCharWidth(advance);
        FWidth += advance;
    }
    FTerminator = mfttHyphenBreak;
}

// A part that sets no font value of its own shares the text's default font; a size that is not
// finite or not above 0 counts as not set. FSmallFont equals FFont without small capitals.
void TMyFormTextPart::UpdateFont()
{
    TMyFormText *text = Text();
    TMyFormTextFont *def = text ? text->DefaultFont() : nullptr;
    const bool allInherited = FFontName.isEmpty() && !(std::isfinite(FFontSize) && FFontSize > 0)
        && FBold == bsIndefinite && FItalic == bsIndefinite;
    if (def && allInherited)
        FFont = def;
    else
        FFont = FormTextFonts().GetFont(AktFontName(), AktFontSize(), AktBold(), AktItalic());
    FSmallFont = FSmallCaps ? FormTextFonts().GetSmallFont(FFont) : FFont;
}

bool TMyFormTextPart::HasGlyph(QChar Ch) const
{
    return FFont && FFont->HasGlyph(Ch.unicode());
}

// Gives the character the next part may kern against, or 0 for none. It needs this part's pieces,
// so this part must be typeset first; a terminator on the last piece means that the word ends
// here.
QChar TMyFormTextPart::GetKerningChar(const TMyFormTextPart *NextPart) const
{
    if (FSubParts.Count() == 0 || FSubParts.Last()->Terminator() != mfttNone || !NextPart)
        return QChar(0);
    const TMyFormTextFont *mine = FFont;
    const TMyFormTextFont *theirs = NextPart->FFont;
    if (!mine || !theirs || mine->Fontname() != theirs->Fontname()
        || mine->FontSize() != theirs->FontSize())
        return QChar(0);
    if (FBackColor != NextPart->FBackColor || FUppercase != NextPart->FUppercase
        || FSmallCaps != NextPart->FSmallCaps)
        return QChar(0);
    return FText.isEmpty() ? QChar(0) : FText.back();
}

void TMyFormTextPart::PrepareString(const QString &Text,
                                    const TGPRectF &OutRect,
                                    bool EditMode,
                                    TMyFormTextSubPart *&PrevSubPart,
                                    TMyFormTextPart *PrevPart,
                                    float &LinePosX,
                                    int32_t)
{
    // The font has to be resolved before the first piece is started, because StartPiece reads the
    // width of a space from it.
    UpdateFont();
    FSubParts.Clear();
    TPrepareRun run {*this, FSubParts, OutRect.Width, EditMode, LinePosX, PrevSubPart};
    if (PrevPart) {
        // The previous part's font decides whether it kerns; it must be resolved already.
        const QChar k = PrevPart->GetKerningChar(this);
        run.LastCh = k.unicode();
    }
    run.StartPiece();
    // Kerning across the border between two parts is stored on the first piece and moves the line
    // position once. LastCh is then cleared so that the first glyph's own width does not contain
    // it a second time.
    if (run.LastCh != 0 && !Text.isEmpty()) {
        const float kerning = FFont->KerningAmount(run.LastCh, Text.front().unicode());
        run.Current->SetKerning(kerning);
        LinePosX += kerning;
    }
    run.LastCh = 0;
    for (const QChar ch : Text) {
        const char16_t c = ch.unicode();
        if (c == 13) {
            run.Current->SetTerminator(mfttReturn);
            run.FinishPiece();
            LinePosX = 0;
            run.LastCh = 0;
        } else if (c == u' ') {
            // A space gets no glyph and is not tested against the box. It only moves the next
            // piece on: a width of 25 and a space of 5 add 30. Two spaces in a row give an empty
            // piece that ends with a space.
            run.Current->SetTerminator(mfttSpace);
            TMyFormTextSubPart *done = run.Current;
            run.FinishPiece();
            LinePosX += done->Width() + done->SpaceWidth();
            run.LastCh = 0;
        } else if (c == u'-') {
            // The hyphen belongs to the piece it ends. AddChar may cut the piece and replace
            // Current, so the terminator is set and the pointer taken only afterwards.
            run.AddChar(FFont, u'-');
            run.Current->SetTerminator(mfttHyphen);
            TMyFormTextSubPart *done = run.Current;
            run.FinishPiece();
            LinePosX += done->Width();
            run.LastCh = u'-';
        } else if (c == SoftHyphenMark) {
            // Outside edit mode the mark is invisible, so the characters on both sides of it kern
            // as if they were neighbours, provided the line does not end here.
            const char16_t before = run.LastCh;
            if (EditMode)
                run.AddChar(FFont, SoftHyphenMark);
            run.Current->SetTerminator(mfttSoftHyphen);
            TMyFormTextSubPart *done = run.Current;
            run.FinishPiece();
            LinePosX += done->Width();
            run.LastCh = before;
        } else {
            run.AddCased(ch);
        }
    }
    // The rest of the text becomes the last piece, with the part's own terminator. An empty text
    // therefore still yields one piece, on which a caret or a line end can rest.
    TMyFormTextSubPart *last = run.Current;
    last->SetTerminator(FTerminator);
    last->SetWidth(run.RelPosX);
    if (last->Terminator() == mfttReturn)
        LinePosX = 0;
    else
        LinePosX += last->Width() + (last->Terminator() == mfttSpace ? last->SpaceWidth() : 0);
    FSubParts.Add(last);
    PrevSubPart = last;
}

void TMyFormTextPart::PreparePlaceholder(const QString &Shown,
                                         const TGPRectF &OutRect,
                                         bool EditMode,
                                         TMyFormTextSubPart *&PrevSubPart,
                                         float &LinePosX,
                                         int32_t)
{
    UpdateFont();
    FSubParts.Clear();
    TPrepareRun run {*this, FSubParts, OutRect.Width, EditMode, LinePosX, PrevSubPart};
    run.Placeholder = true;
    run.StartPiece();
    // The whole placeholder is one character: its glyphs are placed here without recording each.
    auto place = [&](TMyFormTextFont *font, char16_t c, char16_t c2) {
        float W = font->GlyphWidth(run.LastCh, c);
        if (c2 != 0)
            W += font->GlyphWidth(c, c2);
        if (LinePosX > 0 && LinePosX + run.RelPosX + W > run.BoxWidth)
            run.BreakBefore();
        // No character has been recorded for this piece yet, so RelPosX takes the place of
        // CharCount in the test. A placeholder that is too long is cut into several pieces, each
        // with one character over its full width.
        if (run.RelPosX + W > run.BoxWidth && run.RelPosX > 0) {
            run.Current->AddCharPos(0);
            run.Current->AddCharWidth(run.RelPosX);
            run.Current->ForceTerminator(mfttCharBreak);
            run.FinishPiece();
            run.LastCh = 0;
        }
        run.RelPosX += run.Current->AddGlyph(font, run.LastCh, c, run.RelPosX);
        if (c2 != 0)
            run.RelPosX += run.Current->AddGlyph(font, c, c2, run.RelPosX);
        run.LastCh = c2 != 0 ? c2 : c;
    };
    auto placeCased = [&](QChar ch) {
        const char16_t c = ch.unicode();
        TMyFormTextFont *font = FFont;
        if (FUppercase
            || (FSmallCaps && (c == SharpS || ch.category() == QChar::Letter_Lowercase))) {
            if (!FUppercase)
                font = FSmallFont;
            if (c == SharpS) {
                if (HasGlyph(QChar(CapitalSharpS)))
                    place(font, CapitalSharpS, 0);
                else
                    place(font, u'S', u'S');
            } else {
                place(font, ch.toUpper().unicode(), 0);
            }
        } else {
            place(font, c, 0);
        }
    };
    // A variable is shown between « and », and the first character after « is set without kerning.
    // Other placeholders are shown bare.
    if (Kind() == pkVariable) {
        place(FFont, 0x00AB, 0);
        run.LastCh = 0;
        for (const QChar ch : Shown)
            placeCased(ch);
        place(FFont, 0x00BB, 0);
    } else {
        for (const QChar ch : Shown)
            placeCased(ch);
    }
    TMyFormTextSubPart *last = run.Current;
    last->AddCharPos(0);
    last->AddCharWidth(run.RelPosX);
    last->SetTerminator(mfttVarBreak);
    last->SetWidth(run.RelPosX);
    LinePosX += last->Width();
    FSubParts.Add(last);
    PrevSubPart = last;
}

void TMyFormTextPart::PrepareText(const TGPRectF &OutRect,
                                  int32_t PartIdx,
                                  float &LinePosX,
                                  TMyFormTextPart *PrevPart,
                                  TMyFormTextSubPart *&PrevSubPart,
                                  bool EditMode,
                                  bool)
{
    PrepareString(FText, OutRect, EditMode, PrevSubPart, PrevPart, LinePosX, PartIdx);
}

// Typesets the part as if it stood alone at the start of a line, in edit mode and without
// neighbours. Without a text the box has width 0, so each glyph of positive width gets its own
// piece.
void TMyFormTextPart::PrepareText()
{
    TMyFormText *text = Text();
    const TGPRectF box = text ? text->OutRect() : TGPRectF {0, 0, 0, 0};
    float linePosX = 0;
    TMyFormTextSubPart *prev = nullptr;
    const TGPRectF indented = FParent ? FParent->IndentRect(box) : box;
    PrepareText(indented, GetPartIdx(), linePosX, nullptr, prev, true, false);
}

void TMyFormTextVariable::PrepareText(const TGPRectF &OutRect,
                                      int32_t PartIdx,
                                      float &LinePosX,
                                      TMyFormTextPart *PrevPart,
                                      TMyFormTextSubPart *&PrevSubPart,
                                      bool EditMode,
                                      bool ShowVarValue)
{
    TMyFormText *text = Text();
    if (ShowVarValue && text) {
        FVarText = text->VarRequest(FRequest);
        PrepareString(FVarText, OutRect, EditMode, PrevSubPart, PrevPart, LinePosX, PartIdx);
        return;
    }
    PreparePlaceholder(FRequest, OutRect, EditMode, PrevSubPart, LinePosX, PartIdx);
}

void TMyFormTextFunction::PrepareText(const TGPRectF &OutRect,
                                      int32_t PartIdx,
                                      float &LinePosX,
                                      TMyFormTextPart *PrevPart,
                                      TMyFormTextSubPart *&PrevSubPart,
                                      bool EditMode,
                                      bool)
{
    // Unlike a variable, a function shows its result whenever the text is not being edited; the
    // flag for variable values plays no part here.
    TMyFormText *text = Text();
    if (!EditMode && text) {
        FFuncValue = text->FuncRequest(FRequest);
        PrepareString(FFuncValue, OutRect, EditMode, PrevSubPart, PrevPart, LinePosX, PartIdx);
        return;
    }
    PreparePlaceholder(FRequest, OutRect, EditMode, PrevSubPart, LinePosX, PartIdx);
}

// Walks back over the parts before PartIdx to the last place where the line can end and sums the
// widths of the pieces passed, which move down. If pieces of 8 and 12 follow one that ends with a
// space, that piece gets the line feed and LinePosX becomes 20.
void TMyFormTextParagraph::FindPrevSpace(int32_t PartIdx,
                                         TMyFormTextSubPart *PrevSubPart,
                                         float &LinePosX)
{
    float sum = 0;
    for (int32_t p = std::min(PartIdx, PartsCount()) - 1; p >= 0; --p) {
        TMyFormTextPart *part = GetPart(p);
        for (int32_t s = part->SubPartsCount() - 1; s >= 0; --s) {
            TMyFormTextSubPart *piece = part->GetSubPart(s);
            switch (piece->Terminator()) {
            case mfttSpace:
            case mfttLinefeed:
                piece->ForceTerminator(mfttLinefeed);
                LinePosX = sum;
                return;
            case mfttVarBreak:
                piece->ForceTerminator(mfttCharBreak);
                LinePosX = sum;
                return;
            case mfttHyphenBreak:
            case mfttCharBreak:
            case mfttReturn:
            case mfttParaEnd:
                // The line began without a usable break in between, so the word is divided
                // directly behind PrevSubPart and LinePosX keeps the 0 set by BreakBefore.
                if (PrevSubPart)
                    PrevSubPart->ForceTerminator(mfttCharBreak);
                return;
            default:
                sum += piece->SubPartWidth();
                break;
            }
        }
    }
    if (PrevSubPart)
        PrevSubPart->ForceTerminator(mfttCharBreak);
}

// The parts must be typeset from first to last: each one continues the line position, may change
// the terminator of the piece before it and asks the previous part for its kerning character.
void TMyFormTextParagraph::PrepareText(const TGPRectF &OutRect, bool EditMode, bool ShowVarValues)
{
    const TGPRectF box = IndentRect(OutRect);
    float linePosX = 0;
    TMyFormTextSubPart *prevSub = nullptr;
    TMyFormTextPart *prevPart = nullptr;
    for (int32_t i = 0; i < PartsCount(); ++i) {
        TMyFormTextPart *part = GetPart(i);
        part->PrepareText(box, i, linePosX, prevPart, prevSub, EditMode, ShowVarValues);
        prevPart = part;
    }
}

} // namespace opv
