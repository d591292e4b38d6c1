#pragma once

// One family of the C library's calls failing one call at a time, as the
// machine fails them, on the threads that join it only: the Nth call the
// joined threads make of any call of the family fails once with the errno
// asked, and every other call passes. A test runs its path once for each
// N = 1, 2, ... until a run makes fewer calls, so that each call of the
// path fails in turn.
//
// The calls are libfiu's POSIX wrappers (FailingCalls.h loads them) and
// calls the test program wraps itself (OwnCallFails) where libfiu has no
// wrapper (mkostemp, renameat2). A thread joins on itself (a callback the
// code under test runs on its own thread) and leaves on itself.

#include "FailingCalls.h"

#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace thread_call_faults
{
class Family;

namespace detail
{
inline Family*& Joined()
{
    thread_local Family* joined = nullptr;
    return joined;
}

int Decide(const char* name, int* failnum, void** failinfo, unsigned int* flags);
} // namespace detail

class Family
{
public:
    // `points`: libfiu's ("posix/io/net/recv") and the program's own
    // ("own/mkostemp"); `nth` counts from 1.
    Family(std::vector<std::string> points, int error, int nth)
        : m_Points(std::move(points)), m_nError(error), m_nNth(nth)
    {
        if (!failing_calls::Loaded())
            return;
        for (const std::string& point : m_Points)
        {
            if (point.rfind("own/", 0) == 0)
                continue;
            if (failing_calls::TheControl().enableExternal(point.c_str(), 1, nullptr, 0, &detail::Decide) != 0)
                return;
            m_Enabled.push_back(point);
        }
        m_bArmed = true;
    }

    ~Family()
    {
        for (const std::string& point : m_Enabled)
            failing_calls::TheControl().disable(point.c_str());
    }

    bool Armed() const { return m_bArmed; }

    // The calling thread's calls count from now on, until it leaves.
    void Join() { detail::Joined() = this; }
    void Leave()
    {
        if (detail::Joined() == this)
            detail::Joined() = nullptr;
    }

    // The calls of the family the joined threads made.
    int Counted() const { return m_nCounted.load(); }
    // The point of the call that failed; empty when the run made fewer
    // than N calls.
    std::string FailedPoint() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_strFailed;
    }

    // Whether this call at `point`, on a joined thread, is the one to fail.
    bool Fails(const std::string& point)
    {
        bool known = false;
        for (const std::string& mine : m_Points)
            known = known || mine == point;
        if (!known || ++m_nCounted != m_nNth)
            return false;
        // The failed call's stack, for the test's trace.
        void* frames[48];
        const int depth = ::backtrace(frames, 48);
        char** symbols = ::backtrace_symbols(frames, depth);
        std::lock_guard<std::mutex> lock(m_Lock);
        m_strFailed = point;
        for (int i = 0; symbols != nullptr && i < depth; ++i)
            m_strStack += std::string(symbols[i]) + "\n";
        ::free(symbols);
        return true;
    }

    int Error() const { return m_nError; }
    // The stack of the call that failed, a frame a line.
    std::string FailedStack() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_strStack;
    }

    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

private:
    std::vector<std::string> m_Points;
    std::vector<std::string> m_Enabled;
    int m_nError;
    int m_nNth;
    bool m_bArmed = false;
    std::atomic<int> m_nCounted{0};
    mutable std::mutex m_Lock;
    std::string m_strFailed;
    std::string m_strStack;
};

// libfiu asks at each call of an enabled point, on the thread that calls.
inline int detail::Decide(const char* name, int*, void** failinfo, unsigned int*)
{
    Family* family = Joined();
    if (family == nullptr || !family->Fails(name))
        return 0;
    *failinfo = reinterpret_cast<void*>(static_cast<std::intptr_t>(family->Error()));
    return 1;
}

// For the program's own wrappers: whether this call of `point`
// ("own/mkostemp") fails, and with which errno.
inline bool OwnCallFails(const char* point, int& error)
{
    Family* family = detail::Joined();
    if (family == nullptr || !family->Fails(point))
        return false;
    error = family->Error();
    return true;
}
} // namespace thread_call_faults
