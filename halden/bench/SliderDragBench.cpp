// A 2-second drag across a horizontal touch slider of 1,000 steps, at 120
// gesture moves per second: each move goes to the block, whose mail the
// slider turns into whole steps with the sub-step remainder carried, the
// value clamped, the block placed and the parent told. The peer is the bare
// arithmetic of the same moves (remainder and steps in a loop). Both end on
// the same value and count of posted changes. "ratio" is the peer's time
// over ours; "goal" the least ratio wanted, since the slider follows the
// finger at the touch rate. The slider's skin pictures are installed, as in
// a running system: without them every move would search the icon folders
// for the block's clip picture again.

#include "PairedBench.h"
#include "ScopedClipRectPool.h"
#include "ScreenTestSupport.h"
#include "WidgetMessages.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UIconLib.h"
#include "UString.h"
#include "UMessage.h"
#include "UTPSlier.h"
#include "UTPSliderBlock.h"
#include "UWidget.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{
constexpr int kSteps = 1000;
constexpr int kMoves = 2 * 120;
constexpr short kTrack = 600;
constexpr short kSliderH = 40;
constexpr double kGoal = 0.2;

// Counts the changes the slider posts.
class CountingPage : public UWidget
{
public:
    using UWidget::UWidget;
    void HandleChildRequest(UChildMessage* request) override
    {
        if (request->Message == UTPSlier::REQ_VALUE_CHANGED)
        {
            ++posted;
            return;
        }
        UWidget::HandleChildRequest(request);
    }
    int64_t posted = 0;
};

// The finger's x after move i of the sweep (a little past the far end, so
// that the clamp is met too).
short FingerX(int i)
{
    return static_cast<short>(i * (kTrack + 60) / kMoves);
}

void BM_SliderDrag(benchmark::State& state)
{
    const uint32_t savedMainTask = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    ScopedClipRectPool pools(65536);
    UIconLib::Instance()->ResetForTesting();
    UIconLib::Instance()->AddIconFilesDir(UString((std::string(TEST_DATA_DIR) + "/sliders/icons").c_str()));
    {
        UObject host(nullptr, 0);
        auto* screen = new TestMainScreen(kTrack + 200, 100, &host);
        screen->CreateGUILayers();
        screen->Show();
        auto* page = new CountingPage(screen->GetAppLayer(), 0, 0, 0, kTrack + 200, 100);
        page->Show();
        auto* slider = new UTPSlier(page, 1, 20, 30, static_cast<short>(kTrack + UTPSliderBlock::kWidth), kSliderH);
        slider->SetBound(kSteps, 0, 1);
        slider->Show();
        const double pixelsPerStep = slider->GetPixelsPerStep();

        paired_bench::Compare(
            state, "slider",
            [&] {
                page->posted = 0;
                slider->SetCurrentValue(0, true);
                UMessage idle{};
                for (int i = 0; i <= kMoves; ++i)
                {
                    const int flags = WidgetMessages::kPan | (i == 0 ? WidgetMessages::kBegin : 0) |
                                      (i == kMoves ? WidgetMessages::kEnd : 0);
                    const short from = FingerX(std::max(0, i - 1));
                    UGestureInfo info = WidgetMessages::Gesture(flags, from, 40, FingerX(i), 40);
                    UMessage msg = WidgetMessages::GestureMsg(info);
                    slider->TPGesture(&msg);
                    slider->HandleMessage(&idle);
                }
                return slider->GetCurrentValue() * 100000LL + page->posted;
            },
            "arithmetic",
            [&] {
                int value = 0;
                int64_t posted = 0;
                double remainder = 0;
                for (int i = 0; i <= kMoves; ++i)
                {
                    const int move = FingerX(i) - FingerX(std::max(0, i - 1));
                    if (move != 0)
                    {
                        if ((remainder > 0 && move < 0) || (remainder < 0 && move > 0))
                            remainder = 0;
                        remainder += move;
                        const int steps = static_cast<int>(remainder / pixelsPerStep);
                        remainder -= steps * pixelsPerStep;
                        const int next = std::clamp(value + steps, 0, kSteps);
                        if (next != value)
                            ++posted;
                        value = next;
                    }
                    if (i == kMoves)
                        remainder = 0;
                    benchmark::DoNotOptimize(remainder);
                }
                return value * 100000LL + posted;
            },
            kGoal);
        delete screen;
    }
    UIconLib::Instance()->ResetForTesting();
    RudevUrudev::SetMainTaskThreadID(savedMainTask);
}
BENCHMARK(BM_SliderDrag)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
