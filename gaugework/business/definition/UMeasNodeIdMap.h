#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class UPersistDAGData;

// Nodes by id in one flat table (open addressing, linear probing, at most
// half full): a look-up reads one or two neighbouring slots instead of
// following a chain. Entries are only added or all dropped at once.
class UMeasNodeIdMap
{
public:
    UPersistDAGData* Find(int32_t n_id) const
    {
        if (m_vecSlot.empty())
            return nullptr;
        const size_t n_mask = m_vecSlot.size() - 1;
        for (size_t i = Hash(n_id) & n_mask;; i = (i + 1) & n_mask)
        {
            const Slot& slot = m_vecSlot[i];
            if (slot.pNode == nullptr || slot.nId == n_id)
                return slot.pNode;
        }
    }

    void Insert(int32_t n_id, UPersistDAGData* p_node)
    {
        if ((m_nCount + 1) * 2 > m_vecSlot.size())
            Grow();
        if (Place(m_vecSlot, n_id, p_node))
            ++m_nCount;
    }

    void Clear()
    {
        m_vecSlot.clear();
        m_nCount = 0;
    }

private:
    struct Slot
    {
        int32_t nId = 0;
        UPersistDAGData* pNode = nullptr;
    };

    // Neighbouring ids (definitions are numbered in the order of their tree,
    // and walked in it) take neighbouring slots, so that a walk reads the
    // table in order; the high half folded in keeps ids that differ only
    // there apart.
    static size_t Hash(int32_t n_id)
    {
        const uint32_t n = static_cast<uint32_t>(n_id);
        return n ^ (n >> 16);
    }

    // Answers whether a new entry was made (false: an entry replaced).
    static bool Place(std::vector<Slot>& vec_slot, int32_t n_id, UPersistDAGData* p_node)
    {
        const size_t n_mask = vec_slot.size() - 1;
        for (size_t i = Hash(n_id) & n_mask;; i = (i + 1) & n_mask)
        {
            Slot& slot = vec_slot[i];
            if (slot.pNode == nullptr || slot.nId == n_id)
            {
                const bool b_new = slot.pNode == nullptr;
                slot.nId = n_id;
                slot.pNode = p_node;
                return b_new;
            }
        }
    }

    void Grow()
    {
        std::vector<Slot> vec_bigger(m_vecSlot.empty() ? 64 : m_vecSlot.size() * 2);
        for (const Slot& slot : m_vecSlot)
        {
            if (slot.pNode != nullptr)
                Place(vec_bigger, slot.nId, slot.pNode);
        }
        m_vecSlot.swap(vec_bigger);
    }

    std::vector<Slot> m_vecSlot;
    size_t m_nCount = 0;
};
