// Redrawing both traces of the automatic calculation, four cycles over a
// 1024-column spectrum, through their drawers, handlers and canvases on a
// framework screen (the traces take new envelopes, the screen repaints),
// beside cairo clearing an image surface of the same size and stroking
// the same two polylines with a one-pixel pen. Goal: at most twice cairo's
// time (ratio, cairo's time over ours, at least 1/2).

#include "FakeMeasImgInterface.h"
#include "OSFunctions.h"
#include "PairedBench.h"
#include "PatternTestSupport.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UAutoCalcPWMarkDrawer.h"
#include "UMail.h"
#include "UMeasAutoCalcMng.h"
#include "UMeasView.h"
#include "UMeasViewUIAdapter.h"
#include "UMessage.h"
#include "UObserverFactoryFetcher.h"
#include "UObserverFactoryImp.h"
#include "UPWAutoCalcParamMng.h"
#include "UPWAutoTraceParameterData.h"
#include "URulerAutoCalc.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// Four cycles of 256 columns fill the width exactly. The image ends at row 300, which leaves 20
// screen rows below it.
constexpr int kWidth = 1024;
constexpr int kHeight = 320;
constexpr int kBottom = 300;
constexpr int kCycle = 256;

// The pattern tests' screen with the framework screen's repaint: the
// canvas rows of the dirty rectangles copied to the device at once.
class BenchScreen : public PatternScreen
{
public:
    using PatternScreen::PatternScreen;

    // Returns false when nothing was marked dirty, and true after a copy.
    bool RepaintSystem() override
    {
        URegion* p_dirty = GetSysDirtyRegion();
        // Clipping to the screen comes before the copy because the rectangles are used directly as
        // offsets into the canvas buffer; one that reached outside would read beyond it.
        if (p_dirty == nullptr || p_dirty->IsEmpty())
            return false;
        *p_dirty &= m_ScreenRegion;
        UPatternManager* p_manager = GetPatternManager();
        // The windows are composed into the canvas first; the loop below only copies finished
        // pixels.
        p_manager->OnInvalidate(*p_dirty, ZOrder_Iterator(this), ZOrder_Iterator(TopmostChild()));
        const unsigned int* p_canvas = p_manager->GetCanvas()->GetBuffer();
        const int n_width = p_manager->GetCanvasSize().GetWidth();
        for (const _CLIPRECT* p_rect = p_dirty->head; p_rect != nullptr; p_rect = p_rect->next)
        {
            const __RECT& r = p_rect->rc;
            // The source pointer is the rectangle's first pixel and the last argument the canvas
            // row length: on a 1024-pixel canvas a rectangle at left 5, top 10 starts at pixel 10
            // * 1024 + 5 = 10245. Right and bottom are exclusive.
            GetDevice()->PutPicture(r.left, r.top, r.right - r.left, r.bottom - r.top,
                                    p_canvas + static_cast<long>(r.top) * n_width + r.left, n_width);
        }
        // Without this the next repaint would copy the old rectangles again and the measured time
        // would grow with work already done.
        p_dirty->Empty();
        return true;
    }
};

// A max envelope of the phase in its cycle, a little higher in odd
// rounds so that every round draws something new.
int16_t MaxLevel(int x, int n_round)
{
    // The level climbs by 3 a column from 20 to 197, peaks at 200 in column 60, then falls by 1 a
    // column and rests at 20 from column 240 on. Odd rounds lie 6 higher, so the range is 20 to
    // 206.
    const int p = x % kCycle;
    const int n_up = p < 60 ? 20 + 3 * p : 200 - (p - 60);
    return static_cast<int16_t>(std::max(20, n_up) + (n_round & 1) * 6);
}

void BM_AutoCalcDraw(benchmark::State& state)
{
    // The main task id and the mailbox are global, so the id is saved here and restored at the
    // end, and the mailbox is emptied on both sides. The inner block makes the fixtures go away
    // before that.
    const uint64_t saved_task = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    UMail::TheMailBox.Clear();
    {
        ScopedAssertRecorder asserts;
        ScopedClipRectPool pool(65536);
        UObserverFactoryImp factory;
        UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(&factory);
        meas_test::ScopedImgInterface img;
        meas_test::FakeImg entry = meas_test::FakeMeasImgInterface::MakeImg(3, 2);
        entry.bAutoCalc = true;
        entry.bImgRealTime = true;
        entry.nTraceArea = 2;
        entry.bound = URect(0, 0, kWidth, kBottom);
        img->vecImgs.push_back(entry);
        img->nDBaseLine = kBottom - 20;
        img->fDVelocityScale = 1.0F;
        img->fDTimeScale = 4.0F;
        // A cycle ends where the next one starts, except the last: its end would be column 1024,
        // outside the image, so it is held at 1023 and the pair runs from 768 to 1023.
        for (int k = 0; k < 4; ++k)
            img->vecPeakPairs.push_back(meas_test::FakeMeasImgInterface::MakePeakPair(
                k * kCycle, std::min((k + 1) * kCycle, kWidth - 1), k * kCycle));
        // The image starts with the envelopes of round 0, the mean at half the maximum, so the
        // first update already has traces to work on.
        for (int x = 0; x < kWidth; ++x)
        {
            img->mapMaxEdge[x] = MaxLevel(x, 0);
            img->mapMeanEdge[x] = static_cast<int16_t>(MaxLevel(x, 0) / 2);
        }
        UPWAutoTraceParameterData param;
        // The parameters are filed under the image's own exam mode. Every switch up to and
        // including VolFlowTAMEAN is on except PV.
        param.mExamMode = img->examMode;
        for (int i = 0; i <= UPWAutoTraceParameterData::VolFlowTAMEAN; ++i)
            param.m_aSwitch[i] = i == UPWAutoTraceParameterData::PV ? 0 : 1;
        UPWAutoCalcParamMng::Instance()->SetPwParam(img->examMode, &param, false);

        BenchScreen screen(kWidth, kHeight, 0xFF000000u);
        screen.Show();
        UObject view_parent(nullptr, 0);
        auto* p_port = new UMeasViewUIAdapter(&screen, 0, 0, 0, kWidth, kHeight);
        p_port->Show();
        auto p_view = std::make_unique<UMeasView>(&view_parent, 0, 0, 0, kWidth, kHeight, entry.id);
        p_view->SetUIProxy(p_port);
        p_view->SetImgActive(true);
        URulerAutoCalc* p_calc = UMeasAutoCalcMng::GetInstance()->AddAutoCalcRuler(entry.id, p_view.get());
        // One message carries the tick count of a whole update, so the calculation need not be
        // sent many idle ticks. It is handled before the drawers are fetched below.
        UMessage tick = MakeMessage(nullptr, 0, URulerAutoCalc::s_nMsgIdleTick, 0, URulerAutoCalc::s_nTicksPerUpdate);
        p_calc->HandleSyncMessage(&tick);
        // Flushes what showing the windows and the first update marked dirty, so that the first
        // timed round does not pay for it.
        screen.RepaintSystem();

        const int n = kWidth;
        std::vector<int16_t> xs(static_cast<size_t>(n));
        // Both rounds are prepared before timing, so the loops measure drawing and not the making
        // of envelopes.
        std::vector<std::vector<int16_t>> max(2, std::vector<int16_t>(size_t(n)));
        std::vector<std::vector<int16_t>> mean(2, std::vector<int16_t>(size_t(n)));
        for (int x = 0; x < n; ++x)
        {
            xs[size_t(x)] = static_cast<int16_t>(x);
            for (int r = 0; r < 2; ++r)
            {
                max[size_t(r)][size_t(x)] = MaxLevel(x, r);
                mean[size_t(r)][size_t(x)] = static_cast<int16_t>(MaxLevel(x, r) / 2);
            }
        }
        // The rows cairo draws: the same levels on the drawers' scale.
        UAutoCalcPWMarkDrawer* p_max = p_calc->GetMaxTraceDrawer();
        UAutoCalcPWMarkDrawer* p_mean = p_calc->GetMeanTraceDrawer();
        std::vector<std::vector<int>> max_rows(2, std::vector<int>(size_t(n)));
        std::vector<std::vector<int>> mean_rows(2, std::vector<int>(size_t(n)));
        // Both sets of rows use the maximum drawer's scale, so the two polylines share one
        // baseline and height. Without that drawer the rows stay 0.
        for (int r = 0; r < 2 && p_max != nullptr; ++r)
        {
            for (int x = 0; x < n; ++x)
            {
                max_rows[size_t(r)][size_t(x)] = p_max->LevelToRow(max[size_t(r)][size_t(x)], false);
                mean_rows[size_t(r)][size_t(x)] = p_max->LevelToRow(mean[size_t(r)][size_t(x)], false);
            }
        }

        cairo_surface_t* p_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cairo_t* p_cairo = cairo_create(p_surface);
        // No antialiasing and a width of 1, together with the half-pixel offsets below, put the
        // pen on pixel centres, so cairo draws plain one-pixel lines.
        cairo_set_antialias(p_cairo, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(p_cairo, 1.0);

        // Each side counts its own rounds, so each alternates between the two envelopes however
        // the calls are interleaved.
        int n_round = 0;
        int n_peer_round = 0;
        paired_bench::Compare(
            state, "canvases",
            [&] {
                // A missing drawer draws nothing and answers 0, so a null pointer is never
                // followed.
                if (p_max == nullptr || p_mean == nullptr)
                    return int64_t(0);
                const size_t r = size_t(n_round++ & 1);
                p_mean->DrawRealImgAutoTrace(n, xs.data(), mean[r].data(), false);
                p_max->DrawRealImgAutoTrace(n, xs.data(), max[r].data(), false);
                // The repaint belongs to the timed work: it brings the new traces from the
                // canvases to the device.
                screen.RepaintSystem();
                // The answer is the row of the trace's point 60, where the envelope peaks; cairo's
                // side answers the row it was given for column 60.
                return static_cast<int64_t>(p_max->GetTrace().front()[60].GetY());
            },
            "cairo",
            [&] {
                const size_t r = size_t(n_peer_round++ & 1);
                // The whole surface is painted black to remove the previous round, and the colour
                // must then be set again, or the lines would be black on black.
                cairo_set_source_rgb(p_cairo, 0, 0, 0);
                cairo_paint(p_cairo);
                for (const auto* p_rows : {&mean_rows[r], &max_rows[r]})
                {
                    cairo_set_source_rgb(p_cairo, 1.0, 1.0, 0.0);
                    cairo_move_to(p_cairo, 0.5, (*p_rows)[0] + 0.5);
                    for (int x = 1; x < n; ++x)
                        cairo_line_to(p_cairo, x + 0.5, (*p_rows)[size_t(x)] + 0.5);
                    // Stroking also clears the path, so the second polyline starts afresh and does
                    // not redraw the first.
                    cairo_stroke(p_cairo);
                }
                // Makes cairo finish any pending drawing inside the timed call.
                cairo_surface_flush(p_surface);
                return static_cast<int64_t>(max_rows[r][60]);
            },
            1.0 / 2.0);
        cairo_destroy(p_cairo);
        cairo_surface_destroy(p_surface);
        // The rulers go first because the ruler was given a plain pointer to the view that is
        // destroyed next.
        UMeasAutoCalcMng::GetInstance()->ClearAllRuler();
        p_view.reset();
        // The factory is a local object, so it is unregistered before the block ends and leaves no
        // dangling pointer in the global fetcher.
        UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(nullptr);
    }
    UMail::TheMailBox.Clear();
    RudevUrudev::SetMainTaskThreadID(saved_task);
}
} // namespace

BENCHMARK(BM_AutoCalcDraw)->UseManualTime();
