// The graph's index of nodes by id, against a map doing the same steps:
// ids that meet in one slot run, removals from the middle of such runs
// and growth while entries are displaced.

#include "UDAGNodeIndex.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace
{
// Stand-ins for nodes: the index only keeps and compares the pointers.
UPersistDAGData* Node(int k)
{
    static char s_nodes[4096];
    return reinterpret_cast<UPersistDAGData*>(&s_nodes[k % 4096]);
}

void ExpectSame(const UDAGNodeIndex& index, const std::map<int32_t, UPersistDAGData*>& model,
                const std::vector<int32_t>& ids)
{
    ASSERT_EQ(model.size(), index.Size());
    for (int32_t id : ids)
    {
        const auto it = model.find(id);
        ASSERT_EQ(it == model.end() ? nullptr : it->second, index.Find(id)) << "id " << id;
    }
    std::map<int32_t, UPersistDAGData*> seen;
    index.ForEach([&seen](int32_t id, UPersistDAGData* p_node) { EXPECT_TRUE(seen.emplace(id, p_node).second); });
    EXPECT_EQ(model, seen);
}

TEST(DAGNodeIndexTest, FindsInsertsAndErasesAsAMapDoes)
{
    // Ids of a few kinds: consecutive, sharing their low 16 bits, the
    // extremes and negatives, so that runs form and wrap around the array.
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < 300; ++i)
        ids.push_back(i);
    for (int32_t i = 1; i < 200; ++i)
        ids.push_back(i << 16);
    for (int32_t v : {INT32_MIN, INT32_MAX, -1, -2, -65536})
        ids.push_back(v);
    std::mt19937 rng(1217);
    std::uniform_int_distribution<size_t> pick(0, ids.size() - 1);
    std::uniform_int_distribution<int> what(0, 9);

    UDAGNodeIndex index;
    std::map<int32_t, UPersistDAGData*> model;
    for (int step = 0; step < 20000; ++step)
    {
        const int32_t id = ids[pick(rng)];
        const int op = what(rng);
        UPersistDAGData* p_node = Node(step);
        if (op < 6)
        {
            const bool fresh = model.emplace(id, p_node).second;
            ASSERT_EQ(fresh, index.Insert(id, p_node)) << "step " << step;
        }
        else if (op < 9)
        {
            // Removing under the right node, or under another one, which
            // leaves the entry.
            const auto it = model.find(id);
            UPersistDAGData* p_named = it != model.end() && op < 8 ? it->second : p_node;
            if (it != model.end() && it->second == p_named)
                model.erase(it);
            index.Erase(id, p_named);
        }
        else
        {
            ASSERT_NO_FATAL_FAILURE(ExpectSame(index, model, ids)) << "step " << step;
        }
        if (step == 10000)
        {
            index.Clear();
            model.clear();
        }
    }
    ExpectSame(index, model, ids);
}

TEST(DAGNodeIndexTest, EmptyIndexFindsNothingAndRefusesNoNode)
{
    UDAGNodeIndex index;
    EXPECT_EQ(nullptr, index.Find(0));
    index.Erase(0, Node(1));
    EXPECT_FALSE(index.Insert(5, nullptr));
    EXPECT_EQ(0u, index.Size());
    EXPECT_TRUE(index.Insert(5, Node(1)));
    EXPECT_FALSE(index.Insert(5, Node(2)));
    EXPECT_EQ(Node(1), index.Find(5));
}
} // namespace
