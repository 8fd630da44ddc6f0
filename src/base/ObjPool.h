#pragma once
#include "base/SortList.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

class QListWidget;

namespace opv {

template<class T = void> using TObjPoolGetString = std::function<QString(const T *)>;
template<class T = void> using TObjPoolSameItems = std::function<bool(const T *, const T *)>;

// The set operations of Assign on the entries of two pools.
enum TListAssignOp { laCopy, laAnd, laOr, laXor, laSrcUnique, laDestUnique };

// Where IndexOfItem starts looking.
enum TListDirection { FromBeginning, FromEnd };

// An ordered list of objects that can own them, keep itself in key order and guard itself with
// a lock. Use it through TObjPool<T>.
class TObjPoolBase
{
public:
    TObjPoolBase(const TObjPoolBase &) = delete;
    TObjPoolBase &operator=(const TObjPoolBase &) = delete;
    virtual ~TObjPoolBase();

    int32_t Add(void *obj);
    int32_t AddNew(void *obj);
    void Insert(int32_t index, void *obj);

    void Delete(int32_t index);
    void DeleteItem(const void *obj);
    void DeleteWithKey(const void *key);
    void *Remove(int32_t index);
    int32_t RemoveItem(const void *obj);
    void RemoveAll();
    void Clear();
    // Frees the objects whatever AutoFree says; takes no lock.
    void FreeAndClear();

    bool Find(const void *key, int32_t &index) const;
    int32_t IndexOfKey(const void *key) const;
    void *FindItem(const void *key) const;
    int32_t IndexOf(const void *item) const;
    int32_t IndexOfItem(const void *item, TListDirection direction) const;
    void *SearchObject(const void *key, const TListSortCompare<> &compare) const;
    void *First() const;
    void *Last() const;

    void Sort();
    void Sort(const TListSortCompare<> &compare);
    void Sort(const TSortListCompare<> &compare);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    void Move(int32_t curIndex, int32_t newIndex);
    void MoveUp(const void *obj);
    void MoveDown(const void *obj);
    void MoveFirst(const void *obj);
    void MoveLast(const void *obj);
    void Exchange(int32_t index1, int32_t index2);
    void Reverse();
    void ChangeItems(const void *oldItem, void *newItem);
    // Entries that leave by a set operation are not freed: the references are shared.
    void Assign(const TObjPoolBase &listA,
                TListAssignOp op = laCopy,
                const TObjPoolBase *listB = nullptr);

    void FillStrings(TStrings &strings, void *emptyObject = nullptr, bool doClear = true) const;
    void FillStrings(TStrings &strings,
                     const std::vector<void *> &extraBefore,
                     const std::vector<void *> &extraBehind = {}) const;
    void FillStrings(TStrings &strings,
                     const QString &emptyText,
                     void *emptyItem,
                     bool doClear = true) const;
    void FillStringsExclude(TStrings &strings, const void *exclude, bool doClear = true) const;
    void FillListItems(QListWidget &listItems, const void *exclude = nullptr) const;

    // Callers that walk a thread-safe pool from outside bracket the walk with these.
    void LockList() const;
    void UnlockList() const;

    int32_t Count() const { return static_cast<int32_t>(FList.size()); }
    // Shrinking frees the entries beyond the new count when the pool owns them; growing appends
    // empty entries.
    void SetCount(int32_t value);
    int32_t Capacity() const { return static_cast<int32_t>(FList.capacity()); }
    void SetCapacity(int32_t value);
    void *GetItems(int32_t index) const;
    // Replaces the entry without freeing the old object and without re-sorting.
    void SetItems(int32_t index, void *obj);
    const std::vector<void *> &List() const { return FList; }

    bool AutoFree() const { return FAutoFree; }
    void SetAutoFree(bool value) { FAutoFree = value; }
    bool ThreadSave() const { return static_cast<bool>(FLock); }
    uint32_t Data() const { return FData; }
    void SetData(uint32_t value) { FData = value; }
    void *NoItem() const { return FNoItem; }
    void SetNoItem(void *value) { FNoItem = value; }
    bool HasCompare() const { return FListCompare || FSortCompare; }
    bool HasGetString() const { return static_cast<bool>(FGetString); }

protected:
    // Releases an object as its own type.
    using TDisposeObject = std::function<void(void *)>;

    TObjPoolBase(TDisposeObject disposeObject,
                 TListSortCompare<> listCompare,
                 TSortListCompare<> sortCompare,
                 TObjPoolGetString<> getString,
                 bool autoFree,
                 bool threadSave);

    // A pool that loses its compare routine can no longer be sorted. A new routine does not
    // re-sort: the caller writes Sorted.
    void SetListCompareRoutine(TListSortCompare<> compare);
    void SetSortCompareRoutine(TSortListCompare<> compare);
    void SetGetStringRoutine(TObjPoolGetString<> getString) { FGetString = std::move(getString); }
    void SetSameItemsRoutine(TObjPoolSameItems<> sameItems) { FSameItems = std::move(sameItems); }

private:
    std::unique_lock<std::recursive_mutex> Guard() const;
    int CompareEntries(const void *a, const void *b) const;
    int32_t IdenticalIndex(const void *obj) const;
    void FreeObject(void *obj) noexcept;
    void FreeEntriesFrom(size_t first) noexcept;
    void SortBy(const std::function<int(const void *, const void *)> &compare);
    void MoveEntry(int32_t curIndex, int32_t newIndex);
    ListFill::TSource FillSource() const;

    std::vector<void *> FList;
    std::unique_ptr<std::recursive_mutex> FLock;
    bool FAutoFree = false;
    bool FSorted = false;
    TListSortCompare<> FListCompare;
    TSortListCompare<> FSortCompare;
    TObjPoolGetString<> FGetString;
    TObjPoolSameItems<> FSameItems;
    uint32_t FData = 0;
    void *FNoItem = nullptr;
    TDisposeObject FDisposeObject;
};

// The pool of T objects, freed as T when the pool owns them.
template<class T> class TObjPool : public TObjPoolBase
{
public:
    // A plain pool, not sorted.
    explicit TObjPool(bool autoFree, bool threadSave = false)
        : TObjPoolBase(&DisposeObject, {}, {}, {}, autoFree, threadSave)
    {
    }
    // A plain pool with a key text routine.
    template<class GetStringFn>
    requires std::is_invocable_r_v<QString, GetStringFn &, const T *>
    TObjPool(GetStringFn getString, bool autoFree, bool threadSave = false)
        : TObjPoolBase(&DisposeObject,
                       {},
                       {},
                       ListAdapt::GetString<T>(std::move(getString)),
                       autoFree,
                       threadSave)
    {
    }
    // A sorted pool by a two-argument compare, or by a three-argument one called with Data.
    template<class CompareFn>
    requires std::is_invocable_r_v<int, CompareFn &, const T *, const T *> || std::
        is_invocable_r_v<int, CompareFn &, const T *, const T *, uint32_t>
        TObjPool(CompareFn compare,
                 TObjPoolGetString<T> getString,
                 bool autoFree,
                 bool threadSave = false)
        : TObjPoolBase(&DisposeObject,
                       ListCompareOf(compare),
                       SortCompareOf(compare),
                       ListAdapt::GetString<T>(std::move(getString)),
                       autoFree,
                       threadSave)
    {
    }

    int32_t Add(T *obj) { return TObjPoolBase::Add(obj); }
    int32_t AddNew(T *obj) { return TObjPoolBase::AddNew(obj); }
    void Insert(int32_t index, T *obj) { TObjPoolBase::Insert(index, obj); }
    void DeleteItem(const T *obj) { TObjPoolBase::DeleteItem(obj); }
    void DeleteWithKey(const T *key) { TObjPoolBase::DeleteWithKey(key); }
    T *Remove(int32_t index) { return static_cast<T *>(TObjPoolBase::Remove(index)); }
    int32_t RemoveItem(const T *obj) { return TObjPoolBase::RemoveItem(obj); }

    bool Find(const T *key, int32_t &index) const { return TObjPoolBase::Find(key, index); }
    int32_t IndexOfKey(const T *key) const { return TObjPoolBase::IndexOfKey(key); }
    T *FindItem(const T *key) const { return static_cast<T *>(TObjPoolBase::FindItem(key)); }
    int32_t IndexOf(const T *item) const { return TObjPoolBase::IndexOf(item); }
    int32_t IndexOfItem(const T *item, TListDirection direction) const
    {
        return TObjPoolBase::IndexOfItem(item, direction);
    }
    T *SearchObject(const T *key, TListSortCompare<T> compare) const
    {
        return static_cast<T *>(
            TObjPoolBase::SearchObject(key, ListAdapt::ListCompare<T>(std::move(compare))));
    }
    T *First() const { return static_cast<T *>(TObjPoolBase::First()); }
    T *Last() const { return static_cast<T *>(TObjPoolBase::Last()); }

    void Sort() { TObjPoolBase::Sort(); }
    void Sort(TListSortCompare<T> compare)
    {
        TObjPoolBase::Sort(ListAdapt::ListCompare<T>(std::move(compare)));
    }
    void Sort(TSortListCompare<T> compare)
    {
        TObjPoolBase::Sort(ListAdapt::Compare<T>(std::move(compare)));
    }
    void MoveUp(const T *obj) { TObjPoolBase::MoveUp(obj); }
    void MoveDown(const T *obj) { TObjPoolBase::MoveDown(obj); }
    void MoveFirst(const T *obj) { TObjPoolBase::MoveFirst(obj); }
    void MoveLast(const T *obj) { TObjPoolBase::MoveLast(obj); }
    void ChangeItems(const T *oldItem, T *newItem) { TObjPoolBase::ChangeItems(oldItem, newItem); }
    void
    Assign(const TObjPool<T> &listA, TListAssignOp op = laCopy, const TObjPool<T> *listB = nullptr)
    {
        TObjPoolBase::Assign(listA, op, listB);
    }

    void FillStrings(TStrings &strings, T *emptyObject = nullptr, bool doClear = true) const
    {
        TObjPoolBase::FillStrings(strings, static_cast<void *>(emptyObject), doClear);
    }
    void FillStrings(TStrings &strings,
                     const std::vector<T *> &extraBefore,
                     const std::vector<T *> &extraBehind = {}) const
    {
        TObjPoolBase::FillStrings(strings, ListAdapt::Untyped(extraBefore),
                                  ListAdapt::Untyped(extraBehind));
    }
    void FillStrings(TStrings &strings,
                     const QString &emptyText,
                     void *emptyItem,
                     bool doClear = true) const
    {
        TObjPoolBase::FillStrings(strings, emptyText, emptyItem, doClear);
    }
    void FillStringsExclude(TStrings &strings, const T *exclude, bool doClear = true) const
    {
        TObjPoolBase::FillStringsExclude(strings, exclude, doClear);
    }
    void FillListItems(QListWidget &listItems, const T *exclude = nullptr) const
    {
        TObjPoolBase::FillListItems(listItems, exclude);
    }

    T *GetItems(int32_t index) const { return static_cast<T *>(TObjPoolBase::GetItems(index)); }
    T *operator[](int32_t index) const { return GetItems(index); }
    void SetItems(int32_t index, T *obj) { TObjPoolBase::SetItems(index, obj); }
    T *NoItem() const { return static_cast<T *>(TObjPoolBase::NoItem()); }
    void SetNoItem(T *value) { TObjPoolBase::SetNoItem(value); }

    void SetListCompare(TListSortCompare<T> compare)
    {
        SetListCompareRoutine(ListAdapt::ListCompare<T>(std::move(compare)));
    }
    void SetSortCompare(TSortListCompare<T> compare)
    {
        SetSortCompareRoutine(ListAdapt::Compare<T>(std::move(compare)));
    }
    void SetGetString(TObjPoolGetString<T> getString)
    {
        SetGetStringRoutine(ListAdapt::GetString<T>(std::move(getString)));
    }
    void SetSameItems(TObjPoolSameItems<T> sameItems)
    {
        SetSameItemsRoutine(ListAdapt::SameItems<T>(std::move(sameItems)));
    }

    // Walks the entries as T; a thread-safe pool is walked between LockList and UnlockList.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T *;
        using difference_type = std::ptrdiff_t;
        using pointer = T *const *;
        using reference = T *;

        const_iterator() = default;
        explicit const_iterator(std::vector<void *>::const_iterator it)
            : FIt(it)
        {
        }
        T *operator*() const { return static_cast<T *>(*FIt); }
        const_iterator &operator++()
        {
            ++FIt;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++FIt;
            return old;
        }
        bool operator==(const const_iterator &other) const { return FIt == other.FIt; }

    private:
        std::vector<void *>::const_iterator FIt;
    };
    const_iterator begin() const { return const_iterator(List().begin()); }
    const_iterator end() const { return const_iterator(List().end()); }

private:
    static void DisposeObject(void *obj) { delete static_cast<T *>(obj); }

    template<class CompareFn> static TListSortCompare<> ListCompareOf(CompareFn compare)
    {
        if constexpr (std::is_invocable_r_v<int, CompareFn &, const T *, const T *>)
            return ListAdapt::ListCompare<T>(TListSortCompare<T>(std::move(compare)));
        else
            return {};
    }
    template<class CompareFn> static TSortListCompare<> SortCompareOf(CompareFn compare)
    {
        if constexpr (std::is_invocable_r_v<int, CompareFn &, const T *, const T *>)
            return {};
        else
            return ListAdapt::Compare<T>(TSortListCompare<T>(std::move(compare)));
    }
};

} // namespace opv
