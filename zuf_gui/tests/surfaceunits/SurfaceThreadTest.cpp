#include "BoundedWait.h"
#include "FileTestSupport.h"
#include "HeldPlayClock.h"
#include "ScopedAssertRecorder.h"
#include "SurfaceUnitTestSupport.h"
#include "UAnimationSurface.h"
#include "UImageSetPlayClock.h"
#include "UImageSetPlaySurfaceUnit.h"
#include "UImageSetPlayThread.h"
#include "USynMainScreenUnitForMove.h"
#include "USynSurfaceUnitThread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace
{
using surfacetest::HeldPlayClock;
using surfacetest::kUnitH;
using surfacetest::kUnitW;

uint32_t FramePixel(int frame, int x, int y)
{
    return 0xFF000000u | static_cast<uint32_t>(frame) << 16 | static_cast<uint32_t>(y) << 8 |
           static_cast<uint32_t>(x);
}

std::vector<uint32_t> Frame(int frame)
{
    std::vector<uint32_t> words;
    for (int y = 0; y < kUnitH; ++y)
        for (int x = 0; x < kUnitW; ++x)
            words.push_back(FramePixel(frame, x, y));
    return words;
}

class SurfaceThreadTest : public surfacetest::SurfaceScene
{
protected:
    // A play file of frames 1..count of the unit's size, in a folder of this
    // test's own: copies of the program running at the same time would
    // otherwise rewrite a file that another one's play thread is reading.
    std::string WritePlayFile(const std::string& name, int count)
    {
        std::string bytes;
        for (int f = 1; f <= count; ++f)
            for (uint32_t word : Frame(f))
                for (int b = 0; b < 4; ++b)
                    bytes.push_back(static_cast<char>((word >> (8 * b)) & 0xFFu));
        const std::string path = folder / name;
        WriteWholeFile(path, bytes);
        return path;
    }

    std::unique_ptr<UImageSetPlaySurfaceUnit> PlayUnit(int frameTime, int count, const std::string& path)
    {
        auto unit = std::make_unique<UImageSetPlaySurfaceUnit>(kUnitW, kUnitH, 0, 1, true);
        unit->InitPlayData(frameTime, count, UString(path.c_str()));
        unit->SetPaintImageRect(URect(0, 0, kUnitW, kUnitH), URect(0, 0, kUnitW, kUnitH));
        return unit;
    }

    ScopedTempDir folder;
};

// A unit whose refresh passes wait at a gate the test opens one at a time.
class GatedSynUnit : public USynMainScreenUnitForMove
{
public:
    using USynMainScreenUnitForMove::USynMainScreenUnitForMove;
    ~GatedSynUnit() override
    {
        OpenForGood();
        StopSynThread();
    }

    // Every pass from now on goes through the gate without a refresh, so
    // that a worker waiting there can be stopped.
    void OpenForGood()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bQuit = true;
        m_Changed.notify_all();
    }

    void Synchronize() override
    {
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            const int mine = ++m_nEntered;
            m_Changed.wait(lock, [&] { return m_nOpened >= mine || m_bQuit; });
            if (m_bQuit)
                return;
        }
        USynMainScreenUnitForMove::Synchronize();
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_nFinished;
    }

    void OpenOne()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_nOpened;
        m_Changed.notify_all();
    }
    void WaitFinished(int n)
    {
        synctest::WaitUntil(
            [&] {
                std::lock_guard<std::mutex> lock(m_Mutex);
                return m_nFinished >= n;
            },
            "a refresh pass ends");
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_nEntered = 0;
    int m_nOpened = 0;
    int m_nFinished = 0;
    bool m_bQuit = false;
};
} // namespace

// Ten frames of a file of twenty-five play one per frame time, then the
// first comes again; the rest of the file is never read.
TEST_F(SurfaceThreadTest, PlaysTheFirstFramesInALoop)
{
    HeldPlayClock clock;
    const std::string path = WritePlayFile("play25.raw", 25);
    auto unit = PlayUnit(40, 10, path);
    unit->StartPlay();
    for (int shown = 1; shown <= 12; ++shown)
    {
        SCOPED_TRACE(shown);
        clock.WaitForSleep(static_cast<size_t>(shown));
        EXPECT_EQ(Shown(), Frame((shown - 1) % 10 + 1));
        clock.ReleaseOne();
    }
    // The thread may already be in its next sleep: the first twelve count.
    const std::vector<int> sleeps = clock.Sleeps();
    ASSERT_GE(sleeps.size(), 12u);
    EXPECT_EQ(std::vector<int>(sleeps.begin(), sleeps.begin() + 12), std::vector<int>(12, 40));
    unit->EndPlay();
    clock.Quit();
    unit.reset();
}

// The wait after a frame is the frame time less the time the frame took; a
// late frame waits the frame time less 5 ms, and below 6 ms, which would be
// no wait, 1 ms (reported).
TEST_F(SurfaceThreadTest, WaitAfterAFrame)
{
    struct Case
    {
        int frameTime, costMs, wait;
        size_t reports;
    } cases[] = {{40, 0, 40, 0}, {40, 15, 25, 0}, {40, 50, 35, 0}, {3, 10, 1, 1}, {6, 6, 1, 0}};
    const std::string path = WritePlayFile("play3.raw", 3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frameTime * 100 + c.costMs);
        ScopedAssertRecorder asserts;
        HeldPlayClock clock;
        clock.loadCostMs = c.costMs;
        auto unit = PlayUnit(c.frameTime, 3, path);
        unit->StartPlay();
        clock.WaitForSleep(1);
        EXPECT_EQ(clock.Sleeps().front(), c.wait);
        EXPECT_EQ(asserts.Count(), c.reports);
        unit->EndPlay();
        clock.Quit();
        unit.reset();
    }
}

// A frame count of 0, or a file that cannot be opened, ends the thread at
// once without showing anything; EndPlay hides the surface.
TEST_F(SurfaceThreadTest, PlayThatEndsAtOnce)
{
    HeldPlayClock clock;
    const std::string path = WritePlayFile("play2.raw", 2);
    for (const std::string& file : {path, folder / "no-such.raw"})
    {
        auto unit = PlayUnit(40, file == path ? 0 : 5, file);
        unit->StartPlay();
        UImageSetPlayThread* thread = unit->GetPlayThread();
        ASSERT_NE(thread, nullptr);
        synctest::WaitUntil([&] { return thread->IsFinish(); }, "the play thread ends");
        EXPECT_TRUE(clock.Sleeps().empty());
        EXPECT_EQ(Shown(), std::vector<uint32_t>(kUnitW * kUnitH, 0u));
        unit->EndPlay();
        const RECT shownAt = unit->GetAnimationSurface()->DestinationRect();
        EXPECT_EQ(shownAt.right - shownAt.left, 0);
    }
}

// A run type other than 0 whitens the surface before the play starts.
TEST_F(SurfaceThreadTest, RunTypeWhitensFirst)
{
    HeldPlayClock clock;
    auto unit = PlayUnit(40, 0, WritePlayFile("play1.raw", 1));
    unit->SetRunType(1);
    unit->StartPlay();
    synctest::WaitUntil([&] { return unit->GetPlayThread()->IsFinish(); }, "the play thread ends");
    EXPECT_EQ(Shown(), std::vector<uint32_t>(kUnitW * kUnitH, 0xFFFFFFFFu));
}

// Switching the work on twice keeps one worker; off without one changes
// nothing; off deletes the worker.
TEST_F(SurfaceThreadTest, WorkStateKeepsOneWorker)
{
    GatedSynUnit unit(kUnitW, kUnitH, 0, 1, false);
    unit.SetWorkState(false);
    EXPECT_EQ(unit.GetSynThread(), nullptr);
    unit.SetSynRect(URect(4, 6, 16, 14));
    unit.SetSynTime(5);
    unit.SetWorkState(true);
    USynSurfaceUnitThread* first = unit.GetSynThread();
    ASSERT_NE(first, nullptr);
    unit.SetWorkState(true);
    EXPECT_EQ(unit.GetSynThread(), first);
    EXPECT_TRUE(first->IsRunning());
    EXPECT_EQ(first->GetPeriod(), 5);
    unit.OpenOne();
    unit.WaitFinished(1);
    unit.OpenForGood();
    unit.SetWorkState(false);
    EXPECT_EQ(unit.GetSynThread(), nullptr);
}

// The end of a pause clears the surface before the next refresh shows the
// main screen again.
TEST_F(SurfaceThreadTest, ResumeClearsBeforeTheNextRefresh)
{
    GatedSynUnit unit(kUnitW, kUnitH, 0, 1, false);
    unit.SetSynRect(URect(4, 6, 16, 14));
    unit.SetSynTime(5);
    unit.SetDisplayRects(URect(0, 0, kUnitW, kUnitH), URect(0, 0, kUnitW, kUnitH));
    unit.PauseSync(true); // no worker yet: nothing happens
    unit.SetWorkState(true);
    unit.OpenOne();
    unit.WaitFinished(1);
    const std::vector<uint32_t> copy = Shown();
    EXPECT_NE(copy, std::vector<uint32_t>(kUnitW * kUnitH, 0u));

    // Paused, the worker either waits for the semaphore or at the gate of
    // its next pass: no refresh can run until the gate opens again.
    unit.PauseSync(true);
    EXPECT_FALSE(unit.GetSynThread()->GetRunning());
    unit.GetAnimationSurface()->Fill(0xFFFF0000u, nullptr);
    unit.PauseSync(false);
    EXPECT_TRUE(unit.GetSynThread()->GetRunning());
    EXPECT_EQ(Shown(), std::vector<uint32_t>(kUnitW * kUnitH, 0u));
    unit.OpenOne();
    unit.WaitFinished(2);
    EXPECT_EQ(Shown(), copy);
}
