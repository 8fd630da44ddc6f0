#pragma once
#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

class QListWidget;

namespace opv {

// The routines an owner hands to the sorted list and the object pool. The containers run on the
// untyped form (T = void); the typed containers adapt their caller's routines to it.
template<class T = void>
using TSortListCompare = std::function<int(const T *, const T *, uint32_t)>;
template<class T = void> using TSortListGetString = std::function<QString(const T *)>;
template<class T = void> using TSortListClearString = std::function<void(T *)>;
template<class T = void> using TSortListCloneItem = std::function<T *(const T *)>;
template<class T = void> using TSortListFreeItem = std::function<void(T *&)>;
template<class T = void> using TSortListDelete = std::function<bool(const T *)>;
template<class T = void> using TSortListSameItems = std::function<bool(const T *, const T *)>;

// A bound method is one more callable, so the method forms share the signatures of the routines.
template<class T = void> using TSLClassCompare = TSortListCompare<T>;
template<class T = void> using TSLClassGetString = TSortListGetString<T>;
template<class T = void> using TSLClassFreeItem = TSortListFreeItem<T>;

// The pointer list's own order: two items, no extra data.
template<class T = void> using TListSortCompare = std::function<int(const T *, const T *)>;

// The largest number of entries a list accepts, as the platform's pointer list had it.
inline constexpr int32_t MaxListSize = 134217727;

// The one quicksort of the lists: the middle item is the pivot; items that compare equal come out
// in no kept order.
void SortListQuickSort(std::vector<void *> &items,
                       const std::function<int(const void *, const void *)> &compare);

// An ordered list of texts, each with an object beside it, from which list and combo boxes fill.
class TStrings
{
public:
    int32_t Add(const QString &text) { return AddObject(text, nullptr); }
    int32_t AddObject(const QString &text, void *object);
    // An index equal to Count appends.
    void InsertObject(int32_t index, const QString &text, void *object);
    void SetString(int32_t index, const QString &text);
    void Clear() { FEntries.clear(); }
    int32_t Count() const { return static_cast<int32_t>(FEntries.size()); }
    const QString &Strings(int32_t index) const;
    void *Objects(int32_t index) const;
    // Texts are matched without regard to case unless FCaseSensitive is set, as the platform's
    // string lists did.
    int32_t IndexOf(const QString &text) const;
    int32_t IndexOfObject(const void *object) const;

    bool FCaseSensitive = false;

private:
    struct TEntry
    {
        QString Text;
        void *Object = nullptr;
    };
    std::vector<TEntry> FEntries;
};

// The fill operations shared by the sorted list and the object pool.
namespace ListFill {
struct TSource
{
    const std::vector<void *> &Items;
    const TSortListGetString<> &GetString;
    const void *NoItem;
    // The sorted list shows an item without text as one blank, so that it stays selectable.
    bool BlankForEmpty;
};

void FillStrings(TStrings &strings, const TSource &source, void *emptyObject, bool doClear);
void FillStrings(TStrings &strings,
                 const TSource &source,
                 const std::vector<void *> &extraBefore,
                 const std::vector<void *> &extraBehind);
void FillStrings(TStrings &strings,
                 const TSource &source,
                 const QString &emptyText,
                 void *emptyItem,
                 bool doClear);
void FillStringsExclude(TStrings &strings,
                        const TSource &source,
                        const void *exclude,
                        bool doClear);
// The object pointer goes under Qt::UserRole as a quintptr.
void FillListItems(QListWidget &listItems, const TSource &source, const void *exclude);
} // namespace ListFill

// Adapts the typed routines of the typed containers to their untyped form.
namespace ListAdapt {
template<class T> TSortListCompare<> Compare(TSortListCompare<T> f)
{
    if (!f)
        return {};
    return [f = std::move(f)](const void *a, const void *b, uint32_t data) {
        return f(static_cast<const T *>(a), static_cast<const T *>(b), data);
    };
}

template<class T> TListSortCompare<> ListCompare(TListSortCompare<T> f)
{
    if (!f)
        return {};
    return [f = std::move(f)](const void *a, const void *b) {
        return f(static_cast<const T *>(a), static_cast<const T *>(b));
    };
}

template<class T> TSortListGetString<> GetString(TSortListGetString<T> f)
{
    if (!f)
        return {};
    return [f = std::move(f)](const void *item) {
        return f(static_cast<const T *>(item));
    };
}

template<class T> TSortListClearString<> ClearString(TSortListClearString<T> f)
{
    if (!f)
        return {};
    return [f = std::move(f)](void *item) {
        f(static_cast<T *>(item));
    };
}

template<class T> TSortListCloneItem<> CloneItem(TSortListCloneItem<T> f)
{
    if (!f)
        return {};
    return [f = std::move(f)](const void *item) -> void * {
        return f(static_cast<const T *>(item));
    };
}

template<class T> TSortListFreeItem<> FreeItem(TSortListFreeItem<T> f)
{
    if (!f)
        return {};
    return [f = std::move(f)](void *&item) {
        T *typed = static_cast<T *>(item);
        f(typed);
        item = typed;
    };
}

template<class T> TSortListDelete<> Select(TSortListDelete<T> f)
{
    if (!f)
        return {};
    return [f = std::move(f)](const void *item) {
        return f(static_cast<const T *>(item));
    };
}

template<class T> TSortListSameItems<> SameItems(TSortListSameItems<T> f)
{
    if (!f)
        return {};
    return [f = std::move(f)](const void *a, const void *b) {
        return f(static_cast<const T *>(a), static_cast<const T *>(b));
    };
}

template<class T> std::vector<void *> Untyped(const std::vector<T *> &items)
{
    return std::vector<void *>(items.begin(), items.end());
}
} // namespace ListAdapt

// A list of untyped items whose order, texts and freeing come from routines its owner hands in.
// Use it through TSortList<T>.
class TSortListBase
{
public:
    TSortListBase(const TSortListBase &) = delete;
    TSortListBase &operator=(const TSortListBase &) = delete;
    virtual ~TSortListBase();

    virtual int32_t Add(void *item);
    virtual void Clear();

    int32_t AddNew(void *item);
    void Insert(int32_t index, void *item);
    void Delete(int32_t index);
    void DeleteItem(const void *item);
    void DeleteWithKey(const void *key);
    void DeleteItems(const TSortListDelete<> &canDelete);
    void *Remove(int32_t index);
    void RemoveItem(const void *item);
    void RemoveItems(const TSortListDelete<> &canDelete);
    // Frees every item whatever AutoFree says.
    void FreeAndClear();
    void Assign(const TSortListBase &source, const TSortListCloneItem<> &copyProc = {});
    void ChangeItems(const void *oldItem, void *newItem);

    bool Find(const void *key, int32_t &index) const;
    bool FindFirst(const void *key, int32_t &index, const TSortListCompare<> &compare) const;
    int32_t IndexOf(const void *item) const;
    int32_t IndexOfKey(const void *key) const;
    int32_t IndexOfKey(const void *key, const TSortListCompare<> &compare) const;
    void *FindItem(const void *key) const;
    void *FindItem(const void *key, const TSortListCompare<> &compare) const;
    void *SearchItem(const void *key, const TSortListCompare<> &compare) const;
    void *First() const;
    void *Last() const;

    void Sort();
    void Sort(const TSortListCompare<> &compare);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    void Reverse();
    void Exchange(int32_t index1, int32_t index2);
    void Move(int32_t curIndex, int32_t newIndex);

    int32_t Count() const { return static_cast<int32_t>(FList.size()); }
    int32_t Capacity() const { return static_cast<int32_t>(FList.capacity()); }
    void *GetItems(int32_t index) const;
    void SetItems(int32_t index, void *item);
    const std::vector<void *> &List() const { return FList; }
    void FillList(std::vector<void *> &list) const { list = FList; }

    void FillStrings(TStrings &strings, void *emptyItem = nullptr, bool doClear = true) const;
    void FillStrings(TStrings &strings,
                     const std::vector<void *> &extraBefore,
                     const std::vector<void *> &extraBehind = {}) const;
    void FillStrings(TStrings &strings,
                     const QString &emptyText,
                     void *emptyItem,
                     bool doClear = true) const;
    void FillStringsExclude(TStrings &strings, const void *exclude, bool doClear = true) const;
    void FillListItems(QListWidget &listItems, const void *exclude = nullptr) const;

    bool AutoFree() const { return FAutoFree; }
    void SetAutoFree(bool value) { FAutoFree = value; }
    uint32_t Data() const { return FData; }
    void SetData(uint32_t value) { FData = value; }
    void *NoItem() const { return FNoItem; }
    void SetNoItem(void *value) { FNoItem = value; }
    bool HasCompare() const { return static_cast<bool>(FCompare); }
    bool HasGetString() const { return static_cast<bool>(FGetString); }

protected:
    // Releases an item's memory as the item's own type.
    using TDisposeItem = std::function<void(void *)>;

    TSortListBase(TDisposeItem disposeItem,
                  TSortListCompare<> compare,
                  TSortListGetString<> getString,
                  TSortListClearString<> clearString,
                  bool autoFree);
    TSortListBase(TDisposeItem disposeItem,
                  TSortListCompare<> compare,
                  TSortListGetString<> getString,
                  TSortListFreeItem<> freeItem);

    // A list that loses its compare routine can no longer be sorted.
    void SetCompareRoutine(TSortListCompare<> compare);
    void SetGetStringRoutine(TSortListGetString<> getString) { FGetString = std::move(getString); }
    void SetClearStringRoutine(TSortListClearString<> clearString)
    {
        FClearString = std::move(clearString);
    }
    // A free routine makes the list owning, as creating it with one does.
    void SetFreeItemRoutine(TSortListFreeItem<> freeItem);
    void SetSameItemsRoutine(TSortListSameItems<> sameItems) { FSameItems = std::move(sameItems); }

private:
    void FreeItem(void *item) noexcept;
    void FreeEntries() noexcept;
    ListFill::TSource FillSource() const;

    std::vector<void *> FList;
    bool FAutoFree = false;
    bool FSorted = false;
    TSortListCompare<> FCompare;
    TSortListGetString<> FGetString;
    TSortListClearString<> FClearString;
    TSortListFreeItem<> FFreeItem;
    TSortListSameItems<> FSameItems;
    void *FNoItem = nullptr;
    uint32_t FData = 0;
    TDisposeItem FDisposeItem;
};

// A sorted list of T: records on the heap or objects, freed as T unless a free routine is given.
template<class T> class TSortList : public TSortListBase
{
public:
    // A list without routines: unsorted, not owning.
    TSortList()
        : TSortListBase(&DisposeItem, {}, {}, {}, false)
    {
    }
    // The common form; sorted when a compare routine is given.
    TSortList(TSortListCompare<T> compare,
              TSortListGetString<T> getString,
              TSortListClearString<T> clearString,
              bool autoFree)
        : TSortListBase(&DisposeItem,
                        ListAdapt::Compare<T>(std::move(compare)),
                        ListAdapt::GetString<T>(std::move(getString)),
                        ListAdapt::ClearString<T>(std::move(clearString)),
                        autoFree)
    {
    }
    // Owning when a free routine is given.
    TSortList(TSortListCompare<T> compare,
              TSortListGetString<T> getString,
              TSortListFreeItem<T> freeItem)
        : TSortListBase(&DisposeItem,
                        ListAdapt::Compare<T>(std::move(compare)),
                        ListAdapt::GetString<T>(std::move(getString)),
                        ListAdapt::FreeItem<T>(std::move(freeItem)))
    {
    }

    int32_t Add(T *item) { return TSortListBase::Add(item); }
    // An empty slot, as the untyped list allows.
    int32_t Add(std::nullptr_t) { return TSortListBase::Add(nullptr); }
    int32_t AddNew(T *item) { return TSortListBase::AddNew(item); }
    void Insert(int32_t index, T *item) { TSortListBase::Insert(index, item); }
    void DeleteItem(const T *item) { TSortListBase::DeleteItem(item); }
    void DeleteWithKey(const T *key) { TSortListBase::DeleteWithKey(key); }
    void DeleteItems(TSortListDelete<T> canDelete)
    {
        TSortListBase::DeleteItems(ListAdapt::Select<T>(std::move(canDelete)));
    }
    T *Remove(int32_t index) { return static_cast<T *>(TSortListBase::Remove(index)); }
    void RemoveItem(const T *item) { TSortListBase::RemoveItem(item); }
    void RemoveItems(TSortListDelete<T> canDelete)
    {
        TSortListBase::RemoveItems(ListAdapt::Select<T>(std::move(canDelete)));
    }
    void Assign(const TSortList<T> &source, TSortListCloneItem<T> copyProc = {})
    {
        TSortListBase::Assign(source, ListAdapt::CloneItem<T>(std::move(copyProc)));
    }
    void ChangeItems(const T *oldItem, T *newItem) { TSortListBase::ChangeItems(oldItem, newItem); }

    bool Find(const T *key, int32_t &index) const { return TSortListBase::Find(key, index); }
    bool FindFirst(const T *key, int32_t &index, TSortListCompare<T> compare) const
    {
        return TSortListBase::FindFirst(key, index, ListAdapt::Compare<T>(std::move(compare)));
    }
    int32_t IndexOf(const T *item) const { return TSortListBase::IndexOf(item); }
    int32_t IndexOfKey(const T *key) const { return TSortListBase::IndexOfKey(key); }
    int32_t IndexOfKey(const T *key, TSortListCompare<T> compare) const
    {
        return TSortListBase::IndexOfKey(key, ListAdapt::Compare<T>(std::move(compare)));
    }
    T *FindItem(const T *key) const { return static_cast<T *>(TSortListBase::FindItem(key)); }
    T *FindItem(const T *key, TSortListCompare<T> compare) const
    {
        return static_cast<T *>(
            TSortListBase::FindItem(key, ListAdapt::Compare<T>(std::move(compare))));
    }
    T *SearchItem(const T *key, TSortListCompare<T> compare) const
    {
        return static_cast<T *>(
            TSortListBase::SearchItem(key, ListAdapt::Compare<T>(std::move(compare))));
    }
    T *First() const { return static_cast<T *>(TSortListBase::First()); }
    T *Last() const { return static_cast<T *>(TSortListBase::Last()); }

    void Sort() { TSortListBase::Sort(); }
    void Sort(TSortListCompare<T> compare)
    {
        TSortListBase::Sort(ListAdapt::Compare<T>(std::move(compare)));
    }

    T *GetItems(int32_t index) const { return static_cast<T *>(TSortListBase::GetItems(index)); }
    T *operator[](int32_t index) const { return GetItems(index); }
    void SetItems(int32_t index, T *item) { TSortListBase::SetItems(index, item); }
    void FillList(std::vector<T *> &list) const
    {
        list.clear();
        for (void *item : List())
            list.push_back(static_cast<T *>(item));
    }

    void FillStrings(TStrings &strings, T *emptyItem = nullptr, bool doClear = true) const
    {
        TSortListBase::FillStrings(strings, static_cast<void *>(emptyItem), doClear);
    }
    void FillStrings(TStrings &strings,
                     const std::vector<T *> &extraBefore,
                     const std::vector<T *> &extraBehind = {}) const
    {
        TSortListBase::FillStrings(strings, ListAdapt::Untyped(extraBefore),
                                   ListAdapt::Untyped(extraBehind));
    }
    void FillStrings(TStrings &strings,
                     const QString &emptyText,
                     void *emptyItem,
                     bool doClear = true) const
    {
        TSortListBase::FillStrings(strings, emptyText, emptyItem, doClear);
    }

    void FillStringsExclude(TStrings &strings, const T *exclude, bool doClear = true) const
    {
        TSortListBase::FillStringsExclude(strings, exclude, doClear);
    }
    void FillListItems(QListWidget &listItems, const T *exclude = nullptr) const
    {
        TSortListBase::FillListItems(listItems, exclude);
    }

    T *NoItem() const { return static_cast<T *>(TSortListBase::NoItem()); }
    void SetNoItem(T *value) { TSortListBase::SetNoItem(value); }

    void SetCompare(TSortListCompare<T> compare)
    {
        SetCompareRoutine(ListAdapt::Compare<T>(std::move(compare)));
    }
    void SetGetString(TSortListGetString<T> getString)
    {
        SetGetStringRoutine(ListAdapt::GetString<T>(std::move(getString)));
    }
    void SetClearString(TSortListClearString<T> clearString)
    {
        SetClearStringRoutine(ListAdapt::ClearString<T>(std::move(clearString)));
    }
    void SetFreeItem(TSortListFreeItem<T> freeItem)
    {
        SetFreeItemRoutine(ListAdapt::FreeItem<T>(std::move(freeItem)));
    }
    void SetSameItems(TSortListSameItems<T> sameItems)
    {
        SetSameItemsRoutine(ListAdapt::SameItems<T>(std::move(sameItems)));
    }

private:
    // The untyped entry stays the base's: a typed list takes only its own records, and the
    // typed one no longer hides it from the compiler's view.
    using TSortListBase::Add;

    static void DisposeItem(void *item) { delete static_cast<T *>(item); }
};

// A locked first-in-first-out queue through which the main thread hands objects to a worker.
// It never owns or frees its items.
template<class T> class TThreadFiFoList
{
public:
    // Appends each item not yet waiting, in the given order.
    void Add(const std::vector<T *> &items)
    {
        std::lock_guard guard(FLock);
        std::unordered_set<const T *> queued(FList.begin(), FList.end());
        for (T *item : items) {
            if (queued.insert(item).second)
                FList.push_back(item);
        }
    }
    // Appends even an item that waits already.
    void Put(T *item)
    {
        std::lock_guard guard(FLock);
        FList.push_back(item);
    }
    // The oldest item, or none when the queue is empty; never waits for one.
    T *Get()
    {
        std::lock_guard guard(FLock);
        if (FList.empty())
            return nullptr;
        T *item = FList.front();
        FList.pop_front();
        return item;
    }
    int32_t Count() const
    {
        std::lock_guard guard(FLock);
        return static_cast<int32_t>(FList.size());
    }
    void Clear()
    {
        std::lock_guard guard(FLock);
        FList.clear();
    }

private:
    mutable std::recursive_mutex FLock;
    std::deque<T *> FList;
};

} // namespace opv
