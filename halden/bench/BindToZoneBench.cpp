// Binding 120 function descriptions to a paged zone of 12 slots and
// building its pages of command buttons, as on every change of exam mode:
// the zone is emptied, the descriptions bound page by page (a control
// description per function, with its page id) and the ten pages built
// through the control factory, replacing the earlier pages. The peer
// replaces 120 command buttons of the same functions, captions, places and
// ids under one parent directly, without a binder. "ratio" is the peer's
// time over ours; "goal" is the least ratio wanted.

#include "BinderTestSupport.h"
#include "PairedBench.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "ScopedScreenSizes.h"
#include "ScreenTestSupport.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UCmdTouchPadButton.h"
#include "UTouchPadDataBinder.h"
#include "UTouchPadLayoutPool.h"
#include "UTouchPadPagesPanel.h"
#include "UTouchPadZone.h"
#include "UWidget.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr int kFunctions = 120;
constexpr int kSlots = 12;
constexpr int kColumns = 4;
constexpr short kZoneW = 600, kZoneH = 240;
constexpr short kButtonW = 146, kButtonH = 76;
constexpr double kBindGoal = 0.5;

// Counts the buttons below root.
int64_t CountButtons(UObjectData* root)
{
    int64_t count = 0;
    root->ForEach(
        [](UObjectData* child, void* data) {
            auto* n = static_cast<int64_t*>(data);
            if (child->IsFrameworkNode() && dynamic_cast<UCmdTouchPadButton*>(static_cast<UObject*>(child)) != nullptr)
                ++*n;
            *n += CountButtons(child);
        },
        &count);
    return count;
}

void BM_BindToZone(benchmark::State& state)
{
    const uint32_t savedMainTask = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    ScopedClipRectPool pools(65536);
    ScopedLayoutKeys keys;
    keys.Set("Clip_Widget_Interval_X", "0");
    keys.Set("Clip_Widget_Interval_Y", "0");
    ScopedScreenSizes sizes(1280, 1024, 1024, 768);
    {
        bindertest::BinderFactories factories;
        UTouchPadLayoutPool::GetInstance()->RegistLayoutFile((std::string(TEST_DATA_DIR) + "/binder/bench.xml").c_str());

        UObject host(nullptr, 0);
        auto* screen = new TestMainScreen(1024, 768, &host);
        screen->CreateGUILayers();
        screen->Show();
        auto* zoneParent = new UWidget(screen->GetAppLayer(), 0, 0, 0, kZoneW, kZoneH);
        zoneParent->Show();

        UTouchPadDataInfo info;
        info.m_strAppName = "BinderBench";
        info.m_strZoneName = "Twelve";
        bindertest::AddDescriptions(info, kFunctions);
        // The peer's buttons get ids of the same form the binder makes.
        std::vector<std::string> peerIds;
        for (int i = 0; i < kFunctions; ++i)
            peerIds.push_back("BinderBench-" + std::to_string(i / kSlots) + "--" + std::to_string(i + 1) + "-0-0-" +
                              UTouchpadAbsSpec::NewGuidText());

        {
            UTouchPadDataBinder binder(zoneParent, "BinderBench");
            UTouchPadZone* zone = binder.getAllPadZone().at(0);
            UWidget* peerParent = nullptr;

            paired_bench::Compare(
                state, "ours",
                [&] {
                    binder.ClearButtonInfo("Twelve");
                    if (!binder.BindToZone(info))
                        return static_cast<int64_t>(-1);
                    binder.ShowZone("Twelve");
                    return CountButtons(zone->GetPagesPanel());
                },
                "peer",
                [&] {
                    delete peerParent;
                    peerParent = new UWidget(zoneParent, 0, 0, 0, kZoneW, kZoneH);
                    for (int i = 0; i < kFunctions; ++i)
                    {
                        const int slot = i % kSlots;
                        auto* button = new UCmdTouchPadButton(peerParent, 0, (slot % kColumns) * 150,
                                                              (slot / kColumns) * 80, kButtonW, kButtonH);
                        button->SetFuncId(i + 1);
                        button->SetCaption(("f" + std::to_string(i + 1)).c_str());
                        button->SetButtonId(peerIds[static_cast<size_t>(i)].c_str());
                        button->SetEditable(true);
                    }
                    peerParent->Show();
                    return CountButtons(peerParent);
                },
                kBindGoal);
            delete peerParent;
        }
        delete screen;
    }
    RudevUrudev::SetMainTaskThreadID(savedMainTask);
}
BENCHMARK(BM_BindToZone)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
