#pragma once

#include "ZufBaseExport.h"

// A counting semaphore with a maximum count of 0x7FFFFFFF.
// Results: 0 on success, -1 otherwise (also TryWait on a count of 0);
// WaitForTime returns 0x7FFFFFFF on time-out.
class ZUF_BASE_EXPORT USemaphore
{
public:
    // Throws the C string "CreateSemaphore Failed." when the semaphore cannot
    // be made (an initial count above the maximum, or no memory).
    explicit USemaphore(unsigned int initialCount);
    ~USemaphore();

    USemaphore(const USemaphore&) = delete;
    USemaphore& operator=(const USemaphore&) = delete;

    int Wait();
    int TryWait();
    // Negative values and 0xFFFFFFFF wait without limit.
    int WaitForTime(long milliseconds);
    // Adds one; fails when the count is already at the maximum.
    int Release();

private:
    struct Holder;
    Holder* m_pHolder;
};
