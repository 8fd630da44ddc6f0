#include "base/LargeBlock.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace opv {

namespace {

constexpr size_t LargeBlockMinimum = size_t(1) << 20;
// Blocks from this size on start on a large-page boundary, so all but their last part can be
// large pages.
constexpr size_t LargeBlockAligned = size_t(4) << 20;
constexpr size_t LargeBlockPage = size_t(2) << 20;
constexpr size_t LargeBlockSmallPage = 4096;

bool IsMappedBlock(size_t bytes)
{
#if defined(__linux__)
    return bytes >= LargeBlockMinimum;
#else
    (void)bytes;
    return false;
#endif
}

// Only what is asked for is mapped and faulted in, up to the next small page.
size_t MappedBlockSize(size_t bytes)
{
    return (bytes + LargeBlockSmallPage - 1) / LargeBlockSmallPage * LargeBlockSmallPage;
}

} // namespace

TLargeBlock::TLargeBlock(size_t bytes)
    : FData(Allocate(bytes))
    , FSize(FData ? bytes : 0)
{
}

TLargeBlock::~TLargeBlock()
{
    Free(FData, FSize);
}

void *TLargeBlock::Allocate(size_t bytes)
{
    if (!IsMappedBlock(bytes))
        return std::malloc(bytes > 0 ? bytes : 1);
#if defined(__linux__)
    if (bytes > size_t(-1) / 2)
        return nullptr;
    const size_t size = MappedBlockSize(bytes);
    // Large ones with room to start on a large-page boundary; the ends beyond are given back.
    const size_t slack = bytes >= LargeBlockAligned ? LargeBlockPage : 0;
    void *mapped
        = mmap(nullptr, size + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto first = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t begin
        = slack > 0 ? (first + LargeBlockPage - 1) & ~(LargeBlockPage - 1) : first;
    if (begin > first)
        munmap(mapped, begin - first);
    const size_t tail = first + size + slack - (begin + size);
    if (tail > 0)
        munmap(reinterpret_cast<void *>(begin + size), tail);
    void *data = reinterpret_cast<void *>(begin);
    // Only advice: where either is not known, the pages come one by one as before.
#if defined(MADV_HUGEPAGE)
    if (slack > 0)
        madvise(data, size, MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
    madvise(data, size, MADV_POPULATE_WRITE);
#endif
    return data;
#else
    return nullptr;
#endif
}

bool TLargeBlock::ComesZeroed(size_t bytes)
{
    return IsMappedBlock(bytes);
}

void TLargeBlock::Free(void *data, size_t bytes) noexcept
{
    if (!data)
        return;
    if (!IsMappedBlock(bytes)) {
        std::free(data);
        return;
    }
#if defined(__linux__)
    munmap(data, MappedBlockSize(bytes));
#endif
}

} // namespace opv
