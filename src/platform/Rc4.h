#pragma once
#include <QByteArray>

#include <array>
#include <cstdint>

namespace opv {

// The RC4 stream cipher. One instance is one key stream: enciphering and deciphering are the
// same operation, and a message that must decipher on its own needs a fresh instance.
class TRc4
{
public:
    // The key holds 1 to 256 bytes; anything else is refused with an exception.
    explicit TRc4(const QByteArray &key);

    void Apply(char *data, qsizetype count);
    QByteArray Apply(const QByteArray &data);

private:
    std::array<uint8_t, 256> FState {};
    uint8_t FI = 0;
    uint8_t FJ = 0;
};

// The RC4 key that the Windows cryptography interface derives from a password: the MD5 digest
// of the password's bytes, of which the leading keyBits / 8 bytes are the key. A key shorter
// than 128 bits is filled up to 16 bytes with a zero salt, as the base provider does when no
// salt is asked for. keyBits must be a multiple of 8 from 40 to 128.
QByteArray DeriveRc4Key(const QByteArray &password, int keyBits);

} // namespace opv
