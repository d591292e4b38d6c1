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
// Not locked: its lists belong to the main task.
template <class Node, class Index, int InitialSize = 4096, int GrowthStep = 1024>
class PooledAllocator
{
public:
    static constexpr Index NullIndex = static_cast<Index>(-1);
    static constexpr int MaxNodes = std::numeric_limits<Index>::max();

    PooledAllocator(int initial = InitialSize, int growth = GrowthStep)
        : mArray(nullptr), mTotalSize(0), mFreeHead(NullIndex), mGrowth(growth), mAllocated(0)
    {
        if (mArray)
            UException::Assert("!mArray", "", __FILE__, __LINE__);
        if (initial > MaxNodes)
            initial = MaxNodes;
        mArray = new (std::nothrow) Node[initial];
        if (mArray == nullptr)
        {
            UException::Assert("mArray", "", __FILE__, __LINE__);
            return;
        }
        mTotalSize = initial;
        InitMemory(mArray, initial, 0);
        mFreeHead = 0;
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
            UException::Assert("false", "node pool exhausted, growing", __FILE__, __LINE__);
            if (!AdjustSize())
                return NullIndex;
        }
        Index index = mFreeHead;
        mFreeHead = mArray[index].next;
        ++mAllocated;
        PooledAllocatorDebuger::SetAllocedCount(mAllocated);
        return index;
    }

    void Free(Index index)
    {
        if (!(index >= 0 && index < mTotalSize))
        {
            UException::Assert("(addr>=0 && addr<mTotalSize)", "", __FILE__, __LINE__);
            return;
        }
        mArray[index].next = mFreeHead;
        mFreeHead = index;
        --mAllocated;
        PooledAllocatorDebuger::SetAllocedCount(mAllocated);
    }

    // The node at an index. The reference is valid until the next Alloc,
    // which may move the array.
    Node& GetData(Index index)
    {
        if (!(index >= 0 && index < mTotalSize))
        {
            UException::Assert("(addr>=0 && addr<mTotalSize)", "", __FILE__, __LINE__);
            static Node scratch{};
            scratch = Node{};
            return scratch;
        }
        return mArray[index];
    }

    int TotalSize() const { return mTotalSize; }
    int AllocatedCount() const { return mAllocated; }

protected:
    // Chains nodes base .. base + count - 1 as free, in index order, the last
    // one ending the chain.
    void InitMemory(Node* array, int count, int base)
    {
        if (!(count > 0))
        {
            UException::Assert("mem_num>0", "", __FILE__, __LINE__);
            return;
        }
        if (!(base >= 0))
        {
            UException::Assert("base_index>=0", "", __FILE__, __LINE__);
            return;
        }
        for (int i = base; i < base + count - 1; ++i)
            array[i].next = static_cast<Index>(i + 1);
        array[base + count - 1].next = NullIndex;
    }

    bool AdjustSize()
    {
        int newSize = mTotalSize + mGrowth;
        if (newSize > MaxNodes)
            newSize = MaxNodes;
        if (newSize <= mTotalSize || mGrowth <= 0)
        {
            UException::Assert("p", "node pool is at its index limit", __FILE__, __LINE__);
            return false;
        }
        Node* p = new (std::nothrow) Node[newSize];
        if (p == nullptr)
        {
            UException::Assert("p", "", __FILE__, __LINE__);
            return false;
        }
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
    Node* mArray;
    int mTotalSize;
    Index mFreeHead;
    int mGrowth;
    int mAllocated;
};
