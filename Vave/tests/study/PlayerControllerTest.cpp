// The contrast loop's player: stepping and jumping over the gaps between
// files and the excluded segments, the signals of its state changes, the
// frame period, and the frames it serves against the loop's own pixels.

#include "ScopedVaveExam.h"
#include "UVaveDcmPlayerController.h"
#include "UVaveExamDataMng.h"
#include "VaveTestSupport.h"

#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
class PlayerControllerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pFolder = new ScopedTempDir();
        const std::vector<std::string> size = {"--rows", "16", "--columns", "40", "--region", "1,1,16,15"};
        auto options = [&size](const char* frames, const char* rate, const char* time) {
            std::vector<std::string> o = size;
            o.insert(o.end(), {"--frames", frames, "--frame-rate", rate, "--creation-date", "20240131",
                               "--creation-time", time});
            return o;
        };
        // Two files of 10 frames at 5 per second, the second 3 s after the
        // first: frames 0-9, a gap 10-14, frames 15-24.
        s_bMade = vave_test::MakeLoops({{Loop("first"), options("10", "5", "100000")},
                                        {Loop("second"), options("10", "5", "100003")},
                                        {Loop("fast"), options("4", "25", "100000")},
                                        {Loop("long"), options("105", "10", "100000")}});
    }
    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_bMade); }

    static std::string Loop(const std::string& name) { return s_pFolder->Path() + "/" + name + ".dcm"; }
    static UVaveExamDataMng* Exam() { return UVaveExamDataMng::GetInstance(); }
    // The two files with their gap, bound to the player, whose events are
    // recorded.
    void OpenGapLoop()
    {
        Exam()->LoadDcmFiles({Loop("first"), Loop("second")});
        ASSERT_EQ(Exam()->GetFrameCount(), 25);
        Bind();
    }
    void Bind()
    {
        m_Player.SetExamData(Exam());
        QObject::connect(&m_Player, &UVaveDcmPlayerController::frameChanged,
                         [this](int frame, int shown, bool automatic) {
                             m_Events.push_back("frame " + std::to_string(frame) + " " + std::to_string(shown) +
                                                (automatic ? " auto" : ""));
                         });
        QObject::connect(&m_Player, &UVaveDcmPlayerController::sigCanDrawRoi,
                         [this](bool can) { m_Events.push_back(can ? "draw" : "no draw"); });
        QObject::connect(&m_Player, &UPlayerControllerBase::stateChanged,
                         [this](UPlayerControllerBase::PlayerState s) {
                             m_Events.push_back("state " + std::to_string(s));
                         });
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
        events.swap(m_Events);
        return events;
    }
    QTimer* Timer() { return m_Player.findChild<QTimer*>(); }

    ScopedTempDir m_Root;
    ScopedVaveExam m_Exam{m_Root.Path() + "/root"};
    UVaveDcmPlayerController m_Player;
    std::vector<std::string> m_Events;
    static ScopedTempDir* s_pFolder;
    static bool s_bMade;
};

ScopedTempDir* PlayerControllerTest::s_pFolder = nullptr;
bool PlayerControllerTest::s_bMade = false;
} // namespace

// Jumps and ticks over the gap and excluded segments.
TEST_F(PlayerControllerTest, SkipsGapsAndExclusions)
{
    OpenGapLoop();
    // As the player view starts it: paused.
    m_Player.start(true);
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> excluded;
        int jumpTo;
        int direction;
        bool jumped;
        int frame;
        int shown;
    };
    const Case cases[] = {
        {"a visible frame", {}, 9, 0, true, 9, 9},
        {"into the gap, forward", {}, 12, 1, true, 15, 10},
        {"into the gap, backward", {}, 12, -1, true, 9, 9},
        {"into the gap, nearer", {}, 13, 0, true, 15, 10},
        {"excluded, nearer behind", {{3, 6}}, 4, 0, true, 2, 2},
        {"excluded, nearer ahead", {{3, 6}}, 5, 0, true, 7, 7},
        {"excluded, a tie goes forward", {{3, 5}}, 4, 0, true, 6, 6},
        {"excluded up to the gap", {{7, 9}}, 8, 1, true, 15, 10},
        {"excluded to the end: the frame before", {{20, 24}}, 22, 1, true, 19, 14},
        {"another direction", {}, 4, 2, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const UVaveExclusiveFrames& e : std::vector<UVaveExclusiveFrames>(Exam()->GetExclusiveFrames()))
            Exam()->RemoveExclusiveFrames(e.SegmentId);
        for (const auto& [begin, end] : c.excluded)
            Exam()->AddExclusiveFrames(begin, end);
        ASSERT_TRUE(m_Player.jumpToFrame(0, 0));
        Take();
        EXPECT_EQ(m_Player.jumpToFrame(c.jumpTo, c.direction), c.jumped);
        EXPECT_EQ(m_Player.currentFrameNumber(), c.frame);
        if (c.jumped)
        {
            EXPECT_EQ(Take().back(), "frame " + std::to_string(c.frame) + " " + std::to_string(c.shown));
        }
        EXPECT_EQ(m_Player.state(), UPlayerControllerBase::PLAYER_PAUSED);
    }
}

// Playing from frame 9 goes to frame 15, shown as 10; at the end it stops
// (ending paused) without wrapping.
TEST_F(PlayerControllerTest, PlaysOverTheGap)
{
    OpenGapLoop();
    m_Player.start(true);
    ASSERT_TRUE(m_Player.jumpToFrame(9, 0));
    m_Player.setPaused(false);
    Take();
    EXPECT_TRUE(m_Player.autoPlayToNextFrame());
    EXPECT_EQ(Take(), (std::vector<std::string>{"frame 15 10 auto"}));
    ASSERT_TRUE(m_Player.jumpToFrame(23, 0));
    m_Player.setPaused(false);
    Take();
    EXPECT_TRUE(m_Player.autoPlayToNextFrame());
    EXPECT_EQ(m_Player.currentFrameNumber(), 24);
    EXPECT_FALSE(m_Player.autoPlayToNextFrame());
    EXPECT_EQ(m_Player.currentFrameNumber(), 24);
    EXPECT_EQ(m_Player.state(), UPlayerControllerBase::PLAYER_PAUSED);
    EXPECT_TRUE(m_Player.IsRestarting());
}

// Out of range: the frame before it (0 below), signalled, and the player
// stops, ending paused.
TEST_F(PlayerControllerTest, JumpsOutOfRange)
{
    OpenGapLoop();
    m_Player.start(false);
    Take();
    EXPECT_FALSE(m_Player.jumpToFrame(25, 0));
    EXPECT_EQ(m_Player.currentFrameNumber(), 24);
    EXPECT_EQ(Take(), (std::vector<std::string>{"frame 24 19", "draw", "state 0", "state 1", "draw"}));
    EXPECT_EQ(m_Player.state(), UPlayerControllerBase::PLAYER_PAUSED);
    EXPECT_FALSE(m_Player.jumpToFrame(-3, 0));
    EXPECT_EQ(m_Player.currentFrameNumber(), 0);
    EXPECT_EQ(Take().front(), "frame 0 0");
}

// A loop without a visible frame: skipping never leaves the loop; the
// player stays on its frame and stops.
TEST_F(PlayerControllerTest, NoVisibleFrame)
{
    OpenGapLoop();
    ASSERT_TRUE(m_Player.jumpToFrame(0, 0));
    Exam()->AddExclusiveFrames(1, 24);
    m_Player.setPaused(false);
    Take();
    EXPECT_FALSE(m_Player.autoPlayToNextFrame());
    EXPECT_EQ(m_Player.currentFrameNumber(), 0);
    EXPECT_EQ(m_Player.state(), UPlayerControllerBase::PLAYER_PAUSED);
    Exam()->AddExclusiveFrames(0, 0);
    for (int direction : {1, -1, 0})
    {
        EXPECT_FALSE(m_Player.jumpToFrame(12, direction)) << direction;
        EXPECT_EQ(m_Player.currentFrameNumber(), 0);
    }
    EXPECT_EQ(m_Player.SkipForward(0), -1);
    EXPECT_EQ(m_Player.SkipBackward(24), -1);
    for (const std::string& event : Take())
        EXPECT_EQ(event.rfind("frame", 0), std::string::npos) << event;
}

// The signals of pausing, starting and stopping; after a stop the first
// tick does not move, or goes silently to frame 0 from the last frame.
TEST_F(PlayerControllerTest, StatesAndTheFirstTickAfterAStop)
{
    OpenGapLoop();
    m_Player.start(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"no draw", "state 2"}));
    EXPECT_TRUE(Timer()->isActive());
    m_Player.start(false);
    m_Player.setPaused(false);
    EXPECT_TRUE(Take().empty());
    m_Player.setPaused(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"state 1", "draw"}));
    EXPECT_FALSE(Timer()->isActive());
    m_Player.setPaused(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"state 2", "no draw"}));
    m_Player.autoPlayToNextFrame();
    m_Player.autoPlayToNextFrame();
    ASSERT_EQ(m_Player.currentFrameNumber(), 2);
    Take();
    m_Player.stop();
    EXPECT_EQ(Take(), (std::vector<std::string>{"draw", "state 0", "state 1", "draw"}));
    EXPECT_EQ(m_Player.state(), UPlayerControllerBase::PLAYER_PAUSED);
    m_Player.setPaused(false);
    Take();
    EXPECT_TRUE(m_Player.autoPlayToNextFrame());
    EXPECT_EQ(m_Player.currentFrameNumber(), 2);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(m_Player.autoPlayToNextFrame());
    EXPECT_EQ(Take(), (std::vector<std::string>{"frame 3 3 auto"}));

    // A jump to the last frame: the next tick goes silently to frame 0.
    ASSERT_TRUE(m_Player.jumpToFrame(24, 0));
    m_Player.setPaused(false);
    Take();
    EXPECT_TRUE(m_Player.autoPlayToNextFrame());
    EXPECT_EQ(m_Player.currentFrameNumber(), 0);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(m_Player.autoPlayToNextFrame());
    EXPECT_EQ(m_Player.currentFrameNumber(), 1);

    // A stopped player started paused stays without its timer.
    UVaveDcmPlayerController fresh;
    fresh.SetExamData(Exam());
    fresh.start(true);
    EXPECT_EQ(fresh.state(), UPlayerControllerBase::PLAYER_PAUSED);
    EXPECT_FALSE(fresh.findChild<QTimer*>()->isActive());
}

// 25 frames a second at speed 100: 40 ms a frame.
TEST_F(PlayerControllerTest, FramePeriod)
{
    Exam()->LoadDcmFiles({Loop("fast")});
    Bind();
    EXPECT_EQ(m_Player.frameRate(), 25);
    EXPECT_EQ(m_Player.frameCount(), 4);
    m_Player.start(false);
    EXPECT_EQ(Timer()->interval(), 40);
    EXPECT_EQ(Exam()->GetPlayerController(), Exam()->GetPlayerController());
    EXPECT_NE(Exam()->GetPlayerController(), nullptr);
}

// The pixels served equal the loop's RGB frames, across the chunks of 100
// frames; a gap frame and a frame beyond the loop have none.
TEST_F(PlayerControllerTest, FramesServed)
{
    Exam()->LoadDcmFiles({Loop("long")});
    Bind();
    const std::string all = vave_test::ExpectedRgbFrames(Loop("long"), m_Root.Path() + "/expected.raw", {"1,1,16,15"});
    const int width = Exam()->GetFrameWidth();
    const int height = Exam()->GetFrameHeight();
    const size_t bytes = size_t(width) * size_t(height) * 3;
    ASSERT_EQ(all.size(), bytes * 105);
    for (int frame : {0, 99, 100, 104})
    {
        SCOPED_TRACE(frame);
        QPixmap pixmap;
        long long time = -1;
        ASSERT_TRUE(m_Player.getPixmap(frame, pixmap, &time));
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(image.size(), QSize(width, height));
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(std::memcmp(image.constScanLine(y), all.data() + size_t(frame) * bytes + size_t(y) * width * 3,
                                  size_t(width) * 3),
                      0)
                << y;
    }
    QPixmap none;
    EXPECT_FALSE(m_Player.getPixmap(105, none, nullptr));

    // The reader goes with the exam it reads.
    m_Player.SetExamData(nullptr);
    UVaveExamDataMng::GetInstance()->ResetForTesting();
    Exam()->LoadDcmFiles({Loop("first"), Loop("second")});
    m_Player.SetExamData(Exam());
    EXPECT_FALSE(m_Player.getPixmap(12, none, nullptr));
    EXPECT_TRUE(m_Player.getPixmap(15, none, nullptr));
}
