// One mouse move through a line ruler on a scripted drawer: the drawer
// takes the point, the ruler runs its result cycle (clear, compute, output,
// clear) and the controller receives the set; beside it, the same result
// set built directly with UMeasResultSet and handed to the same recording
// controller. Goal: ours takes at most twice the direct path's time (ratio,
// the direct time over ours, at least 0.5).

#include "FakeRulerView.h"
#include "LineTestCalculator.h"
#include "MeasRecorder.h"
#include "OSFunctions.h"
#include "PairedBench.h"
#include "QuietLineRuler.h"
#include "RecordingRulerController.h"
#include "RecordingRulerUIProxy.h"
#include "RudevUrudev.h"
#include "UMail.h"
#include "UMeasResult.h"
#include "UMeasResultSet.h"
#include "UMessage.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace
{
constexpr int kStartX = 20;
constexpr int kStartY = 30;
// The recorder keeps every set; it is emptied this often on both sides.
constexpr int kForgetEvery = 1024;

int64_t LastLength(const meas_test::RecordingRulerController& controller)
{
    const meas_test::RecordedSet& set = controller.vecSets.back();
    return set.vecResults.empty() ? -1 : std::llround(double(set.vecResults[0].fValue.value_or(-1.0F)) * 1000.0);
}

void BM_RulerMouseMoveCycle(benchmark::State& state)
{
    const uint32_t saved_task = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    {
        meas_test::ScopedImgInterface img;
        meas_test::MeasRecorder layer(2469);
        meas_test::MeasRecorder mouse_res(0x100100A);
        meas_test::RulerTestView view;
        meas_test::RecordingRulerController ruler_side;
        meas_test::RecordingRulerController direct_side;
        URulerInfo info;
        info.m_nRulerId = 21;
        info.m_eRulerType = static_cast<RULER_TYPE>(1);
        info.m_vecOutputItem = {meas_test::LineTestCalculator::s_nLength};
        info.m_pOwner = &ruler_side;
        // The stand-ins answer without noting what reaches them.
        view.bNoting = false;
        auto* p_port = new meas_test::RecordingRulerUIProxy();
        p_port->bNoting = false;
        auto* p_ruler = new meas_test::QuietLineRuler(&view, info, p_port, true);
        UMessage click = MakeMessage(nullptr, 0, 0, 0, int64_t(kStartY) << 16 | kStartX);
        p_ruler->MouseLBDown(&click);

        int n_ours = 0;
        int n_direct = 0;
        UMeasResultSet direct_set;
        direct_set.SetOriginatorId(21);
        paired_bench::Compare(
            state, "ruler",
            [&] {
                const int x = 40 + (n_ours & 63);
                const int y = 50 + (n_ours & 31);
                ++n_ours;
                if (n_ours % kForgetEvery == 0)
                {
                    ruler_side.vecSets.clear();
                    ruler_side.vecCalls.clear();
                }
                UMessage move = MakeMessage(nullptr, 0, 0, 0, int64_t(y) << 16 | x);
                p_ruler->MouseMove(&move);
                return LastLength(ruler_side);
            },
            "direct",
            [&] {
                const int x = 40 + (n_direct & 63);
                const int y = 50 + (n_direct & 31);
                ++n_direct;
                if (n_direct % kForgetEvery == 0)
                {
                    direct_side.vecSets.clear();
                    direct_side.vecCalls.clear();
                }
                direct_set.Clear();
                direct_set.SetTempResultState(false);
                const float f_length = std::hypot(float(x - kStartX), float(y - kStartY));
                direct_set.AddResult(
                    new UMeasResultFloat(f_length, meas_test::LineTestCalculator::s_nLength, meas_test::LineTestCalculator::s_nMm));
                direct_side.HandleRulerResult(direct_set);
                direct_set.Clear();
                return LastLength(direct_side);
            },
            0.5);
        delete p_ruler;
        UMail::TheMailBox.Clear();
    }
    RudevUrudev::SetMainTaskThreadID(saved_task);
}
} // namespace

BENCHMARK(BM_RulerMouseMoveCycle)->UseManualTime();
