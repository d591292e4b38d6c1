// One swipe frame of a pages panel: 8 pages of 12 touch-panel buttons each,
// the finger moving 10 pixels sideways (alternately left and right, so the
// slide stays between its ends); the gesture goes through the panel's
// animation processor, which places the page strip and marks it for
// repainting (nothing is painted). The peer moves a strip of the same
// widgets by the same offset with plain widget moves and the same repaint
// mark, without a processor. "ratio" is the peer's time over ours; "goal"
// is the least ratio wanted: the panel follows the finger at the display
// rate.

#include "PairedBench.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "UTouchPadButton.h"
#include "UTouchPadPagesPanel.h"
#include "UWidget.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kSwipePages = 8;
constexpr int kSwipeButtons = 12;
constexpr short kSwipePanelW = 800, kSwipePanelH = 300;
constexpr short kSwipeButtonW = 180, kSwipeButtonH = 80;
constexpr short kSwipeStep = 10;
constexpr double kSwipeGoal = 0.67;

// A page of 12 buttons in rows of four.
UWidget* MakeButtonPage(UObject* parent, short width, short height)
{
    auto* page = new UWidget(parent, 0, 0, 0, width, height);
    for (int i = 0; i < kSwipeButtons; ++i)
        new UTouchPadButton(page, 0, 10 + (i % 4) * (kSwipeButtonW + 10), 10 + (i / 4) * (kSwipeButtonH + 10),
                            kSwipeButtonW, kSwipeButtonH);
    return page;
}

UGestureInfo SwipeGesture(int flags, short fromX, short toX)
{
    UGestureInfo info{};
    info.Flags = flags;
    info.PrevX = fromX;
    info.PrevY = 100;
    info.CurX = toX;
    info.CurY = 100;
    info.Value1 = 100.0f;
    return info;
}

void SendSwipe(UTouchPadPagesPanel& panel, UGestureInfo info)
{
    UMessage msg{};
    msg.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(&info));
    panel.TPGesture(&msg);
}

int RelativeX(UGraphObject* object)
{
    UPoint p;
    object->GetRelativePosi(p);
    return p.GetX();
}

void BM_PagesPanelSwipeFrame(benchmark::State& state)
{
    const uint32_t savedMainTask = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    ScopedClipRectPool pools(65536);
    ScopedLayoutKeys keys;
    keys.Set("Clip_Widget_Interval_X", "0");
    keys.Set("Clip_Widget_Interval_Y", "0");
    keys.Set("Animation_Interval", "20000");
    keys.Set("Animation_Sweep_Threshold", "500");
    keys.Set("Animation_Acceleration", "10");
    keys.Set("TPPageMoveTriggeredMinOffset", "10");
    {
        UObject host(nullptr, 0);
        auto* screen = new TestMainScreen(2 * kSwipePanelW, 2 * kSwipePanelH, &host);
        screen->CreateGUILayers();
        screen->Show();

        auto* panel = new UTouchPadPagesPanel(screen->GetAppLayer(), 0, 0, 0, kSwipePanelW, kSwipePanelH);
        for (int p = 0; p < kSwipePages; ++p)
            panel->AddPage(MakeButtonPage(nullptr, kSwipePanelW, kSwipePanelH - 20));
        panel->Show();
        panel->SetCurrentPage(3);
        UGraphObject* ourStrip = static_cast<UGraphObject*>(panel->GetIndexPage(0)->Parent());

        // The peer: the same widgets on a strip of its own in a window.
        auto* window = new UWidget(screen->GetAppLayer(), 0, 0, kSwipePanelH, kSwipePanelW, kSwipePanelH);
        auto* peerStrip = new UWidget(window, 0, 0, 0, 3 * kSwipePanelW, kSwipePanelH);
        for (int p = 0; p < kSwipePages; ++p)
            MakeButtonPage(peerStrip, kSwipePanelW, kSwipePanelH - 20);
        window->Show();
        peerStrip->SetPosi(static_cast<short>(-kSwipePanelW), 0);

        // The finger is down and the slide has started.
        SendSwipe(*panel, SwipeGesture(1 | 4, 400, 400));
        SendSwipe(*panel, SwipeGesture(4, 400, 400 + kSwipeStep));
        short fingerX = 400 + kSwipeStep;
        peerStrip->SetPosi(static_cast<short>(RelativeX(ourStrip)), 0);
        bool left = true;

        paired_bench::Compare(
            state, "ours",
            [&] {
                const short to = static_cast<short>(fingerX + (left ? -kSwipeStep : kSwipeStep));
                SendSwipe(*panel, SwipeGesture(4, fingerX, to));
                fingerX = to;
                return static_cast<int64_t>(RelativeX(ourStrip));
            },
            "peer",
            [&] {
                peerStrip->SetPosi(static_cast<short>(RelativeX(peerStrip) + (left ? -kSwipeStep : kSwipeStep)), 0);
                peerStrip->InvalidateRegion(nullptr);
                left = !left;
                return static_cast<int64_t>(RelativeX(peerStrip));
            },
            kSwipeGoal);
        delete screen;
    }
    RudevUrudev::SetMainTaskThreadID(savedMainTask);
}
BENCHMARK(BM_PagesPanelSwipeFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
