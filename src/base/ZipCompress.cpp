/*
 * Packs and unpacks data in zlib format, either whole buffers at once or piece by piece into a
 * target stream. DeflateBuffer and InflateBuffer run zlib over a growing QByteArray, and
 * TMemoryZipStream uses them to swap its contents between plain and packed form and stores the
 * result behind a nine-byte header. TCompressionStream instead collects deflate output in a fixed
 * buffer and passes it to a TYsflStream whenever the buffer is full. Its packed data is complete
 * once Finish has run, which the destructor does if the caller has not. Failures are reported as
 * exceptions carrying the zlib code or a text.
 */
#include "base/ZipCompress.h"

#include "platform/CheckedSaveFile.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <new>

namespace opv {

namespace {

const char *const InvalidOperation = "Invalid stream operation";

[[noreturn]] void RaiseCompression(int code)
{
    throw ECompressionError(QStringLiteral("Fehler beim Packen [Error-Code: %1]").arg(code));
}

[[noreturn]] void RaiseDecompression(int code)
{
    throw EDecompressionError(QStringLiteral("Fehler beim Entpacken [Error-Code: %1]").arg(code));
}

[[noreturn]] void RaiseOutOfMemory()
{
    throw EStreamError(
        QStringLiteral("Expandieren des Speicher-Stream wegen Speichermangel nicht möglich"));
}

[[noreturn]] void RaiseDamaged()
{
    throw EReadError(QStringLiteral("Die gepackten Daten sind unvollständig oder beschädigt."));
}

// Turns a failed allocation into the stream error callers expect. Bytes gained by the resize are
// uninitialised, so callers must overwrite them or cut them off.
void GrowTo(QByteArray &buffer, qsizetype size)
{
    try {
        buffer.resize(size);
    } catch (const std::bad_alloc &) {
        RaiseOutOfMemory();
    }
}

// Expects a value of at least 0 and a positive step: 1000 with step 256 gives 1024, 1024 stays
// 1024 and 0 stays 0.
qsizetype RoundUp(qsizetype value, qsizetype step)
{
    return (value + step - 1) / step * step;
}

} // namespace

int ZlibLevel(TCompressionLevel level)
{
    switch (level) {
    case colNone:
        return 0;
    case colFastest:
        return 1;
    case colDefault:
        return Z_DEFAULT_COMPRESSION;
    case colMax:
        return 9;
    }
    // Reached when the argument holds a number outside the enumerators; it is then packed at the
    // highest level.
    return 9;
}

QByteArray DeflateBuffer(const char *input, qsizetype length)
{
    // zlib counts its input in a uInt, so a longer buffer would be cut by the cast to avail_in
    // below. It is refused with the code Z_BUF_ERROR.
    if (length < 0 || length > std::numeric_limits<uInt>::max())
        RaiseCompression(Z_BUF_ERROR);
    QByteArray output;
    // Starts with the input length plus a tenth plus 12 bytes, rounded up to 256, so that one
    // deflate call is normally enough: 1000 bytes give 1112, rounded up to 1280.
    GrowTo(output, (length + length / 10 + 12 + 255) / 256 * 256);
    z_stream z {};
    int result = deflateInit(&z, 9);
    if (result < 0)
        RaiseCompression(result);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input));
    z.avail_in = static_cast<uInt>(length);
    try {
        for (;;) {
            // Set anew in each round because GrowTo may have moved the buffer; total_out is the
            // number of bytes already produced and so the offset to go on from.
            z.next_out = reinterpret_cast<Bytef *>(output.data()) + z.total_out;
            z.avail_out = static_cast<uInt>(output.size() - z.total_out);
            result = deflate(&z, Z_FINISH);
            if (result == Z_STREAM_END)
                break;
            // With Z_FINISH, Z_BUF_ERROR or Z_OK only means that the output is full. The loop then
            // adds 256 bytes and calls deflate again with the remaining input.
            if (result < 0 && result != Z_BUF_ERROR)
                RaiseCompression(result);
            GrowTo(output, output.size() + 256);
        }
    } catch (...) {
        // The zlib state is not freed by leaving the scope, so every throw inside the loop has to
        // pass through here.
        deflateEnd(&z);
        throw;
    }
    const qsizetype produced = static_cast<qsizetype>(z.total_out);
    result = deflateEnd(&z);
    if (result < 0)
        RaiseCompression(result);
    output.truncate(produced);
    return output;
}

QByteArray DeflateBuffer(const QByteArray &input)
{
    return DeflateBuffer(input.constData(), input.size());
}

// Unpacks a complete zlib stream, growing the output in steps but never beyond maxOutput. With
// 1000 packed bytes, no estimate and a limit of 3000 the buffer goes 1024, 2048, 3000; a stream
// not finished by then is refused.
QByteArray
InflateBuffer(const char *input, qsizetype length, qsizetype estimate, qsizetype maxOutput)
{
    if (length < 0 || length > std::numeric_limits<uInt>::max())
        RaiseDecompression(Z_BUF_ERROR);
    // At least 256, because an empty input would round to a step of 0 and the buffer would not
    // grow.
    const qsizetype step = std::max<qsizetype>(256, RoundUp(length, 256));
    // The estimate comes from stored data: it may size the first buffer, but never beyond the
    // most the stream may give.
    QByteArray output;
    GrowTo(output, std::min(estimate > 0 ? estimate : step, maxOutput));
    z_stream z {};
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input));
    z.avail_in = static_cast<uInt>(length);
    int result = inflateInit(&z);
    if (result < 0)
        RaiseDecompression(result);
    try {
        for (;;) {
            z.next_out = reinterpret_cast<Bytef *>(output.data()) + z.total_out;
            z.avail_out = static_cast<uInt>(output.size() - z.total_out);
            result = inflate(&z, Z_FINISH);
            if (result == Z_STREAM_END)
                break;
            // Input used up without the stream's end: the data was cut short.
            if (result == Z_BUF_ERROR && z.avail_in == 0 && z.avail_out > 0)
                RaiseDecompression(result);
            // Z_BUF_ERROR gets past this line when the output ran full, which is cured by growing.
            // Z_NEED_DICT is a positive code and needs its own test.
            if (result < 0 && result != Z_BUF_ERROR)
                RaiseDecompression(result);
            // A stream that asks for a preset dictionary cannot go on: without this it would
            // grow the output up to the stored limit without ever producing a byte.
            if (result == Z_NEED_DICT)
                RaiseDecompression(result);
            if (output.size() >= maxOutput)
                RaiseDecompression(Z_DATA_ERROR);
            GrowTo(output, std::min(output.size() + step, maxOutput));
        }
    } catch (...) {
        inflateEnd(&z);
        throw;
    }
    const qsizetype produced = static_cast<qsizetype>(z.total_out);
    result = inflateEnd(&z);
    if (result < 0)
        RaiseDecompression(result);
    output.truncate(produced);
    return output;
}

QByteArray InflateBuffer(const QByteArray &input, qsizetype estimate)
{
    return InflateBuffer(input.constData(), input.size(), estimate);
}

// --- TYsflStream -----------------------------------------------------------------------------

int64_t TYsflStream::Size()
{
    // The size is found by moving to the end, so the position is noted first and restored
    // afterwards.
    const int64_t position = Seek(0, 1);
    const int64_t size = Seek(0, 2);
    Seek(position, 0);
    return size;
}

TYsflNormalHandleStream::TYsflNormalHandleStream(QFile &file)
    : FFile(file)
{
}

// A failed read counts as 0 bytes, so the caller cannot tell it from the end of the file.
int32_t TYsflNormalHandleStream::Read(void *buffer, int32_t count)
{
    if (count <= 0)
        return 0;
    const qint64 result = FFile.read(static_cast<char *>(buffer), count);
    return result < 0 ? 0 : static_cast<int32_t>(result);
}

int32_t TYsflNormalHandleStream::Write(const void *buffer, int32_t count)
{
    if (count <= 0)
        return 0;
    // An error becomes a count of 0. TCompressionStream::FlushBuffer compares the count with what
    // it asked for and raises the error there.
    const qint64 result = FFile.write(static_cast<const char *>(buffer), count);
    return result < 0 ? 0 : static_cast<int32_t>(result);
}

// Origin 0 counts from the start, 1 from the current position and 2 from the end. A target before
// the start or a refused seek gives -1.
int64_t TYsflNormalHandleStream::Seek(int64_t offset, int origin)
{
    int64_t target = offset;
    if (origin == 1)
        target += FFile.pos();
    else if (origin == 2)
        target += FFile.size();
    if (target < 0 || !FFile.seek(target))
        return -1;
    return FFile.pos();
}

// Besides resizing the file this leaves the position at its new end.
void TYsflNormalHandleStream::SetSize(int64_t size)
{
    if (size < 0 || !FFile.resize(size) || !FFile.seek(size))
        throw Exception(QStringLiteral(
            "Could not set file Size: routines_Compression::TYsflHandleStream.SetSize"));
}

// --- Compression stream ----------------------------------------------------------------------

struct TCustomZlibStream::ZState
{
    z_stream Z {};
};

TCustomZlibStream::TCustomZlibStream(TYsflStream &target)
    : FTarget(target)
    , FTargetPos(target.Position())
    , FZ(std::make_unique<ZState>())
{
    FBuffer.resize(BufferSize);
}

// Defined here because deleting the ZState needs its full definition, which stands above.
TCustomZlibStream::~TCustomZlibStream() = default;

TCompressionStream::TCompressionStream(TCompressionLevel level, TYsflStream &target, bool canRaise)
    : TCustomZlibStream(target)
    , CanRaise(canRaise)
{
    const int result = deflateInit(&FZ->Z, ZlibLevel(level));
    if (result < 0)
        RaiseCompression(result);
    FZ->Z.next_out = reinterpret_cast<Bytef *>(FBuffer.data());
    FZ->Z.avail_out = BufferSize;
}

// Finish may throw, which a destructor must not let out, so write errors are lost here; call
// Finish beforehand to learn of them. The target must still exist at this point. If Finish has
// already released the zlib state, the second deflateEnd merely returns an error code.
TCompressionStream::~TCompressionStream()
{
    try {
        Finish();
    } catch (...) {
        deflateEnd(&FZ->Z);
    }
}

// The target may have been moved by others between two writes; packed bytes must continue exactly
// where the last ones ended.
void TCompressionStream::SeekTargetBack()
{
    if (FTarget.Position() != FTargetPos)
        FTarget.Seek(FTargetPos, 0);
}

// Writes the first count bytes of the buffer to the target and hands the whole buffer back to
// zlib. A count of 0 just resets the buffer. A short write raises EWriteError before the byte
// total and the position are advanced.
void TCompressionStream::FlushBuffer(qsizetype count)
{
    if (count > 0) {
        SeekTargetBack();
        if (FTarget.Write(FBuffer.constData(), static_cast<int32_t>(count)) != count)
            throw EWriteError(QString::fromUtf8(ErrorTexts::StreamWrite));
        FBytesOut += static_cast<uint64_t>(count);
        FTargetPos = FTarget.Position();
    }
    FZ->Z.next_out = reinterpret_cast<Bytef *>(FBuffer.data());
    FZ->Z.avail_out = BufferSize;
}

// Takes all the input before returning, but packed bytes may stay in zlib or in FBuffer until
// later writes or Finish. After Finish it raises or returns 0, depending on CanRaise; zlib and
// write errors are raised regardless of that flag.
int32_t TCompressionStream::Write(const void *buffer, int32_t count)
{
    if (FFinished) {
        if (CanRaise)
            throw ECompressionError(QString::fromLatin1(InvalidOperation));
        return 0;
    }
    if (count <= 0)
        return 0;
    z_stream &z = FZ->Z;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<void *>(buffer));
    z.avail_in = static_cast<uInt>(count);
    while (z.avail_in > 0) {
        const int result = deflate(&z, Z_NO_FLUSH);
        if (result < 0 && result != Z_BUF_ERROR)
            RaiseCompression(result);
        if (z.avail_out == 0) {
            FlushBuffer(BufferSize);
            if (OnProgress)
                OnProgress();
        }
    }
    FBytesIn += static_cast<uint64_t>(count);
    return count;
}

int32_t TCompressionStream::Read(void *, int32_t)
{
    if (CanRaise)
        throw ECompressionError(QString::fromLatin1(InvalidOperation));
    return 0;
}

// Answers only the question for the current position, which is the number of unpacked bytes taken
// so far. Real moves are impossible in a running deflate stream.
int64_t TCompressionStream::Seek(int64_t offset, int origin)
{
    if (offset == 0 && origin == 1)
        return static_cast<int64_t>(FBytesIn);
    if (CanRaise)
        throw ECompressionError(QString::fromLatin1(InvalidOperation));
    return 0;
}

void TCompressionStream::Finish()
{
    if (FFinished)
        return;
    // Set before the work, so that after a failure neither a second call nor the destructor runs
    // deflate on a state already released.
    FFinished = true;
    z_stream &z = FZ->Z;
    try {
        z.next_in = nullptr;
        z.avail_in = 0;
        for (;;) {
            const int result = deflate(&z, Z_FINISH);
            if (result < 0 && result != Z_BUF_ERROR)
                RaiseCompression(result);
            if (z.avail_out == 0) {
                FlushBuffer(BufferSize);
                if (OnProgress)
                    OnProgress();
                if (result != Z_STREAM_END)
                    continue;
            }
            // If the stream ended just as the buffer became full, that buffer has been written and
            // reset above, and the last FlushBuffer gets a count of 0.
            if (result == Z_STREAM_END)
                break;
        }
        FlushBuffer(BufferSize - z.avail_out);
    } catch (...) {
        deflateEnd(&z);
        throw;
    }
    const int result = deflateEnd(&z);
    if (result < 0)
        RaiseCompression(result);
}

// The share saved in percent: 1000 bytes in and 250 out give 75, while 1100 out give -10. Bytes
// still waiting in the buffer are not counted, so the figure is final only after Finish.
float TCompressionStream::CompressionRate() const
{
    if (FBytesIn == 0)
        return 0.0f;
    return static_cast<float>((1.0 - double(FBytesOut) / double(FBytesIn)) * 100.0);
}

// --- TMemoryZipStream ------------------------------------------------------------------------

void TMemoryZipStream::Realloc(int32_t newCapacity)
{
    if (newCapacity == 0) {
        FMemory = QByteArray();
        return;
    }
    try {
        FMemory.resize(newCapacity);
    } catch (const std::bad_alloc &) {
        RaiseOutOfMemory();
    }
}

// Rounds up to blocks of 8192: 1 gives 8192, 8193 gives 16384, and a negative request gives 0. It
// may drop below FSize, so callers that shrink must set FSize themselves. FCapacity changes only
// after Realloc has succeeded.
void TMemoryZipStream::SetCapacity(int32_t capacity)
{
    const int64_t rounded = RoundUp(std::max<int64_t>(capacity, 0), 8192);
    if (rounded > std::numeric_limits<int32_t>::max())
        RaiseOutOfMemory();
    if (rounded == FCapacity)
        return;
    Realloc(static_cast<int32_t>(rounded));
    FCapacity = static_cast<int32_t>(rounded);
}

void TMemoryZipStream::Clear()
{
    SetCapacity(0);
    FSize = 0;
    FPosition = 0;
}

// Writes at FPosition, overwriting or extending the contents. With size 10 and position 20,
// writing 5 bytes zeroes bytes 10 to 19 and makes the size 25. A negative position writes nothing
// and returns 0.
int32_t TMemoryZipStream::Write(const void *buffer, int32_t count)
{
    if (FPosition < 0 || count <= 0)
        return 0;
    const int64_t end = int64_t(FPosition) + count;
    if (end > std::numeric_limits<int32_t>::max())
        RaiseOutOfMemory();
    if (end > FSize) {
        if (end > FCapacity)
            SetCapacity(static_cast<int32_t>(end));
        // A write behind the end leaves zeros in the gap, not old memory.
        if (FPosition > FSize)
            std::fill(FMemory.data() + FSize, FMemory.data() + FPosition, '\0');
        FSize = static_cast<int32_t>(end);
    }
    std::memcpy(FMemory.data() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = static_cast<int32_t>(end);
    return count;
}

int32_t TMemoryZipStream::Read(void *buffer, int32_t count)
{
    if (FPosition < 0 || count <= 0 || FPosition >= FSize)
        return 0;
    // Gives what is left when less than count remains: at position 8 of 10, a request for 5
    // returns 2.
    const int32_t moved = std::min(count, FSize - FPosition);
    std::memcpy(buffer, FMemory.constData() + FPosition, static_cast<size_t>(moved));
    FPosition += moved;
    return moved;
}

// Adds in 64 bits and clamps, so the sum cannot wrap. Positions before the start or behind the end
// are accepted here; Read and Write deal with them.
int32_t TMemoryZipStream::Seek(int32_t offset, int origin)
{
    int64_t target = offset;
    if (origin == 1)
        target += FPosition;
    else if (origin == 2)
        target += FSize;
    FPosition = static_cast<int32_t>(std::clamp<int64_t>(
        target, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    return FPosition;
}

void TMemoryZipStream::SetSize(int32_t size)
{
    size = std::max(size, 0);
    SetCapacity(size);
    // Resizing leaves the new bytes undefined, so the added range is zeroed.
    if (size > FSize)
        std::fill(FMemory.data() + FSize, FMemory.data() + size, '\0');
    FSize = size;
    if (FPosition > FSize)
        FPosition = FSize;
}

// Keeps the position as a plain number, capped at the new size; after packing or unpacking it no
// longer marks the same data.
void TMemoryZipStream::ReplaceContents(const QByteArray &bytes)
{
    const int32_t position = FPosition;
    SetCapacity(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), FMemory.data());
    FSize = static_cast<int32_t>(bytes.size());
    FPosition = std::min(position, FSize);
}

void TMemoryZipStream::Compress()
{
    if (Compressed)
        return;
    // Packs into a separate buffer, so the contents stay as they were if zlib fails. OrgSize must
    // be taken before ReplaceContents changes FSize.
    const QByteArray packed = DeflateBuffer(FMemory.constData(), FSize);
    OrgSize = static_cast<uint32_t>(FSize);
    CompSize = static_cast<uint32_t>(packed.size());
    ReplaceContents(packed);
    Compressed = true;
}

void TMemoryZipStream::Decompress()
{
    if (!Compressed)
        return;
    // CompSize can come from a stored header or be outdated by later writes, so it must not reach
    // beyond the bytes held.
    const qsizetype packedLength = std::min<qsizetype>(CompSize, FSize);
    // The stored original size bounds the output, so damaged data cannot make us unpack more.
    const QByteArray unpacked = InflateBuffer(FMemory.constData(), packedLength, 0, OrgSize);
    if (unpacked.size() != static_cast<qsizetype>(OrgSize))
        RaiseDamaged();
    ReplaceContents(unpacked);
    Compressed = false;
}

void TMemoryZipStream::SaveToStream(QIODevice &stream) const
{
    // A stream that was never packed carries its own length as the original size, so that its
    // stored form reads back.
    char head[9];
    // The header is the original size, the packed size, both little-endian, and a flag byte. 5000
    // bytes packed to 1200 are stored as 5000, 1200, 1, followed by the 1200 bytes.
    qToLittleEndian<uint32_t>(Compressed ? OrgSize : static_cast<uint32_t>(FSize), head);
    qToLittleEndian<uint32_t>(Compressed ? static_cast<uint32_t>(FSize) : CompSize, head + 4);
    head[8] = Compressed ? 1 : 0;
    if (stream.write(head, 9) != 9 || stream.write(FMemory.constData(), FSize) != FSize)
        throw EWriteError(QString::fromUtf8(ErrorTexts::StreamWrite));
}

// Reads from the very start of the stream, whatever its position. The members are set only after
// all checks, so damaged input leaves the present contents alone.
void TMemoryZipStream::LoadFromStream(QIODevice &stream)
{
    if (!stream.seek(0))
        RaiseDamaged();
    char head[9];
    if (stream.read(head, 9) != 9)
        RaiseDamaged();
    const uint32_t orgSize = qFromLittleEndian<uint32_t>(head);
    const uint32_t compSize = qFromLittleEndian<uint32_t>(head + 4);
    if (head[8] != 0 && head[8] != 1)
        RaiseDamaged();
    const bool compressed = head[8] == 1;
    // The flag decides which of the two sizes is the number of bytes that follow the header.
    const qint64 count = compressed ? compSize : orgSize;
    // The size comes from the file: check it against what is really there before allocating.
    if (count > std::numeric_limits<int32_t>::max()
        || (!stream.isSequential() && count > stream.size() - stream.pos()))
        RaiseDamaged();
    QByteArray contents;
    try {
        contents = stream.read(count);
    } catch (const std::bad_alloc &) {
        RaiseOutOfMemory();
    }
    if (contents.size() != count)
        RaiseDamaged();
    ReplaceContents(contents);
    FPosition = 0;
    OrgSize = orgSize;
    CompSize = compSize;
    Compressed = compressed;
}

void TMemoryZipStream::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(fileName));
    LoadFromStream(file);
}

void TMemoryZipStream::SaveToFile(const QString &fileName) const
{
    QString grund;
    // A false result is turned into EWriteError, with the reason the helper left in grund.
    if (!SaveFileChecked(
            fileName, [this](QIODevice &file) { SaveToStream(file); }, &grund))
        throw EWriteError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.\nGrund: %2")
                              .arg(fileName, grund));
}

} // namespace opv
