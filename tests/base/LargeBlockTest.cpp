#include "base/LargeBlock.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

using namespace opv;

TEST(LargeBlockTest, SmallAndLargeBlocksHoldWhatIsWrittenAndLargeOnesComeZeroed)
{
    // Below, at and beyond the size from which blocks are mapped, and not a multiple of a page.
    for (const size_t bytes : {size_t(0), size_t(100), size_t(1) << 20, (size_t(5) << 20) + 123}) {
        TLargeBlock block(bytes);
        ASSERT_NE(block.Data(), nullptr) << bytes;
        EXPECT_EQ(block.Size(), bytes);
        auto *data = static_cast<uint8_t *>(block.Data());
        if (TLargeBlock::ComesZeroed(bytes)) {
            for (size_t i = 0; i < bytes; i += 4093)
                EXPECT_EQ(data[i], 0) << bytes << " " << i;
        }
        if (bytes > 0) {
            std::memset(data, 0x5A, bytes);
            EXPECT_EQ(data[bytes - 1], 0x5A);
        }
        TLargeBlock moved = std::move(block);
        EXPECT_EQ(block.Data(), nullptr);
        EXPECT_EQ(moved.Size(), bytes);
    }
    EXPECT_FALSE(TLargeBlock::ComesZeroed(100));
}

TEST(LargeBlockTest, AVectorKeepsItsValuesWhileGrowingIntoMappedBlocks)
{
    std::vector<uint32_t, TLargeBlockAllocator<uint32_t>> values;
    for (uint32_t i = 0; i < 1'000'000; ++i)
        values.push_back(i * 3);
    for (uint32_t i = 0; i < values.size(); i += 997)
        ASSERT_EQ(values[i], i * 3);
    values.shrink_to_fit();
    EXPECT_EQ(values.back(), 2'999'997u);
}
