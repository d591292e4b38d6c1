#pragma once

#include "BriskBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The path search's queue of reached cells: a binary min-heap on cost whose
// entries move exactly as those of std::priority_queue with std::greater over
// the GNU C++ library's heap steps (a pop walks the hole down to a leaf along
// the cheaper child, the right one on a tie, then sifts the last entry back
// up). Cells of equal cost therefore leave in the order the search has always
// taken them, which decides the direction a cell records when two of its
// neighbours reach it at the same cost. The child is chosen without a branch:
// that choice is the search's hottest, least predictable step.
class BRISK_BASE_EXPORT LiveWireSearchHeap
{
public:
    struct Entry
    {
        float cost;
        int32_t index;
    };

    // Empties the heap and makes room for capacity entries, so that no push
    // of the next search allocates.
    void Reset(size_t capacity);
    bool Empty() const { return m_size == 0; }
    size_t Size() const { return m_size; }

    // A push beyond the capacity given to Reset grows the storage.
    void Push(Entry value)
    {
        if (m_size == m_entries.size())
            m_entries.resize(m_entries.size() * 2 + 1);
        Entry* a = m_entries.data();
        std::ptrdiff_t hole = static_cast<std::ptrdiff_t>(m_size++);
        SiftUp(a, hole, value);
    }

    // The cheapest entry; the heap must not be empty.
    Entry Pop()
    {
        Entry* a = m_entries.data();
        const Entry top = a[0];
        const std::ptrdiff_t len = static_cast<std::ptrdiff_t>(--m_size);
        if (len == 0)
            return top;
        const Entry value = a[len];
        std::ptrdiff_t hole = 0;
        std::ptrdiff_t child = 0;
        while (child < (len - 1) / 2)
        {
            child = 2 * (child + 1);
            child -= a[child].cost > a[child - 1].cost ? 1 : 0;
            a[hole] = a[child];
            hole = child;
        }
        if ((len & 1) == 0 && child == (len - 2) / 2)
        {
            child = 2 * (child + 1);
            a[hole] = a[child - 1];
            hole = child - 1;
        }
        SiftUp(a, hole, value);
        return top;
    }

private:
    static void SiftUp(Entry* a, std::ptrdiff_t hole, Entry value)
    {
        while (hole > 0)
        {
            const std::ptrdiff_t parent = (hole - 1) / 2;
            if (!(a[parent].cost > value.cost))
                break;
            a[hole] = a[parent];
            hole = parent;
        }
        a[hole] = value;
    }

    std::vector<Entry> m_entries;
    size_t m_size = 0;
};
