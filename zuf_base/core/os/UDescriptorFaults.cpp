#include "UDescriptorFaults.h"

#include <dirent.h>
#include <sys/resource.h>

#include <atomic>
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

// The descriptors open now, the one that lists them left out.
rlim_t OpenDescriptors()
{
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr)
        return 0;
    rlim_t count = 0;
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_name[0] != '.')
            ++count;
    ::closedir(dir);
    return count > 0 ? count - 1 : 0;
}
} // namespace

void UDescriptorFaults::BeforeOpen(const char* place)
{
    if (!g_bArmed.load(std::memory_order_acquire) || place == nullptr)
        return;
    Lowerings& lowerings = TheLowerings();
    std::lock_guard<std::mutex> guard(lowerings.lock);
    const auto found = lowerings.pending.find(place);
    if (found == lowerings.pending.end())
        return;
    const rlim_t spare = static_cast<rlim_t>(found->second);
    lowerings.pending.erase(found);
    g_bArmed.store(!lowerings.pending.empty(), std::memory_order_release);
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    if (lowerings.original == 0)
        lowerings.original = limit.rlim_cur;
    limit.rlim_cur = OpenDescriptors() + spare;
    if (::setrlimit(RLIMIT_NOFILE, &limit) == 0)
        ++lowerings.lowered;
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
