#pragma once

// Support for the tests of animations: the test's thread is the main task,
// a stepped clock drives the interrupt checker (nothing sleeps), ticks are
// stepped by hand, and the finish messages of animation actions (published
// 0x10000AF, the action in lParam) are recorded.

#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "MemoryDisplayDevice.h"
#include "SteppedClock.h"
#include "UDisplayDeviceManager.h"
#include "UGlobalSurface.h"
#include "UIntChecker.h"
#include "UMessage.h"
#include "UObject.h"
#include "UOutputDevice.h"
#include "UPainter.h"
#include "URect.h"
#include "ScopedClipRectPool.h"
#include "TestRootScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace animtest
{
// The message an animation action publishes when it finishes.
constexpr int kMsgActionFinished = 0x10000AF;

// Steps the clock by one interval (microseconds, rounded up to whole
// milliseconds) n times, running every interrupt that falls due after each
// step. Interrupts due together all run in the same step.
inline void StepTicks(SteppedClock& clock, int n, int intervalUs)
{
    const uint64_t ms = static_cast<uint64_t>((intervalUs + 999) / 1000);
    for (int i = 0; i < n; ++i)
    {
        clock.Advance(ms);
        while (UIntChecker::Execute())
        {
        }
    }
}

// Records the parameters of every 0x10000AF publication while it lives, and
// may run a reaction inside the delivery (a receiver that deletes what
// finished, say).
class FinishRecorder : public UObject
{
public:
    FinishRecorder() : UObject(nullptr, 0) { SubscribeMessage(kMsgActionFinished); }
    ~FinishRecorder() override { UnSubscribeMessage(kMsgActionFinished); }

    void HandleSubscribedMessage(UMessage* msg) override
    {
        if (msg->Message != kMsgActionFinished)
            return;
        published.push_back(msg->LParam);
        if (onFinish)
            onFinish(msg->LParam);
    }

    // How often the object was announced.
    int CountOf(const void* action) const
    {
        int n = 0;
        for (long long p : published)
            n += p == reinterpret_cast<long long>(action) ? 1 : 0;
        return n;
    }

    std::vector<long long> published;
    std::function<void(long long)> onFinish;
};

// The test's thread is the main task and a stepped clock drives the
// interrupt checker, which starts and ends empty.
class AnimationClockTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UCommonTimerTestAccess::Initialize(&clock);
        UIntChecker::Reset();
    }
    void TearDown() override
    {
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }

public:
    // n ticks of the given interval (the timer's default when left out).
    void Ticks(int n, int intervalUs = 50000) { StepTicks(clock, n, intervalUs); }

    SteppedClock clock;
};
// Display device 0 (the main screen) and 1 (the touch panel) in memory for
// the scope; the well-known surface numbers and the registry are put back
// after. Surface units must be gone before the scope ends.
class ScopedMemoryDisplays
{
public:
    ScopedMemoryDisplays(int mainWidth, int mainHeight, int touchWidth, int touchHeight)
        : m_Saved{UGlobalSurface::IMG,    UGlobalSurface::IMG_BK, UGlobalSurface::ECG,         UGlobalSurface::GUI,
                  UGlobalSurface::CURSOR, UGlobalSurface::TEST,   UGlobalSurface::TouchPad_BKG}
    {
        UDisplayDeviceManager::CloseDisplalyDevices();
        main = new MemoryDisplayDevice(0, mainWidth, mainHeight);
        touch = new MemoryDisplayDevice(1, touchWidth, touchHeight);
        UDisplayDeviceManager::SetDisplayDevice(main);
        UDisplayDeviceManager::SetDisplayDevice(touch);
    }
    ~ScopedMemoryDisplays()
    {
        UDisplayDeviceManager::CloseDisplalyDevices();
        int* targets[] = {&UGlobalSurface::IMG,    &UGlobalSurface::IMG_BK, &UGlobalSurface::ECG,
                          &UGlobalSurface::GUI,    &UGlobalSurface::CURSOR, &UGlobalSurface::TEST,
                          &UGlobalSurface::TouchPad_BKG};
        for (size_t i = 0; i < m_Saved.size(); ++i)
            *targets[i] = m_Saved[i];
    }
    ScopedMemoryDisplays(const ScopedMemoryDisplays&) = delete;
    ScopedMemoryDisplays& operator=(const ScopedMemoryDisplays&) = delete;

    // A surface of the device's size filled by pixel(x, y), put at the top
    // of the device's active list; its handle.
    static int AddSurface(MemoryDisplayDevice* device, const std::function<uint32_t(int, int)>& pixel)
    {
        const int w = static_cast<int>(device->WindowWidth());
        const int h = static_cast<int>(device->WindowHeight());
        const int handle = device->CreateSurface(0, w, h);
        std::vector<uint32_t> words(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                words[static_cast<size_t>(y) * w + x] = pixel(x, y);
        device->LoadSurface(handle, reinterpret_cast<const int*>(words.data()), w, nullptr);
        device->InsertToActiveList(handle, device->GetActiveSurfaceCount());
        return handle;
    }

    MemoryDisplayDevice* main;
    MemoryDisplayDevice* touch;

private:
    std::array<int, 7> m_Saved;
};

// A screen that notes the repaint-now messages (0x1001006) it is sent.
class RecordingScreen : public TestRootScreen
{
public:
    RecordingScreen(int id, int width, int height) : TestRootScreen(nullptr, id, width, height) {}
    ~RecordingScreen() override { ReleaseTree(); }

    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == 0x1001006)
            ++repaints;
        TestRootScreen::HandleSyncMessage(msg);
    }

    int repaints = 0;
};

// The pattern of the test widgets: opaque, known pixel for pixel (the
// references of tests/data/animation/make_animation_refs.py use it too).
inline uint32_t WidgetPixel(int x, int y)
{
    return 0xFF000040u | static_cast<uint32_t>((x * 11) & 0xFF) << 16 | static_cast<uint32_t>((y * 17) & 0xFF) << 8;
}

// A view painted with pixel(x, y) of its own coordinates: its capture is
// known pixel for pixel.
class PatternView : public URectView
{
public:
    PatternView(UObject* parent, int x, int y, int width, int height, std::function<uint32_t(int, int)> pixel)
        : URectView(parent, 0, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                    static_cast<short>(height)),
          m_Pixel(std::move(pixel))
    {
    }
    void Paint(UPainter* painter) override
    {
        const URect& bound = GetBoundRect();
        for (int y = bound.Top(); y < bound.Bottom(); ++y)
            for (int x = bound.Left(); x < bound.Right(); ++x)
                painter->GetOutputDevice()->PutPixel(x, y, m_Pixel(x - bound.Left(), y - bound.Top()));
    }

private:
    std::function<uint32_t(int, int)> m_Pixel;
};

// The scene of the animation actions: the clock of AnimationClockTest, the
// two displays in memory, and the main screen (0x1001001) and touch-panel
// screen (0x1001002) over them, shown. Finish messages are recorded.
class AnimationScene : public AnimationClockTest
{
public:
    static constexpr int kMainW = 320, kMainH = 120;
    static constexpr int kTouchW = 160, kTouchH = 96;

protected:
    void SetUp() override
    {
        AnimationClockTest::SetUp();
        mainScreen = std::make_unique<RecordingScreen>(0x1001001, kMainW, kMainH);
        touchScreen = std::make_unique<RecordingScreen>(0x1001002, kTouchW, kTouchH);
        mainScreen->Show();
        touchScreen->Show();
        finishes = std::make_unique<FinishRecorder>();
    }
    void TearDown() override
    {
        finishes.reset();
        mainScreen.reset();
        touchScreen.reset();
        AnimationClockTest::TearDown();
    }

    // Regions and pictures take their memory from it (the large buffers).
    ScopedClipRectPool pools{16384};
    ScopedMemoryDisplays displays{kMainW, kMainH, kTouchW, kTouchH};
    std::unique_ptr<RecordingScreen> mainScreen;
    std::unique_ptr<RecordingScreen> touchScreen;
    std::unique_ptr<FinishRecorder> finishes;
};

// Composes the device now and gives the pixels of rect of its screen, rows
// top-down.
inline std::vector<uint32_t> ComposedPixels(MemoryDisplayDevice* device, const URect& rect)
{
    device->RefreshDisplay();
    std::vector<uint32_t> out;
    for (int y = rect.Top(); y < rect.Bottom(); ++y)
        for (int x = rect.Left(); x < rect.Right(); ++x)
            out.push_back(device->Context()->TargetPixel(static_cast<UINT>(x), static_cast<UINT>(y)));
    return out;
}
} // namespace animtest
