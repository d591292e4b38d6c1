// The base library's start-up and shut-down, run in the test process against
// a temporary base configuration. Each test puts back what the start-up
// changes process-wide, so the start-up runs again in the next one.

#include "ZufBaseInit.h"

#include "UFTFontManager.h"
#include "UFontDescriptor.h"

#include "LargeBufPool.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UException.h"
#include "UFTFontManager.h"
#include "UFontDescriptor.h"
#include "UIntChecker.h"
#include "UInterrupt.h"
#include "UInterruptVectorTable.h"
#include "UMachineMetricsLogItem.h"
#include "UPeriPALImp.h"
#include "UProcessLauncher.h"
#include "UStdLog.h"
#include "USysLog.h"
#include "USysTimer.h"
#include "USystemClock.h"
#include "UTimeZoneTable.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "ScopedBaseConfigRoot.h"
#include "ScopedLargeBufPools.h"
#include "ScopedWorkingDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

// Reads the grey-level settings of a font manager.
class UFontManagerTestAccess
{
public:
    static int Gray(const UFontManager& m) { return m.m_GrayLevel; }
    static bool Unify(const UFontManager& m) { return m.m_bUnifyGray; }
};

namespace
{
namespace fs = std::filesystem;

// Why this process cannot open a pseudo-terminal (a container or chroot
// without /dev/pts, say); empty when it can.
std::string WhyNoPseudoTerminal()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return std::string("posix_openpt: ") + std::strerror(errno);
    std::string why;
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0)
        why = std::string("grantpt/unlockpt: ") + std::strerror(errno);
    else if (const char* name = ::ptsname(master); name == nullptr)
        why = std::string("ptsname: ") + std::strerror(errno);
    else if (const int terminal = ::open(name, O_RDWR | O_NOCTTY); terminal < 0)
        why = std::string("open ") + name + ": " + std::strerror(errno);
    else
        ::close(terminal);
    ::close(master);
    return why;
}

const char* const kEvents = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<log>\n"
                            "    <event id=\"42\" GUID=\"368E3F86-F463-4B27-AC9D-618DEEC4D932\" level=\"info\" "
                            "logger=\"zuvavir.application\" msg=\"Program started\"/>\n"
                            "</log>\n";

const char* const kZones = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TimeZones>\n"
                           "  <Platform name=\"windows\">\n"
                           "    <TimeZone id=\"7\" title=\"Berlin\" registry-key=\"W. Europe Standard Time\" "
                           "hour-bias=\"1\" minute-bias=\"0\"/>\n"
                           "    <TimeZone id=\"9\" title=\"Tokyo\" registry-key=\"Tokyo Standard Time\" "
                           "hour-bias=\"9\" minute-bias=\"0\"/>\n"
                           "  </Platform>\n</TimeZones>\n";

// The machine's clock at 16 December 2026, 10:20:30.750 UTC; it cannot be set.
class FixedClock : public USystemClock
{
public:
    FixedClock()
    {
        tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 11;
        t.tm_mday = 16;
        t.tm_hour = 10;
        t.tm_min = 20;
        t.tm_sec = 30;
        when.tv_sec = ::timegm(&t);
        when.tv_nsec = 750000000L;
    }
    bool Now(timespec* now) override
    {
        *now = when;
        return true;
    }
    bool Set(const timespec&) override { return false; }

    timespec when{};
};

// Counts its deletion.
class CountedObject : public UObject
{
public:
    explicit CountedObject(int* deleted) : UObject(nullptr, 0), m_pDeleted(deleted) {}
    ~CountedObject() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

// A registration left over from before the start-up.
class StaleInterrupt : public UInterrupt
{
public:
    StaleInterrupt() : UInterrupt("stale") {}
    void Response() override {}
};

// The test's thread is the main task, the clock is fixed, local time is
// UTC, the working folder and the configuration are temporary. TearDown puts
// back every piece of process-wide state that the start-up touches.
class ZufBaseInitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* zone = std::getenv("TZ"))
            m_SavedZone = zone;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        m_pPreviousClock = USystemClock::Install(&m_Clock);
        m_SavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        m_SavedLogHome = USysLog::Instance()->LogHome();
        m_SavedBootTime = UMachineMetricsLogItem::bootTime;
        m_pSavedSystemFont = RudevUrudev::GetSystemFont();
        m_pSavedSystemFontMgr = RudevUrudev::GetSystemFontMgr();
        // As in a new process: nothing has reset the interrupt checker yet.
        UIntChecker::ResetForTesting();
        UInterruptVectorTable::Reset();
        UStdLog::ResetForTesting();
        m_pCwd = std::make_unique<ScopedWorkingDir>(m_Dir.Path());
    }

    void TearDown() override
    {
        if (m_pInit)
            Stop();
        UProcessLauncher::WaitForDetached();
        m_pLog.reset();
        m_pRoot.reset();
        m_pCwd.reset();
        UTimeZoneTable::GetInstance()->ResetForTesting();
        UStdLog::ResetForTesting();
        UException::SetCrashDumpFolder(nullptr);
        UMachineMetricsLogItem::bootTime = m_SavedBootTime;
        if (RudevUrudev::GetSystemFont() != m_pSavedSystemFont)
            delete RudevUrudev::GetSystemFont();
        RudevUrudev::SetSystemFont(m_pSavedSystemFont);
        RudevUrudev::SetSystemFontMgr(m_pSavedSystemFontMgr);
        if (m_pSavedSystemFontMgr == nullptr)
            UFTFontManager::ReleaseForTesting();
        USysLog::Instance()->SetLogHome(m_SavedLogHome.c_str());
        UPeriPALImp::ResetForTesting();
        UInterruptVectorTable::Reset();
        UIntChecker::ResetForTesting();
        USysTimer::ResetForTesting();
        RudevUrudev::SetMainTaskThreadID(m_SavedMainTask);
        USystemClock::Install(m_pPreviousClock);
        if (m_SavedZone)
            ::setenv("TZ", m_SavedZone->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    // The base configuration with these extra lines in "CONFIG"; the log is
    // captured from here on.
    void Configure(const std::string& lines)
    {
        m_pLog.reset();
        // The old root's end forgets every root: it goes first.
        m_pRoot.reset();
        m_pRoot = std::make_unique<ScopedBaseConfigRoot>(
            "[CONFIG]\nSTANDARD_LOG_DEFINE_PATH=%ZufBaseDataDir%/events.xml\n"
            "TimeZonesXMLFile=%ZufBaseDataDir%/timezones.xml\n" +
            lines);
        m_pRoot->WriteData("events.xml", kEvents);
        m_pRoot->WriteData("timezones.xml", kZones);
        UStdLog::ResetForTesting();
        m_pLog = std::make_unique<ScopedCaptureLog>();
    }

    // One start-up, as the GUI library's start-up object runs it.
    ZufBaseInit* Start()
    {
        m_pInit = std::make_unique<ZufBaseInit>(nullptr);
        m_pInit->InitZufBase();
        return m_pInit.get();
    }

    // ExitZufBase, then the object goes, with its system timer.
    void Stop()
    {
        m_pInit->ExitZufBase();
        m_pInit.reset();
    }

    // In a child: makes the process a new session, with a pseudo-terminal
    // of its own or none, its standard input and output on /dev/null, then
    // runs the start-up. 0 when the standard streams are on the terminal
    // exactly when expected, and what the program writes reaches it.
    int StartInNewSession(const std::string& consoleKey, bool withTerminal, bool expectOnTerminal)
    {
        if (::setsid() < 0)
            return 10;
        int master = -1;
        if (withTerminal)
        {
            master = ::posix_openpt(O_RDWR | O_NOCTTY);
            if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
                return 11;
            // The first terminal a session leader opens becomes its own.
            if (::open(::ptsname(master), O_RDWR) < 0)
                return 12;
        }
        const int null = ::open("/dev/null", O_RDWR);
        if (null < 0 || ::dup2(null, STDIN_FILENO) < 0 || ::dup2(null, STDOUT_FILENO) < 0)
            return 13;
        Configure("SystemLogDir=" + (m_Dir / "logs") + "\n" + consoleKey);
        Start();
        const bool onTerminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) && ::isatty(STDERR_FILENO);
        if (onTerminal != expectOnTerminal)
            return 20;
        if (!onTerminal)
        {
            // The streams stay open where they were.
            const bool open = ::fcntl(STDIN_FILENO, F_GETFD) >= 0 && ::fcntl(STDOUT_FILENO, F_GETFD) >= 0 &&
                              ::fcntl(STDERR_FILENO, F_GETFD) >= 0;
            return open ? 0 : 23;
        }
        std::fputs("to the terminal\n", stdout);
        std::fflush(stdout);
        pollfd ready{master, POLLIN, 0};
        char buffer[128] = {};
        if (::poll(&ready, 1, 10000) != 1 || ::read(master, buffer, sizeof(buffer) - 1) <= 0)
            return 21;
        return std::string(buffer).find("to the terminal") != std::string::npos ? 0 : 22;
    }

    std::vector<std::string> LinesOf(const std::string& logger)
    {
        std::vector<std::string> out;
        for (const CapturedLine& l : m_pLog->LinesOf(logger))
            out.push_back(l.level + " " + l.text);
        return out;
    }

    int Reports() { return m_pLog->AssertCount(); }

    ScopedTempDir m_Dir;
    std::unique_ptr<ScopedBaseConfigRoot> m_pRoot;
    std::unique_ptr<ScopedCaptureLog> m_pLog;
    std::unique_ptr<ZufBaseInit> m_pInit;

private:
    FixedClock m_Clock;
    USystemClock* m_pPreviousClock = nullptr;
    uint32_t m_SavedMainTask = 0;
    std::string m_SavedLogHome;
    UTime m_SavedBootTime;
    UFontDescriptor* m_pSavedSystemFont = nullptr;
    UFontManager* m_pSavedSystemFontMgr = nullptr;
    std::optional<std::string> m_SavedZone;
    std::unique_ptr<ScopedWorkingDir> m_pCwd;
};

using Lines = std::vector<std::string>;
} // namespace

TEST_F(ZufBaseInitTest, StartUpSetsUpTheKernelTheLogAndTheTimeZones)
{
    const std::string logs = m_Dir / "logs/system";
    const std::string crash = m_Dir / "crash";
    Configure("SystemLogDir=" + logs + "\nCrashDir=" + crash + "\n");
    ScopedLargeBufPools pools; // 8 MiB in one pool
    ZufBaseInit* init = Start();

    // The peripheral platform table.
    ASSERT_NE(GetPeriPAL()->StrEndWith, nullptr);
    EXPECT_EQ(GetPeriPAL()->StrEndWith("ab/", '/'), 1);

    // The system timer, a child of the start-up object, read the clock.
    auto* timer = dynamic_cast<USysTimer*>(UObject::GetDestObj(USysTimer::SysTimerId));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Parent(), init);
    EXPECT_EQ(USysTimer::CurrentDateTime(), UDateTime(UDate(2026, 12, 16), UTime(10, 20, 30, 0)));
    UTimeRep left;
    EXPECT_TRUE(UIntChecker::GetMinIntTime(left)); // its alarm is registered

    // The log's folder, home, crash folder and large-buffer dump file.
    EXPECT_TRUE(fs::is_directory(logs));
    EXPECT_EQ(std::string(USysLog::Instance()->LogHome()), logs);
    EXPECT_EQ(std::string(UException::CrashDumpFolder()), crash);
    UBufferHandler first, second;
    Lalloc(&first, 5 * 1024 * 1024, 1, "a.cpp", 1);
    Lalloc(&second, 5 * 1024 * 1024, 1, "b.cpp", 2); // the pool cannot serve it: reported
    EXPECT_TRUE(second.HeapAllocated());
    EXPECT_TRUE(FileExists(logs + "/LargeBuffDump_8388608.txt"));
    lfree(&second);
    lfree(&first);

    // The boot time, the start record and the metrics update.
    EXPECT_EQ(UMachineMetricsLogItem::bootTime, UTime(10, 20, 30, 0));
    EXPECT_EQ(LinesOf("zuvavir.application"), Lines{"Info [42]Program started"});
    EXPECT_EQ(LinesOf("zuvavir.state"), (Lines{"Info Update Metrics", "Trace SUCCESS: InitSysFont"}));

    // The system font manager and the system font.
    ASSERT_EQ(RudevUrudev::GetSystemFontMgr(), UFTFontManager::Instance());
    EXPECT_EQ(UFontManagerTestAccess::Gray(*UFTFontManager::Instance()), 17);
    EXPECT_FALSE(UFontManagerTestAccess::Unify(*UFTFontManager::Instance()));
    EXPECT_NE(RudevUrudev::GetSystemFont(), nullptr);

    // The time zones.
    ASSERT_NE(UTimeZoneTable::GetInstance()->GetTimeZoneInfoById(9), nullptr);
    EXPECT_EQ(UTimeZoneTable::GetInstance()->GetTimeZoneInfoById(9)->title, "Tokyo");
    EXPECT_NE(UTimeZoneTable::GetInstance()->GetTimeZoneInfoById(7), nullptr);

    EXPECT_EQ(Reports(), 0);
    Stop();
    EXPECT_EQ(UObject::GetDestObj(USysTimer::SysTimerId), nullptr);
}

// The interrupt checker is reset before the system timer registers its
// alarm (a registration before any reset is reported), and what an earlier
// run left in the checker and the vector table is dropped.
TEST_F(ZufBaseInitTest, StartUpResetsInterruptsBeforeTheTimerRegisters)
{
    Configure("");
    UIntChecker::Reset();
    StaleInterrupt stale;
    UInterruptVectorTable::Install(UInterruptVectorTable::VECTOR05, 1000, 0x1000001, 0x1234, 0, 0);
    UIntChecker::ResetForTesting();
    stale.Register(1000, false); // reported: the checker is as in a new process
    ASSERT_EQ(m_pLog->AssertCount("g_bInitIntChecker"), 1);

    Start();
    EXPECT_EQ(m_pLog->AssertCount("g_bInitIntChecker"), 1);
    EXPECT_FALSE(stale.BeRegistered());
    UTimeRep left;
    EXPECT_TRUE(UIntChecker::GetMinIntTime(left)); // the timer's alarm
    UInterruptVectorTable::TriggerInterrupt(UInterruptVectorTable::VECTOR05);
    EXPECT_EQ(UInterruptVectorTable::Check(), 0u); // no longer installed
    EXPECT_EQ(Reports(), 1);
    Stop();
}

// A log folder the start-up cannot use leaves out every log step; the
// timer and the time zones are still set up. A folder is measured in
// characters of the process code page ("\xD6\xD0" is one GBK character).
TEST_F(ZufBaseInitTest, AnUnusableLogFolderLeavesOutOnlyTheLogSteps)
{
    const struct
    {
        const char* name;
        std::string lines;
        std::string folder; // must not be created
    } cases[] = {
        {"no SystemLogDir", "", ""},
        {"ends with a separator", "SystemLogDir=" + (m_Dir / "logs/") + "\n", m_Dir / "logs"},
        {"one character", "SystemLogDir=L\n", m_Dir / "L"},
        {"one double-byte character", "SystemLogDir=\xD6\xD0\n", m_Dir / "\xD6\xD0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        USysLog::Instance()->SetLogHome("before");
        UMachineMetricsLogItem::bootTime = UTime(1, 2, 3, 0);
        UTimeZoneTable::GetInstance()->ResetForTesting();
        Configure(c.lines + "CrashDir=" + (m_Dir / "crash") + "\n");
        ScopedLargeBufPools pools;
        Start();

        EXPECT_NE(dynamic_cast<USysTimer*>(UObject::GetDestObj(USysTimer::SysTimerId)), nullptr);
        EXPECT_NE(UTimeZoneTable::GetInstance()->GetTimeZoneInfoById(7), nullptr);
        EXPECT_EQ(RudevUrudev::GetSystemFontMgr(), UFTFontManager::Instance());
        EXPECT_NE(RudevUrudev::GetSystemFont(), nullptr);

        if (!c.folder.empty())
        {
            EXPECT_FALSE(FileExists(c.folder));
        }
        EXPECT_EQ(std::string(USysLog::Instance()->LogHome()), "before");
        EXPECT_EQ(std::string(UException::CrashDumpFolder()), "");
        EXPECT_EQ(UMachineMetricsLogItem::bootTime, UTime(1, 2, 3, 0));
        EXPECT_TRUE(LinesOf("zuvavir.application").empty());
        // No metrics update; the font step still runs and logs.
        EXPECT_EQ(LinesOf("zuvavir.state"), Lines{"Trace SUCCESS: InitSysFont"});
        EXPECT_EQ(Reports(), 0);
        Stop();
    }
}

// ExitZufBase deletes what waits for deferred deletion and takes the
// peripheral layer down; with the rest put back, a second start-up in the
// same process finds the timer's id free and everything as the first did.
TEST_F(ZufBaseInitTest, ExitDeletesDeferredObjectsAndTheStartUpRunsAgain)
{
    const std::string logs = m_Dir / "logs";
    Configure("SystemLogDir=" + logs + "\n");
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        Start();
        EXPECT_NE(UObject::GetDestObj(USysTimer::SysTimerId), nullptr);
        int deleted = 0;
        (new CountedObject(&deleted))->DeleteLater();
        EXPECT_EQ(deleted, 0);

        m_pInit->ExitZufBase();
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(GetPeriPAL()->StrEndWith("ab/", '/'), 0); // no codec any more
        m_pInit.reset();
        EXPECT_EQ(UObject::GetDestObj(USysTimer::SysTimerId), nullptr);

        EXPECT_EQ(Reports(), 0);
        UIntChecker::ResetForTesting();
        UStdLog::ResetForTesting();
    }
    EXPECT_EQ(LinesOf("zuvavir.application"), (Lines{"Info [42]Program started", "Info [42]Program started"}));
}

// LOG_SHOW_CONSOLE, with any value, puts the standard streams on the
// process's terminal; without the key, or without a terminal, they stay.
// Runs in a child, a new session that the test gives a pseudo-terminal or
// none, started afresh by a "threadsafe" death test.
TEST_F(ZufBaseInitTest, TheConsoleKeyPutsTheStandardStreamsOnTheTerminal)
{
    const struct
    {
        const char* name;
        const char* key;
        bool terminal;
        bool onTerminal;
    } cases[] = {
        {"key 0, terminal", "LOG_SHOW_CONSOLE=0\n", true, true},
        {"no key, terminal", "", true, false},
        {"key 1, no terminal", "LOG_SHOW_CONSOLE=1\n", false, false},
    };
    // Without a pseudo-terminal only the case without one can run.
    const std::string noTerminal = WhyNoPseudoTerminal();
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& c : cases)
    {
        if (c.terminal && !noTerminal.empty())
            continue;
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(std::_Exit(StartInNewSession(c.key, c.terminal, c.onTerminal)), ::testing::ExitedWithCode(0), "");
    }
    GTEST_FLAG_SET(death_test_style, style);
    if (!noTerminal.empty())
        GTEST_SKIP() << "the cases with a terminal need a pseudo-terminal, and none can be opened here (" << noTerminal
                     << ")";
}
