// The launcher's start: one launcher per user (a second start shows the
// first one's window and ends; a killed launcher's lock does not block),
// the interface language (the tab view's and the command panel's texts),
// and the restart on exit code 10.

#include "StartTestApp.h"

#include "LauncherCopy.h"

#include "UCommandPanel.h"
#include "ULocalMessage.h"
#include "USingleStart.h"
#include "UStartTranslation.h"
#include "UViewMainButton.h"
#include "UXcbWindowRaiser.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Only reached when the code under test is broken.
constexpr int kStartupBoundMs = 60000;

// Processes Qt events between the polls, so signals and QProcess state changes arrive while a test
// waits. Returns true as soon as the condition holds and false once the limit has passed, so
// callers must check the result.
bool StartupWaitUntil(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, kStartupBoundMs);
}

// The launcher's window as the X server knows it.
struct XWindowState
{
    // Zero stands for no window found; viewable then stays false.
    unsigned int window = 0;
    bool viewable = false;
};

// Asks the server afresh on each call, so it can be polled. The window is found by its title
// alone, whichever process owns it, so a test has to be sure that no earlier launcher's window is
// left.
XWindowState LauncherWindow()
{
    XWindowState state;
    state.window = UXcbWindowRaiser::FindByTitle("Velmora");
    if (state.window == 0)
        return state;
    // Opened and closed within the call: the waits poll this function many times, and connections
    // left open would use up the server's client limit.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, state.window), nullptr);
    // The reply is null when the window went away between the search and this question; that
    // counts as not viewable. An unmapped window still exists and is found, with another map
    // state.
    state.viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    xcb_disconnect(connection);
    return state;
}

// What a window manager does when the user minimises a window.
void UnmapWindow(unsigned int window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_unmap_window(connection, window);
    // The reply is of no interest, the round trip is. It sends the buffered unmap request, and as
    // the server handles one connection's requests in order, the unmap has been carried out when
    // the reply comes. Disconnecting at once could lose it.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

// Ends the launcher with SIGKILL, so none of its own cleanup runs, and waits until the process has
// been reaped. The window may outlast this call briefly, hence the waits for window 0 where
// another launcher follows.
void EndLauncher(QProcess& process)
{
    process.kill();
    process.waitForFinished(kStartupBoundMs);
}
} // namespace

// Hides the first launcher's window before the second start, so that its becoming viewable again
// can only be the second start's doing. The unchanged window id shows that it is the same window
// and not a new one.
TEST(LauncherStartup, ASecondStartShowsTheFirstWindowAndEndsWithZero)
{
    LauncherCopy copy;
    ASSERT_EQ(LauncherWindow().window, 0u) << "a launcher window is there before the test";
    std::unique_ptr<QProcess> first = copy.Start();
    ASSERT_TRUE(StartupWaitUntil([] { return LauncherWindow().viewable; }));
    const unsigned int window = LauncherWindow().window;
    UnmapWindow(window);
    // Without this wait the later check for a viewable window could pass on the state before the
    // unmapping.
    ASSERT_TRUE(StartupWaitUntil([] { return !LauncherWindow().viewable; }));

    std::unique_ptr<QProcess> second = copy.Start();
    ASSERT_TRUE(second->waitForFinished(kStartupBoundMs));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(StartupWaitUntil([] { return LauncherWindow().viewable; }));
    EXPECT_EQ(LauncherWindow().window, window);
    // The second start must end itself, not replace the first.
    EXPECT_EQ(first->state(), QProcess::Running);
    EndLauncher(*first);
    EXPECT_TRUE(StartupWaitUntil([] { return LauncherWindow().window == 0; }));
}

TEST(LauncherStartup, AKilledLaunchersLockDoesNotBlockTheNext)
{
    LauncherCopy copy;
    std::unique_ptr<QProcess> first = copy.Start();
    ASSERT_TRUE(StartupWaitUntil([] { return LauncherWindow().viewable; }));
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    ASSERT_TRUE(first->waitForFinished(kStartupBoundMs));
    // The server removes a dead client's windows a little later. Were the old one still there, the
    // wait after the next start could pass on it.
    ASSERT_TRUE(StartupWaitUntil([] { return LauncherWindow().window == 0; }));
    // Makes sure the case is the intended one: with no lock file left behind, the next start would
    // prove nothing.
    EXPECT_TRUE(std::filesystem::exists(copy.Root() + "/runtime/VelmoraSingleApp"));

    std::unique_ptr<QProcess> next = copy.Start();
    EXPECT_TRUE(StartupWaitUntil([] { return LauncherWindow().viewable; }));
    EXPECT_EQ(next->state(), QProcess::Running);
    EndLauncher(*next);
}

// Without XDG_RUNTIME_DIR, whatever another account made first in the
// shared temporary folder under the name of the run-time folder Qt falls
// back on ("runtime-<user name>": a plain file, or a folder of its own)
// keeps no launcher from starting: its lock lies beside its socket in the
// user's own folder in the home.
TEST(LauncherStartup, ANameTakenFirstInTheSharedTemporaryFolderKeepsNoLauncherFromStarting)
{
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    for (const bool folderOfAnother : {false, true})
    {
        SCOPED_TRACE(folderOfAnother ? "a folder of another user" : "a plain file");
        // The plain file is tried under any account; this case needs the right to change an owner.
        // Going on with the loop keeps the first case's result, where a skip would mark the whole
        // test.
        if (folderOfAnother && ::geteuid() != 0)
        {
            std::printf("skipped: only the super-user can give a folder away\n");
            continue;
        }
        LauncherCopy copy;
        const std::string taken = copy.Root() + "/tmp/runtime-" + user->pw_name;
        if (folderOfAnother)
        {
            std::filesystem::create_directories(taken);
            // Set explicitly because the umask shapes what create_directories makes. With the mode
            // Qt asks of a run-time folder, the foreign owner is the only thing wrong with it.
            ASSERT_EQ(::chmod(taken.c_str(), 0700), 0);
            ASSERT_EQ(::chown(taken.c_str(), 65534, 65534), 0);
        }
        else
        {
            WriteWholeFile(taken, "taken first");
        }
        QProcessEnvironment environment = copy.Environment();
        // Changes only the environment handed to the child; the test's own keeps the variable.
        environment.remove("XDG_RUNTIME_DIR");
        std::unique_ptr<QProcess> launcher = copy.Start(environment);
        EXPECT_TRUE(StartupWaitUntil([] { return LauncherWindow().viewable; }));
        EXPECT_EQ(launcher->state(), QProcess::Running);
        EXPECT_TRUE(std::filesystem::exists(copy.Root() + "/home/" + ULocalMessage::HomeSocketFolderName +
                                            "/VelmoraSingleApp"));
        EndLauncher(*launcher);
        // The next round's launcher is found by the same title, so this one's window must be gone
        // first.
        EXPECT_TRUE(StartupWaitUntil([] { return LauncherWindow().window == 0; }));
        ::chown(taken.c_str(), ::geteuid(), ::getegid());
    }
}

// Without XDG_RUNTIME_DIR and with a home that others may write, no folder
// can hold the socket: the launcher says so and ends with 1 rather than
// run unable to host a program, or end as if a launcher ran already.
TEST(LauncherStartup, WithoutAFolderForItsSocketTheLauncherSaysSoAndEndsWithOne)
{
    LauncherCopy copy;
    ASSERT_EQ(::chmod((copy.Root() + "/home").c_str(), 0777), 0);
    QProcessEnvironment environment = copy.Environment();
    environment.remove("XDG_RUNTIME_DIR");
    // A QProcess made here keeps its output channels separate, so the text read below is what the
    // launcher wrote to standard error alone.
    auto launcher = std::make_unique<QProcess>();
    launcher->setProcessEnvironment(environment);
    launcher->start(QString::fromStdString(copy.Program()), QStringList());
    ASSERT_TRUE(launcher->waitForFinished(kStartupBoundMs));
    EXPECT_EQ(launcher->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launcher->exitCode(), 1);
    const QString said = QString::fromLocal8Bit(launcher->readAllStandardError());
    EXPECT_TRUE(said.contains("no folder for the launcher's socket can be used")) << said.toStdString();
    EXPECT_TRUE(said.contains(ULocalMessage::HomeSocketFolderName)) << said.toStdString();
    EXPECT_EQ(LauncherWindow().window, 0u);
    // The refusal comes before anything is created in the home.
    EXPECT_FALSE(std::filesystem::exists(copy.Root() + "/home/" + ULocalMessage::HomeSocketFolderName));
    ::chmod((copy.Root() + "/home").c_str(), 0700);
}

// Works on USingleStart directly, without a launcher. Two objects in one process exclude each
// other just as two processes do, and leaving the inner scope gives the lock up, so the same
// folder can be taken again. A null folder name is refused.
TEST(LauncherStartup, OneStartPerRuntimeFolderAndALockOfAnEndedLauncherIsTakenOver)
{
    ScopedTempDir runtime;
    const QString folder = QString::fromStdString(runtime.Path());
    {
        USingleStart first;
        ASSERT_TRUE(first.Take(folder));
        USingleStart second;
        EXPECT_FALSE(second.Take(folder));
    }
    USingleStart afterEnd;
    EXPECT_TRUE(afterEnd.Take(folder));
    USingleStart without;
    EXPECT_FALSE(without.Take(QString()));

    // A lock file whose process has ended, as a killed launcher leaves it.
    ScopedTempDir other;
    // Yields a process id that is known to have ended. The child leaves through _exit, so it runs
    // none of the test program's exit handlers and flushes none of its buffers.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    // Reaping matters: until then the ended child is a zombie whose id still counts as a running
    // process, and the lock would look held.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    // QLockFile's layout: process id, application name, host name, one a line. The host must be
    // this machine's, since an id from elsewhere says nothing about a process here. Child 4711 on
    // host "lab" gives "4711\nVelmora\nlab\n".
    WriteWholeFile(other.Path() + "/VelmoraSingleApp",
                   std::to_string(child) + "\nVelmora\n" + QSysInfo::machineHostName().toStdString() + "\n");
    USingleStart overKilled;
    EXPECT_TRUE(overKilled.Take(QString::fromStdString(other.Path())));
}

// One flag serves both expectations. For code 10 Restart returns true and the lock is free, so a
// second Take succeeds; for 0, 1 and -10 Restart returns false and `single` still holds the lock,
// so that Take fails. The -10 shows that the sign counts.
TEST(LauncherStartup, ExitCodeTenReleasesTheStartAndStartsTheProgramOnceWithoutArguments)
{
    struct RestartCase
    {
        int code;
        bool restarts;
    };
    const std::vector<RestartCase> cases = {{10, true}, {0, false}, {1, false}, {-10, false}};
    for (const RestartCase& c : cases)
    {
        ScopedTempDir folder;
        const QString runtime = QString::fromStdString(folder.Path());
        const std::string arguments = folder.Path() + "/arguments";
        // Set before Restart, because the started program inherits the environment as it is at
        // that moment.
        ScopedEnvironmentVariable target("VELMORA_STANDIN_ARGS_FILE", arguments.c_str());
        USingleStart single;
        ASSERT_TRUE(single.Take(runtime));
        EXPECT_EQ(single.Restart(c.code, VELMORA_STANDIN_PATH), c.restarts) << c.code;
        USingleStart next;
        EXPECT_EQ(next.Take(runtime), c.restarts) << c.code;
        if (c.restarts)
        {
            // The started program runs beside the test, so its file appears some time after
            // Restart has returned. An empty file means it was started without arguments.
            ASSERT_TRUE(StartupWaitUntil([&] { return std::filesystem::exists(arguments); }));
            EXPECT_EQ(ReadWholeFile(arguments), "");
        }
    }
}

TEST(LauncherStartup, OnlyChineseSpelledSoLoadsTheChineseTable)
{
    const std::string nls = (std::filesystem::path(VELMORA_START_PROGRAM).parent_path() / "UserData/NLS").string();
    struct LanguageCase
    {
        const char* line;
        const char* examList;
        // The tips of a disabled Analyse, in the contrast function and in
        // another, and of a disabled Joint.
        const char* analyseInContrast;
        const char* analyse;
        const char* joint;
    };
    const char* const analyseInContrast = "Analyse opens one image: check only one, or press Joint.";
    const char* const analyse = "Analyse opens one image: check only one.";
    const char* const joint = "Joint analyses two or more cines: check at least two.";
    // Only the first row expects Chinese. Another case, another language, an empty value and a
    // missing line all give the English texts.
    const std::vector<LanguageCase> cases = {
        {"Language=Chinese\n", "\xe6\xa3\x80\xe6\x9f\xa5\xe5\x88\x97\xe8\xa1\xa8",
         "“Analyse”只打开一幅图像：请只勾选一幅，或按“Joint”。", "“Analyse”只打开一幅图像：请只勾选一幅。",
         "“Joint”联合分析两个或更多动态图像：请至少勾选两个。"},
        {"Language=chinese\n", "Exam List", analyseInContrast, analyse, joint},
        {"Language=English\n", "Exam List", analyseInContrast, analyse, joint},
        {"Language=\n", "Exam List", analyseInContrast, analyse, joint},
        {"", "Exam List", analyseInContrast, analyse, joint},
    };
    for (const LanguageCase& c : cases)
    {
        ScopedStartConfig config(std::string("NLS_DIR=") + nls + "\n" + c.line);
        const bool chinese = std::string(c.line) == "Language=Chinese\n";
        EXPECT_EQ(UStartTranslation::TableFile().toStdString(), nls + (chinese ? "/start_zh.qm" : "/start_en.qm"))
            << c.line;
        QTranslator translator;
        ASSERT_TRUE(UStartTranslation::Install(translator)) << c.line;
        EXPECT_EQ(QCoreApplication::translate("UAnalyzeTabView", "Exam List").toStdString(), c.examList) << c.line;
        // Made after Install, so that its tips are looked up in the table just loaded; a panel
        // from an earlier round would carry that round's language.
        UCommandPanel panel(nullptr);
        EXPECT_EQ(panel.AnalyseButton()->toolTip().toStdString(), c.analyse) << c.line;
        EXPECT_EQ(panel.JointButton()->toolTip().toStdString(), c.joint) << c.line;
        // The mode goes in first, since the slot picks the tip by it while disabling the button.
        // In English the tip goes from "check only one." to "check only one, or press Joint."
        panel.m_nFuncMode = UCommandPanel::kContrastMode;
        panel.slotEnableAnalyzeBtn(false);
        EXPECT_EQ(panel.AnalyseButton()->toolTip().toStdString(), c.analyseInContrast) << c.line;
        QCoreApplication::removeTranslator(&translator);
    }
    // A missing table installs nothing: the source texts stay.
    ScopedStartConfig missing("NLS_DIR=/nonexistent\nLanguage=Chinese\n");
    QTranslator translator;
    EXPECT_FALSE(UStartTranslation::Install(translator));
    // Also shows that the Chinese table of the first round is no longer in use.
    EXPECT_EQ(QCoreApplication::translate("UAnalyzeTabView", "Exam List"), QStringLiteral("Exam List"));
}
