#pragma once

#include "PooledAllocator.h"
#include "UException.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UObject;

template <class T, class Index>
struct USafeLinkNode
{
    T element{};
    Index next = static_cast<Index>(-1);
    char valid = 0; // 1 while the element is in the list, 0 once removed during a walk
};

// A singly linked list whose nodes come from one shared pool per element
// type. It stays consistent while it is walked: a removal during a walk
// (mLock > 0) only marks the node invalid, and the walk that brings mLock
// back to 0 unlinks the dead nodes. Elements are pushed at the front.
//
// Main task only; mLock counts nested walks, it is not a thread lock.
template <class T, class Index = int16_t, class Pool = PooledAllocator<USafeLinkNode<T, Index>, Index>>
class USafeLinkList
{
public:
    static constexpr Index NullIndex = static_cast<Index>(-1);

    USafeLinkList() = default;

    ~USafeLinkList()
    {
        Pool& pool = Allocator();
        while (mHead != NullIndex)
        {
            Index next = pool.GetData(mHead).next;
            pool.Free(mHead);
            mHead = next;
        }
    }

    USafeLinkList(const USafeLinkList&) = delete;
    USafeLinkList& operator=(const USafeLinkList&) = delete;

    // False only when the pool cannot give a node any more.
    bool PushFront(const T& element)
    {
        Pool& pool = Allocator();
        Index index = pool.Alloc();
        if (index == NullIndex)
            return false;
        auto& node = pool.GetData(index);
        node.element = element;
        node.valid = 1;
        node.next = mHead;
        mHead = index;
        return true;
    }

    // Removes the first valid node holding element; false when there is none.
    bool Remove(const T& element)
    {
        Pool& pool = Allocator();
        Index prev = NullIndex;
        for (Index i = mHead; i != NullIndex; prev = i, i = pool.GetData(i).next)
        {
            auto& node = pool.GetData(i);
            if (!node.valid || !(node.element == element))
                continue;
            if (mLock != 0)
            {
                node.valid = 0;
                ++mDead;
            }
            else
            {
                Unlink(prev, i);
            }
            return true;
        }
        return false;
    }

    bool Empty() const { return mHead == NullIndex; }

    // The element at the head (valid or not); false when empty.
    bool Front(T& out) const
    {
        if (mHead == NullIndex)
            return false;
        out = Allocator().GetData(mHead).element;
        return true;
    }

    // Gives the head node back to the pool; only outside a walk.
    void PopFront()
    {
        ZUF_ASSERT(0 == mLock);
        if (mHead == NullIndex)
            return;
        Pool& pool = Allocator();
        Index next = pool.GetData(mHead).next;
        if (!pool.GetData(mHead).valid)
            --mDead;
        pool.Free(mHead);
        mHead = next;
    }

    // Calls fn(element) for every valid element from the head; fn returns
    // true to stop. fn may push, remove and walk again: the next index is
    // read before each call and removals are deferred until the walk ends.
    template <class Fn>
    void SafeForEach(Fn&& fn)
    {
        Pool& pool = Allocator();
        ++mLock;
        for (Index i = mHead; i != NullIndex;)
        {
            const auto& node = pool.GetData(i);
            Index next = node.next;
            if (node.valid)
            {
                T element = node.element;
                if (fn(element))
                    break;
            }
            i = next;
        }
        if (--mLock == 0 && mDead != 0)
            CleanUp();
    }

    int LockCount() const { return mLock; }
    int DeadCount() const { return mDead; }

    // The pool shared by every list of this element type.
    static Pool& Allocator()
    {
        // Never destroyed: lists of objects destroyed late in the process's
        // exit still give their nodes back.
        static Pool* const pool = new Pool();
        return *pool;
    }

protected:
    // Unlinks and frees every invalid node.
    void CleanUp()
    {
        Pool& pool = Allocator();
        Index prev = NullIndex;
        for (Index i = mHead; i != NullIndex;)
        {
            Index next = pool.GetData(i).next;
            if (!pool.GetData(i).valid)
                Unlink(prev, i);
            else
                prev = i;
            i = next;
        }
        mDead = 0;
    }

private:
    void Unlink(Index prev, Index i)
    {
        Pool& pool = Allocator();
        Index next = pool.GetData(i).next;
        if (prev == NullIndex)
            mHead = next;
        else
            pool.GetData(prev).next = next;
        pool.Free(i);
    }

    Index mHead = NullIndex;
    uint16_t mLock = 0;
    uint16_t mDead = 0;
};

// The two pools of the process, one for subscriber lists and one for the
// lists of subscribed message ids, live in the library so that every module
// shares them.
template <>
ZUF_BASE_EXPORT PooledAllocator<USafeLinkNode<UObject*, int16_t>, int16_t>& USafeLinkList<UObject*>::Allocator();
template <>
ZUF_BASE_EXPORT PooledAllocator<USafeLinkNode<int, int16_t>, int16_t>& USafeLinkList<int>::Allocator();
