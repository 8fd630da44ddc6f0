// The stored form of the formatted text: typed values, version 2 (version 1 stores the part kind
// as a Bool and knows no functions). Files and the clipboard come from other programs, so the
// reader checks every count, length and value before it uses it and builds everything apart
// from the text it will replace.
#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "text/MyFormText.h"

#include <cmath>

namespace opv {

namespace {

// Throwing lets the nested readers stop at any depth without passing a result back up;
// TMyFormText::Read catches the exception and turns it into false plus this message.
[[noreturn]] void Damaged()
{
    throw EReadError(QStringLiteral("Der formatierte Text ist beschädigt."));
}

// Both bounds are inclusive. Callers cast the result to an enum, so the check has to happen here,
// while the value is still a plain integer.
int32_t ReadEnum(TReader &Reader, int32_t Lowest, int32_t Highest)
{
    const int32_t value = Reader.ReadInteger();
    if (value < Lowest || value > Highest)
        Damaged();
    return value;
}

// A string of exactly FormTextMaxStringLength passes. QString::size() counts UTF-16 units, so a
// character outside the basic plane counts as two.
QString ReadBoundedString(TReader &Reader)
{
    QString text = Reader.ReadString();
    if (text.size() > FormTextMaxStringLength)
        Damaged();
    return text;
}

// Colours are unsigned 32-bit values; older writers may have stored them signed.
uint32_t ReadColor(TReader &Reader)
{
    // Read as 64 bits so that both the signed and the unsigned form fit before the range check.
    const int64_t value = Reader.ReadInt64();
    if (value < int64_t(INT32_MIN) || value > int64_t(UINT32_MAX))
        Damaged();
    // The conversion wraps modulo 2^32, so a stored -1 becomes 0xFFFFFFFF, the same colour as a
    // stored 4294967295.
    return uint32_t(value);
}

// Narrows to the float the fields hold. NaN survives the cast, which is why the font size is
// tested again by its caller.
float ReadSingleValue(TReader &Reader)
{
    return float(Reader.ReadFloat());
}

void WriteColor(TWriter &Writer, uint32_t Color)
{
    // Widening first keeps high colours positive: 0xFFFFFFFF is stored as 4294967295 and not as
    // -1.
    Writer.WriteInteger(int64_t(Color));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Writing

void TMyFormTextPart::WriteAttributes(TWriter &Writer) const
{
    // The values carry no names, so their order is the format. TMyFormTextPart::ReadAttributes
    // must take the same eleven in the same order, and a change here needs a matching one there.
    Writer.WriteString(FFontName);
    Writer.WriteFloat(FFontSize);
    Writer.WriteInteger(int32_t(FBold));
    Writer.WriteInteger(int32_t(FItalic));
    WriteColor(Writer, FFontColor);
    Writer.WriteBoolean(FUppercase);
    Writer.WriteBoolean(FSmallCaps);
    Writer.WriteInteger(int32_t(FUnderline));
    Writer.WriteBoolean(FUnderWord);
    WriteColor(Writer, FUnderColor);
    WriteColor(Writer, FBackColor);
}

// Stores the part with its own text and terminator; the longer overload lets a caller store other
// text under the same attributes.
void TMyFormTextPart::Write(TWriter &Writer) const
{
    Write(Writer, FText, FTerminator);
}

void TMyFormTextPart::Write(TWriter &Writer, const QString &Text, TMFTTerminator Terminator) const
{
    // This flag means "another part follows". The loop in TMyFormTextParagraph::ReadRecord
    // consumes it, so TMyFormTextPart::ReadRecord starts at the kind.
    Writer.WriteBoolean(true);
    Writer.WriteInteger(int32_t(Kind()));
    Writer.WriteString(Text);
    Writer.WriteInteger(int32_t(Terminator));
    WriteAttributes(Writer);
}

void TMyFormTextPlaceholder::Write(TWriter &Writer,
                                   const QString &Text,
                                   TMFTTerminator Terminator) const
{
    TMyFormTextPart::Write(Writer, Text, Terminator);
    // The request comes after the common record, where TMyFormTextPart::ReadRecord expects it for
    // variables and functions.
    Writer.WriteString(FRequest);
}

void TMyFormTextParagraph::WriteAttributes(TWriter &Writer) const
{
    // Announces another paragraph. ReadParagraphs consumes this flag, so
    // TMyFormTextParagraph::ReadAttributes begins with the justification.
    Writer.WriteBoolean(true);
    Writer.WriteInteger(int32_t(FJustification));
    Writer.WriteFloat(FMarginTop);
    Writer.WriteFloat(FMarginBottom);
    Writer.WriteFloat(FIndentFirst);
    Writer.WriteFloat(FIndentLeft);
    Writer.WriteFloat(FIndentRight);
    Writer.WriteInteger(int32_t(FLineDistance));
    Writer.WriteFloat(FProportional);
    Writer.WriteFloat(FMinLineHeight);
    Writer.WriteFloat(FLeading);
    WriteColor(Writer, FBackColor);
}

void TMyFormTextParagraph::Write(TWriter &Writer) const
{
    WriteAttributes(Writer);
    for (int32_t i = 0; i < PartsCount(); ++i)
        GetPart(i)->Write(Writer);
    // Ends the part list, as no count is stored. A paragraph with two parts is written as true,
    // attributes, true, part, true, part, false.
    Writer.WriteBoolean(false);
}

void TMyFormText::Write(TWriter &Writer) const
{
    Writer.WriteInteger(FormTextStreamVersion);
    for (int32_t i = 0; i < ParaCount(); ++i)
        GetPara(i)->Write(Writer);
    // Ends the paragraph list in the same way. A text without paragraphs would be just the version
    // and false, which Read refuses.
    Writer.WriteBoolean(false);
}

// ---------------------------------------------------------------------------------------------
// Reading

void TMyFormTextPart::ReadAttributes(TReader &Reader)
{
    FFontName = ReadBoundedString(Reader);
    const float size = ReadSingleValue(Reader);
    // A size that is no positive number (NaN included) is the inherited one.
    FFontSize = size > 0 ? size : std::numeric_limits<float>::infinity();
    // Bold and italic have three states and are stored as integers, unlike the Booleans for
    // uppercase and small caps.
    FBold = TBoolState(ReadEnum(Reader, bsFalse, bsIndefinite));
    FItalic = TBoolState(ReadEnum(Reader, bsFalse, bsIndefinite));
    FFontColor = ReadColor(Reader);
    FUppercase = Reader.ReadBoolean();
    FSmallCaps = Reader.ReadBoolean();
    FUnderline = TMyFormTextUnderline(ReadEnum(Reader, mftuDifferent, mftuBoldDashed));
    FUnderWord = Reader.ReadBoolean();
    FUnderColor = ReadColor(Reader);
    FBackColor = ReadColor(Reader);
}

std::unique_ptr<TMyFormTextPart>
TMyFormTextPart::ReadRecord(TReader &Reader, TMyFormTextParagraph *Parent, int32_t Version)
{
    int32_t kind = pkPlain;
    if (Version == 1)
        kind = Reader.ReadBoolean() ? pkVariable : pkPlain;
    else
        kind = ReadEnum(Reader, pkPlain, pkFunction);
    const QString text = ReadBoundedString(Reader);
    const auto terminator = TMFTTerminator(ReadEnum(Reader, mfttNone, mfttParaEnd));
    // Serves only to carry the attributes. The request of a placeholder follows them in the
    // stream, so the final object cannot be built until they have been read.
    TMyFormTextPart model(Parent, terminator);
    model.ReadAttributes(Reader);
    std::unique_ptr<TMyFormTextPart> part;
    switch (kind) {
    case pkVariable:
        part = std::make_unique<TMyFormTextVariable>(Parent, model, ReadBoundedString(Reader));
        break;
    case pkFunction:
        part = std::make_unique<TMyFormTextFunction>(Parent, model, ReadBoundedString(Reader));
        break;
    default:
        part = std::make_unique<TMyFormTextPart>(Parent, model);
        break;
    }
    part->SetText(text, terminator);
    return part;
}

// Expects the leading flag to be consumed already; from there the order mirrors WriteAttributes.
void TMyFormTextParagraph::ReadAttributes(TReader &Reader)
{
    FJustification = TBTJustification(ReadEnum(Reader, btjustLeft, btjustHard));
    FMarginTop = ReadSingleValue(Reader);
    FMarginBottom = ReadSingleValue(Reader);
    FIndentFirst = ReadSingleValue(Reader);
    FIndentLeft = ReadSingleValue(Reader);
    FIndentRight = ReadSingleValue(Reader);
    FLineDistance = TMyFormTextLineDistance(ReadEnum(Reader, mftldDifferent, mftldDurchschuss));
    FProportional = ReadSingleValue(Reader);
    FMinLineHeight = ReadSingleValue(Reader);
    FLeading = ReadSingleValue(Reader);
    FBackColor = ReadColor(Reader);
}

// With CheckEnd false the parts come back without the check of their ending, even an empty list,
// so the caller must see to the paragraph end itself.
std::unique_ptr<TMyFormTextParagraph> TMyFormTextParagraph::ReadRecord(TReader &Reader,
                                                                       TMyFormText *Parent,
                                                                       int32_t Version,
                                                                       bool CheckEnd)
{
    auto para = std::make_unique<TMyFormTextParagraph>(Parent, nullptr, false);
    para->ReadAttributes(Reader);
    while (Reader.ReadBoolean()) {
        // Tested before the next record is read: exactly FormTextMaxParts parts pass, and one more
        // flag throws.
        if (para->PartsCount() >= FormTextMaxParts)
            Damaged();
        // The list takes over the released part. The parent pointer stays valid when the paragraph
        // is returned, because only the unique_ptr moves, not the object.
        para->FParts.Add(TMyFormTextPart::ReadRecord(Reader, para.get(), Version).release());
    }
    if (CheckEnd) {
        // Every edit relies on this: exactly one end, on the last part, which is plain text.
        if (para->PartsCount() == 0)
            Damaged();
        for (int32_t i = 0; i < para->PartsCount(); ++i) {
            const TMyFormTextPart *part = para->GetPart(i);
            const bool last = i == para->PartsCount() - 1;
            // One comparison catches both errors: with three parts, an end on the first gives true
            // against false, and a missing end on the third gives false against true.
            if ((part->Terminator() == mfttParaEnd) != last)
                Damaged();
            if (last && part->Kind() != TMyFormTextPart::pkPlain)
                Damaged();
        }
    }
    return para;
}

// Parent is only handed to the new paragraphs; nothing is added to it here, so a throw halfway
// leaves its content as it was.
std::vector<std::unique_ptr<TMyFormTextParagraph>>
TMyFormText::ReadParagraphs(TReader &Reader, TMyFormText *Parent, int32_t Version)
{
    std::vector<std::unique_ptr<TMyFormTextParagraph>> paras;
    while (Reader.ReadBoolean()) {
        if (int32_t(paras.size()) >= FormTextMaxParagraphs)
            Damaged();
        paras.push_back(TMyFormTextParagraph::ReadRecord(Reader, Parent, Version, true));
    }
    return paras;
}

// Takes ownership of the paragraphs. The old ones are dropped first, so call this only once
// reading has fully succeeded.
void TMyFormText::ReplaceParagraphs(std::vector<std::unique_ptr<TMyFormTextParagraph>> Paragraphs)
{
    FParagraphs.Clear();
    for (auto &para : Paragraphs) {
        // Makes this text the parent, whichever one the paragraphs were read with.
        para->SetParent(this);
        FParagraphs.Add(para.release());
    }
}

bool TMyFormText::Read(TReader &Reader, QString *Error)
{
    try {
        const int32_t version = Reader.ReadInteger();
        // Set before the check, so a refused version is recorded as well.
        FormTextReadVersion = version;
        if (version < 0 || version > FormTextStreamVersion) {
            if (Error)
                *Error = QStringLiteral("Der formatierte Text hat eine unbekannte Version (%1).")
                             .arg(version);
            return false;
        }
        auto paras = ReadParagraphs(Reader, this, version);
        // A text needs at least one paragraph, so an empty list counts as damage and the present
        // content stays.
        if (paras.empty())
            Damaged();
        ReplaceParagraphs(std::move(paras));
        return true;
    } catch (const Exception &e) {
        // Error is optional and may be null; the result alone tells success from failure.
        if (Error)
            *Error = e.Message();
        return false;
    }
}

} // namespace opv
