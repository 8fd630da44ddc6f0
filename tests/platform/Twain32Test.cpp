#include "platform/Twain32.h"

#include <gtest/gtest.h>

using namespace opv;

TEST(Twain32Test, CreatingOpensNothingAndSelectsNoScanner)
{
    TTwain32 twain(QStringLiteral("Orvak's Plenvo 5.07"));
    EXPECT_EQ(twain.ProductName(), QStringLiteral("Orvak's Plenvo 5.07"));
    EXPECT_FALSE(twain.SourceManagerLoaded());
    EXPECT_EQ(twain.ScannerIndex(), -1);
    EXPECT_EQ(twain.MainWindow(), nullptr);
}

TEST(Twain32Test, WithoutTheLibraryStartedNoScannerIsSelected)
{
    TTwain32 twain(QStringLiteral("x"));
    twain.SetScannerIndex(0);
    twain.SetScannerIndex(-2);
    EXPECT_EQ(twain.ScannerIndex(), -1);
    EXPECT_FALSE(twain.SourceManagerLoaded());
}

TEST(Twain32Test, TheProgramWideInstanceLivesBetweenCreateAndFree)
{
    EXPECT_EQ(Twain32(), nullptr);
    CreateTwain32(QStringLiteral("Orvak's Plenvo 5.07"));
    ASSERT_NE(Twain32(), nullptr);
    EXPECT_FALSE(Twain32()->SourceManagerLoaded());
    FreeTwain32();
    EXPECT_EQ(Twain32(), nullptr);
}
