#include "UPerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
std::atomic<int> g_nPerThreadFreed{0};

struct PerThreadCounted
{
    int value = 0;
    ~PerThreadCounted() { ++g_nPerThreadFreed; }
};

struct PerThreadMadeLast
{
    ~PerThreadMadeLast() { ++g_nPerThreadFreed; }
};

// Its destructor makes the thread's object of another type, as one that
// logs while it is freed may.
struct PerThreadMakesAnother
{
    ~PerThreadMakesAnother()
    {
        (void)UPerThread::Get<PerThreadMadeLast>();
        ++g_nPerThreadFreed;
    }
};
} // namespace

// Each thread has its own object, made on its first use and freed as the
// thread ends; the other threads' objects stay.
TEST(PerThreadTest, EachThreadsObjectIsItsOwnAndFreedAsItEnds)
{
    g_nPerThreadFreed = 0;
    PerThreadCounted& mine = UPerThread::Get<PerThreadCounted>();
    mine.value = 7;
    bool foundBefore = true;
    const PerThreadCounted* other = nullptr;
    bool sameAgain = false;
    std::thread([&] {
        foundBefore = UPerThread::Find<PerThreadCounted>() != nullptr;
        PerThreadCounted& its = UPerThread::Get<PerThreadCounted>();
        other = &its;
        its.value = its.value + 1;
        sameAgain = &UPerThread::Get<PerThreadCounted>() == other && other->value == 1;
    }).join();
    EXPECT_FALSE(foundBefore);
    EXPECT_TRUE(sameAgain);
    EXPECT_NE(other, &mine);
    EXPECT_EQ(g_nPerThreadFreed, 1);
    EXPECT_EQ(UPerThread::Find<PerThreadCounted>(), &mine);
    EXPECT_EQ(mine.value, 7);
}

// An object made while the thread's objects are freed is freed too.
TEST(PerThreadTest, AnObjectMadeWhileTheThreadsAreFreedIsFreedToo)
{
    g_nPerThreadFreed = 0;
    std::thread([] { (void)UPerThread::Get<PerThreadMakesAnother>(); }).join();
    EXPECT_EQ(g_nPerThreadFreed, 2);
}
