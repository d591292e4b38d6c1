#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class UPersistDAGData;

// The nodes of a graph in memory by id. Loading a graph looks up and adds
// one entry per child row, so the entries lie in one open-addressed array
// (linear probing, removal by moving the entries behind back) rather than
// in a node per entry: no allocation per entry, and growing rehashes one
// array. Runs of consecutive ids keep their order in the array; above
// that, ids are mixed before they pick a place, so ids that share their low
// bits (stored rows may be anything) do not pile up in one run of slots.
class ZUF_BASE_EXPORT UDAGNodeIndex
{
public:
    // The node of that id, or null.
    UPersistDAGData* Find(int32_t n_id) const;
    // Adds the node under its id unless the id has one already: false then,
    // and the entry stays as it was.
    bool Insert(int32_t n_id, UPersistDAGData* p_node);
    // Removes the entry of that id when it is this node.
    void Erase(int32_t n_id, const UPersistDAGData* p_node);
    void Clear();
    size_t Size() const { return m_nCount; }

    // Calls fn(id, node) for every entry, in no particular order; fn must
    // not change the index.
    template <typename Fn>
    void ForEach(Fn fn) const
    {
        for (const Slot& slot : m_slots)
            if (slot.p_node != nullptr)
                fn(slot.n_id, slot.p_node);
    }

private:
    struct Slot
    {
        int32_t n_id;
        UPersistDAGData* p_node; // null: the slot is free
    };

    size_t Home(int32_t n_id) const;
    void Grow();

    std::vector<Slot> m_slots; // a power of two of them, or none
    size_t m_nCount = 0;
    int m_nShift = 64; // 64 less the bits of a block number (see Home)
};
