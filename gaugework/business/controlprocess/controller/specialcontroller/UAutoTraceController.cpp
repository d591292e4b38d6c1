/*
 * Decides whether an automatic trace also draws the mean trace, and hands that decision to the
 * ruler in its command. CreateRulerCmd filters on the ruler type and then asks NeedDrawMeanTrace,
 * which walks the op's results until TraceIsMeanResult accepts one. Nothing is cached, so the
 * decision is made afresh for each command.
 */
#include "UAutoTraceController.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasConfig.h"
#include "UMeasDefManagerEx.h"
#include "URulerMeanTraceCmd.h"

#include <cstring>

namespace
{
// Output types of the time-averaged mean traces.
constexpr int32_t kTraceMeanOutputs[] = {54, 55, 83};
constexpr const char* kTraceMeanNames[] = {"VolFlow.TAMEAN", "VolFlow_TAMEAN"};

// Either test is enough. The name is tried only when the output type is not in the list, and
// strstr matches anywhere in it, so text before or after "VolFlow_TAMEAN" does no harm.
bool TraceIsMeanResult(int32_t n_output_type, const UBaseMeasItemDefEx* p_item)
{
    for (int32_t n_type : kTraceMeanOutputs)
    {
        if (n_output_type == n_type)
            return true;
    }
    for (const char* sz_name : kTraceMeanNames)
    {
        if (std::strstr(p_item->GetUniqueName(), sz_name) != nullptr)
            return true;
    }
    return false;
}
} // namespace

UAutoTraceController::UAutoTraceController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                           const char* sz_name, int16_t n_channel, UDataStrategyBase* p_candidate,
                                           UDataStrategyBase* p_save, bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UAutoTraceController::~UAutoTraceController() = default;

bool UAutoTraceController::NeedDrawMeanTrace(int32_t n_meas_id)
{
    // Tested before the op lookup, so an engineer user gets true even for an id without an op.
    if (UMeasConfig::Instance()->IsEngineerUser())
        return true;
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_meas_id);
    if (p_op == nullptr || !p_op->IsMeasOp())
        return false;
    UMeasOpDef::OpResult it(p_op, true);
    while (it.Next())
    {
        const UBaseMeasItemDefEx* pItemDef = it.CurrTarget();
        ZUF_ASSERT(pItemDef);
        if (pItemDef != nullptr && TraceIsMeanResult(it.CurrentType(), pItemDef))
            return true;
    }
    return false;
}

URulerCmd* UAutoTraceController::CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID&)
{
    const int32_t n_type = static_cast<int32_t>(e_ruler_type);
    // Types other than 34 and 122 get null instead of a command.
    if (n_type != s_nTraceRuler && n_type != s_nAutoTraceRuler)
        return nullptr;
    return new URulerMeanTraceCmd(NeedDrawMeanTrace(GetMeasId()));
}
