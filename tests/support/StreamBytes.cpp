/*
 * Runs a caller's function on a typed writer or reader over a memory stream and returns the bytes
 * written or the count left unread.
 */
#include "support/StreamBytes.h"

#include "base/MemoryStream.h"

namespace opv::test {

QByteArray Written(const std::function<void(TWriter &)> &write, int bufferSize)
{
    TMemoryStream stream;
    {
        // The writer is destroyed before the bytes are taken.
        TWriter writer(stream, bufferSize);
        write(writer);
    }
    return stream.Bytes();
}

qint64 ReadFrom(const QByteArray &bytes, const std::function<void(TReader &)> &read, int bufferSize)
{
    TMemoryStream stream(bytes);
    qint64 left = 0;
    {
        TReader reader(stream, bufferSize);
        read(reader);
        left = reader.BytesLeft();
    }
    return left;
}

} // namespace opv::test
