#pragma once

// The play clock of the frame-sequence tests: it stands still unless told.

#include "BoundedWait.h"
#include "UImageSetPlayClock.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace surfacetest
{
// A play clock in milliseconds that stands still unless told: every sleep
// is noted and holds the play thread until the test lets it go on, and each
// reading after a frame was loaded may cost some milliseconds.
class HeldPlayClock : public UImageSetPlayClock
{
public:
    HeldPlayClock() { UImageSetPlayClock::Install(this); }
    ~HeldPlayClock() override { UImageSetPlayClock::Install(nullptr); }

    int64_t Counter() override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Readings alternate: before a frame, then after it.
        if ((m_nReadings++ % 2) == 1)
            m_nNow += loadCostMs;
        return m_nNow;
    }
    int64_t Frequency() override { return 1000; }
    void Sleep(int ms) override
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Sleeps.push_back(ms);
        m_Changed.notify_all();
        const size_t mine = m_Sleeps.size();
        m_Changed.wait(lock, [&] { return m_nReleased >= mine || m_bQuit; });
        m_nNow += ms;
    }

    // Waits until the thread sleeps for the n-th time.
    void WaitForSleep(size_t n)
    {
        synctest::WaitUntil(
            [&] {
                std::lock_guard<std::mutex> lock(m_Mutex);
                return m_Sleeps.size() >= n;
            },
            "the play thread sleeps");
    }
    void ReleaseOne()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_nReleased;
        m_Changed.notify_all();
    }
    void Quit()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bQuit = true;
        m_Changed.notify_all();
    }
    std::vector<int> Sleeps()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Sleeps;
    }

    int loadCostMs = 0;

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int64_t m_nNow = 0;
    int m_nReadings = 0;
    std::vector<int> m_Sleeps;
    size_t m_nReleased = 0;
    bool m_bQuit = false;
};
} // namespace surfacetest
