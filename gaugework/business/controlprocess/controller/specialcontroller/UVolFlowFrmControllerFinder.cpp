/*
 * Picks a channel out of a tree walk. Visit ignores a frame controller without a positive channel,
 * so m_nChannel stays -1 when none qualifies.
 */
#include "UVolFlowFrmControllerFinder.h"

#include "UStepController.h"
#include "UTreeNodeTest.h"

UVolFlowFrmControllerFinder::~UVolFlowFrmControllerFinder() = default;

void UVolFlowFrmControllerFinder::Visit(UObjectData* p_node)
{
    UStepController* p_controller = tree_node_test::AsController(p_node);
    if (p_controller != nullptr && p_controller->IsVolFlowFrmController() && p_controller->GetChannel() > 0)
        m_nChannel = p_controller->GetChannel();
}
