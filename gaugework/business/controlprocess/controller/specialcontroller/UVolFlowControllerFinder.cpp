/*
 * Filters the nodes of a tree walk down to volume-flow step controllers of one channel and notes
 * the group id of a match. Visit never resets m_bFound, so each search needs a fresh finder.
 */
#include "UVolFlowControllerFinder.h"

#include "UStepController.h"

#include <cstring>

UVolFlowControllerFinder::UVolFlowControllerFinder(int32_t n_channel, int32_t n_skip_meas_id)
    : m_nChannel(n_channel), m_nSkipMeasId(n_skip_meas_id)
{
}

UVolFlowControllerFinder::~UVolFlowControllerFinder() = default;

void UVolFlowControllerFinder::Visit(UObjectData* p_node)
{
    if (p_node == nullptr)
        return;
    const char* sz_class = p_node->GetClassName();
    if (sz_class == nullptr || std::strcmp(sz_class, "StepController") != 0)
        return;
    // The name matched, but the cast can still give null.
    auto* p_controller = dynamic_cast<UStepController*>(p_node);
    if (p_controller == nullptr || !p_controller->IsVolFlowController())
        return;
    if (p_controller->GetMeasId() == m_nSkipMeasId || p_controller->GetChannel() != m_nChannel)
        return;
    m_bFound = true;
    m_nGroupId = p_controller->GetGroupId();
}
