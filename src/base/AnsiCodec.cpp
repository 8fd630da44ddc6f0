#include "base/AnsiCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace opv {

bool IsSevenBit(const char *bytes, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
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
