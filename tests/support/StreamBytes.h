#pragma once
// Typed streams in memory: the bytes a writer leaves, and a reader over given bytes.
#include "base/TypedStream.h"

#include <QByteArray>

#include <functional>

namespace opv::test {

// The bytes write leaves in a memory stream, through a writer with the given buffer.
QByteArray Written(const std::function<void(TWriter &)> &write,
                   int bufferSize = LayoutStreamBufferSize);

// Reads from bytes; the reader is handed to read, and the count of bytes left is returned.
qint64 ReadFrom(const QByteArray &bytes,
                const std::function<void(TReader &)> &read,
                int bufferSize = LayoutStreamBufferSize);

} // namespace opv::test
