#pragma once

#include "BoundedWait.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace vave_test
{
// Holds the conversion on its writing thread after chunk k is announced
// until chunk k is let through; a chunk not let through within the bound a
// correct program never reaches ends the process with a message.
class ConversionChunkHold
{
public:
    void Gate(const std::string& path)
    {
        const size_t slash = path.find_last_of('/');
        const int chunk = std::atoi(path.c_str() + (slash == std::string::npos ? 0 : slash + 1));
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_nReached = chunk;
        m_Condition.notify_all();
        if (!m_Condition.wait_for(lock, synctest::kMustHappen, [&] { return m_nThrough >= chunk; }))
        {
            std::fprintf(stderr, "FAILED: chunk %d was never let through\n", chunk);
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
    // Lets the conversion write on past chunk `chunk`.
    void LetThrough(int chunk)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_nThrough = chunk;
        m_Condition.notify_all();
    }

    // Until the conversion is held after chunk `chunk`: it is converted,
    // and the exam's listener has been told.
    void WaitUntilHeldAfter(int chunk)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (!m_Condition.wait_for(lock, synctest::kMustHappen, [&] { return m_nReached >= chunk; }))
        {
            std::fprintf(stderr, "FAILED: the conversion never reached chunk %d\n", chunk);
            std::fflush(stderr);
            std::_Exit(1);
        }
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    int m_nThrough = -1;
    int m_nReached = -1;
};
} // namespace vave_test
