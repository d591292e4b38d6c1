#pragma once

#include "UStandardKio.h"
#include "ZufBaseExport.h"

// The process-wide key input ("Ki") and output ("Ko") queues. The host puts
// keyboard, mouse and wheel records into the Ki queue on the main task and
// announces each put to the framework; the framework drains the queue on the
// same thread. Each queue has 512 slots and holds at most 511 records; a put
// into a full queue is dropped.
//
// No lock: producer and consumer are the main task.
class ZUF_BASE_EXPORT UKioQueue
{
public:
    UKioQueue() = delete;

    // Stores the record when there is room, then announces it in any case:
    // 0x1001088 (wParam 14, lParam = the record's address) to object
    // 0x100000E and 0x100104C to object 0x1000004, both synchronous.
    static void PutKi(SKIOHead kind, long long value, short value16, unsigned char value8);
    // Stores the record when there is room; no announcement.
    static void PutKiNoMsg(const UStandardKio* ki_p);
    // Takes the oldest Ki record; false when the queue is empty.
    static bool GetKi(UStandardKio* ki_p);

    static void PutKo(SKIOHead kind, long long value, short value16);

    // Empties the Ki and the Ko queue.
    static void Clear();

private:
    friend class UKioQueueTestAccess;

    static bool GetKo(UStandardKio* ko_p);
};
