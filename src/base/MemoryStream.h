#pragma once
#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <vector>

namespace opv {

// A stream over bytes it owns, open for reading and writing from its creation on.
class TMemoryStream : public QBuffer
{
public:
    TMemoryStream();
    explicit TMemoryStream(const QByteArray &bytes);
    TMemoryStream(const TMemoryStream &) = delete;
    TMemoryStream &operator=(const TMemoryStream &) = delete;

    qint64 Size() const { return FBytes.size(); }
    // Truncates or extends with zero bytes; the position stays unless it lies beyond the end.
    void SetSize(qint64 size);
    qint64 Position() const { return pos(); }
    void SetPosition(qint64 position) { seek(position); }
    void Clear();

    const QByteArray &Bytes() const { return FBytes; }
    std::vector<uint8_t> bytes() const;
    void SetBytes(const QByteArray &bytes);

    // Copies the whole content of another stream in and leaves the position at 0.
    void LoadFromStream(QIODevice &source);
    bool LoadFromFile(const QString &fileName);
    // Replaces the file; false when it cannot be written whole, the previous file staying.
    bool SaveToFile(const QString &fileName) const;

private:
    QByteArray FBytes;
};

} // namespace opv
