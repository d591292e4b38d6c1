#pragma once

// Records the checks that the code under test reports through
// UException::Assert, and lets none reach the log. The assertion hook is
// process-wide: the scope starts and ends with no hook installed. Worker
// threads of the code under test may report at the same time; the list is
// read once they have finished.

#include "UException.h"

#include <mutex>
#include <string>
#include <vector>

class ScopedAssertRecorder
{
public:
    ScopedAssertRecorder()
    {
        Conditions().clear();
        UException().SetAssertHook(&Hook);
    }
    ~ScopedAssertRecorder()
    {
        UException().SetAssertHook(nullptr);
        Conditions().clear();
    }
    ScopedAssertRecorder(const ScopedAssertRecorder&) = delete;
    ScopedAssertRecorder& operator=(const ScopedAssertRecorder&) = delete;

    // The condition texts reported so far, in order.
    const std::vector<std::string>& Reported() const { return Conditions(); }
    size_t Count() const
    {
        std::lock_guard<std::mutex> lock(Lock());
        return Conditions().size();
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(Lock());
        Conditions().clear();
    }

private:
    static std::vector<std::string>& Conditions()
    {
        static std::vector<std::string> conditions;
        return conditions;
    }
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static bool Hook(const char* condition, const char*, const char*, int)
    {
        std::lock_guard<std::mutex> lock(Lock());
        Conditions().emplace_back(condition != nullptr ? condition : "");
        return false;
    }
};
