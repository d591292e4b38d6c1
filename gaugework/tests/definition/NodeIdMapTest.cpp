#include "UMeasNodeIdMap.h"
#include "UPersistDAGData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

// The flat id table against std::unordered_map over random inserts, look-ups
// and clears, with ids that fall into one slot under the table's hash: runs
// of neighbours, ids differing only in their high half, negative and extreme
// ids.
namespace
{
std::vector<std::int32_t> NodeIdMapKeys()
{
    std::vector<std::int32_t> keys;
    for (std::int32_t i = 0; i < 300; ++i)
        keys.push_back(1100001 + i);
    for (std::int32_t i = 0; i < 64; ++i)
    {
        keys.push_back(i * 65536);           // one low half
        keys.push_back(i * 65536 + i);       // folded onto slot 0
        keys.push_back(-i - 1);
    }
    for (std::int32_t k : {INT32_MIN, INT32_MAX, 0x7fff0000, 0x00007fff, 65535, 65536})
        keys.push_back(k);
    return keys;
}
} // namespace

TEST(NodeIdMapTest, AnswersAsAPlainMapOverRandomSteps)
{
    const std::vector<std::int32_t> keys = NodeIdMapKeys();
    std::vector<std::unique_ptr<UPersistDAGData>> nodes;
    for (std::int32_t i = 0; i < 8; ++i)
        nodes.push_back(std::make_unique<UPersistDAGData>(i));
    std::mt19937 rng(7302);
    UMeasNodeIdMap table;
    std::unordered_map<std::int32_t, UPersistDAGData*> model;
    for (int step = 0; step < 40000; ++step)
    {
        const std::int32_t n_id = keys[rng() % keys.size()];
        const unsigned n_kind = rng() % 100;
        if (n_kind < 45)
        {
            UPersistDAGData* p_node = nodes[rng() % nodes.size()].get();
            table.Insert(n_id, p_node);
            model[n_id] = p_node;
        }
        else if (n_kind == 99 && rng() % 20 == 0)
        {
            table.Clear();
            model.clear();
        }
        else
        {
            const auto it = model.find(n_id);
            ASSERT_EQ(table.Find(n_id), it == model.end() ? nullptr : it->second) << "step " << step << " id " << n_id;
        }
    }
    for (std::int32_t n_id : keys)
    {
        const auto it = model.find(n_id);
        EXPECT_EQ(table.Find(n_id), it == model.end() ? nullptr : it->second) << n_id;
    }
}
