// The second process of the shared display buffer's tests: connects to the
// buffer and runs one scenario, named by the first argument, printing what
// it saw as "key=value" lines on its standard output. Scenarios that leave
// the buffer for the parent to read print "ready" and stay connected until
// their standard input ends.

#include "UDisplayShareMemroyMng.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <semaphore.h>
#include <string>
#include <vector>

namespace
{
void WaitForParent()
{
    std::printf("ready\n");
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof(line), stdin) != nullptr)
    {
    }
}

// Whether a wait on the semaphore, opened beside the manager, passes within
// 200 ms.
bool SemaPassesWithin200ms()
{
    sem_t* sem = sem_open(UDisplayShareMemroyMng::kSemaName, 0);
    if (sem == SEM_FAILED)
        return false;
    timespec deadline = {};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_nsec += 200 * 1000 * 1000;
    if (deadline.tv_nsec >= 1000000000L)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    int rc;
    while ((rc = sem_timedwait(sem, &deadline)) != 0 && errno == EINTR)
    {
    }
    sem_close(sem);
    return rc == 0;
}

void PrintRect(const char* key, const RECT& r)
{
    std::printf("%s=%d,%d,%d,%d\n", key, r.left, r.top, r.right, r.bottom);
}
} // namespace

int main(int argc, char** argv)
{
    const std::string scenario = argc > 1 ? argv[1] : "";
    UDisplayShareMemroyMng* mng = UDisplayShareMemroyMng::Instance();
    std::printf("mapped=%d\n", mng->GetMemroy(0) != nullptr ? 1 : 0);

    if (scenario == "write")
    {
        // A recognisable picture for the next process to clear.
        int* pixels = mng->GetMemroy(0);
        if (pixels != nullptr)
            for (int i = 0; i < 1000; ++i)
                pixels[i] = 0x5A5A0000 + i;
        mng->SetDirty(7);
        mng->SetCanUse(true);
        WaitForParent();
    }
    else if (scenario == "connect")
        WaitForParent();
    else if (scenario == "sema")
    {
        mng->ReleaseSema();
        mng->ReleaseSema();
        sem_t* sem = sem_open(UDisplayShareMemroyMng::kSemaName, 0);
        int value = -1;
        if (sem != SEM_FAILED)
        {
            sem_getvalue(sem, &value);
            sem_close(sem);
        }
        std::printf("count=%d\n", value);
        mng->WaitSema();
        std::printf("first=passed\n");
        std::printf("second=%s\n", SemaPassesWithin200ms() ? "passed" : "blocked");
    }
    else if (scenario == "index")
    {
        RECT rect = {3, 4, 5, 6};
        const int two[4] = {1, 2, 3, 4};
        mng->CopyImageOnShareBuf(two, &rect);
        mng->SetDirty(9);
        std::printf("memory1=%s\n", mng->GetMemroy(1) == nullptr ? "null" : "set");
        std::printf("memoryminus1=%s\n", mng->GetMemroy(-1) == nullptr ? "null" : "set");
        PrintRect("rect0", mng->GetDirtyRect(0));
        PrintRect("rect1", mng->GetDirtyRect(1));
        std::printf("dirty5=%ld\n", mng->GetDirty(5));
        std::printf("dirty0=%ld\n", mng->GetDirty(0));
        mng->SetCanUse(true);
        std::printf("canuse=%d\n", mng->GetCanUse() ? 1 : 0);
    }
    else if (scenario == "copy")
    {
        std::vector<int> pixels(100 * 50);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<int>(i) + 1;
        RECT rect = {10, 20, 110, 70};
        mng->CopyImageOnShareBuf(pixels.data(), &rect);
        WaitForParent();
    }
    else if (scenario == "negative")
    {
        // Both sides negative, then one: neither may copy or publish.
        std::vector<int> pixels(16, 0x33);
        RECT first = {0, 0, 2, 2};
        mng->CopyImageOnShareBuf(pixels.data(), &first);
        std::vector<int> other(100 * 50, 0x77);
        RECT both = {110, 70, 10, 20};
        mng->CopyImageOnShareBuf(other.data(), &both);
        RECT one = {0, 70, 100, 20};
        mng->CopyImageOnShareBuf(other.data(), &one);
        WaitForParent();
    }
    else if (scenario == "cap")
    {
        // One row more than the buffer holds: the copy stops at its end and
        // the fields behind it keep their values.
        mng->SetDirty(0x1234567);
        mng->SetCanUse(true);
        std::vector<int> pixels(1920 * 1081, 0x44);
        RECT rect = {0, 0, 1920, 1081};
        mng->CopyImageOnShareBuf(pixels.data(), &rect);
        WaitForParent();
    }
    else if (scenario == "clear")
    {
        int* pixels = mng->GetMemroy(0);
        if (pixels != nullptr)
            pixels[0] = pixels[2073599] = 0x11;
        mng->SetDirty(3);
        mng->SetCanUse(true);
        mng->SetCoord(10, 20, 30, 40);
        mng->ClearBuf();
        WaitForParent();
    }
    else if (scenario == "lock")
    {
        std::printf("lock=%d\n", mng->Lock() ? 1 : 0);
        mng->Unlock();
        std::printf("relock=%d\n", mng->Lock() ? 1 : 0);
        mng->Unlock();
        // A stray Unlock must not leave the lock open to two holders.
        mng->Unlock();
        sem_t* sem = sem_open(UDisplayShareMemroyMng::kMutexName, 0);
        int value = -1;
        if (sem != SEM_FAILED)
        {
            sem_getvalue(sem, &value);
            sem_close(sem);
        }
        std::printf("mutexcount=%d\n", value);
    }
    else if (scenario == "holdlock")
    {
        std::printf("lock=%d\n", mng->Lock() ? 1 : 0);
        WaitForParent();
        mng->Unlock();
    }
    else
    {
        std::fprintf(stderr, "unknown scenario %s\n", scenario.c_str());
        return 2;
    }
    std::fflush(stdout);
    return 0;
}
