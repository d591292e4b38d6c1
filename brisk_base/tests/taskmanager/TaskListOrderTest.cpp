// The work list keeps the order a stable sort after every operation gives
// (ties included) while sorting only when a rank changed: random sequences
// of adds, rank changes, cancels and takes (waiting and not, and a take in
// the same hold as an add) run against a list that simply sorts again
// every time, and every taken entry must match.

#include "TaskTestSupport.h"
#include "UTaskObjectPrivate.h"
#include "UTaskThreadData.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// The reference: the list as it behaves when it sorts after every change.
template <class T, class Less>
class ListOrderResort
{
public:
    explicit ListOrderResort(Less less) : m_Less(std::move(less)) {}
    void PushUnique(const T& v)
    {
        if (std::find(m_Data.begin(), m_Data.end(), v) != m_Data.end())
            return;
        m_Data.push_back(v);
        Sort();
    }
    void Remove(const T& v)
    {
        m_Data.erase(std::remove(m_Data.begin(), m_Data.end(), v), m_Data.end());
        Sort();
    }
    void Sort() { std::stable_sort(m_Data.begin(), m_Data.end(), m_Less); }
    bool FirstRanksBefore(const T& v) const { return !m_Data.empty() && m_Less(m_Data.front(), v); }
    T Pop()
    {
        T v = m_Data.front();
        m_Data.erase(m_Data.begin());
        Sort();
        return v;
    }
    size_t Size() const { return m_Data.size(); }

private:
    Less m_Less;
    std::vector<T> m_Data;
};

// Ranks of plain numbers, kept by the test: higher priority first, then the
// smaller tick. Few distinct ranks, so that ties are common.
struct ListOrderRanks
{
    std::map<int, std::pair<int, int>> rank;
    std::set<int> listed;
    uint64_t epoch = 0;

    void Change(int v, int priority, int tick)
    {
        rank[v] = {priority, tick};
        if (listed.count(v) != 0)
            ++epoch;
    }
};

struct ListOrderLess
{
    ListOrderRanks* ranks = nullptr;
    bool operator()(int a, int b) const
    {
        const auto& ra = ranks->rank.at(a);
        const auto& rb = ranks->rank.at(b);
        if (ra.first != rb.first)
            return ra.first > rb.first;
        return ra.second < rb.second;
    }
    bool Enter(int v) const { return ranks->listed.insert(v).second; }
    void Leave(int v) const { ranks->listed.erase(v); }
    bool Listed(int v) const { return ranks->listed.count(v) != 0; }
    uint64_t Epoch() const { return ranks->epoch; }
};

// A lock that only records whether it is held.
struct ListOrderOuterLock
{
    bool held = false;
    void lock() { held = true; }
    void unlock() { held = false; }
};
} // namespace

TEST(TaskListOrderTest, RandomSequencesTakeWhatTheSortAfterEveryChangeTakes)
{
    constexpr int kValues = 40;
    for (unsigned seed = 1; seed <= 60; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        ListOrderRanks ranks;
        for (int v = 0; v < kValues; ++v)
            ranks.rank[v] = {pick(3), pick(4)};
        ListOrderLess less{&ranks};
        UTaskThreadPriorityData<int, ListOrderLess> list(less);
        ListOrderResort<int, ListOrderLess> model(less);
        ListOrderOuterLock outer;
        for (int step = 0; step < 500; ++step)
        {
            const int op = pick(12);
            const int v = pick(kValues);
            if (op < 4)
            {
                list.PushUnique(v);
                model.PushUnique(v);
            }
            else if (op < 6)
            {
                ranks.Change(v, pick(3), pick(4));
            }
            else if (op == 6)
            {
                list.Remove(v);
                model.Remove(v);
            }
            else if (op == 7)
            {
                ASSERT_EQ(list.FirstRanksBefore(v), model.FirstRanksBefore(v)) << "step " << step;
            }
            else if (op == 8)
            {
                // The take without a wait: the same entry, or nothing from
                // an empty list.
                int taken = -1;
                const bool got = list.TryPop(taken);
                ASSERT_EQ(got, model.Size() != 0) << "step " << step;
                ASSERT_EQ(taken, got ? model.Pop() : -1) << "step " << step;
            }
            else if (op == 9)
            {
                // The push and take in one hold: the push, then the take
                // without a wait, which always finds an entry.
                int taken = -1;
                list.PushUniqueThenTake(v, taken);
                model.PushUnique(v);
                ASSERT_EQ(taken, model.Pop()) << "step " << step;
            }
            else if (op == 10)
            {
                // The same behind a check made under the outer lock (held
                // while it runs): a refusal pushes and takes nothing. Half
                // the steps also hand the entry taken to a callback, under
                // the same hold, and only when the check accepted.
                const bool accept = pick(3) != 0;
                const bool withTaken = pick(2) != 0;
                int taken = -1;
                bool heldInCheck = false;
                int handed = -1;
                int handedCalls = 0;
                bool heldInTaken = false;
                auto check = [&] {
                    heldInCheck = outer.held;
                    return accept;
                };
                const bool done = withTaken ? list.PushUniqueThenTakeIf(v, taken, outer, check,
                                                                        [&](const int& entry) {
                                                                            handed = entry;
                                                                            ++handedCalls;
                                                                            heldInTaken = outer.held;
                                                                        })
                                            : list.PushUniqueThenTakeIf(v, taken, outer, check);
                ASSERT_TRUE(heldInCheck) << "step " << step;
                ASSERT_FALSE(outer.held) << "step " << step;
                ASSERT_EQ(done, accept) << "step " << step;
                ASSERT_EQ(handedCalls, withTaken && accept ? 1 : 0) << "step " << step;
                if (accept)
                {
                    model.PushUnique(v);
                    ASSERT_EQ(taken, model.Pop()) << "step " << step;
                    if (withTaken)
                    {
                        ASSERT_EQ(handed, taken) << "step " << step;
                        ASSERT_TRUE(heldInTaken) << "step " << step;
                    }
                }
                else
                {
                    ASSERT_EQ(taken, -1) << "step " << step;
                }
            }
            else if (model.Size() != 0)
            {
                int taken = -1;
                ASSERT_TRUE(list.Pop(taken));
                ASSERT_EQ(taken, model.Pop()) << "step " << step;
            }
            ASSERT_EQ(list.Size(), model.Size()) << "step " << step;
        }
        while (model.Size() != 0)
        {
            int taken = -1;
            ASSERT_TRUE(list.Pop(taken));
            ASSERT_EQ(taken, model.Pop());
        }
    }
}

TEST(TaskListOrderTest, AnExplicitSortAfterRankChangesKeepsTiesInListOrder)
{
    ListOrderRanks ranks;
    for (int v = 0; v < 4; ++v)
        ranks.rank[v] = {1, 0};
    UTaskThreadPriorityData<int, ListOrderLess> list(ListOrderLess{&ranks});
    for (int v : {3, 1, 0, 2})
        list.PushUnique(v);
    // 0 falls behind, then rises back to a tie with the rest: the sorts
    // between keep the others' order and put it last among equals.
    ranks.Change(0, 0, 0);
    list.Sort();
    ranks.Change(0, 1, 0);
    list.Sort();
    std::vector<int> order;
    int v = -1;
    while (list.Size() != 0 && list.Pop(v))
        order.push_back(v);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 0}));
}

// The same comparison with real task trees ranked by UTaskPriority: the
// changes of priorities, child states and last runs reach the list through
// the trees themselves.
using TaskListOrderTreeTest = TaskTest;

TEST_F(TaskListOrderTreeTest, TreeRankChangesReachTheList)
{
    constexpr int kTrees = 10;
    for (unsigned seed = 1; seed <= 15; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        std::vector<std::unique_ptr<ScriptedTask>> tops;
        std::vector<std::vector<ScriptedTask*>> kids(kTrees);
        for (int i = 0; i < kTrees; ++i)
        {
            tops.push_back(std::make_unique<ScriptedTask>(nullptr, "t" + std::to_string(i)));
            for (int k = 0; k < 2; ++k)
            {
                auto* kid = new ScriptedTask(tops.back().get(), "k");
                tops.back()->AddChild(kid, 2, 0);
                kid->SetTaskPriority(static_cast<ENUM_UTASK_PRIORITY>(pick(3)));
                kids[i].push_back(kid);
            }
            tops.back()->Pretreat();
            tops.back()->SetLastRunTick(static_cast<uint64_t>(pick(3)));
        }
        UTaskThreadPriorityData<UTaskObject*, UTaskPriority> list;
        ListOrderResort<UTaskObject*, UTaskPriority> model{UTaskPriority()};
        for (int step = 0; step < 300; ++step)
        {
            const int op = pick(10);
            const int t = pick(kTrees);
            ScriptedTask* kid = kids[t][static_cast<size_t>(pick(2))];
            if (op < 3)
            {
                list.PushUnique(tops[t].get());
                model.PushUnique(tops[t].get());
            }
            else if (op == 3)
            {
                kid->SetTaskPriority(static_cast<ENUM_UTASK_PRIORITY>(pick(4)));
            }
            else if (op == 4)
            {
                tops[t]->SetLastRunTick(static_cast<uint64_t>(pick(3)));
            }
            else if (op == 5)
            {
                // Out of the waiting states the child no longer lifts its
                // tree; back to paused it does again.
                kid->NotifyProgress(pick(2) == 0 ? UTASK_ACTIVE : UTASK_PAUSED, nullptr, -1, nullptr);
            }
            else if (op == 6)
            {
                list.Remove(tops[t].get());
                model.Remove(tops[t].get());
            }
            else if (model.Size() != 0)
            {
                UTaskObject* taken = nullptr;
                ASSERT_TRUE(list.Pop(taken));
                ASSERT_EQ(taken, model.Pop()) << "step " << step;
            }
            ASSERT_EQ(list.Size(), model.Size()) << "step " << step;
        }
        while (model.Size() != 0)
        {
            UTaskObject* taken = nullptr;
            ASSERT_TRUE(list.Pop(taken));
            ASSERT_EQ(taken, model.Pop());
        }
    }
}

// Takers that find a list empty sleep until a push from another thread
// wakes them: two takers sharing a list take every entry exactly once, each
// in the order pushed, and none is left asleep (a lost wake-up would hang).
namespace
{
template <class List>
void RunTwoTakersOver(List& list, void (*push)(List&, int))
{
    constexpr int kCount = 4000;
    std::vector<int> taken[2];
    std::vector<std::thread> takers;
    for (auto& mine : taken)
        takers.emplace_back([&list, &mine] {
            for (int i = 0; i < kCount / 2; ++i)
            {
                int v = -1;
                ASSERT_TRUE(list.Pop(v));
                mine.push_back(v);
            }
        });
    for (int v = 0; v < kCount; ++v)
    {
        push(list, v);
        if (v % 64 == 0)
            std::this_thread::yield(); // let the takers run dry and sleep
    }
    for (auto& t : takers)
        t.join();
    std::vector<int> all;
    for (const auto& mine : taken)
    {
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
        all.insert(all.end(), mine.begin(), mine.end());
    }
    std::sort(all.begin(), all.end());
    std::vector<int> expected(kCount);
    for (int v = 0; v < kCount; ++v)
        expected[static_cast<size_t>(v)] = v;
    EXPECT_EQ(all, expected);
    EXPECT_EQ(list.Size(), 0u);
}
} // namespace

TEST(TaskListHandOffTest, TwoTakersGetEveryEntryOnceInPushOrder)
{
    UTaskThreadData<int> plain;
    RunTwoTakersOver<UTaskThreadData<int>>(plain, [](UTaskThreadData<int>& l, int v) { l.Push(v); });

    // Equal priorities, ticks growing with the value: the ranked list keeps
    // push order as well.
    ListOrderRanks ranks;
    for (int v = 0; v < 4000; ++v)
        ranks.rank[v] = {1, v};
    UTaskThreadPriorityData<int, ListOrderLess> ranked(ListOrderLess{&ranks});
    RunTwoTakersOver<UTaskThreadPriorityData<int, ListOrderLess>>(
        ranked, [](UTaskThreadPriorityData<int, ListOrderLess>& l, int v) { l.PushUnique(v); });
}
