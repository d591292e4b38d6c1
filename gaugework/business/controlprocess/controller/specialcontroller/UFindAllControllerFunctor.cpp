/*
 * Filters each visited node in turn, keeping a step controller that is a root and, when the switch
 * is set, visible, and appends it to the public result vector.
 */
#include "UFindAllControllerFunctor.h"

#include "UStepController.h"
#include "UTreeNodeTest.h"

UFindAllControllerFunctor::UFindAllControllerFunctor(bool b_only_visible) : m_bOnlyVisible(b_only_visible) {}

UFindAllControllerFunctor::~UFindAllControllerFunctor() = default;

void UFindAllControllerFunctor::Visit(UObjectData* p_node)
{
    UStepController* p_controller = tree_node_test::AsController(p_node);
    if (p_controller == nullptr || !p_controller->IsRoot())
        return;
    if (m_bOnlyVisible && !p_controller->IsVisibleMeas())
        return;
    m_vecFound.push_back(p_controller);
}
