#include "UAutoStartRulerController.h"

namespace
{
constexpr int kAutoStartMeasLayerId = 2469;
// Posted: the layer puts the cursor of the ruler type back to its start.
constexpr int kAutoStartCursorReset = 26165;
} // namespace

UAutoStartRulerController::UAutoStartRulerController(UObject* p_parent, int32_t n_ruler_id, int16_t n_channel,
                                                     RULER_TYPE e_ruler_type, int32_t n_output_count,
                                                     const UMeasResult::VALUE_MEANING* p_outputs,
                                                     int32_t n_hr_cycle)
    : URulerController(p_parent, n_ruler_id, n_channel, e_ruler_type, n_output_count, p_outputs, n_hr_cycle)
{
    SetDelayStartFlag(true);
}

UAutoStartRulerController::~UAutoStartRulerController() = default;

bool UAutoStartRulerController::Start()
{
    // The automatic measurement itself makes the first start; the ruler is
    // wanted only when the user starts again.
    if (m_bFirstStart)
    {
        m_bFirstStart = false;
        return false;
    }
    if (DelayStart())
    {
        PostMessage(kAutoStartMeasLayerId, kAutoStartCursorReset, 0, GetRulerType());
        SetDelayStartFlag(false);
    }
    return URulerController::Start();
}
