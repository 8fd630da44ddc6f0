#include "base/MemoryStream.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

class MemoryStreamFullDiskTest : public ::testing::TestWithParam<test::TVollArt>
{
};

TEST_P(MemoryStreamFullDiskTest, SavingSaysItFailedAndKeepsThePreviousFile)
{
    test::TVollerOrdner ordner(GetParam());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    const TMemoryStream stream(test::Noise(3000, 7));
    const test::TSchreibVersuch versuch
        = ordner.SchreibeVoll(QStringLiteral("block.bin"), "alter Block", [&] {
              return stream.SaveToFile(ordner.Pfad(QStringLiteral("block.bin")));
          });
    EXPECT_TRUE(versuch.Gemeldet);
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         MemoryStreamFullDiskTest,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

} // namespace
} // namespace opv
