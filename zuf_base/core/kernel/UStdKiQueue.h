#pragma once

#include "UStandardKio.h"
#include "ZufBaseExport.h"

// A further process-wide input queue of 512 slots (511 records) with no
// announcement. No lock: producer and consumer are the main task.
class ZUF_BASE_EXPORT UStdKiQueue
{
public:
    UStdKiQueue() = delete;

    // Stores the record when there is room; a full queue drops it.
    static void PutKiNoMsg(const UStandardKio* ki_p);
    // Takes the oldest record; false when the queue is empty.
    static bool GetKi(UStandardKio* ki_p);
    static void Clear();
};
