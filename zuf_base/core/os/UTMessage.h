#pragma once

#include <cstdint>

class USemaphore;

// One item of a loop thread's message queues. A synchronous message carries
// the sender's semaphore, released once the message was handled, and the
// sender's flag that tells it the message was handled rather than dropped
// when the loop ended; both are null for posted messages.
struct UTMessage
{
    unsigned Message = 0;
    uint64_t WParam = 0;
    int64_t LParam = 0;
    USemaphore* pSemaphore = nullptr;
    bool* pHandled = nullptr;
};
