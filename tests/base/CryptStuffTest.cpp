#include "base/CryptStuff.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

struct CipherCase
{
    QByteArray password;
    QByteArray text;
    int keyBits;
    const char *cipherHex; // the enciphered bytes behind the count
};

class CryptStringVectorTest : public ::testing::TestWithParam<CipherCase>
{
};

// Expected bytes made independently: Python's hashlib MD5 and the RC4 of the "cryptography"
// package, keyed as the Windows base provider derives a key (40 bits and a zero salt) and as
// the enhanced provider does (128 bits).
TEST_P(CryptStringVectorTest, MatchesTheWindowsKeyDerivation)
{
    const CipherCase &c = GetParam();
    const TCryptClass crypt(c.password, c.keyBits);
    const QByteArray block = crypt.CryptString(c.text);
    ASSERT_EQ(block.size(), 4 + c.text.size());
    EXPECT_EQ(block.left(4).toHex(),
              QByteArray::number(c.text.size(), 16).rightJustified(2, '0') + QByteArray("000000"));
    EXPECT_EQ(block.mid(4).toHex(), QByteArray(c.cipherHex));
}

INSTANTIATE_TEST_SUITE_P(
    Vectors,
    CryptStringVectorTest,
    ::testing::Values(
        CipherCase {"Geheim", "Hallo Welt", 40, "8ad44e2ba0eb299290b3"},
        CipherCase {"Geheim", "Hallo Welt", 128, "45a1c0b1517bfe6ab5a8"},
        CipherCase {"", "abc", 40, "63f719"},
        CipherCase {"", "abc", 128, "040eb0"},
        CipherCase {"abcdefghijklmnopqrstuvwxyz0123",
                    "Gr\xfc\xdf"
                    "e aus M\xfc"
                    "nchen",
                    40, "1272675f5086a60c1d518f851db88b55c4"},
        CipherCase {"Schl\xfcssel", QByteArray("\x00\x01\x02\xff", 4), 40, "e0948466"},
        CipherCase {"Schl\xfcssel", QByteArray("\x00\x01\x02\xff", 4), 128, "7974afb0"}));

TEST(CryptClassTest, TheDefaultKeyLengthIsTheBaseProviders)
{
    EXPECT_EQ(DefaultCipherSettings().KeyBits, 40);
    EXPECT_EQ(TCryptClass(QByteArray("Geheim")).CryptString("Hallo Welt").mid(4).toHex(),
              QByteArray("8ad44e2ba0eb299290b3"));
}

TEST(CryptClassTest, UnicodePasswordIsTakenInTheWindowsCodePage)
{
    const TCryptClass fromText(QStringLiteral("Schlüssel"));
    EXPECT_EQ(fromText.CryptString(QByteArray("\x00\x01\x02\xff", 4)).mid(4).toHex(),
              QByteArray("e0948466"));
}

TEST(CryptClassTest, PasswordOutsideTheCodePageIsRefused)
{
    EXPECT_THROW(TCryptClass(QStringLiteral("Пароль")), EConvertError);
}

TEST(CryptClassTest, BlockDeciphersToTheTextAndEveryCallGivesTheSameBytes)
{
    const TCryptClass crypt(QByteArray("Kennwort"));
    const QByteArray text("Ein Text mit \xe4\xf6\xfc", 16);
    const QByteArray first = crypt.CryptString(text);
    EXPECT_EQ(crypt.CryptString(text), first);
    QByteArray block = first;
    EXPECT_EQ(crypt.DecryptString(block), text);
    EXPECT_EQ(block.mid(4), text); // deciphered in place
    QByteArray again = first;
    EXPECT_EQ(crypt.DecryptText(again), QStringLiteral("Ein Text mit äöü"));
}

TEST(CryptClassTest, EmptyTextGivesFourZeroBytes)
{
    EXPECT_EQ(TCryptClass(QByteArray("x")).CryptString(QByteArray()), QByteArray(4, '\0'));
}

TEST(CryptClassTest, DamagedBlockIsRefusedAndLeftAsItWas)
{
    const TCryptClass crypt(QByteArray("Kennwort"));
    const QByteArray good = crypt.CryptString("Hallo");
    for (const QByteArray &bad : {good.left(3), good.left(good.size() - 1), good + 'x'}) {
        QByteArray block = bad;
        EXPECT_THROW(crypt.DecryptString(block), EConvertError);
        EXPECT_EQ(block, bad);
    }
}

TEST(CryptClassTest, MemoryStreamRoundTripKeepsSizeAndPosition)
{
    const TCryptClass crypt(QByteArray("Kennwort"));
    const QByteArray data("Bilddaten aus der Galerie");
    TMemoryStream stream(data);
    stream.SetPosition(5);
    crypt.CryptMemoryStream(stream);
    EXPECT_EQ(stream.Size(), data.size());
    EXPECT_EQ(stream.Position(), 5);
    EXPECT_EQ(stream.Bytes(), crypt.CryptString(data).mid(4));
    crypt.DecryptMemoryStream(stream);
    EXPECT_EQ(stream.Bytes(), data);
}

TEST(CipherSettingsTest, PasswordsHaveTheirLengthsAndCanBeReplaced)
{
    const TCipherSettings defaults = DefaultCipherSettings();
    EXPECT_EQ(defaults.ClipboardPassword.size(), 30);
    EXPECT_EQ(defaults.GalleryPassword.size(), 20);
    TCipherSettings changed = defaults;
    changed.KeyBits = 128;
    SetCipherSettings(changed);
    EXPECT_EQ(TCryptClass(QByteArray("Geheim")).CryptString("Hallo Welt").mid(4).toHex(),
              QByteArray("45a1c0b1517bfe6ab5a8"));
    changed.KeyBits = 12;
    EXPECT_ANY_THROW(SetCipherSettings(changed));
    SetCipherSettings(defaults);
    EXPECT_EQ(CipherSettings().KeyBits, 40);
}

} // namespace
} // namespace opv
