#include "CaptureLogOutput.h"
#include "LogToolsTestSupport.h"
#include "ScopedBaseConfigRoot.h"
#include "UDate.h"
#include "ULogUtils.h"
#include "UProcessLauncher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LogUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override { ULogUtils::ResetForTesting(); }
    void TearDown() override { ULogUtils::ResetForTesting(); }
};
} // namespace

TEST(LogUtilsDateTest, ReadsTheDateAtTheStartOfAText)
{
    const struct
    {
        const char* text;
        int year, month, day;
    } cases[] = {
        {"2023-07-05_system.log", 2023, 7, 5},
        {"2023-7-05", 2023, 7, 5}, // "7-" reads as 7
        {"1999-12-31", 1999, 12, 31},
        {"2024-02-29 leap", 2024, 2, 29},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        UDate date;
        ULogUtils::GetDateFromString(date, c.text);
        EXPECT_EQ(date, UDate(c.year, c.month, c.day));
    }
}

TEST(LogUtilsDateTest, ABrokenTextThrowsAndKeepsTheDate)
{
    enum Error
    {
        OutOfRange,
        InvalidArgument
    };
    const struct
    {
        const char* text;
        Error error;
    } cases[] = {
        {"2023", OutOfRange},
        {"2023-07", OutOfRange},     // the day would start past the end
        {"2023-ab-05", InvalidArgument},
        {"2023-07-", InvalidArgument}, // eight characters: the day part is empty
        {"yyyy-07-05", InvalidArgument},
    };
    for (const auto& c : cases)
    {
        const std::string text = c.text;
        SCOPED_TRACE(text);
        UDate date(2000, 1, 1);
        if (c.error == OutOfRange)
            EXPECT_THROW(ULogUtils::GetDateFromString(date, text), std::out_of_range);
        else
            EXPECT_THROW(ULogUtils::GetDateFromString(date, text), std::invalid_argument);
        EXPECT_EQ(date, UDate(2000, 1, 1));
    }
}

TEST(LogUtilsDateTest, ThePatternFindsTheDateInALogName)
{
    EXPECT_EQ(ULogUtils::GetDatePattern(), "\\d{4}-\\d{2}-\\d{2}");
}

// Today 15 July 2023: a file dated three days back stays, four days back
// moves; names without a date, and folders, stay. The fast folder's own path
// holds an old date, which must not count for the files in it.
TEST_F(LogUtilsTest, RotateMovesFilesDatedMoreThanThreeDaysBack)
{
    ScopedTempDir dir;
    const std::string home = dir / "home";
    const std::string fast = dir / "fast_2001-01-01";
    fs::create_directories(home);
    fs::create_directories(fast + "/2020-01-01_folder");
    for (const char* name : {"a_2023-07-12.log", "b_2023-07-11.log", "c_2022-12-31_Metrics_Log.txt",
                             "nodate.log", "2023-07-15.log", "d_2023-7-1.log"})
        WriteWholeFile(fast + "/" + name, name);

    ScopedBaseConfigRoot root("[CONFIG]\nLOG_HOME=" + home + "\nLOG_FAST_HOME=" + fast + "\n");
    ScopedToday today(2023, 7, 15);
    ScopedCaptureLog log;
    ULogUtils::Rotate();

    EXPECT_EQ(ULogUtils::LogHome(), home);
    EXPECT_EQ(ULogUtils::LogFastHome(), fast);
    EXPECT_EQ(NamesIn(home), (std::vector<std::string>{"b_2023-07-11.log", "c_2022-12-31_Metrics_Log.txt"}));
    EXPECT_EQ(NamesIn(fast), (std::vector<std::string>{"2020-01-01_folder", "2023-07-15.log", "a_2023-07-12.log",
                                                        "d_2023-7-1.log", "nodate.log"}));
    EXPECT_EQ(ReadWholeFile(home + "/b_2023-07-11.log"), "b_2023-07-11.log");
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST_F(LogUtilsTest, RotateWithoutBothFoldersMovesNothing)
{
    ScopedTempDir dir;
    const std::string home = dir / "home";
    const std::string fast = dir / "fast";
    fs::create_directories(home);
    fs::create_directories(fast);
    WriteWholeFile(fast + "/old_2000-01-01.log", "x");

    const struct
    {
        const char* name;
        std::string config;
        std::string storedHome;
    } cases[] = {
        {"no fast folder key", "LOG_HOME=" + home + "\n", home},
        {"fast folder missing", "LOG_HOME=" + home + "\nLOG_FAST_HOME=" + (dir / "none") + "\n", home},
        {"no home key", "LOG_FAST_HOME=" + fast + "\n", ""},
        {"home missing", "LOG_HOME=" + (dir / "none") + "\nLOG_FAST_HOME=" + fast + "\n", ""},
    };
    ScopedToday today(2023, 7, 15);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ULogUtils::ResetForTesting();
        ScopedBaseConfigRoot root("[CONFIG]\n" + c.config);
        ULogUtils::Rotate();
        EXPECT_EQ(ULogUtils::LogHome(), c.storedHome);
        EXPECT_EQ(ULogUtils::LogFastHome(), "");
        EXPECT_TRUE(FileExists(fast + "/old_2000-01-01.log"));
        EXPECT_EQ(FileCountIn(home), 0);
    }
}

// The tools are started from the plug-in folder under the caller's working
// folder, in that folder, at idle priority, with fixed argument vectors.
TEST_F(LogUtilsTest, ToolsStartWithTheirArgumentVectors)
{
    ScopedTempDir dir;
    const std::string tools = dir / "plugins/Tracebox";
    const std::string numbrook = InstallRecorder(tools, "Numbrook");
    const std::string pack = InstallRecorder(tools, "pack");
    const std::string logs = dir / "logs";
    ScopedBaseConfigRoot root("[CONFIG]\nSystemLogDir=" + logs + "\n");
    ScopedWorkingDir cwd(dir.Path());
    ScopedCaptureLog log;

    ULogUtils::UpdateMetrics();
    ULogUtils::pack();
    UProcessLauncher::WaitForDetached();

    const RecordedStart metrics = ReadRecordedStart(numbrook);
    ASSERT_TRUE(metrics.ran);
    EXPECT_EQ(metrics.args, (std::vector<std::string>{"./plugins/Tracebox/Numbrook", logs + "/*_Metrics_Log*.txt",
                                                      logs + "/MetricsLog.txt"}));
    EXPECT_EQ(metrics.workDir, tools);
    EXPECT_EQ(metrics.nice, 19);

    const RecordedStart packing = ReadRecordedStart(pack);
    ASSERT_TRUE(packing.ran);
    EXPECT_EQ(packing.args, std::vector<std::string>{"pack"});
    EXPECT_EQ(packing.workDir, tools);
    EXPECT_EQ(packing.nice, 19);

    const auto lines = log.LinesOf("zuvavir.state");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, "Info");
    EXPECT_EQ(lines[0].text, "Update Metrics");
    EXPECT_EQ(lines[1].level, "Info");
    EXPECT_EQ(lines[1].text, "log pack");
}

TEST_F(LogUtilsTest, UpdateMetricsWithoutTheLogFolderKeyDoesNothing)
{
    ScopedTempDir dir;
    const std::string numbrook = InstallRecorder(dir / "plugins/Tracebox", "Numbrook");
    ScopedBaseConfigRoot root("[CONFIG]\nOther=x\n");
    ScopedWorkingDir cwd(dir.Path());
    ScopedCaptureLog log;
    ULogUtils::UpdateMetrics();
    UProcessLauncher::WaitForDetached();
    EXPECT_FALSE(ReadRecordedStart(numbrook).ran);
    EXPECT_TRUE(log.LinesOf("zuvavir.state").empty());
}

// A missing tool is not reported; the line is written anyway.
TEST_F(LogUtilsTest, AMissingToolStillLogs)
{
    ScopedTempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    ScopedCaptureLog log;
    ULogUtils::pack();
    UProcessLauncher::WaitForDetached();
    const auto lines = log.LinesOf("zuvavir.state");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "log pack");
}

// The stand-in metrics tool summarises the files its wild-card matches.
TEST(TraceboxToolTest, NumbrookWritesTheMetricsSummary)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "b_Metrics_Log1.txt", "1\n2\n3\n");
    WriteWholeFile(dir / "a_Metrics_Log.txt", "x\n");
    WriteWholeFile(dir / "other.txt", "not counted\n");
    UProcessLauncher::Options options;
    options.program = std::string(TRACEBOX_DIR) + "/Numbrook";
    options.args = {"Numbrook", dir / "*_Metrics_Log*.txt", dir / "MetricsLog.txt"};
    const pid_t pid = UProcessLauncher::Spawn(options);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadWholeFile(dir / "MetricsLog.txt"), "a_Metrics_Log.txt\t1\nb_Metrics_Log1.txt\t3\ntotal\t4\n");
}
