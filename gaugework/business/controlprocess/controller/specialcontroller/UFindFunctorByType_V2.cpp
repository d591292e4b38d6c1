/*
 * Keeps each visited step controller that is not temporary and whose measurement id still leads to
 * an op in the definition manager, without filtering by kind of op.
 */
#include "UFindFunctorByType_V2.h"

#include "UMeasDefManagerEx.h"
#include "UStepController.h"
#include "UTreeNodeTest.h"

UFindFunctorByType_V2::~UFindFunctorByType_V2() = default;

void UFindFunctorByType_V2::Visit(UObjectData* p_node)
{
    UStepController* p_controller = tree_node_test::AsController(p_node);
    if (p_controller == nullptr || p_controller->IsTempMeas())
        return;
    if (UMeasDefManagerEx::GetInstance()->GetOpItemById(p_controller->GetMeasId()) != nullptr)
        m_vecFound.push_back(p_controller);
}
