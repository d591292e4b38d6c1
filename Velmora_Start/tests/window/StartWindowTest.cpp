// The start window: the tab view below the title bar, the title bar's
// requests routed to it, and the exit: confirmed, every page closed, then
// the local server, the program starter and the log released.

#include "StartTestApp.h"

#include "BoxAnswers.h"
#include "HostedProgramSupport.h"
#include "UAnalyzeTabView.h"
#include "ULogOutput.h"
#include "UMainFrameTitleBar.h"
#include "USpdLogOutput.h"
#include "UStartWindow.h"
#include "USysLog.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using hosted_test::CountOf;

namespace
{
// Counts the log's shut-downs; the output a process starts with comes back
// at the end of the scope.
class ShutDownCountingOutput : public ULogOutput
{
public:
    explicit ShutDownCountingOutput(int* count) : m_pCount(count) {}
    void ShutDown() override { ++*m_pCount; }

private:
    int* m_pCount;
};

class ScopedShutDownCount
{
public:
    ScopedShutDownCount() { USysLog::Instance()->SetOutput(new ShutDownCountingOutput(&m_nCount)); }
    ~ScopedShutDownCount() { USysLog::Instance()->SetOutput(new USpdLogOutput); }
    int Count() const { return m_nCount; }

private:
    int m_nCount = 0;
};

struct StartWindowFixture
{
    ScopedStartConfig config{"Screen_Setting=1\nScreen_Width=1400\nScreen_Height=900\n"};
    hosted_test::ScopedHosting hosting;
    ScopedShutDownCount log;
    UStartWindow window{nullptr};
    StartWindowFixture() { EXPECT_TRUE(QTest::qWaitForWindowExposed(&window)); }
    std::vector<std::string> Lines(const std::string& name) const
    {
        return hosted_test::StandinLines(config.Root(), name);
    }
    QString Open(const std::string& name, const char* destroy)
    {
        return hosted_test::OpenConfirmed(*window.TabView(), config.Root(), name, destroy);
    }
};
} // namespace

TEST(StartWindow, HoldsTheTabViewBelowTheTitleBarAndRoutesItsButtons)
{
    StartWindowFixture f;
    UAnalyzeTabView* view = f.window.TabView();
    EXPECT_EQ(view->parentWidget(), &f.window);
    EXPECT_EQ(view->geometry(), QRect(0, 40, 1400, 860));
    EXPECT_TRUE(f.window.windowTitle().isEmpty());
    UMainFrameTitleBar* bar = f.window.TitleBar();
    QTest::mouseClick(bar->TitleButton(), Qt::LeftButton);
    EXPECT_EQ(view->Pages().size(), 1);
    QTest::mouseClick(bar->SettingButton(), Qt::LeftButton);
    QTest::mouseClick(bar->HelpButton(), Qt::LeftButton);
    EXPECT_TRUE(view->Pages().contains("Setting"));
    EXPECT_TRUE(view->Pages().contains("Help"));
    EXPECT_EQ(view->CurrentKey(), QStringLiteral("Help"));
}

TEST(StartWindow, ExitAsksFirstAndCancelOrARefusalKeepsEverything)
{
    struct ExitCase
    {
        int answer;
        const char* destroy;
        bool closes;
    };
    const std::vector<ExitCase> cases = {
        {0, "accept", false},
        {1, "cancel", false},
        {1, "accept", true},
    };
    for (const ExitCase& c : cases)
    {
        StartWindowFixture f;
        const QString key = f.Open("prog", c.destroy);
        ASSERT_FALSE(key.isEmpty());
        const QPointer<ULocalServer> server = ULocalServer::GetInstance();
        const QPointer<UProcessManager> processes = UProcessManager::GetInstance();
        BoxAnswers answers{{c.answer}};
        EXPECT_EQ(f.window.close(), c.closes) << c.answer << c.destroy;
        EXPECT_EQ(answers.Boxes(), 1);
        EXPECT_TRUE(answers.Texts().contains("Are you sure to exit ?"));
        EXPECT_EQ(f.window.isVisible(), !c.closes);
        EXPECT_EQ(server.isNull(), c.closes);
        EXPECT_EQ(processes.isNull(), c.closes);
        EXPECT_EQ(f.log.Count(), c.closes ? 1 : 0);
        EXPECT_EQ(CountOf(f.Lines("prog"), "Destroy"), c.answer == 1 ? 1 : 0);
        if (!c.closes)
        {
            EXPECT_TRUE(f.window.TabView()->Pages().contains(key));
            EXPECT_TRUE(UProcessManager::GetInstance()->IsProcessRunning(key));
        }
    }
}

TEST(StartWindow, ExitWithoutProgramsClosesAtOnceAfterOneQuestion)
{
    StartWindowFixture f;
    f.window.TabView()->slotSetting();
    BoxAnswers answers{{1}};
    EXPECT_TRUE(f.window.close());
    EXPECT_EQ(answers.Boxes(), 1);
    EXPECT_FALSE(f.window.TabView()->Pages().contains("Setting"));
    EXPECT_EQ(f.log.Count(), 1);
}
