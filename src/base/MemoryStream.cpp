/*
 * Keeps a byte array and a QBuffer over that same array in step: whatever replaces or resizes the
 * bytes sets the position afterwards, and loading from a stream or a file ends in SetBytes.
 */
#include "base/MemoryStream.h"

#include "platform/CheckedSaveFile.h"

#include <QFile>

namespace opv {

TMemoryStream::TMemoryStream()
{
    setBuffer(&FBytes);
    open(QIODevice::ReadWrite);
}

TMemoryStream::TMemoryStream(const QByteArray &bytes)
    : FBytes(bytes)
{
    setBuffer(&FBytes);
    open(QIODevice::ReadWrite);
}

void TMemoryStream::SetSize(qint64 size)
{
    // Cut to 4 bytes, a position of 10 becomes 4 and one of 2 stays.
    const qint64 position = pos();
    FBytes.resize(size, '\0');
    seek(qMin(position, size));
}

void TMemoryStream::Clear()
{
    FBytes.clear();
    seek(0);
}

std::vector<uint8_t> TMemoryStream::bytes() const
{
    return std::vector<uint8_t>(FBytes.begin(), FBytes.end());
}

void TMemoryStream::SetBytes(const QByteArray &bytes)
{
    FBytes = bytes;
    seek(0);
}

void TMemoryStream::LoadFromStream(QIODevice &source)
{
    SetBytes(source.readAll());
}

bool TMemoryStream::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    // A failed open leaves content and position untouched.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    SetBytes(file.readAll());
    return true;
}

bool TMemoryStream::SaveToFile(const QString &fileName) const
{
    return SaveFileChecked(fileName, FBytes);
}

} // namespace opv
