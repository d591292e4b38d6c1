#pragma once

#include "UBitPtnDot.h"

#include <cstdint>

// The dots of a pattern in order, as a ring that grows by doubling, so that
// dots are added and removed cheaply at both ends. A request it cannot
// serve is reported and changes nothing.
class ZUF_GUI_EXPORT UBitPtnDotQueue
{
public:
    UBitPtnDotQueue();
    ~UBitPtnDotQueue();
    UBitPtnDotQueue(const UBitPtnDotQueue&) = delete;
    UBitPtnDotQueue& operator=(const UBitPtnDotQueue&) = delete;

    // Inline: a drawing pushes every dot it makes.
    void PushBack(const UBitPtnDot& dot)
    {
        if (mLength == mCapacity)
            Grow(mCapacity * 2);
        m_pElements[mTail] = dot;
        ++mStamp;
        mTail = mTail + 1 == mCapacity ? 0 : mTail + 1;
        ++mLength;
    }
    // PushBack(make(i)) for each i below n for which keep(i) holds, in
    // order: the ring's slots are written in turn while it has room, and
    // it grows where one of those pushes would grow it.
    template <typename Keep, typename Make>
    void PushBackEach(int n, Keep&& keep, Make&& make)
    {
        int i = 0;
        while (i < n)
        {
            UBitPtnDot* const slots = m_pElements;
            const int size = mCapacity;
            const int room = size - mLength;
            int tail = mTail;
            int pushed = 0;
            for (; i < n && pushed < room; ++i)
            {
                if (!keep(i))
                    continue;
                slots[tail] = make(i);
                tail = tail + 1 == size ? 0 : tail + 1;
                ++pushed;
            }
            mTail = tail;
            mLength += pushed;
            mStamp += static_cast<uint64_t>(pushed);
            // Full: the next kept dot, if any, grows the ring first.
            while (i < n && !keep(i))
                ++i;
            if (i < n)
                Grow(mCapacity * 2);
        }
    }
    void PushFront(const UBitPtnDot& dot);
    // More dots than the queue holds, or a negative count, are refused.
    void PopFront(int n);
    void PopBack(int n);
    // A reported index outside the queue gives a dot of its own slot 0 (or
    // a default dot for an empty queue), never memory outside the ring.
    // Inline: a pattern walk reads every dot.
    const UBitPtnDot& At(int index) const
    {
        if (index < 0 || index >= mLength)
            return OutsideAt(index);
        int slot = mHead + index;
        if (slot >= mCapacity)
            slot -= mCapacity;
        return m_pElements[slot];
    }
    // A writable dot counts as a change (see Stamp).
    UBitPtnDot& At(int index)
    {
        ++mStamp;
        return const_cast<UBitPtnDot&>(static_cast<const UBitPtnDotQueue&>(*this).At(index));
    }
    // The head slot and the slot before the tail, read without a length
    // check: an empty queue answers with whatever they hold.
    const UBitPtnDot& HeadSlot() const { return m_pElements[mHead]; }
    const UBitPtnDot& TailSlot() const { return m_pElements[mTail == 0 ? mCapacity - 1 : mTail - 1]; }
    // Keeps the array.
    void Clear();
    void Grow(int newSize);

    int Length() const { return mLength; }
    int Capacity() const { return mCapacity; }
    // Changes with every push, pop, clear and writable At of this queue, so
    // that what is derived from the dots can tell whether it still holds.
    uint64_t Stamp() const { return mStamp; }

private:
    bool CheckPop(int n) const;
    // At's report for an index outside the queue: slot 0.
    const UBitPtnDot& OutsideAt(int index) const;

    int mCapacity;
    int mHead = 0;
    int mTail = 0;
    UBitPtnDot* m_pElements;
    int mLength = 0;
    uint64_t mStamp = 0;
};
