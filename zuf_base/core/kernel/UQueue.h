#pragma once

#include "UException.h"

#include <new>

// A fixed ring of Size slots that holds at most Size - 1 elements: one slot
// stays free so that "full" and "empty" differ without a counter. A put into
// a full ring is dropped; the caller asks IsFull first when that matters.
//
// Elements are copied in and out by value. The ring allocates nothing after
// construction, so posting into it is a copy into preallocated memory. A ring
// built with no slots (capacity 0 or below) is always both empty and full.
template <class T>
class UQueue
{
public:
    explicit UQueue(int capacity) : Size(capacity > 0 ? capacity : 0), Pdata(nullptr), mWrite(0), mRead(0)
    {
        if (Size > 0)
        {
            Pdata = new (std::nothrow) T[Size];
            if (Pdata == nullptr)
            {
                ZUF_ASSERT(0 != Pdata);
                Size = 0;
            }
        }
    }

    virtual ~UQueue() { delete[] Pdata; }

    UQueue(const UQueue&) = delete;
    UQueue& operator=(const UQueue&) = delete;

    // Copies the oldest element out and removes it; false when empty.
    virtual bool Get(T& out)
    {
        if (IsEmpty())
            return false;
        out = Pdata[mRead];
        mRead = (mRead + 1) % Size;
        return true;
    }

    virtual bool IsEmpty() const { return mWrite == mRead; }

    // Appends a copy; returns false (and stores nothing) when full.
    virtual bool Put(const T& item)
    {
        if (IsFull())
            return false;
        Pdata[mWrite] = item;
        mWrite = (mWrite + 1) % Size;
        return true;
    }

    virtual bool IsFull() const { return Size < 1 || Count() == Size - 1; }

    virtual void Clear()
    {
        mWrite = 0;
        mRead = 0;
    }

    // Puts a copy in front of the oldest element; false when full.
    virtual bool PutFront(const T& item)
    {
        if (IsFull())
            return false;
        mRead = (mRead == 0) ? Size - 1 : mRead - 1;
        Pdata[mRead] = item;
        return true;
    }

    // Copies the oldest element out without removing it; false when empty.
    virtual bool Peek(T& out) const
    {
        if (IsEmpty())
            return false;
        out = Pdata[mRead];
        return true;
    }

    // Copies out the slot at the write index (the next one to be written);
    // false when the ring is empty.
    virtual bool PeekWriteSlot(T& out) const
    {
        if (IsEmpty())
            return false;
        out = Pdata[mWrite];
        return true;
    }

    // Number of elements held.
    int Count() const
    {
        if (Size < 1)
            return 0;
        return mWrite >= mRead ? mWrite - mRead : mWrite - mRead + Size;
    }

    // Number of slots (one more than the elements it can hold).
    int Capacity() const { return Size; }

    // Slot i of the buffer (not the i-th element). An index outside the
    // buffer is reported and answered with a scratch element, never with
    // memory outside the ring.
    T& operator[](int i)
    {
        if (i < 0 || i >= Size)
        {
            ZUF_ASSERT(i >= 0 && i < Size);
            static T scratch{};
            scratch = T{};
            return scratch;
        }
        return Pdata[i];
    }

protected:
    int Size;
    T* Pdata;
    int mWrite;
    int mRead;
};
