// One mouse move routed through the measurement layer and the measurement
// view to the active ruler, among 40 rulers on four views, beside the same
// move handed to the ruler's handler directly. Goal: the routed move takes
// at most three times the direct one (ratio, the direct time over ours, at
// least 1/3).

#include "FakeMeasImgInterface.h"
#include "MeasRecorder.h"
#include "OSFunctions.h"
#include "PairedBench.h"
#include "QuietLineRuler.h"
#include "RecordingRulerUIProxy.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UChildMessage.h"
#include "UMail.h"
#include "UMeasLayer.h"
#include "UMeasView.h"
#include "UMeasViewUIProxy.h"
#include "UMessage.h"
#include "URulerFactory.h"
#include "URulerFactoryImpBase.h"
#include "URulerInfo.h"

#include <cstdint>
#include <memory>

namespace
{
// Fills four views with finished two-click rulers, leaves one more ruler half placed on the last
// view, then times moves of that ruler along two paths. Both paths end in the same ruler object
// and read its last point back as one number, so their results can be compared. The setup depends
// on its order: the product factory comes before the first ruler, and the active image is set
// before the last one is created. The objects live in an inner block, so they are gone before the
// main task id is put back.
constexpr int kViews = 4;
constexpr int kRulersPerView = 10;
// Routed moves have x from 40 to 103, so the shift puts the direct ones at 190 to 253. A shift of
// 63 or less would let the two ranges meet, and a much larger one would leave the 400 wide view.
constexpr int kDirectShift = 150;

class BenchRulerProduct : public URulerFactoryImpBase
{
public:
    URulerUIProxy* CreateRulerUIProxy(UMeasView*, const URulerInfo&) override
    {
        auto* p_port = new meas_test::RecordingRulerUIProxy();
        p_port->bNoting = false;
        return p_port;
    }
    URuler* CreateRawRuler(UMeasView* p_view, const URulerInfo& info, URulerUIProxy* p_port) override
    {
        // The benchmark casts the active ruler to QuietLineRuler without a check, so this has to
        // keep returning that type.
        return new meas_test::QuietLineRuler(p_view, info, p_port, false);
    }
};

class BenchViewPort : public UMeasViewUIProxy
{
public:
    bool OnChildRequest(UChildMessage* p_request) override
    {
        // The answer goes back through the address carried in LParam, which must point at a URect
        // of the sender's. For other messages nothing is written.
        if (p_request->Message != 27056)
            return false;
        *reinterpret_cast<URect*>(static_cast<intptr_t>(p_request->LParam)) = m_bound;
        return true;
    }
    const URect& GetViewBound() override { return m_bound; }
    UPoint GetViewPosi() override { return UPoint(0, 0); }
    UPoint GetCursorPosi() override { return UPoint(50, 50); }
    bool CursorPosiInView() override { return true; }
    bool CursorInView() override { return true; }
    void ChangeViewSize(const URect& rect) override { m_bound = rect; }
    void ShowView() override {}
    void SetViewMouseTransparent(bool) override {}
    void SetViewCursorType(ENUMCURSORSTRATEGYTYPE, UOutliner*) override {}
    void SetViewCursorType(CursorList) override {}
    CursorList GetViewCursorType() override { return CursorList(0); }
    void PopViewToTop() override {}
    void PushViewToBottom() override {}

private:
    // Same size as the 400 by 300 given to each UMeasView below; change them together.
    URect m_bound{0, 0, 400, 300};
};

class BenchLayer : public UMeasLayer
{
public:
    BenchLayer() : UMeasLayer(nullptr, UMeasLayer::s_nLayerId) {}
    // The slot is not checked; the caller stays within 0 to kViews - 1.
    void Put(int n_slot, UMeasView* p_view) { m_apMeasView[n_slot] = p_view; }
};

// Packs y above the low 16 bits and x into them, so x must lie between 0 and 65535. Mouse(20, 30)
// carries 30 * 65536 + 20 = 1966100.
UMessage Mouse(int x, int y)
{
    return MakeMessage(nullptr, 0, 0, 0, int64_t(y) << 16 | x);
}

// Folds the point into x * 1000 + y, which is unambiguous while y is between 0 and 999: (40, 50)
// gives 40050. A ruler without points gives -1.
int64_t LastPoint(const meas_test::QuietLineRuler* p_ruler)
{
    const std::vector<UPoint>& points = p_ruler->Drawer()->GetPoints();
    return points.empty() ? -1 : int64_t(points.back().GetX()) * 1000 + points.back().GetY();
}

void BM_MeasViewMouseRouting(benchmark::State& state)
{
    // Restored after the inner block closes, so the layer and the scoped helpers are still
    // destroyed under the benchmark's own task id.
    const uint32_t saved_task = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    {
        ScopedAssertRecorder asserts;
        meas_test::ScopedImgInterface img;
        meas_test::MeasRecorder mouse_res(0x100100A);
        URulerFactory::Instance()->SetProductFactory(new BenchRulerProduct());
        BenchLayer layer;
        layer.SendSyncMessage(UMeasLayer::s_nLayerId, 5429, 0, 0);
        UMeasView* p_active_view = nullptr;
        for (int v = 0; v < kViews; ++v)
        {
            auto* p_view = new UMeasView(&layer, 0, 0, 0, 400, 300, meas_test::FakeMeasImgInterface::MakeImg(v + 1, 0).id);
            auto* p_port = new BenchViewPort();
            p_view->SetUIProxy(p_port);
            p_port->SetMeasView(p_view);
            p_view->InitMeasViewType(MEAS_VIEW_B);
            layer.Put(v, p_view);
            // Gives 10, 10, 10 and 9 rulers, leaving room on the last view for the one still being
            // placed.
            const int n_rulers = v + 1 < kViews ? kRulersPerView : kRulersPerView - 1;
            for (int r = 0; r < n_rulers; ++r)
            {
                URulerInfo info;
                // Ids run from 1 to 309 (view 3, r = 8), clear of the 999 used below.
                info.m_nRulerId = v * 100 + r + 1;
                info.m_eRulerType = static_cast<RULER_TYPE>(1);
                p_view->CreateRuler(info);
                UMessage first = Mouse(20 + r, 30);
                UMessage second = Mouse(60 + r, 70);
                // Two clicks, one for each end of the line, against the single click that the last
                // ruler gets.
                p_view->OnMouseLBDown(&first);
                p_view->OnMouseLBDown(&second);
            }
            p_active_view = p_view;
        }
        // The last image is the active one; its view holds the ruler being
        // placed, the fortieth.
        p_active_view->SetImgActive(true);
        URulerInfo info;
        info.m_nRulerId = 999;
        info.m_eRulerType = static_cast<RULER_TYPE>(1);
        p_active_view->CreateRuler(info);
        auto* p_ruler = static_cast<meas_test::QuietLineRuler*>(p_active_view->GetActiveRuler());
        UMessage start = Mouse(20, 30);
        p_active_view->OnMouseLBDown(&start);
        // The cast above keeps a null pointer null, so testing it here is enough. The list is
        // shared by the views and must hold 39 + 1 rulers.
        if (p_ruler == nullptr || UMeasView::GetRulerList().size() != kViews * kRulersPerView)
        {
            // No return here: the teardown below has to run after a skip too.
            state.SkipWithError("the rulers were not built");
        }
        else
        {
            int n_ours = 0;
            int n_direct = 0;
            paired_bench::Compare(
                state, "routed",
                [&] {
                    // The masks keep the point in a 64 by 32 patch, and x differs between
                    // neighbouring moves even at the wrap from 63 to 0.
                    UMessage move = Mouse(40 + (n_ours & 63), 50 + (n_ours & 31));
                    ++n_ours;
                    layer.GetActiveView()->OnMouseMove(&move);
                    return LastPoint(p_ruler);
                },
                "direct",
                [&] {
                    // Points of its own, so that the ruler never takes a
                    // move as a repeat of the routed side's last one.
                    UMessage move = Mouse(kDirectShift + 40 + (n_direct & 63), 50 + (n_direct & 31));
                    ++n_direct;
                    p_ruler->MouseMove(&move);
                    // Takes the shift out again: the first direct move, at (190, 50), reads 190050
                    // and returns 40050, as the first routed one does.
                    return LastPoint(p_ruler) - kDirectShift * 1000;
                },
                1.0 / 3.0);
        }
        // Sent while the views and the product factory are still in place; the factory and the
        // mailbox are global and must not carry this run's state into the next benchmark.
        layer.SendSyncMessage(UMeasLayer::s_nLayerId, 26347, 0, 0);
        URulerFactory::Instance()->SetProductFactory(nullptr);
        UMail::TheMailBox.Clear();
    }
    RudevUrudev::SetMainTaskThreadID(saved_task);
}
} // namespace

BENCHMARK(BM_MeasViewMouseRouting)->UseManualTime();
