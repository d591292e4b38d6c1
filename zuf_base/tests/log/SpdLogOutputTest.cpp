/*
 * Drives USpdLogOutput against real files in temporary folders, then parses those files to check
 * routing, line patterns, reopening, failures and threading. A typical test makes a TempLogFolder,
 * starts the output with InitalAt (or Inital and a bound configuration), writes items, calls
 * ShutDown and reads back. Reading after ShutDown keeps the results independent of when a sink
 * flushes. Loggers and environment configuration are shared by the whole process, so these tests
 * cannot run side by side within one process. Captured stdout shows what the console sink wrote,
 * captured stderr what the output reported about itself.
 */
#include "LogFileTestSupport.h"
#include "UEnvironmentConfig.h"
#include "USpdLogOutput.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Holds a level as data, so that the case tables can name one and Write can turn it back into a
// method call. A new value needs its own case in Write: the switch there has no default and would
// silently write nothing.
enum class Level
{
    Trace,
    Debug,
    Info,
    Warn,
    Error,
    Fatal
};

void Write(ULogOutput& out, Level level, const char* logger, const char* text)
{
    // The text is an argument of "%s" and not the format itself, so a percent sign in a case text
    // would stay literal.
    const UStrLogItem item("%s", text);
    switch (level)
    {
    case Level::Trace: out.Trace(logger, item); break;
    case Level::Debug: out.Debug(logger, item); break;
    case Level::Info: out.Info(logger, item); break;
    case Level::Warn: out.Warn(logger, item); break;
    case Level::Error: out.Error(logger, item); break;
    case Level::Fatal: out.Fatal(logger, item); break;
    }
}

// Counts equal texts and forgets their order. That suits files which get one item through two
// sinks, and files written by several threads. An unexpected text adds a key, so comparing whole
// maps finds extra lines as well as lost ones.
std::map<std::string, int> CountTexts(const std::vector<ParsedLine>& lines)
{
    std::map<std::string, int> counts;
    for (const ParsedLine& l : lines)
        ++counts[l.text];
    return counts;
}

// Every regular file under folder, relative, with dates replaced by "DATE".
std::set<std::string> FileKinds(const fs::path& folder)
{
    std::set<std::string> kinds;
    // The replacement makes the names independent of the day the test runs. Two files that differ
    // only in their date fall together in the set, so a run across midnight gives the same result.
    // Undated names such as TEMPORARY_Log.log stay as they are.
    const std::regex date(R"(\d{4}-\d{2}-\d{2})");
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            kinds.insert(std::regex_replace(fs::relative(entry.path(), folder).string(), date, "DATE"));
    return kinds;
}

// Counts this process's open descriptors on the file by following the links under /proc/self/fd,
// which ties it to Linux. A file opened twice counts as 2, which is how a sink with a handle of
// its own shows up.
int OpenHandlesOn(const fs::path& file)
{
    int count = 0;
    // The links hold resolved absolute paths, so the target must be resolved too, or a temporary
    // folder reached through a symbolic link would give 0. canonical throws if the file does not
    // exist.
    const fs::path target = fs::canonical(file);
    for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
    {
        // With an error_code, a descriptor whose link cannot be read is skipped instead of
        // throwing out of the test.
        std::error_code ec;
        const fs::path linked = fs::read_symlink(entry.path(), ec);
        if (!ec && linked == target)
            ++count;
    }
    return count;
}

// The texts in the table below are all different, so the text of a line is enough to tell which
// item it came from. Keep that when adding cases, or the counts lose their meaning.
struct WriteCase
{
    Level level;
    // May be null, which is tested as one of the names that no file receives.
    const char* logger;
    const char* text;
};

// One item for every routing rule, and items that no file may receive.
const std::vector<WriteCase> kRoutingCases = {
    {Level::Info, "zuvavir.database", "db-info"},
    {Level::Error, "zuvavir.database", "db-error"},
    {Level::Warn, "zuvavir.database", "db-warn"},
    {Level::Debug, "zuvavir.database", "db-debug"},
    {Level::Trace, "zuvavir.database", "db-trace"},
    {Level::Fatal, "zuvavir.application", "app-fatal"},
    {Level::Info, "zuvavir.state.power", "power-info"},
    {Level::Error, "zuvavir.state.power", "power-error"},
    {Level::Debug, "zuvavir.state.power", "power-debug"},
    {Level::Info, "zuvavir.operation.replay", "replay-info"},
    {Level::Error, "zuvavir.operation.replay", "replay-error"},
    {Level::Info, "zuvavir.security", "security-info"},
    {Level::Info, "zuvavir.peripheral", "peri-info"},
    {Level::Error, "zuvavir.peripheral", "peri-error"},
    {Level::Info, "zuvavir.backend", "backend-info"},
    {Level::Info, "zuvavir.algorithm", "algo-info"},
    {Level::Error, "zuvavir.str.extraLength", "extra-error"},
    {Level::Info, "zuvavir.state.thread", "thread-info"},
    {Level::Info, "zuvavir.state.thread.start", "thread-start-info"},
    {Level::Info, "zuvavir.srv", "srv-info"},
    {Level::Info, "zuvavir.srvState", "srvstate-info"},
    {Level::Info, "zuvavir.dicom", "dicom-info"},
    {Level::Info, "zuvavir.image", "image-info"},
    {Level::Error, "velmora.StoreSvc", "store-error"},
    {Level::Info, "velmora.start", "start-info"},
    {Level::Error, "vave.startup", "vave-error"},
    {Level::Warn, "vave.window", "vave-warn"},
    {Level::Warn, "Finegrain.qa", "finegrain-warn"},
    {Level::Error, "Finegrain.cinebuffer", "finegrain-error"},
    {Level::Info, "Finegrain.manager", "finegrain-info"},
    {Level::Error, "zuvavir.gaugework", "meas-error"},
    {Level::Info, "zuvavir.application.meas.manager", "meas-manager-info"},
    // Names outside the table are dropped: no parent fallback, exact case.
    {Level::Fatal, "zuvavir.exception", "unknown-exception"},
    {Level::Info, "zuvavir.perf", "unknown-perf"},
    {Level::Info, "zuvavir.metrics.machine", "unknown-machine"},
    {Level::Error, "Zuvavir.database", "unknown-case"},
    {Level::Error, "zuvavir.database.child", "unknown-child"},
    {Level::Error, "", "unknown-empty"},
    {Level::Error, nullptr, "unknown-null"},
};

// The loggers live in spdlog's process-wide registry and Inital reads the
// process-wide environment configuration: every test starts without either,
// as a new process does, and leaves neither behind, also when it stops early.
class SpdLogOutputTest : public ::testing::Test
{
protected:
    void SetUp() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
    void TearDown() override
    {
        // A new instance can close what the test's own instance opened, because that state does
        // not live in the object. This also runs after tests that have already shut down, so a
        // repeated ShutDown has to be harmless.
        USpdLogOutput().ShutDown();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
    }
};

// The tests that bind a configuration file.
class SpdLogOutputEnvTest : public SpdLogOutputTest
{
};
} // namespace

// Sends the whole table through once and then looks at every destination, so a lost line, a
// doubled line and a line in the wrong file all show up.
TEST_F(SpdLogOutputTest, EachFileGetsExactlyItsLinesInItsPattern)
{
    TempLogFolder folder;
    USpdLogOutput out;
    // The capture begins before InitalAt, so the console sink works on the redirected stdout from
    // its first line.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(out.InitalAt(folder.Prefix().c_str()));
    for (const WriteCase& c : kRoutingCases)
        Write(out, c.level, c.logger, c.text);
    out.ShutDown();
    const std::string console = testing::internal::GetCapturedStdout();

    using Counts = std::map<std::string, int>;
    const fs::path& d = folder.Path();
    const auto main = ReadDailyLines(d, "Velmora_Log", ".log", LinePattern::Full);
    // Debug and trace items are missing here. Replay, peripheral, algorithm, extraLength and
    // state.thread items go to their own files without a copy in this one, while security,
    // backend, dicom, srv and srvState items land in both places. thread-start-info shows that
    // zuvavir.state.thread.start has a rule of its own and does not follow zuvavir.state.thread.
    EXPECT_EQ(CountTexts(main), (Counts{{"db-info", 1}, {"db-error", 1}, {"db-warn", 1}, {"app-fatal", 1},
                                        {"power-info", 1}, {"power-error", 1}, {"security-info", 1},
                                        {"backend-info", 1}, {"thread-start-info", 1}, {"srv-info", 1},
                                        {"srvstate-info", 1}, {"dicom-info", 1}, {"image-info", 1},
                                        {"store-error", 1}, {"start-info", 1}, {"vave-error", 1}, {"vave-warn", 1},
                                        {"finegrain-warn", 1}, {"finegrain-error", 1}, {"finegrain-info", 1},
                                        {"meas-error", 1}, {"meas-manager-info", 1}}));
    // zuvavir.state.power reaches this file through two sinks, one that takes info as well and one
    // for errors. So power-info is there once and power-error twice. Warnings stay out, and so do
    // the errors of replay, peripheral and extraLength.
    EXPECT_EQ(CountTexts(ReadDailyLines(d, "Velmora_ERROR_Log", ".log", LinePattern::Full)),
              (Counts{{"db-error", 1}, {"app-fatal", 1}, {"power-info", 1}, {"power-error", 2}, {"store-error", 1},
                      {"vave-error", 1}, {"finegrain-error", 1}, {"meas-error", 1}}));
    // The console gets the same errors as the error file, but power-error just once and power-info
    // not at all.
    EXPECT_EQ(CountTexts(ParseLogText(console, LinePattern::Full, "console")),
              (Counts{{"db-error", 1}, {"app-fatal", 1}, {"power-error", 1}, {"store-error", 1}, {"vave-error", 1},
                      {"finegrain-error", 1}, {"meas-error", 1}}));
    // From here on the expected texts are compared in the order they were written, not merely
    // counted.
    EXPECT_EQ(Texts(ReadDailyLines(d, "Velmora_Log_Replay", ".csv", LinePattern::Replay)),
              (std::vector<std::string>{"replay-info", "replay-error"}));
    EXPECT_EQ(Texts(ReadDailyLines(d, "Velmora_SECURITY", ".log", LinePattern::Full)),
              (std::vector<std::string>{"security-info"}));
    EXPECT_EQ(Texts(ReadDailyLines(d, "Velmora_Log_Peri_State", ".txt", LinePattern::State)),
              (std::vector<std::string>{"peri-info", "peri-error"}));
    EXPECT_EQ(Texts(ReadDailyLines(d, "Velmora_Log_Backend_State", ".txt", LinePattern::State)),
              (std::vector<std::string>{"backend-info"}));
    EXPECT_EQ(Texts(ReadDailyLines(d / "DcmLog", "Velmora_dicom", ".log", LinePattern::State)),
              (std::vector<std::string>{"dicom-info"}));
    // This name carries no date, so the file is read directly. Three loggers share it, and
    // extra-error appears here although it is missing from the error file.
    EXPECT_EQ(Texts(ParseLogText(ReadFileBytes(d / "TEMPORARY_Log.log"), LinePattern::Full, "temporary")),
              (std::vector<std::string>{"algo-info", "extra-error", "thread-info"}));
    EXPECT_EQ(Texts(ParseLogText(ReadFileBytes(d / "service/SERVICE.log"), LinePattern::Full, "service")),
              (std::vector<std::string>{"srv-info"}));
    EXPECT_EQ(Texts(ParseLogText(ReadFileBytes(d / "service/MachineState.log"), LinePattern::State, "state")),
              (std::vector<std::string>{"srvstate-info"}));

    // The files made, and no others (nothing for unknown names).
    EXPECT_EQ(FileKinds(d), (std::set<std::string>{
                                "Velmora_Log_DATE.log", "Velmora_ERROR_Log_DATE.log", "Velmora_Log_Replay_DATE.csv",
                                "Velmora_SECURITY_DATE.log", "Velmora_Log_Peri_State_DATE.txt",
                                "Velmora_Log_Backend_State_DATE.txt", "TEMPORARY_Log.log", "service/SERVICE.log",
                                "service/MachineState.log", "DcmLog/Velmora_dicom_DATE.log"}));
}

TEST_F(SpdLogOutputTest, FullLinesNameLevelLoggerAndTheWritingThread)
{
    TempLogFolder folder;
    USpdLogOutput out;
    // The error and fatal items also go to the console. They are captured to keep them out of the
    // test's output, and the result is thrown away.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(out.InitalAt(folder.Prefix().c_str()));
    struct Case
    {
        Level level;
        const char* logger;
        const char* text;
        // The level as the pattern prints it: "info " is padded to five characters, while
        // "warning" and "critical" are longer and stand uncut. Fatal is printed as "critical".
        const char* levelName;
    } cases[] = {
        {Level::Info, "zuvavir.preset", "i", "info "},
        {Level::Warn, "zuvavir.zuf.base", "w", "warning"},
        {Level::Error, "zuvavir.metrics.optAcces", "e", "error"},
        {Level::Fatal, "zuvavir", "f", "critical"},
    };
    for (const Case& c : cases)
        Write(out, c.level, c.logger, c.text);
    out.ShutDown();
    testing::internal::GetCapturedStdout();

    const auto lines = ReadDailyLines(folder.Path(), "Velmora_Log", ".log", LinePattern::Full);
    // This has to stop the test on a mismatch, because the loop below uses the line's index to
    // pick the case.
    ASSERT_EQ(lines.size(), std::size(cases));
    // The lines carry the kernel's thread id, not the value of std::this_thread::get_id. The items
    // were written on this very thread, so its own id is the expected one.
    const std::string thread = std::to_string(static_cast<long>(syscall(SYS_gettid)));
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_EQ(lines[i].text, cases[i].text);
        EXPECT_EQ(lines[i].level, cases[i].levelName);
        EXPECT_EQ(lines[i].logger, cases[i].logger);
        EXPECT_EQ(lines[i].thread, thread);
    }
}

// spdlog formats with braces and UStrLogItem with percent signs. A finished text passed on as a
// format string would fail or change at "{}" or "%d", so both kinds are mixed here.
TEST_F(SpdLogOutputTest, TextIsWrittenAsItStandsNeverAsAFormat)
{
    TempLogFolder folder;
    USpdLogOutput out;
    ASSERT_TRUE(out.InitalAt(folder.Prefix().c_str()));
    // The empty text must still produce a line, and the one of 4095 characters must arrive uncut.
    const std::vector<std::string> texts = {"{}", "{0} {:d} {", "}{", "%d %s %n %%", "100% {name}", "",
                                            "tab\there", std::string(4095, 'x')};
    for (const std::string& t : texts)
        out.Info("zuvavir.database", UStrLogItem("%s", t.c_str()));
    // Here the text is the item's own format, so "%%d" becomes "%d" in UStrLogItem. A second round
    // of formatting would show in the result.
    out.Info("zuvavir.operation.replay", UStrLogItem("{} stays %%d"));
    out.ShutDown();

    EXPECT_EQ(Texts(ReadDailyLines(folder.Path(), "Velmora_Log", ".log", LinePattern::Full)), texts);
    EXPECT_EQ(Texts(ReadDailyLines(folder.Path(), "Velmora_Log_Replay", ".csv", LinePattern::Replay)),
              (std::vector<std::string>{"{} stays %d"}));
}

TEST_F(SpdLogOutputTest, ShutDownDropsUntilInitalWhichAppendsToTheSameDatedFile)
{
    TempLogFolder folder;
    USpdLogOutput out;
    ASSERT_TRUE(out.InitalAt(folder.Prefix().c_str()));
    out.Info("zuvavir.database", UStrLogItem("first"));
    out.ShutDown();
    // Items written while the output is off are dropped, not kept for the next start. The error on
    // the next line checks the same for the error file.
    out.Info("zuvavir.database", UStrLogItem("while shut down"));
    out.Error("zuvavir.state.power", UStrLogItem("while shut down"));

    // Another instance works on the same process-wide loggers.
    USpdLogOutput other;
    ASSERT_TRUE(other.InitalAt(folder.Prefix().c_str()));
    // Written through the first instance although the second one was started, which shows that
    // being on or off is not a property of the object.
    out.Info("zuvavir.database", UStrLogItem("second"));
    other.ShutDown();

    const auto files = FindDatedFiles(folder.Path(), "Velmora_Log", ".log");
    // One file unless the test happened to run across midnight.
    EXPECT_GE(files.size(), 1u);
    EXPECT_LE(files.size(), 2u);
    // That "first" is still there shows that starting again appends to the file and does not
    // truncate it.
    EXPECT_EQ(Texts(ReadDailyLines(folder.Path(), "Velmora_Log", ".log", LinePattern::Full)),
              (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(ReadDailyLines(folder.Path(), "Velmora_ERROR_Log", ".log", LinePattern::Full).empty());
}

TEST_F(SpdLogOutputTest, ASecondInitalKeepsTheLoggersAndFiles)
{
    TempLogFolder folder;
    TempLogFolder elsewhere;
    USpdLogOutput out;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(out.InitalAt(folder.Prefix().c_str()));
    out.Info("zuvavir.database", UStrLogItem("one"));
    const auto files = FindDatedFiles(folder.Path(), "Velmora_Log", ".log");
    ASSERT_EQ(files.size(), 1u);
    // One handle is the baseline. If a later start opened the file again, the same check further
    // down would give 2.
    EXPECT_EQ(OpenHandlesOn(files[0].path), 1);

    // No SystemLogDir is configured in this test, so an Inital that went looking for it would
    // report to stderr. The empty capture at the end shows that a running output does not get that
    // far.
    EXPECT_NO_THROW(out.Inital("zuvavir_log.properties"));
    EXPECT_TRUE(out.InitalAt(folder.Prefix().c_str()));
    // True means that the output is on, not that it writes to the folder given. While it is on,
    // another folder is ignored, and the item "two" still goes to the first one.
    EXPECT_TRUE(out.InitalAt(elsewhere.Prefix().c_str()));
    EXPECT_EQ(OpenHandlesOn(files[0].path), 1);
    out.Info("zuvavir.database", UStrLogItem("two"));
    out.ShutDown();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // ShutDown must release the file, not merely stop writing to it.
    EXPECT_EQ(OpenHandlesOn(files[0].path), 0);

    EXPECT_EQ(Texts(ReadDailyLines(folder.Path(), "Velmora_Log", ".log", LinePattern::Full)),
              (std::vector<std::string>{"one", "two"}));
    // InitalAt makes its files at once, before any item is written, so an empty folder proves that
    // nothing was opened there.
    EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
}

TEST_F(SpdLogOutputTest, SinksOnOneFileShareOneHandle)
{
    TempLogFolder folder;
    USpdLogOutput out;
    ASSERT_TRUE(out.InitalAt(folder.Prefix().c_str()));
    // No item has been written yet: the dated file exists as soon as InitalAt returns.
    const auto files = FindDatedFiles(folder.Path(), "Velmora_ERROR_Log", ".log");
    ASSERT_EQ(files.size(), 1u);
    // Two sinks feed this file, as the doubled power-error lines in the routing test show. With a
    // handle for each sink the count would be 2, and their writes could cut into each other.
    EXPECT_EQ(OpenHandlesOn(files[0].path), 1);
    out.ShutDown();
}

// Each round writes three items: "pe" goes to the error file twice, "pi" and "de" once each. With
// 4 threads and 400 rounds that makes 4800 different texts in 6400 lines.
TEST_F(SpdLogOutputTest, LinesOfTheTwoSinksOnTheErrorFileNeverInterleave)
{
    TempLogFolder folder;
    USpdLogOutput out;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(out.InitalAt(folder.Prefix().c_str()));
    constexpr int kThreads = 4;
    constexpr int kRounds = 400;
    // Long lines give a torn write more room to show up.
    const std::string padding(180, '.');
    std::vector<std::thread> threads;
    // The thread number is captured by value because the loop variable changes while the threads
    // run. The output and the padding are captured by reference and outlive the threads thanks to
    // the joins below.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i)
            {
                out.Error("zuvavir.state.power", UStrLogItem("pe %d %d %s", t, i, padding.c_str()));
                out.Info("zuvavir.state.power", UStrLogItem("pi %d %d %s", t, i, padding.c_str()));
                out.Error("zuvavir.database", UStrLogItem("de %d %d %s", t, i, padding.c_str()));
            }
        });
    // All writers must be finished before ShutDown, since items written after it are dropped and
    // the counts would fall short.
    for (auto& th : threads)
        th.join();
    out.ShutDown();
    testing::internal::GetCapturedStdout();

    // Every line parses whole, and each item is there as often as its sinks say.
    const auto counts = CountTexts(ReadDailyLines(folder.Path(), "Velmora_ERROR_Log", ".log", LinePattern::Full));
    std::map<std::string, int> expected;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kRounds; ++i)
        {
            const std::string tail = " " + std::to_string(t) + " " + std::to_string(i) + " " + padding;
            expected["pe" + tail] = 2;
            expected["pi" + tail] = 1;
            expected["de" + tail] = 1;
        }
    EXPECT_EQ(counts.size(), expected.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing two maps of thousands of long
    // texts; the size check before it gives the short answer.
    EXPECT_TRUE(counts == expected);
}

TEST_F(SpdLogOutputTest, MissingFolderIsReportedAndLeavesTheOutputOff)
{
    TempLogFolder folder;
    USpdLogOutput out;
    // The cast gives both elements the type const char*. A list of a bare nullptr and a string
    // literal has no single type that the loop could deduce.
    for (const char* missing : {static_cast<const char*>(nullptr), ""})
    {
        testing::internal::CaptureStderr();
        // Starts as true, so the check for false also fails if InitalAt throws before a result is
        // assigned.
        bool ok = true;
        EXPECT_NO_THROW(ok = out.InitalAt(missing));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ok);
        EXPECT_NE(err.find("USpdLogOutput::Inital"), std::string::npos) << err;
        // The report has to name the configuration key, although InitalAt was given the folder
        // directly.
        EXPECT_NE(err.find("SystemLogDir"), std::string::npos) << err;
    }
    // Nothing was made in the current folder.
    EXPECT_TRUE(FindDatedFiles(fs::current_path(), "Velmora_Log", ".log").empty());

    out.Error("zuvavir.database", UStrLogItem("while off"));
    // The same instance must start normally after two failed attempts, and the item written in
    // between must not turn up.
    ASSERT_TRUE(out.InitalAt(folder.Prefix().c_str()));
    out.Error("zuvavir.database", UStrLogItem("after"));
    out.ShutDown();
    EXPECT_EQ(Texts(ReadDailyLines(folder.Path(), "Velmora_Log", ".log", LinePattern::Full)),
              (std::vector<std::string>{"after"}));
}

TEST_F(SpdLogOutputTest, AFileThatCannotBeOpenedIsReportedAndLeavesTheOutputOff)
{
    // A folder path through a regular file cannot hold files, even for root.
    struct Case
    {
        // "plain" spoils the log folder itself, so the main file cannot be opened. "service" and
        // "DcmLog" leave the folder usable and spoil one subfolder, so the start fails after other
        // files could be opened.
        const char* blocker;  // made as a regular file under the folder
        const char* prefix;   // folder text relative to the temporary folder
        const char* mentions; // a part of the reported path
    } cases[] = {
        {"plain", "plain/", "plain/Velmora_Log"},
        {"service", "", "service/SERVICE.log"},
        {"DcmLog", "", "DcmLog/Velmora_dicom"},
    };
    for (const Case& c : cases)
    {
        TempLogFolder folder;
        TempLogFolder good;
        std::ofstream(folder.Path() / c.blocker) << "x";
        // The folder's prefix ends with its separator, so the case text continues the path:
        // "plain/" leads through the regular file "plain", and an empty text means the folder
        // itself.
        const std::string prefix = folder.Prefix() + c.prefix;
        USpdLogOutput out;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        bool ok = true;
        EXPECT_NO_THROW(ok = out.InitalAt(prefix.c_str()));
        EXPECT_FALSE(ok) << c.blocker;
        // In the "service" case the first of these loggers has files that could be opened, and the
        // second one does not. Neither may write after the failed start.
        out.Error("zuvavir.database", UStrLogItem("while off"));
        out.Error("zuvavir.srv", UStrLogItem("while off"));
        const std::string err = testing::internal::GetCapturedStderr();
        // Errors from a working logger also go to the console, so an empty stdout shows that no
        // half-built logger was left in use.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.blocker;
        EXPECT_NE(err.find("USpdLogOutput::Inital"), std::string::npos) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        // Files opened before the failing one hold nothing.
        EXPECT_TRUE(ReadDailyLines(folder.Path(), "Velmora_Log", ".log", LinePattern::Full).empty());

        // A failed start must not block the next one, even on the same instance.
        ASSERT_TRUE(out.InitalAt(good.Prefix().c_str())) << c.blocker;
        out.Info("zuvavir.database", UStrLogItem("after"));
        out.ShutDown();
        EXPECT_EQ(Texts(ReadDailyLines(good.Path(), "Velmora_Log", ".log", LinePattern::Full)),
                  (std::vector<std::string>{"after"}));
    }
}

// The configured folder may end with its separator or not: the files lie in
// it either way, and nothing lands beside it.
TEST_F(SpdLogOutputTest, TheFilesLieInTheFolderWithOrWithoutItsClosingSeparator)
{
    for (const char* tail : {"", "/"})
    {
        SCOPED_TRACE(std::string("folder text ends with \"") + tail + "\"");
        TempLogFolder parent;
        // The log folder gets a parent of its own, so that a file name joined to the folder text
        // without a separator is noticed: "Log" and "Velmora_Log" would give a file
        // "LogVelmora_Log..." in the parent.
        const fs::path folder = parent.Path() / "Log";
        fs::create_directory(folder);
        const std::string text = folder.string() + tail;
        USpdLogOutput out;
        ASSERT_TRUE(out.InitalAt(text.c_str()));
        out.Info("zuvavir.database", UStrLogItem("main"));
        out.Info("zuvavir.dicom", UStrLogItem("dicom"));
        out.Info("zuvavir.srv", UStrLogItem("service"));
        out.Info("zuvavir.algorithm", UStrLogItem("temporary"));
        out.ShutDown();
        // "temporary" is missing because zuvavir.algorithm writes to the temporary file alone.
        EXPECT_EQ(Texts(ReadDailyLines(folder, "Velmora_Log", ".log", LinePattern::Full)),
                  (std::vector<std::string>{"main", "dicom", "service"}));
        // The test creates neither DcmLog nor service; InitalAt has to make these subfolders.
        EXPECT_EQ(Texts(ReadDailyLines(folder / "DcmLog", "Velmora_dicom", ".log", LinePattern::State)),
                  (std::vector<std::string>{"dicom"}));
        EXPECT_EQ(Texts(ParseLogText(ReadFileBytes(folder / "service/SERVICE.log"), LinePattern::Full, "srv")),
                  (std::vector<std::string>{"service"}));
        EXPECT_EQ(Texts(ParseLogText(ReadFileBytes(folder / "TEMPORARY_Log.log"), LinePattern::Full, "tmp")),
                  (std::vector<std::string>{"temporary"}));
        // Beside the folder there is only the folder itself.
        std::vector<std::string> beside;
        for (const auto& entry : fs::directory_iterator(parent.Path()))
            beside.push_back(entry.path().filename().string());
        EXPECT_EQ(beside, (std::vector<std::string>{"Log"}));
    }
}

TEST_F(SpdLogOutputTest, TheSystemLogWritesThroughItsDefaultOutput)
{
    TempLogFolder folder;
    USysLog* log = USysLog::Instance();
    // InitalAt is reached through the concrete type, so the cast also checks which output the
    // system log has by default. Without the check on the next line, another type would lead to a
    // null pointer call.
    auto* out = dynamic_cast<USpdLogOutput*>(log->Output());
    ASSERT_NE(out, nullptr);
    // The output is still off here, so this item is lost, like the one after ShutDown. The debug
    // item in between is dropped by its level.
    log->Info("zuvavir.database", UStrLogItem("before"));
    ASSERT_TRUE(out->InitalAt(folder.Prefix().c_str()));
    log->Info("zuvavir.database", UStrLogItem("through the facade %d", 7));
    log->Debug("zuvavir.database", UStrLogItem("debug"));
    log->ShutDown();
    log->Info("zuvavir.database", UStrLogItem("after"));
    EXPECT_EQ(Texts(ReadDailyLines(folder.Path(), "Velmora_Log", ".log", LinePattern::Full)),
              (std::vector<std::string>{"through the facade 7"}));
}

TEST_F(SpdLogOutputTest, InitalWithoutASystemLogDirLocationIsReportedAndStaysOff)
{
    TempLogFolder folder;
    USpdLogOutput out;
    testing::internal::CaptureStderr();
    // The file name passed here does not supply a folder. The fixture has cleared the
    // configuration and nothing is bound, so the lookup of the key finds nothing.
    EXPECT_NO_THROW(out.Inital("zuvavir_log.properties"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"SystemLogDir\" is not configured"), std::string::npos) << err;
    out.Error("zuvavir.database", UStrLogItem("while off"));
    // Starting successfully afterwards would bring "while off" to light if it had been kept
    // instead of dropped.
    ASSERT_TRUE(out.InitalAt(folder.Prefix().c_str()));
    out.ShutDown();
    EXPECT_TRUE(ReadDailyLines(folder.Path(), "Velmora_Log", ".log", LinePattern::Full).empty());
}

namespace
{
// Binds the process-wide environment configuration (the file is loaded at
// the first lookup; the fixture forgets it again) to an envconfig.ini with
// these lines.
void BindEnvConfig(const TempLogFolder& folder, const std::string& lines)
{
    const fs::path ini = folder.Path() / "envconfig.ini";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the file is bound. The folder must live until the first lookup, since the file is read only
    // then.
    std::ofstream(ini) << lines;
    UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
}
} // namespace

TEST_F(SpdLogOutputEnvTest, InitalWritesUnderTheConfiguredSystemLogDir)
{
    TempLogFolder folder;
    // The macro is replaced inside the value: with LogRoot=/tmp/x the folder becomes /tmp/x/Log/.
    // The test does not create "Log", so Inital has to.
    BindEnvConfig(folder, "[MACROS]\nLogRoot=" + folder.Path().string() +
                              "\n[CONFIG]\nSystemLogDir=%LogRoot%/Log/\nOther=x\n");
    USysLog* log = USysLog::Instance();
    testing::internal::CaptureStdout();
    log->Inital("zuvavir_log.properties");
    log->Info("zuvavir.database", UStrLogItem("configured %s", "{}"));
    log->Error("zuvavir.state.power", UStrLogItem("power"));
    log->ShutDown();
    testing::internal::GetCapturedStdout();

    const fs::path dir = folder.Path() / "Log";
    EXPECT_EQ(Texts(ReadDailyLines(dir, "Velmora_Log", ".log", LinePattern::Full)),
              (std::vector<std::string>{"configured {}", "power"}));
    EXPECT_EQ(Texts(ReadDailyLines(dir, "Velmora_ERROR_Log", ".log", LinePattern::Full)),
              (std::vector<std::string>{"power", "power"}));

    // After the crash report's ShutDown, Inital reopens the same files.
    log->Inital("zuvavir_log.properties");
    log->Info("zuvavir.database", UStrLogItem("reopened"));
    log->ShutDown();
    EXPECT_EQ(Texts(ReadDailyLines(dir, "Velmora_Log", ".log", LinePattern::Full)),
              (std::vector<std::string>{"configured {}", "power", "reopened"}));
}

TEST_F(SpdLogOutputEnvTest, InitalWithoutTheKeyIsReportedAndStaysOff)
{
    TempLogFolder folder;
    // LOG_HOME names a usable folder, but it does not stand in for the missing key. The report is
    // the same as without any configuration.
    BindEnvConfig(folder, "[CONFIG]\nLOG_HOME=" + folder.Prefix() + "\n");
    USpdLogOutput out;
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(out.Inital("zuvavir_log.properties"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"SystemLogDir\" is not configured"), std::string::npos) << err;
    out.Error("zuvavir.database", UStrLogItem("while off"));
    out.ShutDown();
    // Looks for log files by name, because the folder is not empty: it holds envconfig.ini.
    EXPECT_TRUE(FindDatedFiles(folder.Path(), "Velmora_Log", ".log").empty());
}

TEST_F(SpdLogOutputEnvTest, InitalWithAnUnusableFolderIsReportedAndStaysOff)
{
    TempLogFolder folder;
    std::ofstream(folder.Path() / "blocker") << "x";
    // The configured folder leads through a regular file, so the key is found and the failure
    // comes from opening the main log file.
    BindEnvConfig(folder, "[CONFIG]\nSystemLogDir=" + folder.Prefix() + "blocker/\n");
    USpdLogOutput out;
    testing::internal::CaptureStderr();
    // A null file name is accepted: the report below names the path of the main log file, so the
    // call got as far as opening it.
    EXPECT_NO_THROW(out.Inital(nullptr));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("blocker/Velmora_Log"), std::string::npos) << err;
    TempLogFolder good;
    ASSERT_TRUE(out.InitalAt(good.Prefix().c_str()));
    out.ShutDown();
}
