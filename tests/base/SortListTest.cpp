#include "base/SortList.h"

#include "base/Exceptions.h"
#include "support/StringsTexts.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <thread>

namespace opv {
namespace {

using test::Texts;

// A record on the heap that notes its own destruction.
struct TRec
{
    QString Name;
    int Tag = 0;
    QStringList *Freed = nullptr;
    ~TRec()
    {
        if (Freed)
            Freed->append(Name);
    }
};

int CompareNames(const TRec *a, const TRec *b, uint32_t)
{
    return QString::compare(a->Name, b->Name);
}

QString NameOf(const TRec *rec)
{
    return rec->Name;
}

QStringList Names(const TSortList<TRec> &list)
{
    QStringList names;
    for (int32_t i = 0; i < list.Count(); ++i)
        names.append(list[i] ? list[i]->Name : QStringLiteral("<none>"));
    return names;
}

class SortListFixture : public ::testing::Test
{
protected:
    TRec *Make(const QString &name, int tag = 0) { return new TRec {name, tag, &FFreed}; }

    QStringList FFreed;
};

// ---------------------------------------------------------------------------------------------

TEST_F(SortListFixture, WritingSortedSortsAndLaterAddsKeepTheOrder)
{
    TSortList<TRec> list(CompareNames, NameOf, nullptr, true);
    list.SetSorted(false);
    for (const char *name : {"Mai", "April", "Juni", "Januar"})
        list.Add(Make(QString::fromUtf8(name)));
    EXPECT_EQ(Names(list), QStringList({"Mai", "April", "Juni", "Januar"}));

    list.SetSorted(true);
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(Names(list), QStringList({"April", "Januar", "Juni", "Mai"}));

    EXPECT_EQ(list.Add(Make("Juli")), 2);
    list.Insert(0, Make("Oktober"));
    EXPECT_EQ(Names(list), QStringList({"April", "Januar", "Juli", "Juni", "Mai", "Oktober"}));
}

TEST_F(SortListFixture, SortedCannotBeWrittenTrueWithoutACompareRoutine)
{
    TSortList<TRec> list(nullptr, NameOf, nullptr, true);
    list.Add(Make("B"));
    list.Add(Make("A"));
    list.SetSorted(true);
    EXPECT_FALSE(list.Sorted());
    list.Insert(0, Make("C"));
    EXPECT_EQ(Names(list), QStringList({"C", "B", "A"}));
}

struct FindCase
{
    std::vector<const char *> names;
    const char *key;
    bool found;
    int32_t findIndex; // where the halving meets an equal item, or the insertion place
    int32_t findFirstIndex; // the first of the equal items
};

class SortListFindTest : public ::testing::TestWithParam<FindCase>
{
};

TEST_P(SortListFindTest, FindStopsAtTheFirstMatchItMeetsFindFirstWalksBack)
{
    const FindCase &c = GetParam();
    TSortList<TRec> list(CompareNames, NameOf, nullptr, true);
    for (size_t i = 0; i < c.names.size(); ++i)
        list.Add(new TRec {QString::fromUtf8(c.names[i]), static_cast<int>(i)});
    ASSERT_TRUE(list.Sorted());
    TRec key {QString::fromUtf8(c.key)};

    int32_t index = -7;
    EXPECT_EQ(list.Find(&key, index), c.found);
    EXPECT_EQ(index, c.findIndex);

    index = -7;
    EXPECT_EQ(list.FindFirst(&key, index, CompareNames), c.found);
    EXPECT_EQ(index, c.findFirstIndex);
    if (c.found) {
        EXPECT_EQ(list[index]->Name, key.Name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Halving,
    SortListFindTest,
    ::testing::Values(FindCase {{"A", "B", "B", "B", "C"}, "B", true, 2, 1},
                      FindCase {{"B", "B", "B"}, "B", true, 1, 0},
                      FindCase {{"A", "B", "C", "D", "E", "F", "G"}, "A", true, 0, 0},
                      FindCase {{"A", "C"}, "B", false, 1, 1},
                      FindCase {{"A", "C"}, "D", false, 2, 2},
                      FindCase {{}, "B", false, 0, 0}));

TEST_F(SortListFixture, FindWithoutCompareRoutineLeavesTheIndex)
{
    TSortList<TRec> list(nullptr, NameOf, nullptr, true);
    list.Add(Make("A"));
    TRec key {"A"};
    int32_t index = 42;
    EXPECT_FALSE(list.Find(&key, index));
    EXPECT_EQ(index, 42);
    EXPECT_FALSE(list.FindFirst(&key, index, nullptr));
    EXPECT_EQ(list.IndexOfKey(&key), -1);
}

TEST_F(SortListFixture, LookupsThatFindNothingGiveNoItem)
{
    TSortList<TRec> list(CompareNames, NameOf, nullptr, true);
    TRec none {"<kein>"};
    EXPECT_EQ(list.First(), nullptr);
    list.SetNoItem(&none);
    EXPECT_EQ(list.First(), &none);
    EXPECT_EQ(list.Last(), &none);
    list.Add(Make("A"));
    TRec key {"Z"};
    EXPECT_EQ(list.FindItem(&key), &none);
    EXPECT_EQ(list.SearchItem(&key, CompareNames), &none);
    EXPECT_EQ(list.FindItem(&key, nullptr), &none);
}

TEST_F(SortListFixture, IndexOfKeyScansAnUnsortedList)
{
    TSortList<TRec> list(CompareNames, NameOf, nullptr, true);
    list.SetSorted(false);
    for (const char *name : {"C", "A", "B", "A"})
        list.Add(Make(name));
    TRec key {"A"};
    EXPECT_EQ(list.IndexOfKey(&key), 1);
    const auto byFirstLetterDescending = [](const TRec *a, const TRec *b, uint32_t) {
        return QString::compare(b->Name, a->Name);
    };
    EXPECT_EQ(list.IndexOfKey(&key, byFirstLetterDescending), 1);
}

// ---------------------------------------------------------------------------------------------
// Index errors

struct IndexErrorCase
{
    const char *operation;
    int32_t index;
    const char *message; // empty when the call succeeds
};

class SortListIndexTest : public ::testing::TestWithParam<IndexErrorCase>
{
};

TEST_P(SortListIndexTest, BadIndexesRaiseTheListError)
{
    const IndexErrorCase &c = GetParam();
    TSortList<TRec> list;
    for (int i = 0; i < 5; ++i)
        list.Add(new TRec {QString::number(i)});
    list.SetAutoFree(true);
    auto *extra = new TRec {"x"};
    const QString operation = QString::fromUtf8(c.operation);
    const auto call = [&] {
        if (operation == QLatin1String("Insert"))
            list.Insert(c.index, extra);
        else if (operation == QLatin1String("Delete"))
            list.Delete(c.index);
        else
            list.GetItems(c.index);
    };
    if (*c.message == 0) {
        EXPECT_NO_THROW(call());
    } else {
        try {
            call();
            ADD_FAILURE() << "no list error";
        } catch (const EListError &error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
        }
    }
    if (list.IndexOf(extra) < 0)
        delete extra;
}

INSTANTIATE_TEST_SUITE_P(
    Bounds,
    SortListIndexTest,
    ::testing::Values(IndexErrorCase {"Insert", 5, ""},
                      IndexErrorCase {"Insert", 6, "Der Index 6 liegt außerhalb der Grenzen"},
                      IndexErrorCase {"Insert", -1, "Der Index -1 liegt außerhalb der Grenzen"},
                      IndexErrorCase {"Delete", 4, ""},
                      IndexErrorCase {"Delete", 5, "Der Index 5 liegt außerhalb der Grenzen"},
                      IndexErrorCase {"Get", 5, "Der Index 5 liegt außerhalb der Grenzen"}));

// ---------------------------------------------------------------------------------------------
// Freeing

TEST_F(SortListFixture, DeleteItemsFreesExactlyTheSelectedAndKeepsTheOthersInOrder)
{
    TSortList<TRec> list(nullptr, NameOf, nullptr, true);
    for (const char *name : {"E", "B", "D", "A", "C"})
        list.Add(Make(name));
    list.DeleteItems([](const TRec *rec) { return rec->Name == "B" || rec->Name == "A"; });
    EXPECT_EQ(Names(list), QStringList({"E", "D", "C"}));
    EXPECT_EQ(FFreed, QStringList({"A", "B"}));

    TRec *d = list[1];
    list.RemoveItems([](const TRec *rec) { return rec->Name == "D"; });
    EXPECT_EQ(Names(list), QStringList({"E", "C"}));
    EXPECT_EQ(FFreed.size(), 2);
    delete d;
}

TEST_F(SortListFixture, ClearPassesOverNoneAndNoItem)
{
    TRec *none = Make("none");
    {
        TSortList<TRec> list(CompareNames, NameOf, nullptr, true);
        list.SetSorted(false);
        list.Add(Make("A"));
        list.Add(nullptr);
        list.Add(none);
        list.Add(Make("B"));
        list.SetNoItem(none);
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(FFreed, QStringList({"A", "B"}));
        list.Add(Make("C"));
    }
    EXPECT_EQ(FFreed, QStringList({"A", "B", "C"}));
    delete none;
}

TEST_F(SortListFixture, ListWithoutAutoFreeFreesOnlyOnFreeAndClear)
{
    TRec *a = Make("A");
    TRec *b = Make("B");
    TSortList<TRec> list(CompareNames, NameOf, nullptr, false);
    list.Add(a);
    list.Add(b);
    list.Delete(0);
    list.Clear();
    EXPECT_TRUE(FFreed.isEmpty());

    list.Add(a);
    list.Add(b);
    list.FreeAndClear();
    EXPECT_EQ(FFreed, QStringList({"A", "B"}));
}

TEST_F(SortListFixture, AnObjectEnteredTwiceIsFreedOnce)
{
    TSortList<TRec> list(nullptr, NameOf, nullptr, true);
    TRec *a = Make("A");
    list.Add(a);
    list.Add(Make("B"));
    list.Add(a);
    list.Clear();
    EXPECT_EQ(FFreed, QStringList({"A", "B"}));
}

TEST_F(SortListFixture, ClearStringRunsBeforeTheRecordIsReleased)
{
    {
        TSortList<TRec> list(
            nullptr, NameOf, [this](TRec *rec) { FFreed.append("clear " + rec->Name); }, true);
        list.Add(Make("A"));
        list.Delete(0);
    }
    EXPECT_EQ(FFreed, QStringList({"clear A", "A"}));
}

TEST_F(SortListFixture, AFreeRoutineMakesTheListOwningAndReplacesTheRelease)
{
    QStringList routine;
    TRec *a = Make("A");
    {
        TSortList<TRec> list(CompareNames, NameOf, [&routine](TRec *&rec) {
            routine.append(rec->Name);
            rec = nullptr;
        });
        EXPECT_TRUE(list.AutoFree());
        list.Add(a);
    }
    EXPECT_EQ(routine, QStringList({"A"}));
    EXPECT_TRUE(FFreed.isEmpty());
    delete a;
}

TEST_F(SortListFixture, AFailingFreeRoutineDoesNotStopTheClearing)
{
    QStringList routine;
    TSortList<TRec> list(nullptr, NameOf, [&routine](TRec *&rec) {
        routine.append(rec->Name);
        const bool fail = rec->Name == "B";
        delete rec;
        if (fail)
            throw Exception("Fehler beim Freigeben");
    });
    for (const char *name : {"A", "B", "C"})
        list.Add(Make(name));
    EXPECT_NO_THROW(list.Clear());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(routine, QStringList({"A", "B", "C"}));
    EXPECT_EQ(FFreed, QStringList({"A", "B", "C"}));
}

// ---------------------------------------------------------------------------------------------
// Identity, copying, ordering

TEST_F(SortListFixture, IndexOfUsesSameItemsInsteadOfIdentity)
{
    TSortList<TRec> list(nullptr, NameOf, nullptr, true);
    list.Add(Make("A", 1));
    list.Add(Make("B", 2));
    TRec twin {"B", 2};
    EXPECT_EQ(list.IndexOf(&twin), -1);
    EXPECT_EQ(list.AddNew(list[1]), 1);

    list.SetSameItems([](const TRec *a, const TRec *b) { return a->Tag == b->Tag; });
    EXPECT_EQ(list.IndexOf(&twin), 1);
    EXPECT_EQ(list.AddNew(&twin), 1);
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(SortListFixture, AssignClonesWithACopyRoutineAndSharesWithout)
{
    TSortList<TRec> source(CompareNames, NameOf, nullptr, true);
    for (const char *name : {"B", "A"})
        source.Add(Make(name));

    {
        TSortList<TRec> copy(CompareNames, NameOf, nullptr, true);
        copy.Add(Make("old"));
        copy.Assign(source, [this](const TRec *rec) { return Make(rec->Name + "'"); });
        EXPECT_EQ(Names(copy), QStringList({"A'", "B'"}));
        EXPECT_EQ(FFreed, QStringList({"old"}));
    }
    EXPECT_EQ(FFreed, QStringList({"old", "A'", "B'"}));

    TSortList<TRec> shared(nullptr, NameOf, nullptr, false);
    shared.Assign(source);
    EXPECT_EQ(shared[0], source[0]);
    EXPECT_EQ(shared[1], source[1]);

    source.Assign(source);
    EXPECT_EQ(Names(source), QStringList({"A", "B"}));
    EXPECT_EQ(FFreed.size(), 3);
}

TEST_F(SortListFixture, ChangeItemsReplacesTheEntryWithTheKey)
{
    TSortList<TRec> list(CompareNames, NameOf, nullptr, true);
    for (const char *name : {"A", "B", "C"})
        list.Add(Make(name));
    TRec key {"B"};
    TRec *replacement = Make("B2");
    TRec *old = list[1];
    list.ChangeItems(&key, replacement);
    EXPECT_EQ(list[1], replacement);
    delete old;
}

struct Keyed
{
    int Key;
    int Serial;
};

TEST(SortListQuickSortTest, OrdersLikeAnIndependentSortAndLosesNothing)
{
    std::mt19937 random(1234);
    for (int size : {0, 1, 2, 3, 7, 64, 257}) {
        std::vector<Keyed> values;
        for (int i = 0; i < size; ++i)
            values.push_back({static_cast<int>(random() % 10), i});
        std::vector<void *> items;
        for (Keyed &value : values)
            items.push_back(&value);
        SortListQuickSort(items, [](const void *a, const void *b) {
            return static_cast<const Keyed *>(a)->Key - static_cast<const Keyed *>(b)->Key;
        });

        std::vector<int> expected;
        for (const Keyed &value : values)
            expected.push_back(value.Key);
        std::sort(expected.begin(), expected.end());
        std::vector<int> keys;
        std::set<const void *> distinct(items.begin(), items.end());
        for (void *item : items)
            keys.push_back(static_cast<Keyed *>(item)->Key);
        EXPECT_EQ(keys, expected) << "size " << size;
        EXPECT_EQ(distinct.size(), static_cast<size_t>(size));
    }
}

TEST(SortListQuickSortTest, AnInconsistentRoutineStaysInsideTheList)
{
    std::vector<int> values(50, 0);
    std::vector<void *> items;
    for (int &value : values)
        items.push_back(&value);
    SortListQuickSort(items, [](const void *, const void *) { return -1; });
    EXPECT_EQ(std::set<void *>(items.begin(), items.end()).size(), values.size());
}

TEST_F(SortListFixture, AForeignSortPassesDataAndClearsSorted)
{
    TSortList<TRec> list(CompareNames, NameOf, nullptr, true);
    for (const char *name : {"B", "C", "A"})
        list.Add(Make(name));
    const auto byDirection = [](const TRec *a, const TRec *b, uint32_t descending) {
        const int result = QString::compare(a->Name, b->Name);
        return descending ? -result : result;
    };
    list.SetData(1);
    list.Sort(byDirection);
    EXPECT_EQ(Names(list), QStringList({"C", "B", "A"}));
    EXPECT_FALSE(list.Sorted());

    list.Sort();
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(Names(list), QStringList({"A", "B", "C"}));

    list.Reverse();
    EXPECT_FALSE(list.Sorted());
    EXPECT_EQ(Names(list), QStringList({"C", "B", "A"}));
}

// ---------------------------------------------------------------------------------------------
// Filling

TEST_F(SortListFixture, AnItemWithoutTextFillsAsOneBlank)
{
    TSortList<TRec> list(nullptr, NameOf, nullptr, true);
    TRec *empty = Make("");
    TRec *a = Make("A");
    list.Add(empty);
    list.Add(a);
    TStrings strings;
    strings.Add("alt");
    list.FillStrings(strings);
    ASSERT_EQ(strings.Count(), 2);
    EXPECT_EQ(strings.Strings(0), " ");
    EXPECT_EQ(strings.Objects(0), empty);
    EXPECT_EQ(strings.Strings(1), "A");
    EXPECT_EQ(strings.Objects(1), a);
}

TEST_F(SortListFixture, FillVariantsPlaceTheirExtrasAndSkipWhatTheyMust)
{
    TSortList<TRec> list(nullptr, NameOf, nullptr, true);
    TRec *a = Make("A");
    TRec *b = Make("B");
    TRec none {"-"};
    list.Add(a);
    list.Add(nullptr);
    list.Add(b);
    list.Add(&none);
    list.SetNoItem(&none);
    TRec before {"vor"};
    TRec behind {"nach"};
    TStrings strings;

    list.FillStrings(strings, std::vector<TRec *> {&before}, std::vector<TRec *> {&behind});
    EXPECT_EQ(Texts(strings), QStringList({"vor", "A", "B", "nach"}));

    list.FillStrings(strings, QStringLiteral("(keine)"), nullptr);
    EXPECT_EQ(Texts(strings), QStringList({"(keine)", "A", "B", "-"}));
    EXPECT_EQ(strings.Objects(0), nullptr);

    list.FillStringsExclude(strings, a, false);
    EXPECT_EQ(Texts(strings), QStringList({"(keine)", "A", "B", "-", "B", "-"}));

    list.FillStrings(strings, &before, true);
    EXPECT_EQ(Texts(strings), QStringList({"vor", "A", "B", "-"}));

    TSortList<TRec> textless;
    textless.FillStrings(strings);
    EXPECT_EQ(strings.Count(), 4);
}

TEST_F(SortListFixture, FillListItemsCarriesTheObjects)
{
    TSortList<TRec> list(CompareNames, NameOf, nullptr, true);
    TRec *a = Make("A");
    TRec *b = Make("B");
    TRec *c = Make("");
    list.Add(a);
    list.Add(b);
    list.Add(c);
    QListWidget widget;
    widget.addItem("alt");
    list.FillListItems(widget, b);
    ASSERT_EQ(widget.count(), 2);
    EXPECT_EQ(widget.item(0)->text(), " ");
    EXPECT_EQ(widget.item(0)->data(Qt::UserRole).value<quintptr>(), reinterpret_cast<quintptr>(c));
    EXPECT_EQ(widget.item(1)->text(), "A");
    EXPECT_EQ(widget.item(1)->data(Qt::UserRole).value<quintptr>(), reinterpret_cast<quintptr>(a));
}

TEST(StringsTest, TextsMatchWithoutCaseUnlessAskedAndObjectsByIdentity)
{
    int one = 1;
    TStrings strings;
    strings.Add("Äpfel");
    strings.AddObject("Birnen", &one);
    EXPECT_EQ(strings.IndexOf("äPFEL"), 0);
    EXPECT_EQ(strings.IndexOf("Kirschen"), -1);
    EXPECT_EQ(strings.IndexOfObject(&one), 1);
    EXPECT_EQ(strings.IndexOfObject(nullptr), 0);
    strings.FCaseSensitive = true;
    EXPECT_EQ(strings.IndexOf("äPFEL"), -1);
    EXPECT_THROW(strings.Strings(2), EListError);
}

// ---------------------------------------------------------------------------------------------
// Thread queue

TEST(ThreadFiFoListTest, GetOnAnEmptyQueueGivesNone)
{
    TThreadFiFoList<int> queue;
    EXPECT_EQ(queue.Get(), nullptr);
}

TEST(ThreadFiFoListTest, AddQueuesOnlyWhatIsNotWaitingPutQueuesAlways)
{
    int a = 0, b = 0, c = 0;
    TThreadFiFoList<int> queue;
    queue.Put(&b);
    queue.Add({&a, &b, &c, &a});
    queue.Put(&b);
    std::vector<int *> taken;
    while (int *item = queue.Get())
        taken.push_back(item);
    EXPECT_EQ(taken, (std::vector<int *> {&b, &a, &c, &b}));

    queue.Put(&a);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
}

TEST(ThreadFiFoListTest, AConsumerThreadGetsEveryItemOnceInOrder)
{
    constexpr int total = 20000;
    constexpr int batch = 100;
    std::vector<int> values(total);
    TThreadFiFoList<int> queue;
    std::vector<int *> taken;
    std::thread consumer([&] {
        while (taken.size() < static_cast<size_t>(total)) {
            if (int *item = queue.Get())
                taken.push_back(item);
            else
                std::this_thread::yield();
        }
    });
    // Batches through Add and single items through Put, as the main thread hands fields over.
    for (int first = 0; first < total; first += batch) {
        if ((first / batch) % 2) {
            for (int i = first; i < first + batch; ++i)
                queue.Put(&values[i]);
        } else {
            std::vector<int *> items;
            for (int i = first; i < first + batch; ++i)
                items.push_back(&values[i]);
            queue.Add(items);
        }
    }
    consumer.join();
    ASSERT_EQ(taken.size(), static_cast<size_t>(total));
    for (int i = 0; i < total; ++i)
        ASSERT_EQ(taken[i], &values[i]) << i;
}

TEST(StringsTest, InsertsAtAnyPlaceUpToTheEndAndReplacesTexts)
{
    TStrings strings;
    int a = 0, b = 0;
    strings.Add(QStringLiteral("zwei"));
    strings.InsertObject(0, QStringLiteral("eins"), &a);
    strings.InsertObject(2, QStringLiteral("drei"), &b);
    strings.SetString(1, QStringLiteral("2"));
    ASSERT_EQ(strings.Count(), 3);
    EXPECT_EQ(strings.Strings(0), QStringLiteral("eins"));
    EXPECT_EQ(strings.Objects(0), &a);
    EXPECT_EQ(strings.Strings(1), QStringLiteral("2"));
    EXPECT_EQ(strings.Objects(2), &b);
    EXPECT_ANY_THROW(strings.InsertObject(4, QStringLiteral("x"), nullptr));
    EXPECT_ANY_THROW(strings.SetString(3, QStringLiteral("x")));
}

} // namespace
} // namespace opv
