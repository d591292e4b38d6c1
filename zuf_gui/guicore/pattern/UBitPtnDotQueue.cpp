/*
 * Moves the two ends of a ring array: mHead is the slot of the first dot, mTail the slot after the
 * last, and both wrap at mCapacity. The two coincide when the ring is empty and also when it is
 * full, so only mLength tells these states apart.
 */
#include "UBitPtnDotQueue.h"

#include "UException.h"

namespace
{
constexpr int kInitialCapacity = 64;
}

UBitPtnDotQueue::UBitPtnDotQueue() : mCapacity(kInitialCapacity), m_pElements(new UBitPtnDot[kInitialCapacity]) {}

UBitPtnDotQueue::~UBitPtnDotQueue()
{
    delete[] m_pElements;
}

void UBitPtnDotQueue::PushFront(const UBitPtnDot& dot)
{
    if (mLength == mCapacity)
        Grow(mCapacity * 2);
    mHead = mHead == 0 ? mCapacity - 1 : mHead - 1;
    m_pElements[mHead] = dot;
    ++mStamp;
    ++mLength;
}

bool UBitPtnDotQueue::CheckPop(int n) const
{
    // A negative count would move the ends outwards over slots that hold no
    // dots: refused like a count above the length.
    ZUF_ASSERT_MSG(n >= 0, "negative pop count");
    if (n > mLength)
        ZUF_ASSERT(false);
    return n >= 0 && n <= mLength;
}

void UBitPtnDotQueue::PopFront(int n)
{
    if (!CheckPop(n))
        return;
    // With 64 slots, head 62 and n 5, 67 % 64 puts the head at slot 3.
    mHead = (mHead + n) % mCapacity;
    mLength -= n;
    ++mStamp;
}

void UBitPtnDotQueue::PopBack(int n)
{
    if (!CheckPop(n))
        return;
    mTail -= n;
    if (mTail < 0)
        mTail += mCapacity;
    mLength -= n;
    ++mStamp;
}

const UBitPtnDot& UBitPtnDotQueue::OutsideAt(int index) const
{
    // clang-format off
    ZUF_ASSERT(0<=index && index<mLength);
    // clang-format on
    return m_pElements[0];
}

void UBitPtnDotQueue::Clear()
{
    mLength = 0;
    mHead = 0;
    mTail = 0;
    ++mStamp;
}

void UBitPtnDotQueue::Grow(int newsize)
{
    // clang-format off
    ZUF_ASSERT(newsize>mLength);
    // clang-format on
    if (newsize <= mLength)
        return;
    auto* elements = new UBitPtnDot[newsize];
    // At counts from the head, so the dots land unwrapped from slot 0 and the ends can be reset
    // below. The old array must live until this copy ends.
    for (int i = 0; i < mLength; ++i)
        elements[i] = At(i);
    delete[] m_pElements;
    m_pElements = elements;
    mCapacity = newsize;
    mHead = 0;
    mTail = mLength;
}
