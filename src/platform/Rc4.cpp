#include "platform/Rc4.h"

#include <QCryptographicHash>

#include <stdexcept>
#include <utility>

namespace opv {

TRc4::TRc4(const QByteArray &key)
{
    if (key.isEmpty() || key.size() > 256)
        throw std::invalid_argument("RC4 key length out of range");
    for (int i = 0; i < 256; ++i)
        FState[i] = static_cast<uint8_t>(i);
    uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<uint8_t>(j + FState[i] + static_cast<uint8_t>(key[i % key.size()]));
        std::swap(FState[i], FState[j]);
    }
}

void TRc4::Apply(char *data, qsizetype count)
{
    for (qsizetype n = 0; n < count; ++n) {
        FI = static_cast<uint8_t>(FI + 1);
        FJ = static_cast<uint8_t>(FJ + FState[FI]);
        std::swap(FState[FI], FState[FJ]);
        const uint8_t k = FState[static_cast<uint8_t>(FState[FI] + FState[FJ])];
        data[n] = static_cast<char>(static_cast<uint8_t>(data[n]) ^ k);
    }
}

QByteArray TRc4::Apply(const QByteArray &data)
{
    QByteArray result = data;
    Apply(result.data(), result.size());
    return result;
}

QByteArray DeriveRc4Key(const QByteArray &password, int keyBits)
{
    if (keyBits < 40 || keyBits > 128 || keyBits % 8 != 0)
        throw std::invalid_argument("RC4 key length out of range");
    const QByteArray digest = QCryptographicHash::hash(password, QCryptographicHash::Md5);
    QByteArray key = digest.left(keyBits / 8);
    key.append(QByteArray(16 - key.size(), '\0'));
    return key;
}

} // namespace opv
