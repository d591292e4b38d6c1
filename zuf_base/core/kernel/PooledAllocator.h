#pragma once

#include "PooledAllocatorDebuger.h"
#include "UException.h"

#include <limits>
#include <new>

// A pool of list nodes addressed by small signed indexes instead of pointers.
// Nodes live in one array; free nodes are chained through their index field.
// When the pool runs dry it reports "false" and grows by a fixed step, so a
// steady state allocates nothing. Indexes are of type Index; -1 is "none",
// so the pool never grows beyond the largest Index value.
//
// Node needs a member `Index next` (used for the free chain while free).
// Not locked: its lists belong to the main task. Its checks are spelt as
// their assertion reports have always read.
template <class Node, class Index, int InitialSize = 4096, int GrowthStep = 1024>
class PooledAllocator
{
public:
    static constexpr Index NullIndex = static_cast<Index>(-1);
    static constexpr int MaxNodes = std::numeric_limits<Index>::max();

    // The size is set once, whether the array came or not: the optimizer
    // then knows the pool's bound where an index is checked against it.
    PooledAllocator(int initial = InitialSize, int growth = GrowthStep)
        : mArray(new (std::nothrow) Node[Capped(initial)]), mTotalSize(mArray != nullptr ? Capped(initial) : 0),
          mFreeHead(mArray != nullptr ? 0 : NullIndex), mGrowth(growth), mAllocated(0)
    {
        ZUF_ASSERT(mArray);
        if (mArray != nullptr)
            InitMemory(mArray, mTotalSize, 0);
    }

    ~PooledAllocator() { delete[] mArray; }

    PooledAllocator(const PooledAllocator&) = delete;
    PooledAllocator& operator=(const PooledAllocator&) = delete;

    // A free node's index, or NullIndex when the pool cannot grow any more
    // (memory or the index range exhausted; reported as "p").
    Index Alloc()
    {
        if (mFreeHead == NullIndex)
        {
            ZUF_ASSERT_MSG(false, "node pool exhausted, growing");
            if (!AdjustSize())
                return NullIndex;
        }
        Index index = mFreeHead;
        mFreeHead = mArray[index].next;
        ++mAllocated;
        PooledAllocatorDebuger::SetAllocedCount(mAllocated);
        return index;
    }

    void Free(Index addr)
    {
        ZUF_ASSERT((addr>=0 && addr<mTotalSize));
        if (!Holds(addr))
            return;
        mArray[addr].next = mFreeHead;
        mFreeHead = addr;
        --mAllocated;
        PooledAllocatorDebuger::SetAllocedCount(mAllocated);
    }

    // The node at an index. The reference is valid until the next Alloc,
    // which may move the array.
    Node& GetData(Index addr)
    {
        ZUF_ASSERT((addr>=0 && addr<mTotalSize));
        if (!Holds(addr))
        {
            static Node scratch{};
            scratch = Node{};
            return scratch;
        }
        return mArray[addr];
    }

    int TotalSize() const { return mTotalSize; }
    int AllocatedCount() const { return mAllocated; }

protected:
    // Chains nodes base .. base + count - 1 as free, in index order, the last
    // one ending the chain.
    void InitMemory(Node* array, int mem_num, int base_index)
    {
        ZUF_ASSERT(mem_num>0);
        ZUF_ASSERT(base_index>=0);
        if (mem_num <= 0 || base_index < 0)
            return;
        for (int i = base_index; i < base_index + mem_num - 1; ++i)
            array[i].next = static_cast<Index>(i + 1);
        array[base_index + mem_num - 1].next = NullIndex;
    }

    bool AdjustSize()
    {
        int newSize = mTotalSize + mGrowth;
        if (newSize > MaxNodes)
            newSize = MaxNodes;
        const bool atLimit = newSize <= mTotalSize || mGrowth <= 0;
        Node* p = atLimit ? nullptr : new (std::nothrow) Node[newSize];
        ZUF_ASSERT_MSG(p, atLimit ? "node pool is at its index limit" : "");
        if (p == nullptr)
            return false;
        for (int i = 0; i < mTotalSize; ++i)
            p[i] = mArray[i];
        InitMemory(p, newSize - mTotalSize, mTotalSize);
        delete[] mArray;
        mArray = p;
        mFreeHead = static_cast<Index>(mTotalSize);
        mTotalSize = newSize;
        return true;
    }

private:
    bool Holds(Index addr) const { return addr >= 0 && addr < mTotalSize; }
    static int Capped(int initial) { return initial > MaxNodes ? MaxNodes : initial; }

    Node* mArray;
    int mTotalSize;
    Index mFreeHead;
    int mGrowth;
    int mAllocated;
};
