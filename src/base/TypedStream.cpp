/*
 * Stores numbers, texts, arrays and binary blocks on a QIODevice as a type byte followed by its
 * payload, and reads them back. TWriter gathers bytes in a buffer that goes to the device when it
 * is full, when FlushBuffer is called or when the writer is destroyed; TReader reads ahead into a
 * buffer of its own. Both refer to the caller's device, which must outlive them. Its position
 * differs from the logical one that GetPosition reports, so code that uses the device directly
 * must first flush the writer or destroy the reader. A length that the device cannot meet ends in
 * EReadError.
 */
#include "base/TypedStream.h"

#include "base/AnsiCodec.h"
#include "base/Exceptions.h"
#include "base/Extended80.h"
#include "base/MemoryStream.h"

#include <QIODevice>
#include <QtEndian>

#include <array>
#include <cstring>
#include <limits>

namespace opv {

// Numbers are converted to little-endian one by one, but WriteString and ReadString move whole
// blocks of UTF-16 units by plain copy. On a big-endian machine those units would be stored with
// their bytes swapped.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "UTF-16 texts are copied as they are stored");

namespace {

// The copy through memcpy lets the source start at an odd address, as a payload behind a type byte
// often does. The bytes 2C 01 loaded as int16_t give 0x012C, which is 300.
template<class T> T LoadLittleEndian(const void *bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return qFromLittleEndian(value);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TWriter

TWriter::TWriter(QIODevice &stream, int bufferSize)
    : FStream(stream)
    , FBuffer(static_cast<size_t>(qMax(bufferSize, 16)))
    , FBufPos(FBuffer.data())
    , FBufferEnd(FBuffer.data() + FBuffer.size())
{
}

TWriter::~TWriter()
{
    try {
        FlushBuffer();
    } catch (const EWriteError &) {
        // A destructor must not throw; writers that must know call FlushBuffer themselves.
    }
}

// Hands the gathered bytes to the device and makes the whole buffer free again. The device may
// still keep them in a buffer of its own.
void TWriter::FlushBuffer()
{
    const qint64 count = FBufPos - FBuffer.data();
    if (count == 0)
        return;
    // The buffer counts as empty before the write is tried. If the write fails, the destructor
    // finds nothing left and does not send the same bytes a second time.
    FBufPos = FBuffer.data();
    if (FStream.write(FBuffer.data(), count) != count)
        throw EWriteError(QString::fromUtf8(ErrorTexts::StreamWrite));
}

// Copies bytes without a type, splitting them where the buffer ends. A block larger than the
// buffer passes through it in pieces, with a flush between them.
void TWriter::WriteRaw(const void *bytes, qint64 count)
{
    // A value fits the room left nearly always: one check and one copy.
    if (count <= FBufferEnd - FBufPos) {
        std::memcpy(FBufPos, bytes, static_cast<size_t>(count));
        FBufPos += count;
        return;
    }
    const char *source = static_cast<const char *>(bytes);
    while (count > 0) {
        if (FBufPos == FBufferEnd)
            FlushBuffer();
        const qsizetype chunk = static_cast<qsizetype>(qMin<qint64>(count, FBufferEnd - FBufPos));
        std::memcpy(FBufPos, source, static_cast<size_t>(chunk));
        FBufPos += chunk;
        source += chunk;
        count -= chunk;
    }
}

// Does the work of WriteRaw for a size known at compile time, so that the usual copy can become a
// few machine instructions. Near the end of the buffer WriteRaw takes over and splits the value.
template<size_t Count> void TWriter::WriteFixed(const void *bytes)
{
    if (FBufferEnd - FBufPos >= qsizetype(Count)) {
        std::memcpy(FBufPos, bytes, Count);
        FBufPos += Count;
        return;
    }
    WriteRaw(bytes, Count);
}

namespace {

// A type byte and its payload in one piece, so that a value costs one copy into the buffer.
template<class T> struct TTypedStreamValue
{
    uint8_t type;
    // Bytes rather than a T, so that no padding comes between type and payload: the size is
    // exactly 1 + sizeof(T), and the callers write the object as it lies in memory.
    uint8_t payload[sizeof(T)];

    TTypedStreamValue(TValueType valueType, T value)
        : type(valueType)
    {
        const T stored = qToLittleEndian(value);
        std::memcpy(payload, &stored, sizeof(T));
    }
};

} // namespace

void TWriter::WriteValue(TValueType value)
{
    WriteByte(value);
}

// The bytes get no type and no length, so the reading side must know the count from elsewhere, as
// WriteStreamValue arranges by writing it first.
void TWriter::Write(const void *bytes, qint64 count)
{
    WriteRaw(bytes, count);
}

// Picks the narrowest signed form that holds the value. The limits are those of signed types
// because the reader extends the sign: 200 takes the vaInt16 form, since as a single byte, C8, it
// would come back as -56.
void TWriter::WriteWideInteger(int32_t value)
{
    if (value >= -128 && value <= 127) {
        const uint8_t bytes[2] = {vaInt8, static_cast<uint8_t>(value)};
        WriteFixed<2>(bytes);
    } else if (value >= -32768 && value <= 32767) {
        const TTypedStreamValue<int16_t> typed(vaInt16, static_cast<int16_t>(value));
        WriteFixed<sizeof typed>(&typed);
    } else {
        const TTypedStreamValue<int32_t> typed(vaInt32, value);
        WriteFixed<sizeof typed>(&typed);
    }
}

// Uses the full eight bytes whatever the value, so even a 5 takes nine bytes with its type.
void TWriter::WriteWideInt64(int64_t value)
{
    const TTypedStreamValue<int64_t> typed(vaInt64, value);
    WriteFixed<sizeof typed>(&typed);
}

void TWriter::WriteFloat(double value)
{
    const TExtended80 extended = DoubleToExtended(value);
    // Strictly greater, because the type byte needs one place beyond the payload. Otherwise type
    // and payload are written separately and may fall on both sides of a flush.
    if (FBufferEnd - FBufPos > qsizetype(extended.size())) {
        *FBufPos = char(vaExtended);
        std::memcpy(FBufPos + 1, extended.data(), extended.size());
        FBufPos += 1 + extended.size();
        return;
    }
    WriteByte(vaExtended);
    WriteRaw(extended.data(), extended.size());
}

// The payload is a plain double; the type vaDate is what lets ReadDate tell it from a whole
// number.
void TWriter::WriteDate(double value)
{
    const TTypedStreamValue<double> typed(vaDate, value);
    WriteFixed<sizeof typed>(&typed);
}

// Chooses among four stored forms. Pure 7-bit text takes one byte per character, with a one-byte
// length up to 255 and a four-byte length beyond. Other text takes UTF-8 if that is shorter than
// UTF-16, and UTF-16 if not. Empty text goes to the last form with a count of 0.
void TWriter::WriteString(const QString &text)
{
    const qsizetype units = text.size();
    bool sevenBit = true;
    for (QChar character : text) {
        if (character.unicode() > 0x7F) {
            sevenBit = false;
            break;
        }
    }
    if (sevenBit && units > 0) {
        // The UTF-8 form of 7-bit text is the text itself, shorter than its UTF-16 form; each
        // unit is narrowed straight into the buffer.
        if (units > 255) {
            const int32_t count = qToLittleEndian(static_cast<int32_t>(units));
            WriteByte(vaLString);
            WriteFixed<4>(&count);
        } else {
            WriteByte(vaString);
            WriteByte(static_cast<uint8_t>(units));
        }
        const QChar *source = text.constData();
        qsizetype left = units;
        while (left > 0) {
            if (FBufPos == FBufferEnd)
                FlushBuffer();
            const qsizetype chunk = qMin<qsizetype>(left, FBufferEnd - FBufPos);
            for (qsizetype i = 0; i < chunk; ++i)
                FBufPos[i] = char(source[i].unicode());
            FBufPos += chunk;
            source += chunk;
            left -= chunk;
        }
        return;
    }
    // UTF-8 cannot carry an unpaired surrogate: such a text keeps its UTF-16 form unchanged.
    if (units > 0 && QStringView(text).isValidUtf16()) {
        const QByteArray utf8 = text.toUtf8();
        // Only a real saving counts. "Grün" needs 5 bytes in UTF-8 against 8 in UTF-16 and is
        // stored as UTF-8; two Cyrillic letters need 4 either way and stay UTF-16.
        if (utf8.size() < 2 * units) {
            const int32_t count = qToLittleEndian(static_cast<int32_t>(utf8.size()));
            WriteByte(vaUTF8String);
            WriteFixed<4>(&count);
            WriteRaw(utf8.constData(), utf8.size());
            return;
        }
    }
    // This form counts UTF-16 units, whereas the UTF-8 form above counts bytes. ReadString and
    // SkipValue double the number to get the length in bytes.
    const int32_t count = qToLittleEndian(static_cast<int32_t>(units));
    WriteByte(vaWString);
    WriteFixed<4>(&count);
    WriteRaw(text.utf16(), 2 * units);
}

void TWriter::WriteChar(QChar character)
{
    WriteString(QString(character));
}

// Bytes still waiting in the buffer count as written, so the position is right without a flush.
qint64 TWriter::GetPosition() const
{
    return FStream.pos() + (FBufPos - FBuffer.data());
}

// ---------------------------------------------------------------------------------------------
// TReader

TReader::TReader(QIODevice &stream, int bufferSize)
    : FStream(stream)
    , FBuffer(static_cast<size_t>(qMax(bufferSize, 16)))
    , FBufPos(FBuffer.data())
    , FBufEnd(FBuffer.data())
{
}

// Moves the device back over the bytes that were read ahead but not used, so that the next user
// continues right behind the last value read. A sequential device cannot go back; there the unused
// bytes are gone.
TReader::~TReader()
{
    if (FBufPos < FBufEnd && !FStream.isSequential())
        FStream.seek(FStream.pos() - (FBufEnd - FBufPos));
}

// This must not return: ReadIntegerPayload and ReadString end in a call to it and have no value to
// return after it.
void TReader::InvalidValue() const
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

void TReader::ReadPastEnd() const
{
    throw EReadError(QString::fromUtf8(ErrorTexts::StreamRead));
}

// Overwrites the buffer, so it may be called only when everything in it has been used. An error
// from the device (a negative result) counts as no data: the buffer is left empty and the result
// is false.
bool TReader::Refill()
{
    const qint64 got = FStream.read(FBuffer.data(), static_cast<qint64>(FBuffer.size()));
    FBufPos = FBuffer.data();
    FBufEnd = FBuffer.data() + (got > 0 ? got : 0);
    return FBufEnd != FBufPos;
}

// Unused bytes in the buffer plus what the device still holds, or -1 when a sequential device
// cannot tell. Callers must treat -1 as unknown, not as empty. The lower bound of 0 covers a
// device positioned behind its end.
qint64 TReader::BytesLeft() const
{
    if (FStream.isSequential())
        return -1;
    return (FBufEnd - FBufPos) + qMax<qint64>(0, FStream.size() - FStream.pos());
}

// Refuses a count before anything is allocated or moved for it. A negative count, as a damaged
// length field can give, fails here too. With a device of unknown length a positive count passes,
// and a shortage shows only when the bytes are read.
void TReader::CheckAvailable(qint64 count) const
{
    if (count < 0)
        ReadPastEnd();
    // What lies in the buffer is there: asking a file for its size is a system call each time.
    if (count <= FBufEnd - FBufPos)
        return;
    const qint64 left = BytesLeft();
    if (left >= 0 && count > left)
        ReadPastEnd();
}

// Uses up the buffer first and only then turns to the device, which keeps the bytes in order. With
// a buffer of 4096 bytes of which 100 are unused, a request for 5000 copies those 100 and reads
// the other 4900 straight into the target.
void TReader::ReadRaw(void *bytes, qint64 count)
{
    char *target = static_cast<char *>(bytes);
    while (count > 0) {
        if (FBufPos == FBufEnd) {
            // Large blocks bypass the buffer.
            if (count >= static_cast<qint64>(FBuffer.size())) {
                const qint64 got = FStream.read(target, count);
                if (got != count)
                    ReadPastEnd();
                return;
            }
            if (!Refill())
                ReadPastEnd();
        }
        const qsizetype chunk = static_cast<qsizetype>(qMin<qint64>(count, FBufEnd - FBufPos));
        std::memcpy(target, FBufPos, static_cast<size_t>(chunk));
        FBufPos += chunk;
        target += chunk;
        count -= chunk;
    }
}

void TReader::SkipBytes(qint64 count)
{
    CheckAvailable(count);
    // The buffered part must go first. The device already stands behind the buffer, so once that
    // is used up the device's position equals the logical one and the seek can be relative to it.
    const qint64 buffered = qMin<qint64>(count, FBufEnd - FBufPos);
    FBufPos += buffered;
    count -= buffered;
    if (count == 0)
        return;
    if (!FStream.isSequential()) {
        if (!FStream.seek(FStream.pos() + count))
            ReadPastEnd();
        return;
    }
    // A sequential device cannot seek, so the bytes are read and thrown away.
    char scratch[1024];
    while (count > 0) {
        const qint64 chunk = qMin<qint64>(count, sizeof scratch);
        ReadRaw(scratch, chunk);
        count -= chunk;
    }
}

// With a device of known size the check comes before the first copy, so a count that is too large
// leaves the caller's memory untouched.
void TReader::Read(void *bytes, qint64 count)
{
    CheckAvailable(count);
    ReadRaw(bytes, count);
}

QByteArray TReader::ReadBytes(qint64 count)
{
    CheckAvailable(count);
    // Here the count has been checked against the real size, so the memory can be taken in one
    // piece.
    if (BytesLeft() >= 0) {
        QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
        ReadRaw(bytes.data(), count);
        return bytes;
    }
    // Of a stream of unknown length only what really arrives is kept.
    QByteArray bytes;
    char chunk[4096];
    while (count > 0) {
        const qint64 part = qMin<qint64>(count, sizeof chunk);
        ReadRaw(chunk, part);
        bytes.append(chunk, static_cast<qsizetype>(part));
        count -= part;
    }
    return bytes;
}

TValueType TReader::ReadValue()
{
    return static_cast<TValueType>(ReadByte());
}

// The counterpart of WriteFixed: one copy of a fixed size when the value lies whole in the buffer,
// otherwise ReadRaw joins it across a refill.
template<size_t Count> void TReader::ReadPayload(void *bytes)
{
    if (FBufEnd - FBufPos >= qsizetype(Count)) {
        std::memcpy(bytes, FBufPos, Count);
        FBufPos += Count;
        return;
    }
    ReadRaw(bytes, Count);
}

// Expects the type byte to be consumed already. The narrow forms pass through signed types so that
// the sign survives: the byte FF under vaInt8 gives -1, not 255.
int64_t TReader::ReadIntegerPayload(uint8_t type)
{
    switch (type) {
    case vaInt8:
        return static_cast<int8_t>(ReadByte());
    case vaInt16: {
        char bytes[2];
        ReadPayload<2>(bytes);
        return LoadLittleEndian<int16_t>(bytes);
    }
    case vaInt32: {
        char bytes[4];
        ReadPayload<4>(bytes);
        return LoadLittleEndian<int32_t>(bytes);
    }
    case vaInt64: {
        char bytes[8];
        ReadPayload<8>(bytes);
        return LoadLittleEndian<int64_t>(bytes);
    }
    default:
        InvalidValue();
    }
}

// Refuses vaInt64 before reading its payload, so the cast to 32 bits cannot lose anything.
int32_t TReader::ReadWideInteger()
{
    const uint8_t type = ReadByte();
    if (type != vaInt8 && type != vaInt16 && type != vaInt32)
        InvalidValue();
    return static_cast<int32_t>(ReadIntegerPayload(type));
}

int64_t TReader::ReadNarrowInt64()
{
    if (NextValue() == vaInt64)
        return ReadIntegerPayload(ReadByte());
    return ReadInteger();
}

// Looks at the type without consuming it, because the default branch needs it still in place: a
// whole number is accepted where a float is expected, and ReadInt64 reads its own type byte.
double TReader::ReadFloat()
{
    switch (NextValue()) {
    case vaExtended: {
        ReadByte();
        TExtended80 bytes;
        ReadPayload<sizeof(TExtended80)>(bytes.data());
        return ExtendedToDouble(bytes);
    }
    case vaDouble: {
        ReadByte();
        char bytes[8];
        ReadPayload<8>(bytes);
        return LoadLittleEndian<double>(bytes);
    }
    default:
        return static_cast<double>(ReadInt64());
    }
}

float TReader::ReadSingle()
{
    switch (NextValue()) {
    case vaExtended: {
        ReadByte();
        TExtended80 bytes;
        ReadPayload<sizeof(TExtended80)>(bytes.data());
        // The conversion starts from the extended bytes themselves, since a detour through double
        // could round twice.
        return ExtendedToSingle(bytes);
    }
    case vaDouble: {
        ReadByte();
        char bytes[8];
        ReadPayload<8>(bytes);
        return static_cast<float>(LoadLittleEndian<double>(bytes));
    }
    default:
        return static_cast<float>(ReadInt64());
    }
}

double TReader::ReadDate()
{
    if (NextValue() != vaDate)
        return static_cast<double>(ReadInt64());
    ReadByte();
    char bytes[8];
    ReadPayload<8>(bytes);
    return LoadLittleEndian<double>(bytes);
}

namespace {

// Documents repeat a handful of short texts (font names, captions) hundreds of times: the texts
// a thread decoded last are handed out again, shared, instead of being decoded into new memory.
struct TTypedStreamTextMemo
{
    static constexpr qsizetype MaxBytes = 32;
    struct Entry
    {
        // No text has the size -1, so an unused entry matches nothing, not even an empty text.
        qsizetype size = -1;
        // Part of the key, since the same bytes can mean different texts: C3 BC is one "ü" in
        // UTF-8 but reads differently in an ANSI code page.
        bool utf8 = false;
        std::array<char, MaxBytes> bytes {};
        QString text;
    };
    std::array<Entry, 8> entries;
    size_t next = 0;
};

// One memo for each thread, so looking up and replacing entries needs no lock. It outlives the
// readers and serves the next one on the same thread.
thread_local TTypedStreamTextMemo typedStreamTextMemo;

} // namespace

// Takes the bytes of a text whose type and length have been read. Short texts go through the memo;
// longer ones, and those that reach past the buffer, are decoded each time.
QString TReader::ReadText(qint64 count, bool utf8)
{
    CheckAvailable(count);
    auto decode = [utf8](const char *bytes, qsizetype size) {
        return utf8 ? QString::fromUtf8(bytes, size) : AnsiToString(bytes, size);
    };
    // Most texts lie whole in the buffer and are decoded where they stand.
    if (count <= FBufEnd - FBufPos) {
        const auto size = static_cast<qsizetype>(count);
        const char *bytes = FBufPos;
        // The pointer kept in bytes stays good after this step, because nothing refills the buffer
        // before the text is decoded.
        FBufPos += count;
        if (size > TTypedStreamTextMemo::MaxBytes)
            return decode(bytes, size);
        TTypedStreamTextMemo &memo = typedStreamTextMemo;
        for (const auto &entry : memo.entries)
            if (entry.size == size && entry.utf8 == utf8
                && std::memcmp(entry.bytes.data(), bytes, size_t(size)) == 0)
                return entry.text;
        auto &entry = memo.entries[memo.next];
        // Entries are replaced in turn, whether or not they were used lately: the ninth new text
        // overwrites the first.
        memo.next = (memo.next + 1) % memo.entries.size();
        // Decoding comes before the key is changed. If it throws, the entry still pairs its old
        // bytes with its old text.
        entry.text = decode(bytes, size);
        entry.size = size;
        entry.utf8 = utf8;
        std::memcpy(entry.bytes.data(), bytes, size_t(size));
        return entry.text;
    }
    const QByteArray bytes = ReadBytes(count);
    return decode(bytes.constData(), bytes.size());
}

QString TReader::ReadString()
{
    const uint8_t type = ReadByte();
    switch (type) {
    case vaString:
        return ReadText(ReadByte(), false);
    case vaLString:
    case vaUTF8String: {
        int32_t count;
        ReadPayload<4>(&count);
        return ReadText(qFromLittleEndian(count), type == vaUTF8String);
    }
    case vaWString: {
        int32_t count;
        ReadRaw(&count, 4);
        // Held in 64 bits so that doubling cannot overflow: 2147483647 units become 4294967294
        // bytes, which CheckAvailable then compares with what is left.
        const qint64 units = qFromLittleEndian(count);
        if (units < 0)
            ReadPastEnd();
        if (BytesLeft() < 0) {
            // Of a stream of unknown length only what really arrives is kept.
            const QByteArray bytes = ReadBytes(2 * units);
            return QString(reinterpret_cast<const QChar *>(bytes.constData()),
                           static_cast<qsizetype>(units));
        }
        // Must stand before the text is created, or a damaged count would allocate gigabytes for a
        // small file.
        CheckAvailable(2 * units);
        QString text(static_cast<qsizetype>(units), Qt::Uninitialized);
        ReadRaw(text.data(), 2 * units);
        return text;
    }
    default:
        InvalidValue();
    }
}

QChar TReader::ReadChar()
{
    const QString text = ReadString();
    // The text must be exactly one UTF-16 unit. An empty text fails, and so does a character
    // outside the basic plane, which takes two units.
    if (text.size() != 1)
        InvalidValue();
    return text.front();
}

// Passes over one whole value with all that is nested in it. For a list holding the number 5,
// vaList pushes a frame, vaInt8 skips one byte, and vaNull pops the frame and ends the loop.
void TReader::SkipValue()
{
    // Iterative, so that a damaged stream of nested lists cannot exhaust the call stack.
    // A frame counts what the enclosing container still expects before its closing null.
    enum TFrame : uint8_t {
        ValuesToNull, // list: values up to a null
        ItemsToNull, // collection: items up to a null
        PropertiesToNull, // collection item: name and value pairs up to a null
        PropertyValue // one value after a property name
    };
    // Each frame costs the stream at least one byte, so the stack cannot grow beyond the size of
    // the data.
    std::vector<TFrame> frames;

    auto skipOne = [this, &frames](uint8_t type) {
        switch (type) {
        case vaNull:
        case vaFalse:
        case vaTrue:
        case vaNil:
            break;
        case vaList:
            frames.push_back(ValuesToNull);
            break;
        case vaInt8:
            SkipBytes(1);
            break;
        case vaInt16:
            SkipBytes(2);
            break;
        case vaInt32:
        case vaSingle:
            SkipBytes(4);
            break;
        case vaExtended:
            SkipBytes(10);
            break;
        case vaString:
        case vaIdent:
            SkipBytes(ReadByte());
            break;
        case vaBinary:
        case vaLString:
        case vaUTF8String: {
            int32_t count;
            ReadRaw(&count, 4);
            SkipBytes(qFromLittleEndian(count));
            break;
        }
        case vaWString: {
            int32_t count;
            ReadRaw(&count, 4);
            // Widened before doubling, for the same reason as in ReadString. A negative count
            // stays negative and is refused by SkipBytes.
            SkipBytes(2 * qint64(qFromLittleEndian(count)));
            break;
        }
        case vaSet:
            // A set is a row of names, each behind its length byte, closed by an empty name.
            for (uint8_t length = ReadByte(); length != 0; length = ReadByte())
                SkipBytes(length);
            break;
        case vaCollection:
            frames.push_back(ItemsToNull);
            break;
        case vaCurrency:
        case vaDate:
        case vaInt64:
        case vaDouble:
            SkipBytes(8);
            break;
        default:
            InvalidValue();
        }
    };

    skipOne(ReadByte());
    while (!frames.empty()) {
        switch (frames.back()) {
        case ValuesToNull: {
            const uint8_t type = ReadByte();
            if (type == vaNull)
                frames.pop_back();
            else
                skipOne(type);
            break;
        }
        case ItemsToNull: {
            const uint8_t type = ReadByte();
            if (type == vaNull) {
                frames.pop_back();
                break;
            }
            // An item may carry its index first, then the list of its properties.
            uint8_t listType = type;
            if (type == vaInt8 || type == vaInt16 || type == vaInt32) {
                ReadIntegerPayload(type);
                listType = ReadByte();
            }
            if (listType != vaList)
                InvalidValue();
            frames.push_back(PropertiesToNull);
            break;
        }
        case PropertiesToNull: {
            // A property begins with the length of its name, not with a type, so a length of zero
            // is what closes the list.
            const uint8_t length = ReadByte();
            if (length == 0) {
                frames.pop_back();
                break;
            }
            SkipBytes(length);
            frames.push_back(PropertyValue);
            break;
        }
        case PropertyValue:
            // The frame must go before the value is skipped. A value that is itself a list or
            // collection pushes its own frame, and popping afterwards would remove that one.
            frames.pop_back();
            skipOne(ReadByte());
            break;
        }
    }
}

// The device stands behind the buffer, so the unused bytes are taken off: after a first fill of
// 4096 bytes with 10 used, the result is 4096 - 4086 = 10.
qint64 TReader::GetPosition() const
{
    return FStream.pos() - (FBufEnd - FBufPos);
}

// ---------------------------------------------------------------------------------------------
// Shared value routines

void WriteFontStyle(TWriter &writer, TFontStyles style)
{
    // Bold first, then italic, with nothing to name them: ReadFontStyle must keep the same order.
    // Other styles in the set are not stored.
    writer.WriteBoolean(style.Contains(fsBold));
    writer.WriteBoolean(style.Contains(fsItalic));
}

TFontStyles ReadFontStyle(TReader &reader)
{
    TFontStyles style;
    style.Set(fsBold, reader.ReadBoolean());
    style.Set(fsItalic, reader.ReadBoolean());
    return style;
}

void WriteSingleArray(TWriter &writer, const std::vector<float> &values)
{
    writer.WriteInteger(static_cast<int32_t>(values.size()));
    for (float value : values)
        writer.WriteFloat(value);
}

void ReadSingleArray(TReader &reader, std::vector<float> &values)
{
    const int32_t count = reader.ReadInteger();
    if (count < 0)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    // Every element takes at least two bytes; a larger count cannot be met by the stream.
    const qint64 left = reader.BytesLeft();
    // The bound also limits the memory reserved below: with 100 bytes left at most 50 elements
    // pass, which is 200 bytes of floats.
    if (left >= 0 && qint64(count) * 2 > left)
        throw EReadError(QString::fromUtf8(ErrorTexts::StreamRead));
    std::vector<float> result;
    // Of a stream of unknown length the array grows with the values that really arrive.
    if (left >= 0)
        result.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        result.push_back(reader.ReadSingle());
    // The caller's array changes only after every element has been read; an error on the way
    // leaves it as it was.
    values = std::move(result);
}

void WriteStreamValue(TWriter &writer, const TMemoryStream &stream)
{
    const QByteArray &bytes = stream.Bytes();
    const int32_t count = qToLittleEndian(static_cast<int32_t>(bytes.size()));
    writer.WriteValue(vaBinary);
    writer.Write(&count, 4);
    writer.Write(bytes.constData(), bytes.size());
}

void ReadStreamValue(TReader &reader, std::unique_ptr<TMemoryStream> &stream)
{
    // Any other type means that there is no stream. Only its type byte is consumed, which fits a
    // value without payload.
    if (reader.ReadValue() != vaBinary) {
        stream.reset();
        return;
    }
    int32_t count;
    reader.Read(&count, 4);
    // Reading comes before the object is created or changed, so a failure leaves the caller's
    // stream as it was. An existing object is kept and refilled, so pointers to it remain valid.
    QByteArray bytes = reader.ReadBytes(qFromLittleEndian(count));
    if (!stream)
        stream = std::make_unique<TMemoryStream>();
    stream->SetBytes(bytes);
}

// The bytes themselves carry no type, so only the count in front tells where they end;
// ReadCountedBytes must be used at the same place.
void WriteCountedBytes(TWriter &writer, const QByteArray &bytes)
{
    writer.WriteInteger(static_cast<int64_t>(bytes.size()));
    writer.Write(bytes.constData(), bytes.size());
}

QByteArray ReadCountedBytes(TReader &reader)
{
    // A negative or too large count needs no check here, since ReadBytes refuses it.
    return reader.ReadBytes(reader.ReadInt64());
}

} // namespace opv
