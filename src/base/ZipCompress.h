#pragma once
#include "base/Exceptions.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

namespace opv {

// A failure of zlib while packing or unpacking.
class EZlibError : public Exception
{
public:
    using Exception::Exception;
};

class ECompressionError : public EZlibError
{
public:
    using EZlibError::EZlibError;
};

class EDecompressionError : public EZlibError
{
public:
    using EZlibError::EZlibError;
};

enum TCompressionLevel { colNone, colFastest, colDefault, colMax };

// zlib's level for a compression level.
int ZlibLevel(TCompressionLevel level);

// Packs a whole buffer at the highest level into a zlib stream.
QByteArray DeflateBuffer(const char *input, qsizetype length);
QByteArray DeflateBuffer(const QByteArray &input);
// Unpacks a whole zlib stream. The estimate (0 for none) only sizes the first buffer. A stream
// that ends early or unpacks to more than maxOutput bytes is refused with EDecompressionError.
QByteArray InflateBuffer(const char *input,
                         qsizetype length,
                         qsizetype estimate = 0,
                         qsizetype maxOutput = std::numeric_limits<int32_t>::max());
QByteArray InflateBuffer(const QByteArray &input, qsizetype estimate = 0);

// A stream whose size is found by seeking to its end.
class TYsflStream
{
public:
    virtual ~TYsflStream() = default;
    virtual int32_t Read(void *buffer, int32_t count) = 0;
    virtual int32_t Write(const void *buffer, int32_t count) = 0;
    // origin: 0 from the beginning, 1 from the current position, 2 from the end.
    virtual int64_t Seek(int64_t offset, int origin) = 0;
    virtual void SetSize(int64_t size) = 0;
    int64_t Position() { return Seek(0, 1); }
    int64_t Size();
};

// A stream over an open file. Read and Write give the bytes moved, 0 when the system refuses.
class TYsflNormalHandleStream : public TYsflStream
{
public:
    // Borrows the file, which must be open.
    explicit TYsflNormalHandleStream(QFile &file);

    QFile &Handle() { return FFile; }
    int32_t Read(void *buffer, int32_t count) override;
    int32_t Write(const void *buffer, int32_t count) override;
    int64_t Seek(int64_t offset, int origin) override;
    void SetSize(int64_t size) override;

private:
    QFile &FFile;
};

// The common part of the zlib stream filters: the target, where the next output goes, the
// progress notification and the output buffer.
class TCustomZlibStream
{
public:
    static constexpr int32_t BufferSize = 65536;

    explicit TCustomZlibStream(TYsflStream &target);
    virtual ~TCustomZlibStream();
    TCustomZlibStream(const TCustomZlibStream &) = delete;
    TCustomZlibStream &operator=(const TCustomZlibStream &) = delete;

    // Called whenever a full output block has gone to the target.
    std::function<void()> OnProgress;

protected:
    struct ZState;
    TYsflStream &FTarget;
    int64_t FTargetPos = 0;
    std::unique_ptr<ZState> FZ;
    QByteArray FBuffer;
};

// Deflates everything written to it into the target stream.
class TCompressionStream : public TCustomZlibStream
{
public:
    TCompressionStream(TCompressionLevel level, TYsflStream &target, bool canRaise = true);
    // Finishes the stream if Finish was not called; a failure then goes unreported, so callers
    // that need to know call Finish themselves.
    ~TCompressionStream() override;

    int32_t Write(const void *buffer, int32_t count);
    int32_t Read(void *buffer, int32_t count);
    int64_t Seek(int64_t offset, int origin);
    // Writes all remaining output and ends the zlib stream; once.
    void Finish();

    float CompressionRate() const;
    uint64_t BytesIn() const { return FBytesIn; }
    uint64_t BytesOut() const { return FBytesOut; }

    bool CanRaise;

private:
    void SeekTargetBack();
    void FlushBuffer(qsizetype count);

    bool FFinished = false;
    uint64_t FBytesIn = 0;
    uint64_t FBytesOut = 0;
};

// A memory stream that can pack and unpack its own contents in place.
class TMemoryZipStream
{
public:
    TMemoryZipStream() = default;
    virtual ~TMemoryZipStream() = default;
    TMemoryZipStream(const TMemoryZipStream &) = delete;
    TMemoryZipStream &operator=(const TMemoryZipStream &) = delete;

    const char *Memory() const { return FMemory.constData(); }
    int32_t Size() const { return FSize; }
    int32_t Position() const { return FPosition; }
    int32_t Capacity() const { return FCapacity; }
    uint32_t OrgSize = 0;
    uint32_t CompSize = 0;
    bool Compressed = false;

    void Clear();
    void Compress();
    void Decompress();
    // Reads the stored form from the beginning of the other stream. Damaged or short input is
    // refused with a German message and leaves this stream as it was.
    void LoadFromStream(QIODevice &stream);
    void LoadFromFile(const QString &fileName);
    void SaveToStream(QIODevice &stream) const;
    void SaveToFile(const QString &fileName) const;

    int32_t Read(void *buffer, int32_t count);
    int32_t Write(const void *buffer, int32_t count);
    // origin: 0 from the beginning, 1 from the current position, 2 from the end.
    int32_t Seek(int32_t offset, int origin);
    void SetSize(int32_t size);

    QByteArray Bytes() const { return FMemory.left(FSize); }

protected:
    virtual void Realloc(int32_t newCapacity);

private:
    void SetCapacity(int32_t capacity);
    void ReplaceContents(const QByteArray &bytes);

    QByteArray FMemory;
    int32_t FSize = 0;
    int32_t FPosition = 0;
    int32_t FCapacity = 0;
};

} // namespace opv
