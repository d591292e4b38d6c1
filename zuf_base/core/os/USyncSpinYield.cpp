#include "USyncSpinYield.h"

#include <sched.h>
#include <time.h>

extern "C" void USyncSpinYield(unsigned int count)
{
    if (count < 512)
        return;
    if (count < 1024)
    {
        sched_yield();
        return;
    }
    // A holder that keeps the lock this long is not going to release it within
    // a few cycles: give the processor away for a whole millisecond.
    struct timespec ts = {0, 1000000};
    while (nanosleep(&ts, &ts) != 0)
    {
    }
}
