// One result group of a window of 16 groups of five rows changes: the
// window lays out, places and paints its panels into an image, refilling
// only the changed group's panel. The peer is the full rebuild: every panel
// deleted and made again from its group, then laid out and painted the
// same way. Both sides publish the same change and paint into their own
// image; the pictures' checksums must agree. "ratio" is the rebuild's time
// over ours (goal: at least 2).

#include "PairedBench.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScreenTestSupport.h"
#include "WidgetTreePainter.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UAssignedResultWindow.h"
#include "UColorChangableWidgetUIDel.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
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
        item.SetValue(new UFloatMeasValue(f_base + static_cast<float>(i)));
        group.m_vecItem.push_back(item);
    }
    return group;
}

// One side: its own screen, window and picture.
class Side
{
public:
    Side() : m_Screen(kWidth, kHeight)
    {
        m_Screen.CreateGUILayers();
        m_pWindow = new BenchWindow(m_Screen.GetSysLayer(), 0, 0);
        m_pWindow->SetMovingScope(URect(0, 0, kWidth, kHeight));
        for (int32_t id = 2; id < 2 + kGroups; ++id)
            Publish(MakeGroup(id, static_cast<float>(id)));
        m_pWindow->FlushUpdate();
    }
    ~Side() { delete m_pWindow; }

    void Publish(const UMeasResultGroup& group)
    {
        m_pWindow->HandleSyncMessage(MakeMsg(group));
    }
    // The group changed: a new value in its first row; the window updates.
    int64_t Change(int n_step, bool b_rebuild)
    {
        const int32_t n_group = 2 + n_step % kGroups;
        Publish(MakeGroup(n_group, static_cast<float>(n_step)));
        if (b_rebuild)
            m_pWindow->DropPanels();
        m_pWindow->FlushUpdate();
        return Paint();
    }
    size_t Panels() const { return m_pWindow->DockChildren().size(); }

private:
    UMessage* MakeMsg(const UMeasResultGroup& group)
    {
        m_Group = group;
        m_Msg = UMessage{};
        m_Msg.Message = 5421;
        m_Msg.LParam = reinterpret_cast<long long>(&m_Group);
        return &m_Msg;
    }
    int64_t Paint()
    {
        uint32_t* px = m_Image.Data();
        for (int i = 0; i < kWidth * kHeight; ++i)
            px[i] = 0xFF000000u;
        meas_test::PaintWidgetTree(m_pWindow, &m_Device);
        int64_t sum = 0;
        for (int i = 0; i < kWidth * kHeight; ++i)
            sum += static_cast<int64_t>(px[i] & 0xFFFFFFu) * (i % 7 + 1);
        return sum;
    }

    TestMainScreen m_Screen;
    BenchWindow* m_pWindow = nullptr;
    UMeasResultGroup m_Group;
    UMessage m_Msg{};
    UImage m_Image{kWidth, kHeight, nullptr, 0};
    UImageDevice m_Device{&m_Image};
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
        Side ours;
        Side peer;
        if (ours.Panels() != kGroups || peer.Panels() != kGroups)
        {
            state.SkipWithError("the windows do not show 16 panels");
        }
        else
        {
            int n_step = 0;
            paired_bench::Compare(
                state, "update", [&] { return ours.Change(n_step, false); }, "rebuild",
                [&] { return peer.Change(n_step++, true); }, 2.0);
        }
    }
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    UUIManager::Instance()->ResetForTesting();
}
BENCHMARK(BM_ResultWindowUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
