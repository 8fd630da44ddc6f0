/*
 * Checks the behaviour of the TObjPool template: sorted placement, searching, ownership,
 * reordering, set operations, filling of string lists and locking. The tests build pools of small
 * integer-keyed objects and compare the pool's contents as plain vectors of keys or tags. In the
 * fixture-based tests, objects report their destruction to the fixture, so a test can tell which
 * objects a pool freed and in what order. What no pool freed is deleted in TearDown, which runs
 * after the pools local to the test body are gone. Tables of cases drive the tests for finding,
 * inserting, moving and assigning.
 */
#include "base/ObjPool.h"

#include "base/Exceptions.h"
#include "support/StringsTexts.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <thread>

namespace opv {
namespace {

using test::Texts;

// An object of a collection that reports its own destruction.
struct TObj
{
    TObj(int key, int tag, std::function<void(const TObj *)> onFree = {})
        : Key(key)
        , Tag(tag)
        , OnFree(std::move(onFree))
    {
    }
    virtual ~TObj()
    {
        // Objects built without a callback hold an empty std::function, and calling that would
        // throw std::bad_function_call out of the destructor.
        if (OnFree)
            OnFree(this);
    }

    int Key;
    int Tag;
    std::function<void(const TObj *)> OnFree;
};

int CompareKeys(const TObj *a, const TObj *b)
{
    // The difference of two comparisons gives -1, 0 or 1 without the overflow that subtracting the
    // keys could cause. For keys 3 and 5 it is 0 - 1 = -1.
    return (a->Key > b->Key) - (a->Key < b->Key);
}

QString KeyText(const TObj *obj)
{
    // Key 0 stands for an object with an empty text, which the filling tests need in order to tell
    // it apart from a null entry.
    return obj->Key ? QString::number(obj->Key) : QString();
}

std::vector<int> Keys(const TObjPool<TObj> &pool)
{
    std::vector<int> keys;
    // A null entry becomes -1, so padding shows up in the expected vectors instead of being
    // dereferenced.
    for (TObj *obj : pool)
        keys.push_back(obj ? obj->Key : -1);
    return keys;
}

std::vector<int> Tags(const TObjPool<TObj> &pool)
{
    std::vector<int> tags;
    for (TObj *obj : pool)
        tags.push_back(obj ? obj->Tag : -1);
    return tags;
}

class ObjPoolFixture : public ::testing::Test
{
protected:
    // Objects made here are freed at the end of the test unless a pool has freed them.
    TObj *Make(int key, int tag = 0)
    {
        // The callback runs inside the destructor of the object, while Tag is still readable.
        // Erasing the pointer from FAlive keeps TearDown from deleting an object a second time
        // after a pool has freed it.
        auto *obj = new TObj(key, tag, [this](const TObj *freed) {
            FFreed.push_back(freed->Tag);
            FAlive.erase(freed);
        });
        FObjects.push_back(obj);
        FAlive.insert(obj);
        return obj;
    }
    void TearDown() override
    {
        // Iterates over a copy, because each delete calls back into FAlive.erase and would
        // invalidate an iterator running over FAlive itself.
        const std::set<const TObj *> alive = FAlive;
        for (const TObj *obj : alive)
            delete obj;
    }
    // Fills a pool with objects whose tags equal their keys.
    void Fill(TObjPool<TObj> &pool, std::initializer_list<int> keys)
    {
        // On a sorted pool Add places by key, so the given order matters only for an unsorted
        // pool.
        for (int key : keys)
            pool.Add(Make(key, key));
    }

    // Holds the objects in the order of their making, freed ones included, so an entry may dangle
    // once a pool has deleted it. Use it for objects known to be alive.
    std::vector<TObj *> FObjects;
    std::set<const TObj *> FAlive;
    // Tags in order of destruction. Tests compare it as a sequence, so it also pins the order in
    // which a pool frees.
    std::vector<int> FFreed;
};

// ---------------------------------------------------------------------------------------------
// Sorted adding and finding

TEST_F(ObjPoolFixture, SortedAddPutsANewObjectBeforeItsEquals)
{
    // Tags tell the equal keys apart: the second 5 (tag 3) lands before the first 5 (tag 1),
    // giving tags 4, 2, 3, 1.
    TObjPool<TObj> pool(CompareKeys, KeyText, false);
    ASSERT_TRUE(pool.Sorted());
    pool.Add(Make(5, 1));
    pool.Add(Make(3, 2));
    pool.Add(Make(5, 3));
    pool.Add(Make(1, 4));
    EXPECT_EQ(Keys(pool), (std::vector<int> {1, 3, 5, 5}));
    EXPECT_EQ(Tags(pool), (std::vector<int> {4, 2, 3, 1}));
}

class ObjPoolFindTest : public ::testing::TestWithParam<std::vector<int>>
{
};

TEST_P(ObjPoolFindTest, FindGivesTheFirstEntryNotLessThanTheKey)
{
    const std::vector<int> &keys = GetParam();
    // This pool owns its objects, since the test has no fixture that would free them.
    TObjPool<TObj> pool(CompareKeys, KeyText, true);
    for (int key : keys)
        pool.Add(new TObj(key, 0));
    // The range reaches below, between and above the stored keys, and the standard algorithms
    // supply the expected values. With keys 1, 3, 5, 7, 9 the query 4 is not found, yet index
    // becomes 2, the place where 4 would be inserted; IndexOfKey gives -1 instead.
    for (int query = 0; query <= 10; ++query) {
        const TObj key(query, 0);
        int32_t index = -1;
        const bool found = pool.Find(&key, index);
        EXPECT_EQ(found, std::binary_search(keys.begin(), keys.end(), query)) << query;
        EXPECT_EQ(index, std::lower_bound(keys.begin(), keys.end(), query) - keys.begin()) << query;
        EXPECT_EQ(pool.IndexOfKey(&key), found ? index : -1);
    }
}

INSTANTIATE_TEST_SUITE_P(SortedKeys,
                         ObjPoolFindTest,
                         ::testing::Values(std::vector<int> {},
                                           std::vector<int> {5},
                                           std::vector<int> {4, 4, 4, 4},
                                           std::vector<int> {1, 2, 2, 2, 2, 2, 3},
                                           std::vector<int> {1, 3, 5, 7, 9},
                                           std::vector<int> {2, 2, 3, 8, 8, 8, 8, 8, 9, 10}));

TEST_F(ObjPoolFixture, FindWithoutCompareRoutineLeavesTheIndex)
{
    TObjPool<TObj> pool(KeyText, false);
    Fill(pool, {1, 2});
    const TObj key(1, 0);
    // An arbitrary start value that no search in a two-entry pool could produce, so an unwanted
    // write to index would be noticed.
    int32_t index = 17;
    EXPECT_FALSE(pool.Find(&key, index));
    EXPECT_EQ(index, 17);
    EXPECT_EQ(pool.IndexOfKey(&key), -1);
    EXPECT_EQ(pool.FindItem(&key), nullptr);
}

TEST_F(ObjPoolFixture, AddNewRefusesAnExistingKey)
{
    TObjPool<TObj> pool(CompareKeys, KeyText, false);
    Fill(pool, {2, 4});
    // The refused object does not enter the pool and stays with the fixture. The accepted key 3
    // returns its sorted position, 1, between 2 and 4.
    EXPECT_EQ(pool.AddNew(Make(4, 40)), -1);
    EXPECT_EQ(Tags(pool), (std::vector<int> {2, 4}));
    EXPECT_EQ(pool.AddNew(Make(3, 30)), 1);
    EXPECT_EQ(Tags(pool), (std::vector<int> {2, 30, 4}));
}

TEST_F(ObjPoolFixture, AnUnsortedPoolFindsKeysByScanning)
{
    TObjPool<TObj> pool(CompareKeys, KeyText, false);
    // With sorting off, the following Adds append, so the keys stand as 7, 3, 7 and a binary
    // search could not be relied on. The scan yields the first match, tag 1.
    pool.SetSorted(false);
    pool.Add(Make(7, 1));
    pool.Add(Make(3, 2));
    pool.Add(Make(7, 3));
    const TObj key(7, 0);
    EXPECT_EQ(pool.IndexOfKey(&key), 0);
    EXPECT_EQ(pool.FindItem(&key)->Tag, 1);
    EXPECT_EQ(pool.SearchObject(&key, CompareKeys)->Tag, 1);
    const TObj absent(8, 0);
    EXPECT_EQ(pool.SearchObject(&absent, CompareKeys), nullptr);

    // Replaces the first entry with an equal key and leaves the later 7 (tag 3) alone. The pool
    // does not own its objects, so the replaced one is left to TearDown.
    pool.ChangeItems(&key, Make(7, 9));
    EXPECT_EQ(Tags(pool), (std::vector<int> {9, 2, 3}));
}

// ---------------------------------------------------------------------------------------------
// Index errors

struct InsertCase
{
    bool sorted;
    int32_t index;
    std::vector<int> keys; // after inserting key 0, when no error
    // An empty text means that the insert must succeed; otherwise it is the exact message of the
    // expected EListError, and keys is not used.
    const char *message;
};

class ObjPoolInsertTest : public ObjPoolFixture, public ::testing::WithParamInterface<InsertCase>
{
};

TEST_P(ObjPoolInsertTest, InsertChecksTheIndexAndASortedPoolPlacesByKey)
{
    const InsertCase &c = GetParam();
    TObjPool<TObj> pool(CompareKeys, KeyText, false);
    pool.SetSorted(c.sorted);
    Fill(pool, {1, 2, 3, 4, 5});
    // Key 0 is smaller than the filled keys, so a sorted pool must put it in front whatever index
    // is given: index 4 still yields 0, 1, 2, 3, 4, 5.
    TObj *inserted = Make(0, 0);
    if (*c.message == 0) {
        pool.Insert(c.index, inserted);
        EXPECT_EQ(Keys(pool), c.keys);
        return;
    }
    try {
        pool.Insert(c.index, inserted);
        ADD_FAILURE() << "no list error";
    } catch (const EListError &error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
    }
    // A refused insert must leave the pool as it was, in both the sorted and the unsorted case.
    EXPECT_EQ(Keys(pool), (std::vector<int> {1, 2, 3, 4, 5}));
}

// With five entries, index 5 is the last valid one and appends, while 6 and -1 are out of bounds.
// The sorted pool ignores a valid index for placing but still rejects 6.
INSTANTIATE_TEST_SUITE_P(
    Bounds,
    ObjPoolInsertTest,
    ::testing::Values(InsertCase {false, 5, {1, 2, 3, 4, 5, 0}, ""},
                      InsertCase {false, 2, {1, 2, 0, 3, 4, 5}, ""},
                      InsertCase {true, 4, {0, 1, 2, 3, 4, 5}, ""},
                      InsertCase {false, 6, {}, "Der Index 6 liegt außerhalb der Grenzen"},
                      InsertCase {true, 6, {}, "Der Index 6 liegt außerhalb der Grenzen"},
                      InsertCase {false, -1, {}, "Der Index -1 liegt außerhalb der Grenzen"}));

TEST_F(ObjPoolFixture, BadIndexesRaiseTheListError)
{
    TObjPool<TObj> pool(true);
    pool.Add(new TObj(1, 0));
    // With one entry, index 1 equals Count and is already out of range for access and deletion,
    // unlike for Insert.
    EXPECT_THROW(pool.Delete(1), EListError);
    EXPECT_THROW(pool.Remove(-1), EListError);
    EXPECT_THROW(pool.GetItems(1), EListError);
    EXPECT_THROW(pool.SetItems(1, nullptr), EListError);
    EXPECT_THROW(pool.SetCount(-1), EListError);
    EXPECT_EQ(pool.Count(), 1);
}

// ---------------------------------------------------------------------------------------------
// Ownership

TEST_F(ObjPoolFixture, APoolWithoutAutoFreeFreesOnlyOnFreeAndClear)
{
    TObjPool<TObj> pool(false);
    Fill(pool, {1, 2, 3});
    pool.Delete(0);
    pool.DeleteItem(FObjects[1]);
    EXPECT_EQ(Keys(pool), (std::vector<int> {3}));
    pool.Clear();
    // Delete, DeleteItem and Clear have each taken entries out by now, but none of them destroyed
    // an object. FreeAndClear below does so even though the pool was built without automatic
    // freeing.
    EXPECT_TRUE(FFreed.empty());

    Fill(pool, {4, 5});
    pool.FreeAndClear();
    EXPECT_EQ(FFreed, (std::vector<int> {4, 5}));
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(ObjPoolFixture, AnOwningPoolFreesWhatLeavesExceptByRemove)
{
    // Made outside the inner scope and never expected in FFreed: the pool must not free the object
    // set as its NoItem, even when it is also an entry.
    TObj *noItem = Make(99, 99);
    {
        TObjPool<TObj> pool(CompareKeys, KeyText, true);
        Fill(pool, {1, 2, 3, 4, 5, 6, 7});
        pool.Delete(0);
        EXPECT_EQ(FFreed, (std::vector<int> {1}));
        const TObj key(2, 0);
        pool.DeleteWithKey(&key);
        pool.DeleteItem(pool[0]);
        EXPECT_EQ(FFreed, (std::vector<int> {1, 2, 3}));

        // Remove hands the object back alive, leaving 5, 6, 7. RemoveItem then takes out 7 and
        // returns its former index 2, and a second removal of the object with key 4 gives -1.
        // FFreed stays unchanged throughout.
        TObj *removed = pool.Remove(0);
        EXPECT_EQ(removed->Key, 4);
        EXPECT_EQ(pool.RemoveItem(pool.Last()), 2);
        EXPECT_EQ(pool.RemoveItem(removed), -1);
        EXPECT_EQ(FFreed, (std::vector<int> {1, 2, 3}));

        // Sorting must be off before null is added, because CompareKeys dereferences both
        // arguments.
        pool.SetSorted(false);
        pool.Add(nullptr);
        pool.Add(noItem);
        pool.SetNoItem(noItem);
        pool.Clear();
        EXPECT_EQ(FFreed, (std::vector<int> {1, 2, 3, 5, 6}));
        EXPECT_EQ(pool.Count(), 0);

        // Key 8 is still in the pool when the scope ends, so its tag in the final check shows that
        // the destructor frees the remaining entries.
        Fill(pool, {8});
    }
    EXPECT_EQ(FFreed, (std::vector<int> {1, 2, 3, 5, 6, 8}));
}

TEST_F(ObjPoolFixture, RemoveAllHandsEveryObjectBack)
{
    {
        // Though the pool owns its objects, neither RemoveAll nor the destructor of the emptied
        // pool may free them.
        TObjPool<TObj> pool(true);
        Fill(pool, {1, 2});
        pool.RemoveAll();
        EXPECT_EQ(pool.Count(), 0);
    }
    EXPECT_TRUE(FFreed.empty());
}

TEST_F(ObjPoolFixture, WritingCountFreesTheCutEntriesAndPadsWithNone)
{
    TObjPool<TObj> pool(CompareKeys, KeyText, true);
    Fill(pool, {1, 2, 3, 4, 5});
    // The object with key 5 becomes NoItem, so cutting to two entries frees 3 and 4 but spares 5.
    // Growing to four pads with null, not with NoItem: the keys read -1 and not 5.
    pool.SetNoItem(pool[4]);
    pool.SetCount(2);
    EXPECT_FALSE(pool.Sorted());
    EXPECT_EQ(FFreed, (std::vector<int> {3, 4}));
    pool.SetCount(4);
    EXPECT_EQ(Keys(pool), (std::vector<int> {1, 2, -1, -1}));
}

TEST_F(ObjPoolFixture, AnObjectEnteredTwiceIsFreedOnce)
{
    TObjPool<TObj> pool(true);
    TObj *twice = Make(1, 1);
    pool.Add(twice);
    pool.Add(Make(2, 2));
    // The same pointer now stands at positions 0 and 2. Clear must delete it once, at its first
    // position, because a second delete would hit freed memory.
    pool.Add(twice);
    pool.Clear();
    EXPECT_EQ(FFreed, (std::vector<int> {1, 2}));
}

// An object whose destructor fails, as a broken child of a collection might.
struct TFragile
{
    // Destructors are noexcept by default, and a throw would then end the program before the pool
    // could catch it.
    ~TFragile() noexcept(false)
    {
        // Logged before the throw, so the failing object leaves a trace as well.
        Log->push_back(Tag);
        if (Tag == 2)
            throw Exception("Fehler im Destruktor");
    }
    int Tag;
    std::vector<int> *Log;
};

TEST(ObjPoolFreeingTest, AFailingDestructorDoesNotStopTheClearing)
{
    // Declared before the pool so that it outlives it; the objects write to it through a raw
    // pointer while being destroyed.
    std::vector<int> log;
    TObjPool<TFragile> pool(true);
    for (int tag : {1, 2, 3})
        pool.Add(new TFragile {tag, &log});
    // Tag 2 throws in the middle, yet tag 3 is still destroyed and the pool ends up empty. The
    // exception does not reach the caller, neither here nor from Delete below.
    EXPECT_NO_THROW(pool.Clear());
    EXPECT_EQ(log, (std::vector<int> {1, 2, 3}));
    EXPECT_EQ(pool.Count(), 0);

    pool.Add(new TFragile {2, &log});
    EXPECT_NO_THROW(pool.Delete(0));
    EXPECT_EQ(pool.Count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Ordering

TEST_F(ObjPoolFixture, SortedCannotBeWrittenTrueWithoutACompareRoutine)
{
    TObjPool<TObj> pool(KeyText, false);
    Fill(pool, {2, 1});
    // Without a compare routine the request is silently ignored: the flag stays false and the
    // order 2, 1 is kept. Sort without an argument does not set the flag either.
    pool.SetSorted(true);
    EXPECT_FALSE(pool.Sorted());
    EXPECT_EQ(Keys(pool), (std::vector<int> {2, 1}));
    pool.Sort();
    EXPECT_FALSE(pool.Sorted());
}

TEST_F(ObjPoolFixture, ThreeArgumentCompareGetsData)
{
    // The third argument is the value last given to SetData; nonzero swaps the operands and so
    // reverses the order.
    const auto byDirection = [](const TObj *a, const TObj *b, uint32_t descending) {
        return descending ? CompareKeys(b, a) : CompareKeys(a, b);
    };
    TObjPool<TObj> pool(byDirection, KeyText, false);
    // Must come before the filling, because each sorted Add already compares with this value.
    pool.SetData(1);
    Fill(pool, {2, 3, 1});
    EXPECT_EQ(Keys(pool), (std::vector<int> {3, 2, 1}));

    pool.SetData(0);
    pool.Sort();
    EXPECT_TRUE(pool.Sorted());
    EXPECT_EQ(Keys(pool), (std::vector<int> {1, 2, 3}));

    pool.SetData(1);
    // Passing a routine explicitly clears Sorted, even when it is the one the pool was built with.
    pool.Sort(byDirection);
    EXPECT_FALSE(pool.Sorted());
    EXPECT_EQ(Keys(pool), (std::vector<int> {3, 2, 1}));

    pool.Sort(CompareKeys);
    EXPECT_FALSE(pool.Sorted());
    EXPECT_EQ(Keys(pool), (std::vector<int> {1, 2, 3}));

    // Turning the flag back on sorts again with the pool's own routine and the data value still in
    // force, 1, hence descending although CompareKeys had just sorted ascending.
    pool.SetSorted(true);
    EXPECT_EQ(Keys(pool), (std::vector<int> {3, 2, 1}));
}

struct MoveCase
{
    const char *name;
    // Receives the pool and the objects by original position; index 4 is an object that is not in
    // the pool.
    std::function<void(TObjPool<TObj> &, const std::vector<TObj *> &)> move;
    std::vector<int> keys;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of a dump of
// the bytes.
void PrintTo(const MoveCase &c, std::ostream *os)
{
    *os << c.name;
}

class ObjPoolMoveTest : public ObjPoolFixture, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(ObjPoolMoveTest, MovesClearSortedAndStopAtTheEnds)
{
    TObjPool<TObj> pool(CompareKeys, KeyText, false);
    Fill(pool, {1, 2, 3, 4});
    // A snapshot taken before the move, so o[n] keeps naming the object that began at position n.
    std::vector<TObj *> objects(pool.begin(), pool.end());
    TObj outsider(9, 9);
    objects.push_back(&outsider);
    GetParam().move(pool, objects);
    EXPECT_EQ(Keys(pool), GetParam().keys);
    // Holds for the cases that change nothing too, such as moving the first object up or moving an
    // absent one.
    EXPECT_FALSE(pool.Sorted());
}

using Objects = std::vector<TObj *>;
// The first five cases must leave the order alone. Move(0, 3) takes out 1 and reinserts it at
// index 3, shifting the others to 2, 3, 4, 1, whereas Exchange(0, 3) swaps just the two ends to 4,
// 2, 3, 1.
INSTANTIATE_TEST_SUITE_P(
    Orders,
    ObjPoolMoveTest,
    ::testing::Values(
        MoveCase {"UpFirst", [](auto &p, const Objects &o) { p.MoveUp(o[0]); }, {1, 2, 3, 4}},
        MoveCase {"DownLast", [](auto &p, const Objects &o) { p.MoveDown(o[3]); }, {1, 2, 3, 4}},
        MoveCase {"FirstFirst", [](auto &p, const Objects &o) { p.MoveFirst(o[0]); }, {1, 2, 3, 4}},
        MoveCase {"LastLast", [](auto &p, const Objects &o) { p.MoveLast(o[3]); }, {1, 2, 3, 4}},
        MoveCase {"Absent", [](auto &p, const Objects &o) { p.MoveUp(o[4]); }, {1, 2, 3, 4}},
        MoveCase {"Up", [](auto &p, const Objects &o) { p.MoveUp(o[2]); }, {1, 3, 2, 4}},
        MoveCase {"Down", [](auto &p, const Objects &o) { p.MoveDown(o[1]); }, {1, 3, 2, 4}},
        MoveCase {"First", [](auto &p, const Objects &o) { p.MoveFirst(o[2]); }, {3, 1, 2, 4}},
        MoveCase {"Last", [](auto &p, const Objects &o) { p.MoveLast(o[1]); }, {1, 3, 4, 2}},
        MoveCase {"Move", [](auto &p, const Objects &) { p.Move(0, 3); }, {2, 3, 4, 1}},
        MoveCase {"Exchange", [](auto &p, const Objects &) { p.Exchange(0, 3); }, {4, 2, 3, 1}},
        MoveCase {"Reverse", [](auto &p, const Objects &) { p.Reverse(); }, {4, 3, 2, 1}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ObjPoolFixture, FirstAndLastOfAnEmptyPoolGiveNoItem)
{
    TObjPool<TObj> pool(true);
    EXPECT_EQ(pool.First(), nullptr);
    EXPECT_EQ(pool.Last(), nullptr);
    TObj none(0, 0);
    // An empty pool answers with NoItem, which is null until it is set, so callers of First and
    // Last may get an object that is not an entry.
    pool.SetNoItem(&none);
    EXPECT_EQ(pool.First(), &none);
    EXPECT_EQ(pool.Last(), &none);
}

TEST_F(ObjPoolFixture, IndexOfTakesSameItemsIndexOfItemSearchesFromEitherEnd)
{
    TObjPool<TObj> pool(false);
    TObj *a = Make(1, 1);
    pool.Add(a);
    pool.Add(Make(2, 2));
    pool.Add(a);
    // A distinct object with the same key as entry 1. It is not found by identity, but is once
    // SetSameItems compares keys. The search from the end still gives -1 for it, so the two
    // directions differ here.
    const TObj twin(2, 0);
    EXPECT_EQ(pool.IndexOf(&twin), -1);
    EXPECT_EQ(pool.IndexOfItem(a, FromBeginning), 0);
    EXPECT_EQ(pool.IndexOfItem(a, FromEnd), 2);
    pool.SetSameItems([](const TObj *x, const TObj *y) { return x->Key == y->Key; });
    EXPECT_EQ(pool.IndexOf(&twin), 1);
    EXPECT_EQ(pool.IndexOfItem(&twin, FromBeginning), 1);
    EXPECT_EQ(pool.IndexOfItem(&twin, FromEnd), -1);
}

// ---------------------------------------------------------------------------------------------
// Set operations

struct AssignCase
{
    TListAssignOp op;
    std::vector<int> keys;
};

class ObjPoolAssignTest : public ObjPoolFixture, public ::testing::WithParamInterface<AssignCase>
{
};

TEST_P(ObjPoolAssignTest, SetOperationsShareTheObjects)
{
    // Objects are shared by identity: key k is always the same object.
    for (int key = 0; key <= 9; ++key)
        Make(key, key);
    // Keys equal positions in FObjects, because the loop above made them from 0 upwards. Both
    // lists therefore hold the same pointers for 3 and 4, which the set operations need to
    // recognise common entries.
    const auto fill = [this](TObjPool<TObj> &pool, std::initializer_list<int> keys) {
        for (int key : keys)
            pool.Add(FObjects[static_cast<size_t>(key)]);
    };
    TObjPool<TObj> self(false);
    TObjPool<TObj> source(false);
    fill(self, {1, 2, 3, 4});
    fill(source, {6, 3, 5, 4});
    self.Assign(source, GetParam().op);
    EXPECT_EQ(Keys(self), GetParam().keys);
    EXPECT_EQ(Keys(source), (std::vector<int> {6, 3, 5, 4}));

    // With a second list, self first becomes a copy of the first and the second is the operand.
    TObjPool<TObj> other(false);
    fill(other, {1, 2, 3, 4});
    TObjPool<TObj> result(false);
    // The 9 must vanish for every operator, which shows that the old contents are replaced by the
    // first list before the operation.
    fill(result, {9});
    result.Assign(other, GetParam().op, &source);
    EXPECT_EQ(Keys(result), GetParam().keys);
    EXPECT_TRUE(FFreed.empty());
}

// Here self is 1, 2, 3, 4 and source is 6, 3, 5, 4. Entries kept from self retain their order and
// those taken from source follow in source order, so laXor gives 1, 2 and then 6, 5.
INSTANTIATE_TEST_SUITE_P(Operators,
                         ObjPoolAssignTest,
                         ::testing::Values(AssignCase {laCopy, {6, 3, 5, 4}},
                                           AssignCase {laAnd, {3, 4}},
                                           AssignCase {laOr, {1, 2, 3, 4, 6, 5}},
                                           AssignCase {laXor, {1, 2, 6, 5}},
                                           AssignCase {laSrcUnique, {1, 2}},
                                           AssignCase {laDestUnique, {6, 5}}));

TEST_F(ObjPoolFixture, AssignResortsASortedPoolAndTakesItselfAsSource)
{
    TObjPool<TObj> pool(CompareKeys, KeyText, false);
    TObjPool<TObj> source(false);
    Fill(pool, {4, 1});
    Fill(source, {3, 2});
    pool.Assign(source, laOr);
    EXPECT_TRUE(pool.Sorted());
    EXPECT_EQ(Keys(pool), (std::vector<int> {1, 2, 3, 4}));

    // Source and target are the same pool, so the copy must not lose its entries by clearing the
    // target first. laXor with itself leaves nothing, as each entry is in both lists.
    pool.Assign(pool, laCopy);
    EXPECT_EQ(Keys(pool), (std::vector<int> {1, 2, 3, 4}));
    pool.Assign(pool, laXor);
    EXPECT_EQ(pool.Count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Filling

TEST_F(ObjPoolFixture, FillVariantsPlaceTheirExtrasAndKeepEmptyTexts)
{
    TObjPool<TObj> pool(KeyText, false);
    TObj *empty = Make(0, 0);
    TObj *one = Make(1, 1);
    TObj *none = Make(7, 7);
    pool.Add(empty);
    pool.Add(nullptr);
    pool.Add(one);
    pool.Add(none);
    pool.SetNoItem(none);
    TObj before(5, 5);
    TObj behind(6, 6);
    TStrings strings;

    // The null entry is skipped, while the object with the empty text and the NoItem object (7)
    // are both listed. The extra object goes in front.
    pool.FillStrings(strings, &before);
    EXPECT_EQ(Texts(strings), QStringList({"5", "", "1", "7"}));
    EXPECT_EQ(strings.Objects(0), &before);
    EXPECT_EQ(strings.Objects(1), empty);

    // The variants taking vectors leave out the NoItem object, so 7 is missing here and in the
    // next call.
    pool.FillStrings(strings, std::vector<TObj *> {&before});
    EXPECT_EQ(Texts(strings), QStringList({"5", "", "1"}));

    pool.FillStrings(strings, std::vector<TObj *> {&before}, std::vector<TObj *> {&behind});
    EXPECT_EQ(Texts(strings), QStringList({"5", "", "1", "6"}));

    // The last argument false keeps the existing lines and appends. The caption comes first, and 7
    // is listed again.
    pool.FillStrings(strings, QStringLiteral("(alle)"), nullptr, false);
    EXPECT_EQ(Texts(strings), QStringList({"5", "", "1", "6", "(alle)", "", "1", "7"}));

    pool.FillStringsExclude(strings, one);
    EXPECT_EQ(Texts(strings), QStringList({"", "7"}));

    TObjPool<TObj> textless(false);
    textless.Add(one);
    // A pool without a text routine leaves the list untouched: the two lines of the previous call
    // remain, although the pool has one entry.
    textless.FillStrings(strings);
    EXPECT_EQ(strings.Count(), 2);
}

TEST_F(ObjPoolFixture, FillListItemsShowsKeyTextsWithTheirObjects)
{
    TObjPool<TObj> pool(CompareKeys, KeyText, false);
    Fill(pool, {3, 1, 2});
    QListWidget widget;
    widget.addItem("alt");
    // The given object, key 2, is left out, and the old item in the widget is replaced.
    pool.FillListItems(widget, pool[1]);
    ASSERT_EQ(widget.count(), 2);
    EXPECT_EQ(widget.item(0)->text(), "1");
    EXPECT_EQ(widget.item(1)->text(), "3");
    // The user role carries the object's address as an integer. Row 1 belongs to pool[2], since
    // the excluded pool[1] takes up no row.
    EXPECT_EQ(widget.item(1)->data(Qt::UserRole).value<quintptr>(),
              reinterpret_cast<quintptr>(pool[2]));
}

// ---------------------------------------------------------------------------------------------
// Threads

TEST(ObjPoolThreadTest, TwoThreadsAddingToAThreadSafePoolLoseNothing)
{
    constexpr int perThread = 3000;
    TObjPool<TObj> pool(CompareKeys, KeyText, true, true);
    ASSERT_TRUE(pool.ThreadSave());
    // One thread adds the even keys and the other the odd ones, so their sorted inserts interleave
    // over the whole range and each key from 0 to 5999 occurs once.
    const auto addEvery = [&pool](int first) {
        for (int key = first; key < 2 * perThread; key += 2)
            pool.Add(new TObj(key, key));
    };
    std::thread even(addEvery, 0);
    std::thread odd(addEvery, 1);
    // Both threads must have ended before the pool is read by iteration below.
    even.join();
    odd.join();

    std::vector<int> expected(2 * perThread);
    for (int i = 0; i < 2 * perThread; ++i)
        expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(Keys(pool), expected);
}

TEST(ObjPoolThreadTest, TheLockIsReenteredByItsHolderAndFreedByUnlockList)
{
    TObjPool<TObj> pool(CompareKeys, KeyText, true, true);
    // Add and FindItem run on the thread that already holds the lock; a lock that is not reentrant
    // would block here for good.
    pool.LockList();
    pool.Add(new TObj(2, 2));
    const TObj key(2, 0);
    EXPECT_EQ(pool.FindItem(&key)->Tag, 2);
    // Must come before the join below: the other thread's Add could not finish while this thread
    // held the lock, and join would wait forever.
    pool.UnlockList();
    std::thread adder([&pool] { pool.Add(new TObj(1, 1)); });
    adder.join();
    EXPECT_EQ(Keys(pool), (std::vector<int> {1, 2}));
}

} // namespace
} // namespace opv
