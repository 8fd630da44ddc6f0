#include "platform/Rc4.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

struct Rc4Case
{
    const char *key;
    const char *plaintext;
    const char *cipherHex;
};

class Rc4VectorTest : public ::testing::TestWithParam<Rc4Case>
{
};

// The widely published vectors of the cipher.
TEST_P(Rc4VectorTest, EnciphersAsPublished)
{
    TRc4 cipher(QByteArray(GetParam().key));
    EXPECT_EQ(cipher.Apply(QByteArray(GetParam().plaintext)).toHex().toUpper(),
              QByteArray(GetParam().cipherHex));
}

TEST_P(Rc4VectorTest, DeciphersWithAFreshKeyStream)
{
    TRc4 cipher(QByteArray(GetParam().key));
    EXPECT_EQ(cipher.Apply(QByteArray::fromHex(GetParam().cipherHex)),
              QByteArray(GetParam().plaintext));
}

INSTANTIATE_TEST_SUITE_P(Published,
                         Rc4VectorTest,
                         ::testing::Values(Rc4Case {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
                                           Rc4Case {"Wiki", "pedia", "1021BF0420"},
                                           Rc4Case {"Secret", "Attack at dawn",
                                                    "45A01F645FC35B383552544B9BF5"}));

// RFC 6229: key 0x0102030405, key stream bytes 0 to 15.
TEST(Rc4Test, KeyStreamOfRfc6229)
{
    TRc4 cipher(QByteArray::fromHex("0102030405"));
    EXPECT_EQ(cipher.Apply(QByteArray(16, '\0')).toHex(),
              QByteArray("b2396305f03dc027ccc3524a0a1118a8"));
}

TEST(Rc4Test, KeyStreamContinuesAcrossCalls)
{
    TRc4 whole(QByteArray("Secret"));
    TRc4 parts(QByteArray("Secret"));
    QByteArray first = parts.Apply(QByteArray("Attack"));
    first += parts.Apply(QByteArray(" at dawn"));
    EXPECT_EQ(first, whole.Apply(QByteArray("Attack at dawn")));
}

struct DeriveCase
{
    int keyBits;
    const char *keyHex;
};

class DeriveRc4KeyTest : public ::testing::TestWithParam<DeriveCase>
{
};

// MD5("abc") = 900150983cd24fb0d6963f7d28e17f72 (RFC 1321); short keys get a zero salt.
TEST_P(DeriveRc4KeyTest, TakesTheDigestsLeadingBytes)
{
    EXPECT_EQ(DeriveRc4Key(QByteArray("abc"), GetParam().keyBits).toHex(),
              QByteArray(GetParam().keyHex));
}

INSTANTIATE_TEST_SUITE_P(KeyLengths,
                         DeriveRc4KeyTest,
                         ::testing::Values(DeriveCase {40, "900150983c0000000000000000000000"},
                                           DeriveCase {56, "900150983cd24f000000000000000000"},
                                           DeriveCase {128, "900150983cd24fb0d6963f7d28e17f72"}));

TEST(DeriveRc4KeyTest, RefusesImpossibleLengths)
{
    EXPECT_THROW(DeriveRc4Key(QByteArray("abc"), 32), std::invalid_argument);
    EXPECT_THROW(DeriveRc4Key(QByteArray("abc"), 44), std::invalid_argument);
    EXPECT_THROW(DeriveRc4Key(QByteArray("abc"), 136), std::invalid_argument);
}

} // namespace
} // namespace opv
