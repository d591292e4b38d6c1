#include "UDescriptorFaults.h"

#include <dirent.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <map>
#include <mutex>
#include <string>

namespace
{
struct Lowerings
{
    std::mutex lock;
    // Spare descriptors by place, for the next open there.
    std::map<std::string, int> pending;
    // The soft limit before the first lowering; 0 while none is lowered.
    rlim_t original = 0;
    int lowered = 0;
};

// Never destroyed: opens are asked about while the process exits.
Lowerings& TheLowerings()
{
    static Lowerings* lowerings = new Lowerings;
    return *lowerings;
}

std::atomic<bool> g_bArmed{false};

// The soft limit under which exactly `spare` more descriptors can be opened
// now: the number of the (spare + 1)-th lowest that is free (a descriptor
// takes the lowest free number, and none at or above the limit).
rlim_t LimitLeaving(rlim_t spare)
{
    std::set<rlim_t> open;
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr)
        return 0;
    const rlim_t listing = static_cast<rlim_t>(::dirfd(dir));
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_name[0] != '.')
            open.insert(static_cast<rlim_t>(std::strtoull(entry->d_name, nullptr, 10)));
    ::closedir(dir);
    open.erase(listing);
    rlim_t number = 0;
    for (rlim_t free = 0;; ++number)
        if (open.count(number) == 0 && free++ == spare)
            return number;
}
} // namespace

bool UDescriptorFaults::BeforeOpen(const char* place)
{
    if (!g_bArmed.load(std::memory_order_acquire) || place == nullptr)
        return false;
    Lowerings& lowerings = TheLowerings();
    std::lock_guard<std::mutex> guard(lowerings.lock);
    const auto found = lowerings.pending.find(place);
    if (found == lowerings.pending.end())
        return false;
    const rlim_t spare = static_cast<rlim_t>(found->second);
    lowerings.pending.erase(found);
    g_bArmed.store(!lowerings.pending.empty(), std::memory_order_release);
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    if (lowerings.original == 0)
        lowerings.original = limit.rlim_cur;
    limit.rlim_cur = LimitLeaving(spare);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    ++lowerings.lowered;
    return true;
}

void UDescriptorFaults::LowerAtNextOpenForTests(const char* place, int spare)
{
    if (place == nullptr || spare < 0)
        return;
    Lowerings& lowerings = TheLowerings();
    std::lock_guard<std::mutex> guard(lowerings.lock);
    lowerings.pending[place] = spare;
    g_bArmed.store(true, std::memory_order_release);
}

void UDescriptorFaults::LiftForTests()
{
    Lowerings& lowerings = TheLowerings();
    std::lock_guard<std::mutex> guard(lowerings.lock);
    lowerings.pending.clear();
    g_bArmed.store(false, std::memory_order_release);
    struct rlimit limit = {};
    if (lowerings.original != 0 && ::getrlimit(RLIMIT_NOFILE, &limit) == 0)
    {
        limit.rlim_cur = lowerings.original;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    lowerings.original = 0;
}

int UDescriptorFaults::LoweredForTests()
{
    Lowerings& lowerings = TheLowerings();
    std::lock_guard<std::mutex> guard(lowerings.lock);
    return lowerings.lowered;
}
