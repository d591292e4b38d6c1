// One result group of a window of 16 groups of five rows changes: the
// window lays out and places its panels, refilling only the changed
// group's, and its screen repaints what became dirty into its memory
// device. The peer is the full rebuild: every panel deleted and made again
// from its group, then laid out, placed and repainted the same way. Each
// side has its own screen; after every step both screens' pictures must
// agree. "ratio" is the rebuild's time over ours (goal: at least 2).

#include "PairedBench.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScreenOracleSupport.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UAssignedResultWindow.h"
#include "UColorChangableWidgetUIDel.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UOutputDeviceManager.h"
#include "UResultGroupPanel.h"
#include "UUIFontGroup.h"
#include "UUIManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace
{
constexpr int kGroups = 16;
constexpr int kRows = 5;
constexpr int kRowHeight = 16;
constexpr int kWidth = 400;
constexpr int kHeight = 15 + kGroups * (kRows * kRowHeight + 2) + 20;

class BenchAccessor : public UMeasPresetInfoAccessor
{
public:
    int32_t GetRstWinRowHeight() override { return kRowHeight; }
    uint32_t GetRstWinActiveColor() override { return 0xFFFF00; }
    uint32_t GetRstWinInactiveColor() override { return 0xC0C0C0; }
    int32_t GetRstWinFontSizeConfig() override { return 2; }
};

// A window whose panels can all be dropped, as a full rebuild does.
class BenchWindow : public UAssignedResultWindow
{
public:
    using UAssignedResultWindow::UAssignedResultWindow;
    void DropPanels() { ExcludeFrom({}); }
};

UMeasResultGroup MakeGroup(int32_t n_group, float f_base)
{
    UMeasResultGroup group;
    group.m_nGroupId = n_group;
    group.m_bState = true;
    group.m_nMeasId = 500 + n_group;
    group.m_nChannel = n_group % 8 + 1;
    for (int i = 0; i < kRows; ++i)
    {
        UMeasResultItem item;
        item.SetKey(500 + n_group, 10 + i);
        item.m_bValid = true;
        item.m_nUnit = 13000;
        item.SetValue(new UFloatMeasValue(f_base + static_cast<float>(i)));
        group.m_vecItem.push_back(item);
    }
    return group;
}

// One side: its own screen (with its memory device) and window.
class Side
{
public:
    Side(UObject* p_host, int n_screen_id, int n_device, ScopedHostDisplay& display)
    {
        display.Install();
        m_pScreen = std::make_unique<OracleViewScreen>(p_host, n_screen_id, n_device, kWidth, kHeight);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pWindow = new BenchWindow(m_pScreen->GetSysLayer(), 0, 0);
        m_pWindow->SetMovingScope(URect(0, 0, kWidth, kHeight));
        m_pWindow->Show();
        for (int32_t id = 2; id < 2 + kGroups; ++id)
            Publish(MakeGroup(id, static_cast<float>(id)));
        m_pWindow->FlushUpdate();
        m_pScreen->ForcibleRepaintSystem();
    }
    ~Side()
    {
        delete m_pWindow;
        m_pScreen.reset();
    }

    void Publish(const UMeasResultGroup& group)
    {
        m_Group = group;
        UMessage msg{};
        msg.Message = 5421;
        msg.LParam = reinterpret_cast<long long>(&m_Group);
        m_pWindow->HandleSyncMessage(&msg);
    }
    // The latest group's values change, as while it is measured (two
    // digits, so that the window keeps its width); the window updates and
    // the screen repaints.
    void Change(int n_step, bool b_rebuild)
    {
        Publish(MakeGroup(2 + kGroups - 1, static_cast<float>(10 + n_step % 80)));
        if (b_rebuild)
            m_pWindow->DropPanels();
        m_pWindow->FlushUpdate();
        OracleRefresh(*m_pScreen, 0);
        OracleRefresh(*m_pScreen, 1);
    }
    int64_t Checksum() const
    {
        const std::vector<uint32_t> px = OraclePixels(*m_pScreen);
        int64_t sum = 0;
        for (size_t i = 0; i < px.size(); ++i)
            sum += static_cast<int64_t>(px[i] & 0xFFFFFFu) * static_cast<int64_t>((i & 7) + 1);
        return sum;
    }
    size_t Panels() const { return m_pWindow->DockChildren().size(); }

private:
    std::unique_ptr<OracleViewScreen> m_pScreen;
    BenchWindow* m_pWindow = nullptr;
    UMeasResultGroup m_Group;
};

void BM_ResultWindowUpdate(benchmark::State& state)
{
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    ScopedClipRectPool pool(1 << 16);
    ScopedGuiFonts fonts;
    UUIFontGroup::Instance()->AddGroup("ResultWindow", ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
    // Panels and rows report result-window types 1 and 0 without a host's
    // converter; their labels are colour-changeable widgets (7).
    for (int n_type : {0, 1, 7})
        UUIManager::Instance()->RegisterUIDelegate(n_type, new UColorChangableWidgetUIDel());
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new BenchAccessor());
    {
        UObject host(nullptr, 0);
        ScopedHostDisplay display_ours(kWidth, kHeight);
        ScopedHostDisplay display_peer(kWidth, kHeight);
        Side ours(&host, Id_Screen, 0, display_ours);
        Side peer(&host, Id_SecondScreen, 1, display_peer);
        if (ours.Panels() != kGroups || peer.Panels() != kGroups || ours.Checksum() != peer.Checksum())
        {
            state.SkipWithError("the two windows do not show the same 16 panels");
        }
        else
        {
            paired_bench::Totals totals;
            int n_step = 0;
            for (auto _ : state)
            {
                const auto t0 = paired_bench::Clock::now();
                ours.Change(n_step, false);
                const double o = paired_bench::SecondsSince(t0);
                const auto t1 = paired_bench::Clock::now();
                peer.Change(n_step, true);
                const double p = paired_bench::SecondsSince(t1);
                ++n_step;
                // The pictures are compared outside the timing.
                if (ours.Checksum() != peer.Checksum())
                {
                    state.SkipWithError("the two screens disagree");
                    break;
                }
                totals.Add(state, o, p);
            }
            paired_bench::Report(state, "update", "rebuild", totals, 2.0);
        }
    }
    UOutputDeviceManager::Instance()->DestroyAllDevices();
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    UUIManager::Instance()->ResetForTesting();
}
BENCHMARK(BM_ResultWindowUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
