#pragma once

// Calls of the C library that fail as the machine makes them fail (a read
// meeting EIO, an open meeting EMFILE, a mapping ENOMEM), for the tests of
// what a caller makes of such a failure. The calls are libfiu's POSIX
// wrappers (Debian's libfiu0 and fiu-utils), which lie in front of the C
// library once its two preload libraries are loaded: a test program that
// uses this header runs itself again under them when it was started
// without (ReRunUnderTheWrappers, from a static object of the program).
//
// A failure is armed for the calling thread only, so that the test's own
// reads (of its logs, its fixtures) and the other threads of the process go
// on as before, and it ends as its FailingCall goes.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace failing_calls
{
inline const char* const kRunPreload = "/usr/lib/fiu/fiu_run_preload.so";
inline const char* const kPosixPreload = "/usr/lib/fiu/fiu_posix_preload.so";

// libfiu's control calls, found in the preloaded libraries (the test
// program links none of them).
struct Control
{
    using External = int(const char* name, int* failnum, void** failinfo, unsigned int* flags);
    int (*enableExternal)(const char*, int, void*, unsigned int, External*) = nullptr;
    int (*disable)(const char*) = nullptr;
};

inline const Control& TheControl()
{
    static const Control control = [] {
        Control found;
        found.enableExternal = reinterpret_cast<decltype(found.enableExternal)>(
            ::dlsym(RTLD_DEFAULT, "fiu_enable_external"));
        found.disable = reinterpret_cast<decltype(found.disable)>(::dlsym(RTLD_DEFAULT, "fiu_disable"));
        return found;
    }();
    return control;
}

// Whether the wrappers lie in front of the C library in this process.
inline bool Loaded()
{
    return TheControl().enableExternal != nullptr && TheControl().disable != nullptr &&
           ::dlsym(RTLD_DEFAULT, "fiu_fail") != nullptr;
}

// Runs the program again with the wrappers preloaded, when they are not
// loaded yet and the program was not run again already; returns where it
// cannot (the program then finds Loaded() false and its tests fail).
inline void ReRunUnderTheWrappers()
{
    if (Loaded() || std::getenv("FAILING_CALLS_RERUN") != nullptr)
        return;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    for (std::size_t at = 0; at < all.size();)
    {
        const std::size_t end = all.find('\0', at);
        words.push_back(all.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? all.size() : end + 1;
    }
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::string preload = std::string(kRunPreload) + ":" + kPosixPreload;
    if (const char* before = std::getenv("LD_PRELOAD"); before != nullptr && before[0] != '\0')
        preload += std::string(":") + before;
    ::setenv("LD_PRELOAD", preload.c_str(), 1);
    ::setenv("FAILING_CALLS_RERUN", "1", 1);
    ::execv("/proc/self/exe", argv.data());
}

class FailingCall;

namespace detail
{
// The failures armed in this thread, innermost last.
inline std::vector<FailingCall*>& Armed()
{
    thread_local std::vector<FailingCall*> armed;
    return armed;
}

inline std::mutex& PointsLock()
{
    static std::mutex lock;
    return lock;
}

// How many failures of all threads each point has armed.
inline std::vector<std::pair<std::string, int>>& Points()
{
    static std::vector<std::pair<std::string, int>> points;
    return points;
}

int Decide(const char* name, int* failnum, void** failinfo, unsigned int* flags);
} // namespace detail

// From its making until it goes, the calls of this thread at libfiu's point
// `point` ("posix/io/rw/pread", "posix/io/oc/open", "posix/mm/mmap") fail
// with `error`, once `pass` of them have gone through. Armed() is false
// where the wrappers are not loaded.
class FailingCall
{
public:
    FailingCall(const char* point, int error, int pass = 0) : m_strPoint(point), m_nError(error), m_nPass(pass)
    {
        if (!Loaded())
            return;
        {
            std::lock_guard<std::mutex> guard(detail::PointsLock());
            auto& points = detail::Points();
            auto it = points.begin();
            while (it != points.end() && it->first != m_strPoint)
                ++it;
            if (it == points.end())
            {
                if (TheControl().enableExternal(point, 1, nullptr, 0, &detail::Decide) != 0)
                    return;
                points.emplace_back(m_strPoint, 0);
                it = points.end() - 1;
            }
            ++it->second;
        }
        detail::Armed().push_back(this);
        m_bArmed = true;
    }

    ~FailingCall()
    {
        if (!m_bArmed)
            return;
        auto& armed = detail::Armed();
        for (auto it = armed.begin(); it != armed.end(); ++it)
            if (*it == this)
            {
                armed.erase(it);
                break;
            }
        std::lock_guard<std::mutex> guard(detail::PointsLock());
        auto& points = detail::Points();
        for (auto it = points.begin(); it != points.end(); ++it)
            if (it->first == m_strPoint && --it->second == 0)
            {
                TheControl().disable(m_strPoint.c_str());
                points.erase(it);
                break;
            }
    }

    bool Armed() const { return m_bArmed; }
    // Calls that met the failure, and calls that went through before it.
    int Failed() const { return m_nFailed; }
    int Passed() const { return m_nPassed; }

    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;

private:
    friend int detail::Decide(const char*, int*, void**, unsigned int*);

    std::string m_strPoint;
    int m_nError;
    int m_nPass;
    int m_nPassed = 0;
    int m_nFailed = 0;
    bool m_bArmed = false;
};

// libfiu asks at every call of an enabled point, in the thread that calls:
// only a failure armed in that thread fails it.
inline int detail::Decide(const char* name, int*, void** failinfo, unsigned int*)
{
    auto& armed = Armed();
    for (auto it = armed.rbegin(); it != armed.rend(); ++it)
    {
        FailingCall& call = **it;
        if (call.m_strPoint != name)
            continue;
        if (call.m_nPassed < call.m_nPass)
        {
            ++call.m_nPassed;
            return 0;
        }
        ++call.m_nFailed;
        *failinfo = reinterpret_cast<void*>(static_cast<std::intptr_t>(call.m_nError));
        return 1;
    }
    return 0;
}
} // namespace failing_calls
