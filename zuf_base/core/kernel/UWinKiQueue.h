#pragma once

#include "UStandardKio.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The platform's raw input queue: a ring of 512 input records (at most 511
// queued) under a lock, filled from any thread (the GUI's device input) and
// drained on the main task and by the GUI's cursor thread, which takes the
// pointer movements out itself while the main task is busy. Every put
// triggers the key-input interrupt vector, wakes the message loop and
// notifies the cursor thread through its pipe.
class ZUF_BASE_EXPORT UWinKiQueue
{
public:
    UWinKiQueue() = delete;

    static constexpr int N = 512;

    // A test on a record's 64-bit value (see GetSpecKi).
    using SpecKiPredicate = bool (*)(long long value, void* context);

    static void PutKi(SKIOHead kind, long long value, short value16, unsigned char value8);

    // The main task's readers. Each record taken is also announced to the
    // cursor thread (0x10010D7 through its pipe, when there is one), so that
    // it stops counting the main task as busy.
    //
    // Takes the oldest record; false when the ring is empty.
    static bool GetKi(UStandardKio* ki_p);
    // Takes the oldest record only when it has the kind and, with a
    // predicate, the predicate accepts its value; otherwise takes nothing.
    static bool GetSpecKi(UStandardKio* ki_p, SKIOHead kind, SpecKiPredicate predicate, void* context);
    // The cursor thread's reader, which announces nothing. Takes the oldest
    // record of the kind wherever it sits; the records around it keep their
    // order.
    static bool GetFirstSpecKi(UStandardKio* ki_p, SKIOHead kind);

private:
    friend class UWinKiQueueTestAccess;

    static bool GetGesturePanKi(UStandardKio* ki_p, bool key);
    static int GetIOCount(SKIOHead kind);
    static bool RemoveKi(const UStandardKio* ki_p);

    // Removes the record at the read position and lowers its kind's count;
    // the caller holds the lock and has checked that the ring is not empty.
    static void TakeTail(UStandardKio* ki_p);
    static void LowerCount(SKIOHead kind);
};
