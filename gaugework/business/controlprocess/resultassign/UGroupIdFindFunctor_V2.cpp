#include "UGroupIdFindFunctor_V2.h"

#include "UBaseMeasController.h"
#include "UTreeNodeTest.h"

UGroupIdFindFunctor_V2::UGroupIdFindFunctor_V2(int32_t n_group_id) : m_nGroupId(n_group_id) {}

UGroupIdFindFunctor_V2::~UGroupIdFindFunctor_V2() = default;

void UGroupIdFindFunctor_V2::Visit(UObjectData* p_node)
{
    using tree_node_test::HasClassName;
    const bool b_step = HasClassName(p_node, "StepController", false);
    if (!b_step && !HasClassName(p_node, "UAutoCalcController", false))
        return;
    auto* p_controller = dynamic_cast<UBaseMeasController*>(p_node);
    if (p_controller == nullptr || p_controller->GetGroupId() != m_nGroupId)
        return;
    // A sub controller of a calculation shares its parent's group; only the
    // root controller under its study stands for the group.
    if (b_step && !HasClassName(p_node->Parent(), "MeasStudy", false))
        return;
    m_pFound = p_node;
}
