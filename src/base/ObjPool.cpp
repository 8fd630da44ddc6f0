#include "base/ObjPool.h"

#include "base/Exceptions.h"

#include <algorithm>
#include <unordered_set>

namespace opv {

TObjPoolBase::TObjPoolBase(TDisposeObject disposeObject,
                           TListSortCompare<> listCompare,
                           TSortListCompare<> sortCompare,
                           TObjPoolGetString<> getString,
                           bool autoFree,
                           bool threadSave)
    : FLock(threadSave ? std::make_unique<std::recursive_mutex>() : nullptr)
    , FAutoFree(autoFree)
    , FSorted(listCompare || sortCompare)
    , FListCompare(std::move(listCompare))
    , FSortCompare(std::move(sortCompare))
    , FGetString(std::move(getString))
    , FDisposeObject(std::move(disposeObject))
{
}

TObjPoolBase::~TObjPoolBase()
{
    {
        auto guard = Guard();
        if (FAutoFree)
            FreeEntriesFrom(0);
        FList.clear();
    }
    FLock.reset();
}

std::unique_lock<std::recursive_mutex> TObjPoolBase::Guard() const
{
    if (FLock)
        return std::unique_lock<std::recursive_mutex>(*FLock);
    return {};
}

void TObjPoolBase::LockList() const
{
    if (FLock)
        FLock->lock();
}

void TObjPoolBase::UnlockList() const
{
    if (FLock)
        FLock->unlock();
}

void TObjPoolBase::SetListCompareRoutine(TListSortCompare<> compare)
{
    auto guard = Guard();
    FListCompare = std::move(compare);
    if (!HasCompare())
        FSorted = false;
}

void TObjPoolBase::SetSortCompareRoutine(TSortListCompare<> compare)
{
    auto guard = Guard();
    FSortCompare = std::move(compare);
    if (!HasCompare())
        FSorted = false;
}

int TObjPoolBase::CompareEntries(const void *a, const void *b) const
{
    if (FListCompare)
        return FListCompare(a, b);
    return FSortCompare(a, b, FData);
}

int32_t TObjPoolBase::IdenticalIndex(const void *obj) const
{
    const auto it = std::find(FList.begin(), FList.end(), obj);
    return it == FList.end() ? -1 : static_cast<int32_t>(it - FList.begin());
}

void TObjPoolBase::FreeObject(void *obj) noexcept
{
    // A failing destructor must not leave the pool half cleared, so its exception ends here.
    try {
        FDisposeObject(obj);
    } catch (...) {
    }
}

void TObjPoolBase::FreeEntriesFrom(size_t first) noexcept
{
    // An object entered twice is freed once; the second entry would free it again.
    std::unordered_set<void *> freed;
    for (size_t i = first; i < FList.size(); ++i) {
        void *obj = FList[i];
        if (!obj || obj == FNoItem)
            continue;
        FList[i] = nullptr;
        if (freed.insert(obj).second)
            FreeObject(obj);
    }
}

void TObjPoolBase::SortBy(const std::function<int(const void *, const void *)> &compare)
{
    SortListQuickSort(FList, compare);
}

void TObjPoolBase::MoveEntry(int32_t curIndex, int32_t newIndex)
{
    if (curIndex == newIndex)
        return;
    void *obj = FList[static_cast<size_t>(curIndex)];
    FList.erase(FList.begin() + curIndex);
    FList.insert(FList.begin() + newIndex, obj);
}

// ---------------------------------------------------------------------------------------------
// Adding and inserting

int32_t TObjPoolBase::Add(void *obj)
{
    auto guard = Guard();
    int32_t index = Count();
    if (FSorted && HasCompare())
        Find(obj, index);
    FList.insert(FList.begin() + index, obj);
    return index;
}

int32_t TObjPoolBase::AddNew(void *obj)
{
    // Held across the look-up and the add, so that two threads cannot both add the same key.
    auto guard = Guard();
    if (IndexOfKey(obj) >= 0)
        return -1;
    return Add(obj);
}

void TObjPoolBase::Insert(int32_t index, void *obj)
{
    auto guard = Guard();
    if (index < 0 || index > Count())
        RaiseListIndexError(index);
    if (FSorted)
        Add(obj);
    else
        FList.insert(FList.begin() + index, obj);
}

// ---------------------------------------------------------------------------------------------
// Removing and freeing

void TObjPoolBase::Delete(int32_t index)
{
    auto guard = Guard();
    CheckListIndex(index, Count());
    void *obj = FList[static_cast<size_t>(index)];
    FList.erase(FList.begin() + index);
    if (FAutoFree && obj)
        FreeObject(obj);
}

void TObjPoolBase::DeleteItem(const void *obj)
{
    auto guard = Guard();
    const int32_t index = IdenticalIndex(obj);
    if (index >= 0)
        Delete(index);
}

void TObjPoolBase::DeleteWithKey(const void *key)
{
    auto guard = Guard();
    const int32_t index = IndexOfKey(key);
    if (index >= 0)
        Delete(index);
}

void *TObjPoolBase::Remove(int32_t index)
{
    auto guard = Guard();
    CheckListIndex(index, Count());
    void *obj = FList[static_cast<size_t>(index)];
    FList.erase(FList.begin() + index);
    return obj;
}

int32_t TObjPoolBase::RemoveItem(const void *obj)
{
    auto guard = Guard();
    const int32_t index = IdenticalIndex(obj);
    if (index >= 0)
        FList.erase(FList.begin() + index);
    return index;
}

void TObjPoolBase::RemoveAll()
{
    auto guard = Guard();
    FList.clear();
}

void TObjPoolBase::Clear()
{
    auto guard = Guard();
    if (FAutoFree)
        FreeEntriesFrom(0);
    FList.clear();
    FList.shrink_to_fit();
}

void TObjPoolBase::FreeAndClear()
{
    FreeEntriesFrom(0);
    FList.clear();
    FList.shrink_to_fit();
}

void TObjPoolBase::SetCount(int32_t value)
{
    auto guard = Guard();
    if (value < 0 || value > MaxListSize)
        RaiseListIndexError(value);
    FSorted = false;
    if (FAutoFree)
        FreeEntriesFrom(static_cast<size_t>(value));
    FList.resize(static_cast<size_t>(value), nullptr);
}

void TObjPoolBase::SetCapacity(int32_t value)
{
    if (value < Count() || value > MaxListSize)
        RaiseListIndexError(value);
    if (value < Capacity()) {
        std::vector<void *> smaller;
        smaller.reserve(static_cast<size_t>(value));
        smaller.assign(FList.begin(), FList.end());
        FList.swap(smaller);
    } else {
        FList.reserve(static_cast<size_t>(value));
    }
}

void *TObjPoolBase::GetItems(int32_t index) const
{
    CheckListIndex(index, Count());
    return FList[static_cast<size_t>(index)];
}

void TObjPoolBase::SetItems(int32_t index, void *obj)
{
    auto guard = Guard();
    CheckListIndex(index, Count());
    FList[static_cast<size_t>(index)] = obj;
}

// ---------------------------------------------------------------------------------------------
// Finding

bool TObjPoolBase::Find(const void *key, int32_t &index) const
{
    auto guard = Guard();
    if (!HasCompare())
        return false;
    // Goes on to the left after an equal entry, so that the first of several equal ones is
    // found and a new entry goes in before them.
    int32_t low = 0;
    int32_t high = Count() - 1;
    bool found = false;
    while (high >= low) {
        const int32_t middle
            = static_cast<int32_t>((static_cast<uint32_t>(low) + static_cast<uint32_t>(high)) >> 1);
        const int result = CompareEntries(FList[static_cast<size_t>(middle)], key);
        if (result < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (result == 0)
                found = true;
        }
    }
    index = low;
    return found;
}

int32_t TObjPoolBase::IndexOfKey(const void *key) const
{
    auto guard = Guard();
    if (!HasCompare())
        return -1;
    if (FSorted) {
        int32_t index = 0;
        return Find(key, index) ? index : -1;
    }
    for (size_t i = 0; i < FList.size(); ++i) {
        if (CompareEntries(FList[i], key) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void *TObjPoolBase::FindItem(const void *key) const
{
    auto guard = Guard();
    const int32_t index = IndexOfKey(key);
    return index >= 0 ? FList[static_cast<size_t>(index)] : FNoItem;
}

int32_t TObjPoolBase::IndexOf(const void *item) const
{
    if (!FSameItems)
        return IdenticalIndex(item);
    for (size_t i = 0; i < FList.size(); ++i) {
        if (FSameItems(FList[i], item))
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t TObjPoolBase::IndexOfItem(const void *item, TListDirection direction) const
{
    if (direction == FromBeginning)
        return IndexOf(item);
    for (int32_t i = Count() - 1; i >= 0; --i) {
        if (FList[static_cast<size_t>(i)] == item)
            return i;
    }
    return -1;
}

void *TObjPoolBase::SearchObject(const void *key, const TListSortCompare<> &compare) const
{
    auto guard = Guard();
    if (compare) {
        for (void *obj : FList) {
            if (compare(obj, key) == 0)
                return obj;
        }
    }
    return FNoItem;
}

void *TObjPoolBase::First() const
{
    auto guard = Guard();
    return FList.empty() ? FNoItem : FList.front();
}

void *TObjPoolBase::Last() const
{
    auto guard = Guard();
    return FList.empty() ? FNoItem : FList.back();
}

// ---------------------------------------------------------------------------------------------
// Ordering

void TObjPoolBase::Sort()
{
    auto guard = Guard();
    if (!HasCompare()) {
        FSorted = false;
        return;
    }
    SortBy([this](const void *a, const void *b) { return CompareEntries(a, b); });
    FSorted = true;
}

void TObjPoolBase::Sort(const TListSortCompare<> &compare)
{
    auto guard = Guard();
    if (compare)
        SortBy(compare);
    FSorted = false;
}

void TObjPoolBase::Sort(const TSortListCompare<> &compare)
{
    auto guard = Guard();
    if (compare) {
        const uint32_t data = FData;
        SortBy([&compare, data](const void *a, const void *b) { return compare(a, b, data); });
    }
    FSorted = false;
}

void TObjPoolBase::SetSorted(bool value)
{
    if (value && !FSorted)
        Sort();
    else
        FSorted = value;
}

void TObjPoolBase::Move(int32_t curIndex, int32_t newIndex)
{
    auto guard = Guard();
    FSorted = false;
    CheckListIndex(curIndex, Count());
    CheckListIndex(newIndex, Count());
    MoveEntry(curIndex, newIndex);
}

void TObjPoolBase::MoveUp(const void *obj)
{
    auto guard = Guard();
    FSorted = false;
    const int32_t index = IdenticalIndex(obj);
    if (index > 0)
        MoveEntry(index, index - 1);
}

void TObjPoolBase::MoveDown(const void *obj)
{
    auto guard = Guard();
    FSorted = false;
    const int32_t index = IdenticalIndex(obj);
    if (index >= 0 && index < Count() - 1)
        MoveEntry(index, index + 1);
}

void TObjPoolBase::MoveFirst(const void *obj)
{
    auto guard = Guard();
    FSorted = false;
    const int32_t index = IdenticalIndex(obj);
    if (index > 0)
        MoveEntry(index, 0);
}

void TObjPoolBase::MoveLast(const void *obj)
{
    auto guard = Guard();
    FSorted = false;
    const int32_t index = IdenticalIndex(obj);
    if (index >= 0 && index < Count() - 1)
        MoveEntry(index, Count() - 1);
}

void TObjPoolBase::Exchange(int32_t index1, int32_t index2)
{
    if (Count() <= 1)
        return;
    FSorted = false;
    CheckListIndex(index1, Count());
    CheckListIndex(index2, Count());
    std::swap(FList[static_cast<size_t>(index1)], FList[static_cast<size_t>(index2)]);
}

void TObjPoolBase::Reverse()
{
    if (Count() < 2)
        return;
    FSorted = false;
    std::reverse(FList.begin(), FList.end());
}

void TObjPoolBase::ChangeItems(const void *oldItem, void *newItem)
{
    auto guard = Guard();
    const int32_t index = IndexOfKey(oldItem);
    if (index >= 0)
        FList[static_cast<size_t>(index)] = newItem;
}

void TObjPoolBase::Assign(const TObjPoolBase &listA, TListAssignOp op, const TObjPoolBase *listB)
{
    auto guard = Guard();
    // Copies first, so that either list may be this pool itself.
    std::vector<void *> source;
    if (listB) {
        std::vector<void *> first = listA.FList;
        source = listB->FList;
        FList = std::move(first);
    } else {
        source = listA.FList;
    }
    const std::unordered_set<void *> inSource(source.begin(), source.end());
    std::unordered_set<void *> inSelf(FList.begin(), FList.end());
    const auto isInSource = [&inSource](void *obj) {
        return inSource.count(obj) > 0;
    };

    switch (op) {
    case laCopy:
        FList = std::move(source);
        break;
    case laAnd:
        std::erase_if(FList, [&](void *obj) { return !isInSource(obj); });
        break;
    case laOr:
        for (void *obj : source) {
            if (inSelf.insert(obj).second)
                FList.push_back(obj);
        }
        break;
    case laXor: {
        std::vector<void *> missing;
        for (void *obj : source) {
            if (!inSelf.count(obj))
                missing.push_back(obj);
        }
        std::erase_if(FList, isInSource);
        FList.insert(FList.end(), missing.begin(), missing.end());
        break;
    }
    case laSrcUnique:
        std::erase_if(FList, isInSource);
        break;
    case laDestUnique: {
        std::vector<void *> unique;
        for (void *obj : source) {
            if (!inSelf.count(obj))
                unique.push_back(obj);
        }
        FList = std::move(unique);
        break;
    }
    }
    if (FSorted)
        Sort();
}

// ---------------------------------------------------------------------------------------------
// Filling texts

ListFill::TSource TObjPoolBase::FillSource() const
{
    return {FList, FGetString, FNoItem, false};
}

void TObjPoolBase::FillStrings(TStrings &strings, void *emptyObject, bool doClear) const
{
    auto guard = Guard();
    ListFill::FillStrings(strings, FillSource(), emptyObject, doClear);
}

void TObjPoolBase::FillStrings(TStrings &strings,
                               const std::vector<void *> &extraBefore,
                               const std::vector<void *> &extraBehind) const
{
    auto guard = Guard();
    ListFill::FillStrings(strings, FillSource(), extraBefore, extraBehind);
}

void TObjPoolBase::FillStrings(TStrings &strings,
                               const QString &emptyText,
                               void *emptyItem,
                               bool doClear) const
{
    auto guard = Guard();
    ListFill::FillStrings(strings, FillSource(), emptyText, emptyItem, doClear);
}

void TObjPoolBase::FillStringsExclude(TStrings &strings, const void *exclude, bool doClear) const
{
    auto guard = Guard();
    ListFill::FillStringsExclude(strings, FillSource(), exclude, doClear);
}

void TObjPoolBase::FillListItems(QListWidget &listItems, const void *exclude) const
{
    auto guard = Guard();
    ListFill::FillListItems(listItems, FillSource(), exclude);
}

} // namespace opv
