/*
 * Manages the marked range of an editable text: its two positions, its highlight, the font and
 * paragraph values its parts have in common, and its way to and from the clipboard. A change of
 * attributes first splits parts at the borders of the range, or of the caret's word, then sets the
 * value on the parts collected and finally typesets again and recomputes highlight and common
 * values. Copying writes a tagged record stream that ReadFormTextClipRange checks completely
 * before anything is inserted. Text indices are 1-based and name the character behind a place, so
 * a range runs from s up to but not including e. Positions are resolved to parts and pieces anew
 * after the text was split or typeset, since those indices change.
 */
#include "text/MyFormText_Select.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "gdiplus/MyGDIPOBJ_Region.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "text/GdiPUtils.h"
#include "text/MyFormText_Fonts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <limits>

namespace opv {

namespace {

constexpr int ClipBufferSize = 1024;
// Marks a number that is not the same throughout the range. The setters accept finite values only,
// so this marker cannot be written into the text.
constexpr float Differs = std::numeric_limits<float>::infinity();
// The pale blue of the highlight (0xE6E0B0 in the platform's blue-green-red order).
constexpr uint32_t MarkFill = 0x40B0E0E6u;
// The same colour as the fill with full alpha; the fill's 0x40 of 0xFF covers about a quarter, so
// the text stays readable beneath it.
constexpr uint32_t MarkFrame = 0xFFB0E0E6u;
// Parts and paragraphs one clipboard range may bring; far beyond any text typed by hand.
constexpr int64_t MaxClipRecords = 20000;

// The range's hooks into the text, handed in before any text is made where this unit is linked.
[[maybe_unused]] const bool RangeHooksInstalled = [] {
    // Runs during static initialization; the constant exists only to trigger it. A range made by
    // Create is deleted through Free.
    TMyFormEditRangeHooks hooks;
    hooks.Create = [](TMyFormText *Text) {
        return new TMyFormEditRange(Text);
    };
    hooks.Free = [](TMyFormEditRange *Range) {
        delete Range;
    };
    hooks.Draw = [](TMyFormEditRange *Range, TMyGraphics &Graphics) {
        Range->DrawRange(&Graphics);
    };
    SetMyFormEditRangeHooks(hooks);
    return true;
}();

// A position resolved against the current pieces. It goes stale as soon as parts are split,
// removed or typeset again.
struct TPlace
{
    TMyFormTextParagraph *Para = nullptr;
    int32_t PartIdx = 0;
    int32_t SubPartIdx = 0;
    int32_t CharIdx = 0;
    TMyFormTextPart *Part() const { return Para ? Para->GetPart(PartIdx) : nullptr; }
};

// Callers pass true for the start of a range and false for its end, so that a place on the border
// of two parts is taken to the side that fits. A null Para means that the position has no
// paragraph.
TPlace PlaceOf(const TMyFormTextPos &Pos, bool Behind)
{
    TPlace place;
    place.Para = Pos.Paragraph();
    if (!place.Para || !Pos.GetPartPos(place.PartIdx, place.SubPartIdx, Behind, place.CharIdx))
        place.Para = Pos.Paragraph();
    return place;
}

// The text index a place stands for in its part, 1-based (the character after the place).
int32_t TextIndexOf(const TPlace &Place)
{
    const TMyFormTextPart *part = Place.Part();
    if (!part)
        return 1;
    // A part without pieces has no piece index to convert, so the character index counts directly:
    // 0 becomes 1.
    if (part->SubPartsCount() == 0)
        return Place.CharIdx + 1;
    return std::max(part->CurrentIndex(Place.SubPartIdx, Place.CharIdx), 1);
}

// PartIdx may equal the number of parts; the result is then the length of the whole paragraph.
// Terminators count as far as GetTextLength includes them.
int32_t CharsBefore(const TMyFormTextParagraph *Para, int32_t PartIdx)
{
    int32_t count = 0;
    for (int32_t i = 0; i < PartIdx && i < Para->PartsCount(); ++i)
        count += Para->GetPart(i)->GetTextLength();
    return count;
}

bool IsPlaceholderPart(const TMyFormTextPart *Part)
{
    return Part->Kind() != TMyFormTextPart::pkPlain;
}

// The part's text with its terminator's character, as far as it counts.
QString CountedText(const TMyFormTextPart *Part)
{
    // A placeholder's terminator adds no character, and a paragraph end adds none either; a space
    // and a return do.
    if (IsPlaceholderPart(Part))
        return Part->TextString();
    QString text = Part->TextString();
    if (Part->Terminator() == mfttSpace)
        text += QLatin1Char(' ');
    else if (Part->Terminator() == mfttReturn)
        text += QLatin1Char('\r');
    return text;
}

// The part's characters before the 1-based index E as text and terminator.
void HeadOf(const TMyFormTextPart *Part, int32_t E, QString &Text, TMFTTerminator &Terminator)
{
    // For "abc" ended by a space, E = 5 takes the space along as terminator, while E = 4 gives
    // "abc" with none. No other terminator is handed on, so the head cannot bring a paragraph end
    // with it.
    Text = Part->TextString().left(std::max(E - 1, 0));
    Terminator = mfttNone;
    if (E - 1 > Part->CharCount() && Part->Terminator() == mfttSpace)
        Terminator = mfttSpace;
}

void DeletePartAt(TMyFormTextParagraph *Para, int32_t Index)
{
    Para->Parts().Delete(Index);
}

// An empty part with a terminator still stands for something, such as a space or the paragraph's
// end, and has to stay.
bool NoTextLeft(const TMyFormTextPart *Part)
{
    return Part->CharCount() == 0 && Part->Terminator() == mfttNone;
}

// Keeps the rule that the paragraph's last part, and only it, ends the paragraph.
void EnsureParaEnd(TMyFormTextParagraph *Para)
{
    // Needed after every step that joins, splits or empties paragraphs. A placeholder cannot carry
    // the paragraph end, so an empty plain part with its attributes is added behind it.
    if (Para->PartsCount() == 0) {
        Para->Parts().Add(new TMyFormTextPart(Para, mfttParaEnd));
        return;
    }
    TMyFormTextPart *last = Para->GetPart(Para->PartsCount() - 1);
    if (IsPlaceholderPart(last)) {
        auto *end = new TMyFormTextPart(Para, mfttParaEnd);
        end->CopyAttributesFrom(*last);
        end->SetTerminator(mfttParaEnd);
        Para->Parts().Add(end);
    } else {
        last->SetTerminator(mfttParaEnd);
    }
    // Joined paragraphs bring their old ends with them; in the middle they would end the paragraph
    // too early.
    for (int32_t i = 0; i + 1 < Para->PartsCount(); ++i) {
        if (Para->GetPart(i)->Terminator() == mfttParaEnd)
            Para->GetPart(i)->SetTerminator(mfttNone);
    }
}

} // namespace

QString FormTextMimeType()
{
    return ClipboardMimeType(QString::fromLatin1(FormTextClipboardFormat));
}

// ---- the text's forwarders ---------------------------------------------------------------------

bool TMyFormText::HasSelRange() const
{
    return FSelRange && !FSelRange->IsEmpty();
}

void TMyFormText::SetStartPos(TMyFormCaretPos *CaretPos)
{
    if (FSelRange && CaretPos)
        FSelRange->SetStartPos(*CaretPos);
}

void TMyFormText::SetEndPos(TMyFormCaretPos *CaretPos)
{
    if (FSelRange && CaretPos)
        FSelRange->SetEndPos(*CaretPos);
}

void TMyFormText::TextPartSelected(TMyFormTextPart *Part)
{
    if (FSelRange && FSelRange->CaretPos())
        FSelRange->CaretPos()->TextPartSelected(Part);
}

// Handles ranges over several paragraphs only; within one paragraph it does nothing. It cuts the
// first paragraph down to its head and the last to its tail, appends the tail to the first and
// deletes the paragraphs behind the first up to and including the last. FromPos must lie before
// ToPos, whose paragraph no longer exists afterwards.
void TMyFormText::DeleteRange(TMyFormTextPos &FromPos, TMyFormTextPos &ToPos)
{
    const TPlace from = PlaceOf(FromPos, true);
    const TPlace to = PlaceOf(ToPos, false);
    if (!from.Para || !to.Para || from.Para == to.Para)
        return;
    TMyFormTextParagraph *first = from.Para;
    TMyFormTextParagraph *last = to.Para;
    // The first paragraph keeps what lies before the start.
    {
        TMyFormTextPart *part = first->GetPart(from.PartIdx);
        const int32_t s = TextIndexOf(from);
        bool removeStart = false;
        if (IsPlaceholderPart(part)) {
            removeStart = true;
        } else {
            QString head = part->TextString().left(s - 1);
            TMFTTerminator terminator = mfttNone;
            // A space at the end of a part is kept as its terminator, not as text: "ab cd" cut at
            // s = 4 leaves "ab " and becomes "ab" with mfttSpace.
            if (head.endsWith(QLatin1Char(' '))) {
                head.chop(1);
                terminator = mfttSpace;
            }
            part->SetText(head, terminator);
            removeStart = NoTextLeft(part);
        }
        while (first->PartsCount() > from.PartIdx + 1)
            DeletePartAt(first, first->PartsCount() - 1);
        if (removeStart)
            DeletePartAt(first, from.PartIdx);
        first->ReduceTextParts();
    }
    // The last paragraph keeps what lies from the end on.
    {
        TMyFormTextPart *part = last->GetPart(to.PartIdx);
        const int32_t e = TextIndexOf(to);
        bool removeEnd = false;
        if (IsPlaceholderPart(part)) {
            // A placeholder counts as one character, so an end index above 1 means that the range
            // covers it.
            removeEnd = e > 1;
        } else {
            TMFTTerminator terminator = part->Terminator();
            // The range reaches beyond the space that ends this part, so the space goes too.
            if (e - 1 > part->CharCount() && terminator == mfttSpace)
                terminator = mfttNone;
            part->SetText(part->TextString().mid(e - 1), terminator);
            removeEnd = NoTextLeft(part);
        }
        // The last part stays even when it is empty, because it carries the end of the paragraph.
        // The deletions run from high to low indices so that those still to come remain valid.
        const bool isLast = to.PartIdx + 1 == last->PartsCount();
        if (removeEnd && !isLast)
            DeletePartAt(last, to.PartIdx);
        for (int32_t i = to.PartIdx - 1; i >= 0; --i)
            DeletePartAt(last, i);
        last->ReduceTextParts();
    }
    const int32_t firstIdx = first->GetParaIdx();
    const int32_t lastIdx = last->GetParaIdx();
    // The append has to come before the deletion, which also takes the last paragraph itself. Both
    // paragraph indices are read beforehand.
    first->Append(*last);
    for (int32_t i = lastIdx; i > firstIdx; --i)
        FParagraphs.Delete(i);
    EnsureParaEnd(first);
}

// Removes the text between two different parts of one paragraph; a range within a single part is
// left untouched here. The indices are updated for the caller: the rest of the last part follows
// directly behind the first, and a removed first part moves FromPartIdx one back, though not below
// 0.
void TMyFormTextParagraph::DeleteRange(int32_t &FromPartIdx,
                                       int32_t FromTextIdx,
                                       int32_t &ToPartIdx,
                                       int32_t ToTextIdx)
{
    if (FromPartIdx < 0 || ToPartIdx >= PartsCount() || FromPartIdx >= ToPartIdx)
        return;
    TMyFormTextPart *first = GetPart(FromPartIdx);
    TMyFormTextPart *last = GetPart(ToPartIdx);
    bool removeFirst = false;
    if (IsPlaceholderPart(first)) {
        removeFirst = FromTextIdx <= 1;
    } else {
        QString head = first->TextString().left(std::max(FromTextIdx - 1, 0));
        // The first part keeps its terminator only if the range starts behind it.
        TMFTTerminator terminator
            = FromTextIdx - 1 > first->CharCount() ? first->Terminator() : mfttNone;
        if (head.endsWith(QLatin1Char(' '))) {
            head.chop(1);
            terminator = mfttSpace;
        }
        first->SetText(head, terminator);
        removeFirst = NoTextLeft(first);
    }
    bool removeLast = false;
    if (IsPlaceholderPart(last)) {
        removeLast = ToTextIdx > 1;
    } else {
        TMFTTerminator terminator = last->Terminator();
        if (ToTextIdx - 1 > last->CharCount() && terminator == mfttSpace)
            terminator = mfttNone;
        last->SetText(last->TextString().mid(std::max(ToTextIdx - 1, 0)), terminator);
        removeLast = NoTextLeft(last);
    }
    // From the back to the front: the last part, those in between, and the first one at the end.
    // With parts 1 and 4, deleting 3 and 2 leaves the rest of part 4 at index 2, which is
    // FromPartIdx + 1.
    if (removeLast && ToPartIdx + 1 < PartsCount())
        FParts.Delete(ToPartIdx);
    for (int32_t i = ToPartIdx - 1; i > FromPartIdx; --i)
        FParts.Delete(i);
    ToPartIdx = FromPartIdx + 1;
    if (removeFirst && PartsCount() > 1) {
        FParts.Delete(FromPartIdx);
        FromPartIdx = std::max(FromPartIdx - 1, 0);
    }
}

// Moves a place to the start of a part, splitting one only if needed. At the end of the last piece
// the next part's start is the same place, so nothing is inserted. After a split the text is
// typeset again, because the new part needs pieces before anyone can resolve places in it.
void TMyFormTextParagraph::InsertBeforePart(int32_t &PartIdx, int32_t &SubPartIdx, int32_t &CharIdx)
{
    TMyFormTextPart *part = GetPart(PartIdx);
    const int32_t lastPiece = part->SubPartsCount() - 1;
    if (SubPartIdx >= lastPiece
        && (lastPiece < 0 || CharIdx >= part->GetSubPart(lastPiece)->CharCount())) {
        ++PartIdx;
        SubPartIdx = 0;
        CharIdx = 0;
        return;
    }
    InsertAfterPart(PartIdx, SubPartIdx, CharIdx);
    SubPartIdx = 0;
    CharIdx = 0;
    FParent->FormatText();
}

// ---- the aggregates applied to the model -------------------------------------------------------

void TMyFormTextPart::SetAttribute(const TMyFormTextAttributes &Attribute)
{
    // Values marked as mixed are passed over, so every part keeps its own. If a range holds sizes
    // 10 and 12, its common size is infinite and neither part is changed, while a definite bold
    // reaches both.
    if (!Attribute.FontName().isEmpty())
        SetFontName(Attribute.FontName());
    if (std::isfinite(Attribute.FontSize()) && Attribute.FontSize() > 0)
        SetFontSize(Attribute.FontSize());
    if (Attribute.Bold() != bsIndefinite)
        SetBold(Attribute.Bold());
    if (Attribute.Italic() != bsIndefinite)
        SetItalic(Attribute.Italic());
    if (Attribute.Uppercase() != bsIndefinite)
        SetUppercase(Attribute.Uppercase() == bsTrue);
    if (Attribute.SmallCaps() != bsIndefinite)
        SetSmallCaps(Attribute.SmallCaps() == bsTrue);
    if (Attribute.UnderWord() != bsIndefinite)
        SetUnderWord(Attribute.UnderWord() == bsTrue);
    if (Attribute.Underline() != mftuDifferent)
        SetUnderline(Attribute.Underline());
    if (Attribute.UnderColor() != TMyFormTextAttributes::NoColor)
        SetUnderColor(Attribute.UnderColor());
    if (Attribute.FontColor() != TMyFormTextAttributes::NoColor)
        SetFontColor(Attribute.FontColor());
    if (Attribute.BackColor() != TMyFormTextAttributes::NoColor)
        SetBackColor(Attribute.BackColor());
}

void TMyFormTextParagraph::SetAttribute(const TMyFormParaAttributes &Attribute)
{
    // btjustHard serves as the marker for mixed justification and is therefore not applied. The
    // numbers are filtered by isfinite in the same way.
    if (Attribute.Justification() != btjustHard)
        SetJustification(Attribute.Justification());
    auto apply = [](float value, auto setter) {
        if (std::isfinite(value))
            setter(value);
    };
    apply(Attribute.MarginTop(), [this](float v) { SetMarginTop(v); });
    apply(Attribute.MarginBottom(), [this](float v) { SetMarginBottom(v); });
    apply(Attribute.IndentFirst(), [this](float v) { SetIndentFirst(v); });
    apply(Attribute.IndentLeft(), [this](float v) { SetIndentLeft(v); });
    apply(Attribute.IndentRight(), [this](float v) { SetIndentRight(v); });
    apply(Attribute.Proportional(), [this](float v) { SetProportional(v); });
    apply(Attribute.MinLineHeight(), [this](float v) { SetMinLineHeight(v); });
    apply(Attribute.Leading(), [this](float v) { SetLeading(v); });
    if (Attribute.LineDistance() != mftldDifferent)
        SetLineDistance(Attribute.LineDistance());
    if (Attribute.BackColor() != TMyFormTextAttributes::NoColor)
        SetBackColor(Attribute.BackColor());
}

// ---- TMyFormTextAttributes ---------------------------------------------------------------------

TMyFormTextAttributes::TMyFormTextAttributes(TMyFormEditRange *Parent)
    : FParent(Parent)
{
}

// While an update is open the setters only store their values, and EndUpdate hands all of them
// over in one change. Without a range the object is a plain set of values.
bool TMyFormTextAttributes::Applies() const
{
    return !FUpdating && FParent;
}

void TMyFormTextAttributes::SetFontName(const QString &Value)
{
    // An empty name is the marker for mixed fonts and is refused, and an unchanged name causes no
    // change to the text and so no undo step. The field is stored before the range is told,
    // because the range reads the values back from the text afterwards.
    if (Value.isEmpty() || Value == FFontName)
        return;
    FFontName = Value;
    if (Applies())
        FParent->SetFontName(Value);
}

void TMyFormTextAttributes::SetFontSize(float Value)
{
    if (!std::isfinite(Value) || Value <= 0 || Value == FFontSize)
        return;
    FFontSize = Value;
    if (Applies())
        FParent->SetFontSize(Value);
}

// bsIndefinite stands for a mixed state and is a result, not an input, so a setter ignores it.
#define OPV_BOOLSTATE_SETTER(Name, Field, RangeSetter)                                             \
    void TMyFormTextAttributes::Name(TBoolState Value)                                             \
    {                                                                                              \
        if (Value == bsIndefinite || Value == Field)                                               \
            return;                                                                                \
        Field = Value;                                                                             \
        if (Applies())                                                                             \
            FParent->RangeSetter(Value);                                                           \
    }
OPV_BOOLSTATE_SETTER(SetBold, FBold, SetFontBold)
OPV_BOOLSTATE_SETTER(SetItalic, FItalic, SetFontItalic)
OPV_BOOLSTATE_SETTER(SetUppercase, FUppercase, SetUppercase)
OPV_BOOLSTATE_SETTER(SetSmallCaps, FSmallCaps, SetSmallcaps)
OPV_BOOLSTATE_SETTER(SetUnderWord, FUnderWord, SetUnderWord)
#undef OPV_BOOLSTATE_SETTER

void TMyFormTextAttributes::SetUnderline(TMyFormTextUnderline Value)
{
    if (Value == mftuDifferent || Value == FUnderline)
        return;
    FUnderline = Value;
    if (Applies())
        FParent->SetUnderline(Value);
}

#define OPV_COLOR_SETTER(Name, Field, RangeSetter)                                                 \
    void TMyFormTextAttributes::Name(uint32_t Value)                                               \
    {                                                                                              \
        if (Value == NoColor || Value == Field)                                                    \
            return;                                                                                \
        Field = Value;                                                                             \
        if (Applies())                                                                             \
            FParent->RangeSetter(Value);                                                           \
    }
OPV_COLOR_SETTER(SetUnderColor, FUnderColor, SetUnderColor)
OPV_COLOR_SETTER(SetFontColor, FFontColor, SetFontColor)
OPV_COLOR_SETTER(SetBackColor, FBackColor, SetBackColor)
#undef OPV_COLOR_SETTER

void TMyFormTextAttributes::EndUpdate()
{
    if (!FUpdating)
        return;
    // The flag is cleared before the range is called. The range reads from this very object while
    // it changes the parts and refills it only when all of them are done.
    FUpdating = false;
    if (FParent)
        FParent->SetTextAttribute(*this);
}

// Starts a new summary from one part, using the values in effect where the part inherits them. A
// null part leaves the old values but still closes an open update.
void TMyFormTextAttributes::SetAttributes(TMyFormTextPart *TextPart)
{
    FUpdating = false;
    if (!TextPart)
        return;
    FFontName = TextPart->AktFontName();
    FFontSize = TextPart->AktFontSize();
    FBold = TextPart->AktBold() ? bsTrue : bsFalse;
    FItalic = TextPart->AktItalic() ? bsTrue : bsFalse;
    FUppercase = TextPart->Uppercase() ? bsTrue : bsFalse;
    FSmallCaps = TextPart->SmallCaps() ? bsTrue : bsFalse;
    FUnderline = TextPart->Underline();
    FUnderWord = TextPart->UnderWord() ? bsTrue : bsFalse;
    FUnderColor = TextPart->UnderColor();
    FFontColor = TextPart->AktFontColor();
    FBackColor = TextPart->BackColor();
}

// Merges one more part into the summary. A mixed state stays mixed, since the marker equals
// neither true nor false and infinity equals no finite size. Merging the same part twice changes
// nothing.
void TMyFormTextAttributes::AddAttributes(TMyFormTextPart *TextPart)
{
    if (!TextPart)
        return;
    auto merge = [](TBoolState &field, bool value) {
        if (field != (value ? bsTrue : bsFalse))
            field = bsIndefinite;
    };
    if (FFontName != TextPart->AktFontName())
        FFontName.clear();
    if (FFontSize != TextPart->AktFontSize())
        FFontSize = Differs;
    merge(FBold, TextPart->AktBold());
    merge(FItalic, TextPart->AktItalic());
    merge(FUppercase, TextPart->Uppercase());
    merge(FSmallCaps, TextPart->SmallCaps());
    merge(FUnderWord, TextPart->UnderWord());
    if (FUnderline != TextPart->Underline())
        FUnderline = mftuDifferent;
    FUnderColor = TextPart->UnderColor();
    FFontColor = TextPart->AktFontColor();
    FBackColor = TextPart->BackColor();
}

void TMyFormTextAttributes::SetDefault()
{
    if (FParent)
        FParent->SetTextDefault();
}

// ---- TMyFormParaAttributes ---------------------------------------------------------------------

TMyFormParaAttributes::TMyFormParaAttributes(TMyFormEditRange *Parent)
    : FParent(Parent)
{
}

// Stores the number and tells the setter whether to pass it on to the range. True implies that
// FParent is set, which the macro below relies on. Zero and negative values are accepted here.
bool TMyFormParaAttributes::SetSingle(float &Field, float Value)
{
    if (!std::isfinite(Value) || Value == Field)
        return false;
    Field = Value;
    return !FUpdating && FParent;
}

void TMyFormParaAttributes::SetJustification(TBTJustification Value)
{
    if (Value == btjustHard || Value == FJustification)
        return;
    FJustification = Value;
    if (!FUpdating && FParent)
        FParent->SetJustification(Value);
}

// The range's method has the same name as the setter, so a renamed one must change in both
// classes.
#define OPV_SINGLE_SETTER(Name, Field)                                                             \
    void TMyFormParaAttributes::Name(float Value)                                                  \
    {                                                                                              \
        if (SetSingle(Field, Value))                                                               \
            FParent->Name(Value);                                                                  \
    }
OPV_SINGLE_SETTER(SetMarginTop, FMarginTop)
OPV_SINGLE_SETTER(SetMarginBottom, FMarginBottom)
OPV_SINGLE_SETTER(SetIndentFirst, FIndentFirst)
OPV_SINGLE_SETTER(SetIndentLeft, FIndentLeft)
OPV_SINGLE_SETTER(SetIndentRight, FIndentRight)
OPV_SINGLE_SETTER(SetProportional, FProportional)
OPV_SINGLE_SETTER(SetMinLineHeight, FMinLineHeight)
OPV_SINGLE_SETTER(SetLeading, FLeading)
#undef OPV_SINGLE_SETTER

void TMyFormParaAttributes::SetLineDistance(TMyFormTextLineDistance Value)
{
    if (Value == mftldDifferent || Value == FLineDistance)
        return;
    FLineDistance = Value;
    if (!FUpdating && FParent)
        FParent->SetLineDistance(Value);
}

void TMyFormParaAttributes::SetBackColor(uint32_t Value)
{
    if (Value == TMyFormTextAttributes::NoColor || Value == FBackColor)
        return;
    FBackColor = Value;
    if (!FUpdating && FParent)
        FParent->SetParaBackColor(Value);
}

void TMyFormParaAttributes::EndUpdate()
{
    // As with the text attributes, a call without an open update does nothing, which prevents a
    // needless change and undo step.
    if (!FUpdating)
        return;
    FUpdating = false;
    if (FParent)
        FParent->SetParaAttribute(*this);
}

void TMyFormParaAttributes::SetAttributes(TMyFormTextParagraph *Para)
{
    FUpdating = false;
    if (!Para)
        return;
    FJustification = Para->Justification();
    FMarginTop = Para->MarginTop();
    FMarginBottom = Para->MarginBottom();
    FIndentFirst = Para->IndentFirst();
    FIndentLeft = Para->IndentLeft();
    FIndentRight = Para->IndentRight();
    FLineDistance = Para->LineDistance();
    FProportional = Para->Proportional();
    FMinLineHeight = Para->MinLineHeight();
    FLeading = Para->Leading();
    FBackColor = Para->BackColor();
}

void TMyFormParaAttributes::AddAttributes(TMyFormTextParagraph *Para)
{
    if (!Para)
        return;
    // Once a field holds infinity it differs from every finite value that follows, so it remains
    // marked as mixed.
    auto merge = [](float &field, float value) {
        if (field != value)
            field = Differs;
    };
    if (FJustification != Para->Justification())
        FJustification = btjustHard;
    merge(FMarginTop, Para->MarginTop());
    merge(FMarginBottom, Para->MarginBottom());
    merge(FIndentFirst, Para->IndentFirst());
    merge(FIndentLeft, Para->IndentLeft());
    merge(FIndentRight, Para->IndentRight());
    merge(FProportional, Para->Proportional());
    merge(FMinLineHeight, Para->MinLineHeight());
    merge(FLeading, Para->Leading());
    if (FLineDistance != Para->LineDistance())
        FLineDistance = mftldDifferent;
    if (FBackColor != Para->BackColor())
        FBackColor = TMyFormTextAttributes::NoColor;
}

// ---- TMyFormTextClipRange ----------------------------------------------------------------------

TMyFormTextClipRange::TMyFormTextClipRange() = default;
TMyFormTextClipRange::~TMyFormTextClipRange() = default;
TMyFormTextClipRange::TMyFormTextClipRange(TMyFormTextClipRange &&) noexcept = default;
TMyFormTextClipRange &TMyFormTextClipRange::operator=(TMyFormTextClipRange &&) noexcept = default;

namespace {

// The request text of a placeholder is added to its length, so that long requests use up the
// character limit as well.
int64_t CountedChars(const TMyFormTextPart &Part)
{
    int64_t count = Part.GetTextLength();
    if (const auto *placeholder = dynamic_cast<const TMyFormTextPlaceholder *>(&Part))
        count += placeholder->Request().size();
    return count;
}

// Accepts only terminators that belong to stored text: none, space and return for plain parts,
// mfttVarBreak for placeholders, and a paragraph end on a plain part where the caller allows it.
// Breaks that typesetting creates, such as mfttLinefeed, are refused with EReadError.
void CheckPartTerminator(const TMyFormTextPart &Part, bool MayEndParagraph)
{
    const TMFTTerminator terminator = Part.Terminator();
    const bool placeholder = IsPlaceholderPart(&Part);
    bool sound = false;
    switch (terminator) {
    case mfttNone:
    case mfttSpace:
    case mfttReturn:
        sound = !placeholder;
        break;
    case mfttVarBreak:
        sound = placeholder;
        break;
    case mfttParaEnd:
        sound = MayEndParagraph && !placeholder;
        break;
    default:
        break;
    }
    if (!sound)
        throw EReadError(QStringLiteral("Ungültiges Textende in der Zwischenablage"));
}

// The sum runs over the whole range, not over a single part. Exactly MaxInsertedChars is still
// accepted; one more throws.
void CountRange(TMyFormTextClipRange &Range, int64_t Chars)
{
    Range.CharCount += Chars;
    if (Range.CharCount > MaxInsertedChars)
        throw EReadError(
            QStringLiteral("Der Text in der Zwischenablage ist zu lang (mehr als %1 Zeichen)")
                .arg(MaxInsertedChars));
}

void CountParagraph(TMyFormTextClipRange &Range, const TMyFormTextParagraph &Para, int64_t &Records)
{
    for (int32_t i = 0; i < Para.PartsCount(); ++i)
        CountRange(Range, CountedChars(*Para.GetPart(i)));
    // A paragraph counts as one record besides its parts, so one with three parts adds four and
    // empty paragraphs cannot escape the limit.
    Records += 1 + Para.PartsCount();
    if (Records > MaxClipRecords)
        throw EReadError(QStringLiteral("Zu viele Absätze in der Zwischenablage"));
}

} // namespace

// Reads what WriteRange has written and gives all or nothing: Range is replaced only after every
// check has passed, and on failure it stays as it was, with the reason in Error if that is given.
// Each list of records is a sequence of true and a record, closed by false.
bool ReadFormTextClipRange(const QByteArray &Bytes,
                           TMyFormText *Owner,
                           TMyFormTextClipRange &Range,
                           QString *Error)
{
    TMyFormTextClipRange read;
    try {
        TMemoryStream stream;
        stream.write(Bytes);
        stream.seek(0);
        TReader reader(stream, ClipBufferSize);
        read.OverParts = reader.ReadBoolean();
        // The parts of the first paragraph hang on a paragraph of their own until inserted.
        auto holder = std::make_unique<TMyFormTextParagraph>(Owner, nullptr, false);
        int64_t records = 0;
        while (reader.ReadBoolean()) {
            // Counted before the record is read, so the one beyond the limit is not built at all.
            if (++records > MaxClipRecords)
                throw EReadError(QStringLiteral("Zu viele Textteile in der Zwischenablage"));
            auto part = TMyFormTextPart::ReadRecord(reader, holder.get(), FormTextStreamVersion);
            CountRange(read, CountedChars(*part));
            read.Parts.push_back(std::move(part));
        }
        if (read.OverParts) {
            read.OverParas = reader.ReadBoolean();
            if (read.OverParas) {
                while (reader.ReadBoolean()) {
                    auto para = TMyFormTextParagraph::ReadRecord(reader, Owner,
                                                                 FormTextStreamVersion, true);
                    CountParagraph(read, *para, records);
                    read.Paras.push_back(std::move(para));
                }
                if (reader.ReadBoolean()) {
                    read.LastPara = TMyFormTextParagraph::ReadRecord(reader, Owner,
                                                                     FormTextStreamVersion, false);
                    CountParagraph(read, *read.LastPara, records);
                    // The text behind the caret is appended to this paragraph on insertion, so
                    // none of its parts may end it already.
                    for (int32_t i = 0; i < read.LastPara->PartsCount(); ++i)
                        CheckPartTerminator(*read.LastPara->GetPart(i), false);
                }
            }
        }
        // Checked after the whole stream was read, because only the last of these parts may end
        // the paragraph, and only if the range goes on into another one.
        for (size_t i = 0; i < read.Parts.size(); ++i)
            CheckPartTerminator(*read.Parts[i], read.OverParas && i + 1 == read.Parts.size());
        // The parts must let go of the holder before it is deleted, or they would point to a
        // paragraph that no longer exists.
        for (auto &part : read.Parts)
            part->SetParent(nullptr);
        holder.reset();
    } catch (const Exception &error) {
        if (Error)
            *Error = error.Message();
        return false;
    }
    Range = std::move(read);
    return true;
}

// ---- TMyFormEditRange --------------------------------------------------------------------------

TMyFormEditRange::TMyFormEditRange(TMyFormText *FormText)
    : FFormText(FormText)
    , FStartPos(std::make_unique<TMyFormTextPos>(FormText))
    , FEndPos(std::make_unique<TMyFormTextPos>(FormText))
    , FTextAttributes(std::make_unique<TMyFormTextAttributes>(this))
    , FParaAttributes(std::make_unique<TMyFormParaAttributes>(this))
    , FMarkedArea(std::make_unique<TGPRegion>())
{
    // A new GDI+ region is infinite, so without this the whole plane would count as marked.
    FMarkedArea->MakeEmpty();
}

TMyFormEditRange::~TMyFormEditRange() = default;

const TMyFormTextPos &TMyFormEditRange::GetFromPos() const
{
    // The start stays where marking began and the end follows the caret, possibly to a place in
    // front of it. The order is worked out at each call, so the reference stays right only until
    // one of the positions moves.
    return FEndPos->IsLessThen(*FStartPos) ? *FEndPos : *FStartPos;
}

const TMyFormTextPos &TMyFormEditRange::GetToPos() const
{
    return FEndPos->IsLessThen(*FStartPos) ? *FStartPos : *FEndPos;
}

bool TMyFormEditRange::IsEmpty() const
{
    return FStartPos->IsEqual(*FEndPos);
}

// Collapses the range to one place. Marking then goes on through SetEndPos, which leaves the start
// alone.
void TMyFormEditRange::SetStartPos(const TMyFormTextPos &CaretPos)
{
    FStartPos->MoveToPos(CaretPos);
    FEndPos->MoveToPos(CaretPos);
    FStartPos->UpdateCurrentPos();
    FEndPos->UpdateCurrentPos();
    UpdateRange();
}

void TMyFormEditRange::SetEndPos(const TMyFormTextPos &CaretPos)
{
    FEndPos->MoveToPos(CaretPos);
    FEndPos->UpdateCurrentPos();
    UpdateRange();
}

void TMyFormEditRange::AddMarkedRect(const TGPRectF &Rect)
{
    if (Rect.Width > 0 && Rect.Height > 0)
        FMarkedArea->Union(Rect);
}

void TMyFormEditRange::MarkParts(TMyFormTextParagraph *Para, int32_t First, int32_t Last)
{
    // Both bounds are clipped, so a place behind the last part does no harm.
    for (int32_t i = std::max(First, 0); i <= Last && i < Para->PartsCount(); ++i)
        FTextAttributes->AddAttributes(Para->GetPart(i));
}

void TMyFormEditRange::MarkParas(int32_t First, int32_t Last)
{
    for (int32_t i = First; i <= Last; ++i) {
        TMyFormTextParagraph *para = FFormText->GetPara(i);
        FParaAttributes->AddAttributes(para);
        MarkParts(para, 0, para->PartsCount() - 1);
    }
}

namespace {

// Where a place is drawn: its line in the paragraph and its x.
struct TShownPlace
{
    // Stays -1 when the place has no piece to be drawn at; UpdateRange then leaves the highlight
    // empty.
    int32_t Line = -1;
    float X = 0;
};

TShownPlace ShownStart(const TPlace &Place)
{
    TShownPlace shown;
    TMyFormTextPart *part = Place.Part();
    if (!part || Place.SubPartIdx >= part->SubPartsCount())
        return shown;
    const TMyFormTextSubPart *piece = part->GetSubPart(Place.SubPartIdx);
    // For "ab" with a space, index 2 lies before the space and stays on this piece, while index 3
    // lies behind it and belongs to the next one, which may be on another line. Without a next
    // piece the place stays where it is.
    int32_t ch = Place.CharIdx;
    // Behind a piece's last character and terminator the place starts the next piece.
    if (ch >= piece->GetTextLength() && ch > piece->CharCount()
        && piece->Terminator() != mfttParaEnd) {
        const int32_t next = Place.SubPartIdx + 1;
        if (next < part->SubPartsCount()) {
            piece = part->GetSubPart(next);
            ch = 0;
        } else if (Place.PartIdx + 1 < Place.Para->PartsCount()
                   && Place.Para->GetPart(Place.PartIdx + 1)->SubPartsCount() > 0) {
            piece = Place.Para->GetPart(Place.PartIdx + 1)->GetSubPart(0);
            ch = 0;
        }
    }
    shown.Line = Place.Para->Lines().GetLineOfSubPart(piece);
    shown.X = piece->StartPos(ch).X;
    return shown;
}

TShownPlace ShownEnd(const TPlace &Place)
{
    TShownPlace shown;
    TMyFormTextPart *part = Place.Part();
    if (!part || Place.SubPartIdx >= part->SubPartsCount())
        return shown;
    const TMyFormTextSubPart *piece = part->GetSubPart(Place.SubPartIdx);
    shown.Line = Place.Para->Lines().GetLineOfSubPart(piece);
    // Measured at the end of the character before the place, so the highlight closes on the line
    // of the last marked character and does not jump to the start of the next line.
    shown.X = piece->EndPos(Place.CharIdx - 1).X;
    return shown;
}

TGPRectF LineBand(const TMyFormTextParagraph *Para, int32_t Line)
{
    const TMyFormTextLine *line = Para->Lines().GetLine(Line);
    const TGPRectF rect = line->LineRect();
    float height = rect.Height;
    // The height comes from the line's first piece; a line without pieces falls back to its own
    // rectangle.
    if (!line->SubParts().empty())
        height = line->SubParts().front()->FullLineHeight();
    return {rect.X, rect.Y, rect.Width, height};
}

} // namespace

// Recomputes the common values and the highlight from scratch. The lines must be typeset and both
// positions updated beforehand, as RefreshRange does, because everything here is looked up in the
// current pieces.
void TMyFormEditRange::UpdateRange()
{
    FMarkedArea->MakeEmpty();
    if (!FStartPos->Paragraph())
        return;
    FParaAttributes->SetAttributes(FStartPos->Paragraph());
    const TPlace anchor = PlaceOf(*FStartPos, true);
    // The summary starts with the part at the start position. An empty range leaves it at that, so
    // it then shows the values at the caret.
    FTextAttributes->SetAttributes(anchor.Part());
    if (IsEmpty())
        return;
    const TPlace from = PlaceOf(GetFromPos(), true);
    const TPlace to = PlaceOf(GetToPos(), false);
    if (!from.Para || !to.Para)
        return;
    const int32_t firstPara = GetFromPos().ParaIdx();
    const int32_t lastPara = GetToPos().ParaIdx();
    // The aggregates.
    if (firstPara == lastPara) {
        MarkParts(from.Para, from.PartIdx, to.PartIdx);
    } else {
        MarkParts(from.Para, from.PartIdx, from.Para->PartsCount() - 1);
        if (lastPara - firstPara > 1)
            MarkParas(firstPara + 1, lastPara - 1);
        MarkParts(to.Para, 0, to.PartIdx);
        FParaAttributes->AddAttributes(to.Para);
    }
    // The highlight: the first line from the start to the right margin, whole lines between,
    // the last line from the left margin to the end.
    const float boxLeft = FFormText->OutRect().X;
    const float boxRight = boxLeft + FFormText->OutRect().Width;
    const TShownPlace start = ShownStart(from);
    const TShownPlace end = ShownEnd(to);
    if (start.Line < 0 || end.Line < 0)
        return;
    for (int32_t p = firstPara; p <= lastPara; ++p) {
        const TMyFormTextParagraph *para = FFormText->GetPara(p);
        const int32_t firstLine = p == firstPara ? start.Line : 0;
        const int32_t lastLine = p == lastPara ? end.Line : para->Lines().Count() - 1;
        for (int32_t l = firstLine; l <= lastLine; ++l) {
            const TGPRectF band = LineBand(para, l);
            const float left = (p == firstPara && l == start.Line) ? start.X : boxLeft;
            const float right = (p == lastPara && l == end.Line) ? end.X : boxRight;
            AddMarkedRect({left, band.Y, right - left, band.Height});
        }
    }
}

void TMyFormEditRange::DrawRange(TMyGraphics *Graphics)
{
    if (IsEmpty() || !Graphics)
        return;
    TGPSolidBrush brush(MarkFill);
    Graphics->FillRegion(&brush, FMarkedArea.get());
    TGPPen pen(MarkFrame, 1.0f);
    DrawRegionOutline(*Graphics, pen, *FMarkedArea);
}

bool TMyFormEditRange::IsClicked(int32_t MouseX, int32_t MouseY) const
{
    if (IsEmpty())
        return false;
    // The region is kept in tenths of a millimetre like the layout, so the mouse position is
    // converted first.
    return FMarkedArea->IsVisible(PixelsToTenthMM(float(MouseX)), PixelsToTenthMM(float(MouseY)));
}

QString TMyFormEditRange::GetSelText()
{
    return IsEmpty() ? QString() : GetRangeText();
}

void TMyFormEditRange::SetSelText(const QString &Value)
{
    if (FCaretPos)
        FCaretPos->InsertText(Value);
}

// Builds the plain text from the rest of the first part, the whole parts between and the head of
// the last part. A placeholder cannot be cut, so it appears whole or not at all.
QString TMyFormEditRange::GetRangeText()
{
    if (IsEmpty())
        return {};
    const TPlace from = PlaceOf(GetFromPos(), true);
    const TPlace to = PlaceOf(GetToPos(), false);
    if (!from.Para || !to.Para)
        return {};
    const int32_t s = TextIndexOf(from);
    const int32_t e = TextIndexOf(to);
    QString text;
    if (from.Para == to.Para && from.PartIdx == to.PartIdx) {
        const TMyFormTextPart *part = from.Part();
        if (IsPlaceholderPart(part))
            return part->AsString();
        // With "Haus" and a space, s = 2 and e = 6 take four characters from the second one on,
        // which gives "aus" and the space.
        text = CountedText(part).mid(s - 1, e - s);
        if (e - 1 > part->CharCount()
            && (part->Terminator() == mfttReturn || part->Terminator() == mfttParaEnd))
            text += QStringLiteral("\r\n");
        return text;
    }
    auto whole = [](const TMyFormTextPart *part) {
        return IsPlaceholderPart(part) ? part->AsString() : part->GetText();
    };
    auto head = [](const TMyFormTextPart *part, int32_t index) {
        return IsPlaceholderPart(part) ? (index > 1 ? part->AsString() : QString())
                                       : CountedText(part).left(index - 1);
    };
    const TMyFormTextPart *first = from.Part();
    // A start behind the first part's last counted character contributes nothing from it.
    if (s <= first->GetTextLength())
        text += IsPlaceholderPart(first) ? first->AsString() : first->GetText().mid(s - 1);
    const int32_t firstPara = GetFromPos().ParaIdx();
    const int32_t lastPara = GetToPos().ParaIdx();
    if (firstPara == lastPara) {
        for (int32_t i = from.PartIdx + 1; i < to.PartIdx; ++i)
            text += whole(from.Para->GetPart(i));
    } else {
        for (int32_t i = from.PartIdx + 1; i < from.Para->PartsCount(); ++i)
            text += whole(from.Para->GetPart(i));
        for (int32_t p = firstPara + 1; p < lastPara; ++p) {
            const TMyFormTextParagraph *para = FFormText->GetPara(p);
            for (int32_t i = 0; i < para->PartsCount(); ++i)
                text += whole(para->GetPart(i));
        }
        for (int32_t i = 0; i < to.PartIdx; ++i)
            text += whole(to.Para->GetPart(i));
    }
    text += head(to.Part(), e);
    return text;
}

// Writes the stream that ReadFormTextClipRange reads, so any change in the order of the flags must
// be made in both. The range must not be empty, because both places are used without a test;
// RangeStream takes care of that.
void TMyFormEditRange::WriteRange(TWriter &Writer)
{
    const TPlace from = PlaceOf(GetFromPos(), true);
    const TPlace to = PlaceOf(GetToPos(), false);
    const int32_t s = TextIndexOf(from);
    const int32_t e = TextIndexOf(to);
    const TMyFormTextPart *first = from.Part();
    const TMyFormTextPart *last = to.Part();
    QString text;
    TMFTTerminator terminator;
    if (from.Para == to.Para && from.PartIdx == to.PartIdx) {
        // False means that the range lies within one part. One part record and a closing false
        // follow.
        Writer.WriteBoolean(false);
        if (IsPlaceholderPart(first)) {
            first->Write(Writer);
        } else {
            text = first->TextString().mid(s - 1, std::max(e - s, 0));
            terminator = mfttNone;
            if (e - 1 > first->CharCount() && first->Terminator() == mfttSpace)
                terminator = mfttSpace;
            first->Write(Writer, text, terminator);
        }
        Writer.WriteBoolean(false);
        return;
    }
    Writer.WriteBoolean(true);
    // The first part is written from s on with its own terminator, which may be the paragraph's
    // end. A start behind its text writes no record.
    auto writeStart = [&] {
        if (s > first->GetTextLength())
            return;
        if (IsPlaceholderPart(first))
            first->Write(Writer);
        else
            first->Write(Writer, first->TextString().mid(s - 1), first->Terminator());
    };
    auto writeEnd = [&] {
        if (IsPlaceholderPart(last)) {
            if (e > 1)
                last->Write(Writer);
            return;
        }
        // HeadOf hands on a space at most, which fits the reader's rule that the last paragraph's
        // parts must not end it.
        HeadOf(last, e, text, terminator);
        last->Write(Writer, text, terminator);
    };
    writeStart();
    const int32_t firstPara = GetFromPos().ParaIdx();
    const int32_t lastPara = GetToPos().ParaIdx();
    if (firstPara == lastPara) {
        for (int32_t i = from.PartIdx + 1; i < to.PartIdx; ++i)
            from.Para->GetPart(i)->Write(Writer);
        writeEnd();
        // The first false closes the list of parts, the second says that no further paragraph
        // follows.
        Writer.WriteBoolean(false);
        Writer.WriteBoolean(false);
        return;
    }
    for (int32_t i = from.PartIdx + 1; i < from.Para->PartsCount(); ++i)
        from.Para->GetPart(i)->Write(Writer);
    // Closes the first paragraph's parts and announces more paragraphs. The whole ones between
    // come next, closed by a false, and then the last paragraph's attributes with its parts up to
    // the end.
    Writer.WriteBoolean(false);
    Writer.WriteBoolean(true);
    for (int32_t p = firstPara + 1; p < lastPara; ++p)
        FFormText->GetPara(p)->Write(Writer);
    Writer.WriteBoolean(false);
    to.Para->WriteAttributes(Writer);
    for (int32_t i = 0; i < to.PartIdx; ++i)
        to.Para->GetPart(i)->Write(Writer);
    writeEnd();
    Writer.WriteBoolean(false);
}

QByteArray TMyFormEditRange::RangeStream()
{
    if (IsEmpty())
        return {};
    TMemoryStream stream;
    {
        // The block ends the writer's life before the bytes are taken, because it writes through a
        // buffer.
        TWriter writer(stream, ClipBufferSize);
        WriteRange(writer);
    }
    return stream.data();
}

// Offers the range as plain text for other programs and as a record stream that keeps the
// attributes. The clipboard takes ownership of the data object.
void TMyFormEditRange::CopyToClipboard()
{
    auto *data = new QMimeData;
    data->setText(GetRangeText());
    data->setData(FormTextMimeType(), RangeStream());
    QGuiApplication::clipboard()->setMimeData(data);
}

void TMyFormEditRange::CutToClipboard()
{
    // Copying has to come first, since the deletion collapses the range. Without a caret nothing
    // is deleted.
    CopyToClipboard();
    if (IsEmpty() || !FCaretPos)
        return;
    DeleteRange();
    FCaretPos->SetUpdateMode();
    FCaretPos->UpdateCurrentPos();
    FCaretPos->DoRedraw();
    FCaretPos->Change(false);
}

void TMyFormEditRange::PasteFromClipboard()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !FCaretPos)
        return;
    const bool own = data->hasFormat(FormTextMimeType());
    // The own format is preferred because it keeps the attributes. PasteRangeStream does its own
    // undo step and redrawing, so nothing is left to do here.
    if (own) {
        PasteRangeStream(data->data(FormTextMimeType()));
        return;
    }
    if (!data->hasText())
        return;
    // The undo state is taken before the marked text is removed, so that it still contains that
    // text.
    FCaretPos->UndoStack().UndoComplete();
    if (!IsEmpty())
        FCaretPos->DeleteChar(FCaretPos->PartIdx(), FCaretPos->SubPartIdx(), FCaretPos->CharIdx());
    InsertPlainText(data->text());
    FCaretPos->SetUpdateMode();
    FCaretPos->UpdateCurrentPos();
    FCaretPos->DoRedraw();
    FCaretPos->Change(false);
}

namespace {

// Splits the caret's part at the caret so a range can go in front of a part; the index of the
// part the caret then starts.
int32_t OpenAtCaret(TMyFormCaretPos &Caret)
{
    // Three cases: behind a part the next index is taken, at the very start of a part its own, and
    // inside a part it is split. The result can equal the number of parts when the caret stands
    // behind the last one.
    Caret.UpdateCurrentPos();
    TMyFormTextParagraph *para = Caret.Paragraph();
    int32_t p, s, c;
    Caret.GetPartPos(p, s, false, c);
    if (Caret.IsBehindPart(p, s, c)) {
        ++p;
    } else if (s != 0 || c != 0) {
        para->InsertAfterPart(p, s, c);
    }
    Caret.SetCharCount(CharsBefore(para, p));
    Caret.ResetCaretWidth();
    return p;
}

} // namespace

bool TMyFormEditRange::PasteRangeStream(const QByteArray &Bytes)
{
    if (!FCaretPos)
        return false;
    FCaretPos->UpdateCurrentPos();
    if (!FCaretPos->Paragraph())
        return false;
    // The stream is read and checked before the undo state is taken and the marked text is
    // removed, so unreadable data leaves the text as it is.
    TMyFormTextClipRange range;
    if (!ReadFormTextClipRange(Bytes, FFormText, range))
        return false;
    FCaretPos->UndoStack().UndoComplete();
    if (!IsEmpty())
        FCaretPos->DeleteChar(FCaretPos->PartIdx(), FCaretPos->SubPartIdx(), FCaretPos->CharIdx());
    InsertClipRange(range);
    FCaretPos->SetUpdateMode();
    FCaretPos->UpdateCurrentPos();
    FCaretPos->DoRedraw();
    FCaretPos->Change(false);
    return true;
}

// Takes the parts and paragraphs out of Range and hands them over to the text, so Range cannot be
// inserted twice. Afterwards the caret stands behind what was inserted and the selection is empty.
void TMyFormEditRange::InsertClipRange(TMyFormTextClipRange &Range)
{
    TMyFormCaretPos &caret = *FCaretPos;
    int32_t index = OpenAtCaret(caret);
    TMyFormTextParagraph *para = caret.Paragraph();
    for (auto &part : Range.Parts) {
        part->SetParent(para);
        para->Parts().Insert(index++, part.release());
    }
    if (!Range.OverParas) {
        // The place is kept as a number of characters, because ReduceTextParts may change the
        // number of parts and with it the index.
        const int32_t chars = CharsBefore(para, index);
        para->ReduceTextParts();
        FFormText->FormatText();
        caret.SetCharCount(chars);
        caret.SetNextPart(true);
    } else {
        // The text behind the caret continues the last pasted paragraph.
        std::vector<TMyFormTextPart *> tail;
        // Taken off from the back and put in front, which keeps the order: with A B C D and index
        // 2, first D and then C is removed and the tail reads C, D. The paragraph then needs a new
        // end.
        while (para->PartsCount() > index)
            tail.insert(tail.begin(), para->Parts().Remove(para->PartsCount() - 1));
        EnsureParaEnd(para);
        para->ReduceTextParts();
        int32_t paraIdx = para->GetParaIdx();
        for (auto &middle : Range.Paras) {
            middle->SetParent(FFormText);
            FFormText->Paragraphs().Insert(++paraIdx, middle.release());
        }
        TMyFormTextParagraph *last
            = Range.LastPara ? Range.LastPara.release() : new TMyFormTextParagraph(*para);
        last->SetParent(FFormText);
        FFormText->Paragraphs().Insert(++paraIdx, last);
        // Counted before the tail is added, so the caret ends up between the pasted text and the
        // text that was behind it.
        const int32_t chars = last->CharCount();
        for (TMyFormTextPart *part : tail) {
            part->SetParent(last);
            last->Parts().Add(part);
        }
        EnsureParaEnd(last);
        last->ReduceTextParts();
        FFormText->FormatText();
        // The paragraph is set and resolved before the character count, which refers to that
        // paragraph.
        caret.SetParaIdx(paraIdx);
        caret.UpdateCurrentPos();
        caret.SetCharCount(chars);
        caret.SetNextPart(false);
    }
    caret.UpdateCurrentPos();
    SetStartPos(caret);
}

void TMyFormEditRange::InsertPlainText(const QString &Text)
{
    if (!FCaretPos || !FCaretPos->Paragraph())
        return;
    TMyFormCaretPos &caret = *FCaretPos;
    int32_t index = OpenAtCaret(caret);
    TMyFormTextParagraph *para = caret.Paragraph();
    // The characters need a plain part to go into. If the caret stands before a placeholder or
    // behind the last part, an empty one with the attributes of its neighbour is put there.
    if (index >= para->PartsCount() || IsPlaceholderPart(para->GetPart(index))) {
        const TMyFormTextPart &source = *para->GetPart(std::min(index, para->PartsCount() - 1));
        auto *plain = new TMyFormTextPart(para, mfttNone);
        plain->CopyAttributesFrom(source);
        plain->SetTerminator(mfttNone);
        para->Parts().Insert(index, plain);
    }
    const QString capped = Text.left(MaxInsertedChars);
    int32_t position = 0; // characters of the current part before the running place
    QString run;
    // Collected characters are written in one go and not one by one. With "Haus", position 2 and
    // "xy" collected, the part becomes "Haxyus" and position 4.
    auto flush = [&] {
        if (run.isEmpty())
            return;
        TMyFormTextPart *part = para->GetPart(index);
        const QString &text = part->TextString();
        part->SetText(text.left(position) + run + text.mid(position), part->Terminator());
        position += int32_t(run.size());
        run.clear();
    };
    for (qsizetype i = 0; i < capped.size(); ++i) {
        const QChar ch = capped[i];
        // A CR and LF pair makes one paragraph break, not two. A CR or an LF on its own makes one
        // each.
        if (ch == QLatin1Char('\n') && i > 0 && capped[i - 1] == QLatin1Char('\r'))
            continue;
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n')) {
            run += ch;
            continue;
        }
        flush();
        // A new paragraph from the running place on.
        TMyFormTextPart *part = para->GetPart(index);
        auto *fresh = new TMyFormTextParagraph(*para);
        auto *second = new TMyFormTextPart(fresh, mfttNone);
        second->CopyAttributesFrom(*part);
        // The rest must be copied to the new part before the old one is shortened in the next
        // step. "Haus" at position 2 becomes "Ha" with the paragraph's end and "us" in the new
        // paragraph.
        second->SetText(part->TextString().mid(position), part->Terminator());
        part->SetText(part->TextString().left(position), mfttParaEnd);
        fresh->Parts().Add(second);
        // Removing at the same index again and again moves the following parts over in their
        // order.
        while (para->PartsCount() > index + 1) {
            TMyFormTextPart *moved = para->Parts().Remove(index + 1);
            moved->SetParent(fresh);
            fresh->Parts().Add(moved);
        }
        EnsureParaEnd(para);
        EnsureParaEnd(fresh);
        FFormText->Paragraphs().Insert(para->GetParaIdx() + 1, fresh);
        // The remaining text goes on at the start of the new paragraph, in front of the part that
        // was split off.
        para = fresh;
        index = 0;
        position = 0;
    }
    flush();
    const int32_t chars = CharsBefore(para, index) + position;
    para->ReduceTextParts();
    FFormText->FormatText();
    caret.SetParaIdx(para->GetParaIdx());
    caret.UpdateCurrentPos();
    caret.SetCharCount(chars);
    caret.SetNextPart(false);
    SetStartPos(caret);
}

void TMyFormEditRange::DeleteRange()
{
    if (IsEmpty())
        return;
    if (FCaretPos)
        FCaretPos->UndoStack().UndoComplete();
    // Works on copies, because the range's own positions follow the caret while fromPos is needed
    // after the deletion. The text before it is unchanged, so it still names the right place.
    TMyFormTextPos fromPos(FFormText);
    fromPos.MoveToPos(GetFromPos());
    TMyFormTextPos toPos(FFormText);
    toPos.MoveToPos(GetToPos());
    fromPos.UpdateCurrentPos();
    toPos.UpdateCurrentPos();
    TPlace from = PlaceOf(fromPos, true);
    TPlace to = PlaceOf(toPos, false);
    if (from.Para == to.Para) {
        TMyFormTextParagraph *para = from.Para;
        const int32_t s = TextIndexOf(from);
        const int32_t e = TextIndexOf(to);
        if (from.PartIdx == to.PartIdx) {
            TMyFormTextPart *part = from.Part();
            if (IsPlaceholderPart(part)) {
                // A placeholder that is the paragraph's only part is left alone, and an emptied
                // plain part at the end stays as well, so the paragraph keeps a part.
                if (para->PartsCount() > 1)
                    para->Parts().Delete(from.PartIdx);
            } else {
                part->DeleteChars(s, e);
                if (NoTextLeft(part) && from.PartIdx + 1 < para->PartsCount())
                    para->Parts().Delete(from.PartIdx);
            }
        } else if (from.PartIdx < to.PartIdx) {
            int32_t fromIdx = from.PartIdx;
            int32_t toIdx = to.PartIdx;
            para->DeleteRange(fromIdx, s, toIdx, e);
        }
        EnsureParaEnd(para);
        para->ReduceTextParts();
    } else {
        FFormText->DeleteRange(fromPos, toPos);
        from.Para->ReduceTextParts();
    }
    // The text must be typeset before the caret is placed, since its position is resolved against
    // the new pieces.
    FFormText->FormatText();
    if (FCaretPos) {
        FCaretPos->MoveToPos(fromPos);
        FCaretPos->UpdateCurrentPos();
        FCaretPos->SetUpdateMode();
        SetStartPos(*FCaretPos);
    } else {
        SetStartPos(fromPos);
    }
}

// ---- attribute changes -------------------------------------------------------------------------

void TMyFormEditRange::SelectParts()
{
    FSelParts.clear();
    if (IsEmpty())
        return;
    TPlace from = PlaceOf(GetFromPos(), true);
    // If the range starts inside a part, that part is split so that the marked text begins a part
    // of its own.
    if (from.SubPartIdx != 0 || from.CharIdx != 0)
        from.Para->InsertBeforePart(from.PartIdx, from.SubPartIdx, from.CharIdx);
    // Resolved only now, because the split at the start may have shifted the indices of the end.
    const TPlace to = PlaceOf(GetToPos(), false);
    const int32_t firstPara = GetFromPos().ParaIdx();
    const int32_t lastPara = GetToPos().ParaIdx();
    if (firstPara == lastPara) {
        for (int32_t i = from.PartIdx; i <= to.PartIdx; ++i)
            FSelParts.append(from.Para->GetPart(i));
    } else {
        for (int32_t i = from.PartIdx; i < from.Para->PartsCount(); ++i)
            FSelParts.append(from.Para->GetPart(i));
        for (int32_t p = firstPara + 1; p < lastPara; ++p) {
            TMyFormTextParagraph *para = FFormText->GetPara(p);
            for (int32_t i = 0; i < para->PartsCount(); ++i)
                FSelParts.append(para->GetPart(i));
        }
        for (int32_t i = 0; i <= to.PartIdx; ++i)
            FSelParts.append(to.Para->GetPart(i));
    }
    // The part at the end is split after it was collected: the text behind the range goes to a new
    // part, and the collected one keeps just the marked text.
    TMyFormTextPart *endPart = to.Part();
    const int32_t lastPiece = endPart->SubPartsCount() - 1;
    const bool inside = to.SubPartIdx < lastPiece
        || (lastPiece >= 0 && to.CharIdx < endPart->GetSubPart(lastPiece)->GetTextLength());
    if (inside && !IsPlaceholderPart(endPart)) {
        int32_t p = to.PartIdx;
        to.Para->InsertAfterPart(p, to.SubPartIdx, to.CharIdx);
    }
}

void TMyFormEditRange::SelectWord()
{
    FSelParts.clear();
    if (!FCaretPos)
        return;
    TPlace caret = PlaceOf(*FCaretPos, false);
    TMyFormTextParagraph *para = caret.Para;
    if (!para)
        return;
    // With a single part of at most one piece the word is the whole part, and nothing has to be
    // split.
    if (para->PartsCount() == 1 && para->GetPart(0)->SubPartsCount() <= 1) {
        FSelParts.append(para->GetPart(0));
        return;
    }
    // The word's end: the first piece from the caret's on that has a terminator.
    int32_t endPart = caret.PartIdx;
    int32_t endPiece = caret.SubPartIdx;
    while (true) {
        const TMyFormTextPart *part = para->GetPart(endPart);
        if (endPiece < part->SubPartsCount()
            && part->GetSubPart(endPiece)->Terminator() != mfttNone)
            break;
        // A piece without a terminator leaves its word open, so the search goes on in the next
        // part: "Ha" and "us" in two parts form one word.
        if (endPiece + 1 < part->SubPartsCount()) {
            ++endPiece;
        } else if (endPart + 1 < para->PartsCount()) {
            ++endPart;
            endPiece = 0;
        } else {
            break;
        }
    }
    // The word's start: behind the last piece before the caret's that has a terminator.
    int32_t startPart = caret.PartIdx;
    int32_t startPiece = caret.SubPartIdx;
    while (true) {
        int32_t p = startPart;
        int32_t s = startPiece - 1;
        if (s < 0) {
            if (p == 0)
                break;
            --p;
            s = para->GetPart(p)->SubPartsCount() - 1;
        }
        if (s < 0 || para->GetPart(p)->GetSubPart(s)->Terminator() != mfttNone)
            break;
        startPart = p;
        startPiece = s;
    }
    // Split behind the end first, so the start's indices stay.
    const TMyFormTextPart *endText = para->GetPart(endPart);
    if (!IsPlaceholderPart(endText) && endPiece + 1 < endText->SubPartsCount()) {
        int32_t p = endPart;
        // The cut is made behind the terminator, so the space after the word takes on its
        // attributes too.
        para->InsertAfterPart(p, endPiece, endText->GetSubPart(endPiece)->GetTextLength());
    }
    // With the pieces "ein ", "Wort " and "mehr" in part 0 and the caret in the second, the first
    // split leaves "mehr" in part 1. The second split puts "Wort " in part 1, so both indices grow
    // by one and name that part.
    if (startPiece > 0 && !IsPlaceholderPart(para->GetPart(startPart))) {
        int32_t p = startPart, s = startPiece, c = 0;
        para->InsertAfterPart(p, s, c);
        ++startPart;
        ++endPart;
    }
    FFormText->FormatText();
    for (int32_t i = startPart; i <= endPart && i < para->PartsCount(); ++i)
        FSelParts.append(para->GetPart(i));
}

void TMyFormEditRange::SelectParas()
{
    FSelParas.clear();
    // Paragraph attributes need no marked text: with an empty range the caret's paragraph is
    // taken.
    const int32_t first = IsEmpty() && FCaretPos ? FCaretPos->ParaIdx() : GetFromPos().ParaIdx();
    const int32_t last = IsEmpty() && FCaretPos ? FCaretPos->ParaIdx() : GetToPos().ParaIdx();
    for (int32_t i = first; i <= last && i < FFormText->ParaCount(); ++i)
        FSelParas.append(FFormText->GetPara(i));
}

// The common path of all changes to text attributes: save the undo state, collect the parts,
// change them, refresh the range and finish. FSelParts holds bare pointers, so the merging in
// FinishChange must not come before the loop is done.
template<class Apply> void TMyFormEditRange::ApplyToParts(Apply apply)
{
    if (FCaretPos)
        FCaretPos->UndoStack().UndoComplete();
    try {
        FSelParts.clear();
        if (!IsEmpty()) {
            SelectParts();
        } else if (FCaretPos) {
            TPlace caret = PlaceOf(*FCaretPos, false);
            TMyFormTextParagraph *para = caret.Para;
            if (para) {
                const bool behind
                    = FCaretPos->IsBehindPart(caret.PartIdx, caret.SubPartIdx, caret.CharIdx);
                const bool nextIsPlaceholder = caret.PartIdx + 1 < para->PartsCount()
                    && IsPlaceholderPart(para->GetPart(caret.PartIdx + 1));
                const bool ownIsPlaceholder
                    = caret.PartIdx > 0 && IsPlaceholderPart(para->GetPart(caret.PartIdx));
                // At a placeholder the part behind the caret's own is taken, if there is one.
                // Inside plain text the whole word is taken, and behind a part followed by plain
                // text nothing is changed.
                if ((behind && nextIsPlaceholder) || ownIsPlaceholder) {
                    if (caret.PartIdx + 1 < para->PartsCount())
                        FSelParts.append(para->GetPart(caret.PartIdx + 1));
                } else if (!behind) {
                    SelectWord();
                }
            }
        }
        for (TMyFormTextPart *part : FSelParts)
            apply(part);
    } catch (...) {
        // Parts may already have been split or changed when the exception comes, so the text is
        // brought back into a typeset state before it is passed on.
        RefreshRange();
        FinishChange();
        throw;
    }
    RefreshRange();
    FinishChange();
}

template<class Apply> void TMyFormEditRange::ApplyToParas(Apply apply)
{
    // The paragraphs are collected first because the undo step stores the attributes of just
    // these. No part is split here.
    SelectParas();
    if (FCaretPos)
        FCaretPos->UndoStack().UndoParaAttr(FSelParas);
    for (TMyFormTextParagraph *para : FSelParas)
        apply(para);
    RefreshRange();
    FinishChange();
}

void TMyFormEditRange::SetFontName(const QString &Value)
{
    ApplyToParts([&](TMyFormTextPart *part) { part->SetFontName(Value); });
}

void TMyFormEditRange::SetFontSize(float Value)
{
    ApplyToParts([&](TMyFormTextPart *part) { part->SetFontSize(Value); });
}

void TMyFormEditRange::SetFontBold(TBoolState Value)
{
    ApplyToParts([&](TMyFormTextPart *part) { part->SetBold(Value); });
}

void TMyFormEditRange::SetFontItalic(TBoolState Value)
{
    ApplyToParts([&](TMyFormTextPart *part) { part->SetItalic(Value); });
}

void TMyFormEditRange::SetUppercase(TBoolState Value)
{
    // Parts know only on and off for this value, so anything but bsTrue switches it off. The
    // attribute setters hold back bsIndefinite beforehand.
    ApplyToParts([&](TMyFormTextPart *part) { part->SetUppercase(Value == bsTrue); });
}

void TMyFormEditRange::SetSmallcaps(TBoolState Value)
{
    ApplyToParts([&](TMyFormTextPart *part) { part->SetSmallCaps(Value == bsTrue); });
}

void TMyFormEditRange::SetUnderline(TMyFormTextUnderline Value)
{
    ApplyToParts([&](TMyFormTextPart *part) { part->SetUnderline(Value); });
}

void TMyFormEditRange::SetUnderWord(TBoolState Value)
{
    ApplyToParts([&](TMyFormTextPart *part) { part->SetUnderWord(Value == bsTrue); });
}

void TMyFormEditRange::SetUnderColor(uint32_t Value)
{
    ApplyToParts([&](TMyFormTextPart *part) { part->SetUnderColor(Value); });
}

void TMyFormEditRange::SetFontColor(uint32_t Value)
{
    ApplyToParts([&](TMyFormTextPart *part) { part->SetFontColor(Value); });
}

void TMyFormEditRange::SetBackColor(uint32_t Value)
{
    ApplyToParts([&](TMyFormTextPart *part) { part->SetBackColor(Value); });
}

void TMyFormEditRange::SetTextAttribute(TMyFormTextAttributes &Attribute)
{
    // Attribute may be the range's own summary. It is refilled in RefreshRange, after the loop has
    // applied it to the parts.
    ApplyToParts([&](TMyFormTextPart *part) { part->SetAttribute(Attribute); });
}

void TMyFormEditRange::SetTextDefault()
{
    ApplyToParts([](TMyFormTextPart *part) { part->SetDefault(); });
}

void TMyFormEditRange::SetJustification(TBTJustification Value)
{
    ApplyToParas([&](TMyFormTextParagraph *para) { para->SetJustification(Value); });
}

// Defines setters that differ only in the paragraph method they call; the names must agree in both
// classes.
#define OPV_PARA_SINGLE(Name)                                                                      \
    void TMyFormEditRange::Name(float Value)                                                       \
    {                                                                                              \
        ApplyToParas([&](TMyFormTextParagraph *para) { para->Name(Value); });                      \
    }
OPV_PARA_SINGLE(SetMarginTop)
OPV_PARA_SINGLE(SetMarginBottom)
OPV_PARA_SINGLE(SetIndentFirst)
OPV_PARA_SINGLE(SetIndentLeft)
OPV_PARA_SINGLE(SetIndentRight)
OPV_PARA_SINGLE(SetProportional)
OPV_PARA_SINGLE(SetMinLineHeight)
OPV_PARA_SINGLE(SetLeading)
#undef OPV_PARA_SINGLE

void TMyFormEditRange::SetLineDistance(TMyFormTextLineDistance Value)
{
    ApplyToParas([&](TMyFormTextParagraph *para) { para->SetLineDistance(Value); });
}

void TMyFormEditRange::SetParaBackColor(uint32_t Value)
{
    ApplyToParas([&](TMyFormTextParagraph *para) { para->SetBackColor(Value); });
}

void TMyFormEditRange::SetParaAttribute(TMyFormParaAttributes &Attribute)
{
    ApplyToParas([&](TMyFormTextParagraph *para) { para->SetAttribute(Attribute); });
}

void TMyFormEditRange::UndoWrite(TWriter &Writer) const
{
    FStartPos->UndoWrite(Writer);
    FEndPos->UndoWrite(Writer);
}

void TMyFormEditRange::UndoRead(TReader &Reader)
{
    // Reads in the order in which UndoWrite has written. The positions mean something only in the
    // restored text, hence the refresh at the end.
    FStartPos->UndoRead(Reader);
    FEndPos->UndoRead(Reader);
    RefreshRange();
}

// The order matters: typesetting makes the pieces, the positions are resolved against them, and
// only then can the summary and the highlight be computed.
void TMyFormEditRange::RefreshRange()
{
    FFormText->FormatText();
    FStartPos->UpdateCurrentPos();
    FEndPos->UpdateCurrentPos();
    UpdateRange();
    if (FCaretPos)
        FCaretPos->SetUpdateMode();
}

void TMyFormEditRange::ReduceRange()
{
    if (IsEmpty())
        return;
    // Goes over the paragraphs of the range, where SelectParts may have split parts. The bound by
    // ParaCount covers positions that lie behind the last paragraph.
    for (int32_t i = GetFromPos().ParaIdx();
         i <= GetToPos().ParaIdx() && i < FFormText->ParaCount(); ++i)
        FFormText->GetPara(i)->ReduceTextParts();
}

void TMyFormEditRange::FinishChange()
{
    // Reducing the parts can change what the pieces belong to, so the text is typeset once more
    // before the caret redraws it.
    ReduceRange();
    FFormText->FormatText();
    if (FCaretPos) {
        FCaretPos->DoRedraw();
        FCaretPos->Change(false);
    }
}

} // namespace opv
