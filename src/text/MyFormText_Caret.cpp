/*
 * Keeps the caret of a formatted text: where it stands, how it moves, what typing and deleting do
 * there, and how a change is undone. A position is a paragraph index plus a character count from
 * the paragraph's start; part, piece and character within the piece are worked out from that count
 * when needed, so the count stays good when parts are split or merged. An edit generally takes an
 * undo snapshot, changes the parts, formats the text, sets the selection's start to the caret and
 * gives a change notice, at once or delayed by a timer. Drawing goes through UpdateCaret, which
 * places the caret in tenths of a millimetre and in pixels, updates the selection and then shows
 * it. Because paragraph objects can be deleted or replaced, UpdateCurrentPos must fetch the
 * paragraph pointer again before it is used after such a change.
 */
#include "text/MyFormText_Caret.h"

#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "text/MyFormText_Fonts.h"
#include "text/MyFormText_Select.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

constexpr int UndoBufferSize = 1024;

// Pieces that end in a space, a character break or nothing do not count here, so Home and End walk
// past them.
bool EndsRecognisedLine(TMFTTerminator Terminator)
{
    return Terminator == mfttLinefeed || Terminator == mfttReturn || Terminator == mfttParaEnd;
}

// The characters of the paragraph's parts before PartIdx.
int32_t CharsBeforePart(const TMyFormTextParagraph *Para, int32_t PartIdx)
{
    int32_t count = 0;
    // PartIdx may be one past the last part; the second bound then makes the result the
    // paragraph's whole length.
    for (int32_t i = 0; i < PartIdx && i < Para->PartsCount(); ++i)
        count += Para->GetPart(i)->GetTextLength();
    return count;
}

// The height of a line's middle, where a click hits that line for sure.
float LineMiddle(const TMyFormTextLines &Lines, int32_t Line)
{
    const TGPRectF rect = Lines.GetLine(Line)->LineRect();
    return rect.Y + rect.Height / 2;
}

} // namespace

// ---- TMyFormTextPos ----------------------------------------------------------------------------

TMyFormTextPos::TMyFormTextPos(TMyFormText *FormText)
    : FFormText(FormText)
{
    UpdateCurrentPos();
}

// Rest comes in as characters from the paragraph's start and leaves as characters within the part
// found. A place on the border of two parts belongs to the end of the earlier one: with lengths 3
// and 4, a Rest of 3 gives part 0 with 3 left, and a Rest of 4 gives part 1 with 1 left. False
// means that the place lies past the paragraph's end.
bool TMyFormTextPos::FindPart(int32_t &Rest, int32_t &PartIdx) const
{
    const int32_t count = FParagraph->PartsCount();
    for (int32_t i = 0; i + 1 < count; ++i) {
        const int32_t length = FParagraph->GetPart(i)->GetTextLength();
        if (length >= Rest) {
            PartIdx = i;
            return true;
        }
        Rest -= length;
    }
    if (count > 0 && FParagraph->GetPart(count - 1)->GetTextLength() >= Rest) {
        PartIdx = count - 1;
        return true;
    }
    return false;
}

// Splits the rest once more over the part's pieces, with the same border rule as FindPart. A part
// without pieces gives false.
bool TMyFormTextPos::FindSubPart(const TMyFormTextPart *Part,
                                 int32_t &Rest,
                                 int32_t &SubPartIdx) const
{
    for (int32_t i = 0; i < Part->SubPartsCount(); ++i) {
        const int32_t length = Part->GetSubPart(i)->GetTextLength();
        if (length >= Rest) {
            SubPartIdx = i;
            return true;
        }
        Rest -= length;
    }
    return false;
}

// Turns the character count into part, piece and character. The results are zeroed first, so
// callers that ignore a false return go on with 0, 0, 0.
bool TMyFormTextPos::GetPartPos(int32_t &PartIdx,
                                int32_t &SubPartIdx,
                                bool Behind,
                                int32_t &CharIdx) const
{
    PartIdx = 0;
    SubPartIdx = 0;
    CharIdx = 0;
    if (!FParagraph || FParagraph->PartsCount() == 0)
        return false;
    int32_t rest = std::max(FCharIdx, 0);
    int32_t part = 0;
    int32_t piece = 0;
    if (!FindPart(rest, part) || !FindSubPart(FParagraph->GetPart(part), rest, piece))
        return false;
    PartIdx = part;
    SubPartIdx = piece;
    CharIdx = rest;
    // FindPart settles on the earlier part at a border; FNextPart or Behind asks for the start of
    // the later one instead. With parts of 3 and 4 characters, count 3 then gives part 1,
    // character 0 rather than part 0, character 3.
    if ((FNextPart || Behind) && IsBehindPart(PartIdx, SubPartIdx, CharIdx)) {
        ++PartIdx;
        SubPartIdx = 0;
        CharIdx = 0;
    }
    return true;
}

// True only at the very end of a part that has a successor. The paragraph's last part never
// qualifies, so a caller may use PartIdx + 1 without a further check.
bool TMyFormTextPos::IsBehindPart(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx) const
{
    if (!FParagraph || PartIdx < 0 || PartIdx + 1 >= FParagraph->PartsCount())
        return false;
    const TMyFormTextPart *part = FParagraph->GetPart(PartIdx);
    if (SubPartIdx != part->SubPartsCount() - 1 || SubPartIdx < 0)
        return false;
    return CharIdx == part->GetSubPart(SubPartIdx)->GetTextLength();
}

// When the place cannot be resolved the index is 0, so the first part is returned; null comes back
// only without a paragraph or without parts.
TMyFormTextPart *TMyFormTextPos::TextPart() const
{
    int32_t part, piece, ch;
    GetPartPos(part, piece, false, ch);
    return FParagraph && FParagraph->PartsCount() > 0 ? FParagraph->GetPart(part) : nullptr;
}

TMyFormTextSubPart *TMyFormTextPos::TextSubPart() const
{
    int32_t part, piece, ch;
    GetPartPos(part, piece, false, ch);
    TMyFormTextPart *textPart = TextPart();
    if (!textPart || piece >= textPart->SubPartsCount())
        return nullptr;
    return textPart->GetSubPart(piece);
}

int32_t TMyFormTextPos::PartIdx() const
{
    int32_t part, piece, ch;
    GetPartPos(part, piece, false, ch);
    return part;
}

int32_t TMyFormTextPos::SubPartIdx() const
{
    int32_t part, piece, ch;
    GetPartPos(part, piece, false, ch);
    return piece;
}

int32_t TMyFormTextPos::CharIdx() const
{
    int32_t part, piece, ch;
    GetPartPos(part, piece, false, ch);
    return ch;
}

// FNextPart is left out of the comparison: the end of one part and the start of the next are the
// same place.
bool TMyFormTextPos::IsEqual(const TMyFormTextPos &TextPos) const
{
    return FParaIdx == TextPos.FParaIdx && FCharIdx == TextPos.FCharIdx;
}

// The paragraph decides first, the character only within the same paragraph: paragraph 1,
// character 9 comes before paragraph 2, character 0.
bool TMyFormTextPos::IsLessThen(const TMyFormTextPos &TextPos) const
{
    return FParaIdx < TextPos.FParaIdx
        || (FParaIdx == TextPos.FParaIdx && FCharIdx < TextPos.FCharIdx);
}

bool TMyFormTextPos::IsLessOrEqual(const TMyFormTextPos &TextPos) const
{
    return !TextPos.IsLessThen(*this);
}

bool TMyFormTextPos::IsGreaterThen(const TMyFormTextPos &TextPos) const
{
    return TextPos.IsLessThen(*this);
}

// FNextPart keeps its old value here; a caller that depends on it must set it afterwards, as
// ProcessChar does.
void TMyFormTextPos::MoveToPos(const TMyFormTextPos &CaretPos)
{
    FFormText = CaretPos.FFormText;
    FParagraph = CaretPos.FParagraph;
    FParaIdx = CaretPos.FParaIdx;
    FCharIdx = CaretPos.FCharIdx;
}

// The reverse of GetPartPos: adds up the lengths before the place. With a first part of 5
// characters and a second one whose first piece has 3, part 1, piece 1, character 2 becomes 5 + 3
// + 2 = 10. The sum is not clamped; UpdateCurrentPos does that.
void TMyFormTextPos::SetNewPos(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx, bool NextPart)
{
    int32_t count = 0;
    if (FParagraph) {
        count = CharsBeforePart(FParagraph, PartIdx);
        if (PartIdx >= 0 && PartIdx < FParagraph->PartsCount()) {
            const TMyFormTextPart *part = FParagraph->GetPart(PartIdx);
            for (int32_t i = 0; i < SubPartIdx && i < part->SubPartsCount(); ++i)
                count += part->GetSubPart(i)->GetTextLength();
        }
    }
    FCharIdx = count + CharIdx;
    FNextPart = NextPart;
}

// FParaIdx is not touched. The caller must keep it in step, since the next UpdateCurrentPos
// fetches the paragraph from the index and drops the pointer set here.
void TMyFormTextPos::SetNewPos(TMyFormTextParagraph *Paragraph,
                               int32_t PartIdx,
                               int32_t SubPartIdx,
                               int32_t CharIdx,
                               bool NextPart)
{
    FParagraph = Paragraph;
    SetNewPos(PartIdx, SubPartIdx, CharIdx, NextPart);
}

// Brings indexes and pointer back in line with the text as it is now. Indexes beyond the end are
// pulled in: paragraph 5 of a text with 3 paragraphs becomes 2. Without paragraphs the pointer is
// null, which the callers test for.
void TMyFormTextPos::UpdateCurrentPos()
{
    const int32_t count = FFormText ? FFormText->ParaCount() : 0;
    if (count == 0) {
        FParagraph = nullptr;
        FParaIdx = 0;
        FCharIdx = 0;
        return;
    }
    FParaIdx = std::clamp(FParaIdx, 0, count - 1);
    FParagraph = FFormText->GetPara(FParaIdx);
    // The upper bound is inclusive because the caret may stand behind the last character.
    FCharIdx = std::clamp(FCharIdx, 0, FParagraph->CharCount());
}

// Only indexes are stored, as a restored text may consist of new paragraph objects.
void TMyFormTextPos::UndoWrite(TWriter &Writer) const
{
    Writer.WriteInteger(FParaIdx);
    Writer.WriteInteger(FCharIdx);
}

void TMyFormTextPos::UndoRead(TReader &Reader)
{
    FParaIdx = Reader.ReadInteger();
    FCharIdx = Reader.ReadInteger();
    // The indexes are clamped against the present text, so the text must be restored before its
    // positions are read.
    UpdateCurrentPos();
}

// A plain position has no geometry and no selection, so both flags go unused and only the
// references are refreshed.
void TMyFormTextPos::UpdatePosition(bool Place, bool Shift)
{
    Q_UNUSED(Place);
    Q_UNUSED(Shift);
    UpdateCurrentPos();
}

// ---- caret geometry of the model ---------------------------------------------------------------

TGPPointF TMyFormTextPart::GetCaretPos(TMyFormTextSubPart *SubPart,
                                       int32_t CharIndex,
                                       TMyFormCaretPos *CaretPos)
{
    if (!SubPart)
        return {0, 0};
    TGPPointF point = SubPart->GetCharPos(CharIndex);
    const bool placeholder = Kind() != pkPlain;
    // Without a caret object the place is worked out as in insert mode.
    const bool insertMode = !CaretPos || CaretPos->InsertMode();
    const float lineHeight = FFont ? FFont->LineHeight() : SubPart->TextRect().Height;
    // Lifts the point by the line height less the external leading: Y 100 with a height of 40 and
    // a leading of 2 gives 62. A placeholder in insert mode keeps its Y, because its caret is a
    // flat bar one pixel high and not an upright line.
    if (!(placeholder && insertMode))
        point.Y -= lineHeight - (FFont ? FFont->ExtLeading() : 0.0f);
    return point;
}

TGPPointF TMyFormTextParagraph::GetCaretPos(int32_t PartIdx,
                                            int32_t SubPartIdx,
                                            int32_t CharIndex,
                                            TMyFormCaretPos *CaretPos)
{
    if (PartIdx < 0 || PartIdx >= PartsCount())
        return {0, 0};
    TMyFormTextPart *part = GetPart(PartIdx);
    if (SubPartIdx < 0 || SubPartIdx >= part->SubPartsCount())
        return {0, 0};
    TMyFormTextSubPart *piece = part->GetSubPart(SubPartIdx);
    // At the end of a piece, its terminator included, the caret is shown at the start of the
    // following piece or part. This is what puts a place behind a wrapped line's end at the start
    // of the next line.
    if (CharIndex >= piece->GetTextLength()) {
        if (SubPartIdx + 1 < part->SubPartsCount()) {
            piece = part->GetSubPart(SubPartIdx + 1);
            CharIndex = 0;
        } else if (PartIdx + 1 < PartsCount() && GetPart(PartIdx + 1)->SubPartsCount() > 0) {
            part = GetPart(PartIdx + 1);
            piece = part->GetSubPart(0);
            CharIndex = 0;
        } else {
            // Nothing follows, so the caret stays behind the last character and in front of the
            // terminator.
            CharIndex = piece->CharCount();
        }
    }
    const TGPPointF point = part->GetCaretPos(piece, CharIndex, CaretPos);
    // With a caret given, this is more than a query: it sets the caret's size from the part
    // actually shown, which may be the following one, and calls the selection hooks for that part.
    if (CaretPos) {
        CaretPos->SetCaretSize(part);
        CaretPos->TextPartSelected(part);
    }
    return point;
}

// ---- TMFTUndoItem, TMFTUndoStack --------------------------------------------------------------

TMFTUndoItem::TMFTUndoItem(TMFTUndoAction UndoAction)
    : FUndoAction(UndoAction)
    , FStream(std::make_unique<TMemoryStream>())
{
}

TMFTUndoItem::~TMFTUndoItem() = default;

TMFTUndoStack::TMFTUndoStack(TMyFormText *FormText, TMyFormCaretPos *CaretPos)
    : FFormText(FormText)
    , FCaretPos(CaretPos)
{
}

TMFTUndoStack::~TMFTUndoStack() = default;

void TMFTUndoStack::Empty()
{
    FStack.clear();
}

// At MaxItems the oldest step is dropped, so the stack stays bounded and the newest steps survive.
void TMFTUndoStack::Push(std::unique_ptr<TMFTUndoItem> Item)
{
    if (int32_t(FStack.size()) >= MaxItems)
        FStack.pop_front();
    FStack.push_back(std::move(Item));
}

// Without a selection range the caret's place is written twice in its stead, then once more for
// the caret itself. PullFormStack reads in this same order.
void TMFTUndoStack::WritePositions(TWriter &Writer) const
{
    TMyFormEditRange *range = FFormText->SelRange();
    if (range) {
        range->UndoWrite(Writer);
    } else {
        FCaretPos->UndoWrite(Writer);
        FCaretPos->UndoWrite(Writer);
    }
    FCaretPos->UndoWrite(Writer);
}

// Snapshot of one part's text and terminator, found again by its paragraph and part index. Its
// attributes are not stored. It must be taken before the text changes.
void TMFTUndoStack::UndoOnlyText(TMyFormTextPart *TextPart)
{
    auto item = std::make_unique<TMFTUndoItem>(mftaOnlyText);
    {
        // The writer has a block of its own, so that it is finished with the stream before the
        // item goes on the stack.
        TWriter writer(item->Stream(), UndoBufferSize);
        writer.WriteInteger(TextPart->Parent()->GetParaIdx());
        writer.WriteInteger(TextPart->GetPartIdx());
        writer.WriteString(TextPart->TextString());
        writer.WriteInteger(int32_t(TextPart->Terminator()));
        WritePositions(writer);
    }
    Push(std::move(item));
}

void TMFTUndoStack::UndoParaAttr(const QList<TMyFormTextParagraph *> &Paras)
{
    auto item = std::make_unique<TMFTUndoItem>(mftaParaAttr);
    {
        TWriter writer(item->Stream(), UndoBufferSize);
        for (const TMyFormTextParagraph *para : Paras) {
            // A true stands before each paragraph and a false after the last, so no count is
            // needed. The order of the fields must match RestoreParaAttr.
            writer.WriteBoolean(true);
            writer.WriteInteger(para->GetParaIdx());
            writer.WriteInteger(int32_t(para->Justification()));
            writer.WriteFloat(para->MarginTop());
            writer.WriteFloat(para->MarginBottom());
            writer.WriteFloat(para->IndentFirst());
            writer.WriteFloat(para->IndentLeft());
            writer.WriteFloat(para->IndentRight());
            writer.WriteInteger(int32_t(para->LineDistance()));
            writer.WriteFloat(para->Proportional());
            writer.WriteFloat(para->MinLineHeight());
            writer.WriteFloat(para->Leading());
            // Widened to 64 bits because a colour with its top bit set, such as 0xFFFFFFFF, does
            // not fit a signed 32-bit integer. RestoreParaAttr reads it with ReadInt64 and narrows
            // it again.
            writer.WriteInteger(int64_t(para->BackColor()));
        }
        writer.WriteBoolean(false);
        WritePositions(writer);
    }
    Push(std::move(item));
}

// Snapshot of the whole text, for edits that add, remove or join parts or paragraphs, where
// indexes alone could not lead back.
void TMFTUndoStack::UndoComplete()
{
    auto item = std::make_unique<TMFTUndoItem>(mftaComplete);
    {
        TWriter writer(item->Stream(), UndoBufferSize);
        for (int32_t i = 0; i < FFormText->ParaCount(); ++i)
            FFormText->GetPara(i)->Write(writer);
        writer.WriteBoolean(false);
        WritePositions(writer);
    }
    Push(std::move(item));
}

void TMFTUndoStack::RestoreOnlyText(TReader &Reader)
{
    const int32_t paraIdx = Reader.ReadInteger();
    const int32_t partIdx = Reader.ReadInteger();
    const QString text = Reader.ReadString();
    const int32_t terminator = Reader.ReadInteger();
    // The checks come after all four values are read. Even when the part no longer exists, the
    // reader then stands at the positions that PullFormStack reads next.
    if (paraIdx < 0 || paraIdx >= FFormText->ParaCount())
        return;
    TMyFormTextParagraph *para = FFormText->GetPara(paraIdx);
    // The number must be a valid terminator before it is cast to the enumeration.
    if (partIdx < 0 || partIdx >= para->PartsCount() || terminator < mfttNone
        || terminator > mfttParaEnd)
        return;
    para->GetPart(partIdx)->SetText(text, TMFTTerminator(terminator));
}

void TMFTUndoStack::RestoreParaAttr(TReader &Reader)
{
    while (Reader.ReadBoolean()) {
        const int32_t paraIdx = Reader.ReadInteger();
        const int32_t justification = Reader.ReadInteger();
        const float marginTop = Reader.ReadSingle();
        const float marginBottom = Reader.ReadSingle();
        const float indentFirst = Reader.ReadSingle();
        const float indentLeft = Reader.ReadSingle();
        const float indentRight = Reader.ReadSingle();
        const int32_t lineDistance = Reader.ReadInteger();
        const float proportional = Reader.ReadSingle();
        const float minLineHeight = Reader.ReadSingle();
        const float leading = Reader.ReadSingle();
        const int64_t backColor = Reader.ReadInt64();
        // Skips a paragraph that no longer exists, again only after its whole record is read, so
        // the next true or false is found in the right place.
        if (paraIdx < 0 || paraIdx >= FFormText->ParaCount())
            continue;
        TMyFormTextParagraph *para = FFormText->GetPara(paraIdx);
        // Clamped so that the cast yields a defined justification; the line distance below is
        // treated alike.
        para->SetJustification(TBTJustification(std::clamp(justification, 0, int(btjustHard))));
        para->SetMarginTop(marginTop);
        para->SetMarginBottom(marginBottom);
        para->SetIndentFirst(indentFirst);
        para->SetIndentLeft(indentLeft);
        para->SetIndentRight(indentRight);
        para->SetLineDistance(
            TMyFormTextLineDistance(std::clamp(lineDistance, 0, int(mftldDurchschuss))));
        para->SetProportional(proportional);
        para->SetMinLineHeight(minLineHeight);
        para->SetLeading(leading);
        para->SetBackColor(uint32_t(backColor));
    }
}

void TMFTUndoStack::RestoreComplete(TReader &Reader)
{
    auto paragraphs = TMyFormText::ReadParagraphs(Reader, FFormText, FormTextStreamVersion);
    // An empty result gets one fresh paragraph, so that the caret has a place to stand after the
    // undo.
    if (paragraphs.empty())
        paragraphs.push_back(std::make_unique<TMyFormTextParagraph>(FFormText, nullptr, true));
    // From here the caret's paragraph pointer may refer to a replaced object; reading the
    // positions in PullFormStack fetches it anew.
    FFormText->ReplaceParagraphs(std::move(paragraphs));
    FFormText->FormatText();
}

// Takes back the newest step and reports false when there is none. The item is taken off the stack
// and ends with this call, so a step can be undone once and not redone.
bool TMFTUndoStack::PullFormStack()
{
    if (FStack.empty())
        return false;
    std::unique_ptr<TMFTUndoItem> item = std::move(FStack.back());
    FStack.pop_back();
    TMemoryStream &stream = item->Stream();
    // Writing left the stream at its end.
    stream.seek(0);
    TReader reader(stream, UndoBufferSize);
    switch (item->UndoAction()) {
    case mftaOnlyText:
        RestoreOnlyText(reader);
        FFormText->FormatText();
        break;
    case mftaParaAttr:
        RestoreParaAttr(reader);
        FFormText->FormatText();
        break;
    case mftaComplete:
        RestoreComplete(reader);
        break;
    }
    // Positions come after the text because reading them clamps to the restored paragraphs.
    if (TMyFormEditRange *range = FFormText->SelRange())
        range->UndoRead(reader);
    else {
        // Reads past the two entries that stood in for the range; the read after the branch gives
        // the final place.
        FCaretPos->UndoRead(reader);
        FCaretPos->UndoRead(reader);
    }
    FCaretPos->UndoRead(reader);
    return true;
}

// ---- TMyFormCaretPos ----------------------------------------------------------------------------

TMyFormCaretPos::TMyFormCaretPos(TMyFormText *FormText)
    : TMyFormTextPos(FormText)
    , FUndoStack(std::make_unique<TMFTUndoStack>(FormText, this))
    , FSelRange(FormText->SelRange())
    , FTimer(std::make_unique<QTimer>())
{
    if (FSelRange)
        FSelRange->SetCaretPos(this);
    // Single shot, and started anew by each delayed change: the notice comes 500 ms after the last
    // keystroke of a run, not after each one.
    FTimer->setInterval(500);
    FTimer->setSingleShot(true);
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] { TimerElapsed(); });
}

TMyFormCaretPos::~TMyFormCaretPos()
{
    // Lets go of the range only if it still names this caret, so another caret registered since
    // then stays in place.
    if (FSelRange && FSelRange->CaretPos() == this)
        FSelRange->SetCaretPos(nullptr);
}

void TMyFormCaretPos::FormatText()
{
    FFormText->FormatText();
}

// The width in pixels of the character a block caret covers. Behind a piece's last character this
// is the following character's width or that of the closing space. Behind other terminators of a
// plain part it stays 0, which ShowCaretAt takes as a sign to draw a thin line.
int32_t TMyFormCaretPos::CharWidthAtCaret(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx)
{
    if (!FParagraph || PartIdx >= FParagraph->PartsCount())
        return 0;
    TMyFormTextPart *part = FParagraph->GetPart(PartIdx);
    if (SubPartIdx >= part->SubPartsCount())
        return 0;
    const TMyFormTextSubPart *piece = part->GetSubPart(SubPartIdx);
    float width = 0;
    if (CharIdx >= piece->CharCount()) {
        switch (piece->Terminator()) {
        case mfttNone:
        case mfttCharBreak:
            width = FParagraph->NextCharWidth(PartIdx, SubPartIdx + 1);
            break;
        case mfttSpace:
            width = piece->SpaceWidth();
            break;
        default:
            if (part->Kind() != TMyFormTextPart::pkPlain)
                width = FParagraph->NextCharWidth(PartIdx + 1, 0);
            break;
        }
    } else {
        width = piece->GetCharWidth(CharIdx);
    }
    return TenthMMToPixels(width);
}

// On a placeholder the caret spans the width of its first piece, one pixel high in insert mode and
// a full line high in overwrite mode. On plain text only the height is set; the width stays as a
// click or CharWidthAtCaret left it.
void TMyFormCaretPos::SetCaretSize(const TMyFormTextPart *Part)
{
    const TMyFormTextFont *font = Part->Font();
    if (Part->Kind() != TMyFormTextPart::pkPlain) {
        const TMyFormTextSubPart *first = Part->SubPartsCount() > 0 ? Part->GetSubPart(0) : nullptr;
        FCaretWidth = first ? TenthMMToPixels(first->Width()) : 1;
        FCaretHeight = FInsertMode ? 1 : TenthMMToPixels(font ? font->LineHeight() : 0);
    } else {
        FCaretHeight = TenthMMToPixels(font ? font->LineHeight() : 0);
    }
}

void TMyFormCaretPos::UpdatePosition(bool Place, bool Shift)
{
    Q_UNUSED(Shift);
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    int32_t part, piece, ch;
    GetPartPos(part, piece, false, ch);
    // A width of -1 means unknown; moves and edits set it so that it is measured here at the new
    // place.
    if (FCaretWidth == -1)
        FCaretWidth = CharWidthAtCaret(part, piece, ch);
    if (Place) {
        // Calls back into SetCaretSize, which may replace the width just measured. FCurrentPos
        // stays in tenths of a millimetre for later hit tests, FCaretPos is the same place in
        // pixels.
        FCurrentPos = FParagraph->GetCaretPos(part, piece, ch, this);
        FCaretPos = QPoint(TenthMMToPixels(FCurrentPos.X), TenthMMToPixels(FCurrentPos.Y));
        FUpdateMode = false;
    }
}

void TMyFormCaretPos::UpdateCaret(
    QWidget *Handle, int32_t OffsetX, int32_t OffsetY, bool UpdatePos, bool ShiftPressed)
{
    // FUpdateMode is left behind by edits and forces a placement even when the caller asks for
    // none.
    UpdatePosition(UpdatePos || FUpdateMode, ShiftPressed);
    // A call that only redraws the caret must leave the selection alone, or it would be lost with
    // a plain repaint.
    if (UpdatePos)
        UpdateSelection(ShiftPressed);
    ShowCaretAt(Handle, OffsetX, OffsetY);
}

void TMyFormCaretPos::ShowCaretAt(QWidget *Handle, int32_t OffsetX, int32_t OffsetY)
{
    // Without the focus there is no caret; the empty rectangle makes an earlier one disappear.
    if (!Handle || !Handle->hasFocus()) {
        FShownCaret = QRect();
        return;
    }
    // The full width is used for overwriting and for the flat bar on a placeholder. Width 12 and
    // height 20 give 1 x 20 in insert mode and 12 x 20 in overwrite mode; a placeholder 60 wide in
    // insert mode gives 60 x 1.
    const bool block = (!FInsertMode && FCaretWidth != 0) || FCaretHeight < 2;
    const int32_t width = block ? std::max(FCaretWidth, 1) : 1;
    FShownCaret
        = QRect(OffsetX + FCaretPos.x(), OffsetY + FCaretPos.y(), width, std::max(FCaretHeight, 1));
    Handle->update();
}

void TMyFormCaretPos::UpdateSelection(bool Shift)
{
    if (!FSelRange)
        return;
    // Tested before the range changes, since afterwards a selection that has to vanish from the
    // picture could no longer be seen here.
    if (Shift || !FSelRange->IsEmpty())
        DoRepaint();
    if (Shift)
        FSelRange->SetEndPos(*this);
    else
        FSelRange->SetStartPos(*this);
    DoSelChange();
}

void TMyFormCaretPos::SetCurrentPos(float PosX, float PosY)
{
    const int32_t count = FFormText->ParaCount();
    if (count == 0)
        return;
    // A place that hits no paragraph, such as one below the text, goes to the last one.
    int32_t index = count - 1;
    for (int32_t i = 0; i < count; ++i) {
        if (FFormText->GetPara(i)->IsClicked(PosY)) {
            index = i;
            break;
        }
    }
    FParaIdx = index;
    FParagraph = FFormText->GetPara(index);
    int32_t part = 0, piece = 0, ch = 0, width = -1;
    FParagraph->GetClickedPos(PosX, PosY, part, piece, ch, width);
    SetNewPos(part, piece, ch, false);
    // Takes the width found by the hit test, after the new place is set; if it is still -1,
    // UpdatePosition measures it.
    FCaretWidth = width;
    DoSelChange();
}

void TMyFormCaretPos::SetCurrentPos(
    QWidget *Handle, int32_t MouseX, int32_t MouseY, int32_t OffsetX, int32_t OffsetY, bool Shift)
{
    SetCurrentPos(PixelsToTenthMM(float(MouseX)), PixelsToTenthMM(float(MouseY)));
    UpdateCaret(Handle, OffsetX, OffsetY, true, Shift);
}

// ---- moves -------------------------------------------------------------------------------------

void TMyFormCaretPos::MoveLeft()
{
    UpdateCurrentPos();
    if (FCharIdx > 0) {
        --FCharIdx;
    } else if (FParaIdx > 0) {
        --FParaIdx;
        // The index is already the previous paragraph's, so this fetches that paragraph; only then
        // does CharCount give the right end.
        UpdateCurrentPos();
        FCharIdx = FParagraph->CharCount();
    }
    FNextPart = false;
    // The caret now stands at another character, so its width must be measured again.
    FCaretWidth = -1;
    DoSelChange();
}

void TMyFormCaretPos::MoveRight()
{
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    if (FCharIdx < FParagraph->CharCount()) {
        ++FCharIdx;
    } else if (FParaIdx + 1 < FFormText->ParaCount()) {
        ++FParaIdx;
        FCharIdx = 0;
        UpdateCurrentPos();
    }
    FNextPart = false;
    FCaretWidth = -1;
    DoSelChange();
}

void TMyFormCaretPos::MoveTextStart()
{
    FParaIdx = 0;
    FCharIdx = 0;
    UpdateCurrentPos();
    FNextPart = false;
    FCaretWidth = -1;
    FUpdateMode = true;
    DoSelChange();
}

void TMyFormCaretPos::MoveTextEnd()
{
    // A text without paragraphs would give -1, hence the lower bound.
    FParaIdx = std::max(FFormText->ParaCount() - 1, 0);
    UpdateCurrentPos();
    FCharIdx = FParagraph ? FParagraph->CharCount() : 0;
    FNextPart = false;
    FCaretWidth = -1;
    DoSelChange();
}

// Searches backwards from the piece before the caret for one that ends a line and goes to the
// start of the piece after it. With pieces ending in space, return, space and nothing, and the
// caret in the last, the return in piece 1 stops the search and the caret goes to piece 2,
// character 0.
void TMyFormCaretPos::MoveLineStart()
{
    UpdateCurrentPos();
    FNextPart = false;
    FCaretWidth = -1;
    int32_t part, piece, ch;
    if (!GetPartPos(part, piece, false, ch))
        return;
    const TMyFormTextSubPart *own = FParagraph->GetPart(part)->GetSubPart(piece);
    // A place right behind a line's end is shown at the next line's start, where Home stays.
    if (ch == own->GetTextLength() && own->IsLineEnd() && own->Terminator() != mfttParaEnd) {
        DoSelChange();
        return;
    }
    if (part == 0 && piece == 0) {
        FCharIdx = 0;
        return;
    }
    int32_t p = part;
    int32_t s = piece - 1;
    while (true) {
        // The part's pieces are used up; go on with the last piece of the part before. A part
        // without pieces gives -1 and is passed over in the next round.
        if (s < 0) {
            if (--p < 0)
                break;
            s = FParagraph->GetPart(p)->SubPartsCount() - 1;
            continue;
        }
        const TMyFormTextPart *textPart = FParagraph->GetPart(p);
        if (EndsRecognisedLine(textPart->GetSubPart(s)->Terminator())) {
            if (s + 1 < textPart->SubPartsCount())
                SetNewPos(p, s + 1, 0, false);
            else
                SetNewPos(p + 1, 0, 0, false);
            DoSelChange();
            return;
        }
        --s;
    }
    // No line ends before the caret, so the line starts with the paragraph.
    FCharIdx = 0;
    DoSelChange();
}

// Searches forwards from the caret's own piece for the first one that ends a line; without one the
// paragraph's end is the line's end.
void TMyFormCaretPos::MoveLineEnd()
{
    UpdateCurrentPos();
    FNextPart = false;
    FCaretWidth = -1;
    int32_t part, piece, ch;
    if (!GetPartPos(part, piece, false, ch))
        return;
    for (int32_t p = part; p < FParagraph->PartsCount(); ++p) {
        const TMyFormTextPart *textPart = FParagraph->GetPart(p);
        // Only the caret's own part starts at its piece, later parts start at their first.
        for (int32_t s = p == part ? piece : 0; s < textPart->SubPartsCount(); ++s) {
            const TMyFormTextSubPart *sub = textPart->GetSubPart(s);
            if (EndsRecognisedLine(sub->Terminator())) {
                // Before the space or return that ends the line, so the caret stays on it.
                SetNewPos(p, s, sub->CharCount(), false);
                DoSelChange();
                return;
            }
        }
    }
    FCharIdx = FParagraph->CharCount();
    DoSelChange();
}

void TMyFormCaretPos::MoveDown(bool Shift)
{
    MoveVertically(true, Shift);
}

void TMyFormCaretPos::MoveUp(bool Shift)
{
    MoveVertically(false, Shift);
}

// Moves one line by a hit test at the old X in the neighbouring line's middle. FCurrentPos.X is
// deliberately kept, so the caret returns to its column after a shorter line: from X 500 through a
// line ending at 200, the next move aims at 500 again.
void TMyFormCaretPos::MoveVertically(bool Down, bool Shift)
{
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    FNextPart = false;
    FCaretWidth = -1;
    int32_t part = 0, piece = 0, ch = 0, width = -1;
    // Finds the line from the place where the caret is shown, not from the character count,
    // because a count on a line border could mean either line. The added 1 brings the point inside
    // the line.
    FParagraph->GetClickedPos(FCurrentPos.X, FCurrentPos.Y + 1, part, piece, ch, width);
    const TMyFormTextLines &lines = FParagraph->Lines();
    const TMyFormTextSubPart *sub = FParagraph->GetPart(part)->GetSubPart(piece);
    const int32_t line = lines.GetLineOfSubPart(sub);
    const int32_t neighbourLine = Down ? line + 1 : line - 1;
    const int32_t neighbourPara = Down ? FParaIdx + 1 : FParaIdx - 1;
    TMyFormTextParagraph *target = FParagraph;
    float y = 0;
    if (line >= 0 && neighbourLine >= 0 && neighbourLine < lines.Count()) {
        y = LineMiddle(lines, neighbourLine);
    } else if (Down ? neighbourPara < FFormText->ParaCount() : neighbourPara >= 0) {
        target = FFormText->GetPara(neighbourPara);
        FParaIdx = neighbourPara;
        // Going down enters the next paragraph at its first line, going up at its last.
        const int32_t entry = Down ? 0 : target->Lines().Count() - 1;
        // A paragraph without lines is entered at its top edge.
        y = target->Lines().Count() > 0 ? LineMiddle(target->Lines(), entry) : target->ParaRect().Y;
    } else if (line >= 0) {
        y = LineMiddle(lines, line);
    }
    // SetNewPos counts through FParagraph, so the target paragraph must be set first.
    FParagraph = target;
    target->GetClickedPos(FCurrentPos.X, y, part, piece, ch, width);
    SetNewPos(part, piece, ch, false);
    // Measures the width but does not place the caret, since placing would overwrite the X kept in
    // FCurrentPos.
    UpdatePosition(false, Shift);
    int32_t p2, s2, c2;
    GetPartPos(p2, s2, false, c2);
    const TGPPointF point = FParagraph->GetCaretPos(p2, s2, c2, this);
    // Only Y follows the caret; the pixel place below uses the true X.
    FCurrentPos.Y = point.Y;
    FCaretPos = QPoint(TenthMMToPixels(point.X), TenthMMToPixels(point.Y));
    UpdateSelection(Shift);
}

// The caret ends up behind the last character, where the selection ends too.
void TMyFormCaretPos::SeletcAll()
{
    MoveTextStart();
    if (FSelRange)
        FSelRange->SetStartPos(*this);
    MoveTextEnd();
    if (FSelRange)
        FSelRange->SetEndPos(*this);
    DoSelChange();
}

// ---- editing -----------------------------------------------------------------------------------

void TMyFormCaretPos::ProcessChar(QChar Ch, bool Undo)
{
    // Character 8 is the backspace. DeleteLeft takes its own undo steps; Undo decides here only
    // about the delayed notice.
    if (Ch == QChar(8)) {
        DeleteLeft();
        if (Undo)
            Change(true);
        return;
    }
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    // Tells whether an undo step is still due. Replacing a selection takes a complete one
    // beforehand, which covers the typed character too, so both go back in a single undo.
    bool snapshot = Undo;
    if (FSelRange && !FSelRange->IsEmpty()) {
        if (Undo)
            FUndoStack->UndoComplete();
        // The start is copied before the deletion, as the range itself changes with it.
        TMyFormTextPos from(FFormText);
        from.MoveToPos(FSelRange->GetFromPos());
        FSelRange->DeleteRange();
        MoveToPos(from);
        // At a part border the typed character goes to the start of the part behind the deleted
        // text. MoveToPos does not carry this flag over.
        FNextPart = true;
        snapshot = false;
        // Deleting may have removed paragraphs, so the copied pointer is replaced by the one the
        // index now stands for.
        UpdateCurrentPos();
    }
    int32_t p, s, c;
    GetPartPos(p, s, false, c);
    TMyFormTextPart *part = FParagraph->GetPart(p);
    const bool behind = IsBehindPart(p, s, c);
    // A placeholder, or a part closed by a terminator from mfttSpace on, takes no text behind its
    // end; the character belongs to the next part, which exists because behind is true.
    if (behind && (part->Kind() != TMyFormTextPart::pkPlain || part->Terminator() >= mfttSpace)) {
        ++p;
        s = c = 0;
    } else if (behind && !FInsertMode
               && FParagraph->GetPart(p + 1)->Kind() != TMyFormTextPart::pkPlain) {
        // When overwriting, the placeholder right behind the caret is what gets replaced.
        ++p;
        s = c = 0;
    }
    part = FParagraph->GetPart(p);
    if (part->Kind() != TMyFormTextPart::pkPlain) {
        // Parts may be added or deleted below, which a snapshot of a single text would not cover.
        if (snapshot)
            FUndoStack->UndoComplete();
        TMyFormTextPart *before = p > 0 ? FParagraph->GetPart(p - 1) : nullptr;
        // Inserting in front of a placeholder extends the plain part before it, so no new part is
        // needed.
        if (FInsertMode && before && before->Kind() == TMyFormTextPart::pkPlain) {
            before->InsertChar(before->GetTextLength() + 1, Ch);
            ++FCharIdx;
            FormatText();
        } else {
            // The new part looks like the placeholder it replaces, or, when inserting, like the
            // part before it if there is one.
            const TMyFormTextPart &source = !FInsertMode ? *part : (before ? *before : *part);
            auto *fresh = new TMyFormTextPart(FParagraph, mfttNone);
            // The attributes are copied first because source may be the very part that is deleted
            // below.
            fresh->CopyAttributesFrom(source);
            fresh->SetText(QString(Ch), mfttNone);
            const int32_t charsBefore = CharsBeforePart(FParagraph, p);
            if (!FInsertMode)
                FParagraph->Parts().Delete(p);
            FParagraph->Parts().Insert(p, fresh);
            FormatText();
            // Counted from the paragraph's start, the place remains right even if ReduceTextParts
            // joins the new part with its neighbours.
            FCharIdx = charsBefore + 1;
            FParagraph->ReduceTextParts();
        }
        FCaretWidth = -1;
    } else {
        // The character stays within a plain part, so its old text is enough for the undo.
        if (snapshot)
            FUndoStack->UndoOnlyText(part);
        const bool lastPart = p + 1 == FParagraph->PartsCount();
        int32_t index = part->CurrentIndex(s, c);
        if (index <= 0)
            index = 1;
        // Overwriting behind the last character of the last part has nothing to replace and
        // therefore inserts.
        if (FInsertMode || (lastPart && index > part->CharCount())) {
            part->InsertChar(index, Ch);
            ++FCharIdx;
        } else {
            if (index > part->CharCount() && part->Terminator() == mfttNone && !lastPart) {
                ++p;
                part = FParagraph->GetPart(p);
                if (part->Kind() != TMyFormTextPart::pkPlain) {
                    FormatText();
                    ProcessChar(Ch, false);
                    return;
                }
                index = 1;
            }
            part->InsertChar(index, Ch);
            ++FCharIdx;
            // Overwriting inserts first and then removes the old character, now one place further
            // on: x at index 2 of abc gives axbc, then axc. Behind the part's last character
            // nothing is removed, so a closing space survives.
            if (index + 1 <= part->CharCount())
                part->DeleteChar(index + 1);
        }
        FormatText();
    }
    if (FSelRange)
        FSelRange->SetStartPos(*this);
    FNextPart = false;
    FUpdateMode = true;
    // Delayed, so that a run of keystrokes leads to one notice.
    if (Undo)
        Change(true);
}

// Common start of the deletions. True means that the caller still has to delete its single
// character; false means that the selection was deleted instead or that there is no paragraph.
// FUpdateMode is set in either case, so the caret is placed anew.
bool TMyFormCaretPos::StartDeleting()
{
    FUpdateMode = true;
    UpdateCurrentPos();
    if (!FParagraph)
        return false;
    // A selection goes as a whole; the single character is then left alone.
    if (FSelRange && !FSelRange->IsEmpty()) {
        FSelRange->DeleteRange();
        return false;
    }
    return true;
}

void TMyFormCaretPos::DeleteLeft()
{
    if (!StartDeleting())
        return;
    if (FCharIdx > 0) {
        int32_t p, s, c;
        GetPartPos(p, s, false, c);
        // At a part's start the character to delete is in front of it, so step back to the end of
        // the previous part; parts without any text are passed over.
        while (c == 0 && s == 0 && p > 0) {
            --p;
            const TMyFormTextPart *prev = FParagraph->GetPart(p);
            s = std::max(prev->SubPartsCount() - 1, 0);
            c = prev->SubPartsCount() > 0 ? prev->GetSubPart(s)->GetTextLength() : 0;
        }
        TMyFormTextPart *part = FParagraph->GetPart(p);
        // A placeholder goes as a whole, with a complete snapshot because the part itself
        // disappears.
        if (part->Kind() != TMyFormTextPart::pkPlain) {
            FUndoStack->UndoComplete();
            FParagraph->Parts().Delete(p);
            // A paragraph must keep at least one part, so an empty one with the paragraph's end
            // takes the place of the last placeholder.
            if (FParagraph->PartsCount() == 0)
                FParagraph->Parts().Add(new TMyFormTextPart(FParagraph, mfttParaEnd));
        } else {
            FUndoStack->UndoOnlyText(part);
            const int32_t index = part->CurrentIndex(s, c);
            if (index > part->GetTextLength()
                || (index > part->CharCount() && part->Terminator() != mfttNone)) {
                if (part->Terminator() == mfttSpace || part->Terminator() == mfttReturn)
                    part->SetTerminator(mfttNone);
                else if (part->CharCount() > 0)
                    part->DeleteChar(part->CharCount());
            } else if (index > 1) {
                part->DeleteChar(index - 1);
            }
            if (p > 0 && part->CharCount() == 0 && part->Terminator() != mfttSpace
                && part->Terminator() != mfttReturn && part->Terminator() != mfttParaEnd)
                FParagraph->Parts().Delete(p);
        }
        --FCharIdx;
    } else if (FParaIdx > 0) {
        FUndoStack->UndoComplete();
        TMyFormTextParagraph *prev = FFormText->GetPara(FParaIdx - 1);
        // The length before joining is the caret's place afterwards: behind 12 characters of the
        // previous paragraph the caret stands at 12. It must be read before Append lengthens that
        // paragraph.
        const int32_t joined = prev->CharCount();
        prev->Append(*FParagraph);
        FFormText->Paragraphs().Delete(FParaIdx);
        --FParaIdx;
        // The old paragraph is gone from the list, so the pointer moves to the joined one before
        // it is used again below.
        FParagraph = prev;
        FCharIdx = joined;
    }
    FParagraph->ReduceTextParts();
    FormatText();
    if (FSelRange)
        FSelRange->SetStartPos(*this);
}

void TMyFormCaretPos::DeleteChar()
{
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    if (!FSelRange || FSelRange->IsEmpty())
        FUndoStack->UndoComplete();
    int32_t p, s, c;
    GetPartPos(p, s, false, c);
    DeleteChar(p, s, c);
    Change(true);
}

// Deletes what stands behind the given place: a placeholder, a character, a terminator, or the
// break to the next paragraph. With a selection, StartDeleting removes that and the indexes go
// unused.
void TMyFormCaretPos::DeleteChar(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx)
{
    if (!StartDeleting())
        return;
    int32_t p = PartIdx;
    // At a part's end the character to delete is the first of the next part.
    if (IsBehindPart(PartIdx, SubPartIdx, CharIdx)) {
        ++p;
        SubPartIdx = CharIdx = 0;
    }
    TMyFormTextPart *part = FParagraph->GetPart(p);
    const int32_t last = FParagraph->PartsCount() - 1;
    if (part->Kind() != TMyFormTextPart::pkPlain) {
        FParagraph->Parts().Delete(p);
    } else {
        const int32_t index = part->CurrentIndex(SubPartIdx, CharIdx);
        if (index >= 1 && index <= part->CharCount()) {
            part->DeleteChar(index);
        } else if (part->Terminator() == mfttSpace || part->Terminator() == mfttLinefeed
                   || part->Terminator() == mfttReturn) {
            part->SetTerminator(mfttNone);
        } else if (p < last) {
            // The part ends without a terminator to remove, so the deletion reaches into the next
            // part.
            TMyFormTextPart *next = FParagraph->GetPart(p + 1);
            if (next->Kind() != TMyFormTextPart::pkPlain)
                FParagraph->Parts().Delete(p + 1);
            else if (next->CharCount() > 0)
                next->DeleteChar(1);
            else if (next->Terminator() == mfttSpace || next->Terminator() == mfttLinefeed
                     || next->Terminator() == mfttReturn)
                next->SetTerminator(mfttNone);
        } else if (FParaIdx + 1 < FFormText->ParaCount()) {
            // At the paragraph's end the next paragraph is joined to this one; the caret's count
            // stays valid because the text is added behind it.
            FParagraph->Append(*FFormText->GetPara(FParaIdx + 1));
            FFormText->Paragraphs().Delete(FParaIdx + 1);
        }
    }
    FParagraph->ReduceTextParts();
    FormatText();
    if (FSelRange)
        FSelRange->SetStartPos(*this);
    // Another character has moved up behind the caret, so the block caret's width must be measured
    // again.
    FCaretWidth = -1;
}

void TMyFormCaretPos::InsertParagraph()
{
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    FUndoStack->UndoComplete();
    int32_t p, s, c;
    GetPartPos(p, s, false, c);
    // Splitting at a part's end starts with the next part, which avoids cutting off an empty
    // remainder.
    if (IsBehindPart(p, s, c)) {
        ++p;
        s = c = 0;
    }
    // Built from the present paragraph at the split place and put in right behind it; the caret
    // then goes to its start.
    auto *fresh = new TMyFormTextParagraph(*FParagraph, p, s, c);
    FFormText->Paragraphs().Insert(FParaIdx + 1, fresh);
    ++FParaIdx;
    FCharIdx = 0;
    FNextPart = false;
    // Must follow the insertion, since the raised index only then leads to the new paragraph.
    UpdateCurrentPos();
    FormatText();
    if (FSelRange)
        FSelRange->SetStartPos(*this);
    FUpdateMode = true;
    FCaretWidth = -1;
    Change(true);
}

void TMyFormCaretPos::InsertText(const QString &Text)
{
    // One snapshot for the whole text; the characters below are processed without their own, so a
    // single undo takes all of them back.
    FUndoStack->UndoComplete();
    const QString capped = Text.left(MaxInsertedChars);
    for (const QChar ch : capped) {
        // Inserted text obeys the same rules as typing: the first character replaces a selection,
        // and overwrite mode overwrites.
        ProcessChar(ch, false);
        FormatText();
    }
    FUpdateMode = true;
    DoChange();
}

// Types the character like any other, then cuts it out into a part of its own if its font differs,
// so that the new font touches nothing else.
void TMyFormCaretPos::InsertChar(QChar Ch, const QString &Fontname)
{
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    FUndoStack->UndoComplete();
    ProcessChar(Ch, false);
    FormatText();
    // The new character is the one before the caret.
    TMyFormTextPos at(FFormText);
    at.MoveToPos(*this);
    at.SetCharCount(FCharIdx - 1);
    at.UpdateCurrentPos();
    int32_t p, s, c;
    // Asks for the place behind a border: with the caret at 3 the new character starts at 2, and
    // if a part begins there, that part holds it and not the one ending there.
    if (at.GetPartPos(p, s, true, c)) {
        TMyFormTextPart *part = FParagraph->GetPart(p);
        if (part->Kind() == TMyFormTextPart::pkPlain && part->AktFontName() != Fontname) {
            // Cuts off the text in front of the character; the formatting afterwards renews the
            // pieces of the split parts.
            if (s != 0 || c != 0) {
                FParagraph->InsertAfterPart(p, s, c);
                FormatText();
            }
            part = FParagraph->GetPart(p);
            if (part->CharCount() > 1 || part->Terminator() != mfttNone) {
                // Cuts off what follows the character. The copy keeps p on the character's own
                // part, whatever the call does to its index argument.
                int32_t q = p;
                FParagraph->InsertAfterPart(q, 0, 1);
            }
            FParagraph->GetPart(p)->SetFontName(Fontname);
            FormatText();
            // The caret counts as standing in the following part, so further typing goes on in the
            // font used there.
            FNextPart = true;
        }
    }
    FUpdateMode = true;
    DoChange();
}

// Takes over the placeholder and puts it between two parts, splitting the part under the caret
// when it stands inside one.
void TMyFormCaretPos::InsertPlaceholder(std::unique_ptr<TMyFormTextPart> Placeholder)
{
    int32_t p, s, c;
    GetPartPos(p, s, false, c);
    if (IsBehindPart(p, s, c)) {
        ++p;
    } else {
        FParagraph->InsertAfterPart(p, s, c);
    }
    Placeholder->SetParent(FParagraph);
    // From here the paragraph's part list holds the placeholder; the plain pointer serves to find
    // it again.
    TMyFormTextPart *placed = Placeholder.release();
    FParagraph->Parts().Insert(p, placed);
    FParagraph->ReduceTextParts();
    FormatText();
    // ReduceTextParts may have joined parts in front, so the index is looked up anew. A
    // placeholder counts as one character, and the added 1 puts the caret behind it.
    const int32_t index = FParagraph->Parts().IndexOf(placed);
    FCharIdx = CharsBeforePart(FParagraph, index) + 1;
    FNextPart = false;
    if (FSelRange)
        FSelRange->SetStartPos(*this);
    FUpdateMode = true;
    FCaretWidth = -1;
    // Places the caret before the notice, which goes out at once here, so that listeners meet the
    // finished state.
    UpdatePosition(true, false);
    Change(false);
}

// Returns the part that the new placeholder is modelled on, or null without a paragraph. The
// snapshot precedes the deletion of a selection, so one undo takes back both.
TMyFormTextPart *TMyFormCaretPos::StartInsertingPlaceholder()
{
    UpdateCurrentPos();
    if (!FParagraph)
        return nullptr;
    FUndoStack->UndoComplete();
    // A placeholder replaces the selection.
    if (FSelRange && !FSelRange->IsEmpty()) {
        int32_t p, s, c;
        GetPartPos(p, s, false, c);
        // With a selection present this deletes just the selection, not a character in addition.
        DeleteChar(p, s, c);
        UpdateCurrentPos();
    }
    return TextPart();
}

void TMyFormCaretPos::InsertVariable(const QString &VarName)
{
    TMyFormTextPart *part = StartInsertingPlaceholder();
    if (!part)
        return;
    // FParagraph is read only after the start step, which may have changed it by deleting a
    // selection.
    InsertPlaceholder(std::make_unique<TMyFormTextVariable>(FParagraph, *part, VarName));
}

void TMyFormCaretPos::InsertFunction(const QString &FuncText)
{
    TMyFormTextPart *part = StartInsertingPlaceholder();
    if (!part)
        return;
    InsertPlaceholder(std::make_unique<TMyFormTextFunction>(FParagraph, *part, FuncText));
}

// The placeholder's shown text may have another width now, so the text is formatted, the caret
// measured and placed again, and the notice sent at once.
void TMyFormCaretPos::PlaceholderChanged()
{
    FormatText();
    FUpdateMode = true;
    FCaretWidth = -1;
    UpdatePosition(true, false);
    DoChange();
}

void TMyFormCaretPos::ChangeVarName(TMyFormTextVariable *VarPart, const QString &VarName)
{
    if (!VarPart)
        return;
    FUndoStack->UndoComplete();
    VarPart->SetVarName(VarName);
    PlaceholderChanged();
}

void TMyFormCaretPos::ChangeFunction(TMyFormTextFunction *FuncPart, const QString &FuncText)
{
    if (!FuncPart)
        return;
    FUndoStack->UndoComplete();
    FuncPart->SetFuncText(FuncText);
    PlaceholderChanged();
}

// False when nothing is left to undo. Otherwise the restored text is announced like an edit, so
// the master text follows it too.
bool TMyFormCaretPos::CallUndo()
{
    if (!FUndoStack->PullFormStack())
        return false;
    FUpdateMode = true;
    FCaretWidth = -1;
    DoChange();
    DoSelChange();
    return true;
}

// A delayed call restarts the running timer and so pushes the notice back; an immediate one also
// cancels a waiting notice through DoChange.
void TMyFormCaretPos::Change(bool Delayed)
{
    if (Delayed)
        FTimer->start();
    else
        DoChange();
}

bool TMyFormCaretPos::ChangePending() const
{
    return FTimer->isActive();
}

// Brings a waiting notice forward for a caller that needs the master text up to date now; does
// nothing when none is waiting.
void TMyFormCaretPos::RunPendingChange()
{
    if (FTimer->isActive())
        DoChange();
}

void TMyFormCaretPos::TimerElapsed()
{
    FTimer->stop();
    DoChange();
}

// Without a part at the caret the text's default font counts, and without that the name is empty.
QString TMyFormCaretPos::AktFontname() const
{
    if (const TMyFormTextPart *part = TextPart())
        return part->AktFontName();
    return FFormText->DefaultFont() ? FFormText->DefaultFont()->Fontname() : QString();
}

// Both hooks are called each time, with null when the part is of another kind or a selection
// exists, so a listener also learns that its placeholder is no longer selected.
void TMyFormCaretPos::TextPartSelected(TMyFormTextPart *Part)
{
    const bool empty = !FSelRange || FSelRange->IsEmpty();
    if (OnVarSelected) {
        auto *variable = empty && Part && Part->Kind() == TMyFormTextPart::pkVariable
            ? static_cast<TMyFormTextVariable *>(Part)
            : nullptr;
        OnVarSelected(FFormText, variable);
    }
    if (OnFuncSelected) {
        auto *function = empty && Part && Part->Kind() == TMyFormTextPart::pkFunction
            ? static_cast<TMyFormTextFunction *>(Part)
            : nullptr;
        OnFuncSelected(FFormText, function);
    }
}

// The timer is stopped first so that the same change is not reported twice, and the master text is
// updated before OnChange so that listeners read the new state.
void TMyFormCaretPos::DoChange()
{
    FTimer->stop();
    FFormText->UpdateOrgFormText();
    if (OnChange)
        OnChange();
}

void TMyFormCaretPos::DoRedraw()
{
    if (OnRedraw)
        OnRedraw();
}

void TMyFormCaretPos::DoRepaint()
{
    if (OnRepaint)
        OnRepaint();
}

void TMyFormCaretPos::DoSelChange()
{
    if (OnSelChange)
        OnSelChange();
}

} // namespace opv
