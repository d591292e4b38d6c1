#pragma once

// Shared pieces of the thread tests: a gate a thread body waits at until the
// test opens it, and a log that several threads append to.

#include "BoundedWait.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class TestGate
{
public:
    // Blocks until Open; the wait is bounded so that a broken program ends
    // the test process instead of hanging it.
    void Pass()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        ++m_nWaiting;
        m_Cond.notify_all();
        if (!m_Cond.wait_for(lock, synctest::kMustHappen, [this] { return m_bOpen; }))
        {
            std::fprintf(stderr, "FAILED: a gate was never opened\n");
            std::_Exit(1);
        }
        --m_nWaiting;
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bOpen = true;
        m_Cond.notify_all();
    }
    // Waits until n threads wait at the gate.
    void AwaitWaiting(int n)
    {
        synctest::WaitUntil(
            [this, n] {
                std::lock_guard<std::mutex> lock(m_Mutex);
                return m_nWaiting >= n;
            },
            "threads at a gate");
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Cond;
    int m_nWaiting = 0;
    bool m_bOpen = false;
};

class SharedLog
{
public:
    void Add(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.push_back(entry);
    }
    std::vector<std::string> Entries()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries;
    }
    size_t Size()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries.size();
    }
    void AwaitSize(size_t n)
    {
        synctest::WaitUntil([this, n] { return Size() >= n; }, "log entries");
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Entries;
};
