#include "base/AnsiCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>
#include <cstring>

namespace opv {

bool IsSevenBit(const char *bytes, qsizetype count)
{
    // Blocks of 64 bytes as words, which the compiler turns into vector code: a settings file
    // of 32 MB is checked on every load.
    constexpr qsizetype block = 64;
    qsizetype i = 0;
    for (; i + block <= count; i += block) {
        uint64_t any = 0;
        for (qsizetype word = 0; word < block; word += 8) {
            uint64_t value;
            std::memcpy(&value, bytes + i + word, sizeof value);
            any |= value;
        }
        if ((any & 0x8080808080808080u) != 0)
            return false;
    }
    for (; i < count; ++i) {
        if (static_cast<unsigned char>(bytes[i]) > 0x7F)
            return false;
    }
    return true;
}

QString AnsiToString(const char *bytes, qsizetype count)
{
    // 7-bit text is the same in every code page, and it is what the program itself writes.
    if (IsSevenBit(bytes, count))
        return QString::fromLatin1(bytes, count);
    QStringDecoder decoder("windows-1252");
    return decoder(QByteArrayView(bytes, count));
}

QString AnsiToString(const QByteArray &bytes)
{
    return AnsiToString(bytes.constData(), bytes.size());
}

QByteArray StringToAnsi(const QString &text)
{
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Default);
    return encoder(text);
}

} // namespace opv
