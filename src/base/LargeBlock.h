#pragma once
#include <cstddef>
#include <new>
#include <utility>

namespace opv {

// Memory for large blocks: a file's text, its tables, the pixels of a big picture. Where the
// first touch of each small page is slow (tens of microseconds on loaded virtual machines), a
// block filled page by page cost more than the work on it. A block of 1 MB or more is therefore
// mapped on its own and faulted in by one call instead of one fault per page, and from 4 MB on
// asks for large pages where the system gives them on request. Such a block comes zeroed; a
// smaller one comes from the heap and uncleared.
class TLargeBlock
{
public:
    TLargeBlock() = default;
    // Null data when the memory cannot be had.
    explicit TLargeBlock(size_t bytes);
    ~TLargeBlock();
    TLargeBlock(const TLargeBlock &) = delete;
    TLargeBlock &operator=(const TLargeBlock &) = delete;
    TLargeBlock(TLargeBlock &&other) noexcept
        : FData(std::exchange(other.FData, nullptr))
        , FSize(std::exchange(other.FSize, 0))
    {
    }
    TLargeBlock &operator=(TLargeBlock &&other) noexcept
    {
        std::swap(FData, other.FData);
        std::swap(FSize, other.FSize);
        return *this;
    }

    void *Data() const { return FData; }
    size_t Size() const { return FSize; }

    // The same as raw calls, for owners that keep the size themselves; Free takes the size
    // Allocate was given.
    static void *Allocate(size_t bytes);
    static void Free(void *data, size_t bytes) noexcept;
    // Whether a block of this size comes zeroed.
    static bool ComesZeroed(size_t bytes);

private:
    void *FData = nullptr;
    size_t FSize = 0;
};

// For containers that may grow to many megabytes. The contents are the container's to set.
template<typename T> struct TLargeBlockAllocator
{
    using value_type = T;

    TLargeBlockAllocator() = default;
    template<typename U> TLargeBlockAllocator(const TLargeBlockAllocator<U> &) noexcept { }

    T *allocate(size_t count)
    {
        if (count > size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        void *data = TLargeBlock::Allocate(count * sizeof(T));
        if (!data)
            throw std::bad_alloc();
        return static_cast<T *>(data);
    }
    void deallocate(T *data, size_t count) noexcept { TLargeBlock::Free(data, count * sizeof(T)); }

    template<typename U> bool operator==(const TLargeBlockAllocator<U> &) const noexcept
    {
        return true;
    }
};

} // namespace opv
