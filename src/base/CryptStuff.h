#pragma once
#include <QByteArray>
#include <QString>

namespace opv {

class TMemoryStream;

// The values the cipher is keyed with. They live here, in one place, so that the settings layer
// can replace them; nothing in this unit writes them anywhere.
struct TCipherSettings
{
    // Key length of the derived RC4 key, in bits. 40 is what the default provider of the
    // Windows cryptography interface derives, so data from there deciphers with it.
    int KeyBits = 40;
    // The 8-bit passwords of the enciphered clipboard text (30 characters) and of the pictures
    // of the online gallery (20 characters); every side exchanging the data must use the same.
    QByteArray ClipboardPassword;
    QByteArray GalleryPassword;
};

// The built-in defaults.
TCipherSettings DefaultCipherSettings();
// The values in force: the defaults until SetCipherSettings replaces them.
const TCipherSettings &CipherSettings();
void SetCipherSettings(const TCipherSettings &settings);

// Enciphers and deciphers byte data with RC4 keyed by the MD5 digest of a password. Every call
// starts the key stream anew, so one password and one input always give the same bytes.
class TCryptClass
{
public:
    // The password is converted to the 8-bit code page; a character it cannot hold is refused
    // (an EConvertError), since a substituted character would give a different key.
    explicit TCryptClass(const QString &password);
    explicit TCryptClass(const QByteArray &password);
    // keyBits other than the setting's, for data from a source with another key length.
    TCryptClass(const QByteArray &password, int keyBits);

    // A block of 4 + n bytes: the little-endian byte count n, then the n bytes enciphered.
    QByteArray CryptString(const QByteArray &text) const;
    // Deciphers a block made by CryptString in place and returns the text's bytes. A block
    // whose count does not match its length is refused with an EConvertError and left as it is.
    QByteArray DecryptString(QByteArray &block) const;
    // The same block deciphered as text of the 8-bit code page.
    QString DecryptText(QByteArray &block) const;

    // Encipher or decipher the whole content in place; size and position stay.
    void CryptMemoryStream(TMemoryStream &stream) const;
    void DecryptMemoryStream(TMemoryStream &stream) const;

private:
    void Apply(char *data, qsizetype count) const;

    QByteArray FKey; // the derived RC4 key; the password itself is not kept
};

} // namespace opv
