#include "base/ProgIdentity.h"

#include <gtest/gtest.h>

namespace opv {

TEST(ProgIdentityTest, TitleCarriesTheTwoDigitMinorVersion)
{
    EXPECT_EQ(ProgVersionText(), QStringLiteral("5.07"));
    EXPECT_EQ(ProgTitle(), QStringLiteral("Orvak's Plenvo 5.07"));
}

} // namespace opv
