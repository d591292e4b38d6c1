#pragma once

#include "UException.h"

#include <cstring>
#include <new>
#include <type_traits>

// Growable arrays of plain values. A container starts with room for `size`
// entries and grows by `delta` entries when a push or insert finds it full;
// with a delta of 0 it never grows and refuses the entry instead (reported,
// and nothing is written past the storage).

template <class T>
class UVectContainer
{
    static_assert(std::is_trivially_copyable_v<T>, "the containers copy their entries as bytes");

public:
    UVectContainer(int size, int delta) : Size(size > 0 ? size : 0), Delta(delta > 0 ? delta : 0)
    {
        Pdata = Size > 0 ? new (std::nothrow) T[Size] : nullptr;
        ZUF_ASSERT(0 != Pdata || Size == 0);
        if (Pdata == nullptr)
            Size = 0;
    }
    UVectContainer(const UVectContainer&) = delete;
    UVectContainer& operator=(const UVectContainer&) = delete;
    virtual ~UVectContainer() { delete[] Pdata; }

    int GetCount() const { return Count; }
    int GetSize() const { return Size; }
    virtual bool IsEmpty() const { return Count == 0; }
    virtual bool IsFull() const { return Count >= Size; }
    void RemoveAll() { Count = 0; }

    // Room for Delta more entries; false (and reported) when the container
    // may not grow or the memory is not there.
    virtual bool Grow()
    {
        ZUF_ASSERT(Delta > 0);
        if (Delta <= 0)
            return false;
        T* newPdata = new (std::nothrow) T[static_cast<size_t>(Size) + static_cast<size_t>(Delta)];
        ZUF_ASSERT(0 != newPdata);
        if (newPdata == nullptr)
            return false;
        if (Count > 0)
            std::memcpy(newPdata, Pdata, sizeof(T) * static_cast<size_t>(Count));
        delete[] Pdata;
        Pdata = newPdata;
        Size += Delta;
        return true;
    }

protected:
    // Makes room for one more entry: true when there is a free slot.
    bool Reserve()
    {
        if (!IsFull())
            return true;
        if (Delta > 0 && Grow())
            return true;
        const int i = Count;
        ZUF_ASSERT(i >= 0 && i < Size);
        return false;
    }

    T* Pdata = nullptr;
    int Size = 0;
    int Count = 0;
    int Delta = 0;
};

template <class T>
class UArray : public UVectContainer<T>
{
public:
    using UVectContainer<T>::UVectContainer;

    // Removes the entry at index; later entries move down.
    virtual bool RemoveAt(int index)
    {
        if (index < 0 || index >= this->Count)
            return false;
        std::memmove(this->Pdata + index, this->Pdata + index + 1,
                     sizeof(T) * static_cast<size_t>(this->Count - index - 1));
        --this->Count;
        return true;
    }

    // Inserts before index (index == count appends); later entries move up.
    virtual bool InsertAt(int index, const T& value)
    {
        if (index < 0 || index > this->Count || !this->Reserve())
            return false;
        std::memmove(this->Pdata + index + 1, this->Pdata + index, sizeof(T) * static_cast<size_t>(this->Count - index));
        this->Pdata[index] = value;
        ++this->Count;
        return true;
    }

    const T& operator[](int index) const { return this->Pdata[index]; }
};

template <class T>
class UStack : public UArray<T>
{
public:
    using UArray<T>::UArray;

    // The top entry into out; false when the stack is empty.
    virtual bool Peek(T& out) const
    {
        if (this->Count == 0)
            return false;
        out = this->Pdata[this->Count - 1];
        return true;
    }

    // False when the stack is full and may not grow: the entry is dropped.
    virtual bool Push(const T& value)
    {
        if (!this->Reserve())
            return false;
        this->Pdata[this->Count++] = value;
        return true;
    }

    // Drops the top entry; false when the stack is empty.
    virtual bool Pop()
    {
        if (this->Count == 0)
            return false;
        --this->Count;
        return true;
    }

    // The top entry into out and drops it; false when the stack is empty.
    bool Pop(T& out) { return Peek(out) && Pop(); }
};
