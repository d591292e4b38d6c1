#include "UDAGNodeIndex.h"

namespace
{
// Ids come in runs (a node's children were stored one after the other):
// each run of kRun ids keeps its order in a block of kRun slots, so that
// looking up siblings reads a few cache lines, and the blocks are spread
// over the array by Fibonacci hashing of the rest of the id.
constexpr int kRunBits = 6;
constexpr uint32_t kRun = 1u << kRunBits;
constexpr size_t kSmallest = 2 * kRun;
} // namespace

size_t UDAGNodeIndex::Home(int32_t n_id) const
{
    const uint32_t u = static_cast<uint32_t>(n_id);
    const uint64_t block = (uint64_t(u >> kRunBits) * 0x9E3779B97F4A7C15ull) >> m_nShift;
    return static_cast<size_t>(block << kRunBits) | (u & (kRun - 1));
}

UPersistDAGData* UDAGNodeIndex::Find(int32_t n_id) const
{
    if (m_nCount == 0)
        return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = Home(n_id);; i = (i + 1) & mask)
    {
        const Slot& slot = m_slots[i];
        if (slot.p_node == nullptr)
            return nullptr;
        if (slot.n_id == n_id)
            return slot.p_node;
    }
}

bool UDAGNodeIndex::Insert(int32_t n_id, UPersistDAGData* p_node)
{
    if (p_node == nullptr)
        return false;
    // At most three quarters full, so that every probe ends at a free slot.
    if ((m_nCount + 1) * 4 > m_slots.size() * 3)
        Grow();
    const size_t mask = m_slots.size() - 1;
    for (size_t i = Home(n_id);; i = (i + 1) & mask)
    {
        Slot& slot = m_slots[i];
        if (slot.p_node == nullptr)
        {
            slot = {n_id, p_node};
            ++m_nCount;
            return true;
        }
        if (slot.n_id == n_id)
            return false;
    }
}

void UDAGNodeIndex::Erase(int32_t n_id, const UPersistDAGData* p_node)
{
    if (m_nCount == 0)
        return;
    const size_t mask = m_slots.size() - 1;
    size_t hole = Home(n_id);
    for (;; hole = (hole + 1) & mask)
    {
        const Slot& slot = m_slots[hole];
        if (slot.p_node == nullptr)
            return;
        if (slot.n_id == n_id)
            break;
    }
    if (m_slots[hole].p_node != p_node)
        return;
    // Entries behind the hole whose home lies at or before it move back into
    // it, so that no probe meets a free slot before its entry.
    for (size_t i = (hole + 1) & mask;; i = (i + 1) & mask)
    {
        Slot& slot = m_slots[i];
        if (slot.p_node == nullptr)
            break;
        const size_t home = Home(slot.n_id);
        // The entry may fill the hole when its home is not inside the run
        // (hole, i] (taken round the end of the array).
        if (((i - home) & mask) >= ((i - hole) & mask))
        {
            m_slots[hole] = slot;
            hole = i;
        }
    }
    m_slots[hole] = {0, nullptr};
    --m_nCount;
}

void UDAGNodeIndex::Clear()
{
    m_slots.clear();
    m_nCount = 0;
    m_nShift = 64;
}

void UDAGNodeIndex::Grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    const size_t size = old.empty() ? kSmallest : old.size() * 2;
    m_slots.assign(size, Slot{0, nullptr});
    int bits = 0;
    while ((size_t(1) << bits) < size)
        ++bits;
    // The block number has the bits above a run's.
    m_nShift = 64 - (bits - kRunBits);
    const size_t mask = size - 1;
    for (const Slot& entry : old)
    {
        if (entry.p_node == nullptr)
            continue;
        size_t i = Home(entry.n_id);
        while (m_slots[i].p_node != nullptr)
            i = (i + 1) & mask;
        m_slots[i] = entry;
    }
}
