// Machine information: checked against the kernel's own files and nproc on
// this machine, and against hand-made /proc and /sys files for the figures
// that depend on their contents (load, frequency, I/O counts, the address
// space) and for damaged or missing files.

#include "UPCInformation.h"
#include "USystemFiles.h"

#include "FileTestSupport.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

class UPCInformationTestAccess
{
public:
    static bool UpdateCpuInfo(UPCInformation& info) { return info.UpdateCpuInfo(); }
    static bool UpdateVirtualMemInfo(UPCInformation& info) { return info.UpdateVirtualMemInfo(); }
    static uint32_t VirtualMemUsage(const UPCInformation& info) { return info.VirtualMemUsage(); }
    static uint32_t VirtualMemFree(const UPCInformation& info) { return info.VirtualMemFree(); }
};

namespace
{
using Access = UPCInformationTestAccess;

const uint64_t kUserSpaceTop = uint64_t{1} << 47;

// The instance and the root of the kernel's files are process-wide: every
// test starts and ends with the real root and no instance.
class PCInformationTest : public ::testing::Test
{
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }
    static void Restore()
    {
        USystemFiles::SetRootForTesting(nullptr);
        UPCInformation::ResetForTesting();
    }
};

// A folder of hand-made kernel files that stands for "/" while it lives.
class FakeSystemRoot
{
public:
    FakeSystemRoot()
    {
        std::filesystem::create_directories(m_Dir / "proc/self");
        std::filesystem::create_directories(m_Dir / "sys/devices/system/cpu/cpu0/cpufreq");
        Write("/proc/stat", "cpu  10 0 10 80 0 0 0 0 0 0\ncpu0 10 0 10 80 0 0 0 0 0 0\n");
        USystemFiles::SetRootForTesting(m_Dir.Path().c_str());
    }
    ~FakeSystemRoot() { USystemFiles::SetRootForTesting(nullptr); }

    void Write(const std::string& absolute, const std::string& text) const { WriteWholeFile(m_Dir.Path() + absolute, text); }
    void Remove(const std::string& absolute) const { std::filesystem::remove(m_Dir.Path() + absolute); }

private:
    ScopedTempDir m_Dir;
};

// A /proc/stat with two processors at the given loads, counted from boot
// (the first reading after start measures from 0).
std::string TwoProcessorStat(int load0, int load1)
{
    std::ostringstream out;
    out << "cpu  1 1 1 1\n"
        << "cpu0 " << load0 << " 0 0 " << 100 - load0 << " 0 0 0 0 0 0\n"
        << "cpu1 " << load1 << " 0 0 " << 100 - load1 << " 0 0 0 0 0 0\n"
        << "intr 0\n";
    return out.str();
}

std::string CpuInfoFlags()
{
    const std::string text = ReadWholeFile("/proc/cpuinfo");
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (line.compare(0, 5, "flags") == 0)
            return line.substr(line.find(':') + 1) + " ";
    return std::string();
}

uint64_t MeminfoKB(const char* key)
{
    std::istringstream lines(ReadWholeFile("/proc/meminfo"));
    std::string name;
    uint64_t value = 0;
    std::string unit;
    while (lines >> name >> value >> unit)
        if (name == std::string(key) + ":")
            return value;
    return 0;
}

const void* Address(uint64_t value)
{
    return reinterpret_cast<const void*>(value);
}
} // namespace

TEST_F(PCInformationTest, SimdLevelAndProcessorCountMatchTheKernelsView)
{
    const std::string flags = CpuInfoFlags();
    ASSERT_FALSE(flags.empty());
    auto has = [&](const char* flag) { return flags.find(std::string(" ") + flag + " ") != std::string::npos; };
    // Highest level first, as the kernel names them ("pni" is SSE3).
    const struct
    {
        const char* flag;
        uint32_t level;
    } levels[] = {{"sse4_2", 402}, {"sse4_1", 401}, {"ssse3", 301}, {"pni", 300}, {"sse2", 200}, {"sse", 100}};
    uint32_t expected = 0;
    for (const auto& l : levels)
        if (has(l.flag))
        {
            expected = l.level;
            break;
        }
    UPCInformation* info = UPCInformation::Instance();
    EXPECT_EQ(info->SSEVersion(), expected);
    EXPECT_GE(info->SSEVersion(), 200u) << "every x86-64 processor has SSE2";
    EXPECT_EQ(UPCInformation::Instance(), info);

    // The count of processors the system has (not only those this process
    // may run on, which plain nproc prints).
    std::string out;
    ASSERT_EQ(RunProgram({"nproc", "--all"}, out), 0);
    EXPECT_EQ(info->LogicalCpuCount(), static_cast<uint32_t>(std::stoul(out)));
}

TEST_F(PCInformationTest, PhysicalMemoryMatchesMeminfo)
{
    UPCInformation* info = UPCInformation::Instance();
    EXPECT_EQ(info->TotalMemorySize(), 0u) << "read only on request";
    ASSERT_TRUE(info->UpdateMemInfo());
    EXPECT_EQ(info->TotalMemorySize(), MeminfoKB("MemTotal"));
    EXPECT_GT(info->FreeMemorySize(), 0u);
    EXPECT_LE(info->FreeMemorySize(), info->TotalMemorySize());
}

TEST_F(PCInformationTest, UnreadableProcessorTimesStopTheConstructionUntilTheyCanBeRead)
{
    FakeSystemRoot root;
    root.Remove("/proc/stat");
    try
    {
        UPCInformation::Instance();
        ADD_FAILURE() << "made without processor times";
    }
    catch (const char* text)
    {
        EXPECT_STREQ(text, "UPCInformation::UPCInformation GetProcAddress Failed");
    }
    root.Write("/proc/stat", TwoProcessorStat(10, 10));
    EXPECT_NE(UPCInformation::Instance(), nullptr);
}

TEST_F(PCInformationTest, FrequencyComesFromTheMaximumFrequencyElseFromCpuinfo)
{
    const std::string sysfs = "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq";
    const struct
    {
        const char* name;
        const char* maxFreq; // null: no file
        const char* cpuinfo; // null: no file
        uint32_t mhz;
    } cases[] = {
        {"both", "3600000\n", "processor\t: 0\ncpu MHz\t\t: 2096.002\n", 3600},
        {"cpuinfo only", nullptr, "processor\t: 0\ncpu MHz\t\t: 2096.992\ncpu MHz\t\t: 900.0\n", 2096},
        {"damaged maximum", "fast\n", "cpu MHz\t\t: 1800.5\n", 1800},
        {"maximum of 0", "0\n", "cpu MHz\t\t: 1800.5\n", 1800},
        {"damaged cpuinfo", nullptr, "cpu MHz\t\t: unknown\n", 0},
        {"no MHz line", nullptr, "processor\t: 0\n", 0},
        {"neither", nullptr, nullptr, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeSystemRoot root;
        if (c.maxFreq)
            root.Write(sysfs, c.maxFreq);
        if (c.cpuinfo)
            root.Write("/proc/cpuinfo", c.cpuinfo);
        UPCInformation::ResetForTesting();
        UPCInformation* info = UPCInformation::Instance();
        EXPECT_EQ(info->CpuFrequency(), c.mhz);
        EXPECT_EQ(Access::UpdateCpuInfo(*info), c.mhz != 0);
    }
}

TEST_F(PCInformationTest, UsageIsTheBusyShareOfAllProcessorsSinceThePreviousReading)
{
    FakeSystemRoot root;
    UPCInformation* info = UPCInformation::Instance();
    // From boot: 100 of 200 ticks idle.
    root.Write("/proc/stat", "cpu  0 0 0 0\ncpu0 20 5 0 75 0 0 0 0 0 0\ncpu1 60 0 10 20 5 3 2 0 7 0\n");
    ASSERT_TRUE(info->UpdateCpuUsage());
    EXPECT_DOUBLE_EQ(info->CpuUsage(), 0.5);
    // Then 400 more ticks, 100 of them idle (I/O wait counts as idle, stolen
    // time as busy).
    root.Write("/proc/stat", "cpu0 120 5 50 125 0 0 0 0 0 0\ncpu1 160 0 10 20 55 3 2 50 0 0\n");
    ASSERT_TRUE(info->UpdateCpuUsage());
    EXPECT_DOUBLE_EQ(info->CpuUsage(), 0.75);
    // No time passed: the figure stands.
    ASSERT_TRUE(info->UpdateCpuUsage());
    EXPECT_DOUBLE_EQ(info->CpuUsage(), 0.75);

    // The previous sums are process-wide, not the object's: a new object
    // measures from the previous reading too.
    UPCInformation::ResetForTesting();
    root.Write("/proc/stat", "cpu0 20 5 0 75 0 0 0 0 0 0\ncpu1 60 0 10 20 5 3 2 0 7 0\n");
    ASSERT_TRUE(UPCInformation::Instance()->UpdateCpuUsage());
    EXPECT_DOUBLE_EQ(UPCInformation::Instance()->CpuUsage(), 0.5);
}

TEST_F(PCInformationTest, DamagedProcessorTimesFailTheUpdatesAndChangeNothing)
{
    FakeSystemRoot root;
    UPCInformation* info = UPCInformation::Instance();
    root.Write("/proc/stat", TwoProcessorStat(96, 49));
    ASSERT_TRUE(info->UpdateCpuUsage());
    ASSERT_TRUE(info->UpdateCpu0Status());
    ASSERT_FALSE(info->GetCpu0Status());
    const double usage = info->CpuUsage();

    const struct
    {
        const char* name;
        const char* text; // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"only the total line", "cpu  1 2 3 4\n"},
        {"too few times", "cpu0 1 2 3\n"},
        {"not a number", "cpu0 1 2 x 4\n"},
        {"negative", "cpu0 1 2 -3 4\n"},
        {"no processor number", "cpuX 1 2 3 4\ncpu0 1 2\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.text)
            root.Write("/proc/stat", c.text);
        else
            root.Remove("/proc/stat");
        EXPECT_FALSE(info->UpdateCpuUsage());
        EXPECT_FALSE(info->UpdateCpu0Status());
        EXPECT_EQ(info->CpuUsage(), usage);
        EXPECT_FALSE(info->GetCpu0Status());
    }
    // Processor 1 alone cannot say how processor 0 is doing.
    root.Write("/proc/stat", "cpu1 1 2 3 4\n");
    EXPECT_FALSE(info->UpdateCpu0Status());
    EXPECT_TRUE(info->UpdateCpuUsage());
}

TEST_F(PCInformationTest, ProcessorZeroIsOverloadedAboveNinetyFivePercentWhileProcessorOneIsBelowHalf)
{
    const struct
    {
        int load0;
        int load1;
        bool status;
    } cases[] = {
        {96, 49, false}, {95, 49, true}, {96, 50, true}, {100, 0, false}, {0, 0, true}, {99, 99, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.load0 << "% and " << c.load1 << "%");
        FakeSystemRoot root;
        root.Write("/proc/stat", TwoProcessorStat(c.load0, c.load1));
        UPCInformation::ResetForTesting();
        UPCInformation* info = UPCInformation::Instance();
        EXPECT_TRUE(info->GetCpu0Status());
        ASSERT_TRUE(info->UpdateCpu0Status());
        EXPECT_EQ(info->GetCpu0Status(), c.status);
    }
}

TEST_F(PCInformationTest, LoadsAreMeasuredFromThePreviousStatusReading)
{
    FakeSystemRoot root;
    UPCInformation* info = UPCInformation::Instance();
    root.Write("/proc/stat", TwoProcessorStat(10, 10));
    ASSERT_TRUE(info->UpdateCpu0Status());
    EXPECT_TRUE(info->GetCpu0Status());
    // Since then: processor 0 busy 97 of 100 ticks, processor 1 busy 10 of
    // 100, though both are far less loaded since boot.
    root.Write("/proc/stat", "cpu0 107 0 0 93 0 0 0 0 0 0\ncpu1 20 0 0 180 0 0 0 0 0 0\n");
    ASSERT_TRUE(info->UpdateCpu0Status());
    EXPECT_FALSE(info->GetCpu0Status());
}

TEST_F(PCInformationTest, SingleProcessorKeepsTheStatusTrue)
{
    FakeSystemRoot root;
    root.Write("/proc/stat", "cpu  100 0 0 0\ncpu0 100 0 0 0 0 0 0 0 0 0\n");
    UPCInformation* info = UPCInformation::Instance();
    EXPECT_TRUE(info->UpdateCpu0Status());
    EXPECT_TRUE(info->GetCpu0Status());
}

TEST_F(PCInformationTest, IoCountsFollowTheProcessesOwnReadsAndWrites)
{
    UPCInformation* info = UPCInformation::Instance();
    ASSERT_TRUE(info->UpdateIoBytes());
    const uint32_t written = info->TotalWriteBytes();
    const uint32_t read = info->TotalReadBytes();
    ScopedTempDir dir;
    const std::string bytes(100000, 'x');
    WriteWholeFile(dir / "f", bytes);
    ASSERT_EQ(ReadWholeFile(dir / "f").size(), bytes.size());
    ASSERT_TRUE(info->UpdateIoBytes());
    // Low 32 bits: the difference is taken modulo 2^32.
    EXPECT_GE(static_cast<uint32_t>(info->TotalWriteBytes() - written), bytes.size());
    EXPECT_GE(static_cast<uint32_t>(info->TotalReadBytes() - read), bytes.size());
}

TEST_F(PCInformationTest, IoCountsKeepTheLowThirtyTwoBitsAndRefuseDamagedFiles)
{
    FakeSystemRoot root;
    UPCInformation* info = UPCInformation::Instance();
    root.Write("/proc/self/io", "rchar: 4294967301\nwchar: 7\nsyscr: 1\n");
    ASSERT_TRUE(info->UpdateIoBytes());
    EXPECT_EQ(info->TotalReadBytes(), 5u);
    EXPECT_EQ(info->TotalWriteBytes(), 7u);

    const struct
    {
        const char* name;
        const char* text; // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"no write count", "rchar: 1\nsyscr: 1\n"},
        {"no read count", "wchar: 1\n"},
        {"not a number", "rchar: many\nwchar: 1\n"},
        {"trailing text", "rchar: 12kB\nwchar: 1\n"},
        {"no colon", "rchar 1\nwchar: 1\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.text)
            root.Write("/proc/self/io", c.text);
        else
            root.Remove("/proc/self/io");
        EXPECT_FALSE(info->UpdateIoBytes());
        EXPECT_EQ(info->TotalReadBytes(), 5u);
        EXPECT_EQ(info->TotalWriteBytes(), 7u);
    }
}

namespace
{
// Hand-made map: a program image in three mappings, anonymous memory right
// after it, a library whose segments the loader padded with an inaccessible
// mapping of its file, a thread stack below its guard, a lone reservation,
// a shared data file and the kernel's vsyscall page.
const char* const kMaps = "00400000-00401000 r--p 00000000 08:01 100 /usr/bin/prog\n"
                          "00401000-00403000 r-xp 00001000 08:01 100 /usr/bin/prog\n"
                          "00403000-00404000 rw-p 00003000 08:01 100 /usr/bin/prog\n"
                          "00404000-00405000 rw-p 00000000 00:00 0 \n"
                          "7e0000000000-7e0000002000 r-xp 00000000 08:01 300 /usr/lib/libpadded.so\n"
                          "7e0000002000-7e0000003000 ---p 00002000 08:01 300 /usr/lib/libpadded.so\n"
                          "7e0000003000-7e0000004000 rw-p 00002000 08:01 300 /usr/lib/libpadded.so\n"
                          "7f0000000000-7f0000001000 ---p 00000000 00:00 0 \n"
                          "7f0000001000-7f0000801000 rw-p 00000000 00:00 0 \n"
                          "7f0000900000-7f0000a00000 ---p 00000000 00:00 0 \n"
                          "7f1000000000-7f1000001000 r--s 00000000 08:01 200 /data/shared file\n"
                          "ffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0 [vsyscall]\n";
const uint64_t kMappedBytes = 0x5000 + 0x4000 + 0x801000 + 0x100000 + 0x1000;
} // namespace

TEST_F(PCInformationTest, AddressSpaceTotalsCountMappedAndFreeSpace)
{
    FakeSystemRoot root;
    root.Write("/proc/self/maps", kMaps);
    UPCInformation* info = UPCInformation::Instance();
    ASSERT_TRUE(Access::UpdateVirtualMemInfo(*info));
    EXPECT_EQ(Access::VirtualMemUsage(*info), kMappedBytes / 1024);
    // 128 TiB of user space do not fit in 32 bits of KB.
    EXPECT_EQ(Access::VirtualMemFree(*info), 0xFFFFFFFFu);

    // Damaged maps change nothing.
    for (const char* damaged : {"garbage\n", "00002000-00001000 r--p 00000000 00:00 0\n",
                                "00400000-00401000 r--p 00000000 00:00 0\n00300000-00301000 r--p 00000000 00:00 0\n",
                                "00400000-00401000 rw 00000000 00:00 0\n"})
    {
        SCOPED_TRACE(damaged);
        root.Write("/proc/self/maps", damaged);
        EXPECT_FALSE(Access::UpdateVirtualMemInfo(*info));
        EXPECT_FALSE(VMQuery(0, Address(0x400000), nullptr));
        VMQUERY record;
        EXPECT_FALSE(VMQuery(0, Address(0x400000), &record));
        EXPECT_EQ(Access::VirtualMemUsage(*info), kMappedBytes / 1024);
    }
    root.Remove("/proc/self/maps");
    EXPECT_FALSE(Access::UpdateVirtualMemInfo(*info));
}

TEST_F(PCInformationTest, VMQueryDescribesTheAllocationAndTheBlockOfAnAddress)
{
    FakeSystemRoot root;
    root.Write("/proc/self/maps", kMaps);
    const uint32_t R = VMQ_PROT_READ, W = VMQ_PROT_WRITE, X = VMQ_PROT_EXEC;
    const struct
    {
        const char* name;
        uint64_t address;
        VMQUERY expected;
    } cases[] = {
        {"image code", 0x402000,
         {Address(0x400000), R, 0x4000, VMQ_STORAGE_IMAGE, 3, 0, false, Address(0x401000), R | X, 0x2000,
          VMQ_STORAGE_IMAGE}},
        {"image data, last byte", 0x403FFF,
         {Address(0x400000), R, 0x4000, VMQ_STORAGE_IMAGE, 3, 0, false, Address(0x403000), R | W, 0x1000,
          VMQ_STORAGE_IMAGE}},
        {"anonymous after the image", 0x404800,
         {Address(0x404000), R | W, 0x1000, VMQ_STORAGE_PRIVATE, 1, 0, false, Address(0x404000), R | W, 0x1000,
          VMQ_STORAGE_PRIVATE}},
        {"padded library code", 0x7e0000001000,
         {Address(0x7e0000000000), R | X, 0x4000, VMQ_STORAGE_IMAGE, 3, 0, false, Address(0x7e0000000000), R | X,
          0x2000, VMQ_STORAGE_IMAGE}},
        {"stack guard", 0x7f0000000800,
         {Address(0x7f0000000000), 0, 0x801000, VMQ_STORAGE_PRIVATE, 2, 1, true, Address(0x7f0000000000), 0,
          0x1000, VMQ_STORAGE_RESERVED}},
        {"stack", 0x7f0000400000,
         {Address(0x7f0000000000), 0, 0x801000, VMQ_STORAGE_PRIVATE, 2, 1, true, Address(0x7f0000001000), R | W,
          0x800000, VMQ_STORAGE_PRIVATE}},
        {"lone reservation", 0x7f0000950000,
         {Address(0x7f0000900000), 0, 0x100000, VMQ_STORAGE_PRIVATE, 1, 0, false, Address(0x7f0000900000), 0,
          0x100000, VMQ_STORAGE_RESERVED}},
        {"shared data file", 0x7f1000000010,
         {Address(0x7f1000000000), R | VMQ_PROT_SHARED, 0x1000, VMQ_STORAGE_MAPPED, 1, 0, false,
          Address(0x7f1000000000), R | VMQ_PROT_SHARED, 0x1000, VMQ_STORAGE_MAPPED}},
        {"free below everything", 0x0, {Address(0), 0, 0x400000, VMQ_STORAGE_FREE, 0, 0, false, nullptr, 0, 0, VMQ_STORAGE_FREE}},
        {"free gap", 0x7f0000880000,
         {Address(0x7f0000801000), 0, 0xFF000, VMQ_STORAGE_FREE, 0, 0, false, nullptr, 0, 0, VMQ_STORAGE_FREE}},
        {"free to the top", 0x7f2000000000,
         {Address(0x7f1000001000), 0, kUserSpaceTop - 0x7f1000001000, VMQ_STORAGE_FREE, 0, 0, false, nullptr, 0, 0,
          VMQ_STORAGE_FREE}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        VMQUERY r;
        std::memset(&r, 0xA5, sizeof(r));
        ASSERT_TRUE(VMQuery(0, Address(c.address), &r));
        const VMQUERY& e = c.expected;
        EXPECT_EQ(r.pvRgnBaseAddress, e.pvRgnBaseAddress);
        EXPECT_EQ(r.dwRgnProtection, e.dwRgnProtection);
        EXPECT_EQ(r.RgnSize, e.RgnSize);
        EXPECT_EQ(r.dwRgnStorage, e.dwRgnStorage);
        EXPECT_EQ(r.dwRgnBlocks, e.dwRgnBlocks);
        EXPECT_EQ(r.dwRgnGuardBlks, e.dwRgnGuardBlks);
        EXPECT_EQ(r.bRgnIsAStack, e.bRgnIsAStack);
        EXPECT_EQ(r.pvBlkBaseAddress, e.pvBlkBaseAddress);
        EXPECT_EQ(r.dwBlkProtection, e.dwBlkProtection);
        EXPECT_EQ(r.BlkSize, e.BlkSize);
        EXPECT_EQ(r.dwBlkStorage, e.dwBlkStorage);
    }
    VMQUERY r;
    EXPECT_FALSE(VMQuery(0, Address(kUserSpaceTop), &r)) << "kernel space";
    EXPECT_FALSE(VMQuery(0, Address(0xffffffffff600000), &r)) << "kernel space";
}

TEST_F(PCInformationTest, VMQueryOnTheRealProcessFindsCodeAndAThreadsGuardedStack)
{
    VMQUERY code;
    ASSERT_TRUE(VMQuery(0, reinterpret_cast<const void*>(&VMQuery), &code));
    EXPECT_EQ(code.dwRgnStorage, VMQ_STORAGE_IMAGE);
    EXPECT_EQ(code.dwBlkStorage, VMQ_STORAGE_IMAGE);
    EXPECT_NE(code.dwBlkProtection & VMQ_PROT_EXEC, 0u);
    EXPECT_GE(code.dwRgnBlocks, 2u);
    EXPECT_FALSE(code.bRgnIsAStack);

    // glibc puts an inaccessible guard page below every thread's stack.
    VMQUERY stack{};
    bool found = false;
    std::thread worker([&] {
        int local = 0;
        found = VMQuery(0, &local, &stack);
    });
    worker.join();
    ASSERT_TRUE(found);
    EXPECT_EQ(stack.dwBlkStorage, VMQ_STORAGE_PRIVATE);
    EXPECT_EQ(stack.dwBlkProtection, VMQ_PROT_READ | VMQ_PROT_WRITE);
    EXPECT_TRUE(stack.bRgnIsAStack);
    EXPECT_GE(stack.dwRgnGuardBlks, 1u);

    UPCInformation* info = UPCInformation::Instance();
    ASSERT_TRUE(Access::UpdateVirtualMemInfo(*info));
    EXPECT_GT(Access::VirtualMemUsage(*info), 0u);
    EXPECT_GT(Access::VirtualMemFree(*info), 0u);

    // A process that does not exist has no map.
    VMQUERY none;
    EXPECT_FALSE(VMQuery(0x7FFFFFF0, &none, &none));
}
