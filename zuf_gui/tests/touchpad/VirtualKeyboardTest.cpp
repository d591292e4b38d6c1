// The outside on-screen keyboard program: a stand-in executable, built by
// the test under the configured name, is started once, ended on request,
// and a process of another name is left alone.

#include "UVirtualKeyBoardManager.h"

#include "BoundedWait.h"
#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedGuiConfigRoot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// A program that waits for a signal, compiled under the given name.
std::string BuildStandIn(const ScopedTempDir& dir, const std::string& name)
{
    const std::string source = dir / "standin.c";
    WriteWholeFile(source, "#include <unistd.h>\nint main(void) { for (;;) pause(); }\n");
    const std::string program = dir / name;
    EXPECT_EQ(RunProgram({"cc", "-o", program, source}), 0);
    return program;
}

class VirtualKeyboardTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Whatever a failed test left running goes.
        for (const std::string& program : {m_Program, m_Other})
        {
            if (program.empty())
                continue;
            for (pid_t pid : UVirtualKeyBoardManager::FindCopies(program))
            {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    ScopedTempDir m_Dir;
    std::string m_Program;
    std::string m_Other;
};
} // namespace

TEST_F(VirtualKeyboardTest, OneCopyRunsAndClosingEndsIt)
{
    m_Program = BuildStandIn(m_Dir, "onboard");
    m_Other = BuildStandIn(m_Dir, "otherboard");
    ScopedGuiConfigRoot root("[CONFIG]\nVirtualKeyboard=" + m_Program + "\n");
    UVirtualKeyBoardManager* manager = UVirtualKeyBoardManager::Instance();
    EXPECT_EQ(UVirtualKeyBoardManager::m_pInstance, manager);
    // Nothing runs: closing answers false.
    EXPECT_FALSE(manager->CloseVirtualKeyboard());

    // A process of another name, started by the test, must survive.
    const pid_t other = fork();
    if (other == 0)
    {
        execl(m_Other.c_str(), m_Other.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(other, 0);

    // A copy just started shows its own name once its program runs.
    const auto listed = [this](pid_t copy) {
        synctest::WaitUntil(
            [&] { return UVirtualKeyBoardManager::FindCopies(m_Program) == std::vector<pid_t>{copy}; },
            "the started copy is listed");
    };
    ASSERT_TRUE(manager->OpenVirtualKeyboard());
    const pid_t first = manager->GetProcessId();
    listed(first);
    ASSERT_TRUE(manager->OpenVirtualKeyboard());
    const pid_t second = manager->GetProcessId();
    EXPECT_NE(second, first);
    listed(second);

    EXPECT_TRUE(manager->CloseVirtualKeyboard());
    EXPECT_TRUE(UVirtualKeyBoardManager::FindCopies(m_Program).empty());
    EXPECT_EQ(manager->GetProcessId(), second);
    EXPECT_FALSE(manager->CloseVirtualKeyboard());
    EXPECT_EQ(UVirtualKeyBoardManager::FindCopies(m_Other), std::vector<pid_t>{other});
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
}

TEST_F(VirtualKeyboardTest, WithoutTheLocationRunningCopiesEndAndNothingStarts)
{
    m_Program = BuildStandIn(m_Dir, "onboard");
    {
        ScopedGuiConfigRoot root("[CONFIG]\nVirtualKeyboard=" + m_Program + "\n");
        ASSERT_TRUE(UVirtualKeyBoardManager::Instance()->OpenVirtualKeyboard());
    }
    ScopedGuiConfigRoot root("[CONFIG]\n");
    EXPECT_FALSE(UVirtualKeyBoardManager::Instance()->OpenVirtualKeyboard());
    EXPECT_TRUE(UVirtualKeyBoardManager::FindCopies(m_Program).empty());
}

// Closing right after opening ends the copy just started, though the
// process table may not name it yet.
TEST_F(VirtualKeyboardTest, ClosingAtOnceEndsTheCopyJustStarted)
{
    m_Program = BuildStandIn(m_Dir, "onboard");
    ScopedGuiConfigRoot root("[CONFIG]\nVirtualKeyboard=" + m_Program + "\n");
    UVirtualKeyBoardManager* manager = UVirtualKeyBoardManager::Instance();
    for (int round = 0; round < 20; ++round)
    {
        ASSERT_TRUE(manager->OpenVirtualKeyboard());
        const pid_t started = manager->GetProcessId();
        EXPECT_TRUE(manager->CloseVirtualKeyboard()) << round;
        EXPECT_NE(kill(started, 0), 0) << round;
    }
}
