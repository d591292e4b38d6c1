/*
 * Drives the state machine of UPlayerControllerBase step by step, without waiting for real time.
 * PlayerTestLoop sets the frame count and rate, opens the protected tick, timer and rewind flag to
 * the tests, and writes the three signals as text into one list, so their order relative to each
 * other can be checked. A typical test brings the loop into a state, empties that list with
 * TakeEvents, makes a call, and then compares state, frame, timer and signals. Ticks are made by
 * calling the step function directly, by name, or by raising the timer's own signal.
 */
#include <gtest/gtest.h>

#include "UPlayerControllerBase.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QPixmap>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A loop of a given length and rate, with the tick and the timer in reach.
class PlayerTestLoop : public UPlayerControllerBase
{
public:
    // There is no file behind the loop: count and rate are simply written into the base's members.
    // The connections are made in the same thread, so an event is in the list by the time the call
    // that caused it returns.
    PlayerTestLoop(int frames, int rate)
    {
        m_frameCount = frames;
        m_frameRate = rate;
        connect(this, &UPlayerControllerBase::frameChanged,
                [this](int frame) { m_Events.push_back("frame " + std::to_string(frame)); });
        connect(this, &UPlayerControllerBase::stateChanged,
                [this](PlayerState state) { m_Events.push_back("state " + std::to_string(static_cast<int>(state))); });
        connect(this, &UPlayerControllerBase::speedChanged,
                [this](int speed) { m_Events.push_back("speed " + std::to_string(speed)); });
    }

    // True means that the tick moved to a frame, false that it stopped the player instead.
    bool Tick() { return autoPlayToNextFrame(); }
    const QTimer& Timer() const { return *m_timer; }
    // While this flag is set, the next tick goes to frame 0 instead of the following frame.
    bool Rewinds() const { return m_rewind; }

    // What the signals said since the last call.
    std::vector<std::string> TakeEvents()
    {
        // The swap leaves m_Events empty, so each check covers just the signals since the one
        // before.
        std::vector<std::string> events;
        events.swap(m_Events);
        return events;
    }

private:
    std::vector<std::string> m_Events;
};

using PlayerEvents = std::vector<std::string>;
// The numbers are the PlayerState values cast to int. Reordering that enum changes these texts and
// the value checked by name further down.
const char* const kPlayerStopped = "state 0";
const char* const kPlayerPaused = "state 1";
const char* const kPlayerPlaying = "state 2";
} // namespace

TEST(PlayerController, StartsStoppedAtFrameZeroAtRealTime)
{
    PlayerTestLoop loop(10, 25);
    EXPECT_EQ(loop.state(), UPlayerControllerBase::PLAYER_STOPPED);
    EXPECT_EQ(loop.currentFrameNumber(), 0);
    EXPECT_EQ(loop.speed(), 100);
    EXPECT_EQ(loop.frameCount(), 10);
    EXPECT_EQ(loop.frameRate(), 25);
    EXPECT_FALSE(loop.Timer().isActive());
    EXPECT_FALSE(loop.Rewinds());
    // As a child of the loop, the timer is deleted together with it.
    EXPECT_EQ(loop.Timer().parent(), &loop);
}

// The stay time is 1000 / rate * 100 / speed in milliseconds with the fraction dropped: 30 fps at
// 50% gives 66.67 and so 66, and 2000 fps gives 0.5 and so 0. A rate of 0 gives 1 ms whatever the
// speed; scaled by 30% it would have been 3.
TEST(PlayerController, FrameStayTimeFollowsRateAndSpeed)
{
    struct Case
    {
        int rate;
        int speed;
        int stay;
    };
    const std::vector<Case> cases = {
        {25, 100, 40}, {30, 50, 66}, {30, 200, 16}, {0, 100, 1}, {0, 30, 1}, {1, 1, 100000}, {60, 100, 16},
        {2000, 100, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rate) + " fps at " + std::to_string(c.speed) + "%");
        PlayerTestLoop loop(10, c.rate);
        loop.setSpeed(c.speed);
        EXPECT_EQ(loop.speed(), c.speed);
        EXPECT_EQ(loop.frameStayTime(), c.stay);
        // The interval is set even though the timer is not running, so a later start finds it in
        // place.
        EXPECT_EQ(loop.Timer().interval(), c.stay);
        // The signal comes even when the speed does not change: 100 is already the initial speed.
        EXPECT_EQ(loop.TakeEvents(), PlayerEvents{"speed " + std::to_string(c.speed)});
    }
}

TEST(PlayerController, SpeedChangesTheRunningTimerAndNonPositiveSpeedsAreIgnored)
{
    PlayerTestLoop loop(10, 30);
    loop.start(false);
    ASSERT_TRUE(loop.Timer().isActive());
    EXPECT_EQ(loop.Timer().interval(), 33);
    loop.setSpeed(200);
    EXPECT_TRUE(loop.Timer().isActive());
    EXPECT_EQ(loop.Timer().interval(), 16);
    loop.TakeEvents();

    // An ignored speed has to leave everything alone: speed, interval and the running timer stay
    // as they are and no signal is sent.
    for (int speed : {0, -50})
    {
        loop.setSpeed(speed);
        EXPECT_EQ(loop.speed(), 200);
        EXPECT_EQ(loop.frameStayTime(), 16);
        EXPECT_EQ(loop.Timer().interval(), 16);
        EXPECT_TRUE(loop.Timer().isActive());
        EXPECT_TRUE(loop.TakeEvents().empty());
    }
}

// Every row of the state table, from each state, with the signals in order.
TEST(PlayerController, StateTable)
{
    using State = UPlayerControllerBase::PlayerState;
    using Call = std::function<void(PlayerTestLoop&)>;
    const Call none = [](PlayerTestLoop&) {};
    // The argument of start says whether to begin paused. It has an effect only from the stopped
    // state, as the last rows of the table show.
    const Call paused = [](PlayerTestLoop& loop) { loop.start(true); };
    const Call playing = [](PlayerTestLoop& loop) { loop.start(false); };
    // The call in from only prepares the state, and its signals are thrown away. The fields state,
    // events and frame describe what holds after call.
    struct Case
    {
        const char* name;
        Call from;
        Call call;
        State state;
        PlayerEvents events;
        int frame;
    };
    // The frame is captured by value because the returned function outlives this call.
    const auto jump = [](int frame) { return [frame](PlayerTestLoop& loop) { loop.jumpToFrame(frame, 7); }; };
    const Call pause = [](PlayerTestLoop& loop) { loop.setPaused(true); };
    const Call resume = [](PlayerTestLoop& loop) { loop.setPaused(false); };
    const Call stop = [](PlayerTestLoop& loop) { loop.stop(); };
    const Call startPlaying = [](PlayerTestLoop& loop) { loop.start(false); };
    const Call startPaused = [](PlayerTestLoop& loop) { loop.start(true); };
    const State STOPPED = UPlayerControllerBase::PLAYER_STOPPED;
    const State PAUSED = UPlayerControllerBase::PLAYER_PAUSED;
    const State PLAYING = UPlayerControllerBase::PLAYER_PLAYING;
    // Stopping ends in PAUSED, not in STOPPED: it passes through STOPPED, which is signalled only
    // if the player was not there already, and then signals PAUSED. A jump out of range acts like
    // a stop and keeps the frame. A jump in range while playing pauses first and then reports the
    // frame. With ten frames, 9 is the last valid target and 10 the first invalid one.
    const std::vector<Case> cases = {
        {"stopped start(false)", none, startPlaying, PLAYING, {kPlayerPlaying}, 0},
        {"stopped start(true)", none, startPaused, PAUSED, {kPlayerPaused}, 0},
        {"playing pause", playing, pause, PAUSED, {kPlayerPaused}, 0},
        {"playing jump in range", playing, jump(3), PAUSED, {kPlayerPaused, "frame 3"}, 3},
        {"paused resume", paused, resume, PLAYING, {kPlayerPlaying}, 0},
        {"playing stop", playing, stop, PAUSED, {kPlayerStopped, kPlayerPaused}, 0},
        {"paused stop", paused, stop, PAUSED, {kPlayerStopped, kPlayerPaused}, 0},
        {"playing jump past end", playing, jump(10), PAUSED, {kPlayerStopped, kPlayerPaused}, 0},
        {"paused jump before start", paused, jump(-1), PAUSED, {kPlayerStopped, kPlayerPaused}, 0},
        {"stopped stop", none, stop, PAUSED, {kPlayerPaused}, 0},
        {"stopped jump past end", none, jump(10), PAUSED, {kPlayerPaused}, 0},
        {"stopped pause", none, pause, STOPPED, {}, 0},
        {"stopped resume", none, resume, STOPPED, {}, 0},
        {"stopped jump in range", none, jump(4), STOPPED, {"frame 4"}, 4},
        {"paused pause", paused, pause, PAUSED, {}, 0},
        {"paused jump in range", paused, jump(9), PAUSED, {"frame 9"}, 9},
        {"playing resume", playing, resume, PLAYING, {}, 0},
        {"paused start(false)", paused, startPlaying, PAUSED, {}, 0},
        {"paused start(true)", paused, startPaused, PAUSED, {}, 0},
        {"playing start(false)", playing, startPlaying, PLAYING, {}, 0},
        {"playing start(true)", playing, startPaused, PLAYING, {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerTestLoop loop(10, 25);
        c.from(loop);
        loop.TakeEvents();
        c.call(loop);
        EXPECT_EQ(loop.state(), c.state);
        EXPECT_EQ(loop.TakeEvents(), c.events);
        EXPECT_EQ(loop.currentFrameNumber(), c.frame);
        // The timer runs in the PLAYING state and in no other, so a paused or stopped player
        // cannot move on by itself.
        EXPECT_EQ(loop.Timer().isActive(), c.state == PLAYING);
        if (c.state == PLAYING)
        {
            EXPECT_EQ(loop.Timer().interval(), 40);
        }
    }
}

TEST(PlayerController, PlayingThroughTheLastFrameStopsPausedAndPlayingAgainStartsOver)
{
    PlayerTestLoop loop(10, 25);
    loop.start(false);
    loop.TakeEvents();
    PlayerEvents frames;
    // Playback starts on frame 0 without announcing it, so nine ticks reach frame 9.
    for (int frame = 1; frame <= 9; ++frame)
    {
        EXPECT_TRUE(loop.Tick());
        frames.push_back("frame " + std::to_string(frame));
    }
    EXPECT_EQ(loop.TakeEvents(), frames);

    // The tenth tick finds no next frame. It acts like a stop, keeps frame 9 on show and sets the
    // rewind for the next playback.
    EXPECT_FALSE(loop.Tick());
    EXPECT_EQ(loop.TakeEvents(), (PlayerEvents{kPlayerStopped, kPlayerPaused}));
    EXPECT_EQ(loop.state(), UPlayerControllerBase::PLAYER_PAUSED);
    EXPECT_EQ(loop.currentFrameNumber(), 9);
    EXPECT_FALSE(loop.Timer().isActive());

    // The play button on a paused controller.
    loop.setPaused(false);
    EXPECT_TRUE(loop.Timer().isActive());
    EXPECT_TRUE(loop.Tick());
    EXPECT_TRUE(loop.Tick());
    // The rewind is used up by one tick: the first brings frame 0, the second already goes on to
    // frame 1.
    EXPECT_EQ(loop.TakeEvents(), (PlayerEvents{kPlayerPlaying, "frame 0", "frame 1"}));
}

TEST(PlayerController, JumpToTheLastFrameRewindsOnTheNextTick)
{
    PlayerTestLoop loop(10, 25);
    loop.start(false);
    // Jumping to the last frame also sets the rewind. Without it, resuming would stop again on the
    // first tick, as nothing follows frame 9.
    EXPECT_TRUE(loop.jumpToFrame(9));
    EXPECT_EQ(loop.state(), UPlayerControllerBase::PLAYER_PAUSED);
    EXPECT_EQ(loop.currentFrameNumber(), 9);
    loop.setPaused(false);
    loop.TakeEvents();
    EXPECT_TRUE(loop.Tick());
    EXPECT_EQ(loop.currentFrameNumber(), 0);
    EXPECT_EQ(loop.TakeEvents(), PlayerEvents{"frame 0"});
    EXPECT_EQ(loop.state(), UPlayerControllerBase::PLAYER_PLAYING);

    // A jump elsewhere clears the rewind: the end of the pass then stops.
    EXPECT_TRUE(loop.jumpToFrame(8));
    EXPECT_FALSE(loop.Rewinds());
    loop.setPaused(false);
    // This tick reaches frame 9 by playing, which does not set the rewind, so the tick after it
    // stops instead of going back to frame 0.
    EXPECT_TRUE(loop.Tick());
    EXPECT_FALSE(loop.Tick());
    EXPECT_EQ(loop.currentFrameNumber(), 9);
    EXPECT_EQ(loop.state(), UPlayerControllerBase::PLAYER_PAUSED);
}

TEST(PlayerController, JumpOutOfRangeKeepsTheFrameAndEndsPausedWithRewind)
{
    PlayerTestLoop loop(10, 25);
    // A jump while stopped leaves the player stopped, which is why the start below still takes
    // effect.
    EXPECT_TRUE(loop.jumpToFrame(5));
    loop.start(false);
    loop.TakeEvents();
    EXPECT_FALSE(loop.jumpToFrame(10));
    // The target is not clamped to the last frame 9; the player stays on frame 5.
    EXPECT_EQ(loop.currentFrameNumber(), 5);
    EXPECT_EQ(loop.state(), UPlayerControllerBase::PLAYER_PAUSED);
    EXPECT_TRUE(loop.Rewinds());
    EXPECT_EQ(loop.TakeEvents(), (PlayerEvents{kPlayerStopped, kPlayerPaused}));
}

TEST(PlayerController, EmptyLoopTicksStopAndJumpsFail)
{
    PlayerTestLoop loop(0, 25);
    loop.start(false);
    loop.TakeEvents();
    EXPECT_FALSE(loop.Tick());
    EXPECT_EQ(loop.TakeEvents(), (PlayerEvents{kPlayerStopped, kPlayerPaused}));
    // The rewind set by the stop brings frame 0 once, then the loop stops.
    loop.setPaused(false);
    // True says only that the tick set a frame number. It does not promise that such a frame
    // exists, since the count here is 0.
    EXPECT_TRUE(loop.Tick());
    EXPECT_FALSE(loop.Tick());
    EXPECT_FALSE(loop.jumpToFrame(0));
}

TEST(PlayerController, TimerTicksDriveThePlayerAndSlotsAreReachableByName)
{
    PlayerTestLoop loop(3, 25);
    // A call by name fails at run time, not at compile time, if the slot is not registered or its
    // arguments do not match, hence the assertion around each one.
    ASSERT_TRUE(QMetaObject::invokeMethod(&loop, "start", Q_ARG(bool, false)));
    loop.TakeEvents();
    // A tick of the timer itself, without waiting for it.
    ASSERT_TRUE(QMetaObject::invokeMethod(const_cast<QTimer*>(&loop.Timer()), "timeout"));
    // The timeout signal reaches the step function directly, so frame 1 is already recorded here.
    // This proves the connection between timer and player, which the direct ticks elsewhere
    // bypass.
    EXPECT_EQ(loop.TakeEvents(), PlayerEvents{"frame 1"});
    ASSERT_TRUE(QMetaObject::invokeMethod(&loop, "setSpeed", Q_ARG(int, 50)));
    // At half speed the 40 ms of 25 fps become 80 ms.
    EXPECT_EQ(loop.Timer().interval(), 80);
    bool stepped = false;
    ASSERT_TRUE(QMetaObject::invokeMethod(&loop, "autoPlayToNextFrame", Q_RETURN_ARG(bool, stepped)));
    EXPECT_TRUE(stepped);
    ASSERT_TRUE(QMetaObject::invokeMethod(&loop, "setPaused", Q_ARG(bool, true)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&loop, "stop"));
    // The stop comes from the paused state, so PAUSED appears twice with STOPPED between.
    EXPECT_EQ(loop.TakeEvents(), (PlayerEvents{"speed 50", "frame 2", kPlayerPaused, kPlayerStopped, kPlayerPaused}));

    const QMetaObject* meta = loop.metaObject();
    // PlayerTestLoop declares no meta object of its own, so the base's name is reported.
    EXPECT_STREQ(meta->className(), "UPlayerControllerBase");
    // The lookup compares text, so the signatures have to match the registered ones exactly,
    // including the class name before PlayerState.
    for (const char* signal : {"frameChanged(int)", "speedChanged(int)",
                               "stateChanged(UPlayerControllerBase::PlayerState)"})
    {
        const int index = meta->indexOfSignal(signal);
        ASSERT_GE(index, 0) << signal;
        EXPECT_EQ(meta->method(index).methodType(), QMetaMethod::Signal);
    }
    const int state = meta->indexOfEnumerator("PlayerState");
    ASSERT_GE(state, 0);
    EXPECT_EQ(meta->enumerator(state).keyToValue("PLAYER_PLAYING"), 2);
}

// Frame 0 is within the three frames, so these failures come from the base having no pictures and
// not from a bad index. The pixmap is left null.
TEST(PlayerController, BasePicturesAreAlwaysMissing)
{
    PlayerTestLoop loop(3, 25);
    QPixmap a, b;
    long long extra = 0;
    EXPECT_FALSE(loop.getPixmap(0, a, b));
    EXPECT_FALSE(loop.getPixmap(0, 1, a));
    EXPECT_FALSE(loop.getPixmap(0, a, &extra));
    EXPECT_FALSE(loop.getPixmap(0, a));
    EXPECT_TRUE(a.isNull());
}
