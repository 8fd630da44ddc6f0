#include "base/SortList.h"

#include "base/Exceptions.h"

#include <QListWidget>
#include <QListWidgetItem>
#include <QVariant>

#include <algorithm>

namespace opv {

namespace {

void QuickSortRange(std::vector<void *> &items,
                    int32_t low,
                    int32_t high,
                    const std::function<int(const void *, const void *)> &compare)
{
    int32_t i;
    do {
        i = low;
        int32_t j = high;
        void *pivot = items[static_cast<size_t>((low + high) / 2)];
        do {
            // The bounds only matter for a routine that does not order consistently: with a
            // sound one the pivot stops both scans before the ends.
            while (i < high && compare(items[i], pivot) < 0)
                ++i;
            while (j > low && compare(items[j], pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(items[i], items[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (low < j)
            QuickSortRange(items, low, j, compare);
        low = i;
    } while (i < high);
}

// Binary search that stops at the first equal item it meets.
bool FindAny(const std::vector<void *> &items,
             const void *key,
             int32_t &index,
             const TSortListCompare<> &compare,
             uint32_t data)
{
    int32_t low = 0;
    int32_t high = static_cast<int32_t>(items.size()) - 1;
    bool found = false;
    while (high >= low) {
        const int32_t middle = (low + high) / 2;
        const int result = compare(items[middle], key, data);
        if (result < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (result == 0) {
                low = middle;
                found = true;
            }
        }
    }
    index = low;
    return found;
}

int32_t LinearIndexOfKey(const std::vector<void *> &items,
                         const void *key,
                         const TSortListCompare<> &compare,
                         uint32_t data)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (compare(items[i], key, data) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace

void SortListQuickSort(std::vector<void *> &items,
                       const std::function<int(const void *, const void *)> &compare)
{
    if (items.size() > 1 && compare)
        QuickSortRange(items, 0, static_cast<int32_t>(items.size()) - 1, compare);
}

// ---------------------------------------------------------------------------------------------
// TStrings

int32_t TStrings::AddObject(const QString &text, void *object)
{
    FEntries.push_back({text, object});
    return Count() - 1;
}

void TStrings::InsertObject(int32_t index, const QString &text, void *object)
{
    CheckListIndex(index, Count() + 1);
    FEntries.insert(FEntries.begin() + index, {text, object});
}

void TStrings::SetString(int32_t index, const QString &text)
{
    CheckListIndex(index, Count());
    FEntries[static_cast<size_t>(index)].Text = text;
}

const QString &TStrings::Strings(int32_t index) const
{
    CheckListIndex(index, Count());
    return FEntries[static_cast<size_t>(index)].Text;
}

void *TStrings::Objects(int32_t index) const
{
    CheckListIndex(index, Count());
    return FEntries[static_cast<size_t>(index)].Object;
}

int32_t TStrings::IndexOf(const QString &text) const
{
    const Qt::CaseSensitivity sensitivity
        = FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (size_t i = 0; i < FEntries.size(); ++i) {
        if (FEntries[i].Text.compare(text, sensitivity) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t TStrings::IndexOfObject(const void *object) const
{
    for (size_t i = 0; i < FEntries.size(); ++i) {
        if (FEntries[i].Object == object)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Fill operations

namespace ListFill {
namespace {

void AddKeyText(TStrings &strings, const TSource &source, void *object)
{
    QString text = source.GetString(object);
    if (text.isEmpty() && source.BlankForEmpty)
        text = QStringLiteral(" ");
    strings.AddObject(text, object);
}

void AddEntries(TStrings &strings, const TSource &source, const void *exclude, bool skipNoItem)
{
    for (void *item : source.Items) {
        if (!item || item == exclude || (skipNoItem && item == source.NoItem))
            continue;
        AddKeyText(strings, source, item);
    }
}

void AddExtras(TStrings &strings, const TSource &source, const std::vector<void *> &extras)
{
    for (void *item : extras) {
        if (item)
            AddKeyText(strings, source, item);
    }
}

} // namespace

void FillStrings(TStrings &strings, const TSource &source, void *emptyObject, bool doClear)
{
    if (!source.GetString)
        return;
    if (doClear)
        strings.Clear();
    if (emptyObject)
        AddKeyText(strings, source, emptyObject);
    AddEntries(strings, source, nullptr, false);
}

void FillStrings(TStrings &strings,
                 const TSource &source,
                 const std::vector<void *> &extraBefore,
                 const std::vector<void *> &extraBehind)
{
    if (!source.GetString)
        return;
    strings.Clear();
    AddExtras(strings, source, extraBefore);
    AddEntries(strings, source, nullptr, true);
    AddExtras(strings, source, extraBehind);
}

void FillStrings(TStrings &strings,
                 const TSource &source,
                 const QString &emptyText,
                 void *emptyItem,
                 bool doClear)
{
    if (!source.GetString)
        return;
    if (doClear)
        strings.Clear();
    strings.AddObject(emptyText, emptyItem);
    AddEntries(strings, source, nullptr, false);
}

void FillStringsExclude(TStrings &strings, const TSource &source, const void *exclude, bool doClear)
{
    if (!source.GetString)
        return;
    if (doClear)
        strings.Clear();
    AddEntries(strings, source, exclude, false);
}

void FillListItems(QListWidget &listItems, const TSource &source, const void *exclude)
{
    if (!source.GetString)
        return;
    listItems.clear();
    for (void *item : source.Items) {
        if (!item || item == exclude)
            continue;
        QString text = source.GetString(item);
        if (text.isEmpty() && source.BlankForEmpty)
            text = QStringLiteral(" ");
        auto *listItem = new QListWidgetItem(text, &listItems);
        listItem->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
    }
}

} // namespace ListFill

// ---------------------------------------------------------------------------------------------
// TSortListBase

TSortListBase::TSortListBase(TDisposeItem disposeItem,
                             TSortListCompare<> compare,
                             TSortListGetString<> getString,
                             TSortListClearString<> clearString,
                             bool autoFree)
    : FAutoFree(autoFree)
    , FSorted(static_cast<bool>(compare))
    , FCompare(std::move(compare))
    , FGetString(std::move(getString))
    , FClearString(std::move(clearString))
    , FDisposeItem(std::move(disposeItem))
{
}

TSortListBase::TSortListBase(TDisposeItem disposeItem,
                             TSortListCompare<> compare,
                             TSortListGetString<> getString,
                             TSortListFreeItem<> freeItem)
    : FAutoFree(static_cast<bool>(freeItem))
    , FSorted(static_cast<bool>(compare))
    , FCompare(std::move(compare))
    , FGetString(std::move(getString))
    , FFreeItem(std::move(freeItem))
    , FDisposeItem(std::move(disposeItem))
{
}

TSortListBase::~TSortListBase()
{
    if (FAutoFree)
        FreeEntries();
}

void TSortListBase::SetCompareRoutine(TSortListCompare<> compare)
{
    FCompare = std::move(compare);
    if (!FCompare)
        FSorted = false;
}

void TSortListBase::SetFreeItemRoutine(TSortListFreeItem<> freeItem)
{
    FFreeItem = std::move(freeItem);
    if (FFreeItem)
        FAutoFree = true;
}

void TSortListBase::FreeItem(void *item) noexcept
{
    // A failing destructor must not leave the list half cleared, so its exception ends here.
    try {
        if (FFreeItem) {
            FFreeItem(item);
            return;
        }
        if (FClearString)
            FClearString(item);
    } catch (...) {
        if (FFreeItem)
            return;
    }
    try {
        if (FDisposeItem)
            FDisposeItem(item);
    } catch (...) {
    }
}

void TSortListBase::FreeEntries() noexcept
{
    // An object entered twice is freed once; the second entry would free it again.
    std::unordered_set<void *> freed;
    for (size_t i = 0; i < FList.size(); ++i) {
        void *item = FList[i];
        if (!item || item == FNoItem)
            continue;
        FList[i] = nullptr;
        if (freed.insert(item).second)
            FreeItem(item);
    }
}

int32_t TSortListBase::Add(void *item)
{
    int32_t index = Count();
    if (FSorted && FCompare)
        Find(item, index);
    FList.insert(FList.begin() + index, item);
    return index;
}

void TSortListBase::Clear()
{
    if (FAutoFree)
        FreeEntries();
    FList.clear();
    FList.shrink_to_fit();
}

int32_t TSortListBase::AddNew(void *item)
{
    const int32_t index = IndexOf(item);
    return index >= 0 ? index : Add(item);
}

void TSortListBase::Insert(int32_t index, void *item)
{
    if (index < 0 || index > Count())
        RaiseListIndexError(index);
    if (FSorted)
        Add(item);
    else
        FList.insert(FList.begin() + index, item);
}

void TSortListBase::Delete(int32_t index)
{
    CheckListIndex(index, Count());
    void *item = FList[static_cast<size_t>(index)];
    FList.erase(FList.begin() + index);
    if (FAutoFree && item)
        FreeItem(item);
}

void TSortListBase::DeleteItem(const void *item)
{
    const int32_t index = IndexOf(item);
    if (index >= 0)
        Delete(index);
}

void TSortListBase::DeleteWithKey(const void *key)
{
    const int32_t index = IndexOfKey(key);
    if (index >= 0)
        Delete(index);
}

void TSortListBase::DeleteItems(const TSortListDelete<> &canDelete)
{
    if (!canDelete)
        return;
    for (int32_t i = Count() - 1; i >= 0; --i) {
        if (i < Count() && canDelete(FList[static_cast<size_t>(i)]))
            Delete(i);
    }
}

void *TSortListBase::Remove(int32_t index)
{
    CheckListIndex(index, Count());
    void *item = FList[static_cast<size_t>(index)];
    FList.erase(FList.begin() + index);
    return item;
}

void TSortListBase::RemoveItem(const void *item)
{
    const int32_t index = IndexOf(item);
    if (index >= 0)
        Remove(index);
}

void TSortListBase::RemoveItems(const TSortListDelete<> &canDelete)
{
    if (!canDelete)
        return;
    for (int32_t i = Count() - 1; i >= 0; --i) {
        if (canDelete(FList[static_cast<size_t>(i)]))
            Remove(i);
    }
}

void TSortListBase::FreeAndClear()
{
    FreeEntries();
    FList.clear();
    FList.shrink_to_fit();
}

void TSortListBase::Assign(const TSortListBase &source, const TSortListCloneItem<> &copyProc)
{
    // Assigning a list to itself would free the very items it is about to take over.
    if (&source == this && !copyProc)
        return;
    std::vector<void *> items;
    items.reserve(source.FList.size());
    try {
        for (void *item : source.FList)
            items.push_back(copyProc && item ? copyProc(item) : item);
    } catch (...) {
        if (copyProc) {
            for (void *copy : items) {
                if (copy)
                    FreeItem(copy);
            }
        }
        throw;
    }
    Clear();
    for (void *item : items)
        Add(item);
    if (FSorted)
        Sort();
}

void TSortListBase::ChangeItems(const void *oldItem, void *newItem)
{
    const int32_t index = IndexOfKey(oldItem);
    if (index >= 0)
        FList[static_cast<size_t>(index)] = newItem;
}

bool TSortListBase::Find(const void *key, int32_t &index) const
{
    if (!FCompare)
        return false;
    return FindAny(FList, key, index, FCompare, FData);
}

bool TSortListBase::FindFirst(const void *key,
                              int32_t &index,
                              const TSortListCompare<> &compare) const
{
    if (!compare)
        return false;
    const bool found = FindAny(FList, key, index, compare, FData);
    if (found) {
        while (index > 0 && compare(FList[static_cast<size_t>(index) - 1], key, FData) == 0)
            --index;
    }
    return found;
}

int32_t TSortListBase::IndexOf(const void *item) const
{
    for (size_t i = 0; i < FList.size(); ++i) {
        if (FSameItems ? FSameItems(FList[i], item) : FList[i] == item)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t TSortListBase::IndexOfKey(const void *key) const
{
    if (!FCompare)
        return -1;
    if (FSorted) {
        int32_t index = 0;
        return Find(key, index) ? index : -1;
    }
    return LinearIndexOfKey(FList, key, FCompare, FData);
}

int32_t TSortListBase::IndexOfKey(const void *key, const TSortListCompare<> &compare) const
{
    if (!compare)
        return -1;
    return LinearIndexOfKey(FList, key, compare, FData);
}

void *TSortListBase::FindItem(const void *key) const
{
    const int32_t index = IndexOfKey(key);
    return index >= 0 ? FList[static_cast<size_t>(index)] : FNoItem;
}

void *TSortListBase::FindItem(const void *key, const TSortListCompare<> &compare) const
{
    const int32_t index = IndexOfKey(key, compare);
    return index >= 0 ? FList[static_cast<size_t>(index)] : FNoItem;
}

void *TSortListBase::SearchItem(const void *key, const TSortListCompare<> &compare) const
{
    return FindItem(key, compare);
}

void *TSortListBase::First() const
{
    return FList.empty() ? FNoItem : FList.front();
}

void *TSortListBase::Last() const
{
    return FList.empty() ? FNoItem : FList.back();
}

void TSortListBase::Sort()
{
    if (FCompare) {
        const uint32_t data = FData;
        SortListQuickSort(
            FList, [this, data](const void *a, const void *b) { return FCompare(a, b, data); });
    }
    FSorted = static_cast<bool>(FCompare);
}

void TSortListBase::Sort(const TSortListCompare<> &compare)
{
    if (compare) {
        const uint32_t data = FData;
        SortListQuickSort(
            FList, [&compare, data](const void *a, const void *b) { return compare(a, b, data); });
    }
    FSorted = false;
}

void TSortListBase::SetSorted(bool value)
{
    // Without a compare routine Sort leaves the flag false: such a list has no order to keep.
    if (value && !FSorted)
        Sort();
    else
        FSorted = value;
}

void TSortListBase::Reverse()
{
    if (FList.size() < 2)
        return;
    FSorted = false;
    std::reverse(FList.begin(), FList.end());
}

void TSortListBase::Exchange(int32_t index1, int32_t index2)
{
    CheckListIndex(index1, Count());
    CheckListIndex(index2, Count());
    if (index1 == index2)
        return;
    FSorted = false;
    std::swap(FList[static_cast<size_t>(index1)], FList[static_cast<size_t>(index2)]);
}

void TSortListBase::Move(int32_t curIndex, int32_t newIndex)
{
    CheckListIndex(curIndex, Count());
    CheckListIndex(newIndex, Count());
    if (curIndex == newIndex)
        return;
    FSorted = false;
    void *item = FList[static_cast<size_t>(curIndex)];
    FList.erase(FList.begin() + curIndex);
    FList.insert(FList.begin() + newIndex, item);
}

void *TSortListBase::GetItems(int32_t index) const
{
    CheckListIndex(index, Count());
    return FList[static_cast<size_t>(index)];
}

void TSortListBase::SetItems(int32_t index, void *item)
{
    CheckListIndex(index, Count());
    FList[static_cast<size_t>(index)] = item;
}

ListFill::TSource TSortListBase::FillSource() const
{
    return {FList, FGetString, FNoItem, true};
}

void TSortListBase::FillStrings(TStrings &strings, void *emptyItem, bool doClear) const
{
    ListFill::FillStrings(strings, FillSource(), emptyItem, doClear);
}

void TSortListBase::FillStrings(TStrings &strings,
                                const std::vector<void *> &extraBefore,
                                const std::vector<void *> &extraBehind) const
{
    ListFill::FillStrings(strings, FillSource(), extraBefore, extraBehind);
}

void TSortListBase::FillStrings(TStrings &strings,
                                const QString &emptyText,
                                void *emptyItem,
                                bool doClear) const
{
    ListFill::FillStrings(strings, FillSource(), emptyText, emptyItem, doClear);
}

void TSortListBase::FillStringsExclude(TStrings &strings, const void *exclude, bool doClear) const
{
    ListFill::FillStringsExclude(strings, FillSource(), exclude, doClear);
}

void TSortListBase::FillListItems(QListWidget &listItems, const void *exclude) const
{
    ListFill::FillListItems(listItems, FillSource(), exclude);
}

} // namespace opv
