#include "base/FloatText.h"

#include <gtest/gtest.h>

#include <vector>

namespace opv {
namespace {

struct FloatTextCase
{
    std::vector<float> floats;
    QByteArray bytes;
    QString text;
};

class FloatTextTest : public ::testing::TestWithParam<FloatTextCase>
{
};

TEST_P(FloatTextTest, TruncatesEachFloatToOneCharacter)
{
    EXPECT_EQ(AnsiTextFromFloats(GetParam().floats), GetParam().bytes);
    EXPECT_EQ(TextFromFloats(GetParam().floats), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    FloatTextTest,
    ::testing::Values(FloatTextCase {{65.0f, 66.9f, 67.2f}, "ABC", QStringLiteral("ABC")},
                      FloatTextCase {{228.0f}, "\xE4", QStringLiteral("ä")},
                      // 0x80 is the euro sign in Windows-1252, not U+0080.
                      FloatTextCase {{128.99f}, "\x80", QStringLiteral("€")},
                      // Only the low 8 bits count: 321 is 256 + 65.
                      FloatTextCase {{321.5f}, "A", QStringLiteral("A")},
                      // Truncation towards zero: -1.9 is -1, whose low byte is 255 (ÿ).
                      FloatTextCase {{-1.9f}, "\xFF", QStringLiteral("ÿ")},
                      FloatTextCase {{}, "", QString()}));

} // namespace
} // namespace opv
