#include "base/CryptStuff.h"

#include "base/AnsiCodec.h"
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "platform/Rc4.h"

#include <QtEndian>

#include <limits>

namespace opv {

namespace {

// Built from parts so that the passwords do not stand in the binary as one readable string.
QByteArray BuiltInPassword(const char *const *parts)
{
    QByteArray result;
    for (; *parts; ++parts)
        result.append(*parts);
    return result;
}

TCipherSettings &CurrentSettings()
{
    static TCipherSettings settings = DefaultCipherSettings();
    return settings;
}

QByteArray PasswordToAnsi(const QString &password)
{
    const QByteArray bytes = StringToAnsi(password);
    if (AnsiToString(bytes) != password)
        throw EConvertError(
            QStringLiteral("Das Kennwort enthält Zeichen, die nicht verschlüsselt werden können."));
    return bytes;
}

const char *const DamagedBlock = "Die verschlüsselten Daten sind unvollständig oder beschädigt.";

} // namespace

TCipherSettings DefaultCipherSettings()
{
    static const char *const clipboardParts[]
        = {"Kx7#pQ2v", "Lm9$Tz4w", "Rb6!Hn8c", "Jd3%uE", nullptr};
    static const char *const galleryParts[] = {"Gy5&Wf1s", "Vk8*Pe2q", "Za4+", nullptr};
    TCipherSettings settings;
    settings.ClipboardPassword = BuiltInPassword(clipboardParts);
    settings.GalleryPassword = BuiltInPassword(galleryParts);
    return settings;
}

const TCipherSettings &CipherSettings()
{
    return CurrentSettings();
}

void SetCipherSettings(const TCipherSettings &settings)
{
    // Refuse a key length the cipher cannot use now, rather than at the first enciphering.
    TCryptClass check(QByteArray(), settings.KeyBits);
    CurrentSettings() = settings;
}

TCryptClass::TCryptClass(const QString &password)
    : TCryptClass(PasswordToAnsi(password))
{
}

TCryptClass::TCryptClass(const QByteArray &password)
    : TCryptClass(password, CipherSettings().KeyBits)
{
}

TCryptClass::TCryptClass(const QByteArray &password, int keyBits)
{
    try {
        FKey = DeriveRc4Key(password, keyBits);
    } catch (const std::invalid_argument &) {
        throw EConvertError(
            QStringLiteral("Ungültige Schlüssellänge %1 für die Verschlüsselung").arg(keyBits));
    }
}

void TCryptClass::Apply(char *data, qsizetype count) const
{
    TRc4 cipher(FKey);
    cipher.Apply(data, count);
}

QByteArray TCryptClass::CryptString(const QByteArray &text) const
{
    if (text.size() > std::numeric_limits<int32_t>::max() - 4)
        throw EConvertError(QStringLiteral("Der Text ist zu lang für die Verschlüsselung."));
    QByteArray block(4, '\0');
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(text.size()), block.data());
    block.append(text);
    Apply(block.data() + 4, text.size());
    return block;
}

QByteArray TCryptClass::DecryptString(QByteArray &block) const
{
    if (block.size() < 4)
        throw EConvertError(QString::fromUtf8(DamagedBlock));
    const uint32_t count = qFromLittleEndian<uint32_t>(block.constData());
    if (count != static_cast<uint64_t>(block.size() - 4))
        throw EConvertError(QString::fromUtf8(DamagedBlock));
    Apply(block.data() + 4, count);
    return block.mid(4);
}

QString TCryptClass::DecryptText(QByteArray &block) const
{
    return AnsiToString(DecryptString(block));
}

void TCryptClass::CryptMemoryStream(TMemoryStream &stream) const
{
    const qint64 position = stream.Position();
    QByteArray bytes = stream.Bytes();
    Apply(bytes.data(), bytes.size());
    stream.SetBytes(bytes);
    stream.SetPosition(position);
}

void TCryptClass::DecryptMemoryStream(TMemoryStream &stream) const
{
    CryptMemoryStream(stream);
}

} // namespace opv
