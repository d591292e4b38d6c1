#include "UPCInformation.h"

#include "USystemFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cpuid.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/sysinfo.h>
#include <unistd.h>
#include <vector>

namespace
{
const char* const kConstructionFailure = "UPCInformation::UPCInformation GetProcAddress Failed";

const char* const kProcStat = "/proc/stat";
const char* const kCpuInfo = "/proc/cpuinfo";
const char* const kMaxFrequency = "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"; // kHz
const char* const kOwnIo = "/proc/self/io";
const char* const kOwnMaps = "/proc/self/maps";

// The top of a 64-bit process's user address space (47-bit addresses);
// mappings above it (the vsyscall page) are the kernel's.
const uint64_t kUserSpaceTop = uint64_t{1} << 47;

const uint64_t kHundredNsPerSecond = 10'000'000;

// CPUID leaf 1 feature bits.
const unsigned kEcxSse42 = 1u << 20;
const unsigned kEcxSse41 = 1u << 19;
const unsigned kEcxSsse3 = 1u << 9;
const unsigned kEcxSse3 = 1u << 0;
const unsigned kEdxSse2 = 1u << 26;
const unsigned kEdxSse = 1u << 25;

std::atomic<UPCInformation*> g_pInstance{nullptr};
std::mutex g_InstanceLock;

// Deletes the instance when the process ends.
struct InstanceOwner
{
    ~InstanceOwner() { delete g_pInstance.exchange(nullptr); }
} g_InstanceOwner;

// UpdateCpuUsage keeps its previous sums process-wide, not in the object.
uint64_t g_nPrevIdleSum = 0;
uint64_t g_nPrevBusySum = 0;

uint32_t SaturateTo32(uint64_t value)
{
    return value > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                         : static_cast<uint32_t>(value);
}

// A whole unsigned decimal number, nothing else but blanks around it.
bool ParseUnsigned(const std::string& text, uint64_t& value)
{
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    if (*begin < '0' || *begin > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(begin, &end, 10);
    if (errno != 0)
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\n')
        ++end;
    return *end == '\0';
}

struct ProcessorTimes
{
    unsigned number;
    uint64_t idle; // 100 ns units
    uint64_t busy; // kernel plus user time, idle included, 100 ns units
};

// The per-processor lines of /proc/stat ("cpuN user nice system idle
// iowait irq softirq steal ..."), in clock ticks. Waiting for I/O counts as
// idle. Guest time is left out: the kernel counts it in user time already.
// False when the file cannot be read, holds no processor line or a
// processor line is damaged.
bool ReadProcessorTimes(std::vector<ProcessorTimes>& records)
{
    records.clear();
    std::string text;
    if (!USystemFiles::ReadText(kProcStat, text))
        return false;
    long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0)
        ticksPerSecond = 100;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.compare(0, 3, "cpu") != 0 || line.size() < 4 || line[3] < '0' || line[3] > '9')
            continue;
        std::istringstream fields(line.substr(3));
        ProcessorTimes record{};
        if (!(fields >> record.number))
            return false;
        uint64_t values[8] = {};
        int count = 0;
        std::string field;
        while (count < 8 && fields >> field)
            if (!ParseUnsigned(field, values[count++]))
                return false;
        if (count < 4)
            return false;
        uint64_t total = 0;
        for (int i = 0; i < count; ++i)
            total += values[i];
        const uint64_t idle = values[3] + values[4];
        const uint64_t scale = kHundredNsPerSecond / static_cast<uint64_t>(ticksPerSecond);
        record.idle = idle * scale;
        record.busy = total * scale;
        records.push_back(record);
    }
    return !records.empty();
}

const ProcessorTimes* FindProcessor(const std::vector<ProcessorTimes>& records, unsigned number)
{
    for (const auto& r : records)
        if (r.number == number)
            return &r;
    return nullptr;
}

// Load in whole percent between two readings; counters that went back count
// as no time passed.
uint64_t LoadPercent(const ProcessorTimes& now, uint64_t prevIdle, uint64_t prevBusy)
{
    const uint64_t busy = now.busy > prevBusy ? now.busy - prevBusy : 0;
    const uint64_t idle = std::min(now.idle > prevIdle ? now.idle - prevIdle : 0, busy);
    return busy == 0 ? 0 : (busy - idle) * 100 / busy;
}

// The value after the colon of the first line that starts with `key`.
bool FindKeyedValue(const std::string& text, const std::string& key, std::string& value)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            return false;
        value = line.substr(colon + 1);
        return true;
    }
    return false;
}

uint32_t ReadFrequencyMHz()
{
    std::string text;
    uint64_t kHz = 0;
    if (USystemFiles::ReadText(kMaxFrequency, text) && ParseUnsigned(text, kHz) && kHz >= 1000)
        return SaturateTo32(kHz / 1000);
    std::string mhz;
    if (!USystemFiles::ReadText(kCpuInfo, text) || !FindKeyedValue(text, "cpu MHz", mhz))
        return 0;
    char* end = nullptr;
    const double value = std::strtod(mhz.c_str(), &end);
    if (end == mhz.c_str() || !(value >= 1.0) || value > 4.0e9)
        return 0;
    return static_cast<uint32_t>(value);
}

// One line of a process's map.
struct Mapping
{
    uint64_t start;
    uint64_t end;
    uint32_t protection;
    unsigned long device;
    uint64_t inode;
    std::string path;

    bool NoAccess() const { return (protection & (VMQ_PROT_READ | VMQ_PROT_WRITE | VMQ_PROT_EXEC)) == 0; }
    bool FileBacked() const { return inode != 0; }
    // Adjacent mappings of one object form one allocation.
    bool SameAllocation(const Mapping& next) const
    {
        return end == next.start && device == next.device && inode == next.inode && path == next.path;
    }
};

// The user-space mappings of the process, in address order. False when the
// map cannot be read or a line is damaged or out of order.
bool ReadMappings(pid_t process, std::vector<Mapping>& mappings)
{
    mappings.clear();
    const std::string file = process == 0 ? kOwnMaps : "/proc/" + std::to_string(process) + "/maps";
    std::string text;
    if (!USystemFiles::ReadText(file, text))
        return false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.empty())
            continue;
        unsigned long long start = 0, end = 0, offset = 0, inode = 0;
        char perms[5] = {};
        unsigned major = 0, minor = 0;
        int pathAt = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx %4s %llx %x:%x %llu %n", &start, &end, perms, &offset, &major,
                        &minor, &inode, &pathAt) < 7 ||
            start >= end || std::strlen(perms) != 4)
            return false;
        if (start >= kUserSpaceTop)
            continue;
        if (!mappings.empty() && start < mappings.back().end)
            return false;
        Mapping m;
        m.start = start;
        m.end = std::min<uint64_t>(end, kUserSpaceTop);
        m.protection = (perms[0] == 'r' ? VMQ_PROT_READ : 0u) | (perms[1] == 'w' ? VMQ_PROT_WRITE : 0u) |
                       (perms[2] == 'x' ? VMQ_PROT_EXEC : 0u) | (perms[3] == 's' ? VMQ_PROT_SHARED : 0u);
        m.device = (static_cast<unsigned long>(major) << 20) | minor;
        m.inode = inode;
        if (pathAt > 0 && static_cast<size_t>(pathAt) <= line.size())
            m.path = line.substr(static_cast<size_t>(pathAt));
        mappings.push_back(m);
    }
    return true;
}
} // namespace

UPCInformation::UPCInformation()
    : m_nLogicalCpuCount(1), m_nCpuFrequency(0), m_dCpuUsage(0.0), m_nTotalMemorySize(0), m_nFreeMemorySize(0),
      m_nSSEVersion(SIMD_NONE), m_nTotalReadBytes(0), m_nTotalWriteBytes(0), m_nVirtualMemUsage(0),
      m_nVirtualMemFree(0), m_nCpu0PrevIdle(0), m_nCpu0PrevBusy(0), m_nCpu1PrevIdle(0), m_nCpu1PrevBusy(0),
      m_bCpu0Status(true)
{
    // Without the processor times the load figures cannot work at all; the
    // caller learns it at once, as it would of a missing system query.
    std::string text;
    if (!USystemFiles::ReadText(kProcStat, text))
        throw kConstructionFailure;
    UpdateCpuInfo();
    CheckSSEVersion();
}

UPCInformation::~UPCInformation() = default;

UPCInformation* UPCInformation::Instance()
{
    UPCInformation* instance = g_pInstance.load(std::memory_order_acquire);
    if (instance != nullptr)
        return instance;
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    instance = g_pInstance.load(std::memory_order_relaxed);
    if (instance == nullptr)
    {
        instance = new UPCInformation;
        g_pInstance.store(instance, std::memory_order_release);
    }
    return instance;
}

void UPCInformation::ResetForTesting()
{
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    delete g_pInstance.exchange(nullptr);
    g_nPrevIdleSum = 0;
    g_nPrevBusySum = 0;
}

bool UPCInformation::UpdateCpuInfo()
{
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    if (count > 0)
        m_nLogicalCpuCount = static_cast<uint32_t>(count);
    m_nCpuFrequency = ReadFrequencyMHz();
    return m_nCpuFrequency != 0;
}

void UPCInformation::CheckSSEVersion()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0)
        return;
    if (ecx & (kEcxSse42 | kEcxSse41))
        m_nSSEVersion = (ecx & kEcxSse42) ? SIMD_SSE42 : SIMD_SSE41;
    else if (ecx & (kEcxSsse3 | kEcxSse3))
        m_nSSEVersion = (ecx & kEcxSsse3) ? SIMD_SSSE3 : SIMD_SSE3;
    else if (edx & (kEdxSse2 | kEdxSse))
        m_nSSEVersion = (edx & kEdxSse2) ? SIMD_SSE2 : SIMD_SSE;
}

bool UPCInformation::UpdateCpuUsage()
{
    std::vector<ProcessorTimes> records;
    if (!ReadProcessorTimes(records))
        return false;
    uint64_t idleSum = 0;
    uint64_t busySum = 0;
    for (const auto& r : records)
    {
        idleSum += r.idle;
        busySum += r.busy;
    }
    const double idle = static_cast<double>(idleSum) - static_cast<double>(g_nPrevIdleSum);
    const double busy = static_cast<double>(busySum) - static_cast<double>(g_nPrevBusySum);
    // No time passed (or counters went back): the last figure stands.
    if (busy > 0)
        m_dCpuUsage = std::clamp(1.0 - idle / busy, 0.0, 1.0);
    g_nPrevIdleSum = idleSum;
    g_nPrevBusySum = busySum;
    return true;
}

bool UPCInformation::UpdateCpu0Status()
{
    std::vector<ProcessorTimes> records;
    if (!ReadProcessorTimes(records))
        return false;
    const ProcessorTimes* cpu0 = FindProcessor(records, 0);
    if (cpu0 == nullptr)
        return false;
    const uint64_t load0 = LoadPercent(*cpu0, m_nCpu0PrevIdle, m_nCpu0PrevBusy);
    m_nCpu0PrevIdle = cpu0->idle;
    m_nCpu0PrevBusy = cpu0->busy;
    // A single processor has no partner to hand work to: it is never
    // "overloaded while the other is not".
    const ProcessorTimes* cpu1 = FindProcessor(records, 1);
    if (cpu1 == nullptr)
        return true;
    const uint64_t load1 = LoadPercent(*cpu1, m_nCpu1PrevIdle, m_nCpu1PrevBusy);
    m_nCpu1PrevIdle = cpu1->idle;
    m_nCpu1PrevBusy = cpu1->busy;
    m_bCpu0Status = !(load0 > 95 && load1 < 50);
    return true;
}

bool UPCInformation::UpdateMemInfo()
{
    struct sysinfo info;
    if (::sysinfo(&info) != 0)
        return false;
    const uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
    m_nTotalMemorySize = SaturateTo32(static_cast<uint64_t>(info.totalram) * unit / 1024);
    m_nFreeMemorySize = SaturateTo32(static_cast<uint64_t>(info.freeram) * unit / 1024);
    return true;
}

bool UPCInformation::UpdateIoBytes()
{
    std::string text;
    std::string read;
    std::string written;
    uint64_t readBytes = 0;
    uint64_t writtenBytes = 0;
    if (!USystemFiles::ReadText(kOwnIo, text) || !FindKeyedValue(text, "rchar", read) ||
        !FindKeyedValue(text, "wchar", written) || !ParseUnsigned(read, readBytes) ||
        !ParseUnsigned(written, writtenBytes))
        return false;
    m_nTotalReadBytes = static_cast<uint32_t>(readBytes);
    m_nTotalWriteBytes = static_cast<uint32_t>(writtenBytes);
    return true;
}

bool UPCInformation::UpdateVirtualMemInfo()
{
    std::vector<Mapping> mappings;
    if (!ReadMappings(0, mappings))
        return false;
    // Every byte of user space is either mapped (reserved or committed) or
    // free, so the free total is what the mappings leave.
    uint64_t used = 0;
    for (const auto& m : mappings)
        used += m.end - m.start;
    m_nVirtualMemUsage = SaturateTo32(used / 1024);
    m_nVirtualMemFree = SaturateTo32((kUserSpaceTop - used) / 1024);
    return true;
}

extern "C" bool VMQuery(pid_t process, const void* address, VMQUERY* result)
{
    if (result == nullptr)
        return false;
    *result = VMQUERY{};
    std::vector<Mapping> mappings;
    if (!ReadMappings(process, mappings))
        return false;
    const uint64_t at = reinterpret_cast<uintptr_t>(address);
    if (at >= kUserSpaceTop)
        return false;
    size_t index = 0;
    while (index < mappings.size() && mappings[index].end <= at)
        ++index;
    if (index == mappings.size() || mappings[index].start > at)
    {
        // The gap between the mappings around the address.
        const uint64_t base = index == 0 ? 0 : mappings[index - 1].end;
        const uint64_t end = index == mappings.size() ? kUserSpaceTop : mappings[index].start;
        result->pvRgnBaseAddress = reinterpret_cast<const void*>(base);
        result->RgnSize = end - base;
        result->dwRgnStorage = VMQ_STORAGE_FREE;
        result->dwBlkStorage = VMQ_STORAGE_FREE;
        return true;
    }

    size_t first = index;
    while (first > 0 && mappings[first - 1].SameAllocation(mappings[first]))
        --first;
    size_t last = index;
    while (last + 1 < mappings.size() && mappings[last].SameAllocation(mappings[last + 1]))
        ++last;

    bool executable = false;
    bool accessible = false;
    uint32_t noAccessBlocks = 0;
    for (size_t i = first; i <= last; ++i)
    {
        executable = executable || (mappings[i].protection & VMQ_PROT_EXEC) != 0;
        accessible = accessible || !mappings[i].NoAccess();
        noAccessBlocks += mappings[i].NoAccess() ? 1 : 0;
    }
    const uint32_t storage = !mappings[first].FileBacked() ? VMQ_STORAGE_PRIVATE
                             : executable                  ? VMQ_STORAGE_IMAGE
                                                           : VMQ_STORAGE_MAPPED;
    const Mapping& block = mappings[index];
    result->pvRgnBaseAddress = reinterpret_cast<const void*>(mappings[first].start);
    result->dwRgnProtection = mappings[first].protection;
    result->RgnSize = mappings[last].end - mappings[first].start;
    result->dwRgnStorage = storage;
    result->dwRgnBlocks = static_cast<uint32_t>(last - first + 1);
    // An inaccessible mapping only guards something when accessible memory
    // of the same allocation lies beside it (a thread's stack guard); a
    // mapping that is all inaccessible is plain reserved space. A file's
    // inaccessible part is the loader's padding between a library's
    // segments, never a guard.
    result->dwRgnGuardBlks = accessible && storage == VMQ_STORAGE_PRIVATE ? noAccessBlocks : 0;
    result->bRgnIsAStack = result->dwRgnGuardBlks > 0;
    result->pvBlkBaseAddress = reinterpret_cast<const void*>(block.start);
    result->BlkSize = block.end - block.start;
    if (block.NoAccess())
    {
        result->dwBlkProtection = result->dwRgnProtection;
        result->dwBlkStorage = VMQ_STORAGE_RESERVED;
    }
    else
    {
        result->dwBlkProtection = block.protection;
        result->dwBlkStorage = storage;
    }
    return true;
}
