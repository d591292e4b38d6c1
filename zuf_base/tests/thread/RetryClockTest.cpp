// The clock later tries are timed by: the steady clock, or, held still by a
// test, a clock that moves only when and as far as the test says; every
// watch hears each move while it lives.

#include "URetryClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
class RetryClockTest : public ::testing::Test
{
protected:
    void TearDown() override { URetryClock::RealForTests(); }
};

TEST_F(RetryClockTest, HeldStillItMovesOnlyAsFarAsItIsMoved)
{
    ASSERT_FALSE(URetryClock::Faked());
    const auto before = std::chrono::steady_clock::now();
    const URetryClock::TimePoint real = URetryClock::Now();
    EXPECT_GE(real, before);
    EXPECT_LE(real, std::chrono::steady_clock::now());

    URetryClock::FakeForTests();
    EXPECT_TRUE(URetryClock::Faked());
    const URetryClock::TimePoint still = URetryClock::Now();
    EXPECT_GE(still, real);
    EXPECT_EQ(URetryClock::Now(), still) << "it stands still";
    URetryClock::FakeForTests();
    EXPECT_EQ(URetryClock::Now(), still) << "held still again, it keeps its time";
    URetryClock::AdvanceForTests(1500);
    EXPECT_EQ(URetryClock::Now(), still + std::chrono::milliseconds(1500));
    URetryClock::AdvanceForTests(-20);
    URetryClock::AdvanceForTests(0);
    EXPECT_EQ(URetryClock::Now(), still + std::chrono::milliseconds(1500)) << "it never goes back";

    URetryClock::RealForTests();
    EXPECT_FALSE(URetryClock::Faked());
    URetryClock::AdvanceForTests(1000);
    // Read before the steady clock: the two arguments of a comparison are
    // read in either order.
    const URetryClock::TimePoint after = URetryClock::Now();
    EXPECT_LE(after, std::chrono::steady_clock::now()) << "the steady clock is not moved";
}

TEST_F(RetryClockTest, EachWatchHearsEveryMoveWhileItLives)
{
    std::vector<int> heard;
    {
        URetryClock::Watch first([&] { heard.push_back(1); });
        URetryClock::FakeForTests();
        {
            URetryClock::Watch second([&] { heard.push_back(2); });
            URetryClock::AdvanceForTests(10);
        }
        URetryClock::RealForTests();
    }
    URetryClock::FakeForTests();
    URetryClock::AdvanceForTests(10);
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2, 1}));
}

// A wait for a time of the clock held still ends once the clock is moved to
// the time, and never before: a move short of it wakes the waiter, which
// waits again; a time that has come ends the wait at once.
TEST_F(RetryClockTest, AWaitForATimeOfTheStillClockEndsOnlyOnceTheClockIsMovedThere)
{
    URetryClock::FakeForTests();
    std::mutex lock;
    std::condition_variable ready;
    URetryClock::Watch watch([&] {
        std::lock_guard<std::mutex> guard(lock);
        ready.notify_all();
    });
    const URetryClock::TimePoint due = URetryClock::Now() + std::chrono::seconds(2);
    int waits = 0;
    bool came = false;
    std::thread waiter([&] {
        std::unique_lock<std::mutex> held(lock);
        for (++waits; URetryClock::WaitUntil(ready, held, due); ++waits)
        {
        }
        came = true;
    });
    // The waiter holds the lock from its first look until its wait lets go
    // of it: once the lock is had here after its first look, it waits.
    const auto waitsSoFar = [&] {
        std::lock_guard<std::mutex> guard(lock);
        return waits;
    };
    while (waitsSoFar() < 1)
        std::this_thread::yield();
    URetryClock::AdvanceForTests(1999);
    while (waitsSoFar() < 2)
        std::this_thread::yield();
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_FALSE(came) << "woken short of its time, it waits again";
    }
    URetryClock::AdvanceForTests(1);
    waiter.join();
    EXPECT_TRUE(came);

    std::unique_lock<std::mutex> held(lock);
    EXPECT_FALSE(URetryClock::WaitUntil(ready, held, due)) << "a time that has come is not waited for";
    EXPECT_FALSE(URetryClock::WaitUntil(ready, held, URetryClock::Now() - std::chrono::hours(1)));
}
} // namespace
