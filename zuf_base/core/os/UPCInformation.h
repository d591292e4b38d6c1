#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

// Facts about the computer the program runs on. Image code picks its SSE2
// paths by SSEVersion (set once when the instance is made); the other
// figures are refreshed only when a caller asks through an Update call. The
// update calls write the object without a lock: callers serialise them.
//
// The figures come from the kernel's files (/proc/stat, /proc/cpuinfo,
// /proc/self/io, /proc/self/maps, the cpufreq folder of /sys), read through
// USystemFiles, and from sysconf, sysinfo and CPUID.
class ZUF_BASE_EXPORT UPCInformation
{
public:
    // SIMD levels of SSEVersion.
    enum : uint32_t
    {
        SIMD_NONE = 0,
        SIMD_SSE = 100,
        SIMD_SSE2 = 200,
        SIMD_SSE3 = 300,
        SIMD_SSSE3 = 301,
        SIMD_SSE41 = 401,
        SIMD_SSE42 = 402
    };

    // Made on the first call (safe against concurrent first calls). Throws
    // the C string "UPCInformation::UPCInformation GetProcAddress Failed"
    // when the processor times (/proc/stat) cannot be read; the next call
    // then tries again.
    static UPCInformation* Instance();

    // For tests: destroys the instance, so the next Instance() makes a new
    // one from the files then in place, and clears the previous sums of
    // UpdateCpuUsage.
    static void ResetForTesting();

    uint32_t LogicalCpuCount() const { return m_nLogicalCpuCount; }
    uint32_t CpuFrequency() const { return m_nCpuFrequency; } // MHz
    double CpuUsage() const { return m_dCpuUsage; }           // 0 to 1
    uint32_t TotalMemorySize() const { return m_nTotalMemorySize; } // KB
    uint32_t FreeMemorySize() const { return m_nFreeMemorySize; }   // KB
    uint32_t SSEVersion() const { return m_nSSEVersion; }
    uint32_t TotalReadBytes() const { return m_nTotalReadBytes; }   // low 32 bits
    uint32_t TotalWriteBytes() const { return m_nTotalWriteBytes; } // low 32 bits
    bool GetCpu0Status() const { return m_bCpu0Status; }

    // Usage of all processors since the previous call (since boot on the
    // first). False when the processor times cannot be read.
    bool UpdateCpuUsage();
    // The status turns false when processor 0 is above 95 % while processor 1
    // is below 50 % since the previous call. With a single processor the
    // status stays true. False, status unchanged, when the times cannot be
    // read.
    bool UpdateCpu0Status();
    bool UpdateMemInfo();
    // False when /proc/self/io cannot be read or lacks its counts.
    bool UpdateIoBytes();

    ~UPCInformation();
    UPCInformation(const UPCInformation&) = delete;
    UPCInformation& operator=(const UPCInformation&) = delete;

private:
    friend class UPCInformationTestAccess;

    UPCInformation();

    uint32_t VirtualMemUsage() const { return m_nVirtualMemUsage; } // KB
    uint32_t VirtualMemFree() const { return m_nVirtualMemFree; }   // KB

    bool UpdateCpuInfo();
    bool UpdateVirtualMemInfo();
    void CheckSSEVersion();

    uint32_t m_nLogicalCpuCount;
    uint32_t m_nCpuFrequency;
    double m_dCpuUsage;
    uint32_t m_nTotalMemorySize;
    uint32_t m_nFreeMemorySize;
    uint32_t m_nSSEVersion;
    uint32_t m_nTotalReadBytes;
    uint32_t m_nTotalWriteBytes;
    uint32_t m_nVirtualMemUsage;
    uint32_t m_nVirtualMemFree;
    // Times in 100 ns units. "Busy" is kernel plus user time as the usage
    // formula counts it: it includes the idle time.
    uint64_t m_nCpu0PrevIdle;
    uint64_t m_nCpu0PrevBusy;
    uint64_t m_nCpu1PrevIdle;
    uint64_t m_nCpu1PrevBusy;
    bool m_bCpu0Status;
};

// Storage types and protection bits of the VMQuery record.
enum : uint32_t
{
    VMQ_STORAGE_NONE = 0,
    VMQ_STORAGE_FREE = 1,     // no mapping
    VMQ_STORAGE_RESERVED = 2, // a mapping without access (PROT_NONE)
    VMQ_STORAGE_PRIVATE = 3,  // anonymous memory
    VMQ_STORAGE_MAPPED = 4,   // a mapped file
    VMQ_STORAGE_IMAGE = 5,    // a mapped file with executable code

    VMQ_PROT_NONE = 0,
    VMQ_PROT_READ = 1,
    VMQ_PROT_WRITE = 2,
    VMQ_PROT_EXEC = 4,
    VMQ_PROT_SHARED = 8
};

// One region of a process's address space, as VMQuery describes it. The
// "region" is the whole allocation: the run of adjacent mappings of one
// object (one file, or anonymous memory) without a gap; the "block" is the
// single mapping that holds the address.
struct VMQUERY
{
    const void* pvRgnBaseAddress;
    uint32_t dwRgnProtection; // protection of the allocation's first mapping
    size_t RgnSize;
    uint32_t dwRgnStorage;
    uint32_t dwRgnBlocks;
    uint32_t dwRgnGuardBlks; // mappings without access beside accessible ones
    bool bRgnIsAStack;       // a guard block is present, as below a thread's stack
    const void* pvBlkBaseAddress;
    uint32_t dwBlkProtection;
    size_t BlkSize;
    uint32_t dwBlkStorage;
};

// Describes the region of `process` (0: this process) that holds `address`.
// False when the process's map cannot be read; true otherwise, also for an
// address in no mapping, which is described as a free region.
extern "C" ZUF_BASE_EXPORT bool VMQuery(pid_t process, const void* address, VMQUERY* result);
