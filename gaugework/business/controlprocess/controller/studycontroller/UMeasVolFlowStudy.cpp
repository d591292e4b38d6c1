#include "UMeasVolFlowStudy.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UObjectData.h"

#include <cstring>

namespace
{
bool VolFlowIsStepController(UObjectData* p_node)
{
    const char* sz_class = p_node != nullptr ? p_node->GetClassName() : nullptr;
    return sz_class != nullptr && std::strcmp(sz_class, "StepController") == 0;
}

int32_t VolFlowEffectiveOp(int32_t n_meas_id)
{
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_meas_id);
    if (p_op != nullptr && p_op->IsPseudoOp() && p_op->IsMeasOp())
        return p_op->GetContextId();
    return n_meas_id;
}

// Depth first below the node, children in order.
UStepController* VolFlowFindBelow(UObjectData* p_node, int32_t n_op_id)
{
    if (p_node == nullptr || !p_node->HasChildren())
        return nullptr;
    for (Level_Iterator it = p_node->LBegin(); it != p_node->LEnd(); ++it)
    {
        UObjectData* p_child = *it;
        if (VolFlowIsStepController(p_child))
        {
            auto* p_controller = dynamic_cast<UStepController*>(p_child);
            if (p_controller != nullptr && p_controller->IsValidMeas() &&
                VolFlowEffectiveOp(p_controller->GetMeasId()) == n_op_id)
                return p_controller;
        }
        if (UStepController* p_found = VolFlowFindBelow(p_child, n_op_id))
            return p_found;
    }
    return nullptr;
}
} // namespace

UMeasVolFlowStudy::UMeasVolFlowStudy(UObject* p_parent, int32_t n_study_id, MEAS_VIEW_TYPE e_view_type)
    : UMeasStudy(p_parent, n_study_id, e_view_type)
{
}

UMeasVolFlowStudy::~UMeasVolFlowStudy() = default;

bool UMeasVolFlowStudy::IsVolFlowStudy() const { return true; }

void UMeasVolFlowStudy::GetVolFlowStudyState(bool& b_base_done, bool& b_first_done, bool& b_second_done,
                                             int32_t& n_channel) const
{
    b_base_done = m_bBaseOpDone;
    b_first_done = m_bFirstTraceDone;
    b_second_done = m_bSecondTraceDone;
    if (!HasVolFlowStepControllers())
        return;
    auto* p_self = const_cast<UMeasVolFlowStudy*>(this);
    for (int32_t n_op : s_aVolFlowOps)
    {
        if (UStepController* p_controller = FindValidStepControllerOfOp(p_self, n_op))
        {
            n_channel = p_controller->GetChannel();
            return;
        }
    }
}

void UMeasVolFlowStudy::ResetVolFlowStudyState()
{
    m_bBaseOpDone = false;
    m_bFirstTraceDone = false;
    m_bSecondTraceDone = false;
}

UStepController* UMeasVolFlowStudy::FindValidStepControllerOfOp(UObjectData* p_node, int32_t n_op_id)
{
    return VolFlowFindBelow(p_node, n_op_id);
}

bool UMeasVolFlowStudy::HasVolFlowStepControllers() const
{
    auto* p_self = const_cast<UMeasVolFlowStudy*>(this);
    if (!p_self->HasChildren())
        return false;
    for (Level_Iterator it = p_self->LBegin(); it != p_self->LEnd(); ++it)
    {
        if (!VolFlowIsStepController(*it))
            continue;
        auto* p_controller = dynamic_cast<UStepController*>(*it);
        if (p_controller != nullptr && p_controller != GetCurController() && p_controller->IsVolFlowController())
            return true;
    }
    return false;
}
