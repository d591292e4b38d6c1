#include "UThreadStarts.h"

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace
{
struct Failures
{
    std::mutex lock;
    std::map<std::string, int> left;
};

// Never destroyed: threads may start while the process exits.
Failures& TheFailures()
{
    static Failures* failures = new Failures;
    return *failures;
}

// Whether any start is to fail: the common case reads only this.
std::atomic<bool> g_bArmed{false};

// True when this start at `place` is to fail; counts it.
bool TakeFailure(const char* place)
{
    if (!g_bArmed.load(std::memory_order_acquire) || place == nullptr)
        return false;
    Failures& failures = TheFailures();
    std::lock_guard<std::mutex> guard(failures.lock);
    const auto found = failures.left.find(place);
    if (found == failures.left.end())
        return false;
    if (--found->second == 0)
        failures.left.erase(found);
    g_bArmed.store(!failures.left.empty(), std::memory_order_release);
    return true;
}
} // namespace

void UThreadStarts::Check(const char* place)
{
    if (TakeFailure(place))
        throw std::system_error(EAGAIN, std::generic_category(), "no thread for " + std::string(place));
}

bool UThreadStarts::Allowed(const char* place)
{
    return !TakeFailure(place);
}

void UThreadStarts::FailNextForTests(const char* place, int count)
{
    if (count <= 0 || place == nullptr)
        return;
    Failures& failures = TheFailures();
    std::lock_guard<std::mutex> guard(failures.lock);
    failures.left[place] += count;
    g_bArmed.store(true, std::memory_order_release);
}

int UThreadStarts::FailingForTests(const char* place)
{
    if (place == nullptr)
        return 0;
    Failures& failures = TheFailures();
    std::lock_guard<std::mutex> guard(failures.lock);
    const auto found = failures.left.find(place);
    return found == failures.left.end() ? 0 : found->second;
}

void UThreadStarts::ClearForTests()
{
    Failures& failures = TheFailures();
    std::lock_guard<std::mutex> guard(failures.lock);
    failures.left.clear();
    g_bArmed.store(false, std::memory_order_release);
}
