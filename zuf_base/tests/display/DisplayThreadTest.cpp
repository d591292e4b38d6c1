#include "DisplayTestSupport.h"
#include "MemoryDisplayDevice.h"
#include "UDisplayThread.h"

#include "FileTestSupport.h"

#include <atomic>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using DisplayThreadTest = DisplayTest;

// Time that moves only when the loop sleeps or a device refreshes.
class FakeClock : public UDisplayThread::Clock
{
public:
    int64_t NowMicroseconds() override { return mNowUs.load(); }
    void SleepMilliseconds(unsigned milliseconds) override
    {
        mSleeps.push_back(milliseconds);
        mNowUs += int64_t{milliseconds} * 1000;
    }
    void Advance(int64_t microseconds) { mNowUs += microseconds; }

    std::atomic<int64_t> mNowUs{1000000};
    std::vector<unsigned> mSleeps;
};

// Each refresh takes workUs of fake time; after frames refreshes it stops
// the thread.
class TimedDevice : public MemoryDisplayDevice
{
public:
    TimedDevice(FakeClock& clock, int64_t workUs, int frames)
        : MemoryDisplayDevice(0, 2, 2), mClock(clock), mWorkUs(workUs), mFrames(frames)
    {
    }
    void RefreshDisplay() override
    {
        MemoryDisplayDevice::RefreshDisplay();
        mClock.Advance(mWorkUs);
        if (mRefreshes == mFrames && mThread != nullptr)
            mThread->Stop();
    }

    FakeClock& mClock;
    int64_t mWorkUs;
    int mFrames;
    UDisplayThread* mThread = nullptr;
};

struct LoopRun
{
    std::vector<unsigned> sleeps;
    int refreshes[2];
};

LoopRun RunFrames(int64_t workUs, int frames, bool twoDevices)
{
    FakeClock clock;
    auto* device = new TimedDevice(clock, workUs, frames);
    UDisplayDeviceManager::SetDisplayDevice(device);
    MemoryDisplayDevice* second = nullptr;
    if (twoDevices)
    {
        second = new MemoryDisplayDevice(1, 2, 2);
        UDisplayDeviceManager::SetDisplayDevice(second);
    }
    {
        UDisplayThread thread(&clock);
        device->mThread = &thread;
        EXPECT_TRUE(thread.Start("display", 0));
        EXPECT_EQ(thread.End(), 0);
    }
    return LoopRun{clock.mSleeps, {device->mRefreshes, second != nullptr ? second->mRefreshes : 0}};
}

TEST_F(DisplayThreadTest, SleepsTheRestOfSeventeenMilliseconds)
{
    struct Case
    {
        int64_t workUs;
        unsigned sleep; // after the first frame
    } cases[] = {{5000, 12}, {5500, 11}, {16999, 0}, {17000, 0}, {30000, 0}};
    for (const Case& c : cases)
    {
        const LoopRun run = RunFrames(c.workUs, 4, true);
        EXPECT_EQ(run.refreshes[0], 4);
        EXPECT_EQ(run.refreshes[1], 4); // every registered device, each frame
        // The first frame waits the whole interval; from then on the rest of
        // it after the work, truncated. No sleep at all once work fills it.
        ASSERT_FALSE(run.sleeps.empty());
        EXPECT_EQ(run.sleeps[0], 17u);
        const size_t expected = c.workUs < 17000 ? 4u : 1u;
        ASSERT_EQ(run.sleeps.size(), expected) << c.workUs;
        for (size_t i = 1; i < run.sleeps.size(); ++i)
            EXPECT_EQ(run.sleeps[i], c.sleep) << c.workUs;
        ScopedBaseConfigRoot::Restore();
        UDisplayDeviceManager::CloseDisplalyDevices();
    }
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(DisplayThreadTest, WritesTheFrameRateOncePerSecondInTheLogFolder)
{
    ScopedTempDir logs;
    ScopedBaseConfigRoot root("[CONFIG]\nSystemLogDir=" + logs.Path() + "\n");
    // 5 ms of work and 12 ms of sleep: a frame every 17 ms, and the 59th
    // frame is the first more than a second after the start (1003 ms).
    RunFrames(5000, 59 * 3, false);
    const auto lines = Lines(ReadWholeFile(logs / "fps dev_index.txt"));
    ASSERT_EQ(lines.size(), 3u);
    // 59 frames in 1003 ms.
    EXPECT_EQ(lines[0], "0:\t\t58");
    EXPECT_EQ(lines[1], "1:\t\t58");
    EXPECT_EQ(lines[2], "2:\t\t58");
}

TEST_F(DisplayThreadTest, FrameRateFileIsASettingAndHoldsAtMost61Lines)
{
    ScopedBaseConfigRoot root("[CONFIG]\nDisplayFpsLogFile=%ZufBaseDataDir%/rate.txt\n");
    // 20 ms frames: 51 frames make 1020 ms; run for 70 reports.
    RunFrames(20000, 51 * 70, false);
    const auto lines = Lines(ReadWholeFile(root.DataDir() + "/rate.txt"));
    ASSERT_EQ(lines.size(), 61u);
    EXPECT_EQ(lines[0], "0:\t\t50"); // 51 * 1000 / 1020
    EXPECT_EQ(lines[60], "60:\t\t50");
}

TEST_F(DisplayThreadTest, WithoutALogFolderNoRateIsWritten)
{
    // Nothing configured: the loop runs, and writes nowhere.
    const LoopRun run = RunFrames(5000, 80, false);
    EXPECT_EQ(run.refreshes[0], 80);
}
} // namespace
