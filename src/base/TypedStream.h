#pragma once
#include "base/Sets.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class QIODevice;

namespace opv {

class TMemoryStream;

// The type byte in front of every value of a typed value stream; the ordinal is the byte.
enum TValueType : uint8_t {
    vaNull,
    vaList,
    vaInt8,
    vaInt16,
    vaInt32,
    vaExtended,
    vaString,
    vaIdent,
    vaFalse,
    vaTrue,
    vaBinary,
    vaSet,
    vaLString,
    vaNil,
    vaCollection,
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,
    vaInt64,
    vaUTF8String,
    vaDouble
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

// Buffer sizes the program's files are written and read with; they change no byte of a file.
inline constexpr int LayoutStreamBufferSize = 4096;
inline constexpr int ClipboardStreamBufferSize = 2048;
inline constexpr int DataStreamBufferSize = 1024;

// Writes typed values through a buffer into a stream it does not own. The last bytes reach the
// stream when the writer is flushed or destroyed; call FlushBuffer to learn of a failed write.
class TWriter
{
public:
    TWriter(QIODevice &stream, int bufferSize);
    ~TWriter();
    TWriter(const TWriter &) = delete;
    TWriter &operator=(const TWriter &) = delete;

    // The common values go straight into the buffer with one check of the room per value.
    void WriteInteger(int32_t value)
    {
        if (value >= -128 && value <= 127 && FBufferEnd - FBufPos >= 2) {
            FBufPos[0] = char(vaInt8);
            FBufPos[1] = char(value);
            FBufPos += 2;
            return;
        }
        WriteWideInteger(value);
    }
    // Colours are written as 64-bit integers: those go straight into the buffer too.
    void WriteInteger(int64_t value)
    {
        if (value >= INT32_MIN && value <= INT32_MAX) {
            WriteInteger(int32_t(value));
            return;
        }
        if (FBufferEnd - FBufPos >= 9) {
            FBufPos[0] = char(vaInt64);
            const int64_t stored = qToLittleEndian(value);
            std::memcpy(FBufPos + 1, &stored, 8);
            FBufPos += 9;
            return;
        }
        WriteWideInt64(value);
    }
    void WriteBoolean(bool value) { WriteByte(value ? vaTrue : vaFalse); }
    void WriteFloat(double value);
    void WriteDate(double value);
    void WriteString(const QString &text);
    void WriteChar(QChar character);
    void WriteValue(TValueType value);
    void Write(const void *bytes, qint64 count);

    qint64 GetPosition() const;
    // Puts the buffered bytes into the stream; raises EWriteError when the stream refuses them.
    void FlushBuffer();

private:
    void WriteRaw(const void *bytes, qint64 count);
    // A value of a size known when compiled: copied in one move where it fits the room left.
    template<size_t Count> void WriteFixed(const void *bytes);
    void WriteByte(uint8_t byte)
    {
        if (FBufPos == FBufferEnd)
            FlushBuffer();
        *FBufPos++ = char(byte);
    }
    void WriteWideInteger(int32_t value);
    void WriteWideInt64(int64_t value);

    QIODevice &FStream;
    std::vector<char> FBuffer;
    // The next free byte and the end of the buffer.
    char *FBufPos = nullptr;
    char *FBufferEnd = nullptr;
};

// Reads typed values through a buffer from a stream it does not own. Destroying the reader moves
// the stream back to right behind the last value read.
class TReader
{
public:
    TReader(QIODevice &stream, int bufferSize);
    ~TReader();
    TReader(const TReader &) = delete;
    TReader &operator=(const TReader &) = delete;

    // The common values are taken straight from the buffer with one check per value.
    int32_t ReadInteger()
    {
        if (FBufEnd - FBufPos >= 2 && uint8_t(FBufPos[0]) == vaInt8) {
            const auto value = int8_t(FBufPos[1]);
            FBufPos += 2;
            return value;
        }
        return ReadWideInteger();
    }
    // Colours come as 64-bit integers: those are taken straight from the buffer too.
    int64_t ReadInt64()
    {
        if (FBufEnd - FBufPos >= 9 && uint8_t(FBufPos[0]) == vaInt64) {
            int64_t value;
            std::memcpy(&value, FBufPos + 1, 8);
            FBufPos += 9;
            return qFromLittleEndian(value);
        }
        return ReadNarrowInt64();
    }
    bool ReadBoolean()
    {
        const uint8_t type = ReadByte();
        if (type == vaTrue)
            return true;
        if (type != vaFalse)
            InvalidValue();
        return false;
    }
    double ReadFloat();
    // The same acceptance as ReadFloat, rounded once to 32 bits.
    float ReadSingle();
    double ReadDate();
    QString ReadString();
    QChar ReadChar();
    TValueType NextValue() { return static_cast<TValueType>(PeekByte()); }
    TValueType ReadValue();
    void SkipValue();
    void Read(void *bytes, qint64 count);
    // Reads a block of raw bytes announced by a count from the file; the count is checked against
    // the bytes left before anything is allocated.
    QByteArray ReadBytes(qint64 count);

    qint64 GetPosition() const;
    // The bytes between the reader's position and the end of the stream (-1 when unknown).
    qint64 BytesLeft() const;

private:
    uint8_t ReadByte()
    {
        if (FBufPos == FBufEnd && !Refill())
            ReadPastEnd();
        return uint8_t(*FBufPos++);
    }
    uint8_t PeekByte()
    {
        if (FBufPos == FBufEnd && !Refill())
            ReadPastEnd();
        return uint8_t(*FBufPos);
    }
    int32_t ReadWideInteger();
    int64_t ReadNarrowInt64();
    // A fixed-size payload: taken from the buffer where it lies whole there.
    template<size_t Count> void ReadPayload(void *bytes);
    void ReadRaw(void *bytes, qint64 count);
    void SkipBytes(qint64 count);
    // Reads count bytes of text, decoded as UTF-8 or in the ANSI code page.
    QString ReadText(qint64 count, bool utf8);
    bool Refill();
    void CheckAvailable(qint64 count) const;
    int64_t ReadIntegerPayload(uint8_t type);
    [[noreturn]] void InvalidValue() const;
    [[noreturn]] void ReadPastEnd() const;

    QIODevice &FStream;
    std::vector<char> FBuffer;
    // The next unread byte and the end of the bytes read into the buffer.
    char *FBufPos = nullptr;
    char *FBufEnd = nullptr;
};

// A style of bold and italic, stored as two booleans: bold first, then italic.
void WriteFontStyle(TWriter &writer, TFontStyles style);
TFontStyles ReadFontStyle(TReader &reader);

// A count followed by that many floats.
void WriteSingleArray(TWriter &writer, const std::vector<float> &values);
void ReadSingleArray(TReader &reader, std::vector<float> &values);

// The whole content of a memory stream as a binary value (type byte 10, count, bytes).
void WriteStreamValue(TWriter &writer, const TMemoryStream &stream);
// Reads a binary value into the stream, creating it when missing; over any other type byte the
// stream is released and the variable left empty, having consumed only that byte.
void ReadStreamValue(TReader &reader, std::unique_ptr<TMemoryStream> &stream);

// Counted bytes: an integer count, then exactly that many raw bytes with no type byte.
void WriteCountedBytes(TWriter &writer, const QByteArray &bytes);
QByteArray ReadCountedBytes(TReader &reader);

} // namespace opv
