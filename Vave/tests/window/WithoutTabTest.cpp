// The contrast program when the launcher does not show its window in a tab:
// the launcher said why as it started it (its server cannot listen, the
// disk of its run-time folder full), the program cannot reach the launcher,
// or the launcher stays silent. In each case the window opens the exam all
// the same (its frames read from the archive, the whole-loop curve
// calculated) and a box in it says why in the words it has, never that the
// user should open the exam from the launcher; each box reads whole and
// clear of its other texts at every size the launcher gives the window. A
// page the launcher opens late opens nothing a second time. A temporary
// folder whose disk is full (a real small file system, mounted in the test
// program's own mount namespace) cannot take the frames converted for
// display: they are held in memory, the exam opens, and a box says why.

#include "WindowTestSupport.h"

#include "FileTestSupport.h"
#include "PaintedOverlap.h"
#include "ScopedEnvironmentVariable.h"
#include "SmallDisk.h"
#include "ULocalClient.h"
#include "UVaveWholeTICStudy.h"

#include <QApplication>
#include <QTest>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Taken before the program has a second thread.
const bool kWithoutTabNamespace = small_disk::TakeMountNamespace();

const QString kNotListening = "the disk of /run/user/0 is full (listening on /run/user/0/VelmoraDockyard-0: "
                              "QLocalServer::listen: No space left on device)";

class WithoutTabTest : public window_test::ArchivedLoopTest
{
protected:
    void SetUp() override
    {
        ArchivedLoopTest::SetUp();
        m_strLoop = QString::fromStdString(m_Temp.Path() + "/loop.dcm");
    }

    // The window as the program's start makes it for the launcher, at
    // `size`: the exam read, the page not opened, the client (when given)
    // adopted and the window announced.
    UVaveWindow* Start(const QSize& size, ULocalClient* client)
    {
        m_pWindow.reset();
        StartFresh();
        Exam()->SetExamPath(m_strLoop);
        Exam()->SetPageOpened(false);
        Exam()->OpenExam({m_strLoop.toStdString()});
        m_pWindow = std::make_unique<UVaveWindow>(
            QStringList{"Vave", "KEY", "0", QString::number(m_nExamId), m_strLoop}, nullptr);
        m_pWindow->resize(size);
        m_pWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
        if (client != nullptr)
            m_pWindow->SetLocalClient(client, 7);
        return m_pWindow.get();
    }

    bool CurveCalculated()
    {
        const UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy();
        return whole != nullptr && whole->IsCalculated();
    }

    // Runs `open` and answers the one box it brings, which must say `why`:
    // read from the box as painted, its title and button too, no text of
    // it over another; then the exam must be open.
    void ExpectOpenedSaying(const std::function<void()>& open, const QString& why, const std::string& where)
    {
        int looked = 0;
        program_launcher_test::ModalBoxAnswers answers(
            std::vector<program_launcher_test::BoxAnswer>{{1}},
            [&](QWidget* box, const program_launcher_test::BoxAnswer&) {
                ++looked;
                window_test::ExpectBoxPaints(box, {why, QString("Warning"), QString("OK")}, where);
                return false;
            });
        open();
        ASSERT_TRUE(RunUntil([&] { return answers.Answered() == 1 && CurveCalculated(); })) << where;
        EXPECT_EQ(looked, 1) << where;
        const QString texts = answers.Texts().join('\n');
        EXPECT_TRUE(texts.contains(why)) << where << ": " << texts.toStdString();
        EXPECT_FALSE(texts.contains("Open the exam from the launcher")) << where;
        EXPECT_TRUE(Exam()->IsPageOpened()) << where;
        EXPECT_GT(Exam()->GetFrameCount(), 1) << where;
    }

    QString m_strLoop;
};
} // namespace

TEST_F(WithoutTabTest, TheLaunchersReasonIsSaidAndTheExamOpensInAWindowOfItsOwn)
{
    for (const window_test::WindowSize& size : window_test::kWindowSizes)
    {
        UVaveWindow* window = Start(size.size, nullptr);
        ExpectOpenedSaying([&] { window->OpenWithoutTab(kNotListening); },
                           "The launcher cannot show this exam in one of its tabs: " + kNotListening +
                               ". Velmora shows it in a window of its own.",
                           size.name);
        // A page opened late opens nothing again, and asks nothing.
        const UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy();
        program_launcher_test::ModalBoxAnswers none(std::vector<program_launcher_test::BoxAnswer>{{1}}, nullptr);
        window->SlotParseServerData("FinishOpenPage");
        window->NoticeSilentLauncher();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        EXPECT_EQ(none.Answered(), 0) << size.name;
        EXPECT_EQ(Exam()->GetWholeTicStudy(), whole) << size.name;
        EXPECT_FALSE(window->IsRemindSave()) << size.name << ": the loop as opened has nothing to save";
    }
}

// The program cannot reach the launcher (no server where its socket
// should be): the box names the socket and the system's words.
TEST_F(WithoutTabTest, ALauncherOutOfReachIsSaidInTheSystemsWords)
{
    ScopedTempDir empty;
    ASSERT_EQ(::chmod(empty.Path().c_str(), 0700), 0);
    ULocalClient* client = nullptr;
    {
        ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", empty.Path().c_str());
        client = new ULocalClient("KEY");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !client->WhyNotConnected().isEmpty(); }, 10000));
    }
    UVaveWindow* window = Start(window_test::kWindowSizes.front().size, client);
    const QString why = client->WhyNotConnected();
    EXPECT_TRUE(why.startsWith("connecting to " + QString::fromStdString(empty.Path()) + "/VelmoraDockyard-"))
        << why.toStdString();
    ExpectOpenedSaying([&] { window->NoticeSilentLauncher(); },
                       "Velmora cannot reach the launcher to show this exam in one of its tabs (" + why +
                           "), so it shows the exam in a window of its own.",
                       "out of reach");
}

// The launcher took the window's announcement and never opened the page:
// after its wait the window says so and opens the exam itself.
TEST_F(WithoutTabTest, ASilentLauncherIsSaidAndTheExamOpensAllTheSame)
{
    const QString before = m_Launcher.Received();
    UVaveWindow* window = Start(window_test::kWindowSizes.back().size, new ULocalClient("KEY"));
    ASSERT_TRUE(m_Launcher.WaitFor(before + "KEY,7,KEY,WID"));
    ExpectOpenedSaying([&] { window->NoticeSilentLauncher(); },
                       "The launcher has not shown this exam in one of its tabs within 15 s, so Velmora shows it in "
                       "a window of its own.",
                       "silent");
}

// The disk of the temporary folder is full as the launcher opens the exam's
// page: the frames are held in memory, the whole-loop curve is calculated
// from them, and a box says that the disk refused them, in the system's
// words, at every size the launcher gives the window.
TEST_F(WithoutTabTest, FramesTheFullDiskRefusesAreHeldInMemoryAndTheBoxSaysWhy)
{
    small_disk::ScopedSmallDisk disk(m_Temp.Path() + "/root", 1u << 20);
    if (!disk.Problem().empty())
        GTEST_SKIP() << disk.Problem();
    ASSERT_TRUE(disk.Fill());
    const std::string folder = disk.Folder() + "/loop.dcm_vave_tmp";
    for (const window_test::WindowSize& size : window_test::kWindowSizes)
    {
        const QString before = m_Launcher.Received();
        UVaveWindow* window = Start(size.size, new ULocalClient("KEY"));
        ASSERT_TRUE(m_Launcher.WaitFor(before + "KEY,7,KEY,WID"));
        ExpectOpenedSaying([&] { window->SlotParseServerData("FinishOpenPage"); },
                           "This exam's frames cannot be written to the temporary folder: the disk of " +
                               QString::fromStdString(folder) + " is full (writing " + QString::fromStdString(folder) +
                               "/0.tmp.part: No space left on device). Velmora holds them in memory to show and "
                               "analyse them.",
                           size.name);
        const UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy();
        ASSERT_NE(whole, nullptr);
        EXPECT_TRUE(whole->HoldsSignal()) << size.name << ": the curve was calculated from frames";
        EXPECT_FALSE(std::filesystem::exists(folder + "/0.tmp")) << size.name;
    }
}
