// The fatal path in forked children: each child installs the fault handlers
// and fails; the parent looks at what it left behind.
//
// The test build runs under AddressSanitizer, which installs its own SIGSEGV
// handler when the program starts. UException::Init runs later, in the
// child, and its sigaction replaces the sanitizer's handler there (the
// sanitizer lets a program install its own); the faulting write itself is
// left uninstrumented so that the sanitizers do not report it first.

#include "CrashTestSupport.h"

#include "BoundedWait.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ULogDBSaveHelper.h"
#include "UMetricsManager.h"
#include "RunProgram.h"
#include "ScopedBaseConfigRoot.h"
#include "UIntChecker.h"
#include "USysTimer.h"
#include "USystemClock.h"

#include <atomic>
#include <sstream>
#include <thread>

namespace
{
namespace fs = std::filesystem;

__attribute__((noinline, no_sanitize("address", "undefined"))) void WriteThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}

// The system timer's "today" fixed at 20 March 2024 for the rest of the
// child's life.
void FixToday()
{
    struct FixedClock : USystemClock
    {
        bool Now(timespec* now) override
        {
            tm t{};
            t.tm_year = 2024 - 1900;
            t.tm_mon = 2;
            t.tm_mday = 20;
            t.tm_hour = 12;
            now->tv_sec = ::timegm(&t);
            now->tv_nsec = 0;
            return true;
        }
        bool Set(const timespec&) override { return false; }
    };
    static FixedClock clock;
    USystemClock::Install(&clock);
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    {
        USysTimer timer(nullptr, 0);
    }
    UIntChecker::Reset();
}

std::vector<std::string> ListArchive(const std::string& archive)
{
    std::string listing;
    EXPECT_EQ(RunProgram({"7zz", "l", "-slt", "-ba", archive}, listing), 0);
    std::vector<std::string> names;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Path = ", 0) == 0)
            names.push_back(fs::path(line.substr(7)).filename().string());
    return names;
}

class FatalPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(logs.Path());
        WriteWholeFile(logs / "2024-03-15.log", "in range\n");
        WriteWholeFile(logs / "2024-03-01.log", "too old\n");
        // What an earlier crash left in the export root, and what else lives there.
        fs::create_directories(folders.ExportRoot() + "/Old.exe(Rev0)_2024-01-01.000000");
        WriteWholeFile(folders.ExportRoot() + "/Old.exe(Rev0)_2024-01-01.000000/Old.7z", "x");
        WriteWholeFile(folders.ExportRoot() + "/keep.txt", "not a crash export\n");
    }
    void TearDown() override { UException::ResetForTesting(); }

    // Runs the child: handlers installed, then `fail` runs.
    ChildEnd Crash(void (*shutDown)(), const std::function<void()>& fail)
    {
        return RunInChild([&] {
            FixToday();
            ULogExceptionManagerTestAccess::Private()->mSleep = [](uint32_t) {};
            UException::Init(7, "1.2.3", nullptr, shutDown);
            fail();
        });
    }

    // The one crash folder left behind.
    std::string OnlyCrashFolder()
    {
        const auto names = folders.CrashFolderNames(folders.CrashRoot(), 7);
        EXPECT_EQ(names.size(), 1u);
        return names.empty() ? std::string() : folders.CrashRoot() + "/" + names.front();
    }

    ScopedTempDir logs;
    ScopedTempDir metrics;
    CrashFolders folders;
    // The export also takes the metrics dump, which carries no date.
    ScopedBaseConfigRoot config{"[CONFIG]\n7Z_DLL=/usr/bin/7zz\nLOG_HOME=" + logs.Path() +
                                "\nLOG_EXPORT_REGEX=Metrics[.]data$\nLOG_METRICS_DB=" + metrics.Path() +
                                "/\nLOG_METRICS_DB_BAK=" + (metrics / "bak.db") + "\n"};
};

std::atomic<bool> g_SecondThreadStarted{false};

// A shut-down callback that fails inside the fatal path itself.
void FailInsideThePath()
{
    WriteThroughNull();
}

// A shut-down callback that lets a second thread fail while the path runs,
// and returns once that thread waits for it.
void SecondThreadFails()
{
    std::thread([] { WriteThroughNull(); }).detach();
    synctest::WaitUntil([] { return UExceptionTestAccess::WaitingThreads() == 1; }, "the second thread waits");
}
} // namespace

// A write through a null pointer: the crash folder with the error text and
// the dump, the metrics store dumped into the log folder, the export folder
// with the week's logs and that dump packed, the report answered with
// "Shutdown", and exit code -1.
TEST_F(FatalPathTest, NullWriteLeavesTheCrashFolderAndTheExportAndEndsWithMinusOne)
{
    const ChildEnd end = Crash(nullptr, [] {
        UMetricsManager::Instance()->InitSaveHelper(new ULogDBSaveHelper);
        UMetricsManager::Instance()->IncreaseMachineInfo("Crash_Test", 3)->Save();
        WriteThroughNull();
    });
    ASSERT_TRUE(end.finished);
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.exitCode, 255);

    const std::string crash = OnlyCrashFolder();
    ASSERT_FALSE(crash.empty());
    const std::string name = fs::path(crash).filename().string();
    const std::string error = ReadWholeFile(crash + "/error.txt");
    EXPECT_NE(error.find("Error Info: access violation [W]00000000 while "), std::string::npos) << error;
    EXPECT_NE(error.find("Version: 1.2.3\n"), std::string::npos) << error;

    const std::string dump = ReadWholeFile(crash + "/" + folders.program.BaseName() + ".dmp");
    EXPECT_EQ(dump.rfind("Error Info: access violation [W]00000000", 0), 0u);
    const size_t trace = dump.find("\nBacktrace:\n");
    const size_t maps = dump.find("\nMemory map:\n");
    ASSERT_NE(trace, std::string::npos);
    ASSERT_NE(maps, std::string::npos);
    EXPECT_GE(CountOf(dump.substr(trace, maps - trace), "[0x"), 3) << dump.substr(trace, maps - trace);
    EXPECT_NE(dump.find("[stack]", maps), std::string::npos);

    EXPECT_TRUE(FileExists(crash + "/RecordBreakdownInfo_DoException_WM_COMMAND_id:1001.txt"));

    // Earlier exports go, everything else in the root stays.
    EXPECT_FALSE(FileExists(folders.ExportRoot() + "/Old.exe(Rev0)_2024-01-01.000000"));
    EXPECT_EQ(ReadWholeFile(folders.ExportRoot() + "/keep.txt"), "not a crash export\n");
    const std::string archive = folders.ExportRoot() + "/" + name + "/" + name + ".7z";
    ASSERT_TRUE(FileExists(archive));
    EXPECT_EQ(ListArchive(archive), (std::vector<std::string>{"2024-03-15.log", "Metrics.data"}));

    // The dump is a copy of the metrics database, as sqlite3 reads it.
    const std::string metricsDump = logs / "Metrics.data";
    ASSERT_TRUE(FileExists(metricsDump));
    std::string rows;
    EXPECT_EQ(RunProgram({"sqlite3", "-batch", "-readonly", metricsDump,
                          "select key, value from MachineInfo order by key;"},
                         rows),
              0);
    EXPECT_EQ(rows, "Crash_Test|3\nMachine_BootCnt|1\n");
}

// A fault inside the fatal path ends the process at once with what was
// written, instead of running the path again or hanging.
TEST_F(FatalPathTest, FaultInsideThePathEndsTheProcessAtOnce)
{
    const ChildEnd end = Crash(&FailInsideThePath, [] { WriteThroughNull(); });
    ASSERT_TRUE(end.finished) << "the child hung";
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.exitCode, 255);
    const std::string crash = OnlyCrashFolder();
    ASSERT_FALSE(crash.empty());
    EXPECT_EQ(CountOf(ReadWholeFile(crash + "/error.txt"), "Error Info:"), 1);
}

// A second thread that fails while the path runs waits for it: the path
// runs once and its error text is the first thread's.
TEST_F(FatalPathTest, SecondFailingThreadWaitsForThePath)
{
    const ChildEnd end = Crash(&SecondThreadFails, [] {
        UException::DoException("first failure", "test", nullptr, true, false);
    });
    ASSERT_TRUE(end.finished) << "the child hung";
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.exitCode, 255);
    const std::string crash = OnlyCrashFolder();
    ASSERT_FALSE(crash.empty());
    const std::string error = ReadWholeFile(crash + "/error.txt");
    EXPECT_EQ(CountOf(error, "Error Info:"), 1) << error;
    EXPECT_NE(error.find("Error Info: first failure while test, Context Address is \n"), std::string::npos) << error;
}
