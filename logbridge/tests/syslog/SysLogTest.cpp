// The library's own system log. It is made once per process and loads its
// counters from drive D: when made, so every case runs in a child process
// with LOGBRIDGE_DRIVE_D pointing at a temporary folder.

#include "ChildProcess.h"
#include "Log4cxxFiles.h"

#include "UCounterLogItem.h"
#include "UCounterOutputImp.h"
#include "ULogbridge.h"
#include "UMetricsLogItem.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

using Lines = std::vector<std::string>;

namespace
{
// Records every call it gets and counts its destruction.
class RecordingOutput : public ULogOutput
{
public:
    explicit RecordingOutput(int* destroyed) : m_pDestroyed(destroyed) {}
    // The count is kept outside the object, because a test cannot ask a deleted output anything.
    ~RecordingOutput() override { ++*m_pDestroyed; }

    // The text is joined to a std::string, so config must not be null here.
    void Inital(const char* config) override { calls.push_back(std::string("Inital ") + config); }
    void Trace(const char* logger, const ULogItem& item) override { Record("Trace", logger, item); }
    void Debug(const char* logger, const ULogItem& item) override { Record("Debug", logger, item); }
    void Info(const char* logger, const ULogItem& item) override { Record("Info", logger, item); }
    void Warn(const char* logger, const ULogItem& item) override { Record("Warn", logger, item); }
    void Error(const char* logger, const ULogItem& item) override { Record("Error", logger, item); }
    void Fatal(const char* logger, const ULogItem& item) override { Record("Fatal", logger, item); }
    void ShutDown() override { calls.push_back("ShutDown"); }

    // One list for every kind of call, so a test that compares it checks the order of the calls as
    // well as their text.
    Lines calls;

private:
    // Builds "level logger text" with single blanks: Info("c", UStrLogItem("i")) is kept as "Info
    // c i". The item's text is copied during the call, since the tests pass temporary items that
    // are gone once the call returns.
    void Record(const char* level, const char* logger, const ULogItem& item)
    {
        calls.push_back(std::string(level) + " " + logger + " " + item.ToString());
    }
    int* m_pDestroyed;
};

// A metrics item with text of its own.
class TextMetricsItem : public UMetricsLogItem
{
public:
    // A text that is too long is cut, and the last byte of the buffer is not written.
    explicit TextMetricsItem(const char* text) { std::strncpy(m_szBuffer, text, sizeof(m_szBuffer) - 1); }
};

// Claims to be a counter without being a UCounterLogItem.
class ImpostorCounterItem : public UMetricsLogItem
{
public:
    // The claim is all it has: there is no key and no amount behind it, so code that trusted the
    // flag and cast the item would read members that do not exist.
    bool IsCounterLogger() const override { return true; }
};

// Call this before the first USysLog::Instance(), because the folder is looked up when the log is
// made. A failed ASSERT_EQ leaves only this function, not the test body, but the recorded failure
// still makes the child exit with 1.
void SetDriveD(const std::filesystem::path& folder)
{
    ASSERT_EQ(setenv("LOGBRIDGE_DRIVE_D", folder.c_str(), 1), 0);
}

// Drive D: in the folder, with an empty counter file that loads silently.
void UseEmptyDriveD(const std::filesystem::path& folder)
{
    SetDriveD(folder);
    // Without the file, making the log would print an "ERROR FILE OPEN" line on the standard
    // output.
    WriteFile(folder / "LogCounter.txt", "");
}

// Null takes the log home back to the "D:" it had before the first SetLogHome; it does not leave
// an empty text.
TEST(SysLogTest, LogHomeFallsBackToDriveD)
{
    RunInChild([] {
        TempFolder folder;
        UseEmptyDriveD(folder.Path());
        USysLog* log = USysLog::Instance();
        EXPECT_STREQ(log->LogHome(), "D:");
        log->SetLogHome("/data/zuvavir/log");
        EXPECT_STREQ(log->LogHome(), "/data/zuvavir/log");
        log->SetLogHome(nullptr);
        EXPECT_STREQ(log->LogHome(), "D:");
    });
}

// The properties file lets TRACE through at the root, so the level cannot be what keeps the lines
// out. They are missing because the system log has nowhere to send them.
TEST(SysLogTest, WithoutAnOutputNothingIsWritten)
{
    RunInChild([] {
        TempFolder folder;
        UseEmptyDriveD(folder.Path());
        const Log4cxxConfig config = WriteLog4cxxConfig(folder.Path());
        USysLog* log = USysLog::Instance();
        // log4cxx is configured, but the system log has no output yet.
        ULogbridge configurer;
        // This bridge is not handed to the system log. It only sets up log4cxx, which is shared by
        // the process, so that a line that did slip through would land in the file.
        configurer.Inital(config.properties.c_str());
        log->Inital(config.properties.c_str());
        log->Trace("zuvavir", UStrLogItem("dropped"));
        log->Fatal("zuvavir", UStrLogItem("dropped"));
        log->Metrics(TextMetricsItem("dropped"));
        log->ShutDown();
        configurer.ShutDown();
        EXPECT_EQ(ReadFile(config.log), "");
    });
}

// Each level must arrive under its own name with logger and text untouched. The metrics item has
// no level of its own and arrives as an Info call for "zuvavir.metrics".
TEST(SysLogTest, CallsReachTheOutputUnchanged)
{
    RunInChild([] {
        TempFolder folder;
        UseEmptyDriveD(folder.Path());
        USysLog* log = USysLog::Instance();
        int destroyed = 0;
        auto* output = new RecordingOutput(&destroyed);
        // The system log owns the output from here on; the pointer kept by the test is only for
        // reading the calls.
        log->SetOutput(output);
        log->Inital("config.properties");
        log->Trace("a", UStrLogItem("t"));
        log->Debug("b", UStrLogItem("d"));
        log->Info("c", UStrLogItem("i"));
        log->Warn("d", UStrLogItem("w"));
        log->Error("e", UStrLogItem("e"));
        log->Fatal("f", UStrLogItem("f"));
        log->Metrics(TextMetricsItem("cpu 42"));
        log->ShutDown();
        EXPECT_EQ(output->calls, (Lines{"Inital config.properties", "Trace a t", "Debug b d", "Info c i", "Warn d w",
                                        "Error e e", "Fatal f f", "Info zuvavir.metrics cpu 42", "ShutDown"}));
        // ShutDown is passed on to the output but does not destroy it, which is also why its calls
        // can still be read above.
        EXPECT_EQ(destroyed, 0);
    });
}

// Runs the whole path with a real bridge: the pattern %p|%c|%m turns the item into level, logger
// and text with bars between them.
TEST(SysLogTest, PlainMetricsItemBecomesAnInfoLineUnderTheMetricsLogger)
{
    RunInChild([] {
        TempFolder folder;
        UseEmptyDriveD(folder.Path());
        const Log4cxxConfig config = WriteLog4cxxConfig(folder.Path());
        USysLog* log = USysLog::Instance();
        log->SetOutput(new ULogbridge);
        log->Inital(config.properties.c_str());
        log->Metrics(TextMetricsItem("frame rate 25"));
        // Closes the appender before the file is read.
        log->ShutDown();
        EXPECT_EQ(ReadLines(config.log), (Lines{"INFO|zuvavir.metrics|frame rate 25"}));
    });
}

// Replacing the output destroys the old one at once; handing over the
// output already held keeps it (destroying it would leave a dangling one).
TEST(SysLogTest, SetOutputDestroysTheOldOutputButKeepsTheSameOne)
{
    RunInChild([] {
        TempFolder folder;
        UseEmptyDriveD(folder.Path());
        USysLog* log = USysLog::Instance();
        int firstDestroyed = 0;
        int secondDestroyed = 0;
        auto* second = new RecordingOutput(&secondDestroyed);
        // No pointer to this output is kept, since the next SetOutput deletes it; only its count
        // is looked at afterwards.
        log->SetOutput(new RecordingOutput(&firstDestroyed));
        log->SetOutput(second);
        EXPECT_EQ(firstDestroyed, 1);
        log->SetOutput(second);
        EXPECT_EQ(secondDestroyed, 0);
        log->Info("zuvavir", UStrLogItem("still held"));
        EXPECT_EQ(second->calls, (Lines{"Info zuvavir still held"}));
        // Null is the way to take the output away, and it destroys the one held.
        log->SetOutput(nullptr);
        EXPECT_EQ(secondDestroyed, 1);
        // With no output held, this call must do nothing. The recorder is already deleted, so its
        // calls cannot be checked here; the test passes if the child survives the call.
        log->Info("zuvavir", UStrLogItem("dropped"));
    });
}

// The system log is destroyed at exit; the child's exit runs the leak check
// of the sanitised build, which reports anything it does not free.
TEST(SysLogTest, ExitFreesOutputLogHomeAndCounterOutput)
{
    RunInChild([] {
        TempFolder folder;
        UseEmptyDriveD(folder.Path());
        USysLog* log = USysLog::Instance();
        log->SetOutput(new ULogbridge);
        log->SetLogHome("/data/zuvavir/log");
        UCounterLogItem item("exit.test");
        item.Incease(1);
        log->Metrics(item);
    });
}

// One console scenario. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct ConsoleCase
{
    const char* name;
    // A plain function pointer, so the lambdas given here cannot capture anything; they get the
    // log as their argument.
    void (*steps)(USysLog*);
    // Everything the steps print, from first to last, not just a part of it.
    const char* printed;
};

class SysLogConsoleTest : public testing::TestWithParam<ConsoleCase>
{
};

TEST_P(SysLogConsoleTest, RegistryAsPrinted)
{
    const ConsoleCase c = GetParam();
    RunInChild([&c] {
        TempFolder folder;
        UseEmptyDriveD(folder.Path());
        USysLog* log = USysLog::Instance();
        // Capturing starts after the log is made, so whatever is printed while the counters load
        // does not count as output of the steps.
        testing::internal::CaptureStdout();
        // The steps hold expectations of their own. They run in the child too, so their failures
        // reach its exit code.
        c.steps(log);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    });
}

INSTANTIATE_TEST_SUITE_P(
    SysLog, SysLogConsoleTest,
    testing::Values(
        ConsoleCase{"RegisteredNameIsPrintedWithItsFlag",
                    [](USysLog* log) {
                        // The flag is printed as a digit after the colon: true gives
                        // "zuvavir.dicom:1", false would give 0.
                        log->InitLoggerForConsole("zuvavir.dicom", true);
                        log->PrintAllLogger();
                    },
                    "zuvavir.dicom:1\n"},
        ConsoleCase{"NamesInByteOrder",
                    [](USysLog* log) {
                        // Registered in an order that differs from the printed one. Capital Z
                        // (0x5A) comes before small z (0x7A), so "Zuvavir" is printed first
                        // although it was registered second.
                        log->InitLoggerForConsole("zuvavir.usb", false);
                        log->InitLoggerForConsole("Zuvavir", true);
                        log->InitLoggerForConsole("zuvavir.dicom", true);
                        log->PrintAllLogger();
                    },
                    "Zuvavir:1\nzuvavir.dicom:1\nzuvavir.usb:0\n"},
        ConsoleCase{"UnknownNameIsReportedAndNotRegistered",
                    [](USysLog* log) {
                        // Setting a flag never adds a name. The one expected line comes from this
                        // call; PrintAllLogger below adds nothing, as the registry is still empty.
                        log->SetNeedShowConsole("zuvavir.unknown", true);
                        EXPECT_FALSE(log->NeedShowConsole("zuvavir.unknown"));
                        log->PrintAllLogger();
                    },
                    "zuvavir.unknown is NOT a logger!\n"},
        ConsoleCase{"FlagsChangeForRegisteredNames",
                    [](USysLog* log) {
                        log->InitLoggerForConsole("zuvavir.a", false);
                        log->InitLoggerForConsole("zuvavir.b", true);
                        EXPECT_FALSE(log->NeedShowConsole("zuvavir.a"));
                        EXPECT_TRUE(log->NeedShowConsole("zuvavir.b"));
                        log->SetNeedShowConsole("zuvavir.a", true);
                        // Registering a known name again replaces its flag: zuvavir.b goes from
                        // true to false and is still printed once.
                        log->InitLoggerForConsole("zuvavir.b", false);
                        EXPECT_TRUE(log->NeedShowConsole("zuvavir.a"));
                        EXPECT_FALSE(log->NeedShowConsole("zuvavir.b"));
                        log->PrintAllLogger();
                    },
                    "zuvavir.a:1\nzuvavir.b:0\n"},
        ConsoleCase{"NullNamesRegisterNothing",
                    [](USysLog* log) {
                        // Of the three calls with null only SetNeedShowConsole prints, writing the
                        // name as "(null)"; the other two stay silent.
                        log->InitLoggerForConsole(nullptr, true);
                        EXPECT_FALSE(log->NeedShowConsole(nullptr));
                        log->SetNeedShowConsole(nullptr, true);
                        log->PrintAllLogger();
                    },
                    "(null) is NOT a logger!\n"},
        ConsoleCase{"ResetForgetsTheNames",
                    [](USysLog* log) {
                        log->InitLoggerForConsole("zuvavir.dicom", true);
                        // After the reset the name is unknown again, so its flag reads false and
                        // the list prints nothing.
                        log->ResetForTesting();
                        EXPECT_FALSE(log->NeedShowConsole("zuvavir.dicom"));
                        log->PrintAllLogger();
                    },
                    ""}),
    [](const testing::TestParamInfo<ConsoleCase>& info) { return std::string(info.param.name); });

// The registry is one map for the process: registrations from many threads
// at once must all arrive. A single round rarely breaks an unguarded map, so
// the rounds repeat on a fresh registry.
TEST(SysLogTest, ConcurrentRegistrationsAllArrive)
{
    RunInChild([] {
        TempFolder folder;
        UseEmptyDriveD(folder.Path());
        USysLog* log = USysLog::Instance();
        constexpr int kRounds = 20;
        constexpr int kThreads = 8;
        constexpr int kNames = 1000;
        // Made before any thread starts, so that building strings does not keep the threads apart.
        // The thread number in each name keeps them distinct: 8 threads with 1000 names give 8000
        // keys.
        std::vector<std::vector<std::string>> names(kThreads);
        for (int t = 0; t < kThreads; ++t)
            for (int i = 0; i < kNames; ++i)
                names[t].push_back("zuvavir.t" + std::to_string(t) + ".n" + std::to_string(i));
        // Stops after the first round that fails, so the report is not repeated for the rounds
        // left.
        for (int round = 0; round < kRounds && !testing::Test::HasFailure(); ++round)
        {
            log->ResetForTesting();
            // All threads start together and do nothing but register, so
            // they meet inside the map as often as they can.
            std::latch start(kThreads);
            std::vector<std::thread> threads;
            // Each thread gets a reference to its own list, bound when the lambda is made.
            // Capturing t by reference instead would let a thread read it after the loop had moved
            // on.
            for (int t = 0; t < kThreads; ++t)
                threads.emplace_back([log, &start, &mine = names[t]] {
                    // Holds each thread until all 8 have arrived. A latch cannot be used twice,
                    // which is why every round makes a new one.
                    start.arrive_and_wait();
                    for (const std::string& name : mine)
                    {
                        // Registered as false and then set to true, so a pass needs both steps: a
                        // lost name is missing from the printed list, and a lost change leaves the
                        // flag false.
                        log->InitLoggerForConsole(name.c_str(), false);
                        log->SetNeedShowConsole(name.c_str(), true);
                    }
                });
            // All threads must be done before the registry is read, and before the latch and the
            // names they refer to go away.
            for (std::thread& thread : threads)
                thread.join();
            testing::internal::CaptureStdout();
            log->PrintAllLogger();
            const std::string printed = testing::internal::GetCapturedStdout();
            // PrintAllLogger writes one line for each name, so 8 * 1000 = 8000 line feeds are
            // expected.
            EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), kThreads * kNames) << "round " << round;
            int unset = 0;
            for (const std::vector<std::string>& mine : names)
                for (const std::string& name : mine)
                    unset += log->NeedShowConsole(name.c_str()) ? 0 : 1;
            // Counts the names whose flag is not true; a name that is not registered reads false
            // and is counted too.
            EXPECT_EQ(unset, 0) << "round " << round;
        }
    });
}

// The stored 7 and the item's 5 give 12. The file is up to date after each Metrics call, without a
// ShutDown.
TEST(SysLogCounterTest, CounterItemAddsToTheStoredCountAndKeepsOtherLines)
{
    RunInChild([] {
        TempFolder folder;
        SetDriveD(folder.Path());
        const std::filesystem::path file = folder.Path() / "LogCounter.txt";
        // The counts must be in the file before Instance() is called, because that is when they
        // are loaded.
        WriteFile(file, "alpha 3\nprobe.connect 7\nzeta 1\n");
        USysLog* log = USysLog::Instance();
        int destroyed = 0;
        auto* output = new RecordingOutput(&destroyed);
        log->SetOutput(output);
        UCounterLogItem item("probe.connect");
        item.Incease(5);
        log->Metrics(item);
        EXPECT_EQ(ReadFile(file), "alpha 3\nprobe.connect 12\nzeta 1\n");
        UCounterLogItem fresh("new.key");
        // A key without a stored count starts from 0, so 2 is written. Its line goes between alpha
        // and probe.connect, as the file is kept in key order.
        fresh.Incease(2);
        log->Metrics(fresh);
        EXPECT_EQ(ReadFile(file), "alpha 3\nnew.key 2\nprobe.connect 12\nzeta 1\n");
        // Counters never reach the output.
        EXPECT_TRUE(output->calls.empty());
    });
}

// The item must vanish both ways: it changes no stored count, and it does not fall back to being
// an Info line as a plain metrics item would.
TEST(SysLogCounterTest, ItemThatOnlyClaimsToBeACounterIsDropped)
{
    RunInChild([] {
        TempFolder folder;
        SetDriveD(folder.Path());
        const std::filesystem::path file = folder.Path() / "LogCounter.txt";
        WriteFile(file, "alpha 3\n");
        USysLog* log = USysLog::Instance();
        int destroyed = 0;
        auto* output = new RecordingOutput(&destroyed);
        log->SetOutput(output);
        log->Metrics(ImpostorCounterItem());
        EXPECT_EQ(ReadFile(file), "alpha 3\n");
        EXPECT_TRUE(output->calls.empty());
    });
}

TEST(SysLogCounterTest, MissingDriveFolderReportsAndCountsStayInMemory)
{
    RunInChild([] {
        TempFolder folder;
        const std::filesystem::path missing = folder.Path() / "no-such-drive";
        SetDriveD(missing);
        const std::string path = (missing / "LogCounter.txt").string();
        // Capturing starts before the log is made, as the first of the expected lines comes from
        // loading the counters.
        testing::internal::CaptureStdout();
        USysLog* log = USysLog::Instance();
        UCounterLogItem item("drive.missing");
        item.Incease(4);
        log->Metrics(item);
        // Replaces the 4, so the second call adds 6 and the count is 4 + 6 = 10. If amounts piled
        // up in the item, it would be 4 + 10 = 14.
        item.Incease(6);
        log->Metrics(item);
        // The line without a colon after OPEN comes from the load; the two with a colon come from
        // the writes, one for each Metrics call.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "ERROR FILE OPEN" + path + "\nERROR FILE OPEN:" + path + "\nERROR FILE OPEN:" + path + "\n");
        EXPECT_EQ(UCounterOutputImp::Count("drive.missing"), 10);
    });
}

TEST(SysLogCounterTest, UnwritableCounterFileReportsAndCountsStayInMemory)
{
    RunInChild([] {
        TempFolder folder;
        SetDriveD(folder.Path());
        // A folder in the file's place: it opens for reading (and reads
        // nothing) but never for writing, even for root.
        const std::filesystem::path file = folder.Path() / "LogCounter.txt";
        // The load therefore prints nothing, and the only line expected below is the one from the
        // failed write.
        std::filesystem::create_directory(file);
        testing::internal::CaptureStdout();
        USysLog* log = USysLog::Instance();
        UCounterLogItem item("file.blocked");
        item.Incease(9);
        log->Metrics(item);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR FILE OPEN:" + file.string() + "\n");
        // The failed write does not take the amount back.
        EXPECT_EQ(UCounterOutputImp::Count("file.blocked"), 9);
    });
}

TEST(SysLogCounterTest, DefaultDriveFolderWithoutTheVariable)
{
    RunInChild([] {
        // Changes the environment of the child only; the other tests keep theirs.
        ASSERT_EQ(unsetenv("LOGBRIDGE_DRIVE_D"), 0);
        testing::internal::CaptureStdout();
        // Making the log is enough to trigger the load, so the result is not used.
        USysLog::Instance();
        const std::string printed = testing::internal::GetCapturedStdout();
        // Only a missing default folder is reported; a present one is read.
        if (!std::filesystem::exists("/var/lib/logbridge/LogCounter.txt"))
            EXPECT_EQ(printed, "ERROR FILE OPEN/var/lib/logbridge/LogCounter.txt\n");
        else
            EXPECT_EQ(printed, "");
    });
}

// The counter output is the framework's own source; here a counter name it
// cannot store is reported on the standard error stream.
TEST(SysLogCounterTest, CounterNameWithBlanksIsRefusedOnStandardError)
{
    RunInChild([] {
        TempFolder folder;
        UseEmptyDriveD(folder.Path());
        const std::filesystem::path file = folder.Path() / "LogCounter.txt";
        USysLog* log = USysLog::Instance();
        testing::internal::CaptureStderr();
        UCounterLogItem bad("two words");
        bad.Incease(1);
        log->Metrics(bad);
        UCounterLogItem good("one");
        good.Incease(2);
        log->Metrics(good);
        const std::string reported = testing::internal::GetCapturedStderr();
        // Only the start of the line is looked for, because the report ends with a source file and
        // line number that may change.
        EXPECT_NE(reported.find("logbridge: counter refused (IsStorableKey(key)) two words"), std::string::npos)
            << reported;
        // The refused name leaves no line in the file.
        EXPECT_EQ(ReadFile(file), "one 2\n");
    });
}
} // namespace
