/*
 * Answers whether a try at a named place is to fail, from two sources: a decider function, asked
 * first, and a table of failures left per name. The table is read and changed only under its
 * mutex. The atomic flag tells whether the table has entries, so a try with nothing planned takes
 * no mutex.
 */
#include "UResourceFaults.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace
{
struct Failures
{
    std::mutex lock;
    std::map<std::string, int> left;
};

// Never destroyed: places are asked while the process exits.
Failures& TheFailures()
{
    static Failures* failures = new Failures;
    return *failures;
}

// Whether any try is to fail: the common case reads only this.
std::atomic<bool> g_bArmed{false};
// A test's decision for every try, besides the counts of FailNextForTests.
std::atomic<UResourceFaults::Decider> g_Decider{nullptr};
} // namespace

bool UResourceFaults::Fails(const char* place)
{
    if (place == nullptr)
        return false;
    // A yes from the decider returns before the table is reached, so it uses up no planned
    // failure.
    if (const Decider decider = g_Decider.load(std::memory_order_acquire); decider != nullptr && decider(place))
        return true;
    if (!g_bArmed.load(std::memory_order_acquire))
        return false;
    Failures& failures = TheFailures();
    std::lock_guard<std::mutex> guard(failures.lock);
    const auto found = failures.left.find(place);
    if (found == failures.left.end())
        return false;
    // From a count of 2, one try leaves 1 and the next removes the entry.
    if (--found->second == 0)
        failures.left.erase(found);
    // Stored while the mutex is held, so it cannot overwrite the true of a concurrent
    // FailNextForTests.
    g_bArmed.store(!failures.left.empty(), std::memory_order_release);
    return true;
}

void UResourceFaults::FailNextForTests(const char* place, int count)
{
    if (count <= 0 || place == nullptr)
        return;
    Failures& failures = TheFailures();
    std::lock_guard<std::mutex> guard(failures.lock);
    // A new name starts at 0, so calls add up: 2 and then 3 give 5.
    failures.left[place] += count;
    g_bArmed.store(true, std::memory_order_release);
}

int UResourceFaults::FailingForTests(const char* place)
{
    if (place == nullptr)
        return 0;
    Failures& failures = TheFailures();
    std::lock_guard<std::mutex> guard(failures.lock);
    const auto found = failures.left.find(place);
    return found == failures.left.end() ? 0 : found->second;
}

void UResourceFaults::ClearForTests()
{
    Failures& failures = TheFailures();
    std::lock_guard<std::mutex> guard(failures.lock);
    failures.left.clear();
    g_bArmed.store(false, std::memory_order_release);
}

void UResourceFaults::DecideForTests(Decider decider)
{
    g_Decider.store(decider, std::memory_order_release);
}
