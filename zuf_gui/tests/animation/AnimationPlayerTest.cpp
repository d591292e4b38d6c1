#include "CommonTimerTestAccess.h"
#include "FakeAnimationSource.h"
#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "ScopedLayoutKeys.h"
#include "ScopedScreenSizes.h"
#include "ScopedVistelleTool.h"
#include "SteppedClock.h"
#include "UAnimationPlayer.h"
#include "UImage.h"
#include "UMessage.h"
#include "UPublishManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using PlayerSound = FakeAnimationSource::SoundCall;
using PlayerSounds = std::vector<PlayerSound>;

constexpr int kPlainReceiver = 0x1001050;
constexpr int kFrameMessage = 0x1001777;
constexpr int kMaskedReceiver = UAnimationPlayer::Id_MaskedFrameReceiver;
constexpr int kRing = static_cast<int>(UAnimationPlayer::MAX_SOUND_OFFSET);

// What a receiver got in one frame message.
struct PlayerReceivedFrame
{
    bool null = true;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    // The frame number an unscaled, unmasked frame carries in its red byte.
    int Number() const { return null || pixels.empty() ? -1 : static_cast<int>((pixels[0] >> 16) & 0xFF) - 1; }
};

// Copies every frame it is sent: the image is the player's and lives only
// until the next one.
class PlayerFrameReceiver : public UObject
{
public:
    explicit PlayerFrameReceiver(int id) : UObject(nullptr, id) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != kFrameMessage || msg->WParam != 0)
        {
            ++otherMessages;
            return;
        }
        PlayerReceivedFrame frame;
        const auto* image = reinterpret_cast<const UImage*>(static_cast<intptr_t>(msg->LParam));
        if (image != nullptr)
        {
            frame.null = false;
            frame.width = image->Width();
            frame.height = image->Height();
            const uint32_t* data = image->Data();
            if (data != nullptr)
                frame.pixels.assign(data, data + static_cast<size_t>(frame.width) * frame.height);
        }
        frames.push_back(frame);
    }

    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (const PlayerReceivedFrame& f : frames)
            numbers.push_back(f.Number());
        return numbers;
    }

    std::vector<PlayerReceivedFrame> frames;
    int otherMessages = 0;
};

// A player whose sound device position the test sets.
class SoundSeamPlayer : public UAnimationPlayer
{
public:
    SoundSeamPlayer(int width, int height, int receiver)
        : UAnimationPlayer(nullptr, 0, width, height, receiver, kFrameMessage)
    {
    }
    uint32_t soundPosition = 0;
    int soundReads = 0;

protected:
    uint32_t ReadSoundPosition() override
    {
        ++soundReads;
        return soundPosition;
    }
};

// The pixels of frame n of a w x h source.
std::vector<uint32_t> PlayerFramePixels(int frame, int w, int h)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(FakeAnimationSource::FramePixel(frame, x, y));
    return pixels;
}

// Main task, a stepped clock behind every timer, images from the pools, an
// 800 x 600 screen, and the time tick published as the message loop does.
class AnimationPlayerTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UCommonTimerTestAccess::Initialize(&clock);
    }
    void TearDown() override
    {
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }

    // Steps the clock and publishes one tick; the tick's result.
    long long Tick(uint64_t ms)
    {
        clock.Advance(ms);
        return ticker.PublishMessage(UAnimationPlayer::MSG_TIME_TICK, 0, static_cast<long long>(ms / 10));
    }

    // A player on a new source, initialised and ticking; the source stays
    // reachable through the returned pointer while the player owns it.
    FakeAnimationSource* StartPlaying(SoundSeamPlayer& player, FakeAnimationSource* source)
    {
        EXPECT_TRUE(player.Initialize(source));
        player.SetPlayState(false);
        return source;
    }

    SteppedClock clock;
    ScopedLargeBufPools pools;
    ScopedScreenSizes screen{800, 600};
    UObject ticker{nullptr, 0};
};

size_t PlayerTickSubscribers()
{
    UPublishManager::SubscriberList* list = UPublishManager::FindSlot(UAnimationPlayer::MSG_TIME_TICK);
    size_t count = 0;
    if (list != nullptr)
        list->SafeForEach([&](UObject*) {
            ++count;
            return false;
        });
    return count;
}
} // namespace

// Initialising connects the source and sends frame 0; the first tick starts
// the sound from its beginning over the whole ring and sends frame 0 again.
// At 25 frames per second a frame falls due every 40 ms; a tick 100 ms after
// the start time advances two frames and keeps 20 ms toward the next.
TEST_F(AnimationPlayerTest, FramesFollowTheFrameRate)
{
    PlayerFrameReceiver receiver(kPlainReceiver);
    SoundSeamPlayer player(40, 30, kPlainReceiver);
    FakeAnimationSource* source = StartPlaying(player, new FakeAnimationSource(40, 30, 20, 25));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(receiver.Numbers(), (std::vector<int>{0}));

    EXPECT_EQ(Tick(10), 1);
    EXPECT_EQ(source->sounds, (PlayerSounds{{0, kRing, true}}));
    EXPECT_EQ(receiver.Numbers(), (std::vector<int>{0, 0}));

    struct Step
    {
        uint64_t ms;
        std::vector<int> sent; // frames sent by the tick
    } steps[] = {
        {39, {}},  // 39 ms after the start: nothing due
        {1, {1}},  // 40 ms
        {100, {3}}, // 100 ms after frame 1's time: two frames on, 20 ms kept
        {19, {}},  // 39 ms toward frame 4
        {1, {4}},  // 40 ms
        {40, {5}},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "clock " << clock.Ms());
        const size_t before = receiver.frames.size();
        EXPECT_EQ(Tick(s.ms), 1);
        const std::vector<int> all = receiver.Numbers();
        EXPECT_EQ(std::vector<int>(all.begin() + static_cast<long>(before), all.end()), s.sent);
    }
    EXPECT_EQ(receiver.frames.back().pixels, PlayerFramePixels(5, 40, 30));
    EXPECT_EQ(receiver.otherMessages, 0);
}

// Frames as wide or as high as the target go out at their own size with
// their own pixels; others are scaled by nearest pixel, keeping their
// proportions, within the target.
TEST_F(AnimationPlayerTest, ScalesOnlyWhenNeitherSideMatches)
{
    struct Case
    {
        const char* name;
        int sourceW, sourceH, targetW, targetH;
        int sentW, sentH;
        int step; // source pixels per sent pixel
    } cases[] = {
        {"as wide, lower", 64, 20, 64, 48, 64, 20, 1},
        {"as high, narrower", 30, 48, 64, 48, 30, 48, 1},
        {"twice the target", 128, 96, 64, 48, 64, 48, 2},
        {"wider proportions", 120, 40, 60, 48, 60, 20, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerFrameReceiver receiver(kPlainReceiver);
        SoundSeamPlayer player(c.targetW, c.targetH, kPlainReceiver);
        ASSERT_TRUE(player.Initialize(new FakeAnimationSource(c.sourceW, c.sourceH, 2, 10)));
        ASSERT_EQ(receiver.frames.size(), 1u);
        const PlayerReceivedFrame& f = receiver.frames[0];
        EXPECT_EQ(f.width, c.sentW);
        EXPECT_EQ(f.height, c.sentH);
        std::vector<uint32_t> expected;
        for (int y = 0; y < c.sentH; ++y)
            for (int x = 0; x < c.sentW; ++x)
                expected.push_back(FakeAnimationSource::FramePixel(0, x * c.step, y * c.step));
        EXPECT_EQ(f.pixels, expected);
    }
}

// While frames run, the sound played since the last top-up is fed again in
// pieces of at least half the ring; a position that went round the ring is
// fed in two pieces, and an unchanged one counts as a whole turn.
TEST_F(AnimationPlayerTest, KeepsTheSoundRingFilled)
{
    PlayerFrameReceiver receiver(kPlainReceiver);
    SoundSeamPlayer player(40, 30, kPlainReceiver);
    FakeAnimationSource* source = StartPlaying(player, new FakeAnimationSource(40, 30, 100, 10));
    Tick(0); // starts: the whole ring from the sound's beginning, position fed 0
    source->sounds.clear();

    struct Step
    {
        const char* name;
        uint32_t position;
        PlayerSounds fed;
    } steps[] = {
        {"less than half played", 0x20000, {}},
        {"half the ring played", 0x39000, {{0, 0x39000, false}}},
        {"a little more", 0x40000, {}},
        {"wrapped, over half", 0x8000, {{0x39000, kRing - 0x39000, false}, {0, 0x8000, false}}},
        {"more than half", 0x50000, {{0x8000, 0x48000, false}}},
        {"wrapped, under half", 0x10000, {}},
        {"unchanged: a whole turn", 0x50000, {{0x50000, kRing - 0x50000, false}, {0, 0x50000, false}}},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        source->sounds.clear();
        player.soundPosition = s.position;
        const size_t before = receiver.frames.size();
        Tick(100);
        EXPECT_EQ(source->sounds, s.fed);
        EXPECT_EQ(receiver.frames.size(), before + 1);
    }
}

// After the last frame the last image stays while the sound plays out:
// what was played is fed whatever the amount. Once the sound has ended, a
// whole ring more is played, then the animation starts over from frame 0
// with the sound from its beginning.
TEST_F(AnimationPlayerTest, DrainsTheSoundThenStartsOver)
{
    PlayerFrameReceiver receiver(kPlainReceiver);
    SoundSeamPlayer player(40, 30, kPlainReceiver);
    FakeAnimationSource* source = StartPlaying(player, new FakeAnimationSource(40, 30, 3, 10));
    Tick(0);
    player.soundPosition = 0x100;
    Tick(100);
    Tick(100);
    EXPECT_EQ(receiver.Numbers(), (std::vector<int>{0, 0, 1, 2}));
    source->sounds.clear();

    // Frames used up, sound going on: what was played is fed however
    // little, no frame is sent.
    player.soundPosition = 0x1100;
    EXPECT_EQ(Tick(100), 1);
    EXPECT_EQ(source->sounds, (PlayerSounds{{0, 0x1100, false}}));
    player.soundPosition = 0x100;
    EXPECT_EQ(Tick(100), 1);
    EXPECT_EQ(source->sounds, (PlayerSounds{{0, 0x1100, false}, {0x1100, kRing - 0x1100, false}, {0, 0x100, false}}));
    EXPECT_EQ(receiver.Numbers(), (std::vector<int>{0, 0, 1, 2}));

    // The sound has ended: a whole ring plays out, 0x40000 bytes and then
    // 0x31FFF across the ring's end, one byte short.
    source->endOfSound = true;
    source->sounds.clear();
    player.soundPosition = 0x40100;
    EXPECT_EQ(Tick(100), 1);
    player.soundPosition = 0xFF;
    EXPECT_EQ(Tick(100), 1);
    EXPECT_TRUE(source->sounds.empty());
    EXPECT_EQ(receiver.Numbers(), (std::vector<int>{0, 0, 1, 2}));

    player.soundPosition = 0x100;
    EXPECT_EQ(Tick(100), 1);
    EXPECT_EQ(source->sounds, (PlayerSounds{{0, kRing, true}}));
    EXPECT_EQ(receiver.Numbers(), (std::vector<int>{0, 0, 1, 2, 0}));
    EXPECT_EQ(receiver.frames.back().pixels, PlayerFramePixels(0, 40, 30));

    // Counted from frame 0 again: the next frame 100 ms on is frame 1.
    source->endOfSound = false;
    Tick(100);
    EXPECT_EQ(receiver.Numbers().back(), 1);
}

// A source that reports both its frames and its sound ended is reset and
// played again from frame 0, the sound from its beginning.
TEST_F(AnimationPlayerTest, EndedSourceIsResetAndStartsOver)
{
    PlayerFrameReceiver receiver(kPlainReceiver);
    SoundSeamPlayer player(40, 30, kPlainReceiver);
    FakeAnimationSource* source = StartPlaying(player, new FakeAnimationSource(40, 30, 10, 10));
    Tick(0);
    Tick(300);
    EXPECT_EQ(receiver.Numbers(), (std::vector<int>{0, 0, 3}));
    source->sounds.clear();
    source->endOfFrames = true;
    source->endOfSound = true;
    EXPECT_EQ(Tick(10), 1);
    EXPECT_EQ(source->resets, 1);
    EXPECT_EQ(source->sounds, (PlayerSounds{{0, kRing, true}}));
    EXPECT_EQ(receiver.Numbers(), (std::vector<int>{0, 0, 3, 0}));
}

// Starting twice subscribes once: one stop leaves no tick subscription.
// Stopping and starting again counts the frames from 0 but does not restart
// the sound.
TEST_F(AnimationPlayerTest, StartingTwiceSubscribesOnce)
{
    const size_t before = PlayerTickSubscribers();
    PlayerFrameReceiver receiver(kPlainReceiver);
    SoundSeamPlayer player(40, 30, kPlainReceiver);
    FakeAnimationSource* source = StartPlaying(player, new FakeAnimationSource(40, 30, 10, 10));
    player.SetPlayState(false);
    EXPECT_EQ(PlayerTickSubscribers(), before + 1);
    Tick(0);
    Tick(500);
    EXPECT_EQ(receiver.Numbers(), (std::vector<int>{0, 0, 5}));

    player.SetPlayState(true);
    EXPECT_EQ(PlayerTickSubscribers(), before);
    EXPECT_EQ(Tick(500), 0);
    EXPECT_EQ(receiver.Numbers(), (std::vector<int>{0, 0, 5}));
    player.SetPlayState(true);

    // The sound position never moved: the whole ring is topped up, the
    // sound not started over.
    source->sounds.clear();
    player.SetPlayState(false);
    Tick(100);
    EXPECT_EQ(receiver.Numbers(), (std::vector<int>{0, 0, 5, 1}));
    EXPECT_EQ(source->sounds, (PlayerSounds{{0, kRing, false}, {0, 0, false}}));
}

// A frame that cannot be read ends playing: the receiver gets a null image,
// the source is disconnected and deleted, the ticking stops.
TEST_F(AnimationPlayerTest, FailingFrameSendsNullAndCleansUp)
{
    const size_t subscribers = PlayerTickSubscribers();
    PlayerFrameReceiver receiver(kPlainReceiver);
    SoundSeamPlayer player(40, 30, kPlainReceiver);
    bool deleted = false;
    auto* source = new FakeAnimationSource(40, 30, 10, 10);
    source->deleted = &deleted;
    source->failingFrame = 2;
    StartPlaying(player, source);
    Tick(0);
    Tick(100);
    EXPECT_EQ(Tick(100), 0);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(PlayerTickSubscribers(), subscribers);
    EXPECT_EQ(receiver.Numbers(), (std::vector<int>{0, 0, 1, -1}));
    EXPECT_TRUE(receiver.frames.back().null);
    EXPECT_EQ(Tick(100), 0);
    EXPECT_EQ(receiver.frames.size(), 4u);
}

// Initialize refuses a source that does not connect, is larger than the
// screen, has no frame rate, or whose first frame fails; a refused source
// that connected is disconnected, one whose frame failed is deleted.
TEST_F(AnimationPlayerTest, InitializeRefusesUnusableSources)
{
    struct Case
    {
        const char* name;
        int w, h, rate;
        bool connectFails;
        int failingFrame;
        bool nullSent;
        bool deleted;
    } cases[] = {
        {"does not connect", 40, 30, 10, true, -1, false, false},
        {"wider than the screen", 801, 30, 10, false, -1, false, false},
        {"higher than the screen", 40, 601, 10, false, -1, false, false},
        {"frame rate 0", 40, 30, 0, false, -1, false, false},
        {"first frame fails", 40, 30, 10, false, 0, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerFrameReceiver receiver(kPlainReceiver);
        bool deleted = false;
        {
            SoundSeamPlayer player(40, 30, kPlainReceiver);
            auto* source = new FakeAnimationSource(c.w, c.h, 5, c.rate);
            source->deleted = &deleted;
            source->connectFails = c.connectFails;
            source->failingFrame = c.failingFrame;
            EXPECT_FALSE(player.Initialize(source));
            EXPECT_FALSE(player.IsPlaying());
            EXPECT_EQ(deleted, c.deleted);
            if (!deleted) {
                EXPECT_FALSE(source->Connected());
            }
            EXPECT_EQ(receiver.frames.size(), c.nullSent ? 1u : 0u);
            if (c.nullSent) {
                EXPECT_TRUE(receiver.frames[0].null);
            }
            // Ticking without a usable source does nothing.
            player.SetPlayState(false);
            EXPECT_EQ(Tick(200), 0);
        }
        EXPECT_TRUE(deleted);
    }
}

// A screen-sized source is accepted; a second Initialize replaces (and
// deletes) the first source; a null source is reported and refused.
TEST_F(AnimationPlayerTest, InitializeReplacesTheSource)
{
    ScopedAssertRecorder asserts;
    PlayerFrameReceiver receiver(kPlainReceiver);
    SoundSeamPlayer player(800, 600, kPlainReceiver);
    bool firstDeleted = false;
    auto* first = new FakeAnimationSource(800, 600, 3, 10);
    first->deleted = &firstDeleted;
    EXPECT_TRUE(player.Initialize(first));
    EXPECT_TRUE(player.Initialize(new FakeAnimationSource(20, 10, 3, 10)));
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(receiver.frames.size(), 2u);
    EXPECT_EQ(receiver.frames[1].width, 20);
    EXPECT_FALSE(player.Initialize(nullptr));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"source"}));
}

// Cleanup disconnects and deletes the source and stops the ticking; it is
// harmless without a source.
TEST_F(AnimationPlayerTest, CleanupEndsPlaying)
{
    const size_t subscribers = PlayerTickSubscribers();
    PlayerFrameReceiver receiver(kPlainReceiver);
    SoundSeamPlayer player(40, 30, kPlainReceiver);
    bool deleted = false;
    auto* source = new FakeAnimationSource(40, 30, 5, 10);
    source->deleted = &deleted;
    StartPlaying(player, source);
    Tick(0);
    EXPECT_TRUE(player.Cleanup());
    EXPECT_TRUE(deleted);
    EXPECT_EQ(PlayerTickSubscribers(), subscribers);
    EXPECT_EQ(Tick(100), 0);
    EXPECT_TRUE(player.Cleanup());
    EXPECT_EQ(receiver.frames.size(), 2u);
}

// The receiver 0x1001041 gets its frames masked by the fill tool, before
// any scaling; other receivers get them unmasked, and so does it with the
// masking switched off.
TEST_F(AnimationPlayerTest, MaskedReceiverGetsMaskedFrames)
{
    constexpr uint32_t kMask = 0xFF204060u;
    struct Case
    {
        const char* name;
        int receiverId;
        bool maskingOn;
        int targetW, targetH; // the source is 40 x 30
        bool masked;
    } cases[] = {
        {"masked receiver, unscaled", kMaskedReceiver, true, 40, 60, true},
        {"masked receiver, scaled", kMaskedReceiver, true, 20, 15, true},
        {"other receiver", kPlainReceiver, true, 40, 60, false},
        {"masking off", kMaskedReceiver, false, 40, 60, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedLayoutKeys keys;
        keys.Set("ImageFillToolForVistelleIsNeed", c.maskingOn ? "1" : "0");
        keys.Set("VistelleMaskColor", "0xFF204060");
        const URect rect(10, 4, 30, 12);
        ScopedVistelleTool tool(new FixedRectsVistelleTool({rect}, nullptr));
        PlayerFrameReceiver receiver(c.receiverId);
        SoundSeamPlayer player(c.targetW, c.targetH, c.receiverId);
        StartPlaying(player, new FakeAnimationSource(40, 30, 5, 10));
        Tick(0);
        Tick(100);
        ASSERT_EQ(receiver.frames.size(), 3u);
        const int step = c.targetW == 40 ? 1 : 2;
        for (int i = 0; i < 3; ++i)
        {
            const int frame = i < 2 ? 0 : 1;
            const PlayerReceivedFrame& f = receiver.frames[i];
            ASSERT_EQ(f.width, 40 / step);
            ASSERT_EQ(f.height, 30 / step);
            std::vector<uint32_t> expected;
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x)
                {
                    const bool inMask = c.masked && rect.PtInRect(x * step, y * step);
                    expected.push_back(inMask ? kMask : FakeAnimationSource::FramePixel(frame, x * step, y * step));
                }
            EXPECT_EQ(f.pixels, expected) << "frame message " << i;
        }
    }
}

// The timer's microsecond count wraps after about 71 minutes; frames keep
// their pace across the wrap.
TEST_F(AnimationPlayerTest, FramesKeepTheirPaceAcrossTheMicrosecondWrap)
{
    PlayerFrameReceiver receiver(kPlainReceiver);
    SoundSeamPlayer player(40, 30, kPlainReceiver);
    FakeAnimationSource* source = StartPlaying(player, new FakeAnimationSource(40, 30, 5000, 1));
    Tick(0);
    Tick(4294000); // 4294 s: the count is 296 ms short of wrapping
    EXPECT_EQ(source->framesRead.back(), 4294);
    const size_t sent = receiver.frames.size();
    Tick(999);
    EXPECT_EQ(receiver.frames.size(), sent);
    Tick(1); // 1 s after frame 4294, past the wrap
    EXPECT_EQ(source->framesRead.back(), 4295);
    Tick(2500);
    EXPECT_EQ(source->framesRead.back(), 4297);
    Tick(499);
    EXPECT_EQ(source->framesRead.back(), 4297);
    Tick(1);
    EXPECT_EQ(source->framesRead.back(), 4298);
}
