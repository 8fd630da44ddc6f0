/*
 * Holds formatted text as paragraphs made of parts, where a part is a run of characters with one
 * set of attributes and a terminator for what follows it. Attributes equal to the text's default
 * are stored as inherited markers, and the Akt methods resolve them by going from part to
 * paragraph to text. Splitting and merging shift characters between a part's text and its
 * terminator, since a closing space is normally kept as the terminator. SetText builds the whole
 * structure from a plain string, asking a handler which groups in braces are functions. The
 * default font is shared between texts and reports colour changes back through a notice.
 */
#include "text/MyFormText.h"

#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Region.h"
#include "graphics/GdiPStuff_FontInfo.h"

#include <cmath>

namespace opv {

namespace {

// Shared by all texts. Create is called once, in the constructor, so a text made before the hooks
// are set has no selection range and DrawSelection does nothing for it.
TMyFormEditRangeHooks EditRangeHooks;

// Marks a font size that follows the default. AktFontSize recognises it because it is not finite.
constexpr float Inherited = std::numeric_limits<float>::infinity();

bool IsTrimmedAway(QChar Ch)
{
    // Takes the space and the control characters below it, so the line break that closes a
    // paragraph is trimmed too. A no-break space is not.
    return Ch.unicode() <= 0x20;
}

} // namespace

int32_t FormTextReadVersion = 0;

void SetMyFormEditRangeHooks(const TMyFormEditRangeHooks &Hooks)
{
    EditRangeHooks = Hooks;
}

const char *TerminatorName(TMFTTerminator Value)
{
    // Indexed by the value itself, here and in the three functions below, so the order of the
    // names must follow the enum. A value outside the range gives a question mark instead of
    // reading past the table.
    static const char *const names[]
        = {"mfttNone",     "mfttVarBreak",    "mfttHyphen",    "mfttSoftHyphen", "mfttSpace",
           "mfttLinefeed", "mfttHyphenBreak", "mfttCharBreak", "mfttReturn",     "mfttParaEnd"};
    return Value >= mfttNone && Value <= mfttParaEnd ? names[Value] : "?";
}

const char *UnderlineName(TMyFormTextUnderline Value)
{
    static const char *const names[]
        = {"mftuDifferent", "mftuNone",       "mftuSingle", "mftuDouble",    "mftuBoldLine",
           "mftuDotted",    "mftuBoldDotted", "mftuDashed", "mftuBoldDashed"};
    return Value >= mftuDifferent && Value <= mftuBoldDashed ? names[Value] : "?";
}

const char *LineDistanceName(TMyFormTextLineDistance Value)
{
    static const char *const names[]
        = {"mftldDifferent",    "mftldEinzeilig",  "mftldAnderthalb", "mftldZweizeilig",
           "mftldProportional", "mftldMindestens", "mftldDurchschuss"};
    return Value >= mftldDifferent && Value <= mftldDurchschuss ? names[Value] : "?";
}

const char *JustificationName(TBTJustification Value)
{
    static const char *const names[]
        = {"btjustLeft", "btjustCenter", "btjustRight", "btjustFull", "btjustHard"};
    return Value >= btjustLeft && Value <= btjustHard ? names[Value] : "?";
}

// =============================================================================================
// Parts

TMyFormTextPart::TMyFormTextPart(TMyFormTextParagraph *Parent, TMFTTerminator Terminator)
    : FParent(Parent)
    , FTerminator(Terminator)
    , FRegion(std::make_unique<TGPRegion>())
{
    // A new GDI+ region is infinite, so it has to be emptied before areas are added to it.
    FRegion->MakeEmpty();
}

TMyFormTextPart::TMyFormTextPart(TMyFormTextParagraph *Parent, const TMyFormTextPart &Source)
    : TMyFormTextPart(Parent, Source.FTerminator)
{
    // Attributes and terminator are taken over, but not the characters; callers such as Clone and
    // SeparateTextPart set those themselves.
    CopyAttributesFrom(Source);
}

TMyFormTextPart::TMyFormTextPart(TMyFormTextParagraph *Parent,
                                 const TMyFormTextPart &Source,
                                 QChar Ch)
    : TMyFormTextPart(Parent, mfttNone)
{
    CopyAttributesFrom(Source);
    // A single space becomes the terminator of an empty part, the same form a closing space has
    // elsewhere.
    if (Ch == u' ')
        FTerminator = mfttSpace;
    else
        FText = QString(Ch);
}

TMyFormTextPart::TMyFormTextPart(TMyFormTextParagraph *Parent,
                                 TMyFormTextPart &Source,
                                 int32_t SubPartIdx,
                                 int32_t CharIdx)
    : TMyFormTextPart(Parent, Source.FTerminator)
{
    CopyAttributesFrom(Source);
    // CurrentIndex counts from 1 and gives 0 for an empty text, hence the lower bound. The new
    // part takes the characters from here on and, through the constructor above, the terminator
    // Source had before the cut.
    const int32_t from = std::max(1, Source.CurrentIndex(SubPartIdx, CharIdx));
    FText = Source.FText.mid(from - 1);
    // A space right before the cut turns into the terminator of the first half. Cutting "ab cd"
    // before the c gives from 4: the new part gets "cd", and Source keeps "ab" with mfttSpace.
    if (from >= 2 && from - 2 < Source.FText.size() && Source.FText.at(from - 2) == u' ') {
        Source.FText.truncate(from - 2);
        Source.FTerminator = mfttSpace;
    } else {
        Source.FText.truncate(std::min<qsizetype>(from - 1, Source.FText.size()));
        Source.FTerminator = mfttNone;
    }
}

TMyFormTextPart::~TMyFormTextPart() = default;

TMyFormTextPart *TMyFormTextPart::Clone(TMyFormTextParagraph *Parent, const TMyFormTextPart &Source)
{
    TMyFormTextPart *part = nullptr;
    // The kind decides the class to build, which also makes the casts valid. The new part belongs
    // to the caller.
    switch (Source.Kind()) {
    case pkVariable:
        part = new TMyFormTextVariable(Parent, Source,
                                       static_cast<const TMyFormTextVariable &>(Source).VarName());
        break;
    case pkFunction:
        part = new TMyFormTextFunction(Parent, Source,
                                       static_cast<const TMyFormTextFunction &>(Source).FuncText());
        break;
    default:
        part = new TMyFormTextPart(Parent, Source);
        break;
    }
    // Set after construction, because the constructors of variables and functions put in their own
    // sign and mfttVarBreak. Sub-parts are not copied.
    part->FText = Source.FText;
    part->FTerminator = Source.FTerminator;
    return part;
}

void TMyFormTextPart::CopyAttributesFrom(const TMyFormTextPart &Source)
{
    FFontName = Source.FFontName;
    FFontSize = Source.FFontSize;
    FBold = Source.FBold;
    FItalic = Source.FItalic;
    FFontColor = Source.FFontColor;
    FUppercase = Source.FUppercase;
    FSmallCaps = Source.FSmallCaps;
    FUnderline = Source.FUnderline;
    FUnderWord = Source.FUnderWord;
    FUnderColor = Source.FUnderColor;
    FBackColor = Source.FBackColor;
    // The same attributes resolve to the same fonts, so a copy compares equal before its own
    // preparation.
    FFont = Source.FFont;
    FSmallFont = Source.FSmallFont;
}

TMyFormText *TMyFormTextPart::Text() const
{
    // Null for a part without a paragraph. The methods that look up defaults handle this and fall
    // back to fixed values.
    return FParent ? FParent->Parent() : nullptr;
}

void TMyFormTextPart::SetText(const QString &Text, TMFTTerminator Terminator)
{
    FText = Text;
    FTerminator = Terminator;
}

namespace {
TMyFormTextFont *DefaultFontOf(const TMyFormTextPart &Part)
{
    const TMyFormText *text = Part.Text();
    return text ? text->DefaultFont() : nullptr;
}
} // namespace

void TMyFormTextPart::SetFontName(const QString &Value)
{
    const TMyFormTextFont *def = DefaultFontOf(*this);
    // A name equal to the default is stored as empty, so the part follows when the text later gets
    // another default font.
    FFontName = def && Value == def->Fontname() ? QString() : Value;
}

void TMyFormTextPart::SetFontSize(float Value)
{
    // With a default of 12, setting 12 stores Inherited, and AktFontSize gives 14 once the default
    // is 14. The negated comparison below also catches a value that is not a number.
    const TMyFormTextFont *def = DefaultFontOf(*this);
    // A size that is no positive number follows the default.
    if (!(Value > 0) || (def && Value == def->FontSize()))
        FFontSize = Inherited;
    else
        FFontSize = Value;
}

void TMyFormTextPart::SetBold(TBoolState Value)
{
    const TMyFormTextFont *def = DefaultFontOf(*this);
    // bsIndefinite stands for inherited. Setting bsTrue under a bold default therefore stores
    // bsIndefinite, while under a default that is not bold it stays bsTrue. Without a default font
    // the value is kept as given.
    if (def && Value != bsIndefinite && (Value == bsTrue) == def->Bold())
        FBold = bsIndefinite;
    else
        FBold = Value;
}

void TMyFormTextPart::SetItalic(TBoolState Value)
{
    const TMyFormTextFont *def = DefaultFontOf(*this);
    if (def && Value != bsIndefinite && (Value == bsTrue) == def->Italic())
        FItalic = bsIndefinite;
    else
        FItalic = Value;
}

void TMyFormTextPart::SetFontColor(uint32_t Value)
{
    const TMyFormText *text = Text();
    // 0 means inherited, so a fully transparent black cannot be stored as a colour of its own;
    // AktFontColor would return the default for it.
    FFontColor = text && Value == text->DefaultColor() ? 0 : Value;
}

QString TMyFormTextPart::AktFontName() const
{
    if (!FFontName.isEmpty())
        return FFontName;
    const TMyFormTextFont *def = DefaultFontOf(*this);
    // Without a text the part takes the name of a freshly made font description, as AktFontSize
    // does for the size.
    return def ? def->Fontname() : TGPFontInfo().Name();
}

float TMyFormTextPart::AktFontSize() const
{
    // Stored sizes that are no positive finite number (damaged files) count as inherited.
    if (std::isfinite(FFontSize) && FFontSize > 0)
        return FFontSize;
    const TMyFormTextFont *def = DefaultFontOf(*this);
    return def ? def->FontSize() : TGPFontInfo().Size();
}

bool TMyFormTextPart::AktBold() const
{
    if (FBold != bsIndefinite)
        return FBold == bsTrue;
    const TMyFormTextFont *def = DefaultFontOf(*this);
    return def && def->Bold();
}

bool TMyFormTextPart::AktItalic() const
{
    if (FItalic != bsIndefinite)
        return FItalic == bsTrue;
    const TMyFormTextFont *def = DefaultFontOf(*this);
    return def && def->Italic();
}

uint32_t TMyFormTextPart::AktFontColor() const
{
    if (FFontColor != 0)
        return FFontColor;
    const TMyFormText *text = Text();
    return text ? text->DefaultColor() : 0xFF000000u;
}

uint32_t TMyFormTextPart::AktUnderlineColor() const
{
    return FUnderColor != 0 ? FUnderColor : AktFontColor();
}

void TMyFormTextPart::SetDefault()
{
    // Resets the stored attributes to their inherited or plain values. FFont and FSmallFont keep
    // the fonts resolved before, and HasSameAttributes goes on comparing FFont.
    FFontName.clear();
    FFontSize = Inherited;
    FBold = FItalic = bsIndefinite;
    FFontColor = 0;
    FUppercase = FSmallCaps = false;
    FUnderline = mftuNone;
    FUnderWord = false;
    FUnderColor = FBackColor = 0;
}

void TMyFormTextPart::ChangeFont(const TGPFontInfo &FontInfo)
{
    // Goes through the setters, so whatever equals the default becomes inherited. The colour in
    // FontInfo is not taken over.
    SetFontName(FontInfo.Name());
    SetFontSize(FontInfo.Size());
    SetBold(FontInfo.Bold() ? bsTrue : bsFalse);
    SetItalic(FontInfo.Italic() ? bsTrue : bsFalse);
}

void TMyFormTextPart::Append(TMyFormTextPart &TextPart)
{
    // The sub-parts change owner and TextPart is left without them. Its characters are copied, so
    // the caller still has to dispose of the part.
    while (TextPart.FSubParts.Count() > 0) {
        TMyFormTextSubPart *sub = TextPart.FSubParts.Remove(0);
        FSubParts.Add(sub);
    }
    // The old terminator now lies inside the text and must become a character before it is
    // overwritten. "ab" with mfttSpace and "cd" with mfttParaEnd give "ab cd" with mfttParaEnd.
    if (FTerminator == mfttSpace)
        FText += u' ';
    else if (FTerminator == mfttReturn)
        FText += QChar(13);
    FText += TextPart.FText;
    FTerminator = TextPart.FTerminator;
}

QString TMyFormTextPart::AsString() const
{
    return GetText();
}

QString TMyFormTextPart::GetText() const
{
    // The terminator is written out as characters. A return gives character 10 here, whereas
    // merging parts stores character 13 in the text.
    switch (FTerminator) {
    case mfttSpace:
        return FText + u' ';
    case mfttReturn:
        return FText + QChar(10);
    case mfttParaEnd:
        return FText + QStringLiteral("\r\n");
    default:
        return FText;
    }
}

int32_t TMyFormTextPart::GetTextLength() const
{
    // Counts a space or return but not the paragraph end: "ab" with mfttParaEnd has length 2,
    // although GetText returns four characters.
    return int32_t(FText.size()) + (FTerminator == mfttSpace || FTerminator == mfttReturn ? 1 : 0);
}

int32_t TMyFormTextPart::CurrentIndex(int32_t SubPartIdx, int32_t CharIdx) const
{
    // Without characters there is no position, so the result is 0, which DeleteChar and
    // DeleteChars ignore. A lone space kept as terminator still counts as position 1.
    if (FText.isEmpty())
        return FTerminator == mfttSpace ? CharIdx + 1 : 0;
    int32_t index = 0;
    // Positions count from 1. With a first sub-part of length 3, sub-part 1 and CharIdx 0 give 4.
    // An index beyond the last sub-part adds up the lengths of all of them.
    for (int32_t i = 0; i < SubPartIdx && i < FSubParts.Count(); ++i)
        index += FSubParts.GetItems(i)->GetTextLength();
    return index + CharIdx + 1;
}

void TMyFormTextPart::DeleteChar(int32_t Index)
{
    // Index counts from 1. Anything outside the text is ignored, and the terminator is not
    // touched.
    if (Index >= 1 && Index <= FText.size())
        FText.remove(Index - 1, 1);
}

void TMyFormTextPart::DeleteChars(int32_t IdxS, int32_t IdxE)
{
    if (IdxS < 1 || IdxE <= IdxS)
        return;
    if (IdxE > FText.size()) {
        FText.truncate(std::min<qsizetype>(IdxS - 1, FText.size()));
        if (FTerminator == mfttSpace)
            FTerminator = mfttNone;
    } else {
        // The end is exclusive: 2 and 4 on "abcd" leave "ad".
        FText.remove(IdxS - 1, IdxE - IdxS);
    }
}

void TMyFormTextPart::InsertChar(int32_t Index, QChar Ch)
{
    // In an empty part without a terminator the space becomes the terminator, whatever Index says.
    if (FText.isEmpty() && FTerminator != mfttParaEnd && FTerminator == mfttNone && Ch == u' ') {
        FTerminator = mfttSpace;
        return;
    }
    if (Index >= 1 && Index <= FText.size()) {
        FText.insert(Index - 1, Ch);
        return;
    }
    if (Index < 1) {
        FText.prepend(Ch);
        return;
    }
    // From here on Index lies behind the text. A space becomes the terminator if there is none
    // yet; otherwise it joins the text in front of the existing one.
    if (Ch == u' ') {
        if (FTerminator == mfttNone)
            FTerminator = mfttSpace;
        else
            FText += Ch;
    } else if (FTerminator == mfttSpace) {
        // The stored space no longer ends the part and has to move into the text first. Adding c
        // to "ab" with mfttSpace gives "ab c" with mfttNone.
        FTerminator = mfttNone;
        FText += u' ';
        FText += Ch;
    } else {
        FText += Ch;
    }
}

bool TMyFormTextPart::HasSameAttributes(const TMyFormTextPart &TextPart) const
{
    // Checks the kind of the other part only; placeholders override this method and return false,
    // so neither side of a match can be one.
    if (TextPart.Kind() != pkPlain)
        return false;
    // Fonts are compared by the resolved FFont and not by name and size, so a difference in those
    // shows once the fonts have been resolved.
    return FBold == TextPart.FBold && FItalic == TextPart.FItalic
        && FUppercase == TextPart.FUppercase && FSmallCaps == TextPart.FSmallCaps
        && FUnderline == TextPart.FUnderline && FUnderWord == TextPart.FUnderWord
        && FUnderColor == TextPart.FUnderColor && FFontColor == TextPart.FFontColor
        && FBackColor == TextPart.FBackColor && FFont == TextPart.FFont;
}

int32_t TMyFormTextPart::GetPartIdx() const
{
    return FParent ? FParent->Parts().IndexOf(this) : -1;
}

bool TMyFormTextPart::IsLineEnd() const
{
    return FSubParts.Count() > 0 && FSubParts.Last()->IsLineEnd();
}

QChar TMyFormTextPart::GetLastChar() const
{
    // Character 0 means that there is no last character. This is also the answer for a part not
    // yet divided into sub-parts, even if it has text.
    if (FSubParts.Count() == 0)
        return QChar(0);
    const TMFTTerminator term = FSubParts.Last()->Terminator();
    if (term != mfttNone)
        return term == mfttSpace ? QChar(u' ') : QChar(0);
    return FText.isEmpty() ? QChar(0) : FText.back();
}

int32_t TMyFormTextPart::GetMaxSubPart(int32_t &CharIdx) const
{
    int32_t count = 1;
    CharIdx = int32_t(FText.size());
    // Counts the pieces the text falls into after returns, spaces and hyphens, and leaves the
    // length of the last one in CharIdx. The final character is skipped because no piece follows
    // it. "ab cd-e" gives 3 pieces and CharIdx 1; an empty text gives 1 and 0.
    for (qsizetype i = 0; i + 1 < FText.size(); ++i) {
        const QChar c = FText.at(i);
        if (c == QChar(13) || c == u' ' || c == u'-') {
            ++count;
            CharIdx = int32_t(FText.size() - i - 1);
        }
    }
    return count;
}

// ---------------------------------------------------------------------------------------------
// Placeholders

TMyFormTextPlaceholder::TMyFormTextPlaceholder(TMyFormTextParagraph *Parent,
                                               const TMyFormTextPart &Source,
                                               const QString &Request)
    : TMyFormTextPart(Parent, mfttVarBreak)
    , FRequest(Request)
{
    CopyAttributesFrom(Source);
    // One sign stands for the whole placeholder, so it takes a single position in lengths and
    // indexes however long its request is.
    FText = QString(QChar(0x00A4));
}

bool TMyFormTextPlaceholder::HasSameAttributes(const TMyFormTextPart &) const
{
    // Keeps Append and ReduceTextParts from merging a placeholder into its neighbours, which would
    // lose its request.
    return false;
}

TMyFormTextVariable::TMyFormTextVariable(TMyFormTextParagraph *Parent,
                                         const TMyFormTextPart &Source,
                                         const QString &VarName)
    : TMyFormTextPlaceholder(Parent, Source, VarName)
{
}

QString TMyFormTextVariable::AsString() const
{
    // Shows the name in angle quotes, while GetText still returns the single sign.
    return QChar(0x00AB) + FRequest + QChar(0x00BB);
}

TMyFormTextFunction::TMyFormTextFunction(TMyFormTextParagraph *Parent,
                                         const TMyFormTextPart &Source,
                                         const QString &FuncText)
    : TMyFormTextPlaceholder(Parent, Source, FuncText)
{
}

QString TMyFormTextFunction::AsString() const
{
    return FRequest;
}

// =============================================================================================
// Paragraphs

TMyFormTextParagraph::TMyFormTextParagraph(TMyFormText *Parent, TMyFormTextFont *, bool CreatePart)
    : FParent(Parent)
    , FLines(std::make_unique<TMyFormTextLines>())
{
    // Callers that pass false, such as Clone and SetText, have to add the parts themselves,
    // including the closing one.
    if (CreatePart)
        FParts.Add(new TMyFormTextPart(this, mfttParaEnd));
}

TMyFormTextParagraph::TMyFormTextParagraph(const TMyFormTextParagraph &Source)
    : FParent(Source.FParent)
    , FLines(std::make_unique<TMyFormTextLines>())
{
    // Takes over attributes and parent but no parts; the splitting constructor below starts from
    // this.
    CopyAttributes(Source);
}

TMyFormTextParagraph::TMyFormTextParagraph(TMyFormTextParagraph &Source,
                                           int32_t PartIdx,
                                           int32_t SubPartIdx,
                                           int32_t CharIdx)
    : TMyFormTextParagraph(Source)
{
    // A cut outside the parts leaves Source as it is and gives an empty paragraph with the same
    // attributes.
    if (PartIdx < 0 || PartIdx >= Source.PartsCount()) {
        FParts.Add(new TMyFormTextPart(this, mfttParaEnd));
        return;
    }
    TMyFormTextPart *sourcePart = Source.GetPart(PartIdx);
    int32_t moveFrom = PartIdx + 1;
    if (sourcePart->Kind() == TMyFormTextPart::pkPlain) {
        FParts.Add(new TMyFormTextPart(this, *sourcePart, SubPartIdx, CharIdx));
        // Must come after the split: the new part has already taken the old terminator, and this
        // replaces the one the split left behind.
        sourcePart->SetTerminator(mfttParaEnd);
    } else {
        // A placeholder is one character: the cut lies before or after it, and the paragraph
        // left behind ends in an empty part of its own.
        if (SubPartIdx <= 0 && CharIdx <= 0)
            moveFrom = PartIdx;
        // With parts a, variable, b and a cut before the variable, the empty part goes in at index
        // 1 and moveFrom becomes 2, so the variable and b move. A cut behind the variable moves b
        // alone.
        auto *end = new TMyFormTextPart(&Source, *sourcePart);
        end->SetText(QString(), mfttParaEnd);
        Source.FParts.Insert(moveFrom, end);
        ++moveFrom;
    }
    // The index stays put because each removal pulls the next part down to it, which keeps the
    // order. The new parent is needed for finding the defaults and the part's index.
    while (Source.PartsCount() > moveFrom) {
        TMyFormTextPart *moved = Source.FParts.Remove(moveFrom);
        moved->SetParent(this);
        FParts.Add(moved);
    }
    // Happens when the cut lies behind a placeholder that was the last part.
    if (PartsCount() == 0)
        FParts.Add(new TMyFormTextPart(this, mfttParaEnd));
}

TMyFormTextParagraph::~TMyFormTextParagraph() = default;

TMyFormTextParagraph *TMyFormTextParagraph::Clone(TMyFormText *Parent,
                                                  const TMyFormTextParagraph &Source)
{
    // Built with the new Parent instead of the copy constructor, which would keep the parent of
    // Source. The copied parts then resolve inherited attributes against the new text.
    auto *para = new TMyFormTextParagraph(Parent, nullptr, false);
    para->CopyAttributes(Source);
    for (int32_t i = 0; i < Source.PartsCount(); ++i)
        para->FParts.Add(TMyFormTextPart::Clone(para, *Source.GetPart(i)));
    return para;
}

void TMyFormTextParagraph::CopyAttributes(const TMyFormTextParagraph &Source)
{
    FJustification = Source.FJustification;
    FMarginTop = Source.FMarginTop;
    FMarginBottom = Source.FMarginBottom;
    FIndentFirst = Source.FIndentFirst;
    FIndentLeft = Source.FIndentLeft;
    FIndentRight = Source.FIndentRight;
    FLineDistance = Source.FLineDistance;
    FProportional = Source.FProportional;
    FMinLineHeight = Source.FMinLineHeight;
    FLeading = Source.FLeading;
    FBackColor = Source.FBackColor;
}

int32_t TMyFormTextParagraph::GetParaIdx() const
{
    return FParent ? FParent->Paragraphs().IndexOf(this) : -1;
}

void TMyFormTextParagraph::Append(TMyFormTextParagraph &Paragraph)
{
    if (PartsCount() > 0) {
        TMyFormTextPart *last = FParts.Last();
        // Terminators from mfttLinefeed upwards break the line or end the paragraph and must not
        // remain in the middle. A space or hyphen stays.
        if (last->Terminator() >= mfttLinefeed)
            last->SetTerminator(mfttNone);
        if (Paragraph.PartsCount() > 0 && last->HasSameAttributes(*Paragraph.GetPart(0))) {
            // Append copies the characters, so the first part is deleted afterwards and not moved
            // as well.
            last->Append(*Paragraph.GetPart(0));
            Paragraph.FParts.Delete(0);
        }
    }
    // Moves the other parts over and leaves Paragraph empty; the caller still has to dispose of
    // it.
    while (Paragraph.PartsCount() > 0) {
        TMyFormTextPart *moved = Paragraph.FParts.Remove(0);
        moved->SetParent(this);
        FParts.Add(moved);
    }
}

QString TMyFormTextParagraph::AsString() const
{
    QString result;
    for (int32_t i = 0; i < PartsCount(); ++i)
        result += GetPart(i)->AsString();
    return result;
}

int32_t TMyFormTextParagraph::CharCount() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < PartsCount(); ++i)
        count += GetPart(i)->GetTextLength();
    return count;
}

void TMyFormTextParagraph::InsertAfterPart(int32_t &PartIdx, int32_t SubPartIdx, int32_t CharIdx)
{
    if (PartIdx < 0 || PartIdx >= PartsCount())
        return;
    TMyFormTextPart *source = GetPart(PartIdx);
    // Splits the part in two. PartIdx then points to the second half, so the caller goes on behind
    // the cut.
    auto *second = new TMyFormTextPart(this, *source, SubPartIdx, CharIdx);
    FParts.Insert(PartIdx + 1, second);
    ++PartIdx;
}

void TMyFormTextParagraph::DeleteTextPart(int32_t Index)
{
    // Part 0 is refused, so the paragraph never loses its last remaining part here.
    if (Index > 0 && Index < PartsCount())
        FParts.Delete(Index);
}

void TMyFormTextParagraph::ReduceTextParts()
{
    // Runs backwards so that deletions do not shift parts still to be visited, and a row of equal
    // parts collapses into its first. The last part is not tested for being empty, since it
    // carries the paragraph end.
    for (int32_t i = PartsCount() - 2; i >= 0; --i) {
        TMyFormTextPart *part = GetPart(i);
        if (part->Kind() == TMyFormTextPart::pkPlain && part->Terminator() == mfttNone
            && part->GetTextString().isEmpty()) {
            FParts.Delete(i);
            continue;
        }
        TMyFormTextPart *next = GetPart(i + 1);
        if (part->HasSameAttributes(*next)) {
            QString text = part->GetTextString();
            if (part->Terminator() == mfttSpace)
                text += u' ';
            else if (part->Terminator() == mfttReturn)
                text += QChar(13);
            // The later terminator wins; the earlier one was turned into a character above, as in
            // TMyFormTextPart::Append.
            part->SetText(text + next->GetTextString(), next->Terminator());
            FParts.Delete(i + 1);
        }
    }
}

void TMyFormTextParagraph::SeparateTextPart(int32_t &PartIdx, int32_t &SubPartIdx)
{
    if (PartIdx < 0 || PartIdx >= PartsCount())
        return;
    TMyFormTextPart *part = GetPart(PartIdx);
    if (SubPartIdx < 0 || SubPartIdx >= part->SubPartsCount())
        return;
    // For "ab cd ef" with sub-parts of length 3, 3 and 2 and SubPartIdx 1, from is 4 and to is 7.
    // The parts become "ab", "cd" and "ef", the first two with mfttSpace.
    const int32_t from = part->CurrentIndex(SubPartIdx, 0);
    const int32_t to = from + part->GetSubPart(SubPartIdx)->GetTextLength();
    // A copy of the whole text, because the pieces are still cut from it after the parts have been
    // changed.
    const QString text = part->GetTextString();
    const bool subPartsFollow = SubPartIdx + 1 < part->SubPartsCount();
    const int32_t oldIdx = PartIdx;
    if (SubPartIdx > 0) {
        auto *word = new TMyFormTextPart(this, *part);
        word->SetText(text.mid(from - 1, std::max(0, to - from - 1)), part->Terminator());
        FParts.Insert(PartIdx + 1, word);
        ++PartIdx;
    }
    if (subPartsFollow) {
        TMyFormTextPart *current = GetPart(PartIdx);
        auto *rest = new TMyFormTextPart(this, *part);
        // The rest must take the terminator before current gets its space; in the other order a
        // paragraph end would be lost.
        rest->SetText(text.mid(to - 1), current->Terminator());
        FParts.Insert(PartIdx + 1, rest);
        current->SetTerminator(mfttSpace);
    }
    if (SubPartIdx == 0)
        part->SetText(text.left(std::max(0, to - from - 1)), mfttSpace);
    else
        part->SetText(text.left(std::max(0, from - 2)), mfttSpace);
    (void)oldIdx;
    // The separated word is now a part of its own, so both indexes lead the caller to its
    // beginning.
    SubPartIdx = 0;
}

TGPRectF TMyFormTextParagraph::IndentRect(const TGPRectF &OutRect) const
{
    TGPRectF rect = OutRect;
    // Damaged values (not finite) count as no indent; a positive one narrows the box.
    if (std::isfinite(FIndentRight) && FIndentRight > 0)
        rect.Width -= FIndentRight;
    if (std::isfinite(FIndentLeft) && FIndentLeft > 0) {
        rect.X += FIndentLeft;
        rect.Width -= FIndentLeft;
    }
    // Indents of 10 left and 20 right turn X 0 and width 100 into X 10 and width 70. If they use
    // up the width it becomes 0, while X stays moved. FIndentFirst plays no role here.
    if (!(rect.Width > 0))
        rect.Width = 0;
    return rect;
}

// =============================================================================================
// The text

TMyFormText::TMyFormText()
{
    // The other constructors run this one first, so Create receives a text that has neither a
    // default font nor a paragraph yet.
    if (EditRangeHooks.Create)
        FSelRange = EditRangeHooks.Create(this);
}

TMyFormText::TMyFormText(const TGPFont &Font)
    : TMyFormText()
{
    TGPFontFamily family;
    QString name;
    const_cast<TGPFont &>(Font).GetFamily(&family);
    family.GetFamilyName(name);
    // In GDI+ font styles bit 1 is bold and bit 2 is italic; other styles such as underline are
    // not taken over.
    const int32_t style = const_cast<TGPFont &>(Font).GetStyle();
    FDefaultFont = FormTextFonts().GetFont(name, const_cast<TGPFont &>(Font).GetSize(),
                                           (style & 1) != 0, (style & 2) != 0);
    FDefaultColor = 0xFF000000u;
    FParagraphs.Add(new TMyFormTextParagraph(this, FDefaultFont, true));
    AttachColorNotice();
}

TMyFormText::TMyFormText(const TGPFontInfo &FontInfo)
    : TMyFormText()
{
    FDefaultFont = FormTextFonts().GetFont(FontInfo);
    FDefaultColor = FontInfo.Color();
    FParagraphs.Add(new TMyFormTextParagraph(this, FDefaultFont, true));
    AttachColorNotice();
}

TMyFormText::TMyFormText(const QString &FontName, float FontSize, bool Bold, bool Italic)
    : TMyFormText()
{
    FDefaultFont = FormTextFonts().GetFont(FontName, FontSize, Bold, Italic);
    FDefaultColor = 0xFF000000u;
    FParagraphs.Add(new TMyFormTextParagraph(this, FDefaultFont, true));
    AttachColorNotice();
}

TMyFormText::~TMyFormText()
{
    // Comes first because the notice holds a pointer to this text, while the shared font can go on
    // being used by others.
    DetachColorNotice();
    if (FSelRange && EditRangeHooks.Free)
        EditRangeHooks.Free(FSelRange);
    FSelRange = nullptr;
    FParagraphs.Clear();
}

void TMyFormText::DrawSelection(TMyGraphics &Graphics)
{
    if (FSelRange && EditRangeHooks.Draw)
        EditRangeHooks.Draw(FSelRange, Graphics);
}

void TMyFormText::AttachColorNotice()
{
    if (FDefaultFont)
        FDefaultFont->FontInfo().SetOnColorChanged(
            [this](TGPFontInfo *) { DefaultColorChanged(); });
}

void TMyFormText::DetachColorNotice()
{
    // Only the text that attached last follows the shared description; it lets go of it.
    if (FDefaultFont)
        FDefaultFont->FontInfo().SetOnColorChanged({});
}

void TMyFormText::DefaultColorChanged()
{
    if (FDefaultFont)
        FDefaultColor = FDefaultFont->FontInfo().Color();
}

void TMyFormText::Assign(const TMyFormText &Source)
{
    // Clearing the paragraphs below would otherwise destroy the very text that is to be copied.
    if (&Source == this)
        return;
    FDefaultFont = Source.FDefaultFont;
    FDefaultColor = Source.FDefaultColor;
    FParagraphs.Clear();
    for (int32_t i = 0; i < Source.ParaCount(); ++i)
        FParagraphs.Add(TMyFormTextParagraph::Clone(this, *Source.GetPara(i)));
}

void TMyFormText::SetOrgFormText(TMyFormText *OrgFormText)
{
    // Has to happen before Assign replaces FDefaultFont, or the notice would stay on the old font.
    // The new font gets its notice at the end.
    DetachColorNotice();
    FOrgFormText = OrgFormText;
    if (OrgFormText)
        Assign(*OrgFormText);
    AttachColorNotice();
}

void TMyFormText::UpdateOrgFormText()
{
    // Changes stay in this copy until they are written back here; without an original nothing
    // happens.
    if (FOrgFormText)
        FOrgFormText->Assign(*this);
}

QString TMyFormText::AsString() const
{
    QString result;
    for (int32_t i = 0; i < ParaCount(); ++i)
        result += GetPara(i)->AsString();
    return result;
}

QString TMyFormText::FirstLineText() const
{
    if (ParaCount() == 0)
        return QString();
    const QString first = GetPara(0)->AsString();
    // A closed paragraph ends with 13 and 10, so the cut also removes the paragraph end from the
    // result.
    const qsizetype cr = first.indexOf(QChar(13));
    return cr < 0 ? first : first.left(cr);
}

bool TMyFormText::IsEmpty() const
{
    // More than one paragraph counts as content, even if they are blank. With one, the text must
    // consist of spaces and control characters alone; a variable counts as content because
    // AsString puts quotes round its name.
    if (ParaCount() != 1)
        return false;
    const QString text = GetPara(0)->AsString();
    qsizetype s = 0;
    qsizetype e = text.size();
    while (s < e && IsTrimmedAway(text.at(s)))
        ++s;
    while (e > s && IsTrimmedAway(text.at(e - 1)))
        --e;
    return s == e;
}

void TMyFormText::SetText(const QString &Text, TBTJustification Justification)
{
    FParagraphs.Clear();
    // An empty string leaves the text without any paragraph.
    if (Text.isEmpty())
        return;
    TMyFormTextParagraph *para = nullptr;
    std::unique_ptr<TMyFormTextPart> part;
    bool groupOpen = false;
    QString group;
    auto startPara = [&]() {
        para = new TMyFormTextParagraph(this, FDefaultFont, false);
        para->SetJustification(Justification);
        FParagraphs.Add(para);
        part = std::make_unique<TMyFormTextPart>(para, mfttNone);
    };
    // Text that only looked like the start of a function stays text.
    auto closeGroup = [&]() {
        if (groupOpen)
            part->SetTextOnly(part->GetTextString() + u'{' + group);
        groupOpen = false;
        group.clear();
    };
    auto finishPart = [&]() {
        // Used before a function is added. A closing space becomes the terminator, and a part with
        // neither text nor terminator is dropped. Afterwards part is null, so the caller has to
        // make a new one before reading on.
        QString text = part->GetTextString();
        if (text.endsWith(u' ')) {
            text.chop(1);
            part->SetText(text, mfttSpace);
        }
        if (!part->GetTextString().isEmpty() || part->Terminator() != mfttNone)
            para->Parts().Add(part.release());
        part.reset();
    };
    startPara();
    for (const QChar ch : Text) {
        // Character 13 alone ends a paragraph: "a", 13, 10, "b" gives two paragraphs, while "a",
        // 10, "b" gives one with "ab".
        if (ch == QChar(10))
            continue;
        if (ch == QChar(13)) {
            closeGroup();
            part->SetTerminator(mfttParaEnd);
            para->Parts().Add(part.release());
            startPara();
        } else if (ch == u'{') {
            // A second opening brace turns the first group back into text: "{a{b}" yields the text
            // "{a" and then tests "b" as a function.
            closeGroup();
            groupOpen = true;
        } else if (ch == u'}' && groupOpen) {
            if (IsFuncText(group)) {
                // Made before finishPart, because it copies its attributes from the part that
                // finishPart gives away or destroys.
                auto func = std::make_unique<TMyFormTextFunction>(para, *part, group);
                finishPart();
                para->Parts().Add(func.release());
                part = std::make_unique<TMyFormTextPart>(para, mfttNone);
            } else {
                // A group the handler does not accept goes back into the text with both braces.
                part->SetTextOnly(part->GetTextString() + u'{' + group + u'}');
            }
            groupOpen = false;
            group.clear();
        } else if (groupOpen) {
            group += ch;
        } else {
            part->SetTextOnly(part->GetTextString() + ch);
        }
    }
    // A group still open at the end becomes text. The last part is added even when empty, so the
    // paragraph gets its mfttParaEnd; a closing space stays in the text here, as the terminator is
    // taken.
    closeGroup();
    part->SetTerminator(mfttParaEnd);
    para->Parts().Add(part.release());
}

void TMyFormText::ChangeDefaultFont(const TGPFontInfo &FontInfo)
{
    SetDefaultFont(FormTextFonts().GetFont(FontInfo));
    // Set separately, because SetDefaultFont returns early when GetFont delivers the font already
    // in use, and a change of colour alone would be lost.
    FDefaultColor = FontInfo.Color();
}

void TMyFormText::SetDefaultFont(TMyFormTextFont *Value)
{
    if (Value == FDefaultFont)
        return;
    // The notice must leave the old font before the pointer changes, since it is removed through
    // FDefaultFont.
    DetachColorNotice();
    FDefaultFont = Value;
    if (FDefaultFont)
        FDefaultColor = FDefaultFont->FontInfo().Color();
    AttachColorNotice();
}

void TMyFormText::SetDefaultColor(uint32_t Value)
{
    FDefaultColor = Value;
    // The font description is shared, so the colour written here does not stay within this text.
    if (FDefaultFont)
        FDefaultFont->FontInfo().SetColor(Value);
}

QString TMyFormText::VarRequest(const QString &VarName)
{
    // Stays empty when no handler is set; FuncRequest does the same.
    QString result;
    if (FOnVarRequest)
        FOnVarRequest(this, VarName, result);
    return result;
}

QString TMyFormText::FuncRequest(const QString &FuncText)
{
    QString result;
    if (FOnFuncRequest)
        FOnFuncRequest(this, FuncText, result);
    return result;
}

bool TMyFormText::IsFuncText(const QString &FuncText)
{
    // Without a handler no group counts as a function, and SetText keeps the braces as text.
    bool result = false;
    if (FOnFuncTextOK)
        FOnFuncTextOK(this, FuncText, result);
    return result;
}

} // namespace opv
