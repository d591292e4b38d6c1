#pragma once

#include "UQueue.h"

// A ring queue whose queued elements can be replaced in place and whose
// buffer can be made anew.
template <class T>
class UOperableQueue : public UQueue<T>
{
public:
    explicit UOperableQueue(int capacity) : UQueue<T>(capacity) {}

    // Replaces the first queued element (oldest first) equal to what; false
    // when none is queued.
    bool Replace(const T& what, const T& with)
    {
        const int n = this->Count();
        for (int i = 0; i < n; ++i)
        {
            T& slot = this->Pdata[(this->mRead + i) % this->Size];
            if (slot == what)
            {
                slot = with;
                return true;
            }
        }
        return false;
    }

    // Frees the buffer and allocates capacity empty slots, both indexes 0.
    void Recreate(int capacity)
    {
        delete[] this->Pdata;
        this->Pdata = nullptr;
        this->mRead = 0;
        this->mWrite = 0;
        this->Size = capacity > 0 ? capacity : 0;
        if (this->Size > 0)
        {
            this->Pdata = new (std::nothrow) T[this->Size];
            if (this->Pdata == nullptr)
            {
                ZUF_ASSERT(0 != this->Pdata);
                this->Size = 0;
            }
        }
    }
};
