#pragma once

// A ring buffer: the elements live in one array of mCapacity slots, from
// slot mStart onwards, wrapping at the end. Appending at the tail of a full
// deque doubles the array and lays the elements out again from slot 0, in
// order. Copies are deep.

#include "UException.h"

#include <cstdint>
#include <utility>

template <typename T>
class UDeque
{
public:
    explicit UDeque(int32_t n_capacity = 16) : mCapacity(n_capacity > 0 ? n_capacity : 1)
    {
        mElements = new T[mCapacity];
    }
    UDeque(const UDeque& other) : mCapacity(other.mCapacity)
    {
        mElements = new T[mCapacity];
        CopyElements(other);
    }
    UDeque& operator=(const UDeque& other)
    {
        if (this != &other)
        {
            Clear();
            CopyElements(other);
        }
        return *this;
    }
    ~UDeque() { delete[] mElements; }

    int32_t GetLength() const { return mLength; }
    int32_t GetCapacity() const { return mCapacity; }
    bool IsEmpty() const { return mLength == 0; }

    void AddTail(const T& value)
    {
        if (mLength == mCapacity)
            Grow();
        mElements[Slot(mLength)] = value;
        ++mLength;
    }

    // Forgets every element; the array keeps its size.
    void Clear()
    {
        mStart = 0;
        mLength = 0;
    }

    // An index outside the elements is reported; the answer is then a spare
    // element, reset on every such access, so no element and no memory
    // outside the array is touched.
    T& operator[](int32_t index)
    {
        if (!(0 <= index && index < mLength))
        {
            UException::Assert("0<=index && index<mLength", "", __FILE__, __LINE__);
            mSpare = T();
            return mSpare;
        }
        return mElements[Slot(index)];
    }
    const T& operator[](int32_t index) const { return const_cast<UDeque&>(*this)[index]; }

private:
    int32_t Slot(int32_t index) const { return (mStart + index) % mCapacity; }

    void Grow()
    {
        const int32_t n_capacity = mCapacity * 2;
        T* p_elements = new T[n_capacity];
        for (int32_t i = 0; i < mLength; ++i)
            p_elements[i] = std::move(mElements[Slot(i)]);
        delete[] mElements;
        mElements = p_elements;
        mCapacity = n_capacity;
        mStart = 0;
    }

    void CopyElements(const UDeque& other)
    {
        for (int32_t i = 0; i < other.mLength; ++i)
            AddTail(other.mElements[other.Slot(i)]);
    }

    int32_t mCapacity;
    int32_t mStart = 0;
    int32_t mLength = 0;
    T* mElements = nullptr;
    T mSpare{};
};
