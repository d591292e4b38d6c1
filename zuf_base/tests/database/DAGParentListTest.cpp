// A graph node's list of parents against a vector doing the same steps:
// the one parent kept in the list, more moving it to the heap, removals
// from the front, middle and end, and clearing.

#include "UDAGParentList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
UPersistDAGData* Parent(int k)
{
    static char s_nodes[64];
    return reinterpret_cast<UPersistDAGData*>(&s_nodes[k % 64]);
}

TEST(DAGParentListTest, KeepsOrderAsAVectorDoes)
{
    std::mt19937 rng(1217);
    std::uniform_int_distribution<int> what(0, 9);
    UDAGParentList list;
    std::vector<UPersistDAGData*> model;
    for (int step = 0; step < 5000; ++step)
    {
        const int op = what(rng);
        if (op < 5 || model.empty())
        {
            list.push_back(Parent(step));
            model.push_back(Parent(step));
        }
        else if (op < 9)
        {
            const size_t at = std::uniform_int_distribution<size_t>(0, model.size() - 1)(rng);
            UPersistDAGData* const named = model[at];
            // As the graph does: find the entry, then remove it.
            const auto it = std::find(list.begin(), list.end(), named);
            ASSERT_NE(list.end(), it);
            const auto at_list = it - list.begin();
            const auto next = list.erase(it);
            EXPECT_EQ(at_list, next - list.begin());
            model.erase(std::find(model.begin(), model.end(), named));
        }
        else if (step % 7 == 0)
        {
            list.clear();
            model.clear();
        }
        ASSERT_EQ(model.size(), list.size()) << "step " << step;
        ASSERT_EQ(model.empty(), list.empty());
        ASSERT_TRUE(std::equal(model.begin(), model.end(), list.begin(), list.end())) << "step " << step;
        for (size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(model[i], list[i]);
    }
}
} // namespace
