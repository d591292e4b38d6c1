/*
 * Filters a tree walk: Visit appends matching nodes to m_vecFound and does not clear it, so a
 * finder used for a second walk keeps the earlier matches.
 */
#include "UMeasStepControllerFinder.h"

#include "CStringFunctions.h"
#include "UStepController.h"

UMeasStepControllerFinder::~UMeasStepControllerFinder() = default;

void UMeasStepControllerFinder::Visit(UObjectData* p_node)
{
    if (p_node == nullptr)
        return;
    // The class name is compared without regard to case, and a node without one is skipped.
    const char* sz_class = p_node->GetClassName();
    if (sz_class == nullptr || Strcmpi(sz_class, "StepController") != 0)
        return;
    auto* p_controller = dynamic_cast<UStepController*>(p_node);
    if (p_controller != nullptr && p_controller->IsMeasController())
        m_vecFound.push_back(p_controller);
}
