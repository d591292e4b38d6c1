// The end of a library thread as its owner sees it: QThread::wait returns
// while the thread still runs its per-thread clean-up (Qt lets go of the
// thread's own data there); the end watch returns only after that clean-up.
// A thread-local object whose destructor waits at a gate holds the thread
// before that clean-up until the test opens the gate.

#include "UThreadEndWatch.h"

#include <QThread>

#include <pthread.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace
{
std::mutex g_EndLock;
std::condition_variable g_EndGateChanged;
bool g_bEndGateOpen = false;
std::vector<std::string> g_EndEvents;

void RecordEnd(const std::string& event)
{
    std::lock_guard<std::mutex> lock(g_EndLock);
    g_EndEvents.push_back(event);
}

std::vector<std::string> EndEvents()
{
    std::lock_guard<std::mutex> lock(g_EndLock);
    return g_EndEvents;
}

void OpenEndGate()
{
    std::lock_guard<std::mutex> lock(g_EndLock);
    g_bEndGateOpen = true;
    g_EndGateChanged.notify_all();
}

// Runs among the thread's per-thread clean-up, as Qt's own does.
void RecordKeyCleanUp(void*)
{
    RecordEnd("clean-up");
}

// Made as the program starts, before the end watch's key, as Qt's key is
// made before any thread of the library runs.
pthread_key_t MakeCleanUpKey()
{
    pthread_key_t key{};
    if (::pthread_key_create(&key, &RecordKeyCleanUp) != 0)
        std::abort();
    return key;
}
const pthread_key_t g_CleanUpKey = MakeCleanUpKey();

// Destroyed after run has left and Qt has reported the thread finished,
// before the per-thread clean-up: waits there for the gate.
struct EndGateHolder
{
    ~EndGateHolder()
    {
        std::unique_lock<std::mutex> lock(g_EndLock);
        g_EndGateChanged.wait(lock, [] { return g_bEndGateOpen; });
    }
    void Touch() {}
};

class WatchedThread : public QThread
{
public:
    UThreadEndWatch watch;
    bool bReturnedOnItself = false;

protected:
    void run() override
    {
        watch.Arm();
        // The thread cannot wait for its own end: it is told so at once.
        watch.WaitForEnd();
        bReturnedOnItself = true;
        ::pthread_setspecific(g_CleanUpKey, this);
        static thread_local EndGateHolder t_Holder;
        t_Holder.Touch();
    }
};
} // namespace

TEST(ThreadEndWatchTest, ReturnsOnlyAfterTheThreadsCleanUpWhereQThreadWaitDoesNot)
{
    {
        std::lock_guard<std::mutex> lock(g_EndLock);
        g_bEndGateOpen = false;
        g_EndEvents.clear();
    }
    WatchedThread thread;
    thread.start();
    thread.wait();
    EXPECT_TRUE(thread.bReturnedOnItself);
    // The thread is finished for Qt, and its clean-up has not run yet.
    EXPECT_TRUE(thread.isFinished());
    EXPECT_EQ(EndEvents(), std::vector<std::string>{});
    OpenEndGate();
    thread.watch.WaitForEnd();
    EXPECT_EQ(EndEvents(), std::vector<std::string>{"clean-up"});
}
