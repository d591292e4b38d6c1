#include "UPosixWait.h"

#include <thread>

namespace UOperationSystem::PosixWait
{
void Sleep(int64_t span)
{
    if (span == 0)
    {
        std::this_thread::yield();
        return;
    }
    if (span == Forever)
    {
        // A thread that asked to sleep without limit never wakes up; it
        // waits on a condition nobody signals rather than spinning.
        std::mutex m;
        std::condition_variable cv;
        std::unique_lock<std::mutex> lock(m);
        for (;;)
            cv.wait(lock);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(span));
}
} // namespace UOperationSystem::PosixWait
