/*
 * Picks out step controllers directly below a study and keeps those the study does not name as its
 * current one.
 */
#include "UFindNonCurrentControllerFunctor.h"

#include "UMeasStudy.h"
#include "UTreeNodeTest.h"

UFindNonCurrentControllerFunctor::~UFindNonCurrentControllerFunctor() = default;

void UFindNonCurrentControllerFunctor::Visit(UObjectData* p_node)
{
    UStepController* p_controller = tree_node_test::AsController(p_node);
    if (p_controller == nullptr)
        return;
    UObjectData* p_parent = p_controller->Parent();
    if (!tree_node_test::HasClassName(p_parent, "MeasStudy", false))
        return;
    auto* p_study = dynamic_cast<UMeasStudy*>(p_parent);
    // A study without a current controller compares as null here, so its controllers are collected
    // too.
    if (p_study != nullptr && p_study->GetCurController() != p_controller)
        m_vecFound.push_back(p_node);
}
