#include "CaptureLogOutput.h"
#include "LogToolsTestSupport.h"
#include "ULogException.h"
#include "ULogExceptionManager.h"
#include "ULogExceptionManagerPrivate.h"
#include "UProcessLauncher.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

// Reaches the manager's program folder and its waits.
class ULogExceptionManagerTestAccess
{
public:
    static ULogExceptionManagerPrivate* Private() { return ULogExceptionManager::Instance()->m_pPrivate; }
};

namespace
{
const char* const kReport = "zuvavir.exception.report";

class Component : public ULogException
{
public:
    void Log() override
    {
        if (throws)
            throw std::runtime_error("broken");
        USysLog::Instance()->Info("test.component", UStrLogItem("component %s", name.c_str()));
    }
    std::string name;
    bool throws = false;
};

// The manager as in a new process, with the log home in a temporary folder
// and waits that wait for the started capture program to end instead of
// sleeping. Everything is put back after.
class ExceptionReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ULogExceptionManager::ResetForTesting();
        const char* home = USysLog::Instance()->LogHome();
        savedHome = home ? home : "";
        USysLog::Instance()->SetLogHome(logHome.Path().c_str());
        ULogExceptionManagerTestAccess::Private()->mSleep = [this](uint32_t ms) {
            sleeps.push_back(ms);
            UProcessLauncher::WaitForDetached();
        };
    }
    void TearDown() override
    {
        UProcessLauncher::WaitForDetached();
        ULogExceptionManager::ResetForTesting();
        USysLog::Instance()->SetLogHome(savedHome.c_str());
    }

    // The capture program looked for in `folder`/plugins/Tracebox.
    void UseProgramFolder(const std::string& folder) { ULogExceptionManagerTestAccess::Private()->mProgramFolder = folder; }

    // "Snapper  <log home>/<time stamp>.png" as a pattern.
    std::string CommandLinePattern() const { return "Snapper  " + logHome.Path() + "/\\d{4}-\\d{2}-\\d{2}\\.\\d{6}\\.png"; }

    ScopedTempDir logHome;
    std::string savedHome;
    std::vector<uint32_t> sleeps;
};

std::vector<std::string> Texts(const std::vector<CapturedLine>& lines)
{
    std::vector<std::string> out;
    for (const auto& l : lines)
        out.push_back(l.level + " " + l.logger + " " + l.text);
    return out;
}
} // namespace

// Three components, the second throws: its position is reported and the
// report goes on to the third and to the end line.
TEST_F(ExceptionReportTest, LogAllWritesTheWholeReport)
{
    ScopedTempDir programs;
    const std::string snapper = InstallRecorder(programs / "plugins/Tracebox", "Snapper");
    UseProgramFolder(programs.Path());
    Component parts[3]; // ascending addresses: the report's order
    parts[0].name = "first";
    parts[1].name = "second";
    parts[1].throws = true;
    parts[2].name = "third";
    ULogExceptionManager* manager = ULogExceptionManager::Instance();
    for (auto& p : parts)
        manager->Register(&p);
    manager->Register(&parts[0]); // held once

    ScopedCaptureLog log;
    manager->LogAll();
    const auto lines = Texts(log.Lines());
    ASSERT_EQ(lines.size(), 8u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "Info zuvavir.exception.report ==========Exception log Start==============");
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("Info zuvavir.exception.report Capture Screen For Exception.\nFile:" +
                                                      CommandLinePattern())))
        << lines[1];
    EXPECT_EQ(lines[2], "Debug zuvavir.exception.report count:5");
    const std::string started = log.Lines()[3].text;
    EXPECT_TRUE(std::regex_match(started, std::regex("Capture process return:[1-9]\\d* \n" + programs.Path() +
                                                     "/plugins/Tracebox/Snapper \n" + CommandLinePattern())))
        << started;
    EXPECT_EQ(lines[4], "Info test.component component first");
    EXPECT_EQ(lines[5], "Error zuvavir.exception.report ------------Log collecting process throw EXECEPTION at 1----------------");
    EXPECT_EQ(lines[6], "Info test.component component third");
    EXPECT_EQ(lines[7], "Info zuvavir.exception.report ==========Exception log End==============");
    EXPECT_EQ(sleeps, std::vector<uint32_t>{1000});

    // The capture program got its argument vector, at high priority, in the
    // caller's working folder.
    const RecordedStart start = ReadRecordedStart(snapper);
    ASSERT_TRUE(start.ran);
    ASSERT_EQ(start.args.size(), 2u);
    EXPECT_EQ(start.args[0], "Snapper");
    EXPECT_EQ("Snapper  " + start.args[1], lines[1].substr(lines[1].find("File:") + 5));
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof(cwd)), nullptr);
    EXPECT_EQ(start.workDir, cwd);
    if (::geteuid() == 0)
    {
        EXPECT_EQ(start.nice, -5);
    }

    // One report per process.
    manager->LogAll();
    EXPECT_EQ(log.Lines().size(), 8u);
    for (auto& p : parts)
        manager->UnRegister(&p);
}

// Without components and without a capture program the report still has
// its frame, one wait and a process id of 0.
TEST_F(ExceptionReportTest, LogAllWithoutComponentsOrCaptureProgram)
{
    ScopedTempDir empty;
    UseProgramFolder(empty.Path());
    ScopedCaptureLog log;
    ULogExceptionManager::Instance()->LogAll();
    const auto lines = log.LinesOf(kReport);
    ASSERT_EQ(lines.size(), 5u) << ::testing::PrintToString(Texts(lines));
    EXPECT_EQ(lines[0].text, "==========Exception log Start==============");
    EXPECT_EQ(lines[1].text.rfind("Capture Screen For Exception.\nFile:Snapper  ", 0), 0u);
    EXPECT_EQ(lines[2].text, "count:5");
    EXPECT_EQ(lines[3].text.rfind("Capture process return:0 \n" + empty.Path() + "/plugins/Tracebox/Snapper \n", 0), 0u);
    EXPECT_EQ(lines[4].text, "==========Exception log End==============");
}

TEST_F(ExceptionReportTest, UnregisteredComponentsAreNotAsked)
{
    ScopedTempDir empty;
    UseProgramFolder(empty.Path());
    Component kept;
    kept.name = "kept";
    Component gone;
    gone.name = "gone";
    ULogExceptionManager* manager = ULogExceptionManager::Instance();
    manager->Register(&kept);
    manager->Register(&gone);
    manager->UnRegister(&gone);
    manager->UnRegister(&gone); // absent: no effect
    ScopedCaptureLog log;
    manager->LogAll();
    const auto lines = log.LinesOf("test.component");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "component kept");
    manager->UnRegister(&kept);
}

// The real capture stand-in, beside the test program, writes a PNG into the
// log home.
TEST_F(ExceptionReportTest, TheReportScreenshotIsAPngInTheLogHome)
{
    ScopedCaptureLog log;
    ULogExceptionManager::Instance()->LogAll();
    const auto lines = log.LinesOf(kReport);
    ASSERT_GE(lines.size(), 2u);
    const std::string target = lines[1].text.substr(lines[1].text.find("File:Snapper  ") + 14);
    EXPECT_EQ(ReadWholeFile(target).substr(0, 8), "\x89PNG\r\n\x1a\n") << target;
    EXPECT_EQ(FileCountIn(logHome.Path()), 1);
}

// The crash screenshot program runs from the working folder's plug-in
// folder with the target path.
TEST_F(ExceptionReportTest, CaptureScreenStartsTheCrashCaptureProgram)
{
    ScopedTempDir work;
    const std::string peekshot = InstallRecorder(work / "plugins/Tracebox", "Peekshot");
    {
        ScopedWorkingDir cwd(work.Path());
        ULogExceptionManager::CaptureScreen("/crash/folder/shot.bmp");
        UProcessLauncher::WaitForDetached();
    }
    const RecordedStart start = ReadRecordedStart(peekshot);
    ASSERT_TRUE(start.ran);
    EXPECT_EQ(start.args, (std::vector<std::string>{"Peekshot", "/crash/folder/shot.bmp"}));
    EXPECT_EQ(start.workDir, work.Path());
    if (::geteuid() == 0)
    {
        EXPECT_EQ(start.nice, -5);
    }

    ScopedCaptureLog log;
    ULogExceptionManager::CaptureScreen(nullptr);
    EXPECT_EQ(log.AssertCount("path"), 1);
}

TEST_F(ExceptionReportTest, TheCrashCaptureStandInWritesAnImage)
{
    ScopedTempDir crash;
    const std::string shot = crash / "shot.bmp";
    {
        // The programs' folder, which holds plugins/Tracebox.
        ScopedWorkingDir cwd(std::string(TRACEBOX_DIR) + "/../..");
        ULogExceptionManager::CaptureScreen(shot.c_str());
        UProcessLauncher::WaitForDetached();
    }
    EXPECT_EQ(ReadWholeFile(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST(ExceptionManagerTest, InstanceIsOneManager)
{
    ULogExceptionManager* manager = ULogExceptionManager::Instance();
    EXPECT_NE(manager, nullptr);
    EXPECT_EQ(ULogExceptionManager::mInstance, manager);
    EXPECT_EQ(ULogExceptionManager::Instance(), manager);
}
