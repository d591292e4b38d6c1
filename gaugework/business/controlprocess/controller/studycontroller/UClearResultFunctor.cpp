/*
 * Clears stored results one node at a time as the tree is walked, passing over nodes for which
 * AsController yields no controller.
 */
#include "UClearResultFunctor.h"

#include "UStepController.h"
#include "UTreeNodeTest.h"

UClearResultFunctor::~UClearResultFunctor() = default;

void UClearResultFunctor::Visit(UObjectData* p_node)
{
    UStepController* p_controller = tree_node_test::AsController(p_node, true);
    if (p_controller == nullptr)
        return;
    if (!p_controller->IsMeasController() || p_controller->IsCompleted())
        p_controller->ClearResult();
}
