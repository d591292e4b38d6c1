// The in-memory graph: lazy loading through an accessor, shared children,
// re-rooting, deletion, iterators and damaged stored data.

#include "CaptureLogOutput.h"
#include "PersistDAGTestAccess.h"
#include "UDAGDataAccessor.h"
#include "UDAGNodeIterator.h"
#include "UDAGRootNodeIterator.h"
#include "UPersistDAG.h"
#include "UPersistDAGData.h"
#include "UPersistDAGEdge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
using A = UPersistDAGTestAccess;

using Rows = std::map<int32_t, std::vector<int32_t>>;

int g_alive = 0;

// A node that counts living instances, so tests see what was deleted.
class CountedNode : public UPersistDAGData
{
public:
    explicit CountedNode(int32_t id) : UPersistDAGData(id) { ++g_alive; }
    ~CountedNode() override { --g_alive; }
};

// A stored graph kept in memory: child rows by parent (-1: roots), in order.
class MemoryAccessor : public UDAGDataAccessor
{
public:
    explicit MemoryAccessor(std::map<int32_t, std::vector<int32_t>> rows) : m_rows(std::move(rows)) {}

    UPersistDAGData* CreateNode(int32_t id) override
    {
        ++created;
        return new CountedNode(id);
    }
    void GetDAGChildren(std::vector<int32_t>& out, int32_t parent) override
    {
        ++childQueries;
        queried.push_back(parent);
        auto it = m_rows.find(parent);
        if (it != m_rows.end())
            out.insert(out.end(), it->second.begin(), it->second.end());
    }
    void GetRootNodes(std::vector<int32_t>& out) override
    {
        ++rootQueries;
        GetDAGChildren(out, -1);
        --childQueries;
        queried.pop_back();
    }
    bool HasDAGEdge(int32_t id, int32_t& parent) override
    {
        ++parentQueries;
        for (const auto& [p, children] : m_rows)
            for (int32_t c : children)
                if (c == id)
                {
                    parent = p;
                    return true;
                }
        return false;
    }
    bool GetDAGEdge(int32_t, int32_t, UPersistDAGEdge*) override
    {
        ++edgeQueries;
        return true;
    }

    int rootQueries = 0;
    int childQueries = 0;
    int parentQueries = 0;
    int edgeQueries = 0;
    int created = 0;
    std::vector<int32_t> queried;

private:
    std::map<int32_t, std::vector<int32_t>> m_rows;
};

std::vector<int32_t> ChildIds(UPersistDAGData* p)
{
    std::vector<int32_t> ids;
    UPersistDAGData::ChildIterator it(p);
    while (it.Next())
        ids.push_back(it.CurrentData()->GetNodeId());
    return ids;
}

std::vector<int32_t> RootIds(UPersistDAG& dag)
{
    std::vector<int32_t> ids;
    UDAGRootNodeIterator it(&dag);
    while (it.Next())
        ids.push_back(it.Current()->GetNodeId());
    return ids;
}

class PersistDAGTest : public ::testing::Test
{
protected:
    void SetUp() override { g_alive = 0; }
    void TearDown() override { EXPECT_EQ(g_alive, 0) << "nodes leaked or deleted twice"; }
};
} // namespace

TEST_F(PersistDAGTest, RootsAreReadOnceAndOnlyWhenNeeded)
{
    auto* acc = new MemoryAccessor(Rows{{-1, {1, 2}}});
    {
        UPersistDAG dag(acc);
        EXPECT_EQ(acc->rootQueries, 0);
        auto* extra = new CountedNode(9);
        EXPECT_FALSE(dag.IsRootNode(extra));
        EXPECT_EQ(acc->rootQueries, 1);
        EXPECT_TRUE(dag.AttachNode(extra));
        EXPECT_EQ(RootIds(dag), (std::vector<int32_t>{1, 2, 9}));
        EXPECT_EQ(acc->rootQueries, 1);
        EXPECT_TRUE(dag.IsRootNode(extra));
        EXPECT_TRUE(A::RootChanged(&dag));
        // Loaded roots are unchanged and not loaded.
        UPersistDAGData* r1 = dag.SearchNodeInMemory(1);
        ASSERT_NE(r1, nullptr);
        EXPECT_FALSE(A::Loaded(r1));
        EXPECT_FALSE(A::Changed(r1));
        EXPECT_FALSE(A::DataChanged(r1));
        EXPECT_EQ(r1->GetDAG(), &dag);
    }
}

TEST_F(PersistDAGTest, SearchLoadsThePathOnceThenUsesTheCache)
{
    auto* acc = new MemoryAccessor(Rows{{-1, {1}}, {1, {2, 5}}, {2, {3}}});
    UPersistDAG dag(acc);
    UPersistDAGData* n3 = dag.SearchNode(3);
    ASSERT_NE(n3, nullptr);
    EXPECT_EQ(n3->GetNodeId(), 3);
    EXPECT_EQ(acc->rootQueries, 1);
    EXPECT_EQ(acc->queried, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(dag.HasNodeInCache(1));
    EXPECT_TRUE(dag.HasNodeInCache(2));
    EXPECT_TRUE(dag.HasNodeInCache(5));
    EXPECT_FALSE(A::Loaded(n3));
    const int before = acc->parentQueries;
    EXPECT_EQ(dag.SearchNode(3), n3);
    EXPECT_EQ(acc->parentQueries, before);
    EXPECT_EQ(dag.SearchNode(77), nullptr);
    EXPECT_EQ(dag.SearchNode(1), dag.SearchNodeInMemory(1));
}

TEST_F(PersistDAGTest, SearchSurvivesACycleInStoredParentRows)
{
    // 5's parent is 6 and 6's parent is 5: no root above either.
    ScopedCaptureLog log;
    auto* acc = new MemoryAccessor(Rows{{-1, {1}}, {6, {5}}, {5, {6}}});
    UPersistDAG dag(acc);
    EXPECT_EQ(dag.SearchNode(5), nullptr);
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_LT(acc->parentQueries, 10);
}

TEST_F(PersistDAGTest, LoadingACycleInStoredChildRowsEndsAndFreesEverything)
{
    ScopedCaptureLog log;
    // 1 -> 2 -> 3 -> 2, 3 -> 3 (a row naming itself), 2 listed twice under 1.
    auto* acc = new MemoryAccessor(Rows{{-1, {1}}, {1, {2, 2}}, {2, {3}}, {3, {2, 3}}});
    {
        UPersistDAG dag(acc);
        UPersistDAGData* n1 = dag.SearchNode(1);
        ASSERT_NE(n1, nullptr);
        EXPECT_EQ(ChildIds(n1), (std::vector<int32_t>{2}));
        UPersistDAGData* n2 = n1->GetChildData(0);
        EXPECT_EQ(ChildIds(n2), (std::vector<int32_t>{3}));
        UPersistDAGData* n3 = n2->GetChildData(0);
        EXPECT_EQ(ChildIds(n3), (std::vector<int32_t>{2}));
        EXPECT_EQ(n3->GetChildData(0), n2);
        EXPECT_EQ(A::Parents(n2), 2u);
        EXPECT_EQ(g_alive, 3);
        dag.Reset();
        EXPECT_EQ(g_alive, 0);
        EXPECT_FALSE(dag.HasNodeInCache(2));
    }
}

TEST_F(PersistDAGTest, NodeIteratorWalksByAscendingIdWhateverTheLoadOrder)
{
    std::vector<int32_t> roots;
    for (int32_t i = 0; i < 300; ++i)
        roots.push_back((i * 137) % 300 + 1); // every id of 1..300 once, scattered
    UPersistDAG dag(new MemoryAccessor(Rows{{-1, roots}}));
    dag.LoadChildren(nullptr);
    std::vector<int32_t> seen;
    {
        UDAGNodeIterator all(&dag);
        while (all.Next())
            seen.push_back(all.Current()->GetNodeId());
    }
    std::vector<int32_t> sorted = roots;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(seen, sorted);
}

TEST_F(PersistDAGTest, SharedChildIsOneObjectAndSurvivesRemovalFromOneParent)
{
    auto* acc = new MemoryAccessor(Rows{{-1, {1}}, {1, {2, 3}}, {2, {4}}, {3, {4}}});
    UPersistDAG dag(acc);
    UPersistDAGData* n2 = dag.SearchNode(2);
    UPersistDAGData* n3 = dag.SearchNode(3);
    ASSERT_TRUE(n2 && n3);
    UPersistDAGData* a = n2->GetChildData(0);
    UPersistDAGData* b = n3->GetChildData(0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(A::Parents(a), 2u);
    int count = 0;
    {
        UDAGNodeIterator all(&dag);
        while (all.Next())
            if (all.Current()->GetNodeId() == 4)
                ++count;
    }
    EXPECT_EQ(count, 1);

    EXPECT_TRUE(n2->RemoveChild(a, true));
    EXPECT_EQ(dag.SearchNodeInMemory(4), a);
    EXPECT_EQ(A::Parents(a), 1u);
    EXPECT_TRUE(A::Changed(n2));
    EXPECT_FALSE(n2->HasChild(4));
    const int alive = g_alive;
    // The last parent lets go: the node is deleted and leaves the cache.
    EXPECT_TRUE(n3->RemoveChild(a, true));
    EXPECT_EQ(g_alive, alive - 1);
    EXPECT_FALSE(dag.HasNodeInCache(4));
}

TEST_F(PersistDAGTest, DetachWithoutDeleteMakesARootAndMarksTheRootList)
{
    auto* acc = new MemoryAccessor(Rows{{-1, {1}}, {1, {2}}});
    UPersistDAG dag(acc);
    UPersistDAGData* n2 = dag.SearchNode(2);
    UPersistDAGData* n1 = dag.SearchNode(1);
    ASSERT_TRUE(n1 && n2);
    EXPECT_FALSE(A::RootChanged(&dag));
    EXPECT_TRUE(n1->RemoveChild(n2, false));
    EXPECT_TRUE(dag.IsRootNode(n2));
    EXPECT_FALSE(n2->HasParent());
    EXPECT_TRUE(A::RootChanged(&dag)); // so that the next save writes its root row
    EXPECT_TRUE(A::Changed(n1));
    EXPECT_EQ(RootIds(dag), (std::vector<int32_t>{1, 2}));
}

TEST_F(PersistDAGTest, DetachRootDeletesIt)
{
    ScopedCaptureLog log;
    auto* acc = new MemoryAccessor(Rows{{-1, {1, 2}}, {1, {3}}});
    UPersistDAG dag(acc);
    UPersistDAGData* n1 = dag.SearchNode(1);
    UPersistDAGData* n3 = dag.SearchNode(3);
    ASSERT_TRUE(n1 && n3);
    EXPECT_FALSE(dag.DetachNode(n3, nullptr, true)); // not a root
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_TRUE(dag.DetachNode(n1, nullptr, true));
    EXPECT_FALSE(dag.HasNodeInCache(1));
    EXPECT_FALSE(dag.HasNodeInCache(3));
    EXPECT_EQ(RootIds(dag), (std::vector<int32_t>{2}));
    EXPECT_TRUE(A::RootChanged(&dag));
}

TEST_F(PersistDAGTest, AddChildRefusesDuplicatesAndItself)
{
    auto* acc = new MemoryAccessor(Rows{{-1, {1}}, {1, {2}}});
    UPersistDAG dag(acc);
    UPersistDAGData* n1 = dag.SearchNode(1);
    UPersistDAGData* n2 = dag.SearchNode(2);
    ASSERT_TRUE(n1 && n2);
    EXPECT_FALSE(n1->AddChild(n2));
    EXPECT_FALSE(n1->AddChild(n1));
    EXPECT_EQ(n1->GetChildsNum(), 1);
    EXPECT_FALSE(A::Changed(n1));

    auto* fresh = new CountedNode(10);
    EXPECT_TRUE(n2->AddChild(fresh));
    EXPECT_EQ(fresh->GetDAG(), &dag);
    EXPECT_TRUE(dag.HasNodeInCache(10));
    EXPECT_TRUE(A::Changed(n2));
    EXPECT_TRUE(A::EdgeChanged(n2->GetChildEdge(fresh)));
}

TEST_F(PersistDAGTest, InsertChildClampsItsIndex)
{
    UPersistDAG dag(new MemoryAccessor(Rows{{-1, {1}}, {1, {2, 3}}}));
    UPersistDAGData* n1 = dag.SearchNode(1);
    ASSERT_NE(n1, nullptr);
    EXPECT_TRUE(n1->InsertChild(new CountedNode(20), -5));
    EXPECT_TRUE(n1->InsertChild(new CountedNode(21), 99));
    EXPECT_TRUE(n1->InsertChild(new CountedNode(22), 1));
    EXPECT_EQ(ChildIds(n1), (std::vector<int32_t>{20, 22, 2, 3, 21}));
    EXPECT_TRUE(A::Changed(n1));
    for (int32_t id : {20, 21, 22})
        EXPECT_TRUE(dag.HasNodeInCache(id));
    EXPECT_FALSE(n1->InsertChild(dag.SearchNode(2), 0)); // already a child
}

TEST_F(PersistDAGTest, SwapChildMarksTheListEvenForOneIndex)
{
    ScopedCaptureLog log;
    UPersistDAG dag(new MemoryAccessor(Rows{{-1, {1}}, {1, {2, 3}}}));
    UPersistDAGData* n1 = dag.SearchNode(1);
    ASSERT_NE(n1, nullptr);
    EXPECT_FALSE(A::Changed(n1));
    n1->SwapChild(0, 0);
    EXPECT_TRUE(A::Changed(n1));
    EXPECT_EQ(ChildIds(n1), (std::vector<int32_t>{2, 3}));
    n1->SwapChild(1, 0);
    EXPECT_EQ(ChildIds(n1), (std::vector<int32_t>{3, 2}));
    n1->SwapChild(0, 2);
    EXPECT_EQ(log.AssertCount("target_index >= 0 && target_index < (int)m_childList.size()"), 1);
    EXPECT_EQ(ChildIds(n1), (std::vector<int32_t>{3, 2}));
}

TEST_F(PersistDAGTest, ResetEmptiesTheCacheAndTheRootsAreReadAgain)
{
    auto* acc = new MemoryAccessor(Rows{{-1, {1}}, {1, {2}}});
    UPersistDAG dag(acc);
    ASSERT_NE(dag.SearchNode(2), nullptr);
    EXPECT_EQ(g_alive, 2);
    dag.Reset();
    EXPECT_EQ(g_alive, 0);
    EXPECT_FALSE(dag.HasNodeInCache(1));
    EXPECT_FALSE(A::RootChanged(&dag));
    ASSERT_NE(dag.SearchNode(2), nullptr);
    EXPECT_EQ(acc->rootQueries, 2);
}

TEST_F(PersistDAGTest, FreeNodesOwnTheirChildren)
{
    ScopedCaptureLog log;
    auto* root = new CountedNode(1);
    auto* shared = new CountedNode(3);
    auto* mid = new CountedNode(2);
    EXPECT_TRUE(root->AddChild(mid));
    EXPECT_TRUE(root->AddChild(shared));
    EXPECT_TRUE(mid->AddChild(shared));
    EXPECT_EQ(A::Parents(shared), 2u);
    EXPECT_FALSE(root->RemoveChild(mid, false));
    EXPECT_EQ(log.AssertCount("b_delete"), 1);
    EXPECT_TRUE(root->RemoveChild(shared, true)); // still held by mid
    EXPECT_EQ(g_alive, 3);
    delete root; // deletes mid, whose edge deletes shared
    EXPECT_EQ(g_alive, 0);
}

TEST_F(PersistDAGTest, AttachingAFreeSubtreeAttachesEveryNode)
{
    UPersistDAG dag(new MemoryAccessor(Rows{{-1, {1}}}));
    auto* top = new CountedNode(10);
    auto* child = new CountedNode(11);
    auto* grandchild = new CountedNode(12);
    top->AddChild(child);
    child->AddChild(grandchild);
    EXPECT_TRUE(dag.AttachNode(top));
    for (int32_t id : {10, 11, 12})
        EXPECT_TRUE(dag.HasNodeInCache(id));
    EXPECT_EQ(grandchild->GetDAG(), &dag);
    EXPECT_FALSE(dag.AttachNode(top)); // already there
    // An attached node under a parent moves out of the root list.
    UPersistDAGData* n1 = dag.SearchNode(1);
    EXPECT_TRUE(n1->AddChild(top));
    EXPECT_FALSE(dag.IsRootNode(top));
    EXPECT_EQ(RootIds(dag), (std::vector<int32_t>{1}));
}

TEST_F(PersistDAGTest, EdgeToItselfAndAttachWithoutArgumentsAreReported)
{
    ScopedCaptureLog log;
    UPersistDAG dag(new MemoryAccessor(Rows{}));
    EXPECT_FALSE(dag.AttachNode(nullptr, nullptr));
    EXPECT_EQ(log.AssertCount("p_node && p_parent_node"), 1);
    auto* n = new CountedNode(1);
    {
        UPersistDAGEdge e(n, n);
        EXPECT_EQ(log.AssertCount("p_parent != p_child"), 1);
    }
    // The reported edge still counted as the node's one link: a free node
    // left without parents is deleted with it.
    EXPECT_EQ(g_alive, 0);
}

TEST_F(PersistDAGTest, IteratorsWalkInOrderAndReportPastTheEnd)
{
    ScopedCaptureLog log;
    UPersistDAG dag(new MemoryAccessor(Rows{{-1, {7, 3}}, {7, {5, 4}}, {3, {4}}}));
    UPersistDAGData* n7 = dag.SearchNode(7);
    ASSERT_NE(n7, nullptr);
    EXPECT_EQ(ChildIds(n7), (std::vector<int32_t>{5, 4}));
    EXPECT_EQ(RootIds(dag), (std::vector<int32_t>{7, 3}));
    ChildIds(dag.SearchNode(3));

    std::vector<int32_t> ids;
    {
        UDAGNodeIterator it(&dag, [](UPersistDAGData* p) { return p->GetNodeId() % 2 == 1; });
        while (it.Next())
            ids.push_back(it.Current()->GetNodeId());
        EXPECT_EQ(it.Current(), nullptr);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 5, 7}));
    EXPECT_EQ(log.AssertCount("m_iter != m_end"), 1);

    UPersistDAGData* n4 = dag.SearchNode(4);
    std::vector<int32_t> parents;
    UPersistDAGData::ParentIterator pit(n4);
    while (pit.Next())
        parents.push_back(pit.CurrentData()->GetNodeId());
    EXPECT_EQ(parents, (std::vector<int32_t>{7, 3}));

    UDAGRootNodeIterator none(nullptr);
    EXPECT_FALSE(none.Next());
    EXPECT_EQ(log.AssertCount("m_pDAG"), 1);
}

TEST_F(PersistDAGTest, RootIteratorNeedsAnAccessor)
{
    ScopedCaptureLog log;
    UPersistDAG dag;
    UDAGRootNodeIterator it(&dag);
    EXPECT_FALSE(it.Next());
    EXPECT_EQ(log.AssertCount("m_pDAG->GetAcessor()"), 1);
}

TEST_F(PersistDAGTest, GetChildOutsideTheListIsReported)
{
    ScopedCaptureLog log;
    auto* n = new CountedNode(1);
    EXPECT_EQ(n->GetChildData(0), nullptr);
    EXPECT_EQ(n->GetChildEdge(-1), nullptr);
    EXPECT_EQ(log.AssertCount("n_index >= 0 && n_index < (int)m_childList.size()"), 2);
    delete n;
}

namespace
{
// A graph that records every load it is asked for: per node object, the
// asks; per id, the asks that found the list not yet loaded.
class AskCountingDAG : public UPersistDAG
{
public:
    using UPersistDAG::UPersistDAG;
    void LoadChildren(UPersistDAGData* p_node) override
    {
        if (p_node != nullptr)
        {
            ++asks[p_node];
            if (!A::Loaded(p_node))
                ++loads[p_node->GetNodeId()];
        }
        UPersistDAG::LoadChildren(p_node);
    }
    std::map<const UPersistDAGData*, int> asks;
    std::map<int32_t, int> loads;
};

// The children a stored row list gives a node: in order, without the node
// itself and without repeats.
std::vector<int32_t> ExpectedChildren(const Rows& rows, int32_t id)
{
    std::vector<int32_t> out;
    auto it = rows.find(id);
    if (it == rows.end())
        return out;
    for (int32_t c : it->second)
        if (c != id && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    return out;
}
} // namespace

// Child lists are read without asking the graph once a load has completed
// them: over random stored graphs (shared children, self links, repeats and
// cycles among them, roots listed as children) and random reads, every
// answer is the stored rows' answer, every list is read from the store once,
// and the graph is asked at least once for every node whose list is read,
// its first ask finding the list unread.
TEST_F(PersistDAGTest, ListsReadWithoutAskingOnceLoadedGiveTheStoredAnswers)
{
    ScopedCaptureLog log; // searches through cyclic parent rows report them
    std::mt19937 rng(7321);
    for (int round = 0; round < 20; ++round)
    {
        Rows rows{{-1, {1, 2, 3}}};
        for (int32_t id = 1; id <= 30; ++id)
        {
            const int n = static_cast<int>(rng() % 5);
            for (int k = 0; k < n; ++k)
                rows[id].push_back(1 + static_cast<int32_t>(rng() % 40));
        }
        auto* acc = new MemoryAccessor(rows);
        {
            AskCountingDAG dag(acc);
            for (int step = 0; step < 300; ++step)
            {
                const int32_t id = static_cast<int32_t>(1 + rng() % 40);
                UPersistDAGData* p = dag.SearchNode(id);
                if (p == nullptr)
                    continue;
                const std::vector<int32_t> expected = ExpectedChildren(rows, id);
                switch (rng() % 4)
                {
                case 0:
                    EXPECT_EQ(p->GetChildsNum(), static_cast<int32_t>(expected.size()));
                    break;
                case 1:
                    if (expected.empty())
                    {
                        EXPECT_FALSE(p->HasChild());
                        break;
                    }
                    {
                        const size_t i = rng() % expected.size();
                        ASSERT_NE(p->GetChildData(static_cast<int32_t>(i)), nullptr);
                        EXPECT_EQ(p->GetChildData(static_cast<int32_t>(i))->GetNodeId(), expected[i]);
                    }
                    break;
                case 2:
                {
                    const int32_t other = static_cast<int32_t>(1 + rng() % 40);
                    EXPECT_EQ(p->HasChild(other),
                              std::find(expected.begin(), expected.end(), other) != expected.end());
                    break;
                }
                default:
                    EXPECT_EQ(ChildIds(p), expected);
                }
                EXPECT_GE(dag.asks[p], 1) << "node " << id;
                EXPECT_EQ(dag.loads[id], 1) << "node " << id;
            }
            std::vector<int32_t> queried = acc->queried;
            std::sort(queried.begin(), queried.end());
            EXPECT_EQ(std::adjacent_find(queried.begin(), queried.end()), queried.end()) << "a list read twice";
        }
    }
}

// A node attached to a graph is asked for again: the graph's first load of
// it runs, whatever its list held before; later reads ask nothing.
TEST_F(PersistDAGTest, AttachedNodeIsAskedForOnceThenReadDirectly)
{
    AskCountingDAG dag(new MemoryAccessor(Rows{{-1, {1}}}));
    auto* top = new CountedNode(10);
    auto* child = new CountedNode(11);
    top->AddChild(child);
    child->AddChild(new CountedNode(12));
    EXPECT_EQ(child->GetChildsNum(), 1); // free: nobody to ask
    ASSERT_TRUE(dag.AttachNode(top));
    for (UPersistDAGData* p : {static_cast<UPersistDAGData*>(top), static_cast<UPersistDAGData*>(child)})
    {
        EXPECT_EQ(p->GetChildsNum(), 1);
        const int asked = dag.asks[p];
        EXPECT_GE(asked, 1) << p->GetNodeId();
        EXPECT_EQ(p->GetChildData(0)->GetNodeId(), p->GetNodeId() + 1);
        EXPECT_TRUE(p->HasChild(p->GetNodeId() + 1));
        EXPECT_EQ(dag.asks[p], asked) << p->GetNodeId();
    }
    UPersistDAGData* leaf = child->GetChildData(0);
    EXPECT_EQ(dag.asks.count(leaf), 0u);
    EXPECT_EQ(leaf->GetChildsNum(), 0);
    EXPECT_EQ(dag.asks[leaf], 1);
    EXPECT_FALSE(leaf->HasChild(1));
    EXPECT_EQ(dag.asks[leaf], 1);
}

namespace
{
// Reads every list reachable from the roots, as a reader walking the whole
// graph does; a node reached along several paths is entered once.
void LoadEveryList(UPersistDAG& dag)
{
    std::vector<UPersistDAGData*> todo;
    std::set<UPersistDAGData*> entered;
    {
        UDAGRootNodeIterator roots(&dag);
        while (roots.Next())
            todo.push_back(roots.Current());
    }
    while (!todo.empty())
    {
        UPersistDAGData* p = todo.back();
        todo.pop_back();
        if (!entered.insert(p).second)
            continue;
        UPersistDAGData::ChildIterator it(p);
        while (it.Next())
            todo.push_back(it.CurrentData());
    }
}

// Every node in memory with the child ids the graph answers for it.
std::map<int32_t, std::vector<int32_t>> ListsInMemory(UPersistDAG& dag)
{
    std::vector<UPersistDAGData*> nodes;
    {
        UDAGNodeIterator all(&dag);
        while (all.Next())
            nodes.push_back(all.Current());
    }
    std::map<int32_t, std::vector<int32_t>> lists;
    for (UPersistDAGData* p : nodes)
        lists[p->GetNodeId()] = ChildIds(p);
    return lists;
}

// Loads a stored graph whole, checks that it answers the stored rows, tears
// it down (by Reset, then reading it again, or by the destructor) and checks
// that every node was freed once; ASan reports any access to a freed node.
void CheckWholeGraphTeardown(const Rows& rows, bool b_reset, const std::string& what)
{
    SCOPED_TRACE(what + (b_reset ? " (reset)" : " (destroyed)"));
    auto* acc = new MemoryAccessor(rows);
    {
        UPersistDAG dag(acc);
        LoadEveryList(dag);
        EXPECT_EQ(g_alive, acc->created);
        const std::map<int32_t, std::vector<int32_t>> before = ListsInMemory(dag);
        for (const auto& [id, children] : before)
            EXPECT_EQ(children, ExpectedChildren(rows, id)) << "node " << id;
        if (b_reset)
        {
            dag.Reset();
            EXPECT_EQ(g_alive, 0);
            EXPECT_FALSE(A::RootChanged(&dag));
            EXPECT_EQ(RootIds(dag), ExpectedChildren(rows, -1));
            LoadEveryList(dag);
            EXPECT_EQ(ListsInMemory(dag), before);
        }
    }
    EXPECT_EQ(g_alive, 0);
}

struct StoredShapeCase
{
    const char* name;
    Rows rows;
};

const StoredShapeCase kStoredShapeCases[] = {
    // The first root is deleted while the second still holds an edge to it.
    {"a root listed as another root's child", Rows{{-1, {1, 2}}, {2, {1}}}},
    {"two roots holding each other", Rows{{-1, {1, 2}}, {1, {2}}, {2, {1}}}},
    {"a root that is its own descendant", Rows{{-1, {1}}, {1, {2}}, {2, {3}}, {3, {1}}}},
    {"a cycle through a node shared by two parents", Rows{{-1, {1}}, {1, {2, 3}}, {2, {4}}, {3, {4}}, {4, {2, 3}}}},
    {"self links and rows listed twice", Rows{{-1, {1, 1, 2}}, {1, {1, 2, 2}}, {2, {2, 1, 1}}}},
    {"a well-formed graph with a shared child", Rows{{-1, {1, 5}}, {1, {2, 3}}, {2, {4}}, {3, {4}}}},
};
} // namespace

TEST_F(PersistDAGTest, TeardownFreesEveryStoredShapeOnce)
{
    ScopedCaptureLog log;
    for (const StoredShapeCase& c : kStoredShapeCases)
        for (bool b_reset : {true, false})
            CheckWholeGraphTeardown(c.rows, b_reset, c.name);
}

// A child that only its parent's edge holds (the graph refused to enter it,
// its id being taken) is freed with the graph all the same.
TEST_F(PersistDAGTest, TeardownFreesAChildOnlyAnEdgeHolds)
{
    ScopedCaptureLog log;
    {
        UPersistDAG dag(new MemoryAccessor(Rows{{-1, {1}}, {1, {2, 3}}}));
        UPersistDAGData* n2 = dag.SearchNode(2);
        UPersistDAGData* n3 = dag.SearchNode(3);
        ASSERT_TRUE(n2 && n3);
        EXPECT_FALSE(n3->InsertChild(n3->CreateEdge(new CountedNode(2)), 0));
        EXPECT_EQ(log.AssertCount("p_data == p_node"), 1);
        EXPECT_EQ(dag.SearchNodeInMemory(2), n2);
        EXPECT_EQ(g_alive, 4);
        dag.Reset();
        EXPECT_EQ(g_alive, 0);
    }
}

// Random stored graphs where any node may list any other, itself or a root,
// read in part by random searches and grown by new children, are freed whole
// and once by Reset and by the destructor; after Reset they read as stored.
TEST_F(PersistDAGTest, TeardownOfRandomCyclicStoredGraphsFreesEveryNodeOnce)
{
    ScopedCaptureLog log;
    std::mt19937 rng(4409);
    for (int round = 0; round < 60; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto n_ids = static_cast<int32_t>(2 + rng() % 24);
        const auto draw = [&rng, n_ids] { return 1 + static_cast<int32_t>(rng() % static_cast<uint32_t>(n_ids)); };
        Rows rows;
        for (uint32_t k = 0, n = 1 + rng() % 3; k < n; ++k)
            rows[-1].push_back(draw());
        for (int32_t id = 1; id <= n_ids; ++id)
            for (uint32_t k = 0, n = rng() % 4; k < n; ++k)
                rows[id].push_back(draw());

        if (round % 3 == 0)
        {
            CheckWholeGraphTeardown(rows, round % 2 == 0, "whole graph");
            continue;
        }
        auto* acc = new MemoryAccessor(rows);
        int added = 0;
        std::map<int32_t, std::vector<int32_t>> grown; // new children, by parent id, in order
        {
            UPersistDAG dag(acc);
            for (int32_t step = 0; step < 3 * n_ids; ++step)
            {
                UPersistDAGData* p = dag.SearchNode(draw());
                if (p == nullptr)
                    continue;
                std::vector<int32_t> expected = ExpectedChildren(rows, p->GetNodeId());
                const std::vector<int32_t>& extra = grown[p->GetNodeId()];
                expected.insert(expected.end(), extra.begin(), extra.end());
                EXPECT_EQ(ChildIds(p), expected);
                if (rng() % 6 == 0)
                {
                    EXPECT_TRUE(p->AddChild(new CountedNode(1000 + added)));
                    grown[p->GetNodeId()].push_back(1000 + added);
                    ++added;
                }
            }
            EXPECT_EQ(g_alive, acc->created + added);
            if (round % 2 == 0)
            {
                dag.Reset();
                EXPECT_EQ(g_alive, 0);
                const int created = acc->created;
                LoadEveryList(dag);
                for (const auto& [id, children] : ListsInMemory(dag))
                    EXPECT_EQ(children, ExpectedChildren(rows, id)) << "node " << id;
                EXPECT_EQ(g_alive, acc->created - created);
            }
        }
        EXPECT_EQ(g_alive, 0);
    }
}
